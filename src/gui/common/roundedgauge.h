#pragma once

#include <QBitmap>
#include <QColor>
#include <QRect>

class QPainter;
class QWidget;

// The drawing the program's two progress windows share: a borderless window with rounded
// corners, and round gauges that fill clockwise from twelve o'clock with the percentage inside.
namespace Gorvane::Gui {

// The window's outline (a frame of grey on the window colour) and the mask that cuts its corners.
void drawRoundedPanel(QPainter &p, const QWidget &window);
QBitmap roundedMask(QSize size);

// A gauge in PIE filled to PERMILLE thousandths in COLOUR, its whole percent written inside in
// the painter's font made bold.
void drawPieGauge(QPainter &p, const QRect &pie, int permille, const QColor &colour);

} // namespace Gorvane::Gui
