// Drawing the calendar pages: which births and deaths are marked where, page sizes, the
// holiday columns, backgrounds combined by AND, icons, and the files Save and the tool write.

#include "core/calendar/calendarevents.h"
#include "core/calendar/calendarpage.h"
#include "core/util/atomicfile.h"

#include "calendarfixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>


using namespace Gorvane;
using namespace Gorvane::CalendarLayout;
using namespace Gorvane::Testing;

namespace {

// CalendarEventDate gets the day a single date text names, read in the fixture's "dd.MM.yyyy"
// format. Spaces around the date and a word before it are accepted. An impossible day, the zero
// date, a lone year or a range all give a null QDate, so such texts mark no day of the calendar.
TEST_F(CalendarTest, WhichDateTextsMarkADay)
{
    struct Case
    {
        const char *text;
        QDate marked; // null: nothing
    };
    const Case cases[] = {
        {"12.03.2001", QDate(2001, 3, 12)},
        {" 5.3.2001 ", QDate(2001, 3, 5)},
        {"before 5.3.2001", QDate(2001, 3, 5)},
        {"29.02.2000", QDate(2000, 2, 29)},
        {"", {}},
        {"   ", {}},
        {"no date", {}},
        {"31.02.2001", {}},
        {"30.12.1899", {}},           // the zero date stands for no date
        {"00.03.2001", {}},           // no day
        {"2001", {}},                 // a year alone names no day
        {"between 2001 and 2005", {}}, // nor does a range
    };
    for (const Case &c : cases)
        EXPECT_EQ(CalendarEventDate(QString::fromUtf8(c.text)), c.marked) << c.text;
}

// A CalendarEvent compares as {register index, is a death}. Ann's two May events show that the
// birth comes before the death for the same animal, and that the year is ignored. An empty birth
// (Bob) or an unreadable death (Cid's "bad") gives no event at all.
TEST_F(CalendarTest, EventsComeInRegisterOrderWithTheBirthFirst)
{
    const TAnimalRegister reg = datedRegister({
        {"Ann", "03.05.2010", "20.05.2019"},
        {"Bob", "", "03.05.2015"},
        {"Cid", "03.05.2011", "bad"},
        {"Dan", "07.06.2012"},
    });
    using E = CalendarEvent;
    // The second argument turns birth events on and the third turns death events on, as the two
    // single-flag registers below show.
    const CalendarEvents all(reg, true, true);
    EXPECT_EQ(all.ofMonth(5), (QList<E>{{0, false}, {0, true}, {1, true}, {2, false}}));
    // ofDay takes the month first and then the day, so (5, 3) is 3 May: Ann's and Cid's births and
    // Bob's death.
    EXPECT_EQ(all.ofDay(5, 3), (QList<E>{{0, false}, {1, true}, {2, false}}));
    EXPECT_EQ(all.ofDay(6, 7), (QList<E>{{3, false}}));
    // A month number of 13 matches no date and gives an empty list rather than failing.
    EXPECT_TRUE(all.ofDay(13, 1).isEmpty());

    EXPECT_EQ(CalendarEvents(reg, false, true).ofMonth(5), (QList<E>{{0, true}, {1, true}}));
    EXPECT_EQ(CalendarEvents(reg, true, false).ofMonth(5), (QList<E>{{0, false}, {2, false}}));
}

// The year page marks 29 February even in 2023, so eventLines is 1 for both years. The month and
// day pages mark it only when the shown year has that day. It is not moved to 28 February in a
// common year.
TEST_F(CalendarTest, TwentyNinthOfFebruaryOnlyInLeapYearsOutsideTheYearPage)
{
    const TAnimalRegister reg = datedRegister({{"Leap", "29.02.2000"}});
    const CalendarSettings s;
    const QSize visible(800, 600);
    EXPECT_EQ(DrawCalendar(CalendarView::Year, QDate(2023, 1, 1), visible, reg, s).eventLines, 1);
    EXPECT_EQ(DrawCalendar(CalendarView::Year, QDate(2024, 1, 1), visible, reg, s).eventLines, 1);
    EXPECT_EQ(DrawCalendar(CalendarView::Month, QDate(2023, 2, 1), visible, reg, s).eventLines, 0);
    EXPECT_EQ(DrawCalendar(CalendarView::Month, QDate(2024, 2, 1), visible, reg, s).eventLines, 1);
    EXPECT_EQ(DrawCalendar(CalendarView::Day, QDate(2024, 2, 29), visible, reg, s).eventLines, 1);
    EXPECT_EQ(DrawCalendar(CalendarView::Day, QDate(2023, 2, 28), visible, reg, s).eventLines, 0);
}

// The month and day pages take the visible size in either orientation. The portrait year page has
// twice the visible height as its width and twice the visible width as its height: 800 x 600 gives
// 1200 x 1600.
TEST_F(CalendarTest, PageSizes)
{
    CalendarSettings s;
    const TAnimalRegister empty;
    const QSize visible(800, 600);
    EXPECT_EQ(DrawCalendar(CalendarView::Year, QDate(2024, 1, 1), visible, empty, s).image.size(), visible);
    EXPECT_EQ(DrawCalendar(CalendarView::Month, QDate(2024, 1, 1), visible, empty, s).image.size(), visible);
    EXPECT_EQ(DrawCalendar(CalendarView::Day, QDate(2024, 1, 1), visible, empty, s).image.size(), visible);
    s.pageOrientation = 1;
    EXPECT_EQ(DrawCalendar(CalendarView::Year, QDate(2024, 1, 1), visible, empty, s).image.size(), QSize(1200, 1600));
    EXPECT_EQ(DrawCalendar(CalendarView::Month, QDate(2024, 1, 1), visible, empty, s).image.size(), visible);
}

TEST_F(CalendarTest, DayPageGrowsWithItsLinesNotWithTheRegister)
{
    // 40 animals, 20 of them born on 5 March: rh = 300 div 15 = 20, a line every
    // 10 + 20 + 5 = 35 pixels, 700 in all.
    TAnimalRegister reg;
    for (int i = 0; i < 40; ++i) {
        AnimalValues v;
        v[size_t(Field::NAM)] = QStringLiteral("Animal %1").arg(i);
        // Odd indices are born on the 5th and even ones on the 6th. Only 20 of the 40 animals give
        // lines on 5 March, so the expected 700 pixels follow from those lines and not from the
        // register's size.
        v[size_t(Field::BEG)] = i % 2 ? QStringLiteral("05.03.2010") : QStringLiteral("06.03.2010");
        reg.AppendAnimal(v);
    }
    const CalendarSettings s;
    const CalendarPage day = DrawCalendar(CalendarView::Day, QDate(2024, 3, 5), QSize(400, 300), reg, s);
    EXPECT_EQ(day.eventLines, 20);
    EXPECT_EQ(day.image.size(), QSize(400, 700));
    // A day of few lines keeps the visible height.
    const TAnimalRegister few = datedRegister({{"One", "05.03.2010"}});
    EXPECT_EQ(DrawCalendar(CalendarView::Day, QDate(2024, 3, 5), QSize(400, 300), few, s).image.size(), QSize(400, 300));
}

// The day numbers of one column of the month page, between the cell's top and the next cell.
int columnPixels(const CalendarPage &page, int column, bool (*test)(QColor))
{
    // The month geometry's cell size and origins decide where each week row lies, so the counts
    // follow the page's own layout.
    const MonthGeometry &g = page.month;
    int n = 0;
    // All six week rows are scanned, even in a month that needs five, so a row without days adds
    // nothing.
    for (int w = 0; w < 6; ++w) {
        const QPoint o = g.cellOrigin(w, column);
        // The rectangle starts half a cell below the cell origin and is one cell high. countPixels
        // clips it to the image, so the lowest row never reads outside.
        n += countPixels(page.image, QRect(o.x(), o.y() + g.cellHeight / 2, g.cellWidth, g.cellHeight), test);
    }
    return n;
}

// The threshold of 50 pixels lets a day number count for its colour despite its blended edges. A
// column must also show no more than that in the other role's colour.
TEST_F(CalendarTest, WeekendColumnsInTheHolidayColour)
{
    CalendarSettings s; // work days green, holidays red
    const TAnimalRegister empty;
    const QSize visible(1050, 700);
    const CalendarPage monday = DrawCalendar(CalendarView::Month, QDate(2024, 5, 1), visible, empty, s);
    for (int j = 0; j < 7; ++j) {
        const bool holiday = j >= 5;
        EXPECT_EQ(columnPixels(monday, j, reddish) > 50, holiday) << "Monday first, column " << j;
        EXPECT_EQ(columnPixels(monday, j, greenish) > 50, !holiday) << "Monday first, column " << j;
    }
    // firstDay 1 puts Sunday first, which moves the holiday columns to the two edges: 0 and 6.
    s.firstDay = 1;
    const CalendarPage sunday = DrawCalendar(CalendarView::Month, QDate(2024, 5, 1), visible, empty, s);
    for (int j = 0; j < 7; ++j) {
        const bool holiday = j == 0 || j == 6;
        EXPECT_EQ(columnPixels(sunday, j, reddish) > 50, holiday) << "Sunday first, column " << j;
    }
}

TEST_F(CalendarTest, SixthWeekOfTheYearPageLiesOnTheBlocksLowerEdge)
{
    // 1600 x 1000, three rows of four: bh = 328, bw = 395, lh = 46, cw = 49. September 2024 (row
    // 3, column 1) needs a sixth week with Monday first; October (row 3, column 2) does not.
    CalendarSettings s;
    s.colours[0] = 0xFFFFFF; // the year title in white, out of the way
    const TAnimalRegister empty;
    const CalendarPage page = DrawCalendar(CalendarView::Year, QDate(2024, 1, 1), QSize(1600, 1000), empty, s);
    const YearGeometry &g = page.year;
    ASSERT_EQ(g.lineHeight, 46);
    auto sixthWeek = [&](int c) {
        // The rectangle is one column wide and one line high, one column in and seven lines (7 x
        // 46 = 322 pixels) below the block's origin, where the test expects the sixth week.
        const QPoint o = g.blockOrigin(3, c);
        return QRect(o.x() + g.columnWidth, o.y() + 7 * g.lineHeight, g.columnWidth, g.lineHeight);
    };
    // September needs a sixth week: its first day is in column 6, and 6 + 30 = 36 cells exceed
    // five weeks of 35. October starts in column 1, and 1 + 31 = 32 cells fit in five weeks.
    EXPECT_GT(countPixels(page.image, sixthWeek(1), greenish), 20); // Monday the 30th
    EXPECT_EQ(countPixels(page.image, sixthWeek(2), greenish), 0);
}

// A 16 x 16 picture of one colour. It serves as a background and, once scaled, as an icon.
QImage solid(QColor colour)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// With collage on, a month's picture is combined channel by channel with the year's: 255,255,0 AND
// 0,255,255 gives 0,255,0. Blocks are 395 x 328 here, so (390, 320) is inside January and x = 785
// is inside February. x = 1590 is past the four blocks' 1580 pixels.
TEST_F(CalendarTest, BackgroundsAreCombinedByAnd)
{
    CalendarSettings s;
    s.collage = true;
    s.backgrounds[CalendarBackground::Year] = solid(QColor(255, 255, 0));
    s.backgrounds[CalendarBackground::month(1)] = solid(QColor(0, 255, 255));
    const TAnimalRegister empty;
    const CalendarPage page = DrawCalendar(CalendarView::Year, QDate(2024, 1, 1), QSize(1600, 1000), empty, s);
    // Inside January's block, below its last week: yellow AND cyan.
    EXPECT_EQ(page.image.pixelColor(390, 320), QColor(0, 255, 0));
    // Beside the grid, where no month's picture lies: the year's yellow.
    EXPECT_EQ(page.image.pixelColor(1590, 500), QColor(255, 255, 0));
    // February's block has no picture of its own.
    EXPECT_EQ(page.image.pixelColor(395 + 390, 320), QColor(255, 255, 0));

    // Without collage only the year's picture is used, so January's block shows plain yellow.
    s.collage = false;
    const CalendarPage plain = DrawCalendar(CalendarView::Year, QDate(2024, 1, 1), QSize(1600, 1000), empty, s);
    EXPECT_EQ(plain.image.pixelColor(390, 320), QColor(255, 255, 0));
}

TEST_F(CalendarTest, MonthAndDayPagesDrawTheAnimalsIcons)
{
    const TAnimalRegister reg = datedRegister({{"Red", "05.03.2010"}});
    const CalendarSettings s;
    // The icon source is called with an int and returns a picture. Here every call gives a red 64
    // x 64 square, so any red pixel comes from an icon.
    const CalendarIconSource icons = [](int) { return solid(Qt::red).scaled(64, 64); };
    const CalendarPage day = DrawCalendar(CalendarView::Day, QDate(2024, 3, 5), QSize(600, 450), reg, s, icons);
    EXPECT_EQ(day.image.pixelColor(33, 60), QColor(Qt::red));
    EXPECT_EQ(day.image.pixelColor(66, 60), QColor(Qt::white)); // 64 wide, from x = 1

    // Monday first, 5 March 2024 is cell 8 (week 1, column 1): ch = 450 div 6 − 5 = 70 and
    // cd = 600 div 7 − 5 = 80 put its icon, 30 x 30, at (cd, ch + ch div 2) = (80, 105).
    const CalendarPage month = DrawCalendar(CalendarView::Month, QDate(2024, 3, 1), QSize(600, 450), reg, s, icons);
    // All 900 pixels of the 30 x 30 square are red, and none of the 5 rows below it are, so the
    // 64-pixel icon is scaled down to 30.
    EXPECT_EQ(countPixels(month.image, QRect(80, 105, 30, 30), [](QColor c) { return c == QColor(Qt::red); }), 900);
    EXPECT_EQ(countPixels(month.image, QRect(80, 135, 30, 5), [](QColor c) { return c == QColor(Qt::red); }), 0);
}

// Each test gets a fresh temporary folder through m_dir. page() draws a 320 x 240 month page with
// one marked birth, so the saved image is not blank.
class SavedPageTest : public CalendarTest
{
protected:
    QImage page() const
    {
        const TAnimalRegister reg = datedRegister({{"Rex", "05.03.2010"}});
        return DrawCalendar(CalendarView::Month, QDate(2024, 3, 1), QSize(320, 240), reg, CalendarSettings()).image;
    }
    QTemporaryDir m_dir;
};

// SaveCalendarPicture picks the format from the file name's extension: BMP, PNG or PDF. It returns
// a failing status for a GIF name or a null image.
TEST_F(SavedPageTest, BitmapPngAndPdf)
{
    const QImage image = page();
    const QString bmp = m_dir.filePath(QStringLiteral("Calendar.bmp"));
    ASSERT_TRUE(SaveCalendarPicture(image, bmp).ok());
    QFile file(bmp);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("BM"));
    EXPECT_EQ(quint8(bytes.at(28)), 24); // bits per pixel
    const QImage back(bmp);
    EXPECT_EQ(back.size(), image.size());
    // A 24-bit BMP keeps each pixel's RGB values exactly, so a pixel read back must equal the
    // drawn one.
    EXPECT_EQ(back.pixelColor(100, 100), image.pixelColor(100, 100));

