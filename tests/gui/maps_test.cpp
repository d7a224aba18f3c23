// The place window and the breeding map, with their tiles from a server of the test's own on
// 127.0.0.1: the mark read from the place text, the double-click and Save, Back, the zoom
// buttons and label, a failed download, the cache check boxes, the breeding map's marks, and
// the card editor's and main window's buttons that open them.

#include "core/maps/placetext.h"
#include "core/maps/tilestorage.h"
#include "core/prefs/settings.h"
#include "core/prefs/texts.h"
#include "core/register/animalregister.h"
#include "gui/card/animalform.h"
#include "gui/card/cardfields.h"
#include "gui/common/appstate.h"
#include "gui/maps/globosm.h"
#include "gui/maps/mapcontrol.h"
#include "gui/maps/mapmarklist.h"
#include "gui/maps/osmview.h"
#include "support/tileserver.h"
#include "windowtest.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolBar>
#include <QToolButton>

using namespace Gorvane;
using namespace Gorvane::Gui;
using namespace Gorvane::Testing;

namespace {

// Where the screenshots go when GORVANE_SCREENSHOTS names a folder.
void screenshot(QWidget &window, const char *name)
{
    // An unset or empty variable leaves screenshots off, so the tests behave the same either way.
    const QString folder = qEnvironmentVariable("GORVANE_SCREENSHOTS");
    if (!folder.isEmpty())
        window.grab().save(folder + QLatin1Char('/') + QLatin1String(name));
}

// Builds one register row from the five fields these tests use. Father and mother are given by
// name, and any other field keeps the value AnimalValues starts with.
AnimalValues animal(const char *name, const char *sex, const char *father, const char *mother, const char *place)
{
    AnimalValues v;
    v[size_t(Field::NAM)] = QString::fromUtf8(name);
    v[size_t(Field::SEX)] = QString::fromUtf8(sex);
    v[size_t(Field::FAT)] = QString::fromUtf8(father);
    v[size_t(Field::MOT)] = QString::fromUtf8(mother);
    v[size_t(Field::PLB)] = QString::fromUtf8(place);
    return v;
}

// Clicks the command's toolbar button as a user would, rather than triggering the action, so the
// button's wiring is covered too. ASSERT_NE returns from this helper only: a missing command fails
// the test, but the caller carries on.
void click(MapWindow &window, const char *command)
{
    QAction *action = window.command(QLatin1String(command));
    ASSERT_NE(action, nullptr) << command;
    QTest::mouseClick(window.findChild<QToolBar *>()->widgetForAction(action), Qt::LeftButton);
}

// The tiles of the map around the view, as the map asks for them.
QList<Maps::Tile> tilesAround(const TMapControl &map)
{
    // Turns the map's tile cache rectangle, in map pixels, into tile indexes by integer division.
    // Both ends are inclusive because a QRect's right() and bottom() are its last pixels inside.
    // For example, with 256-pixel tiles, x from 700 to 1300 gives columns 2 to 5.
    QList<Maps::Tile> tiles;
    const QRect area = map.tileCacheRect();
    for (int y = area.top() / Maps::TileSize; y <= area.bottom() / Maps::TileSize; ++y) {
        for (int x = area.left() / Maps::TileSize; x <= area.right() / Maps::TileSize; ++x) {
            // Indexes that Maps::isOnMap rejects at this zoom are left out, so only tiles the map
            // can hold are expected.
            if (Maps::isOnMap({map.zoom(), x, y}))
                tiles.append({map.zoom(), x, y});
        }
    }
    return tiles;
}

// Waits until every tile around the view has come and been drawn.
bool waitForTiles(MapWindow &window)
{
    // An empty tile list counts as not ready, so a map that has not laid out its view yet cannot
    // pass at once.
    return waitFor([&] {
        const QList<Maps::Tile> tiles = tilesAround(*window.map());
        if (tiles.isEmpty())
            return false;
        for (const Maps::Tile &tile : tiles) {
            if (!window.tileStorage()->bitmaps().contains(tile))
                return false;
        }
        return true;
    });
}

bool logHas(const MapWindow &window, const QString &text)
{
    // MatchContains finds the text anywhere in an entry, so a check can name part of a longer log
    // line.
    return !window.logList()->findItems(text, Qt::MatchContains).isEmpty();
}

// Each test gets English texts, a fresh app state, a tile server of its own and an empty register.
// The members are built before SetUp and destroyed after TearDown.
class MapWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Texts::resetToEnglish();
        appState() = AppState{};
        // Points every tile download at the local server, so no test goes out to the network.
        settings().tileServer = m_server.baseUrl();
        animalRegister().ClearRegister();
    }
    void TearDown() override
    {
        animalRegister().ClearRegister();
        // Restoring the default settings also drops the local server's address before the server
        // itself is destroyed.
        settings() = Settings{};
    }

    // The before callback runs after the resize but before show. This lets a test set the place or
    // the cache boxes while the window is still hidden. The fixed size keeps tile counts and pixel
    // positions the same from run to run.
    template<typename Window>
    std::unique_ptr<Window> showWindow(const std::function<void(Window &)> &before = {})
    {
        auto window = std::make_unique<Window>();
        window->resize(1000, 700);
        if (before)
            before(*window);
        window->show();
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }

    // Tiles in the file cache sit below this folder as zoom/x/y.png.
    QString mapFolder() const { return paths().dataFolder + QStringLiteral("Map/"); }

    TempDataFolder m_folder;
    // Declared after the folder, so the server is destroyed first.
    TileServer m_server;
};

