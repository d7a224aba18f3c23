#include "core/reminder/birthdayreminder.h"

#include "core/prefs/texts.h"
#include "core/text/datetext.h"

#include <algorithm>

namespace Gorvane::Reminder {

QDate BirthdayInYear(const QDate &birth, int year)
{
    if (!birth.isValid())
        return QDate();
    if (birth.month() == 2 && birth.day() == 29 && !QDate::isLeapYear(year))
        return QDate(year, 2, 28);
    return QDate(year, birth.month(), birth.day());
}

bool BirthdayInPeriod(const QDate &birth, const QDate &from, const QDate &to)
{
    if (!birth.isValid() || !from.isValid() || !to.isValid())
        return false;
    // The birthday of each year the period touches, compared as real days: a period from
    // 28 December 2024 to 4 January 2025 looks at 2 January 2025, and on 29 February of a leap
    // year the animals born on 1 March are not listed yet.
    for (int year = from.year(); year <= to.year(); ++year) {
        const QDate day = BirthdayInYear(birth, year);
        if (day >= from && day <= to)
            return true;
    }
    return false;
}

QList<Birthday> BirthdaysInPeriod(const TAnimalRegister &reg, const QDate &from, int days, ProgressSink &progress)
{
    QList<Birthday> found;
    const QDate to = from.addDays(std::clamp(days, 0, MaxDays));
    const int rows = reg.count();
    ProgressScope scope(progress, tx("task_testing"), rows - 1);
    for (int row = 0; row < rows; ++row) {
        scope.step(row);
        const QStringView birthText = reg.FieldOf(row, Field::BEG);
        const QString birth = birthText.toString();
        if (!Dates::IsSystemDate(birth))
            continue;
        // A date the chosen pattern cannot read is the zero date: not a birthday to remind of.
        const QDate born = Dates::ParseDateText(birthText);
        if (born == Dates::ZeroDate())
            continue;
        if (BirthdayInPeriod(born, from, to))
            found.append({row, birth, reg.FieldOf(row, Field::NAM).toString()});
    }
    return found;
}

bool IsReminderTime(const QDateTime &now, int clockHour)
{
    const QTime time = now.time();
    return time.isValid() && time.hour() == clockHour && time.minute() == 0;
}

NotifyResult NotifyFamily(const TAnimalRegister &reg, const QDateTime &now, int clockHour, int days,
                          ProgressSink &progress)
{
    NotifyResult result;
    // Asked every few seconds: the register is read, and the progress shown, only at the hour.
    if (!IsReminderTime(now, clockHour))
        return result;
    result.checked = true;
    result.animals = BirthdaysInPeriod(reg, now.date(), days, progress);
    return result;
}

} // namespace Gorvane::Reminder
