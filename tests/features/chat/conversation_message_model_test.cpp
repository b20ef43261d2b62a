/*
 * Drives the chat message model, the rich text builder, the chat cards and the receipt and
 * reaction lists with hand-built JSON, and compares what they hand to a view. Two helpers make the
 * messages: one shaped like a server copy, one like a message still on its way, and a shared
 * client id ties the two together. The merge cases run as one parameterised test, while the others
 * build their own model or call the free functions directly. Stored positions run oldest first and
 * view rows newest first, so an index means something different in at() and rowData() than in
 * data() and the insert signals. Expected texts are the Indonesian strings a user sees, so a
 * change of wording shows up here as a failure.
 */
#include "features/chat/conversation_message_model.h"

#include "core/deeplinks/deep_link_routes.h"
#include "core/format/formatters.h"
#include "features/chat/chat_cards.h"
#include "features/chat/chat_rich_text.h"
#include "features/chat/conversation_details.h"

#include <QRegularExpression>
#include <QSignalSpy>

#include <QTextDocument>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using velto::chat::ChatMessage;
using velto::chat::ConversationMessageModel;
using velto::core::Json;

namespace {

// A stored message; clientId adds the client id a copy of a message sent here carries.
ChatMessage modelStored(const std::string &id, const std::string &at,
                        const std::string &body = "hai", const std::string &clientId = {},
                        const std::string &sender = "u2")
{
    // Every key is written out, with reactions as an explicit empty array, so that tests can
    // compare or replace single values in raw() without first creating them.
    Json raw{{"id", id},           {"conversationId", "k1"},
             {"senderId", sender}, {"senderName", "Ayu"},
             {"type", "text"},     {"body", body},
             {"createdAt", at},    {"reactions", Json::array()}};
    // The metadata key is left out altogether when there is no client id, as in a message from
    // somebody else. An empty client id in its place would be a different input for the matching.
    if (!clientId.empty())
        raw["metadata"] = {{"clientId", clientId}};
    return ChatMessage(std::move(raw));
}

// A message as it stands before the server has answered. Its row id is "local_" plus the client
// id, so client id c1 gives local_c1, the id the merge cases later pass to removeId.
ChatMessage modelLocal(const std::string &clientId, const std::string &at, const char *state)
{
    ChatMessage m(Json{{"id", "local_" + clientId},
                       {"conversationId", "k1"},
                       {"senderId", "me"},
                       {"type", "text"},
                       {"body", "halo"},
                       {"createdAt", at},
                       {"metadata", {{"clientId", clientId}}}});
    // The pending state lives beside the JSON, not in it. A stored copy made by modelStored
    // therefore has none, which is how the merge test tells a replaced row from one left over.
    m.localState = QString::fromLatin1(state);
    return m;
}

// Ids in stored order, oldest first, which is the reverse of the order the view's rows take.
std::vector<std::string> modelIds(const ConversationMessageModel &model)
{
    std::vector<std::string> out;
    for (int i = 0; i < model.size(); ++i)
        out.push_back(model.at(i).id().toStdString());
    return out;
}

// One row per message whatever mix of deliveries brings it: each case is a sequence of steps
// applied to a model holding one older stored message.
struct MergeCase
{
    // Becomes the last part of the test's name through the generator given at instantiation, so it
    // has to be unique and made of letters and digits.
    const char *name;
    std::function<void(ConversationMessageModel &)> steps;
    // Oldest first, as modelIds returns them, and including m0, which the model holds before the
    // steps run.
    std::vector<std::string> expected;
};

// Adds nothing to the base class; it exists because TEST_P and INSTANTIATE_TEST_SUITE_P need a
// suite type that carries the parameter.
class MergeTest : public ::testing::TestWithParam<MergeCase>
{};

// Compares the ids and their order, then checks that the row count a view asks for agrees, so that
// a duplicate or a lost row shows in both. No case may end with a pending row, since each one
// delivers the stored copy or resets the list.
TEST_P(MergeTest, OneRowPerMessage)
{
    ConversationMessageModel model;
    model.resetWith({modelStored("m0", "2026-03-02T07:00:00Z")});
    GetParam().steps(model);
    EXPECT_EQ(modelIds(model), GetParam().expected);
    EXPECT_EQ(model.rowCount(), static_cast<int>(GetParam().expected.size()));
    for (int i = 0; i < model.size(); ++i)
        EXPECT_FALSE(model.at(i).localState) << "still pending: " << modelIds(model)[i];
}

// Five minutes after m0, so messages with this time sort behind it. Static storage lets the
// lambdas below use it without a capture.
const auto kModelAt = "2026-03-02T07:05:00Z";

INSTANTIATE_TEST_SUITE_P(
    Deliveries, MergeTest,
    ::testing::Values(
        MergeCase{"SocketThenAnswer",
                  [](auto &m) {
                      // The pending row c1 is replaced by the socket's m1 because both carry
                      // client id c1, and the direct answer then meets m1 under its own id. By the
                      // time removeId runs there is no local_c1 left, and the call must leave m1
                      // alone.
                      m.upsert(modelLocal("c1", kModelAt, "sending"));
                      m.upsert(modelStored("m1", kModelAt, "halo", "c1", "me")); // socket event
                      m.upsert(modelStored("m1", kModelAt, "halo", "c1", "me")); // direct answer
                      m.removeId(u"local_c1"_s);
                  },
                  {"m0", "m1"}},
        MergeCase{"AnswerThenPollThenSocket",
                  [](auto &m) {
                      // Here the pending row is cleared straight after the answer. The poll then
                      // brings m0 and m1 again and the socket brings m1 a third time, so both ways
                      // in have to recognise rows by server id.
                      m.upsert(modelLocal("c1", kModelAt, "sending"));
                      m.upsert(modelStored("m1", kModelAt, "halo", "c1", "me"));
                      m.removeId(u"local_c1"_s);
                      m.mergeLatest({modelStored("m0", "2026-03-02T07:00:00Z"),
                                     modelStored("m1", kModelAt, "halo", "c1", "me")});
                      m.upsert(modelStored("m1", kModelAt, "halo", "c1", "me"));
                  },
                  {"m0", "m1"}},
        MergeCase{"QueuedThenOutboxThenPoll",
                  [](auto &m) {
                      // The stored copy is two seconds later than the pending one, 07:05:02
                      // against 07:05:00, so the pair can only be joined by client id and not by
                      // time. Nothing calls removeId here: the upsert alone must retire the
                      // pending row.
                      m.upsert(modelLocal("c1", kModelAt, "queued"));
                      m.upsert(modelStored("m1", "2026-03-02T07:05:02Z", "halo", "c1", "me"));
                      m.mergeLatest(
                          {modelStored("m1", "2026-03-02T07:05:02Z", "halo", "c1", "me")});
                  },
                  {"m0", "m1"}},
        MergeCase{"PollBeforeSocket",
                  [](auto &m) {
                      // The first stored copy arrives through mergeLatest instead of upsert, so
                      // the merge has to match client ids as well. Otherwise local_c1 would stay
                      // beside m1.
                      m.upsert(modelLocal("c1", kModelAt, "sending"));
                      m.mergeLatest({modelStored("m1", kModelAt, "halo", "c1", "me")});
                      m.upsert(modelStored("m1", kModelAt, "halo", "c1", "me"));
                  },
                  {"m0", "m1"}},
        MergeCase{"OlderPageOverlapsAndSorts",
                  [](auto &m) {
                      // The page is deliberately out of order and repeats m0. The rows must come
                      // out by creation time, p1 at 08:00 before p2 at 09:00, with m0 of the next
                      // day kept once at the end.
                      m.prependOlder({modelStored("p2", "2026-03-01T09:00:00Z"),
                                      modelStored("m0", "2026-03-02T07:00:00Z"),
                                      modelStored("p1", "2026-03-01T08:00:00Z")});
                  },
                  {"p1", "p2", "m0"}},
        MergeCase{"FirstPageKeepsStoredDropsLocal",
                  [](auto &m) {
                      // Resetting is not a plain replacement: m0 stays although the new page lacks
                      // it, while the failed local_c9 goes. The result is m0 and m2.
                      m.upsert(modelLocal("c9", kModelAt, "failed"));
                      m.resetWith({modelStored("m2", "2026-03-02T08:00:00Z")});
                  },
                  {"m0", "m2"}}),
    [](const auto &info) { return std::string(info.param.name); });

// mergeLatest returns whether anything changed, and a poll with equal content must return false
// and emit no signal, or each poll would make the view redraw. The second poll carries only m1
// with a new body: it returns true, and m1 is still at position 1 because m0 was not dropped for
// being absent.
TEST(ConversationMessageModel, PollOfUnchangedMessagesChangesNothing)
{
    ConversationMessageModel model;
    model.resetWith({modelStored("m0", "2026-03-02T07:00:00Z"), modelStored("m1", kModelAt)});
    // The spies are attached after resetWith, so the signals of the first fill are not counted.
    QSignalSpy changed(&model, &ConversationMessageModel::dataChanged);
    QSignalSpy inserted(&model, &ConversationMessageModel::rowsInserted);
    EXPECT_FALSE(model.mergeLatest(
        {modelStored("m0", "2026-03-02T07:00:00Z"), modelStored("m1", kModelAt)}));
    EXPECT_EQ(changed.count() + inserted.count(), 0);
    EXPECT_TRUE(model.mergeLatest({modelStored("m1", kModelAt, "diubah")}));
    EXPECT_EQ(model.at(1).body(), u"diubah"_s);
}

// Follows positions through a prepend. Stored order goes from m0, m1 to p1, p2, m0, m1, while the
// view's order goes from m1, m0 to m1, m0, p2, p1. An older page therefore moves every stored
// index up by two but only appends to the view.
TEST(ConversationMessageModel, OlderPageLandsAtTheFarEndOfTheView)
{
    ConversationMessageModel model;
    model.resetWith({modelStored("m0", "2026-03-02T07:00:00Z"), modelStored("m1", kModelAt)});
    QSignalSpy inserted(&model, &ConversationMessageModel::rowsInserted);
    // Asking for a position before the prepend makes sure that an index remembered from this
    // moment would be caught as stale by the lookups further down.
    ASSERT_EQ(model.indexOfId(u"m1"_s), 1);
    model.prependOlder({modelStored("p1", "2026-03-01T08:00:00Z", "a", "one_p"),
                        modelStored("p2", "2026-03-01T09:00:00Z")});
    // Exactly one insert signal for the whole page; the arguments read from it below are the first
    // and last new view row.
    ASSERT_EQ(inserted.count(), 1);
    // View rows are newest first: the older page takes rows 2 and 3, the rows on screen stay.
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 2);
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 3);
    EXPECT_EQ(model.data(model.index(0), ConversationMessageModel::IdRole).toString(), u"m1"_s);
    // Lookups follow the rows that moved and find the new ones.
    EXPECT_EQ(model.indexOfId(u"m0"_s), 2);
    EXPECT_EQ(model.indexOfId(u"m1"_s), 3);
    EXPECT_EQ(model.indexOfId(u"p2"_s), 1);
    EXPECT_EQ(model.indexOfClientId(u"one_p"_s), 0);
    // An upsert after the shift has to find m1 at its new position 3. With an outdated index it
    // would overwrite another row or add a fifth one.
    model.upsert(modelStored("m1", kModelAt, "diubah"));
    EXPECT_EQ(model.at(3).body(), u"diubah"_s);
    EXPECT_EQ(model.size(), 4);
}

