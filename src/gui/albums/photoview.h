#pragma once

#include "core/albums/photogeometry.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPixmap>

namespace Gorvane::Gui {

// The photo viewer's scrollable picture: the photo at its own size or fitted to the view, zoomed
// about the centre of the view by the wheel, and dragged with the left mouse button.
class PhotoView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit PhotoView(QWidget *parent = nullptr);

    void setPicture(const QImage &picture);
    const QImage &picture() const { return m_picture; }
    const PhotoGeometry &geometry() const { return m_geometry; }
    QPoint scrollPosition() const;

    // Fit to the view, or back to the photo's own size.
    void toggleSize();
    // Zooms by F (1.1 larger, 1 / 1.1 smaller) keeping the centre of the view in place.
    void zoom(double f);

    static constexpr double ZoomStep = 1.1;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QSize clientFor(const QSize &content) const;
    void updateScrollBars();
    QPoint imageOnScreen() const;

    QImage m_picture;
    QPixmap m_scaled; // the picture at the size it is drawn, made once per size
    PhotoGeometry m_geometry;
    QPoint m_pressed; // in image coordinates
};

} // namespace Gorvane::Gui
