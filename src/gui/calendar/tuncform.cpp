/*
 * Builds and runs the calendar settings dialog: three tabs of controls for marks, page style and
 * first day, background pictures, and fonts with their styles and colours. The controls are filled
 * from calendarSettings when the dialog is made, and controlValues reads them back as one
 * CalendarSettings. The first showing takes a snapshot that Cancel, Escape and the close box
 * restore. OK reads any changed pictures and then puts the control values in force; Save writes
 * them to file first and then does the same. Whenever the language changes, retranslate rebuilds
 * the labels and list entries.
 */
#include "gui/calendar/tuncform.h"

#include "core/calendar/calendarlayout.h"
#include "core/calendar/calendarpage.h"
#include "core/prefs/localisation.h"
#include "core/prefs/texts.h"
#include "gui/calendar/colourbutton.h"
#include "gui/common/toolbaricons.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollArea>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace Gorvane {

using Gui::ColourButton;

namespace {

// Each list holds the text keys of one combo box's entries in order; an entry's index is the value
// stored in the settings.
const QStringList TypePageKeys = {QStringLiteral("TYPEPAGE1"), QStringLiteral("TYPEPAGE2")};
const QStringList TypeWeekKeys = {QStringLiteral("TYPEWEEK1"), QStringLiteral("TYPEWEEK2")};
const QStringList LocalizatKeys = {QStringLiteral("LOCALIZAT1"), QStringLiteral("LOCALIZAT2")};

// One key per layout style of the given orientation, so the entry at index n is style n.
QStringList styleKeys(bool portrait)
{
    QStringList keys;
    for (int style = 0; style < CalendarLayout::StyleCount; ++style)
        keys << CalendarLayout::styleKey(portrait, style);
    return keys;
}

// The month names as the ground page labels them: "MONTH01".."MONTH12".
QString monthKey(int month)
{
    // Example: month 3 gives "MONTH03".
    return QStringLiteral("MONTH%1").arg(month, 2, 10, QLatin1Char('0'));
}

QComboBox *newList(const QString &name)
{
    auto *list = new QComboBox;
    list->setObjectName(name);
    // The list widens to its longest entry, which changes with the language.
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return list;
}

QCheckBox *newCheck(const QString &name)
{
    auto *box = new QCheckBox;
    box->setObjectName(name);
    return box;
}

// Shown in the face it names, so the user sees the face before choosing it.
void showInOwnFace(QComboBox *list)
{
    QFont font = list->font();
    // For a face name that is not installed, Qt picks a substitute font for the list.
    font.setFamily(list->currentText());
    list->setFont(font);
}

} // namespace

TTuncForm::TTuncForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TuncForm"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar"));
    m_toolBar->setIconSize(QSize(Gui::ToolbarIconSize, Gui::ToolbarIconSize));
    // Each command's hint key becomes its text and is kept as a property for retranslate; its tool
    // button gets the same name as the action.
    const struct { const char *name, *icon, *hint; void (TTuncForm::*run)(); } commands[] = {
        {"ButtonOK", "Ok", "menu_ok", &TTuncForm::ButtonOKClick},
        {"ButtonSave", "Save", "menu_save", &TTuncForm::ButtonSaveClick},
        {"ButtonCancel", "Cancel", "menu_cancel", &TTuncForm::ButtonCancelClick},
    };
    for (const auto &c : commands) {
        QAction *action = m_toolBar->addAction(Gui::toolbarIcon(QLatin1String(c.icon)), tx(c.hint));
        action->setObjectName(QLatin1String(c.name));
        action->setProperty("hintKey", QLatin1String(c.hint));
        if (QWidget *button = m_toolBar->widgetForAction(action))
            button->setObjectName(QLatin1String(c.name));
        connect(action, &QAction::triggered, this, c.run);
    }

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    // The tabs are added with empty titles; retranslate names them by index 0, 1 and 2 in this
    // order.
    m_pages->addTab(buildCommonPage(), QString());
    m_pages->addTab(buildGroundPage(), QString());
    m_pages->addTab(buildFontPage(), QString());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_pages, 1);

    m_languageHook = Localisation::onApplied([this] { retranslate(); });
    retranslate();
    // retranslate runs before FormCreate because it fills the lists; indexes set on empty lists
    // would leave nothing chosen.
    FormCreate();
    resize(720, 680);
}

