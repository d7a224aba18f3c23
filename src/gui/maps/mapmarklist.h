#pragma once

#include "gui/maps/mapmark.h"

#include <QList>
#include <QObject>

namespace Gorvane::Gui {

// The marks of a map, in drawing order. Every change tells the map to repaint, except between
// beginUpdate() and endUpdate(), which repaints once at the end.
class TMapMarkList : public QObject
{
    Q_OBJECT

public:
    explicit TMapMarkList(QObject *parent = nullptr) : QObject(parent) {}

    // The mark new marks are copied from: the map's default styles.
    void setPrototype(const TMapMark &prototype) { m_prototype = prototype; }
    const TMapMark &prototype() const { return m_prototype; }

    // Adds a mark with the default styles and gives it for further setting; a change made
    // through the reference shows at the next repaint (or at endUpdate()).
    TMapMark &add(const Maps::GeoPoint &position, const QString &caption);
    void remove(int index);
    void clear();
    int count() const { return int(m_marks.size()); }
    const TMapMark &at(int index) const { return m_marks.at(index); }
    TMapMark &mark(int index) { return m_marks[index]; }
    // The first mark from START on at exactly POSITION, or -1.
    int find(const Maps::GeoPoint &position, int start = 0) const;

    void beginUpdate() { ++m_updating; }
    void endUpdate();

signals:
    void changed();

private:
    void notify();

    QList<TMapMark> m_marks;
    TMapMark m_prototype;
    int m_updating = 0;
};

} // namespace Gorvane::Gui
