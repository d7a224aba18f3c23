#include "core/reports/treelayout.h"

#include "core/text/textutil.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Gorvane {

const LayoutConstants &LayoutConstants::picture()
{
    static const LayoutConstants c{-150, 200, 100, 50, 10, 300, 540000000, 0};
    return c;
}

const LayoutConstants &LayoutConstants::page()
{
    static const LayoutConstants c{-200, 250, 150, 50, 10, 300, 540000000, 1};
    return c;
}

LayoutGauge::LayoutGauge(ProgressSink &sink, qint64 maximum) : m_sink(sink), m_maximum(maximum) {}

void LayoutGauge::advance(qint64 steps)
{
    m_position += steps;
    if (m_position >= m_nextReport || m_position >= m_maximum) {
        m_sink.step(m_position);
        m_nextReport = m_position + std::max<qint64>(1, m_maximum / 200);
    }
}

namespace {

int sexCode(QStringView sex)
{
    if (sex == QLatin1String(SexMale))
        return 0;
    if (sex == QLatin1String(SexFemale))
        return 1;
    return -1;
}

// Keeps positions inside int on absurd registers (hundreds of thousands of siblings side by
// side); no real chart comes near.
constexpr qint64 PositionLimit = std::numeric_limits<int>::max() / 2;

int clampPosition(qint64 v)
{
    return int(std::min(v, PositionLimit));
}

// The descent of the register chart. Children are found through an index built once, and each
// animal's descent runs at most once: on a register without loops a second descent would only
// meet animals already placed, so skipping it changes nothing, and on a register with loops it
// is what makes the layout end. The descent keeps its own stack, as a line of many thousand
// generations would overflow the call stack.
class ChartLayout
{
public:
    ChartLayout(LayoutList &list, const LayoutConstants &constants)
        : m_list(list), m_c(constants), m_maxX(constants.startX), m_maxY(constants.top)
    {
        const int n = int(list.size());
        int rowCount = 0;
        for (const LayoutEntry &e : list)
            rowCount = std::max({rowCount, e.Row + 1, e.FatherRow + 1, e.MotherRow + 1});
        m_position = EntryPositions(list, rowCount);

        // Children of each entry, in list order (compressed rows: m_childStart[p] to
        // m_childStart[p + 1] in m_children). A child whose two parents are the same animal
        // counts once.
        m_childStart.fill(0, n + 1);
        auto forEachParent = [&](const LayoutEntry &child, auto &&visit) {
            const int father = child.FatherRow >= 0 ? m_position.value(child.FatherRow, -1) : -1;
            const int mother = child.MotherRow >= 0 ? m_position.value(child.MotherRow, -1) : -1;
            if (father >= 0)
                visit(father);
            if (mother >= 0 && child.MotherRow != child.FatherRow)
                visit(mother);
        };
        for (const LayoutEntry &child : list)
            forEachParent(child, [&](int parent) { ++m_childStart[parent + 1]; });
        for (int p = 0; p < n; ++p)
            m_childStart[p + 1] += m_childStart[p];
        m_children.resize(m_childStart[n]);
        QList<int> fill(m_childStart.begin(), m_childStart.end() - 1);
        for (int i = 0; i < n; ++i)
            forEachParent(list.at(i), [&](int parent) { m_children[fill[parent]++] = i; });
        m_descended.fill(false, n);
    }

    LayoutBounds run(LayoutGauge *gauge)
    {
        for (int i = 0; i < m_list.size(); ++i) {
            const LayoutEntry &e = m_list.at(i);
            if (e.FatherRow < 0 && e.MotherRow < 0)
                PlaceSubtree(i, qint64(m_maxX) + m_c.hStep, m_c.top);
            if (gauge)
                gauge->advance();
        }
        return {m_maxX, m_maxY};
    }

private:
    struct Frame
    {
        int pos;
        qint64 x;
        qint64 y;
        qint64 mate;  // offset of the next mate on the parent's row
        int children; // children visited so far
        int next;     // next child in m_children
    };