TTuncForm::~TTuncForm()
{
    Localisation::removeOnApplied(m_languageHook);
}

QWidget *TTuncForm::buildCommonPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));

    m_eventBox = new QGroupBox;
    m_births = newCheck(QStringLiteral("CheckBoxBirth"));
    m_deaths = newCheck(QStringLiteral("CheckBoxDeath"));
    auto *events = new QHBoxLayout(m_eventBox);
    events->addWidget(m_births);
    events->addWidget(m_deaths);
    events->addStretch();

    m_styleBox = new QGroupBox;
    m_typeList = newList(QStringLiteral("TypeList1"));
    m_typeWeek = newList(QStringLiteral("TypeWeek1"));
    m_horzLines = newList(QStringLiteral("HorzLines1"));
    m_vertLines = newList(QStringLiteral("VertLines1"));
    // Four labels: entries 0 and 1 name the page and week lists, entry 2 goes with the horizontal
    // lines list and entry 3 with the vertical one.
    for (QLabel *&label : m_orientLabels)
        label = new QLabel;
    m_preview = new QLabel;
    m_preview->setObjectName(QStringLiteral("Image1"));
    // Fixed at 154 by 154, so either preview (150 by 90 or 90 by 150) fits without moving the
    // layout.
    m_preview->setFixedSize(154, 154);
    m_preview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *style = new QGridLayout(m_styleBox);
    style->addWidget(m_orientLabels[0], 0, 0);
    style->addWidget(m_typeList, 0, 1);
    style->addWidget(m_orientLabels[1], 1, 0);
    style->addWidget(m_typeWeek, 1, 1);
    // The two style lists share one place: only the one of the chosen orientation shows.
    style->addWidget(m_orientLabels[2], 2, 0);
    style->addWidget(m_orientLabels[3], 2, 0);
    style->addWidget(m_horzLines, 2, 1);
    style->addWidget(m_vertLines, 2, 1);
    style->addWidget(m_preview, 3, 1);
    // The empty third column takes the spare width and keeps the lists at the left.
    style->setColumnStretch(2, 1);

    m_localBox = new QGroupBox;
    m_localLabel = new QLabel;
    m_localizat = newList(QStringLiteral("Localizat1"));
    auto *local = new QHBoxLayout(m_localBox);
    local->addWidget(m_localLabel);
    local->addWidget(m_localizat);
    local->addStretch();

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_eventBox);
    layout->addWidget(m_styleBox);
    layout->addWidget(m_localBox);
    layout->addStretch();

    // Of this tab's controls, only the orientation and the two style lists react at once, by
    // updating the preview; the rest are read when the dialog is confirmed.
    connect(m_typeList, &QComboBox::currentIndexChanged, this, &TTuncForm::TypeList1Change);
    connect(m_horzLines, &QComboBox::currentIndexChanged, this, &TTuncForm::HorzLines1Change);
    connect(m_vertLines, &QComboBox::currentIndexChanged, this, &TTuncForm::VertLines1Change);
    return page;
}

