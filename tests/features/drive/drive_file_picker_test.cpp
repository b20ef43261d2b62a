/*
 * Runs the file picker against a fake list of three files and checks its rows, labels, selection
 * and outgoing queries. Opening it starts a load; after that, typing reloads after a pause on the
 * manual clock, while reload asks at once. Ticked files are held apart from the listed rows, so
 * they survive a new list. Tests wait for loading to end before reading rows, and the last case
 * makes replies arrive out of order.
 */
#include "features/drive/drive_file_picker.h"

#include "core/format/formatters.h"
#include "tests/features/drive/drive_fixture.h"
#include "tests/support/manual_clock.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::drive::DriveFilePickerState;
using velto::test::Responder;

namespace {

Json pickerFile(const char *id, const char *name)
{
    return {{"id", id}, {"name", name}, {"size", 2048}, {"updatedAt", "2026-12-01 10:00:00"}};
}

class DriveFilePickerTest : public velto::drive::test::DriveTest
{
protected:
    // The default list mixes an uppercase extension, an image and a text file, which is what the
    // document filter has to tell apart.
    DriveFilePickerTest()
    {
        backend.onJson("GET", u"/drive/api/files"_s, 200,
                       {{"files",
                         {pickerFile("a", "a.PDF"), pickerFile("b", "b.png"),
                          pickerFile("c", "catatan.txt")}}});
    }

    // Reads the query of the newest list request, and records a test failure if there was none.
    QString filesQuery() { return last("GET", u"/drive/api/files"_s).query.toString(); }

    QStringList names() const
    {
        QStringList out;
        for (const QVariant &row : picker.rows())
            out << row.toMap().value(u"name"_s).toString();
        return out;
    }

    static QStringList ids(const QVariantList &files)
    {
        QStringList out;
        for (const QVariant &file : files)
            out << file.toMap().value(u"id"_s).toString();
        return out;
    }

