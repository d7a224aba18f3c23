// The video album and the video player on real media made for the test with the installed
// GStreamer tools: a 12-second video with a moving pattern as ".mp4" and ".avi", and a short
// ".wav". With GORVANE_SCREENSHOTS naming a folder, the windows are saved there.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QAudioOutput>
#include <QImageReader>
#include <QPainter>
#include <QScreen>
#include <QLineEdit>
#include <QMediaPlayer>
#include <QProcess>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "core/albums/album.h"
#include "core/prefs/texts.h"
#include "core/register/animalregister.h"
#include "gui/albums/albumgrid.h"
#include "gui/albums/descform.h"
#include "gui/albums/kinoform.h"
#include "gui/albums/seekbar.h"
#include "gui/albums/viewvideoform.h"
#include "gui/common/appstate.h"
#include "windowtest.h"

using namespace Gorvane;
using namespace Gorvane::Testing;

namespace {

// The window as the screen shows it (the video panel draws outside the widget painting that
// grab() sees), under a strip with its caption, since the test display has no window frames.
void screenshot(QWidget &window, const QString &name)
{
    const QString folder = qEnvironmentVariable("GORVANE_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QApplication::processEvents();
    const QPoint at = window.mapToGlobal(QPoint(0, 0));
    const QPixmap shown = window.screen()->grabWindow(0, at.x(), at.y(), window.width(), window.height());
    QImage shot(shown.width(), shown.height() + 28, QImage::Format_RGB32);
    shot.fill(QColor(0x30, 0x30, 0x30));
    QPainter p(&shot);
    p.setPen(Qt::white);
    p.drawText(QRect(8, 0, shot.width() - 16, 28), Qt::AlignVCenter | Qt::AlignLeft, window.windowTitle());
    p.drawPixmap(0, 28, shown);
    p.end();
    shot.save(folder + QLatin1Char('/') + name);
}

// The media, made once for all tests.
class Media
{
public:
    static Media &get()
    {
        static Media media;
        return media;
    }
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    QString failure;

private:
    Media()
    {
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("gst-launch-1.0"));
        if (tool.isEmpty()) {
            failure = QStringLiteral("gst-launch-1.0 is missing (package gstreamer1.0-tools)");
            return;
        }
        const auto make = [&](const QString &pipeline) {
            QProcess process;
            process.start(tool, QStringList{QStringLiteral("-q")} + pipeline.split(QLatin1Char(' ')));
            if (!process.waitForFinished(60000) || process.exitCode() != 0)
                failure += pipeline + QLatin1Char('\n') + QString::fromLocal8Bit(process.readAllStandardError());
        };
        const QString dir = m_dir.path() + QLatin1Char('/');
        make(QStringLiteral("videotestsrc pattern=ball num-buffers=300 ! video/x-raw,width=320,height=240,framerate=25/1 "
                            "! videoconvert ! openh264enc ! h264parse ! mp4mux ! filesink location=%1walk.mp4").arg(dir));
        make(QStringLiteral("videotestsrc pattern=smpte horizontal-speed=4 num-buffers=300 "
                            "! video/x-raw,width=352,height=288,framerate=25/1 ! videoconvert ! avenc_mpeg4 ! avimux "
                            "! filesink location=%1bars.avi").arg(dir));
        make(QStringLiteral("audiotestsrc num-buffers=40 ! audioconvert ! wavenc ! filesink location=%1beep.wav").arg(dir));
        QFile text(dir + QStringLiteral("letter.mp4"));
        if (text.open(QIODevice::WriteOnly))
            text.write("This is a letter, not a video.\n");
    }
    QTemporaryDir m_dir;
};

class VideoWindows : public testing::Test
{
protected:
    VideoWindows()
    {
        Texts::resetToEnglish();
        Gui::appState() = Gui::AppState{};
        Gui::appState().AlbumScopeAll = true;
    }
    void SetUp() override { ASSERT_TRUE(Media::get().failure.isEmpty()) << Media::get().failure.toStdString(); }

