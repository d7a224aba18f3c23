#pragma once

#include "core/register/datafile.h"
#include "core/register/registersession.h"

#include <QStringList>
#include <QTextStream>

#include <functional>

namespace Gorvane::Cli {

// Exit statuses shared by every command.
enum Exit { Ok = 0, Problems = 1, Failure = 2 };

// What a command does with the register: nothing (it is not even loaded), read it, or change
// it (under the data folder's lock).
enum class Access { None, Read, Write };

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
    // An input/output failure (exit 2).
    int failure(const QString &message);
    // A refusal (exit 1).
    int refusal(const QString &message);
    // Ok for a STATUS that holds, else its refusal or failure.
    int outcome(const Status &status);
    // The outcome of a change the session saved: a failed write is an input/output failure, a
    // refusal exits 1, a text the code page could not hold is a warning naming the animals, and
    // per-animal files that could not be deleted are problems (exit 1).
    int changed(const ChangeReport &report);
    // Names ANIMALS on standard error after a line saying what WHERE holds in their place.
    void warnLossy(const QStringList &animals, const QString &where);
    // Opens the register for the command: takes the data folder's lock when the command
    // writes, loads the data file and warns of damaged lines. Ok, or the exit status of the
    // failure (reported already).
    int openRegister();
    Access access = Access::Read;

    // The row of a NAME argument (trimmed, exact letter case, first matching row), or -1 after
    // reporting the unknown name.
    int rowOfName(const QString &name);
    // The value of "--option VALUE" among the arguments (removed from them), or FALLBACK.
    QString takeOption(const QString &option, const QString &fallback = {});
    bool hasOption(const QString &option) const;

    QString commandUsage;
};

// How a command needs the application object: without a display, or with painting on the
// offscreen platform. (Pages are printed by gorvane-pagepdf, a program of its own.)
enum class AppKind { Core, Gui };

struct Command
{
    QString name;
    QString usage;
    AppKind kind = AppKind::Core;
    std::function<int(CliRun &)> run;
    Access access = Access::Read;
    // The command checks its words first and then calls CliRun::openRegister itself, so that a
    // usage error never waits for a register to load. Otherwise the register is open before
    // the command runs.
    bool opensRegister = false;
};

// The commands of the tool, in the order the help lists them.
QList<Command> &commands();

// Registers a group of commands (each command group's file has one registration).
struct CommandRegistration
{
    explicit CommandRegistration(QList<Command> group);
};

} // namespace Gorvane::Cli
