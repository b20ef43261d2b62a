/*
 * Pins down how wrappers around a JSON record turn server fields into typed values, defaults,
 * ticks and Indonesian preview texts. Each test builds a record from a literal Json object, calls
 * getters on it and compares the results, so no network is involved. The getters follow two
 * policies: strict ones throw ChatTypeError for a value of the wrong type, while lenient ones fall
 * back to a default. Time-dependent results are compared with env.clock, which makes them
 * independent of the real time.
 */
#include "features/chat/chat_models.h"

#include "tests/support/test_env.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::chat::ChatMessage;
using velto::chat::ChatTypeError;
using velto::chat::ChatUser;
using velto::chat::Conversation;
using velto::core::Json;

namespace {

// Adds nothing of its own. The fixture is there for the env member, whose clock the default
// creation time and the mute checks are measured against.
class ChatModels : public velto::test::EnvTest
{};

// An empty object is the extreme case of missing fields: these getters must answer with a default
// and not throw. The tick is 1, one sent mark, because neither a local state nor a recipient count
// says otherwise.
TEST_F(ChatModels, EmptyMessageGivesEveryDefault)
{
    const ChatMessage message(Json::object());
    EXPECT_EQ(message.id(), QString());
    EXPECT_EQ(message.type(), u"text"_s);
    EXPECT_EQ(message.body(), QString());
    EXPECT_EQ(message.tick(), 1);
    // A message without a time counts as created now, in local time. The exact comparison needs a
    // clock that stands still between the two reads.
    EXPECT_EQ(message.created(), env.clock.now().toLocalTime());
    EXPECT_EQ(message.previewText(), QString());
    EXPECT_FALSE(message.hasAttachment());
    EXPECT_FALSE(message.deleted());
    EXPECT_EQ(message.metadata(), Json::object());
    EXPECT_FALSE(message.reply().has_value());
    EXPECT_TRUE(message.reactions().empty());
    EXPECT_EQ(message.clientId(), QString());
}

// An explicit null reads like an absent key, but a present value of another type must not be
// turned into a default silently. Each throw is expected of the whole expression, construction and
// getter together, so the test does not fix which of the two detects the error.
TEST_F(ChatModels, NullIsMissingAndWrongTypesAreReplyErrors)
{
    const ChatMessage nulls(Json{{"body", nullptr}, {"type", nullptr}, {"readCount", nullptr}});
    EXPECT_EQ(nulls.body(), QString());
    EXPECT_EQ(nulls.type(), u"text"_s);
    EXPECT_EQ(nulls.readCount(), 0);

    // Integers and reals are kept apart: a fraction where a count belongs is an error.
    EXPECT_THROW((void)ChatMessage(Json{{"readCount", 2.0}}).readCount(), ChatTypeError);
    // Numeric text is refused for a count, whereas attachmentSize accepts "2048" as 2048.
    EXPECT_THROW((void)ChatMessage(Json{{"readCount", "2"}}).readCount(), ChatTypeError);
    EXPECT_THROW((void)ChatMessage(Json{{"body", 5}}).body(), ChatTypeError);
    EXPECT_THROW((void)Conversation(Json{{"unread", 1.5}}).unread(), ChatTypeError);
    EXPECT_THROW((void)Conversation(Json{{"notifyPush", "no"}}).notifyPush(), ChatTypeError);
}

// These getters are the lenient counterpart of the strict ones. For the size, whole numbers and
// digit strings convert, and everything else tried here gives 0: 12.5 is not cut to 12, and "abc"
// raises no error.
TEST_F(ChatModels, AttachmentSizeAndClientIdConvert)
{
    const std::vector<std::pair<Json, qint64>> sizes = {
        {2048, 2048}, {"2048", 2048}, {12.5, 0}, {"abc", 0}, {nullptr, 0}};
    for (const auto &[value, expected] : sizes)
        EXPECT_EQ(ChatMessage(Json{{"attachmentSize", value}}).attachmentSize(), expected)
            << value.dump();
    // The client id is read from inside metadata, and a numeric 5 comes back as the text "5".
    EXPECT_EQ(ChatMessage(Json{{"metadata", {{"clientId", 5}}}}).clientId(), u"5"_s);
    EXPECT_EQ(ChatMessage(Json{{"metadata", {{"clientId", "one_1"}}}}).clientId(), u"one_1"_s);
    // Metadata of the wrong type reads as an empty object, so a caller can look up keys in the
    // result without testing its type first.
    EXPECT_EQ(ChatMessage(Json{{"metadata", "x"}}).metadata(), Json::object());
}

// Separates the two kinds of access: metadata() and reactions() hand out copies, while raw()
// reaches the record itself.
TEST_F(ChatModels, CopyingGettersDoNotChangeTheRecord)
{
    ChatMessage message(Json{{"metadata", {{"a", 1}}}, {"reactions", {{{"emoji", "x"}}}}});
    auto meta = message.metadata();
    meta["a"] = 2;
    auto reactions = message.reactions();
    reactions[0]["emoji"] = "y";
    EXPECT_EQ(message.metadata()["a"], 1);
    EXPECT_EQ(message.reactions()[0]["emoji"], "x");
    // The raw object is shared: a change made through one holder is seen by every holder.
    const ChatMessage other = message;
    // The write has to come after the copy. A body set earlier would be found in both messages
    // even if they did not share one object.
    message.raw()["body"] = "hai";
    EXPECT_EQ(other.body(), u"hai"_s);
}

// The tick is derived from the local state first and the counts second. With 3 recipients, 3
// deliveries and 2 reads it is 2; the third read makes it 3, and with only 2 deliveries it stays
// at 1. Zero recipients must be handled apart, since 5 reads out of 0 would otherwise pass as read
// by everyone.
TEST_F(ChatModels, Tick)
{
    struct Case
    {
        // Left empty, no local state applies and the counts alone decide. Queued and sending force
        // 0 even when the counts say read, but failed does not: 1 read of 1 still gives 3.
        std::optional<QString> state;
        Json counts;
        int tick;
    };
    const std::vector<Case> cases = {
        {{}, {{"recipientCount", 0}, {"readCount", 5}, {"deliveredCount", 5}}, 1},
        {{}, {{"recipientCount", 3}, {"deliveredCount", 3}, {"readCount", 2}}, 2},
        {{}, {{"recipientCount", 3}, {"deliveredCount", 3}, {"readCount", 3}}, 3},
        {{}, {{"recipientCount", 3}, {"deliveredCount", 2}}, 1},
        {u"queued"_s, {{"recipientCount", 1}, {"readCount", 1}}, 0},
        {u"sending"_s, Json::object(), 0},
        {u"failed"_s, {{"recipientCount", 1}, {"readCount", 1}}, 3},
    };
    for (const auto &c : cases) {
        ChatMessage message(c.counts);
        message.localState = c.state;
        EXPECT_EQ(message.tick(), c.tick)
            << c.counts.dump() << c.state.value_or(u"-"_s).toStdString();
    }
}

// Groups follow the order in which each emoji first appears, not a sorted order, and users keep
// their order inside a group. Here X from a, Y from b and X from c give X with a and c, then Y
// with b. A reaction without an emoji is not lost but grouped under the empty string.
TEST_F(ChatModels, ReactionGroupsKeepFirstAppearanceOrder)
{
    const ChatMessage message(Json{{"reactions",
                                    {{{"emoji", "X"}, {"userId", "a"}},
                                     {{"emoji", "Y"}, {"userId", "b"}},
                                     {{"emoji", "X"}, {"userId", "c"}},
                                     {{"userId", "d"}}}}});
    const auto groups = message.reactionGroups();
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0], std::make_pair(u"X"_s, QStringList{u"a"_s, u"c"_s}));
    EXPECT_EQ(groups[1], std::make_pair(u"Y"_s, QStringList{u"b"_s}));
    EXPECT_EQ(groups[2], std::make_pair(QString(), QStringList{u"d"_s}));
}

