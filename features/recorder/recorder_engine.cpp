/*
 * Runs one meeting recording at a time, from microphone start to a saved entry that the
 * transcription runner can pick up. start() creates and saves the recording, then begins capture;
 * recorder signals feed the level and the phase, and a one-second ticker builds the waveform and
 * saves progress. stop() describes the finished file as a segment, saves it and wakes the runner.
 * The phase, the current recording and a pausable clock are the shared state the handlers check
 * before acting. Location lookup runs alongside and may finish after the stop. Two further methods
 * repair recordings that were cut off.
 */
#include "features/recorder/recorder_engine.h"

#include "core/clock.h"
#include "core/platform/geolocation.h"
#include "core/platform/recorder.h"
#include "features/recorder/recorder_api.h"
#include "features/recorder/recorder_runner.h"
#include "features/recorder/recorder_segments.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace velto::recorder {
namespace {

Q_LOGGING_CATEGORY(lcRecorderEngine, "velto.recorder")

const QString kInterruptedNote =
    u"(Rekaman terputus — aplikasi dihentikan sistem sebelum rekaman diakhiri.)"_s;

// Keeps two decimals for the stored waveform: 0.437 becomes 43.7, then 44, then 0.44.
double engineRound2(double value)
{
    return static_cast<double>(roundHalfAway(value * 100.0)) / 100.0;
}

} // namespace

RecorderEngine &RecorderEngine::instance()
{
    static RecorderEngine engine;
    return engine;
}

RecorderEngine::RecorderEngine()
{
    // Lets the runner ask which recording is being captured right now. Capturing this is sound for
    // the engine from instance(), which is a static that lives as long as the process.
    TranscriptionRunner::instance().liveRecordingId = [this]() -> std::optional<QString> {
        if (isActive() && m_current)
            return m_current->id;
        return std::nullopt;
    };
}

// Recorded time without pauses: the stretches already finished plus the running one, if the clock
// runs. With a base of 60000, a start mark of 5000 and a monotonic time of 8500 it gives 63500.
// Monotonic time is used so that a change of the device's date or time cannot alter the length.
qint64 RecorderEngine::elapsedMs() const
{
    qint64 total = m_clockBaseMs;
    if (m_clockStartMs)
        total += core::Clock::instance().monotonicMs() - *m_clockStartMs;
    return total;
}

int RecorderEngine::segmentsSaved() const
{
    return m_current ? static_cast<int>(m_current->audioSegments.size()) : 0;
}

int RecorderEngine::segmentsUploaded() const
{
    if (!m_current)
        return 0;
    return static_cast<int>(std::count_if(m_current->audioSegments.begin(),
                                          m_current->audioSegments.end(),
                                          [](const AudioSegment &s) { return s.uploaded; }));
}

// Reaching this method through instance() has already run the constructor, so the live-recording
// callback is in place before the runner starts.
void RecorderEngine::attach()
{
    TranscriptionRunner::instance().start();
}

