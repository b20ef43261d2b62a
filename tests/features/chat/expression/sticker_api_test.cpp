/*
 * Checks StickerApi against a fake server: fetching and storing the library, uploading and adding
 * files, changing packs and favourites, and searching GIFs. The library lives in memory with a
 * copy in Prefs tied to its user, and successful changes are applied to the copy in memory without
 * a new fetch. Several tests hold or delay replies to make the order of events visible. Others
 * write the stored copy by hand, which must happen before the StickerApi that reads it is asked.
 */
#include "features/chat/expression/sticker_api.h"

#include "core/api/api_exception.h"
#include "core/prefs.h"
#include "core/session_scope.h"
#include "features/chat/expression/sticker_items.h"
#include "tests/features/chat/chat_test_fixture.h"

#include <nlohmann/json.hpp>

#include <QFile>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using velto::chat::StickerApi;
using velto::chat::StickerFile;
using velto::core::Json;
using velto::test::Responder;

namespace sticker_api_test {

class StickerApiTest : public velto::chat::test::ChatFixture
{
protected:
    StickerApiTest() { velto::core::SessionScope::instance().reset(); }

    // Returns the JSON bodies of the POST requests to exactly this path, in order of arrival. The
    // path is compared in its encoded form, so an id with a slash needs %2F.
    [[nodiscard]] std::vector<Json> bodies(const QString &path) const
    {
        std::vector<Json> out;
        for (const auto &r : backend.requests())
            if (r.method == "POST" && r.path == path)
                out.push_back(r.json());
        return out;
    }

    QString owner = u"u1"_s;
    // The owner is read through this at each call, so a test can switch users by changing the
    // member above.
    StickerApi stickers{*client, *api, [this] { return owner; }};
};

TEST_F(StickerApiTest, OneFetchIsSharedAndOfflineTheStoredLibraryOfTheSameUserAnswers)
{
    // The counter is compared with its value at the start, since it need not be zero after the
    // reset.
    const int changesAtStart = stickers.changes();
    std::vector<Responder> waiting;
    // The responders are kept unanswered, which holds the fetch open while the second call comes
    // in.
    backend.on("GET", u"/chat/api/sticker-packs"_s,
               [&](const auto &, Responder r) { waiting.push_back(r); });
    auto first = stickers.library();
    auto second = stickers.library(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !waiting.empty(); }));
    // One request has arrived; the extra 50 ms give a wrong second one time to show up.
    QTest::qWait(50);
    ASSERT_EQ(waiting.size(), 1u) << "a refresh asked meanwhile joins the running fetch";
    waiting[0].json(200, {{"packs", {{{"id", "p1"}}}}});
    const auto a = velto::test::await(std::move(first));
    const auto b = velto::test::await(std::move(second));
    EXPECT_EQ(a, b);
    // Two callers were served, but the library changed once.
    EXPECT_EQ(stickers.changes(), changesAtStart + 1);
    // Answered from memory: no second request.
    EXPECT_EQ(velto::test::await(stickers.library()), a);
    EXPECT_EQ(backend.count("GET", u"/chat/api/sticker-packs"_s), 1);

    // The next run starts offline: the stored copy answers, marked as such, and the next call
    // asks the server again.
    StickerApi next{*client, *api, [this] { return owner; }};
    // Dropping the connection gives no HTTP answer at all, which is what being offline looks like
    // to the client.
    backend.on("GET", u"/chat/api/sticker-packs"_s, [](const auto &, Responder r) { r.drop(); });
    const auto stored = velto::test::await(next.library());
    ASSERT_TRUE(stored);
    EXPECT_TRUE(velto::chat::stickers::fromCache(*stored));
    // The owner is stored beside the library to tell users apart and is taken out before the
    // library is handed over.
    EXPECT_FALSE(stored->contains("_owner"));
    EXPECT_EQ(velto::chat::stickers::packs(*stored).size(), 1u);
    const int asked = backend.count("GET", u"/chat/api/sticker-packs"_s);
    velto::test::await(next.library());
    // A stored answer must not settle the matter as a fetched one does. At least one further
    // request is required, not an exact number.
    EXPECT_GT(backend.count("GET", u"/chat/api/sticker-packs"_s), asked);

    // Another user on this computer never sees it; without a stored copy offline fails.
    owner = u"u2"_s;
    StickerApi other{*client, *api, [this] { return owner; }};
    // The copy of u1 is still in Prefs at this point, so it is the comparison of owners that hides
    // it.
    EXPECT_FALSE(other.cached());
    EXPECT_THROW(velto::test::await(other.library()), velto::core::ApiException);
}