    void Place(int pos, qint64 x, qint64 y)
    {
        LayoutEntry &e = m_list[pos];
        if (e.isPlaced())
            return;
        e.Left = clampPosition(x);
        e.Top = clampPosition(y);
        e.Level = int(m_stack.size()) + m_c.levelOffset;
        m_maxX = std::max(m_maxX, e.Left);
        m_maxY = std::max(m_maxY, e.Top);
    }

    // Place, then descend unless this animal's descent has already started.
    void enter(int pos, qint64 x, qint64 y)
    {
        Place(pos, x, y);
        if (m_descended[pos])
            return;
        m_descended[pos] = true;
        m_stack.append({pos, x, y, 0, 0, m_childStart[pos]});
    }

    void PlaceSubtree(int root, qint64 x, qint64 y)
    {
        enter(root, x, y);
        while (!m_stack.isEmpty()) {
            Frame &f = m_stack.last();
            if (f.next == m_childStart[f.pos + 1]) {
                m_stack.removeLast();
                continue;
            }
            const int childPos = m_children[f.next++];
            const LayoutEntry &child = m_list.at(childPos);
            const int row = m_list.at(f.pos).Row;
            const int other = child.FatherRow == row ? child.MotherRow : child.FatherRow;
            if (other >= 0) {
                // The mate stands on the parent's row, one step further right for every child
                // with a known other parent; only its first placement counts.
                f.mate += m_c.hStep;
                const int otherPos = m_position.value(other, -1);
                if (otherPos >= 0)
                    Place(otherPos, f.x + f.mate, f.y);
            }
            const qint64 cx = f.x + m_c.childIndent + qint64(f.children) * m_c.hStep;
            const qint64 cy = f.y + m_c.vStep;
            ++f.children;
            enter(childPos, cx, cy); // may grow the stack: F is not used after this
        }
    }

    LayoutList &m_list;
    const LayoutConstants &m_c;
    QList<int> m_position;
    QList<int> m_childStart;
    QList<int> m_children;
    QList<bool> m_descended;
    QList<Frame> m_stack;
    int m_maxX;
    int m_maxY;
};

// The pedigree walk of CollectAncestors: one couple counter per generation and the depth.
class AncestorWalk
{
public:
    AncestorWalk(const TAnimalRegister &reg, const AncestorStore &store, int generations)
        : m_reg(reg), m_store(store), m_generations(std::clamp(generations, 0, PedigreeGenerations))
    {
    }

    void collect(QStringView fatherText, QStringView motherText)
    {
        if (m_depth >= m_generations)
            return;
        const int g = ++m_depth;
        const int slot = m_couples[g]++;
        visit(g, slot, fatherText, AncestorSeries::Male);
        visit(g, slot, motherText, AncestorSeries::Female);
        if (!Text::IsBlank(fatherText) || !Text::IsBlank(motherText))
            m_maxHor = std::max(m_maxHor, g);
        --m_depth;
    }

    int maxHor() const { return m_maxHor; }

private:
    void visit(int g, int slot, QStringView text, AncestorSeries unknownSeries)
    {
        const int row = Text::IsBlank(text) ? -1 : m_reg.FindAnimal(text);
        if (row < 0) {
            m_store(g, slot, unknownSeries, UnknownAncestor);
            collect({}, {});
            return;
        }
        const bool male = m_reg.FieldOf(row, Field::SEX) == QLatin1String(SexMale);
        m_store(g, slot, male ? AncestorSeries::Male : AncestorSeries::Female, row);
        collect(m_reg.FieldOf(row, Field::FAT), m_reg.FieldOf(row, Field::MOT));
    }

    const TAnimalRegister &m_reg;
    const AncestorStore &m_store;
    int m_generations;
    std::array<int, PedigreeGenerations + 1> m_couples{};
    int m_depth = 0;
    int m_maxHor = 0;
};

} // namespace

