// The notes window driven like a user: typing into the rich or plain editor, the toolbar's
// formatting and editing buttons, the find and replace dialogs, saving, and the note files it
// leaves in the data folder, read back through the core's note reader.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

#include <functional>
#include <memory>
#include <string>

#include "core/notes/notefile.h"
#include "core/prefs/settings.h"
#include "core/prefs/texts.h"
#include "core/register/animalregister.h"
#include "core/util/codepage.h"
#include "gui/common/appstate.h"
#include "gui/notes/notefinddialog.h"
#include "gui/notes/notereplacedialog.h"
#include "gui/notes/richform.h"
#include "support/tempdatafolder.h"

using namespace Gorvane;
using namespace Gorvane::Gui;
using Gorvane::Testing::TempDataFolder;

namespace {

const QByteArray Bom("\xEF\xBB\xBF");

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool waitFor(const std::function<bool()> &condition)
{
    return QTest::qWaitFor(condition, 5000);
}

// Presses ANSWER (OK where a box has no such button) on every message box that opens while it
// lives, and keeps their texts.
class MessageBoxes
{
public:
    explicit MessageBoxes(QMessageBox::StandardButton answer = QMessageBox::Ok)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, answer] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QAbstractButton *button = box ? (box->button(answer) ? box->button(answer) : box->button(QMessageBox::Ok)) : nullptr;
            if (box && box->isVisible() && button) {
                texts.append(box->text());
                QTest::mouseClick(button, Qt::LeftButton);
            }
        });
        m_timer.start(10);
    }
    QStringList texts;

private:
    QTimer m_timer;
};

// Types TEXT as key presses; characters outside Latin-1 come as key events carrying their text,
// as an input method gives them.
void typeText(QWidget *editor, const QString &text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char('\n'))
            QTest::keyClick(editor, Qt::Key_Return);
        else if (c.unicode() < 0x80)
            QTest::keyClick(editor, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// A rich note file with the given paragraphs, as the notes window writes it.
QByteArray richNote(const QStringList &lines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("note.rtf"));
    EXPECT_TRUE(Notes::writeRichNote(path, lines).ok());
    return readBytes(path);
}

// The text of every run of a note file with its formatting, as the core reads it back:
// "Hello |b" for a bold run "Hello ".
struct ReadNote
{
    Notes::NoteFormat format = Notes::NoteFormat::Plain;
    QString text;
    QStringList runs;
    QList<Qt::Alignment> alignments;
};

ReadNote readNote(const QString &path)
{
    QTextDocument document;
    ReadNote note;
    const Result<Notes::NoteFormat> format = Notes::loadNoteDocument(path, document);
    EXPECT_TRUE(format.ok()) << qPrintable(format.message());
    if (!format)
        return note;
    note.format = *format;
    note.text = document.toPlainText();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        note.alignments.append(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            QString marks;
            if (f.fontWeight() > QFont::Normal)
                marks += QLatin1Char('b');
            if (f.fontItalic())
                marks += QLatin1Char('i');
            if (f.fontUnderline())
                marks += QLatin1Char('u');
            note.runs.append(it.fragment().text() + QLatin1Char('|') + marks);
        }
    }
    return note;
}

class NotesWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Texts::resetToEnglish();
        settings().dataEncoding = QStringLiteral("UTF8");
        TAnimalRegister &reg = animalRegister();
        reg.ClearRegister();
        for (const char *name : {"Rex", "Bella"}) {
            AnimalValues values;
            values[size_t(Field::NAM)] = QString::fromUtf8(name);
            reg.AppendAnimal(values);
        }
        appState() = AppState{};
        m_form = std::make_unique<TRichForm>();
    }

    void TearDown() override
    {
        // A test may leave changes behind: they are discarded.
        MessageBoxes discard(QMessageBox::Discard);
        m_form->close();
        CodePages::setAnsiNumber(m_ansi);
    }

    // Shows the window for the general note (ROW -1) or the note of animal ROW, as the main
    // window and the card editor open it.
    void open(int row)
    {
        appState().AlbumScopeAll = row < 0;
        appState().CurrentAnimal = row;
        m_form->show();
        m_form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
    }

    void click(const char *button)
    {
        auto *action = m_form->findChild<QAction *>(QString::fromLatin1(button));
        ASSERT_TRUE(action) << button;
        ASSERT_TRUE(action->isEnabled()) << button;
        QTest::mouseClick(m_form->toolBar()->widgetForAction(action), Qt::LeftButton);
    }

    bool enabled(const char *button) const
    {
        return m_form->findChild<QAction *>(QString::fromLatin1(button))->isEnabled();
    }

    QString path(const QString &relative) const { return m_folder.dataFolder() + relative; }

    TempDataFolder m_folder;
    std::unique_ptr<TRichForm> m_form;
    int m_ansi = CodePages::ansi().number();
};

