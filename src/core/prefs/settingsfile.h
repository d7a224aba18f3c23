#pragma once

#include "core/util/result.h"

namespace Gorvane {

// The font the main window is designed with: the default of the list and tree fonts when the
// settings file names none.
inline constexpr auto DesignFontName = "Sans Serif";
inline constexpr int DesignFontSize = 10;

// Reads the data folder's settings file (and the program folder's language preset) into
// settings(). Missing files, sections and keys, and integers that are not numbers, give the
// defaults. The language code is left upper-cased, ready to be looked for in the language
// list; the language itself is chosen and applied by Localisation.
void ReadSettings();

// Writes the program's own keys of settings() (and the date pattern in force) to the data
// folder's settings file, keeping every other section and key, such as the calendar's.
Status WriteSettings();

} // namespace Gorvane
