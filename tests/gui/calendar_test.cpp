// The calendar window and its preferences driven as the user drives them: the view buttons, the
// date picker, clicks from the year to the month to the day, dragging, Save and Print, the
// openings from the main window and from a card, and the preferences' OK, Save and Cancel.

#include "core/calendar/calendarsettings.h"
#include "core/prefs/localisation.h"
#include "core/prefs/texts.h"
#include "core/register/animalregister.h"
#include "core/startup/paths.h"
#include "core/text/datetext.h"
#include "gui/calendar/calendarpaintbox.h"
#include "gui/calendar/calnform.h"
#include "gui/calendar/colourbutton.h"
#include "gui/calendar/tuncform.h"
#include "gui/common/appstate.h"
#include "gui/main/animals.h"
#include "windowtest.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>

using namespace Gorvane;
using namespace Gorvane::Testing;

namespace {

// Saves a screenshot of WIDGET when GORVANE_SCREENSHOTS names a folder.
void screenshot(QWidget &widget, const char *name)
{
    // An unset or empty variable gives an empty string, so the screenshot is skipped; the
    // "calendar-" prefix keeps these pictures apart from other tests that write to the same
    // folder.
    const QString folder = qEnvironmentVariable("GORVANE_SCREENSHOTS");
    if (!folder.isEmpty())
        widget.grab().save(folder + QStringLiteral("/calendar-%1.png").arg(QLatin1String(name)));
}

// Makes a plain 64 x 64 picture in one colour, so every animal's icon file differs from the others
// only by its colour.
QImage iconPicture(QColor colour)
{
    QImage icon(64, 64, QImage::Format_RGB32);
    icon.fill(colour);
    return icon;
}

// Both the calendar and the preferences read shared global state: texts, app state, date format,
// calendar settings and the animal register. SetUp gives every test the same six animals and
// defaults, and TearDown puts the globals back so the next test does not inherit a changed format
// or settings.
class CalendarWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Texts::resetToEnglish();
        Gui::appState() = Gui::AppState{};
        // The birth and death dates in the table below are written day.month.year to match this
        // format.
        Dates::SetDateFormat(QStringLiteral("dd.MM.yyyy"));
        calendarSettings() = CalendarSettings();
        TAnimalRegister &reg = animalRegister();
        reg.ClearRegister();
        // Each row holds a name, a birth date and a death date. Rex, Bella and Молния are all born
        // on 5 March, Max on the leap day, and Bella has a death date on 17 March. Nemo has no
        // dates at all, and the Cyrillic name exercises non-ASCII file names for the icons.
        const char *animals[][3] = {{"Rex", "05.03.2010", ""},      {"Bella", "05.03.2012", "17.03.2022"},
                                    {"Max", "29.02.2000", ""},      {"Luna", "12.07.2015", ""},
                                    {"Молния", "05.03.2018", ""}, {"Nemo", "", ""}};
        // There is one colour per row of the table; the loop count of 6 must match both arrays.
        const QColor colours[] = {Qt::red, Qt::blue, Qt::darkGreen, Qt::darkCyan, Qt::darkMagenta, Qt::gray};
        for (int i = 0; i < 6; ++i) {
            AnimalValues v;
            v[size_t(Field::NAM)] = QString::fromUtf8(animals[i][0]);
            v[size_t(Field::BEG)] = QString::fromUtf8(animals[i][1]);
            v[size_t(Field::END)] = QString::fromUtf8(animals[i][2]);
            reg.AppendAnimal(v);
            // The icon file is named after the animal and saved as a .bmp in the icon folder, one
            // file per animal.
            iconPicture(colours[i]).save(paths().iconFolder + v[size_t(Field::NAM)] + QStringLiteral(".bmp"));
        }
    }
    // m_dates was captured when the fixture was constructed, before SetUp changed the format, so
    // this restores the date settings that were in force before the test.
    void TearDown() override
    {
        animalRegister().ClearRegister();
        calendarSettings() = CalendarSettings();
        Dates::dateSettings() = m_dates;
    }

    // A calendar window of its own, shown at 1200 x 800 on 5 March 2024.
    std::unique_ptr<TCalnForm> openCalendar()
    {
        auto form = std::make_unique<TCalnForm>();
        form->resize(1200, 800);
        form->show();
        // EXPECT is used rather than ASSERT because ASSERT can only be used in functions that
        // return void.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // The date is set after the window is shown. The tests expect the first page to be drawn
        // for 5 March 2024 in the year view.
        form->datePicker()->setDate(QDate(2024, 3, 5));
        return form;
    }

    // The command is looked up by its object name. If it is missing, the ASSERT leaves only this
    // helper, so the calling test goes on with its next line.
    static void trigger(TCalnForm &form, const char *command)
    {
        QAction *action = form.command(QLatin1String(command));
        ASSERT_NE(action, nullptr) << command;
        action->trigger();
    }

    // The point is in the paint box's own coordinates, which the tests take from the page's block
    // and cell sizes.
    static void click(TCalnForm &form, QPoint at)
    {
        QTest::mouseClick(form.paintBox(), Qt::LeftButton, {}, at);
    }

    // Writes a 40 x 30 JPEG at quality 100 into the data folder and returns its path. Calling it
    // again with the same name overwrites the file, which is how a test changes a picture behind
    // the window's back.
    QString pictureFile(const char *name, QColor colour) const
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = m_folder.dataFolder() + QLatin1String(name);
        image.save(path, "JPEG", 100);
        return path;
    }

    TempDataFolder m_folder;
    // This is initialised at construction, before SetUp runs, so it holds the date settings that
    // TearDown must restore.
    Dates::DateSettings m_dates = Dates::dateSettings();
};