// A stored library that cannot be read counts as none: offline then fails as without one, and
// nothing stored, however deep or odd, ends the program.
TEST_F(StickerApiTest, AStoredLibraryThatCannotBeReadIsNone)
{
    backend.on("GET", u"/chat/api/sticker-packs"_s, [](const auto &, Responder r) { r.drop(); });
    // The brackets are balanced, so this is valid JSON 200,000 levels deep. Code that called
    // itself once per level could run out of stack.
    const QString deep = QString(u"["_s).repeated(200'000) + QString(u"]"_s).repeated(200'000);
    const struct
    {
        const char *why;
        QString stored;
    } unreadable[] = {
        {"cut short", u"{\"packs\": [{\"id\""_s},
        {"not an object", u"[1, 2]"_s},
        {"nested beyond reason", deep},
        {"not JSON", u"\xff\xfe bukan json"_s},
    };
    for (const auto &c : unreadable) {
        // The text is stored before a new StickerApi is made for each case, so no library held in
        // memory can answer instead.
        velto::core::Prefs::instance().setText(u"chat_sticker_library_v1"_s, c.stored);
        StickerApi fresh{*client, *api, [] { return u"u1"_s; }};
        EXPECT_FALSE(fresh.cached()) << c.why;
        try {
            velto::test::await(fresh.library());
            ADD_FAILURE() << c.why << ": offline without a readable copy must fail";
        } catch (const velto::core::ApiException &e) {
            // Status 0 means that no HTTP reply came, so the error is the failed connection and
            // not a complaint about the stored text.
            EXPECT_EQ(e.status(), 0) << c.why;
        }
    }
    // Readable but odd: the lists that are not lists are empty.
    velto::core::Prefs::instance().setText(u"chat_sticker_library_v1"_s,
                                           u"{\"packs\": \"x\", \"_owner\": \"u1\"}"_s);
    StickerApi odd{*client, *api, [] { return u"u1"_s; }};
    // The owner matches u1, so the copy is accepted, and packs being a string gives an empty list
    // and no error.
    const auto library = odd.cached();
    ASSERT_TRUE(library);
    EXPECT_TRUE(velto::chat::stickers::fromCache(*library));
    EXPECT_TRUE(velto::chat::stickers::packs(*library).empty());
}

// Uses 66 files so that limits and failures meet: one failed upload leaves 65, which makes batches
// of 30, 30 and 5 with the middle one refused.
TEST_F(StickerApiTest, FilesAreUploadedThreeAtATimeAndAddedInOrderInBatchesOfThirty)
{
    int uploads = 0;
    int running = 0;
    int most = 0;
    std::vector<Responder> held;
    backend.on("POST", u"/chat/api/uploads"_s, [&](const auto &request, Responder r) {
        ++uploads;
        ++running;
        // Keeps the highest number of uploads open at one time, counted from arrival until the
        // reply.
        most = std::max(most, running);
        const QByteArray name = request.multipart().front().filename;
        // File 1 fails; the others answer in reverse order of arrival once three wait.
        if (name == "f1.png") {
            --running;
            return r.json(500, {{"error", "Disk penuh"}});
        }
        // The delay follows the arrival number: the third, fourth and fifth uploads wait 0, 5 and
        // 10 ms. Replies can overtake each other, so a batch built in order of reply would differ
        // from the files' order.
        r.after(std::chrono::milliseconds(uploads % 3 * 5), [&running, name](Responder later) {
            --running;
            later.json(200, {{"attachment", {{"id", "a-" + name.toStdString()}}}});
        });
    });
    const QString path = u"/chat/api/sticker-packs/p%2F1/stickers"_s;
    int batch = 0;
    backend.on("POST", path, [&](const auto &request, Responder r) {
        ++batch;
        if (batch == 2)
            return r.json(422, {{"error", "Paket penuh"}});
        const Json items = request.json()["items"];
        // The first batch adds all its items and also returns two rejections, one without a
        // reason, which must appear as the general word "Ditolak".
        r.json(200,
               {{"added", items},
                {"rejected", batch == 1 ? Json::array({{{"error", "Bukan gambar"}}, Json::object()})
                                        : Json::array()},
                {"pack", {{"id", "p/1"}, {"count", items.size()}}}});
    });
    std::vector<StickerFile> files;
    for (int i = 0; i < 66; ++i) {
        const QString file = env.path(u"f%1.png"_s.arg(i));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("png");
        out.close();
        files.push_back({file, u"f%1.png"_s.arg(i), i == 0 ? u"👍"_s : QString()});
    }
    std::vector<std::pair<int, int>> progress;
    const auto result = velto::test::await(stickers.addStickers(
        u"p/1"_s, files, [&](int done, int total) { progress.emplace_back(done, total); }));
    // Equality checks both sides: never more than three at once, and three really reached.
    EXPECT_EQ(most, 3);
    // Progress is reported once per file, the failed upload included, so it ends at 66 of 66.
    ASSERT_EQ(progress.size(), 66u);
    EXPECT_EQ(progress.back(), std::make_pair(66, 66));
    // 65 uploaded: 30, 30 (refused as a whole) and 5, each in the files' order.
    const auto sent = bodies(path);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0]["items"].size(), 30u);
    EXPECT_EQ(sent[2]["items"].size(), 5u);
    EXPECT_EQ(sent[0]["items"][0], Json({{"attachmentId", "a-f0.png"}, {"emojis", "👍"}}));
    // f1 failed, so f2 moves up to second place. It has no emojis, and the key is then left out
    // instead of being sent empty.
    EXPECT_EQ(sent[0]["items"][1], Json({{"attachmentId", "a-f2.png"}}));
    EXPECT_EQ(sent[2]["items"][4]["attachmentId"], "a-f65.png");
    // The first batch gives 30 and the third 5; the refused one gives nothing.
    EXPECT_EQ(result.added, 35);
    // The failed upload comes first with its file name, then the reasons from the batches in the
    // order they were sent.
    EXPECT_EQ(result.failed, (QStringList{u"f1.png: Disk penuh"_s, u"Bukan gambar"_s, u"Ditolak"_s,
                                          u"Paket penuh"_s}));
    EXPECT_EQ(result.pack["id"], "p/1");
    // Which files went in: not the failed upload, nor the batch refused as a whole.
    ASSERT_EQ(result.accepted.size(), 66u);
    EXPECT_EQ(std::count(result.accepted.begin(), result.accepted.end(), true), 35);
    // The indexes mark the borders: f0 and f2 to f30 form the first batch, f31 to f60 the refused
    // one, and f61 to f65 the last.
    EXPECT_FALSE(result.accepted[1]);
    EXPECT_TRUE(result.accepted[30]);
    EXPECT_FALSE(result.accepted[31]);
    EXPECT_FALSE(result.accepted[60]);
    EXPECT_TRUE(result.accepted[61]);
}

