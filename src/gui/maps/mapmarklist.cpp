/*
 * Holds the marks and emits changed() after each add, remove or clear, or once when endUpdate()
 * closes the outermost open update.
 */
#include "gui/maps/mapmarklist.h"

namespace Gorvane::Gui {

TMapMark &TMapMarkList::add(const Maps::GeoPoint &position, const QString &caption)
{
    TMapMark mark = m_prototype;
    mark.position = position;
    mark.caption = caption;
    // A new mark draws with the current defaults until its own flags are set.
    mark.custom = {};
    m_marks.append(mark);
    notify();
    return m_marks.last();
}

void TMapMarkList::remove(int index)
{
    if (index < 0 || index >= count())
        return;
    m_marks.removeAt(index);
    notify();
}

void TMapMarkList::clear()
{
    if (m_marks.isEmpty())
        return;
    m_marks.clear();
    notify();
}

int TMapMarkList::find(const Maps::GeoPoint &position, int start) const
{
    for (int i = std::max(0, start); i < count(); ++i) {
        if (m_marks.at(i).position == position)
            return i;
    }
    return -1;
}

void TMapMarkList::endUpdate()
{
    if (m_updating > 0 && --m_updating == 0)
        emit changed();
}

void TMapMarkList::notify()
{
    if (m_updating == 0)
        emit changed();
}

} // namespace Gorvane::Gui
