#pragma once

#include "core/maps/breedingmap.h"
#include "gui/maps/mapwindow.h"

namespace Gorvane {

// The breeding map: the breeders' addresses of the animals, a mark for each one that carries a
// map position (square for a male, triangle for a female, circle otherwise), found by walking
// from parents to children. GlobAll() walks from every founder, GlobPerson() from one animal;
// the caller then shows the window. The marks stay until the next walk.
class TGlobOSM : public Gui::MapWindow
{
    Q_OBJECT

public:
    explicit TGlobOSM(QWidget *parent = nullptr);

    // The marks of the whole register, the view centred on their mean position.
    void GlobAll();
    // The marks of the animal in register row ROW and its descendants, the view centred on
    // their mean position (kept as it was when there are none).
    void GlobPerson(int row);

    Maps::GeoPoint viewCentre() const { return m_viewCentre; }
    Maps::GeoPoint mousePosition() const { return m_mouse; }

protected:
    void FormActivate() override;
    void PlusButtonClick() override;
    void MinusButtonClick() override;

private:
    void showMarks(const QList<Maps::BreedingMark> &marks);
    void mMapMouseMove(QPoint viewPoint);
    void mMapDblClick(QPoint viewPoint);
    void TuneButtonClick();
    void HelpButtonClick();

    Maps::GeoPoint m_viewCentre;
    Maps::GeoPoint m_mouse;
};

namespace Gui {

// The main window's and the card window's map buttons: the breeding map of the whole register,
// or of the animal in row ROW and its descendants.
void showBreedingMap(QWidget *parent);
void showBreedingMap(QWidget *parent, int row);

} // namespace Gui

} // namespace Gorvane
