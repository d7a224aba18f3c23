/*
 * A thin bar that fills green in proportion to value over maximum and turns left-button presses
 * and drags into seekRequested carrying the value under the pointer. The bar does not change its
 * own value; the owner sets it with setValue.
 */
#include "gui/albums/seekbar.h"

#include "core/albums/playercontrols.h"

#include <QMouseEvent>
#include <QPainter>

namespace Gorvane::Gui {

SeekBar::SeekBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ProgressBar1"));
    setFixedHeight(9);
    setCursor(Qt::PointingHandCursor);
}

void SeekBar::setMaximum(int maximum)
{
    if (maximum != m_maximum) {
        // A negative maximum is stored as 0, which leaves the bar unfilled and makes valueAt
        // return 0.
        m_maximum = std::max(0, maximum);
        update();
    }
}

void SeekBar::setValue(int value)
{
    if (value != m_value) {
        m_value = value;
        update();
    }
}

int SeekBar::valueAt(int x) const
{
    if (width() <= 0)
        return 0;
    // x is clamped to the bar, so a drag past either end asks for 0 or maximum. Example: width
    // 200, maximum 90, x 101 gives 45.45, and nearestInt gives 45.
    return Albums::nearestInt(double(std::clamp(x, 0, width())) * m_maximum / width());
}

void SeekBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0xc0, 0xc0, 0xc0));
    if (m_maximum > 0) {
        // Out-of-range values are clamped to 0..maximum; qint64 keeps width times value from
        // overflowing.
        const int filled = int(qint64(width()) * std::clamp(m_value, 0, m_maximum) / m_maximum);
        p.fillRect(QRect(0, 0, filled, height()), QColor(0, 0x80, 0));
    }
}

void SeekBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit seekRequested(valueAt(event->position().toPoint().x()));
}

void SeekBar::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        emit seekRequested(valueAt(event->position().toPoint().x()));
}

} // namespace Gorvane::Gui
