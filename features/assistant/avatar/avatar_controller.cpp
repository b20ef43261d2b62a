/*
 * Turns a clock and a few spoken cues into animated figure poses. The frame source paces time and
 * emits frames; each controller subtracts its own origin in tick(), which clamps the step, adds it
 * to m_time and calls update(). There the goals are rebuilt from mode, emotion and gaze word, and
 * most pose channels ease towards them, with blinks, glances, nods and gestures layered on top.
 * Lip shapes come from a letter timeline read at the fraction of the sentence spoken, taken from a
 * probe or from an estimated duration. Timers such as m_blinkT, m_nodT, m_shakeT and m_speakStart
 * use -1 for "not running".
 */
#include "features/assistant/avatar/avatar_controller.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velto::assistant {

namespace {

constexpr double kAvatarPi = std::numbers::pi;

double avatarClamp(double v, double lo, double hi)
{
    return std::clamp(v, lo, hi);
}

// x moves towards target at rate k over dt seconds.
void easeTowards(double &x, double target, double k, double dt)
{
    // The exponential makes the result independent of frame rate: with a steady target, two steps
    // of dt/2 land where one step of dt does. At k = 6 a 60th of a second covers about 9.5% of the
    // gap, a 30th about 18%, and no step overshoots.
    x += (target - x) * (1 - std::exp(-k * dt));
}

// Relative length of a letter; VisemeTrack divides by the sum, so just the ratios matter. Expects
// lower case, as a capital vowel would weigh 0.62 like a consonant.
double letterWeight(QStringView letter)
{
    // A code point outside the basic plane takes two UTF-16 units, so it skips these tests and
    // gets the default weight.
    if (letter.size() == 1) {
        const char16_t c = letter.front().unicode();
        if (std::u16string_view(u"aiueo").find(c) != std::u16string_view::npos)
            return 1;
        if (c == u' ')
            return 0.45;
        if (std::u16string_view(u",;:").find(c) != std::u16string_view::npos)
            return 2.2;
        if (std::u16string_view(u".!?").find(c) != std::u16string_view::npos)
            return 3;
    }
    return 0.62;
}

// The y of the ease-in-out cubic Bezier (0.42, 0, 0.58, 1) at x, solved by bisection on x.
double easeInOutCubicBezier(double x)
{
    // One coordinate of a cubic Bezier whose end points are 0 and 1; a and b are that coordinate
    // of the two control points. The first term is missing because it is multiplied by 0.
    const auto bez = [](double a, double b, double t) {
        const double u = 1 - t;
        return 3 * u * u * t * a + 3 * u * t * t * b + t * t * t;
    };
    double lo = 0;
    double hi = 1;
    // Bisection works because x rises steadily with t. Forty halvings narrow the interval to about
    // 1e-12; x = 0.5 gives t = 0.5 and so y = 0.5.
    for (int i = 0; i < 40; ++i) {
        const double mid = (lo + hi) / 2;
        if (bez(0.42, 0.58, mid) < x)
            lo = mid;
        else
            hi = mid;
    }
    return bez(0, 1, (lo + hi) / 2);
}

// Length of a gesture at tempo 1. A name not listed still plays, for 2 seconds.
double gestureBaseSeconds(const QString &name)
{
    if (name == u"melambai")
        return 2.0;
    if (name == u"menunjuk")
        return 2.8;
    if (name == u"menjelaskan")
        return 3.2;
    if (name == u"tepuk_tangan")
        return 1.6;
    if (name == u"berpikir")
        return 2.6;
    if (name == u"jempol")
        return 1.8;
    return 2.0;
}

} // namespace

