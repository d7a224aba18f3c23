#pragma once

#include "core/register/animalregister.h"
#include "core/util/progress.h"

#include <QList>
#include <QSize>
#include <QString>

#include <array>
#include <functional>

namespace Gorvane {

// One animal of the register chart while it is laid out. Left and Top are the origin of the
// animal's slot in pixels (0 while not placed); Level is the descent depth at which it was
// placed, which the page chart later uses as its connector counter.
struct LayoutEntry
{
    int Row = -1;
    int SexCode = -1; // 0 "M", 1 "F", -1 anything else
    int FatherRow = -1;
    int MotherRow = -1;
    int Left = 0;
    int Top = 0;
    int Level = 0;

    bool isPlaced() const { return Left > 0 && Top > 0; }
};

// The layout list: one entry per register row.
using LayoutList = QList<LayoutEntry>;

// The numbers the register chart is laid out with: the picture's (graphic tree window) or the
// page's (hypertext tree window).
struct LayoutConstants
{
    int startX;        // start value of the rightmost-x tracker
    int hStep;         // between founders' subtrees, mates and siblings
    int vStep;         // from a parent's row to its children's row
    int childIndent;   // a child stands this far right of its parent's x
    int top;           // top of the founders' row
    int margin;        // added to the rightmost x and lowest y for the extent
    qint64 extentCap;  // largest width times height of the picture
    int levelOffset;   // Level stored by Place is the depth plus this

    static const LayoutConstants &picture();
    static const LayoutConstants &page();
};

// The rightmost x and lowest y used by a laid-out chart.
struct LayoutBounds
{
    int maxX = 0;
    int maxY = 0;
};

// Advances a progress gauge one step per entry of each pass, reporting only when the shown
// position could change, so a pass over 100,000 animals does not run the window's messages
// 100,000 times.
class LayoutGauge
{
public:
    LayoutGauge(ProgressSink &sink, qint64 maximum);
    void advance(qint64 steps = 1);
    qint64 position() const { return m_position; }

private:
    ProgressSink &m_sink;
    qint64 m_maximum;
    qint64 m_position = 0;
    qint64 m_nextReport = 0;
};

// One entry per register row, in row order. FatherRow and MotherRow are FindAnimal of FAT and
// MOT, and are looked up only for animals whose name is not blank: an animal without a name
// is always a founder.
LayoutList BuildLayoutList(const TAnimalRegister &reg, LayoutGauge *gauge = nullptr);

// Stable ordering by SexCode: other sexes first, then males, then females, each in register
// order. Every later pass over the list runs in this order.
void SortBySex(LayoutList &list, LayoutGauge *gauge = nullptr);

// Places every entry reachable from a founder: each founder's subtree one step right of all
// placed before it, mates beside their partner, children one row lower. An animal keeps the
// first place it gets; its descent runs once, so the layout ends on registers with loops of
// parentage and takes time in proportion to animals plus parent links. Animals that no founder
// reaches keep Left = Top = 0.
LayoutBounds LayoutRegisterChart(LayoutList &list, const LayoutConstants &constants,
                                 LayoutGauge *gauge = nullptr);

// The picture or page size for the bounds: each plus the margin, then, when the area passes the
// cap, the height cut to fit it (the width stays, give or take rounding).
QSize ChartExtent(const LayoutBounds &bounds, const LayoutConstants &constants);
// The same without the cap: the size that holds every placed box.
QSize UncappedExtent(const LayoutBounds &bounds, const LayoutConstants &constants);

// The list position of every register row's entry (-1 for a row without one).
QList<int> EntryPositions(const LayoutList &list, int rowCount);

// The pedigree chart's ancestors: generations 1 (parents) to 6, each a male and a female
// series of 2^(g-1) entries.
inline constexpr int PedigreeGenerations = 6;

enum class AncestorSeries { Male, Female };

// Marks in an ancestor table of rows.
inline constexpr int UnknownAncestor = -1; // blank parent field or a name not in the register
inline constexpr int EmptyAncestor = -2;   // never stored: replaced by its couple's other member

// Receives one ancestor: the generation (1..6), the couple slot, the series it is filed in, and
// its register row or UnknownAncestor.
using AncestorStore = std::function<void(int generation, int slot, AncestorSeries series, int row)>;

// Walks six generations of ancestors from FATHERTEXT and MOTHERTEXT, depth first with the
// father's line first, calling STORE for all 63 couples (126 entries), unknown ancestors
// included, so couple k of generation g + 1 always holds the parents of the k-th entry of
// generation g (male 0, female 0, male 1, ...). A found ancestor is filed by its own SEX: a
// father whose SEX is not "M" lands in the female series and the mother then replaces him
// there. Returns max_hor: the deepest generation in which some parent field is filled in.
// GENERATIONS (at most six) cuts the walk shorter: a trial pedigree of five generations.
int CollectAncestors(const TAnimalRegister &reg, QStringView fatherText, QStringView motherText,
                     const AncestorStore &store, int generations = PedigreeGenerations);

// The ancestor table of one animal as register rows, as the graphic window keeps it.
struct AncestorTable
{
    std::array<QList<int>, PedigreeGenerations> male;
    std::array<QList<int>, PedigreeGenerations> female;
    int maxHor = 0;

    // The entry at generation G (1..6), slot K.
    int at(int g, int k, AncestorSeries series) const;
};

AncestorTable CollectAncestorRows(const TAnimalRegister &reg, int row, int generations = PedigreeGenerations);

} // namespace Gorvane
