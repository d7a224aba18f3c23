#pragma once

#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QFrame;
class QLineEdit;
class QToolButton;

namespace Gorvane::Gui {

class TypingFilter;

// A date text with a narrow calendar picker beside it. The text is the value: it may be partial
// ("2001", "00.03.2001") or carry the words for before, after and between ... and, which can
// only be typed. Opening the picker shows the date the text reads as (30 December 1899 when it
// reads as none); picking a date writes it into the text in the user's date format.
class DateField : public QWidget
{
    Q_OBJECT

public:
    // CODE names the children after the card's controls: DateBEG and DateTimeBEG for "BEG".
    DateField(const QString &code, QWidget *parent = nullptr);

    QString text() const;
    // Shows TEXT as it is, without the typing filter's changes.
    void setText(const QString &text);

    QLineEdit *edit() const { return m_edit; }
    QToolButton *picker() const { return m_picker; }
    // The calendar of the picker; visible while it is open.
    QCalendarWidget *calendar() const { return m_calendar; }

    void openPicker();

private:
    void datePicked(QDate date);

    QLineEdit *m_edit;
    TypingFilter *m_filter;
    QToolButton *m_picker;
    QFrame *m_popup;
    QCalendarWidget *m_calendar;
};

} // namespace Gorvane::Gui
