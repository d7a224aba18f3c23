/*
 * Shows the register as a table of square cards. CardGridModel holds only a column and row count,
 * and TCardGrid maps each cell to an animal index row by row. TCardGrid also keeps the shared
 * current animal in step with its current cell. CardDelegate paints a cell by asking the grid for
 * the animal, its icon and the font, then handing them to drawCard. layOut derives the shape from
 * the widget width and the animal count, and setShape then selects the same animal again. Enter,
 * double-clicks and resizes are passed out as signals.
 */
#include "gui/main/cardgrid.h"

#include "core/register/animalregister.h"
#include "gui/common/appstate.h"
#include "gui/common/iconlist.h"
#include "gui/main/carddrawing.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

namespace Gorvane::Gui {

CardGridModel::CardGridModel(QObject *parent) : QAbstractTableModel(parent) {}

int CardGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int CardGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant CardGridModel::data(const QModelIndex &index, int role) const
{
    // The name, for screen readers; the card itself is drawn by the delegate.
    if (role != Qt::AccessibleTextRole || !index.isValid())
        return {};
    // With 3 columns, row 1 column 2 reads animal 1 x 3 + 2 = 5.
    return animalRegister().FieldOf(index.row() * m_columns + index.column(), Field::NAM).toString();
}

Qt::ItemFlags CardGridModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void CardGridModel::setShape(int columns, int rows)
{
    // At least one column and one row, so the divisions by the column count in the grid never
    // divide by zero.
    columns = std::max(1, columns);
    rows = std::max(1, rows);
    // Each change is wrapped in its begin/end pair so attached views and the selection model
    // update their indexes; columns change first, then rows.
    if (columns > m_columns) {
        beginInsertColumns({}, m_columns, columns - 1);
        m_columns = columns;
        endInsertColumns();
    } else if (columns < m_columns) {
        beginRemoveColumns({}, columns, m_columns - 1);
        m_columns = columns;
        endRemoveColumns();
    }
    if (rows > m_rows) {
        beginInsertRows({}, m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
    } else if (rows < m_rows) {
        beginRemoveRows({}, rows, m_rows - 1);
        m_rows = rows;
        endRemoveRows();
    }
}

TCardGrid::TCardGrid(QWidget *parent) : QTableView(parent), m_model(new CardGridModel(this))
{
    setObjectName(QStringLiteral("StringGrid1"));
    setModel(m_model);
    setItemDelegate(new CardDelegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    for (QHeaderView *header : {horizontalHeader(), verticalHeader()}) {
        header->setMinimumSectionSize(1);
        header->setDefaultSectionSize(CardSize);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    setShowGrid(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalScrollBar()->setSingleStep(CardSize / 5);
    setTabKeyNavigation(false);
    setCurrentIndex(m_model->index(0, 0));
}

void TCardGrid::setShape(int columns, int rows)
{
    // An unchanged shape returns early, leaving the selection and the scroll position untouched.
    if (columns == this->columns() && rows == this->rows())
        return;
    // Read as an animal index before reshaping, because the same cell stands for another animal
    // afterwards. A -1 becomes animal 0, and an animal whose cell no longer exists is ignored by
    // selectAnimal.
    const int selected = selectedIndex();
    m_model->setShape(columns, rows);
    // The same animal stays selected when the cells are laid out anew.
    selectAnimal(std::max(0, selected));
}

void TCardGrid::layOut(int animals)
{
    // Only a 1 x 1 grid sums below 3; it is kept while it holds every animal, that is none or one.
    if (columns() + rows() < 3 && animals <= columns() * rows())
        return;
    // The columns come from the width the cards can use: inside the frame, and beside the
    // vertical scroll bar when the rows will not all fit, so that no column hides under it and
    // no horizontal scroll bar appears.
    const int count = std::max(1, animals);
    const int frame = 2 * frameWidth();
    int usable = width() - frame;
    // Rows are rounded up: 7 animals in 3 columns fill 2 rows and start a third, so 3.
    auto rowsFor = [count](int cols) { return count / cols + (count % cols ? 1 : 0); };
    // For a width of 650 and a 1-pixel frame, usable is 648, and 648 / 200 gives 3 columns.
    int cols = std::max(1, usable / CardSize);
    // With those 3 rows, 600 pixels of cards overflow a height of 500, so the scroll bar's width
    // is taken off and the columns are counted again.
    if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff && rowsFor(cols) * CardSize > height() - frame) {
        usable -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
        cols = std::max(1, usable / CardSize);
    }
    setShape(cols, rowsFor(cols));
}

int TCardGrid::animalAt(const QModelIndex &cell) const
{
    if (!cell.isValid())
        return -1;
    return cell.row() * columns() + cell.column();
}

void TCardGrid::selectAnimal(int animal)
{
    if (animal < 0)
        return;
    // An animal beyond the last row gives an invalid index and is ignored.
    const QModelIndex cell = m_model->index(animal / columns(), animal % columns());
    if (!cell.isValid())
        return;
    setCurrentIndex(cell);
    scrollTo(cell);
    syncCurrentAnimal();
}

void TCardGrid::syncCurrentAnimal()
{
    const int animal = selectedIndex();
    if (animal >= 0 && animal < animalRegister().count())
        appState().CurrentAnimal = animal;
}

void TCardGrid::setCardFont(const QFont &font)
{
    m_font = font;
    setFont(font);
    viewport()->update();
}

QPixmap TCardGrid::iconOf(int animal) const
{
    // Entries are keyed by the image's cacheKey, so an icon replaced in the icon list gets a fresh
    // pixmap, while the old entry stays until the next clear.
    const QImage icon = iconList().icon(animal);
    if (icon.isNull())
        return {};
    // Only the cards on screen are drawn, so the cache stays small; it is emptied whenever it
    // has grown past a few screens.
    if (m_iconCache.size() > 512)
        m_iconCache.clear();
    auto cached = m_iconCache.constFind(icon.cacheKey());
    if (cached != m_iconCache.constEnd())
        return *cached;
    const QPixmap pixmap = cardIcon(icon);
    m_iconCache.insert(icon.cacheKey(), pixmap);
    return pixmap;
}

void TCardGrid::updateAnimal(int animal)
{
    if (animal < 0 || columns() <= 0)
        return;
    const QModelIndex cell = m_model->index(animal / columns(), animal % columns());
    if (cell.isValid())
        update(cell);
}

void TCardGrid::repaintCards()
{
    viewport()->update();
    syncCurrentAnimal();
}

void TCardGrid::keyPressEvent(QKeyEvent *event)
{
    // Return and keypad Enter both ask for the editor and are not passed on to the table view.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit editRequested();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TCardGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base class runs first, so the clicked cell is current before the editor is requested.
    QTableView::mouseDoubleClickEvent(event);
    emit editRequested();
}

void TCardGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    emit resized();
}

void TCardGrid::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    syncCurrentAnimal();
    // Only the focused grid draws its current card blue, so a change of focus repaints the whole
    // viewport.
    viewport()->update();
}

void TCardGrid::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    // Losing focus repaints too, turning the blue card back to its sex colour.
    viewport()->update();
}

void TCardGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // Every move of the current cell, whether by keys, clicks or selectAnimal, updates the shared
    // current animal.
    syncCurrentAnimal();
}

CardDelegate::CardDelegate(TCardGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

void CardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const TAnimalRegister &reg = animalRegister();
    const int animal = m_grid->animalAt(index);
    // Cells past the last animal stay as the grid paints them: empty, highlighted when selected.
    if (animal < 0 || animal >= reg.count()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // Blue only when the grid has focus and this cell is current; the selection model's own state
    // is not consulted.
    const bool selected = (option.state & QStyle::State_HasFocus) && index == m_grid->currentIndex();
    drawCard(*painter, option.rect, reg, animal, m_grid->iconOf(animal), m_grid->cardFont(), selected);
}

QSize CardDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return QSize(CardSize, CardSize);
}

} // namespace Gorvane::Gui
