/*
 * A push button whose icon is a swatch of its colour. A click opens the colour chooser, and a
 * chosen colour replaces the swatch.
 */
#include "gui/calendar/colourbutton.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace Gorvane::Gui {

ColourButton::ColourButton(QWidget *parent) : QPushButton(parent)
{
    setIconSize(QSize(40, 16));
    setColour(m_colour);
    connect(this, &QPushButton::clicked, this, &ColourButton::choose);
}

void ColourButton::setColour(const QColor &colour)
{
    m_colour = colour;
    QPixmap swatch(iconSize());
    swatch.fill(colour);
    QPainter p(&swatch);
    p.setPen(palette().color(QPalette::Dark));
    // The outline is one pixel smaller, so its right and bottom edges stay inside the swatch.
    p.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    p.end();
    setIcon(QIcon(swatch));
    setToolTip(colour.name().toUpper());
    emit colourChanged(colour);
}

void ColourButton::choose()
{
    const QColor chosen = QColorDialog::getColor(m_colour, this);
    if (chosen.isValid())
        setColour(chosen);
}

} // namespace Gorvane::Gui