TEST_F(NotesWindowTest, RichNoteIsTypedFormattedAndSaved)
{
    m_folder.writeFile(QStringLiteral("Gorvane.rtf"), richNote({QStringLiteral("Hello")}));
    open(-1);
    EXPECT_EQ(m_form->windowTitle(), QStringLiteral("Family History"));
    ASSERT_EQ(m_form->visibleEditor(), m_form->richEdit());
    EXPECT_FALSE(m_form->memo()->isVisible());
    EXPECT_EQ(m_form->richEdit()->toPlainText(), QStringLiteral("Hello"));

    QTextEdit *edit = m_form->richEdit();
    edit->moveCursor(QTextCursor::End);
    typeText(edit, QStringLiteral(" plain "));
    click("BoldButton");
    typeText(edit, QStringLiteral("Жирный"));
    click("BoldButton");
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get())) << "shortcuts work in the active window";
    QTest::keyClick(edit, Qt::Key_I, Qt::ControlModifier);
    typeText(edit, QStringLiteral(" slanted"));
    QTest::keyClick(edit, Qt::Key_I, Qt::ControlModifier);
    typeText(edit, QStringLiteral("\nmiddle "));
    click("UnderlineButton");
    typeText(edit, QStringLiteral("line"));
    click("CenterButton");
    EXPECT_TRUE(m_form->findChild<QAction *>(QStringLiteral("CenterButton"))->isChecked());

    click("SavelButton");
    EXPECT_FALSE(m_form->isVisible());
    EXPECT_EQ(m_form->result(), QDialog::Accepted);

    const ReadNote note = readNote(path(QStringLiteral("Gorvane.rtf")));
    EXPECT_EQ(note.format, Notes::NoteFormat::Rich);
    EXPECT_EQ(note.text, QStringLiteral("Hello plain Жирный slanted\nmiddle line"));
    EXPECT_EQ(note.runs, (QStringList{QStringLiteral("Hello plain |"), QStringLiteral("Жирный|b"),
                                      QStringLiteral(" slanted|i"), QStringLiteral("middle |"),
                                      QStringLiteral("line|u")}));
    ASSERT_EQ(note.alignments.size(), 2);
    EXPECT_FALSE(note.alignments[0] & Qt::AlignHCenter);
    EXPECT_TRUE(note.alignments[1] & Qt::AlignHCenter);
}

// The plain editor writes lines ended by CR LF in the data folder's encoding: UTF-8 with a
// byte-order mark, or the ANSI code page, where a character the code page lacks becomes "?"
// and the user is told.
TEST_F(NotesWindowTest, PlainNoteIsSavedInTheDataFolderEncoding)
{
    struct Case
    {
        const char *encoding;
        int codePage;
        QByteArray before;
        QByteArray after;
        bool warned;
    };
    const QList<Case> cases = {
        {"UTF8", 1252, Bom + "Line one\r\n\xD0\x96\r\n", Bom + "Line one\r\n\xD0\x96 \xD0\xB6\xD1\x83\xD0\xBA\r\n",
         false},
        {"ANSI", 1251, "Line one\r\n\xC6\r\n", "Line one\r\n\xC6 \xE6\xF3\xEA\r\n", false},
        {"ANSI", 1252, "Line one\r\nCaf\xE9\r\n", "Line one\r\nCaf\xE9 ???\r\n", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.encoding) + " " + std::to_string(c.codePage));
        settings().dataEncoding = QString::fromLatin1(c.encoding);
        CodePages::setAnsiNumber(c.codePage);
        m_folder.writeFile(QStringLiteral("text/Rex.txt"), c.before);
        open(0);
        EXPECT_EQ(m_form->windowTitle(), QStringLiteral("Family History Rex"));
        ASSERT_EQ(m_form->visibleEditor(), m_form->memo());
        EXPECT_FALSE(m_form->richEdit()->isVisible());
        // Formatting stays at hand: it would make the note rich.
        EXPECT_TRUE(enabled("BoldButton"));
        EXPECT_TRUE(enabled("CenterButton"));

        m_form->memo()->moveCursor(QTextCursor::End);
        typeText(m_form->memo(), QStringLiteral(" жук"));
        MessageBoxes boxes;
        click("SavelButton");
        EXPECT_TRUE(waitFor([&] { return !m_form->isVisible(); }));
        EXPECT_EQ(boxes.texts.size(), c.warned ? 1 : 0);
        EXPECT_EQ(m_folder.readFile(QStringLiteral("text/Rex.txt")), c.after);
    }
}

