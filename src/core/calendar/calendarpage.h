#pragma once

#include "core/calendar/calendarlayout.h"
#include "core/calendar/calendarsettings.h"
#include "core/register/animalregister.h"
#include "core/startup/paths.h"
#include "core/util/result.h"

#include <QDate>
#include <QImage>
#include <QPoint>
#include <QSize>

#include <functional>
#include <optional>

namespace Gorvane {

// The three views of the calendar.
enum class CalendarView { Year = 1, Month = 2, Day = 3 };

// The 64 x 64 icon of the animal in a register row, asked for only for the animals drawn.
using CalendarIconSource = std::function<QImage(int row)>;
// Icons read from the animals' own files as a card shows them (white where there is none).
CalendarIconSource CalendarFileIcons(const TAnimalRegister &reg, const AppPaths &p = paths());

// Where a click on a page leads: the view and the date to show next.
struct CalendarStep
{
    CalendarView view = CalendarView::Year;
    QDate date;
};

// One drawn calendar page: the picture and what the drawing laid out, which a click is
// measured against.
struct CalendarPage
{
    CalendarView view = CalendarView::Year;
    QDate date;
    QImage image;
    QSize visibleSize;
    CalendarLayout::MonthGrid grid;       // the year view's month blocks
    CalendarLayout::YearGeometry year;    // year view
    CalendarLayout::MonthGeometry month;  // month view
    int offset = 0;                       // month view: the column of day 1
    int daysInMonth = 0;
    int eventLines = 0;                   // the events marked on the page

    // The year view leads from a month block to that month (day 1), the month view from a day
    // cell to that day; anything else leads nowhere.
    std::optional<CalendarStep> clickAt(QPoint point) const;
};

// Draws the page of VIEW for DATE, laid out for a visible area of VISIBLE pixels (the
// portrait year page is twice that area, turned; the day page grows with its lines) with the
// settings S. Events of REG are marked with their names and, in the month and day views, with
// the icons ICONS gives (none when ICONS is empty). The register is read once per drawing. The
// page's image is null when the date is invalid or the page would be too large.
CalendarPage DrawCalendar(CalendarView view, const QDate &date, QSize visible, const TAnimalRegister &reg,
                          const CalendarSettings &s, const CalendarIconSource &icons = {});

// The size of the page DrawCalendar makes before it draws (the day page before it grows).
QSize CalendarPageSize(CalendarView view, QSize visible, const CalendarSettings &s);

// The tallest day page, in pixels: lines beyond it are not drawn.
inline constexpr int MaxDayPageHeight = 32000;
// The most pixels a page may have (256 MB of picture); a larger page is not drawn.
inline constexpr qint64 MaxPagePixels = qint64(64) << 20;

// Writes PAGE in FORMAT, or as PATH's extension says when FORMAT is empty: "bmp" a Windows
// bitmap of 24 bits per pixel as Save writes it, "png" the same picture as PNG, "pdf" the page
// printed on one A4 sheet at 100 %. Every file goes through the checked writer; a failure
// carries the system's reason.
Status SaveCalendarPicture(const QImage &page, const QString &path, const QString &format = {});

// A sketch of a month layout for the preferences: the grid of blocks with the month numbers
// in them, on a picture of SIZE.
QImage DrawLayoutPreview(bool portrait, int style, QSize size);

} // namespace Gorvane