TEST_F(CalendarWindow, ClicksLeadFromTheYearToTheMonthToTheDay)
{
    auto form = openCalendar();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Calendar"));
    ASSERT_EQ(form->view(), CalendarView::Year);
    const CalendarPage &page = form->page();
    EXPECT_EQ(page.date, QDate(2024, 3, 5));
    // In landscape the page is exactly as large as the visible area, so nothing needs scrolling.
    EXPECT_EQ(page.image.size(), form->scrollArea()->maximumViewportSize());
    screenshot(*form, "year-landscape");

    // March is the third block of the first row; an empty place beside the grid does nothing.
    const int bh = page.year.blockHeight, bw = page.year.blockWidth;
    // With the default three rows the grid has four blocks per row, so x = 4 * bw + 2 lies two
    // pixels right of the fourth block.
    click(*form, QPoint(4 * bw + 2, bh / 2));
    EXPECT_EQ(form->view(), CalendarView::Year);
    // The centre of the third block of the first row is March.
    click(*form, QPoint(2 * bw + bw / 2, bh / 2));
    ASSERT_EQ(form->view(), CalendarView::Month);
    // A click on a month block opens that month at its first day, not at the day the picker held.
    EXPECT_EQ(form->date(), QDate(2024, 3, 1));
    EXPECT_EQ(form->page().date, QDate(2024, 3, 1));
    EXPECT_EQ(form->page().eventLines, 4); // Rex, Bella and Молния on the 5th, Bella's death on the 17th
    // The view buttons follow the view even when a click, not a button, changed it.
    EXPECT_TRUE(form->command(QStringLiteral("ToolButton3"))->isChecked());
    screenshot(*form, "month");

    // With Monday first 5 March 2024 is in week 1, column 1; its cell's lower half reaches into
    // the next row.
    const int ch = form->page().month.cellHeight, cd = form->page().month.cellWidth;
    // March 2024 has offset 4 with Monday first, so 1 to 3 March fill columns 4 to 6 of row 0 and
    // row 1 starts on 4 March. x = cd + 10 is column 1, and y = 1.5 * ch + 10 falls inside row 1,
    // which gives Tuesday 5 March.
    click(*form, QPoint(cd + 10, ch + ch / 2 + 10));
    ASSERT_EQ(form->view(), CalendarView::Day);
    EXPECT_EQ(form->date(), QDate(2024, 3, 5));
    // These three lines are the births of Rex, Bella and Молния on 5 March.
    EXPECT_EQ(form->page().eventLines, 3);
    screenshot(*form, "day");
    // The image's cache key stays the same unless the page is drawn again, so comparing keys shows
    // whether a click on the day page redraws it.
    const qint64 dayPage = form->page().image.cacheKey();
    click(*form, QPoint(100, 100));
    EXPECT_EQ(form->page().image.cacheKey(), dayPage);
}

