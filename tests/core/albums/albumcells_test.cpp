// How album cells are laid out: the picture's rectangle in photo and video cells, and the
// character-by-character wrapping of names and notes in file cells.

#include "core/albums/albumcells.h"

#include <gtest/gtest.h>

using namespace Gorvane;

namespace {

// Every character 10 pixels wide.
int fixedWidth(const QString &text)
{
    return int(text.size()) * 10;
}

} // namespace

TEST(AlbumCells, picturesKeepTheirProportionsInTheCell)
{
    struct Case
    {
        QSize picture;
        QRect expected;
    };
    // A 200 x 200 cell at (200, 0) with text 14 high: inner rectangle (207, 7) .. (392, 183).
    const QRect cell(200, 0, 200, 200);
    const Case cases[] = {
        {QSize(), QRect(QPoint(207, 7), QPoint(392, 183))},
        {QSize(400, 400), QRect(QPoint(209, 9), QPoint(390, 181))},
        {QSize(100, 200), QRect(QPoint(259, 9), QPoint(340, 181))},   // m = 50
        {QSize(4000, 3000), QRect(QPoint(209, 34), QPoint(390, 156))}, // m = 25
        {QSize(300, 200), QRect(QPoint(209, 42), QPoint(390, 148))},   // m = trunc(33.3) = 33
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.width() << " x " << c.picture.height());
        EXPECT_EQ(Albums::pictureRect(cell, c.picture, 14), c.expected);
    }
}

TEST(AlbumCells, fileCellsWrapCharacterByCharacter)
{
    struct Case
    {
        const char *name;
        const char *note;
        int maxLines;
        QStringList nameLines;
        QStringList noteLines;
    };
    // Limit 60: a line closes at 5 characters (50 + the 10 of "W" reaches 60).
    const Case cases[] = {
        {"a.pdf", "", 9, {QStringLiteral("a.pdf")}, {}},
        {"pedigree card.pdf", "", 9,
         {QStringLiteral("pedig"), QStringLiteral("ree c"), QStringLiteral("ard.p"), QStringLiteral("df")}, {}},
        {"a.pdf", "two\x0bwords\x0c", 9, {QStringLiteral("a.pdf")}, {QStringLiteral("two w"), QStringLiteral("ords ")}},
        // The note stops at the bottom of the cell.
        {"abcdefgh", "0123456789abcdefghij", 4, {QStringLiteral("abcde"), QStringLiteral("fgh")},
         {QStringLiteral("01234"), QStringLiteral("56789")}},
        // A name that fills the cell leaves no room for the note.
        {"abcdefghijklmno", "note", 2, {QStringLiteral("abcde"), QStringLiteral("fghij")}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Albums::CellLines lines
            = Albums::fileCellLines(QString::fromUtf8(c.name), QString::fromUtf8(c.note), 60, c.maxLines, fixedWidth);
        EXPECT_EQ(lines.name, c.nameLines);
        EXPECT_EQ(lines.note, c.noteLines);
    }
}

TEST(AlbumCells, theNoteShowsAtMost255Characters)
{
    const Albums::CellLines lines = Albums::fileCellLines(QStringLiteral("a"), QString(300, QLatin1Char('x')), 60, 1000, fixedWidth);
    EXPECT_EQ(lines.note.join(QString()).size(), 255);
}
