#include "cli/pageoutput.h"

#include "core/pages/pageengine.h"
#include "core/register/animalregister.h"

#include <QFileInfo>

namespace Gorvane::Cli {

bool isPageFile(const QString &file)
{
    const QString extension = QFileInfo(file).suffix().toLower();
    return extension == QLatin1String("html") || extension == QLatin1String("pdf");
}

int writePageOutput(CliRun &run, const HtmlPage &page, PageEncoding encoding, const QString &file)
{
    if (QFileInfo(file).suffix().toLower() == QLatin1String("pdf")) {
        const Status status = PageEngine::PrintPagePdf(page.html, file);
        return status ? Ok : run.failure(status.message());
    }
    const PageSaveReport report = SavePageFile(file, page, encoding, animalRegister());
    if (!report.status)
        return run.failure(report.status.message());
    if (report.lossy) {
        run.err << "gorvane-cli: the code page cannot hold every character of the page; \"?\" stands in their place";
        if (report.lossyAnimals.isEmpty()) {
            run.err << ".\n";
        } else {
            run.err << " in the texts of these animals:\n";
            for (const QString &name : report.lossyAnimals)
                run.err << "  " << name << '\n';
        }
        run.err.flush();
    }
    return Ok;
}

} // namespace Gorvane::Cli
