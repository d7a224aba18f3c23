#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

namespace Gorvane {

// Where the photo viewer shows its photo. The photo lies in an image box inside a scrollable
// area; the box may fill the visible area, take the photo's own size, or have a size of its own
// after zooming, and the photo is stretched into it with its proportions kept, at its top-left
// corner. Box positions are in the area's content coordinates (scrolled by the scroll bars);
// the content reaches to the box's right and bottom edges.
class PhotoGeometry
{
public:
    QSize photo;  // the photo's pixel size
    QRect image;  // the image box
    bool fill = false;
    bool stretch = true;
    bool natural = true;

    // The integer nearest to X, a half going to the even neighbour (2.5 gives 2, 3.5 gives 4).
    static int nearest(double x);

    // Settles the box for a new photo or a new visible size CLIENT: filling takes the visible
    // area, natural size the photo's size at the box's place.
    void settle(const QSize &client);
    // The size of the scrollable content.
    QSize contentSize(const QSize &client) const;
    // Where the photo is drawn, in content coordinates.
    QRect pictureRect() const;

    // Fit to the window, or back to the photo's own size at the box's place.
    void toggleSize(const QSize &client);

    // Zooms the box by F (1.1 makes it larger) keeping the point at the centre of the view in
    // place; the box never shrinks to 60 pixels of width plus height or less. CLIENT and SCROLL
    // are the visible size and the scroll position before; CLIENTFOR gives the visible size for a
    // content size (scroll bars take room). Returns the new scroll position, which the area
    // then clamps to its range.
    QPoint zoom(double f, const QSize &client, const QPoint &scroll,
                const std::function<QSize(const QSize &content)> &clientFor);

    // Moves the box by DELTA as the mouse drags it, then keeps it from uncovering the area's
    // left and top edges: its left and top (on screen) stay at most 0, and a box that would leave
    // more than 10 pixels free at the right or bottom of the window (outer size WINDOW) is
    // pushed to end at the window's edge.
    void drag(const QPoint &delta, const QPoint &scroll, const QSize &window);
};

} // namespace Gorvane
