/*
 * Paints a pedigree chart into an image. DrawPedigreeChart collects the animal's ancestor table
 * and sizes a white picture to its generations. A PedigreePainter then draws the organisation's
 * band, the animal's card and the ancestor columns. The painter holds a QPainter begun on the
 * image for its whole life, plus references to the register and the thumbnail source, so both must
 * outlive it. Everything is placed at fixed pixel coordinates. Texts go through two TextFitters,
 * italic labels and bold values, so each stays in its room.
 */
#include "core/reports/pedigreechart.h"

#include "core/prefs/settings.h"
#include "core/prefs/texts.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace Gorvane {

using namespace ChartPaint;

namespace {

// Ancestor boxes are filled with MaleColour or FemaleColour. The card's thumbnail frame uses the
// lighter ChartPaint colours instead.
const QColor Green(0x00, 0x80, 0x00);
const QColor BandColour(0xC0, 0xDC, 0xC0);
const QColor MaleColour(0x00, 0xFF, 0xFF);
const QColor FemaleColour(0xFF, 0x66, 0xCC);

// A label in italics and its value in bold, on the brush's colour.
struct LabelledValue
{
    // Key passed to tx() for the label's text. LABEL and VALUE are top-left corners, and FIELD is
    // the register column shown as the value.
    const char *labelKey;
    QPoint label;
    Field field;
    QPoint value;
};

class PedigreePainter
{
public:
    // Both fitters start from 10 points, which is 13 pixels, and may shrink to 8.
    PedigreePainter(QImage &image, const TAnimalRegister &reg, const ThumbnailSource &thumbnails)
        : m_p(&image), m_reg(reg), m_thumbnails(thumbnails), m_labelFont(pictureFont(QString(), 10, false, true)),
          m_valueFont(pictureFont(QString(), 10, true))
    {
        m_p.setRenderHint(QPainter::TextAntialiasing);
    }

    void heading(const PedigreeHeading &h)
    {
        // The band runs from x 5 to 1280 and y 5 to 60 under a 3-pixel border. Its three lines sit
        // at y 10, 25 and 40 on the band colour.
        m_p.setPen(QPen(Green, 3));
        m_p.setBrush(BandColour);
        roundRect(m_p, 5, 5, 1280, 60, 12, 12);
        m_p.setPen(Qt::black);
        m_p.setFont(pictureFont(QString(), 10, true));
        textOut(m_p, 50, 10, h.title, BandColour);
        textOut(m_p, 50, 25, h.address, BandColour);
        textOut(m_p, 50, 40, h.phone, BandColour);
        if (!h.inbreeding.isEmpty()) {
            // At the band's right end, the organisation's lines keeping the room they need.
            const QFontMetrics metrics(m_p.font());
            const int widest = std::max({metrics.horizontalAdvance(h.title), metrics.horizontalAdvance(h.address),
                                         metrics.horizontalAdvance(h.phone)});
            const int left = std::min(std::max(50 + widest + 20, 700), 1120);
            TextFitter(m_p.font()).draw(m_p, left, 25, 1270 - left, h.inbreeding, BandColour);
        }
    }

