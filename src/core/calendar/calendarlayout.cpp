/*
 * Calendar layout arithmetic. Each of the twelve line styles per orientation is written as a small
 * text table and parsed once into a MonthGrid. The year page splits its size over that grid into
 * YearGeometry blocks, and the month page splits it into MonthGeometry cells. The weekday helpers
 * map a display column to the calendar's weekday numbering (Sunday 1 .. Saturday 7). DayOfCell
 * then turns a cell number into a day. The same geometry that places text on a page also maps a
 * click back to a month or a cell, so drawing and clicking stay consistent.
 */
#include "core/calendar/calendarlayout.h"

#include "core/prefs/texts.h"

#include <QStringList>

#include <algorithm>

namespace Gorvane::CalendarLayout {

namespace {

// The tables as they read: rows top to bottom separated by slashes, positions left to right.
MonthGrid parseGrid(const char *text)
{
    // Example: "1 2 3 4 / 5 6 7 8 / 9 10 11 12" gives 3 rows, 4 columns and twelve entries. Empty
    // parts are skipped, so the spaces around each slash are harmless.
    MonthGrid grid;
    const QStringList rows = QString::fromLatin1(text).split(QLatin1Char('/'));
    grid.rows = int(rows.size());
    for (const QString &row : rows) {
        const QStringList cells = row.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Set anew for every row, so the last row's width wins. This is correct because every
        // table below has rows of equal length.
        grid.columns = int(cells.size());
        for (const QString &cell : cells)
            grid.months.append(cell.toInt());
    }
    return grid;
}

QList<MonthGrid> parseGrids(std::initializer_list<const char *> texts)
{
    QList<MonthGrid> grids;
    for (const char *text : texts)
        grids.append(parseGrid(text));
    return grids;
}

const QList<MonthGrid> &landscapeGrids()
{
    // Twelve tables in each of the two lists, one per style 0..11, matching StyleCount. They are
    // built on first use and kept for the life of the program.
    static const QList<MonthGrid> grids = parseGrids({
        "1 2 3 4 / 5 6 7 8 / 9 10 11 12",
        "1 2 3 4 5 6 / 7 8 9 10 11 12",
        "0 0 0 0 0 0 / 1 2 3 4 5 6 / 7 8 9 10 11 12 / 0 0 0 0 0 0",
        "1 2 3 4 5 6 / 7 8 9 10 11 12 / 0 0 0 0 0 0",
        "0 0 0 0 0 0 / 1 2 3 4 5 6 / 7 8 9 10 11 12",
        "1 2 3 4 5 6 / 0 0 0 0 0 0 / 0 0 0 0 0 0 / 7 8 9 10 11 12",
        "1 2 3 4 / 12 0 0 5 / 11 0 0 6 / 10 9 8 7",
        "1 0 0 0 0 0 0 / 2 0 0 0 0 0 0 / 3 0 0 0 0 0 0 / 4 0 0 0 0 0 0 / 5 0 0 0 0 0 0 / 6 7 8 9 10 11 12",
        "1 2 3 4 5 6 7 / 0 0 0 0 0 0 8 / 0 0 0 0 0 0 9 / 0 0 0 0 0 0 10 / 0 0 0 0 0 0 11 / 0 0 0 0 0 0 12",
        "0 0 0 0 0 0 12 / 0 0 0 0 0 0 11 / 0 0 0 0 0 0 10 / 0 0 0 0 0 0 9 / 0 0 0 0 0 0 8 / 1 2 3 4 5 6 7",
        "6 7 8 9 10 11 12 / 5 0 0 0 0 0 0 / 4 0 0 0 0 0 0 / 3 0 0 0 0 0 0 / 2 0 0 0 0 0 0 / 1 0 0 0 0 0 0",
        "1 0 0 0 0 7 / 2 0 0 0 0 8 / 3 0 0 0 0 9 / 4 0 0 0 0 10 / 5 0 0 0 0 11 / 6 0 0 0 0 12",
    });
    return grids;
}

const QList<MonthGrid> &portraitGrids()
{
    static const QList<MonthGrid> grids = parseGrids({
        "1 2 3 / 4 5 6 / 7 8 9 / 10 11 12",
        "1 2 / 3 4 / 5 6 / 7 8 / 9 10 / 11 12",
        "0 1 2 0 / 0 3 4 0 / 0 5 6 0 / 0 7 8 0 / 0 9 10 0 / 0 11 12 0",
        "1 2 0 / 3 4 0 / 5 6 0 / 7 8 0 / 9 10 0 / 11 12 0",
        "0 1 2 / 0 3 4 / 0 5 6 / 0 7 8 / 0 9 10 / 0 11 12",
        "1 0 0 2 / 3 0 0 4 / 5 0 0 6 / 7 0 0 8 / 9 0 0 10 / 11 0 0 12",
        "1 2 3 4 / 12 0 0 5 / 11 0 0 6 / 10 9 8 7",
        "1 0 0 0 0 0 / 2 0 0 0 0 0 / 3 0 0 0 0 0 / 4 0 0 0 0 0 / 5 0 0 0 0 0 / 6 0 0 0 0 0 / 7 8 9 10 11 12",
        "1 2 3 4 5 6 / 0 0 0 0 0 7 / 0 0 0 0 0 8 / 0 0 0 0 0 9 / 0 0 0 0 0 10 / 0 0 0 0 0 11 / 0 0 0 0 0 12",
        "0 0 0 0 0 12 / 0 0 0 0 0 11 / 0 0 0 0 0 10 / 0 0 0 0 0 9 / 0 0 0 0 0 8 / 0 0 0 0 0 7 / 1 2 3 4 5 6",
        "7 8 9 10 11 12 / 6 0 0 0 0 0 / 5 0 0 0 0 0 / 4 0 0 0 0 0 / 3 0 0 0 0 0 / 2 0 0 0 0 0 / 1 0 0 0 0 0",
        "1 2 3 4 5 6 / 0 0 0 0 0 0 / 0 0 0 0 0 0 / 0 0 0 0 0 0 / 0 0 0 0 0 0 / 7 8 9 10 11 12",
    });
    return grids;
}

} // namespace

int MonthGrid::monthAt(int r, int c) const
{
    if (r < 1 || r > rows || c < 1 || c > columns)
        return 0;
    // QList::value yields 0 for an index past the list, the same value as an empty place.
    return months.value((r - 1) * columns + (c - 1));
}

const MonthGrid &monthGrid(bool portrait, int style)
{
    const QList<MonthGrid> &grids = portrait ? portraitGrids() : landscapeGrids();
    // An out-of-range style is clamped: -3 gives style 0 and 15 gives style 11.
    return grids.at(std::clamp(style, 0, StyleCount - 1));
}

QString styleKey(bool portrait, int style)
{
    // The key is one-based: portrait style 0 gives "VERTLINES1".
    return QLatin1String(portrait ? "VERTLINES" : "HORZLINES") + QString::number(style + 1);
}

bool IsLeapYear(int year)
{
    // Gregorian rule: 1900 is not a leap year, 2000 and 2024 are.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    // A month outside 1..12 returns 0 and never indexes the table.
    return days[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

int WeekdayNumber(const QDate &date)
{
    // Qt's Sunday (7) becomes 7 % 7 + 1 = 1, Monday (1) becomes 2 and Saturday (6) becomes 7.
    return date.dayOfWeek() % 7 + 1; // Qt counts Monday 1 .. Sunday 7
}

int FirstDayOffset(int year, int month, bool sundayFirst)
{
    const int weekday = WeekdayNumber(QDate(year, month, 1));
    if (sundayFirst)
        return weekday - 1;
    // With Monday first, a month starting on Sunday (1) gives -1, which wraps to column 6.
    const int offset = weekday - 2;
    return offset < 0 ? offset + 7 : offset;
}

int WeekdayInColumn(int column, bool sundayFirst)
{
    // With Monday first, column 0 gives (1 % 7) + 1 = 2 (Monday) and column 6 gives 7 % 7 + 1 = 1
    // (Sunday).
    return sundayFirst ? column + 1 : (column + 1) % 7 + 1;
}

bool IsHolidayColumn(int column, bool sundayFirst)
{
    return sundayFirst ? (column == 0 || column == 6) : (column == 5 || column == 6);
}

namespace {

// The key of weekday number N (1 Sunday .. 7 Saturday): Sunday is PREFIX + "7", Monday
// PREFIX + "1" .. Saturday PREFIX + "6".
QString weekdayKey(const char *prefix, int number)
{
    // Sunday (1) reads key 7 and Tuesday (3) reads key 2, so the text keys count Monday as 1.
    return QLatin1String(prefix) + QString::number(number == 1 ? 7 : number - 1);
}

} // namespace

QString LongWeekdayName(int column, bool sundayFirst)
{
    return tx(weekdayKey("WEEK", WeekdayInColumn(column, sundayFirst)));
}

QString ShortWeekdayName(int column, bool sundayFirst)
{
    return tx(weekdayKey("WEK", WeekdayInColumn(column, sundayFirst)));
}

QString MonthName(int month)
{
    // The month is padded to two digits: month 3 reads "MONTH03".
    return tx(QStringLiteral("MONTH%1").arg(month, 2, 10, QLatin1Char('0')));
}

QString DayNumberText(int day)
{
    return day < 10 ? QLatin1Char(' ') + QString::number(day) : QString::number(day);
}

int DayOfCell(int cell, int offset, int daysInMonth)
{
    // Example with offset 4 and 31 days: cell 4 is day 1, cell 34 is day 31, and cells 0..3 and 35
    // onward are 0. A negative cell, such as cellAt's -1, is below any offset and gives 0.
    return cell >= offset && cell < offset + daysInMonth ? cell - offset + 1 : 0;
}

YearGeometry YearGeometry::of(QSize page, const MonthGrid &grid, bool verticalWeeks)
{
    YearGeometry g;
    // An empty grid leaves every size at 0, which makes monthAt answer 0 instead of dividing by
    // zero.
    if (grid.rows <= 0 || grid.columns <= 0)
        return g;
    // Example: a 1200×900 page with a 3×4 grid gives blocks of 900/3 − 5 = 295 by 1200/4 − 5 =
    // 295. With weeks as rows, lines are 295/7 = 42 high and columns 295/8 = 36 wide.
    g.blockHeight = page.height() / grid.rows - 5;
    g.blockWidth = page.width() / grid.columns - 5;
    g.minSide = std::min(g.blockHeight, g.blockWidth);
    g.lineHeight = g.blockHeight / (verticalWeeks ? 8 : 7);
    g.columnWidth = g.blockWidth / (verticalWeeks ? 7 : 8);
    return g;
}

int YearGeometry::monthAt(QPoint point, const MonthGrid &grid) const
{
    // Guards the divisions below for a geometry built from an empty grid or a tiny page.
    if (blockHeight <= 0 || blockWidth <= 0)
        return 0;
    const int r = point.y() / blockHeight + 1;
    const int c = point.x() / blockWidth + 1;
    return grid.monthAt(r, c);
}

MonthGeometry MonthGeometry::of(QSize page, bool verticalWeeks)
{
    MonthGeometry g;
    g.verticalWeeks = verticalWeeks;
    // Example: a 700×600 page with weeks as rows gives cells of 600/6 − 5 = 95 high and 700/7 − 5
    // = 95 wide.
    g.cellHeight = page.height() / (verticalWeeks ? 7 : 6) - 5;
    g.cellWidth = page.width() / (verticalWeeks ? 6 : 7) - 5;
    return g;
}

QPoint MonthGeometry::cellOrigin(int week, int column) const
{
    if (verticalWeeks)
        return {cellWidth * (week + 1), cellHeight * column};
    return {cellWidth * column, cellHeight * week};
}

int MonthGeometry::cellAt(QPoint point) const
{
    if (cellHeight <= 0 || cellWidth <= 0)
        return -1;
    // Beside the seventh column (or below the seventh row) the formula would run on into the
    // next week; there is no cell there.
    if (verticalWeeks)
        return point.y() / cellHeight > 6 ? -1 : point.y() / cellHeight + (point.x() / cellWidth) * 7 - 7;
    if (point.x() / cellWidth > 6)
        return -1;
    // Adding half a cell before dividing shifts each week band up by ch/2. Any y above ch/2 gives
    // a negative cell, which DayOfCell maps to no day. Example with ch = cd = 100: the point (250,
    // 160) gives 2 + ((50 + 160)/100)·7 − 7 = 9.
    return point.x() / cellWidth + ((cellHeight / 2 + point.y()) / cellHeight) * 7 - 7;
}

} // namespace Gorvane::CalendarLayout
