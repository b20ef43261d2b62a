/*
 * Tests the notification service from push to reaction: which pushes show a toast, under which id,
 * and what a click or a button press then does. The fake facility records what is shown and
 * cancelled, and sends responses back as the system would. The usual path is to show a toast, take
 * the payload or button arguments from it, and feed them back through respond. Replies and call
 * actions go on to a fake backend, while chat history lives in the preferences, so the tests check
 * those places too.
 */
#include "core/notifications/notifs.h"

#include "core/message_ports.h"
#include "core/notifications/desktop_toasts.h"
#include "core/platform/local_notifications.h"
#include "core/prefs.h"
#include "tests/core/api/api_fixture.h"

#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::FakeLocalNotifications;
using velto::core::Json;
using velto::core::NotificationResponse;
using velto::core::Notifs;
using velto::test::Responder;

namespace {

TEST(NotifsIdFor, FnvMaskedIntoPositiveIdsFromTen)
{
    // The empty text is the seed alone; it must be masked like every other id.
    EXPECT_EQ(Notifs::idFor(u""_s), 0x011C9DC5);
    // FNV-1a of "a" is 0xE40C292C. Clearing the top bit gives 0x640C292C, which fits a positive
    // int.
    EXPECT_EQ(Notifs::idFor(u"a"_s), 0x640C292C);
    for (const QString &text : {u"c1"_s, u"call:abc"_s, u"general:Velto Duz"_s, u"ü€😀"_s}) {
        const int id = Notifs::idFor(text);
        // Ids below 10 stay free for fixed notifications, such as id 1, which the click test below
        // sees cancelled.
        EXPECT_GE(id, 10) << text.toStdString();
        // The same text must give the same id, because call_end computes the id again to find the
        // toast it has to remove.
        EXPECT_EQ(id, Notifs::idFor(text));
    }
    EXPECT_NE(Notifs::idFor(u"c1"_s), Notifs::idFor(u"c2"_s));
}

class NotifsTest : public velto::test::ApiTest
{
protected:
    NotifsTest()
    {
        notifs = std::make_unique<Notifs>(facility, *client);
        notifs->setOnOpen([this](const Json &payload) { opened.push_back(payload); });
        // Asked through a callback, so a test can change active at any time after construction.
        notifs->setActiveConversation([this] { return active; });
    }
    ~NotifsTest() override { velto::core::DesktopToasts::bringToFront = nullptr; }

    // The button arguments of the notification on screen under id.
    QString buttonArgs(int id, int button) const
    {
        const auto *shown = facility.onScreen(id);
        // Gives a null string when no toast has this id. A button index past the end throws and
        // fails the test.
        return shown ? shown->details.buttons.at(static_cast<size_t>(button)).arguments : QString();
    }

    // Plays a button press: the arguments travel as the payload, and isAction tells it apart from
    // a click on the toast itself.
    void press(const QString &args, const QString &reply = {})
    {
        NotificationResponse response;
        response.payload = args;
        response.isAction = true;
        // A null reply means a button without a text field, so no input is sent at all. A reply of
        // spaces is not null and is sent.
        if (!reply.isNull())
            response.inputs.insert(u"reply"_s, reply);
        facility.respond(response);
    }

