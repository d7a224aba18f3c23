#pragma once

#include <QIcon>
#include <QString>

namespace Gorvane::Gui {

// The 48 x 48 toolbar picture of a command, by the program's button names without "Button"
// ("List", "Tree", "Genr", "Foto", "Kino", "File", "Rich", "Edit", "Dele", "Sort", "Find",
// "Prin", "Tune", "Help", "Info", "Exit", "Save", "Size", "Plus", "Minu", "Back", "Glob", "Caln",
// "Pict", "Jpeg", "Newe", "Rept", "Mate", "Rank", "Test", "Left", "Right", "Center", "Undo", "Cut", "Copy", "Paste", "Bold",
// "Italic", "Underline", "Replace", "Year", "Month", "Day", "Ok", "Cancel", "ZoomIn", "ZoomOut", and
// the player's "Play", "Pause", "Stop", "Slower", "Faster", "Open"). Taken from the desktop's icon
// theme, with a drawn picture of the program's own where the theme has none, so a button is never
// blank.
QIcon toolbarIcon(const QString &command);

inline constexpr int ToolbarIconSize = 48;

} // namespace Gorvane::Gui
