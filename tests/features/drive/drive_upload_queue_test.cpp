/*
 * Checks uploads from the picked file or folder to the requests the backend records. Files go
 * straight into the queue that the screen state owns, and its single worker sends them one after
 * another. A folder is first walked into items, then confirmed through the screen state's
 * question, then its subfolders are created in chunks, and only then do its files join the queue.
 * The tests use real files in a temporary directory and a manual clock, so the delay before
 * finished rows leave passes only when a test advances it.
 */
#include "features/drive/drive_upload_queue.h"

#include "core/platform/file_picker.h"
#include "tests/features/drive/drive_fixture.h"
#include "tests/support/manual_clock.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::drive::DriveScreenState;
using velto::drive::DriveUploadQueue;
using velto::drive::FolderItem;
using velto::drive::UploadRequest;
using velto::test::Responder;

namespace {

// Creates the parent folders too, so a test can name a deep path directly. A failed ASSERT here
// returns from this helper alone; the calling test goes on.
void touch(const QString &path, const QByteArray &bytes = "isi")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class DriveUploadTest : public velto::drive::test::DriveTest
{
protected:
    DriveUploadTest()
    {
        backend.onJson("GET", u"/drive/api/auth/me"_s, 200,
                       {{"user", {{"role", "editor"}, {"id", "me"}}}});
        backend.onJson("GET", u"/drive/api/files"_s, 200, {{"files", Json::array()}});
        backend.onJson("GET", u"/drive/api/folders"_s, 200, {{"folders", Json::array()}});
        backend.onJson("GET", u"/drive/api/dashboard"_s, 200, {{"stats", Json::object()}});
        // Opening fetches at once, so the routes above have to be registered before it.
        state.open({});
        EXPECT_TRUE(until([&] { return !state.loading(); }));
    }

    // The file is the last part of the multipart body, and the names come in the order in which
    // the requests arrived.
    QStringList uploadedNames()
    {
        QStringList names;
        for (const auto &r : backend.requests())
            if (r.method == "POST" && r.path == u"/drive/api/files"_s)
                names << QString::fromUtf8(r.multipart().back().filename);
        return names;
    }

    // Members are destroyed in reverse order, so the manual clock is in place before the state is
    // built and outlasts it.
    velto::test::ScopedManualClock time;
    QTemporaryDir dir;
    DriveScreenState state;
    // Refers to the state's own queue, so it has to be declared after the state it is initialised
    // from.
    DriveUploadQueue &queue = *state.uploads();
};

TEST_F(DriveUploadTest, OneWorkerSendsEveryEntryInOrderAndKeepsFailures)
{
    // Sleeps must not pass by themselves, or finished rows could leave before the checks below
    // read them.
    time.clock.setAutoAdvanceSleeps(false);
    int n = 0;
    backend.on(
        "POST", u"/drive/api/files"_s, [&](const velto::test::RecordedRequest &req, Responder r) {
            // The file name picks the answer: a refusal, a duplicate, or a new file. Only new
            // files advance n, so a.txt becomes f1, the id whose index route is registered below.
            const QByteArray name = req.multipart().back().filename;
            if (name == "rusak.bin")
                r.json(413, {{"error", "File terlalu besar"}});
            else if (name == "lagi.txt")
                r.json(200, {{"file", {{"id", "f9"}}}, {"duplicate", true}});
            else
                r.json(200,
                       {{"file", {{"id", "f" + std::to_string(++n)}, {"mime", "text/plain"}}}});
        });
    backend.onJson("POST", u"/drive/api/files/f1/index"_s, 200, Json::object());
    for (const char *name : {"a.txt", "rusak.bin", "lagi.txt"})
        touch(dir.filePath(QString::fromLatin1(name)),
              "Catatan rapat yang cukup panjang untuk indeks.");
    queue.start({{dir.filePath(u"a.txt"_s), u"a.txt"_s, u"/"_s},
                 {dir.filePath(u"rusak.bin"_s), u"rusak.bin"_s, u"/"_s}});
    // A second batch joins the running worker.
    queue.start({{dir.filePath(u"lagi.txt"_s), u"lagi.txt"_s, u"d1"_s}});
    // Both batches are queued before the event loop runs again, so all three entries are there at
    // once.
    EXPECT_EQ(queue.entries().size(), 3u);
    ASSERT_TRUE(until([&] { return !queue.uploading(); }));
    EXPECT_EQ(uploadedNames(), (QStringList{u"a.txt"_s, u"rusak.bin"_s, u"lagi.txt"_s}));
    // A duplicate counts as uploaded, so a.txt and lagi.txt make the 2.
    EXPECT_EQ(queue.headline(), u"2 terunggah · 1 gagal"_s);
    const QVariantList rows = queue.rows();
    // The failed row is moved to the front, although its file was sent second; the others follow
    // in sending order.
    EXPECT_EQ(rows[0].toMap().value(u"state"_s), u"failed"_s);
    EXPECT_EQ(rows[0].toMap().value(u"error"_s), u"File terlalu besar"_s);
    ASSERT_TRUE(
        until([&] { return queue.rows()[1].toMap().value(u"note"_s) == u" · isi terindeks"_s; }));
    EXPECT_EQ(queue.rows()[2].toMap().value(u"note"_s), QString()); // duplicate: not indexed
    EXPECT_EQ(backend.count("POST", u"/drive/api/files/f9/index"_s), 0);

    // Finished rows leave five seconds after the run; the failed one stays for "Ulangi".
    ASSERT_TRUE(
        until([&] { return !time.clock.pendingTimers().empty() || !time.clock.sleeps().empty(); }));
    // The wait above makes sure that the delay has begun; advancing the clock earlier would not
    // count towards it.
    time.clock.advance(std::chrono::seconds(5));
    ASSERT_TRUE(until([&] { return queue.entries().size() == 1; }));
    // Kept from before the retry: the token belongs to the entry, so a second attempt must send
    // the same one.
    const QString token = queue.entries().front()->token;
    backend.onJson("POST", u"/drive/api/files"_s, 200, {{"file", {{"id", "f5"}}}});
    queue.retry(queue.entries().front()->key);
    ASSERT_TRUE(until([&] { return queue.entries().front()->done; }));
    EXPECT_EQ(last("POST", u"/drive/api/files"_s).multipart()[2].data, token.toUtf8());
}

TEST_F(DriveUploadTest, FolderWalkSkipsHiddenPartsBelowThePickedFolderOnly)
{
    const QString root = dir.filePath(u".tersembunyi/Laporan"_s);
    // The picked folder lies below a hidden one, which must not exclude it. Of the files made here
    // only a.txt and x/y/b.txt count; the hidden folder, the hidden file and the link are left
    // out.
    touch(root + u"/a.txt"_s);
    touch(root + u"/x/y/b.txt"_s);
    touch(root + u"/.git/c.txt"_s);
    touch(root + u"/x/.d"_s);
    QFile::link(root + u"/a.txt"_s, root + u"/tautan.txt"_s);
    auto items = velto::drive::walkFolder(root + u"/"_s);
    // Sorted by name so that the checks do not depend on the order in which the walk meets the
    // files.
    std::sort(items.begin(), items.end(),
              [](const auto &a, const auto &b) { return a.name < b.name; });
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].dir, QString());
    EXPECT_EQ(items[1].dir, u"x/y"_s);
    // Only folders that directly hold a file are listed, so "Laporan/x" does not appear by itself.
    EXPECT_EQ(velto::drive::folderPaths(u"Laporan"_s, items),
              (QStringList{u"Laporan"_s, u"Laporan/x/y"_s}));
    EXPECT_THROW((void)velto::drive::walkFolder(dir.filePath(u"tidak-ada"_s)), std::runtime_error);
}

