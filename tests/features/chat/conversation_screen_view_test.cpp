/*
 * Drives the QML conversation page, and a few pages around it, against a scripted HTTP backend,
 * and checks what a user would meet: text, visibility, colours, focus, scroll positions and the
 * requests sent. A test registers its answers first, because loading the page is what asks for
 * them, then acts by mouse, keyboard, injected events or calls on the page's state object, and
 * waits until the effect shows. The fixture owns the realtime, the outbox and the camera and hands
 * them to the page through process-wide setters. Its destructor therefore takes the page down
 * first and clears those setters last, so that no test leaves anything behind for the next.
 */
#include "core/api/auth_image_provider.h"
#include "core/platform/camera.h"
#include "core/theme/velto_palette.h"
#include "features/chat/attach/picker_states.h"
#include "features/chat/chat_appearance.h"
#include "features/chat/chat_outbox.h"
#include "features/chat/chat_realtime.h"
#include "features/chat/chat_screen_state.h"
#include "features/chat/chat_shell.h"
#include "features/chat/conversation_screen_state.h"
#include "features/chat/new_chat_screen_state.h"
#include "features/social/social_api.h"
#include "features/social/social_post.h"
#include "features/social/social_screens.h"
#include "tests/features/chat/chat_test_fixture.h"
#include "tests/features/chat/window_gap.h"
#include "tests/support/qml_smoke.h"
#include "widgets/back_layers.h"

#include <QAccessible>
#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QJSValue>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::chat::ChatOutbox;
using velto::chat::ChatRealtime;
using velto::chat::ChatShell;
using velto::chat::ConversationScreenState;
using velto::core::Json;
using velto::test::QmlSmoke;

namespace {

// One message from someone else with one reaction on it: the menu and sheet tests start here.
Json lunchQuestion()
{
    // The search tests use this body too: both "makan" and "Makan" must hit "Makan siang?". The
    // server search they register answers with no results, so the hit can only come from the
    // loaded history. The one reaction is u3's, neither the reader's nor the sender's, which gives
    // the reactions sheet exactly one row.
    return {{"hasMore", false},
            {"messages",
             {{{"id", "m1"},
               {"senderId", "u2"},
               {"senderName", "Ayu"},
               {"type", "text"},
               {"body", "Makan siang?"},
               {"createdAt", "2026-03-02T07:00:00Z"},
               {"reactions", {{{"emoji", "👍"}, {"userId", "u3"}}}}}}}};
}

// The tests that need another conversation or a search text in the route load this address
// themselves instead of calling load().
const QUrl kConvView(u"qrc:/qt/qml/Velto/Chat/ConversationScreen.qml"_s);

// Runs one conversation page for the user "me" in the group g1. The backend, the client and the
// api come from the base fixture; this class adds the services the page reads through static
// setters and collects the toasts it raises.
class ConvViewTest : public velto::chat::test::ChatFixture
{
protected:
    // Registers the answers that opening g1 needs apart from the history itself, which each test
    // supplies in the shape it wants. A test may register one of these routes again before it
    // loads the page, as the send-right test does with the profile; it relies on the later answer
    // winning.
    ConvViewTest()
    {
        // Messages in these tests with the senderId "me" are therefore the reader's own.
        backend.onJson("GET", u"/chat/api/me"_s, 200, {{"user", {{"id", "me"}, {"name", "Dewi"}}}});
        // The ticket says the socket is not enabled, so live events reach the page through
        // state()->onEvent() in the tests that need them.
        backend.onJson("POST", u"/chat/ws-ticket"_s, 200, {{"enabled", false}});
        backend.onJson("POST", u"/chat/api/conversations/g1/read"_s, 200, {{"ok", true}});
        backend.onJson("GET", u"/chat/api/conversations"_s, 200,
                       {{"conversations", Json::array()}});
        // The subtitle "3 anggota" counts these three members, and the title is this name. The
        // type makes g1 a group, which the meeting entry and the video button depend on.
        backend.onJson(
            "GET", u"/chat/api/conversations/g1/profile"_s, 200,
            {{"conversation", {{"id", "g1"}, {"type", "group"}, {"name", "Tim Desain"}}},
             {"members", Json::array({{{"id", "me"}}, {{"id", "u2"}}, {{"id", "u3"}}})}});
        // Both services are built on the api, so they come after the base fixture has made it and
        // before any page asks for them.
        realtime = std::make_unique<ChatRealtime>(*api);
        outbox = std::make_unique<ChatOutbox>(*api, [] { return std::optional<QString>(u"a"_s); });
        // Raw pointers are handed over and the fixture stays the owner. This has to happen before
        // a page loads, because QML builds the ConversationScreenState itself and no test passes
        // the services to it.
        ConversationScreenState::setServices(api.get(), realtime.get(), outbox.get());
        // Both toast handlers capture the fixture, so they must not outlive it; the destructor
        // resets the whole shell for that reason. Keeping errors apart from notes lets a test
        // check which kind of toast a message was.
        ChatShell::instance().errorToast = [this](const QString &text) { errors << text; };
        ChatShell::instance().infoToast = [this](const QString &text) { notes << text; };
        // Installed by address, so a test can change camera.present while the page is open and the
        // next use sees it.
        velto::core::Camera::setInstance(&camera);
    }
    // The order matters: the page goes before the services it points at, the realtime is stopped
    // while the api it was built on still stands, and only then are the static pointers cleared.
    ~ConvViewTest() override
    {
        // Any QML warning fails the test, whatever else it checked. Only the last QmlSmoke is seen
        // here, so a test that replaces the page checks the earlier one itself. The pointer must
        // not be null, which is why the test that resets it puts a new one back.
        EXPECT_TRUE(qml->noWarnings());
        qml.reset();
        // Waits for the stop to finish, so that nothing of the realtime is still running when the
        // members are destroyed.
        velto::test::await(realtime->stop());
        ConversationScreenState::setServices(nullptr, nullptr, nullptr);
        // Assigning a default shell drops the toast handlers and also an open handler, which a
        // test may have set with references to its own locals; those are already gone by now.
        ChatShell::instance() = {};
        velto::core::Camera::setInstance(nullptr);
    }

    // Opens g1 in a window of 720 by 900 and returns once the loading has ended. False means that
    // the page did not load or did not finish in time. A history that failed counts as finished
    // too, so the error-card test also gets true. The history's answer must be registered before
    // this call.
    bool load()
    {
        // The same shape a router would hand over: the arguments sit one level down, under "args".
        const QVariantMap route{{u"args"_s, QVariantMap{{u"id"_s, u"g1"_s}}}};
        if (!qml->load(kConvView, {QSize(720, 900), {{u"route"_s, route}}}))
            return false;
        // The state object is tested first because it may not be there yet on the first polls.
        return qml->waitFor([&] { return state() && !state()->isLoading(); });
    }

    // Loads the page itself, so a test calls it in place of load(); two tests call it for the
    // check alone and a third carries on from the state it leaves.
    void expectTypingLiftsTheNewest(int count);

    // Searched afresh on every call, because some tests swap the whole page; a pointer kept from
    // before the swap would dangle. Null while no page with a state object is loaded.
    ConversationScreenState *state() const
    {
        return qobject_cast<ConversationScreenState *>(qml->find(u"conversationState"_s));
    }

    // The page and the static setter hold plain pointers to these two, so they have to outlive the
    // page.
    std::unique_ptr<ChatRealtime> realtime;
    std::unique_ptr<ChatOutbox> outbox;
    // Made together with the fixture, not in load(), so that a test can add an image provider to
    // its engine before the page asks for pictures.
    std::unique_ptr<QmlSmoke> qml = std::make_unique<QmlSmoke>();
    // Texts of the error toasts, in the order they were raised.
    QStringList errors;
    // Texts of the information toasts; a test checks that this stays empty when the message should
    // have been an error.
    QStringList notes;
    velto::core::FakeCamera camera;
};

// One message of each kind in a single history, then a swipe to reply and the sheet behind the
// reactions pill, all on the same page.
TEST_F(ConvViewTest, ShowsTheHistoryWithItsKinds)
{
    // Each message carries what one check below needs: m1 a link, a mention and a reaction; m2
    // markup and a quote; m3 a deletion time; m5 a meeting call with no link; m6 a document with a
    // recommended file but no address of its own; m7 a missed call.
    backend.onJson(
        "GET", u"/chat/api/conversations/g1/messages"_s, 200,
        {{"hasMore", false},
         {"messages",
          {{{"id", "m1"},
            {"senderId", "u2"},
            {"senderName", "Ayu"},
            {"type", "text"},
            {"body", "Lihat https://contoh.id/a ya @budi"},
            {"createdAt", "2026-03-02T07:00:00Z"},
            {"reactions", {{{"emoji", "👍"}, {"userId", "u3"}}}}},
           {{"id", "m2"},
            {"senderId", "me"},
            {"type", "text"},
            {"body", "<b>siap</b>"},
            {"createdAt", "2026-03-02T07:01:00Z"},
            {"reply",
             {{"id", "m1"}, {"senderId", "u2"}, {"senderName", "Ayu"}, {"body", "Lihat"}}}},
           {{"id", "m3"},
            {"senderId", "u2"},
            {"type", "text"},
            {"body", "lama"},
            {"deletedAt", "2026-03-02T07:03:00Z"},
            {"createdAt", "2026-03-02T07:02:00Z"}},
           {{"id", "m4"},
            {"senderId", "u3"},
            {"type", "system"},
            {"body", "Budi bergabung"},
            {"createdAt", "2026-03-02T07:04:00Z"}},
           {{"id", "m5"},
            {"senderId", "u3"},
            {"type", "meeting_call"},
            {"body", ""},
            {"createdAt", "2026-03-02T07:05:00Z"}},
           {{"id", "m6"},
            {"senderId", "u2"},
            {"type", "document"},
            {"body", "SOP Cuti"},
            {"metadata",
             {{"recommendedFiles",
               {{{"name", "Form cuti"}, {"url", "https://drive.contoh.id/f"}}}}}},
            {"createdAt", "2026-03-02T07:06:00Z"}},
           {{"id", "m7"},
            {"senderId", "me"},
            {"type", "call"},
            {"body", ""},
            {"metadata", {{"callStatus", "missed"}}},
            {"createdAt", "2026-03-02T07:07:00Z"}}}}});
    ASSERT_TRUE(load());
    EXPECT_EQ(qml->text(u"conversationTitle"_s), u"Tim Desain"_s);
    // Comes from the three members of the profile, not from the senders in the history.
    EXPECT_EQ(qml->text(u"conversationSubtitle"_s), u"3 anggota"_s);
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"message-m1"_s) != nullptr; }));
    QQuickItem *own = qml->item(u"message-m2"_s);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(QmlSmoke::findItem(own, u"replyQuote"_s)->isVisible());
    // Message text is escaped: the sender's markup shows as typed.
    EXPECT_TRUE(QmlSmoke::findItem(own, u"messageText"_s)
                    ->property("text")
                    .toString()
                    .contains(u"&lt;b&gt;"_s));
    // The body "lama" is still in the answer; the deletion time alone must turn the row into a
    // withdrawn one.
    EXPECT_TRUE(QmlSmoke::findItem(qml->item(u"message-m3"_s), u"withdrawn"_s)->isVisible());
    EXPECT_TRUE(QmlSmoke::findItem(qml->item(u"message-m1"_s), u"reactionsPill"_s)->isVisible());
    // A meeting call without a link offers no "Gabung".
    EXPECT_FALSE(QmlSmoke::findItem(qml->item(u"message-m5"_s), u"joinButton"_s)->isVisible());
    // Nothing was sent in this test, so nothing can be waiting in the outbox.
    EXPECT_FALSE(qml->item(u"queuedBanner"_s)->isVisible());
    // Cards: a reference without an address offers nothing to open; a missed call says so.
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"message-m7"_s) != nullptr; }));
    QQuickItem *ref = qml->item(u"message-m6"_s);
    EXPECT_EQ(QmlSmoke::findItem(ref, u"refSummary"_s)->property("text").toString(),
              u"Buka referensi internal"_s);
    EXPECT_FALSE(QmlSmoke::findItem(ref, u"refAction"_s)->isVisible());
    // The recommended file has an address even though the document has none, so the file is
    // offered while the card's own action stays hidden.
    EXPECT_TRUE(QmlSmoke::findItem(ref, u"recommendedFile"_s)->isVisible());
    EXPECT_EQ(
        QmlSmoke::findItem(qml->item(u"message-m7"_s), u"callTitle"_s)->property("text").toString(),
        u"Panggilan tak terjawab"_s);
    qml->keepScreenshot(u"conversation"_s);

    // Dragging a bubble to the right: short of 60 nothing happens; past it the reply is armed,
    // the travel stops at 90, and releasing answers the message once.
    auto *state = qml->item(u"conversationScreen"_s)->findChild<ConversationScreenState *>();
    // This local hides the fixture's state() for the rest of the test.
    ASSERT_NE(state, nullptr);
    QQuickItem *bubble = QmlSmoke::findItem(qml->item(u"message-m1"_s), u"bubble"_s);
    // Taken once, in window coordinates, 20 from the left edge and at half the height. Both drags
    // start here, so the second relies on the bubble having gone back to its place after the
    // first.
    const QPoint start = bubble->mapToScene(QPointF(20, bubble->height() / 2)).toPoint();
    // Presses at the start and moves in ten steps, since one jump would not look like a drag. With
    // release false the button stays down, so that the travel can be read while the drag is still
    // held.
    const auto drag = [&](int dx, bool release) {
        QTest::mousePress(qml->window(), Qt::LeftButton, {}, start);
        // The steps use whole numbers: for 59 they are 5, 11, 17 and so on up to 59, so the last
        // step lands exactly on the full distance and never passes it.
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(qml->window(), start + QPoint(dx * step / 10, 0), 10);
        if (release)
            QTest::mouseRelease(qml->window(), Qt::LeftButton, {}, start + QPoint(dx, 0));
    };
    // One short of the bound at 60, and released: no reply may come of it.
    drag(59, true);
    EXPECT_TRUE(state->strip().isEmpty());
    drag(200, false);
    // The pointer went 200, but the row reports 90, so the travel is clamped and does not follow
    // the hand.
    EXPECT_DOUBLE_EQ(qml->item(u"message-m1"_s)->property("swipeOffset").toDouble(), 90);
    // Ends the drag the lambda left open. The reply strip is set on release, not when the bound is
    // crossed.
    QTest::mouseRelease(qml->window(), Qt::LeftButton, {}, start + QPoint(200, 0));
    EXPECT_EQ(state->strip()[u"kind"_s].toString(), u"reply"_s);

    // The reactions pill names who reacted.
    QQuickItem *pill = QmlSmoke::findItem(qml->item(u"message-m1"_s), u"reactionsPill"_s);
    QTest::mouseClick(qml->window(), Qt::LeftButton, {},
                      pill->mapToScene(QPointF(pill->width() / 2, pill->height() / 2)).toPoint());
    // The state is filled first and the sheet follows, so both are waited for in turn; reading the
    // title at once could meet a sheet that is not up yet.
    ASSERT_TRUE(qml->waitFor([&] { return !state->detailSheet().isEmpty(); }));
    ASSERT_TRUE(qml->waitFor([&] {
        QQuickItem *title = qml->item(u"detailTitle"_s);
        return title && title->isVisible();
    }));
    EXPECT_EQ(qml->text(u"detailTitle"_s), u"Reaksi"_s);
    EXPECT_EQ(state->detailSheet()[u"rows"_s].toList().size(), 1);
    qml->keepScreenshot(u"conversation-reactions"_s);
}

