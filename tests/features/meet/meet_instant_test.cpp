/*
 * Exercises the ways a meeting invitation leaves the desktop: handed over as a text file, copied
 * to the clipboard, or posted into chats, either from a sheet of choices or by an instant meeting
 * itself. Each test scripts the back-end's replies, drives a state object, waits with settle() for
 * the asynchronous outcome, then checks both the state and the requests that were recorded. The
 * fixture lends its own ChatApi to MeetChatInviteState through a static setter. That pointer and
 * the launcher instance outlast a single test unless they are reset, so whatever is installed here
 * is taken out again.
 */
#include "core/platform/launcher.h"
#include "features/chat/chat_api.h"
#include "features/meet/meet_instant.h"
#include "features/meet/meet_invite.h"
#include "tests/features/meet/meet_fixture.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::Json;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace velto::meet::test {
namespace {

class MeetInstantTest : public MeetTest
{
protected:
    // The address handed over is that of a member, so the destructor sets it back to null before
    // chatApi itself is destroyed. Without that, a later test could reach an object that is gone.
    MeetInstantTest() : chatApi(*client) { MeetChatInviteState::useChatApi(&chatApi); }
    ~MeetInstantTest() override { MeetChatInviteState::useChatApi(nullptr); }

    // Every message posted, as {conversation, clientId, body}.
    std::vector<std::array<QString, 3>> posted() const
    {
        // The recorded order is kept, so tests may index the result. Attempts are listed, not
        // successes: a message answered with 500 appears as well.
        std::vector<std::array<QString, 3>> out;
        for (const RecordedRequest &r : backend.requests()) {
            if (r.method != "POST" || !r.path.endsWith(u"/messages"_s))
                continue;
            const Json body = r.json();
            // The path begins with a slash, so field 0 is empty and field 4 of
            // /chat/api/conversations/k1/messages is "k1". A missing key in the body becomes an
            // empty string instead of an exception.
            out.push_back({r.path.section(u'/', 4, 4),
                           QString::fromStdString(body.value("clientId", "")),
                           QString::fromStdString(body.value("body", ""))});
        }
        return out;
    }

    // Its constructor dereferences the base fixture's client, so the base must have that client
    // ready when its own constructor ends. Creating it in SetUp() would be too late.
    chat::ChatApi chatApi;
};

// "Lainnya" of the invite sheet: the desktop has no share sheet, so the invitation is handed on as
// a text file whose folder is shown, as the program shares its other files.
TEST_F(MeetInstantTest, TheInviteSheetsOtherChannelHandsOnTheInvitationAsAFile)
{
    core::FakeLauncher launcher;
    core::Launcher::setInstance(&launcher);
    MeetInviteSheetState sheet;
    sheet.setup({{u"title"_s, u"Sync"_s},
                 {u"slug"_s, u"sync-1"_s},
                 {u"url"_s, u"https://meet.veltoduz.internal/sync-1"_s}},
                false, {}, {});
    sheet.shareElsewhere();
    const bool shown = settle([&] { return !launcher.opened.empty(); });
    // The reset comes before the first ASSERT on purpose: a failed ASSERT leaves the test at once,
    // and the static instance would go on pointing at a local that no longer exists.
    core::Launcher::setInstance(nullptr);
    ASSERT_TRUE(shown);
    ASSERT_TRUE(launcher.opened[0].isLocalFile());
    // The launcher receives the folder, not the file, so the file name is joined on here. That
    // name is fixed text and has to match the one the sheet writes.
    QFile file(QDir(launcher.opened[0].toLocalFile()).filePath(u"Undangan meeting.txt"_s));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), sheet.caption());
    EXPECT_TRUE(
        sheet.caption().contains(u"Gabung melalui: https://meet.veltoduz.internal/sync-1"_s));
    // A folder that did open leaves the notice empty; the next test covers the case that fills it.
    EXPECT_EQ(sheet.notice(), u""_s);
}

