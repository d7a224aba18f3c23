/*
 * A line edit holds the date text, and a tool button opens a calendar in a popup frame. Opening
 * parses the text to select a date and places the popup under the button, clamped to the screen.
 * Clicking or activating a date closes the popup, writes the formatted date into the edit and
 * returns focus to it.
 */
#include "gui/card/datefield.h"

#include "core/text/datetext.h"
#include "gui/card/typingfilter.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace Gorvane::Gui {

DateField::DateField(const QString &code, QWidget *parent) : QWidget(parent)
{
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QLatin1String("Date") + code);
    // The date text refuses the same three characters as the card's other text fields.
    m_filter = TypingFilter::install(m_edit, TypingFilter::cardFieldCharacters());

    m_picker = new QToolButton(this);
    m_picker->setObjectName(QLatin1String("DateTime") + code);
    m_picker->setArrowType(Qt::DownArrow);
    m_picker->setFocusPolicy(Qt::TabFocus);
    connect(m_picker, &QToolButton::clicked, this, &DateField::openPicker);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_picker);
    setFocusProxy(m_edit);

    // Qt::Popup makes the frame close when the user clicks outside it.
    m_popup = new QFrame(this, Qt::Popup);
    m_popup->setFrameShape(QFrame::StyledPanel);
    m_calendar = new QCalendarWidget(m_popup);
    m_calendar->setObjectName(QLatin1String("Calendar") + code);
    // The zero date must be reachable: it is what an unreadable text opens at.
    m_calendar->setMinimumDate(QDate(100, 1, 1));
    auto *popupLayout = new QVBoxLayout(m_popup);
    popupLayout->setContentsMargins(1, 1, 1, 1);
    popupLayout->addWidget(m_calendar);
    connect(m_calendar, &QCalendarWidget::clicked, this, &DateField::datePicked);
    // Activation (Enter or a double-click) also picks a date, so the keyboard can finish the
    // choice.
    connect(m_calendar, &QCalendarWidget::activated, this, &DateField::datePicked);
}

QString DateField::text() const
{
    return m_edit->text();
}

void DateField::setText(const QString &text)
{
    m_filter->setText(text);
}

void DateField::openPicker()
{
    const QDate date = Dates::ParseDateText(m_edit->text().trimmed());
    m_calendar->setSelectedDate(date);
    m_calendar->setCurrentPage(date.year(), date.month());
    m_picker->setToolTip(Dates::FormatPickerDate(date));

    m_popup->adjustSize();
    // Aligns the popup's right edge with the button's right edge, just below the button.
    QPoint at = m_picker->mapToGlobal(QPoint(m_picker->width() - m_popup->width(), m_picker->height()));
    if (const QScreen *screen = m_picker->screen()) {
        const QRect room = screen->availableGeometry();
        // If the popup would run past the bottom of the available area, it opens above the button.
        if (at.y() + m_popup->height() > room.bottom())
            at.setY(m_picker->mapToGlobal(QPoint(0, 0)).y() - m_popup->height());
        // The qMax keeps qBound's upper limit at or above the left edge when the popup is wider
        // than the screen.
        at.setX(qBound(room.left(), at.x(), qMax(room.left(), room.right() - m_popup->width())));
        at.setY(qMax(room.top(), at.y()));
    }
    m_popup->move(at);
    m_popup->show();
    m_calendar->setFocus();
}

void DateField::datePicked(QDate date)
{
    m_popup->hide();
    m_edit->setText(Dates::FormatPickerDate(date));
    m_picker->setToolTip(Dates::FormatPickerDate(date));
    m_edit->setFocus();
}

} // namespace Gorvane::Gui
