/*
 * Tests turning the program's date texts into GEDCOM dates and back. On the way out,
 * QualifiedDateToGedcom rewrites the parts read under the pattern in force as day, upper-case
 * month code and year, and maps the localised before/after/between/and words to BEF, AFT, BET and
 * AND. On the way in, GedcomToDateText rebuilds a date text in the pattern's order. Every case
 * sets its pattern first, because both directions read the shared date settings.
 */
#include "core/text/datetext.h"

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
using GedcomDateTest = Testing::DateFixture;

struct Conversion
{
    // Pattern put in force before converting.
    const char *format;
    // Input to the conversion under test.
    const char *text;
    // Expected output. An empty string means nothing could be written.
    const char *result;
};

// Lets googletest print a failing case as its pattern and bracketed text.
void PrintTo(const Conversion &c, std::ostream *os) { *os << c.format << " [" << c.text << "]"; }

class DateExport : public GedcomDateTest, public ::testing::WithParamInterface<Conversion>
{
};

TEST_P(DateExport, WritesGedcomDates)
{
    SetDateFormat(s(GetParam().format));
    EXPECT_EQ(QualifiedDateToGedcom(s(GetParam().text)), s(GetParam().result));
}

// A 00 day or month is left out, and so is a month above 12 ("12.13.2001" keeps "12 2001"). A
// trailing separator is ignored, while four parts write nothing. Leading zeros of a day survive,
// as in "01 MAR".
INSTANTIATE_TEST_SUITE_P(DayDotMonth, DateExport, ::testing::Values(
    Conversion{"dd.mm.yyyy", "12.03.2001", "12 MAR 2001"},
    Conversion{"dd.mm.yyyy", "5.3.2001", "5 MAR 2001"},
    Conversion{"dd.mm.yyyy", "00.03.2001", "MAR 2001"},
    Conversion{"dd.mm.yyyy", "00.00.2001", "2001"},
    Conversion{"dd.mm.yyyy", "03.2001", "MAR 2001"},
    Conversion{"dd.mm.yyyy", "2001", "2001"},
    Conversion{"dd.mm.yyyy", "12.13.2001", "12 2001"},
    Conversion{"dd.mm.yyyy", "13.2001", "2001"},
    Conversion{"dd.mm.yyyy", "12.03.2001.", "12 MAR 2001"},
    Conversion{"dd.mm.yyyy", "", ""},
    Conversion{"dd.mm.yyyy", "1.2.3.4", ""},
    Conversion{"dd.mm.yyyy", "before 12.03.2001", "BEF 12 MAR 2001"},
    Conversion{"dd.mm.yyyy", "after 00.03.2001", "AFT MAR 2001"},
    Conversion{"dd.mm.yyyy", "between 2001 and 2005", "BET 2001 AND 2005"},
    Conversion{"dd.mm.yyyy", "between 01.03.2001 and 00.04.2002", "BET 01 MAR 2001 AND APR 2002"},
    Conversion{"dd.mm.yyyy", "between 2001", "BET 2001"},
    // The words are found as written: a capital letter hides them.
    Conversion{"dd.mm.yyyy", "Before 2001", "Before 2001"}), byText);

INSTANTIATE_TEST_SUITE_P(CapitalMonth, DateExport, ::testing::Values(
    Conversion{"dd.MM.yyyy", "12.03.2001", "12 MAR 2001"},
    Conversion{"dd.MM.yyyy", "00.03.2001", "MAR 2001"},
    Conversion{"dd.MM.yyyy", "03.2001", "MAR 2001"},
    Conversion{"dd.MM.yyyy", "before 12.03.2001", "BEF 12 MAR 2001"},
    Conversion{"dd.MM.yyyy", "between 2001 and 2005", "BET 2001 AND 2005"}), byText);

// Whatever the pattern's order, the result is always day, month code, year.
INSTANTIATE_TEST_SUITE_P(OtherPatterns, DateExport, ::testing::Values(
    Conversion{"mm/dd/yyyy", "03/12/2001", "12 MAR 2001"},
    Conversion{"mm/dd/yyyy", "03/00/2001", "MAR 2001"},
    Conversion{"mm/dd/yyyy", "03/2001", "MAR 2001"},
    Conversion{"dd/mm/yyyy", "12/03/2001", "12 MAR 2001"},
    Conversion{"dd-mm-yyyy", "12-03-2001", "12 MAR 2001"},
    Conversion{"mm-dd-yyyy", "03-12-2001", "12 MAR 2001"},
    Conversion{"yyyy-mm-dd", "2001-03-12", "12 MAR 2001"},
    Conversion{"yyyy-mm-dd", "2001-03-00", "MAR 2001"},
    // A month and a year under a year-first pattern lose the month.
    Conversion{"yyyy-mm-dd", "2001-03", "2001"},
    Conversion{"yyyy-mm-dd", "before 2001-03-12", "BEF 12 MAR 2001"}), byText);

