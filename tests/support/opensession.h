#pragma once

namespace Gorvane::Testing {

// Opens the program's register session on the register as a test filled it: writes it to the
// data file of the data folder in force (in UTF-8 when the ANSI code page cannot hold its
// letters), takes the folder's lock and loads it back, as the main window does at start-up.
// Windows that save through the session need it.
void openRegisterSession();

} // namespace Gorvane::Testing