QWidget *TTuncForm::buildGroundPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet2"));

    // A path field and its browse button.
    auto pictureRow = [this](QGridLayout *grid, int row, int background, const QString &buttonName) {
        // The field is stored at its background number, which controlValues and setControlValues
        // use as the index into the settings' path array.
        auto *field = new QLineEdit;
        field->setObjectName(QStringLiteral("Picture%1").arg(background));
        auto *browse = new QToolButton;
        browse->setObjectName(buttonName);
        browse->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
        // The background number is captured by value, so each browse button fills its own field.
        connect(browse, &QToolButton::clicked, this, [this, background] { BrowsePicture(background); });
        grid->addWidget(field, row, 1);
        grid->addWidget(browse, row, 2);
        m_pictureFields[size_t(background)] = field;
    };

    for (QGroupBox *&box : m_groundBoxes)
        box = new QGroupBox;
    auto *year = new QGridLayout(m_groundBoxes[0]);
    pictureRow(year, 0, CalendarBackground::Year, QStringLiteral("BitBtnYear"));
    auto *months = new QGridLayout(m_groundBoxes[1]);
    // Months 1 to 12 take grid rows 0 to 11; the collage box takes row 12, under the paths.
    for (int m = 1; m <= 12; ++m) {
        m_monthLabels[size_t(m - 1)] = new QLabel;
        months->addWidget(m_monthLabels[size_t(m - 1)], m - 1, 0);
        pictureRow(months, m - 1, CalendarBackground::month(m), QStringLiteral("BitBtn%1").arg(m));
    }
    m_collage = newCheck(QStringLiteral("CheckBoxCollag"));
    months->addWidget(m_collage, 12, 1);
    auto *day = new QGridLayout(m_groundBoxes[2]);
    pictureRow(day, 0, CalendarBackground::Day, QStringLiteral("BitBtn13"));

    auto *layout = new QVBoxLayout(page);
    for (QGroupBox *box : m_groundBoxes)
        layout->addWidget(box);
    layout->addStretch();
    return page;
}

// Builds one set for a face: a font list, bold, italic and underline boxes, and the colour buttons
// whose numbers are given. face indexes the per-face arrays, and each colour number indexes
// m_colours.
QWidget *TTuncForm::faceSet(int face, std::initializer_list<int> colours)
{
    auto *set = new QWidget;
    auto *grid = new QGridLayout(set);
    grid->setContentsMargins(0, 0, 0, 0);

    auto *fontLabel = new QLabel;
    // The labels are collected so that retranslate can set all of them at once.
    m_fontLabels << fontLabel;
    QComboBox *list = newList(QStringLiteral("FontName%1").arg(face + 1));
    list->setEditable(true);
    // A typed name is not added to the list; it stays only as the list's text, which controlValues
    // reads.
    list->setInsertPolicy(QComboBox::NoInsert);
    // One width for every face, whatever the face it is shown in, so the sets line up.
    list->setFixedWidth(220);
    list->addItems(QFontDatabase::families());
    // Each change of the text, typed or chosen, redraws the list in that face.
    connect(list, &QComboBox::currentTextChanged, list, [list] { showInOwnFace(list); });
    m_faces[size_t(face)] = list;
    grid->addWidget(fontLabel, 0, 0);
    grid->addWidget(list, 1, 0);

    auto *styleLabel = new QLabel;
    m_styleLabels << styleLabel;
    m_bold[size_t(face)] = newCheck(QStringLiteral("Bold%1").arg(face + 1));
    m_italic[size_t(face)] = newCheck(QStringLiteral("Italic%1").arg(face + 1));
    m_under[size_t(face)] = newCheck(QStringLiteral("Under%1").arg(face + 1));
    auto *styles = new QHBoxLayout;
    styles->addWidget(m_bold[size_t(face)]);
    styles->addWidget(m_italic[size_t(face)]);
    styles->addWidget(m_under[size_t(face)]);
    grid->addWidget(styleLabel, 0, 1);
    grid->addLayout(styles, 1, 1);

    auto *colourLabel = new QLabel;
    m_colourLabels << colourLabel;
    auto *buttons = new QHBoxLayout;
    for (const int n : colours) {
        auto *button = new ColourButton;
        button->setObjectName(QStringLiteral("Color%1").arg(n + 1));
        m_colours[size_t(n)] = button;
        buttons->addWidget(button);
    }
    grid->addWidget(colourLabel, 0, 2);
    grid->addLayout(buttons, 1, 2);
    grid->setColumnStretch(3, 1);
    return set;
}

