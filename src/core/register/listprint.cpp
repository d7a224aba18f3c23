/*
 * Lays out and draws the printed list of animals. Layout turns a printable area and an animal
 * count into bands per page and a page count, and PageLayout gives each page its first row, its
 * number of bands and each band's rectangle. RenderPage paints one page as a white picture and
 * calls DrawBand for each of its rows. DrawBand reads a row's sex, name, dates and parents from
 * the register and draws them into the band, with the row's icon to its left.
 */
#include "core/register/listprint.h"

#include "core/prefs/texts.h"
#include "core/text/textutil.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Gorvane::ListPrint {

namespace {

const int IconWidth = 64;

// Text placed by its top-left corner, as the bands are laid out.
void textOut(QPainter &p, int x, int y, QStringView text)
{
    // QPainter::drawText takes y as the baseline, so the ascent is added to put the text's top at
    // y.
    p.drawText(x, y + QFontMetrics(p.font()).ascent(), text.toString());
}

QColor bandColour(QStringView sex)
{
    if (sex == QLatin1String(SexMale))
        return QColor(255, 0, 255);
    if (sex == QLatin1String(SexFemale))
        return QColor(0, 255, 255);
    return Qt::white;
}

} // namespace

int RoundHalfEven(double value)
{
    // Flooring also rounds negatives: -2.5 floors to -3 with a rest of 0.5, and -3 is odd, so the
    // result is -2.
    const double down = std::floor(value);
    const double rest = value - down;
    if (rest > 0.5)
        return int(down) + 1;
    if (rest < 0.5)
        return int(down);
    return int(down) % 2 == 0 ? int(down) : int(down) + 1;
}

PageLayout Layout(int width, int height, int animals)
{
    PageLayout l;
    l.width = width;
    l.height = height;
    l.animals = std::max(0, animals);
    l.margin = width / 5;
    // A page too short for a single band still prints one a page.
    l.bandsPerPage = std::max(1, RoundHalfEven(double(height - 2 * BandHeight) / BandHeight));
    // Height 1000 gives (1000 - 256) / 128 = 5.8, rounded to 6 bands; 10 animals then give 10 / 6
    // = 1.7, rounded to 2 pages.
    l.pages = RoundHalfEven(double(l.animals) / l.bandsPerPage);
    return l;
}

int PageLayout::pagesPrinted() const
{
    // Ceiling division: 7 animals at 6 a page need 2 pages while the rounded count is 1; rounding
    // down by at most a half keeps this within the cap of pages + 1.
    const int needed = (animals + bandsPerPage - 1) / bandsPerPage;
    return std::min(needed, pages + 1);
}

int PageLayout::bandsOn(int page) const
{
    if (page < 0 || page >= pagesPrinted())
        return 0;
    // The last page holds what remains: 10 animals at 6 a page put 4 on page 1.
    return std::min(bandsPerPage, animals - firstRow(page));
}

QRect PageLayout::bandRect(int band) const
{
    // With width 1000, band 0 spans x 264 to 799 and y 128 to 255; QRect's corners are inclusive,
    // hence the - 1.
    return QRect(QPoint(margin + IconWidth, BandHeight + BandHeight * band),
                 QPoint(width - margin - 1, BandHeight + BandHeight * (band + 1) - 1));
}

void DrawBand(QPainter &p, const QRect &r, const TAnimalRegister &reg, int row, const QImage &icon,
              const QFont &listFont)
{
    QFont font = listFont;
    font.setPointSize(BandFontPointSize);
    // save and restore keep this band's fonts, pen and background mode from reaching the next band
    // or the caller.
    p.save();
    p.fillRect(r, Qt::white);
    if (!icon.isNull())
        p.drawImage(QRect(r.left() - IconWidth, r.top(), IconWidth, IconWidth), icon);
    p.fillRect(r, bandColour(reg.FieldOf(row, Field::SEX)));
    p.setPen(Qt::black);
    p.setBackgroundMode(Qt::TransparentMode);
    p.setFont(font);
    // The width of "A" stands in for every character, so text widths are estimated as length times
    // this rather than measured.
    const int a = QFontMetrics(font).horizontalAdvance(QLatin1Char('A'));
    const int right = r.right() + 1;

    const QStringView name = reg.FieldOf(row, Field::NAM);
    QFont bold = font;
    bold.setBold(true);
    p.setFont(bold);
    // For a band 536 wide starting at 264, with "A" 16 pixels wide, a 10-character name starts at
    // 264 + 268 - 80 = 452.
    textOut(p, r.left() + r.width() / 2 - int(name.size()) * a / 2, r.top(), name);

    QFont italic = font;
    italic.setItalic(true);
    p.setFont(italic);
    const QStringView birth = reg.FieldOf(row, Field::BEG);
    if (!Text::IsBlank(birth))
        textOut(p, r.left() + 15, r.top(), QString(tx("field_birth") + QLatin1Char(' ') + birth));
    const QStringView death = reg.FieldOf(row, Field::END);
    if (!Text::IsBlank(death)) {
        const QString line = tx("field_death") + QLatin1Char(' ') + death;
        textOut(p, right - int(line.size()) * a - 80, r.top(), line);
    }

    p.setFont(font);
    const QStringView father = reg.FieldOf(row, Field::FAT);
    if (!Text::IsBlank(father))
        textOut(p, r.left() + 15, r.top() + 40, QString(tx("field_father") + QLatin1Char(' ') + father));
    const QStringView mother = reg.FieldOf(row, Field::MOT);
    if (!Text::IsBlank(mother))
        textOut(p, r.left() + 15, r.top() + 80, QString(tx("field_mother") + QLatin1Char(' ') + mother));
    p.restore();
}

QImage RenderPage(const TAnimalRegister &reg, const PageLayout &layout, int page,
                  const std::function<QImage(int row)> &iconOf, const QFont &listFont)
{
    // A zero size would give a null image that cannot be painted on, so each side is at least 1.
    QImage picture(std::max(1, layout.width), std::max(1, layout.height), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    const int first = layout.firstRow(page);
    // A page past the last printed one has no bands and comes out white.
    for (int e = 0; e < layout.bandsOn(page); ++e) {
        const int row = first + e;
        DrawBand(p, layout.bandRect(e), reg, row, iconOf ? iconOf(row) : QImage(), listFont);
    }
    return picture;
}

} // namespace Gorvane::ListPrint
