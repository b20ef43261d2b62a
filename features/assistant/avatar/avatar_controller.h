#pragma once

#include "features/assistant/avatar/avatar_look.h"

#include <QColor>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <optional>
#include <vector>

namespace velto::assistant {

// One mouth position: jaw opening, spread of the lips and pucker, each 0..1.
struct MouthShape
{
    double open = 0;
    double wide = 0.3;
    double pucker = 0;

    friend bool operator==(const MouthShape &, const MouthShape &) = default;
};

inline constexpr MouthShape kRestMouth{0, 0.3, 0};

// The mouth shape of one lower-case letter (one code point).
[[nodiscard]] MouthShape visemeFor(QStringView letter);

// A sentence as a timeline of letters: vowels long, spaces short, punctuation as pauses.
class VisemeTrack
{
public:
    explicit VisemeTrack(const QString &sentence);

    [[nodiscard]] const QStringList &letters() const { return m_letters; }
    // The cumulative end time of each letter, the last one 1.
    [[nodiscard]] const std::vector<double> &times() const { return m_times; }
    // The mouth at this fraction of the sentence spoken.
    [[nodiscard]] MouthShape at(double progress) const;

private:
    QStringList m_letters;
    std::vector<double> m_times;
};

enum class AvatarMode { idle, listening, thinking, speaking };

// The continuous channels of one character's frame, rewritten in place on every update.
struct AvatarPose
{
    double headX = 0;
    double headY = 0;
    double tilt = 0;
    double turn = 0;
    double nod = 0;
    double breath = 0;
    double lean = 0;
    double eyeOpen = 1;
    double gazeX = 0;
    double gazeY = 0;
    double browRaise = 0;
    double browWorry = 0;
    double browThink = 0;
    double mouthOpen = 0;
    double mouthWide = 0.3;
    double mouthRound = 0;
    double smile = 0.15;
    double cheek = 0;
    QString gesture; // empty: none
    double gestureWeight = 0;
    double gestureTime = 0;
    double hop = 0;
};

// What the speech being played tells about itself: loudness at the play position (0..1, 0
// while paused, -1 when unknown) and the fraction played.
struct SpeechLevel
{
    double level = 0;
    double progress = 0;
};

// Asked every frame while a character speaks; none when no sentence is being spoken.
using SpeechProbe = std::function<std::optional<SpeechLevel>()>;

// The shared frame clock of one page: every controller of the page ticks on its frames, so a
// page that closes stops them all. While running it gives out frames at 60 a second on a timer
// of its own, not on the window's animation clock: a running animation makes the window render
// every frame, although a figure shows a new picture only a few times a second. Its time counts
// only while it runs, so a pause is no jump for the figures. Tests drive it with chosen times.
class AvatarFrameSource : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The running time of the last frame given out, in seconds.
    Q_PROPERTY(double elapsed READ elapsed NOTIFY frame)
    // Whether the clock gives out frames of its own (off while nobody can see the page).
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
    // The window the page is in: while it renders a frame the clock's ticks are skipped, so that
    // nothing the ticks move asks for a frame the window's thread would wait for.
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)

public:
    explicit AvatarFrameSource(QObject *parent = nullptr);

    // One frame at this running time of the page's frame clock, in seconds. A frame closer than
    // a 60th of a second to the last one given out is dropped, so that no figure is painted more
    // often than a screen shows.
    Q_INVOKABLE void advance(double elapsedSeconds);
    [[nodiscard]] double elapsed() const { return m_elapsed; }

    [[nodiscard]] bool running() const { return m_timer.isActive(); }
    void setRunning(bool on);
    [[nodiscard]] QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);

Q_SIGNALS:
    void frame(double elapsedSeconds);
    void runningChanged();
    void windowChanged();

private:
    [[nodiscard]] double clockTime() const;
    [[nodiscard]] bool windowBusy() const;

    double m_elapsed = 0;
    double m_next = 0;
    bool m_started = false;
    QTimer m_timer;
    QElapsedTimer m_clock;
    // The clock's running time before it last started, in seconds.
    double m_before = 0;
    QPointer<QQuickWindow> m_window;
    std::vector<QMetaObject::Connection> m_windowLinks;
    // Since the window started the frame it still renders; invalid when it renders none.
    QElapsedTimer m_rendering;
};

// Brings one character to life: on every frame it turns its inputs (mode, emotion, gaze word,
// gestures, nods, the sentence being spoken) into the pose the painter draws.
class AvatarController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the assistant desk")
    Q_PROPERTY(QString lookId READ lookId CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString role READ role CONSTANT)
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY inputsChanged)
    Q_PROPERTY(bool background READ background WRITE setBackground NOTIFY inputsChanged)
    Q_PROPERTY(QString emotion READ emotion WRITE setEmotion NOTIFY inputsChanged)
    Q_PROPERTY(QString lookAt READ lookAt WRITE setLookAt NOTIFY inputsChanged)
    Q_PROPERTY(double walking READ walking WRITE setWalking NOTIFY inputsChanged)
    Q_PROPERTY(bool speaking READ speaking NOTIFY inputsChanged)

