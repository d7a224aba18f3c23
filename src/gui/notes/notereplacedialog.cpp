#include "gui/notes/notereplacedialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Gorvane::Gui {

NoteReplaceDialog::NoteReplaceDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ReplaceDialog1"));
    setWindowTitle(tr("Replace"));
    setModal(false);

    m_what = new QLineEdit(this);
    m_what->setObjectName(QStringLiteral("FindWhat"));
    m_with = new QLineEdit(this);
    m_with->setObjectName(QStringLiteral("ReplaceWith"));
    m_matchCase = new QCheckBox(tr("Match &case"), this);
    m_wholeWords = new QCheckBox(tr("&Whole words only"), this);
    m_status = new QLabel(this);

    auto *buttons = new QDialogButtonBox(Qt::Vertical, this);
    m_find = buttons->addButton(tr("&Find Next"), QDialogButtonBox::ActionRole);
    m_find->setDefault(true);
    m_replace = buttons->addButton(tr("&Replace"), QDialogButtonBox::ActionRole);
    m_replaceAll = buttons->addButton(tr("Replace &All"), QDialogButtonBox::ActionRole);
    buttons->addButton(QDialogButtonBox::Close);
    connect(m_find, &QPushButton::clicked, this, &NoteReplaceDialog::findNext);
    connect(m_replace, &QPushButton::clicked, this, &NoteReplaceDialog::replace);
    connect(m_replaceAll, &QPushButton::clicked, this, &NoteReplaceDialog::replaceAll);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    const auto updateButtons = [this] {
        const bool any = !m_what->text().isEmpty();
        m_find->setEnabled(any);
        m_replace->setEnabled(any);
        m_replaceAll->setEnabled(any);
        m_status->clear();
    };
    connect(m_what, &QLineEdit::textChanged, this, updateButtons);
    updateButtons();

    auto *form = new QFormLayout;
    form->addRow(tr("Fi&nd what:"), m_what);
    form->addRow(tr("Re&place with:"), m_with);
    auto *left = new QVBoxLayout;
    left->addLayout(form);
    left->addWidget(m_matchCase);
    left->addWidget(m_wholeWords);
    left->addWidget(m_status);
    left->addStretch();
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
    return {m_matchCase->isChecked(), m_wholeWords->isChecked(), false};
}

void NoteReplaceDialog::notFound()
{
    m_status->setText(tr("Cannot find \"%1\".").arg(m_what->text()));
}

bool NoteReplaceDialog::findNext()
{
    m_status->clear();
    const bool found = EditorSearch::findNext(m_editor, m_what->text(), options());
    if (!found)
        notFound();
    return found;
}

bool NoteReplaceDialog::replace()
{
    m_status->clear();
    const bool found = EditorSearch::replaceAndFindNext(m_editor, m_what->text(), m_with->text(), options());
    if (!found)
        notFound();
    return found;
}

int NoteReplaceDialog::replaceAll()
{
    const int count = EditorSearch::replaceAll(m_editor, m_what->text(), m_with->text(), options());
    if (count == 0)
        notFound();
    else
        m_status->setText(tr("%n occurrence(s) replaced.", nullptr, count));
    return count;
}

} // namespace Gorvane::Gui
