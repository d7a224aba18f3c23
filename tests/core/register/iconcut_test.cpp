#include "core/register/iconcut.h"
#include "core/text/boxdownscale.h"

#include <gtest/gtest.h>

#include <QColor>

#include <algorithm>
#include <ostream>

using namespace Gorvane;
using namespace Gorvane::Pictures;

namespace {

QImage picture(int width, int height, const QList<QRgb> &pixels)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int i = 0; i < pixels.size(); ++i)
        image.setPixel(i % width, i / width, pixels.at(i));
    return image;
}

QRgb grey(int v)
{
    return qRgb(v, v, v);
}

QList<QRgb> pixelsOf(const QImage &image)
{
    QList<QRgb> pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            pixels.append(image.pixel(x, y) | 0xff000000u);
    return pixels;
}

struct DownscaleCase
{
    const char *what;
    int sourceWidth, sourceHeight;
    QList<QRgb> source;
    int width, height;
    QList<QRgb> expected;
};

void PrintTo(const DownscaleCase &c, std::ostream *out)
{
    *out << c.what;
}

class BoxDownscaleTest : public ::testing::TestWithParam<DownscaleCase>
{
};

} // namespace

TEST_P(BoxDownscaleTest, AveragesTheBoxWithBothEndsIncluded)
{
    const DownscaleCase &c = GetParam();
    const QImage result = BoxDownscale(picture(c.sourceWidth, c.sourceHeight, c.source), c.width, c.height);
    ASSERT_EQ(result.size(), QSize(c.width, c.height)) << c.what;
    EXPECT_EQ(pixelsOf(result), c.expected) << c.what;
}

// Worked by hand from the rule: box ends i*(H/h) and i*(H/h) + H/h, clamped to the last row,
// rounded halves upward, both ends inside the box.
INSTANTIATE_TEST_SUITE_P(
    HandWorked, BoxDownscaleTest,
    ::testing::Values(
        // Ratio 2: the first box is columns 0..2 (three columns, not two), the last 2..3.
        DownscaleCase{"halving", 4, 1, {grey(0), grey(30), grey(60), grey(90)}, 2, 1, {grey(30), grey(75)}},
        // Ratio 1.5: 1.5 rounds up to 2, so the boxes are 0..2 and 2..2; 70/3 rounds to 23.
        DownscaleCase{"half-pixel ends", 3, 1, {grey(10), grey(20), grey(40)}, 2, 1, {grey(23), grey(40)}},
        // Each channel rounds on its own, halves upward: 0.5 gives 1, 1.5 gives 2, 3 stays 3.
        DownscaleCase{"rounding", 2, 1, {qRgb(0, 1, 2), qRgb(1, 2, 4)}, 1, 1, {qRgb(1, 2, 3)}},
        // The same size is not a copy: every box but the last row and column spans two pixels.
        DownscaleCase{"same size", 2, 2, {grey(0), grey(100), grey(200), grey(40)}, 2, 2,
                      {grey(85), grey(70), grey(120), grey(40)}},
        // A square smaller than the icon is enlarged by repeating its pixels.
        DownscaleCase{"enlarging", 1, 1, {qRgb(9, 8, 7)}, 2, 2, {qRgb(9, 8, 7), qRgb(9, 8, 7), qRgb(9, 8, 7), qRgb(9, 8, 7)}}),
    [](const ::testing::TestParamInfo<DownscaleCase> &info) {
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

TEST(BoxDownscale, CropSquaresOfEverySideGiveAnIcon)
{
    for (int side : {13, 17, 64, 256, 1504}) {
        QImage square(side, side, QImage::Format_RGB32);
        square.fill(qRgb(200, 100, 50));
        const QImage icon = BoxDownscale(square, IconSide, IconSide);
        ASSERT_EQ(icon.size(), QSize(IconSide, IconSide)) << side;
        EXPECT_EQ(icon.pixel(0, 0), qRgb(200, 100, 50)) << side;
        EXPECT_EQ(icon.pixel(63, 63), qRgb(200, 100, 50)) << side;
    }
    EXPECT_TRUE(BoxDownscale(QImage(), IconSide, IconSide).isNull());
}

TEST(CropSide, WheelStepsStopPastTheLimits)
{
    struct Case { int side, shrunk, grown; };
    for (const Case c : {Case{256, 251, 261}, Case{18, 13, 23}, Case{17, 17, 22}, Case{13, 13, 18},
                         Case{1499, 1494, 1504}, Case{1500, 1495, 1500}, Case{1504, 1499, 1504}}) {
        EXPECT_EQ(ShrinkCropSide(c.side), c.shrunk) << c.side;
        EXPECT_EQ(GrowCropSide(c.side), c.grown) << c.side;
    }
}

namespace {

// A photo whose left half is red and right half blue.
QImage halvesPhoto(int width, int height)
{
    QImage photo(width, height, QImage::Format_RGB32);
    photo.fill(Qt::red);
    for (int y = 0; y < height; ++y)
        for (int x = width / 2; x < width; ++x)
            photo.setPixel(x, y, qRgb(0, 0, 255));
    return photo;
}

} // namespace

TEST(CutIcon, TakesTheSquareAroundThePointAndWhiteBeyondThePhoto)
{
    const QImage photo = halvesPhoto(400, 300);
    for (const auto &cut : {CutIcon(photo, {200, 150}, 256), PreviewIcon(photo, {200, 150}, 256)}) {
        ASSERT_EQ(cut.size(), QSize(IconSide, IconSide));
        EXPECT_EQ(cut.pixel(0, 32), qRgb(255, 0, 0));
        EXPECT_EQ(cut.pixel(30, 32), qRgb(255, 0, 0));
        EXPECT_EQ(cut.pixel(34, 32), qRgb(0, 0, 255));
        EXPECT_EQ(cut.pixel(63, 32), qRgb(0, 0, 255));
    }
    // Around the top-left corner, three quarters of the square lie beyond the photo.
    for (const auto &cut : {CutIcon(photo, {0, 0}, 100), PreviewIcon(photo, {0, 0}, 100)}) {
        EXPECT_EQ(cut.pixel(5, 5), qRgb(255, 255, 255));
        EXPECT_EQ(cut.pixel(58, 5), qRgb(255, 255, 255));
        EXPECT_EQ(cut.pixel(5, 58), qRgb(255, 255, 255));
        EXPECT_EQ(cut.pixel(58, 58), qRgb(255, 0, 0));
    }
    EXPECT_EQ(CropSquare({300, 200}, 256), QRect(172, 72, 256, 256));
}