// Another user's reaction is drawn in every reader's window: only a short, tag-free value is
// taken (a value that starts with a tag was drawn as markup and fetched its images).
TEST_F(ChatModels, OnlyShortTagFreeReactionsAreKept)
{
    // Plain tags are not the only refusals: an entity such as &lt; and a line break fail as well.
    // The last two rows sit on either side of the length limit, where exactly kMaxReactionLength
    // characters pass and one more does not.
    const std::vector<std::pair<QString, bool>> cases = {
        {u"👍"_s, true},
        {u"👨‍👩‍👧‍👦"_s, true}, // one emoji of eleven UTF-16 units
        {u"🇮🇩"_s, true},
        {u"<img src=\"http://127.0.0.1:9/x.png\">"_s, false},
        {u"<b>hai</b>"_s, false},
        {u"&lt;"_s, false},
        {u"a\nb"_s, false},
        {QString(velto::chat::kMaxReactionLength, u'x'), true},
        {QString(velto::chat::kMaxReactionLength + 1, u'x'), false},
    };
    for (const auto &[emoji, kept] : cases) {
        SCOPED_TRACE(emoji.toStdString());
        EXPECT_EQ(velto::chat::isReactionValue(emoji), kept);
        // The second reaction is valid and differs from every value in the table, so it forms its
        // own group. A count of 1 therefore means that only the refused entry was dropped, not the
        // whole list.
        const ChatMessage message(Json{{"reactions",
                                        {{{"emoji", emoji.toStdString()}, {"userId", "a"}},
                                         {{"emoji", "🎉"}, {"userId", "b"}}}}});
        EXPECT_EQ(message.reactionGroups().size(), kept ? 2u : 1u);
    }
}

