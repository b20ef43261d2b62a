/*
 * Checks the requests the assessment client sends, how it reads the replies, and which page each
 * assessment address opens. The request tests register a reply on the fake back-end first, await
 * the call, then compare the parsed result and often the body of the last recorded request. The
 * certificate helpers and the address table are plain functions of their input and need no
 * back-end.
 */
#include "features/assessment/assessment_api.h"
#include "features/assessment/assessment_routes.h"

#include "tests/core/api/api_fixture.h"
#include "tests/support/await.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::await;
using namespace velto::assessment;

namespace {

class AsmApiTest : public velto::test::ApiTest
{
protected:
    // The client comes from the base fixture and therefore exists before api is built on it;
    // signing in follows, ahead of any test's first call.
    AsmApiTest() : api(*client) { signIn(); }
    AssessmentApi api;
};

TEST_F(AsmApiTest, IdsStayOneSegmentAndSavesCarryBothKeys)
{
    // The id "a/1?x" must be sent as a%2F1%3Fx: a raw slash would add a segment and a raw question
    // mark would start the query.
    backend.onJson("PUT", u"/assessment/attempts/a%2F1%3Fx/answers/4"_s, 200,
                   {{"remainingSec", 50}});
    const SaveResult saved = await(api.saveAnswer(u"a/1?x"_s, 4, Json(), true));
    EXPECT_EQ(saved.remainingSec, 50);
    // An empty answer is sent as an explicit null, so the key is present even when only the flag
    // is set.
    EXPECT_EQ(backend.requests().back().json(),
              Json::parse(R"({"answer": null, "flagged": true})"));

    backend.onJson("POST", u"/assessment/attempts/a%2F1%3Fx/answers"_s, 200, Json::object());
    // The answers go out in the order given, position 2 before position 1, without sorting.
    const SaveResult batch = await(
        api.saveBatch(u"a/1?x"_s, {{Json("b"), false, 2}, {Json::parse(R"(["x","y"])"), true, 1}}));
    // A reply without remainingSec leaves the value unset, which is different from zero seconds
    // left.
    EXPECT_FALSE(batch.remainingSec.has_value());
    EXPECT_EQ(backend.requests().back().json(), Json::parse(R"({"answers": [
        {"pos": 2, "answer": "b", "flagged": false},
        {"pos": 1, "answer": ["x", "y"], "flagged": true}]})"));

    backend.onJson("POST", u"/assessment/attempts/a%2F1%3Fx/integrity"_s, 200,
                   {{"warning", "Hati-hati"}});
    const IntegrityResponse reply =
        await(api.integrity(u"a/1?x"_s, {{u"app_background"_s, u"2026-03-02T08:00:00Z"_s}}));
    EXPECT_EQ(reply.warning, u"Hati-hati"_s);
    EXPECT_EQ(backend.requests().back().json(), Json::parse(R"({"events": [
        {"kind": "app_background", "at": "2026-03-02T08:00:00Z"}]})"));

    backend.onJson("POST", u"/assessment/attempts"_s, 200,
                   {{"attempt", {{"id", "n1"}}}, {"items", Json::array()}});
    EXPECT_EQ(await(api.start(u"bp/9"_s)).attempt.id, u"n1"_s);
    // In a body the id travels as it is; only paths are percent-encoded.
    EXPECT_EQ(backend.requests().back().json(), Json::parse(R"({"blueprintId": "bp/9"})"));
    backend.onJson("GET", u"/assessment/blueprints/bp%2F9"_s, 200, Json::object());
    // A blueprint without a title falls back to "Asesmen".
    EXPECT_EQ(await(api.blueprint(u"bp/9"_s)).title, u"Asesmen"_s);
}

