#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <optional>

namespace velto::core {
class ClockTimer;
}

namespace velto::social {

// The playback rules of one post video over the view's media player: where it starts (the cover
// frame, or the trim start when it plays), the trim window looped by seeking, sound on or off,
// the text overlays of the current position, the centre icon's flash after a tap, and the time
// watched between each play and pause (told through watched() when the view goes).
class PostVideoState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The media entry as the post lists it: {attachmentId, cover, muted, ...}.
    Q_PROPERTY(QVariantMap media READ media WRITE setMedia NOTIFY mediaChanged)
    // Play now (the current reel); the card's videos stay paused.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    // The pager-wide sound switch.
    Q_PROPERTY(bool mutedAll READ mutedAll WRITE setMutedAll NOTIFY volumeChanged)
    // What the player opens: the relay's address of the attachment.
    Q_PROPERTY(QUrl source READ source NOTIFY mediaChanged)
    Q_PROPERTY(double volume READ volume NOTIFY volumeChanged)
    // The player loops by itself only for an untrimmed video.
    Q_PROPERTY(bool selfLoop READ selfLoop NOTIFY mediaChanged)
    // The player says it plays.
    Q_PROPERTY(bool playing READ playing WRITE setPlaying NOTIFY playingChanged)
    Q_PROPERTY(bool flash READ flash NOTIFY flashChanged)
    // The overlays shown at the current position: [{text, x, y, color, background, size}].
    Q_PROPERTY(QVariantList overlays READ overlays NOTIFY overlaysChanged)
    Q_PROPERTY(bool failed READ failed WRITE setFailed NOTIFY failedChanged)

public:
    static constexpr int kFlashMs = 700;

    explicit PostVideoState(QObject *parent = nullptr);
    ~PostVideoState() override;

    [[nodiscard]] const QVariantMap &media() const { return m_media; }
    void setMedia(const QVariantMap &media);
    [[nodiscard]] bool active() const { return m_active; }
    void setActive(bool active);
    [[nodiscard]] bool mutedAll() const { return m_mutedAll; }
    void setMutedAll(bool muted);
    [[nodiscard]] QUrl source() const;
    [[nodiscard]] double volume() const;
    [[nodiscard]] bool selfLoop() const;
    [[nodiscard]] bool playing() const { return m_playing; }
    void setPlaying(bool playing);
    [[nodiscard]] bool flash() const { return m_flash; }
    [[nodiscard]] QVariantList overlays() const;
    [[nodiscard]] bool failed() const { return m_failed; }
    void setFailed(bool failed);
    [[nodiscard]] qint64 watchedMs() const;

    [[nodiscard]] double start() const;
    [[nodiscard]] std::optional<double> end() const;

    // The player is ready: seeks to the first frame to show, plays when active.
    Q_INVOKABLE void ready(qint64 durationMs);
    // The player's position moved: loops the trim window.
    Q_INVOKABLE void positionChanged(qint64 positionMs);
    Q_INVOKABLE void play();
    Q_INVOKABLE void pause();
    // A tap on the video.
    Q_INVOKABLE void toggle();
    // The view goes away: the watch clock stops and watched() tells the total.
    Q_INVOKABLE void finish();

Q_SIGNALS:
    void mediaChanged();
    void activeChanged();
    void volumeChanged();
    void playingChanged();
    void flashChanged();
    void overlaysChanged();
    void failedChanged();
    // The player should seek, play or pause.
    void seekRequested(qint64 positionMs);
    void playRequested();
    void pauseRequested();
    // Milliseconds watched in all, once when the view goes.
    void watched(qint64 ms);

private:
    void flushWatch();
    [[nodiscard]] std::optional<double> metaReal(const char *key) const;

    QVariantMap m_media;
    bool m_active = false;
    bool m_mutedAll = false;
    bool m_playing = false;
    bool m_flash = false;
    bool m_failed = false;
    bool m_ready = false;
    bool m_finished = false;
    qint64 m_durationMs = 0;
    qint64 m_positionMs = 0;
    qint64 m_watchedMs = 0;
    std::optional<qint64> m_playStart;
    std::unique_ptr<core::ClockTimer> m_flashTimer;
};

} // namespace velto::social
