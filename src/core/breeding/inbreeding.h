#pragma once

#include "core/breeding/pedigree.h"

#include <optional>
#include <vector>

namespace Gorvane::Breeding {

// Wright's coefficient of inbreeding of every animal of PEDIGREE over all its known
// generations, as a share (0.25 for the offspring of full siblings). Near linear on registers
// whose breeding animals at any one time are a few thousand: the relationships among the animals
// that still have offspring to come are kept, and each animal is forgotten after its last
// offspring. Where that table would not fit in memory, each animal's ancestors are traced
// instead.
std::vector<double> inbreeding(const Pedigree &pedigree);

namespace Internal {

// The table of relationships among the animals with offspring still to come, each animal's row
// made from its parents' rows as it is reached. Nothing when the table would need more than
// MAXCELLS cells.
std::optional<std::vector<double>> tabularInbreeding(const Pedigree &pedigree, qint64 maxCells);

// Meuwissen and Luo's method: each animal's ancestors traced in reverse order with the share of
// genes each passes on, summed with the Mendelian sampling variance of each.
std::vector<double> tracedInbreeding(const Pedigree &pedigree);

// The largest number of animals with offspring still to come, at any point of the order.
int breedingAnimalsAtOnce(const Pedigree &pedigree);

// 512 MB of relationships.
inline constexpr qint64 DefaultTableCells = qint64(64) * 1024 * 1024;

} // namespace Internal

} // namespace Gorvane::Breeding
