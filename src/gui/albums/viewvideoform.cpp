/*
 * A video player dialog with a toolbar of transport, size, save, tune, help and back commands, a
 * volume slider, a SeekBar and a QVideoWidget. Starting from Stop, Initializ builds a fresh
 * QMediaPlayer, adding audio only when a default output exists. It records the failing step in
 * m_hr and wires the error and status handlers. Player then plays at once or defers play until
 * LoadedMedia. m_mode gates every button. Timer1 refreshes seek bar, volume and title; Timer2
 * hides an idle pointer in full screen. A resource error near the start replaces the engine, up to
 * MaxRestarts times, instead of reporting the file.
 */
#include "gui/albums/viewvideoform.h"

#include "core/albums/filecopy.h"
#include "core/albums/playercontrols.h"
#include "core/prefs/texts.h"
#include "gui/albums/seekbar.h"
#include "gui/common/toolbaricons.h"
#include "gui/common/windowplace.h"
#include "gui/pages/helpform.h"
#include "gui/prefs/tuneform.h"

#include <QAction>
#include <QApplication>
#include <QAudioOutput>
#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QMessageBox>
#include <QShowEvent>
#include <QSlider>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>

namespace Gorvane {

TViewVideoForm::TViewVideoForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ViewVideoForm"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(true);

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setIconSize(QSize(Gui::ToolbarIconSize, Gui::ToolbarIconSize));
    m_toolBar->setMovable(false);
    // Transport buttons get no text key, so showEvent never relabels them; only keyed actions go
    // into m_hintKeys.
    connect(addCommand("SpeedButton1", "Play", nullptr), &QAction::triggered, this, &TViewVideoForm::SpeedButton1Click);
    connect(addCommand("SpeedButton2", "Pause", nullptr), &QAction::triggered, this, &TViewVideoForm::SpeedButton2Click);
    connect(addCommand("SpeedButton3", "Stop", nullptr), &QAction::triggered, this, &TViewVideoForm::SpeedButton3Click);
    connect(addCommand("SpeedButton4", "Slower", nullptr), &QAction::triggered, this, &TViewVideoForm::SpeedButton4Click);
    connect(addCommand("SpeedButton5", "Faster", nullptr), &QAction::triggered, this, &TViewVideoForm::SpeedButton5Click);
    connect(addCommand("SpeedButton6", "Open", nullptr), &QAction::triggered, this, &TViewVideoForm::SpeedButton6Click);
    m_toolBar->addSeparator();
    connect(addCommand("SizeButton", "Size", "size_button_hint"), &QAction::triggered, this, &TViewVideoForm::SizeButtonClick);
    connect(addCommand("SaveButton", "Save", "save_button_hint"), &QAction::triggered, this, &TViewVideoForm::SaveButtonClick);
    connect(addCommand("TuneButton", "Tune", "tune_button_hint"), &QAction::triggered, this,
            [this] { Gui::showTuneForm(this); });
    connect(addCommand("HelpButton", "Help", "help_button_hint"), &QAction::triggered, this, [this] { showHelp(this); });
    connect(addCommand("BackButton", "Back", "back_button_hint"), &QAction::triggered, this, &QDialog::reject);

