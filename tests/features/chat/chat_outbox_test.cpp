/*
 * Drives a persistent queue of unsent chat messages against a local test backend and a clock moved
 * by hand. Adding an item stores it and arms a 12-second timer; a flush then sends items one after
 * another from the head and reports each outcome through the sent or failed signal, which the
 * fixture records. A transient failure stops the run and keeps everything queued, while a refusal
 * marks the item as failed and lets the run go on. Tests set the backend's answer before they
 * flush or advance the clock.
 */
#include "features/chat/chat_outbox.h"

#include "core/network_status.h"
#include "core/prefs.h"
#include "features/chat/chat_realtime.h"
#include "tests/features/chat/chat_test_fixture.h"

#include <QFile>
#include <QTest>
#include <QWebSocket>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::chat::ChatMessage;
using velto::chat::ChatOutbox;
using velto::core::Json;
using velto::test::await;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace {

// Covers conversation k1 only; an item for another conversation needs its own handler or the
// prefix handler of acceptSends().
const QString kSendK1 = u"/chat/api/conversations/k1/messages"_s;
// The same key the outbox stores under, which lets tests inspect the stored copy or plant a bad
// one.
const QString kStored = QString::fromLatin1(ChatOutbox::kPrefsKey);

// Gives each test an outbox that belongs to acct-1, plus recorders for its signals. A test can
// replace the outbox through makeOutbox() to play a restart, while the recorders and stored
// preferences carry on.
class ChatOutboxTest : public velto::chat::test::ChatFixture
{
protected:
    ChatOutboxTest()
    {
        backend.onJson("GET", u"/chat/api/me"_s, 200, {{"user", {{"id", "u1"}}}});
        outbox = makeOutbox();
    }

    // The outbox asks for its owner through a callback that reads the member, so a test switches
    // accounts by assigning owner. Each connection has the new outbox as both sender and context
    // and ends with it, so every replacement must come from here to be recorded.
    std::unique_ptr<ChatOutbox> makeOutbox()
    {
        auto made = std::make_unique<ChatOutbox>(*api, [this] { return owner; });
        QObject::connect(made.get(), &ChatOutbox::sent, made.get(),
                         [this](const QString &id, const std::optional<ChatMessage> &message) {
                             sent.append(id);
                             sentMessages.push_back(message);
                         });
        // The id and the text are joined into one string, such as "a: Ditolak server", so a single
        // list comparison checks both and their order.
        QObject::connect(
            made.get(), &ChatOutbox::failed, made.get(),
            [this](const QString &id, const QString &text) { failed.append(id + u": "_s + text); });
        return made;
    }

    // Answers every send with the stored message, recording the client ids in order.
    void acceptSends()
    {
        // The server id gets a srv_ prefix and so never equals the client id, which keeps the two
        // distinguishable. The echoed attachment id is empty when the request carried none.
        backend.onPrefix("POST", u"/chat/api/conversations/"_s,
                         [](const RecordedRequest &request, Responder responder) {
                             const Json body = request.json();
                             responder.json(200,
                                            {{"message",
                                              {{"id", "srv_" + body["clientId"].get<std::string>()},
                                               {"body", body["body"]},
                                               {"attachmentId", body.value("attachmentId", "")}}}});
                         });
    }

    // Read from the backend's log and not from the signals, so attempts that were refused or got
    // no usable answer count too. The path filter leaves out uploads and AI questions.
    QStringList sentClientIds() const
    {
        QStringList ids;
        for (const auto &request : backend.requests()) {
            if (request.method == "POST" && request.path.endsWith(u"/messages"_s))
                ids.append(QString::fromStdString(request.json()["clientId"].get<std::string>()));
        }
        return ids;
    }

    // The body repeats the client id, which makes each item recognisable in the queue as well as
    // on the wire.
    static Json item(const char *clientId, const char *conversation = "k1")
    {
        return {{"conversationId", conversation}, {"clientId", clientId}, {"body", clientId}};
    }

    // Declared before outbox, so it is destroyed after it and the owner callback never reads a
    // dead member.
    std::optional<QString> owner = u"acct-1"_s;
    std::unique_ptr<ChatOutbox> outbox;
    QStringList sent;
    // Runs parallel to sent: the entry at one index belongs to the id at the same index. It is
    // empty where the answer held no stored message.
    std::vector<std::optional<ChatMessage>> sentMessages;
    QStringList failed;
};

// Adding a known client id removes the old entry and appends the new one at the end. The queue a,
// b therefore becomes b, a with the new body, and the items are sent in that order.
TEST_F(ChatOutboxTest, AddReplacesBySameClientIdAndRestartsTheTwelveSeconds)
{
    await(outbox->add(item("a")));
    await(outbox->add(item("b")));
    env.clock.advance(8s);
    Json again = item("a");
    again["body"] = "baru";
    await(outbox->add(again));
    // At 8 s the first timer would have 4,000 ms left. A single entry of 12,000 shows that it was
    // restarted and that no second timer runs beside it.
    EXPECT_EQ(env.clock.pendingTimers(), std::vector<qint64>{12'000});

    const auto queued = outbox->forConversation(u"k1"_s);
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0]["clientId"], "b");
    EXPECT_EQ(queued[1]["body"], "baru");
    EXPECT_EQ(queued[1]["owner"], "acct-1");

    // Copies: changing one does not change the queue.
    auto copy = outbox->forConversation(u"k1"_s);
    copy[0]["body"] = "x";
    EXPECT_EQ(outbox->forConversation(u"k1"_s)[0]["body"], "b");

    acceptSends();
    // Advancing the clock only starts the sending. The requests run over a real connection, so the
    // event loop has to turn until both signals have arrived.
    env.clock.advance(12s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sent.size() == 2; }, 5000));
    EXPECT_EQ(sentClientIds(), (QStringList{u"b"_s, u"a"_s}));
    EXPECT_TRUE(outbox->forConversation(u"k1"_s).empty());
    EXPECT_TRUE(env.clock.pendingTimers().empty());
}

