/*
 * Leads the tree, generation-list and book commands to their windows. Each returns at once when
 * runDataCheck returns false; the two tree commands then open the page window or the picture
 * window, as the tree format setting says.
 */
#include "gui/pages/pagecommands.h"

#include "core/prefs/settings.h"
#include "gui/common/appstate.h"
#include "gui/dialogs/testform.h"
#include "gui/pages/bookform.h"
#include "gui/pages/genrform.h"
#include "gui/pages/treehtmform.h"
#include "gui/reports/treebmpform.h"

namespace Gorvane::Gui {

namespace {

// The tree format: 0 the picture, anything else the page.
bool treesArePages()
{
    return settings().treeForm != 0;
}

} // namespace

int openRegisterTree(QWidget *parent)
{
    if (!runDataCheck(parent))
        return -1;
    // The page window picks no row, so this path returns -1, as a failed check does.
    if (treesArePages()) {
        showRegisterTreePage(parent);
        return -1;
    }
    return showRegisterTree(parent);
}

void openPedigree(QWidget *parent, int row)
{
    if (!runDataCheck(parent))
        return;
    appState().AlbumScopeAll = false;
    if (treesArePages())
        showPedigreePage(parent, row);
    else
        showPedigree(parent, row);
}

void openGenerations(QWidget *parent)
{
    if (runDataCheck(parent))
        showGenerations(parent);
}

void openBook(QWidget *parent, int row)
{
    if (runDataCheck(parent))
        showBook(parent, row);
}

} // namespace Gorvane::Gui
