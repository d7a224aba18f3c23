// The backup commands: backup and restore of the data folder as a ZIP archive.

#include "cli/clirun.h"

#include "core/backup/datafolderrestore.h"
#include "core/backup/zipbackup.h"
#include "core/prefs/texts.h"
#include "core/startup/paths.h"

#include <QDir>

namespace Gorvane::Cli {

namespace {

void listNames(CliRun &run, const QString &heading, const QStringList &names)
{
    if (names.isEmpty())
        return;
    run.err << "gorvane-cli: " << heading << '\n';
    for (const QString &name : names)
        run.err << "  " << name << '\n';
    run.err.flush();
}

int backup(CliRun &run)
{
    if (run.args.size() != 1 || run.args.first().startsWith(QLatin1String("--")))
        return run.usage(QStringLiteral("backup takes one FILE"));
    const QString path = QDir::current().absoluteFilePath(run.args.first());
    const Backup::BackupReport report = Backup::Compress(paths().dataFolder, path);
    if (!report.status)
        return run.failure(report.status.message());
    return Ok;
}

int restore(CliRun &run)
{
    if (run.args.size() != 1 || run.args.first().startsWith(QLatin1String("--")))
        return run.usage(QStringLiteral("restore takes one FILE"));
    const QString path = QDir::current().absoluteFilePath(run.args.first());
    // The register in the folder now is replaced, so it is not read first: a backup restores a
    // folder whose data file cannot be read too. The lock is taken for the restore.
    const Backup::DataFolderRestoreReport report = Backup::RestoreDataFolder(registerSession(), path);
    listNames(run, tx("msg_zip_skipped"), report.archive.skipped);
    listNames(run, tx("msg_zip_damaged"), report.archive.damaged);
    if (!report.archive.status)
        return run.failure(report.archive.status.message());
    if (report.reloaded && !report.load)
        return run.failure(report.load.message());
    listNames(run, tx("msg_data_damaged"), report.load.damagedAnimals);
    return report.archive.skipped.isEmpty() && report.archive.damaged.isEmpty() ? Ok : Problems;
}

const CommandRegistration registration({
    {QStringLiteral("backup"), QStringLiteral("backup FILE"), AppKind::Core, backup, Access::None, true},
    {QStringLiteral("restore"), QStringLiteral("restore FILE"), AppKind::Core, restore, Access::Write, true},
});

} // namespace

} // namespace Gorvane::Cli
