/*
 * Small text helpers over QString, each returning a new value and keeping no state. The three in
 * the unnamed namespace classify or cut single characters for the exported functions. XrefNumber
 * chains TextBetween into DigitsOnly, and DeleteFirst is ReplaceFirst with an empty replacement.
 * Only IsRichTextFile reads a file, and it and HexToColor report failure through a Result rather
 * than a sentinel value.
 */
#include "core/text/textutil.h"

#include <QFile>

namespace Gorvane::Text {

namespace {

bool isBlankChar(QChar c)
{
    // ASCII at once: blanks and control characters are the codes up to the blank, and DEL.
    const char16_t u = c.unicode();
    // Above ASCII, any Unicode space or control character counts, so a no-break space is blank as
    // well.
    if (u < 0x80)
        return u <= 0x20 || u == 0x7F;
    return c.isSpace() || c.category() == QChar::Other_Control;
}

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    // -1 marks a character that is no hexadecimal digit; HexToColor tests for it.
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// The first N characters of S, one fewer if the cut would split a surrogate pair.
QString leftWhole(QStringView s, qsizetype n)
{
    if (s.size() <= n)
        return s.toString();
    // A high surrogate as the last kept character would begin a pair whose second half is cut off.
    // The cut moves one place left: with n 3 and a pair at positions 2 and 3, two characters are
    // kept.
    if (n > 0 && s.at(n - 1).isHighSurrogate())
        --n;
    return s.left(n).toString();
}

} // namespace

bool IsBlank(QStringView s)
{
    // Every character must be blank, so an empty text counts as blank too.
    for (QChar c : s) {
        if (!isBlankChar(c))
            return false;
    }
    return true;
}

QString RemoveChar(const QString &s, QChar c)
{
    QString result = s;
    result.remove(c);
    return result;
}

QString ReplaceChar(const QString &s, QChar c, QChar r)
{
    QString result = s;
    result.replace(c, r);
    return result;
}

QString DeleteFirst(const QString &s, const QString &sub)
{
    return ReplaceFirst(s, sub, QString());
}

QString ReplaceFirst(const QString &s, const QString &sub, const QString &r)
{
    // An empty SUB occurs nowhere, as the program's text search has always had it.
    if (sub.isEmpty())
        return s;
    // Only the first occurrence is replaced: ReplaceFirst("a-b-c", "-", "+") gives "a+b-c".
    const qsizetype at = s.indexOf(sub);
    if (at < 0)
        return s;
    QString result = s;
    result.replace(at, sub.size(), r);
    return result;
}

QString EncodeLineBreaks(const QString &s)
{
    QString result = s;
    result.replace(QLatin1Char('\n'), QChar(11));
    result.replace(QLatin1Char('\r'), QChar(12));
    return result;
}

QString DecodeLineBreaks(const QString &s)
{
    QString result = s;
    result.replace(QChar(11), QLatin1Char('\n'));
    result.replace(QChar(12), QLatin1Char('\r'));
    return result;
}

bool IsValidFileName(const QString &s)
{
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    for (QChar c : s) {
        if (forbidden.contains(c))
            return false;
    }
    return true;
}

QString SafeFileName(const QString &s)
{
    static const QString replaced = QStringLiteral("/:*?\"<>|");
    QString result = s;
    for (QChar &c : result) {
        if (replaced.contains(c))
            c = QLatin1Char('_');
    }
    return result;
}

QString DigitsOnly(const QString &s)
{
    QString result;
    for (QChar c : s) {
        // Only ASCII 0 to 9 are kept, so digits of other scripts are dropped: "a1b2" gives "12".
        if (isAsciiDigit(c))
            result.append(c);
    }
    if (result.isEmpty())
        return QStringLiteral("0");
    return result;
}

QString ReverseText(const QString &s)
{
    // Reversed by characters, not by code units: a surrogate pair stays in its order.
    QString result(s.size(), Qt::Uninitialized);
    // OUT fills the result from its end. For "a" followed by a pair, "a" goes to position 2 and
    // the pair to positions 0 and 1, high before low. A surrogate without its partner is moved as
    // a single character.
    qsizetype out = s.size();
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
            out -= 2;
            result[out] = s.at(i);
            result[out + 1] = s.at(i + 1);
            ++i;
        } else {
            result[--out] = s.at(i);
        }
    }
    return result;
}

