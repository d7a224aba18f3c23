// The photo viewer's geometry: fit and natural size, zooming about the centre of the view, and
// dragging that never uncovers the left or top edge.

#include "core/albums/photogeometry.h"

#include <gtest/gtest.h>

using namespace Gorvane;

namespace {

// The view size used for fitting; it equals clientFor of any content larger than 1016 x 716, which
// needs both scroll bars.
const QSize Client(1000, 700);

// Scroll bars of 16 pixels appear where the content does not fit.
QSize clientFor(const QSize &content)
{
    // The client area without scroll bars. Each bar takes 16 pixels from the other axis: 4000 x
    // 3000 content needs both bars, giving 1000 x 700. Fit is tested only against the full size.
    QSize client(1016, 716);
    const bool horizontal = content.width() > client.width();
    const bool vertical = content.height() > client.height();
    return QSize(client.width() - (vertical ? 16 : 0), client.height() - (horizontal ? 16 : 0));
}

PhotoGeometry natural(QSize photo)
{
    PhotoGeometry g;
    g.photo = photo;
    // settle() with the view size places the photo at its natural size at (0, 0).
    g.settle(Client);
    return g;
}

} // namespace

TEST(PhotoGeometry, roundsHalvesToEven)
{
    // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -0.5 gives 0.
    EXPECT_EQ(PhotoGeometry::nearest(2.5), 2);
    EXPECT_EQ(PhotoGeometry::nearest(3.5), 4);
    EXPECT_EQ(PhotoGeometry::nearest(-0.5), 0);
    EXPECT_EQ(PhotoGeometry::nearest(7.49), 7);
}

TEST(PhotoGeometry, fitAndBackReturnsToTheNaturalSize)
{
    PhotoGeometry g = natural(QSize(4000, 3000));
    EXPECT_EQ(g.image, QRect(0, 0, 4000, 3000));
    EXPECT_EQ(g.contentSize(Client), QSize(4000, 3000));
    g.toggleSize(Client);
    EXPECT_TRUE(g.fill);
    EXPECT_EQ(g.image, QRect(QPoint(0, 0), Client));
    EXPECT_EQ(g.contentSize(Client), Client);
    // Filling makes the image the whole view, but the picture keeps 4:3 inside it: 700 x 4 / 3 =
    // 933.3, so 933 x 700.
    EXPECT_EQ(g.pictureRect(), QRect(0, 0, 933, 700));
    g.toggleSize(Client);
    EXPECT_FALSE(g.fill);
    EXPECT_FALSE(g.stretch);
    EXPECT_EQ(g.image, QRect(0, 0, 4000, 3000));
    EXPECT_EQ(g.pictureRect(), QRect(0, 0, 4000, 3000));
}

TEST(PhotoGeometry, zoomKeepsThePointAtTheCentre)
{
    for (const double f : {1.1, 1 / 1.1}) {
        SCOPED_TRACE(f);
        PhotoGeometry g = natural(QSize(4000, 3000));
        const QPoint scroll(1200, 900);
        const QSize before = clientFor(g.contentSize(Client));
        // The photo pixel at the centre of the view.
        const double cx = (scroll.x() + before.width() / 2.0) / g.image.width() * 4000;
        const double cy = (scroll.y() + before.height() / 2.0) / g.image.height() * 3000;
        const QPoint after = g.zoom(f, before, scroll, clientFor);
        EXPECT_EQ(g.image.size(), QSize(PhotoGeometry::nearest(4000 * f), PhotoGeometry::nearest(3000 * f)));
        const QSize now = clientFor(g.contentSize(Client));
        EXPECT_NEAR((after.x() + now.width() / 2.0) / g.image.width() * 4000, cx, 1.5);
        EXPECT_NEAR((after.y() + now.height() / 2.0) / g.image.height() * 3000, cy, 1.5);
        EXPECT_FALSE(g.natural);
        EXPECT_TRUE(g.stretch);
    }
}

TEST(PhotoGeometry, zoomingAFilledWindowStartsFromThePhotosProportions)
{
    PhotoGeometry g = natural(QSize(4000, 3000));
    g.toggleSize(Client);
    (void)g.zoom(1.1, Client, QPoint(0, 0), clientFor);
    EXPECT_FALSE(g.fill);
    // Zoom starts from the fitted picture, 933 x 700, not from the filled 1000 x 700: 933 x 1.1 =
    // 1026.3 rounds to 1026, and 700 x 1.1 gives 770.
    EXPECT_EQ(g.image.size(), QSize(1026, 770)); // 933 x 700 grown by 1.1
}

TEST(PhotoGeometry, zoomingOutStopsAt60PixelsWidthPlusHeight)
{
    PhotoGeometry g = natural(QSize(400, 300));
    for (int i = 0; i < 100; ++i)
        (void)g.zoom(1 / 1.1, Client, QPoint(0, 0), clientFor);
    EXPECT_GT(g.image.width() + g.image.height(), 60);
    // After 100 steps out, width plus height stays above 60, and one more step would take it to
    // about 60, within 2 pixels of rounding.
    EXPECT_LE((g.image.width() + g.image.height()) / 1.1, 60 + 2);
    // Zooming in has no upper limit.
    for (int i = 0; i < 80; ++i)
        (void)g.zoom(1.1, Client, QPoint(0, 0), clientFor);
    EXPECT_GT(g.image.width(), 40000);
}

TEST(PhotoGeometry, draggingNeverUncoversTheLeftOrTopEdge)
{
    const QSize window(1040, 800);
    struct Case
    {
        QPoint delta;
        QPoint scroll;
        QPoint expected; // the box's place on screen
    };
    // Pulling right or down from scroll (0, 0) moves nothing. A pull of -5000 stops where the
    // right and bottom edges meet the 1040 x 800 window: 1040 - 4000 = -2960. From scroll (500,
    // 400), a pull of (100, 100) places the box at (-400, -300).
    const Case cases[] = {
        {QPoint(50, 50), QPoint(0, 0), QPoint(0, 0)},
        {QPoint(-300, -200), QPoint(0, 0), QPoint(-300, -200)},
        {QPoint(-5000, -5000), QPoint(0, 0), QPoint(1040 - 4000, 800 - 3000)},
        {QPoint(100, 100), QPoint(500, 400), QPoint(-400, -300)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.delta.x() << ", " << c.delta.y());
        PhotoGeometry g = natural(QSize(4000, 3000));
        g.drag(c.delta, c.scroll, window);
        EXPECT_EQ(g.image.topLeft() - c.scroll, c.expected);
        EXPECT_EQ(g.image.size(), QSize(4000, 3000));
    }
}
