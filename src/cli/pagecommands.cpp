// The report pages: generations, book NAME.

#include "cli/clirun.h"
#include "cli/pageoutput.h"

#include "core/breeding/pedigreefigures.h"
#include "core/pages/bookpage.h"
#include "core/pages/generationpage.h"
#include "core/register/datacheck.h"

#include <QDir>

namespace Gorvane::Cli {

namespace {

// The output file of a page command, or "" after reporting a usage error.
QString pageFileArgument(CliRun &run, int *exit)
{
    const QString file = run.takeOption(QStringLiteral("-o"));
    if (file.isEmpty())
        *exit = run.usage(QStringLiteral("needs -o FILE"));
    else if (!isPageFile(file))
        *exit = run.usage(QStringLiteral("FILE must end in .html or .pdf"));
    else
        return file;
    return {};
}

// A page is only built from a register whose family links hold; the report's lines go to
// standard error otherwise.
bool familyLinksHold(CliRun &run)
{
    const DataCheckReport report = TestBaseFamily(animalRegister());
    if (!report.ProblemsFound())
        return true;
    for (const QString &line : report.lines)
        run.err << line << '\n';
    run.err.flush();
    return false;
}

int generations(CliRun &run)
{
    int exit = Ok;
    const QString file = pageFileArgument(run, &exit);
    if (file.isEmpty())
        return exit;
    if (!run.args.isEmpty())
        return run.usage(QStringLiteral("generations takes no NAME"));
    if (const int opened = run.openRegister(); opened != Ok)
        return opened;
    if (!familyLinksHold(run))
        return Problems;
    // A file of its own is written as the list is built: the list of a large register is never
    // in memory whole.
    if (!file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        return run.outcome(Pages::WriteGenerationList(animalRegister(), QDir::current().absoluteFilePath(file)));
    }
    const Result<HtmlPage> page = Pages::GenerationAll(animalRegister());
    if (!page)
        return run.outcome(page.status());
    return writePageOutput(run, *page, PageEncoding::Ansi, file);
}

int book(CliRun &run)
{
    int exit = Ok;
    const QString file = pageFileArgument(run, &exit);
    if (file.isEmpty())
        return exit;
    if (run.args.size() != 1)
        return run.usage(QStringLiteral("book takes one NAME"));
    if (const int opened = run.openRegister(); opened != Ok)
        return opened;
    const int row = run.rowOfName(run.args.at(0));
    if (row < 0)
        return Failure;
    if (!familyLinksHold(run))
        return Problems;
    const Result<HtmlPage> page = Pages::GenerationPerson(animalRegister(), row, silentProgress(),
                                                          Breeding::inbreedingCaptionOf(animalRegister(), row));
    if (!page)
        return run.failure(page.message());
    return writePageOutput(run, *page, PageEncoding::Ansi, file);
}

const CommandRegistration registration({
    {QStringLiteral("generations"), QStringLiteral("generations -o FILE"), AppKind::Core, generations, Access::Read, true},
    {QStringLiteral("book"), QStringLiteral("book NAME -o FILE"), AppKind::Core, book, Access::Read, true},
});

} // namespace

} // namespace Gorvane::Cli
