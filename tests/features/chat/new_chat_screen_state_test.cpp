/*
 * Drives one contact list through its four uses: starting a direct chat, making a group, adding
 * members to a conversation and picking a contact to share. The fixture builds the state but does
 * not start it, so a test sets the mode first and then calls loaded(). After that it chooses
 * people and compares the request that was sent, the toasts and a log of navigation calls. The
 * search test moves a clock by hand instead of waiting.
 */
#include "features/chat/new_chat_screen_state.h"

#include "features/chat/chat_shell.h"
#include "tests/features/chat/chat_test_fixture.h"

#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::chat::ChatShell;
using velto::chat::NewChatScreenState;
using velto::core::Json;

namespace {

class NewChatTest : public velto::chat::test::ChatFixture
{
protected:
    NewChatTest()
    {
        // The list holds the AI account and one external user, since both are treated specially.
        // Only the first user has a position and a username, for the line under the name.
        backend.onJson("GET", u"/chat/api/users"_s, 200, Json::parse(R"({"users": [
                           {"id": "u1", "name": "Ayu Lestari", "username": "ayu", "position": "Akuntan", "internal": true},
                           {"id": "usr_ai_velto", "name": "Velto AI", "internal": true},
                           {"id": "u2", "name": "Budi", "internal": false},
                           {"id": "u3", "name": "Citra", "internal": true}]})"));
        // All three ways to navigate write to one list, each with its own word, so a test can tell
        // a replaced page from an opened one.
        ChatShell::instance().open = [this](const QString &l) { opened << u"open "_s + l; };
        ChatShell::instance().replace = [this](const QString &l) { opened << u"replace "_s + l; };
        ChatShell::instance().close = [this] { opened << u"close"_s; };
        ChatShell::instance().errorToast = [this](const QString &text) { toasts << text; };
        state = std::make_unique<NewChatScreenState>(*api);
    }
    // The shell is shared by all tests and its callbacks capture this fixture, so they must not
    // outlive it.
    ~NewChatTest() override { ChatShell::instance() = {}; }

    void loaded()
    {
        // The mode setters come before this call in the tests, because the mode decides which
        // users are listed.
        state->start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !state->isLoading(); }, 5000));
    }

    QStringList ids(const QVariantList &list) const
    {
        QStringList out;
        for (const QVariant &entry : list)
            out << entry.toMap()[u"id"_s].toString();
        return out;
    }

    std::unique_ptr<NewChatScreenState> state;
    QStringList opened;
    QStringList toasts;
};

TEST_F(NewChatTest, DirectModeListsTheAiAndOpensTheChatInPlace)
{
    loaded();
    EXPECT_EQ(state->title(), u"Obrolan baru"_s);
    EXPECT_EQ(ids(state->users()), (QStringList{u"u1"_s, u"usr_ai_velto"_s, u"u2"_s, u"u3"_s}));
    EXPECT_EQ(state->users()[0].toMap()[u"line"_s], u"Akuntan · @ayu"_s);
    // A user with neither position nor username still gets a line when external.
    EXPECT_EQ(state->users()[2].toMap()[u"line"_s], u"eksternal"_s);

    // The first attempt fails on purpose: the state must stop being busy, or the second choose()
    // could not go through.
    backend.onJson("POST", u"/chat/api/conversations/direct"_s, 500, {{"error", "Gagal"}});
    state->choose(u"u1"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.isEmpty(); }, 5000));
    EXPECT_FALSE(state->isBusy());
    backend.onJson("POST", u"/chat/api/conversations/direct"_s, 200, {{"conversationId", "k 9"}});
    state->choose(u"u1"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 5000));
    // The id "k 9" contains a space, which has to be escaped in the location. The page is
    // replaced, so going back does not return to this list.
    EXPECT_EQ(opened, QStringList{u"replace /chat/k%209"_s});
}

TEST_F(NewChatTest, GroupModeChecksNameAndMembersAndKeepsSelectionOrder)
{
    state->setGroup(true);
    loaded();
    EXPECT_EQ(state->title(), u"Grup baru"_s);
    EXPECT_EQ(state->submitLabel(), u"Buat"_s);
    EXPECT_FALSE(ids(state->users()).contains(u"usr_ai_velto"_s));

    state->choose(u"u1"_s);
    // Four characters, but only two after trimming, so the name is refused.
    state->setGroupName(u"Ti  "_s);
    state->submit();
    state->setGroupName(u"  Tim Gudang "_s);
    // The name is now long enough and the single chosen member is what stops it. The order of the
    // two toasts shows that each submit reports one problem.
    state->submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.size() == 2; }, 5000));
    EXPECT_EQ(toasts,
              (QStringList{u"Nama grup minimal 3 karakter."_s, u"Pilih minimal 2 anggota."_s}));

    state->choose(u"u2"_s);
    state->choose(u"u3"_s);
    // Choosing someone again after removal puts them at the end: u1, u2, u3 becomes u2, u3 and
    // then u2, u3, u1. The request below must list them in that order.
    state->unselect(u"u1"_s);
    state->choose(u"u1"_s);
    EXPECT_EQ(ids(state->selected()), (QStringList{u"u2"_s, u"u3"_s, u"u1"_s}));
    backend.onJson("POST", u"/chat/api/conversations/groups"_s, 200, {{"conversationId", "g5"}});
    state->submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 5000));
    EXPECT_EQ(backend.requests().last().json().dump(),
              R"({"name":"Tim Gudang","userIds":["u2","u3","u1"]})");
    EXPECT_EQ(opened, QStringList{u"replace /chat/g5"_s});
}

