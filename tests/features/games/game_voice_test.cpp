/*
 * Runs GameVoice without a real voice server: attaching to a room asks the fake back-end for a
 * token, then makes a scripted room through the replaced factory and connects it. The fixture
 * keeps a pointer to the newest room, through which a test reads what the voice has set and plays
 * the server's part. The answers of the back-end, the room and the platform come from plain fields
 * read at the moment of use, so a test sets them before the call that needs them. The last test
 * puts the QML pill and panel over the same voice and works them by mouse and keyboard.
 */
#include "core/platform/sfu_room_scripted.h"
#include "core/theme/fonts.h"
#include "features/games/game_voice.h"
#include "tests/features/games/games_world.h"
#include "tests/support/await.h"
#include "tests/support/qml_smoke.h"
#include "tests/support/wait.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::core::ScriptedSfuRoom;
using velto::core::SfuDisconnectReason;
using velto::core::SfuTrackSource;
using velto::games::GameVoice;
using velto::games::GameVoicePlatform;
using velto::games::GameVoiceStatus;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace {

// Voice on the scripted room, with the voice token of the fake back-end and a platform whose
// microphone permission and foreground-service notice the test sets.
class GameVoiceTest : public velto::test::GamesWorld
{
protected:
    GameVoiceTest()
    {
        // The factory is global and holds this fixture, so the rooms of any voice made in a test
        // come from here, and the destructor has to take it back.
        velto::core::SfuRoom::setFactory([this](const velto::core::SfuRoomOptions &options) {
            auto room = std::make_unique<ScriptedSfuRoom>(options, u"me"_s);
            room->setLocalName(u"Nama Di Server"_s);
            room->addParticipant(u"budi"_s, u"Budi Santoso"_s);
            room->publishTrack(u"budi"_s, SfuTrackSource::Microphone);
            // Has neither a name nor a microphone track, which gives the member list its fallback
            // cases.
            room->addParticipant(u"tanpa.nama"_s, QString());
            for (int i = 0; i < extraMembers; ++i)
                room->addParticipant(u"tamu"_s + QString::number(i),
                                     u"Tamu Ke "_s + QString::number(i));
            // The field is not reset, so every room made while it is set fails to connect.
            if (connectFailure)
                room->failNextConnect(*connectFailure);
            ++roomsMade;
            // Noted before the room is handed over: the caller becomes its owner and the fixture
            // only looks on.
            last = room.get();
            return room;
        });
        backend.onPrefix("POST", u"/games/rooms/"_s, [this](const RecordedRequest &, Responder r) {
            // Keeps the request open, so a test can act between the question and the answer and
            // then reply through the held responder.
            if (holdToken) {
                held.emplace(r);
                return;
            }
            r.json(tokenStatus, token);
        });
    }
    // The factory captures this object, so it must not stay installed once the fixture is gone.
    ~GameVoiceTest() override { velto::core::SfuRoom::setFactory({}); }

    // The hooks read the fields at each call, so a permission changed later reaches a voice that
    // already exists. Voices built from the same fixture also share one foreground-service flag,
    // by which one sees that another call is running.
    GameVoicePlatform platform()
    {
        GameVoicePlatform p = GameVoicePlatform::desktop();
        p.micPermission = [this] { return permission; };
        p.requestMicPermission = [this]() -> QCoro::Task<GameVoicePlatform::Mic> {
            // Counted so that a test can show that a refusal came before the user was asked.
            ++permissionAsked;
            co_return permission;
        };
        p.fgsRunning = [this] { return fgsRunning; };
        p.fgsStart = [this](QString, QString) -> QCoro::Task<bool> {
            fgsRunning = true;
            co_return true;
        };
        p.fgsStop = [this]() -> QCoro::Task<> {
            fgsRunning = false;
            co_return;
        };
        return p;
    }

    // Made on first use, so a test can still set preferences and fields that must be in place
    // before the voice exists.
    GameVoice &voice()
    {
        if (!m_voice)
            m_voice = std::make_unique<GameVoice>(nullptr, platform());
        return *m_voice;
    }

    // Relies on auto-join being on, since attaching alone does not connect without it. A failed
    // assertion ends only this helper, not the test.
    void connectTo(const QString &code = u"ABC123"_s)
    {
        velto::test::await(voice().attach(code));
        ASSERT_EQ(voice().status(), GameVoiceStatus::Connected)
            << voice().errorText().toStdString();
    }

    // Status and body for each token request that is not held; changing them does not touch a
    // voice already connected, which needs a new join to see them.
    int tokenStatus = 200;
    Json token{
        {"enabled", true}, {"url", "wss://sfu.contoh"}, {"token", "tok-1"}, {"canPublish", true}};
    bool holdToken = false;
    std::optional<Responder> held;
    // Empty lets the room connect; a text makes the connect fail with it.
    std::optional<QString> connectFailure;
    GameVoicePlatform::Mic permission = GameVoicePlatform::Mic::Granted;
    int permissionAsked = 0;
    bool fgsRunning = false;
    int roomsMade = 0;
    int extraMembers = 0;
    // Not owned. It points to a live room only as long as the voice keeps that room, and each new
    // room replaces it.
    ScriptedSfuRoom *last = nullptr;

private:
    // Declared last and so destroyed first, while the fields its platform hooks read still exist.
    std::unique_ptr<GameVoice> m_voice;
};

TEST_F(GameVoiceTest, JoiningConnectsAnAudioOnlyRoomWithTheTokensAddressAndKey)
{
    connectTo();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->url(), u"wss://sfu.contoh"_s);
    EXPECT_EQ(last->token(), u"tok-1"_s);
    EXPECT_EQ(last->options().audioMaxBitrate, 24'000);
    EXPECT_TRUE(last->options().dtx);
    EXPECT_TRUE(last->options().red);
    EXPECT_FALSE(last->isCameraEnabled());
    EXPECT_EQ(backend.requests().back().path, u"/games/rooms/ABC123/voice"_s);
    // The same room again while connected changes nothing.
    const int generation = voice().generation();
    velto::test::await(voice().attach(u"ABC123"_s));
    // The unchanged generation and the single room together show that attaching again did not
    // quietly reconnect.
    EXPECT_EQ(voice().generation(), generation);
    EXPECT_EQ(roomsMade, 1);
}

TEST_F(GameVoiceTest, TokenAnswersAndFailuresGiveTheirStatus)
{
    struct Case
    {
        const char *name;
        int status;
        Json body;
        std::optional<QString> connectFailure;
        GameVoiceStatus expected;
        QString error;
    };
    // Only a true boolean with a token counts as enabled: the string "true" gives Unavailable. A
    // 403 or 503 also means Unavailable, without a text, whereas a 500 is an Error with the
    // back-end's own words. A failed connect shows a fixed text, not the room's "ice failed".
    const Case cases[] = {
        {"enabled without token",
         200,
         Json{{"enabled", true}, {"url", "wss://x"}},
         {},
         GameVoiceStatus::Unavailable,
         {}},
        {"not enabled",
         200,
         Json{{"enabled", "true"}, {"url", "wss://x"}, {"token", "t"}},
         {},
         GameVoiceStatus::Unavailable,
         {}},
        {"503", 503, Json{{"error", "Suara sedang mati."}}, {}, GameVoiceStatus::Unavailable, {}},
        {"403", 403, Json{{"error", "Bukan anggota."}}, {}, GameVoiceStatus::Unavailable, {}},
        {"500",
         500,
         Json{{"error", "Server suara rusak."}},
         {},
         GameVoiceStatus::Error,
         u"Server suara rusak."_s},
        {"connect fails", 200, token, u"ice failed"_s, GameVoiceStatus::Error,
         u"Obrolan suara gagal tersambung."_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        tokenStatus = c.status;
        // The last case copied the default token when the table was built, so overwriting the
        // field here does not change it.
        token = c.body;
        connectFailure = c.connectFailure;
        // A new voice for each case, so no status or text is carried over from the one before.
        GameVoice fresh(nullptr, platform());
        velto::test::await(fresh.attach(u"R1"_s));
        EXPECT_EQ(fresh.status(), c.expected);
        EXPECT_EQ(fresh.errorText(), c.error);
        // An Error still counts as available; only Unavailable does not.
        EXPECT_EQ(fresh.toBridge()["available"], c.expected != GameVoiceStatus::Unavailable);
        EXPECT_EQ(fresh.room(), nullptr);
    }
}

TEST_F(GameVoiceTest, LeavingWhileTheTokenIsAskedForKeepsVoiceOff)
{
    holdToken = true;
    // Runs up to the token request and stops there, because the answer is held.
    auto joining = voice().attach(u"ABC123"_s);
    ASSERT_EVENTUALLY_TRUE(held.has_value());
    EXPECT_EQ(voice().status(), GameVoiceStatus::Connecting);
    velto::test::await(voice().leaveVoice());
    // The token is good, but it arrives after the user has left; the join has to notice this when
    // it resumes, or it would connect against the user's wish.
    held->json(200, token);
    velto::test::await(std::move(joining));
    EXPECT_EQ(voice().status(), GameVoiceStatus::Off);
    // The join gave up before making a room, not after connecting one.
    EXPECT_EQ(roomsMade, 0);
    // Leaving the voice does not detach it from the game room, so it can still be joined later.
    EXPECT_TRUE(voice().isAttached());
}

TEST_F(GameVoiceTest, MutedMembersStaySilencedThroughDeafeningAndNewTracks)
{
    connectTo();
    voice().setPeerMuted(u"budi"_s, true);
    EXPECT_FALSE(last->audioReceived(u"budi"_s));
    EXPECT_TRUE(last->audioReceived(u"tanpa.nama"_s));

    velto::test::await(voice().setDeafened(true));
    EXPECT_FALSE(last->audioReceived(u"tanpa.nama"_s));
    // Hearing again must restore only the members who are not muted, not switch everyone on.
    velto::test::await(voice().setDeafened(false));
    EXPECT_FALSE(last->audioReceived(u"budi"_s));
    EXPECT_TRUE(last->audioReceived(u"tanpa.nama"_s));

    // A track published after the mute is silenced once it is subscribed.
    last->setAudioReceived(u"budi"_s, true);
    // The line above turned the sound back on by hand, so the silence checked below can only come
    // from the handler of the subscription signal.
    last->publishTrack(u"budi"_s, SfuTrackSource::Microphone);
    Q_EMIT last->trackSubscribed(u"budi"_s, u"TR_new"_s);
    EXPECT_FALSE(last->audioReceived(u"budi"_s));

    voice().setPeerMuted(u"budi"_s, false);
    EXPECT_TRUE(last->audioReceived(u"budi"_s));
    const auto members = voice().members();
    ASSERT_EQ(members.size(), 3);
    // Index 0 is the user, so budi is at 1.
    EXPECT_FALSE(members[1].mutedByMe);
}

TEST_F(GameVoiceTest, MembersListTheUserFirstAndTheBridgeMapDescribesThem)
{
    connectTo();
    // The room reports the user as speaking although the microphone is still off.
    last->setSpeaking({u"me"_s, u"budi"_s});
    auto members = voice().members(u"Dewi"_s);
    ASSERT_EQ(members.size(), 3);
    EXPECT_EQ(members[0].name, u"Dewi"_s);
    EXPECT_TRUE(members[0].isSelf);
    // The user counts as speaking only with the microphone on.
    EXPECT_FALSE(members[0].speaking);
    EXPECT_TRUE(members[1].mic);
    EXPECT_TRUE(members[1].speaking);
    // The participant without a name gets this fallback.
    EXPECT_EQ(members[2].name, u"Pemain"_s);
    EXPECT_FALSE(members[2].mic);
    // Without a name passed in, the user's name is the one the room has.
    EXPECT_EQ(voice().members()[0].name, u"Nama Di Server"_s);

    // An empty result means success; otherwise setMic returns the text of the refusal.
    EXPECT_EQ(velto::test::await(voice().setMic(true)), std::nullopt);
    const Json map = voice().toBridge();
    EXPECT_EQ(map["status"], "connected");
    EXPECT_EQ(map["connected"], true);
    EXPECT_EQ(map["mic"], true);
    // With the microphone on, the user's own id is now among the speakers.
    EXPECT_EQ(map["speaking"], (Json{"me", "budi"}));
    EXPECT_EQ(map["members"][0], (Json{{"sub", "me"}, {"name", "Nama Di Server"}, {"mic", true}}));
    EXPECT_EQ(map["members"].size(), 3U);
}

TEST_F(GameVoiceTest, TheMicrophoneAsksWhatItMustAndJoinsWhenOff)
{
    // Set before connecting, since the right to speak comes with the token.
    token["canPublish"] = false;
    connectTo();
    EXPECT_EQ(velto::test::await(voice().setMic(true)), u"Penonton hanya bisa mendengarkan."_s);
    // The missing right is checked first: asking for a permission that could not be used would be
    // pointless.
    EXPECT_EQ(permissionAsked, 0);

    token["canPublish"] = true;
    // The voice learns of the new right only from a new token, so it has to leave and join again.
    velto::test::await(voice().leaveVoice());
    velto::test::await(voice().join(true));
    permission = GameVoicePlatform::Mic::Denied;
    EXPECT_EQ(velto::test::await(voice().setMic(true)),
              u"Izin mikrofon diperlukan untuk bicara."_s);
    permission = GameVoicePlatform::Mic::DeniedForever;
    EXPECT_EQ(velto::test::await(voice().setMic(true)),
              u"Izin mikrofon ditolak. Aktifkan di Pengaturan aplikasi."_s);
    // Neither refusal leaves the microphone half switched on.
    EXPECT_FALSE(voice().micOn());

    // While off, switching the microphone on joins, and the join switches it on.
    permission = GameVoicePlatform::Mic::Granted;
    velto::test::await(voice().leaveVoice());
    EXPECT_EQ(velto::test::await(voice().setMic(true)), std::nullopt);
    EXPECT_EQ(voice().status(), GameVoiceStatus::Connected);
    EXPECT_TRUE(voice().micOn());
    EXPECT_TRUE(last->isMicrophoneEnabled());
    EXPECT_TRUE(fgsRunning);
    // The choice is also written to the preferences.
    EXPECT_EQ(velto::core::Prefs::instance().boolean(u"games.voice.mic"_s), true);

    // A join that fails gives its own text.
    velto::test::await(voice().leaveVoice());
    // Leaving stops the foreground service that ran with the microphone.
    EXPECT_FALSE(fgsRunning);
    tokenStatus = 500;
    token = Json{{"error", "Server suara rusak."}};
    // With the voice off, setMic joins first, so the failure it reports is that of the join.
    EXPECT_EQ(velto::test::await(voice().setMic(true)), u"Server suara rusak."_s);
}

TEST_F(GameVoiceTest, AListenerIsDroppedInTheBackgroundAndJoinsAgainOnReturn)
{
    connectTo();
    // The drop is complete when the call returns; nothing has to be awaited before the checks.
    voice().onBackground();
    EXPECT_EQ(voice().status(), GameVoiceStatus::Off);
    EXPECT_EQ(voice().room(), nullptr);
    velto::test::await(voice().onForeground());
    EXPECT_EQ(voice().status(), GameVoiceStatus::Connected);
    EXPECT_EQ(roomsMade, 2);

    ASSERT_EQ(velto::test::await(voice().setMic(true)), std::nullopt);
    // With the microphone on, the user is taking part in the talk, so the background does not end
    // it.
    voice().onBackground();
    EXPECT_EQ(voice().status(), GameVoiceStatus::Connected);
}

TEST_F(GameVoiceTest, AutoJoinOffAndAnotherCallKeepVoiceFromJoiningByItself)
{
    // Stored before the voice is first made.
    velto::core::Prefs::instance().setBool(u"games.voice.auto"_s, false);
    velto::test::await(voice().attach(u"ABC123"_s));
    EXPECT_EQ(voice().status(), GameVoiceStatus::Off);
    EXPECT_EQ(roomsMade, 0);
    // Switching auto-join on while attached joins at once, without a second attach.
    velto::test::await(voice().setAuto(true));
    EXPECT_EQ(voice().status(), GameVoiceStatus::Connected);
    EXPECT_EQ(velto::core::Prefs::instance().boolean(u"games.voice.auto"_s), true);

    // Set by hand to look like a call already under way; the second voice reads the same flag and
    // holds back.
    fgsRunning = true;
    GameVoice other(nullptr, platform());
    velto::test::await(other.attach(u"XYZ999"_s));
    EXPECT_EQ(other.status(), GameVoiceStatus::Busy);
    // Forced, the busy voice joins all the same.
    velto::test::await(other.join(true));
    EXPECT_EQ(other.status(), GameVoiceStatus::Connected);
}

TEST_F(GameVoiceTest, ARoomLostForGoodIsAnErrorAndALateEventOfAnOldRoomChangesNothing)
{
    connectTo();
    ScriptedSfuRoom *first = last;
    first->startReconnecting();
    // A reconnect in progress shows as Connecting, and finishing it returns to Connected on the
    // same room.
    EXPECT_EQ(voice().status(), GameVoiceStatus::Connecting);
    first->finishReconnecting();
    EXPECT_EQ(voice().status(), GameVoiceStatus::Connected);
    first->dropConnection(SfuDisconnectReason::SignalClosed);
    EXPECT_EQ(voice().status(), GameVoiceStatus::Error);
    EXPECT_EQ(voice().errorText(), u"Obrolan suara terputus."_s);
    // The voice has let go of the room, so the pointer kept above is not used from here on.
    EXPECT_EQ(voice().room(), nullptr);

    // The room code is still known after the loss, so joining needs no new attach.
    velto::test::await(voice().join(true));
    EXPECT_EQ(voice().status(), GameVoiceStatus::Connected);
    velto::test::await(voice().attach(u"LAIN01"_s));
    EXPECT_EQ(voice().roomCode(), u"LAIN01"_s);
    // The first room, the one joined again after the loss, and the one for the other code.
    EXPECT_EQ(roomsMade, 3);
    velto::test::await(voice().detach());
    EXPECT_EQ(voice().status(), GameVoiceStatus::Off);
    EXPECT_FALSE(voice().isAttached());
}

// The pill and the panel over a voice: what each status shows, and the panel's rows.
TEST_F(GameVoiceTest, ThePillShowsWhatTheVoiceIsDoingAndThePanelItsMembers)
{
    // Stored before the voice exists, so attaching leaves it Off and the pill has something to
    // offer.
    velto::core::Prefs::instance().setBool(u"games.voice.auto"_s, false);
    // With budi and the nameless participant this makes five others beside the user.
    extraMembers = 3;
    const QString harness = env.path(u"voice_harness.qml"_s);
    QFile file(harness);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"qml(
import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Games
Rectangle {
    id: root
    required property GameVoice voice
    anchors.fill: parent
    color: VeltoColors.paper
    GameVoiceBar {
        voice: root.voice
        selfName: "Dewi Contoh"
        onPanelAsked: panel.open()
    }
    GameVoicePanel {
        id: panel
        objectName: "panel"
        parent: Overlay.overlay
        voice: root.voice
        selfName: "Dewi Contoh"
    }
}
)qml");
    file.close();
    (void)velto::core::loadBundledFonts();
    velto::test::QmlSmoke smoke;
    ASSERT_TRUE(smoke.load(QUrl::fromLocalFile(harness),
                           {QSize(420, 800), {{u"voice"_s, QVariant::fromValue(&voice())}}}));
    QQuickItem *pill = smoke.item(u"gameVoiceBar"_s);
    ASSERT_NE(pill, nullptr);
    // Nothing is attached yet, so the pill stays hidden.
    EXPECT_FALSE(pill->isVisible());

    // Auto-join off: attached, the pill offers to join, which switches auto-join on.
    velto::test::await(voice().attach(u"ABC123"_s));
    ASSERT_TRUE(smoke.waitFor([&] { return pill->isVisible(); }));
    EXPECT_EQ(voice().status(), GameVoiceStatus::Off);
    // Called by name, and the join goes on after the call returns, hence the wait for the status.
    QMetaObject::invokeMethod(&voice(), "joinFromBar");
    ASSERT_TRUE(smoke.waitFor([&] { return voice().status() == GameVoiceStatus::Connected; }));
    EXPECT_TRUE(voice().autoJoin());

    // Five others: three avatars, then "+2"; the user is never among them.
    ASSERT_TRUE(smoke.waitFor([&] { return smoke.item(u"gameVoiceMore"_s)->isVisible(); }));
    EXPECT_EQ(smoke.text(u"gameVoiceMore"_s), u"+2"_s);
    voice().setPeerMuted(u"budi"_s, true);
    ASSERT_TRUE(smoke.waitFor([&] {
        QQuickItem *badge = smoke.item(u"gameVoiceAvatarBadge"_s);
        return badge && badge->isVisible();
    }));
    smoke.keepScreenshot(u"games-voice-pill-narrow"_s);

    // Dragged by its edge (not a button) far past the top it stops 8 px down and opens nothing;
    // flung leftward it docks on the left.
    QObject *panelObject = smoke.find(u"panel"_s);
    // A point 3 px in from the left edge at half height, clear of the buttons. It is worked out
    // anew before each drag because the pill has moved since.
    auto edge = [&] { return pill->mapToScene(QPointF(3, pill->height() / 2)).toPoint(); };
    QPoint at = edge();
    QTest::mousePress(smoke.window(), Qt::LeftButton, {}, at);
    // Ten steps of 80 px make 800 px, the whole window height. The subtraction changes the point
    // itself, so the release below happens where the last move ended.
    for (int step = 0; step < 10; ++step)
        QTest::mouseMove(smoke.window(), at -= QPoint(0, 80));
    QTest::mouseRelease(smoke.window(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(smoke.waitFor([&] { return pill->y() == 8; })) << pill->y();
    EXPECT_FALSE(panelObject->property("visible").toBool());
    const qreal right = pill->x();
    // More than 200 in a window 420 px wide: the upward drag left the pill docked on the right.
    EXPECT_GT(right, 200);
    at = edge();
    QTest::mousePress(smoke.window(), Qt::LeftButton, {}, at);
    // Five steps of 30 px move it 150 px to the left, short of the edge; the docking does the
    // rest.
    for (int step = 0; step < 5; ++step)
        QTest::mouseMove(smoke.window(), at -= QPoint(30, 0));
    QTest::mouseRelease(smoke.window(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(smoke.waitFor([&] { return pill->x() == 8; })) << pill->x();
    // Docking sideways keeps the height reached before.
    EXPECT_EQ(pill->y(), 8);

    QObject *panel = smoke.find(u"panel"_s);
    QMetaObject::invokeMethod(panel, "open");
    // Waits for "opened" and not "visible", since a popup is visible while it is still coming in.
    ASSERT_TRUE(smoke.waitFor([&] { return panel->property("opened").toBool(); }));
    // Six counts the user along with the five others.
    EXPECT_EQ(smoke.text(u"gameVoicePanelLine"_s), u"Room ABC123 · 6 tersambung"_s);
    EXPECT_TRUE(smoke.property(u"gameVoiceListenSwitch"_s, "checked").toBool());
    smoke.keepScreenshot(u"games-voice-panel-narrow"_s);

    // A microphone refused by its permission leaves the pressed switch off again.
    permission = GameVoicePlatform::Mic::Denied;
    QQuickItem *micSwitch = smoke.item(u"gameVoiceMicSwitch"_s);
    ASSERT_FALSE(micSwitch->property("checked").toBool());
    // The refusal comes as a signal some time after the press, so the test waits for it before
    // looking at the switch.
    QSignalSpy micRefused(&voice(), &GameVoice::refused);
    ASSERT_TRUE(smoke.click(micSwitch));
    ASSERT_TRUE(smoke.waitFor([&] { return micRefused.size() == 1; }));
    EXPECT_EQ(micRefused[0][0].toString(), u"Izin mikrofon diperlukan untuk bicara."_s);
    EXPECT_FALSE(voice().micOn());
    EXPECT_FALSE(micSwitch->property("checked").toBool());
    // Granted, the same press switches it on and the switch follows.
    permission = GameVoicePlatform::Mic::Granted;
    ASSERT_TRUE(smoke.click(micSwitch));
    ASSERT_TRUE(smoke.waitFor([&] { return voice().micOn(); }));
    EXPECT_TRUE(micSwitch->property("checked").toBool());
    ASSERT_TRUE(smoke.click(micSwitch));
    ASSERT_TRUE(smoke.waitFor([&] { return !voice().micOn(); }));
    EXPECT_FALSE(micSwitch->property("checked").toBool());
    // The pill's microphone button answers Enter as it does Space.
    QQuickItem *micButton = smoke.item(u"gameVoiceMic"_s);
    // Key presses go to the item with the focus, so the button must have it first.
    micButton->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(smoke.window(), Qt::Key_Return);
    ASSERT_TRUE(smoke.waitFor([&] { return voice().micOn(); }));
    // Return above is the key of the main block, Enter that of the keypad; both have to work.
    QTest::keyClick(smoke.window(), Qt::Key_Enter);
    ASSERT_TRUE(smoke.waitFor([&] { return !voice().micOn(); }));

    // A spectator's microphone is marked and refused, and the panel's switch is off limits.
    token["canPublish"] = false;
    // Unlike attaching to the same code again, a forced join while connected fetches a new token,
    // and with it the spectator's right.
    velto::test::await(voice().join(true));
    ASSERT_TRUE(smoke.waitFor([&] {
        return smoke.property(u"gameVoiceMic"_s, "label") == u"Penonton hanya mendengar"_s;
    }));
    EXPECT_FALSE(smoke.property(u"gameVoiceMicSwitch"_s, "enabled").toBool());
    // A new spy, so its count starts at zero whatever was refused earlier.
    QSignalSpy refused(&voice(), &GameVoice::refused);
    QMetaObject::invokeMethod(&voice(), "toggleMic");
    ASSERT_TRUE(smoke.waitFor([&] { return refused.size() == 1; }));
    EXPECT_EQ(refused[0][0].toString(), u"Penonton hanya bisa mendengarkan."_s);

    // Leaving from the panel closes it; the room stays, so the pill offers to join again.
    ASSERT_TRUE(smoke.click(smoke.item(u"gameVoiceLeave"_s)));
    ASSERT_TRUE(smoke.waitFor([&] { return voice().status() == GameVoiceStatus::Off; }));
    // Closing takes its own time after the voice is off, so it is waited for separately.
    ASSERT_TRUE(smoke.waitFor([&] { return !panel->property("visible").toBool(); }));
    EXPECT_TRUE(pill->isVisible());
    EXPECT_TRUE(smoke.item(u"gameVoiceJoin"_s)->isVisible());
    // Checked at the end, so that it covers the use of the pill and the panel and not just their
    // loading.
    EXPECT_TRUE(smoke.noWarnings());
}

} // namespace
