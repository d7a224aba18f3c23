#pragma once

#include <QDate>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

// The arithmetic of a calendar page: where the months lie on the year page, which column a day
// falls in, how large the blocks and cells are, and what a click on the page points at. All
// divisions truncate toward zero, as the page is laid out in whole pixels.
namespace Gorvane::CalendarLayout {

inline constexpr int StyleCount = 12;

// Where the twelve month blocks lie on a year page: R rows of C positions, each holding a
// month number or 0 for an empty place.
struct MonthGrid
{
    int rows = 0;
    int columns = 0;
    QList<int> months; // row by row, left to right

    // The month at row R and column C, both 1-based; 0 outside the grid or on an empty place.
    int monthAt(int r, int c) const;
};

// The layout of line style STYLE (0..11) of the portrait or the landscape page.
const MonthGrid &monthGrid(bool portrait, int style);

// The localised-text key of a style's name ("HORZLINES1".."HORZLINES12", "VERTLINES1"..).
QString styleKey(bool portrait, int style);

bool IsLeapYear(int year);
// 31, 28 or 29, 31 ... for month 1..12 of YEAR.
int DaysInMonth(int year, int month);

// Weekday numbers as the calendar counts them: Sunday 1, Monday 2 .. Saturday 7.
int WeekdayNumber(const QDate &date);
// The column (0..6) of day 1 of the month: with Sunday first its weekday number minus 1, with
// Monday first that number minus 2, plus 7 when negative. March 2024 begins on a Friday:
// column 4 with Monday first, 5 with Sunday first.
int FirstDayOffset(int year, int month, bool sundayFirst);

// The weekday number (1 Sunday .. 7 Saturday) shown in column J (0..6).
int WeekdayInColumn(int column, bool sundayFirst);
// Whether column J holds a weekend day: 5 and 6 with Monday first, 0 and 6 with Sunday first.
bool IsHolidayColumn(int column, bool sundayFirst);

// Localised names: the weekday of column J, long ("Monday") or short ("Mon"), and the month
// name of month M (1..12).
QString LongWeekdayName(int column, bool sundayFirst);
QString ShortWeekdayName(int column, bool sundayFirst);
QString MonthName(int month);

// A day number as the page writes it: one leading space when it has a single digit (" 5", "17").
QString DayNumberText(int day);

// The day a cell of the month grid shows: cell D = 7·week + column holds day D − offset + 1
// when that day is in the month, otherwise 0.
int DayOfCell(int cell, int offset, int daysInMonth);

// The blocks of the year page of size PAGE: block height bh = H div R − 5, width
// bw = W div C − 5, m their smaller side; inside a block the line height and column width
// (bh div 7 and bw div 8 with weeks as rows, bh div 8 and bw div 7 with weeks as columns).
struct YearGeometry
{
    int blockHeight = 0;
    int blockWidth = 0;
    int minSide = 0;
    int lineHeight = 0;
    int columnWidth = 0;

    static YearGeometry of(QSize page, const MonthGrid &grid, bool verticalWeeks);
    // The top-left corner of the block at row R, column C (1-based).
    QPoint blockOrigin(int r, int c) const { return {(c - 1) * blockWidth, (r - 1) * blockHeight}; }
    // The month of the block under POINT: r = y div bh + 1, c = x div bw + 1; 0 for a point
    // outside the grid or on an empty place.
    int monthAt(QPoint point, const MonthGrid &grid) const;
};

// The day cells of the month page of size PAGE: height ch and width cd (H div 6 − 5 and
// W div 7 − 5 with weeks as rows; H div 7 − 5 and W div 6 − 5 with weeks as columns).
struct MonthGeometry
{
    int cellHeight = 0;
    int cellWidth = 0;
    bool verticalWeeks = false;

    static MonthGeometry of(QSize page, bool verticalWeeks);
    // The top-left corner of the cell of week W and column J: (cd·j, ch·w) with weeks as rows,
    // (cd·(w+1), ch·j) with weeks as columns (the first column holds the weekday names).
    QPoint cellOrigin(int week, int column) const;
    // The cell number D under POINT: x div cd + ((ch div 2 + y) div ch)·7 − 7 with weeks as
    // rows, y div ch + (x div cd)·7 − 7 with weeks as columns; -1 beside the seventh column
    // (below the seventh row). It may lie outside the days of the month.
    int cellAt(QPoint point) const;
};

} // namespace Gorvane::CalendarLayout
