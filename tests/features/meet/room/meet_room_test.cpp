#include "core/platform/sfu_room_scripted.h"
#include "core/platform/speech_recognizer_scripted.h"
#include "core/prefs.h"
#include "features/meet/room/meet_room_screen_state.h"
#include "features/meet/room/meet_transcriber.h"
#include "tests/features/meet/meet_fixture.h"

#include <QSignalSpy>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::Json;
using velto::core::ScriptedSfuRoom;
using velto::core::SfuDisconnectReason;
using velto::core::SfuTrackSource;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace velto::meet::test {
namespace {

// Must agree with the slug that open() puts into the arguments: the handlers are registered under
// this path, and a state with another slug would ask for paths that have none.
const QString kBase = u"/meet/api/meetings/rapat-q3"_s;
// Compared in full and also used as a wait condition, so a change of wording in the screen shows
// up as waits that run out, not just as unequal strings.
const QString kWaitingText =
    u"Menunggu persetujuan moderator… Anda akan masuk otomatis setelah diizinkan."_s;

// The initial field values describe the plain case: an admitted member, no recording, no guests,
// an empty chat and a transcription route that fails. Each test gets a new fixture, so a test
// states just what differs from that. What a state reads on its first request has to be set before
// open() or joined() is called.
class MeetRoomTest : public MeetTest
{
protected:
    // Members are initialised before this body runs, so the handlers may capture the fixture and
    // the recogniser's address may be handed out here, although those fields are declared further
    // down.
    MeetRoomTest()
    {
        // The factory is held statically and captures this fixture, which is why the destructor
        // has to take it back. It runs once for each room the screen makes, rejoins included.
        core::SfuRoom::setFactory([this](const core::SfuRoomOptions &options) {
            std::unique_ptr<core::SfuRoom> made;
            // A null room plays a device on which no room client can be made. Both returns hand
            // back the same variable, so the lambda has one return type.
            if (noClient)
                return made;
            // The local participant's identity is "me" throughout: messages addressed to "me" are
            // for this user, and "me" is the identity tests use to pin or to try to moderate
            // oneself.
            auto room = std::make_unique<ScriptedSfuRoom>(options, u"me"_s);
            room->setLocalName(u"Dewi"_s);
            // The flag is read when a room is made. Setting it later leaves the living room as it
            // is and makes the next one fail, which is how a test chooses the rejoin attempt that
            // fails.
            if (failConnect)
                room->failNextConnect(u"SFU menolak"_s);
            for (const auto &[source, message] : failDevices)
                room->failDevice(source, message);
            // Stored before the move below, after which room no longer points to anything. A room
            // that will fail to connect is stored too, so rooms.size() counts attempts, not
            // successful connections.
            rooms.push_back(room.get());
            made = std::move(room);
            return made;
        });
        backend.on("GET", kBase, [this](const RecordedRequest &, Responder r) {
            if (meetingFails)
                r.json(500, {{"error", "rusak"}});
            else
                r.json(200, {{"title", "Rapat Q3"}});
        });
        // Called for the first question, for entering and for every retry, so the length of
        // joinNames is the number of joins asked. The first question has no name and adds an empty
        // string; queryItemValue gives the same for an absent key, so an empty entry does not tell
        // the two apart.
        backend.on("GET", kBase + u"/join"_s, [this](const RecordedRequest &q, Responder r) {
            joinNames.append(q.query.queryItemValue(u"displayName"_s));
            r.json(200, joinAnswer);
        });
        backend.on("GET", kBase + u"/recording-status"_s,
                   [this](const RecordedRequest &, Responder r) { r.json(200, recording); });
        backend.on("GET", kBase + u"/waiting"_s, [this](const RecordedRequest &, Responder r) {
            r.json(200, {{"guests", guests}});
        });
        // Counts requests as they arrive, before the screen has taken in the answer. A test that
        // needs the effect of a load has to wait for that effect and not for the counter.
        backend.on("GET", kBase + u"/messages"_s, [this](const RecordedRequest &, Responder r) {
            ++chatLoads;
            r.json(200, {{"messages", messages}});
        });
        backend.on("POST", kBase + u"/messages"_s, [](const RecordedRequest &, Responder r) {
            r.json(200, {{"ok", true}});
        });
        // Without serverTx the poll fails with 503, which the screen takes as a server that does
        // not transcribe. With it, the whole object is sent, so absent keys reach the screen as
        // absent.
        backend.on("GET", kBase + u"/transcription"_s,
                   [this](const RecordedRequest &, Responder r) {
                       ++txLoads;
                       if (serverTx)
                           r.json(200, {{"transcription", *serverTx}});
                       else
                           r.json(503, {{"error", "tidak ada"}});
                   });
        // Stores the requested switch in serverTx, so that the next GET reports what was asked
        // for. Without this the screen's following load would show the old state again. A body
        // without "enabled" counts as false.
        backend.on("POST", kBase + u"/transcription"_s,
                   [this](const RecordedRequest &q, Responder r) {
                       if (serverTx)
                           (*serverTx)["enabled"] = q.json().value("enabled", false);
                       r.json(200, {{"ok", true}});
                   });
        backend.on("POST", kBase + u"/transcription/client"_s,
                   [this](const RecordedRequest &q, Responder r) {
                       reports.push_back(q.json());
                       r.json(200, {{"ok", true}});
                   });
        // The line is recorded before the outcome is chosen, so savedLines holds attempts. With
        // saveFails set it still grows, and a test can count the lines that were refused.
        backend.on("POST", kBase + u"/transcript"_s, [this](const RecordedRequest &q, Responder r) {
            savedLines.append(QString::fromStdString(q.json().value("text", "")));
            if (saveFails)
                r.json(500, {{"error", "penuh"}});
            else
                r.json(200, {{"ok", true}});
        });
        core::SpeechRecognizer::setShared(&recognizer);
    }
    ~MeetRoomTest() override
    {
        // Both hooks outlive the fixture unless cleared: the factory would call into a destroyed
        // object, and the shared recogniser would be a dangling pointer. A destructor's body runs
        // before the members go, so both are still valid here.
        core::SfuRoom::setFactory({});
        core::SpeechRecognizer::setShared(nullptr);
    }

    // Ends on whatever page the first join answer leads to: "prejoin" for an admitted user,
    // "ended" for a refused or waiting one. With "direct" the phase may still be moving on, so
    // such a caller waits again for the phase it wants. The check is EXPECT because a gtest ASSERT
    // needs a function that returns void.
    std::unique_ptr<MeetRoomScreenState> open(QVariantMap args = {})
    {
        // Inserted last, so a slug passed by the caller is replaced and the requests go to kBase.
        args.insert(u"slug"_s, u"rapat-q3"_s);
        auto state = std::make_unique<MeetRoomScreenState>();
        state->start(args);
        EXPECT_TRUE(settle([&] { return state->phase() != u"loading"_s; }));
        return state;
    }

    // A room joined from the pre-join page.
    std::unique_ptr<MeetRoomScreenState> joined(QVariantMap prefs = {{u"name"_s, u"Dewi"_s}})
    {
        // Joining takes two join requests, one from open() and one from enter(). Tests that look
        // at joinNames after a rejoin therefore skip the first two entries.
        auto state = open();
        state->enter(prefs);
        EXPECT_TRUE(settle([&] { return state->phase() == u"connected"_s && chatLoads > 0; }));
        // The first status polls answer before a test speaks, so they cannot overtake it.
        EXPECT_TRUE(settle([&] { return state->recordingKnown() && state->serverTxKnown(); }));
        return state;
    }

    // Counts requests of any method whose path is exactly this one. The query is cut off first, so
    // "/join?displayName=Dewi" counts for "/join", while "/waiting/g1" does not count for
    // "/waiting". Because GET and POST are added together, an unwanted POST shows up as one more
    // than the expected polls.
    int requestsTo(const QString &path) const
    {
        int n = 0;
        for (const auto &r : backend.requests())
            n += r.path.section(u'?', 0, 0) == path;
        return n;
    }

    // The room made last, which after a rejoin is the new one. It needs at least one room to have
    // been made, since back() on an empty vector is undefined, and that room's owner still has to
    // be alive.
    ScriptedSfuRoom &room() { return *rooms.back(); }

    Json joinAnswer = {{"status", "admitted"},
                       {"token", "tok"},
                       {"serverUrl", "wss://sfu.test"},
                       {"name", "Dewi Contoh"},
                       {"role", "member"}};
    Json recording = {{"active", false}};
    // Made as an empty array because a default Json is null and would be sent as "guests": null.
    // The same holds for messages.
    Json guests = Json::array();
    Json messages = Json::array();
    bool meetingFails = false;
    bool noClient = false;
    bool failConnect = false;
    int chatLoads = 0;
    QStringList joinNames;
    // Left empty, it makes the poll fail instead of answering "not configured"; the two are
    // separate cases in the table of server states.
    std::optional<Json> serverTx;
    int txLoads = 0;
    std::vector<Json> reports;
    QStringList savedLines;
    bool saveFails = false;
    core::ScriptedSpeechRecognizer recognizer;
    // Applied to each room when it is made, so it has to be set before the join. The text is the
    // failure message given to the scripted device.
    std::vector<std::pair<SfuTrackSource, QString>> failDevices;
    // Rooms the screen made; only the last one (or the screen's own) is sure to be alive.
    std::vector<ScriptedSfuRoom *> rooms;
};

// "admitted" alone is not enough: without a token the user is refused like any other. A refusal
// shows the server's error if there is one and otherwise names the status in brackets, as in
// "(closed)". Of these answers just "pending" is asked again, so its retry count is already 1
// after the first answer.
TEST_F(MeetRoomTest, AdmissionByJoinAnswer)
{
    struct Case
    {
        Json answer;
        const char *phase;
        QString error;
        bool retrying;
    } cases[] = {
        {{{"status", "admitted"}, {"token", "t"}}, "prejoin", u""_s, false},
        {{{"status", "pending"}}, "ended", kWaitingText, true},
        {{{"status", "admitted"}}, "ended", u"Tidak dapat bergabung (admitted)."_s, false},
        {{{"status", "denied"}, {"error", "PIN salah"}}, "ended", u"PIN salah"_s, false},
        {{{"status", "closed"}}, "ended", u"Tidak dapat bergabung (closed)."_s, false},
    };
    for (const auto &c : cases) {
        // Has to come before open(), which asks the server at once.
        joinAnswer = c.answer;
        const auto state = open();
        EXPECT_EQ(state->phase(), QString::fromUtf8(c.phase)) << c.answer.dump();
        EXPECT_EQ(state->error(), c.error) << c.answer.dump();
        EXPECT_EQ(state->retries(), c.retrying ? 1 : 0) << c.answer.dump();
    }
}

// The ended page says why in the user's words: a long server text is cut, network trouble
// becomes the standard sentence, and the words that end a meeting still hide "Gabung lagi".
TEST_F(MeetRoomTest, TheEndedPageShowsTheMessageInFriendlyWords)
{
    // 300 characters go past the limit: the first 220 are kept and the ellipsis is added, giving
    // 221. The other two texts are short, so they test the choice of words and not the cut.
    const std::string longText(300, 'x');
    struct Case
    {
        Json error;
        QString message;
        bool rejoin;
    } cases[] = {
        {longText, QString(220, u'x') + u"…"_s, true},
        {"SocketException: Connection refused",
         u"Tidak dapat terhubung ke server. Periksa koneksi Anda."_s, true},
        {"Meeting sudah selesai", u"Meeting sudah selesai"_s, false},
    };
    for (const auto &c : cases) {
        joinAnswer = {{"status", "denied"}, {"error", c.error}};
        const auto state = open();
        EXPECT_EQ(state->phase(), u"ended"_s);
        EXPECT_EQ(state->statusMessage(), c.message) << c.error.dump();
        EXPECT_EQ(state->canRejoin(), c.rejoin) << c.error.dump();
    }
}

// The record and the join answer are separate requests, and admission depends on the second. With
// the record answering 500, the link and slug are made from the slug the screen was opened with,
// and the suggested name comes from the join answer.
TEST_F(MeetRoomTest, AMeetingWithoutARecordStillAdmitsWithItsOwnLink)
{
    meetingFails = true;
    const auto state = open();
    EXPECT_EQ(state->phase(), u"prejoin"_s);
    EXPECT_EQ(state->meeting().value(u"url"_s).toString(),
              u"https://meet.veltoduz.internal/rapat-q3"_s);
    EXPECT_EQ(state->meeting().value(u"slug"_s).toString(), u"rapat-q3"_s);
    EXPECT_EQ(state->defaultName(), u"Dewi Contoh"_s);
}

// open() asks the first time and each round asks once more, so after round i there have been i + 1
// requests, 61 at the end. After that no timer is left and the waiting text stays.
TEST_F(MeetRoomTest, APendingUserIsAskedAgainEveryFiveSecondsSixtyTimes)
{
    joinAnswer = {{"status", "pending"}};
    const auto state = open();
    for (int i = 1; i <= 60; ++i) {
        // Exactly one timer may be pending, the retry, with its full five seconds left. A second
        // one here would mean that two retry chains run side by side.
        ASSERT_EQ(env.clock.pendingTimers(), std::vector<qint64>{5000}) << i;
        env.clock.advance(5s);
        ASSERT_TRUE(settle([&] { return requestsTo(kBase + u"/join"_s) == i + 1; })) << i;
        // The request has arrived, but its answer may not have been taken in yet. This gives it
        // time before the next round looks at the timers. The result is not asserted, because
        // after the sixtieth repeat no new timer is expected.
        settle([&] { return state->retries() == i + 1 || !env.clock.pendingTimers().empty(); });
    }
    EXPECT_TRUE(env.clock.pendingTimers().empty());
    EXPECT_EQ(state->error(), kWaitingText);
    // Asking by hand allows another round.
    state->load();
    ASSERT_TRUE(settle([&] { return !env.clock.pendingTimers().empty(); }));
    // Changed while the retry is already waiting, so the answer given to that retry is the one
    // that admits.
    joinAnswer = {{"status", "admitted"}, {"token", "t"}};
    env.clock.advance(5s);
    EXPECT_TRUE(settle([&] { return state->phase() == u"prejoin"_s; }));
}

TEST_F(MeetRoomTest, JoinConnectsWithTheRoomSettingsAndStoresTheChoice)
{
    // Each choice is set to a value that can be told apart later: microphone off, camera on, back
    // camera. The checks below follow them into the room, into the state and into the stored
    // preferences.
    const auto state =
        joined({{u"name"_s, u"Dewi C"_s}, {u"mic"_s, false}, {u"cam"_s, true}, {u"back"_s, true}});
    // The first question is asked before the user has given a name; entering asks again with the
    // name from the page.
    EXPECT_EQ(joinNames, (QStringList{u""_s, u"Dewi C"_s}));
    auto &r = room();
    EXPECT_EQ(r.url(), u"wss://sfu.test"_s);
    EXPECT_EQ(r.token(), u"tok"_s);
    const auto &o = r.options();
    EXPECT_EQ(std::tuple(o.camera.width, o.camera.height, o.camera.fps, o.camera.maxBitrate),
              std::tuple(960, 540, 25, 800'000));
    EXPECT_EQ(std::tuple(o.screenShare.width, o.screenShare.height, o.screenShare.fps,
                         o.screenShare.maxBitrate),
              std::tuple(1920, 1080, 15, 2'500'000));
    EXPECT_TRUE(o.microphone.echoCancellation && o.microphone.noiseSuppression &&
                o.microphone.autoGainControl && !o.microphone.highPassFilter &&
                o.microphone.typingNoiseDetection);
    EXPECT_TRUE(o.simulcast && o.dtx && o.red && !o.preConnectBuffer && o.adaptiveStream &&
                o.dynacast);
    EXPECT_EQ(o.videoCodec, u"vp8"_s);
    // Asserted, since the next line dereferences it: a camera that was never started has no
    // capture settings to look at.
    ASSERT_TRUE(r.lastCameraCapture());
    EXPECT_EQ(r.lastCameraCapture()->facing, core::SfuCameraFacing::Back);
    EXPECT_FALSE(state->micEnabled());
    EXPECT_TRUE(state->camEnabled());
    EXPECT_EQ(core::Prefs::instance().boolean(u"meet.last.mic"_s), false);
    EXPECT_EQ(core::Prefs::instance().boolean(u"meet.last.cam"_s), true);
    // joined() has waited for the first poll and the clock has not moved since, so a second
    // request would mean that polling started twice. Guests are not asked for at all, as this user
    // is a plain member.
    EXPECT_EQ(requestsTo(kBase + u"/recording-status"_s), 1);
    EXPECT_EQ(requestsTo(kBase + u"/waiting"_s), 0);
}

TEST_F(MeetRoomTest, DirectJoinUsesTheFirstAnswersNameAndStoresNothing)
{
    // The remembered values are chosen against the arguments: "audio" has to win over the
    // remembered camera, while "remember" has to carry over the microphone that is off.
    core::Prefs::instance().setBool(u"meet.last.cam"_s, true);
    core::Prefs::instance().setBool(u"meet.last.mic"_s, false);
    const auto state = std::make_unique<MeetRoomScreenState>();
    // The spy is attached before start(), because the invite request comes during the join that
    // start() sets off. That is why the state is made by hand here and not with open().
    QSignalSpy invite(state.get(), &MeetRoomScreenState::inviteRequested);
    state->start({{u"slug"_s, u"rapat-q3"_s},
                  {u"direct"_s, true},
                  {u"audio"_s, true},
                  {u"remember"_s, true},
                  {u"invite"_s, true}});
    ASSERT_TRUE(settle([&] { return state->phase() == u"connected"_s; }));
    // No page asks for a name in a direct join, so the second request uses the name that came with
    // the first answer.
    EXPECT_EQ(joinNames, (QStringList{u""_s, u"Dewi Contoh"_s}));
    EXPECT_FALSE(state->camEnabled()) << "voice-only keeps the camera off whatever was remembered";
    EXPECT_FALSE(state->micEnabled());
    EXPECT_EQ(core::Prefs::instance().boolean(u"meet.last.cam"_s), true)
        << "a direct join stores nothing";
    EXPECT_EQ(invite.size(), 1);
    // A rejoin after a drop does not open the invite sheet again.
    room().dropConnection(SfuDisconnectReason::DuplicateIdentity);
    state->load();
    ASSERT_TRUE(settle([&] { return state->phase() == u"connected"_s && rooms.size() == 2; }));
    EXPECT_EQ(invite.size(), 1);
}

TEST_F(MeetRoomTest, AFailedJoinStaysOnThePreJoinPageOrEndsADirectOne)
{
    noClient = true;
    auto state = open();
    state->enter({{u"name"_s, u"Dewi"_s}});
    // Both halves are needed: before the attempt has run there is no error yet, and joining by
    // itself could be false at that moment too.
    ASSERT_TRUE(settle([&] { return !state->joining() && !state->error().isEmpty(); }));
    EXPECT_EQ(state->phase(), u"prejoin"_s);
    EXPECT_EQ(state->error(), u"Ruang meeting tidak dapat dibuka di perangkat ini."_s);

    noClient = false;
    failConnect = true;
    // A direct join has no pre-join page to fall back to, so the same kind of failure ends it. The
    // phase is awaited once more because open() returns as soon as "loading" is over.
    state = open({{u"direct"_s, true}});
    ASSERT_TRUE(settle([&] { return state->phase() == u"ended"_s; }));
    EXPECT_EQ(state->error(), u"SFU menolak"_s);
    EXPECT_FALSE(state->hasRoom());
}

// A guest whom a moderator has yet to let in waits on the pre-join page, which promises to enter
// by itself: it asks again every 5 s with the same choices and enters once admitted.
TEST_F(MeetRoomTest, AJoinThatWaitsForTheModeratorEntersByItselfOnceAdmitted)
{
    // Opened while the answer is still "admitted", so that the pre-join page appears. The pending
    // answer set next then meets enter() and not the first question.
    const auto state = open();
    joinAnswer = {{"status", "pending"}};
    state->enter({{u"name"_s, u"Tamu Luar"_s}, {u"mic"_s, false}, {u"cam"_s, false}});
    ASSERT_TRUE(settle([&] { return !state->joining() && !state->error().isEmpty(); }));
    EXPECT_EQ(state->error(), kWaitingText);
    EXPECT_EQ(state->phase(), u"prejoin"_s);
    ASSERT_EQ(env.clock.pendingTimers(), std::vector<qint64>{5000});

    // Still waiting: asked again without the page flickering into "joining".
    env.clock.advance(5s);
    ASSERT_TRUE(settle([&] { return joinNames.size() == 3; }));
    // The next timer is set after the answer has been taken in. Advancing before that would move
    // the clock past nothing, and the retry would start its five seconds too late.
    ASSERT_TRUE(settle([&] { return !env.clock.pendingTimers().empty(); }));
    EXPECT_FALSE(state->joining());
    EXPECT_EQ(state->error(), kWaitingText);

    joinAnswer = {{"status", "admitted"}, {"token", "t"}, {"serverUrl", "wss://sfu.test"}};
    env.clock.advance(5s);
    ASSERT_TRUE(settle([&] { return state->phase() == u"connected"_s; }));
    // One question without a name, the user's own attempt and two automatic ones. The repeats
    // carry the name typed on the page, not one taken from an answer.
    EXPECT_EQ(joinNames, (QStringList{u""_s, u"Tamu Luar"_s, u"Tamu Luar"_s, u"Tamu Luar"_s}));
    EXPECT_FALSE(state->micEnabled()) << "the page's choices hold";
    EXPECT_FALSE(state->camEnabled());
    EXPECT_EQ(state->error(), u""_s);

    // Joining by hand while waiting starts the count again; a refusal stops the asking.
    const auto other = open();
    joinAnswer = {{"status", "pending"}};
    other->enter({{u"name"_s, u"Tamu Luar"_s}});
    ASSERT_TRUE(settle([&] { return other->error() == kWaitingText; }));
    joinAnswer = {{"status", "denied"}, {"error", "Ditolak moderator"}};
    env.clock.advance(5s);
    ASSERT_TRUE(settle([&] { return other->error() == u"Ditolak moderator"_s; }));
    EXPECT_EQ(other->phase(), u"prejoin"_s);
}

// A microphone or camera that cannot be opened does not stop the join: the user joins with it
// off and is told.
TEST_F(MeetRoomTest, ADeviceThatCannotBeOpenedJoinsWithItOff)
{
    const struct
    {
        SfuTrackSource source;
        bool mic;
        bool cam;
        QString toast;
    } cases[] = {
        {SfuTrackSource::Microphone, false, true,
         u"Izin mikrofon ditolak — Anda bergabung tanpa suara."_s},
        // The camera's failure is silent: it simply stays off.
        {SfuTrackSource::Camera, true, false, {}},
    };
    for (const auto &c : cases) {
        // Replaced for each case, so just one device fails at a time. The factory reads it when
        // enter() makes the room.
        failDevices = {{c.source, u"perangkat sibuk"_s}};
        const auto state = open();
        QSignalSpy toasts(state.get(), &MeetRoomScreenState::toast);
        state->enter({{u"name"_s, u"Dewi"_s}, {u"mic"_s, true}, {u"cam"_s, true}});
        ASSERT_TRUE(settle([&] { return state->phase() == u"connected"_s; }));
        EXPECT_EQ(state->micEnabled(), c.mic);
        EXPECT_EQ(state->camEnabled(), c.cam);
        // Asserted, because the lines below index the first entry and an empty spy has none. An
        // empty toast in the table means that no notice may come at all.
        ASSERT_EQ(toasts.size(), c.toast.isEmpty() ? 0 : 1);
        if (!c.toast.isEmpty()) {
            EXPECT_EQ(toasts[0][0].toString(), c.toast);
            EXPECT_TRUE(toasts[0][1].toBool());
        }
        EXPECT_EQ(core::Prefs::instance().boolean(u"meet.last.mic"_s), true)
            << "the choice is stored as made";
    }
}

// These three reasons end the room at once, unlike SignalClosed and MediaFailure, after which it
// is joined again. A reconnect that succeeds comes first in each case, to show that it leaves
// nothing behind that would change how the drop is handled.
TEST_F(MeetRoomTest, DisconnectsEndTheRoomWithTheirReason)
{
    const struct
    {
        SfuDisconnectReason reason;
        QString error;
    } cases[] = {
        {SfuDisconnectReason::RoomDeleted, u"Meeting diakhiri oleh host."_s},
        {SfuDisconnectReason::ParticipantRemoved, u"Anda dikeluarkan dari meeting."_s},
        {SfuDisconnectReason::DuplicateIdentity,
         u"Koneksi ke meeting terputus. Ketuk Gabung lagi untuk masuk kembali."_s},
    };
    for (const auto &c : cases) {
        const auto state = joined();
        room().startReconnecting();
        EXPECT_TRUE(state->reconnecting());
        room().finishReconnecting();
        EXPECT_FALSE(state->reconnecting());
        EXPECT_EQ(state->phase(), u"connected"_s) << "reconnecting keeps the room";
        room().dropConnection(c.reason);
        EXPECT_EQ(state->phase(), u"ended"_s);
        EXPECT_EQ(state->error(), c.error);
        // The clock is shared by all states, so this also needs the state of the previous case to
        // have taken its timers with it when it was destroyed.
        EXPECT_TRUE(env.clock.pendingTimers().empty()) << "every room timer stops";
    }
}

// A lost connection keeps the user in the room with the notice while the room is joined again
// with the same identity, the microphone, camera and screen share as they were.
TEST_F(MeetRoomTest, ALostConnectionIsJoinedAgainWithTheTracksAsTheyWere)
{
    // All three sources are on before the drop, so that each one can be seen to come back. The pin
    // is set as well, since it belongs to the user's view and not to the room.
    const auto state = joined({{u"name"_s, u"Dewi"_s}, {u"mic"_s, true}, {u"cam"_s, true}});
    state->toggleScreen();
    ASSERT_TRUE(settle([&] { return state->screenSharing(); }));
    room().addParticipant(u"budi"_s, u"Budi"_s);
    state->togglePin(u"budi"_s);

    room().dropConnection(SfuDisconnectReason::SignalClosed);
    EXPECT_EQ(state->phase(), u"connected"_s);
    EXPECT_TRUE(state->reconnecting());
    EXPECT_TRUE(state->hasRoom()) << "the room stays on screen";
    // The state goes on reporting what the user had switched on although no connection carries it;
    // those values are what the new room is set up with.
    EXPECT_TRUE(state->micEnabled() && state->camEnabled() && state->screenSharing());
    EXPECT_FALSE(state->backAllowed());

    // The first attempt fails to connect; the next one comes after a longer wait.
    failConnect = true;
    env.clock.advance(1s);
    ASSERT_TRUE(settle([&] { return rooms.size() == 2; }));
    EXPECT_TRUE(state->reconnecting());
    EXPECT_EQ(state->phase(), u"connected"_s);
    // The failed room has read the flag by now, so clearing it affects the next attempt. That one
    // waits two seconds: after one more second there are still two rooms, after another the third
    // is made.
    failConnect = false;
    env.clock.advance(1s);
    EXPECT_EQ(rooms.size(), 2u);
    env.clock.advance(1s);
    ASSERT_TRUE(settle([&] { return !state->reconnecting(); }));
    ASSERT_EQ(rooms.size(), 3u);
    EXPECT_EQ(state->room(), rooms.back());
    // The first two entries belong to joined(). The two after them are the failed and the
    // successful attempt, both under the name the user first joined with.
    EXPECT_EQ(joinNames.mid(2), (QStringList{u"Dewi"_s, u"Dewi"_s}));
    EXPECT_TRUE(room().isMicrophoneEnabled());
    EXPECT_TRUE(room().isCameraEnabled());
    EXPECT_TRUE(room().isScreenShareEnabled());
    EXPECT_TRUE(state->micEnabled() && state->camEnabled() && state->screenSharing());
    EXPECT_EQ(state->pinnedIdentity(), u"budi"_s) << "the user's own view is kept";

    // The new room is the session's: its events are followed.
    room().addParticipant(u"budi"_s, u"Budi"_s);
    room().receiveData(R"({"kind":"hand","active":true})", u"budi"_s);
    EXPECT_EQ(state->hands().size(), 1);
}

TEST_F(MeetRoomTest, TheRoomEndsWhenJoiningAgainKeepsFailing)
{
    const auto state = joined();
    failConnect = true;
    room().dropConnection(SfuDisconnectReason::MediaFailure);
    // The wait doubles from one second and is capped at ten: 1, 2, 4, 8 and then 10 four times, 55
    // seconds for eight attempts. When the eighth fails, the room ends.
    const int waits[] = {1, 2, 4, 8, 10, 10, 10, 10};
    for (size_t i = 0; i < std::size(waits); ++i) {
        EXPECT_TRUE(state->reconnecting()) << i;
        env.clock.advance(std::chrono::seconds(waits[i]));
        // The room of the first join and i + 1 attempts make i + 2 rooms; after the last round
        // there are nine.
        ASSERT_TRUE(settle([&] { return rooms.size() == i + 2; })) << i;
    }
    EXPECT_EQ(state->phase(), u"ended"_s);
    EXPECT_FALSE(state->reconnecting());
    EXPECT_EQ(state->error(),
              u"Koneksi ke meeting terputus. Ketuk Gabung lagi untuk masuk kembali."_s);
    EXPECT_TRUE(env.clock.pendingTimers().empty());

    // A refusal while joining again ends at once with the server's word.
    failConnect = false;
    const auto removed = joined();
    room().dropConnection(SfuDisconnectReason::SignalClosed);
    joinAnswer = {{"status", "denied"}, {"error", "Anda dikeluarkan dari meeting."}};
    env.clock.advance(1s);
    ASSERT_TRUE(settle([&] { return removed->phase() == u"ended"_s; }));
    EXPECT_EQ(removed->error(), u"Anda dikeluarkan dari meeting."_s);
}

// The room client trying to get its connection back by itself gets 15 s; then the room is left
// and joined again.
TEST_F(MeetRoomTest, AConnectionThatDoesNotComeBackIsJoinedAgain)
{
    // The first half stops one second short of the limit and then moves five more. At 19 seconds
    // after the start the limit would have passed, so a single room proves that the timer was
    // cancelled and not merely still pending.
    const auto state = joined();
    room().startReconnecting();
    env.clock.advance(14s);
    room().finishReconnecting();
    env.clock.advance(5s);
    EXPECT_EQ(rooms.size(), 1u) << "back in time: nothing more";

    room().startReconnecting();
    env.clock.advance(15s);
    // Looks at the first room by position, because it is the old connection that has to be closed.
    // Making the new one then follows the usual rejoin path with its one-second first wait.
    EXPECT_EQ(rooms.front()->disconnectCalls(), 1) << "the stalled room is left";
    EXPECT_TRUE(state->reconnecting());
    env.clock.advance(1s);
    ASSERT_TRUE(settle([&] { return !state->reconnecting(); }));
    EXPECT_EQ(rooms.size(), 2u);
    EXPECT_EQ(state->room(), rooms.back());
    EXPECT_EQ(state->phase(), u"connected"_s);
}

// The drop has already set the first retry, and leaving has to cancel it. Thirty seconds cover
// several of the growing waits, so an attempt that survived would add a join request or a room.
TEST_F(MeetRoomTest, LeavingWhileJoiningAgainStopsIt)
{
    const auto state = joined();
    room().dropConnection(SfuDisconnectReason::SignalClosed);
    ASSERT_TRUE(state->reconnecting());
    state->leave();
    ASSERT_TRUE(settle([&] { return state->phase() == u"ended"_s; }));
    EXPECT_EQ(state->error(), u""_s);
    EXPECT_FALSE(state->reconnecting());
    const int joins = requestsTo(kBase + u"/join"_s);
    env.clock.advance(30s);
    EXPECT_EQ(requestsTo(kBase + u"/join"_s), joins);
    EXPECT_EQ(rooms.size(), 1u);
}

TEST_F(MeetRoomTest, BackIsRefusedOnlyInTheRoomAndLeavingEndsWithoutAMessage)
{
    // The state is a temporary that is gone at the end of this line, so its timers cannot affect
    // the checks on the joined one.
    EXPECT_TRUE(open()->backAllowed()) << "the pre-join page closes on back";
    const auto state = joined();
    EXPECT_FALSE(state->backAllowed()) << "the connected room asks first";
    // Makes sure that timers run in the room; otherwise finding none after leaving would prove
    // nothing.
    ASSERT_FALSE(env.clock.pendingTimers().empty());
    state->leave();
    ASSERT_TRUE(settle([&] { return state->phase() == u"ended"_s; }));
    EXPECT_TRUE(state->backAllowed());
    EXPECT_EQ(state->error(), u""_s);
    EXPECT_EQ(room().disconnectCalls(), 1);
    EXPECT_TRUE(env.clock.pendingTimers().empty());
}

// Data messages: every kind, each sender class, and what it changes.
TEST_F(MeetRoomTest, DataMessagesActOnlyFromTheSendersTheirKindAccepts)
{
    enum From { Server, Host, Member, Stranger };
    using Check = std::function<bool(MeetRoomScreenState &)>;
    // Looks at every effect the table knows together, so a message that should be dropped cannot
    // pass by changing something other than what its kind suggests.
    const Check none = [](MeetRoomScreenState &s) {
        return s.reactions().isEmpty() && s.hands().isEmpty() && !s.spotlight() && !s.recording() &&
               s.captionLines().isEmpty() && s.phase() == u"connected"_s &&
               s.mediaRequest().isEmpty() && !s.isModerator();
    };
    // The inner function keeps its own copy of the name, since it is called long after this call
    // has returned. The messages carry no emoji, so the thumbs up checked here is the value filled
    // in by the screen.
    const auto reactionBy = [](QString name) -> Check {
        return [name](MeetRoomScreenState &s) {
            return s.reactions().size() == 1 && s.reactions()[0].toMap().value(u"name"_s) == name &&
                   s.reactions()[0].toMap().value(u"emoji"_s) == u"👍"_s;
        };
    };
    const Check handUp = [](MeetRoomScreenState &s) {
        return s.hands().size() == 1 && s.hands()[0].toMap().value(u"name"_s) == u"Budi"_s;
    };
    const Check spotlit = [](MeetRoomScreenState &s) { return s.spotlight() == u"budi"_s; };
    const Check recorded = [](MeetRoomScreenState &s) { return s.recording(); };
    const Check ended = [](MeetRoomScreenState &s) {
        return s.phase() == u"ended"_s && s.error() == u"Meeting diakhiri oleh host."_s;
    };
    const Check asked = [](MeetRoomScreenState &s) { return !s.mediaRequest().isEmpty(); };
    const Check promoted = [](MeetRoomScreenState &s) { return s.isModerator(); };
    const Check captioned = [](MeetRoomScreenState &s) { return s.captionLines().size() == 1; };

    const struct
    {
        // Kept as bytes and not as a QString, because the last case holds a byte that is not valid
        // UTF-8 and has to reach the parser unchanged.
        const char *message;
        From from;
        Check effect;
    } cases[] = {
        {R"({"kind":"reaction"})", Member, reactionBy(u"Budi"_s)},
        {R"({"kind":"reaction"})", Server, reactionBy(u"Peserta"_s)},
        {R"({"kind":"hand","active":true})", Member, handUp},
        {R"({"kind":"hand","active":true})", Server, none},
        {R"({"kind":"spotlight","identity":"budi"})", Host, spotlit},
        {R"({"kind":"spotlight","identity":"budi"})", Server, spotlit},
        {R"({"kind":"spotlight","identity":"budi"})", Member, none},
        {R"({"kind":"recording","active":true})", Host, recorded},
        {R"({"kind":"recording","active":true})", Member, none},
        {R"({"kind":"meeting-ended"})", Host, ended},
        {R"({"kind":"meeting-ended"})", Member, none},
        {R"({"kind":"transcript","text":"Halo"})", Member, captioned},
        {R"({"kind":"transcript","text":"   "})", Member, none},
        {R"({"kind":"media-request","identity":"me","media":"camera"})", Server, asked},
        {R"({"kind":"media-request","identity":"me","media":"camera"})", Host, none},
        {R"({"kind":"media-request","identity":"budi","media":"camera"})", Server, none},
        {R"({"kind":"moderator","identity":"me"})", Server, promoted},
        {R"({"kind":"moderator","identity":"me"})", Host, none},
        {R"({"kind":"moderator","identity":"budi"})", Server, none},
        // Whatever a sender the room does not know claims, nothing happens.
        {R"({"kind":"reaction"})", Stranger, none},
        {R"({"kind":"unknown"})", Server, none},
        {R"(["kind","reaction"])", Server, none},
        {"{\"kind\":\"reaction\",\"emoji\":\"\xff\"}", Server, none},
    };
    for (const auto &c : cases) {
        // A new state for each case, because effects such as a spotlight or an ended phase would
        // otherwise carry over and break the next check.
        const auto state = joined();
        room().addParticipant(u"budi"_s, u"Budi"_s);
        room().addParticipant(u"host"_s, u"Hana"_s, uR"({"role":"host"})"_s);
        // An empty sender means the server. "ghost" is never added to the room, which makes it the
        // sender nobody knows.
        const QString from = c.from == Server   ? QString()
                             : c.from == Host   ? u"host"_s
                             : c.from == Member ? u"budi"_s
                                                : u"ghost"_s;
        room().receiveData(QByteArray(c.message), from);
        // Dropped messages leave nothing to wait for, so the event loop gets a few short rounds in
        // which a wrong late effect could still appear.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        EXPECT_TRUE(c.effect(*state)) << c.message << " from " << int(c.from);
    }
}

// The name claimed in a message counts just when the server sent it, and is then shown as it is,
// spaces included. A participant is labelled from the room: Sari's claim to be "Direktur" is
// replaced by her own name. Without any name a server line falls back to "Peserta".
TEST_F(MeetRoomTest, CaptionsNameTheSenderTheRoomVouchesFor)
{
    const auto state = joined();
    room().addParticipant(u"budi"_s, u""_s);
    room().addParticipant(u"sari"_s, u"Sari"_s);
    room().receiveData(R"({"kind":"transcript","text":"Saya setuju","name":"Direktur"})",
                       u"budi"_s);
    room().receiveData(R"({"kind":"transcript","text":"Oke","name":"Direktur"})", u"sari"_s);
    room().receiveData(R"({"kind":"transcript","text":"Catatan","name":" Notulen "})");
    room().receiveData(R"({"kind":"transcript","text":"Akhir"})");
    const auto lines = state->captionLines();
    // Four lines came in, so Budi's, the oldest, has dropped out and index 0 is Sari's.
    ASSERT_EQ(lines.size(), 3) << "only the last three show";
    EXPECT_EQ(lines[0].toMap().value(u"name"_s), u"Sari"_s);
    EXPECT_EQ(lines[1].toMap().value(u"name"_s), u" Notulen "_s);
    EXPECT_EQ(lines[2].toMap().value(u"name"_s), u"Peserta"_s);
    // Captions live for eight seconds: after seven all three are there, after one more they are
    // gone together, having arrived at the same clock time.
    env.clock.advance(7s);
    EXPECT_EQ(state->captionLines().size(), 3);
    env.clock.advance(1s);
    EXPECT_TRUE(state->captionLines().isEmpty());

    room().receiveData(R"({"kind":"transcript","text":"Lagi","name":"Direktur"})", u"budi"_s);
    EXPECT_EQ(state->captionLines()[0].toMap().value(u"name"_s), u"budi"_s)
        << "a participant without a name is labelled by identity, never by its own claim";
}

// The first message of a burst loads at once, and the others are folded into a single load when
// the two seconds are over. Dropping that later load would lose messages written after the first
// one was answered; loading for each would let one participant cause any number of requests.
TEST_F(MeetRoomTest, ChatUpdatesFromTheRoomReloadAtMostEveryTwoSeconds)
{
    const auto state = joined();
    room().addParticipant(u"budi"_s, u"Budi"_s);
    const int before = chatLoads;
    // Puts the load made on joining outside the two-second window, so that the first message of
    // the burst can load straight away.
    env.clock.advance(2s);
    for (int i = 0; i < 20; ++i)
        room().receiveData(R"({"kind":"chat-updated"})", u"budi"_s);
    ASSERT_TRUE(settle([&] { return chatLoads == before + 1; }));
    env.clock.advance(1s);
    QCoreApplication::processEvents();
    EXPECT_EQ(chatLoads, before + 1);
    env.clock.advance(1s);
    EXPECT_TRUE(settle([&] { return chatLoads == before + 2; }));
    // No third load may follow, which cannot be awaited, so the loop runs for a while before the
    // count is checked again.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(chatLoads, before + 2);
}

// The recipient is checked against the room at the time of sending. While Budi is there his
// identity goes with the message; after he has left, the field is missing and the message is for
// everyone. What goes through the room is just a hint to reload, so the text of a private message
// is not spread there.
TEST_F(MeetRoomTest, ChatToSomeoneWhoLeftGoesToEveryoneAndAnnouncesItself)
{
    const auto state = joined();
    room().addParticipant(u"budi"_s, u"Budi"_s);
    state->sendChat(u"  Halo  "_s, u"budi"_s);
    ASSERT_TRUE(settle([&] { return room().sent().size() == 1; }));
    EXPECT_EQ(bodyOf("POST", kBase + u"/messages"_s)["recipientIdentity"], "budi");
    EXPECT_EQ(room().sent()[0].payload, R"({"kind":"chat-updated"})");
    EXPECT_TRUE(room().sent()[0].reliable);
    room().removeParticipant(u"budi"_s);
    state->sendChat(u"Lagi"_s, u"budi"_s);
    ASSERT_TRUE(settle([&] { return room().sent().size() == 2; }));
    EXPECT_FALSE(bodyOf("POST", kBase + u"/messages"_s).contains("recipientIdentity"));
    EXPECT_EQ(bodyOf("POST", kBase + u"/messages"_s)["body"], "Lagi");
}

// A message is sent once, its text stays with the sheet until the server has it, and a
// refusal leaves it there to send again.
TEST_F(MeetRoomTest, ChatKeepsItsTextUntilTheServerTakesIt)
{
    const auto state = joined();
    int cleared = 0;
    QObject::connect(state.get(), &MeetRoomScreenState::chatSent, [&] { ++cleared; });
    // Takes the place of the fixture's handler for this route, first with a refusal and later with
    // an acceptance.
    backend.onJson("POST", kBase + u"/messages"_s, 500, {{"error", "Server sibuk"}});
    state->sendChat(u"Halo"_s, QString());
    EXPECT_TRUE(state->isChatSending());
    // Pressed before the first answer can have been taken in, so the sending flag is what has to
    // stop it. The count is checked after the first one has finished.
    state->sendChat(u"Halo"_s, QString());
    ASSERT_TRUE(settle([&] { return !state->isChatSending(); }));
    EXPECT_EQ(backend.count("POST", kBase + u"/messages"_s), 1) << "a second press while sending";
    EXPECT_EQ(cleared, 0);

    backend.onJson("POST", kBase + u"/messages"_s, 200, {{"ok", true}});
    state->sendChat(u"Halo"_s, QString());
    ASSERT_TRUE(settle([&] { return cleared == 1; }));
    EXPECT_FALSE(state->isChatSending());
}

TEST_F(MeetRoomTest, ReactionsAndHandsShowAtOnceAndGoOut)
{
    const auto state = joined();
    state->react(u"🎉"_s);
    state->toggleHand();
    ASSERT_TRUE(settle([&] { return room().sent().size() == 2; }));
    // Payloads are compared as text, so the order of the keys and the absence of spaces are part
    // of what is expected.
    EXPECT_EQ(room().sent()[0].payload, R"({"kind":"reaction","emoji":"🎉"})");
    EXPECT_EQ(room().sent()[1].payload, R"({"kind":"hand","active":true})");
    // The user's own reaction is labelled "Anda", while the own hand carries the name from the
    // join answer, although the page was given "Dewi".
    EXPECT_EQ(state->reactions()[0].toMap().value(u"name"_s), u"Anda"_s);
    EXPECT_EQ(state->hands()[0].toMap().value(u"identity"_s), u"me"_s);
    EXPECT_EQ(state->hands()[0].toMap().value(u"name"_s), u"Dewi Contoh"_s);
    EXPECT_TRUE(state->participants()[0].toMap().value(u"hand"_s).toBool());
    // Old reactions are removed by the one-second ticker. At 3 s the reaction is younger than 3.6
    // s and stays; the next tick is at 4 s, so that is when it goes.
    env.clock.advance(3s);
    EXPECT_EQ(state->reactions().size(), 1);
    env.clock.advance(1s);
    EXPECT_TRUE(state->reactions().isEmpty()) << "gone at the first tick past 3.6 s";
    state->toggleHand();
    EXPECT_TRUE(state->hands().isEmpty());
}

TEST_F(MeetRoomTest, RecordingNoticesOnlyOnAChange)
{
    recording = {{"active", true}, {"id", "r1"}, {"mode", "audio"}};
    const auto state = joined();
    QSignalSpy toasts(state.get(), &MeetRoomScreenState::toast);
    ASSERT_TRUE(settle([&] { return state->recording(); }));
    EXPECT_EQ(state->recordingMode(), u"audio"_s);
    EXPECT_EQ(toasts.size(), 0) << "the first status gives no notice";
    recording = {{"active", false}};
    // One poll interval of the recording status. The answer has changed from active to inactive,
    // which is the kind of change that gives a notice.
    env.clock.advance(8s);
    ASSERT_TRUE(settle([&] { return !state->recording(); }));
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0].toString(), u"Rekaman dihentikan."_s);
    EXPECT_FALSE(state->recordingId());
}

TEST_F(MeetRoomTest, ModeratorsHearOnlyNewGuestsAndMembersNeverPoll)
{
    guests = Json::array({{{"id", "g1"}, {"name", "Tamu"}}});
    auto member = joined();
    // Longer than two intervals of the guest poll, so a poll running for a member would have shown
    // itself by now.
    env.clock.advance(5s);
    EXPECT_EQ(requestsTo(kBase + u"/waiting"_s), 0);
    // Promoted by the server: the poll starts, its first load does not announce anyone.
    room().receiveData(R"({"kind":"moderator","identity":"me"})");
    ASSERT_TRUE(settle([&] { return member->waitingCount() == 1; }));
    EXPECT_TRUE(member->newGuest().isEmpty());
    guests.push_back({{"id", "g2"}, {"name", "Dua"}});
    guests.push_back({{"id", "g3"}, {"name", "Tiga"}});
    // One interval of the guest poll. The new list has g2 and g3 that the last one lacked; the
    // banner has room for one and takes the first in the list.
    env.clock.advance(2200ms);
    ASSERT_TRUE(settle([&] { return member->waitingCount() == 3; }));
    EXPECT_EQ(member->newGuest().value(u"id"_s), u"g2"_s) << "two newcomers: the first is shown";
    // Removes g2, which stands at index 1, and leaves g1 and g3. The banner empties and does not
    // move on to g3, who was already in the list before.
    guests.erase(1);
    env.clock.advance(2200ms);
    ASSERT_TRUE(settle([&] { return member->waitingCount() == 2; }));
    EXPECT_TRUE(member->newGuest().isEmpty()) << "gone from the list, gone from the banner";
}

// A pin and a raised hand belong to a person who is present and go with them. The spotlight was
// set for everyone by the host, so it keeps its value even when nobody in the room matches it.
TEST_F(MeetRoomTest, LeavingParticipantsTakeTheirPinAndHandButNotTheSpotlight)
{
    const auto state = joined();
    room().addParticipant(u"budi"_s, u"Budi"_s);
    room().addParticipant(u"sari"_s, u"Sari"_s);
    room().addParticipant(u"host"_s, u"Hana"_s, uR"({"role":"host"})"_s);
    room().receiveData(R"({"kind":"hand","active":true})", u"budi"_s);
    room().receiveData(R"({"kind":"spotlight","identity":"sari"})", u"host"_s);
    state->togglePin(u"budi"_s);
    // An index into the participant list: the user is at 0 and Budi, who was added first, at 1.
    // The pin wins here over the spotlight on Sari.
    EXPECT_EQ(state->arrangement().value(u"main"_s), 1);
    room().removeParticipant(u"budi"_s);
    room().removeParticipant(u"sari"_s);
    EXPECT_FALSE(state->pinned());
    EXPECT_TRUE(state->hands().isEmpty());
    EXPECT_EQ(state->spotlight(), u"sari"_s);
    // The spotlit person is gone: two remain, the duo.
    EXPECT_EQ(state->arrangement().value(u"kind"_s), u"duo"_s);
}

TEST_F(MeetRoomTest, TilesShowOnlyLiveTracks)
{
    const auto state = joined({{u"name"_s, u"Dewi"_s}, {u"cam"_s, true}});
    room().addParticipant(u"budi"_s, u""_s);
    // The two tracks fail to be live in different ways: the camera is subscribed but muted, the
    // microphone is not muted but not subscribed. Neither may count as on.
    room().publishTrack(u"budi"_s, SfuTrackSource::Camera, true);
    room().publishTrack(u"budi"_s, SfuTrackSource::Microphone, false, false);
    // Reported as speaking by the room, yet the tile does not say so, because his microphone is
    // not on for this user.
    room().setSpeaking({u"budi"_s});
    room().setQuality(u"budi"_s, core::SfuConnectionQuality::Poor);
    const auto tiles = state->participants();
    ASSERT_EQ(tiles.size(), 2);
    const auto me = tiles[0].toMap();
    EXPECT_EQ(me.value(u"name"_s), u"Dewi (Anda)"_s);
    EXPECT_TRUE(me.value(u"camera"_s).toBool());
    const auto budi = tiles[1].toMap();
    EXPECT_EQ(budi.value(u"name"_s), u"budi"_s);
    EXPECT_EQ(budi.value(u"initials"_s), u"B"_s);
    EXPECT_FALSE(budi.value(u"camera"_s).toBool()) << "a muted camera shows the avatar";
    EXPECT_FALSE(budi.value(u"micOn"_s).toBool()) << "an unsubscribed microphone is not on";
    EXPECT_FALSE(budi.value(u"speaking"_s).toBool());
    EXPECT_EQ(budi.value(u"quality"_s), u"poor"_s);
    // Published with the default flags, so it is live. A shared screen takes the stage, with
    // Budi's index 1 as the main tile.
    room().publishTrack(u"budi"_s, SfuTrackSource::ScreenShare);
    EXPECT_EQ(state->arrangement(),
              (QVariantMap{{u"kind"_s, u"stage"_s}, {u"main"_s, 1}, {u"screen"_s, true}}));
}

TEST_F(MeetRoomTest, EndingForAllAsksTheServerThenTellsTheRoomThenLeaves)
{
    // The handler captures this by reference, so the same route first refuses and later accepts.
    // The error text is sent with the 200 as well and then has no effect.
    int endStatus = 500;
    backend.on("PATCH", kBase, [&](const RecordedRequest &, Responder r) {
        r.json(endStatus, {{"error", "Tidak boleh"}});
    });
    const auto state = joined();
    QSignalSpy toasts(state.get(), &MeetRoomScreenState::toast);
    state->endForAll();
    ASSERT_TRUE(settle([&] { return toasts.size() == 1; }));
    EXPECT_EQ(toasts[0][0].toString(), u"Tidak boleh"_s);
    EXPECT_TRUE(room().sent().empty()) << "nothing is announced when the server refused";
    EXPECT_EQ(state->phase(), u"connected"_s);

    endStatus = 200;
    state->endForAll();
    ASSERT_TRUE(settle([&] { return state->phase() == u"ended"_s; }));
    EXPECT_EQ(bodyOf("PATCH", kBase)["action"], "end");
    // Exactly one message shows that the refused attempt announced nothing and that the accepted
    // one told the others before leaving. Otherwise they would see no reason for the end until the
    // server closed the room.
    ASSERT_EQ(room().sent().size(), 1u);
    EXPECT_EQ(room().sent()[0].payload, R"({"kind":"meeting-ended"})");
    EXPECT_EQ(state->error(), u"Meeting diakhiri."_s);
    EXPECT_FALSE(state->canRejoin());
}

TEST_F(MeetRoomTest, RecordingStartsAndStopsThroughTheServerAndTellsTheRoom)
{
    // The id made up here has to come back twice: in the message to the room and in the request
    // that stops the recording. That shows the screen uses the server's id.
    backend.on("POST", kBase + u"/recordings"_s, [](const RecordedRequest &q, Responder r) {
        if (q.json().value("action", "") == "start")
            r.json(200, {{"recording", {{"id", "rec-7"}}}});
        else
            r.json(200, {{"ok", true}});
    });
    const auto state = joined();
    // The status route goes on answering "inactive" during this test. With the first poll done and
    // the clock standing still, no later poll can overwrite the started recording.
    ASSERT_TRUE(settle([&] { return requestsTo(kBase + u"/recording-status"_s) == 1; }));
    QSignalSpy toasts(state.get(), &MeetRoomScreenState::toast);
    state->startRecording(u"audio"_s);
    ASSERT_TRUE(settle([&] { return !state->recordingBusy() && state->recording(); }));
    ASSERT_EQ(room().sent().size(), 1u);
    EXPECT_EQ(room().sent()[0].payload,
              R"({"kind":"recording","active":true,"id":"rec-7","mode":"audio"})");
    ASSERT_EQ(toasts.size(), 1) << "the starter is not told its own recording runs";
    EXPECT_EQ(toasts[0][0].toString(), u"Rekaman audio hemat dimulai."_s);

    state->stopRecording();
    ASSERT_TRUE(settle([&] { return !state->recordingBusy() && !state->recording(); }));
    EXPECT_EQ(bodyOf("POST", kBase + u"/recordings"_s)["recordingId"], "rec-7");
    EXPECT_EQ(room().sent()[1].payload, R"({"kind":"recording","active":false})");
    // One notice for the start and two for the stop: that recording has ended, then that the file
    // is being finished.
    ASSERT_EQ(toasts.size(), 3);
    EXPECT_EQ(toasts[1][0].toString(), u"Rekaman dihentikan."_s);
    EXPECT_EQ(toasts[2][0].toString(), u"Rekaman sedang difinalisasi dan dikirim ke VelDrive."_s);
}

TEST_F(MeetRoomTest, ModeratorsDecideGuestsAndModerateOthersButNeverThemselves)
{
    backend.on("PATCH", kBase + u"/waiting/g1"_s, [](const RecordedRequest &, Responder r) {
        r.json(200, {{"ok", true}});
    });
    backend.on("POST", kBase + u"/moderate"_s, [](const RecordedRequest &, Responder r) {
        r.json(200, {{"ok", true}});
    });
    // Set before joining, since the role is taken from the join answer.
    joinAnswer["role"] = "moderator";
    const auto state = joined();
    room().addParticipant(u"budi"_s, u"Budi"_s);
    QSignalSpy toasts(state.get(), &MeetRoomScreenState::toast);

    // A guest without a name is called "Tamu" in the notice.
    state->decideGuest({{u"id"_s, u"g1"_s}, {u"name"_s, u""_s}}, true);
    ASSERT_TRUE(settle([&] { return toasts.size() == 1; }));
    EXPECT_EQ(bodyOf("PATCH", kBase + u"/waiting/g1"_s)["action"], "admit");
    EXPECT_EQ(toasts[0][0].toString(), u"Tamu diizinkan masuk."_s);

    // Gives no answer to wait for, so it is checked through the next action: when that one's
    // notice has come, a single request has reached the route, and it names Budi.
    state->participantAction(u"me"_s, u"mute"_s);
    state->participantAction(u"budi"_s, u"request_camera"_s);
    ASSERT_TRUE(settle([&] { return toasts.size() == 2; }));
    EXPECT_EQ(requestsTo(kBase + u"/moderate"_s), 1) << "no moderation of oneself";
    EXPECT_EQ(bodyOf("POST", kBase + u"/moderate"_s)["identity"], "budi");
    EXPECT_EQ(toasts[1][0].toString(), u"Permintaan kamera dikirim ke Budi."_s);

    // The spotlight goes to everyone; choosing it again clears it for everyone.
    state->participantAction(u"budi"_s, u"spotlight"_s);
    state->participantAction(u"budi"_s, u"spotlight"_s);
    ASSERT_TRUE(settle([&] { return room().sent().size() == 2; }));
    EXPECT_EQ(room().sent()[0].payload, R"({"kind":"spotlight","identity":"budi"})");
    EXPECT_EQ(room().sent()[1].payload, R"({"kind":"spotlight","identity":""})");
    EXPECT_FALSE(state->spotlight());
}

TEST_F(MeetRoomTest, MembersCannotModerate)
{
    const auto state = joined();
    room().addParticipant(u"budi"_s, u"Budi"_s);
    // The three moderator actions must leave no request and no room message. The pin comes last
    // and does work, which shows that the refusals depend on the action and not on the user being
    // barred altogether.
    state->participantAction(u"budi"_s, u"remove"_s);
    state->participantAction(u"budi"_s, u"spotlight"_s);
    state->decideGuest({{u"id"_s, u"g1"_s}}, true);
    state->participantAction(u"budi"_s, u"pin"_s);
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(requestsTo(kBase + u"/moderate"_s), 0);
    EXPECT_EQ(requestsTo(kBase + u"/waiting/g1"_s), 0);
    EXPECT_TRUE(room().sent().empty());
    EXPECT_EQ(state->pinned(), u"budi"_s) << "pinning is everyone's own choice";
}

TEST_F(MeetRoomTest, RunningTimeCountsFromTheEarliestJoinWithinADay)
{
    // Hours appear once there are any and are not padded: 10925 seconds are 3 hours, 2 minutes and
    // 5 seconds, "3:02:05". Below an hour the minutes have two digits.
    for (const auto &[seconds, text] : {std::pair{0, "00:00"}, std::pair{65, "01:05"},
                                        std::pair{3 * 3600 + 2 * 60 + 5, "3:02:05"}})
        EXPECT_EQ(MeetRoomScreenState::formatElapsed(seconds), QString::fromUtf8(text));

    const auto state = joined();
    const QDateTime now = env.clock.now();
    room().addParticipant(u"lama"_s, u"Lama"_s);
    // A join time two days back is older than the one-day limit and is left out; counting from it
    // would give more than 48 hours. The earliest one that counts is 600 seconds back, and with
    // the 5 seconds moved below that is 605, or "10:05".
    room().setJoinedAt(u"lama"_s, now.addDays(-2));
    room().addParticipant(u"awal"_s, u"Awal"_s);
    room().setJoinedAt(u"awal"_s, now.addSecs(-600));
    env.clock.advance(5s);
    EXPECT_EQ(state->elapsed(), u"10:05"_s);
}

TEST_F(MeetRoomTest, RaisedHandsBannerTitle)
{
    const auto state = joined();
    room().addParticipant(u"budi"_s, u"Budi"_s);
    // Has the same name as this user in the join answer but another identity, so telling hands
    // apart by name would take this one for the user's own.
    room().addParticipant(u"kembar"_s, u"Dewi Contoh"_s);
    const auto hand = [&](const QString &who, bool up) {
        room().receiveData(
            up ? R"({"kind":"hand","active":true})" : R"({"kind":"hand","active":false})", who);
    };
    state->toggleHand();
    EXPECT_EQ(state->handTitle(), u"Tangan Anda terangkat"_s);
    EXPECT_TRUE(state->onlyMyHand());
    // With two hands up, the other person is named first and the rest, here the user's own,
    // becomes "+1".
    hand(u"budi"_s, true);
    EXPECT_EQ(state->handTitle(), u"Budi mengangkat tangan · +1"_s);
    EXPECT_FALSE(state->onlyMyHand());
    state->toggleHand();
    hand(u"budi"_s, false);
    hand(u"kembar"_s, true);
    EXPECT_EQ(state->handTitle(), u"Dewi Contoh mengangkat tangan"_s) << "a namesake still counts";
}

} // namespace
} // namespace velto::meet::test

