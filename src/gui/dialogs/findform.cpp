/*
 * Builds the find dialog and runs its search. Three line edits give the criteria, and the Find
 * button passes them to FindNextAnimal, starting after the current animal. A hit is emitted as
 * animalFound and the dialog is accepted. When nothing lies further on, a match before the current
 * animal is offered through a question; when there is no match at all, an information box says so
 * and the dialog stays open. Every caption comes from tx and is set again by retranslate whenever
 * Localisation applies a language; the hook registered in the constructor is removed in the
 * destructor.
 */
#include "gui/dialogs/findform.h"

#include "core/prefs/localisation.h"
#include "core/prefs/texts.h"
#include "core/register/findsort.h"
#include "gui/common/appstate.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace Gorvane {

namespace {

// Gives the edit an object name and a minimum width of 260 pixels; the parent takes ownership, as
// Qt parents do.
QLineEdit *namedEdit(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMinimumWidth(260);
    return edit;
}

} // namespace

TFindForm::TFindForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FindForm"));
    m_nameLabel = new QLabel(this);
    m_fatherLabel = new QLabel(this);
    m_motherLabel = new QLabel(this);
    m_name = namedEdit("EditName", this);
    m_father = namedEdit("EditFather", this);
    m_mother = namedEdit("EditMother", this);
    m_find = new QPushButton(this);
    m_find->setObjectName(QStringLiteral("FindBtn"));
    // As the dialog's default button, Find is pressed by Enter in any of the edits.
    m_find->setDefault(true);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("CancelBtn"));

    auto *layout = new QVBoxLayout(this);
    for (auto [label, edit] : {std::pair{m_nameLabel, m_name}, std::pair{m_fatherLabel, m_father},
                               std::pair{m_motherLabel, m_mother}}) {
        // The buddy sends focus to the edit when a translated caption carries a mnemonic.
        label->setBuddy(edit);
        layout->addWidget(label);
        layout->addWidget(edit);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_find);
    buttons->addWidget(m_cancel);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    connect(m_find, &QPushButton::clicked, this, &TFindForm::FindBtnClick);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    retranslate();
    // The hook id is kept so the destructor can unregister the lambda, which captures this.
    m_languageHook = Localisation::onApplied([this] { retranslate(); });
}

TFindForm::~TFindForm()
{
    Localisation::removeOnApplied(m_languageHook);
}

void TFindForm::retranslate()
{
    setWindowTitle(tx("menu_find"));
    m_find->setText(tx("menu_find"));
    m_cancel->setText(tx("menu_cancel"));
    m_nameLabel->setText(tx("field_name"));
    m_fatherLabel->setText(tx("field_father"));
    m_motherLabel->setText(tx("field_mother"));
}

void TFindForm::FindBtnClick()
{
    const TAnimalRegister &reg = animalRegister();
    const FindCriteria criteria{m_name->text(), m_father->text(), m_mother->text()};
    // The search goes on after the current animal (from the first when there is none).
    const int from = std::max(0, Gui::appState().CurrentAnimal + 1);
    // When the current animal is the last row, from equals count and the forward search is
    // skipped, as though it found nothing.
    int row = from < reg.count() ? FindNextAnimal(reg, criteria, from) : -1;
    if (row < 0) {
        // Nothing further: the user hears so, and may go round from the first card when an
        // animal before the current one matches.
        const int first = FindNextAnimal(reg, criteria, 0);
        // Only a first match before from reaches the question. Example: current row 4, so from is
        // 5; nothing matches after it and row 2 matches, so the user is asked and row 2 is
        // emitted. If first is -1, the none message is shown instead.
        if (first < 0 || first >= from) {
            tell(QMessageBox::Information, tx("msg_find_none"));
            return;
        }
        if (tell(QMessageBox::Question, tx("msg_find_again")) != QMessageBox::Ok)
            return;
        row = first;
    }
    // The signal goes out before accept, so the main window selects the row while exec is still
    // running in its caller.
    emit animalFound(row);
    accept();
}

int TFindForm::tell(QMessageBox::Icon icon, const QString &text)
{
    // Only a question gets Cancel; tell returns exec's result, the standard button pressed.
    const QMessageBox::StandardButtons buttons
        = icon == QMessageBox::Question ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok;
    QMessageBox box(icon, tx("menu_find"), text, buttons, this);
    box.setObjectName(QStringLiteral("FindMessage"));
    // Button captions come from tx rather than Qt's own translations; the Cancel button is null
    // for a notice, hence the check below.
    box.button(QMessageBox::Ok)->setText(tx("menu_ok"));
    if (QAbstractButton *cancel = box.button(QMessageBox::Cancel))
        cancel->setText(tx("menu_cancel"));
    return box.exec();
}

} // namespace Gorvane
