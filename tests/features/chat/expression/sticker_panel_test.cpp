/*
 * Checks the functions that read and compare sticker items on plain JSON, then the sticker browser
 * and the GIF search on top of a loaded conversation and a test backend. The fixture installs the
 * sticker API and the toast callbacks process-wide before a panel exists and takes them away again
 * afterwards. A panel starts loading when setConv gives it the conversation, and what it sends
 * ends as a POST on kMessages, which sent() reads back. Preferences outlive a panel: they carry
 * the library and the last tab to the next one until the session is reset.
 */
#include "features/chat/expression/sticker_api.h"
#include "features/chat/expression/sticker_items.h"
#include "features/chat/expression/sticker_panel_state.h"

#include "core/prefs.h"
#include "core/session_scope.h"
#include "features/chat/chat_outbox.h"
#include "features/chat/chat_realtime.h"
#include "features/chat/chat_shell.h"
#include "features/chat/conversation_screen_state.h"
#include "tests/features/chat/chat_test_fixture.h"

#include <nlohmann/json.hpp>

#include <QSignalSpy>

#include <QTest>
#include <limits>

using namespace Qt::Literals::StringLiterals;
using velto::chat::ChatShell;
using velto::chat::ConversationScreenState;
using velto::chat::ExpressionTabs;
using velto::chat::GifSearchState;
using velto::chat::StickerBrowserState;
using velto::core::Json;
namespace stickers = velto::chat::stickers;

