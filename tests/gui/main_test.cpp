// The main window driven as the user drives it: the toolbar and menu, the card grid and its
// drawing, the caption, delete, the editors, find, sort, the data check before the reports,
// the thumbnails loaded in the background, and the printed list. Each step is checked on the
// window and on the data folder.

#include "core/prefs/localisation.h"
#include "core/prefs/texts.h"
#include "core/register/animalregister.h"
#include "core/startup/paths.h"
#include "gui/common/appstate.h"
#include "gui/common/gaugeform.h"
#include "gui/common/iconlist.h"
#include "gui/common/importgedcom.h"
#include "gui/dialogs/findform.h"
#include "gui/dialogs/testform.h"
#include "gui/main/animals.h"
#include "gui/main/cardgrid.h"
#include "gui/main/iconloader.h"
#include "support/tileserver.h"
#include "windowtest.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QBuffer>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <numeric>

#include <sys/stat.h>

using namespace Gorvane;
using namespace Gorvane::Gui;
using namespace Gorvane::Testing;

namespace {

// A data-file line: the name, sex, father, mother and birth date in their places, the rest empty.
QString line(const QString &name, const QString &sex = {}, const QString &father = {}, const QString &mother = {},
             const QString &birth = {})
{
    // Builds 23 empty fields and fills five of them, so the joined line has 22 semicolons and ends
    // in CRLF; line("Rex", "M") gives ";;Rex;;;M" followed by 17 more semicolons. Tests compare
    // the saved data file to these strings byte for byte, so the field count and the line ending
    // must match what the program writes.
    QStringList f(23);
    f[0] = birth;
    f[2] = name;
    f[3] = father;
    f[4] = mother;
    f[5] = sex;
    return f.join(QLatin1Char(';')) + QLatin1String("\r\n");
}

// Fills the whole image with one colour in a format without alpha, so every pixel a test samples
// has that exact colour before any encoding.
QImage filled(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Encodes the image in memory in the named format ("BMP", "JPG") so the bytes can be written as an
// icon or portrait file in the data folder.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Compares only the red, green and blue channels, each within the tolerance, to absorb the small
// shifts from JPEG encoding and scaling; (240, 10, 5) counts as near Qt::red, while (200, 0, 0)
// does not.
bool near(QColor a, QColor b, int tolerance = 24)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

// Each test gets its own temporary data folder in m_folder, writes the register into it and opens
// a fresh main window on it.
class MainWindow : public ::testing::Test
{
protected:
    // The language and the application state are global, and a test may switch to Russian or
    // change AlbumScopeAll and CurrentAnimal, so both are reset before every test.
    void SetUp() override
    {
        Texts::resetToEnglish();
        appState() = AppState{};
    }

    // The folder the program reads its register from, derived from the test's temporary folder.
    QString data() const { return mainDataFolder(m_folder); }
    // Writes the settings file with a dd.mm.yyyy date format and UTF-8 text, then the register
    // itself. A test that needs more settings rewrites the ini afterwards, as the map test does.
    void writeRegister(const QString &lines)
    {
        writeBytes(data() + QStringLiteral("Gorvane.ini"), "[FORMAT]\r\nDATE=dd.mm.yyyy\r\nSYMBOL=UTF8\r\n");
        writeBytes(data() + QStringLiteral("Gorvane.csv"), lines.toUtf8());
    }
    void writeFile(const QString &relative, const QByteArray &bytes) { writeBytes(data() + relative, bytes); }
    bool exists(const QString &relative) const { return QFileInfo::exists(data() + relative); }
    // Decoded as UTF-8 so it can be compared directly with strings built by line().
    QString dataFile() const { return QString::fromUtf8(readBytes(data() + QStringLiteral("Gorvane.csv"))); }

    // The height is always 740 and only the width varies per test. With waitForIcons false the
    // window is returned while icons may still be loading, so a test can act during the load.
    // EXPECT rather than ASSERT is used because a fatal assertion cannot sit in a function that
    // returns a value.
    std::unique_ptr<TAnimals> open(int width = 1024, bool waitForIcons = true)
    {
        auto window = std::make_unique<TAnimals>();
        window->resize(width, 740);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        if (waitForIcons) {
            // The cards on screen ask for their icons as they are drawn.
            EXPECT_TRUE(waitFor([&] { return iconList().holds(0) && !window->iconsLoading(); }));
            focusGrid(*window);
        }
        return window;
    }

    // Key presses go to the focused widget, so Return and arrow keys only reach the grid after
    // this. The wait's result is not checked here; tests that depend on focus assert it
    // themselves.
    static void focusGrid(TAnimals &window)
    {
        window.activateWindow();
        window.grid()->setFocus();
        waitFor([&] { return window.grid()->hasFocus(); }, 2000);
    }

    // Looks up a toolbar button by its object name, such as "ListButton".
    static QToolButton *button(const TAnimals &window, const char *name)
    {
        return window.findChild<QToolButton *>(QLatin1String(name));
    }

    // Maps an animal index to its grid cell. For example, with 3 columns animal 4 is row 4 / 3 =
    // 1, column 4 % 3 = 1. An index past the last animal still yields a cell, which lets tests
    // click empty cells.
    static QRect cellOf(const TAnimals &window, int animal)
    {
        const TCardGrid *grid = window.grid();
        return grid->visualRect(grid->model()->index(animal / grid->columns(), animal % grid->columns()));
    }

    // A temporary folder owned by each test, holding the data folder and any extra files such as
    // the GEDCOM or the PDF.
    Testing::TempDataFolder m_folder;
};

TEST_F(MainWindow, ToolbarHasTwoRowsOfButtonsWithLocalisedHintsAndTheMenuItsItems)
{
    writeRegister(line(QStringLiteral("Rex"), QStringLiteral("M")));
    auto window = open();
    const QList<QToolBar *> bars = window->findChildren<QToolBar *>();
    ASSERT_EQ(bars.size(), 2);
    // A break before the second bar puts it on its own row below the first.
    EXPECT_EQ(window->toolBarBreak(bars.at(1)), true);
    const QStringList rows[] = {texts({"List", "Tree", "Glob", "Genr", "Mate", "Caln", "Foto", "Kino", "File", "Rich"}),
                                texts({"Edit", "Dele", "Find", "Sort", "Prin", "Tune", "Help", "Info", "Exit"})};
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(bars.at(r)->iconSize(), QSize(48, 48));
        QStringList names;
        for (QAction *a : bars.at(r)->actions())
            names.append(a->objectName().chopped(6));
        EXPECT_EQ(names, rows[r]);
    }
    const std::pair<const char *, const char *> hints[] = {
        {"ListButton", "Add person"}, {"TreeButton", "Family tree"}, {"GlobButton", "Map"},
        {"GenrButton", "List of generations"}, {"MateButton", "Test mating"}, {"CalnButton", "Calendar"}, {"FotoButton", "Photo album"},
        {"KinoButton", "Video album"}, {"FileButton", "Files album"}, {"RichButton", "Family History"},
        {"EditButton", "Edit"}, {"DeleButton", "Delete"}, {"FindButton", "Find"}, {"SortButton", "Sort"},
        {"PrinButton", "Print"}, {"TuneButton", "Preferences"}, {"HelpButton", "Help"}, {"InfoButton", "About"},
        {"ExitButton", "Exit"}};
    for (const auto &[name, hint] : hints)
        EXPECT_EQ(button(*window, name)->toolTip(), QLatin1String(hint)) << name;

    QStringList items;
    for (QAction *a : window->popupMenu()->actions())
        items.append(a->isSeparator() ? QStringLiteral("-") : a->objectName() + QLatin1Char('=') + a->text());
    EXPECT_EQ(items, texts({"New1=Add person", "Tree1=Family tree", "Genr1=List of generations",
                                  "Mate1=Test mating", "Foto1=Photo album", "Kino1=Video album", "File1=Files album",
                                  "Rich1=Family History", "Edit1=Edit", "Dele1=Delete", "Find1=Find", "Sort1=Sort",
                                  "Print1=Print", "-", "Tune1=Preferences"}));

    // Another language renames hints and items at once.
    Localisation::ApplyLanguage(paths().exeFolder + QStringLiteral("res/values-ru/strings.xml"));
    // Only requires that the hint differs from the English one; the translated text itself is not
    // checked.
    const QString russian = tx("list_button_hint");
    EXPECT_NE(russian, QStringLiteral("Add person"));
    EXPECT_EQ(button(*window, "ListButton")->toolTip(), russian);
    EXPECT_EQ(window->popupMenu()->actions().first()->text(), russian);
    // Applying a language file that does not exist brings the English texts back, as the next line
    // checks.
    Localisation::ApplyLanguage(QStringLiteral("/nonexistent/strings.xml"));
    EXPECT_EQ(button(*window, "ListButton")->toolTip(), QStringLiteral("Add person"));
}

TEST_F(MainWindow, TreeMapNotesCalendarAndAlbumButtonsOpenTheirWindows)
{
    writeRegister(line(QStringLiteral("Rex"), QStringLiteral("M")));
    // The map's tiles come from a server of the test's own.
    TileServer tiles;
    // Rewrites the settings written just above, adding a map section that points the tiles at the
    // local server.
    writeFile(QStringLiteral("Gorvane.ini"),
              "[FORMAT]\r\nDATE=dd.mm.yyyy\r\nSYMBOL=UTF8\r\n[MAP]\r\nTILESERVER=" + tiles.baseUrl().toUtf8() + "\r\n");
    auto window = open();
    // One toolbar button, the class of the window it must open and, for the albums only, the
    // caption that shows the general album; nullptr skips the album checks.
    struct Opened
    {
        const char *button;
        const char *windowClass;
        const char *caption; // the general album's, without a name
    };
    const Opened buttons[] = {{"TreeButton", "Gorvane::TTreeBmpForm", nullptr},
                              {"GlobButton", "Gorvane::TGlobOSM", nullptr},
                              {"RichButton", "Gorvane::TRichForm", nullptr},
                              {"CalnButton", "Gorvane::TCalnForm", nullptr},
                              {"FotoButton", "Gorvane::TFotoForm", "Photo album"},
                              {"KinoButton", "Gorvane::TKinoForm", "Video album"},
                              {"FileButton", "Gorvane::TFileForm", "Files album"}};
    for (const Opened &b : buttons) {
        // Cleared before every click, so a true value at the check below can only come from this
        // button.
        appState().AlbumScopeAll = false;
        // Every modal window opened during the click is closed by closeIt, and its class and title
        // are recorded.
        ModalWatch watch(closeIt);
        QTest::mouseClick(button(*window, b.button), Qt::LeftButton);
        EXPECT_TRUE(watch.classes().contains(QLatin1String(b.windowClass)))
            << b.button << " showed " << watch.classes().join(QLatin1Char(' ')).toStdString();
        if (b.caption) {
            EXPECT_TRUE(appState().AlbumScopeAll) << b.button;
            EXPECT_TRUE(watch.titles().contains(QLatin1String(b.caption))) << b.button;
        }
    }
    // FileButton is the last in the table and sets the flag again, so it is still set after the
    // loop.
    EXPECT_TRUE(appState().AlbumScopeAll);
}

TEST_F(MainWindow, CardsAreLaidOutForTheWidthAndAnEmptyCellKeepsTheCurrentAnimal)
{
    QString lines;
    for (const char *name : {"A", "B", "C", "D", "E"})
        lines += line(QLatin1String(name), QStringLiteral("M"));
    writeRegister(lines);
    auto window = open(650);
    TCardGrid *grid = window->grid();
    EXPECT_EQ(grid->width(), 650);
    // 650 pixels hold three cards side by side, so five animals take two rows with one empty cell.
    EXPECT_EQ(grid->columns(), 3);
    EXPECT_EQ(grid->rows(), 2);

    // Animal 4 sits in row 1, column 1 at three columns.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellOf(*window, 4).center());
    EXPECT_EQ(appState().CurrentAnimal, 4);
    // Cell 5 holds no animal: the grid selects the empty cell, but the current animal stays 4.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellOf(*window, 5).center());
    EXPECT_EQ(grid->selectedIndex(), 5);
    EXPECT_EQ(appState().CurrentAnimal, 4);

    // Wider: one row of five, the same animal selected.
    grid->selectAnimal(4);
    // At 1050 pixels all five cards fit on one row; the layout changes after the resize is
    // processed, hence the wait.
    window->resize(1050, 740);
    ASSERT_TRUE(waitFor([&] { return grid->columns() == 5; }));
    EXPECT_EQ(grid->rows(), 1);
    EXPECT_EQ(grid->selectedIndex(), 4);
}

TEST_F(MainWindow, EveryColumnIsWholeBesideTheScrollBar)
{
    QString lines;
    for (int i = 0; i < 60; ++i) {
        // The sex cycles F, M, M, and the birth year cycles 2010 to 2019; for example, i = 7 gives
        // 10 + 7 = 17, padded to two digits, so "01.02.2017".
        lines += line(QStringLiteral("Dog %1").arg(i), i % 3 ? QStringLiteral("M") : QStringLiteral("F"),
                      QString(), QString(), QStringLiteral("01.02.20%1").arg(10 + i % 10, 2, 10, QLatin1Char('0')));
        // Hue steps of 6 give 60 distinct icon colours from 0 to 354.
        writeFile(QStringLiteral("icon/Dog %1.bmp").arg(i), encoded(filled(QSize(64, 64), QColor::fromHsv(i * 6, 160, 220)), "BMP"));
    }
    writeRegister(lines);
    auto window = open(1600);
    TCardGrid *grid = window->grid();
    // 1600 pixels less the frame and the vertical scroll bar hold seven columns of 200.
    ASSERT_TRUE(waitFor([&] { return grid->verticalScrollBar()->isVisible(); }));
    EXPECT_EQ(grid->columns(), 7);
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
    const QRect last = cellOf(*window, grid->columns() - 1);
    // The last column's right edge stays inside the viewport, so no card is cut off by the scroll
    // bar.
    EXPECT_LE(last.right(), grid->viewport()->width() - 1);
    // A screenshot is saved only when the variable names a folder.
    if (const QString folder = qEnvironmentVariable("GORVANE_SCREENSHOTS"); !folder.isEmpty())
        window->grab().save(folder + QStringLiteral("/main-1600.png"));

    // Few enough animals for one screen: no scroll bar, and the room it took holds a column.
    window.reset();
    // The first window is destroyed before the register is rewritten, and a window is opened on
    // the two-animal file.
    writeRegister(line(QStringLiteral("A")) + line(QStringLiteral("B")));
    window = open(1610);
    EXPECT_FALSE(window->grid()->verticalScrollBar()->isVisible());
    EXPECT_EQ(window->grid()->columns(), 8);
}

TEST_F(MainWindow, CardsAreDrawnBySexWithIconNameAndLines)
{
    writeRegister(line(QStringLiteral("Max"), QStringLiteral("M"), {}, {}, QStringLiteral("01.02.2003"))
                  + line(QStringLiteral("Bella"), QStringLiteral("F"), QStringLiteral("Max"))
                  + line(QStringLiteral("Champion Very Long Name of Misty Hill"))
                  + line(QStringLiteral("Sel"), QStringLiteral("M")));
    // Max's icon: red with a white square, which the card shows through.
    QImage icon = filled(QSize(64, 64), Qt::red);
    QPainter(&icon).fillRect(24, 24, 16, 16, Qt::white);
    writeFile(QStringLiteral("icon/Max.bmp"), encoded(icon, "BMP"));
    auto window = open();
    TCardGrid *grid = window->grid();
    grid->selectAnimal(3);
    ASSERT_TRUE(grid->hasFocus());
    const QImage shot = grid->viewport()->grab().toImage();
    const int h = QFontMetrics(grid->cardFont()).height();

    // Expected background colour of each card, sampled at its lower right corner. Animal 3 is male
    // like animal 0 but is the selected card in a focused grid, which is why it is selected and
    // focus is asserted first.
    const QColor expected[] = {QColor(156, 254, 255), QColor(245, 0, 255), QColor(0, 128, 0), QColor(0, 0, 255)};
    for (int i = 0; i < 4; ++i) {
        const QRect cell = cellOf(*window, i);
        // Three pixels in from the right and two up from the bottom lie on the card's background,
        // clear of text and icon.
        EXPECT_EQ(QColor(shot.pixel(cell.right() - 3, cell.bottom() - 2)), expected[i]) << i;
    }
    // The icon at the card's inner corner, white let through.
    const QPoint corner = cellOf(*window, 0).topLeft() + QPoint(h / 2, h / 2);
    EXPECT_TRUE(near(shot.pixel(corner + QPoint(4, 50)), Qt::red));
    // (32, 32) lies inside the white square at 24 to 39, so the card's own colour must show there.
    EXPECT_EQ(QColor(shot.pixel(corner + QPoint(32, 32))), expected[0]);

    // Max has a birth line beside the icon; Bella has none there, but a father line below.
    auto inked = [&](const QRect &area, QColor background) {
        // Scans row by row and stops at the first pixel that differs.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (QColor(shot.pixel(x, y)) != background)
                    return true;
        return false;
    };
    // A strip 100 pixels wide and one line high, placed relative to the card's inner corner. A dx
    // of 64 is just right of the 64-pixel icon; a dx of 1 with a dy of 70 is below the icon.
    auto lineArea = [&](int animal, int dx, int dy) {
        const QRect cell = cellOf(*window, animal);
        // The strip is h - 2 high so it stays within a single text line.
        return QRect(cell.left() + h / 2 + dx, cell.top() + h / 2 + dy, 100, h - 2);
    };
    // Max has a birth date, so the line beside his icon has ink. Bella has none there, but her
    // father line is inked below the icon, and the line under that is empty.
    EXPECT_TRUE(inked(lineArea(0, 64, 30), expected[0]));
    EXPECT_FALSE(inked(lineArea(1, 64, 30), expected[1]));
    EXPECT_TRUE(inked(lineArea(1, 1, 70), expected[1]));
    EXPECT_FALSE(inked(lineArea(1, 1, 90), expected[1]));

    // A name too long for the card starts at its inner left edge; a short one is centred.
    auto firstInk = [&](int animal) {
        const QRect cell = cellOf(*window, animal);
        const QColor background = expected[animal];
        for (int x = cell.left(); x <= cell.right(); ++x)
            for (int y = cell.top() + h / 2 + 1; y < cell.top() + h / 2 + h; ++y)
                if (QColor(shot.pixel(x, y)) != background)
                    return x - cell.left();
        return -1;
    };
    // The long name starts at the inner edge, within two pixels of h / 2; the short name "Bella"
    // is centred, beginning more than 60 pixels in.
    EXPECT_LE(firstInk(2), h / 2 + 2);
    EXPECT_GT(firstInk(1), 60);
}

TEST_F(MainWindow, CaptionShowsTheCountAndTheSelectedAnimal)
{
    QString lines;
    for (int i = 1; i <= 12; ++i)
        lines += line(i == 3 ? QStringLiteral("Rex") : i == 5 ? QStringLiteral("  ") : QStringLiteral("A%1").arg(i));
    writeRegister(lines);
    auto window = open();
    TCardGrid *grid = window->grid();
    // A caption reads [count:position] - name, with a 1-based position: cell 2 holds Rex, so
    // "[12:3] - Rex". Cells with no usable name show the application name.
    const std::pair<int, QString> cases[] = {
        {2, QStringLiteral("[12:3] - Rex")}, {0, QStringLiteral("[12:1] - A1")},
        {4, tx("app_name")},  // a blank name
        {13, tx("app_name")}, // past the last animal
    };
    for (const auto &[cell, caption] : cases) {
        // setCurrentIndex is used rather than selectAnimal, so the cursor can also be placed on
        // cell 13, past the last animal.
        grid->setCurrentIndex(grid->model()->index(cell / grid->columns(), cell % grid->columns()));
        // The caption is refreshed by IdleProc, called directly here instead of waiting for the
        // application to go idle.
        window->IdleProc();
        EXPECT_EQ(window->windowTitle(), caption) << cell;
    }
}

TEST_F(MainWindow, DeleteAsksThenRemovesTheAnimalItsFilesAndItsChildrensLinks)
{
    // Rex names Max as father and Ida names Max as mother, so deleting Max must clear both links.
    writeRegister(line(QStringLiteral("Max"), QStringLiteral("M")) + line(QStringLiteral("Rex"), QStringLiteral("M"), QStringLiteral("Max"))
                  + line(QStringLiteral("Ida"), QStringLiteral("F"), {}, QStringLiteral("Max")));
    // Max's portrait, bitmap, icons, notes and the contents of his album folders.
    const QStringList maxFiles = texts({"foto/Max.jpg", "foto/Max.bmp", "icon/Max.bmp", "icon/Max.jpg", "text/Max.txt",
                                  "fotos/Max/a.jpg", "video/Max/a.avi", "files/Max/a.pdf"});
    for (const QString &file : maxFiles)
        writeFile(file, "x");
    writeFile(QStringLiteral("foto/Rex.jpg"), "x");
    const QString before = dataFile();
    auto window = open();
    window->grid()->selectAnimal(0);

    {
        // Cancel must leave the register, the data file and Max's files untouched.
        ModalWatch cancel([](QWidget *box) { press(box, QMessageBox::Cancel); });
        QTest::mouseClick(button(*window, "DeleButton"), Qt::LeftButton);
        ASSERT_TRUE(cancel.seen());
        EXPECT_EQ(cancel.titles().first(), QStringLiteral("Max"));
        EXPECT_EQ(cancel.texts().first(), QStringLiteral("Remove Person?"));
        EXPECT_EQ(animalRegister().count(), 3);
        EXPECT_EQ(dataFile(), before);
        EXPECT_TRUE(exists(QStringLiteral("foto/Max.jpg")));
    }
    {
        ModalWatch ok([](QWidget *box) { press(box, QMessageBox::Ok); });
        QTest::mouseClick(button(*window, "DeleButton"), Qt::LeftButton);
        ASSERT_TRUE(ok.seen());
    }
    // Max's line is gone, and the father and mother fields of Rex and Ida are now empty.
    EXPECT_EQ(dataFile(), line(QStringLiteral("Rex"), QStringLiteral("M")) + line(QStringLiteral("Ida"), QStringLiteral("F")));
    for (const QString &file : maxFiles)
        EXPECT_FALSE(exists(file)) << file.toStdString();
    for (const char *folder : {"fotos/Max", "video/Max", "files/Max"})
        EXPECT_FALSE(exists(QLatin1String(folder))) << folder;
    EXPECT_TRUE(exists(QStringLiteral("foto/Rex.jpg")));
    // The icon list shrinks along with the register, to two rows.
    EXPECT_EQ(iconList().count(), 2);
    window->IdleProc();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("[2:1] - Rex"));
    // The animal that followed the deleted one, Rex, is now at index 0 and current.
    EXPECT_EQ(appState().CurrentAnimal, 0);

