#pragma once

#include "core/calendar/calendarpage.h"
#include "core/util/result.h"

#include <QDialog>

class QAction;
class QActionGroup;
class QDateEdit;
class QPaintDevice;
class QScrollArea;
class QTimer;
class QToolBar;

namespace Gorvane {

namespace Gui {
class CalendarPaintBox;
}
class TTuncForm;

// The birthday calendar: the year, month or day page of the date in the date picker, with the
// births and deaths of the register marked by name and icon. A click on a month block opens
// that month, a click on a day cell that day; dragging scrolls in steps of 50 pixels. The page
// is saved as a bitmap or printed. Made once and kept for the whole run: the view and the date
// stay from one showing to the next.
class TCalnForm : public QDialog
{
    Q_OBJECT

public:
    explicit TCalnForm(QWidget *parent = nullptr);
    ~TCalnForm() override;

    // Each redraws the whole page of its view from the date and the calendar settings.
    void DrawYear();
    void DrawMonth();
    void DrawDay();

    // How the next showing starts: with the view and date as they were (the whole register), or
    // with the day view of ROW's birth date (the zero date when it has none).
    void openForAll();
    void openForAnimal(int row);

    CalendarView view() const { return m_view; }
    QDate date() const;
    const CalendarPage &page() const { return m_page; }
    QDateEdit *datePicker() const { return m_picker; }
    Gui::CalendarPaintBox *paintBox() const { return m_paintBox; }
    QScrollArea *scrollArea() const { return m_scroll; }
    // A toolbar command by the program's name ("ToolButton2", "SaveButton" ...).
    QAction *command(const QString &name) const;
    TTuncForm &tuneForm();

    // Save and Print without their dialogs.
    Status saveTo(const QString &path) const;
    Status printTo(QPaintDevice &device) const;

    // The drag step of both scroll bars.
    static constexpr int ScrollStep = 50;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormActivate();
    void ToolButton2Click();
    void ToolButton3Click();
    void ToolButton4Click();
    void CalendarDialog1Change();
    void TuneButtonClick();
    void SaveButtonClick();
    void PrintButtonClick();
    void HelpButtonClick();
    void PaintBox1MouseDown(QPoint at, Qt::MouseButton button);
    void PaintBox1MouseMove(QPoint at);
    void PaintBox1MouseUp(QPoint at);
    void PaintBox1Click();

    QAction *addCommand(const QString &name, const QString &icon, const char *hintKey);
    void showView(CalendarView view);
    void redraw();
    void draw(CalendarView view);
    void setPickerDate(const QDate &date);
    void scrollStep(QPoint at);
    QSize visibleSize() const;
    void retranslate();

    QToolBar *m_toolBar = nullptr;
    QActionGroup *m_viewButtons = nullptr;
    QDateEdit *m_picker = nullptr;
    QScrollArea *m_scroll = nullptr;
    Gui::CalendarPaintBox *m_paintBox = nullptr;
    QTimer *m_resizeTimer = nullptr;
    TTuncForm *m_tuneForm = nullptr;

    CalendarView m_view = CalendarView::Year;
    CalendarPage m_page;
    int m_openRow = -1; // the animal of the next showing, -1 for the whole register
    bool m_dragging = false;
    QPoint m_dragAt;
    int m_languageHook = -1;
};

// The calendar window of the run, made at the first call and kept by the main window.
TCalnForm &calnForm(QWidget *parent = nullptr);
// The main window's calendar: the whole register, in the view and at the date last shown.
void showCalendar(QWidget *parent);
// The card's calendar: the day view of ROW's birthday.
void showCalendar(QWidget *parent, int row);

} // namespace Gorvane
