#pragma once

#include <QWidget>

namespace Gorvane::Gui {

// The video player's thin progress bar, green on silver: it shows the position in whole seconds
// and asks to seek while the left button drags over it.
class SeekBar : public QWidget
{
    Q_OBJECT

public:
    explicit SeekBar(QWidget *parent = nullptr);

    void setMaximum(int maximum);
    void setValue(int value);
    int maximum() const { return m_maximum; }
    int value() const { return m_value; }

    // The position (in the bar's units) under X pixels: near(x * maximum / width).
    int valueAt(int x) const;

signals:
    void seekRequested(int value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    int m_maximum = 0;
    int m_value = 0;
};

} // namespace Gorvane::Gui