    QString albumFile(const QString &name) const { return Album::folderOf(AlbumKind::Videos, QString()) + name; }

    TempDataFolder m_folder;
};

// The share of a picture's pixels that have a strong colour.
double saturatedShare(const QImage &picture)
{
    int saturated = 0;
    for (int y = 0; y < picture.height(); y += 4) {
        for (int x = 0; x < picture.width(); x += 4)
            saturated += picture.pixelColor(x, y).saturation() > 100;
    }
    return double(saturated) / std::max(1, ((picture.width() + 3) / 4) * ((picture.height() + 3) / 4));
}

QSize sizeOf(const QString &picture)
{
    return QImageReader(picture).size();
}

} // namespace

TEST_F(VideoWindows, stillsAreMadeOnceAndFollowDeleteAndEdit)
{
    QByteArray list;
    for (const char *name : {"walk.mp4", "bars.avi", "beep.wav", "letter.mp4"}) {
        QFile::copy(Media::get().path(name), albumFile(QString::fromLatin1(name)));
        list += QByteArray(name) + "\r\n";
    }
    writeBytes(albumFile(QStringLiteral("Gorvane.vid")), list);

    TKinoForm form;
    form.resize(900, 420);
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Video album"));
    // The window answers while the stills are made.
    EXPECT_TRUE(form.thumbnailsLoading());
    EXPECT_FALSE(form.command(QStringLiteral("DeleButton"))->isEnabled());
    ASSERT_TRUE(waitFor([&] { return !form.thumbnailsLoading(); }, 60000));

    EXPECT_EQ(sizeOf(albumFile(QStringLiteral("walk.mp4.jpg"))), QSize(256, 256));
    EXPECT_EQ(sizeOf(albumFile(QStringLiteral("bars.avi.jpg"))), QSize(352, 288));
    EXPECT_EQ(sizeOf(albumFile(QStringLiteral("beep.wav.jpg"))), QSize(256, 256));
    // A file the player cannot read gets the program's own still too, and ends the pass.
    EXPECT_EQ(sizeOf(albumFile(QStringLiteral("letter.mp4.jpg"))), QSize(256, 256));
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(form.picture(i).isNull()) << i;
    // Frames of the videos, not the program's own still: the ball on black, the colour bars.
    EXPECT_LT(QImage(albumFile(QStringLiteral("walk.mp4.jpg"))).pixelColor(4, 4).lightness(), 24);
    EXPECT_GT(saturatedShare(QImage(albumFile(QStringLiteral("bars.avi.jpg")))), 0.4);
    screenshot(form, QStringLiteral("video-album.png"));

    // Delete takes the still along.
    form.grid()->setCurrentCell(1);
    {
        ModalWatch watch([](QWidget *w) { press(w, QMessageBox::Ok); });
        form.DeleButtonClick();
        EXPECT_EQ(watch.texts(), QStringList{QStringLiteral("Remove Video?")});
    }
    EXPECT_FALSE(QFileInfo::exists(albumFile(QStringLiteral("bars.avi"))));
    EXPECT_FALSE(QFileInfo::exists(albumFile(QStringLiteral("bars.avi.jpg"))));

    // Edit renames the video only; its new still comes with the next loading.
    form.grid()->setCurrentCell(0);
    {
        ModalWatch watch([](QWidget *w) {
            if (auto *desc = qobject_cast<TDescForm *>(w)) {
                desc->nameEdit()->setText(QStringLiteral("evening walk"));
                desc->nameEdit()->setModified(true);
                desc->ButtonOKClick();
            }
        });
        form.EditButtonClick();
    }
    EXPECT_TRUE(QFileInfo::exists(albumFile(QStringLiteral("evening walk.mp4"))));
    EXPECT_TRUE(QFileInfo::exists(albumFile(QStringLiteral("walk.mp4.jpg"))));
    EXPECT_FALSE(QFileInfo::exists(albumFile(QStringLiteral("evening walk.mp4.jpg"))));
    form.close();
    form.forgetAlbum();
    form.show();
    ASSERT_TRUE(waitFor([&] { return !form.thumbnailsLoading(); }, 60000));
    EXPECT_EQ(sizeOf(albumFile(QStringLiteral("evening walk.mp4.jpg"))), QSize(256, 256));

    // Open plays the selected file in the player, shown modally; full screen keeps it showing.
    form.grid()->setCurrentCell(0);
    bool played = false;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, [&] {
        TViewVideoForm *player = form.player();
        if (!player->isVisible() || !player->mediaPlayer() || player->mediaPlayer()->position() <= 500)
            return;
        check.stop();
        played = true;
        EXPECT_EQ(player->path(), albumFile(QStringLiteral("evening walk.mp4")));
        EXPECT_TRUE(player->windowTitle().endsWith(QStringLiteral("] evening walk.mp4")));
        player->SizeButtonClick();
        EXPECT_TRUE(player->isVisible());
        EXPECT_TRUE(player->FullScreen());
        QTest::keyClick(player, Qt::Key_Escape);
        EXPECT_TRUE(player->isVisible());
        EXPECT_FALSE(player->FullScreen());
        player->reject();
    });
    check.start(20);
    QTimer::singleShot(15000, form.player(), &QDialog::reject);
    {
        // Nothing else opens: a message would say what failed.
        ModalWatch messages([](QWidget *w) { press(w, QMessageBox::Ok); });
        QTest::keyClick(form.grid(), Qt::Key_Return);
        EXPECT_EQ(messages.texts().filter(QStringLiteral(":")), QStringList());
    }
    EXPECT_TRUE(played);
    EXPECT_EQ(form.player()->Mode(), TViewVideoForm::TPlayerMode::Stop);

    // Add makes the still of the new file.
    form.addFile(Media::get().path("bars.avi"));
    ASSERT_TRUE(waitFor([&] { return !form.thumbnailsLoading(); }, 60000));
    EXPECT_EQ(sizeOf(albumFile(QStringLiteral("bars.avi.jpg"))), QSize(352, 288));
    form.close();
}

