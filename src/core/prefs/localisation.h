#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace Gorvane {

// The languages the program can show itself in, and the applying of one of them: the language
// list beside the program ("Gorvane.lng"), the string file of each language
// (res/values-<code>/strings.xml) and the texts in force (Texts) filled from it.
namespace Localisation {

// The language list: display names for the language box, each with its entry "code;charset"
// (the part of the list line after its first ";"), and the position of the chosen language.
struct LanguageList
{
    QStringList names;
    QStringList entries;
    int selected = 0;
};

// Reads the language list file of the program folder (in the ANSI code page) and selects the
// last line whose code, upper-cased, equals LANGUAGECODEUPPER; no match selects the first.
// Without the file (or with an empty one) the list is the built-in "en;EASTEUROPE_CHARSET".
LanguageList BuildLanguageList(const QString &languageCodeUpper);

// The language list of the run, as the start-up sequence built it; the preferences window
// shows it and keeps its selection.
LanguageList &languageList();

// Takes the chosen language from a list entry into settings(): "ru;RUSSIAN_CHARSET" gives the
// code "ru" and the character set "RUSSIAN_CHARSET"; an entry without ";" is all code.
void ChosenLanguage(const QString &entry);

// The font character-set number of a character-set name ("RUSSIAN_CHARSET" is 204); names
// are compared exactly, and an unknown name gives 1, the default character set.
int CharsetNumber(const QString &name);

// The value of KEY in the lines of a language file, or FALLBACK when no line names it. The
// value is what stands between the first ">" and the first "</" of the key's line, taken as
// written: "&amp;" stays "&amp;", and anything from "(%" on is dropped. The key's line is the
// first one holding name="KEY, so a key that begins a longer key also finds that key's line
// when it comes first; a line without "</" gives an empty value.
QString LookUp(const QStringList &lines, const QString &key, const QString &fallback);

// Loads the language file PATH (UTF-8; a missing file or one that is not valid UTF-8 gives
// every text its English default) and puts its texts in force: every key of the text table,
// the saved date pattern of the settings, and DataEncoding from "symbol_format" when the
// settings left it blank. Then tells every registered window to refresh its captions.
void ApplyLanguage(const QString &path);

// The lines of the language file applied last, for texts looked up outside the table.
const QStringList &languageText();
// LookUp in the language file applied last.
QString lookUp(const QString &key, const QString &fallback = {});

// The character-set number of the language applied last. Fonts here have no character set,
// so it is kept for whoever asks and has no effect.
int charsetInForce();

// Registers CALLBACK to run after every ApplyLanguage (windows refresh their captions and
// lists there). Returns an id for removeOnApplied.
int onApplied(std::function<void()> callback);
void removeOnApplied(int id);

// The start-up sequence of the settings and the language: reads the settings file, builds
// the language list, takes the chosen language from it and applies its string file.
void LoadSettingsAndLanguage();

} // namespace Localisation

} // namespace Gorvane