// A note file is rich when its first line holds "{\rtf", whatever its name; a note that does not
// exist opens in the format of the last note read, and saving creates it in that format.
TEST_F(NotesWindowTest, FormatFollowsTheFirstLineAndCarriesOverToANewNote)
{
    m_folder.writeFile(QStringLiteral("text/Rex.txt"), richNote({QStringLiteral("rich history")}));
    m_folder.writeFile(QStringLiteral("Gorvane.rtf"), "plain history\r\n{\\rtf1 on the second line}");

    open(-1);
    EXPECT_EQ(m_form->visibleEditor(), m_form->memo());
    EXPECT_EQ(m_form->memo()->toPlainText(), QStringLiteral("plain history\n{\\rtf1 on the second line}"));
    m_form->close();

    open(1);
    EXPECT_EQ(m_form->visibleEditor(), m_form->memo()) << "a new note after a plain one is plain";
    m_form->close();

    open(0);
    EXPECT_EQ(m_form->visibleEditor(), m_form->richEdit());
    EXPECT_EQ(m_form->richEdit()->toPlainText(), QStringLiteral("rich history"));
    m_form->close();

    open(1);
    ASSERT_EQ(m_form->visibleEditor(), m_form->richEdit()) << "a new note after a rich one is rich";
    EXPECT_TRUE(m_form->richEdit()->toPlainText().isEmpty());
    EXPECT_FALSE(m_form->findChild<QAction *>(QStringLiteral("BoldButton"))->isChecked());
    typeText(m_form->richEdit(), QStringLiteral("new"));
    click("SavelButton");
    const ReadNote note = readNote(path(QStringLiteral("text/Bella.txt")));
    EXPECT_EQ(note.format, Notes::NoteFormat::Rich);
    EXPECT_EQ(note.text, QStringLiteral("new"));
}

