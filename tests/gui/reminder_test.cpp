// The birthday reminder and the About window, driven as the user meets them: the reminder's
// timer at the chosen hour with a clock set by the test, the main window hidden to the tray and
// brought back, and the About window's clock and version check against a local server.

#include "core/about/clockface.h"
#include "core/about/programinfo.h"
#include "core/prefs/settings.h"
#include "core/prefs/texts.h"
#include "core/startup/paths.h"
#include "core/text/datetext.h"
#include "core/register/animalregister.h"
#include "gui/about/infostart.h"
#include "gui/common/appstate.h"
#include "gui/main/animals.h"
#include "gui/reminder/notifyform.h"
#include "support/localhttpserver.h"
#include "windowtest.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QHeaderView>
#include <QLabel>
#include <QSoundEffect>
#include <QSystemTrayIcon>
#include <QTableWidget>
#include <QToolButton>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

using namespace Gorvane;
using namespace Gorvane::Gui;
using namespace Gorvane::Testing;

namespace {

// A date of birth as the system writes it: the reminder lists only dates in the system's own
// form, and the register here is kept in that form too (12.03.2001, or 12 03 2001 in the C
// locale).
QString born(int year, int month, int day)
{
    return Dates::SystemShortDate(QDate(year, month, day));
}

QString line(const QString &birth, const char *name)
{
    QStringList f(23);
    f[0] = birth;
    f[2] = QString::fromUtf8(name);
    f[5] = QStringLiteral("M");
    return f.join(QLatin1Char(';')) + QLatin1String("\r\n");
}

// A sound file of a tenth of a second of silence.
QByteArray silentWave()
{
    const quint32 samples = 800;
    QByteArray wave;
    const auto put32 = [&](quint32 v) { for (int i = 0; i < 4; ++i) wave.append(char((v >> (8 * i)) & 0xff)); };
    const auto put16 = [&](quint16 v) { wave.append(char(v & 0xff)); wave.append(char(v >> 8)); };
    wave.append("RIFF");
    put32(36 + samples * 2);
    wave.append("WAVEfmt ");
    put32(16);
    put16(1);
    put16(1);
    put32(8000);
    put32(16000);
    put16(2);
    put16(16);
    wave.append("data");
    put32(samples * 2);
    wave.append(QByteArray(int(samples * 2), '\0'));
    return wave;
}

// A clock the test sets by hand.
struct HandClock
{
    QDateTime now;
    TimeSource source()
    {
        return [this] { return now; };
    }
};

// A stand-in for the desktop's tray: owns the X selection that tells programs a tray is there.
// Icons asking to dock get no answer, which is all the main window needs to hide to it.
class FakeTray
{
public:
    FakeTray()
    {
        auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11)
            return;
        m_connection = x11->connection();
        xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        m_selection = atom("_NET_SYSTEM_TRAY_S0");
        xcb_set_selection_owner(m_connection, m_window, m_selection, XCB_CURRENT_TIME);
        // Tell the programs already running that a tray manager is there.
        xcb_client_message_event_t manager{};
        manager.response_type = XCB_CLIENT_MESSAGE;
        manager.format = 32;
        manager.window = screen->root;
        manager.type = atom("MANAGER");
        manager.data.data32[0] = XCB_CURRENT_TIME;
        manager.data.data32[1] = m_selection;
        manager.data.data32[2] = m_window;
        xcb_send_event(m_connection, false, screen->root, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&manager));
        xcb_flush(m_connection);
    }
    ~FakeTray()
    {
        if (!m_connection)
            return;
        xcb_set_selection_owner(m_connection, XCB_NONE, m_selection, XCB_CURRENT_TIME);
        xcb_destroy_window(m_connection, m_window);
        xcb_flush(m_connection);
    }
    bool present() const { return m_connection != nullptr; }

private:
    xcb_atom_t atom(const char *name)
    {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, false, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t a = reply ? reply->atom : XCB_NONE;
        free(reply);
        return a;
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_window = 0;
    xcb_atom_t m_selection = XCB_NONE;
};