    // The last animal is never deleted, and nothing is asked.
    ModalWatch second([](QWidget *box) { press(box, QMessageBox::Ok); });
    // Rex is deleted after confirmation, leaving only Ida.
    QTest::mouseClick(button(*window, "DeleButton"), Qt::LeftButton);
    ASSERT_TRUE(second.seen());
    // The click returns once anything it opened was answered: nothing was.
    QTest::mouseClick(button(*window, "DeleButton"), Qt::LeftButton);
    // Still one recorded window, the confirmation for Rex, so the click on the last animal opened
    // nothing.
    EXPECT_EQ(second.classes().size(), 1);
    EXPECT_EQ(dataFile(), line(QStringLiteral("Ida"), QStringLiteral("F")));
}

TEST_F(MainWindow, EnterAndDoubleClickOpenTheCardEditor)
{
    writeRegister(line(QStringLiteral("Rex"), QStringLiteral("M")) + line(QStringLiteral("Ida"), QStringLiteral("F")));
    const QString before = dataFile();
    auto window = open();
    // Return opens the editor for the current animal; the double-click first selects animal 1 and
    // opens its editor.
    for (bool doubleClick : {false, true}) {
        ModalWatch watch(closeIt);
        if (doubleClick)
            QTest::mouseDClick(window->grid()->viewport(), Qt::LeftButton, {}, cellOf(*window, 1).center());
        else
            QTest::keyClick(window->grid(), Qt::Key_Return);
        ASSERT_TRUE(watch.seen()) << doubleClick;
#if __has_include("gui/card/animalform.h")
        EXPECT_EQ(watch.classes().first(), QStringLiteral("Gorvane::TAnimalForm"));
#endif
    }
    // The double-click on cell 1 made animal 1 current.
    EXPECT_EQ(appState().CurrentAnimal, 1);
    // Left without saving: the data file is as it was.
    EXPECT_EQ(dataFile(), before);
}

