#include "cli/pageoutput.h"

#include "core/pages/pageengine.h"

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
    const PageSaveReport report = SavePageFile(file, page, encoding);
    return report.status ? Ok : run.failure(report.status.message());
}

} // namespace Gorvane::Cli
