/*
 * Builds the preferences dialog and moves values between its boxes and the settings. loadSettings
 * fills the boxes from the settings, the data folder, the language list and the date format.
 * FormActivate runs on each show the program asks for and records the boxes in m_remembered. OK
 * and Save apply the boxes through takeChoices, and Save also writes the settings file; Cancel
 * puts the boxes back from m_remembered. The data folder, GEDCOM and zip buttons act at once, not
 * on OK. tuneForm() keeps one dialog for the program, and a language applied anywhere resets its
 * texts through the hook set in the constructor.
 */
#include "gui/prefs/tuneform.h"

#include "core/backup/datafolderrestore.h"
#include "core/backup/zipbackup.h"
#include "core/calendar/calendarsettings.h"
#include "core/gedcom/gedcomexport.h"
#include "core/prefs/localisation.h"
#include "core/prefs/settings.h"
#include "core/prefs/settingsfile.h"
#include "core/prefs/texts.h"
#include "core/register/registersession.h"
#include "core/startup/paths.h"
#include "core/text/datetext.h"
#include "gui/backup/frmprogress.h"
#include "gui/common/gaugeform.h"
#include "gui/common/importgedcom.h"
#include "gui/common/saveregister.h"
#include "gui/common/toolbaricons.h"
#include "gui/common/windowplace.h"
#include "gui/main/animals.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QSpinBox>
#include <QStandardPaths>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace Gorvane {

namespace {

// The dialog's starting size, set after its layout is built.
const QSize ClientSize(530, 586);
// The fixed size of each toolbar button.
const QSize ToolButtonSize(71, 70);
// Patterns in lower-case spelling. selectDateFormat matches them without regard to case, and
// takeChoices turns each m into M. Their order gives the index that m_remembered.date keeps.
const QStringList DateItems = {QStringLiteral("dd.mm.yyyy"), QStringLiteral("mm/dd/yyyy"), QStringLiteral("dd/mm/yyyy"),
                               QStringLiteral("yyyy-mm-dd"), QStringLiteral("dd-mm-yyyy"), QStringLiteral("mm-dd-yyyy")};
// The choices of both the data encoding box and the GEDCOM box; in the GEDCOM box index 1 means
// UTF-8 and any other index ANSI.
const QStringList CodeItems = {QStringLiteral("ANSI"), QStringLiteral("UTF8")};

// The main window as TAnimals, or null when there is none or it is of another kind; callers then
// skip the main window.
TAnimals *mainAnimals()
{
    return qobject_cast<TAnimals *>(Gui::mainWindow());
}

QComboBox *newList(const QString &name, const QStringList &items = {})
{
    auto *list = new QComboBox;
    list->setObjectName(name);
    list->addItems(items);
    return list;
}

QSpinBox *newNumber(const QString &name, int minimum, int maximum)
{
    auto *box = new QSpinBox;
    box->setObjectName(name);
    box->setRange(minimum, maximum);
    return box;
}

QLabel *newLabel(const QString &name, const QString &text = {})
{
    auto *label = new QLabel(text);
    label->setObjectName(name);
    return label;
}

// The font box shows itself in the face it holds; the face is selected when it is installed
// (exactly that name), and its text is the face either way.
void showFace(QComboBox *box, const QString &face)
{
    QFont font = box->font();
    font.setFamily(face);
    box->setFont(font);
    box->setCurrentIndex(box->findText(face, Qt::MatchExactly | Qt::MatchCaseSensitive));
    box->setEditText(face);
}

// True when the box's text is exactly one of its items, the families fillFontLists put in; case
// counts.
bool installed(const QComboBox *box)
{
    return box->findText(box->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0;
}

// The documents folder when it exists as a folder, otherwise the home folder; the GEDCOM and zip
// dialogs start there.
QString startFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

} // namespace

// The order matters: the groups must exist before retranslate sets their texts and before
// FormCreate fills them and loads the settings into them.
TTuneForm::TTuneForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TuneForm"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    buildToolBar();

    m_scrollBox = new QScrollArea(this);
    m_scrollBox->setObjectName(QStringLiteral("ScrollBox1"));
    m_scrollBox->setWidgetResizable(true);
    m_scrollBox->setFocusPolicy(Qt::StrongFocus);
    m_scrollBox->setWidget(buildGroups());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_scrollBox, 1);
    resize(ClientSize);

    // The hook is kept in m_languageHook and removed in the destructor, so no applied language
    // reaches the dialog once it is gone.
    m_languageHook = Localisation::onApplied([this] {
        retranslate();
        selectDateFormat();
        selectEncoding();
    });
    retranslate();
    FormCreate();
}

