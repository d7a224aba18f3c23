#pragma once

#include <QDialog>

#include "core/notes/notefile.h"
#include "core/util/result.h"

class QAction;
class QPlainTextEdit;
class QPrinter;
class QTextEdit;
class QToolBar;

namespace Gorvane {

namespace Gui {
class NoteFindDialog;
class NoteReplaceDialog;
} // namespace Gui

// The notes window: the history of one animal, or the general history that belongs to no
// animal, in a rich-text editor (fonts, bold, italic, underline, alignment) or a plain-text
// editor as the note file's first line says. A note that does not exist yet opens in the editor
// of the last note read in this run (plain before any), and saving creates it in that format.
//
// How other windows open it: set Gui::appState().AlbumScopeAll (true for the general note
// Gorvane.rtf, as the main window's Rich button does; false for the note text/NAME.txt of
// CurrentAnimal, as the card editor's Rich button does), then call showNote() on a TRichForm, or
// simply showNotes(parent). Every showing re-reads the note of the scope in force, so one window
// may be kept and shown again. The window saves and closes with its Save button; Back and the
// close box leave without saving, once the user agreed to discard any changes. Bold, italic,
// underline or an alignment used in a plain note turn it into a rich note with the same text.
class TRichForm : public QDialog
{
    Q_OBJECT

public:
    explicit TRichForm(QWidget *parent = nullptr);
    ~TRichForm() override;

    // Shows the window modally with the note of the scope in force; Accepted when it was
    // closed by Save.
    int showNote();

    // Re-initialises the window for the scope in force: both editors cleared and hidden, the
    // caption and the note file set, the note read into the editor of its format. A note that
    // cannot be read is a failure, and then neither editor shows. Showing the window does this.
    Status FormActivate();

    // Writes the note when the visible editor's text was changed: rich text from the rich
    // editor, plain lines from the plain one, in the data folder's encoding. An unchanged note
    // is not written.
    // *LOSSY tells whether the ANSI code page could not hold some character of a plain note.
    Status saveNote(bool *lossy = nullptr);

    // Whether either editor's text was changed since the note was read or saved.
    bool isModified() const;
    // Back and the close box: leaves at once when nothing changed, else once the user agreed
    // to discard the changes.
    void reject() override;

    // Prints the rich-text editor's content on PRINTER, titled with the window's caption.
    void printTo(QPrinter &printer) const;

    // The note file of the current showing, and the format its editor has.
    QString notePath() const { return m_notePath; }
    Notes::NoteFormat format() const;
    QTextEdit *richEdit() const { return m_richEdit; }
    QPlainTextEdit *memo() const { return m_memo; }
    // The editor shown, or null when the note could not be read.
    QWidget *visibleEditor() const;
    QToolBar *toolBar() const { return m_toolBar; }
    Gui::NoteFindDialog *findDialog() const { return m_findDialog; }
    Gui::NoteReplaceDialog *replaceDialog() const { return m_replaceDialog; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void SavelButtonClick();
    void BackButtonClick();
    void Print1Click();
    void FindButtonClick();
    void ReplButtonClick();
    // Turns the plain note shown into a rich note with the same text and selection.
    void makeRich();
    void setAlignment(Qt::Alignment alignment);
    void toggleBold(bool on);
    void toggleItalic(bool on);
    void toggleUnderline(bool on);
    void deleteSelection();
    void showRichContextMenu(const QPoint &pos);
    void updateActions();
    QAction *addButton(const char *name, const char *icon, const QString &hint,
                       const QKeySequence &shortcut = {});

    enum class Shown { None, Rich, Plain };

    QToolBar *m_toolBar = nullptr;
    Shown m_shown = Shown::None;
    QTextEdit *m_richEdit = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    Gui::NoteFindDialog *m_findDialog = nullptr;
    Gui::NoteReplaceDialog *m_replaceDialog = nullptr;
    QString m_notePath;

    QAction *m_left = nullptr;
    QAction *m_center = nullptr;
    QAction *m_right = nullptr;
    QAction *m_undo = nullptr;
    QAction *m_cut = nullptr;
    QAction *m_copy = nullptr;
    QAction *m_paste = nullptr;
    QAction *m_delete = nullptr;
    QAction *m_bold = nullptr;
    QAction *m_italic = nullptr;
    QAction *m_underline = nullptr;
};

// Opens the notes window modally over PARENT for the scope that AlbumScopeAll and CurrentAnimal
// give (see TRichForm).
void showNotes(QWidget *parent);

} // namespace Gorvane
