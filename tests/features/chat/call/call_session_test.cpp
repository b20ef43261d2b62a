#include "core/notifications/notifs.h"
#include "core/platform/phone_services.h"
#include "tests/features/chat/call/call_fixture.h"
#include "tests/features/chat/call/scripted_media.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::chat::CallMedia;
using velto::chat::CallMediaError;
using velto::chat::CallSession;
using velto::chat::ChatApi;
using velto::chat::test::ScriptedMedia;
using velto::core::Json;
using velto::test::await;

namespace {

CallSession::Inputs outgoing(const QString &type = u"audio"_s)
{
    return {u"k1"_s, type, std::nullopt, false};
}

CallSession::Inputs incoming(const QString &id, bool accepted = false)
{
    return {u"k1"_s, u"audio"_s, id, accepted};
}

class CallSessionTest : public velto::chat::test::CallFixture
{
protected:
    std::unique_ptr<CallSession> session(velto::chat::test::CallUser &user, CallSession::Inputs in,
                                         std::function<void(ScriptedMedia &)> setup = {})
    {
        const QString name = in.incomingCallId ? u"bima"_s : u"ayu"_s;
        auto s =
            std::make_unique<CallSession>(std::move(in), *user.api, *user.realtime, [name, setup] {
                auto media = std::make_unique<ScriptedMedia>();
                media->name = name;
                if (setup)
                    setup(*media);
                return std::unique_ptr<CallMedia>(std::move(media));
            });
        QObject::connect(s.get(), &CallSession::toast, s.get(),
                         [this](const QString &text, bool) { toasts.push_back(text); });
        QObject::connect(s.get(), &CallSession::closeRequested, s.get(), [this] { ++closes; });
        return s;
    }

    static ScriptedMedia &media(const CallSession &s)
    {
        return *static_cast<ScriptedMedia *>(s.media());
    }

    // The caller places a call and waits until its first offer is stored.
    std::unique_ptr<CallSession> placeCall()
    {
        auto s = session(*caller, outgoing());
        s->open();
        EXPECT_TRUE(until([&] { return s->phase() == u"ringing"_s && actionsOf(*s).size() >= 2; }))
            << s->phase().toStdString() << " " << s->endReason().toStdString();
        return s;
    }

    // A call placed by Ayu straight through the API, without a session of hers.
    QString ringingCall(const QString &type = u"audio"_s)
    {
        const Json reply = await(caller->api->startCall(u"k1"_s, type));
        return QString::fromStdString(reply["call"]["id"].get<std::string>());
    }

    std::vector<QString> actionsOf(const CallSession &s) const
    {
        return s.callId() ? calls.actions(*s.callId()) : std::vector<QString>();
    }

    int reads(const QString &callId) const
    {
        return backend.count("GET", u"/chat/api/calls/"_s + callId);
    }