// While a recording is active the arguments are ignored and that recording is returned. A failure
// is reported twice: as m_lastError for anyone watching changed(), and as the exception rethrown
// to the caller.
QCoro::Task<RecordingPtr> RecorderEngine::start(std::optional<int> numSpeakers, bool transcribe,
                                                QString title)
{
    if (isActive())
        co_return RecordingPtr(m_current);
    m_lastError.reset();
    m_systemPaused = false;
    m_phase = RecorderPhase::Starting;
    Q_EMIT changed();
    RecordingPtr made;
    try {
        // The recorder object is made on first need and kept for later recordings. If creating it
        // throws, the pointer stays empty and the next start tries again.
        if (!m_recorder)
            m_recorder = core::Recorder::create();
        if (!m_recorder->permitted())
            throw std::runtime_error("Izin mikrofon diperlukan untuk merekam rapat.");
        const QDateTime now = core::Clock::instance().now().toLocalTime();
        const QString id = u"rec_"_s + QString::number(now.toMSecsSinceEpoch());
        const QString trimmed = title.trimmed();
        const QString name =
            trimmed.isEmpty() ? u"Rapat "_s + now.toString(u"dd/MM/yyyy HH:mm"_s) : trimmed;
        auto recording = std::make_shared<Recording>(id, name, now, u"audio.m4a"_s, u"audio/mp4"_s);
        // Done before the first save, so the stored entry already carries the request.
        if (transcribe)
            TranscriptionSync::request(*recording, numSpeakers);
        m_current = recording;
        made = recording;
        // Saved before capture begins, so an entry with its file name exists if the app dies
        // early. recoverInterrupted() looks for such entries.
        RecorderStore::instance().save(recording);
        m_levels.clear();
        m_peak = 0;
        startCapture(recording);
        // Not awaited: the task runs on by itself, so a position fix that takes up to 20 seconds
        // does not hold up the recording.
        captureLocation(recording);
        TranscriptionRunner::instance().start();
        co_return recording;
    } catch (const std::exception &e) {
        // Stops the ticker and the signals first, so nothing fires for a recording that is about
        // to be removed.
        clearCapture();
        // A recording whose capture never began holds no audio: it leaves the list rather than
        // wait there for a transcription of nothing.
        if (made) {
            try {
                RecorderStore::instance().remove(made->id);
            } catch (const std::exception &removal) {
                qCWarning(lcRecorderEngine) << "empty recording not removed:" << removal.what();
            }
        }
        m_phase = RecorderPhase::Idle;
        m_current.reset();
        m_lastError = QString::fromUtf8(e.what());
        Q_EMIT changed();
        throw;
    }
}

void RecorderEngine::startCapture(const RecordingPtr &recording)
{
    core::Recorder::Settings settings;
    settings.bitRate = 32000;
    settings.sampleRate = 16000;
    settings.channels = 1;
    settings.levelIntervalMs = 150;
    m_recorder->start(RecorderStore::instance().audioPath(*recording), settings);
    // The connections are kept for clearCapture(). The recorder object is reused, so a connection
    // left over would deliver each report twice in the next recording.
    m_subscriptions.push_back(
        connect(m_recorder.get(), &core::Recorder::stateReported, this,
                [this](core::Recorder::State state) { onRecorderState(static_cast<int>(state)); }));
    m_subscriptions.push_back(
        connect(m_recorder.get(), &core::Recorder::levelReported, this, &RecorderEngine::onLevel));
    // The clock is set after the recorder's start() has returned, so the time the device needs to
    // get going is not counted.
    m_clockBaseMs = 0;
    m_clockStartMs = core::Clock::instance().monotonicMs();
    m_ticker = core::Clock::instance().createTimer();
    connect(m_ticker.get(), &core::ClockTimer::timeout, this, &RecorderEngine::tick);
    m_ticker->start(1s, true);
    m_phase = RecorderPhase::Recording;
    Q_EMIT changed();
}

void RecorderEngine::onLevel(double dbfs)
{
    if (m_phase != RecorderPhase::Recording)
        return;
    // Maps decibels to 0..1 for the meter: -55 or lower gives 0, -27.5 gives 0.5 and 0 gives 1.
    // Infinite or NaN readings, as silence can produce, are replaced first, because clamp() would
    // let a NaN through.
    const double db = std::isfinite(dbfs) ? dbfs : -160.0;
    m_level = std::clamp((db + 55.0) / 55.0, 0.0, 1.0);
    m_peak = std::max(m_peak, m_level);
    m_levels.push_back(m_level);
    // Keeps the newest 120 levels, about 18 seconds at the requested 150 ms interval.
    if (m_levels.size() > 120)
        m_levels.erase(m_levels.begin());
    Q_EMIT changed();
}

void RecorderEngine::tick()
{
    // Adds one bar per second of recording, holding the loudest level since the previous bar.
    // Ticks during a pause add none, so the waveform keeps step with the recorded time rather than
    // the time of day.
    if (m_phase == RecorderPhase::Recording && m_current) {
        m_current->waveform.push_back(engineRound2(m_peak));
        m_peak = 0;
        m_current->durationMs = elapsedMs();
    }
    ++m_ticks;
    // About every ten seconds, which bounds how much of the length and waveform a crash can lose.
    if (m_ticks % 10 == 0)
        saveProgress();
    Q_EMIT changed();
}