TEST_F(MapWindows, PlaceWindowShowsThePositionOfTheTextAndSaveKeepsIt)
{
    auto view = showWindow<TOSMView>([](TOSMView &v) {
        // The brackets hold latitude, then longitude, split by a bar; the words around them stay
        // in the text and the title.
        v.setPlace(QStringLiteral("Rex"), QStringLiteral("Linden Farm [52.5163|13.3777] (old barn)"));
    });
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Linden Farm [52.5163|13.3777] (old barn)"));
    TMapControl *map = view->map();
    EXPECT_EQ(map->zoom(), 3);
    EXPECT_EQ(view->zoomLabel()->text(), QStringLiteral("3 / 19"));
    ASSERT_EQ(map->marks()->count(), 1);
    const TMapMark &mark = map->marks()->at(0);
    EXPECT_EQ(mark.caption, QStringLiteral("Rex"));
    // GeoPoint takes longitude first, the reverse of the place text.
    EXPECT_EQ(mark.position, (Maps::GeoPoint{13.3777, 52.5163}));
    EXPECT_EQ(mark.glyph.shape, Maps::MarkShape::Circle);
    EXPECT_TRUE(mark.captionFont.bold() && mark.captionFont.italic());
    // The view is centred on the place.
    const Maps::GeoPoint centre = map->GetCenterPoint();
    EXPECT_NEAR(centre.latitude, 52.5163, 0.2);
    EXPECT_NEAR(centre.longitude, 13.3777, 0.2);

    ASSERT_TRUE(waitForTiles(*view));
    EXPECT_TRUE(logHas(*view, QStringLiteral("=== InitMap ===")));
    // The log names zoom, column and row. At zoom 3 there are 8 columns: (13.3777 + 180) / 45 ≈
    // 4.3 gives column 4. In Mercator, 52.5° north comes to about 2.6 rows down, so row 2.
    EXPECT_TRUE(logHas(*view, QStringLiteral("Got from inet 3 * [4 : 2]")));
    // The log list is filled even while it is hidden.
    EXPECT_FALSE(view->logList()->isVisible());
    // Downloads are saved to the file cache as zoom/x/y.png.
    EXPECT_TRUE(waitFor([&] { return QFileInfo::exists(mapFolder() + QStringLiteral("3/4/2.png")); }));
    // Each tile was fetched once.
    for (const Maps::Tile &tile : tilesAround(*map))
        EXPECT_EQ(m_server.requestCount(QStringLiteral("/%1/%2/%3.png").arg(tile.zoom).arg(tile.x).arg(tile.y)), 1);
    screenshot(*view, "place-window.png");

    // The tile under the mark is drawn, not a placeholder: the mark's sky-blue circle sits on
    // the served tile's pale land.
    const QImage shown = map->viewport()->grab().toImage();
    // geoToMap gives map pixels at zoom 3; MapToView moves them into viewport coordinates, where
    // the mark's centre is drawn.
    const QPoint at = map->MapToView(*Maps::geoToMap(mark.position, 3));
    EXPECT_EQ(QColor(shown.pixel(at)), QColor(166, 202, 240));
    // Forty pixels down and to the right lies off the mark but on a tile, so it must differ from
    // the bare map colour.
    EXPECT_NE(QColor(shown.pixel(at + QPoint(40, 40))), map->colour());

    // With the mark unmoved, Save writes the text back unchanged.
    view->SaveButtonClick();
    EXPECT_EQ(view->result(), QDialog::Accepted);
    EXPECT_TRUE(view->saved());
    EXPECT_EQ(view->placeText(), QStringLiteral("Linden Farm [52.5163|13.3777] (old barn)"));
}

