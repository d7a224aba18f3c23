/*
 * Checks FindNextAnimal, SortRegister and sortKeyFromWord on small registers. registerOf builds
 * each register from name, father, mother, birth and breed columns, and names reads back the name
 * column so that an order can be compared as a list. The search cases check where scanning starts,
 * trimming, letter case and which column each criterion reads. The sort cases check ordering by
 * character code, a stable date order, and that SortKey::None leaves the rows as they were.
 */
#include "core/register/findsort.h"
#include "core/text/datetext.h"

#include <gtest/gtest.h>

using namespace Gorvane;

namespace {

// QStringList::value gives an empty string past the end of a row, so a short row such as {"Rex"}
// leaves father, mother, birth and breed blank.
TAnimalRegister registerOf(const QList<QStringList> &rows)
{
    TAnimalRegister reg;
    for (const QStringList &r : rows) {
        AnimalValues v;
        v[size_t(Field::NAM)] = r.value(0);
        v[size_t(Field::FAT)] = r.value(1);
        v[size_t(Field::MOT)] = r.value(2);
        v[size_t(Field::BEG)] = r.value(3);
        v[size_t(Field::BRE)] = r.value(4);
        reg.AppendAnimal(v);
    }
    return reg;
}

QStringList names(const TAnimalRegister &reg)
{
    return reg.valuesOf(Field::NAM);
}

} // namespace

TEST(Find, MatchesAnyGivenCriterionFromTheRowAfterTheCurrentOne)
{
    const TAnimalRegister reg = registerOf({{QStringLiteral("Rex")}, {QStringLiteral("Alex")},
                                            {QStringLiteral("Pup"), QStringLiteral("Rex"), QStringLiteral("Мила")}});
    // Each case searches from row `from` downwards and expects the matching row, or -1 when no row
    // matches.
    struct Case
    {
        FindCriteria c;
        int from;
        int expected;
    } cases[] = {
        {{QStringLiteral("ex"), {}, {}}, 1, 1},
        {{QStringLiteral("ex"), {}, {}}, 2, -1},
        {{QStringLiteral(" rex "), {}, {}}, 0, 0},
        {{{}, {}, {}}, 0, -1},
        {{QStringLiteral("  "), QStringLiteral(" "), {}}, 0, -1},
        {{QStringLiteral("zzz"), QStringLiteral("REX"), {}}, 0, 2},
        {{{}, {}, QStringLiteral("Мила")}, 0, 2},
        {{{}, {}, QStringLiteral("мила")}, 0, -1},
        {{QStringLiteral("ex"), {}, {}}, 9, -1},
    };
    // The cases show the scan includes row `from`: "ex" from 1 finds Alex at 1. It does not wrap:
    // from 2 it gives -1 although Rex at 0 matches. Criteria are trimmed, and blank ones match
    // nothing. The second criterion is checked against the father column ("REX" finds Pup at 2),
    // and Latin letters match in either case. "Мила" finds the mother exactly, but "мила" does
    // not.
    for (const Case &c : cases)
        EXPECT_EQ(FindNextAnimal(reg, c.c, c.from), c.expected) << c.c.name.toStdString() << " from " << c.from;
}

// The order follows character codes, not the locale: 'B' (66) < 'Z' (90) < 'a' (97) < 'Ä' (196).
TEST(Sort, NamesByCharacterCodes)
{
    TAnimalRegister reg = registerOf({{QStringLiteral("alfa")}, {QStringLiteral("Zed")}, {QStringLiteral("Ä")}, {QStringLiteral("B")}});
    SortRegister(reg, SortKey::Name);
    EXPECT_EQ(names(reg), (QStringList{QStringLiteral("B"), QStringLiteral("Zed"), QStringLiteral("alfa"), QStringLiteral("Ä")}));
}

TEST(Sort, BirthDatesStableWithBlankDatesFirstAndWholeRowsMoving)
{
    // Birth dates are read through the global pattern, so it is set before sorting.
    Dates::SetDateFormat(QStringLiteral("dd.mm.yyyy"));
    TAnimalRegister reg = registerOf({
        {QStringLiteral("A"), {}, {}, QStringLiteral("12.03.2001"), QStringLiteral("breedA")},
        {QStringLiteral("B"), {}, {}, QString(), QStringLiteral("breedB")},
        {QStringLiteral("C"), {}, {}, QStringLiteral("2001"), QStringLiteral("breedC")},
        {QStringLiteral("D"), {}, {}, QStringLiteral("12.03.2001"), QStringLiteral("breedD")},
        {QStringLiteral("E"), {}, {}, QStringLiteral("rubbish"), QStringLiteral("breedE")},
        {QStringLiteral("F"), {}, {}, QStringLiteral(" 01.01.1999 "), QStringLiteral("breedF")},
    });
    // Blank B and unreadable E come first and keep their order. F's padded date is read, so 1999
    // sorts next. C's bare "2001" sorts before A's full date in that year. A and D have equal
    // dates and stay in row order.
    SortRegister(reg, SortKey::Birth);
    EXPECT_EQ(names(reg), (QStringList{QStringLiteral("B"), QStringLiteral("E"), QStringLiteral("F"),
                                       QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("D")}));
    // Checking the breed shows whole rows move, not only the sorted column.
    EXPECT_EQ(reg.FieldOf(0, Field::BRE), QStringLiteral("breedB"));
    EXPECT_EQ(reg.FieldOf(5, Field::BRE), QStringLiteral("breedD"));
}

TEST(Sort, NoKeyLeavesTheOrder)
{
    TAnimalRegister reg = registerOf({{QStringLiteral("b")}, {QStringLiteral("a")}});
    SortRegister(reg, SortKey::None);
    EXPECT_EQ(names(reg), (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
    // Words map to keys by exact spelling: "mother" gives Mother, but capitalised "Birth" gives
    // None.
    EXPECT_EQ(sortKeyFromWord(QStringLiteral("mother")), SortKey::Mother);
    EXPECT_EQ(sortKeyFromWord(QStringLiteral("Birth")), SortKey::None);
}
