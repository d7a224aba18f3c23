/*
 * Tests the note file helpers against real files in a temporary data folder. They cover deciding
 * from the first line whether bytes are rich text, where the general and animal notes live, and
 * reading any note as plain lines. They also cover writing lines as a rich note and loading and
 * saving a QTextDocument in its rich or plain format. The fixture sets the ANSI code page to 1251
 * before each test. Each case sets settings().dataEncoding to ANSI or UTF8 before it writes or
 * reads, since that shared setting chooses how plain bytes are decoded and encoded.
 */
#include "core/notes/notefile.h"

#include "core/prefs/settings.h"
#include "core/util/codepage.h"
#include "documentdescription.h"
#include "support/tempdatafolder.h"

#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace Gorvane;
using namespace Gorvane::Notes;
using Gorvane::Testing::describe;
using Gorvane::Testing::TempDataFolder;

namespace {

// Shorthand so the Cyrillic literals in this source reach QString decoded as UTF-8.
QString u8(const char *s) { return QString::fromUtf8(s); }

// The UTF-8 byte order mark, prefixed to note bytes to test how it overrides the encoding setting.
const QByteArray Bom("\xEF\xBB\xBF");

class NoteFileTest : public testing::Test
{
protected:
    void SetUp() override { CodePages::setAnsiNumber(1251); }
    void TearDown() override { CodePages::setAnsiNumber(CodePages::ansiNumber()); }

    QString path(const char *relative) const { return m_folder.dataFolder() + u8(relative); }

