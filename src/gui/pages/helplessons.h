#pragma once

#include <QStringList>

namespace Gorvane::Gui {

// The addresses of the help window's three video lessons, the only place they are kept. They are
// the lessons' searches on a public video-hosting site, which find the program's lessons however
// the site numbers its videos. Tests may point them elsewhere.
QStringList &helpLessons();

} // namespace Gorvane::Gui
