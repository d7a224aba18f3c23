#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <memory>

namespace Gorvane {

// A Windows code page: the "ANSI" encoding of the data file and the text files of the data
// folder, and the "OEM" encoding of ZIP entry names. Conversions go through iconv; bytes that
// a single-byte code page leaves undefined map to the control character of the same value,
// so any file reads and writes back to the same bytes.
class CodePage
{
public:
    explicit CodePage(int number);
    ~CodePage();
    CodePage(const CodePage &) = delete;
    CodePage &operator=(const CodePage &) = delete;

    int number() const { return m_number; }
    // True for the code pages of one byte per character (all but the Far-Eastern ones).
    bool singleByte() const { return m_singleByte; }
    QString decode(QByteArrayView bytes) const;
    // Characters the code page cannot hold become "?"; *lossy tells whether any did.
    QByteArray encode(QStringView text, bool *lossy = nullptr) const;
    bool canEncode(QStringView text) const;
    // For the single-byte code pages: decodes BYTES to OUT (one character a byte) and gives the
    // end of what was written, and encodes TEXT to DST (at most one byte a character), setting
    // *LOSSY when some character could not be held (it is left as it was otherwise).
    char16_t *decodeInto(QByteArrayView bytes, char16_t *out) const;
    char *encodeInto(QStringView text, char *dst, bool *lossy) const;

private:
    int m_number;
    bool m_singleByte = false;
    std::array<char16_t, 256> m_toUnicode{};
    struct Reverse;
    std::unique_ptr<Reverse> m_fromUnicode;
};

namespace CodePages {

// The ANSI code page of the user's locale (LC_ALL, else LC_CTYPE, else LANG): 1251 for
// ru_RU.UTF-8, 1252 for en_GB or anything unknown.
int ansiNumber();
// The OEM code page of the user's locale: 866 for Russian, 437 for English.
int oemNumber();
// Code pages chosen from a locale name such as "ru_RU.UTF-8", for tests.
int ansiNumberForLocale(const QString &locale);
int oemNumberForLocale(const QString &locale);

// The process-wide ANSI and OEM code pages (chosen once from the locale).
const CodePage &ansi();
const CodePage &oem();
// Replaces the process-wide ANSI code page, for tests and the tool's locale handling.
void setAnsiNumber(int number);

} // namespace CodePages

// The encodings of the data folder's text files: exactly "UTF8" means UTF-8 without
// byte-order mark, anything else the ANSI code page.
enum class TextEncoding { Ansi, Utf8 };
TextEncoding textEncodingFromSetting(const QString &dataEncoding);

} // namespace Gorvane
