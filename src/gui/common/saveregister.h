#pragma once

#include "core/util/result.h"

class QWidget;

namespace Gorvane::Gui {

// Writes the whole register to the data file with the progress window, holding off input while
// it runs. A failure is shown in an error box; animals whose text the ANSI code page cannot hold
// are named in a warning. Every command that changed the register saves through here.
Status saveRegister(QWidget *parent);

} // namespace Gorvane::Gui