void RecorderEngine::saveProgress()
{
    if (!m_current)
        return;
    m_current->durationMs = elapsedMs();
    // A failed save is logged and not passed on: the capture matters more, and the next periodic
    // save tries again.
    try {
        RecorderStore::instance().save(m_current, false);
    } catch (const std::exception &e) {
        qCWarning(lcRecorderEngine) << "progress save failed:" << e.what();
    }
}

void RecorderEngine::onRecorderState(int state)
{
    // A pause the user asked for reports itself too; it is not the system's.
    if (m_pausing)
        return;
    const auto reported = static_cast<core::Recorder::State>(state);
    // Handles pauses that come from outside, such as the system taking the microphone. The phase
    // test ignores repeated reports.
    if (reported == core::Recorder::State::Paused && m_phase == RecorderPhase::Recording) {
        m_systemPaused = true;
        // The base must be taken before the start mark is cleared, since elapsedMs() needs both.
        // With base 0, start mark 1000 and time 4000 the base becomes 3000; in the other order
        // these three seconds would vanish.
        m_clockBaseMs = elapsedMs();
        m_clockStartMs.reset();
        m_phase = RecorderPhase::Paused;
        // The flag decides who may end a pause: a Recording report continues one the system began,
        // but not one the user asked for.
        Q_EMIT changed();
    } else if (reported == core::Recorder::State::Recording && m_phase == RecorderPhase::Paused &&
               m_systemPaused) {
        m_systemPaused = false;
        m_clockStartMs = core::Clock::instance().monotonicMs();
        m_phase = RecorderPhase::Recording;
        Q_EMIT changed();
    }
}

QCoro::Task<> RecorderEngine::pause()
{
    if (m_phase != RecorderPhase::Recording)
        co_return;
    // Raised just around the call, so that a state report sent from inside it is not taken for a
    // system pause.
    m_pausing = true;
    m_recorder->pause();
    m_pausing = false;
    m_clockBaseMs = elapsedMs();
    m_clockStartMs.reset();
    m_phase = RecorderPhase::Paused;
    saveProgress();
    Q_EMIT changed();
}

QCoro::Task<> RecorderEngine::resume()
{
    if (m_phase != RecorderPhase::Paused)
        co_return;
    // The user may also end a pause the system began. Clearing the flag keeps a later Recording
    // report from counting as the system's resume.
    m_systemPaused = false;
    m_pausing = true;
    m_recorder->resume();
    m_pausing = false;
    m_clockStartMs = core::Clock::instance().monotonicMs();
    m_phase = RecorderPhase::Recording;
    Q_EMIT changed();
}

// Marks the current position in recorded time, so pauses do not shift it. Labels count from one:
// with two markers present the next is "Penanda 3". The marker is saved at once instead of waiting
// for the ticker.
std::optional<RecordingMarker> RecorderEngine::addMarker()
{
    if (!m_current || !isActive())
        return std::nullopt;
    const RecordingMarker marker{elapsedMs(),
                                 u"Penanda "_s + QString::number(m_current->markers.size() + 1)};
    m_current->markers.push_back(marker);
    saveProgress();
    Q_EMIT changed();
    return marker;
}

