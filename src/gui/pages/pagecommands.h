#pragma once

class QWidget;

// The commands of the main window and the card window that lead to a tree, the generation list
// or the book: each runs the data check first, shows its report instead when it finds problems,
// and otherwise opens the window.
namespace Gorvane::Gui {

// The main window's Tree button: the register chart as a picture or as a page, as the tree format
// setting says. Returns the row a double-click on the picture chose, or -1.
int openRegisterTree(QWidget *parent);
// The card window's Tree button: the pedigree of ROW as a picture or as a page.
void openPedigree(QWidget *parent, int row);
// The main window's Genr button: the generation list.
void openGenerations(QWidget *parent);
// The card window's Genr button: the book of ROW.
void openBook(QWidget *parent, int row);

} // namespace Gorvane::Gui
