#include "core/notes/rtfreader.h"

#include "documentdescription.h"

#include <QTextDocument>

#include <gtest/gtest.h>

#include <random>
#include <string>

using Gorvane::RtfReader;
using Gorvane::Testing::describe;
using Gorvane::Testing::Look;
using Gorvane::Testing::looks;

namespace {

QString u8(const char *s) { return QString::fromUtf8(s); }

struct ReadCase
{
    const char *name;
    const char *rtf;
    const char *text;        // plain text, lines joined by "\n"
    const char *description; // see describe()
};

// gtest prints a failing parameter by its name through this instead of dumping its raw bytes.
void PrintTo(const ReadCase &c, std::ostream *os) { *os << c.name; }

class RtfReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(RtfReadTest, givesTextAndFormatting)
{
    const ReadCase &c = GetParam();
    // QByteArrayView over the literal ends at its terminating NUL.
    const RtfReader reader{QByteArrayView(c.rtf)};
    EXPECT_EQ(reader.plainText(), u8(c.text));
    QTextDocument document;
    reader.toDocument(document);
    EXPECT_EQ(describe(document), u8(c.description));
}

const ReadCase readCases[] = {
    {"PlainParagraph", R"({\rtf1\ansi Hello, world\par})", "Hello, world", "L:Hello, world"},
    {"ToggledFormatting",
     R"({\rtf1 a \b bold\b0  \i it\i0  \ul un\ul0  \ul x\ulnone  \strike s\strike0})",
     "a bold it un x s", "L:a [b:bold] [i:it] [u:un] [u:x] [s:s]"},
    {"GroupsRestoreFormatting", R"({\rtf1 a{\b b{\i c}d}e})", "abcde", "L:a[b:b][bi:c][b:d]e"},
    {"PlainResetsCharacters", R"({\rtf1\b\i\ul a\plain b})", "ab", "L:[biu:a]b"},
    {"AlignmentPerParagraph", R"({\rtf1\pard\qc centre\par\qr right\par\pard left\par\qj just\par})",
     "centre\nright\nleft\njust", "C:centre | R:right | L:left | J:just"},
    {"AlignmentOfLastParagraphWithoutPar", R"({\rtf1 first\par\qc last})", "first\nlast",
     "L:first | C:last"},
    {"LineBreaksAndTabs", R"({\rtf1 a\tab b\line c\par d})", "a\tb\nc\nd", "L:a<tab>b<br>c | L:d"},
    {"EscapedCharacters", R"({\rtf1 \{x\} \\ a\~b c\-d e\_f})", "{x} \\ a\u00A0b c\u00ADd e\u2011f",
     "L:{x} \\ a\u00A0b c\u00ADd e\u2011f"},
    {"SpecialCharacterWords", R"({\rtf1 \emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote})",
     "—–•‘’“”", "L:—–•‘’“”"},
    {"Cp1252Escapes", R"({\rtf1\ansi caf\'e9 \'80 \'E9})", "café € é", "L:café € é"},
    {"AnsiCodePage1251", R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8\'e2\'e5\'f2})", "Привет", "L:Привет"},
    {"FontCharsetDecidesCodePage",
     R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1\fnil\fcharset204 Tahoma;}})"
     R"(\f1 \'c6\'f3\'ea\f0  caf\'e9})",
     "Жук café", "L:Жук café"},
    {"DoubleByteCodePage", R"({\rtf1\ansi\ansicpg932 \'82\'a0\'82
\'a2})", "あい", "L:あい"},
    {"UnicodeWithFallback", R"({\rtf1 \u1046?\u1091?\u1082? \u233\'e9})", "Жук é", "L:Жук é"},
    {"UnicodeSkipCountsEscapes", R"({\rtf1\uc2\u1046\'c6\'c6 x})", "Ж x", "L:Ж x"},
    {"NegativeUnicodeFormsSurrogatePair", R"({\rtf1 \u-10179?\u-8704?!})", "😀!", "L:😀!"},
    {"UnicodeSkipIsScopedToGroup", R"({\rtf1{\uc2 \u1046 ab}\u1046 cd})", "ЖЖd", "L:ЖЖd"},
    {"FallbackSkippingStopsAtGroup", R"({\rtf1\uc3\u1046{\b x}})", "Жx", "L:Ж[b:x]"},
    {"IgnoredDestinations",
     R"({\rtf1{\*\generator Writer;}{\info{\title T}{\author A}}{\stylesheet{\s0 Normal;}})"
     R"({\header H}{\footer F}{\*\unknowndest x}{\pict\pngblip 89504e47}text})",
     "text", "L:text"},
    {"FieldKeepsItsResult",
     R"({\rtf1 see {\field{\*\fldinst HYPERLINK "http://x"}{\fldrslt link}} here})", "see link here",
     "L:see link here"},
    {"BinaryDataIsSkipped", R"({\rtf1{\pict\bin6 {}\\x}}after})", "after", "L:after"},
    {"UnknownControlWords", R"({\rtf1\foo\barbaz123 x\qux-5 y})", "xy", "L:xy"},
    {"BackslashLineEndIsParagraph", "{\\rtf1 a\\\nb}", "a\nb", "L:a | L:b"},
    {"SourceLineEndsAreNotText", "{\\rtf1 a\r\nb\nc}", "abc", "L:abc"},
    {"TableRowsBecomeTabbedLines",
     R"({\rtf1\trowd\cellx1000\cellx2000 \intbl a\cell b\cell\row\pard after\par})", "a\tb\nafter",
     "L:a<tab>b | L:after"},
    // As WordPad writes a Russian note.
    {"WordPadStyle",
     "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl{\\f0\\fnil\\fcharset204 Tahoma;}"
     "{\\f1\\fswiss\\fcharset0 Arial;}}\r\n"
     "{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4\\uc1\\pard\\qc\\b\\f0\\fs24 "
     "\\'c8\\'f1\\'f2\\'ee\\'f0\\'e8\\'ff\\b0\\par\r\n"
     "\\pard\\f1\\fs20 Born 2019, \\i champion\\i0 .\\par\r\n}\r\n",
     "История\nBorn 2019, champion.", "C:[b:История] | L:Born 2019, [i:champion]."},
    // As a free office suite writes a document.
    {"OfficeSuiteStyle",
     R"({\rtf1\ansi\deff3\adeflang1025
{\fonttbl{\f0\froman\fprq2\fcharset0 Times New Roman;}{\f1\froman\fprq2\fcharset2 Symbol;}{\f3\froman\fprq2\fcharset0 Liberation Serif{\*\falt Times New Roman};}}
{\colortbl;\red0\green0\blue0;\red128\green128\blue128;}
{\stylesheet{\s0\snext0\dbch\af5\langfe2052\dbch\af6\afs24\alang1081\loch\f3\hich\af3\fs24\lang2057 Normal;}
}{\*\generator Office/7.4$Linux_X86_64}{\info{\creatim\yr2024\mo3\dy1\hr10\min0}{\revtim\yr2024}}{\*\userprops}\deftab709
\hyphauto1\viewscale100
{\*\pgdsctbl
{\pgdsc0\pgdscuse451\pgwsxn11906\pghsxn16838\marglsxn1134\pgdscnxt0 Default Page Style;}}
\formshade\paperh16838\paperw11906\margl1134\margr1134\sectd\sbknone\pgndec\sftnnar\saftnnrlc
{\*\ftnsep\chftnsep}\pgndec\pard\plain \s0\dbch\af5\langfe2052\dbch\af6\afs24\alang1081\loch\f3\hich\af3\fs24\lang2057\qc{\b\rtlch \ab\ltrch\loch
Pedigree}
\par \pard\plain \s0\dbch\af5\langfe2052\dbch\af6\afs24\alang1081\loch\f3\hich\af3\fs24\lang2057{\rtlch \ltrch\loch
Name: }{\i\rtlch \ai\ltrch\loch
\u1041\'3f\u1072\'3f\u1088\'3f\u1089\'3f}
\par })",
     "Pedigree\nName: Барс", "C:[b:Pedigree] | L:Name: [i:Барс]"},
    // As a word processor writes a document, with bookmarks and revision marks.
    {"WordProcessorStyle",
     R"({\rtf1\adeflang1025\ansi\ansicpg1252\uc1\adeff31507\deff0\stshfdbch31505\deflang2057{\fonttbl{\f0\fbidi \froman\fcharset0\fprq2{\*\panose 02020603050405020304}Times New Roman;}{\f1\fbidi \fswiss\fcharset0\fprq2{\*\panose 020b0604020202020204}Arial;}}
{\colortbl;\red0\green0\blue0;\red255\green0\blue0;}
{\*\rsidtbl \rsid1\rsid2}{\*\mmathPr\mmathFont34}{\info{\author Ann}}
\pard\plain \ltrpar\ql \li0\ri0\sa160\sl259\slmult1\widctlpar\wrapdefault\itap0 \rtlch\fcs1 \af0\afs22\alang1025 \ltrch\fcs0 \fs22\lang2057\langfe1033\cgrid {\rtlch\fcs1 \af0 \ltrch\fcs0 \b\insrsid1 Caf\'e9}{\rtlch\fcs1 \af0 \ltrch\fcs0 \insrsid1  and }{\rtlch\fcs1 \af0 \ltrch\fcs0 \cf2\insrsid1 \u1046\'3f}{\*\bkmkstart x}{\*\bkmkend x}{\rtlch\fcs1 \af0 \ltrch\fcs0 \insrsid1 \par }})",
     "Café and Ж", "L:[b:Café] and Ж"},
};