#if __has_include("gui/card/animalform.h") && __has_include("gui/card/animalnewform.h")
TEST_F(MainWindow, AddRenameAndDeleteThroughTheCardEditorsSaveTheDataFileEachTime)
{
    writeRegister(line(QStringLiteral("Max"), QStringLiteral("M")) + line(QStringLiteral("Rex"), QStringLiteral("M"), QStringLiteral("Max")));
    writeFile(QStringLiteral("foto/Max.jpg"), encoded(filled(QSize(40, 30), Qt::red), "JPG"));
    auto window = open();
    // Types NAME into the editor's name field and saves.
    auto saveAs = [](const QString &name) {
        // Selects the existing name so the typed text replaces it, then saves with the editor's
        // ListButton.
        return [name](QWidget *form) {
            auto *edit = form->findChild<QLineEdit *>(QStringLiteral("EditNAM"));
            edit->selectAll();
            QTest::keyClicks(edit, name);
            QTest::mouseClick(form->findChild<QToolButton *>(QStringLiteral("ListButton")), Qt::LeftButton);
        };
    };

    {
        ModalWatch add(saveAs(QStringLiteral("Luna")));
        QTest::mouseClick(button(*window, "ListButton"), Qt::LeftButton);
        // Only the editor for a new card opens, and its save closes it.
        ASSERT_EQ(add.classes(), QStringList{QStringLiteral("Gorvane::TAnimalNewForm")});
    }
    EXPECT_EQ(dataFile(), line(QStringLiteral("Max"), QStringLiteral("M")) + line(QStringLiteral("Rex"), QStringLiteral("M"), QStringLiteral("Max"))
                              + line(QStringLiteral("Luna")));
    EXPECT_EQ(window->grid()->selectedIndex(), 2);
    window->IdleProc();
    // Luna is the third of three animals.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("[3:3] - Luna"));

    window->grid()->selectAnimal(0);
    {
        ModalWatch rename(saveAs(QStringLiteral("Maximus")));
        QTest::mouseClick(button(*window, "EditButton"), Qt::LeftButton);
        ASSERT_EQ(rename.classes(), QStringList{QStringLiteral("Gorvane::TAnimalForm")});
    }
    EXPECT_EQ(dataFile(), line(QStringLiteral("Maximus"), QStringLiteral("M"))
                              + line(QStringLiteral("Rex"), QStringLiteral("M"), QStringLiteral("Maximus")) + line(QStringLiteral("Luna")));
    // Max's portrait is moved to the new name rather than left behind.
    EXPECT_TRUE(exists(QStringLiteral("foto/Maximus.jpg")));
    EXPECT_FALSE(exists(QStringLiteral("foto/Max.jpg")));
    // The card saved is the card selected.
    EXPECT_EQ(window->grid()->selectedIndex(), 0);
    EXPECT_EQ(appState().CurrentAnimal, 0);

    {
        ModalWatch remove([](QWidget *box) { press(box, QMessageBox::Ok); });
        QTest::mouseClick(button(*window, "DeleButton"), Qt::LeftButton);
        ASSERT_TRUE(remove.seen());
    }
    EXPECT_EQ(dataFile(), line(QStringLiteral("Rex"), QStringLiteral("M")) + line(QStringLiteral("Luna")));
    // Deleting the renamed animal also removes the portrait that was moved to its new name.
    EXPECT_FALSE(exists(QStringLiteral("foto/Maximus.jpg")));
}
#endif

