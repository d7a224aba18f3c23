#pragma once

#include "core/register/animalregister.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRect>

class QPainter;

namespace Gorvane::Gui {

// The side of a card in the main window's grid.
inline constexpr int CardSize = 200;

// A card's background: blue for the selected card of the focused grid, otherwise by sex: light
// blue for "M", violet for "F", green for anything else.
QColor cardBackground(const QString &sex, bool selected);

// Draws the card of ROW into the cell rectangle R: the background, the icon at the top left,
// the bold name centred (from the left edge when it is wider than the cell), and the birth
// (italic), death (struck out), father, mother, breed, colour, pedigree number and certificate
// lines, each only when its field is not blank, at fixed offsets from the icon's corner. A line
// too long for the card is written smaller to fit, as far as it stays readable.
// FONT is the main window's font.
void drawCard(QPainter &painter, const QRect &r, const TAnimalRegister &reg, int row, const QPixmap &icon,
              const QFont &font, bool selected);

// The icon as the grid draws it: white is transparent. A null image gives a null pixmap.
QPixmap cardIcon(const QImage &icon);

} // namespace Gorvane::Gui
