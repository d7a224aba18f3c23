/*
 * Tests loading and saving the user's settings file. ReadSettings fills the shared settings() from
 * the INI file in the data folder, and WriteSettings saves them back without disturbing keys it
 * does not own. Localisation::LoadSettingsAndLanguage reads the settings and then settles the
 * language, date format and data encoding. The fixture gives each test a fresh data folder, and
 * its helpers write the settings file and, on request, a program folder with a language list and
 * preset settings. Files must be written before the read or load call that uses them.
 */
#include "core/prefs/settingsfile.h"

#include "core/prefs/inifile.h"
#include "core/prefs/localisation.h"
#include "core/text/datetext.h"

#include "prefsfixture.h"

using namespace Gorvane;
using Gorvane::Testing::PrefsTest;

namespace {

// Adds a known date format to PrefsTest, plus helpers that write the settings file and a program
// folder.
class SettingsFileTest : public PrefsTest
{
protected:
    void SetUp() override
    {
        PrefsTest::SetUp();
        // Reset before each test, since the date format in force is global and several tests
        // compare against dd.MM.yyyy as the default.
        Dates::SetDateFormat(QStringLiteral("dd.MM.yyyy"));
    }

    void writeSettings(const QByteArray &text) { writeFile(paths().settingsFile(), text); }

    // A program folder with three languages and no string files: every text stays English.
    void useProgramFolderWithLanguages(const QByteArray &programIni = {})
    {
        useOwnProgramFolder();
        writeFile(paths().languageListFile(),
                  "English;en;ANSI_CHARSET\nRussian;ru;RUSSIAN_CHARSET\nDeutsch;de\n");
        // With no preset only the language list is written, so no program settings file appears.
        if (!programIni.isEmpty())
            writeFile(paths().programSettingsFile(), programIni);
    }
};

} // namespace

TEST_F(SettingsFileTest, NoSettingsFileGivesTheDefaults)
{
    useProgramFolderWithLanguages();
    // No settings file and no preset, so every value checked below is a default.
    Localisation::LoadSettingsAndLanguage();

    const Settings &s = settings();
    EXPECT_EQ(s.languageCode, QStringLiteral("en")); // "ENGLISH" matches no code: the first line
    EXPECT_EQ(s.languageCharset, QStringLiteral("ANSI_CHARSET"));
    EXPECT_EQ(s.savedDatePattern, QString());
    EXPECT_EQ(Dates::dateSettings().format, QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(s.dataEncoding, QStringLiteral("ANSI"));
    EXPECT_TRUE(s.organisationTitle.isEmpty() && s.organisationAddress.isEmpty() && s.organisationPhone.isEmpty());
    EXPECT_EQ(s.treeForm, 0);
    EXPECT_EQ(s.listFontName, QStringLiteral("Sans Serif"));
    EXPECT_EQ(s.listFontSize, 10);
    EXPECT_EQ(s.treeFontName, QStringLiteral("Sans Serif"));
    EXPECT_EQ(s.treeFontSize, 10);
    EXPECT_EQ(s.reminderDays, 0);
    EXPECT_EQ(s.reminderHour, 0);
    EXPECT_FALSE(QFileInfo::exists(paths().settingsFile())); // reading never creates the file
}

// The language preset beside the program is only the default of the user's own choice.
TEST_F(SettingsFileTest, LanguagePresetOfTheProgramFolder)
{
    struct Case
    {
        const char *programIni;
        const char *dataIni;
        const char *code;
        const char *charset;
    };
    // The data folder's LANGUAGE overrides the program folder's, which applies only when the data
    // file names no language. Section, key and code match without regard to case. A code missing
    // from the list falls back to its first line, English. Deutsch has no charset in the list, so
    // the charset comes out empty.
    const Case cases[] = {
        {"[LANGUAGES]\nLANGUAGE=ru\n", "", "ru", "RUSSIAN_CHARSET"},
        {"[languages]\nlanguage=Ru\n", "[FORMAT]\nSYMBOL=UTF8\n", "ru", "RUSSIAN_CHARSET"},
        {"[LANGUAGES]\nLANGUAGE=ru\n", "[LANGUAGES]\nLANGUAGE=DE\n", "de", ""},
        {"[LANGUAGES]\nLANGUAGE=ru\n", "[LANGUAGES]\nLANGUAGE=pt\n", "en", "ANSI_CHARSET"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.programIni) + " / " + c.dataIni);
        // Both files are rewritten on every pass, so no case sees the previous case's files.
        useProgramFolderWithLanguages(c.programIni);
        writeSettings(c.dataIni);
        Localisation::LoadSettingsAndLanguage();
        EXPECT_EQ(settings().languageCode, QString::fromLatin1(c.code));
        EXPECT_EQ(settings().languageCharset, QString::fromLatin1(c.charset));
    }
}

