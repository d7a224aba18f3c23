/*
 * Writes a built page to the file the user named: .html through SavePageFile, and .pdf by handing
 * the page to the separate gorvane-pagepdf program. The page reaches that program as UTF-8 in a
 * temporary file named after this process, and the child's standard error becomes the failure
 * message.
 */
#include "cli/pageoutput.h"

#include "core/startup/paths.h"
#include "core/util/textfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace Gorvane::Cli {

namespace {

// The page goes to gorvane-pagepdf through a file of the temporary folder.
int printPagePdf(CliRun &run, const QString &html, const QString &file)
{
    // The process id keeps concurrent runs apart; process 4242 writes page-4242.html.
    const QString page = paths().tempFolder + QStringLiteral("page-%1.html").arg(QCoreApplication::applicationPid());
    if (Status s = TextFile::writeBytes(page, html.toUtf8()); !s)
        return run.failure(s.message());
    QProcess printer;
    printer.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    printer.start(QCoreApplication::applicationDirPath() + QStringLiteral("/gorvane-pagepdf"),
                  {paths().dataFolder, page, QDir::current().absoluteFilePath(file)});
    const bool finished = printer.waitForFinished(-1);
    // The temporary file is removed whether or not printing succeeded.
    QFile::remove(page);
    const QString reason = QString::fromLocal8Bit(printer.readAllStandardError()).trimmed();
    // The child's own reason is preferred; QProcess's error text covers a child that never started
    // or that crashed.
    if (!finished || printer.exitStatus() != QProcess::NormalExit || printer.exitCode() != 0)
        return run.failure(reason.isEmpty() ? QStringLiteral("Cannot print the page: %1").arg(printer.errorString())
                                            : reason);
    return Ok;
}

} // namespace

bool isPageFile(const QString &file)
{
    const QString extension = QFileInfo(file).suffix().toLower();
    return extension == QLatin1String("html") || extension == QLatin1String("pdf");
}

int writePageOutput(CliRun &run, const HtmlPage &page, PageEncoding encoding, const QString &file)
{
    // The case of the extension is ignored, and ENCODING plays no part in a PDF.
    if (QFileInfo(file).suffix().toLower() == QLatin1String("pdf"))
        return printPagePdf(run, page.html, file);
    const PageSaveReport report = SavePageFile(file, page, encoding);
    return report.status ? Ok : run.failure(report.status.message());
}

} // namespace Gorvane::Cli