TEST_F(MapWindows, ADoubleClickPlacesTheMarkAndSaveWritesItIntoTheText)
{
    // A text without brackets has no position, so the map starts with no mark.
    auto view = showWindow<TOSMView>([](TOSMView &v) { v.setPlace(QStringLiteral("Bella"), QStringLiteral("Upper Vale")); });
    TMapControl *map = view->map();
    EXPECT_EQ(map->marks()->count(), 0);
    const QPoint point(300, 200);
    QTest::mouseMove(map->viewport(), point);
    QTest::mouseDClick(map->viewport(), Qt::LeftButton, {}, point);
    // The expected place comes from the map's own conversions, so the test checks the click
    // handling, not the projection.
    const Result<Maps::GeoPoint> clicked = map->MapToGeoCoords(map->ViewToMap(point));
    ASSERT_TRUE(clicked.ok());
    ASSERT_EQ(map->marks()->count(), 1);
    EXPECT_EQ(map->marks()->at(0).position, *clicked);
    EXPECT_EQ(map->marks()->at(0).caption, QStringLiteral("Bella"));
    EXPECT_TRUE(logHas(*view, QStringLiteral("=== mMapDblClick ===")));

    // A second double-click moves the one mark.
    QTest::mouseDClick(map->viewport(), Qt::LeftButton, {}, QPoint(500, 300));
    EXPECT_EQ(map->marks()->count(), 1);
    const Maps::GeoPoint moved = view->position();
    EXPECT_NE(moved, *clicked);

    click(*view, "SaveButton");
    EXPECT_EQ(view->result(), QDialog::Accepted);
    // The new coordinates follow the old text directly, with no space, latitude first.
    const QString expected = QStringLiteral("Upper Vale[") + Maps::coordinateText(moved.latitude) + QLatin1Char('|')
                             + Maps::coordinateText(moved.longitude) + QLatin1Char(']');
    EXPECT_EQ(view->placeText(), expected);
    const Maps::PlaceText read = Maps::readPlaceText(view->placeText());
    // Fifteen significant digits: far below a pixel at any zoom.
    EXPECT_NEAR(read.latitude, moved.latitude, 1e-12);
    EXPECT_NEAR(read.longitude, moved.longitude, 1e-12);
}

TEST_F(MapWindows, ZoomButtonsStayWithinZeroToTwelve)
{
    // Commas serve as decimal points: the view centres on 50.5, 10.25.
    auto view = showWindow<TOSMView>([](TOSMView &v) { v.setPlace(QStringLiteral("Rex"), QStringLiteral("[50,5|10,25]")); });
    // Eleven clicks from zoom 3 would reach 14, so stopping at 12 shows the plus button's limit.
    for (int i = 0; i < 11; ++i)
        click(*view, "PlusButton");
    EXPECT_EQ(view->map()->zoom(), 12);
    EXPECT_EQ(view->zoomLabel()->text(), QStringLiteral("12 / 19"));
    // The position stays in the middle.
    EXPECT_NEAR(view->map()->GetCenterPoint().latitude, 50.5, 0.01);
    EXPECT_NEAR(view->map()->GetCenterPoint().longitude, 10.25, 0.01);
    // Fourteen clicks from 12 would reach −2; the minus button stops at zero.
    for (int i = 0; i < 14; ++i)
        click(*view, "MinusButton");
    EXPECT_EQ(view->map()->zoom(), 0);
    EXPECT_EQ(view->zoomLabel()->text(), QStringLiteral("0 / 19"));
}

