/*
 * Lets the user set one animal's mark on the map and writes its position back into a place text.
 * setPlace stores the caption and the text. Each showing runs FormActivate, which splits the text
 * into the part before the position, the position and the part after, then sets the mark.
 * Double-clicks move the mark and m_position. Save rebuilds the text from the kept parts and the
 * new position and accepts; Back empties the text and rejects. editPlacePosition reuses one view
 * per parent and returns the text only when it was saved.
 */
#include "gui/maps/osmview.h"

#include "core/maps/tiledownload.h"
#include "gui/maps/mapcontrol.h"
#include "gui/maps/mapmarklist.h"

#include <QAction>

namespace Gorvane {

using namespace Gui;

// Tiles are fetched with Maps::HttpRequestFunc, and true turns on the base window's verbose log.
TOSMView::TOSMView(QWidget *parent) : MapWindow(parent, Maps::HttpRequestFunc, true)
{
    setObjectName(QStringLiteral("OSMView"));
    // A sizeable tool window.
    setWindowFlag(Qt::Tool);
    // Back and Save come first on the toolbar, then a separator, then the zoom buttons and cache
    // boxes added by the base.
    connect(addCommand(QStringLiteral("BackButton"), QStringLiteral("Back"), QStringLiteral("back_button_hint")),
            &QAction::triggered, this, &TOSMView::BackButtonClick);
    connect(addCommand(QStringLiteral("SaveButton"), QStringLiteral("Save"), QStringLiteral("save_button_hint")),
            &QAction::triggered, this, &TOSMView::SaveButtonClick);
    addCommandSeparator();
    addZoomAndCacheControls();

    // Pointer moves keep m_mouse up to date; double-clicks set the mark.
    connect(map(), &TMapControl::mapMouseMove, this, &TOSMView::mMapMouseMove);
    connect(map(), &TMapControl::mapDoubleClick, this, &TOSMView::mMapDblClick);
}

void TOSMView::setPlace(const QString &animalName, const QString &placeText)
{
    m_animalName = animalName;
    m_placeText = placeText;
    setWindowTitle(placeText);
}

void TOSMView::FormActivate()
{
    beginActivation();
    log(QStringLiteral("=== FormActivate ===") + Maps::coordinateText(m_position.latitude) + QStringLiteral("===")
        + Maps::coordinateText(m_position.longitude));
    // Without a position in the text the view stays where the last showing left it.
    InitMap(m_position);
    // Stays false for this showing unless Save is pressed.
    m_saved = false;

    // The text is split into what stands before and after the position, so Save can rebuild it
    // around a new one.
    const Maps::PlaceText place = Maps::readPlaceText(m_placeText);
    m_textBefore = place.before;
    m_textAfter = place.after;
    if (place.hasPosition) {
        m_position = place.position();
        setMark(m_position);
        map()->SetCenterPoint(m_position);
    } else {
        // With no position in the text, the mark from the previous showing is removed and
        // m_position becomes (0, 0), which hasPosition reads as none.
        m_position = Maps::GeoPoint();
        map()->marks()->clear();
    }
}

void TOSMView::setMark(const Maps::GeoPoint &position)
{
    TMapMarkList *marks = map()->marks();
    // The clear and the add run between beginUpdate and endUpdate, so the list changes in one step
    // and holds only the new mark.
    marks->beginUpdate();
    marks->clear();
    TMapMark &mark = marks->add(position, m_animalName);
    QFont font = map()->defaultCaptionFont();
    font.setBold(true);
    font.setItalic(true);
    mark.captionFont = font;
    mark.glyph.shape = Maps::MarkShape::Circle;
    // Flags the caption font and the glyph as set on this mark itself.
    mark.custom = TMapMark::OwnCaptionFont | TMapMark::OwnGlyph;
    marks->endUpdate();
}

void TOSMView::mMapMouseMove(QPoint viewPoint)
{
    // A point off the map gives no result and leaves m_mouse as it was.
    const Result<Maps::GeoPoint> geo = map()->MapToGeoCoords(map()->ViewToMap(viewPoint));
    if (geo)
        m_mouse = *geo;
}

void TOSMView::mMapDblClick(QPoint viewPoint)
{
    // The double-click's own point: a click arrives without a move before it when the pointer
    // did not move, as under test or on a touch screen.
    const Result<Maps::GeoPoint> geo = map()->MapToGeoCoords(map()->ViewToMap(viewPoint));
    // Points off the map, or north or south of Maps::MaxLatitude, are ignored and the mark stays.
    if (!geo || std::abs(geo->latitude) > Maps::MaxLatitude)
        return;
    m_mouse = *geo;
    log(QStringLiteral("=== mMapDblClick ===") + Maps::coordinateText(m_mouse.latitude) + QStringLiteral("===")
        + Maps::coordinateText(m_mouse.longitude));
    setMark(m_mouse);
    m_position = m_mouse;
}

void TOSMView::PlusButtonClick()
{
    // After the zoom step the view is centred on the mark again, when there is one.
    zoomBy(+1);
    if (hasPosition())
        map()->SetCenterPoint(m_position);
}

void TOSMView::MinusButtonClick()
{
    zoomBy(-1);
    if (hasPosition())
        map()->SetCenterPoint(m_position);
}

void TOSMView::SaveButtonClick()
{
    // The new text is built from the kept parts around the position; hasPosition tells
    // writePlaceText whether there is a position to write.
    Maps::PlaceText place;
    place.before = m_textBefore;
    place.after = m_textAfter;
    place.hasPosition = hasPosition();
    place.latitude = m_position.latitude;
    place.longitude = m_position.longitude;
    m_placeText = Maps::writePlaceText(place);
    m_saved = true;
    accept();
}

void TOSMView::BackButtonClick()
{
    // Cleared so that placeText() gives an empty text after Back.
    m_placeText.clear();
    reject();
}

namespace Gui {

std::optional<QString> editPlacePosition(QWidget *parent, const QString &animalName, const QString &placeText)
{
    // One place window for each window it is opened from, kept while that window lives.
    auto *view = parent->findChild<TOSMView *>(QString(), Qt::FindDirectChildrenOnly);
    // On the first call no view exists yet; the new one is made a child of PARENT, so later calls
    // find it.
    if (!view)
        view = new TOSMView(parent);
    view->setPlace(animalName, placeText);
    // exec blocks until Save (Accepted) or until Back or closing the window (Rejected).
    if (view->exec() != QDialog::Accepted)
        return std::nullopt;
    return view->placeText();
}

} // namespace Gui

} // namespace Gorvane
