#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

namespace velto::core {
class ClockTimer;
} // namespace velto::core

namespace velto::meet {

class MeetApi;

// The check-in page before a join: microphone, camera and its facing, the audio output, the name
// the others will see, and how many people are already inside.
class MeetPreJoinState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool mic READ mic NOTIFY changed)
    Q_PROPERTY(bool cam READ cam NOTIFY changed)
    Q_PROPERTY(bool back READ back NOTIFY changed)
    Q_PROPERTY(bool speaker READ speaker NOTIFY changed)
    Q_PROPERTY(QString output READ output NOTIFY changed)
    // [{id, label, icon, selected}]: the output chips as the page shows them.
    Q_PROPERTY(QVariantList outputChips READ outputChips NOTIFY changed)
    Q_PROPERTY(int presence READ presence NOTIFY changed)
    Q_PROPERTY(QString presenceText READ presenceText NOTIFY changed)
    Q_PROPERTY(QString notice READ notice NOTIFY changed)
    // The camera preview may run (a camera exists and the switch is on).
    Q_PROPERTY(bool previewing READ previewing NOTIFY changed)

public:
    explicit MeetPreJoinState(QObject *parent = nullptr);
    ~MeetPreJoinState() override;

    [[nodiscard]] bool mic() const { return m_mic; }
    [[nodiscard]] bool cam() const { return m_cam; }
    [[nodiscard]] bool back() const { return m_back; }
    [[nodiscard]] bool speaker() const { return m_speaker; }
    [[nodiscard]] QString output() const { return m_output; }
    [[nodiscard]] QVariantList outputChips() const;
    [[nodiscard]] int presence() const { return m_presence; }
    [[nodiscard]] QString presenceText() const;
    [[nodiscard]] QString notice() const { return m_notice; }
    [[nodiscard]] bool previewing() const { return m_cam && m_hasCamera; }

    // Starts the page for slug; the camera starts off for a voice-only join.
    Q_INVOKABLE void start(const QString &slug, bool audioOnly);
    Q_INVOKABLE void toggleMic();
    Q_INVOKABLE void toggleCam();
    Q_INVOKABLE void flip();
    Q_INVOKABLE void chooseOutput(const QString &id);
    // The choices for the room's join, or {} after telling why the name will not do.
    Q_INVOKABLE QVariantMap joinPrefs(const QString &name);
    // The camera could not be opened.
    Q_INVOKABLE void cameraFailed();

    // White-space runs become one space; the ends are trimmed.
    [[nodiscard]] static QString cleanName(const QString &name);
    [[nodiscard]] static QString outputLabel(const QString &id, const QString &label);
    // The name of an audio output by its kind; the pre-join and the room name the earpiece and a
    // wired headset in their own words.
    [[nodiscard]] static QString outputLabel(const QString &id, const QString &label,
                                             const QString &earpiece, const QString &headset);
    // An icon glyph name: bluetooth_audio, headphones, phone_in_talk or volume_up.
    [[nodiscard]] static QString outputIcon(const QString &id, const QString &label);
    // Replaces the devices read from the system (tests).
    void setOutputs(QList<std::pair<QString, QString>> outputs);

Q_SIGNALS:
    void changed();
    void toast(const QString &text, bool bad);

private:
    QCoro::Task<> loadPresence();

    MeetApi &m_api;
    QString m_slug;
    bool m_mic = true;
    bool m_cam = true;
    bool m_back = false;
    bool m_speaker = true;
    bool m_hasCamera = false;
    QString m_output;
    QList<std::pair<QString, QString>> m_outputs; // id, label
    int m_presence = 0;
    QString m_notice;
    std::unique_ptr<core::ClockTimer> m_presenceTimer;
};

} // namespace velto::meet