TEST_F(MapWindows, TheWheelZoomsKeepingThePlaceUnderThePointer)
{
    auto view = showWindow<TOSMView>([](TOSMView &v) { v.setPlace(QStringLiteral("Rex"), QStringLiteral("[45|5]")); });
    TMapControl *map = view->map();
    const QPoint pointer(250, 150);
    const Maps::GeoPoint before = *map->MapToGeoCoords(map->ViewToMap(pointer));
    // An angle delta of 120 is one wheel notch upward. Sent straight to the viewport, it zooms in
    // one step, from 3 to 4.
    QWheelEvent wheel(pointer, map->viewport()->mapToGlobal(pointer), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(map->viewport(), &wheel);
    EXPECT_EQ(map->zoom(), 4);
    EXPECT_EQ(view->zoomLabel()->text(), QStringLiteral("4 / 19"));
    const Maps::GeoPoint after = *map->MapToGeoCoords(map->ViewToMap(pointer));
    // One map pixel in degrees of longitude at zoom 4; two pixels allow for rounding. In Mercator
    // a pixel spans fewer degrees of latitude than of longitude at 45° north, so the same bound is
    // looser for latitude.
    const double pixel = 360.0 / double(Maps::mapSize(4));
    EXPECT_NEAR(after.longitude, before.longitude, 2 * pixel);
    EXPECT_NEAR(after.latitude, before.latitude, 2 * pixel);

    // Dragging moves the map with the pointer.
    const QPoint from = map->scrollPosition();
    QTest::mousePress(map->viewport(), Qt::LeftButton, {}, QPoint(400, 300));
    QTest::mouseMove(map->viewport(), QPoint(350, 280));
    QTest::mouseRelease(map->viewport(), Qt::LeftButton, {}, QPoint(350, 280));
    // Moving the pointer 50 left and 20 up raises the scroll position by (50, 20), so the map
    // follows the pointer.
    EXPECT_EQ(map->scrollPosition(), from + QPoint(50, 20));
}

TEST_F(MapWindows, AFailedDownloadKeepsThePlaceholderAndIsLogged)
{
    // From here on the server answers every tile request with status 503.
    m_server.setFailStatus(503);
    auto view = showWindow<TOSMView>([](TOSMView &v) { v.setPlace(QStringLiteral("Rex"), QStringLiteral("[0.5|0.5]")); });
    TMapControl *map = view->map();
    // Just north of the equator and east of 0°, the place falls in tile column 4, row 3 at zoom 3,
    // just right of and below the map's middle.
    ASSERT_TRUE(waitFor([&] { return logHas(*view, QStringLiteral("Error getting tile 3 * [4 : 3]")); }));
    EXPECT_TRUE(logHas(*view, QStringLiteral("503")));
    // A failed tile leaves no bitmap in memory and no file in the cache.
    EXPECT_EQ(view->tileStorage()->bitmaps().count(), 0);
    EXPECT_FALSE(QFileInfo::exists(mapFolder() + QStringLiteral("3/4/3.png")));
    // The tile's corner still shows the placeholder's grey border, once the map is drawn again.
    const QPoint corner = map->MapToView(QPoint(4 * 256, 3 * 256));
    ASSERT_TRUE(map->viewport()->rect().contains(corner));
    QImage shown;
    // The repaint can come after the logged error, so the grab is retried until the corner turns
    // grey. On failure, the last colour seen is printed.
    EXPECT_TRUE(waitFor([&] {
        shown = map->viewport()->grab().toImage();
        return QColor(shown.pixel(corner)) == QColor(128, 128, 128);
    })) << QColor(shown.pixel(corner)).name().toStdString();
    screenshot(*view, "place-window-failed.png");
}

TEST_F(MapWindows, TheCacheBoxesSwitchTheFileCache)
{
    // Every tile of zoom 3 is in the file cache already: the map needs no download.
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y)
            writeBytes(mapFolder() + QStringLiteral("3/%1/%2.png").arg(x).arg(y), TileServer::tilePng(3, x, y));
    }
    auto fromFiles = showWindow<TOSMView>([](TOSMView &v) { v.setPlace(QStringLiteral("Rex"), QStringLiteral("[40|20]")); });
    EXPECT_EQ(fromFiles->useFilesBox()->text(), QStringLiteral("Use file cache"));
    EXPECT_EQ(fromFiles->saveFilesBox()->text(), QStringLiteral("Save files to cache"));
    EXPECT_TRUE(fromFiles->useFilesBox()->isChecked() && fromFiles->saveFilesBox()->isChecked());
    ASSERT_TRUE(waitForTiles(*fromFiles));
    EXPECT_EQ(m_server.requestCount(), 0);

    // Use file cache off: the tiles are downloaded, and nothing is written.
    auto downloaded = showWindow<TOSMView>([](TOSMView &v) {
        v.setPlace(QStringLiteral("Rex"), QStringLiteral("[40|20]"));
        // Clicking the box before the window is shown turns the file cache off from the start.
        v.useFilesBox()->click();
    });
    EXPECT_TRUE(downloaded->tileStorage()->noFileCache());
    ASSERT_TRUE(waitForTiles(*downloaded));
    // One request per tile around the view: the files written earlier were not read.
    EXPECT_EQ(m_server.requestCount(), tilesAround(*downloaded->map()).size());

    // Save files off: read-only file cache.
    downloaded->saveFilesBox()->click();
    EXPECT_TRUE(downloaded->tileStorage()->readOnlyFileCache());
    downloaded->useFilesBox()->click();
    EXPECT_FALSE(downloaded->tileStorage()->noFileCache());
}

