/*
 * Turns the birth and death texts of a register into marks on the calendar. CalendarEventDate
 * decides whether a text names a day of the year. The constructor reads every row once and files
 * each event twice: under its month, and under a month-and-day key. After that, ofMonth and ofDay
 * are plain array lookups. A query outside the range gets a shared empty list instead of indexing
 * past the arrays.
 */
#include "core/calendar/calendarevents.h"

#include "core/prefs/texts.h"
#include "core/text/datetext.h"

namespace Gorvane {

namespace {

// Accepts the fixed separators '.', '/' and '-' as well as the separator of the user's date
// settings, so any of them marks a text as holding more than a year.
bool isSeparator(QChar c)
{
    return c == QLatin1Char('.') || c == QLatin1Char('/') || c == QLatin1Char('-')
           || c == Dates::dateSettings().separator;
}

// A text that gives a day only because the date reading makes 1 January of a year alone or of
// the first year of a range.
bool namesNoDay(QStringView text)
{
    // Without a separator the text can only be a year alone, such as "2001".
    bool separator = false;
    for (QChar c : text) {
        if (isSeparator(c)) {
            separator = true;
            break;
        }
    }
    if (!separator)
        return true;
    // The localised text of this key opens a range. It is compared without regard to case and
    // ignored when it is empty, so an empty translation never matches every text.
    const QString between = tx("code_gedcom_between");
    return !between.isEmpty() && text.startsWith(between, Qt::CaseInsensitive);
}

const QList<CalendarEvent> &noEvents()
{
    // A function-local static, so the reference that ofMonth and ofDay return for a bad month or
    // day stays valid for the life of the program.
    static const QList<CalendarEvent> none;
    return none;
}

} // namespace

QDate CalendarEventDate(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty() || namesNoDay(trimmed))
        return {};
    const QDate date = Dates::ParseDateText(trimmed);
    // The parser's zero date counts as no date at all, so it marks no day.
    return date == Dates::ZeroDate() ? QDate() : date;
}

CalendarEvents::CalendarEvents(const TAnimalRegister &reg, bool births, bool deaths)
{
    const int count = reg.count();
    for (int row = 0; row < count; ++row) {
        // Within one row, the birth pass comes before the death pass. Each list is therefore
        // filled in register order with a row's birth before its death.
        for (const bool death : {false, true}) {
            if (death ? !deaths : !births)
                continue;
            const QDate date = CalendarEventDate(reg.FieldOf(row, death ? Field::END : Field::BEG));
            if (!date.isValid())
                continue;
            const CalendarEvent event{row, death};
            m_months[size_t(date.month())].append(event);
            // Key month·32 + day: 29 February is 2·32 + 29 = 93 and 31 December is 415, so all
            // keys fit the 416 slots. Slots 0..32 and the month slot 0 stay empty.
            m_days[size_t(date.month() * 32 + date.day())].append(event);
        }
    }
}

const QList<CalendarEvent> &CalendarEvents::ofMonth(int month) const
{
    return month >= 1 && month <= 12 ? m_months[size_t(month)] : noEvents();
}

const QList<CalendarEvent> &CalendarEvents::ofDay(int month, int day) const
{
    // The day is checked only against 1..31, not against the month's length. 31 February simply
    // finds an empty slot.
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return noEvents();
    return m_days[size_t(month * 32 + day)];
}

} // namespace Gorvane
