/*
 * Main window of the program: a card grid of the register's animals under two toolbars and a
 * matching popup menu, each command calling one member of TAnimals. Start-up runs in two steps.
 * The constructor builds the widgets and FormCreate opens the program and locks the data folder;
 * then the first showEvent runs FormActivate, which loads the register, settings and language and
 * lays out the grid. A 100 ms timer drives IdleProc, which applies the pending reshape and repaint
 * flags that dialogs and signals set, keeps the gauge in front and sets the title. The grid asks
 * for icons through IconList, and IconLoader reads them. A second timer checks for the birthday
 * reminder's hour, and while that reminder is on, closing hides the window to the tray.
 */
#include "gui/main/animals.h"

#include "core/calendar/calendarsettings.h"
#include "core/prefs/localisation.h"
#include "core/prefs/settings.h"
#include "core/prefs/texts.h"
#include "core/register/animalfiles.h"
#include "core/register/datafile.h"
#include "core/register/registersession.h"
#include "core/register/listprint.h"
#include "core/reminder/birthdayreminder.h"
#include "core/startup/paths.h"
#include "core/text/textutil.h"
#include "gui/about/infostart.h"
#include "gui/albums/albumwindows.h"
#include "gui/breeding/mateform.h"
#include "gui/calendar/calnform.h"
#include "gui/common/appstate.h"
#include "gui/common/gaugeform.h"
#include "gui/common/iconlist.h"
#include "gui/common/saveregister.h"
#include "gui/common/toolbaricons.h"
#include "gui/common/windowplace.h"
#include "gui/dialogs/findform.h"
#include "gui/dialogs/sortform.h"
#include "gui/dialogs/testform.h"
#include "gui/main/cardeditors.h"
#include "gui/main/cardgrid.h"
#include "gui/main/iconloader.h"
#include "gui/maps/globosm.h"
#include "gui/notes/richform.h"
#include "gui/pages/helpform.h"
#include "gui/pages/pagecommands.h"
#include "gui/prefs/tuneform.h"
#include "gui/reminder/notifyform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSoundEffect>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

namespace Gorvane {

using namespace Gui;

// One command of the toolbar and, when it has one, of the popup menu.
struct TAnimals::Command
{
    const char *button;  // "List" for ListButton
    const char *menu;    // "New1", or nullptr
    const char *hintKey; // localised hint and menu caption, or nullptr
    // Member called by both the toolbar action and, when there is one, the menu item.
    void (TAnimals::*run)();
};

namespace {

// Milliseconds between IdleProc runs; the timer starts only once FormCreate has succeeded.
const int IdleInterval = 100;
// The reminder looks about ten times within the minute of its hour.
const int ReminderInterval = 6000;

// Example: "List" gives "ListButton", the key of m_commands, m_hintKeys and m_menuItems and the
// object name of the action and its tool button.
QString buttonName(const char *button)
{
    return QLatin1String(button) + QLatin1String("Button");
}

} // namespace

TAnimals::TAnimals(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Animals"));
    // Registered before anything else is built, so windows created during construction already
    // find it.
    setMainWindow(this);
    iconList(); // follows the register from here on
    m_grid = new TCardGrid(this);
    setCentralWidget(m_grid);
    m_loader = new IconLoader(this);
    buildCommands();
    setWindowIcon(toolbarIcon(QStringLiteral("Tree")));
    resize(1024, 740);

    connect(m_grid, &TCardGrid::editRequested, this, &TAnimals::EditButtonClick);
    // On each resize the grid lays out every card again for the current count.
    connect(m_grid, &TCardGrid::resized, this, [this] { m_grid->layOut(animalRegister().count()); });
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_menu->popup(m_grid->viewport()->mapToGlobal(at)); });
    connect(&iconList(), &IconList::iconChanged, this, [this](int row) { m_grid->updateAnimal(row); });
    // An icon list change only flags a reshape; IdleProc performs it on its next tick, so several
    // changes cost one layout.
    connect(&iconList(), &IconList::changed, this, [this] { m_shapePending = true; });
    // The cards on screen ask for their icons as they are drawn; the loader reads them in
    // worker threads and the cards fill in.
    connect(&iconList(), &IconList::iconsWanted, this, [this](const QList<int> &rows) {
        const TAnimalRegister &reg = animalRegister();
        QStringList names;
        names.reserve(rows.size());
        for (int row : rows)
            names.append(reg.FieldOf(row, Field::NAM).toString());
        // The names are read here from the register and handed to the loader with their rows, so
        // the worker threads do not read the register.
        m_loader->request(rows, names, paths());
    });
    // Finished icons go back to the icon list, closing the loop that iconsWanted started.
    connect(m_loader, &IconLoader::iconsLoaded, &iconList(), &IconList::deliver);

    m_idle = new QTimer(this);
    m_idle->setInterval(IdleInterval);
    connect(m_idle, &QTimer::timeout, this, &TAnimals::IdleProc);
    // The clock is kept as a callable, and Reminder1Timer reads the time only through it.
    m_clock = systemClock();
    m_reminder = new QTimer(this);
    m_reminder->setObjectName(QStringLiteral("Reminder1"));
    m_reminder->setInterval(ReminderInterval);
    connect(m_reminder, &QTimer::timeout, this, &TAnimals::Reminder1Timer);
    // The hook id is removed in the destructor, as the lambda captures this.
    m_languageHook = Localisation::onApplied([this] {
        retranslate();
        applyListFont();
    });
    // retranslate runs before FormCreate, so the actions have captions even when start-up stops
    // early.
    retranslate();
    FormCreate();
}

