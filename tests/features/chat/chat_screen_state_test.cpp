/*
 * Drives the chat list's state object without a view, against a test backend and a clock the tests
 * move by hand. Requests travel through the real event loop, so the tests wait for their effects,
 * while delays such as the search pause pass only when the clock is advanced. Events are handed
 * straight to the state, and what follows is read from the model's rows, the recorded requests,
 * and the locations and toasts caught from the shell. The shell, the badges and the
 * conversation-in-front hook are shared by the process, so whoever sets them has to put them back.
 */
#include "features/chat/chat_screen_state.h"

#include "features/chat/chat_realtime.h"
#include "features/chat/chat_shell.h"
#include "features/chat/conversation_notifications_state.h"
#include "tests/features/chat/chat_test_fixture.h"
#include "widgets/nav_state.h"

#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::chat::ChatListModel;
using velto::chat::ChatListRow;
using velto::chat::ChatRealtime;
using velto::chat::ChatScreenState;
using velto::chat::ChatShell;
using velto::core::Json;
using velto::test::await;

namespace {

const QString kList = u"/chat/api/conversations"_s;

// Three records chosen to differ: k1 is direct, muted and unread, g1 is a pinned group whose last
// message is an image, and k2 lacks the optional fields, so it shows the defaults. The unread
// counts add up to 150 + 3 + 0 = 153, which the badge test relies on.
Json conversations()
{
    return {{"conversations",
             {{{"id", "k1"},
               {"name", "Ayu Lestari"},
               {"type", "direct"},
               {"otherUserId", "u2"},
               {"unread", 150},
               {"mutedUntil", "2099-01-01T00:00:00Z"},
               {"lastMessageId", "m1"},
               {"lastSenderId", "me"},
               {"lastMessage", "Siap"},
               {"lastRecipientCount", 1},
               {"lastDeliveredCount", 1},
               {"lastReadCount", 0},
               {"lastMessageAt", "2026-03-02T07:30:00Z"}},
              {{"id", "g1"},
               {"name", "Tim Desain"},
               {"type", "group"},
               {"unread", 3},
               {"pinnedAt", "2026-03-01T00:00:00Z"},
               {"lastMessageId", "m2"},
               {"lastSenderId", "u3"},
               {"lastMessageType", "image"}},
              {{"id", "k2"}, {"name", "Budi"}, {"type", "direct"}}}}};
}

// Holds the realtime client and the state under test, with the backend answering a normal load by
// default. A test that needs another answer registers it again for the same method and path.
class ChatScreenStateTest : public velto::chat::test::ChatFixture
{
protected:
    ChatScreenStateTest()
    {
        backend.onJson("GET", u"/chat/api/me"_s, 200, {{"user", {{"id", "me"}}}});
        // With the socket refused, the realtime client settles into polling, which started() waits
        // for.
        backend.onJson("POST", u"/chat/ws-ticket"_s, 200, {{"enabled", false}});
        backend.onJson("GET", kList, 200, conversations());
        // The shell is a singleton; its callbacks capture this fixture and are dropped in the
        // destructor.
        ChatShell::instance().open = [this](const QString &location) { opened << location; };
        ChatShell::instance().errorToast = [this](const QString &text) { toasts << text; };
        // The state is built on a reference to the realtime client, so the client has to come
        // first.
        realtime = std::make_unique<ChatRealtime>(*api);
        state = std::make_unique<ChatScreenState>(*api, *realtime);
    }

    ~ChatScreenStateTest() override
    {
        // The state goes first because it refers to the realtime client; the client is then
        // stopped, and the stop awaited, before its own destruction.
        state.reset();
        await(realtime->stop());
        ChatShell::instance() = {};
    }