// Finishes the current recording and returns it, or returns null when none is active.
QCoro::Task<RecordingPtr> RecorderEngine::stop()
{
    if (!m_current || !isActive())
        co_return RecordingPtr();
    // Set before the recorder is stopped: with this phase its last reports match no branch in
    // onRecorderState(), late levels are dropped and ticks add no bars.
    m_phase = RecorderPhase::Stopping;
    Q_EMIT changed();
    try {
        if (m_recorder)
            (void)m_recorder->stop();
    } catch (const std::exception &) {
        // The recording completes with whatever the file holds.
    }
    m_clockBaseMs = elapsedMs();
    m_clockStartMs.reset();
    // This copy of the pointer keeps the recording reachable after m_current is cleared below.
    RecordingPtr recording = m_current;
    RecorderStore &store = RecorderStore::instance();
    const qint64 size = store.audioSize(*recording);
    recording->durationMs = m_clockBaseMs;
    recording->audioSegments.clear();
    // The whole file becomes a single segment with index 0. An empty or missing file gives no
    // segment, so the list never points at audio that is not there.
    if (size > 0) {
        AudioSegment segment;
        segment.index = 0;
        segment.file = recording->audioFile;
        segment.durationMs = recording->durationMs;
        segment.bytes = size;
        recording->audioSegments.push_back(segment);
    }
    // Keeps the last, incomplete second: a peak gathered since the previous tick would otherwise
    // have no bar.
    if (m_peak > 0)
        recording->waveform.push_back(engineRound2(m_peak));
    m_peak = 0;
    recording->status = u"done"_s;
    clearCapture();
    store.save(recording);
    m_phase = RecorderPhase::Idle;
    m_current.reset();
    m_level = 0;
    Q_EMIT changed();
    // Comes last, when the recording is saved and no longer reported as live by the callback set
    // in the constructor.
    TranscriptionRunner::instance().kick();
    co_return recording;
}

// Undoes what startCapture() set up but keeps the recorder object. It does nothing when there is
// no capture, so start() can call it after a failure at any step.
void RecorderEngine::clearCapture()
{
    if (m_ticker)
        m_ticker->stop();
    m_ticker.reset();
    for (const auto &connection : m_subscriptions)
        disconnect(connection);
    m_subscriptions.clear();
}

QCoro::Task<> RecorderEngine::captureLocation(RecordingPtr recording)
{
    try {
        core::Geolocation &geo = core::Geolocation::instance();
        if (!geo.servicesEnabled())
            co_return;
        // Asks the user just when the permission is Denied; any other answer short of Granted ends
        // the attempt quietly, and the recording goes on without a location.
        auto permission = geo.permission();
        if (permission == core::Geolocation::Permission::Denied)
            permission = co_await geo.requestPermission();
        if (permission != core::Geolocation::Permission::Granted)
            co_return;
        std::optional<core::GeoPosition> position = co_await geo.currentPosition(20s);
        // Without a fresh fix within the time limit, the last known position is used.
        if (!position)
            position = geo.lastKnown();
        if (!position)
            co_return;
        RecordingLocation location;
        location.lat = position->latitude;
        location.lng = position->longitude;
        location.accuracy = position->accuracy;
        // The coordinates are set before the place lookup, so they remain when the lookup fails.
        recording->location = location;
        Q_EMIT changed();
        (void)co_await resolvePlace(recording);
        // A location that arrives after the stop is written too, so it is never lost.
        const bool stillCurrent = m_current && m_current->id == recording->id;
        // After a stop m_current is empty or another recording, and saveProgress() would write the
        // wrong one or none. Its length would also come from the engine's clock, so the finished
        // recording is saved directly.
        if (stillCurrent)
            saveProgress();
        else
            RecorderStore::instance().save(recording);
    } catch (const std::exception &e) {
        qCDebug(lcRecorderEngine) << "no location:" << e.what();
    }
}