MouthShape visemeFor(QStringView letter)
{
    // Letters of more than one UTF-16 unit get the same neutral, slightly open shape as the
    // consonants not listed below.
    if (letter.size() != 1)
        return {0.28, 0.5, 0.1};
    switch (letter.front().unicode()) {
    case u'a':
        return {0.95, 0.5, 0};
    case u'e':
        return {0.6, 0.78, 0};
    case u'i':
    case u'y':
        return {0.38, 1.0, 0};
    case u'o':
        return {0.7, 0.15, 0.85};
    case u'u':
    case u'w':
        return {0.38, 0, 1.0};
    case u'm':
    case u'b':
    case u'p':
        return {0, 0.35, 0};
    case u'f':
    case u'v':
        return {0.12, 0.6, 0};
    case u' ':
    case u',':
    case u'.':
    case u'!':
    case u'?':
    case u'-':
    case u':':
    case u';':
        return kRestMouth;
    default:
        return {0.28, 0.5, 0.1};
    }
}

VisemeTrack::VisemeTrack(const QString &sentence)
{
    const QString trimmed = sentence.trimmed();
    double total = 0;
    std::vector<double> weights;
    // Going by code point keeps a surrogate pair as one letter, and each pass appends once to both
    // lists, so m_letters and the end times share their indices.
    for (const char32_t cp : trimmed.toUcs4()) {
        const QString letter = QString::fromUcs4(&cp, 1).toLower();
        const double w = letterWeight(letter);
        m_letters.append(letter);
        weights.push_back(w);
        total += w;
    }
    // Every weight is positive, so the total is 0 just for blank text, which leaves m_times empty.
    // For "ma" the weights 0.62 and 1 give end times of about 0.383 and 1.
    const double divisor = total > 0 ? total : 1;
    double sum = 0;
    m_times.reserve(weights.size());
    for (const double w : weights) {
        sum += w;
        m_times.push_back(sum / divisor);
    }
}

// Binary search for the first letter whose end time is not before p, which relies on m_times
// rising. Blank text gives the resting mouth.
MouthShape VisemeTrack::at(double progress) const
{
    const auto n = static_cast<qsizetype>(m_times.size());
    if (n == 0)
        return kRestMouth;
    const double p = avatarClamp(progress, 0, 0.9999);
    qsizetype lo = 0;
    qsizetype hi = n - 1;
    while (lo < hi) {
        const qsizetype mid = (lo + hi) / 2;
        if (p <= m_times[static_cast<std::size_t>(mid)])
            hi = mid;
        else
            lo = mid + 1;
    }
    const MouthShape cur = visemeFor(m_letters[lo]);
    const MouthShape next = lo + 1 < n ? visemeFor(m_letters[lo + 1]) : kRestMouth;
    const double start = lo == 0 ? 0 : m_times[static_cast<std::size_t>(lo - 1)];
    // The lower bound keeps the division below away from zero for a letter with a tiny share of a
    // long text.
    const double span = avatarClamp(m_times[static_cast<std::size_t>(lo)] - start, 0.000001, 1);
    const double k = avatarClamp((p - start) / span, 0, 1);
    // The first 60% of a letter holds its own shape; the rest blends up to halfway into the next
    // one. In "ma" at 0.3, k is about 0.78 and b about 0.46, so the jaw is already open by 0.22
    // for the "a". The remaining jump at the letter's end is smoothed by the easing in mouth().
    const double b = k >= 0.6 ? (k - 0.6) / 0.4 : 0;
    return {cur.open + (next.open - cur.open) * b * 0.5,
            cur.wide + (next.wide - cur.wide) * b * 0.5,
            cur.pucker + (next.pucker - cur.pucker) * b * 0.5};
}

AvatarFrameSource::AvatarFrameSource(QObject *parent) : QObject(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    // 16 ms ticks come slightly faster than 60 a second, so advance() drops about one in 25 to
    // hold the rate.
    m_timer.setInterval(16);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // A skipped tick loses no time: the next one reads the clock afresh and carries the whole
        // gap.
        if (!windowBusy())
            advance(clockTime());
    });
}

bool AvatarFrameSource::windowBusy() const
{
    // A frame not shown by then (a window that stopped rendering) holds the clock no longer.
    constexpr qint64 kLongestMs = 100;
    return m_window && m_rendering.isValid() && m_rendering.elapsed() < kLongestMs;
}

