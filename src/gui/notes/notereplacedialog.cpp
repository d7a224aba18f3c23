/*
 * Builds the modeless replace dialog. Its three action buttons call findNext, replace and
 * replaceAll, each a thin wrapper over the EditorSearch function of the same name, working on the
 * editor given by setEditor. The three buttons are enabled only while the search box holds text.
 * There is no backwards box, so every search here goes forwards. The status line shows the
 * not-found message, or the count after Replace All.
 */
#include "gui/notes/notereplacedialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/prefs/texts.h"

namespace Gorvane::Gui {

NoteReplaceDialog::NoteReplaceDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ReplaceDialog1"));
    setWindowTitle(tx("repl_button_hint"));
    setModal(false);

    m_what = new QLineEdit(this);
    m_what->setObjectName(QStringLiteral("FindWhat"));
    m_with = new QLineEdit(this);
    m_with->setObjectName(QStringLiteral("ReplaceWith"));
    m_matchCase = new QCheckBox(tx("find_match_case"), this);
    m_wholeWords = new QCheckBox(tx("find_whole_words"), this);
    m_status = new QLabel(this);

    // A vertical button box, so the buttons form a column beside the fields.
    auto *buttons = new QDialogButtonBox(Qt::Vertical, this);
    m_find = buttons->addButton(tx("find_next"), QDialogButtonBox::ActionRole);
    m_find->setDefault(true);
    m_replace = buttons->addButton(tx("repl_button_hint"), QDialogButtonBox::ActionRole);
    m_replaceAll = buttons->addButton(tx("replace_all"), QDialogButtonBox::ActionRole);
    buttons->addButton(QDialogButtonBox::Close)->setText(tx("menu_close"));
    connect(m_find, &QPushButton::clicked, this, &NoteReplaceDialog::findNext);
    connect(m_replace, &QPushButton::clicked, this, &NoteReplaceDialog::replace);
    connect(m_replaceAll, &QPushButton::clicked, this, &NoteReplaceDialog::replaceAll);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Shared by the three action buttons so that they are enabled together. Any change to the
    // search text also clears the status line.
    const auto updateButtons = [this] {
        const bool any = !m_what->text().isEmpty();
        m_find->setEnabled(any);
        m_replace->setEnabled(any);
        m_replaceAll->setEnabled(any);
        m_status->clear();
    };
    connect(m_what, &QLineEdit::textChanged, this, updateButtons);
    // Run once now because textChanged has not fired for the empty box.
    updateButtons();

    auto *form = new QFormLayout;
    form->addRow(tx("find_what"), m_what);
    form->addRow(tx("replace_with"), m_with);
    auto *left = new QVBoxLayout;
    left->addLayout(form);
    left->addWidget(m_matchCase);
    left->addWidget(m_wholeWords);
    left->addWidget(m_status);
    left->addStretch();
    // The fields and check boxes take the spare width (stretch 1); the button column keeps its own
    // width.
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(buttons);
}

void NoteReplaceDialog::setSearchText(const QString &text)
{
    m_what->setText(text);
    m_what->selectAll();
}

EditorSearch::Options NoteReplaceDialog::options() const
{
    // Never backwards: the dialog has no box for it.
    return {m_matchCase->isChecked(), m_wholeWords->isChecked(), false};
}

void NoteReplaceDialog::notFound()
{
    m_status->setText(tx("find_not_found").arg(m_what->text()));
}

bool NoteReplaceDialog::findNext()
{
    // Cleared first so that an old message does not stay after a hit.
    m_status->clear();
    const bool found = EditorSearch::findNext(m_editor, m_what->text(), options());
    if (!found)
        notFound();
    return found;
}

bool NoteReplaceDialog::replace()
{
    m_status->clear();
    // False means no further occurrence is left. This can happen right after a replacement, so the
    // not-found message may follow a Replace that did replace.
    const bool found = EditorSearch::replaceAndFindNext(m_editor, m_what->text(), m_with->text(), options());
    if (!found)
        notFound();
    return found;
}

int NoteReplaceDialog::replaceAll()
{
    // The status line is not cleared first, because both outcomes write it.
    const int count = EditorSearch::replaceAll(m_editor, m_what->text(), m_with->text(), options());
    if (count == 0)
        notFound();
    else
        m_status->setText(tx("replace_count").arg(count));
    return count;
}

} // namespace Gorvane::Gui
