// Map positions inside place texts: "Linden Farm [52.5163|13.3777]".

#include "core/maps/placetext.h"

#include <gtest/gtest.h>

using namespace Gorvane;
using namespace Gorvane::Maps;

namespace {

// One text, with the position and the surrounding words readPlaceText should give; latitude comes
// first in the brackets.
struct ReadCase
{
    const char *name;
    const char *text;
    bool hasPosition;
    double latitude;
    double longitude;
    const char *before;
    const char *after;
};

// A refused text keeps all of itself in before, with both coordinates 0. FirstOfEachCounts shows
// that only the first bracket pair is read and later text goes to after untouched.
const ReadCase readCases[] = {
    {"PointDecimals", "Linden Farm [52.5163|13.3777]", true, 52.5163, 13.3777, "Linden Farm ", ""},
    {"CommaDecimals", "Linden Farm [52,5163|-13,3777]", true, 52.5163, -13.3777, "Linden Farm ", ""},
    {"TextAfterKept", "Upper Vale[-33.8568|151.2153] (old barn)", true, -33.8568, 151.2153, "Upper Vale",
     " (old barn)"},
    {"BlanksAroundNumbers", "[ 55.75 | 37.61 ]", true, 55.75, 37.61, "", ""},
    {"FirstOfEachCounts", "A [1|2] B [3|4]", true, 1, 2, "A ", " B [3|4]"},
    {"Limits", "Edge [-85.1|180]", true, -85.1, 180, "Edge ", ""},
    {"BracketsReversed", "Farm ]52.5|13.3[", false, 0, 0, "Farm ]52.5|13.3[", ""},
    {"BarAfterClose", "Farm [52.5]13.3|", false, 0, 0, "Farm [52.5]13.3|", ""},
    {"BarBeforeOpen", "Farm | yard [52.5|13.3]", false, 0, 0, "Farm | yard [52.5|13.3]", ""},
    {"NoClose", "Farm [52.5|13.3", false, 0, 0, "Farm [52.5|13.3", ""},
    {"NotANumber", "Farm [north|13.3]", false, 0, 0, "Farm [north|13.3]", ""},
    {"EmptyNumbers", "Farm [|]", false, 0, 0, "Farm [|]", ""},
    {"Infinity", "Farm [inf|13.3]", false, 0, 0, "Farm [inf|13.3]", ""},
    {"LatitudeBeyondTheMap", "Farm [86|13.3]", false, 0, 0, "Farm [86|13.3]", ""},
    {"LongitudeBeyond180", "Farm [52.5|181]", false, 0, 0, "Farm [52.5|181]", ""},
    {"PlainText", "Linden Farm, Upper Vale", false, 0, 0, "Linden Farm, Upper Vale", ""},
    {"Empty", "", false, 0, 0, "", ""},
};

class ReadPlaceText : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadPlaceText, SplitsWordsAndPosition)
{
    const ReadCase &c = GetParam();
    const PlaceText place = readPlaceText(QString::fromUtf8(c.text));
    EXPECT_EQ(place.hasPosition, c.hasPosition);
    // EXPECT_DOUBLE_EQ allows a few units in the last place, so a parsed 52.5163 matches the
    // literal.
    EXPECT_DOUBLE_EQ(place.latitude, c.latitude);
    EXPECT_DOUBLE_EQ(place.longitude, c.longitude);
    EXPECT_EQ(place.before, QString::fromUtf8(c.before));
    EXPECT_EQ(place.after, QString::fromUtf8(c.after));
}

INSTANTIATE_TEST_SUITE_P(Texts, ReadPlaceText, ::testing::ValuesIn(readCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(CoordinateText, PointDecimalsUpToFifteenDigitsNoExponent)
{
    EXPECT_EQ(coordinateText(52.5163), QStringLiteral("52.5163"));
    EXPECT_EQ(coordinateText(-33.8568), QStringLiteral("-33.8568"));
    // A whole number has no decimal point; a longer fraction is cut to 15 significant digits.
    EXPECT_EQ(coordinateText(13), QStringLiteral("13"));
    EXPECT_EQ(coordinateText(12.345678901234567), QStringLiteral("12.3456789012346"));
    EXPECT_EQ(coordinateText(1.0 / 3.0), QStringLiteral("0.333333333333333"));
    // Near the equator or the prime meridian the number is written out, never "8.58e-05".
    EXPECT_EQ(coordinateText(8.58306884765625e-05), QStringLiteral("0.0000858306884765625"));
    EXPECT_EQ(coordinateText(-0.0001), QStringLiteral("-0.0001"));
}

TEST(WritePlaceText, PutsThePositionBetweenTheWords)
{
    // Comma decimals that are read in are written back with points.
    PlaceText place = readPlaceText(QStringLiteral("Upper Vale [1,5|2,25] (old barn)"));
    ASSERT_TRUE(place.hasPosition);
    EXPECT_EQ(writePlaceText(place), QStringLiteral("Upper Vale [1.5|2.25] (old barn)"));

    place.latitude = 52.520008;
    place.longitude = 13.404954;
    const QString written = writePlaceText(place);
    EXPECT_EQ(written, QStringLiteral("Upper Vale [52.520008|13.404954] (old barn)"));
    // Reading the written text gives the same numbers back, so six decimals survive a write and a
    // read.
    const PlaceText again = readPlaceText(written);
    EXPECT_DOUBLE_EQ(again.latitude, 52.520008);
    EXPECT_DOUBLE_EQ(again.longitude, 13.404954);

    // No position (a coordinate of 0 counts as none): the words alone.
    place.latitude = 0;
    EXPECT_EQ(writePlaceText(place), QStringLiteral("Upper Vale "));
    // A text with no position is written back unchanged.
    EXPECT_EQ(writePlaceText(readPlaceText(QStringLiteral("Linden Farm"))), QStringLiteral("Linden Farm"));
}

} // namespace