TAnimals::~TAnimals()
{
    Localisation::removeOnApplied(m_languageHook);
    // Pending icon reads are cancelled before the window and its children are destroyed.
    m_loader->cancel();
}

void TAnimals::buildCommands()
{
    static const Command commands[] = {
        {"List", "New1", "list_button_hint", &TAnimals::ListButtonClick},
        {"Tree", "Tree1", "tree_button_hint", &TAnimals::TreeButtonClick},
        {"Glob", nullptr, "glob_button_hint", &TAnimals::GlobButtonClick},
        {"Genr", "Genr1", "genr_button_hint", &TAnimals::GenrButtonClick},
        {"Mate", "Mate1", "mate_button_hint", &TAnimals::MateButtonClick},
        {"Caln", nullptr, "caln_button_hint", &TAnimals::CalnButtonClick},
        {"Foto", "Foto1", "foto_button_hint", &TAnimals::FotoButtonClick},
        {"Kino", "Kino1", "kino_button_hint", &TAnimals::KinoButtonClick},
        {"File", "File1", "file_button_hint", &TAnimals::FileButtonClick},
        {"Rich", "Rich1", "rich_button_hint", &TAnimals::RichButtonClick},
        {"Edit", "Edit1", "edit_button_hint", &TAnimals::EditButtonClick},
        {"Dele", "Dele1", "dele_button_hint", &TAnimals::DeleButtonClick},
        {"Find", "Find1", "find_button_hint", &TAnimals::FindButtonClick},
        {"Sort", "Sort1", "sort_button_hint", &TAnimals::SortButtonClick},
        {"Prin", "Print1", "prin_button_hint", &TAnimals::PrinButtonClick},
        {"Tune", "Tune1", "tune_button_hint", &TAnimals::TuneButtonClick},
        {"Help", nullptr, "help_button_hint", &TAnimals::HelpButtonClick},
        {"Info", nullptr, "info_button_hint", &TAnimals::InfoButtonClick},
        {"Exit", nullptr, "exit_button_hint", &TAnimals::ExitButtonClick},
    };
    // Two rows of buttons: the register's views and albums, then the commands on the cards.
    const int firstRow = 10;

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PopupMenu1"));
    QToolBar *bar = nullptr;
    for (int i = 0; i < int(std::size(commands)); ++i) {
        const Command &c = commands[i];
        if (i == 0 || i == firstRow) {
            if (i == firstRow)
                addToolBarBreak();
            bar = addToolBar(QString());
            bar->setObjectName(i == 0 ? QStringLiteral("ToolBar1") : QStringLiteral("ToolBar2"));
            bar->setMovable(false);
            bar->setFloatable(false);
            bar->setIconSize(QSize(ToolbarIconSize, ToolbarIconSize));
            bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
            bar->setContextMenuPolicy(Qt::PreventContextMenu);
        }
        const QString name = buttonName(c.button);
        const QIcon icon = toolbarIcon(QLatin1String(c.button));
        QAction *action = bar->addAction(icon, QString());
        action->setObjectName(name);
        // The action and its tool button share the name, so either can be looked up by it.
        bar->widgetForAction(action)->setObjectName(name);
        // The member pointer is captured by value, and the lambda calls it on this.
        connect(action, &QAction::triggered, this, [this, run = c.run] { (this->*run)(); });
        m_commands.insert(name, action);
        if (c.hintKey)
            m_hintKeys.insert(name, QLatin1String(c.hintKey));
        if (c.menu) {
            // The menu has one separator, placed just before the Tune1 item.
            if (QLatin1String(c.menu) == QLatin1String("Tune1"))
                m_menu->addSeparator();
            QAction *item = m_menu->addAction(icon, QString());
            item->setObjectName(QLatin1String(c.menu));
            connect(item, &QAction::triggered, this, [this, run = c.run] { (this->*run)(); });
            m_menuItems.insert(name, item);
        }
    }
}