    // Brings the state to rest after its first load, successful or not. The asserts leave only
    // this helper when they fail; the calling test runs on.
    void started()
    {
        state->init();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !state->isLoading(); }, 5000));
        // The realtime client ends its start in polling mode (the ticket says no socket).
        ASSERT_TRUE(QTest::qWaitFor([&] { return realtime->isPolling(); }, 5000));
        // Delivers events still queued from the start, so they don't mix with what the test does
        // next.
        QCoreApplication::processEvents();
    }

    // The body of the last request to method + path.
    Json lastBody(const QByteArray &method, const QString &path) const
    {
        // Searches from the newest request back, so an earlier request to the same path is passed
        // over. With no match the result is a null Json, which dumps as "null" and fails a
        // comparison with a body.
        for (auto it = backend.requests().crbegin(); it != backend.requests().crend(); ++it) {
            if (it->method == method && it->path == path)
                return it->json();
        }
        return {};
    }

    // The ids in model order, after the filter and search have been applied, so one comparison
    // checks both the content and the order.
    QStringList shownIds() const
    {
        QStringList ids;
        for (const ChatListRow &row : state->conversations()->rows())
            ids << row.id;
        return ids;
    }

    // Declared before state, so that member destruction would also run in the needed order.
    std::unique_ptr<ChatRealtime> realtime;
    std::unique_ptr<ChatScreenState> state;
    QStringList opened;
    QStringList toasts;
};

// Checks how the raw fields of each record turn into what a row displays, including the fallbacks
// for missing fields.
TEST_F(ChatScreenStateTest, RowsReadTheConversations)
{
    started();
    const auto &rows = state->conversations()->rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].initials, u"AL"_s);
    EXPECT_TRUE(rows[0].mine);
    // The message went to 1 recipient, was delivered to 1 and read by 0, which gives the delivered
    // but unread tick.
    EXPECT_EQ(rows[0].tick, 2);
    // 150 is over the two-digit limit, so the text is capped while the count itself stays whole
    // for the badge.
    EXPECT_EQ(rows[0].unreadText, u"99+"_s);
    EXPECT_TRUE(rows[0].muted);
    EXPECT_EQ(rows[0].preview, u"Siap"_s);
    EXPECT_FALSE(rows[1].mine);
    EXPECT_TRUE(rows[1].pinned);
    EXPECT_TRUE(rows[1].group);
    // g1 carries no message text, so the preview comes from the message type.
    EXPECT_EQ(rows[1].preview, u"📷 Foto"_s);
    // k2 has no last message at all: the preview invites a start and the time stays empty.
    EXPECT_EQ(rows[2].preview, u"Mulai percakapan"_s);
    EXPECT_EQ(rows[2].time, QString());
    // The server's order is kept: the pinned conversation is marked, not moved.
    EXPECT_EQ(shownIds(), (QStringList{u"k1"_s, u"g1"_s, u"k2"_s}));
}

