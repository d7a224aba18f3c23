#pragma once

#include "core/breeding/pedigree.h"
#include "core/register/animalregister.h"

#include <QList>

#include <unordered_map>
#include <vector>

namespace Gorvane::Breeding {

// The register's family graph for breeding figures: each animal's father and mother found once
// (FindAnimal of FAT and MOT), the animals put in an order where parents come before offspring
// (the register's own order wherever it allows), and the loops of parentage found and named
// instead of computed. An animal on a loop, or descending from one, is left out of the order.
class PedigreeGraph
{
public:
    // Every animal of the register.
    static PedigreeGraph whole(const TAnimalRegister &reg);
    // The animals in ROWS and all their ancestors.
    static PedigreeGraph ancestryOf(const TAnimalRegister &reg, const QList<int> &rows);

    // The animals in order as a pedigree: animal k of it is the register row rowAt(k).
    const Pedigree &pedigree() const { return m_pedigree; }
    int rowAt(int animal) const { return m_rows[size_t(m_order[size_t(animal)])]; }
    // The number of ROW's animal in pedigree(), or -1 when the graph does not hold it or a loop
    // keeps it out.
    int animalOf(int row) const;

    // The loops of parentage, each as the register rows on it, every one a parent of the one
    // before it and the last a parent of the first: [Rex, Max] when Max is Rex's father and Rex
    // is Max's. One loop is named for each knot of animals that are each other's ancestors.
    const QList<QList<int>> &loops() const { return m_loops; }
    // Whether ROW is on a loop or descends from one.
    bool isBlocked(int row) const;
    // The loop that keeps ROW out of the order: the first loop among its ancestors (or itself),
    // as an index into loops(); -1 when nothing keeps it out.
    int loopOf(int row) const;

private:
    PedigreeGraph() = default;
    void build();
    int nodeOf(int row) const;

    // The animals taken in, by node number: their rows and their parents as node numbers.
    std::vector<int> m_rows;
    std::vector<qint32> m_sire;
    std::vector<qint32> m_dam;
    bool m_wholeRegister = false;
    std::unordered_map<int, int> m_nodeOfRow; // for an ancestry; the whole register uses rows
    // The ordered animals: node numbers in order, and each node's place in it (-1 left out).
    std::vector<qint32> m_order;
    std::vector<qint32> m_position;
    Pedigree m_pedigree;
    QList<QList<int>> m_loops;
};

} // namespace Gorvane::Breeding