TTuneForm::~TTuneForm()
{
    Localisation::removeOnApplied(m_languageHook);
}

void TTuneForm::buildToolBar()
{
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setIconSize(QSize(Gui::ToolbarIconSize, Gui::ToolbarIconSize));
    m_toolBar->setMovable(false);
    // Each hint is kept as a key in the action's hintKey property, so retranslate can look it up
    // again in any language; the text starts empty.
    const struct
    {
        const char *name, *icon, *hint;
        void (TTuneForm::*run)();
    } commands[] = {
        {"ButtonOK", "Ok", "menu_ok", &TTuneForm::ButtonOKClick},
        {"ButtonSave", "Save", "menu_save", &TTuneForm::ButtonSaveClick},
        {"ButtonCancel", "Cancel", "menu_cancel", &TTuneForm::ButtonCancelClick},
    };
    for (const auto &c : commands) {
        QAction *action = m_toolBar->addAction(Gui::toolbarIcon(QLatin1String(c.icon)), QString());
        action->setObjectName(QLatin1String(c.name));
        action->setProperty("hintKey", QLatin1String(c.hint));
        // The tool button made for the action gets the same object name and the fixed size;
        // without such a button, only the action is named.
        if (QWidget *button = m_toolBar->widgetForAction(action)) {
            button->setObjectName(QLatin1String(c.name));
            button->setFixedSize(ToolButtonSize);
        }
        connect(action, &QAction::triggered, this, c.run);
    }
}