TEST_F(CalendarWindow, ViewButtonsAndThePickerShowTheSameDate)
{
    auto form = openCalendar();
    trigger(*form, "ToolButton3");
    ASSERT_EQ(form->view(), CalendarView::Month);
    EXPECT_EQ(form->page().date, QDate(2024, 3, 5));
    const qint64 month = form->page().image.cacheKey();
    trigger(*form, "ToolButton3"); // already the view: nothing is drawn
    EXPECT_EQ(form->page().image.cacheKey(), month);
    EXPECT_TRUE(form->command(QStringLiteral("ToolButton3"))->isChecked());

    // Another year in the picker redraws that month of the new year.
    form->datePicker()->setDate(QDate(2025, 3, 5));
    // Changing the picker keeps the current view; only the date moves.
    EXPECT_EQ(form->view(), CalendarView::Month);
    EXPECT_EQ(form->page().date, QDate(2025, 3, 5));
    EXPECT_EQ(form->page().offset, 5); // 1 March 2025 is a Saturday

    // 29 February: only the leap year's month has Max.
    form->datePicker()->setDate(QDate(2023, 2, 10));
    // Max is born on 29 February. In 2023 that day does not exist, so the February page lists
    // nothing.
    EXPECT_EQ(form->page().eventLines, 0);
    form->datePicker()->setDate(QDate(2024, 2, 10));
    EXPECT_EQ(form->page().eventLines, 1);

    trigger(*form, "ToolButton4");
    EXPECT_EQ(form->view(), CalendarView::Day);
    // Switching to the day view keeps the picker's date of 10 February.
    EXPECT_EQ(form->page().date, QDate(2024, 2, 10));
    trigger(*form, "ToolButton2");
    EXPECT_EQ(form->view(), CalendarView::Year);
    EXPECT_EQ(form->page().eventLines, 6); // four births, Max in February, Bella's death
}

TEST_F(CalendarWindow, PortraitYearPageIsDraggedInStepsOfFiftyPixels)
{
    // The settings are set before the window opens, so its first page is already drawn in
    // portrait.
    calendarSettings().pageOrientation = 1;
    calendarSettings().verticalStyle = 2; // two rows in the centre
    calendarSettings().weekOrientation = 1;
    auto form = openCalendar();
    const QSize visible = form->scrollArea()->maximumViewportSize();
    // A portrait page is twice the visible area with the sides swapped; for example, a 1180 x 780
    // viewport gives a 1560 x 2360 page, so both scroll bars appear.
    EXPECT_EQ(form->page().image.size(), QSize(2 * visible.height(), 2 * visible.width()));
    screenshot(*form, "year-portrait");
    QScrollBar *h = form->scrollArea()->horizontalScrollBar();
    QScrollBar *v = form->scrollArea()->verticalScrollBar();
    // Maxima above 200 let the bars reach 50 and then 100 without being clamped.
    ASSERT_GT(h->maximum(), 200);
    ASSERT_GT(v->maximum(), 200);

    Gui::CalendarPaintBox *box = form->paintBox();
    // The start point lies past the first block, so the later move left by 40 pixels stays over
    // the page.
    const QPoint start(form->page().year.blockWidth + 60, 300);
    QTest::mousePress(box, Qt::RightButton, {}, start);
    QTest::mouseMove(box, start + QPoint(10, 10));
    QTest::mouseRelease(box, Qt::RightButton, {}, start + QPoint(10, 10));
    EXPECT_EQ(h->value(), 0); // only the left button drags
    EXPECT_EQ(v->value(), 0);

    QTest::mousePress(box, Qt::LeftButton, {}, start);
    // Each move is compared with the previous pointer position. An axis that changed moves its bar
    // by one step of 50 in the same direction, and an unchanged axis leaves its bar alone,
    // whatever the distance.
    QTest::mouseMove(box, start + QPoint(1, 200));
    EXPECT_EQ(h->value(), 50);
    EXPECT_EQ(v->value(), 50);
    QTest::mouseMove(box, start + QPoint(1, 210)); // one step per move, however far
    EXPECT_EQ(h->value(), 50);
    EXPECT_EQ(v->value(), 100);
    QTest::mouseMove(box, start + QPoint(-40, 210));
    // A move of -41 pixels on x steps the horizontal bar back from 50 to 0.
    EXPECT_EQ(h->value(), 0);
    // The release over the page navigates where the pointer was last recorded.
    const QPoint last = start + QPoint(-40, 210);
    // The month under the release point depends on the layout and the scroll, so it is computed
    // here rather than fixed; 0 means no block is there.
    const int month = form->page().year.monthAt(last, form->page().grid);
    ASSERT_NE(month, 0);
    QTest::mouseRelease(box, Qt::LeftButton, {}, last);
    EXPECT_EQ(form->view(), CalendarView::Month);
    EXPECT_EQ(form->date(), QDate(2024, month, 1));
    // Weeks as columns on the month page too.
    EXPECT_TRUE(form->page().month.verticalWeeks);
}

