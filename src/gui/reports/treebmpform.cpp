/*
 * Shows a tree picture in a dialog that fills the main window's place. The picture is the register
 * chart, an animal's pedigree, or a ready image. Each drawing step refuses to run while the
 * application is busy and builds its picture inside a DrawingScope. showPicture then keeps the
 * picture and hands it to the view. The toolbar toggles the size, zooms, saves, prints, and opens
 * the preferences and the help. A double-click on a valid row makes that animal current, emits
 * animalChosen and accepts the dialog. The free functions make a fresh form for each call and run
 * it modally.
 */
#include "gui/reports/treebmpform.h"

#include "core/breeding/pedigreefigures.h"
#include "core/prefs/settings.h"
#include "core/prefs/texts.h"
#include "core/register/animalregister.h"
#include "core/reports/pedigreechart.h"
#include "core/reports/registerchart.h"
#include "core/reports/thumbnails.h"
#include "gui/common/appstate.h"
#include "gui/common/gaugeform.h"
#include "gui/common/iconlist.h"
#include "gui/common/savebitmap.h"
#include "gui/common/toolbaricons.h"
#include "gui/common/windowplace.h"
#include "gui/pages/helpform.h"
#include "gui/prefs/tuneform.h"
#include "gui/reports/printpicture.h"
#include "gui/reports/treepictureview.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QToolBar>
#include <QVBoxLayout>

namespace Gorvane {

namespace {

// The display mode last chosen stays for later openings: fitted stays fitted, anything else
// opens at actual size.
Gui::TreePictureView::Mode &rememberedMode()
{
    // A function-local static, so one mode is shared by every window for the whole run, starting
    // at Actual.
    static Gui::TreePictureView::Mode mode = Gui::TreePictureView::Mode::Actual;
    return mode;
}

// The icons of the main window's list; a row whose icon is not loaded is read from its files.
ChartPaint::ThumbnailSource windowThumbnails()
{
    ChartPaint::ThumbnailSource files = FileThumbnails(animalRegister());
    // The lambda keeps its own copy of the file source, so it stays usable after this function
    // returns.
    return [files](int row) {
        if (!Gui::iconList().holds(row))
            return files(row);
        const QImage icon = Gui::iconList().icon(row);
        return icon.isNull() ? files(row) : icon;
    };
}

// Marks a drawing as the long operation running, under the busy cursor.
class DrawingScope
{
public:
    // Sets the busy flag that DrawPaintTreeDown and DrawPaintGree check. The destructor clears the
    // flag and restores the cursor, even when the drawing throws.
    DrawingScope()
    {
        Gui::appState().busy = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~DrawingScope()
    {
        QApplication::restoreOverrideCursor();
        Gui::appState().busy = false;
    }
    DrawingScope(const DrawingScope &) = delete;
    DrawingScope &operator=(const DrawingScope &) = delete;
};

} // namespace

TTreeBmpForm::TTreeBmpForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TreeBmpForm"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(1000, 700);

    m_toolBar = new QToolBar(this);
    m_toolBar->setIconSize(QSize(Gui::ToolbarIconSize, Gui::ToolbarIconSize));
    addButton("Size", "size_button_hint", &TTreeBmpForm::SizeButtonClick);
    // Plus makes the picture smaller and Minus larger: their pictures show what they do.
    addButton("Plus", "plus_button_hint", &TTreeBmpForm::PlusButtonClick, "ZoomOut");
    addButton("Minu", "minu_button_hint", &TTreeBmpForm::MinuButtonClick, "ZoomIn");
    addButton("Save", "save_button_hint", &TTreeBmpForm::SaveButtonClick);
    addButton("Prin", "prin_button_hint", &TTreeBmpForm::PrinButtonClick);
    addButton("Tune", "tune_button_hint", &TTreeBmpForm::TuneButtonClick);
    addButton("Help", "help_button_hint", &TTreeBmpForm::HelpButtonClick);
    // Back has no slot of its own and rejects the dialog, so closing through it never emits
    // animalChosen.
    QAction *back = addButton("Back", "back_button_hint", nullptr);
    connect(back, &QAction::triggered, this, &QDialog::reject);

    m_view = new Gui::TreePictureView(this);
    m_view->setObjectName(QStringLiteral("ScrollTree"));
    if (rememberedMode() == Gui::TreePictureView::Mode::Fit)
        m_view->setMode(Gui::TreePictureView::Mode::Fit);
    connect(m_view, &Gui::TreePictureView::rowDoubleClicked, this, &TTreeBmpForm::PaintTreeDblClick);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_view, 1);
    m_view->setFocus();
}

TTreeBmpForm::~TTreeBmpForm() = default;

QAction *TTreeBmpForm::addButton(const char *name, const char *hintKey, void (TTreeBmpForm::*slot)(),
                                 const char *picture)
{
    const QString command = QString::fromLatin1(name);
    // The picture, when given, replaces only the icon: "Plus" with "ZoomOut" shows the ZoomOut
    // icon, yet the action is still named "PlusButton".
    QAction *action = m_toolBar->addAction(Gui::toolbarIcon(picture ? QString::fromLatin1(picture) : command), tx(hintKey));
    action->setObjectName(command + QLatin1String("Button"));
    action->setToolTip(tx(hintKey));
    if (slot)
        connect(action, &QAction::triggered, this, slot);
    return action;
}