// The items of one kind below a row, in the visual tree.
QList<QQuickItem *> itemsNamed(QQuickItem *from, const QString &name)
{
    // Depth first, the item itself before its children, in the order childItems() gives. The poll
    // test relies on that order when it takes the first result as "Senin". The visual tree is
    // walked because rows built by a list need not be QObject children of it. Hidden items are
    // returned too, so callers check visibility themselves, and a null start gives an empty list.
    QList<QQuickItem *> found;
    if (!from)
        return found;
    if (from->objectName() == name)
        found << from;
    for (QQuickItem *child : from->childItems())
        found << itemsNamed(child, name);
    return found;
}

// Polls and shared posts both live in a bubble but talk to the backend by different ways: the vote
// goes to the message, the post is fetched by its own id.
TEST_F(ConvViewTest, PollsVoteInPlaceAndSharedPostsSayWhatTheyCan)
{
    // The card in the bubble is the community's; it asks through the community's client.
    velto::social::SocialApi social(*client, *api);
    // Points at a local, so it is cleared at the end of the test, before that local goes out of
    // scope.
    velto::social::SocialApi::setInstance(&social);
    // The check further down wants exactly one request for p1, so posts remembered from an earlier
    // test must be gone first.
    velto::social::SharedPostState::forget();
    // The same test can be run for dark or light screenshots; the variable being set is enough,
    // its value is not read.
    velto::core::VeltoColors::use(qEnvironmentVariableIsSet("VELTO_SCREENSHOT_DARK"));
    backend.onJson(
        "GET", u"/chat/api/posts/p1"_s, 200,
        {{"post", {{"id", "p1"}, {"media", {{{"type", "image"}, {"attachmentId", "a9"}}}}}}});
    backend.onJson("GET", u"/chat/api/posts/p2"_s, 404, {{"error", "Tidak ditemukan"}});
    backend.onJson("POST", u"/chat/api/messages/m1/vote"_s, 200, {{"ok", true}});
    // The owner and the caption are the same in all three, so a difference between the cards can
    // only come from the post's id or its kind.
    const auto post = [](const char *id, const char *postId, const char *kind) {
        return Json{
            {"id", id},
            {"senderId", "u2"},
            {"type", "post"},
            {"body", ""},
            {"metadata",
             {{"postId", postId}, {"postKind", kind}, {"ownerName", "Ayu"}, {"caption", "Sore"}}},
            {"createdAt", "2026-03-02T07:02:00Z"}};
    };
    // Both votes are for option 0 and one of them is the reader's. Hence "2 suara" in total, the
    // first option checked and the second not.
    backend.onJson(
        "GET", u"/chat/api/conversations/g1/messages"_s, 200,
        {{"hasMore", false},
         {"messages",
          {{{"id", "m1"},
            {"senderId", "u2"},
            {"type", "poll"},
            {"body", "Rapat hari apa?"},
            {"metadata", {{"options", {"Senin", "Rabu"}}}},
            {"pollVotes",
             {{{"userId", "u3"}, {"optionIndex", 0}}, {{"userId", "me"}, {"optionIndex", 0}}}},
            {"createdAt", "2026-03-02T07:00:00Z"}},
           post("m2", "p1", "reel"),
           post("m3", "p2", "post"),
           post("m4", "p1", "post")}}});
    qml->engine().addImageProvider(u"auth"_s, new velto::core::AuthImageProvider(*client));
    ASSERT_TRUE(load());
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"message-m1"_s) != nullptr; }));
    QQuickItem *poll = qml->item(u"message-m1"_s);
    const QList<QQuickItem *> options = itemsNamed(poll, u"pollOption"_s);
    ASSERT_EQ(options.size(), 2);
    EXPECT_EQ(QmlSmoke::findItem(poll, u"pollTotal"_s)->property("text"), u"2 suara"_s);
    // The accessible name carries the option together with its votes, so a screen reader hears the
    // result without leaving the option.
    QAccessibleInterface *first = QAccessible::queryAccessibleInterface(options[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(QAccessible::Name), u"Senin, 2 suara"_s);
    EXPECT_TRUE(first->state().checked);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(options[1])->state().checked);

    // A click on "Rabu" votes for the second option.
    const QPointF centre =
        options[1]->mapToScene(QPointF(options[1]->width() / 2, options[1]->height() / 2));
    QTest::mouseClick(qml->window(), Qt::LeftButton, {}, centre.toPoint());
    // Waits for the request itself, since the click returns before the vote has reached the
    // backend.
    ASSERT_TRUE(
        qml->waitFor([&] { return backend.count("POST", u"/chat/api/messages/m1/vote"_s) == 1; }));
    for (const auto &request : backend.requests()) {
        if (request.path.endsWith(u"/vote"_s)) {
            // The index counts from zero: "Senin" is 0 and "Rabu" is 1.
            EXPECT_EQ(request.json()["optionIndex"], 1);
        }
    }

    // The reel and the square post of one post ask once; a post the reader may not see says so.
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"message-m4"_s) != nullptr; }));
    const auto card = [&](const char *id) {
        return QmlSmoke::findItem(qml->item(QString::fromLatin1(id)), u"sharedPostCard"_s);
    };
    // The 404 for p2 has to arrive before the card can tell that the post is not available.
    ASSERT_TRUE(qml->waitFor(
        [&] { return QmlSmoke::findItem(card("message-m3"), u"postUnavailable"_s)->isVisible(); }));
    // m2 and m4 show the same post p1; the kind in the message's metadata alone decides between
    // "Reels" and "Postingan".
    EXPECT_EQ(QmlSmoke::findItem(card("message-m2"), u"postOwner"_s)->property("text"),
              u"Reels Ayu"_s);
    EXPECT_EQ(QmlSmoke::findItem(card("message-m4"), u"postOwner"_s)->property("text"),
              u"Postingan Ayu"_s);
    // The caption "Sore" came with the message, so the page has it at hand even though p2 was
    // refused. It must still not be shown.
    EXPECT_FALSE(QmlSmoke::findItem(card("message-m3"), u"postCaption"_s)->isVisible());
    EXPECT_TRUE(QmlSmoke::findItem(card("message-m4"), u"postCaption"_s)->isVisible());
    // Two cards show p1, so a second request here would mean that they do not share what was
    // loaded.
    EXPECT_EQ(backend.count("GET", u"/chat/api/posts/p1"_s), 1);
    const QString theme =
        qEnvironmentVariableIsSet("VELTO_SCREENSHOT_DARK") ? u"-dark"_s : u"-light"_s;
    // A wide and a narrow window, each kept under a name with its width and theme so that the
    // pictures do not overwrite each other.
    for (const QSize size : {QSize(1280, 800), QSize(420, 800)}) {
        qml->window()->resize(size);
        qml->keepScreenshot(u"conversation-poll-post-"_s + QString::number(size.width()) + theme);
    }
    // The colours are shared by the whole process, so they go back to light whichever theme this
    // run used.
    velto::core::VeltoColors::use(false);
    velto::social::SocialApi::setInstance(nullptr);
}

// "Bagikan kontak": the new-chat screen in its pick mode, as the attachment sheet opens it.
TEST_F(ConvViewTest, TheContactPickerIsTheNewChatScreenInPickMode)
{
    // Two users are answered but only one may be offered: the assistant is not a contact that can
    // be shared.
    backend.onJson("GET", u"/chat/api/users"_s, 200,
                   {{"users",
                     {{{"id", "u2"}, {"name", "Ayu"}, {"position", "Staf"}},
                      {{"id", "usr_ai_velto"}, {"name", "Velto AI"}}}}});
    // Set before the screen is built, because the screen's state finds the api through this static
    // pointer and not through a property.
    velto::chat::NewChatScreenState::setApi(api.get());
    velto::core::VeltoColors::use(qEnvironmentVariableIsSet("VELTO_SCREENSHOT_DARK"));
    const QString theme =
        qEnvironmentVariableIsSet("VELTO_SCREENSHOT_DARK") ? u"-dark"_s : u"-light"_s;
    for (const QSize size : {QSize(1280, 800), QSize(420, 800)}) {
        // A new page for each size, apart from the fixture's own, which stays unloaded in this
        // test.
        QmlSmoke picker;
        picker.engine().addImageProvider(u"auth"_s, new velto::core::AuthImageProvider(*client));
        // Pick mode is an initial property of the screen, unlike the group mode, which arrives
        // through the route.
        ASSERT_TRUE(picker.load(QUrl(u"qrc:/qt/qml/Velto/Chat/NewChatScreen.qml"_s),
                                {size, {{u"pick"_s, true}}}));
        EXPECT_EQ(picker.text(u"newChatTitle"_s), u"Bagikan kontak"_s);
        ASSERT_TRUE(picker.waitFor([&] {
            auto *state = picker.find(u"newChatState"_s);
            return state && !state->property("loading").toBool();
        }));
        // Starting a group makes no sense while one contact is being picked, so the row for it is
        // hidden.
        EXPECT_FALSE(picker.item(u"newGroupRow"_s)->isVisible());
        EXPECT_EQ(picker.find(u"newChatState"_s)->property("users").toList().size(), 1);
        picker.keepScreenshot(u"contact-picker-"_s + QString::number(size.width()) + theme);
        // Checked here because the fixture's destructor looks at its own page, not at this one.
        EXPECT_TRUE(picker.noWarnings());
    }
    velto::core::VeltoColors::use(false);
    velto::chat::NewChatScreenState::setApi(nullptr);
}