void AvatarFrameSource::setWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    // The old window's signals must be cut before the switch, or its frames would go on starting
    // and stopping m_rendering for the new one.
    for (const QMetaObject::Connection &link : m_windowLinks)
        disconnect(link);
    m_windowLinks.clear();
    m_rendering.invalidate();
    m_window = window;
    if (window) {
        // afterAnimating starts the stopwatch and frameSwapped invalidates it, so windowBusy()
        // holds between the two.
        m_windowLinks.push_back(
            connect(window, &QQuickWindow::afterAnimating, this, [this] { m_rendering.start(); }));
        // Emitted on the render thread; delivered on this object's thread.
        m_windowLinks.push_back(connect(window, &QQuickWindow::frameSwapped, this,
                                        [this] { m_rendering.invalidate(); }));
    }
    Q_EMIT windowChanged();
}

double AvatarFrameSource::clockTime() const
{
    return m_before + (m_clock.isValid() ? static_cast<double>(m_clock.nsecsElapsed()) / 1e9 : 0);
}

// Pausing banks the running time in m_before. After 5 seconds of running and a minute's pause, the
// clock resumes at 5, not 65.
void AvatarFrameSource::setRunning(bool on)
{
    if (on == running())
        return;
    if (on) {
        m_clock.start();
        m_timer.start();
        // Gives a frame out at once instead of after the first timer interval; the timer is
        // already active, so listeners see running() as true.
        advance(clockTime());
    } else {
        // Must be read before the clock is invalidated, or the time of this run would be lost.
        m_before = clockTime();
        m_clock.invalidate();
        m_timer.stop();
    }
    Q_EMIT runningChanged();
}

void AvatarFrameSource::advance(double elapsedSeconds)
{
    constexpr double kStep = 1.0 / 60;
    // A frame is due at each 60th of a second; the half-frame tolerance keeps a 60 Hz display's
    // frames, which arrive a little early or late, and a clock that jumps starts afresh.
    if (m_started && elapsedSeconds >= m_elapsed && elapsedSeconds < m_next - kStep / 2)
        return;
    const bool onTime = m_started && elapsedSeconds >= m_elapsed && elapsedSeconds < m_next + kStep;
    // An on-time frame moves the due time along the fixed grid rather than from its own arrival,
    // so small errors do not add up. After a frame at 0, one at 0.007 is dropped and one at 0.009
    // passes, making 0.033 the next due time; a frame at 0.05 would then be a full step late and
    // restart the grid at 0.067.
    m_next = onTime ? m_next + kStep : elapsedSeconds + kStep;
    m_started = true;
    // Stored before the signal, because frame is also the notifier of the elapsed property.
    m_elapsed = elapsedSeconds;
    Q_EMIT frame(elapsedSeconds);
}

// Keeps a pointer to the look, which must therefore outlive the controller. With a null ticker
// nothing moves until tick() is called directly.
AvatarController::AvatarController(const AvatarLook &look, AvatarFrameSource *ticker,
                                   bool background, std::optional<quint32> seed, QObject *parent)
    : QObject(parent), m_look(&look), m_background(background),
      m_rng(seed ? *seed : QRandomGenerator::global()->generate())
{
    if (ticker) {
        // The ticker's running time starts at the first frame it sees.
        m_ticker = connect(ticker, &AvatarFrameSource::frame, this, [this](double sourceTime) {
            if (!m_started) {
                m_started = true;
                m_origin = sourceTime;
            }
            tick(sourceTime - m_origin);
        });
    }
    m_blinkIn = 1.2 + 2 * random();
    m_glanceIn = 0.5;
}

QColor AvatarController::accent() const
{
    return QColor::fromRgba(m_look->accent);
}

// All draws share one generator, so with a fixed seed an added, removed or reordered draw changes
// every later blink, glance and thinking gesture.
double AvatarController::random()
{
    return m_rng.generateDouble();
}

void AvatarController::setReduceMotion(bool on)
{
    if (m_reduceMotion == on)
        return;
    m_reduceMotion = on;
    Q_EMIT inputsChanged();
}

void AvatarController::setBackground(bool on)
{
    if (m_background == on)
        return;
    m_background = on;
    Q_EMIT inputsChanged();
}