int LastPos(QChar c, const QString &s)
{
    // lastIndexOf gives -1 when C is absent, which the +1 turns into 0; otherwise the 0-based
    // index becomes 1-based.
    return int(s.lastIndexOf(c) + 1);
}

QString TextBetween(const QString &s, QChar c)
{
    const qsizetype first = s.indexOf(c);
    const qsizetype last = s.lastIndexOf(c);
    // first equal to last means C occurs just once; that case and no C at all both give back the
    // whole text.
    if (first < 0 || first >= last)
        return s;
    return s.mid(first + 1, last - first - 1);
}

QString XrefNumber(const QString &s)
{
    // Between the @ signs of "@I12@ INDI" stands "I12", whose digits are "12". A text without two
    // @ signs is searched for digits as a whole.
    return DigitsOnly(TextBetween(s, QLatin1Char('@')));
}

QString FirstWord(const QString &s)
{
    const qsizetype space = s.indexOf(QLatin1Char(' '));
    // A text without a space has no first word here, even if it is one word: "Smith" gives an
    // empty text.
    if (space < 0)
        return QString();
    return s.left(space);
}

QString AfterFirstWord(const QString &s)
{
    constexpr qsizetype MaxLength = 255;
    const qsizetype space = s.indexOf(QLatin1Char(' '));
    // Without a space the whole text is the rest. Either way it is cut to 255 characters without
    // splitting a surrogate pair.
    if (space < 0)
        return leftWhole(s, MaxLength);
    return leftWhole(QStringView(s).mid(space + 1), MaxLength);
}

QString RomanNumeral(int n)
{
    // Numbers from 1000 on take a single M, which the 1999 limit keeps correct. 1499 gives M, CD,
    // XC, IX: MCDXCIX.
    if (n < 1 || n > 1999)
        return QString::number(n);
    static const char *const hundreds[] = {"", "C", "CC", "CCC", "CD", "D", "DC", "DCC", "DCCC", "CM"};
    static const char *const tens[] = {"", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC"};
    static const char *const units[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
    QString result;
    if (n >= 1000)
        result += QLatin1Char('M');
    result += QLatin1String(hundreds[(n / 100) % 10]);
    result += QLatin1String(tens[(n / 10) % 10]);
    result += QLatin1String(units[n % 10]);
    return result;
}

Result<bool> IsRichTextFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Status::failure(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    // The mark stands at the very start of a rich-text file; a first line longer than a
    // megabyte is not looked at further, so that a large binary file is not read whole.
    const QByteArray line = file.readLine(1 << 20);
    if (file.error() != QFileDevice::NoError)
        return Status::failure(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    // The mark may stand anywhere in that first line. An empty file gives false, not a failure.
    return line.contains("{\\rtf");
}

Result<int> HexToColor(const QString &s)
{
    int value = 0;
    bool ok = s.size() >= 6;
    // Pairs at offsets 0, 2 and 4 are shifted by 0, 8 and 16 bits, so red lands in the low byte:
    // "FF8000" gives 255 + 128*256 = 33023. Characters after the sixth are ignored, and the loop
    // stops at the first pair that is not hexadecimal.
    for (int i = 0; ok && i < 6; i += 2) {
        const int high = hexValue(s.at(i));
        const int low = hexValue(s.at(i + 1));
        ok = high >= 0 && low >= 0;
        value += (high * 16 + low) << (4 * i);
    }
    if (!ok)
        return Status::failure(QStringLiteral("\"%1\" is not a hexadecimal colour value (RRGGBB)").arg(s));
    return value;
}

} // namespace Gorvane::Text
