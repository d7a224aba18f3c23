/*
 * Provides the shared data-folder event object and the restore that reloads the settings and the
 * register once an archive has written files.
 */
#include "core/backup/datafolderrestore.h"

#include "core/calendar/calendarsettings.h"
#include "core/prefs/localisation.h"

namespace Gorvane {

DataFolderEvents &dataFolderEvents()
{
    static DataFolderEvents events;
    return events;
}

namespace Backup {

DataFolderRestoreReport RestoreDataFolder(RegisterSession &session, const QString &archivePath,
                                          ArchiveProgress &progress, ProgressSink &loadProgress)
{
    DataFolderRestoreReport report;
    // Only a lock taken here is released at the end; a session that already held the lock keeps
    // it.
    const bool hadLock = session.holdsLock();
    if (!hadLock) {
        if (Status s = session.lockDataFolder(); !s) {
            report.archive.status = s;
            return report;
        }
    }
    report.archive = Restore(archivePath, session.folderPaths().dataFolder, progress);
    // The folder is settled again whenever files were written, even by a restore that then failed.
    // A failure of OpenProgram is kept only when the restore itself succeeded, so the archive's
    // own error is the one reported.
    if (report.archive.wroteAnything()) {
        // The restored settings file may choose another encoding of the data file: it is read
        // before the register.
        if (Status s = OpenProgram(false); !s && report.archive.status)
            report.archive.status = s;
        Localisation::LoadSettingsAndLanguage();
        (void)LoadCalendarSettings();
        report.load = session.load(loadProgress, true);
        report.reloaded = true;
        emit dataFolderEvents().filesReplaced();
    }
    if (!hadLock)
        session.unlockDataFolder();
    return report;
}

} // namespace Backup

} // namespace Gorvane