void AvatarController::setEmotion(const QString &emotion)
{
    if (m_emotion == emotion)
        return;
    m_emotion = emotion;
    Q_EMIT inputsChanged();
}

void AvatarController::setLookAt(const QString &word)
{
    if (m_lookAt == word)
        return;
    m_lookAt = word;
    Q_EMIT inputsChanged();
}

void AvatarController::setWalking(double walking)
{
    if (m_walking == walking)
        return;
    m_walking = walking;
    Q_EMIT inputsChanged();
}

void AvatarController::setMode(AvatarMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    // The draw comes last in the condition, so it is made just when the gesture could play.
    if (mode == AvatarMode::thinking && !m_reduceMotion && !m_background && random() < 0.55)
        gesture(QStringLiteral("berpikir"));
    // Leaving speech drops the sentence and its estimate. speakSentence() can fill both before it
    // calls setMode(), since entering speaking does not pass here.
    if (mode != AvatarMode::speaking) {
        m_track.reset();
        m_speakStart = -1;
    }
    Q_EMIT inputsChanged();
}

// Nods and head shakes run on timers of their own alongside an arm gesture and are never queued.
// Of the others one plays and two wait; a repeat of the playing one or a further name is dropped.
// In the background all are ignored, though a direct call to nod() still works.
void AvatarController::gesture(const QString &name)
{
    if (m_background || name.isEmpty())
        return;
    if (name == u"mengangguk") {
        nod();
        return;
    }
    if (name == u"menggeleng") {
        m_shakeT = 0;
        return;
    }
    if (name == m_gesture)
        return;
    if (m_gesture.isEmpty())
        startGesture(name);
    else if (m_gestureQueue.size() < 2)
        m_gestureQueue.append(name);
}

void AvatarController::startGesture(const QString &name)
{
    m_gesture = name;
    m_gestureT = 0;
    // The clamp bounds the length: a 2.8 second gesture lasts between 2 and 4 seconds whatever the
    // tempo.
    m_gestureDur = gestureBaseSeconds(name) / avatarClamp(m_look->tempo, 0.7, 1.4);
}

void AvatarController::nod(double amp)
{
    m_nodT = 0;
    m_nodAmp = amp;
}

void AvatarController::speakSentence(const QString &text, std::optional<double> estimatedMs)
{
    m_track.emplace(text);
    // With a probe the position in the sentence comes from playback, so no estimate is started.
    // Otherwise a text of 10 UTF-16 units without a given length lasts 680 + 400 ms, or 1.08 s.
    if (!m_probe) {
        m_speakStart = m_time;
        m_speakDur = estimatedMs ? *estimatedMs / 1000
                                 : (68.0 * static_cast<double>(text.size()) + 400) / 1000;
    }
    setMode(AvatarMode::speaking);
}

void AvatarController::dispose()
{
    disconnect(m_ticker);
}

void AvatarController::tick(double elapsedSeconds)
{
    double dt = m_lastElapsed == 0 ? 1.0 / 60 : elapsedSeconds - m_lastElapsed;
    m_lastElapsed = elapsedSeconds;
    // A clock that steps back gives 0, and a long gap counts as at most 0.1 s, so blinks and
    // gestures do not leap ahead after a stall.
    dt = avatarClamp(dt, 0, 0.1);
    double step = dt;
    if (m_background) {
        m_frameAcc += dt;
        // The tolerance keeps two 60 Hz frames, whose sum may round below a 30th, one update.
        if (m_frameAcc < 1.0 / 30 - 1e-9)
            return;
        step = m_frameAcc;
    }
    // Also cleared in the foreground, so a part step left from background mode is not added to a
    // later one.
    m_frameAcc = 0;
    m_time += step;
    update(step);
    Q_EMIT updated();
}

