/*
 * Checks how gallery media are grouped by month and laid out in rows, and how the gallery screen
 * and the media picker behave against a scripted back-end. A test registers its routes first, then
 * makes a state object, starts it, and spins the event loop with until() before it looks at the
 * result. Expectations read both the state and the requests the back-end recorded, so a request
 * sent twice or not at all shows up too. Album rights come from comparing the signed-in user,
 * whose id is "me", with an album's createdBy.
 */
#include "features/drive/drive_gallery_rows.h"
#include "features/drive/drive_gallery_screen.h"
#include "features/drive/drive_media_picker.h"

#include "tests/features/drive/drive_fixture.h"
#include "tests/support/zone_guard.h"

#include <nlohmann/json.hpp>

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::drive::DriveGalleryState;

namespace {

class DriveGalleryTest : public velto::drive::test::DriveTest
{
protected:
    // Signs in through a real loadMe() and blocks until it has answered, so a state made
    // afterwards starts with the role known. The id stays "me" for all roles, which makes album a1
    // of serveAlbums() the user's own and a2 someone else's.
    void role(const char *name)
    {
        backend.onJson("GET", u"/drive/api/auth/me"_s, 200,
                       {{"user", {{"role", name}, {"id", "me"}}}});
        velto::test::await(api->loadMe());
    }

    // count media "m<first>".."m<first+count-1>", taken on one day.
    static Json mediaPage(int first, int count)
    {
        // Starts as an array because a default Json is null: a count of 0 must still give "files":
        // [].
        Json files = Json::array();
        // Ids follow the index, so overlapping ranges give overlapping media: mediaPage(0, 60)
        // ends with m59 and mediaPage(59, 30) begins with it.
        for (int i = first; i < first + count; ++i)
            files.push_back({{"id", "m" + std::to_string(i)},
                             {"name", "foto" + std::to_string(i) + ".jpg"},
                             {"mime", "image/jpeg"},
                             {"createdAt", "2026-11-03T04:00:00Z"}});
        return {{"files", files}};
    }

    // Two albums, while the tests wait for albums() to reach 3: the state adds one entry of its
    // own. Album a2 comes without an itemCount.
    void serveAlbums()
    {
        backend.onJson("GET", u"/drive/api/galleries"_s, 200, Json::parse(R"({"galleries": [
            {"id": "a1", "name": "Milik saya", "createdBy": "me", "itemCount": 2},
            {"id": "a2", "name": "Milik Bagus", "createdBy": "u-bagus"}]})"));
    }
};

