#pragma once

#include "core/register/animalregister.h"
#include "core/util/progress.h"

#include <QStringList>

namespace Gorvane::Breeding {

// The breeding checks' report, kept apart from the data check (whose lines never change): one
// line per finding, in register order.
struct BreedingCheckReport
{
    QStringList lines;
    bool ProblemsFound() const { return !lines.isEmpty(); }
};

// Looks at every animal's parents as a breeder would, with the localised texts in force:
//   "Rex" = mother recorded as male - Mother: = "Bella" ???
//   "Rex" = father recorded as female - Father: = "Greta" ???
//   "Rex" = parent born less than six months before - Father: = "Max" 12.03.2001 ??? 01.01.2001
//   "Rex" = parent dead more than a year before - Father: = "Max" 12.03.2001 ??? 01.01.2000
//   "Rex" = the same animal as father and mother - "Max" ???
//   "Rex" = its own ancestor: Rex > Max > Rex ???
// The dates are read with ParseDateText; a date it cannot read is not compared. A parent born
// after its offspring is the data check's finding and is not repeated here. A loop of parentage
// gets one line, at its first animal in register order.
BreedingCheckReport BreedingCheck(const TAnimalRegister &reg, ProgressSink &progress = silentProgress());

} // namespace Gorvane::Breeding
