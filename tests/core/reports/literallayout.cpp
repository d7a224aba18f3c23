/*
 * Lays out the register chart by brute force, for comparison in tests. Each entry with neither a
 * father row nor a mother row starts a recursive descent, and every step of it scans the whole
 * list for children of the current row. Literal carries the list, the constants, the running
 * maxima and the depth through the descent. Place keeps the first position an entry gets, and each
 * mate is placed beside the parent before that child's subtree.
 */
#include "literallayout.h"

#include <algorithm>

namespace Gorvane::Testing {

namespace {

struct Literal
{
    LayoutList &list;
    const LayoutConstants &c;
    int maxX = 0;
    int maxY = 0;
    int depth = 0;

    int entryOf(int row) const
    {
        for (int i = 0; i < list.size(); ++i) {
            if (list.at(i).Row == row)
                return i;
        }
        return -1;
    }

    void Place(int i, int x, int y)
    {
        LayoutEntry &e = list[i];
        // An entry whose Left and Top are both positive keeps its first place, so later paths that
        // reach it change nothing.
        if (e.Left > 0 && e.Top > 0)
            return;
        e.Left = x;
        e.Top = y;
        e.Level = depth + c.levelOffset;
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }

    void PlaceSubtree(int i, int x, int y)
    {
        Place(i, x, y);
        ++depth;
        int m = 0;
        int children = 0;
        const int row = list.at(i).Row;
        for (int j = 0; j < list.size(); ++j) {
            const int father = list.at(j).FatherRow;
            const int mother = list.at(j).MotherRow;
            if (father != row && mother != row)
                continue;
            const int other = father == row ? mother : father;
            if (other >= 0) {
                m += c.hStep;
                Place(entryOf(other), x + m, y);
            }
            // Children step right from x + 50 by hStep each; in the first test example Pup lands
            // at 50 + 50 = 100, one vStep below Sire.
            PlaceSubtree(j, x + 50 + children * c.hStep, y + c.vStep);
            ++children;
        }
        --depth;
    }
};

} // namespace

LayoutBounds LiteralLayoutRegisterChart(LayoutList &list, const LayoutConstants &constants)
{
    Literal l{list, constants};
    l.maxX = constants.startX;
    l.maxY = 10;
    l.depth = 0;
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).FatherRow < 0 && list.at(i).MotherRow < 0)
            l.PlaceSubtree(i, l.maxX + constants.hStep, 10);
    }
    return {l.maxX, l.maxY};
}

} // namespace Gorvane::Testing
