#pragma once

#include <QString>
#include <QTextCursor>
#include <QTextDocument>

class QWidget;

// Search and replace in a text editor, rich (QTextEdit) or plain (QPlainTextEdit), as the notes
// window's find and replace dialogs do it. The editor's selection is the search position: a
// search starts after it (before it, searching backwards) and selects what it finds.
namespace Gorvane::Gui::EditorSearch {

struct Options
{
    bool matchCase = false;
    bool wholeWords = false;
    bool backwards = false;

    QTextDocument::FindFlags flags() const;
};

// The text cursor of EDITOR, rich or plain; a null cursor for any other widget.
QTextCursor cursorOf(QWidget *editor);

// Finds the next occurrence of WHAT in EDITOR, going round the end of the text once, and
// selects it. False, with the selection unchanged, when the text holds none.
bool findNext(QWidget *editor, const QString &what, const Options &options);

// Whether the editor's selection is an occurrence of WHAT under OPTIONS (the one that Replace
// replaces).
bool selectionMatches(QWidget *editor, const QString &what, const Options &options);

// Replaces the selection when it is an occurrence of WHAT, then finds the next one. False
// when no further occurrence is left.
bool replaceAndFindNext(QWidget *editor, const QString &what, const QString &with, const Options &options);

// Replaces every occurrence of WHAT in the whole text as one step of the editor's undo, and
// tells how many there were. The replacement takes the character format of the text it
// replaces.
int replaceAll(QWidget *editor, const QString &what, const QString &with, const Options &options);

} // namespace Gorvane::Gui::EditorSearch