void TAnimals::retranslate()
{
    // Each command's toolbar text, tooltip and menu caption all take the same translated hint; a
    // command without a hint key gets empty text.
    for (auto it = m_commands.cbegin(); it != m_commands.cend(); ++it) {
        const QString key = m_hintKeys.value(it.key());
        const QString hint = key.isEmpty() ? QString() : tx(key);
        it.value()->setText(hint);
        it.value()->setToolTip(hint);
        if (QAction *item = m_menuItems.value(it.key()))
            item->setText(hint);
    }
    // IdleProc also rebuilds the window title, which depends on tx.
    IdleProc();
}

void TAnimals::applyListFont()
{
    // Starts from the application font and overrides only what settings give: a blank family name,
    // or a size of 0 or less, keeps the default.
    QFont font = QApplication::font();
    if (!Text::IsBlank(settings().listFontName))
        font.setFamily(settings().listFontName);
    if (settings().listFontSize > 0)
        font.setPointSize(settings().listFontSize);
    m_listFont = font;
    m_grid->setCardFont(font);
}

bool TAnimals::iconsLoading() const
{
    // Busy while the loader is reading or the icon list still reports wanted icons.
    return m_loader->isLoading() || iconList().hasWanted();
}

void TAnimals::FormCreate()
{
    InitGlobals(QCoreApplication::applicationDirPath());
    const Status opened = OpenProgram();
    // When OpenProgram fails, start-up stops here. m_startedUp stays false, so FormActivate does
    // nothing and the idle timer never starts.
    if (!opened) {
        QMessageBox::critical(this, QString(), opened.message());
        return;
    }
    // The data folder is the program's for its whole run: a command of the tool that is
    // writing to it is waited for, or the start is given up.
    for (;;) {
        const Status locked = registerSession().lockDataFolder();
        if (locked)
            break;
        QMessageBox box(QMessageBox::Warning, QString(), locked.message(), QMessageBox::Retry | QMessageBox::Cancel,
                        this);
        box.setObjectName(QStringLiteral("FolderLockedBox"));
        // Cancel, or closing the box, leaves start-up unfinished, the same way as a failed open.
        if (box.exec() != QMessageBox::Retry)
            return;
    }
    // Each register change only flags a reshape for IdleProc.
    connect(&registerSession(), &RegisterSession::registerChanged, this, [this] { m_shapePending = true; });
    m_startedUp = true;
    m_idle->start();
    setWindowTitle(tx("app_name"));
}

void TAnimals::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    FormActivate();
}

void TAnimals::FormActivate()
{
    // Runs on every show but does its work once, and only after a successful FormCreate; showing
    // the window again from the tray does not reload.
    if (m_StartupDone || !m_startedUp)
        return;
    m_StartupDone = true;
    TAnimalRegister &reg = animalRegister();
    // A data file that cannot be read is shown as the placeholder row, and the session saves
    // nothing over it.
    const LoadReport loaded = registerSession().load();
    if (!loaded)
        QMessageBox::critical(this, QString(), loaded.message());
    else if (!loaded.damagedAnimals.isEmpty())
        QMessageBox::warning(this, QString(), tx("msg_data_damaged") + QLatin1String("\n\n")
                                                  + loaded.damagedAnimals.mid(0, 20).join(QLatin1Char('\n')));
    // The settings and the language come after the register, as the preferences window
    // loads them once every window exists.
    Localisation::LoadSettingsAndLanguage();
    // The calendar's settings belong to the same file; a background picture that cannot be
    // read is left out as a missing one is.
    (void)LoadCalendarSettings();
    retranslate();
    applyListFont();
    // The cards are laid out for the window at once rather than in one column until the user
    // first resizes it.
    m_grid->setShape(1, reg.count());
    m_grid->layOut(reg.count());
    m_grid->selectAnimal(0);
    activateWindow();
    m_grid->setFocus();
    // From here on a register read or replaced elsewhere (an import, a restore, another data
    // folder) is shown at once.
    connect(&registerSession(), &RegisterSession::registerReplaced, this, &TAnimals::registerReplaced);
    IdleProc();
}

