#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

namespace Gorvane::Albums {

// Where a picture is stretched in a photo or video cell: the cell shrunk by TEXTHEIGHT / 2 at
// the left, top and right and by TEXTHEIGHT + 2 at the bottom (room for the caption), then
// narrowed so the picture keeps its proportions as it would in a 200 x 200 box. A picture of
// 100 x 200 in a 200 x 200 cell with text 14 high keeps 2 + 50 pixels free at each side. A null
// PICTURE gives the first rectangle.
QRect pictureRect(const QRect &cell, const QSize &picture, int textHeight);

// The lines of a files-album cell: the file name (green) and then the note (blue), each wrapped
// character by character. A line is closed once its width plus the width of "W" reaches
// LIMIT, or at the text's last character; the cell holds at most MAXLINES lines, the note's
// after the name's. The note is cut to 255 characters and its line breaks become spaces.
struct CellLines
{
    QStringList name;
    QStringList note;
};
CellLines fileCellLines(const QString &fileName, const QString &note, int limit, int maxLines,
                        const std::function<int(const QString &)> &textWidth);

} // namespace Gorvane::Albums
