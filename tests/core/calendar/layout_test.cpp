// The arithmetic of the calendar page: first-day columns, month lengths, weekday columns, and
// where a click on the year and month pages leads, against values worked out by hand.

#include "core/calendar/calendarlayout.h"
#include "core/calendar/calendarpage.h"

#include "calendarfixture.h"

#include <functional>

using namespace Gorvane;
using namespace Gorvane::CalendarLayout;
using Gorvane::Testing::CalendarTest;

namespace {

TEST(CalendarLayout, FirstDayOffsetWithMondayAndSundayFirst)
{
    struct Case
    {
        int year, month;
        int mondayFirst, sundayFirst;
    };
    const Case cases[] = {
        {2024, 3, 4, 5},  // a Friday
        {2024, 9, 6, 0},  // a Sunday: the last column with Monday first
        {2021, 2, 0, 1},  // a Monday
        {2024, 6, 5, 6},  // a Saturday
        {1899, 12, 4, 5}, // the month of the zero date
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FirstDayOffset(c.year, c.month, false), c.mondayFirst) << c.year << "-" << c.month;
        EXPECT_EQ(FirstDayOffset(c.year, c.month, true), c.sundayFirst) << c.year << "-" << c.month;
    }
}

TEST(CalendarLayout, MonthLengthsAndTheGregorianLeapRule)
{
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DaysInMonth(2023, 2), 28);
    EXPECT_EQ(DaysInMonth(1900, 2), 28); // a century year that is no leap year
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DaysInMonth(2023, 4), 30);
    EXPECT_EQ(DaysInMonth(2023, 12), 31);
}

TEST(CalendarLayout, WeekdayColumnsAndTheTwoHolidayColumns)
{
    Texts::resetToEnglish();
    QStringList mondayFirst, sundayFirst;
    QList<int> mondayHolidays, sundayHolidays;
    for (int j = 0; j < 7; ++j) {
        mondayFirst << ShortWeekdayName(j, false);
        sundayFirst << ShortWeekdayName(j, true);
        if (IsHolidayColumn(j, false))
            mondayHolidays << j;
        if (IsHolidayColumn(j, true))
            sundayHolidays << j;
    }
    EXPECT_EQ(mondayFirst.join(QLatin1Char(' ')), QStringLiteral("Mon Tue Wed Thu Fri Sat Sun"));
    EXPECT_EQ(sundayFirst.join(QLatin1Char(' ')), QStringLiteral("Sun Mon Tue Wed Thu Fri Sat"));
    EXPECT_EQ(mondayHolidays, (QList<int>{5, 6}));
    EXPECT_EQ(sundayHolidays, (QList<int>{0, 6}));
    EXPECT_EQ(LongWeekdayName(6, false), QStringLiteral("Sunday"));
    EXPECT_EQ(MonthName(12), QStringLiteral("December"));
    EXPECT_EQ(DayNumberText(5), QStringLiteral(" 5"));
    EXPECT_EQ(DayNumberText(17), QStringLiteral("17"));
}

TEST(CalendarLayout, SixWeekMonthUsesTheSixthWeekRow)
{
    // September 2024 with Monday first: day 1 in column 6, day 30 in cell 35, week 5.
    EXPECT_EQ(DayOfCell(6, 6, 30), 1);
    EXPECT_EQ(DayOfCell(35, 6, 30), 30);
    EXPECT_EQ(DayOfCell(36, 6, 30), 0);
    EXPECT_EQ(DayOfCell(5, 6, 30), 0);
    // February 2015 with Sunday first fills exactly four weeks.
    EXPECT_EQ(DayOfCell(27, FirstDayOffset(2015, 2, true), DaysInMonth(2015, 2)), 28);
    EXPECT_EQ(DayOfCell(28, FirstDayOffset(2015, 2, true), DaysInMonth(2015, 2)), 0);
}

// The year pages in both orientations, each layout described by its own rule rather than by the
// table it checks: the month at block (r, c), 1-based, 0 for an empty place.
struct YearLayoutCase
{
    const char *name;
    bool portrait;
    int style;
    int rows, columns;
    std::function<int(int r, int c)> month;
};

void PrintTo(const YearLayoutCase &c, std::ostream *os)
{
    *os << c.name;
}

// The four sides of a circle of 4 x 4 blocks, clockwise from the top-left corner.
int circular(int r, int c)
{
    if (r == 1)
        return c;
    if (c == 4)
        return 3 + r;
    if (r == 4)
        return 11 - c;
    if (c == 1)
        return 14 - r;
    return 0;
}

