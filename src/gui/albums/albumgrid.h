#pragma once

#include <QAbstractScrollArea>

#include <functional>

namespace Gorvane::Gui {

// The grid of square cells an album window shows its entries in, row by row: as many columns
// as fit the width (at least one) and as many rows as the entries need (at least one). One cell
// is the current one; moving it onto an entry selects that entry, moving it onto an empty cell
// keeps the entry selected before. Double click and Enter ask to open the selected entry.
class AlbumGrid : public QAbstractScrollArea
{
    Q_OBJECT

public:
    // Draws entry INDEX into CELL (filled white already).
    using CellPainter = std::function<void(QPainter &painter, const QRect &cell, int index)>;

    explicit AlbumGrid(QWidget *parent = nullptr);

    void setCellPainter(CellPainter painter) { m_painter = std::move(painter); }
    void setCellSide(int side);
    int cellSide() const { return m_side; }

    // Lays the grid out for COUNT entries at the present width.
    void layOut(int count);
    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    int count() const { return m_count; }

    // The current cell, as an entry index (it may lie past the last entry).
    int currentCell() const { return m_current; }
    // Makes the cell of entry INDEX current and scrolls it into view.
    void setCurrentCell(int index);
    QRect cellRect(int index) const; // in viewport coordinates
    int cellAt(const QPoint &viewportPos) const;

    void repaintCells() { viewport()->update(); }
    void updateCell(int index);

signals:
    // The current cell moved onto entry INDEX.
    void entrySelected(int index);
    void openRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void moveCurrent(int index);
    void updateScrollBars();

    CellPainter m_painter;
    int m_side = 200;
    int m_columns = 1;
    int m_rows = 1;
    int m_count = 0;
    int m_current = 0;
};

} // namespace Gorvane::Gui
