/*
 * Plays sentences one after another in index order and reports when each starts and when the queue
 * falls idle. add() stores a sentence and starts pump(), which waits a limited time for the clip
 * that attach() settles and then hands both to playItem(). That tries the clip, then the device
 * voice, then a silent pause. The coroutines share m_generation: reset() and dispose() raise it,
 * and a coroutine that finds another number after a co_await must leave without touching the
 * queue's state. They also hold a QPointer, since the queue can be deleted while they are
 * suspended.
 */
#include "features/assistant/speech_queue.h"

#include "core/clock.h"
#include "core/platform/audio_player.h"
#include "core/platform/device_tts.h"
#include "features/assistant/desk_wait.h"

#include <QDebug>
#include <QPointer>

#include <algorithm>
#include <exception>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace velto::assistant {

namespace {

qint64 speechNowMs()
{
    return core::Clock::instance().monotonicMs();
}

void speechLog(const QString &prefix, const char *what)
{
    qDebug().noquote() << prefix + QString::fromUtf8(what);
}

// Returns a value only so that withinLimit() can tell a finished speech from a timeout or an
// exception, which both give none.
QCoro::Task<bool> speakThrough(QPointer<core::DeviceTts> tts, QString text, double rate)
{
    if (tts)
        co_await tts->speak(std::move(text), rate);
    co_return true;
}

} // namespace

ClipSlot::ClipSlot() : settled(std::make_shared<DeskSignal>()) {}

void ClipSlot::settle(std::optional<SpeechClip> value)
{
    if (settled->isFired())
        return;
    // The clip is stored before the signal fires, because a waiter woken by fire() reads it at
    // once. The first value stands; later calls change nothing.
    clip = std::move(value);
    settled->fire();
}

SpeechItem::SpeechItem(QString character, int index, QString text)
    : character(std::move(character)), index(index), text(std::move(text)),
      clip(std::make_shared<ClipSlot>())
{}

QCoro::Task<std::optional<SpeechClip>> ServerTts::synth(QString text, QString character)
{
    if (!enabled || text.trimmed().isEmpty())
        co_return std::nullopt;
    try {
        co_return co_await AssistantApi::instance().tts(std::move(text), std::move(character));
    } catch (...) {
        // A failed synthesis looks the same as a switched-off one, so the caller can go on with
        // another voice.
        co_return std::nullopt;
    }
}

// A null player or session is replaced by the default one. The device voice is held by reference
// and must outlive the queue, whose destructor still stops it.
SpeechQueue::SpeechQueue(core::DeviceTts &tts, std::unique_ptr<core::AudioPlayer> player,
                         std::unique_ptr<AudioSession> session, QObject *parent)
    : QObject(parent), m_tts(tts),
      m_player(player ? std::move(player) : core::AudioPlayer::create()),
      m_session(session ? std::move(session) : std::make_unique<AudioSession>())
{
    setupSession();
}

SpeechQueue::~SpeechQueue()
{
    dispose();
}

qint64 SpeechQueue::estimateMs(const QString &text, qint64 upper)
{
    // 62 ms per character plus 350: 40 characters give 2480 + 350 = 2830 ms. The lower bound is
    // 700, so upper must not be below that.
    return std::clamp<qint64>(62 * text.size() + 350, 700, upper);
}

void SpeechQueue::setupSession()
{
    try {
        m_session->configureForSpeech();
        connect(m_session.get(), &AudioSession::interrupted, this, [this] {
            // An interruption while nothing is being said is ignored. Otherwise the queue is
            // stopped first, so onInterrupted runs on an emptied queue and after onIdle.
            if (!m_current)
                return;
            interrupt();
            if (onInterrupted)
                onInterrupted();
        });
    } catch (const std::exception &e) {
        speechLog(u"SpeechQueue session: "_s, e.what());
    }
}

void SpeechQueue::add(SpeechItem item)
{
    if (m_disposed)
        return;
    const int index = item.index;
    // A sentence added under an index that is still waiting replaces the earlier one.
    m_pending.insert_or_assign(index, std::move(item));
    // Only one pump may run at a time. A pump already running finds the new item by itself when
    // its index comes up.
    if (!m_pumping)
        auto running = pump(m_generation);
}

void SpeechQueue::attach(int index, std::optional<SpeechClip> clip)
{
    if (clip) {
        // Fetched ahead, so that the sentence can start without a download when its turn comes.
        auto fetch = [](SpeechClip c) -> QCoro::Task<> {
            try {
                co_await AssistantApi::instance().audioFile(std::move(c));
            } catch (...) {
            }
        };
        auto running = fetch(*clip);
    }
    const auto it = m_pending.find(index);
    // The sentence has already been taken by the pump or was cleared by a reset, so nobody waits
    // for its clip.
    if (it == m_pending.end())
        return;
    // Settling with none is useful too: it ends the pump's wait at once instead of letting the
    // limit run out.
    it->second.clip->settle(std::move(clip));
}

