#pragma once

#include "core/util/progress.h"
#include "gui/pages/pageform.h"

namespace Gorvane {

// The hypertext tree window: the register chart or a pedigree as a page in the embedded browser,
// shown when the tree format setting asks for pages. Saved in UTF-8 as "Gorvane.html".
class TTreeHtmForm : public TPageForm
{
    Q_OBJECT

public:
    explicit TTreeHtmForm(QWidget *parent = nullptr);

    // Builds and shows the register chart page of the register in force. Refused while another
    // page, tree or long operation runs.
    Status DrawPaintTreeDown(ProgressSink &progress = silentProgress());
    // Builds and shows the pedigree page of CurrentAnimal; refused likewise.
    Status DrawPaintPedigree();
    // Shows the trial pedigree page of a test mating, built already; refused likewise.
    Status showTrialPage(HtmlPage page);
};

// Opens the register chart page as the main window's Tree button does once the data check
// passed and the tree format asks for pages: caption, page (with PROGRESS, the progress window
// when null), then the window, modally. False when the page could not be built.
bool showRegisterTreePage(QWidget *parent, ProgressSink *progress = nullptr);
// Opens the pedigree page of ROW (made CurrentAnimal) modally, as the card window's Tree button
// does.
bool showPedigreePage(QWidget *parent, int row);
// Opens the trial pedigree page of a test mating modally.
bool showTrialPedigreePage(QWidget *parent, HtmlPage page);

} // namespace Gorvane
