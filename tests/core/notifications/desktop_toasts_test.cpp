/*
 * Tests how push messages become toasts: the texts, sounds, buttons and payloads of chat, call and
 * plain toasts, and what the call buttons do. The builders return Toast values that the tests
 * inspect directly, so nothing is put on screen. Chat toasts also depend on earlier lines, which
 * the fixture's chat helper reads from and writes to a map in memory, so successive calls for one
 * conversation build on each other.
 */
#include "core/notifications/desktop_toasts.h"

#include "core/notifications/notifs.h"
#include "tests/support/test_env.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <map>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::DesktopToasts;
using velto::core::Json;
using velto::core::Toast;

namespace {

Json parse(const QString &text)
{
    return Json::parse(text.toStdString());
}

class DesktopToastsTest : public velto::test::EnvTest
{
protected:
    // The hook is static and some tests store a lambda that refers to a local counter. Clearing it
    // here keeps a later test from calling into a finished one.
    ~DesktopToastsTest() override { DesktopToasts::bringToFront = nullptr; }

    // The chat toast with an in-memory history, as the service keeps it (last 8 lines).
    Toast chat(const Json &message, const Json *append = nullptr)
    {
        // The reader answers null for an unknown conversation, and the count check keeps that
        // lookup from adding an empty entry to the map. The writer receives the whole new list and
        // does the trimming itself.
        return DesktopToasts::chat(
            message, append,
            [this](const QString &id) { return histories.count(id) ? histories[id] : Json(); },
            [this](const QString &id, const Json &lines) {
                Json kept = Json::array();
                // Keeps the newest lines: a list of 9 starts at index 1 and drops the oldest,
                // while 8 or fewer are kept whole.
                for (size_t i = lines.size() > 8 ? lines.size() - 8 : 0; i < lines.size(); ++i)
                    kept.push_back(lines[i]);
                histories[id] = kept;
            });
    }

