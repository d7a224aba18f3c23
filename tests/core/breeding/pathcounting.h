#pragma once

#include "core/breeding/pedigree.h"

#include <map>
#include <optional>

namespace Gorvane::Testing {

// Wright's coefficients by counting paths, the way a breeder does it by hand: every pair of
// lines from a common ancestor A down to the sire and to the dam that meet nowhere else adds
// (1/2)^(n1 + n2 + 1) (1 + F_A). Exponential, so only for small pedigrees: nothing once the work
// passes a limit. Kept apart from the program's methods, to check them.
class PathCounting
{
public:
    PathCounting(const Breeding::Pedigree &pedigree, long long limit) : m_pedigree(pedigree), m_limit(limit) {}

    // The inbreeding of an offspring of SIRE and DAM, by common ancestor.
    std::optional<std::map<int, double>> contributions(int sire, int dam);
    std::optional<double> offspringInbreeding(int sire, int dam);
    std::optional<double> inbreedingOf(int animal);

private:
    const Breeding::Pedigree &m_pedigree;
    long long m_limit;
    long long m_work = 0;
    std::map<int, double> m_inbreeding;
};

} // namespace Gorvane::Testing