TEST_F(CalendarWindow, SaveProposesCalendarBmpAndPrintFillsAPage)
{
    auto form = openCalendar();
    trigger(*form, "ToolButton3");
    const QString file = m_folder.root() + QStringLiteral("saved.bmp");
    QStringList filters;
    QString proposed;
    {
        // Any window other than the file dialog is closed so that it cannot block the test.
        ModalWatch watch([&](QWidget *w) {
            auto *dialog = qobject_cast<QFileDialog *>(w);
            if (!dialog)
                return closeIt(w);
            filters = dialog->nameFilters();
            proposed = dialog->selectedFiles().value(0);
            // The path is typed into the dialog's name line as a user would type it, so the
            // dialog's own accept takes the file from there.
            if (auto *line = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                line->setText(file);
            // The accept is queued so that it runs in the dialog's event loop after this handler
            // has returned.
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
        // The braces end the watch's life here, so it cannot answer a dialog opened later in the
        // test.
        trigger(*form, "SaveButton");
    }
    EXPECT_EQ(filters, QStringList{QStringLiteral("Bitmaps (*.bmp)")});
    // The dialog opens with Calendar.bmp proposed as the file name.
    EXPECT_TRUE(proposed.endsWith(QStringLiteral("/Calendar.bmp"))) << proposed.toStdString();
    const QByteArray bytes = readBytes(file);
    // "BM" is the bitmap signature. Byte 28 is the bits-per-pixel field of the info header (14
    // bytes of file header plus 14), and 24 means the bitmap is stored without an alpha channel.
    ASSERT_TRUE(bytes.startsWith("BM"));
    EXPECT_EQ(quint8(bytes.at(28)), 24);
    // The saved bitmap has the same size as the page image, not the size of the window.
    EXPECT_EQ(QImage::fromData(bytes).size(), form->page().image.size());

    // A folder in the file's place: the reason comes back.
    QDir().mkpath(m_folder.root() + QStringLiteral("taken.bmp"));
    const Status refused = form->saveTo(m_folder.root() + QStringLiteral("taken.bmp"));
    EXPECT_FALSE(refused.ok());
    // The failure message names the path that was refused.
    EXPECT_TRUE(refused.message().contains(QStringLiteral("taken.bmp")));

    const QString pdf = m_folder.root() + QStringLiteral("calendar.pdf");
    {
        // The writer is destroyed at the closing brace, which finishes the file before its header
        // is read.
        QPdfWriter writer(pdf);
        ASSERT_TRUE(form->printTo(writer).ok());
    }
    EXPECT_TRUE(readBytes(pdf).startsWith("%PDF"));
    if (const QString folder = qEnvironmentVariable("GORVANE_SCREENSHOTS"); !folder.isEmpty())
        QFile::copy(pdf, folder + QStringLiteral("/calendar-printed.pdf"));
}

TEST_F(CalendarWindow, OpenedFromACardShowsTheBirthdayAndFromTheMainWindowKeepsTheView)
{
    QWidget owner;
    owner.resize(1100, 760);
    struct Seen
    {
        CalendarView view;
        QDate date;
        int lines;
    };
    QList<Seen> seen;
    // Every calendar that opens modally is recorded and then closed, so the showCalendar calls
    // below return one after another.
    ModalWatch watch([&](QWidget *w) {
        if (auto *form = qobject_cast<TCalnForm *>(w))
            seen.append({form->view(), form->date(), form->page().eventLines});
        closeIt(w);
    });
    // Row 1 is Bella, born 5 March 2012. The day page lists three lines, for the three births on 5
    // March.
    showCalendar(&owner, 1); // Bella
    showCalendar(&owner);    // the view and the date stay
    showCalendar(&owner, 5); // Nemo has no birth date: the zero date
    ASSERT_EQ(seen.size(), 3);
    EXPECT_EQ(seen[0].view, CalendarView::Day);
    EXPECT_EQ(seen[0].date, QDate(2012, 3, 5));
    EXPECT_EQ(seen[0].lines, 3);
    EXPECT_EQ(seen[1].view, CalendarView::Day);
    EXPECT_EQ(seen[1].date, QDate(2012, 3, 5));
    EXPECT_EQ(seen[2].view, CalendarView::Day);
    EXPECT_EQ(seen[2].date, QDate(1899, 12, 30));
    // The zero date matches no animal, so the page lists nothing.
    EXPECT_EQ(seen[2].lines, 0);
}

TEST_F(CalendarWindow, MainWindowReadsTheCalendarSettingsAtStartUpAndOpensTheCalendar)
{
    // The register is emptied so that the main window reads only the data file written below.
    animalRegister().ClearRegister();
    const QString data = mainDataFolder(m_folder);
    // LOCALIZAT=1 selects Sunday as the first day of the week, the same choice as index 1 of the
    // preferences' Localizat1 list.
    writeBytes(data + QStringLiteral("Gorvane.ini"), "[FORMAT]\r\nDATE=dd.mm.yyyy\r\n[COMMON]\r\nLOCALIZAT=1\r\n");
    writeBytes(data + QStringLiteral("Gorvane.csv"), "05.03.2010;;Rex;;;M;;;;;;;;;;;;;;;;;\r\n");
    TAnimals window;
    window.resize(1024, 740);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The test waits until the icons have loaded before clicking, so the clicks are not handled in
    // the middle of loading.
    ASSERT_TRUE(waitFor([&] { return !window.iconsLoading(); }));
    EXPECT_TRUE(calendarSettings().sundayFirst());

    QList<CalendarView> views;
    ModalWatch watch([&](QWidget *w) {
        if (auto *form = qobject_cast<TCalnForm *>(w)) {
            views.append(form->view());
            // The calendar opens with the main window's size.
            EXPECT_EQ(form->size(), window.size());
            // The view chosen now is the view of the next opening.
            form->command(QStringLiteral("ToolButton3"))->trigger();
        }
        closeIt(w);
    });
    auto *button = window.findChild<QToolButton *>(QStringLiteral("CalnButton"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    // The first opening shows the year view; the second shows the month chosen during the first.
    EXPECT_EQ(views, (QList<CalendarView>{CalendarView::Year, CalendarView::Month}));
    // After opening the calendar from the main window AlbumScopeAll is expected to be set; the
    // card's commands, in the other tests, leave it cleared.
    EXPECT_TRUE(Gui::appState().AlbumScopeAll);
}

TEST_F(CalendarWindow, PreferencesOkRedrawsTheCalendar)
{
    auto form = openCalendar();
    trigger(*form, "ToolButton3");
    // 1 March 2024 is a Friday, so with Monday first it sits in column 4.
    ASSERT_EQ(form->page().offset, 4); // March 2024, Monday first
    ModalWatch watch([&](QWidget *w) {
        auto *tune = qobject_cast<TTuncForm *>(w);
        if (!tune)
            return closeIt(w);
        // Index 1 selects Sunday as the first day.
        tune->findChild<QComboBox *>(QStringLiteral("Localizat1"))->setCurrentIndex(1);
        // OK is pressed from inside the watch handler while the preferences dialog is modal, which
        // confirms the settings and closes the dialog.
        tune->ButtonOKClick();
    });
    trigger(*form, "TuneButton");
    ASSERT_EQ(watch.classes().value(0), QStringLiteral("Gorvane::TTuncForm"));
    EXPECT_EQ(watch.titles().value(0), QStringLiteral("Preferences calendar"));
    EXPECT_TRUE(calendarSettings().sundayFirst());
    // With Sunday first, the same Friday moves to column 5, which shows that OK redrew the open
    // calendar.
    EXPECT_EQ(form->page().offset, 5);
}

// Reuses the calendar fixture, so the preferences start from default CalendarSettings and the same
// six animals.
class PreferencesWindow : public CalendarWindow
{
protected:
    std::unique_ptr<TTuncForm> openPreferences()
    {
        auto form = std::make_unique<TTuncForm>();
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }
    // Records a failure when the child is missing but still returns it, because ASSERT cannot be
    // used in a function that returns a value.
    template<typename T>
    static T *child(QWidget &form, const char *name)
    {
        T *found = form.findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
};

TEST_F(PreferencesWindow, FreshSettingsAndTheStyleListOfEachOrientation)
{
    auto form = openPreferences();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Preferences calendar"));
    EXPECT_EQ(form->pages()->tabText(0), QStringLiteral("Common"));
    EXPECT_EQ(form->pages()->tabText(1), QStringLiteral("Ground"));
    EXPECT_EQ(form->pages()->tabText(2), QStringLiteral("Font"));
    EXPECT_TRUE(child<QCheckBox>(*form, "CheckBoxBirth")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(*form, "CheckBoxDeath")->isChecked());
    EXPECT_EQ(child<QCheckBox>(*form, "CheckBoxBirth")->text(), QStringLiteral("Birth day"));
    QComboBox *typeList = child<QComboBox>(*form, "TypeList1");
    QComboBox *horz = child<QComboBox>(*form, "HorzLines1");
    QComboBox *vert = child<QComboBox>(*form, "VertLines1");
    EXPECT_EQ(typeList->currentText(), QStringLiteral("Landscape"));
    EXPECT_EQ(horz->currentText(), QStringLiteral("3 rows"));
    // The horizontal list offers twelve styles.
    EXPECT_EQ(horz->count(), 12);
    EXPECT_EQ(child<QComboBox>(*form, "Localizat1")->currentText(), QStringLiteral("Monday (Europe)"));
    EXPECT_EQ(child<QComboBox>(*form, "FontName2")->currentText(), QStringLiteral("Courier"));
    EXPECT_EQ(form->colourButton(0)->colour(), QColor(166, 202, 240));
    EXPECT_TRUE(child<QCheckBox>(*form, "Under2")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(*form, "Under1")->isChecked());
    // Only the list for the current orientation is shown.
    EXPECT_TRUE(horz->isVisible());
    EXPECT_FALSE(vert->isVisible());
    // The preview is 150 x 90 in landscape; the portrait preview below swaps the two sides.
    EXPECT_EQ(form->preview()->pixmap().size(), QSize(150, 90));
    screenshot(*form, "preferences-common");

    horz->setCurrentIndex(6);
    typeList->setCurrentIndex(1);
    EXPECT_FALSE(horz->isVisible());
    EXPECT_TRUE(vert->isVisible());
    EXPECT_EQ(form->preview()->pixmap().size(), QSize(90, 150));
    vert->setCurrentIndex(7);
    typeList->setCurrentIndex(0);
    // Switching the orientation back keeps index 6, even though index 7 was chosen in the other
    // list in between.
    EXPECT_EQ(horz->currentIndex(), 6); // each list keeps its own position
    // controlValues reads both lists, the hidden one included.
    const CalendarSettings values = form->controlValues();
    EXPECT_EQ(values.horizontalStyle, 6);
    EXPECT_EQ(values.verticalStyle, 7);

    form->pages()->setCurrentIndex(1);
    screenshot(*form, "preferences-ground");
    form->pages()->setCurrentIndex(2);
    screenshot(*form, "preferences-font");
}

TEST_F(PreferencesWindow, BrowseThenCancelLeavesTheBackgroundAndRestoresTheField)
{
    const QString red = pictureFile("red.jpg", Qt::red);
    CalendarSettings &s = calendarSettings();
    // The path and the loaded image are both set, so that after Cancel each can be checked on its
    // own.
    s.backgroundPaths[CalendarBackground::Year] = red;
    s.backgrounds[CalendarBackground::Year] = QImage(red);
    auto form = openPreferences();
    const QString blue = pictureFile("blue.jpg", Qt::blue);
    QString presetFolder;
    {
        ModalWatch watch([&](QWidget *w) {
            auto *dialog = qobject_cast<QFileDialog *>(w);
            if (!dialog)
                return closeIt(w);
            // The folder the dialog opens in is recorded; it is compared with the data folder
            // below, whose path ends with a slash.
            presetFolder = dialog->directory().absolutePath();
            if (auto *line = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                line->setText(blue);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
        QTest::mouseClick(child<QWidget>(*form, "BitBtnYear"), Qt::LeftButton);
    }
    EXPECT_EQ(presetFolder + QLatin1Char('/'), m_folder.dataFolder());
    // The browsed file appears in the field at once, before anything is confirmed.
    EXPECT_EQ(form->pictureField(CalendarBackground::Year)->text(), blue);
    form->ButtonCancelClick();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->pictureField(CalendarBackground::Year)->text(), red);
    EXPECT_EQ(s.backgroundPaths[CalendarBackground::Year], red);
    // The image in force is still the red one. The red JPEG file reads back with a red value of
    // 254 at this pixel.
    EXPECT_EQ(s.backgrounds[CalendarBackground::Year].pixelColor(5, 5).red(), 254);
}

TEST_F(PreferencesWindow, OkReadsOnlyThePicturesWhosePathChanged)
{
    const QString year = pictureFile("year.jpg", Qt::red);
    const QString day = pictureFile("day.jpg", Qt::red);
    CalendarSettings &s = calendarSettings();
    s.backgroundPaths[CalendarBackground::Year] = year;
    s.backgroundPaths[CalendarBackground::Day] = day;
    // An empty list of failures means both pictures loaded.
    ASSERT_TRUE(LoadCalendarBackgrounds(s).isEmpty());
    auto form = openPreferences();
    // The files change behind the window's back: an untouched path is not read again.
    pictureFile("year.jpg", Qt::blue);
    // A path to a file that does not exist clears the day background on OK, as checked below.
    form->pictureField(CalendarBackground::Day)->setText(m_folder.dataFolder() + QStringLiteral("gone.jpg"));
    const QString march = pictureFile("march.jpg", Qt::green);
    form->pictureField(CalendarBackground::month(3))->setText(march);
    form->ButtonOKClick();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // The year picture on disk is now blue, but its path did not change, so the red image loaded
    // earlier stays in force.
    EXPECT_GT(s.backgrounds[CalendarBackground::Year].pixelColor(5, 5).red(), 200);
    EXPECT_TRUE(s.backgrounds[CalendarBackground::Day].isNull());
    // month(3) selects March's own background slot.
    EXPECT_GT(s.backgrounds[CalendarBackground::month(3)].pixelColor(5, 5).green(), 200);
    EXPECT_EQ(s.backgroundPaths[CalendarBackground::month(3)], march);
}

TEST_F(PreferencesWindow, PictureThatCannotBeReadIsReportedAndNothingIsPutInForce)
{
    auto form = openPreferences();
    // The file has a picture's extension but its bytes are not a picture.
    m_folder.writeFile(QStringLiteral("broken.jpg"), "no picture");
    form->pictureField(CalendarBackground::Year)->setText(m_folder.dataFolder() + QStringLiteral("broken.jpg"));
    child<QComboBox>(*form, "Localizat1")->setCurrentIndex(1);
    // The watch closes every modal window and records its class and text.
    ModalWatch watch(closeIt);
    form->ButtonOKClick();
    // Exactly one message box is shown, for the picture that cannot be read.
    ASSERT_EQ(watch.classes(), QStringList{QStringLiteral("QMessageBox")});
    EXPECT_TRUE(watch.texts().first().contains(QStringLiteral("broken.jpg")));
    EXPECT_TRUE(form->isVisible());
    // The valid choice of Sunday first is not applied either: a single failed picture stops the
    // whole confirmation, and the window stays open.
    EXPECT_FALSE(calendarSettings().sundayFirst());
    EXPECT_TRUE(calendarSettings().backgroundPaths[CalendarBackground::Year].isEmpty());
}

TEST_F(PreferencesWindow, SaveWritesEveryKeyAndCancelReturnsToWhatIsInForce)
{
    // A key from another section is already in the file; the check below expects it to survive the
    // save.
    m_folder.writeFile(QStringLiteral("Gorvane.ini"), "[FONT]\r\nLISTFONT=Serif\r\n");
    auto form = openPreferences();
    child<QCheckBox>(*form, "CheckBoxDeath")->setChecked(false);
    child<QComboBox>(*form, "TypeWeek1")->setCurrentIndex(1);
    child<QComboBox>(*form, "FontName1")->setEditText(QStringLiteral("No Such Face"));
    child<QCheckBox>(*form, "Under5")->setChecked(true);
    form->colourButton(5)->setColour(QColor(0, 0, 255));
    form->ButtonSaveClick();
    EXPECT_EQ(form->result(), QDialog::Accepted);

    const QByteArray ini = m_folder.readFile(QStringLiteral("Gorvane.ini"));
    // "COLOR6=16711680" is 0xFF0000, so the colour (0, 0, 255) from button 5 is stored with blue
    // in the high byte, and the key's number is the button's index plus one. Under5 becomes
    // STYLE5s, and STYLE2s comes from the default checked Under2. "MONTH12=" shows that even empty
    // picture paths are written.
    for (const char *key : {"LISTFONT=Serif", "COLLAGDEATH=0", "COLLAGBIRTH=1", "TYPEWEEK=1", "FONT1=No Such Face",
                            "STYLE5s=1", "COLOR6=16711680", "MONTH12=", "STYLE2s=1"})
        EXPECT_TRUE(ini.contains(key)) << key;
    const CalendarSettings &s = calendarSettings();
    EXPECT_FALSE(s.markDeaths);
    EXPECT_TRUE(s.verticalWeeks());
    // Font name 1 is the face used for the year role; a face name that does not exist is kept as
    // typed.
    EXPECT_EQ(s.face(CalendarRole::Year), QStringLiteral("No Such Face"));
    // Colour button 5 sets the colour for deaths.
    EXPECT_EQ(s.colour(CalendarRole::Death), QColor(0, 0, 255));

    // A later change cancelled goes back to the confirmed choices, not to those of the first
    // showing, so the window never shows what is not in force.
    form->show();
    child<QComboBox>(*form, "TypeWeek1")->setCurrentIndex(0);
    form->ButtonCancelClick();
    // Cancel restores the list to the value confirmed by Save, not to the value shown when the
    // window was first opened.
    EXPECT_EQ(child<QComboBox>(*form, "TypeWeek1")->currentIndex(), 1);
    EXPECT_TRUE(calendarSettings().verticalWeeks());
}

TEST_F(PreferencesWindow, AnotherLanguageRenamesTheListsAndKeepsTheirPositions)
{
    auto form = openPreferences();
    QComboBox *horz = child<QComboBox>(*form, "HorzLines1");
    horz->setCurrentIndex(6);
    // Loading another language renames the open window's texts while it stays open.
    Localisation::ApplyLanguage(QStringLiteral(GORVANE_SOURCE_DIR "/res/values-de/strings.xml"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Kalendereinstellungen"));
    EXPECT_EQ(horz->currentIndex(), 6);
    // Index 6 shows the text under the key HORZLINES7, the index plus one.
    EXPECT_EQ(horz->currentText(), tx("HORZLINES7"));
    EXPECT_NE(horz->currentText(), QStringLiteral("circular"));
    Localisation::ApplyLanguage(QStringLiteral(GORVANE_SOURCE_DIR "/res/values-en/strings.xml"));
    // Switching back to English restores the English name at the same position.
    EXPECT_EQ(horz->currentText(), QStringLiteral("circular"));
}

} // namespace
