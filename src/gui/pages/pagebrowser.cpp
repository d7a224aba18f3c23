#include "gui/pages/pagebrowser.h"

#include "core/pages/pageengine.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QPrinter>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineSettings>

#include <algorithm>

namespace Gorvane::Gui {

namespace {

// The largest side of a JPEG picture.
constexpr int JpegSideLimit = 65535;

// Lets the windows run for MS milliseconds, or until DONE holds.
void runFor(int ms, const std::function<bool()> &done = {})
{
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    while (clock.elapsed() < ms && !(done && done())) {
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

// The browser that draws a whole page piece by piece: shown as far as the browser knows, so
// that it draws, but never put on the screen.
class PagePainter
{
public:
    explicit PagePainter(int width) : m_view(new QWebEngineView)
    {
        m_view->setAttribute(Qt::WA_DontShowOnScreen);
        m_view->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
        m_view->resize(width, 1024);
        m_view->show();
    }

    Status load(const QString &text) { return PageEngine::loadPageText(*m_view->page(), text); }

    QSize contentsSize() const { return m_view->page()->contentsSize().toSize(); }
    QSize viewSize() const { return m_view->size(); }
    void setHeight(int height) { m_view->resize(m_view->width(), height); }

    // Scrolls to POINT and returns what the view shows there, and where it really scrolled to
    // (a page ends where it ends, so the last pieces stop short).
    QPixmap pieceAt(const QPoint &point, QPoint *at)
    {
        const QSize contents = contentsSize();
        const QPoint target(std::min(point.x(), std::max(0, contents.width() - m_view->width())),
                            std::min(point.y(), std::max(0, contents.height() - m_view->height())));
        m_view->page()->runJavaScript(QStringLiteral("window.scrollTo(%1, %2)").arg(target.x()).arg(target.y()));
        runFor(1000, [&] { return m_view->page()->scrollPosition().toPoint() == target; });
        *at = m_view->page()->scrollPosition().toPoint();
        // The frame of the new position is drawn by then; a second look makes sure it is on.
        QPixmap piece;
        for (int tries = 0; tries < 20; ++tries) {
            runFor(25);
            QPixmap again = m_view->grab();
            if (!piece.isNull() && again.toImage() == piece.toImage())
                break;
            piece = again;
        }
        return piece;
    }

    ~PagePainter() { delete m_view; }
    PagePainter(const PagePainter &) = delete;
    PagePainter &operator=(const PagePainter &) = delete;

private:
    QWebEngineView *m_view;
};

} // namespace

PageBrowser::PageBrowser(QWidget *parent) : QWebEngineView(parent)
{
    setContextMenuPolicy(Qt::NoContextMenu);
}

Status PageBrowser::WritePage(const QString &text)
{
    m_text = text;
    return PageEngine::loadPageText(*page(), text);
}

Result<QImage> PageBrowser::wholePage(qint64 maxPixels) const
{
    PagePainter painter(std::max(width(), 100));
    if (Status s = painter.load(m_text); !s)
        return s;
    // The engine lays the page out after loading; wait for its size to settle.
    QSize contents;
    for (int tries = 0; tries < 40; ++tries) {
        runFor(25);
        const QSize now = painter.contentsSize();
        if (now == contents && !now.isEmpty())
            break;
        contents = now;
    }
    if (contents.isEmpty())
        return Status::failure(QStringLiteral("The page has no size"));

    QSize size(std::min(contents.width(), JpegSideLimit), std::min(contents.height(), JpegSideLimit));
    if (qint64(size.width()) * size.height() > maxPixels)
        size.setHeight(int(std::max<qint64>(1, maxPixels / size.width())));
    QImage image(size, QImage::Format_RGB888);
    if (image.isNull())
        return Status::failure(QStringLiteral("Not enough memory for a picture of %1 x %2").arg(size.width()).arg(size.height()));
    image.fill(Qt::white);

    // Pieces as wide as the browser and up to 2048 pixels high.
    painter.setHeight(std::min(size.height(), 2048));
    const QSize piece = painter.viewSize();
    QPainter p(&image);
    for (int y = 0; y < size.height(); y += piece.height()) {
        for (int x = 0; x < size.width(); x += piece.width()) {
            QPoint at;
            const QPixmap shown = painter.pieceAt(QPoint(x, y), &at);
            p.drawPixmap(at, shown);
        }
    }
    p.end();
    return image;
}

Status PageBrowser::ExportPageJpeg(const QString &path) const
{
    const Result<QImage> image = wholePage();
    if (!image)
        return image.status();
    if (!image->save(path, "JPG"))
        return Status::failure(QStringLiteral("Cannot write %1").arg(path));
    return {};
}

Status PageBrowser::printTo(QPrinter &printer)
{
    bool done = false;
    bool ok = false;
    const QMetaObject::Connection finished = connect(this, &QWebEngineView::printFinished, this, [&](bool success) {
        done = true;
        ok = success;
    });
    print(&printer);
    runFor(120000, [&] { return done; });
    disconnect(finished);
    if (!done)
        return Status::failure(QStringLiteral("The page could not be printed in time"));
    if (!ok)
        return Status::failure(QStringLiteral("The page could not be printed"));
    return {};
}

} // namespace Gorvane::Gui
