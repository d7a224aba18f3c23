#pragma once

#include "core/maps/mercator.h"
#include "core/util/progress.h"

#include <QList>
#include <QString>

#include <optional>

namespace Gorvane {

class TAnimalRegister;

namespace Maps {

// The glyph of a mark: square for a male, triangle for a female, circle otherwise.
enum class MarkShape { Circle, Square, Triangle };

MarkShape shapeForSex(QStringView sex);

// A mark of the breeding map: an animal at its breeder's address.
struct BreedingMark
{
    GeoPoint position;
    QString caption;
    MarkShape shape = MarkShape::Circle;
    bool operator==(const BreedingMark &) const = default;
};

// The marks of the breeding map for the whole register: a walk from every founder (FAT and MOT
// both blank) down to its descendants, marking each animal reached and each mate of an animal
// walked whose breeder's address carries a map position, once each, in the order the walk
// first reaches them. Shows its progress as "Growing ...".
QList<BreedingMark> breedingMarksAll(const TAnimalRegister &reg, ProgressSink &progress = silentProgress());
// The marks of one animal and its descendants.
QList<BreedingMark> breedingMarksFrom(const TAnimalRegister &reg, int row, ProgressSink &progress = silentProgress());

// The mean latitude and longitude of the marks, or nothing for none.
std::optional<GeoPoint> meanPosition(const QList<BreedingMark> &marks);

} // namespace Maps
} // namespace Gorvane
