#include "core/reports/chartpaint.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace Gorvane::ChartPaint {

QColor Lighten(const QColor &colour, int percent)
{
    auto up = [percent](int c) { return int(std::round(c + (255 - c) * percent / 100.0)); };
    return QColor(up(colour.red()), up(colour.green()), up(colour.blue()));
}

QColor lightMaleColour()
{
    return Lighten(QColor(0x00, 0xFF, 0xFF), 75);
}

QColor lightFemaleColour()
{
    return Lighten(QColor(0xFF, 0x00, 0xFF), 75);
}

bool IsBlankPicture(const QImage &image)
{
    if (image.isNull() || image.height() <= 1)
        return true;
    for (int x = 0; x < image.width() - 1; ++x) {
        if ((image.pixel(x, 0) & 0xFFFFFF) != 0xFFFFFF)
            return false;
    }
    return true;
}

QImage ThumbnailPatch(const QImage &icon)
{
    if (icon.isNull())
        return {};
    QImage patch(PatchSize, PatchSize, QImage::Format_RGB32);
    patch.fill(Qt::white);
    {
        QPainter p(&patch);
        if (icon.size() == QSize(64, 64))
            p.drawImage(0, 0, icon);
        else
            p.drawImage(QRect(0, 0, 64, 64), icon);
    }
    return IsBlankPicture(patch) ? QImage() : patch;
}

QFont pictureFont(const QString &family, int pointSize, bool bold, bool italic)
{
    QFont font(family.isEmpty() ? QFont().family() : family);
    // Points at 96 pixels per inch, rounded as MulDiv does.
    font.setPixelSize(std::max(1, (pointSize * 96 + 36) / 72));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

void roundRect(QPainter &p, int x1, int y1, int x2, int y2, int cornerW, int cornerH)
{
    p.drawRoundedRect(QRectF(x1, y1, x2 - x1 - 1, y2 - y1 - 1), cornerW / 2.0, cornerH / 2.0);
}

void ellipse(QPainter &p, int x1, int y1, int x2, int y2)
{
    p.drawEllipse(QRectF(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void textOut(QPainter &p, int x, int y, QStringView text, const QColor &background)
{
    if (text.isEmpty())
        return;
    const QString shown = text.toString();
    const QFontMetrics fm = p.fontMetrics();
    if (background.isValid())
        p.fillRect(QRect(x, y, fm.horizontalAdvance(shown), fm.height()), background);
    p.drawText(x, y + fm.ascent(), shown);
}

} // namespace Gorvane::ChartPaint
