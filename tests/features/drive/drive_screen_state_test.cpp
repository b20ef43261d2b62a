/*
 * Drives the main Drive screen through its public calls and checks three things: the requests it
 * sends, the signals it emits for dialogs and toasts, and the lists it shows. The fixture scripts
 * a user, statistics, two nested folders and three files; openAndWait() loads them, and a test
 * then replaces single routes to shape what follows. Dialogs work in two steps: an action emits a
 * request signal, and the matching answer call carries the action out. A toast can carry an action
 * in the same way, run by handing its number to toastAction().
 */
#include "features/drive/drive_screen_state.h"

#include "core/platform/launcher.h"
#include "tests/features/drive/drive_fixture.h"
#include "tests/support/manual_clock.h"

#include <nlohmann/json.hpp>

#include <QFile>
#include <QSignalSpy>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::drive::DriveScreenState;
using velto::test::Responder;

namespace {

// By default the file belongs to the signed-in user "me" and lies in the top folder, the case in
// which an editor has full rights over it.
Json file(const char *id, const char *name, const char *owner = "me", const char *folder = "/")
{
    return {{"id", id},
            {"name", name},
            {"mime", "text/plain"},
            {"size", 2048},
            {"folder", folder},
            {"ownerId", owner},
            {"ownerName", "Dewi"},
            {"visibility", "workspace"}};
}

class DriveScreenStateTest : public velto::drive::test::DriveTest
{
protected:
    // The state member is already constructed when this body runs. That is fine, as the tests
    // start the loading themselves with open(), after these routes are in place.
    DriveScreenStateTest()
    {
        backend.onJson("GET", u"/drive/api/auth/me"_s, 200,
                       {{"user", {{"role", "editor"}, {"id", "me"}}}});
        backend.onJson("GET", u"/drive/api/dashboard"_s, 200, {{"stats", {{"files", 12345}}}});
        // d2 lies in d1, and d1 has a null parentId, which puts it at the top. The top level thus
        // has one child folder, and the path to d2 has two steps.
        backend.onJson("GET", u"/drive/api/folders"_s, 200,
                       {{"folders",
                         {{{"id", "d1"}, {"name", "Keuangan"}, {"parentId", nullptr}},
                          {{"id", "d2"}, {"name", "Pajak"}, {"parentId", "d1"}}}}});
        // f2 belongs to "lain", which makes it the one file of another user.
        serveFiles({file("f1", "a.pdf"), file("f2", "b.txt", "lain"), file("f3", "c.txt")});
    }

    void serveFiles(Json files)
    {
        backend.onJson("GET", u"/drive/api/files"_s, 200, {{"files", files}});
    }

    // Fully decoded, so that expectations can be written in plain text. It shows the last request
    // received, which suits a single change of view; for a burst use asked().
    QString filesQuery()
    {
        return last("GET", u"/drive/api/files"_s).query.toString(QUrl::FullyDecoded);
    }

    // Whether a request to path went out whose query matches. Views changed in a burst each ask
    // at once, on connections of their own, so their requests may reach the back-end in any
    // order: the newest view's request is not always the last one received.
    bool asked(const QString &path, const std::function<bool(const QString &)> &matches)
    {
        return std::ranges::any_of(backend.requests(), [&](const auto &r) {
            return r.method == "GET" && r.path == path &&
                   matches(r.query.toString(QUrl::FullyDecoded));
        });
    }

    // Returns void because ASSERT_TRUE ends a function with a plain return. That ends this helper,
    // not the test that called it.
    void openAndWait()
    {
        state.open({});
        ASSERT_TRUE(until([&] { return !state.loading() && state.files().size() == 3; }));
    }