    // Stored lines by conversation id. Each test gets a new fixture, so it starts without history.
    std::map<QString, Json> histories;
};

TEST_F(DesktopToastsTest, ButtonArgumentsCarryOnlyIdentifyingKeysInOrder)
{
    const Json message = Json::parse(
        R"({"body":"rahasia","senderName":"Budi","conversationId":42,"type":"chat","token":"t"})");
    const Toast toast = chat(message);
    ASSERT_EQ(toast.details.buttons.size(), 2u);
    EXPECT_EQ(toast.details.buttons[0].content, u"Balas"_s);
    EXPECT_EQ(toast.details.buttons[0].inputId, u"reply"_s);
    // Comparing the whole text fixes the key order as well, and proves that body and token are
    // left out. The number 42 becomes the text "42".
    EXPECT_EQ(toast.details.buttons[0].arguments,
              uR"({"a":"reply","type":"chat","conversationId":"42","senderName":"Budi"})"_s);
    EXPECT_EQ(toast.details.buttons[1].content, u"Tandai dibaca"_s);
    EXPECT_EQ(parse(toast.details.buttons[1].arguments)["a"], "read");
    EXPECT_EQ(toast.details.input->placeholder, u"Tulis balasan…"_s);
}

TEST_F(DesktopToastsTest, PayloadKeepsKeyOrderTurnsValuesToTextAndTagsNid)
{
    const Json message = Json::parse(R"({"type":"x","nid":"old","n":5,"z":null,"o":{"k":1}})");
    // The nid is replaced in its old position and not appended. The number 5 becomes "5", the
    // nested object becomes its own JSON text, and null stays null.
    EXPECT_EQ(DesktopToasts::payload(message, u"x:1"_s),
              uR"({"type":"x","nid":"x:1","n":"5","z":null,"o":"{\"k\":1}"})"_s);
}

TEST_F(DesktopToastsTest, ChatRowsCountAndHistoryWindow)
{
    Json message = Json::parse(R"({"type":"chat","conversationId":"c1","senderName":"Ani"})");
    Toast toast;
    for (int i = 1; i <= 3; ++i) {
        message["body"] = "m" + std::to_string(i);
        toast = chat(message);
    }
    // The body joins the newest three lines. The extra line counts the incoming ones, including
    // those no longer visible: after m4 the body starts at m2 but the count says 4.
    EXPECT_EQ(toast.body, u"m1\nm2\nm3"_s); // one-to-one: no sender names
    EXPECT_EQ(toast.details.extraLines, QStringList{u"3 pesan baru"_s});
    EXPECT_EQ(toast.id, velto::core::Notifs::idFor(u"c1"_s));
    EXPECT_EQ(toast.title, u"Ani"_s);
    EXPECT_EQ(toast.details.audio.src, u"ms-winsoundevent:Notification.IM"_s);
    EXPECT_FALSE(toast.details.audio.silent);

    message["body"] = "m4";
    toast = chat(message);
    EXPECT_EQ(toast.body, u"m2\nm3\nm4"_s);
    EXPECT_EQ(toast.details.extraLines, QStringList{u"4 pesan baru"_s});

    for (int i = 5; i <= 9; ++i) {
        message["body"] = "m" + std::to_string(i);
        toast = chat(message);
    }
    // Nine messages have come in and the store holds the last eight.
    EXPECT_EQ(histories[u"c1"_s].size(), 8u);
    EXPECT_EQ(toast.details.extraLines, QStringList{u"9 pesan baru"_s});
    message["body"] = "m10";
    toast = chat(message);
    // The count is taken before the store trims: eight kept lines plus the new one make 9. It
    // therefore stays at 9 for the tenth message and all later ones.
    EXPECT_EQ(toast.details.extraLines, QStringList{u"9 pesan baru"_s});

    const auto payload = parse(toast.payload);
    EXPECT_EQ(payload["type"], "chat");
    // The nid joins the type, the conversation id and the current time in milliseconds. The test
    // clock stands still, so the expected text can be computed here.
    EXPECT_EQ(payload["nid"], "chat:c1:" + std::to_string(env.clock.now().toMSecsSinceEpoch()));
}

TEST_F(DesktopToastsTest, GroupRowsOwnReplyAndSilentRefresh)
{
    Json message = Json::parse(R"({"type":"chat","conversationId":"g","isGroup":true,
        "senderName":"Ani","conversationName":"Tim","title":"t","body":"halo","senderId":7})");
    chat(message);
    Json mine = Json::parse(R"({"me":true,"s":"Anda","t":"oke","ts":1})");
    // With an appended line only that line is added. The body of message, "halo", is already
    // stored by the first call and must not show up twice.
    Toast toast = chat(message, &mine);
    EXPECT_EQ(toast.title, u"Tim"_s);
    EXPECT_EQ(toast.body, u"Ani: halo\nAnda: oke"_s);
    EXPECT_TRUE(toast.details.extraLines.isEmpty()); // one incoming line only
    // The refresh follows the user's own reply, so it makes no sound.
    EXPECT_TRUE(toast.details.audio.silent);
    // The sender id keeps its JSON type in the history, unlike the payload, where numbers turn
    // into text.
    EXPECT_EQ(histories[u"g"_s][0]["sid"], 7);

    // Only "1" or true make a group: the text "true" does not.
    message["conversationId"] = "h";
    message["isGroup"] = "true";
    toast = chat(message, &mine);
    // Conversation h has no history yet, so the appended line stands alone.
    EXPECT_EQ(toast.body, u"Anda: oke"_s);
    message["body"] = "x";
    toast = chat(message);
    // Outside a group the incoming line has no name, but the user's own line keeps its "Anda"
    // prefix to tell the two apart.
    EXPECT_EQ(toast.body, u"Anda: oke\nx"_s);
}

