#pragma once

#include <QtGlobal>

#include <vector>

namespace Gorvane::Breeding {

// A family graph in the form the inbreeding computations read: animals numbered so that every
// parent comes before its offspring, each with the number of its sire and its dam (-1 unknown).
// The register's animals are put in this order by PedigreeGraph; test matings append their
// trial animals at the end.
class Pedigree
{
public:
    int size() const { return int(m_sire.size()); }
    int sire(int animal) const { return m_sire[size_t(animal)]; }
    int dam(int animal) const { return m_dam[size_t(animal)]; }

    // Appends an animal whose parents (numbers below its own, or -1) are SIRE and DAM; returns
    // its number.
    int add(int sire, int dam);
    void reserve(int animals);

    // The animals that have offspring: for each, the number of its last offspring (-1 for
    // none), so that a computation can forget an animal once its last offspring is done.
    std::vector<qint32> lastOffspring() const;

private:
    std::vector<qint32> m_sire;
    std::vector<qint32> m_dam;
};

// The ancestors of ROOT up to GENERATIONS back (parents are generation 1) as a pedigree of their
// own, in the order of PEDIGREE: every animal that stands in the pedigree chart of that many
// generations, with the parents it has there. An animal that stands both nearer and farther keeps
// its parents, so a line may run deeper where it passes an animal that also stands nearer. The
// root is the last animal. MAPPING, when given, receives each animal's number in PEDIGREE.
Pedigree ancestryWithin(const Pedigree &pedigree, int root, int generations, std::vector<int> *mapping = nullptr);

} // namespace Gorvane::Breeding
