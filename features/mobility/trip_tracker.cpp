/*
 * Records one trip at a time: fixes from the geolocation stream go through the odometer, which
 * measures and detects standing still, and into a buffer that is stored in TripStore and uploaded
 * in batches. start() sets all of this up, and finish(), cancel(), clear() or endSession() take it
 * down. Each start and each teardown raises m_generation, and a coroutine that waited compares it
 * before it touches the recorder again. Uploads of fixes take turns through m_senderBusy, so the
 * live flush, the finish and the pass over left-behind buffers do not send at the same time.
 */
#include "features/mobility/trip_tracker.h"

#include "core/api/api_exception.h"
#include "core/clock.h"
#include "core/json_parse.h"
#include "core/platform/geolocation.h"
#include "core/session_scope.h"
#include "features/mobility/mobility_api.h"
#include "features/mobility/trip_store.h"

#include <QCoroSignal>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::mobility {

// Shared by the whole process and copied into the odometer through autoPauseConfig(), so a change
// here has no effect on a running trip until the odometer's config is set again.
bool TripTracker::autoPauseEnabled = true;
int TripTracker::autoPauseMinutes = 3;

namespace {

QString bufferKey(const QString &id)
{
    return QString::fromUtf16(TripTracker::kBufferPrefix) + id;
}

QString activeKey()
{
    return QString::fromUtf16(TripTracker::kActiveKey);
}

// Ids may arrive as text or as numbers: 12 and "12" both give "12" and compare equal. Null,
// booleans, arrays and objects give an empty text, which the callers treat as missing.
QString textOf(const core::Json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_number_integer())
        return QString::number(value.get<qint64>());
    if (value.is_number())
        return QString::number(value.get<double>());
    return {};
}

// Returns null for a missing key and for a value that is no object, so lookups can be nested: the
// type of a trip without a vehicle is simply null.
core::Json member(const core::Json &object, const char *key)
{
    if (!object.is_object())
        return nullptr;
    const auto found = object.find(key);
    return found == object.end() ? core::Json() : *found;
}

