/*
 * Parses settings text into a list of sections, each holding its lines as entries, with a
 * header-less first section for the lines before any header; that section is dropped when it holds
 * none. Lookups and writes walk the sections in file order and compare names without regard to
 * case, so the first matching section and key are the ones read and changed. A missing key is
 * inserted in the first section of its name, or in a new section at the end. toText rebuilds the
 * text line by line, with non-key lines verbatim, and read and save convert it to and from bytes
 * in the ANSI code page.
 */
#include "core/prefs/inifile.h"

#include "core/util/codepage.h"
#include "core/util/textfile.h"

namespace Gorvane {

namespace {

bool sameName(const QString &a, const QString &b)
{
    // Qt's case-insensitive compare, so "Font" and "FONT" name the same section.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A value must stay on its own line, or it would break the file on the next read.
QString oneLine(const QString &value)
{
    QString s = value;
    // "a\r\nb" becomes "a  b", with one blank for each of the two characters.
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

} // namespace

IniFile IniFile::read(const QString &path)
{
    const Result<QByteArray> bytes = TextFile::readBytes(path);
    // An unreadable file gives an IniFile with no sections, so every read returns its fallback.
    if (!bytes)
        return {};
    return fromText(CodePages::ansi().decode(*bytes));
}

IniFile IniFile::fromText(const QString &text)
{
    IniFile ini;
    Section preamble;
    // Without a header the preamble is skipped by every lookup and write, even one for a section
    // named "".
    preamble.hasHeader = false;
    ini.m_sections.append(preamble);

    for (const QString &line : TextFile::splitLines(text)) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('['))) {
            // "[FONT]"; a header without its closing bracket still opens the section.
            qsizetype close = trimmed.indexOf(QLatin1Char(']'));
            // "[FONT" gives close 5, one past the last character, so the name is still "FONT";
            // anything after "]" on a header line is dropped.
            if (close < 0)
                close = trimmed.size();
            Section section;
            section.name = trimmed.mid(1, close - 1).trimmed();
            ini.m_sections.append(section);
            continue;
        }
        const qsizetype eq = trimmed.indexOf(QLatin1Char('='));
        // eq must be above 0, so "=x" has no key and is kept as a plain line.
        const QString key = eq > 0 ? trimmed.left(eq).trimmed() : QString();
        Entry entry;
        if (key.isEmpty() || trimmed.startsWith(QLatin1Char(';'))) {
            // The untrimmed line is stored, so it is written back exactly as read.
            entry.value = line; // comment, blank line or junk: kept as it was
        } else {
            entry.key = key;
            // Only the first "=" splits: "A=b=c" gives the value "b=c".
            entry.value = trimmed.mid(eq + 1).trimmed();
        }
        ini.m_sections.last().entries.append(entry);
    }

    // With no lines before the first header the empty preamble goes, and empty text leaves no
    // sections at all.
    if (ini.m_sections.first().entries.isEmpty())
        ini.m_sections.removeFirst();
    return ini;
}

// The pointer is into m_sections and holds only until the next write changes the list.
const IniFile::Entry *IniFile::find(const QString &section, const QString &key) const
{
    for (const Section &s : m_sections) {
        if (!s.hasHeader || !sameName(s.name, section))
            continue;
        for (const Entry &e : s.entries) {
            // Comment and blank entries have an empty key, so they are never matched.
            if (!e.key.isEmpty() && sameName(e.key, key))
                return &e;
        }
    }
    return nullptr;
}

bool IniFile::hasKey(const QString &section, const QString &key) const
{
    return find(section, key) != nullptr;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &fallback) const
{
    const Entry *e = find(section, key);
    return e ? e->value : fallback;
}

int IniFile::readInteger(const QString &section, const QString &key, int fallback) const
{
    const Entry *e = find(section, key);
    if (!e)
        return fallback;
    bool ok = false;
    // Decimal only: "0x10", "12abc" and numbers beyond int all give the fallback.
    const int value = e->value.toInt(&ok, 10);
    return ok ? value : fallback;
}

bool IniFile::readBool(const QString &section, const QString &key, bool fallback) const
{
    const Entry *e = find(section, key);
    if (!e)
        return fallback;
    bool ok = false;
    // Parsed as a 64-bit number, so "2" and "-1" are true; "true" is no number and gives the
    // fallback.
    const qlonglong value = e->value.toLongLong(&ok, 10);
    return ok ? value != 0 : fallback;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    const QString text = oneLine(value);
    // A new key goes into the first section of the name, but every section of that name is
    // searched for the key first, as find does.
    Section *firstSection = nullptr;
    for (Section &s : m_sections) {
        if (!s.hasHeader || !sameName(s.name, section))
            continue;
        if (!firstSection)
            firstSection = &s;
        for (Entry &e : s.entries) {
            if (!e.key.isEmpty() && sameName(e.key, key)) {
                e.value = text;
                return;
            }
        }
    }
    if (!firstSection) {
        // The new section goes last, with its header.
        m_sections.append(Section{section, {}, true});
        firstSection = &m_sections.last();
    }
    // After the section's last key, so that trailing blank lines stay between sections.
    qsizetype at = firstSection->entries.size();
    // With entries A=1, "", "" the scan stops at 1, so the key follows A and the blank lines stay
    // after it; a trailing comment line stops the scan, and the key goes after that comment.
    while (at > 0 && firstSection->entries.at(at - 1).key.isEmpty()
           && firstSection->entries.at(at - 1).value.trimmed().isEmpty())
        --at;
    firstSection->entries.insert(at, Entry{key, text});
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QString IniFile::toText() const
{
    QString text;
    for (const Section &s : m_sections) {
        if (s.hasHeader)
            text += QLatin1Char('[') + s.name + QLatin1String("]\n");
        for (const Entry &e : s.entries) {
            // Key lines are rebuilt as key=value, so "A = 1" is written back as "A=1".
            if (e.key.isEmpty())
                text += e.value + QLatin1Char('\n');
            else
                text += e.key + QLatin1Char('=') + e.value + QLatin1Char('\n');
        }
    }
    return text;
}

Status IniFile::save(const QString &path) const
{
    return TextFile::writeBytes(path, CodePages::ansi().encode(toText()));
}

} // namespace Gorvane
