/*
 * Drives the picker's listing, the download dialog and the save to VelDrive against a scripted
 * backend. A test registers handlers, calls a state object or coroutine, and waits with until or
 * await before it reads the outcome, because answers arrive after the call has returned. Results
 * are then checked from both ends: the rows, texts and signals the user side gets, and the query
 * or multipart fields the backend recorded. An EditorSource links the parts: a download produces
 * one, and a save reads its stored folder and visibility.
 */
#include "features/editor/editor_download.h"
#include "features/editor/editor_drive.h"
#include "features/editor/editor_drive_picker.h"

#include "features/editor/editor_common.h"
#include "tests/features/drive/drive_fixture.h"
#include "tests/support/await.h"

#include <nlohmann/json.hpp>

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::editor::EditorDownloadState;
using velto::editor::EditorDrivePickerState;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace {

Json storedFile(const char *id, const char *name, const char *updatedAt)
{
    return {{"id", id}, {"name", name}, {"size", 2048}, {"updatedAt", updatedAt}};
}

// The list handler captures this and looks at failing when a request arrives, so a test can break
// or mend the backend between two loads without registering again. The picker lives as long as one
// test.
class EditorDrivePickerTest : public velto::drive::test::DriveTest
{
protected:
    EditorDrivePickerTest()
    {
        // Each extension has its files; "b" is both a pdf and a txt as far as the server knows.
        backend.on("GET", u"/drive/api/files"_s, [this](const RecordedRequest &req, Responder r) {
            const QString ext = req.query.queryItemValue(u"ext"_s);
            exts << ext;
            if (failing)
                return r.json(500, {{"error", "Gangguan penyimpanan"}});
            // Five entries make four distinct files, since "b" stands under both keys. "d" has
            // only an id, which exercises a row without name or date.
            static const std::map<QString, Json> byExt{
                {u"pdf"_s,
                 {storedFile("a", "a.pdf", "2026-12-01 10:00:00"),
                  storedFile("b", "b.pdf", "2026-12-03 10:00:00")}},
                {u"txt"_s,
                 {storedFile("b", "b.pdf", "2026-12-03 10:00:00"),
                  storedFile("c", "c.txt", "2026-12-02 10:00:00"), Json{{"id", "d"}}}}};
            const auto it = byExt.find(ext);
            // An extension outside the map is a success with no files, so docx, xlsx and pptx must
            // not count as failures or hide the rows of the others.
            r.json(200, {{"files", it == byExt.end() ? Json::array() : it->second}});
        });
    }

    QStringList names() const
    {
        QStringList out;
        for (const QVariant &row : picker.rows())
            out << row.toMap().value(u"name"_s).toString();
        return out;
    }

    bool loaded()
    {
        // The wait ends as soon as loading() is false, so the picker has to raise that flag before
        // open, search or reload returns; otherwise the checks would run on the old rows.
        return until([&] { return !picker.loading(); });
    }

    QStringList exts;
    bool failing = false;
    EditorDrivePickerState picker;
};

TEST_F(EditorDrivePickerTest, QueriesEveryExtensionAndListsEachFileOnceNewestFirst)
{
    const QStringList five{u"pdf"_s, u"docx"_s, u"xlsx"_s, u"pptx"_s, u"txt"_s};
    picker.open(five);
    ASSERT_TRUE(loaded());
    exts.sort();
    EXPECT_EQ(exts, (QStringList{u"docx"_s, u"pdf"_s, u"pptx"_s, u"txt"_s, u"xlsx"_s}));
    const RecordedRequest first = last("GET", u"/drive/api/files"_s);
    EXPECT_EQ(first.query.queryItemValue(u"recursive"_s), u"1"_s);
    EXPECT_EQ(first.query.queryItemValue(u"limit"_s), u"60"_s);
    // A file without a date sorts last.
    EXPECT_EQ(names(), (QStringList{u"b.pdf"_s, u"c.txt"_s, u"a.pdf"_s, QString()}));
    EXPECT_EQ(picker.hint(), u"Cari .pdf, .docx, .xlsx, .pptx, .txt"_s);
    EXPECT_EQ(picker.choose(u"c"_s).value(u"name"_s).toString(), u"c.txt"_s);
    EXPECT_TRUE(picker.choose(u"zz"_s).isEmpty());

    picker.search(u"  rapat "_s);
    ASSERT_TRUE(loaded());
    EXPECT_EQ(last("GET", u"/drive/api/files"_s).query.queryItemValue(u"q"_s), u"rapat"_s);
}

// A store that ignores the kind asked for lists everything: the picker keeps the kinds asked,
// known by the name's extension or by the type's subtype.
TEST(EditorPickerTakes, KeepsTheKindsAskedByNameOrType)
{
    struct Case
    {
        Json file;
        bool taken;
    };
    const QStringList pdf{u"pdf"_s};
    for (const Case &c : {
             // The ending and the type are compared without regard to case, and parameters after
             // the semicolon do not count: "Application/PDF; charset=binary" is still a pdf. A
             // generic type does not overrule a fitting name.
             Case{{{"name", "Laporan.PDF"}}, true},
             Case{{{"name", "Pindaian"}, {"mime", "application/pdf"}}, true},
             Case{{{"name", "Lampiran.pdf"}, {"mime", "application/octet-stream"}}, true},
             Case{{{"name", "Catatan.txt"}, {"mime", "text/plain"}}, false},
             Case{{{"name", "Surat.docx"}}, false},
             Case{{{"name", "Berkas"}, {"mime", "Application/PDF; charset=binary"}}, true},
             Case{{{"name", "Berkas"}, {"mime", "text/plain"}}, false},
             // Neither name nor type tells: the store's word stands.
             Case{{{"id", "d"}}, true},
         })
        EXPECT_EQ(velto::editor::editorPickerTakes(c.file, pdf), c.taken) << c.file.dump();
    EXPECT_TRUE(velto::editor::editorPickerTakes({{"name", "Foto"}, {"mime", "image/jpeg"}},
                                                 {u"jpg"_s, u"jpeg"_s}));
}

TEST_F(EditorDrivePickerTest, EmptyTextsFollowTheQueryAndNameEveryExtension)
{
    struct Case
    {
        QString query;
        QString title;
        QString message;
    };
    for (const Case &c : {Case{QString(), u"Belum ada berkas yang cocok"_s,
                               u"Tidak ada berkas .jpg, .jpeg, .png, .webp di VelDrive Anda."_s},
                          Case{u"kucing"_s, u"Tidak ditemukan"_s, u"Coba kata kunci lain."_s}}) {
        picker.open({u"jpg"_s, u"jpeg"_s, u"png"_s, u"webp"_s});
        if (!c.query.isEmpty())
            picker.search(c.query);
        ASSERT_TRUE(loaded());
        EXPECT_TRUE(picker.rows().isEmpty());
        EXPECT_EQ(picker.emptyTitle(), c.title);
        EXPECT_EQ(picker.emptyMessage(), c.message);
    }
}

TEST_F(EditorDrivePickerTest, AFailureShowsThePanelWhenNothingIsListedAndAToastOverTheList)
{
    QSignalSpy toasts(&picker, &EditorDrivePickerState::toast);
    failing = true;
    picker.open({u"pdf"_s});
    ASSERT_TRUE(loaded());
    EXPECT_EQ(picker.error(), u"Gangguan penyimpanan"_s);
    EXPECT_EQ(toasts.count(), 0);

    failing = false;
    picker.reload();
    ASSERT_TRUE(loaded());
    EXPECT_EQ(names().size(), 2);
    EXPECT_TRUE(picker.error().isEmpty());

    failing = true;
    picker.reload();
    ASSERT_TRUE(loaded());
    // The two pdf rows from the good load stay; the failure is told once by toast and error()
    // stays empty, so the panel does not replace the list.
    EXPECT_EQ(names().size(), 2);
    EXPECT_TRUE(picker.error().isEmpty());
    ASSERT_EQ(toasts.count(), 1);
    EXPECT_EQ(toasts.front().at(0).toString(), u"Gangguan penyimpanan"_s);
}

TEST_F(EditorDrivePickerTest, TheDownloadDialogReportsItsShareAndGivesTheSourceOrNothing)
{
    const QByteArray body(64 * 1024, 'x');
    // The slash in the id "f/1" has to travel as %2F, or it would split the path into another
    // segment and miss this handler.
    backend.on("GET", u"/drive/api/files/f%2F1/download"_s,
               [&](const auto &, Responder r) { r.bytes(200, body, "application/pdf"); });
    backend.on("GET", u"/drive/api/files/f2/download"_s, [](const auto &, Responder r) {
        r.json(500, {{"error", "x"}});
    });
    EditorDownloadState download;
    QSignalSpy done(&download, &EditorDownloadState::done);
    QSignalSpy toasts(&download, &EditorDownloadState::toast);
    std::vector<double> shares;
    QObject::connect(&download, &EditorDownloadState::changed,
                     [&] { shares.push_back(download.progress()); });

    download.start({{u"id"_s, u"f/1"_s}, {u"name"_s, u"Kontrak.pdf"_s}, {u"folder"_s, u"9"_s}});
    EXPECT_TRUE(download.active());
    EXPECT_EQ(download.text(), u"Mengunduh Kontrak.pdf"_s);
    // Ignored while the first runs: had it been taken, the 500 for f2 would add a toast and break
    // the count of one checked further down.
    download.start({{u"id"_s, u"f2"_s}}); // one at a time
    ASSERT_TRUE(until([&] { return done.count() == 1; }));
    EXPECT_FALSE(download.active());
    EXPECT_EQ(shares.front(), 0);
    EXPECT_EQ(shares.back(), 1);
    const auto source = velto::editor::EditorSource::fromVariant(done.front().at(0));
    ASSERT_TRUE(source);
    EXPECT_EQ(source->name, u"Kontrak.pdf"_s);
    // The row given to start becomes the source's drive JSON, so a later save can find the folder
    // again.
    EXPECT_EQ(source->driveFolder().value_or(QString()), u"9"_s);
    QFile file(source->path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), body);

    download.start({{u"id"_s, u"f2"_s}});
    ASSERT_TRUE(until([&] { return done.count() == 2; }));
    // A failure also ends with done, carrying an invalid variant, so a listener waiting for the
    // end is not left hanging. The toast text is made from the status, not from the body's "x".
    EXPECT_FALSE(done.back().at(0).isValid());
    ASSERT_EQ(toasts.count(), 1);
    EXPECT_EQ(toasts.front().at(0).toString(), u"Unduhan gagal (500)"_s);
    EXPECT_EQ(toasts.front().at(1).toBool(), true);

    // A null name is no name: the file is "berkas". A name that climbs out of the folder is
    // only a name: the file stays in the temporary folder.
    const QString folder = QFileInfo(source->path).absolutePath();
    const struct
    {
        QVariant name;
        QString shown;
        QString kept;
    } cases[] = {{QVariant(), u"Mengunduh "_s, u"berkas"_s},
                 {u"../../luar/Kontrak.pdf"_s, u"Mengunduh ../../luar/Kontrak.pdf"_s,
                  u"../../luar/Kontrak.pdf"_s}};
    for (const auto &c : cases) {
        const qsizetype before = done.count();
        download.start({{u"id"_s, u"f/1"_s}, {u"name"_s, c.name}});
        EXPECT_EQ(download.text(), c.shown);
        ASSERT_TRUE(until([&] { return done.count() == before + 1; }));
        const auto got = velto::editor::EditorSource::fromVariant(done.back().at(0));
        ASSERT_TRUE(got) << c.kept.toStdString();
        EXPECT_EQ(got->name, c.kept);
        EXPECT_EQ(QFileInfo(got->path).absolutePath(), folder);
        // The source keeps the raw name, path parts included; only the file on disk gets the
        // cleaned one, at the end of its name.
        EXPECT_TRUE(QFileInfo(got->path).fileName().endsWith(velto::editor::safeFileName(c.kept)));
    }
}

