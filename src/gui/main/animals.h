#pragma once

#include "core/util/clock.h"

#include <QDateTime>
#include <QFont>
#include <QHash>
#include <QMainWindow>
#include <QPointer>

class QAction;
class QMenu;
class QPrinter;
class QSoundEffect;
class QSystemTrayIcon;
class QTimer;

namespace Gorvane {

class TFindForm;
class TSortForm;

namespace Gui {
class IconLoader;
class TCardGrid;
} // namespace Gui

// The main window: a toolbar, a popup menu and the grid of cards, one card per animal of the
// register. It owns the selection (the current animal every other window works on), opens the
// other windows, saves the register after a card editor changed it, deletes animals, prints the
// list of animals and fills the icon list at start-up. It settles the data folder when it is
// created and loads the register when it is first shown.
class TAnimals : public QMainWindow
{
    Q_OBJECT

public:
    explicit TAnimals(QWidget *parent = nullptr);
    ~TAnimals() override;

    // False when the data folder could not be prepared; the message was shown already.
    bool startedUp() const { return m_startedUp; }

    Gui::TCardGrid *grid() const { return m_grid; }
    QAction *command(const QString &buttonName) const { return m_commands.value(buttonName); }
    QMenu *popupMenu() const { return m_menu; }
    // Whether icons the cards asked for are still being read.
    bool iconsLoading() const;

    // The main window's font: the font of the cards and of the printed list, chosen in the
    // preferences.
    const QFont &listFont() const { return m_listFont; }
    void applyListFont();

    // The toolbar commands, by their buttons.
    void ListButtonClick();
    void TreeButtonClick();
    void GlobButtonClick();
    void GenrButtonClick();
    void MateButtonClick();
    void CalnButtonClick();
    void FotoButtonClick();
    void KinoButtonClick();
    void FileButtonClick();
    void RichButtonClick();
    void EditButtonClick();
    void DeleButtonClick();
    void FindButtonClick();
    void SortButtonClick();
    void PrinButtonClick();
    void TuneButtonClick();
    void HelpButtonClick();
    void InfoButtonClick();
    void ExitButtonClick();

    // Prints the list of animals on PRINTER, which is set up already (the Print button asks the
    // user first). The printed page is a picture of the printable area in printer pixels.
    void printList(QPrinter &printer);
    // The printer resolution the list is laid out for. The bands and their offsets are in printer
    // pixels and the text is 24 of them, so the resolution sets the print's scale: at 300 dots
    // per inch a band is 11 mm high, 25 go on an A4 page, the text reads at about 6 points and
    // the name in the middle of a band clears the dates at its sides.
    static constexpr int PrintResolution = 300;

    // Runs whenever the program is idle: keeps the progress window in front, updates the
    // caption ("[12:3] - Rex": 12 animals, the third selected) and repaints the grid on request.
    void IdleProc();


    // The birthday reminder. While "Enable notification" is on, the timer Reminder1 looks every
    // six seconds whether it is minute 0 of the reminder's hour; then the notification window
    // lists the coming birthdays once, the main window comes back from the tray first and
    // "birthday.wav" of the data folder plays. The preferences window calls
    // applyReminderSwitch() when its settings are confirmed.
    void applyReminderSwitch();
    void Reminder1Timer();
    QTimer *reminderTimer() const { return m_reminder; }
    // False while the notification window is shown.
    bool NotifyAllowed() const { return m_NotifyAllowed; }
    // Where the reminder reads the time of day.
    void setClock(TimeSource clock) { m_clock = std::move(clock); }
    // The tray icon shown while the window is hidden by closing it; null before the first time.
    QSystemTrayIcon *trayIcon() const { return m_tray; }
    // Shows the window again after it was hidden to the tray.
    void restoreFromTray();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct Command;
    void buildCommands();
    void retranslate();
    void FormCreate();
    void FormActivate();
    void syncGridShape();
    // After a card editor: selects the card it saved (EDITED, the row the editor worked on, or
    // -1 for a new animal).
    void afterCardEditor(int animalsBefore, int edited);
    void registerReplaced();
    TFindForm &findForm();
    TSortForm &sortForm();
    void showTrayIcon();
    void playBirthdaySound();

    Gui::TCardGrid *m_grid = nullptr;
    Gui::IconLoader *m_loader = nullptr;
    QMenu *m_menu = nullptr;
    QTimer *m_idle = nullptr;
    QHash<QString, QAction *> m_commands;
    QHash<QString, QAction *> m_menuItems;
    QHash<QString, QString> m_hintKeys;
    QPointer<TFindForm> m_findForm;
    QPointer<TSortForm> m_sortForm;
    QSystemTrayIcon *m_tray = nullptr;
    QMenu *m_trayMenu = nullptr;
    QTimer *m_reminder = nullptr;
    QSoundEffect *m_sound = nullptr;
    TimeSource m_clock;
    QDateTime m_lastReminder; // the reminder's hour last looked at
    bool m_NotifyAllowed = true;
    bool m_quitting = false;
    QFont m_listFont;
    int m_languageHook = -1;
    bool m_startedUp = false;
    bool m_StartupDone = false;
    bool m_shapePending = false;
};

} // namespace Gorvane
