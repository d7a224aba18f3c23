/*
 * Runs the command-line tool's birthdays command through CliRunner, which writes the settings and
 * register files, sets the locale and returns the exit code, standard output and error text of
 * each run. Two helpers build one register row and the argument list. The tests check which rows a
 * date and a day count list, and that unreadable arguments fail with exit code 2 and print nothing
 * on standard output.
 */
#include "cli/clirunner.h"

#include <gtest/gtest.h>

using Gorvane::Testing::CliRunner;

namespace {

QByteArray line(const char *birth, const char *name)
{
    // Puts the date in field 1, the name in field 3 and "M" in field 6, then 17 empty fields, for
    // 23 fields ending in CRLF.
    return QByteArray(birth) + ";;" + name + ";;;M" + QByteArray(17, ';') + "\r\n";
}

QStringList birthdays(const char *date, std::initializer_list<const char *> more = {})
{
    QStringList args{QStringLiteral("birthdays"), QStringLiteral("--date"), QString::fromUtf8(date)};
    for (const char *a : more)
        args.append(QString::fromUtf8(a));
    return args;
}

} // namespace

TEST(CliBirthdays, ListsTheComingBirthdaysInRegisterOrder)
{
    CliRunner cli;
    // A system that writes its dates 12.03.2001, as the register does.
    cli.setLocale(QStringLiteral("de_DE.UTF-8"));
    cli.writeFile(QStringLiteral("Gorvane.ini"), "[FORMAT]\r\nDATE=dd.mm.yyyy\r\nSYMBOL=UTF8\r\n[REMIND]\r\nDAY=7\r\n");
    cli.writeFile(QStringLiteral("Gorvane.csv"), line("02.01.2010", "Jan") + line("28.12.2015", "Dec")
                                                     + line("29.02.2004", "Leap") + line("2015", "Year")
                                                     + line("vor 28.12.2015", "Before") + line("00.12.2015", "NoDay"));
    // Rows print in register order, not date order, so Jan comes before Dec. On 28 February 2023,
    // a year with no 29th, the leap-day birthday shows, but in 2024 it waits for the 29th. From 29
    // December, three days miss both 28 December and 2 January.
    const struct { QStringList args; const char *out; } cases[] = {
        {birthdays("2024-12-28", {"--days", "0"}), "28.12.2015\tDec\n"},
        // Without --days the reminder's DAY setting counts: seven days reach 2 January.
        {birthdays("2024-12-28"), "02.01.2010\tJan\n28.12.2015\tDec\n"},
        {birthdays("2023-02-28", {"--days", "0"}), "29.02.2004\tLeap\n"},
        {birthdays("2024-02-28", {"--days", "0"}), ""},
        {birthdays("2024-02-29", {"--days", "0"}), "29.02.2004\tLeap\n"},
        {birthdays("2024-12-29", {"--days", "3"}), ""},
    };
    for (const auto &c : cases) {
        const auto r = cli.run(c.args);
        EXPECT_EQ(r.exitCode, 0) << c.args.join(QLatin1Char(' ')).toStdString() << r.err.toStdString();
        EXPECT_EQ(r.out, QString::fromUtf8(c.out)) << c.args.join(QLatin1Char(' ')).toStdString();
    }
}

TEST(CliBirthdays, RefusesADateOrDaysItCannotRead)
{
    CliRunner cli;
    // A missing --date, a day-first date, an impossible date, day counts of -1 and 101, and a
    // stray argument are each refused.
    const QStringList refused[] = {
        {QStringLiteral("birthdays")},
        birthdays("28.12.2024"),
        birthdays("2024-02-30"),
        birthdays("2024-12-28", {"--days", "-1"}),
        birthdays("2024-12-28", {"--days", "101"}),
        birthdays("2024-12-28", {"--days", "seven"}),
        birthdays("2024-12-28", {"extra"}),
    };
    for (const QStringList &args : refused) {
        const auto r = cli.run(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("gorvane-cli: "))) << r.err.toStdString();
        EXPECT_EQ(r.out, QString());
    }
}
