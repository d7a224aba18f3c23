/*
 * Tests the language layer. LookUp picks a text out of a strings.xml split into lines, and
 * CharsetNumber maps a charset name to its number. BuildLanguageList reads the program folder's
 * language list, and ChosenLanguage splits the picked entry into code and charset, stored in
 * settings(). ApplyLanguage reads a language file, fills the texts tx() returns, settles the data
 * encoding and calls every callback registered with onApplied. The last test checks the shipped
 * resource files against the key table.
 */
#include "core/prefs/localisation.h"

#include "core/text/datetext.h"

#include "prefsfixture.h"

#include <QStringDecoder>

#include <algorithm>

using namespace Gorvane;
using Gorvane::Testing::PrefsTest;

namespace {

// Reads one language's shipped strings.xml from the source tree and splits it at each newline. An
// empty list means the file is missing or not valid UTF-8, since the stateless decoder flags any
// bad sequence in hasError.
QStringList shippedLines(const QString &code)
{
    QFile file(QStringLiteral(GORVANE_SOURCE_DIR "/res/values-%1/strings.xml").arg(code));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(file.readAll());
    if (utf8.hasError())
        return {};
    return text.split(QLatin1Char('\n'));
}

} // namespace

TEST(LookUp, TakesTheLineAsWritten)
{
    const QStringList lines = {
        QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"),
        QStringLiteral("<resources>"),
        QStringLiteral("    <string name=\"field_name\">  Name:  </string>"),
        QStringLiteral("<string name=\"progress\">Loading  (%d of %d)</string>"),
        QStringLiteral("<string name=\"split\">first half"),
        QStringLiteral("second half</string>"),
        QStringLiteral("<string name=\"amp\">Cats &amp; dogs \"quoted\"</string>"),
        QStringLiteral("<string name=\"menu_savefile\">Save file</string>"),
        QStringLiteral("<string name=\"menu_save\">Save</string>"),
        QStringLiteral("<string name=\"empty\"></string>"),
        QStringLiteral("<string name=\"after\">Value</string> <!-- old: Wert</x> -->"),
        QStringLiteral("<string name = \"spaced\">Spaced</string>"),
        QStringLiteral("<string name=\"chars\">/\\:*?<>| no</string>"),
        QStringLiteral("<string name=\"long\">") + QString(999, QLatin1Char('x')) + QStringLiteral("</string>"),
        QStringLiteral("</resources>"),
    };
    struct Case
    {
        const char *key;
        QString expected;
    };
    // The fallback means no line matched; an empty result means a line matched but gave no value.
    const QString fallback = QStringLiteral("DEFAULT");
    // Traced: "menu_save" is answered from the menu_savefile line, because the first line holding
    // name=" followed by the key wins even when the name goes on. For "progress", the trim that
    // turns "  Name:  " into "Name:" does not reach what is left after the cut at "(%", so two
    // blanks stay. "split" and "long" match a line but find no usable "</", and give an empty
    // string, not the fallback.
    const Case cases[] = {
        {"field_name", QStringLiteral("Name:")},
        {"  field_name  ", QStringLiteral("Name:")},        // keys are trimmed
        {"FIELD_NAME", fallback},                           // but matched with their case
        {"progress", QStringLiteral("Loading  ")},          // cut at "(%", blanks before it kept
        {"split", QString()},                               // no "</" on the key's line
        {"amp", QStringLiteral("Cats &amp; dogs \"quoted\"")},
        {"menu_save", QStringLiteral("Save file")},         // a longer key that comes first wins
        {"empty", QString()},                               // an empty value replaces the default
        {"after", QStringLiteral("Value")},
        {"spaced", fallback},
        {"chars", QStringLiteral("/\\:*?<>| no")},
        {"long", QString()},                                // the closing tag is past 1000 chars
        {"missing", fallback},
        {"", QStringLiteral("Name:")},                      // name=" alone: the first key line
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Localisation::LookUp(lines, QString::fromLatin1(c.key), fallback), c.expected);
    }
    // With no lines at all nothing matches, so the fallback is returned.
    EXPECT_EQ(Localisation::LookUp({}, QStringLiteral("field_name"), fallback), fallback);
}