const YearLayoutCase YearLayouts[] = {
    {"Landscape3Rows", false, 0, 3, 4, [](int r, int c) { return (r - 1) * 4 + c; }},
    {"Landscape2Rows", false, 1, 2, 6, [](int r, int c) { return (r - 1) * 6 + c; }},
    {"Landscape2RowsInTheCenter", false, 2, 4, 6, [](int r, int c) { return r == 2 || r == 3 ? (r - 2) * 6 + c : 0; }},
    {"Landscape2RowsAtTheTop", false, 3, 3, 6, [](int r, int c) { return r <= 2 ? (r - 1) * 6 + c : 0; }},
    {"Landscape2RowsAtTheBottom", false, 4, 3, 6, [](int r, int c) { return r >= 2 ? (r - 2) * 6 + c : 0; }},
    {"LandscapeTopAndBottom", false, 5, 4, 6, [](int r, int c) { return r == 1 ? c : r == 4 ? 6 + c : 0; }},
    {"LandscapeCircular", false, 6, 4, 4, circular},
    {"LandscapeLeftAndBottom", false, 7, 6, 7, [](int r, int c) { return c == 1 ? r : r == 6 ? 5 + c : 0; }},
    {"LandscapeTopAndRight", false, 8, 6, 7, [](int r, int c) { return r == 1 ? c : c == 7 ? 6 + r : 0; }},
    {"LandscapeBottomAndRight", false, 9, 6, 7, [](int r, int c) { return r == 6 ? c : c == 7 ? 13 - r : 0; }},
    {"LandscapeLeftAndTop", false, 10, 6, 7, [](int r, int c) { return r == 1 ? 5 + c : c == 1 ? 7 - r : 0; }},
    {"LandscapeLeftAndRight", false, 11, 6, 6, [](int r, int c) { return c == 1 ? r : c == 6 ? 6 + r : 0; }},
    {"Portrait3Rows", true, 0, 4, 3, [](int r, int c) { return (r - 1) * 3 + c; }},
    {"Portrait2Rows", true, 1, 6, 2, [](int r, int c) { return (r - 1) * 2 + c; }},
    {"Portrait2RowsInTheCenter", true, 2, 6, 4, [](int r, int c) { return c == 2 || c == 3 ? (r - 1) * 2 + c - 1 : 0; }},
    {"Portrait2RowsAtTheLeft", true, 3, 6, 3, [](int r, int c) { return c <= 2 ? (r - 1) * 2 + c : 0; }},
    {"Portrait2RowsAtTheRight", true, 4, 6, 3, [](int r, int c) { return c >= 2 ? (r - 1) * 2 + c - 1 : 0; }},
    {"PortraitLeftAndRight", true, 5, 6, 4, [](int r, int c) { return c == 1 ? 2 * r - 1 : c == 4 ? 2 * r : 0; }},
    {"PortraitCircular", true, 6, 4, 4, circular},
    {"PortraitLeftAndBottom", true, 7, 7, 6, [](int r, int c) { return c == 1 ? r : r == 7 ? 6 + c : 0; }},
    {"PortraitTopAndRight", true, 8, 7, 6, [](int r, int c) { return r == 1 ? c : c == 6 ? 5 + r : 0; }},
    {"PortraitBottomAndRight", true, 9, 7, 6, [](int r, int c) { return r == 7 ? c : c == 6 ? 13 - r : 0; }},
    {"PortraitLeftAndTop", true, 10, 7, 6, [](int r, int c) { return r == 1 ? 6 + c : c == 1 ? 8 - r : 0; }},
    {"PortraitTopAndBottom", true, 11, 6, 6, [](int r, int c) { return r == 1 ? c : r == 6 ? 6 + c : 0; }},
};

class YearClickTest : public CalendarTest, public ::testing::WithParamInterface<YearLayoutCase>
{
};