    // Declared before notifs, so that it is destroyed after it and the service never outlives the
    // facility it was given.
    FakeLocalNotifications facility;
    std::unique_ptr<Notifs> notifs;
    std::vector<Json> opened;
    QString active;
};

TEST_F(NotifsTest, RoutesPushesByTypeAndWindowState)
{
    const Json chat = Json::parse(R"({"type":"chat","conversationId":"c1","body":"hai"})");
    active = u"c1"_s;
    // Nothing has called init yet: the first push does it, even when that push shows no toast.
    notifs->handlePush(chat, true);
    EXPECT_TRUE(notifs->isInitialised());
    EXPECT_EQ(facility.settings->activatorClassId, u"6f0d0a1e-6a8b-4f43-9a3f-1c2a5b7d9e41"_s);
    EXPECT_TRUE(facility.shown.empty()); // the conversation is open in front
    // The same push does show once the window is not in front, although the conversation is still
    // the active one.
    notifs->handlePush(chat, false);
    ASSERT_EQ(facility.shown.size(), 1u);
    EXPECT_EQ(facility.shown[0].id, Notifs::idFor(u"c1"_s));

    const Json call = Json::parse(R"({"type":"call","callId":"k","conversationId":"c1"})");
    // With the window in front a call makes no toast. From the background it shows under the key
    // "call:" plus the callId.
    notifs->handlePush(call, true);
    EXPECT_EQ(facility.shown.size(), 1u);
    notifs->handlePush(call, false);
    ASSERT_EQ(facility.shown.size(), 2u);
    EXPECT_EQ(facility.shown[1].id, Notifs::idFor(u"call:k"_s));

    // Without a callId there is no toast to look for, so nothing is cancelled.
    notifs->handlePush(Json::parse(R"({"type":"call_end"})"), false);
    EXPECT_TRUE(facility.cancelled.empty());
    notifs->handlePush(Json::parse(R"({"type":"call_end","callId":"k"})"), false);
    EXPECT_EQ(facility.cancelled, std::vector<int>{Notifs::idFor(u"call:k"_s)});

    // This type is a signal for the program and not for the user, so the count stays at 2.
    notifs->handlePush(Json::parse(R"({"type":"permissions_changed"})"), false);
    EXPECT_EQ(facility.shown.size(), 2u);

    // A plain push without title or ids: "Velto Duz" and the key type:title.
    notifs->handlePush(Json::parse(R"({"type":"event"})"), false);
    ASSERT_EQ(facility.shown.size(), 3u);
    EXPECT_EQ(facility.shown[2].title, u"Velto Duz"_s);
    EXPECT_EQ(facility.shown[2].id, Notifs::idFor(u"event:Velto Duz"_s));
    const Json payload = Json::parse(facility.shown[2].payload.toStdString());
    // The nid is the key plus the time in milliseconds, so two pushes with the same key at
    // different times remain distinguishable.
    EXPECT_EQ(payload["nid"],
              "event:Velto Duz:" + std::to_string(env.clock.now().toMSecsSinceEpoch()));
    notifs->handlePush(Json::parse(R"({"title":"T","slug":"s","id":3})"), false);
    // The slug is preferred over the id 3, and a message without a type uses "general" as the
    // first part of its key.
    EXPECT_EQ(facility.shown[3].id, Notifs::idFor(u"general:s"_s));
}

TEST_F(NotifsTest, ClickOnChatClearsHistoryAndOpensPlainClickOnlyOpens)
{
    int raised = 0;
    velto::core::DesktopToasts::bringToFront = [&raised] { ++raised; };
    notifs->init();
    notifs->showChat(Json::parse(R"({"type":"chat","conversationId":"c1","body":"a"})"));
    notifs->showChat(Json::parse(R"({"type":"chat","conversationId":"c2","body":"b"})"));
    // The preferences list the conversations that have a toast, in the order in which they
    // appeared.
    EXPECT_EQ(env.prefs->stringList(u"notif_open"_s), (QStringList{u"c1"_s, u"c2"_s}));

    NotificationResponse click;
    // The payload is read from the toast on screen, so this also proves that it survives the way
    // out and back.
    click.payload = facility.onScreen(Notifs::idFor(u"c1"_s))->payload;
    facility.respond(click);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(env.prefs->contains(u"notif_hist:c1"_s));
    EXPECT_EQ(env.prefs->stringList(u"notif_open"_s), QStringList{u"c2"_s});
    EXPECT_EQ(facility.onScreen(Notifs::idFor(u"c1"_s)), nullptr);
    // Id 1 is cancelled last, after the toast of the conversation itself.
    EXPECT_EQ(facility.cancelled.back(), 1); // fewer than two conversations remain
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]["conversationId"], "c1");
    EXPECT_EQ(opened[0]["type"], "chat");

    notifs->showSimple(Json::parse(R"({"type":"announcement","announcementId":9})"));
    click.payload = facility.shown.back().payload;
    const size_t cancels = facility.cancelled.size();
    facility.respond(click);
    // Only chat clicks clear anything. For a plain toast the service cancels nothing and just
    // passes the payload on.
    EXPECT_EQ(facility.cancelled.size(), cancels);
    ASSERT_EQ(opened.size(), 2u);
    // The 9 went out as a number and comes back as text, because the payload stores plain values
    // as strings.
    EXPECT_EQ(opened[1]["announcementId"], "9");

    // A payload that is not a JSON object opens an empty map.
    click.payload = u"[1"_s;
    facility.respond(click);
    EXPECT_EQ(opened.back(), Json::object());
}

