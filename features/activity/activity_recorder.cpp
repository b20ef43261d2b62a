/*
 * Drives one sport recording through idle, recording and paused, from a permission check to an
 * uploaded draft. While it runs, fixes reach onPosition(), heart beats onHr() and a one-second
 * timer onTick(). They feed the shared LiveStats and point list, from which the notification,
 * spoken cues and draft are made. Nearly every handler looks at m_state first, so the state
 * decides which input counts. Methods that wait on a coroutine change the state before or recheck
 * it after the wait, and hold a QPointer to notice that the recorder has gone.
 */
#include "features/activity/activity_recorder.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/deeplinks/deep_links.h"
#include "core/message_ports.h"
#include "core/platform/device_tts.h"
#include "core/platform/geolocation.h"
#include "core/session_scope.h"
#include "features/activity/activity_outbox.h"
#include "features/mobility/trip_tracker.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QRandomGenerator>
#include <QVariantList>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace velto::activity {
namespace {

Q_LOGGING_CATEGORY(lcRecorder, "velto.activity")

constexpr auto kBusy = u"Masih ada aktivitas yang berjalan.";
constexpr auto kTripRecording =
    u"Perjalanan Mobilisasi sedang direkam. Selesaikan dulu sebelum memulai aktivitas.";
constexpr auto kGpsOff = u"GPS dimatikan — nyalakan lagi agar rute terekam.";

// Speech is a courtesy: whatever goes wrong with it is dropped.
QCoro::Task<> speakQuietly(QPointer<core::TtsEngine> engine, QString text)
{
    // The pointer and the text are taken by value, so they live in the coroutine's own frame while
    // the speech runs on after say() has returned.
    if (!engine)
        co_return;
    try {
        auto speaking = engine->speak(text);
        co_await std::move(speaking);
    } catch (...) {
        qCDebug(lcRecorder) << "recorder: a cue was not spoken";
    }
}

} // namespace

ActivityRecorder::ActivityRecorder(ActivityOutbox *outbox, QObject *parent)
    : QObject(parent), m_outbox(outbox)
{}

ActivityRecorder::~ActivityRecorder()
{
    // The port's handler captured this object, so it is replaced by an empty one before the object
    // goes. A recorder that never called wire() leaves the port alone, as another recorder may own
    // it.
    if (m_wired)
        core::MessagePorts::registerPort(QString::fromLatin1(ActivityControls::kPort), {});
    QObject::disconnect(m_positions);
    QObject::disconnect(m_positionErrors);
}

ActivityRecorder &ActivityRecorder::instance()
{
    // Created once and never deleted, so the raw pointer held by the session scope's callback
    // stays valid for the whole run of the program.
    static auto *recorder = [] {
        auto *created = new ActivityRecorder;
        core::SessionScope::instance().add(u"activity.recorder"_s, [created] { created->reset(); });
        return created;
    }();
    return *recorder;
}

qint64 ActivityRecorder::nowMs() const
{
    return core::Clock::instance().now().toMSecsSinceEpoch();
}

qint64 ActivityRecorder::elapsedS() const
{
    // A pause that is still open is not yet in m_pausedMs, so it is subtracted here. Started 100 s
    // ago, with 20 s of closed pauses and paused for the last 10 s: 100 - 20 - 10 = 70. The figure
    // thus stands still during a pause, and a clock set back gives 0 rather than a negative time.
    if (!m_startedAt)
        return 0;
    const qint64 now = nowMs();
    qint64 ms = now - m_startedAt->toMSecsSinceEpoch() - m_pausedMs;
    if (m_pausedAt)
        ms -= now - m_pausedAt->toMSecsSinceEpoch();
    return std::max<qint64>(0, ms / 1000);
}

QVariantList ActivityRecorder::liveTrack() const
{
    QVariantList track;
    const QList<ActPt> thinned = thinList(m_points);
    track.reserve(thinned.size());
    // The explicit QVariant keeps each pair as one element. Appending the bare QVariantList would
    // pick the overload that joins lists and flatten the track into single numbers.
    for (const ActPt &p : thinned)
        track.append(QVariant(QVariantList{p.lng, p.lat}));
    return track;
}

void ActivityRecorder::wire()
{
    if (m_wired)
        return;
    m_wired = true;
    ActivityControls::listen([this](const QString &action) { onControl(action); });
}