// A new group: the people chosen stand in a strip above the list, each a chip that says it takes
// the person out again, and does.
TEST_F(ConvViewTest, TheChosenPeopleOfANewGroupAreChipsThatRemoveThem)
{
    backend.onJson("GET", u"/chat/api/users"_s, 200,
                   {{"users",
                     {{{"id", "u2"}, {"name", "Ayu Lestari"}, {"internal", true}},
                      {{"id", "u3"}, {"name", "Budi"}, {"internal", true}}}}});
    velto::chat::NewChatScreenState::setApi(api.get());
    QmlSmoke picker;
    picker.engine().addImageProvider(u"auth"_s, new velto::core::AuthImageProvider(*client));
    // The group mode comes in the route's arguments; the title "Grup baru" proves that it was
    // read.
    const QVariantMap route{{u"args"_s, QVariantMap{{u"group"_s, true}}}};
    ASSERT_TRUE(picker.load(QUrl(u"qrc:/qt/qml/Velto/Chat/NewChatScreen.qml"_s),
                            {QSize(420, 800), {{u"route"_s, route}}}));
    EXPECT_EQ(picker.text(u"newChatTitle"_s), u"Grup baru"_s);
    // u3 is the last of the two users in the answer; once its row exists the list is taken as
    // filled.
    ASSERT_TRUE(picker.waitFor([&] { return picker.item(u"user-u3"_s) != nullptr; }));
    // With nobody chosen the strip takes no room; it appears with the first person.
    EXPECT_FALSE(picker.item(u"selectedStrip"_s)->isVisible());
    ASSERT_TRUE(picker.click(picker.item(u"user-u2"_s)));
    ASSERT_TRUE(picker.click(picker.item(u"user-u3"_s)));
    ASSERT_TRUE(picker.waitFor([&] { return picker.item(u"chosen-u3"_s) != nullptr; }));
    EXPECT_TRUE(picker.item(u"selectedStrip"_s)->isVisible());
    // The chip shows the first name alone: "Ayu Lestari" in the list becomes "Ayu" in the strip.
    EXPECT_EQ(picker.item(u"chosen-u2"_s)->property("text").toString(), u"Ayu"_s);
    picker.keepScreenshot(u"new-group-chosen"_s);

    ASSERT_TRUE(picker.click(picker.item(u"chosen-u2"_s)));
    // Waits until the chip is gone from the tree, not merely asked to go, and then makes sure that
    // the other person was left in place.
    ASSERT_TRUE(picker.waitFor([&] { return picker.item(u"chosen-u2"_s) == nullptr; }));
    EXPECT_NE(picker.item(u"chosen-u3"_s), nullptr);
    EXPECT_TRUE(picker.noWarnings());
    velto::chat::NewChatScreenState::setApi(nullptr);
}

// The paper clip's "Kontak" in a conversation: the picker covers the window with the new-chat
// screen in its pick mode (never a blank page), and a tap on a colleague shares the card and
// closes it.
// "Dokumen VelDrive" from the paper clip: a document picked is shared, and the sheet, sliding
// away, reads nothing of a picker its owner has let go meanwhile.
TEST_F(ConvViewTest, APickedDocumentIsSharedAndTheSheetOutlivesItsPicker)
{
    // The answer mixes two documents with a person, so the picker has to sort out the person
    // itself.
    backend.onJson("GET", u"/chat/api/mentions"_s, 200,
                   {{"results",
                     {{{"kind", "document"}, {"id", "d1"}, {"name", "Notulen Rapat.pdf"}},
                      {{"kind", "document"}, {"id", "d2"}, {"name", "Anggaran 2027.xlsx"}},
                      {{"kind", "person"}, {"id", "u2"}, {"name", "Ayu"}}}}});
    backend.onJson("POST", u"/chat/api/conversations/g1/messages"_s, 200,
                   {{"message", {{"id", "m9"}, {"type", "document"}, {"body", "x"}}}});
    velto::chat::SearchPickerState::setApi(api.get());
    // An ASSERT leaves the test body at once, so a line at the end would be skipped on a failure.
    // The destructor of this guard runs either way and clears the static api pointer.
    struct PickerApiReset
    {
        ~PickerApiReset() { velto::chat::SearchPickerState::setApi(nullptr); }
    } reset;
    ASSERT_TRUE(load());
    QQuickItem *clip = qml->item(u"attachButton"_s);
    ASSERT_NE(clip, nullptr);
    ASSERT_TRUE(qml->click(clip));
    // Filled inside the wait below, as the sheet does not exist until the paper clip is clicked.
    QObject *sheet = nullptr;
    ASSERT_TRUE(qml->waitFor([&] {
        sheet = qml->find(u"attachSheet"_s);
        return sheet && sheet->property("opened").toBool();
    }));
    // Calls the sheet's own function by name with the key of the entry, since the sheet is a QML
    // object without a C++ type here.
    QMetaObject::invokeMethod(sheet, "run", Q_ARG(QString, u"drive"_s));
    // The document picker is a child object of the sheet, found by object name. It can be there
    // long before it is opened, so the wait below asks for "opened" and for a visible row.
    QObject *documents = sheet->findChild<QObject *>(u"documentPicker"_s);
    ASSERT_NE(documents, nullptr);
    ASSERT_TRUE(qml->waitFor([&] {
        QQuickItem *row = qml->item(u"pickerRow_Notulen Rapat.pdf"_s);
        return documents->property("opened").toBool() && row && row->isVisible();
    }));
    EXPECT_EQ(qml->item(u"pickerRow_Ayu"_s), nullptr) << "only documents are listed";
    ASSERT_TRUE(qml->click(qml->item(u"pickerRow_Notulen Rapat.pdf"_s)));
    // Counts the POST, not the GET on the same path, so loading the history cannot satisfy it.
    ASSERT_TRUE(qml->waitFor(
        [&] { return backend.count("POST", u"/chat/api/conversations/g1/messages"_s) == 1; }));
    EXPECT_EQ(backend.requests().back().json().value("type", ""), "document");
    // The picker goes while the sheet still slides away with its rows.
    delete sheet->findChild<velto::chat::DocumentPickerState *>();
    // The document sheet stays visible while it slides away, and its bindings are still evaluated
    // during that time. Waiting for the end covers all of it.
    ASSERT_TRUE(qml->waitFor([&] { return !documents->property("visible").toBool(); }));
    // A binding that read a property of the deleted picker would log a QML warning, so this line
    // is what proves the sheet no longer depends on it.
    EXPECT_TRUE(qml->noWarnings());
}

// The same way from the paper clip as for a document, but through the new-chat screen, and the
// message sent has the type "employee".
TEST_F(ConvViewTest, APaperClipContactIsPickedAndShared)
{
    backend.onJson("GET", u"/chat/api/conversations/g1/messages"_s, 200, lunchQuestion());
    backend.onJson("GET", u"/chat/api/users"_s, 200,
                   {{"users", {{{"id", "u2"}, {"name", "Ayu"}, {"position", "Staf"}}}}});
    backend.onJson("POST", u"/chat/api/conversations/g1/messages"_s, 200,
                   {{"message", {{"id", "m2"}, {"type", "employee"}, {"body", "Ayu"}}}});
    // A small picture made in memory stands for the avatar, so the test needs no file.
    QImage face(8, 8, QImage::Format_RGB32);
    face.fill(Qt::darkCyan);
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    face.save(&png, "PNG");
    // The bytes are captured by value, so the answer does not depend on the buffer staying as it
    // is.
    backend.on("GET", u"/chat/api/avatars/u2"_s,
               [bytes = png.data()](const auto &, auto r) { r.bytes(200, bytes, "image/png"); });
    velto::chat::NewChatScreenState::setApi(api.get());
    qml->engine().addImageProvider(u"auth"_s, new velto::core::AuthImageProvider(*client));
    ASSERT_TRUE(load());
    // The sheet is built the first time the paper clip asks for it.
    EXPECT_EQ(qml->find(u"attachSheet"_s), nullptr);
    QQuickItem *clip = qml->item(u"attachButton"_s);
    ASSERT_NE(clip, nullptr);
    QTest::mouseClick(qml->window(), Qt::LeftButton, {},
                      clip->mapToScene(QPointF(clip->width() / 2, clip->height() / 2)).toPoint());
    QObject *sheet = nullptr;
    ASSERT_TRUE(qml->waitFor([&] {
        sheet = qml->find(u"attachSheet"_s);
        return sheet && sheet->property("opened").toBool();
    }));
    qml->keepScreenshot(u"conversation-attach-sheet"_s);
    QMetaObject::invokeMethod(sheet, "run", Q_ARG(QString, u"contact"_s));
    // The title is checked for its text as well as for being visible: the same screen also serves
    // new chats, and only pick mode reads "Bagikan kontak".
    ASSERT_TRUE(qml->waitFor([&] {
        QQuickItem *title = qml->item(u"newChatTitle"_s);
        return title && title->isVisible() && title->property("text") == u"Bagikan kontak"_s;
    }));
    // The state is looked for from the page first and, failing that, below the screen item, as a
    // screen loaded later may hang elsewhere in the object tree.
    QObject *picker = qml->find(u"newChatState"_s);
    if (!picker)
        picker = qml->item(u"newChatScreen"_s)->findChild<QObject *>(u"newChatState"_s);
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(qml->waitFor([&] { return !picker->property("loading").toBool(); }));
    // Picks the colleague through the state, which is what a tap on the row leads to, so the row's
    // position plays no part.
    QMetaObject::invokeMethod(picker, "choose", Q_ARG(QString, u"u2"_s));
    ASSERT_TRUE(qml->waitFor(
        [&] { return backend.count("POST", u"/chat/api/conversations/g1/messages"_s) == 1; }));
    // Other requests may stand before or after the share in the list, so it is picked out by its
    // method and path.
    for (const auto &request : backend.requests()) {
        if (request.method == "POST" && request.path == u"/chat/api/conversations/g1/messages"_s) {
            EXPECT_EQ(request.json().value("type", ""), "employee");
        }
    }
    // Waits for the screen to leave the tree, not just to be hidden, so the picker is known to
    // have been closed and dropped.
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"newChatScreen"_s) == nullptr; }));
    velto::chat::NewChatScreenState::setApi(nullptr);
}

