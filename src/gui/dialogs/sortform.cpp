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
    const int item = m_items->checkedId();
    const SortKey key = item < 0 ? SortKey::None : SortKey(item);
    // Saved even when nothing moved (no item chosen); a failed save keeps the order as it was.
    const Gui::BusyScope busy;
    Gui::reportChange(this, registerSession().sort(key, Gui::gaugeForm()));
    Gui::appState().GridRepaintPending = true;
    accept();
}

} // namespace Gorvane
