#pragma once

#include "core/breeding/testmating.h"

#include <QDialog>

class QComboBox;
class QGridLayout;
class QLabel;
class QTimer;
class QToolBar;
class QTreeWidget;

namespace Gorvane {

// The test-mating window: a sire and a dam, each chosen from the register or named for an animal
// that is not in it (with its own father and mother, if known), and what their offspring would
// have: its coefficient of inbreeding over all generations and over five and ten, the ancestor
// loss and completeness of its pedigree, the parents' relationship and the common ancestors with
// their parts. From here the trial pedigree opens as a picture or a page, every male is ranked
// for the dam, and the breeding checks run. Opened from the main window and the card editor.
class TMateForm : public QDialog
{
    Q_OBJECT

public:
    explicit TMateForm(QWidget *parent = nullptr);
    ~TMateForm() override;

    // Starts from the animal in ROW: a male as the sire, any other animal as the dam.
    void setAnimal(int row);
    void setSire(const Breeding::MateParent &sire);
    void setDam(const Breeding::MateParent &dam);
    Breeding::MateParent sire() const;
    Breeding::MateParent dam() const;

    // Works the mating out at once (it is otherwise worked out shortly after each change).
    void recompute();
    const Breeding::TestMating &mating() const { return m_mating; }

    QTreeWidget *commonList() const { return m_common; }
    QTreeWidget *rankList() const { return m_rank; }
    QLabel *inbreedingLabel() const { return m_inbreeding; }
    QLabel *placesLabel() const { return m_places; }

    void TreeButtonClick();
    void RankButtonClick();
    void TestButtonClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The controls of one parent: its name, and for an animal not in the register the names of
    // its father and mother.
    struct ParentBox
    {
        QLabel *label = nullptr;
        QComboBox *name = nullptr;
        QLabel *outside = nullptr;
        QLabel *fatherLabel = nullptr;
        QComboBox *father = nullptr;
        QLabel *motherLabel = nullptr;
        QComboBox *mother = nullptr;
    };

    void retranslate();
    void fillLists();
    void addParentRow(QGridLayout *grid, int row, ParentBox &box);
    Breeding::MateParent parentOf(const ParentBox &box) const;
    void setParent(ParentBox &box, const Breeding::MateParent &parent);
    void showMating();
    void rankDoubleClicked(int index);

    QToolBar *m_toolBar = nullptr;
    ParentBox m_sire;
    ParentBox m_dam;
    QLabel *m_offspring = nullptr;
    QLabel *m_inbreeding = nullptr;
    QLabel *m_places = nullptr;
    QLabel *m_relationship = nullptr;
    QLabel *m_commonTitle = nullptr;
    QTreeWidget *m_common = nullptr;
    QLabel *m_rankTitle = nullptr;
    QTreeWidget *m_rank = nullptr;
    QTimer *m_delay = nullptr;
    Breeding::TestMating m_mating;
    QList<int> m_rankedRows;
    int m_languageHook = -1;
};

// Opens the test-mating window modally, starting from the animal in ROW (or none for -1).
void showTestMating(QWidget *parent, int row);

} // namespace Gorvane