// Two long ways through one page: a quick reaction from the pointer menu on a text, then the photo
// viewer opened from an image message.
TEST_F(ConvViewTest, MenuOnRightClickAndPhotoViewerOnTap)
{
    backend.onJson("GET", u"/chat/api/conversations/g1/messages"_s, 200,
                   {{"hasMore", false},
                    {"messages",
                     {{{"id", "m1"},
                       {"senderId", "me"},
                       {"type", "text"},
                       {"body", "sudah dibaca"},
                       {"readCount", 2},
                       {"createdAt", "2026-03-02T07:00:00Z"}},
                      {{"id", "m2"},
                       {"senderId", "u2"},
                       {"senderName", "Ayu"},
                       {"type", "image"},
                       {"body", ""},
                       {"attachmentId", "pic"},
                       {"attachmentName", "foto.jpg"},
                       {"createdAt", "2026-03-02T07:01:00Z"}}}}});
    // Counts with a marker: the right emoji adds 1 and any other adds 100. A final value of 1
    // therefore means exactly one reaction and the right one, while two of them would give 2 and a
    // wrong one 100.
    int reacts = 0;
    backend.on("POST", u"/chat/api/messages/m1/reactions"_s, [&](const auto &request, auto r) {
        reacts += request.json()["emoji"] == "\U0001F64F" ? 1 : 100;
        r.json(200, {{"ok", true}});
    });
    // A photo twice as wide as it is high.
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    picture.save(&png, "PNG");
    backend.on("GET", u"/chat/api/attachments/pic"_s,
               [&](const auto &, auto r) { r.bytes(200, png.data(), "image/png"); });
    qml->engine().addImageProvider(u"auth"_s, new velto::core::AuthImageProvider(*client));
    ASSERT_TRUE(load());
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"message-m2"_s) != nullptr; }));
    // Clicks the middle of an item in window coordinates, so the item must be laid out and inside
    // the window.
    const auto click = [&](QQuickItem *item, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(
            qml->window(), button, {},
            item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    };

    // A right click opens the menu at the pointer, the quick reactions on top.
    QQuickItem *bubble = QmlSmoke::findItem(qml->item(u"message-m1"_s), u"bubble"_s);
    // Kept before the click, because the menu's place is compared with it afterwards.
    const QPointF pointer = bubble->mapToScene(QPointF(bubble->width() / 2, bubble->height() / 2));
    click(bubble, Qt::RightButton);
    // A visible row may still have no height in its first frame; waiting for one means that the
    // reactions inside can be clicked.
    ASSERT_TRUE(qml->waitFor([&] {
        QQuickItem *row = qml->item(u"pointerReactions"_s);
        return row && row->isVisible() && row->height() > 0;
    }));
    QObject *menu = qml->find(u"messagePointerMenu"_s);
    ASSERT_NE(menu, nullptr);
    // Its corner at the pointer: the top-left one, or the top-right one where the window has
    // no room on the right.
    const QPoint corner = pointer.toPoint();
    const double x = menu->property("x").toDouble();
    // For example, a menu 240 wide opened at x 600 in a window 720 wide would end at 840, so it
    // opens to the left: its x is 360, and 360 + 240 is the pointer again.
    EXPECT_TRUE(x == corner.x() || x + menu->property("width").toDouble() == corner.x()) << x;
    EXPECT_EQ(menu->property("y").toDouble(), corner.y());
    // A right click must not bring up the other form of the menu as well.
    EXPECT_FALSE(qml->find(u"messageMenu"_s)->property("visible").toBool());
    QQuickItem *pray = nullptr;
    for (QQuickItem *child : qml->item(u"pointerReactions"_s)->childItems())
        if (child->property("text").toString() == u"\U0001F64F"_s)
            pray = child;
    ASSERT_NE(pray, nullptr);
    // Lets the opening settle, so that the picture shows the finished menu and the click lands on
    // an emoji that no longer moves.
    QTest::qWait(300);
    qml->keepScreenshot(u"conversation-menu"_s);
    click(pray);
    ASSERT_TRUE(qml->waitFor([&] { return reacts > 0; }));
    // Waited for above as "more than zero" and checked here for the exact value, so a wrong emoji
    // fails at once and not through a timeout.
    EXPECT_EQ(reacts, 1);

    // A photo opens over the window, titled with its sender, fitted to the page; the wheel zooms
    // it up to four times the size at which it covers the page, and back to fitted. To a screen
    // reader the photo is the button that opens it.
    QAccessibleInterface *photoButton = QAccessible::queryAccessibleInterface(
        QmlSmoke::findItem(qml->item(u"message-m2"_s), u"bubblePhoto"_s));
    ASSERT_NE(photoButton, nullptr);
    EXPECT_EQ(photoButton->role(), QAccessible::Button);
    EXPECT_EQ(photoButton->text(QAccessible::Name), u"Foto dari Ayu"_s);
    EXPECT_EQ(photoButton->text(QAccessible::Description), u"Ketuk untuk membuka"_s);
    click(QmlSmoke::findItem(qml->item(u"message-m2"_s), u"bubble"_s));
    // Status 1 is Image.Ready. The zoom is worked out from the picture's size, so the bytes have
    // to be there before the wheel is used.
    ASSERT_TRUE(qml->waitFor([&] {
        QQuickItem *photo = qml->item(u"imageViewerPhoto"_s);
        return photo && photo->isVisible() && photo->property("status").toInt() == 1;
    }));
    EXPECT_EQ(qml->text(u"imageViewerTitle"_s), u"Ayu"_s);
    QObject *viewer = qml->find(u"imageViewer"_s);
    ASSERT_NE(viewer, nullptr);
    // The page is two levels above the photo; its size, not the window's, is what the photo is
    // fitted to.
    QQuickItem *page = qml->item(u"imageViewerPhoto"_s)->parentItem()->parentItem();
    // The zoom, counted from the fitted size, at which the photo covers the page. A page of 720 by
    // 900 fits the 200 by 100 photo at a scale of 3.6 and is covered at 9, which gives 2.5 and so
    // a highest zoom of 10. This holds while the width is what limits the fit.
    const double cover = (page->height() / 100) / (page->width() / 200);
    // Sends eight turns of ten notches each (120 is one notch), far more than either end needs, so
    // what is measured is the limit and not the size of a step.
    const auto wheel = [&](int delta) {
        const QPointF at = page->mapToScene(QPointF(page->width() / 2, page->height() / 2));
        for (int i = 0; i < 8; ++i) {
            // The turn goes in as the angle and the pixel distance is left empty, as with an
            // ordinary mouse wheel.
            QWheelEvent event(at, at, {}, QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QGuiApplication::sendEvent(qml->window(), &event);
        }
    };
    wheel(1200);
    // Compared with a small tolerance because the page works the limit out in floating point by
    // its own route. The fitted zoom below is a plain 1.
    EXPECT_NEAR(viewer->property("zoom").toDouble(), 4 * cover, 1e-6);
    wheel(-1200);
    EXPECT_DOUBLE_EQ(viewer->property("zoom").toDouble(), 1);
    qml->keepScreenshot(u"conversation-photo"_s);
}

// A refused history replaces the list by the error card, and the two are never seen together here.
TEST_F(ConvViewTest, AFailedLoadShowsTheErrorCard)
{
    backend.onJson("GET", u"/chat/api/conversations/g1/messages"_s, 500,
                   {{"error", "Server sibuk"}});
    // True although the server answered 500, because load() waits for the loading to end and not
    // for it to succeed.
    ASSERT_TRUE(load());
    EXPECT_TRUE(qml->item(u"conversationError"_s)->isVisible());
    EXPECT_FALSE(qml->item(u"messageList"_s)->isVisible());
}

// An empty conversation greets in its own words: the assistant's with its two lines and its rose
// sparkle, a colleague's with a waving hand in dark kraft, both of the palette as bright as the
// chat.
TEST_F(ConvViewTest, TheEmptyCardSpeaksForTheAssistantOrAColleague)
{
    // A direct conversation whose other side is the assistant; the id of the user is what the page
    // can know it by, as the conversation has no name.
    backend.onJson("GET", u"/chat/api/conversations/a1/profile"_s, 200,
                   {{"conversation", {{"id", "a1"}, {"type", "direct"}}},
                    {"user", {{"id", "usr_ai_velto"}, {"name", "Velto AI"}}}});
    // The fixture answers the read mark for g1 only, so a1 needs its own.
    backend.onJson("POST", u"/chat/api/conversations/a1/read"_s, 200, {{"ok", true}});
    for (const QString &id : {u"a1"_s, u"g1"_s})
        backend.onJson("GET", u"/chat/api/conversations/"_s + id + u"/messages"_s, 200,
                       {{"hasMore", false}, {"messages", Json::array()}});
    const QVariantMap route{{u"args"_s, QVariantMap{{u"id"_s, u"a1"_s}}}};
    ASSERT_TRUE(qml->load(kConvView, {QSize(720, 900), {{u"route"_s, route}}}));
    // Waits for isAi() too, so that the card is read after the page knows who the other side is.
    ASSERT_TRUE(qml->waitFor([&] { return state() && !state()->isLoading() && state()->isAi(); }));
    // Inside the card: the error card holds parts of the same names.
    const auto inCard = [&](const QString &name) {
        return QmlSmoke::findItem(qml->item(u"emptyCard"_s), name);
    };
    // Refers to one of the two static palettes, not to the page, so it stays valid for the second
    // card after the first page has been replaced.
    const auto &tone = state()->look()->isDark() ? velto::core::VeltoPalette::dark
                                                 : velto::core::VeltoPalette::light;
    EXPECT_TRUE(qml->waitFor([&] { return qml->item(u"emptyCard"_s)->isVisible(); }));
    EXPECT_EQ(inCard(u"emptyTitle"_s)->property("text").toString(),
              u"Tanya apa saja ke Velto AI."_s);
    EXPECT_TRUE(inCard(u"emptyNote"_s)->isVisible());
    EXPECT_EQ(inCard(u"emptyNote"_s)->property("text").toString(),
              u"Jawaban dapat menyertakan dokumen VelDrive yang relevan."_s);
    // The palette keeps its colours as plain ARGB numbers, so they are turned into a QColor before
    // the comparison.
    EXPECT_EQ(inCard(u"emptyPicture"_s)->property("tone").value<QColor>(),
              QColor::fromRgba(tone.accentAi));

    // The assistant's card drew without a warning (an unknown colour is one).
    EXPECT_TRUE(qml->noWarnings());
    // Drops the assistant's page and starts again with an empty QmlSmoke. The warnings of the
    // first page had to be checked before this line, since the fixture sees the last page alone.
    qml = std::make_unique<QmlSmoke>();
    ASSERT_TRUE(load());
    EXPECT_TRUE(qml->waitFor([&] { return qml->item(u"emptyCard"_s)->isVisible(); }));
    EXPECT_EQ(inCard(u"emptyTitle"_s)->property("text").toString(),
              u"Belum ada pesan. Sapa dulu!"_s);
    // The second line belongs to the assistant; for a colleague it must be hidden and not just
    // empty.
    EXPECT_FALSE(inCard(u"emptyNote"_s)->isVisible());
    EXPECT_EQ(inCard(u"emptyPicture"_s)->property("tone").value<QColor>(),
              QColor::fromRgba(tone.kraftDark));
}

// Covers the three states of the counter: hits, a search without hits, and no search at all.
TEST_F(ConvViewTest, TheSearchCounterReadsTheHitOrAPlainZero)
{
    backend.onJson("GET", u"/chat/api/conversations/g1/messages"_s, 200, lunchQuestion());
    // The server finds nothing, so "1/1" below counts the message already loaded.
    backend.onJson("GET", u"/chat/api/messages/search"_s, 200, {{"results", Json::array()}});
    ASSERT_TRUE(load());
    state()->openSearch();
    QQuickItem *field = qml->item(u"searchField"_s);
    QQuickItem *counter = qml->item(u"hitLabel"_s);
    ASSERT_NE(field, nullptr);
    ASSERT_NE(counter, nullptr);
    // Puts the text in the field and in the state and waits for the search to finish, so the
    // counter can be read directly after the call.
    const auto search = [&](const QString &text) {
        field->setProperty("text", text);
        state()->setSearchText(text);
        velto::test::await(state()->runSearchNow());
    };
    search(u"makan"_s);
    EXPECT_EQ(counter->property("text").toString(), u"1/1"_s);
    // No hits: a bare zero, not a zero over a zero, and the reader hears that nothing was found.
    search(u"zz"_s);
    EXPECT_EQ(counter->property("text").toString(), u"0"_s);
    // The bare "0" says little when read aloud, so the accessible name differs from the text on
    // the screen.
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(counter);
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->text(QAccessible::Name), u"Tidak ada hasil"_s);
    // An emptied field is no search, so the counter goes away and does not show a zero.
    search(QString());
    EXPECT_FALSE(counter->isVisible());
}

// A route's search text stands in the field it opened, with its counter; Escape in the field
// closes the bar and empties it, so the next search starts blank.
TEST_F(ConvViewTest, ASearchFromTheRouteShowsItsTextAndEscapeClearsIt)
{
    backend.onJson("GET", u"/chat/api/conversations/g1/messages"_s, 200, lunchQuestion());
    backend.onJson("GET", u"/chat/api/messages/search"_s, 200, {{"results", Json::array()}});
    const QVariantMap route{{u"args"_s, QVariantMap{{u"id"_s, u"g1"_s}, {u"q"_s, u"Makan"_s}}}};
    ASSERT_TRUE(qml->load(kConvView, {QSize(720, 900), {{u"route"_s, route}}}));
    // Does not use load(), as the route has a search text; one hit means that the page loaded and
    // also ran the search by itself.
    ASSERT_TRUE(qml->waitFor([&] { return state() && state()->hitCount() == 1; }));
    QQuickItem *field = qml->item(u"searchField"_s);
    // The bar must be open and hold the keyboard, otherwise the Escape below would go to some
    // other item.
    ASSERT_TRUE(qml->waitFor([&] { return field->isVisible() && field->hasActiveFocus(); }));
    EXPECT_EQ(field->property("text").toString(), u"Makan"_s);
    EXPECT_EQ(qml->item(u"hitLabel"_s)->property("text").toString(), u"1/1"_s);
    // The state is checked straight after the key, with no wait, so closing the bar has to happen
    // within the key event.
    QTest::keyClick(field->window(), Qt::Key_Escape);
    EXPECT_FALSE(state()->isSearchOpen());
    state()->openSearch();
    ASSERT_TRUE(qml->waitFor([&] { return field->isVisible(); }));
    // Opening again must not bring back "Makan" from the route.
    EXPECT_EQ(field->property("text").toString(), QString());
    EXPECT_FALSE(qml->item(u"hitLabel"_s)->isVisible());
}

// The keyboard walks out of the composer: Tab leaves the text for the buttons beside it (no tab
// is written into the message), and Space on the send button sends; Shift+Tab reaches the emoji
// button before the text.
TEST_F(ConvViewTest, TabLeavesTheComposerForItsButtons)
{
    backend.onJson("GET", u"/chat/api/conversations/g1/messages"_s, 200, lunchQuestion());
    // Answers the message that the send button posts at the end.
    backend.onJson("POST", u"/chat/api/conversations/g1/messages"_s, 200,
                   {{"message", {{"id", "m2"}, {"senderId", "me"}, {"body", "halo"}}}});
    ASSERT_TRUE(load());
    QQuickWindow *window = qml->window();
    QQuickItem *input = qml->item(u"composerInput"_s);
    // The composer takes the keyboard by itself after the page has opened; all the steps below
    // start from there.
    ASSERT_TRUE(qml->waitFor([&] { return input->hasActiveFocus(); }));
    // The object name of the item with the keyboard, or an empty string when nothing has it, which
    // then shows as a plain mismatch.
    const auto focused = [&] {
        return window->activeFocusItem() ? window->activeFocusItem()->objectName() : QString();
    };
    QTest::keyClick(window, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), u"emojiButton"_s);
    input->forceActiveFocus();
    // Real key events, so the text passes through the same handling in which the Tab below has to
    // be caught.
    for (const char key : {'h', 'a', 'l', 'o'})
        QTest::keyClick(window, key);
    QTest::keyClick(window, Qt::Key_Tab);
    // A Tab taken as text would leave "halo" with a tab at its end.
    EXPECT_EQ(input->property("text").toString(), u"halo"_s);
    EXPECT_EQ(focused(), u"stickerButton"_s);
    QTest::keyClick(window, Qt::Key_Tab);
    EXPECT_EQ(focused(), u"sendButton"_s);
    QTest::keyClick(window, Qt::Key_Space);
    ASSERT_TRUE(qml->waitFor(
        [&] { return backend.count("POST", u"/chat/api/conversations/g1/messages"_s) == 1; }));
    // The composer is emptied once the message is on its way.
    EXPECT_EQ(input->property("text").toString(), QString());
}