    // The volume slider at the right end of the toolbar.
    auto *spacer = new QWidget(m_toolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolBar->addWidget(spacer);
    m_volume = new QSlider(Qt::Horizontal, m_toolBar);
    m_volume->setObjectName(QStringLiteral("TrackBar1"));
    m_volume->setRange(0, 100);
    // The slider runs 0 to 100 from 50. Timer1 turns its value into the output volume, so a change
    // takes effect by the next tick.
    m_volume->setValue(50);
    m_volume->setTickInterval(10);
    m_volume->setTickPosition(QSlider::TicksBelow);
    m_volume->setFixedWidth(160);
    m_toolBar->addWidget(m_volume);

    m_seekBar = new Gui::SeekBar(this);
    connect(m_seekBar, &Gui::SeekBar::seekRequested, this, &TViewVideoForm::seekTo);

    m_panel = new QVideoWidget(this);
    m_panel->setObjectName(QStringLiteral("Panel1"));
    m_panel->setAutoFillBackground(true);
    QPalette black = m_panel->palette();
    black.setColor(QPalette::Window, Qt::black);
    m_panel->setPalette(black);
    // The filter catches double-clicks for full screen and moves for showing a hidden pointer;
    // mouse tracking delivers moves with no button held.
    m_panel->installEventFilter(this);
    m_panel->setMouseTracking(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_seekBar);
    layout->addWidget(m_panel, 1);

    // Timer1 refreshes position, volume and title every 500 ms; Timer2 checks pointer movement
    // every 2000 ms.
    m_timer1.setInterval(500);
    connect(&m_timer1, &QTimer::timeout, this, &TViewVideoForm::Timer1Timer);
    m_timer2.setInterval(2000);
    connect(&m_timer2, &QTimer::timeout, this, &TViewVideoForm::Timer2Timer);
    resize(1000, 700);
}

TViewVideoForm::~TViewVideoForm()
{
    // Handlers are cut and the engine deleted before the dialog's members go, so no player signal
    // reaches a dialog being destroyed.
    releaseEngine();
}

QAction *TViewVideoForm::addCommand(const char *name, const char *icon, const char *hintKey)
{
    QAction *action = m_toolBar->addAction(Gui::toolbarIcon(QLatin1String(icon)), QString());
    action->setObjectName(QLatin1String(name));
    m_toolBar->widgetForAction(action)->setObjectName(QLatin1String(name));
    m_commands.insert(QLatin1String(name), action);
    if (hintKey)
        m_hintKeys.insert(action, QLatin1String(hintKey));
    return action;
}

void TViewVideoForm::showEvent(QShowEvent *event)
{
    // The base class runs first; only shows asked for by code reset the player state below.
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // The title at show time is the base for the caption Timer1 builds at each tick.
    m_capName = windowTitle();
    Gui::takeMainWindowPlace(this);
    for (auto it = m_hintKeys.cbegin(); it != m_hintKeys.cend(); ++it) {
        it.key()->setText(tx(it.value()));
        it.key()->setToolTip(tx(it.value()));
    }
    m_fullScreen = false;
    m_timer1.start();
    m_timer2.start();
    // m_hr stays 1 until an engine is built, so timers and seekTo do nothing before then.
    m_hr = 1;
    m_mode = TPlayerMode::Stop;
    m_restarts = 0;
    // Playback starts once the window is on screen: the video panel's picture is joined to the
    // playback while it appears, and a file started before that may stop at once with its
    // picture not linked.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Checked again when the queued call runs, as the window may have been hidden, another
            // file opened or playback started in between.
            if (isVisible() && m_mode == TPlayerMode::Stop && QFileInfo(m_path).isFile())
                Player();
        },
        Qt::QueuedConnection);
}

void TViewVideoForm::hideEvent(QHideEvent *event)
{
    if (!event->spontaneous()) {
        // Hiding stops and rewinds only a playing video; a paused one keeps its engine and
        // position.
        if (m_mode == TPlayerMode::Play && m_player) {
            m_player->stop();
            m_player->setPosition(0);
        }
        if (m_mode == TPlayerMode::Play)
            m_mode = TPlayerMode::Stop;
        m_timer1.stop();
        m_timer2.stop();
        // The pointer is restored so it is not left blank after the player closes.
        if (m_cursorHidden) {
            m_panel->unsetCursor();
            m_cursorHidden = false;
        }
    }
    QDialog::hideEvent(event);
}

void TViewVideoForm::releaseEngine()
{
    // A play deferred to LoadedMedia belongs to the engine being dropped.
    m_playWhenLoaded = false;
    if (!m_player)
        return;
    // Handlers are disconnected before stop, so the stop's status changes never reach this
    // dialog's lambdas.
    m_player->disconnect(this);
    m_player->stop();
    delete m_player;
    delete m_audio;
    m_player = nullptr;
    m_audio = nullptr;
}

void TViewVideoForm::engineFailed(const QString &message)
{
    // Stop makes the next Player call build a new engine rather than resume this one.
    m_mode = TPlayerMode::Stop;
    if (m_player)
        m_player->stop();
    // Shown after the current event, so a failure inside a button's command leaves it first.
    QMetaObject::invokeMethod(this, [this, message] { QMessageBox::critical(this, QString(), message); },
                              Qt::QueuedConnection);
}

