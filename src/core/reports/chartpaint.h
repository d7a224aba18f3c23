#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include <QFontMetrics>
#include <QList>

#include <functional>

class QPainter;

// What the two tree pictures draw with: their colours, fonts, thumbnails, and shapes given by
// corner coordinates, the right and bottom edges left out, as the pictures have always been drawn.
namespace Gorvane::ChartPaint {

// A colour moved N % of the way towards white: each of red, green and blue goes from c to
// c + (255 - c) * n / 100, rounded half away from zero. Aqua lightened 75 % is #BFFFFF.
QColor Lighten(const QColor &colour, int percent);
QColor lightMaleColour();   // #BFFFFF
QColor lightFemaleColour(); // #FFBFFF

// A picture counts as blank when it is at most one pixel high or when every pixel of its top
// row but the last is white. A thumbnail that is blank gets neither icon nor frame.
bool IsBlankPicture(const QImage &image);

// A register row's 64 x 64 icon, or a null image when it has none.
using ThumbnailSource = std::function<QImage(int row)>;

// The 51 x 51 scratch picture a thumbnail is drawn into: white, with the icon's top-left corner
// on it (white counts as transparent in icons, so it changes nothing). Null when the result is
// blank.
QImage ThumbnailPatch(const QImage &icon);
inline constexpr int PatchSize = 51;

// A font of a point size as the pictures size it: at 96 pixels per inch, whatever the
// resolution of the image painted on (size 10 is 13 pixels).
QFont pictureFont(const QString &family, int pointSize, bool bold = false, bool italic = false);

// Rounded rectangle and ellipse between two corners, the right and bottom edges excluded, with
// the painter's pen and brush; CORNER is the width and height of the corner ellipse.
void roundRect(QPainter &p, int x1, int y1, int x2, int y2, int cornerW, int cornerH);
void ellipse(QPainter &p, int x1, int y1, int x2, int y2);

// Text with its top-left corner at (X, Y). When BACKGROUND is valid, the text's cell is filled
// with it first, as text drawn with a solid brush is.
void textOut(QPainter &p, int x, int y, QStringView text, const QColor &background = QColor());

// Fits texts to a width: a text too wide for it in the base font is drawn smaller, down to 60 %
// of the base size, and one still too wide at that size is cut with "…". A name of 20 letters
// in a 13-pixel font that needs 150 pixels where 122 are free is drawn at 10 pixels.
class TextFitter
{
public:
    TextFitter() = default;
    explicit TextFitter(const QFont &base);

    // The smallest pixel size a text is drawn at: 60 % of the base size, rounded up.
    static int smallestSize(int baseSize);

    // Draws TEXT with its top-left corner at (X, Y) in at most WIDTH pixels, vertically centred
    // in the base font's line; BACKGROUND as for textOut. Sets the painter's font.
    void draw(QPainter &p, int x, int y, int width, QStringView text, const QColor &background = QColor()) const;

    // What draw() shows of TEXT in WIDTH, and at which pixel size.
    QString fitted(QStringView text, int width, int *pixelSize = nullptr) const;

private:
    int fontFor(const QString &text, int width) const;

    QList<QFont> m_fonts; // the base font first, then one pixel smaller each
    QList<QFontMetrics> m_metrics;
};

} // namespace Gorvane::ChartPaint
