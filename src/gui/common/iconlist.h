#pragma once

#include "core/register/animalregister.h"

#include <QImage>
#include <QList>
#include <QObject>

namespace Gorvane::Gui {

// One 64 x 64 icon per register row, kept aligned with the register row for row. Rows whose
// picture has not been loaded (or has none) hold a null image.
class IconList : public QObject, public RegisterRowListener
{
    Q_OBJECT

public:
    explicit IconList(TAnimalRegister &reg, QObject *parent = nullptr);
    ~IconList() override;

    int count() const { return int(m_icons.size()); }
    QImage icon(int row) const { return m_icons.value(row); }
    void setIcon(int row, const QImage &icon);

    void rowsReset(int count) override;
    void rowAppended(int row) override;
    void rowRemoved(int row) override;
    void rowsSwapped(int i, int j) override;
    void rowsReordered(const QList<int> &order) override;

signals:
    void iconChanged(int row);
    void changed();

private:
    TAnimalRegister &m_register;
    QList<QImage> m_icons;
};

inline constexpr int IconSize = 64;

// The icon list of the main window.
IconList &iconList();

} // namespace Gorvane::Gui
