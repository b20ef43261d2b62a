/*
 * Drives PdfToolsApi against the fixture's backend, which holds canned answers and records each
 * request, so a test can check both what was parsed and what was sent. The cases cover the
 * capabilities cache, a run followed by its download, error answers, and the inspect and OCR
 * forms. Cache age comes from a manual clock that the fixture installs globally, so no test has to
 * wait for minutes to pass. The closing test needs neither backend nor clock, as it parses DocxJob
 * values straight from JSON.
 */
#include "features/pdf_tools/pdf_tools_api.h"

#include "core/api/api_exception.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/await.h"
#include "tests/support/manual_clock.h"

#include <nlohmann/json.hpp>

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::await;
using namespace velto::pdf_tools;
using velto::editor::EditorSource;

namespace {

class PdfToolsApiTest : public velto::test::ApiTest
{
protected:
    PdfToolsApiTest()
    {
        velto::core::Clock::setInstance(&clock);
        signIn();
        api = std::make_unique<PdfToolsApi>(*client);
    }
    // The global clock points at a member of this fixture, so it must be cleared here, before the
    // members are destroyed.
    ~PdfToolsApiTest() override { velto::core::Clock::setInstance(nullptr); }

    // Counts recorded requests by exact method and path. The cache tests rely on it, because a
    // cached and a fetched answer look the same to the caller.
    int count(const QByteArray &method, const QString &path) const
    {
        int n = 0;
        for (const auto &r : backend.requests())
            n += r.method == method && r.path == path ? 1 : 0;
        return n;
    }
    // Writes a real file for the upload to read. The bytes are flushed when `out` goes out of
    // scope, which happens before the caller can use the returned source.
    EditorSource file(const QString &name, const QByteArray &bytes)
    {
        const QString path = velto::editor::editorTempPath(name);
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        return {path, name, std::nullopt};
    }

