#pragma once

#include "core/maps/mercator.h"

#include <QList>

#include <limits>
#include <list>
#include <unordered_map>

namespace Gorvane::Maps {

// A first-in-first-out store of tiles in memory with a limit on the number of entries and on
// their bytes: adding to a full cache drops the oldest entries until the new one fits. An entry
// larger than the whole byte limit is not kept. Adding a tile that is held already replaces it.
template<typename T>
class TileCache
{
public:
    static constexpr qsizetype Unlimited = std::numeric_limits<qsizetype>::max();

    TileCache(qsizetype capacity, qint64 byteLimit) : m_capacity(capacity), m_byteLimit(byteLimit) {}

    qsizetype capacity() const { return m_capacity; }
    qint64 byteLimit() const { return m_byteLimit; }
    qsizetype count() const { return qsizetype(m_entries.size()); }
    qint64 bytes() const { return m_bytes; }

    const T *find(const Tile &tile) const
    {
        const auto it = m_index.find(tile);
        return it == m_index.end() ? nullptr : &it->second->value;
    }

    bool contains(const Tile &tile) const { return m_index.count(tile) != 0; }

    void add(const Tile &tile, T value, qint64 size)
    {
        remove(tile);
        if (size > m_byteLimit || m_capacity <= 0)
            return;
        while (!m_entries.empty() && (count() >= m_capacity || m_bytes + size > m_byteLimit))
            dropOldest();
        m_entries.push_back(Entry{tile, std::move(value), size});
        m_index.emplace(tile, std::prev(m_entries.end()));
        m_bytes += size;
    }

    void remove(const Tile &tile)
    {
        const auto it = m_index.find(tile);
        if (it == m_index.end())
            return;
        m_bytes -= it->second->size;
        m_entries.erase(it->second);
        m_index.erase(it);
    }

    void clear()
    {
        m_entries.clear();
        m_index.clear();
        m_bytes = 0;
    }

    // The tiles held, oldest first.
    QList<Tile> tiles() const
    {
        QList<Tile> list;
        for (const Entry &e : m_entries)
            list.append(e.tile);
        return list;
    }

private:
    struct Entry
    {
        Tile tile;
        T value;
        qint64 size = 0;
    };

    void dropOldest()
    {
        m_bytes -= m_entries.front().size;
        m_index.erase(m_entries.front().tile);
        m_entries.pop_front();
    }

    std::list<Entry> m_entries; // oldest first
    std::unordered_map<Tile, typename std::list<Entry>::iterator> m_index;
    qsizetype m_capacity;
    qint64 m_byteLimit;
    qint64 m_bytes = 0;
};

} // namespace Gorvane::Maps
