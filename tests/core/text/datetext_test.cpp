/*
 * Tests the Dates text functions, which work on the date texts users type. They normalise and read
 * those texts under the pattern that SetDateFormat puts in force, strip the qualifier words, pad
 * and compose parts, and write picker dates. They also build sort keys, carry out-of-range dates,
 * turn Qt locale patterns into the program's letters and survive hostile input. Format and
 * separator live in the shared dateSettings(), so every test sets its pattern before it reads or
 * writes, and DateFixture restores them afterwards. Text that does not read gives ZeroDate(),
 * which the expected texts and keys show as 30 December 1899.
 */
#include "core/text/datetext.h"

#include <limits>
#include <tuple>

#include <QList>

#include <gtest/gtest.h>

#include "core/prefs/texts.h"
#include "datefixture.h"
#include "support/testnames.h"

using namespace Gorvane;
using namespace Gorvane::Dates;

namespace {

// The cases by their date texts.
const auto byText = [](const auto &info) { return Testing::caseName(info.index, info.param.text); };

using Testing::s;
using DateTextTest = Testing::DateFixture;

// One date text under one format: what it normalises to and the date it reads as (an invalid
// QDate here stands for the zero date).
struct ReadCase
{
    // The program pattern handed to SetDateFormat before the text is read.
    const char *format;
    const char *text;
    // What NormalizeDateText must return for text.
    const char *normal;
    // What ParseDateText must return for text.
    QDate date;
};

// googletest finds this by argument lookup and prints a failing case as its pattern and bracketed
// text.
void PrintTo(const ReadCase &c, std::ostream *os) { *os << c.format << " [" << c.text << "]"; }

class DateReading : public DateTextTest, public ::testing::WithParamInterface<ReadCase>
{
};

// The separator is set to a space first, so each case also shows whether its pattern replaces it.
TEST_P(DateReading, NormalisesAndReads)
{
    const ReadCase &c = GetParam();
    // As from the system: patterns with ".", "/" or "-" put their own separator in force.
    dateSettings().separator = QLatin1Char(' ');
    SetDateFormat(s(c.format));
    EXPECT_EQ(NormalizeDateText(s(c.text)), s(c.normal));
    // An invalid QDate in a table means "expect the zero date".
    EXPECT_EQ(ParseDateText(s(c.text)), c.date.isValid() ? c.date : ZeroDate());
}

// Default-constructed and so invalid: the tables' mark for the zero date.
const QDate Zero;
const QDate Mar12(2001, 3, 12);

// Text with slashes is read as month/day, so "12/03/2001" becomes 3 December. A lone year becomes
// 1 January, and the qualifier words are dropped. A two-digit year, a time ("10:30" runs into the
// year as 20011030), day 00, 31 February and 29 February 1900 all give the zero date.
INSTANTIATE_TEST_SUITE_P(DayDotMonth, DateReading, ::testing::Values(
    ReadCase{"dd.mm.yyyy", "12.03.2001", "12.03.2001", Mar12},
    ReadCase{"dd.mm.yyyy", "12/03/2001", "03.12.2001", QDate(2001, 12, 3)},
    ReadCase{"dd.mm.yyyy", "2001-03-12", "12.03.2001", Mar12},
    ReadCase{"dd.mm.yyyy", "2001", "01.01.2001", QDate(2001, 1, 1)},
    ReadCase{"dd.mm.yyyy", "", "30.12.1899", Zero},
    ReadCase{"dd.mm.yyyy", "5.3.2001", "05.03.2001", QDate(2001, 3, 5)},
    ReadCase{"dd.mm.yyyy", " before 12.03.2001 ", "12.03.2001", Mar12},
    ReadCase{"dd.mm.yyyy", "after 2001", "01.01.2001", QDate(2001, 1, 1)},
    ReadCase{"dd.mm.yyyy", "between 2001 and 2005", "01.01.2001", QDate(2001, 1, 1)},
    // A range keeps the first four characters only: a full first date is not a year.
    ReadCase{"dd.mm.yyyy", "between 12.03.2001 and 2005", "01.01.12.0", Zero},
    ReadCase{"dd.mm.yyyy", "00.03.2001", "00.03.2001", Zero},
    ReadCase{"dd.mm.yyyy", "31.02.2001", "31.02.2001", Zero},
    ReadCase{"dd.mm.yyyy", "29.02.2000", "29.02.2000", QDate(2000, 2, 29)},
    ReadCase{"dd.mm.yyyy", "29.02.1900", "29.02.1900", Zero},
    ReadCase{"dd.mm.yyyy", "12.03.01", "12.03.01", Zero},
    ReadCase{"dd.mm.yyyy", "12.03.2001 10:30", "12.03.20011030", Zero},
    ReadCase{"dd.mm.yyyy", "03.2001", "03.2001", Zero},
    ReadCase{"dd.mm.yyyy", "Rex", "30.12.1899", Zero},
    ReadCase{"dd.mm.yyyy", "1.2.3.4", "1.2.3.4", Zero}), byText);

// A capital MM behaves exactly like mm.
INSTANTIATE_TEST_SUITE_P(CapitalMonth, DateReading, ::testing::Values(
    ReadCase{"dd.MM.yyyy", "12.03.2001", "12.03.2001", Mar12},
    ReadCase{"dd.MM.yyyy", "12/03/2001", "03.12.2001", QDate(2001, 12, 3)},
    ReadCase{"dd.MM.yyyy", "between 2001 and 2005", "01.01.2001", QDate(2001, 1, 1)}), byText);

// Dotted text is still read as day.month, so "12.03.2001" turns into "03/12/2001". Dashed text is
// read as year-month-day.
INSTANTIATE_TEST_SUITE_P(MonthSlashDay, DateReading, ::testing::Values(
    ReadCase{"mm/dd/yyyy", "03/12/2001", "03/12/2001", Mar12},
    ReadCase{"mm/dd/yyyy", "12.03.2001", "03/12/2001", Mar12},
    ReadCase{"mm/dd/yyyy", "2001-03-12", "03/12/2001", Mar12},
    ReadCase{"mm/dd/yyyy", "3/5/2001", "03/05/2001", QDate(2001, 3, 5)},
    ReadCase{"mm/dd/yyyy", "2001", "01/01/2001", QDate(2001, 1, 1)},
    ReadCase{"mm/dd/yyyy", "", "12/30/1899", Zero},
    ReadCase{"mm/dd/yyyy", "between 2001 and 2005", "01/01/2001", QDate(2001, 1, 1)},
    // The other forms are taken at fixed places: an unpadded one does not read.
    ReadCase{"mm/dd/yyyy", "5.3.2001", ".2/5./01", Zero}), byText);

// "before 2005" loses its word and, as a lone year under this pattern, reads as 1 January.
INSTANTIATE_TEST_SUITE_P(DaySlashMonth, DateReading, ::testing::Values(
    ReadCase{"dd/mm/yyyy", "12/03/2001", "12/03/2001", Mar12},
    ReadCase{"dd/mm/yyyy", "12.03.2001", "12/03/2001", Mar12},
    ReadCase{"dd/mm/yyyy", "2001-03-12", "12/03/2001", Mar12},
    ReadCase{"dd/mm/yyyy", "2001", "01/01/2001", QDate(2001, 1, 1)},
    ReadCase{"dd/mm/yyyy", "", "30/12/1899", Zero},
    ReadCase{"dd/mm/yyyy", "before 2005", "01/01/2005", QDate(2005, 1, 1)},
    ReadCase{"dd/mm/yyyy", "between 2001 and 2005", "01/01/2001", QDate(2001, 1, 1)}), byText);

// Under a dash pattern a lone year, with or without "before", reads as 30 December, not 1 January.
// A "between" range still starts on 1 January.
INSTANTIATE_TEST_SUITE_P(YearDashMonth, DateReading, ::testing::Values(
    ReadCase{"yyyy-mm-dd", "2001-03-12", "2001-03-12", Mar12},
    ReadCase{"yyyy-mm-dd", "2001", "2001-12-30", QDate(2001, 12, 30)},
    ReadCase{"yyyy-mm-dd", "before 2001", "2001-12-30", QDate(2001, 12, 30)},
    ReadCase{"yyyy-mm-dd", "12.03.2001", "2001-03-12", Mar12},
    ReadCase{"yyyy-mm-dd", "03/12/2001", "2001-03-12", Mar12},
    ReadCase{"yyyy-mm-dd", "2001-3-5", "2001-03-05", QDate(2001, 3, 5)},
    ReadCase{"yyyy-mm-dd", "", "1899-12-30", Zero},
    ReadCase{"yyyy-mm-dd", "between 2001 and 2005", "2001-01-01", QDate(2001, 1, 1)},
    // "/" is looked for before "."
    ReadCase{"yyyy-mm-dd", "03/12.2001", "2001-03-12", Mar12}), byText);

// Slashed text stays month/day: "03/12/2001" is 12 March, written day first.
INSTANTIATE_TEST_SUITE_P(DayDashMonth, DateReading, ::testing::Values(
    ReadCase{"dd-mm-yyyy", "12-03-2001", "12-03-2001", Mar12},
    ReadCase{"dd-mm-yyyy", "12.03.2001", "12-03-2001", Mar12},
    ReadCase{"dd-mm-yyyy", "03/12/2001", "12-03-2001", Mar12},
    ReadCase{"dd-mm-yyyy", "2001", "30-12-2001", QDate(2001, 12, 30)},
    ReadCase{"dd-mm-yyyy", "", "30-12-1899", Zero},
    ReadCase{"dd-mm-yyyy", "between 2001 and 2005", "01-01-2001", QDate(2001, 1, 1)}), byText);

// As with yyyy-mm-dd, a lone year here gives 30 December. The one-digit parts after "after" are
// padded.
INSTANTIATE_TEST_SUITE_P(MonthDashDay, DateReading, ::testing::Values(
    ReadCase{"mm-dd-yyyy", "03-12-2001", "03-12-2001", Mar12},
    ReadCase{"mm-dd-yyyy", "12.03.2001", "03-12-2001", Mar12},
    ReadCase{"mm-dd-yyyy", "2001", "12-30-2001", QDate(2001, 12, 30)},
    ReadCase{"mm-dd-yyyy", "after 3-5-2001", "03-05-2001", QDate(2001, 3, 5)}), byText);

// A separator the normalising does not know (a space, from the system) leaves the text alone.
INSTANTIATE_TEST_SUITE_P(SpaceSeparated, DateReading, ::testing::Values(
    ReadCase{"dd MM yyyy", "12 03 2001", "12 03 2001", Mar12},
    ReadCase{"dd MM yyyy", "  5 3 2001 ", "  5 3 2001 ", QDate(2001, 3, 5)},
    ReadCase{"dd MM yyyy", "before 2001", "before 2001", Zero}), byText);

// Without day, month and year in a known order nothing can be written or read.
INSTANTIATE_TEST_SUITE_P(UnknownOrder, DateReading, ::testing::Values(
    ReadCase{"yyyy.mm", "12.03.2001", "12.03.2001", Zero},
    ReadCase{"mm.yyyy.dd", "2001", "", Zero},
    ReadCase{"", "12/03/2001", "12/03/2001", Zero}), byText);

// The expectations show '.' winning over '-', and '-' winning over '/', wherever each stands in
// the pattern. A pattern with none of them keeps the space it found. Anything after the date
// letters, such as " (ddd)", is cut from the stored format.
TEST_F(DateTextTest, SpaceSeparatorStaysFromTheSystem)
{
    dateSettings().separator = QLatin1Char(' ');
    SetDateFormat(s("dd MM yyyy"));
    EXPECT_EQ(dateSettings().separator, QLatin1Char(' '));
    SetDateFormat(s("dd.MM-yyyy/"));
    EXPECT_EQ(dateSettings().separator, QLatin1Char('.'));
    SetDateFormat(s("yyyy/MM-dd"));
    EXPECT_EQ(dateSettings().separator, QLatin1Char('-'));
    SetDateFormat(s("MM/dd/yyyy"));
    EXPECT_EQ(dateSettings().separator, QLatin1Char('/'));
    SetDateFormat(s("dd.MM.yyyy (ddd)"));
    EXPECT_EQ(dateSettings().format, s("dd.MM.yyyy"));
}

TEST_F(DateTextTest, LocalisedAndWordMarksTheRange)
{
    SetDateFormat(s("dd.mm.yyyy"));
    // setAll swaps in German words, so only "zwischen" and "und" mark a range from now on.
    Texts::setAll({{s("code_gedcom_and"), s("und")}, {s("code_gedcom_between"), s("zwischen")}});
    EXPECT_EQ(ParseDateText(s("zwischen 2001 und 2005")), QDate(2001, 1, 1));
    // English "and" is now an ordinary word: both years run together into one long number.
    EXPECT_EQ(ParseDateText(s("between 2001 and 2005")), ZeroDate());
    // An empty and-word marks nothing.
    Texts::setAll({{s("code_gedcom_and"), QString()}});
    // The text ends in two spaces, the form an empty word between spaces would take, yet it still
    // reads as the whole date.
    EXPECT_EQ(ParseDateText(s("12.03.2001  ")), Mar12);
}

// Only a three-part text under the pattern's separator is touched. An empty part becomes a single
// "0", not "00", and two parts, four parts or another separator stay unchanged.
TEST_F(DateTextTest, PadDateParts)
{
    SetDateFormat(s("dd.mm.yyyy"));
    const struct { const char *text, *padded; } cases[] = {
        {"5.3.2001", "05.03.2001"}, {"12.03.2001", "12.03.2001"}, {"..2001", "0.0.2001"},
        {"5.3", "5.3"}, {"1.2.3.4", "1.2.3.4"}, {"", ""}, {"5/3/2001", "5/3/2001"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PadDateParts(s(c.text)), s(c.padded)) << c.text;
}

// ComposeDate places the given strings in the pattern's order with its separator and does not trim
// them to the letter counts, so "d.M.yy" still gives "05.03.2001". It gives an empty text when the
// year stands in the middle or a part is missing.
TEST_F(DateTextTest, ComposeDateFollowsThePatternOrder)
{
    const struct { const char *format, *composed; } cases[] = {
        {"dd.mm.yyyy", "05.03.2001"}, {"dd.MM.yyyy", "05.03.2001"}, {"mm/dd/yyyy", "03/05/2001"},
        {"dd/mm/yyyy", "05/03/2001"}, {"yyyy-mm-dd", "2001-03-05"}, {"dd-mm-yyyy", "05-03-2001"},
        {"mm-dd-yyyy", "03-05-2001"}, {"yyyy/dd/mm", "2001/05/03"}, {"d.M.yy", "05.03.2001"},
        {"dd.yyyy.mm", ""}, {"yyyy.mm", ""}, {"", ""},
    };
    for (const auto &c : cases) {
        SetDateFormat(s(c.format));
        EXPECT_EQ(ComposeDate(s("05"), s("03"), s("2001")), s(c.composed)) << c.format;
    }
}

// Unlike ComposeDate, FormatPickerDate follows the letter counts: "d.M.yyyy" writes 5.3.2001, and
// "dd.MM.yy" writes a two-digit year.
TEST_F(DateTextTest, PickerDateUsesThePatternAndReadsBack)
{
    const QDate date(2001, 3, 5);
    const struct { const char *format, *written; } cases[] = {
        {"dd.mm.yyyy", "05.03.2001"}, {"dd.MM.yyyy", "05.03.2001"}, {"mm/dd/yyyy", "03/05/2001"},
        {"dd/mm/yyyy", "05/03/2001"}, {"yyyy-mm-dd", "2001-03-05"}, {"dd-mm-yyyy", "05-03-2001"},
        {"mm-dd-yyyy", "03-05-2001"}, {"d.M.yyyy", "5.3.2001"}, {"dd.MM.yy", "05.03.01"},
    };
    for (const auto &c : cases) {
        SetDateFormat(s(c.format));
        EXPECT_EQ(FormatPickerDate(date), s(c.written)) << c.format;
    }
    for (const auto &c : cases) {
        // Only four-digit-year patterns are read back, since a two-digit year reads as the zero
        // date.
        if (QByteArray(c.format).contains("yyyy")) {
            SetDateFormat(s(c.format));
            // The dates cover a year end, a non-leap 1900, a leap day and a three-digit year.
            for (const QDate &d : {QDate(2001, 12, 31), QDate(1900, 2, 28), QDate(2024, 2, 29), QDate(987, 6, 7)})
                EXPECT_EQ(ParseDateText(FormatPickerDate(d)), d) << c.format;
        }
    }
    // The picker writes with the pattern's own separator, whatever separator is in force.
    SetDateFormat(s("dd.mm.yyyy"));
    dateSettings().separator = QLatin1Char('/');
    EXPECT_EQ(FormatPickerDate(date), s("05.03.2001"));
    // An invalid date writes nothing.
    EXPECT_EQ(FormatPickerDate(QDate()), QString());
}

// The key is the read date as yyyymmdd. Blank text gives all zeros, so it sorts before unreadable
// text, whose key is the zero date 18991230. Years below 1000 are padded, as in 0987.
TEST_F(DateTextTest, SortKeys)
{
    SetDateFormat(s("dd.mm.yyyy"));
    const struct { const char *text, *key; } cases[] = {
        {"", "00000000"}, {" \t", "00000000"}, {"12.03.2001", "20010312"},
        {"before 2005", "20050101"}, {"12/03/2001", "20011203"}, {"Rex", "18991230"},
        {"31.02.2001", "18991230"}, {"07.08.0987", "09870807"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DateSortKey(s(c.text)), s(c.key)) << c.text;

    SetDateFormat(s("yyyy-mm-dd"));
    // Matches a lone year reading as 30 December under a dash pattern.
    EXPECT_EQ(DateSortKey(s("before 2005")), s("20051230"));
    // Keys compare as text in the order of the dates.
    EXPECT_LT(DateSortKey(s("1999-12-31")), DateSortKey(s("2000-01-01")));
    EXPECT_LT(DateSortKey(s("Rex")), DateSortKey(s("1900-01-01")));
}

// Out-of-range months and days roll into neighbouring months and years. Day 40 of December 2021 is
// 31 + 9, so the result is 9 January 2022. Day 0 is the last day of the month before, and day -1
// the day before that, which gives 27 February 2021. Month 0 is December of the year before, and
// month -11 is January of the year before.
TEST_F(DateTextTest, CarryDate)
{
    const struct { int year, month, day; QDate date; } cases[] = {
        {2021, 12, 40, QDate(2022, 1, 9)},   {2021, 3, 5, QDate(2021, 3, 5)},
        {2021, 2, 29, QDate(2021, 3, 1)},    {2020, 2, 29, QDate(2020, 2, 29)},
        {2021, 13, 1, QDate(2022, 1, 1)},    {2021, 25, 31, QDate(2023, 1, 31)},
        {2021, 1, 365, QDate(2021, 12, 31)}, {2021, 1, 0, QDate(2020, 12, 31)},
        {2021, 3, -1, QDate(2021, 2, 27)},   {2021, 0, 1, QDate(2020, 12, 1)},
        {2021, -11, 1, QDate(2020, 1, 1)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CarryDate(c.year, c.month, c.day), c.date) << c.year << '-' << c.month << '-' << c.day;
    // Far beyond any calendar: still a date, never a crash.
    constexpr int Max = std::numeric_limits<int>::max();
    constexpr int Min = std::numeric_limits<int>::min();
    // The extremes check that no sum overflows into an invalid date. Year 0, which QDate lacks,
    // must also give a valid date.
    for (const auto &[y, m, d] : {std::tuple{Max, Max, Max}, std::tuple{Min, Min, Min}, std::tuple{0, 1, 1}})
        EXPECT_TRUE(CarryDate(y, m, d).isValid());
}

TEST_F(DateTextTest, BirthdayIn1900)
{
    EXPECT_EQ(BirthdayIn1900(QDate(2001, 3, 12)), QDate(1900, 3, 12));
    EXPECT_EQ(BirthdayIn1900(QDate(1899, 12, 30)), QDate(1900, 12, 30));
    // 1900 is no leap year, so 29 February carries to 1 March.
    EXPECT_EQ(BirthdayIn1900(QDate(2000, 2, 29)), QDate(1900, 3, 1));
    EXPECT_FALSE(BirthdayIn1900(QDate()).isValid());
}

// Month names become MM, two-digit years widen to yyyy, and weekdays, quoted words, right-to-left
// marks and stray spaces go. A pattern without a day, a month and a year, including a quoted 'd',
// falls back to dd.MM.yyyy.
TEST_F(DateTextTest, QtPatternsInTheProgramsLetters)
{
    const struct { const char *qt, *program; } cases[] = {
        {"dd.MM.yyyy", "dd.MM.yyyy"}, {"M/d/yy", "M/d/yyyy"}, {"yyyy-MM-dd", "yyyy-MM-dd"},
        {"dd/MM/yyyy", "dd/MM/yyyy"}, {"d MMM yyyy", "d MM yyyy"}, {"dddd, d. MMMM yyyy", "d.MM.yyyy"},
        {"yy. M. d.", "yyyy.M.d"}, {"d 'de' MMMM 'de' yyyy", "d MM yyyy"}, {"yyyy/M/d", "yyyy/M/d"},
        {"d\u200f/M\u200f/yyyy", "d/M/yyyy"}, {"d.MM.yy 'г'.", "d.MM.yyyy"}, {"HH:mm", "dd.MM.yyyy"}, {"", "dd.MM.yyyy"}, {"'d' MM", "dd.MM.yyyy"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dateFormatFromQt(s(c.qt)), s(c.program)) << c.qt;
}

// The system locale differs from machine to machine, so only consistency is checked: a short
// pattern, a known separator, and picker output that reads back and counts as a system date.
TEST_F(DateTextTest, SystemSettingsReadTheirOwnDates)
{
    const QString format = SystemDateFormat();
    EXPECT_LE(format.size(), 10);
    EXPECT_TRUE(QStringLiteral("./- ").contains(SystemDateSeparator()));

    InitDateSettingsFromSystem();
    EXPECT_EQ(dateSettings().format, format);
    // A date the picker writes under the system's pattern reads back, both ways.
    const QDate date(2001, 3, 12);
    const QString written = FormatPickerDate(date);
    EXPECT_EQ(ParseDateText(written), date) << written.toStdString();
    EXPECT_TRUE(IsSystemDate(written)) << written.toStdString();
    EXPECT_FALSE(IsSystemDate(QString()));
    // Qualified texts and a lone year are not system dates, even when they read.
    EXPECT_FALSE(IsSystemDate(s("before 2001")));
    EXPECT_FALSE(IsSystemDate(s("2001")));
    EXPECT_FALSE(SystemShortDate(date).isEmpty());
}

// Only a return is demanded from most calls. ParseDateText must still give a valid date, the zero
// date at worst, and DateSortKey must still give eight characters. The inputs include lone
// surrogates, NUL, Arabic-Indic digits, huge numbers and 100000-character texts, tried under an
// empty and an overlong pattern too.
TEST_F(DateTextTest, OddTextsNeverBreakAnything)
{
    QList<QString> texts = {
        s(""), s(" "), s("...."), s("///"), s("---"), s("-"), s("..2001"), s("./-"), s("and"),
        s(" and "), s("between and"), s("between  and  "), s("before"), s("12.03.2001 and"),
        s("١٢.٠٣.٢٠٠١"), s("🐕 12.03.2001 🐕"), s("99.99.9999"), s("12.03.-2001"),
        s("2147483647.2147483647.2147483647"), QString(QChar(0)) + s("12.03.2001"),
        QString(1, QChar(0xD800)), QString(1, QChar(0xDC00)) + s("2001"),
        QString(100000, QLatin1Char('9')), QString(100000, QLatin1Char('.')),
        s("between ") + QString(5000, QLatin1Char('1')) + s(" and 2005"),
    };
    for (const char *format : {"dd.mm.yyyy", "mm/dd/yyyy", "yyyy-mm-dd", "dd MM yyyy", "", "ddddddddddd"}) {
        SetDateFormat(s(format));
        for (const QString &text : std::as_const(texts)) {
            EXPECT_TRUE(ParseDateText(text).isValid());
            EXPECT_EQ(DateSortKey(text).size(), 8);
            NormalizeDateText(text);
            PadDateParts(text);
            IsSystemDate(text);
            DateToGedcom(text);
            QualifiedDateToGedcom(text);
            GedcomToDateText(text);
            ComposeDate(text, text, text);
        }
    }
}

} // namespace
