/*
 * Stores register rows as ";"-joined text in large append-only blocks, with a fixed-size record
 * per row that holds its text pointer, its length and the 22 separator positions. allocate hands
 * out pieces at even positions from the last block and starts a new block when it runs short.
 * append and replaceValue write a fresh line that takeRow indexes, while the loader decodes
 * straight into lineBuffer and commits with appendLine. Removing, reordering and replacing rows
 * touch only the records, so old text stays until clear().
 */
#include "core/register/rowstore.h"

#include <algorithm>
#include <cstring>

namespace Gorvane {

namespace {

// 2 MB of text a block: a register of a million animals takes some 200 of them.
constexpr qsizetype BlockChars = 1 << 20;
// The 22 positions of a long row, as 32-bit numbers, take the room of 44 characters.
constexpr qsizetype LongRowPrefix = 2 * (FieldCount - 1);

} // namespace

RowStore::RowStore() = default;
RowStore::~RowStore() = default;
RowStore::RowStore(RowStore &&other) noexcept = default;
RowStore &RowStore::operator=(RowStore &&other) noexcept = default;

RowStore::RowStore(const RowStore &other)
{
    *this = other;
}

RowStore &RowStore::operator=(const RowStore &other)
{
    if (this == &other)
        return *this;
    clear();
    reserve(other.count());
    for (int row = 0; row < other.count(); ++row) {
        const QStringView text = other.line(row);
        // Each line is copied and re-indexed as if it were loaded, so the copy packs only the live
        // text.
        std::memcpy(lineBuffer(text.size()), text.data(), size_t(text.size()) * sizeof(char16_t));
        appendLine(text.size());
    }
    return *this;
}

void RowStore::reserve(qsizetype rows)
{
    m_rows.reserve(size_t(rows));
}

void RowStore::clear()
{
    m_rows.clear();
    // shrink_to_fit also releases the records' memory; every view into the store becomes invalid
    // here.
    m_rows.shrink_to_fit();
    m_blocks.clear();
    m_free = nullptr;
    m_freeChars = 0;
    m_heldChars = 0;
}

char16_t *RowStore::allocate(qsizetype chars)
{
    // Every piece starts at an even position, so that a long row's 32-bit positions are aligned.
    const qsizetype rounded = chars + (chars & 1);
    if (rounded > m_freeChars) {
        // The rest of the previous block is abandoned but still counted in m_heldChars; a piece
        // larger than a block gets a block of its own size.
        const qsizetype size = std::max(BlockChars, rounded);
        m_blocks.push_back(std::make_unique_for_overwrite<char16_t[]>(size_t(size)));
        m_free = m_blocks.back().get();
        m_freeChars = size;
        m_heldChars += size;
    }
    char16_t *piece = m_free;
    m_free += rounded;
    m_freeChars -= rounded;
    return piece;
}

char16_t *RowStore::lineBuffer(qsizetype maxChars)
{
    // The extra character leaves room for appendLine to round an odd length up to even. Nothing is
    // reserved yet, so a rejected line leaves the space for the next one.
    if (maxChars + 1 > m_freeChars) {
        const qsizetype size = std::max(BlockChars, maxChars + 2);
        m_blocks.push_back(std::make_unique_for_overwrite<char16_t[]>(size_t(size)));
        m_free = m_blocks.back().get();
        m_freeChars = size;
        m_heldChars += size;
    }
    return m_free;
}

bool RowStore::appendLine(qsizetype length)
{
    char16_t *text = m_free;
    if (length < qsizetype(LongRow)) {
        // One pass: the positions of the ";" are the row's record.
        Row row;
        row.text = text;
        row.length = quint32(length);
        int k = 0;
        for (qsizetype i = 0; i < length; ++i) {
            if (text[i] != u';')
                continue;
            // A 23rd ";" rejects the line at once.
            if (k == FieldCount - 1)
                return false;
            row.semicolons[k++] = quint16(i);
        }
        if (k != FieldCount - 1)
            return false;
        // Advancing m_free only now is what commits the decoded text.
        const qsizetype used = length + (length & 1);
        m_free += used;
        m_freeChars -= used;
        m_rows.push_back(row);
        return true;
    }
    // A long line is counted first, so a malformed one is rejected before anything moves.
    if (QStringView(text, length).count(u';') != FieldCount - 1)
        return false;
    {
        // Rare: a row too long for 16-bit positions moves behind room for 32-bit ones.
        char16_t *room = allocate(LongRowPrefix + length);
        // memmove is used because the room starts at TEXT itself when the block has space, so
        // source and target overlap; when a new block was started, the decoded text stays readable
        // in the old one.
        std::memmove(room + LongRowPrefix, text, size_t(length) * sizeof(char16_t));
        return takeRow(room + LongRowPrefix, length);
    }
}

bool RowStore::takeRow(char16_t *text, qsizetype length)
{
    Row row;
    row.text = text;
    row.length = quint32(length);
    const bool isLong = length >= qsizetype(LongRow);
    // The 22 32-bit positions sit in the 44 characters before TEXT, which callers reserve for long
    // rows; the even start keeps them aligned.
    auto *wide = reinterpret_cast<quint32 *>(text) - (FieldCount - 1);
    int k = 0;
    for (qsizetype i = 0; i < length && k < FieldCount - 1; ++i) {
        if (text[i] != u';')
            continue;
        if (isLong)
            wide[k] = quint32(i);
        else
            row.semicolons[k] = quint16(i);
        ++k;
    }
    if (isLong)
        row.semicolons[0] = quint16(LongRow);
    m_rows.push_back(row);
    return true;
}

void RowStore::append(const AnimalValues &values)
{
    std::array<QStringView, FieldCount> views;
    for (int f = 0; f < FieldCount; ++f)
        views[size_t(f)] = values[size_t(f)];
    append(views);
}

void RowStore::append(const std::array<QStringView, FieldCount> &values)
{
    // The 22 separators plus the values, so all-empty values give a line of 22 ";".
    qsizetype length = FieldCount - 1;
    for (const QStringView value : values)
        length += value.size();
    const bool isLong = length >= qsizetype(LongRow);
    char16_t *room = allocate(length + (isLong ? LongRowPrefix : 0));
    char16_t *text = isLong ? room + LongRowPrefix : room;
    char16_t *out = text;
    for (int f = 0; f < FieldCount; ++f) {
        if (f > 0)
            *out++ = u';';
        const QStringView value = values[size_t(f)];
        // An empty view's data may be null, and memcpy must not be given a null pointer.
        if (!value.isEmpty())
            std::memcpy(out, value.utf16(), size_t(value.size()) * sizeof(char16_t));
        out += value.size();
    }
    takeRow(text, length);
}

void RowStore::replaceValue(int row, Field field, QStringView value)
{
    const QStringView old = this->value(row, field);
    const QStringView whole = line(row);
    // For the line "ab;cd;..." and field 1, BEFORE is 3 and AFTER runs from the second ";" to the
    // end.
    const qsizetype before = old.data() - whole.data();
    const qsizetype after = whole.size() - before - old.size();
    const qsizetype length = before + value.size() + after;
    const bool isLong = length >= qsizetype(LongRow);
    char16_t *room = allocate(length + (isLong ? LongRowPrefix : 0));
    char16_t *text = isLong ? room + LongRowPrefix : room;
    std::memcpy(text, whole.data(), size_t(before) * sizeof(char16_t));
    std::memcpy(text + before, value.data(), size_t(value.size()) * sizeof(char16_t));
    std::memcpy(text + before + value.size(), old.data() + old.size(), size_t(after) * sizeof(char16_t));
    takeRow(text, length);
    // The new record was appended; it takes the old one's place.
    m_rows[size_t(row)] = m_rows.back();
    m_rows.pop_back();
}

void RowStore::remove(int row)
{
    // Only the record goes; the row's text stays until clear().
    m_rows.erase(m_rows.begin() + row);
}

void RowStore::reorder(const std::vector<int> &order)
{
    std::vector<Row> moved;
    moved.reserve(order.size());
    // Each ORDER entry indexes a current row, and only the records are copied.
    for (int from : order)
        moved.push_back(m_rows[size_t(from)]);
    m_rows = std::move(moved);
}

qsizetype RowStore::bytesHeld() const
{
    // Counts the records' capacity and every block in full, abandoned tails included.
    return qsizetype(m_rows.capacity() * sizeof(Row)) + m_heldChars * qsizetype(sizeof(char16_t));
}

} // namespace Gorvane
