/*
 * Checks where a preview is stored on disk and how the preview state gets from open() to a viewer,
 * a plain file card or an error. A file with a known type is downloaded straight away and kept
 * under a path made from its data, so a later state can reuse it; one with only an id is first
 * probed for its name and type. The tests share the private temporary folder, so those that count
 * or check a PDF download first remove the copy an earlier run may have left.
 */
#include "features/drive/drive_preview_state.h"

#include "core/app_paths.h"
#include "tests/core/pdf/hostile_pdfs.h"
#include "tests/features/drive/drive_fixture.h"

#include <nlohmann/json.hpp>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::drive::DrivePreviewState;
using velto::test::Responder;

namespace {

// Adds nothing to DriveTest but a suite name. The path test below needs no back-end and uses TEST
// under a name of its own, since GoogleTest does not allow TEST and TEST_F in one suite.
class DrivePreviewTest : public velto::drive::test::DriveTest
{};

TEST(DrivePreviewPath, NamedByIdVersionAndAPlainExtension)
{
    const QString dir = velto::core::AppPaths::privateTempDir();
    struct Case
    {
        Json file;
        const char *ending;
    };
    // In turn: separators in the id and an extension in capitals, which is lowered; no extension,
    // where the PDF mime decides; no extension and a mime that is not PDF, which ends in ".bin";
    // and an extension too long to be kept, which also ends in ".bin".
    const std::vector<Case> cases{
        {{{"id", "a/b:c"}, {"name", "Laporan.PDF"}}, ".pdf"},
        {{{"id", "p1"}, {"name", "scan"}, {"mime", "application/pdf"}}, ".pdf"},
        {{{"id", "v1"}, {"name", "klip"}, {"mime", "video/mp4"}}, ".bin"},
        {{{"id", "v2"}, {"name", "x.verylongext"}}, ".bin"},
    };
    for (const Case &c : cases) {
        const QString path = DrivePreviewState::previewPath(c.file);
        EXPECT_TRUE(path.startsWith(dir + u'/')) << path.toStdString();
        // Skips the folder and its slash. What is left must hold no further slash, so the "a/b:c"
        // id cannot lead into a subfolder.
        EXPECT_FALSE(path.mid(dir.size() + 1).contains(u'/'));
        EXPECT_TRUE(path.endsWith(QString::fromLatin1(c.ending))) << path.toStdString();
    }
    // A new version of a file is a new copy.
    EXPECT_NE(DrivePreviewState::previewPath({{"id", "p"}, {"name", "a.pdf"}, {"updatedAt", "1"}}),
              DrivePreviewState::previewPath({{"id", "p"}, {"name", "a.pdf"}, {"updatedAt", "2"}}));
}

TEST_F(DrivePreviewTest, APdfDownloadsOnceThroughAPartFile)
{
    // Counts the answers given by the route, across both preview states below.
    int downloads = 0;
    backend.on("GET", u"/drive/api/files/p1/preview"_s, [&](const auto &, Responder r) {
        ++downloads;
        r.bytes(200, velto::test::plainPdf(2), "application/pdf");
    });
    // Has the same id and name as the Json given to previewPath() below; with other values the
    // removal would miss the copy that open() looks for.
    const QVariantMap file{{u"id"_s, u"p1"_s}, {u"name"_s, u"Laporan.pdf"_s}};
    // The private temporary folder outlives a test run.
    QFile::remove(DrivePreviewState::previewPath({{"id", "p1"}, {"name", "Laporan.pdf"}}));
    {
        // Lives in a block of its own, so it is gone before the second state opens the file: only
        // the copy on disk can be reused.
        DrivePreviewState preview;
        preview.open(file);
        // Known right after open(), before any bytes have arrived.
        EXPECT_TRUE(preview.darkViewer());
        ASSERT_TRUE(until([&] { return preview.view() == u"pdf"_s; }));
        const QString local = QUrl(preview.localUrl()).toLocalFile();
        EXPECT_TRUE(QFileInfo::exists(local));
        // The finished download stands under its final name only, so a file found there is a
        // complete one.
        EXPECT_FALSE(QFileInfo::exists(local + u".part"_s));
    }
    DrivePreviewState again;
    again.open(file);
    ASSERT_TRUE(until([&] { return again.view() == u"pdf"_s; }));
    EXPECT_EQ(downloads, 1);
    EXPECT_EQ(backend.count("GET", u"/drive/api/files/p1/preview"_s), 1); // no probe either
}

// A PDF that would hang the viewer's library never reaches it: the checker refuses it.
TEST_F(DrivePreviewTest, AHostilePdfIsRefusedBeforeTheViewerLoadsIt)
{
    QTemporaryDir dir;
    // The helper writes its PDF to a file, so the bytes are read back from disk to be served as a
    // download.
    QFile made(velto::test::writeHostilePdf(dir.path(), velto::test::HostilePdf::SelfKids));
    ASSERT_TRUE(made.open(QIODevice::ReadOnly));
    const QByteArray hostile = made.readAll();
    backend.on("GET", u"/drive/api/files/h1/preview"_s,
               [&](const auto &, Responder r) { r.bytes(200, hostile, "application/pdf"); });
    QFile::remove(DrivePreviewState::previewPath({{"id", "h1"}, {"name", "Jebakan.pdf"}}));
    DrivePreviewState preview;
    // Made before open(), so the gaps it reports cover the download and the check of the PDF.
    velto::test::LoopProbe probe;
    preview.open({{u"id"_s, u"h1"_s}, {u"name"_s, u"Jebakan.pdf"_s}});
    ASSERT_TRUE(until([&] { return preview.view() == u"error"_s; }));
    EXPECT_EQ(preview.errorText(), u"PDF tidak dapat dibuka."_s);
    // With an empty address the viewer has nothing to load.
    EXPECT_TRUE(preview.localUrl().isEmpty());
    EXPECT_LE(probe.longestGapMs(), velto::test::gapBoundMs(100));
}

TEST_F(DrivePreviewTest, AnUnknownTypeIsProbedAndAFailedDownloadShowsItsMessage)
{
    // One route serves both steps: a request for the first byte only is the probe and succeeds,
    // while the full download fails with 503.
    backend.on("GET", u"/drive/api/files/v1/preview"_s,
               [](const velto::test::RecordedRequest &req, Responder r) {
                   if (req.header("range") == "bytes=0-0") {
                       r.addHeader("content-disposition", "inline; filename*=UTF-8''x.mp4");
                       r.bytes(206, "x", "video/mp4");
                   } else {
                       r.json(503, {{"error", "x"}});
                   }
               });
    DrivePreviewState preview;
    // Only the id is given, so name and type have to come from the probe.
    preview.open({{u"id"_s, u"v1"_s}});
    ASSERT_TRUE(until([&] { return preview.view() == u"error"_s; }));
    // Taken from the filename* part of the probe's content-disposition header, and kept although
    // the download failed.
    EXPECT_EQ(preview.title(), u"x.mp4"_s);
    // Names the status and leaves out the "x" the server sent as its error.
    EXPECT_EQ(preview.errorText(), u"Unduhan gagal (503)"_s);

    DrivePreviewState other;
    other.open({{u"id"_s, u"o1"_s},
                {u"name"_s, u"catatan.xyz"_s},
                {u"size"_s, 2048},
                {u"mime"_s, u"application/x-xyz"_s}});
    // Checked without waiting: a type with no viewer is settled inside open().
    EXPECT_EQ(other.view(), u"other"_s);
    // 2048 bytes are 2 KB, and the type is the extension in capitals.
    EXPECT_EQ(other.sizeLine(), u"2 KB · XYZ"_s);
    other.open(
        {{u"id"_s, u"o2"_s}, {u"name"_s, u"data.sqlite3"_s}, {u"mime"_s, u"application/x-db"_s}});
    // The extension "sqlite3" is not used as a label, so the general word stands in. The same
    // state object has moved on to a second file here.
    EXPECT_EQ(other.typeLabel(), u"berkas"_s);
}

} // namespace