QWidget *TTuneForm::buildGroups()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("ScrollBoxPage"));
    auto *stack = new QVBoxLayout(page);

    m_groupPath = new QGroupBox;
    m_groupPath->setObjectName(QStringLiteral("GroupPath"));
    m_editPath = new QLineEdit;
    m_editPath->setObjectName(QStringLiteral("EditPath1"));
    m_folderButton = new QToolButton;
    m_folderButton->setObjectName(QStringLiteral("FolderButton"));
    m_folderButton->setText(QStringLiteral("..."));
    auto *path = new QHBoxLayout(m_groupPath);
    path->addWidget(m_editPath, 1);
    path->addWidget(m_folderButton);
    connect(m_folderButton, &QToolButton::clicked, this, &TTuneForm::FolderButtonClick);

    m_groupLang = new QGroupBox;
    m_groupLang->setObjectName(QStringLiteral("GroupLang"));
    // A combo box, filled in loadSettings with languageList().names in order, so its index is an
    // index into that list.
    m_radioLang = newList(QStringLiteral("RadioLang"));
    auto *lang = new QHBoxLayout(m_groupLang);
    lang->addWidget(m_radioLang, 1);

    m_groupFormat = new QGroupBox;
    m_groupFormat->setObjectName(QStringLiteral("GroupFromat"));
    m_dateLabel = newLabel(QStringLiteral("LabelDate"));
    m_comboDate = newList(QStringLiteral("ComboDate"), DateItems);
    m_symbolLabel = newLabel(QStringLiteral("LabelSymbol"));
    m_comboSymbol = newList(QStringLiteral("ComboSymbol"), CodeItems);
    auto *format = new QHBoxLayout(m_groupFormat);
    format->addWidget(m_dateLabel);
    format->addWidget(m_comboDate, 1);
    format->addSpacing(12);
    format->addWidget(m_symbolLabel);
    format->addWidget(m_comboSymbol, 1);
    // activated fires only on the user's choice, not on setCurrentIndex, so loading the box leaves
    // the setting alone. A choice changes settings().dataEncoding at once, before OK.
    connect(m_comboSymbol, &QComboBox::activated, this, &TTuneForm::ComboSymbolChange);

    m_groupView = new QGroupBox;
    m_groupView->setObjectName(QStringLiteral("GroupView"));
    m_viewBmp = new QRadioButton;
    m_viewBmp->setObjectName(QStringLiteral("ViewGraphic"));
    m_viewHtm = new QRadioButton;
    m_viewHtm->setObjectName(QStringLiteral("ViewHypertext"));
    auto *view = new QGridLayout(m_groupView);
    view->addWidget(m_viewBmp, 0, 0);
    view->addWidget(m_viewHtm, 0, 1);

    // The organisation's group keeps its design caption in every language.
    m_groupHiLo = new QGroupBox(QStringLiteral("Cynological Federation"));
    m_groupHiLo->setObjectName(QStringLiteral("GroupHiLo"));
    auto *hiLo = new QGridLayout(m_groupHiLo);
    // Three rows: title, address, and phone with e-mail, each a label beside its line.
    for (int i = 0; i < 3; ++i) {
        m_hiLoLabels[i] = newLabel(QStringLiteral("LabelHiLo%1").arg(i + 1));
        m_edits[i] = new QLineEdit;
        m_edits[i]->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        hiLo->addWidget(m_hiLoLabels[i], i, 0);
        hiLo->addWidget(m_edits[i], i, 1);
    }
    hiLo->setColumnStretch(1, 1);

    m_groupGedcom = new QGroupBox(QStringLiteral("GEDCOM"));
    m_groupGedcom->setObjectName(QStringLiteral("GroupGedcom"));
    m_exportBtn = new QPushButton(QStringLiteral("Export"));
    m_exportBtn->setObjectName(QStringLiteral("ExportBtn"));
    m_importBtn = new QPushButton(QStringLiteral("Import"));
    m_importBtn->setObjectName(QStringLiteral("ImportBtn"));
    m_codeGedcom = newList(QStringLiteral("CodeGedcom"), CodeItems);
    auto *gedcom = new QHBoxLayout(m_groupGedcom);
    gedcom->addWidget(m_exportBtn);
    gedcom->addWidget(m_importBtn);
    gedcom->addSpacing(12);
    gedcom->addWidget(newLabel(QStringLiteral("LabelCharCode"), QStringLiteral("Char Code")));
    gedcom->addWidget(m_codeGedcom);
    gedcom->addStretch();
    connect(m_exportBtn, &QPushButton::clicked, this, &TTuneForm::ExportBtnClick);
    connect(m_importBtn, &QPushButton::clicked, this, &TTuneForm::ImportBtnClick);

    m_groupZip = new QGroupBox;
    m_groupZip->setObjectName(QStringLiteral("GroupZip"));
    m_zipBtn = new QPushButton;
    m_zipBtn->setObjectName(QStringLiteral("ZipBtn"));
    m_unzipBtn = new QPushButton;
    m_unzipBtn->setObjectName(QStringLiteral("UnZipBtn"));
    auto *zip = new QHBoxLayout(m_groupZip);
    zip->addWidget(m_zipBtn);
    zip->addWidget(m_unzipBtn);
    zip->addStretch();
    connect(m_zipBtn, &QPushButton::clicked, this, &TTuneForm::ZipBtnClick);
    connect(m_unzipBtn, &QPushButton::clicked, this, &TTuneForm::UnZipBtnClick);

    m_groupReminder = new QGroupBox;
    m_groupReminder->setObjectName(QStringLiteral("GroupReminder"));
    for (int i = 0; i < 4; ++i)
        m_reminderLabels[i] = newLabel(QStringLiteral("LabelRemind%1").arg(i + 1));
    // Hours from 0 to 23, days from 0 to 100.
    m_remindClock = newNumber(QStringLiteral("RemindClock"), 0, 23);
    m_remindDay = newNumber(QStringLiteral("RemindDay"), 0, 100);
    m_notification = new QCheckBox;
    m_notification->setObjectName(QStringLiteral("Notification1"));
    auto *reminder = new QHBoxLayout(m_groupReminder);
    reminder->addWidget(m_reminderLabels[0]);
    reminder->addWidget(m_remindClock);
    reminder->addWidget(m_reminderLabels[1]);
    reminder->addSpacing(8);
    reminder->addWidget(m_reminderLabels[2]);
    reminder->addWidget(m_remindDay);
    reminder->addWidget(m_reminderLabels[3]);
    reminder->addSpacing(8);
    reminder->addWidget(m_notification);
    reminder->addStretch();

    // One font group: a family box that can be typed in but never adds what was typed to its list,
    // so a family that is not installed stays off the list, beside a size box from 6 to 100 that
    // starts at 10.
    const auto fontGroup = [](const QString &name, QComboBox *&face, const QString &faceName, QSpinBox *&size,
                              const QString &sizeName) {
        auto *group = new QGroupBox;
        group->setObjectName(name);
        face = newList(faceName);
        face->setEditable(true);
        face->setInsertPolicy(QComboBox::NoInsert);
        size = newNumber(sizeName, 6, 100);
        size->setValue(10);
        auto *row = new QHBoxLayout(group);
        row->addWidget(face, 1);
        row->addWidget(size);
        return group;
    };
    m_fontList = fontGroup(QStringLiteral("FontList"), m_edit1Font, QStringLiteral("Edit1Font"), m_edit1Size,
                           QStringLiteral("Edit1Size"));
    m_fontTree = fontGroup(QStringLiteral("FontTree"), m_edit2Font, QStringLiteral("Edit2Font"), m_edit2Size,
                           QStringLiteral("Edit2Size"));

    // The groups stack in this order; the stretch keeps them at the top of the scrolled page.
    for (QGroupBox *group : {m_groupPath, m_groupLang, m_groupFormat, m_groupView, m_groupHiLo, m_groupGedcom,
                             m_groupZip, m_groupReminder, m_fontList, m_fontTree})
        stack->addWidget(group);
    stack->addStretch();
    return page;
}