void AvatarController::setTargets(double ex)
{
    Targets &t = m_targets;
    // Starting from the defaults each time means that a finished emotion, mode or gaze word needs
    // no undoing; the easing leads the pose back. An emotion outside the table, such as the
    // initial "netral", keeps the defaults.
    t = Targets{};
    struct EmotionRow
    {
        const char16_t *word;
        double smile, browRaise, browWorry, browThink, cheek, tilt;
    };
    static constexpr EmotionRow kEmotions[] = {
        {u"senang", 0.72, 0.18, 0, 0, 0.55, 0},      {u"antusias", 0.9, 0.55, 0, 0, 0.6, 0},
        {u"prihatin", -0.12, 0.1, 0.85, 0, 0, 0.07}, {u"serius", -0.02, -0.35, 0, 0, 0, 0},
        {u"berpikir", 0.02, 0, 0, 0.6, 0, 0},        {u"kagum", 0.35, 0.85, 0, 0, 0, 0},
    };
    for (const EmotionRow &row : kEmotions) {
        if (m_emotion == QStringView(row.word)) {
            t.smile = row.smile;
            t.browRaise = row.browRaise;
            t.browWorry = row.browWorry;
            t.browThink = row.browThink;
            t.cheek = row.cheek;
            t.tilt = row.tilt;
            break;
        }
    }
    // Scaled before the mode is applied, so the listening and thinking adjustments below are the
    // same for each character.
    t.smile *= ex;
    t.browRaise *= ex;
    if (m_mode == AvatarMode::listening) {
        t.lean = 1;
        t.browRaise += 0.15;
        t.nod = 0.12;
        t.tilt += 0.05;
        t.smile = std::max(t.smile, 0.3);
    } else if (m_mode == AvatarMode::thinking) {
        t.gazeX = -0.55;
        t.gazeY = -0.6;
        t.turn = -0.18;
        t.browThink = std::max(t.browThink, 0.55);
        t.smile = std::min(t.smile, 0.08);
        t.tilt -= 0.05;
    }
    // Applied last so that the gaze word overrides the mode's gaze, but just on the axes it sets:
    // thinking with "catatan" looks down at 0.6 while gazeX stays at -0.55.
    if (m_lookAt == u"catatan") {
        t.gazeY = 0.6;
        t.nod += 0.25;
    } else if (m_lookAt == u"samping" || m_lookAt == u"rekan") {
        t.gazeX = 0.7;
        t.turn += 0.3;
    } else if (m_lookAt == u"user") {
        t.gazeX = 0;
        t.gazeY = 0;
    }
}

void AvatarController::blink(double dt)
{
    m_blinkIn -= dt;
    // With reduced motion a due blink waits for the beat all figures share (their ticker's
    // time), and shuts the eyes at once instead of easing them: the desk's figures then blink in
    // the same two window frames, one shut and one open, where each would cost its own three.
    const double shared = m_origin + m_lastElapsed;
    // True when a beat fell within this step. With a beat of 2 s, a shared time of 4.01 and a step
    // of 0.017, the two quotients floor to 2 and 1.
    const bool onBeat =
        std::floor(shared / kReducedBlinkBeat) != std::floor((shared - dt) / kReducedBlinkBeat);
    if (m_blinkT < 0 && m_blinkIn <= 0 && (!m_reduceMotion || onBeat)) {
        m_blinkT = 0;
        m_doubleBlink = !m_reduceMotion && random() < 0.15;
        m_blinkIn = 2.2 + 3.6 * random();
    }
    double lid = 1;
    if (m_blinkT >= 0) {
        m_blinkT += dt;
        if (m_blinkT >= 0.15) {
            m_blinkT = -1;
            if (m_doubleBlink) {
                m_doubleBlink = false;
                // Replaces the wait of 2.2 to 5.8 s drawn at the start of the blink, so the second
                // one follows almost at once.
                m_blinkIn = 0.12;
            }
        } else {
            const double h = m_blinkT / 0.15;
            lid = m_reduceMotion ? 0 : h < 0.5 ? 1 - 2 * h : (h - 0.5) * 2;
        }
    }
    const double wonder = (m_emotion == u"kagum" || m_emotion == u"antusias") ? 1.05 : 1;
    // Raised cheeks narrow the eyes. The cheek value is still the previous update's, as update()
    // eases it after the blink. The result can pass 1: "kagum" with flat cheeks opens the eyes to
    // 1.05.
    m_pose.eyeOpen =
        avatarClamp(lid, 0, 1) * (1 - avatarClamp(0.28 * m_pose.cheek, 0, 0.3)) * wonder;
}

