/*
 * Runs the scanner's page pipeline against a scripted backend, from a photo written to disk
 * through rendering and OCR to exported files. The tests read the outcome back from the ScanPage:
 * processed holds the rendered JPEG, ocrDone and ocrText what the server answered. OCR calls reach
 * the backend through the PdfToolsApi instance the fixture installs, which lets the tests count
 * requests. Asynchronous calls are driven to their end with await, except where a held worker pool
 * keeps a rendering open on purpose.
 */
#include "features/scanner/scan_pipeline.h"

#include "core/work_pool.h"
#include "features/pdf_tools/pdf_tools_api.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/await.h"
#include "tests/support/held_work_pool.h"

#include <nlohmann/json.hpp>

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::await;
using namespace velto::scanner;

using velto::test::HeldWorkPool;

namespace {

// The tests hand no API object to the pipeline, so the constructor has to install one as the
// static instance before a test body runs.
class ScanPipelineTest : public velto::test::ApiTest
{
protected:
    ScanPipelineTest()
    {
        signIn();
        api = std::make_unique<velto::pdf_tools::PdfToolsApi>(*client);
        velto::pdf_tools::PdfToolsApi::setInstance(api.get());
    }
    // This body runs before the api member is destroyed, so the static pointer is cleared while
    // its object still exists.
    ~ScanPipelineTest() override { velto::pdf_tools::PdfToolsApi::setInstance(nullptr); }

    QString photo()
    {
        QImage image(200, 150, QImage::Format_RGB888);
        image.fill(Qt::white);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", 90);
        const QString path = await(scanOutputPath(u"test-"_s, u".jpg"_s));
        await(writeScanFile(path, bytes));
        return path;
    }
    int ocrRequests() const
    {
        int n = 0;
        for (const auto &r : backend.requests())
            n += r.path == u"/pdf/ocr-image"_s ? 1 : 0;
        return n;
    }

    std::unique_ptr<velto::pdf_tools::PdfToolsApi> api;
};

TEST_F(ScanPipelineTest, OcrMarksOnlyAnsweredPagesAndSkipsDoneOnes)
{
    ScanPage a(photo()), b(photo());
    // One entry in pages for two images sent: answers go by position, so a takes this one and b
    // gets none.
    backend.onJson("POST", u"/pdf/ocr-image"_s, 200,
                   {{"pages",
                     {{{"text", "Halo"},
                       {"words", {{{"t", "Halo"}, {"x", 1}, {"y", 2}, {"w", 3}, {"h", 4}}}}}}}});
    std::vector<QString> statuses;
    await(ocrPages({&a, &b}, ScanQuality::small, [&](const QString &s) { statuses.push_back(s); }));
    EXPECT_TRUE(a.ocrDone);
    EXPECT_EQ(a.ocrText, u"Halo"_s);
    ASSERT_EQ(a.ocrWords.size(), 1u);
    EXPECT_FALSE(b.ocrDone); // the server answered one page of two: b is sent again next time
    EXPECT_EQ(statuses, std::vector<QString>{u"OCR di server…"_s});
    const auto parts = backend.requests().back().multipart();
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[2].filename, "hal-2.jpg");
    EXPECT_EQ(parts[1].data, *a.processed); // the rendered page itself is sent

    // With b marked by hand no page is left to send: the count stays at the one request from above
    // and no status is reported.
    b.ocrDone = true;
    statuses.clear();
    await(ocrPages({&a, &b}, ScanQuality::small, [&](const QString &s) { statuses.push_back(s); }));
    EXPECT_EQ(ocrRequests(), 1);
    EXPECT_TRUE(statuses.empty());
}

TEST_F(ScanPipelineTest, OcrFailureMarksNothing)
{
    ScanPage a(photo());
    backend.onJson("POST", u"/pdf/ocr-image"_s, 500, {{"error", "rusak"}});
    EXPECT_ANY_THROW(await(ocrPages({&a}, ScanQuality::small, {})));
    EXPECT_FALSE(a.ocrDone);
}

TEST_F(ScanPipelineTest, StaleRenderingIsDropped)
{
    ScanPage a(photo());
    // Must exist before processPage is called, or the rendering could finish before the page is
    // changed.
    HeldWorkPool held;
    auto task = processPage(&a, ScanQuality::small);
    ASSERT_FALSE(task.isReady()) << "the rendering waits for the worker pool";
    a.filter = ScanFilter::bw;
    a.invalidate(); // changed while the first rendering runs
    held.release();
    EXPECT_FALSE(await(std::move(task)));
    EXPECT_FALSE(a.processed);
    EXPECT_TRUE(await(processPage(&a, ScanQuality::small)));
    EXPECT_TRUE(a.processed);
    EXPECT_EQ(a.width, 200);
}

TEST_F(ScanPipelineTest, ExportsWithoutTextAskNoServerAndFilesArePrivate)
{
    ScanPage a(photo()), b(photo());
    // Only a has OCR words; an export that wanted text would still have to ask the server about b.
    a.ocrDone = true;
    a.ocrWords.push_back({u"x"_s, 1, 1, 1, 1});
    const QString pdf =
        await(exportScanPdf({&a, &b}, u"a/b"_s, ScanQuality::small, u"Surat"_s, false, {}, false));
    EXPECT_EQ(ocrRequests(), 0);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%PDF-1.4"));
    EXPECT_EQ(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);

    // The slash becomes an underscore; a single page gets no number, several count from 1.
    EXPECT_EQ(scanJpgNames(u"a/b"_s, 1), QStringList{u"a_b.jpg"_s});
    EXPECT_EQ(scanJpgNames(u"a/b"_s, 3),
              (QStringList{u"a_b hal 1.jpg"_s, u"a_b hal 2.jpg"_s, u"a_b hal 3.jpg"_s}));
    const auto jpgs = await(exportScanJpgs({&a}, u"a/b"_s, ScanQuality::small));
    ASSERT_EQ(jpgs.size(), 1u);
    EXPECT_EQ(jpgs[0].second, u"a_b.jpg"_s);
    QFile jpg(jpgs[0].first);
    ASSERT_TRUE(jpg.open(QIODevice::ReadOnly));
    EXPECT_EQ(jpg.readAll(), *a.processed); // a page without stamps is its rendering as is
}

TEST_F(ScanPipelineTest, HandingOutThePageKeepsItsImage)
{
    ScanPage a(photo());
    const QByteArray first = await(finalPageJpeg(&a, ScanQuality::small));
    ASSERT_FALSE(first.isEmpty());
    // Fails if the bytes were moved out of the page when handed over.
    EXPECT_EQ(*a.processed, first);
    EXPECT_EQ(await(finalPageJpeg(&a, ScanQuality::small)), first);
}

TEST_F(ScanPipelineTest, DetectionOnNoImageGivesNothing)
{
    const QString path = await(scanOutputPath(u"test-"_s, u".txt"_s));
    await(writeScanFile(path, "bukan gambar"));
    // The result has to be empty; an exception would come out of await and fail the test.
    EXPECT_FALSE(await(detectOnPhoto(path)));
}

} // namespace
