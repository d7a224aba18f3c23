#pragma once

#include "gui/albums/albumform.h"

namespace Gorvane {

class TViewPhotoForm;

// The photo album: cells of 200 x 200 with each photo stretched to fit and its name. Add takes
// JPEG files only (".jpg", ".jpeg", stored as ".jpg"); a photo opens in the photo viewer.
class TFotoForm : public AlbumForm
{
    Q_OBJECT

public:
    explicit TFotoForm(QWidget *parent = nullptr);

    TViewPhotoForm *viewer() const { return m_viewer; }

protected:
    PictureLoader pictureLoader() const override;
    QString chooseFileToAdd() override;
    QString chooseExportTarget(const QString &proposedName) override;
    void openEntry(const QString &path, const QString &fileName) override;

private:
    TViewPhotoForm *m_viewer;
};

} // namespace Gorvane
