#pragma once

#include "core/backup/ziprestore.h"
#include "core/register/registersession.h"

#include <QObject>

namespace Gorvane {

// Tells whoever keeps files of the data folder in memory (the album windows and their lists)
// that the files on disk were replaced wholesale: by a restore from a backup, or because another
// data folder was opened. The register itself tells its windows through the session.
class DataFolderEvents : public QObject
{
    Q_OBJECT

signals:
    void filesReplaced();
};

DataFolderEvents &dataFolderEvents();

namespace Backup {

struct DataFolderRestoreReport
{
    RestoreReport archive;
    // The load of the restored register; only when the restore wrote anything.
    LoadReport load;
    bool reloaded = false;
};

// Restores the archive ARCHIVEPATH into the session's data folder, holding the folder's lock
// while it writes (taken for the restore when the session does not hold it already). When any
// file was written, the folder is settled again as at start-up: missing sub-folders made, the
// restored settings, language and calendar settings read, and the restored register loaded
// through the session, so that the register shown and saved next is the restored one; then
// dataFolderEvents() tells of the replaced files.
DataFolderRestoreReport RestoreDataFolder(RegisterSession &session, const QString &archivePath,
                                          ArchiveProgress &progress = silentArchiveProgress(),
                                          ProgressSink &loadProgress = silentProgress());

} // namespace Backup

} // namespace Gorvane