// A data file that cannot be read is shown as the placeholder row, and nothing the user does
// afterwards saves over it.
TEST_F(MainWindow, AfterAFailedLoadNothingIsSavedOverTheUnreadFile)
{
    // Settings without a date format, written before the data file exists.
    writeBytes(data() + QStringLiteral("Gorvane.ini"), "[FORMAT]\r\nSYMBOL=UTF8\r\n");
    // mkfifo does not create parent folders, so the data folder must already exist.
    QDir().mkpath(data());
    const QByteArray dataFile = QFile::encodeName(data() + QStringLiteral("Gorvane.csv"));
    // Replaces the data file with a named pipe, which the load refuses; mkfifo returns 0 on
    // success.
    ASSERT_EQ(::mkfifo(dataFile.constData(), 0600), 0);
    std::unique_ptr<TAnimals> window;
    {
        ModalWatch loadError([](QWidget *box) { press(box, QMessageBox::Ok); });
        window = open();
        // Waits for the message box rather than asserting at once.
        ASSERT_TRUE(waitFor([&] { return loadError.seen(); }));
        EXPECT_TRUE(loadError.texts().constFirst().contains(QStringLiteral("not a regular file")));
    }
    // After the failed load the register holds only the placeholder row.
    EXPECT_TRUE(animalRegister().isPlaceholderOnly());

    // A new animal: the editor says why it cannot store it and stays open.
    QStringList refusals;
    {
        // Handles every modal window during the add: message boxes are answered, and the editor is
        // filled on its first appearance and left on its next.
        ModalWatch add([&refusals](QWidget *w) {
            if (auto *box = qobject_cast<QMessageBox *>(w)) {
                // Leaving the typed card asks first: its changes are thrown away.
                if (box->objectName() == QLatin1String("DiscardQuestion")) {
                    press(box, QMessageBox::Discard);
                    return;
                }
                // Every message other than the discard question is recorded, so exactly one
                // refusal is expected.
                refusals.append(box->text());
                press(box, QMessageBox::Ok);
                return;
            }
            // The editor: the name typed and saved once (from outside the watch, which then
            // answers the message), then left with Back when it shows again.
            auto *edit = w->findChild<QLineEdit *>(QStringLiteral("EditNAM"));
            // A non-empty name means the editor is showing again after the refusal, so it is left
            // this time.
            if (!edit->text().isEmpty()) {
                // From outside the watch too: Back asks, and the watch answers.
                QTimer::singleShot(0, w, [w] { qobject_cast<QDialog *>(w)->reject(); });
                return;
            }
            QTest::keyClicks(edit, QStringLiteral("Luna"));
            QTimer::singleShot(0, w, [w] {
                QTest::mouseClick(w->findChild<QToolButton *>(QStringLiteral("ListButton")), Qt::LeftButton);
            });
        });
        QTest::mouseClick(button(*window, "ListButton"), Qt::LeftButton);
    }
    // The discard question is answered without being recorded, so only the refusal to store is
    // counted.
    ASSERT_EQ(refusals.size(), 1);
    EXPECT_TRUE(refusals.first().contains(QStringLiteral("could not be read"))) << refusals.first().toStdString();
    EXPECT_TRUE(animalRegister().isPlaceholderOnly());

    // A sort is refused as well.
    {
        // Message boxes are confirmed; the sort dialog gets the second sort option and its Sort
        // button, clicked from a zero timer once the dialog is running.
        ModalWatch sort([](QWidget *w) {
            if (qobject_cast<QMessageBox *>(w)) {
                press(w, QMessageBox::Ok);
                return;
            }
            clickRadio(w->findChild<QRadioButton *>(QStringLiteral("SortItem2")));
            QTimer::singleShot(0, w, [w] {
                QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("SortBtn")), Qt::LeftButton);
            });
        });
        QTest::mouseClick(button(*window, "SortButton"), Qt::LeftButton);
        // The sort dialog and the refusal message are the only two windows shown.
        ASSERT_EQ(sort.classes().size(), 2);
    }
    struct stat st {};
    // stat reads the path itself, so a pipe reported here means the data file was never replaced
    // by a regular file.
    ASSERT_EQ(::stat(dataFile.constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the data file is what it was";
    // Hidden files are listed only with QDir::Hidden; none ending in .tmp may be left in the data
    // folder.
    EXPECT_TRUE(QDir(data()).entryList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden).isEmpty());
}

