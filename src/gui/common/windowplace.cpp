/*
 * Keeps a tracked pointer to the main window, which reads null once that window is destroyed, and
 * lets other windows take its size and position.
 */
#include "gui/common/windowplace.h"

#include <QPointer>
#include <QWidget>

namespace Gorvane::Gui {

namespace {

QPointer<QWidget> &theMainWindow()
{
    static QPointer<QWidget> window;
    return window;
}

} // namespace

QWidget *mainWindow()
{
    return theMainWindow().data();
}

void setMainWindow(QWidget *window)
{
    theMainWindow() = window;
}

void takeMainWindowPlace(QWidget *window)
{
    const QWidget *main = mainWindow();
    if (!window || !main || window == main)
        return;
    window->resize(main->size());
    window->move(main->pos());
}

} // namespace Gorvane::Gui
