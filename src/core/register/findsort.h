#pragma once

#include "core/register/animalregister.h"
#include "core/util/progress.h"

#include <QString>

namespace Gorvane {

// What the find dialog looks for: texts that must occur in the name, the father or the mother.
// A blank text takes no part; a row matches when any taking part matches.
struct FindCriteria
{
    QString name;
    QString father;
    QString mother;
};

// The first row at or after FROM that matches, or -1. The texts are trimmed and compared with
// the letters a-z in capitals on both sides; other letters must match as they are.
int FindNextAnimal(const TAnimalRegister &reg, const FindCriteria &criteria, int from);

// The keys of the sort dialog, in the order of its items.
enum class SortKey { None = -1, Birth = 0, Death = 1, Name = 2, Father = 3, Mother = 4 };

// Sorts the register ascending by KEY and keeps rows of equal keys in their order. Dates are
// read with ParseDateText, blank and unreadable ones counting as 30 December 1899; names are
// compared by character codes. SortKey::None leaves the order as it is. The caller saves.
// Returns the order applied: the row now at position k was at ORDER[k] (empty when nothing moved).
QList<int> SortRegister(TAnimalRegister &reg, SortKey key, ProgressSink &progress = silentProgress());

// "birth", "death", "name", "father" or "mother" as a key; SortKey::None for anything else.
SortKey sortKeyFromWord(const QString &word);

} // namespace Gorvane
