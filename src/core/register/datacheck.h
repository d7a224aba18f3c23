#pragma once

#include "core/register/animalregister.h"
#include "core/util/progress.h"

#include <QStringList>

namespace Gorvane {

// The report of the data check: one line per gap that would break the family links.
struct DataCheckReport
{
    QStringList lines;
    bool ProblemsFound() const { return !lines.isEmpty(); }
};

// Examines every animal in register order for a missing sex, a father or mother that is not in
// the register, and a parent born after its offspring, with the localised texts in force:
//   "Rex"  = not entered= "Gender" ???
//   "Rex" = not on the list - Father: = "Max" ???
//   "Rex" = born BEFORE - Father: = "Max" 12.03.2001 ??? 01.01.2005
DataCheckReport TestBaseFamily(const TAnimalRegister &reg, ProgressSink &progress = silentProgress());

} // namespace Gorvane
