/*
 * Checks the screens beside the file browser: the activity log, the shared links, the overview and
 * the API keys. The states turn the server's Json into rows of ready texts, so most checks compare
 * wording, fallbacks for fields left out, and order. Those that load do so from scripted routes
 * and are awaited with until(), while the overview is fed directly through show(). Changing calls
 * such as revoke() and create() are judged by the requests they send and by the signals that
 * follow.
 */
#include "features/drive/drive_activity_screen.h"
#include "features/drive/drive_api_keys.h"
#include "features/drive/drive_overview_screen.h"
#include "features/drive/drive_shares_screen.h"

#include "core/ui/sensitive_clipboard.h"
#include "tests/features/drive/drive_fixture.h"
#include "tests/support/manual_clock.h"
#include "tests/support/zone_guard.h"

#include <nlohmann/json.hpp>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::drive::DriveActivityScreenState;
using velto::drive::DriveOverviewScreenState;
using velto::drive::DriveSharesScreenState;

namespace {

class DriveSideScreensTest : public velto::drive::test::DriveTest
{
protected:
    // Waits for the answer, because canShowAll() is read right after a shares state is made,
    // before that state has loaded anything.
    void role(const char *name)
    {
        backend.onJson("GET", u"/drive/api/auth/me"_s, 200,
                       {{"user", {{"role", name}, {"id", "me"}}}});
        velto::test::await(api->loadMe());
    }
};

TEST_F(DriveSideScreensTest, ActionLabelsFallBackToTheLastPartThenToBlanks)
{
    // The first key has a wording of its own. "file.upload" is worded by its last part, "upload".
    // For "bulk_move.done" neither is known, so dots and underscores turn into blanks, and
    // "search" has nothing to replace.
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"api_key.revoke", u"mencabut API key"},
        {u"file.upload", u"mengunggah"},
        {u"bulk_move.done", u"bulk move done"},
        {u"search", u"search"},
    };
    for (const auto &[key, label] : cases)
        EXPECT_EQ(velto::drive::driveActionLabel(QString::fromUtf16(key)),
                  QString::fromUtf16(label));
}

TEST_F(DriveSideScreensTest, TheLogGroupsByDayInTheServersOrder)
{
    velto::test::ZoneGuard zone("Asia/Jakarta");
    velto::test::ScopedManualClock time;
    // The clock can only be shifted by an amount, so the distance from its present time is worked
    // out. It then stands at 10:00 UTC on 18 December, which is 17:00 in Jakarta.
    time.clock.shiftWallClock(std::chrono::milliseconds(
        time.clock.now().msecsTo(QDateTime(QDate(2026, 12, 18), QTime(10, 0), Qt::UTC))));
    // The times carry no zone and are read as UTC, so 01:00 shows as 08:00. The days are out of
    // order on purpose, one entry lies in the future, and the last has no readable date.
    backend.onJson("GET", u"/drive/api/activity"_s, 200, Json::parse(R"({"activity": [
          {"createdAt": "2026-12-18 01:00:00", "action": "upload", "entityType": "file",
           "fileName": "laporan.pdf"},
          {"createdAt": "2026-12-17 01:00:00", "action": "api_key.revoke", "actorName": "Dewi",
           "entityType": "api_key", "detail": {"name": "Integrasi <b>"}},
          {"createdAt": "2026-12-18 02:00:00", "action": "search"},
          {"createdAt": "2026-12-19 02:00:00", "action": "rename", "entityType": "file",
           "detail": {"after": "baru.txt"}},
          {"createdAt": "kemarin", "action": "login"}]})"));
    DriveActivityScreenState activity;
    activity.load();
    ASSERT_TRUE(until([&] { return activity.loaded(); }));
    QStringList shown;
    // Flattens the rows to one text each: "# " and the title for a header, otherwise actor,
    // action, object, time and tone.
    for (const QVariant &v : activity.rows()) {
        const QVariantMap r = v.toMap();
        shown << (r.contains(u"header"_s)
                      ? u"# "_s + r.value(u"header"_s).toString()
                      : QStringList{r.value(u"actor"_s).toString(), r.value(u"action"_s).toString(),
                                    r.value(u"object"_s).toString(), r.value(u"time"_s).toString(),
                                    r.value(u"tone"_s).toString()}
                            .join(u'|'));
    }
    // A header is set wherever the day differs from the entry before, so "HARI INI" appears twice
    // and nothing is sorted. Without an actor the row says "Sistem". Names are escaped for rich
    // text, so <b> shows as typed. An unreadable date goes under "LAINNYA" with an empty time.
    EXPECT_EQ(shown,
              (QStringList{
                  u"# HARI INI"_s, u"Sistem|mengunggah file|laporan.pdf|08:00|info"_s,
                  u"# KEMARIN"_s, u"Dewi|mencabut API key|Integrasi &lt;b&gt;|08:00|muted"_s,
                  u"# HARI INI"_s, u"Sistem|search||09:00|muted"_s, u"# SABTU, 19 DESEMBER 2026"_s,
                  u"Sistem|mengganti nama file|baru.txt|09:00|kraftDark"_s, u"# LAINNYA"_s,
                  u"Sistem|masuk|||muted"_s}));
}

