/*
 * Drives a conversation screen against a fake HTTP backend and a manual clock, and checks what a
 * user would see after sends, live events, searches, menu choices and attachment opens. The
 * fixture registers default answers and builds the realtime and outbox objects; open() then
 * creates the screen, so a test can replace an answer before the first load or after it. Toasts
 * land in two lists through the ChatShell singleton, and rows() flattens the message model into
 * strings. Answers travel through the event loop, so tests wait with waitFor() before reading a
 * result, while debounces and timeouts move with env.clock. The launcher instance and the
 * plain-socket switch are process-wide, and the tests that set them put them back at their end.
 */
#include "features/chat/conversation_screen_state.h"

#include "core/format/formatters.h"
#include "core/network_status.h"
#include "core/platform/launcher.h"
#include "features/chat/chat_link_handlers.h"
#include "features/chat/chat_models.h"
#include "features/chat/chat_outbox.h"
#include "features/chat/chat_realtime.h"
#include "features/chat/chat_shell.h"
#include "features/chat/conversation_message_model.h"
#include "features/chat/conversation_notifications_state.h"
#include "tests/features/chat/chat_test_fixture.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QWebSocket>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::chat::ChatMessage;
using velto::chat::ChatOutbox;
using velto::chat::ChatRealtime;
using velto::chat::ChatShell;
using velto::chat::ConversationScreenState;
using velto::core::Json;
using velto::test::await;

namespace {

// Handlers are registered by path without the query string, so this one path serves both the
// newest page and, with "before", the older one.
const QString kConvMessages = u"/chat/api/conversations/k1/messages"_s;
const QString kConvProfile = u"/chat/api/conversations/k1/profile"_s;
const QString kConvStates = u"/chat/api/conversations/k1/message-states"_s;

// Builds a text message as the server would return it. The default sender "u2" is the other
// person, and "me" makes it an own message. The senderName stays "Ayu" in both cases, so ownership
// has to be read from senderId.
Json convMsg(const std::string &id, const std::string &at, const std::string &body,
             const std::string &sender = "u2")
{
    return {{"id", id},       {"conversationId", "k1"}, {"senderId", sender}, {"senderName", "Ayu"},
            {"type", "text"}, {"body", body},           {"createdAt", at}};
}

// Owns everything a screen needs besides the api, the backend and the clock, which come from the
// base fixture. A test body normally calls open() once; calling it again replaces the screen with
// a fresh one that loads from the answers registered by then.
class ConversationStateTest : public velto::chat::test::ChatFixture
{
protected:
    ConversationStateTest()
    {
        // This id is what makes a message sent by "me" an own one, with ticks, edit and withdraw
        // entries.
        backend.onJson("GET", u"/chat/api/me"_s, 200, {{"user", {{"id", "me"}, {"name", "Dewi"}}}});
        // With the ticket disabled there is no socket, so live events enter through handleFrame()
        // or onEvent(). The typing test replaces this answer with a real socket address.
        backend.onJson("POST", u"/chat/ws-ticket"_s, 200, {{"enabled", false}});
        backend.onJson("POST", u"/chat/api/conversations/k1/read"_s, 200, {{"ok", true}});
        // By default the chat is a direct one with u2. Tests for groups or the AI register another
        // profile before they open the screen.
        backend.onJson("GET", kConvProfile, 200,
                       {{"conversation", {{"id", "k1"}, {"type", "direct"}}},
                        {"user", {{"id", "u2"}, {"name", "Ayu Lestari"}}}});
        // The two pages are read when a request arrives, not when the handler is registered. A
        // test can therefore change page or olderPage at any point, and the next fetch returns the
        // new content.
        backend.on("GET", kConvMessages, [this](const auto &request, auto r) {
            r.json(200, request.query.hasQueryItem(u"before"_s) ? olderPage : page);
        });
        // Both callbacks capture this fixture while the shell is a singleton that outlives it,
        // which is why the destructor has to clear them.
        ChatShell::instance().errorToast = [this](const QString &text) { errors << text; };
        ChatShell::instance().infoToast = [this](const QString &text) { infos << text; };
        realtime = std::make_unique<ChatRealtime>(*api);
        outbox =
            std::make_unique<ChatOutbox>(*api, [] { return std::optional<QString>(u"acc"_s); });
    }

    ~ConversationStateTest() override
    {
        // The order matters. The screen was built on references to the realtime and outbox
        // objects, so it goes first. The realtime object is then stopped and awaited while it
        // still exists. The shell is reset last, which drops the callbacks that point into this
        // fixture.
        state.reset();
        await(realtime->stop());
        ChatShell::instance() = {};
    }

    // Creates the screen, names its conversation and runs the first load to its end. The id has to
    // be set before init(), which loads that conversation. A failed ASSERT here returns from this
    // helper alone, so the calling test goes on.
    void open(const QString &id = u"k1"_s)
    {
        state = std::make_unique<ConversationScreenState>(*api, *realtime, *outbox);
        state->setConversationId(id);
        await(state->init());
        ASSERT_FALSE(state->isLoading());
    }

    // Lists the messages oldest first, as the bare id for a stored message and as "id:state" for
    // one that still has a local state. A stored m1 followed by a waiting message reads {"m1",
    // "local_one_1_1:queued"}.
    [[nodiscard]] std::vector<std::string> rows() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < state->messages()->size(); ++i) {
            const ChatMessage &m = state->messages()->at(i);
            out.push_back(m.id().toStdString() +
                          (m.localState ? ":" + m.localState->toStdString() : ""));
        }
        return out;
    }

    // Runs the event loop until the condition holds, for at most 10 seconds of real time. This
    // limit has nothing to do with env.clock: timers on the manual clock fire when a test advances
    // it, however long this waits.
    bool waitFor(const std::function<bool()> &condition)
    {
        return QTest::qWaitFor(condition, 10000);
    }

    // The body matters to the search tests: "rapat" and "jam" match it, "agenda" and "rencana" do
    // not. With hasMore false the screen has no older history to ask for.
    Json page{{"messages", Json::array({convMsg("m1", "2026-03-02T07:00:00Z", "Rapat jam 9")})},
              {"hasMore", false}};
    Json olderPage{{"messages", Json::array()}, {"hasMore", false}};
    QStringList errors;
    QStringList infos;
    // Members are destroyed in reverse order, so the screen would still go before the two objects
    // it refers to if the destructor did not reset it. Keep this order when adding members.
    std::unique_ptr<ChatRealtime> realtime;
    std::unique_ptr<ChatOutbox> outbox;
    std::unique_ptr<ConversationScreenState> state;
};

// A lost connection and a refusal end differently: here no answer comes, so the message waits in
// the outbox, whereas an error answer marks it as failed.
TEST_F(ConversationStateTest, OfflineSendIsQueuedWithItsToast)
{
    open();
    // drop() ends the request without any answer, which the sender takes as being offline.
    backend.on("POST", kConvMessages, [](const auto &, auto r) { r.drop(); });
    // Blank text trims to nothing and is turned down at once. The next text keeps its word and
    // loses its outer spaces, so the outbox entry holds "halo".
    EXPECT_FALSE(state->sendText(u"   "_s));
    ASSERT_TRUE(state->sendText(u" halo "_s));
    ASSERT_TRUE(waitFor([&] { return state->hasQueued(); }));
    // The queued state and the toast are waited for separately, so the test does not depend on
    // which of them comes first.
    ASSERT_TRUE(waitFor([&] { return !infos.isEmpty(); }));
    EXPECT_EQ(infos, QStringList{u"Tidak ada koneksi — pesan dikirim otomatis saat online."_s});
    ASSERT_EQ(outbox->forConversation(u"k1"_s).size(), 1u);
    EXPECT_EQ(outbox->forConversation(u"k1"_s)[0]["body"], "halo");

    // Index 0 is m1 from the first page; the new message follows it at index 1.
    EXPECT_EQ(state->messages()->at(1).localState, u"queued"_s);
}

