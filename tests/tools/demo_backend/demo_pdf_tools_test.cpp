/*
 * Runs the demo's PDF operations through PdfToolsApi and examines the files they produce. Most
 * tests follow one path: run an operation on a fixture, check the result's name and meta, download
 * it, then open it with PdfDoc or unzip it. laporan.pdf has three pages, putar.pdf one and
 * terkunci.pdf two behind a password, and many expected numbers follow from these. Conversions to
 * Word can also go through a queued job, which is polled until it is done or cancelled.
 */
#include "features/editor/pdf_engine.h"
#include "features/pdf_tools/pdf_tools_api.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/await.h"
#include "tools/demo_backend/demo_pdf_convert.h"
#include "tools/demo_backend/demo_pdf_tools.h"

#include <nlohmann/json.hpp>

#include <QFile>
#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::await;
using namespace velto::pdf_tools;

namespace {

const QString kPdfDir = QString::fromUtf8(VELTO_DEMO_DATA_DIR) + u"/pdf/"_s;

// The demo's PDF service under the real client: what it makes follows the uploaded files.
class DemoPdfToolsTest : public velto::test::ApiTest
{
protected:
    DemoPdfToolsTest() : api(*client)
    {
        allowSlowAnswers();
        signIn();
        velto::demo::installDemoPdfTools(backend);
    }
    // The file name serves as both path and display name. Result names such as "laporan.docx" are
    // expected to build on it.
    static velto::editor::EditorSource fixture(const char *name)
    {
        return {kPdfDir + QString::fromLatin1(name), QString::fromLatin1(name), std::nullopt};
    }

