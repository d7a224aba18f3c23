/*
 * Fills the video album, whose pictures are stills stored beside each file as its path plus
 * ".jpg". The loader either reads an existing still or marks the entry for one; takePicture and
 * afterAdd then queue indexes in m_toMake. makeNext hands these indexes one at a time to the
 * VideoStill grabber, and m_making holds the index in progress, or -1. Each queued still takes a
 * hold through holdPass, which stillGrabbed or hideEvent releases, so holds and releases stay
 * matched.
 */
#include "gui/albums/kinoform.h"

#include "core/albums/albumpictures.h"
#include "core/prefs/texts.h"
#include "gui/albums/albumgrid.h"
#include "gui/albums/videostill.h"
#include "gui/albums/viewvideoform.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace Gorvane {

TKinoForm::TKinoForm(QWidget *parent) : AlbumForm(AlbumKind::Videos, parent)
{
    setObjectName(QStringLiteral("KinoForm"));
    grid()->setObjectName(QStringLiteral("KinoGrid1"));
    m_player = new TViewVideoForm(this);
    m_grabber = new Gui::VideoStill(this);
    connect(m_grabber, &Gui::VideoStill::finished, this, &TKinoForm::stillGrabbed);
}

TKinoForm::~TKinoForm()
{
    // Stops any grab still running before the form goes away.
    m_grabber->stop();
}

qint64 TKinoForm::stillTime(const QString &ext)
{
    // 350 ms into an ".mp4" and 10 s into any other file; callers pass a lowercased extension.
    return ext == QLatin1String(".mp4") ? 350 : 10000;
}

AlbumForm::PictureLoader TKinoForm::pictureLoader() const
{
    const int side = Albums::cellSide(AlbumKind::Videos);
    return [side](const QString &path) {
        LoadedPicture loaded;
        const QString still = path + QLatin1String(".jpg");
        if (QFileInfo(still).isFile())
            loaded.image = Albums::readScaledPicture(still, QSize(side, side));
        else
            loaded.makeStill = QFileInfo(path).isFile();
        return loaded;
    };
}

void TKinoForm::takePicture(int index, const LoadedPicture &loaded)
{
    if (loaded.makeStill)
        makeStill(index);
    else
        setPicture(index, loaded.image);
}

void TKinoForm::afterAdd(int index, const QString &source)
{
    Q_UNUSED(source)
    makeStill(index);
}

void TKinoForm::makeStill(int index)
{
    // Add, Edit, Delete and Back wait until the still is made.
    holdPass();
    m_toMake.append(index);
    makeNext();
}

void TKinoForm::makeNext()
{
    // Only one grab runs at a time; each finished grab calls makeNext for the next index.
    if (m_making >= 0 || m_toMake.isEmpty())
        return;
    m_making = m_toMake.takeFirst();
    const QString path = album().filePath(m_making);
    m_grabber->start(path, stillTime(Albums::extensionOf(path).toLower()));
}

void TKinoForm::stillGrabbed(const QImage &frame)
{
    // m_making is cleared first so the makeNext call at the end can start the next grab.
    const int index = m_making;
    m_making = -1;
    const QString path = album().filePath(index);
    const QString fileName = QFileInfo(path).fileName();
    QImage still = Albums::videoStill(frame, Albums::extensionOf(fileName).toLower());
    // When the frame yields no still, soundStill supplies one from the file name.
    if (still.isNull())
        still = Albums::soundStill(fileName);
    // The still is a copy that can be made again: a folder that takes no file only costs the
    // still being made at the next opening.
    (void)Albums::writeThumbnail(path + QLatin1String(".jpg"), still);
    const int side = Albums::cellSide(AlbumKind::Videos);
    // The cell gets the still scaled to fit within the cell side with its aspect kept, whatever
    // size was written to disk.
    setPicture(index, still.scaled(QSize(side, side), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Releases the hold this index took in makeStill before the next grab starts.
    releasePass();
    makeNext();
}

QString TKinoForm::chooseFileToAdd()
{
    QFileDialog dialog(this, tx("newe_button_hint"));
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("avi"));
    dialog.setNameFilters({QStringLiteral("*.avi *.mpg *.mov *.wmv *.mp4 *.mp3 *.wav"), QStringLiteral("*.avi"),
                           QStringLiteral("*.mpg"), QStringLiteral("*.mov"), QStringLiteral("*.wmv"),
                           QStringLiteral("*.mp4"), QStringLiteral("*.mp3"), QStringLiteral("*.wav")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void TKinoForm::openEntry(const QString &path, const QString &fileName)
{
    m_player->setPath(path);
    m_player->setWindowTitle(fileName);
    m_player->setWindowState(m_player->windowState() | Qt::WindowMaximized);
    m_player->exec();
}

void TKinoForm::hideEvent(QHideEvent *event)
{
    // The album's own playback ends with the window.
    if (m_grabber->isBusy()) {
        m_grabber->stop();
        // The index being grabbed plus every queued one each took a hold, so all of them are
        // released.
        const qsizetype unmade = m_toMake.size() + 1;
        m_toMake.clear();
        m_making = -1;
        for (qsizetype i = 0; i < unmade; ++i)
            releasePass();
    }
    AlbumForm::hideEvent(event);
}

} // namespace Gorvane
