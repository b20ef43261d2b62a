/*
 * Loads the chat pages from their QML resources into a test window and works them with clicks,
 * keys and signals, while the backend answers the requests. The states are created by the QML, so
 * the fixture hands them their services through static setters before a page is loaded and takes
 * them back after it is gone. Tests reach the objects by their names and wait for them, since
 * rows, sheets and pages appear only once answers and layout are through. Navigation is not
 * carried out: the shell's callback just records the location.
 */
#include "features/chat/chat_realtime.h"
#include "features/chat/chat_screen_state.h"
#include "features/chat/chat_shell.h"
#include "features/chat/my_chat_profile_screen_state.h"
#include "features/chat/status_strip_state.h"
#include "features/social/social_api.h"
#include "tests/features/chat/chat_test_fixture.h"
#include "tests/support/qml_smoke.h"

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <optional>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::chat::ChatRealtime;
using velto::chat::ChatScreenState;
using velto::chat::ChatShell;
using velto::chat::MyChatProfileScreenState;
using velto::chat::StatusStripState;
using velto::core::Json;
using velto::test::QmlSmoke;

namespace {

const QUrl kView(u"qrc:/qt/qml/Velto/Chat/ChatScreen.qml"_s);

// Supplies the services the pages expect, and checks at the end of each test that the QML gave no
// warnings. The tests register the conversation list themselves, before loading a page.
class ChatScreenViewTest : public velto::chat::test::ChatFixture
{
protected:
    ChatScreenViewTest()
    {
        backend.onJson("GET", u"/chat/api/me"_s, 200, {{"user", {{"id", "me"}}}});
        backend.onJson("POST", u"/chat/ws-ticket"_s, 200, {{"enabled", false}});
        realtime = std::make_unique<ChatRealtime>(*api);
        // Static, because the page creates its own ChatScreenState and the test has no constructor
        // call to pass these to.
        ChatScreenState::setServices(api.get(), realtime.get());
        StatusStripState::setApi(api.get());
        MyChatProfileScreenState::setApi(api.get());
        social = std::make_unique<velto::social::SocialApi>(*client, *api);
        velto::social::SocialApi::setInstance(social.get());
        ChatShell::instance().open = [this](const QString &location) { opened << location; };
    }
    ~ChatScreenViewTest() override
    {
        // Asked while the page still exists, as the next line destroys the object that knows.
        EXPECT_TRUE(qml->noWarnings());
        // The page and the states in it use the services, so it has to go before they are stopped,
        // cleared and destroyed.
        qml.reset();
        velto::test::await(realtime->stop());
        // The setters hold plain pointers that would otherwise point to destroyed objects in the
        // next test.
        ChatScreenState::setServices(nullptr, nullptr);
        StatusStripState::setApi(nullptr);
        MyChatProfileScreenState::setApi(nullptr);
        velto::social::SocialApi::setInstance(nullptr);
        ChatShell::instance() = {};
    }

    // Looks the state up afresh on each call. The result is null while no page with that object is
    // loaded, which is why the waits test state() before using it.
    ChatScreenState *state() const
    {
        return qobject_cast<ChatScreenState *>(qml->find(u"chatState"_s));
    }

