#pragma once

#include "core/breeding/pedigree.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace Gorvane::Breeding {

// The relationships of animals of a pedigree whose inbreeding is known: a(x, y), the additive
// relationship (twice the coancestry; 1 + F for an animal with itself), from the genes each
// ancestor passes on and the new variation each animal brings.
class Relationships
{
public:
    // INBREEDING holds the coefficient of every animal of PEDIGREE (as inbreeding() gives it).
    Relationships(const Pedigree &pedigree, const std::vector<double> &inbreeding);

    const Pedigree &pedigree() const { return m_pedigree; }
    double inbreedingOf(int animal) const { return m_inbreeding[size_t(animal)]; }

    // The share of its genes ANIMAL has from each of its ancestors (and 1 from itself), by the
    // sum over every line of 1/2 per generation: 1/2 from a parent, 1/4 from a grandparent,
    // 1/2 from a grandparent that is the grandparent on both sides.
    std::vector<std::pair<int, double>> geneShares(int animal) const;

    // a(x, y): 0.5 for half siblings of unrelated parents, 1 + F for an animal with itself.
    double additive(int x, int y) const;
    // Wright's coefficient of relationship: a(x, y) / sqrt(a(x, x) a(y, y)); 0.5 for full
    // siblings of unrelated parents.
    double coefficientOfRelationship(int x, int y) const;
    // a(x, Y) of every animal x at once, in time linear in the pedigree.
    std::vector<double> additiveColumn(int y) const;

    // Calls VISIT(ancestor, share) for ANIMAL and each of its ancestors, youngest first, with the
    // shares geneShares() gives.
    template<typename Visit>
    void forEachShare(int animal, Visit visit) const;

    // The variation new in ANIMAL (its Mendelian sampling variance): 1 for a founder, 0.75 -
    // F/4 for an animal with one known parent, 0.5 - (Fs + Fd)/4 with both.
    double newVariation(int animal) const { return m_variation[size_t(animal)]; }

private:
    const Pedigree &m_pedigree;
    const std::vector<double> &m_inbreeding;
    std::vector<double> m_variation;
    // Working room of forEachShare, all zero between calls.
    mutable std::vector<double> m_share;
    mutable std::vector<char> m_waiting;
    mutable std::vector<int> m_heap;
};

template<typename Visit>
void Relationships::forEachShare(int animal, Visit visit) const
{
    // Ancestors are visited from the youngest back, so each one's share is whole (every line
    // through its descendants summed) before it is passed on to its parents.
    if (m_share.empty()) {
        m_share.assign(size_t(m_pedigree.size()), 0.0);
        m_waiting.assign(size_t(m_pedigree.size()), 0);
    }
    m_heap.clear();
    m_heap.push_back(animal);
    m_share[size_t(animal)] = 1.0;
    m_waiting[size_t(animal)] = 1;
    while (!m_heap.empty()) {
        std::pop_heap(m_heap.begin(), m_heap.end());
        const int j = m_heap.back();
        m_heap.pop_back();
        const double l = m_share[size_t(j)];
        m_share[size_t(j)] = 0.0;
        m_waiting[size_t(j)] = 0;
        for (int p : {m_pedigree.sire(j), m_pedigree.dam(j)}) {
            if (p < 0)
                continue;
            m_share[size_t(p)] += 0.5 * l;
            if (!m_waiting[size_t(p)]) {
                m_waiting[size_t(p)] = 1;
                m_heap.push_back(p);
                std::push_heap(m_heap.begin(), m_heap.end());
            }
        }
        visit(j, l);
    }
}

// A common ancestor of a mating and its part of the offspring's inbreeding.
struct AncestorContribution
{
    int animal = -1;
    double contribution = 0.0; // share of the offspring's coefficient of inbreeding
};

// Wright's common ancestors of an offspring of SIRE and DAM with their contributions: for each
// ancestor A, the sum over every pair of lines from A to the sire and to the dam that meet
// nowhere else of (1/2)^(n1 + n2 + 1) (1 + F_A). The contributions add up to the offspring's
// coefficient of inbreeding. Largest first, ties in pedigree order. Nothing when the work would
// pass BUDGET steps (about one per ancestor of each common ancestor).
std::optional<std::vector<AncestorContribution>> commonAncestors(const Relationships &relationships, int sire,
                                                                 int dam, qint64 budget);

inline constexpr qint64 DefaultContributionBudget = qint64(30) * 1000 * 1000;

} // namespace Gorvane::Breeding