// A live message whose members have other types than a message's cannot be read by the screen:
// that frame is dropped, and the socket's next frames still show.
TEST_F(ConversationStateTest, ALiveMessageOfOtherTypesIsDroppedAndTheNextOneShows)
{
    open();
    // This is valid JSON that names the open conversation, so it gets past parsing and routing. It
    // fails when the message's members are read as strings, because id is a number and body an
    // array. That failure must not escape handleFrame(), or the next call would never be reached.
    realtime->handleFrame(
        R"({"event":"message","conversationId":"k1","message":{"id":5,"body":["x"]}})");
    // The frame goes in as raw bytes, the form a socket delivers, so parsing is covered as well as
    // display.
    realtime->handleFrame(QByteArray::fromStdString(Json{
        {"event", "message"},
        {"conversationId", "k1"},
        {"message",
         convMsg("m2", "2026-03-02T08:00:00Z", "Halo")}}.dump()));
    EXPECT_EQ(rows(), (std::vector<std::string>{"m1", "m2"}));
}

TEST_F(ConversationStateTest, QueuedSendDeliveredLaterReplacesItsRow)
{
    open();
    backend.on("POST", kConvMessages, [](const auto &, auto r) { r.drop(); });
    ASSERT_TRUE(state->sendText(u"halo"_s));
    // The test waits for the entry to be in the outbox before it goes online again; flushing
    // earlier could find nothing to send.
    ASSERT_TRUE(waitFor([&] { return outbox->forConversation(u"k1"_s).size() == 1; }));
    ASSERT_TRUE(state->hasQueued());

    // Back online: the server's copy carries neither the client id nor the conversation, and
    // a later clock.
    Json stored = convMsg("m9", "2026-03-02T09:00:00Z", "halo", "me");
    // The answer by itself now names neither the waiting row nor its chat. The row has to be found
    // through the request that is being answered.
    stored.erase("conversationId");
    // This replaces the dropping handler for the same method and path, which is what being back
    // online means here.
    backend.on("POST", kConvMessages, [&](const auto &, auto r) {
        r.json(200, {{"message", stored}});
    });
    state->flushOutbox();
    // The outbox becoming empty and the screen updating its row are two steps, so both are awaited
    // before the rows are compared.
    ASSERT_TRUE(waitFor([&] { return outbox->forConversation(u"k1"_s).empty(); }));
    ASSERT_TRUE(waitFor([&] { return !state->hasQueued(); }));
    // There are two rows, not three: m9 took the place of the waiting row instead of being added
    // beside it.
    EXPECT_EQ(rows(), (std::vector<std::string>{"m1", "m9"}));
}

// An error answer proves that the server was reached, so the message becomes failed rather than
// queued and goes out again when the user taps it.
TEST_F(ConversationStateTest, RefusedSendFailsAndRetryUsesANewClientId)
{
    open();
    QStringList clientIds;
    backend.on("POST", kConvMessages, [&](const auto &request, auto r) {
        // Records the client id of each attempt. The first attempt is refused and the second is
        // stored as m3.
        clientIds << QString::fromStdString(request.json()["clientId"].template get<std::string>());
        if (clientIds.size() == 1)
            return r.json(400, {{"error", "Pesan ditolak."}});
        r.json(200, {{"message", convMsg("m3", "2026-03-02T08:00:00Z", "halo", "me")}});
    });
    state->sendText(u"halo"_s);
    ASSERT_TRUE(waitFor([&] { return !errors.isEmpty(); }));
    EXPECT_EQ(errors, QStringList{u"Pesan ditolak."_s});
    // The local id is generated at run time, so the comparison covers just the last 7 characters,
    // the length of ":failed".
    ASSERT_EQ(rows().back().substr(rows().back().size() - 7), ":failed");
    // Kept as a copy, because the row bears the id m3 once the retry succeeds.
    const QString failedId = state->messages()->at(1).id();

    state->tapMessage(failedId);
    ASSERT_TRUE(waitFor([&] { return rows().back() == "m3"; }));
    // The retry reuses the failed row. A retry that added a row would leave three: m1, the failed
    // one and m3.
    EXPECT_EQ(rows().size(), 2u);
    ASSERT_EQ(clientIds.size(), 2);
    // The refused attempt and the retry must not share an id, so the server sees the retry as a
    // new message. The "one_" prefix shows that the retry's id is a generated client id.
    EXPECT_NE(clientIds[0], clientIds[1]);
    EXPECT_TRUE(clientIds[1].startsWith(u"one_"_s));
}

TEST_F(ConversationStateTest, ReplySendsTheTargetAndClearsTheStrip)
{
    open();
    Json sent;
    backend.on("POST", kConvMessages, [&](const auto &request, auto r) {
        sent = request.json();
        r.json(200, {{"message", convMsg("m4", "2026-03-02T08:00:00Z", "ok", "me")}});
    });
    state->replyTo(u"m1"_s);
    // The name comes from the message's senderName "Ayu", not from the profile, which says "Ayu
    // Lestari".
    EXPECT_EQ(state->strip()[u"title"_s].toString(), u"Membalas Ayu"_s);
    state->sendText(u"ok"_s);
    // The strip is already empty when sendText() returns, before the server has answered, so a
    // second quick message would not quote m1 again.
    EXPECT_TRUE(state->strip().isEmpty());
    // This reference points into the model. It is used before the next wait on purpose: once the
    // event loop runs, the stored copy m4 can replace the row behind it.
    const ChatMessage &local = state->messages()->at(1);
    // The local row carries the quoted message itself, so the quote shows while the message is
    // still on its way.
    ASSERT_TRUE(local.reply());
    EXPECT_EQ((*local.reply())["id"], "m1");
    ASSERT_TRUE(waitFor([&] { return !sent.is_null(); }));
    EXPECT_EQ(sent["replyTo"], "m1");
}

// Runs one table through the whole load: the member's internal flag, the profile, then the
// resulting right to send and the hint in the input field.
TEST_F(ConversationStateTest, SendRightAndHintFollowTheProfile)
{
    struct Case
    {
        const char *profile;
        bool internal;
        bool canSend;
        QString hint;
    };
    // The hint grows with the chat and the member: a group adds "@anggota", an internal member
    // adds the "#" entries, and the AI chat has a text of its own even for an internal member. The
    // right to send is lost when the signed-in member's own entry has canSend as boolean false.
    // The number 0 does not take it away, nor does a missing entry, nor a false on somebody else's
    // entry.
    const std::vector<Case> cases = {
        {R"({"conversation": {"id": "k1", "type": "direct"}})", false, true, u"Ketik pesan"_s},
        {R"({"conversation": {"id": "k1", "type": "direct"}})", true, true,
         u"Ketik pesan · #karyawan · #dokumen/aset"_s},
        // The right taken from the signed-in member only.
        {R"({"conversation": {"id": "k1", "type": "group"},
             "members": [{"id": "u2"}, {"id": "me", "canSend": false}]})",
         false, false, u"Ketik pesan · @anggota"_s},
        {R"({"conversation": {"id": "k1", "type": "group"},
             "members": [{"id": "me", "canSend": 0}]})",
         true, true, u"Ketik pesan · @anggota · #karyawan · #dokumen"_s},
        {R"({"conversation": {"id": "k1", "type": "group"},
             "members": [{"id": "u2", "canSend": false}]})",
         false, true, u"Ketik pesan · @anggota"_s},
        {R"({"user": {"id": "usr_ai_velto"}})", true, true, u"Tanya Velto AI…"_s},
    };
    for (const Case &c : cases) {
        // The flag is part of the signed-in member, so it has to be reloaded into the api before
        // the screen opens; otherwise the hint would follow the previous row of the table.
        backend.onJson("GET", u"/chat/api/me"_s, 200,
                       {{"user", {{"id", "me"}, {"internal", c.internal}}}});
        await(api->loadMe());
        backend.onJson("GET", kConvProfile, 200, Json::parse(c.profile));
        // Makes a new screen for each row, so no right or hint carries over from the row before.
        open();
        EXPECT_EQ(state->canSend(), c.canSend) << c.profile;
        EXPECT_EQ(state->hint(), c.hint) << c.profile;
    }
}