// The JSON is compared as dumped text, so the order of the reactions counts too. Setting 👍 again
// for u3 moves that entry to the end instead of doubling it, and leaves u3's 😂 in place.
TEST(ConversationMessageModel, Reactions)
{
    ConversationMessageModel model;
    ChatMessage m = modelStored("m1", kModelAt);
    m.raw()["reactions"] = Json::array({{{"emoji", "👍"}, {"userId", "u3"}},
                                        {{"emoji", "😂"}, {"userId", "u3"}},
                                        {{"emoji", "👍"}, {"userId", "u4"}}});
    model.resetWith({m});
    const auto reactions = [&] { return model.at(0).raw()["reactions"].dump(); };

    model.applyReaction(u"m1"_s, u"u3"_s, u"👍"_s, false);
    EXPECT_EQ(reactions(), Json::array({{{"emoji", "😂"}, {"userId", "u3"}},
                                        {{"emoji", "👍"}, {"userId", "u4"}},
                                        {{"emoji", "👍"}, {"userId", "u3"}}})
                               .dump());
    // Markup is never taken as a reaction; a removal names no value.
    model.applyReaction(u"m1"_s, u"u5"_s, u"<img src=\"http://127.0.0.1:9/x\">"_s, false);
    // A removal ignores the emoji argument and takes out both entries of u3, so only u4's 👍
    // remains. The markup sent for u5 just before has left no entry either.
    model.applyReaction(u"m1"_s, u"u3"_s, u"ignored"_s, true);
    EXPECT_EQ(reactions(), Json::array({{{"emoji", "👍"}, {"userId", "u4"}}}).dump());
    // A reaction to an unknown message must not create a row for it.
    model.applyReaction(u"nope"_s, u"u3"_s, u"👍"_s, false);
    EXPECT_EQ(model.size(), 1);
}