    std::unique_ptr<ChatRealtime> realtime;
    std::unique_ptr<velto::social::SocialApi> social;
    // Held by pointer so that the destructor can end it early, before the services.
    std::unique_ptr<QmlSmoke> qml = std::make_unique<QmlSmoke>();
    QStringList opened;
};

// Covers the list as a whole: late stories, the header's place, the filter, the new chat button,
// the room at the foot and the settings sheet.
TEST_F(ChatScreenViewTest, ShowsTheConversations)
{
    // More conversations than the window holds, so that the list scrolls.
    Json conversations = {{{"id", "k1"}, {"name", "Ayu Lestari"}, {"unread", 2}},
                          {{"id", "g1"}, {"name", "Tim Desain"}, {"type", "group"}}};
    // Adds k2 to k21, which makes 22 rows with the first two.
    for (int i = 0; i < 20; ++i)
        conversations.push_back({{"id", "k" + std::to_string(i + 2)}, {"name", "Rekan"}});
    backend.onJson("GET", u"/chat/api/conversations"_s, 200, {{"conversations", conversations}});
    // The stories are answered once the rows are shown, as a slow server would.
    std::optional<velto::test::Responder> stories;
    // Keeps the responder instead of answering, so the test decides when the stories arrive.
    backend.on("GET", u"/chat/api/stories"_s,
               [&](const velto::test::RecordedRequest &, velto::test::Responder answer) {
                   stories = answer;
               });
    ASSERT_TRUE(qml->load(kView, {QSize(420, 760), {}}));
    ASSERT_TRUE(
        qml->waitFor([&] { return state() && !state()->isLoading(); }, std::chrono::seconds(5)));
    EXPECT_EQ(qml->text(u"chatTitle"_s), u"Pesan"_s);
    // Both conditions are needed: the rows must be on screen, and the request must have come in
    // before it can be answered.
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"swipe-g1"_s) != nullptr && stories; }));
    stories->json(200, Json::parse(R"({"stories": [{"id": "s1", "userId": "u2",
        "name": "Budi Santoso", "createdAt": "2026-03-02T09:00:00Z"}]})"));
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"bubble-u2"_s) != nullptr; }));
    EXPECT_TRUE(qml->item(u"chip-all"_s)->isVisible());
    // The stories and the filter chips head the list, on screen above its first row, also when
    // the stories arrive after the rows.
    {
        QQuickItem *rows = qml->item(u"chatList"_s);
        // The items have different parents, so their places are compared in scene coordinates.
        const QRectF shown = rows->mapRectToScene(QRectF(0, 0, rows->width(), rows->height()));
        // A 10 by 10 probe at the chip's top left corner is enough, as only its height on the page
        // matters.
        const QRectF chip = qml->item(u"chip-all"_s)->mapRectToScene(QRectF(0, 0, 10, 10));
        const QRectF first = qml->item(u"swipe-k1"_s)->mapRectToScene(QRectF(0, 0, 10, 10));
        EXPECT_GE(chip.top(), shown.top());
        EXPECT_LT(chip.bottom(), first.top());
    }

    // k1 has no type and so is no group; its row disappearing shows that the filter reached the
    // view.
    state()->setFilter(u"group"_s);
    EXPECT_TRUE(qml->waitFor([&] { return qml->item(u"swipe-k1"_s) == nullptr; }));
    // Emits the button's signal directly, so the result does not depend on where the button lies.
    QMetaObject::invokeMethod(qml->find(u"newChatButton"_s), "clicked");
    EXPECT_EQ(opened, QStringList{u"/chat/new"_s});

    // The list runs to the window's foot; the floating button's room follows its last row.
    QQuickItem *list = qml->item(u"chatList"_s);
    ASSERT_NE(list, nullptr);
    // 760 is the window's height, so the list's lower edge lies exactly on the window's foot.
    EXPECT_EQ(list->mapRectToScene(QRectF(0, 0, list->width(), list->height())).bottom(), 760);
    EXPECT_EQ(list->property("bottomMargin").toDouble(), 88);

    // "Pengaturan notifikasi" opens the settings sheet over the list; closing it lets it go.
    state()->act(u"g1"_s, u"notif"_s);
    // The switch belongs to the sheet, so its being visible shows that the sheet is open and has
    // its content.
    ASSERT_TRUE(qml->waitFor([&] {
        QQuickItem *push = qml->item(u"pushSwitch"_s);
        return push && push->isVisible();
    }));
    QMetaObject::invokeMethod(qml->find(u"notificationSheet"_s), "close");
    // Closing the sheet in the view has to reach the state, which drops its object; otherwise the
    // list would still count it as open.
    EXPECT_TRUE(qml->waitFor([&] { return state()->notificationSheet() == nullptr; }));
}