// Takes the addresses the windows ask the desktop to open, instead of the browser.
class OpenedUrls : public QObject
{
    Q_OBJECT

public:
    OpenedUrls()
    {
        for (const char *scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    ~OpenedUrls() override
    {
        for (const char *scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls.append(url); }
};

class Reminder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Texts::resetToEnglish();
        appState() = AppState{};
        // No date pattern of its own: the program takes the system's.
        writeBytes(data() + QStringLiteral("Gorvane.ini"), "[FORMAT]\r\nSYMBOL=UTF8\r\n");
        writeBytes(data() + QStringLiteral("Gorvane.csv"),
                   (line(born(2010, 1, 2), "Jan") + line(born(2015, 12, 28), "Dec") + line(QStringLiteral("2015"), "YearOnly")
                    + line(born(2012, 6, 15), "June"))
                       .toUtf8());
    }
    void TearDown() override { settings().notificationEnabled = false; }

    QString data() const { return mainDataFolder(m_folder); }

    std::unique_ptr<TAnimals> open()
    {
        auto window = std::make_unique<TAnimals>();
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        EXPECT_TRUE(waitFor([&] { return !window->iconsLoading(); }));
        window->setClock(m_clock.source());
        return window;
    }

    // The switch turned on in the preferences, with the reminder at 9 o'clock for 7 days.
    static void switchOn(TAnimals &window)
    {
        settings().notificationEnabled = true;
        settings().reminderHour = 9;
        settings().reminderDays = 7;
        window.applyReminderSwitch();
        // The timer's own round is six seconds; the test's clock decides what each round sees.
        window.reminderTimer()->setInterval(20);
    }

    static QStringList rows(const QTableWidget *grid)
    {
        QStringList list;
        for (int r = 0; r < grid->rowCount(); ++r) {
            const QTableWidgetItem *date = grid->item(r, 0);
            const QTableWidgetItem *name = grid->item(r, 1);
            list.append((date ? date->text() : QString()) + QLatin1Char('|') + (name ? name->text() : QString()));
        }
        return list;
    }

    TempDataFolder m_folder;
    HandClock m_clock{QDateTime(QDate(2024, 12, 28), QTime(8, 59, 54))};
};

} // namespace

TEST_F(Reminder, NotificationWindowShowsAtTheChosenHourOnceAndTheTimerWaitsForIt)
{
    writeBytes(data() + QStringLiteral("birthday.wav"), silentWave());
    auto window = open();
    QTimer *timer = window->reminderTimer();
    EXPECT_EQ(timer->objectName(), QStringLiteral("Reminder1"));
    EXPECT_EQ(timer->interval(), 6000);
    EXPECT_FALSE(timer->isActive()); // off until the preferences turn it on
    switchOn(*window);
    EXPECT_TRUE(timer->isActive());

    TNotifyForm &form = notifyForm();
    QStringList seen;
    int shown = 0;
    ModalWatch watch([&](QWidget *w) {
        if (w != &form)
            return closeIt(w);
        ++shown;
        // While the window shows, the reminder waits.
        EXPECT_FALSE(window->NotifyAllowed());
        EXPECT_FALSE(timer->isActive());
        EXPECT_TRUE(window->isVisible());
        seen = rows(form.grid());
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Birthday Reminder"));
        EXPECT_EQ(form.grid()->columnWidth(0), TNotifyForm::DateColumnWidth);
        EXPECT_EQ(form.grid()->columnWidth(0) + form.grid()->columnWidth(1), form.grid()->viewport()->width());
        EXPECT_FALSE(form.grid()->horizontalHeader()->isVisible());
        auto *banner = form.findChild<QLabel *>(QStringLiteral("Panel1"));
        EXPECT_EQ(banner->text(), QStringLiteral("Birthday!!!"));
        EXPECT_EQ(banner->palette().color(QPalette::WindowText), QColor(Qt::red));
        EXPECT_TRUE(banner->font().bold() && banner->font().italic());
        EXPECT_EQ(banner->font().pixelSize(), 27);
        if (const char *dir = getenv("GORVANE_SCREENSHOTS"))
            form.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/reminder-notify.png"));
        QTest::mouseClick(form.findChild<QToolButton *>(QStringLiteral("BackButton")), Qt::LeftButton);
    });

    // Before the hour the rounds find nothing to do: one runs now.
    ASSERT_TRUE(waitFor([&] { return timer->isActive(); }));
    window->Reminder1Timer();
    EXPECT_EQ(shown, 0);

    m_clock.now = QDateTime(QDate(2024, 12, 28), QTime(9, 0, 0));
    ASSERT_TRUE(waitFor([&] { return shown == 1 && !form.isVisible(); }));
    EXPECT_EQ(seen, (QStringList{born(2010, 1, 2) + QStringLiteral("|Jan"), born(2015, 12, 28) + QStringLiteral("|Dec")}));
    // Back: the reminder goes on, and the sound of the data folder was played.
    EXPECT_TRUE(window->NotifyAllowed());
    EXPECT_TRUE(waitFor([&] { return timer->isActive(); }));
    auto *sound = window->findChild<QSoundEffect *>(QStringLiteral("BirthdaySound"));
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->source(), QUrl::fromLocalFile(data() + QStringLiteral("birthday.wav")));

    // The rest of the minute does not show it again; the same hour the next day does.
    m_clock.now = QDateTime(QDate(2024, 12, 28), QTime(9, 0, 42));
    window->Reminder1Timer();
    EXPECT_EQ(shown, 1);
    m_clock.now = QDateTime(QDate(2024, 12, 29), QTime(9, 0, 0));
    ASSERT_TRUE(waitFor([&] { return shown == 2 && !form.isVisible(); }));
    EXPECT_EQ(seen, QStringList{born(2010, 1, 2) + QStringLiteral("|Jan")});

    // A day without birthdays shows nothing, and the switch turned off stops the timer.
    m_clock.now = QDateTime(QDate(2024, 7, 1), QTime(9, 0, 0));
    window->Reminder1Timer();
    EXPECT_EQ(shown, 2);
    settings().notificationEnabled = false;
    window->applyReminderSwitch();
    EXPECT_FALSE(timer->isActive());
}