// The rows fix an order of precedence. Deletion beats everything, so a withdrawn image does not
// show as a photo; an image, audio or video MIME type beats the message type; and a metadata title
// beats the body, so "isi" gives way to "SOP". An empty attachmentId counts as no attachment,
// which is why that file message shows its body "b".
TEST_F(ChatModels, PreviewText)
{
    const std::vector<std::pair<Json, QString>> cases = {
        {{{"type", "image"}, {"deletedAt", "2026-03-01T00:00:00Z"}}, u"Pesan ditarik"_s},
        {{{"type", "image"}}, u"📷 Foto"_s},
        {{{"type", "text"}, {"attachmentMime", "image/png"}}, u"📷 Foto"_s},
        {{{"type", "text"}, {"attachmentMime", "audio/mp4"}}, u"🎤 Pesan suara"_s},
        {{{"type", "sticker"}}, u"🖼\uFE0F Stiker"_s},
        {{{"type", "poll"}, {"body", ""}}, u"📊 Jajak pendapat"_s},
        {{{"type", "poll"}, {"body", "Makan?"}}, u"📊 Makan?"_s},
        {{{"type", "document"}, {"body", "isi"}}, u"📄 isi"_s},
        {{{"type", "document"}, {"body", "isi"}, {"metadata", {{"title", "SOP"}}}}, u"📄 SOP"_s},
        {{{"type", "asset"}, {"metadata", {{"title", "Laptop"}}}}, u"🏷\uFE0F Laptop"_s},
        {{{"type", "employee"}, {"metadata", {{"name", "Ayu"}}}}, u"👤 Ayu"_s},
        {{{"type", "call"}}, u"📞 Panggilan"_s},
        {{{"type", "story_reply"}}, u"💬 Balasan story"_s},
        {{{"type", "story_reply"}, {"body", "wah"}}, u"💬 wah"_s},
        {{{"type", "file"}, {"attachmentMime", "video/mp4"}}, u"🎬 Video"_s},
        {{{"type", "file"}, {"attachmentId", "a1"}, {"attachmentName", "cv.pdf"}}, u"📎 cv.pdf"_s},
        {{{"type", "file"}, {"attachmentId", ""}, {"body", "b"}}, u"b"_s},
        {{{"body", "halo"}}, u"halo"_s},
    };
    for (const auto &[raw, expected] : cases)
        EXPECT_EQ(ChatMessage(raw).previewText(), expected) << raw.dump();
}

