/*
 * Runs the calendar window: a toolbar with the date picker, view buttons and commands, above a
 * scroll area that holds the page widget. Each draw builds a whole page from the picker's date,
 * the visible size, the register and the calendar settings, keeps it in m_page and hands its image
 * to the page widget. Presses, moves and clicks on the page come back as signals: they either
 * scroll in fixed steps or, on a click, ask the stored page for a new date and view. calnForm
 * makes the window once per run, and openForAll or openForAnimal must be called before each exec
 * to choose how that showing starts.
 */
#include "gui/calendar/calnform.h"

#include "core/calendar/calendarsettings.h"
#include "core/prefs/localisation.h"
#include "core/prefs/texts.h"
#include "core/register/animalregister.h"
#include "core/text/datetext.h"
#include "gui/calendar/calendarpaintbox.h"
#include "gui/calendar/tuncform.h"
#include "gui/common/savebitmap.h"
#include "gui/common/toolbaricons.h"
#include "gui/common/windowplace.h"
#include "gui/pages/helpform.h"
#include "gui/reports/printpicture.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDateEdit>
#include <QEvent>
#include <QFileDialog>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace Gorvane {

namespace {

// The picker shows dates in the user's date format ("dd.mm.yyyy" is "dd.MM.yyyy" to Qt).
QString pickerFormat()
{
    QString format = Dates::dateSettings().format;
    format.replace(QLatin1Char('m'), QLatin1Char('M'));
    // Example: "yyyy-mm-dd" becomes "yyyy-MM-dd"; a format lacking any of the day, month or year
    // letters falls back to "dd.MM.yyyy".
    return format.contains(QLatin1Char('d')) && format.contains(QLatin1Char('M')) && format.contains(QLatin1Char('y'))
               ? format
               : QStringLiteral("dd.MM.yyyy");
}

} // namespace

