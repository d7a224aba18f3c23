#pragma once

#include "core/reports/treepicture.h"

#include <QAbstractScrollArea>

#include <memory>

namespace Gorvane::Gui {

// Shows a tree picture: fitted to the window, at actual size, or zoomed, with scroll bars,
// keys, the wheel and dragging. Only the part in view is drawn, from the picture itself, so a
// chart of any size shows at once.
class TreePictureView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    enum class Mode { Fit, Actual, Zoomed };

    explicit TreePictureView(QWidget *parent = nullptr);

    // Shows PICTURE from the top-left corner. A fitted view stays fitted; any other shows the
    // new picture at actual size.
    void setPicture(std::shared_ptr<const TreePicture> picture);
    const TreePicture *picture() const { return m_picture.get(); }

    Mode mode() const { return m_mode; }
    // Fit or actual size (zooming has its own call).
    void setMode(Mode mode);
    // The size button: actual size when fitted, fitted otherwise.
    void toggleSize();
    // Zooms by FACTOR (1.1 larger, 1 / 1.1 smaller) around the centre of the view. A picture
    // whose width plus height would not exceed 60 pixels is not made smaller.
    void zoom(double factor);

    // The size the picture is shown at.
    QSize displayedSize() const;
    QPoint scrollPosition() const;
    void setScrollPosition(const QPoint &position);
    // The picture point under a point of the view, or (-1, -1) outside the picture.
    QPoint toPicture(const QPoint &viewPoint) const;

    static constexpr double ZoomStep = 1.1;
    static constexpr int ScrollStep = 50;

signals:
    // A double-click on the picture that hit an animal's box.
    void rowDoubleClicked(int row);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void updateScrollBars();
    QSize pictureSize() const;

    std::shared_ptr<const TreePicture> m_picture;
    Mode m_mode = Mode::Actual;
    QSize m_zoomed;
    QPoint m_pressed;  // where the last button press was, in view coordinates
    QPoint m_lastDrag;
    int m_wheelAngle = 0;
};

} // namespace Gorvane::Gui
