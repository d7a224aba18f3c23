// The printed list of animals: the page arithmetic and the picture of a page.

#include "core/prefs/texts.h"
#include "core/register/listprint.h"

#include <gtest/gtest.h>

#include <QPainter>

using namespace Gorvane;
using namespace Gorvane::ListPrint;

namespace {

TEST(ListPrint, RoundsHalvesToTheEvenNeighbour)
{
    // Halves go to the even neighbour (0.5 to 0, 2.5 to 2, 3.5 to 4), while other fractions round
    // to the nearest whole number (2.4 to 2, 2.6 to 3).
    const std::pair<double, int> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {2.4, 2}, {2.6, 3}, {7.0, 7}};
    for (const auto &[value, rounded] : cases)
        EXPECT_EQ(RoundHalfEven(value), rounded) << value;
}

struct PageCase
{
    int height;
    int animals;
    int bandsPerPage;
    int pages; // the gauge's maximum
    int printed;
};

class ListPrintPages : public ::testing::TestWithParam<PageCase>
{
};

TEST_P(ListPrintPages, FollowTheBandArithmetic)
{
    const PageCase c = GetParam();
    // Every case uses a page width of 1654, so the margin stays 330 whatever the height.
    const PageLayout layout = Layout(1654, c.height, c.animals);
    EXPECT_EQ(layout.margin, 330);
    EXPECT_EQ(layout.bandsPerPage, c.bandsPerPage);
    EXPECT_EQ(layout.pages, c.pages);
    // pagesPrinted counts every page that holds a band, so 40 animals at 16 a page print 3 pages
    // even though the gauge rounds 2.5 down to 2.
    EXPECT_EQ(layout.pagesPrinted(), c.printed);
    int bands = 0;
    for (int page = 0; page < layout.pagesPrinted(); ++page)
        bands += layout.bandsOn(page);
    // Summing bandsOn over the printed pages must give every animal exactly once, so the last page
    // holds the remainder: 16, 16 and 8 for 40 animals.
    EXPECT_EQ(bands, c.animals);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListPrintPages,
    ::testing::Values(PageCase{53 * 128 + 256, 53, 53, 1, 1}, // room for 53: exactly one page
                      PageCase{53 * 128 + 256, 54, 53, 1, 2},
                      PageCase{2339, 40, 16, 2, 3}, // 16.27 bands; 2.5 pages rounds to 2, three printed
                      PageCase{2339, 56, 16, 4, 4}, // 3.5 rounds to 4
                      PageCase{2339, 5, 16, 0, 1}, PageCase{300, 3, 1, 3, 3}),
    [](const ::testing::TestParamInfo<PageCase> &info) {
        return "page" + std::to_string(info.param.height) + "_animals" + std::to_string(info.param.animals);
    });

TEST(ListPrint, BandsAreColouredBySexWithTheIconBesideThem)
{
    Texts::resetToEnglish();
    TAnimalRegister reg;
    // One animal each for male, female and an empty sex, so each band colour can be checked.
    for (const char *sex : {"M", "F", ""}) {
        AnimalValues v;
        v[size_t(Field::NAM)] = QStringLiteral("Dog ") + QLatin1String(sex);
        v[size_t(Field::SEX)] = QLatin1String(sex);
        v[size_t(Field::BEG)] = QStringLiteral("01.02.2003");
        v[size_t(Field::FAT)] = QStringLiteral("Sire");
        reg.AppendAnimal(v);
    }
    const PageLayout layout = Layout(1000, 1000, reg.count());
    QImage red(64, 64, QImage::Format_RGB32);
    red.fill(Qt::red);
    // Only row 0 gets an icon; other rows get a null image, which leaves their icon area white.
    const QImage page = RenderPage(reg, layout, 0, [&](int row) { return row == 0 ? red : QImage(); }, QFont());
    ASSERT_EQ(page.size(), QSize(1000, 1000));
    // Bands are 128 pixels tall and band n starts at y = 128 * (n + 1), so band 1 spans y 256 to
    // 383.
    EXPECT_EQ(layout.bandRect(1), QRect(QPoint(264, 256), QPoint(799, 383)));

    const QColor colours[] = {QColor(255, 0, 255), QColor(0, 255, 255), Qt::white};
    for (int band = 0; band < 3; ++band) {
        const QRect r = layout.bandRect(band);
        // This point near the bottom-right corner is away from the text, so it shows the band's
        // fill colour.
        EXPECT_EQ(QColor(page.pixel(r.right() - 2, r.bottom() - 2)), colours[band]) << band;
        // The bold name near the middle of the top line, the birth line at the left.
        bool nameInked = false;
        bool birthInked = false;
        for (int y = r.top(); y < r.top() + 24; ++y) {
            for (int dx = -40; dx <= 40; ++dx)
                nameInked |= QColor(page.pixel(r.center().x() + dx, y)) == Qt::black;
            for (int dx = 15; dx < 60; ++dx)
                birthInked |= QColor(page.pixel(r.left() + dx, y)) != colours[band];
        }
        EXPECT_TRUE(nameInked) << band;
        EXPECT_TRUE(birthInked) << band;
    }
    EXPECT_EQ(QColor(page.pixel(layout.margin + 30, 128 + 30)), QColor(Qt::red));
    EXPECT_EQ(QColor(page.pixel(layout.margin + 30, 256 + 30)), QColor(Qt::white));
    // Above the first band and below the last the page is white.
    EXPECT_EQ(QColor(page.pixel(500, 100)), QColor(Qt::white));
    // y = 522 lies below band 2, which ends at y = 511.
    EXPECT_EQ(QColor(page.pixel(500, 128 * 4 + 10)), QColor(Qt::white));
}

} // namespace
