#pragma once

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

namespace Gorvane::Gui {

// The portrait panel of a card: the photo stretched proportionally and centred, on white, and
// the mouse gestures that cut the icon out of it. With only the right button held, moving the
// pointer previews the icon cut around it and the wheel changes the crop square by 5 (shrinking
// while above 17, growing while below 1500); releasing the right button asks for the cut.
class PortraitCutter : public QWidget
{
    Q_OBJECT

public:
    explicit PortraitCutter(QWidget *parent = nullptr);

    const QImage &photo() const { return m_photo; }
    void setPhoto(const QImage &photo);

    // The side of the crop square in photo pixels.
    int cropSide() const { return m_cropSide; }
    void setCropSide(int side);

    // Where the photo is drawn in the panel, and the photo pixel under a point of the panel
    // (outside the photo the point lies beyond its edges).
    QRectF photoArea() const;
    QPoint photoPoint(QPointF panelPoint) const;
    // The panel point over a photo pixel: the inverse of photoPoint, for the tests and the frame.
    QPointF panelPoint(QPoint photoPoint) const;

    QSize sizeHint() const override;

signals:
    // The right button went down: a cut begins.
    void cutStarted();
    // The icon the square around the remembered point would give.
    void iconPreviewed(const QImage &icon);
    // The right button came up over photo pixel AT: the user may take the cut.
    void cutRequested(QPoint at);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void preview();

    QImage m_photo;
    QPixmap m_shown; // the photo scaled to the panel, made again on resize
    int m_cropSide;
    QPoint m_lastPoint; // the last pointer position, in photo pixels
    bool m_cutting = false;
    int m_wheelRest = 0; // wheel turn not yet worth a whole step (fine-grained wheels)
};

} // namespace Gorvane::Gui
