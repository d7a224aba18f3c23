/*
 * Builds the personal report of one animal and shows it in a page window. showBook records the row
 * as CurrentAnimal, checks that the page engine starts, then GenerationPerson takes a build scope,
 * checks the row, has the page builder make the page with the animal's inbreeding caption and
 * passes it to showPage before the modal exec.
 */
#include "gui/pages/bookform.h"

#include "core/breeding/pedigreefigures.h"
#include "core/pages/bookpage.h"
#include "core/prefs/texts.h"
#include "core/register/animalregister.h"
#include "gui/common/appstate.h"
#include "gui/common/gaugeform.h"

#include <QMessageBox>

namespace Gorvane {

TBookForm::TBookForm(QWidget *parent)
    : TPageForm(parent, QStringLiteral("BookForm"), {PageEncoding::Ansi, "Book.html", "Book.jpg"},
                {{"SaveButton", "Save", "save_button_hint"},
                 {"JPEGButton", "Jpeg", "jpeg_button_hint"},
                 {"PrintButton", "Prin", "prin_button_hint"},
                 {"TuneButton", "Tune", "tune_button_hint"},
                 {"HelpButton", "Help", "help_button_hint"},
                 {"BackButton", "Back", "back_button_hint"}})
{
}

Status TBookForm::GenerationPerson(ProgressSink &progress)
{
    // When the scope cannot be taken, the build stops with the scope's refusal before the register
    // is read.
    const Gui::PageBuildScope scope;
    if (!scope.ok())
        return Gui::PageBuildScope::refused();
    const int row = Gui::appState().CurrentAnimal;
    if (!animalRegister().isValidRow(row))
        return Status::failure(tx("msg_no_animal"));
    Result<HtmlPage> page = Pages::GenerationPerson(animalRegister(), row, progress,
                                                    Breeding::inbreedingCaptionOf(animalRegister(), row));
    if (!page)
        return page.status();
    return showPage(std::move(page.value()));
}

bool showBook(QWidget *parent, int row, ProgressSink *progress)
{
    // Set first, so CurrentAnimal stays changed even when the engine does not start or the page
    // fails.
    Gui::appState().CurrentAnimal = row;
    if (!Gui::pageEngineStarts(parent))
        return false;
    TBookForm form(parent);
    form.setWindowTitle(tx("rept_button_hint"));
    // Without a caller's sink, the shared progress window reports the build.
    if (const Status built = form.GenerationPerson(progress ? *progress : Gui::gaugeForm()); !built) {
        QMessageBox::critical(parent, QString(), built.message());
        return false;
    }
    form.exec();
    return true;
}

} // namespace Gorvane
