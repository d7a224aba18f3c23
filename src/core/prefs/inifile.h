#pragma once

#include "core/util/result.h"

#include <QList>
#include <QString>

namespace Gorvane {

// A settings file of sections and keys ("[FORMAT]" then "SYMBOL=UTF8"), read and written in
// the ANSI code page. Sections and keys are matched without regard to letter case, values are
// kept verbatim apart from the blanks around them, integers are decimal text and booleans 1 or
// 0. Unknown sections, keys and lines are kept as they were when the file is written back, so
// the calendar's keys and anything an installer wrote survive a save. Reading takes anything:
// a line that is neither a section nor a key is kept and otherwise ignored, and of duplicate
// sections or keys the first one counts (and is the one a write changes).
class IniFile
{
public:
    IniFile() = default;

    // The file's contents; a missing or unreadable file reads as empty (every key missing).
    static IniFile read(const QString &path);
    // The same from text already in memory.
    static IniFile fromText(const QString &text);

    bool hasKey(const QString &section, const QString &key) const;
    QString readString(const QString &section, const QString &key, const QString &fallback = {}) const;
    // A missing key or a value that is not a decimal number gives FALLBACK.
    int readInteger(const QString &section, const QString &key, int fallback) const;
    // "0" is false, any other number true; a missing or bad value gives FALLBACK.
    bool readBool(const QString &section, const QString &key, bool fallback) const;

    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value);

    QString toText() const;
    // Writes the file through a temporary file renamed over the old one.
    Status save(const QString &path) const;

private:
    struct Entry
    {
        QString key;   // empty for a line that is not a key (comment, blank)
        QString value; // the value, or the whole line for a line that is not a key
    };
    struct Section
    {
        QString name;
        QList<Entry> entries;
        bool hasHeader = true; // false for the lines before the first section
    };
    const Entry *find(const QString &section, const QString &key) const;

    QList<Section> m_sections;
};

} // namespace Gorvane
