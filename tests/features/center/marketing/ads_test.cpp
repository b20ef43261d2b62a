/*
 * Tests the advertising metrics code: pure functions that turn JSON rows into tiles, lines, sheets
 * and request bodies, and two state objects that load and save them. The state tests share a
 * fixture whose fake backend returns empty data and records requests, so a state is judged by what
 * it sends as well as by its properties. Requests are asynchronous, so a count is awaited before
 * the newest request is inspected.
 */
#include "core/json_variant.h"
#include "features/center/core/center_api.h"
#include "features/center/form/form_page_state.h"
#include "features/center/marketing/ads_batch_state.h"
#include "features/center/marketing/ads_metrics_state.h"
#include "features/center/marketing/ads_records.h"
#include "tests/core/api/api_fixture.h"
#include "tests/features/center/center_fixture.h"
#include "tests/support/wait.h"

#include <QSignalSpy>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::center::FormPageState;
using velto::core::Json;
using velto::test::memberTexts;
namespace mk = velto::center::marketing;

namespace {

TEST(AdsRecords, RatiosAndTheOverallRoas)
{
    EXPECT_EQ(mk::ratio(1.5, u"x"_s), u"1.50x"_s);
    EXPECT_EQ(mk::ratio(12, u"%"_s), u"12.00%"_s);
    // A missing ratio prints a dash, so it can't be mistaken for a real zero.
    EXPECT_EQ(mk::ratio(std::nullopt, u"x"_s), u"—"_s);
    const auto items = CenterApi::rows(Json::parse(R"([
        {"total_spent": 1500000, "total_revenue": 3000000, "total_clicks": 1200},
        {"total_spent": 500000, "total_revenue": 2000000, "total_conversions": 30}])"));
    // The overall ROAS is total revenue over total spend, 5,000,000 / 2,000,000 = 2.50, not the
    // mean of the rows' own ratios 2.0 and 4.0, which would be 3.00. A figure missing from a row
    // adds nothing to its total.
    EXPECT_EQ(memberTexts(mk::summaryTiles(items), u"value"_s),
              QStringList({u"Rp2.0 jt"_s, u"Rp5.0 jt"_s, u"2.50x"_s, u"1.200 · 30"_s}));
    // With revenue but no spend the division has no result, so the tile shows a dash.
    const auto free = CenterApi::rows(Json::parse(R"([{"total_revenue": 900000}])"));
    EXPECT_EQ(mk::summaryTiles(free)[2].toMap()[u"value"_s], u"—"_s);
    const QVariantList lines =
        mk::summaryLines(CenterApi::rows(Json::parse(R"([{"group_key": "tiktok", "group_label": "x",
            "total_spent": 1000, "roas": 2}])")),
                         u"platform"_s);
    // For the platform grouping the name comes from group_key, and the label "x" is ignored.
    EXPECT_EQ(lines[0].toMap()[u"name"_s], u"TikTok"_s);
    EXPECT_EQ(lines[0].toMap()[u"line"_s], u"Spend Rp1 rb · rev Rp0 · CTR — · CPC —"_s);
    EXPECT_EQ(lines[0].toMap()[u"roas"_s], u"2.00x"_s);
}

