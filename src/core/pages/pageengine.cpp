/*
 * Puts page text into a web engine page and prints it to PDF without a window. setPageText adds
 * the green-lines script once, drops the page's previous temporary file, then either hands the
 * UTF-8 text over directly or writes it to a temporary file owned by the page and loads that.
 * loadPageText runs the event loop while watching the load and render-process signals.
 * PrintPagePdf checks the sandbox, silences start-up messages, loads, then waits for the engine's
 * PDF bytes before writing them.
 */
#include "core/pages/pageengine.h"

#include "core/startup/paths.h"
#include "core/util/textfile.h"

#include <QDir>
#include <QEventLoop>
#include <QPageSize>
#include <QPointer>
#include <QTemporaryFile>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include <unistd.h>

namespace Gorvane::PageEngine {

namespace {

// Object name that marks the temporary file a page owns, so that the next setPageText can find and
// delete it.
const char PageFileName[] = "gorvanePageFile";
// Name the script is stored under, looked up so that a page gets the script only once.
const char LineColourScript[] = "gorvaneLineColour";

// The tree page draws its lines as empty tables with the attribute bordercolor=#00FF00 and an
// inline border style; in this engine the inline style resets the border's colour to black. A
// style sheet of the browser's own, not part of the page, keeps the lines green as they were
// meant. It is adopted by the document, so the page's text and elements stay as written.
void keepLinesGreen(QWebEnginePage &page)
{
    // A page given text again keeps its one script rather than gathering copies.
    if (!page.scripts().find(QLatin1String(LineColourScript)).isEmpty())
        return;
    QWebEngineScript script;
    script.setName(QLatin1String(LineColourScript));
    // Injected at document creation, so the sheet is in place before the page's own content is
    // parsed.
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    // The application world keeps the script apart from the page's own scripts.
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setSourceCode(QStringLiteral(
        "(function() {"
        "  const sheet = new CSSStyleSheet();"
        "  sheet.replaceSync('table[bordercolor=\"#00FF00\" i] { border-color: #00FF00 !important; }');"
        "  document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet];"
        "})();"));
    page.scripts().insert(script);
}

// Runs the event loop until DONE is set, or TIMEOUTMS pass.
bool waitUntil(const bool &done, int timeoutMs)
{
    if (done)
        return true;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    // Events are handled one wait at a time, so the loop ends as soon as a handler sets DONE or
    // the single-shot timer fires.
    while (!done && timer.isActive())
        loop.processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
    return done;
}

// The engine reports at length on its graphics set-up when it starts without a display, which
// says nothing to a user of the tool; other messages pass.
class QuietEngineStart
{
public:
    // Installs its handler for the object's lifetime and puts back whatever handler was there
    // before.
    QuietEngineStart() { s_previous = qInstallMessageHandler(&QuietEngineStart::handle); }
    ~QuietEngineStart() { qInstallMessageHandler(s_previous); }
    QuietEngineStart(const QuietEngineStart &) = delete;
    QuietEngineStart &operator=(const QuietEngineStart &) = delete;

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        // Messages of the engine's context category and the two start-up notices are dropped; any
        // other message goes on to the previous handler, if there was one.
        if (qstrcmp(context.category, "qt.webenginecontext") == 0
            || message.startsWith(QLatin1String("WebEngineContext used before"))
            || message.startsWith(QLatin1String("No suitable graphics backend")))
            return;
        if (s_previous)
            s_previous(type, context, message);
    }
    static inline QtMessageHandler s_previous = nullptr;
};

} // namespace

Status checkCanStart()
{
    // Only an effective user of 0 with the sandbox left on fails; either environment setting lets
    // the engine start.
    if (geteuid() != 0 || !qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")
        || qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QLatin1String("--no-sandbox")))
        return {};
    return Status::failure(QStringLiteral("The page engine cannot run as root inside its sandbox; set "
                                          "QTWEBENGINE_DISABLE_SANDBOX=1 to run it without"));
}

QUrl baseUrl()
{
    // Falls back to the file-system root when no data folder is set.
    return QUrl::fromLocalFile(paths().dataFolder.isEmpty() ? QDir::rootPath() : paths().dataFolder);
}