namespace sticker_panel_test {

const QString kMessages = u"/chat/api/conversations/k1/messages"_s;

TEST(StickerItems, PayloadsKeepOnlyWhatTravels)
{
    // A map without a kind is a pack sticker: exactly four keys, the id null when missing.
    EXPECT_EQ(stickers::payload({{"url", "u1"}, {"emojis", "👍"}, {"preview", "p"}}),
              Json({{"kind", "pack"}, {"stickerId", nullptr}, {"url", "u1"}, {"animated", false}}));
    // A GIF without a preview shows its address, and keeps its provider fields.
    const Json gif =
        stickers::fromGif({{"url", "g.gif"}, {"giphyId", "g1"}, {"title", "halo"}}, false);
    EXPECT_EQ(stickers::preview(gif), u"g.gif"_s);
    EXPECT_EQ(stickers::payload(gif), Json({{"kind", "gif"},
                                            {"url", "g.gif"},
                                            {"preview", "g.gif"},
                                            {"giphyId", "g1"},
                                            {"title", "halo"}}));
    // Empty emojis are left out of a pack sticker; a null key is not carried.
    EXPECT_FALSE(
        stickers::fromSticker({{"id", "s1"}, {"url", "u"}, {"emojis", ""}}).contains("emojis"));
    EXPECT_FALSE(stickers::toJson({{"url", "u"}, {"key", nullptr}}).contains("key"));
}

TEST(StickerItems, FavouritesMatchByIdThenKeyThenProviderThenAddress)
{
    struct Case
    {
        Json a;
        Json b;
        bool same;
        const char *why;
    };
    // Ids decide before addresses: the first pair shares an address and still differs. The address
    // is compared across kinds when there is no id on both sides to go by, as in the third pair.
    // Two empty addresses do not match, or items without an address would all count as one
    // favourite.
    const Case cases[] = {
        {{{"stickerId", "1"}, {"url", "x"}},
         {{"stickerId", "2"}, {"url", "x"}},
         false,
         "pack stickers with different ids"},
        {{{"kind", "gif"}, {"giphyId", "g"}, {"url", "a"}},
         {{"kind", "gif"}, {"giphyId", "g"}, {"url", "b"}},
         true,
         "same provider id"},
        {{{"kind", "gif"}, {"url", "x"}},
         {{"stickerId", "1"}, {"url", "x"}},
         true,
         "a GIF without provider id and a sticker at one address"},
        {{{"kind", "gif"}, {"url", ""}}, {{"kind", "gif"}, {"url", ""}}, false, "no address"},
        {{{"key", "k"}, {"url", "a"}}, {{"key", "k"}, {"url", "b"}}, true, "same key"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(stickers::sameAs(c.a, c.b), c.same) << c.why;
    // The key is the kind, a colon and what identifies the item: the address here, as there is no
    // id, and the sticker id in the next line, where the missing kind is read as pack.
    EXPECT_EQ(stickers::key({{"kind", "remote"}, {"url", "u"}}), u"remote:u"_s);
    EXPECT_EQ(stickers::key({{"stickerId", "7"}}), u"pack:7"_s);
}

TEST(StickerItems, PacksAndLimitsReadWhatTheyCanAndFallBackOnTheRest)
{
    // The count as the server says it, truncated, even beyond its list; else the raw list's
    // length; a count too large for the program is held at the largest it can count.
    const Json twoStickers = Json::array({{{"id", "a"}, {"url", "a.png"}}, "bukan peta"});
    // The second entry of the list is not an object but still counts towards its length, hence 2.
    // A count given as text, "7", is ignored in favour of the list, while 2.9 becomes 2. The last
    // two values do not fit an int, and converting such a double unchecked is undefined behaviour
    // in C++, so they have to be bounded first.
    const struct
    {
        Json pack;
        int count;
    } counts[] = {
        {{{"stickers", twoStickers}}, 2},
        {{{"count", 5}, {"stickers", twoStickers}}, 5},
        {{{"count", 2.9}}, 2},
        {{{"count", "7"}, {"stickers", twoStickers}}, 2},
        {{{"count", nullptr}}, 0},
        {{{"count", 1e12}}, std::numeric_limits<int>::max()},
        {{{"count", 18446744073709551615ull}}, std::numeric_limits<int>::max()},
    };
    for (const auto &c : counts)
        EXPECT_EQ(stickers::packCount(c.pack), c.count) << c.pack.dump();

    // An empty tray address counts as missing, so the first sticker's picture stands in. Without
    // stickers there is nothing to fall back on and the result is empty.
    EXPECT_EQ(stickers::trayUrl({{"trayUrl", ""}, {"stickers", twoStickers}}), u"a.png"_s);
    EXPECT_EQ(stickers::trayUrl({{"trayUrl", "t.png"}, {"stickers", twoStickers}}), u"t.png"_s);
    EXPECT_EQ(stickers::trayUrl({{"trayUrl", ""}}), QString());
    EXPECT_EQ(stickers::packName(Json::object()), u"Paket stiker"_s);
    EXPECT_EQ(stickers::packSource(Json::object()), u"custom"_s);

    // Without limits from the server the defaults apply: 120 stickers, 1.5 MiB (1.5 × 1,048,576
    // bytes) and 50 packs. A null in place of the limits is treated like none at all.
    EXPECT_EQ(stickers::maxPerPack(Json::object()), 120);
    EXPECT_EQ(stickers::maxBytes(Json::object()), 1'572'864);
    EXPECT_EQ(stickers::maxPacksPerUser({{"limits", nullptr}}), 50);
    const Json large{
        {"limits", {{"maxPerPack", 1e20}, {"maxBytes", 3e9}, {"maxPacksPerUser", "banyak"}}}};
    // Each limit is read by itself: 1e20 is held at the largest int, while the text "banyak" makes
    // that one limit fall back to 50. The 3e9 bytes exceed an int, about 2.1e9, so maxBytes has to
    // return a wider type.
    EXPECT_EQ(stickers::maxPerPack(large), std::numeric_limits<int>::max());
    EXPECT_EQ(stickers::maxBytes(large), 3'000'000'000LL);
    EXPECT_EQ(stickers::maxPacksPerUser(large), 50);
}

TEST(StickerItems, ARememberedTabTheLibraryLacksFallsBack)
{
    const Json packs{{"packs", {{{"id", "p1"}}, {{"id", "p2"}}}}};
    Json withRecents = packs;
    withRecents["recents"] = {{{"url", "r"}}};
    // The order of choice is the remembered tab if the library has it, then the recent stickers if
    // there are some, then the first pack, and the favourites when there is nothing else.
    EXPECT_EQ(stickers::ensureTab(packs, u"pack:p2"_s), u"pack:p2"_s);
    EXPECT_EQ(stickers::ensureTab(withRecents, u"pack:gone"_s), u"recent"_s);
    EXPECT_EQ(stickers::ensureTab(packs, u"gif"_s), u"pack:p1"_s);
    EXPECT_EQ(stickers::ensureTab(Json::object(), u""_s), u"fav"_s);
}

class StickerPanelTest : public velto::chat::test::ChatFixture
{
protected:
    StickerPanelTest()
    {
        backend.onJson("GET", u"/chat/api/me"_s, 200, {{"user", {{"id", "me"}, {"name", "Dewi"}}}});
        backend.onJson("POST", u"/chat/ws-ticket"_s, 200, {{"enabled", false}});
        backend.onJson("POST", u"/chat/api/conversations/k1/read"_s, 200, {{"ok", true}});
        backend.onJson("GET", u"/chat/api/conversations/k1/profile"_s, 200,
                       {{"conversation", {{"id", "k1"}, {"type", "direct"}, {"name", "Ayu"}}}});
        backend.onJson("GET", kMessages, 200, {{"messages", Json::array()}, {"hasMore", false}});
        // Echoes type, body and metadata, so the conversation gets back the message it posted. The
        // id is the same for each message, which is enough for tests that send just one.
        backend.on("POST", kMessages, [](const auto &request, velto::test::Responder r) {
            const Json body = request.json();
            r.json(200, {{"message",
                          {{"id", "s1"},
                           {"conversationId", "k1"},
                           {"senderId", "me"},
                           {"type", body.value("type", "text")},
                           {"body", body.value("body", Json())},
                           {"metadata", body.value("metadata", Json::object())},
                           {"createdAt", "2026-03-02T08:00:00Z"}}}});
        });
        // Both kinds of toast go into one list, so a test tells them apart by their text. The
        // callbacks capture this and must not outlive the fixture; the destructor replaces them.
        ChatShell::instance().errorToast = [this](const QString &text) { toasts << text; };
        ChatShell::instance().infoToast = [this](const QString &text) { toasts << text; };
        stickerApi =
            std::make_unique<velto::chat::StickerApi>(*client, *api, [] { return u"me"_s; });
        // Hands over a plain pointer while stickerApi keeps the ownership, so the destructor has
        // to clear it before the members are destroyed.
        velto::chat::StickerApi::setInstance(stickerApi.get());
        realtime = std::make_unique<velto::chat::ChatRealtime>(*api);
        outbox = std::make_unique<velto::chat::ChatOutbox>(
            *api, [] { return std::optional<QString>(u"acc"_s); });
        // Takes references to realtime and outbox, so both must exist first and stay until the
        // conversation is gone.
        conv = std::make_unique<ConversationScreenState>(*api, *realtime, *outbox);
        conv->setConversationId(u"k1"_s);
        // Waits for the conversation to finish its start, so its own first requests do not mix
        // with those a test sets off.
        velto::test::await(conv->init());
    }
    // The order matters: the conversation goes first because it refers to realtime and outbox,
    // then realtime is stopped while the fixture is still whole. The shell and the API pointer are
    // cleared last, before the objects they lead to are destroyed with the members.
    ~StickerPanelTest() override
    {
        conv.reset();
        velto::test::await(realtime->stop());
        ChatShell::instance() = {};
        velto::chat::StickerApi::setInstance(nullptr);
    }
    // Gives the posted messages in the order of the backend's request list. The method is checked
    // as well because the message list is fetched from the same path.
    [[nodiscard]] std::vector<Json> sent() const
    {
        std::vector<Json> out;
        for (const auto &r : backend.requests())
            if (r.method == "POST" && r.path == kMessages)
                out.push_back(r.json());
        return out;
    }
    [[nodiscard]] int count(const QString &path) const
    {
        int n = 0;
        for (const auto &r : backend.requests())
            n += r.path == path ? 1 : 0;
        return n;
    }
    // One pack with a still sticker and an animated one that has no address. Favourites and recent
    // stickers are empty, so a panel without a remembered tab opens on pack:p1. The pack states no
    // count, so its header has to use the length of the list.
    static Json library()
    {
        return {{"packs",
                 {{{"id", "p1"},
                   {"name", "Kantor"},
                   {"publisher", "Tim"},
                   {"stickers",
                    {{{"id", "s1"}, {"url", "http://x/s1.png"}, {"emojis", "👍"}},
                     {{"id", "s2"}, {"url", ""}, {"animated", true}}}}}}},
                {"favorites", Json::array()},
                {"recents", Json::array()},
                {"gifs", {{"configured", true}, {"provider", "tenor"}}}};
    }

    QStringList toasts;
    std::unique_ptr<velto::chat::StickerApi> stickerApi;
    std::unique_ptr<velto::chat::ChatRealtime> realtime;
    std::unique_ptr<velto::chat::ChatOutbox> outbox;
    std::unique_ptr<ConversationScreenState> conv;
};

TEST_F(StickerPanelTest, TheLastTabIsRememberedAndDefaultsToStickers)
{
    EXPECT_EQ(ExpressionTabs::lastTab(), u"sticker"_s);
    ExpressionTabs::rememberTab(u"gif"_s);
    EXPECT_EQ(ExpressionTabs::lastTab(), u"gif"_s);
    // Writes past rememberTab, straight to the key that lastTab reads. A stored value that is not
    // a known tab is treated as if nothing were stored.
    velto::core::Prefs::instance().setText(u"chat_expression_tab"_s, u"bingkai"_s);
    EXPECT_EQ(ExpressionTabs::lastTab(), u"sticker"_s);
}

TEST_F(StickerPanelTest, SignOutForgetsTheStoredLibraryAndTab)
{
    backend.onJson("GET", u"/chat/api/sticker-packs"_s, 200, library());
    {
        // The inner block ends this browser before the reset, so the checks after it concern the
        // stored values and not a panel that still holds the library.
        StickerBrowserState browser;
        browser.setConv(conv.get());
        ASSERT_TRUE(QTest::qWaitFor([&] { return browser.hasLibrary() && !browser.loading(); }));
    }
    auto &prefs = velto::core::Prefs::instance();
    // Set by hand because the browser above selected no tab; it is enough that the key holds
    // something for the reset to remove.
    prefs.setText(u"chat_sticker_last_tab"_s, u"favorites"_s);
    ASSERT_TRUE(prefs.text(u"chat_sticker_library_v1"_s).has_value());
    velto::core::SessionScope::instance().reset();
    EXPECT_FALSE(prefs.text(u"chat_sticker_library_v1"_s).has_value());
    EXPECT_FALSE(prefs.text(u"chat_sticker_last_tab"_s).has_value());
    // The next user's panel shows nothing of the last one's before the server answers.
    backend.onJson("GET", u"/chat/api/sticker-packs"_s, 500, {{"error", "x"}});
    // The server now answers with an error, so a library could reach this panel from the
    // preferences alone.
    StickerBrowserState browser;
    browser.setConv(conv.get());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !browser.loading(); }));
    EXPECT_FALSE(browser.hasLibrary());
}

// A first load that fails says why, in the server's words or, when it gives none, its own.
TEST_F(StickerPanelTest, AFirstLoadThatFailsAlwaysHasAnErrorToShow)
{
    // An empty message counts as none and gives the panel's own text, so the view does not show a
    // blank error.
    const std::pair<Json, const char16_t *> cases[] = {
        {{{"error", "Server sibuk"}}, u"Server sibuk"},
        {{{"error", ""}}, u"Gagal memuat stiker."},
    };
    for (const auto &[answer, text] : cases) {
        backend.onJson("GET", u"/chat/api/sticker-packs"_s, 500, answer);
        StickerBrowserState browser;
        browser.setConv(conv.get());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !browser.loading(); }));
        EXPECT_FALSE(browser.hasLibrary());
        EXPECT_EQ(browser.error(), QString::fromUtf16(text));
    }
}