// Walks through filter, name search, server search and the empty panels in one go; each part
// starts from the filter and search text the previous one left.
TEST_F(ChatScreenStateTest, FiltersSearchAndEmptyPanels)
{
    started();
    state->setFilter(u"group"_s);
    EXPECT_EQ(shownIds(), QStringList{u"g1"_s});
    state->setFilter(u"unread"_s);
    EXPECT_EQ(shownIds(), (QStringList{u"k1"_s, u"g1"_s}));

    // The filter keeps applying while the search hides the chips.
    state->setSearching(true);
    // Budi matches "bu" but has no unread messages, so both conditions together leave nothing. The
    // panel kind is then "search", although the unread filter is on too.
    state->setSearchText(u"bu"_s);
    EXPECT_TRUE(shownIds().isEmpty());
    EXPECT_EQ(state->emptyKind(), u"search"_s);
    state->setFilter(u"all"_s);
    EXPECT_EQ(shownIds(), QStringList{u"k2"_s});

    // Two characters filter by name only; a third starts the server search 400 ms later.
    backend.onJson(
        "GET", u"/chat/api/messages/search"_s, 200,
        {{"results",
          {{{"conversationId", "k/1"}, {"id", "m 9"}, {"senderName", "Ayu"}, {"body", "rapat"}}}}});
    state->setSearchText(u"rap"_s);
    // One millisecond short of the pause: no request may have gone out yet.
    env.clock.advance(399ms);
    EXPECT_EQ(backend.count("GET", u"/chat/api/messages/search"_s), 0);
    env.clock.advance(1ms);
    // The clock only releases the request; the answer still comes through the event loop and has
    // to be waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->found().isEmpty(); }, 5000));
    const QVariantMap hit = state->found().at(0).toMap();
    EXPECT_EQ(hit[u"title"_s], u"Ayu"_s);
    EXPECT_EQ(hit[u"line"_s], u"Ayu: rapat"_s);
    // The ids contain a slash and a space on purpose. Both are percent-encoded, so k/1 stays one
    // path segment (k%2F1) and "m 9" becomes m%209; the search text goes along as q.
    state->openFound(0);
    EXPECT_EQ(opened, QStringList{u"/chat/k%2F1?focus=m%209&q=rap"_s});
    // Back at two characters the server's hits no longer apply and are dropped at once, without a
    // wait.
    state->setSearchText(u"ra"_s);
    EXPECT_TRUE(state->found().isEmpty());

    // Leaving the search also empties its text, and since the filter is "all" by now, the three
    // rows return.
    state->setSearching(false);
    EXPECT_EQ(state->searchText(), QString());
    EXPECT_EQ(shownIds().size(), 3);

    backend.onJson("GET", kList, 200, {{"conversations", Json::array()}});
    state->reload();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownIds().isEmpty(); }, 5000));
    const std::vector<std::pair<QString, QString>> panels = {
        {u"all"_s, u"all"_s}, {u"unread"_s, u"unread"_s}, {u"group"_s, u"group"_s}};
    // With the search closed, the panel kind follows the chosen filter.
    for (const auto &[filter, kind] : panels) {
        state->setFilter(filter);
        EXPECT_EQ(state->emptyKind(), kind);
    }
}

TEST_F(ChatScreenStateTest, EventBurstsReloadOnceAndTypingShowsForSixSeconds)
{
    started();
    // Forgets the first load, so the counts below cover only what the events cause.
    backend.clearRequests();
    // Ten messages 300 ms apart move the clock by 3 seconds, and still no load has been asked for
    // when the reaction arrives. Another 50 ms brings the single load for all eleven events.
    for (int i = 0; i < 10; ++i) {
        state->onEvent({{"event", "message"}, {"conversationId", "k1"}});
        env.clock.advance(300ms);
    }
    state->onEvent({{"event", "reaction"}});
    EXPECT_EQ(backend.count("GET", kList), 0);
    env.clock.advance(50ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.count("GET", kList) == 1; }, 5000));
    // Gives a wrongly sent second request real time to arrive before the count is checked again.
    QTest::qWait(50);
    EXPECT_EQ(backend.count("GET", kList), 1);

    state->onEvent(
        {{"event", "typing"}, {"conversationId", "g1"}, {"name", "Citra"}, {"active", true}});
    state->onEvent(
        {{"event", "typing"}, {"conversationId", "k1"}, {"name", "Ayu"}, {"active", true}});
    const auto &rows = state->conversations()->rows();
    // A group row names who is typing; a direct row leaves the name out, as the other person is
    // already its title.
    EXPECT_EQ(rows[1].typingText, u"Citra sedang mengetik…"_s);
    EXPECT_EQ(rows[0].typingText, u"sedang mengetik…"_s);
    // An explicit stop clears k1 at once. g1 gets no stop, so its text has to run out by itself
    // after the 6 seconds.
    state->onEvent({{"event", "typing"}, {"conversationId", "k1"}, {"active", false}});
    EXPECT_EQ(state->conversations()->rows()[0].typingText, QString());
    env.clock.advance(6s);
    EXPECT_EQ(state->conversations()->rows()[1].typingText, QString());
}

