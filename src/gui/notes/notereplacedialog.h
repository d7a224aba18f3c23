#pragma once

#include <QDialog>
#include <QPointer>

#include "gui/notes/editorsearch.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Gorvane::Gui {

// The notes window's replace dialog: finds a text in the editor on show and replaces the found
// occurrence or all of them. Modeless like the search dialog; Replace All is one undo step.
class NoteReplaceDialog : public QDialog
{
    Q_OBJECT

public:
    explicit NoteReplaceDialog(QWidget *parent = nullptr);

    // The editor worked on: the notes window's visible one (QTextEdit or QPlainTextEdit).
    void setEditor(QWidget *editor) { m_editor = editor; }
    void setSearchText(const QString &text);

    QLineEdit *searchEdit() const { return m_what; }
    QLineEdit *replaceEdit() const { return m_with; }
    QPushButton *findButton() const { return m_find; }
    QPushButton *replaceButton() const { return m_replace; }
    QPushButton *replaceAllButton() const { return m_replaceAll; }
    QLabel *statusLabel() const { return m_status; }
    EditorSearch::Options options() const;

    bool findNext();
    // Replaces the found occurrence (the editor's selection, when it is one) and finds the next.
    bool replace();
    int replaceAll();

private:
    void notFound();

    QPointer<QWidget> m_editor;
    QLineEdit *m_what = nullptr;
    QLineEdit *m_with = nullptr;
    QCheckBox *m_matchCase = nullptr;
    QCheckBox *m_wholeWords = nullptr;
    QPushButton *m_find = nullptr;
    QPushButton *m_replace = nullptr;
    QPushButton *m_replaceAll = nullptr;
    QLabel *m_status = nullptr;
};

} // namespace Gorvane::Gui
