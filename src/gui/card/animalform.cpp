/*
 * Builds the editor for an animal already in the register. The constructor fills the shared
 * toolbar with Save, the tree button, a label of breeding figures, and the mate, map, report,
 * calendar and four album commands, then the closing commands. Every showing runs FormActivate
 * through CardEditor::showEvent. It loads the row named by CurrentAnimal, or -1 when that row is
 * not valid, and fills in the fields, parent lists, portrait, icon and figures between
 * beginActivation and endActivation. Save passes the fields and picture flags to the register
 * session and closes only when reportSave allows it. The other commands open windows for m_row.
 */
#include "gui/card/animalform.h"

#include "core/breeding/pedigreefigures.h"
#include "core/prefs/texts.h"
#include "core/register/cardsave.h"
#include "core/register/iconcut.h"
#include "gui/albums/albumwindows.h"
#include "gui/breeding/mateform.h"
#include "gui/calendar/calnform.h"
#include "gui/card/cardfields.h"
#include "gui/common/appstate.h"
#include "gui/common/gaugeform.h"
#include "gui/common/iconlist.h"
#include "gui/common/saveregister.h"
#include "gui/dialogs/testform.h"
#include "gui/maps/globosm.h"
#include "gui/notes/richform.h"
#include "gui/pages/pagecommands.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace Gorvane {

using namespace Gui;

TAnimalForm::TAnimalForm(QWidget *parent) : CardEditor(parent)
{
    setObjectName(QStringLiteral("AnimalForm"));
    connect(addCommand(QStringLiteral("ListButton"), QStringLiteral("Save"), QStringLiteral("save_button_hint")),
            &QAction::triggered, this, &TAnimalForm::ListButtonClick);
    addCommandSeparator();
    connect(addCommand(QStringLiteral("TreeButton"), QStringLiteral("Tree"), QStringLiteral("tree_button_hint")),
            &QAction::triggered, this, &TAnimalForm::TreeButtonClick);
    // The label goes in after the tree button, so the figures sit between it and the mate button.
    m_figures = new QLabel(this);
    m_figures->setObjectName(QStringLiteral("BreedingFigures"));
    m_figures->setContentsMargins(6, 0, 10, 0);
    QFont small = m_figures->font();
    // Shrinks the label's font to nine tenths, for example 10 pt to 9 pt, so three lines fit
    // beside the toolbar buttons.
    small.setPointSizeF(small.pointSizeF() * 0.9);
    m_figures->setFont(small);
    addToolBarWidget(m_figures);
    connect(addCommand(QStringLiteral("MateButton"), QStringLiteral("Mate"), QStringLiteral("mate_button_hint")),
            &QAction::triggered, this, &TAnimalForm::MateButtonClick);
    connect(addCommand(QStringLiteral("GlobButton"), QStringLiteral("Glob"), QStringLiteral("glob_button_hint")),
            &QAction::triggered, this, &TAnimalForm::GlobButtonClick);
    connect(addCommand(QStringLiteral("GenrButton"), QStringLiteral("Rept"), QStringLiteral("rept_button_hint")),
            &QAction::triggered, this, &TAnimalForm::GenrButtonClick);
    connect(addCommand(QStringLiteral("CalnButton"), QStringLiteral("Caln"), QStringLiteral("caln_button_hint")),
            &QAction::triggered, this, &TAnimalForm::CalnButtonClick);
    // albumButtonClick tells these four commands apart only by the hint key, so each hint here
    // must match a key compared there.
    const struct { const char *name, *icon, *hint; } albums[] = {
        {"FotoButton", "Foto", "foto_button_hint"},
        {"KinoButton", "Kino", "kino_button_hint"},
        {"FileButton", "File", "file_button_hint"},
        {"RichButton", "Rich", "rich_button_hint"},
    };
    for (const auto &album : albums) {
        const QString hint = QLatin1String(album.hint);
        // The lambda keeps its own copy of the hint, because the loop variable is gone by the time
        // a command fires.
        connect(addCommand(QLatin1String(album.name), QLatin1String(album.icon), hint), &QAction::triggered,
                this, [this, hint] { albumButtonClick(hint); });
    }
    addCommandSeparator();
    addClosingCommands();

    connect(fields(), &CardFields::removeButtonClicked, this, &TAnimalForm::DeleButtonClick);
}

