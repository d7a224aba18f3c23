/*
 * Builds the editor for a new animal on the shared CardEditor base, with only Save and the closing
 * commands. Every showing empties the card, offers the register's fathers and mothers without
 * excluding any row, and shows a white photo and a white icon. Save adds the card through the
 * register session and, once it is stored, makes the new row the current animal.
 */
#include "gui/card/animalnewform.h"

#include "core/prefs/texts.h"
#include "core/register/cardsave.h"
#include "core/register/iconcut.h"
#include "gui/card/cardfields.h"
#include "gui/common/appstate.h"
#include "gui/common/gaugeform.h"
#include "gui/common/iconlist.h"
#include "gui/common/saveregister.h"

#include <QAction>
#include <QLineEdit>

namespace Gorvane {

using namespace Gui;

TAnimalNewForm::TAnimalNewForm(QWidget *parent) : CardEditor(parent)
{
    setObjectName(QStringLiteral("AnimalNewForm"));
    connect(addCommand(QStringLiteral("ListButton"), QStringLiteral("Save"), QStringLiteral("save_button_hint")),
            &QAction::triggered, this, &TAnimalNewForm::ListButtonClick);
    addCommandSeparator();
    addClosingCommands();

    // The country of a new card takes ":" and "±"; only the separator is kept out.
    fields()->setSeparatorOnly(Field::CTR);
    connect(fields(), &CardFields::removeButtonClicked, this, &TAnimalNewForm::DeleButtonClick);
}

void TAnimalNewForm::FormActivate()
{
    beginActivation();
    setWindowTitle(tx("list_button_hint"));
    const TAnimalRegister &reg = animalRegister();
    CardFields *card = fields();
    card->setValues(AnimalValues{});
    // There is no row to leave out, so every animal in the register is a candidate parent.
    card->setParentLists(ParentCandidates(reg, false), ParentCandidates(reg, true));
    setPhotoShown(QImage());
    card->setIcon(Pictures::WhitePicture(Pictures::IconSide, Pictures::IconSide));
    appState().RegisterChanged = false;
    endActivation();
}

void TAnimalNewForm::ListButtonClick()
{
    QLineEdit *name = fields()->nameEdit();
    name->setText(name->text().trimmed());
    const CardPictures pictures = cardPictures();
    const BusyScope busy;
    // addCard reports the row it appended in result.row, which the icon list and CurrentAnimal
    // then use.
    const CardSaveResult result = registerSession().addCard(fields()->values(), pictures, gaugeForm());
    if (result.outcome == CardSaveResult::Outcome::Saved) {
        // The icon list grew with the register; an animal without a cut icon keeps the
        // unpainted one.
        if (pictures.iconCut)
            iconList().setIcon(result.row, pictures.icon);
        appState().CurrentAnimal = result.row;
        appState().RegisterChanged = true;
        appState().GridRepaintPending = true;
    }
    // A blank card is not stored, yet reportSave lets it close, with Rejected.
    if (reportSave(result))
        done(result.outcome == CardSaveResult::Outcome::Saved ? Accepted : Rejected);
}

void TAnimalNewForm::DeleButtonClick()
{
    if (!confirm(tx("msg_del_foto")))
        return;
    fields()->setIcon(Pictures::WhitePicture(Pictures::IconSide, Pictures::IconSide));
    setPhotoShown(QImage());
    // Clears photoChosen and iconCut so a later save takes neither the discarded photo nor its
    // icon. photoRemoved stays unset because a new card has no stored photo to remove.
    forgetChosenPhoto();
}

} // namespace Gorvane