    TempDataFolder m_folder;
};

TEST(NoteFile, richTextIsDecidedByTheFirstLine)
{
    // The marker may follow leading spaces, a byte order mark or other text on the first line. It
    // must be lowercase, complete and before the first CR or LF, since either kind of line end
    // stops the search; empty bytes are plain.
    const std::pair<QByteArray, bool> cases[] = {
        {"{\\rtf1\\ansi x}", true},
        {"  {\\rtf1", true},
        {Bom + "{\\rtf1 x}", true},
        {"hello {\\rtf in the text\r\nsecond", true},
        {"hello\n{\\rtf1", false},
        {"hello\r{\\rtf1", false},
        {"{\\RTF1", false},
        {"{\\rt", false},
        {"", false},
    };
    for (const auto &[bytes, rich] : cases)
        EXPECT_EQ(isRichText(bytes), rich) << bytes.constData();
}

TEST_F(NoteFileTest, notePathsLieInTheDataFolder)
{
    EXPECT_EQ(generalNotePath(), m_folder.dataFolder() + u8("Gorvane.rtf"));
    // Animal notes go in a text subfolder, named after the animal with a .txt extension, even
    // though their content may be rich.
    EXPECT_EQ(animalNotePath(u8("Барс")), m_folder.dataFolder() + u8("text/Барс.txt"));
}

TEST_F(NoteFileTest, plainLinesOfRichAndPlainNotes)
{
    struct Case
    {
        const char *name;
        const char *encoding;
        QByteArray bytes;
        QStringList lines;
    };
    // A trailing CR LF adds no empty last line, while a blank line inside the text is kept as an
    // empty string.
    const Case cases[] = {
        // The extension does not matter: a .txt note can be rich, Gorvane.rtf plain.
        {"rich .txt note", "ANSI", "{\\rtf1\\ansi\\ansicpg1251 \\b \\'c1\\'e0\\'f0\\'f1\\b0\\par second\\par}",
         {u8("Барс"), u8("second")}},
        {"rich note with UTF-8 text", "UTF8", Bom + u8("{\\rtf1 Барс\\par}").toUtf8(), {u8("Барс")}},
        {"plain ANSI note", "ANSI", "\xc1\xe0\xf0\xf1\r\nline 2\r\n\r\nlast", {u8("Барс"), u8("line 2"), u8(""), u8("last")}},
        {"plain UTF-8 note with BOM", "UTF8", Bom + u8("Барс\r\nline 2\r\n").toUtf8(), {u8("Барс"), u8("line 2")}},
        {"plain UTF-8 note without BOM", "UTF8", u8("Барс\nline 2").toUtf8(), {u8("Барс"), u8("line 2")}},
        {"BOM wins over the ANSI setting", "ANSI", Bom + u8("Барс\r\n").toUtf8(), {u8("Барс")}},
        {"empty note", "UTF8", "", {}},
    };
    for (const Case &c : cases) {
        // settings() is shared state, so each case sets its encoding before writing and reading
        // its file.
        settings().dataEncoding = u8(c.encoding);
        // Every case reuses Gorvane.rtf, overwriting the previous case's bytes.
        m_folder.writeFile(u8("Gorvane.rtf"), c.bytes);
        const Result<QStringList> lines = notePlainLines(path("Gorvane.rtf"));
        ASSERT_TRUE(lines.ok()) << c.name;
        EXPECT_EQ(*lines, c.lines) << c.name;
    }
}

TEST_F(NoteFileTest, unreadableNoteIsAFailure)
{
    // The file is never created, so reading fails and the message must name the file.
    const Result<QStringList> lines = notePlainLines(path("text/nobody.txt"));
    ASSERT_FALSE(lines.ok());
    EXPECT_TRUE(lines.message().contains(u8("nobody.txt")));
    QTextDocument document;
    EXPECT_FALSE(loadNoteDocument(path("text/nobody.txt"), document).ok());
}

TEST_F(NoteFileTest, richNoteFromLinesReadsBackTheSameLines)
{
    // The lines hold an empty line, braces, a backslash, a tab and an accented letter, all of
    // which must survive RTF escaping under both encodings.
    const QStringList lines = {u8("Первая строка"), QString(), u8("{braces} \\ and\ttab é"), u8("last")};
    for (const char *encoding : {"ANSI", "UTF8"}) {
        settings().dataEncoding = u8(encoding);
        ASSERT_TRUE(writeRichNote(path("text/Барс.txt"), lines).ok());
        const QByteArray bytes = m_folder.readFile(u8("text/Барс.txt"));
        EXPECT_TRUE(bytes.startsWith("{\\rtf1")) << encoding;
        EXPECT_TRUE(bytes.contains("Tahoma")) << "the notes window's font";
        EXPECT_EQ(*notePlainLines(path("text/Барс.txt")), lines) << encoding;
    }
    // A text whose lines are still joined by CR LF gives the same lines.
    ASSERT_TRUE(writeRichNote(path("text/Барс.txt"), QStringList{u8("one\r\ntwo\r\nthree")}).ok());
    EXPECT_EQ(*notePlainLines(path("text/Барс.txt")), QStringList({u8("one"), u8("two"), u8("three")}));
}

TEST_F(NoteFileTest, documentsLoadAndSaveInTheirFormat)
{
    settings().dataEncoding = u8("UTF8");
    QTextDocument document;

    m_folder.writeFile(u8("text/a.txt"), "{\\rtf1\\ansi \\qc\\b Title\\par}");
    ASSERT_EQ(*loadNoteDocument(path("text/a.txt"), document), NoteFormat::Rich);
    EXPECT_EQ(describe(document), u8("C:[b:Title]"));
    EXPECT_FALSE(document.isModified());
    // Inserting at the document start takes the first fragment's format, so the new text joins the
    // bold, centred title run.
    QTextCursor(&document).insertText(u8("Жук "));
    ASSERT_TRUE(saveNoteDocument(path("text/a.txt"), document, NoteFormat::Rich).ok());
    ASSERT_EQ(*loadNoteDocument(path("text/a.txt"), document), NoteFormat::Rich);
    EXPECT_EQ(describe(document), u8("C:[b:Жук Title]"));

    m_folder.writeFile(u8("text/b.txt"), Bom + u8("Жук\r\nвторая\r\n").toUtf8());
    ASSERT_EQ(*loadNoteDocument(path("text/b.txt"), document), NoteFormat::Plain);
    // Loading drops the BOM and the final line end, and lines are separated by \n inside the
    // document.
    EXPECT_EQ(document.toPlainText(), u8("Жук\nвторая"));
    ASSERT_TRUE(saveNoteDocument(path("text/b.txt"), document, NoteFormat::Plain).ok());
    // Saving under UTF8 restores the BOM and ends every line, the last included, with CR LF.
    EXPECT_EQ(m_folder.readFile(u8("text/b.txt")), Bom + u8("Жук\r\nвторая\r\n").toUtf8());

    // Under the ANSI setting a plain note is written in the ANSI code page, and a character it
    // cannot hold is reported.
    settings().dataEncoding = u8("ANSI");
    // Starts true so the check below shows that the save clears the flag.
    bool lossy = true;
    ASSERT_TRUE(saveNoteDocument(path("text/b.txt"), document, NoteFormat::Plain, &lossy).ok());
    EXPECT_FALSE(lossy);
    EXPECT_EQ(m_folder.readFile(u8("text/b.txt")), QByteArray("\xc6\xf3\xea\r\n\xe2\xf2\xee\xf0\xe0\xff\r\n"));
    document.setPlainText(u8("café"));
    ASSERT_TRUE(saveNoteDocument(path("text/b.txt"), document, NoteFormat::Plain, &lossy).ok());
    EXPECT_TRUE(lossy);
    // The character the code page cannot hold is written as a question mark.
    EXPECT_EQ(m_folder.readFile(u8("text/b.txt")), QByteArray("caf?\r\n"));

    // An empty plain note is an empty file.
    document.clear();
    ASSERT_TRUE(saveNoteDocument(path("text/b.txt"), document, NoteFormat::Plain).ok());
    // No CR LF is written when the document has no text.
    EXPECT_TRUE(m_folder.readFile(u8("text/b.txt")).isEmpty());
}

} // namespace
