#pragma once

#include "core/reports/treepicture.h"
#include "core/util/progress.h"
#include "core/util/result.h"

#include <QDialog>

#include <memory>

class QAction;
class QPaintDevice;
class QToolBar;

namespace Gorvane {

namespace Gui {
class TreePictureView;
}

// The graphic tree window: the register chart or a pedigree as a picture that can be scrolled,
// zoomed, dragged, saved as a bitmap and printed. A double-click on an animal of the register
// chart selects it in the main window and closes the tree.
class TTreeBmpForm : public QDialog
{
    Q_OBJECT

public:
    explicit TTreeBmpForm(QWidget *parent = nullptr);
    ~TTreeBmpForm() override;

    // Lays out and draws the register chart of the register in force. False, and nothing
    // changes, while another drawing or a long operation runs.
    bool DrawPaintTreeDown(ProgressSink &progress = silentProgress());
    // Draws the pedigree chart of CurrentAnimal; false like DrawPaintTreeDown.
    bool DrawPaintGree();

    // Shows a picture drawn elsewhere: a trial pedigree.
    void showImage(const QImage &image);

    Gui::TreePictureView *view() const { return m_view; }
    const TreePicture *picture() const { return m_picture.get(); }

    // Save and Print without their dialogs: the picture as a bitmap file, and the picture
    // fitted to one page of DEVICE.
    Status saveTo(const QString &path) const;
    Status printTo(QPaintDevice &device) const;

signals:
    // A double-click chose the animal in ROW; CurrentAnimal is set already.
    void animalChosen(int row);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void SizeButtonClick();
    void PlusButtonClick();
    void MinuButtonClick();
    void SaveButtonClick();
    void PrinButtonClick();
    void TuneButtonClick();
    void HelpButtonClick();
    void PaintTreeDblClick(int row);
    // A toolbar button NAME + "Button" with the hint of HINTKEY; its picture is the command's
    // own, or PICTURE.
    QAction *addButton(const char *name, const char *hintKey, void (TTreeBmpForm::*slot)(),
                       const char *picture = nullptr);
    void showPicture(std::shared_ptr<const TreePicture> picture);

    QToolBar *m_toolBar = nullptr;
    Gui::TreePictureView *m_view = nullptr;
    std::shared_ptr<const TreePicture> m_picture;
};

// Opens the register chart as the main window's Tree button does once the data check passed:
// caption, drawing (with PROGRESS, the progress window when null), then the window, modally.
// Returns the row chosen by a double-click, or -1.
int showRegisterTree(QWidget *parent, ProgressSink *progress = nullptr);
// Opens the pedigree chart of ROW (made CurrentAnimal) modally, as the card window's Tree
// button does once the data check passed.
void showPedigree(QWidget *parent, int row);
// Shows the trial pedigree of a test mating, drawn already, modally.
void showTrialPedigree(QWidget *parent, const QImage &picture);

} // namespace Gorvane