TEST_F(DriveSideScreensTest, ShareRowsSayAudiencePinUsesAndExpiry)
{
    role("admin");
    // hasPin comes once as a number and once as a boolean, and both must be understood. The second
    // link has no visibility and no uses, which read as "Workspace" and 0; neither has an expiry,
    // shown as a dash.
    backend.onJson("GET", u"/drive/api/shares"_s, 200, Json::parse(R"({"shares": [
          {"id": "s1", "kind": "folder", "name": "Anggaran", "visibility": "public", "hasPin": 1,
           "uses": 4, "creatorName": "Sari"},
          {"id": "s2", "name": "a.pdf", "hasPin": false, "url": "https://x/s/2"}]})"));
    DriveSharesScreenState shares;
    EXPECT_TRUE(shares.canShowAll());
    shares.load();
    ASSERT_TRUE(until([&] { return !shares.loading(); }));
    QVariantList rows = shares.rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toMap().value(u"subtitle"_s), u"Publik · PIN · 4 akses · kedaluwarsa —"_s);
    EXPECT_EQ(rows[1].toMap().value(u"subtitle"_s), u"Workspace · 0 akses · kedaluwarsa —"_s);

    shares.setAll(true);
    // setAll() starts the reload itself, and loading() is true before it returns.
    EXPECT_TRUE(shares.loading());
    ASSERT_TRUE(until([&] { return !shares.loading(); }));
    EXPECT_EQ(last("GET", u"/drive/api/shares"_s).query.toString(), u"all=1"_s);
    // The route answers the same as before, so the creator's line is there only because links of
    // all users are shown.
    EXPECT_EQ(shares.rows()[0].toMap().value(u"subtitle"_s),
              u"Publik · PIN · 4 akses · kedaluwarsa —\noleh Sari"_s);
}

TEST_F(DriveSideScreensTest, RevokeUsesTheFormOfTheLinksKind)
{
    role("editor");
    // The kind chooses the address for the revoke: a folder link goes to folder-shares, a file
    // link to shares.
    backend.onJson("GET", u"/drive/api/shares"_s, 200,
                   Json::parse(R"({"shares": [{"id": "s1", "kind": "folder", "name": "Anggaran"},
                                              {"id": "s2", "kind": "file", "name": "a.pdf"}]})"));
    backend.onJson("DELETE", u"/drive/api/folder-shares/s1"_s, 200, Json::object());
    backend.onJson("DELETE", u"/drive/api/shares/s2"_s, 500, {{"error", "Server sibuk"}});
    DriveSharesScreenState shares;
    EXPECT_FALSE(shares.canShowAll());
    QSignalSpy asked(&shares, &DriveSharesScreenState::confirmRequested);
    QSignalSpy toasts(&shares, &DriveSharesScreenState::toast);
    shares.load();
    ASSERT_TRUE(until([&] { return !shares.loading(); }));
    // Only asks: the signal brings the text for the dialog, and nothing is deleted until revoke()
    // is called.
    shares.askRevoke(u"s1"_s);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0][1], u"Tautan untuk \"Anggaran\" langsung tidak bisa dibuka lagi."_s);
    EXPECT_EQ(backend.count("DELETE", u"/drive/api/folder-shares/s1"_s), 0);
    shares.revoke(u"s1"_s);
    // The first load and the reload after the successful revoke make two. The reloaded list is the
    // same, so s2 can still be revoked below.
    ASSERT_TRUE(until([&] { return backend.count("GET", u"/drive/api/shares"_s) == 2; }));
    EXPECT_EQ(toasts[0][0], u"Tautan dicabut"_s);
    shares.revoke(u"s2"_s);
    ASSERT_TRUE(until([&] { return toasts.size() == 2; }));
    // Here the server's own message is shown, marked as an error by the second argument.
    EXPECT_EQ(toasts[1][0], u"Server sibuk"_s);
    EXPECT_TRUE(toasts[1][1].toBool());
}

