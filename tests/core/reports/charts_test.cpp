// The drawing of the register and pedigree charts, saving them as bitmaps and fitting them to a
// printed page.

#include "core/reports/chartpaint.h"
#include "core/reports/pedigreechart.h"
#include "core/reports/pictureprint.h"
#include "core/reports/registerchart.h"

#include "genregister/registergenerator.h"
#include "registerfixture.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>

#include <limits>

#include <gtest/gtest.h>

using namespace Gorvane;
using namespace Gorvane::ChartPaint;
using Gorvane::Testing::makeRegister;

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

QImage filled(const QColor &colour, QSize size = {64, 64})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The rasteriser may settle a pixel on a clip edge either way; a part drawn in the wrong place
// differs in hundreds.
int differingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return std::numeric_limits<int>::max();
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col)
            count += x.pixel(col, row) != y.pixel(col, row);
    return count;
}

QColor at(const QImage &image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

const QColor LightMale(0xBF, 0xFF, 0xFF);
const QColor LightFemale(0xFF, 0xBF, 0xFF);
const QColor PedigreeMale(0x00, 0xFF, 0xFF);
const QColor PedigreeFemale(0xFF, 0x66, 0xCC);

TEST(ChartPaint, ColoursAndBlankPictures)
{
    EXPECT_EQ(lightMaleColour(), LightMale);
    EXPECT_EQ(lightFemaleColour(), LightFemale);
    EXPECT_EQ(Lighten(QColor(0x80, 0x80, 0x80), 50), QColor(0xC0, 0xC0, 0xC0)); // 191.5 rounds up

    QImage lastPixelOnly = filled(Qt::white, {5, 5});
    lastPixelOnly.setPixel(4, 0, qRgb(0, 0, 0));
    QImage firstPixel = filled(Qt::white, {5, 5});
    firstPixel.setPixel(0, 0, qRgb(0, 0, 0));
    QImage lowerRowsOnly = filled(Qt::black, {5, 5});
    for (int x = 0; x < 5; ++x)
        lowerRowsOnly.setPixel(x, 0, qRgb(255, 255, 255));
    const struct
    {
        const char *what;
        QImage image;
        bool blank;
    } cases[] = {
        {"null", QImage(), true},
        {"one pixel high", filled(Qt::black, {5, 1}), true},
        {"only the last pixel of the top row", lastPixelOnly, true},
        {"first pixel of the top row", firstPixel, false},
        {"white top row over a black picture", lowerRowsOnly, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsBlankPicture(c.image), c.blank) << c.what;

    // An icon is looked at through its top-left 51 x 51 corner.
    QImage cornerOnly = filled(Qt::white);
    cornerOnly.setPixel(60, 0, qRgb(0, 0, 0));
    EXPECT_TRUE(ThumbnailPatch(cornerOnly).isNull());
    EXPECT_EQ(ThumbnailPatch(filled(Qt::red)).size(), QSize(51, 51));
}

// Sire and Dam, founders, with a pup of unknown sex; only Dam has a thumbnail when DAMICON.
struct SmallChart
{
    explicit SmallChart(bool damIcon)
        : reg(makeRegister({{s("Sire"), s("M")}, {s("Dam"), s("F")}, {s("Pup"), s(""), s("Sire"), s("Dam")}})),
          chart(reg, [damIcon](int row) { return row == 1 && damIcon ? filled(Qt::red) : QImage(); }, QString(), 10),
          image(chart.toImage())
    {
    }
    TAnimalRegister reg;
    RegisterChart chart;
    QImage image;
};

TEST(RegisterChart, BoxesIconsAndConnectorsWhereTheyBelong)
{
    const SmallChart c(true);
    // The pup sorts first (unknown sex); Sire is the founder at 50, Dam his mate at 250.
    EXPECT_EQ(c.image.size(), QSize(250 + 300, 110 + 300));
    EXPECT_EQ(at(c.image, 50 + 160, 10 + 65), LightMale);
    EXPECT_EQ(at(c.image, 250 + 160, 10 + 65), LightFemale);
    EXPECT_EQ(at(c.image, 100 + 160, 110 + 65), LightFemale); // other sexes look like females
    EXPECT_EQ(at(c.image, 50 + 100, 10 + 12), QColor(0x00, 0x80, 0x80)); // the box's edge
    EXPECT_EQ(at(c.image, 50 + 100, 10 + 11), QColor(Qt::white));
    // Dam's icon at (x + 7, y + 17); Sire has none.
    EXPECT_EQ(at(c.image, 250 + 17, 10 + 27), QColor(Qt::red));
    EXPECT_EQ(at(c.image, 50 + 17, 10 + 27), LightMale);
    // The line from Sire's box (55, 80) to the pup's (105, 125), behind the pup's box, with a
    // ring at its end over the box's corner.
    EXPECT_EQ(at(c.image, 80, 102), QColor(0x00, 0xFF, 0x00));
    EXPECT_EQ(at(c.image, 104, 120), QColor(0x00, 0x80, 0x00));
    EXPECT_EQ(at(c.image, 105, 125), LightFemale); // the last box had an icon: ring unfilled
}

// The register of a sire with five pups of one dam: the line to the last pup runs where the
// fourth pup's box stands. Each animal has texts far too long for its box.
TAnimalRegister longTextLitter()
{
    const QString sire = s("Sire of the Northern Long Kennel Name");
    std::vector<Gorvane::Testing::Animal> rows = {{sire, s("M")}, {s("Dam"), s("F")}};
    for (int i = 1; i <= 5; ++i)
        rows.emplace_back(QStringLiteral("Pup %1 with a name far too long for its box").arg(i), s("M"), sire, s("Dam"));
    TAnimalRegister reg = makeRegister(rows);
    for (int row = 0; row < reg.count(); ++row) {
        reg.SetField(row, Field::BRE, u"Labrador Retriever");
        reg.SetField(row, Field::CLR, u"white with black spots");
        reg.SetField(row, Field::REG, row % 2 ? u"" : u"Certificate 123456789");
        reg.SetField(row, Field::PNO, u"PN-2020-000123-A");
        reg.SetField(row, Field::BEG, u"12.03.2001");
        reg.SetField(row, Field::END, u"between 12.03.2010 and 13.04.2011");
    }
    return reg;
}

TEST(RegisterChart, TextsStayInsideTheirBoxesAndLinesRunBehindThem)
{
    const TAnimalRegister reg = longTextLitter();
    const RegisterChart chart(reg, nullptr, s("DejaVu Sans"), 10);
    const QImage image = chart.toImage();
    ASSERT_FALSE(image.isNull());
    const auto dark = [](QRgb c) { return qRed(c) < 128 && qGreen(c) < 128 && qBlue(c) < 128; };
    const QRgb lime = qRgb(0x00, 0xFF, 0x00);
    int boxes = 0;
    for (const LayoutEntry &e : chart.layout()) {
        if (!e.isPlaced())
            continue;
        ++boxes;
        // No text beyond the box's right edge (x + 169), up to where the next slot begins.
        for (int y = e.Top + 12; y < e.Top + 70; ++y)
            for (int x = e.Left + 169; x < e.Left + 200; ++x)
                EXPECT_FALSE(dark(image.pixel(x, y))) << e.Row << " at " << x << "," << y;
        // No line inside a box, away from the ring at its top-left corner.
        for (int y = e.Top + 22; y < e.Top + 67; ++y)
            for (int x = e.Left + 5; x < e.Left + 167; ++x)
                EXPECT_NE(image.pixel(x, y), lime) << e.Row << " at " << x << "," << y;
    }
    EXPECT_EQ(boxes, reg.count());
    // The line to the fifth pup passes through the fourth pup's box (800 to 968 on x, from 122
    // on y), hidden by it.
    EXPECT_EQ(at(image, 805, 122 + 12), LightMale);
}

TEST(ChartPaint, LongTextsAreDrawnSmallerThenCutShort)
{
    const QFont base = pictureFont(s("DejaVu Sans"), 10); // 13 pixels
    const TextFitter fitter(base);
    EXPECT_EQ(TextFitter::smallestSize(13), 8); // 7.8 rounds up
    EXPECT_EQ(TextFitter::smallestSize(11), 7);

    const QString name = s("Sir Lancelot vom Hohen Haus");
    const int natural = QFontMetrics(base).horizontalAdvance(name);
    const struct
    {
        const char *what;
        int width;
        bool smaller;
        bool cut;
    } cases[] = {
        {"room to spare", natural + 10, false, false},
        {"a little short", natural * 9 / 10, true, false},
        {"far too short", natural / 3, true, true},
    };
    for (const auto &c : cases) {
        int size = 0;
        const QString shown = fitter.fitted(name, c.width, &size);
        EXPECT_EQ(size < 13, c.smaller) << c.what;
        EXPECT_GE(size, 8) << c.what;
        EXPECT_EQ(shown.endsWith(QChar(0x2026)), c.cut) << c.what << ": " << shown.toStdString();
        EXPECT_EQ(shown == name, !c.cut) << c.what;
        QFont used = base;
        used.setPixelSize(size);
        EXPECT_LE(QFontMetrics(used).horizontalAdvance(shown), c.width) << c.what;
    }
}

TEST(RegisterChart, RingsTakeTheLastBoxsColourWhenItHasNoIcon)
{
    const SmallChart c(false);
    EXPECT_EQ(at(c.image, 105, 125), LightFemale); // Dam, last in the list, left her colour behind
    EXPECT_EQ(at(c.image, 250 + 17, 10 + 27), LightFemale);
}

TEST(RegisterChart, AnyPartDrawsAsInTheWholePicture)
{
    Generator::Options options;
    options.animals = 60;
    options.seed = 4;
    const TAnimalRegister reg = Generator::generate(options).reg;
    const RegisterChart chart(reg, [](int row) { return row % 3 ? filled(QColor::fromHsv(row * 6, 200, 200)) : QImage(); },
                              s("DejaVu Sans"), 9);
    const QImage whole = chart.toImage();
    ASSERT_FALSE(whole.isNull());
    const QRect parts[] = {{0, 0, 300, 200}, {173, 91, 411, 257}, {whole.width() - 333, 40, 333, 500},
                           {1000, 300, 900, 120}};
    for (const QRect &part : parts) {
        QImage image(part.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.translate(-part.topLeft());
        chart.paint(p, part);
        p.end();
        EXPECT_LE(differingPixels(image, whole.copy(part)), 3) << part.x() << "," << part.y();
    }

    // Saved in bands of 37 rows, bottom up, the bitmap holds the same picture.
    QTemporaryDir dir;
    const QString path = dir.filePath(s("chart.bmp"));
    ASSERT_TRUE(SavePictureBmp(chart, path, 37).ok());
    EXPECT_LE(differingPixels(QImage(path), whole), 3);
}

TEST(RegisterChart, DoubleClickFindsTheLastBoxUnderThePoint)
{
    // C2 lands on the very place where C1's mate M already stands; M comes later in the list.
    const TAnimalRegister reg = makeRegister({{s("A")}, {s("C1"), s("M"), s("A")}, {s("C2"), s("F"), s("A")},
                                              {s("M"), s("F")}, {s("K"), s("M"), s("C1"), s("M")}});
    const RegisterChart chart(reg, nullptr, QString(), 10);
    const struct
    {
        QPoint point;
        int row;
    } cases[] = {
        {{50, 10}, 0},    {{50 + 185, 10 + 52}, 0}, {{50 + 186, 10}, -1}, {{50, 10 + 53}, -1},
        {{310, 120}, 3},  {{150, 210}, 4},          {{0, 0}, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(chart.rowAt(c.point), c.row) << c.point.x() << "," << c.point.y();
}

TEST(RegisterChart, BitmapFileHeader)
{
    const SmallChart c(true);
    QTemporaryDir dir;
    const QString path = dir.filePath(s("Gorvane.bmp"));
    ASSERT_TRUE(SavePictureBmp(c.chart, path).ok());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const auto u32 = [&](int offset) { return qFromLittleEndian<quint32>(bytes.constData() + offset); };
    const auto u16 = [&](int offset) { return qFromLittleEndian<quint16>(bytes.constData() + offset); };
    const quint32 rowBytes = (550 * 3 + 3) & ~3u;
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    EXPECT_EQ(u32(2), quint32(bytes.size()));
    EXPECT_EQ(u32(10), 54u);
    EXPECT_EQ(u32(18), 550u);
    EXPECT_EQ(u32(22), 410u); // positive: rows bottom up
    EXPECT_EQ(u16(28), 24);
    EXPECT_EQ(u32(34), rowBytes * 410);
    // The first row in the file is the picture's bottom row: white.
    EXPECT_EQ(bytes.mid(54, 3), QByteArray(3, '\xFF'));
    EXPECT_EQ(SavePictureBmp(c.chart, dir.filePath(s("missing/x.bmp"))).ok(), false);
}

// Pedigrees: only the parts that a fault would move or recolour are looked at.
struct Pedigree
{
    Pedigree(TAnimalRegister r, ThumbnailSource thumbnails = nullptr)
        : reg(std::move(r)), image(DrawPedigreeChart(reg, 0, thumbnails, {s("Kennel Club"), s("Street 1"), s("555"), {}}))
    {
    }
    // Whether the box at (x, y)-(x + 256, y + h) holds nothing but its colour inside.
    bool empty(int x, int y, const QColor &colour) const
    {
        for (int yy = y + 3; yy < std::min(y + 200, image.height()); ++yy)
            for (int xx = x + 3; xx < x + 253; ++xx)
                if (at(image, xx, yy) != colour)
                    return false;
        return true;
    }
    TAnimalRegister reg;
    QImage image;
};

TEST(PedigreeChart, ThreeGenerationsFillTheColumnsDownToRow2333)
{
    // The father's line goes three generations back; the mother's is unknown.
    const Pedigree p(makeRegister({{s("Pup"), s("M"), s("Pa"), s("Ma")}, {s("Pa"), s("M"), s("Gpa")},
                                   {s("Ma"), s("")}, {s("Gpa"), s("M"), s("Ggpa")}, {s("Ggpa")}}));
    EXPECT_EQ(p.image.size(), QSize(1654, 2339));
    // Generation 1: two boxes of 1024 rows from 285; Ma, of unknown sex, in #FF66CC.
    EXPECT_EQ(at(p.image, 250, 1300), PedigreeMale);
    EXPECT_EQ(at(p.image, 250, 2320), PedigreeFemale);
    EXPECT_EQ(at(p.image, 250, 2332), QColor(Qt::black));
    EXPECT_EQ(at(p.image, 250, 2333), QColor(Qt::white));
    // Generation 2 at x = 266: Gpa, then his unknown mate and Ma's unknown parents as empty boxes.
    EXPECT_FALSE(p.empty(266, 285, PedigreeMale));
    EXPECT_TRUE(p.empty(266, 285 + 512, PedigreeFemale));
    EXPECT_TRUE(p.empty(266, 285 + 1024, PedigreeMale));
    EXPECT_TRUE(p.empty(266, 285 + 1536, PedigreeFemale));
    // Generation 3 at x = 522 holds Ggpa; there is no fourth column.
    EXPECT_FALSE(p.empty(522, 285, PedigreeMale));
    EXPECT_EQ(at(p.image, 900, 400), QColor(Qt::white));
    // The organisation's band and the card's picture frame in the light colour of a male.
    EXPECT_EQ(at(p.image, 1000, 30), QColor(0xC0, 0xDC, 0xC0));
    EXPECT_EQ(at(p.image, 40, 71), LightMale);
}

TEST(PedigreeChart, FatherFiledAsFemaleLeavesAnEmptyMaleBox)
{
    const Pedigree p(makeRegister({{s("Pup"), s("F"), s("Pa"), s("Ma")}, {s("Pa"), s("F")}, {s("Ma"), s("F")}}));
    EXPECT_TRUE(p.empty(10, 285, PedigreeMale));
    EXPECT_FALSE(p.empty(10, 285 + 1024 / 4, PedigreeFemale)); // Ma's card replaced Pa's
    EXPECT_EQ(at(p.image, 40, 71), LightFemale);
}

TEST(PedigreeChart, PictureGrowsToHoldEveryGeneration)
{
    const Pedigree none(makeRegister({{s("Pup")}}));
    EXPECT_EQ(none.image.size(), QSize(1654, 2339));
    EXPECT_EQ(at(none.image, 100, 400), QColor(Qt::white));

    const struct
    {
        int maxHor;
        QSize size;
    } sizes[] = {{0, {1654, 2339}}, {3, {1654, 2339}}, {4, {1654, 285 + 4096 + 10}}, {6, {1654, 285 + 16384 + 10}}};
    for (const auto &c : sizes)
        EXPECT_EQ(PedigreePictureSize(c.maxHor), c.size) << c.maxHor;

    // Six generations of fathers, and a mother: the first column's boxes are 8192 rows high, and
    // the mother's box below the father's is whole, down to its bottom edge.
    TAnimalRegister reg;
    for (int g = 0; g <= 6; ++g) {
        AnimalValues v;
        v[size_t(Field::NAM)] = QStringLiteral("G%1").arg(g);
        v[size_t(Field::SEX)] = s("M");
        if (g < 6)
            v[size_t(Field::FAT)] = QStringLiteral("G%1").arg(g + 1);
        reg.AppendAnimal(v);
    }
    AnimalValues mother;
    mother[size_t(Field::NAM)] = s("Mum");
    mother[size_t(Field::SEX)] = s("F");
    reg.AppendAnimal(mother);
    reg.SetField(0, Field::MOT, u"Mum");
    const Pedigree six(reg, [](int row) { return row == 0 ? filled(Qt::red) : QImage(); });
    ASSERT_EQ(six.image.size(), QSize(1654, 16679));
    EXPECT_EQ(at(six.image, 250, 2338), PedigreeMale);
    EXPECT_EQ(at(six.image, 250, 285 + 8192 + 100), PedigreeFemale); // the mother, known
    EXPECT_FALSE(six.empty(10, 285 + 8192, PedigreeFemale));         // with her texts
    EXPECT_EQ(at(six.image, 250, 285 + 16384 - 1), QColor(Qt::black)); // her box's bottom edge
    EXPECT_EQ(at(six.image, 250, 285 + 16384 + 3), QColor(Qt::white));
    // The sixth column, the father's line at the top and the mother's unknown ancestors at the
    // bottom, in the colours of their series.
    EXPECT_EQ(at(six.image, 10 + 1280 + 128, 400), PedigreeMale);
    EXPECT_EQ(at(six.image, 10 + 1280 + 128, 285 + 16384 - 100), PedigreeFemale);
    EXPECT_EQ(at(six.image, 10 + 25, 73 + 25), QColor(Qt::red)); // the card's thumbnail
}

TEST(PicturePrint, FitsThePictureToThePage)
{
    EXPECT_EQ(MulDiv(3, 1, 2), 2);
    EXPECT_EQ(MulDiv(-3, 1, 2), -2);
    EXPECT_EQ(MulDiv(2339, 2480, 1654), 3507);
    const struct
    {
        QSize picture;
        QSize page;
        int percent;
        QSize printed;
    } cases[] = {
        {{1000, 500}, {4000, 6000}, 100, {4000, 2000}},
        {{1000, 500}, {4000, 6000}, 50, {2000, 1000}},
        {{500, 1000}, {4000, 6000}, 100, {3000, 6000}},
        {{1654, 2339}, {2480, 3508}, 100, {2480, 3507}}, // the pedigree on A4 at 300 dpi
        {{2001, 1}, {2001, 6000}, 50, {1000, 0}},        // 1000.5 rounds to even
    };
    for (const auto &c : cases)
        EXPECT_EQ(FittedPictureRect(c.picture, c.page, c.percent), QRect(QPoint(0, 0), c.printed));
    EXPECT_TRUE(FittedPictureRect({0, 10}, {100, 100}).isEmpty());
}

TEST(PicturePrint, PdfPageHoldsThePicture)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(s("page.pdf"));
    QRect drawnAt;
    const Status status = WritePicturePdf(path, {1654, 2339}, [&](QPainter &, const QRect &target) { drawnAt = target; });
    ASSERT_TRUE(status.ok()) << status.message().toStdString();
    // A4 at 300 dots per inch, no margins: the whole width, the height in proportion.
    EXPECT_EQ(drawnAt.topLeft(), QPoint(0, 0));
    EXPECT_NEAR(drawnAt.width(), 2480, 2);
    EXPECT_EQ(drawnAt.height(), MulDiv(2339, drawnAt.width(), 1654));
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_EQ(pdf.read(5), QByteArray("%PDF-"));
}

} // namespace