// A right click on a row and the menu key on the row that has the keyboard open the
// conversation's own menu, and only it: the row's bare list of swipe actions stays shut.
TEST_F(ChatScreenViewTest, ARightClickOrTheMenuKeyOpensTheConversationMenuAlone)
{
    backend.onJson("GET", u"/chat/api/conversations"_s, 200,
                   {{"conversations", {{{"id", "k1"}, {"name", "Ayu Lestari"}, {"unread", 2}}}}});
    ASSERT_TRUE(qml->load(kView, {QSize(420, 760), {}}));
    QQuickItem *row = nullptr;
    // The assignment inside the condition keeps the row for later; a height above 0 means that it
    // has been laid out.
    ASSERT_TRUE(
        qml->waitFor([&] { return (row = qml->item(u"swipe-k1"_s)) && row->height() > 0; }));
    // The entry's width is checked too, since an item may exist and be visible before it has a
    // size.
    const auto menuShown = [&] {
        QQuickItem *entry = qml->item(u"kitMenu_notif"_s);
        return entry && entry->isVisible() && entry->width() > 0;
    };
    // Waits until the entry is gone, so that the menu opened by the right click is not taken for
    // the one opened by the key.
    const auto closeMenu = [&] {
        QMetaObject::invokeMethod(qml->find(u"conversationMenu"_s), "close");
        return qml->waitFor([&] { return !menuShown(); });
    };

    // The rows slide in as the list first shows: a click is tried again until one lands.
    bool shown = false;
    // Up to five tries with a second each. The click point is worked out anew every time, because
    // the row may have moved since the last one.
    for (int attempt = 0; attempt < 5 && !shown; ++attempt) {
        QTest::mouseClick(qml->window(), Qt::RightButton, {},
                          row->mapToScene(row->boundingRect().center()).toPoint());
        shown = qml->waitFor(menuShown, std::chrono::milliseconds(1000));
    }
    ASSERT_TRUE(shown);
    // Entries of the bare swipe list would be named by number, so the absence of the first one
    // shows that this list did not open as well.
    EXPECT_EQ(qml->item(u"kitMenu_0"_s), nullptr);
    ASSERT_TRUE(closeMenu());

    // An item can only have active focus in an active window, so the window is activated before
    // the row asks for the focus.
    qml->window()->requestActivate();
    row->forceActiveFocus();
    ASSERT_TRUE(qml->waitFor([&] { return row->hasActiveFocus(); }));
    // The key is sent to the window, which passes it to the focused row; without the wait above it
    // could go elsewhere.
    QTest::keyClick(qml->window(), Qt::Key_Menu);
    ASSERT_TRUE(qml->waitFor(menuShown));
    EXPECT_EQ(qml->item(u"kitMenu_0"_s), nullptr);
    ASSERT_TRUE(closeMenu());
}

// Escape in the search field closes the search and empties it, as the close button does; the
// filter chosen before stays.
TEST_F(ChatScreenViewTest, EscapeClosesTheSearchAndKeepsTheFilter)
{
    backend.onJson("GET", u"/chat/api/conversations"_s, 200,
                   {{"conversations",
                     {{{"id", "k1"}, {"name", "Ayu Lestari"}, {"unread", 2}},
                      {{"id", "k2"}, {"name", "Budi Santoso"}}}}});
    ASSERT_TRUE(qml->load(kView, {QSize(420, 760), {}}));
    ASSERT_TRUE(qml->waitFor([&] { return state() && !state()->isLoading(); }));
    // Set before the search opens, and not "all", so that a reset to the default would be noticed
    // at the end.
    state()->setFilter(u"unread"_s);
    state()->setSearching(true);
    QQuickItem *field = qml->item(u"chatSearchField"_s);
    ASSERT_NE(field, nullptr);
    qml->window()->requestActivate();
    // The test doesn't focus the field itself: opening the search has to do that, and typing
    // relies on it.
    ASSERT_TRUE(qml->waitFor([&] { return field->hasActiveFocus(); }));
    QTest::keyClick(qml->window(), Qt::Key_A);
    QTest::keyClick(qml->window(), Qt::Key_Y);
    // Proves that the keys reached the state, so the empty text after Escape is a real change.
    EXPECT_EQ(state()->searchText(), u"ay"_s);
    QTest::keyClick(qml->window(), Qt::Key_Escape);
    EXPECT_FALSE(state()->isSearching());
    EXPECT_EQ(state()->searchText(), QString());
    EXPECT_EQ(state()->filter(), u"unread"_s);
    // Escape was used up by the search and did not also navigate away.
    EXPECT_TRUE(opened.isEmpty());
}

