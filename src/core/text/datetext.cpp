#include "core/text/datetext.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

#include <QLocale>
#include <QStringList>
#include <QVarLengthArray>

#include "core/prefs/texts.h"

namespace Gorvane::Dates {

namespace {

// Date texts are short; their working copies live on the stack.
using Buffer = QVarLengthArray<QChar, 40>;

// The order of day, month and year in a pattern, by the first "d", "m"/"M" and "y" in it.
enum class Order { None, DayMonthYear, MonthDayYear, YearMonthDay, YearDayMonth };

Order orderOf(QStringView pattern)
{
    qsizetype d = -1, m = -1, y = -1;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const char16_t c = pattern.at(i).unicode();
        if (c == u'd' && d < 0)
            d = i;
        else if ((c == u'm' || c == u'M') && m < 0)
            m = i;
        else if (c == u'y' && y < 0)
            y = i;
        if (d >= 0 && m >= 0 && y >= 0)
            break;
    }
    if (d < 0 || m < 0 || y < 0)
        return Order::None;
    if (d < m && m < y)
        return Order::DayMonthYear;
    if (m < d && d < y)
        return Order::MonthDayYear;
    if (y < m && m < d)
        return Order::YearMonthDay;
    if (y < d && d < m)
        return Order::YearDayMonth;
    return Order::None;
}

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

bool isDateSeparator(QChar c)
{
    return c == QLatin1Char('.') || c == QLatin1Char('/') || c == QLatin1Char('-');
}

bool isBlank(QStringView s)
{
    for (QChar c : s) {
        if (!c.isSpace() && c.category() != QChar::Other_Control)
            return false;
    }
    return true;
}

void append(Buffer &out, QStringView s)
{
    out.append(s.data(), s.size());
}

// The day, month and year joined by SEP in the order of the pattern; nothing for an
// unrecognised pattern.
void composeInto(Buffer &out, QStringView day, QStringView month, QStringView year, Order order, QChar sep)
{
    QStringView first, second, third;
    switch (order) {
    case Order::DayMonthYear: first = day; second = month; third = year; break;
    case Order::MonthDayYear: first = month; second = day; third = year; break;
    case Order::YearMonthDay: first = year; second = month; third = day; break;
    case Order::YearDayMonth: first = year; second = day; third = month; break;
    case Order::None: return;
    }
    append(out, first);
    out.append(sep);
    append(out, second);
    out.append(sep);
    append(out, third);
}

// Splits S at every SEP into at most N views; returns the number of parts there are in all,
// which may be more than N.
template<std::size_t N>
qsizetype splitAt(QStringView s, QChar sep, std::array<QStringView, N> &parts)
{
    qsizetype count = 0;
    qsizetype start = 0;
    for (;;) {
        const qsizetype at = s.indexOf(sep, start);
        const QStringView part = at < 0 ? s.mid(start) : s.mid(start, at - start);
        if (qsizetype(count) < qsizetype(N))
            parts[count] = part;
        ++count;
        if (at < 0)
            return count;
        start = at + 1;
    }
}

// Pads each of exactly three parts to two characters: 5.3.2001 becomes 05.03.2001. Any other
// number of parts leaves the text as it is.
void padInto(Buffer &out, QStringView text, QChar sep)
{
    std::array<QStringView, 3> parts;
    if (splitAt(text, sep, parts) != 3) {
        append(out, text);
        return;
    }
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            out.append(sep);
        if (parts[i].size() < 2)
            out.append(QLatin1Char('0'));
        append(out, parts[i]);
    }
}

