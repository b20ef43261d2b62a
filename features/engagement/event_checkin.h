#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <chrono>
#include <memory>
#include <optional>

namespace velto::core {
class ClockTimer;
}

namespace velto::engage {

// The event and code a check-in QR or link carries.
struct CheckinPayload
{
    QString eventId;
    QString code;

    bool operator==(const CheckinPayload &) const = default;
};

// The event id and code of a check-in text: a path ending "engage/checkin", or an app link with
// host "engage" and path "/checkin", with non-empty "e" and "c"; absent for anything else.
[[nodiscard]] std::optional<CheckinPayload> parseCheckinPayload(const QString &text);
// The same, against the service host given in place of the back-end's.
[[nodiscard]] std::optional<CheckinPayload> parseCheckinPayload(const QString &text,
                                                                const QString &serviceHost);

// The in-app location of a check-in link: the check-in screen for its event and code, which shows
// the event and asks before anything is posted; absent when text is not a check-in link.
[[nodiscard]] std::optional<QString> checkinLinkLocation(const QString &text);

// When the organiser's panel asks for the next code: 20 s before the expiry, never sooner than
// 5 s; 540 s without an expiry.
[[nodiscard]] std::chrono::seconds checkinReloadDelay(const std::optional<QDateTime> &expiresAt,
                                                      const QDateTime &now);
// "Kode baru dalam 2:05", "Memperbarui kode…" once expired, "Kode diperbarui otomatis" without
// an expiry.
[[nodiscard]] QString checkinCountdown(const std::optional<QDateTime> &expiresAt,
                                       const QDateTime &now);

// The organiser's check-in QR: the back-end's current code for one event, shown verbatim and
// fetched again shortly before it expires, with a countdown.
class CheckinQrState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString eventId MEMBER m_eventId)
    // The text the QR encodes; empty until a code arrived (or when the server sent none).
    Q_PROPERTY(QString payload READ payload NOTIFY changed)
    // The code in readable form.
    Q_PROPERTY(QString code READ code NOTIFY changed)
    // The countdown line, rebuilt every second while open.
    Q_PROPERTY(QString countdown READ countdown NOTIFY changed)
    // The failure of the last load; shown only while there is no QR yet.
    Q_PROPERTY(QString error READ error NOTIFY changed)
public:
    explicit CheckinQrState(QObject *parent = nullptr);
    ~CheckinQrState() override;

    [[nodiscard]] QString payload() const { return m_payload; }
    [[nodiscard]] QString code() const { return m_code; }
    [[nodiscard]] QString countdown() const;
    [[nodiscard]] QString error() const { return m_error; }
    // The pending reload's delay; absent when none is scheduled.
    [[nodiscard]] std::optional<std::chrono::seconds> scheduled() const;

    // The panel opened: the first load and the countdown start.
    Q_INVOKABLE void open();
    // The panel closed: both timers stop and a load in flight changes nothing.
    Q_INVOKABLE void close();
    // "Perbarui sekarang" and the error note's retry.
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> load();

    QString m_eventId;
    QString m_payload;
    QString m_code;
    std::optional<QDateTime> m_expiresAt;
    QString m_error;
    bool m_open = false;
    quint64 m_session = 0;
    std::optional<std::chrono::seconds> m_delay;
    std::unique_ptr<core::ClockTimer> m_reload;
    std::unique_ptr<core::ClockTimer> m_tick;
};

} // namespace velto::engage