bool TTreeBmpForm::DrawPaintTreeDown(ProgressSink &progress)
{
    // The layout and the window's picture are single working state: no drawing starts while
    // another one, or any long operation, runs.
    if (Gui::appState().busy)
        return false;
    std::shared_ptr<const TreePicture> chart;
    {
        // The scope ends before showPicture, so the busy flag and the cursor are released before
        // the view takes the picture.
        DrawingScope scope;
        chart = std::make_shared<RegisterChart>(animalRegister(), windowThumbnails(), settings().treeFontName,
                                                settings().treeFontSize, progress);
    }
    showPicture(std::move(chart));
    return true;
}

bool TTreeBmpForm::DrawPaintGree()
{
    if (Gui::appState().busy)
        return false;
    std::shared_ptr<const TreePicture> pedigree;
    {
        DrawingScope scope;
        // showPedigree sets this row just before calling.
        const int row = Gui::appState().CurrentAnimal;
        PedigreeHeading heading = PedigreeHeading::fromSettings();
        // The inbreeding caption is added to the heading that is otherwise built from the
        // settings.
        heading.inbreeding = Breeding::inbreedingCaptionOf(animalRegister(), row);
        pedigree = std::make_shared<ImageTreePicture>(DrawPedigreeChart(animalRegister(), row, windowThumbnails(), heading));
    }
    showPicture(std::move(pedigree));
    return true;
}

void TTreeBmpForm::showImage(const QImage &image)
{
    showPicture(std::make_shared<ImageTreePicture>(image));
}

void TTreeBmpForm::showPicture(std::shared_ptr<const TreePicture> picture)
{
    // The form and the view share ownership of the picture.
    m_picture = std::move(picture);
    m_view->setPicture(m_picture);
}

void TTreeBmpForm::showEvent(QShowEvent *event)
{
    // The window takes the main window's place and size.
    if (Gui::mainWindow())
        Gui::takeMainWindowPlace(this);
    else if (QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr)
        setGeometry(owner->geometry());
    QDialog::showEvent(event);
    m_view->setFocus();
}

void TTreeBmpForm::done(int result)
{
    // Accept and reject both pass through done, so the mode is kept on every way of closing.
    rememberedMode() = m_view->mode();
    QDialog::done(result);
}

void TTreeBmpForm::SizeButtonClick()
{
    m_view->toggleSize();
}

void TTreeBmpForm::PlusButtonClick()
{
    m_view->zoom(1 / Gui::TreePictureView::ZoomStep);
}

void TTreeBmpForm::MinuButtonClick()
{
    m_view->zoom(Gui::TreePictureView::ZoomStep);
}

Status TTreeBmpForm::saveTo(const QString &path) const
{
    if (!m_picture)
        return Status::failure(QStringLiteral("There is no picture to save"));
    return SavePictureBmp(*m_picture, path);
}

Status TTreeBmpForm::printTo(QPaintDevice &device) const
{
    if (!m_picture)
        return Status::failure(QStringLiteral("There is no picture to print"));
    // The lambda holds its own copy of the pointer, so the picture lives through the printing even
    // if m_picture is replaced.
    const std::shared_ptr<const TreePicture> picture = m_picture;
    return PrintPicture(device, picture->pictureSize(),
                        [picture](QPainter &painter, const QRect &target) { picture->paintPicture(painter, target); });
}

void TTreeBmpForm::SaveButtonClick()
{
    if (!m_picture)
        return;
    // saveTo is passed as the callback that writes the chosen path.
    Gui::saveBitmapAs(this, QStringLiteral("Gorvane.bmp"), QString(),
                      [this](const QString &path) { return saveTo(path); });
}

void TTreeBmpForm::PrinButtonClick()
{
    if (!m_picture)
        return;
    const std::shared_ptr<const TreePicture> picture = m_picture;
    Gui::PrintPictureWithDialog(this, picture->pictureSize(), [picture](QPainter &painter, const QRect &target) {
        picture->paintPicture(painter, target);
    });
}

void TTreeBmpForm::TuneButtonClick()
{
    Gui::showTuneForm(this);
}

void TTreeBmpForm::HelpButtonClick()
{
    showHelp(this);
}

void TTreeBmpForm::PaintTreeDblClick(int row)
{
    // A row that is not valid is ignored, and the window stays open.
    if (!animalRegister().isValidRow(row))
        return;
    Gui::appState().CurrentAnimal = row;
    // Emitted before accept, so the handler connected in showRegisterTree records the row before
    // exec returns.
    emit animalChosen(row);
    accept();
}

int showRegisterTree(QWidget *parent, ProgressSink *progress)
{
    TTreeBmpForm form(parent);
    form.setWindowTitle(tx("title_tree"));
    // Without a progress sink, the gauge window reports the progress. When the drawing is refused,
    // the window is never shown and the result is -1.
    if (!form.DrawPaintTreeDown(progress ? *progress : Gui::gaugeForm()))
        return -1;
    int chosen = -1;
    // chosen changes only on a double-click, so closing by any other way returns -1.
    QObject::connect(&form, &TTreeBmpForm::animalChosen, &form, [&chosen](int row) { chosen = row; });
    form.exec();
    return chosen;
}

void showTrialPedigree(QWidget *parent, const QImage &picture)
{
    TTreeBmpForm form(parent);
    form.setWindowTitle(tx("trial_pedigree_button_hint"));
    form.showImage(picture);
    form.exec();
}

void showPedigree(QWidget *parent, int row)
{
    // Set before DrawPaintGree, which reads it, and left in place even when the drawing is
    // refused.
    Gui::appState().CurrentAnimal = row;
    TTreeBmpForm form(parent);
    form.setWindowTitle(tx("title_branch"));
    if (form.DrawPaintGree())
        form.exec();
}

} // namespace Gorvane
