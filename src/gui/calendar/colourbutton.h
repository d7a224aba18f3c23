#pragma once

#include <QColor>
#include <QPushButton>

namespace Gorvane::Gui {

// A button that shows a colour and lets the user choose another one with the colour chooser.
class ColourButton : public QPushButton
{
    Q_OBJECT

public:
    explicit ColourButton(QWidget *parent = nullptr);

    QColor colour() const { return m_colour; }
    void setColour(const QColor &colour);

signals:
    void colourChanged(const QColor &colour);

private:
    void choose();

    QColor m_colour = Qt::black;
};

} // namespace Gorvane::Gui