bool SpeechQueue::filler(const SpeechItem &item, std::optional<SpeechClip> clip)
{
    // A filler may only come before the first sentence of a fresh queue. Once something is
    // waiting, playing or counted, it is refused and the caller gets false.
    if (m_pumping || !m_pending.empty() || m_next != 0 || m_current)
        return false;
    // The filler takes index -1, so the pump's increment brings m_next back to 0, where the real
    // sentences begin.
    m_next = -1;
    SpeechItem copy(item.character, -1, item.text);
    copy.emotion = item.emotion;
    copy.gesture = item.gesture;
    copy.speak = item.speak;
    // Settled before add(), so the pump does not wait for a clip.
    copy.clip->settle(std::move(clip));
    add(std::move(copy));
    return true;
}

QCoro::Task<> SpeechQueue::playNow(SpeechItem item, std::optional<SpeechClip> clip)
{
    reset();
    const int generation = m_generation;
    // Keeps add() from starting a pump that would speak over this item.
    m_pumping = true;
    const QPointer<SpeechQueue> self(this);
    std::exception_ptr failure;
    try {
        co_await playItem(std::move(item), std::move(clip), generation);
    } catch (...) {
        failure = std::current_exception();
    }
    // The state is cleaned up before a failure is passed on, and only if no reset has handed the
    // queue to a newer run.
    if (self && m_generation == generation) {
        m_pumping = false;
        m_current.reset();
        m_currentClip.reset();
        idle();
    }
    if (failure)
        std::rethrow_exception(failure);
}

void SpeechQueue::interrupt()
{
    reset();
    m_pumping = false;
    idle();
}

void SpeechQueue::reset()
{
    // Coroutines still suspended from before see another generation when they resume, and quit.
    ++m_generation;
    m_pending.clear();
    // Sentence numbering starts again at 0 after a reset.
    m_next = 0;
    m_spokeSinceReset = false;
    m_current.reset();
    m_currentClip.reset();
    m_estimateStart.reset();
    m_pumping = false;
    try {
        m_player->pause();
    } catch (...) {
    }
    // Reached even when pausing the player throws, so one failing output does not keep the other
    // one talking. Unlike interrupt(), reset() does not report idle.
    if (m_tts.speaking())
        auto stopping = m_tts.stop();
}

void SpeechQueue::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    // Stops suspended coroutines as reset() does, but for good: add() refuses sentences from now
    // on, and onIdle is not called.
    ++m_generation;
    m_pending.clear();
    m_current.reset();
    m_currentClip.reset();
    disconnect(m_session.get(), nullptr, this, nullptr);
    auto stopping = m_tts.stop();
    try {
        m_player->pause();
    } catch (...) {
    }
}

void SpeechQueue::idle()
{
    if (onIdle)
        onIdle();
}

void SpeechQueue::started(const SpeechItem &item)
{
    // The override takes the place of onStart; the two are not both called.
    if (onStartOverride)
        onStartOverride(item);
    else if (onStart)
        onStart(item);
}

QCoro::Task<> SpeechQueue::pump(int generation)
{
    const QPointer<SpeechQueue> self(this);
    m_pumping = true;
    while (self && m_generation == generation) {
        const auto it = m_pending.find(m_next);
        // A gap in the numbering ends the pump even if later sentences are waiting; the next add()
        // starts a new one that looks for the same index again.
        if (it == m_pending.end())
            break;
        // Shared ownership keeps the slot alive if the item is replaced or cleared during the
        // wait.
        const std::shared_ptr<ClipSlot> slot = it->second.clip;
        std::optional<SpeechClip> clip;
        if (it->second.speak && voiceOn && !deviceOnly) {
            // The first sentence waits only 1500 ms, so that the answer starts soon; later ones
            // may take 4500. Without a ready device voice the only fallback is silence, so the
            // clip gets 9000.
            const auto limit = !m_tts.ready() ? 9000ms : m_spokeSinceReset ? 4500ms : 1500ms;
            std::shared_ptr<DeskSignal> settled = slot->settled;
            if (co_await waitForSignal(std::move(settled), limit))
                clip = slot->clip;
        }
        if (!self || m_generation != generation)
            co_return;
        // Looked up again, because add() may have replaced the item while this coroutine was
        // waiting.
        const auto again = m_pending.find(m_next);
        if (again == m_pending.end())
            break;
        SpeechItem item = std::move(again->second);
        m_pending.erase(again);
        // Counted before playing, so that a reset() during playback keeps its 0.
        ++m_next;
        co_await playItem(std::move(item), std::move(clip), generation);
    }
    // A newer run may own m_pumping and m_current by now, so an outdated pump leaves them alone.
    if (!self || m_generation != generation)
        co_return;
    m_pumping = false;
    m_current.reset();
    m_currentClip.reset();
    idle();
}

