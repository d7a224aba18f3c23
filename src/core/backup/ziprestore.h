#pragma once

#include "core/backup/archiveprogress.h"
#include "core/util/codepage.h"
#include "core/util/result.h"

#include <QString>
#include <QStringList>

namespace Gorvane::Backup {

// How a restore ended.
struct RestoreReport
{
    // A failure before anything was written (an archive that is not a ZIP, or incomplete), or
    // the file that could not be written, where the restore stopped: the files unpacked before
    // it stay, as they do after a cancel.
    Status status;
    bool cancelled = false;
    int files = 0;          // files written
    QStringList skipped;    // entries that would lie outside the folder, and symbolic links
    QStringList damaged;    // entries whose data is damaged: not written, the old file kept

    bool wroteAnything() const { return files > 0; }
};

// Unpacks the ZIP archive ARCHIVEPATH into DATAFOLDER. The whole archive is checked first, and
// one that is not a ZIP archive or is cut short is refused before anything is written. Then
// every entry is written to the path its name gives (read by the language-encoding flag: UTF-8,
// else the OEM code page), sub-folders created as needed, existing files replaced (read-only
// ones too) and other files left in place, with the entry's time and permissions. Each file
// replaces the old one only once it is complete and its checksum is right: a damaged entry
// keeps the old file and is named in the report.
//
// Nothing is written outside DATAFOLDER: entries with absolute paths or ".." parts and symbolic
// links are skipped and named in the report. The data folder's lock file is never replaced.
// The entries are unpacked on all cores; PROGRESS is told on the calling thread and a cancel
// there stops the restore after the files at hand.
RestoreReport Restore(const QString &archivePath, const QString &dataFolder,
                      ArchiveProgress &progress = silentArchiveProgress(), const CodePage &oem = CodePages::oem());

} // namespace Gorvane::Backup