void TAnimalForm::FormActivate()
{
    beginActivation();
    const TAnimalRegister &reg = animalRegister();
    // A CurrentAnimal that is not a valid row leaves m_row at -1, and Save then closes without
    // storing anything.
    m_row = reg.isValidRow(appState().CurrentAnimal) ? appState().CurrentAnimal : -1;
    const QString name = reg.FieldOf(m_row, Field::NAM).toString();
    setWindowTitle(name);

    CardFields *card = fields();
    card->setValues(reg.rowValues(m_row));
    card->setParentLists(ParentCandidates(reg, false, m_row), ParentCandidates(reg, true, m_row));
    setPhotoShown(LoadCardPortrait(name.trimmed()));
    card->setIcon(LoadCardIcon(name.trimmed()));
    // Cleared at each showing, so the flag reports only a save made in this session.
    appState().RegisterChanged = false;
    showFigures();
    endActivation();
}

void TAnimalForm::showFigures()
{
    // The figures of the card as it is stored; a loop of parentage is named instead.
    const TAnimalRegister &reg = animalRegister();
    if (!reg.isValidRow(m_row)) {
        m_figures->clear();
        return;
    }
    // The wait cursor covers only the pedigree computation and is restored before the captions are
    // built.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Breeding::PedigreeFigures figures = Breeding::figuresOf(reg, m_row);
    QApplication::restoreOverrideCursor();
    const QString inbreeding = Breeding::inbreedingCaption(reg, figures);
    // Three short lines beside the button: the coefficients, the ancestor loss, the completeness.
    const QString places = Breeding::placesCaption(figures.places);
    // The places caption is copied because it is const. Each " · " in the copy becomes a line
    // break, so "A · B" shows as two lines, while the tooltip keeps it on one line.
    m_figures->setText(inbreeding + QLatin1Char('\n') + QString(places).replace(QStringLiteral(" \u00b7 "), QLatin1String("\n")));
    m_figures->setToolTip(inbreeding + QLatin1Char('\n') + places);
}

void TAnimalForm::ListButtonClick()
{
    if (m_row < 0) {
        done(Rejected);
        return;
    }
    QLineEdit *name = fields()->nameEdit();
    // The trimmed name is written back into the field, so " Bella " is saved as "Bella", matching
    // the trimmed name used to load the portrait and icon.
    name->setText(name->text().trimmed());
    const CardPictures pictures = cardPictures();
    const BusyScope busy;
    const CardSaveResult result = registerSession().saveCard(m_row, fields()->values(), pictures, gaugeForm());
    if (result.outcome == CardSaveResult::Outcome::Saved) {
        // A cut icon is set first and a removed photo clears it afterwards. When both flags are
        // set, the icon list ends up empty for this row.
        if (pictures.iconCut)
            iconList().setIcon(m_row, pictures.icon);
        if (pictures.photoRemoved)
            iconList().setIcon(m_row, QImage());
        appState().RegisterChanged = true;
        appState().GridRepaintPending = true;
    }
    // Refused and Failed keep the editor open. Blank closes it with Rejected, and only a stored
    // card closes it with Accepted.
    if (reportSave(result))
        done(result.outcome == CardSaveResult::Outcome::Saved ? Accepted : Rejected);
}

void TAnimalForm::DeleButtonClick()
{
    if (!confirm(tx("msg_del_foto")))
        return;
    // Only the photoRemoved flag is set here. The stored photo is dealt with when the card is
    // saved.
    setPhotoRemoved();
    fields()->setIcon(Pictures::WhitePicture(Pictures::IconSide, Pictures::IconSide));
    // The main window's card loses its icon at once, even if the editor is left without saving.
    iconList().setIcon(m_row, QImage());
    setPhotoShown(QImage());
}

void TAnimalForm::TreeButtonClick()
{
    // A register with gaps shows the data check's report instead of the tree.
    appState().AlbumScopeAll = false;
    // Cleared before opening, as the calendar and album commands also do.
    Gui::openPedigree(this, m_row);
}

void TAnimalForm::GlobButtonClick()
{
    showBreedingMap(this, m_row);
}

void TAnimalForm::GenrButtonClick()
{
    Gui::openBook(this, m_row);
}

void TAnimalForm::MateButtonClick()
{
    showTestMating(this, m_row);
}

void TAnimalForm::CalnButtonClick()
{
    appState().AlbumScopeAll = false;
    showCalendar(this, m_row);
}

void TAnimalForm::albumButtonClick(const QString &hintKey)
{
    appState().AlbumScopeAll = false;
    // Any key other than the rich, foto and kino hints, including file_button_hint, opens the file
    // album.
    if (hintKey == QLatin1String("rich_button_hint"))
        showNotes(this);
    else if (hintKey == QLatin1String("foto_button_hint"))
        showAlbum(this, AlbumKind::Photos);
    else if (hintKey == QLatin1String("kino_button_hint"))
        showAlbum(this, AlbumKind::Videos);
    else
        showAlbum(this, AlbumKind::Files);
}

} // namespace Gorvane
