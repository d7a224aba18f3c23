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

int CliRun::saveRegister()
{
    const SaveReport report = SaveStringGrid(animalRegister(), paths().dataFile, currentDataEncoding());
    if (!report.status)
        return failure(report.status.message());
    if (!report.lossyAnimals.isEmpty()) {
        err << "gorvane-cli: the code page cannot hold every character of these animals; "
               "they were saved with \"?\" in place of those characters:\n";
        for (const QString &name : report.lossyAnimals)
            err << "  " << name << '\n';
        err.flush();
    }
    return Ok;
}

int CliRun::rowOfName(const QString &name)
{
    const int row = animalRegister().FindAnimal(name);
    if (row < 0)
        failure(QStringLiteral("no animal named \"%1\"").arg(name));
    return row;
}

QString CliRun::takeOption(const QString &option, const QString &fallback)
{
    const qsizetype i = args.indexOf(option);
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
    static QList<Command> list;
    return list;
}

CommandRegistration::CommandRegistration(QList<Command> group)
{
    commands().append(group);
}

} // namespace Gorvane::Cli
