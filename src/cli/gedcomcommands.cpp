// The GEDCOM commands: export-gedcom and import-gedcom.

#include "cli/clirun.h"

#include "core/gedcom/gedcomexport.h"
#include "core/gedcom/gedcomimport.h"
#include "core/startup/paths.h"

#include <QDir>

namespace Gorvane::Cli {

namespace {

// The charset of "--charset ANSI|UTF8", the two items of the "Char Code" box; ANSI by default.
bool takeCharset(CliRun &run, TextEncoding *charset)
{
    // Without --charset the word is ANSI; the comparison ignores case, so utf8 is accepted but
    // UTF-8 is not.
    const QString word = run.takeOption(QStringLiteral("--charset"), QStringLiteral("ANSI"));
    if (word.compare(QLatin1String("ANSI"), Qt::CaseInsensitive) == 0)
        *charset = TextEncoding::Ansi;
    else if (word.compare(QLatin1String("UTF8"), Qt::CaseInsensitive) == 0)
        *charset = TextEncoding::Utf8;
    else
        return false;
    return true;
}

int exportGedcom(CliRun &run)
{
    TextEncoding charset = TextEncoding::Ansi;
    if (!takeCharset(run, &charset))
        return run.usage(QStringLiteral("--charset takes ANSI or UTF8"));
    // The charset is taken out first, so exactly one word must remain; a word starting with -- is
    // a leftover option, such as --charset with no value after it.
    if (run.args.size() != 1 || run.args.first().startsWith(QLatin1String("--")))
        return run.usage(QStringLiteral("export-gedcom takes one FILE"));
    // These commands open the register themselves after the usage checks, so a wrong call never
    // waits for loading; import's Write access also takes the folder lock here.
    if (const int opened = run.openRegister(); opened != Ok)
        return opened;
    // A relative FILE is resolved against the current working directory.
    const QString path = QDir::current().absoluteFilePath(run.args.first());
    const SaveReport report = Gedcom::ExportGedcom(animalRegister(), path, paths(), charset);
    if (!report.status)
        return run.failure(report.status.message());
    // Characters the charset cannot hold are only a warning; the export still exits 0.
    run.warnLossy(report.lossyAnimals, QStringLiteral("the GEDCOM file"));
    return Ok;
}

int importGedcom(CliRun &run)
{
    TextEncoding charset = TextEncoding::Ansi;
    if (!takeCharset(run, &charset))
        return run.usage(QStringLiteral("--charset takes ANSI or UTF8"));
    if (run.args.size() != 1 || run.args.first().startsWith(QLatin1String("--")))
        return run.usage(QStringLiteral("import-gedcom takes one FILE"));
    if (const int opened = run.openRegister(); opened != Ok)
        return opened;
    const QString path = QDir::current().absoluteFilePath(run.args.first());
    // The import goes through the session, which saves the changed register.
    const Gedcom::ImportReport report = registerSession().importGedcom(path, charset);
    if (!report.status)
        return report.refused ? run.refusal(report.status.message()) : run.failure(report.status.message());
    for (const QString &problem : report.problems)
        run.err << "gorvane-cli: " << problem << '\n';
    run.err.flush();
    run.warnLossy(report.lossyAnimals, QStringLiteral("the data file"));
    // Problems do not undo the import, but they make the exit status 1.
    return report.problems.isEmpty() ? Ok : Problems;
}

const CommandRegistration registration({
    {QStringLiteral("export-gedcom"), QStringLiteral("export-gedcom FILE [--charset ANSI|UTF8]"), AppKind::Core,
     exportGedcom, Access::Read, true},
    {QStringLiteral("import-gedcom"), QStringLiteral("import-gedcom FILE [--charset ANSI|UTF8]"), AppKind::Core,
     importGedcom, Access::Write, true},
});

} // namespace

} // namespace Gorvane::Cli