// While hidden, the list only remembers that it missed something; showing it turns that into a
// single load, however many events came in.
TEST_F(ChatScreenStateTest, AHiddenListReloadsOnceWhenShownAgain)
{
    started();
    backend.clearRequests();
    state->setShown(false);
    // Three polls spread over 12 seconds of clock time, longer than the delay after which a shown
    // list would have loaded.
    for (int i = 0; i < 3; ++i) {
        state->onEvent({{"event", "poll"}});
        env.clock.advance(4s);
    }
    QTest::qWait(50);
    EXPECT_EQ(backend.count("GET", kList), 0);

    state->setShown(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.count("GET", kList) == 1; }, 5000));
    // Nothing was missed since: showing again asks for nothing more.
    state->setShown(false);
    state->setShown(true);
    QTest::qWait(50);
    EXPECT_EQ(backend.count("GET", kList), 1);
}

TEST_F(ChatScreenStateTest, RowsAreWorkedOutWhenReadAndOnlyReadRowsReportChanges)
{
    started();
    auto *model = state->conversations();
    // Attached after the start, so the model's changes during the first load are not counted.
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    // Typing in a row the view never read changes nothing the view holds.
    state->onEvent(
        {{"event", "typing"}, {"conversationId", "g1"}, {"name", "Citra"}, {"active", true}});
    EXPECT_EQ(changed.count(), 0);

    const QModelIndex g1 = model->index(1);
    // Reading the role computes the row, typing text included, and from here on the model has to
    // report changes to it.
    EXPECT_EQ(model->data(g1, velto::chat::ChatListModel::TypingRole).toString(),
              u"Citra sedang mengetik…"_s);
    state->onEvent({{"event", "typing"}, {"conversationId", "g1"}, {"active", false}});
    ASSERT_EQ(changed.count(), 1);
    // The first signal argument is the top left index, so this names the row that changed.
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>().row(), 1);
    // Reads the row again, so the repeated event below meets a row the view has read and the
    // steady count is due to the equal state.
    EXPECT_EQ(model->data(g1, velto::chat::ChatListModel::TypingRole).toString(), QString());
    // The same typing state again reports nothing.
    state->onEvent({{"event", "typing"}, {"conversationId", "g1"}, {"active", false}});
    EXPECT_EQ(changed.count(), 1);
}

