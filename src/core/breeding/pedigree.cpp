/*
 * Holds each animal's sire and dam numbers, derives from them each parent's last offspring, and
 * cuts out an animal's ancestry to a given depth. ancestryWithin walks breadth first from the root
 * to learn each ancestor's nearest generation, then rebuilds those animals in ascending number, so
 * parents are still added before their offspring.
 */
#include "core/breeding/pedigree.h"

#include <algorithm>
#include <unordered_map>

namespace Gorvane::Breeding {

int Pedigree::add(int sire, int dam)
{
    // Parents must already be in the pedigree, which keeps every parent before its offspring.
    Q_ASSERT(sire < size() && dam < size());
    m_sire.push_back(sire);
    m_dam.push_back(dam);
    return size() - 1;
}

void Pedigree::reserve(int animals)
{
    m_sire.reserve(size_t(animals));
    m_dam.reserve(size_t(animals));
}

std::vector<qint32> Pedigree::lastOffspring() const
{
    std::vector<qint32> last(m_sire.size(), -1);
    for (int i = 0; i < size(); ++i) {
        if (sire(i) >= 0)
            last[size_t(sire(i))] = i;
        if (dam(i) >= 0)
            last[size_t(dam(i))] = i;
    }
    return last;
}

Pedigree ancestryWithin(const Pedigree &pedigree, int root, int generations, std::vector<int> *mapping)
{
    // The nearest generation each ancestor stands in, found breadth first.
    std::unordered_map<int, int> depth;
    std::vector<int> found{root};
    depth.emplace(root, 0);
    for (size_t next = 0; next < found.size(); ++next) {
        const int animal = found[next];
        const int d = depth.at(animal);
        // Animals at the last generation are kept but their parents are not followed.
        if (d >= generations)
            continue;
        for (int parent : {pedigree.sire(animal), pedigree.dam(animal)}) {
            // emplace fails for an animal already found, so it keeps its first depth, which
            // breadth-first order makes the nearest.
            if (parent >= 0 && depth.emplace(parent, d + 1).second)
                found.push_back(parent);
        }
    }
    // Parents come before offspring in PEDIGREE, so its order serves here too.
    std::sort(found.begin(), found.end());
    std::unordered_map<int, int> local;
    Pedigree out;
    out.reserve(int(found.size()));
    for (int animal : found) {
        int sire = -1;
        int dam = -1;
        // An animal at the limit becomes a founder in OUT; local.at finds its parents because the
        // sort put them earlier.
        if (depth.at(animal) < generations) {
            sire = pedigree.sire(animal) >= 0 ? local.at(pedigree.sire(animal)) : -1;
            dam = pedigree.dam(animal) >= 0 ? local.at(pedigree.dam(animal)) : -1;
        }
        local.emplace(animal, out.add(sire, dam));
    }
    if (mapping)
        *mapping = found;
    return out;
}

} // namespace Gorvane::Breeding