TEST_F(VideoWindows, playerPausesStopsChangesSpeedAndSeeks)
{
    TViewVideoForm player;
    player.setPath(Media::get().path("walk.mp4"));
    player.setWindowTitle(QStringLiteral("walk.mp4"));
    player.resize(900, 600);
    // A failure message would wait for a click for good: it is closed and fails the test.
    ModalWatch failures([](QWidget *w) { press(w, QMessageBox::Ok); });
    player.show();
    // Playback starts once the window is on screen.
    // (The engine is taken once it plays: one that lost the start's race is replaced.)
    ASSERT_TRUE(waitFor([&] { return player.mediaPlayer() && player.mediaPlayer()->position() > 1200; }));
    QMediaPlayer *engine = player.mediaPlayer();
    EXPECT_EQ(player.Mode(), TViewVideoForm::TPlayerMode::Play);
    EXPECT_EQ(player.hr(), 0);
    ASSERT_TRUE(waitFor([&] { return player.windowTitle().startsWith(QStringLiteral("[ 00:00:01 / 00:00:12 ] ")); }));
    EXPECT_EQ(player.windowTitle(), QStringLiteral("[ 00:00:01 / 00:00:12 ] walk.mp4"));
    EXPECT_EQ(player.seekBar()->maximum(), 12);
    // Slider 50 is -10 dB (on a machine with a sound device; without one the picture plays alone).
    if (player.audioOutput()) {
        EXPECT_NEAR(player.audioOutput()->volume(), 0.316, 0.01);
    }
    screenshot(player, QStringLiteral("video-player.png"));

    // Pause, then Play goes on from where it paused, on the same engine.
    player.SpeedButton2Click();
    EXPECT_EQ(player.Mode(), TViewVideoForm::TPlayerMode::Paused);
    ASSERT_TRUE(waitFor([&] { return engine->playbackState() == QMediaPlayer::PausedState; }));
    const qint64 paused = engine->position();
    player.SpeedButton1Click();
    EXPECT_EQ(player.mediaPlayer(), engine);
    ASSERT_TRUE(waitFor([&] { return engine->position() > paused + 200; }));
    EXPECT_EQ(player.Mode(), TViewVideoForm::TPlayerMode::Play);

    // Double speed, then Play returns to normal speed without starting again.
    player.SpeedButton5Click();
    EXPECT_DOUBLE_EQ(engine->playbackRate(), 2.0);
    const qint64 fast = engine->position();
    player.SpeedButton1Click();
    EXPECT_DOUBLE_EQ(engine->playbackRate(), 1.0);
    EXPECT_GE(engine->position(), fast);
    player.SpeedButton4Click();
    EXPECT_DOUBLE_EQ(engine->playbackRate(), 0.5);
    player.SpeedButton1Click();

    // Seeking from the progress bar.
    QTest::mousePress(player.seekBar(), Qt::LeftButton, {}, QPoint(player.seekBar()->width() * 3 / 4, 4));
    ASSERT_TRUE(waitFor([&] { return engine->position() >= 8500; }));

    // Stop rewinds; Play then starts from the beginning on a new engine.
    player.SpeedButton3Click();
    EXPECT_EQ(player.Mode(), TViewVideoForm::TPlayerMode::Stop);
    player.SpeedButton1Click();
    ASSERT_TRUE(waitFor([&] { return player.mediaPlayer() && player.mediaPlayer()->position() > 0; }));
    QMediaPlayer *rebuilt = player.mediaPlayer();
    EXPECT_LT(rebuilt->position(), 4000);

    // The slider at 0 would be far below silence: the volume stays.
    if (QAudioOutput *audio = rebuilt->audioOutput()) {
        const float before = audio->volume();
        player.volumeSlider()->setValue(0);
        player.Timer1Timer();
        EXPECT_FLOAT_EQ(audio->volume(), before);
    }

    // Full screen hides the toolbar and the bar; Escape brings them back.
    player.SizeButtonClick();
    EXPECT_TRUE(player.FullScreen());
    EXPECT_FALSE(player.toolBar()->isVisible());
    QTest::keyClick(&player, Qt::Key_Escape);
    EXPECT_FALSE(player.FullScreen());
    EXPECT_TRUE(player.toolBar()->isVisible());
    EXPECT_TRUE(player.seekBar()->isVisible());

    // Escape in a window leaves everything as it is, and does not close the player.
    QTest::keyClick(&player, Qt::Key_Escape);
    EXPECT_TRUE(player.isVisible());
    EXPECT_FALSE(player.FullScreen());

    player.reject();
    EXPECT_EQ(player.Mode(), TViewVideoForm::TPlayerMode::Stop);
    EXPECT_EQ(failures.texts(), QStringList());
}

TEST_F(VideoWindows, aFileThatIsNoVideoIsSaidAndLeavesThePlayerUsable)
{
    TViewVideoForm player;
    const QString letter = Media::get().path("letter.mp4");
    player.setPath(letter);
    player.setWindowTitle(QStringLiteral("letter.mp4"));
    ModalWatch watch([](QWidget *w) { press(w, QMessageBox::Ok); });
    player.show();
    ASSERT_TRUE(waitFor([&] { return watch.seen(); }));
    EXPECT_EQ(watch.texts().value(0), QStringLiteral("Unable to open file:") + letter);
    EXPECT_NE(player.hr(), 0);
    EXPECT_EQ(player.Mode(), TViewVideoForm::TPlayerMode::Stop);

    // The commands do nothing harmful, and another file plays.
    player.SpeedButton2Click();
    player.SpeedButton3Click();
    player.SizeButtonClick();
    EXPECT_FALSE(player.FullScreen());
    player.openFile(Media::get().path("bars.avi"));
    ASSERT_TRUE(waitFor([&] { return player.mediaPlayer()->position() > 500; }));
    EXPECT_EQ(player.hr(), 0);
    player.reject();
}