TEST_F(ConversationStateTest, QueuedItemFromAnEarlierRunIsShownOnceAndNotDoubled)
{
    // With this handler in place before the screen opens, an attempt to flush leaves the item in
    // the outbox.
    backend.on("POST", kConvMessages, [](const auto &, auto r) { r.drop(); });
    // The item enters the outbox before any screen exists, as one left from an earlier run would.
    // The screen has to build its row from this record alone.
    await(outbox->add({{"conversationId", "k1"},
                       {"clientId", "one_1_1"},
                       {"body", "dari kemarin"},
                       {"type", "text"},
                       {"createdAt", "2026-03-02T07:30:00Z"}}));
    open();
    // Lets a running flush end first, since reading the rows halfway could catch the item in
    // another state than queued.
    ASSERT_TRUE(waitFor([&] { return !outbox->isFlushing(); }));
    // The row id is "local_" followed by the client id, so one_1_1 becomes local_one_1_1. It sorts
    // after m1 because 07:30 is later than 07:00.
    EXPECT_EQ(rows(), (std::vector<std::string>{"m1", "local_one_1_1:queued"}));
    EXPECT_TRUE(state->hasQueued());

    Json stored = convMsg("m5", "2026-03-02T07:30:01Z", "dari kemarin", "me");
    // The client id in the metadata ties the server's copy to the waiting row.
    stored["metadata"] = {{"clientId", "one_1_1"}};
    // Raised by hand, so the screen's reaction to a delivery is tested without a real request.
    Q_EMIT outbox->sent(u"one_1_1"_s, ChatMessage(stored));
    // The first load of a second screen on the same data finds it once as well.
    page["messages"].push_back(stored);
    // A poll event makes the screen fetch its page again. That page now holds m5 too, which must
    // merge with the row that is already there.
    state->onEvent({{"event", "poll"}});
    ASSERT_TRUE(waitFor([&] { return backend.count("GET", kConvMessages) >= 2; }));
    // The count rises when the request arrives, before its answer has been applied. The short
    // pause gives the answer time to reach the model, so a doubled row would show.
    QTest::qWait(50);
    EXPECT_EQ(rows(), (std::vector<std::string>{"m1", "m5"}));
    EXPECT_FALSE(state->hasQueued());
}

TEST_F(ConversationStateTest, EventsOfThisConversationOnly)
{
    open();
    // Attached after the first load, so the changes made by loading are not counted.
    QSignalSpy changed(state.get(), &ConversationScreenState::changed);
    state->onEvent({{"event", "message"},
                    {"conversationId", "k9"},
                    {"message", convMsg("x", "2026-03-02T08:00:00Z", "lain")}});
    EXPECT_EQ(rows().size(), 1u);
    state->onEvent({{"event", "presence"}, {"conversationId", "k9"}});
    // The single change covers both events above: the message for k9 is ignored without a signal,
    // while presence is taken whichever conversation it names.
    EXPECT_EQ(changed.count(), 1);
    state->onEvent({{"event", "typing"},
                    {"conversationId", "k1"},
                    {"userId", "u2"},
                    {"name", "Ayu"},
                    {"active", true}});
    EXPECT_EQ(state->subtitle(), u"sedang mengetik…"_s);
    EXPECT_TRUE(state->isTypingVisible());
    EXPECT_EQ(state->typingLabel(), QString()); // a direct chat shows no name
    // No closing notice is sent here. The typing notice lapses by itself, and 6001 ms is just past
    // its life, so a lost closing frame cannot leave it on screen.
    env.clock.advance(6001ms);
    EXPECT_FALSE(state->isTypingVisible());
}

// Every receipt event restarts a wait of about 500 ms, and one request follows when it runs out.
TEST_F(ConversationStateTest, ReceiptsAreDebouncedIntoOneRequest)
{
    // Has to be an own message, because the tick tells the sender how far the message got.
    page["messages"].push_back(convMsg("m6", "2026-03-02T07:10:00Z", "punya saya", "me"));
    backend.on("GET", kConvStates, [](const auto &, auto r) {
        r.json(200, {{"states", {{{"id", "m6"}, {"readCount", 1}, {"recipientCount", 1}}}}});
    });
    open();
    state->onEvent({{"event", "read"}, {"conversationId", "k1"}});
    env.clock.advance(100ms);
    state->onEvent({{"event", "receipt"}, {"conversationId", "k1"}});
    // The first event came at 0 ms and the second at 100 ms, so this stands at 599 ms. A timer
    // that was not restarted would have fired at 500 ms.
    env.clock.advance(499ms);
    EXPECT_EQ(backend.count("GET", kConvStates), 0);
    env.clock.advance(2ms);
    // Now at 601 ms, past the restarted wait. One reader out of one recipient gives tick 3.
    ASSERT_TRUE(waitFor([&] { return state->messages()->at(1).tick() == 3; }));
    // Checked after the answer has arrived, so a second request from the first event would be
    // counted here.
    EXPECT_EQ(backend.count("GET", kConvStates), 1);
}

TEST_F(ConversationStateTest, TypingNoticesGoToPeopleButTheAiGetsOnlyTheClosingOne)
{
    std::vector<Json> frames;
    // The fake backend speaks ws: rather than wss:, which the realtime object accepts only with
    // this switch on.
    ChatRealtime::setPlainSocketsAllowed(true);
    velto::core::AppForeground::instance().install();
    velto::core::AppForeground::instance().setForeground(true);
    backend.onJson("GET", u"/chat/api/presence"_s, 200, {{"online", Json::array()}});
    // Keeps the typing frames and ignores whatever else the client sends, so the sequences below
    // can be compared whole.
    backend.onWebSocket(u"/chat/ws"_s, [&frames](QWebSocket *socket) {
        QObject::connect(socket, &QWebSocket::textMessageReceived, socket, [&](const QString &t) {
            const Json frame = Json::parse(t.toStdString());
            if (frame.value("type", "") == "typing")
                frames.push_back(frame);
        });
    });
    // Replaces the disabled ticket with the backend's own address under the ws: scheme. The
    // address carries the /v1 prefix, while handlers are registered without it.
    backend.onJson(
        "POST", u"/chat/ws-ticket"_s, 200,
        {{"url", backend.address(u"/v1/chat/ws"_s).replace(u"http:"_s, u"ws:"_s).toStdString()},
         {"enabled", true}});
    await(realtime->start());
    ASSERT_TRUE(realtime->isConnected());

    // The socket stays up for both rounds, while the screen and the collected frames start afresh.
    for (const bool ai : {false, true}) {
        frames.clear();
        if (ai) {
            backend.onJson("GET", kConvProfile, 200,
                           {{"conversation", {{"id", "k1"}, {"type", "direct"}}},
                            {"user", {{"id", "usr_ai_velto"}, {"name", "Velto AI"}}}});
        }
        open();
        ASSERT_EQ(state->isAi(), ai);
        // The first keystroke at 0 s sends an opening notice, the second at 1 s sends no further
        // one, and the silence of 4 s after it sends the closing one. A person thus gets true,
        // false and the AI gets false alone.
        state->inputChanged(u"ha"_s);
        env.clock.advance(1s);
        state->inputChanged(u"hal"_s);
        env.clock.advance(4s);
        const std::vector<bool> expected =
            ai ? std::vector<bool>{false} : std::vector<bool>{true, false};
        ASSERT_TRUE(waitFor([&] { return frames.size() >= expected.size(); })) << ai;
        std::vector<bool> active;
        // A frame without "active" counts as true, so a closing frame that lacked the member would
        // fail the comparison.
        for (const Json &frame : frames)
            active.push_back(frame.value("active", true));
        EXPECT_EQ(active, expected) << ai;
    }
    ChatRealtime::setPlainSocketsAllowed(false);
}

