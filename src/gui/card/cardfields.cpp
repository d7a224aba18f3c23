/*
 * Builds a card's controls into two group boxes and moves values between them and an AnimalValues
 * array. The constructor registers controls by Field in m_labels, m_edits and m_filters. setText,
 * text, setValues and values dispatch through those maps: dates go to a DateField, sex, father and
 * mother go to editable combos, and the rest go to line edits. Values set by the program pass
 * through TypingFilter::setText or DateField::setText, so a stored value is shown as it is.
 * retranslate runs at the end of the constructor because labels, sex items and hints start empty.
 */
#include "gui/card/cardfields.h"

#include "core/prefs/texts.h"
#include "core/register/cardsave.h"
#include "core/register/iconcut.h"
#include "gui/card/datefield.h"
#include "gui/card/portraitcutter.h"
#include "gui/card/typingfilter.h"
#include "gui/common/toolbaricons.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace Gorvane::Gui {

namespace {

// The second group, in the order the card shows it.
constexpr Field SecondGroupFields[] = {Field::PNO, Field::BRR, Field::OWN, Field::BRE, Field::CLR,
                                       Field::SIZ, Field::WGT, Field::EXT, Field::STM, Field::REG,
                                       Field::CLS, Field::AWA, Field::TST, Field::CTR};

// Indexes fieldCodes() by the enum's underlying value, so the Field order must match that table.
// The result builds object names such as "EditPNO".
QString code(Field field)
{
    return fieldCodes()[size_t(field)];
}

// Gives the three lists the same insert, width and popup settings. setEditable(true) must come
// before the caller installs a TypingFilter, because install works on combo->lineEdit(), which a
// non-editable combo does not have.
QComboBox *editableList(QWidget *parent, const QString &name)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    // What is typed is a value of this card, not a new item of the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // A register of thousands of animals must not make the list as wide as its longest name.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Keeps room for 12 characters plus an icon, whatever the items' widths.
    combo->setMinimumContentsLength(12);
    combo->setMaxVisibleItems(20);
    return combo;
}

} // namespace

