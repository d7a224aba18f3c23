/*
 * Lays entries out in square cells, with as many columns as the viewport width holds and enough
 * rows for the count, and scrolls vertically only. layOut and setCellSide set the geometry that
 * cellRect, cellAt, painting and key moves all read (m_side, m_columns, m_rows, m_count), so
 * layOut must run again after the count or width changes, as resizeEvent does. Painting hands each
 * entry's cell to the CellPainter callback, then draws grid lines and the current cell's frame on
 * top. Mouse and key input move the current cell through moveCurrent.
 */
#include "gui/albums/albumgrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace Gorvane::Gui {

AlbumGrid::AlbumGrid(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // No horizontal bar is needed because the column count is fitted to the width.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(true);
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(p);
}

void AlbumGrid::setCellSide(int side)
{
    m_side = std::max(1, side);
    layOut(m_count);
}

void AlbumGrid::layOut(int count)
{
    m_count = std::max(0, count);
    // Width 650 and side 200 give 3 columns; 7 entries then make 2 full rows plus 1 partial row,
    // so 3 rows.
    m_columns = std::max(1, viewport()->width() / m_side);
    m_rows = std::max(1, m_count / m_columns + (m_count % m_columns ? 1 : 0));
    updateScrollBars();
    viewport()->update();
}

void AlbumGrid::updateScrollBars()
{
    QScrollBar *bar = verticalScrollBar();
    bar->setSingleStep(m_side / 4);
    bar->setPageStep(std::max(1, viewport()->height()));
    // The range is the grid height beyond the viewport: 3 rows of 200 in a 450-high viewport
    // scroll from 0 to 150, and a shorter grid gets range 0.
    bar->setRange(0, std::max(0, m_rows * m_side - viewport()->height()));
}

QRect AlbumGrid::cellRect(int index) const
{
    const int column = index % m_columns;
    const int row = index / m_columns;
    return QRect(column * m_side, row * m_side - verticalScrollBar()->value(), m_side, m_side);
}

int AlbumGrid::cellAt(const QPoint &pos) const
{
    const int column = pos.x() / m_side;
    // Adding the scroll value turns viewport y into grid y: point (250, 30) scrolled by 100 with
    // side 200 is column 1, row 0, index 1.
    const int row = (pos.y() + verticalScrollBar()->value()) / m_side;
    if (pos.x() < 0 || column >= m_columns || row < 0 || row >= m_rows)
        return -1;
    return row * m_columns + column;
}

void AlbumGrid::updateCell(int index)
{
    viewport()->update(cellRect(index));
}

void AlbumGrid::setCurrentCell(int index)
{
    moveCurrent(index);
    const QRect cell = cellRect(m_current);
    QScrollBar *bar = verticalScrollBar();
    // Scrolls just far enough: a cell spanning 400 to 599 in a 450-high viewport raises the value
    // by 150, so its bottom is the last visible row.
    if (cell.top() < 0)
        bar->setValue(bar->value() + cell.top());
    else if (cell.bottom() >= viewport()->height())
        bar->setValue(bar->value() + cell.bottom() - viewport()->height() + 1);
}

void AlbumGrid::moveCurrent(int index)
{
    // Clamped to the grid's last cell, not the last entry, so the current cell may rest on an
    // empty cell.
    index = std::clamp(index, 0, m_columns * m_rows - 1);
    if (index != m_current) {
        updateCell(m_current);
        m_current = index;
        updateCell(m_current);
    }
    // Emitted even when the index did not change; an empty cell emits nothing and leaves the
    // earlier selection standing.
    if (m_current < m_count)
        emit entrySelected(m_current);
}

void AlbumGrid::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const QRect dirty = event->rect();
    const int first = cellAt(QPoint(0, std::max(0, dirty.top())));
    const int last = m_rows * m_columns;
    // Starts one row above the row under the dirty top, or at 0 when cellAt gives -1, and stops at
    // the first cell below the dirty area, since indexes run in row order.
    for (int index = std::max(0, first - m_columns); index < last; ++index) {
        const QRect cell = cellRect(index);
        if (cell.top() > dirty.bottom())
            break;
        if (!cell.intersects(dirty))
            continue;
        // Save and clip keep the cell painter's drawing and any pen or font changes inside this
        // cell.
        painter.save();
        painter.setClipRect(cell);
        painter.fillRect(cell, Qt::white);
        if (index < m_count && m_painter)
            m_painter(painter, cell, index);
        painter.restore();
        painter.setPen(QColor(0xd8, 0xd8, 0xd8));
        painter.drawLine(cell.topRight(), cell.bottomRight());
        painter.drawLine(cell.bottomLeft(), cell.bottomRight());
        if (index == m_current) {
            QPen pen(hasFocus() ? palette().color(QPalette::Highlight) : QColor(0x90, 0x90, 0x90), 2);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            // The inset keeps the 2-pixel frame inside the cell and off the grid lines.
            painter.drawRect(cell.adjusted(1, 1, -2, -2));
        }
    }
}

void AlbumGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    layOut(m_count);
}

void AlbumGrid::mousePressEvent(QMouseEvent *event)
{
    // Only cells inside the grid move the current one; the base class still receives the press.
    const int index = cellAt(event->position().toPoint());
    if (index >= 0)
        moveCurrent(index);
    QAbstractScrollArea::mousePressEvent(event);
}

void AlbumGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Any cell in the grid counts, even an empty one, and the press before it has already made
    // that cell current.
    if (event->button() == Qt::LeftButton && cellAt(event->position().toPoint()) >= 0)
        emit openRequested();
}

void AlbumGrid::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: emit openRequested(); return;
    // Left and Right step by index, so they cross into the previous or next row; moveCurrent
    // clamps at both ends.
    case Qt::Key_Left: setCurrentCell(m_current - 1); return;
    case Qt::Key_Right: setCurrentCell(m_current + 1); return;
    case Qt::Key_Up: setCurrentCell(m_current - m_columns >= 0 ? m_current - m_columns : m_current); return;
    case Qt::Key_Down:
        setCurrentCell(m_current + m_columns < m_columns * m_rows ? m_current + m_columns : m_current);
        return;
    case Qt::Key_Home: setCurrentCell(0); return;
    // End goes to the last entry, not the last cell, and to 0 when there are no entries.
    case Qt::Key_End: setCurrentCell(std::max(0, m_count - 1)); return;
    default: break;
    }
    // Keys not handled here, such as Page Up, fall through to the scroll area.
    QAbstractScrollArea::keyPressEvent(event);
}

} // namespace Gorvane::Gui
