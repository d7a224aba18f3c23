/*
 * One Settings for the whole run, made on first call.
 */
#include "core/prefs/settings.h"

namespace Gorvane {

Settings &settings()
{
    static Settings s;
    return s;
}

} // namespace Gorvane
