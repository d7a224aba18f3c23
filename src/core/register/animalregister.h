#pragma once

#include "core/register/fields.h"
#include "core/register/rowstore.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace Gorvane {

// Told of every change to the rows of a register, so that lists kept parallel to it (the main
// window's icons) stay aligned row for row.
class RegisterRowListener
{
public:
    virtual ~RegisterRowListener() = default;
    virtual void rowsReset(int count) = 0;
    virtual void rowAppended(int row) = 0;
    virtual void rowRemoved(int row) = 0;
    virtual void rowsSwapped(int i, int j) = 0;
    // Rows reordered at once: the row now at position k was at ORDER[k] before.
    virtual void rowsReordered(const QList<int> &order) = 0;
};

// The animal register: one row of 23 text fields per animal, held compactly (RowStore). Parents
// are referred to by name, so the register is also the family graph. Never empty once loaded:
// a data file without lines gives one row of empty fields, the placeholder row.
class TAnimalRegister
{
public:
    TAnimalRegister();
    // A copy has the rows and none of the listeners.
    TAnimalRegister(const TAnimalRegister &other);
    TAnimalRegister &operator=(const TAnimalRegister &other);

    int count() const { return m_store.count(); }
    bool isValidRow(int row) const { return row >= 0 && row < count(); }

    // The value of a field; "" for a row outside the register. The view stays valid until the
    // register is next cleared, replaced or loaded: copy it (toString()) to keep it longer.
    QStringView FieldOf(int row, Field field) const
    {
        return isValidRow(row) ? m_store.value(row, field) : QStringView();
    }
    AnimalValues rowValues(int row) const;
    // Every row's value of one field, in register order.
    QStringList valuesOf(Field field) const;

    void SetField(int row, Field field, QStringView value);
    void ClearRegister();
    void AppendAnimal(const AnimalValues &values);
    // Appends the placeholder row of 23 empty fields.
    void appendPlaceholder();
    void removeRow(int row);
    void SwapAnimals(int i, int j);
    // Reorders all rows at once: the row at position k afterwards is ORDER[k] of before.
    void reorder(const QList<int> &order);
    // Replaces the whole register with COLUMNS (all of equal length).
    void replaceAll(const std::array<QStringList, FieldCount> &columns);
    // Replaces the whole register with the rows of STORE, as the data-file reader filled it.
    void replaceAll(RowStore &&store);
    // A row's values joined by ";": its data-file line without the line end.
    QStringView lineOf(int row) const { return m_store.line(row); }
    // Exchanges every row with OTHER's (its listeners are not told); this register's listeners
    // see the rows reset.
    void swapContent(TAnimalRegister &other);

    // True if some row's NAM is exactly NAME (letter case and spaces count).
    bool NameExists(QStringView name) const;
    // The first row whose trimmed NAM is the trimmed NAME exactly, or -1; -1 for a blank name.
    int FindAnimal(QStringView name) const;
    // FindAnimal of every row's value of PARENTFIELD (FAT or MOT), for whatever walks the
    // family graph: the same rows, found many at a time, which is much faster on a large
    // register than one by one.
    std::vector<int> parentRows(Field parentField) const;
    // "(2001-2010)", "(2001)", "(-2010)", or "" when both dates are blank.
    QString LifeSpan(int row) const;
    // True when the register holds only the placeholder row.
    bool isPlaceholderOnly() const;

    void addListener(RegisterRowListener *listener);
    void removeListener(RegisterRowListener *listener);

private:
    // Rows by trimmed name: open addressing over row numbers, each slot with the name's hash
    // beside the row (row + 1 in the low half, 0 for an empty slot), so that a probe reads a
    // row's name only when the hashes agree. The index holds no name of its own.
    struct NameIndex
    {
        std::vector<quint64> entries;
        size_t mask = 0;
    };

    void nameChanged();
    const NameIndex &nameIndex() const;
    size_t findSlot(QStringView key, quint32 hash) const;

    RowStore m_store;
    QList<RegisterRowListener *> m_listeners;
    mutable NameIndex m_index;
    mutable bool m_nameIndexValid = false;
};

// The one register of the running program.
TAnimalRegister &animalRegister();

} // namespace Gorvane
