/*
 * Lays out the contents of album cells. pictureRect places a picture inside a photo or video cell.
 * fileCellLines splits a files-album cell's name and note into lines using the caller's width
 * function, with the two texts sharing one line count.
 */
#include "core/albums/albumcells.h"

#include <cmath>

namespace Gorvane::Albums {

QRect pictureRect(const QRect &cell, const QSize &picture, int textHeight)
{
    QRect inner = cell.adjusted(textHeight / 2, textHeight / 2, -(textHeight / 2), -(textHeight + 2));
    if (picture.isEmpty())
        return inner;
    const double side = 200.0;
    const double w = picture.width();
    const double h = picture.height();
    if (w < h) {
        const int m = int(std::trunc((side - side * w / h) / 2));
        return inner.adjusted(m + 2, 2, -(m + 2), -2);
    }
    if (h < w) {
        // The margin is measured against a fixed 200-pixel box, whatever the cell's size. A 300 x
        // 200 picture gives (200 - 133.3) / 2, cut to 33, so 35 pixels go at the top and at the
        // bottom.
        const int m = int(std::trunc((side - side * h / w) / 2));
        return inner.adjusted(2, m + 2, -2, -(m + 2));
    }
    return inner.adjusted(2, 2, -2, -2);
}

namespace {

// Wraps TEXT into LINES; NEXT is the number of the cell's next line (from 1), and a text stops
// once that number passes MAXLINES.
void wrapInto(const QString &text, int limit, int maxLines, const std::function<int(const QString &)> &textWidth,
              int &next, QStringList &lines)
{
    if (next > maxLines)
        return;
    const int w = textWidth(QStringLiteral("W"));
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        line += text.at(i);
        if (textWidth(line) + w >= limit || i == text.size() - 1) {
            lines.append(line);
            line.clear();
            // NEXT is shared with the call for the note, which starts where the name stopped and
            // adds nothing once the cell is full. An empty text adds no line.
            if (++next > maxLines)
                return;
        }
    }
}

} // namespace

CellLines fileCellLines(const QString &fileName, const QString &note, int limit, int maxLines,
                        const std::function<int(const QString &)> &textWidth)
{
    CellLines lines;
    QString flowing = note.left(255);
    for (QChar &c : flowing) {
        if (c.unicode() == 11 || c.unicode() == 12 || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    }
    int next = 1;
    wrapInto(fileName, limit, maxLines, textWidth, next, lines.name);
    wrapInto(flowing, limit, maxLines, textWidth, next, lines.note);
    return lines;
}

} // namespace Gorvane::Albums
