/*
 * Shows a tree picture in a scroll area that is fitted to the viewport, at actual size, or zoomed
 * to a size kept in m_zoomed. displayedSize derives the shown size from the mode, and
 * updateScrollBars sets the bar ranges from it, as the shown size minus the viewport. The bar
 * values are the only scroll state. paintEvent maps the exposed part of the viewport back into
 * picture coordinates and lets the picture paint just that area. Keys, the wheel and dragging move
 * the bars or call zoom. A double-click goes through toPicture and the picture's rowAt. Whenever
 * the mode or size changes, the ranges must be updated before a scroll position is set, because
 * QScrollBar::setValue clamps to the range it has at that moment.
 */
#include "gui/reports/treepictureview.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

namespace Gorvane::Gui {

namespace {

// Rounding of the view's sizes and positions: to the nearest, halves to even.
int roundEven(double v)
{
    // std::nearbyint follows the current floating-point rounding mode, which by default is
    // round-to-nearest-even. For example, 2.5 gives 2 and 3.5 gives 4.
    return int(std::nearbyint(v));
}

// The largest side a zoomed picture may reach; scroll positions are ints.
constexpr double MaxSide = 1 << 29;

} // namespace

// WA_OpaquePaintEvent with no auto-fill means Qt clears nothing before painting, so paintEvent
// must fill every exposed pixel itself. StrongFocus lets keys reach keyPressEvent. The bars'
// single step matches the arrow keys' step.
TreePictureView::TreePictureView(QWidget *parent) : QAbstractScrollArea(parent)
{
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(palette);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    horizontalScrollBar()->setSingleStep(ScrollStep);
    verticalScrollBar()->setSingleStep(ScrollStep);
    setFocusPolicy(Qt::StrongFocus);
}

// A Zoomed mode falls back to Actual because m_zoomed was a size chosen for the old picture. The
// ranges are recomputed before scrolling to (0, 0) so the new value is clamped to the new
// picture's ranges.
void TreePictureView::setPicture(std::shared_ptr<const TreePicture> picture)
{
    m_picture = std::move(picture);
    if (m_mode == Mode::Zoomed)
        m_mode = Mode::Actual;
    updateScrollBars();
    setScrollPosition({0, 0});
    viewport()->update();
}

QSize TreePictureView::pictureSize() const
{
    return m_picture ? m_picture->size() : QSize();
}

// Zoomed is ignored here because it needs the size that only zoom() computes and stores in
// m_zoomed.
void TreePictureView::setMode(Mode mode)
{
    if (mode == Mode::Zoomed)
        return;
    m_mode = mode;
    updateScrollBars();
    viewport()->update();
}

void TreePictureView::toggleSize()
{
    setMode(m_mode == Mode::Fit ? Mode::Actual : Mode::Fit);
}

// Example of the fitted case: a 2000 x 1000 picture in a 500 x 400 view gives rw = 4 and rh = 2.5.
// Since rw > rh, the width fills the view and the result is 500 x 250. A viewport with no area
// still gives 1 x 1, so callers never divide by zero.
QSize TreePictureView::displayedSize() const
{
    const QSize picture = pictureSize();
    if (picture.isEmpty())
        return {};
    switch (m_mode) {
    case Mode::Actual:
        return picture;
    case Mode::Zoomed:
        return m_zoomed;
    case Mode::Fit:
        break;
    }
    // The whole picture in the view, its aspect ratio kept.
    const QSize view = viewport()->size();
    if (view.isEmpty())
        return {1, 1};
    const double rw = double(picture.width()) / view.width();
    const double rh = double(picture.height()) / view.height();
    if (rw > rh)
        return {view.width(), std::max(1, roundEven(picture.height() / rw))};
    return {std::max(1, roundEven(picture.width() / rh)), view.height()};
}

// Example: a 2000 x 1000 picture fitted in a 500 x 400 view starts from 500 x 250, and a factor of
// 1.1 gives 550 x 275. The horizontal target is 550 * (250 / 500) - 250 = 25. The vertical range
// is 0, so y clamps to 0. If the new size is refused, the mode still becomes Zoomed, holding the
// current size.
void TreePictureView::zoom(double factor)
{
    const QSize picture = pictureSize();
    if (picture.isEmpty())
        return;
    // Back to the picture's aspect ratio first (a fitted view fills the window).
    QSize current = m_mode == Mode::Fit ? viewport()->size() : displayedSize();
    if (current.isEmpty())
        return;
    const double rw = double(picture.width()) / current.width();
    const double rh = double(picture.height()) / current.height();
    if (rw > rh)
        current.setHeight(std::max(1, roundEven(picture.height() / rw)));
    else
        current.setWidth(std::max(1, roundEven(picture.width() / rh)));

    // The viewport size is read both before and after updateScrollBars because bars that appear or
    // vanish change it. The old centre is taken in the old viewport and placed at the centre of
    // the new one.
    const double cw = viewport()->width();
    const double ch = viewport()->height();
    const QPoint position = m_mode == Mode::Fit ? QPoint(0, 0) : scrollPosition();
    const double w0 = current.width();
    const double h0 = current.height();

    QSize next = current;
    if (h0 * factor + w0 * factor > 60 && w0 * factor <= MaxSide && h0 * factor <= MaxSide)
        next = QSize(roundEven(w0 * factor), roundEven(h0 * factor));
    m_mode = Mode::Zoomed;
    m_zoomed = next;
    updateScrollBars();

    // Keep the point at the centre of the view where it was.
    const double cw2 = viewport()->width();
    const double ch2 = viewport()->height();
    setScrollPosition({roundEven(next.width() * ((cw / 2 + position.x()) / w0) - cw2 / 2),
                       roundEven(next.height() * ((ch / 2 + position.y()) / h0) - ch2 / 2)});
    viewport()->update();
}

QPoint TreePictureView::scrollPosition() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void TreePictureView::setScrollPosition(const QPoint &position)
{
    horizontalScrollBar()->setValue(position.x());
    verticalScrollBar()->setValue(position.y());
}

// The view point plus the scroll offset is scaled by picture / shown size. Example: 500 x 250
// shown of a 2000 x 1000 picture maps (100, 50) to (400, 200). A point in the blank area beyond
// the shown picture lands outside it and gives (-1, -1).
QPoint TreePictureView::toPicture(const QPoint &viewPoint) const
{
    const QSize picture = pictureSize();
    const QSize shown = displayedSize();
    if (shown.isEmpty())
        return {-1, -1};
    const QPoint offset = m_mode == Mode::Fit ? QPoint(0, 0) : scrollPosition();
    const double x = (viewPoint.x() + offset.x()) * double(picture.width()) / shown.width();
    const double y = (viewPoint.y() + offset.y()) * double(picture.height()) / shown.height();
    if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height())
        return {-1, -1};
    return {int(x), int(y)};
}