QWidget *TTuncForm::buildFontPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet3"));
    for (QGroupBox *&box : m_fontBoxes)
        box = new QGroupBox;
    (new QVBoxLayout(m_fontBoxes[0]))->addWidget(faceSet(0, {0}));
    (new QVBoxLayout(m_fontBoxes[1]))->addWidget(faceSet(1, {1}));
    // The day box holds two sets, faces 2 and 3, each under a bold heading that retranslate sets.
    auto *day = new QVBoxLayout(m_fontBoxes[2]);
    for (int half = 0; half < 2; ++half) {
        m_dayHalves[half] = new QLabel;
        QFont bold = m_dayHalves[half]->font();
        bold.setBold(true);
        m_dayHalves[half]->setFont(bold);
        day->addWidget(m_dayHalves[half]);
        day->addWidget(faceSet(2 + half, {2 + half}));
    }
    (new QVBoxLayout(m_fontBoxes[3]))->addWidget(faceSet(4, {4, 5}));

    // In all, faces 0 to 4 and colours 0 to 5 are made on this page; the last set has two colour
    // buttons.
    auto *layout = new QVBoxLayout(page);
    for (QGroupBox *box : m_fontBoxes)
        layout->addWidget(box);
    layout->addStretch();
    return page;
}

void TTuncForm::fillList(QComboBox *list, const QStringList &keys)
{
    // Rebuilt from the language in force, keeping the chosen position.
    const QSignalBlocker blocker(list);
    // The blocker keeps the clear and the refill from calling the change handlers, so the preview
    // and visibility are not updated part way.
    const int chosen = list->currentIndex();
    list->clear();
    for (const QString &key : keys)
        list->addItem(tx(key));
    // Example: index 3 in a list rebuilt from two keys becomes 1, and a list with nothing chosen
    // (index -1) gets its first entry.
    list->setCurrentIndex(std::clamp(chosen, 0, int(keys.size()) - 1));
}

void TTuncForm::retranslate()
{
    setWindowTitle(tx("TUNC"));
    for (QAction *action : m_toolBar->actions()) {
        // Every toolbar action here has a hint key, set when the commands were made.
        action->setText(tx(action->property("hintKey").toString()));
        action->setToolTip(action->text());
    }
    m_pages->setTabText(0, tx("TABSHEET1"));
    m_pages->setTabText(1, tx("TABSHEET2"));
    m_pages->setTabText(2, tx("TABSHEET3"));

    m_eventBox->setTitle(tx("calendar_event"));
    m_births->setText(tx("calendar_birth_day"));
    m_deaths->setText(tx("calendar_death_day"));
    m_styleBox->setTitle(tx("BOXSTYLE"));
    // The label texts come from the keys LABELORIENT1 to LABELORIENT4, in the order of
    // m_orientLabels.
    for (int i = 0; i < 4; ++i)
        m_orientLabels[i]->setText(tx(QStringLiteral("LABELORIENT%1").arg(i + 1)));
    fillList(m_typeList, TypePageKeys);
    fillList(m_typeWeek, TypeWeekKeys);
    // Horizontal line styles take the non-portrait keys and vertical ones the portrait keys,
    // matching which list shows for each orientation.
    fillList(m_horzLines, styleKeys(false));
    fillList(m_vertLines, styleKeys(true));
    m_localBox->setTitle(tx("BOXLOCAL"));
    m_localLabel->setText(tx("LABELLOCAL1"));
    fillList(m_localizat, LocalizatKeys);

    m_groundBoxes[0]->setTitle(tx("GROUNDYEAR"));
    m_groundBoxes[1]->setTitle(tx("GROUNDMONTH"));
    m_groundBoxes[2]->setTitle(tx("GROUNDDAY"));
    for (int m = 1; m <= 12; ++m)
        m_monthLabels[size_t(m - 1)]->setText(tx(monthKey(m)));
    m_collage->setText(tx("COLLAG"));

    const char *fontBoxKeys[] = {"FONTYEAR", "FONTMONTH", "FONTDAY", "FONTBIRTH"};
    for (int i = 0; i < 4; ++i)
        m_fontBoxes[i]->setTitle(tx(fontBoxKeys[i]));
    m_dayHalves[0]->setText(tx("WORKDAY"));
    m_dayHalves[1]->setText(tx("HOLLYDAY"));
    for (QLabel *label : std::as_const(m_fontLabels))
        label->setText(tx("LABELFONT"));
    for (QLabel *label : std::as_const(m_styleLabels))
        label->setText(tx("LABELSTYLE"));
    for (QLabel *label : std::as_const(m_colourLabels))
        label->setText(tx("LABELCOLOR"));
    // The per-face boxes share one text each; the loop covers every face made on the font page.
    for (size_t n = 0; n < m_faces.size(); ++n) {
        m_bold[n]->setText(tx("calendar_bold"));
        m_italic[n]->setText(tx("calendar_italic"));
        m_under[n]->setText(tx("calendar_under"));
    }
}

