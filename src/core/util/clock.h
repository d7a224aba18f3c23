#pragma once

#include <QDateTime>

#include <functional>

namespace Gorvane {

// Where a window reads the time of day: the system's clock in the program, a clock set by hand
// in the tests (the reminder's hour, the hands of the About window's clock).
using TimeSource = std::function<QDateTime()>;

inline TimeSource systemClock()
{
    return [] { return QDateTime::currentDateTime(); };
}

} // namespace Gorvane