TEST_F(ConversationStateTest, AiThinkingEndsWithTheAnswerOrAfterTwoMinutes)
{
    backend.onJson("GET", kConvProfile, 200,
                   {{"conversation", {{"id", "k1"}, {"type", "direct"}}},
                    {"user", {{"id", "usr_ai_velto"}, {"name", "Velto AI"}}}});
    // A question to the AI goes to this endpoint. Its answer merely confirms receipt; the AI's
    // text comes later as an ordinary message event.
    backend.onJson("POST", u"/chat/api/ai/chat"_s, 200, {{"ok", true}});
    open();
    ASSERT_TRUE(state->isAi());
    state->sendText(u"Apa agenda hari ini?"_s);
    // Already true when sendText() returns, before the request has been answered.
    EXPECT_TRUE(state->isAiThinking());
    EXPECT_EQ(state->typingLabel(), u"Velto AI"_s);
    // A message whose sender is the AI ends the thinking state.
    state->onEvent(
        {{"event", "message"},
         {"conversationId", "k1"},
         {"message", convMsg("a1", "2026-03-02T08:00:05Z", "Ada rapat.", "usr_ai_velto")}});
    EXPECT_FALSE(state->isAiThinking());

    state->sendText(u"Lagi?"_s);
    ASSERT_TRUE(state->isAiThinking());
    // Taken after the question was sent, so the later comparison counts just the fetches made
    // while waiting for the AI.
    const int polls = backend.count("GET", kConvMessages);
    // While the AI is thinking, the screen fetches the messages by itself, so an answer still
    // arrives when no live event brings it.
    env.clock.advance(5s);
    ASSERT_TRUE(waitFor([&] { return backend.count("GET", kConvMessages) > polls; }));
    // Makes 125 s since the question, beyond the two minutes. Without this limit, an answer that
    // never comes would leave the state on for good.
    env.clock.advance(120s);
    EXPECT_FALSE(state->isAiThinking());
}

TEST_F(ConversationStateTest, SearchLocalFirstThenServer)
{
    page["messages"].push_back(convMsg("m7", "2026-03-02T07:20:00Z", "rapat ditunda"));
    // Its text matches "rapat", but the deletion time must keep it out of the hits.
    Json deleted = convMsg("m8", "2026-03-02T07:30:00Z", "rapat lama");
    deleted["deletedAt"] = "2026-03-02T07:31:00Z";
    page["messages"].push_back(deleted);
    // The three results cover three cases: m7 was already found locally, zz belongs to another
    // conversation, and old is a match beyond the loaded page.
    backend.onJson(
        "GET", u"/chat/api/messages/search"_s, 200,
        {{"results",
          {{{"id", "m7"}, {"conversationId", "k1"}, {"createdAt", "2026-03-02T07:20:00Z"}},
           {{"id", "zz"}, {"conversationId", "k9"}, {"createdAt", "2026-03-02T07:40:00Z"}},
           {{"id", "old"}, {"conversationId", "k1"}, {"createdAt", "2026-02-01T07:40:00Z"}}}}});
    open();
    state->openSearch();
    // One letter is too short to search for: no request goes out and the busy state does not stay
    // on.
    state->setSearchText(u"r"_s);
    await(state->runSearchNow());
    EXPECT_FALSE(state->isSearchBusy());
    EXPECT_EQ(backend.count("GET", u"/chat/api/messages/search"_s), 0);

    state->setSearchText(u" RAPAT "_s);
    await(state->runSearchNow());
    // The query is trimmed and matched without regard to case. Local and server hits are merged
    // newest first: m7 at 07:20, m1 at 07:00, then old from February. m7 is listed once although
    // both sides found it.
    EXPECT_EQ(state->hits(), (QStringList{u"m7"_s, u"m1"_s, u"old"_s}));
    EXPECT_FALSE(state->isSearchBusy());
    // Stepping back from the first hit stays at 0 rather than wrapping round to the last one.
    state->stepHit(-1);
    EXPECT_EQ(state->hitIndex(), 0);
    state->closeSearch();
    EXPECT_EQ(state->hitCount(), 0);
}

// The server's answer to a search comes later: an answer to an older query is dropped, only a
// search with nothing found locally moves the list to the server's first hit (loading the older
// page that holds it), and a failed server search leaves the local hits in place.
TEST_F(ConversationStateTest, SearchServerAnswersInTheirTurn)
{
    // Tells the screen that older history exists, so it can fetch the page holding s1.
    page["hasMore"] = true;
    olderPage["messages"].push_back(convMsg("s1", "2026-03-01T07:00:00Z", "catatan"));
    // Holds unanswered requests by their query text, so the test decides in which order the
    // answers come.
    std::map<QString, velto::test::Responder> held;
    backend.on("GET", u"/chat/api/messages/search"_s, [&](const auto &request, auto r) {
        held.insert_or_assign(request.query.queryItemValue(u"q"_s), r);
    });
    // Waits until the request for this query has arrived, answers it, then forgets it, so the same
    // query could be held again.
    const auto answer = [&](const QString &q, const Json &results) {
        ASSERT_TRUE(waitFor([&] { return held.contains(q); }));
        held.at(q).json(200, {{"results", results}});
        held.erase(q);
    };
    const Json agendaHit = {{"id", "s1"}, {"conversationId", "k1"}, {"createdAt", "2026-03-01"}};
    open();
    QStringList scrolled;
    // Records message ids rather than row numbers. Rows shift when older messages are loaded in
    // front, and a view row is not the same as a message index.
    QObject::connect(state.get(), &ConversationScreenState::scrollRequested, [&](int row) {
        scrolled << state->messages()
                        ->index(row)
                        .data(velto::chat::ConversationMessageModel::IdRole)
                        .toString();
    });
    state->openSearch();

    // "jam" finds m1 at once and scrolls there; the server's extra hit does not move the list.
    state->setSearchText(u"jam"_s);
    // The call runs as far as its server request before it returns, so the local hits and the
    // scroll are already there without a wait.
    auto jam = state->runSearchNow();
    EXPECT_TRUE(state->isSearchBusy());
    EXPECT_EQ(scrolled, QStringList{u"m1"_s});
    answer(u"jam"_s, Json::array({agendaHit}));
    velto::test::await(std::move(jam));
    // s1 joins behind m1 because it is the older message.
    EXPECT_EQ(state->hits(), (QStringList{u"m1"_s, u"s1"_s}));
    EXPECT_EQ(scrolled, QStringList{u"m1"_s});

    // "agenda" is typed before the answer to "rencana" comes: that answer is dropped.
    scrolled.clear();
    state->setSearchText(u"rencana"_s);
    auto rencana = state->runSearchNow();
    state->setSearchText(u"agenda"_s);
    auto agenda = state->runSearchNow();
    // Neither word occurs in "Rapat jam 9", so the list stays empty until the server answers.
    EXPECT_TRUE(state->hits().isEmpty());
    answer(u"rencana"_s, Json::array({{{"id", "x9"}, {"conversationId", "k1"}}}));
    velto::test::await(std::move(rencana));
    EXPECT_TRUE(state->hits().isEmpty());
    // The end of the outdated search must not clear the busy state, which belongs to the newer
    // one.
    EXPECT_TRUE(state->isSearchBusy());
    // Nothing local: the server's hit is fetched from the older history and scrolled to.
    answer(u"agenda"_s, Json::array({agendaHit}));
    velto::test::await(std::move(agenda));
    EXPECT_EQ(state->hits(), QStringList{u"s1"_s});
    EXPECT_FALSE(state->isSearchBusy());
    // The scroll has to wait until the older page is in the model, so it is awaited apart from the
    // search itself.
    ASSERT_TRUE(waitFor([&] { return !scrolled.isEmpty(); }));
    EXPECT_EQ(scrolled, QStringList{u"s1"_s});
    EXPECT_TRUE(errors.isEmpty());

    // A failed server search is silent and keeps what was found locally.
    state->setSearchText(u"Rapat"_s);
    auto failing = state->runSearchNow();
    // The query goes out in lower case, so the request for "Rapat" is held under "rapat".
    ASSERT_TRUE(waitFor([&] { return held.contains(u"rapat"_s); }));
    held.at(u"rapat"_s).json(500, {{"error", "Server sibuk"}});
    velto::test::await(std::move(failing));
    EXPECT_EQ(state->hits(), QStringList{u"m1"_s});
    EXPECT_FALSE(state->isSearchBusy());
    EXPECT_TRUE(errors.isEmpty());
}

