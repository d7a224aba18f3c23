/*
 * Keeps the run's language state in one static State: the language list, the lines of the string
 * file applied last, its character-set number, and the callbacks to run after each apply.
 * LoadSettingsAndLanguage gives the needed order: ReadSettings fills the upper-cased code,
 * BuildLanguageList finds it in the list file, ChosenLanguage splits the chosen entry into code
 * and character set in settings(), and ApplyLanguage reads the string file, fills Texts, sets the
 * date pattern and data encoding, and runs the callbacks. String files are searched line by line
 * as text, not parsed as XML.
 */
#include "core/prefs/localisation.h"

#include "core/prefs/settings.h"
#include "core/prefs/settingsfile.h"
#include "core/prefs/texts.h"
#include "core/startup/paths.h"
#include "core/text/datetext.h"
#include "core/util/codepage.h"
#include "core/util/textfile.h"

#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>

#include <map>

namespace Gorvane::Localisation {

namespace {

// Used when the list file is missing or has no non-blank line.
const QString BuiltInEntry = QStringLiteral("en;EASTEUROPE_CHARSET");
const QString BuiltInName = QStringLiteral("English");

// Blanks are spaces and control characters, as the string files have always been trimmed.
QString trimBlanks(const QString &s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    // Every character up to 0x20 counts as a blank, tabs and other control characters included.
    while (begin < end && s.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && s.at(end - 1).unicode() <= 0x20)
        --end;
    return s.mid(begin, end - begin);
}

QString beforeFirstSemicolon(const QString &s)
{
    const qsizetype semi = s.indexOf(QLatin1Char(';'));
    return semi < 0 ? s : s.left(semi);
}

// A file that is not valid UTF-8 is treated as no file at all: every text keeps its default.
QStringList readUtf8Lines(const QString &path)
{
    // No file gives no lines, so every LookUp returns its fallback.
    if (!QFileInfo::exists(path))
        return {};
    const Result<QByteArray> bytes = TextFile::readBytes(path);
    if (!bytes)
        return {};
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(*bytes);
    // A single invalid byte sequence anywhere rejects the whole file.
    if (decoder.hasError())
        return {};
    return TextFile::splitLines(text);
}

struct State
{
    LanguageList list;
    QStringList lines;
    // Stays 1 until ApplyLanguage runs, the same number CharsetNumber gives an unknown name.
    int charset = 1;
    int nextId = 1;
    // Ordered by id, so callbacks run in the order they were registered.
    std::map<int, std::function<void()>> callbacks;
};

State &state()
{
    static State s;
    return s;
}

} // namespace

LanguageList BuildLanguageList(const QString &languageCodeUpper)
{
    LanguageList list;
    const QString path = paths().languageListFile();
    if (QFileInfo::exists(path)) {
        const Result<QByteArray> bytes = TextFile::readBytes(path);
        // An unreadable file gives no lines and so ends in the built-in list.
        const QStringList lines =
            bytes ? TextFile::splitLines(CodePages::ansi().decode(*bytes)) : QStringList();
        int selected = -1;
        for (const QString &line : lines) {
            // A blank line would only be an empty item in the language box.
            if (trimBlanks(line).isEmpty())
                continue;
            const qsizetype semi = line.indexOf(QLatin1Char(';'));
            // "Polski;pl;EASTEUROPE_CHARSET" gives the name "Polski" and the entry
            // "pl;EASTEUROPE_CHARSET", while a line without ";" is both name and entry; the code
            // is compared as written, blanks included.
            const QString entry = semi < 0 ? line : line.mid(semi + 1);
            const QString name = semi < 0 ? line : line.left(semi);
            // Later lines win, so an installer can override a language by appending a line.
            if (beforeFirstSemicolon(entry).toUpper() == languageCodeUpper)
                selected = int(list.entries.size());
            // selected was taken before these appends, so it is the position this line gets.
            list.names.append(name);
            list.entries.append(entry);
        }
        // With no match, selected is still -1 and the first line is chosen.
        list.selected = selected < 0 ? 0 : selected;
    }
    if (list.entries.isEmpty()) {
        list.names = QStringList{BuiltInName};
        list.entries = QStringList{BuiltInEntry};
        list.selected = 0;
    }
    return list;
}

LanguageList &languageList()
{
    return state().list;
}

void ChosenLanguage(const QString &entry)
{
    Settings &s = settings();
    // Only the first ";" splits: "ru;A;B" gives the character set "A;B".
    const qsizetype semi = entry.indexOf(QLatin1Char(';'));
    if (semi < 0) {
        s.languageCode = entry;
        s.languageCharset.clear();
    } else {
        s.languageCode = entry.left(semi);
        s.languageCharset = entry.mid(semi + 1);
    }
}

int CharsetNumber(const QString &name)
{
    static const QHash<QString, int> table = {
        {QStringLiteral("SHIFTJIS_CHARSET"), 128},   {QStringLiteral("HANGEUL_CHARSET"), 129},
        {QStringLiteral("JOHAB_CHARSET"), 130},      {QStringLiteral("GB2312_CHARSET"), 134},
        {QStringLiteral("CHINESEBIG5_CHARSET"), 136}, {QStringLiteral("TURKISH_CHARSET"), 162},
        {QStringLiteral("VIETNAMESE_CHARSET"), 163}, {QStringLiteral("HEBREW_CHARSET"), 177},
        {QStringLiteral("ARABIC_CHARSET"), 178},     {QStringLiteral("BALTIC_CHARSET"), 186},
        {QStringLiteral("RUSSIAN_CHARSET"), 204},    {QStringLiteral("THAI_CHARSET"), 222},
        {QStringLiteral("EASTEUROPE_CHARSET"), 238}, {QStringLiteral("OEM_CHARSET"), 255},
    };
    // Case matters, so "russian_charset" and "" both give 1.
    return table.value(name, 1);
}

QString LookUp(const QStringList &lines, const QString &key, const QString &fallback)
{
    const QString needle = QLatin1String("name=\"") + trimBlanks(key);
    for (const QString &line : lines) {
        if (!QString(line + QLatin1Char('"')).contains(needle))
            continue;
        // <string name="field_name">Name:</string>: the text after the first ">" (all of the
        // line when it has none), cut at the first "</"; no "</" means no value at all.
        const qsizetype open = line.indexOf(QLatin1Char('>'));
        // Without ">" open is -1 and the whole line is taken, capped at 1000 characters. '<string
        // name="field_name">Name:</string>' leaves "Name:</string>", and the cut at "</" gives
        // "Name:".
        const QString rest = trimBlanks(line.mid(open + 1).left(1000));
        const qsizetype close = rest.indexOf(QLatin1String("</"));
        QString value = close < 0 ? QString() : trimBlanks(rest.left(close));
        // "Loading (%d)" keeps "Loading ", blank included.
        const qsizetype format = value.indexOf(QLatin1String("(%"));
        // The value is trimmed before this cut, so the blank before "(%" stays.
        if (format >= 0)
            value.truncate(format);
        return value;
    }
    return fallback;
}

void ApplyLanguage(const QString &path)
{
    State &st = state();
    Settings &s = settings();
    // The number comes from the character-set name that ChosenLanguage stored.
    st.charset = CharsetNumber(s.languageCharset);
    st.lines = readUtf8Lines(path);

    QHash<QString, QString> values;
    for (const TextKey &k : Texts::table())
        values.insert(k.key, LookUp(st.lines, k.key, k.english));
    Texts::setAll(values);

    // The saved pattern replaces the system's; either way the separator follows the pattern.
    const QString saved = trimBlanks(s.savedDatePattern).isEmpty() ? QString() : s.savedDatePattern;
    // A blank saved pattern counts as none; a saved one is cut to 10 characters, which
    // "dd.MM.yyyy" just fits.
    Dates::SetDateFormat(saved.isEmpty() ? Dates::dateSettings().format : saved.left(10));

    // Only a blank setting takes the file's value, cut to 10 characters.
    if (trimBlanks(s.dataEncoding).isEmpty())
        s.dataEncoding = LookUp(st.lines, QStringLiteral("symbol_format"), QStringLiteral("ANSI")).left(10);

    // A window may register or remove callbacks while refreshing; run over a copy.
    const auto callbacks = st.callbacks;
    // A callback added during this loop is not run this time, and one removed during it still
    // runs, because the copy holds it.
    for (const auto &entry : callbacks)
        entry.second();
}

const QStringList &languageText()
{
    return state().lines;
}

QString lookUp(const QString &key, const QString &fallback)
{
    return LookUp(state().lines, key, fallback);
}

int charsetInForce()
{
    return state().charset;
}

int onApplied(std::function<void()> callback)
{
    State &st = state();
    // Each call takes a new id, starting at 1.
    const int id = st.nextId++;
    st.callbacks.emplace(id, std::move(callback));
    return id;
}

void removeOnApplied(int id)
{
    // An unknown id erases nothing.
    state().callbacks.erase(id);
}

void LoadSettingsAndLanguage()
{
    ReadSettings();
    LanguageList &list = languageList();
    // ReadSettings left the code upper-cased, which is how BuildLanguageList compares it.
    list = BuildLanguageList(settings().languageCode.toUpper());
    // The list is never empty and selected lies within it, so an entry is always found;
    // ChosenLanguage then replaces the code with the entry's own code, as the list spells it.
    ChosenLanguage(list.entries.value(list.selected));
    // The folder is named by that code from the list entry.
    ApplyLanguage(paths().languageFolderPrefix + settings().languageCode + QLatin1String("/strings.xml"));
}

} // namespace Gorvane::Localisation
