#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::activity {

class ActivityRecorder;

// The recorder as the sport pages show and drive it: its state, its figures as texts and its
// actions. The recording lives in the process-wide recorder, so it goes on when a page closes.
class ActivityRecordState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "idle", "recording" or "paused".
    Q_PROPERTY(QString state READ state NOTIFY changed)
    // The recorded (or chosen) sport's display name.
    Q_PROPERTY(QString sportLabel READ sportLabel NOTIFY changed)
    // The start button's label: "Mulai " and the chosen sport in lower case.
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY changed)
    // Kilometres with two decimals.
    Q_PROPERTY(QString distance READ distance NOTIFY changed)
    // Moving time as a clock.
    Q_PROPERTY(QString moving READ moving NOTIFY changed)
    // "Total " and the elapsed time, pauses left out.
    Q_PROPERTY(QString total READ total NOTIFY changed)
    // The state's pill: "Merekam", "Jeda otomatis" or "Dijeda".
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    // "Mencari GPS…" or the accuracy of the last fix.
    Q_PROPERTY(QString gpsText READ gpsText NOTIFY changed)
    // A position error, else the recorder's notice, else "".
    Q_PROPERTY(QString banner READ banner NOTIFY changed)
    // A start refused, or a finish that could not store the recording.
    Q_PROPERTY(QString message READ message NOTIFY changed)
    // A start or a finish is under way.
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)

public:
    explicit ActivityRecordState(QObject *parent = nullptr);

    [[nodiscard]] QString state() const;
    [[nodiscard]] QString sportLabel() const;
    [[nodiscard]] QString startLabel() const;
    [[nodiscard]] QString distance() const;
    [[nodiscard]] QString moving() const;
    [[nodiscard]] QString total() const;
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] QString gpsText() const;
    [[nodiscard]] QString banner() const;
    [[nodiscard]] QString message() const { return m_message; }
    [[nodiscard]] bool isBusy() const { return m_busy; }

    // The sport the start button records: a sport key ("" is run; an unknown key is other).
    Q_INVOKABLE void choose(const QString &sportKey);
    Q_INVOKABLE void start();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void resume();
    // Saves the recording (visible to colleagues); finished() tells where to go next.
    Q_INVOKABLE void finish();
    Q_INVOKABLE void discard();
    // Brings back a recording the program did not finish.
    Q_INVOKABLE void recover();

Q_SIGNALS:
    void changed();
    // The recording was saved: location is the uploaded activity's page, or "" when it waits
    // in the outbox; toast is the text to show then.
    void finished(const QString &location, const QString &toast);

private:
    ActivityRecorder &m_recorder;
    QString m_sportKey;
    QString m_message;
    bool m_busy = false;
};

} // namespace velto::activity
