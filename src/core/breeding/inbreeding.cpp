#include "core/breeding/inbreeding.h"

#include <algorithm>
#include <queue>

namespace Gorvane::Breeding {

namespace Internal {

int breedingAnimalsAtOnce(const Pedigree &pedigree)
{
    const std::vector<qint32> last = pedigree.lastOffspring();
    std::vector<int> leaving(size_t(pedigree.size()) + 1, 0);
    int now = 0;
    int most = 0;
    for (int i = 0; i < pedigree.size(); ++i) {
        if (last[size_t(i)] > i) {
            ++now;
            ++leaving[size_t(last[size_t(i)])];
        }
        most = std::max(most, now);
        now -= leaving[size_t(i)];
    }
    return most;
}

namespace {

// The relationships among the breeding animals: a square table whose rows and columns are
// slots. Slots are handed out in the order animals arrive, so for two slots x < y the entry
// (y, x) was written when y arrived. The entries (x, y) above that are copied over in blocks of
// new slots at a time, so that an arrival writes one row instead of a column across the table.
// When the slots run out, the table is packed: the animals still breeding move to the front.
class RelationshipTable
{
public:
    static constexpr int Block = 32;

    explicit RelationshipTable(int capacity) : m_capacity(capacity), m_cells(size_t(capacity) * size_t(capacity), 0.0)
    {
        m_animalOfSlot.reserve(size_t(capacity));
    }

    // The relationship of the animals in slots X and Y.
    double at(int x, int y) const
    {
        return x >= y ? m_cells[index(x, y)] : m_cells[index(y, x)];
    }

    // Takes ANIMAL in with its parents' slots (-1 unknown) and its own relationship to itself,
    // 1 + its inbreeding; returns its slot. SLOTOF is updated when the table is packed.
    int add(int animal, int sireSlotIn, int damSlotIn, double self, std::vector<qint32> &slotOf,
            const std::vector<char> &gone)
    {
        int sireSlot = sireSlotIn;
        int damSlot = damSlotIn;
        if (m_used == m_capacity) {
            pack(slotOf, gone);
            sireSlot = sireSlot >= 0 ? slotOf[size_t(m_parentAnimal[0])] : -1;
            damSlot = damSlot >= 0 ? slotOf[size_t(m_parentAnimal[1])] : -1;
        }
        const int k = m_used++;
        m_animalOfSlot.push_back(animal);
        double *row = &m_cells[index(k, 0)];
        // Entries of slots copied over already are read along the parent's row; the newest
        // slots are read down their own rows.
        const int copied = std::min(m_copied, k);
        if (sireSlot >= 0 && damSlot >= 0) {
            const double *s = &m_cells[index(sireSlot, 0)];
            const double *d = &m_cells[index(damSlot, 0)];
            for (int j = 0; j < copied; ++j)
                row[j] = 0.5 * (s[j] + d[j]);
            for (int j = copied; j < k; ++j)
                row[j] = 0.5 * (at(sireSlot, j) + at(damSlot, j));
        } else if (sireSlot >= 0 || damSlot >= 0) {
            const int p = sireSlot >= 0 ? sireSlot : damSlot;
            const double *s = &m_cells[index(p, 0)];
            for (int j = 0; j < copied; ++j)
                row[j] = 0.5 * s[j];
            for (int j = copied; j < k; ++j)
                row[j] = 0.5 * at(p, j);
        } else {
            std::fill(row, row + k, 0.0);
        }
        row[k] = self;
        if (m_used - m_copied >= Block)
            copyOver();
        return k;
    }

    // Remembers the parents of the animal about to be added, for a packing in between.
    void setParents(int sireAnimal, int damAnimal)
    {
        m_parentAnimal[0] = sireAnimal;
        m_parentAnimal[1] = damAnimal;
    }

private:
    size_t index(int row, int column) const { return size_t(row) * size_t(m_capacity) + size_t(column); }

    // Copies the entries of the newest slots into the rows above them: (y, p) := (p, y).
    void copyOver()
    {
        for (int y = 0; y < m_used; ++y) {
            double *row = &m_cells[index(y, 0)];
            for (int p = std::max(m_copied, y + 1); p < m_used; ++p)
                row[p] = m_cells[index(p, y)];
        }
        m_copied = m_used;
    }

    // Moves the animals still breeding to the front slots, in their order, rows and columns
    // alike. Rows move up and entries move left, so copying in ascending order never reads an
    // entry it has overwritten.
    void pack(std::vector<qint32> &slotOf, const std::vector<char> &gone)
    {
        copyOver();
        std::vector<int> kept;
        for (int slot = 0; slot < m_used; ++slot) {
            if (!gone[size_t(m_animalOfSlot[size_t(slot)])])
                kept.push_back(slot);
        }
        const int n = int(kept.size());
        for (int a = 0; a < n; ++a) {
            const int from = kept[size_t(a)];
            for (int b = 0; b < n; ++b)
                m_cells[index(a, b)] = m_cells[index(from, kept[size_t(b)])];
        }
        std::vector<int> animals(static_cast<size_t>(n));
        for (int a = 0; a < n; ++a) {
            animals[size_t(a)] = m_animalOfSlot[size_t(kept[size_t(a)])];
            slotOf[size_t(animals[size_t(a)])] = a;
        }
        m_animalOfSlot.assign(animals.begin(), animals.end());
        m_used = n;
        m_copied = n;
    }

