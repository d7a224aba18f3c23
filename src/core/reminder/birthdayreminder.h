#pragma once

#include "core/register/animalregister.h"
#include "core/util/progress.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

// The birthday reminder: which animals have their birthday within the coming days, and when in
// the day the reminder looks.
namespace Gorvane::Reminder {

// The longest period the reminder looks ahead, in days after today.
constexpr int MaxDays = 100;

// An animal found by the reminder, with its date of birth as it is written on its card.
struct Birthday
{
    int row = -1;
    QString birth;
    QString name;

    bool operator==(const Birthday &) const = default;
};

// The day on which an animal born on BIRTH has its birthday in YEAR. 29 February falls on
// 28 February in years without that day.
QDate BirthdayInYear(const QDate &birth, int year);

// Whether an animal born on BIRTH has a birthday from FROM to TO, both days included. The period
// may run over the new year: from 28 December 2024 to 4 January 2025 holds 2 January.
bool BirthdayInPeriod(const QDate &birth, const QDate &from, const QDate &to);

// The animals, in register order, whose birthday falls from FROM to DAYS days later (0 to
// MaxDays). Only dates of birth written as a complete date in the system's date form count
// (12.03.2001 under a "dd.MM.yyyy" system); a year alone, a day "00" or a date with a
// qualifier word is never listed.
QList<Birthday> BirthdaysInPeriod(const TAnimalRegister &reg, const QDate &from, int days,
                                  ProgressSink &progress = silentProgress());

// Whether NOW lies within minute 0 of the hour CLOCKHOUR (0 to 23), when the reminder looks.
bool IsReminderTime(const QDateTime &now, int clockHour);

// The outcome of one look of the reminder.
struct NotifyResult
{
    bool checked = false;       // false outside minute 0 of the reminder's hour: nothing looked at
    QList<Birthday> animals;

    bool BirthdaysFound() const { return !animals.isEmpty(); }
};

// The reminder's check at the time NOW: within minute 0 of hour CLOCKHOUR, the animals whose
// birthday falls from today to DAYS days later, with the progress shown as "Testing ...";
// at any other time nothing.
NotifyResult NotifyFamily(const TAnimalRegister &reg, const QDateTime &now, int clockHour, int days,
                          ProgressSink &progress = silentProgress());

} // namespace Gorvane::Reminder
