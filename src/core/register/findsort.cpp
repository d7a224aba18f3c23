/*
 * Finds the next row whose name, father or mother contains a search text, and sorts the register
 * by a date or a name field. The search gathers the non-blank criteria once, with a-z in capitals,
 * and then scans rows from a start index. The sort computes every row's key first, orders the row
 * indices, and then calls reorder once, returning that order. sortKeyFromWord maps a word to the
 * key at the same position.
 */
#include "core/register/findsort.h"

#include "core/prefs/texts.h"
#include "core/text/datetext.h"
#include "core/text/textutil.h"

#include <QDate>

#include <algorithm>
#include <array>
#include <numeric>
#include <string_view>
#include <vector>

namespace Gorvane {

namespace {

// Capitals for a-z only: the find dialog leaves every other letter as it is.
QString upperLatin(QStringView text)
{
    QString out = text.toString();
    // Subtracting 32 maps a-z onto A-Z, so "rex" finds "REX", while "ä" still does not find "Ä".
    for (QChar &c : out) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    }
    return out;
}

bool containsUpper(QStringView field, const QString &needle)
{
    // The needle is already in capitals and trimmed; the field is put into capitals anew on each
    // test and is not trimmed.
    return upperLatin(field).contains(needle);
}

} // namespace

int FindNextAnimal(const TAnimalRegister &reg, const FindCriteria &criteria, int from)
{
    struct Criterion
    {
        Field field;
        QString needle;
    };
    QList<Criterion> active;
    const std::pair<Field, const QString *> all[] = {
        {Field::NAM, &criteria.name}, {Field::FAT, &criteria.father}, {Field::MOT, &criteria.mother}};
    for (const auto &[field, text] : all) {
        // Only the needle is trimmed, so a needle of "  max " searches for "MAX".
        if (!Text::IsBlank(*text))
            active.append({field, upperLatin(text->trimmed())});
    }
    if (active.isEmpty())
        return -1;
    // A negative FROM starts at row 0; one matching criterion is enough for a row.
    for (int row = std::max(0, from); row < reg.count(); ++row) {
        for (const Criterion &c : active) {
            if (containsUpper(reg.FieldOf(row, c.field), c.needle))
                return row;
        }
    }
    return -1;
}

QList<int> SortRegister(TAnimalRegister &reg, SortKey key, ProgressSink &progress)
{
    const int n = reg.count();
    ProgressScope scope(progress, tx("task_sorting"), std::max(0, n - 1));
    // The scope is opened before this return, so progress is shown even when nothing is sorted.
    if (key == SortKey::None || n < 2)
        return {};
    QList<int> order(n);
    std::iota(order.begin(), order.end(), 0);

    if (key == SortKey::Birth || key == SortKey::Death) {
        const Field field = key == SortKey::Birth ? Field::BEG : Field::END;
        QList<qint64> days(n);
        for (int row = 0; row < n; ++row)
            days[row] = Dates::ParseDateText(reg.FieldOf(row, field).trimmed()).toJulianDay();
        scope.step(n / 2);
        // stable_sort keeps rows with equal days in their register order.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return days[a] < days[b]; });
    } else {
        const Field field = key == SortKey::Name ? Field::NAM : key == SortKey::Father ? Field::FAT : Field::MOT;
        // Character codes compared as they stand. The first 24 of each name packed into numbers
        // settle nearly every comparison without reading the names themselves, which lie all
        // over memory (names of a breed share long beginnings: "Argo Oak Valley 100108").
        constexpr int Words = 6;
        struct Key
        {
            std::array<quint64, Words> prefix;
            QStringView text;
            int row;
        };
        std::vector<Key> keys(static_cast<size_t>(n));
        for (int row = 0; row < n; ++row) {
            const QStringView text = reg.FieldOf(row, field);
            Key &key = keys[size_t(row)];
            for (int word = 0; word < Words; ++word) {
                // Four UTF-16 units fill one 64-bit word, the first unit in the top 16 bits. A
                // shorter name is padded with 0, so "AB" gives 0x0041004200000000 and sorts before
                // "ABC", as a full comparison would.
                quint64 prefix = 0;
                for (qsizetype i = word * 4; i < word * 4 + 4; ++i)
                    prefix = (prefix << 16) | (i < text.size() ? text[i].unicode() : 0);
                key.prefix[size_t(word)] = prefix;
            }
            key.text = text;
            key.row = row;
        }
        // The arrays compare word by word, and only equal 24-unit prefixes fall back to the full
        // text. Ties fall to the row index, so equal names keep their order.
        std::sort(keys.begin(), keys.end(), [](const Key &a, const Key &b) {
            if (a.prefix != b.prefix)
                return a.prefix < b.prefix;
            const std::u16string_view x(a.text.utf16(), size_t(a.text.size()));
            const std::u16string_view y(b.text.utf16(), size_t(b.text.size()));
            const int c = x.compare(y);
            return c != 0 ? c < 0 : a.row < b.row;
        });
        // order[k] is the original row of the key now at position k.
        for (int k = 0; k < n; ++k)
            order[k] = keys[size_t(k)].row;
    }
    scope.step(n - 1);
    reg.reorder(order);
    return order;
}

SortKey sortKeyFromWord(const QString &word)
{
    static const QStringList words = {QStringLiteral("birth"), QStringLiteral("death"), QStringLiteral("name"),
                                      QStringLiteral("father"), QStringLiteral("mother")};
    // The list position equals the enum value; the match is exact and case-sensitive.
    const qsizetype i = words.indexOf(word);
    return i < 0 ? SortKey::None : SortKey(int(i));
}

} // namespace Gorvane
