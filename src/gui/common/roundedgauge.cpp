/*
 * Draws the rounded outline and matching corner mask that the progress windows share, and a pie
 * gauge that fills clockwise with its percentage in bold.
 */
#include "gui/common/roundedgauge.h"

#include <QPainter>
#include <QWidget>

namespace Gorvane::Gui {

namespace {

// Half of it, 20 pixels, is the corner radius of both the outline and the mask.
const int CornerEllipse = 40;

} // namespace

void drawRoundedPanel(QPainter &p, const QWidget &window)
{
    // The half-pixel inset puts the one-pixel pen on pixel centres, so the frame stays sharp and
    // inside the window.
    const QRectF outline = QRectF(window.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(QColor(96, 96, 96), 1));
    p.setBrush(window.palette().window());
    p.drawRoundedRect(outline, CornerEllipse / 2.0, CornerEllipse / 2.0);
}

QBitmap roundedMask(QSize size)
{
    QBitmap mask(size);
    mask.fill(Qt::color0);
    QPainter p(&mask);
    p.setPen(Qt::color1);
    p.setBrush(Qt::color1);
    p.drawRoundedRect(QRect(QPoint(0, 0), size), CornerEllipse / 2, CornerEllipse / 2);
    p.end();
    return mask;
}

void drawPieGauge(QPainter &p, const QRect &pie, int permille, const QColor &colour)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawEllipse(pie);
    // At zero the fill is skipped and only the empty circle shows.
    if (permille > 0) {
        // With 250 thousandths the span is -250 * 360 * 16 / 1000 = -1440 sixteenths, a quarter
        // turn clockwise.
        p.setBrush(colour);
        p.setPen(Qt::NoPen);
        // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock; the
        // gauge fills clockwise from twelve.
        p.drawPie(pie, 90 * 16, -permille * 360 * 16 / 1000);
        // The outline is drawn again so it lies over the fill's edge.
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(pie);
    }
    QFont percentFont = p.font();
    percentFont.setBold(true);
    p.setFont(percentFont);
    p.setPen(Qt::black);
    // Integer division truncates: 999 thousandths reads 99%.
    p.drawText(pie, Qt::AlignCenter, QString::number(permille / 10) + QLatin1Char('%'));
}

} // namespace Gorvane::Gui