QCoro::Task<> SpeechQueue::playItem(SpeechItem item, std::optional<SpeechClip> clip, int generation)
{
    const QPointer<SpeechQueue> self(this);
    m_current = item;
    m_spokeSinceReset = true;
    m_currentClip.reset();
    m_estimateStart.reset();
    if (clip && voiceOn) {
        // True also covers a run that was cut off during the clip; only a clip that failed leads
        // on to the device voice.
        if (co_await playClip(item, std::move(*clip), generation))
            co_return;
        if (!self || m_generation != generation)
            co_return;
    }
    if (voiceOn && item.speak && m_tts.ready()) {
        co_await playDevice(item, generation);
        co_return;
    }
    // The silent sentence stays current for its estimated time. With 150 characters the estimate
    // of 9650 ms is capped at 9000, or at 4200 when the voice is off.
    m_estimateMs = estimateMs(item.text, voiceOn ? 9000 : 4200);
    m_estimateStart = speechNowMs();
    started(item);
    const std::chrono::milliseconds shown(m_estimateMs);
    co_await deskPause(shown);
}

// False when the clip could not be played and the sentence should be said another way.
QCoro::Task<bool> SpeechQueue::playClip(const SpeechItem &item, SpeechClip clip, int generation)
{
    const QPointer<SpeechQueue> self(this);
    try {
        const QString path = co_await AssistantApi::instance().audioFile(clip);
        // True, because an outdated sentence must not be repeated by the device voice.
        if (!self || m_generation != generation)
            co_return true;
        co_await m_player->load(path);
        if (!self || m_generation != generation)
            co_return true;
        // The clip's own rate and the user's are multiplied and then limited: 1.2 * 1.5 = 1.8
        // plays at 1.6.
        m_player->setRate(std::clamp(clip.rate * rate, 0.6, 1.6));
        // A player that cannot change the pitch still plays the clip.
        try {
            m_player->setPitch(std::clamp(clip.pitch, 0.7, 1.4));
        } catch (...) {
        }
        // Set only after loading, since probe() reads the player's position as soon as there is a
        // current clip.
        m_currentClip = clip;
        started(item);
        // Connected before play(), so that a completion reported during that call is not missed.
        auto done = std::make_shared<DeskSignal>();
        DeskSignal *d = done.get();
        const auto connection =
            connect(m_player.get(), &core::AudioPlayer::completed, d, [d] { d->fire(); });
        m_player->play();
        // If completed does not arrive, the queue goes on 2500 ms after the clip's nominal length:
        // a 2000 ms clip is waited for at most 4500 ms.
        co_await waitForSignal(done, std::chrono::milliseconds(clip.durationMs + 2500));
        if (self)
            disconnect(connection);
        co_return true;
    } catch (const std::exception &e) {
        speechLog(u"SpeechQueue: "_s, e.what());
    }
    co_return false;
}

QCoro::Task<> SpeechQueue::playDevice(const SpeechItem &item, int generation)
{
    const QPointer<SpeechQueue> self(this);
    m_estimateMs = estimateMs(item.text, 15000);
    m_estimateStart = speechNowMs();
    started(item);
    QPointer<core::DeviceTts> tts(&m_tts);
    auto speaking = speakThrough(tts, item.text, rate);
    // The voice gets its estimate plus 6 seconds, so 40 characters may take 2830 + 6000 = 8830 ms
    // before the speech is given up.
    const auto finished =
        co_await withinLimit(std::move(speaking), std::chrono::milliseconds(m_estimateMs + 6000));
    // Stops a voice that hangs or failed, but only for the current run; otherwise it would cut off
    // a newer sentence.
    if (!finished && tts && self && m_generation == generation)
        co_await tts->stop();
}

std::optional<SpeechLevel> SpeechQueue::probe() const
{
    // The sources are asked from the most to the least exact: the clip's measured amplitude, the
    // device voice's progress, then the elapsed share of the estimate. Without a current sentence
    // there is no level at all.
    if (m_currentClip && m_current) {
        const qint64 position = m_player->positionMs();
        // A clip without a length counts as 1 ms long, which avoids a division by zero.
        const double duration = m_currentClip->durationMs <= 0 ? 1.0 : m_currentClip->durationMs;
        const double progress = std::clamp(double(position) / duration, 0.0, 1.0);
        const double level =
            m_player->isPlaying() ? m_currentClip->amplitudeAt(double(position)) : 0.0;
        return SpeechLevel{level, progress};
    }
    if (m_tts.speaking() && m_current)
        return SpeechLevel{-1, m_tts.progress()};
    if (!m_estimateStart || !m_current)
        return std::nullopt;
    const qint64 elapsed = speechNowMs() - *m_estimateStart;
    const double progress =
        std::clamp(double(elapsed) / double(std::max<qint64>(1, m_estimateMs)), 0.0, 1.0);
    // There is no amplitude to read here, so the level is -1 while the estimate runs and 0 after
    // it. At 700 of 2800 ms the progress is 0.25.
    return SpeechLevel{elapsed < m_estimateMs ? -1.0 : 0.0, progress};
}

} // namespace velto::assistant

#include "moc_speech_queue.cpp"