TEST_F(ChatOutboxTest, TransientFailuresKeepTheQueueAndRefusalsStayVisibleAsFailed)
{
    struct Case
    {
        int status;
        bool kept;
    };
    // Among the client errors tried, 408 and 429 are kept for another attempt like the server
    // errors; 400, 403 and 422 are final.
    const std::vector<Case> cases = {{408, true},  {429, true},  {500, true}, {503, true},
                                     {400, false}, {403, false}, {422, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        backend.clearRequests();
        sent.clear();
        failed.clear();
        // The checks below compare whole lists, so nothing from the previous status may remain in
        // the queue or the recorders.
        outbox->clear();
        await(outbox->add(item("a")));
        // The second item goes to a different conversation whose endpoint always succeeds. Whether
        // it is sent depends solely on what happened to the item ahead of it, which shows that the
        // queue is one line across conversations.
        await(outbox->add(item("b", "k2")));
        backend.onJson("POST", kSendK1, c.status, {{"error", "Ditolak server"}});
        backend.onJson("POST", u"/chat/api/conversations/k2/messages"_s, 200,
                       {{"message", {{"id", "m2"}}}});
        await(outbox->flush());
        if (c.kept) {
            // The head holds back everything behind it, and is tried again 12 s later.
            EXPECT_EQ(sentClientIds(), QStringList{u"a"_s});
            EXPECT_EQ(outbox->forConversation(u"k1"_s).size(), 1u);
            EXPECT_EQ(outbox->forConversation(u"k2"_s).size(), 1u);
            EXPECT_TRUE(failed.isEmpty());
            EXPECT_EQ(env.clock.pendingTimers(), std::vector<qint64>{12'000});
        } else {
            // After a refusal the run continues with b, while a stays in the queue with the failed
            // flag and the server's own text.
            EXPECT_EQ(failed, QStringList{u"a: Ditolak server"_s});
            EXPECT_EQ(sent, QStringList{u"b"_s});
            const auto kept = outbox->forConversation(u"k1"_s);
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_EQ(kept[0]["failed"], true);
            EXPECT_EQ(kept[0]["error"], "Ditolak server");
            // A failed item is not sent again on its own, and arms no timer.
            backend.clearRequests();
            await(outbox->flush());
            EXPECT_TRUE(sentClientIds().isEmpty());
            EXPECT_TRUE(env.clock.pendingTimers().empty());
        }
    }

    // The user retries the failed item; once the server takes it, it leaves the queue.
    backend.onJson("POST", kSendK1, 200, {{"message", {{"id", "m1"}}}});
    // Relies on the last row of the table being a refusal: after the 422 round, a is still queued
    // and marked as failed.
    await(outbox->retry(u"a"_s));
    EXPECT_TRUE(outbox->forConversation(u"k1"_s).empty());
    EXPECT_TRUE(sent.contains(u"a"_s));
}

// A dropped connection yields no status to judge by, so it is treated like a transient failure: no
// signal is raised, both items stay in order, and one timer is armed for the next attempt.
TEST_F(ChatOutboxTest, NoAnswerStopsTheRun)
{
    await(outbox->add(item("a")));
    await(outbox->add(item("b")));
    backend.on("POST", kSendK1,
               [](const RecordedRequest &, Responder responder) { responder.drop(); });
    await(outbox->flush());
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(failed.isEmpty());
    const auto queued = outbox->forConversation(u"k1"_s);
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0]["clientId"], "a");
    EXPECT_EQ(env.clock.pendingTimers(), std::vector<qint64>{12'000});
}

// Four items take four paths in one run. A missing local file fails without holding up the rest; a
// present file is uploaded before its message is sent; an item that already has an attachment id
// skips the upload; and an AI question goes to its own endpoint.
TEST_F(ChatOutboxTest, UploadsFirstAndReportsTheLocalFile)
{
    const QString photo = env.path(u"img_1.jpg"_s);
    QFile file(photo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("jpeg-bytes");
    file.close();
    backend.onJson("POST", u"/chat/api/uploads"_s, 200, {{"attachment", {{"id", "att9"}}}});
    acceptSends();

    Json upload = item("up");
    upload["localPath"] = photo.toStdString();
    upload["name"] = "foto_1.jpg";
    upload["type"] = "image";
    Json uploaded = item("done");
    uploaded["attachmentId"] = "att1";
    uploaded["localPath"] = photo.toStdString();
    Json missing = item("gone");
    missing["localPath"] = env.path(u"hilang.jpg"_s).toStdString();
    Json ai = item("ai");
    ai["ai"] = true;
    backend.onJson("POST", u"/chat/api/ai/chat"_s, 200, {{"ok", true}});
    for (const Json &entry : {missing, upload, uploaded, ai})
        await(outbox->add(entry));
    await(outbox->flush());

    EXPECT_EQ(failed, QStringList{u"gone: Berkas lokal sudah tidak tersedia."_s});
    EXPECT_EQ(sent, (QStringList{u"up"_s, u"done"_s, u"ai"_s}));
    // Two items have an existing local file, yet only one upload is made, because att1 shows that
    // the other file is already on the server.
    ASSERT_EQ(backend.count("POST", u"/chat/api/uploads"_s), 1);
    const auto &requests = backend.requests();
    const auto uploadAt = std::find_if(requests.begin(), requests.end(), [](const auto &r) {
        return r.path == u"/chat/api/uploads"_s;
    });
    ASSERT_NE(uploadAt, requests.end());
    EXPECT_EQ(uploadAt->multipart().at(0).filename, "foto_1.jpg");
    // The request straight after the upload must be that item's message, carrying the id att9
    // which the upload returned.
    EXPECT_EQ(std::next(uploadAt)->json()["attachmentId"], "att9");

    ASSERT_EQ(sentMessages.size(), 3u);
    // The backend's answer holds no metadata. The outbox itself adds the client id and the local
    // path to the message it reports.
    EXPECT_EQ(sentMessages[0]->metadata()["clientId"], "up");
    EXPECT_EQ(sentMessages[0]->metadata()["localPath"], photo.toStdString());
    EXPECT_EQ(sentMessages[1]->attachmentId(), u"att1"_s);
    EXPECT_EQ(sentMessages[1]->metadata()["localPath"], photo.toStdString());
    EXPECT_FALSE(sentMessages[2].has_value());
    EXPECT_EQ(backend.requests().back().path, u"/chat/api/ai/chat"_s);
    // The text is compared as a whole, so key order counts. Json has to keep insertion order here,
    // since sorted keys would put clientId first.
    EXPECT_EQ(backend.requests().back().json().dump(),
              R"({"question":"ai","conversationId":"k1","clientId":"ai"})");
}

TEST_F(ChatOutboxTest, AnItemAddedDuringARunIsSentOnceInOrder)
{
    backend.onPrefix("POST", u"/chat/api/conversations/"_s,
                     [](const RecordedRequest &request, Responder responder) {
                         const Json body = request.json();
                         // The delay holds the first request open, so b is added and the second
                         // flush is called while a still waits for its answer.
                         responder.after(50ms, [body](Responder later) {
                             later.json(200, {{"message", {{"id", body["clientId"]}}}});
                         });
                     });
    await(outbox->add(item("a")));
    // The task is kept instead of awaited, because awaiting it here would finish the run before b
    // could be added.
    auto running = outbox->flush();
    ASSERT_TRUE(outbox->isFlushing());
    await(outbox->add(item("b")));
    // A second flush during the run returns at once and sends nothing of its own.
    await(outbox->flush());
    await(std::move(running));
    // A second run of its own would have sent a again while its first answer was outstanding. The
    // running one picks up b before it ends.
    EXPECT_EQ(sentClientIds(), (QStringList{u"a"_s, u"b"_s}));
    EXPECT_EQ(sent, (QStringList{u"a"_s, u"b"_s}));
    EXPECT_TRUE(outbox->forConversation(u"k1"_s).empty());
}

TEST_F(ChatOutboxTest, TheQueueSurvivesARestartAndBelongsToItsUser)
{
    await(outbox->add(item("a")));
    // Destroying the outbox drops its memory and its timer, so what a new one knows must come from
    // the preferences.
    outbox.reset();

    // Another account never sends (or sees) the first account's items.
    owner = u"acct-2"_s;
    // The item is hidden from acct-2 but must stay stored: acct-1 finds exactly one entry again
    // further down.
    outbox = makeOutbox();
    EXPECT_TRUE(outbox->forConversation(u"k1"_s).empty());
    acceptSends();
    await(outbox->flush());
    EXPECT_TRUE(sentClientIds().isEmpty());

    owner = u"acct-1"_s;
    outbox = makeOutbox();
    EXPECT_EQ(outbox->forConversation(u"k1"_s).size(), 1u);
    await(outbox->flush());
    EXPECT_EQ(sent, QStringList{u"a"_s});

    // The end of a session empties the queue and its stored copy.
    await(outbox->add(item("b")));
    outbox->clear();
    EXPECT_TRUE(outbox->forConversation(u"k1"_s).empty());
    // The key itself is removed; an empty list is not left behind.
    EXPECT_FALSE(env.prefs->contains(kStored));
    EXPECT_TRUE(env.clock.pendingTimers().empty());
}

TEST_F(ChatOutboxTest, AStoredValueThatIsNotAListIsIgnoredAndOverwritten)
{
    // This is valid JSON, so parsing succeeds and only the check for an array can reject it. The
    // later add starts a new list of one instead of building on the object.
    env.prefs->setText(kStored, uR"({"clientId":"x"})"_s);
    outbox = makeOutbox();
    EXPECT_TRUE(outbox->forConversation(u"k1"_s).empty());
    await(outbox->flush());
    EXPECT_TRUE(env.clock.pendingTimers().empty());
    await(outbox->add(item("a")));
    const Json stored = Json::parse(env.prefs->text(kStored)->toStdString());
    ASSERT_TRUE(stored.is_array());
    EXPECT_EQ(stored.size(), 1u);
}

TEST_F(ChatOutboxTest, AQueueOfAnEarlierRunGoesOutWhenTheRealtimeConnectionOpens)
{
    await(outbox->add(item("a")));
    outbox.reset();
    env.clock.advance(60s);

    // The next run: nobody opens the conversation, only the connection comes up.
    outbox = makeOutbox();
    acceptSends();
    // This setting and the foreground state belong to the whole process. The test backend speaks
    // plain ws, so the permission is needed here and is withdrawn at the end.
    velto::chat::ChatRealtime::setPlainSocketsAllowed(true);
    velto::core::AppForeground::instance().install();
    velto::core::AppForeground::instance().setForeground(true);
    backend.onJson("GET", u"/chat/api/presence"_s, 200, {{"online", Json::array()}});
    backend.onWebSocket(u"/chat/ws"_s, [](QWebSocket *) {});
    backend.onJson(
        "POST", u"/chat/ws-ticket"_s, 200,
        {{"url", backend.address(u"/v1/chat/ws"_s).replace(u"http:"_s, u"ws:"_s).toStdString()},
         {"enabled", true}});
    velto::chat::ChatRealtime realtime(*api);
    // Attached before start(), so the opening of the connection is what the outbox reacts to.
    outbox->follow(realtime);
    await(realtime.start());
    ASSERT_TRUE(realtime.isConnected());
    // The clock has not moved since the new outbox was made, so its 12-second timer cannot be the
    // sender; only the connection can.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sent.size() == 1; }, 5000));
    EXPECT_EQ(sentClientIds(), QStringList{u"a"_s});
    EXPECT_TRUE(outbox->forConversation(u"k1"_s).empty());
    await(realtime.stop());
    velto::chat::ChatRealtime::setPlainSocketsAllowed(false);
}

} // namespace