TEST_F(DesktopToastsTest, IncomingCallStalenessTitleAndButtons)
{
    int raised = 0;
    DesktopToasts::bringToFront = [&raised] { ++raised; };
    // Writes the moment that lies the given time before the test clock as ISO text with
    // milliseconds, the form in which startedAt arrives.
    const auto at = [this](std::chrono::milliseconds ago) {
        return env.clock.now().addMSecs(-ago.count()).toString(Qt::ISODateWithMs).toStdString();
    };
    Json message = Json::parse(
        R"({"type":"call","callId":"k1","conversationId":"c","callerName":"","title":"Budi"})");
    // A call 40.9 seconds old still rings and one of 41 seconds does not, so the limit lies
    // between these two ages.
    message["startedAt"] = at(40900ms);
    auto toast = DesktopToasts::incomingCall(message, 77);
    ASSERT_TRUE(toast);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(toast->title, u"Budi"_s);
    EXPECT_EQ(toast->body, u"Panggilan suara VeChat"_s);
    EXPECT_EQ(toast->details.scenario, u"incomingCall"_s);
    EXPECT_TRUE(toast->details.audio.loop);
    ASSERT_EQ(toast->details.buttons.size(), 2u);
    EXPECT_EQ(toast->details.buttons[0].content, u"Jawab"_s);
    EXPECT_EQ(toast->details.buttons[1].style, velto::core::ToastButtonStyle::Critical);
    EXPECT_EQ(parse(toast->payload)["nid"], "call:k1");

    message["startedAt"] = at(41000ms);
    EXPECT_FALSE(DesktopToasts::incomingCall(message, 77));
    // A start time that cannot be read does not count as stale. The call still rings.
    message["startedAt"] = "kemarin";
    EXPECT_TRUE(DesktopToasts::incomingCall(message, 77));
    message.erase("callId");
    EXPECT_FALSE(DesktopToasts::incomingCall(message, 77));
    // Only the two calls that produced a toast raised the window: the first one and the one with
    // the unreadable time. The stale call and the one without callId did not.
    EXPECT_EQ(raised, 2);
}

TEST_F(DesktopToastsTest, PlainToastDefaultsSoundAndScenario)
{
    Toast toast = DesktopToasts::simple(Json::parse(R"({"type":"reminder"})"), 12, u"n"_s);
    EXPECT_EQ(toast.title, u"Velto Duz"_s);
    EXPECT_EQ(toast.body, u""_s);
    EXPECT_EQ(toast.details.scenario, u"reminder"_s);
    EXPECT_EQ(toast.details.audio.src, u"ms-winsoundevent:Notification.Default"_s);
    EXPECT_TRUE(toast.details.buttons.empty());
    // Sound and scenario are decided apart. The reminder type above got the scenario with the
    // default sound, while the security channel gets the reminder sound and no scenario.
    toast = DesktopToasts::simple(Json::parse(R"({"type":"x","channel":"security"})"), 12, u"n"_s);
    EXPECT_EQ(toast.details.audio.src, u"ms-winsoundevent:Notification.Reminder"_s);
    EXPECT_TRUE(toast.details.scenario.isEmpty());
}

TEST_F(DesktopToastsTest, CallButtonsAnswerWithDefaultTypeOrDecline)
{
    int raised = 0;
    DesktopToasts::bringToFront = [&raised] { ++raised; };
    QStringList accepted;
    Json declined;
    const auto accept = [&](const QString &c, const QString &k, const QString &t) {
        accepted = {c, k, t};
    };
    const auto decline = [&](const Json &p) { declined = p; };
    // The payload has no call type, so accept receives "audio" as its third argument.
    DesktopToasts::onCallAction(u"answer"_s, Json::parse(R"({"conversationId":"c","callId":"k"})"),
                                accept, decline);
    EXPECT_EQ(accepted, (QStringList{u"c"_s, u"k"_s, u"audio"_s}));
    EXPECT_EQ(raised, 1);
    // Decline hands over the parsed payload itself, so the receiver picks the callId from it.
    DesktopToasts::onCallAction(u"decline"_s, Json::parse(R"({"callId":"k"})"), accept, decline);
    EXPECT_EQ(declined["callId"], "k");
}

} // namespace
