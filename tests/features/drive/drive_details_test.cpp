/*
 * Drives the details and access states against the fake back-end of the shared fixture and reads
 * back the rows, labels and flags they expose. A case registers its replies first, then calls
 * start, waits until loading ends, acts, and compares exposed values, emitted signals or recorded
 * requests. The role reply has to be loaded before a details state starts in cases that depend on
 * rights. Access cases go through a shared sheet opened with a chosen record, and the typing case
 * builds its own sheet under a manual clock.
 */
#include "features/drive/drive_access_sheet.h"
#include "features/drive/drive_details_screen.h"

#include "tests/features/drive/drive_fixture.h"
#include "tests/support/manual_clock.h"

#include <nlohmann/json.hpp>

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::drive::DriveAccessSheetState;
using velto::drive::DriveDetailsScreenState;
using velto::test::Responder;

namespace {

class DriveDetailsTest : public velto::drive::test::DriveTest
{
protected:
    // Signs the account "me" in under the given role. The reply must be registered before loadMe
    // asks for it, and the wait makes the role known before a screen is built. Files with ownerId
    // "me" then count as the account's own.
    void role(const char *name)
    {
        backend.onJson("GET", u"/drive/api/auth/me"_s, 200,
                       {{"user", {{"role", name}, {"id", "me"}}}});
        velto::test::await(api->loadMe());
    }

    static QString valueOf(const QVariantList &rows, const QString &label)
    {
        for (const QVariant &r : rows)
            if (r.toMap().value(u"label"_s) == label)
                return r.toMap().value(u"value"_s).toString();
        return u"<none>"_s;
    }
};

TEST_F(DriveDetailsTest, AccessHistoryVerbsFollowTheirOrder)
{
    // Several actions hold more than one keyword: share_open gives the viewing verb and not the
    // link one, and office_open gives the editing verb. An unknown action is shown as it came,
    // with underscores turned into spaces and its capitals kept.
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"download", u"mengunduh"},
        {u"office_open", u"menyunting"},
        {u"inline_edit", u"menyunting"},
        {u"share_open", u"melihat"},
        {u"preview", u"melihat"},
        {u"share_link", u"membuka tautan"},
        {u"Bulk_Export_run", u"Bulk Export run"},
    };
    for (const auto &[action, verb] : cases)
        EXPECT_EQ(DriveDetailsScreenState::accessLabel(QString::fromUtf16(action)),
                  QString::fromUtf16(verb))
            << QString::fromUtf16(action).toStdString();
}

