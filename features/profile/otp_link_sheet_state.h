#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace velto::auth {
class WaVerifyPanelState;
}

namespace velto::profile {

class ProfileApi;

// The sheet that proves a new e-mail address or WhatsApp number: a six-digit code sent to it, or,
// for WhatsApp, a code the user sends from that phone through the WhatsApp verification panel.
class OtpLinkSheetState final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("opened by the linked channels card")
    // "email" or "whatsapp".
    Q_PROPERTY(QString kind READ kind CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // The small text under the title.
    Q_PROPERTY(QString explanation READ explanation NOTIFY changed)
    // The address or number typed; locked once a code was requested.
    Q_PROPERTY(QString destination READ destination WRITE setDestination NOTIFY changed)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY changed)
    // A code has been requested: the code field and "Verifikasi" show.
    Q_PROPERTY(bool hasChallenge READ hasChallenge NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)
    // The number being verified by WhatsApp; empty in form mode.
    Q_PROPERTY(QString waNumber READ waNumber NOTIFY changed)
    // The WhatsApp panel while a number is being verified; null in form mode.
    Q_PROPERTY(velto::auth::WaVerifyPanelState *waPanel READ waPanel NOTIFY changed)

public:
    OtpLinkSheetState(ProfileApi &api, QString kind, QString currentValue,
                      const QString &verifyNumber, QObject *parent = nullptr);
    ~OtpLinkSheetState() override;

    [[nodiscard]] QString kind() const { return m_kind; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString explanation() const;
    [[nodiscard]] QString destination() const { return m_destination; }
    void setDestination(const QString &text);
    [[nodiscard]] QString code() const { return m_code; }
    void setCode(const QString &text);
    [[nodiscard]] bool hasChallenge() const { return m_challengeId.has_value(); }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] QString waNumber() const { return m_waNumber; }
    [[nodiscard]] auth::WaVerifyPanelState *waPanel() const { return m_panel; }

    // "Kirim kode" / "Kirimi saya kode OTP saja".
    Q_INVOKABLE void request();
    // "Verifikasi".
    Q_INVOKABLE void verify();
    // "Verifikasi lewat WhatsApp".
    Q_INVOKABLE void startWa();
    // "Ubah tujuan / kirim ulang".
    Q_INVOKABLE void changeDestination();
    // "Ubah nomor": back to the form.
    Q_INVOKABLE void changeNumber();

    // At least 9 digits once everything else is removed.
    [[nodiscard]] static bool isWaNumber(const QString &text);
    [[nodiscard]] static bool isEmail(const QString &text);

Q_SIGNALS:
    void changed();
    // The destination was proven and linked: the sheet closes with success.
    void verified();

private:
    QCoro::Task<> requestTask(QString destination);
    QCoro::Task<> verifyTask(QString challengeId, QString code);
    void setWaNumber(const QString &number);
    [[nodiscard]] bool isEmailKind() const { return m_kind == u"email"; }

    ProfileApi &m_api;
    QString m_kind;
    QString m_current;
    QString m_destination;
    QString m_code;
    std::optional<QString> m_challengeId;
    QString m_error;
    bool m_busy = false;
    QString m_waNumber;
    auth::WaVerifyPanelState *m_panel = nullptr;
};

} // namespace velto::profile
