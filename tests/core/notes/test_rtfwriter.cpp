/*
 * Checks that RtfWriter's output is 7-bit RTF with a fixed header, and that RtfReader turns it
 * back into a document with the same text, alignment and character formats. It also checks that
 * two outside programs, unrtf and the office suite, can read that output. fillSample builds the
 * shared note, and writeSample saves it to a temporary folder for the outside readers. One test
 * pins the exact bytes of a tiny note, another covers the empty document, and the last feeds the
 * reader RTF that the office suite made from HTML. The tests that use outside programs skip when
 * the program is not on the path.
 */
#include "core/notes/rtfreader.h"
#include "core/notes/rtfwriter.h"

#include "documentdescription.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

using Gorvane::RtfReader;
using Gorvane::RtfWriter;
using Gorvane::Testing::describe;
using Gorvane::Testing::looks;

namespace {

// Short helper so that the Cyrillic and other non-ASCII literals of this file, which are UTF-8 in
// the source, reach Qt intact.
QString u8(const char *s) { return QString::fromUtf8(s); }

// The size is in pixels while RTF stores points, so this default checks the conversion: 12 px
// becomes 9 pt, written as \fs18 in half-points.
QFont tahoma12px()
{
    QFont font(u8("Tahoma"));
    font.setPixelSize(12);
    return font;
}

// A note with every kind of formatting the notes window can give, and text that RTF must escape.
void fillSample(QTextDocument &document)
{
    document.setDefaultFont(tahoma12px());
    QTextCursor cursor(&document);
    // Starts a new paragraph with the given alignment and an empty character format, so the format
    // of the previous run does not carry over into it.
    auto block = [&](Qt::Alignment align) {
        QTextBlockFormat format;
        format.setAlignment(align);
        cursor.insertBlock(format, QTextCharFormat());
    };
    // Inserts a run whose format is built by applying each setter in turn through the fold
    // expression; with no setters the run is plain.
    auto text = [&](const char *s, auto... set) {
        QTextCharFormat format;
        (set(format), ...);
        cursor.insertText(u8(s), format);
    };
    auto bold = [](QTextCharFormat &f) { f.setFontWeight(QFont::Bold); };
    auto italic = [](QTextCharFormat &f) { f.setFontItalic(true); };
    auto underline = [](QTextCharFormat &f) { f.setFontUnderline(true); };
    auto strike = [](QTextCharFormat &f) { f.setFontStrikeOut(true); };

    // The first paragraph already exists in the document, so its alignment is set on it directly
    // rather than through block().
    QTextBlockFormat first;
    first.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(first);
    text("Bold ", bold);
    text("italic", italic);
    text(" under", underline);
    text(" all", bold, italic, underline, strike);
    block(Qt::AlignRight);
    text("Привет, мир: ", bold, italic);
    text("Жучка из рода Барсов");
    block(Qt::AlignJustify);
    // Braces and the backslash must be escaped in RTF. The tab, no-break space, line separator,
    // emoji outside the basic plane and accented letters exercise the writer's character escapes.
    text("{braces} \\ back\tslash\u00A0nbsp\u2028é € 😀 ё");
    // Two left-aligned blocks in a row leave an empty paragraph between the justified one and the
    // coloured runs.
    block(Qt::AlignLeft);
    block(Qt::AlignLeft);
    // These runs have their own family, point size and colour, so the writer must add entries to
    // its font and colour tables; the last run returns to the default.
    text("Red Arial 14", [](QTextCharFormat &f) {
        f.setFontFamilies({u8("Arial")});
        f.setFontPointSize(14);
        f.setForeground(QColor(200, 0, 0));
    });
    text(" blue Courier 10.5", [](QTextCharFormat &f) {
        f.setFontFamilies({u8("Courier New")});
        f.setFontPointSize(10.5);
        f.setForeground(QColor(0, 0, 255));
    });
    text(" back to default");
}

TEST(RtfWriter, roundTripKeepsTextAndFormatting)
{
    QTextDocument original;
    fillSample(original);
    const QByteArray rtf = RtfWriter::write(original);

    // Every byte must be below 0x80, which means each non-ASCII character has to be escaped.
    for (const char c : rtf)
        ASSERT_LT(uchar(c), 0x80) << "the RTF must be 7-bit text";
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl"));

    QTextDocument back;
    // A different default font in the target shows that the reader sets the note's fonts from the
    // RTF rather than inheriting them.
    back.setDefaultFont(QFont(u8("Liberation Serif"), 20)); // must not matter
    RtfReader(rtf).toDocument(back);
    EXPECT_EQ(describe(back), describe(original));
    EXPECT_EQ(back.toPlainText(), original.toPlainText());
    // Fonts and sizes are compared as shown: the 12-pixel default font is 9 points.
    EXPECT_EQ(looks(back), looks(original));
    EXPECT_EQ(looks(back).front().second.points, 9);
}

TEST(RtfWriter, smallNoteHasTheExpectedForm)
{
    QTextDocument document;
    document.setDefaultFont(tahoma12px());
    QTextCursor cursor(&document);
    cursor.insertText(u8("Hi "));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(u8("Жук é"), bold);
    cursor.insertBlock();
    EXPECT_EQ(RtfWriter::write(document),
              QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Tahoma;}}\r\n"
                         "{\\colortbl ;}\r\n"
                         "\\uc1\\pard\\plain\\fs18 Hi \\b\\u1046\\'3f\\u1091\\'3f\\u1082\\'3f \\u233\\'e9\\par\r\n"
                         "\\pard\\plain\\fs18\\b\\par\r\n"
                         "}\r\n"));
}