// The lambda names each instance after its case, so a failure reads as
// Inputs/RtfReadTest.givesTextAndFormatting/<name>.
INSTANTIATE_TEST_SUITE_P(Inputs, RtfReadTest, testing::ValuesIn(readCases),
                         [](const testing::TestParamInfo<ReadCase> &info) { return std::string(info.param.name); });

// \fs counts half-points, so \fs28 is 14 points and \fs21 is 10.5. Colour table entry 0 is empty,
// so \cf1 is the first listed colour and \cf0 the automatic one, an invalid QColor. \plain returns
// to the \deff0 font at 12 points without colour. Both font table layouts must yield identical
// runs.
TEST(RtfReader, keepsFontsSizesAndColours)
{
    // One font table with inner groups, one without (as older writers make them).
    const char *withGroups =
        R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}{\f1\froman\fcharset0 Times New Roman;}})"
        R"({\colortbl;\red255\green0\blue0;\red0\green0\blue255;})"
        R"(\f1\fs28\cf1 red\cf2\f0\fs21 blue\cf0 auto\plain plain})";
    const char *withoutGroups =
        R"({\rtf1\ansi\deff0{\fonttbl\f0\fswiss Arial;\f1\froman\fcharset0 Times New Roman;})"
        R"({\colortbl;\red255\green0\blue0;\red0\green0\blue255;})"
        R"(\f1\fs28\cf1 red\cf2\f0\fs21 blue\cf0 auto\plain plain})";
    const std::vector<std::pair<QString, Look>> expected = {
        {u8("red"), {u8("Times New Roman"), 14, QColor(255, 0, 0)}},
        {u8("blue"), {u8("Arial"), 10.5, QColor(0, 0, 255)}},
        {u8("auto"), {u8("Arial"), 10.5, QColor()}},
        {u8("plain"), {u8("Arial"), 12, QColor()}},
    };
    for (const char *rtf : {withGroups, withoutGroups}) {
        QTextDocument document;
        RtfReader{QByteArrayView(rtf)}.toDocument(document);
        EXPECT_EQ(looks(document), expected) << rtf;
    }
}