// Fills in place and project names from the coordinates. Without overwrite, names already present
// are kept and just the empty ones are filled. True means that the server answered, even if it
// knew neither a place nor a project; saving is left to the caller.
QCoro::Task<bool> RecorderEngine::resolvePlace(RecordingPtr recording, bool overwrite)
{
    if (!recording || !recording->location)
        co_return false;
    try {
        const double lat = recording->location->lat;
        const double lng = recording->location->lng;
        const Json reply = co_await RecorderApi::instance().reverse(lat, lng);
        // Checked again because the recording is shared and its location may have been removed
        // while the request ran.
        if (!recording->location)
            co_return false;
        RecordingLocation &location = *recording->location;
        const auto textOf = [](const Json &map, const char *key) -> std::optional<QString> {
            if (!map.contains(key) || map[key].is_null())
                return std::nullopt;
            // A value that is not a string is kept as its JSON text, so the number 12 becomes "12"
            // instead of failing the lookup.
            return map[key].is_string() ? QString::fromStdString(map[key].get<std::string>())
                                        : QString::fromStdString(map[key].dump());
        };
        if (reply.contains("place") && reply["place"].is_object() &&
            (overwrite || !location.placeName || location.placeName->isEmpty())) {
            location.placeName = textOf(reply["place"], "name");
            location.address = textOf(reply["place"], "address");
        }
        if (reply.contains("project") && reply["project"].is_object() &&
            (overwrite || !location.project || location.project->isEmpty())) {
            const Json &project = reply["project"];
            location.project = textOf(project, "name");
            // The distance always follows the project just taken over: 12.9 is cut to 12, and a
            // missing one clears the old value so that it does not stay beside a new name.
            if (project.contains("distanceM") && project["distanceM"].is_number())
                location.projectDistanceM =
                    static_cast<qint64>(std::trunc(project["distanceM"].get<double>()));
            else
                location.projectDistanceM.reset();
        }
        co_return true;
    } catch (const std::exception &) {
        co_return false;
    }
}

// Closes recordings still marked as running although this engine is not capturing them, which is
// what remains when the app is killed. The current recording is skipped, so calling this during a
// capture does not end it.
void RecorderEngine::recoverInterrupted()
{
    attach();
    RecorderStore &store = RecorderStore::instance();
    for (const RecordingPtr &recording : store.list()) {
        if (recording->status != u"recording"_s)
            continue;
        if (m_current && m_current->id == recording->id)
            continue;
        recording->status = u"done"_s;
        // The note is added once, on its own line after existing notes; blank notes are dropped so
        // that the text does not start with an empty line.
        if (!recording->notes.contains(kInterruptedNote)) {
            QStringList parts;
            for (const QString &part : {recording->notes, kInterruptedNote})
                if (!part.trimmed().isEmpty())
                    parts.append(part);
            recording->notes = parts.join(u'\n');
        }
        store.save(recording);
    }
}

// Completes a recording whose status is "interrupted" and ignores others. The segment list is
// rebuilt from its folder, the pieces are joined into the main audio file, and the entry becomes
// "done" and goes to the runner.
void RecorderEngine::finishInterrupted(const RecordingPtr &recording)
{
    if (!recording || recording->status != u"interrupted"_s)
        return;
    RecorderStore &store = RecorderStore::instance();
    const QString folder = store.dirFor(recording->id);
    recording->audioSegments = rebuildSegments(folder, recording->audioSegments);
    if (!recording->audioSegments.empty()) {
        try {
            (void)concatSegments(folder, recording->audioSegments,
                                 folder + u'/' + recording->audioFile);
            // Reached just when joining did not throw, so after a failure the pieces stay on disk.
            store.deleteSegmentFiles(*recording);
        } catch (const std::exception &e) {
            qCWarning(lcRecorderEngine) << "recorder: penggabungan segmen gagal:" << e.what();
        }
    }
    // Pads the waveform to one bar per started second: 61500 ms needs 62 bars. The low value 0.2
    // stands in for levels that were not saved, and a longer waveform is left as it is.
    const auto bars =
        static_cast<std::size_t>(std::ceil(static_cast<double>(recording->durationMs) / 1000.0));
    while (recording->waveform.size() < bars)
        recording->waveform.push_back(0.2);
    recording->status = u"done"_s;
    store.save(recording);
    TranscriptionRunner::instance().kick();
}

// Returns the shared engine to its idle state between tests. The connections are dropped before
// the recorder they belong to is destroyed.
void RecorderEngine::resetForTests()
{
    clearCapture();
    m_recorder.reset();
    m_phase = RecorderPhase::Idle;
    m_current.reset();
    m_lastError.reset();
    m_level = 0;
    m_levels.clear();
    m_peak = 0;
    m_systemPaused = false;
    m_clockBaseMs = 0;
    m_clockStartMs.reset();
    m_ticks = 0;
}

} // namespace velto::recorder

#include "moc_recorder_engine.cpp"