// With no earlier list to fall back on, the failure takes the list's place instead of showing
// beside it.
TEST_F(ChatScreenViewTest, AFailedFirstLoadShowsTheErrorPanel)
{
    backend.onJson("GET", u"/chat/api/conversations"_s, 500, {{"error", "Server sibuk"}});
    ASSERT_TRUE(qml->load(kView, {QSize(420, 760), {}}));
    ASSERT_TRUE(
        qml->waitFor([&] { return state() && !state()->isLoading(); }, std::chrono::seconds(5)));
    QQuickItem *error = qml->item(u"chatError"_s);
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisible());
    // The list still exists in the tree, so it is its visibility that has to be checked.
    EXPECT_FALSE(qml->item(u"chatList"_s)->isVisible());
}

// A successful but empty answer has its own panel, distinct from the error panel.
TEST_F(ChatScreenViewTest, EmptyListShowsTheStartPanel)
{
    backend.onJson("GET", u"/chat/api/conversations"_s, 200, {{"conversations", Json::array()}});
    ASSERT_TRUE(qml->load(kView, {QSize(420, 760), {}}));
    ASSERT_TRUE(
        qml->waitFor([&] { return state() && !state()->isLoading(); }, std::chrono::seconds(5)));
    // The panel is created only when it is needed, so it is waited for and not just looked up.
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"chatEmpty"_s) != nullptr; }));
    EXPECT_EQ(qml->property(u"chatEmpty"_s, "title").toString(), u"Belum ada percakapan"_s);
}

TEST_F(ChatScreenViewTest, TheDesktopShowsTheListBesideAPlaceholderFromItsMinimumWidth)
{
    backend.onJson("GET", u"/chat/api/conversations"_s, 200,
                   {{"conversations", {{{"id", "k1"}, {"name", "Ayu Lestari"}}}}});
    // Loads the split page, which holds the list itself; state() therefore finds the list's state
    // inside it.
    ASSERT_TRUE(
        qml->load(QUrl(u"qrc:/qt/qml/Velto/Chat/ChatSplitPage.qml"_s), {QSize(1280, 760), {}}));
    ASSERT_TRUE(
        qml->waitFor([&] { return state() && !state()->isLoading(); }, std::chrono::seconds(5)));
    QQuickItem *placeholder = qml->item(u"splitPlaceholder"_s);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_TRUE(placeholder->isVisible());
    // The list keeps to 420 at most and leaves the rest of the 1280 to the placeholder.
    EXPECT_LE(qml->item(u"splitMaster"_s)->width(), 420);
}

TEST_F(ChatScreenViewTest, TheMenuOpensTheAppearanceSettings)
{
    backend.onJson("GET", u"/chat/api/conversations"_s, 200, {{"conversations", Json::array()}});
    ASSERT_TRUE(qml->load(kView, {QSize(420, 760), {}}));
    // Emits the menu's result as if "appearance" had been chosen, without opening the menu. The
    // value is passed as a QVariant, the type an untyped QML parameter has for C++.
    QMetaObject::invokeMethod(qml->find(u"chatMenu"_s), "finished",
                              Q_ARG(QVariant, u"appearance"_s));
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"appearanceTitle"_s) != nullptr; }));
    EXPECT_EQ(qml->text(u"appearanceTitle"_s), u"Tampilan chat"_s);
}