TEST_F(DriveGalleryTest, MediaFallIntoTheMonthTheyWereTakenInFirstSeenOrder)
{
    // Must be in place before the grouping runs, since the month depends on the local zone:
    // Jakarta is seven hours ahead of UTC all year.
    const velto::test::ZoneGuard zone("Asia/Jakarta");
    // Each entry takes another way to a date. "1" has both dates and capturedAt wins; "2" has a
    // space and no zone in createdAt; "3" has a capturedAt that is no date; "4" has a null
    // capturedAt and falls back to createdAt; "5" has no date at all; "6" has metadata that is not
    // an object, which also falls back to createdAt.
    const Json media = Json::parse(R"([
        {"id": "1", "createdAt": "2026-12-02T01:00:00Z",
         "metadata": {"capturedAt": "2026-10-31T18:30:00Z"}},
        {"id": "2", "createdAt": "2026-12-05 08:00:00"},
        {"id": "3", "createdAt": "2026-12-05T08:00:00Z", "metadata": {"capturedAt": "kemarin"}},
        {"id": "4", "metadata": {"capturedAt": null}, "createdAt": "2026-11-01T02:00:00"},
        {"id": "5"},
        {"id": "6", "metadata": "bukan peta", "createdAt": "2026-12-09T00:00:00Z"}])");
    std::vector<Json> list(media.begin(), media.end());
    const auto groups = velto::drive::driveMonthGroups(list);
    // 18:30 UTC on 31 October is already 1 November in Jakarta.
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].label, u"November 2026"_s);
    // The numbers are positions in the list passed in, not ids: 0 and 3 are the media "1" and "4".
    EXPECT_EQ(groups[0].media, (std::vector<int>{0, 3}));
    EXPECT_EQ(groups[1].label, u"Desember 2026"_s);
    EXPECT_EQ(groups[1].media, (std::vector<int>{1, 5}));
    EXPECT_EQ(groups[2].label, u"Tanggal tidak diketahui"_s);
    // Position 2 has a good createdAt but still counts as undated: a capturedAt text that cannot
    // be read is not replaced by createdAt.
    EXPECT_EQ(groups[2].media, (std::vector<int>{2, 4}));

    // The grid: each header, then rows of three.
    velto::drive::DriveGalleryRows rows;
    // Seven media of one month make one header and three rows of 3, 3 and 1 tiles, hence four rows
    // and a single tile in the last.
    const std::vector<Json> many(7, Json{{"id", "x"}, {"createdAt", "2026-12-05T08:00:00Z"}});
    rows.reset(many);
    ASSERT_EQ(rows.rowCount(), 4);
    EXPECT_EQ(rows.index(0).data(velto::drive::DriveGalleryRows::CountRole), 7);
    EXPECT_EQ(rows.index(3).data(velto::drive::DriveGalleryRows::TilesRole).toList().size(), 1);
}

TEST_F(DriveGalleryTest, AllMediaPageBySixtyWithoutShowingAMediumTwice)
{
    role("viewer");
    serveAlbums();
    // Answers by offset: the first page is m0 to m59, any later one m59 to m88.
    backend.on("GET", u"/drive/api/gallery/media"_s,
               [](const velto::test::RecordedRequest &req, velto::test::Responder r) {
                   // The second page repeats the last medium of the first.
                   r.json(200, req.query.queryItemValue(u"offset"_s) == u"0"_s ? mediaPage(0, 60)
                                                                               : mediaPage(59, 30));
               });
    DriveGalleryState gallery;
    gallery.init();
    ASSERT_TRUE(until([&] { return !gallery.loading(); }));
    // A full page of 60 means there may be more, so the loader stays in view.
    EXPECT_EQ(gallery.media().size(), 60u);
    EXPECT_TRUE(gallery.showsLoader());
    EXPECT_FALSE(gallery.canCreate());
    gallery.load(true);
    // Comes while the page asked for above is still on its way and must be dropped; otherwise the
    // request count below would be 3.
    gallery.load(true); // one page at a time
    // 60 shown plus 30 received, less the repeated m59, makes 89.
    ASSERT_TRUE(until([&] { return gallery.media().size() == 89u; }));
    EXPECT_EQ(backend.count("GET", u"/drive/api/gallery/media"_s), 2);
    EXPECT_EQ(last("GET", u"/drive/api/gallery/media"_s).query.queryItemValue(u"offset"_s),
              u"60"_s);
    // The second page held 30 media, fewer than the 60 asked for, and that ends the paging.
    EXPECT_FALSE(gallery.showsLoader());
    EXPECT_EQ(gallery.albums().size(), 3);
}

