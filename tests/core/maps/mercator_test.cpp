// Web Mercator conversions between degrees and map pixels, and the scale bar's table.

#include "core/maps/mercator.h"

#include <gtest/gtest.h>

using namespace Gorvane;
using namespace Gorvane::Maps;

namespace {

// One place, and the pixel it should land on at one zoom.
struct GeoCase
{
    const char *name;
    double longitude;
    double latitude;
    int zoom;
    int x;
    int y;
};

// Expected pixels worked out with the standard tiling formulas by hand, not by this code.
const GeoCase geoCases[] = {
    {"OriginZoom0", 0, 0, 0, 128, 128},
    {"OriginZoom3", 0, 0, 3, 1024, 1024},
    {"BerlinZoom10", 13.3777, 52.5163, 10, 140813, 85975},
    {"NewYorkZoom5", -74.0445, 40.6892, 5, 2411, 3080},
    {"SydneyZoom12", 151.2153, -33.8568, 12, 964734, 629200},
    {"MoscowZoom19", 37.6173, 55.7558, 19, 81133609, 41956806},
    {"DateLineEastZoom2", 180, 0, 2, 1024, 512},
    {"DateLineWestZoom2", -180, 0, 2, 0, 512},
};

// Each geoCases entry runs as its own test, named by its name field.
class GeoToMap : public ::testing::TestWithParam<GeoCase> {};

TEST_P(GeoToMap, GivesThePixelAndBack)
{
    const GeoCase &c = GetParam();
    // OriginZoom0: at zoom 0 the map is 256 pixels wide, so longitude 0, latitude 0 is its centre,
    // (128, 128).
    const Result<QPoint> at = geoToMap({c.longitude, c.latitude}, c.zoom);
    ASSERT_TRUE(at.ok()) << at.message().toStdString();
    EXPECT_EQ(*at, QPoint(c.x, c.y));

    // Back from the pixel: within one pixel's width of the place.
    const Result<GeoPoint> back = mapToGeo(*at, c.zoom);
    ASSERT_TRUE(back.ok());
    // The width of one pixel in degrees of longitude: at zoom 0, 360 / 256 ≈ 1.41. Latitude is
    // allowed twice that.
    const double pixelDegrees = 360.0 / double(mapSize(c.zoom));
    EXPECT_NEAR(back->longitude, c.longitude, pixelDegrees);
    EXPECT_NEAR(back->latitude, c.latitude, 2 * pixelDegrees);
}

INSTANTIATE_TEST_SUITE_P(Places, GeoToMap, ::testing::ValuesIn(geoCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(MapToGeo, CornersAndCentre)
{
    // Pixel (0, 0) is the top left: longitude -180 and the map's north edge at about 85.0511.
    const Result<GeoPoint> topLeft = mapToGeo({0, 0}, 0);
    ASSERT_TRUE(topLeft.ok());
    EXPECT_DOUBLE_EQ(topLeft->longitude, -180.0);
    EXPECT_NEAR(topLeft->latitude, 85.0511287798, 1e-9);

    // Pixel 256 at zoom 0 is one past the last pixel, and it is still accepted as the bottom-right
    // corner.
    const Result<GeoPoint> bottomRight = mapToGeo({256, 256}, 0);
    ASSERT_TRUE(bottomRight.ok());
    EXPECT_DOUBLE_EQ(bottomRight->longitude, 180.0);
    EXPECT_NEAR(bottomRight->latitude, -85.0511287798, 1e-9);

    const Result<GeoPoint> centre = mapToGeo({1024, 1024}, 3);
    ASSERT_TRUE(centre.ok());
    EXPECT_NEAR(centre->longitude, 0, 1e-12);
    EXPECT_NEAR(centre->latitude, 0, 1e-12);

    // x 300 at zoom 2, where the map is 1024 wide: 300 / 1024 × 360 − 180 = −74.53125.
    const Result<GeoPoint> some = mapToGeo({300, 500}, 2);
    ASSERT_TRUE(some.ok());
    EXPECT_NEAR(some->longitude, -74.53125, 1e-12);
    EXPECT_NEAR(some->latitude, 4.214943141390654, 1e-9);
}

TEST(Conversions, OutOfRangeIsRefusedWithTheReason)
{
    // Refused: longitudes beyond ±180, latitudes past the map's edge, NaN, and zooms outside 0..19
    // (MoscowZoom19 shows that 19 passes).
    EXPECT_FALSE(geoToMap({180.0001, 0}, 3).ok());
    EXPECT_FALSE(geoToMap({-181, 0}, 3).ok());
    EXPECT_FALSE(geoToMap({0, 85.2}, 3).ok());
    EXPECT_FALSE(geoToMap({0, -90}, 3).ok());
    EXPECT_FALSE(geoToMap({std::nan(""), 0}, 3).ok());
    // Within 85.1 degrees but north of the map's edge at 85.0511.
    EXPECT_FALSE(geoToMap({0, 85.1}, 1).ok());
    EXPECT_FALSE(geoToMap({0, 0}, 20).ok());
    EXPECT_FALSE(geoToMap({0, 0}, -1).ok());

    // Pixels run from 0 to mapSize inclusive: at zoom 3, 2048 passes and 2049 fails.
    EXPECT_FALSE(mapToGeo({-1, 0}, 0).ok());
    EXPECT_FALSE(mapToGeo({0, 257}, 0).ok());
    EXPECT_FALSE(mapToGeo({2049, 5}, 3).ok());
    EXPECT_TRUE(mapToGeo({2048, 2048}, 3).ok());
    const Result<GeoPoint> refused = mapToGeo({5000, 5}, 3);
    ASSERT_FALSE(refused.ok());
    // The refusal message names the pixel as "(x, y)".
    EXPECT_TRUE(refused.message().contains(QLatin1String("(5000, 5)"))) << refused.message().toStdString();

    // A rectangle with one corner off the map is refused as a whole.
    EXPECT_FALSE(mapRectToGeo(QRect(QPoint(0, 0), QPoint(300, 10)), 0).ok());
    // At zoom 1 the map is 512 wide: longitude −180 gives x 0, longitude 0 gives x 256, and
    // latitude 0 gives y 256.
    const Result<QRect> rect = geoRectToMap(GeoRect{{-180, 0}, {0, 0}}, 1);
    ASSERT_TRUE(rect.ok());
    EXPECT_EQ(*rect, QRect(QPoint(0, 256), QPoint(256, 256)));
}

TEST(Tiles, TheWorldIsOneTileAtZoom0AndEightByEightAtZoom3)
{
    EXPECT_EQ(mapSize(0), 256);
    EXPECT_EQ(tileCount(0), 1);
    EXPECT_EQ(mapSize(3), 2048);
    EXPECT_EQ(tileCount(3), 8);
    // At zoom 19 the map is 256 × 2^19 = 134,217,728 pixels wide.
    EXPECT_EQ(mapSize(19), qint64(256) << 19);
    // At zoom 3 the tile indices run 0..7; 8 and −1 are off the map.
    EXPECT_TRUE(isOnMap({3, 7, 7}));
    EXPECT_FALSE(isOnMap({3, 8, 0}));
    EXPECT_FALSE(isOnMap({0, 0, -1}));
    EXPECT_EQ(tileText({3, 4, 2}), QStringLiteral("3 * [4 : 2]"));
}

TEST(ScaleBar, LengthsAndLabelsFromTheTable)
{
    struct Row { int zoom; int pixels; const char *label; };
    const Row rows[] = {
        {0, 64, "10000 km"}, {3, 51, "1000 km"}, {10, 65, "10 km"}, {12, 79, "3 km"},
        {13, 52, "1 km"},    {14, 52, "500 m"},  {19, 67, "20 m"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.zoom);
        // Each zoom's bar length in pixels and its label come from the scale bar table.
        const ScaleBar bar = scaleBar(row.zoom);
        EXPECT_EQ(bar.pixels, row.pixels);
        EXPECT_EQ(bar.label, QLatin1String(row.label));
    }
}

} // namespace