    void card(int row)
    {
        const QPen green(Green, 1);
        m_p.setPen(green);
        m_p.setBrush(Qt::white);
        roundRect(m_p, 70, 70, 1280, 129, 5, 5);
        // Only the male value gives the light blue frame; any other sex value gives the light
        // female colour.
        const bool male = m_reg.FieldOf(row, Field::SEX) == QLatin1String(SexMale);
        m_p.setPen(QPen(male ? lightMaleColour() : lightFemaleColour(), 1));
        roundRect(m_p, 10, 71, 70, 128, 5, 5);
        // The 51-pixel patch at (10, 73) sits inside the frame from (10, 71) to (70, 128) drawn
        // just before it.
        const QImage patch = thumbnail(row);
        if (!patch.isNull())
            m_p.drawImage(10, 73, patch);

        // Three boxes follow: the card's top box, then two more from y 135 and y 215. Their label
        // and value positions are fixed pixels.
        labels(row, Qt::white, 1275,
               {{"field_name", {80, 75}, Field::NAM, {200, 75}},
                {"field_breed", {80, 95}, Field::BRE, {200, 95}},
                {"field_birth", {550, 75}, Field::BEG, {650, 75}},
                {"field_gender", {550, 95}, Field::SEX, {650, 95}}});
        m_p.setPen(green);
        roundRect(m_p, 5, 135, 1280, 210, 5, 5);
        labels(row, Qt::white, 1275,
               {{"field_color", {50, 140}, Field::CLR, {150, 140}},
                {"field_sizes", {50, 160}, Field::SIZ, {150, 160}},
                {"field_weight", {50, 180}, Field::WGT, {150, 180}},
                {"field_stamp", {550, 140}, Field::STM, {650, 140}},
                {"field_pedigreeno", {550, 160}, Field::PNO, {650, 160}},
                {"field_regis", {550, 180}, Field::REG, {650, 180}}});
        m_p.setPen(green);
        roundRect(m_p, 5, 215, 1280, 275, 5, 5);
        labels(row, Qt::white, 1275,
               {{"field_breeder", {50, 225}, Field::BRR, {150, 225}},
                {"field_placeb", {50, 245}, Field::PLB, {150, 245}},
                {"field_owner", {550, 225}, Field::OWN, {650, 225}},
                {"field_placel", {550, 245}, Field::PLL, {650, 245}}});
    }

    void generations(const AncestorTable &table)
    {
        // Column g holds 2^g entries, male and female slots alternating, each 256 << (maxHor - g)
        // high. Every column is therefore 256 << maxHor tall, and each entry lines up with its two
        // parents in the next column. With maxHor 3, column 1 has two entries 1024 high and column
        // 3 has eight of 256.
        for (int g = 1; g <= table.maxHor; ++g) {
            const int x = 10 + PedigreeColumnWidth * (g - 1);
            const int h = PedigreeColumnWidth << (table.maxHor - g);
            int y = PedigreeTop;
            for (int k = 0; k < (1 << (g - 1)); ++k) {
                // A negative row from the table is drawn by ancestor() as an empty box coloured by
                // its series.
                ancestor(x, y, h, table.at(g, k, AncestorSeries::Male), AncestorSeries::Male);
                y += h;
                ancestor(x, y, h, table.at(g, k, AncestorSeries::Female), AncestorSeries::Female);
                y += h;
            }
        }
    }

private:
    // No thumbnail source, or an icon that makes a blank patch, gives a null image, so nothing is
    // drawn.
    QImage thumbnail(int row) const { return m_thumbnails ? ThumbnailPatch(m_thumbnails(row)) : QImage(); }

    // Each text is fitted to its room, so that none runs over its neighbour or out of its box:
    // a label to its value on the same line (or to RIGHT when the value stands below it), a
    // value to the next label on its line, or to RIGHT.
    void labels(int row, const QColor &background, int right, std::initializer_list<LabelledValue> items)
    {
        m_p.setPen(Qt::black);
        for (const LabelledValue &item : items) {
            // On the card, the name value at x 200 runs to 545, 5 pixels before the birth label at
            // 550. The birth value has no label after it and runs to 1275.
            int valueRight = right;
            for (const LabelledValue &other : items) {
                if (other.label.y() == item.value.y() && other.label.x() > item.value.x())
                    valueRight = std::min(valueRight, other.label.x() - 5);
            }
            // A label whose value sits on its line stops 3 pixels before the value: 200 - 3 - 80 =
            // 117 pixels for the card's name label. The ancestor name label, with its value below
            // it, gets the width up to RIGHT.
            const int labelRight = item.value.y() == item.label.y() ? item.value.x() - 3 : right;
            m_labelFont.draw(m_p, item.label.x(), item.label.y(), labelRight - item.label.x(), tx(item.labelKey),
                             background);
            m_valueFont.draw(m_p, item.value.x(), item.value.y(), valueRight - item.value.x(),
                             m_reg.FieldOf(row, item.field), background);
        }
    }