TEST_F(SettingsFileTest, SavedDatePatternNeedsADay)
{
    struct Case
    {
        const char *ini;
        const char *saved;
        const char *inForce;
        char separator;
    };
    // A pattern without a lower-case dd is refused: MM/yyyy has none, and DD/MM/YYYY is not
    // matched ignoring case, so the dd.MM.yyyy default stays. A pattern followed by extra text is
    // saved as written, but only dd/MM/yyyy goes into force, and the separator follows the pattern
    // in force.
    const Case cases[] = {
        {"[FORMAT]\nDATE=yyyy-MM-dd\n", "yyyy-MM-dd", "yyyy-MM-dd", '-'},
        {"[FORMAT]\nDATE=MM/yyyy\n", "", "dd.MM.yyyy", '.'},
        {"[FORMAT]\nDATE=DD/MM/YYYY\n", "", "dd.MM.yyyy", '.'},
        {"[FORMAT]\nDATE=dd/MM/yyyy and more\n", "dd/MM/yyyy and more", "dd/MM/yyyy", '/'},
        {"", "", "dd.MM.yyyy", '.'},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ini);
        Dates::SetDateFormat(QStringLiteral("dd.MM.yyyy"));
        writeSettings(c.ini);
        Localisation::LoadSettingsAndLanguage();
        EXPECT_EQ(settings().savedDatePattern, QString::fromLatin1(c.saved));
        EXPECT_EQ(Dates::dateSettings().format, QString::fromLatin1(c.inForce));
        EXPECT_EQ(Dates::dateSettings().separator, QLatin1Char(c.separator));
    }
}

// An empty SYMBOL leaves the encoding to the language file's "symbol_format".
TEST_F(SettingsFileTest, EncodingFromTheSettingsOrTheLanguage)
{
    // The ru file sets symbol_format to UTF8; it is used only when the settings file's SYMBOL is
    // present but empty.
    useProgramFolderWithLanguages("[LANGUAGES]\nLANGUAGE=ru\n");
    writeFile(paths().languageFolderPrefix + QStringLiteral("ru/strings.xml"),
              "<resources>\n    <string name=\"symbol_format\">UTF8</string>\n</resources>\n");
    struct Case
    {
        const char *ini;
        const char *afterRead;
        const char *afterApply;
    };
    // Traced: with no SYMBOL, ReadSettings already gives ANSI and the load keeps it. "SYMBOL="
    // reads as empty, and the load fills in UTF8 from the language file. A long value is cut to
    // its first 10 characters and kept.
    const Case cases[] = {
        {"", "ANSI", "ANSI"},
        {"[FORMAT]\nSYMBOL=UTF8\n", "UTF8", "UTF8"},
        {"[FORMAT]\nSYMBOL=\n", "", "UTF8"},
        {"[FORMAT]\nSYMBOL=0123456789ABC\n", "0123456789", "0123456789"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ini);
        writeSettings(c.ini);
        // ReadSettings alone only reads the file; the load that follows also applies the language,
        // and only then is an empty encoding filled.
        ReadSettings();
        EXPECT_EQ(settings().dataEncoding, QString::fromLatin1(c.afterRead));
        Localisation::LoadSettingsAndLanguage();
        EXPECT_EQ(settings().dataEncoding, QString::fromLatin1(c.afterApply));
    }
}