CardFields::CardFields(QWidget *parent) : QWidget(parent)
{
    m_first = new QGroupBox(this);
    m_first->setObjectName(QStringLiteral("GroupMain"));
    m_second = new QGroupBox(this);
    m_second->setObjectName(QStringLiteral("GroupMore"));

    auto *firstForm = new QFormLayout;
    firstForm->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // The label is parented like its control, to m_first or m_second. Its buddy is the focus proxy
    // when there is one, so the label's shortcut lands on the inner line edit of a place row or
    // DateField, not on the container.
    auto addRow = [this](QFormLayout *form, Field field, QWidget *control) {
        auto *label = new QLabel(control->parentWidget());
        label->setBuddy(control->focusProxy() ? control->focusProxy() : control);
        m_labels.insert(field, label);
        form->addRow(label, control);
    };

    m_name = new QLineEdit(m_first);
    m_name->setObjectName(QStringLiteral("EditNAM"));
    m_edits.insert(Field::NAM, m_name);
    // The name is in both m_edits and m_filters, so the generic text() and setText() reach it.
    m_filters.insert(Field::NAM, TypingFilter::install(m_name, TypingFilter::cardFieldCharacters()));
    addRow(firstForm, Field::NAM, m_name);

    m_sex = editableList(m_first, QStringLiteral("ComboBoxSEX"));
    // The sex list refuses only ";", while plain fields refuse three characters.
    m_filters.insert(Field::SEX, TypingFilter::install(m_sex, TypingFilter::separatorOnly()));
    addRow(firstForm, Field::SEX, m_sex);

    // Date fields are in neither m_edits nor m_filters. setText() and text() reach them through
    // dateField(), which they check first.
    m_birth = new DateField(QStringLiteral("BEG"), m_first);
    addRow(firstForm, Field::BEG, m_birth);
    m_death = new DateField(QStringLiteral("END"), m_first);
    addRow(firstForm, Field::END, m_death);

    m_father = editableList(m_first, QStringLiteral("ComboBoxFAT"));
    m_filters.insert(Field::FAT, TypingFilter::install(m_father, TypingFilter::separatorOnly()));
    addRow(firstForm, Field::FAT, m_father);
    m_mother = editableList(m_first, QStringLiteral("ComboBoxMOT"));
    m_filters.insert(Field::MOT, TypingFilter::install(m_mother, TypingFilter::separatorOnly()));
    addRow(firstForm, Field::MOT, m_mother);

    // placeRow registers the inner edit and returns a container whose focus proxy is that edit.
    addRow(firstForm, Field::PLB, placeRow(Field::PLB, QStringLiteral("PlacePLB")));
    addRow(firstForm, Field::PLL, placeRow(Field::PLL, QStringLiteral("PlacelPLL")));
    addRow(firstForm, Field::PLD, placeRow(Field::PLD, QStringLiteral("PlacePLD")));

    // The portrait with the icon and the two picture buttons beside it.
    m_portrait = new PortraitCutter(m_first);
    m_iconView = new QLabel(m_first);
    m_iconView->setObjectName(QStringLiteral("ImageIcon"));
    m_iconView->setFrameShape(QFrame::Box);
    m_iconView->setAlignment(Qt::AlignCenter);
    // Two pixels more than the icon leave room for the one-pixel box frame around an IconSide
    // icon.
    m_iconView->setFixedSize(Pictures::IconSide + 2, Pictures::IconSide + 2);
    m_pictButton = new QToolButton(m_first);
    m_pictButton->setObjectName(QStringLiteral("PictButton"));
    m_pictButton->setIcon(toolbarIcon(QStringLiteral("Pict")));
    m_deleButton = new QToolButton(m_first);
    m_deleButton->setObjectName(QStringLiteral("DeleButton"));
    m_deleButton->setIcon(toolbarIcon(QStringLiteral("Dele")));
    for (QToolButton *button : {m_pictButton, m_deleButton}) {
        button->setIconSize(QSize(32, 32));
        // The buttons are as wide as the icon view so the column lines up, and 40 pixels high to
        // fit a 32-pixel icon.
        button->setFixedSize(Pictures::IconSide + 2, 40);
        button->setAutoRaise(false);
    }
    connect(m_pictButton, &QToolButton::clicked, this, &CardFields::pictureButtonClicked);
    connect(m_deleButton, &QToolButton::clicked, this, &CardFields::removeButtonClicked);
    // Also sets m_icon, so icon() returns an icon-sized white image before any picture is cut.
    setIcon(Pictures::WhitePicture(Pictures::IconSide, Pictures::IconSide));

    auto *iconColumn = new QVBoxLayout;
    iconColumn->addWidget(m_iconView);
    iconColumn->addSpacing(6);
    iconColumn->addWidget(m_pictButton);
    iconColumn->addWidget(m_deleButton);
    iconColumn->addStretch(1);
    auto *pictures = new QHBoxLayout;
    pictures->addWidget(m_portrait, 1);
    pictures->addLayout(iconColumn);

    auto *firstLayout = new QVBoxLayout(m_first);
    firstLayout->addLayout(firstForm);
    // Stretch 1 gives the first group's spare height to the portrait row rather than the form.
    firstLayout->addLayout(pictures, 1);

    auto *secondForm = new QFormLayout(m_second);
    secondForm->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // A field added to SecondGroupFields gets its edit, filter, label and "Edit" + code name here
    // without other changes.
    for (Field field : SecondGroupFields) {
        auto *edit = new QLineEdit(m_second);
        edit->setObjectName(QLatin1String("Edit") + code(field));
        m_edits.insert(field, edit);
        m_filters.insert(field, TypingFilter::install(edit, TypingFilter::cardFieldCharacters()));
        addRow(secondForm, field, edit);
    }

    // Both groups start side by side with equal stretch. arrange() changes the direction and the
    // second group's stretch later.
    m_groups = new QBoxLayout(QBoxLayout::LeftToRight, this);
    m_groups->setContentsMargins(0, 0, 0, 0);
    m_groups->addWidget(m_first, 1);
    m_groups->addWidget(m_second, 1);

    // Puts the sex list right after the name in the tab chain.
    setTabOrder(m_name, m_sex);
    retranslate();
}

// Builds a place edit with a map button. The lambda captures the field, so one signal tells the
// three buttons apart.
QWidget *CardFields::placeRow(Field field, const QString &buttonName)
{
    auto *row = new QWidget(m_first);
    auto *edit = new QLineEdit(row);
    edit->setObjectName(QLatin1String("Edit") + code(field));
    m_edits.insert(field, edit);
    m_filters.insert(field, TypingFilter::install(edit, TypingFilter::cardFieldCharacters()));
    auto *button = new QToolButton(row);
    button->setObjectName(buttonName);
    button->setIcon(toolbarIcon(QStringLiteral("Glob")));
    // Tab-only focus keeps a click on the button from taking focus away from the edit.
    button->setFocusPolicy(Qt::TabFocus);
    m_placeButtons.append(button);
    connect(button, &QToolButton::clicked, this, [this, field] { emit placeButtonClicked(field); });
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(edit, 1);
    layout->addWidget(button);
    row->setFocusProxy(edit);
    return row;
}