// Opened from a search hit of the chat list: the bar opens with the text, the focused message is
// the current hit and is scrolled to.
TEST_F(ConversationStateTest, OpenedWithAQueryAndAFocusStandsOnThatHit)
{
    page["messages"].push_back(convMsg("m7", "2026-03-02T07:20:00Z", "rapat ditunda"));
    backend.onJson("GET", u"/chat/api/messages/search"_s, 200, {{"results", Json::array()}});
    // Built by hand instead of through open(), because the query and the focused message have to
    // be set before init() reads them.
    state = std::make_unique<ConversationScreenState>(*api, *realtime, *outbox);
    state->setProperty("query", u"Rapat"_s);
    state->setProperty("focusId", u"m1"_s);
    QStringList scrolled;
    QObject::connect(state.get(), &ConversationScreenState::scrollRequested, [&](int row) {
        scrolled << state->messages()
                        ->index(row)
                        .data(velto::chat::ConversationMessageModel::IdRole)
                        .toString();
    });
    state->setConversationId(u"k1"_s);
    await(state->init());
    EXPECT_TRUE(state->isSearchOpen());
    EXPECT_EQ(state->searchText(), u"Rapat"_s);
    // The hits run newest first, so the focused m1 stands at index 1. Without the focus the
    // current hit would be m7 at index 0.
    EXPECT_EQ(state->hits(), (QStringList{u"m7"_s, u"m1"_s}));
    EXPECT_EQ(state->hitIndex(), 1);
    // More than one scroll may be asked for while the screen opens; what counts is that the last
    // one lands on the focused message.
    ASSERT_TRUE(waitFor([&] { return scrolled.size() >= 2; }));
    EXPECT_EQ(scrolled.last(), u"m1"_s);
    // rowOf() turns a message index into a view row, since the two do not have to be equal.
    const QModelIndex focused = state->messages()->index(state->messages()->rowOf(0));
    EXPECT_TRUE(focused.data(velto::chat::ConversationMessageModel::RowRole)
                    .toMap()
                    .value(u"highlighted"_s)
                    .toBool());
}

// A chosen mention: a person becomes "@" and a handle in the text, nothing sent; anything else
// leaves the text without its token and goes at once as a card of its kind.
TEST_F(ConversationStateTest, AChosenMentionWritesAHandleOrSendsACard)
{
    backend.onJson("GET", kConvProfile, 200,
                   {{"conversation", {{"id", "k1"}, {"type", "group"}, {"name", "Tim"}}},
                    {"members", Json::array({{{"id", "me"}}, {{"id", "u2"}}})}});
    backend.on("GET", u"/chat/api/mentions"_s, [](const auto &request, auto r) {
        // An "@" token asks with the scope "members", a "#" token with another. The second answer
        // also holds a person, to check that people are not offered for "#". The double space in
        // the first name is there for the handle.
        if (request.query.queryItemValue(u"scope"_s) == u"members"_s)
            r.json(200,
                   {{"results", {{{"kind", "user"}, {"id", "u2"}, {"name", "Budi  Santoso"}}}}});
        else
            r.json(200, {{"results",
                          {{{"kind", "user"}, {"id", "u2"}, {"name", "Budi"}},
                           {{"kind", "document"}, {"id", "d1"}, {"title", "Laporan Q1"}}}}});
    });
    Json sent;
    backend.on("POST", kConvMessages, [&](const auto &request, auto r) {
        sent = request.json();
        r.json(200, {{"message", convMsg("c1", "2026-03-02T08:00:00Z", "Laporan Q1", "me")}});
    });
    open();
    // Types the text, lets the 200 ms debounce pass, waits for exactly one suggestion and picks
    // it. The result is the text that the input field should hold next.
    const auto choose = [&](const QString &text) {
        state->inputChanged(text);
        env.clock.advance(200ms);
        EXPECT_TRUE(waitFor([&] { return state->mentions().size() == 1; })) << text.toStdString();
        return state->selectMention(0, text);
    };
    // The token "@bud" becomes a handle in which the run of two spaces turns into one dot,
    // followed by a space so typing can go on.
    EXPECT_EQ(choose(u"halo @bud"_s), u"halo @Budi.Santoso "_s);
    EXPECT_TRUE(state->mentions().isEmpty());
    // Just "#lap" is cut out; the word before it and its space stay. That the list held one entry
    // shows that Budi was filtered out.
    EXPECT_EQ(choose(u"lihat #lap"_s), u"lihat "_s);
    ASSERT_TRUE(waitFor([&] { return !sent.is_null(); }));
    EXPECT_EQ(sent["type"], "document");
    EXPECT_EQ(sent["body"], "Laporan Q1");
    EXPECT_EQ(sent["metadata"]["id"], "d1");
    // One request in all, so choosing the person sent nothing.
    EXPECT_EQ(backend.count("POST", kConvMessages), 1);
}

TEST_F(ConversationStateTest, DroppedFilesSkipTheLargeAndTheVanished)
{
    open();
    int sends = 0;
    QStringList types;
    backend.on("POST", u"/chat/api/uploads"_s, [](const auto &, auto r) {
        r.json(200, {{"attachment", {{"id", "att"}}}, {"id", "att"}});
    });
    backend.on("POST", kConvMessages, [&](const auto &request, auto r) {
        ++sends;
        types << QString::fromStdString(request.json()["type"].template get<std::string>());
        r.json(200, {{"message",
                      convMsg("f" + std::to_string(sends), "2026-03-02T08:00:00Z", "", "me")}});
    });
    QStringList paths;
    for (int i = 0; i < 32; ++i) {
        // The extension of the first file is in upper case, to check that it still counts as an
        // image.
        const QString path = env.path(i == 0 ? u"photo.JPG"_s : u"f%1.txt"_s.arg(i));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        // Sets the length to one byte over the limit without writing that much content.
        if (i == 3) {
            ASSERT_TRUE(file.resize(ConversationScreenState::kMaxDroppedBytes + 1));
        }
        paths << path;
    }
    // A path where no file exists, as if the file was deleted between the drop and the upload.
    paths[5] = env.path(u"sudah-dihapus.pdf"_s);
    state->sendDropped(paths);
    // The toast comes after the last upload, so waiting for it also waits for every send.
    ASSERT_TRUE(waitFor([&] { return !errors.isEmpty(); }));
    EXPECT_EQ(errors, QStringList{u"4 berkas dilewati (maks. 30 berkas, 100 MB per berkas)."_s});
    // Of 32 paths the first 30 are taken, which skips 2. Among those, index 3 is too large and
    // index 5 is gone, which skips 2 more. That leaves 28 sent and 4 reported, with one toast for
    // all of them.
    EXPECT_EQ(sends, 28);
    EXPECT_EQ(types.value(0), u"image"_s);
}