TEST_F(DriveDetailsTest, InformationAndMetadataComeFromTheFileMapInItsOrder)
{
    DriveDetailsScreenState details;
    backend.onJson("GET", u"/drive/api/files/f1/insights"_s, 200, Json::object());
    // 6000 and 6001 characters of indented JSON: a list of one string.
    const auto listOf = [](int length) { return Json::array({std::string(length - 8, 'x')}); };
    // Indented by two, a list of one string adds eight characters: two brackets, two quotes, two
    // line breaks and two spaces. So 5992 x's make 6000. This guards the arithmetic that the limit
    // checks below rest on.
    ASSERT_EQ(listOf(6000).dump(2).size(), 6000U);
    details.start(Json::parse(R"({"id": "f1", "name": "README", "size": 2048, "provider": "s3",
                                  "storageStatus": "syncing"})"),
                  u"Keuangan / Anggaran"_s);
    auto rows = details.infoRows();
    EXPECT_EQ(valueOf(rows, u"Ekstensi"_s), u"—"_s);
    EXPECT_EQ(valueOf(rows, u"Jenis"_s), u"—"_s);
    EXPECT_EQ(valueOf(rows, u"Ukuran"_s), u"2 KB"_s);
    EXPECT_EQ(valueOf(rows, u"Folder"_s), u"Keuangan / Anggaran"_s);
    // A storage status other than "ready" is appended in brackets after the provider.
    EXPECT_EQ(valueOf(rows, u"Penyimpanan"_s), u"s3 (syncing)"_s);
    EXPECT_TRUE(details.metaRows().isEmpty());
    EXPECT_TRUE(details.metaNested().isEmpty());

    Json file = Json::parse(R"({"id": "f1", "name": "a.PDF", "storageStatus": "ready",
                                "metadata": {"zeta": 1, "alpha": "b"}})");
    // The two lists are added as long, then exact, and zeta stands before alpha. Neither order is
    // alphabetical, so the checks below would fail if the keys were sorted.
    file["metadata"]["long"] = listOf(6001);
    file["metadata"]["exact"] = listOf(6000);
    // The same state is started a second time, so the rows have to come from the new file and not
    // from the README one.
    details.start(file, u"Root"_s);
    rows = details.infoRows();
    EXPECT_EQ(valueOf(rows, u"Ekstensi"_s), u"PDF"_s);
    // No provider is given and the status is "ready", so there is nothing to show but the dash.
    EXPECT_EQ(valueOf(rows, u"Penyimpanan"_s), u"—"_s);
    const QVariantList plain = details.metaRows();
    // Only the plain values appear here; the two lists go to metaNested instead.
    ASSERT_EQ(plain.size(), 2);
    EXPECT_EQ(plain[0].toMap().value(u"label"_s), u"zeta"_s);
    EXPECT_EQ(plain[1].toMap().value(u"value"_s), u"b"_s);
    const QVariantList nested = details.metaNested();
    ASSERT_EQ(nested.size(), 2);
    EXPECT_EQ(nested[0].toMap().value(u"key"_s), u"long"_s);
    const QString cut = nested[0].toMap().value(u"json"_s).toString();
    // One character over the limit triggers the cut: 6000 characters are kept and a line break and
    // an ellipsis are added, which makes 6002.
    EXPECT_EQ(cut.size(), 6002);
    EXPECT_TRUE(cut.endsWith(u"\n…"_s));
    // Exactly 6000 characters is still within the limit and stays whole, without the ellipsis.
    EXPECT_EQ(nested[1].toMap().value(u"json"_s).toString().size(), 6000);
}

TEST_F(DriveDetailsTest, RightsDecideAccessIndexAndRestore)
{
    backend.onJson("GET", u"/drive/api/files/f1/insights"_s, 200, Json::object());
    struct Case
    {
        const char *role;
        const char *owner;
        bool access, index, restore;
    };
    // Access needs the owner or an admin, restoring needs an editor or an admin whoever owns the
    // file, and indexing needs both conditions. For example, an editor on another's file may
    // restore but neither index nor manage access.
    const Case cases[] = {
        {"viewer", "me", true, false, false},    {"viewer", "other", false, false, false},
        {"editor", "other", false, false, true}, {"editor", "me", true, true, true},
        {"admin", "other", true, true, true},
    };
    for (const Case &c : cases) {
        // Each round replaces the reply for the signed-in user and loads it again before a new
        // details state is built, so no right carries over from the round before.
        role(c.role);
        DriveDetailsScreenState details;
        details.start(
            Json{{"id", "f1"}, {"name", "a.txt"}, {"ownerId", c.owner}, {"status", "needs_ocr"}},
            u"Root"_s);
        SCOPED_TRACE(std::string(c.role) + " " + c.owner);
        // An admin counts as owner here even though the file's ownerId is "other".
        EXPECT_EQ(details.owner(), c.access);
        EXPECT_EQ(details.canIndex(), c.index);
        EXPECT_EQ(details.canRestore(), c.restore);
        // The file waits for OCR, yet no role is offered it here; the status text says where local
        // OCR is available.
        EXPECT_FALSE(details.canOcr());
        EXPECT_EQ(
            details.statusText(),
            u"File tampak hasil pindaian. OCR lokal hanya tersedia di aplikasi Android/iOS."_s);
    }
}