TEST_F(DriveSideScreensTest, TheOverviewComputesOnlySharesBarsAndTexts)
{
    DriveOverviewScreenState overview;
    const auto percentOf = [&](const char *stats) {
        overview.show(Json{{"stats", Json::parse(stats)}});
        return overview.summary().value(u"percent"_s).toInt();
    };
    // With no files there is nothing to divide by, so the share is 0.
    EXPECT_EQ(percentOf(R"({"files": 0, "searchable": 5})"), 0);
    // 9 of 4 would be 225 percent; the result stops at 100.
    EXPECT_EQ(percentOf(R"({"files": 4, "searchable": 9})"), 100);
    // 1 of 8 is 12.5 percent, rounded up to 13.
    EXPECT_EQ(percentOf(R"({"files": 8, "searchable": 1})"), 13);

    overview.show(Json::parse(R"({
      "stats": {"bytes": 1000, "files": 12345, "recent": 2},
      "categories": [{"category": "document", "files": 1, "bytes": 100},
                     {"category": "cad", "bytes": 0}, {"bytes": 1},
                     {"category": "image", "files": 2, "bytes": 300}],
      "providers": [{"files": 3, "bytes": 10}],
      "bandwidth": [{"day": "2026-12-17"}, {"day": "2026-12-18", "downloads": 2}],
      "activity": [{"action": "upload", "fileName": "a.pdf"}]})"));
    EXPECT_EQ(overview.summary().value(u"line"_s), u"12.345 file · 2 diunggah 7 hari terakhir"_s);
    const QVariantList kinds = overview.categories();
    // All four kinds are kept in the order given, even the one with 0 bytes and the one without a
    // name.
    ASSERT_EQ(kinds.size(), 4);
    QStringList labels;
    QList<int> weights;
    for (const QVariant &k : kinds) {
        labels << k.toMap().value(u"label"_s).toString();
        weights << k.toMap().value(u"weight"_s).toInt();
    }
    // A kind without a known wording shows its own key, as "cad" does; a missing one becomes
    // "Lainnya".
    EXPECT_EQ(labels, (QStringList{u"Dokumen"_s, u"cad"_s, u"Lainnya"_s, u"Gambar"_s}));
    EXPECT_EQ(weights, (QList<int>{100, 0, 1, 300}));
    // Ties the two colours to each other without fixing which colour it is.
    EXPECT_EQ(kinds[3].toMap().value(u"color"_s),
              overview.providers()[0].toMap().value(u"color"_s));
    EXPECT_EQ(overview.providers()[0].toMap().value(u"title"_s), u"-"_s);
    const QVariantList days = overview.traffic();
    ASSERT_EQ(days.size(), 2);
    // The first day has no traffic at all but still gets a low bar, so that it stays visible in
    // the chart.
    EXPECT_EQ(days[0].toMap().value(u"height"_s).toDouble(), 3.0);
    // The label is the day of the month alone; the full date is in the tip.
    EXPECT_EQ(days[1].toMap().value(u"label"_s), u"18"_s);
    EXPECT_EQ(days[1].toMap().value(u"tip"_s), u"2026-12-18: 0 B · 2 unduhan"_s);
    EXPECT_TRUE(overview.activity()[0]
                    .toMap()
                    .value(u"title"_s)
                    .toString()
                    .startsWith(u"Sistem mengunggah"_s));
}