// State updates are partial. A null counts as absent, so readCount stays 1, while deliveredCount
// is added and deletedAt marks the message as deleted. The entry for an id the model does not hold
// must not spill its body into m1, which keeps "hai".
TEST(ConversationMessageModel, StatesCopyOnlyPresentKeys)
{
    ConversationMessageModel model;
    ChatMessage m = modelStored("m1", kModelAt);
    m.raw()["readCount"] = 1;
    model.resetWith({m});
    model.applyStates({Json{{"id", "m1"},
                            {"deliveredCount", 2},
                            {"readCount", nullptr},
                            {"deletedAt", "2026-03-02T08:00:00Z"}},
                       Json{{"id", "other"}, {"body", "x"}}});
    EXPECT_EQ(model.at(0).raw()["deliveredCount"], 2);
    EXPECT_EQ(model.at(0).raw()["readCount"], 1);
    EXPECT_TRUE(model.at(0).deleted());
    EXPECT_EQ(model.at(0).body(), u"hai"_s);
}

// Uses one sender throughout, so that only time and the system message can break a run. The gaps
// are 4:59, 5:00 and 5:01 minutes, which puts the limit strictly below five minutes.
TEST(ConversationMessageModel, ContinuationAndDayRules)
{
    ConversationMessageModel model;
    model.setGroup(true);
    model.resetWith(
        {modelStored("a", "2026-03-02T07:00:00Z"), modelStored("b", "2026-03-02T07:04:59Z"),
         modelStored("c", "2026-03-02T07:09:59Z"), modelStored("d", "2026-03-02T07:15:00Z"),
         ChatMessage(Json{{"id", "s"},
                          {"senderId", "u2"},
                          {"type", "system"},
                          {"body", "Ayu bergabung"},
                          {"createdAt", "2026-03-02T07:15:30Z"}}),
         modelStored("e", "2026-03-02T07:16:00Z")});
    const auto row = [&](int i) { return model.rowData(i); };
    EXPECT_TRUE(row(0)[u"newDay"_s].toBool());
    EXPECT_TRUE(row(1)[u"grouped"_s].toBool());  // 4 min 59 s
    EXPECT_FALSE(row(2)[u"grouped"_s].toBool()); // 5 min
    // Message e comes 30 seconds after the system message and 60 seconds after d from the same
    // sender, well inside the limit. It still starts a new run, because the row right before it is
    // a system one.
    EXPECT_FALSE(row(5)[u"grouped"_s].toBool()); // after a system message
    EXPECT_FALSE(row(1)[u"newDay"_s].toBool());
    // With group mode on, the name stands on the first message of a run and not on the one that
    // continues it.
    EXPECT_TRUE(row(0)[u"showSender"_s].toBool());
    EXPECT_FALSE(row(1)[u"showSender"_s].toBool());
}