void ActivityRecorder::onControl(const QString &action)
{
    // An action with another name is ignored. pause() and resume() check the state themselves, so
    // a press on an outdated notification does nothing.
    if (action == u"act_pause"_s) {
        core::detach(pause(), lcRecorder(), "pause from the notification");
    } else if (action == u"act_resume"_s) {
        core::detach(resume(), lcRecorder(), "resume from the notification");
    } else if (action == u"act_finish"_s) {
        // The user finishes on the record screen, where title and visibility are chosen.
        auto opening = [](ActivityRecorder *self) -> QCoro::Task<> {
            // The recorder comes in as a parameter, not a capture: captures live in the lambda
            // object, which is gone once onControl() returns, while parameters are kept in the
            // coroutine's frame. When already paused, pause() returns at once and the page still
            // opens.
            auto pausing = self->pause();
            co_await std::move(pausing);
            core::DeepLinks::instance().openRoute(u"/activity/record"_s, u"activity"_s);
        };
        core::detach(opening(this), lcRecorder(), "finish from the notification");
    }
}

GpsMode ActivityRecorder::pickMode()
{
    const auto [level, charging] = HrMonitor::battery();
    // A negative level counts as unknown and changes nothing; 20 itself counts as low. At 15% off
    // the charger, a Balanced preference gives Eco and a notice. A preference that is already Eco
    // gives no notice, since nothing was changed for the user.
    if (level >= 0 && level <= 20 && !charging && m_prefs.gps != GpsMode::Eco) {
        m_notice = u"Baterai "_s + QString::number(level) + u"% — mode hemat baterai aktif."_s;
        return GpsMode::Eco;
    }
    return m_prefs.gps;
}

bool ActivityRecorder::isListening() const
{
    // True from listen() until stopStreams() empties the connection. A pause keeps it, so resume()
    // can tell a merely paused recording from one whose stream has to be opened first.
    return static_cast<bool>(m_positions);
}

void ActivityRecorder::listen()
{
    core::Geolocation &geo = core::Geolocation::instance();
    // listen() is also called in mid-recording, when the battery check changes the mode. Without
    // dropping the old connections each fix would be handled twice.
    QObject::disconnect(m_positions);
    QObject::disconnect(m_positionErrors);
    m_positions = connect(&geo, &core::Geolocation::positionChanged, this,
                          [this](const core::GeoPosition &p) { onPosition(p); });
    m_positionErrors = connect(&geo, &core::Geolocation::updateFailed, this,
                               [this](const QString &reason) { onStreamError(reason); });
    geo.startUpdates(gpsModeDistanceFilterM(m_mode));
    m_firstNotification = core::Clock::instance().createTimer();
    connect(m_firstNotification.get(), &core::ClockTimer::timeout, this,
            [this] { updateNotification(); });
    m_firstNotification->start(1500ms);
}

void ActivityRecorder::onStreamError(const QString &reason)
{
    m_error = core::Geolocation::instance().servicesEnabled()
                  ? u"Lokasi tidak tersedia: "_s + reason
                  : QString::fromUtf16(kGpsOff);
    Q_EMIT changed();
}

QCoro::Task<std::optional<QString>> ActivityRecorder::start(Sport sport)
{
    if (m_state != RecState::Idle)
        co_return QString::fromUtf16(kBusy);
    // One recorder of positions at a time: a vehicle trip on this device comes first.
    if (mobility::TripTracker::instance().id())
        co_return QString::fromUtf16(kTripRecording);
    // The recorder may be destroyed while the permission question is open, so no member may be
    // touched after the wait until this pointer has been checked.
    QPointer<ActivityRecorder> self = this;
    auto asking = mobility::TripTracker::ensurePermissions();
    const std::optional<QString> refusal = co_await std::move(asking);
    if (!self)
        co_return std::nullopt;
    if (refusal)
        co_return refusal;
    // Asking may have taken a while: another start may have won.
    if (m_state != RecState::Idle)
        co_return QString::fromUtf16(kBusy);
    wire();
    m_prefs = RecorderPrefs::load();
    m_sport = sport;
    const qint64 now = nowMs();
    // The random part is below 2^30 and written in base 36, so it has at most six characters. It
    // keeps two recordings started in the same millisecond apart.
    m_id = u"rec_"_s + QString::number(now) + u'_' +
           QString::number(QRandomGenerator::global()->bounded(1u << 30), 36);
    m_startedAt = QDateTime::fromMSecsSinceEpoch(now);
    m_stats = LiveStats(sport, m_prefs.autoPause);
    // Must come before pickMode(), which may set the low-battery notice that clearTrack() would
    // wipe.
    clearTrack();
    m_mode = pickMode();
    // Set before listen(), because onPosition() drops any fix that arrives in another state.
    m_state = RecState::Recording;
    saveSession();
    listen();
    m_timer = core::Clock::instance().createTimer();
    connect(m_timer.get(), &core::ClockTimer::timeout, this, [this] { onTick(); });
    m_timer->start(1s, true);
    HrMonitor &monitor = HrMonitor::instance();
    monitor.autoConnect();
    // This connection is made once and outlives the recording, as stopStreams() does not drop it.
    // Connecting at each start would count every beat several times; between recordings onHr()
    // ignores the beats by state.
    if (!m_hrSubscribed) {
        m_hrSubscribed = true;
        connect(&monitor, &HrMonitor::beat, this, [this](int bpm) { onHr(bpm); });
    }
    say(sportLabel(sport) + u" dimulai."_s);
    updateNotification();
    Q_EMIT changed();
    co_return std::nullopt;
}

