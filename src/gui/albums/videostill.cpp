#include "gui/albums/videostill.h"

#include <QMediaPlayer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

namespace Gorvane::Gui {

namespace {

// A frame this close before the wanted time counts as the frame at that time.
const qint64 FrameSlack = 60;

} // namespace

VideoStill::VideoStill(QObject *parent) : QObject(parent)
{
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, [this] { finish(m_last); });
}

VideoStill::~VideoStill()
{
    stop();
}

void VideoStill::stop()
{
    m_timeout.stop();
    if (m_player) {
        m_player->disconnect(this);
        m_sink->disconnect(this);
        m_player->stop();
        m_player->deleteLater();
        m_sink->deleteLater();
        m_player = nullptr;
        m_sink = nullptr;
    }
}

void VideoStill::start(const QString &path, qint64 at)
{
    stop();
    m_last = QImage();
    m_at = at;
    m_seeked = false;
    // A player of its own for every file: a broken file leaves nothing behind for the next.
    m_player = new QMediaPlayer(this);
    m_sink = new QVideoSink(this);
    m_player->setVideoSink(m_sink);
    connect(m_sink, &QVideoSink::videoFrameChanged, this, &VideoStill::frameArrived);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        switch (status) {
        case QMediaPlayer::LoadedMedia:
            if (!m_player->hasVideo()) {
                finish(QImage());
                return;
            }
            // A video shorter than the wanted time gives its last frame.
            if (m_player->duration() > 0 && m_at >= m_player->duration())
                m_at = std::max<qint64>(0, m_player->duration() - 200);
            m_player->play();
            break;
        case QMediaPlayer::EndOfMedia:
        case QMediaPlayer::InvalidMedia: finish(m_last); break;
        default: break;
        }
    });
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this] { finish(m_last); });
    m_timeout.start(Timeout);
    m_player->setSource(QUrl::fromLocalFile(path));
}

void VideoStill::frameArrived(const QVideoFrame &frame)
{
    if (!frame.isValid() || !m_player)
        return;
    const qint64 shown = frame.startTime() >= 0 ? frame.startTime() / 1000 : m_player->position();
    const QImage image = frame.toImage();
    if (!image.isNull())
        m_last = image;
    if (shown + FrameSlack >= m_at) {
        finish(m_last);
        return;
    }
    // Far from the wanted time: go there rather than play the whole way.
    if (!m_seeked && m_at - shown > 1000) {
        m_seeked = true;
        m_player->setPosition(m_at);
    }
}

void VideoStill::finish(const QImage &frame)
{
    if (!m_player)
        return;
    stop();
    emit finished(frame);
}

} // namespace Gorvane::Gui
