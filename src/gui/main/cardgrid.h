#pragma once

#include <QAbstractTableModel>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QTableView>

namespace Gorvane::Gui {

// The shape of the card grid: columns and rows of cells, without any data of their own. Cell
// (column c, row r) stands for the animal r x columns + c.
class CardGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit CardGridModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void setShape(int columns, int rows);

private:
    int m_columns = 1;
    int m_rows = 1;
};

// The main window's grid of cards: 200 x 200 cells with grid lines, one card per animal of the
// register in register order, row by row. The selected card of the focused grid is drawn blue.
class TCardGrid : public QTableView
{
    Q_OBJECT

public:
    explicit TCardGrid(QWidget *parent = nullptr);

    int columns() const { return m_model->columnCount(); }
    int rows() const { return m_model->rowCount(); }
    void setShape(int columns, int rows);

    // Lays the cells out for the grid's width (FormResize): columns := the width the cards can
    // use (inside the frame, less the vertical scroll bar when the rows overflow) div 200, at
    // least one; rows := enough for ANIMALS. A grid of a single cell is left as it is.
    void layOut(int animals);

    // The animal index of a cell, and of the selected cell (-1 when nothing is selected).
    int animalAt(const QModelIndex &cell) const;
    int selectedIndex() const { return animalAt(currentIndex()); }
    // Selects the cell of ANIMAL.
    void selectAnimal(int animal);
    // Makes the selected card the current animal when it holds one; a cell past the last animal
    // leaves the current animal as it is.
    void syncCurrentAnimal();

    void setCardFont(const QFont &font);
    const QFont &cardFont() const { return m_font; }
    QPixmap iconOf(int animal) const;
    void updateAnimal(int animal);
    void repaintCards();

signals:
    // Enter or a double-click: edit the current animal.
    void editRequested();
    void resized();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    CardGridModel *m_model = nullptr;
    QFont m_font;
    mutable QHash<qint64, QPixmap> m_iconCache;
};

// Draws the cards of a TCardGrid.
class CardDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit CardDelegate(TCardGrid *grid);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    TCardGrid *m_grid;
};

} // namespace Gorvane::Gui