TEST_F(Reminder, OutsideTheMinuteTheGridStaysAsItWas)
{
    auto window = open();
    settings().reminderHour = 9;
    settings().reminderDays = 0;
    TNotifyForm &form = notifyForm();
    form.NotifyFamily(QDateTime(QDate(2024, 12, 28), QTime(9, 0, 30)));
    EXPECT_TRUE(form.BirthdaysFound());
    EXPECT_EQ(rows(form.grid()), QStringList{born(2015, 12, 28) + QStringLiteral("|Dec")});
    form.NotifyFamily(QDateTime(QDate(2024, 6, 15), QTime(9, 1, 0)));
    EXPECT_FALSE(form.BirthdaysFound());
    EXPECT_EQ(rows(form.grid()), QStringList{born(2015, 12, 28) + QStringLiteral("|Dec")});
    // Nobody's birthday: one empty row.
    form.NotifyFamily(QDateTime(QDate(2024, 3, 3), QTime(9, 0, 0)));
    EXPECT_FALSE(form.BirthdaysFound());
    EXPECT_EQ(rows(form.grid()), texts({"|"}));
}

TEST_F(Reminder, ClosingHidesToTheTrayAndTheReminderBringsTheWindowBack)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X display for the tray";
    FakeTray tray;
    ASSERT_TRUE(tray.present());
    ASSERT_TRUE(waitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }));
    auto window = open();
    switchOn(*window);

    // Closing hides the window and shows the tray icon; a click on it brings the window back.
    window->close();
    ASSERT_TRUE(waitFor([&] { return !window->isVisible(); }));
    ASSERT_TRUE(window->trayIcon());
    EXPECT_TRUE(window->trayIcon()->isVisible());
    EXPECT_EQ(window->trayIcon()->toolTip(), tx("app_name"));
    emit window->trayIcon()->activated(QSystemTrayIcon::Trigger);
    ASSERT_TRUE(waitFor([&] { return window->isVisible(); }));
    EXPECT_FALSE(window->trayIcon()->isVisible());

    // Hidden again, the reminder's hour brings it back before the notification shows.
    window->close();
    ASSERT_TRUE(waitFor([&] { return !window->isVisible(); }));
    bool mainShown = false;
    ModalWatch watch([&](QWidget *w) {
        mainShown = window->isVisible() && !window->trayIcon()->isVisible();
        closeIt(w);
    });
    m_clock.now = QDateTime(QDate(2024, 12, 28), QTime(9, 0, 0));
    ASSERT_TRUE(waitFor([&] { return watch.seen(); }));
    EXPECT_EQ(watch.classes(), QStringList{QStringLiteral("Gorvane::TNotifyForm")});
    EXPECT_TRUE(mainShown);
    EXPECT_FALSE(window->findChild<QSoundEffect *>(QStringLiteral("BirthdaySound"))); // no birthday.wav
}

