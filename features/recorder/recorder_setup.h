#pragma once

#include <QObject>
#include <QtQmlIntegration/qqmlintegration.h>

#include <QCoroTask>

namespace velto::recorder {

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

// The settings sheet: the two switches and whether the transcription server is available now.
class RecorderSettingsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool autoTranscribe READ autoTranscribe WRITE setAutoTranscribe NOTIFY changed)
    Q_PROPERTY(bool wifiOnly READ wifiOnly WRITE setWifiOnly NOTIFY changed)
    // The line under the transcription switch.
    Q_PROPERTY(QString transcribeHint READ transcribeHint NOTIFY changed)
public:
    explicit RecorderSettingsState(QObject *parent = nullptr);

    [[nodiscard]] bool autoTranscribe() const;
    void setAutoTranscribe(bool value);
    [[nodiscard]] bool wifiOnly() const;
    // Stores the rule and lets waiting uploads react at once.
    void setWifiOnly(bool value);
    [[nodiscard]] QString transcribeHint() const;

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> readConfig();

    bool m_unavailable = false;
};

} // namespace velto::recorder
