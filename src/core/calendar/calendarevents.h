#pragma once

#include "core/register/animalregister.h"

#include <QDate>
#include <QList>
#include <QStringView>

#include <array>

namespace Gorvane {

// A birth or a death marked on the calendar: the register row and which of the two it is.
struct CalendarEvent
{
    int row = 0;
    bool death = false;

    bool operator==(const CalendarEvent &other) const = default;
};

// The day a birth or death text marks on the calendar, or a null date: a text marks the day it
// reads as with the user's date format, only its month and day count. An empty text, one that
// is no date or reads as the zero date, a year alone ("2001") and a range ("between 2001 and
// 2005") mark nothing: they name no day of the year.
QDate CalendarEventDate(QStringView text);

// The marked births and deaths of a register, read once for a drawing and found by month and by
// day. Within a month or a day they come in register order, a row's birth before its death.
class CalendarEvents
{
public:
    CalendarEvents() = default;
    CalendarEvents(const TAnimalRegister &reg, bool births, bool deaths);

    // The events of month M (1..12), whatever their day.
    const QList<CalendarEvent> &ofMonth(int month) const;
    // The events of day DAY of month M; 29 February is a day like any other.
    const QList<CalendarEvent> &ofDay(int month, int day) const;

private:
    std::array<QList<CalendarEvent>, 13> m_months;
    std::array<QList<CalendarEvent>, 13 * 32> m_days;
};

} // namespace Gorvane
