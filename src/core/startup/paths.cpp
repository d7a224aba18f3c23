/*
 * Keeps the process-wide paths and prepares the data folder on disk. InitGlobals sets the program
 * folder and a default data folder. OpenProgram then uses the stored per-user choice when there is
 * one, rebuilds the derived paths and creates whatever is missing. AppPaths::rebuild must run
 * after any change to dataFolder or exeFolder, because every other path is a copy built from those
 * two. The stored choice lives in an INI file in the user's config folder, read and written
 * through QSettings.
 */
#include "core/startup/paths.h"

#include "core/prefs/inifile.h"
#include "core/prefs/settings.h"
#include "core/text/datetext.h"
#include "core/text/textutil.h"
#include "core/util/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Gorvane {

AppPaths &paths()
{
    // A function-local static, made on the first call; every caller shares the same object.
    static AppPaths p;
    return p;
}

QString withSlash(const QString &folder)
{
    if (folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

void AppPaths::rebuild()
{
    // Slashes are added first, so a folder set without one still gives "…/text/" rather than
    // "…text/".
    dataFolder = withSlash(dataFolder);
    exeFolder = withSlash(exeFolder);
    dataFile = dataFolder + QLatin1String(FileNames::DataFile);
    textFolder = dataFolder + QLatin1String("text/");
    iconFolder = dataFolder + QLatin1String("icon/");
    portraitFolder = dataFolder + QLatin1String("foto/");
    photoAlbumFolder = dataFolder + QLatin1String("fotos/");
    videoAlbumFolder = dataFolder + QLatin1String("video/");
    filesAlbumFolder = dataFolder + QLatin1String("files/");
    tempFolder = dataFolder + QLatin1String("tmp/");
    languageFolderPrefix = exeFolder + QLatin1String("res/values-");
}

QString AppPaths::settingsFile() const { return dataFolder + QLatin1String(FileNames::Settings); }
QString AppPaths::programSettingsFile() const { return exeFolder + QLatin1String(FileNames::Settings); }
QString AppPaths::languageListFile() const { return exeFolder + QLatin1String(FileNames::LanguageList); }

QString DefaultDataFolder(const QString &documentsFolder, const QString &exeFolder)
{
    if (Text::IsBlank(documentsFolder))
        return withSlash(exeFolder);
    QString docs = documentsFolder;
    // Trailing slashes are dropped, but a lone "/" is kept. "/home/ann/Documents/" loses its last
    // "/", and the text up to the next "/" gives "/home/ann/Gorvane/". For "/" itself the result
    // is "/Gorvane/".
    while (docs.size() > 1 && docs.endsWith(QLatin1Char('/')))
        docs.chop(1);
    const qsizetype slash = docs.lastIndexOf(QLatin1Char('/'));
    // A name with no "/" gets the folder placed inside it: "Docs" gives "Docs/Gorvane/".
    if (slash < 0)
        return docs + QLatin1String("/Gorvane/");
    return docs.left(slash + 1) + QLatin1String("Gorvane/");
}

QString PathDataFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QLatin1String("/Gorvane/Gorvane.conf");
}

namespace {
const QString PathDataKey = QStringLiteral("SOFTWARE/Gorvane/PATHDATA");
}

QString LoadPathData()
{
    if (!QFileInfo::exists(PathDataFile()))
        return {};
    QSettings store(PathDataFile(), QSettings::IniFormat);
    const QString value = store.value(PathDataKey).toString();
    // A blank value, or a folder that has since been removed, counts as no choice, so OpenProgram
    // keeps the folder already set.
    if (Text::IsBlank(value) || !QFileInfo(value).isDir())
        return {};
    return withSlash(value);
}

Status SavePathData(const QString &dataFolder)
{
    // The config folder may not exist yet. sync writes at once, so status() reports this write's
    // failure.
    QDir().mkpath(QFileInfo(PathDataFile()).absolutePath());
    QSettings store(PathDataFile(), QSettings::IniFormat);
    store.setValue(PathDataKey, dataFolder);
    store.sync();
    if (store.status() != QSettings::NoError)
        return Status::failure(QStringLiteral("Cannot write %1").arg(PathDataFile()));
    return {};
}

void InitGlobals(const QString &exeFolder)
{
    AppPaths &p = paths();
    p.exeFolder = withSlash(exeFolder);
    p.dataFolder = DefaultDataFolder(
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), p.exeFolder);
    p.rebuild();
    Dates::InitDateSettingsFromSystem();
    // Cleared so that OpenProgram reads the encoding from the data folder's settings file.
    settings().dataEncoding.clear();
}

namespace {

Status makeFolder(const QString &folder)
{
    if (QFileInfo(folder).isDir())
        return {};
    // One level only: the parent must exist, as for the data folder itself. A folder another
    // program made meanwhile is as good as one made here.
    if (::mkdir(QFile::encodeName(folder).constData(), 0777) != 0 && errno != EEXIST)
        return Status::failure(QStringLiteral("Cannot create the folder %1: %2").arg(folder, FileWrite::reason(errno)));
    // mkdir fails with EEXIST also when a plain file has the name, so the folder is checked again
    // here.
    if (!QFileInfo(folder).isDir())
        return Status::failure(QStringLiteral("Cannot create the folder %1: a file of that name is in the way").arg(folder));
    return {};
}

} // namespace

Status OpenProgram(bool useStoredChoice)
{
    AppPaths &p = paths();
    // With useStoredChoice false, or no stored choice, the folder already set stays, e.g. the
    // default from InitGlobals.
    const QString stored = useStoredChoice ? LoadPathData() : QString();
    if (!stored.isEmpty())
        p.dataFolder = stored;
    p.rebuild();

    if (Status s = makeFolder(p.dataFolder); !s)
        return s;
    if (!QFileInfo::exists(p.dataFile)) {
        // Created only when missing, never truncated: another program may have made it meanwhile.
        const int fd = ::open(QFile::encodeName(p.dataFile).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // EEXIST means another process created the file between the exists check and open, which
        // is fine.
        if (fd < 0 && errno != EEXIST)
            return Status::failure(QStringLiteral("Cannot create %1: %2").arg(p.dataFile, FileWrite::reason(errno)));
        if (fd >= 0)
            ::close(fd);
    }
    for (const QString &folder : {p.textFolder, p.iconFolder, p.portraitFolder, p.photoAlbumFolder,
                                  p.videoAlbumFolder, p.filesAlbumFolder, p.tempFolder}) {
        if (Status s = makeFolder(folder); !s)
            return s;
    }
    // Read only while blank, so a value set earlier in the run is kept. A missing key gives
    // "ANSI", and the value is cut to 10 characters.
    if (Text::IsBlank(settings().dataEncoding)) {
        const IniFile ini = IniFile::read(p.settingsFile());
        settings().dataEncoding =
            ini.readString(QStringLiteral("FORMAT"), QStringLiteral("SYMBOL"), QStringLiteral("ANSI")).left(10);
    }
    return {};
}

} // namespace Gorvane
