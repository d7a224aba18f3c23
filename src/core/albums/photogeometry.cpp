/*
 * Keeps the photo viewer's box state: toggleSize and zoom set the three flags together, settle
 * sizes the box from them, drag moves it, and contentSize and pictureRect read it for scrolling
 * and drawing.
 */
#include "core/albums/photogeometry.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace Gorvane {

int PhotoGeometry::nearest(double x)
{
    // The default rounding mode rounds a half to the even neighbour.
    return int(std::nearbyint(x));
}

void PhotoGeometry::settle(const QSize &client)
{
    if (fill)
        image = QRect(QPoint(0, 0), client);
    else if (natural)
        image.setSize(photo);
}

QSize PhotoGeometry::contentSize(const QSize &client) const
{
    if (fill)
        return client;
    // A box that reaches left of or above the origin gives no negative content: a box at x -30
    // with width 20 gives width 0.
    return QSize(std::max(0, image.x() + image.width()), std::max(0, image.y() + image.height()));
}

QRect PhotoGeometry::pictureRect() const
{
    // Without stretching, or with no photo size yet, the photo is drawn at its own size.
    if (!stretch || photo.isEmpty())
        return QRect(image.topLeft(), photo);
    return QRect(image.topLeft(), photo.scaled(image.size(), Qt::KeepAspectRatio));
}

void PhotoGeometry::toggleSize(const QSize &client)
{
    if (fill) {
        fill = false;
        stretch = false;
        natural = true;
    } else {
        fill = true;
        stretch = true;
        natural = false;
    }
    settle(client);
}

QPoint PhotoGeometry::zoom(double f, const QSize &client, const QPoint &scroll,
                           const std::function<QSize(const QSize &content)> &clientFor)
{
    natural = false;
    fill = false;
    stretch = true;
    if (photo.isEmpty())
        return scroll;
    if (image.width() <= 0 || image.height() <= 0)
        image.setSize(photo);

    // The box takes the photo's proportions again (a box that filled the window need not have them).
    const double a = double(photo.width()) / image.width();
    const double b = double(photo.height()) / image.height();
    // The side that is too long shrinks: a 400 x 300 photo in an 800 x 800 box gives a 0.5 and b
    // 0.375, so the height becomes 600.
    if (a > b)
        image.setHeight(std::max(1, nearest(photo.height() / a)));
    else
        image.setWidth(std::max(1, nearest(photo.width() / b)));

    const double w0 = image.width();
    const double h0 = image.height();
    // A result that would be too small leaves the box as it is: a 40 x 30 box at f 0.5 sums to 35
    // and is not changed.
    if (h0 * f + w0 * f > 60)
        image.setSize(QSize(nearest(w0 * f), nearest(h0 * f)));

    const QSize after = clientFor(contentSize(client));
    // The point under the view's centre scales with the box: centre 300 in a box 600 wide grown to
    // 660 lands at 330, and a 400-wide view then scrolls to 130.
    return QPoint(nearest(image.width() * ((client.width() / 2.0 + scroll.x()) / w0) - after.width() / 2.0),
                  nearest(image.height() * ((client.height() / 2.0 + scroll.y()) / h0) - after.height() / 2.0));
}

void PhotoGeometry::drag(const QPoint &delta, const QPoint &scroll, const QSize &window)
{
    int left = image.x() - scroll.x() + delta.x();
    int top = image.y() - scroll.y() + delta.y();
    left = std::min(left, 0);
    top = std::min(top, 0);
    if (left < window.width() - image.width() - 10)
        left = window.width() - image.width();
    if (top < window.height() - image.height() - 10)
        top = window.height() - image.height();
    image.moveTo(left + scroll.x(), top + scroll.y());
}

} // namespace Gorvane
