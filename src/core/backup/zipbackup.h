#pragma once

#include "core/backup/archiveprogress.h"
#include "core/util/codepage.h"
#include "core/util/result.h"

#include <QString>

namespace Gorvane::Backup {

// How a backup ended. After a failure or a cancel no archive was left at the chosen path, and
// an older archive of that name is as it was.
struct BackupReport
{
    Status status;
    bool cancelled = false;
    int files = 0;    // files packed
    qint64 bytes = 0; // their size before packing
};

// Packs every file of DATAFOLDER into a new ZIP archive at ARCHIVEPATH: hidden, read-only and
// other files alike, the sub-folders recursively (empty ones as folder entries), each entry
// named by its path relative to the folder ("foto/Rex.jpg"), deflated at the fastest level,
// with its time and permissions. The data folder's lock file and the archive itself (when it
// lies inside the folder) are left out. Entry names are in the OEM code page, or in UTF-8 with
// the language-encoding flag where that code page cannot hold them (ZipNames::encode).
//
// The files are compressed on all cores and written in order to a temporary file beside the
// archive, which replaces the archive only once it is complete and on the disk. PROGRESS is
// told of every file on the calling thread, and a cancel there stops the backup.
BackupReport Compress(const QString &dataFolder, const QString &archivePath,
                      ArchiveProgress &progress = silentArchiveProgress(), const CodePage &oem = CodePages::oem());

} // namespace Gorvane::Backup