TEST_F(StickerPanelTest, PackStickersAreSentAndFavouritedAsTheServerSays)
{
    backend.onJson("GET", u"/chat/api/sticker-packs"_s, 200, library());
    backend.on("POST", u"/chat/api/stickers/favorites"_s, [](const auto &request, auto r) {
        // Returns the flag it was asked to set, so the star and the favourites list can follow the
        // answer instead of the click.
        r.json(200, {{"favorite", request.json().value("favorite", false)}, {"key", "pack:s1"}});
    });
    StickerBrowserState browser;
    browser.setConv(conv.get());
    ASSERT_TRUE(QTest::qWaitFor([&] { return browser.hasLibrary() && !browser.loading(); }));
    // No recent stickers: the first pack opens, with its header.
    EXPECT_EQ(browser.current(), u"pack:p1"_s);
    // Publisher and count are joined by a dot. The 2 is the length of the list and includes the
    // sticker without an address.
    EXPECT_EQ(browser.pack().value(u"detail"_s).toString(), u"Tim · 2 stiker"_s);
    EXPECT_EQ(browser.items().first().toMap().value(u"label"_s).toString(), u"Stiker 👍"_s);
    // An animated sticker plays in the grid; a still one is decoded at its cell's size.
    EXPECT_FALSE(browser.items().at(0).toMap().value(u"animated"_s).toBool());
    EXPECT_TRUE(browser.items().at(1).toMap().value(u"animated"_s).toBool());

    browser.send(1); // no address: not sent
    // Comes second on purpose: had the sticker without an address been sent as well, it would be
    // the first message and fail the checks below.
    browser.send(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sent().size() == 1; }));
    const Json message = sent().front();
    EXPECT_EQ(message["type"], "sticker");
    EXPECT_EQ(message["body"], "http://x/s1.png");
    // The payload and the address it is shown from; the order of the keys does not matter.
    EXPECT_EQ(nlohmann::json::parse(message["metadata"].dump()),
              nlohmann::json({{"kind", "pack"},
                              {"stickerId", "s1"},
                              {"url", "http://x/s1.png"},
                              {"animated", false},
                              {"stickerUrl", "http://x/s1.png"}}));

    browser.toggleFavourite(0);
    // The toast marks the end of the request. Only then are the star and the favourites looked at,
    // as they change with the answer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.contains(u"Ditambahkan ke favorit"_s); }));
    EXPECT_TRUE(browser.items().first().toMap().value(u"favourite"_s).toBool());
    browser.select(u"fav"_s);
    ASSERT_EQ(browser.items().size(), 1);

    // A later failing refresh keeps what is shown and shows no error.
    backend.onJson("GET", u"/chat/api/sticker-packs"_s, 500, {{"error", "rusak"}});
    // Awaited directly, so the failed refresh is over before the checks. Compare a failed first
    // load, which has nothing to show and does set an error.
    velto::test::await(browser.load());
    EXPECT_TRUE(browser.hasLibrary());
    EXPECT_TRUE(browser.error().isEmpty());
    EXPECT_EQ(browser.current(), u"fav"_s);
    // The next panel shows the stored library at once, on the remembered tab.
    StickerBrowserState next;
    next.setConv(conv.get());
    // Checked without a wait, so the library has to be read from the preferences within setConv.
    // The tab was stored by the earlier select, and the server still answers with an error.
    EXPECT_TRUE(next.hasLibrary());
    EXPECT_EQ(next.current(), u"fav"_s);
}

