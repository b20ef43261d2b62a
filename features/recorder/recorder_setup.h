#pragma once

#include "core/json.h"

#include <QObject>
#include <QtQmlIntegration/qqmlintegration.h>

#include <QCoroTask>

namespace velto::recorder {

using core::Json;

// The recorder's two user settings in the preference store.
class RecorderSettings final
{
public:
    RecorderSettings() = delete;

    // Audio is sent only over Wi-Fi or Ethernet ("recorder.wifiOnly", false when unset).
    [[nodiscard]] static bool wifiOnly();
    static void setWifiOnly(bool value);
    // New recordings start with server transcription on ("recorder.autoTranscribe", true when
    // unset).
    [[nodiscard]] static bool autoTranscribe();
    static void setAutoTranscribe(bool value);
};

// The settings sheet: the two switches, whether the transcription server is available now and
// the way into voice enrolment when the server offers it.
class RecorderSettingsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool autoTranscribe READ autoTranscribe WRITE setAutoTranscribe NOTIFY changed)
    Q_PROPERTY(bool wifiOnly READ wifiOnly WRITE setWifiOnly NOTIFY changed)
    // The line under the transcription switch.
    Q_PROPERTY(QString transcribeHint READ transcribeHint NOTIFY changed)
    // The server recognises enrolled voices: the sheet offers "Kenali suara saya".
    Q_PROPERTY(bool voiceEnabled READ voiceEnabled NOTIFY changed)
    // The user's voice is enrolled on the server.
    Q_PROPERTY(bool voiceEnrolled READ voiceEnrolled NOTIFY changed)
    // The consent text's version that an enrolment agrees to.
    Q_PROPERTY(QString consentVersion READ consentVersion NOTIFY changed)
    // The line under "Kenali suara saya".
    Q_PROPERTY(QString voiceHint READ voiceHint NOTIFY changed)
public:
    explicit RecorderSettingsState(QObject *parent = nullptr);

    // Asks the server's configuration again (each time the sheet opens).
    Q_INVOKABLE void reload();
    // Reads the configuration's answer; an answer that is no map counts as none.
    void applyConfig(const Json &config);

    [[nodiscard]] bool autoTranscribe() const;
    void setAutoTranscribe(bool value);
    [[nodiscard]] bool wifiOnly() const;
    // Stores the rule and lets waiting uploads react at once.
    void setWifiOnly(bool value);
    [[nodiscard]] QString transcribeHint() const;
    [[nodiscard]] bool voiceEnabled() const { return m_voiceEnabled; }
    [[nodiscard]] bool voiceEnrolled() const { return m_voiceEnrolled; }
    [[nodiscard]] QString consentVersion() const { return m_consentVersion; }
    [[nodiscard]] QString voiceHint() const;

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> readConfig();

    bool m_unavailable = false;
    bool m_voiceEnabled = false;
    bool m_voiceEnrolled = false;
    QString m_consentVersion;
    int m_generation = 0;
};

} // namespace velto::recorder