TEST_F(NotifsTest, ReplyPostsMessageAndReadShowsItThenClears)
{
    signIn();
    std::vector<Json> bodies;
    // The slash in the id "c/1" must be escaped as %2F. Otherwise it would split the path and
    // neither handler would match.
    backend.on("POST", u"/chat/api/conversations/c%2F1/messages"_s,
               [&](const auto &request, Responder r) {
                   bodies.push_back(request.json());
                   r.json(201, {{"id", "m1"}});
               });
    backend.on("POST", u"/chat/api/conversations/c%2F1/read"_s,
               [](const auto &, Responder r) { r.json(200, Json::object()); });
    notifs->init();
    notifs->showChat(Json::parse(R"({"type":"chat","conversationId":"c/1","body":"halo"})"));
    const int id = Notifs::idFor(u"c/1"_s);
    const QString args = buttonArgs(id, 0);

    int shows = static_cast<int>(facility.shown.size());
    // The reply is trimmed before it is checked, so spaces alone neither refresh the toast nor
    // send a message.
    press(args, u"   "_s); // only spaces: nothing
    EXPECT_EQ(static_cast<int>(facility.shown.size()), shows);

    press(args, u"  siap  "_s);
    // The toast disappears as the last step, so waiting for that covers the message, the read mark
    // and the pause.
    ASSERT_TRUE(QTest::qWaitFor([&] { return facility.onScreen(id) == nullptr; }, 5000));
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]["body"], "siap");
    EXPECT_EQ(bodies[0]["type"], "text");
    // The id holds the time of sending in microseconds. The pause of 1200 ms has since moved the
    // test clock on, so it is subtracted first, and the factor 1000 turns milliseconds into
    // microseconds.
    EXPECT_EQ(bodies[0]["clientId"],
              "notif_" + std::to_string((env.clock.now().toMSecsSinceEpoch() - 1200) * 1000));
    EXPECT_EQ(backend.count("POST", u"/chat/api/conversations/c%2F1/read"_s), 1);
    // The toast showed the reply silently before it was cleared.
    EXPECT_EQ(facility.shown.back().body, u"halo\nAnda: siap"_s);
    EXPECT_TRUE(facility.shown.back().details.audio.silent);
    EXPECT_FALSE(env.prefs->contains(u"notif_hist:c/1"_s));
    // Exactly one pause, which leaves the sent reply visible for a moment before the toast goes.
    // The test clock records it without really waiting.
    EXPECT_EQ(env.clock.sleeps(), std::vector<qint64>{1200});
}

TEST_F(NotifsTest, FailedReplyKeepsToastWithWarningLine)
{
    signIn();
    backend.onJson("POST", u"/chat/api/conversations/c1/messages"_s, 500, {{"error", "x"}});
    notifs->init();
    notifs->showChat(Json::parse(R"({"type":"chat","conversationId":"c1","body":"halo"})"));
    const int id = Notifs::idFor(u"c1"_s);
    // Created before the press, so that the signal cannot be missed.
    QSignalSpy done(notifs.get(), &Notifs::actionDone);
    press(buttonArgs(id, 0), u"siap"_s);
    ASSERT_TRUE(done.wait(5000));
    ASSERT_NE(facility.onScreen(id), nullptr);
    // The warning line repeats the text of the reply, so the user does not lose it. Toast and
    // history both stay, unlike after a reply that went through.
    EXPECT_EQ(facility.onScreen(id)->body, u"halo\nAnda: ⚠️ Gagal terkirim: siap"_s);
    EXPECT_TRUE(env.prefs->contains(u"notif_hist:c1"_s));
}