// The page is drawn in the chat's own look, which may differ from the application's: a dark
// chat in a light application, and back, while the conversation is open.
TEST_F(ConvViewTest, ThePageFollowsTheChatsOwnLook)
{
    auto &store = velto::chat::ChatAppearanceStore::instance();
    // The store belongs to the process, so it is reset here for a known start and at the end so
    // that the next test does not inherit a look.
    store.resetForTest();
    backend.onJson("GET", u"/chat/api/conversations/g1/messages"_s, 200,
                   {{"hasMore", false}, {"messages", Json::array()}});
    ASSERT_TRUE(load());
    QQuickItem *page = qml->item(u"conversationScreen"_s);
    QQuickItem *wallpaper = qml->item(u"conversationWallpaper"_s);
    ASSERT_TRUE(page && wallpaper);
    velto::chat::ChatAppearance dark;
    dark.mode = u"dark"_s;
    dark.wallpaper = u"plain"_s;
    // The colours are read without waiting, so the open page has to follow the store as soon as
    // save() returns.
    store.save(dark);
    EXPECT_EQ(page->property("color").value<QColor>(), QColor(0x12, 0x12, 0x12));
    EXPECT_EQ(qml->item(u"conversationHeader"_s)->property("color").value<QColor>(),
              QColor(0x1B, 0x1B, 0x1A));
    EXPECT_EQ(qml->item(u"conversationTitle"_s)->property("color").value<QColor>(),
              QColor(0xF2, 0xF0, 0xEC));
    EXPECT_TRUE(wallpaper->property("dark").toBool());
    EXPECT_EQ(wallpaper->property("wallpaper").toString(), u"plain"_s);
    EXPECT_EQ(qml->item(u"emptyCard"_s)->property("tone").value<QColor>(),
              QColor(0x22, 0x22, 0x20));
    // The recording dot takes the error colour of the palette as bright as the chat.
    QQuickItem *dot = qml->item(u"recordingDot"_s);
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->property("tone").value<QColor>(),
              QColor::fromRgba(velto::core::VeltoPalette::dark.bad));
    // Starts from the defaults and sets the mode alone, so the plain wallpaper of the dark look is
    // not carried over.
    velto::chat::ChatAppearance light;
    light.mode = u"light"_s;
    store.save(light);
    EXPECT_EQ(page->property("color").value<QColor>(), QColor(0xEC, 0xE9, 0xE2));
    EXPECT_EQ(dot->property("tone").value<QColor>(),
              QColor::fromRgba(velto::core::VeltoPalette::light.bad));
    EXPECT_FALSE(wallpaper->property("dark").toBool());
    store.resetForTest();
}

// Goes through the picker twice on one page: the first pick comes from a category, the second from
// the recent ones that the first pick has filled.
TEST_F(ConvViewTest, AnyEmojiByCategoryAndTheRecentOnesFirstNextTime)
{
    backend.onJson("GET", u"/chat/api/conversations/g1/messages"_s, 200, lunchQuestion());
    QStringList reacted;
    backend.on("POST", u"/chat/api/messages/m1/reactions"_s, [&](const auto &request, auto r) {
        // The word template is needed because the request's type is deduced in this lambda;
        // without it the compiler would read the bracket as a less-than sign.
        reacted << QString::fromStdString(request.json()["emoji"].template get<std::string>());
        r.json(200, {{"ok", true}});
    });
    ASSERT_TRUE(load());
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"message-m1"_s) != nullptr; }));
    const auto click = [&](QQuickItem *item, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(
            qml->window(), button, {},
            item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    };
    // True once an item is shown, has a height and ends inside the window, with one pixel to spare
    // for rounding. A menu or sheet still sliding in from below fails this, so clicks wait until
    // it has arrived.
    const auto up = [&](QQuickItem *item) {
        return item && item->isVisible() && item->height() > 0 &&
               item->mapToScene(QPointF(0, item->height())).y() <= qml->window()->height() + 1;
    };
    // The menu's picker (the composer has its own), built when it is first asked for.
    EXPECT_EQ(qml->find(u"emojiPickerPanel"_s), nullptr);
    // Both are set by openPicker() and used by cell(), so cell() may only be called after the
    // picker has been opened.
    QQuickItem *panel = nullptr;
    QQuickItem *grid = nullptr;
    // Right click on the bubble, wait for the menu, press the button for more, then wait for the
    // picker. ASSERT cannot be used in a lambda that returns a bool, so it reports a failure
    // itself and the caller asserts the result.
    const auto openPicker = [&] {
        click(QmlSmoke::findItem(qml->item(u"message-m1"_s), u"bubble"_s), Qt::RightButton);
        if (!qml->waitFor([&] {
                return up(qml->item(u"pointerMoreReactions"_s)) &&
                       qml->find(u"messagePointerMenu"_s)->property("opened").toBool();
            })) {
            ADD_FAILURE() << "the menu's reactions did not show";
            return false;
        }
        click(qml->item(u"pointerMoreReactions"_s));
        // Either the grid or the hint for an empty recent list counts as open, since the picker
        // may start on either.
        if (!qml->waitFor([&] {
                panel = qobject_cast<QQuickItem *>(qml->find(u"emojiPickerPanel"_s));
                grid = panel ? QmlSmoke::findItem(panel, u"emojiGrid"_s) : nullptr;
                return grid && (up(grid) || up(QmlSmoke::findItem(panel, u"emojiRecentEmpty"_s)));
            }))
            return false;
        QTest::qWait(300);
        return true;
    };
    // Looks among the cells the grid has built, which are those around the visible part. Null can
    // therefore mean that the emoji is in another category or scrolled out of view; hidden cells
    // kept for later use are passed over.
    const auto cell = [&](const QString &emoji) -> QQuickItem * {
        auto *content = grid->property("contentItem").value<QQuickItem *>();
        for (QQuickItem *child : content->childItems())
            if (child->property("modelData").toString() == emoji && child->isVisible())
                return child;
        return nullptr;
    };

    // Nothing recent yet: the picker opens on the first category; another category shows its
    // own emoji, and a pick reacts with it.
    ASSERT_TRUE(openPicker());
    // Tab 0 holds the recent emoji and tab 1 is the first category; with nothing recent the picker
    // skips the empty tab.
    EXPECT_EQ(panel->property("current").toInt(), 1);
    ASSERT_NE(cell(u"😀"_s), nullptr);
    // In the colour font: the text face's own fallback draws black outlines.
    EXPECT_EQ(cell(u"😀"_s)
                  ->property("contentItem")
                  .value<QQuickItem *>()
                  ->property("font")
                  .value<QFont>()
                  .family(),
              u"Noto Color Emoji"_s);
    qml->keepScreenshot(u"conversation-emoji-picker"_s);
    click(QmlSmoke::findItem(panel, u"emojiCategory2"_s));
    ASSERT_TRUE(qml->waitFor([&] { return cell(u"🐶"_s) != nullptr; }));
    click(cell(u"🐶"_s));
    // The answer comes back asynchronously, so the emoji is compared only after one request has
    // been counted.
    ASSERT_TRUE(qml->waitFor([&] { return reacted.size() == 1; }));
    EXPECT_EQ(reacted, QStringList{u"🐶"_s});

    // Next time the recent emoji come first, and reacting from them works the same.
    ASSERT_TRUE(openPicker());
    // The dog picked above is now recent, so the picker opens on tab 0 this time.
    EXPECT_EQ(panel->property("current").toInt(), 0);
    ASSERT_NE(cell(u"🐶"_s), nullptr);
    click(cell(u"🐶"_s));
    ASSERT_TRUE(qml->waitFor([&] { return reacted.size() == 2; }));
    // Neither reaction may have raised an error toast.
    EXPECT_TRUE(errors.isEmpty());
}

// The notification sheet is built when it is first asked for; Escape hands it back to the
// state, and asking again shows the same sheet once more.
TEST_F(ConvViewTest, TheNotificationSheetIsBuiltOnFirstUseAndShowsAgain)
{
    backend.onJson("GET", u"/chat/api/conversations/g1/messages"_s, 200, lunchQuestion());
    ASSERT_TRUE(load());
    EXPECT_EQ(qml->find(u"notificationSheet"_s), nullptr);
    // Remembers the sheet of the first round, so that the second can be compared with it.
    QObject *sheet = nullptr;
    // The first round builds the sheet and the second has to find it again.
    for (int round = 0; round < 2; ++round) {
        state()->openNotifications();
        ASSERT_TRUE(qml->waitFor([&] {
            QObject *shown = qml->find(u"notificationSheet"_s);
            if (shown && !sheet)
                sheet = shown;
            return shown && shown->property("opened").toBool();
        })) << "round "
            << round;
        // The same object both times: closing hides the sheet and does not make the page build
        // another.
        EXPECT_EQ(qml->find(u"notificationSheet"_s), sheet);
        QTest::keyClick(qml->window(), Qt::Key_Escape);
        ASSERT_TRUE(qml->waitFor([&] { return !sheet->property("visible").toBool(); }));
        // Hiding the popup is not enough; the state must have let go of its sheet as well, or the
        // page and the state would disagree about what is open.
        EXPECT_EQ(state()->notificationSheet(), nullptr);
    }
}

// Goes from the reactions sheet to the pointer menu and back, twice, so that something left over
// by an Escape, such as a layer that still takes the clicks, would show in the next step.
TEST_F(ConvViewTest, EscapeOnTheReactionsSheetLeavesTheMenuWorking)
{
    backend.onJson("GET", u"/chat/api/conversations/g1/messages"_s, 200, lunchQuestion());
    ASSERT_TRUE(load());
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"message-m1"_s) != nullptr; }));
    const auto click = [&](QQuickItem *item, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(
            qml->window(), button, {},
            item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    };
    for (int round = 0; round < 2; ++round) {
        click(QmlSmoke::findItem(qml->item(u"message-m1"_s), u"reactionsPill"_s));
        ASSERT_TRUE(qml->waitFor([&] {
            QQuickItem *title = qml->item(u"detailTitle"_s);
            return title && title->isVisible();
        }));
        QTest::qWait(100);
        QTest::keyClick(qml->window(), Qt::Key_Escape);
        // Waits for the sheet to be gone from the screen, since it would cover the bubble that is
        // clicked next.
        ASSERT_TRUE(qml->waitFor([&] {
            return !qml->find(u"detailSheet"_s)->property("visible").toBool();
        })) << "round "
            << round;
        // Escape closes the popup from the QML side; the state has to be emptied with it.
        EXPECT_TRUE(state()->detailSheet().isEmpty());
        QTest::qWait(100);
        click(QmlSmoke::findItem(qml->item(u"message-m1"_s), u"bubble"_s), Qt::RightButton);
        ASSERT_TRUE(qml->waitFor([&] {
            QQuickItem *row = qml->item(u"pointerReactions"_s);
            return row && row->isVisible() && row->height() > 0;
        })) << "round "
            << round;
        QTest::keyClick(qml->window(), Qt::Key_Escape);
        // The menu must be away before the next round clicks the pill.
        ASSERT_TRUE(qml->waitFor(
            [&] { return !qml->find(u"messagePointerMenu"_s)->property("visible").toBool(); }));
        QTest::qWait(100);
    }
}

