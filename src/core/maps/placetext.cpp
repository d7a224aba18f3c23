/*
 * Reads and writes place texts that carry a map position in brackets, as described in the header.
 * readPlaceText finds the brackets and reads both coordinates with readCoordinate; any failure
 * leaves the whole text in before. writePlaceText rebuilds the text, and coordinateText writes
 * each number without an exponent so that the result reads back with readPlaceText.
 */
#include "core/maps/placetext.h"

#include <algorithm>
#include <cmath>

namespace Gorvane::Maps {

namespace {

// "52,5163" becomes "52.5163" and reads as 52.5163. On any failure VALUE is left as it was.
bool readCoordinate(QString text, double limit, double *value)
{
    text = text.trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double number = text.toDouble(&ok);
    // toDouble takes "inf" and "nan" as well: neither is a place.
    if (!ok || !std::isfinite(number) || std::abs(number) > limit)
        return false;
    *value = number;
    return true;
}

} // namespace

PlaceText readPlaceText(const QString &text)
{
    PlaceText place;
    place.before = text;
    const qsizetype open = text.indexOf(QLatin1Char('['));
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    const qsizetype close = text.indexOf(QLatin1Char(']'));
    // Only the first of each character counts: in "a|b[1|2]" the first "|" comes before "[", so
    // the text gets no position.
    if (open < 0 || bar < 0 || close < 0 || !(open < bar && bar < close))
        return place;
    double latitude = 0;
    double longitude = 0;
    if (!readCoordinate(text.mid(open + 1, bar - open - 1), MaxLatitude, &latitude)
        || !readCoordinate(text.mid(bar + 1, close - bar - 1), MaxLongitude, &longitude))
        return place;
    // Before and after are split only once both numbers have read, so a failed read keeps the
    // whole text in before.
    place.before = text.left(open);
    place.after = text.mid(close + 1);
    place.hasPosition = true;
    place.latitude = latitude;
    place.longitude = longitude;
    return place;
}

QString coordinateText(double value)
{
    QString text = QString::number(value, 'g', 15);
    if (!text.contains(QLatin1Char('e')))
        return text;
    // A value near 0 ("8.58306884765625e-05") is written out in full, with the same 15
    // significant digits: "0.0000858306884765625".
    const int magnitude = int(std::floor(std::log10(std::abs(value))));
    // For 8.58306884765625e-05 the magnitude is -5, which gives 14 + 5 = 19 decimals:
    // "0.0000858306884765625". A large value such as 1e20 gets 0 decimals.
    text = QString::number(value, 'f', std::clamp(14 - magnitude, 0, 340));
    // Trailing zeros are trimmed only when there is a decimal point, so whole numbers keep their
    // zeros.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

QString writePlaceText(const PlaceText &place)
{
    if (!place.hasPosition || place.latitude == 0 || place.longitude == 0)
        return place.before;
    return place.before + QLatin1Char('[') + coordinateText(place.latitude) + QLatin1Char('|')
           + coordinateText(place.longitude) + QLatin1Char(']') + place.after;
}

} // namespace Gorvane::Maps
