#pragma once

#include "core/prefs/texts.h"

#include <QMessageBox>
#include <QWidget>

namespace Gorvane::Gui {

// Said by a command whose window is not part of the program yet; WHAT is the command's own
// hint ("Map is not ready yet.").
inline void showNotReady(QWidget *parent, const QString &what)
{
    QMessageBox::information(parent, what, tx("msg_not_ready").arg(what));
}

} // namespace Gorvane::Gui