TCalnForm::TCalnForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CalnForm"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(1000, 700);

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar"));
    m_toolBar->setIconSize(QSize(Gui::ToolbarIconSize, Gui::ToolbarIconSize));

    m_picker = new QDateEdit(this);
    m_picker->setObjectName(QStringLiteral("CalendarDialog1"));
    m_picker->setCalendarPopup(true);
    // Dates from the year 100 on can be picked.
    m_picker->setMinimumDate(QDate(100, 1, 1));
    m_picker->setDate(QDate::currentDate());
    QFont pickerFont = m_picker->font();
    pickerFont.setPointSize(pickerFont.pointSize() + 4);
    m_picker->setFont(pickerFont);
    m_toolBar->addWidget(m_picker);
    // Any date change in the picker, typed or chosen, redraws the page; setPickerDate blocks this
    // signal when the code sets the date itself.
    connect(m_picker, &QDateEdit::dateChanged, this, &TCalnForm::CalendarDialog1Change);

    m_viewButtons = new QActionGroup(this);
    // The order of this table is the order of the buttons in m_viewButtons, which draw and
    // showView index by the view's value less one, so it must stay Year, Month, Day.
    const struct { const char *name, *icon, *hint; void (TCalnForm::*run)(); } views[] = {
        {"ToolButton2", "Year", "year_button_hint", &TCalnForm::ToolButton2Click},
        {"ToolButton3", "Month", "month_button_hint", &TCalnForm::ToolButton3Click},
        {"ToolButton4", "Day", "day_button_hint", &TCalnForm::ToolButton4Click},
    };
    for (const auto &v : views) {
        QAction *action = addCommand(QLatin1String(v.name), QLatin1String(v.icon), v.hint);
        action->setCheckable(true);
        m_viewButtons->addAction(action);
        // The action group is exclusive, so checking one view button unchecks the others.
        connect(action, &QAction::triggered, this, v.run);
    }
    m_toolBar->addSeparator();
    connect(addCommand(QStringLiteral("SaveButton"), QStringLiteral("Save"), "save_button_hint"), &QAction::triggered,
            this, &TCalnForm::SaveButtonClick);
    connect(addCommand(QStringLiteral("PrintButton"), QStringLiteral("Prin"), "prin_button_hint"), &QAction::triggered,
            this, &TCalnForm::PrintButtonClick);
    connect(addCommand(QStringLiteral("TuneButton"), QStringLiteral("Tune"), "tune_button_hint"), &QAction::triggered,
            this, &TCalnForm::TuneButtonClick);
    connect(addCommand(QStringLiteral("HelpButton"), QStringLiteral("Help"), "help_button_hint"), &QAction::triggered,
            this, &TCalnForm::HelpButtonClick);
    // Back closes the window through reject, as Escape does.
    connect(addCommand(QStringLiteral("BackButton"), QStringLiteral("Back"), "back_button_hint"), &QAction::triggered,
            this, &QDialog::reject);

    // Made without a parent; setWidget on the scroll area below takes it over.
    m_paintBox = new Gui::CalendarPaintBox;
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("ScrollBox1"));
    m_scroll->setWidget(m_paintBox);
    // The page keeps its own size, so a page larger than the viewport scrolls instead of
    // shrinking.
    m_scroll->setWidgetResizable(false);
    m_scroll->setBackgroundRole(QPalette::Base);
    m_scroll->horizontalScrollBar()->setSingleStep(ScrollStep);
    m_scroll->verticalScrollBar()->setSingleStep(ScrollStep);
    // The filter only watches for the scroll area's resizes, which start m_resizeTimer.
    m_scroll->installEventFilter(this);
    connect(m_paintBox, &Gui::CalendarPaintBox::mouseDown, this, &TCalnForm::PaintBox1MouseDown);
    connect(m_paintBox, &Gui::CalendarPaintBox::mouseMove, this, &TCalnForm::PaintBox1MouseMove);
    connect(m_paintBox, &Gui::CalendarPaintBox::mouseUp, this, &TCalnForm::PaintBox1MouseUp);
    connect(m_paintBox, &Gui::CalendarPaintBox::clicked, this, &TCalnForm::PaintBox1Click);

    // A new size of the window gives a new page once the resizing settles.
    m_resizeTimer = new QTimer(this);
    m_resizeTimer->setSingleShot(true);
    // With a zero interval the timer fires once pending events are handled, and each resize
    // restarts it, so a burst of resizes leads to a single check.
    m_resizeTimer->setInterval(0);
    connect(m_resizeTimer, &QTimer::timeout, this, [this] {
        // Redraws only when the size without scroll bars differs from the one the page was drawn
        // for, so scroll bars appearing or vanishing cause no redraw.
        if (isVisible() && visibleSize() != m_page.visibleSize)
            redraw();
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_scroll, 1);

    // The hook id is kept so the destructor can remove the callback again.
    m_languageHook = Localisation::onApplied([this] { retranslate(); });
    retranslate();
    // Checks the Year button to match the initial value of m_view.
    m_viewButtons->actions().constFirst()->setChecked(true);
}

TCalnForm::~TCalnForm()
{
    // Removed so that a later language change cannot call retranslate on a destroyed window.
    Localisation::removeOnApplied(m_languageHook);
}

QAction *TCalnForm::addCommand(const QString &name, const QString &icon, const char *hintKey)
{
    // The hint key is kept as a property so that retranslate can look the text up again; the tool
    // button behind the action gets the same name, so either can be found by it.
    QAction *action = m_toolBar->addAction(Gui::toolbarIcon(icon), tx(hintKey));
    action->setObjectName(name);
    action->setProperty("hintKey", QString::fromLatin1(hintKey));
    if (QWidget *button = m_toolBar->widgetForAction(action))
        button->setObjectName(name);
    return action;
}

