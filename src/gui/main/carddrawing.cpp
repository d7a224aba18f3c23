#include "gui/main/carddrawing.h"

#include "core/prefs/texts.h"
#include "core/text/textutil.h"

#include <QBitmap>
#include <QFontMetrics>
#include <QPainter>

namespace Gorvane::Gui {

namespace {

// One label-and-value line of a card: which field, its style, and where it stands relative to
// the icon's corner.
struct CardLine
{
    Field field;
    int dx;
    int dy;
    bool italic;
    bool strikeOut;
};

const CardLine cardLines[] = {
    {Field::BEG, 64, 30, true, false},  {Field::END, 64, 50, false, true},
    {Field::FAT, 1, 70, false, false},  {Field::MOT, 1, 90, false, false},
    {Field::BRE, 1, 110, false, false}, {Field::CLR, 1, 130, false, false},
    {Field::PNO, 1, 150, false, false}, {Field::REG, 1, 170, false, false},
};

// Text placed by its top-left corner.
void textOut(QPainter &p, int x, int y, QStringView text)
{
    p.drawText(x, y + QFontMetrics(p.font()).ascent(), text.toString());
}

// The smallest a card line is made to fit, as a share of the card font's size.
const qreal SmallestShare = 0.6;

// FONT made smaller, when TEXT is wider than ROOM, until it fits (but not below SmallestShare of
// its size; what still does not fit is cut at the card's edge). A line that fits keeps the font.
QFont fitted(const QFont &font, const QString &text, int room)
{
    QFont smaller = font;
    const bool inPoints = font.pointSizeF() > 0;
    const qreal size = inPoints ? font.pointSizeF() : font.pixelSize();
    for (qreal s = size; room > 0 && s >= size * SmallestShare; s -= size / 20) {
        if (inPoints)
            smaller.setPointSizeF(s);
        else
            smaller.setPixelSize(int(s));
        if (QFontMetrics(smaller).horizontalAdvance(text) <= room)
            return smaller;
    }
    return smaller;
}

} // namespace

QColor cardBackground(QStringView sex, bool selected)
{
    if (selected)
        return QColor(0, 0, 255);
    if (sex == QLatin1String(SexMale))
        return QColor(156, 254, 255);
    if (sex == QLatin1String(SexFemale))
        return QColor(245, 0, 255);
    return QColor(0, 128, 0);
}

void drawCard(QPainter &p, const QRect &r, const TAnimalRegister &reg, int row, const QPixmap &icon,
              const QFont &font, bool selected)
{
    p.save();
    p.fillRect(r, cardBackground(reg.FieldOf(row, Field::SEX), selected));

    // The card's inner rectangle: in by half the height of a line of text (8 pixels for a
    // 16-pixel font) at the top, left and right, and up by a line and 2 pixels at the bottom.
    const int h = QFontMetrics(font).height();
    const QRect inner(QPoint(r.left() + h / 2, r.top() + h / 2), QPoint(r.right() - h / 2, r.bottom() - h - 2));
    const int x = inner.left();
    const int y = inner.top();
    if (!icon.isNull())
        p.drawPixmap(x, y, icon);

    p.setPen(Qt::black);
    p.setBackgroundMode(Qt::TransparentMode);
    QFont bold = font;
    bold.setBold(true);
    p.setFont(bold);
    const QString name = reg.FieldOf(row, Field::NAM).toString();
    const int nameWidth = QFontMetrics(bold).horizontalAdvance(name);
    const int nameX = nameWidth <= inner.width() ? inner.left() + (inner.width() - nameWidth) / 2 : inner.left();
    p.setClipRect(inner);
    textOut(p, nameX, y + 1, name);
    p.setClipRect(r);

    for (const CardLine &line : cardLines) {
        const QStringView value = reg.FieldOf(row, line.field);
        if (Text::IsBlank(value))
            continue;
        QFont styled = font;
        styled.setItalic(line.italic);
        styled.setStrikeOut(line.strikeOut);
        const QString text = tx(fieldLabelKey(line.field)) + QLatin1Char(' ') + value;
        p.setFont(fitted(styled, text, r.right() - (x + line.dx)));
        textOut(p, x + line.dx, y + line.dy, text);
    }
    p.restore();
}

QPixmap cardIcon(const QImage &icon)
{
    if (icon.isNull())
        return {};
    QPixmap pixmap = QPixmap::fromImage(icon);
    pixmap.setMask(pixmap.createMaskFromColor(Qt::white, Qt::MaskInColor));
    return pixmap;
}

} // namespace Gorvane::Gui
