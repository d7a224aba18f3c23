/*
 * Builds a throwaway home and data folder for one test. It points HOME and XDG_CONFIG_HOME into a
 * temporary folder, sets the program's paths and default settings, and opens the program there. On
 * destruction it releases any data-folder lock and restores the two variables. The file helpers
 * take paths relative to the data folder.
 */
#include "support/tempdatafolder.h"

#include "core/prefs/settings.h"
#include "core/register/registersession.h"
#include "core/startup/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Gorvane::Testing {

TempDataFolder::TempDataFolder()
{
    // The values are kept so that the destructor can restore them.
    m_oldHome = qgetenv("HOME");
    m_oldConfig = qgetenv("XDG_CONFIG_HOME");
    const QString home = m_dir.path() + QLatin1String("/home");
    QDir().mkpath(home + QLatin1String("/Documents"));
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + QLatin1String("/.config")).toLocal8Bit());

    AppPaths &p = paths();
#ifdef GORVANE_BIN_DIR
    p.exeFolder = withSlash(QStringLiteral(GORVANE_BIN_DIR));
#endif
    p.dataFolder = m_dir.path() + QLatin1String("/data/");
    p.rebuild();
    // Default settings, so nothing from an earlier test carries over into this one.
    settings() = Settings{};
    // Runs only after the paths and settings are in place; a failure stops the whole run.
    if (Status s = OpenProgram(); !s)
        qFatal("%s", qPrintable(s.message()));
}

TempDataFolder::~TempDataFolder()
{
    // The folder goes with the test: so does a lock the session holds on it.
    if (registerSession().holdsLock())
        registerSession().unlockDataFolder();
    qputenv("HOME", m_oldHome);
    qputenv("XDG_CONFIG_HOME", m_oldConfig);
}

QString TempDataFolder::dataFolder() const
{
    return paths().dataFolder;
}

void TempDataFolder::writeFile(const QString &relative, const QByteArray &bytes) const
{
    const QString path = dataFolder() + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

QByteArray TempDataFolder::readFile(const QString &relative) const
{
    QFile file(dataFolder() + relative);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool TempDataFolder::exists(const QString &relative) const
{
    return QFileInfo::exists(dataFolder() + relative);
}

} // namespace Gorvane::Testing
