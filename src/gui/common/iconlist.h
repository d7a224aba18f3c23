#pragma once

#include "core/register/animalregister.h"

#include <QImage>
#include <QList>
#include <QObject>

#include <vector>

namespace Gorvane::Gui {

// The animals' 64 x 64 icons, kept for the cards on screen: a bounded cache aligned with the
// register row for row, so that a register of a million animals holds a few thousand icons, not
// a million. An icon asked for and not held is wanted: the main window's loader decodes the
// wanted icons in worker threads and hands them back, and the cards repaint as they arrive.
class IconList : public QObject, public RegisterRowListener
{
    Q_OBJECT

public:
    explicit IconList(TAnimalRegister &reg, QObject *parent = nullptr);
    ~IconList() override;

    // The icons held at most.
    static constexpr int Capacity = 2048;

    int count() const { return int(m_slotOfRow.size()); }
    // The icon of ROW when it is held (a null image for an animal without a picture); otherwise
    // a null image, and the icon is wanted.
    QImage icon(int row);
    // Whether the icon of ROW is held (loaded, or set).
    bool holds(int row) const;
    // The icon of ROW, read from the animal's files at once when it is not held (the printed
    // list, the tree picture).
    QImage iconNow(int row);
    // Sets the icon of ROW (the card editor's cut icon; a null image for none).
    void setIcon(int row, const QImage &icon);
    // Takes icons the loader read: ROWS[i] got ICONS[i] from the files of NAMES[i]; an icon whose
    // row holds another animal by now is dropped.
    void deliver(const QList<int> &rows, const QStringList &names, const QList<QImage> &icons);
    // Whether icons were asked for that have not gone to the loader yet.
    bool hasWanted() const { return !m_wanted.isEmpty(); }
    // Forgets every icon, so that all are read anew.
    void clear();

    void rowsReset(int count) override;
    void rowAppended(int row) override;
    void rowRemoved(int row) override;
    void rowsSwapped(int i, int j) override;
    void rowsReordered(const QList<int> &order) override;

signals:
    void iconChanged(int row);
    void changed();
    // Rows whose icons were asked for and are not held, gathered while the windows paint.
    void iconsWanted(const QList<int> &rows);

private:
    struct Slot
    {
        QImage image;
        int row = -1;
        quint64 used = 0;
    };
    void hold(int row, const QImage &image);
    void flushWanted();

    TAnimalRegister &m_register;
    std::vector<qint32> m_slotOfRow; // -1: not held
    std::vector<Slot> m_slots;
    quint64 m_clock = 0;
    QList<int> m_wanted;
    std::vector<bool> m_isWanted;
    bool m_flushPending = false;
};

inline constexpr int IconSize = 64;

// The icon list of the main window.
IconList &iconList();

} // namespace Gorvane::Gui