TEST_F(SettingsFileTest, NumbersOutOfShapeGiveTheDefaultOrTheNearestValue)
{
    // VIEW and LISTFONT are valid and taken. LISTSIZE is no number and gives the design default.
    // TREESIZE 400 is brought down to 100 and CLOCK 25 to 23. TREEFONT is absent and gives
    // DesignFontName.
    writeSettings("[TREE]\nVIEW=1\n[FONT]\nLISTFONT=Serif\nLISTSIZE=abc\nTREESIZE=400\n"
                  "[REMIND]\nDAY=7\nCLOCK=25\n");
    ReadSettings();
    const Settings &s = settings();
    EXPECT_EQ(s.treeForm, 1);
    EXPECT_EQ(s.listFontName, QStringLiteral("Serif"));
    EXPECT_EQ(s.listFontSize, DesignFontSize);
    EXPECT_EQ(s.treeFontName, QLatin1String(DesignFontName));
    EXPECT_EQ(s.treeFontSize, 100);
    EXPECT_EQ(s.reminderDays, 7);
    EXPECT_EQ(s.reminderHour, 23);
}

// Save writes the program's keys and leaves the calendar's and anything else alone; a restart
// reads back what was saved.
TEST_F(SettingsFileTest, WriteThenReadKeepsTheCalendarKeys)
{
    // Code page 1251 gives the Cyrillic title bytes to be saved in, which are compared below.
    CodePages::setAnsiNumber(1251);
    // STYLE, FONTYEAR and GROUNDDAY are not the program's keys and must survive the save; LISTSIZE
    // is the program's and gets overwritten.
    writeSettings("[COMMON]\nSTYLE=2\n[FONT]\nFONTYEAR=Serif\nLISTSIZE=9\n[BACKGROUND]\nGROUNDDAY=a.jpg\n");

    Settings &s = settings();
    s.languageCode = QStringLiteral("ru");
    s.dataEncoding = QStringLiteral("UTF8");
    s.organisationTitle = QStringLiteral("Клуб \"Лайка\"");
    s.organisationAddress = QStringLiteral("Tver, Lenina 1");
    s.organisationPhone = QStringLiteral("+7 123 / club@example.org");
    s.treeForm = 1;
    s.listFontName = QStringLiteral("DejaVu Sans");
    s.listFontSize = 14;
    s.treeFontName = QStringLiteral("DejaVu Serif");
    s.treeFontSize = 8;
    s.reminderDays = 30;
    s.reminderHour = 9;
    // The save stores this format, which comes back below as savedDatePattern.
    Dates::SetDateFormat(QStringLiteral("yyyy-MM-dd"));
    ASSERT_TRUE(WriteSettings().ok());

    const IniFile ini = IniFile::read(paths().settingsFile());
    EXPECT_EQ(ini.readString(QStringLiteral("COMMON"), QStringLiteral("STYLE")), QStringLiteral("2"));
    EXPECT_EQ(ini.readString(QStringLiteral("FONT"), QStringLiteral("FONTYEAR")), QStringLiteral("Serif"));
    EXPECT_EQ(ini.readString(QStringLiteral("BACKGROUND"), QStringLiteral("GROUNDDAY")), QStringLiteral("a.jpg"));
    EXPECT_EQ(ini.readString(QStringLiteral("FONT"), QStringLiteral("LISTSIZE")), QStringLiteral("14"));
    EXPECT_EQ(ini.readString(QStringLiteral("LANGUAGES"), QStringLiteral("LANGUAGE")), QStringLiteral("ru"));
    // The title's quotes are written as they are, without escaping.
    EXPECT_TRUE(readFile(paths().settingsFile()).contains("TITLE=\xCA\xEB\xF3\xE1 \"\xCB\xE0\xE9\xEA\xE0\"\n"));

    // A copy is kept for comparison, then settings are wiped to defaults, so every value checked
    // below must come from the file.
    const Settings saved = s;
    s = Settings{};
    ReadSettings();
    EXPECT_EQ(s.languageCode, QStringLiteral("RU")); // upper-cased for the language list
    EXPECT_EQ(s.savedDatePattern, QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(s.dataEncoding, saved.dataEncoding);
    EXPECT_EQ(s.organisationTitle, saved.organisationTitle);
    EXPECT_EQ(s.organisationAddress, saved.organisationAddress);
    EXPECT_EQ(s.organisationPhone, saved.organisationPhone);
    EXPECT_EQ(s.treeForm, 1);
    EXPECT_EQ(s.listFontName, saved.listFontName);
    EXPECT_EQ(s.listFontSize, 14);
    EXPECT_EQ(s.treeFontName, saved.treeFontName);
    EXPECT_EQ(s.treeFontSize, 8);
    EXPECT_EQ(s.reminderDays, 30);
    EXPECT_EQ(s.reminderHour, 9);
}
