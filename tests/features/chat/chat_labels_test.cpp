/*
 * Checks the short texts and marks the chat list shows: times, day names, sender colours,
 * initials, ticks, online state and reply previews. The time tests take "now" from the fixture's
 * manual clock and turn it into local time, as the labels are written in local time.
 */
#include "features/chat/chat_labels.h"

#include "features/chat/chat_models.h"
#include "tests/support/test_env.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::chat::Conversation;
using velto::core::Json;

namespace {

class ChatLabels : public velto::test::EnvTest
{};

TEST_F(ChatLabels, ChatTimeAndDayLabels)
{
    // The manual clock stands at Monday 2 March 2026, 08:00 UTC.
    const QDateTime now = env.clock.now().toLocalTime();
    EXPECT_EQ(velto::chat::chatTime(now.addSecs(-60)), now.addSecs(-60).toString(u"HH:mm"_s));
    EXPECT_EQ(velto::chat::chatTime(now.addDays(-1)), u"Kemarin"_s);
    // Exactly seven days back is already a date; an hour less, below, still gives a label without
    // slashes.
    EXPECT_EQ(velto::chat::chatTime(now.addDays(-7)), now.addDays(-7).toString(u"d/M/yy"_s));
    const QString sixDays = velto::chat::chatTime(now.addDays(-7).addSecs(3600));
    EXPECT_FALSE(sixDays.contains(u'/')) << sixDays.toStdString();
    EXPECT_EQ(velto::chat::dayLabel(now), u"Hari ini"_s);
    EXPECT_EQ(velto::chat::dayLabel(now.addDays(-1)), u"Kemarin"_s);
    // Text that is no date gives an empty label, just as a missing value does.
    EXPECT_EQ(velto::chat::lastSeenLabel(u"bukan tanggal"_s), QString());
    EXPECT_EQ(velto::chat::lastSeenLabel(std::nullopt), QString());
    EXPECT_TRUE(velto::chat::lastSeenLabel(now.toUTC().toString(Qt::ISODate))
                    .startsWith(u"terakhir dilihat hari ini "_s));
}

TEST_F(ChatLabels, SenderColourInitialsAndTicks)
{
    EXPECT_EQ(velto::chat::senderColor(u"abc"_s), QColor::fromRgba(0xFF2F4F8F));
    EXPECT_EQ(velto::chat::senderColor(QString()), QColor::fromRgba(0xFF1F7A8C));
    // Extra spaces are skipped and only the first two words count, so "lestari" adds no letter.
    EXPECT_EQ(velto::chat::initials(u"  ayu   dwi  lestari "_s), u"AD"_s);
    EXPECT_EQ(velto::chat::initials(u"   "_s), QString());

    struct Case
    {
        int recipients, delivered, read, tick;
    };
    // A tick needs all recipients: 3 delivered and 2 read give 2, all read gives 3, and 2 of 3
    // delivered stays at 1. No recipients also gives 1, although 0 of 0 would match.
    for (const Case c : {Case{0, 0, 0, 1}, Case{3, 3, 2, 2}, Case{3, 3, 3, 3}, Case{3, 2, 0, 1}}) {
        const Conversation conversation(Json{{"lastRecipientCount", c.recipients},
                                             {"lastDeliveredCount", c.delivered},
                                             {"lastReadCount", c.read}});
        EXPECT_EQ(velto::chat::conversationTick(conversation), c.tick) << c.recipients;
    }
    EXPECT_FALSE(velto::chat::isOnline(Conversation(Json{{"type", "direct"}}), {u"u1"_s}));
    EXPECT_TRUE(velto::chat::isOnline(Conversation(Json{{"otherUserId", "u1"}}), {u"u1"_s}));
    // A group is never shown online, even when its otherUserId is in the set.
    EXPECT_FALSE(velto::chat::isOnline(Conversation(Json{{"type", "group"}, {"otherUserId", "u1"}}),
                                       {u"u1"_s}));
}

TEST_F(ChatLabels, ReplyPreview)
{
    // The order of the rules shows here: a withdrawn message hides its type, an image or video
    // MIME type outranks the stated type, and a video without one falls back to its file name or
    // body.
    const std::vector<std::pair<Json, QString>> cases = {
        {{{"type", "image"}, {"deletedAt", "x"}}, u"Pesan ditarik"_s},
        {{{"type", "document"}, {"attachmentMime", "image/png"}}, u"📷 Foto"_s},
        {{{"type", "video"}, {"attachmentName", "a.mp4"}}, u"📎 a.mp4"_s},
        {{{"type", "video"}, {"body", "lihat"}}, u"lihat"_s},
        {{{"type", "poll"}}, u"📊 Jajak pendapat"_s},
        {{{"type", "call"}}, u"📞 Panggilan"_s},
        {{{"type", "file"}, {"attachmentMime", "video/mp4"}}, u"🎬 Video"_s},
    };
    for (const auto &[message, expected] : cases)
        EXPECT_EQ(velto::chat::replyPreview(message), expected) << message.dump();
}

} // namespace
