#include "core/albums/playercontrols.h"

#include <cmath>

namespace Gorvane::Albums {

int sliderVolume(int p)
{
    const int q = (p * 65535) / 100;
    return int(std::trunc(3322 * std::log10((q + 0.000001) / 65535)));
}

double linearVolume(int hundredthsOfDecibel)
{
    return std::pow(10.0, hundredthsOfDecibel / 100.0 / 20.0);
}

int nearestInt(double x)
{
    return int(std::nearbyint(x));
}

QString clockText(double seconds)
{
    // A time of day: the time is taken to the millisecond, then shown without its
    // milliseconds and without whole days (12.9 s is "00:00:12").
    const qint64 ms = qint64(std::llround(std::max(0.0, seconds) * 1000));
    const qint64 total = (ms / 1000) % 86400;
    return QStringLiteral("%1:%2:%3")
        .arg(total / 3600, 2, 10, QLatin1Char('0'))
        .arg((total / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(total % 60, 2, 10, QLatin1Char('0'));
}

QString playerCaption(double position, double duration, const QString &name)
{
    return QLatin1String("[ ") + clockText(position) + QLatin1String(" / ") + clockText(duration)
           + QLatin1String(" ] ") + name;
}

} // namespace Gorvane::Albums
