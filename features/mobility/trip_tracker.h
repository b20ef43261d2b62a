#pragma once

#include "core/clock.h"
#include "core/json.h"
#include "features/mobility/mobility_logic.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace velto::core {
struct GeoPosition;
}

namespace velto::mobility {

// The one vehicle trip recorded on this device: positions go through the live odometer into a
// buffer that is uploaded in batches of at most 500 (at 40 fixes or every 20 seconds). The trip,
// its pauses and the unsent fixes are stored so that a restart loses nothing; other recorders
// (the sport recorder) read whether a trip is in progress, and every recorder of positions asks
// the same permission check.
class TripTracker final : public QObject
{
    Q_OBJECT

public:
    static constexpr auto kActiveKey = u"mobility.active.v1";
    static constexpr auto kBufferPrefix = u"mobility.buffer.";
    static constexpr auto kAutoPauseKey = u"mobility.autopause.v1";
    static constexpr int kBatch = 500;
    static constexpr int kFlushAt = 40;
    static constexpr int kSaveEvery = 10;
    static constexpr int kStoredMax = 20'000;
    static constexpr int kFinishMax = 1'000;
    static constexpr int kTickMs = 20'000;

    static TripTracker &instance();

    // The id of the trip recorded on this device, or none when nothing records. Falls back to
    // the stored state, so a trip started before a restart still counts.
    [[nodiscard]] std::optional<QString> id() const;

    // Whether the position may be read: none, or the Indonesian text telling the user what to
    // fix. A refused permission is asked for once.
    static QCoro::Task<std::optional<QString>> ensurePermissions();

    // Begins (or re-attaches to) recording of the server's trip object; a text is the problem
    // to show, nothing changes then.
    QCoro::Task<std::optional<QString>> start(core::Json trip);
    // Re-attaches to the server's open trip (null: the trip ended elsewhere).
    QCoro::Task<> resumeFrom(core::Json activeTrip);
    QCoro::Task<> flush();
    // Delivers the stored buffers of other trips; skip names one more trip to leave alone (the
    // one being re-attached right now).
    static QCoro::Task<> flushOrphans(QString skip = {});
    // Server failures reach the caller (resumeManual also throws a permission text as
    // std::runtime_error).
    QCoro::Task<> pauseManual();
    QCoro::Task<> resumeManual();
    // Gives the finished trip; fails (state kept) when the server refuses.
    QCoro::Task<core::Json> finish(core::Json to = nullptr);
    QCoro::Task<> cancel();
    void setAutoPause(std::optional<bool> enabled, std::optional<int> minutes);
    static void loadAutoPauseSettings();
    [[nodiscard]] static AutoPauseConfig autoPauseConfig();

    [[nodiscard]] const QString &purpose() const { return m_purpose; }
    [[nodiscard]] const QString &type() const { return m_type; }
    [[nodiscard]] std::optional<QDateTime> startedAt() const { return m_startedAt; }
    [[nodiscard]] const LiveOdometer &odometer() const { return m_odometer; }
    [[nodiscard]] bool paused() const { return m_paused; }
    [[nodiscard]] std::optional<double> lastAccuracy() const { return m_lastAccuracy; }
    [[nodiscard]] std::optional<QDateTime> lastSent() const { return m_lastSent; }
    [[nodiscard]] const std::optional<QString> &warning() const { return m_warning; }
    [[nodiscard]] const std::optional<TrackPt> &lastPoint() const { return m_lastPoint; }
    [[nodiscard]] const std::vector<TrackPt> &buffer() const { return m_buffer; }
    [[nodiscard]] int sent() const { return m_sent; }
    [[nodiscard]] bool highRate() const { return m_highRate; }
    [[nodiscard]] bool listening() const { return m_listening; }
    [[nodiscard]] bool activityRecognition() const { return false; }
    [[nodiscard]] qint64 elapsedMs() const;
    [[nodiscard]] qint64 pausedMs() const;
    [[nodiscard]] qint64 movingMs() const;

    static bool autoPauseEnabled;
    static int autoPauseMinutes;
    // Whether an upload of fixes runs (see takeSender()).
    [[nodiscard]] static bool senderBusy();

Q_SIGNALS:
    void changed();
    // The one upload of fixes in flight has ended (see takeSender()).
    void senderFree();

private:
    TripTracker();

    // One upload of fixes at a time, for every trip (the recorder's flushes, the finish and the
    // orphan pass alike): a delivered batch is struck from its store before the next one goes,
    // so a stop of the program can leave at most one delivered batch to be sent again, and two
    // senders never send the same stored fixes.
    class SenderHold
    {
    public:
        SenderHold() = default;
        SenderHold(const SenderHold &) = delete;
        SenderHold &operator=(const SenderHold &) = delete;
        ~SenderHold();
    };
    // Waits until no upload runs and takes the turn; the hold gives it back.
    static QCoro::Task<> takeSender();

    void listen();
    void stopListening();
    void onPosition(const core::GeoPosition &position);
    void onMotion(MotionEvent event);
    void syncRate();
    QCoro::Task<> reportAutoPause();
    void periodic();
    void saveBuffer();
    void saveActive();
    void loadBuffer();
    std::vector<PauseSegment> loadPauses(const QString &id, const core::Json &serverPauses);
    void clear();
    // Sign-out: drops the trip from memory and the user's stores, without telling the server.
    void endSession();
    [[nodiscard]] qint64 nowMs() const;

    std::optional<QString> m_id;
    QString m_purpose;
    QString m_type = QStringLiteral("mobil");
    std::optional<QDateTime> m_startedAt;
    LiveOdometer m_odometer;
    bool m_paused = false;
    std::optional<double> m_lastAccuracy;
    std::optional<QDateTime> m_lastSent;
    std::optional<QString> m_warning;
    std::optional<TrackPt> m_lastPoint;
    std::vector<TrackPt> m_buffer;
    int m_sent = 0;
    bool m_highRate = true;
    bool m_listening = false;
    bool m_flushing = false;
    bool m_senderBusy = false;
    // Bumped whenever the recorded trip is dropped or replaced: an upload still in flight for
    // the old one then leaves the recorder alone.
    int m_generation = 0;
    int m_unsaved = 0;
    std::unique_ptr<core::ClockTimer> m_timer;
    QMetaObject::Connection m_positions;
    QMetaObject::Connection m_failures;
};

} // namespace velto::mobility
