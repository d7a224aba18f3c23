/*
 * Converts text to and from Windows code pages through iconv. A single-byte page asks iconv once
 * per byte value in its constructor, keeping a 256-entry table to UTF-16 and a hash back, and its
 * decode and encode then use only those tables. A multi-byte page (932, 936, 949, 950) keeps no
 * tables and runs each whole text through a new iconv converter. The ANSI and OEM numbers come
 * from the locale variables, and the process-wide pages are built on first use under one mutex.
 */
#include "core/util/codepage.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <iconv.h>

#include <cerrno>
#include <cstdlib>

namespace Gorvane {

// Maps each UTF-16 unit the page produces back to its byte; built only for single-byte pages.
struct CodePage::Reverse
{
    QHash<char16_t, char> bytes;
};

namespace {

// The iconv name for a page number, such as "CP1251" for 1251.
QByteArray iconvName(int number)
{
    return "CP" + QByteArray::number(number);
}

// Multi-byte code pages (Japanese, Chinese, Korean) go through iconv a whole text at a time.
bool isSingleByte(int number)
{
    return number != 932 && number != 936 && number != 949 && number != 950;
}

QString iconvDecode(int number, QByteArrayView bytes)
{
    // If iconv does not know the page, each byte becomes the character of the same value.
    iconv_t cd = iconv_open("UTF-16LE", iconvName(number).constData());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return QString::fromLatin1(bytes.data(), bytes.size());
    QString out;
    // Four bytes of output for each input byte plus 16: 10 input bytes give 56 bytes, room for 28
    // UTF-16 units.
    QByteArray buffer(4 * bytes.size() + 16, Qt::Uninitialized);
    char *in = const_cast<char *>(bytes.data());
    size_t inLeft = size_t(bytes.size());
    char *dst = buffer.data();
    size_t outLeft = size_t(buffer.size());
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &dst, &outLeft) == size_t(-1)) {
            // A full output buffer ends the conversion, keeping what was converted so far.
            if (errno == E2BIG)
                break;
            // An invalid or truncated sequence: one replacement character, then go on.
            const char16_t fffd = 0xFFFD;
            if (outLeft < 2)
                break;
            memcpy(dst, &fffd, 2);
            dst += 2;
            outLeft -= 2;
            // Only one byte is skipped, so a bad two-byte sequence gives one or two replacement
            // characters, depending on whether its second byte starts a valid sequence.
            ++in;
            --inLeft;
        }
    }
    iconv_close(cd);
    // Bytes written, halved, give the count of UTF-16 units.
    const qsizetype produced = (dst - buffer.data()) / 2;
    out = QString(reinterpret_cast<const QChar *>(buffer.constData()), produced);
    return out;
}

QByteArray iconvEncode(int number, QStringView text, bool *lossy)
{
    iconv_t cd = iconv_open(iconvName(number).constData(), "UTF-16LE");
    // If iconv does not know the page, the result is marked lossy and Latin-1 stands in, with "?"
    // for what it cannot hold.
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        if (lossy)
            *lossy = true;
        return text.toLatin1();
    }
    QByteArray out(4 * text.size() + 16, Qt::Uninitialized);
    char *in = reinterpret_cast<char *>(const_cast<QChar *>(text.data()));
    // iconv counts its input in bytes, two for each UTF-16 unit.
    size_t inLeft = size_t(text.size()) * 2;
    char *dst = out.data();
    size_t outLeft = size_t(out.size());
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &dst, &outLeft) == size_t(-1)) {
            if (errno == E2BIG || outLeft == 0)
                break;
            if (lossy)
                *lossy = true;
            *dst++ = '?';
            --outLeft;
            // Skip the character that cannot be held, a surrogate pair as one.
            const char16_t unit = *reinterpret_cast<const char16_t *>(in);
            // A high surrogate with its partner still in the input skips four bytes, so a pair
            // becomes a single "?".
            const size_t skip = (unit >= 0xD800 && unit < 0xDC00 && inLeft >= 4) ? 4 : 2;
            in += skip;
            inLeft -= skip;
        }
    }
    iconv_close(cd);
    // Cuts the buffer down to the bytes iconv actually wrote.
    out.truncate(dst - out.data());
    return out;
}