// Here \fs22 gives 11 points and \cf2 the third colour table entry; bold "Café" and plain " and "
// merge into one run because looks() ignores weight.
TEST(RtfReader, wordProcessorColoursAndDefaultFont)
{
    // \plain goes back to the default font (\deff0) at RTF's default 12 points.
    const char *rtf = readCases[std::size(readCases) - 1].rtf;
    QTextDocument document;
    RtfReader{QByteArrayView(rtf)}.toDocument(document);
    const auto runs = looks(document);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].first, u8("Café and "));
    EXPECT_EQ(runs[0].second, (Look{u8("Times New Roman"), 11, QColor()}));
    EXPECT_EQ(runs[1].first, u8("Ж"));
    EXPECT_EQ(runs[1].second, (Look{u8("Times New Roman"), 11, QColor(255, 0, 0)}));
}

TEST(RtfReader, plainLinesFollowParagraphs)
{
    // A final \par closes its line without adding an empty one, but a second \par does, and \par
    // alone gives one empty line. \line splits lines too, and input with no text, even empty
    // bytes, gives no lines.
    const std::pair<const char *, QStringList> cases[] = {
        {R"({\rtf1 a\par b\par})", {u8("a"), u8("b")}},
        {R"({\rtf1 a\par b})", {u8("a"), u8("b")}},
        {R"({\rtf1 a\par\par})", {u8("a"), u8("")}},
        {R"({\rtf1 \par})", {u8("")}},
        {R"({\rtf1 a\line b\par})", {u8("a"), u8("b")}},
        {R"({\rtf1\b\i })", {}},
        {R"({\rtf1})", {}},
        {"", {}},
    };
    for (const auto &[rtf, lines] : cases)
        EXPECT_EQ(RtfReader{QByteArrayView(rtf)}.plainLines(), lines) << rtf;
}