    const QString png = m_dir.filePath(QStringLiteral("calendar.png"));
    ASSERT_TRUE(SaveCalendarPicture(image, png).ok());
    EXPECT_EQ(QImage(png).size(), image.size());

    const QString pdf = m_dir.filePath(QStringLiteral("calendar.pdf"));
    ASSERT_TRUE(SaveCalendarPicture(image, pdf).ok());
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(printed.readAll().startsWith("%PDF"));

    EXPECT_FALSE(SaveCalendarPicture(image, m_dir.filePath(QStringLiteral("calendar.gif"))).ok());
    EXPECT_FALSE(SaveCalendarPicture(QImage(), bmp).ok());
}

// The file saved first is the old file that the two failed writes must leave alone.
TEST_F(SavedPageTest, FailedWriteGivesTheReasonAndLeavesTheOldFile)
{
    const QString path = m_dir.filePath(QStringLiteral("Calendar.bmp"));
    ASSERT_TRUE(SaveCalendarPicture(page(), path).ok());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();

    // A folder where the file should be, and a folder that is not there.
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("folder.bmp"))));
    const Status onFolder = SaveCalendarPicture(solid(Qt::black), m_dir.filePath(QStringLiteral("folder.bmp")));
    EXPECT_FALSE(onFolder.ok());
    // The message must name the path it could not write, not just report a failure.
    EXPECT_TRUE(onFolder.message().contains(QStringLiteral("folder.bmp"))) << onFolder.message().toStdString();
    const Status nowhere = SaveCalendarPicture(solid(Qt::black), m_dir.filePath(QStringLiteral("none/Calendar.pdf")));
    EXPECT_FALSE(nowhere.ok());
    EXPECT_FALSE(nowhere.message().isEmpty());

    // Only files are listed, so the folder named folder.bmp does not show. No other file may
    // remain after the failed writes.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Calendar.bmp")});
    // The old file's bytes must be unchanged.
    file.seek(0);
    EXPECT_EQ(file.readAll(), before);
}

} // namespace
