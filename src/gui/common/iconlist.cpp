#include "gui/common/iconlist.h"

#include "gui/common/appstate.h"

namespace Gorvane::Gui {

AppState &appState()
{
    static AppState state;
    return state;
}

IconList::IconList(TAnimalRegister &reg, QObject *parent) : QObject(parent), m_register(reg)
{
    m_icons.resize(reg.count());
    reg.addListener(this);
}

IconList::~IconList()
{
    m_register.removeListener(this);
}

IconList &iconList()
{
    static IconList list(animalRegister());
    return list;
}

void IconList::setIcon(int row, const QImage &icon)
{
    if (row < 0 || row >= m_icons.size())
        return;
    m_icons[row] = icon;
    emit iconChanged(row);
}

void IconList::rowsReset(int count)
{
    m_icons = QList<QImage>(count);
    emit changed();
}

void IconList::rowAppended(int row)
{
    m_icons.insert(row, QImage());
    emit changed();
}

void IconList::rowRemoved(int row)
{
    if (row >= 0 && row < m_icons.size())
        m_icons.removeAt(row);
    emit changed();
}

void IconList::rowsSwapped(int i, int j)
{
    if (i >= 0 && j >= 0 && i < m_icons.size() && j < m_icons.size())
        m_icons.swapItemsAt(i, j);
    emit changed();
}

void IconList::rowsReordered(const QList<int> &order)
{
    QList<QImage> moved;
    moved.reserve(order.size());
    for (int from : order)
        moved.append(m_icons.value(from));
    m_icons = std::move(moved);
    emit changed();
}

} // namespace Gorvane::Gui