// The first non-empty one of LC_ALL, LC_CTYPE and LANG, in that order; empty when none is set.
QString localeName()
{
    for (const char *var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char *value = std::getenv(var);
        if (value && *value)
            return QString::fromLocal8Bit(value);
    }
    return {};
}

// Drops the codeset after "." and the modifier after "@", then splits at "_": "zh_TW.UTF-8" gives
// "zh" and "TW", "sr_RS@latin" gives "sr" and "RS", and "C" gives "c" with no territory.
QString languageOf(const QString &locale, QString *territory)
{
    QString name = locale.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    const QString language = name.section(QLatin1Char('_'), 0, 0).toLower();
    if (territory)
        *territory = name.section(QLatin1Char('_'), 1, 1).toUpper();
    return language;
}

} // namespace

CodePage::CodePage(int number) : m_number(number), m_singleByte(isSingleByte(number))
{
    // A multi-byte page keeps no tables; decode and encode send it to iconv.
    if (!m_singleByte)
        return;
    m_fromUnicode = std::make_unique<Reverse>();
    iconv_t cd = iconv_open("UTF-16LE", iconvName(number).constData());
    for (int b = 0; b < 256; ++b) {
        // If iconv does not know the page, every byte keeps its own value.
        char16_t unit = char16_t(b); // undefined bytes stand for themselves
        if (cd != reinterpret_cast<iconv_t>(-1)) {
            char byte = char(b);
            char *in = &byte;
            size_t inLeft = 1;
            char16_t result[2];
            char *dst = reinterpret_cast<char *>(result);
            size_t outLeft = sizeof result;
            // Resets the converter before each byte so that no state is left over from the byte
            // before.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            // A byte is taken only when it yields exactly one UTF-16 unit (two of the four output
            // bytes used); an undefined byte keeps its own value.
            if (iconv(cd, &in, &inLeft, &dst, &outLeft) != size_t(-1) && outLeft == 2)
                unit = result[0];
        }
        m_toUnicode[size_t(b)] = unit;
    }
    if (cd != reinterpret_cast<iconv_t>(-1))
        iconv_close(cd);
    // Filled from 255 down: when two bytes decode to the same unit, the lower byte is inserted
    // last, and since insert replaces, it wins.
    for (int b = 255; b >= 0; --b)
        m_fromUnicode->bytes.insert(m_toUnicode[size_t(b)], char(b));
}

CodePage::~CodePage() = default;

QString CodePage::decode(QByteArrayView bytes) const
{
    if (!m_singleByte)
        return iconvDecode(m_number, bytes);
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *dst = out.data();
    for (const char c : bytes)
        *dst++ = QChar(m_toUnicode[uchar(c)]);
    return out;
}

// OUT must have room for one unit per byte.
char16_t *CodePage::decodeInto(QByteArrayView bytes, char16_t *out) const
{
    for (const char c : bytes)
        *out++ = m_toUnicode[uchar(c)];
    return out;
}

char *CodePage::encodeInto(QStringView text, char *dst, bool *lossy) const
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        // Units below 0x80 are written as the same byte without looking anything up.
        if (unit < 0x80) {
            dst[n++] = char(unit);
            continue;
        }
        const auto it = m_fromUnicode->bytes.constFind(unit);
        if (it != m_fromUnicode->bytes.constEnd()) {
            dst[n++] = *it;
            continue;
        }
        // *lossy is only ever set here, never cleared; encode clears it first.
        if (lossy)
            *lossy = true;
        dst[n++] = '?';
        // A surrogate pair the page cannot hold becomes one "?", not two.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    }
    // DST needs room for one byte per UTF-16 unit.
    return dst + n;
}

QByteArray CodePage::encode(QStringView text, bool *lossy) const
{
    if (lossy)
        *lossy = false;
    if (!m_singleByte)
        return iconvEncode(m_number, text, lossy);
    // At most one byte per UTF-16 unit, so text.size() bytes always suffice; the result is shorter
    // when surrogate pairs collapse to one "?".
    QByteArray out(text.size(), Qt::Uninitialized);
    out.truncate(encodeInto(text, out.data(), lossy) - out.data());
    return out;
}

