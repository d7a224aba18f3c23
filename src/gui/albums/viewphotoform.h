#pragma once

#include <QDialog>
#include <QHash>

class QAction;
class QToolBar;

namespace Gorvane {

namespace Gui {
class PhotoView;
}

// The photo viewer: one photo of the album, at its own size or fitted to the window, zoomed in
// steps of 1.1, dragged with the mouse, saved as a copy or printed. Made once and kept: the size
// and zoom of the last photo carry over to the next.
class TViewPhotoForm : public QDialog
{
    Q_OBJECT

public:
    explicit TViewPhotoForm(QWidget *parent = nullptr);

    // The photo to show, set by the album before showing the viewer; its caption is the file name.
    void setPath(const QString &path) { m_path = path; }
    const QString &path() const { return m_path; }

    Gui::PhotoView *view() const { return m_view; }
    QAction *command(const QString &name) const { return m_commands.value(name); }

    // Loads the photo when its file exists (a missing one keeps the photo shown before), as
    // showing the window does.
    void FormActivate();

    void SizeButtonClick();
    void PlusButtonClick();
    void MinusButtonClick();
    void SaveButtonClick();
    void PrintButtonClick();
    // Copies the photo file to TARGET; a failure is shown.
    void saveCopy(const QString &target);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QAction *addCommand(const char *name, const char *icon, const char *hintKey);

    QToolBar *m_toolBar;
    Gui::PhotoView *m_view;
    QHash<QString, QAction *> m_commands;
    QHash<QAction *, QString> m_hintKeys;
    QString m_path;
};

} // namespace Gorvane
