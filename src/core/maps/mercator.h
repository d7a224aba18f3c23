#pragma once

#include "core/util/result.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <cstddef>
#include <functional>

namespace Gorvane::Maps {

// The street map is the standard Web Mercator tiling: at zoom z the whole world is a square
// picture of 256 x 2^z pixels cut into tiles of 256 x 256, numbered by column and row from the
// top-left corner (at zoom 0 one tile, at zoom 3 eight by eight).
inline constexpr int TileSize = 256;
inline constexpr int MaxZoom = 19;
inline constexpr double MaxLatitude = 85.1;
inline constexpr double MaxLongitude = 180.0;

// A place on the earth in degrees.
struct GeoPoint
{
    double longitude = 0;
    double latitude = 0;
    bool operator==(const GeoPoint &) const = default;
};

// One tile of the map: its zoom (0..19), column and row.
struct Tile
{
    int zoom = 0;
    int x = 0;
    int y = 0;
    bool operator==(const Tile &) const = default;
};

// "3 * [4 : 2]": a tile as the map windows name it in their log.
QString tileText(const Tile &tile);

// The side of the whole map at ZOOM in pixels: 256 x 2^zoom.
qint64 mapSize(int zoom);
// The number of tiles along one side of the map at ZOOM.
int tileCount(int zoom);
bool isValidZoom(int zoom);
bool isOnMap(const Tile &tile);

// Geographic point to pixel on the whole map, and back. A longitude outside -180..180, a
// latitude outside -85.1..85.1, a map coordinate outside 0..map size or a zoom outside 0..19 is
// refused with the reason.
[[nodiscard]] Result<QPoint> geoToMap(const GeoPoint &point, int zoom);
[[nodiscard]] Result<GeoPoint> mapToGeo(QPoint point, int zoom);

// The same for the two corners of a rectangle.
struct GeoRect
{
    GeoPoint topLeft;
    GeoPoint bottomRight;
};
[[nodiscard]] Result<QRect> geoRectToMap(const GeoRect &rect, int zoom);
[[nodiscard]] Result<GeoRect> mapRectToGeo(const QRect &rect, int zoom);

// The scale bar of a zoom level: a round distance and its length in pixels on the map.
struct ScaleBar
{
    double metresPerPixel = 0;
    double kilometres = 0;
    int pixels = 0;
    QString label;  // "1000 km", "500 m"
};
ScaleBar scaleBar(int zoom);

} // namespace Gorvane::Maps

template<>
struct std::hash<Gorvane::Maps::Tile>
{
    std::size_t operator()(const Gorvane::Maps::Tile &t) const noexcept
    {
        return std::hash<long long>()((static_cast<long long>(t.zoom) << 48) ^ (static_cast<long long>(t.x) << 24)
                                      ^ static_cast<long long>(t.y));
    }
};
