/*
 * Turns the media map and the player's reports into seek, play and pause requests, sent as signals
 * while the player itself stays in the view. The player reports ready() first, then
 * positionChanged() as it runs. Until ready() the active flag is just remembered; afterwards
 * setActive() starts or stops playback. play() and pause() also open and close the watch interval
 * whose total finish() reports.
 */
#include "features/social/post_video_state.h"

#include "core/clock.h"
#include "features/chat/viewers/media_files.h"
#include "features/social/social_api.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::social {

PostVideoState::PostVideoState(QObject *parent)
    : QObject(parent), m_flashTimer(core::Clock::instance().createTimer())
{
    connect(m_flashTimer.get(), &core::ClockTimer::timeout, this, [this] {
        m_flash = false;
        Q_EMIT flashChanged();
    });
}

PostVideoState::~PostVideoState() = default;

void PostVideoState::setMedia(const QVariantMap &media)
{
    if (m_media == media)
        return;
    m_media = media;
    Q_EMIT mediaChanged();
    Q_EMIT volumeChanged();
    Q_EMIT overlaysChanged();
}

std::optional<double> PostVideoState::metaReal(const char *key) const
{
    const QVariant value = m_media.value(u"meta"_s).toMap().value(QString::fromLatin1(key));
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!value.isValid() || value.isNull() || !ok || value.typeId() == QMetaType::QString)
        return std::nullopt;
    return number;
}

double PostVideoState::start() const
{
    return metaReal("trimStart").value_or(0);
}

std::optional<double> PostVideoState::end() const
{
    return metaReal("trimEnd");
}

QUrl PostVideoState::source() const
{
    const QString id = m_media.value(u"attachmentId"_s).toString();
    if (id.isEmpty())
        return {};
    return chat::authedMediaUrl(SocialApi::instance().mediaUrl(id));
}

double PostVideoState::volume() const
{
    const bool silent = m_media.value(u"meta"_s).toMap().value(u"muted"_s).toBool() ||
                        m_media.value(u"muted"_s).toBool() || m_mutedAll;
    return silent ? 0.0 : 1.0;
}

bool PostVideoState::selfLoop() const
{
    return !end() && start() == 0;
}

void PostVideoState::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    Q_EMIT activeChanged();
    // Before the player is ready no request goes out; ready() reads the flag and starts playback
    // then.
    if (!m_ready)
        return;
    if (active) {
        Q_EMIT seekRequested(std::llround(start() * 1000));
        play();
    } else {
        pause();
    }
}

void PostVideoState::setMutedAll(bool muted)
{
    if (m_mutedAll == muted)
        return;
    m_mutedAll = muted;
    Q_EMIT volumeChanged();
}

void PostVideoState::setPlaying(bool playing)
{
    if (m_playing == playing)
        return;
    m_playing = playing;
    Q_EMIT playingChanged();
}

void PostVideoState::setFailed(bool failed)
{
    if (m_failed == failed)
        return;
    m_failed = failed;
    Q_EMIT failedChanged();
}

void PostVideoState::ready(qint64 durationMs)
{
    m_durationMs = durationMs;
    // A repeated ready() just refreshes the duration, so it cannot pull a running video back.
    if (m_ready)
        return;
    m_ready = true;
    // An inactive video shows its cover frame: coverAt 3.2 asks for a seek to 3200 ms, and without
    // coverAt the trim start is used.
    const double first = m_active ? start() : metaReal("coverAt").value_or(start());
    if (first > 0)
        Q_EMIT seekRequested(std::llround(first * 1000));
    if (m_active)
        play();
}

void PostVideoState::positionChanged(qint64 positionMs)
{
    m_positionMs = positionMs;
    // With trimStart 2 and trimEnd 5, reports of 4960 ms and 1600 ms both seek to 2000; 1800 ms is
    // left alone, so a seek landing slightly early is not repeated. Without trimEnd the duration
    // is the end, and e > 0 keeps an unknown duration of 0 from looping. While paused nothing is
    // corrected, so a cover frame outside the window can stay.
    if (m_playing) {
        const double p = positionMs / 1000.0;
        const double e = end().value_or(m_durationMs / 1000.0);
        const double s = start();
        // The trim window loops: past its end back to its start, and a seek before it as well.
        if ((end() || s > 0) && e > 0 && p >= e - 0.05)
            Q_EMIT seekRequested(std::llround(s * 1000));
        else if (p < s - 0.3)
            Q_EMIT seekRequested(std::llround(s * 1000));
    }
    if (!m_media.value(u"meta"_s).toMap().value(u"overlays"_s).toList().isEmpty())
        Q_EMIT overlaysChanged();
}

QVariantList PostVideoState::overlays() const
{
    QVariantList shown;
    const double p = m_positionMs / 1000.0;
    // A missing or null bound is open and both bounds are inclusive: start 1 and end 3 show at 1.0
    // and 3.0 s, not at 3.1 s.
    for (const QVariant &o : m_media.value(u"meta"_s).toMap().value(u"overlays"_s).toList()) {
        const QVariantMap overlay = o.toMap();
        const QVariant from = overlay.value(u"start"_s);
        const QVariant to = overlay.value(u"end"_s);
        if (from.isValid() && !from.isNull() && from.toDouble() > p)
            continue;
        if (to.isValid() && !to.isNull() && p > to.toDouble())
            continue;
        shown << overlay;
    }
    return shown;
}

void PostVideoState::play()
{
    Q_EMIT playRequested();
    // A second play() keeps the first start time: play at 1000, play at 4000 and pause at 6000
    // count 5000 ms.
    if (!m_playStart)
        m_playStart = core::Clock::instance().monotonicMs();
}

void PostVideoState::pause()
{
    Q_EMIT pauseRequested();
    flushWatch();
}

void PostVideoState::toggle()
{
    if (m_playing)
        pause();
    else
        play();
    m_flash = true;
    Q_EMIT flashChanged();
    m_flashTimer->start(std::chrono::milliseconds(kFlashMs));
}

void PostVideoState::flushWatch()
{
    if (!m_playStart)
        return;
    m_watchedMs += core::Clock::instance().monotonicMs() - *m_playStart;
    m_playStart.reset();
}

qint64 PostVideoState::watchedMs() const
{
    return m_watchedMs;
}

void PostVideoState::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    // The open interval must be added before watched() tells the total.
    flushWatch();
    m_flashTimer->stop();
    Q_EMIT watched(m_watchedMs);
}

} // namespace velto::social

#include "moc_post_video_state.cpp"
