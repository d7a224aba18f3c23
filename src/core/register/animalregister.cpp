/*
 * Holds the animal rows in a RowStore and keeps the registered listeners in step with every call
 * that adds, removes, reorders or replaces rows. Name lookups go through an open-addressing index
 * that is built lazily. Every change that can alter or move names calls nameChanged, which only
 * marks the index stale. The next FindAnimal, NameExists or parentRows rebuilds it through
 * nameIndex. SetField, AppendAnimal and the column form of replaceAll strip ";", CR and LF from
 * values on the way in.
 */
#include "core/register/animalregister.h"

#include "core/register/animalnames.h"
#include "core/text/textutil.h"

#include <QHashFunctions>

#include <bit>
#include <numeric>

namespace Gorvane {

TAnimalRegister::TAnimalRegister() = default;

// Only the rows are copied. The new register starts with its index stale and no listeners.
TAnimalRegister::TAnimalRegister(const TAnimalRegister &other) : m_store(other.m_store) {}

TAnimalRegister &TAnimalRegister::operator=(const TAnimalRegister &other)
{
    if (this != &other) {
        m_store = other.m_store;
        // The copied rows may hold other names, so the index is marked stale. This register's own
        // listeners stay and are told of the new row count.
        nameChanged();
        for (RegisterRowListener *l : m_listeners)
            l->rowsReset(count());
    }
    return *this;
}

TAnimalRegister &animalRegister()
{
    // A function-local static, built on the first call and shared by every caller after that.
    static TAnimalRegister reg;
    return reg;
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
    // A row outside the register yields an array of empty strings.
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
    // Only a name edit makes the index stale. FAT and MOT are read fresh by parentRows each time.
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
    // A clean row is appended as given. Only a row holding a separator is rebuilt field by field.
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
    // Listeners learn the index of the new last row: appending to a register of 5 rows reports row
    // 5.
    const int row = count() - 1;
    for (RegisterRowListener *l : m_listeners)
        l->rowAppended(row);
}

void TAnimalRegister::appendPlaceholder()
{
    // AnimalValues{} holds FieldCount empty strings, so its line consists only of ";", which is
    // what isPlaceholderOnly looks for.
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
    // Rows out of range and a swap of a row with itself are ignored, and listeners hear nothing.
    if (!isValidRow(i) || !isValidRow(j) || i == j)
        return;
    // The swap is done as a reorder of an identity permutation with two entries exchanged: for 4
    // rows, i = 1 and j = 3 give the order 0,3,2,1.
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
    // An order whose length differs from the row count is ignored without notice.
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
    // The row count comes from the first column, and every other column is indexed up to that
    // count.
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
            // A row with a separator in any field has all its fields cleaned. Fields without one
            // pass through unchanged.
            for (QString &value : values)
                value = WithoutDataSeparators(value);
        }
        store.append(values);
    }
    // The RowStore overload installs the rows, marks the index stale and resets the listeners.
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
    // Both indexes go stale, because each register now holds the other's names.
    nameChanged();
    other.nameChanged();
    for (RegisterRowListener *l : m_listeners)
        l->rowsReset(count());
}

namespace {

// Whether NAME trimmed is KEY (which is trimmed), without trimming in the common case of a name
// stored trimmed.
inline bool sameTrimmed(QStringView name, QStringView key)
{
    // Trimming can only shorten a name, so at equal length a plain comparison decides. A shorter
    // name never matches. For " Rex" against the key "Rex", the longer name is trimmed and then
    // compared.
    if (name.size() == key.size())
        return name == key;
    return name.size() > key.size() && name.trimmed() == key;
}

} // namespace

// The slot holding KEY's row, or the empty slot where it would go.
size_t TAnimalRegister::findSlot(QStringView key, quint32 hash) const
{
    const NameIndex &index = m_index;
    // The low bits of the hash pick the start slot. The mask is the slot count minus one, and the
    // slot count is a power of two.
    size_t slot = hash & index.mask;
    for (;;) {
        const quint64 entry = index.entries[slot];
        // An empty slot ends the probe: the key is absent, and this is where it would go.
        // nameIndex always leaves more slots than rows, so an empty slot is always reached.
        if (entry == 0)
            return slot;
        // The high half of an entry holds the hash and the low half holds row + 1. The row's name
        // is read only when the hashes agree.
        if (quint32(entry >> 32) == hash && sameTrimmed(m_store.value(int(quint32(entry)) - 1, Field::NAM), key))
            return slot;
        // Linear probing, wrapping from the last slot to slot 0.
        slot = (slot + 1) & index.mask;
    }
}

bool TAnimalRegister::NameExists(QStringView name) const
{
    // The index knows the first row of each trimmed name; names that differ only in blanks
    // around them are rare enough to be looked for one by one.
    const int first = FindAnimal(name);
    if (first < 0)
        return false;
    // An exact match can only lie at or after the first row with the same trimmed name. For
    // example, with "Rex" in row 2 and " Rex" in row 7, a search for " Rex" starts at row 2 and
    // finds row 7.
    for (int row = first; row < count(); ++row) {
        if (m_store.value(row, Field::NAM) == name)
            return true;
    }
    return false;
}