namespace velto::meet::test {
namespace {

// Takes the first argument of each toast, its text, and leaves out the flag that comes with it.
// The order is kept, so a comparison also fixes the sequence of notices.
QStringList texts(const QSignalSpy &toasts)
{
    QStringList list;
    for (const auto &t : toasts)
        list.append(t[0].toString());
    return list;
}

TEST_F(MeetRoomTest, TheServerStateDecidesWhereTranscriptionRuns)
{
    joinAnswer["role"] = "host";
    EXPECT_FALSE(open()->localAllowed()) << "nothing runs on the device before the server answers";
    // Server mode and permission to run on the device are separate answers. When the server is
    // enabled but not available both are true: the device may fill in while the label says it is
    // waiting. The prompt needs a server that is available and not yet enabled. A fractional line
    // count is cut, 12.7 to 12.
    struct Case
    {
        std::optional<Json> server;
        bool serverMode;
        bool local;
        bool prompt;
        const char *label;
    } cases[] = {
        {Json{{"configured", true}, {"available", true}, {"enabled", false}}, true, false, true,
         "Notulensi"},
        {Json{{"configured", true}, {"available", false}, {"enabled", false}}, false, true, false,
         "Notulensi"},
        {Json{{"configured", true}, {"available", false}, {"enabled", true}}, true, true, false,
         "Notulensi (menunggu)"},
        {Json{{"configured", true}, {"enabled", true}, {"active", true}, {"lines", 12.7}}, true,
         false, false, "Notulensi · 12"},
        {Json{{"configured", false}}, false, true, false, "Notulensi"},
        // A failed first poll counts as a server without transcription.
        {std::nullopt, false, true, false, "Notulensi"},
    };
    // joined() returns once the first transcription poll has been answered or has failed, so the
    // values below are the decided ones and not those from before the answer.
    for (const auto &c : cases) {
        serverTx = c.server;
        const auto state = joined();
        const std::string what = c.server ? c.server->dump() : "failed";
        EXPECT_EQ(state->serverMode(), c.serverMode) << what;
        EXPECT_EQ(state->localAllowed(), c.local) << what;
        EXPECT_EQ(state->txPrompt(), c.prompt) << what;
        EXPECT_EQ(state->transcriptionLabel(), QString::fromUtf8(c.label)) << what;
    }
}

TEST_F(MeetRoomTest, TheAutomaticMinutesPromptComesOnceAndGoesWhenTheServerTranscribes)
{
    joinAnswer["role"] = "host";
    serverTx = Json{{"configured", true}, {"available", true}, {"enabled", false}};
    const auto state = joined();
    QSignalSpy toasts(state.get(), &MeetRoomScreenState::toast);
    ASSERT_TRUE(state->txPrompt());
    state->dismissTxPrompt();
    // The later answer differs in its line count, so that the test sees when it has been taken.
    (*serverTx)["lines"] = 3;
    // The server's message makes the screen load the state at once, without waiting for a poll.
    // Together with the first poll that makes two loads.
    room().receiveData(R"({"kind":"transcription"})");
    ASSERT_TRUE(settle([&] { return state->serverTxLines() == 3; }));
    EXPECT_EQ(txLoads, 2);
    EXPECT_FALSE(state->txPrompt()) << "a later answer does not ask again";
    // A line of the server's transcription counts at once; a participant's line does not.
    room().addParticipant(u"budi"_s, u"Budi"_s);
    room().receiveData(R"({"kind":"transcript","text":"Baris dari server","name":"Budi"})");
    // 3 from the load plus the line that came without a sender. The count is raised on the spot:
    // txLoads stays at 2 below, so no reload was behind it.
    EXPECT_EQ(state->serverTxLines(), 4);
    room().receiveData(R"({"kind":"transcript","text":"Baris saya"})", u"budi"_s);
    EXPECT_EQ(state->serverTxLines(), 4);
    EXPECT_EQ(txLoads, 2);

    // The request goes out and the handler stores the new value, so the load that follows finds
    // transcription enabled. The busy flag holds off the second tap, which would otherwise ask for
    // the opposite.
    state->toggleTranscribe();
    EXPECT_TRUE(state->txBusy());
    state->toggleTranscribe();
    ASSERT_TRUE(settle([&] { return !state->txBusy(); }));
    EXPECT_EQ(bodyOf("POST", kBase + u"/transcription"_s), (Json{{"enabled", true}}));
    EXPECT_TRUE(state->serverTxEnabled());
    EXPECT_EQ(texts(toasts),
              (QStringList{u"Transkripsi server aktif untuk semua peserta."_s,
                           u"Transkripsi aktif — ucapan peserta saat mikrofon menyala dicatat "
                           u"sebagai teks untuk notulensi. Audio tidak disimpan."_s}))
        << "the second tap while busy is ignored";
}

TEST_F(MeetRoomTest, AMemberInServerModeIsOnlyTold)
{
    serverTx = Json{{"configured", true}, {"available", true}, {"enabled", true}, {"lines", 12}};
    const auto state = joined();
    QSignalSpy toasts(state.get(), &MeetRoomScreenState::toast);
    state->toggleTranscribe();
    serverTx = Json{{"configured", true}, {"available", true}, {"enabled", false}};
    room().receiveData(R"({"kind":"transcription"})");
    ASSERT_TRUE(settle([&] { return !state->serverTxEnabled(); }));
    state->toggleTranscribe();
    EXPECT_EQ(texts(toasts),
              (QStringList{u"Transkripsi server aktif (diatur host) · 12 baris tercatat."_s,
                           u"Transkripsi meeting dimatikan."_s,
                           u"Transkripsi diatur oleh host/moderator. Minta host menyalakan "
                           u"Notulensi."_s}));
    // One GET from joining and one after the room message. The counter takes in every method, so a
    // POST by this member would have made it three.
    EXPECT_EQ(requestsTo(kBase + u"/transcription"_s), 2) << "no change was asked of the server";
    EXPECT_FALSE(state->transcriber());
}

TEST_F(MeetRoomTest, DeviceTranscriptionFollowsTheWishAndStopsWhenTheServerTakesOver)
{
    // The stored wish makes the transcriber start by itself after joining, provided the server
    // leaves the work to the device. It has to be stored before joined().
    core::Prefs::instance().setText(u"meet.transcript"_s, u"on"_s);
    serverTx = Json{{"configured", true}, {"available", false}};
    const auto state = joined();
    QSignalSpy toasts(state.get(), &MeetRoomScreenState::toast);
    EXPECT_EQ(env.clock.pendingTimers().front(), 1000) << "the ticker";
    EXPECT_FALSE(state->transcriber());
    // The automatic start is delayed, so no transcriber exists right after joining; by 1.4 seconds
    // it has been made and is listening.
    env.clock.advance(1400ms);
    ASSERT_TRUE(state->transcriber());
    EXPECT_EQ(state->txStatus(), u"listening"_s);
    EXPECT_TRUE(toasts.isEmpty()) << "an automatic start says nothing";

    // An interim result shows as a caption with an ellipsis. The final one below takes its place,
    // so there is still one line, and it is the one that is saved and sent to the room.
    recognizer.say(u"halo"_s, false);
    EXPECT_EQ(state->captionLines().back().toMap().value(u"text"_s), u"halo…"_s);
    recognizer.say(u"halo semua"_s, true);
    ASSERT_TRUE(settle([&] { return state->linesSaved() == 1; }));
    EXPECT_EQ(savedLines, QStringList{u"halo semua"_s});
    EXPECT_EQ(room().sent().back().payload, R"({"kind":"transcript","text":"halo semua"})");
    EXPECT_EQ(state->captionLines().size(), 1);
    EXPECT_EQ(state->transcriptionLabel(), u"Notulensi · 1"_s);
    // A final result ends a listening run and the next one begins after a pause. Without this step
    // the interim line below would have no run to arrive in.
    env.clock.advance(650ms); // the next listening run
    EXPECT_EQ(state->txStatus(), u"listening"_s);
    ASSERT_TRUE(settle([&] { return !reports.empty(); }));
    EXPECT_EQ(reports[0], (Json{{"state", "started"}, {"platform", "web"}}));

    // Leaves an interim line on screen when the server takes over. Stopping has to remove it, as
    // no final result will ever replace it; the finished line stays.
    recognizer.say(u"sedang bicara"_s, false);
    serverTx = Json{{"configured", true}, {"available", true}, {"enabled", true}, {"active", true}};
    room().receiveData(R"({"kind":"transcription"})");
    ASSERT_TRUE(settle([&] { return !state->transcriber()->active(); }));
    EXPECT_EQ(state->txStatus(), u"off"_s);
    EXPECT_EQ(state->captionLines().size(), 1) << "the interim line went";
    // Counted after a later round trip to the server, which a second report sent with the
    // second run would have come before.
    EXPECT_EQ(reports.size(), 1u) << "started is reported once, not on every run";
}

TEST_F(MeetRoomTest, TheToggleStartsTheDeviceTranscriberAndSaysSo)
{
    serverTx = Json{{"configured", false}};
    const auto state = joined({{u"name"_s, u"Dewi"_s}, {u"mic"_s, false}});
    QSignalSpy toasts(state.get(), &MeetRoomScreenState::toast);
    // The wish is stored and the transcriber exists at once, but with the microphone off it is
    // paused. Switching the microphone on takes it through a short connecting state, and after 250
    // ms it listens.
    state->toggleTranscribe();
    EXPECT_EQ(core::Prefs::instance().text(u"meet.transcript"_s), u"on"_s);
    EXPECT_EQ(state->txStatus(), u"paused"_s);
    EXPECT_EQ(state->transcriptionLabel(), u"Dijeda (mute)"_s);
    state->toggleMic();
    ASSERT_TRUE(settle([&] { return state->micEnabled(); }));
    EXPECT_EQ(state->transcriptionLabel(), u"Menghubungkan…"_s);
    env.clock.advance(250ms);
    EXPECT_EQ(state->txStatus(), u"listening"_s);
    state->toggleTranscribe();
    EXPECT_FALSE(state->transcriber()->active());
    EXPECT_EQ(core::Prefs::instance().text(u"meet.transcript"_s), u"off"_s);
    EXPECT_EQ(texts(toasts),
              (QStringList{u"Transkripsi perangkat aktif — dijeda sampai mikrofon dinyalakan."_s,
                           u"Transkripsi perangkat aktif. Ucapan Anda dicatat untuk notulensi."_s,
                           u"Transkripsi otomatis dinonaktifkan."_s}));

    // Without a recogniser the wish ends for this room only and the server hears why.
    recognizer.setUsable(false);
    const auto other = joined();
    QSignalSpy otherToasts(other.get(), &MeetRoomScreenState::toast);
    other->toggleTranscribe();
    EXPECT_FALSE(other->transcribeOn());
    EXPECT_EQ(core::Prefs::instance().text(u"meet.transcript"_s), u"on"_s);
    EXPECT_EQ(texts(otherToasts),
              QStringList{u"Pengenalan suara tidak tersedia di perangkat ini."_s});
    EXPECT_TRUE(otherToasts[0][1].toBool());
    // The first report is the "started" of the earlier state, so the error is the second.
    ASSERT_TRUE(settle([&] { return reports.size() == 2; }));
    EXPECT_EQ(reports.back().value("state", ""), "error");
}

TEST_F(MeetRoomTest, LinesThatFailToSaveAreToldOnTheFirstAndEveryTenth)
{
    serverTx = Json{{"configured", false}};
    saveFails = true;
    const auto state = joined();
    state->toggleTranscribe();
    QSignalSpy toasts(state.get(), &MeetRoomScreenState::toast);
    for (int i = 1; i <= 20; ++i) {
        // Each final line ends a run, so the recogniser needs its pause before it can take the
        // next. Twenty rounds make 13 seconds.
        env.clock.advance(650ms);
        recognizer.say(u"baris "_s + QString::number(i), true);
    }
    // The twentieth failure is the last answer there is: nothing can be told after it.
    ASSERT_TRUE(settle([&] {
        return savedLines.size() == 20 && !toasts.isEmpty() &&
               toasts.back().at(0).toString().startsWith(u"Transkrip gagal disimpan (20 "_s);
    }));
    // "penuh" is the error text of the fixture's refusal, so the notice passes on the server's
    // reason. Of twenty failures, numbers 1, 10 and 20 are told.
    const QString tail = u" baris): penuh"_s;
    EXPECT_EQ(texts(toasts), (QStringList{u"Transkrip gagal disimpan (1"_s + tail,
                                          u"Transkrip gagal disimpan (10"_s + tail,
                                          u"Transkrip gagal disimpan (20"_s + tail}));
    EXPECT_EQ(state->linesSaved(), 0);
    // The limit of three visible captions applies, and the last three are less than two seconds
    // old, so none has expired.
    EXPECT_EQ(state->captionLines().size(), 3) << "captions went out all the same";
}

TEST_F(MeetRoomTest, AMinuteOfSilenceWithTheMicrophoneOnIsReportedOnce)
{
    serverTx = Json{{"configured", true}, {"available", false}};
    const auto state = joined();
    state->toggleTranscribe();
    ASSERT_TRUE(settle([&] { return reports.size() == 1; })) << "started";
    QSignalSpy toasts(state.get(), &MeetRoomScreenState::toast);
    // One second short of the minute, so nothing may be said yet. The next step goes on to 179
    // seconds, nearly three minutes of silence, and still brings a single report and a single
    // notice.
    env.clock.advance(59s);
    EXPECT_TRUE(toasts.isEmpty());
    env.clock.advance(120s);
    ASSERT_TRUE(settle([&] { return reports.size() == 2; }));
    EXPECT_EQ(reports[1], (Json{{"state", "no-audio"},
                                {"platform", "web"},
                                {"detail", "Tidak ada ucapan tertangkap selama 60 detik dengan "
                                           "mikrofon menyala"}}));
    EXPECT_EQ(texts(toasts),
              QStringList{u"Pengenal suara perangkat belum menangkap ucapan apa pun — di Android "
                          u"mikrofon sedang dipakai panggilan. Minta host menyalakan transkripsi "
                          u"server."_s});
}

TEST_F(MeetRoomTest, AudioRouteCameraSwitchAndUnpin)
{
    const auto state = joined({{u"name"_s, u"Dewi"_s}, {u"cam"_s, true}});
    QSignalSpy toasts(state.get(), &MeetRoomScreenState::toast);
    // Switches between the two built-in outputs. The first notice names the earpiece, so the room
    // had started on the speaker.
    state->audioRoute();
    state->audioRoute();
    EXPECT_EQ(texts(toasts), (QStringList{u"Audio lewat earpiece"_s, u"Audio lewat speaker"_s}));

    // An output with an empty label gets words chosen by its id, while the headset keeps the name
    // it came with. The list is shown in the order given here.
    state->setOutputs({{u"speaker"_s, u""_s},
                       {u"usb-bluetooth-1"_s, u"Headset BT"_s},
                       {u"wired-2"_s, u""_s},
                       {u"earpiece"_s, u""_s}});
    state->chooseOutput(u"usb-bluetooth-1"_s);
    EXPECT_EQ(room().audioOutput(), u"usb-bluetooth-1"_s);
    EXPECT_FALSE(state->speakerOn());
    QStringList shown;
    // The star marks the selected entry, so one list comparison checks labels, order and selection
    // together.
    for (const auto &o : state->audioOutputs())
        shown.append(o.toMap().value(u"label"_s).toString() +
                     (o.toMap().value(u"selected"_s).toBool() ? u"*"_s : u""_s));
    EXPECT_EQ(shown, (QStringList{u"Speaker"_s, u"Headset BT*"_s, u"Headset kabel"_s,
                                  u"Earpiece (telepon)"_s}));

    // The preference changes after the camera has switched, so it is awaited first and the capture
    // settings are read afterwards. The second call goes back to the front camera, which shows
    // that the choice is a toggle.
    state->switchCamera();
    ASSERT_TRUE(settle([&] { return state->joinPrefs()->backCamera; }));
    EXPECT_EQ(room().lastCameraCapture()->facing, core::SfuCameraFacing::Back);
    state->switchCamera();
    ASSERT_TRUE(settle([&] { return !state->joinPrefs()->backCamera; }));
    EXPECT_EQ(room().lastCameraCapture()->facing, core::SfuCameraFacing::Front);

    state->togglePin(u"me"_s);
    state->unpin();
    EXPECT_FALSE(state->pinned());
}

} // namespace
} // namespace velto::meet::test