TEST_F(DriveUploadTest, BaruFolderUploadsTheFolderThePlatformPickerChose)
{
    const QString root = dir.filePath(u"Proyek"_s);
    touch(root + u"/a.txt"_s);
    velto::core::FakeFilePicker picker;
    velto::core::FilePicker::setInstance(&picker);
    QSignalSpy confirms(&state, &DriveScreenState::confirmRequested);
    // Cancelled first: nothing is asked.
    state.newChoice(u"dir"_s);
    ASSERT_TRUE(until([&] { return picker.folderRequests.size() == 1; }));
    // Gives the code after the cancelled picker a turn, so that a wrongly asked question would
    // have been seen.
    QCoreApplication::processEvents();
    EXPECT_EQ(confirms.size(), 0);
    picker.folderAnswers.push_back(root);
    state.newChoice(u"dir"_s);
    ASSERT_TRUE(until([&] { return confirms.size() == 1; }));
    // The instance is global and the picker is local to this test, so it is taken out before the
    // picker is destroyed.
    velto::core::FilePicker::setInstance(nullptr);
    EXPECT_EQ(picker.folderRequests.back(), u"Pilih folder"_s);
    EXPECT_EQ(confirms[0][0], u"Unggah \"Proyek\"?"_s);
    state.answerConfirm(false);
}