// Save leaves an unchanged note alone, Back and the close box throw changes away, and a note
// that was never typed into is not created.
TEST_F(NotesWindowTest, UnchangedOrAbandonedNoteIsNotWritten)
{
    const QByteArray rich = richNote({QStringLiteral("kept")});
    m_folder.writeFile(QStringLiteral("text/Rex.txt"), rich);
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    {
        QFile file(path(QStringLiteral("text/Rex.txt")));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    const auto modified = [&] {
        return QFileInfo(path(QStringLiteral("text/Rex.txt"))).lastModified().toSecsSinceEpoch();
    };

    open(0);
    click("SavelButton");
    EXPECT_EQ(m_form->result(), QDialog::Accepted);
    EXPECT_EQ(modified(), old.toSecsSinceEpoch());

    // Back with changes asks first: Cancel keeps the window and the text, Discard leaves.
    open(0);
    typeText(m_form->richEdit(), QStringLiteral("discarded "));
    {
        MessageBoxes cancel(QMessageBox::Cancel);
        click("BackButton");
        EXPECT_EQ(cancel.texts, QStringList{QStringLiteral("Discard the changes?")});
    }
    EXPECT_TRUE(m_form->isVisible());
    EXPECT_EQ(m_form->richEdit()->toPlainText(), QStringLiteral("discarded kept"));
    {
        MessageBoxes discard(QMessageBox::Discard);
        click("BackButton");
        EXPECT_EQ(discard.texts.size(), 1);
    }
    EXPECT_FALSE(m_form->isVisible());
    EXPECT_EQ(m_form->result(), QDialog::Rejected);

    open(0);
    EXPECT_EQ(m_form->richEdit()->toPlainText(), QStringLiteral("kept")) << "showing again re-reads the file";
    typeText(m_form->richEdit(), QStringLiteral("discarded "));
    {
        MessageBoxes discard(QMessageBox::Discard);
        m_form->close();
        EXPECT_EQ(discard.texts.size(), 1);
    }
    EXPECT_FALSE(m_form->isVisible());
    EXPECT_EQ(m_folder.readFile(QStringLiteral("text/Rex.txt")), rich);
    EXPECT_EQ(modified(), old.toSecsSinceEpoch());

    open(1);
    click("SavelButton");
    EXPECT_FALSE(m_folder.exists(QStringLiteral("text/Bella.txt")));
}

// Bold, italic, underline or an alignment in a plain note turn it into a rich note with the same
// text and selection, saved as rich text from then on; a note left unchanged closes without a
// question.
TEST_F(NotesWindowTest, FormattingAPlainNoteMakesItRich)
{
    m_folder.writeFile(QStringLiteral("text/Rex.txt"), Bom + "Line one\r\nLine two\r\n");
    open(0);
    ASSERT_EQ(m_form->visibleEditor(), m_form->memo());
    click("BackButton");
    EXPECT_FALSE(m_form->isVisible()) << "nothing changed, nothing asked";

    open(0);
    ASSERT_EQ(m_form->visibleEditor(), m_form->memo());
    const QString plain = m_form->memo()->toPlainText();
    ASSERT_TRUE(plain.startsWith(QStringLiteral("Line one\nLine two")));
    QTextCursor cursor = m_form->memo()->textCursor();
    cursor.setPosition(5);
    cursor.setPosition(8, QTextCursor::KeepAnchor); // "one"
    m_form->memo()->setTextCursor(cursor);
    click("BoldButton");
    ASSERT_EQ(m_form->visibleEditor(), m_form->richEdit());
    EXPECT_FALSE(m_form->memo()->isVisible());
    EXPECT_EQ(m_form->format(), Notes::NoteFormat::Rich);
    EXPECT_EQ(m_form->richEdit()->toPlainText(), plain);
    EXPECT_EQ(m_form->richEdit()->textCursor().selectedText(), QStringLiteral("one"));
    EXPECT_TRUE(m_form->findChild<QAction *>(QStringLiteral("BoldButton"))->isChecked());
    EXPECT_TRUE(m_form->isModified());
    if (const QString folder = qEnvironmentVariable("GORVANE_SCREENSHOTS"); !folder.isEmpty())
        m_form->grab().save(folder + QStringLiteral("/notes-bold.png"));

    // The second line centred, then saved: a rich note with the same text.
    m_form->richEdit()->moveCursor(QTextCursor::Start);
    m_form->richEdit()->moveCursor(QTextCursor::Down);
    click("CenterButton");
    click("SavelButton");
    EXPECT_TRUE(waitFor([&] { return !m_form->isVisible(); }));
    const ReadNote note = readNote(path(QStringLiteral("text/Rex.txt")));
    EXPECT_EQ(note.format, Notes::NoteFormat::Rich);
    EXPECT_EQ(note.text, plain);
    EXPECT_TRUE(note.runs.contains(QStringLiteral("one|b"))) << note.runs.join(QLatin1Char(' ')).toStdString();
    ASSERT_GE(note.alignments.size(), 2);
    EXPECT_FALSE(note.alignments[0] & Qt::AlignHCenter);
    EXPECT_TRUE(note.alignments[1] & Qt::AlignHCenter);

    // An alignment alone is formatting too, and the keys do it as the buttons do.
    m_folder.writeFile(QStringLiteral("Gorvane.rtf"), Bom + "general\r\n");
    open(-1);
    ASSERT_EQ(m_form->visibleEditor(), m_form->memo());
    m_form->memo()->selectAll();
    QTest::keyClick(m_form->memo(), Qt::Key_I, Qt::ControlModifier);
    ASSERT_EQ(m_form->visibleEditor(), m_form->richEdit());
    click("SavelButton");
    const ReadNote general = readNote(path(QStringLiteral("Gorvane.rtf")));
    EXPECT_EQ(general.format, Notes::NoteFormat::Rich);
    EXPECT_TRUE(general.runs.contains(QStringLiteral("general|i"))) << general.runs.join(QLatin1Char(' ')).toStdString();
}

// A note that cannot be read is reported and shows neither editor; a note that cannot be written
// is reported and the window stays open with the text.
TEST_F(NotesWindowTest, ReadAndWriteFailuresAreReported)
{
    QDir().mkpath(path(QStringLiteral("text/Rex.txt")));
    {
        MessageBoxes boxes;
        open(0);
        EXPECT_TRUE(waitFor([&] { return !boxes.texts.isEmpty(); }));
    }
    EXPECT_EQ(m_form->visibleEditor(), nullptr);
    EXPECT_FALSE(m_form->richEdit()->isVisible());
    EXPECT_FALSE(m_form->memo()->isVisible());
    m_form->close();

    // The animal's note cannot be created where a file stands in for the text folder.
    QDir(path(QStringLiteral("text"))).removeRecursively();
    m_folder.writeFile(QStringLiteral("text"), "not a folder");
    open(1);
    ASSERT_NE(m_form->visibleEditor(), nullptr);
    typeText(m_form->visibleEditor(), QStringLiteral("lost?"));
    {
        MessageBoxes boxes;
        click("SavelButton");
        EXPECT_TRUE(waitFor([&] { return !boxes.texts.isEmpty(); }));
    }
    EXPECT_TRUE(m_form->isVisible());
    const QString text = m_form->visibleEditor() == m_form->memo() ? m_form->memo()->toPlainText()
                                                                   : m_form->richEdit()->toPlainText();
    EXPECT_EQ(text, QStringLiteral("lost?"));
}

// The editing buttons act on the editor shown, here the plain one.
TEST_F(NotesWindowTest, EditingButtonsActOnTheVisibleEditor)
{
    m_folder.writeFile(QStringLiteral("text/Rex.txt"), "one two\r\n");
    open(0);
    QPlainTextEdit *memo = m_form->memo();
    EXPECT_FALSE(enabled("CutButton"));
    EXPECT_FALSE(enabled("UndoButton"));

    QTextCursor cursor = memo->textCursor();
    cursor.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);
    click("CopyButton");
    memo->moveCursor(QTextCursor::End);
    click("PasteButton");
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("one twoone"));

    memo->selectAll();
    click("DelButton");
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    click("UndoButton");
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("one twoone"));

    cursor = memo->textCursor();
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);
    click("CutButton");
    EXPECT_EQ(memo->toPlainText(), QStringLiteral(" twoone"));
    // The keys of the commands stay the editor's: Delete erases the next character, and Escape
    // does not leave the window.
    QTest::keyClick(memo, Qt::Key_Delete);
    QTest::keyClick(memo, Qt::Key_Escape);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("twoone"));
    EXPECT_TRUE(m_form->isVisible());
}

