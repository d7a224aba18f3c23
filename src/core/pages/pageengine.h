#pragma once

#include "core/util/result.h"

#include <QPageLayout>
#include <QString>
#include <QUrl>

class QWebEnginePage;

// The browser engine's side of the pages: putting a page's text into an engine page, and printing
// a page without a window. Kept out of the core library, which does not link the engine; the
// page windows and the command-line tool link it.
namespace Gorvane::PageEngine {

// Whether the engine can start in this process: its sandbox cannot run as root, and the engine
// then ends the whole process instead of failing. Run as root, the engine starts only when the
// user chose to run it without the sandbox (QTWEBENGINE_DISABLE_SANDBOX=1).
Status checkCanStart();

// The address pages are shown at: the data folder, so that the pictures' file paths resolve to
// the data folder's own files.
QUrl baseUrl();

// Pages whose UTF-8 text is longer than this do not go into the engine directly, whose limit
// for a page given as text is about 2 MB, but through a file.
inline constexpr qsizetype DirectLimit = 1024 * 1024;

// Starts loading TEXT into PAGE: directly when short, else written in UTF-8 (with a byte-order
// mark, as a page without a declared character set would otherwise be read in another) to a
// file in the temporary folder that lives as long as PAGE shows it.
Status setPageText(QWebEnginePage &page, const QString &text);

// setPageText, then lets the event loop run until the page has loaded. Fails when loading
// failed, the engine's process ended, or TIMEOUTMS passed.
Status loadPageText(QWebEnginePage &page, const QString &text, int timeoutMs = 120000);

// An A4 page upright with 10 mm margins: how the tool lays a page out for PDF.
QPageLayout a4Layout();

// Prints the page TEXT into the PDF file PATH as the engine lays it out on LAYOUT, without a
// window (a QGuiApplication must exist). The file is written whole or not at all.
Status PrintPagePdf(const QString &text, const QString &path, const QPageLayout &layout = a4Layout());

} // namespace Gorvane::PageEngine