TEST_F(DriveUploadTest, FolderLimitsAndChunkedStructureUnderTheConfirmedTarget)
{
    QSignalSpy toasts(&state, &DriveScreenState::toast);
    // One file more than the limit. The upload ends with a toast and without a question, so it can
    // be awaited directly.
    std::vector<FolderItem> many(2001, FolderItem{u""_s, u"a.txt"_s, 1, dir.filePath(u"a"_s)});
    velto::test::await(queue.uploadTree(u"Besar"_s, many));
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0], u"Maksimal 2.000 file per unggahan folder (2001 ditemukan)."_s);
    velto::test::await(queue.uploadTree(u"Kosong"_s, {}));
    EXPECT_EQ(toasts[1][0], u"Folder kosong atau tidak bisa dibaca."_s);

    // Each file has a folder of its own and none lies directly in the root, so the structure has
    // 1200 paths and not 1201.
    std::vector<FolderItem> spread;
    for (int i = 0; i < 1200; ++i)
        spread.push_back({u"d"_s + QString::number(i), u"f.txt"_s, 1, dir.filePath(u"f.txt"_s)});
    QSignalSpy confirms(&state, &DriveScreenState::confirmRequested);
    backend.on("POST", u"/drive/api/folders/ensure"_s,
               [](const velto::test::RecordedRequest &req, Responder r) {
                   Json made = Json::object();
                   const Json body = req.json();
                   for (const Json &p : body["paths"])
                       made[p.get<std::string>()] = "id-" + p.get<std::string>();
                   r.json(200, {{"folders", made}});
               });
    // The uploads fail on purpose: failed entries stay in the queue, where the last check reads
    // the first one.
    backend.onJson("POST", u"/drive/api/files"_s, 500, {{"error", "x"}});
    auto run = queue.uploadTree(u"Proyek"_s, spread);
    // The task runs up to its question before uploadTree returns, so no waiting is needed. It is
    // awaited only after the answer, since it would not end without one.
    ASSERT_EQ(confirms.size(), 1);
    EXPECT_EQ(confirms[0][0], u"Unggah \"Proyek\"?"_s);
    // 1200 files of one byte are 1200 bytes, shown as 1 KB.
    EXPECT_EQ(confirms[0][1], u"1200 file · 1 KB\nStruktur subfolder ikut dibuat di root."_s);
    state.answerConfirm(true);
    // Opening another folder meanwhile does not move the rest of the structure.
    ASSERT_TRUE(until([&] { return backend.count("POST", u"/drive/api/folders/ensure"_s) >= 1; }));
    state.openFolder(u"lain"_s);
    velto::test::await(std::move(run));
    std::vector<int> sizes;
    for (const auto &r : backend.requests())
        if (r.path == u"/drive/api/folders/ensure"_s) {
            sizes.push_back(static_cast<int>(r.json()["paths"].size()));
            // The root was the target when the upload was confirmed, so no chunk may name a
            // parent, even those sent after the other folder was opened.
            EXPECT_FALSE(r.json().contains("parentId"));
        }
    EXPECT_EQ(sizes, (std::vector<int>{500, 500, 200}));
    // The local path "Proyek/d0" is turned into the id that the ensure answer gave for it.
    EXPECT_EQ(queue.entries().front()->folderId, u"id-Proyek/d0"_s);
}

} // namespace