public:
    // seed: a fixed random sequence (tests); without one the draws are unseeded.
    AvatarController(const AvatarLook &look, AvatarFrameSource *ticker, bool background = false,
                     std::optional<quint32> seed = std::nullopt, QObject *parent = nullptr);

    [[nodiscard]] const AvatarLook &look() const { return *m_look; }
    [[nodiscard]] const AvatarPose &pose() const { return m_pose; }
    [[nodiscard]] AvatarMode mode() const { return m_mode; }
    // The page clock's time of the last frame that updated the pose, in seconds.
    [[nodiscard]] double frameTime() const { return m_lastElapsed; }

    [[nodiscard]] QString lookId() const { return m_look->id.toString(); }
    [[nodiscard]] QString name() const { return m_look->name.toString(); }
    [[nodiscard]] QString role() const { return m_look->role.toString(); }
    [[nodiscard]] QColor accent() const;

    [[nodiscard]] bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool on);
    [[nodiscard]] bool background() const { return m_background; }
    void setBackground(bool on);
    [[nodiscard]] QString emotion() const { return m_emotion; }
    void setEmotion(const QString &emotion);
    [[nodiscard]] QString lookAt() const { return m_lookAt; }
    void setLookAt(const QString &word);
    [[nodiscard]] double walking() const { return m_walking; }
    void setWalking(double walking);
    [[nodiscard]] bool speaking() const { return m_mode == AvatarMode::speaking; }
    void setProbe(SpeechProbe probe) { m_probe = std::move(probe); }

    void setMode(AvatarMode mode);
    Q_INVOKABLE void setIdle() { setMode(AvatarMode::idle); }
    Q_INVOKABLE void gesture(const QString &name);
    Q_INVOKABLE void nod(double amp = 1);
    // Without estimatedMs and without a probe the length is estimated from the text.
    void speakSentence(const QString &text, std::optional<double> estimatedMs = std::nullopt);
    Q_INVOKABLE void speak(const QString &text) { speakSentence(text); }
    // Stops the ticker; the controller no longer updates.
    void dispose();

    // One frame of the ticker at its running time, in seconds since it started.
    void tick(double elapsedSeconds);

    // Seconds between the moments at which figures may blink with reduced motion.
    static constexpr double kReducedBlinkBeat = 2;

    // The gesture queued behind the running one, for the state tests.
    [[nodiscard]] const QStringList &gestureQueue() const { return m_gestureQueue; }
    [[nodiscard]] double gestureDuration() const { return m_gestureDur; }
    [[nodiscard]] double speakDuration() const { return m_speakDur; }
    [[nodiscard]] bool estimateRunning() const { return m_speakStart >= 0; }

Q_SIGNALS:
    // After every update: the pose changed.
    void updated();
    void inputsChanged();

private:
    struct Targets
    {
        double smile = 0.15;
        double browRaise = 0;
        double browWorry = 0;
        double browThink = 0;
        double cheek = 0;
        double tilt = 0;
        double lean = 0;
        double gazeX = 0;
        double gazeY = 0;
        double turn = 0;
        double nod = 0;
    };

    double random();
    void startGesture(const QString &name);
    void update(double dt);
    void setTargets(double ex);
    void blink(double dt);
    double mouth(double dt, double t);
    void gestureTimeline(double dt, double tempo);

    const AvatarLook *m_look;
    bool m_reduceMotion = false;
    bool m_background = false;
    QRandomGenerator m_rng;
    AvatarPose m_pose;
    Targets m_targets;
    AvatarMode m_mode = AvatarMode::idle;
    QString m_emotion = QStringLiteral("netral");
    bool m_started = false;
    double m_origin = 0;
    double m_lastElapsed = 0;
    bool m_haveLast = false;
    double m_time = 0;
    double m_blinkIn = 0;
    double m_blinkT = -1;
    bool m_doubleBlink = false;
    double m_glanceIn = 0.5;
    double m_glanceX = 0;
    double m_glanceY = 0;
    double m_nodT = -1;
    double m_nodAmp = 0;
    double m_shakeT = -1;
    double m_frameAcc = 0;
    QStringList m_gestureQueue;
    QString m_gesture;
    double m_gestureT = 0;
    double m_gestureDur = 0;
    SpeechProbe m_probe;
    std::optional<VisemeTrack> m_track;
    double m_speakStart = -1;
    double m_speakDur = 0;
    QString m_lookAt;
    double m_walking = 0;
    QMetaObject::Connection m_ticker;
};

} // namespace velto::assistant
