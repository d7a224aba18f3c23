#pragma once

#include <QMessageBox>
#include <QWidget>

namespace Gorvane::Gui {

// Said by a command whose window is not part of the program yet.
inline void showNotReady(QWidget *parent, const QString &what)
{
    QMessageBox::information(parent, what, QObject::tr("%1 is not ready yet.").arg(what));
}

} // namespace Gorvane::Gui
