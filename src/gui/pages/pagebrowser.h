#pragma once

#include "core/util/result.h"

#include <QImage>
#include <QString>
#include <QWebEngineView>

class QPrinter;

namespace Gorvane::Gui {

// The embedded browser of the page windows: shows a page given as text, with the pictures it
// names by their file paths and the ones it carries inside, draws the whole page into a picture
// however tall it is, and prints it.
class PageBrowser : public QWebEngineView
{
    Q_OBJECT

public:
    explicit PageBrowser(QWidget *parent = nullptr);

    // Puts TEXT into the browser and lets the windows run until it is shown (a page of any size:
    // a long one goes through a file in the temporary folder).
    Status WritePage(const QString &text);
    const QString &text() const { return m_text; }

    // The whole page laid out as on screen at the browser's width, drawn into one picture: it is
    // drawn by a browser of its own, not seen, in pieces it scrolls through. A page larger than
    // a JPEG picture can be, or than MAXPIXELS, is cut at its right and bottom.
    Result<QImage> wholePage(qint64 maxPixels = 150'000'000) const;
    // wholePage() saved as JPEG at the encoder's default quality.
    Status ExportPageJpeg(const QString &path) const;

    // The browser's own printing of the page onto PRINTER's pages; lets the windows run until done.
    Status printTo(QPrinter &printer);

private:
    QString m_text;
};

} // namespace Gorvane::Gui
