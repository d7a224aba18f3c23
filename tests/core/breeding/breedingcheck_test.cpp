/*
 * Checks BreedingCheck against a table of small registers. Each case's cards become a register,
 * and its expected lines get their dates filled in. The report must then match those lines exactly
 * and in order, with ProblemsFound true exactly when some line is expected. A last test shows that
 * a parent born after its offspring is reported only by the data check's TestBaseFamily, and not
 * again by BreedingCheck.
 */
#include "breedingtest.h"

#include "core/breeding/breedingcheck.h"
#include "core/prefs/texts.h"
#include "core/register/datacheck.h"
#include "core/text/datetext.h"
#include "support/testnames.h"

#include <gtest/gtest.h>

using namespace Gorvane;
using Gorvane::Testing::Card;

namespace {

// Formats a date as the checks print it, under whatever date format is in force.
QString shortDate(int y, int m, int d)
{
    return Dates::SystemShortDate(QDate(y, m, d));
}

struct CheckCase
{
    const char *title;
    std::vector<Card> cards;
    // The expected lines, with %1, %2 ... standing for the short dates of DATES.
    std::vector<const char *> lines;
    std::vector<QDate> dates;
};

const std::vector<CheckCase> &cases()
{
    // The table is static, so the instantiation and every test read the same one. The six-month
    // rule is tested on both sides: 12.09.2000 to 12.03.2001 is exactly six months and expects no
    // line, while 01.01.2001 to 12.03.2001 is reported.
    static const std::vector<CheckCase> table = {
        {"clean", {{"Max", "M", "", "", "01.01.2000"}, {"Ida", "F"}, {"Rex", "M", "Max", "Ida", "01.01.2001"}}, {}, {}},
        {"mother recorded as male",
         {{"Max", "M"}, {"Bob", "M"}, {"Rex", "M", "Max", "Bob"}},
         {"\"Rex\" = mother recorded as male - Mother: = \"Bob\" ???"},
         {}},
        {"father recorded as female",
         {{"Ida", "F"}, {"Eva", "F"}, {"Rex", "M", " Ida", "Eva"}},
         {"\"Rex\" = father recorded as female - Father: = \" Ida\" ???"},
         {}},
        {"parent too young",
         {{"Max", "M", "", "", "01.01.2001"}, {"Rex", "M", "Max", "", "12.03.2001"}},
         {"\"Rex\" = parent born less than six months before - Father: = \"Max\" %1 ??? %2"},
         {QDate(2001, 3, 12), QDate(2001, 1, 1)}},
        {"six months exactly is old enough",
         {{"Ida", "F", "", "", "12.09.2000"}, {"Rex", "M", "", "Ida", "12.03.2001"}}, {}, {}},
        {"parent born after is the data checks finding",
         {{"Max", "M", "", "", "01.01.2005"}, {"Rex", "M", "Max", "", "12.03.2001"}}, {}, {}},
        {"parent long dead",
         {{"Max", "M", "", "", "01.01.1990", "01.01.2000"}, {"Rex", "M", "Max", "", "12.03.2001"}},
         {"\"Rex\" = parent dead more than a year before - Father: = \"Max\" %1 ??? %2"},
         {QDate(2001, 3, 12), QDate(2000, 1, 1)}},
        {"dead within the year",
         {{"Max", "M", "", "", "01.01.1990", "01.06.2000"}, {"Rex", "M", "Max", "", "12.03.2001"}}, {}, {}},
        {"unreadable dates are not compared",
         {{"Max", "M", "", "", "soon", "who knows"}, {"Rex", "M", "Max", "", "12.03.2001"}}, {}, {}},
        {"same animal as father and mother",
         {{"Max", "M"}, {"Rex", "M", "Max", "Max"}},
         {"\"Rex\" = the same animal as father and mother - \"Max\" ???",
          "\"Rex\" = mother recorded as male - Mother: = \"Max\" ???"},
         {}},
        {"own ancestor",
         {{"Ida", "F"}, {"Rex", "M", "Max", "Ida"}, {"Max", "M", "Rex"}, {"Pup", "M", "Rex"}},
         {"\"Rex\" = its own ancestor: Rex > Max > Rex ???"},
         {}},
    };
    return table;
}

class BreedingCheckLines : public ::testing::TestWithParam<size_t>
{
protected:
    // Texts and the date format are reset before every case, so the table's English wording and
    // dd.mm.yyyy dates hold whatever an earlier test left.
    void SetUp() override
    {
        Texts::resetToEnglish();
        Dates::SetDateFormat(QStringLiteral("dd.mm.yyyy"));
    }
};

} // namespace

TEST_P(BreedingCheckLines, TellEachFindingOnce)
{
    const CheckCase &c = cases().at(GetParam());
    TAnimalRegister reg;
    for (const Card &card : c.cards)
        Testing::appendCard(reg, card);
    QStringList expected;
    for (const char *line : c.lines) {
        QString text = QString::fromUtf8(line);
        // QString::arg fills the lowest-numbered marker left, so for the too-young parent
        // 12.03.2001 goes into %1 and 01.01.2001 into %2.
        for (const QDate &date : c.dates)
            text = text.arg(Dates::SystemShortDate(date));
        expected.append(text);
    }
    const Breeding::BreedingCheckReport report = Breeding::BreedingCheck(reg);
    // The lists are compared whole, so a finding told twice or in another order fails. For the
    // own-ancestor case only one loop line is expected, with none added for Max or Pup.
    EXPECT_EQ(report.lines, expected);
    EXPECT_EQ(report.ProblemsFound(), !expected.isEmpty());
}

// There is one test per table row, named from its index and title.
INSTANTIATE_TEST_SUITE_P(Cases, BreedingCheckLines, ::testing::Range(size_t(0), cases().size()),
                         [](const auto &info) { return Testing::caseName(info.param, cases().at(info.param).title); });

TEST(BreedingCheck, LeavesTheDataChecksLinesAsTheyWere)
{
    Texts::resetToEnglish();
    Dates::SetDateFormat(QStringLiteral("dd.mm.yyyy"));
    // Born before its father: the data check's line, and nothing of the breeding checks'.
    TAnimalRegister reg;
    Testing::appendCard(reg, {"Max", "M", "", "", "01.01.2005"});
    Testing::appendCard(reg, {"Rex", "M", "Max", "", "12.03.2001"});
    EXPECT_EQ(TestBaseFamily(reg).lines,
              QStringList{QStringLiteral("\"Rex\" = born BEFORE - Father: = \"Max\" %1 ??? %2")
                              .arg(shortDate(2001, 3, 12), shortDate(2005, 1, 1))});
    EXPECT_TRUE(Breeding::BreedingCheck(reg).lines.isEmpty());
}