    PdfToolsApi api;
};

TEST_F(DemoPdfToolsTest, MergeJoinsThePagesInTheOrderSent)
{
    const PdfToolCaps caps = await(api.caps());
    EXPECT_TRUE(caps.has(u"merge"_s));
    for (const char *op :
         {"ocr", "pdfa", "to_docx", "to_xlsx", "to_pptx", "from_office", "docx_jobs"})
        EXPECT_TRUE(caps.has(QString::fromLatin1(op))) << op;
    const PdfToolResult result = await(api.run(
        u"merge"_s, {fixture("laporan.pdf"), fixture("putar.pdf")}, {{"name", "Gabungan"}}));
    EXPECT_EQ(result.name, u"Gabungan.pdf"_s);
    EXPECT_EQ(result.meta["files"], 2);
    const auto merged = velto::editor::PdfDoc::open(await(api.download(result)));
    // Three pages of laporan.pdf plus one of putar.pdf make four. Indexes start at 0, so page 3 is
    // the one from putar.pdf and proves the order.
    ASSERT_EQ(merged->pageCount(), 4);
    EXPECT_GT(merged->pageSize(3).width(), merged->pageSize(3).height()); // the turned page
    EXPECT_EQ(merged->pageRotation(3), 1);
    // Pages are copied, not redrawn: their words are still text.
    EXPECT_TRUE(merged->pageText(0).contains(u"Laporan"_s));
}

// The result must refuse to open without a password and with the old one, so the new password
// replaces the current one rather than joining it.
TEST_F(DemoPdfToolsTest, ProtectLocksWithTheNewPasswordAndOpensALockedInputWithTheCurrentOne)
{
    const PdfToolResult result = await(
        api.run(u"protect"_s, {fixture("terkunci.pdf")},
                {{"password", "baru1234"}, {"currentPassword", "rahasia"}, {"print", "none"}}));
    const QString path = await(api.download(result));
    EXPECT_THROW((void)velto::editor::PdfDoc::open(path), velto::editor::PdfPasswordError);
    EXPECT_THROW((void)velto::editor::PdfDoc::open(path, u"rahasia"_s),
                 velto::editor::PdfPasswordError);
    EXPECT_EQ(velto::editor::PdfDoc::open(path, u"baru1234"_s)->pageCount(), 2);
}

TEST_F(DemoPdfToolsTest, LockedInputNeedsItsPassword)
{
    const auto locked = fixture("terkunci.pdf");
    // std::string is spelled out so that both pairs deduce the same type, which the braced list
    // needs.
    for (const auto &[password, code] : {std::pair{std::string(), "password_required"},
                                         std::pair{std::string("x"), "password_wrong"}}) {
        try {
            Json options{{"password", password}};
            // No password means leaving the key out altogether, not sending an empty value.
            if (password.empty())
                options = Json::object();
            (void)await(api.run(u"unlock"_s, {locked}, options));
            // Reached only if run did not throw, so a missing refusal fails the test.
            ADD_FAILURE() << "no refusal";
        } catch (const velto::core::ApiException &e) {
            EXPECT_EQ(e.code().value_or(QString()), QString::fromLatin1(code));
        }
    }
    const PdfToolResult open = await(api.run(u"unlock"_s, {locked}, {{"password", "rahasia"}}));
    const auto unlocked = velto::editor::PdfDoc::open(await(api.download(open)));
    EXPECT_EQ(unlocked->pageCount(), 2);
}

TEST_F(DemoPdfToolsTest, StampsLieOverThePagesAsTextAndLeaveTheirWordsReadable)
{
    const PdfToolCaps caps = await(api.caps());
    // page1 and page2 are the stamps expected on the first two pages. An empty page1 means that
    // the first page must stay unstamped.
    struct Case
    {
        const char *op;
        Json options;
        QString name;
        QString page1;
        QString page2;
    };
    // Numbering starts at "start" while {total} remains the page count: with start 3, the second
    // of three pages reads "Halaman 4 dari 3". The watermark is limited to page 2, hence its empty
    // page1.
    const Case cases[] = {
        {"watermark",
         {{"text", "RAHASIA"}, {"pages", "2"}},
         u"laporan (watermark).pdf"_s,
         QString(),
         u"RAHASIA"_s},
        {"page_numbers",
         {{"format", "Halaman {n} dari {total}"}, {"start", 3}},
         u"laporan (bernomor).pdf"_s,
         u"Halaman 3 dari 3"_s,
         u"Halaman 4 dari 3"_s},
        {"header_footer",
         {{"header", {{"left", "{file}"}, {"center", ""}, {"right", ""}}},
          {"footer", {{"left", ""}, {"center", "{n} / {total}"}, {"right", ""}}},
          {"line", true}},
         u"laporan (header-footer).pdf"_s,
         u"1 / 3"_s,
         u"2 / 3"_s},
    };
    for (const Case &c : cases) {
        const QString op = QString::fromLatin1(c.op);
        EXPECT_TRUE(caps.has(op)) << c.op;
        const PdfToolResult result = await(api.run(op, {fixture("laporan.pdf")}, c.options));
        EXPECT_EQ(result.name, c.name);
        const auto out = velto::editor::PdfDoc::open(await(api.download(result)));
        ASSERT_EQ(out->pageCount(), 3) << c.op;
        EXPECT_TRUE(out->pageText(0).contains(u"Laporan"_s)) << c.op; // the page's own words
        if (!c.page1.isEmpty())
            EXPECT_TRUE(out->pageText(0).contains(c.page1)) << c.op;
        else
            EXPECT_FALSE(out->pageText(0).contains(u"RAHASIA"_s)) << "page 2 only";
        EXPECT_TRUE(out->pageText(1).contains(c.page2)) << c.op;
    }
}

namespace {

// An unreadable file gives empty bytes, so the content checks that follow fail.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Office files are zip archives, and this picks one part out by its full path. A missing part
// gives empty bytes, which fail a contains or count check.
QByteArray entryOf(const QByteArray &zip, const std::string &name)
{
    for (const auto &[path, bytes] : velto::demo::demoUnzip(zip)) {
        if (path == name)
            return bytes;
    }
    return {};
}

// A one-page PDF holding only a picture, as a scan is.
QString scannedPdf(const QString &dir)
{
    const QString path = dir + u"/pindaian.pdf"_s;
    QPdfWriter writer(path);
    // At 72 dots per inch one painter unit is one point, so the 595 by 842 rectangle below covers
    // an A4 page.
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // Without margins the painter's origin is the corner of the sheet, and the picture reaches
    // every edge.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    QImage page(300, 420, QImage::Format_RGB32);
    page.fill(QColor(238, 236, 228));
    painter.drawImage(QRectF(0, 0, 595, 842), page);
    // Ending the painter completes the PDF, which has to be whole before the caller uploads it.
    painter.end();
    return path;
}

} // namespace

TEST_F(DemoPdfToolsTest, OcrAndPdfaRedrawThePagesOverASearchableTextLayer)
{
    const QString scan = scannedPdf(env.dir.path());
    const PdfToolResult ocr = await(api.run(u"ocr"_s, {{scan, u"pindaian.pdf"_s, std::nullopt}},
                                            {{"lang", "ind+eng"}, {"pdfa", true}}));
    EXPECT_EQ(ocr.name, u"pindaian (OCR).pdf"_s);
    EXPECT_EQ(ocr.meta["pages"], 1);
    // The scanned picture is one flat colour with no writing on it, so the recognised words are
    // supplied by the demo and not read from the image.
    EXPECT_GT(ocr.meta["chars"].get<int>(), 100);
    const QString ocrPath = await(api.download(ocr));
    EXPECT_TRUE(velto::editor::PdfDoc::open(ocrPath)->pageText(0).contains(u"SURAT KETERANGAN"_s));
    // The marker is sought in the raw bytes, so the metadata must be stored uncompressed.
    EXPECT_TRUE(readAll(ocrPath).contains("pdfaid:part")) << "archived when asked";

    const PdfToolResult pdfa = await(api.run(u"pdfa"_s, {fixture("laporan.pdf")}, {{"level", 2}}));
    EXPECT_EQ(pdfa.meta["level"], "PDF/A-2b");
    const QString path = await(api.download(pdfa));
    const auto out = velto::editor::PdfDoc::open(path);
    ASSERT_EQ(out->pageCount(), 3);
    EXPECT_TRUE(out->pageText(0).contains(u"Laporan"_s)) << "the words stay findable";
    const QByteArray bytes = readAll(path);
    // XMP metadata may write the part number as an element or as an attribute, so either form is
    // accepted.
    EXPECT_TRUE(bytes.contains("<pdfaid:part>2</pdfaid:part>") ||
                bytes.contains("pdfaid:part=\"2\""));
}

TEST_F(DemoPdfToolsTest, OfficeConversionsCarryThePagesTextBothWays)
{
    const PdfToolResult docx =
        await(api.run(u"to_docx"_s, {fixture("laporan.pdf")}, {{"ai", false}}));
    EXPECT_EQ(docx.name, u"laporan.docx"_s);
    EXPECT_EQ(docx.meta["pages"], 3);
    const QString docxPath = await(api.download(docx));
    const QByteArray document = entryOf(readAll(docxPath), "word/document.xml");
    EXPECT_TRUE(document.contains("Laporan"));
    // Breaks stand between pages, so three pages need two.
    EXPECT_EQ(document.count("w:type=\"page\""), 2) << "a break between the three pages";

    // The Word file made into a PDF again: the same words, laid out anew.
    const PdfToolResult back = await(api.run(
        u"from_office"_s, {{docxPath, u"laporan.docx"_s, std::nullopt}}, {{"pdfa", false}}));
    EXPECT_EQ(back.name, u"laporan.pdf"_s);
    const auto pdf = velto::editor::PdfDoc::open(await(api.download(back)));
    // Only a lower bound, since text laid out anew may run over onto further pages.
    EXPECT_GE(pdf->pageCount(), 3);
    EXPECT_TRUE(pdf->pageText(0).contains(u"Laporan"_s));

    const PdfToolResult xlsx =
        await(api.run(u"to_xlsx"_s, {fixture("laporan.pdf")}, {{"singleSheet", true}}));
    EXPECT_EQ(xlsx.meta["sheets"], 1);
    EXPECT_EQ(xlsx.meta["pages"], 3);
    const QByteArray book = readAll(await(api.download(xlsx)));
    // With singleSheet the three pages share one sheet of this name; without it, each page gets
    // its own, hence the 3 below.
    EXPECT_TRUE(entryOf(book, "xl/workbook.xml").contains("Semua halaman"));
    EXPECT_TRUE(entryOf(book, "xl/worksheets/sheet1.xml").contains("Laporan"));
    const PdfToolResult sheets =
        await(api.run(u"to_xlsx"_s, {fixture("laporan.pdf")}, {{"singleSheet", false}}));
    EXPECT_EQ(sheets.meta["sheets"], 3);

    const PdfToolResult pptx = await(api.run(u"to_pptx"_s, {fixture("putar.pdf")}, Json::object()));
    EXPECT_EQ(pptx.meta["slides"], 1);
    const QByteArray deck = readAll(await(api.download(pptx)));
    // The space after the tag name keeps the enclosing p:sldIdLst element out of the count.
    EXPECT_EQ(entryOf(deck, "ppt/presentation.xml").count("<p:sldId "), 1);
    EXPECT_TRUE(entryOf(deck, "ppt/media/image1.png").startsWith("\x89PNG"));

    // A format the demo cannot read is refused with its reason.
    const QString odd = env.path(u"lama.doc"_s);
    QFile file(odd);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xD0\xCF\x11\xE0");
    // Closing flushes the bytes to disk before the upload reads the file by its path.
    file.close();
    try {
        (void)await(
            api.run(u"from_office"_s, {{odd, u"lama.doc"_s, std::nullopt}}, Json::object()));
        ADD_FAILURE() << "no refusal";
    } catch (const velto::core::ApiException &e) {
        EXPECT_EQ(e.message(), u"Format dokumen ini belum didukung server demo."_s);
    }
}

TEST_F(DemoPdfToolsTest, WordJobsQueueRunAndFinishOrStopWhenCancelled)
{
    const QString id = await(api.startDocxJob(fixture("laporan.pdf"), {}, {{"ai", false}}));
    QStringList labels;
    DocxJob job;
    // Each pass asks for the job once and keeps its label. The limit of 10 makes a job that never
    // finishes fail at the status check below instead of looping forever.
    for (int poll = 0; poll < 10 && job.status != u"done"_s; ++poll) {
        job = await(api.docxJob(id));
        labels << job.label();
    }
    // The first three polls must show the job moving through the queue and then reading. value()
    // gives an empty string past the end of the list, so too few polls fail the comparison without
    // an out-of-range access.
    EXPECT_EQ(labels.value(0), u"Menunggu antrean (urutan 2)…"_s);
    EXPECT_EQ(labels.value(1), u"Menunggu antrean…"_s);
    EXPECT_EQ(labels.value(2), u"Membaca halaman… 25%"_s);
    ASSERT_EQ(job.status, u"done"_s);
    // Must hold before the result is dereferenced below.
    ASSERT_TRUE(job.result);
    EXPECT_EQ(job.result->name, u"laporan.docx"_s);
    EXPECT_TRUE(entryOf(readAll(await(api.download(*job.result))), "word/document.xml")
                    .contains("Laporan"));

    const QString other = await(api.startDocxJob(fixture("laporan.pdf"), {}, Json::object()));
    // Cancelled before any poll, so the job's first reported status must already be "cancelled"
    // and not a place in the queue.
    await(api.cancelDocxJob(other));
    EXPECT_EQ(await(api.docxJob(other)).status, u"cancelled"_s);
    try {
        (void)await(api.docxJob(u"job-999"_s));
        ADD_FAILURE() << "an unknown job answered";
    } catch (const velto::core::ApiException &e) {
        EXPECT_EQ(e.status(), 404);
    }
}

} // namespace