// A fitted view uses an empty size, so both ranges are 0 and the offset is 0. Otherwise each range
// is the shown size minus the viewport, and never negative. The page step is kept at 1 or more
// even in an empty viewport.
void TreePictureView::updateScrollBars()
{
    // The bars' visibility changes the view's size, which a fitted picture follows: settle
    // the ranges twice.
    for (int pass = 0; pass < 2; ++pass) {
        const QSize shown = m_mode == Mode::Fit ? QSize() : displayedSize();
        const QSize view = viewport()->size();
        horizontalScrollBar()->setRange(0, std::max(0, shown.width() - view.width()));
        verticalScrollBar()->setRange(0, std::max(0, shown.height() - view.height()));
        horizontalScrollBar()->setPageStep(std::max(1, view.width()));
        verticalScrollBar()->setPageStep(std::max(1, view.height()));
    }
}

// The exposed rectangle is filled white first because the opaque-paint attribute leaves the old
// pixels in place. Exposed view coordinates plus the offset, divided by the scale, give the
// picture area. Example: a scale of 0.25 maps an exposed (0, 0, 100, 50) with no offset to (0, 0,
// 400, 200). That area is aligned outward and cut to the picture. The clip keeps drawing inside
// the shown picture. Smoothing is used only when shrinking.
void TreePictureView::paintEvent(QPaintEvent *event)
{
    QPainter p(viewport());
    const QRect exposed = event->rect();
    p.fillRect(exposed, Qt::white);
    const QSize picture = pictureSize();
    const QSize shown = displayedSize();
    if (picture.isEmpty() || shown.isEmpty())
        return;

    const QPoint offset = m_mode == Mode::Fit ? QPoint(0, 0) : scrollPosition();
    const double sx = double(shown.width()) / picture.width();
    const double sy = double(shown.height()) / picture.height();
    const QRectF inPicture((exposed.x() + offset.x()) / sx, (exposed.y() + offset.y()) / sy,
                           exposed.width() / sx, exposed.height() / sy);
    const QRect area = inPicture.toAlignedRect().intersected(QRect(QPoint(0, 0), picture));
    if (area.isEmpty())
        return;
    p.setRenderHint(QPainter::SmoothPixmapTransform, sx < 1);
    p.setClipRect(exposed.intersected(QRect(-offset, shown)));
    p.translate(-offset);
    p.scale(sx, sy);
    m_picture->paint(p, area, true);
}

