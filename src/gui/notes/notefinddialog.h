#pragma once

#include <QDialog>
#include <QPointer>

#include "gui/notes/editorsearch.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Gorvane::Gui {

// The notes window's search dialog: finds a text in the editor on show, forwards or backwards,
// with or without letter case and whole words. It stays open beside the window (modeless) while
// the user goes on editing; a search that finds nothing says so inside the dialog.
class NoteFindDialog : public QDialog
{
    Q_OBJECT

public:
    explicit NoteFindDialog(QWidget *parent = nullptr);

    // The editor searched: the notes window's visible one (QTextEdit or QPlainTextEdit).
    void setEditor(QWidget *editor) { m_editor = editor; }
    void setSearchText(const QString &text);

    QLineEdit *searchEdit() const { return m_what; }
    QPushButton *findButton() const { return m_find; }
    QLabel *statusLabel() const { return m_status; }
    EditorSearch::Options options() const;

    bool findNext();

private:
    QPointer<QWidget> m_editor;
    QLineEdit *m_what = nullptr;
    QCheckBox *m_matchCase = nullptr;
    QCheckBox *m_wholeWords = nullptr;
    QCheckBox *m_backwards = nullptr;
    QPushButton *m_find = nullptr;
    QLabel *m_status = nullptr;
};

} // namespace Gorvane::Gui
