#include "core/register/animalregister.h"

#include "core/register/animalnames.h"
#include "core/text/textutil.h"

#include <QHashFunctions>

#include <bit>
#include <numeric>

namespace Gorvane {

TAnimalRegister::TAnimalRegister() = default;

TAnimalRegister::TAnimalRegister(const TAnimalRegister &other) : m_store(other.m_store) {}

TAnimalRegister &TAnimalRegister::operator=(const TAnimalRegister &other)
{
    if (this != &other) {
        m_store = other.m_store;
        nameChanged();
        for (RegisterRowListener *l : m_listeners)
            l->rowsReset(count());
    }
    return *this;
}

TAnimalRegister &animalRegister()
{
    static TAnimalRegister reg;
    return reg;
}

QStringView TAnimalRegister::FieldOf(int row, Field field) const
{
    if (!isValidRow(row))
        return {};
    return m_store.value(row, field);
}

QStringList TAnimalRegister::valuesOf(Field field) const
{
    QStringList values;
    values.reserve(count());
    for (int row = 0; row < count(); ++row)
        values.append(m_store.value(row, field).toString());
    return values;
}

AnimalValues TAnimalRegister::rowValues(int row) const
{
    AnimalValues values;
    if (isValidRow(row)) {
        for (int f = 0; f < FieldCount; ++f)
            values[size_t(f)] = m_store.value(row, Field(f)).toString();
    }
    return values;
}

void TAnimalRegister::SetField(int row, Field field, QStringView value)
{
    if (!isValidRow(row))
        return;
    // The data file cannot hold ";", CR or LF in a value, whatever path the value came by.
    if (HasDataSeparator(value))
        m_store.replaceValue(row, field, WithoutDataSeparators(value));
    else
        m_store.replaceValue(row, field, value);
    if (field == Field::NAM)
        nameChanged();
}

void TAnimalRegister::ClearRegister()
{
    m_store.clear();
    nameChanged();
    for (RegisterRowListener *l : m_listeners)
        l->rowsReset(0);
}

void TAnimalRegister::AppendAnimal(const AnimalValues &values)
{
    bool clean = true;
    for (const QString &value : values)
        clean = clean && !HasDataSeparator(value);
    if (clean) {
        m_store.append(values);
    } else {
        AnimalValues cleaned;
        for (int f = 0; f < FieldCount; ++f)
            cleaned[size_t(f)] = WithoutDataSeparators(values[size_t(f)]);
        m_store.append(cleaned);
    }
    nameChanged();
    const int row = count() - 1;
    for (RegisterRowListener *l : m_listeners)
        l->rowAppended(row);
}

void TAnimalRegister::appendPlaceholder()
{
    AppendAnimal(AnimalValues{});
}

void TAnimalRegister::removeRow(int row)
{
    if (!isValidRow(row))
        return;
    m_store.remove(row);
    nameChanged();
    for (RegisterRowListener *l : m_listeners)
        l->rowRemoved(row);
}

void TAnimalRegister::SwapAnimals(int i, int j)
{
    if (!isValidRow(i) || !isValidRow(j) || i == j)
        return;
    std::vector<int> order(static_cast<size_t>(count()));
    std::iota(order.begin(), order.end(), 0);
    std::swap(order[size_t(i)], order[size_t(j)]);
    m_store.reorder(order);
    nameChanged();
    for (RegisterRowListener *l : m_listeners)
        l->rowsSwapped(i, j);
}

void TAnimalRegister::reorder(const QList<int> &order)
{
    if (order.size() != count())
        return;
    m_store.reorder(std::vector<int>(order.cbegin(), order.cend()));
    nameChanged();
    for (RegisterRowListener *l : m_listeners)
        l->rowsReordered(order);
}

void TAnimalRegister::replaceAll(const std::array<QStringList, FieldCount> &columns)
{
    RowStore store;
    const qsizetype rows = columns[0].size();
    store.reserve(rows);
    AnimalValues values;
    for (qsizetype row = 0; row < rows; ++row) {
        bool clean = true;
        for (int f = 0; f < FieldCount; ++f) {
            values[size_t(f)] = columns[size_t(f)].at(row);
            clean = clean && !HasDataSeparator(values[size_t(f)]);
        }
        if (!clean) {
            for (QString &value : values)
                value = WithoutDataSeparators(value);
        }
        store.append(values);
    }
    replaceAll(std::move(store));
}

void TAnimalRegister::replaceAll(RowStore &&store)
{
    m_store = std::move(store);
    nameChanged();
    for (RegisterRowListener *l : m_listeners)
        l->rowsReset(count());
}

void TAnimalRegister::swapContent(TAnimalRegister &other)
{
    std::swap(m_store, other.m_store);
    nameChanged();
    other.nameChanged();
    for (RegisterRowListener *l : m_listeners)
        l->rowsReset(count());
}

namespace {

// The slot of KEY in a table of MASK + 1 slots, probing linearly from its hash; SAMEKEY tells
// whether the row in a slot has that key.
template<typename SameKey>
size_t findSlot(const std::vector<qint32> &table, size_t mask, QStringView key, SameKey sameKey)
{
    size_t slot = qHash(key) & mask;
    while (table[slot] != 0 && !sameKey(table[slot] - 1))
        slot = (slot + 1) & mask;
    return slot;
}

} // namespace

bool TAnimalRegister::NameExists(QStringView name) const
{
    const NameIndex &index = nameIndex();
    const size_t slot = findSlot(index.byExact, index.mask, name,
                                 [&](int row) { return m_store.value(row, Field::NAM) == name; });
    return index.byExact[slot] != 0;
}

int TAnimalRegister::FindAnimal(QStringView name) const
{
    if (Text::IsBlank(name))
        return -1;
    const QStringView key = name.trimmed();
    const NameIndex &index = nameIndex();
    const size_t slot = findSlot(index.byTrimmed, index.mask, key,
                                 [&](int row) { return m_store.value(row, Field::NAM).trimmed() == key; });
    return index.byTrimmed[slot] - 1;
}

QString TAnimalRegister::LifeSpan(int row) const
{
    if (!isValidRow(row))
        return {};
    const QStringView birth = FieldOf(row, Field::BEG);
    const QStringView death = FieldOf(row, Field::END);
    if (Text::IsBlank(birth) && Text::IsBlank(death))
        return {};
    QString span = QLatin1Char('(') + birth;
    if (!death.trimmed().isEmpty())
        span += QLatin1Char('-') + death;
    return span + QLatin1Char(')');
}

bool TAnimalRegister::isPlaceholderOnly() const
{
    if (count() != 1)
        return false;
    return m_store.line(0).count(u';') == m_store.line(0).size();
}

void TAnimalRegister::addListener(RegisterRowListener *listener)
{
    if (!m_listeners.contains(listener))
        m_listeners.append(listener);
}

void TAnimalRegister::removeListener(RegisterRowListener *listener)
{
    m_listeners.removeAll(listener);
}

void TAnimalRegister::nameChanged()
{
    m_nameIndexValid = false;
}

const TAnimalRegister::NameIndex &TAnimalRegister::nameIndex() const
{
    if (m_nameIndexValid)
        return m_index;
    const size_t slotCount = std::bit_ceil(size_t(count()) * 2 + 2);
    m_index.mask = slotCount - 1;
    m_index.byTrimmed.assign(slotCount, 0);
    m_index.byExact.assign(slotCount, 0);
    // In row order, so that the first row of a name is the one the index keeps.
    for (int row = 0; row < count(); ++row) {
        const QStringView name = m_store.value(row, Field::NAM);
        const size_t exact = findSlot(m_index.byExact, m_index.mask, name,
                                      [&](int other) { return m_store.value(other, Field::NAM) == name; });
        if (m_index.byExact[exact] == 0)
            m_index.byExact[exact] = row + 1;
        const QStringView key = name.trimmed();
        if (key.isEmpty())
            continue;
        const size_t trimmed = findSlot(m_index.byTrimmed, m_index.mask, key, [&](int other) {
            return m_store.value(other, Field::NAM).trimmed() == key;
        });
        if (m_index.byTrimmed[trimmed] == 0)
            m_index.byTrimmed[trimmed] = row + 1;
    }
    m_nameIndexValid = true;
    return m_index;
}

} // namespace Gorvane
