#include "breedingtest.h"
#include "pathcounting.h"

#include "core/breeding/inbreeding.h"
#include "core/breeding/pedigreefigures.h"
#include "core/breeding/pedigreegraph.h"
#include "core/breeding/relationship.h"
#include "core/breeding/testmating.h"
#include "genregister/registergenerator.h"
#include "support/testnames.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace Gorvane;
using namespace Gorvane::Breeding;
using Gorvane::Testing::Card;
using Gorvane::Testing::registerOf;
using Gorvane::Testing::rowOf;

namespace {

// A mating from the books: the register, the pair, the offspring's coefficient and the common
// ancestors' parts of it, in percent.
struct Textbook
{
    const char *title;
    std::vector<Card> cards;
    const char *sire;
    const char *dam;
    double coi;
    std::map<std::string, double> contributions;
};

TAnimalRegister registerOf(const std::vector<Card> &cards)
{
    TAnimalRegister reg;
    for (const Card &card : cards)
        Testing::appendCard(reg, card);
    return reg;
}

const std::vector<Textbook> &textbook()
{
    static const std::vector<Textbook> cases = {
        {"full siblings",
         {{"G1", "M"}, {"G2", "F"}, {"S", "M", "G1", "G2"}, {"D", "F", "G1", "G2"}},
         "S", "D", 25.0, {{"G1", 12.5}, {"G2", 12.5}}},
        {"half siblings",
         {{"G1", "M"}, {"G2", "F"}, {"G3", "F"}, {"S", "M", "G1", "G2"}, {"D", "F", "G1", "G3"}},
         "S", "D", 12.5, {{"G1", 12.5}}},
        {"parent and offspring",
         {{"P", "M"}, {"Q", "F"}, {"D", "F", "P", "Q"}},
         "P", "D", 25.0, {{"P", 25.0}}},
        {"first cousins",
         {{"G1", "M"}, {"G2", "F"}, {"A", "M", "G1", "G2"}, {"B", "F", "G1", "G2"}, {"X", "F"}, {"Y", "M"},
          {"S", "M", "A", "X"}, {"D", "F", "Y", "B"}},
         "S", "D", 6.25, {{"G1", 3.125}, {"G2", 3.125}}},
        {"double first cousins",
         {{"P1", "M"}, {"P2", "F"}, {"P3", "M"}, {"P4", "F"}, {"A1", "M", "P1", "P2"}, {"A2", "M", "P1", "P2"},
          {"B1", "F", "P3", "P4"}, {"B2", "F", "P3", "P4"}, {"S", "M", "A1", "B1"}, {"D", "F", "A2", "B2"}},
         "S", "D", 12.5, {{"P1", 3.125}, {"P2", 3.125}, {"P3", 3.125}, {"P4", 3.125}}},
        // A is the dam's father and her mother's father: two lines from A to the dam, summed.
        {"ancestor by two paths",
         {{"A", "M"}, {"U1", "F"}, {"U2", "F"}, {"M", "F", "A", "U2"}, {"S", "M", "A", "U1"}, {"D", "F", "A", "M"}},
         "S", "D", 18.75, {{"A", 18.75}}},
        // C, the half siblings' common sire, is himself a son of full siblings (25 %); his
        // parents add nothing of their own, since every line to them runs through C.
        {"inbred common ancestor",
         {{"P", "M"}, {"Q", "F"}, {"A", "M", "P", "Q"}, {"B", "F", "P", "Q"}, {"C", "M", "A", "B"}, {"U1", "F"},
          {"U2", "F"}, {"S", "M", "C", "U1"}, {"D", "F", "C", "U2"}},
         "S", "D", 15.625, {{"C", 15.625}}},
        {"unrelated parents",
         {{"S", "M"}, {"D", "F"}},
         "S", "D", 0.0, {}},
    };
    return cases;
}

class TextbookMatings : public ::testing::TestWithParam<size_t>
{
};

} // namespace