// The import replaces every animal: it asks first, and Cancel keeps the register.
TEST_F(MainWindow, GedcomImportAsksBeforeReplacingTheAnimals)
{
    writeRegister(line(QStringLiteral("Max"), QStringLiteral("M")) + line(QStringLiteral("Rex"), QStringLiteral("M")));
    // The GEDCOM file lives outside the data folder, in the temporary root.
    const QString gedcom = m_folder.root() + QStringLiteral("family.ged");
    // One person, Luna, female, between the header and the trailer.
    writeBytes(gedcom, "0 HEAD\n0 @I1@ INDI\n1 NAME Luna\n1 SEX F\n0 TRLR\n");
    auto window = open();
    const QString before = dataFile();
    {
        ModalWatch ask([](QWidget *box) { press(box, QMessageBox::Cancel); });
        EXPECT_FALSE(Gui::importGedcomFile(window.get(), gedcom, TextEncoding::Utf8));
        ASSERT_EQ(ask.classes(), QStringList{QStringLiteral("QMessageBox")});
        // The question mentions the count of animals that would be replaced, here 2.
        EXPECT_TRUE(ask.texts().constFirst().contains(QStringLiteral("2")));
    }
    EXPECT_EQ(dataFile(), before);
    EXPECT_EQ(animalRegister().count(), 2);
    {
        ModalWatch ask([](QWidget *box) { press(box, QMessageBox::Ok); });
        EXPECT_TRUE(Gui::importGedcomFile(window.get(), gedcom, TextEncoding::Utf8));
        EXPECT_TRUE(ask.seen());
    }
    // The import replaced both animals with Luna alone.
    EXPECT_EQ(dataFile(), line(QStringLiteral("Luna"), QStringLiteral("F")));
    window->IdleProc();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("[1:1] - Luna")) << "the window shows the imported register";
}