// Eases the mouth towards the sentence's shape and gives the frame's speech level.
double AvatarController::mouth(double dt, double t)
{
    MouthShape target = kRestMouth;
    double speechLevel = 0;
    if (m_mode == AvatarMode::speaking) {
        std::optional<double> progress;
        double level = 0;
        std::optional<SpeechLevel> probed;
        if (m_probe)
            probed = m_probe();
        if (probed) {
            progress = probed->progress;
            level = probed->level;
        } else if (m_speakStart >= 0) {
            progress = avatarClamp((t - m_speakStart) / m_speakDur, 0, 1);
            // Negative marks the loudness as unknown; the code below then uses a 4.2 Hz wave for
            // the jaw and reports 0.5 as the level.
            level = -1;
            // Ends the estimate but not the mode: from the next update there is no progress and
            // the mouth eases to rest, until setMode() is called.
            if (*progress >= 1)
                m_speakStart = -1;
        }
        if (!progress || !m_track) {
            if (level > 0)
                target = {0.8 * avatarClamp(1.2 * level, 0, 1), 0.5, 0.1};
        } else {
            const MouthShape s = m_track->at(*progress);
            const double drive =
                level >= 0 ? 1.35 * level : 0.55 + 0.45 * std::sin(2 * kAvatarPi * 4.2 * t);
            const double b = avatarClamp(drive, 0, 1);
            // Below this loudness the jaw closes while the lips keep the letter's spread and
            // pucker. At a level of 0.4, b is 0.54 and the jaw opens to about 65% of the letter's
            // shape.
            const bool silent = level >= 0 && level < 0.06;
            target = {silent ? 0 : s.open * (0.25 + 0.75 * b), s.wide, s.pucker};
        }
        speechLevel = level < 0 ? 0.5 : level;
    }
    // Runs in every mode, so the mouth closes smoothly after speech stops.
    easeTowards(m_pose.mouthOpen, target.open, 32, dt);
    easeTowards(m_pose.mouthWide, target.wide, 25.6, dt);
    easeTowards(m_pose.mouthRound, target.pucker, 25.6, dt);
    return speechLevel;
}

void AvatarController::gestureTimeline(double dt, double tempo)
{
    if (m_gesture.isEmpty()) {
        m_pose.gesture.clear();
        m_pose.gestureWeight = 0;
        return;
    }
    m_gestureT += dt;
    double w = 1;
    if (m_gestureT < 0.28)
        w = m_gestureT / 0.28;
    else if (m_gestureT > m_gestureDur - 0.35)
        w = (m_gestureDur - m_gestureT) / 0.35;
    m_pose.gesture = m_gesture;
    m_pose.gestureWeight = easeInOutCubicBezier(avatarClamp(w, 0, 1));
    // Within the tempo range of 0.7 to 1.4 this ends near the gesture's base length: a 2 second
    // gesture at tempo 1.25 lasts 1.6 s, and 1.25 x 1.6 is 2 again.
    m_pose.gestureTime = tempo * m_gestureT;
    // The finished gesture leaves with weight 0 and a queued one first shows in the next update,
    // fading in from its own start.
    if (m_gestureT >= m_gestureDur) {
        m_gesture.clear();
        m_pose.gestureWeight = 0;
        if (!m_gestureQueue.isEmpty())
            startGesture(m_gestureQueue.takeFirst());
    }
}