// A closed store, a missing value and a text that is not JSON look the same to the caller: none.
std::optional<core::Json> readJson(const QString &key)
{
    const auto stored = TripStore::instance().text(key);
    if (!stored)
        return std::nullopt;
    try {
        return core::parseJsonOrThrow(stored->toUtf8());
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// Entries that PauseSegment does not accept are left out, so the result can be shorter than the
// list.
std::vector<PauseSegment> parsePauses(const core::Json &list)
{
    std::vector<PauseSegment> out;
    if (!list.is_array())
        return out;
    for (const core::Json &item : list) {
        if (auto segment = PauseSegment::fromJson(item))
            out.push_back(*segment);
    }
    return out;
}

core::Json pausesJson(const std::vector<PauseSegment> &pauses)
{
    core::Json out = core::Json::array();
    for (const PauseSegment &segment : pauses)
        out.push_back(segment.toJson());
    return out;
}

// The range is cut at the end of the list: of 5 points, from 3 with count 10 gives the last two. A
// start at or past the end gives an empty array.
core::Json pointsJson(const std::vector<TrackPt> &points, size_t from, size_t count)
{
    core::Json out = core::Json::array();
    const size_t end = std::min(points.size(), from + count);
    for (size_t i = from; i < end; ++i)
        out.push_back(points[i].toJson());
    return out;
}

// A stored buffer: the fixes, or none when it does not decode.
std::optional<std::vector<TrackPt>> decodePoints(const QString &text)
{
    try {
        const core::Json list = core::parseJsonOrThrow(text.toUtf8());
        if (!list.is_array())
            return std::nullopt;
        std::vector<TrackPt> out;
        out.reserve(list.size());
        for (const core::Json &item : list)
            out.push_back(TrackPt::fromJson(item));
        return out;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

} // namespace

TripTracker::TripTracker() : m_odometer(autoPauseConfig()) {}

TripTracker &TripTracker::instance()
{
    static TripTracker *tracker = [] {
        auto *made = new TripTracker(); // lives as long as the process
        // The trip and its fixes are the signed-in user's: nothing of them outlives the session.
        core::SessionScope::instance().add(u"mobility.recorder"_s, [made] { made->endSession(); });
        return made;
    }();
    return *tracker;
}

qint64 TripTracker::nowMs() const
{
    return core::Clock::instance().now().toMSecsSinceEpoch();
}

// Falls back to the stored record, so after a restart the open trip is known before start() has
// run, provided the store is open.
std::optional<QString> TripTracker::id() const
{
    if (m_id)
        return m_id;
    const auto record = readJson(activeKey());
    if (!record)
        return std::nullopt;
    const QString id = textOf(member(*record, "id"));
    if (id.isEmpty())
        return std::nullopt;
    return id;
}

// Returns the text to show the user, or none when recording may begin. Only the Denied state leads
// to a request; any other state short of Granted ends in the refusal text at once.
QCoro::Task<std::optional<QString>> TripTracker::ensurePermissions()
{
    core::Geolocation &geo = core::Geolocation::instance();
    if (!geo.servicesEnabled())
        co_return u"GPS belum aktif. Nyalakan lokasi lalu coba lagi."_s;
    auto permission = geo.permission();
    if (permission == core::Geolocation::Permission::Denied) {
        auto asking = geo.requestPermission();
        permission = co_await std::move(asking);
    }
    if (permission != core::Geolocation::Permission::Granted)
        co_return u"Izin lokasi ditolak. Izinkan lokasi \"saat aplikasi digunakan\" untuk Velto Duz."_s;
    co_return std::nullopt;
}

AutoPauseConfig TripTracker::autoPauseConfig()
{
    AutoPauseConfig config;
    config.enabled = autoPauseEnabled;
    // 3 minutes become 180,000 ms.
    config.minStillMs = qint64(autoPauseMinutes) * 60'000;
    return config;
}

void TripTracker::loadAutoPauseSettings()
{
    const auto stored = readJson(QString::fromUtf16(kAutoPauseKey));
    if (!stored || !stored->is_object())
        return;
    const core::Json enabled = member(*stored, "enabled");
    // Only a stored false turns the automatic pause off; a missing or malformed value leaves it
    // on.
    autoPauseEnabled = !(enabled.is_boolean() && !enabled.get<bool>());
    const core::Json minutesValue = member(*stored, "minutes");
    // A fraction is cut off before the list is checked, so 5.0 is taken as 5, while 4 is not on
    // the list and becomes 3.
    const int minutes = minutesValue.is_number() ? int(minutesValue.get<double>()) : 3;
    constexpr std::array allowed{1, 2, 3, 5, 10};
    autoPauseMinutes =
        std::find(allowed.begin(), allowed.end(), minutes) != allowed.end() ? minutes : 3;
}

// An argument without a value leaves its setting alone. Minutes outside the list are ignored and
// the current ones stay, unlike at loading, where they fall back to 3.
void TripTracker::setAutoPause(std::optional<bool> enabled, std::optional<int> minutes)
{
    constexpr std::array allowed{1, 2, 3, 5, 10};
    if (enabled)
        autoPauseEnabled = *enabled;
    if (minutes && std::find(allowed.begin(), allowed.end(), *minutes) != allowed.end())
        autoPauseMinutes = *minutes;
    m_odometer.config = autoPauseConfig();
    // An automatic pause that is already running would outlast the setting, so it is ended here.
    // Passing Resumed on stores the pause list and reports it to the server.
    if (!autoPauseEnabled && m_odometer.autoPaused()) {
        m_odometer.forceResume(nowMs());
        onMotion(MotionEvent::Resumed);
    }
    core::Json stored{{"enabled", autoPauseEnabled}, {"minutes", autoPauseMinutes}};
    TripStore::instance().setText(QString::fromUtf16(kAutoPauseKey),
                                  QString::fromStdString(stored.dump()));
    Q_EMIT changed();
}

qint64 TripTracker::elapsedMs() const
{
    if (!m_startedAt)
        return 0;
    // A clock set back, or a start time ahead of this device's clock, would make the difference
    // negative; it counts as 0.
    return std::max<qint64>(0, nowMs() - m_startedAt->toMSecsSinceEpoch());
}

qint64 TripTracker::pausedMs() const
{
    return m_odometer.pausedMs(nowMs());
}

// 10 minutes elapsed with 3 of them paused give 7 minutes of moving.
qint64 TripTracker::movingMs() const
{
    return std::max<qint64>(0, elapsedMs() - pausedMs());
}

// The stored list wins when it is at least as long as the server's, because a pause whose report
// failed exists only here. With 2 local and 2 server pauses the local ones are used, with 1 and 2
// the server's. A record of another trip is not considered.
std::vector<PauseSegment> TripTracker::loadPauses(const QString &id, const core::Json &serverPauses)
{
    std::vector<PauseSegment> server = parsePauses(serverPauses);
    const auto stored = readJson(activeKey());
    if (stored && textOf(member(*stored, "id")) == id) {
        std::vector<PauseSegment> local = parsePauses(member(*stored, "pauses"));
        if (local.size() >= server.size())
            return local;
    }
    return server;
}

TripTracker::SenderHold::~SenderHold()
{
    TripTracker &owner = instance();
    // Freed before the signal, so that a waiter woken by it finds the turn available.
    owner.m_senderBusy = false;
    Q_EMIT owner.senderFree();
}

bool TripTracker::senderBusy()
{
    return instance().m_senderBusy;
}

// One signal can wake several waiters. The first to run takes the turn and the others find it busy
// again, hence the loop. The caller must create a SenderHold right after the wait, since nothing
// else gives the turn back.
QCoro::Task<> TripTracker::takeSender()
{
    TripTracker &owner = instance();
    while (owner.m_senderBusy) {
        auto freed = qCoro(&owner, &TripTracker::senderFree);
        co_await std::move(freed);
    }
    owner.m_senderBusy = true;
}

// Returns a problem to show the user, or none once the recording is set up. Nothing of the current
// recording is touched before the waits are over, so a missing permission leaves it as it was.
QCoro::Task<std::optional<QString>> TripTracker::start(core::Json trip)
{
    auto checking = ensurePermissions();
    const std::optional<QString> problem = co_await std::move(checking);
    if (problem)
        co_return problem;
    // Without an open store (no key at hand) the trip still records, in memory only.
    auto opening = TripStore::instance().open();
    co_await std::move(opening);
    // The stored fixes are read once no upload runs: one in flight still strikes what it
    // delivered from the store, and would otherwise be sent again from the copy read now.
    {
        auto turn = takeSender();
        co_await std::move(turn);
        // Given back at the end of this block: the turn was wanted only to let a running upload
        // end.
        const SenderHold released;
    }
    stopListening();
    // Coroutines still waiting for the previous trip see the new number and leave without touching
    // this one. A flush that leaves this way does not reset m_flushing, so it is reset here;
    // otherwise the new trip could not upload.
    ++m_generation;
    m_flushing = false;
    m_id = textOf(member(trip, "id"));
    m_purpose = textOf(member(trip, "purpose"));
    const QString type = textOf(member(member(trip, "vehicle"), "type"));
    m_type = type.isEmpty() ? u"mobil"_s : type;
    const QDateTime started =
        QDateTime::fromString(textOf(member(trip, "startedAt")), Qt::ISODateWithMs);
    m_startedAt = started.isValid() ? started.toLocalTime() : core::Clock::instance().now();
    // Has to come after the store is open and before the odometer is built, which takes its
    // configuration from these settings.
    loadAutoPauseSettings();
    m_paused = textOf(member(trip, "status")) == u"paused"_s;
    // Reads the stored active record, so it must run before saveActive() below overwrites that
    // record.
    std::vector<PauseSegment> pauses = loadPauses(*m_id, member(trip, "pauses"));
    m_odometer = LiveOdometer(autoPauseConfig(), m_type == u"motor"_s ? 42 : 56, std::move(pauses));
    // The trip's status decides over the pause list. A paused trip without an open manual pause
    // gets one starting now, and an open one on a running trip is closed now.
    if (m_paused && !m_odometer.manualPaused())
        m_odometer.pauseManual(nowMs());
    else if (!m_paused && m_odometer.manualPaused())
        m_odometer.resumeManual(nowMs());
    m_highRate = !m_odometer.autoPaused();
    m_warning.reset();
    m_sent = 0;
    loadBuffer();
    saveActive();
    if (!m_paused)
        listen();
    // Runs for a paused trip too, so fixes left in the buffer from before the pause are still
    // uploaded.
    m_timer = core::Clock::instance().createTimer();
    connect(m_timer.get(), &core::ClockTimer::timeout, this, [this] { periodic(); });
    m_timer->start(std::chrono::milliseconds(kTickMs), true);
    Q_EMIT changed();
    co_return std::nullopt;
}

// A stored buffer that is missing or cannot be decoded leaves the recorder with an empty one.
void TripTracker::loadBuffer()
{
    m_buffer.clear();
    m_unsaved = 0;
    if (!m_id)
        return;
    const auto stored = TripStore::instance().text(bufferKey(*m_id));
    if (!stored)
        return;
    if (auto points = decodePoints(*stored))
        m_buffer = std::move(*points);
}

void TripTracker::saveBuffer()
{
    m_unsaved = 0;
    if (!m_id)
        return;
    TripStore &store = TripStore::instance();
    // An empty buffer removes its key, so the pass over left-behind buffers finds nothing for this
    // trip.
    if (m_buffer.empty()) {
        store.remove(bufferKey(*m_id));
        return;
    }
    // Only the newest kStoredMax fixes are stored. With 10 more than that in the buffer, from is
    // 10 and the oldest ten exist in memory alone.
    const size_t from = m_buffer.size() > size_t(kStoredMax) ? m_buffer.size() - kStoredMax : 0;
    store.setText(bufferKey(*m_id),
                  QString::fromStdString(pointsJson(m_buffer, from, m_buffer.size()).dump()));
}

// This record lets id() name the trip after a restart and lets loadPauses() recover pauses the
// server has not received. The fixes have a key of their own.
void TripTracker::saveActive()
{
    if (!m_id)
        return;
    core::Json record{{"id", m_id->toStdString()},
                      {"purpose", m_purpose.toStdString()},
                      {"paused", m_paused},
                      {"pauses", pausesJson(m_odometer.pauses())}};
    TripStore::instance().setText(activeKey(), QString::fromStdString(record.dump()));
}

// Also called while the stream runs, to change its rate. The old connections go first, since a
// second pair would deliver each fix twice.
void TripTracker::listen()
{
    // A change of rate keeps the stream running and changes only its distance: a stream stopped
    // and started again may give no fix for a while (a replayed route none at all).
    disconnect(m_positions);
    disconnect(m_failures);
    core::Geolocation &geo = core::Geolocation::instance();
    m_positions = connect(&geo, &core::Geolocation::positionChanged, this,
                          [this](const core::GeoPosition &p) { onPosition(p); });
    m_failures = connect(&geo, &core::Geolocation::updateFailed, this, [this](const QString &why) {
        m_warning = core::Geolocation::instance().servicesEnabled()
                        ? u"Lokasi tidak tersedia: "_s + why
                        : u"GPS dimatikan — nyalakan lagi agar rute terekam."_s;
        Q_EMIT changed();
    });
    geo.startUpdates(m_highRate ? 10 : 25);
    m_listening = true;
}

// Does nothing without a stream of its own, so the teardown paths can call it repeatedly.
void TripTracker::stopListening()
{
    if (!m_listening)
        return;
    disconnect(m_positions);
    disconnect(m_failures);
    core::Geolocation::instance().stopUpdates();
    m_listening = false;
}

void TripTracker::onPosition(const core::GeoPosition &position)
{
    // A fix already on its way when the trip was paused or ended can still arrive; it is dropped.
    if (!m_id || m_paused)
        return;
    TrackPt point;
    // A fix without a timestamp gets the time of its arrival.
    point.t = position.timestampMs > 0 ? position.timestampMs : nowMs();
    point.lat = position.latitude;
    point.lng = position.longitude;
    point.acc = position.accuracy;
    // A negative speed means that none was measured; the field then stays unset.
    if (position.speed >= 0)
        point.spd = position.speed;
    point.mock = position.simulated;
    m_lastAccuracy = position.accuracy;
    m_lastPoint = point;
    m_warning.reset();
    const MotionEvent event = m_odometer.add(point);
    // The server receives every fix, the ones the odometer refused included.
    m_buffer.push_back(point);
    if (++m_unsaved >= kSaveEvery)
        saveBuffer();
    onMotion(event);
    // Started without waiting, so recording goes on during the upload. Further fixes above the
    // threshold call flush() again, which returns at once while one is running.
    if (m_buffer.size() >= size_t(kFlushAt))
        flush();
    Q_EMIT changed();
}

// Only a change between pausing and moving is stored and reported, while the stream's rate is
// checked on each call.
void TripTracker::onMotion(MotionEvent event)
{
    if (event == MotionEvent::Paused || event == MotionEvent::Resumed) {
        saveActive();
        reportAutoPause();
    }
    syncRate();
}

// Sends the pause state with an empty list of fixes, so it does not need the sender's turn. Id,
// state and pauses are copied before the wait and stay those of one trip even if another starts
// meanwhile.
QCoro::Task<> TripTracker::reportAutoPause()
{
    if (!m_id)
        co_return;
    const QString id = *m_id;
    const bool paused = m_odometer.autoPaused();
    core::Json pauses = pausesJson(m_odometer.pauses());
    try {
        auto sending =
            MobilityApi::instance().sendPoints(id, core::Json::array(), paused, std::move(pauses));
        co_await std::move(sending);
    } catch (const std::exception &) {
        // The next report or the finish carries the pause list again.
    }
}

// When the odometer no longer wants the high rate, listen() runs again with a distance of 25
// instead of 10, and the other way round.
void TripTracker::syncRate()
{
    if (!m_id || m_paused || !m_listening)
        return;
    if (m_odometer.wantsHighRate() != m_highRate) {
        m_highRate = m_odometer.wantsHighRate();
        listen();
        Q_EMIT changed();
    }
}

// Uploads the buffer from the front, batch by batch, until it is empty or a batch fails. Failures
// are not thrown, so a caller that must know whether all was delivered has to look at the buffer.
QCoro::Task<> TripTracker::flush()
{
    if (!m_id || m_flushing || m_buffer.empty())
        co_return;
    // Another upload runs (the orphan pass, a finish): the next tick tries again.
    if (senderBusy())
        co_return;
    m_flushing = true;
    // There is no wait between the check above and this line, so no other upload can take the turn
    // in between.
    m_senderBusy = true;
    const SenderHold hold;
    const QString id = *m_id;
    const int generation = m_generation;
    try {
        while (!m_buffer.empty()) {
            // Fixes that arrive during the wait are appended behind the batch, so removing the
            // first count entries afterwards removes exactly what was sent. Were kBatch 100, a
            // buffer of 250 would go out as 100, 100 and 50.
            const size_t count = std::min(m_buffer.size(), size_t(kBatch));
            core::Json batch = pointsJson(m_buffer, 0, count);
            core::Json pauses = pausesJson(m_odometer.pauses());
            auto sending = MobilityApi::instance().sendPoints(
                id, std::move(batch), m_odometer.autoPaused(), std::move(pauses));
            co_await std::move(sending);
            // The buffer may now hold another trip's fixes. Neither it nor m_flushing belongs to
            // this call any more.
            if (generation != m_generation)
                co_return;
            m_buffer.erase(m_buffer.begin(), m_buffer.begin() + qsizetype(count));
            m_sent += int(count);
            m_lastSent = core::Clock::instance().now();
            // The stored copy follows every delivered batch, so a kill now re-sends nothing.
            saveBuffer();
        }
    } catch (const std::exception &) {
        // The batch and everything behind it stay buffered, in order, for the next attempt.
        if (generation != m_generation)
            co_return;
    }
    m_flushing = false;
    Q_EMIT changed();
}

void TripTracker::periodic()
{
    // Gives the odometer the current time even when no fix arrives.
    onMotion(m_odometer.tick(nowMs()));
    if (!m_buffer.empty())
        flush();
    // The flush has at most begun here, so a batch under way is stored along with the rest and
    // survives the app being killed.
    saveBuffer();
    Q_EMIT changed();
}

// The buffered fixes are sent ahead of the pause. The local state changes only after the server
// has accepted it: if the call throws, the trip goes on recording and the caller gets the
// exception.
QCoro::Task<> TripTracker::pauseManual()
{
    if (!m_id)
        co_return;
    const QString id = *m_id;
    const int generation = m_generation;
    auto flushing = flush();
    co_await std::move(flushing);
    auto pausing = MobilityApi::instance().pause(id);
    co_await std::move(pausing);
    if (generation != m_generation)
        co_return;
    m_paused = true;
    // The last fix, when there is one, gives the pause its place.
    if (m_lastPoint)
        m_odometer.pauseManual(nowMs(), m_lastPoint->lat, m_lastPoint->lng);
    else
        m_odometer.pauseManual(nowMs());
    stopListening();
    saveActive();
    Q_EMIT changed();
}

// Unlike start(), a missing permission is thrown here as an exception with the text for the user.
// The trip stays paused until the server has accepted the resume.
QCoro::Task<> TripTracker::resumeManual()
{
    if (!m_id)
        co_return;
    const QString id = *m_id;
    const int generation = m_generation;
    auto checking = ensurePermissions();
    const std::optional<QString> problem = co_await std::move(checking);
    if (problem)
        throw std::runtime_error(problem->toStdString());
    auto resuming = MobilityApi::instance().resume(id);
    co_await std::move(resuming);
    if (generation != m_generation)
        co_return;
    // Cleared before listen(), because onPosition() drops fixes while the trip is paused.
    m_paused = false;
    m_odometer.resumeManual(nowMs());
    m_highRate = true;
    listen();
    saveActive();
    Q_EMIT changed();
}

// Sends the remaining fixes and the closed pause list together with the finish, and returns the
// server's trip. Without a recorded trip, or when it is replaced before the finish is sent, it
// throws.
QCoro::Task<core::Json> TripTracker::finish(core::Json to)
{
    if (!m_id)
        throw std::runtime_error("Tidak ada perjalanan yang sedang direkam.");
    const QString id = *m_id;
    const int generation = m_generation;
    // Stopped first so the buffer no longer grows; the count taken below still matches its front
    // after the wait.
    stopListening();
    auto flushing = flush();
    co_await std::move(flushing);
    // The finish carries fixes too: after any upload still in flight, on its own turn.
    auto turn = takeSender();
    co_await std::move(turn);
    // An optional, because the turn must be given back before the end of this method: the flush of
    // the remaining fixes returns without sending while the sender is busy.
    std::optional<SenderHold> hold;
    hold.emplace();
    if (generation != m_generation)
        throw std::runtime_error("Perjalanan ini tidak lagi direkam di perangkat ini.");
    // With a limit of 1,000, a buffer of 1,200 sends 1,000 fixes along with the finish and leaves
    // 200 for the flush afterwards.
    const size_t count = std::min(m_buffer.size(), size_t(kFinishMax));
    core::Json points = pointsJson(m_buffer, 0, count);
    // One moment closes either kind of open pause, so the list sent below has no pause still
    // running.
    const qint64 now = nowMs();
    if (m_odometer.manualPaused())
        m_odometer.resumeManual(now);
    if (m_odometer.autoPaused())
        m_odometer.forceResume(now);
    core::Json pauses = pausesJson(m_odometer.pauses());
    auto finishing =
        MobilityApi::instance().finish(id, std::move(pauses), std::move(points), std::move(to));
    core::Json finished = co_await std::move(finishing);
    // The finish itself succeeded, so its result is returned, but the recorder now serves another
    // trip or none and is left alone.
    if (generation != m_generation)
        co_return finished;
    m_buffer.erase(m_buffer.begin(), m_buffer.begin() + qsizetype(count));
    // Fixes past the first thousand still belong to the trip; the stores stay until they are
    // delivered or refused, so a failed upload leaves them for the orphan pass.
    const bool rest = !m_buffer.empty();
    if (rest)
        saveBuffer();
    hold.reset();
    if (rest) {
        auto sending = flush();
        co_await std::move(sending);
        if (generation != m_generation)
            co_return finished;
    }
    // Copied before clear(), which deletes the buffer both in memory and in the store. Written
    // back under the same key, these fixes are found later by flushOrphans().
    const std::optional<QString> left = m_buffer.empty()
                                            ? std::nullopt
                                            : std::optional(QString::fromStdString(
                                                  pointsJson(m_buffer, 0, m_buffer.size()).dump()));
    clear();
    if (left)
        TripStore::instance().setText(bufferKey(id), *left);
    co_return finished;
}

// If the server call throws, clear() is not reached, and the trip and its fixes are kept. After a
// success the buffered fixes are dropped without being sent.
QCoro::Task<> TripTracker::cancel()
{
    if (!m_id)
        co_return;
    const QString id = *m_id;
    stopListening();
    const int generation = m_generation;
    auto cancelling = MobilityApi::instance().cancel(id);
    co_await std::move(cancelling);
    if (generation == m_generation)
        clear();
}

void TripTracker::clear()
{
    stopListening();
    m_highRate = true;
    m_timer.reset();
    ++m_generation;
    m_flushing = false;
    // Kept because the buffer's key is built from the id, which is reset before the store is
    // cleaned.
    const std::optional<QString> old = m_id;
    m_id.reset();
    m_buffer.clear();
    m_lastPoint.reset();
    TripStore &store = TripStore::instance();
    store.remove(activeKey());
    if (old)
        store.remove(bufferKey(*old));
    Q_EMIT changed();
}

// Drops everything without sending it, buffers of earlier trips included, because the whole store
// of the user is removed. m_senderBusy is left alone: an upload still in flight frees the turn
// through its own SenderHold.
void TripTracker::endSession()
{
    stopListening();
    m_timer.reset();
    ++m_generation;
    m_flushing = false;
    m_id.reset();
    m_purpose.clear();
    m_startedAt.reset();
    m_paused = false;
    m_warning.reset();
    m_lastPoint.reset();
    m_lastAccuracy.reset();
    m_lastSent.reset();
    m_buffer.clear();
    m_sent = 0;
    m_highRate = true;
    m_odometer = LiveOdometer(autoPauseConfig());
    TripStore::instance().clear();
    // Back to the defaults, so the next user does not inherit these settings when nothing is
    // stored for them.
    autoPauseEnabled = true;
    autoPauseMinutes = 3;
    Q_EMIT changed();
}

// Brings the recorder in line with the active trip it is given. A value that is no object means
// there is none, and a trip still held here is cleared together with its unsent fixes.
QCoro::Task<> TripTracker::resumeFrom(core::Json activeTrip)
{
    // A start while the store opens is newer news than this overview: it stands.
    const int generation = m_generation;
    auto opening = TripStore::instance().open();
    co_await std::move(opening);
    if (generation != m_generation)
        co_return;
    if (!activeTrip.is_object()) {
        if (m_id)
            clear();
        co_return;
    }
    const QString tripId = textOf(member(activeTrip, "id"));
    // A trip that is already recorded or paused here is left running; a restart would rebuild its
    // odometer.
    if (m_id == tripId && (m_listening || m_paused))
        co_return;
    core::Geolocation &geo = core::Geolocation::instance();
    // The permission is only looked up, so restoring a trip does not make the system ask for it.
    if (geo.permission() == core::Geolocation::Permission::Granted) {
        auto starting = start(std::move(activeTrip));
        co_await std::move(starting);
        co_return;
    }
    // Only the id is taken over, without stream or timer. As m_listening stays false, a later call
    // for a trip that is not paused gets past the check above and can start it.
    m_id = tripId;
    m_warning = u"Izin lokasi dicabut — perekaman berhenti. Buka perjalanan untuk melanjutkan."_s;
    Q_EMIT changed();
}

// Uploads the stored fixes of trips that are no longer recorded, such as the rest a finish could
// not deliver. The trip being recorded is passed over because flush() sends its fixes, and so is
// the one named by skip.
QCoro::Task<> TripTracker::flushOrphans(QString skip)
{
    TripStore &store = TripStore::instance();
    auto opening = store.open();
    const bool opened = co_await std::move(opening);
    if (!opened)
        co_return;
    // The pass belongs to this user: a sign-out while it waits ends it.
    const QString user = store.user();
    const QStringList keys = store.keys(QString::fromUtf16(kBufferPrefix));
    for (const QString &key : keys) {
        const QString tripId = key.mid(QString::fromUtf16(kBufferPrefix).size());
        const std::optional<QString> recording = instance().m_id;
        if ((recording && *recording == tripId) || (!skip.isEmpty() && tripId == skip))
            continue;
        const auto stored = store.text(key);
        if (!stored)
            continue;
        auto points = decodePoints(*stored);
        if (!points)
            co_return;
        try {
            while (!points->empty()) {
                // Taken anew for each slice and given back at the end of the round, so other
                // uploads can come in between.
                auto turn = takeSender();
                co_await std::move(turn);
                const SenderHold hold;
                if (store.user() != user)
                    co_return;
                const size_t count = std::min(points->size(), size_t(kBatch));
                core::Json slice = pointsJson(*points, 0, count);
                auto sending = MobilityApi::instance().sendPoints(tripId, std::move(slice));
                co_await std::move(sending);
                // The slice was delivered, but the store may now be closed or bound to someone
                // else, so nothing more is written.
                if (store.user() != user)
                    co_return;
                points->erase(points->begin(), points->begin() + qsizetype(count));
                // Trimmed after every delivered slice: a later pass sends only what is left.
                if (points->empty())
                    store.remove(key);
                else
                    store.setText(
                        key, QString::fromStdString(pointsJson(*points, 0, points->size()).dump()));
            }
            // Also removes a stored list that was empty from the start, for which the loop does
            // not run.
            store.remove(key);
        } catch (const core::ApiException &error) {
            if (store.user() != user)
                co_return;
            // These answers refuse the trip itself, so its fixes are given up. With any other
            // status, 500 for example, the key stays and a later pass sends what is left.
            if (error.status() == 403 || error.status() == 404 || error.status() == 409)
                store.remove(key);
        } catch (const std::exception &) {
            // No answer: the key stays for a later pass.
        }
    }
}

} // namespace velto::mobility