Status setPageText(QWebEnginePage &page, const QString &text)
{
    // The script must be in the page's collection before loading starts, so that it applies to the
    // document about to be created.
    keepLinesGreen(page);
    // The file of the page shown before goes with it.
    if (QObject *old = page.findChild<QTemporaryFile *>(QLatin1String(PageFileName), Qt::FindDirectChildrenOnly))
        delete old;

    const QByteArray bytes = text.toUtf8();
    // At DirectLimit bytes or fewer, the text goes straight to the engine with its character set
    // stated.
    if (bytes.size() <= DirectLimit) {
        page.setContent(bytes, QStringLiteral("text/html;charset=UTF-8"), baseUrl());
        return {};
    }
    // The program's temporary folder when it exists, else the system's with a slash added.
    const QString folder = QDir(paths().tempFolder).exists() ? paths().tempFolder : withSlash(QDir::tempPath());
    // Parented to the page, so the file goes with the page at the latest; the XXXXXX part becomes
    // a unique name.
    auto *file = new QTemporaryFile(folder + QLatin1String("GorvanePage-XXXXXX.html"), &page);
    file->setObjectName(QLatin1String(PageFileName));
    // The three bytes are the UTF-8 byte-order mark; a failed open, a short write or a failed
    // flush deletes the file and reports why.
    if (!file->open() || file->write("\xEF\xBB\xBF") != 3 || file->write(bytes) != bytes.size() || !file->flush()) {
        const QString reason = file->errorString();
        delete file;
        return Status::failure(QStringLiteral("Cannot write the page to %1: %2").arg(folder, reason));
    }
    // Closed before loading so that all bytes are on disk; the file itself stays until the object
    // is deleted.
    file->close();
    page.load(QUrl::fromLocalFile(file->fileName()));
    return {};
}

Status loadPageText(QWebEnginePage &page, const QString &text, int timeoutMs)
{
    // Both handlers write these locals by reference and are disconnected before returning, so no
    // handler outlives them.
    bool done = false;
    bool ok = false;
    QString failure;
    const QMetaObject::Connection loaded = QObject::connect(&page, &QWebEnginePage::loadFinished, [&](bool success) {
        done = true;
        ok = success;
    });
    const QMetaObject::Connection ended = QObject::connect(
        &page, &QWebEnginePage::renderProcessTerminated, [&](QWebEnginePage::RenderProcessTerminationStatus, int code) {
            done = true;
            failure = QStringLiteral("The page engine stopped (exit code %1)").arg(code);
        });
    Status status = setPageText(page, text);
    // Checked in this order: a timeout first, then an ended render process, then a load reported
    // as failed.
    if (status && !waitUntil(done, timeoutMs))
        status = Status::failure(QStringLiteral("The page did not load in %1 seconds").arg(timeoutMs / 1000));
    else if (status && !failure.isEmpty())
        status = Status::failure(failure);
    else if (status && !ok)
        status = Status::failure(QStringLiteral("The page could not be loaded"));
    QObject::disconnect(loaded);
    QObject::disconnect(ended);
    return status;
}

QPageLayout a4Layout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

Status PrintPagePdf(const QString &text, const QString &path, const QPageLayout &layout)
{
    if (Status s = checkCanStart(); !s)
        return s;
    // Declared before the page, so the messages stay quiet until the page is destroyed.
    const QuietEngineStart quiet;
    QWebEnginePage page;
    if (Status s = loadPageText(page, text); !s)
        return s;
    bool done = false;
    QByteArray pdf;
    page.printToPdf(
        [&](const QByteArray &bytes) {
            pdf = bytes;
            done = true;
        },
        layout);
    // Printing is asynchronous: the callback sets DONE, and the wait lasts up to two minutes.
    if (!waitUntil(done, 120000))
        return Status::failure(QStringLiteral("The page could not be printed in time"));
    // An empty result is a failure rather than an empty PDF file.
    if (pdf.isEmpty())
        return Status::failure(QStringLiteral("The page engine printed nothing"));
    return TextFile::writeBytes(path, pdf);
}

} // namespace Gorvane::PageEngine
