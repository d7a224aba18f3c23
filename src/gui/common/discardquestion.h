#pragma once

class QWidget;

namespace Gorvane::Gui {

// Asks whether to throw away the changes of the window PARENT (Discard or Cancel, Cancel the
// default). True when the user chose Discard.
bool confirmDiscard(QWidget *parent);

} // namespace Gorvane::Gui