// The kind comes from several fields in order of weight: deletion wins over the type, and a file
// with a video type becomes "video". A file with a local path and a pending state is shown as
// "localFile". A story reply keeps its own kind even with a picture attached.
TEST(ConversationMessageModel, ContentKinds)
{
    struct Case
    {
        Json raw;
        const char *state;
        const char *kind;
        // True where the picture or video is the whole message. The image case appears twice to
        // show this: a caption in the body turns the flag off.
        bool mediaOnly;
    };
    const std::vector<Case> cases{
        {{{"type", "text"}, {"deletedAt", "x"}, {"reply", {{"id", "r"}}}},
         nullptr,
         "deleted",
         false},
        {{{"type", "sticker"}, {"body", "https://s/x.png"}}, nullptr, "sticker", true},
        {{{"type", "image"}, {"attachmentId", "a1"}}, nullptr, "image", true},
        {{{"type", "image"}, {"attachmentId", "a1"}, {"body", "Papan tulis"}},
         nullptr,
         "image",
         false},
        {{{"type", "story_reply"}, {"attachmentId", "a1"}, {"attachmentMime", "image/jpeg"}},
         nullptr,
         "story_reply",
         false},
        {{{"type", "file"}, {"attachmentId", "a1"}, {"attachmentMime", "video/mp4"}},
         nullptr,
         "video",
         true},
        {{{"type", "file"}, {"attachmentId", "a1"}, {"attachmentMime", "application/pdf"}},
         nullptr,
         "file",
         false},
        {{{"type", "document"}}, nullptr, "ref", false},
        {{{"type", "meeting_call"}}, nullptr, "meeting_call", false},
        {{{"type", "file"}, {"metadata", {{"localPath", "/tmp/a.pdf"}}}},
         "queued",
         "localFile",
         false},
        {{{"type", "text"}}, nullptr, "text", false},
    };
    for (const Case &c : cases) {
        // The case is const, so a copy takes the id and time that all cases share. Each case also
        // gets its own model, since one model would treat the repeated id "m" as updates of a
        // single row.
        Json raw = c.raw;
        raw["id"] = "m";
        raw["createdAt"] = kModelAt;
        ChatMessage m(raw);
        if (c.state)
            m.localState = QString::fromLatin1(c.state);
        ConversationMessageModel model;
        model.upsert(m);
        EXPECT_EQ(model.rowData(0)[u"kind"_s].toString(), QString::fromLatin1(c.kind))
            << raw.dump();
        EXPECT_EQ(model.rowData(0)[u"mediaOnly"_s].toBool(), c.mediaOnly) << raw.dump();
    }
    // A withdrawn message shows no reply quote.
    ConversationMessageModel model;
    model.upsert(ChatMessage(
        Json{{"id", "m"}, {"createdAt", kModelAt}, {"deletedAt", "x"}, {"reply", {{"id", "r"}}}}));
    // The key itself must be missing, not merely empty.
    EXPECT_FALSE(model.rowData(0).contains(u"replyId"_s));
}

// A game-room link in any message's words brings its invitation card, a photo's caption too; a
// withdrawn message brings none.
TEST(ConversationMessageModel, GameInviteFollowsTheWordsOfAnyKind)
{
    // The host is taken from the routes and not written out, so the link stays a valid invitation
    // if the service host changes. The last path segment, ABCD12, is the code expected in the
    // card.
    const std::string link =
        "https://" + velto::core::DeepLinkRoutes::serviceHost().toStdString() + "/join/ABCD12";
    struct Case
    {
        Json raw;
        bool invite;
    };
    const std::vector<Case> cases{
        {{{"type", "text"}, {"body", "Ayo main " + link}}, true},
        {{{"type", "image"}, {"attachmentId", "a1"}, {"body", "Main? " + link}}, true},
        {{{"type", "text"}, {"body", "Ayo main " + link}, {"deletedAt", "x"}}, false},
        {{{"type", "text"}, {"body", "Ayo main nanti"}}, false},
    };
    for (const Case &c : cases) {
        Json raw = c.raw;
        raw["id"] = "m";
        raw["createdAt"] = kModelAt;
        ConversationMessageModel model;
        model.upsert(ChatMessage(raw));
        const QVariantMap row = model.rowData(0);
        // Presence of the key is the signal here, so a row without an invitation must lack it
        // altogether. The code is read only where a card is due.
        EXPECT_EQ(row.contains(u"gameInvite"_s), c.invite) << raw.dump();
        if (c.invite) {
            EXPECT_EQ(row[u"gameInvite"_s].toMap()[u"code"_s].toString(), u"ABCD12"_s);
        }
    }
}