TEST(RtfReader, documentIsReplacedAndUnmodified)
{
    QTextDocument document;
    document.setPlainText(u8("old text\nsecond"));
    RtfReader{QByteArrayView(R"({\rtf1 \qc new\par})")}.toDocument(document);
    EXPECT_EQ(describe(document), u8("C:new"));
    EXPECT_FALSE(document.isModified());
    EXPECT_FALSE(document.isUndoAvailable());
}

TEST(RtfReader, rawEightBitTextAsUtf8OrCodePage)
{
    // The second constructor argument lets raw bytes be read as UTF-8, while the \'c6 escape is
    // still decoded through \ansicpg1251.
    const QByteArray rtf = QByteArray("{\\rtf1\\ansi\\ansicpg1251 ") + u8("Жук ").toUtf8() + "\\'c6}";
    EXPECT_EQ(RtfReader(rtf, true).plainText(), u8("Жук Ж"));
    // Not valid UTF-8 (a 1251 byte): the code page, even when UTF-8 is allowed.
    EXPECT_EQ(RtfReader(QByteArray("{\\rtf1\\ansi\\ansicpg1251 \xc6}"), true).plainText(), u8("Ж"));
    EXPECT_EQ(RtfReader(QByteArray("{\\rtf1\\ansi\\ansicpg1251 \xc6}"), false).plainText(), u8("Ж"));
}

struct MalformedCase
{
    const char *name;
    QByteArray rtf;
    const char *text;
};