TEST_F(NotifsTest, ReplyWithoutSignInAndMarkReadAndActivityActions)
{
    notifs->init();
    notifs->showChat(Json::parse(R"({"type":"chat","conversationId":"c1","body":"halo"})"));
    const int id = Notifs::idFor(u"c1"_s);
    press(buttonArgs(id, 0), u"siap"_s);
    // Nothing will happen that could be waited for, so the event loop gets 50 ms in which a wrong
    // request would show up.
    QTest::qWait(50);
    EXPECT_TRUE(backend.requests().isEmpty()); // nobody is signed in
    EXPECT_NE(facility.onScreen(id), nullptr);

    signIn();
    backend.onJson("POST", u"/chat/api/conversations/c1/read"_s, 500, {{"error", "x"}});
    QSignalSpy done(notifs.get(), &Notifs::actionDone);
    press(buttonArgs(id, 1));
    ASSERT_TRUE(done.wait(5000));
    EXPECT_EQ(backend.count("POST", u"/chat/api/conversations/c1/read"_s), 1);
    // Clearing does not depend on the answer: the 500 above would otherwise leave a toast the user
    // has already dealt with.
    EXPECT_EQ(facility.onScreen(id), nullptr); // a failed mark-read still clears

    QStringList port;
    // Activity buttons do not reach the backend. Their action name is sent as a message to this
    // port.
    velto::core::MessagePorts::registerPort(u"velto.activity.controls"_s,
                                            [&port](const QString &m) { port << m; });
    press(uR"({"a":"act_pause"})"_s);
    const bool delivered = QTest::qWaitFor([&] { return !port.isEmpty(); }, 2000);
    // The handler refers to the local list, so it is replaced by an empty one before the test
    // ends, whether or not the message arrived.
    velto::core::MessagePorts::registerPort(u"velto.activity.controls"_s, {});
    EXPECT_TRUE(delivered);
    EXPECT_EQ(port, QStringList{u"act_pause"_s});
}

TEST_F(NotifsTest, CallButtonsAcceptAndDecline)
{
    signIn();
    std::vector<Json> patches;
    // The call id "k#1" is escaped as k%231 in the path, since a bare # would begin a fragment and
    // cut the id off.
    backend.on("PATCH", u"/chat/api/calls/k%231"_s, [&](const auto &request, Responder r) {
        patches.push_back(request.json());
        r.json(200, Json::object());
    });
    QStringList accepted;
    notifs->setOnAcceptCall([&](const QString &c, const QString &k, const QString &t) {
        accepted = {c, k, t};
    });
    notifs->handlePush(
        Json::parse(R"({"type":"call","callId":"k#1","conversationId":"c","callType":"video"})"),
        false);
    const int id = Notifs::idFor(u"call:k#1"_s);
    press(buttonArgs(id, 0));
    // Accepting works without waiting, and the callback gets the raw id, not the escaped one.
    EXPECT_EQ(accepted, (QStringList{u"c"_s, u"k#1"_s, u"video"_s}));

    // Set up after the accept, so only the end of the decline can satisfy the wait.
    QSignalSpy done(notifs.get(), &Notifs::actionDone);
    press(buttonArgs(id, 1));
    ASSERT_TRUE(done.wait(5000));
    ASSERT_EQ(patches.size(), 1u);
    // Comparing the whole body proves that nothing besides the action is sent.
    EXPECT_EQ(patches[0], Json::parse(R"({"action":"decline"})"));
}

TEST_F(NotifsTest, ClearAllRemovesEveryHistoryKeyAndNotification)
{
    notifs->showChat(Json::parse(R"({"type":"chat","conversationId":"c1","body":"a"})"));
    notifs->showChat(Json::parse(R"({"type":"chat","conversationId":"c2","body":"b"})"));
    env.prefs->setText(u"notif_history_other"_s, u"kept"_s);
    QCoro::waitFor(notifs->clearAll());
    // The prefix ends with a colon. The key "notif_history_other" begins much the same but lacks
    // the colon there, so it has to survive the clearing.
    EXPECT_TRUE(env.prefs->keys(u"notif_hist:"_s).isEmpty());
    EXPECT_FALSE(env.prefs->contains(u"notif_open"_s));
    EXPECT_TRUE(env.prefs->contains(u"notif_history_other"_s));
    EXPECT_EQ(facility.cancelAllCount, 1);

    // A stored history that is not a list of objects counts as empty.
    env.prefs->setText(u"notif_hist:c3"_s, u"{\"x\":1}"_s);
    notifs->showChat(Json::parse(R"({"type":"chat","conversationId":"c3","body":"z"})"));
    EXPECT_EQ(facility.shown.back().body, u"z"_s);
}

TEST_F(NotifsTest, LaunchDataDecodesOnlyObjects)
{
    // Null stands for a start that did not come from a notification.
    EXPECT_TRUE(notifs->launchData().is_null());
    facility.launch = u"{\"type\":\"chat\"}"_s;
    EXPECT_EQ(notifs->launchData()["type"], "chat");
    facility.launch = u"nope"_s;
    // Text that is not JSON gives null too and does not throw, so a bad launch argument cannot
    // stop the start.
    EXPECT_TRUE(notifs->launchData().is_null());
}

} // namespace
