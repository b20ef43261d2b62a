/*
 * Checks how text becomes mouth shapes and how a controller turns mode, emotion, gaze words,
 * gestures and speech readings into a pose. The controller tests build a controller from a look,
 * an optional frame source, a background flag and a seed, set its state, then step time and read
 * pose(). Nearly all pass no source and call tick() themselves, so a run depends only on the times
 * and the seed. Eased values are compared after enough frames to settle, and a later stretch of
 * ticks continues from the last time of the stretch before it.
 */
#include "features/assistant/avatar/avatar_controller.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace velto::assistant;

namespace {

const AvatarLook &look(QStringView id)
{
    return lookFor(id);
}

// Ticks at 60 Hz from `from` for `frames` frames; returns the last time.
double run(AvatarController &c, double from, int frames)
{
    double t = from;
    for (int i = 0; i < frames; ++i) {
        // The step comes before the tick, so the first tick lands one frame after `from`. Passing
        // the returned time to the next call therefore continues the clock without repeating a
        // frame.
        t += 1.0 / 60;
        c.tick(t);
    }
    return t;
}

TEST(Visemes, LetterShapes)
{
    // Shapes are listed with open first and wide second. Space and punctuation give the rest
    // shape, while a letter with no entry of its own, such as k, é or a capital, gets the neutral
    // {0.28, 0.5, 0.1}.
    const std::pair<const char16_t *, MouthShape> cases[] = {
        {u"a", {0.95, 0.5, 0}},   {u"e", {0.6, 0.78, 0}},    {u"i", {0.38, 1.0, 0}},
        {u"y", {0.38, 1.0, 0}},   {u"o", {0.7, 0.15, 0.85}}, {u"u", {0.38, 0, 1.0}},
        {u"w", {0.38, 0, 1.0}},   {u"m", {0, 0.35, 0}},      {u"p", {0, 0.35, 0}},
        {u"v", {0.12, 0.6, 0}},   {u" ", kRestMouth},        {u";", kRestMouth},
        {u"-", kRestMouth},       {u"k", {0.28, 0.5, 0.1}},  {u"é", {0.28, 0.5, 0.1}},
        {u"A", {0.28, 0.5, 0.1}}, // the track lower-cases; the table matches exactly
    };
    for (const auto &[letter, shape] : cases)
        EXPECT_EQ(visemeFor(QStringView(letter)), shape)
            << QString::fromUtf16(letter).toStdString();
}

TEST(Visemes, TrackWeightsAndTimes)
{
    // The outer spaces are trimmed but the inner one stays a letter, which leaves ten. times()
    // holds the end of each letter as a share of the total weight, 9.13 here, so h ends at 0.62 /
    // 9.13, about 0.068. The y weighs as a consonant although its mouth shape is that of i.
    const VisemeTrack track(u"  Halo, saya "_s);
    ASSERT_EQ(track.letters().size(), 10);
    EXPECT_EQ(track.letters().first(), u"h"_s);
    // h a l o , _ s a y a
    const double w[] = {0.62, 1, 0.62, 1, 2.2, 0.45, 0.62, 1, 0.62, 1};
    double total = 0;
    for (double x : w)
        total += x;
    double sum = 0;
    for (std::size_t i = 0; i < std::size(w); ++i) {
        sum += w[i];
        EXPECT_NEAR(track.times()[i], sum / total, 1e-12) << i;
    }
    // Checked more tightly than the others: the last letter has to end at 1, or the end of a
    // sentence would fall outside the track.
    EXPECT_DOUBLE_EQ(track.times().back(), 1.0);

    // With no letters there is no total to divide by, so an empty or blank text has to give an
    // empty track that rests at any position.
    for (const QString &empty : {QString(), u"   "_s}) {
        const VisemeTrack none(empty);
        EXPECT_TRUE(none.letters().isEmpty());
        EXPECT_EQ(none.at(0.5), kRestMouth);
    }
    // A letter outside the basic vowels weighs as a consonant; a pair of surrogates is one letter.
    const VisemeTrack accented(u"é😀A"_s);
    ASSERT_EQ(accented.letters().size(), 3);
    EXPECT_EQ(accented.letters()[2], u"a"_s);
    // Two consonants and a vowel weigh 0.62 + 0.62 + 1 = 2.24. Splitting the emoji into its two
    // surrogates would add a letter and shift every time.
    EXPECT_NEAR(accented.times()[0], 0.62 / 2.24, 1e-12);
}

TEST(Visemes, AtBisectsAndBlends)
{
    const VisemeTrack track(u"am"_s); // a ends at 1/1.62, m at 1
    const double aEnd = 1 / 1.62;
    const MouthShape a = visemeFor(u"a");
    const MouthShape m = visemeFor(u"m");
    struct Case
    {
        double p;
        double blend; // towards the next letter
        bool second;
    };
    // A letter holds its own shape for the first 60% of its span, then moves up to halfway to the
    // next: at 80% the blend is 0.5 * (0.8 - 0.6) / 0.4 = 0.25. A position exactly on a boundary
    // still belongs to the letter that ends there. Positions are clamped, at the top to 0.9999, so
    // 1 and 7 give the same shape.
    const Case cases[] = {
        {-3, 0, false},
        {0, 0, false},
        {0.5 * aEnd, 0, false},
        {0.8 * aEnd, 0.25, false},
        {aEnd, 0.5, false},
        {aEnd + 0.01, 0, true},
        {1, 0.9999 > 0.6 ? 0.5 * (((0.9999 - aEnd) / (1 - aEnd)) - 0.6) / 0.4 : 0, true},
        {7, 0.5 * (((0.9999 - aEnd) / (1 - aEnd)) - 0.6) / 0.4, true},
    };
    for (const Case &c : cases) {
        const MouthShape cur = c.second ? m : a;
        // After the last letter the blend goes towards rest, so m heads for the closed, neutral
        // mouth instead of a further letter.
        const MouthShape next = c.second ? kRestMouth : m;
        const MouthShape s = track.at(c.p);
        EXPECT_NEAR(s.open, cur.open + (next.open - cur.open) * c.blend, 1e-9) << c.p;
        EXPECT_NEAR(s.wide, cur.wide + (next.wide - cur.wide) * c.blend, 1e-9) << c.p;
    }
}

TEST(AvatarController, FrameStepsClampAndBackgroundThrottle)
{
    AvatarFrameSource source;
    AvatarController c(look(u"tirsa"), &source, false, 1);
    QSignalSpy updates(&c, &AvatarController::updated);
    source.advance(100); // the ticker's own time starts at its first frame
    EXPECT_EQ(updates.size(), 1);
    // The first step is a 60th of a second whatever the time; a stall advances 0.1 s only.
    const double breathAt = [&] {
        // The two steps count as 1/60 + 0.1 = 0.117 s, which puts breath near 0.584. Without the
        // clamp the clock would stand at 0.517 s and breath near 0.84.
        AvatarController probe(look(u"tirsa"), nullptr, false, 1);
        probe.tick(1.0 / 60);
        probe.tick(1.0 / 60 + 0.5); // a long gap
        return probe.pose().breath;
    }();
    EXPECT_NEAR(breathAt, 0.5 * std::sin(2 * std::numbers::pi * 0.23 * (1.0 / 60 + 0.1)) + 0.5,
                1e-9);

    AvatarController back(look(u"bramu"), nullptr, true, 1);
    QSignalSpy backUpdates(&back, &AvatarController::updated);
    run(back, 0, 60);
    EXPECT_EQ(backUpdates.size(), 30) << "a background character updates on every second tick";

    source.advance(100 + 1.0 / 60);
    EXPECT_EQ(updates.size(), 2);
    // After this the source may go on advancing, but the controller must not emit another update.
    c.dispose();
    source.advance(101);
    EXPECT_EQ(updates.size(), 2) << "a disposed controller no longer ticks";
}

TEST(AvatarController, EmotionAndModeTargets)
{
    struct Case
    {
        QString emotion;
        AvatarMode mode;
        double smile, browRaise, cheek;
    };
    // tirsa has expressiveness 1; smile eases to its target while the mode adds its part.
    const Case cases[] = {
        {u"senang"_s, AvatarMode::idle, 0.72, 0.18, 0.55},
        {u"kagum"_s, AvatarMode::idle, 0.35, 0.85, 0},
        {u"serius"_s, AvatarMode::idle, -0.02, -0.35, 0},
        {u"marah"_s, AvatarMode::idle, 0.15, 0, 0},
        {u"netral"_s, AvatarMode::listening, 0.3, 0.15, 0},
        {u"senang"_s, AvatarMode::thinking, 0.08, 0.18, 0.55},
    };
    for (const Case &k : cases) {
        AvatarController c(look(u"tirsa"), nullptr, true, 3);
        c.setEmotion(k.emotion);
        c.setMode(k.mode);
        // The mode was set while still in the background, where thinking starts no gesture that
        // could disturb the pose. The 600 frames that follow are 10 s, long enough for the eased
        // values to settle within 0.02.
        c.setBackground(false);
        run(c, 0, 600);
        EXPECT_NEAR(c.pose().smile, k.smile, 0.02) << k.emotion.toStdString();
        EXPECT_NEAR(c.pose().browRaise, k.browRaise, 0.02) << k.emotion.toStdString();
        EXPECT_NEAR(c.pose().cheek, k.cheek, 0.02) << k.emotion.toStdString();
    }
    // Expressiveness scales smile and brows: bramu 1.15.
    AvatarController b(look(u"bramu"), nullptr, false, 3);
    b.setEmotion(u"kagum"_s);
    run(b, 0, 600);
    EXPECT_NEAR(b.pose().browRaise, 0.85 * 1.15, 0.02);
}

TEST(AvatarController, GazeWords)
{
    struct Case
    {
        QString word;
        AvatarMode mode;
        double turnCentre, gazeYCentre;
    };
    // Thinking turns the head to -0.18 in both of its rows, but the gaze moves to -0.6 only for
    // `entah`; `user` holds it at 0.
    const Case cases[] = {
        {u"catatan"_s, AvatarMode::idle, 0, 0.6},
        {u"rekan"_s, AvatarMode::idle, 0.3, 0},
        {u"user"_s, AvatarMode::thinking, -0.18, 0},
        {u"entah"_s, AvatarMode::thinking, -0.18, -0.6},
    };
    for (const Case &k : cases) {
        AvatarController c(look(u"tirsa"), nullptr, true, 5); // background: no thinking gesture
        c.setReduceMotion(true);                              // quiets the sway and the glances
        c.setLookAt(k.word);
        c.setMode(k.mode);
        run(c, 0, 600);
        EXPECT_NEAR(c.pose().turn, k.turnCentre, 0.04) << k.word.toStdString();
        EXPECT_NEAR(c.pose().gazeY, k.gazeYCentre, 0.08) << k.word.toStdString();
    }
}

TEST(AvatarController, BlinksAndEyes)
{
    AvatarController c(look(u"tirsa"), nullptr, false, 11);
    double t = 0;
    double lowest = 1;
    int closedRuns = 0;
    bool wasClosed = false;
    for (int i = 0; i < 60 * 20; ++i) {
        t += 1.0 / 60;
        c.tick(t);
        lowest = std::min(lowest, c.pose().eyeOpen);
        // Blinks are counted on the change from open to closed, since one blink can stay below 0.5
        // for several frames.
        const bool closed = c.pose().eyeOpen < 0.5;
        if (closed && !wasClosed)
            ++closedRuns;
        wasClosed = closed;
    }
    EXPECT_LT(lowest, 0.2);
    // Over 20 s those gaps allow roughly 3 to 9 blinks; the bounds leave some room above.
    EXPECT_GE(closedRuns, 3) << "about one blink every 2.2 to 5.8 s";
    EXPECT_LE(closedRuns, 12);

    // Same seed, same blinks and glances.
    AvatarController a1(look(u"lenai"), nullptr, false, 42);
    AvatarController a2(look(u"lenai"), nullptr, false, 42);
    run(a1, 0, 400);
    run(a2, 0, 400);
    // Exact equality is right here: equal seeds and equal tick times must repeat the same
    // arithmetic.
    EXPECT_EQ(a1.pose().eyeOpen, a2.pose().eyeOpen);
    EXPECT_EQ(a1.pose().gazeX, a2.pose().gazeX);

    // Wonder opens the eyes to 1.05; a smiling cheek narrows them.
    AvatarController k(look(u"tirsa"), nullptr, false, 11);
    k.setEmotion(u"kagum"_s);
    run(k, 0, 30);
    // Half a second in, the value must already match to 1e-9, so neither a blink nor a slow
    // approach to 1.05 would pass.
    EXPECT_NEAR(k.pose().eyeOpen, 1.05, 1e-9);
    AvatarController s(look(u"jovra"), nullptr, false, 11);
    s.setEmotion(u"antusias"_s);
    run(s, 0, 60);
    EXPECT_LT(s.pose().eyeOpen, 1.05);
}

// With reduced motion figures of different seeds shut their eyes only at the shared beat, at
// once, so the desk's blinks fall into the same few window frames.
TEST(AvatarController, ReducedMotionBlinksShutAtOnceOnTheSharedBeat)
{
    std::vector<std::unique_ptr<AvatarController>> figures;
    for (const quint32 seed : {3u, 11u, 42u}) {
        figures.push_back(std::make_unique<AvatarController>(look(u"tirsa"), nullptr, false, seed));
        figures.back()->setReduceMotion(true);
    }
    std::set<int> startedOn;
    int blinks = 0;
    std::vector<bool> wasClosed(figures.size(), false);
    for (int i = 1; i <= 60 * 30; ++i) {
        // Dividing the frame number keeps rounding from building up over 1800 frames, which
        // matters for the remainder taken against the beat below.
        const double t = i / 60.0;
        for (std::size_t f = 0; f < figures.size(); ++f) {
            figures[f]->tick(t);
            const double eye = figures[f]->pose().eyeOpen;
            // The lid is either fully shut or open, with nothing in between; an eased lid would
            // spread one blink over several frames.
            EXPECT_TRUE(eye < 1e-9 || eye > 0.69) << "eased lid " << eye << " at " << t;
            const bool closed = eye < 0.5;
            if (closed && !wasClosed[f]) {
                ++blinks;
                startedOn.insert(i);
                // A beat can fall between two ticks, so the first closed frame may come up to one
                // frame late. One and a half frames allow that but not a second frame.
                EXPECT_LT(std::fmod(t, AvatarController::kReducedBlinkBeat), 1.5 / 60) << t;
            }
            wasClosed[f] = closed;
        }
    }
    EXPECT_GE(blinks, 9) << "three figures, about one blink every 2.2 to 5.8 s";
    // The set keeps each starting frame once. A figure cannot start two blinks on one frame, so
    // fewer frames than blinks means that different figures shut together.
    EXPECT_LT(startedOn.size(), static_cast<std::size_t>(blinks)) << "no two blinks shared a beat";
}

TEST(AvatarController, MouthFollowsProbeLevel)
{
    // A long "a" sentence: every letter opens 0.95.
    const auto openingWith = [](std::optional<SpeechLevel> reading) {
        AvatarController c(look(u"tirsa"), nullptr, false, 2);
        c.setProbe([reading] { return reading; });
        c.speakSentence(u"aaaa"_s);
        run(c, 0, 120);
        return c.pose();
    };
    struct Case
    {
        std::optional<SpeechLevel> reading;
        double open;
    };
    // Level 1 gives the letter's full 0.95, and level 0.5 gives 0.95 * 0.75625, about 0.718. In
    // the last row a sentence was started, yet a probe that returns nothing still keeps the mouth
    // at rest.
    const Case cases[] = {
        {SpeechLevel{1, 0.5}, 0.95},
        {SpeechLevel{0.5, 0.5}, 0.95 * (0.25 + 0.75 * 0.675)},
        {SpeechLevel{0.03, 0.5}, 0}, // silence inside a clip
        {std::nullopt, 0},           // nothing playing and no estimate: the mouth rests
    };
    for (const Case &k : cases)
        EXPECT_NEAR(openingWith(k.reading).mouthOpen, k.open, 1e-3);
    EXPECT_NEAR(openingWith(SpeechLevel{0.03, 0.5}).mouthWide, 0.5, 1e-3)
        << "wide still follows the letters";

    // Device speech: the jaw pulses between 0.325 and 1 of the letter's opening.
    AvatarController d(look(u"tirsa"), nullptr, false, 2);
    // A level of -1 stands for speech whose loudness is not known, so the controller makes the
    // pulse itself.
    d.setProbe([] { return std::optional<SpeechLevel>(SpeechLevel{-1, 0.5}); });
    d.speakSentence(u"aaaa"_s);
    double lo = 1;
    double hi = 0;
    // The first second lets the mouth settle, so its opening from rest does not count as the
    // lowest point. The expected low, 0.325 * 0.95 = 0.309, lies between the bounds 0.285 and
    // 0.475.
    double t = run(d, 0, 60);
    for (int i = 0; i < 120; ++i) {
        t += 1.0 / 60;
        d.tick(t);
        lo = std::min(lo, d.pose().mouthOpen);
        hi = std::max(hi, d.pose().mouthOpen);
    }
    EXPECT_GT(lo, 0.95 * 0.3);
    EXPECT_LT(lo, 0.95 * 0.5);
    EXPECT_GT(hi, 0.95 * 0.85);

    // A level without a track opens by the level alone.
    AvatarController n(look(u"tirsa"), nullptr, false, 2);
    n.setProbe([] { return std::optional<SpeechLevel>(SpeechLevel{0.5, 0.5}); });
    n.setMode(AvatarMode::speaking); // speaking with no sentence track
    run(n, 0, 120);
    EXPECT_NEAR(n.pose().mouthOpen, 0.8 * 0.6, 1e-3);
}

TEST(AvatarController, EstimateWithoutProbe)
{
    AvatarController c(look(u"tirsa"), nullptr, false, 2);
    // With no probe, the controller estimates the length from the text, 1.08 s for these ten
    // characters, and moves through the letters over that time.
    c.speakSentence(u"Halo, saya"_s);
    EXPECT_NEAR(c.speakDuration(), 1.08, 1e-12);
    EXPECT_TRUE(c.speaking());
    double t = 0;
    double widest = 0;
    for (int i = 0; i < 30; ++i) {
        t += 1.0 / 60;
        c.tick(t);
        widest = std::max(widest, c.pose().mouthOpen);
    }
    EXPECT_GT(widest, 0.2);
    t = run(c, t, 60); // past 1.08 s
    EXPECT_FALSE(c.estimateRunning());
    // The estimate has ended, but the mouth eases shut, so it gets another second before the
    // check.
    run(c, t, 60);
    EXPECT_LT(c.pose().mouthOpen, 0.01) << "after the estimate the mouth rests";

    // A length given in milliseconds replaces the estimate from the text.
    c.speakSentence(u"Ya"_s, 2500);
    EXPECT_DOUBLE_EQ(c.speakDuration(), 2.5);
    c.setMode(AvatarMode::idle);
    EXPECT_FALSE(c.estimateRunning()) << "leaving speaking drops the sentence";
}

TEST(AvatarController, GestureQueueEnvelopeAndTempo)
{
    AvatarController c(look(u"tirsa"), nullptr, false, 2);
    // With nothing running this starts at once, without waiting for a tick, and so does not appear
    // in the queue. Of the three that follow, two wait and the third is dropped.
    c.gesture(u"menunjuk"_s);
    for (int i = 0; i < 3; ++i)
        c.gesture(u"melambai"_s);
    EXPECT_EQ(c.gestureQueue(), (QStringList{u"melambai"_s, u"melambai"_s}));
    c.gesture(u"menunjuk"_s); // the running one
    EXPECT_EQ(c.gestureQueue().size(), 2);
    c.gesture(u"mengangguk"_s); // a head movement, not a queued gesture
    EXPECT_EQ(c.gestureQueue().size(), 2);
    // The tempo divides the length: 2.8 s at tirsa's 0.9 last 3.11 s.
    EXPECT_NEAR(c.gestureDuration(), 2.8 / 0.9, 1e-12);

    double t = run(c, 0, 9); // 0.15 s: fading in
    EXPECT_EQ(c.pose().gesture, u"menunjuk"_s);
    EXPECT_GT(c.pose().gestureWeight, 0.2);
    EXPECT_LT(c.pose().gestureWeight, 0.8);
    t = run(c, t, 60);
    EXPECT_DOUBLE_EQ(c.pose().gestureWeight, 1);
    // gestureTime runs in the gesture's own time, so 9 + 60 = 69 frames, or 1.15 s, count as 1.035
    // s.
    EXPECT_NEAR(c.pose().gestureTime, 0.9 * 69 / 60.0, 1e-9);
    // Now at 199 frames, about 3.32 s. The next gesture leaves the queue when it starts, so one
    // remains.
    t = run(c, t, 130); // past 3.11 s: the first melambai runs
    EXPECT_EQ(c.pose().gesture, u"melambai"_s);
    EXPECT_EQ(c.gestureQueue().size(), 1);

    // Tempo: bramu 1.25 gives 3.2 / 1.25; background drops everything.
    AvatarController b(look(u"bramu"), nullptr, false, 2);
    b.gesture(u"menjelaskan"_s);
    EXPECT_NEAR(b.gestureDuration(), 2.56, 1e-12);
    AvatarController back(look(u"bramu"), nullptr, true, 2);
    back.gesture(u"melambai"_s);
    back.gesture(u"mengangguk"_s);
    run(back, 0, 20);
    EXPECT_TRUE(back.pose().gesture.isEmpty());
    EXPECT_DOUBLE_EQ(back.pose().nod, 0);
}

TEST(AvatarController, NodShakeAndThinkingGesture)
{
    AvatarController c(look(u"tirsa"), nullptr, false, 2);
    // Quiets the idle sway, so the movement measured comes from the nod; the nod itself still
    // plays.
    c.setReduceMotion(true);
    c.nod(1);
    double t = run(c, 0, 12); // a quarter of the 0.83 s nod
    EXPECT_GT(c.pose().nod, 0.05);
    run(c, t, 120);
    EXPECT_LT(std::abs(c.pose().nod), 0.01) << "the nod ends";

    AvatarController s(look(u"tirsa"), nullptr, false, 2);
    s.setReduceMotion(true);
    s.gesture(u"menggeleng"_s);
    double maxTurn = 0;
    t = 0;
    for (int i = 0; i < 30; ++i) {
        t += 1.0 / 60;
        s.tick(t);
        // The shake swings to both sides, so the largest absolute turn is kept instead of the
        // value at the end.
        maxTurn = std::max(maxTurn, std::abs(s.pose().turn));
    }
    EXPECT_GT(maxTurn, 0.1);

    // Entering thinking starts the gesture by a random draw. Over 200 seeds it must come up in
    // more than 40% and fewer than 70% of cases, and as the seeds are fixed, the count is the same
    // on each run.
    int started = 0;
    for (quint32 seed = 0; seed < 200; ++seed) {
        AvatarController k(look(u"tirsa"), nullptr, false, seed);
        k.setMode(AvatarMode::thinking);
        k.tick(0);
        started += k.pose().gesture == u"berpikir"_s;
    }
    EXPECT_GT(started, 80);
    EXPECT_LT(started, 140);
    AvatarController reduced(look(u"tirsa"), nullptr, false, 0);
    reduced.setReduceMotion(true);
    AvatarController back(look(u"tirsa"), nullptr, true, 0);
    for (AvatarController *k : {&reduced, &back}) {
        // Going back to idle makes each setMode(thinking) a fresh change of mode. Twenty chances
        // make it very unlikely that a gesture is missing by luck.
        for (int i = 0; i < 20; ++i) {
            k->setMode(AvatarMode::thinking);
            k->setMode(AvatarMode::idle);
        }
        // Coming to the front before the tick shows that the gesture was dropped in the
        // background, not held back until later.
        k->setBackground(false);
        k->tick(0);
        EXPECT_TRUE(k->pose().gesture.isEmpty());
    }
}

TEST(AvatarController, WalkingHops)
{
    AvatarController c(look(u"tirsa"), nullptr, false, 2);
    run(c, 0, 10);
    EXPECT_DOUBLE_EQ(c.pose().hop, 0);
    c.setWalking(1);
    double highest = 0;
    // Carries on from the ten frames above, so the first walking step is an ordinary 60th of a
    // second.
    double t = 10.0 / 60;
    for (int i = 0; i < 60; ++i) {
        t += 1.0 / 60;
        c.tick(t);
        highest = std::max(highest, c.pose().hop);
    }
    // A hop may peak between two ticks, so the highest sample only has to come within 0.5 of the
    // limit of 9, which it must not pass.
    EXPECT_GT(highest, 8.5);
    EXPECT_LE(highest, 9);
}

} // namespace
