/*
 * Search and replace for QTextEdit and QPlainTextEdit, working through the editor's QTextDocument
 * and text cursor. For any other widget there is no document, so every call returns false or 0.
 * findNext starts from the editor's selection and wraps round once. selectionMatches checks the
 * selection by searching again from its start. replaceAndFindNext combines the two, and replaceAll
 * walks the text once inside one edit block. selectionMatches and replaceAll always search
 * forwards.
 */
#include "gui/notes/editorsearch.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>

namespace Gorvane::Gui::EditorSearch {

namespace {

// The two editor kinds are tried in turn. A null editor or any other widget gives null.
QTextDocument *documentOf(QWidget *editor)
{
    if (auto *rich = qobject_cast<QTextEdit *>(editor))
        return rich->document();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(editor))
        return plain->document();
    return nullptr;
}

// Setting the cursor is what selects a found text, and ensureCursorVisible scrolls it into view.
// Other widgets are left alone.
void setCursorOf(QWidget *editor, const QTextCursor &cursor)
{
    if (auto *rich = qobject_cast<QTextEdit *>(editor)) {
        rich->setTextCursor(cursor);
        rich->ensureCursorVisible();
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(editor)) {
        plain->setTextCursor(cursor);
        plain->ensureCursorVisible();
    }
}

// The wrap-round start: the end of the document when searching backwards, its start otherwise.
QTextCursor startOf(QTextDocument *document, bool backwards)
{
    QTextCursor cursor(document);
    cursor.movePosition(backwards ? QTextCursor::End : QTextCursor::Start);
    return cursor;
}

} // namespace

QTextCursor cursorOf(QWidget *editor)
{
    if (auto *rich = qobject_cast<QTextEdit *>(editor))
        return rich->textCursor();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(editor))
        return plain->textCursor();
    return {};
}

// Each option adds its own flag. With all three false the flags are empty: a forward search that
// ignores case and also matches inside words.
QTextDocument::FindFlags Options::flags() const
{
    QTextDocument::FindFlags result;
    if (matchCase)
        result |= QTextDocument::FindCaseSensitively;
    if (wholeWords)
        result |= QTextDocument::FindWholeWords;
    if (backwards)
        result |= QTextDocument::FindBackward;
    return result;
}

bool findNext(QWidget *editor, const QString &what, const Options &options)
{
    QTextDocument *document = documentOf(editor);
    // A missing document or an empty search text gives false and leaves the selection alone.
    if (!document || what.isEmpty())
        return false;
    // QTextDocument::find starts at the cursor's position, the selection's end; searching
    // backwards it must start at the selection's start, or it finds the selection again.
    QTextCursor from = cursorOf(editor);
    if (options.backwards && from.hasSelection())
        from.setPosition(from.selectionStart());
    QTextCursor found = document->find(what, from, options.flags());
    // After a miss from the cursor, the search runs once more from the start of the text (the end,
    // backwards). For example, from the last word a match in the first paragraph is found on this
    // second pass. When the selection is the only match, this pass finds it and selects it again.
    if (found.isNull())
        found = document->find(what, startOf(document, options.backwards), options.flags());
    if (found.isNull())
        return false;
    setCursorOf(editor, found);
    return true;
}

bool selectionMatches(QWidget *editor, const QString &what, const Options &options)
{
    QTextDocument *document = documentOf(editor);
    const QTextCursor selection = cursorOf(editor);
    if (!document || what.isEmpty() || !selection.hasSelection())
        return false;
    // Searched for from the selection's start, the selection must be what is found: this
    // applies the whole-word rule as the search itself does.
    QTextCursor from(document);
    from.setPosition(selection.selectionStart());
    // Always forwards, whatever options.backwards says, so the search looks from the selection's
    // start onward and not before it.
    const QTextCursor found = document->find(what, from, Options{options.matchCase, options.wholeWords, false}.flags());
    // Example: the selection "cat" inside "cats" with whole words on. The search from its start
    // skips to a later whole "cat" or finds nothing, so it does not match.
    return !found.isNull() && found.selectionStart() == selection.selectionStart()
        && found.selectionEnd() == selection.selectionEnd();
}

bool replaceAndFindNext(QWidget *editor, const QString &what, const QString &with, const Options &options)
{
    // A selection that is not an occurrence is left unchanged, and only the next occurrence is
    // looked for. So the first Replace after typing a search text just finds.
    if (selectionMatches(editor, what, options)) {
        QTextCursor cursor = cursorOf(editor);
        // insertText replaces the selected text and leaves the cursor just after what it inserted,
        // so the following search starts past it.
        cursor.insertText(with);
        setCursorOf(editor, cursor);
    }
    return findNext(editor, what, options);
}

int replaceAll(QWidget *editor, const QString &what, const QString &with, const Options &options)
{
    QTextDocument *document = documentOf(editor);
    if (!document || what.isEmpty())
        return 0;
    // Always forwards from position 0, so the backwards option is dropped.
    const QTextDocument::FindFlags flags = Options{options.matchCase, options.wholeWords, false}.flags();
    QTextCursor edit(document);
    // The edit block makes every replacement one undo step.
    edit.beginEditBlock();
    int count = 0;
    // Each search starts after the last replacement, so a replacement that holds the searched
    // text ("a" by "aa") is not replaced again.
    QTextCursor found = document->find(what, 0, flags);
    while (!found.isNull()) {
        // The edit cursor selects the found range, and insertText replaces it. Afterwards its
        // position is the end of the inserted text.
        edit.setPosition(found.selectionStart());
        edit.setPosition(found.selectionEnd(), QTextCursor::KeepAnchor);
        edit.insertText(with);
        ++count;
        // Traced: "a" by "aa" in "ab". The first replacement leaves edit at 2, after "aa", and a
        // search from 2 finds no "a", so the count is 1.
        found = document->find(what, edit.position(), flags);
    }
    edit.endEditBlock();
    // With no replacement the editor's selection is left as it was. Otherwise the cursor ends
    // after the last replacement, with nothing selected.
    if (count > 0)
        setCursorOf(editor, edit);
    return count;
}

} // namespace Gorvane::Gui::EditorSearch
