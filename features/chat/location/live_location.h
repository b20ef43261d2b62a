#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace velto::core {
class ClockTimer;
class VovOda;
struct GeoPosition;
} // namespace velto::core

namespace velto::chat {

// The live-location shares of this device: message id to the end of the share. While any share
// runs it follows the position (moves of 20 m) and sends it to every share, at most once every
// 10 s when the device moves and at least every 60 s when it does not; a share the server
// answers 404 or 409 ends. The shares are kept in the preferences, so they outlive a restart.
//
// A share the user stopped stays stopped on this device until its end, even when the server did
// not take the stop: the bubble of a stored message that still reads "active" would otherwise
// start it again. Such a stop is sent again at the next start of the program.
class LiveLocation : public QObject
{
    Q_OBJECT
public:
    static constexpr auto kPrefKey = "chat.liveLocations";
    static constexpr auto kStoppedKey = "chat.liveLocationsStopped";
    static constexpr double kDistanceMetres = 20;
    static constexpr qint64 kMinGapMs = 10'000;
    static constexpr qint64 kTickMs = 60'000;

    explicit LiveLocation(core::VovOda &api, QObject *parent = nullptr);
    ~LiveLocation() override;

    static LiveLocation &instance();
    // Replaces the process store (tests); nullptr restores it.
    static void setInstance(LiveLocation *store);

    // Once per run: the stored shares that have not ended, and the stream for them; stops that
    // the server has not taken yet are sent again.
    QCoro::Task<> restore();
    void ensure(const QString &messageId, const QDateTime &until);
    // Ends the share here at once and tells the server (tried three times); false when the
    // server could not be told.
    // until: the end the bubble knows, for a share this store does not hold.
    QCoro::Task<bool> stop(QString messageId, QDateTime until = {});
    // One pass of updates; force sends even within 10 s of the last pass.
    QCoro::Task<> push(bool force = false);

    [[nodiscard]] std::vector<std::pair<QString, QDateTime>> shares() const { return m_shares; }
    [[nodiscard]] bool isStreaming() const { return m_streaming; }
    [[nodiscard]] bool isStopped(const QString &messageId) const;
    // Forgets everything (sign-out): shares, stops and the stream.
    void reset();

Q_SIGNALS:
    void sharesChanged();

private:
    void prune();
    void ensureStream();
    void stopStream();
    void persist();
    void persistStopped();
    void onPosition(const core::GeoPosition &position);
    QCoro::Task<bool> sendStop(QString messageId);
    [[nodiscard]] int indexOf(const QString &messageId) const;

    core::VovOda &m_api;
    std::vector<std::pair<QString, QDateTime>> m_shares;
    // Stopped here: message id to the share's end, and whether the server has taken the stop.
    struct Stopped
    {
        QDateTime until;
        bool reported = false;
    };
    std::vector<std::pair<QString, Stopped>> m_stopped;
    std::unique_ptr<core::ClockTimer> m_ticker;
    QMetaObject::Connection m_sub;
    bool m_streaming = false;
    std::unique_ptr<core::GeoPosition> m_last;
    QDateTime m_lastPush;
    bool m_restored = false;
};

} // namespace velto::chat