void AvatarController::update(double dt)
{
    // Reduced motion shrinks idle movement to a quarter; asked-for nods and head shakes keep their
    // size.
    const double a = m_reduceMotion ? 0.25 : 1;
    const double ex = m_look->expressiveness;
    const double tempo = m_look->tempo;
    const bool speakingNow = m_mode == AvatarMode::speaking;
    setTargets(ex);
    blink(dt);

    m_glanceIn -= dt;
    if (m_glanceIn <= 0) {
        // An attentive figure glances less far and less often, so that it seems to stay with the
        // user.
        const bool attentive = m_mode == AvatarMode::listening || m_lookAt == u"user";
        m_glanceX = (2 * random() - 1) * (attentive ? 0.12 : 0.38);
        m_glanceY = (2 * random() - 1) * (attentive ? 0.08 : 0.22);
        m_glanceIn = (attentive ? 0.9 : 0.5) + 1.8 * random();
    }
    easeTowards(m_pose.gazeX, avatarClamp(m_targets.gazeX + a * m_glanceX, -1, 1), 26, dt);
    easeTowards(m_pose.gazeY, avatarClamp(m_targets.gazeY + a * m_glanceY, -1, 1), 26, dt);

    const double t = m_time;
    m_pose.breath = (0.5 * std::sin(2 * kAvatarPi * 0.23 * t) + 0.5) * a;
    const double s1 = std::sin(0.61 * t * tempo);
    const double s2 = std::sin(1.37 * t * tempo + 1.3);
    const double s3 = std::sin(0.83 * t * tempo + 0.7);
    const double s4 = std::sin(1.91 * t + 2.1);
    // The weights sum to 1, which keeps the sway within plus or minus a.
    const double sway = (0.6 * s1 + 0.4 * s2) * a;

    // Must come before the brow and nod easing below, which use the returned level.
    const double speechLevel = mouth(dt, t);

    double nodOffset = 0;
    if (m_nodT >= 0) {
        m_nodT += dt;
        const double period = 0.75 / avatarClamp(tempo, 0.8, 1.3);
        // The second sine is an envelope that is zero at both ends, so the nod starts and stops
        // without a jerk. With an amplitude of 1 the offset peaks near +0.42 in the first half and
        // mirrors it in the second.
        nodOffset = std::sin(2 * kAvatarPi * m_nodT / period) *
                    std::sin(kAvatarPi * m_nodT / period) * 0.55 * m_nodAmp;
        if (m_nodT >= period)
            m_nodT = -1;
    }
    double shakeOffset = 0;
    if (m_shakeT >= 0) {
        m_shakeT += dt;
        shakeOffset =
            std::sin(2 * kAvatarPi * 2.4 * m_shakeT) * avatarClamp(1 - m_shakeT / 0.9, 0, 1) * 0.45;
        if (m_shakeT >= 0.9)
            m_shakeT = -1;
    }

    AvatarPose &p = m_pose;
    easeTowards(p.smile, m_targets.smile + (speakingNow ? 0.08 : 0), 6, dt);
    easeTowards(p.cheek, m_targets.cheek, 6, dt);
    // Loud speech lifts the brows; estimated speech reports 0.5 and so never does.
    easeTowards(p.browRaise, m_targets.browRaise + (speechLevel > 0.75 ? 0.22 * ex : 0), 9, dt);
    easeTowards(p.browWorry, m_targets.browWorry, 6, dt);
    easeTowards(p.browThink, m_targets.browThink, 5, dt);
    easeTowards(p.lean, m_targets.lean * a, 3.5, dt);
    easeTowards(p.tilt, (m_targets.tilt + 0.025 * sway) * (m_reduceMotion ? 0.3 : 1), 4, dt);
    easeTowards(p.turn,
                m_targets.turn + 0.08 * sway + shakeOffset +
                    (speakingNow ? 0.06 * a * std::sin(2.7 * t) : 0),
                7, dt);
    easeTowards(p.nod, m_targets.nod + nodOffset + 0.06 * a * speechLevel * std::sin(9 * t), 10,
                dt);

    // Set without easing, since these are already smooth curves of m_time.
    p.headX = 2.2 * sway;
    p.headY = (0.5 * s3 + 0.25 * s4) * a * 1.6 - 1.2 * p.breath;
    // The absolute value turns the wave into bounces, one about every 0.31 s, at most 9 x
    // m_walking high.
    p.hop = m_walking > 0 ? std::abs(std::sin(10 * t)) * 9 * m_walking : 0;

    gestureTimeline(dt, tempo);
}

} // namespace velto::assistant
