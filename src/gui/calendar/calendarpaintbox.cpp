/*
 * Holds the calendar page image and paints it at one-to-one size, sizing the widget to match. It
 * turns raw mouse events into signals carrying page-pixel points, so the owning window handles all
 * dragging and navigation.
 */
#include "gui/calendar/calendarpaintbox.h"

#include <QMouseEvent>
#include <QPainter>

namespace Gorvane::Gui {

CalendarPaintBox::CalendarPaintBox(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PaintBox1"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CalendarPaintBox::setPage(const QImage &page)
{
    m_page = page;
    // An empty image still leaves a 1 by 1 widget in the scroll area.
    setFixedSize(page.isNull() ? QSize(1, 1) : page.size());
    update();
}

void CalendarPaintBox::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QRect area = event->rect();
    p.fillRect(area, Qt::white);
    if (!m_page.isNull())
        p.drawImage(area.topLeft(), m_page, area);
}

void CalendarPaintBox::mousePressEvent(QMouseEvent *event)
{
    emit mouseDown(event->position().toPoint(), event->button());
}

void CalendarPaintBox::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMove(event->position().toPoint());
}

void CalendarPaintBox::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // A release outside the widget still sends mouseUp, but never clicked.
    if (event->button() == Qt::LeftButton && rect().contains(at))
        emit clicked();
    emit mouseUp(at);
}

} // namespace Gorvane::Gui