TEST_F(MainWindow, IconsComeFromTheIconThenThePortraitThenThePortraitBitmap)
{
    writeRegister(line(QStringLiteral("A")) + line(QStringLiteral("B")) + line(QStringLiteral("C")) + line(QStringLiteral("D"))
                  + line(QStringLiteral("E")));
    // A has both an icon and a portrait, and the blue icon must win. B has a portrait and a
    // bitmap, and the red portrait must win. C has only the green bitmap. D has nothing, and E has
    // a portrait that cannot be decoded.
    writeFile(QStringLiteral("icon/A.bmp"), encoded(filled(QSize(100, 80), Qt::blue), "BMP"));
    writeFile(QStringLiteral("foto/A.jpg"), encoded(filled(QSize(300, 200), Qt::red), "JPG"));
    writeFile(QStringLiteral("foto/B.jpg"), encoded(filled(QSize(300, 200), Qt::red), "JPG"));
    writeFile(QStringLiteral("foto/B.bmp"), encoded(filled(QSize(30, 20), Qt::green), "BMP"));
    writeFile(QStringLiteral("foto/C.bmp"), encoded(filled(QSize(30, 20), Qt::green), "BMP"));
    writeFile(QStringLiteral("foto/E.jpg"), "not a picture");
    auto window = open();
    const QColor expected[] = {Qt::blue, Qt::red, Qt::green};
    for (int row = 0; row < 3; ++row) {
        const QImage icon = iconList().icon(row);
        // Every icon is scaled to 64 by 64, whatever its source size: 100 by 80, 300 by 200 or 30
        // by 20.
        ASSERT_EQ(icon.size(), QSize(64, 64)) << row;
        EXPECT_TRUE(near(icon.pixel(32, 32), expected[row])) << row;
    }
    // Neither a missing picture nor an unreadable one yields an icon.
    EXPECT_TRUE(iconList().icon(3).isNull());
    EXPECT_TRUE(iconList().icon(4).isNull());
}