// The total counts votes and not people: the user "me" votes twice, so three voters give 4. Option
// 1 holds two of them and its share is 2 / 4 = 0.5. The numeric option 3 has to come out as the
// text "3".
TEST(ConversationMessageModel, PollRowCountsSharesAndTheOwnFirstVote)
{
    ConversationMessageModel model;
    model.setMyId(u"me"_s);
    Json raw{{"id", "p1"},
             {"type", "poll"},
             {"body", "Hari apa?"},
             {"createdAt", kModelAt},
             {"metadata", {{"options", {"Senin", "Rabu", 3}}}},
             {"pollVotes",
              {{{"userId", "u2"}, {"optionIndex", 0}},
               {{"userId", "me"}, {"optionIndex", 1}},
               {{"userId", "me"}, {"optionIndex", 0}},
               {{"userId", "u3"}, {"optionIndex", 1}}}}};
    model.upsert(ChatMessage(raw));
    const QVariantMap poll = model.rowData(0)[u"poll"_s].toMap();
    EXPECT_EQ(poll[u"total"_s].toInt(), 4);
    EXPECT_TRUE(poll[u"canVote"_s].toBool());
    const QVariantList options = poll[u"options"_s].toList();
    ASSERT_EQ(options.size(), 3);
    const auto option = [&](int i) { return options[i].toMap(); };
    EXPECT_EQ(option(0)[u"text"_s], u"Senin"_s);
    EXPECT_EQ(option(2)[u"text"_s], u"3"_s);
    EXPECT_EQ(option(0)[u"count"_s].toInt(), 2);
    EXPECT_DOUBLE_EQ(option(1)[u"share"_s].toDouble(), 0.5);
    EXPECT_EQ(option(2)[u"count"_s].toInt(), 0);
    // The own choice is the first of the user's votes.
    EXPECT_FALSE(option(0)[u"mine"_s].toBool());
    // The own votes are index 1 and then index 0. Only the first is marked as mine, yet the second
    // still counts towards option 0.
    EXPECT_TRUE(option(1)[u"mine"_s].toBool());

    // Without votes every bar is empty; a message still on its way takes no vote.
    raw["pollVotes"] = Json::array();
    // Same id p1, so the upsert replaces the poll in row 0. The zero total must give a share of
    // 0.0 and not the result of a division by zero.
    ChatMessage local(raw);
    local.localState = u"queued"_s;
    model.upsert(local);
    const QVariantMap empty = model.rowData(0)[u"poll"_s].toMap();
    EXPECT_EQ(empty[u"total"_s].toInt(), 0);
    EXPECT_DOUBLE_EQ(empty[u"options"_s].toList()[0].toMap()[u"share"_s].toDouble(), 0.0);
    EXPECT_FALSE(empty[u"canVote"_s].toBool());
}

// Five different emoji and one repeat. The pill stops after four groups and prints a number only
// above one, so 👍 reads "👍 2" and ❤️ stands alone. The label names all five and always gives the
// count, so 🙏, which the pill leaves out, is still there.
TEST(ConversationMessageModel, ReactionPillShowsFourGroupsLabelAll)
{
    ConversationMessageModel model;
    ChatMessage m = modelStored("m1", kModelAt);
    Json reactions = Json::array();
    for (const char *e : {"👍", "❤️", "😂", "😮", "🙏"})
        reactions.push_back({{"emoji", e}, {"userId", "u2"}});
    reactions.push_back({{"emoji", "👍"}, {"userId", "u3"}});
    m.raw()["reactions"] = reactions;
    model.upsert(m);
    EXPECT_EQ(model.rowData(0)[u"reactions"_s].toString(), u"👍 2  ❤️  😂  😮"_s);
    EXPECT_EQ(model.rowData(0)[u"reactionsLabel"_s].toString(),
              u"Reaksi: 👍 2, ❤️ 1, 😂 1, 😮 1, 🙏 1"_s);
}

// Typed tags must appear as text, so the only bold comes from the builder itself, here around the
// mention. The search word matches without regard to case, "Rapat" and "rapat", which makes two
// highlights.
TEST(ChatRichText, EscapesMarksAndFindsLinks)
{
    const auto rich = velto::chat::richBody(u"<b>Rapat</b> @ayu.l https://a.id/x?q=1&r=2 rapat"_s,
                                            u"rapat"_s, false);
    EXPECT_FALSE(rich.styled().contains(u"<b>Rapat"_s));
    EXPECT_TRUE(rich.styled().contains(u"&lt;b&gt;"_s));
    EXPECT_EQ(rich.styled().count(u"rgba(255,213,79"_s), 2);
    EXPECT_TRUE(rich.styled().contains(u"<b>@ayu.l</b>"_s));
    // The link list keeps the address as typed, with a plain ampersand, because it is meant for
    // opening and not for display as HTML.
    EXPECT_EQ(rich.links, QStringList{u"https://a.id/x?q=1&r=2"_s});
    EXPECT_EQ(velto::chat::richBody(u"a http://x.id b https://y.id"_s, {}, false).links.size(), 2);
}