TEST_F(Reminder, WithoutATrayClosingEndsTheProgramEvenWithTheSwitchOn)
{
    // The tray of an earlier test is gone once its going has been seen.
    if (!waitFor([] { return !QSystemTrayIcon::isSystemTrayAvailable(); }, 2000))
        GTEST_SKIP() << "the desktop has a tray";
    auto window = open();
    switchOn(*window);
    QCloseEvent event;
    QApplication::sendEvent(window.get(), &event);
    EXPECT_TRUE(event.isAccepted());
    EXPECT_FALSE(window->trayIcon());
}

class AboutWindow : public Reminder
{
protected:
    void SetUp() override
    {
        Reminder::SetUp();
        m_server.answer(m_versionPath, 200, (About::VersionLabel() + QStringLiteral("\n")).toUtf8());
        m_window = open();
        infoStart().setSite(m_server.url());
        infoStart().setClock(m_clock.source());
    }
    void TearDown() override
    {
        infoStart().setClock(systemClock());
        infoStart().setSite(About::MakerSite());
        Reminder::TearDown();
    }

    // Opens the window without waiting in it, and waits for the version check's answer.
    void openAbout()
    {
        TInfoStart &about = infoStart();
        about.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
        ASSERT_TRUE(waitFor([&] { return !about.versionCheckRunning(); }));
    }
    QLabel *label(const char *name) const { return infoStart().findChild<QLabel *>(QLatin1String(name)); }

    LocalHttpServer m_server;
    const QString m_versionPath = QStringLiteral("/zip/gorvane.ver");
    std::unique_ptr<TAnimals> m_window;
};

TEST_F(AboutWindow, InfoButtonOpensTheWindowWithItsTextsAndTheClockAt336)
{
    m_clock.now = QDateTime(QDate(2024, 12, 28), QTime(15, 36, 0));
    ModalWatch watch([&](QWidget *w) {
        if (auto *about = qobject_cast<TInfoStart *>(w))
            waitFor([&] { return !about->versionCheckRunning(); });
        closeIt(w);
    });
    QTest::mouseClick(m_window->findChild<QToolButton *>(QStringLiteral("InfoButton")), Qt::LeftButton);
    EXPECT_EQ(watch.classes(), QStringList{QStringLiteral("Gorvane::TInfoStart")});
    EXPECT_EQ(m_server.requests(m_versionPath), 1);

    openAbout();
    TInfoStart &about = infoStart();
    EXPECT_EQ(about.windowTitle(), QStringLiteral("Info"));
    EXPECT_EQ(about.size(), QSize(368, 276));
    EXPECT_EQ(label("Label1")->text(), QStringLiteral("Gorvane"));
    EXPECT_EQ(label("Label2")->text(), QStringLiteral("127.0.0.1:%1").arg(QUrl(m_server.url()).port()));
    EXPECT_EQ(label("Label3")->text(), QStringLiteral("Author: the Gorvane team"));
    EXPECT_EQ(label("Label4")->text(), About::VersionLabel());
    EXPECT_FALSE(label("Label5")->isVisible()); // the server announces this very version
    for (const char *link : {"Label1", "Label2", "Label5"})
        EXPECT_EQ(label(link)->cursor().shape(), Qt::PointingHandCursor) << link;

    // The clock at 3:36: the hour hand a little past the 3, the minute hand towards the 7, the
    // second hand up, drawn where the window shows it.
    const QImage shot = about.grab().toImage();
    if (const char *dir = getenv("GORVANE_SCREENSHOTS"))
        shot.save(QString::fromLocal8Bit(dir) + QStringLiteral("/reminder-about.png"));
    const QPoint clock = label("ImageClock")->geometry().topLeft();
    const auto at = [&](QPoint p) { return QColor(shot.pixel(clock + p)); };
    EXPECT_EQ(at({89, 69}), QColor(Qt::black));
    EXPECT_EQ(at({39, 88}), QColor(Qt::black));
    EXPECT_EQ(at({60, 17}), QColor(Qt::red));
    EXPECT_EQ(at({60, 10}), QColor(Qt::black));
    EXPECT_NE(at({30, 30}), QColor(Qt::black)); // the background shows between the marks
    about.close();
}

