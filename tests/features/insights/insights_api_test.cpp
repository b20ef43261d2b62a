/*
 * Checks the insights client against a fake back-end: the paths, queries and bodies it sends, and
 * how it unwraps replies or turns failures into exceptions. In the fixture's tests a reply is
 * registered first, the call is awaited, and the recorded request is then compared. The two plain
 * tests at the end need no server: they cover the lenient reading of JSON values and the mapping
 * from a location to its page.
 */
#include "features/insights/insights_api.h"
#include "features/insights/insights_routes.h"

#include "core/api/api_exception.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/await.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::await;
using namespace velto::insights;

namespace {

class InsightsApiTest : public velto::test::ApiTest
{
protected:
    // Signs in up front so that the calls below carry a session. The api is built from center,
    // which is therefore declared before it.
    InsightsApiTest() : center(*client), api(center, *client) { signIn(); }

    // Reads the latest recorded request, so a call must have been awaited first; with no request
    // back() would be undefined.
    QString lastQuery() const { return backend.requests().back().query.toString(); }

    velto::center::CenterApi center;
    InsightsApi api;
};

TEST_F(InsightsApiTest, IdsAreOneEncodedSegmentOnBothRoads)
{
    backend.onJson("GET", u"/center/api/v1/insights/compliance/items/a%2Fb"_s, 200,
                   Json::parse(R"({"success": true, "data": {"id": "a/b"}})"));
    // The slash travels as %2F, so a/b stays one path segment instead of two. The result is the
    // reply's data alone, without the success wrapper.
    EXPECT_EQ(await(api.complianceItem(u"a/b"_s)), Json::parse(R"({"id": "a/b"})"));
    EXPECT_EQ(InsightsApi::reportPdfPath(u"p 1"_s, u"r#2"_s),
              u"/insights/projects/p%201/reports/r%232/pdf"_s);

    // The polled jobs go to the main API and keep the whole reply.
    backend.onJson("GET", u"/insights/compliance/scan"_s, 200,
                   Json::parse(R"({"success": true, "data": {"running": true}})"));
    EXPECT_TRUE(await(api.complianceScanStatus()).contains("success"));
    backend.onJson("POST", u"/insights/compliance/scan"_s, 409, Json{{"error", "Sedang jalan"}});
    // A try block rather than EXPECT_THROW, because the exception's status is checked too.
    try {
        await(api.startComplianceScan(true, std::nullopt, false));
        FAIL() << "a running scan must fail";
    } catch (const velto::core::ApiException &e) {
        EXPECT_EQ(e.status(), 409);
    }
    // The refused request was still recorded. The missing second argument leaves no key, while
    // false is a real value and is sent.
    EXPECT_EQ(backend.requests().back().json(), Json::parse(R"({"dry_run": true, "llm": false})"));
}

TEST_F(InsightsApiTest, QueriesLeaveOutBlankValues)
{
    backend.onJson("GET", u"/center/api/v1/insights/compliance/items"_s, 200,
                   Json::parse(R"({"success": true})"));
    // Both the null and the empty string are dropped from the query, and a reply without data
    // reads as an empty object.
    EXPECT_EQ(await(api.complianceItems(QString(), 2, u""_s, u"review"_s)), Json::object());
    EXPECT_EQ(lastQuery(), u"status=review&page=2&per_page=30"_s);

    backend.onJson("GET", u"/center/api/v1/insights/tenders"_s, 200, Json::object());
    TenderQuery defaults;
    await(api.tenders(defaults));
    EXPECT_EQ(lastQuery(), u"status=baru&sort=score&page=1&per_page=30"_s);
    TenderQuery mine;
    // A minimum score of 0 filters nothing and is left out, unlike the 60 further down.
    mine.minScore = 0;
    mine.mine = true;
    await(api.tenders(mine));
    EXPECT_EQ(lastQuery(), u"status=baru&assigned=me&sort=score&page=1&per_page=30"_s);
    TenderQuery filtered;
    filtered.minScore = 60;
    // The blank phase is dropped. In the expected query source stands before sort, while x comes
    // after it.
    filtered.filters = {{u"source"_s, u"sirup"_s}, {u"phase"_s, u""_s}, {u"x"_s, u"1"_s}};
    await(api.tenders(filtered));
    EXPECT_EQ(lastQuery(),
              u"status=baru&min_score=60&source=sirup&sort=score&x=1&page=1&per_page=30"_s);
}

TEST_F(InsightsApiTest, BodiesAreCleanedWhereTheContractSaysSo)
{
    // Null and blank text are removed; 0, false and the padded " x " are kept as they are, without
    // trimming.
    EXPECT_EQ(InsightsApi::clean(Json::parse(R"({"note": "  ", "a": null})")), Json::object());
    EXPECT_EQ(InsightsApi::clean(Json::parse(R"({"n": 0, "b": false, "t": " x "})")),
              Json::parse(R"({"n": 0, "b": false, "t": " x "})"));

    backend.onJson("POST", u"/center/api/v1/insights/compliance/items/7/renew"_s, 200,
                   Json::parse(R"({"success": true, "data": {"new": {"id": 8}}})"));
    await(api.renewCompliance(u"7"_s, u"2027-01-31"_s, u""_s, u"REF-2"_s));
    // Compares the raw text, so key order and spacing count as well; the blank third argument must
    // leave no key behind.
    EXPECT_EQ(backend.requests().back().body,
              R"({"new_due_date":"2027-01-31","reference_number":"REF-2"})");

    backend.onJson("POST", u"/center/api/v1/insights/compliance/review/bulk"_s, 200,
                   Json::parse(R"({"success": true, "data": {"updated": 2.0}})"));
    // The server's 2.0 is read as the whole number 2, and the ids below go out in the order given,
    // not sorted.
    EXPECT_EQ(await(api.bulkReview({u"3"_s, u"1"_s, u"2"_s}, u"confirm"_s)), 2);
    EXPECT_EQ(backend.requests().back().json(),
              Json::parse(R"({"ids": ["3", "1", "2"], "action": "confirm"})"));
}

TEST_F(InsightsApiTest, LongSummaryReadsItsBodyAndGivesUpAfterItsLimit)
{
    // One path gets four replies in turn, each registration replacing the one before.
    const QString path = u"/insights/tenders/t1/summary"_s;
    backend.onJson("POST", path, 200, Json::parse(R"({"decision": {"verdict": "go"}})"));
    EXPECT_EQ(await(api.tenderSummary(u"t1"_s)), Json::parse(R"({"verdict": "go"})"));
    EXPECT_EQ(backend.requests().back().header("accept"), "application/json");

    // Valid JSON that is not an object gives an empty result rather than a failure.
    backend.onJson("POST", path, 200, Json::array());
    EXPECT_EQ(await(api.tenderSummary(u"t1"_s)), Json::object());

    backend.on("POST", path, [](const auto &, velto::test::Responder r) {
        // Status and content type both claim success, so it is the parsing of the body that must
        // raise the exception.
        r.text(200, "<html>", "application/json");
    });
    try {
        await(api.tenderSummary(u"t1"_s));
        FAIL() << "a body that is not JSON must fail";
    } catch (const velto::core::ApiException &e) {
        EXPECT_EQ(e.message(), u"Respons server tidak valid. Coba lagi."_s);
    }

    // Shortened to 200 ms to keep the test quick. The handler below never answers, so the limit is
    // what ends the call.
    api.setLongPostLimit(std::chrono::milliseconds(200));
    backend.on("POST", path, [](const auto &, velto::test::Responder) {});
    try {
        await(api.tenderSummary(u"t1"_s));
        FAIL() << "no answer within the limit must fail";
    } catch (const velto::core::ApiException &e) {
        // Status 0 shows that no HTTP answer came; the message is the client's own.
        EXPECT_EQ(e.status(), 0);
        EXPECT_EQ(e.message(),
                  u"Analisis memakan waktu terlalu lama. Coba lagi beberapa saat lagi."_s);
    }
}

TEST(InsightsConversions, ReadServerValuesLeniently)
{
    EXPECT_EQ(numOf(Json("1.5")), 1.5);
    EXPECT_FALSE(numOf(Json("")));
    EXPECT_FALSE(numOf(Json()));
    // A real number is cut to its whole part, 3.9 to 3, but the text "3.9" is refused. Text may
    // have blanks around it or be hexadecimal: 0x1F is 31.
    EXPECT_EQ(intOf(Json(3.9)), 3);
    EXPECT_FALSE(intOf(Json("3.9")));
    EXPECT_EQ(intOf(Json(" 7 ")), 7);
    EXPECT_EQ(intOf(Json("0x1F")), 31);
    EXPECT_FALSE(intOf(Json("abc")));
    EXPECT_EQ(idrOrDash(Json("2500000")), u"Rp2.500.000"_s);
    EXPECT_EQ(idrOrDash(Json("abc")), u"—"_s);
    EXPECT_EQ(idrOrDash(Json()), u"—"_s);
    // Only a JSON true counts; the text "true" does not.
    EXPECT_FALSE(flag(Json::parse(R"({"a": "true"})"), "a"));
    EXPECT_TRUE(flag(Json::parse(R"({"a": true})"), "a"));
    // An unknown key is shown as it is, while a missing one gives the dash.
    EXPECT_EQ(optLabel({{u"a"_s, u"A"_s}}, u"z"_s), u"z"_s);
    EXPECT_EQ(optLabel({{u"a"_s, u"A"_s}}, std::nullopt), u"—"_s);
    // 16 June 2024 is a Sunday and belongs to the week begun six days earlier; a Monday maps to
    // itself.
    EXPECT_EQ(mondayOfDate(QDate(2024, 6, 16)), QDate(2024, 6, 10));
    EXPECT_EQ(mondayOfDate(QDate(2024, 6, 10)), QDate(2024, 6, 10));

    // The bare 2 is no object and is skipped, so four entries give three rows. Without a total the
    // rows are counted; a given total wins, even as text and over an empty list.
    const auto page = pageOf(Json::parse(R"({"items": [{"a": 1}, 2, {"b": 1}, {"c": 1}]})"), 1);
    EXPECT_EQ(page.rows.size(), 3u);
    EXPECT_EQ(page.total, 3);
    EXPECT_EQ(pageOf(Json::parse(R"({"items": [], "total": "12"})"), 1).total, 12);
}

// The fixed children come before an id; each page carries its gate's title; the tenders' tab
// defaults to "baru" and a project's week passes unchanged.
TEST(InsightsRoutes, LocationsOpenTheirPageUnderItsGateTitle)
{
    // An empty string expects a key that is absent or empty, since a missing key reads as an empty
    // string. An encoded slash stays inside the id (cr%2F7 gives cr/7), but a plain one makes a
    // further segment and the page unknown.
    const struct
    {
        const char *location, *screen, *gate, *id, *tab, *week;
    } cases[] = {
        {"/insights/compliance", "compliance", "Pengingat Kontrak", "", "", ""},
        {"/insights/compliance?tab=review", "compliance", "Pengingat Kontrak", "", "review", ""},
        {"/insights/compliance/new", "complianceNew", "Tambah pengingat", "", "", ""},
        {"/insights/compliance/scan", "complianceScan", "Pindai Pustaka", "", "", ""},
        {"/insights/compliance/cr%2F7", "complianceItem", "Pengingat", "cr/7", "", ""},
        {"/insights/tenders", "tenders", "Radar Tender", "", "baru", ""},
        {"/insights/tenders?tab=ikut", "tenders", "Radar Tender", "", "ikut", ""},
        {"/insights/tenders/new", "tenderNew", "Tambah tender", "", "", ""},
        {"/insights/tenders/sources", "tenderSources", "Sumber radar", "", "", ""},
        {"/insights/tenders/settings", "tenderSettings", "Notifikasi radar", "", "", ""},
        {"/insights/tenders/td-1", "tender", "Tender", "td-1", "", ""},
        {"/insights/projects", "projects", "Dashboard Projek", "", "", ""},
        {"/insights/projects/p1", "project", "Dashboard projek", "p1", "", ""},
        {"/insights/projects/p1?week=minggu-lalu", "project", "Dashboard projek", "p1", "",
         "minggu-lalu"},
        {"/insights/compliance/a/b", "unknown", "", "", "", ""},
        {"/insights", "unknown", "", "", "", ""},
    };
    for (const auto &c : cases) {
        const QVariantMap t = InsightsLinks::target(QString::fromUtf8(c.location));
        EXPECT_EQ(t[u"screen"_s].toString(), QString::fromUtf8(c.screen)) << c.location;
        EXPECT_EQ(t[u"gate"_s].toString(), QString::fromUtf8(c.gate)) << c.location;
        EXPECT_EQ(t[u"id"_s].toString(), QString::fromUtf8(c.id)) << c.location;
        EXPECT_EQ(t[u"tab"_s].toString(), QString::fromUtf8(c.tab)) << c.location;
        EXPECT_EQ(t[u"week"_s].toString(), QString::fromUtf8(c.week)) << c.location;
    }
    // A round trip: blank, question mark and hash would break the location unless the link builder
    // encodes what target decodes.
    const QVariantMap linked = InsightsLinks::target(InsightsLinks::complianceItem(u"a b?#"_s));
    EXPECT_EQ(linked[u"id"_s].toString(), u"a b?#"_s);
}

} // namespace