// A long body comes in pieces a view can lay out one at a time, cut at a line break or a space
// where one is near; only the first marks are styled, and no text is lost at the cuts.
TEST(ChatRichText, LongBodiesComeInPiecesWithBoundedMarks)
{
    using velto::chat::kRichMarks;
    using velto::chat::kRichPieceChars;
    struct Case
    {
        const char *name;
        QString body;
        // The line breaks the cuts dropped.
        int droppedBreaks;
    };
    // The inputs reach well past one piece in different ways: 180,000 characters of mentions or of
    // links, and single words of 5,000 and 3,013 characters with no place to cut. The 50 lines of
    // 100 characters expect four breaks to be dropped at cuts; a space at a cut stays in its
    // piece, so the other cases drop none.
    const Case cases[] = {
        {"mentions", u"@a "_s.repeated(60'000), 0},
        {"links", u"https://a.id/x "_s.repeated(12'000), 0},
        {"one word", u"x"_s.repeated(5'000), 0},
        {"lines", (u"x"_s.repeated(99) + u"\n"_s).repeated(50), 4},
        {"one long link", u"https://a.id/"_s + u"y"_s.repeated(3'000), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto rich = velto::chat::richBody(c.body, u"zz"_s, false);
        // The two lists run in parallel, and the loop indexes both with the same number, so a
        // difference in length has to end the test here.
        ASSERT_EQ(rich.pieces.size(), rich.pieceChars.size());
        qsizetype total = 0;
        QString text;
        for (qsizetype i = 0; i < rich.pieces.size(); ++i) {
            // The limit applies to characters of the message, not to the HTML, which grows with
            // tags and escapes.
            EXPECT_LE(rich.pieceChars[i], kRichPieceChars);
            total += rich.pieceChars[i];
            // Reading each piece back through a document of its own shows that it is complete HTML
            // by itself, with no tag or entity cut in half.
            QTextDocument doc;
            doc.setHtml(rich.pieces[i]);
            text += doc.toPlainText();
        }
        // For the "lines" case this is 4,996 + 4 = 5,000. A lost or repeated character at a cut
        // would break the sum.
        EXPECT_EQ(total + c.droppedBreaks, c.body.size());
        // Rich text folds white space: the letters are compared.
        static const QRegularExpression space(u"\\s"_s);
        EXPECT_EQ(text.remove(space), QString(c.body).remove(space));
        // A mark that spans a cut is opened again in the next piece, so each piece may add one tag
        // beyond the limit on marks.
        EXPECT_LE(rich.styled().count(u"<b>"_s) + rich.styled().count(u"<u>"_s),
                  rich.pieces.size() + kRichMarks);
    }
    const auto mentions = velto::chat::richBody(u"@a "_s.repeated(60'000), {}, false);
    EXPECT_EQ(mentions.styled().count(u"<b>"_s), kRichMarks);
    // The marks are spent from the start of the text, so the last piece carries its mentions as
    // plain words.
    EXPECT_FALSE(mentions.pieces.last().contains(u"<b>"_s));
    // Every link still counts: the text opens a link on a tap only when it holds exactly one.
    EXPECT_EQ(velto::chat::richBody(u"https://a.id/x "_s.repeated(12'000), {}, false).links.size(),
              12'000);
    // One address spread over several pieces is still one link, and the last piece opens its own
    // underline because it continues that address.
    const auto one = velto::chat::richBody(u"https://a.id/"_s + u"y"_s.repeated(3'000), {}, false);
    EXPECT_EQ(one.links.size(), 1);
    EXPECT_TRUE(one.pieces.last().startsWith(u"<u>"_s));
}

// The variable holds a comma-separated list of hosts, and both entries must be accepted. The host
// has to match as a whole, over https and without a user name, followed by a single lower-case
// path segment. Punctuation after the link, as in "rapat-pagi).", is tolerated, while "ab", a
// leading hyphen and a second segment are refused.
TEST(ChatRichText, MeetingLinksOnlyOnTheMeetingHost)
{
    qputenv("VELTO_MEET_HOST", "meet.contoh.id,rapat.contoh.id");
    struct Case
    {
        const char *link;
        bool meet;
    };
    for (const Case &c :
         {Case{"https://meet.contoh.id/rapat-pagi", true},
          Case{"https://meet.contoh.id/rapat-pagi).", true},
          Case{"https://meet.contoh.id/Rapat", false}, Case{"https://meet.contoh.id/-rapat", false},
          Case{"https://meet.contoh.id/ab", false}, Case{"https://meet.contoh.id/a/b", false},
          Case{"https://meet.contoh.id.evil.id/rapat", false},
          Case{"https://evil.id/rapat?h=meet.contoh.id", false},
          Case{"https://user@meet.contoh.id/rapat", false},
          Case{"https://rapat.contoh.id/rapat-pagi", true},
          Case{"http://meet.contoh.id/rapat-pagi", false},
          Case{"javascript://meet.contoh.id/rapat", false}}) {
        EXPECT_EQ(velto::chat::isMeetLink(QString::fromLatin1(c.link)), c.meet) << c.link;
    }
    // Reached even when a case fails, since EXPECT_EQ does not leave the test, so the host list
    // does not carry over into later tests.
    qunsetenv("VELTO_MEET_HOST");
}

} // namespace

TEST(ChatCards, WhatEachCardShows)
{
    // Builds a message around the given metadata and returns its card as seen by the user "me".
    // The sender therefore decides whether a call counts as outgoing.
    const auto card = [](const std::string &type, Json meta, const std::string &body = {},
                         const std::string &sender = "u2", bool group = false) {
        Json raw{{"id", "c1"},
                 {"conversationId", "k1"},
                 {"senderId", sender},
                 {"type", type},
                 {"body", body},
                 {"metadata", std::move(meta)},
                 {"createdAt", "2026-03-02T08:00:00Z"}};
        return velto::chat::chatCardFor(ChatMessage(std::move(raw)), u"me"_s, group);
    };
    struct Case
    {
        const char *name;
        QVariantMap card;
        // Names only the keys that matter to the case; other keys in the card are not compared.
        QVariantMap expected;
    };
    // Most cases are about fallbacks. An employee's subtitle is the position, else the e-mail,
    // else a fixed text, and messaging needs an id other than one's own. A background that is no
    // hex colour, such as "red", gives the default, and #12345678 loses its last two digits. A
    // call of 75 seconds reads 1:15; a duration of "x" is left out, and a group call offers no
    // call back.
    const std::vector<Case> cases{
        {"document without url or summary",
         card("document", {{"title", "SOP Cuti"}}),
         {{u"title"_s, u"SOP Cuti"_s},
          {u"summary"_s, u"Buka referensi internal"_s},
          {u"link"_s, QString()},
          {u"action"_s, QString()}}},
        {"asset with url, name and body",
         card("asset", {{"name", "Laptop 07"}, {"url", "https://aset.example/07"}}, "x"),
         {{u"title"_s, u"Laptop 07"_s}, {u"document"_s, false}, {u"action"_s, u"Buka aset"_s}}},
        {"employee who is the signed-in user",
         card("employee", {{"id", "me"}, {"name", "Dewi"}}),
         {{u"canMessage"_s, false}, {u"subtitle"_s, u"Karyawan VELTO"_s}}},
        {"employee without id, named by the body",
         card("employee", {{"position", "Staf"}, {"department", ""}}, "Budi"),
         {{u"canMessage"_s, false}, {u"name"_s, u"Budi"_s}, {u"subtitle"_s, u"Staf"_s}}},
        {"employee with an e-mail only",
         card("employee", {{"id", 42}, {"name", "Sari"}, {"email", "sari@contoh.id"}}),
         {{u"canMessage"_s, true}, {u"id"_s, u"42"_s}, {u"subtitle"_s, u"sari@contoh.id"_s}}},
        {"image story without an attachment falls back to the text thumbnail",
         card("story_reply",
              {{"storyType", "image"}, {"storyOwnerName", "Ayu "}, {"storyBackground", "red"}}),
         {{u"storyType"_s, u"text"_s},
          {u"imageId"_s, QString()},
          {u"heading"_s, u"Story Ayu"_s},
          {u"line"_s, u"📷 Foto"_s},
          {u"thumbText"_s, u"Story"_s},
          {u"colours"_s, QStringList{u"#08725f"_s}}}},
        {"story with a CSS gradient",
         card("story_reply", {{"storyBackground", "linear-gradient(135deg, #ff0000, #0000ff)"},
                              {"storyStyle", {{"color", "#12345678"}}}}),
         {{u"colours"_s, QStringList{u"#ff0000"_s, u"#0000ff"_s}}, {u"thumbInk"_s, u"#123456"_s}}},
        {"outgoing audio call of 75 seconds",
         card("call", {{"callType", "audio"}, {"durationSeconds", 75}}, "Panggilan suara", "me"),
         {{u"line"_s, u"Keluar · Suara · 1:15"_s}, {u"again"_s, u"Panggil lagi"_s}}},
        {"declined call without a body, in a group",
         card("call", {{"callStatus", "declined"}, {"callType", "video"}, {"durationSeconds", "x"}},
              "", "u2", true),
         {{u"failed"_s, true},
          {u"title"_s, u"Panggilan tak terjawab"_s},
          {u"line"_s, u"Masuk · Video"_s},
          {u"again"_s, QString()}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (auto it = c.expected.begin(); it != c.expected.end(); ++it)
            EXPECT_EQ(c.card.value(it.key()), it.value()) << it.key().toStdString();
    }

    // With its picture attached, an image story shows that picture.
    const QVariantMap picture =
        velto::chat::chatCardFor(ChatMessage(Json{{"id", "c2"},
                                                  {"senderId", "u2"},
                                                  {"type", "story_reply"},
                                                  {"attachmentId", "a7"},
                                                  {"attachmentMime", "image/jpeg"},
                                                  {"metadata", {{"storyType", "image"}}},
                                                  {"createdAt", "2026-03-02T08:00:00Z"}}),
                                 u"me"_s, false);
    EXPECT_EQ(picture.value(u"storyType"_s), u"image"_s);
    EXPECT_EQ(picture.value(u"imageId"_s), u"a7"_s);
}

// Seven files go in and six rows come out, so the list is capped. A file without a type gets the
// general description, and one with a type shows that type.
TEST(ChatCards, FilesColoursLabelsAndSuggestions)
{
    Json files = Json::array();
    for (int i = 1; i <= 7; ++i)
        files.push_back({{"name", "f" + std::to_string(i)}});
    files[0]["url"] = "https://drive.example/f1";
    files[1]["mime"] = "application/pdf";
    const QVariantList rows = velto::chat::chatRecommendedFiles({{"recommendedFiles", files}});
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[0].toMap()[u"line"_s], u"Dokumen VelDrive"_s);
    EXPECT_EQ(rows[0].toMap()[u"url"_s], u"https://drive.example/f1"_s);
    EXPECT_EQ(rows[1].toMap()[u"line"_s], u"application/pdf"_s);

    // Three digits are not enough and give white. With eight, the first six are taken, even when
    // the colour stands in the middle of a text.
    EXPECT_EQ(velto::chat::chatHexColour(u"#abc"), QColor(Qt::white));
    EXPECT_EQ(velto::chat::chatHexColour(u"warna #12345678"), QColor(0x12, 0x34, 0x56));
    // A progress value makes the label an upload, with 0.456 rounded to 46%. Without one, the
    // video is ready and the label offers to play it.
    EXPECT_EQ(velto::chat::chatVideoCardLabel(u"rapat.mp4"_s, 0.456), u"Mengunggah video 46%"_s);
    EXPECT_EQ(velto::chat::chatVideoCardLabel(u"rapat.mp4"_s, std::nullopt),
              u"Putar video rapat.mp4"_s);

    // A user name, where present, replaces the general word for a user. A kind with no label of
    // its own, here "document", is shown as it is.
    EXPECT_EQ(velto::chat::chatSuggestionLine({{"kind", "user"}}), u"Pengguna"_s);
    EXPECT_EQ(velto::chat::chatSuggestionLine({{"kind", "user"}, {"username", "ayu"}}), u"@ayu"_s);
    EXPECT_EQ(velto::chat::chatSuggestionLine({{"kind", "document"}}), u"document"_s);
    EXPECT_EQ(velto::chat::chatSuggestionLine({{"kind", "employee"}}), u"Karyawan"_s);
}

// The member's id may stand under "userId" or "id"; both forms are in the input. Ayu has both
// times and is counted once, as read, which gives 1 of 3. An empty list must give 0 of 0 and no
// sections.
TEST(ConversationDetails, ReceiptsGroupedAndReactionsNamed)
{
    const QVariantMap none = velto::chat::conversationReceipts({});
    EXPECT_EQ(none[u"line"_s], u"Dilihat 0 dari 0 anggota"_s);
    EXPECT_TRUE(none[u"sections"_s].toList().isEmpty());

    // Read wins over delivered; the order inside a group is the server's.
    const QVariantMap receipts = velto::chat::conversationReceipts(
        {{{"userId", "u3"}, {"name", "Citra"}},
         {{"id", "u2"},
          {"name", "Ayu"},
          {"readAt", "2026-03-02T08:00:00Z"},
          {"deliveredAt", "2026-03-02T07:00:00Z"}},
         {{"id", "u4"}, {"name", "Budi"}, {"deliveredAt", "2026-03-02T07:30:00Z"}}});
    EXPECT_EQ(receipts[u"line"_s], u"Dilihat 1 dari 3 anggota"_s);
    const QVariantList sections = receipts[u"sections"_s].toList();
    ASSERT_EQ(sections.size(), 3);
    // Flattens the sections to pairs of title and user, so one comparison covers the order of the
    // groups and who is in them. The input starts with the undelivered u3, yet that group comes
    // last.
    std::vector<std::pair<QString, QString>> seen;
    for (const QVariant &section : sections) {
        for (const QVariant &row : section.toMap()[u"rows"_s].toList())
            seen.emplace_back(section.toMap()[u"title"_s].toString(),
                              row.toMap()[u"userId"_s].toString());
    }
    EXPECT_EQ(seen, (std::vector<std::pair<QString, QString>>{{u"Dibaca"_s, u"u2"_s},
                                                              {u"Terkirim"_s, u"u4"_s},
                                                              {u"Belum terkirim"_s, u"u3"_s}}));
    // The expected time goes through the same formatter, so the check holds in whatever time zone
    // the test runs.
    EXPECT_EQ(sections[0].toMap()[u"rows"_s].toList()[0].toMap()[u"line"_s],
              u"Dibaca "_s + velto::core::formatDate(u"2026-03-02T08:00:00Z"_s, true));

    // Names come from the members and from the single user entry. The stray string among the
    // members must be passed over, and u9, found in neither place, gets the general name.
    const Json profile{{"members", {{{"id", "u2"}, {"name", "Ayu Lestari"}}, "rusak"}},
                       {"user", {{"id", "u5"}, {"name", "Eka"}}}};
    const QVariantList rows = velto::chat::conversationReactions(
        {{u"👍"_s, {u"u2"_s, u"me"_s}}, {u"😂"_s, {u"u5"_s, u"u9"_s}}}, profile, u"me"_s);
    QStringList names;
    for (const QVariant &row : rows)
        names << row.toMap()[u"name"_s].toString() + u'/' + row.toMap()[u"emoji"_s].toString();
    EXPECT_EQ(names, (QStringList{u"Ayu Lestari/👍"_s, u"Anda/👍"_s, u"Eka/😂"_s, u"Pengguna/😂"_s}));
    // Only the user's own reaction invites a tap to remove it; "me" is recognised by id and needs
    // no entry in the profile.
    EXPECT_EQ(rows[1].toMap()[u"line"_s], u"Ketuk untuk menghapus"_s);
    EXPECT_FALSE(rows[0].toMap()[u"mine"_s].toBool());
}