// Where the folder cannot be shown the invitation is copied, and the sheet says so.
TEST_F(MeetInstantTest, TheInviteSheetsOtherChannelCopiesTheInvitationWhenNoFolderOpens)
{
    core::FakeLauncher launcher;
    // Makes the fake report that nothing was opened, which is what sends the sheet down its
    // clipboard path.
    launcher.result = false;
    core::Launcher::setInstance(&launcher);
    MeetInviteSheetState sheet;
    sheet.setup({{u"title"_s, u"Sync"_s},
                 {u"slug"_s, u"sync-1"_s},
                 {u"url"_s, u"https://meet.veltoduz.internal/sync-1"_s}},
                false, {}, {});
    // Puts other text on the clipboard first, so the comparison at the end holds only if the sheet
    // really replaced it.
    QGuiApplication::clipboard()->setText(u"sebelumnya"_s);
    sheet.shareElsewhere();
    const bool told = settle([&] { return !sheet.notice().isEmpty(); });
    core::Launcher::setInstance(nullptr);
    ASSERT_TRUE(told);
    EXPECT_EQ(sheet.notice(), u"Folder berkas tidak bisa dibuka di desktop ini. Teks dan "
                              "tautannya disalin — tempel di aplikasi lain."_s);
    // Falling back to the clipboard is told as information, not as an error.
    EXPECT_FALSE(sheet.noticeBad());
    // The caption names the meeting already, so the title is not put above it again.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), sheet.caption());
}

TEST_F(MeetInstantTest, InvitationTextAndClientIds)
{
    const Json meeting = {{"title", "Sync"}, {"url", "https://meet.veltoduz.internal/sync-1"}};
    EXPECT_EQ(
        meetChatInviteText(meeting),
        u"Ayo bergabung ke meeting sekarang: Sync\nGabung: https://meet.veltoduz.internal/sync-1"_s);
    // With an empty record the title falls back to "Meeting" and nothing follows "Gabung: ". A
    // given name changes the opening from a general call to one made by that person.
    EXPECT_EQ(meetChatInviteText(Json::object(), u"Dewi"_s),
              u"Dewi mengajak Anda ke meeting sekarang: Meeting\nGabung: "_s);
    // Uncut, this id would have 12 characters of prefix, 120 of slug and 3 for "-k1", 135 in all.
    // The checks pin the limit of 100 and the start of the id, but not which of the later
    // characters give way.
    const QString id = meetInviteClientId(QString(120, u'a'), u"k1"_s);
    EXPECT_EQ(id.size(), 100);
    EXPECT_TRUE(id.startsWith(u"meet-invite-aaa"_s));
}