// Uses one loaded page for both layouts, so that it also covers the change from wide to narrow.
TEST_F(ChatScreenViewTest, AConversationSitsBesideTheListOnWideWindowsAndAloneOnNarrowOnes)
{
    backend.onJson("GET", u"/chat/api/conversations"_s, 200,
                   {{"conversations", {{{"id", "k1"}, {"name", "Ayu Lestari"}}}}});
    const QUrl split(u"qrc:/qt/qml/Velto/Chat/ChatConversationSplit.qml"_s);
    ASSERT_TRUE(qml->load(split, {QSize(1280, 760), {}}));
    ASSERT_TRUE(
        qml->waitFor([&] { return state() && !state()->isLoading(); }, std::chrono::seconds(5)));
    EXPECT_TRUE(qml->item(u"splitMaster"_s)->isVisible());
    EXPECT_TRUE(qml->item(u"splitDetail"_s)->isVisible());
    EXPECT_FALSE(qml->item(u"splitPlaceholder"_s)->isVisible());
    // The detail pane holds a conversation here, so the placeholder is hidden.
    EXPECT_NE(qml->item(u"conversationScreen"_s), nullptr);

    // Narrow: the conversation's pane alone; the list waits hidden and reloads nothing.
    qml->window()->resize(600, 760);
    // The root's width is set along with the window's, so the layout sees 600 whether or not the
    // root follows the window.
    qml->root()->setProperty("width", 600);
    ASSERT_TRUE(qml->waitFor([&] { return !qml->item(u"splitMaster"_s)->isVisible(); }));
    EXPECT_TRUE(qml->item(u"splitDetail"_s)->isVisible());
    // The hidden pane tells the state so, and a state that is not shown puts its reloads off.
    EXPECT_FALSE(state()->isShown());
}

// Goes from the menu to the profile page, and from there to the crop page and back, with a profile
// that has hardly any data.
TEST_F(ChatScreenViewTest, TheMenuOpensTheChatProfileAndItsCropPage)
{
    backend.onJson("GET", u"/chat/api/conversations"_s, 200, {{"conversations", Json::array()}});
    // Replaces the fixture's bare answer: a name, an empty status and no username, so the fallback
    // texts can be checked.
    backend.onJson("GET", u"/chat/api/me"_s, 200,
                   {{"user", {{"id", "me"}, {"name", "Dewi Contoh"}, {"currentStatus", ""}}}});
    backend.onJson("GET", u"/chat/api/feed"_s, 200, {{"posts", Json::array()}});
    ASSERT_TRUE(qml->load(kView, {QSize(420, 760), {}}));
    QMetaObject::invokeMethod(qml->find(u"chatMenu"_s), "finished", Q_ARG(QVariant, u"profile"_s));
    // Waits for the body and not the title, because the body shows only once the profile is there.
    ASSERT_TRUE(qml->waitFor([&] {
        auto *body = qml->item(u"profileBody"_s);
        return body && body->isVisible();
    }));
    EXPECT_EQ(qml->text(u"profileTitle"_s), u"Profil VeChat"_s);
    EXPECT_EQ(qml->text(u"profileName"_s), u"Dewi Contoh"_s);
    // The page sits in the window's overlay: its items are found in the visual tree.
    const auto shown = [&](const QString &name) {
        QQuickItem *item = qml->item(name);
        return item ? item->property("text").toString() : QString();
    };
    // An empty status falls back to the default text, and the missing username to a dash.
    EXPECT_EQ(shown(u"statusPill"_s), u"Tersedia"_s);
    EXPECT_EQ(shown(u"account-Username"_s), u"—"_s);
    ASSERT_TRUE(qml->waitFor([&] {
        auto *empty = qml->item(u"socialEmptyAction"_s);
        return empty && empty->isVisible();
    }));
    // The feed came back without posts, so the page offers to write the first one.
    EXPECT_EQ(shown(u"socialEmptyAction"_s), u"Buat postingan pertama"_s);
    qml->keepScreenshot(u"chat-profile"_s);

    // A picked picture opens the crop page; leaving it closes the page and sends nothing.
    auto *profile = qobject_cast<MyChatProfileScreenState *>(qml->find(u"profileState"_s));
    ASSERT_NE(profile, nullptr);
    // Wider than it is high, so it is not already the square a profile picture ends up as.
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const QString path = env.path(u"foto.png"_s);
    ASSERT_TRUE(picture.save(path));
    // Emitted from outside in place of the file dialog, which a test cannot operate.
    Q_EMIT profile->cropRequested(path);
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"cropTitle"_s) != nullptr; }));
    EXPECT_EQ(qml->text(u"cropTitle"_s), u"Atur foto profil"_s);
    qml->keepScreenshot(u"chat-profile-crop"_s);
    QMetaObject::invokeMethod(qml->find(u"cropBack"_s), "clicked");
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"cropTitle"_s) == nullptr; }));
    // Checked after the crop page has closed, so an upload started on leaving would have been
    // recorded by then.
    EXPECT_EQ(backend.count("POST", u"/chat/api/me/avatar"_s), 0);
}

