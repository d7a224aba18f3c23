/*
 * Checks the text helpers table by table: blank tests, single-character and first-occurrence
 * edits, line-break encoding, file-name checks, digit and cross-reference extraction, reversal,
 * word splitting, Roman numerals, hex colours and rich-text file detection. Most tests run a list
 * of inputs and expected results through one helper and print the input when a check fails. The
 * helpers are called directly with no shared state between tests. Only the rich-text test touches
 * disk, through a temporary directory that is removed with the test.
 */
#include "core/text/textutil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Gorvane;
using namespace Gorvane::Text;

namespace {

// Builds a QString from a UTF-16 literal, so characters such as U+3000 or a surrogate pair reach
// the helpers unchanged.
QString u(const char16_t *s) { return QString::fromUtf16(s); }

TEST(TextUtil, IsBlankIgnoresSpacesAndControlCharacters)
{
    // Blank covers the null string, ASCII whitespace, control characters including DEL, and the
    // no-break and ideographic spaces; one printable character such as '.' makes the text
    // non-blank.
    const struct { QString text; bool blank; } cases[] = {
        {QString(), true},
        {u(u" \t\r\n"), true},
        {u(u"\x01\x1f\x7f"), true},
        {u(u"\u00a0 \u3000"), true},
        {u(u" a "), false},
        {u(u"\t.\n"), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsBlank(c.text), c.blank) << c.text.toStdString();
}

TEST(TextUtil, CharacterAndFirstOccurrenceEdits)
{
    EXPECT_EQ(RemoveChar(u(u"a;b;;c"), u';'), u(u"abc"));
    EXPECT_EQ(ReplaceChar(u(u"a;b;c"), u';', u','), u(u"a,b,c"));
    // Only the first match goes: in abcabc the bc at index 1 is removed, leaving aabc; a needle
    // that is absent returns the text unchanged.
    EXPECT_EQ(DeleteFirst(u(u"abcabc"), u(u"bc")), u(u"aabc"));
    EXPECT_EQ(DeleteFirst(u(u"abc"), u(u"x")), u(u"abc"));
    EXPECT_EQ(ReplaceFirst(u(u"one and two and three"), u(u" and "), u(u"..")), u(u"one..two and three"));
    EXPECT_EQ(ReplaceFirst(u(u"abc"), u(u"x"), u(u"y")), u(u"abc"));
    // An empty search string leaves the text as it is rather than inserting the replacement.
    EXPECT_EQ(ReplaceFirst(u(u"abc"), QString(), u(u"y")), u(u"abc"));
}

TEST(TextUtil, LineBreaksTravelOnOneLineAndBack)
{
    // A CRLF pair becomes form feed plus vertical tab, a lone LF a vertical tab and a lone CR a
    // form feed, so decoding can tell the three apart and restore the text exactly.
    const QString text = u(u"first\r\nsecond\nthird\r");
    const QString encoded = EncodeLineBreaks(text);
    EXPECT_EQ(encoded, u(u"first\x0c\x0bsecond\x0bthird\x0c"));
    EXPECT_FALSE(encoded.contains(QLatin1Char('\n')) || encoded.contains(QLatin1Char('\r')));
    EXPECT_EQ(DecodeLineBreaks(encoded), text);
}

TEST(TextUtil, FileNames)
{
    // Each of these nine characters makes a name invalid; an empty name still counts as valid.
    for (QChar c : u(u"\\/:*?\"<>|"))
        EXPECT_FALSE(IsValidFileName(u(u"a") + c + u(u"b"))) << QString(c).toStdString();
    EXPECT_TRUE(IsValidFileName(u(u"Rex vom Hof (2001).jpg")));
    EXPECT_TRUE(IsValidFileName(QString()));

    // SafeFileName turns slash, colon, star, question mark, quote, angle brackets and bar into one
    // underscore each, but leaves a backslash in place, which IsValidFileName rejects.
    EXPECT_EQ(SafeFileName(u(u"a/b:c")), u(u"a_b_c"));
    EXPECT_EQ(SafeFileName(u(u"/:*?\"<>|")), u(u"________"));
    EXPECT_EQ(SafeFileName(u(u"a\\b")), u(u"a\\b"));
}

TEST(TextUtil, DigitsPositionsAndCrossReferences)
{
    EXPECT_EQ(DigitsOnly(u(u"a1b2c3")), u(u"123"));
    // With no ASCII digit the result is "0" rather than an empty string; Arabic-Indic digits are
    // not counted.
    EXPECT_EQ(DigitsOnly(u(u"abc")), u(u"0"));
    EXPECT_EQ(DigitsOnly(u(u"\u0661\u0662")), u(u"0")); // only 0-9 count

    // Positions count from 1: the last @ in @I12@ is the fifth character, and 0 means not found.
    EXPECT_EQ(LastPos(u'@', u(u"@I12@")), 5);
    EXPECT_EQ(LastPos(u'@', u(u"I12")), 0);

    // The text between the first and last mark is returned; with fewer than two marks the text
    // comes back whole, and two adjacent marks give an empty string.
    const struct { QString text; QString between; } cases[] = {
        {u(u"x@I12@y"), u(u"I12")},
        {u(u"@@"), QString()},
        {u(u"x@y"), u(u"x@y")},
        {u(u"none"), u(u"none")},
        {u(u"@a@b@"), u(u"a@b")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TextBetween(c.text, u'@'), c.between) << c.text.toStdString();

    // Takes the digits between the @ marks, not of the whole line: 0 @F7@ FAM gives F7 between the
    // marks and so 7, not 07; TRLR has no marks, so its digits fall back to "0".
    EXPECT_EQ(XrefNumber(u(u"@I12@ INDI")), u(u"12"));
    EXPECT_EQ(XrefNumber(u(u"0 @F7@ FAM")), u(u"7"));
    EXPECT_EQ(XrefNumber(u(u"TRLR")), u(u"0"));
}

TEST(TextUtil, ReverseKeepsSurrogatePairs)
{
    EXPECT_EQ(ReverseText(u(u"abc")), u(u"cba"));
    // The character outside the Basic Multilingual Plane is a surrogate pair that keeps its two
    // units in order, so reversal works by code point rather than by UTF-16 unit.
    EXPECT_EQ(ReverseText(u(u"a\U0001F415b")), u(u"b\U0001F415a"));
    EXPECT_EQ(ReverseText(QString()), QString());
}

TEST(TextUtil, FirstWordAndTheRest)
{
    EXPECT_EQ(FirstWord(u(u"1 NAME Rex /Hof/")), u(u"1"));
    EXPECT_EQ(AfterFirstWord(u(u"1 NAME Rex /Hof/")), u(u"NAME Rex /Hof/"));
    // Without a space there is no first word: FirstWord is empty and AfterFirstWord returns the
    // whole line.
    EXPECT_EQ(FirstWord(u(u"TRLR")), QString());
    EXPECT_EQ(AfterFirstWord(u(u"TRLR")), u(u"TRLR"));

    // AfterFirstWord caps its result at 255 characters, both when the line has no space and when
    // the long part follows the first word.
    const QString longWord(300, QLatin1Char('x'));
    EXPECT_EQ(AfterFirstWord(longWord), longWord.left(255));
    EXPECT_EQ(AfterFirstWord(u(u"2 ") + longWord), longWord.left(255));
}

TEST(TextUtil, RomanNumerals)
{
    // Covers each subtractive pair IV, IX, XL, XC, CD and CM; 0, -3 and 2000 come back as plain
    // decimal.
    const struct { int n; const char *roman; } cases[] = {
        {1, "I"}, {4, "IV"}, {9, "IX"}, {14, "XIV"}, {40, "XL"}, {49, "XLIX"}, {90, "XC"},
        {400, "CD"}, {444, "CDXLIV"}, {900, "CM"}, {1000, "M"}, {1994, "MCMXCIV"},
        {1999, "MCMXCIX"}, {0, "0"}, {-3, "-3"}, {2000, "2000"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RomanNumeral(c.n), QLatin1String(c.roman)) << c.n;
}

TEST(TextUtil, HexColours)
{
    // The first six characters are read as three hex pairs and packed with the first pair in the
    // low byte, so FF0000 gives 0x0000FF and 123456 gives 0x563412; characters after the sixth are
    // ignored.
    const struct { const char *text; int colour; } good[] = {
        {"FF0000", 0x0000FF}, {"00ff00", 0x00FF00}, {"0000FF", 0xFF0000},
        {"123456", 0x563412}, {"abcdefXYZ", 0xEFCDAB},
    };
    for (const auto &c : good) {
        const Result<int> colour = HexToColor(QLatin1String(c.text));
        ASSERT_TRUE(colour.ok()) << c.text;
        EXPECT_EQ(*colour, c.colour) << c.text;
    }
    // Fewer than six digits, a non-hex letter, a space or a sign each make the result fail.
    for (const char *bad : {"", "12345", "GG0000", "12 456", "-12345"})
        EXPECT_FALSE(HexToColor(QLatin1String(bad)).ok()) << bad;
}

TEST(TextUtil, RichTextFileIsKnownByItsFirstLine)
{
    QTemporaryDir dir;
    // A file is rich text when its first line, after leading spaces, starts with {\rtf; the marker
    // on a later line does not count, and an empty file is plain.
    const struct { const char *name; QByteArray bytes; bool rich; } cases[] = {
        {"note.rtf", "{\\rtf1\\ansi\\deff0 {\\fonttbl}}\r\nHello", true},
        {"later.rtf", "  {\\rtf1}", true},
        {"plain.txt", "Hello\n{\\rtf1}", false},
        {"empty.txt", "", false},
    };
    for (const auto &c : cases) {
        QFile file(dir.filePath(QLatin1String(c.name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        const Result<bool> rich = IsRichTextFile(file.fileName());
        ASSERT_TRUE(rich.ok()) << c.name;
        EXPECT_EQ(*rich, c.rich) << c.name;
    }

    // A missing file is an error whose message names the file, and a directory path fails too, so
    // the result keeps unreadable apart from not rich.
    const Result<bool> missing = IsRichTextFile(dir.filePath(QStringLiteral("missing.rtf")));
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(missing.message().contains(QStringLiteral("missing.rtf")));
    EXPECT_FALSE(IsRichTextFile(dir.path()).ok());
}

} // namespace
