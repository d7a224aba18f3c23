/*
 * Builds the modeless find dialog and runs one search per click with EditorSearch::findNext on the
 * editor given by setEditor. The Find Next button is enabled only while the search box holds text,
 * and any edit to that text clears the status line. A search that finds nothing writes the
 * not-found message with the search text in it.
 */
#include "gui/notes/notefinddialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/prefs/texts.h"

namespace Gorvane::Gui {

NoteFindDialog::NoteFindDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FindDialog1"));
    setWindowTitle(tx("find_button_hint"));
    setModal(false);

    m_what = new QLineEdit(this);
    m_what->setObjectName(QStringLiteral("FindWhat"));
    m_matchCase = new QCheckBox(tx("find_match_case"), this);
    m_wholeWords = new QCheckBox(tx("find_whole_words"), this);
    m_backwards = new QCheckBox(tx("find_backwards"), this);
    m_status = new QLabel(this);

    auto *buttons = new QDialogButtonBox(this);
    m_find = buttons->addButton(tx("find_next"), QDialogButtonBox::ActionRole);
    // Default button, so Enter in the search box runs Find Next.
    m_find->setDefault(true);
    buttons->addButton(QDialogButtonBox::Close)->setText(tx("menu_close"));
    connect(m_find, &QPushButton::clicked, this, &NoteFindDialog::findNext);
    // Close has the reject role, so it hides the dialog through reject.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_what, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_find->setEnabled(!text.isEmpty());
        m_status->clear();
    });
    // Starts disabled because the box starts empty and textChanged has not fired yet.
    m_find->setEnabled(false);

    auto *form = new QFormLayout;
    form->addRow(tx("find_what"), m_what);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_matchCase);
    layout->addWidget(m_wholeWords);
    layout->addWidget(m_backwards);
    layout->addWidget(m_status);
    layout->addWidget(buttons);
}

void NoteFindDialog::setSearchText(const QString &text)
{
    m_what->setText(text);
    // Selected so that typing replaces the text taken from the editor.
    m_what->selectAll();
}

EditorSearch::Options NoteFindDialog::options() const
{
    return {m_matchCase->isChecked(), m_wholeWords->isChecked(), m_backwards->isChecked()};
}

bool NoteFindDialog::findNext()
{
    // m_editor is a QPointer and becomes null once the editor is deleted. Then findNext returns
    // false, and the not-found message is shown.
    const bool found = EditorSearch::findNext(m_editor, m_what->text(), options());
    // A hit clears the status line; a miss puts the search text into the message through arg.
    m_status->setText(found ? QString() : tx("find_not_found").arg(m_what->text()));
    return found;
}

} // namespace Gorvane::Gui
