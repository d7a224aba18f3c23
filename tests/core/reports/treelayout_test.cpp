// The register chart's layout and the pedigree's ancestor walk.

#include "core/reports/treelayout.h"

#include "genregister/registergenerator.h"
#include "literallayout.h"
#include "registerfixture.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cctype>
#include <map>

using namespace Gorvane;
using Gorvane::Testing::Animal;
using Gorvane::Testing::makeRegister;

namespace {

// The three layout values of one entry; the defaulted == lets gtest compare whole maps of them.
struct Place
{
    int left;
    int top;
    int level;
    bool operator==(const Place &) const = default;
};

// gtest calls this to print a Place in failure messages.
void PrintTo(const Place &p, std::ostream *os)
{
    *os << "(" << p.left << ", " << p.top << ", level " << p.level << ")";
}

// The places of a laid-out list by register row.
std::map<int, Place> placesByRow(const LayoutList &list)
{
    // Keyed by Row, so the comparison does not depend on the order SortBySex leaves.
    std::map<int, Place> places;
    for (const LayoutEntry &e : list)
        places[e.Row] = {e.Left, e.Top, e.Level};
    return places;
}

// page picks LayoutConstants::page() over picture(); expected and bounds are the exact results.
struct LayoutCase
{
    const char *what;
    std::vector<Animal> animals;
    bool page;
    std::map<int, Place> expected; // by register row
    LayoutBounds bounds;
};

class LayoutExamples : public ::testing::TestWithParam<LayoutCase>
{
};

// Lays out the sorted list with the program's layout, then lays out a fresh list with the literal
// one and checks the same places and maxX.
TEST_P(LayoutExamples, PlacesEveryAnimal)
{
    const LayoutCase &c = GetParam();
    const TAnimalRegister reg = makeRegister(c.animals);
    LayoutList list = BuildLayoutList(reg);
    SortBySex(list);
    const LayoutBounds bounds =
        LayoutRegisterChart(list, c.page ? LayoutConstants::page() : LayoutConstants::picture());
    EXPECT_EQ(placesByRow(list), c.expected);
    EXPECT_EQ(bounds.maxX, c.bounds.maxX);
    EXPECT_EQ(bounds.maxY, c.bounds.maxY);

    // The program's layout and the literal one agree on every example without loops.
    LayoutList literal = BuildLayoutList(reg);
    SortBySex(literal);
    const LayoutBounds literalBounds =
        Testing::LiteralLayoutRegisterChart(literal, c.page ? LayoutConstants::page() : LayoutConstants::picture());
    EXPECT_EQ(placesByRow(literal), c.expected);
    EXPECT_EQ(literalBounds.maxX, c.bounds.maxX);
}

const QString M = QStringLiteral("M");
const QString F = QStringLiteral("F");
QString s(const char *text) { return QString::fromUtf8(text); }

// Worked trace of the two-dams case: Sire sits at 50; Dam1 is placed one hStep right at 250 and
// Pup1 at 50 + 50 = 100; Dam2 goes one more hStep right, at 450, and Pup2 at 100 + 200 = 300.
// Mates get level 1 because they are placed one level down. With page constants both steps and the
// level offset grow.
INSTANTIATE_TEST_SUITE_P(
    Part, LayoutExamples,
    ::testing::Values(
        LayoutCase{"second founder one step right of the first's subtree",
                   {{s("Sire")}, {s("Pup"), M, s("Sire")}, {s("Other")}},
                   false,
                   {{0, {50, 10, 0}}, {1, {100, 110, 1}}, {2, {300, 10, 0}}},
                   {300, 110}},
        LayoutCase{"sire with two dams",
                   {{s("Sire")}, {s("Dam1"), F}, {s("Dam2"), F}, {s("Pup1"), M, s("Sire"), s("Dam1")},
                    {s("Pup2"), F, s("Sire"), s("Dam2")}},
                   false,
                   {{0, {50, 10, 0}}, {1, {250, 10, 1}}, {2, {450, 10, 1}}, {3, {100, 110, 1}}, {4, {300, 110, 1}}},
                   {450, 110}},
        LayoutCase{"sire with two dams, page constants",
                   {{s("Sire")}, {s("Dam1"), F}, {s("Dam2"), F}, {s("Pup1"), M, s("Sire"), s("Dam1")},
                    {s("Pup2"), F, s("Sire"), s("Dam2")}},
                   true,
                   {{0, {50, 10, 1}}, {1, {300, 10, 2}}, {2, {550, 10, 2}}, {3, {100, 160, 2}}, {4, {350, 160, 2}}},
                   {550, 160}},
        LayoutCase{"child of two founders reached from the father, who sorts first",
                   {{s("Dam"), F}, {s("Sire")}, {s("Pup"), M, s("Sire"), s("Dam")}},
                   false,
                   {{0, {250, 10, 1}}, {1, {50, 10, 0}}, {2, {100, 110, 1}}},
                   {250, 110}},
        LayoutCase{"animals of other sex come first",
                   {{s("Sire")}, {s("Pup"), s(""), s("Sire")}, {s("Stray"), s("X")}},
                   false,
                   {{0, {250, 10, 0}}, {1, {300, 110, 1}}, {2, {50, 10, 0}}},
                   {300, 110}},
        LayoutCase{"blank name is a founder whatever its parents",
                   {{s("Sire")}, {s("  "), M, s("Sire")}},
                   false,
                   {{0, {50, 10, 0}}, {1, {250, 10, 0}}},
                   {250, 10}},
        LayoutCase{"duplicate name resolves to the lower row",
                   {{s("Rex")}, {s("Rex")}, {s("Pup"), M, s("Rex")}},
                   false,
                   {{0, {50, 10, 0}}, {1, {300, 10, 0}}, {2, {100, 110, 1}}},
                   {300, 110}},
        LayoutCase{"an animal that is both parents counts once",
                   {{s("Odd")}, {s("Pup"), M, s("Odd"), s("Odd")}},
                   false,
                   {{0, {50, 10, 0}}, {1, {100, 110, 1}}},
                   {100, 110}},
        LayoutCase{"three generations",
                   {{s("Sire")}, {s("Dam"), F}, {s("Son"), M, s("Sire"), s("Dam")}, {s("Mate"), F},
                    {s("Grand"), M, s("Son"), s("Mate")}},
                   false,
                   {{0, {50, 10, 0}}, {1, {250, 10, 1}}, {2, {100, 110, 1}}, {3, {300, 110, 2}}, {4, {150, 210, 2}}},
                   {300, 210}},
        // Mate is placed beside Son first; her own descent starts later, under Old, from the
        // place Old gives her, not from where she stands.
        LayoutCase{"descent runs from the position passed in",
                   {{s("Sire")}, {s("Son"), M, s("Sire")}, {s("Mate"), F, s("Old")}, {s("Grand"), M, s("Son"), s("Mate")},
                    {s("Old")}, {s("Kid"), F, s(""), s("Mate")}},
                   false,
                   {{0, {50, 10, 0}}, {1, {100, 110, 1}}, {2, {300, 110, 2}}, {3, {150, 210, 2}}, {4, {500, 10, 0}},
                    {5, {800, 210, 2}}},
                   {800, 210}}),
    [](const auto &info) {
        // Turns the description into a valid gtest parameter name by replacing every character
        // that is not a letter or digit with '_'; the cast to unsigned char keeps std::isalnum
        // defined for bytes above 127.
        std::string name = info.param.what;
        for (char &ch : name)
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// With nothing placed the extent is still not zero, and only its width differs between the two
// sets of constants.
TEST(TreeLayout, EmptyRegisterPlacesNothing)
{
    const TAnimalRegister reg;
    for (const bool page : {false, true}) {
        const LayoutConstants &c = page ? LayoutConstants::page() : LayoutConstants::picture();
        LayoutList list = BuildLayoutList(reg);
        const LayoutBounds bounds = LayoutRegisterChart(list, c);
        EXPECT_EQ(ChartExtent(bounds, c), QSize(page ? 100 : 150, 310));
    }
}

// Sex "" and lowercase "m" count as neither male nor female and come first, then the males, then
// the females; each group keeps register order, which gives 0, 3, 2, 4, 1, 5.
TEST(TreeLayout, SortBySexIsStable)
{
    const TAnimalRegister reg = makeRegister({{s("a"), s("")}, {s("b"), F}, {s("c"), M}, {s("d"), s("m")},
                                              {s("e"), M}, {s("f"), F}});
    LayoutList list = BuildLayoutList(reg);
    SortBySex(list);
    QList<int> rows;
    for (const LayoutEntry &e : list)
        rows.append(e.Row);
    EXPECT_EQ(rows, (QList<int>{0, 3, 2, 4, 1, 5}));
}

// The extent is each bound plus 300, capped at 1500 × 360000 = 540000000 pixels. Above the cap the
// width is kept and the height becomes the cap divided by the width, rounded down: 540000000 /
// 30000 = 18000 and 540000000 / 2000000 = 270.
TEST(TreeLayout, ExtentIsCutToTheCap)
{
    const LayoutConstants &c = LayoutConstants::picture();
    struct Case
    {
        LayoutBounds bounds;
        QSize extent;
    };
    const Case cases[] = {
        {{1500 - 300, 360000 - 300}, {1500, 360000}},    // exactly the cap: kept
        {{30000 - 300, 20000 - 300}, {30000, 18000}},    // 6e8 pixels: the height is cut
        {{33333 - 300, 20000 - 300}, {33333, 16200}},    // 16200.16 rounds down, the width stays
        {{2000000 - 300, 5000 - 300}, {2000000, 270}},   // a very wide chart keeps little height
    };
    for (const Case &k : cases)
        EXPECT_EQ(ChartExtent(k.bounds, c), k.extent) << k.bounds.maxX;
    // UncappedExtent gives the same sums without the cap.
    EXPECT_EQ(UncappedExtent({30000 - 300, 20000 - 300}, c), QSize(30000, 20000));
}

TEST(TreeLayout, LoopsOfParentageEnd)
{
    // Ann and Bob are each other's father; Ann's mother is a founder, so the loop is reachable.
    const TAnimalRegister reg = makeRegister({{s("Ann"), M, s("Bob"), s("Eve")}, {s("Bob"), M, s("Ann")},
                                              {s("Eve"), F}, {s("Self"), M, s("Self"), s("Eve")},
                                              {s("Cy"), M, s("Dee")}, {s("Dee"), M, s("Cy")}});
    LayoutList list = BuildLayoutList(reg);
    SortBySex(list);
    // The literal layout would never return on these loops, so only the program's layout is run
    // here.
    const LayoutBounds bounds = LayoutRegisterChart(list, LayoutConstants::picture());
    const auto places = placesByRow(list);
    EXPECT_EQ(places.at(2), (Place{50, 10, 0}));   // Eve, the only founder
    EXPECT_EQ(places.at(0), (Place{100, 110, 1})); // Ann, her first child
    EXPECT_EQ(places.at(1), (Place{250, 10, 1}));  // Bob, placed as Ann's mate first
    // Self, her second child, is its own father: it first stands beside her as a mate.
    EXPECT_EQ(places.at(3), (Place{450, 10, 1}));
    // Cy and Dee are reached by no founder: they stay unplaced and are not drawn.
    EXPECT_EQ(places.at(4), (Place{0, 0, 0}));
    EXPECT_EQ(places.at(5), (Place{0, 0, 0}));
    // The widest place is Self's, beside Eve.
    EXPECT_EQ(bounds.maxX, 450);
}

// The layout equals the literal one on registers without loops: generated ones, and small random
// ones with blank and duplicate names, unknown sexes, missing parents and a parent twice.
void expectSameAsLiteral(const TAnimalRegister &reg)
{
    for (const bool page : {false, true}) {
        const LayoutConstants &c = page ? LayoutConstants::page() : LayoutConstants::picture();
        LayoutList fast = BuildLayoutList(reg);
        SortBySex(fast);
        // The copy is taken after sorting, so both layouts start from the same order and entries
        // can be compared index by index.
        LayoutList literal = fast;
        const LayoutBounds a = LayoutRegisterChart(fast, c);
        const LayoutBounds b = Testing::LiteralLayoutRegisterChart(literal, c);
        ASSERT_EQ(fast.size(), literal.size());
        int placed = 0;
        for (qsizetype i = 0; i < fast.size(); ++i) {
            const LayoutEntry &x = fast.at(i);
            const LayoutEntry &y = literal.at(i);
            ASSERT_EQ((Place{x.Left, x.Top, x.Level}), (Place{y.Left, y.Top, y.Level})) << "row " << x.Row;
            placed += x.isPlaced();
        }
        // Each entry must have been reached from some founder.
        EXPECT_EQ(placed, fast.size()); // without loops every animal is reached
        EXPECT_EQ(a.maxX, b.maxX);
        EXPECT_EQ(a.maxY, b.maxY);
        EXPECT_EQ(ChartExtent(a, c), ChartExtent(b, c));
    }
}

TEST(TreeLayout, SameAsLiteralOnGeneratedRegisters)
{
    // The seed equals the size, so each generated register is the same on every run.
    for (const int animals : {60, 400, 1000}) {
        Generator::Options options;
        options.animals = animals;
        options.seed = quint32(animals);
        SCOPED_TRACE(animals);
        expectSameAsLiteral(Generator::generate(options).reg);
    }
}

TEST(TreeLayout, SameAsLiteralOnRandomSmallRegisters)
{
    const QStringList sexes = {M, F, QString(), s("?")};
    // 40 fixed seeds, each giving a register of 5 to 44 animals.
    for (quint32 seed = 1; seed <= 40; ++seed) {
        QRandomGenerator rng(seed);
        TAnimalRegister reg;
        const int n = 5 + int(rng.bounded(40));
        QStringList names;
        for (int i = 0; i < n; ++i) {
            AnimalValues v;
            const quint32 kind = rng.bounded(20);
            // Mostly unique names; a few blank, a few repeating an earlier one.
            v[size_t(Field::NAM)] = kind == 0 ? s(" ") : kind == 1 && i > 0 ? names.at(int(rng.bounded(i)))
                                                                           : QStringLiteral("A%1").arg(i);
            v[size_t(Field::SEX)] = sexes.at(int(rng.bounded(4)));
            // Three in four animals after the first get parents, and only earlier names are drawn,
            // which keeps the register free of loops.
            if (i > 0 && rng.bounded(4) != 0) {
                v[size_t(Field::FAT)] = names.at(int(rng.bounded(i)));
                // One in six mothers repeats the father, one in six is a name not in the register,
                // and the rest are earlier names.
                const quint32 m = rng.bounded(6);
                v[size_t(Field::MOT)] = m == 0 ? v[size_t(Field::FAT)] : m == 1 ? s("Nobody")
                                                                                 : names.at(int(rng.bounded(i)));
            }
            names.append(v[size_t(Field::NAM)]);
            reg.AppendAnimal(v);
        }
        SCOPED_TRACE(seed);
        expectSameAsLiteral(reg);
    }
}

// CollectAncestors: slots visited in the order the table is read back.
TEST(Ancestors, SixFullGenerationsFillEverySlotDepthFirst)
{
    // A complete pedigree: animal "a" with parents "a0" and "a1", theirs "a00" ... six deep.
    TAnimalRegister reg;
    // Appends animals depth first: the father's name adds '0' and the mother's adds '1', names
    // ending in '1' are female, and depth 6 animals have no parents, so there are 127 rows with
    // "a" at row 0.
    std::function<void(const QString &, int)> add = [&](const QString &name, int depth) {
        AnimalValues v;
        v[size_t(Field::NAM)] = name;
        v[size_t(Field::SEX)] = name.endsWith(QLatin1Char('1')) ? F : M;
        if (depth < 6) {
            v[size_t(Field::FAT)] = name + QLatin1Char('0');
            v[size_t(Field::MOT)] = name + QLatin1Char('1');
        }
        reg.AppendAnimal(v);
        if (depth < 6) {
            add(name + QLatin1Char('0'), depth + 1);
            add(name + QLatin1Char('1'), depth + 1);
        }
    };
    add(s("a"), 0);
    int stores = 0;
    const int maxHor = CollectAncestors(reg, s("a0"), s("a1"),
                                        [&](int, int, AncestorSeries, int) { ++stores; });
    EXPECT_EQ(maxHor, 6);
    // 2 + 4 + 8 + 16 + 32 + 64 = 126 slots across six generations, each stored once.
    EXPECT_EQ(stores, 126);

    const AncestorTable table = CollectAncestorRows(reg, 0);
    EXPECT_EQ(table.maxHor, 6);
    // Couple k of generation g + 1 holds the parents of entry k of generation g, read
    // male 0, female 0, male 1, female 1 ...
    for (int g = 1; g <= 6; ++g) {
        // Generation g holds 2^(g-1) couples.
        for (int k = 0; k < (1 << (g - 1)); ++k) {
            for (const AncestorSeries series : {AncestorSeries::Male, AncestorSeries::Female}) {
                const int row = table.at(g, k, series);
                ASSERT_GE(row, 0);
                // The name spells the path: one digit per generation, 0 for the father.
                QString path;
                // For example g = 2, k = 1, Female gives index 3, bits "11", so the expected name
                // is a11, the mother's mother.
                const int index = 2 * k + (series == AncestorSeries::Female);
                for (int bit = g - 1; bit >= 0; --bit)
                    path += QLatin1Char((index >> bit) & 1 ? '1' : '0');
                EXPECT_EQ(reg.FieldOf(row, Field::NAM), QString(s("a") + path));
            }
        }
    }
}

TEST(Ancestors, FatherFiledAsFemaleIsReplacedByTheMother)
{
    // Pa is named as father but filed as female, so the male slot is empty and the female slot
    // holds Ma's row 2.
    const TAnimalRegister reg = makeRegister({{s("Pup"), M, s("Pa"), s("Ma")}, {s("Pa"), F}, {s("Ma"), F}});
    const AncestorTable table = CollectAncestorRows(reg, 0);
    EXPECT_EQ(table.maxHor, 1);
    EXPECT_EQ(table.at(1, 0, AncestorSeries::Male), EmptyAncestor);
    EXPECT_EQ(table.at(1, 0, AncestorSeries::Female), 2);
}

TEST(Ancestors, UnknownAndPartialPedigrees)
{
    struct Case
    {
        const char *what;
        TAnimalRegister reg;
        int maxHor;
        int father;
        int mother;
    };
    // maxHor counts generations with any name filled in, even a name not in the register, while
    // the slot stays unknown when no row matches.
    const Case cases[] = {
        {"no parents", makeRegister({{s("Pup")}}), 0, UnknownAncestor, UnknownAncestor},
        {"father only, without parents", makeRegister({{s("Pup"), M, s("Pa")}, {s("Pa")}}), 1, 1, UnknownAncestor},
        {"a name not in the register still counts as filled in", makeRegister({{s("Pup"), M, s(""), s("Stranger")}}),
         1, UnknownAncestor, UnknownAncestor},
        {"grandfather through the mother", makeRegister({{s("Pup"), M, s(""), s("Ma")}, {s("Ma"), F, s("Gramps")},
                                                          {s("Gramps")}}),
         2, UnknownAncestor, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const AncestorTable table = CollectAncestorRows(c.reg, 0);
        EXPECT_EQ(table.maxHor, c.maxHor);
        EXPECT_EQ(table.at(1, 0, AncestorSeries::Male), c.father);
        EXPECT_EQ(table.at(1, 0, AncestorSeries::Female), c.mother);
        // Unknown ancestors descend too: every deeper slot is visited, as unknown.
        EXPECT_EQ(table.at(6, 31, AncestorSeries::Female), UnknownAncestor);
    }
}

} // namespace