// The typing row appears under the newest message of a history of count texts: the newest moves
// up above it, and the oldest stays inside the list.
void ConvViewTest::expectTypingLiftsTheNewest(int count)
{
    // Builds the messages m0 to m(count-1), oldest first, with the even ones from u2 and the odd
    // ones the reader's own.
    Json messages = Json::array();
    // The index is also the minute in the time, padded to two digits: 7 gives 07:07 and 29 gives
    // 07:29. So count may be at most 60, or the time would no longer be a valid one.
    for (int i = 0; i < count; ++i)
        messages.push_back({{"id", "m" + std::to_string(i)},
                            {"senderId", i % 2 ? "me" : "u2"},
                            {"senderName", "Ayu"},
                            {"type", "text"},
                            {"body", "pesan " + std::to_string(i)},
                            {"createdAt", "2026-03-02T07:" + std::string(i < 10 ? "0" : "") +
                                              std::to_string(i) + ":00Z"}});
    backend.onJson("GET", u"/chat/api/conversations/g1/messages"_s, 200,
                   {{"hasMore", false}, {"messages", messages}});
    ASSERT_TRUE(load());
    // For a count of 30 this is "message-m29".
    const QString newestName = u"message-m"_s + QString::number(count - 1);
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(newestName) != nullptr; }));
    // Lets the first layout settle, so that the movement seen afterwards comes from the typing
    // row.
    QTest::qWait(300);
    // Handed straight to the state as a live event. It comes from u2, because the row is about
    // someone else typing.
    state()->onEvent({{"event", "typing"},
                      {"conversationId", "g1"},
                      {"userId", "u2"},
                      {"name", "Ayu"},
                      {"active", true}});
    QQuickItem *typing = qml->item(u"typingRow"_s);
    ASSERT_TRUE(qml->waitFor([&] { return typing->isVisible() && typing->height() > 0; }));
    QQuickItem *newest = qml->item(newestName);
    // The lower edge in window coordinates, so that items from different parents can be compared.
    const auto bottomOf = [](QQuickItem *item) {
        return item->mapToScene(QPointF(0, item->height())).y();
    };
    // Waits, because the newest message may need a few frames to move. Half a pixel is allowed for
    // rounding.
    ASSERT_TRUE(qml->waitFor([&] {
        return bottomOf(newest) <= typing->mapToScene(QPointF(0, 0)).y() + 0.5;
    })) << bottomOf(newest)
        << " " << typing->mapToScene(QPointF(0, 0)).y();
    // A short history stays whole inside the list.
    if (count < 5) {
        // Asked for a short history alone: with 30 messages the oldest is scrolled out and may
        // have no row at all.
        QQuickItem *oldest = qml->item(u"message-m0"_s);
        QQuickItem *list = qml->item(u"messageList"_s);
        ASSERT_NE(oldest, nullptr);
        EXPECT_GE(oldest->mapToScene(QPointF(0, 0)).y(), list->mapToScene(QPointF(0, 0)).y());
    }
}

// Thirty messages are more than the window holds, so the list itself has to shift.
TEST_F(ConvViewTest, TheTypingRowLiftsTheNewestMessage)
{
    expectTypingLiftsTheNewest(30);
    qml->keepScreenshot(u"conversation-typing"_s);
}

// Two messages leave most of the list empty, so making room must not push the older one out at the
// top.
TEST_F(ConvViewTest, TheTypingRowLiftsAShortHistoryToo)
{
    expectTypingLiftsTheNewest(2);
}

// Anyone in a conversation can send a body of any length full of mentions or links, and every
// recipient's window shows it: opening the conversation and reading the message to its first
// line keep the window answering, and the marks past the bound read as plain text.
TEST_F(ConvViewTest, AHugeMessageOfMarksNeverHoldsTheWindow)
{
    // One body to build: the mark repeated count times, with the name used in failure messages and
    // in the printed line.
    struct Case
    {
        const char *name;
        const char *mark;
        int count;
    };
    // The sizes follow from the marks: "@a " has 3 bytes, so 60,000 make 180 KB, and the link with
    // its space has 15, so 12,000 make the same. The small first case shows whether the cost comes
    // with the size.
    const Case cases[] = {
        {"2,000 mentions (6 KB)", "@a ", 2'000},
        {"60,000 mentions (180 KB)", "@a ", 60'000},
        {"12,000 links (180 KB)", "https://a.id/x ", 12'000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string body;
        for (int i = 0; i < c.count; ++i)
            body += c.mark;
        // Registered again in each turn, so the page opened next gets this turn's body.
        backend.onJson("GET", u"/chat/api/conversations/g1/messages"_s, 200,
                       {{"hasMore", false},
                        {"messages",
                         {{{"id", "m1"},
                           {"senderId", "u2"},
                           {"senderName", "Ayu"},
                           {"type", "text"},
                           {"body", body},
                           {"createdAt", "2026-03-02T07:00:00Z"}}}}});
        qml = std::make_unique<QmlSmoke>();
        // The measuring starts before the page is loaded, so that opening the conversation counts
        // as well as reading it.
        velto::test::WindowGap::resetPeak();
        const velto::test::WindowGap gap;
        ASSERT_TRUE(load());
        ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"messageText"_s) != nullptr; }));
        // Up through the message to its first line, a window at a time, each step once the
        // window has drawn again.
        QQuickItem *list = qml->item(u"messageList"_s);
        ASSERT_NE(list, nullptr);
        // Some of the text stands in the window: the part on screen is laid out.
        const auto textOnScreen = [&] {
            // Both rectangles are taken into window coordinates before they are compared, since a
            // piece moves with the list's content and the list does not.
            const QRectF shown = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
            // Several items of this name can stand in one message, so all of them are tried and
            // one that can be seen is enough.
            for (QQuickItem *piece : itemsNamed(list, u"messageText"_s)) {
                if (piece->isVisible() &&
                    piece->mapRectToScene(QRectF(0, 0, piece->width(), piece->height()))
                        .intersects(shown))
                    return true;
            }
            return false;
        };
        EXPECT_TRUE(qml->waitFor(textOnScreen));
        if (c.count == 60'000)
            qml->keepScreenshot(u"conversation-long-message"_s);
        // At most 40 steps of 800, which is 32,000 in all, so a very long message cannot keep the
        // test here without end.
        for (int step = 0; step < 40 && !list->property("atYBeginning").toBool(); ++step) {
            // A smaller contentY moves towards the older end, which is up through the message.
            list->setProperty("contentY", list->property("contentY").toDouble() - 800);
            QTest::qWait(20);
        }
        // The model starts at the newest row, so its end is the top of the history. This finishes
        // the way up when the 40 steps were not enough.
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QTest::qWait(100);
        EXPECT_TRUE(qml->waitFor(textOnScreen));
        // Read before the checks that follow, so that their own work is not counted in the gap.
        const qint64 longest = gap.longestMs();
        const qint64 peak = velto::test::WindowGap::peakMiB();
        std::printf("%s: longest gap %lld ms, peak %lld MiB\n", c.name,
                    static_cast<long long>(longest), static_cast<long long>(peak));
        EXPECT_LT(longest, velto::test::gapBoundMs(100));
        EXPECT_LT(peak, gap.peakBoundMiB(300));
        // At the message's first line its first marks are styled.
        bool styled = false;
        // The styling shows as font tags in the rich text. One piece with a tag is enough, as the
        // marks past the bound stay plain.
        for (QQuickItem *piece : itemsNamed(list, u"messageText"_s))
            styled = styled || piece->property("text").toString().contains(u"<font"_s);
        EXPECT_TRUE(styled);
        EXPECT_TRUE(qml->noWarnings());
        // Gone before the next turn, so that two huge pages are not held at the same time.
        qml.reset();
    }
    // The fixture's destructor uses the pointer, so it must not stay null after the last turn.
    qml = std::make_unique<QmlSmoke>();
}

// Opening a conversation puts the keyboard in its composer, also when the conversation is
// pushed onto a page stack as the router does and built inside that page's loader: typing at
// once writes the message. A sheet that is up keeps the keyboard.
TEST_F(ConvViewTest, TheComposerHasTheKeyboardWhenAConversationOpens)
{
    // Runs the same opening twice: once with nothing above the page, where typed keys must reach
    // the message, and once below a popup that holds the keyboard.
    backend.onJson("GET", u"/chat/api/conversations/g1/messages"_s, 200, lunchQuestion());
    QTemporaryDir dir;
    // The host page is written to a temporary folder, which is removed together with its content
    // when the test ends.
    QFile host(dir.filePath(u"StackHost.qml"_s));
    ASSERT_TRUE(host.open(QIODevice::WriteOnly));
    // A stack view that pushes a page whose loader builds the split conversation, as described
    // above. Opening is put off with Qt.callLater until the host is complete. When a sheet is
    // wanted, it opens before the push, so the conversation arrives below a popup that already has
    // the keyboard.
    host.write(R"(import QtQuick
import QtQuick.Controls
StackView {
    id: stack
    property bool sheet: false
    width: 1200
    height: 900
    Popup {
        id: sheetUp
        focus: true
        width: 300
        height: 100
        TextField {
            objectName: "sheetField"
            focus: true
        }
    }
    Component {
        id: page
        Item {
            Loader {
                id: boundary
                anchors.fill: parent
            }
            Component.onCompleted: boundary.setSource(
                "qrc:/qt/qml/Velto/Chat/ChatConversationSplit.qml",
                {"route": {"args": {"id": "g1"}}})
        }
    }
    // As the router does it, in a window that is up.
    function open() {
        if (stack.sheet)
            sheetUp.open();
        stack.push(page, {}, StackView.Immediate);
    }
    Component.onCompleted: Qt.callLater(stack.open)
})");
    // Closing writes out what is still buffered; otherwise the engine could read an incomplete
    // file.
    host.close();
    for (const bool sheet : {false, true}) {
        SCOPED_TRACE(sheet ? "a sheet is up" : "nothing over it");
        qml = std::make_unique<QmlSmoke>();
        ASSERT_TRUE(qml->load(QUrl::fromLocalFile(host.fileName()),
                              {QSize(1200, 900), {{u"sheet"_s, sheet}}}));
        ASSERT_TRUE(qml->waitFor([&] { return state() && !state()->isLoading(); }));
        QQuickItem *input = qml->item(u"composerInput"_s);
        ASSERT_NE(input, nullptr);
        if (sheet) {
            // That something does not happen cannot be waited for, so the composer gets a fixed
            // time in which it could wrongly take the keyboard.
            QTest::qWait(100);
            EXPECT_FALSE(input->hasActiveFocus());
            EXPECT_TRUE(qml->item(u"sheetField"_s)->hasActiveFocus());
            continue;
        }
        ASSERT_TRUE(qml->waitFor([&] { return input->hasActiveFocus(); }));
        // Typed into the window without clicking the input first, which is the point of the test.
        for (const char key : {'h', 'a', 'l', 'o'})
            QTest::keyClick(qml->window(), key);
        EXPECT_EQ(input->property("text").toString(), u"halo"_s);
    }
}

// A new message slides and fades in; a row the list builds again for a message scrolled back into
// view, or re-uses for it, shows it at once, whole, with its own colour and text.
TEST_F(ConvViewTest, OnlyNewMessagesPlayTheirEntrance)
{
    // Sixty messages, the most that the minutes in the time allow, and enough to make rows leave
    // the view and come back.
    Json messages = Json::array();
    for (int i = 0; i < 60; ++i)
        messages.push_back({{"id", "m" + std::to_string(i)},
                            {"senderId", i % 2 ? "me" : "u2"},
                            {"senderName", "Ayu"},
                            {"type", "text"},
                            {"body", "pesan " + std::to_string(i)},
                            {"createdAt", "2026-03-02T07:" + std::string(i < 10 ? "0" : "") +
                                              std::to_string(i) + ":00Z"}});
    backend.onJson("GET", u"/chat/api/conversations/g1/messages"_s, 200,
                   {{"hasMore", false}, {"messages", messages}});
    ASSERT_TRUE(load());
    // m59 is the newest message and stands at the bottom, where the page opens.
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"message-m59"_s) != nullptr; }));
    QTest::qWait(300);
    QQuickItem *list = qml->item(u"messageList"_s);
    // Up to the oldest and back down, a window at a time: every row that comes into view shows
    // its message whole at once.
    double faintest = 1;
    // The counters run through the whole scroll and are checked once at its end, so one bad row
    // anywhere is enough to fail.
    int offColour = 0;
    int textless = 0;
    // Moves twelve times by dy, 4,800 in all for a step of 400. After each move the visible rows
    // are looked at, 30 ms later, which is too early for a replayed entrance to have passed
    // unseen.
    const auto scrollBy = [&](double dy) {
        for (int step = 0; step < 12; ++step) {
            list->setProperty("contentY", list->property("contentY").toDouble() + dy);
            QTest::qWait(30);
            for (QQuickItem *row : itemsNamed(list, u"bubble"_s)) {
                // Climbs from the bubble to the row that holds it, because the opacity and the
                // fill belong to the message and not to the bubble.
                QQuickItem *message = row;
                while (message && !message->objectName().startsWith(u"message-"_s))
                    message = message->parentItem();
                if (message && message->isVisible()) {
                    // Keeps the lowest value seen; a single row caught in the middle of a fade
                    // would pull it below 1.
                    faintest = std::min(faintest, message->opacity());
                    // A re-used row takes its new message's colour at once, and shows its text.
                    if (row->property("color").value<QColor>() !=
                        message->property("fill").value<QColor>())
                        ++offColour;
                    // Text that is missing, empty or without height all mean the same to a reader:
                    // a bubble with nothing in it.
                    QQuickItem *text = QmlSmoke::findItem(message, u"messageText"_s);
                    if (!text || text->property("text").toString().isEmpty() || text->height() < 1)
                        ++textless;
                }
            }
        }
    };
    // Up first and then down again, as the way back is where rows are built anew or used again.
    scrollBy(-400);
    scrollBy(400);
    EXPECT_DOUBLE_EQ(faintest, 1);
    EXPECT_EQ(offColour, 0);
    EXPECT_EQ(textless, 0);
    // A message that arrives plays its entrance.
    state()->onEvent({{"event", "message"},
                      {"conversationId", "g1"},
                      {"message",
                       {{"id", "m60"},
                        {"senderId", "u2"},
                        {"type", "text"},
                        {"body", "baru"},
                        {"createdAt", "2026-03-02T08:00:00Z"}}}});
    // The beginning of the model is the newest message. The list has to be there for the row of
    // m60 to be built at all.
    QMetaObject::invokeMethod(list, "positionViewAtBeginning");
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"message-m60"_s) != nullptr; }));
    // Read as soon as the row exists; an opacity still below 1 shows that the entrance is being
    // played.
    EXPECT_LT(qml->item(u"message-m60"_s)->opacity(), 1);
}