void TreePictureView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

// The deltas are ignored and the whole viewport is repainted, because paintEvent reads the offset
// straight from the bars.
void TreePictureView::scrollContentsBy(int, int)
{
    viewport()->update();
}

// Home goes to the top-left corner, End to the bottom-left, PageUp to the top-right and PageDown
// to the bottom-right. The arrow keys move one ScrollStep, and setValue clamps each move to the
// range.
void TreePictureView::keyPressEvent(QKeyEvent *event)
{
    QScrollBar *h = horizontalScrollBar();
    QScrollBar *v = verticalScrollBar();
    switch (event->key()) {
    case Qt::Key_Home:
        setScrollPosition({0, 0});
        break;
    case Qt::Key_End:
        setScrollPosition({0, v->maximum()});
        break;
    case Qt::Key_PageUp:
        setScrollPosition({h->maximum(), 0});
        break;
    case Qt::Key_PageDown:
        setScrollPosition({h->maximum(), v->maximum()});
        break;
    case Qt::Key_Left:
        h->setValue(h->value() - ScrollStep);
        break;
    case Qt::Key_Right:
        h->setValue(h->value() + ScrollStep);
        break;
    case Qt::Key_Up:
        v->setValue(v->value() - ScrollStep);
        break;
    case Qt::Key_Down:
        v->setValue(v->value() + ScrollStep);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

// Deltas are summed until a full 120 is reached, so a wheel that reports smaller steps (three
// deltas of 40, say) still makes exactly one zoom step. Any remainder carries over to the next
// event.
void TreePictureView::wheelEvent(QWheelEvent *event)
{
    // One zoom step per notch; a turn towards the user (down) enlarges.
    m_wheelAngle += event->angleDelta().y();
    while (m_wheelAngle <= -120) {
        m_wheelAngle += 120;
        zoom(ZoomStep);
    }
    while (m_wheelAngle >= 120) {
        m_wheelAngle -= 120;
        zoom(1 / ZoomStep);
    }
    event->accept();
}

// m_lastDrag starts at the press point, so the first move's delta is measured from where the
// button went down.
void TreePictureView::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->position().toPoint();
    m_lastDrag = m_pressed;
    event->accept();
}

// A fitted view has no scroll range, so dragging does nothing there. Subtracting the delta makes
// the picture move with the pointer: a move of 10 pixels to the right lowers the horizontal value
// by 10.
void TreePictureView::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) || m_mode == Mode::Fit)
        return;
    // The picture follows the pointer; it never leaves a gap at its edges, as the scroll
    // range holds it.
    const QPoint pos = event->position().toPoint();
    const QPoint delta = pos - m_lastDrag;
    m_lastDrag = pos;
    setScrollPosition(scrollPosition() - delta);
    event->accept();
}

// The release is accepted so the event goes no further up to the parent widget.
void TreePictureView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

// Only a hit whose rowAt gives a row of 0 or more is reported. Points outside the picture, or on
// no animal, emit nothing.
void TreePictureView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The point is where the double-click's button went down.
    m_pressed = event->position().toPoint();
    const QPoint point = toPicture(m_pressed);
    if (point.x() >= 0 && m_picture) {
        const int row = m_picture->rowAt(point);
        if (row >= 0)
            emit rowDoubleClicked(row);
    }
    event->accept();
}

} // namespace Gorvane::Gui
