/*
 * Makes the tree page window, with its six buttons and its UTF-8 page files, and opens it for the
 * register chart, a pedigree or the trial pedigree of a test mating. Each opener asks
 * pageEngineStarts first, makes the window and builds or writes the page under a PageBuildScope.
 * Only when that step succeeds does it run the window modally; a failed or refused build shows its
 * message over the parent instead.
 */
#include "gui/pages/treehtmform.h"

#include "core/breeding/pedigreefigures.h"
#include "core/pages/treepage.h"
#include "core/prefs/texts.h"
#include "core/register/animalregister.h"
#include "gui/common/appstate.h"
#include "gui/common/gaugeform.h"

#include <QMessageBox>

namespace Gorvane {

TTreeHtmForm::TTreeHtmForm(QWidget *parent)
    : TPageForm(parent, QStringLiteral("TreeHtmForm"), {PageEncoding::Utf8, "Gorvane.html", "Gorvane.jpg"},
                {{"SaveButton", "Save", "save_button_hint"},
                 {"JPEGButton", "Jpeg", "jpeg_button_hint"},
                 {"PrinButton", "Prin", "prin_button_hint"},
                 {"TuneButton", "Tune", "tune_button_hint"},
                 {"HelpButton", "Help", "help_button_hint"},
                 {"BackButton", "Back", "back_button_hint"}})
{
}

Status TTreeHtmForm::DrawPaintTreeDown(ProgressSink &progress)
{
    // The scope lasts while the chart is built and written, and ends on return, before the window
    // is shown. A refused scope builds nothing.
    const Gui::PageBuildScope scope;
    if (!scope.ok())
        return Gui::PageBuildScope::refused();
    return showPage(Pages::RegisterChartPage(animalRegister(), progress));
}

Status TTreeHtmForm::DrawPaintPedigree()
{
    const Gui::PageBuildScope scope;
    if (!scope.ok())
        return Gui::PageBuildScope::refused();
    // The row is CurrentAnimal, which showPedigreePage sets first; the same row gives the
    // inbreeding caption.
    const int row = Gui::appState().CurrentAnimal;
    return showPage(Pages::PedigreePage(animalRegister(), row, Breeding::inbreedingCaptionOf(animalRegister(), row)));
}

Status TTreeHtmForm::showTrialPage(HtmlPage page)
{
    const Gui::PageBuildScope scope;
    if (!scope.ok())
        return Gui::PageBuildScope::refused();
    return showPage(std::move(page));
}

namespace {

bool showTreePage(TTreeHtmForm &form, const Status &built)
{
    if (!built) {
        QMessageBox::critical(form.parentWidget(), QString(), built.message());
        return false;
    }
    // exec blocks until the window closes, so true means only that the page was built.
    form.exec();
    return true;
}

} // namespace

bool showRegisterTreePage(QWidget *parent, ProgressSink *progress)
{
    if (!Gui::pageEngineStarts(parent))
        return false;
    TTreeHtmForm form(parent);
    form.setWindowTitle(tx("title_tree"));
    // Without PROGRESS, the progress window follows the chart's build.
    return showTreePage(form, form.DrawPaintTreeDown(progress ? *progress : Gui::gaugeForm()));
}

bool showTrialPedigreePage(QWidget *parent, HtmlPage page)
{
    if (!Gui::pageEngineStarts(parent))
        return false;
    TTreeHtmForm form(parent);
    form.setWindowTitle(tx("trial_pedigree_button_hint"));
    return showTreePage(form, form.showTrialPage(std::move(page)));
}

bool showPedigreePage(QWidget *parent, int row)
{
    // CurrentAnimal is set even when the browser cannot start.
    Gui::appState().CurrentAnimal = row;
    if (!Gui::pageEngineStarts(parent))
        return false;
    TTreeHtmForm form(parent);
    form.setWindowTitle(tx("title_branch"));
    return showTreePage(form, form.DrawPaintPedigree());
}

} // namespace Gorvane