TEST_F(DriveDetailsTest, InsightsShowFiguresVersionsAndTheFirstFortyEvents)
{
    role("editor");
    Json events = Json::array();
    // Five events more than the list shows. Their date is empty and they have no user name, which
    // covers the fallbacks.
    for (int i = 0; i < 45; ++i)
        events.push_back({{"action", i == 0 ? "office_edit" : "download"}, {"createdAt", ""}});
    // The date can't be parsed on purpose: it has to appear unchanged in the subtitle, followed by
    // source and address.
    events[1] = {{"action", "download"},
                 {"userName", "Sari"},
                 {"createdAt", "bukan tanggal"},
                 {"source", "web"},
                 {"ipAddress", "10.0.0.1"}};
    backend.onJson("GET", u"/drive/api/files/f1/insights"_s, 200,
                   {{"totals", {{"downloads", 3}, {"bandwidth", 3072}}},
                    {"events", events},
                    {"versions", {{{"id", "v1"}, {"versionNumber", 1}, {"size", 1024}}}}});
    DriveDetailsScreenState details;
    details.start(Json{{"id", "f1"}, {"name", "a.xlsx"}, {"ownerId", "me"}}, u"Root"_s);
    // The figures, versions and events come from the insights reply, so nothing can be read before
    // loading ends.
    ASSERT_TRUE(until([&] { return details.loaded(); }));
    const QVariantList stats = details.stats();
    ASSERT_EQ(stats.size(), 4);
    EXPECT_EQ(stats[0].toMap().value(u"value"_s), u"3"_s);
    // The reply's totals give only downloads and bandwidth; a figure that is missing reads as 0.
    EXPECT_EQ(stats[1].toMap().value(u"value"_s), u"0"_s);
    EXPECT_EQ(stats[3].toMap().value(u"value"_s), u"3 KB"_s);
    ASSERT_EQ(details.versions().size(), 1);
    EXPECT_EQ(details.versions()[0].toMap().value(u"title"_s), u"Versi 1 · 1 KB"_s);
    // The version names neither author nor date, so both fall back: "Sistem" for the author and a
    // dash for the date.
    EXPECT_EQ(details.versions()[0].toMap().value(u"subtitle"_s), u"Sistem · —"_s);
    const QVariantList shown = details.events();
    ASSERT_EQ(shown.size(), 40);
    // Without a user name the event is credited to "Tamu".
    EXPECT_EQ(shown[0].toMap().value(u"title"_s), u"Tamu · menyunting"_s);
    EXPECT_EQ(shown[0].toMap().value(u"glyph"_s), u"edit_note"_s);
    EXPECT_EQ(shown[1].toMap().value(u"title"_s), u"Sari · mengunduh"_s);
    EXPECT_EQ(shown[1].toMap().value(u"subtitle"_s), u"bukan tanggal · web · 10.0.0.1"_s);
}

TEST_F(DriveDetailsTest, RestoreReindexAndAccessMarkTheFileChanged)
{
    // An editor who also owns the file holds all three rights: access, index and restore.
    role("editor");
    backend.onJson("GET", u"/drive/api/files/f1/insights"_s, 200,
                   {{"versions", {{{"id", "v7"}, {"versionNumber", 2}}}}});
    backend.onJson("POST", u"/drive/api/files/f1/versions/v7/restore"_s, 200, Json::object());
    backend.onJson("POST", u"/drive/api/files/f1/reindex"_s, 200, Json::object());
    backend.onJson("GET", u"/drive/api/files/f1/access"_s, 200, {{"visibility", "private"}});
    DriveDetailsScreenState details;
    QSignalSpy toasts(&details, &DriveDetailsScreenState::toast);
    details.start(
        Json{{"id", "f1"}, {"name", "a.txt"}, {"ownerId", "me"}, {"visibility", "workspace"}},
        u"Root"_s);
    // Version v7 must be loaded before restoring, since the toast names it by its number 2, which
    // only the insights reply holds.
    ASSERT_TRUE(until([&] { return details.loaded(); }));
    EXPECT_FALSE(details.dirty());

    details.restore(u"v7"_s);
    // The first insights request came from start; the second shows that a successful restore loads
    // the history again.
    ASSERT_TRUE(
        until([&] { return backend.count("GET", u"/drive/api/files/f1/insights"_s) == 2; }));
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0], u"Versi 2 dipulihkan"_s);
    EXPECT_TRUE(details.dirty());

    details.reindex();
    // The busy text is set before reindex returns, so it can be checked without waiting.
    EXPECT_EQ(details.busy(), u"Mengantre indeks ulang…"_s);
    ASSERT_TRUE(until([&] { return details.busy().isEmpty(); }));
    EXPECT_EQ(toasts[1][0], u"Indeks ulang diproses di server"_s);
    // The reindex reply is an empty object, so this label can't come from its body.
    EXPECT_EQ(details.header().value(u"statusLabel"_s), u"Diproses"_s);

    // The file started as "workspace" while the access reply says "private". The header turning
    // restricted therefore shows that the reply was fetched and applied.
    details.accessSaved();
    ASSERT_TRUE(until([&] { return details.header().value(u"restricted"_s).toBool(); }));
    EXPECT_EQ(details.accessSubtitle(), u"Terbatas ke akun tertentu"_s);
}