TEST_F(AsmApiTest, AttemptLookupAndReadMarks)
{
    // A view needs an attempt that is not finished and an items array. An object in place of the
    // array gives none, while a missing finished flag counts as not finished.
    const struct
    {
        const char *reply;
        bool view;
    } cases[] = {{R"({"finished": true, "items": []})", false},
                 {R"({"finished": false, "items": {}})", false},
                 {R"({"items": [{"pos": 1}]})", true}};
    for (const auto &c : cases) {
        backend.onJson("GET", u"/assessment/attempts/z"_s, 200, Json::parse(c.reply));
        EXPECT_EQ(await(api.attempt(u"z"_s)).view.has_value(), c.view) << c.reply;
    }

    backend.onJson("POST", u"/assessment/units/u%201/read"_s, 200, {{"read", "ya"}});
    const ReadMark mark = await(api.markRead(u"u 1"_s, true));
    // A read value sent as text does not turn the mark off, and without readAt the time stays
    // unset.
    EXPECT_TRUE(mark.read);
    EXPECT_FALSE(mark.readAt.has_value());

    // Nothing to report sends nothing.
    await(api.badgesSeen({}));
    EXPECT_EQ(backend.count("POST", u"/assessment/badges/seen"_s), 0);

    backend.onJson("POST", u"/assessment/attempts/z/submit"_s, 409,
                   {{"error", "Attempt sudah ditutup"}, {"code", "attempt_closed"}});
    // The failure carries both the HTTP status and the server's own code, so a caller can tell a
    // closed attempt from other conflicts.
    const auto failure = failureOf(api.submit(u"z"_s));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->status(), 409);
    EXPECT_EQ(failure->code(), u"attempt_closed"_s);
}

TEST(AsmApiPaths, CertificateFileAndDownloadPath)
{
    // The slash, the space and the dot each become an underscore; letters, digits, underscores and
    // hyphens stay.
    EXPECT_EQ(AssessmentApi::certificateFileName(u"VDZ/01 a.b_-"_s),
              u"Sertifikat-VELTO-VDZ_01_a_b_-.pdf"_s);
    // The /v1 prefix is dropped, and as the address already has a query, download=1 is joined with
    // an ampersand.
    EXPECT_EQ(AssessmentApi::certificateDownloadPath(u"/v1/assessment/certificates/C/pdf?v=2"_s),
              u"/assessment/certificates/C/pdf?v=2&download=1"_s);
    // A relative path gains its leading slash, and with no query yet the parameter starts one.
    EXPECT_EQ(AssessmentApi::certificateDownloadPath(u"files/c.pdf"_s),
              u"/files/c.pdf?download=1"_s);
    EXPECT_EQ(AssessmentApi::certificateDownloadPath(u"/x.pdf"_s), u"/x.pdf?download=1"_s);
}

} // namespace

namespace {

// Where each assessment address leads: the page, its path parameter percent-decoded, and the
// "track" of the query; anything else is no assessment page.
TEST(AsmRoutesTest, AddressesLeadToTheirPages)
{
    // The path is split before it is decoded, so bp%2F9%3Fx stays one parameter and becomes
    // "bp/9?x". Likewise P%26D gives the track "P&D" instead of ending at the ampersand. An
    // attempt without an id, or a segment too many, leads to "unknown".
    const struct
    {
        const char16_t *location;
        const char16_t *screen;
        const char16_t *param;
        const char16_t *track;
    } cases[] = {
        {u"/assessment", u"hub", u"", u""},
        {u"/assessment?track=PAD", u"hub", u"", u"PAD"},
        {u"/assessment/history", u"history", u"", u""},
        {u"/assessment/materi?track=P%26D", u"materi", u"", u"P&D"},
        {u"/assessment/materi/u%201", u"materi", u"u 1", u""},
        {u"/assessment/test/bp%2F9%3Fx", u"test", u"bp/9?x", u""},
        {u"/assessment/attempt/a1", u"attempt", u"a1", u""},
        {u"/assessment/result/a1", u"result", u"a1", u""},
        {u"/assessment/certificate/VDZ%2001", u"certificate", u"VDZ 01", u""},
        {u"/assessment/attempt", u"unknown", u"", u""},
        {u"/assessment/history/x", u"unknown", u"", u""},
        {u"/assessment/materi/u1/more", u"unknown", u"", u""},
    };
    for (const auto &c : cases) {
        const QVariantMap target = AsmRoutes::target(QString::fromUtf16(c.location));
        // Adds the address to any failure message in this round of the loop.
        SCOPED_TRACE(QString::fromUtf16(c.location).toStdString());
        EXPECT_EQ(target[u"screen"_s], QString::fromUtf16(c.screen));
        EXPECT_EQ(target[u"param"_s], QString::fromUtf16(c.param));
        EXPECT_EQ(target[u"track"_s], QString::fromUtf16(c.track));
    }
}

} // namespace
