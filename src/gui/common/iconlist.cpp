/*
 * Keeps at most Capacity icons in slots, with m_slotOfRow giving each register row its slot or -1,
 * and reuses the least recently used slot once all are taken. Rows missed by icon() are queued
 * once each and sent in one iconsWanted signal when control returns to the event loop; deliver()
 * and setIcon() fill slots and emit iconChanged. The register's row callbacks keep the index and
 * the slots aligned as rows change.
 */
#include "gui/common/iconlist.h"

#include "core/register/animalicons.h"
#include "gui/common/appstate.h"

#include <QTimer>

#include <algorithm>

namespace Gorvane::Gui {

// Made on the first call and kept for the rest of the program.
AppState &appState()
{
    static AppState state;
    return state;
}

IconList::IconList(TAnimalRegister &reg, QObject *parent) : QObject(parent), m_register(reg)
{
    rowsReset(reg.count());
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

bool IconList::holds(int row) const
{
    return row >= 0 && row < count() && m_slotOfRow[size_t(row)] >= 0;
}

QImage IconList::icon(int row)
{
    if (row < 0 || row >= count())
        return {};
    const qint32 slot = m_slotOfRow[size_t(row)];
    if (slot >= 0) {
        // Stamping the clock marks the icon as just used, so eviction takes other slots first.
        m_slots[size_t(slot)].used = ++m_clock;
        return m_slots[size_t(slot)].image;
    }
    // The flag keeps a row from entering the queue twice before it is flushed.
    if (!m_isWanted[size_t(row)]) {
        m_isWanted[size_t(row)] = true;
        m_wanted.append(row);
        // Gathered while the windows paint, asked for once they are done.
        if (!m_flushPending) {
            m_flushPending = true;
            QTimer::singleShot(0, this, &IconList::flushWanted);
        }
    }
    return {};
}

QImage IconList::iconNow(int row)
{
    if (holds(row))
        return icon(row);
    if (row < 0 || row >= count())
        return {};
    const QImage image = LoadAnimalIcon(m_register.FieldOf(row, Field::NAM).toString());
    hold(row, image);
    return image;
}

void IconList::flushWanted()
{
    m_flushPending = false;
    QList<int> rows;
    // Swapping empties the queue first, so rows asked for while the signal's handlers run start a
    // new batch.
    rows.swap(m_wanted);
    for (int row : std::as_const(rows)) {
        // Rows may have been removed since they were queued, so indices past the end are left
        // alone.
        if (row < count())
            m_isWanted[size_t(row)] = false;
    }
    if (!rows.isEmpty())
        emit iconsWanted(rows);
}

void IconList::hold(int row, const QImage &image)
{
    qint32 slot = m_slotOfRow[size_t(row)];
    if (slot < 0) {
        // Slots grow until Capacity; after that, each new row takes over the slot with the
        // smallest stamp.
        if (m_slots.size() < size_t(Capacity)) {
            slot = qint32(m_slots.size());
            m_slots.emplace_back();
        } else {
            // The icon used longest ago makes room.
            const auto oldest = std::min_element(m_slots.begin(), m_slots.end(),
                                                 [](const Slot &a, const Slot &b) { return a.used < b.used; });
            slot = qint32(oldest - m_slots.begin());
            // The evicted row goes back to not held; a slot emptied by rowRemoved has row -1 and
            // nothing to unlink.
            if (oldest->row >= 0)
                m_slotOfRow[size_t(oldest->row)] = -1;
        }
        m_slotOfRow[size_t(row)] = slot;
    }
    Slot &s = m_slots[size_t(slot)];
    s.image = image;
    s.row = row;
    s.used = ++m_clock;
}

void IconList::setIcon(int row, const QImage &icon)
{
    if (row < 0 || row >= count())
        return;
    hold(row, icon);
    emit iconChanged(row);
}

void IconList::deliver(const QList<int> &rows, const QStringList &names, const QList<QImage> &icons)
{
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const int row = rows.at(i);
        // A name mismatch means the row now holds another animal, so the icon read for the old one
        // is skipped.
        if (row < 0 || row >= count() || m_register.FieldOf(row, Field::NAM) != names.at(i))
            continue;
        hold(row, icons.at(i));
        emit iconChanged(row);
    }
}

void IconList::clear()
{
    m_slots.clear();
    std::fill(m_slotOfRow.begin(), m_slotOfRow.end(), -1);
}

void IconList::rowsReset(int count)
{
    m_slots.clear();
    m_slotOfRow.assign(size_t(count), -1);
    m_isWanted.assign(size_t(count), false);
    m_wanted.clear();
    emit changed();
}

void IconList::rowAppended(int row)
{
    // Slots at ROW or after move down one row so they stay with their animals.
    m_slotOfRow.insert(m_slotOfRow.begin() + row, -1);
    m_isWanted.insert(m_isWanted.begin() + row, false);
    for (Slot &s : m_slots) {
        if (s.row >= row)
            ++s.row;
    }
    emit changed();
}

void IconList::rowRemoved(int row)
{
    if (row < 0 || row >= count())
        return;
    const qint32 slot = m_slotOfRow[size_t(row)];
    if (slot >= 0) {
        // The slot stays in the list but emptied, and its zero stamp makes it an early choice for
        // eviction.
        m_slots[size_t(slot)].row = -1;
        m_slots[size_t(slot)].image = QImage();
        m_slots[size_t(slot)].used = 0;
    }
    m_slotOfRow.erase(m_slotOfRow.begin() + row);
    m_isWanted.erase(m_isWanted.begin() + row);
    for (Slot &s : m_slots) {
        if (s.row > row)
            --s.row;
    }
    // Queued row numbers no longer match after the shift, so they are dropped.
    m_wanted.clear();
    emit changed();
}

void IconList::rowsSwapped(int i, int j)
{
    if (i < 0 || j < 0 || i >= count() || j >= count())
        return;
    std::swap(m_slotOfRow[size_t(i)], m_slotOfRow[size_t(j)]);
    for (int row : {i, j}) {
        if (m_slotOfRow[size_t(row)] >= 0)
            m_slots[size_t(m_slotOfRow[size_t(row)])].row = row;
    }
    emit changed();
}

void IconList::rowsReordered(const QList<int> &order)
{
    // ORDER gives each new row its old row: with {2, 0, 1}, new row 0 takes the slot that old row
    // 2 had.
    std::vector<qint32> moved(order.size());
    for (qsizetype k = 0; k < order.size(); ++k) {
        moved[size_t(k)] = m_slotOfRow[size_t(order.at(k))];
        if (moved[size_t(k)] >= 0)
            m_slots[size_t(moved[size_t(k)])].row = int(k);
    }
    m_slotOfRow = std::move(moved);
    m_isWanted.assign(m_slotOfRow.size(), false);
    m_wanted.clear();
    emit changed();
}

} // namespace Gorvane::Gui
