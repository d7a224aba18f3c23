#pragma once

namespace Gorvane::Gui {

// The state the windows share about the register on screen.
struct AppState
{
    int CurrentAnimal = -1;          // register row of the selected card, -1 for none
    bool RegisterChanged = false;    // a card editor changed the register; the main window saves
    bool GridRepaintPending = false; // the card grid must be repainted when idle
    bool AlbumScopeAll = false;      // albums, notes and calendar work on the whole register
    bool busy = false;               // a long operation runs: commands that change the register wait
};

AppState &appState();

} // namespace Gorvane::Gui
