/*
 * Drawing helpers shared by the tree pictures: lightened colours, thumbnail patches cut from
 * register icons, fonts sized in fixed pixels, shapes given by corners, and text placed by its
 * top-left corner. Callers set the pen and brush first; the shape calls only draw. TextFitter
 * builds, once per base font, a list of fonts and metrics one pixel apart. Each draw() or fitted()
 * call picks the largest of them that fits the width, and elides with the smallest when none fits.
 */
#include "core/reports/chartpaint.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace Gorvane::ChartPaint {

QColor Lighten(const QColor &colour, int percent)
{
    // Only red, green and blue move, and the result is opaque. For 0 at 75 %: 0 + 255 * 0.75 =
    // 191.25, rounded to 191 (0xBF). 255 stays 255.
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
    // The mask drops alpha. An image one pixel wide checks no pixel here, so it counts as blank.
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
        // A 64 x 64 icon is copied unscaled, so only its top-left 51 x 51 pixels land on the
        // patch. Any other size is first stretched to 64 x 64.
        if (icon.size() == QSize(64, 64))
            p.drawImage(0, 0, icon);
        else
            p.drawImage(QRect(0, 0, 64, 64), icon);
    }
    return IsBlankPicture(patch) ? QImage() : patch;
}

QFont pictureFont(const QString &family, int pointSize, bool bold, bool italic)
{
    // Adding 36, half of 72, rounds to the nearest pixel: 10 points give 996 / 72 = 13. The floor
    // of 1 keeps point size 0 from giving a pixel size of 0.
    QFont font(family.isEmpty() ? QFont().family() : family);
    // Points at 96 pixels per inch, rounded as MulDiv does.
    font.setPixelSize(std::max(1, (pointSize * 96 + 36) / 72));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

void roundRect(QPainter &p, int x1, int y1, int x2, int y2, int cornerW, int cornerH)
{
    // The corner values are ellipse sizes, so the radii are half of them. From (5, 5) to (1280,
    // 60) the box is 1274 x 54.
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
    // Y is the text's top, so the baseline goes one ascent below it.
    p.drawText(x, y + fm.ascent(), shown);
}

TextFitter::TextFitter(const QFont &base)
{
    // A font sized in points has no pixel size, so its line height stands in for one.
    const int size = base.pixelSize() > 0 ? base.pixelSize() : QFontMetrics(base).height();
    // A base of 13 pixels gives six fonts, 13 down to 8, with index 0 the largest.
    for (int px = size; px >= smallestSize(size); --px) {
        QFont font = base;
        font.setPixelSize(px);
        m_fonts.append(font);
        m_metrics.append(QFontMetrics(font));
    }
}

int TextFitter::smallestSize(int baseSize)
{
    // (6n + 9) / 10 is 0.6n rounded up: 13 gives 87 / 10 = 8.
    return std::max(1, (baseSize * 6 + 9) / 10);
}

int TextFitter::fontFor(const QString &text, int width) const
{
    // The first font that fits wins, so a text keeps the largest size it can. When none fits, the
    // smallest is used and the caller elides.
    for (int i = 0; i < m_metrics.size(); ++i) {
        if (m_metrics.at(i).horizontalAdvance(text) <= width)
            return i;
    }
    return int(m_metrics.size()) - 1;
}

QString TextFitter::fitted(QStringView text, int width, int *pixelSize) const
{
    // A default-constructed fitter has no fonts, so the text comes back unchanged.
    if (m_fonts.isEmpty())
        return text.toString();
    const QString shown = text.toString();
    const int i = fontFor(shown, width);
    if (pixelSize)
        *pixelSize = m_fonts.at(i).pixelSize();
    const QFontMetrics &fm = m_metrics.at(i);
    return fm.horizontalAdvance(shown) <= width ? shown : fm.elidedText(shown, Qt::ElideRight, std::max(0, width));
}

void TextFitter::draw(QPainter &p, int x, int y, int width, QStringView text, const QColor &background) const
{
    if (text.isEmpty() || m_fonts.isEmpty())
        return;
    const QString whole = text.toString();
    const int i = fontFor(whole, width);
    const QFontMetrics &fm = m_metrics.at(i);
    const QString shown = fm.horizontalAdvance(whole) <= width ? whole : fm.elidedText(whole, Qt::ElideRight, std::max(0, width));
    // Eliding to a tiny or zero width can leave nothing to draw.
    if (shown.isEmpty())
        return;
    // A smaller font is centred in the base font's line: with line heights 15 and 11, its top is 2
    // pixels lower.
    const int top = y + (m_metrics.constFirst().height() - fm.height()) / 2;
    p.setFont(m_fonts.at(i));
    if (background.isValid())
        p.fillRect(QRect(x, top, std::min(width, fm.horizontalAdvance(shown)), fm.height()), background);
    p.drawText(x, top + fm.ascent(), shown);
}

} // namespace Gorvane::ChartPaint
