/*
 * Gives each command its arguments, two UTF-8 output streams and helpers that turn a result into
 * an exit status. Every message goes to standard error with the tool's prefix and is flushed at
 * once; usage and failure return 2, refusal returns 1. Commands consume options with takeOption
 * before checking the words left in args, and openRegister reads the access field, so it must be
 * set first. Commands join the list returned by commands() through CommandRegistration objects
 * built at start-up.
 */
#include "cli/clirun.h"

#include "core/prefs/texts.h"
#include "core/startup/paths.h"

#include <cstdio>

namespace Gorvane::Cli {

CliRun::CliRun() : out(stdout), err(stderr)
{
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);
}

int CliRun::usage(const QString &message)
{
    err << "gorvane-cli: " << message << "\nusage: gorvane-cli [--data-folder DIR] " << commandUsage << '\n';
    err.flush();
    return Failure;
}

int CliRun::failure(const QString &message)
{
    err << "gorvane-cli: " << message << '\n';
    err.flush();
    return Failure;
}

int CliRun::refusal(const QString &message)
{
    err << "gorvane-cli: " << message << '\n';
    err.flush();
    return Problems;
}

int CliRun::outcome(const Status &status)
{
    if (status)
        return Ok;
    return status.refused() ? refusal(status.message()) : failure(status.message());
}

void CliRun::warnLossy(const QStringList &animals, const QString &where)
{
    if (animals.isEmpty())
        return;
    err << "gorvane-cli: the code page cannot hold every character of these animals; " << where
        << " holds \"?\" in place of those characters:\n";
    // A stud book may have thousands of them: the first few stand for the rest.
    constexpr qsizetype Shown = 20;
    // For example, 25 animals print 20 names and the line "... and 5 more".
    for (const QString &name : animals.mid(0, Shown))
        err << "  " << name << '\n';
    if (animals.size() > Shown)
        err << "  ... and " << animals.size() - Shown << " more\n";
    err.flush();
}

int CliRun::changed(const ChangeReport &report)
{
    // A failed save is reported alone; lossy text and per-animal problems are only looked at once
    // the save held.
    if (!report.status)
        return report.refused ? refusal(report.status.message()) : failure(report.status.message());
    warnLossy(report.lossyAnimals, QStringLiteral("the data file"));
    for (const QString &problem : report.problems)
        err << "gorvane-cli: " << problem << '\n';
    err.flush();
    return report.problems.isEmpty() ? Ok : Problems;
}

int CliRun::openRegister()
{
    if (access == Access::None)
        return Ok;
    RegisterSession &session = registerSession();
    if (access == Access::Write) {
        // The lock is taken before loading, and a lock failure ends the command before any data is
        // read.
        if (Status s = session.lockDataFolder(); !s)
            return failure(s.message());
    }
    const LoadReport loaded = session.load();
    if (!loaded)
        return failure(loaded.message());
    // Damaged lines are only a warning: the command still runs with what loaded.
    if (!loaded.damagedAnimals.isEmpty()) {
        err << "gorvane-cli: " << tx("msg_data_damaged") << '\n';
        for (const QString &name : loaded.damagedAnimals)
            err << "  " << name << '\n';
        err.flush();
    }
    return Ok;
}

int CliRun::rowOfName(const QString &name)
{
    const int row = animalRegister().FindAnimal(name);
    // The failure is reported, but the row (-1) is returned rather than an exit status, so callers
    // return Failure themselves.
    if (row < 0)
        failure(QStringLiteral("no animal named \"%1\"").arg(name));
    return row;
}

QString CliRun::takeOption(const QString &option, const QString &fallback)
{
    const qsizetype i = args.indexOf(option);
    // Only the first occurrence is taken. An option given last with no value returns FALLBACK and
    // stays in args, where the command's word checks catch it; args year -o a.png give a.png and
    // leave year.
    if (i < 0 || i + 1 >= args.size())
        return fallback;
    const QString value = args.at(i + 1);
    args.remove(i, 2);
    return value;
}

bool CliRun::hasOption(const QString &option) const
{
    return args.contains(option);
}

QList<Command> &commands()
{
    // A function-local static is built on first use, so registration objects in any file can
    // append to it whatever their initialization order.
    static QList<Command> list;
    return list;
}

CommandRegistration::CommandRegistration(QList<Command> group)
{
    commands().append(group);
}

} // namespace Gorvane::Cli