void TTuneForm::retranslate()
{
    setWindowTitle(tx("pref_tree_title"));
    // Every toolbar action reads its text and tooltip from its hintKey in the language now in
    // force.
    for (QAction *action : m_toolBar->actions()) {
        const QString hint = tx(action->property("hintKey").toString());
        action->setText(hint);
        action->setToolTip(hint);
    }
    m_groupPath->setTitle(tx("pref_catalog_title"));
    m_groupPath->setToolTip(tx("hint_catalog_title"));
    m_folderButton->setToolTip(tx("title_folder"));
    m_groupLang->setTitle(tx("pref_lang_title"));
    m_groupLang->setToolTip(tx("hint_lang_title"));
    m_groupFormat->setTitle(tx("pref_format_title"));
    m_groupFormat->setToolTip(tx("hint_format_title"));
    m_dateLabel->setText(tx("format_date_label"));
    m_symbolLabel->setText(tx("format_symbol_label"));
    // The pedigree form's choice is rebuilt with the new texts and keeps its position; the
    // graphic form when none was chosen.
    m_groupView->setTitle(tx("pref_form_title"));
    m_groupView->setToolTip(tx("hint_form_title"));
    m_viewBmp->setText(tx("pref_form_bmp"));
    m_viewHtm->setText(tx("pref_form_htm"));
    if (!m_viewBmp->isChecked() && !m_viewHtm->isChecked())
        m_viewBmp->setChecked(true);
    m_hiLoLabels[0]->setText(tx("rkf_title"));
    m_hiLoLabels[1]->setText(tx("rkf_adress"));
    // Phone and e-mail share one label, joined by " / ".
    m_hiLoLabels[2]->setText(tx("rkf_phone") + QLatin1String(" / ") + tx("rkf_email"));
    m_groupZip->setTitle(tx("pref_zip_title"));
    m_zipBtn->setText(tx("pref_zip_export"));
    m_zipBtn->setToolTip(tx("hint_zip_export"));
    m_unzipBtn->setText(tx("pref_zip_import"));
    m_unzipBtn->setToolTip(tx("hint_zip_import"));
    m_groupReminder->setTitle(tx("birthday_reminder_group"));
    m_reminderLabels[0]->setText(tx("birthday_label_at"));
    m_reminderLabels[1]->setText(tx("birthday_label_clock"));
    m_reminderLabels[2]->setText(tx("birthday_label_for"));
    m_reminderLabels[3]->setText(tx("birthday_label_day"));
    m_notification->setText(tx("birthday_notification"));
    m_fontList->setTitle(tx("pref_font_list_title"));
    m_fontList->setToolTip(tx("hint_font_list_title"));
    m_fontTree->setTitle(tx("pref_font_tree_title"));
    m_fontTree->setToolTip(tx("hint_font_tree_title"));
}

void TTuneForm::FormCreate()
{
    // The families come first, so that showFace can find the saved face among them.
    fillFontLists();
    loadSettings();
}

void TTuneForm::fillFontLists()
{
    const QStringList families = QFontDatabase::families();
    for (QComboBox *box : {m_edit1Font, m_edit2Font}) {
        box->clear();
        box->addItems(families);
    }
}

