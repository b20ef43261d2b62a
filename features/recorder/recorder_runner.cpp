#include "features/recorder/recorder_runner.h"

#include "core/api/vov_oda.h"
#include "core/app_paths.h"
#include "core/clock.h"
#include "core/network_status.h"
#include "core/platform/connectivity.h"
#include "core/session_scope.h"
#include "features/recorder/recorder_segments.h"
#include "features/recorder/recorder_setup.h"

#include <QDir>
#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace velto::recorder {
namespace {

Q_LOGGING_CATEGORY(lcRecorderSync, "velto.recorder")

QString runnerSegmentPath(const Recording &recording, const AudioSegment &segment)
{
    RecorderStore &store = RecorderStore::instance();
    const QString dir = store.dirFor(recording.id);
    if (segment.file == recording.audioFile)
        return dir + u'/' + recording.audioFile;
    const QString temp = core::AppPaths::privateTempDir();
    return ensureSegmentFile(recording.audioFile, dir, recording.id, segment, temp);
}

} // namespace

TranscriptionRunner &TranscriptionRunner::instance()
{
    static TranscriptionRunner runner;
    [[maybe_unused]] static const bool registered = [] {
        core::SessionScope::instance().add(u"recorder.runner"_s, [] { runner.reset(); });
        return true;
    }();
    return runner;
}

TranscriptionRunner::TranscriptionRunner()
    : liveRecordingId([] { return std::optional<QString>(); }),
      network([this] { return systemNetwork(); }),
      m_backend(std::make_unique<GatewayTranscribeBackend>(core::VovOda::instance()))
{}

NetKind TranscriptionRunner::netKindOf(const QStringList &kinds)
{
    if (kinds.contains(u"wifi"_s) || kinds.contains(u"ethernet"_s))
        return NetKind::Wifi;
    for (const QString &kind : kinds)
        if (kind != u"none"_s)
            return NetKind::Mobile;
    return NetKind::None;
}

QCoro::Task<NetKind> TranscriptionRunner::systemNetwork()
{
    if (!m_connectivity)
        m_connectivity = core::Connectivity::createSystem();
    try {
        const QStringList kinds = co_await m_connectivity->check();
        co_return netKindOf(kinds);
    } catch (const std::exception &) {
        co_return NetKind::Wifi;
    }
}

TranscriptionSync &TranscriptionRunner::sync()
{
    if (!m_sync)
        m_sync = std::make_unique<TranscriptionSync>(
            *m_backend, &runnerSegmentPath, [this] { return network(); },
            [] { return RecorderSettings::wifiOnly(); });
    return *m_sync;
}

void TranscriptionRunner::useBackend(std::unique_ptr<TranscribeBackend> backend)
{
    reset();
    m_sync.reset();
    m_backend = backend ? std::move(backend)
                        : std::make_unique<GatewayTranscribeBackend>(core::VovOda::instance());
}

void TranscriptionRunner::start()
{
    if (m_started)
        return;
    m_started = true;
    connect(&core::AppForeground::instance(), &core::AppForeground::foregroundChanged, this,
            [this] {
                if (core::AppForeground::instance().isForeground())
                    kick();
            });
    const QPointer<TranscriptionRunner> self(this);
    core::NetworkStatus::instance().addSyncHook([self]() -> QCoro::Task<> {
        if (self)
            self->kick();
        co_return;
    });
    kick();
}

void TranscriptionRunner::kick()
{
    if (m_timer)
        m_timer->stop();
    m_wait.reset();
    if (m_running) {
        m_rerun = true;
        return;
    }
    run();
}

void TranscriptionRunner::reset()
{
    // The timer belongs to the clock of its time; the next wait makes a new one.
    m_timer.reset();
    m_wait.reset();
    m_rerun = false;
    // A run in progress sees the new generation after its next wait and stops there.
    ++m_generation;
    m_running = false;
}

QCoro::Task<> TranscriptionRunner::forget(RecordingPtr recording)
{
    if (!recording || !recording->server)
        co_return;
    try {
        const QString id = recording->id;
        co_await m_backend->remove(id);
    } catch (const std::exception &) {
        // A recording is deleted here even when the server cannot be reached.
    }
}

QCoro::Task<> TranscriptionRunner::run()
{
    const QPointer<TranscriptionRunner> self(this);
    const int generation = m_generation;
    m_running = true;
    std::optional<std::chrono::milliseconds> shortest;
    RecorderStore &store = RecorderStore::instance();
    try {
        std::vector<RecordingPtr> jobs;
        for (RecordingPtr &recording : store.list())
            if (recording->server && recording->server->active())
                jobs.push_back(recording);
        TranscriptionSync &steps = sync();
        for (const RecordingPtr &recording : jobs) {
            for (int i = 0; i < 200; ++i) {
                if (!recording->server)
                    break;
                const std::string before = recording->server->toJson().dump();
                const auto liveId = liveRecordingId ? liveRecordingId() : std::nullopt;
                const bool live = (liveId && *liveId == recording->id) ||
                                  recording->status == u"recording"_s ||
                                  recording->status == u"interrupted"_s;
                const Wait wait = co_await steps.step(recording, live);
                if (!self || generation != m_generation)
                    co_return;
                const std::string after =
                    recording->server ? recording->server->toJson().dump() : std::string();
                if (before != after || (wait && wait->count() == 0))
                    store.save(recording);
                if (!wait)
                    break;
                if (wait->count() > 0) {
                    if (!shortest || *wait < *shortest)
                        shortest = *wait;
                    break;
                }
            }
        }
    } catch (const std::exception &e) {
        if (!self || generation != m_generation)
            co_return;
        qCDebug(lcRecorderSync) << "recorder sync:" << e.what();
        shortest = 30s;
    }
    m_running = false;
    ++m_runs;
    Q_EMIT ranOnce();
    if (m_rerun) {
        m_rerun = false;
        kick();
        co_return;
    }
    if (shortest) {
        if (!m_timer) {
            m_timer = core::Clock::instance().createTimer();
            connect(m_timer.get(), &core::ClockTimer::timeout, this, [this] { kick(); });
        }
        m_wait = shortest;
        m_timer->start(*shortest);
    }
}

} // namespace velto::recorder

#include "moc_recorder_runner.cpp"