    DriveScreenState state;
};

TEST_F(DriveScreenStateTest, EachStateAsksForItsOwnListing)
{
    openAndWait();
    EXPECT_EQ(filesQuery(), u"folder=/&limit=60&offset=0"_s);
    // The folder list is asked for without any parameter until the scope changes.
    EXPECT_EQ(last("GET", u"/drive/api/folders"_s).query.toString(), QString());
    EXPECT_EQ(state.childFolders().size(), 1);
    // The statistics come on a request of their own, which may answer after the listing.
    ASSERT_TRUE(until([&] { return state.statsLine() == u"0 B · 12.345 file"_s; }));
    // The dashboard answer holds only the number of files; figures it leaves out read as 0, here
    // and in the "0 B" above.
    EXPECT_EQ(state.statsDetail(), u"0 terindeks · 0 baru minggu ini"_s);

    state.openFolder(u"d2"_s);
    ASSERT_TRUE(until([&] { return filesQuery().startsWith(u"folder=d2"_s); }));
    EXPECT_EQ(state.crumbs().size(), 2);
    EXPECT_EQ(state.searchHint(), u"Cari di Pajak"_s);

    state.setQuery(u"pajak"_s);
    // Searches at once, without the pause that typing alone waits for.
    state.submitSearch();
    ASSERT_TRUE(until([&] { return filesQuery().startsWith(u"q=pajak"_s); }));
    // A search begun inside a folder stays there and covers its subfolders: hence both folder=d2
    // and recursive=1.
    EXPECT_EQ(filesQuery(), u"q=pajak&folder=d2&recursive=1&limit=60&offset=0"_s);

    // -1 stands for the top level. The search text survives the move, and only the folder drops
    // out of the query.
    state.goTo(-1);
    ASSERT_TRUE(until([&] { return filesQuery() == u"q=pajak&recursive=1&limit=60&offset=0"_s; }));

    state.clearSearch();
    // The extension is reduced to plain lower-case letters before it is sent: ".DWG!" becomes
    // ext=dwg.
    state.applyFilters(u".DWG!"_s, {}, {}, true);
    state.toggleTrash();
    ASSERT_TRUE(until([&] {
        return asked(u"/drive/api/files"_s,
                     [](const QString &q) { return q == u"ext=dwg&trash=1&limit=60&offset=0"_s; });
    }));
    EXPECT_EQ(state.filterCount(), 2);

    state.toggleTrash();
    // The scope applies to files and folders alike, so both lists are asked for again with
    // private=1.
    state.setScope(true);
    ASSERT_TRUE(until([&] {
        return asked(u"/drive/api/files"_s,
                     [](const QString &q) {
                         // asked() searches all requests so far, including the trash listing sent
                         // above, so the match has to rule out trash itself.
                         return q.endsWith(u"private=1&limit=60&offset=0"_s) &&
                                !q.contains(u"trash"_s);
                     }) &&
               asked(u"/drive/api/folders"_s, [](const QString &q) { return q == u"private=1"_s; });
    }));
}

TEST_F(DriveScreenStateTest, OnlyTheNewestFullLoadIsShown)
{
    openAndWait();
    // Replaced only after the screen has opened, so the first listing is still answered by the
    // fixture's route.
    backend.on("GET", u"/drive/api/files"_s,
               [](const velto::test::RecordedRequest &req, Responder r) {
                   const bool first = req.query.queryItemValue(u"q"_s) == u"lambat"_s;
                   const Json body{
                       {"files", {file(first ? "old" : "new", first ? "lama.txt" : "baru.txt")}}};
                   // The older search answers 300 ms late, after the newer one. The body is
                   // captured by copy because the handler has returned by then.
                   if (first)
                       r.after(std::chrono::milliseconds(300),
                               [body](Responder later) { later.json(200, body); });
                   else
                       r.json(200, body);
               });
    state.setQuery(u"lambat"_s);
    state.submitSearch();
    state.setQuery(u"cepat"_s);
    state.submitSearch();
    // The opening listing and the two searches make three.
    ASSERT_TRUE(until([&] { return backend.count("GET", u"/drive/api/files"_s) >= 3; }));
    // Longer than the 300 ms delay, so the outdated answer has arrived and had its chance to
    // replace the newer list.
    QTest::qWait(500);
    ASSERT_EQ(state.files().size(), 1);
    EXPECT_EQ(state.files()[0].toMap().value(u"name"_s), u"baru.txt"_s);
}

TEST_F(DriveScreenStateTest, TypingSearchesOnceAfterThePause)
{
    // Has to exist before the state whose typing pause it controls. The fixture's own state was
    // made earlier, so this test makes another.
    velto::test::ScopedManualClock time;
    DriveScreenState typed;
    typed.open({});
    ASSERT_TRUE(until([&] { return !typed.loading(); }));
    // Forgets the opening listing, so that the counts below are those of the typing alone.
    backend.clearRequests();
    for (const QString &t : {u"r"_s, u"ra"_s, u"rap"_s, u"rapa"_s})
        typed.setQuery(t);
    // One millisecond short of the 450 ms pause. The clock stands still between the four texts, so
    // the pause counts from the last of them.
    time.clock.advance(std::chrono::milliseconds(449));
    // This wait is in real time: a request sent too early would need it to reach the back-end.
    QTest::qWait(50);
    EXPECT_EQ(backend.count("GET", u"/drive/api/files"_s), 0);
    time.clock.advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(until([&] { return backend.count("GET", u"/drive/api/files"_s) == 1; }));
    EXPECT_TRUE(filesQuery().startsWith(u"q=rapa&"_s));
}

TEST_F(DriveScreenStateTest, DeepLinksAreCheckedListedOrProbedOnce)
{
    QSignalSpy previews(&state, &DriveScreenState::previewRequested);
    QSignalSpy toasts(&state, &DriveScreenState::toast);
    openAndWait();
    state.openDeepLink(u"f1"_s);
    ASSERT_TRUE(until([&] { return previews.size() == 1; }));
    // f1 is in the loaded list, so the preview opens from there and nothing is asked of the
    // server.
    EXPECT_EQ(backend.count("GET", u"/drive/api/files/f1/preview"_s), 0);

    // Not a well-formed id, so it ends in a toast and opens no preview: the next preview counted
    // below is that of zz.
    state.openDeepLink(u"../f1"_s);
    ASSERT_TRUE(until([&] { return toasts.size() == 1; }));
    EXPECT_EQ(toasts[0][0], u"File tidak ditemukan atau Anda tidak punya akses"_s);

    // zz is in no list, so its name has to be learnt from the headers of a one-byte answer.
    backend.on("GET", u"/drive/api/files/zz/preview"_s, [](const auto &, Responder r) {
        r.addHeader("content-disposition", "inline; filename*=UTF-8''x.mp4");
        r.bytes(206, "x", "video/mp4");
    });
    state.openDeepLink(u"zz"_s);
    ASSERT_TRUE(until([&] { return previews.size() == 2; }));
    EXPECT_EQ(previews[1][0].toMap().value(u"name"_s), u"x.mp4"_s);
    // The same link again within one session is not probed a second time; the count below stays at
    // 1.
    state.openDeepLink(u"zz"_s);
    QTest::qWait(100);
    EXPECT_EQ(backend.count("GET", u"/drive/api/files/zz/preview"_s), 1);
}

TEST_F(DriveScreenStateTest, BulkRunsOneByOneAndNamesTheCause)
{
    QSignalSpy toasts(&state, &DriveScreenState::toast);
    openAndWait();
    // The one refusal in the batch. It must not stop f3, which comes after it.
    backend.on("DELETE", u"/drive/api/files/f2"_s, [](const auto &, Responder r) {
        r.json(403, {{"error", "Bukan milik Anda"}});
    });
    backend.onJson("DELETE", u"/drive/api/files/f1"_s, 200, Json::object());
    backend.onJson("DELETE", u"/drive/api/files/f3"_s, 200, Json::object());
    state.selectAll();
    EXPECT_EQ(state.selectedCount(), 3);
    QSignalSpy confirms(&state, &DriveScreenState::confirmRequested);
    state.bulkTrash();
    ASSERT_EQ(confirms.size(), 1);
    EXPECT_EQ(confirms[0][0], u"Pindahkan 3 file ke sampah?"_s);
    state.answerConfirm(true);
    ASSERT_TRUE(until([&] { return toasts.size() == 1; }));
    // The cause in brackets follows from the 403, not from the message the server sent with it.
    EXPECT_EQ(toasts[0][0], u"2 file dipindahkan ke sampah · 1 gagal (tidak punya akses)"_s);
    // The second argument marks an error. It stays false while at least one file has gone through,
    // and is true further down, where none has.
    EXPECT_FALSE(toasts[0][1].toBool());
    // The selection has to be empty before the next part: toggleSelect() on a file still selected
    // would take it out instead.
    ASSERT_TRUE(until([&] { return state.selectedCount() == 0; }));

    // f1 now fails with 500 while f2 still fails with 403. With two different causes the toast
    // gives only the number.
    backend.on("DELETE", u"/drive/api/files/f1"_s, [](const auto &, Responder r) {
        r.json(500, {{"error", "Rusak"}});
    });
    state.toggleSelect(u"f1"_s);
    state.toggleSelect(u"f2"_s);
    state.bulkTrash();
    state.answerConfirm(true);
    ASSERT_TRUE(until([&] { return toasts.size() == 2; }));
    EXPECT_EQ(toasts[1][0], u"0 file dipindahkan ke sampah · 2 gagal"_s);
    EXPECT_TRUE(toasts[1][1].toBool());
}

TEST_F(DriveScreenStateTest, TrashOffersUndoAndRenameSkipsBlankNames)
{
    QSignalSpy toasts(&state, &DriveScreenState::toast);
    openAndWait();
    backend.onJson("DELETE", u"/drive/api/files/f1"_s, 200, Json::object());
    backend.onJson("POST", u"/drive/api/files/f1/restore"_s, 200, Json::object());
    state.fileAction(u"f1"_s, u"trash"_s);
    ASSERT_TRUE(until([&] { return toasts.size() == 1; }));
    EXPECT_EQ(toasts[0][0], u"Dipindahkan ke sampah"_s);
    EXPECT_EQ(toasts[0][2], u"Urungkan"_s);
    // The fourth argument of the toast is the number of its action; handing it back runs the undo,
    // which restores f1.
    state.toastAction(toasts[0][3].toInt());
    ASSERT_TRUE(
        until([&] { return backend.count("POST", u"/drive/api/files/f1/restore"_s) == 1; }));

    QSignalSpy prompts(&state, &DriveScreenState::promptRequested);
    state.fileAction(u"f1"_s, u"rename"_s);
    ASSERT_EQ(prompts.size(), 1);
    // The prompt starts with the present name.
    EXPECT_EQ(prompts[0][1], u"a.pdf"_s);
    // A blank name ends the rename without a request: the single PATCH counted below is the one
    // for the tags.
    state.answerPrompt(u"   "_s);
    state.fileAction(u"f1"_s, u"tags"_s);
    backend.onJson("PATCH", u"/drive/api/files/f1"_s, 200, Json::object());
    // Split at the commas, each part is trimmed and empty parts are dropped, which leaves "rapat"
    // and "anggaran".
    state.answerPrompt(u" rapat, ,anggaran ,"_s);
    ASSERT_TRUE(until([&] { return backend.count("PATCH", u"/drive/api/files/f1"_s) == 1; }));
    EXPECT_EQ(last("PATCH", u"/drive/api/files/f1"_s).json().dump(),
              R"({"tags":["rapat","anggaran"]})");
}

// The storage figures count the whole scope: a file trashed inside a folder, brought back, or
// changed on a page over the browser changes them even while the strip is out of sight.
TEST_F(DriveScreenStateTest, TheStorageFiguresFollowAChangeToTheFiles)
{
    QSignalSpy toasts(&state, &DriveScreenState::toast);
    openAndWait();
    state.openFolder(u"d1"_s);
    ASSERT_TRUE(until([&] { return filesQuery().startsWith(u"folder=d1"_s); }));
    backend.onJson("DELETE", u"/drive/api/files/f1"_s, 200, Json::object());
    backend.onJson("POST", u"/drive/api/files/f1/restore"_s, 200, Json::object());
    // Changes what the server will report next. Call it before the action that should lead to a
    // reload, or the old number may be fetched again.
    const auto figuresAre = [&](int n) {
        backend.onJson("GET", u"/drive/api/dashboard"_s, 200, {{"stats", {{"files", n}}}});
    };

    figuresAre(12344);
    state.fileAction(u"f1"_s, u"trash"_s);
    ASSERT_TRUE(until([&] { return state.statsLine() == u"0 B · 12.344 file"_s; }));
    // The toast and the new figures arrive independently, and the undo below needs the toast.
    ASSERT_TRUE(until([&] { return toasts.size() == 1; }));
    figuresAre(12345);
    state.toastAction(toasts[0][3].toInt());
    ASSERT_TRUE(until([&] { return state.statsLine() == u"0 B · 12.345 file"_s; }));

    figuresAre(12346);
    // Hides the fixture's asked() for the rest of this test.
    const int asked = backend.count("GET", u"/drive/api/dashboard"_s);
    // The page over the browser closed without a change, so the figures are left alone although
    // the server has newer ones.
    state.sideClosed(false);
    EXPECT_EQ(backend.count("GET", u"/drive/api/dashboard"_s), asked);
    state.sideClosed(true);
    ASSERT_TRUE(until([&] { return state.statsLine() == u"0 B · 12.346 file"_s; }));
}

TEST_F(DriveScreenStateTest, MenusFollowTheRights)
{
    openAndWait();
    // Reduces a menu to its keys, so the checks cover the choice and order of the entries but not
    // their wording.
    const auto keys = [](const QVariantList &rows) {
        QStringList out;
        for (const QVariant &r : rows)
            out << r.toMap().value(u"key"_s).toString();
        return out;
    };
    const QVariantMap mine = state.fileMenu(u"f1"_s);
    EXPECT_EQ(keys(mine.value(u"tiles"_s).toList()),
              (QStringList{u"preview"_s, u"sharefile"_s, u"share"_s, u"ai"_s}));
    // The PDF entries appear although file() gives a mime of text/plain: the name "a.pdf" is
    // enough.
    EXPECT_EQ(
        keys(mine.value(u"rows"_s).toList()),
        (QStringList{u"details"_s, u"open"_s, u"sign"_s, u"editpdf"_s, u"pdftools"_s, u"access"_s,
                     u"rename"_s, u"move"_s, u"tags"_s, u"reindex"_s, u"trash"_s}));
    const QVariantMap theirs = state.fileMenu(u"f2"_s);
    // An editor may still rename, move and tag another user's file, but gets no entry for its
    // access, for indexing or for the trash.
    EXPECT_EQ(keys(theirs.value(u"rows"_s).toList()),
              (QStringList{u"details"_s, u"open"_s, u"rename"_s, u"move"_s, u"tags"_s}));
}

TEST_F(DriveScreenStateTest, MovingToTheSameFolderSendsNothing)
{
    QSignalSpy trees(&state, &DriveScreenState::folderTreeRequested);
    openAndWait();
    state.fileAction(u"f1"_s, u"move"_s);
    ASSERT_TRUE(until([&] { return trees.size() == 1; }));
    EXPECT_EQ(trees[0][2], u"Pindahkan ke…"_s);
    // f1 already lies in "/", so this answer changes nothing.
    state.answerFolderTree(u"/"_s);
    QTest::qWait(100);
    EXPECT_EQ(backend.count("PATCH", u"/drive/api/files/f1"_s), 0);
}

TEST_F(DriveScreenStateTest, ShareLinkSendsTheOptionsAndShowsTheAddressOnce)
{
    QSignalSpy shares(&state, &DriveScreenState::shareRequested);
    QSignalSpy ready(&state, &DriveScreenState::shareReady);
    openAndWait();
    backend.onJson("POST", u"/drive/api/files/f1/share"_s, 200,
                   {{"url", "https://drive.contoh/s/1"}, {"emailError", "Alamat ditolak"}});
    state.fileAction(u"f1"_s, u"share"_s);
    ASSERT_TRUE(until([&] { return shares.size() == 1; }));
    // The second argument says whether a public link may be offered.
    EXPECT_FALSE(shares[0][1].toBool()); // no public links for editors
    // Every option here needs correcting. An editor's "public" becomes "workspace", 5 hours go out
    // as 24, the PIN keeps only its digits, and an email of blanks is left out.
    state.answerShare(QVariantMap{{u"visibility"_s, u"public"_s},
                                  {u"expiresHours"_s, 5},
                                  {u"pin"_s, u" 12a34 "_s},
                                  {u"email"_s, u"  "_s}});
    ASSERT_TRUE(until([&] { return ready.size() == 1; }));
    // dump() writes the keys in the order they were set, so this text fixes their order as well as
    // their values.
    EXPECT_EQ(last("POST", u"/drive/api/files/f1/share"_s).json().dump(),
              R"({"visibility":"workspace","expiresHours":24,"pin":"1234"})");
    const QVariantMap result = ready[0][0].toMap();
    EXPECT_EQ(result.value(u"url"_s), u"https://drive.contoh/s/1"_s);
    // A failed email does not undo the link: the address is still delivered, with the server's
    // reason behind a fixed sentence.
    EXPECT_EQ(result.value(u"emailError"_s), u"Email gagal dikirim. Alamat ditolak"_s);
    EXPECT_EQ(result.value(u"shareText"_s), u"a.pdf\nPIN: 1234\nhttps://drive.contoh/s/1"_s);
    // The address travels in its own parameter, so the text part holds only the name and the PIN.
    // Both are percent-encoded, with the line break as %0A.
    EXPECT_EQ(
        result.value(u"telegram"_s),
        u"https://t.me/share/url?url=https%3A%2F%2Fdrive.contoh%2Fs%2F1&text=a.pdf%0APIN%3A%201234"_s);
}

} // namespace