void ActivityRecorder::onPosition(const core::GeoPosition &position)
{
    // The stream stays open during a pause, so its fixes still arrive and are dropped here.
    if (m_state != RecState::Recording)
        return;
    m_lastAccuracy = position.accuracy;
    // A fix proves that positions flow again, so an earlier stream error is taken down.
    m_error.reset();
    ActPt point;
    point.t = position.timestampMs > 0 ? position.timestampMs : nowMs();
    point.lat = position.latitude;
    point.lng = position.longitude;
    // An altitude of exactly 0 is taken as not given, and so is a negative speed below. A speed of
    // 0 is a real reading and is kept.
    if (position.altitude != 0)
        point.alt = position.altitude;
    point.acc = position.accuracy;
    if (position.speed >= 0)
        point.spd = position.speed;
    point.hr = HrMonitor::instance().freshBpm();
    point.mock = position.simulated;
    // Read before add(), which can switch the automatic pause on or off; the comparison further
    // down needs the value from before.
    const bool wasAutoPaused = m_stats.autoPaused();
    const QList<LiveSplit> splits = m_stats.add(point);
    m_points.append(point);
    // Counts points not yet on disk, so a fast stream is written before the 20-second tick comes
    // round. With 120 persisted, the 180th point triggers a write.
    if (m_points.size() - m_persisted >= 60)
        core::detach(persistChunk(), lcRecorder(), "write a chunk");
    if (m_prefs.voice) {
        for (const LiveSplit &split : splits)
            say(splitCue(m_sport, split, HrMonitor::instance().freshBpm(),
                         m_stats.movingMs() / 1000));
    }
    if (m_stats.autoPaused() != wasAutoPaused)
        onAutoPause();
    Q_EMIT changed();
}

void ActivityRecorder::onHr(int bpm)
{
    if (m_state != RecState::Recording)
        return;
    const qint64 now = nowMs();
    // With the last point at 10,000 ms, a beat at 13,000 is left out and one at 13,001 is stored
    // as a sample of its own.
    if (m_stats.last() && now - m_stats.last()->t <= 3000)
        return; // the next point carries it
    m_hrSamples.append(HrSample{now, bpm});
    m_stats.addHr(bpm);
}

void ActivityRecorder::onTick()
{
    if (m_state == RecState::Idle)
        return;
    // Ticks count on through a pause: the notification is refreshed every 5 seconds, chunks are
    // written every 20 and the battery is checked every 300. Only the statistics stand still then.
    ++m_ticks;
    if (m_state == RecState::Recording && m_stats.tick(nowMs()))
        onAutoPause();
    if (m_ticks % 5 == 0)
        updateNotification();
    if (m_ticks % 20 == 0)
        core::detach(persistChunk(), lcRecorder(), "write a chunk");
    if (m_ticks % 300 == 0)
        checkBattery();
    Q_EMIT changed();
}

void ActivityRecorder::checkBattery()
{
    // The check only ever moves towards Eco; plugging in the charger later does not bring the
    // preferred mode back.
    if (m_mode == GpsMode::Eco)
        return;
    const auto [level, charging] = HrMonitor::battery();
    if (level < 0 || level > 20 || charging)
        return;
    m_mode = GpsMode::Eco;
    m_notice = u"Baterai "_s + QString::number(level) + u"% — beralih ke mode hemat baterai."_s;
    // The distance filter is handed over when updates start, so the stream is reopened for the new
    // mode to take effect.
    if (m_state == RecState::Recording)
        listen();
    Q_EMIT changed();
}

void ActivityRecorder::onAutoPause()
{
    say(m_stats.autoPaused() ? u"Jeda otomatis."_s : u"Dilanjutkan."_s);
    updateNotification();
}