TEST_F(MapWindows, BreedingMapMarksTheBreedersAddressesByShape)
{
    TAnimalRegister &reg = animalRegister();
    reg.AppendAnimal(animal("Max", "M", "", "", "Linden Farm [50.2|9.1]"));
    reg.AppendAnimal(animal("Bella", "F", "", "", "Upper Vale [48.7|11.6]"));
    reg.AppendAnimal(animal("Rex", "M", "Max", "Bella", "Kennel Rex [52.5|13.4]"));
    reg.AppendAnimal(animal("Nemo", "", "Rex", "Bella", "Harbour [53.55|9.99]"));
    reg.AppendAnimal(animal("Zara", "F", "Rex", "Bella", "Hill [47.4|8.5]"));
    reg.AppendAnimal(animal("Stray", "M", "Nobody", "", "[40|-3]")); // not a founder, no founder's child

    auto map = showWindow<TGlobOSM>([](TGlobOSM &m) {
        m.setWindowTitle(tx("title_tree"));
        // GlobAll marks every animal the breeding map accepts and sets the view around them.
        m.GlobAll();
    });
    EXPECT_EQ(map->windowTitle(), QStringLiteral("Family Tree"));
    TMapMarkList *marks = map->map()->marks();
    QStringList seen;
    for (int i = 0; i < marks->count(); ++i) {
        const TMapMark &m = marks->at(i);
        const char *shape = m.glyph.shape == Maps::MarkShape::Square     ? "square"
                            : m.glyph.shape == Maps::MarkShape::Triangle ? "triangle"
                                                                          : "circle";
        seen.append(m.caption + QLatin1Char(' ') + QLatin1String(shape));
        EXPECT_EQ(m.captionStyle.text, QColor(Qt::black));
    }
    // Males are squares, females triangles, and Nemo, with no sex given, a circle. The marks come
    // in register order, and Stray gets none.
    EXPECT_EQ(seen, texts({"Max square", "Bella triangle", "Rex square", "Nemo circle", "Zara triangle"}));
    const Maps::GeoPoint centre = map->viewCentre();
    // The centre is the plain mean of the five places in degrees, not of their projected
    // positions.
    EXPECT_DOUBLE_EQ(centre.latitude, (50.2 + 48.7 + 52.5 + 53.55 + 47.4) / 5);
    EXPECT_DOUBLE_EQ(centre.longitude, (9.1 + 11.6 + 13.4 + 9.99 + 8.5) / 5);
    EXPECT_EQ(map->map()->zoom(), 3);

    // Closer in, so that the marks stand apart.
    click(*map, "PlusButton");
    click(*map, "PlusButton");
    click(*map, "PlusButton");
    EXPECT_EQ(map->map()->zoom(), 6);
    EXPECT_NEAR(map->map()->GetCenterPoint().latitude, centre.latitude, 0.05);
    ASSERT_TRUE(waitForTiles(*map));
    screenshot(*map, "breeding-map.png");
    // The breeding map logs its start and double-clicks only.
    EXPECT_TRUE(logHas(*map, QStringLiteral("=== InitMap ===")));
    // Tiles still arrive, as the wait above shows, but unlike the place window no download is
    // logged.
    EXPECT_FALSE(logHas(*map, QStringLiteral("Got from inet")));

    // One animal and its descendants: Bella's line.
    map->GlobPerson(4);
    EXPECT_EQ(marks->count(), 1);
    EXPECT_EQ(marks->at(0).caption, QStringLiteral("Zara"));
    EXPECT_DOUBLE_EQ(map->viewCentre().latitude, 47.4);
}

