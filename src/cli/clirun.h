#pragma once

#include "core/register/datafile.h"

#include <QStringList>
#include <QTextStream>

#include <functional>

namespace Gorvane::Cli {

// Exit statuses shared by every command.
enum Exit { Ok = 0, Problems = 1, Failure = 2 };

// What a command runs with: its arguments, the loaded register, and the two output streams.
class CliRun
{
public:
    CliRun();

    QStringList args;
    QTextStream out;
    QTextStream err;

    // A usage error: the message and the command's usage on standard error.
    int usage(const QString &message);
    int failure(const QString &message);
    // Saves the register; a failed write is an input/output failure, a text the code page could
    // not hold is a warning naming the animals.
    int saveRegister();
    // The row of a NAME argument (trimmed, exact letter case, first matching row), or -1 after
    // reporting the unknown name.
    int rowOfName(const QString &name);
    // The value of "--option VALUE" among the arguments (removed from them), or FALLBACK.
    QString takeOption(const QString &option, const QString &fallback = {});
    bool hasOption(const QString &option) const;

    QString commandUsage;
};

// How a command needs the application object: without a display, with painting on the
// offscreen platform, or with the embedded browser.
enum class AppKind { Core, Gui, Browser };

struct Command
{
    QString name;
    QString usage;
    AppKind kind = AppKind::Core;
    std::function<int(CliRun &)> run;
};

// The commands of the tool, in the order the help lists them.
QList<Command> &commands();

// Registers a group of commands (each command group's file has one registration).
struct CommandRegistration
{
    explicit CommandRegistration(QList<Command> group);
};

} // namespace Gorvane::Cli