QCoro::Task<> ActivityRecorder::pause()
{
    if (m_state != RecState::Recording)
        co_return;
    QPointer<ActivityRecorder> self = this;
    // The state changes before the wait, so fixes arriving while the chunk is written are dropped
    // and a second pause() returns at once.
    m_state = RecState::Paused;
    m_pausedAt = core::Clock::instance().now();
    m_stats.resetAnchor();
    auto writing = persistChunk();
    co_await std::move(writing);
    if (!self)
        co_return;
    saveSession();
    say(u"Aktivitas dijeda."_s);
    updateNotification();
    Q_EMIT changed();
}

QCoro::Task<> ActivityRecorder::resume()
{
    if (m_state != RecState::Paused)
        co_return;
    QPointer<ActivityRecorder> self = this;
    const QDateTime now = core::Clock::instance().now();
    if (m_pausedAt) {
        // The closed pause moves into the total and m_pausedAt is emptied below, so elapsedS()
        // does not subtract it twice. A pause of two and a half minutes adds 150,000 ms.
        m_pausedMs += m_pausedAt->msecsTo(now);
        m_pausesAfterSign.append({m_pausedAt->toMSecsSinceEpoch(), now.toMSecsSinceEpoch()});
    }
    m_pausedAt.reset();
    m_state = RecState::Recording;
    m_stats.resetAnchor();
    if (!isListening()) {
        auto asking = mobility::TripTracker::ensurePermissions();
        const std::optional<QString> refusal = co_await std::move(asking);
        if (!self)
            co_return;
        if (refusal) {
            m_error = refusal;
            // A refusal opens a new pause from this moment. The earlier one is already in
            // m_pausedMs, and the recording stays there to be resumed again or finished.
            m_state = RecState::Paused;
            m_pausedAt = core::Clock::instance().now();
            Q_EMIT changed();
            co_return;
        }
        listen();
        m_timer = core::Clock::instance().createTimer();
        connect(m_timer.get(), &core::ClockTimer::timeout, this, [this] { onTick(); });
        m_timer->start(1s, true);
    }
    saveSession();
    say(u"Dilanjutkan."_s);
    updateNotification();
    Q_EMIT changed();
}

void ActivityRecorder::stopStreams()
{
    m_timer.reset();
    m_firstNotification.reset();
    // reset() and discard() can get here with no stream open; updates are stopped only if this
    // recorder had started them.
    if (isListening()) {
        QObject::disconnect(m_positions);
        QObject::disconnect(m_positionErrors);
        m_positions = {};
        m_positionErrors = {};
        core::Geolocation::instance().stopUpdates();
    }
    // Only the streams and the state end here. Points, samples and statistics stay in memory,
    // which finish() relies on for its closing cue.
    m_state = RecState::Idle;
    Q_EMIT changed();
}

ActivityDraft ActivityRecorder::buildDraft(const QString &description, const QString &title,
                                           const std::optional<QString> &visibility) const
{
    const QDateTime now = core::Clock::instance().now();
    ActivityDraft draft;
    draft.clientId =
        m_id.value_or(u"rec_"_s + QString::number(m_startedAt.value_or(now).toMSecsSinceEpoch()));
    draft.sport = m_sport;
    draft.title = title;
    draft.description = description;
    draft.visibility = visibility;
    draft.source = u"gps"_s;
    draft.sourceApp = u"Velto Duz"_s;
    const auto &device = HrMonitor::instance().deviceName();
    draft.device = device ? u"Ponsel + "_s + *device : QString();
    draft.startedAt = m_startedAt.value_or(now);
    draft.endedAt = now;
    draft.movingS = m_stats.movingMs() / 1000;
    draft.elapsedS = elapsedS();
    // The live distance goes into the draft only when there are fewer than two points, too few to
    // make a route; otherwise the field is left unset.
    if (m_points.size() < 2)
        draft.distanceM = m_stats.distanceM();
    draft.avgHr = m_stats.avgHr();
    // A maximum of 0 means that no beat was counted, so the field stays empty.
    if (m_stats.maxHr() != 0)
        draft.maxHr = static_cast<int>(m_stats.maxHr());
    draft.points = m_points;
    draft.hr = m_hrSamples;
    return draft;
}

