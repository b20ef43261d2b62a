#pragma once

#include "core/json.h"
#include "features/activity/activity_devices.h"
#include "features/activity/activity_draft.h"
#include "features/activity/activity_logic.h"
#include "features/activity/activity_models.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QVariantList>

// The result of a finish holds the server's activity by value.
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

namespace velto::core {
class ClockTimer;
class TtsEngine;
struct GeoPosition;
} // namespace velto::core

namespace velto::activity {

class ActivityOutbox;

// What finishing a recording gave: the queued draft and, when the upload succeeded, the
// server's activity.
struct FinishedActivity
{
    std::optional<core::Json> activity;
    ActivityDraft draft;
};

// Records one sport activity at a time from the position stream: the idle, recording and
// paused states, the live figures, every fix, the spoken cues and the ongoing-activity texts.
// The recording is written to disk as it goes (a small session record and chunk files of the
// new points), so that it comes back, paused, after the program stopped without finishing it.
class ActivityRecorder final : public QObject
{
    Q_OBJECT
public:
    static constexpr auto kSessionKey = "activity.session.v1";
    static constexpr int kMaxStoredHr = 5000;
    static constexpr auto kRecoveredNotice =
        u"Rekaman sebelumnya terputus. Lanjutkan, selesaikan, atau buang.";

    // outbox: where finished drafts go; none is ActivityOutbox::instance().
    explicit ActivityRecorder(ActivityOutbox *outbox = nullptr, QObject *parent = nullptr);
    ~ActivityRecorder() override;

    static ActivityRecorder &instance();

    // Starts a recording of sport; gives the refusal text, or none once it runs.
    QCoro::Task<std::optional<QString>> start(Sport sport);
    QCoro::Task<> pause();
    QCoro::Task<> resume();
    // Stops, queues the draft and tries to upload it. Throws when the draft cannot be stored;
    // the recording then stays on disk for recover().
    QCoro::Task<FinishedActivity> finish(QString description, QString title,
                                         std::optional<QString> visibility);
    // Stops and deletes the recording.
    QCoro::Task<> discard();
    // Brings back, paused, a recording that the program did not finish; only when idle.
    void recover();
    // Speaks a sample cue whatever the voice choice; false when no engine could speak it.
    QCoro::Task<bool> testVoice();

    [[nodiscard]] RecState state() const { return m_state; }
    [[nodiscard]] Sport sport() const { return m_sport; }
    [[nodiscard]] const std::optional<QString> &id() const { return m_id; }
    [[nodiscard]] const std::optional<QDateTime> &startedAt() const { return m_startedAt; }
    [[nodiscard]] const LiveStats &stats() const { return m_stats; }
    [[nodiscard]] const RecorderPrefs &prefs() const { return m_prefs; }
    [[nodiscard]] GpsMode mode() const { return m_mode; }
    [[nodiscard]] const std::optional<QString> &error() const { return m_error; }
    [[nodiscard]] const std::optional<QString> &notice() const { return m_notice; }
    [[nodiscard]] std::optional<double> lastAccuracy() const { return m_lastAccuracy; }
    [[nodiscard]] const QList<ActPt> &points() const { return m_points; }
    [[nodiscard]] const QList<HrSample> &hrSamples() const { return m_hrSamples; }
    [[nodiscard]] int persisted() const { return m_persisted; }
    [[nodiscard]] int chunks() const { return m_chunks; }
    [[nodiscard]] qint64 pausedMs() const { return m_pausedMs; }
    [[nodiscard]] int ticks() const { return m_ticks; }
    // Whole seconds since the start, pauses left out.
    [[nodiscard]] qint64 elapsedS() const;
    // The route drawn live: at most 1500 [longitude, latitude] pairs.
    [[nodiscard]] QVariantList liveTrack() const;

    // The folder of the chunk files and the file of chunk n of a recording.
    [[nodiscard]] static QString chunkFolder();
    [[nodiscard]] static QString chunkFile(const QString &id, int n);

    // Forgets the recording in memory and stops every stream (sign-out); its files stay with
    // their user.
    void reset();

Q_SIGNALS:
    void changed();
    // A chunk write finished (stored or failed) and none is waiting.
    void chunksSettled();
    // A chunk and the session record after it are stored: persisted points are safe.
    void chunkStored(int persisted);

private:
    // recover() once the key of the sealed chunks is at hand.
    void recoverOpened();
    void wire();
    GpsMode pickMode();
    void listen();
    void onPosition(const core::GeoPosition &position);
    void onStreamError(const QString &reason);
    void onHr(int bpm);
    void onTick();
    void onAutoPause();
    void checkBattery();
    void stopStreams();
    void updateNotification();
    // The device voice set for the cues, made on first use; none when the device has none.
    core::TtsEngine *voice();
    // A cue, spoken while the voice choice is on; whatever goes wrong with it is dropped.
    void say(const QString &text);
    [[nodiscard]] bool isListening() const;
    [[nodiscard]] ActivityDraft buildDraft(const QString &description, const QString &title,
                                           const std::optional<QString> &visibility) const;
    void onControl(const QString &action);

    // The session files.
    void saveSession();
    QCoro::Task<> persistChunk();
    QCoro::Task<> writeOneChunk();
    void clearSession();
    void clearTrack();

    [[nodiscard]] qint64 nowMs() const;

    ActivityOutbox *m_outbox;
    RecState m_state = RecState::Idle;
    Sport m_sport = Sport::Run;
    std::optional<QString> m_id;
    std::optional<QDateTime> m_startedAt;
    LiveStats m_stats{Sport::Run};
    RecorderPrefs m_prefs;
    GpsMode m_mode = GpsMode::Balanced;
    std::optional<QString> m_error;
    std::optional<QString> m_notice;
    std::optional<double> m_lastAccuracy;
    QList<ActPt> m_points;
    QList<HrSample> m_hrSamples;
    int m_persisted = 0;
    int m_chunks = 0;
    qint64 m_pausedMs = 0;
    std::optional<QDateTime> m_pausedAt;
    // Closed pauses (from, to in ms since the epoch) that may lie after the last point on disk.
    // A recovery counts everything after that point as paused, so the session record leaves
    // them out of its paused time rather than have them counted twice.
    QList<std::pair<qint64, qint64>> m_pausesAfterSign;
    int m_ticks = 0;
    QMetaObject::Connection m_positions;
    QMetaObject::Connection m_positionErrors;
    bool m_hrSubscribed = false;
    std::unique_ptr<core::ClockTimer> m_timer;
    std::unique_ptr<core::ClockTimer> m_firstNotification;
    std::unique_ptr<core::TtsEngine> m_tts;
    bool m_wired = false;
    bool m_chunkWriting = false;
    bool m_chunkAgain = false;
};

} // namespace velto::activity