TEST_F(StickerApiTest, ARejectionIsMatchedToItsFileByAttachmentElseByOrder)
{
    // The attachment id is made from the file name, so the rejection below can name s2 whatever
    // order the uploads finish in.
    backend.on("POST", u"/chat/api/uploads"_s, [](const auto &request, Responder r) {
        const QByteArray name = request.multipart().front().filename;
        r.json(200, {{"attachment", {{"id", "a-" + name.toStdString()}}}});
    });
    // Four files, two taken: s2 is refused by its attachment, one refusal names none.
    backend.onJson(
        "POST", u"/chat/api/sticker-packs/p1/stickers"_s, 200,
        {{"added", {{{"id", "x"}}, {{"id", "y"}}}},
         {"rejected",
          {{{"attachmentId", "a-s2.webp"}, {"error", "Buram"}}, {{"error", "Ditolak"}}}}});
    std::vector<StickerFile> files;
    for (int i = 0; i < 4; ++i) {
        const QString file = env.path(u"s%1.webp"_s.arg(i));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("webp");
        out.close();
        files.push_back({file, u"s%1.webp"_s.arg(i), QString()});
    }
    // The empty progress callback is allowed.
    const auto result = velto::test::await(stickers.addStickers(u"p1"_s, files, {}));
    EXPECT_EQ(result.added, 2);
    // s2 named; of the others the first two are the ones taken.
    EXPECT_EQ(result.accepted, (std::vector<bool>{true, true, false, false}));
}