// The icon list is cleared only after the loader is cancelled, so no late icon for the old rows is
// delivered.
void TAnimals::registerReplaced()
{
    // Another register, or the same animals' files restored: every icon is read anew.
    m_loader->cancel();
    iconList().clear();
    // The old CurrentAnimal index means nothing in the new register, so it is reset before row 0
    // is selected.
    appState().CurrentAnimal = -1;
    const int count = animalRegister().count();
    m_grid->layOut(count);
    m_grid->selectAnimal(0);
    m_grid->repaintCards();
    IdleProc();
}

// Runs every 100 ms and also on demand; each part does real work only when something is pending or
// has changed.
void TAnimals::IdleProc()
{
    TGaugeForm &gauge = gaugeForm();
    if (gauge.isShowing())
        gauge.keepInFront();

    const TAnimalRegister &reg = animalRegister();
    if (m_shapePending) {
        m_shapePending = false;
        syncGridShape();
    }
    const int k = m_grid->selectedIndex();
    QString caption = tx("app_name");
    // Example: with 12 animals and the third selected, named Rex, the title is "[12:3] - Rex".
    // With no valid selection or a blank name, it is the program name.
    if (k >= 0 && k < reg.count() && !Text::IsBlank(reg.FieldOf(k, Field::NAM)))
        caption = QLatin1Char('[') + QString::number(reg.count()) + QLatin1Char(':') + QString::number(k + 1)
                  + QLatin1String("] - ") + reg.FieldOf(k, Field::NAM);
    // Set only on change, as this runs ten times a second.
    if (windowTitle() != caption)
        setWindowTitle(caption);

    if (appState().GridRepaintPending) {
        appState().GridRepaintPending = false;
        m_grid->repaintCards();
    }
}

void TAnimals::syncGridShape()
{
    m_grid->layOut(animalRegister().count());
    m_grid->repaintCards();
}

void TAnimals::afterCardEditor(int animalsBefore, int edited)
{
    // The editor saved the register itself when it stored the card.
    const bool saved = appState().RegisterChanged;
    syncGridShape();
    // The card just saved is selected: a new animal, or the one edited.
    const int animals = animalRegister().count();
    // Example: with 5 animals before and 6 after, row 5 (the new one) is selected. With the same
    // count and RegisterChanged set, the edited row is selected; otherwise the selection stays.
    if (animals > animalsBefore)
        m_grid->selectAnimal(animals - 1);
    else if (saved && edited >= 0 && edited < animals)
        m_grid->selectAnimal(edited);
    m_grid->setFocus();
    m_grid->repaintCards();
}

void TAnimals::ListButtonClick()
{
    const int before = animalRegister().count();
    // Cleared before the editor opens, so afterCardEditor sees only a save made by this editor.
    appState().RegisterChanged = false;
    showAnimalNewForm(this);
    afterCardEditor(before, -1);
}

void TAnimals::EditButtonClick()
{
    // Called first, so the validity check and the editor both use the CurrentAnimal it leaves.
    m_grid->syncCurrentAnimal();
    if (!animalRegister().isValidRow(appState().CurrentAnimal))
        return;
    const int before = animalRegister().count();
    const int edited = appState().CurrentAnimal;
    appState().RegisterChanged = false;
    showAnimalForm(this);
    afterCardEditor(before, edited);
}

