// gorvane-cli: the register's operations without a display, for scripts, servers and tests.

#include "cli/clirun.h"

#include "core/prefs/localisation.h"
#include "core/prefs/texts.h"
#include "core/register/datafile.h"
#include "core/startup/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

using namespace Gorvane;
using namespace Gorvane::Cli;

namespace {

void printUsage(QTextStream &err)
{
    err << "usage: gorvane-cli [--data-folder DIR] COMMAND [ARGUMENTS]\ncommands:\n";
    for (const Command &c : commands())
        err << "  " << c.usage << '\n';
    err.flush();
}

std::unique_ptr<QCoreApplication> makeApplication(AppKind kind, int &argc, char **argv)
{
    if (kind == AppKind::Core)
        return std::make_unique<QCoreApplication>(argc, argv);
    // A platform chosen in the environment is kept; otherwise painting runs offscreen. The
    // variable must be set before the QGuiApplication is built.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

// Runs the command; the register's memory goes back to the system with the process instead of
// being freed value by value.
[[noreturn]] void finish(CliRun &run, int exit)
{
    // std::_Exit flushes no stdio buffers and runs no destructors, so the Qt streams and the C
    // streams are flushed, and the lock is given back by hand, first.
    run.out.flush();
    run.err.flush();
    std::fflush(stdout);
    std::fflush(stderr);
    registerSession().unlockDataFolder();
    std::_Exit(exit);
}

int runCommand(CliRun &run, const Command &command, const QString &dataFolder)
{
    if (!dataFolder.isEmpty()) {
        // A typing mistake never makes a folder tree: the folder must be there.
        const QString absolute = QDir::cleanPath(QDir::current().absoluteFilePath(dataFolder));
        if (!QFileInfo(absolute).isDir())
            return run.failure(QStringLiteral("the data folder %1 does not exist").arg(absolute));
        paths().dataFolder = withSlash(absolute);
    }
    if (Status s = OpenProgram(dataFolder.isEmpty()); !s)
        return run.failure(s.message());
    // The settings and the language first: the register is read without the sex words, as at
    // start-up, either way.
    Localisation::LoadSettingsAndLanguage();
    // openRegister reads access, so it is copied from the command before the register is opened
    // here or by the command.
    run.access = command.access;
    if (!command.opensRegister) {
        if (const int opened = run.openRegister(); opened != Ok)
            return opened;
    }
    return command.run(run);
}

} // namespace

int main(int argc, char **argv)
{
    CliRun run;
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));

    QString dataFolder;
    // --data-folder is only recognised as the very first argument.
    if (!args.isEmpty() && args.first() == QLatin1String("--data-folder")) {
        if (args.size() < 2) {
            printUsage(run.err);
            return Failure;
        }
        dataFolder = args.at(1);
        args.remove(0, 2);
    }
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        printUsage(run.err);
        // Asking for help exits 0; calling with no command at all exits 2.
        return args.isEmpty() ? Failure : Ok;
    }
    const QString name = args.takeFirst();
    const Command *command = nullptr;
    for (const Command &c : commands()) {
        // The loop keeps the last registered command of a given name.
        if (c.name == name)
            command = &c;
    }
    if (!command) {
        run.err << "gorvane-cli: unknown command \"" << name << "\"\n";
        printUsage(run.err);
        return Failure;
    }

    // The application is made only once the command is known, since its kind picks a display-less
    // or an offscreen painting application; argc is passed by reference because Qt needs it to
    // outlive the application.
    std::unique_ptr<QCoreApplication> app = makeApplication(command->kind, argc, argv);
    // InitGlobals takes the program's folder, which Qt can only give once an application object
    // exists.
    InitGlobals(QCoreApplication::applicationDirPath());
    run.args = args;
    run.commandUsage = command->usage;
    int exit = Failure;
    // Only running out of memory is turned into an exit status, through the usual failure message.
    try {
        exit = runCommand(run, *command, dataFolder);
    } catch (const std::bad_alloc &) {
        exit = run.failure(QStringLiteral("there is not enough memory for the command"));
    }
    // finish never returns, so main needs no return statement here.
    finish(run, exit);
}