TEST_F(NotesWindowTest, FindDialogSearchesTheVisibleEditor)
{
    m_folder.writeFile(QStringLiteral("Gorvane.rtf"), richNote({QStringLiteral("The red fox"),
                                                               QStringLiteral("met the Red hen, reddish.")}));
    open(-1);
    click("FindButton");
    NoteFindDialog *dialog = m_form->findDialog();
    ASSERT_TRUE(dialog->isVisible());
    QTest::keyClicks(dialog->searchEdit(), QStringLiteral("red"));

    const auto findNext = [&] {
        QTest::mouseClick(dialog->findButton(), Qt::LeftButton);
        const QTextCursor c = m_form->richEdit()->textCursor();
        return QStringLiteral("%1:%2").arg(c.selectionStart()).arg(c.selectedText());
    };
    // Without letter case: each occurrence in turn, then round again from the top.
    EXPECT_EQ(findNext(), QStringLiteral("4:red"));
    EXPECT_EQ(findNext(), QStringLiteral("20:Red"));
    EXPECT_EQ(findNext(), QStringLiteral("29:red"));
    EXPECT_EQ(findNext(), QStringLiteral("4:red"));

    const QList<QCheckBox *> boxes = dialog->findChildren<QCheckBox *>();
    ASSERT_EQ(boxes.size(), 3);
    boxes[0]->setChecked(true); // match case
    boxes[1]->setChecked(true); // whole words
    EXPECT_EQ(findNext(), QStringLiteral("4:red")) << "only the whole word in small letters";
    EXPECT_TRUE(dialog->statusLabel()->text().isEmpty());

    boxes[1]->setChecked(false);
    boxes[2]->setChecked(true); // backwards from "red" of "reddish" to "red" of "fox"
    m_form->richEdit()->moveCursor(QTextCursor::End);
    EXPECT_EQ(findNext(), QStringLiteral("29:red"));
    EXPECT_EQ(findNext(), QStringLiteral("4:red"));

    dialog->searchEdit()->setText(QStringLiteral("wolf"));
    EXPECT_EQ(findNext(), QStringLiteral("4:red")) << "nothing found keeps the selection";
    EXPECT_FALSE(dialog->statusLabel()->text().isEmpty());

    click("BackButton");
    EXPECT_FALSE(dialog->isVisible());
}

