// gorvane-cli: the register's operations without a display, for scripts, servers and tests.

#include "cli/clirun.h"

#include "core/prefs/localisation.h"
#include "core/register/datafile.h"
#include "core/startup/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <memory>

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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

int main(int argc, char **argv)
{
    CliRun run;
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));

    QString dataFolder;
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
        return args.isEmpty() ? Failure : Ok;
    }
    const QString name = args.takeFirst();
    const Command *command = nullptr;
    for (const Command &c : commands()) {
        if (c.name == name)
            command = &c;
    }
    if (!command) {
        run.err << "gorvane-cli: unknown command \"" << name << "\"\n";
        printUsage(run.err);
        return Failure;
    }

    std::unique_ptr<QCoreApplication> app = makeApplication(command->kind, argc, argv);
    InitGlobals(QCoreApplication::applicationDirPath());
    if (!dataFolder.isEmpty()) {
        const QString absolute = QDir::cleanPath(QDir::current().absoluteFilePath(dataFolder));
        if (!QDir().mkpath(absolute))
            return run.failure(QStringLiteral("Cannot create the folder %1").arg(absolute));
        paths().dataFolder = withSlash(absolute);
    }
    if (Status s = OpenProgram(dataFolder.isEmpty()); !s)
        return run.failure(s.message());
    if (Status s = LoadStringGrid(animalRegister(), paths().dataFile, currentDataFileOptions(false)); !s)
        return run.failure(s.message());
    Localisation::LoadSettingsAndLanguage();

    run.args = args;
    run.commandUsage = command->usage;
    return command->run(run);
}