TEST_F(DriveGalleryTest, WhoMayManageAnAlbum)
{
    serveAlbums();
    backend.onJson("GET", u"/drive/api/gallery/media"_s, 200, mediaPage(0, 2));
    // The prefix ends in a slash, so it catches the requests for a single album and leaves the
    // list of albums to serveAlbums().
    backend.onPrefix("GET", u"/drive/api/galleries/"_s,
                     [](const auto &, velto::test::Responder r) { r.json(200, mediaPage(0, 1)); });
    struct Case
    {
        const char *role;
        const char *album;
        bool manage;
    };
    // An editor manages only an album of their own, an admin also one of another user, and a
    // viewer not even the one created under their id.
    for (const Case &c : {Case{"editor", "a1", true}, Case{"editor", "a2", false},
                          Case{"admin", "a2", true}, Case{"viewer", "a1", false}}) {
        SCOPED_TRACE(std::string(c.role) + " " + c.album);
        role(c.role);
        DriveGalleryState gallery;
        gallery.init();
        // Albums and media come from separate requests, so both have to be in before an album is
        // picked.
        ASSERT_TRUE(until([&] { return gallery.albums().size() == 3 && !gallery.loading(); }));
        // Holds for the admin as well: the view of all media is no album, so there is nothing to
        // manage.
        EXPECT_FALSE(gallery.canManage());
        gallery.select(QString::fromLatin1(c.album));
        ASSERT_TRUE(until([&] { return !gallery.loading(); }));
        EXPECT_EQ(gallery.canManage(), c.manage);
        EXPECT_EQ(gallery.itemMenu(u"m0"_s).value(u"canRemove"_s).toBool(), c.manage);
        // An album is never paged.
        EXPECT_FALSE(gallery.showsLoader());
    }
}

TEST_F(DriveGalleryTest, ANewAlbumIsSelectedAndOpensThePickerEvenBeforeTheListHasIt)
{
    role("editor");
    serveAlbums();
    backend.onJson("GET", u"/drive/api/gallery/media"_s, 200, mediaPage(0, 2));
    backend.onJson("POST", u"/drive/api/galleries"_s, 201,
                   {{"gallery", {{"id", "a9"}, {"name", "Baru"}}}});
    // The new album answers with no files. Its id a9 is also missing from the list of albums, so
    // the title checked below can only come from the answer to the POST.
    backend.onPrefix("GET", u"/drive/api/galleries/"_s, [](const auto &, velto::test::Responder r) {
        r.json(200, Json{{"files", Json::array()}});
    });
    DriveGalleryState gallery;
    gallery.init();
    ASSERT_TRUE(until([&] { return !gallery.loading(); }));
    QSignalSpy pick(&gallery, &DriveGalleryState::pickRequested);
    // A name of blanks only is refused before anything is sent.
    gallery.createAlbum(u"  "_s, u"x"_s);
    EXPECT_EQ(backend.count("POST", u"/drive/api/galleries"_s), 0);
    gallery.createAlbum(u" Baru "_s, u" Catatan "_s);
    ASSERT_TRUE(until([&] { return pick.size() == 1; }));
    // Name and description go out trimmed. Comparing parsed Json keeps the check free of spacing
    // in the body.
    EXPECT_EQ(Json::parse(last("POST", u"/drive/api/galleries"_s).body.toStdString()),
              Json::parse(R"({"name": "Baru", "description": "Catatan"})"));
    EXPECT_EQ(gallery.albumId(), u"a9"_s);
    EXPECT_EQ(gallery.title(), u"Baru"_s);
    // The POST answer carries no createdBy, yet the editor who has just made the album may manage
    // it.
    EXPECT_TRUE(gallery.canManage());
}

TEST_F(DriveGalleryTest, RemovingAMediumTakesItOutAtOnceAndRefreshesTheCounts)
{
    role("admin");
    serveAlbums();
    backend.onJson("GET", u"/drive/api/gallery/media"_s, 200, mediaPage(0, 3));
    // Keeps answering with all three media even after the removal, so a size of 2 can only come
    // from the state dropping m1 itself.
    backend.onPrefix("GET", u"/drive/api/galleries/"_s,
                     [](const auto &, velto::test::Responder r) { r.json(200, mediaPage(0, 3)); });
    backend.onJson("DELETE", u"/drive/api/galleries/a1/items/m1"_s, 200, Json::object());
    DriveGalleryState gallery;
    gallery.init();
    ASSERT_TRUE(until([&] { return gallery.albums().size() == 3 && !gallery.loading(); }));
    gallery.select(u"a1"_s);
    ASSERT_TRUE(until([&] { return !gallery.loading() && gallery.media().size() == 3; }));
    // Taken after the first loads have settled, so that any higher count is a reload caused by the
    // removal.
    const int albumLoads = backend.count("GET", u"/drive/api/galleries"_s);
    gallery.removeItem(u"m1"_s);
    ASSERT_TRUE(until([&] { return gallery.media().size() == 2; }));
    EXPECT_TRUE(gallery.file(u"m1"_s).isEmpty());
    EXPECT_TRUE(
        until([&] { return backend.count("GET", u"/drive/api/galleries"_s) > albumLoads; }));
}

