/*
 * Tests the rules that sort a pushed message into a notification channel, and the channel table
 * behind them. The parameterized part feeds one JSON message per case to forPush and compares the
 * channel id. The last test checks the table itself and how Notifs maps its entries to the
 * channels registered with the system, where calls have none of their own.
 */
#include "core/notifications/notif_channels.h"
#include "core/notifications/notifs.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::core::NotifChannels;
using velto::core::NotifImportance;

namespace {

// Both pointers refer to string literals, which live as long as the program, so copies of a case
// stay valid.
struct Case
{
    const char *message;
    const char *channel;
};

// Names each case after its expected channel in test listings.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.channel;
}

// The class name doubles as the suite name and must match the one in the instantiation below.
class ForPush : public ::testing::TestWithParam<Case>
{};

TEST_P(ForPush, ClassifiesPushedMessage)
{
    const Json message = Json::parse(GetParam().message);
    // The message is printed on failure because many cases share a channel, and the channel alone
    // would not tell which one broke.
    EXPECT_EQ(NotifChannels::forPush(message).id, QString::fromUtf8(GetParam().channel))
        << GetParam().message;
}

// The rows pin the order of the rules as well as their results. An unknown channel such as "nope"
// does not end the search: the category decides next, then the type. The call status and the
// meeting title match in any letter case, so "MiSsEd" is a missed call. For absensi, the reminder
// "in" wins over the review route. Routes match from their start: "/office/requests/9" gives
// tasks, but "/x/office/requests" falls through to general. The longer route
// "/engage/tournaments/4" gives games although it also starts with "/engage".
INSTANTIATE_TEST_SUITE_P(
    Rules, ForPush,
    ::testing::Values(
        // An explicit channel wins over everything; a category is next.
        Case{R"({"channel":"security","type":"chat"})", "security"},
        Case{R"({"channel":"nope","category":"mail","type":"chat"})", "mail"},
        Case{R"({"channel":"","category":"","type":"letter"})", "letters"},
        Case{R"({})", "general"}, Case{R"({"type":"permissions_changed"})", "general"},
        // Chat: a mention counts only as the text "1", and comes before the group test.
        Case{R"({"type":"chat","mention":"1","isGroup":"1"})", "chat_mention"},
        Case{R"({"type":"chat","mention":true,"isGroup":true})", "chat_group"},
        Case{R"({"type":"chat","mention":true,"isGroup":"true"})", "chat_group"},
        Case{R"({"type":"chat","mention":true})", "messages"},
        Case{R"({"type":"chat","isGroup":"yes"})", "messages"}, Case{R"({"type":"call"})", "call"},
        Case{R"({"type":"call_end","status":"MiSsEd"})", "call_missed"},
        Case{R"({"type":"call_end","status":"no_answer"})", "call_missed"},
        Case{R"({"type":"call_end","status":"canceled"})", "call_missed"},
        Case{R"({"type":"call_end","status":"ended"})", "call"},
        Case{R"({"type":"call_end"})", "call"}, Case{R"({"type":"announcement"})", "announcements"},
        Case{R"({"type":"meet","title":"UNDANGAN meeting dimulai"})", "meet_invite"},
        Case{R"({"type":"meet","title":"Rapat sedang Berlangsung"})", "meet_live"},
        Case{R"({"type":"meet","title":"Rapat 10 menit lagi"})", "meet"},
        Case{R"({"type":"absensi","reminder":"in","route":"/absensi/tinjauan"})", "absensi"},
        Case{R"({"type":"absensi","reminder":"","route":"/absensi/tinjauan"})", "absensi_review"},
        Case{R"({"type":"absensi"})", "absensi_status"},
        Case{R"({"type":"reminder"})", "reminders"},
        Case{R"({"type":"greeting"})", "social_reactions"},
        Case{R"({"type":"social","title":"Budi membalas komentar"})", "chat_mention"},
        Case{R"({"type":"social","title":"Budi menyukai (suka) post"})", "social_reactions"},
        Case{R"({"type":"social","title":"Post baru"})", "social_feed"},
        Case{R"({"type":"badge","route":"/assessment/x"})", "assessment"},
        Case{R"({"type":"badge","route":"/engage"})", "engage"},
        Case{R"({"type":"leaderboard"})", "engage"}, Case{R"({"type":"tournament"})", "games"},
        Case{R"({"type":"briefing"})", "assistant"}, Case{R"({"type":"task"})", "tasks"},
        // Routes decide for types no rule names.
        Case{R"({"type":"x","route":"/update/windows"})", "app_update"},
        Case{R"({"type":"x","route":"/engage/tournaments/4"})", "games"},
        Case{R"({"type":"x","route":"/engage/polls"})", "engage"},
        Case{R"({"route":"/office/requests/9"})", "tasks"}, Case{R"({"route":"/travel"})", "tasks"},
        Case{R"({"route":"/x/office/requests"})", "general"},
        Case{R"({"route":"/center/letters/3"})", "letters"},
        Case{R"({"route":"/ai/jobs"})", "assistant"}, Case{R"({"route":"/mail"})", "mail"}));

TEST(NotifChannels, TableGroupsOwnedAndSystemDescriptions)
{
    // The sizes are fixed on purpose: adding or removing a channel must also change the counts of
    // 26 and 24 here.
    ASSERT_EQ(NotifChannels::all().size(), 26u);
    EXPECT_EQ(NotifChannels::byId(u""_s), nullptr);
    EXPECT_EQ(NotifChannels::fallback().id, u"general"_s);
    ASSERT_EQ(NotifChannels::groups().size(), 5u);
    EXPECT_EQ(NotifChannels::groups()[3].title, u"Hiburan"_s);

    int alwaysOn = 0;
    for (const auto &c : NotifChannels::all())
        alwaysOn += c.alwaysOn ? 1 : 0;
    // Exactly one channel cannot be switched off, and the next check shows that it is security.
    EXPECT_EQ(alwaysOn, 1);
    EXPECT_TRUE(NotifChannels::byId(u"security"_s)->alwaysOn);
    EXPECT_EQ(NotifChannels::byId(u"call"_s)->callChannelId, u"callkit_incoming_channel_id_v2"_s);

    const auto &owned = NotifChannels::owned();
    // 26 channels less call and call_missed leave 24. The list holds pointers into the table and
    // keeps the table's order.
    ASSERT_EQ(owned.size(), 24u);
    EXPECT_EQ(owned.front()->id, u"messages"_s);
    EXPECT_EQ(owned[3]->id, u"social_reactions"_s); // the two call channels are skipped

    // One system channel exists per owned channel, hence the same 24.
    const auto &channels = velto::core::Notifs::channels();
    ASSERT_EQ(channels.size(), 24u);
    // A missed call has no system channel, so the lookup gives the general one, which users see as
    // "Lainnya". The result is always a reference, so callers need no null check.
    const auto &missed = velto::core::Notifs::channelFor(*NotifChannels::byId(u"call_missed"_s));
    EXPECT_EQ(missed.id, u"general"_s);
    EXPECT_EQ(missed.name, u"Lainnya"_s);
    const auto &update = velto::core::Notifs::channelFor(*NotifChannels::byId(u"app_update"_s));
    EXPECT_EQ(update.importance, NotifImportance::Low);
    EXPECT_EQ(update.description, u"Versi baru Velto Duz"_s);
    // Importance differs by channel: chat messages get the highest level, while app updates stay
    // low.
    EXPECT_EQ(velto::core::Notifs::channelFor(*NotifChannels::byId(u"messages"_s)).importance,
              NotifImportance::Max);
}

} // namespace