int TAnimalRegister::FindAnimal(QStringView name) const
{
    // Blank names are never indexed, so they are never found.
    if (Text::IsBlank(name))
        return -1;
    const QStringView key = name.trimmed();
    const quint32 hash = quint32(qHash(key));
    // Rebuilds the index first if it is stale. The slot is then read through m_index.
    nameIndex();
    const quint64 entry = m_index.entries[findSlot(key, hash)];
    // An empty slot holds 0, which gives -1. Otherwise the low half minus one is the row.
    return int(quint32(entry)) - 1;
}

std::vector<int> TAnimalRegister::parentRows(Field parentField) const
{
    const int n = count();
    // A child whose parent field is blank or names no row keeps -1.
    std::vector<int> rows(static_cast<size_t>(n), -1);
    nameIndex();
    // Two passes over a window of rows: the first works out the keys and fetches their slots
    // ahead, the second probes, so that the waits for memory overlap instead of adding up.
    constexpr int Window = 16;
    QStringView keys[Window];
    quint32 hashes[Window];
    for (int base = 0; base < n; base += Window) {
        // The last window may be shorter: 40 rows give the windows 0–15, 16–31 and 32–39.
        const int end = std::min(n, base + Window);
        for (int row = base; row < end; ++row) {
            const QStringView value = m_store.value(row, parentField);
            // As FindAnimal: a blank name is no parent.
            const QStringView key = Text::IsBlank(value) ? QStringView() : value.trimmed();
            keys[row - base] = key;
            // A blank key leaves its hash unset. The probing pass skips it, so the unset hash is
            // never read.
            if (key.isEmpty())
                continue;
            hashes[row - base] = quint32(qHash(key));
            // A GCC/Clang hint that loads the start slot into cache early. It does not change the
            // result.
            __builtin_prefetch(&m_index.entries[hashes[row - base] & m_index.mask]);
        }
        for (int row = base; row < end; ++row) {
            const QStringView key = keys[row - base];
            if (!key.isEmpty())
                rows[size_t(row)] = int(quint32(m_index.entries[findSlot(key, hashes[row - base])])) - 1;
        }
    }
    return rows;
}

QString TAnimalRegister::LifeSpan(int row) const
{
    if (!isValidRow(row))
        return {};
    const QStringView birth = FieldOf(row, Field::BEG);
    const QStringView death = FieldOf(row, Field::END);
    // A date that is blank alone still leaves its place: a blank birth with death 2010 gives
    // "(-2010)".
    if (Text::IsBlank(birth) && Text::IsBlank(death))
        return {};
    QString span = QLatin1Char('(') + birth;
    // Death is tested trimmed, so a death made only of blanks drops the dash: birth 2001 gives
    // "(2001)".
    if (!death.trimmed().isEmpty())
        span += QLatin1Char('-') + death;
    return span + QLatin1Char(')');
}

bool TAnimalRegister::isPlaceholderOnly() const
{
    // Only a register of exactly one row can be the placeholder.
    if (count() != 1)
        return false;
    // FieldCount empty fields join into FieldCount − 1 semicolons and nothing else. Any non-empty
    // field makes the line longer than its ";" count.
    return m_store.line(0).count(u';') == m_store.line(0).size();
}

void TAnimalRegister::addListener(RegisterRowListener *listener)
{
    // A listener added twice is kept once, so it is not told twice.
    if (!m_listeners.contains(listener))
        m_listeners.append(listener);
}

void TAnimalRegister::removeListener(RegisterRowListener *listener)
{
    m_listeners.removeAll(listener);
}

void TAnimalRegister::nameChanged()
{
    // Only a flag is set; rebuilding waits for the next lookup, so a run of edits costs one
    // rebuild.
    m_nameIndexValid = false;
}

const TAnimalRegister::NameIndex &TAnimalRegister::nameIndex() const
{
    if (m_nameIndexValid)
        return m_index;
    // Keeps the table well above the row count: 10 rows give 10*3/2+2 = 17, rounded up to 32 slots
    // with mask 31. An empty register gets 2 slots.
    const size_t slotCount = std::bit_ceil(size_t(count()) * 3 / 2 + 2);
    m_index.mask = slotCount - 1;
    m_index.entries.assign(slotCount, 0);
    // In row order, so that the first row of a name is the one the index keeps.
    for (int row = 0; row < count(); ++row) {
        const QStringView key = m_store.value(row, Field::NAM).trimmed();
        // Blank names are left out, matching FindAnimal's refusal of blank names.
        if (key.isEmpty())
            continue;
        const quint32 hash = quint32(qHash(key));
        quint64 &slot = m_index.entries[findSlot(key, hash)];
        // A later row with the same trimmed name finds the slot taken and is not stored. Storing
        // row + 1 lets 0 mark an empty slot.
        if (slot == 0)
            slot = (quint64(hash) << 32) | quint32(row + 1);
    }
    m_nameIndexValid = true;
    return m_index;
}

} // namespace Gorvane