// Takes one state through a failed first load, a recovery, a failed reload and then the row
// actions, checking for each action what is sent, opened or shown as a toast.
TEST_F(ChatScreenStateTest, LoadFailuresAndActions)
{
    backend.onJson("GET", kList, 500, {{"error", "Server sibuk"}});
    started();
    EXPECT_EQ(state->errorText(), u"Server sibuk"_s);
    EXPECT_FALSE(state->hasConversations());

    backend.onJson("GET", kList, 200, conversations());
    // init() can be called again after a failure; the successful load also clears the error text.
    state->init();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->hasConversations(); }, 5000));
    EXPECT_EQ(state->errorText(), QString());

    // A later failure keeps the list as it was.
    backend.onJson("GET", kList, 500, {{"error", "Server sibuk"}});
    state->reload();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->errorText().isEmpty(); }, 5000));
    EXPECT_EQ(shownIds().size(), 3);
    backend.onJson("GET", kList, 200, conversations());

    // Opening clears the counter at once.
    state->open(u"g1"_s);
    // Checked without waiting: the 3 unread messages of g1 go to 0 locally, before the server has
    // answered anything.
    EXPECT_EQ(state->conversations()->rows()[1].unread, 0);
    EXPECT_EQ(opened.last(), u"/chat/g1"_s);

    QSignalSpy asked(state.get(), &ChatScreenState::muteHoursRequested);
    // Muting needs a duration, so act() only emits a request for it; the PATCH follows from
    // muteFor().
    state->act(u"k2"_s, u"mute"_s);
    EXPECT_EQ(asked.count(), 1);
    backend.clearRequests();
    state->muteFor(u"k2"_s, 0); // the sheet was dismissed: nothing sent, the list reloads
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.count("GET", kList) == 1; }, 5000));
    EXPECT_EQ(backend.count("PATCH", u"/chat/api/conversations/k2/notifications"_s), 0);

    backend.onJson("PATCH", u"/chat/api/conversations/k2/notifications"_s, 200, {{"ok", true}});
    // 168 hours are 7 days; the number is passed to the server as it is.
    state->muteFor(u"k2"_s, 168);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return backend.count("PATCH", u"/chat/api/conversations/k2/notifications"_s) == 1; },
        5000));
    EXPECT_EQ(lastBody("PATCH", u"/chat/api/conversations/k2/notifications"_s).dump(),
              R"({"muteHours":168})");

    backend.onJson("PATCH", u"/chat/api/conversations/g1/pin"_s, 403, {{"error", "Tidak boleh"}});
    // g1 has a pinnedAt, so the pin action works as a toggle and sends false. The refusal's own
    // text becomes the toast.
    state->act(u"g1"_s, u"pin"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.isEmpty(); }, 5000));
    EXPECT_EQ(toasts, QStringList{u"Tidak boleh"_s});
    EXPECT_EQ(lastBody("PATCH", u"/chat/api/conversations/g1/pin"_s).dump(), R"({"pinned":false})");

    state->act(u"g1"_s, u"info"_s);
    EXPECT_EQ(opened.last(), u"/chat/g1/info"_s);

    // The labels depend on the record: k1 is not pinned, is muted and has unread messages, so the
    // menu offers to pin, to unmute and to mark as read. Being direct, it offers a profile.
    const QVariantList menu = state->menu(u"k1"_s);
    QStringList labels;
    for (const QVariant &entry : menu)
        labels << entry.toMap()[u"label"_s].toString();
    EXPECT_EQ(labels,
              (QStringList{u"Sematkan"_s, u"Suarakan notifikasi"_s, u"Pengaturan notifikasi"_s,
                           u"Tandai sudah dibaca"_s, u"Lihat profil"_s}));
    EXPECT_EQ(menu[2].toMap()[u"subtitle"_s].toString(), u"Push, email, bisukan"_s);
    EXPECT_EQ(menu[2].toMap()[u"action"_s].toString(), u"notif"_s);
}

// Opening a conversation reloads the list at once, before the conversation's read has reached
// the server: the conversation in front stays read; the others take the server's counts.
TEST_F(ChatScreenStateTest, TheConversationInFrontStaysReadWhenTheListReloads)
{
    QString inFront;
    // The hook is static and is given a reference, so later changes to inFront are seen without
    // setting it again.
    ChatScreenState::setConversationInFront([&inFront] { return inFront; });
    // Returns -1 for a missing row, so a row that vanished cannot pass for one with nothing
    // unread.
    const auto unreadOf = [&](const QString &id) {
        for (const ChatListRow &row : state->conversations()->rows())
            if (row.id == id)
                return row.unread;
        return -1;
    };
    started();
    ASSERT_EQ(unreadOf(u"g1"_s), 3);

    // The server has not seen the read yet; meanwhile another message came in for Ayu.
    Json answer = conversations();
    // Index 0 is k1. g1 keeps its old 3 in this answer, the stale count that must not come back on
    // screen.
    answer["conversations"][0]["unread"] = 151;
    backend.onJson("GET", kList, 200, answer);
    state->open(u"g1"_s);
    inFront = u"g1"_s; // the conversation's page has come up
    // k1 reaching 151 proves that the new answer has been applied; without this wait the 0 of g1
    // could simply be the one open() set.
    ASSERT_TRUE(QTest::qWaitFor([&] { return unreadOf(u"k1"_s) == 151; }, 5000));
    EXPECT_EQ(unreadOf(u"g1"_s), 0) << "the server's 3 came from before the read";

    // Once it is closed, the server's count shows again.
    inFront.clear();
    state->reload();
    ASSERT_TRUE(QTest::qWaitFor([&] { return unreadOf(u"g1"_s) == 3; }, 5000));
    // The hook would otherwise outlast inFront, the local it refers to.
    ChatScreenState::setConversationInFront({});
}

