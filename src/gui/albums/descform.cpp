/*
 * Edits an album entry's base name and note in a modal dialog and reports the result without
 * changing anything itself. describe fills the fields through FormShow, runs the dialog, and
 * returns the flag that ButtonOKClick sets; newBase and note hold meaningful values only when that
 * flag is true. FormShow clears the previous result and the modified flags each time, so one
 * dialog can be reused for many entries.
 */
#include "gui/albums/descform.h"

#include "core/prefs/texts.h"
#include "gui/common/toolbaricons.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace Gorvane {

TDescForm::TDescForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DescForm"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *bar = new QToolBar(this);
    bar->setIconSize(QSize(Gui::ToolbarIconSize, Gui::ToolbarIconSize));
    m_ok = bar->addAction(Gui::toolbarIcon(QStringLiteral("Save")), QString());
    m_ok->setObjectName(QStringLiteral("ButtonOK"));
    // The tool button gets the action's object name as well, so it can also be found by name as a
    // widget.
    bar->widgetForAction(m_ok)->setObjectName(QStringLiteral("ButtonOK"));
    m_cancel = bar->addAction(Gui::toolbarIcon(QStringLiteral("Back")), QString());
    m_cancel->setObjectName(QStringLiteral("ButtonCancel"));
    bar->widgetForAction(m_cancel)->setObjectName(QStringLiteral("ButtonCancel"));
    connect(m_ok, &QAction::triggered, this, &TDescForm::ButtonOKClick);
    connect(m_cancel, &QAction::triggered, this, &TDescForm::ButtonCancelClick);

    m_nameLabel = new QLabel(this);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("EditName"));
    m_noteLabel = new QLabel(this);
    m_noteEdit = new QPlainTextEdit(this);
    m_noteEdit->setObjectName(QStringLiteral("MemoNote"));
    m_noteEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_noteEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_noteEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_nameLabel->setBuddy(m_name);
    m_noteLabel->setBuddy(m_noteEdit);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(m_nameLabel);
    layout->addWidget(m_name);
    layout->addWidget(m_noteLabel);
    layout->addWidget(m_noteEdit, 1);
    resize(460, 360);
}

bool TDescForm::describe(const AlbumEntry &entry)
{
    FormShow(entry);
    exec();
    // Only OK can set this; Cancel or closing the dialog leaves the false that FormShow set.
    return m_changed;
}

void TDescForm::FormShow(const AlbumEntry &entry)
{
    setWindowTitle(tx("edit_button_hint"));
    m_ok->setText(tx("save_button_hint"));
    m_ok->setToolTip(tx("save_button_hint"));
    m_cancel->setText(tx("back_button_hint"));
    m_cancel->setToolTip(tx("back_button_hint"));
    m_nameLabel->setText(tx("labelName"));
    m_noteLabel->setText(tx("labelNote"));

    m_oldBase = entry.baseName();
    // The extension is kept apart in lowercase; only the base name is placed in the editable
    // field.
    m_extension = entry.extension().toLower();
    m_name->setText(m_oldBase);
    // The modified flags are reset after filling, so ButtonOKClick sees only the user's own edits.
    m_name->setModified(false);
    // The editor breaks lines at LF only: a CR LF pair or a lone CR is one break to it.
    QString shown = entry.note;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // CR LF pairs are replaced first; replacing lone CRs first would turn each pair into two line
    // breaks.
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_noteEdit->setPlainText(shown);
    m_noteEdit->document()->setModified(false);
    m_changed = false;
    m_newBase.clear();
    m_note.clear();
    m_name->setFocus();
    m_name->selectAll();
}

void TDescForm::ButtonOKClick()
{
    // OK with no edits accepts without setting changed, and newBase and note stay empty.
    if (m_name->isModified() || m_noteEdit->document()->isModified()) {
        m_newBase = Albums::baseFromNameField(m_name->text());
        // Notes have always been stored with CR LF line breaks.
        m_note = m_noteEdit->toPlainText();
        // Each LF becomes CR LF, so "a\nb" is stored as "a\r\nb".
        m_note.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        m_changed = true;
    }
    accept();
}

void TDescForm::ButtonCancelClick()
{
    reject();
}

} // namespace Gorvane
