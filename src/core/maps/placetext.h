#pragma once

#include "core/maps/mercator.h"

#include <QString>

namespace Gorvane::Maps {

// A place text (breeder's address, owner's address, place of death) may carry a map position
// in its own words: "Linden Farm, Upper Vale [52.5163|13.3777] (old barn)". The first "[", the
// first "|" and the first "]" in this order enclose the latitude and the longitude; "." and ","
// are both read as the decimal separator.
struct PlaceText
{
    QString before;      // the place's own words before "[", blanks kept; the whole text without a position
    QString after;       // what follows "]"
    bool hasPosition = false;
    double latitude = 0;
    double longitude = 0;

    GeoPoint position() const { return {longitude, latitude}; }
};

// Splits TEXT into its words and position. Brackets out of order, a number that does not read,
// or a latitude beyond 85.1 or longitude beyond 180 degrees north or south give no position.
PlaceText readPlaceText(const QString &text);

// BEFORE + "[" + latitude + "|" + longitude + "]" + AFTER, the numbers with "." and up to 15
// significant digits ("52.5163", "0.0000858306884765625"); without a position (a coordinate of 0
// counts as none) BEFORE alone.
QString writePlaceText(const PlaceText &place);

// A coordinate as a place text writes it: "." as decimal separator, up to 15 significant
// digits, never an exponent.
QString coordinateText(double value);

} // namespace Gorvane::Maps