TEST_F(DriveDetailsTest, AFailedRestoreSaysWhyAndChangesNothing)
{
    role("editor");
    backend.onJson("GET", u"/drive/api/files/f1/insights"_s, 200, Json::object());
    backend.onJson("POST", u"/drive/api/files/f1/versions/v1/restore"_s, 409,
                   {{"error", "Versi sedang dipakai"}});
    DriveDetailsScreenState details;
    QSignalSpy toasts(&details, &DriveDetailsScreenState::toast);
    details.start(Json{{"id", "f1"}, {"name", "a.txt"}}, u"Root"_s);
    // No wait for the insights is needed: the restore is refused by the server, and its own error
    // text becomes the toast.
    details.restore(u"v1"_s);
    ASSERT_TRUE(until([&] { return toasts.size() == 1; }));
    EXPECT_EQ(toasts[0][0], u"Versi sedang dipakai"_s);
    // The second argument of the signal is true for a failure.
    EXPECT_TRUE(toasts[0][1].toBool());
    EXPECT_FALSE(details.dirty());
}

// Opens the access sheet over two known accounts, u1 and u2, and a PUT that succeeds unless a test
// registers another reply.
class DriveAccessTest : public velto::drive::test::DriveTest
{
protected:
    DriveAccessTest()
    {
        backend.onJson("GET", u"/drive/api/access/users"_s, 200,
                       {{"users",
                         {{{"id", "u1"}, {"name", "Bagus Pratama"}, {"email", "b@x"}},
                          {{"id", "u2"}, {"name", "Sari"}, {"email", "s@x"}}}}});
        backend.onJson("PUT", u"/drive/api/files/f1/access"_s, 200, Json::object());
    }
    // Registers the file's access record before start asks for it, then waits for loading to end.
    // The ASSERT leaves only this helper on a timeout, not the calling test.
    void openWith(const Json &record)
    {
        backend.onJson("GET", u"/drive/api/files/f1/access"_s, 200, record);
        sheet.start(u"f1"_s, false);
        ASSERT_TRUE(until([&] { return !sheet.loading(); }));
    }
    Json savedBody()
    {
        return Json::parse(last("PUT", u"/drive/api/files/f1/access"_s).body.toStdString());
    }

    // The base class has installed the API before this member is built, and removes it only after
    // the member is destroyed.
    DriveAccessSheetState sheet;
};