QAction *TCalnForm::command(const QString &name) const
{
    for (QAction *action : m_toolBar->actions()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

void TCalnForm::retranslate()
{
    setWindowTitle(tx("calendar_title"));
    for (QAction *action : m_toolBar->actions()) {
        // The picker's widget action and the separator have no hintKey; they read as empty and
        // keep their text.
        const QString hintKey = action->property("hintKey").toString();
        if (!hintKey.isEmpty()) {
            action->setText(tx(hintKey));
            action->setToolTip(tx(hintKey));
        }
    }
    // The picker format is read again from the date settings on each language change.
    m_picker->setDisplayFormat(pickerFormat());
    // Month and weekday names are drawn on the page.
    if (isVisible())
        redraw();
}

TTuncForm &TCalnForm::tuneForm()
{
    // Made on first use and owned by this window, so its controls and snapshot last between
    // showings.
    if (!m_tuneForm)
        m_tuneForm = new TTuncForm(this);
    return *m_tuneForm;
}

QDate TCalnForm::date() const
{
    return m_picker->date();
}

void TCalnForm::openForAll()
{
    m_openRow = -1;
}

void TCalnForm::openForAnimal(int row)
{
    // A card without an animal (no row) opens as the main window does.
    m_openRow = animalRegister().isValidRow(row) ? row : -1;
}

void TCalnForm::showEvent(QShowEvent *event)
{
    // The window takes the main window's place and size.
    if (Gui::mainWindow())
        Gui::takeMainWindowPlace(this);
    else if (QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr)
        setGeometry(owner->geometry());
    QDialog::showEvent(event);
    // A window brought back from the task bar is not opened anew.
    if (!event->spontaneous())
        FormActivate();
}

void TCalnForm::FormActivate()
{
    // m_openRow is reset after use, so only the first activation after openForAnimal jumps to the
    // birth date; later showings keep what the user left.
    if (m_openRow >= 0) {
        // From a card: the day of the animal's birth, the zero date when it has none.
        const QDate birth = Dates::ParseDateText(animalRegister().FieldOf(m_openRow, Field::BEG).trimmed());
        m_view = CalendarView::Day;
        // The picker's signal is blocked here, so the day is drawn once, by the redraw below.
        setPickerDate(birth.isValid() ? birth : Dates::ZeroDate());
        m_openRow = -1;
    }
    // The layout is activated first so that the scroll area has its final size when visibleSize is
    // read for the page.
    if (layout())
        layout()->activate();
    redraw();
}

bool TCalnForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scroll && event->type() == QEvent::Resize)
        m_resizeTimer->start();
    return QDialog::eventFilter(watched, event);
}

QSize TCalnForm::visibleSize() const
{
    // The area without scroll bars, so that a page larger than the window gets the same layout
    // as one that fits.
    const QSize size = m_scroll->maximumViewportSize();
    // Each axis is at least 1 pixel, so a window squeezed to nothing still asks for a 1 by 1 page.
    return QSize(std::max(1, size.width()), std::max(1, size.height()));
}

void TCalnForm::setPickerDate(const QDate &date)
{
    // Blocks dateChanged so that setting the date does not redraw; each caller then draws once
    // itself.
    const QSignalBlocker blocker(m_picker);
    m_picker->setDate(date);
}

void TCalnForm::draw(CalendarView view)
{
    m_view = view;
    const QList<QAction *> buttons = m_viewButtons->actions();
    // Keeps the checked button in step with the view, including when the view comes from a click
    // on the page.
    buttons.at(int(view) - 1)->setChecked(true);
    const TAnimalRegister &reg = animalRegister();
    // The wait cursor shows while the whole page is built and is restored before the image is
    // handed over.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // m_page keeps the size it was drawn for, which the resize check compares, and answers clickAt
    // for later clicks.
    m_page = DrawCalendar(view, date(), visibleSize(), reg, calendarSettings(), CalendarFileIcons(reg));
    QApplication::restoreOverrideCursor();
    // setPage also resizes the page widget to the new image.
    m_paintBox->setPage(m_page.image);
}

void TCalnForm::DrawYear()
{
    draw(CalendarView::Year);
}

void TCalnForm::DrawMonth()
{
    draw(CalendarView::Month);
}

void TCalnForm::DrawDay()
{
    draw(CalendarView::Day);
}

void TCalnForm::redraw()
{
    draw(m_view);
}

void TCalnForm::showView(CalendarView view)
{
    // Choosing the view already shown does not redraw.
    if (view == m_view) {
        // The button of the current view stays pressed.
        m_viewButtons->actions().at(int(view) - 1)->setChecked(true);
        return;
    }
    draw(view);
}

void TCalnForm::ToolButton2Click()
{
    showView(CalendarView::Year);
}

void TCalnForm::ToolButton3Click()
{
    showView(CalendarView::Month);
}

void TCalnForm::ToolButton4Click()
{
    showView(CalendarView::Day);
}

void TCalnForm::CalendarDialog1Change()
{
    redraw();
}