    std::vector<QString> toasts;
    int closes = 0;
};

// Both sides through the back-end with scripted media: the callee takes the offer from the call
// record, its answer comes back over the socket, and an end on one side ends the other.
TEST_F(CallSessionTest, CallerAndCalleeConnectAndEndThroughTheBackEnd)
{
    caller->connectSocket();
    callee->connectSocket();
    auto out = placeCall();
    const QString id = *out->callId();
    EXPECT_TRUE(keepAwake.isOn());
    EXPECT_TRUE(velto::chat::CallCoordinator::instance().holds(id));
    EXPECT_EQ(calls.record(id)["offer"]["sdp"], "offer-ayu+kandidat"); // the gathered one last

    auto in = session(*callee, incoming(id));
    in->open();
    ASSERT_TRUE(until([&] { return in->phase() == u"incoming"_s; }));
    EXPECT_EQ(in->statusLine(), u"Panggilan suara masuk"_s);
    EXPECT_FALSE(in->isCaller());
    in->accept();
    ASSERT_TRUE(until([&] { return out->phase() == u"connecting"_s; }));
    EXPECT_EQ(media(*in).remotes.at(0)["sdp"], "offer-ayu+kandidat");
    EXPECT_EQ(media(*out).remotes.at(0)["sdp"], "answer-bima");
    ASSERT_TRUE(until([&] { return calls.actions(id).back() == u"answer"_s; }));

    // The poll later finds the stored answer too: it is not applied a second time.
    env.clock.advance(CallSession::kPollInterval);
    ASSERT_TRUE(until([&] { return reads(id) >= 1; }));
    QTest::qWait(50);
    EXPECT_EQ(media(*out).remotes.size(), 1u);

    media(*out).connectNow();
    media(*in).connectNow();
    EXPECT_EQ(out->phase(), u"connected"_s);
    EXPECT_EQ(in->statusLine(), u"00:00"_s);
    // The desktop has no picture-in-picture: it never turns on, whatever the call asks.
    EXPECT_FALSE(velto::core::Pip::instance().active());
    env.clock.advance(65s);
    EXPECT_EQ(in->statusLine(), u"01:05"_s);

    out->hangUp();
    EXPECT_EQ(out->endReason(), u"Panggilan selesai."_s);
    ASSERT_TRUE(until([&] { return in->phase() == u"ended"_s; }));
    EXPECT_EQ(in->endReason(), u"Panggilan selesai."_s);
    EXPECT_EQ(calls.actions(id),
              (std::vector<QString>{u"offer"_s, u"offer"_s, u"accept"_s, u"answer"_s, u"end"_s}));
    EXPECT_TRUE(media(*out).released);
    EXPECT_FALSE(keepAwake.isOn());

    EXPECT_EQ(closes, 0);
    env.clock.advance(CallSession::kCloseDelay);
    EXPECT_EQ(closes, 2);
    in->close();
    out->close();
    EXPECT_FALSE(velto::chat::CallCoordinator::instance().isActive());
    EXPECT_EQ(calls.actions(id).size(), 5u); // closing an ended call sends nothing more
}

// An answer that only the poll brings (the socket is down) connects the caller, and candidates
// that came before it are added after it in their order.
TEST_F(CallSessionTest, AnswerFromThePollAndEarlyCandidatesInOrder)
{
    caller->connectSocket();
    auto out = placeCall();
    const QString id = *out->callId();
    for (const char *c : {"c1", "c2", "c3"}) {
        out->onEvent(
            {{"event", "call-signal"},
             {"callId", id.toStdString()},
             {"signal",
              {{"type", "ice"},
               {"candidate", {{"candidate", c}, {"sdpMid", "0"}, {"sdpMLineIndex", 0}}}}}});
    }
    out->onEvent({{"event", "call-signal"},
                  {"callId", "lain"},
                  {"signal", {{"type", "ice"}, {"candidate", {{"candidate", "x"}}}}}});
    EXPECT_TRUE(media(*out).candidates.empty());

    await(callee->api->callAction(id, u"accept"_s, nullptr));
    await(callee->api->callAction(
        id, u"answer"_s,
        std::make_shared<const Json>(Json{{"sdp", "jawaban"}, {"type", "answer"}})));
    EXPECT_EQ(out->phase(), u"ringing"_s);
    env.clock.advance(CallSession::kPollInterval);
    ASSERT_TRUE(until([&] { return out->phase() == u"connecting"_s; }));
    EXPECT_EQ(media(*out).remotes.at(0)["sdp"], "jawaban");
    using Added = std::vector<std::pair<QString, size_t>>;
    EXPECT_EQ(media(*out).candidates, (Added{{u"c1"_s, 1}, {u"c2"_s, 1}, {u"c3"_s, 1}}));

    // A renegotiation offer before the call is connected is ignored.
    out->onEvent({{"event", "call-signal"},
                  {"callId", id.toStdString()},
                  {"signal",
                   {{"type", "offer"},
                    {"description", {{"sdp", "v"}, {"type", "offer"}}},
                    {"mediaType", "video"}}}});
    QTest::qWait(20);
    EXPECT_EQ(media(*out).remotes.size(), 1u);
    EXPECT_FALSE(out->video());
}

struct ServerEnd
{
    const char *status;
    bool byEvent;
    const char *reason;
};

class ServerEndTest : public CallSessionTest, public ::testing::WithParamInterface<ServerEnd>
{};

// How an incoming call ends without this side doing anything: the text says what happened, the
// socket's event and the poll word a cancel differently, and nothing is sent to the server.
TEST_P(ServerEndTest, EndsTheRingingScreenWithoutAnAction)
{
    const ServerEnd c = GetParam();
    if (c.byEvent)
        callee->connectSocket();
    const QString id = ringingCall();
    auto in = session(*callee, incoming(id));
    in->open();
    ASSERT_TRUE(until([&] { return in->phase() == u"incoming"_s; }));
    calls.setStatus(id, QString::fromLatin1(c.status), c.byEvent);
    if (!c.byEvent) {
        EXPECT_EQ(in->phase(), u"incoming"_s);
        env.clock.advance(CallSession::kPollInterval);
    }
    ASSERT_TRUE(until([&] { return in->phase() == u"ended"_s; }));
    EXPECT_EQ(in->endReason(), QString::fromUtf8(c.reason));
    in.reset();
    EXPECT_EQ(calls.actions(id), std::vector<QString>());
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, ServerEndTest,
    ::testing::Values(ServerEnd{"cancelled", true, "Panggilan selesai."},
                      ServerEnd{"cancelled", false, "Panggilan dibatalkan."},
                      ServerEnd{"answered", true, "Dijawab di perangkat lain."},
                      ServerEnd{"answered", false, "Dijawab di perangkat lain."},
                      ServerEnd{"missed", true, "Tidak terjawab."},
                      ServerEnd{"missed", false, "Tidak terjawab."},
                      ServerEnd{"declined", false, "Panggilan ditolak."}));

// An accept that the server refuses (someone answered first, or the call is over) ends the
// screen by what the record says, and sends no "end".
TEST_F(CallSessionTest, RefusedAcceptEndsByTheRecord)
{
    for (const auto &[status, reason] :
         {std::pair{u"answered"_s, u"Dijawab di perangkat lain."_s},
          std::pair{u"cancelled"_s, u"Panggilan sudah berakhir."_s}}) {
        SCOPED_TRACE(status.toStdString());
        const QString id = ringingCall();
        auto in = session(*callee, incoming(id));
        in->open();
        ASSERT_TRUE(until([&] { return in->phase() == u"incoming"_s; }));
        calls.setStatus(id, status, false);
        in->accept();
        ASSERT_TRUE(until([&] { return in->phase() == u"ended"_s; }));
        EXPECT_EQ(in->endReason(), reason);
        in.reset();
        EXPECT_EQ(calls.actions(id), std::vector<QString>{u"accept"_s});
    }
}

// A callee that never finds a stored offer reads the record 30 times, half a second apart, then
// gives up and ends the call on the server.
TEST_F(CallSessionTest, NoStoredOfferAfterThirtyReads)
{
    const QString id = ringingCall();
    auto in = session(*callee, incoming(id, true));
    in->open(); // accepted outside the screen: no ringing
    ASSERT_TRUE(until([&] { return in->phase() == u"ended"_s; }));
    EXPECT_EQ(in->endReason(),
              u"Gagal menerima panggilan: Exception: Penawaran panggilan tidak diterima."_s);
    // Each read that finds no offer pauses once; the 2-second poll reads on meanwhile.
    const auto &sleeps = env.clock.sleeps();
    EXPECT_EQ(std::count(sleeps.begin(), sleeps.end(), 500), CallSession::kOfferReads);
    EXPECT_GE(reads(id), 1 + CallSession::kOfferReads);
    EXPECT_EQ(sleeps.front(), 350);
    ASSERT_TRUE(until([&] { return calls.actions(id).size() == 2; }));
    EXPECT_EQ(calls.actions(id), (std::vector<QString>{u"accept"_s, u"end"_s}));
}

TEST_F(CallSessionTest, IncomingCallAlreadyOverNeverShows)
{
    const QString id = ringingCall();
    calls.setStatus(id, u"cancelled"_s, false);
    auto in = session(*callee, incoming(id));
    in->open();
    ASSERT_TRUE(until([&] { return closes == 1; }));
    EXPECT_EQ(in->phase(), u"ended"_s);
    EXPECT_EQ(toasts, std::vector<QString>{u"Panggilan sudah berakhir"_s});
    EXPECT_FALSE(velto::chat::CallCoordinator::instance().isActive());
    EXPECT_TRUE(calls.actions(id).empty());
}

// A call that exists on the server is ended there however this side stops: by closing or
// dropping the screen while it rings, or by a failure after the call was created.
TEST_F(CallSessionTest, ALiveCallIsEndedOnTheServerHoweverTheSessionStops)
{
    {
        auto out = placeCall();
        const QString id = *out->callId();
        out->close();
        ASSERT_TRUE(until([&] { return calls.actions(id).size() == 3; }));
        EXPECT_EQ(calls.actions(id).back(), u"end"_s);
        EXPECT_EQ(calls.record(id)["status"], "cancelled");
    }
    {
        auto out = placeCall();
        const QString id = *out->callId();
        out.reset();
        ASSERT_TRUE(until([&] { return calls.actions(id).size() == 3; }));
        EXPECT_EQ(calls.actions(id).back(), u"end"_s);
    }
    {
        backend.onJson("GET", u"/chat/api/calls/config"_s, 500, {{"error", "Konfigurasi gagal"}});
        auto out = session(*caller, outgoing());
        out->open();
        ASSERT_TRUE(until([&] { return out->phase() == u"ended"_s; }));
        EXPECT_EQ(out->endReason(), u"Tidak bisa memulai panggilan: Konfigurasi gagal"_s);
        const QString id = *out->callId();
        ASSERT_TRUE(until([&] { return !calls.actions(id).empty(); }));
        EXPECT_EQ(calls.actions(id), std::vector<QString>{u"end"_s});
    }
}

// Ending a call while the server is still creating it: the call it then creates is ended there,
// and nothing of it comes back to the ended screen or keeps a call registered.
TEST_F(CallSessionTest, HangingUpWhileTheCallIsBeingCreatedEndsItForGood)
{
    const auto create = backend.handlerFor("POST", u"/chat/api/calls"_s);
    std::optional<std::pair<velto::test::RecordedRequest, velto::test::Responder>> held;
    backend.on("POST", u"/chat/api/calls"_s,
               [&](const velto::test::RecordedRequest &req, velto::test::Responder r) {
                   held.emplace(req, r);
               });
    auto out = session(*caller, outgoing());
    out->open();
    ASSERT_TRUE(until([&] { return held.has_value(); }));
    out->hangUp();
    EXPECT_EQ(out->phase(), u"ended"_s);
    EXPECT_FALSE(velto::chat::CallCoordinator::instance().isActive());

    create(held->first, held->second);
    const auto endOfCall = [&]() -> QString {
        for (const auto &req : backend.requests()) {
            if (req.method == "PATCH" && req.json().value("action", "") == "end")
                return req.path.section(u'/', 4, 4);
        }
        return {};
    };
    ASSERT_TRUE(until([&] { return !endOfCall().isEmpty(); }));
    const QString id = endOfCall();
    EXPECT_EQ(calls.actions(id), std::vector<QString>{u"end"_s});
    EXPECT_EQ(out->phase(), u"ended"_s);
    EXPECT_EQ(out->endReason(), u"Panggilan selesai."_s);
    EXPECT_FALSE(velto::chat::CallCoordinator::instance().isActive());
    EXPECT_EQ(backend.count("GET", u"/chat/api/calls/config"_s), 0);
}

// Ending an incoming call while its record is still being read: the ended screen neither rings
// again nor, when the call came accepted, opens the microphone.
TEST_F(CallSessionTest, HangingUpWhileTheIncomingCallIsReadStaysEnded)
{
    for (const bool accepted : {false, true}) {
        SCOPED_TRACE(accepted ? "accepted" : "ringing");
        const QString id = ringingCall();
        const QString path = u"/chat/api/calls/"_s + id;
        const auto read = backend.handlerFor("GET", path);
        std::optional<std::pair<velto::test::RecordedRequest, velto::test::Responder>> held;
        backend.on("GET", path,
                   [&](const velto::test::RecordedRequest &req, velto::test::Responder r) {
                       held.emplace(req, r);
                   });
        auto in = session(*callee, incoming(id, accepted));
        in->open();
        ASSERT_TRUE(until([&] { return held.has_value(); }));
        EXPECT_EQ(in->phase(), u"starting"_s);
        in->hangUp();
        read(held->first, held->second);
        backend.on("GET", path, read);
        ASSERT_TRUE(until([&] { return in->hasCallRecord(); }));
        QTest::qWait(20);
        EXPECT_EQ(in->phase(), u"ended"_s);
        EXPECT_EQ(in->endReason(), u"Panggilan selesai."_s);
        EXPECT_EQ(in->media(), nullptr);
        EXPECT_FALSE(velto::chat::CallCoordinator::instance().isActive());
        EXPECT_EQ(calls.actions(id), std::vector<QString>{u"end"_s});
    }
}

TEST_F(CallSessionTest, PlacingFailsWithoutAMicrophone)
{
    auto out = session(*caller, outgoing(u"video"_s), [](ScriptedMedia &m) { m.micFails = true; });
    out->open();
    ASSERT_TRUE(until([&] { return out->phase() == u"ended"_s; }));
    EXPECT_EQ(out->endReason(),
              u"Tidak bisa memulai panggilan: Exception: Izin mikrofon diperlukan."_s);
    EXPECT_EQ(backend.count("POST", u"/chat/api/calls"_s), 0);
}

TEST_F(CallSessionTest, ACameraThatFailsLeavesAnAudioCall)
{
    auto out =
        session(*caller, outgoing(u"video"_s), [](ScriptedMedia &m) { m.cameraFails = true; });
    out->open();
    ASSERT_TRUE(until([&] { return out->phase() == u"ringing"_s; }));
    EXPECT_FALSE(out->video());
    EXPECT_EQ(calls.record(*out->callId())["type"], "audio");
    EXPECT_EQ(toasts, std::vector<QString>{
                          u"Kamera tidak bisa dibuka — panggilan dilanjutkan tanpa video."_s});
}

} // namespace