TEST_F(MainWindow, OnlyTheCardsOnScreenLoadTheirIconsAndScrollingFillsThemIn)
{
    QString lines;
    // One large portrait is shared by all 300 animals, so reading every one would take noticeably
    // long.
    const QByteArray portrait = encoded(filled(QSize(800, 600), Qt::darkCyan), "JPG");
    for (int i = 0; i < 300; ++i) {
        lines += line(QStringLiteral("Dog %1").arg(i), QStringLiteral("M"));
        writeFile(QStringLiteral("foto/Dog %1.jpg").arg(i), portrait);
    }
    writeRegister(lines);
    auto window = open(1024, false);
    focusGrid(*window);
    // The arrow key is handled before the icon load finishes.
    QTest::keyClick(window->grid(), Qt::Key_Right);
    EXPECT_EQ(window->grid()->selectedIndex(), 1) << "usable while the icons load";
    ASSERT_TRUE(waitFor([&] { return iconList().holds(0) && !window->iconsLoading(); }));
    EXPECT_TRUE(near(iconList().icon(0).pixel(32, 32), Qt::darkCyan));
    // Animal 299 lies far below the visible rows and is never requested.
    EXPECT_FALSE(iconList().holds(299)) << "a card far below the window is not read";

    // A change while icons load waits for nothing: an icon read for a row that holds another
    // animal by then is dropped.
    window->grid()->selectAnimal(299);
    ModalWatch remove([](QWidget *box) { press(box, QMessageBox::Ok); });
    QTest::mouseClick(button(*window, "DeleButton"), Qt::LeftButton);
    ASSERT_TRUE(remove.seen());
    // After the delete, 298 is the last animal; its icon must be Dog 298's portrait, not a stale
    // one.
    window->grid()->selectAnimal(298);
    ASSERT_TRUE(waitFor([&] { return iconList().holds(298) && !window->iconsLoading(); }));
    EXPECT_TRUE(near(iconList().icon(298).pixel(32, 32), Qt::darkCyan));
}

TEST(IconList, HoldsABoundedNumberOfIconsThatFollowTheirRows)
{
    Testing::TempDataFolder folder;
    TAnimalRegister reg;
    // Ten rows more than the list can hold, each named N and its index.
    for (int i = 0; i < IconList::Capacity + 10; ++i) {
        AnimalValues v;
        v[size_t(Field::NAM)] = QStringLiteral("N%1").arg(i);
        reg.AppendAnimal(v);
    }
    IconList icons(reg);
    QImage red(64, 64, QImage::Format_RGB32);
    red.fill(Qt::red);
    for (int row = 0; row < reg.count(); ++row)
        icons.setIcon(row, row == 5 ? red : QImage());
    // The oldest make room for the newest.
    EXPECT_FALSE(icons.holds(0));
    // Rows 0 and 5 were among the ten set first, so they are no longer held.
    EXPECT_FALSE(icons.holds(5));
    EXPECT_TRUE(icons.holds(reg.count() - 1));
    icons.setIcon(20, red);
    // The icon follows its animal from row 20 to row 21 when the register swaps them.
    reg.SwapAnimals(20, 21);
    EXPECT_TRUE(icons.holds(21));
    EXPECT_EQ(icons.icon(21).pixel(0, 0), red.pixel(0, 0));
    // An icon read for a name the row no longer has is dropped.
    icons.deliver({30}, {QStringLiteral("someone else")}, {red});
    EXPECT_NE(icons.icon(30).pixel(0, 0), red.pixel(0, 0));
}

TEST(IconLoader, HandsBackEveryRowAskedForWithItsName)
{
    Testing::TempDataFolder folder;
    QStringList names;
    QList<int> rows;
    for (int i = 0; i < 40; ++i) {
        names.append(QStringLiteral("N%1").arg(i));
        // Rows are requested in reverse order, 39 down to 0, paired by position with N0 to N39.
        rows.append(39 - i);
    }
    IconLoader loader;
    QList<int> got;
    QObject::connect(&loader, &IconLoader::iconsLoaded,
                     [&](const QList<int> &batch, const QStringList &batchNames, const QList<QImage> &icons) {
                         EXPECT_EQ(batch.size(), icons.size());
                         for (qsizetype i = 0; i < batch.size(); ++i)
                             EXPECT_EQ(batchNames.at(i), names.at(39 - batch.at(i)));
                         // Batches may arrive in several signals, so the rows are collected until
                         // loading ends.
                         got += batch;
                     });
    loader.request(rows, names, paths());
    ASSERT_TRUE(waitFor([&] { return !loader.isLoading(); }));
    std::sort(got.begin(), got.end());
    QList<int> all(40);
    std::iota(all.begin(), all.end(), 0);
    // After sorting, the collected rows equal 0 to 39, so every row came back exactly once.
    EXPECT_EQ(got, all);
}

TEST_F(MainWindow, FindSaysWhenNothingFurtherMatchesAndOffersToStartAgain)
{
    // "ex" matches Rex and Alex but not Max.
    writeRegister(line(QStringLiteral("Rex"), QStringLiteral("M")) + line(QStringLiteral("Alex"), QStringLiteral("M"))
                  + line(QStringLiteral("Max"), QStringLiteral("M")));
    auto window = open();
    window->grid()->selectAnimal(0);
    QString wanted = QStringLiteral("ex");
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    QStringList messages;
    ModalWatch boxes([&](QWidget *w) {
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            messages.append(box->text());
            // Presses the chosen answer if the box has that button, and otherwise Ok.
            press(box, box->button(answer) ? answer : QMessageBox::Ok);
        }
    });
    // Only the find dialog is filled in; the message boxes are left to the other watch.
    ModalWatch find([&](QWidget *dialog) {
        if (!qobject_cast<TFindForm *>(dialog))
            return;
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("EditName"));
        name->setText(wanted);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("FindBtn")), Qt::LeftButton);
        // Nothing found: still open, so leave it.
        if (dialog->isVisible())
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("CancelBtn")), Qt::LeftButton);
    });
    const auto findOnce = [&] {
        messages.clear();
        QTest::mouseClick(button(*window, "FindButton"), Qt::LeftButton);
    };

    findOnce();
    EXPECT_TRUE(messages.isEmpty());
    // The search starts after the current card, so from Rex it finds Alex.
    EXPECT_EQ(window->grid()->selectedIndex(), 1);
    EXPECT_EQ(appState().CurrentAnimal, 1);

    // From Alex nothing further matches: the user is told and declines to start again.
    findOnce();
    EXPECT_EQ(messages, texts({"No further animal matches. Search again from the first card?"}));
    // Declining the offer leaves Alex current.
    EXPECT_EQ(appState().CurrentAnimal, 1);

    // Accepting goes round to Rex.
    answer = QMessageBox::Ok;
    findOnce();
    // Only the offer to start again was shown; the search then found Rex.
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(window->grid()->selectedIndex(), 0);
    EXPECT_EQ(appState().CurrentAnimal, 0);

    // A text no animal holds is said to match nothing, without an offer.
    wanted = QStringLiteral("zzz");
    findOnce();
    // Only this message appears, and the selection stays on Rex.
    EXPECT_EQ(messages, texts({"No animal matches."}));
    EXPECT_EQ(appState().CurrentAnimal, 0);
    // The find dialog was opened once per search, four times in all.
    EXPECT_EQ(find.classes().size(), 4);
}

