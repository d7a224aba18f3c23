#pragma once

#include "core/util/result.h"

#include <QByteArray>
#include <QString>

#include <atomic>

namespace Gorvane::Maps {

// The OpenStreetMap standard tile server, used unless the settings file names another.
inline constexpr auto DefaultTileServer = "https://tile.openstreetmap.org/";

// The tile server's base address, ending with "/": [MAP] TILESERVER of the settings file when it
// is set (a club may run its own server), else the standard one.
QString tileServerAddress();

// The two tile downloads of the map windows, both through the program's one HTTP stack with its
// own user agent, no shared cache and no cookies. RequestFunc takes any answer with a success
// status; HttpRequestFunc wants at least one byte as well. Other statuses, a failure to connect,
// a time-out or a cancel come back as the reason.
[[nodiscard]] Result<QByteArray> RequestFunc(const QString &url, const std::atomic<bool> *cancel);
[[nodiscard]] Result<QByteArray> HttpRequestFunc(const QString &url, const std::atomic<bool> *cancel);

} // namespace Gorvane::Maps