void TTuneForm::loadSettings()
{
    const Settings &s = settings();
    // The path box shows the folder in force, not what was typed last.
    m_editPath->setText(paths().dataFolder);
    m_edits[0]->setText(s.organisationTitle);
    m_edits[1]->setText(s.organisationAddress);
    m_edits[2]->setText(s.organisationPhone);
    (s.treeForm == 1 ? m_viewHtm : m_viewBmp)->setChecked(true);
    m_remindClock->setValue(s.reminderHour);
    m_remindDay->setValue(s.reminderDays);
    m_notification->setChecked(s.notificationEnabled);
    showFace(m_edit1Font, s.listFontName);
    // A saved size of zero or less gives DesignFontSize; the tree size below does the same.
    m_edit1Size->setValue(s.listFontSize > 0 ? s.listFontSize : DesignFontSize);
    showFace(m_edit2Font, s.treeFontName);
    m_edit2Size->setValue(s.treeFontSize > 0 ? s.treeFontSize : DesignFontSize);

    const Localisation::LanguageList &languages = Localisation::languageList();
    m_radioLang->clear();
    m_radioLang->addItems(languages.names);
    m_radioLang->setCurrentIndex(languages.selected);
    selectDateFormat();
    selectEncoding();
}

void TTuneForm::selectDateFormat()
{
    // The box shows the pattern in force ("dd.MM.yyyy") on the item it matches.
    const QString format = Dates::dateSettings().format;
    // For the pattern "dd.MM.yyyy", the item "dd.mm.yyyy" matches in upper case and is renamed
    // "dd.MM.yyyy". A pattern that matches no item leaves the box as it was.
    for (int i = 0; i < m_comboDate->count(); ++i) {
        if (m_comboDate->itemText(i).toUpper() == format.toUpper()) {
            m_comboDate->setItemText(i, format);
            m_comboDate->setCurrentIndex(i);
            return;
        }
    }
}

void TTuneForm::selectEncoding()
{
    // MatchFixedString ignores case, so "utf8" selects "UTF8"; an encoding that matches no item
    // leaves the choice unchanged.
    const int index = m_comboSymbol->findText(settings().dataEncoding.toUpper(), Qt::MatchFixedString);
    if (index >= 0)
        m_comboSymbol->setCurrentIndex(index);
}

void TTuneForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show the program asks for runs FormActivate. A window brought back by the system
    // keeps what was remembered, so Cancel still returns to the state the dialog opened with.
    if (!event->spontaneous())
        FormActivate();
}

