/*
 * The notes window edits one note file, for the whole album or for the current animal. It uses
 * either a rich QTextEdit or a plain QPlainTextEdit, and shows only one of them. Each showing not
 * started by the user runs FormActivate: it empties both editors, picks the note path from the app
 * state, loads the file into the editor for its format and shows that editor. m_shown tells the
 * toolbar handlers which editor to act on. Formatting a plain note moves its text into the rich
 * editor first. Save writes every modified document, and Back asks before dropping changes.
 */
#include "gui/notes/richform.h"

#include <memory>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QShowEvent>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/prefs/texts.h"
#include "core/register/animalregister.h"
#include "core/util/textfile.h"
#include "gui/common/appstate.h"
#include "gui/common/discardquestion.h"
#include "gui/common/toolbaricons.h"
#include "gui/common/windowplace.h"
#include "gui/notes/editorsearch.h"
#include "gui/notes/notefinddialog.h"
#include "gui/notes/notereplacedialog.h"

namespace Gorvane {

namespace {

// The format of the last note file read, kept for the whole run: a note that does not exist yet
// opens in the editor of the note opened before it (plain before any).
Notes::NoteFormat &lastFormat()
{
    // Also set to Rich when makeRich turns a plain note into a rich one.
    static Notes::NoteFormat format = Notes::NoteFormat::Plain;
    return format;
}

// "Cut|Cuts the selection and puts it on the Clipboard": the short hint before "|" is the
// button's tooltip, the whole text after it its status tip.
void setHint(QAction *action, const QString &hint)
{
    // Without a "|" the whole hint is the text, the tooltip and the status tip.
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    action->setText(bar < 0 ? hint : hint.left(bar));
    action->setToolTip(action->text());
    action->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

// The selected text as a search text: a selection spanning lines is no search text.
QString searchTextOf(QWidget *editor)
{
    const QString selected = Gui::EditorSearch::cursorOf(editor).selectedText();
    // selectedText gives line breaks as these separator characters. So a selection over several
    // lines gives an empty text, and the dialogs keep their previous search text.
    return selected.contains(QChar::ParagraphSeparator) || selected.contains(QChar::LineSeparator) ? QString()
                                                                                                   : selected;
}

} // namespace

TRichForm::TRichForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RichForm"));
    // Can be maximised, and has no context help button.
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(tx("title_rich"));
    resize(1000, 700);

    m_toolBar = new QToolBar(this);
    m_toolBar->setIconSize(QSize(Gui::ToolbarIconSize, Gui::ToolbarIconSize));
    connect(addButton("SavelButton", "Save", tx("save_button_hint")), &QAction::triggered, this,
            &TRichForm::SavelButtonClick);
    m_left = addButton("LeftButton", "Left", tx("left_button_hint"));
    m_center = addButton("CenterButton", "Center", tx("center_button_hint"));
    m_right = addButton("RightButton", "Right", tx("right_button_hint"));
    // The group is exclusive, so checking one alignment button unchecks the other two.
    auto *alignment = new QActionGroup(this);
    for (QAction *action : {m_left, m_center, m_right}) {
        action->setCheckable(true);
        alignment->addAction(action);
    }
    connect(m_left, &QAction::triggered, this, [this] { setAlignment(Qt::AlignLeft); });
    connect(m_center, &QAction::triggered, this, [this] { setAlignment(Qt::AlignHCenter); });
    connect(m_right, &QAction::triggered, this, [this] { setAlignment(Qt::AlignRight); });

    m_toolBar->addSeparator();
    m_undo = addButton("UndoButton", "Undo", tx("undo_button_hint"), QKeySequence::Undo);
    m_cut = addButton("CutButton", "Cut", tx("cut_button_hint"),
                      QKeySequence::Cut);
    m_copy = addButton("CopyButton", "Copy", tx("copy_button_hint"),
                       QKeySequence::Copy);
    m_paste = addButton("PasteButton", "Paste", tx("paste_button_hint"), QKeySequence::Paste);
    m_delete = addButton("DelButton", "Dele", tx("del_button_hint"), QKeySequence::Delete);
    // Each edit button acts on the shown editor. With none shown (m_shown is None) it does
    // nothing.
    connect(m_undo, &QAction::triggered, this, [this] {
        if (m_shown == Shown::Rich)
            m_richEdit->undo();
        else if (m_shown == Shown::Plain)
            m_memo->undo();
    });
    connect(m_cut, &QAction::triggered, this, [this] {
        if (m_shown == Shown::Rich)
            m_richEdit->cut();
        else if (m_shown == Shown::Plain)
            m_memo->cut();
    });
    connect(m_copy, &QAction::triggered, this, [this] {
        if (m_shown == Shown::Rich)
            m_richEdit->copy();
        else if (m_shown == Shown::Plain)
            m_memo->copy();
    });
    connect(m_paste, &QAction::triggered, this, [this] {
        if (m_shown == Shown::Rich)
            m_richEdit->paste();
        else if (m_shown == Shown::Plain)
            m_memo->paste();
    });
    // Delete removes only a selected text; with nothing selected the button is disabled.
    connect(m_delete, &QAction::triggered, this, &TRichForm::deleteSelection);

