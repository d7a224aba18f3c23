/*
 * Shows one QImage in a scroll area whose scroll bars come from a PhotoGeometry. The geometry
 * holds the photo size, the placed image rectangle and the fit-or-zoom state. Each change (new
 * picture, resize, toggle, zoom, drag) updates the geometry, then the scroll bars, then repaints
 * the viewport. Scroll bar values are the content offset, so screen positions are geometry
 * positions minus scrollPosition. Painting draws the picture directly when sizes match, from a
 * cached scaled pixmap while it stays within ScaledCacheLimit pixels, and otherwise lets the
 * painter scale it at each paint.
 */
#include "gui/albums/photoview.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

namespace Gorvane::Gui {

namespace {

// Pictures drawn larger than this many pixels are scaled at each paint rather than kept scaled.
const qint64 ScaledCacheLimit = 24LL * 1024 * 1024;

} // namespace

PhotoView::PhotoView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("ScrollBox1"));
    // An arrow click or step moves the content 50 pixels.
    horizontalScrollBar()->setSingleStep(50);
    verticalScrollBar()->setSingleStep(50);
    viewport()->setObjectName(QStringLiteral("ImagePhoto"));
    viewport()->setCursor(Qt::OpenHandCursor);
}

QPoint PhotoView::scrollPosition() const
{
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void PhotoView::setPicture(const QImage &picture)
{
    m_picture = picture;
    // The cached pixmap belongs to the old picture; emptying it makes the next paint rebuild it
    // even when the drawn size happens to be unchanged.
    m_scaled = QPixmap();
    m_geometry.photo = picture.size();
    // The new photo is placed for the current viewport before the scroll ranges are taken from the
    // geometry.
    m_geometry.settle(viewport()->size());
    updateScrollBars();
    viewport()->update();
}

QSize PhotoView::clientFor(const QSize &content) const
{
    // Works out the viewport left once the bars this content needs are shown; maximumViewportSize
    // is the room with no bars. Example: room 800x600, bar 17, content 790x700: the height needs a
    // vertical bar, 790 > 783 then adds a horizontal one, and the result is 783x583.
    const QSize full = maximumViewportSize();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    bool horizontal = content.width() > full.width();
    bool vertical = content.height() > full.height();
    // One bar takes room that the other direction may then need.
    horizontal = horizontal || (vertical && content.width() > full.width() - bar);
    // Checked again after the horizontal test, so a horizontal bar added only because of the
    // vertical one still takes its height.
    vertical = vertical || (horizontal && content.height() > full.height() - bar);
    return QSize(full.width() - (vertical ? bar : 0), full.height() - (horizontal ? bar : 0));
}

void PhotoView::updateScrollBars()
{
    // Each range is content minus the visible client, floored at 0 so content smaller than the
    // view cannot scroll. Each page step is one client size, so a page click moves one screenful.
    const QSize content = m_geometry.contentSize(viewport()->size());
    const QSize client = clientFor(content);
    horizontalScrollBar()->setPageStep(client.width());
    verticalScrollBar()->setPageStep(client.height());
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - client.width()));
    verticalScrollBar()->setRange(0, std::max(0, content.height() - client.height()));
}

QPoint PhotoView::imageOnScreen() const
{
    // Geometry positions are content coordinates; subtracting the scroll offset gives viewport
    // pixels.
    return m_geometry.image.topLeft() - scrollPosition();
}

void PhotoView::toggleSize()
{
    m_geometry.toggleSize(viewport()->size());
    updateScrollBars();
    viewport()->update();
}

void PhotoView::zoom(double f)
{
    if (m_picture.isNull())
        return;
    // The geometry returns the scroll position that keeps the view's centre in place, given
    // clientFor to account for bars the new size brings.
    const QPoint target = m_geometry.zoom(f, viewport()->size(), scrollPosition(),
                                          [this](const QSize &content) { return clientFor(content); });
    // Ranges are widened first, because setValue clamps to the current range and would cut the
    // target short.
    updateScrollBars();
    horizontalScrollBar()->setValue(target.x());
    verticalScrollBar()->setValue(target.y());
    viewport()->update();
}

void PhotoView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Window));
    if (m_picture.isNull())
        return;
    const QRect target = m_geometry.pictureRect().translated(-scrollPosition());
    // At its own size the image is drawn directly, with no scaling or cache.
    if (target.size() == m_picture.size()) {
        painter.drawImage(target.topLeft(), m_picture);
        return;
    }
    // qint64 keeps width times height from overflowing int when zoomed far in. Within the limit,
    // the pixmap is rebuilt only when the drawn size changes, so scrolling repaints reuse it.
    if (qint64(target.width()) * target.height() <= ScaledCacheLimit) {
        if (m_scaled.size() != target.size())
            m_scaled = QPixmap::fromImage(
                m_picture.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        painter.drawPixmap(target.topLeft(), m_scaled);
        return;
    }
    // A picture zoomed far in: only the visible part is scaled.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_picture);
}

void PhotoView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The base class first updates the viewport size, then the geometry resettles to it and the
    // scroll ranges follow.
    m_geometry.settle(viewport()->size());
    updateScrollBars();
}

void PhotoView::scrollContentsBy(int, int)
{
    // Painting reads the offset from the scroll bars, so a full repaint is all a scroll needs.
    viewport()->update();
}

void PhotoView::wheelEvent(QWheelEvent *event)
{
    // Only the vertical wheel angle zooms. A zero delta zooms nothing, but the event is still
    // accepted so the area does not scroll.
    const int delta = event->angleDelta().y();
    if (delta < 0)
        zoom(ZoomStep);
    else if (delta > 0)
        zoom(1 / ZoomStep);
    event->accept();
}

void PhotoView::mousePressEvent(QMouseEvent *event)
{
    // Stores the press point relative to the image's top-left so later moves can tell how far the
    // image lags the pointer.
    m_pressed = event->position().toPoint() - imageOnScreen();
}

void PhotoView::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) || m_picture.isNull())
        return;
    // Measured from the image's current screen position, so delta is the offset still to cover,
    // not a total since the press.
    const QPoint delta = (event->position().toPoint() - imageOnScreen()) - m_pressed;
    m_geometry.drag(delta, scrollPosition(), window()->size());
    updateScrollBars();
    viewport()->update();
}

} // namespace Gorvane::Gui
