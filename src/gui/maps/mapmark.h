#pragma once

#include "core/maps/breedingmap.h"
#include "core/maps/mercator.h"

#include <QColor>
#include <QFlags>
#include <QFont>
#include <QString>

namespace Gorvane::Gui {

// How a mark's glyph looks: a circle, square or triangle (apex at the top) of SIZE pixels
// centred on the mark's position.
struct MarkGlyphStyle
{
    Maps::MarkShape shape = Maps::MarkShape::Circle;
    int size = 20;
    QColor border = Qt::black;
    QColor fill = QColor(166, 202, 240); // sky blue
};

// How a mark's caption looks; it starts DX pixels right of the glyph, DY below its top.
struct MarkCaptionStyle
{
    QColor text = Qt::black;
    QColor background = Qt::white;
    int dx = 3;
    int dy = 0;
    bool transparent = true;
};

// A place marked on the map with a glyph and a caption. A new mark takes the map's default
// styles; it draws with its own for the properties named in CUSTOM only.
struct TMapMark
{
    enum Custom { OwnGlyph = 0x1, OwnCaptionStyle = 0x2, OwnCaptionFont = 0x4 };
    Q_DECLARE_FLAGS(CustomProperties, Custom)

    Maps::GeoPoint position;
    QString caption;
    bool visible = true;
    CustomProperties custom;
    MarkGlyphStyle glyph;
    MarkCaptionStyle captionStyle;
    QFont captionFont;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TMapMark::CustomProperties)

} // namespace Gorvane::Gui