TEST_P(TextbookMatings, GiveTheBooksCoefficientAndItsParts)
{
    const Textbook &t = textbook().at(GetParam());
    TAnimalRegister reg = registerOf(t.cards);
    const TestMating mating = testMating(reg, {QString::fromUtf8(t.sire), {}, {}}, {QString::fromUtf8(t.dam), {}, {}});
    ASSERT_TRUE(mating.figures.coi);
    EXPECT_NEAR(*mating.figures.coi * 100, t.coi, 1e-9);
    EXPECT_NEAR(*mating.figures.coi5 * 100, t.coi, 1e-9);
    EXPECT_EQ(mating.commonGenerations, 0);
    std::map<std::string, double> parts;
    double sum = 0;
    for (const CommonAncestor &a : mating.common) {
        parts[a.name.toStdString()] = a.contribution * 100;
        sum += a.contribution;
    }
    ASSERT_EQ(parts.size(), t.contributions.size());
    for (const auto &[name, part] : t.contributions)
        EXPECT_NEAR(parts[name], part, 1e-9) << name;
    EXPECT_NEAR(sum, *mating.figures.coi, 1e-12);

    // An offspring entered in the register has the same coefficient, by every method.
    Testing::appendCard(reg, {"Pup", "F", t.sire, t.dam});
    const int pup = rowOf(reg, "Pup");
    EXPECT_NEAR(*figuresOf(reg, pup).coi * 100, t.coi, 1e-9);
    const PedigreeGraph graph = PedigreeGraph::whole(reg);
    const int animal = graph.animalOf(pup);
    EXPECT_NEAR(Internal::tracedInbreeding(graph.pedigree())[size_t(animal)] * 100, t.coi, 1e-9);
    Testing::PathCounting paths(graph.pedigree(), 100000);
    EXPECT_NEAR(paths.inbreedingOf(animal).value_or(-1) * 100, t.coi, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Wright, TextbookMatings, ::testing::Range(size_t(0), textbook().size()),
                         [](const auto &info) { return Testing::caseName(info.param, textbook().at(info.param).title); });

TEST(Relationship, FullSiblingsHalfAndTheirInbredSonWithHimself)
{
    const TAnimalRegister reg = registerOf({{"G1", "M"}, {"G2", "F"}, {"S", "M", "G1", "G2"}, {"D", "F", "G1", "G2"},
                                            {"Son", "M", "S", "D"}, {"X", "F"}});
    const PedigreeGraph graph = PedigreeGraph::whole(reg);
    const std::vector<double> f = inbreeding(graph.pedigree());
    const Relationships r(graph.pedigree(), f);
    auto at = [&](const char *name) { return graph.animalOf(rowOf(reg, name)); };
    EXPECT_DOUBLE_EQ(r.coefficientOfRelationship(at("S"), at("D")), 0.5);
    EXPECT_DOUBLE_EQ(r.additive(at("Son"), at("Son")), 1.25);
    EXPECT_DOUBLE_EQ(r.coefficientOfRelationship(at("Son"), at("Son")), 1.0);
    EXPECT_DOUBLE_EQ(r.coefficientOfRelationship(at("S"), at("X")), 0.0);
    // Parent and offspring: a = 0.75 between S and his inbred son, r = 0.75 / sqrt(1.25).
    EXPECT_NEAR(r.coefficientOfRelationship(at("S"), at("Son")), 0.75 / std::sqrt(1.25), 1e-12);
    const std::vector<double> column = r.additiveColumn(at("Son"));
    for (const char *name : {"G1", "G2", "S", "D", "Son", "X"})
        EXPECT_NEAR(column[size_t(at(name))], r.additive(at(name), at("Son")), 1e-12) << name;
}

namespace {

// A full pedigree of five generations above "Pup", every animal of its own name, except that
// the sire's father and the dam's father are one animal, "G".
TAnimalRegister pedigreeWithRepeatedGrandparent()
{
    TAnimalRegister reg;
    int counter = 0;
    // Adds the ancestors of a place DEPTH generations down from the top and returns its name.
    std::function<QString(int, const char *, const QString &)> place = [&](int depth, const char *sex,
                                                                          const QString &fixedName) {
        const QString name = fixedName.isEmpty() ? QStringLiteral("A%1").arg(++counter) : fixedName;
        QString father, mother;
        if (depth > 0) {
            father = place(depth - 1, "M", {});
            mother = place(depth - 1, "F", {});
        }
        AnimalValues v;
        v[size_t(Field::NAM)] = name;
        v[size_t(Field::SEX)] = QString::fromLatin1(sex);
        v[size_t(Field::FAT)] = father;
        v[size_t(Field::MOT)] = mother;
        reg.AppendAnimal(v);
        return name;
    };
    // G stands in generation 2 of Pup, with three generations of its own above it.
    place(3, "M", QStringLiteral("G"));
    auto parent = [&](const char *name, const char *sex) {
        AnimalValues v;
        v[size_t(Field::NAM)] = QString::fromLatin1(name);
        v[size_t(Field::SEX)] = QString::fromLatin1(sex);
        v[size_t(Field::FAT)] = QStringLiteral("G");
        v[size_t(Field::MOT)] = place(3, "F", {});
        reg.AppendAnimal(v);
    };
    parent("Sire", "M");
    parent("Dam", "F");
    Testing::appendCard(reg, {"Pup", "M", "Sire", "Dam"});
    return reg;
}

} // namespace

TEST(PedigreePlaces, RepeatedGrandparentLosesItsPlacesAndTheirAncestors)
{
    const TAnimalRegister reg = pedigreeWithRepeatedGrandparent();
    const PedigreeFigures figures = figuresOf(reg, rowOf(reg, "Pup"));
    // 62 places, all filled; G and its 14 ancestors stand twice: 47 different animals.
    EXPECT_EQ(figures.places.knownPlaces(), 62);
    EXPECT_EQ(figures.places.distinct, 47);
    EXPECT_NEAR(figures.places.distinctShare(), 47.0 / 62.0, 1e-12);
    for (int g = 1; g <= 5; ++g)
        EXPECT_DOUBLE_EQ(figures.places.completeness(g), 1.0) << g;
    // Half siblings by their sire: 12.5 %.
    EXPECT_DOUBLE_EQ(*figures.coi, 0.125);

    // Without the dam the places of her side are empty: half of each generation.
    TAnimalRegister halfKnown = reg;
    halfKnown.SetField(rowOf(halfKnown, "Pup"), Field::MOT, u"");
    const PedigreePlaces half = figuresOf(halfKnown, rowOf(halfKnown, "Pup")).places;
    EXPECT_EQ(half.knownPlaces(), 31);
    EXPECT_EQ(half.distinct, 31);
    EXPECT_DOUBLE_EQ(half.completeness(1), 0.5);
    EXPECT_DOUBLE_EQ(half.completenessIndex(), 0.5);
    EXPECT_DOUBLE_EQ(half.distinctShare(), 1.0);
}

TEST(PedigreeFigures, GenerationsCutTheDeepLinesOnly)
{
    // Half siblings whose common sire H stands six generations up on both sides: nothing in
    // five generations, all of it in ten and over all.
    TAnimalRegister reg;
    Testing::appendCard(reg, {"H", "M"});
    QString sireLine = QStringLiteral("H"), damLine = QStringLiteral("H");
    for (int g = 0; g < 5; ++g) {
        const QString s = QStringLiteral("S%1").arg(g), d = QStringLiteral("D%1").arg(g);
        AnimalValues v;
        v[size_t(Field::NAM)] = s;
        v[size_t(Field::SEX)] = QStringLiteral("M");
        v[size_t(Field::FAT)] = sireLine;
        reg.AppendAnimal(v);
        v[size_t(Field::NAM)] = d;
        v[size_t(Field::FAT)] = damLine;
        reg.AppendAnimal(v);
        sireLine = s;
        damLine = d;
    }
    Testing::appendCard(reg, {"Pup", "M", "S4", "D4"});
    const PedigreeFigures figures = figuresOf(reg, rowOf(reg, "Pup"));
    const double expected = std::pow(0.5, 11); // paths of 5 + 5 generations, (1/2)^(5+5+1)
    EXPECT_DOUBLE_EQ(*figures.coi, expected);
    EXPECT_DOUBLE_EQ(*figures.coi5, 0.0);
    EXPECT_DOUBLE_EQ(*figures.coi10, expected);

    // With no room to follow every line, the common ancestors are those of ten generations.
    const MateParent sire{QStringLiteral("S4"), {}, {}}, dam{QStringLiteral("D4"), {}, {}};
    const TestMating all = testMating(reg, sire, dam);
    const TestMating near = testMating(reg, sire, dam, 0);
    EXPECT_EQ(all.commonGenerations, 0);
    EXPECT_EQ(near.commonGenerations, 10);
    ASSERT_EQ(near.common.size(), 1u);
    EXPECT_EQ(near.common.front().name, QStringLiteral("H"));
    EXPECT_DOUBLE_EQ(near.common.front().contribution, expected);
}

namespace {

// The relationship table worked out in full, the way it is taught: a(i, i) = 1 + a(s, d) / 2,
// a(j, i) = (a(j, s) + a(j, d)) / 2 for every j before i.
std::vector<double> fullTable(const Pedigree &p)
{
    const size_t n = size_t(p.size());
    std::vector<double> a(n * n, 0.0);
    auto at = [&](int x, int y) -> double & { return a[size_t(x) * n + size_t(y)]; };
    std::vector<double> f(n, 0.0);
    for (int i = 0; i < p.size(); ++i) {
        const int s = p.sire(i), d = p.dam(i);
        f[size_t(i)] = s >= 0 && d >= 0 ? 0.5 * at(s, d) : 0.0;
        for (int j = 0; j < i; ++j) {
            const double v = 0.5 * ((s >= 0 ? at(j, s) : 0.0) + (d >= 0 ? at(j, d) : 0.0));
            at(i, j) = at(j, i) = v;
        }
        at(i, i) = 1.0 + f[size_t(i)];
    }
    return f;
}

// The same register with its rows in another order: the parents no longer come first.
TAnimalRegister reversed(const TAnimalRegister &reg)
{
    TAnimalRegister out;
    for (int row = reg.count() - 1; row >= 0; --row)
        out.AppendAnimal(reg.rowValues(row));
    return out;
}

} // namespace

class GeneratedRegisters : public ::testing::TestWithParam<quint32>
{
};

TEST_P(GeneratedRegisters, EveryMethodGivesTheSameCoefficients)
{
    Generator::Options options;
    options.animals = 1000;
    options.seed = GetParam();
    const TAnimalRegister reg = Generator::generate(options).reg;
    const PedigreeGraph graph = PedigreeGraph::whole(reg);
    ASSERT_EQ(graph.pedigree().size(), reg.count());
    const Pedigree &p = graph.pedigree();

    const std::vector<double> table = Internal::tabularInbreeding(p, Internal::DefaultTableCells).value();
    const std::vector<double> traced = Internal::tracedInbreeding(p);
    const std::vector<double> full = fullTable(p);
    int counted = 0;
    double most = 0;
    for (int i = 0; i < p.size(); ++i) {
        EXPECT_NEAR(table[size_t(i)], full[size_t(i)], 1e-12) << i;
        EXPECT_NEAR(traced[size_t(i)], full[size_t(i)], 1e-12) << i;
        most = std::max(most, full[size_t(i)]);
        // Counting paths is exponential: the animals of few generations.
        if (const std::optional<double> counting = Testing::PathCounting(p, 200000).inbreedingOf(i)) {
            EXPECT_NEAR(*counting, full[size_t(i)], 1e-12) << i;
            ++counted;
        }
    }
    EXPECT_GT(most, 0.25); // the generator's popular sires make for real inbreeding
    EXPECT_GT(counted, 300);

    // Rows out of order give every animal the same coefficient.
    const TAnimalRegister shuffled = reversed(reg);
    const PedigreeGraph other = PedigreeGraph::whole(shuffled);
    const std::vector<double> otherF = inbreeding(other.pedigree());
    for (int row = 0; row < reg.count(); ++row) {
        const int there = shuffled.count() - 1 - row;
        EXPECT_NEAR(otherF[size_t(other.animalOf(there))], full[size_t(graph.animalOf(row))], 1e-12) << row;
    }
}

TEST_P(GeneratedRegisters, MatingsAddUpTheirCommonAncestorsAndRankAsTheyMate)
{
    Generator::Options options;
    options.animals = 1000;
    options.seed = GetParam();
    const TAnimalRegister reg = Generator::generate(options).reg;
    QList<int> males, females;
    for (int row = 0; row < reg.count(); ++row)
        (reg.FieldOf(row, Field::SEX) == QLatin1String("M") ? males : females).append(row);
    const int dam = females.at(females.size() - 1);
    const SireRanking ranking = rankSires(reg, dam);
    ASSERT_EQ(int(ranking.sires.size()), males.size());
    for (size_t k = 1; k < ranking.sires.size(); ++k)
        EXPECT_LE(ranking.sires[k - 1].coi, ranking.sires[k].coi + 1e-12);

    const PedigreeGraph graph = PedigreeGraph::whole(reg);
    QRandomGenerator rng(GetParam());
    int compared = 0;
    for (int k = 0; k < 40; ++k) {
        const RankedSire &sire = ranking.sires.at(size_t(rng.bounded(int(ranking.sires.size()))));
        const TestMating mating = testMating(reg, {reg.FieldOf(sire.row, Field::NAM).toString(), {}, {}},
                                             {reg.FieldOf(dam, Field::NAM).toString(), {}, {}});
        ASSERT_TRUE(mating.figures.coi);
        EXPECT_NEAR(*mating.figures.coi, sire.coi, 1e-12);
        double sum = 0;
        for (const CommonAncestor &a : mating.common)
            sum += a.contribution;
        EXPECT_NEAR(sum, *mating.figures.coi, 1e-12);
        // Each ancestor's part as counted by hand, where the lines are few enough to count.
        Testing::PathCounting paths(graph.pedigree(), 300000);
        const auto counted = paths.contributions(graph.animalOf(sire.row), graph.animalOf(dam));
        if (!counted)
            continue;
        ++compared;
        std::map<int, double> parts;
        for (const CommonAncestor &a : mating.common)
            parts[graph.animalOf(a.row)] = a.contribution;
        for (const auto &[ancestor, part] : *counted) {
            if (part > 1e-15) {
                EXPECT_NEAR(parts[ancestor], part, 1e-12)
                    << reg.FieldOf(graph.rowAt(ancestor), Field::NAM).toString().toStdString();
            }
        }
        EXPECT_EQ(parts.size(), size_t(std::count_if(counted->begin(), counted->end(),
                                                     [](const auto &c) { return c.second > 1e-15; })));
    }
    EXPECT_GT(compared, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedRegisters, ::testing::Values(1u, 7u, 42u),
                         [](const auto &info) { return "seed" + std::to_string(info.param); });

TEST(Loops, AreNamedAndKeepOnlyTheirDescendantsOut)
{
    // Max is Rex's father and Rex is Max's; Solo is its own mother; Pup descends from the loop;
    // Fine and Kid are clear of both.
    const TAnimalRegister reg = registerOf({{"Fine", "F"}, {"Rex", "M", "Max", "Fine"}, {"Max", "M", "Rex"},
                                            {"Solo", "F", "", " Solo "}, {"Pup", "F", "Rex", "Fine"},
                                            {"Kid", "M", "", "Fine"}});
    const PedigreeGraph graph = PedigreeGraph::whole(reg);
    ASSERT_EQ(graph.loops().size(), 2);
    EXPECT_EQ(loopText(reg, graph.loops().at(0)), QStringLiteral("Rex > Max > Rex"));
    EXPECT_EQ(loopText(reg, graph.loops().at(1)), QStringLiteral("Solo > Solo"));
    for (const char *name : {"Rex", "Max", "Solo", "Pup"})
        EXPECT_TRUE(graph.isBlocked(rowOf(reg, name))) << name;
    EXPECT_EQ(graph.loopOf(rowOf(reg, "Pup")), 0);
    EXPECT_EQ(graph.pedigree().size(), 2);
    EXPECT_GE(graph.animalOf(rowOf(reg, "Kid")), 0);

    const PedigreeFigures pup = figuresOf(reg, rowOf(reg, "Pup"));
    EXPECT_FALSE(pup.coi);
    EXPECT_EQ(loopText(reg, pup.loop), QStringLiteral("Rex > Max > Rex"));
    EXPECT_EQ(pup.places.known.at(0), 2); // the places are still counted, five generations deep
    EXPECT_TRUE(figuresOf(reg, rowOf(reg, "Kid")).coi);

    const TestMating mating = testMating(reg, {QStringLiteral("Max"), {}, {}}, {QStringLiteral("Fine"), {}, {}});
    EXPECT_FALSE(mating.figures.coi);
    EXPECT_EQ(loopText(reg, mating.figures.loop), QStringLiteral("Rex > Max > Rex"));
    EXPECT_FALSE(rankSires(reg, rowOf(reg, "Pup")).damLoop.isEmpty());
    const SireRanking forFine = rankSires(reg, rowOf(reg, "Fine"));
    EXPECT_EQ(forFine.sires.size(), 1u); // Kid
    EXPECT_EQ(forFine.leftOut, QList<int>({rowOf(reg, "Rex"), rowOf(reg, "Max")}));
}

TEST(Loops, ALongLoopIsNamedFromItsFirstRowRound)
{
    // A > C > B > A: each the parent of the one before, named from the earliest row.
    const TAnimalRegister reg = registerOf({{"A", "M", "C"}, {"B", "M", "A"}, {"C", "M", "B"}, {"D", "M", "B", "C"}});
    const PedigreeGraph graph = PedigreeGraph::whole(reg);
    ASSERT_EQ(graph.loops().size(), 1);
    EXPECT_EQ(loopText(reg, graph.loops().first()), QStringLiteral("A > C > B > A"));
    EXPECT_TRUE(graph.isBlocked(rowOf(reg, "D")));
}
