/*
 * Fills the photo album: pictures are read scaled to the photo cell side, adding and exporting go
 * through file dialogs, and opening an entry shows it in one viewer dialog kept for the form's
 * lifetime.
 */
#include "gui/albums/fotoform.h"

#include "core/albums/albumpictures.h"
#include "core/prefs/texts.h"
#include "gui/albums/albumgrid.h"
#include "gui/albums/viewphotoform.h"

#include <QFileDialog>

namespace Gorvane {

namespace {

const QString JpegFilter = QStringLiteral("JPEG Image File (*.jpg *.jpeg)");

} // namespace

TFotoForm::TFotoForm(QWidget *parent) : AlbumForm(AlbumKind::Photos, parent)
{
    setObjectName(QStringLiteral("FotoForm"));
    grid()->setObjectName(QStringLiteral("PictGrid1"));
    m_viewer = new TViewPhotoForm(this);
}

AlbumForm::PictureLoader TFotoForm::pictureLoader() const
{
    // The side is read once here and captured by value, so the loader needs nothing from the form
    // while it runs.
    const int side = Albums::cellSide(AlbumKind::Photos);
    return [side](const QString &path) {
        return LoadedPicture{Albums::readScaledPicture(path, QSize(side, side)), QString()};
    };
}

QString TFotoForm::chooseFileToAdd()
{
    // Every picture type is offered; Add then takes JPEG files only.
    QFileDialog dialog(this, tx("newe_button_hint"));
    dialog.setObjectName(QStringLiteral("OpenPictureDialog1"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The JPEG filter is listed first, so it is the one selected when the dialog opens.
    dialog.setNameFilters({JpegFilter, QStringLiteral("Pictures (*.jpg *.jpeg *.png *.bmp *.gif *.tif *.tiff)"),
                           QStringLiteral("All files (*)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString TFotoForm::chooseExportTarget(const QString &proposedName)
{
    QFileDialog dialog(this, tx("save_button_hint"));
    dialog.setObjectName(QStringLiteral("SavePictureDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({JpegFilter, QStringLiteral("All files (*)")});
    // The proposed name is preset in the save field; cancelling returns an empty string.
    dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void TFotoForm::openEntry(const QString &path, const QString &fileName)
{
    m_viewer->setPath(path);
    m_viewer->setWindowTitle(fileName);
    // Maximized is added to the viewer's present state flags rather than replacing them.
    m_viewer->setWindowState(m_viewer->windowState() | Qt::WindowMaximized);
    m_viewer->exec();
}

} // namespace Gorvane
