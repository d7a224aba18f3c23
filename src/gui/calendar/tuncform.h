#pragma once

#include "core/calendar/calendarsettings.h"

#include <QDialog>

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace Gorvane {

namespace Gui {
class ColourButton;
}

// The calendar preferences: which events are marked, the page and week layout with a sketch of
// the chosen line style, the first day of the week, the fourteen background pictures, the collage
// and the fonts, colours and styles of the six text roles. OK puts the choices in force, Save also
// writes them to the settings file, Cancel puts the controls back as they were when the window was
// first shown or last confirmed. Made once and kept; it starts from the calendar settings in force.
class TTuncForm : public QDialog
{
    Q_OBJECT

public:
    explicit TTuncForm(QWidget *parent = nullptr);
    ~TTuncForm() override;

    // The choices the controls hold, as settings (pictures not loaded), and back.
    CalendarSettings controlValues() const;
    void setControlValues(const CalendarSettings &values);

    void ButtonOKClick();
    void ButtonSaveClick();
    void ButtonCancelClick();

    QTabWidget *pages() const { return m_pages; }
    QLineEdit *pictureField(int background) const { return m_pictureFields[size_t(background)]; }
    Gui::ColourButton *colourButton(int n) const { return m_colours[size_t(n)]; }
    QLabel *preview() const { return m_preview; }

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();
    void FormActivate();
    void TypeList1Change();
    void HorzLines1Change();
    void VertLines1Change();
    void BrowsePicture(int background);

    QWidget *buildCommonPage();
    QWidget *buildGroundPage();
    QWidget *buildFontPage();
    // One face set of page 3: face list, Bold, Italic, Under and COLOURS colour buttons.
    QWidget *faceSet(int face, std::initializer_list<int> colours);
    void drawPreview();
    void retranslate();
    void fillList(QComboBox *list, const QStringList &keys);

    QToolBar *m_toolBar = nullptr;
    QTabWidget *m_pages = nullptr;

    QGroupBox *m_eventBox = nullptr;
    QCheckBox *m_births = nullptr;
    QCheckBox *m_deaths = nullptr;
    QGroupBox *m_styleBox = nullptr;
    QLabel *m_orientLabels[4] = {};
    QComboBox *m_typeList = nullptr;
    QComboBox *m_typeWeek = nullptr;
    QComboBox *m_horzLines = nullptr;
    QComboBox *m_vertLines = nullptr;
    QLabel *m_preview = nullptr;
    QGroupBox *m_localBox = nullptr;
    QLabel *m_localLabel = nullptr;
    QComboBox *m_localizat = nullptr;

    QGroupBox *m_groundBoxes[3] = {};
    std::array<QLineEdit *, CalendarBackground::Count> m_pictureFields = {};
    std::array<QLabel *, 12> m_monthLabels = {};
    QCheckBox *m_collage = nullptr;

    QGroupBox *m_fontBoxes[4] = {};
    QLabel *m_dayHalves[2] = {};
    QList<QLabel *> m_fontLabels;  // "Font Name"
    QList<QLabel *> m_styleLabels; // "Font Style"
    QList<QLabel *> m_colourLabels; // "Font Color"
    std::array<QComboBox *, 5> m_faces = {};
    std::array<QCheckBox *, 5> m_bold = {};
    std::array<QCheckBox *, 5> m_italic = {};
    std::array<QCheckBox *, 5> m_under = {};
    std::array<Gui::ColourButton *, 6> m_colours = {};

    std::optional<CalendarSettings> m_snapshot;
    int m_languageHook = -1;
};

} // namespace Gorvane