TEST(RtfWriter, emptyDocumentReadsBackAsNoLines)
{
    QTextDocument document;
    const QByteArray rtf = RtfWriter::write(document);
    // An empty document still holds one empty block, yet it must read back as no lines at all.
    EXPECT_TRUE(RtfReader(rtf).plainLines().isEmpty());

    // One empty line is a line.
    QTextCursor(&document).insertBlock();
    // After insertBlock the document holds two empty blocks, and they read back as two empty
    // lines.
    EXPECT_EQ(RtfReader(RtfWriter::write(document)).plainLines(), QStringList({QString(), QString()}));
}

// Other programs must read the RTF too. The project's set-up installs them (unrtf and the office
// suite's writer); where one is missing its check is skipped.
QString writeSample(const QTemporaryDir &dir)
{
    QTextDocument document;
    fillSample(document);
    const QString path = dir.filePath(u8("note.rtf"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(RtfWriter::write(document));
    return path;
}

TEST(RtfWriter, readByUnrtf)
{
    const QString unrtf = QStandardPaths::findExecutable(u8("unrtf"));
    if (unrtf.isEmpty())
        GTEST_SKIP() << "unrtf is not installed";
    QTemporaryDir dir;
    QProcess process;
    process.start(unrtf, {u8("--html"), writeSample(dir)});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    // unrtf renders formatting as HTML tags, so these checks look for the bold, italic, underline
    // and strike runs, the right and justified alignment, and the colour 200,0,0 written as hex.
    for (const char *tag : {"<b><center>Bold </b><i>italic</i><u> under<b><i><s> all", "<div align=\"right\">",
                            "<div align=\"justify\">", "<font color=\"#c80000\">Red Arial 14"})
        EXPECT_TRUE(html.contains(u8(tag))) << tag << "\n" << html.toStdString();
    // The text, without the tags (unrtf puts some of them into the middle of a line) and with
    // the characters outside ASCII that unrtf writes as entities.
    QString tagless = html;
    tagless.remove(QRegularExpression(u8("<[^>]*>"))).remove(QLatin1Char('\n'));
    QString text;
    qsizetype done = 0;
    // Numeric entities are turned back into characters by their decimal code, and the text between
    // matches is copied as it is.
    for (const auto &m : QRegularExpression(u8("&#(\\d+);")).globalMatch(tagless)) {
        text += tagless.mid(done, m.capturedStart() - done) + QChar(m.captured(1).toUShort());
        done = m.capturedEnd();
    }
    text += tagless.mid(done);
    // The no-break space is compared as a plain blank.
    text.replace(u8("&eacute;"), u8("é")).replace(u8("&euro;"), u8("€")).replace(u8("&nbsp;"), u8(" "));
    // The expected pieces stop before the tab and start after the line separator, so how unrtf
    // shows those two characters is not checked.
    for (const char *expected : {"Bold italic under all", "Привет, мир: Жучка из рода Барсов",
                                 "{braces} \\ back", "é € 😀 ё", "Red Arial 14 blue Courier 10.5 back to default"})
        EXPECT_TRUE(text.contains(u8(expected))) << expected << "\n" << text.toStdString();
}

TEST(RtfWriter, readByOfficeSuite)
{
    const QString soffice = QStandardPaths::findExecutable(u8("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "soffice is not installed";
    QTemporaryDir dir;
    const QString rtf = writeSample(dir);
    QProcess process;
    // The profile path keeps the suite's user settings inside the temporary folder, so the run
    // leaves nothing in the user's own profile.
    process.start(soffice, {u8("-env:UserInstallation=file://") + dir.filePath(u8("profile")), u8("--headless"),
                            u8("--convert-to"), u8("html"), u8("--outdir"), dir.path(), rtf});
    ASSERT_TRUE(process.waitForFinished(120000));
    // The converted file takes the RTF's base name with the html extension, in the output folder.
    QFile file(dir.filePath(u8("note.html")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The suite wraps long lines of its HTML anywhere a blank stands, inside a run too ("Bold\n</b>"
    // for "Bold </b>"): blanks are compared as one.
    const QString html = QString::fromUtf8(file.readAll()).simplified();
    for (const char *expected : {"Привет, мир", "Жучка из рода Барсов", "é € 😀 ё", "Red Arial 14"})
        EXPECT_TRUE(html.contains(u8(expected))) << expected << "\n" << html.toStdString();
    // Either form is accepted, with the blank kept inside the bold run or dropped.
    EXPECT_TRUE(html.contains(u8("<b>Bold </b>")) || html.contains(u8("<b>Bold</b>")));
    EXPECT_TRUE(html.contains(u8("center"), Qt::CaseInsensitive));
}

TEST(RtfReader, readsOfficeSuiteOutput)
{
    const QString soffice = QStandardPaths::findExecutable(u8("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "soffice is not installed";
    QTemporaryDir dir;
    QFile html(dir.filePath(u8("source.html")));
    ASSERT_TRUE(html.open(QIODevice::WriteOnly));
    html.write(u8("<html><head><meta charset=\"utf-8\"></head><body>"
                  "<p align=\"center\"><b>Пёс Барс</b></p>"
                  "<p>plain <i>italic</i> <u>under</u> caf\u00e9</p>"
                  "<p align=\"right\">right</p></body></html>")
                   .toUtf8());
    html.close();
    QProcess process;
    // Converts the HTML to RTF with the suite's own RTF filter, so the reader is fed RTF that
    // RtfWriter did not write.
    process.start(soffice, {u8("-env:UserInstallation=file://") + dir.filePath(u8("profile")), u8("--headless"),
                            u8("--convert-to"), u8("rtf:Rich Text Format"), u8("--outdir"), dir.path(),
                            html.fileName()});
    ASSERT_TRUE(process.waitForFinished(120000));
    QFile rtf(dir.filePath(u8("source.rtf")));
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    QTextDocument document;
    RtfReader(rtf.readAll()).toDocument(document);
    // The suite may add empty paragraphs or split runs; the text and its formatting must be there.
    const QString described = describe(document);
    for (const char *expected : {"C:[b:Пёс Барс]", "L:plain [i:italic] [u:under] café", "R:right"})
        EXPECT_TRUE(described.contains(u8(expected))) << expected << "\n" << described.toStdString();
}

} // namespace
