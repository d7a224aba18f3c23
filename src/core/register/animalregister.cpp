#include "core/register/animalregister.h"

#include "core/register/animalnames.h"
#include "core/text/textutil.h"

#include <numeric>

namespace Gorvane {

TAnimalRegister::TAnimalRegister() = default;

TAnimalRegister &animalRegister()
{
    static TAnimalRegister reg;
    return reg;
}

QStringView TAnimalRegister::FieldOf(int row, Field field) const
{
    if (!isValidRow(row))
        return {};
    return m_columns[size_t(field)].at(row);
}

QStringList TAnimalRegister::valuesOf(Field field) const
{
    return m_columns[size_t(field)];
}

AnimalValues TAnimalRegister::rowValues(int row) const
{
    AnimalValues values;
    if (isValidRow(row)) {
        for (int f = 0; f < FieldCount; ++f)
            values[size_t(f)] = m_columns[size_t(f)].at(row);
    }
    return values;
}

void TAnimalRegister::SetField(int row, Field field, QStringView value)
{
    if (!isValidRow(row))
        return;
    // The data file cannot hold ";", CR or LF in a value, whatever path the value came by.
    m_columns[size_t(field)][row] = HasDataSeparator(value) ? WithoutDataSeparators(value) : value.toString();
    if (field == Field::NAM)
        nameChanged();
}

void TAnimalRegister::ClearRegister()
{
    for (QStringList &column : m_columns)
        column.clear();
    nameChanged();
    for (RegisterRowListener *l : m_listeners)
        l->rowsReset(0);
}

void TAnimalRegister::AppendAnimal(const AnimalValues &values)
{
    for (int f = 0; f < FieldCount; ++f) {
        const QString &value = values[size_t(f)];
        m_columns[size_t(f)].append(HasDataSeparator(value) ? WithoutDataSeparators(value) : value);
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
    for (QStringList &column : m_columns)
        column.removeAt(row);
    nameChanged();
    for (RegisterRowListener *l : m_listeners)
        l->rowRemoved(row);
}

void TAnimalRegister::SwapAnimals(int i, int j)
{
    if (!isValidRow(i) || !isValidRow(j) || i == j)
        return;
    for (QStringList &column : m_columns)
        column.swapItemsAt(i, j);
    nameChanged();
    for (RegisterRowListener *l : m_listeners)
        l->rowsSwapped(i, j);
}

void TAnimalRegister::reorder(const QList<int> &order)
{
    if (order.size() != count())
        return;
    for (QStringList &column : m_columns) {
        QStringList moved;
        moved.reserve(column.size());
        for (int from : order)
            moved.append(column.at(from));
        column = std::move(moved);
    }
    nameChanged();
    for (RegisterRowListener *l : m_listeners)
        l->rowsReordered(order);
}

void TAnimalRegister::replaceAll(std::array<QStringList, FieldCount> columns)
{
    m_columns = std::move(columns);
    nameChanged();
    for (RegisterRowListener *l : m_listeners)
        l->rowsReset(count());
}

void TAnimalRegister::swapContent(TAnimalRegister &other)
{
    std::swap(m_columns, other.m_columns);
    nameChanged();
    other.nameChanged();
    for (RegisterRowListener *l : m_listeners)
        l->rowsReset(count());
}

bool TAnimalRegister::NameExists(QStringView name) const
{
    nameIndex();
    return m_exactNames.contains(name.toString());
}

int TAnimalRegister::FindAnimal(QStringView name) const
{
    if (Text::IsBlank(name))
        return -1;
    return nameIndex().value(name.trimmed().toString(), -1);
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
    for (const QStringList &column : m_columns) {
        if (!column.at(0).isEmpty())
            return false;
    }
    return true;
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

const QHash<QString, int> &TAnimalRegister::nameIndex() const
{
    if (!m_nameIndexValid) {
        m_nameIndex.clear();
        m_exactNames.clear();
        const QStringList &names = m_columns[size_t(Field::NAM)];
        m_nameIndex.reserve(names.size());
        m_exactNames.reserve(names.size());
        // Backwards, so that the first row of a name is the one that stays in the index.
        for (int row = int(names.size()) - 1; row >= 0; --row) {
            const QString &name = names.at(row);
            m_exactNames.insert(name);
            const QString key = name.trimmed();
            if (!key.isEmpty())
                m_nameIndex.insert(key, row);
        }
        m_nameIndexValid = true;
    }
    return m_nameIndex;
}

} // namespace Gorvane
