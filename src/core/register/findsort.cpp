#include "core/register/findsort.h"

#include "core/prefs/texts.h"
#include "core/text/datetext.h"
#include "core/text/textutil.h"

#include <QDate>

#include <algorithm>
#include <numeric>
#include <string_view>
#include <vector>

namespace Gorvane {

namespace {

// Capitals for a-z only: the find dialog leaves every other letter as it is.
QString upperLatin(QStringView text)
{
    QString out = text.toString();
    for (QChar &c : out) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    }
    return out;
}

bool containsUpper(QStringView field, const QString &needle)
{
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
        if (!Text::IsBlank(*text))
            active.append({field, upperLatin(text->trimmed())});
    }
    if (active.isEmpty())
        return -1;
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
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return days[a] < days[b]; });
    } else {
        const Field field = key == SortKey::Name ? Field::NAM : key == SortKey::Father ? Field::FAT : Field::MOT;
        // Character codes compared as they stand; the first four of each name packed into one
        // number settle most comparisons without reading the names.
        struct Key
        {
            quint64 prefix;
            QStringView text;
            int row;
        };
        std::vector<Key> keys(static_cast<size_t>(n));
        for (int row = 0; row < n; ++row) {
            const QStringView text = reg.FieldOf(row, field);
            quint64 prefix = 0;
            for (qsizetype i = 0; i < 4; ++i)
                prefix = (prefix << 16) | (i < text.size() ? text[i].unicode() : 0);
            keys[size_t(row)] = {prefix, text, row};
        }
        std::sort(keys.begin(), keys.end(), [](const Key &a, const Key &b) {
            if (a.prefix != b.prefix)
                return a.prefix < b.prefix;
            const std::u16string_view x(a.text.utf16(), size_t(a.text.size()));
            const std::u16string_view y(b.text.utf16(), size_t(b.text.size()));
            const int c = x.compare(y);
            return c != 0 ? c < 0 : a.row < b.row;
        });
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
    const qsizetype i = words.indexOf(word);
    return i < 0 ? SortKey::None : SortKey(int(i));
}

} // namespace Gorvane
