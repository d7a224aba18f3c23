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
    const QString word = run.takeOption(QStringLiteral("--charset"), QStringLiteral("ANSI"));
    if (word.compare(QLatin1String("ANSI"), Qt::CaseInsensitive) == 0)
        *charset = TextEncoding::Ansi;
    else if (word.compare(QLatin1String("UTF8"), Qt::CaseInsensitive) == 0)
        *charset = TextEncoding::Utf8;
    else
        return false;
    return true;
}

void warnLossy(CliRun &run, const QStringList &animals, const QString &where)
{
    if (animals.isEmpty())
        return;
    run.err << "gorvane-cli: the code page cannot hold every character of these animals; " << where
            << " holds \"?\" in place of those characters:\n";
    for (const QString &name : animals)
        run.err << "  " << name << '\n';
    run.err.flush();
}

int exportGedcom(CliRun &run)
{
    TextEncoding charset = TextEncoding::Ansi;
    if (!takeCharset(run, &charset))
        return run.usage(QStringLiteral("--charset takes ANSI or UTF8"));
    if (run.args.size() != 1 || run.args.first().startsWith(QLatin1String("--")))
        return run.usage(QStringLiteral("export-gedcom takes one FILE"));
    const QString path = QDir::current().absoluteFilePath(run.args.first());
    const SaveReport report = Gedcom::ExportGedcom(animalRegister(), path, paths(), charset);
    if (!report.status)
        return run.failure(report.status.message());
    warnLossy(run, report.lossyAnimals, QStringLiteral("the GEDCOM file"));
    return Ok;
}

int importGedcom(CliRun &run)
{
    TextEncoding charset = TextEncoding::Ansi;
    if (!takeCharset(run, &charset))
        return run.usage(QStringLiteral("--charset takes ANSI or UTF8"));
    if (run.args.size() != 1 || run.args.first().startsWith(QLatin1String("--")))
        return run.usage(QStringLiteral("import-gedcom takes one FILE"));
    const QString path = QDir::current().absoluteFilePath(run.args.first());
    const Gedcom::ImportReport report = Gedcom::ImportGedcom(animalRegister(), path, paths(), charset);
    if (!report.status)
        return run.failure(report.status.message());
    for (const QString &problem : report.problems)
        run.err << "gorvane-cli: " << problem << '\n';
    run.err.flush();
    warnLossy(run, report.lossyAnimals, QStringLiteral("the data file"));
    return Ok;
}

const CommandRegistration registration({
    {QStringLiteral("export-gedcom"), QStringLiteral("export-gedcom FILE [--charset ANSI|UTF8]"), AppKind::Core,
     exportGedcom},
    {QStringLiteral("import-gedcom"), QStringLiteral("import-gedcom FILE [--charset ANSI|UTF8]"), AppKind::Core,
     importGedcom},
});

} // namespace

} // namespace Gorvane::Cli
