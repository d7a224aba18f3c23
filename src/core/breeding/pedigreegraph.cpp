/*
 * Turns the register's father and mother fields into a graph of node numbers, either for every row
 * (where node equals row) or for some rows plus the ancestors found breadth first from them.
 * build() orders the nodes parents first and turns the ordered ones into a Pedigree numbered by
 * place in that order. Nodes that never become ready, because they sit on a loop of parentage or
 * descend from one, keep position -1. knotsOf groups those nodes into strongly connected knots so
 * that build() can name one shortest loop per knot. nodeOf, animalOf, isBlocked and loopOf answer
 * by register row through that shared state.
 */
#include "core/breeding/pedigreegraph.h"


#include <algorithm>
#include <queue>

namespace Gorvane::Breeding {

namespace {

// The strongly connected knots of the animals left out of the order, found without recursion
// (a loop near the founders can leave a whole register out). Edges lead from an animal to its
// parents. Returns each node's knot number, -1 for nodes not in NODES.
std::vector<int> knotsOf(const std::vector<int> &nodes, const std::vector<qint32> &sire,
                         const std::vector<qint32> &dam, const std::vector<char> &inSet, int *knotCount)
{
    const size_t n = sire.size();
    // index is each node's visit number and low is the smallest visit number it reaches through
    // nodes still on the stack; a node whose low equals its own index closes a knot.
    std::vector<int> index(n, -1), low(n, 0), knot(n, -1);
    std::vector<char> onStack(n, 0);
    std::vector<int> stack;
    struct Frame
    {
        int node;
        int edge; // 0 sire, 1 dam, 2 done
    };
    // calls stands in for recursion: each frame remembers which of the two parent edges to try
    // next, so a long chain of ancestors cannot exhaust the call stack.
    std::vector<Frame> calls;
    int counter = 0;
    int knots = 0;
    auto parentOf = [&](int node, int edge) { return edge == 0 ? sire[size_t(node)] : dam[size_t(node)]; };

    for (int start : nodes) {
        if (index[size_t(start)] >= 0)
            continue;
        calls.push_back({start, 0});
        index[size_t(start)] = low[size_t(start)] = counter++;
        stack.push_back(start);
        onStack[size_t(start)] = 1;
        while (!calls.empty()) {
            Frame &f = calls.back();
            if (f.edge < 2) {
                // The edge counter advances before the parent is examined, so a frame resumed
                // after its child returns goes on with the next edge.
                const int p = parentOf(f.node, f.edge++);
                // Parents outside the left-out set are ordered animals and cannot share a loop
                // with this one, so they are not followed.
                if (p < 0 || !inSet[size_t(p)])
                    continue;
                if (index[size_t(p)] < 0) {
                    index[size_t(p)] = low[size_t(p)] = counter++;
                    stack.push_back(p);
                    onStack[size_t(p)] = 1;
                    calls.push_back({p, 0});
                } else if (onStack[size_t(p)]) {
                    low[size_t(f.node)] = std::min(low[size_t(f.node)], index[size_t(p)]);
                }
                continue;
            }
            const int node = f.node;
            calls.pop_back();
            // Passing the finished node's low up to its caller does what the return of a recursive
            // call would do.
            if (!calls.empty())
                low[size_t(calls.back().node)] = std::min(low[size_t(calls.back().node)], low[size_t(node)]);
            if (low[size_t(node)] == index[size_t(node)]) {
                int member;
                do {
                    member = stack.back();
                    stack.pop_back();
                    onStack[size_t(member)] = 0;
                    // Knots are numbered in the order they close, so every knot among a knot's
                    // ancestors closes first and gets a smaller number.
                    knot[size_t(member)] = knots;
                } while (member != node);
                ++knots;
            }
        }
    }
    *knotCount = knots;
    return knot;
}

} // namespace

PedigreeGraph PedigreeGraph::whole(const TAnimalRegister &reg)
{
    // Node numbers equal register rows here, so nodeOf needs no map; whatever FindAnimal returns
    // is stored, and build() treats any negative number as no parent.
    PedigreeGraph g;
    g.m_wholeRegister = true;
    const int n = reg.count();
    g.m_rows.resize(size_t(n));
    g.m_sire.resize(size_t(n));
    g.m_dam.resize(size_t(n));
    for (int row = 0; row < n; ++row) {
        g.m_rows[size_t(row)] = row;
        g.m_sire[size_t(row)] = reg.FindAnimal(reg.FieldOf(row, Field::FAT));
        g.m_dam[size_t(row)] = reg.FindAnimal(reg.FieldOf(row, Field::MOT));
    }
    g.build();
    return g;
}

PedigreeGraph PedigreeGraph::ancestryOf(const TAnimalRegister &reg, const QList<int> &rows)
{
    PedigreeGraph g;
    // Gives ROW a node number the first time it is seen and the same number afterwards, so
    // duplicates in ROWS and ancestors shared by several lines become one node; a new node has no
    // parents until its own turn in the loop below.
    auto take = [&](int row) {
        const auto [it, added] = g.m_nodeOfRow.emplace(row, int(g.m_rows.size()));
        if (added) {
            g.m_rows.push_back(row);
            g.m_sire.push_back(-1);
            g.m_dam.push_back(-1);
        }
        return it->second;
    };
    for (int row : rows) {
        // Rows the register does not hold are dropped, so the graph may have fewer roots than
        // ROWS.
        if (reg.isValidRow(row))
            take(row);
    }
    // Parents found breadth first; each animal's parents are looked up once.
    for (size_t next = 0; next < g.m_rows.size(); ++next) {
        const int row = g.m_rows[next];
        const int sireRow = reg.FindAnimal(reg.FieldOf(row, Field::FAT));
        const int damRow = reg.FindAnimal(reg.FieldOf(row, Field::MOT));
        // Taking a new parent appends it to m_rows, which is how the loop reaches it; the loop
        // ends because each row is taken only once.
        const int sire = sireRow >= 0 ? take(sireRow) : -1;
        const int dam = damRow >= 0 ? take(damRow) : -1;
        g.m_sire[next] = sire;
        g.m_dam[next] = dam;
    }
    g.build();
    return g;
}

void PedigreeGraph::build()
{
    const int n = int(m_rows.size());
    m_position.assign(size_t(n), -1);
    m_order.clear();
    m_order.reserve(size_t(n));

    // Most registers list parents before their offspring: then the register order is the order.
    bool inRowOrder = true;
    // A parent with a later or equal row, including an animal that is its own parent, rules out
    // the shortcut.
    for (int node = 0; node < n && inRowOrder; ++node) {
        for (int p : {m_sire[size_t(node)], m_dam[size_t(node)]}) {
            if (p >= 0 && m_rows[size_t(p)] >= m_rows[size_t(node)])
                inRowOrder = false;
        }
    }
    if (inRowOrder) {
        for (int node = 0; node < n; ++node)
            m_order.push_back(node);
        // For the whole register the nodes are already in row order, but an ancestry's nodes are
        // in breadth-first order and need the sort. Every parent's row is lower than its child's,
        // so parents come first.
        std::sort(m_order.begin(), m_order.end(),
                  [this](int a, int b) { return m_rows[size_t(a)] < m_rows[size_t(b)]; });
    } else {
        // Otherwise the ready animal of the lowest row goes first, so that the order stays as
        // near the register's as the parents allow.
        std::vector<int> waiting(size_t(n), 0);
        // childStart is a compressed list of children: counts are stored one slot to the right and
        // then summed, so node p's children fill children[childStart[p], childStart[p+1]). Leading
        // counts 0, 2, 1 become starts 0, 2, 3.
        std::vector<int> childStart(size_t(n) + 1, 0);
        for (int node = 0; node < n; ++node) {
            for (int p : {m_sire[size_t(node)], m_dam[size_t(node)]}) {
                if (p >= 0) {
                    // When sire and dam are the same node, that parent is counted twice and the
                    // child is listed twice under it, so both decrements below are needed before
                    // the child is ready.
                    ++waiting[size_t(node)];
                    ++childStart[size_t(p) + 1];
                }
            }
        }
        for (int node = 0; node < n; ++node)
            childStart[size_t(node) + 1] += childStart[size_t(node)];
        std::vector<int> children(static_cast<size_t>(childStart[size_t(n)]));
        std::vector<int> fill(childStart.begin(), childStart.end() - 1);
        for (int node = 0; node < n; ++node) {
            for (int p : {m_sire[size_t(node)], m_dam[size_t(node)]}) {
                if (p >= 0)
                    children[size_t(fill[size_t(p)]++)] = node;
            }
        }
        auto later = [this](int a, int b) { return m_rows[size_t(a)] > m_rows[size_t(b)]; };
        // With later as the comparator, the top of the queue is the ready node with the lowest
        // row.
        std::priority_queue<int, std::vector<int>, decltype(later)> ready(later);
        for (int node = 0; node < n; ++node) {
            if (waiting[size_t(node)] == 0)
                ready.push(node);
        }
        while (!ready.empty()) {
            const int node = ready.top();
            ready.pop();
            m_order.push_back(node);
            for (int c = childStart[size_t(node)]; c < childStart[size_t(node) + 1]; ++c) {
                // A node on a loop never reaches zero waiting parents, nor does any descendant of
                // it, so they stay out of m_order.
                if (--waiting[size_t(children[size_t(c)])] == 0)
                    ready.push(children[size_t(c)]);
            }
        }
    }
    for (size_t k = 0; k < m_order.size(); ++k)
        m_position[size_t(m_order[k])] = qint32(k);

    // Every parent of an ordered node is ordered earlier, so the Pedigree receives smaller numbers
    // for parents than for their offspring.
    m_pedigree = Pedigree();
    m_pedigree.reserve(int(m_order.size()));
    for (int node : m_order) {
        const int s = m_sire[size_t(node)];
        const int d = m_dam[size_t(node)];
        m_pedigree.add(s >= 0 ? m_position[size_t(s)] : -1, d >= 0 ? m_position[size_t(d)] : -1);
    }

    if (int(m_order.size()) == n)
        return;
    // The animals left out are on a loop or below one. Each knot of animals that are each
    // other's ancestors holds a loop; one is named per knot, from its earliest row round.
    std::vector<int> left;
    std::vector<char> inSet(size_t(n), 0);
    for (int node = 0; node < n; ++node) {
        if (m_position[size_t(node)] < 0) {
            left.push_back(node);
            inSet[size_t(node)] = 1;
        }
    }
    // Sorted by row so that the first member of a knot met below, whose row begins the knot's
    // loop, is its earliest row.
    std::sort(left.begin(), left.end(), [this](int a, int b) { return m_rows[size_t(a)] < m_rows[size_t(b)]; });
    int knotCount = 0;
    const std::vector<int> knot = knotsOf(left, m_sire, m_dam, inSet, &knotCount);
    std::vector<int> knotSize(size_t(knotCount), 0);
    for (int node : left)
        ++knotSize[size_t(knot[size_t(node)])];
    std::vector<char> named(size_t(knotCount), 0);
    for (int start : left) {
        const int k = knot[size_t(start)];
        // A knot of one animal holds a loop only if that animal is its own parent; otherwise it
        // only descends from a loop and is skipped.
        const bool ownParent = m_sire[size_t(start)] == start || m_dam[size_t(start)] == start;
        if (named[size_t(k)] || (knotSize[size_t(k)] == 1 && !ownParent))
            continue;
        named[size_t(k)] = 1;
        // The shortest way up from START through its knot back to it.
        std::unordered_map<int, int> cameFrom;
        // The search climbs only through parents in the same knot. Because a knot of two or more
        // is strongly connected, it comes back to START.
        std::vector<int> queue{start};
        int last = ownParent ? start : -1;
        for (size_t next = 0; next < queue.size() && last < 0; ++next) {
            const int node = queue[next];
            for (int p : {m_sire[size_t(node)], m_dam[size_t(node)]}) {
                if (p < 0 || !inSet[size_t(p)] || knot[size_t(p)] != k)
                    continue;
                if (p == start) {
                    last = node;
                    break;
                }
                // cameFrom maps each reached parent to the child it was first reached from, so
                // each node is queued once and the recorded path is a shortest one.
                if (cameFrom.emplace(p, node).second)
                    queue.push_back(p);
            }
        }
        QList<int> loop;
        // Walking cameFrom from LAST down to START and prepending gives START, its parent on the
        // path, that one's parent and so on to LAST, whose parent is START. For an animal that is
        // its own parent the loop is just [START].
        for (int node = last; node != start; node = cameFrom.at(node))
            loop.prepend(m_rows[size_t(node)]);
        loop.prepend(m_rows[size_t(start)]);
        m_loops.append(loop);
    }
}

int PedigreeGraph::nodeOf(int row) const
{
    // For the whole register node numbers are rows, so any row in range is its own node.
    if (m_wholeRegister)
        return row >= 0 && row < int(m_rows.size()) ? row : -1;
    const auto it = m_nodeOfRow.find(row);
    return it == m_nodeOfRow.end() ? -1 : it->second;
}

int PedigreeGraph::animalOf(int row) const
{
    const int node = nodeOf(row);
    // Gives -1 both for a row outside the graph and for one kept out of the order.
    return node < 0 ? -1 : m_position[size_t(node)];
}

bool PedigreeGraph::isBlocked(int row) const
{
    const int node = nodeOf(row);
    // A row the graph does not hold counts as not blocked.
    return node >= 0 && m_position[size_t(node)] < 0;
}

int PedigreeGraph::loopOf(int row) const
{
    if (!isBlocked(row))
        return -1;
    // The nearest blocked ancestor (or the animal itself) that is on a named loop.
    std::unordered_map<int, int> loopOfRow;
    for (int i = 0; i < int(m_loops.size()); ++i) {
        for (int r : m_loops.at(i))
            loopOfRow.emplace(r, i);
    }
    std::vector<int> queue{nodeOf(row)};
    std::vector<char> seen(m_rows.size(), 0);
    seen[size_t(queue.front())] = 1;
    // Breadth first over blocked parents only, so the loop returned is the one fewest generations
    // up; ordered parents cannot lead to a loop.
    for (size_t next = 0; next < queue.size(); ++next) {
        const int node = queue[next];
        const auto it = loopOfRow.find(m_rows[size_t(node)]);
        if (it != loopOfRow.end())
            return it->second;
        for (int p : {m_sire[size_t(node)], m_dam[size_t(node)]}) {
            if (p >= 0 && m_position[size_t(p)] < 0 && !seen[size_t(p)]) {
                seen[size_t(p)] = 1;
                queue.push_back(p);
            }
        }
    }
    // Every blocked animal reaches a knot; a knot without a named loop does not exist.
    return m_loops.isEmpty() ? -1 : 0;
}

} // namespace Gorvane::Breeding