bool CodePage::canEncode(QStringView text) const
{
    bool lossy = false;
    // Encodes the whole text and throws away the bytes, keeping only the lossy flag.
    encode(text, &lossy);
    return !lossy;
}

namespace CodePages {

// The table is built once on first call. Chinese is decided by territory: "zh_TW" or "zh_HK" gives
// 950, any other "zh" 936. A language not in the table gives 1252.
int ansiNumberForLocale(const QString &locale)
{
    QString territory;
    const QString lang = languageOf(locale, &territory);
    static const QHash<QString, int> table = [] {
        QHash<QString, int> t;
        for (const char *l : {"ru", "uk", "be", "bg", "sr", "mk"}) t.insert(QLatin1String(l), 1251);
        for (const char *l : {"pl", "cs", "sk", "hu", "sl", "hr", "ro", "sq", "bs"}) t.insert(QLatin1String(l), 1250);
        t.insert(QStringLiteral("el"), 1253);
        for (const char *l : {"tr", "az"}) t.insert(QLatin1String(l), 1254);
        t.insert(QStringLiteral("he"), 1255);
        for (const char *l : {"ar", "fa", "ur"}) t.insert(QLatin1String(l), 1256);
        for (const char *l : {"lt", "lv", "et"}) t.insert(QLatin1String(l), 1257);
        t.insert(QStringLiteral("vi"), 1258);
        t.insert(QStringLiteral("th"), 874);
        t.insert(QStringLiteral("ja"), 932);
        t.insert(QStringLiteral("ko"), 949);
        return t;
    }();
    if (lang == QLatin1String("zh"))
        return (territory == QLatin1String("TW") || territory == QLatin1String("HK")) ? 950 : 936;
    return table.value(lang, 1252);
}

// A language not in the table gives 850; English, an empty locale, "C" and "POSIX" give 437. For
// example, "de_DE" gives 850 and "C" gives 437.
int oemNumberForLocale(const QString &locale)
{
    const QString lang = languageOf(locale, nullptr);
    static const QHash<QString, int> table = [] {
        QHash<QString, int> t;
        for (const char *l : {"ru", "uk", "be", "bg", "sr", "mk"}) t.insert(QLatin1String(l), 866);
        t.insert(QStringLiteral("el"), 737);
        t.insert(QStringLiteral("tr"), 857);
        t.insert(QStringLiteral("he"), 862);
        t.insert(QStringLiteral("ar"), 720);
        for (const char *l : {"lt", "lv", "et"}) t.insert(QLatin1String(l), 775);
        for (const char *l : {"pl", "cs", "sk", "hu", "sl", "hr", "ro", "sq", "bs"}) t.insert(QLatin1String(l), 852);
        t.insert(QStringLiteral("en"), 437);
        t.insert(QString(), 437);
        t.insert(QStringLiteral("c"), 437);
        t.insert(QStringLiteral("posix"), 437);
        return t;
    }();
    return table.value(lang, 850);
}

// Reads the environment afresh on every call.
int ansiNumber() { return ansiNumberForLocale(localeName()); }
int oemNumber() { return oemNumberForLocale(localeName()); }

namespace {
// Guards the lazy creation and the replacement of both process-wide pages.
QMutex g_mutex;
std::unique_ptr<CodePage> g_ansi;
std::unique_ptr<CodePage> g_oem;
} // namespace

const CodePage &ansi()
{
    QMutexLocker lock(&g_mutex);
    // Built from the locale on the first call only; later calls return the same object.
    if (!g_ansi)
        g_ansi = std::make_unique<CodePage>(ansiNumber());
    return *g_ansi;
}

const CodePage &oem()
{
    QMutexLocker lock(&g_mutex);
    if (!g_oem)
        g_oem = std::make_unique<CodePage>(oemNumber());
    return *g_oem;
}

void setAnsiNumber(int number)
{
    QMutexLocker lock(&g_mutex);
    g_ansi = std::make_unique<CodePage>(number);
}

} // namespace CodePages

TextEncoding textEncodingFromSetting(const QString &dataEncoding)
{
    // The comparison is exact and case-sensitive: "utf8" or "UTF-8" counts as ANSI.
    return dataEncoding == QLatin1String("UTF8") ? TextEncoding::Utf8 : TextEncoding::Ansi;
}

} // namespace Gorvane
