/*
 * Shows a Discard or Cancel question with the program's own texts and returns true only for
 * Discard. Cancel is the default button, so Enter keeps the changes.
 */
#include "gui/common/discardquestion.h"

#include "core/prefs/texts.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace Gorvane::Gui {

bool confirmDiscard(QWidget *parent)
{
    QMessageBox box(QMessageBox::Question, QString(), tx("msg_discard_changes"),
                    QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setObjectName(QStringLiteral("DiscardQuestion"));
    box.button(QMessageBox::Discard)->setText(tx("menu_discard"));
    box.button(QMessageBox::Cancel)->setText(tx("menu_cancel"));
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Discard;
}

} // namespace Gorvane::Gui