TEST_F(ConversationStateTest, AttachmentCacheIsKeyedByAddressNotName)
{
    // Two attachments can share a name, so the path depends on the address. Otherwise the second
    // laporan.pdf would open the first one's content.
    const QString a = velto::chat::attachmentCachePath(u"https://x/a/1"_s, u"laporan.pdf"_s);
    const QString b = velto::chat::attachmentCachePath(u"https://x/a/2"_s, u"laporan.pdf"_s);
    EXPECT_NE(a, b);
    // The name itself does not appear in the path; its extension is kept, so the desktop can still
    // tell the type.
    EXPECT_FALSE(a.contains(u"laporan"_s));
    EXPECT_TRUE(a.endsWith(u".pdf"_s));
    // The name tries to climb out of the cache folder, and the text after its last dot contains a
    // slash. Neither may bring ".." into the path.
    EXPECT_FALSE(
        velto::chat::attachmentCachePath(u"https://x/a/3"_s, u"../../x.p/df"_s).contains(u".."_s));
}

// What the message menu offers for each kind of message, as "label" or "label (off)" for an
// entry shown but not usable.
TEST_F(ConversationStateTest, MenuOffersWhatTheMessageAllows)
{
    // Starts from an ordinary text message and lets the extra members override it, so {"body", ""}
    // replaces "isi".
    const auto msg = [](const std::string &id, const std::string &sender, Json extra) {
        Json m = convMsg(id, "2026-03-02T07:00:00Z", "isi", sender);
        m.update(extra);
        return m;
    };
    const Json messages =
        Json::array({msg("unread", "me", {{"readCount", 0}, {"createdAt", "2020-01-01T00:00:00Z"}}),
                     msg("read", "me", {{"readCount", 1}}),
                     msg("photo", "me", {{"type", "image"}, {"body", ""}, {"attachmentId", "a1"}}),
                     msg("sticker", "u2", {{"type", "sticker"}, {"body", "https://s/x.png"}}),
                     msg("gone", "u2", {{"deletedAt", "2026-03-02T08:00:00Z"}}),
                     msg("mygone", "me", {{"deletedAt", "2026-03-02T08:00:00Z"}})});
    // Reads the current screen through this, so it goes on working after open() has replaced the
    // screen further down.
    const auto labels = [this](const char *id) {
        QStringList out;
        for (const QVariant &entry : state->menuFor(QString::fromLatin1(id))) {
            const QVariantMap map = entry.toMap();
            out << map[u"label"_s].toString() +
                       (map[u"enabled"_s].toBool() ? QString() : u" (off)"_s);
        }
        return out.join(u", "_s).toStdString();
    };
    page = {{"messages", messages}, {"hasMore", false}};
    open();
    // This message dates from 2020 and can still be edited and withdrawn, so age alone does not
    // take the entries away. Having been read does, as the next case shows.
    EXPECT_EQ(labels("unread"), "Balas, Salin teks, Edit, Tarik pesan");
    EXPECT_EQ(labels("read"), "Balas, Salin teks, Edit (sudah dibaca, tidak bisa) (off), "
                              "Tarik (sudah dibaca, tidak bisa) (off)");
    // A photo has no text to copy or edit. It carries no read count, which is treated as unread,
    // so withdrawing is allowed.
    EXPECT_EQ(labels("photo"), "Balas, Unduh / buka, Tarik pesan");
    EXPECT_EQ(labels("sticker"), "Balas, Tambah stiker ke favorit");
    EXPECT_EQ(labels("gone"), "");
    EXPECT_EQ(labels("mygone"), "");

    // A disabled entry does nothing, even when asked for directly.
    QSignalSpy edits(state.get(), &ConversationScreenState::editStarted);
    // The first call asks for the disabled entry and the second for the usable one, so a single
    // signal proves that the first did nothing.
    state->menuAction(u"read"_s, u"edit"_s);
    state->menuAction(u"unread"_s, u"edit"_s);
    EXPECT_EQ(edits.size(), 1);

    // The menu opens with the quick reactions for a stored message, without them for a
    // withdrawn one, and not at all while a message is being sent.
    QSignalSpy menus(state.get(), &ConversationScreenState::menuRequested);
    state->openMenu(u"unread"_s);
    state->openMenu(u"gone"_s);
    ASSERT_EQ(menus.size(), 2);
    // The second argument of the signal tells whether the quick reactions are shown.
    EXPECT_TRUE(menus[0][1].toBool());
    EXPECT_FALSE(menus[1][1].toBool());
    EXPECT_EQ(ConversationScreenState::quickReactions().join(u' '),
              u"\U0001F44D \u2764\uFE0F \U0001F602 \U0001F62E \U0001F622 \U0001F64F"_s);

    // In a group an own withdrawn message still tells who read it.
    backend.onJson("GET", kConvProfile, 200,
                   {{"conversation", {{"id", "k1"}, {"type", "group"}}},
                    {"members", Json::array({{{"id", "me"}}, {{"id", "u2"}}, {{"id", "u3"}}})}});
    // The profile is read on opening, so the screen has to be made again to become a group chat.
    open();
    EXPECT_EQ(labels("mygone"), "Info pesan (siapa yang sudah baca)");
    EXPECT_EQ(labels("gone"), "");
}

// A message that is not stored yet gets a menu of its own: reply, copy, edit and withdraw are all
// absent.
TEST_F(ConversationStateTest, WaitingMessagesOfferRetryAndCancelOnly)
{
    open();
    backend.on("POST", kConvMessages, [](const auto &, auto r) { r.drop(); });
    ASSERT_TRUE(state->sendText(u"nanti"_s));
    ASSERT_TRUE(waitFor([&] { return state->hasQueued(); }));
    const QString id = state->messages()->at(1).id();
    QStringList labels;
    for (const QVariant &entry : state->menuFor(id))
        labels << entry.toMap()[u"label"_s].toString();
    EXPECT_EQ(labels, (QStringList{u"Kirim ulang sekarang"_s, u"Batalkan pesan"_s}));
}