// Replace in the rich editor keeps the replaced text's format; Replace All in the plain editor
// is undone in one step.
TEST_F(NotesWindowTest, ReplaceDialogReplacesInTheVisibleEditor)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("a "));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("cat"), bold);
    cursor.insertText(QStringLiteral(" and a cat"), QTextCharFormat());
    ASSERT_TRUE(Notes::writeRichNote(path(QStringLiteral("Gorvane.rtf")), document).ok());

    open(-1);
    click("ReplButton");
    NoteReplaceDialog *dialog = m_form->replaceDialog();
    ASSERT_TRUE(dialog->isVisible());
    QTest::keyClicks(dialog->searchEdit(), QStringLiteral("cat"));
    typeText(dialog->replaceEdit(), QStringLiteral("кот"));
    QTest::mouseClick(dialog->findButton(), Qt::LeftButton);
    QTest::mouseClick(dialog->replaceButton(), Qt::LeftButton);
    EXPECT_EQ(m_form->richEdit()->toPlainText(), QStringLiteral("a кот and a cat"));
    EXPECT_EQ(m_form->richEdit()->textCursor().selectionStart(), 12) << "the next one is found";
    click("SavelButton");
    EXPECT_EQ(readNote(path(QStringLiteral("Gorvane.rtf"))).runs,
              (QStringList{QStringLiteral("a |"), QStringLiteral("кот|b"), QStringLiteral(" and a cat|")}));

    m_folder.writeFile(QStringLiteral("text/Rex.txt"), "aXa\r\nxa\r\n");
    open(0);
    click("ReplButton");
    ASSERT_EQ(dialog->isVisible(), true);
    dialog->searchEdit()->setText(QStringLiteral("a"));
    dialog->replaceEdit()->setText(QStringLiteral("aa"));
    QTest::mouseClick(dialog->replaceAllButton(), Qt::LeftButton);
    EXPECT_EQ(m_form->memo()->toPlainText(), QStringLiteral("aaXaa\nxaa"));
    EXPECT_FALSE(dialog->statusLabel()->text().isEmpty());
    click("UndoButton");
    EXPECT_EQ(m_form->memo()->toPlainText(), QStringLiteral("aXa\nxa"));
}

TEST_F(NotesWindowTest, RichNotePrintsToPdf)
{
    m_folder.writeFile(QStringLiteral("text/Rex.txt"), richNote({QStringLiteral("Printed history"),
                                                                QStringLiteral("Печать")}));
    open(0);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = m_folder.root() + QStringLiteral("note.pdf");
    printer.setOutputFileName(pdf);
    m_form->printTo(printer);
    EXPECT_EQ(printer.docName(), QStringLiteral("Family History Rex"));
    const QByteArray bytes = readBytes(pdf);
    EXPECT_GT(bytes.size(), 500);
    EXPECT_TRUE(bytes.startsWith("%PDF"));
}

} // namespace