TEST(AdsRecords, BodyStartAndSheet)
{
    const Json body = mk::adsBody(Json::parse(R"({"campaign_id": "c1", "campaign_name": "Promo",
        "platform": "tiktok", "period_start": "2026-03-01", "period_end": "2026-03-31",
        "amount_spent": 1500000, "clicks": null, "notes": "  "})"));
    // The campaign name is left out, null or absent numbers become 0 and blank notes become null.
    // Comparing dumps also tells 0 from 0.0, which the library's equality treats as the same.
    EXPECT_EQ(body.dump(), Json::parse(R"({"campaign_id": "c1", "platform": "tiktok",
        "period_start": "2026-03-01", "period_end": "2026-03-31", "amount_spent": 1500000,
        "impressions": 0, "clicks": 0, "conversions": 0, "revenue": 0, "notes": null})")
                               .dump());
    // The period starts seven days before the given day: 5 March goes back to 26 February.
    EXPECT_EQ(mk::adsInitial(QDate(2026, 3, 5))["period_start"], "2026-02-26");
    const QVariantMap sheet =
        mk::adsSheet(Json::parse(R"({"campaign_name": "Promo", "platform": "snapchat",
            "amount_spent": 1000, "roas": 1.5, "cpc": null})"));
    EXPECT_TRUE(sheet[u"subtitle"_s].toString().startsWith(u"snapchat · "_s));
    const QStringList values = memberTexts(sheet[u"rows"_s].toList(), u"value"_s);
    // A null metric keeps its row and shows a dash; the fixed indexes below rely on that.
    EXPECT_EQ(values.size(), 10);
    EXPECT_EQ(values[5], u"1.50x"_s);
    EXPECT_EQ(values[7], u"—"_s);
}

// Signs in and answers both metric endpoints with empty results, which is enough for a screen to
// become ready.
class AdsTest : public velto::test::ApiTest
{
protected:
    AdsTest() : center(*client)
    {
        signIn();
        backend.onJson("GET", u"/center/api/v1/marketing/ads-metrics"_s, 200,
                       {{"success", true}, {"data", Json::array()}, {"meta", {{"total", 0}}}});
        backend.onJson("GET", u"/center/api/v1/marketing/ads-metrics/summary"_s, 200,
                       {{"success", true}, {"data", {{"items", Json::array()}}}});
    }
    // The path has to match exactly: a summary request isn't counted for the list, which lets the
    // two be told apart.
    int count(const char *path)
    {
        return backend.count("GET", u"/center/api/v1/marketing/"_s + QString::fromLatin1(path));
    }

    CenterApi center;
};

// The platform reaches the list only; a range reaches both, and a cancelled picker (no call)
// keeps it until it is cleared.
TEST_F(AdsTest, WhichFilterReloadsWhat)
{
    mk::AdsMetricsState screen(center);
    // Both first loads are awaited so that later increases come from the calls below.
    ASSERT_EVENTUALLY_EQ(screen.summary()->phase(), u"ready"_s);
    ASSERT_EVENTUALLY_EQ(count("ads-metrics"), 1);
    screen.setPlatform(u"tiktok"_s);
    ASSERT_EVENTUALLY_EQ(count("ads-metrics"), 2);
    EXPECT_EQ(count("ads-metrics/summary"), 1);
    EXPECT_EQ(backend.requests().back().query.queryItemValue(u"platform"_s), u"tiktok"_s);

    screen.setRange(u"2026-03-01"_s, u"2026-03-31"_s);
    ASSERT_EVENTUALLY_EQ(count("ads-metrics/summary"), 2);
    ASSERT_EVENTUALLY_EQ(count("ads-metrics"), 3);
    EXPECT_EQ(screen.dateChip(), u"1 Mar 2026 – 31 Mar 2026"_s);
    screen.setRange(QString(), QString());
    EXPECT_TRUE(screen.rangeSet());
    screen.clearRange();
    EXPECT_EQ(screen.dateChip(), u"Rentang tanggal"_s);
    ASSERT_EVENTUALLY_EQ(count("ads-metrics/summary"), 3);
    const auto &requests = backend.requests();
    // Clearing the range reloads the list too, so the newest request overall need not be the
    // summary; searching from the back finds the latest one.
    const auto last = std::find_if(requests.rbegin(), requests.rend(),
                                   [](const auto &r) { return r.path.endsWith(u"/summary"_s); });
    EXPECT_FALSE(last->query.hasQueryItem(u"date_from"_s));
    EXPECT_EQ(last->query.queryItemValue(u"group_by"_s), u"month"_s);

    // Grouping concerns the summary alone. The list's fourth request is the one from clearRange(),
    // which wasn't awaited above.
    screen.summary()->setGroupBy(u"platform"_s);
    ASSERT_EVENTUALLY_EQ(count("ads-metrics/summary"), 4);
    ASSERT_EVENTUALLY_EQ(count("ads-metrics"), 4);
}