TEST_F(DriveSideScreensTest, ApiKeysOfferOnlyGrantableScopesAndNeverKeepTheKey)
{
    backend.onJson("GET", u"/drive/api/api-keys"_s, 200, Json::parse(R"({"keys": [
                     {"id": "k1", "name": "Arsip", "key_prefix": "vd_a", "scopes": ["read", "write"]},
                     {"id": "k2", "name": "Lama", "key_prefix": "vd_b", "scopes": [],
                      "revoked_at": "2026-11-02 03:00:00"}]})"));
    // "write" stands before "read" on purpose: in alphabetical order the check of the server's
    // order would prove nothing.
    backend.onJson("GET", u"/drive/api/api-keys/scopes"_s, 200,
                   Json::parse(R"({"scopes": {"write": "Tulis", "read": "Baca"}})"));
    backend.onJson("POST", u"/drive/api/api-keys"_s, 201, {{"key", "vd_rahasia"}});
    backend.onJson("DELETE", u"/drive/api/api-keys/k1"_s, 200, Json::object());
    velto::drive::DriveApiKeysState keys;
    keys.load();
    ASSERT_TRUE(until([&] { return keys.loaded(); }));
    const QVariantList rows = keys.keys();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toMap().value(u"detail"_s), u"vd_a… · read, write"_s);
    EXPECT_EQ(rows[0].toMap().value(u"when"_s), u"Belum pernah dipakai"_s);
    EXPECT_TRUE(rows[1].toMap().value(u"revoked"_s).toBool());
    // Only the start is compared, since the rest is a date whose text may depend on the local
    // zone.
    EXPECT_TRUE(rows[1].toMap().value(u"when"_s).toString().startsWith(u"Dicabut "_s));

    // Without "maxScopes" only "read" may be granted; the catalogue keeps the server's order.
    const QVariantList scopes = keys.scopes();
    ASSERT_EQ(scopes.size(), 2);
    EXPECT_EQ(scopes[0].toMap().value(u"name"_s), u"write"_s);
    EXPECT_FALSE(scopes[0].toMap().value(u"allowed"_s).toBool());
    // Not grantable here, so it is ignored: the request below carries "read" alone.
    keys.setScope(u"write"_s, true);
    // Off and on again must leave "read" in the request exactly once.
    keys.setScope(u"read"_s, false);
    keys.setScope(u"read"_s, true);
    QSignalSpy created(&keys, &velto::drive::DriveApiKeysState::created);
    // A blank name sends nothing; the count of one POST below belongs to the next call.
    keys.create(u"   "_s);
    keys.setExpiry(u"2027-03-01"_s);
    EXPECT_TRUE(keys.hasExpiry());
    keys.create(u" Integrasi "_s);
    ASSERT_TRUE(until([&] { return created.size() == 1; }));
    EXPECT_EQ(backend.count("POST", u"/drive/api/api-keys"_s), 1);
    // The full key is handed out with this signal; the rows above show only its prefix.
    EXPECT_EQ(created[0][0], u"vd_rahasia"_s);
    const Json body = Json::parse(last("POST", u"/drive/api/api-keys"_s).body.toStdString());
    EXPECT_EQ(body["name"], "Integrasi");
    EXPECT_EQ(body["scopes"], Json::array({"read"}));
    // The chosen day is sent as a moment in UTC. Which moment depends on the local zone, so only
    // the closing Z is checked.
    EXPECT_TRUE(QString::fromStdString(body["expires_at"].get<std::string>()).endsWith(u"Z"_s));

    keys.revoke(u"k1"_s);
    ASSERT_TRUE(until([&] { return backend.count("GET", u"/drive/api/api-keys"_s) == 2; }));
    EXPECT_EQ(backend.count("DELETE", u"/drive/api/api-keys/k1"_s), 1);
}

// "Salin" puts the key on the clipboard marked as a secret, and takes it off again.
TEST_F(DriveSideScreensTest, ACopiedKeyIsMarkedSecretAndClearedAgain)
{
    // One instance serves the whole process, so the shortened lifetime must be put back at the end
    // or it would carry over into later tests.
    auto &sensitive = velto::core::SensitiveClipboard::instance();
    sensitive.setLifetime(std::chrono::milliseconds(50));
    velto::drive::DriveApiKeysState keys;
    keys.copyKey(u"vd_rahasia"_s);
    QClipboard *clipboard = QGuiApplication::clipboard();
    EXPECT_EQ(clipboard->text(), u"vd_rahasia"_s);
    // The hint by which clipboard managers such as KDE's recognise a secret and keep it out of
    // their history.
    EXPECT_EQ(clipboard->mimeData()->data(u"x-kde-passwordManagerHint"_s), "secret");
    // EXPECT and not ASSERT, so that a failure still goes on to restore the lifetime.
    EXPECT_TRUE(until([&] { return clipboard->text().isEmpty(); }));
    sensitive.setLifetime(velto::core::SensitiveClipboard::kLifetime);
}

} // namespace
