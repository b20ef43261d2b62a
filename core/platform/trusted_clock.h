#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <chrono>
#include <optional>

namespace velto::core {

class VovOda;

// One reading of a monotonic clock with what is needed to tell whether two readings lie on the
// same clock: a reboot or another run of the program makes them incomparable.
struct MonoSnapshot
{
    qint64 elapsed = 0;   // ms since boot (native) or since the process stopwatch started
    qint64 wall = 0;      // the device's wall clock, ms since the epoch
    qint64 boot = -1;     // the device's boot count, -1 when unknown
    bool autoTime = true; // the device sets its time automatically (true when unknown)
    bool native = false;  // the reading came from the platform's clock service
    QString proc;         // the id of this run of the program

    // Whether this reading and the earlier one lie on one monotonic clock, this one not earlier.
    [[nodiscard]] bool sameEpochAs(const MonoSnapshot &earlier) const;
    // Milliseconds from earlier to this reading, or nothing when they are not comparable.
    [[nodiscard]] std::optional<qint64> since(const MonoSnapshot &earlier) const;

    [[nodiscard]] Json toJson() const;
    [[nodiscard]] static MonoSnapshot fromJson(const Json &map);
};

// The attendance's clock that the user cannot set: monotonic readings, and a per-user anchor of
// the server's signed time ("trusted_time_v1:" + user id). Fails quietly: a failed refresh is
// tried again after 60 s at the earliest.
class TrustedClock final
{
public:
    static constexpr std::chrono::seconds kDefaultMinInterval{600};

    explicit TrustedClock(VovOda &api);

    static TrustedClock &instance();
    // Replaces the process instance (tests); nullptr restores the default.
    static void setInstance(TrustedClock *clock);

    // The id of this run: 12 base-36 digits from the secure generator, made once.
    [[nodiscard]] static QString processId();

    // A reading of the platform's monotonic clock, or of the process stopwatch without one.
    [[nodiscard]] QCoro::Task<MonoSnapshot> snapshot();
    // Fetches and stores the server time anchor of scope (the user's subject id) unless one was
    // fetched less than minInterval ago. False for an empty scope, without a signed-in user, or
    // when the request failed.
    QCoro::Task<bool> refresh(QString scope,
                              std::chrono::seconds minInterval = kDefaultMinInterval);
    // Stores an anchor taken between the readings before and after; never throws.
    QCoro::Task<> setAnchor(QString scope, MonoSnapshot after, MonoSnapshot before, qint64 serverMs,
                            QString token);

    // The preference key of scope's anchor.
    [[nodiscard]] static QString anchorKey(const QString &scope);

private:
    VovOda &m_api;
    QHash<QString, QDateTime> m_lastRefresh;
};

} // namespace velto::core