TEST_F(AdsTest, BatchCopiesTheLastEntryAndSavesInOneRequest)
{
    mk::AdsBatchState batch(center);
    EXPECT_EQ(batch.saveLabel(), u"Simpan 0 entri"_s);
    QList<FormPageState *> forms;
    // The batch asks for a form through this signal; the test then plays the user by emitting
    // finished() on that form.
    QObject::connect(&batch, &mk::AdsBatchState::formRequested,
                     [&forms](FormPageState *form) { forms.append(form); });
    const Json first = Json::parse(R"({"campaign_id": "c1", "campaign_name": "Promo",
        "platform": "facebook", "period_start": "2026-03-01", "period_end": "2026-03-31",
        "amount_spent": 100, "impressions": 1, "clicks": 1, "conversions": 0, "revenue": 300})");
    batch.add();
    ASSERT_EQ(forms.size(), 1);
    EXPECT_EQ(forms[0]->title(), u"Entri 1"_s);
    EXPECT_EQ(forms[0]->submitLabel(), u"Simpan entri"_s);
    Q_EMIT forms[0]->finished(velto::core::toVariant(first));
    batch.add();
    ASSERT_EQ(forms.size(), 2);
    EXPECT_EQ(forms[1]->title(), u"Entri 2"_s);
    EXPECT_EQ(forms[1]->values().value(u"platform"_s), u"facebook"_s);
    Json second = first;
    second["platform"] = "tiktok";
    Q_EMIT forms[1]->finished(velto::core::toVariant(second));
    // Repeating finished() on a form for a new entry appends again, which brings the count to
    // three.
    Q_EMIT forms[1]->finished(velto::core::toVariant(second));
    ASSERT_EQ(batch.count(), 3);
    // Passing an index edits that entry: finishing the form replaces entry 1 and leaves the count
    // alone.
    batch.add(1);
    ASSERT_EQ(forms.size(), 3);
    EXPECT_EQ(forms[2]->title(), u"Ubah entri"_s);
    second["platform"] = "youtube";
    Q_EMIT forms[2]->finished(velto::core::toVariant(second));
    EXPECT_EQ(batch.count(), 3);
    EXPECT_TRUE(batch.entries()[1].toMap()[u"title"_s].toString().startsWith(u"YouTube"_s));

    backend.onJson("POST", u"/center/api/v1/marketing/ads-metrics/batch"_s, 500,
                   {{"success", false}, {"message", "Server sibuk"}});
    // saving() is already true when submit() returns. A failed request clears it, sets the error
    // text and keeps the entries for another try.
    batch.submit();
    EXPECT_TRUE(batch.saving());
    ASSERT_EVENTUALLY_TRUE(!batch.saving());
    EXPECT_FALSE(batch.errorText().isEmpty());
    EXPECT_EQ(batch.count(), 3);

    backend.onJson("POST", u"/center/api/v1/marketing/ads-metrics/batch"_s, 201,
                   {{"success", true}});
    QSignalSpy toasts(&batch, &mk::AdsBatchState::toast);
    QSignalSpy saved(&batch, &mk::AdsBatchState::saved);
    // The second call falls while the first is still saving and is ignored: the two POSTs counted
    // below are the failed one and this one.
    batch.submit();
    batch.submit();
    ASSERT_EVENTUALLY_EQ(saved.size(), 1);
    EXPECT_EQ(toasts[0][0], u"3 metrik disimpan"_s);
    EXPECT_EQ(backend.count("POST", u"/center/api/v1/marketing/ads-metrics/batch"_s), 2);
    const Json sent = backend.requests().back().json();
    ASSERT_EQ(sent["entries"].size(), 3u);
    EXPECT_EQ(sent["entries"][1]["platform"], "youtube");
    EXPECT_FALSE(sent["entries"][0].contains("campaign_name"));
}

} // namespace
