#pragma once

#include <QDialog>
#include <QHash>
#include <QPoint>
#include <QTimer>

class QAction;
class QAudioOutput;
class QMediaPlayer;
class QSlider;
class QToolBar;
class QVideoWidget;

namespace Gorvane {

namespace Gui {
class SeekBar;
}

// The video player: plays one file of the video album (or any file the user opens) with play,
// pause, stop, half and double speed, a progress bar that seeks while dragged, a volume slider
// and full screen. The playback service plays on its own threads; the window gives commands and
// reads the position every half second, when it also shows "[ 00:00:05 / 00:00:12 ] name" as
// its caption. Made once and kept.
class TViewVideoForm : public QDialog
{
    Q_OBJECT

public:
    enum class TPlayerMode { Stop, Play, Paused };

    explicit TViewVideoForm(QWidget *parent = nullptr);
    ~TViewVideoForm() override;

    // The file to play, set before showing the window; its caption is the file name.
    void setPath(const QString &path) { m_path = path; }
    const QString &path() const { return m_path; }

    TPlayerMode Mode() const { return m_mode; }
    // 0 when the engine is ready; otherwise the step that failed (1 .. 6) or 1 before any engine.
    int hr() const { return m_hr; }
    bool FullScreen() const { return m_fullScreen; }
    QMediaPlayer *mediaPlayer() const { return m_player; }
    QAudioOutput *audioOutput() const { return m_audio; }
    QVideoWidget *panel() const { return m_panel; }
    Gui::SeekBar *seekBar() const { return m_seekBar; }
    QSlider *volumeSlider() const { return m_volume; }
    QAction *command(const QString &name) const { return m_commands.value(name); }
    QToolBar *toolBar() const { return m_toolBar; }

    // Builds a new engine for the file: the old one released, the player, its audio output and
    // its picture on the video panel; the file is then opened. A failing step shows "Can not"
    // with its number; a file that cannot be opened shows "Unable to open file:" with the path
    // when the service says so. Either leaves the window usable.
    void Initializ();
    // Starts playing: a new engine unless paused (paused playback goes on where it stopped).
    void Player();

    void SpeedButton1Click(); // play, back to normal speed, or resume
    void SpeedButton2Click(); // pause
    void SpeedButton3Click(); // stop and rewind
    void SpeedButton4Click(); // half speed
    void SpeedButton5Click(); // double speed
    void SpeedButton6Click(); // open another file
    void SizeButtonClick();   // full screen on or off
    void SaveButtonClick();
    // Plays FILE instead, as choosing it in the open dialog does.
    void openFile(const QString &file);
    // Copies the file played to TARGET; a failure is shown.
    void saveCopy(const QString &target);
    // Seeks to SECONDS and plays, as dragging on the progress bar does.
    void seekTo(int seconds);
    // The half-second update: progress bar, volume and caption.
    void Timer1Timer();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction *addCommand(const char *name, const char *icon, const char *hintKey);
    void releaseEngine();
    void leaveFullScreen();
    void Timer2Timer();
    void engineFailed(const QString &message);

    QToolBar *m_toolBar;
    Gui::SeekBar *m_seekBar;
    QVideoWidget *m_panel;
    QSlider *m_volume;
    QHash<QString, QAction *> m_commands;
    QHash<QAction *, QString> m_hintKeys;
    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_audio = nullptr;
    QTimer m_timer1;
    QTimer m_timer2;
    QString m_path;
    QString m_capName;
    TPlayerMode m_mode = TPlayerMode::Stop;
    int m_hr = 1;
    double m_pCurrent = 0;
    double m_pDuration = 0;
    double m_rate = 1;
    bool m_fullScreen = false;
    bool m_cursorHidden = false;
    bool m_playWhenLoaded = false;
    int m_restarts = 0;
    bool m_opened = false; // the engine's file was recognised
    bool m_replacing = false; // the engine lost the start's race and is being replaced
    static constexpr int MaxRestarts = 3;
    // How far into a file the start's race may still end its playback.
    static constexpr qint64 StartRaceMs = 1000;
    QPoint m_pointerBefore;
};

} // namespace Gorvane
