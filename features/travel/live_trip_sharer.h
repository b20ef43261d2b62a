#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace velto::core {
class ClockTimer;
}

namespace velto::travel {

class TravelApi;

// Sends this device's position for one business trip while the program runs: a ping at once,
// then every 120 seconds, until stopped or until the server no longer accepts the trip's pings.
// The shared trip is remembered so that its detail screen can pick the sharing up after a
// restart. changed() tells every listener, without a payload, that the state moved.
class LiveTripSharer final : public QObject
{
    Q_OBJECT

public:
    static constexpr auto kTripKey = u"travel.live.trip";
    static constexpr int kPeriodMs = 120'000;
    static constexpr int kFixTimeoutMs = 20'000;

    explicit LiveTripSharer(TravelApi &api, QObject *parent = nullptr);
    ~LiveTripSharer() override;

    // The process service over the process travel client; sign-out stops it.
    static LiveTripSharer &instance();
    // Replaces what instance() returns (tests); nullptr restores the process service.
    static void setInstance(LiveTripSharer *sharer);

    // The trip whose position this device sends; none when not sharing.
    [[nodiscard]] const std::optional<QString> &tripId() const { return m_tripId; }
    // When the server last accepted a ping (device clock).
    [[nodiscard]] const std::optional<QDateTime> &lastPing() const { return m_lastPing; }
    // The text of the last failed ping; cleared by the next accepted one.
    [[nodiscard]] const std::optional<QString> &lastError() const { return m_lastError; }
    [[nodiscard]] bool running() const;
    // True only while this device sends for tripId.
    [[nodiscard]] bool isSharing(const QString &tripId) const;

    // Ends any earlier sharing quietly, remembers tripId, pings once (completes after that
    // attempt) and arms the 120-second timer.
    QCoro::Task<> start(QString tripId);
    void stop(bool notify = true);
    // Starts again for tripId when this device shared it before the restart; does nothing while
    // sharing runs. Never fails.
    QCoro::Task<> resumeIfNeeded(QString tripId);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> tick();

    TravelApi &m_api;
    std::optional<QString> m_tripId;
    std::unique_ptr<core::ClockTimer> m_timer;
    std::optional<QDateTime> m_lastPing;
    std::optional<QString> m_lastError;
};

} // namespace velto::travel
