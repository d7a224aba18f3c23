/*
 * Hands out one shared silent progress, made on first use.
 */
#include "core/backup/archiveprogress.h"

namespace Gorvane {

ArchiveProgress &silentArchiveProgress()
{
    static SilentArchiveProgress silent;
    return silent;
}

} // namespace Gorvane
