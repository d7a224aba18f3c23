#pragma once

#include "gui/card/cardeditor.h"

namespace Gorvane {

// The card editor of a new animal: an empty card with the fathers and mothers of the register
// to choose from, a photo and an icon cut from it. Created once by the main window and shown
// modally with exec(); every showing starts with an empty card. Save adds the animal at the end
// of the register (its icon goes to the icon list with it), makes it the CurrentAnimal, sets
// RegisterChanged and GridRepaintPending and closes with Accepted; a blank name, back, Escape and
// the close box add nothing and close with Rejected.
class TAnimalNewForm : public Gui::CardEditor
{
    Q_OBJECT

public:
    explicit TAnimalNewForm(QWidget *parent = nullptr);

    void ListButtonClick();

protected:
    void FormActivate() override;

private:
    void DeleButtonClick();
};

} // namespace Gorvane