void TTuncForm::FormCreate()
{
    // The settings were read at start-up; the controls start from them.
    setControlValues(calendarSettings());
}

void TTuncForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window restored from the task bar takes no new snapshot.
    if (!event->spontaneous())
        FormActivate();
}

void TTuncForm::FormActivate()
{
    // Taken only when none exists: on the first showing it holds the start-up values, and later it
    // changes only in ButtonOKClick.
    if (!m_snapshot)
        m_snapshot = controlValues();
}

CalendarSettings TTuncForm::controlValues() const
{
    // The result carries paths only; no picture is read here, and ButtonOKClick supplies the
    // images.
    CalendarSettings v;
    v.markBirths = m_births->isChecked();
    v.markDeaths = m_deaths->isChecked();
    v.pageOrientation = m_typeList->currentIndex();
    v.horizontalStyle = m_horzLines->currentIndex();
    v.verticalStyle = m_vertLines->currentIndex();
    v.weekOrientation = m_typeWeek->currentIndex();
    v.firstDay = m_localizat->currentIndex();
    v.collage = m_collage->isChecked();
    for (size_t i = 0; i < m_pictureFields.size(); ++i)
        v.backgroundPaths[i] = m_pictureFields[i]->text();
    for (size_t n = 0; n < m_faces.size(); ++n) {
        v.faces[n] = m_faces[n]->currentText();
        // Example: bold and underline checked give Bold | Underline; none checked gives 0.
        v.styles[n] = (m_bold[n]->isChecked() ? CalendarStyle::Bold : 0)
                      | (m_italic[n]->isChecked() ? CalendarStyle::Italic : 0)
                      | (m_under[n]->isChecked() ? CalendarStyle::Underline : 0);
    }
    for (size_t n = 0; n < m_colours.size(); ++n)
        v.colours[n] = SettingFromColour(m_colours[n]->colour());
    return v;
}

void TTuncForm::setControlValues(const CalendarSettings &values)
{
    m_births->setChecked(values.markBirths);
    m_deaths->setChecked(values.markDeaths);
    {
        // Blocked so the two style lists do not each redraw the preview; TypeList1Change at the
        // end draws it once.
        const QSignalBlocker b1(m_horzLines), b2(m_vertLines);
        m_horzLines->setCurrentIndex(values.horizontalStyle);
        m_vertLines->setCurrentIndex(values.verticalStyle);
    }
    // Not blocked: a change of orientation runs TypeList1Change, and the explicit call below
    // covers the case where the index did not change.
    m_typeList->setCurrentIndex(values.pageOrientation);
    m_typeWeek->setCurrentIndex(values.weekOrientation);
    m_localizat->setCurrentIndex(values.firstDay);
    m_collage->setChecked(values.collage);
    for (size_t i = 0; i < m_pictureFields.size(); ++i)
        m_pictureFields[i]->setText(values.backgroundPaths[i]);
    for (size_t n = 0; n < m_faces.size(); ++n) {
        // A face that is not installed still becomes the list's text.
        m_faces[n]->setEditText(values.faces[n]);
        showInOwnFace(m_faces[n]);
        m_bold[n]->setChecked(values.styles[n] & CalendarStyle::Bold);
        m_italic[n]->setChecked(values.styles[n] & CalendarStyle::Italic);
        m_under[n]->setChecked(values.styles[n] & CalendarStyle::Underline);
    }
    for (size_t n = 0; n < m_colours.size(); ++n)
        m_colours[n]->setColour(ColourFromSetting(values.colours[n]));
    TypeList1Change();
}