namespace {

// "Unduh & buka di aplikasi lain" opens the file as it is now: after a new version (a restore, an
// edit in the office) the bytes of the new version open, never the copy of the first download.
TEST_F(DriveScreenStateTest, OpeningAFileAfterANewVersionOpensItsNewBytes)
{
    velto::core::FakeLauncher launcher;
    // Installed for the whole process, so it must be taken out again before the local launcher
    // goes out of scope.
    velto::core::Launcher::setInstance(&launcher);
    QByteArray served = "versi 1";
    // Captures the bytes by reference: assigning to served later changes what the server sends,
    // with no new route.
    backend.on("GET", u"/drive/api/files/f3/download"_s,
               [&served](const auto &, Responder r) { r.bytes(200, served, "text/plain"); });
    openAndWait();
    // Opens f3 and reads the local copy handed to the launcher. The list is cleared first so that
    // its size shows this opening only. A timeout gives empty bytes, which fails the comparison at
    // the caller.
    const auto openedBytes = [&]() -> QByteArray {
        launcher.opened.clear();
        state.fileAction(u"f3"_s, u"open"_s);
        if (!until([&] { return launcher.opened.size() == 1; }))
            return {};
        QFile copy(launcher.opened.front().toLocalFile());
        return copy.open(QIODevice::ReadOnly) ? copy.readAll() : QByteArray();
    };
    EXPECT_EQ(openedBytes(), "versi 1");
    // Only the content changes. The listing still shows the same f3, so nothing there tells the
    // state that its first copy is out of date.
    served = "versi 2";
    EXPECT_EQ(openedBytes(), "versi 2");
    velto::core::Launcher::setInstance(nullptr);
}

} // namespace
