#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <optional>

namespace velto::core {
class QrScanner;
}

namespace velto::engage {

struct CheckinPayload;
struct EngageEvent;

// Checking in to an event: by a QR the user scans (sent at once), or by a check-in link, which
// first shows the event and asks, so that a link alone never checks anybody in.
class CheckinScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "scanning", "confirm" (a link waits for the user's yes), "working", "done" or "failed".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    // The camera while scanning; null on a link until the user scans again.
    Q_PROPERTY(velto::core::QrScanner *scanner READ scanner NOTIFY changed)
    // The event of a link, once known ("" before).
    Q_PROPERTY(QString confirmTitle READ confirmTitle NOTIFY changed)
    // The result view: its title and muted text, "Coba lagi" and "Lihat acara".
    Q_PROPERTY(QString resultTitle READ resultTitle NOTIFY changed)
    Q_PROPERTY(QString resultText READ resultText NOTIFY changed)
    Q_PROPERTY(bool canRetry READ canRetry NOTIFY changed)
    Q_PROPERTY(QString eventId READ eventId NOTIFY changed)
public:
    explicit CheckinScreenState(QObject *parent = nullptr);
    ~CheckinScreenState() override;

    [[nodiscard]] QString phase() const { return m_phase; }
    [[nodiscard]] core::QrScanner *scanner() const { return m_scanner.get(); }
    [[nodiscard]] QString confirmTitle() const { return m_confirmTitle; }
    [[nodiscard]] QString resultTitle() const;
    [[nodiscard]] QString resultText() const;
    [[nodiscard]] bool canRetry() const { return m_last != nullptr; }
    [[nodiscard]] QString eventId() const { return m_eventId; }

    // The route's event id and code ("" for absent): with both the link is shown and asked
    // about, otherwise the camera starts (bound to the event when one is given).
    Q_INVOKABLE void start(const QString &eventId, const QString &code);
    // The user said yes to the link's check-in.
    Q_INVOKABLE void confirm();
    // "Coba lagi": the same event and code again.
    Q_INVOKABLE void retry();
    // "Pindai QR lagi": back to the camera.
    Q_INVOKABLE void rescan();
    // Codes seen by the camera.
    void onDetect(const QStringList &texts);

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);

private:
    void makeScanner();
    void submit(const CheckinPayload &given);
    QCoro::Task<> runSubmit(QString eventId, QString code);
    QCoro::Task<> loadLinkEvent(QString eventId);

    QString m_phase = QStringLiteral("scanning");
    QString m_boundEvent;
    QString m_eventId;
    QString m_confirmTitle;
    QString m_error;
    std::unique_ptr<CheckinPayload> m_last;
    std::unique_ptr<EngageEvent> m_result;
    std::unique_ptr<core::QrScanner> m_scanner;
};

} // namespace velto::engage