TEST_F(MainWindow, SortKeepsTheSelectedAnimalSelected)
{
    writeRegister(line(QStringLiteral("Max"), QStringLiteral("M")) + line(QStringLiteral("Zed"), QStringLiteral("M"))
                  + line(QStringLiteral("Bella"), QStringLiteral("F")) + line(QStringLiteral("Alf"), QStringLiteral("M")));
    auto window = open();
    window->grid()->selectAnimal(1); // Zed
    ModalWatch sort([](QWidget *dialog) {
        clickRadio(dialog->findChild<QRadioButton *>(QStringLiteral("SortItem2")));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("SortBtn")), Qt::LeftButton);
    });
    QTest::mouseClick(button(*window, "SortButton"), Qt::LeftButton);
    ASSERT_TRUE(sort.seen());
    // Alf, Bella, Max, Zed: Zed moved from the second card to the last, and so did the selection.
    EXPECT_EQ(animalRegister().FieldOf(3, Field::NAM), QStringLiteral("Zed"));
    EXPECT_EQ(window->grid()->selectedIndex(), 3);
    EXPECT_EQ(appState().CurrentAnimal, 3);
    window->IdleProc();
    // The caption follows the moved animal to the fourth of four places.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("[4:4] - Zed"));
}

TEST_F(MainWindow, SortReordersCardsAndIconsAndRewritesTheDataFile)
{
    writeRegister(line(QStringLiteral("alfa"), QStringLiteral("F")) + line(QStringLiteral("Zed"), QStringLiteral("M"))
                  + line(QStringLiteral("Max"), QStringLiteral("M")));
    writeFile(QStringLiteral("icon/alfa.bmp"), encoded(filled(QSize(64, 64), Qt::red), "BMP"));
    auto window = open();
    ModalWatch sort([](QWidget *dialog) {
        clickRadio(dialog->findChild<QRadioButton *>(QStringLiteral("SortItem2")));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("SortBtn")), Qt::LeftButton);
    });
    QTest::mouseClick(button(*window, "SortButton"), Qt::LeftButton);
    ASSERT_TRUE(sort.seen());
    // Uppercase letters sort before lowercase ones here: "M" and "Z" come before "a", so alfa ends
    // up last.
    EXPECT_EQ(dataFile(), line(QStringLiteral("Max"), QStringLiteral("M")) + line(QStringLiteral("Zed"), QStringLiteral("M"))
                              + line(QStringLiteral("alfa"), QStringLiteral("F")));
    // Alfa's red icon moved with it to row 2, and Max, now in row 0, has no icon.
    EXPECT_TRUE(near(iconList().icon(2).pixel(10, 10), Qt::red));
    EXPECT_TRUE(iconList().icon(0).isNull());
}

TEST_F(MainWindow, DataCheckReportTakesThePlaceOfTheTreeAndTheList)
{
    // Rex names Max as his father, but there is no Max in the register, so the data check has
    // something to report.
    writeRegister(line(QStringLiteral("Rex"), QStringLiteral("M"), QStringLiteral("Max")) + line(QStringLiteral("Ida"), QStringLiteral("F")));
    auto window = open();
    window->move(40, 30);
    for (const char *name : {"TreeButton", "GenrButton"}) {
        QStringList report;
        QRect place;
        ModalWatch watch([&](QWidget *w) {
            // The check form's report and geometry are captured before it is closed with Back; any
            // other window is closed as is.
            if (auto *form = qobject_cast<TTestForm *>(w)) {
                report = form->report();
                place = form->geometry();
                QTest::mouseClick(form->findChild<QToolButton *>(QStringLiteral("BackButton")), Qt::LeftButton);
            } else {
                closeIt(w);
            }
        });
        QTest::mouseClick(button(*window, name), Qt::LeftButton);
        // Only the check form opens; the tree or list it stands in for is not shown.
        EXPECT_EQ(watch.classes(), QStringList{QStringLiteral("Gorvane::TTestForm")}) << name;
        EXPECT_EQ(report, QStringList{QStringLiteral("\"Rex\" = not on the list - Father: = \"Max\" ???")});
        // The check form takes the main window's size.
        EXPECT_EQ(place.size(), window->size());
    }
}

TEST_F(MainWindow, PrintsTheListToPdfOnAsManyPagesAsTheBandsNeed)
{
    QString lines;
    for (int i = 0; i < 60; ++i)
        lines += line(QStringLiteral("Dog %1").arg(i), i % 3 == 0 ? QStringLiteral("M") : i % 3 == 1 ? QStringLiteral("F") : QString(),
                      QStringLiteral("Sire %1").arg(i), QStringLiteral("Dam %1").arg(i), QStringLiteral("01.02.2003"));
    writeRegister(lines);
    auto window = open();
    const QString pdf = m_folder.root() + QStringLiteral("list.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // A full page puts the drawing on the whole sheet, with no printer margins.
    printer.setFullPage(true);
    printer.setResolution(TAnimals::PrintResolution);
    window->printList(printer);
    // A4 at 300 dots per inch is 3508 pixels high: 25 bands a page, so 25 + 25 + 10 (one page
    // more than the 2.4 pages rounded).
    const QString text = QString::fromLatin1(readBytes(pdf));
    // Counts the PDF's page objects; "[^s]" skips the "/Pages" tree node, which would otherwise
    // match too.
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), 3);
    // The progress gauge shown while printing is gone once printList returns.
    EXPECT_FALSE(gaugeForm().isShowing());
}

} // namespace