    // Declared before the picker so that the manual clock is in place when the picker is built and
    // outlives it.
    velto::test::ScopedManualClock time;
    DriveFilePickerState picker;
};

TEST_F(DriveFilePickerTest, ListsTheTopLevelThenSearchesEverywhereAfterTheTypingPauses)
{
    picker.open({}, u"Dokumen referensi"_s, u"Gaya & isi dipelajari AI"_s, false, {});
    // Loading is already set when open returns, so the wait below can't end before the request has
    // begun.
    EXPECT_TRUE(picker.loading());
    ASSERT_TRUE(until([&] { return !picker.loading(); }));
    // Without a search text the request names the root folder; a search sends q in its place, as
    // checked further down.
    EXPECT_EQ(filesQuery(), u"folder=/&recursive=1&limit=100&offset=0"_s);
    EXPECT_EQ(names(), (QStringList{u"a.PDF"_s, u"b.png"_s, u"catatan.txt"_s}));
    EXPECT_TRUE(picker.rows()
                    .front()
                    .toMap()
                    .value(u"subtitle"_s)
                    .toString()
                    .startsWith(velto::core::formatBytes(2048) + u" · "_s));
    EXPECT_EQ(picker.headerLine(), u"Gaya & isi dipelajari AI"_s);

    // The count at this point lets the test prove that two edits lead to exactly one request.
    const auto before = backend.requests().size();
    picker.setQuery(u"  rapat "_s);
    time.clock.advance(std::chrono::milliseconds(399));
    // The second edit restarts the 400 ms pause even though the trimmed text is the same. By the
    // next check 798 ms have passed since the first edit, but only 399 since the last, so nothing
    // is sent.
    picker.setQuery(u"rapat"_s);
    time.clock.advance(std::chrono::milliseconds(399));
    QCoreApplication::processEvents();
    EXPECT_EQ(backend.requests().size(), before);
    // One more millisecond completes the 400 ms pause.
    time.clock.advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(until([&] { return filesQuery().startsWith(u"q="_s); }));
    EXPECT_EQ(filesQuery(), u"q=rapat&recursive=1&limit=100&offset=0"_s);
    ASSERT_TRUE(until([&] { return !picker.loading(); }));
    EXPECT_EQ(backend.requests().size(), before + 1);
}

TEST_F(DriveFilePickerTest, TheDocumentFilterKeepsReferenceDocumentsOnly)
{
    picker.open({}, u"Dokumen referensi"_s, u"Gaya & isi dipelajari AI"_s, false, u"documents"_s);
    ASSERT_TRUE(until([&] { return !picker.loading(); }));
    EXPECT_EQ(names(), (QStringList{u"a.PDF"_s, u"catatan.txt"_s}));
    // A tap answers the listed file's map alone.
    EXPECT_EQ(ids(picker.choose(u"c"_s)), QStringList{u"c"_s});
    // The image was filtered out of the list, so its id can't be chosen and the answer is empty.
    EXPECT_TRUE(picker.choose(u"b"_s).isEmpty());

    // Only the last extension decides, so "foto.pdf.png" is refused. A bare "pdf" has no
    // extension, and a file without a name is refused rather than causing an error.
    const std::pair<Json, bool> names[] = {
        {{{"name", "Laporan.DOCX"}}, true}, {{{"name", "deck.ppt"}}, true},
        {{{"name", "catatan.md"}}, true},   {{{"name", "foto.pdf.png"}}, false},
        {{{"name", "pdf"}}, false},         {Json::object(), false}};
    for (const auto &[file, kept] : names)
        EXPECT_EQ(DriveFilePickerState::isReferenceDocument(file), kept) << file.dump();
}

TEST_F(DriveFilePickerTest, SeveralFilesAreTickedByIdInTheOrderChosen)
{
    // The caller's file map of "c" differs from the listed one: the id is what counts.
    const QVariantList initial{QVariantMap{{u"id"_s, u"c"_s}, {u"name"_s, u"lama.txt"_s}}};
    picker.open(initial, u"Batasi ke file"_s, u"Velto AI hanya membaca file terpilih"_s, true, {});
    ASSERT_TRUE(until([&] { return !picker.loading(); }));
    EXPECT_EQ(picker.headerLine(), u"1 dipilih · Velto AI hanya membaca file terpilih"_s);
    EXPECT_EQ(picker.confirmLabel(), u"Pakai 1 file"_s);
    // The third row is "catatan.txt" with id "c". It is ticked although the initial map calls that
    // file "lama.txt".
    EXPECT_TRUE(picker.rows().at(2).toMap().value(u"chosen"_s).toBool());

    picker.toggle(u"c"_s);
    EXPECT_EQ(picker.pickedCount(), 0);
    // An empty selection is a valid answer and means no restriction, which the button says as
    // "Semua file".
    EXPECT_EQ(picker.confirmLabel(), u"Semua file"_s);
    EXPECT_TRUE(picker.picked().isEmpty());

    picker.toggle(u"b"_s);
    picker.toggle(u"a"_s);
    picker.toggle(u"c"_s);
    // The list order is a, b, c; the result follows the order of ticking instead.
    EXPECT_EQ(ids(picker.picked()), (QStringList{u"b"_s, u"a"_s, u"c"_s}));
    EXPECT_EQ(picker.confirmLabel(), u"Pakai 3 file"_s);
    // Chosen files stay chosen while another search lists other files.
    backend.onJson("GET", u"/drive/api/files"_s, 200, {{"files", Json::array()}});
    picker.reload();
    // Both conditions are needed: the rows of the earlier load stay until the new, empty answer
    // has been taken in.
    ASSERT_TRUE(until([&] { return !picker.loading() && picker.rows().isEmpty(); }));
    EXPECT_EQ(picker.pickedCount(), 3);
    picker.clearPicked();
    EXPECT_EQ(picker.headerLine(), u"0 dipilih · Velto AI hanya membaca file terpilih"_s);
    // The caller's list is a copy: nothing the picker did reached it.
    EXPECT_EQ(initial.front().toMap().value(u"name"_s).toString(), u"lama.txt"_s);
}

TEST_F(DriveFilePickerTest, AFailedLoadKeepsEarlierRowsAndOnlyTheNewestAnswerCounts)
{
    picker.open({}, u"Dokumen referensi"_s, {}, false, {});
    ASSERT_TRUE(until([&] { return !picker.loading(); }));

    backend.onJson("GET", u"/drive/api/files"_s, 500, {{"error", "rusak"}});
    picker.reload();
    ASSERT_TRUE(until([&] { return !picker.loading(); }));
    // The failed reload leaves the three rows in place, and no error is exposed while there is
    // something to show.
    EXPECT_EQ(names().size(), 3);
    EXPECT_EQ(picker.error(), QString());

    // A slow answer to an older search never replaces the newer one's rows.
    auto oldSent = std::make_shared<bool>(false);
    backend.on("GET", u"/drive/api/files"_s,
               [oldSent](const velto::test::RecordedRequest &req, Responder r) {
                   const bool old = req.query.queryItemValue(u"q"_s) == u"lama"_s;
                   const Json body{
                       {"files", {pickerFile(old ? "x" : "y", old ? "lama.txt" : "baru.txt")}}};
                   // The search for "lama" is answered 300 ms late and the one for "baru" at once,
                   // so the older answer arrives last.
                   if (old)
                       r.after(std::chrono::milliseconds(300), [body, oldSent](Responder later) {
                           later.json(200, body);
                           *oldSent = true;
                       });
                   else
                       r.json(200, body);
               });
    picker.setQuery(u"lama"_s);
    // Reloading directly skips the typing pause, which wouldn't end by itself because the manual
    // clock stands still here.
    picker.reload();
    picker.setQuery(u"baru"_s);
    picker.reload();
    ASSERT_TRUE(until([&] { return names() == QStringList{u"baru.txt"_s}; }));
    ASSERT_TRUE(until([&] { return *oldSent; }));
    // The flag only says that the late reply was sent. This wait gives the client time to receive
    // it, since otherwise the check below could pass too early.
    QTest::qWait(100);
    EXPECT_EQ(names(), QStringList{u"baru.txt"_s});
    // With a search text the wording is about matches; the fresh picker below has none and says
    // there are no files yet.
    EXPECT_EQ(picker.emptyTitle(), u"Tidak ada file yang cocok"_s);
    EXPECT_EQ(picker.emptyMessage(), u"Coba kata kunci lain."_s);

    // With nothing listed, a failure shows as the error panel.
    backend.onJson("GET", u"/drive/api/files"_s, 500, {{"error", "rusak"}});
    // A new picker has no earlier rows to fall back on, so here the same failure must be exposed.
    DriveFilePickerState fresh;
    fresh.open({}, u"Dokumen referensi"_s, {}, false, {});
    ASSERT_TRUE(until([&] { return !fresh.loading(); }));
    EXPECT_FALSE(fresh.error().isEmpty());
    EXPECT_EQ(fresh.emptyTitle(), u"Belum ada file"_s);
}

} // namespace
