#pragma once

#include "core/albums/albumentry.h"

#include <QDialog>

class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace Gorvane {

// The description dialog of an album entry: the stored file's name without its extension and
// the note, both editable. It changes nothing itself: the album window asks it, then renames the
// file and stores the note.
class TDescForm : public QDialog
{
    Q_OBJECT

public:
    explicit TDescForm(QWidget *parent = nullptr);

    // Shows the dialog modally for ENTRY. True when the user changed a field and pressed OK;
    // newBase() and note() then hold the result.
    bool describe(const AlbumEntry &entry);
    // Fills the fields from ENTRY, as showing the dialog does.
    void FormShow(const AlbumEntry &entry);

    bool changed() const { return m_changed; }
    // The name field trimmed and without trailing dots; the note with CR LF line breaks, as
    // notes have always been stored.
    const QString &newBase() const { return m_newBase; }
    const QString &note() const { return m_note; }
    const QString &oldBase() const { return m_oldBase; }
    const QString &extension() const { return m_extension; }

    QLineEdit *nameEdit() const { return m_name; }
    QPlainTextEdit *noteEdit() const { return m_noteEdit; }

    void ButtonOKClick();
    void ButtonCancelClick();

private:
    QLineEdit *m_name;
    QPlainTextEdit *m_noteEdit;
    QLabel *m_nameLabel;
    QLabel *m_noteLabel;
    QAction *m_ok;
    QAction *m_cancel;
    bool m_changed = false;
    QString m_newBase;
    QString m_note;
    QString m_oldBase;
    QString m_extension;
};

} // namespace Gorvane
