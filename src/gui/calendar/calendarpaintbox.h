#pragma once

#include <QImage>
#include <QWidget>

namespace Gorvane::Gui {

// The calendar page on screen, at its own size inside the window's scroll area. It reports the
// pointer in page pixels; the calendar window decides what a press, a move or a click does.
class CalendarPaintBox : public QWidget
{
    Q_OBJECT

public:
    explicit CalendarPaintBox(QWidget *parent = nullptr);

    void setPage(const QImage &page);
    const QImage &page() const { return m_page; }

signals:
    void mouseDown(QPoint at, Qt::MouseButton button);
    void mouseMove(QPoint at);
    // A left button released over the page: comes before the mouseUp of the same release.
    void clicked();
    void mouseUp(QPoint at);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage m_page;
};

} // namespace Gorvane::Gui
