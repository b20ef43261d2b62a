/*
 * Drives the demo's banner and task endpoints through the real client and checks the answers a
 * user would get. Banner tests change data through the administration calls, then compare two
 * views of it: the home list, which holds what is on display, and the administration list, which
 * also holds scheduled, ended and switched-off banners. Refused changes are checked by comparing
 * the administration list before and after. The task test sends plain GET requests, since only the
 * query differs between its cases.
 */
#include "features/home/banners/banners_api.h"
#include "tests/core/api/api_fixture.h"
#include "tools/demo_backend/demo_home.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::home::banners::BannersApi;
using velto::test::await;

namespace {

const QString kHomeDataDir = QString::fromUtf8(VELTO_DEMO_DATA_DIR);

// The demo's banners and tasks under the real client, through the requests the banner
// administration and the tasks screen send.
class DemoHomeTest : public velto::test::ApiTest
{
protected:
    DemoHomeTest() : api(*client)
    {
        // A refused banner carries a picture of over 3 MB, which a loaded machine can take more
        // than the fixture's short pause to read: the program's own limits apply.
        allowSlowAnswers();
        velto::demo::installDemoBanners(backend, kHomeDataDir);
        velto::demo::installDemoMyTasks(backend, kHomeDataDir);
    }

    // An answer without "banners" gives an empty list instead of an error.
    static std::vector<std::string> titles(const Json &answer)
    {
        std::vector<std::string> list;
        for (const Json &banner : answer.value("banners", Json::array()))
            list.push_back(banner.value("title", ""));
        return list;
    }

    std::vector<std::string> shown() { return titles(await(api.home())); }

    // Returns the first banner with this title, so a test needs distinct titles. When none matches
    // the result is null, which is why a caller checks is_object() before reading the id.
    Json adminBanner(const std::string &title)
    {
        const Json admin = await(api.adminList());
        for (const Json &banner : admin["banners"])
            if (banner.value("title", "") == title)
                return banner;
        return {};
    }

    static std::string dataUrl(const char *mime, const QByteArray &bytes)
    {
        return "data:" + std::string(mime) + ";base64," + bytes.toBase64().toStdString();
    }

    // A complete valid body without a picture. Null dates leave the display window open at both
    // ends; tests overwrite single keys or add "image" or "removeImage".
    static Json editorBody(const std::string &title)
    {
        return {{"title", title},
                {"subtitle", ""},
                {"link", ""},
                {"linkLabel", ""},
                {"theme", "ocean"},
                {"audience", "all"},
                {"roles", Json::array()},
                {"projects", Json::array()},
                {"startsAt", nullptr},
                {"endsAt", nullptr},
                {"active", true}};
    }