    void ancestor(int x, int y, int h, int row, AncestorSeries series)
    {
        m_p.setPen(QPen(Qt::black, 1));
        if (row < 0) {
            // Unknown, or a slot its couple's other member took: colour by series, nothing else.
            m_p.setBrush(series == AncestorSeries::Male ? MaleColour : FemaleColour);
            roundRect(m_p, x, y, x + PedigreeColumnWidth, y + h, 3, 3);
            return;
        }
        // A known ancestor is coloured by its own sex field, not by the series of its slot.
        const QColor colour = m_reg.FieldOf(row, Field::SEX) == QLatin1String(SexMale) ? MaleColour : FemaleColour;
        m_p.setBrush(colour);
        // The box is drawn 255 wide and h - 1 high, its right and bottom edges left out.
        roundRect(m_p, x, y, x + PedigreeColumnWidth, y + h, 3, 3);
        const QImage patch = thumbnail(row);
        if (!patch.isNull())
            m_p.drawImage(x + 1, y + 1, patch);
        // Texts stop at x + 252, 4 pixels inside the box. The name starts at x + 65, right of the
        // 51-pixel thumbnail at x + 1.
        labels(row, colour, x + PedigreeColumnWidth - 4,
               {{"field_name", {x + 65, y + 5}, Field::NAM, {x + 65, y + 25}},
                {"field_breed", {x + 5, y + 60}, Field::BRE, {x + 65, y + 60}},
                {"field_birth", {x + 5, y + 80}, Field::BEG, {x + 65, y + 80}},
                {"field_color", {x + 5, y + 100}, Field::CLR, {x + 65, y + 100}},
                {"field_stamp", {x + 5, y + 120}, Field::STM, {x + 65, y + 120}},
                {"field_exter", {x + 5, y + 140}, Field::EXT, {x + 65, y + 140}},
                {"field_owner", {x + 5, y + 160}, Field::OWN, {x + 65, y + 160}}});
    }

    // Begun on the image in the constructor and ended when the painter is destroyed.
    QPainter m_p;
    const TAnimalRegister &m_reg;
    // A reference, so the ThumbnailSource passed in must outlive the painter.
    const ThumbnailSource &m_thumbnails;
    TextFitter m_labelFont;
    TextFitter m_valueFont;
};

} // namespace

PedigreeHeading PedigreeHeading::fromSettings()
{
    const Settings &s = settings();
    // The inbreeding line is left empty here.
    return {s.organisationTitle, s.organisationAddress, s.organisationPhone, {}};
}

QSize PedigreePictureSize(int maxHor)
{
    // Clamping bounds the shift. Four generations give 285 + 4096 = 4381 rows, more than 2339, so
    // the picture is 1654 x 4391. Three generations give 2333 and keep the A4 size.
    const int columns = PedigreeTop + (PedigreeColumnWidth << std::clamp(maxHor, 0, PedigreeGenerations));
    if (maxHor <= 0 || columns <= PedigreeSize.height())
        return PedigreeSize;
    return QSize(PedigreeSize.width(), columns + PedigreeBottomMargin);
}

QImage DrawPedigreeChart(const TAnimalRegister &reg, int row, const ThumbnailSource &thumbnails,
                         const PedigreeHeading &heading, int generations)
{
    const AncestorTable table = CollectAncestorRows(reg, row, generations);
    // The size follows table.maxHor, the depth the table holds, not GENERATIONS itself.
    QImage image(PedigreePictureSize(table.maxHor), QImage::Format_RGB32);
    image.fill(Qt::white);
    PedigreePainter painter(image, reg, thumbnails);
    // The three parts lie in separate bands: y 5 to 60, y 70 to 275, and from y 285 down.
    painter.heading(heading);
    painter.card(row);
    painter.generations(table);
    return image;
}

} // namespace Gorvane
