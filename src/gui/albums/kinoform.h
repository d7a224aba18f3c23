#pragma once

#include "gui/albums/albumform.h"

#include <QList>

namespace Gorvane {

class TViewVideoForm;

namespace Gui {
class VideoStill;
}

// The video album: videos and sound files in cells of 200 x 200, each with a still picture kept
// as a JPEG file beside it ("walk.mp4" has "walk.mp4.jpg"). A missing still is made when the
// album loads or a file is added: for an ".mp4" the frame at 0.35 s stretched to 256 x 256, for
// the other videos the frame at 10 s (or the last of a shorter video) at the video's size, and
// for a file without a picture a still of the program's own. The stills are made one at a
// time on the event loop, as part of the thumbnail pass. A file opens in the video player.
class TKinoForm : public AlbumForm
{
    Q_OBJECT

public:
    explicit TKinoForm(QWidget *parent = nullptr);
    ~TKinoForm() override;

    TViewVideoForm *player() const { return m_player; }

    // The time of the frame a still is taken from, in milliseconds.
    static qint64 stillTime(const QString &ext);

protected:
    PictureLoader pictureLoader() const override;
    void takePicture(int index, const LoadedPicture &loaded) override;
    QString chooseFileToAdd() override;
    void openEntry(const QString &path, const QString &fileName) override;
    void afterAdd(int index, const QString &source) override;
    void hideEvent(QHideEvent *event) override;

private:
    void makeStill(int index);
    void makeNext();
    void stillGrabbed(const QImage &frame);

    TViewVideoForm *m_player;
    Gui::VideoStill *m_grabber;
    QList<int> m_toMake;
    int m_making = -1;
};

} // namespace Gorvane