void TTuneForm::FormActivate()
{
    m_editPath->setText(paths().dataFolder);
    // Whatever the boxes hold now is what Cancel returns to.
    m_remembered = remembered();
    // Centred on the main window while that is visible; otherwise the dialog stays where it is.
    if (const QWidget *main = Gui::mainWindow(); main && main->isVisible())
        move(main->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    m_scrollBox->setFocus();
}

TTuneForm::Remembered TTuneForm::remembered() const
{
    // The choices Cancel restores: the box indexes for language, date and encoding, the view as 0
    // or 1 (1 for hypertext), the font texts and sizes, and the reminder numbers.
    Remembered r;
    r.language = m_radioLang->currentIndex();
    r.date = m_comboDate->currentIndex();
    r.symbol = m_comboSymbol->currentIndex();
    r.view = m_viewHtm->isChecked() ? 1 : 0;
    r.listFont = m_edit1Font->currentText();
    r.treeFont = m_edit2Font->currentText();
    r.listSize = m_edit1Size->value();
    r.treeSize = m_edit2Size->value();
    r.remindDays = m_remindDay->value();
    r.remindHour = m_remindClock->value();
    return r;
}

void TTuneForm::ComboSymbolChange()
{
    // Cut to 10 characters, as takeChoices and ButtonCancelClick also do.
    settings().dataEncoding = m_comboSymbol->currentText().left(10);
}

void TTuneForm::FolderButtonClick()
{
    const QString current = m_editPath->text();
    QFileDialog dialog(this, tx("title_folder"));
    // Qt's own dialog, which shows and picks only folders and starts at the typed folder when it
    // exists.
    dialog.setObjectName(QLatin1String(FileDialogName));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    if (QFileInfo(current).isDir())
        dialog.setDirectory(current);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // withSlash is applied as in openNewDataFolder, so choosing the folder in force again compares
    // equal to paths().dataFolder in takeChoices.
    m_editPath->setText(withSlash(dialog.selectedFiles().constFirst()));
}

// True once the typed folder is the data folder in force, even when its register loaded with
// errors. False leaves the previous folder in force, puts back its encoding setting and puts the
// focus in the path box.
bool TTuneForm::openNewDataFolder()
{
    const QString typed = m_editPath->text().trimmed();
    // Relative paths start at the current folder: "../data" typed while that folder is /home/u/app
    // gives /home/u/data before withSlash. cleanPath also removes doubled separators.
    const QString folder = withSlash(QDir::cleanPath(QDir::current().absoluteFilePath(QDir::fromNativeSeparators(typed))));
    Settings &s = settings();
    // Kept so it can be put back when the folder cannot be opened.
    const QString encoding = s.dataEncoding;
    // The new folder's settings file says how its data file is written: it is read as the
    // folder is prepared, before the register.
    s.dataEncoding.clear();
    LoadReport loaded;
    {
        const Gui::BusyScope busy;
        // The busy scope covers only the opening and ends before any message.
        loaded = registerSession().openDataFolder(folder, Gui::gaugeForm());
    }
    // Success is judged by paths().dataFolder becoming FOLDER, not by LOADED. A folder that opened
    // with a failing load still counts, and its message comes after its settings are read.
    if (paths().dataFolder != folder) {
        s.dataEncoding = encoding;
        QMessageBox::critical(this, tx("app_name"), loaded.message());
        m_editPath->setFocus();
        return false;
    }
    (void)SavePathData(paths().dataFolder);
    // The settings of the new folder, as at start-up.
    Localisation::LoadSettingsAndLanguage();
    (void)LoadCalendarSettings();
    // The boxes take the new folder's settings.
    loadSettings();
    // Other windows hear that the data files were replaced.
    emit dataFolderEvents().filesReplaced();
    // A failed load is reported once the new settings are in force; otherwise the first 20 damaged
    // animals at most are listed in a warning.
    if (!loaded)
        QMessageBox::critical(this, tx("app_name"), loaded.message());
    else if (!loaded.damagedAnimals.isEmpty())
        QMessageBox::warning(this, tx("app_name"),
                             tx("msg_data_damaged") + QLatin1String("\n\n") + loaded.damagedAnimals.mid(0, 20).join(QLatin1Char('\n')));
    return true;
}

// Applies the boxes in the numbered steps below. Only step 1 can fail, and then nothing else is
// taken.
bool TTuneForm::takeChoices()
{
    Settings &s = settings();
    // 1. Another data folder, prepared and locked, its register loaded and its settings read.
    if (m_editPath->text() != paths().dataFolder && !openNewDataFolder())
        return false;
    // 2. The reminder's timer follows the box.
    s.notificationEnabled = m_notification->isChecked();
    // notificationEnabled is set first, then the main window, when there is one, is told to apply
    // the switch.
    if (TAnimals *main = mainAnimals())
        main->applyReminderSwitch();
    // 3.
    s.dataEncoding = m_comboSymbol->currentText().left(10);
    // 4. "yyyy-mm-dd" is taken as "yyyy-MM-dd" with the separator "-".
    if (m_comboDate->currentIndex() != m_remembered.date && m_comboDate->currentIndex() >= 0) {
        // "mm/dd/yyyy" becomes "MM/dd/yyyy", and an item renamed "dd.MM.yyyy" stays as it is. Only
        // a changed index is applied, so reopening with the same choice writes nothing.
        const QString format = m_comboDate->currentText().replace(QLatin1Char('m'), QLatin1Char('M')).left(10);
        s.savedDatePattern = format;
        Dates::SetDateFormat(format);
    }
    // 5. The organisation's header lines, and the choices the other windows read from here.
    s.organisationTitle = m_edits[0]->text();
    s.organisationAddress = m_edits[1]->text();
    s.organisationPhone = m_edits[2]->text();
    // 1 for hypertext, 0 for the picture; treesArePages reads any non-zero value as pages.
    s.treeForm = m_viewHtm->isChecked() ? 1 : 0;
    s.reminderHour = m_remindClock->value();
    s.reminderDays = m_remindDay->value();
    // 6.
    if (m_edit1Font->currentText() != m_remembered.listFont || m_edit2Font->currentText() != m_remembered.treeFont
        || m_edit1Size->value() != m_remembered.listSize || m_edit2Size->value() != m_remembered.treeSize)
        applyFonts();
    // 7. The chosen language, applied to every window.
    Localisation::LanguageList &languages = Localisation::languageList();
    // A box with no choice (-1) counts as the first language; entries.value gives a default entry
    // for an index past the list.
    const int language = std::max(0, m_radioLang->currentIndex());
    languages.selected = language;
    Localisation::ChosenLanguage(languages.entries.value(language));
    // The strings file path is built from s.languageCode after ChosenLanguage has run.
    Localisation::ApplyLanguage(paths().languageFolderPrefix + s.languageCode + QLatin1String("/strings.xml"));
    // The applied state becomes what Cancel returns to.
    m_remembered = remembered();
    return true;
}

void TTuneForm::applyFonts()
{
    Settings &s = settings();
    // What the boxes say is kept for the settings file; a face that is not installed changes
    // nothing on screen.
    s.listFontName = m_edit1Font->currentText();
    s.listFontSize = m_edit1Size->value();
    s.treeFontName = m_edit2Font->currentText();
    s.treeFontSize = m_edit2Size->value();
    // Only the list font is applied on screen, and only when its face is installed; the tree font
    // goes into the settings alone here.
    if (installed(m_edit1Font)) {
        if (TAnimals *main = mainAnimals())
            main->applyListFont();
    }
}

void TTuneForm::ButtonOKClick()
{
    if (!takeChoices())
        return;
    // The main window is repainted so that it draws with the new choices.
    if (QWidget *main = Gui::mainWindow())
        main->update();
    accept();
}

void TTuneForm::ButtonSaveClick()
{
    if (!takeChoices())
        return;
    // Save differs from OK only in writing the settings file. When the write fails, the dialog
    // stays open, though the choices are already in force.
    if (Status written = WriteSettings(); !written) {
        QMessageBox::critical(this, tx("app_name"), written.message());
        return;
    }
    if (QWidget *main = Gui::mainWindow())
        main->update();
    accept();
}

void TTuneForm::ButtonCancelClick()
{
    // The path box goes back to the folder in force, and a folder that was only typed is dropped.
    // The organisation lines and the notification box are not part of what is restored.
    m_editPath->setText(paths().dataFolder);
    const Remembered &r = m_remembered;
    m_radioLang->setCurrentIndex(r.language);
    m_comboDate->setCurrentIndex(r.date);
    m_comboSymbol->setCurrentIndex(r.symbol);
    (r.view == 1 ? m_viewHtm : m_viewBmp)->setChecked(true);
    showFace(m_edit1Font, r.listFont);
    showFace(m_edit2Font, r.treeFont);
    m_edit1Size->setValue(r.listSize);
    m_edit2Size->setValue(r.treeSize);
    m_remindDay->setValue(r.remindDays);
    m_remindClock->setValue(r.remindHour);
    // The encoding setting, which ComboSymbolChange may have changed already, follows the restored
    // box.
    settings().dataEncoding = m_comboSymbol->currentText().left(10);
    // The language goes back to the box's choice without its texts being applied again.
    Localisation::LanguageList &languages = Localisation::languageList();
    languages.selected = std::max(0, r.language);
    Localisation::ChosenLanguage(languages.entries.value(languages.selected));
    reject();
}

QString TTuneForm::chooseFile(bool save, const QString &title, const QString &filter, const QString &proposed)
{
    // Returns the chosen path, or empty when cancelled. A name typed without a suffix gets the
    // suffix of PROPOSED: "ged" from "Gorvane.ged".
    QFileDialog dialog(this, title, startFolder(), filter);
    dialog.setObjectName(QLatin1String(FileDialogName));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // An existing file is replaced without asking.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QFileInfo(proposed).suffix());
    dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void TTuneForm::ExportBtnClick()
{
    const QString path = chooseFile(true, tx("pref_gedcom_title") + QLatin1Char(' ') + tx("pref_gedcom_export"),
                                    QStringLiteral("*.ged (*.ged)"), QStringLiteral("Gorvane.ged"));
    if (path.isEmpty())
        return;
    // Index 1 of the GEDCOM box is UTF-8; any other index, including none (-1), is ANSI.
    const TextEncoding charset = m_codeGedcom->currentIndex() == 1 ? TextEncoding::Utf8 : TextEncoding::Ansi;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const SaveReport report = Gedcom::ExportGedcom(animalRegister(), path, paths(), charset, Gui::gaugeForm());
    QApplication::restoreOverrideCursor();
    if (!report.status) {
        QMessageBox::critical(this, tx("app_name"), report.status.message());
        return;
    }
    // After a successful export, the animals the report marks as lossy are passed to
    // warnLossyAnimals; the dialog stays open.
    Gui::warnLossyAnimals(this, report.lossyAnimals);
}

void TTuneForm::ImportBtnClick()
{
    const QString path = chooseFile(false, tx("pref_gedcom_title") + QLatin1Char(' ') + tx("pref_gedcom_import"),
                                    QStringLiteral("*.ged (*.ged)"), QStringLiteral("Gorvane.ged"));
    if (path.isEmpty())
        return;
    const TextEncoding charset = m_codeGedcom->currentIndex() == 1 ? TextEncoding::Utf8 : TextEncoding::Ansi;
    // A failed import keeps the dialog open. A successful one opens the program again and closes
    // the dialog.
    if (!Gui::importGedcomFile(this, path, charset))
        return;
    (void)OpenProgram(false);
    accept();
}

void TTuneForm::ZipBtnClick()
{
    const QString path = chooseFile(true, tx("pref_zip_title") + QLatin1Char(' ') + tx("pref_zip_export"),
                                    QStringLiteral("*.* (*)"), QLatin1String(FileNames::Backup));
    if (path.isEmpty())
        return;
    // Packs the data folder into the chosen file; a cancelled backup shows no message.
    const Backup::BackupReport report = Backup::Compress(paths().dataFolder, path, Gui::frmProgress());
    if (!report.status && !report.cancelled)
        QMessageBox::critical(this, tx("app_name"), report.status.message());
}

void TTuneForm::UnZipBtnClick()
{
    const QString path = chooseFile(false, tx("pref_zip_title") + QLatin1Char(' ') + tx("pref_zip_import"),
                                    QStringLiteral("*.zip (*.zip)"), QLatin1String(FileNames::Backup));
    if (path.isEmpty())
        return;
    Backup::DataFolderRestoreReport report;
    {
        const Gui::BusyScope busy;
        // The busy scope covers only the restore and ends before any message.
        report = Backup::RestoreDataFolder(registerSession(), path, Gui::frmProgress(), Gui::gaugeForm());
    }
    // Each list shows its message, then at most the first 20 names.
    const auto list = [](const QString &key, const QStringList &names) {
        return tx(key) + QLatin1String("\n\n") + names.mid(0, 20).join(QLatin1Char('\n'));
    };
    if (!report.archive.status && !report.archive.cancelled)
        QMessageBox::critical(this, tx("app_name"), report.archive.status.message());
    if (!report.archive.skipped.isEmpty())
        QMessageBox::warning(this, tx("app_name"), list(QStringLiteral("msg_zip_skipped"), report.archive.skipped));
    if (!report.archive.damaged.isEmpty())
        QMessageBox::warning(this, tx("app_name"), list(QStringLiteral("msg_zip_damaged"), report.archive.damaged));
    // A folder that was not reloaded leaves the boxes as they were and keeps the dialog open; the
    // archive messages are shown either way.
    if (!report.reloaded)
        return;
    if (!report.load)
        QMessageBox::critical(this, tx("app_name"), report.load.message());
    else if (!report.load.damagedAnimals.isEmpty())
        QMessageBox::warning(this, tx("app_name"), list(QStringLiteral("msg_data_damaged"), report.load.damagedAnimals));
    // The restored folder's settings are in force now, and the window shows them.
    loadSettings();
    accept();
}

namespace Gui {

TTuneForm &tuneForm()
{
    // One dialog, made on first use with the main window as parent. QPointer turns null when the
    // dialog is deleted, so the next call makes a new one.
    static QPointer<TTuneForm> form;
    if (!form)
        form = new TTuneForm(mainWindow());
    return *form;
}

void showTuneForm(QWidget *)
{
    // Runs the one dialog modally; its show runs FormActivate, which records the state Cancel
    // returns to.
    tuneForm().exec();
}

} // namespace Gui

} // namespace Gorvane
