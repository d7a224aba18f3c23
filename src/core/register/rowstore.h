#pragma once

#include "core/register/fields.h"

#include <QString>
#include <QStringView>

#include <array>
#include <memory>
#include <vector>

namespace Gorvane {

using AnimalValues = std::array<QString, FieldCount>;

// The rows of a register held compactly: each row's 23 values lie one after another, joined by
// ";" exactly as its line of the data file, in a few large blocks of text; a row is a small
// record of where its text is and where each ";" stands. Reordering rows moves the records only,
// loading copies no value on its own, and the whole store is freed block by block.
//
// Text once stored is never moved or overwritten: a changed row gets new text and the old text
// stays until the store is cleared, so a view of a value stays valid until then.
class RowStore
{
public:
    RowStore();
    ~RowStore();
    RowStore(RowStore &&other) noexcept;
    RowStore &operator=(RowStore &&other) noexcept;
    // A copy holds the rows alone, packed anew.
    RowStore(const RowStore &other);
    RowStore &operator=(const RowStore &other);

    int count() const { return int(m_rows.size()); }
    void reserve(qsizetype rows);

    QStringView value(int row, Field field) const
    {
        const Row &r = m_rows[size_t(row)];
        const int f = int(field);
        const quint32 start = f == 0 ? 0 : semicolonAt(r, f - 1) + 1;
        const quint32 end = f == FieldCount - 1 ? r.length : semicolonAt(r, f);
        return QStringView(r.text + start, qsizetype(end - start));
    }
    // The row's values joined by ";": its data-file line without the line end.
    QStringView line(int row) const
    {
        const Row &r = m_rows[size_t(row)];
        return QStringView(r.text, qsizetype(r.length));
    }

    // Appends a row of VALUES (which hold no ";", CR or LF).
    void append(const AnimalValues &values);
    void append(const std::array<QStringView, FieldCount> &values);
    // A row like ROW with FIELD set to VALUE, put in ROW's place.
    void replaceValue(int row, Field field, QStringView value);
    void remove(int row);
    // Rows in a new order: the row at position k afterwards is ORDER[k] of before.
    void reorder(const std::vector<int> &order);
    void clear();

    // Loading a line without a copy of its own: room for a line of at most MAXCHARS characters,
    // which the caller decodes into, then takes it as a row when it holds exactly 22 ";" (the
    // form the program writes), returning false otherwise (the caller splits it and appends
    // its values).
    char16_t *lineBuffer(qsizetype maxChars);
    bool appendLine(qsizetype length);

    // Bytes held, for the benchmarks.
    qsizetype bytesHeld() const;

private:
    // A row: its text, its length, and where each of the 22 ";" stands. Rows of 65535
    // characters or more keep their positions as 32-bit numbers just before their text.
    struct Row
    {
        const char16_t *text;
        quint32 length;
        quint16 semicolons[FieldCount - 1];
    };
    static constexpr quint32 LongRow = 0xFFFF;

    char16_t *allocate(qsizetype chars);
    bool takeRow(char16_t *text, qsizetype length);
    static quint32 semicolonAt(const Row &row, int k)
    {
        if (row.length >= LongRow) [[unlikely]]
            return reinterpret_cast<const quint32 *>(row.text)[k - (FieldCount - 1)];
        return row.semicolons[k];
    }

    std::vector<Row> m_rows;
    std::vector<std::unique_ptr<char16_t[]>> m_blocks;
    char16_t *m_free = nullptr; // the unused end of the last block
    qsizetype m_freeChars = 0;
    qsizetype m_heldChars = 0;
};

} // namespace Gorvane