TEST_F(ConversationStateTest, RemoteFileIsFetchedOnceAndAMissingProgramIsNamed)
{
    // The colon, the slash and the question mark each become an underscore, while the space and
    // the final extension stay.
    EXPECT_EQ(ConversationScreenState::safeFileName(u"Q3: plan/final?.pdf"_s),
              u"Q3_ plan_final_.pdf"_s);
    open();
    velto::core::FakeLauncher launcher;
    velto::core::Launcher::setInstance(&launcher);
    int downloads = 0;
    const QString url = api->attachmentUrl(u"a9"_s, true);
    backend.on("GET", u"/chat/api/attachments/a9"_s, [&](const auto &, auto r) {
        ++downloads;
        r.bytes(200, "PDF", "application/pdf");
    });
    // The cache is on disk and may hold this file from an earlier run, in which case nothing would
    // be downloaded and the count below would be 0.
    QFile::remove(velto::chat::attachmentCachePath(url, u"Q3: plan/final?.pdf"_s));
    state->openRemoteFile(url, u"Q3: plan/final?.pdf"_s, false);
    // Also ends on an error, so a failure is reported with its text at once instead of after the
    // full timeout.
    ASSERT_TRUE(waitFor([&] { return launcher.opened.size() == 1 || !errors.isEmpty(); }))
        << errors.join(u' ').toStdString();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(u' ').toStdString();
    // From here on the launcher reports that it could not open the file.
    launcher.result = false;
    state->openRemoteFile(url, u"Q3: plan/final?.pdf"_s, false);
    ASSERT_TRUE(waitFor([&] { return !errors.isEmpty(); }));
    // The fake launcher is a local object, so the global pointer has to be cleared before the test
    // returns.
    velto::core::Launcher::setInstance(nullptr);
    // Two opens, one download: the second took the file from the cache.
    EXPECT_EQ(downloads, 1);
    EXPECT_EQ(errors, QStringList{u"Tidak ada aplikasi untuk membuka Q3_ plan_final_.pdf"_s});
}

// An attachment that would run code when the desktop opens it (a launcher, a script, a program
// known by its name or its content) is shown in its folder instead; any other file opens.
TEST_F(ConversationStateTest, RunnableAttachmentsAreShownInTheirFolderNotOpened)
{
    open();
    velto::core::FakeLauncher launcher;
    velto::core::Launcher::setInstance(&launcher);
    struct Case
    {
        QString name;
        QByteArray bytes;
        bool runnable;
    };
    // Setup.EXE checks that upper case does not hide an extension. The bytes of "program" start
    // with the ELF signature and are built with an explicit length, because a plain literal would
    // end at its first zero: 8 bytes plus 56 zeros give 64, the size of a 64-bit ELF header.
    const std::vector<Case> cases{
        {u"laporan.pdf"_s, "%PDF-1.4\n", false},
        {u"foto.png"_s, "\x89PNG\r\n\x1a\n", false},
        {u"catatan.txt"_s, "halo", false},
        {u"pintasan.desktop"_s, "[Desktop Entry]\nType=Application\nExec=sh -c id\n", true},
        {u"pasang.sh"_s, "#!/bin/sh\nid\n", true},
        {u"Setup.EXE"_s, "MZ\x90\x00", true},
        {u"skrip.py"_s, "import os\n", true},
        // No telling name: known by its content.
        {u"program"_s,
         QByteArray("\x7f"
                    "ELF\x02\x01\x01\x00",
                    8) +
             QByteArray(56, '\0'),
         true},
        {u"jalankan"_s, "#!/bin/sh\nid\n", true},
    };
    int id = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // A new attachment id for each case gives a new address and so a cache file of its own.
        const QString attachment = u"r"_s + QString::number(++id);
        backend.on("GET", u"/chat/api/attachments/"_s + attachment, [&](const auto &, auto r) {
            r.bytes(200, c.bytes, "application/octet-stream");
        });
        const QString url = api->attachmentUrl(attachment, true);
        const QString local = velto::chat::attachmentCachePath(url, c.name);
        // Removes a copy left by an earlier run, so the bytes of this case are the ones examined.
        QFile::remove(local);
        launcher.opened.clear();
        infos.clear();
        state->openRemoteFile(url, c.name, false);
        ASSERT_TRUE(waitFor([&] { return launcher.opened.size() == 1 || !errors.isEmpty(); }))
            << errors.join(u' ').toStdString();
        ASSERT_TRUE(errors.isEmpty()) << errors.join(u' ').toStdString();
        const QFileInfo file(local);
        if (c.runnable) {
            // absolutePath() is the folder, absoluteFilePath() the file itself; that difference is
            // the whole distinction between the two branches.
            EXPECT_EQ(launcher.opened[0], QUrl::fromLocalFile(file.absolutePath()));
            EXPECT_EQ(infos, QStringList{ConversationScreenState::safeFileName(c.name) +
                                         u" dapat menjalankan program, jadi tidak dibuka: berkas "
                                         u"ditampilkan di foldernya."_s});
        } else {
            EXPECT_EQ(launcher.opened[0], QUrl::fromLocalFile(file.absoluteFilePath()));
            EXPECT_TRUE(infos.isEmpty());
        }
    }
    velto::core::Launcher::setInstance(nullptr);
}

} // namespace

// A record without notification members counts as push on, e-mail off and not muted.
TEST_F(ConversationStateTest, NotificationSheetStartsFromTheRecord)
{
    struct Case
    {
        Json record;
        bool push;
        bool email;
        // Empty means not muted. A mute until a year from the clock's time reads as forever, one
        // that ends 8 hours later shows its end time, and one that ended the day before counts as
        // no mute at all.
        QString label;
    };
    // The manual clock stands at 2 March 2026, 08:00 UTC.
    const std::vector<Case> cases{
        {Json{{"id", "k1"}}, true, false, {}},
        {Json{{"id", "k1"}, {"notifyPush", false}, {"notifyEmail", true}}, false, true, {}},
        {Json{{"id", "k1"}, {"mutedUntil", "2027-03-02T08:00:00Z"}}, true, false,
         u"Dibisukan selamanya"_s},
        {Json{{"id", "k1"}, {"mutedUntil", "2026-03-02T16:00:00Z"}}, true, false,
         u"Hingga "_s + velto::core::formatDate(u"2026-03-02T16:00:00Z"_s, true)},
        {Json{{"id", "k1"}, {"mutedUntil", "2026-03-01T08:00:00Z"}}, true, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.record.dump());
        const velto::chat::Conversation record(c.record);
        const velto::chat::ConversationNotificationsState sheet(*api, u"k1"_s, &record);
        EXPECT_EQ(sheet.push(), c.push);
        EXPECT_EQ(sheet.email(), c.email);
        EXPECT_EQ(sheet.isMuted(), !c.label.isEmpty());
        EXPECT_EQ(sheet.muteLabel(), c.label);
    }
    // With no record to start from, the sheet falls back to the same defaults as a record that
    // sets nothing.
    const velto::chat::ConversationNotificationsState none(*api, u"k1"_s, nullptr);
    EXPECT_TRUE(none.push());
    EXPECT_FALSE(none.email());
    EXPECT_FALSE(none.isMuted());
}