// Three starts in turn: the invitation succeeds, the invitation fails, and the meeting itself
// cannot be made. Only the last one ends in the error phase.
TEST_F(MeetInstantTest, InstantMeetingInvitesItsChatAndStillOpensWhenThatFails)
{
    backend.onJson("POST", u"/meet/api/meetings/instant"_s, 200,
                   {{"meeting", {{"slug", "now-1"}, {"title", "Meeting"}, {"url", "u"}}}});
    backend.onJson("POST", u"/chat/api/conversations/k1/messages"_s, 200, {{"id", "m1"}});
    MeetInstantScreenState withChat;
    withChat.start({{u"conversation"_s, u"k1"_s}});
    // Read straight after start(), before any reply is awaited. The text depends on whether a
    // conversation was given: the start without one, further down, shows the shorter wording.
    EXPECT_EQ(withChat.waitingText(), u"Menyiapkan meeting & mengundang anggota…"_s);
    ASSERT_TRUE(settle([&] { return withChat.phase() == u"room"_s; }));
    EXPECT_EQ(withChat.inviteNotice(), u"Undangan terkirim ke percakapan di VeChat."_s);
    ASSERT_EQ(posted().size(), 1u);
    // The id is "meet-now-" followed by the slug "now-1", hence the doubled "now".
    EXPECT_EQ(posted()[0][1], u"meet-now-now-1"_s);
    // Comparing the whole dump also proves that the request carries nothing besides the
    // conversation id.
    EXPECT_EQ(bodyOf("POST", u"/meet/api/meetings/instant"_s).dump(), R"({"conversationId":"k1"})");

    // The instant route still answers 200, so only the post to k2 fails. The room opens all the
    // same, and the empty notice is the only trace checked.
    backend.onJson("POST", u"/chat/api/conversations/k2/messages"_s, 500, {{"error", "x"}});
    MeetInstantScreenState failedInvite;
    failedInvite.start({{u"conversation"_s, u"k2"_s}, {u"name"_s, u"Tim"_s}});
    ASSERT_TRUE(settle([&] { return failedInvite.phase() == u"room"_s; }));
    EXPECT_TRUE(failedInvite.inviteNotice().isEmpty());

    // Registering the route again replaces its earlier reply. The "error" text of the 503 is shown
    // to the user word for word.
    backend.onJson("POST", u"/meet/api/meetings/instant"_s, 503,
                   {{"error", "Layanan meeting penuh"}});
    MeetInstantScreenState failing;
    failing.start({});
    EXPECT_EQ(failing.waitingText(), u"Menyiapkan meeting…"_s);
    ASSERT_TRUE(settle([&] { return failing.phase() == u"error"_s; }));
    EXPECT_EQ(failing.failureText(), u"Layanan meeting penuh"_s);
}