namespace {

// The callee's own ways out, and what the caller sees of them.
TEST_F(CallSessionTest, DeclineEndsBothSidesAndAFailedConnectionEndsTheCall)
{
    caller->connectSocket();
    callee->connectSocket();
    auto out = placeCall();
    const QString id = *out->callId();
    auto in = session(*callee, incoming(id));
    in->open();
    ASSERT_TRUE(until([&] { return in->phase() == u"incoming"_s; }));
    in->decline();
    EXPECT_EQ(in->endReason(), u"Panggilan ditolak."_s);
    ASSERT_TRUE(until([&] { return out->phase() == u"ended"_s; }));
    EXPECT_EQ(out->endReason(), u"Panggilan ditolak."_s);
    in.reset();
    out.reset();
    EXPECT_EQ(calls.actions(id), (std::vector<QString>{u"offer"_s, u"offer"_s, u"decline"_s}));

    auto again = placeCall();
    const QString second = *again->callId();
    Q_EMIT media(*again).connectionChanged(CallMedia::Connection::Failed);
    EXPECT_EQ(again->endReason(), u"Koneksi terputus."_s);
    ASSERT_TRUE(until([&] { return calls.actions(second).size() == 3; }));
    EXPECT_EQ(calls.actions(second).back(), u"end"_s);
}

// An accept from outside the screen (a notification's answer button) reaches the ringing
// screen of that call only.
TEST_F(CallSessionTest, AnAcceptFromOutsideTheScreenAnswersItsOwnCall)
{
    const QString id = ringingCall(u"video"_s);
    auto in = session(*callee, incoming(id)); // opened as audio: the record says video
    in->open();
    ASSERT_TRUE(until([&] { return in->phase() == u"incoming"_s; }));
    EXPECT_EQ(in->statusLine(), u"Panggilan video masuk"_s);
    EXPECT_TRUE(in->video());
    velto::chat::CallCoordinator::instance().markAccepted(u"lain"_s);
    QTest::qWait(20);
    EXPECT_EQ(in->phase(), u"incoming"_s);
    EXPECT_TRUE(velto::chat::CallCoordinator::instance().markAccepted(id));
    EXPECT_EQ(in->phase(), u"connecting"_s);
    ASSERT_TRUE(until([&] { return !calls.actions(id).empty(); }));
    EXPECT_EQ(calls.actions(id).front(), u"accept"_s);
}

} // namespace

