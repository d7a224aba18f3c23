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
// Puts the system's pattern and separator in force, as at start-up.
void InitDateSettingsFromSystem();

// 30 December 1899: the date that stands for a missing date in every computation.
QDate ZeroDate();

QDate ParseDateText(const QString &text);
QString NormalizeDateText(const QString &text);
QString PadDateParts(const QString &text);
bool IsSystemDate(const QString &text);
QString FormatPickerDate(const QDate &date);
QString ComposeDate(const QString &day, const QString &month, const QString &year);
QString DateToGedcom(const QString &text);
QString QualifiedDateToGedcom(const QString &text);
QString GedcomToDateText(const QString &text);
QDate CarryDate(int year, int month, int day);
QDate BirthdayIn1900(const QDate &date);

// The key by which birth dates are compared: "00000000" for a blank text, otherwise the date
// ParseDateText gives, written yyyymmdd ("12.03.2001" gives "20010312").
QString DateSortKey(const QString &text);
// A date written in the system's own short date form (the data check's report shows these).
QString SystemShortDate(const QDate &date);

} // namespace Gorvane::Dates