TEST(RtfReader, malformedInputGivesWhatCanBeRead)
{
    // A hundred thousand open braces, a nesting depth the reader must survive both closed and
    // unclosed.
    const QByteArray deep = QByteArray(100000, '{');
    // A static char array keeps the embedded NUL; taking sizeof minus one drops only the
    // terminator, where converting a plain literal to QByteArray would stop at the NUL. From these
    // bytes and escapes only the letters and one line break survive.
    static const char controlBytes[] = "{\\rtf1 a\0b\x01\x7f\\'00c\\u0?\\u65532?\\u8233?d}";
    const MalformedCase cases[] = {
        {"missing closing braces", "{\\rtf1 abc{\\b def", "abcdef"},
        {"text after the document's group", "{\\rtf1 abc}} def}", "abc"},
        {"stray closing brace first", "}{\\rtf1 abc}", "abc"},
        {"truncated escape", "{\\rtf1 abc\\'4", "abc"},
        {"truncated control word", "{\\rtf1 abc\\", "abc"},
        {"escape without hex digits", "{\\rtf1 a\\'zzb}", "azzb"},
        {"huge numbers", "{\\rtf1\\fs99999999999999999999\\f-99999999999\\cf88888888888 x\\u99999999999 y}",
         "x\uFFFD"},
        {"huge skip count", "{\\rtf1\\uc99999999999\\u1046 abc{\\b d}}", "Жd"},
        {"unicode without number", "{\\rtf1 a\\u b}", "ab"},
        {"lone surrogate", "{\\rtf1 a\\u-10179?b}", "a\uFFFDb"},
        {"binary data longer than the file", "{\\rtf1 a\\bin999999 xyz", "a"},
        {"negative binary length", "{\\rtf1 a\\bin-5 b}", "ab"},
        {"deep nesting, closed", "{\\rtf1 " + deep + "deep" + QByteArray(100000, '}') + " end}", "deep end"},
        {"deep nesting, never closed", "{\\rtf1 " + deep + "deep", "deep"},
        {"control bytes", QByteArray(controlBytes, sizeof(controlBytes) - 1), "abc\nd"},
        {"long control word", "{\\rtf1 \\" + QByteArray(1000, 'a') + "123 x}", "x"},
        {"not RTF at all", "just text", "just text"},
        {"byte-order mark", "\xEF\xBB\xBF{\\rtf1 x}", "x"},
    };
    for (const MalformedCase &c : cases) {
        const RtfReader reader(c.rtf);
        EXPECT_EQ(reader.plainText(), u8(c.text)) << c.name;
        QTextDocument document;
        reader.toDocument(document);
        EXPECT_EQ(document.toPlainText(), u8(c.text)) << c.name;
    }
}

TEST(RtfReader, randomJunkNeverBreaksTheReader)
{
    // Words and symbols of the format mixed with arbitrary bytes.
    const char *pieces[] = {"{", "}", "\\", "\\par ", "\\b", "\\u-", "\\u", "\\uc", "\\'", "\\bin",
                            "\\*", "\\fonttbl", "\\colortbl", "\\f", "\\fs", "\\cf", "\\red",
                            ";", "\\ansicpg", "932", "1251", "-", "9", "a", " ", "\\line",
                            "\\fcharset", "204", "\\qc", "\\cell", "\\row", "\xFF", "\x82"};
    // A fixed seed makes every run build the same 300 inputs, and the hex dump on failure lets a
    // failing input be replayed.
    std::mt19937 random(20240601);
    for (int round = 0; round < 300; ++round) {
        QByteArray rtf("{\\rtf1");
        // Up to 399 pieces per input; roughly one in five is a single random byte, the rest are
        // RTF words, numbers and symbols from the list.
        const int length = int(random() % 400);
        for (int i = 0; i < length; ++i) {
            if (random() % 5 == 0)
                rtf += char(random() % 256);
            else
                rtf += pieces[random() % std::size(pieces)];
        }
        const RtfReader reader(rtf);
        QTextDocument document;
        reader.toDocument(document);
        QString shown = document.toPlainText();
        // QTextDocument::toPlainText turns no-break spaces into plain spaces, so both sides are
        // normalised the same way before comparing.
        shown.replace(QChar::Nbsp, QLatin1Char(' '));
        QString read = reader.plainText();
        read.replace(QChar::Nbsp, QLatin1Char(' '));
        // ASSERT stops the loop at the first mismatch, so only one input is dumped.
        ASSERT_EQ(shown, read) << rtf.toHex().constData();
    }
}

} // namespace
