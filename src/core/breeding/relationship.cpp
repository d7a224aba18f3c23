#include "core/breeding/relationship.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace Gorvane::Breeding {

namespace {

// Below this a remainder of the sums is rounding, not a line.
constexpr double Negligible = 1e-12;

} // namespace

Relationships::Relationships(const Pedigree &pedigree, const std::vector<double> &inbreeding)
    : m_pedigree(pedigree), m_inbreeding(inbreeding), m_variation(size_t(pedigree.size()), 1.0)
{
    for (int i = 0; i < pedigree.size(); ++i) {
        const int s = pedigree.sire(i);
        const int d = pedigree.dam(i);
        const double fs = s >= 0 ? inbreeding[size_t(s)] : -1.0;
        const double fd = d >= 0 ? inbreeding[size_t(d)] : -1.0;
        m_variation[size_t(i)] = 0.5 - 0.25 * (fs + fd);
    }
}

std::vector<std::pair<int, double>> Relationships::geneShares(int animal) const
{
    std::vector<std::pair<int, double>> out;
    forEachShare(animal, [&out](int j, double l) { out.emplace_back(j, l); });
    return out;
}

double Relationships::additive(int x, int y) const
{
    if (x < 0 || y < 0)
        return 0.0;
    if (x == y)
        return 1.0 + m_inbreeding[size_t(x)];
    // a(x, y) = sum over the common ancestors k of Lxk Lyk Dk.
    std::unordered_map<int, double> ofX;
    forEachShare(x, [&ofX](int k, double l) { ofX.emplace(k, l); });
    double sum = 0.0;
    forEachShare(y, [&](int k, double l) {
        const auto it = ofX.find(k);
        if (it != ofX.end())
            sum += it->second * l * m_variation[size_t(k)];
    });
    return sum;
}

double Relationships::coefficientOfRelationship(int x, int y) const
{
    const double axy = additive(x, y);
    if (axy == 0.0)
        return 0.0;
    return axy / std::sqrt(additive(x, x) * additive(y, y));
}

std::vector<double> Relationships::additiveColumn(int y) const
{
    // a(., y) = T D T' e_y: the genes y has from each ancestor, weighted by that ancestor's new
    // variation, then passed down to every animal.
    const int n = m_pedigree.size();
    std::vector<double> column(size_t(n), 0.0);
    if (y < 0 || y >= n)
        return column;
    column[size_t(y)] = 1.0;
    for (int j = y; j >= 0; --j) {
        const double l = column[size_t(j)];
        if (l == 0.0)
            continue;
        if (m_pedigree.sire(j) >= 0)
            column[size_t(m_pedigree.sire(j))] += 0.5 * l;
        if (m_pedigree.dam(j) >= 0)
            column[size_t(m_pedigree.dam(j))] += 0.5 * l;
    }
    for (int j = 0; j <= y; ++j)
        column[size_t(j)] *= m_variation[size_t(j)];
    for (int i = 0; i < n; ++i) {
        const int s = m_pedigree.sire(i);
        const int d = m_pedigree.dam(i);
        column[size_t(i)] += 0.5 * ((s >= 0 ? column[size_t(s)] : 0.0) + (d >= 0 ? column[size_t(d)] : 0.0));
    }
    return column;
}

std::optional<std::vector<AncestorContribution>> commonAncestors(const Relationships &relationships, int sire,
                                                                 int dam, qint64 budget)
{
    std::vector<AncestorContribution> out;
    if (sire < 0 || dam < 0)
        return out;
    // Follow the two lines of genes up at once: at each step the younger of the two takes a
    // parent. Where they first stand on the same animal A is that pair of lines' common
    // ancestor, and the lines up to it meet nowhere else, as Wright's rule asks. Lines that pass
    // A are counted by Ls(A) Ld(A); those that met first at a younger B and went on to A, by
    // W(B) Lb(A)^2. So W(A), the weight of meeting first at A, is Ls(A) Ld(A) less the sum of
    // W(B) Lb(A)^2 over the younger common ancestors B, and A contributes W(A) (1 + F_A) / 2.
    const size_t n = size_t(relationships.pedigree().size());
    std::vector<double> ofSire(n, 0.0);
    relationships.forEachShare(sire, [&ofSire](int k, double l) { ofSire[size_t(k)] = l; });
    std::vector<double> firstMeeting(n, 0.0);
    std::vector<char> isCommon(n, 0);
    std::vector<int> common;
    relationships.forEachShare(dam, [&](int k, double l) {
        if (ofSire[size_t(k)] > 0.0) {
            firstMeeting[size_t(k)] = ofSire[size_t(k)] * l;
            isCommon[size_t(k)] = 1;
            common.push_back(k); // youngest first
        }
    });
    for (int b : common) {
        const double w = firstMeeting[size_t(b)];
        if (w <= Negligible)
            continue;
        bool over = false;
        relationships.forEachShare(b, [&](int a, double l) {
            if (a != b && isCommon[size_t(a)])
                firstMeeting[size_t(a)] -= w * l * l;
            over = --budget < 0 || over;
        });
        if (over)
            return std::nullopt;
    }
    for (auto it = common.rbegin(); it != common.rend(); ++it) {
        const int a = *it;
        const double w = firstMeeting[size_t(a)];
        if (w > Negligible)
            out.push_back({a, 0.5 * w * (1.0 + relationships.inbreedingOf(a))});
    }
    std::stable_sort(out.begin(), out.end(), [](const AncestorContribution &x, const AncestorContribution &y) {
        return x.contribution > y.contribution;
    });
    return out;
}

} // namespace Gorvane::Breeding
