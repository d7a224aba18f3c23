#pragma once

class QWidget;

namespace Gorvane::Gui {

// The main window of the running program, or null before it exists. Windows centre on it and
// take its size and position when they are shown.
QWidget *mainWindow();
void setMainWindow(QWidget *window);

// Gives WINDOW the main window's size and position (windows opened from it do so when shown).
void takeMainWindowPlace(QWidget *window);

} // namespace Gorvane::Gui