TEST_F(StickerPanelTest, OnlyStickersOfAnEditablePackCanBeDeleted)
{
    velto::core::SessionScope::instance().reset(); // no library kept from an earlier test
    // Builds a sticker as the recent and favourite lists hold it: it names no pack, so the browser
    // must find the pack through the sticker id.
    const auto recent = [](const char *id) {
        return Json{{"kind", "pack"}, {"stickerId", id}, {"url", std::string("http://x/") + id}};
    };
    backend.onJson(
        "GET", u"/chat/api/sticker-packs"_s, 200,
        {{"packs",
          {{{"id", "mine"},
            {"name", "Punya saya"},
            {"editable", true},
            {"count", 2},
            {"stickers",
             {{{"id", "a"}, {"url", "http://x/a"}}, {{"id", "b"}, {"url", "http://x/b"}}}}},
           {{"id", "team"},
            {"name", "Tim"},
            {"stickers", {{{"id", "c"}, {"url", "http://x/c"}}}}}}},
         {"favorites", Json::array({recent("a")})},
         // "z" is in no pack.
         {"recents", Json::array({recent("a"), recent("c"), recent("z")})}});
    StickerBrowserState browser;
    browser.setConv(conv.get());
    ASSERT_TRUE(QTest::qWaitFor([&] { return browser.hasLibrary() && !browser.loading(); }));
    // Collects one field of the stickers on display, in their order. It asks the browser anew on
    // each call, so it follows a change of tab or a deletion.
    const auto column = [&](const QString &key) {
        QVariantList out;
        for (const QVariant &item : browser.items())
            out << item.toMap().value(key);
        return out;
    };
    ASSERT_EQ(browser.current(), u"recent"_s);
    // Sticker "a" lies in the editable pack, "c" in one without the editable flag and "z" in none,
    // so only the first can be deleted.
    EXPECT_EQ(column(u"deletable"_s), (QVariantList{true, false, false}));
    EXPECT_EQ(column(u"packName"_s).first().toString(), u"Punya saya"_s);

    backend.onJson("DELETE", u"/chat/api/stickers/c"_s, 403, {{"error", "Tidak boleh"}});
    // Index 1 is "c". The request is sent although the sticker is not marked deletable, and the
    // server's refusal leaves all three in the list: nothing is removed before the server agrees.
    browser.deleteSticker(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.isEmpty(); }));
    EXPECT_EQ(toasts, QStringList{u"Gagal menghapus stiker: Tidak boleh"_s});
    EXPECT_EQ(browser.items().size(), 3);

    backend.onJson("DELETE", u"/chat/api/stickers/a"_s, 200, {{"ok", true}});
    browser.deleteSticker(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.contains(u"Stiker dihapus"_s); }));
    // Gone from the recent stickers, the favourites and its pack, whose count follows.
    EXPECT_EQ(browser.items().size(), 2);
    browser.select(u"fav"_s);
    EXPECT_TRUE(browser.items().isEmpty());
    browser.select(u"pack:mine"_s);
    EXPECT_EQ(column(u"deletable"_s), (QVariantList{true}));
    // The pack came with a stated count of 2, which takes precedence over the length of the list.
    // It has to be lowered along with the list, or the header would still say 2. Without a
    // publisher the dot is left out too.
    EXPECT_EQ(browser.pack().value(u"detail"_s).toString(), u"1 stiker"_s);
}