namespace {

// The answer button of a call's notification, pressed while the page of that call is still
// reading the call or already rings: the notification stays until the call is answered (a press
// on a removed one would be lost on the desktop), and the call is answered once.
TEST_F(CallSessionTest, AnAnswerPressedOnTheNotificationWhileThePageOpensIsTakenOnce)
{
    auto &notifs = velto::core::Notifs::instance();
    // As the router does: an accept for a call on screen goes to its page.
    notifs.setOnAcceptCall([](const QString &, const QString &callId, const QString &) {
        velto::chat::CallCoordinator::instance().markAccepted(callId);
    });
    for (const bool duringRead : {true, false}) {
        SCOPED_TRACE(duringRead ? "pressed while the call is read" : "pressed while it rings");
        const QString id = ringingCall();
        notifs.handlePush(Json{{"type", "call"},
                               {"callId", id.toStdString()},
                               {"conversationId", "k1"},
                               {"callType", "audio"},
                               {"callerName", "Ayu"}},
                          false);
        auto &shown = notifications().shown;
        ASSERT_FALSE(shown.empty());
        const auto toast = shown.back();
        ASSERT_EQ(toast.details.buttons.at(0).content, u"Jawab"_s);

        // The page's first read of the call is held until the press has been made.
        const QString recordPath = u"/chat/api/calls/"_s + id;
        std::optional<std::pair<velto::test::RecordedRequest, velto::test::Responder>> held;
        if (duringRead) {
            backend.setGate(
                [&](const velto::test::RecordedRequest &request, velto::test::Responder &r) {
                    if (held || request.method != "GET" || request.path != recordPath)
                        return false;
                    held.emplace(request, r);
                    return true;
                });
        }
        auto in = session(*callee, incoming(id));
        in->open();
        if (duringRead)
            ASSERT_TRUE(until([&] { return held.has_value(); }));
        else
            ASSERT_TRUE(until([&] { return in->phase() == u"incoming"_s; }));
        ASSERT_NE(notifications().onScreen(toast.id), nullptr)
            << "the page removed the notification before the call was answered";

        notifications().respond({toast.details.buttons.at(0).arguments, {}, true, {}});
        if (held) {
            backend.setGate({});
            EXPECT_EQ(in->phase(), u"starting"_s);
            backend.handlerFor("GET", recordPath)(held->first, held->second);
        }
        ASSERT_TRUE(until([&] { return in->phase() == u"connecting"_s; }));
        in->accept(); // the page's own button as well: still one answer
        ASSERT_TRUE(until([&] { return !calls.actions(id).empty(); }));
        const std::vector<QString> actions = calls.actions(id);
        EXPECT_EQ(std::count(actions.begin(), actions.end(), u"accept"_s), 1);
        EXPECT_EQ(notifications().onScreen(toast.id), nullptr);
        in.reset();
    }

    // A ringing page that goes away ends the call, and its notification goes with it.
    const QString id = ringingCall();
    notifs.handlePush(
        Json{{"type", "call"}, {"callId", id.toStdString()}, {"conversationId", "k1"}}, false);
    const int toastId = notifications().shown.back().id;
    auto in = session(*callee, incoming(id));
    in->open();
    ASSERT_TRUE(until([&] { return in->phase() == u"incoming"_s; }));
    in.reset();
    EXPECT_EQ(notifications().onScreen(toastId), nullptr);
    notifs.setOnAcceptCall({});
}

} // namespace
