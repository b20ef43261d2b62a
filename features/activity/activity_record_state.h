#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include "features/activity/activity_devices.h"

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
    // The banner tells a fault (soft error colour) rather than a notice (soft info colour).
    Q_PROPERTY(bool bannerIsError READ bannerIsError NOTIFY changed)
    // A start refused, or a finish that could not store the recording.
    Q_PROPERTY(QString message READ message NOTIFY changed)
    // A start or a finish is under way.
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)
    // The set-up grid: {key, label, icon, chosen}.
    Q_PROPERTY(QVariantList sports READ sports NOTIFY changed)
    Q_PROPERTY(bool voice READ voice NOTIFY changed)
    Q_PROPERTY(bool autoPause READ autoPause NOTIFY changed)
    // {name, label, hint, chosen} for precise, balanced and eco.
    Q_PROPERTY(QVariantList gpsModes READ gpsModes NOTIFY changed)
    // The preferred mode's label + " — " + its hint.
    Q_PROPERTY(QString gpsModeLine READ gpsModeLine NOTIFY changed)
    // The live view's figures: the current rate (or the average when it has none) and its label.
    Q_PROPERTY(QString current READ current NOTIFY changed)
    Q_PROPERTY(QString currentLabel READ currentLabel NOTIFY changed)
    Q_PROPERTY(QString average READ average NOTIFY changed)
    Q_PROPERTY(QString averageLabel READ averageLabel NOTIFY changed)
    Q_PROPERTY(QString elevation READ elevation NOTIFY changed)
    // The GPS pill's tone: 1 ok (15 m or better), 2 warn.
    Q_PROPERTY(int gpsTone READ gpsTone NOTIFY changed)
    Q_PROPERTY(QString modeLabel READ modeLabel NOTIFY changed)
    // The five newest splits, newest first: {km, rate, trailing}.
    Q_PROPERTY(QVariantList splits READ splits NOTIFY changed)
    // The thinned live track as [longitude, latitude] pairs, and the last accepted point as one
    // pair (undefined before the first), for the route map.
    Q_PROPERTY(QVariantList track READ track NOTIFY changed)
    Q_PROPERTY(QVariant position READ position NOTIFY changed)
    // Enough was recorded to save: two points, or a minute of moving time.
    Q_PROPERTY(bool enough READ isEnough NOTIFY changed)
    // The save sheet's summary line and title hint.
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    Q_PROPERTY(QString titleHint READ titleHint NOTIFY changed)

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
    [[nodiscard]] bool bannerIsError() const;
    [[nodiscard]] QString message() const { return m_message; }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] QVariantList sports() const;
    [[nodiscard]] bool voice() const { return m_prefs.voice; }
    [[nodiscard]] bool autoPause() const { return m_prefs.autoPause; }
    [[nodiscard]] QVariantList gpsModes() const;
    [[nodiscard]] QString gpsModeLine() const;
    [[nodiscard]] QString current() const;
    [[nodiscard]] QString currentLabel() const;
    [[nodiscard]] QString average() const;
    [[nodiscard]] QString averageLabel() const;
    [[nodiscard]] QString elevation() const;
    [[nodiscard]] int gpsTone() const;
    [[nodiscard]] QString modeLabel() const;
    [[nodiscard]] QVariantList splits() const;
    [[nodiscard]] QVariantList track() const;
    [[nodiscard]] QVariant position() const;
    [[nodiscard]] bool isEnough() const;
    [[nodiscard]] QString summary() const;
    [[nodiscard]] QString titleHint() const;

    // "voice", "autoPause" (booleans) or "gps" (a mode's name), stored at once.
    Q_INVOKABLE void setPref(const QString &choice, const QVariant &value);
    // Pauses a running recording before the finish flow asks anything.
    Q_INVOKABLE void pauseForFinish();
    // Saves with the save sheet's fields.
    Q_INVOKABLE void save(const QString &title, const QString &note, const QString &visibility);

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
    RecorderPrefs m_prefs;
    QString m_message;
    bool m_busy = false;
};

} // namespace velto::activity