    velto::test::ManualClock clock;
    std::unique_ptr<PdfToolsApi> api;
};

TEST_F(PdfToolsApiTest, CapabilitiesAreCachedForTenMinutes)
{
    // Only a JSON true switches an operation on: the number 1 and the string "true" both count as
    // off, just like a missing key. The limit 25.9 is cut to 25, not rounded, and limits absent
    // from the answer take their defaults.
    backend.onJson("GET", u"/pdf/capabilities"_s, 200,
                   {{"ops", {{"compress", true}, {"ocr", 1}, {"merge", "true"}}},
                    {"limits", {{"maxFileMb", 25.9}}}});
    const PdfToolCaps caps = await(api->caps());
    EXPECT_TRUE(caps.has(u"compress"_s));
    EXPECT_FALSE(caps.has(u"ocr"_s));
    EXPECT_FALSE(caps.has(u"merge"_s));
    EXPECT_FALSE(caps.has(u"repair"_s));
    EXPECT_EQ(caps.maxFileMb, 25);
    EXPECT_EQ(caps.maxFiles, 20);
    EXPECT_EQ(caps.maxOcrPages, 60);
    clock.advance(std::chrono::minutes(9));
    (void)await(api->caps());
    EXPECT_TRUE(await(api->caps()).has(u"compress"_s)); // the cache survives being handed out
    EXPECT_EQ(count("GET", u"/pdf/capabilities"_s), 1);
    // The fetched answer is now 9 + 2 = 11 minutes old, past the ten-minute limit, so the next
    // call goes to the server.
    clock.advance(std::chrono::minutes(2));
    (void)await(api->caps());
    EXPECT_EQ(count("GET", u"/pdf/capabilities"_s), 2);

    // A broken answer later keeps the stale value, and the next call asks again.
    backend.onJson("GET", u"/pdf/capabilities"_s, 200, {{"ops", Json::array()}});
    clock.advance(std::chrono::minutes(11));
    EXPECT_TRUE(await(api->caps()).has(u"compress"_s));
    (void)await(api->caps());
    // Two requests came before the broken answer. The expired call makes the third, and since its
    // failure does not renew the stale value's age, the following call makes the fourth.
    EXPECT_EQ(count("GET", u"/pdf/capabilities"_s), 4);
}

TEST_F(PdfToolsApiTest, UnreachableServerGivesTheFallbackUncached)
{
    backend.onJson("GET", u"/pdf/capabilities"_s, 500, {{"error", "rusak"}});
    const PdfToolCaps caps = await(api->caps());
    EXPECT_TRUE(caps.ops.isEmpty());
    EXPECT_EQ(caps.maxFileMb, 50);
    EXPECT_EQ(caps.maxFiles, 20);
    EXPECT_EQ(caps.maxPages, 500);
    EXPECT_EQ(caps.maxOcrPages, 60);
    (void)await(api->caps());
    // The fallback must not be stored: if it were, a brief server error would hide every operation
    // for ten minutes. Two calls therefore mean two requests.
    EXPECT_EQ(count("GET", u"/pdf/capabilities"_s), 2);
}

TEST_F(PdfToolsApiTest, RunSendsOptionsFirstThenFilesInOrderAndDownloadsTheResult)
{
    // The id arrives as a number and is kept as text, because it becomes part of the download
    // path. The size 10.7 is cut to 10, and the missing input size reads as 0.
    backend.onJson("POST", u"/pdf/run/merge"_s, 200,
                   {{"id", 17},
                    {"name", "Gabungan.pdf"},
                    {"size", 10.7},
                    {"meta", {{"files", 2}}},
                    {"mime", "application/pdf"}});
    backend.on("GET", u"/pdf/results/17"_s, [](const auto &, velto::test::Responder r) {
        r.bytes(200, "%PDF-hasil", "application/pdf");
    });
    const auto a = file(u"a.pdf"_s, "%PDF-a");
    const auto b = file(u"b.pdf"_s, "%PDF-b");
    // The files are passed as b, then a, so that sorting by name would show up as a failure in the
    // part order checked below.
    const PdfToolResult result = await(api->run(u"merge"_s, {b, a}, {{"name", "Gabungan"}}));
    EXPECT_EQ(result.id, u"17"_s);
    EXPECT_EQ(result.size, 10);
    EXPECT_EQ(result.inputSize, 0);
    EXPECT_EQ(result.meta["files"], 2);
    // This has to be read before the download, whose GET then becomes the last recorded request.
    const auto &req = backend.requests().back();
    const auto parts = req.multipart();
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].name, "options");
    EXPECT_EQ(parts[0].data, R"({"name":"Gabungan"})");
    EXPECT_EQ(parts[1].name, "file");
    EXPECT_EQ(parts[1].filename, "b.pdf");
    EXPECT_EQ(parts[2].filename, "a.pdf");
    const QString path = await(api->download(result));
    // The local name ends with a dash and the server's file name, so something precedes the name
    // and only the ending can be compared.
    EXPECT_TRUE(path.endsWith(u"-Gabungan.pdf"_s));
    QFile downloaded(path);
    ASSERT_TRUE(downloaded.open(QIODevice::ReadOnly));
    EXPECT_EQ(downloaded.readAll(), "%PDF-hasil");
}

TEST_F(PdfToolsApiTest, ErrorsKeepTheServersCodeAndBadTypesFail)
{
    backend.onJson("POST", u"/pdf/run/compress"_s, 422,
                   {{"error", "PDF ini dilindungi kata sandi."}, {"code", "password_required"}});
    const auto a = file(u"a.pdf"_s, "%PDF-a");
    try {
        (void)await(api->run(u"compress"_s, {a}, Json::object()));
        // FAIL returns from the test, so a run that wrongly succeeds cannot go on to the second
        // half.
        FAIL();
    } catch (const velto::core::ApiException &e) {
        EXPECT_EQ(e.code().value_or(QString()), u"password_required"_s);
        EXPECT_EQ(e.message(), u"PDF ini dilindungi kata sandi."_s);
    }
    // A 200 status is not enough: a size given as text makes the parse throw instead of turning
    // into 0.
    backend.onJson("POST", u"/pdf/run/compress"_s, 200, {{"id", "x"}, {"size", "besar"}});
    EXPECT_ANY_THROW((void)await(api->run(u"compress"_s, {a}, Json::object())));
}