    int m_capacity;
    std::vector<double> m_cells;
    std::vector<int> m_animalOfSlot;
    int m_used = 0;
    int m_copied = 0;
    int m_parentAnimal[2] = {-1, -1};
};

} // namespace

std::optional<std::vector<double>> tabularInbreeding(const Pedigree &pedigree, qint64 maxCells)
{
    const int n = pedigree.size();
    std::vector<double> f(size_t(n), 0.0);
    const std::vector<qint32> last = pedigree.lastOffspring();
    const int most = breedingAnimalsAtOnce(pedigree);
    // Room for half as many again as breed at once, so that packing, which costs about the
    // square of the animals kept, comes seldom enough to cost little per animal.
    int capacity = most + std::max(most / 2, 2 * RelationshipTable::Block);
    capacity = (capacity + 7) / 8 * 8;
    if (qint64(capacity) * capacity > maxCells)
        return std::nullopt;
    RelationshipTable table(capacity);

    // The animals leaving after each one: those whose last offspring it is.
    std::vector<int> leaveStart(size_t(n) + 1, 0);
    for (int i = 0; i < n; ++i) {
        if (last[size_t(i)] > i)
            ++leaveStart[size_t(last[size_t(i)]) + 1];
    }
    for (int i = 0; i < n; ++i)
        leaveStart[size_t(i) + 1] += leaveStart[size_t(i)];
    std::vector<int> leavers(static_cast<size_t>(leaveStart[size_t(n)]));
    {
        std::vector<int> fill(leaveStart.begin(), leaveStart.end() - 1);
        for (int i = 0; i < n; ++i) {
            if (last[size_t(i)] > i)
                leavers[size_t(fill[size_t(last[size_t(i)])]++)] = i;
        }
    }

    std::vector<qint32> slotOf(size_t(n), -1);
    std::vector<char> gone(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        const int s = pedigree.sire(i);
        const int d = pedigree.dam(i);
        const int sireSlot = s >= 0 ? slotOf[size_t(s)] : -1;
        const int damSlot = d >= 0 ? slotOf[size_t(d)] : -1;
        if (sireSlot >= 0 && damSlot >= 0)
            f[size_t(i)] = 0.5 * table.at(sireSlot, damSlot);
        if (last[size_t(i)] > i) {
            table.setParents(s, d);
            slotOf[size_t(i)] = table.add(i, sireSlot, damSlot, 1.0 + f[size_t(i)], slotOf, gone);
        }
        for (int k = leaveStart[size_t(i)]; k < leaveStart[size_t(i) + 1]; ++k)
            gone[size_t(leavers[size_t(k)])] = 1;
    }
    return f;
}

std::vector<double> tracedInbreeding(const Pedigree &pedigree)
{
    const int n = pedigree.size();
    std::vector<double> f(size_t(n), 0.0);
    // Mendelian sampling variance of each animal: 1 for a founder, 0.75 - F/4 with one parent
    // known, 0.5 - (Fs + Fd)/4 with both.
    std::vector<double> variance(size_t(n), 1.0);
    std::vector<double> share(size_t(n), 0.0);
    std::vector<char> listed(size_t(n), 0);
    std::priority_queue<int> ancestors;
    for (int i = 0; i < n; ++i) {
        const int s = pedigree.sire(i);
        const int d = pedigree.dam(i);
        const double fs = s >= 0 ? f[size_t(s)] : -1.0;
        const double fd = d >= 0 ? f[size_t(d)] : -1.0;
        variance[size_t(i)] = 0.5 - 0.25 * (fs + fd);
        if (s < 0 || d < 0)
            continue; // no common ancestor without both parents
        if (i > 0 && s == pedigree.sire(i - 1) && d == pedigree.dam(i - 1)) {
            f[size_t(i)] = f[size_t(i - 1)]; // a full sibling of the one before
            continue;
        }
        double sum = 0.0;
        share[size_t(i)] = 1.0;
        ancestors.push(i);
        listed[size_t(i)] = 1;
        while (!ancestors.empty()) {
            const int j = ancestors.top();
            ancestors.pop();
            listed[size_t(j)] = 0;
            const double l = share[size_t(j)];
            share[size_t(j)] = 0.0;
            for (int p : {pedigree.sire(j), pedigree.dam(j)}) {
                if (p < 0)
                    continue;
                share[size_t(p)] += 0.5 * l;
                if (!listed[size_t(p)]) {
                    listed[size_t(p)] = 1;
                    ancestors.push(p);
                }
            }
            sum += l * l * variance[size_t(j)];
        }
        f[size_t(i)] = sum - 1.0;
    }
    return f;
}

} // namespace Internal

std::vector<double> inbreeding(const Pedigree &pedigree)
{
    if (std::optional<std::vector<double>> tabular =
            Internal::tabularInbreeding(pedigree, Internal::DefaultTableCells))
        return std::move(*tabular);
    return Internal::tracedInbreeding(pedigree);
}

} // namespace Gorvane::Breeding