QCoro::Task<FinishedActivity> ActivityRecorder::finish(QString description, QString title,
                                                       std::optional<QString> visibility)
{
    QPointer<ActivityRecorder> self = this;
    // Built first, so the end time and the elapsed seconds are those of the call and not of a
    // later moment after the queueing.
    ActivityDraft draft = buildDraft(description, title, visibility);
    stopStreams();
    ActivityOutbox &outbox = m_outbox ? *m_outbox : ActivityOutbox::instance();
    // A draft that cannot be stored throws here, before the recording is cleared: it comes
    // back through recover().
    auto queueing = outbox.enqueue(draft);
    co_await std::move(queueing);
    if (!self)
        co_return FinishedActivity{std::nullopt, draft};
    say(summaryCue(m_sport, m_stats.movingMs() / 1000, m_stats.distanceM()));
    // Only now is the draft stored in the outbox, so the session can go without loss.
    clearSession();
    FinishedActivity result{std::nullopt, draft};
    // A failed upload is logged and not passed on: the draft is already queued and the result
    // simply has no activity. After this wait only locals are used, so the recorder need not be
    // checked again.
    try {
        auto sending = outbox.send(draft);
        result.activity = co_await std::move(sending);
    } catch (const std::exception &e) {
        qCWarning(lcRecorder) << "recorder: the upload did not go through:" << e.what();
    }
    co_return result;
}

QCoro::Task<> ActivityRecorder::discard()
{
    stopStreams();
    clearSession();
    co_return;
}

// Forgets what a recording gathered: its points, samples, written chunks, pauses, messages and
// the accuracy of its last fix.
void ActivityRecorder::clearTrack()
{
    m_points.clear();
    m_hrSamples.clear();
    m_persisted = 0;
    m_chunks = 0;
    m_pausedMs = 0;
    m_pausedAt.reset();
    m_pausesAfterSign.clear();
    m_error.reset();
    m_notice.reset();
    // The next recording looks for its own fix rather than showing the last one's accuracy.
    m_lastAccuracy.reset();
}

void ActivityRecorder::reset()
{
    // Announces the change to idle while the old figures are still there; the signal at the end
    // tells listeners that they have been emptied.
    stopStreams();
    m_id.reset();
    m_startedAt.reset();
    clearTrack();
    m_stats = LiveStats(Sport::Run);
    Q_EMIT changed();
}

void ActivityRecorder::updateNotification()
{
    if (m_state == RecState::Idle)
        return;
    const QString label = sportLabel(m_sport);
    // A pause by the user goes before the automatic one in the title.
    const QString title = m_state == RecState::Paused ? label + u" dijeda"_s
                          : m_stats.autoPaused()      ? label + u" · jeda otomatis"_s
                                                      : label + u" berlangsung"_s;
    // The division is on integers, so 90,900 ms gives 90 seconds and the clock and the pace work
    // from the same whole second.
    const double movingS = static_cast<double>(m_stats.movingMs() / 1000);
    const PrimaryPace pace = primaryPace(m_sport, movingS, m_stats.distanceM());
    QString body = fmtKmUnit(m_stats.distanceM()) + u" · "_s + fmtClock(movingS) + u" · "_s +
                   pace.value + u' ' + pace.unit;
    if (const auto bpm = HrMonitor::instance().freshBpm())
        body += u" · ♥ "_s + QString::number(*bpm);
    ActivityControls::show(body, m_state == RecState::Paused, title);
}

core::TtsEngine *ActivityRecorder::voice()
{
    // When no engine could be made the pointer stays empty, so the next cue tries again.
    if (!m_tts)
        m_tts = core::TtsEngine::create();
    if (!m_tts)
        return nullptr;
    m_tts->setLanguage(u"id-ID"_s);
    m_tts->setRate(0.5);
    return m_tts.get();
}

void ActivityRecorder::say(const QString &text)
{
    if (!m_prefs.voice)
        return;
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle, so a cue never holds up the recording.
    if (core::TtsEngine *engine = voice())
        speakQuietly(engine, text);
}

QCoro::Task<bool> ActivityRecorder::testVoice()
{
    // Asked for by a press: unlike a cue, a sample that cannot be spoken is told.
    const QPointer<core::TtsEngine> engine = voice();
    if (!engine)
        co_return false;
    // The wait is inside the try as well, so a failure during the speech gives false just as one
    // at its start does.
    try {
        auto speaking = engine->speak(
            u"Kilometer 1. Waktu 5 menit 30 detik. Pace kilometer terakhir 5 menit 30 detik."_s);
        co_await std::move(speaking);
    } catch (...) {
        co_return false;
    }
    co_return true;
}

} // namespace velto::activity

#include "moc_activity_recorder.cpp"
