#pragma once

#include <QString>
#include <QValidator>

class QComboBox;
class QLineEdit;

namespace Gorvane::Gui {

// Keeps characters out of what the user types into a text field: a typed character among them
// has no effect, and pasted or dropped text loses them. Only the user's input is filtered: a
// value set by the program through setText() keeps every character, so a stored "12:30" is not
// changed by editing another part of it.
class TypingFilter : public QValidator
{
    Q_OBJECT

public:
    // What the card's text fields refuse: ";" (the data file's separator), ":" and "±".
    static QString cardFieldCharacters();
    // What the editable lists and the new card's country refuse: ";" only.
    static QString separatorOnly();

    // Filters EDIT (or the line of an editable COMBO) from now on.
    static TypingFilter *install(QLineEdit *edit, const QString &refused);
    static TypingFilter *install(QComboBox *combo, const QString &refused);

    // Shows TEXT in the filtered field unchanged.
    void setText(const QString &text);

    State validate(QString &input, int &pos) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TypingFilter(QLineEdit *edit, const QString &refused);

    QLineEdit *m_edit;
    QString m_refused;
    // The text as last accepted: what an edit is compared with to find what the user put in.
    mutable QString m_accepted;
};

} // namespace Gorvane::Gui