void TTuncForm::TypeList1Change()
{
    // Index 1 of the page list is portrait; any other index, including none, counts as landscape.
    const bool portrait = m_typeList->currentIndex() == 1;
    // Labels 2 and 3 and the two style lists share grid cells, so exactly one label and list pair
    // is visible.
    m_orientLabels[2]->setVisible(!portrait);
    m_horzLines->setVisible(!portrait);
    m_orientLabels[3]->setVisible(portrait);
    m_vertLines->setVisible(portrait);
    drawPreview();
}

void TTuncForm::HorzLines1Change()
{
    drawPreview();
}

void TTuncForm::VertLines1Change()
{
    drawPreview();
}

void TTuncForm::drawPreview()
{
    const bool portrait = m_typeList->currentIndex() == 1;
    // With nothing chosen the index is -1, which std::max turns into style 0.
    const int style = portrait ? m_vertLines->currentIndex() : m_horzLines->currentIndex();
    m_preview->setPixmap(
        QPixmap::fromImage(DrawLayoutPreview(portrait, std::max(0, style), portrait ? QSize(90, 150) : QSize(150, 90))));
}

void TTuncForm::BrowsePicture(int background)
{
    QLineEdit *field = m_pictureFields[size_t(background)];
    // Starts from the field's current path; the filter offers JPEG files only, and a cancelled
    // dialog returns an empty path.
    const QString chosen = QFileDialog::getOpenFileName(
        this, QString(), field->text(),
        QStringLiteral("All (*.jpg *.jpeg);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg)"));
    // Only the path changes; the picture is read when the choice is confirmed.
    if (!chosen.isEmpty())
        field->setText(chosen);
}

void TTuncForm::ButtonOKClick()
{
    const CalendarSettings values = controlValues();
    // The same settings object that the calendar window passes to DrawCalendar.
    CalendarSettings &s = calendarSettings();

    // Pictures whose path changed are read first, all of them: one that cannot be read is
    // reported and nothing is put in force.
    std::array<std::optional<QImage>, CalendarBackground::Count> changed;
    for (size_t i = 0; i < changed.size(); ++i) {
        // An unchanged path keeps the picture already in memory, so only new paths are read.
        if (values.backgroundPaths[i] == s.backgroundPaths[i])
            continue;
        const Result<QImage> picture = LoadCalendarBackground(values.backgroundPaths[i]);
        if (!picture) {
            // Tab 1 is the ground page, which holds the path fields.
            m_pages->setCurrentIndex(1);
            m_pictureFields[i]->setFocus();
            QMessageBox::critical(this, QString(), tx("error_msg01") + QLatin1Char('\n') + picture.message());
            // Returning here leaves the settings and the snapshot untouched and keeps the dialog
            // open.
            return;
        }
        changed[i] = *picture;
    }

    // Starts from the pictures in force and swaps in only those just read.
    std::array<QImage, CalendarBackground::Count> backgrounds = s.backgrounds;
    for (size_t i = 0; i < changed.size(); ++i) {
        if (changed[i])
            backgrounds[i] = *changed[i];
    }
    // values carries no pictures, so the backgrounds are put back after the assignment; in the
    // other order they would be lost.
    s = values;
    s.backgrounds = backgrounds;
    // What is in force now is what Cancel returns to.
    m_snapshot = values;
    accept();
}

void TTuncForm::ButtonSaveClick()
{
    const Status saved = SaveCalendarSettings(controlValues());
    if (!saved) {
        QMessageBox::critical(this, QString(), saved.message());
        return;
    }
    // Runs only after the file was written, and may still stop on a picture that cannot be read.
    ButtonOKClick();
}

void TTuncForm::ButtonCancelClick()
{
    // Goes through the override below, so Cancel also restores the snapshot.
    reject();
}

void TTuncForm::reject()
{
    // Escape and the close box cancel as the Cancel button does.
    if (m_snapshot)
        setControlValues(*m_snapshot);
    // The controls are restored before closing, so the next showing starts from what is in force
    // rather than from the cancelled edits.
    QDialog::reject();
}

} // namespace Gorvane