TEST_F(MapWindows, BreedingMapWithoutPositionsIsEmptyAndCentredOnZero)
{
    // Neither place text has brackets, so neither animal has a position.
    animalRegister().AppendAnimal(animal("Max", "M", "", "", "Linden Farm"));
    animalRegister().AppendAnimal(animal("Rex", "M", "Max", "", "Upper Vale"));
    auto map = showWindow<TGlobOSM>([](TGlobOSM &m) { m.GlobAll(); });
    EXPECT_EQ(map->map()->marks()->count(), 0);
    // With no place to average, the centre falls back to 0, 0.
    EXPECT_EQ(map->viewCentre(), (Maps::GeoPoint{0, 0}));
    EXPECT_NEAR(map->map()->GetCenterPoint().latitude, 0, 0.2);
    EXPECT_NEAR(map->map()->GetCenterPoint().longitude, 0, 0.2);
}

TEST_F(MapWindows, TheCardEditorsButtonsOpenThePlaceWindowAndTheBreedingMap)
{
    TAnimalRegister &reg = animalRegister();
    reg.AppendAnimal(animal("Rex", "M", "", "", "Berlin [52.52|13.4]"));
    reg.AppendAnimal(animal("Pup", "F", "Rex", "", "Potsdam [52.4|13.06]"));
    // Opens the card editor on Rex, the first animal.
    appState().CurrentAnimal = 0;
    TAnimalForm form;
    form.resize(1200, 800);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QLineEdit *place = form.fields()->lineEdit(Field::PLB);
    // The place button of the PLB field is found by its object name.
    auto *button = form.findChild<QToolButton *>(QStringLiteral("PlacePLB"));
    ASSERT_NE(button, nullptr);

    // Back: the field keeps its text.
    {
        ModalWatch watch([](QWidget *w) {
            if (auto *view = qobject_cast<TOSMView *>(w))
                click(*view, "BackButton");
        });
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_EQ(watch.classes(), texts({"Gorvane::TOSMView"}));
        // The place window opens with the field's text as its title.
        EXPECT_EQ(watch.titles().first(), QStringLiteral("Berlin [52.52|13.4]"));
    }
    EXPECT_EQ(place->text(), QStringLiteral("Berlin [52.52|13.4]"));

    // A double-click and Save: the field takes the new position.
    Maps::GeoPoint chosen;
    {
        ModalWatch watch([&](QWidget *w) {
            auto *view = qobject_cast<TOSMView *>(w);
            if (!view)
                return;
            // A double-click at (200, 150) in the viewport puts the mark there. Save then writes
            // that position into the field.
            QTest::mouseDClick(view->map()->viewport(), Qt::LeftButton, {}, QPoint(200, 150));
            chosen = view->position();
            click(*view, "SaveButton");
        });
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(watch.seen());
    }
    EXPECT_EQ(place->text(), QStringLiteral("Berlin [") + Maps::coordinateText(chosen.latitude) + QLatin1Char('|')
                                 + Maps::coordinateText(chosen.longitude) + QLatin1Char(']'));

    // The globe button: the breeding map of Rex and his offspring.
    {
        // Stays −1 if the breeding map never opened.
        int marked = -1;
        ModalWatch watch([&](QWidget *w) {
            if (auto *map = qobject_cast<TGlobOSM *>(w)) {
                marked = map->map()->marks()->count();
                click(*map, "BackButton");
            }
        });
        // The globe command sits on the card editor's own toolbar.
        QAction *glob = form.command(QStringLiteral("GlobButton"));
        ASSERT_NE(glob, nullptr);
        QTest::mouseClick(form.findChild<QToolBar *>()->widgetForAction(glob), Qt::LeftButton);
        ASSERT_EQ(watch.classes(), texts({"Gorvane::TGlobOSM"}));
        EXPECT_EQ(watch.titles().first(), QStringLiteral("Family Tree"));
        // Rex and Pup both have bracketed places, so the map shows two marks.
        EXPECT_EQ(marked, 2);
    }
}

} // namespace
