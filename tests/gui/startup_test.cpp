// Start-up of the desktop program: the data folder, the register load and the single-instance
// guard, in the window itself and in the real program under the X display.

#include "core/prefs/texts.h"
#include "core/register/animalregister.h"
#include "core/startup/paths.h"
#include "gui/main/animals.h"
#include "gui/main/cardgrid.h"
#include "support/tempdatafolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Gorvane;

namespace {

// The real program in a home of its own.
class ProgramHome
{
public:
    // Makes the Documents folder inside the temporary home and a runtime folder that only its
    // owner can read, write and enter, the mode Qt expects of an XDG runtime folder.
    ProgramHome()
    {
        QDir().mkpath(home() + QStringLiteral("Documents"));
        QDir().mkpath(runtime());
        QFile::setPermissions(runtime(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // Kills every program that start() launched, waits up to 5 s for each to end, then deletes its
    // QProcess, so no copy outlives the test or its temporary folder.
    ~ProgramHome()
    {
        for (QProcess *p : m_processes) {
            p->kill();
            p->waitForFinished(5000);
            delete p;
        }
    }
    // Ends in a slash, so callers append names directly; everything lives under m_dir and goes
    // with it.
    QString home() const { return m_dir.path() + QStringLiteral("/home/"); }
    QString runtime() const { return m_dir.path() + QStringLiteral("/run"); }
    // The folder the tests expect the program to choose when no stored folder applies.
    QString defaultDataFolder() const { return home() + QStringLiteral("Gorvane/"); }

    // Points HOME, XDG_CONFIG_HOME and XDG_RUNTIME_DIR into the temporary tree so the program's
    // settings and data stay there, then records the process for the destructor; it returns once
    // the process starts, not once a window shows.
    QProcess *start()
    {
        auto *p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home() + QStringLiteral(".config"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime());
        // Dropping QT_QPA_PLATFORM lets the program use its default platform instead of any chosen
        // for the tests, so its windows reach the X display that xwininfo lists.
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        p->setProcessEnvironment(env);
        p->start(QStringLiteral(GORVANE_APP), {});
        p->waitForStarted();
        m_processes.append(p);
        return p;
    }

private:
    QTemporaryDir m_dir;
    QList<QProcess *> m_processes;
};

// The titles of the top-level windows on the X display.
QString windowTitles()
{
    // xwininfo -root -tree prints every window with its name in quotes; callers search the whole
    // text.
    QProcess x;
    x.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    x.waitForFinished(5000);
    return QString::fromUtf8(x.readAllStandardOutput());
}

bool waitFor(const std::function<bool()> &condition, int ms = 20000)
{
    // Polls CONDITION while processing events, for at most MS milliseconds, and reports whether it
    // came true.
    return QTest::qWaitFor(condition, ms);
}

bool haveDisplay()
{
    // Both are needed by the real-program tests: DISPLAY to show windows and xwininfo to read
    // their titles.
    return !qEnvironmentVariableIsEmpty("DISPLAY") && !QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty();
}

} // namespace

TEST(Startup, MainWindowPreparesTheDataFolderAndLoadsTheRegister)
{
    Testing::TempDataFolder folder;
    const QString data = folder.root() + QStringLiteral("home/Gorvane/");
    // Removing the folder makes the first window create it and its subfolders from nothing.
    QDir(data).removeRecursively();
    {
        TAnimals window;
        ASSERT_TRUE(window.startedUp());
        window.show();
        EXPECT_EQ(paths().dataFolder, data);
        for (const char *sub : {"text", "icon", "foto", "fotos", "video", "files", "tmp"})
            EXPECT_TRUE(QFileInfo(data + QLatin1String(sub)).isDir()) << sub;
        EXPECT_TRUE(animalRegister().isPlaceholderOnly());
        EXPECT_EQ(window.windowTitle(), tx("app_name"));
    }
    // Two semicolon-separated rows with CRLF endings: the third field is the name and the sixth
    // the sex, so rows 0 and 1 are Rex and Max.
    QFile file(data + QStringLiteral("Gorvane.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(";;Rex;;;M\r\n;;Max;;;M\r\n");
    file.close();
    TAnimals window;
    window.show();
    ASSERT_EQ(animalRegister().count(), 2);
    EXPECT_EQ(animalRegister().FieldOf(1, Field::NAM), QStringLiteral("Max"));
    EXPECT_EQ(window.grid()->columns() * window.grid()->rows() >= 2, true);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("[2:1] - Rex"));
    window.grab().save(folder.root() + QStringLiteral("main.png"));
}

TEST(Startup, RealProgramCreatesTheDataFolderAndRefusesASecondCopy)
{
    if (!haveDisplay())
        GTEST_SKIP() << "needs an X display and xwininfo";
    ProgramHome home;
    const QString data = home.defaultDataFolder();
    QProcess *first = home.start();
    ASSERT_TRUE(waitFor([&] { return windowTitles().contains(QStringLiteral("Tallowmere Chronicle")); }));
    EXPECT_EQ(QFileInfo(data + QStringLiteral("Gorvane.csv")).size(), 0);
    for (const char *sub : {"text", "icon", "foto", "fotos", "video", "files", "tmp"})
        EXPECT_TRUE(QFileInfo(data + QLatin1String(sub)).isDir()) << sub;

    QProcess *second = home.start();
    EXPECT_TRUE(waitFor([&] { return windowTitles().contains(QStringLiteral("Press button OK")); }));
    // The quoted form matches only a window whose whole name is that title, so a second main
    // window would make the count 2.
    EXPECT_EQ(windowTitles().count(QStringLiteral("\"Tallowmere Chronicle\"")), 1);
    EXPECT_EQ(second->state(), QProcess::Running); // waiting on its message box
    second->kill();
    second->waitForFinished();
    EXPECT_EQ(first->state(), QProcess::Running);
}

TEST(Startup, RealProgramKeepsAnExistingDataFileAndIgnoresAMissingStoredFolder)
{
    if (!haveDisplay())
        GTEST_SKIP() << "needs an X display and xwininfo";
    ProgramHome home;
    const QString data = home.defaultDataFolder();
    QDir().mkpath(data);
    QFile file(data + QStringLiteral("Gorvane.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(";;Rex;;;M\r\n");
    file.close();
    QDir().mkpath(home.home() + QStringLiteral(".config/Gorvane"));
    // A stored data folder that does not exist; the program must fall back to the default folder
    // and must not create this one.
    QSettings store(home.home() + QStringLiteral(".config/Gorvane/Gorvane.conf"), QSettings::IniFormat);
    store.setValue(QStringLiteral("SOFTWARE/Gorvane/PATHDATA"), QString(home.home() + QStringLiteral("gone/")));
    store.sync();

    home.start();
    // The caption names the selected animal of the loaded register.
    ASSERT_TRUE(waitFor([&] { return windowTitles().contains(QStringLiteral("[1:1] - Rex")); }));
    QFile again(data + QStringLiteral("Gorvane.csv"));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray(";;Rex;;;M\r\n"));
    EXPECT_TRUE(QFileInfo(data + QStringLiteral("fotos")).isDir());
    EXPECT_FALSE(QFileInfo::exists(home.home() + QStringLiteral("gone")));
}