// The sidebar's chat badge follows the list while the person reads inside "Pesan": the sum of
// every conversation's unread count, down at once when one is opened; a list that failed to
// load leaves the last count (the home summary's) alone.
TEST_F(ChatScreenStateTest, TheChatBadgeFollowsTheListAsConversationsAreRead)
{
    auto &badges = velto::core::NavBadges::instance();
    // Stands in for the count the home summary set, a value no list in this test adds up to.
    badges.set(u"chat"_s, 20);
    backend.onJson("GET", kList, 500, {{"error", "Server sibuk"}});
    started();
    EXPECT_EQ(badges.count(u"chat"_s), 20);

    backend.onJson("GET", kList, 200, conversations());
    state->reload();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->hasConversations(); }, 5000));
    // 150 + 3 + 0 over the three conversations, using the full 150 and not the capped row text.
    EXPECT_EQ(badges.count(u"chat"_s), 153);
    // Only the unread rows on screen: the badge still counts them all.
    state->setFilter(u"group"_s);
    EXPECT_EQ(badges.count(u"chat"_s), 153);
    state->setFilter(u"all"_s);

    Json answer = conversations();
    answer["conversations"][1]["unread"] = 0;
    backend.onJson("GET", kList, 200, answer);
    state->open(u"g1"_s);
    // Read right after open(), before the reload can answer: 153 - 3 = 150.
    EXPECT_EQ(badges.count(u"chat"_s), 150);
    // The reload after the open brings the server's counts, the read one included.
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.count("GET", kList) >= 3; }, 5000));
    EXPECT_EQ(badges.count(u"chat"_s), 150);
    answer["conversations"][0]["unread"] = 0;
    backend.onJson("GET", kList, 200, answer);
    state->open(u"k1"_s);
    EXPECT_EQ(badges.count(u"chat"_s), 0);
    // The badges are a singleton, so the count is set back for the tests that follow.
    badges.set(u"chat"_s, 0);
}

TEST_F(ChatScreenStateTest, SavedNotificationSettingsShowBeforeTheNextLoad)
{
    started();
    const QString k2 = u"/chat/api/conversations/k2/notifications"_s;
    const QString k1 = u"/chat/api/conversations/k1/notifications"_s;
    // The two conversations answer differently, so that one test covers an accepted save and a
    // refused one.
    backend.onJson("PATCH", k2, 200, {{"ok", true}});
    backend.onJson("PATCH", k1, 500, {{"error", "Server sibuk"}});
    backend.clearRequests();

    // The list's own sheet opens on the conversation's record.
    state->act(u"k1"_s, u"notif"_s);
    ASSERT_NE(state->notificationSheet(), nullptr);
    // The sheet starts from the list's record: k1 has a mutedUntil far in the future.
    EXPECT_TRUE(state->notificationSheet()->isMuted());
    // A refused save changes nothing in the list.
    state->notificationSheet()->unmute();
    // The toast marks the end of the refused save; only then does an unchanged row mean anything.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.isEmpty(); }, 5000));
    EXPECT_TRUE(state->conversations()->rows()[0].muted);
    state->closeNotifications();
    EXPECT_EQ(state->notificationSheet(), nullptr);
    // Closing reloads, whatever was saved.
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.count("GET", kList) == 1; }, 5000));

    // A sheet of another screen (the conversation beside the list) mutes k2: the list shows
    // the mark before it loads again.
    backend.clearRequests();
    // This state is made apart from the list and shares only the api with it, so the change has to
    // reach the list by another way than its own sheet.
    velto::chat::ConversationNotificationsState other(*api, u"k2"_s, nullptr);
    other.mute(8);
    // Row 2 is k2. With no list request counted afterwards, the mark can only have come from the
    // save itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->conversations()->rows()[2].muted; }, 5000));
    EXPECT_EQ(backend.count("GET", kList), 0);
    other.unmute();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->conversations()->rows()[2].muted; }, 5000));
    EXPECT_EQ(backend.count("GET", kList), 0);
}

} // namespace