TEST_P(YearClickTest, EachBlockLeadsToItsMonthAndNothingElseLeadsAnywhere)
{
    const YearLayoutCase &layout = GetParam();
    CalendarSettings s;
    s.pageOrientation = layout.portrait ? 1 : 0;
    (layout.portrait ? s.verticalStyle : s.horizontalStyle) = layout.style;
    const TAnimalRegister reg;
    // A visible area of 1600 x 1000: the portrait page is 2000 x 3200.
    const CalendarPage page = DrawCalendar(CalendarView::Year, QDate(2024, 5, 17), QSize(1600, 1000), reg, s);
    const QSize size = page.image.size();
    ASSERT_EQ(size, layout.portrait ? QSize(2000, 3200) : QSize(1600, 1000));
    ASSERT_EQ(page.grid.rows, layout.rows);
    ASSERT_EQ(page.grid.columns, layout.columns);
    const int bh = size.height() / layout.rows - 5;
    const int bw = size.width() / layout.columns - 5;
    EXPECT_EQ(page.year.blockHeight, bh);
    EXPECT_EQ(page.year.blockWidth, bw);

    QList<int> seen;
    for (int r = 1; r <= layout.rows; ++r) {
        for (int c = 1; c <= layout.columns; ++c) {
            const int expected = layout.month(r, c);
            // The first and the last pixel of the block, and its middle.
            for (const QPoint at : {QPoint((c - 1) * bw, (r - 1) * bh), QPoint(c * bw - 1, r * bh - 1),
                                    QPoint((c - 1) * bw + bw / 2, (r - 1) * bh + bh / 2)}) {
                const std::optional<CalendarStep> step = page.clickAt(at);
                if (expected == 0) {
                    EXPECT_FALSE(step) << "block " << r << "," << c;
                } else {
                    ASSERT_TRUE(step) << "block " << r << "," << c;
                    EXPECT_EQ(step->view, CalendarView::Month);
                    EXPECT_EQ(step->date, QDate(2024, expected, 1)) << "block " << r << "," << c;
                }
            }
            if (expected)
                seen << expected;
        }
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    // Below and beside the grid (the blocks are 5 pixels short of a whole share of the page).
    EXPECT_FALSE(page.clickAt(QPoint(0, layout.rows * bh)));
    EXPECT_FALSE(page.clickAt(QPoint(layout.columns * bw, 0)));
}

INSTANTIATE_TEST_SUITE_P(Layouts, YearClickTest, ::testing::ValuesIn(YearLayouts),
                         [](const ::testing::TestParamInfo<YearLayoutCase> &info) { return std::string(info.param.name); });

// The month page of 740 x 640 for September 2024, Monday first: day 1 in column 6, 30 days.
struct MonthClick
{
    QPoint at;
    int day; // 0: the click leads nowhere
};

void expectMonthClicks(const CalendarPage &page, std::initializer_list<MonthClick> clicks)
{
    for (const MonthClick &click : clicks) {
        const std::optional<CalendarStep> step = page.clickAt(click.at);
        if (click.day == 0) {
            EXPECT_FALSE(step) << click.at.x() << "," << click.at.y();
            continue;
        }
        ASSERT_TRUE(step) << click.at.x() << "," << click.at.y();
        EXPECT_EQ(step->view, CalendarView::Day);
        EXPECT_EQ(step->date, QDate(2024, 9, click.day)) << click.at.x() << "," << click.at.y();
    }
}

TEST_F(CalendarTest, MonthClickWithWeeksAsRows)
{
    const TAnimalRegister reg;
    const CalendarPage page = DrawCalendar(CalendarView::Month, QDate(2024, 9, 10), QSize(740, 640), reg, CalendarSettings());
    // ch = 640 div 6 − 5 = 101, cd = 740 div 7 − 5 = 100; D = x div cd + ((50 + y) div 101)·7 − 7.
    ASSERT_EQ(page.month.cellHeight, 101);
    ASSERT_EQ(page.month.cellWidth, 100);
    expectMonthClicks(page, {
                                {{650, 10}, 0},  // D = −1: above the first week's lower half
                                {{650, 60}, 1},  // D = 6
                                {{5, 160}, 2},   // D = 7
                                {{699, 160}, 8}, // D = 13
                                {{705, 160}, 0}, // beside the seventh column
                                {{0, 600}, 30},  // D = 35, the sixth week
                                {{100, 600}, 0}, // D = 36, after the last day
                            });
}

TEST_F(CalendarTest, MonthClickWithWeeksAsColumns)
{
    CalendarSettings s;
    s.weekOrientation = 1;
    const TAnimalRegister reg;
    const CalendarPage page = DrawCalendar(CalendarView::Month, QDate(2024, 9, 10), QSize(740, 640), reg, s);
    // ch = 640 div 7 − 5 = 86, cd = 740 div 6 − 5 = 118; D = y div ch + (x div cd)·7 − 7.
    ASSERT_EQ(page.month.cellHeight, 86);
    ASSERT_EQ(page.month.cellWidth, 118);
    expectMonthClicks(page, {
                                {{50, 10}, 0},   // the weekday names' column
                                {{120, 500}, 0}, // D = 5, before day 1
                                {{120, 520}, 1}, // D = 6
                                {{700, 10}, 23}, // D = 28
                                {{710, 0}, 30},  // D = 35, the sixth week's column
                                {{300, 610}, 0}, // below the seventh row
                            });
}

TEST_F(CalendarTest, DayPageLeadsNowhere)
{
    const TAnimalRegister reg;
    const CalendarPage page = DrawCalendar(CalendarView::Day, QDate(2024, 9, 10), QSize(740, 640), reg, CalendarSettings());
    EXPECT_FALSE(page.clickAt(QPoint(100, 100)));
}

} // namespace
