#include "gui/card/typingfilter.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace Gorvane::Gui {

QString TypingFilter::cardFieldCharacters()
{
    return QStringLiteral(":;\u00B1");
}

QString TypingFilter::separatorOnly()
{
    return QStringLiteral(";");
}

TypingFilter::TypingFilter(QLineEdit *edit, const QString &refused)
    : QValidator(edit), m_edit(edit), m_refused(refused), m_accepted(edit->text())
{
    edit->installEventFilter(this);
}

TypingFilter *TypingFilter::install(QLineEdit *edit, const QString &refused)
{
    auto *filter = new TypingFilter(edit, refused);
    edit->setValidator(filter);
    return filter;
}

TypingFilter *TypingFilter::install(QComboBox *combo, const QString &refused)
{
    return install(combo->lineEdit(), refused);
}

void TypingFilter::setText(const QString &text)
{
    m_accepted = text;
    m_edit->setText(text);
}

QValidator::State TypingFilter::validate(QString &input, int &pos) const
{
    // What lies between the common beginning and the common end of the accepted text and the
    // new one is what the user put in: typing "x" into "ab|c" gives "abxc", and the put-in part
    // is "x". Only that part is filtered.
    const QString &before = m_accepted;
    qsizetype prefix = 0;
    const qsizetype shorter = qMin(before.size(), input.size());
    while (prefix < shorter && before.at(prefix) == input.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix
           && before.at(before.size() - 1 - suffix) == input.at(input.size() - 1 - suffix))
        ++suffix;

    QString filtered = input.left(prefix);
    int newPos = pos;
    for (qsizetype i = prefix; i < input.size() - suffix; ++i) {
        if (m_refused.contains(input.at(i))) {
            if (i < pos)
                --newPos;
        } else {
            filtered += input.at(i);
        }
    }
    filtered += input.right(suffix);
    input = filtered;
    pos = qBound(0, newPos, int(input.size()));
    m_accepted = input;
    return Acceptable;
}

bool TypingFilter::eventFilter(QObject *watched, QEvent *event)
{
    // A refused key is dropped before it reaches the field, which keeps the field's undo steps.
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        for (const QChar c : typed) {
            if (m_refused.contains(c))
                return true;
        }
    }
    return QValidator::eventFilter(watched, event);
}

} // namespace Gorvane::Gui