TEST_F(ConversationStateTest, NotificationSheetSavesEachChangeAndRestoresARefusedOne)
{
    // The handler below reads this at each request, so a later change to it acts as a change on
    // the server. The mute ends 8 hours after the clock's time and is thus still running.
    Json conversation{{"id", "k1"},
                      {"type", "direct"},
                      {"name", "Ayu Lestari"},
                      {"mutedUntil", "2026-03-02T16:00:00Z"}};
    backend.on("GET", u"/chat/api/conversations"_s, [&](const auto &, auto r) {
        r.json(200, {{"conversations", Json::array({conversation})}});
    });
    std::vector<Json> patches;
    backend.on("PATCH", u"/chat/api/conversations/k1/notifications"_s,
               [&](const auto &request, auto r) {
                   patches.push_back(request.json());
                   // Refuses changes to the mute and accepts the others, so one sheet sees both
                   // outcomes.
                   if (request.json().contains("muteHours"))
                       return r.json(403, {{"error", "Tidak diizinkan."}});
                   r.json(200, {{"ok", true}});
               });
    open();
    // The mute comes from the conversation list rather than the profile, and that list may arrive
    // after open() has returned.
    ASSERT_TRUE(waitFor([&] { return state->isMuted(); }));

    // Closing without a saved change leaves the record and the header as they were.
    state->openNotifications();
    ASSERT_TRUE(waitFor([&] { return state->notificationSheet() != nullptr; }));
    state->closeNotifications();
    EXPECT_EQ(state->notificationSheet(), nullptr);
    EXPECT_TRUE(state->isMuted());

    state->openNotifications();
    ASSERT_TRUE(waitFor([&] { return state->notificationSheet() != nullptr; }));
    // Valid until closeNotifications(), after which the screen has no sheet any more.
    auto *sheet = state->notificationSheet();
    sheet->unmute();
    // The change shows at once, before the server has answered; the refusal then brings the mute
    // back.
    EXPECT_FALSE(sheet->isMuted());
    ASSERT_TRUE(waitFor([&] { return !errors.isEmpty(); }));
    EXPECT_TRUE(sheet->isMuted());
    EXPECT_EQ(errors, QStringList{u"Tidak diizinkan."_s});

    sheet->setEmail(true);
    ASSERT_TRUE(waitFor([&] { return sheet->saved(); }));
    // Each change goes out as its own request with just the member that changed, and unmuting is
    // sent as 0 hours. The refused change is not sent again with the next one.
    EXPECT_EQ(patches, (std::vector<Json>{{{"muteHours", 0}}, {{"email", true}}}));
    // The server now holds the e-mail change; the record follows at once.
    conversation["notifyEmail"] = true;
    state->closeNotifications();
    EXPECT_TRUE(state->isMuted());
    ASSERT_TRUE(waitFor([&] { return backend.count("GET", u"/chat/api/conversations"_s) >= 2; }));
}

TEST_F(ConversationStateTest, ReceiptsSheetOpensOnlyWhenTheyLoad)
{
    open();
    int calls = 0;
    backend.on("GET", u"/chat/api/messages/m1/receipts"_s, [&](const auto &, auto r) {
        // The first request fails and the later ones succeed, so the same call can be tried twice.
        if (++calls == 1)
            return r.json(500, {{"error", "Server sibuk."}});
        r.json(200, {{"receipts", {{{"id", "u2"}, {"name", "Ayu"}}}}});
    });
    state->showReceipts(u"m1"_s);
    ASSERT_TRUE(waitFor([&] { return !errors.isEmpty(); }));
    EXPECT_EQ(errors, QStringList{u"Server sibuk."_s});
    // A failed load leaves the sheet closed; the toast is the only sign of it.
    EXPECT_TRUE(state->detailSheet().isEmpty());

    state->showReceipts(u"m1"_s);
    ASSERT_TRUE(waitFor([&] { return !state->detailSheet().isEmpty(); }));
    EXPECT_EQ(state->detailSheet()[u"kind"_s], u"receipts"_s);
    // The one receipt holds no read time, so Ayu counts among the members but not among those who
    // have seen the message.
    EXPECT_EQ(state->detailSheet()[u"line"_s], u"Dilihat 0 dari 1 anggota"_s);
    state->closeDetailSheet();
    EXPECT_TRUE(state->detailSheet().isEmpty());
}

namespace {

TEST_F(ConversationStateTest, AReactionShowsOnlyOnceTheServerReportsIt)
{
    open();
    int posts = 0;
    // Read by the handler at each request, so assigning it later turns the next answer into a
    // refusal.
    int status = 200;
    backend.on("POST", u"/chat/api/messages/m1/reactions"_s, [&](const auto &, auto r) {
        ++posts;
        r.json(status, status == 200 ? Json{{"ok", true}} : Json{{"error", "Ditolak"}});
    });
    const auto reactions = [&] { return state->messages()->at(0).reactions().size(); };

    state->react(u"m1"_s, u"👍"_s);
    ASSERT_TRUE(waitFor([&] { return posts == 1; }));
    // The request has reached the server and still nothing shows, since the pill waits for the
    // event that follows.
    EXPECT_EQ(reactions(), 0u);
    state->onEvent({{"event", "reaction"},
                    {"conversationId", "k1"},
                    {"messageId", "m1"},
                    {"userId", "me"},
                    {"emoji", "👍"}});
    // The event names the signed-in member, so an own reaction comes in by the same way as anybody
    // else's.
    EXPECT_EQ(reactions(), 1u);

    // A refused reaction leaves the pill as it was and says why.
    status = 403;
    state->react(u"m1"_s, u"😂"_s);
    ASSERT_TRUE(waitFor([&] { return !errors.isEmpty(); }));
    EXPECT_EQ(reactions(), 1u);
}

TEST_F(ConversationStateTest, MeetingNowOpensAnInstantMeetingForThisConversation)
{
    QStringList opened;
    ChatShell::instance().open = [&](const QString &location) { opened << location; };
    open();
    // The meeting link takes its name from the title, so the profile has to be in place first.
    ASSERT_TRUE(waitFor([&] { return state->title() == u"Ayu Lestari"_s; }));
    state->startMeeting();
    // The space in the name is percent-encoded, which keeps the location a valid one.
    EXPECT_EQ(opened, QStringList{u"/meet/now?conversation=k1&name=Ayu%20Lestari"_s});
}

// An employee card opens that person's direct chat, unless it is the chat on screen; a refusal
// is told and leaves the page where it is.
TEST_F(ConversationStateTest, AnEmployeeCardOpensTheirChatUnlessItIsThisOne)
{
    QStringList opened;
    ChatShell::instance().open = [&](const QString &location) { opened << location; };
    // The server says which conversation belongs to the person: u2 leads to k1, the chat on
    // screen, u5 to k5, and u9 is refused.
    backend.on("POST", u"/chat/api/conversations/direct"_s, [](const auto &request, auto r) {
        const std::string user = request.json().value("userId", "");
        if (user == "u9")
            r.json(403, {{"error", "Tidak boleh"}});
        else
            r.json(200, {{"conversationId", user == "u2" ? "k1" : "k5"}});
    });
    open();
    state->openDirect(u"u2"_s);
    state->openDirect(u"u5"_s);
    ASSERT_TRUE(waitFor([&] { return !opened.isEmpty(); }));
    state->openDirect(u"u9"_s);
    ASSERT_TRUE(waitFor([&] { return !errors.isEmpty(); }));
    // The single location shows that the answer k1 for u2 opened nothing and that the refusal for
    // u9 did not move the page.
    EXPECT_EQ(opened, QStringList{u"/chat/k5"_s});
    EXPECT_EQ(errors, QStringList{u"Tidak boleh"_s});
}

TEST_F(ConversationStateTest, AClaimedLinkOpensInsideAndOthersGoToTheOutsidePolicy)
{
    // Returning nothing means that the link is not claimed by this handler.
    velto::chat::addChatLinkHandler([](const QString &link) -> std::optional<QString> {
        if (!link.startsWith(u"https://claimed.example/"_s))
            return std::nullopt;
        return u"/inside?l="_s + link.mid(24);
    });
    velto::core::FakeLauncher launcher;
    velto::core::Launcher::setInstance(&launcher);
    QStringList opened;
    ChatShell::instance().open = [&](const QString &location) { opened << location; };
    open();

    state->openLink(u"https://claimed.example/a1"_s);
    EXPECT_EQ(opened, QStringList{u"/inside?l=a1"_s});
    EXPECT_TRUE(launcher.opened.empty());

    // The claimed host appears here in the path of another site. A handler that searched for it
    // anywhere in the link would claim it by mistake.
    state->openLink(u"https://other.example/claimed.example/a2"_s);
    // Still the one location from before, so this link was not opened inside and went to the
    // launcher unchanged.
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(launcher.opened,
              std::vector<QUrl>{QUrl(u"https://other.example/claimed.example/a2"_s)});
    velto::core::Launcher::setInstance(nullptr);
}

} // namespace