TEST_F(MeetInstantTest, ChatInviteSheetOffersFortyChatsAndSendsEachTargetOnce)
{
    backend.onJson("GET", u"/chat/api/me"_s, 200, {{"user", {{"id", "u-me"}, {"name", "Dewi"}}}});
    Json conversations = Json::array();
    // The assistant heads the list of chats and turns up among the users found as well; it must be
    // offered in neither place.
    conversations.push_back({{"id", "ai"}, {"otherUserId", "usr_ai_velto"}, {"name", "Velto AI"}});
    for (int i = 0; i < 45; ++i)
        conversations.push_back({{"id", "k" + std::to_string(i)},
                                 {"name", "Chat " + std::to_string(i)},
                                 {"type", i == 0 ? "group" : "direct"},
                                 {"memberCount", 5}});
    backend.onJson("GET", u"/chat/api/conversations"_s, 200, {{"conversations", conversations}});
    backend.onJson("GET", u"/chat/api/users"_s, 200,
                   {{"users",
                     {{{"id", "usr_ai_velto"}, {"name", "AI"}},
                      {{"id", "u-7"}, {"name", "Budi"}, {"position", "Staf"}}}}});
    // Stands for opening the direct chat with a person. It answers k1 for Budi, the same chat that
    // is later ticked by hand.
    backend.onJson("POST", u"/chat/api/conversations/direct"_s, 200, {{"conversationId", "k1"}});
    backend.on("POST", u"/chat/api/conversations/k1/messages"_s,
               [](const RecordedRequest &, Responder r) {
                   r.json(200, {{"id", "m"}});
               });
    backend.onJson("POST", u"/chat/api/conversations/k2/messages"_s, 500, {{"error", "x"}});
    backend.onJson("POST", u"/chat/api/conversations/k0/messages"_s, 200, {{"id", "m"}});

    MeetChatInviteState sheet;
    QSignalSpy done(&sheet, &MeetChatInviteState::done);
    sheet.open({{u"slug"_s, u"sync-1"_s}, {u"title"_s, u"Sync"_s}, {u"url"_s, u"L"_s}});
    ASSERT_TRUE(settle([&] { return !sheet.loading(); }));
    const QVariantList shown = sheet.conversations();
    ASSERT_EQ(shown.size(), MeetChatInviteState::kMaxConversations);
    EXPECT_EQ(shown.front().toMap().value(u"line"_s), u"Grup · 5 anggota"_s);
    // Of 46 entries the assistant is dropped, and the 45 left are cut to 40, k0 to k39. Had the
    // assistant taken a place, the last one would be k38.
    EXPECT_EQ(shown.back().toMap().value(u"id"_s), u"k39"_s);

    // One letter clears the people found; two start a search after a pause, without the AI.
    sheet.search(u"B"_s);
    env.clock.advance(300ms);
    EXPECT_EQ(sheet.emptyMessage(), u"Ketik minimal 2 huruf untuk mencari orang di VELTO."_s);
    sheet.search(u"Bu"_s);
    env.clock.advance(299ms);
    // The count runs from the start of the test, so zero here also covers the full 300 ms that
    // passed after the single letter.
    EXPECT_EQ(backend.count("GET", u"/chat/api/users"_s), 0);
    env.clock.advance(1ms);
    ASSERT_TRUE(settle([&] { return sheet.people().size() == 1; }));
    EXPECT_EQ(sheet.people().front().toMap().value(u"line"_s), u"Staf"_s);

    // Budi's direct chat is k1, also ticked as a conversation: it is invited once.
    sheet.toggleConversation(u"k0"_s, u"Chat 0"_s);
    sheet.toggleConversation(u"k1"_s, u"Chat 1"_s);
    sheet.toggleConversation(u"k2"_s, u"Chat 2"_s);
    sheet.togglePerson(u"u-7"_s, u"Budi"_s);
    // This counts ticks, three chats and one person. That two of them lead to the same chat shows
    // only once sending has looked up Budi's direct chat.
    EXPECT_EQ(sheet.chosenCount(), 4);
    sheet.send();
    ASSERT_TRUE(settle([&] { return done.count() == 1; }));
    // Four ticks give three targets: k0 and k1 succeed and k2 answers 500, so 2 are sent and 1
    // fails. A partial success still finishes the sheet.
    EXPECT_EQ(done.front().at(0).toString(), u"Undangan terkirim ke 2 percakapan, 1 gagal."_s);
    const auto sent = posted();
    ASSERT_EQ(sent.size(), 3u);
    // Messages go out in the order the chats were ticked, which is why index 1 below is k1. The
    // name in its text comes from the /chat/api/me reply.
    EXPECT_EQ(sent[0][0], u"k0"_s);
    EXPECT_EQ(sent[1][1], u"meet-invite-sync-1-k1"_s);
    EXPECT_EQ(sent[1][2], u"Dewi mengajak Anda ke meeting sekarang: Sync\nGabung: L"_s);
}

TEST_F(MeetInstantTest, ChatInviteWithNoSuccessStaysOpen)
{
    backend.onJson("GET", u"/chat/api/me"_s, 200, {{"user", {{"id", "u-me"}}}});
    backend.onJson("GET", u"/chat/api/conversations"_s, 200,
                   {{"conversations", {{{"id", "k9"}, {"name", "Tim"}}}}});
    backend.onJson("POST", u"/chat/api/conversations/k9/messages"_s, 500, {{"error", "x"}});
    MeetChatInviteState sheet;
    QSignalSpy done(&sheet, &MeetChatInviteState::done);
    sheet.open({{u"slug"_s, u"s"_s}});
    ASSERT_TRUE(settle([&] { return !sheet.loading(); }));
    sheet.toggleConversation(u"k9"_s, u"Tim"_s);
    sheet.send();
    // An idle sheet is not sending either, so the failure text is part of the condition; it shows
    // that the attempt has really ended.
    ASSERT_TRUE(settle([&] { return !sheet.sending() && !sheet.failure().isEmpty(); }));
    EXPECT_EQ(sheet.failure(), u"Undangan gagal dikirim. Coba lagi."_s);
    // With no message delivered, done stays silent and the tick is kept, so the same choice can be
    // sent again.
    EXPECT_EQ(done.count(), 0);
    EXPECT_EQ(sheet.chosenCount(), 1);
}

} // namespace
} // namespace velto::meet::test
