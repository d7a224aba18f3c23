/*
 * Builds the sort dialog and runs the sort. Each itemKeys entry gets one radio button in a
 * QButtonGroup, and the checked button's id goes to RegisterSession::sort as a SortKey. Around the
 * sort, a RowFollower listens to the register so the row selected before can be found again after
 * rows move; its new position is written back to appState. Texts follow the language through
 * retranslate, which also clears the chosen item.
 */
#include "gui/dialogs/sortform.h"

#include "core/prefs/localisation.h"
#include "core/prefs/texts.h"
#include "core/register/findsort.h"
#include "gui/common/appstate.h"
#include "gui/common/gaugeform.h"
#include "gui/common/saveregister.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Gorvane {

namespace {

// Follows one row of the register through the changes made while it lives.
class RowFollower final : public RegisterRowListener
{
public:
    // An invalid starting row becomes -1. The follower registers itself here and unregisters in
    // the destructor, so it must not outlive the register it refers to.
    RowFollower(TAnimalRegister &reg, int row) : m_reg(reg), m_row(reg.isValidRow(row) ? row : -1)
    {
        m_reg.addListener(this);
    }
    ~RowFollower() override { m_reg.removeListener(this); }
    // Copies are deleted: a copy would never be added as a listener, yet its destructor would
    // remove it.
    RowFollower(const RowFollower &) = delete;
    RowFollower &operator=(const RowFollower &) = delete;

    // Where the row is now, or -1 once it is gone.
    int row() const { return m_row; }

    void rowsReset(int) override { m_row = -1; }
    void rowAppended(int) override {}
    // Example: while following row 5, removing row 2 moves it to 4, removing row 5 loses it, and
    // removing row 7 leaves it at 5.
    void rowRemoved(int row) override
    {
        if (row == m_row)
            m_row = -1;
        else if (row < m_row)
            --m_row;
    }
    void rowsSwapped(int i, int j) override
    {
        if (m_row == i)
            m_row = j;
        else if (m_row == j)
            m_row = i;
    }
    // order holds, at each new position, the old row placed there, so the new row is where the old
    // index appears. Example: {3,0,1,2} takes row 0 to 1. indexOf gives -1 when the old row is
    // absent.
    void rowsReordered(const QList<int> &order) override
    {
        if (m_row >= 0)
            m_row = int(order.indexOf(m_row));
    }

private:
    TAnimalRegister &m_reg;
    int m_row;
};

// The items in the order of SortKey.
const char *const itemKeys[] = {"field_birth", "field_death", "field_name", "field_father", "field_mother"};

} // namespace

TSortForm::TSortForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SortForm"));
    m_sortItem = new QGroupBox(this);
    m_sortItem->setObjectName(QStringLiteral("SortItem"));
    m_items = new QButtonGroup(this);
    auto *itemLayout = new QVBoxLayout(m_sortItem);
    for (int i = 0; i < int(std::size(itemKeys)); ++i) {
        auto *button = new QRadioButton(m_sortItem);
        button->setObjectName(QStringLiteral("SortItem%1").arg(i));
        // Id i ties the button to itemKeys[i] and to SortKey(i).
        m_items->addButton(button, i);
        itemLayout->addWidget(button);
        m_buttons.append(button);
    }
    m_sort = new QPushButton(this);
    m_sort->setObjectName(QStringLiteral("SortBtn"));
    m_sort->setDefault(true);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("CancelBtn"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_sortItem);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_sort);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    setMinimumWidth(280);

    connect(m_sort, &QPushButton::clicked, this, &TSortForm::SortBtnClick);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    retranslate();
    m_languageHook = Localisation::onApplied([this] { retranslate(); });
}

TSortForm::~TSortForm()
{
    Localisation::removeOnApplied(m_languageHook);
}

void TSortForm::retranslate()
{
    setWindowTitle(tx("menu_sort"));
    m_sort->setText(tx("menu_sort"));
    m_cancel->setText(tx("menu_cancel"));
    // Filling the items anew leaves none chosen.
    m_items->setExclusive(false);
    for (int i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i]->setText(tx(itemKeys[i]));
        m_buttons[i]->setChecked(false);
    }
    m_items->setExclusive(true);
}

void TSortForm::SortBtnClick()
{
    // checkedId is -1 when no button is checked, which maps to SortKey::None.
    const int item = m_items->checkedId();
    const SortKey key = item < 0 ? SortKey::None : SortKey(item);
    // Saved even when nothing moved (no item chosen); a failed save keeps the order as it was.
    // The selected card stays on the same animal, wherever the sort takes it.
    const Gui::BusyScope busy;
    // The follower reads CurrentAnimal and starts listening before sort runs, so it hears every
    // move the sort makes.
    RowFollower current(animalRegister(), Gui::appState().CurrentAnimal);
    Gui::reportChange(this, registerSession().sort(key, Gui::gaugeForm()));
    // When the followed row was lost (-1), CurrentAnimal is left unchanged.
    if (current.row() >= 0)
        Gui::appState().CurrentAnimal = current.row();
    // The main window's IdleProc sees this flag on its next tick and repaints the cards.
    Gui::appState().GridRepaintPending = true;
    accept();
}

} // namespace Gorvane