    m_toolBar->addSeparator();
    connect(addButton("FindButton", "Find", tx("find_button_hint"), QKeySequence::Find), &QAction::triggered,
            this, &TRichForm::FindButtonClick);
    connect(addButton("ReplButton", "Replace", tx("repl_button_hint"), QKeySequence::Replace), &QAction::triggered, this,
            &TRichForm::ReplButtonClick);

    m_toolBar->addSeparator();
    m_bold = addButton("BoldButton", "Bold", tx("bold_button_hint"), QKeySequence::Bold);
    m_italic = addButton("ItalicsButton", "Italic", tx("italic_button_hint"), QKeySequence::Italic);
    m_underline = addButton("UnderlineButton", "Underline", tx("underline_button_hint"), QKeySequence::Underline);
    // Checkable so that updateActions can show the format at the cursor. triggered passes the new
    // checked state to the toggle handlers.
    for (QAction *action : {m_bold, m_italic, m_underline})
        action->setCheckable(true);
    connect(m_bold, &QAction::triggered, this, &TRichForm::toggleBold);
    connect(m_italic, &QAction::triggered, this, &TRichForm::toggleItalic);
    connect(m_underline, &QAction::triggered, this, &TRichForm::toggleUnderline);

    m_toolBar->addSeparator();
    connect(addButton("BackButton", "Back", tx("back_button_hint")), &QAction::triggered, this,
            &TRichForm::BackButtonClick);

    // Both editors stay in the layout and are hidden until FormActivate shows the one that fits
    // the note's format.
    m_richEdit = new QTextEdit(this);
    m_richEdit->setObjectName(QStringLiteral("RichEdit1"));
    // The widget's font is the document's default: what is typed into a new note.
    m_richEdit->setFont(Notes::noteFont());
    m_richEdit->setAcceptRichText(true);
    // A custom menu, so that Print can be added to the standard one.
    m_richEdit->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_richEdit, &QWidget::customContextMenuRequested, this, &TRichForm::showRichContextMenu);

    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo1"));

    // Any change of selection, cursor, undo state or, in the rich editor, character format
    // refreshes the toolbar.
    connect(m_richEdit, &QTextEdit::selectionChanged, this, &TRichForm::updateActions);
    connect(m_richEdit, &QTextEdit::cursorPositionChanged, this, &TRichForm::updateActions);
    connect(m_richEdit, &QTextEdit::undoAvailable, this, &TRichForm::updateActions);
    connect(m_richEdit, &QTextEdit::currentCharFormatChanged, this, &TRichForm::updateActions);
    connect(m_memo, &QPlainTextEdit::selectionChanged, this, &TRichForm::updateActions);
    connect(m_memo, &QPlainTextEdit::cursorPositionChanged, this, &TRichForm::updateActions);
    connect(m_memo, &QPlainTextEdit::undoAvailable, this, &TRichForm::updateActions);

    // Made once as children of the window and reused. They are hidden at every activation and
    // whenever the window hides.
    m_findDialog = new Gui::NoteFindDialog(this);
    m_replaceDialog = new Gui::NoteReplaceDialog(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_richEdit, 1);
    layout->addWidget(m_memo, 1);
    // With neither editor shown, updateActions finds no editor and disables the edit and format
    // buttons.
    m_richEdit->hide();
    m_memo->hide();
    updateActions();
}

TRichForm::~TRichForm() = default;

