#pragma once

#include "gui/albums/albumform.h"

#include <QHash>

namespace Gorvane {

// The files album: documents of any type in cells of 128 x 128, each with the icon of its type
// from the icon theme, its name in green and its note in blue, both wrapped character by
// character. A file opens in the program the desktop associates with its type.
class TFileForm : public AlbumForm
{
    Q_OBJECT

public:
    explicit TFileForm(QWidget *parent = nullptr);

    // The side of the icons drawn in the cells.
    static constexpr int IconSide = 48;
    // The icon of a file of MIME type MIMETYPE ("application/pdf"), made once per type.
    QImage iconFor(const QString &mimeType);

protected:
    PictureLoader pictureLoader() const override;
    void takePicture(int index, const LoadedPicture &loaded) override;
    QString chooseFileToAdd() override;
    void openEntry(const QString &path, const QString &fileName) override;
    void drawCell(QPainter &painter, const QRect &cell, int index) override;
    void afterAdd(int index, const QString &source) override;

private:
    QHash<QString, QImage> m_icons;
};

} // namespace Gorvane
