/*
 * Builds the generation list of the whole register and shows it in a page window. showGenerations
 * checks that the page engine starts, sets the caption, then GenerationAll takes a build scope,
 * has the page builder make the page and passes it to showPage; only a page that was built is
 * shown modally.
 */
#include "gui/pages/genrform.h"

#include "core/pages/generationpage.h"
#include "core/prefs/texts.h"
#include "core/register/animalregister.h"
#include "gui/common/gaugeform.h"

#include <QMessageBox>

namespace Gorvane {

TGenrForm::TGenrForm(QWidget *parent)
    : TPageForm(parent, QStringLiteral("GenrForm"), {PageEncoding::Ansi, "Generation.html", "Generation.jpg"},
                {{"SaveButton", "Save", "save_button_hint"},
                 {"JPEGButton", "Jpeg", "jpeg_button_hint"},
                 {"PrintButton", "Prin", "prin_button_hint"},
                 {"TuneButton", "Tune", "tune_button_hint"},
                 {"HelpButton", "Help", "help_button_hint"},
                 {"BackButton", "Back", "back_button_hint"}})
{
}

Status TGenrForm::GenerationAll(ProgressSink &progress)
{
    // When the scope cannot be taken, the refusal is returned before the register is read.
    const Gui::PageBuildScope scope;
    if (!scope.ok())
        return Gui::PageBuildScope::refused();
    Result<HtmlPage> page = Pages::GenerationAll(animalRegister(), progress);
    if (!page)
        return page.status();
    return showPage(std::move(page.value()));
}

bool showGenerations(QWidget *parent, ProgressSink *progress)
{
    if (!Gui::pageEngineStarts(parent))
        return false;
    TGenrForm form(parent);
    form.setWindowTitle(tx("title_listgenerat"));
    // A failed build is reported in a message box, and the window is never shown.
    if (const Status built = form.GenerationAll(progress ? *progress : Gui::gaugeForm()); !built) {
        QMessageBox::critical(parent, QString(), built.message());
        return false;
    }
    form.exec();
    return true;
}

} // namespace Gorvane
