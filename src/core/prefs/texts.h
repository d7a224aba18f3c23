#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace Gorvane {

// One entry of the program's table of localised texts: the key a language file names it by
// and the built-in English text used when the chosen language has no value for it.
struct TextKey
{
    QString key;
    QString english;
};

// The localised texts in force: every user-visible text of the program, found by its key.
// Starts with the English defaults; applying a language replaces them (see Localisation).
namespace Texts {

// The whole key table in the order the language is applied, with the English defaults.
const QList<TextKey> &table();

// The text of KEY in the chosen language, or its English default; an unknown key gives "".
QString text(const QString &key);
QString english(const QString &key);

// Replaces the texts in force, as applying a language does; keys not in VALUES keep their
// English default.
void setAll(const QHash<QString, QString> &values);
// Back to the English defaults (before any language is applied, and in tests).
void resetToEnglish();

} // namespace Texts

// Shorthand for the text of a key in force: tx("field_name") is "Name:" in English.
inline QString tx(const QString &key) { return Texts::text(key); }
inline QString tx(const char *key) { return Texts::text(QString::fromLatin1(key)); }

} // namespace Gorvane