TEST_F(AboutWindow, NewVersionLinkShowsOnlyForAGreaterVersionAndEachOpeningAsksAgain)
{
    const QString newer = About::VersionLabel() + QStringLiteral(".1");
    const struct { QByteArray body; bool shown; } answers[] = {
        {newer.toUtf8() + "\r\n", true},
        {About::VersionLabel().toUtf8(), false},
        {QByteArray(), false},
        {"Version 0.0.1", false},
    };
    int requests = 0;
    for (const auto &a : answers) {
        m_server.answer(m_versionPath, 200, a.body);
        openAbout();
        EXPECT_EQ(m_server.requests(m_versionPath), ++requests);
        EXPECT_EQ(label("Label5")->isVisible(), a.shown) << a.body.constData();
        if (a.shown) {
            EXPECT_EQ(label("Label5")->text(), newer);
        }
        infoStart().close();
    }

    // Opened again, the link is hidden until the slow answer arrives, and the clock runs on
    // meanwhile.
    m_server.answer(m_versionPath, 200, newer.toUtf8(), 2500);
    m_clock.now = QDateTime(QDate(2024, 12, 28), QTime(15, 36, 0));
    TInfoStart &about = infoStart();
    about.show();
    EXPECT_FALSE(label("Label5")->isVisible());
    EXPECT_TRUE(about.versionCheckRunning());
    const QImage before = label("ImageClock")->pixmap().toImage();
    m_clock.now = QDateTime(QDate(2024, 12, 28), QTime(15, 36, 30));
    EXPECT_TRUE(waitFor([&] { return label("ImageClock")->pixmap().toImage() != before; }, 2000));
    EXPECT_TRUE(about.versionCheckRunning());
    ASSERT_TRUE(waitFor([&] { return !about.versionCheckRunning(); }));
    EXPECT_TRUE(label("Label5")->isVisible());

    // The links go to the desktop's browser: the help file, the site and the download.
    OpenedUrls opened;
    for (const char *link : {"Label1", "Label2", "Label5"})
        QTest::mouseClick(label(link), Qt::LeftButton);
    EXPECT_EQ(opened.urls, (QList<QUrl>{QUrl::fromLocalFile(paths().exeFolder + QStringLiteral("english.chm")),
                                        QUrl(m_server.url()), QUrl(m_server.url() + QStringLiteral("zip/gorvane.exe"))}));
    if (const char *dir = getenv("GORVANE_SCREENSHOTS")) {
        about.setSite(About::MakerSite());
        about.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/reminder-about-newer.png"));
    }
    about.close();
}

TEST_F(AboutWindow, AFailedVersionRequestIsReportedAndTheWindowStaysOpen)
{
    const QString refusing = LocalHttpServer::refusingUrl();
    m_server.answer(m_versionPath, 500, "Version 9");
    for (const QString &site : {m_server.url(), refusing}) {
        infoStart().setSite(site);
        ModalWatch watch([](QWidget *w) { press(w, QMessageBox::Ok); });
        infoStart().show();
        ASSERT_TRUE(waitFor([&] { return watch.seen(); }));
        EXPECT_EQ(watch.titles(), QStringList{QStringLiteral("Info")});
        EXPECT_EQ(watch.texts(), QStringList{QStringLiteral("Cannot check for a new version.")});
        auto *box = infoStart().findChild<QMessageBox *>(QStringLiteral("VersionCheckError"));
        Q_UNUSED(box);
        EXPECT_TRUE(infoStart().isVisible());
        EXPECT_FALSE(label("Label5")->isVisible());
        infoStart().close();
    }
}

#include "reminder_test.moc"
