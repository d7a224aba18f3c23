#pragma once

#include <QChar>
#include <QDate>
#include <QString>

// Dates held as text in the user's date format, possibly partial ("2001", "00.03.2001") or
// qualified by the localised words for before, after and between ... and; their reading into
// calendar dates and their conversion to and from GEDCOM dates.
namespace Gorvane::Dates {

// The date pattern in force ("dd.mm.yyyy") and its separator.
struct DateSettings
{
    QString format;          // at most 10 characters; d day, m or M month, y year
    QChar separator = QLatin1Char('.');
};

DateSettings &dateSettings();
// Sets the pattern (cut to 10 characters) and derives the separator: "." if the pattern has
// one, else "-", else "/", otherwise the separator stays as it was.
void SetDateFormat(const QString &pattern);
// The system's short date pattern in the program's letters (d, M, y), and the separator
// read off today's date written with it ("." "/" "-" or a space).
QString SystemDateFormat();
QChar SystemDateSeparator();
// A Qt date pattern in the program's letters: day and month numbers stay, a month name becomes
// "MM", every year "yyyy"; weekday names, quoted text and other letters go, and what stood
// between two kept fields becomes one separator ("dddd, d. MMMM yyyy" gives "d.MM.yyyy"). A
// pattern without day, month and year in a known order gives "dd.MM.yyyy".
QString dateFormatFromQt(const QString &qtPattern);
// Puts the system's pattern and separator in force, as at start-up.
void InitDateSettingsFromSystem();

// 30 December 1899: the date that stands for a missing date in every computation.
QDate ZeroDate();

// The calendar date a date text stands for: its NormalizeDateText read in the order of the
// pattern, one or two digits for day and month and four for the year; the zero date for
// anything else. Under "dd.mm.yyyy", "before 5.3.2001" is 5 March 2001.
QDate ParseDateText(QStringView text);
// The date text as a plain date in the pattern's order: qualifier words dropped, a range
// reduced to 1 January of its first year, a text written with another separator read in that
// separator's conventional order (dd.mm.yyyy, mm/dd/yyyy, yyyy-mm-dd), a year alone made
// 1 January (30 December under a "-" separator), an empty text the zero date. Under a
// separator other than ".", "/" and "-" the text comes back as it is.
QString NormalizeDateText(const QString &text);
// With exactly three parts between separators, each part shorter than two characters gets a
// leading "0": 5.3.2001 becomes 05.03.2001. Any other text comes back as it is.
QString PadDateParts(const QString &text);
// Whether the text reads as a date under the system's own pattern and separator.
bool IsSystemDate(const QString &text);
// The date written with the pattern's digit counts and the separator written in the pattern,
// as the card editor's calendar picker fills in its text field.
QString FormatPickerDate(const QDate &date);
// The three parts joined by the separator in the pattern's order of day, month and year;
// empty for a pattern whose order is none of day-month-year, month-day-year, year-month-day
// and year-day-month.
QString ComposeDate(const QString &day, const QString &month, const QString &year);
// A plain date text as a GEDCOM date: "12.03.2001" is "12 MAR 2001", "00.03.2001" and
// "03.2001" are "MAR 2001", "2001" stays.
QString DateToGedcom(const QString &text);
// As DateToGedcom, with the localised qualifier words turned into BEF, AFT and BET ... AND.
QString QualifiedDateToGedcom(const QString &text);
// A GEDCOM date without qualifier as a date text: "MAR 2001" is "00.03.2001" under
// "dd.mm.yyyy". Month codes are matched in capitals only.
QString GedcomToDateText(const QString &text);
// Month 13 is January of the next year and day 32 of January is 1 February; day 0 is the last
// day of the month before, month 0 December of the year before. A date beyond the calendar's
// range gives the zero date.
QDate CarryDate(int year, int month, int day);
// The same day and month in 1900, for comparing birthdays without their year. 29 February,
// which 1900 lacks, gives 1 March; an invalid date gives an invalid date.
QDate BirthdayIn1900(const QDate &date);

// The key by which birth dates are compared: "00000000" for a blank text, otherwise the date
// ParseDateText gives, written yyyymmdd ("12.03.2001" gives "20010312").
QString DateSortKey(QStringView text);
// The same key as a number (20051230), compared as the text compares: no text per row.
int DateSortNumber(QStringView text);
// A date written in the system's own short date form (the data check's report shows these).
QString SystemShortDate(const QDate &date);

} // namespace Gorvane::Dates