TEST(Localisation, CharsetNumbers)
{
    // Names must match exactly. Lower case, a leading blank, the empty string and ANSI_CHARSET
    // itself all give 1, the number for an unmatched name.
    const std::pair<const char *, int> cases[] = {
        {"SHIFTJIS_CHARSET", 128}, {"HANGEUL_CHARSET", 129}, {"JOHAB_CHARSET", 130},
        {"GB2312_CHARSET", 134}, {"CHINESEBIG5_CHARSET", 136}, {"TURKISH_CHARSET", 162},
        {"VIETNAMESE_CHARSET", 163}, {"HEBREW_CHARSET", 177}, {"ARABIC_CHARSET", 178},
        {"BALTIC_CHARSET", 186}, {"RUSSIAN_CHARSET", 204}, {"THAI_CHARSET", 222},
        {"EASTEUROPE_CHARSET", 238}, {"OEM_CHARSET", 255},
        {"russian_charset", 1}, {"ANSI_CHARSET", 1}, {" RUSSIAN_CHARSET", 1}, {"", 1},
    };
    for (const auto &[name, number] : cases)
        EXPECT_EQ(Localisation::CharsetNumber(QString::fromLatin1(name)), number) << name;
}

TEST(Localisation, ChosenLanguageSplitsTheEntry)
{
    // The entry splits at its first semicolon only: the code is what comes before, the charset
    // everything after. These calls write straight into the shared settings() object.
    Localisation::ChosenLanguage(QStringLiteral("ru;RUSSIAN_CHARSET"));
    EXPECT_EQ(settings().languageCode, QStringLiteral("ru"));
    EXPECT_EQ(settings().languageCharset, QStringLiteral("RUSSIAN_CHARSET"));
    Localisation::ChosenLanguage(QStringLiteral("pl"));
    EXPECT_EQ(settings().languageCode, QStringLiteral("pl"));
    EXPECT_EQ(settings().languageCharset, QString());
    Localisation::ChosenLanguage(QStringLiteral("x;a;b"));
    EXPECT_EQ(settings().languageCode, QStringLiteral("x"));
    EXPECT_EQ(settings().languageCharset, QStringLiteral("a;b"));
}