void CardFields::retranslate()
{
    for (auto it = m_labels.cbegin(); it != m_labels.cend(); ++it)
        it.value()->setText(tx(fieldLabelKey(it.key())));
    // The items change with the language; the shown text is set with the values.
    const QString shown = m_sex->currentText();
    m_sex->clear();
    m_sex->addItems({tx("gender_male"), tx("gender_female")});
    // Adding items to an empty combo makes item 0 current. Index -1 stops the first sex word from
    // replacing the shown text.
    m_sex->setCurrentIndex(-1);
    // Restoring through the filter also updates its remembered text, so the next keystroke is
    // compared with what is shown.
    m_filters.value(Field::SEX)->setText(shown);
    m_pictButton->setToolTip(tx("newe_button_hint"));
    m_deleButton->setToolTip(tx("dele_button_hint"));
    for (QToolButton *button : std::as_const(m_placeButtons))
        button->setToolTip(tx("glob_button_hint"));
}

void CardFields::arrange(bool sideBySide)
{
    m_groups->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Stacked, the room left over goes to the portrait, not below the last field.
    m_groups->setStretchFactor(m_second, sideBySide ? 1 : 0);
}

QComboBox *CardFields::combo(Field field) const
{
    // Null for any other field; setText(), text() and setValues() use that to choose the control
    // kind.
    switch (field) {
    case Field::SEX: return m_sex;
    case Field::FAT: return m_father;
    case Field::MOT: return m_mother;
    default: return nullptr;
    }
}

DateField *CardFields::dateField(Field field) const
{
    switch (field) {
    case Field::BEG: return m_birth;
    case Field::END: return m_death;
    default: return nullptr;
    }
}

void CardFields::setText(Field field, const QString &text)
{
    // Dates are checked first. Combos are reached through the filter on their line edit. A field
    // with neither a date field nor a filter is ignored.
    if (DateField *date = dateField(field))
        date->setText(text);
    else if (TypingFilter *filter = m_filters.value(field))
        filter->setText(text);
}

// values() asks this for every Field below FieldCount, so each of them needs a date field, a combo
// or an entry in m_edits.
QString CardFields::text(Field field) const
{
    if (DateField *date = dateField(field))
        return date->text();
    if (QComboBox *list = combo(field))
        return list->currentText();
    return m_edits.value(field)->text();
}

void CardFields::setValues(const AnimalValues &values)
{
    for (int f = 0; f < FieldCount; ++f) {
        const Field field = Field(f);
        QString value = values[size_t(f)];
        // The stored code becomes the word of the current language, for example "M" becomes the
        // male word.
        if (field == Field::SEX)
            value = SexWord(value, tx("gender_male"), tx("gender_female"));
        if (QComboBox *list = combo(field))
            list->setCurrentIndex(-1);
        setText(field, value);
    }
}

AnimalValues CardFields::values() const
{
    AnimalValues values;
    for (int f = 0; f < FieldCount; ++f)
        values[size_t(f)] = text(Field(f));
    // Only SEX is converted; every other text is returned untrimmed, exactly as shown.
    values[size_t(Field::SEX)] = SexCode(values[size_t(Field::SEX)], tx("gender_male"), tx("gender_female"));
    return values;
}

// Uses the same save, refill, reset to -1 and restore order as retranslate(), so a typed parent
// survives a new item list.
void CardFields::setParentLists(const QStringList &fathers, const QStringList &mothers)
{
    const QString father = m_father->currentText();
    const QString mother = m_mother->currentText();
    m_father->clear();
    m_father->addItems(fathers);
    m_father->setCurrentIndex(-1);
    m_filters.value(Field::FAT)->setText(father);
    m_mother->clear();
    m_mother->addItems(mothers);
    m_mother->setCurrentIndex(-1);
    m_filters.value(Field::MOT)->setText(mother);
}

void CardFields::setSeparatorOnly(Field field)
{
    // Only line edits from m_edits qualify; combos and dates are left as they are.
    QLineEdit *edit = m_edits.value(field);
    if (!edit)
        return;
    // The new filter remembers the edit's current text as accepted at construction. The old filter
    // is still an event filter on the edit and would keep dropping ":" and "±" keys until it is
    // deleted.
    TypingFilter *filter = TypingFilter::install(edit, TypingFilter::separatorOnly());
    delete m_filters.value(field);
    m_filters.insert(field, filter);
}

void CardFields::setIcon(const QImage &icon)
{
    // The QImage is kept for icon(); the view shows a pixmap converted from it.
    m_icon = icon;
    m_iconView->setPixmap(QPixmap::fromImage(icon));
}

} // namespace Gorvane::Gui
