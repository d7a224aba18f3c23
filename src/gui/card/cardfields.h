#pragma once

#include "core/register/animalregister.h"

#include <QMap>
#include <QImage>
#include <QWidget>

class QBoxLayout;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace Gorvane::Gui {

class DateField;
class PortraitCutter;
class TypingFilter;

// The controls of a card, shared by both card editors, in two groups: name, sex, dates,
// parents, places and the portrait with its icon in the first, the other fields in the second.
// The groups stand side by side in a wide window and one above the other in a tall one. The
// controls carry the program's names (EditNAM, ComboBoxSEX, DateBEG, ComboBoxFAT, EditPLB,
// PlacePLB, ImageFoto, ImageIcon, PictButton, DeleButton ...). Text fields refuse ":", ";" and
// "±" as they are typed; the three editable lists refuse ";".
class CardFields : public QWidget
{
    Q_OBJECT

public:
    explicit CardFields(QWidget *parent = nullptr);

    // Labels, the two sex words and the hints in the language in force.
    void retranslate();
    // Side by side (true) or one above the other.
    void arrange(bool sideBySide);

    // Shows the values of a card; SEX as its word ("M" as the male word).
    void setValues(const AnimalValues &values);
    // The texts shown, untrimmed, with SEX coded back ("M", "F" or "").
    AnimalValues values() const;
    // The items of the father and mother lists; the typed texts stay.
    void setParentLists(const QStringList &fathers, const QStringList &mothers);
    // Lets CODE refuse only ";" instead of all three characters.
    void setSeparatorOnly(Field field);

    QLineEdit *nameEdit() const { return m_name; }
    QLineEdit *lineEdit(Field field) const { return m_edits.value(field); }
    QComboBox *combo(Field field) const;
    DateField *dateField(Field field) const;

    PortraitCutter *portrait() const { return m_portrait; }
    QImage icon() const { return m_icon; }
    void setIcon(const QImage &icon);
    QLabel *iconView() const { return m_iconView; }

signals:
    void pictureButtonClicked();
    void removeButtonClicked();
    // The map button beside a place field (PLB, PLL or PLD).
    void placeButtonClicked(Gorvane::Field field);

private:
    QWidget *placeRow(Field field, const QString &buttonName);
    void setText(Field field, const QString &text);
    QString text(Field field) const;

    QBoxLayout *m_groups = nullptr;
    QGroupBox *m_first = nullptr;
    QGroupBox *m_second = nullptr;
    QMap<Field, QLabel *> m_labels;
    QMap<Field, QLineEdit *> m_edits;     // the name, places and plain fields
    QMap<Field, TypingFilter *> m_filters; // of every text control but the dates
    QLineEdit *m_name = nullptr;
    QComboBox *m_sex = nullptr;
    QComboBox *m_father = nullptr;
    QComboBox *m_mother = nullptr;
    DateField *m_birth = nullptr;
    DateField *m_death = nullptr;
    QList<QToolButton *> m_placeButtons;
    PortraitCutter *m_portrait = nullptr;
    QLabel *m_iconView = nullptr;
    QImage m_icon;
    QToolButton *m_pictButton = nullptr;
    QToolButton *m_deleButton = nullptr;
};

} // namespace Gorvane::Gui
