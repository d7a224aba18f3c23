// The commands of the birthday reminder: birthdays.

#include "cli/clirun.h"

#include "core/prefs/settings.h"
#include "core/reminder/birthdayreminder.h"

#include <QDate>

namespace Gorvane::Cli {

namespace {

// With opensRegister left false, main loads the register before this runs, so even a usage error
// here comes after loading.
int birthdays(CliRun &run)
{
    const QString dateText = run.takeOption(QStringLiteral("--date"));
    // The default number of days comes from the settings, which main loads before any command
    // runs.
    const QString daysText = run.takeOption(QStringLiteral("--days"), QString::number(settings().reminderDays));
    if (!run.args.isEmpty())
        return run.usage(QStringLiteral("unexpected argument \"%1\"").arg(run.args.first()));
    // Unlike calendar, there is no default of today: the date must be given.
    if (dateText.isEmpty())
        return run.usage(QStringLiteral("birthdays needs --date YYYY-MM-DD"));
    const QDate date = QDate::fromString(dateText, Qt::ISODate);
    if (!date.isValid() || dateText.size() != 10)
        return run.usage(QStringLiteral("\"%1\" is not a date of the form YYYY-MM-DD").arg(dateText));
    bool ok = false;
    const int days = daysText.toInt(&ok);
    if (!ok || days < 0 || days > Reminder::MaxDays)
        return run.usage(QStringLiteral("--days takes a number of days from 0 to %1").arg(Reminder::MaxDays));

    // One line per birthday: the birth value, a tab, then the name.
    for (const Reminder::Birthday &b : Reminder::BirthdaysInPeriod(animalRegister(), date, days))
        run.out << b.birth << '\t' << b.name << '\n';
    run.out.flush();
    return Ok;
}

const CommandRegistration registration({
    {QStringLiteral("birthdays"), QStringLiteral("birthdays --date YYYY-MM-DD [--days N]"), AppKind::Core, birthdays},
});

} // namespace

} // namespace Gorvane::Cli
