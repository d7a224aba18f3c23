#pragma once

#include "gui/card/cardeditor.h"

class QLabel;

namespace Gorvane {

// The card editor of the current animal (CurrentAnimal): its fields, portrait and icon, and the
// starting point for the animal's pedigree, report, map, calendar, albums and notes. Created
// once by the main window and shown modally with exec(); every showing starts from the register.
// Save stores the card (renaming the animal's files when its name changed), sets
// RegisterChanged and GridRepaintPending and closes with Accepted; back, Escape and the close
// box leave the register as it was and close with Rejected, except that a removed photo has
// already taken the animal's icon out of the icon list.
class TAnimalForm : public Gui::CardEditor
{
    Q_OBJECT

public:
    explicit TAnimalForm(QWidget *parent = nullptr);

    // The register row being edited.
    int row() const { return m_row; }
    // The breeding figures beside the pedigree button: the coefficient of inbreeding over all
    // generations and over five and ten, the ancestor loss and the completeness.
    QLabel *figuresLabel() const { return m_figures; }

    void ListButtonClick();

protected:
    void FormActivate() override;

private:
    void DeleButtonClick();
    void TreeButtonClick();
    void GlobButtonClick();
    void GenrButtonClick();
    void CalnButtonClick();
    void MateButtonClick();
    void showFigures();
    void albumButtonClick(const QString &hintKey);

    int m_row = -1;
    QLabel *m_figures = nullptr;
};

} // namespace Gorvane
