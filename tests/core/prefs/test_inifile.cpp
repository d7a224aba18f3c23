/*
 * Tests the INI reader and writer used by the settings code. Text comes in through fromText or
 * read, is queried by section and key with a fallback, changed with the typed write calls, and
 * leaves through toText or save. The tests check that a write touches only its own line, that
 * names match without regard to case, how numbers and booleans parse, that junk input is
 * tolerated, and that files are saved in the ANSI code page.
 */
#include "core/prefs/inifile.h"

#include "prefsfixture.h"

using namespace Gorvane;
using Gorvane::Testing::PrefsTest;

namespace {

// Written in capitals while the text below spells the section "[Font]", so the LISTSIZE write has
// to find that section ignoring case.
const QString Font = QStringLiteral("FONT");

} // namespace

// A save rewrites only the keys written: the calendar's keys, comments, junk lines and the
// order of everything else come back as they were.
TEST(IniFile, WriteKeepsEverythingElse)
{
    IniFile ini = IniFile::fromText(QStringLiteral(
        "; written by the installer\n"
        "[COMMON]\n"
        "STYLE=3\n"
        "\n"
        "[Font]\n"
        "FONTYEAR=Serif\n"
        "listsize=8\n"
        "this line is no key\n"
        "\n"
        "[BACKGROUND]\n"
        "GROUNDYEAR=/home/ann/year.jpg\n"));

    // The existing "listsize" line is rewritten in place and keeps its lower-case name. TREEFONT
    // is new and lands right after "this line is no key", ahead of the blank line. REMIND is not
    // yet present, so it is appended at the end, with true written as 1.
    ini.writeInteger(Font, QStringLiteral("LISTSIZE"), 12);
    ini.writeString(Font, QStringLiteral("TREEFONT"), QStringLiteral("Serif Bold"));
    ini.writeBool(QStringLiteral("REMIND"), QStringLiteral("ON"), true);

    EXPECT_EQ(ini.toText(), QStringLiteral(
        "; written by the installer\n"
        "[COMMON]\n"
        "STYLE=3\n"
        "\n"
        "[Font]\n"
        "FONTYEAR=Serif\n"
        "listsize=12\n"
        "this line is no key\n"
        "TREEFONT=Serif Bold\n"
        "\n"
        "[BACKGROUND]\n"
        "GROUNDYEAR=/home/ann/year.jpg\n"
        "[REMIND]\n"
        "ON=1\n"));
}

TEST(IniFile, NamesIgnoreCaseAndTheFirstDuplicateCounts)
{
    // Two sections share one name: SYMBOL is taken from the first, and the second still supplies
    // ONLYHERE, which the first lacks. Blanks around key and value are trimmed.
    IniFile ini = IniFile::fromText(QStringLiteral(
        "[format]\n"
        "  Symbol = UTF8  \n"
        "SYMBOL=ANSI\n"
        "DATE=\n"
        "[FORMAT]\n"
        "SYMBOL=OTHER\n"
        "ONLYHERE=x\n"));

    EXPECT_EQ(ini.readString(QStringLiteral("Format"), QStringLiteral("symbol")), QStringLiteral("UTF8"));
    EXPECT_EQ(ini.readString(QStringLiteral("FORMAT"), QStringLiteral("onlyhere")), QStringLiteral("x"));
    // Present but empty is not missing: the fallback does not apply.
    EXPECT_TRUE(ini.hasKey(QStringLiteral("FORMAT"), QStringLiteral("DATE")));
    EXPECT_EQ(ini.readString(QStringLiteral("FORMAT"), QStringLiteral("DATE"), QStringLiteral("d")), QString());
    EXPECT_EQ(ini.readString(QStringLiteral("NONE"), QStringLiteral("DATE"), QStringLiteral("d")), QStringLiteral("d"));

    // The write replaces the first matching line, which comes back as "Symbol=ANSI": the stored
    // key spelling is kept and the blanks are dropped.
    ini.writeString(QStringLiteral("FORMAT"), QStringLiteral("SYMBOL"), QStringLiteral("ANSI"));
    const IniFile back = IniFile::fromText(ini.toText());
    EXPECT_EQ(back.readString(QStringLiteral("FORMAT"), QStringLiteral("SYMBOL")), QStringLiteral("ANSI"));
    EXPECT_TRUE(ini.toText().startsWith(QStringLiteral("[format]\nSymbol=ANSI\nSYMBOL=ANSI\n")));
}

