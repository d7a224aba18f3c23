/*
 * Draws the photo scaled to fit, centred on white, and maps panel points to photo pixels and back.
 * Gestures with only the right button held drive the icon cut: press starts, moves update
 * m_lastPoint and emit a preview, the wheel resizes the crop square, and release emits
 * cutRequested. m_shown caches the scaled pixmap; setPhoto and resizes clear it, and paintEvent
 * rebuilds it.
 */
#include "gui/card/portraitcutter.h"

#include "core/register/iconcut.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace Gorvane::Gui {

PortraitCutter::PortraitCutter(QWidget *parent)
    : QWidget(parent), m_cropSide(Pictures::InitialCropSide)
{
    setObjectName(QStringLiteral("ImageFoto"));
    setMinimumSize(160, 160);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Allowed because paintEvent fills the whole rectangle white before drawing.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
}

QSize PortraitCutter::sizeHint() const
{
    return {320, 320};
}

void PortraitCutter::setPhoto(const QImage &photo)
{
    m_photo = photo;
    m_shown = QPixmap();
    update();
}

void PortraitCutter::setCropSide(int side)
{
    m_cropSide = side;
    update();
}

QRectF PortraitCutter::photoArea() const
{
    if (m_photo.isNull())
        return QRectF(rect());
    // For example, an 800×600 photo in a 400×400 panel gives scale min(0.5, 0.667) = 0.5, a
    // 400×300 area at (0, 50).
    const qreal scale = qMin(qreal(width()) / m_photo.width(), qreal(height()) / m_photo.height());
    const QSizeF shown(m_photo.width() * scale, m_photo.height() * scale);
    return QRectF(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
}

QPoint PortraitCutter::photoPoint(QPointF panelPoint) const
{
    if (m_photo.isNull())
        return panelPoint.toPoint();
    const QRectF area = photoArea();
    const qreal scale = area.width() / m_photo.width();
    // floor rounds points left of or above the photo to negative pixels. With scale 0.5 and the
    // area top at 50, panel y 49 gives floor(-2) = -2, not 0.
    return QPoint(int(std::floor((panelPoint.x() - area.left()) / scale)),
                  int(std::floor((panelPoint.y() - area.top()) / scale)));
}

QPointF PortraitCutter::panelPoint(QPoint photoPoint) const
{
    if (m_photo.isNull())
        return photoPoint;
    const QRectF area = photoArea();
    const qreal scale = area.width() / m_photo.width();
    // Adding 0.5 gives the pixel's centre, so photoPoint(panelPoint(p)) returns p.
    return area.topLeft() + QPointF((photoPoint.x() + 0.5) * scale, (photoPoint.y() + 0.5) * scale);
}

void PortraitCutter::resizeEvent(QResizeEvent *event)
{
    m_shown = QPixmap();
    QWidget::resizeEvent(event);
}

void PortraitCutter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (m_photo.isNull())
        return;
    const QRectF area = photoArea();
    const QSize size = area.size().toSize();
    // Rebuilt only when invalidated; an area of empty size is skipped.
    if (m_shown.isNull() && !size.isEmpty())
        m_shown = QPixmap::fromImage(m_photo.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    painter.drawPixmap(area.topLeft(), m_shown);

    // While cutting, the square about to become the icon.
    if (m_cutting) {
        // The square is drawn as a solid white line under a dashed black one so it shows on both
        // dark and light photos.
        const QRect square = Pictures::CropSquare(m_lastPoint, m_cropSide);
        const qreal scale = area.width() / m_photo.width();
        const QRectF frame(area.left() + square.left() * scale, area.top() + square.top() * scale,
                           square.width() * scale, square.height() * scale);
        painter.setPen(QPen(Qt::white, 1, Qt::SolidLine));
        painter.drawRect(frame);
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.drawRect(frame);
    }
}

void PortraitCutter::preview()
{
    emit iconPreviewed(Pictures::PreviewIcon(m_photo, m_lastPoint, m_cropSide));
    update();
}

void PortraitCutter::mousePressEvent(QMouseEvent *event)
{
    // Starts only when the right button is the sole button held.
    if (event->button() == Qt::RightButton && event->buttons() == Qt::RightButton) {
        m_cutting = true;
        // Each cut starts its wheel count from zero.
        m_wheelRest = 0;
        m_lastPoint = photoPoint(event->position());
        emit cutStarted();
        update();
    }
    QWidget::mousePressEvent(event);
}

void PortraitCutter::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() == Qt::RightButton) {
        m_lastPoint = photoPoint(event->position());
        preview();
    }
    QWidget::mouseMoveEvent(event);
}

void PortraitCutter::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton && m_cutting) {
        m_cutting = false;
        update();
        // Reports the release point, which may differ from the last previewed one.
        emit cutRequested(photoPoint(event->position()));
    }
    QWidget::mouseReleaseEvent(event);
}

void PortraitCutter::wheelEvent(QWheelEvent *event)
{
    if (event->buttons() != Qt::RightButton) {
        QWidget::wheelEvent(event);
        return;
    }
    event->accept();
    // One step per notch (120); smooth wheels add up their small turns first.
    m_wheelRest += event->angleDelta().y();
    bool stepped = false;
    for (; m_wheelRest >= 120; m_wheelRest -= 120, stepped = true)
        m_cropSide = Pictures::GrowCropSide(m_cropSide);
    for (; m_wheelRest <= -120; m_wheelRest += 120, stepped = true)
        m_cropSide = Pictures::ShrinkCropSide(m_cropSide);
    // The icon is previewed again only when the crop side changed.
    if (stepped)
        preview();
}

} // namespace Gorvane::Gui