// The answer of someone who was typing stands above the typing row from the frame it arrives.
TEST_F(ConvViewTest, AnArrivingAnswerIsNeverUnderTheTypingRow)
{
    // Starts from the state the helper leaves behind: 30 messages, with the typing row of u2
    // standing below the newest.
    expectTypingLiftsTheNewest(30);
    QQuickItem *typing = qml->item(u"typingRow"_s);
    // From u2, the one who is typing, so the answer and the typing row are on the page at the same
    // moment.
    state()->onEvent({{"event", "message"},
                      {"conversationId", "g1"},
                      {"message",
                       {{"id", "answer"},
                        {"senderId", "u2"},
                        {"senderName", "Ayu"},
                        {"type", "text"},
                        {"body", "Jawabannya begini."},
                        {"createdAt", "2026-03-02T08:00:00Z"}}}});
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"message-answer"_s) != nullptr; }));
    QQuickItem *answer = qml->item(u"message-answer"_s);
    // Frame after frame while the entrance plays and the typing row may still stand.
    double worst = -1e9;
    // Twenty looks about 16 ms apart, roughly a third of a second.
    for (int frame = 0; frame < 20; ++frame) {
        // Once the row has gone there is nothing to overlap; the worst value then keeps what was
        // seen before.
        if (typing->isVisible()) {
            // The distance by which the answer reaches below the top of the typing row, less half
            // a pixel for rounding. A positive value is an overlap and a negative one a gap.
            const double bottom = answer->mapToScene(QPointF(0, answer->height())).y() - 0.5;
            worst = std::max(worst, bottom - typing->mapToScene(QPointF(0, 0)).y());
        }
        QTest::qWait(16);
    }
    // Only the entrance's slide may dip under it, by at most 8% of the bubble's height.
    EXPECT_LE(worst, answer->height() * 0.08);
}

// Uses the menu by its keys: one entry leaves for a meeting address through the shell, the other
// opens a full page above the conversation.
TEST_F(ConvViewTest, HeaderMenuOpensTheChatLookAndAMeeting)
{
    backend.onJson("GET", u"/chat/api/conversations/g1/messages"_s, 200,
                   {{"hasMore", false}, {"messages", Json::array()}});
    QStringList opened;
    // Takes the place of the application's navigation and records the address. The list is a
    // local, and the fixture drops this handler when it resets the shell.
    ChatShell::instance().open = [&](const QString &location) { opened << location; };
    ASSERT_TRUE(load());
    // The entries differ for groups, so the profile must have been read first.
    ASSERT_TRUE(qml->waitFor([&] { return state()->isGroup(); }));
    QObject *menu = qml->find(u"conversationOverflow"_s);
    ASSERT_NE(menu, nullptr);
    QStringList labels;
    // A list from a QML property can arrive as a JavaScript value or as a plain list. The first
    // kind is converted, because toList() on it would give nothing.
    QVariant entries = menu->property("entries");
    if (entries.metaType() == QMetaType::fromType<QJSValue>())
        entries = entries.value<QJSValue>().toVariant();
    for (const QVariant &entry : entries.toList())
        labels << entry.toMap().value(u"label"_s).toString();
    EXPECT_TRUE(labels.contains(u"Meeting sekarang dengan grup ini"_s))
        << labels.join(u'|').toStdString();
    // Stands for choosing the entry: the menu reports the key of what was picked, and the page
    // acts on that.
    QMetaObject::invokeMethod(menu, "finished", Q_ARG(QVariant, u"meet"_s));
    // The name goes into the address encoded, so the space in "Tim Desain" becomes %20.
    EXPECT_EQ(opened, QStringList{u"/meet/now?conversation=g1&name=Tim%20Desain"_s});

    QMetaObject::invokeMethod(menu, "finished", Q_ARG(QVariant, u"appearance"_s));
    QObject *page = qml->find(u"chatFullPage"_s);
    // The appearance page opens over the conversation and does not go through the shell.
    ASSERT_TRUE(qml->waitFor([&] { return page->property("opened").toBool(); }));
    EXPECT_EQ(page->property("page").toString(), u"ChatAppearanceScreen.qml"_s);
}

// The history is drawn in the chat's own look and follows each change of it while it is shown:
// bubble colours, their text, the text size, link colours and the wallpaper. Every size is laid
// out in a few frames (a relayout that fed itself would warn and never settle).
TEST_F(ConvViewTest, TheHistoryFollowsTheChatLook)
{
    using velto::chat::ChatAppearance;
    using velto::chat::ChatAppearanceStore;
    using velto::chat::ChatPalette;
    ChatAppearanceStore::instance().resetForTest();
    // The body of m1 is long enough to wrap, so its height depends on the text size, and it holds
    // a link whose colour can be read from the rich text. m2 is the reader's own, for the other
    // bubble colour.
    backend.onJson(
        "GET", u"/chat/api/conversations/g1/messages"_s, 200,
        {{"hasMore", false},
         {"messages",
          {{{"id", "m1"},
            {"senderId", "u2"},
            {"senderName", "Ayu"},
            {"type", "text"},
            {"body", "Panduannya di https://contoh.id/panduan ya, dibaca dulu sebelum rapat besok"},
            {"createdAt", "2026-03-02T07:00:00Z"},
            {"reactions", {{{"emoji", "👍"}, {"userId", "u3"}}}}},
           {{"id", "m2"},
            {"senderId", "me"},
            {"type", "text"},
            {"body", "Siap, terima kasih"},
            {"createdAt", "2026-03-02T07:01:00Z"},
            {"reply",
             {{"id", "m1"},
              {"senderId", "u2"},
              {"senderName", "Ayu"},
              {"body", "Panduannya"}}}}}}});
    ASSERT_TRUE(load());
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"message-m2"_s) != nullptr; }));
    // Looked up at each use, since a change of look may give the message a new row.
    const auto bubble = [&](const char *id) {
        return QmlSmoke::findItem(qml->item(u"message-"_s + QString::fromLatin1(id)), u"bubble"_s);
    };
    const auto text = [&](const char *id) {
        return QmlSmoke::findItem(qml->item(u"message-"_s + QString::fromLatin1(id)),
                                  u"messageText"_s);
    };
    const auto colourOf = [](QQuickItem *item, const char *name) {
        return item->property(name).value<QColor>();
    };
    QObject *wallpaper = qml->find(u"conversationWallpaper"_s);
    ASSERT_NE(wallpaper, nullptr);
    // The default look, checked first, so that the changes below are known to be changes.
    EXPECT_EQ(wallpaper->property("wallpaper").toString(), u"dots"_s);
    EXPECT_EQ(colourOf(bubble("m2"), "color"), QColor(0x24, 0x24, 0x24));
    EXPECT_EQ(colourOf(bubble("m1"), "color"), QColor(Qt::white));
    EXPECT_EQ(text("m1")->property("font").value<QFont>().pixelSize(), 15);
    EXPECT_TRUE(text("m1")->property("text").toString().contains(u"#2f5a9e"_s));

    // Counts the frames shown, which is how the test knows that the page has been drawn again
    // after a change.
    int frames = 0;
    QObject::connect(qml->window(), &QQuickWindow::frameSwapped, qml->window(), [&] { ++frames; });
    // Waits for the new size and for three more frames after the call, so that a layout which
    // keeps setting itself off has time to warn.
    const auto laidOut = [&](int size) {
        const int from = frames;
        return qml->waitFor([&] {
            return text("m1")->property("font").value<QFont>().pixelSize() == size &&
                   frames >= from + 3;
        });
    };
    ChatAppearance dark;
    dark.mode = u"dark"_s;
    dark.wallpaper = u"plain"_s;
    dark.bubbleColor = 0xFFD9FDD3;
    dark.fontSize = 20;
    ChatAppearanceStore::instance().save(dark);
    // The expected colours come from the same resolving of the look that the chat uses, so the
    // test does not repeat them as numbers.
    const ChatPalette palette = ChatPalette::resolve(dark);
    ASSERT_TRUE(laidOut(20));
    // Both bubbles are waited for together, as their colours need not arrive in the same frame as
    // the text size.
    ASSERT_TRUE(qml->waitFor([&] {
        return colourOf(bubble("m2"), "color") == palette.bubbleMine &&
               colourOf(bubble("m1"), "color") == palette.bubbleOther;
    }));
    EXPECT_EQ(colourOf(text("m2"), "color"), ChatPalette::fgOn(palette.bubbleMine));
    EXPECT_EQ(wallpaper->property("wallpaper").toString(), u"plain"_s);
    EXPECT_TRUE(wallpaper->property("dark").toBool());
    // The other side's bubble is dark now: its link takes the light kraft colour.
    EXPECT_TRUE(text("m1")->property("text").toString().contains(u"#c9a27a"_s));
    qml->keepScreenshot(u"conversation-chat-look"_s);

    // The height at size 20, against which the last size is held.
    const qreal tall = qml->item(u"message-m1"_s)->height();
    // Up and down in turn, so that shrinking is tried as well as growing. It ends at 12, which
    // must leave the row lower than it was at 20.
    for (const int size : {12, 18, 13, 20, 12}) {
        ChatAppearance next = dark;
        next.fontSize = size;
        ChatAppearanceStore::instance().save(next);
        ASSERT_TRUE(laidOut(size)) << size;
    }
    EXPECT_LT(qml->item(u"message-m1"_s)->height(), tall);
    ChatAppearanceStore::instance().resetForTest();
}

// The pictures take longer than the scrolling does, so a row is left and met again while its load
// is still open.
TEST_F(ConvViewTest, PhotosKeepTheirPictureWhenScrolledAwayAndBack)
{
    Json messages = Json::array();
    for (int i = 0; i < 80; ++i) {
        Json m{{"id", "m" + std::to_string(i)},
               {"senderId", i % 3 ? "me" : "u2"},
               {"senderName", "Ayu"},
               {"type", "text"},
               {"body", "pesan nomor " + std::to_string(i)},
               {"createdAt", "2026-03-02T07:00:00Z"}};
        // Two photos among 80 messages, 40 rows apart, so that showing one takes the other out of
        // view.
        if (i == 20 || i == 60) {
            m["type"] = "image";
            m["body"] = "";
            m["attachmentId"] = "pic" + std::to_string(i);
            m["attachmentName"] = "foto.png";
        }
        messages.push_back(m);
    }
    backend.onJson("GET", u"/chat/api/conversations/g1/messages"_s, 200,
                   {{"hasMore", false}, {"messages", messages}});
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    picture.save(&png, "PNG");
    // Each photo has its own address, so a picture kept for one cannot stand in for the other.
    for (const char *id : {"pic20", "pic60"})
        backend.on("GET", u"/chat/api/attachments/"_s + QString::fromLatin1(id),
                   [&](const auto &, auto r) {
                       // Slow enough that scrolling away leaves loads unfinished.
                       r.after(120ms,
                               [&](auto later) { later.bytes(200, png.data(), "image/png"); });
                   });
    qml->engine().addImageProvider(u"auth"_s, new velto::core::AuthImageProvider(*client));
    ASSERT_TRUE(load());
    QQuickItem *list = qml->item(u"messageList"_s);
    // Finds the picture by its address, not by name. Null when the row is not built, is hidden, or
    // shows no picture from the provider.
    const auto photoOf = [&](const QString &id) -> QQuickItem * {
        QQuickItem *row = qml->item(u"message-"_s + id);
        if (!row || !row->isVisible())
            return nullptr;
        for (QQuickItem *item : row->findChildren<QQuickItem *>())
            if (item->property("source").toString().startsWith(u"image://auth/"_s))
                return item;
        return nullptr;
    };
    // Called by name because the list's C++ class is not public.
    const auto showRow = [&](int modelRow) {
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, modelRow),
                                  Q_ARG(int, 1 /* Center */));
    };
    // Rows count from the newest: m60 is row 19, m20 row 59.
    for (int round = 0; round < 3; ++round) {
        // The rows follow from 80 messages counted from the newest: 79 - 60 is 19 and 79 - 20 is
        // 59.
        for (const auto &[id, row] : {std::pair{u"m60"_s, 19}, std::pair{u"m20"_s, 59}}) {
            // Away while the picture is still on its way, and back.
            showRow(row);
            // Shorter than the 120 ms the answer takes, so the row is left with its picture still
            // on the way.
            QTest::qWait(30);
            // To the newest end and then to the oldest, so the row is out of view on both sides
            // and may be handed to other messages in between.
            showRow(0);
            showRow(79);
            QTest::qWait(30);
            showRow(row);
            // Status 1 is Image.Ready. On a failure the message shows the status, or -1 when the
            // row had no picture item at all.
            ASSERT_TRUE(qml->waitFor([&] {
                QQuickItem *photo = photoOf(id);
                return photo && photo->property("status").toInt() == 1;
            })) << id.toStdString()
                << " round " << round << " status "
                << (photoOf(id) ? photoOf(id)->property("status").toInt() : -1);
            // Leaves the photo again, so that the next round meets a row whose picture had already
            // been shown once.
            showRow(0);
            showRow(79);
        }
    }
}

} // namespace

