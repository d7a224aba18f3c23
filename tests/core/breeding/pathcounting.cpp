/*
 * Counts Wright's paths by brute force. Lines up from the sire and from the dam are paired when
 * they end at the same ancestor and share no other animal. inbreedingOf caches each animal's
 * result and feeds it back as an ancestor's own F. One work counter, shared by all calls on an
 * object, gives up with nullopt once it passes the limit.
 */
#include "pathcounting.h"

#include <cmath>
#include <set>
#include <vector>

namespace Gorvane::Testing {

namespace {

using Path = std::vector<int>; // from the start upwards, the last animal the ancestor

// Every line up from START, each ending at one of its ancestors (or START itself).
bool linesUp(const Breeding::Pedigree &pedigree, int start, std::vector<Path> &out, long long &work, long long limit)
{
    std::vector<Path> stack{{start}};
    while (!stack.empty()) {
        Path path = std::move(stack.back());
        stack.pop_back();
        if (++work > limit)
            return false;
        const int top = path.back();
        for (int parent : {pedigree.sire(top), pedigree.dam(top)}) {
            if (parent >= 0) {
                Path longer = path;
                longer.push_back(parent);
                stack.push_back(std::move(longer));
            }
        }
        // The one-animal path {start} is kept too, so a parent can itself be the common ancestor.
        out.push_back(std::move(path));
    }
    return true;
}

} // namespace

std::optional<std::map<int, double>> PathCounting::contributions(int sire, int dam)
{
    std::map<int, double> byAncestor;
    // An unknown parent leaves no common ancestor: the map is empty, and the inbreeding is 0.
    if (sire < 0 || dam < 0)
        return byAncestor;
    std::vector<Path> up, down;
    if (!linesUp(m_pedigree, sire, up, m_work, m_limit) || !linesUp(m_pedigree, dam, down, m_work, m_limit))
        return std::nullopt;
    std::map<int, std::vector<const Path *>> downByEnd;
    for (const Path &p : down)
        downByEnd[p.back()].push_back(&p);
    for (const Path &p1 : up) {
        const auto it = downByEnd.find(p1.back());
        if (it == downByEnd.end())
            continue;
        // The ancestor is left out of both lines' checks: the two lines must meet there and
        // nowhere else.
        const std::set<int> onP1(p1.begin(), p1.end() - 1);
        for (const Path *p2 : it->second) {
            if (++m_work > m_limit)
                return std::nullopt;
            bool apart = true;
            for (size_t k = 0; k + 1 < p2->size() && apart; ++k)
                apart = !onP1.count((*p2)[k]);
            if (!apart)
                continue;
            const int ancestor = p1.back();
            const std::optional<double> fa = inbreedingOf(ancestor);
            if (!fa)
                return std::nullopt;
            const int n1 = int(p1.size()) - 1;
            const int n2 = int(p2->size()) - 1;
            // For parent and offspring, the sire's line {P} and the dam's {D, P} give n1 = 0, n2 =
            // 1 and (1/2)^2 = 25 %. For full siblings, each parent adds (1/2)^3 = 12.5 %.
            byAncestor[ancestor] += std::pow(0.5, n1 + n2 + 1) * (1.0 + *fa);
        }
    }
    return byAncestor;
}

std::optional<double> PathCounting::offspringInbreeding(int sire, int dam)
{
    const auto parts = contributions(sire, dam);
    if (!parts)
        return std::nullopt;
    double sum = 0.0;
    for (const auto &[ancestor, part] : *parts)
        sum += part;
    return sum;
}

std::optional<double> PathCounting::inbreedingOf(int animal)
{
    const auto known = m_inbreeding.find(animal);
    if (known != m_inbreeding.end())
        return known->second;
    // Only successful results are cached; a failure is tried again, against the work already
    // spent.
    const std::optional<double> f = offspringInbreeding(m_pedigree.sire(animal), m_pedigree.dam(animal));
    if (f)
        m_inbreeding[animal] = *f;
    return f;
}

} // namespace Gorvane::Testing