// A part written with digits only, MIN to MAX of them; -1 otherwise.
int readNumber(QStringView s, qsizetype min, qsizetype max)
{
    if (s.size() < min || s.size() > max)
        return -1;
    int value = 0;
    for (QChar c : s) {
        if (!isAsciiDigit(c))
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// Reads "day sep month sep year" in ORDER: one or two digits for day and month, four for
// the year. Two-digit years and trailing times are not dates here.
QDate readDate(QStringView text, Order order, QChar sep)
{
    std::array<QStringView, 3> parts;
    if (order == Order::None || splitAt(text.trimmed(), sep, parts) != 3)
        return {};
    QStringView day, month, year;
    switch (order) {
    case Order::DayMonthYear: day = parts[0]; month = parts[1]; year = parts[2]; break;
    case Order::MonthDayYear: month = parts[0]; day = parts[1]; year = parts[2]; break;
    case Order::YearMonthDay: year = parts[0]; month = parts[1]; day = parts[2]; break;
    case Order::YearDayMonth: year = parts[0]; day = parts[1]; month = parts[2]; break;
    case Order::None: break;
    }
    const int d = readNumber(day, 1, 2);
    const int m = readNumber(month, 1, 2);
    const int y = readNumber(year, 4, 4);
    if (d < 0 || m < 0 || y < 0)
        return {};
    return QDate(y, m, d); // invalid for day or month 0 and for days the month lacks
}

// The conventional forms a date text may arrive in from another format, with their fixed
// character positions: dd.mm.yyyy, mm/dd/yyyy and yyyy-mm-dd.
void rewriteForeign(Buffer &out, QStringView kept, QChar foreign, Order order, QChar sep)
{
    if (foreign == QLatin1Char('-'))
        composeInto(out, kept.mid(8, 2), kept.mid(5, 2), kept.mid(0, 4), order, sep);
    else if (foreign == QLatin1Char('/'))
        composeInto(out, kept.mid(3, 2), kept.mid(0, 2), kept.mid(6, 4), order, sep);
    else
        composeInto(out, kept.mid(0, 2), kept.mid(3, 2), kept.mid(6, 4), order, sep);
}

// The work of NormalizeDateText: writes the normalised text to OUT, or returns false when the
// text stays as it came (under a separator other than ".", "/" and "-").
bool normalizeInto(QStringView text, Order order, Buffer &out)
{
    const DateSettings &ds = dateSettings();
    const QChar sep = ds.separator;
    if (!isDateSeparator(sep))
        return false;

    // "between 2001 and 2005": the first " and " becomes "..", which marks a range. Only a text
    // with two spaces can hold it, so plain dates and "before 2001" never look the word up.
    qsizetype andAt = -1;
    qsizetype andLength = 0;
    const qsizetype firstSpace = text.indexOf(QLatin1Char(' '));
    if (firstSpace >= 0 && text.indexOf(QLatin1Char(' '), firstSpace + 1) >= 0) {
        // The padded word is kept from call to call while the language stays the same.
        static const QString andKey = QStringLiteral("code_gedcom_and");
        thread_local QString lastWord;
        thread_local QString needle;
        const QString andWord = Texts::text(andKey);
        if (andWord != lastWord || needle.isEmpty()) {
            lastWord = andWord;
            needle = QLatin1Char(' ') + andWord + QLatin1Char(' ');
        }
        if (!andWord.isEmpty()) {
            andAt = text.indexOf(needle);
            andLength = needle.size();
        }
    }

    Buffer kept;
    bool hasDot = false, hasSlash = false, hasDash = false, hasRange = false;
    auto keep = [&](QStringView part) {
        for (QChar c : part) {
            if (isAsciiDigit(c)) {
                kept.append(c);
            } else if (isDateSeparator(c)) {
                if (c == QLatin1Char('.')) {
                    hasRange = hasRange || (!kept.isEmpty() && kept.last() == QLatin1Char('.'));
                    hasDot = true;
                } else if (c == QLatin1Char('/')) {
                    hasSlash = true;
                } else {
                    hasDash = true;
                }
                kept.append(c);
            }
        }
    };
    if (andAt >= 0) {
        keep(text.left(andAt));
        keep(u"..");
        keep(text.mid(andAt + andLength));
    } else {
        keep(text);
    }
    const QStringView k(kept.constData(), kept.size());

    if (hasRange) {
        // The first year of the range: between 2001 and 2005 is 1 January 2001.
        composeInto(out, u"01", u"01", k.left(4), order, sep);
    } else if (sep == QLatin1Char('.') && (hasSlash || hasDash)) {
        rewriteForeign(out, k, hasSlash ? QLatin1Char('/') : QLatin1Char('-'), order, sep);
    } else if (sep == QLatin1Char('/') && (hasDot || hasDash)) {
        rewriteForeign(out, k, hasDot ? QLatin1Char('.') : QLatin1Char('-'), order, sep);
    } else if (sep == QLatin1Char('-') && (hasSlash || hasDot)) {
        rewriteForeign(out, k, hasSlash ? QLatin1Char('/') : QLatin1Char('.'), order, sep);
    } else if (hasDot || hasSlash || hasDash) {
        padInto(out, k, sep);
    } else if (k.isEmpty()) {
        composeInto(out, u"30", u"12", u"1899", order, sep);
    } else if (sep == QLatin1Char('-')) {
        // A year alone has always meant its last day but one under a "-" pattern.
        composeInto(out, u"30", u"12", k, order, sep);
    } else {
        composeInto(out, u"01", u"01", k, order, sep);
    }
    return true;
}

QString programPattern(const QString &qtFormat)
{
    // The program splits a date at one separator, so the first one between two kept fields
    // serves between all of them; spaces only if there is nothing else. A year always becomes
    // four digits, as two-digit years are not read back.
    QStringList fields;
    QString gap;
    QChar separator;
    qsizetype i = 0;
    while (i < qtFormat.size()) {
        const QChar c = qtFormat.at(i);
        if (c == QLatin1Char('\'')) {
            const qsizetype end = qtFormat.indexOf(QLatin1Char('\''), i + 1);
            i = end < 0 ? qtFormat.size() : end + 1;
            gap += QLatin1Char(' ');
            continue;
        }
        if (!c.isLetter()) {
            gap += c;
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < qtFormat.size() && qtFormat.at(i + run) == c)
            ++run;
        i += run;
        QString field;
        if (c == QLatin1Char('d') && run <= 2)
            field = QString(run, c);
        else if (c == QLatin1Char('M'))
            field = run <= 2 ? QString(run, c) : QStringLiteral("MM");
        else if (c == QLatin1Char('y'))
            field = QStringLiteral("yyyy");
        if (field.isEmpty())
            continue;
        if (!fields.isEmpty() && separator.isNull()) {
            for (QChar g : std::as_const(gap)) {
                // Direction marks around the separators of right-to-left languages do not count.
                if (!g.isSpace() && g.category() != QChar::Other_Format) {
                    separator = g;
                    break;
                }
            }
        }
        fields.append(field);
        gap.clear();
    }
    const QString result = fields.join(separator.isNull() ? QLatin1Char(' ') : separator);
    if (orderOf(result) == Order::None)
        return QStringLiteral("dd.MM.yyyy");
    return result.left(10);
}

QChar separatorOf(const QString &writtenDate)
{
    if (writtenDate.contains(QLatin1Char('.')))
        return QLatin1Char('.');
    if (writtenDate.contains(QLatin1Char('/')))
        return QLatin1Char('/');
    if (writtenDate.contains(QLatin1Char('-')))
        return QLatin1Char('-');
    return QLatin1Char(' ');
}

// The system's settings do not change while the program runs; IsSystemDate is asked once per
// animal, so they are worked out once.
struct SystemSettings
{
    Order order;
    QChar separator;
};

const SystemSettings &systemSettings()
{
    static const SystemSettings s{orderOf(SystemDateFormat()), SystemDateSeparator()};
    return s;
}

const char *const MonthCodes[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                     "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Splits S at SEP for the GEDCOM export: every separator ends a part, and what follows the
// last one is a part unless it is blank. Returns the number of parts (at most N kept).
template<std::size_t N>
qsizetype gedcomParts(QStringView s, QChar sep, std::array<QStringView, N> &parts)
{
    qsizetype count = 0;
    qsizetype start = 0;
    for (;;) {
        const qsizetype at = s.indexOf(sep, start);
        const QStringView part = at < 0 ? s.mid(start) : s.mid(start, at - start);
        if (at < 0 && isBlank(part))
            return count;
        if (count < qsizetype(N))
            parts[count] = part;
        ++count;
        if (at < 0)
            return count;
        start = at + 1;
    }
}

// What a piece of the pattern makes of the part at its place.
enum class Role { None, Day, Month, Year };

Role roleOf(QStringView piece, bool dayCounts)
{
    if (dayCounts && piece.contains(QLatin1Char('d')))
        return Role::Day;
    if (piece.contains(QLatin1Char('m')) || piece.contains(QLatin1Char('M')))
        return Role::Month;
    if (piece.contains(QLatin1Char('y')))
        return Role::Year;
    return Role::None;
}

// The word after the first occurrence of WORD in TEXT, trimmed; null when WORD is empty or
// not there.
std::optional<QString> textAfterWord(const QString &text, const QString &word)
{
    if (word.isEmpty())
        return std::nullopt;
    const qsizetype at = text.indexOf(word);
    if (at < 0)
        return std::nullopt;
    return text.mid(at + word.size()).trimmed();
}

} // namespace

DateSettings &dateSettings()
{
    static DateSettings settings{QStringLiteral("dd.mm.yyyy"), QLatin1Char('.')};
    return settings;
}

void SetDateFormat(const QString &pattern)
{
    DateSettings &ds = dateSettings();
    ds.format = pattern.left(10);
    if (ds.format.contains(QLatin1Char('.')))
        ds.separator = QLatin1Char('.');
    else if (ds.format.contains(QLatin1Char('-')))
        ds.separator = QLatin1Char('-');
    else if (ds.format.contains(QLatin1Char('/')))
        ds.separator = QLatin1Char('/');
}

QString dateFormatFromQt(const QString &qtPattern)
{
    return programPattern(qtPattern);
}

QString SystemDateFormat()
{
    return programPattern(QLocale::system().dateFormat(QLocale::ShortFormat));
}

QChar SystemDateSeparator()
{
    return separatorOf(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
}

void InitDateSettingsFromSystem()
{
    dateSettings().separator = SystemDateSeparator();
    SetDateFormat(SystemDateFormat());
}

QDate ZeroDate()
{
    return QDate(1899, 12, 30);
}

QDate ParseDateText(QStringView text)
{
    const DateSettings &ds = dateSettings();
    const Order order = orderOf(ds.format);
    Buffer buffer;
    const QStringView normal = normalizeInto(text, order, buffer)
                                   ? QStringView(buffer.constData(), buffer.size())
                                   : text;
    if (isBlank(normal))
        return ZeroDate();
    const QDate date = readDate(normal, order, ds.separator);
    return date.isValid() ? date : ZeroDate();
}

QString NormalizeDateText(const QString &text)
{
    Buffer buffer;
    if (!normalizeInto(text, orderOf(dateSettings().format), buffer))
        return text;
    return QString(buffer.constData(), buffer.size());
}

QString PadDateParts(const QString &text)
{
    Buffer buffer;
    padInto(buffer, text, dateSettings().separator);
    return QString(buffer.constData(), buffer.size());
}

bool IsSystemDate(const QString &text)
{
    const SystemSettings &s = systemSettings();
    return readDate(text, s.order, s.separator).isValid();
}

QString FormatPickerDate(const QDate &date)
{
    if (!date.isValid())
        return QString();
    const QString &format = dateSettings().format;
    QString result;
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format.at(i);
        const char16_t u = c.unicode();
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        // "d" and "m" write the number as it is, "dd" and "mm" with two digits; "y" and "yy"
        // the last two digits of the year, longer runs the whole year.
        if (u == u'd' || u == u'm' || u == u'M') {
            const int n = u == u'd' ? date.day() : date.month();
            result += run == 1 ? QString::number(n) : twoDigits(n);
        } else if (u == u'y') {
            const int year = date.year();
            result += run <= 2 ? twoDigits(qAbs(year) % 100)
                               : QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
        } else {
            result += QString(run, c);
        }
        i += run;
    }
    return result;
}

QString ComposeDate(const QString &day, const QString &month, const QString &year)
{
    const DateSettings &ds = dateSettings();
    Buffer buffer;
    composeInto(buffer, day, month, year, orderOf(ds.format), ds.separator);
    return QString(buffer.constData(), buffer.size());
}

QString DateToGedcom(const QString &text)
{
    const DateSettings &ds = dateSettings();
    std::array<QStringView, 4> pieces;
    const qsizetype pieceCount = std::min<qsizetype>(gedcomParts(ds.format, ds.separator, pieces), 4);
    std::array<QStringView, 4> parts;
    const qsizetype partCount = gedcomParts(text, ds.separator, parts);
    if (partCount == 0 || partCount >= 4)
        return QString();
    if (partCount == 1)
        return parts[0].toString();

    auto piece = [&](int i) { return i < pieceCount ? pieces[i] : QStringView(); };
    QStringView day, month, year;
    auto assign = [&](QStringView part, QStringView pattern, bool dayCounts) {
        switch (roleOf(pattern, dayCounts)) {
        case Role::Day: day = part; break;
        case Role::Month: month = part; break;
        case Role::Year: year = part; break;
        case Role::None: break;
        }
    };
    if (partCount == 2) {
        // A month and a year: the first part is read by the first two pieces in turn, so that
        // under day-first and month-first patterns it ends up the month.
        assign(parts[0], piece(0), false);
        assign(parts[0], piece(1), false);
        assign(parts[1], piece(2), false);
    } else {
        for (int i = 0; i < 3; ++i)
            assign(parts[i], piece(i), true);
    }

    bool isNumber = false;
    const int monthNumber = month.toInt(&isNumber);
    const bool hasCode = isNumber && monthNumber >= 1 && monthNumber <= 12;
    const QString code = hasCode ? QLatin1String(MonthCodes[monthNumber - 1]) : QString();
    const QString y = year.toString();
    if (partCount == 2 || day.contains(u"00"))
        return hasCode ? code + QLatin1Char(' ') + y : y;
    if (hasCode)
        return day.toString() + QLatin1Char(' ') + code + QLatin1Char(' ') + y;
    return day.toString() + QLatin1Char(' ') + y;
}

QString QualifiedDateToGedcom(const QString &text)
{
    if (const auto rest = textAfterWord(text, tx("code_gedcom_before")))
        return QLatin1String("BEF ") + DateToGedcom(*rest);
    if (const auto rest = textAfterWord(text, tx("code_gedcom_after")))
        return QLatin1String("AFT ") + DateToGedcom(*rest);
    if (const auto rest = textAfterWord(text, tx("code_gedcom_between"))) {
        const QString andWord = tx("code_gedcom_and");
        const qsizetype at = andWord.isEmpty() ? -1 : rest->indexOf(andWord);
        if (at < 0)
            return QLatin1String("BET ") + DateToGedcom(*rest);
        const QString first = rest->left(at).trimmed();
        const QString second = rest->mid(at + andWord.size()).trimmed();
        return QLatin1String("BET ") + DateToGedcom(first) + QLatin1String(" AND ") + DateToGedcom(second);
    }
    return DateToGedcom(text);
}

QString GedcomToDateText(const QString &text)
{
    // Up to four words; a fourth holds the rest of the line.
    std::array<QString, 4> words;
    int count = 0;
    QStringView rest = QStringView(text).trimmed();
    while (!rest.isEmpty() && count < 4) {
        const qsizetype space = count < 3 ? rest.indexOf(QLatin1Char(' ')) : -1;
        words[count++] = (space < 0 ? rest : rest.left(space)).trimmed().toString();
        rest = space < 0 ? QStringView() : rest.mid(space + 1).trimmed();
    }
    auto monthOf = [](const QString &word) {
        // The last month code that contains the word: "MA" is May. Exact case, so "Mar" is none.
        int number = 0;
        for (int i = 0; i < 12; ++i) {
            if (QLatin1StringView(MonthCodes[i], 3).contains(word))
                number = i + 1;
        }
        return twoDigits(number);
    };
    switch (count) {
    case 1: return words[0];
    case 2: return ComposeDate(QStringLiteral("00"), monthOf(words[0]), words[1]);
    case 3: return ComposeDate(words[0], monthOf(words[1]), words[2]);
    case 4: return words[0] + words[1] + words[2] + words[3];
    default: return QString();
    }
}

QDate CarryDate(int year, int month, int day)
{
    // Months beyond 12 run into later years and months below 1 into earlier ones; the day is
    // counted from the first of that month, so day 0 is the last day of the month before and
    // day -1 the day before that. Year 2021, month 12, day 40 is 9 January 2022.
    const qint64 months = qint64(year) * 12 + (month - 1);
    qint64 y = months / 12;
    qint64 m = months % 12;
    if (m < 0) {
        m += 12;
        --y;
    }
    if (y < std::numeric_limits<int>::min() || y > std::numeric_limits<int>::max())
        return ZeroDate();
    const QDate first(int(y), int(m) + 1, 1);
    if (!first.isValid())
        return ZeroDate();
    const QDate result = first.addDays(qint64(day) - 1);
    return result.isValid() ? result : ZeroDate();
}

QDate BirthdayIn1900(const QDate &date)
{
    if (!date.isValid())
        return QDate();
    // 1900 has no 29 February; such a birthday falls on 1 March.
    return CarryDate(1900, date.month(), date.day());
}

QString DateSortKey(QStringView text)
{
    if (isBlank(text))
        return QStringLiteral("00000000");
    const QDate date = ParseDateText(text);
    int year = date.year();
    const int month = date.month();
    const int day = date.day();
    QString key(8, Qt::Uninitialized);
    QChar *out = key.data();
    for (int i = 3; i >= 0; --i) {
        out[i] = QChar(u'0' + year % 10);
        year /= 10;
    }
    out[4] = QChar(u'0' + month / 10);
    out[5] = QChar(u'0' + month % 10);
    out[6] = QChar(u'0' + day / 10);
    out[7] = QChar(u'0' + day % 10);
    return key;
}

int DateSortNumber(QStringView text)
{
    if (isBlank(text))
        return 0;
    const QDate date = ParseDateText(text);
    return date.year() * 10000 + date.month() * 100 + date.day();
}

QString SystemShortDate(const QDate &date)
{
    return QLocale::system().toString(date, SystemDateFormat());
}

} // namespace Gorvane::Dates
