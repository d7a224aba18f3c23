/*
 * Provides a breeding-map dialog built on MapWindow. The constructor adds the toolbar commands and
 * zoom controls and listens to the map's mouse moves and double-clicks. GlobAll and GlobPerson
 * turn the register's breeding marks into map marks, replacing any shown before. Each also stores
 * the marks' mean position as the view centre, which FormActivate and the zoom buttons centre on.
 * showBreedingMap finds or makes the dialog under the calling window, fills it for all animals or
 * for one row, and runs it modally.
 */
#include "gui/maps/globosm.h"

#include "core/maps/placetext.h"
#include "core/maps/tiledownload.h"
#include "core/prefs/texts.h"
#include "core/register/animalregister.h"
#include "gui/common/gaugeform.h"
#include "gui/maps/mapcontrol.h"
#include "gui/maps/mapmarklist.h"
#include "gui/pages/helpform.h"
#include "gui/prefs/tuneform.h"

#include <QAction>

namespace Gorvane {

using namespace Gui;

TGlobOSM::TGlobOSM(QWidget *parent) : MapWindow(parent, Maps::RequestFunc, false)
{
    setObjectName(QStringLiteral("GlobOSM"));
    // Back closes the dialog through reject, so exec returns as if cancelled.
    connect(addCommand(QStringLiteral("BackButton"), QStringLiteral("Back"), QStringLiteral("back_button_hint")),
            &QAction::triggered, this, &QDialog::reject);
    // Saving and printing the map are not offered yet: the buttons stay, doing nothing.
    addCommand(QStringLiteral("SaveButton"), QStringLiteral("Save"), QStringLiteral("save_button_hint"));
    addCommand(QStringLiteral("PrintButton"), QStringLiteral("Prin"), QStringLiteral("prin_button_hint"));
    connect(addCommand(QStringLiteral("TuneButton"), QStringLiteral("Tune"), QStringLiteral("tune_button_hint")),
            &QAction::triggered, this, &TGlobOSM::TuneButtonClick);
    connect(addCommand(QStringLiteral("HelpButton"), QStringLiteral("Help"), QStringLiteral("help_button_hint")),
            &QAction::triggered, this, &TGlobOSM::HelpButtonClick);
    addCommandSeparator();
    addZoomAndCacheControls();

    connect(map(), &TMapControl::mapMouseMove, this, &TGlobOSM::mMapMouseMove);
    connect(map(), &TMapControl::mapDoubleClick, this, &TGlobOSM::mMapDblClick);
}

void TGlobOSM::showMarks(const QList<Maps::BreedingMark> &marks)
{
    TMapMarkList *list = map()->marks();
    list->beginUpdate();
    // The old marks are cleared first, so each call shows only the new set.
    list->clear();
    MarkCaptionStyle caption = map()->defaultCaptionStyle();
    caption.text = Qt::black;
    for (const Maps::BreedingMark &m : marks) {
        TMapMark &mark = list->add(m.position, m.caption);
        mark.glyph.shape = m.shape;
        mark.captionStyle = caption;
        // These flags mark the glyph and the caption style as the mark's own settings.
        mark.custom = TMapMark::OwnGlyph | TMapMark::OwnCaptionStyle;
    }
    list->endUpdate();
}

void TGlobOSM::GlobAll()
{
    const QList<Maps::BreedingMark> marks = Maps::breedingMarksAll(animalRegister(), gaugeForm());
    showMarks(marks);
    // With no marks there is no mean, and the previous centre is kept.
    if (const std::optional<Maps::GeoPoint> mean = Maps::meanPosition(marks))
        m_viewCentre = *mean;
}

void TGlobOSM::GlobPerson(int row)
{
    const QList<Maps::BreedingMark> marks = Maps::breedingMarksFrom(animalRegister(), row, gaugeForm());
    showMarks(marks);
    if (const std::optional<Maps::GeoPoint> mean = Maps::meanPosition(marks))
        m_viewCentre = *mean;
}

void TGlobOSM::FormActivate()
{
    beginActivation();
    // The map is centred on the last position worked out by GlobAll or GlobPerson.
    InitMap(m_viewCentre);
}

void TGlobOSM::PlusButtonClick()
{
    zoomBy(+1);
    // After each zoom step the view is centred on the stored centre again.
    map()->SetCenterPoint(m_viewCentre);
}

void TGlobOSM::MinusButtonClick()
{
    zoomBy(-1);
    map()->SetCenterPoint(m_viewCentre);
}

void TGlobOSM::mMapMouseMove(QPoint viewPoint)
{
    // A point that cannot be converted gives a failed result and leaves the last known position.
    const Result<Maps::GeoPoint> geo = map()->MapToGeoCoords(map()->ViewToMap(viewPoint));
    if (geo)
        m_mouse = *geo;
}

void TGlobOSM::mMapDblClick(QPoint viewPoint)
{
    // The position is refreshed first, so the logged coordinates are those of the double-click.
    mMapMouseMove(viewPoint);
    log(QStringLiteral("=== mMapDblClick ===") + Maps::coordinateText(m_mouse.latitude) + QStringLiteral("===")
        + Maps::coordinateText(m_mouse.longitude));
}

void TGlobOSM::TuneButtonClick()
{
    showTuneForm(this);
}

void TGlobOSM::HelpButtonClick()
{
    showHelp(this);
}

namespace Gui {

namespace {

TGlobOSM &breedingMap(QWidget *parent)
{
    // One map for each window it is opened from, kept while that window lives.
    auto *map = parent->findChild<TGlobOSM *>(QString(), Qt::FindDirectChildrenOnly);
    if (!map)
        map = new TGlobOSM(parent);
    // The title is set on every call, the reused map included.
    map->setWindowTitle(tx("title_tree"));
    return *map;
}

} // namespace

void showBreedingMap(QWidget *parent)
{
    TGlobOSM &map = breedingMap(parent);
    map.GlobAll();
    map.exec();
}

void showBreedingMap(QWidget *parent, int row)
{
    TGlobOSM &map = breedingMap(parent);
    map.GlobPerson(row);
    map.exec();
}

} // namespace Gui

} // namespace Gorvane
