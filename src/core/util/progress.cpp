/*
 * One shared silent sink, made on first use.
 */
#include "core/util/progress.h"

namespace Gorvane {

ProgressSink &silentProgress()
{
    static SilentProgress sink;
    return sink;
}

} // namespace Gorvane