LayoutList BuildLayoutList(const TAnimalRegister &reg, LayoutGauge *gauge)
{
    LayoutList list;
    list.reserve(reg.count());
    for (int row = 0; row < reg.count(); ++row) {
        LayoutEntry e;
        e.Row = row;
        e.SexCode = sexCode(reg.FieldOf(row, Field::SEX));
        if (!Text::IsBlank(reg.FieldOf(row, Field::NAM))) {
            e.FatherRow = reg.FindAnimal(reg.FieldOf(row, Field::FAT));
            e.MotherRow = reg.FindAnimal(reg.FieldOf(row, Field::MOT));
        }
        list.append(e);
        if (gauge)
            gauge->advance();
    }
    return list;
}

void SortBySex(LayoutList &list, LayoutGauge *gauge)
{
    std::stable_sort(list.begin(), list.end(),
                     [](const LayoutEntry &a, const LayoutEntry &b) { return a.SexCode < b.SexCode; });
    if (gauge)
        gauge->advance(list.size());
}

LayoutBounds LayoutRegisterChart(LayoutList &list, const LayoutConstants &constants, LayoutGauge *gauge)
{
    ChartLayout layout(list, constants);
    return layout.run(gauge);
}

QSize UncappedExtent(const LayoutBounds &bounds, const LayoutConstants &constants)
{
    return {bounds.maxX + constants.margin, bounds.maxY + constants.margin};
}

QSize ChartExtent(const LayoutBounds &bounds, const LayoutConstants &constants)
{
    const qint64 w = qint64(bounds.maxX) + constants.margin;
    qint64 h = qint64(bounds.maxY) + constants.margin;
    if (w * h <= constants.extentCap)
        return {int(w), int(h)};
    // Halves round to even, as the picture size always has.
    const double cap = double(constants.extentCap);
    h = std::max<qint64>(1, qint64(std::nearbyint(cap / double(w * h) * double(h))));
    const qint64 newW = qint64(std::nearbyint(cap / double(w * h) * double(w)));
    return {int(newW), int(h)};
}

QList<int> EntryPositions(const LayoutList &list, int rowCount)
{
    QList<int> positions(rowCount, -1);
    // The first entry of a row wins, as a search from the top of the list finds it.
    for (int i = int(list.size()) - 1; i >= 0; --i) {
        const int row = list.at(i).Row;
        if (row >= 0 && row < rowCount)
            positions[row] = i;
    }
    return positions;
}

int CollectAncestors(const TAnimalRegister &reg, QStringView fatherText, QStringView motherText,
                     const AncestorStore &store, int generations)
{
    AncestorWalk walk(reg, store, generations);
    walk.collect(fatherText, motherText);
    return walk.maxHor();
}

int AncestorTable::at(int g, int k, AncestorSeries series) const
{
    if (g < 1 || g > PedigreeGenerations)
        return EmptyAncestor;
    const QList<int> &list = series == AncestorSeries::Male ? male[g - 1] : female[g - 1];
    return list.value(k, EmptyAncestor);
}

AncestorTable CollectAncestorRows(const TAnimalRegister &reg, int row, int generations)
{
    AncestorTable table;
    for (int g = 1; g <= PedigreeGenerations; ++g) {
        table.male[g - 1] = QList<int>(1 << (g - 1), EmptyAncestor);
        table.female[g - 1] = QList<int>(1 << (g - 1), EmptyAncestor);
    }
    if (!reg.isValidRow(row))
        return table;
    table.maxHor = CollectAncestors(reg, reg.FieldOf(row, Field::FAT), reg.FieldOf(row, Field::MOT),
                                    [&](int g, int slot, AncestorSeries series, int found) {
                                        QList<int> &list = series == AncestorSeries::Male ? table.male[g - 1]
                                                                                          : table.female[g - 1];
                                        list[slot] = found;
                                    },
                                    generations);
    return table;
}

} // namespace Gorvane