void TViewVideoForm::Initializ()
{
    releaseEngine();
    // The steps of building the engine, by the numbers a failure names.
    m_player = new QMediaPlayer(this);
    // 0 means each step so far worked; 1, 5 and 4 mark the player, audio and video steps.
    m_hr = m_player ? 0 : 1;
    // Without a sound device the picture plays alone: an audio output that cannot reach a
    // device can hold the whole playback still.
    if (m_hr == 0 && !QMediaDevices::defaultAudioOutput().isNull()) {
        m_audio = new QAudioOutput(this);
        m_player->setAudioOutput(m_audio);
        m_hr = m_player->audioOutput() ? 0 : 5;
    }
    if (m_hr == 0) {
        m_player->setVideoOutput(m_panel);
        m_hr = m_player->videoOutput() ? 0 : 4;
    }
    if (m_hr != 0) {
        // The message is the error_msg00 text followed by the step number in brackets, e.g. (4)
        // when the video output did not take.
        engineFailed(tx("error_msg00") + QLatin1Char('(') + QString::number(m_hr) + QLatin1Char(')'));
        return;
    }
    // The path is captured by value, so this engine's handlers keep naming and checking the file
    // it was built for after m_path changes.
    const QString path = m_path;
    // m_opened records that the file reached LoadedMedia or BufferedMedia; m_replacing records
    // that a restart is queued.
    m_opened = false;
    m_replacing = false;
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this, path](QMediaPlayer::Error error) {
        if (error == QMediaPlayer::NoError)
            return;
        // The playback service may lose the race of joining the picture to a file that starts
        // playing ("Internal data stream error", the picture not linked, at or just after the
        // first frame): a new engine plays it.
        if (error == QMediaPlayer::ResourceError && m_opened && m_player->position() < StartRaceMs &&
            m_restarts < MaxRestarts) {
            // Counted against MaxRestarts, which openFile and showEvent reset, so a file that
            // keeps failing falls through to the error below.
            ++m_restarts;
            // The engine then calls the file unreadable: it is replaced before that is said.
            m_replacing = true;
            QMetaObject::invokeMethod(
                this,
                [this, path] {
                    // Skipped if the window was hidden or another file was opened meanwhile.
                    if (isVisible() && m_path == path) {
                        // Stop makes Player build a new engine for the same file.
                        m_mode = TPlayerMode::Stop;
                        Player();
                    }
                },
                Qt::QueuedConnection);
            return;
        }
        // m_hr 1 stops seeking and timer updates for this engine.
        m_hr = 1;
        engineFailed(tx("error_msg01") + path);
    });
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this, path](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia)
            m_opened = true;
        // m_hr == 0 keeps a failure already reported by errorOccurred from being reported twice;
        // m_replacing suppresses it while a new engine is on its way.
        if (status == QMediaPlayer::InvalidMedia && m_hr == 0 && !m_replacing) {
            m_hr = 1;
            engineFailed(tx("error_msg01") + path);
        } else if (status == QMediaPlayer::LoadedMedia && m_playWhenLoaded) {
            // Playing is asked for once the file is open: asked earlier, the service may stay
            // at the start for good.
            m_playWhenLoaded = false;
            m_player->play();
        } else if (status == QMediaPlayer::EndOfMedia) {
            // At the end of the file, Play builds a new engine and starts over.
            m_mode = TPlayerMode::Stop;
        }
    });
    // Loading starts here; the status and error handlers above run as it proceeds.
    m_player->setSource(QUrl::fromLocalFile(path));
}

void TViewVideoForm::Player()
{
    // Only a pause resumes the same engine; from any other mode the engine is rebuilt and the file
    // reloaded.
    if (m_mode != TPlayerMode::Paused)
        Initializ();
    if (!m_player || m_hr != 0)
        return;
    const QMediaPlayer::MediaStatus status = m_player->mediaStatus();
    // While the file is still loading, play waits for the LoadedMedia handler.
    if (status == QMediaPlayer::NoMedia || status == QMediaPlayer::LoadingMedia)
        m_playWhenLoaded = true;
    else
        m_player->play();
    // The rate at start is kept so Play can undo Slower and Faster.
    m_rate = m_player->playbackRate();
    m_mode = TPlayerMode::Play;
}

void TViewVideoForm::SpeedButton1Click()
{
    switch (m_mode) {
    case TPlayerMode::Play:
        // While playing, Play only restores the rate kept at start.
        if (m_player)
            m_player->setPlaybackRate(m_rate);
        break;
    case TPlayerMode::Paused: Player(); break;
    case TPlayerMode::Stop:
        // From Stop, playing needs the file to still exist.
        if (QFileInfo(m_path).isFile())
            Player();
        break;
    }
}

void TViewVideoForm::SpeedButton2Click()
{
    if (m_mode != TPlayerMode::Play || !m_player)
        return;
    m_playWhenLoaded = false;
    m_player->pause();
    m_mode = TPlayerMode::Paused;
}

void TViewVideoForm::SpeedButton3Click()
{
    if (m_mode != TPlayerMode::Play || !m_player)
        return;
    m_playWhenLoaded = false;
    m_player->stop();
    m_mode = TPlayerMode::Stop;
    // Stop rewinds to the start; Pause keeps the position and the engine.
    m_player->setPosition(0);
}

void TViewVideoForm::SpeedButton4Click()
{
    if (m_mode == TPlayerMode::Play && m_player)
        m_player->setPlaybackRate(m_player->playbackRate() / 2);
}

void TViewVideoForm::SpeedButton5Click()
{
    if (m_mode == TPlayerMode::Play && m_player)
        m_player->setPlaybackRate(m_player->playbackRate() * 2);
}

void TViewVideoForm::SpeedButton6Click()
{
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    openFile(dialog.selectedFiles().constFirst());
}