void TCalnForm::TuneButtonClick()
{
    // The page is redrawn only when the settings were accepted; a cancel leaves it as it is.
    if (tuneForm().exec() == QDialog::Accepted)
        redraw();
}

Status TCalnForm::saveTo(const QString &path) const
{
    return SaveCalendarPicture(m_page.image, path, QStringLiteral("bmp"));
}

Status TCalnForm::printTo(QPaintDevice &device) const
{
    return PrintPicture(device, m_page.image, 100);
}

void TCalnForm::SaveButtonClick()
{
    // With no page drawn yet there is nothing to save, so no dialog opens.
    if (m_page.image.isNull())
        return;
    Gui::saveBitmapAs(this, QStringLiteral("Calendar.bmp"), QStringLiteral("SavePictureDialog1"),
                      [this](const QString &path) { return saveTo(path); });
}

void TCalnForm::PrintButtonClick()
{
    if (!m_page.image.isNull())
        Gui::PrintPictureWithDialog(this, m_page.image, 100);
}

void TCalnForm::HelpButtonClick()
{
    showHelp(this);
}

void TCalnForm::PaintBox1MouseDown(QPoint at, Qt::MouseButton button)
{
    // Only the left button starts a drag; other buttons neither scroll nor navigate.
    if (button != Qt::LeftButton)
        return;
    m_dragging = true;
    m_dragAt = at;
}

void TCalnForm::scrollStep(QPoint at)
{
    // One step of 50 pixels per axis and event, whatever the distance moved.
    QScrollBar *bars[2] = {m_scroll->horizontalScrollBar(), m_scroll->verticalScrollBar()};
    // Example: from (200, 100) to (203, 90) the horizontal bar rises by 50 and the vertical bar
    // falls by 50; an axis without movement stays. Each bar clamps the value to its range.
    const int moved[2] = {at.x() - m_dragAt.x(), at.y() - m_dragAt.y()};
    for (int i = 0; i < 2; ++i) {
        if (moved[i] > 0)
            bars[i]->setValue(bars[i]->value() + ScrollStep);
        else if (moved[i] < 0)
            bars[i]->setValue(bars[i]->value() - ScrollStep);
    }
    // The new point becomes the base for the next step, so each event is compared with the one
    // before it.
    m_dragAt = at;
}

void TCalnForm::PaintBox1MouseMove(QPoint at)
{
    if (m_dragging)
        scrollStep(at);
}

void TCalnForm::PaintBox1MouseUp(QPoint at)
{
    // A press of any other button never set m_dragging, so its release is ignored.
    if (!m_dragging)
        return;
    // A left release over the page has already cleared m_dragging in PaintBox1Click, so this last
    // step runs only for releases elsewhere.
    scrollStep(at);
    // A button released away from the page ends the drag too.
    m_dragging = false;
}

void TCalnForm::PaintBox1Click()
{
    // clicked is emitted before mouseUp, so the drag is still set here; clearing it makes the
    // following mouseUp return at once.
    if (!m_dragging)
        return;
    m_dragging = false;
    // Where the pointer was last recorded: a drag that ends over the page navigates as well.
    const std::optional<CalendarStep> step = m_page.clickAt(m_dragAt);
    // When the page gives no step for that point, nothing changes.
    if (!step)
        return;
    // The date is set without the picker's signal, and draw then builds the new view at that date.
    setPickerDate(step->date);
    draw(step->view);
}

TCalnForm &calnForm(QWidget *parent)
{
    // QPointer turns null if the window is destroyed, so the next call makes a new one.
    static QPointer<TCalnForm> form;
    if (!form) {
        // Kept by the main window when there is one, so it lives for the whole run.
        QWidget *owner = Gui::mainWindow() ? Gui::mainWindow() : parent;
        form = new TCalnForm(owner);
    }
    return *form;
}

void showCalendar(QWidget *parent)
{
    TCalnForm &form = calnForm(parent);
    form.openForAll();
    // exec shows the window modally; its showEvent runs FormActivate, which uses the choice made
    // just above.
    form.exec();
}

void showCalendar(QWidget *parent, int row)
{
    TCalnForm &form = calnForm(parent);
    // The choice must come before exec, because FormActivate reads and clears it while the window
    // is shown.
    form.openForAnimal(row);
    form.exec();
}

} // namespace Gorvane
