/*
 * Tests the family check, TestBaseFamily, which returns report lines for missing sex, parents not
 * on the list and children born before a parent. The fixture sets English texts and a fixed date
 * format, so both the wording and the date parsing are deterministic. Expected dates are built
 * through the system short date format, so the test passes under any locale.
 */
#include "core/register/datacheck.h"
#include "core/prefs/texts.h"
#include "core/text/datetext.h"

#include <gtest/gtest.h>

using namespace Gorvane;

namespace {

// Builds a row with name, sex, parents and the birth field (BEG); everything else stays empty.
void append(TAnimalRegister &reg, const char *name, const char *sex, const char *father = "", const char *mother = "",
            const char *birth = "")
{
    AnimalValues v;
    v[size_t(Field::NAM)] = QString::fromUtf8(name);
    v[size_t(Field::SEX)] = QString::fromUtf8(sex);
    v[size_t(Field::FAT)] = QString::fromUtf8(father);
    v[size_t(Field::MOT)] = QString::fromUtf8(mother);
    v[size_t(Field::BEG)] = QString::fromUtf8(birth);
    reg.AppendAnimal(v);
}

// Uses the same formatter the report uses, so the expected text matches whatever the system date
// format is.
QString shortDate(int y, int m, int d) { return Dates::SystemShortDate(QDate(y, m, d)); }

} // namespace

class DataCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Texts::resetToEnglish();
        // Birth values in the tests are written as dd.mm.yyyy, so they must parse under this
        // format.
        Dates::SetDateFormat(QStringLiteral("dd.mm.yyyy"));
    }
};

TEST_F(DataCheck, CleanRegisterGivesNoLines)
{
    TAnimalRegister reg;
    append(reg, "Max", "M");
    append(reg, "Bella", "F");
    // " Max " with spaces still finds Max, so father lookup trims the name. Rex born in 2006 has
    // parents with no dates, so there is nothing to compare.
    append(reg, "Rex", "M", " Max ", "Bella", "12.03.2006");
    EXPECT_FALSE(TestBaseFamily(reg).ProblemsFound());
}

TEST_F(DataCheck, ReportLinesAreWordForWord)
{
    TAnimalRegister reg;
    append(reg, "Max", "M", "", "", "01.01.2005");
    // Rex has no sex, and "max" and "Nobody" are not on the list, so lookup is case-sensitive.
    // Son, born in 2001, precedes his father's 2005 birth. Late, born in 2006, gives no line.
    append(reg, "Rex", "", "max", "Nobody");
    append(reg, "Son", "M", "Max", "", "12.03.2001");
    append(reg, "Late", "M", "Max", "", "12.03.2006");
    const QStringList lines = TestBaseFamily(reg).lines;
    // The lines are compared whole, spacing included, and appear in row order with the sex problem
    // before the parent problems.
    EXPECT_EQ(lines, (QStringList{
                         QStringLiteral("\"Rex\"  = not entered= \"Gender\" ???"),
                         QStringLiteral("\"Rex\" = not on the list - Father: = \"max\" ???"),
                         QStringLiteral("\"Rex\" = not on the list - Mother: = \"Nobody\" ???"),
                         QStringLiteral("\"Son\" = born BEFORE - Father: = \"Max\" ") + shortDate(2001, 3, 12)
                             + QStringLiteral(" ??? ") + shortDate(2005, 1, 1),
                     }));
}

TEST_F(DataCheck, ParentWithoutBirthDateAndQualifiedChildDates)
{
    TAnimalRegister reg;
    append(reg, "Max", "M");
    // Max has no birth date, so no child is checked against him. Dam has only a year, 2005. Pup's
    // "before 2006" passes against her, while Pup2's "before 2004" is flagged against the mother
    // alone.
    append(reg, "Dam", "F", "", "", "2005");
    append(reg, "Pup", "M", "Max", "Dam", "before 2006");
    append(reg, "Pup2", "M", "Max", "Dam", "before 2004");
    const QStringList lines = TestBaseFamily(reg).lines;
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("\"Pup2\" = born BEFORE - Mother: = \"Dam\" ")));
}