TEST_F(PdfToolsApiTest, InspectAndOcrForms)
{
    backend.onJson("POST", u"/pdf/inspect"_s, 200, {{"requiresPassword", false}});
    const auto a = file(u"a.pdf"_s, "%PDF-a");
    (void)await(api->inspect(a));
    // Without a password there is no options part at all, only a single part. With one, the
    // options come second, whereas run and ocrImages send them first.
    ASSERT_EQ(backend.requests().back().multipart().size(), 1u);
    (void)await(api->inspect(a, u"rahasia"_s));
    const auto withPassword = backend.requests().back().multipart();
    ASSERT_EQ(withPassword.size(), 2u);
    EXPECT_EQ(withPassword[1].data, R"({"password":"rahasia"})");

    backend.onJson(
        "POST", u"/pdf/ocr-image"_s, 200,
        {{"pages",
          {{{"text", "Halo"}, {"words", {{{"t", 5}, {"x", 1}, {"y", 2.5}, {"w", 3}, {"h", 4}}}}},
           {{"text", ""}}}}});
    // Three images give four parts, the language options and then one file each. The upload names
    // come from the position counted from 1, hence hal-3.jpg for the third, whatever the source
    // file is called. The answer lists only two pages, and that is accepted as it stands.
    const auto pages = await(api->ocrImages({a.path, a.path, a.path}));
    const auto parts = backend.requests().back().multipart();
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[0].data, R"({"lang":"ind+eng"})");
    EXPECT_EQ(parts[3].filename, "hal-3.jpg");
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_EQ(pages[0].words.size(), 1u);
    EXPECT_EQ(pages[0].words[0].t, u"5"_s);
    EXPECT_DOUBLE_EQ(pages[0].words[0].y, 2.5);
    EXPECT_TRUE(pages[1].words.empty());

    backend.onJson("POST", u"/pdf/ocr-image"_s, 200, Json::object());
    EXPECT_TRUE(await(api->ocrImages({a.path})).empty());
    // The word has no "h". A missing page list means no pages, but a word without its full box is
    // an error.
    backend.onJson("POST", u"/pdf/ocr-image"_s, 200,
                   {{"pages", {{{"words", {{{"t", "x"}, {"x", 1}, {"y", 2}, {"w", 3}}}}}}}});
    EXPECT_ANY_THROW((void)await(api->ocrImages({a.path})));
}

TEST(PdfDocxJob, LabelsAndProgress)
{
    // queuePosition counts from 0 and the label from 1, so 2 is shown as 3. Position 0 gets no
    // number, and a job without a status is treated as queued.
    EXPECT_EQ(DocxJob::fromJson({{"status", "queued"}, {"queuePosition", 0}}).label(),
              u"Menunggu antrean…"_s);
    EXPECT_EQ(DocxJob::fromJson({{"status", "queued"}, {"queuePosition", 2}}).label(),
              u"Menunggu antrean (urutan 3)…"_s);
    EXPECT_EQ(DocxJob::fromJson(Json::object()).label(), u"Menunggu antrean…"_s);
    EXPECT_EQ(DocxJob::fromJson({{"status", "running"}, {"progress", 0.456}}).label(),
              u"Mengonversi… 46%"_s);
    EXPECT_EQ(
        DocxJob::fromJson({{"status", "running"}, {"progress", 0.5}, {"stage", "OCR"}}).label(),
        u"OCR… 50%"_s);
    // Progress is clamped to 0..1, so a label can't show less than 0% or more than 100%.
    EXPECT_DOUBLE_EQ(DocxJob::fromJson({{"progress", 1.7}}).progress, 1.0);
    EXPECT_DOUBLE_EQ(DocxJob::fromJson({{"progress", -2}}).progress, 0.0);
    const DocxJob done = DocxJob::fromJson(
        {{"status", "done"}, {"result", {{"id", "r"}, {"name", "a.docx"}, {"size", 5}}}});
    ASSERT_TRUE(done.result);
    EXPECT_EQ(done.result->name, u"a.docx"_s);
}

} // namespace
