#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQmlIntegration/qqmlintegration.h>

#include <QCoroTask>

#include <memory>

namespace velto::core {
class Recorder;
} // namespace velto::core

namespace velto::recorder {

// The voice enrolment sheet: with the user's consent a sample of the fixed text read aloud goes
// to the transcription server, which keeps only a voiceprint; the same sheet revokes it. The
// sample never stays on disk.
class VoiceEnrollState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The enrolled view (true) or the enrolment form (false).
    Q_PROPERTY(bool enrolled READ enrolled NOTIFY changed)
    // The consent box; it cannot change while a sample is recorded or sent.
    Q_PROPERTY(bool consent READ consent WRITE setConsent NOTIFY changed)
    Q_PROPERTY(bool recording READ recording NOTIFY changed)
    // An upload or a revocation is in progress.
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    // Whole seconds recorded so far.
    Q_PROPERTY(int seconds READ seconds NOTIFY changed)
public:
    // A sample shorter than this is refused; one this long stops by itself.
    static constexpr int kMinSeconds = 10;
    static constexpr int kMaxSeconds = 25;

    explicit VoiceEnrollState(QObject *parent = nullptr);
    ~VoiceEnrollState() override;

    [[nodiscard]] bool enrolled() const { return m_enrolled; }
    [[nodiscard]] bool consent() const { return m_consent; }
    void setConsent(bool value);
    [[nodiscard]] bool recording() const { return m_recording; }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] int seconds() const { return m_seconds; }

    // The sheet opens for a user who is (or is not) enrolled, under this consent version.
    Q_INVOKABLE void open(bool enrolled, const QString &consentVersion);
    // The sheet closed: the ticker stops, a sample being recorded is dropped and not sent.
    Q_INVOKABLE void close();
    // "Rekam & bacakan teks".
    Q_INVOKABLE void start();
    // "Selesai (n dtk)": the sample is sent when it is long enough.
    Q_INVOKABLE void stop();
    // "Cabut & hapus data suara".
    Q_INVOKABLE void revoke();
    // "Daftar ulang": back to the enrolment form.
    Q_INVOKABLE void enrolAgain();
    // One second of the sample (the ticker's step).
    void tick();

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);

private:
    QCoro::Task<> startTask();
    QCoro::Task<> stopTask();
    QCoro::Task<> revokeTask();
    QCoro::Task<> enrolTask(QString path);
    // Drops the sample file, whichever way the sample ended.
    void dropSample(const QString &path);

    std::unique_ptr<core::Recorder> m_recorder;
    QTimer m_ticker;
    bool m_open = false;
    bool m_starting = false;
    bool m_enrolled = false;
    bool m_consent = false;
    bool m_recording = false;
    bool m_busy = false;
    int m_seconds = 0;
    QString m_consentVersion;
    QString m_samplePath;
};

} // namespace velto::recorder