// A copy is saved beside the stored file it came from, private when that one was, without a
// question; without a stored source the user picks a workspace folder. A viewer saves nothing.
TEST_F(EditorDrivePickerTest, SavingGoesBesideTheStoredSourceOrIntoAPickedWorkspaceFolder)
{
    QString role = u"editor"_s;
    backend.on("GET", u"/drive/api/auth/me"_s, [&](const auto &, Responder r) {
        r.json(200, {{"user", {{"role", role.toStdString()}}}});
    });
    backend.on("GET", u"/drive/api/folders"_s, [](const auto &, Responder r) {
        r.json(200, {{"folders", Json::array({{{"id", "7"}, {"name", "Arsip"}}})}});
    });
    backend.on("POST", u"/drive/api/files"_s, [](const auto &, Responder r) {
        r.json(200, {{"file", {{"id", "n1"}}}});
    });
    QTemporaryDir dir;
    const QString path = dir.filePath(u"hasil.pdf"_s);
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("%PDF-1.4");
    out.close();
    int asked = 0;
    // The captures of a coroutine lambda live in the closure, not in the coroutine's frame, so ask
    // has to outlive the tasks it starts. As a local of the test, with the saves awaited to their
    // end, it does.
    const velto::editor::FolderAsk ask =
        [&](std::vector<Json> folders) -> QCoro::Task<std::optional<QString>> {
        ++asked;
        // An empty list would give no choice at all, so an upload into folder 7 also proves that
        // the fetched folders reached this callback.
        const std::optional<QString> picked =
            folders.empty() ? std::nullopt : std::optional<QString>(u"7"_s);
        co_return picked;
    };
    auto uploaded = [&] {
        std::map<QByteArray, QByteArray> fields;
        for (const auto &part : last("POST", u"/drive/api/files"_s).multipart())
            fields[part.name] = part.data;
        return std::make_pair(fields["folder"], fields["visibility"]);
    };

    const velto::editor::EditorSource privateSource{
        path, u"hasil.pdf"_s, Json{{"id", "f1"}, {"folder", "9"}, {"visibility", "private"}}};
    const auto beside =
        velto::test::await(velto::editor::saveToDrive(path, u"hasil.pdf"_s, privateSource, ask));
    ASSERT_TRUE(beside);
    EXPECT_EQ((*beside)["id"], "n1");
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(uploaded(), std::make_pair(QByteArray("9"), QByteArray("private")));

    const auto picked =
        velto::test::await(velto::editor::saveToDrive(path, u"hasil.pdf"_s, std::nullopt, ask));
    ASSERT_TRUE(picked);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(uploaded(), std::make_pair(QByteArray("7"), QByteArray("workspace")));

    role = u"viewer"_s;
    // Changing the variable alone reaches nobody: loadMe has to ask the backend again before the
    // shared DriveApi knows the new role.
    velto::test::await(velto::drive::DriveApi::instance().loadMe());
    std::exception_ptr failure;
    try {
        velto::test::await(velto::editor::saveToDrive(path, u"hasil.pdf"_s, std::nullopt, ask));
    } catch (...) {
        failure = std::current_exception();
    }
    EXPECT_EQ(velto::editor::saveToDriveError(failure),
              u"Gagal menyimpan ke VelDrive. Akun Drive Anda hanya dapat melihat (viewer)."_s);
    // Still one, from the save before: a viewer is refused without first being asked for a folder.
    EXPECT_EQ(asked, 1);
}

} // namespace