TEST_F(DriveAccessTest, MembersAreSavedWithTheirOwnPermissionInBothVisibilities)
{
    openWith(Json::parse(R"({"members": [{"userId": "u1", "name": "Bagus Pratama",
                                          "permission": "owner"}]})"));
    // The record holds no visibility, and the sheet then takes "private".
    EXPECT_EQ(sheet.visibility(), u"private"_s);
    ASSERT_EQ(sheet.members().size(), 1);
    // "owner" doesn't count as editor in the row, yet it must reach the saved body unchanged
    // rather than be turned into viewer or editor.
    EXPECT_FALSE(sheet.members()[0].toMap().value(u"editor"_s).toBool());
    // Accounts that are already members aren't offered, so of u1 and u2 only u2 is left.
    ASSERT_EQ(sheet.candidates().size(), 1);
    sheet.toggle(u"u2"_s);
    EXPECT_EQ(sheet.candidatesNote(), u"Semua akun sudah ditambahkan."_s);
    sheet.setVisibility(u"workspace"_s);
    QSignalSpy saved(&sheet, &DriveAccessSheetState::saved);
    sheet.save();
    ASSERT_TRUE(until([&] { return saved.size() == 1; }));
    // The added account gets "viewer" by default, and the members are sent even though the
    // visibility is now "workspace".
    EXPECT_EQ(savedBody(), Json::parse(R"({"visibility": "workspace", "members": [
                                {"userId": "u1", "permission": "owner"},
                                {"userId": "u2", "permission": "viewer"}]})"));
}

TEST_F(DriveAccessTest, AFailedSaveKeepsTheSheetOpenWithItsChoices)
{
    openWith(Json{{"visibility", "workspace"}});
    // Takes the place of the successful PUT reply from the constructor.
    backend.onJson("PUT", u"/drive/api/files/f1/access"_s, 403, {{"error", "Bukan pemilik"}});
    QSignalSpy toasts(&sheet, &DriveAccessSheetState::toast);
    QSignalSpy saved(&sheet, &DriveAccessSheetState::saved);
    sheet.setVisibility(u"private"_s);
    sheet.save();
    ASSERT_TRUE(until([&] { return toasts.size() == 1; }));
    EXPECT_EQ(toasts[0][0], u"Bukan pemilik"_s);
    // The saved signal must stay silent on a refusal, while the sheet becomes usable again and
    // keeps the new choice.
    EXPECT_EQ(saved.size(), 0);
    EXPECT_FALSE(sheet.saving());
    EXPECT_EQ(sheet.visibility(), u"private"_s);
}

TEST_F(DriveAccessTest, TypingSearchesOnceAfterThePause)
{
    // The manual clock has to be in place before the state is built, which is why this test
    // doesn't use the fixture's sheet.
    velto::test::ScopedManualClock time;
    DriveAccessSheetState typed;
    backend.onJson("GET", u"/drive/api/files/f1/access"_s, 200, Json::object());
    typed.start(u"f1"_s, false);
    ASSERT_TRUE(until([&] { return !typed.loading(); }));
    // Drops the requests made while opening, so the counts below cover typing alone.
    backend.clearRequests();
    backend.onJson("GET", u"/drive/api/access/users"_s, 200,
                   {{"users", {{{"id", "u1"}, {"name", "Bagus Pratama"}}}}});
    for (const QString &t : {u"b"_s, u"ba"_s, u" bag "_s})
        typed.search(t);
    // The pause is 250 ms: at 249 nothing may be sent, and one more millisecond sends the search.
    // The real 50 ms wait lets a request sent too early reach the back-end and be counted.
    time.clock.advance(std::chrono::milliseconds(249));
    QTest::qWait(50);
    EXPECT_EQ(backend.count("GET", u"/drive/api/access/users"_s), 0);
    time.clock.advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(until([&] { return backend.count("GET", u"/drive/api/access/users"_s) == 1; }));
    // Only the last text is searched, with its surrounding spaces removed: " bag " becomes "bag".
    EXPECT_EQ(last("GET", u"/drive/api/access/users"_s).query.toString(), u"q=bag"_s);
    // Only u1 answers the search: once it is a member nothing is left to add.
    typed.toggle(u"u1"_s);
    ASSERT_TRUE(until([&] { return typed.candidatesNote() == u"Tidak ada akun yang cocok."_s; }));
    EXPECT_EQ(typed.members().size(), 1);
}

} // namespace
