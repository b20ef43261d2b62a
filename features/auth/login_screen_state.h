#pragma once

#include "core/json.h"
#include "features/auth/wa_verify_panel_state.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <memory>
#include <optional>

namespace velto::core {
class AuthController;
class ClockTimer;
class VovOda;
} // namespace velto::core

namespace velto::auth {

// The login screen of a signed-out user: one-time code or password sign-in, the password reset,
// the WhatsApp sign-in sheet and the browser sign-in (Google, passkey). Every sign-in runs in the
// sign-in controller; this state gathers the input, holds busy while an action runs and keeps
// the error text the action returned.
// Not final: QML derives from the types it creates.
class LoginScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The session is still being restored: only the mark and a spinner show.
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    // The way of signing in the form offers (see Mode).
    Q_PROPERTY(velto::auth::LoginScreenState::Mode mode READ mode NOTIFY changed)
    // The three fields as typed; the code keeps digits only, at most six.
    Q_PROPERTY(QString identifier READ identifier WRITE setIdentifier NOTIFY changed)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY changed)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY changed)
    // The password is hidden.
    Q_PROPERTY(bool obscure READ isObscure NOTIFY changed)
    // An action started here runs: the primary button spins and the other actions are off.
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)
    // A browser sign-in started here is awaited ("Batalkan" shows).
    Q_PROPERTY(bool browserWait READ isBrowserWait NOTIFY changed)
    // The error shown in the form card; empty when none.
    Q_PROPERTY(QString shownError READ shownError NOTIFY changed)
    // A code was sent and is awaited; the line that says where it went.
    Q_PROPERTY(bool hasChallenge READ hasChallenge NOTIFY changed)
    Q_PROPERTY(QString codeSentText READ codeSentText NOTIFY changed)
    // The resend button: seconds to wait, its label and whether it can be pressed.
    Q_PROPERTY(int resendSeconds READ resendSeconds NOTIFY changed)
    Q_PROPERTY(QString resendText READ resendText NOTIFY changed)
    Q_PROPERTY(bool resendEnabled READ isResendEnabled NOTIFY changed)
    // The identifier field's label and whether it can be edited.
    Q_PROPERTY(QString identifierLabel READ identifierLabel NOTIFY changed)
    Q_PROPERTY(bool identifierEnabled READ isIdentifierEnabled NOTIFY changed)
    // The primary button's label.
    Q_PROPERTY(QString primaryText READ primaryText NOTIFY changed)
    // The WhatsApp sheet's panel while the sheet is open, else null.
    Q_PROPERTY(velto::auth::WaVerifyPanelState *waPanel READ waPanel NOTIFY waPanelChanged)
    // Layout: the width the screen has, the side margin and the width of the centred column.
    Q_PROPERTY(
        qreal availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY layoutChanged)
    Q_PROPERTY(qreal sideMargin READ sideMargin NOTIFY layoutChanged)
    Q_PROPERTY(qreal columnWidth READ columnWidth NOTIFY layoutChanged)

