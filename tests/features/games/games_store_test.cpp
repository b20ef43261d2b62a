/*
 * Runs a GamesStore through GamesApi and a VovOda client against a fake HTTP back-end, with its
 * files in the test's own folder. A test builds a ZIP bundle in memory, serves it on the module's
 * bundle route and hands the store a catalogue entry carrying a digest. It then checks the
 * returned game or failure message against the files on disk, installed.json and the requests the
 * back-end recorded. Tests that install share the id quiz, because the canned report routes and
 * the leftover scan are tied to it. The last two tests need no fixture and cover how version
 * strings are cut and compared.
 */
#include "core/api/vov_oda.h"
#include "features/games/game_models.h"
#include "features/games/games_api.h"
#include "features/games/games_store.h"
#include "tests/features/games/zip_fixture.h"
#include "tests/support/await.h"
#include "tests/support/fake_backend.h"
#include "tests/support/test_env.h"
#include "tests/support/wait.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace velto::games {
namespace {

using core::Json;

QByteArray bundleOf(const std::vector<test::ZipFixtureEntry> &entries)
{
    return test::zipFixture(entries);
}

// A bundle with no manifest, so the store has to fall back to index.html as the entry. Changing
// the page changes the digest, which lets a test tell one download from the next.
QByteArray gameBundle(const QByteArray &page = "<html>ok</html>")
{
    return bundleOf({{.name = "index.html", .data = page, .deflate = true}});
}

// Gives 64 lower-case hex digits, the length the store demands of a catalogue digest.
QString sha256Of(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

class GamesStoreTest : public test::EnvTest
{
protected:
    GamesStoreTest()
    {
        // The back-end listens before baseUrl() is read for the client, and the tokens are saved
        // before the first install can send a request.
        backend.listen();
        client = std::make_unique<core::VovOda>(backend.baseUrl());
        test::await(client->saveTokens(u"akses-1"_s, u"segar-1"_s));
        api = std::make_unique<GamesApi>(*client);
        store = std::make_unique<GamesStore>(*api, folder());
        // Answers for the reports that install and uninstall send once their local work is done.
        backend.onJson("POST", u"/games/modules/quiz/installed"_s, 200, Json::object());
        backend.onJson("DELETE", u"/games/modules/quiz/installed"_s, 200, Json::object());
    }

    QString folder() const { return env.path(u"games"_s); }

    void serve(const QByteArray &bundle, const QString &id = u"quiz"_s)
    {
        // The handler keeps its own copy of the bundle, so it may run after the caller's array is
        // gone. Tests call this repeatedly for one id and rely on the latest bundle being the one
        // served: an older one would fail the digest check.
        backend.on(
            "GET", u"/games/modules/"_s + id + u"/bundle"_s,
            [bundle](const test::RecordedRequest &, test::Responder r) { r.bytes(200, bundle); });
    }

    static GameModule module(const QString &version, const QString &sha,
                             const QString &id = u"quiz"_s)
    {
        // The size is 1234 whatever the bundle's real length, so these installs succeed only while
        // the store does not hold the download to the catalogue's size.
        return GameModule(Json{{"id", id.toStdString()},
                               {"name", "Kuis"},
                               {"version", version.toStdString()},
                               {"sha256", sha.toStdString()},
                               {"multiplayer", true},
                               {"minPlayers", 2},
                               {"maxPlayers", 4},
                               {"size", 1234}});
    }

    // The install's failure message, or "<none>".
    QString failure(const GameModule &m)
    {
        try {
            (void)test::await(store->install(m));
        } catch (const GameInstallException &error) {
            return error.message();
        }
        return u"<none>"_s;
    }

    QStringList leftovers() const
    {
        // Looks in the two places where an install could leave temporary items: ".download-" names
        // beside the registry and dot folders beside the quiz versions. QDir::Hidden is needed
        // because dot names are hidden on Unix and would otherwise be skipped. A folder that does
        // not exist simply lists nothing.
        QStringList found;
        for (const QString &name :
             QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            if (name.startsWith(u".download-"_s))
                found << name;
        for (const QString &name : QDir(folder() + u"/quiz"_s)
                                       .entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
            if (name.startsWith(u'.'))
                found << name;
        return found;
    }

    // Declared in order of dependence: the store refers to the API, which refers to the client,
    // which talks to the back-end. Members are destroyed in reverse, so each goes before what it
    // uses.
    test::FakeBackend backend;
    std::unique_ptr<core::VovOda> client;
    std::unique_ptr<GamesApi> api;
    std::unique_ptr<GamesStore> store;
};

TEST_F(GamesStoreTest, InstallsWithProgressManifestAndReport)
{
    const QByteArray bundle = bundleOf({
        {.name = "manifest.json", .data = R"({"entry": "game/start.html", "icon": "icon.png"})"},
        {.name = "game/start.html", .data = "<html>start</html>", .deflate = true},
        {.name = "icon.png", .data = "PNG"},
    });
    serve(bundle);
    std::vector<double> seen;
    // Samples progress on each change signal and drops repeats, so a signal that did not move the
    // figure adds nothing. When progress has no value the signal is skipped too.
    QObject::connect(store.get(), &GamesStore::changed, [&] {
        if (const auto p = store->progress(u"quiz"_s); p && (seen.empty() || seen.back() != *p))
            seen.push_back(*p);
    });
    // The digest is passed in capitals, so the install succeeds only if the comparison ignores
    // case. The stored game must still keep the spelling the catalogue gave.
    const InstalledGame game =
        test::await(store->install(module(u"1.0.0"_s, sha256Of(bundle).toUpper())));

    EXPECT_EQ(game.dir, folder() + u"/quiz/1.0.0"_s);
    EXPECT_EQ(game.entry, u"game/start.html"_s);
    EXPECT_EQ(game.iconFile(), folder() + u"/quiz/1.0.0/icon.png"_s);
    EXPECT_EQ(game.sha256, sha256Of(bundle).toUpper());
    EXPECT_EQ(game.minPlayers, 2);
    EXPECT_EQ(game.status, u"published"_s);
    EXPECT_TRUE(game.checkedAt.has_value());
    EXPECT_TRUE(QFileInfo(game.dir + u"/game/start.html"_s).isFile());
    EXPECT_FALSE(store->busy(u"quiz"_s));
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();
    // Downloading may add a varying number of steps, so only the ends are fixed: 0.0 first, then
    // 0.85 and 0.9 last. The assertion must stop the test on a short list, since size() - 2 would
    // wrap around.
    ASSERT_GE(seen.size(), 3U);
    EXPECT_EQ(seen.front(), 0.0);
    EXPECT_DOUBLE_EQ(seen[seen.size() - 2], 0.85);
    EXPECT_EQ(seen.back(), 0.9);
    // The report is not awaited by install(), so the test polls for it. Only once it has arrived
    // is it the last recorded request, after the bundle download.
    EXPECT_EVENTUALLY_EQ(backend.count("POST", u"/games/modules/quiz/installed"_s), 1);
    EXPECT_EQ(backend.requests().last().json(), Json({{"version", "1.0.0"}}));

    // The registry on disk reads back the same entry, in the file's key order.
    QFile file(folder() + u"/installed.json"_s);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const Json registry = Json::parse(file.readAll().toStdString());
    ASSERT_TRUE(registry.contains("quiz"));
    std::vector<std::string> keys;
    for (const auto &[key, value] : registry["quiz"].items())
        keys.push_back(key);
    // This order is not alphabetical, so it matches only while core::Json keeps insertion order; a
    // plain nlohmann::json would sort the keys.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"id", "name", "version", "sha256", "dir", "entry", "icon",
                                        "description", "multiplayer", "minPlayers", "maxPlayers",
                                        "size", "installedAt", "status", "checkedAt"}));
    // A second store on the same folder has nothing in memory, so what it returns must come from
    // disk. The check time has to survive the round trip exactly.
    GamesStore again(*api, folder());
    again.load();
    ASSERT_TRUE(again.get(u"quiz"_s).has_value());
    EXPECT_EQ(again.get(u"quiz"_s)->entry, u"game/start.html"_s);
    EXPECT_EQ(again.get(u"quiz"_s)->checkedAt, game.checkedAt);
}

TEST_F(GamesStoreTest, RefusesBeforeAnythingIsWritten)
{
    // A well-formed digest, so the id and version cases fail for their own reason. The ids tried
    // are one character, a leading hyphen, a capital and 41 characters. The versions matter
    // because a version becomes a folder name: ".." or "1.0/x" would lead outside the module's own
    // level.
    const QString sha(64, u'a');
    const struct
    {
        GameModule module;
        QString message;
    } cases[] = {
        {module(u"1.0.0"_s, sha, u"a"_s), u"ID modul tidak valid."_s},
        {module(u"1.0.0"_s, sha, u"-ab"_s), u"ID modul tidak valid."_s},
        {module(u"1.0.0"_s, sha, u"Ab"_s), u"ID modul tidak valid."_s},
        {module(u"1.0.0"_s, sha, QString(41, u'a')), u"ID modul tidak valid."_s},
        {module(u"1.0.0"_s, QString(63, u'a')), u"Katalog tidak menyertakan sidik sha256."_s},
        {module(u"1.0.0"_s, {}), u"Katalog tidak menyertakan sidik sha256."_s},
        {module(u".."_s, sha), u"Versi modul tidak valid."_s},
        {module(u"1.0/x"_s, sha), u"Versi modul tidak valid."_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(failure(c.module), c.message) << c.module.id().toStdString();
    // No request at all means the checks run before the download starts; the fixture's
    // saveTokens() must not send one either.
    EXPECT_TRUE(backend.requests().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder() + u"/installed.json"_s));
}

TEST_F(GamesStoreTest, PipelineFailuresKeepNothingBehind)
{
    const QByteArray noIndex = bundleOf({{.name = "readme.txt", .data = "x"}});
    const QByteArray emptyEntry = bundleOf({{.name = "manifest.json", .data = R"({"entry": ""})"},
                                            {.name = "index.html", .data = "ok"}});
    const QByteArray missingEntry =
        bundleOf({{.name = "manifest.json", .data = R"({"entry": "start.html"})"},
                  {.name = "index.html", .data = "ok"}});
    // Normalised, this path names the index.html that is in the bundle, yet the entry must still
    // count as not found.
    const QByteArray dotsEntry =
        bundleOf({{.name = "manifest.json", .data = R"({"entry": "a/../index.html"})"},
                  {.name = "index.html", .data = "ok"}});
    const QByteArray missingIcon =
        bundleOf({{.name = "manifest.json", .data = R"({"icon": "nope.png"})"},
                  {.name = "index.html", .data = "ok"}});
    const QByteArray traversal = bundleOf({{.name = "../x", .data = "x"}});
    const struct
    {
        const char *label;
        QByteArray bundle;
        // Set only for the digest case, where the value has the right length and so passes the
        // early check, failing only after the download. The others get their real digest and reach
        // the unpacking steps.
        std::optional<QString> sha; // none: the bundle's own
        QString message;
    } cases[] = {
        {"hash", gameBundle(), QString(64, u'0'),
         u"Verifikasi gagal: sidik sha256 bundel tidak cocok. Coba unduh ulang."_s},
        {"not a zip", "not a zip at all, just text", std::nullopt,
         u"Bundel tidak valid: Berkas bukan ZIP."_s},
        {"traversal", traversal, std::nullopt,
         u"Bundel tidak valid: Jalur berkas tidak aman: ../x"_s},
        {"no index", noIndex, std::nullopt, u"Berkas utama permainan tidak ditemukan."_s},
        {"missing entry", missingEntry, std::nullopt, u"Berkas utama permainan tidak ditemukan."_s},
        {"dots entry", dotsEntry, std::nullopt, u"Berkas utama permainan tidak ditemukan."_s},
        {"empty entry", emptyEntry, std::nullopt, u"<none>"_s},
        {"missing icon", missingIcon, std::nullopt, u"<none>"_s},
    };
    // One store and one id serve the whole table, so each case must leave the module idle and
    // without temporary files before the next begins.
    for (const auto &c : cases) {
        serve(c.bundle);
        EXPECT_EQ(failure(module(u"1.0.0"_s, c.sha.value_or(sha256Of(c.bundle)))), c.message)
            << c.label;
        EXPECT_FALSE(store->busy(u"quiz"_s)) << c.label;
        EXPECT_TRUE(leftovers().isEmpty()) << c.label;
        // The two cases that succeed: an empty entry falls back to index.html, and an icon missing
        // from the bundle is dropped instead of failing the install. Uninstalling gives the next
        // round a clean start.
        if (c.message == u"<none>"_s) {
            EXPECT_EQ(store->get(u"quiz"_s)->entry, u"index.html"_s);
            EXPECT_EQ(store->get(u"quiz"_s)->iconFile(), std::nullopt);
            store->uninstall(u"quiz"_s);
        }
    }
}

TEST_F(GamesStoreTest, DownloadFailuresBecomeTheirMessages)
{
    // An HTTP error carries its status into the message, while the dropped connection below gets
    // the advice to check the connection. The digest only has to be well formed, as no bundle
    // arrives to be compared.
    backend.onJson("GET", u"/games/modules/quiz/bundle"_s, 500, Json{{"error", "x"}});
    EXPECT_EQ(failure(module(u"1.0.0"_s, QString(64, u'a'))),
              u"Pemasangan gagal: Unduhan gagal (500)"_s);
    backend.on("GET", u"/games/modules/quiz/bundle"_s,
               [](const test::RecordedRequest &, test::Responder r) { r.drop(); });
    EXPECT_EQ(failure(module(u"1.0.0"_s, QString(64, u'a'))),
              u"Unduhan gagal. Periksa koneksi Anda."_s);
    EXPECT_TRUE(leftovers().isEmpty());
    EXPECT_FALSE(store->busy(u"quiz"_s));
}

TEST_F(GamesStoreTest, UpdateSwapsOnlyWhenTheNewVersionHolds)
{
    const QByteArray first = gameBundle("<html>v1</html>");
    serve(first);
    (void)test::await(store->install(module(u"1.0.0"_s, sha256Of(first))));

    // Served with a wrong digest first: the failed update must leave 1.0.0 both registered and on
    // disk. The same bytes with the right digest then go through, and the old version's folder is
    // removed.
    const QByteArray second = gameBundle("<html>v2</html>");
    serve(second);
    EXPECT_EQ(failure(module(u"1.1.0"_s, QString(64, u'f'))),
              u"Verifikasi gagal: sidik sha256 bundel tidak cocok. Coba unduh ulang."_s);
    EXPECT_EQ(store->get(u"quiz"_s)->version, u"1.0.0"_s);
    EXPECT_TRUE(QFileInfo(folder() + u"/quiz/1.0.0/index.html"_s).isFile());

    const InstalledGame updated = test::await(store->install(module(u"1.1.0"_s, sha256Of(second))));
    EXPECT_EQ(updated.version, u"1.1.0"_s);
    EXPECT_FALSE(QFileInfo::exists(folder() + u"/quiz/1.0.0"_s));
    // Hidden folders are listed as well, so a dot folder left beside 1.1.0 would break the match.
    EXPECT_EQ(
        QDir(folder() + u"/quiz"_s).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{u"1.1.0"_s});

    // The same version again: the new files replace the old ones, nothing set aside remains.
    const QByteArray again = gameBundle("<html>v2 again</html>");
    serve(again);
    (void)test::await(store->install(module(u"1.1.0"_s, sha256Of(again))));
    QFile page(folder() + u"/quiz/1.1.0/index.html"_s);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_EQ(page.readAll(), "<html>v2 again</html>");
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(GamesStoreTest, ASecondInstallOfTheSameModuleIsBusy)
{
    const QByteArray bundle = gameBundle();
    // Keeping the responder leaves the download open, which holds the first install midway for as
    // long as the test needs.
    std::optional<test::Responder> held;
    backend.on("GET", u"/games/modules/quiz/bundle"_s,
               [&](const test::RecordedRequest &, test::Responder r) { held = r; });
    auto first = store->install(module(u"1.0.0"_s, sha256Of(bundle)));
    // The request must have reached the back-end before held can be used to answer it.
    ASSERT_EVENTUALLY_TRUE(held.has_value());
    EXPECT_TRUE(store->busy(u"quiz"_s));
    // The refusal names the module by its catalogue name and must not disturb the running install,
    // which completes once the bundle is sent below.
    EXPECT_EQ(failure(module(u"1.0.0"_s, sha256Of(bundle))), u"Sedang memasang Kuis\u2026"_s);
    held->bytes(200, bundle);
    EXPECT_EQ(test::await(std::move(first)).version, u"1.0.0"_s);
    EXPECT_FALSE(store->busy(u"quiz"_s));
}

TEST_F(GamesStoreTest, LoadDropsGoneFoldersAndSurvivesADamagedFile)
{
    // Only the kept game gets a folder. The gone entry is equally well formed, so the absent
    // folder is the sole reason for load() to drop it.
    QDir().mkpath(folder() + u"/kept/1.0.0"_s);
    Json registry = Json::object();
    InstalledGame kept;
    kept.id = u"kept"_s;
    kept.dir = folder() + u"/kept/1.0.0"_s;
    kept.installedAt = env.clock.now();
    InstalledGame gone = kept;
    gone.id = u"gone"_s;
    gone.dir = folder() + u"/gone/1.0.0"_s;
    registry["kept"] = kept.toJson();
    registry["gone"] = gone.toJson();
    QFile file(folder() + u"/installed.json"_s);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(registry.dump()));
    file.close();
    store->load();
    EXPECT_TRUE(store->isInstalled(u"kept"_s));
    EXPECT_FALSE(store->isInstalled(u"gone"_s));
    // A check time that was never set must read back as no value, not as an invalid date.
    EXPECT_EQ(store->get(u"kept"_s)->checkedAt, std::nullopt);

    // JSON cut off in the middle of an object: load() must end with an empty list and not throw. A
    // new store is used so that the entries loaded above cannot answer.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("{\"kept\": {\"id\": ");
    file.close();
    GamesStore damaged(*api, folder());
    damaged.load();
    EXPECT_TRUE(damaged.installed().empty());

    // Wrongly typed fields must throw std::runtime_error. The library's own type_error does not
    // derive from it, so letting that through would fail here.
    EXPECT_THROW((void)InstalledGame::fromJson(Json{{"id", 5}}), std::runtime_error);
    EXPECT_THROW((void)InstalledGame::fromJson(Json{{"size", "5"}}), std::runtime_error);
}

TEST_F(GamesStoreTest, OfflineRuleStatusAndUninstall)
{
    const QByteArray bundle = gameBundle();
    serve(bundle);
    (void)test::await(store->install(module(u"1.0.0"_s, sha256Of(bundle))));
    EXPECT_TRUE(store->runnableOffline(u"quiz"_s));
    // The install stamped the check time. After 6 days 23 hours the game still runs offline; one
    // more hour makes exactly 7 days, which is already too old.
    env.clock.advance(6 * 24h + 23h);
    EXPECT_TRUE(store->runnableOffline(u"quiz"_s));
    env.clock.advance(1h);
    EXPECT_FALSE(store->runnableOffline(u"quiz"_s));
    // Marking the status renews the check time, so published makes the game runnable again. A
    // takedown blocks it even though it was checked just now.
    store->markStatus(u"quiz"_s, u"published"_s);
    EXPECT_TRUE(store->runnableOffline(u"quiz"_s));
    store->markStatus(u"quiz"_s, u"takedown"_s);
    EXPECT_FALSE(store->runnableOffline(u"quiz"_s));
    EXPECT_FALSE(store->runnableOffline(u"other"_s));

    int notified = 0;
    QObject::connect(store.get(), &GamesStore::changed, [&] { ++notified; });
    // Removing an unknown id still emits the change signal once, but sends no report, as the count
    // of three requests at the end confirms.
    store->uninstall(u"other"_s);
    EXPECT_EQ(notified, 1);
    store->uninstall(u"quiz"_s);
    EXPECT_FALSE(QFileInfo::exists(folder() + u"/quiz"_s));
    EXPECT_FALSE(store->isInstalled(u"quiz"_s));
    // Both reports are sent without waiting for them: on a loaded machine the install's may
    // arrive after the uninstall's.
    EXPECT_EVENTUALLY_EQ(backend.count("DELETE", u"/games/modules/quiz/installed"_s), 1);
    EXPECT_EVENTUALLY_EQ(backend.count("POST", u"/games/modules/quiz/installed"_s), 1);
    // Exact only because both reports have been waited for above.
    EXPECT_EQ(backend.requests().size(), 3); // bundle, installed, uninstalled
}

TEST_F(GamesStoreTest, OnlyAListingCatalogueMarksTakedown)
{
    const QByteArray bundle = gameBundle();
    serve(bundle);
    (void)test::await(store->install(module(u"1.0.0"_s, sha256Of(bundle))));
    // A default catalogue changes nothing although quiz is absent from it. With the flag set, quiz
    // stays published while listed and becomes a takedown when only another id is listed.
    store->markUnlisted(GameCatalog{});
    EXPECT_EQ(store->get(u"quiz"_s)->status, u"published"_s);
    store->markUnlisted(GameCatalog{{GameModule(Json{{"id", "quiz"}})}, true});
    EXPECT_EQ(store->get(u"quiz"_s)->status, u"published"_s);
    store->markUnlisted(GameCatalog{{GameModule(Json{{"id", "other"}})}, true});
    EXPECT_EQ(store->get(u"quiz"_s)->status, u"takedown"_s);
    // The new status must also have been written to the registry, not just held in memory.
    GamesStore reread(*api, folder());
    reread.load();
    EXPECT_EQ(reread.get(u"quiz"_s)->status, u"takedown"_s);
}

TEST(GamesAppVersion, IsTheVersionNameWithoutTheBuild)
{
    // The application version is process-wide state and stays set after this test. Everything from
    // the plus sign on is cut.
    QCoreApplication::setApplicationVersion(u"0.1.0+57"_s);
    EXPECT_EQ(GamesStore::appVersion(), u"0.1.0"_s);
}

TEST(CompareVersions, FirstThreeNumbersDecide)
{
    // Missing parts count as zero, so "1.2" equals "1.2.0", and the empty string is below "0.0.1".
    // Parts compare as numbers: 10 beats 9, where text order would say otherwise. Suffixes and a
    // fourth number are ignored, and an unreadable part such as "x" counts as zero.
    const struct
    {
        const char *a;
        const char *b;
        int result;
    } cases[] = {
        {"1.2", "1.2.0", 0},       {"1.10.0", "1.9.9", 1},     {"1.9.9", "1.10.0", -1},
        {"1.2.3+5", "1.2.3+4", 0}, {"2.0.0-beta", "2.0.0", 0}, {"1.2.3.9", "1.2.3", 0},
        {"x.1", "0.1", 0},         {"", "0.0.1", -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(compareVersions(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.result)
            << c.a << " vs " << c.b;
}

} // namespace
} // namespace velto::games