TEST_F(StickerPanelTest, GifSearchWaitsForTypingAndDropsStaleAnswers)
{
    // Keeps each search text with its open responder, so the test decides when and in which order
    // the answers go out.
    std::vector<std::pair<QString, velto::test::Responder>> pending;
    backend.on("GET", u"/chat/api/gifs"_s, [&](const auto &request, velto::test::Responder r) {
        pending.emplace_back(request.query.queryItemValue(u"q"_s), r);
    });
    GifSearchState gifs;
    gifs.setConv(conv.get());
    // Setting the conversation starts a search with empty text by itself; it stays unanswered and
    // becomes the stale one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pending.size() == 1; }));
    // The four texts follow each other without an event loop pass, as in quick typing, so just the
    // last is searched for, with its outer spaces removed.
    for (const QString &text : {u"t"_s, u"te"_s, u"ter"_s, u"  terima "_s})
        gifs.setQuery(text);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pending.size() == 2; }));
    // Waits longer than the typing delay, so a late request for one of the earlier texts would
    // show up in the count.
    QTest::qWait(GifSearchState::kDebounceMs + 100);
    ASSERT_EQ(pending.size(), 2u) << "one request after the typing stopped";
    EXPECT_EQ(pending[1].first, u"terima"_s);

    // The first (empty) search answers after the newer one started: dropped.
    pending[0].second.json(200, {{"items", {{{"url", "old.gif"}}}}, {"configured", true}});
    pending[1].second.json(
        200,
        {{"items", {{{"url", "t.gif"}, {"giphyId", "g1"}}}}, {"next", 24}, {"configured", true}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !gifs.loading(); }));
    // The two answers can arrive in either order, so this leaves the old one time to come in. If
    // it were not dropped, the list would hold old.gif, alone or beside t.gif.
    QTest::qWait(50);
    ASSERT_EQ(gifs.items().size(), 1);
    // The answer has no preview, so the cell shows the GIF's own address.
    EXPECT_EQ(gifs.items().first().toMap().value(u"picture"_s).toString(), u"t.gif"_s);
    EXPECT_TRUE(gifs.hasMore());

    gifs.send(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sent().size() == 1; }));
    EXPECT_EQ(sent().front()["metadata"]["kind"], "gif");
    EXPECT_EQ(sent().front()["metadata"]["giphyId"], "g1");

    // An empty page ends paging; a server without a GIF service says so.
    gifs.loadMore();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pending.size() == 3; }));
    // The answer names a next position, 48, yet holds no items. The empty page counts for more,
    // otherwise scrolling on would keep asking for pages with nothing in them.
    pending[2].second.json(200, {{"items", Json::array()}, {"next", 48}, {"configured", false}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !gifs.loading(); }));
    EXPECT_FALSE(gifs.hasMore());
    EXPECT_FALSE(gifs.configured());
}

} // namespace sticker_panel_test
