#pragma once

#include "core/maps/placetext.h"
#include "gui/maps/mapwindow.h"

#include <optional>

namespace Gorvane {

// The place window: one place text of a card on the map. It shows the position the text
// carries ("Upper Vale [52.5163|13.3777]") as a mark captioned with the animal's name; a
// double-click moves the mark, Save writes the position back into the text and closes with
// Accepted, Back closes with Rejected and gives no text.
//
// How the card editors use it: setPlace(), exec(), and on Accepted placeText() into the field
// (or simply Gui::editPlacePosition()).
class TOSMView : public Gui::MapWindow
{
    Q_OBJECT

public:
    explicit TOSMView(QWidget *parent = nullptr);

    // The animal whose place it is (the mark's caption) and the place text; the caption of the
    // window is the place text.
    void setPlace(const QString &animalName, const QString &placeText);
    // The edited place text after Save; empty after Back.
    QString placeText() const { return m_placeText; }
    bool saved() const { return m_saved; }
    // The position the mark stands at, (0, 0) for none.
    Maps::GeoPoint position() const { return m_position; }
    // The geographic point under the pointer at its last move over the map.
    Maps::GeoPoint mousePosition() const { return m_mouse; }

    void SaveButtonClick();
    void BackButtonClick();

protected:
    void FormActivate() override;
    void PlusButtonClick() override;
    void MinusButtonClick() override;

private:
    void mMapMouseMove(QPoint viewPoint);
    void mMapDblClick(QPoint viewPoint);
    void setMark(const Maps::GeoPoint &position);
    bool hasPosition() const { return m_position.latitude != 0 && m_position.longitude != 0; }

    QString m_placeText;
    QString m_animalName;
    Maps::GeoPoint m_position;
    QString m_textBefore;
    QString m_textAfter;
    bool m_saved = false;
    Maps::GeoPoint m_mouse;
};

namespace Gui {

// Opens the place window over PARENT for one place text of ANIMALNAME; the edited text when
// the user saved, nothing when the user went back.
std::optional<QString> editPlacePosition(QWidget *parent, const QString &animalName, const QString &placeText);

} // namespace Gui

} // namespace Gorvane