class DateImport : public GedcomDateTest, public ::testing::WithParamInterface<Conversion>
{
};

TEST_P(DateImport, ReadsGedcomDates)
{
    SetDateFormat(s(GetParam().format));
    EXPECT_EQ(GedcomToDateText(s(GetParam().text)), s(GetParam().result));
}

// Month codes are matched in upper case only, so "Mar" gives month 00. Runs of spaces collapse,
// and the day is not padded. Qualifiers are not understood on the way in: "ABT 12 MAR 2001" only
// loses its spaces. A pattern without day and month gives nothing.
INSTANTIATE_TEST_SUITE_P(All, DateImport, ::testing::Values(
    Conversion{"dd.mm.yyyy", "12 MAR 2001", "12.03.2001"},
    Conversion{"dd.mm.yyyy", "MAR 2001", "00.03.2001"},
    Conversion{"dd.mm.yyyy", "2001", "2001"},
    Conversion{"dd.mm.yyyy", "12 Mar 2001", "12.00.2001"},
    Conversion{"dd.mm.yyyy", "  5   DEC  2001 ", "5.12.2001"},
    // The last code that contains the word: "MA" is May, "JU" July.
    Conversion{"dd.mm.yyyy", "MA 2001", "00.05.2001"},
    Conversion{"dd.mm.yyyy", "JU 2001", "00.07.2001"},
    Conversion{"dd.mm.yyyy", "ABT 12 MAR 2001", "ABT12MAR2001"},
    Conversion{"dd.mm.yyyy", "", ""},
    Conversion{"dd.MM.yyyy", "12 MAR 2001", "12.03.2001"},
    Conversion{"mm/dd/yyyy", "12 MAR 2001", "03/12/2001"},
    Conversion{"dd/mm/yyyy", "MAR 2001", "00/03/2001"},
    Conversion{"yyyy-mm-dd", "12 MAR 2001", "2001-03-12"},
    Conversion{"dd-mm-yyyy", "12 MAR 2001", "12-03-2001"},
    Conversion{"mm-dd-yyyy", "MAR 2001", "03-00-2001"},
    Conversion{"yyyy", "12 MAR 2001", ""}), byText);

// Partial dates survive the way out and back under every pattern the preferences offer.
TEST_F(GedcomDateTest, PartialDatesRoundTrip)
{
    // The seven patterns the preferences offer, one after another.
    for (const char *format : {"dd.mm.yyyy", "dd.MM.yyyy", "mm/dd/yyyy", "dd/mm/yyyy", "yyyy-mm-dd",
                               "dd-mm-yyyy", "mm-dd-yyyy"}) {
        SetDateFormat(s(format));
        // A leading-zero day, a month-and-year and a lone year must come back exactly as they went
        // out.
        for (const char *gedcom : {"12 MAR 2001", "MAR 2001", "2001", "01 JAN 1900", "31 DEC 1999"})
            EXPECT_EQ(DateToGedcom(GedcomToDateText(s(gedcom))), s(gedcom)) << format << " | " << gedcom;
    }
}

TEST_F(GedcomDateTest, LocalisedQualifierWords)
{
    SetDateFormat(s("dd.mm.yyyy"));
    // setAll replaces the four words. The TearDown in DateFixture brings English back.
    Texts::setAll({{s("code_gedcom_before"), s("vor")},
                   {s("code_gedcom_after"), s("nach")},
                   {s("code_gedcom_between"), s("zwischen")},
                   {s("code_gedcom_and"), s("und")}});
    EXPECT_EQ(QualifiedDateToGedcom(s("vor 12.03.2001")), s("BEF 12 MAR 2001"));
    EXPECT_EQ(QualifiedDateToGedcom(s("nach 2001")), s("AFT 2001"));
    // The second date of the range loses its 00 day as in a plain export.
    EXPECT_EQ(QualifiedDateToGedcom(s("zwischen 2001 und 00.04.2005")), s("BET 2001 AND APR 2005"));

    // A language without qualifier words finds none.
    Texts::setAll({{s("code_gedcom_before"), QString()},
                   {s("code_gedcom_after"), QString()},
                   {s("code_gedcom_between"), QString()},
                   {s("code_gedcom_and"), QString()}});
    // With every word empty, a plain date still converts, and no empty word matches inside it.
    EXPECT_EQ(QualifiedDateToGedcom(s("12.03.2001")), s("12 MAR 2001"));
}

} // namespace