TEST_F(NewChatTest, AddModeAddsMembersAndCloses)
{
    state->setGroup(true);
    // Set on top of group mode, this decides the title and where submit() sends, while the button
    // keeps the group's label.
    state->setAddTo(u"g1"_s);
    loaded();
    EXPECT_EQ(state->title(), u"Tambah anggota"_s);
    EXPECT_EQ(state->submitLabel(), u"Buat"_s);
    state->submit(); // nobody chosen: nothing happens
    // One person is enough here; the minimum of two applies to a new group only.
    state->choose(u"u3"_s);
    backend.onJson("POST", u"/chat/api/conversations/g1/members"_s, 200, {{"ok", true}});
    state->submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 5000));
    EXPECT_EQ(opened, QStringList{u"close"_s});
    EXPECT_EQ(backend.requests().last().json().dump(), R"({"userIds":["u3"]})");
    // Also covers the empty submit above, which must not complain either.
    EXPECT_TRUE(toasts.isEmpty());
}

TEST_F(NewChatTest, PickModeHandsBackOneContactCardWithoutTheAi)
{
    // Replaces the fixture's list before the first load; Budi has neither position nor department,
    // so the card for him must leave those keys out.
    backend.onJson("GET", u"/chat/api/users"_s, 200, Json::parse(R"({"users": [
                       {"id": "u1", "name": "Ayu", "position": "Akuntan", "department": "Keuangan"},
                       {"id": "usr_ai_velto", "name": "Velto AI"},
                       {"id": "u2", "name": "Budi"}]})"));
    state->setAddTo(u"k1"_s);
    // Pick mode wins over the conversation set just before: the title changes and no members are
    // added.
    state->setPick(true);
    loaded();
    EXPECT_EQ(state->title(), u"Bagikan kontak"_s);
    EXPECT_FALSE(state->isMulti());
    EXPECT_EQ(ids(state->users()), (QStringList{u"u1"_s, u"u2"_s}));
    QStringList picked;
    QObject::connect(state.get(), &NewChatScreenState::picked, state.get(),
                     [&](const QString &body, const QString &meta) { picked << body << meta; });
    bool cancelled = false;
    QObject::connect(state.get(), &NewChatScreenState::cancelled, state.get(),
                     [&] { cancelled = true; });
    // Each choice is handed back at once as two strings, the name and a JSON card, so two choices
    // give four entries.
    state->choose(u"u2"_s);
    state->choose(u"u1"_s);
    EXPECT_EQ(picked,
              (QStringList{
                  u"Budi"_s, uR"({"id":"u2","name":"Budi"})"_s, u"Ayu"_s,
                  uR"({"id":"u1","name":"Ayu","position":"Akuntan","department":"Keuangan"})"_s}));
    // Nothing was opened or created; leaving hands back nothing.
    state->close();
    // In this mode closing emits a signal; the shell's close would have left an entry in the log.
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(state->isBusy());
}

TEST_F(NewChatTest, SearchWaitsForTypingToPause)
{
    loaded();
    // The first load asked the same address, so its request is removed before counting.
    backend.clearRequests();
    state->setSearchText(u"ay"_s);
    env.clock.advance(200ms);
    state->setSearchText(u"ayu "_s);
    // The second edit restarts the wait of 300 ms. Now 499 ms have passed since the first edit but
    // 299 since the second, so nothing may be sent; one more millisecond completes it.
    env.clock.advance(299ms);
    EXPECT_EQ(backend.count("GET", u"/chat/api/users"_s), 0);
    env.clock.advance(1ms);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return backend.count("GET", u"/chat/api/users"_s) == 1; }, 5000));
    // The trailing space is trimmed from the query, and the shorter text typed first is never
    // sent.
    EXPECT_EQ(backend.requests().last().query.queryItemValue(u"q"_s), u"ayu"_s);
}

} // namespace