TEST_F(StickerApiTest, LocalEditsFollowTheServerAndIdsStayOneSegment)
{
    // Pack c has a count of 9 but lists a single sticker. A count recomputed from the list would
    // turn into 1, so the code has to lower just the count of the pack that held the sticker.
    backend.onJson(
        "GET", u"/chat/api/sticker-packs"_s, 200,
        {{"packs",
          {{{"id", "a/b"}, {"count", 2}, {"stickers", {{{"id", "s/1"}}, {{"id", "s2"}}}}},
           {{"id", "c"}, {"count", 9}, {"stickers", {{{"id", "s3"}}}}}}},
         {"favorites",
          {{{"kind", "gif"}, {"giphyId", "g"}, {"url", "old"}}, {{"stickerId", "s/1"}}}},
         {"recents", {{{"stickerId", "s/1"}}, {{"stickerId", "s3"}}}}});
    velto::test::await(stickers.library());
    backend.onJson("DELETE", u"/chat/api/stickers/s%2F1"_s, 200, {{"ok", true}});
    velto::test::await(stickers.deleteSticker(u"s/1"_s));
    Json lib = *stickers.cached();
    EXPECT_EQ(lib["packs"][0]["count"], 1);
    EXPECT_EQ(lib["packs"][1]["count"], 9) << "a pack that did not hold it stays as it was";
    // The deleted sticker leaves the favourites and recents too; the GIF stays because it has no
    // such sticker id.
    EXPECT_EQ(lib["favorites"].size(), 1u);
    EXPECT_EQ(lib["recents"], Json::array({{{"stickerId", "s3"}}}));

    // A favourite goes first, replacing the same item under another address.
    backend.onJson("POST", u"/chat/api/stickers/favorites"_s, 200,
                   {{"favorite", true}, {"key", "gif:g"}});
    // The same GIF id as the stored favourite with a new url, so the two must be recognised as one
    // item.
    const Json gif{{"kind", "gif"}, {"giphyId", "g"}, {"url", "new"}};
    EXPECT_TRUE(velto::test::await(stickers.toggleFavorite(gif)));
    lib = *stickers.cached();
    ASSERT_EQ(lib["favorites"].size(), 1u);
    EXPECT_EQ(lib["favorites"][0]["url"], "new");
    // The key comes from the server's reply and is stored with the item.
    EXPECT_EQ(lib["favorites"][0]["key"], "gif:g");
    // The request carries the item but not the wanted state; the reply says whether it is now a
    // favourite.
    EXPECT_FALSE(bodies(u"/chat/api/stickers/favorites"_s).front().contains("favorite"));

    backend.onJson("PATCH", u"/chat/api/sticker-packs/a%2Fb"_s, 200,
                   {{"pack", {{"id", "a/b"}, {"name", "Baru"}}}});
    velto::test::await(stickers.updatePack(u"a/b"_s, u"Baru"_s, QString()));
    EXPECT_EQ(stickers.cached()->at("packs")[0]["name"], "Baru");
    backend.onJson("DELETE", u"/chat/api/sticker-packs/a%2Fb"_s, 200, {{"ok", true}});
    velto::test::await(stickers.deletePack(u"a/b"_s));
    EXPECT_EQ(stickers.cached()->at("packs").size(), 1u);

    // A refused change leaves the library as it was.
    const int before = stickers.changes();
    backend.onJson("DELETE", u"/chat/api/sticker-packs/c"_s, 403, {{"error", "Tidak boleh"}});
    EXPECT_THROW(velto::test::await(stickers.deletePack(u"c"_s)), velto::core::ApiException);
    // An unchanged counter shows that no change was applied and then taken back, which comparing
    // the library alone would miss.
    EXPECT_EQ(stickers.changes(), before);

    // Sign-out forgets the library and its stored copy.
    velto::core::SessionScope::instance().reset();
    EXPECT_FALSE(stickers.cached());
    // The stored entry is gone, not merely empty, so a later start finds nothing to read.
    EXPECT_FALSE(velto::core::Prefs::instance().text(u"chat_sticker_library_v1"_s).has_value());
}

TEST_F(StickerApiTest, GifSearchCountsAMissingFlagAsConfiguredAndSendsNoZeroOffset)
{
    // The bare string among the items is not an object and is skipped, which leaves one item. It
    // has just a url, and its kind is therefore "remote".
    backend.onJson("GET", u"/chat/api/gifs"_s, 200,
                   {{"items", {{{"url", "a.gif"}}, "x"}}, {"next", 24}});
    const auto page = velto::test::await(stickers.gifs(u""_s, 0, u"stickers"_s));
    EXPECT_TRUE(page.configured);
    ASSERT_EQ(page.items.size(), 1u);
    EXPECT_EQ(velto::chat::stickers::kind(page.items[0]), u"remote"_s);
    EXPECT_EQ(page.next, 24);
    EXPECT_FALSE(backend.requests().back().query.hasQueryItem(u"offset"_s));
    backend.onJson("GET", u"/chat/api/gifs"_s, 200,
                   {{"items", Json::array()}, {"configured", false}});
    EXPECT_FALSE(velto::test::await(stickers.gifs(u"x"_s, 24, u"gifs"_s)).configured);
    EXPECT_EQ(backend.requests().back().query.queryItemValue(u"offset"_s), u"24"_s);
    // A next offset the program cannot count to, or of the wrong kind, is no further page.
    for (const Json &next : {Json(1e30), Json("48"), Json(nullptr)}) {
        // 1e30 is a number but fits no integer type, and converting it unchecked would be
        // undefined behaviour in C++. The text "48" is not read as a number, and null means the
        // same as no value.
        backend.onJson("GET", u"/chat/api/gifs"_s, 200, {{"items", Json::array()}, {"next", next}});
        EXPECT_EQ(velto::test::await(stickers.gifs(u"x"_s, 24, u"gifs"_s)).next, std::nullopt)
            << next.dump();
    }
}

} // namespace sticker_api_test