TEST_F(DriveGalleryTest, AnAnswerForAViewLeftMeanwhileIsNotShownUnderTheNewOne)
{
    role("admin");
    serveAlbums();
    backend.onJson("GET", u"/drive/api/gallery/media"_s, 200, mediaPage(0, 2));
    std::vector<velto::test::Responder> held;
    // Keeps the responder instead of answering, which leaves the album's request open until the
    // test chooses to answer it.
    backend.onPrefix("GET", u"/drive/api/galleries/"_s,
                     [&held](const auto &, velto::test::Responder r) { held.push_back(r); });
    DriveGalleryState gallery;
    gallery.init();
    ASSERT_TRUE(until([&] { return gallery.albums().size() == 3 && !gallery.loading(); }));
    gallery.select(u"a1"_s);
    // The request must have reached the back-end before the view changes, or there would be no
    // late answer to give.
    ASSERT_TRUE(until([&] { return held.size() == 1; }));
    gallery.select(QString());
    ASSERT_TRUE(until([&] { return !gallery.loading(); }));
    // m40 occurs in no other answer, so it would give the late page away if it were shown.
    held.front().json(200, mediaPage(40, 1));
    // An answer that is to be ignored leaves no change to wait for, so the event loop just gets
    // time to deliver it.
    QTest::qWait(100);
    EXPECT_EQ(gallery.title(), u"Galeri"_s);
    ASSERT_EQ(gallery.media().size(), 2u);
    EXPECT_EQ(gallery.file(u"m40"_s).size(), 0);
}

TEST_F(DriveGalleryTest, ThePickerVeilsMediaAlreadyInTheAlbum)
{
    backend.onJson("GET", u"/drive/api/gallery/media"_s, 200, mediaPage(0, 3));
    velto::drive::DriveMediaPickerState picker;
    // Receives the ids already in the album; m1 is therefore veiled in the list.
    picker.start({u"m1"_s});
    ASSERT_TRUE(until([&] { return !picker.loading(); }));
    EXPECT_EQ(last("GET", u"/drive/api/gallery/media"_s).query.queryItemValue(u"limit"_s), u"90"_s);
    // Three media are fewer than the limit of 90, so there is no further page.
    EXPECT_FALSE(picker.moreAvailable());
    EXPECT_EQ(picker.title(), u"Pilih media"_s);
    EXPECT_FALSE(picker.canAdd());
    EXPECT_TRUE(picker.items()[1].toMap().value(u"inAlbum"_s).toBool());
    EXPECT_EQ(picker.items()[1].toMap().value(u"label"_s), u"Foto foto1.jpg, sudah ada di album"_s);
    // Has no effect, because m1 is already in the album; the selection below holds only the other
    // two.
    picker.toggle(u"m1"_s);
    picker.toggle(u"m2"_s);
    picker.toggle(u"m0"_s);
    // The selection keeps the order of the taps, m2 before m0, not the order of the list.
    EXPECT_EQ(picker.selected(), (QStringList{u"m2"_s, u"m0"_s}));
    EXPECT_EQ(picker.title(), u"2 dipilih"_s);
    picker.toggle(u"m2"_s);
    EXPECT_EQ(picker.selected(), QStringList{u"m0"_s});
}

} // namespace