QAction *TRichForm::addButton(const char *name, const char *icon, const QString &hint, const QKeySequence &shortcut)
{
    // Created with no text; setHint then sets the text, the tooltip and the status tip.
    QAction *action = m_toolBar->addAction(Gui::toolbarIcon(QString::fromLatin1(icon)), QString());
    action->setObjectName(QString::fromLatin1(name));
    setHint(action, hint);
    // An empty key sequence means no shortcut.
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

int TRichForm::showNote()
{
    // Modal. The show runs FormActivate through showEvent; the result is Accepted after Save and
    // Rejected after Back or close.
    return exec();
}

Notes::NoteFormat TRichForm::format() const
{
    // The format of the last note read or made rich during this run.
    return lastFormat();
}

QWidget *TRichForm::visibleEditor() const
{
    switch (m_shown) {
    case Shown::Rich: return m_richEdit;
    case Shown::Plain: return m_memo;
    case Shown::None: break;
    }
    return nullptr;
}

Status TRichForm::FormActivate()
{
    // Every activation starts blank: dialogs hidden, no editor shown, and both documents emptied
    // with their undo history and modified flag cleared.
    m_findDialog->hide();
    m_replaceDialog->hide();
    m_shown = Shown::None;
    m_richEdit->hide();
    m_memo->hide();
    m_richEdit->clear();
    // The cursor of a cleared editor may keep the character format it had; a new note starts
    // from the plain default.
    m_richEdit->setCurrentCharFormat(QTextCharFormat());
    m_memo->clear();
    for (QTextDocument *document : {m_richEdit->document(), m_memo->document()}) {
        document->clearUndoRedoStacks();
        document->setModified(false);
    }
    m_notePath.clear();
    updateActions();

    Gui::takeMainWindowPlace(this);
    const Gui::AppState &state = Gui::appState();
    // With AlbumScopeAll the general note opens; otherwise the note of the current animal, found
    // by its NAM field.
    if (state.AlbumScopeAll) {
        setWindowTitle(tx("title_rich"));
        m_notePath = Notes::generalNotePath();
    } else {
        if (!animalRegister().isValidRow(state.CurrentAnimal))
            return Status::failure(tx("msg_note_no_animal"));
        const QString name = animalRegister().FieldOf(state.CurrentAnimal, Field::NAM).toString();
        setWindowTitle(tx("title_rich") + QLatin1Char(' ') + name);
        m_notePath = Notes::animalNotePath(name);
    }

    // A note with no file opens empty, in the editor of the format of the note read before it.
    if (QFileInfo::exists(m_notePath)) {
        const Result<QByteArray> bytes = TextFile::readBytes(m_notePath);
        if (!bytes)
            return bytes.status();
        // The format is judged from the file's bytes before loading, so the matching editor's
        // document receives the text.
        lastFormat() = Notes::isRichText(*bytes) ? Notes::NoteFormat::Rich : Notes::NoteFormat::Plain;
        QTextDocument *document
            = lastFormat() == Notes::NoteFormat::Rich ? m_richEdit->document() : m_memo->document();
        const Result<Notes::NoteFormat> loaded = Notes::loadNoteDocument(m_notePath, *document);
        if (!loaded)
            return loaded.status();
        // Cleared after loading so that only the user's edits count as changes for saveNote and
        // reject.
        document->setModified(false);
    }

    // Reached only when nothing failed; an early return leaves m_shown at None and no editor
    // shown.
    m_shown = lastFormat() == Notes::NoteFormat::Rich ? Shown::Rich : Shown::Plain;
    QWidget *editor = visibleEditor();
    editor->show();
    editor->setFocus();
    if (m_shown == Shown::Rich)
        m_richEdit->moveCursor(QTextCursor::Start);
    else
        m_memo->moveCursor(QTextCursor::Start);
    updateActions();
    return {};
}

void TRichForm::showEvent(QShowEvent *event)
{
    // A window the user brings back from the task bar is not shown anew.
    if (!event->spontaneous()) {
        const Status status = FormActivate();
        if (!status) {
            // Posted to the event loop, so the message box opens after the window is shown rather
            // than inside the show event.
            QTimer::singleShot(0, this, [this, message = status.message()] {
                QMessageBox::critical(this, QString(), message);
            });
        }
    }
    QDialog::showEvent(event);
}

void TRichForm::keyPressEvent(QKeyEvent *event)
{
    // Escape does not close the window: leaving without saving is the Back button's.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Not passed on to QDialog::keyPressEvent, which would call reject for Escape.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TRichForm::hideEvent(QHideEvent *event)
{
    // Otherwise the modeless dialogs would stay on screen after the notes window is gone.
    m_findDialog->hide();
    m_replaceDialog->hide();
    QDialog::hideEvent(event);
}

Status TRichForm::saveNote(bool *lossy)
{
    // Only the plain save can set lossy; it starts false for every call.
    if (lossy)
        *lossy = false;
    // With no path, as after a failed activation, nothing is written and the result is success.
    if (m_notePath.isEmpty())
        return {};
    // Each document is written only when modified. FormActivate and makeRich clear the hidden
    // editor's flag, so the document written is the shown one.
    if (m_richEdit->document()->isModified()) {
        const Status status = Notes::saveNoteDocument(m_notePath, *m_richEdit->document(), Notes::NoteFormat::Rich);
        if (!status)
            return status;
        // Cleared after a good write, so a second Save writes nothing and Back does not ask.
        m_richEdit->document()->setModified(false);
    }
    if (m_memo->document()->isModified()) {
        const Status status
            = Notes::saveNoteDocument(m_notePath, *m_memo->document(), Notes::NoteFormat::Plain, lossy);
        if (!status)
            return status;
        m_memo->document()->setModified(false);
    }
    return {};
}

void TRichForm::SavelButtonClick()
{
    // An error shows a message and keeps the window open. A lossy save warns but still closes with
    // Accepted.
    bool lossy = false;
    const Status status = saveNote(&lossy);
    if (!status) {
        QMessageBox::critical(this, QString(), status.message());
        return;
    }
    if (lossy) {
        QMessageBox::warning(this, windowTitle(),
                             tx("msg_note_lossy"));
    }
    accept();
}

void TRichForm::BackButtonClick()
{
    reject();
}

bool TRichForm::isModified() const
{
    return m_richEdit->document()->isModified() || m_memo->document()->isModified();
}

void TRichForm::reject()
{
    // Back and closing the window both come here. It asks only while the window is shown and
    // modified, and declining keeps the window open.
    if (isVisible() && isModified() && !Gui::confirmDiscard(this))
        return;
    QDialog::reject();
}

void TRichForm::makeRich()
{
    // Only a shown plain note is converted. A rich note stays as it is, and with no editor shown
    // nothing happens.
    if (m_shown != Shown::Plain)
        return;
    // The same text with the same selection, from now on a rich note: it is saved as rich text
    // even when the formatting asked for changes no character.
    const QTextCursor plain = m_memo->textCursor();
    m_richEdit->setPlainText(m_memo->toPlainText());
    QTextCursor cursor(m_richEdit->document());
    // Anchor first, then the position with KeepAnchor, rebuilds the selection with its direction.
    // The offsets carry over because the text is the same.
    cursor.setPosition(plain.anchor());
    cursor.setPosition(plain.position(), QTextCursor::KeepAnchor);
    m_richEdit->setTextCursor(cursor);
    m_richEdit->document()->setModified(true);
    // The plain editor is emptied and left unmodified, so saveNote writes only the rich document.
    m_memo->clear();
    m_memo->document()->setModified(false);
    lastFormat() = Notes::NoteFormat::Rich;
    m_shown = Shown::Rich;
    m_memo->hide();
    m_richEdit->show();
    m_richEdit->setFocus();
}

void TRichForm::printTo(QPrinter &printer) const
{
    printer.setDocName(windowTitle());
    // Prints the rich document; it is called from the rich editor's context menu.
    m_richEdit->document()->print(&printer);
}

void TRichForm::Print1Click()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(tx("prin_button_hint"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A wait cursor is shown while the document prints.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    printTo(printer);
    QApplication::restoreOverrideCursor();
}

void TRichForm::showRichContextMenu(const QPoint &pos)
{
    // createStandardContextMenu takes a point in the editor, while pos is in the viewport, hence
    // the mapping. The caller owns the menu, and unique_ptr deletes it on return.
    std::unique_ptr<QMenu> menu(m_richEdit->createStandardContextMenu(m_richEdit->viewport()->mapTo(m_richEdit, pos)));
    menu->addSeparator();
    QAction *print = menu->addAction(tx("prin_button_hint"));
    print->setObjectName(QStringLiteral("Print1"));
    // exec returns the chosen action, so only Print is handled here; the standard entries carry
    // out their own actions.
    if (menu->exec(m_richEdit->viewport()->mapToGlobal(pos)) == print)
        Print1Click();
}

void TRichForm::FindButtonClick()
{
    // There is no editor after a failed activation, and then the dialog does not open.
    QWidget *editor = visibleEditor();
    if (!editor)
        return;
    // Only one of the two dialogs is open at a time.
    m_replaceDialog->hide();
    m_findDialog->setEditor(editor);
    const QString selected = searchTextOf(editor);
    // An empty or multi-line selection keeps the dialog's previous search text.
    if (!selected.isEmpty())
        m_findDialog->setSearchText(selected);
    m_findDialog->show();
    m_findDialog->raise();
    m_findDialog->activateWindow();
    m_findDialog->searchEdit()->setFocus();
}

void TRichForm::ReplButtonClick()
{
    QWidget *editor = visibleEditor();
    if (!editor)
        return;
    m_findDialog->hide();
    m_replaceDialog->setEditor(editor);
    const QString selected = searchTextOf(editor);
    if (!selected.isEmpty())
        m_replaceDialog->setSearchText(selected);
    m_replaceDialog->show();
    m_replaceDialog->raise();
    m_replaceDialog->activateWindow();
    m_replaceDialog->searchEdit()->setFocus();
}

void TRichForm::setAlignment(Qt::Alignment alignment)
{
    // A plain note becomes rich first. With no editor shown m_shown stays None and nothing
    // happens.
    makeRich();
    if (m_shown != Shown::Rich)
        return;
    m_richEdit->setAlignment(alignment);
    // Refreshes the alignment buttons at once.
    updateActions();
}

void TRichForm::toggleBold(bool on)
{
    makeRich();
    if (m_shown != Shown::Rich)
        return;
    QTextCharFormat format;
    // on is the button's new checked state: Bold when checked, Normal when not. Only the weight is
    // set in the merged format.
    format.setFontWeight(on ? QFont::Bold : QFont::Normal);
    m_richEdit->mergeCurrentCharFormat(format);
}

void TRichForm::toggleItalic(bool on)
{
    makeRich();
    if (m_shown != Shown::Rich)
        return;
    QTextCharFormat format;
    format.setFontItalic(on);
    m_richEdit->mergeCurrentCharFormat(format);
}

void TRichForm::toggleUnderline(bool on)
{
    makeRich();
    if (m_shown != Shown::Rich)
        return;
    QTextCharFormat format;
    format.setFontUnderline(on);
    m_richEdit->mergeCurrentCharFormat(format);
}

void TRichForm::deleteSelection()
{
    if (m_shown == Shown::Rich) {
        QTextCursor cursor = m_richEdit->textCursor();
        // Removes the selection, if there is one, and sets the cursor back on the editor.
        cursor.removeSelectedText();
        m_richEdit->setTextCursor(cursor);
    } else if (m_shown == Shown::Plain) {
        QTextCursor cursor = m_memo->textCursor();
        cursor.removeSelectedText();
        m_memo->setTextCursor(cursor);
    }
}

void TRichForm::updateActions()
{
    QWidget *editor = visibleEditor();
    const QTextCursor cursor = Gui::EditorSearch::cursorOf(editor);
    const bool selection = cursor.hasSelection();
    // Null when no editor is shown, which disables Undo.
    const QTextDocument *document = editor ? cursor.document() : nullptr;
    m_undo->setEnabled(document && document->isUndoAvailable());
    m_cut->setEnabled(selection);
    m_copy->setEnabled(selection);
    m_delete->setEnabled(selection);
    m_paste->setEnabled(editor != nullptr);

    // Formatting a plain note makes it a rich one, so the buttons work in both editors.
    const bool rich = m_shown == Shown::Rich;
    // Enabled whenever an editor is shown. In a plain note they show left alignment and no
    // character format.
    for (QAction *action : {m_left, m_center, m_right, m_bold, m_italic, m_underline})
        action->setEnabled(editor != nullptr);
    const Qt::Alignment alignment = rich ? m_richEdit->alignment() : Qt::AlignLeft;
    const bool centre = alignment.testFlag(Qt::AlignHCenter);
    m_center->setChecked(centre);
    // AlignTrailing counts as right. For example, AlignHCenter checks only Center, AlignRight only
    // Right, and anything else only Left.
    m_right->setChecked(!centre && (alignment.testFlag(Qt::AlignRight) || alignment.testFlag(Qt::AlignTrailing)));
    m_left->setChecked(!m_center->isChecked() && !m_right->isChecked());
    const QTextCharFormat format = rich ? m_richEdit->currentCharFormat() : QTextCharFormat();
    // Any weight above Normal, such as DemiBold, checks Bold.
    m_bold->setChecked(format.fontWeight() > QFont::Normal);
    m_italic->setChecked(format.fontItalic());
    m_underline->setChecked(format.fontUnderline());
}

void showNotes(QWidget *parent)
{
    // A new window for each call; showNote blocks until it closes.
    TRichForm form(parent);
    form.showNote();
}

} // namespace Gorvane