void TAnimals::DeleButtonClick()
{
    TAnimalRegister &reg = animalRegister();
    const int row = appState().CurrentAnimal;
    // Nothing is deleted when no valid row is selected or the register holds one animal, so this
    // command never empties the register.
    if (row < 0 || row >= reg.count() || reg.count() <= 1)
        return;
    // The box title is the animal's name.
    QMessageBox ask(QMessageBox::Question, reg.FieldOf(row, Field::NAM).toString(), tx("msg_del_person"),
                    QMessageBox::Ok | QMessageBox::Cancel, this);
    ask.setObjectName(QStringLiteral("DeleteQuestion"));
    if (ask.exec() != QMessageBox::Ok)
        return;
    {
        // The busy scope covers only the deletion; a failed delete returns with appState
        // untouched.
        const BusyScope busy;
        if (!reportChange(this, registerSession().deleteAnimal(row, gaugeForm())))
            return;
    }
    // The deleted row's index is no longer valid, hence -1.
    appState().CurrentAnimal = -1;
    appState().RegisterChanged = true;
    appState().GridRepaintPending = true;
    syncGridShape();
}

void TAnimals::TreeButtonClick()
{
    // A non-negative result is a row chosen in the tree, which the grid then selects.
    const int chosen = Gui::openRegisterTree(this);
    if (chosen >= 0)
        m_grid->selectAnimal(chosen);
}

void TAnimals::GenrButtonClick()
{
    Gui::openGenerations(this);
}

void TAnimals::MateButtonClick()
{
    // The test mating starts from the selected animal, as sire or dam by its sex.
    showTestMating(this, appState().CurrentAnimal);
}

void TAnimals::GlobButtonClick()
{
    showBreedingMap(this);
}

void TAnimals::CalnButtonClick()
{
    // Every calendar, album and notes window opened from the main window gets AlbumScopeAll set
    // before it opens.
    appState().AlbumScopeAll = true;
    showCalendar(this);
}

void TAnimals::FotoButtonClick()
{
    appState().AlbumScopeAll = true;
    showAlbum(this, AlbumKind::Photos);
}

void TAnimals::KinoButtonClick()
{
    appState().AlbumScopeAll = true;
    showAlbum(this, AlbumKind::Videos);
}

void TAnimals::FileButtonClick()
{
    appState().AlbumScopeAll = true;
    showAlbum(this, AlbumKind::Files);
}

void TAnimals::RichButtonClick()
{
    appState().AlbumScopeAll = true;
    showNotes(this);
}

TFindForm &TAnimals::findForm()
{
    // Made on first use and kept as a child, so its texts stay between openings and the signal is
    // connected only once.
    if (!m_findForm) {
        m_findForm = new TFindForm(this);
        connect(m_findForm, &TFindForm::animalFound, this, [this](int row) {
            m_grid->selectAnimal(row);
            m_grid->repaintCards();
        });
    }
    return *m_findForm;
}

TSortForm &TAnimals::sortForm()
{
    if (!m_sortForm)
        m_sortForm = new TSortForm(this);
    return *m_sortForm;
}

void TAnimals::FindButtonClick()
{
    // exec blocks until the dialog closes; any row found has already been selected through
    // animalFound.
    findForm().exec();
}

void TAnimals::SortButtonClick()
{
    // Only an accepted sort reselects: SortBtnClick has left CurrentAnimal on the same animal's
    // new row, unless that row was lost.
    if (sortForm().exec() == QDialog::Accepted) {
        m_grid->selectAnimal(appState().CurrentAnimal);
        m_grid->repaintCards();
    }
}

void TAnimals::PrinButtonClick()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setResolution(PrintResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Choosing a printer may bring in its own resolution; the list is laid out for this one.
    printer.setResolution(PrintResolution);
    printList(printer);
}

void TAnimals::printList(QPrinter &printer)
{
    // The wait cursor is restored both on the failure path and at the normal end.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    printer.setDocName(tx("title_family"));
    const TAnimalRegister &reg = animalRegister();
    const ListPrint::PageLayout layout = ListPrint::Layout(printer.width(), printer.height(), reg.count());
    {
        ProgressScope progress(gaugeForm(), tx("task_printing"), layout.pages);
        QPainter painter;
        if (!painter.begin(&printer)) {
            QApplication::restoreOverrideCursor();
            QMessageBox::critical(this, tx("app_name"), tx("error_msg00") + QLatin1Char(' ') + tx("prin_button_hint"));
            return;
        }
        // The loop runs to pagesPrinted(), while the gauge's range was sized from layout.pages.
        for (int page = 0; page < layout.pagesPrinted(); ++page) {
            progress.step(page);
            const QImage picture = ListPrint::RenderPage(
                reg, layout, page, [](int row) { return iconList().iconNow(row); }, m_listFont);
            if (page > 0)
                printer.newPage();
            // Example: a 2000×3000 picture on a 4000×5000 printable area is scaled by min(2,
            // 1.667) to 3333×5000 and drawn at the top left.
            const QSize fitted = picture.size().scaled(printer.width(), printer.height(), Qt::KeepAspectRatio);
            painter.drawImage(QRect(QPoint(0, 0), fitted), picture);
        }
        painter.end();
    }
    QApplication::restoreOverrideCursor();
}

