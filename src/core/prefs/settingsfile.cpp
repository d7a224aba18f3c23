/*
 * Moves the Settings fields to and from the keys of the data folder's settings file through
 * IniFile. ReadSettings reads the file once, falls back to defaults, and clamps numbers into the
 * ranges the preferences window holds; the language code may also come from the program folder's
 * file. WriteSettings reads the file again, overwrites the program's own keys and saves, so every
 * other key in the file survives. Both functions use the same key constants, so what one writes
 * the other reads.
 */
#include "core/prefs/settingsfile.h"

#include "core/prefs/inifile.h"
#include "core/prefs/settings.h"
#include "core/startup/paths.h"
#include "core/text/datetext.h"

#include <algorithm>

namespace Gorvane {

namespace {

// These are the names as they stand in existing files; changing one leaves the values in older
// files unread.
const QString Languages = QStringLiteral("LANGUAGES");
const QString Language = QStringLiteral("LANGUAGE");
const QString Format = QStringLiteral("FORMAT");
const QString Date = QStringLiteral("DATE");
const QString Symbol = QStringLiteral("SYMBOL");
const QString Organization = QStringLiteral("ORGANIZATION");
const QString Title = QStringLiteral("TITLE");
const QString Adress = QStringLiteral("ADRESS");
const QString Phone = QStringLiteral("PHONE");
const QString Tree = QStringLiteral("TREE");
const QString View = QStringLiteral("VIEW");
const QString Font = QStringLiteral("FONT");
const QString ListFont = QStringLiteral("LISTFONT");
const QString ListSize = QStringLiteral("LISTSIZE");
const QString TreeFont = QStringLiteral("TREEFONT");
const QString TreeSize = QStringLiteral("TREESIZE");
const QString Remind = QStringLiteral("REMIND");
const QString Day = QStringLiteral("DAY");
const QString Clock = QStringLiteral("CLOCK");
const QString Map = QStringLiteral("MAP");
const QString TileServer = QStringLiteral("TILESERVER");

// The preferences window's spin boxes and choice hold these ranges; a hand-edited file may not.
int fontSize(int size) { return std::clamp(size, 6, 100); }

} // namespace

void ReadSettings()
{
    Settings &s = settings();
    // A missing file reads as empty, so every key takes its default.
    const IniFile program = IniFile::read(paths().programSettingsFile());
    const IniFile ini = IniFile::read(paths().settingsFile());

    // An installer may preset the language beside the program; the user's own choice wins.
    const QString preset = program.readString(Languages, Language, QStringLiteral("English")).toUpper();
    // The user's file comes first, then the program folder's preset, then "English"; "en" becomes
    // "EN".
    s.languageCode = ini.readString(Languages, Language, preset).toUpper();

    // Cut to 255 characters; "DD.MM.YYYY" has no lower-case "dd", so it is cleared below like a
    // pattern without a day.
    s.savedDatePattern = ini.readString(Format, Date).left(255);
    // "ANSI" applies only when the key is missing; a blank value stays blank, and ApplyLanguage
    // then fills it from the string file.
    s.dataEncoding = ini.readString(Format, Symbol, QStringLiteral("ANSI")).left(10);

    s.organisationTitle = ini.readString(Organization, Title);
    s.organisationAddress = ini.readString(Organization, Adress);
    s.organisationPhone = ini.readString(Organization, Phone);

    // A pattern without a day ("MM/yyyy") is no date pattern: the system's stays in force.
    if (!s.savedDatePattern.contains(QLatin1String("dd")))
        s.savedDatePattern.clear();

    // Any value but 1, text included, gives the graphic tree.
    s.treeForm = ini.readInteger(Tree, View, 0) == 1 ? 1 : 0;

    const QString designFont = QLatin1String(DesignFontName);
    s.listFontName = ini.readString(Font, ListFont, designFont);
    // "200" gives 100, and "x" gives the design size 10.
    s.listFontSize = fontSize(ini.readInteger(Font, ListSize, DesignFontSize));
    s.treeFontName = ini.readString(Font, TreeFont, designFont);
    s.treeFontSize = fontSize(ini.readInteger(Font, TreeSize, DesignFontSize));

    // "150" days gives 100, and "-3" o'clock gives 0.
    s.reminderDays = std::clamp(ini.readInteger(Remind, Day, 0), 0, 100);
    s.reminderHour = std::clamp(ini.readInteger(Remind, Clock, 0), 0, 23);

    // Set by hand or by a club's installer; the program never writes it.
    s.tileServer = ini.readString(Map, TileServer);
}

Status WriteSettings()
{
    const Settings &s = settings();
    // The file is read afresh, so keys written by others since start-up are kept; a missing file
    // starts empty.
    IniFile ini = IniFile::read(paths().settingsFile());

    ini.writeString(Languages, Language, s.languageCode);
    // This is the pattern in force, which ApplyLanguage set from the saved pattern or the
    // system's.
    ini.writeString(Format, Date, Dates::dateSettings().format);
    ini.writeString(Format, Symbol, s.dataEncoding);
    ini.writeString(Organization, Title, s.organisationTitle);
    ini.writeString(Organization, Adress, s.organisationAddress);
    ini.writeString(Organization, Phone, s.organisationPhone);
    ini.writeInteger(Tree, View, s.treeForm);
    ini.writeString(Font, ListFont, s.listFontName);
    ini.writeInteger(Font, ListSize, s.listFontSize);
    ini.writeString(Font, TreeFont, s.treeFontName);
    ini.writeInteger(Font, TreeSize, s.treeFontSize);
    ini.writeInteger(Remind, Day, s.reminderDays);
    ini.writeInteger(Remind, Clock, s.reminderHour);

    // TILESERVER is not written; the fresh read keeps whatever the file held.
    return ini.save(paths().settingsFile());
}

} // namespace Gorvane
