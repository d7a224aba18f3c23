#pragma once

#include "core/reports/treelayout.h"

namespace Gorvane::Testing {

// The register chart's descent exactly as the program first did it: no index of children (the
// whole list is scanned for each visited animal), nothing remembered about visited animals (an
// animal is descended again along every path that reaches it), the entry of a row found by a
// linear search. Exponential on inbred registers and endless on loops of parentage; kept only to
// prove that the program's layout gives the same places, and to time against it.
LayoutBounds LiteralLayoutRegisterChart(LayoutList &list, const LayoutConstants &constants);

} // namespace Gorvane::Testing