// The composer's emoji picker: its backspace key takes the whole emoji before the cursor, and a
// held emoji offers its skin tones, the chosen one written into the text.
// A way back while the expression panel is open closes the panel, and the conversation stays;
// the next way back is the page's again.
TEST_F(ConvViewTest, AWayBackClosesTheOpenPanelFirst)
{
    // Asks for the way back three times: before the panel is open, while it is open, and after it
    // has closed.
    backend.onJson("GET", u"/chat/api/conversations/g1/messages"_s, 200, lunchQuestion());
    ASSERT_TRUE(load());
    QQuickItem *panel = qml->item(u"panelArea"_s);
    ASSERT_NE(panel, nullptr);
    // False means that no layer on the page wanted the way back, so it is left to whatever is
    // around the page.
    EXPECT_FALSE(velto::core::BackLayer::requestTop());
    QMetaObject::invokeMethod(qml->item(u"emojiButton"_s), "clicked");
    ASSERT_TRUE(qml->waitFor([&] { return panel->isVisible(); }));
    // True means that it was used up here, by closing the panel, and so must not also leave the
    // conversation.
    EXPECT_TRUE(velto::core::BackLayer::requestTop());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_NE(state(), nullptr);
    // The layer has to go together with the panel; left behind, it would swallow the next way back
    // for nothing.
    EXPECT_FALSE(velto::core::BackLayer::requestTop());
}

// Works on the text by its UTF-16 units, where one emoji with a tone takes four.
TEST_F(ConvViewTest, TheComposersEmojiBackspaceAndSkinTones)
{
    backend.onJson("GET", u"/chat/api/conversations/g1/messages"_s, 200, lunchQuestion());
    ASSERT_TRUE(load());
    QQuickItem *input = qml->item(u"composerInput"_s);
    ASSERT_TRUE(input);
    input->setProperty("text", u"ab👍\U0001F3FD"_s);
    // The position behind the whole text: a and b take one unit each, the thumb two and its tone
    // two, which makes 6.
    input->setProperty("cursorPosition", 6);
    QObject *composer = input;
    // Climbs from the input to the object that has openPanel(). indexOfMethod() gives a negative
    // number for an object without it, and the climb ends with null if none has it.
    while (composer && composer->metaObject()->indexOfMethod("openPanel(QString)") < 0)
        composer = composer->parent();
    ASSERT_TRUE(composer);
    QMetaObject::invokeMethod(composer, "openPanel", Q_ARG(QString, u"emoji"_s));
    QQuickItem *backspace = nullptr;
    ASSERT_TRUE(qml->waitFor([&] {
        backspace = qml->item(u"emojiBackspace"_s);
        return backspace && backspace->isVisible();
    }));
    QMetaObject::invokeMethod(backspace, "clicked");
    // One press took the thumb and its tone together, four units. Removing fewer would leave a
    // thumb without its tone or half of a character.
    EXPECT_EQ(input->property("text").toString(), u"ab"_s);
    QMetaObject::invokeMethod(backspace, "clicked");
    EXPECT_EQ(input->property("text").toString(), u"a"_s);

    // A thumb held in the people's category: its own form and five tones.
    auto *picker = qobject_cast<QQuickItem *>(qml->find(u"emojiRow"_s));
    ASSERT_TRUE(picker);
    QQuickItem *grid = QmlSmoke::findItem(picker, u"emojiGrid"_s);
    QQuickItem *thumb = nullptr;
    // Each tab lists its emoji, so the right category is found by its content and does not depend
    // on the order of the tabs.
    const QVariantList tabs = picker->property("tabs").toList();
    for (int i = 0; i < tabs.size() && !thumb; ++i) {
        if (!tabs[i].toMap().value(u"emoji"_s).toStringList().contains(u"👍"_s))
            continue;
        picker->setProperty("current", i);
        // Switching the tab fills the grid a little later, and cells exist only around the visible
        // part, so the thumb is waited for.
        ASSERT_TRUE(qml->waitFor([&] {
            for (QQuickItem *child :
                 grid->property("contentItem").value<QQuickItem *>()->childItems()) {
                if (child->property("modelData").toString() == u"👍"_s)
                    thumb = child;
            }
            return thumb != nullptr;
        }));
    }
    ASSERT_TRUE(thumb);
    // Brings the thumb to the top of the grid (mode 0 is Beginning), so that the tones have a cell
    // in view to open from.
    QMetaObject::invokeMethod(grid, "positionViewAtIndex",
                              Q_ARG(int, grid->property("model").toStringList().indexOf(u"👍"_s)),
                              Q_ARG(int, 0));
    QMetaObject::invokeMethod(thumb, "pressAndHold");
    QObject *tones = qml->find(u"emojiTones"_s);
    ASSERT_TRUE(tones);
    ASSERT_TRUE(qml->waitFor([&] { return tones->property("opened").toBool(); }));
    // The plain form first and then the five tones, so the last is number 5.
    EXPECT_EQ(tones->property("forms").toStringList().size(), 6);
    qml->keepScreenshot(u"conversation-emoji-tones"_s);
    QQuickItem *dark = qml->item(u"emojiTone5"_s);
    ASSERT_TRUE(dark);
    QMetaObject::invokeMethod(dark, "clicked");
    // Written at the cursor, behind the "a" that the two backspaces left, as one emoji together
    // with its tone.
    EXPECT_EQ(input->property("text").toString(), u"a👍\U0001F3FF"_s);
    // The popup may still be fading out, so it is enough that it is either hidden or no longer
    // open.
    EXPECT_FALSE(tones->property("visible").toBool() && tones->property("opened").toBool());
}

// Runs a table of widths and texts over one open page, then tries the camera button and the reply
// banner on it.
TEST_F(ConvViewTest, ComposerButtonsFollowTheTextAndTheScreenWidth)
{
    backend.onJson("GET", u"/chat/api/conversations/g1/messages"_s, 200, lunchQuestion());
    ASSERT_TRUE(load());
    QQuickItem *screen = qml->item(u"conversationScreen"_s);
    QQuickItem *input = qml->item(u"composerInput"_s);
    ASSERT_TRUE(screen && input);
    const auto shown = [&](const char16_t *name) {
        return qml->item(QString::fromUtf16(name))->isVisible();
    };
    // A row of the table: the width and the text to set, the buttons expected to show, and the tip
    // expected on the send button.
    struct Case
    {
        qreal width;
        const char *text;
        bool attach, camera, sticker;
        const char16_t *send;
    };
    // The camera needs 340 of width and an empty input; the sticker button stays beside typed
    // text only from 380; blanks count as empty.
    const std::vector<Case> cases = {
        {720, "", true, true, true, u"Rekam pesan suara"},
        {720, "halo", false, false, true, u"Kirim"},
        {379, "  ", true, true, true, u"Rekam pesan suara"},
        {379, "halo", false, false, false, u"Kirim"},
        {339, "", true, false, true, u"Rekam pesan suara"},
    };
    // The rows sit around the bounds. At 379 the sticker button shows for two blanks but not for
    // "halo", as 379 is one short of 380. At 339 the camera is gone even with an empty input, one
    // short of 340.
    for (const Case &c : cases) {
        // The width is set on the screen item and the window keeps its size, so the buttons must
        // go by the room the screen has.
        screen->setWidth(c.width);
        input->setProperty("text", QString::fromUtf8(c.text));
        EXPECT_EQ(shown(u"attachButton"), c.attach) << c.width << c.text;
        EXPECT_EQ(shown(u"cameraButton"), c.camera) << c.width << c.text;
        EXPECT_EQ(shown(u"stickerButton"), c.sticker) << c.width << c.text;
        // One button does both jobs, and its tip tells which: recording while the input counts as
        // empty, sending otherwise.
        EXPECT_EQ(qml->item(u"sendButton"_s)->property("tip").toString(),
                  QString::fromUtf16(c.send))
            << c.width << c.text;
    }

    // This computer has no camera: the button says so as a failure, as the attachment sheet's
    // camera does.
    camera.present = false;
    // Empty and wide again, since the last row of the table left a width at which the camera
    // button is hidden.
    input->setProperty("text", QString());
    screen->setWidth(720);
    // From here on this local hides the fixture's camera, so its present flag had to be cleared
    // before this line.
    QQuickItem *camera = qml->item(u"cameraButton"_s);
    QTest::mouseClick(
        qml->window(), Qt::LeftButton, {},
        camera->mapToScene(QPointF(camera->width() / 2, camera->height() / 2)).toPoint());
    // The toast comes after the click has returned, so up to five seconds are allowed for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !errors.isEmpty(); }, 5000));
    EXPECT_EQ(errors,
              QStringList{u"Kamera tidak tersedia di komputer ini. Pilih foto dari galeri."_s});
    // The text must come as an error; as a plain note it would land in this list.
    EXPECT_TRUE(notes.isEmpty());

    // Replying: the banner names whom the message answers.
    state()->replyTo(u"m1"_s);
    // The name is that of the sender of m1, the message being answered.
    EXPECT_EQ(qml->item(u"composerStripTitle"_s)->property("text").toString(), u"Membalas Ayu"_s);
    EXPECT_EQ(qml->item(u"cancelStrip"_s)->property("tip").toString(), u"Batal membalas"_s);
}

// A group has one button for calls, and it asks the server for a meeting link; the one for voice
// stays hidden.
TEST_F(ConvViewTest, TheVideoButtonOfAGroupAsksForItsMeetingLink)
{
    backend.onJson("GET", u"/chat/api/conversations/g1/messages"_s, 200, lunchQuestion());
    backend.onJson("POST", u"/chat/api/conversations/g1/group-call"_s, 200,
                   {{"joinUrl", "https://meet.example/r"}});
    ASSERT_TRUE(load());
    QQuickItem *video = qml->item(u"videoCallButton"_s);
    ASSERT_TRUE(video && video->isVisible());
    EXPECT_FALSE(qml->item(u"audioCallButton"_s)->isVisible());
    QTest::mouseClick(
        qml->window(), Qt::LeftButton, {},
        video->mapToScene(QPointF(video->width() / 2, video->height() / 2)).toPoint());
    // Looks for the request itself. What is done with the link in the answer is not checked here.
    EXPECT_TRUE(qml->waitFor([&] {
        for (const auto &r : backend.requests())
            if (r.method == "POST" && r.path == u"/chat/api/conversations/g1/group-call"_s)
                return true;
        return false;
    }));
}

// Without the right to send, the notice takes the place of the input and does not stand beside it.
TEST_F(ConvViewTest, AMemberWithoutTheSendRightSeesOnlyTheNotice)
{
    backend.onJson("GET", u"/chat/api/conversations/g1/messages"_s, 200, lunchQuestion());
    // Registered after the fixture's own profile for g1 and before the load, so the page reads
    // this one, in which "me" is the only member and may not send.
    backend.onJson("GET", u"/chat/api/conversations/g1/profile"_s, 200,
                   Json::parse(R"({"conversation": {"id": "g1", "type": "group"},
                                   "members": [{"id": "me", "canSend": false}]})"));
    ASSERT_TRUE(load());
    EXPECT_TRUE(qml->item(u"composerNotice"_s)->isVisible());
    EXPECT_FALSE(qml->item(u"composerInput"_s)->isVisible());
}