    BannersApi api;
};

TEST_F(DemoHomeTest, AdministrationChangesWhatHomeShows)
{
    const Json home = await(api.home());
    EXPECT_TRUE(home.value("canManage", false));
    // Compared as a whole list, so both the titles and their order count.
    const std::vector<std::string> seeded{"Libur bersama akhir tahun", "Donor darah Jumat ini"};
    EXPECT_EQ(titles(home), seeded);

    // The scheduled and the switched-off banners are listed for the administrator only.
    const Json admin = await(api.adminList());
    std::vector<std::string> statuses;
    for (const Json &banner : admin["banners"])
        statuses.push_back(banner.value("status", ""));
    // The two "tayang" (on display) entries are the ones home shows; "terjadwal" is scheduled and
    // "nonaktif" switched off.
    EXPECT_EQ(statuses, (std::vector<std::string>{"tayang", "tayang", "terjadwal", "nonaktif"}));
    EXPECT_FALSE(admin.value("roleTags", Json::array()).empty());

    // The explicit length, 8 signature bytes plus 10 of text, keeps the terminating zero out of
    // the picture.
    const QByteArray png("\x89PNG\r\n\x1a\nfake-bytes", 18);
    Json body = editorBody("Town hall Desember");
    body["image"] = dataUrl("image/png", png);
    await(api.create(body));
    // A new banner goes behind the existing ones.
    EXPECT_EQ(shown().back(), "Town hall Desember");
    const Json created = adminBanner("Town hall Desember");
    ASSERT_TRUE(created.is_object());
    const QString id = QString::fromStdString(created["id"].get<std::string>());

    // The uploaded picture is served where its address points, with its type.
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(
        network.get(QNetworkRequest(QUrl(QString::fromStdString(created.value("imageUrl", ""))))));
    // The spy is attached before the event loop runs again, so the finished signal cannot slip by
    // unseen.
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(reply->readAll(), png);
    EXPECT_EQ(reply->header(QNetworkRequest::ContentTypeHeader).toString(), u"image/png"_s);

    // Switching the first seeded banner off takes it out of the home list, so only the two
    // reordered ones are expected there, in the new order.
    await(api.setActive(u"demo-banner-1"_s, false));
    await(api.reorder({id, u"demo-banner-2"_s}));
    EXPECT_EQ(shown(), (std::vector<std::string>{"Town hall Desember", "Donor darah Jumat ini"}));
    // Banners the reorder list left out stay, after the listed ones.
    EXPECT_EQ(await(api.adminList())["banners"].size(), 5u);

    // The title changes too, so the banner has to be looked up under its new name afterwards.
    Json update = editorBody("Town hall Januari");
    update["removeImage"] = true;
    await(api.update(id, update));
    EXPECT_FALSE(adminBanner("Town hall Januari").contains("imageUrl"));

    await(api.remove(id));
    // The first seeded banner is still switched off, which leaves one on display.
    EXPECT_EQ(shown(), (std::vector<std::string>{"Donor darah Jumat ini"}));
}

TEST_F(DemoHomeTest, DisplayWindowDecidesWhatHomeShows)
{
    // The windows lie far from the present, 2020 or 2099, so the expected status does not hinge on
    // the exact time of the run. One end date carries milliseconds, so both spellings of a time
    // must be understood.
    const struct
    {
        const char *title;
        Json startsAt;
        Json endsAt;
        const char *status;
    } cases[] = {{"Sudah lewat", "2020-01-01T00:00:00Z", "2020-02-01T00:00:00.000Z", "berakhir"},
                 {"Belum mulai", "2099-01-01T00:00:00Z", nullptr, "terjadwal"},
                 {"Sedang tayang", "2020-01-01T00:00:00Z", "2099-01-01T00:00:00Z", "tayang"}};
    for (const auto &c : cases) {
        Json body = editorBody(c.title);
        body["startsAt"] = c.startsAt;
        body["endsAt"] = c.endsAt;
        await(api.create(body));
        EXPECT_EQ(adminBanner(c.title).value("status", ""), c.status) << c.title;
    }
    const std::vector<std::string> home = shown();
    // Counts single titles because the seeded banners are on display as well.
    EXPECT_EQ(std::count(home.begin(), home.end(), "Sedang tayang"), 1);
    EXPECT_EQ(std::count(home.begin(), home.end(), "Sudah lewat"), 0);
    EXPECT_EQ(std::count(home.begin(), home.end(), "Belum mulai"), 0);
}

TEST_F(DemoHomeTest, RefusedChangesLeaveTheBannersAsTheyWere)
{
    const Json blank = editorBody("");
    Json big = editorBody("Besar");
    // One byte over 3 MiB, 3,145,729 bytes, which base64 turns into 4,194,308 characters.
    big["image"] = dataUrl("image/jpeg", QByteArray(3 * 1024 * 1024 + 1, 'x'));
    Json gif = editorBody("Animasi");
    gif["image"] = dataUrl("image/gif", "GIF89a");
    Json broken = editorBody("Rusak");
    // The type is an accepted one but "@" is no base64 character, so this case must fail on the
    // content and not on the format.
    broken["image"] = "data:image/png;base64,@@@";
    const struct
    {
        Json body;
        const char *message;
    } cases[] = {{blank, "Judul wajib diisi."},
                 {big, "Gambar maksimal 3 MB."},
                 {gif, "Format gambar harus PNG, JPG, atau WebP."},
                 {broken, "Gambar tidak valid."}};
    // Snapshot of the whole answer: a refused create must add nothing, and a refused update must
    // leave the first seeded banner untouched, even in part.
    const Json before = await(api.adminList());
    for (const auto &c : cases) {
        const auto created = failureOf(api.create(c.body));
        ASSERT_TRUE(created);
        EXPECT_EQ(created->status(), 422);
        EXPECT_EQ(created->message(), QString::fromUtf8(c.message));
        // The same body goes to an existing banner, so creating and updating have to refuse it
        // with the same message.
        const auto updated = failureOf(api.update(u"demo-banner-1"_s, c.body));
        ASSERT_TRUE(updated);
        EXPECT_EQ(updated->message(), QString::fromUtf8(c.message));
    }
    EXPECT_EQ(await(api.adminList()), before);

    // An unknown id is answered with 404, unlike the 422 for a body that breaks a rule.
    const auto switched = failureOf(api.setActive(u"tidak-ada"_s, false));
    const auto removed = failureOf(api.remove(u"tidak-ada"_s));
    ASSERT_TRUE(switched && removed);
    EXPECT_EQ(switched->status(), 404);
    EXPECT_EQ(removed->status(), 404);
}

TEST_F(DemoHomeTest, MyTasksHonourTheStatusFilter)
{
    // The null status in the last case sends no filter at all, which must give the same tasks as
    // "all".
    const struct
    {
        QString status;
        std::vector<int> ids;
    } cases[] = {{u"open"_s, {9101, 9102}},
                 {u"done"_s, {9103}},
                 {u"all"_s, {9101, 9102, 9103}},
                 {QString(), {9101, 9102, 9103}}};
    for (const auto &c : cases) {
        // Built anew for each case, since the request below moves it away.
        QUrlQuery query;
        if (!c.status.isEmpty())
            query.addQueryItem(u"status"_s, c.status);
        // Leaves room for all three tasks on one page.
        query.addQueryItem(u"per_page"_s, u"100"_s);
        const Json answer =
            await(client->get(u"/center/api/v1/operational/my-tasks"_s, std::move(query)));
        std::vector<int> ids;
        for (const Json &task : answer["data"])
            ids.push_back(task.value("id", 0));
        // The vectors are compared in order, so the sequence of the tasks counts too; a task
        // without an id would show up as 0.
        EXPECT_EQ(ids, c.ids) << c.status.toStdString();
    }
}

} // namespace