void TAnimals::TuneButtonClick()
{
    showTuneForm(this);
}

void TAnimals::HelpButtonClick()
{
    showHelp(this);
}

void TAnimals::InfoButtonClick()
{
    infoStart().exec();
}

void TAnimals::ExitButtonClick()
{
    close();
}

void TAnimals::closeEvent(QCloseEvent *event)
{
    // With the birthday reminder on, closing hides the window to the tray so the reminder goes
    // on; where the desktop has no tray the program ends, so it never becomes unreachable.
    if (settings().notificationEnabled && QSystemTrayIcon::isSystemTrayAvailable()) {
        hide();
        showTrayIcon();
        // Ignoring the event keeps the window object and the program running, hidden.
        event->ignore();
        return;
    }
    // Icon reads are stopped before the window closes for good.
    m_loader->cancel();
    event->accept();
}

void TAnimals::showTrayIcon()
{
    // The tray icon is created on the first hide and reused afterwards.
    if (!m_tray) {
        m_tray = new QSystemTrayIcon(windowIcon(), this);
        m_tray->setObjectName(QStringLiteral("TrayIcon1"));
        connect(m_tray, &QSystemTrayIcon::activated, this, &TAnimals::restoreFromTray);
    }
    m_tray->setToolTip(tx("app_name"));
    m_tray->show();
}

void TAnimals::restoreFromTray()
{
    if (m_tray)
        m_tray->hide();
    // showNormal brings back a hidden or minimized window; raise and activateWindow then bring it
    // to the front.
    if (isHidden() || isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void TAnimals::applyReminderSwitch()
{
    // The timer stops when reminders are off. It starts only when they are allowed and the timer
    // is not already running, so a running timer is not restarted.
    if (!settings().notificationEnabled)
        m_reminder->stop();
    else if (m_NotifyAllowed && !m_reminder->isActive())
        m_reminder->start();
}

void TAnimals::Reminder1Timer()
{
    if (!m_NotifyAllowed || !settings().notificationEnabled)
        return;
    const QDateTime now = m_clock();
    if (!Reminder::IsReminderTime(now, settings().reminderHour))
        return;
    // The timer comes round about ten times in the reminder's minute: the register is looked at
    // once. Never in the middle of an operation that changes the register; the next round tries
    // again.
    const QDateTime hour(now.date(), QTime(now.time().hour(), 0));
    if (hour == m_lastReminder || Gui::gaugeForm().holdsInput())
        return;
    m_lastReminder = hour;
    // The timer stays stopped while the notification form is open; applyReminderSwitch restarts it
    // afterwards if reminders are still on.
    m_reminder->stop();
    TNotifyForm &form = notifyForm();
    form.NotifyFamily(now);
    if (form.BirthdaysFound()) {
        restoreFromTray();
        playBirthdaySound();
        // m_NotifyAllowed stays false for the whole modal exec, so no tick in that time can start
        // another check.
        m_NotifyAllowed = false;
        form.exec();
        m_NotifyAllowed = true;
    }
    applyReminderSwitch();
}

void TAnimals::playBirthdaySound()
{
    const QString sound = paths().dataFolder + QLatin1String(FileNames::BirthdaySound);
    // Without a sound file in the data folder, the reminder is silent.
    if (!QFileInfo(sound).isFile())
        return;
    // The sound effect is created once; its source is set again on every play.
    if (!m_sound) {
        m_sound = new QSoundEffect(this);
        m_sound->setObjectName(QStringLiteral("BirthdaySound"));
    }
    m_sound->setSource(QUrl::fromLocalFile(sound));
    m_sound->play();
}

} // namespace Gorvane
