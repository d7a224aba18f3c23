/*
 * Converts between degrees and pixels of the Web Mercator map declared in the header, checks zooms
 * and tiles, and gives the scale bar of each zoom. geoToMap and mapToGeo do the conversions and
 * refuse out-of-range input with a Status that says why. geoRectToMap and mapRectToGeo apply them
 * to both corners and pass on the first refusal. mapSize and tileCount clamp the zoom instead of
 * refusing it, so callers that need a refusal check isValidZoom first.
 */
#include "core/maps/mercator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Gorvane::Maps {

namespace {

constexpr double Pi = std::numbers::pi;

// The single refusal text for a bad zoom, shared by both conversions.
Status zoomRefused(int zoom)
{
    return Status::failure(QStringLiteral("Zoom %1 is outside 0..%2").arg(zoom).arg(MaxZoom));
}

} // namespace

QString tileText(const Tile &tile)
{
    return QStringLiteral("%1 * [%2 : %3]").arg(tile.zoom).arg(tile.x).arg(tile.y);
}

qint64 mapSize(int zoom)
{
    // A zoom outside 0..19 is clamped, not refused: zoom 25 gives the size of zoom 19, 256 << 19 =
    // 134217728.
    return qint64(TileSize) << std::clamp(zoom, 0, MaxZoom);
}

int tileCount(int zoom)
{
    // 1 << 19 = 524288 tiles at the highest zoom, which still fits in an int.
    return 1 << std::clamp(zoom, 0, MaxZoom);
}

bool isValidZoom(int zoom)
{
    return zoom >= 0 && zoom <= MaxZoom;
}

bool isOnMap(const Tile &tile)
{
    return isValidZoom(tile.zoom) && tile.x >= 0 && tile.y >= 0 && tile.x < tileCount(tile.zoom)
           && tile.y < tileCount(tile.zoom);
}

// At zoom 0 the map is 256 pixels wide, and longitude 0, latitude 0 gives x = floor(180 / 360 *
// 256) = 128 and y = floor((1 - log(0 + 1) / pi) / 2 * 256) = 128, the centre of the map.
Result<QPoint> geoToMap(const GeoPoint &point, int zoom)
{
    if (!isValidZoom(zoom))
        return zoomRefused(zoom);
    // NaN fails both comparisons, so it is refused with the rest.
    if (!(std::abs(point.longitude) <= MaxLongitude))
        return Status::failure(QStringLiteral("Longitude %1 is outside -180..180").arg(point.longitude));
    if (!(std::abs(point.latitude) <= MaxLatitude))
        return Status::failure(QStringLiteral("Latitude %1 is outside -85.1..85.1").arg(point.latitude));
    // The size is taken only after the zoom check, so the clamp in mapSize never applies here.
    const double size = double(mapSize(zoom));
    const double phi = point.latitude * Pi / 180.0;
    const double x = std::floor((point.longitude + 180.0) / 360.0 * size);
    const double y = std::floor((1.0 - std::log(std::tan(phi) + 1.0 / std::cos(phi)) / Pi) / 2.0 * size);
    // The map ends at 85.0511 degrees: a latitude between that and 85.1 falls just off it.
    if (y < 0 || y > size)
        return Status::failure(QStringLiteral("Latitude %1 lies beyond the edge of the map").arg(point.latitude));
    return QPoint(int(x), int(y));
}

// A coordinate equal to the map size is still accepted. At zoom 0, y = 0 gives atan(sinh(pi)),
// about 85.0511 degrees, and y = 256 gives its negative.
Result<GeoPoint> mapToGeo(QPoint point, int zoom)
{
    if (!isValidZoom(zoom))
        return zoomRefused(zoom);
    const qint64 size = mapSize(zoom);
    if (point.x() < 0 || point.y() < 0 || point.x() > size || point.y() > size)
        return Status::failure(QStringLiteral("Map point (%1, %2) is outside the map of zoom %3")
                                   .arg(point.x())
                                   .arg(point.y())
                                   .arg(zoom));
    GeoPoint geo;
    geo.longitude = double(point.x()) / double(size) * 360.0 - 180.0;
    geo.latitude = std::atan(std::sinh(Pi - 2.0 * Pi * double(point.y()) / double(size))) * 180.0 / Pi;
    return geo;
}

// The top-left corner is converted first, so a rectangle with both corners bad reports the
// top-left's reason.
Result<QRect> geoRectToMap(const GeoRect &rect, int zoom)
{
    const Result<QPoint> topLeft = geoToMap(rect.topLeft, zoom);
    if (!topLeft)
        return topLeft.status();
    const Result<QPoint> bottomRight = geoToMap(rect.bottomRight, zoom);
    if (!bottomRight)
        return bottomRight.status();
    // QRect counts both corners as inside.
    return QRect(*topLeft, *bottomRight);
}

// The rectangle's bottomRight is the last pixel inside it, one less than its left plus its width.
Result<GeoRect> mapRectToGeo(const QRect &rect, int zoom)
{
    const Result<GeoPoint> topLeft = mapToGeo(rect.topLeft(), zoom);
    if (!topLeft)
        return topLeft.status();
    const Result<GeoPoint> bottomRight = mapToGeo(rect.bottomRight(), zoom);
    if (!bottomRight)
        return bottomRight.status();
    return GeoRect{*topLeft, *bottomRight};
}

ScaleBar scaleBar(int zoom)
{
    // Metres per pixel at the equator and a round distance that gives a bar of a usable length.
    static const struct { double metresPerPixel, kilometres; } table[MaxZoom + 1] = {
        {156412, 10000}, {78206, 5000}, {39103, 3000}, {19551, 1000}, {9776, 500},
        {4888, 300},     {2444, 200},   {1222, 100},   {610.984, 50}, {305.492, 30},
        {152.746, 10},   {76.373, 5},   {38.187, 3},   {19.093, 1},   {9.547, 0.5},
        {4.773, 0.3},    {2.387, 0.2},  {1.193, 0.1},  {0.596, 0.05}, {0.298, 0.02},
    };
    // Zoom 3 gives 1000 km at 19551 m per pixel, so the bar is lround(1000000 / 19551) = 51 pixels
    // long and reads "1000 km".
    const auto &row = table[std::clamp(zoom, 0, MaxZoom)];
    ScaleBar bar;
    bar.metresPerPixel = row.metresPerPixel;
    bar.kilometres = row.kilometres;
    bar.pixels = int(std::lround(row.kilometres * 1000.0 / row.metresPerPixel));
    // Distances under a kilometre are written in whole metres: at zoom 14, 0.5 km reads "500 m".
    bar.label = row.kilometres >= 1 ? QString::number(row.kilometres) + QLatin1String(" km")
                                    : QString::number(std::lround(row.kilometres * 1000.0)) + QLatin1String(" m");
    return bar;
}

} // namespace Gorvane::Maps