TEST_F(PrefsTest, LanguageList)
{
    useOwnProgramFolder();
    struct Case
    {
        const char *file; // nullptr: no language list file
        const char *code;
        QStringList names;
        QStringList entries;
        int selected;
    };
    // A missing or an empty file gives the single English entry. Otherwise each non-empty line
    // splits at its first semicolon into name and entry, and a line without one serves as both.
    // selected is the line whose code matches ignoring case. In the fourth case "ru" and "Ru" both
    // match and the later one, index 2, wins. A code that matches nothing, such as ENGLISH,
    // selects 0.
    const Case cases[] = {
        {nullptr, "RU", {QStringLiteral("English")}, {QStringLiteral("en;EASTEUROPE_CHARSET")}, 0},
        {"", "EN", {QStringLiteral("English")}, {QStringLiteral("en;EASTEUROPE_CHARSET")}, 0},
        {"English;en;ANSI_CHARSET\r\nRussian;ru;RUSSIAN_CHARSET\r\n", "RU",
         {QStringLiteral("English"), QStringLiteral("Russian")},
         {QStringLiteral("en;ANSI_CHARSET"), QStringLiteral("ru;RUSSIAN_CHARSET")}, 1},
        {"A;ru;X\nB;en\n\nC;Ru;Y", "RU",
         {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
         {QStringLiteral("ru;X"), QStringLiteral("en"), QStringLiteral("Ru;Y")}, 2},
        {"English;en\nPolski;pl\n", "ENGLISH",
         {QStringLiteral("English"), QStringLiteral("Polski")},
         {QStringLiteral("en"), QStringLiteral("pl")}, 0},
        {"bare\n", "BARE", {QStringLiteral("bare")}, {QStringLiteral("bare")}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file ? c.file : "(no file)");
        // Removed first, so a case without a file is not served by the previous case's list.
        QFile::remove(paths().languageListFile());
        if (c.file)
            writeFile(paths().languageListFile(), c.file);
        const Localisation::LanguageList list = Localisation::BuildLanguageList(QString::fromLatin1(c.code));
        EXPECT_EQ(list.names, c.names);
        EXPECT_EQ(list.entries, c.entries);
        EXPECT_EQ(list.selected, c.selected);
    }

    // A line without a character set chooses character set 1.
    writeFile(paths().languageListFile(), "English;en;ANSI_CHARSET\nPolski;pl\n");
    const Localisation::LanguageList list = Localisation::BuildLanguageList(QStringLiteral("PL"));
    Localisation::ChosenLanguage(list.entries.value(list.selected));
    EXPECT_EQ(Localisation::CharsetNumber(settings().languageCharset), 1);
}

TEST_F(PrefsTest, LanguageListIsReadInTheAnsiCodePage)
{
    useOwnProgramFolder();
    CodePages::setAnsiNumber(1251);
    // The list is raw bytes; with code page 1251 in force they decode to the name checked below,
    // and RU still selects that line.
    writeFile(paths().languageListFile(), "English;en\n\xD0\xF3\xF1\xF1\xEA\xE8\xE9;ru;RUSSIAN_CHARSET\n");
    const Localisation::LanguageList list = Localisation::BuildLanguageList(QStringLiteral("RU"));
    EXPECT_EQ(list.names.value(1), QStringLiteral("Русский"));
    EXPECT_EQ(list.selected, 1);
}

TEST_F(PrefsTest, ApplyingTheShippedRussianFile)
{
    // Counts how often the callback fires; the returned id is what removeOnApplied takes.
    int refreshed = 0;
    const int id = Localisation::onApplied([&refreshed] { ++refreshed; });

    // The charset is set first so charsetInForce can report its number, and the encoding is
    // cleared to see ApplyLanguage fill it.
    settings().languageCharset = QStringLiteral("RUSSIAN_CHARSET");
    settings().dataEncoding.clear();
    // Each ApplyLanguage call fires the callback once, even for a missing file, as the counts 1
    // and 2 show.
    Localisation::ApplyLanguage(paths().languageFolderPrefix + QStringLiteral("ru/strings.xml"));

    EXPECT_EQ(tx("field_name"), QStringLiteral("Кличка:"));
    EXPECT_EQ(tx("MONTH01"), QStringLiteral("Январь"));
    EXPECT_EQ(tx("WEK7"), QStringLiteral("Вс"));
    EXPECT_EQ(tx("birthday_label"), QStringLiteral("День рождения!!!"));
    EXPECT_EQ(tx("task_printing"), QStringLiteral("Печать ..."));
    EXPECT_EQ(settings().dataEncoding, QStringLiteral("ANSI"));
    // 204 is what CharsetNumber gives for RUSSIAN_CHARSET, set above.
    EXPECT_EQ(Localisation::charsetInForce(), 204);
    EXPECT_EQ(Localisation::lookUp(QStringLiteral("menu_cancel")), QStringLiteral("Отмена"));
    EXPECT_EQ(refreshed, 1);

    // A language without a file: the English defaults come back.
    Localisation::ApplyLanguage(paths().languageFolderPrefix + QStringLiteral("xx/strings.xml"));
    EXPECT_EQ(tx("field_name"), QStringLiteral("Name:"));
    EXPECT_TRUE(Localisation::languageText().isEmpty());
    EXPECT_EQ(refreshed, 2);

    // Once removed, the callback no longer fires, so the count stays at 2.
    Localisation::removeOnApplied(id);
    Localisation::ApplyLanguage(paths().languageFolderPrefix + QStringLiteral("ru/strings.xml"));
    EXPECT_EQ(refreshed, 2);
}

// A file that is not UTF-8, or an empty one, gives every default; the encoding read from the
// settings stays, a blank one becomes "ANSI".
TEST_F(PrefsTest, UnreadableLanguageFilesGiveTheDefaults)
{
    useOwnProgramFolder();
    const QString path = paths().languageFolderPrefix + QStringLiteral("xx/strings.xml");
    // The first two files are not valid UTF-8 and the third is empty. Each is rejected as a whole,
    // so even its symbol_format line has no effect.
    const QByteArray files[] = {
        QByteArray("<string name=\"field_name\">Nom\xE9:</string>\n<string name=\"symbol_format\">UTF8</string>\n"),
        QByteArray("<string name=\"field_name\">Nom\xC3</string>\n<string name=\"symbol_format\">UTF8</string>\n"),
        QByteArray(),
    };
    for (const QByteArray &bytes : files) {
        SCOPED_TRACE(bytes.toStdString());
        writeFile(path, bytes);
        for (const char *encoding : {"UTF8", ""}) {
            settings().dataEncoding = QString::fromLatin1(encoding);
            Localisation::ApplyLanguage(path);
            EXPECT_EQ(tx("field_name"), QStringLiteral("Name:"));
            EXPECT_EQ(settings().dataEncoding, *encoding ? QStringLiteral("UTF8") : QStringLiteral("ANSI"));
        }
    }
    // The same file in UTF-8 does count.
    writeFile(path, "\xEF\xBB\xBF<string name=\"field_name\">Nom\xC3\xA9:</string>\n");
    Localisation::ApplyLanguage(path);
    EXPECT_EQ(tx("field_name"), QStringLiteral("Nomé:"));
}

// Every shipped language names every key of the table on a line of its own that a look-up finds
// (no longer key that starts with it comes first), and English says what the program says.
TEST(ShippedLanguages, EveryKeyInEveryFile)
{
    const QStringList codes = {QStringLiteral("en"), QStringLiteral("ru"), QStringLiteral("de")};
    // Starting with a control character, this fallback shows an unmatched key as a marker rather
    // than as an empty or ordinary text.
    const QString missing = QStringLiteral("\x01missing");
    for (const QString &code : codes) {
        SCOPED_TRACE(code.toStdString());
        const QStringList lines = shippedLines(code);
        ASSERT_FALSE(lines.isEmpty()) << "missing or not UTF-8";
        // For each key, own is the first line naming it with its closing quote. Looking up the
        // whole file must give the same value as looking up that line alone. This fails if an
        // earlier line for a longer key with the same start is found first, as menu_savefile was
        // for menu_save.
        for (const TextKey &k : Texts::table()) {
            const QString needle = QStringLiteral("name=\"") + k.key + QLatin1Char('"');
            const auto own = std::find_if(lines.begin(), lines.end(),
                                          [&](const QString &l) { return l.contains(needle); });
            ASSERT_NE(own, lines.end()) << k.key.toStdString();
            const QString value = Localisation::LookUp(lines, k.key, missing);
            EXPECT_EQ(value, Localisation::LookUp({*own}, k.key, missing)) << k.key.toStdString();
            EXPECT_FALSE(value.isEmpty()) << k.key.toStdString();
            if (code == QLatin1String("en")) {
                EXPECT_EQ(value, k.english) << k.key.toStdString();
            }
        }
    }

    // Every language of the shipped list has its file.
    QFile list(QStringLiteral(GORVANE_SOURCE_DIR "/res/Gorvane.lng"));
    // The list is read as Latin-1 and split with empty lines skipped. Each line's second semicolon
    // field is its code, which must be one of the three languages checked above, and English must
    // come first.
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QStringList listLines = QString::fromLatin1(list.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(listLines.isEmpty());
    EXPECT_TRUE(listLines.first().startsWith(QLatin1String("English;en;")));
    for (const QString &line : listLines) {
        const QString code = line.section(QLatin1Char(';'), 1, 1);
        EXPECT_TRUE(codes.contains(code)) << line.toStdString();
    }
}