void TViewVideoForm::openFile(const QString &file)
{
    m_path = file;
    m_mode = TPlayerMode::Stop;
    // Restarts are reset so the new file gets its own MaxRestarts tries.
    m_restarts = 0;
    Player();
}

void TViewVideoForm::SaveButtonClick()
{
    QFileDialog dialog(this, tx("save_button_hint"));
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The video's own file name is suggested.
    dialog.selectFile(QFileInfo(m_path).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    saveCopy(dialog.selectedFiles().constFirst());
}

void TViewVideoForm::saveCopy(const QString &target)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The source is the file at m_path.
    const Status status = Albums::copyFile(m_path, target);
    QApplication::restoreOverrideCursor();
    if (!status)
        QMessageBox::critical(this, QString(), status.message());
}

void TViewVideoForm::seekTo(int seconds)
{
    // Ignored until an engine has been built without failure.
    if (m_hr != 0 || !m_player)
        return;
    // The bar moves at once instead of waiting for Timer1.
    m_seekBar->setValue(seconds);
    m_player->setPosition(qint64(seconds) * 1000);
    // A seek starts playback on the current engine from Paused or Stop, and m_mode becomes Play
    // whatever it was.
    if (m_player->playbackState() != QMediaPlayer::PlayingState)
        m_player->play();
    m_mode = TPlayerMode::Play;
}

void TViewVideoForm::Timer1Timer()
{
    if (m_hr != 0 || !m_player)
        return;
    // The player reports milliseconds, but the bar works in whole seconds, so a duration of 90400
    // ms gives a maximum of 90.
    m_pDuration = m_player->duration() / 1000.0;
    m_seekBar->setMaximum(Albums::nearestInt(m_pDuration));
    m_pCurrent = m_player->position() / 1000.0;
    m_seekBar->setValue(Albums::nearestInt(m_pCurrent));
    // The slider at 0 asks for less than the service takes: the volume then stays as it was.
    const int volume = Albums::sliderVolume(m_volume->value());
    // m_audio is null when no sound device was found, and then the volume is left alone.
    if (volume >= Albums::SilentVolume && m_audio)
        m_audio->setVolume(float(Albums::linearVolume(volume)));
    // The caption is built from position, duration and the title kept at show.
    setWindowTitle(Albums::playerCaption(m_pCurrent, m_pDuration, m_capName));
}

void TViewVideoForm::SizeButtonClick()
{
    // No full screen while the engine has failed.
    if (m_hr != 0)
        return;
    m_panel->unsetCursor();
    m_cursorHidden = false;
    if (m_fullScreen) {
        leaveFullScreen();
        return;
    }
    // Hiding both bars lets the video panel fill the screen.
    m_seekBar->hide();
    m_toolBar->hide();
    // Full screen is borderless and in front of everything. Changing the window's flags instead
    // would hide it for a moment, which ends a modal showing.
    showFullScreen();
    m_fullScreen = true;
    // This is the starting point for Timer2's movement check.
    m_pointerBefore = QCursor::pos();
}

void TViewVideoForm::leaveFullScreen()
{
    m_panel->unsetCursor();
    m_cursorHidden = false;
    m_seekBar->show();
    m_toolBar->show();
    m_fullScreen = false;
    // The isFullScreen test keeps Escape in a normal window from calling showNormal needlessly.
    if (isFullScreen())
        showNormal();
}

void TViewVideoForm::Timer2Timer()
{
    if (!m_fullScreen)
        return;
    // The pointer hides when it has not moved for a while and comes back when it moves.
    const QPoint now = QCursor::pos();
    const QPoint moved = now - m_pointerBefore;
    // A move of more than 5 pixels either way since the last tick shows the pointer. A smaller
    // move blanks it, so the pointer hides at the first tick that finds it still.
    if (std::abs(moved.x()) > 5 || std::abs(moved.y()) > 5) {
        m_panel->unsetCursor();
        m_cursorHidden = false;
    } else {
        m_panel->setCursor(Qt::BlankCursor);
        m_cursorHidden = true;
    }
    m_pointerBefore = now;
}

void TViewVideoForm::keyPressEvent(QKeyEvent *event)
{
    // Escape leaves full screen; it does not close the player.
    if (event->key() == Qt::Key_Escape) {
        // The event is not passed on, so QDialog's own Escape handling, which would reject, never
        // runs.
        leaveFullScreen();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TViewVideoForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_panel) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            // A double-click toggles full screen and is consumed, so the panel does not see it.
            SizeButtonClick();
            return true;
        }
        if (event->type() == QEvent::MouseMove && m_cursorHidden) {
            // Any move brings the pointer back at once instead of waiting for Timer2.
            m_panel->unsetCursor();
            m_cursorHidden = false;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace Gorvane