// lastMessageId decides whether there is a last message at all. Without it the conversation type
// picks the placeholder text. With it the message type picks an icon and a fallback label, which
// the message text replaces where a row supplies one. An unknown type shows its own name in
// brackets, as in [gif], unless there is text.
TEST_F(ChatModels, ConversationPreview)
{
    const std::vector<std::pair<Json, QString>> cases = {
        {{{"type", "group"}}, u"Grup dibuat"_s},
        {{{"type", "direct"}}, u"Mulai percakapan"_s},
        {{{"lastMessageId", "m"}, {"lastMessage", "hai"}}, u"hai"_s},
        {{{"lastMessageId", "m"}, {"lastMessageType", "image"}}, u"📷 Foto"_s},
        {{{"lastMessageId", "m"}, {"lastMessageType", "audio"}}, u"🎤 Pesan suara"_s},
        {{{"lastMessageId", "m"}, {"lastMessageType", "file"}}, u"📎 Berkas"_s},
        {{{"lastMessageId", "m"}, {"lastMessageType", "document"}, {"lastMessage", "SOP"}},
         u"📎 SOP"_s},
        {{{"lastMessageId", "m"}, {"lastMessageType", "sticker"}}, u"🖼\uFE0F Stiker"_s},
        {{{"lastMessageId", "m"}, {"lastMessageType", "poll"}}, u"📊 Jajak pendapat"_s},
        {{{"lastMessageId", "m"}, {"lastMessageType", "meeting_call"}}, u"📹 Panggilan video"_s},
        {{{"lastMessageId", "m"}, {"lastMessageType", "call"}}, u"📞 Panggilan"_s},
        {{{"lastMessageId", "m"}, {"lastMessageType", "asset"}}, u"🏷\uFE0F Aset"_s},
        {{{"lastMessageId", "m"}, {"lastMessageType", "employee"}}, u"👤 Kartu karyawan"_s},
        {{{"lastMessageId", "m"}, {"lastMessageType", "story_reply"}}, u"💬 Balasan story"_s},
        {{{"lastMessageId", "m"}, {"lastMessageType", "location"}}, u"📍 Lokasi"_s},
        {{{"lastMessageId", "m"}, {"lastMessageType", "location"}, {"lastMessage", "Kantor"}},
         u"📍 Kantor"_s},
        {{{"lastMessageId", "m"}, {"lastMessageType", "gif"}}, u"[gif]"_s},
        {{{"lastMessageId", "m"}, {"lastMessageType", "gif"}, {"lastMessage", "lol"}}, u"lol"_s},
    };
    for (const auto &[raw, expected] : cases)
        EXPECT_EQ(Conversation(raw).preview(), expected) << raw.dump();
}

// Fallback names apply only to a missing name, with the conversation type choosing between them. A
// name that is present but empty is returned as it is.
TEST_F(ChatModels, ConversationGetters)
{
    EXPECT_EQ(Conversation(Json{{"type", "group"}}).name(), u"Grup"_s);
    EXPECT_EQ(Conversation(Json::object()).name(), u"Percakapan"_s);
    EXPECT_EQ(Conversation(Json{{"name", ""}}).name(), QString());

    const QDateTime now = env.clock.now();
    // Qt::ISODate writes whole seconds. Cutting the fraction can only move a time back, so now
    // minus one second stays in the past and an hour ahead stays in the future.
    const auto iso = [](const QDateTime &t) { return t.toString(Qt::ISODate).toStdString(); };
    EXPECT_TRUE(Conversation(Json{{"mutedUntil", iso(now.addSecs(3600))}}).muted());
    EXPECT_FALSE(Conversation(Json{{"mutedUntil", iso(now.addSecs(-1))}}).muted());
    // An end time that cannot be parsed means not muted; it neither throws nor mutes forever.
    EXPECT_FALSE(Conversation(Json{{"mutedUntil", "besok"}}).muted());
    EXPECT_FALSE(Conversation(Json::object()).muted());

    const Conversation defaults(Json::object());
    EXPECT_TRUE(defaults.notifyPush());
    EXPECT_FALSE(defaults.notifyEmail());
    EXPECT_FALSE(defaults.pinned());
    EXPECT_FALSE(Conversation(Json{{"notifyPush", false}}).notifyPush());
    EXPECT_TRUE(Conversation(Json{{"notifyEmail", true}}).notifyEmail());
    // Pinning has no flag of its own: a pinnedAt value, here a bare date, is what makes it true.
    EXPECT_TRUE(Conversation(Json{{"pinnedAt", "2026-01-01"}}).pinned());

    // One fixed id marks the assistant. A conversation finds it in otherUserId, a user in id.
    EXPECT_TRUE(Conversation(Json{{"otherUserId", "usr_ai_velto"}}).isAi());
    EXPECT_TRUE(ChatUser(Json{{"id", "usr_ai_velto"}}).isAi());
    EXPECT_FALSE(ChatUser(Json{{"id", "u1"}}).isAi());
    EXPECT_EQ(ChatUser(Json{{"bio", "hai"}}).bio(), u"hai"_s);
    EXPECT_FALSE(ChatUser(Json::object()).email().has_value());
}

} // namespace
