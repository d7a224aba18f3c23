#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QMediaPlayer;
class QVideoFrame;
class QVideoSink;

namespace Gorvane::Gui {

// Grabs one frame of a video for its thumbnail: the player plays the file silently into a
// frame sink, goes to the wanted time and keeps the first frame shown there. Everything runs on
// the event loop, so the window stays live, and a file that gives no frame in time still ends:
// finished() always comes, with a null picture when the file has no picture or cannot be read.
class VideoStill : public QObject
{
    Q_OBJECT

public:
    explicit VideoStill(QObject *parent = nullptr);
    ~VideoStill() override;

    // Starts grabbing the frame of PATH at AT milliseconds (the last frame of a shorter video).
    // A grab still running is abandoned without a signal.
    void start(const QString &path, qint64 at);
    // Abandons a grab without a signal and stops the playback.
    void stop();
    bool isBusy() const { return m_player != nullptr; }

    // How long a grab may take before the last frame seen (or none) is taken.
    static constexpr int Timeout = 8000;

signals:
    void finished(const QImage &frame);

private:
    void frameArrived(const QVideoFrame &frame);
    void finish(const QImage &frame);

    QMediaPlayer *m_player = nullptr;
    QVideoSink *m_sink = nullptr;
    QTimer m_timeout;
    QImage m_last;
    qint64 m_at = 0;
    bool m_seeked = false;
};

} // namespace Gorvane::Gui