public:
    static constexpr qreal kMaxColumnWidth = 460;
    static constexpr qreal kMinMargin = 24;
    static constexpr int kResendSeconds = 60;

    // The two segments of the form, in the order they show.
    enum class Mode {
        Code,     // a one-time code sent to the identifier ("Kode OTP")
        Password, // identifier and password ("Kata sandi")
    };
    Q_ENUM(Mode)

    // Over the process sign-in controller and API client (or those set by setServices).
    explicit LoginScreenState(QObject *parent = nullptr);
    LoginScreenState(core::AuthController &auth, core::VovOda &api, QObject *parent = nullptr);
    ~LoginScreenState() override;

    // Replaces what states made by QML use (tests); nullptr restores the process instances.
    static void setServices(core::AuthController *auth, core::VovOda *api);

    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] Mode mode() const { return m_mode; }
    [[nodiscard]] QString identifier() const { return m_identifier; }
    void setIdentifier(const QString &text);
    [[nodiscard]] QString password() const { return m_password; }
    void setPassword(const QString &text);
    [[nodiscard]] QString code() const { return m_code; }
    void setCode(const QString &text);
    [[nodiscard]] bool isObscure() const { return m_obscure; }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] bool isBrowserWait() const;
    [[nodiscard]] QString shownError() const;
    [[nodiscard]] bool hasChallenge() const { return m_challenge != nullptr; }
    [[nodiscard]] QString codeSentText() const;
    [[nodiscard]] int resendSeconds() const { return std::max(m_resendSeconds, 0); }
    [[nodiscard]] QString resendText() const;
    [[nodiscard]] bool isResendEnabled() const { return resendSeconds() == 0 && !m_busy; }
    [[nodiscard]] QString identifierLabel() const;
    [[nodiscard]] bool isIdentifierEnabled() const
    {
        return m_mode == Mode::Password || !m_challenge;
    }
    [[nodiscard]] QString primaryText() const;
    [[nodiscard]] WaVerifyPanelState *waPanel() const { return m_waPanel; }
    [[nodiscard]] qreal availableWidth() const { return m_availableWidth; }
    void setAvailableWidth(qreal width);
    [[nodiscard]] qreal sideMargin() const;
    [[nodiscard]] qreal columnWidth() const
    {
        return std::max<qreal>(0, m_availableWidth - 2 * sideMargin());
    }

    // A mode segment was tapped.
    Q_INVOKABLE void setMode(velto::auth::LoginScreenState::Mode mode);
    // The eye button.
    Q_INVOKABLE void toggleObscure();
    // "Masuk", "Kirim kode" or "Verifikasi & masuk" (also the fields' "done").
    Q_INVOKABLE void primary();
    // The identifier's "send" in code mode: sends the code while none is awaited.
    Q_INVOKABLE void identifierSubmitted();
    // "Kirim ulang".
    Q_INVOKABLE void resend();
    // "Ganti email/nomor": the awaited code is dropped and the identifier can be edited.
    Q_INVOKABLE void changeIdentifier();
    // "Lupa kata sandi?".
    Q_INVOKABLE void forgot();
    // "Masuk lewat WhatsApp": opens the WhatsApp sheet.
    Q_INVOKABLE void waLogin();
    // The WhatsApp sheet was closed without a result ("Gunakan cara masuk lain", or otherwise).
    Q_INVOKABLE void closeWaSheet();
    // "Lanjutkan dengan Google" and "Masuk lewat VELTO ID (passkey)": the browser sign-in.
    Q_INVOKABLE void signInWithGoogle();
    Q_INVOKABLE void signInWithPasskey();
    // "Batalkan" during a browser wait.
    Q_INVOKABLE void cancelBrowserSignIn();

Q_SIGNALS:
    void changed();
    void waPanelChanged();
    void layoutChanged();
    // An action starts: the view takes the keyboard focus off its fields.
    void actionStarted();
    // An action failed while a code is awaited (a wrong code): the view gives the code field the
    // keyboard focus back, so the next try needs no click.
    void codeFocusWanted();
    // A short message for a toast.
    void toast(const QString &message);

private:
    using Action = std::function<QCoro::Task<std::optional<QString>>()>;

    QCoro::Task<> run(Action action);
    QCoro::Task<std::optional<QString>> primaryAction();
    QCoro::Task<std::optional<QString>> sendOtp();
    QCoro::Task<std::optional<QString>> verify(QString challengeId, QString code);
    QCoro::Task<std::optional<QString>> signInPassword(QString identifier, QString password);
    QCoro::Task<std::optional<QString>> finishWaLogin(core::Json result);
    QCoro::Task<std::optional<QString>> requestReset(std::shared_ptr<std::optional<QString>> kept);
    QCoro::Task<> forgotTask();
    void startResendCountdown();
    void onWaVerified(const core::Json &answer);
    void browserSignIn(std::optional<QString> provider);
    [[nodiscard]] QString challengeField(const char *key) const;

    core::AuthController &m_auth;
    core::VovOda &m_api;
    Mode m_mode = Mode::Code;
    QString m_identifier;
    QString m_password;
    QString m_code;
    bool m_obscure = true;
    bool m_busy = false;
    std::optional<QString> m_localError;
    std::shared_ptr<const core::Json> m_challenge;
    int m_resendSeconds = 0;
    std::unique_ptr<core::ClockTimer> m_resendTimer;
    std::unique_ptr<core::ClockTimer> m_reverseTimer;
    std::optional<QString> m_lastAutoCode;
    QPointer<WaVerifyPanelState> m_waPanel;
    qreal m_availableWidth = 0;
};

} // namespace velto::auth