TEST_F(ChatScreenViewTest, TheStatusPillIsAsWideAsAStatusLongerThanTheDefault)
{
    backend.onJson("GET", u"/chat/api/conversations"_s, 200, {{"conversations", Json::array()}});
    backend.onJson(
        "GET", u"/chat/api/me"_s, 200,
        {{"user", {{"id", "me"}, {"name", "Dewi Contoh"}, {"currentStatus", "Sedang di kantor"}}}});
    backend.onJson("GET", u"/chat/api/feed"_s, 200, {{"posts", Json::array()}});
    ASSERT_TRUE(qml->load(kView, {QSize(1280, 800), {}}));
    QMetaObject::invokeMethod(qml->find(u"chatMenu"_s), "finished", Q_ARG(QVariant, u"profile"_s));
    QQuickItem *pill = nullptr;
    // The page may first show the default text; the wait ends when the profile's own status has
    // arrived, and only then is the width worth measuring.
    ASSERT_TRUE(qml->waitFor([&] {
        pill = qml->item(u"statusPill"_s);
        return pill && pill->property("text").toString() == u"Sedang di kantor"_s;
    }));
    // Searches inside the pill only, so another item of the same name on the page cannot be picked
    // up.
    QQuickItem *text = QmlSmoke::findItem(pill, u"pillText"_s);
    ASSERT_NE(text, nullptr);
    // The whole text comes to sit inside the pill's background, not over its edges.
    const auto fits = [&] {
        const QRectF inPill = text->mapRectToItem(pill, text->boundingRect());
        return text->width() > 0 && inPill.left() >= 0 && inPill.right() <= pill->width();
    };
    // The pill may take a moment to grow after its text changes, so the condition is retried for 2
    // seconds; on failure both widths are printed.
    EXPECT_TRUE(qml->waitFor(fits, std::chrono::seconds(2)))
        << pill->width() << " " << text->width();
}

TEST_F(ChatScreenViewTest, TheStripShowsTheOwnBubbleFirstAndTheStoriesPageThePeople)
{
    backend.onJson("GET", u"/chat/api/conversations"_s, 200, {{"conversations", Json::array()}});
    backend.onJson("GET", u"/chat/api/stories"_s, 200,
                   Json::parse(R"({"stories": [{"id": "s1", "userId": "u2", "name": "Budi Santoso",
                       "createdAt": "2026-03-02T09:00:00Z"}]})"));
    ASSERT_TRUE(qml->load(kView, {QSize(420, 760), {}}));
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"bubble-u2"_s) != nullptr; }));
    // The answer holds only u2's story, so the own bubble does not come from the server's list.
    EXPECT_NE(qml->item(u"bubble-me"_s), nullptr);

    // A second page with an engine of its own, fed by the same static services. As a local it is
    // gone before the fixture clears them.
    QmlSmoke page;
    ASSERT_TRUE(
        page.load(QUrl(u"qrc:/qt/qml/Velto/Chat/StoriesScreen.qml"_s), {QSize(420, 760), {}}));
    ASSERT_TRUE(page.waitFor([&] { return page.item(u"story-u2"_s) != nullptr; }));
    EXPECT_EQ(page.text(u"storiesTitle"_s), u"Status"_s);
    // The fixture's destructor only looks at its own page, so this one has to be checked here.
    EXPECT_TRUE(page.noWarnings());
}

} // namespace
