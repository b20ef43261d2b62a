#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <memory>

namespace velto::core {

// The device's own user authentication (fingerprint, face or the device PIN) and the way to its
// security settings. Every answer is a plain yes or no: a failure of the platform is "no".
class DeviceAuth
{
public:
    virtual ~DeviceAuth() = default;
    // Device authentication exists at all (biometrics or the device PIN).
    virtual QCoro::Task<bool> isSupported() = 0;
    // The device can authenticate with biometrics.
    virtual QCoro::Task<bool> canUseBiometrics() = 0;
    // Asks the user to authenticate with any method the device offers; true only on success.
    virtual QCoro::Task<bool> authenticate(QString reason) = 0;
    // Opens the device's security settings; true when they were opened.
    virtual QCoro::Task<bool> openSecuritySettings() = 0;

    static DeviceAuth &instance();
    // Replaces the process facility (tests); nullptr restores the system's.
    static void setInstance(DeviceAuth *auth);
    // The system's facility.
    static std::unique_ptr<DeviceAuth> createSystem();
};

// Test double. It fails closed: unless the test says otherwise, nothing is supported and every
// prompt is refused. A held prompt stays open until answerPrompt().
class FakeDeviceAuth final : public QObject, public DeviceAuth
{
    Q_OBJECT
public:
    using QObject::QObject;
    QCoro::Task<bool> isSupported() override;
    QCoro::Task<bool> canUseBiometrics() override;
    QCoro::Task<bool> authenticate(QString reason) override;
    QCoro::Task<bool> openSecuritySettings() override;

    void setSupported(bool on) { m_supported = on; }
    void setBiometrics(bool on) { m_biometrics = on; }
    // The answer of the next prompts (false by default).
    void setAccept(bool on) { m_accept = on; }
    void setSettingsOpen(bool on) { m_settingsOpen = on; }
    // Prompts stay open until answerPrompt().
    void setHoldPrompts(bool on) { m_hold = on; }
    void answerPrompt(bool accepted) { Q_EMIT answered(accepted); }

    [[nodiscard]] int prompts() const { return m_prompts; }
    [[nodiscard]] const QString &lastReason() const { return m_lastReason; }

Q_SIGNALS:
    void answered(bool accepted);

private:
    bool m_supported = false;
    bool m_biometrics = false;
    bool m_accept = false;
    bool m_settingsOpen = false;
    bool m_hold = false;
    int m_prompts = 0;
    QString m_lastReason;
};

} // namespace velto::core