TEST(IniFile, NumbersAndBooleans)
{
    struct Case
    {
        const char *value;
        int integer; // read with fallback -1
        int boolean; // 0 false, 1 true, -1 the fallback
    };
    // Only plain decimal integers, signed or blank-padded, read as numbers. "99999999999" is too
    // large for int, so readInteger falls back, yet readBool reads it as true; the two readers do
    // not parse alike.
    const Case cases[] = {
        {"12", 12, 1},        {"0", 0, 0},          {"-3", -3, 1},         {" 7 ", 7, 1},
        {"abc", -1, -1},      {"", -1, -1},         {"1.5", -1, -1},       {"0x10", -1, -1},
        {"12abc", -1, -1},    {"99999999999", -1, 1}, {"$1A", -1, -1},
    };
    for (const Case &c : cases) {
        const IniFile ini = IniFile::fromText(QStringLiteral("[S]\nK=") + QString::fromLatin1(c.value));
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ini.readInteger(QStringLiteral("S"), QStringLiteral("K"), -1), c.integer);
        for (const bool fallback : {false, true}) {
            // A value that is no boolean yields whichever fallback is passed, so both fallbacks
            // are tried.
            const bool expected = c.boolean < 0 ? fallback : c.boolean == 1;
            EXPECT_EQ(ini.readBool(QStringLiteral("S"), QStringLiteral("K"), fallback), expected);
        }
    }
    // On an empty file the first write creates the section, and later writes follow in call order.
    IniFile ini;
    ini.writeInteger(QStringLiteral("S"), QStringLiteral("N"), -42);
    ini.writeBool(QStringLiteral("S"), QStringLiteral("B"), false);
    EXPECT_EQ(ini.toText(), QStringLiteral("[S]\nN=-42\nB=0\n"));
}

TEST(IniFile, JunkNeverStopsTheReading)
{
    // The explicit length keeps the leading NUL byte in the array. Control bytes, nameless keys
    // and broken section headers come before the one good key, and all 256 byte values follow an
    // unclosed section.
    QByteArray bytes("\x00\xff[\x01=\r\n=no key\n[\n[]\nx=y\n", 24);
    bytes.append("[LANGUAGES]\r\nLANGUAGE=ru\r\n[junk");
    for (int b = 0; b < 256; ++b)
        bytes.append(char(b));
    const IniFile ini = IniFile::fromText(CodePages::ansi().decode(bytes));
    EXPECT_EQ(ini.readString(QStringLiteral("languages"), QStringLiteral("language")), QStringLiteral("ru"));
    // Whatever came in goes out again without losing the good keys.
    const IniFile back = IniFile::fromText(ini.toText());
    EXPECT_EQ(back.readString(QStringLiteral("LANGUAGES"), QStringLiteral("LANGUAGE")), QStringLiteral("ru"));
}

TEST_F(PrefsTest, IniFileSavesInTheAnsiCodePage)
{
    // The fixture's TearDown restores the previous code page number.
    CodePages::setAnsiNumber(1251);
    const QString path = folder().dataFolder() + QStringLiteral("test.ini");
    // Reading a file that does not exist gives an empty IniFile rather than an error.
    EXPECT_FALSE(IniFile::read(path).hasKey(QStringLiteral("ORGANIZATION"), QStringLiteral("TITLE")));

    IniFile ini;
    ini.writeString(QStringLiteral("ORGANIZATION"), QStringLiteral("TITLE"), QStringLiteral("Клуб\nЛайка"));
    ASSERT_TRUE(ini.save(path).ok());

    // The saved bytes are compared exactly. The newline inside the value has become a blank, as
    // the read-back below confirms.
    EXPECT_EQ(readFile(path), QByteArray("[ORGANIZATION]\nTITLE=\xCA\xEB\xF3\xE1 \xCB\xE0\xE9\xEA\xE0\n"));
    EXPECT_EQ(IniFile::read(path).readString(QStringLiteral("organization"), QStringLiteral("title")),
              QStringLiteral("Клуб Лайка"));

    // Saving into folders that do not exist fails, and the Status carries a message.
    const Status failed = ini.save(folder().dataFolder() + QStringLiteral("no/such/folder/x.ini"));
    EXPECT_FALSE(failed.ok());
    EXPECT_FALSE(failed.message().isEmpty());
}
