#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <memory>
#include <optional>

namespace velto::core {
class ClockTimer;
class VovOda;
} // namespace velto::core

namespace velto::auth {

// What the owner of a WhatsApp challenge gives the panel: how to start, poll and cancel a
// challenge, how to open a link, and who receives the verified poll answer (once).
struct WaVerifyFunctions
{
    std::function<QCoro::Task<core::Json>()> start;
    std::function<QCoro::Task<core::Json>(QString challengeId, QString pollToken)> poll;
    std::function<QCoro::Task<>(QString challengeId, QString pollToken)> cancel;
    std::function<QCoro::Task<bool>(QString link)> launcher;
    std::function<void(const core::Json &answer)> onVerified;
};

// The three functions of the WhatsApp sign-in on the "/auth/wa/..." paths, with launchWhatsApp.
// onVerified is left to the owner.
[[nodiscard]] WaVerifyFunctions waSignInFunctions(core::VovOda &api, QString device,
                                                  QString platform);

// Runs one WhatsApp challenge: shows the code and the number to send it to, opens WhatsApp,
// counts down to the expiry, polls every 2 s and hands the verified answer to its owner. A
// challenge still running when the panel goes away is cancelled.
class WaVerifyPanelState final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the owner of the challenge")
    // True for the sign-in, false for verifying a number.
    Q_PROPERTY(bool forLogin READ forLogin CONSTANT)
    // What the panel shows as a whole (see Mode).
    Q_PROPERTY(velto::auth::WaVerifyPanelState::Mode mode READ mode NOTIFY changed)
    // A challenge is shown (its code, number and link).
    Q_PROPERTY(bool hasChallenge READ hasChallenge NOTIFY changed)
    // A new challenge is being asked for.
    Q_PROPERTY(bool starting READ isStarting NOTIFY changed)
    // The text that ended or prevented the challenge; empty when none.
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // The code to send, the WhatsApp link, the company number as shown.
    Q_PROPERTY(QString code READ code NOTIFY changed)
    Q_PROPERTY(QString waLink READ waLink NOTIFY changed)
    Q_PROPERTY(QString waNumberText READ waNumberText NOTIFY changed)
    // Whether the company number is known (the manual section shows its copy rows).
    Q_PROPERTY(bool hasWaNumber READ hasWaNumber NOTIFY changed)
    // The texts of the panel that depend on the challenge.
    Q_PROPERTY(QString sendStepText READ sendStepText NOTIFY changed)
    Q_PROPERTY(QString codeAccessibleName READ codeAccessibleName NOTIFY changed)
    Q_PROPERTY(QString otherNumberNote READ otherNumberNote NOTIFY changed)
    // "Menunggu · 4:59": the time left.
    Q_PROPERTY(int secondsLeft READ secondsLeft NOTIFY changed)
    Q_PROPERTY(QString waitingText READ waitingText NOTIFY changed)
    // "Saya sudah kirim" is being served.
    Q_PROPERTY(bool checking READ isChecking NOTIFY changed)
    // The last attempt to open WhatsApp failed; the manual section is open; the QR may show.
    Q_PROPERTY(bool waNotFound READ isWaNotFound NOTIFY changed)
    Q_PROPERTY(bool manualOpen READ isManualOpen NOTIFY changed)
    Q_PROPERTY(bool showQr READ showQr NOTIFY changed)

public:
    // The panel's four faces: a spinner while the first challenge is asked for; the start's
    // error with "Coba lagi"; the running challenge (steps, code, buttons, countdown); the
    // challenge that ended (expired or stopped) with its error and "Buat kode baru".
    enum class Mode {
        Starting,
        StartFailed,
        Waiting,
        Ended,
    };
    Q_ENUM(Mode)

    WaVerifyPanelState(WaVerifyFunctions functions, bool forLogin, QObject *parent = nullptr);
    ~WaVerifyPanelState() override;

    [[nodiscard]] bool forLogin() const { return m_forLogin; }
    [[nodiscard]] Mode mode() const;
    [[nodiscard]] bool hasChallenge() const { return m_challenge != nullptr; }
    [[nodiscard]] bool isStarting() const { return m_starting; }
    [[nodiscard]] QString error() const { return m_error.value_or(QString()); }
    [[nodiscard]] QString code() const { return field("code"); }
    [[nodiscard]] QString waLink() const { return field("waLink"); }
    [[nodiscard]] QString waNumberText() const;
    [[nodiscard]] bool hasWaNumber() const { return !field("waNumber").isEmpty(); }
    [[nodiscard]] QString sendStepText() const;
    [[nodiscard]] QString codeAccessibleName() const;
    [[nodiscard]] QString otherNumberNote() const;
    [[nodiscard]] int secondsLeft() const { return m_secondsLeft; }
    [[nodiscard]] QString waitingText() const;
    [[nodiscard]] bool isChecking() const { return m_checking; }
    [[nodiscard]] bool isWaNotFound() const { return m_waNotFound; }
    [[nodiscard]] bool isManualOpen() const { return m_manualOpen; }
    [[nodiscard]] bool showQr() const { return m_showQr; }
    [[nodiscard]] bool isDone() const { return m_done; }

    // Starts a new challenge ("Coba lagi", "Buat kode baru"); the panel starts one when made.
    Q_INVOKABLE void start();
    // "Saya sudah kirim": polls now unless a poll is already running.
    Q_INVOKABLE void checkNow();
    // "Kirim lewat WhatsApp".
    Q_INVOKABLE void openWhatsApp();
    // "Tampilkan QR (WhatsApp di ponsel lain)".
    Q_INVOKABLE void revealQr();
    // "Kirim manual (salin nomor & kode)" opens or closes the manual section.
    Q_INVOKABLE void toggleManual();
    // Copies the code ("Kode disalin") or the company number ("Nomor disalin").
    Q_INVOKABLE void copyCode();
    Q_INVOKABLE void copyNumber();
    // The program came back to the foreground: poll at once.
    Q_INVOKABLE void resumed();

Q_SIGNALS:
    void changed();
    // A short message for a toast.
    void toast(const QString &message);

private:
    [[nodiscard]] QString field(const char *key) const;
    QCoro::Task<> run();
    QCoro::Task<> pollOnce();
    QCoro::Task<> checkNowTask();
    QCoro::Task<> openWhatsAppTask();
    void tick();
    void stop(const QString &message);
    void stopTimers();
    void copy(const QString &value, const QString &label);

    WaVerifyFunctions m_functions;
    bool m_forLogin;
    std::shared_ptr<const core::Json> m_challenge;
    std::optional<QString> m_error;
    bool m_starting = false;
    bool m_pollInFlight = false;
    bool m_done = false;
    bool m_checking = false;
    bool m_waNotFound = false;
    bool m_manualOpen = false;
    bool m_showQr = true;
    std::optional<QDateTime> m_expiresAt;
    int m_secondsLeft = 0;
    std::unique_ptr<core::ClockTimer> m_tickTimer;
    std::unique_ptr<core::ClockTimer> m_pollTimer;
};

} // namespace velto::auth
