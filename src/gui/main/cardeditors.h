#pragma once

class QWidget;

namespace Gorvane::Gui {

// Show the card editors modally from the main window: the editor of the current animal
// (TAnimalForm) and the one for a new animal (TAnimalNewForm). Each editor is created once and
// kept. False when the editor is not part of this build; the user has been told so.
bool showAnimalForm(QWidget *parent);
bool showAnimalNewForm(QWidget *parent);

} // namespace Gorvane::Gui
