/*
 * Checks the filters, tab counts and paging of the demo's tender list by asking through the real
 * client. The fixture signs in and installs the demo's insights on its backend; each test then
 * fills a TenderQuery, awaits api.tenders and reads the JSON answer. Lists are compared title by
 * title and in order, so a change to the seeded packages or to their ranking shows up here.
 */
#include "features/center/core/center_api.h"
#include "features/insights/insights_api.h"
#include "tests/core/api/api_fixture.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_insights.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::insights::TenderQuery;
using velto::test::await;

namespace {

// The demo's tender radar under the real client, asked the way the radar's tabs and its filter
// sheet ask it.
class DemoInsightsTest : public velto::test::ApiTest
{
protected:
    DemoInsightsTest() : center(*client), api(center, *client)
    {
        signIn();
        velto::demo::installDemoInsights(backend);
    }

    // Keeps the order of the answer, which the comparisons depend on. A missing "items" gives an
    // empty list and a missing title an empty string, so either shows as a mismatch instead of an
    // exception.
    static std::vector<std::string> titles(const Json &answer)
    {
        std::vector<std::string> out;
        for (const Json &t : answer.value("items", Json::array()))
            out.push_back(t.value("title", ""));
        return out;
    }

    // center must be declared before api: members are built in declaration order, and api is
    // constructed from center.
    velto::center::CenterApi center;
    velto::insights::InsightsApi api;
};

// Each filter of the sheet narrows the "Baru" tab to the packages it names (listed by score).
TEST_F(DemoInsightsTest, TheRadarListAppliesEachFilter)
{
    // The years come from the demo's own today, so the fiscal-year cases hold whichever year the
    // tests run in.
    const std::string thisYear = std::to_string(velto::demo::demoToday().year());
    const std::string nextYear = std::to_string(velto::demo::demoToday().year() + 1);
    const std::string plan = "Jasa Konsultansi Pengawasan Jalan Lingkar (Rencana)";
    // Commas inside one filter's value separate alternatives, while separate filters must all
    // hold: "rencana,batal" finds three packages, but "rencana" together with this year's fiscal
    // year finds one.
    const struct
    {
        std::vector<std::pair<QString, QString>> filters;
        std::vector<std::string> expected;
    } cases[] = {
        {{{u"phase"_s, u"rencana,batal"_s}},
         {plan, "Pengadaan Rak Gudang Logistik", "Penataan Taman Kota Harapan"}},
        {{{u"source"_s, u"sirup"_s}},
         {plan, "Pengadaan Rak Gudang Logistik", "Penataan Taman Kota Harapan"}},
        {{{u"method_preset"_s, u"kompetitif"_s}},
         {"Konsultan Pengawas Jalan Lingkar Bekasi", "Sistem Informasi Antrian RSUD",
          "Renovasi Gedung Puskesmas Tambun"}},
        {{{u"method_preset"_s, u"nontender"_s}}, {"Penataan Taman Kota Harapan"}},
        {{{u"method_class"_s, u"tender"_s}}, {"Renovasi Gedung Puskesmas Tambun"}},
        {{{u"sector"_s, u"arsip,digitalisasi"_s}},
         {"Sistem Informasi Antrian RSUD", "Pengadaan Rak Gudang Logistik"}},
        {{{u"deadline_days"_s, u"7"_s}},
         {"Sistem Informasi Antrian RSUD", "Renovasi Gedung Puskesmas Tambun"}},
        {{{u"min_value"_s, u"1000000000"_s}, {u"max_value"_s, u"2500000000"_s}},
         {"Konsultan Pengawas Jalan Lingkar Bekasi", "Renovasi Gedung Puskesmas Tambun"}},
        {{{u"agency"_s, u"kesehatan"_s}},
         {"Sistem Informasi Antrian RSUD", "Renovasi Gedung Puskesmas Tambun"}},
        {{{u"region"_s, u"Surabaya"_s}}, {}},
        {{{u"fiscal_year"_s, QString::fromStdString(nextYear)}}, {}},
        {{{u"fiscal_year"_s, QString::fromStdString(thisYear)}, {u"phase"_s, u"rencana"_s}},
         {"Pengadaan Rak Gudang Logistik"}},
    };
    for (const auto &c : cases) {
        TenderQuery query;
        query.filters = c.filters;
        const Json answer = await(api.tenders(query));
        EXPECT_EQ(titles(answer), c.expected) << c.filters.front().first.toStdString();
        // The -1 default makes a missing total fail even where no package is expected and 0 would
        // be right.
        EXPECT_EQ(answer.value("total", -1), static_cast<int>(c.expected.size()));
    }
}

// "Saya saja" keeps the packages the signed-in person leads, and the tab counts follow the
// filters as the list does.
TEST_F(DemoInsightsTest, MineOnlyAndTheTabCountsFollowTheFilters)
{
    TenderQuery mine;
    mine.status = u"dipantau"_s;
    mine.mine = true;
    EXPECT_EQ(titles(await(api.tenders(mine))),
              std::vector<std::string>{"Pembangunan Laboratorium Riset"});

    TenderQuery spse;
    spse.filters = {{u"source"_s, u"spse"_s}};
    const Json answer = await(api.tenders(spse));
    // The opportunity counts, 2 + 1, add up to the 3 packages of the "baru" tab, not to the 6 of
    // all four tabs.
    EXPECT_EQ(answer["counts"],
              Json::parse(R"({"baru": 3, "dipantau": 1, "ikut": 1, "lewat": 1})"));
    EXPECT_EQ(answer["opportunity_counts"], Json::parse(R"({"layak": 2, "perlu_cek": 1})"));

    TenderQuery open;
    open.opportunity = u"layak"_s;
    open.filters = {{u"source"_s, u"spse"_s}};
    EXPECT_EQ(titles(await(api.tenders(open))),
              (std::vector<std::string>{"Konsultan Pengawas Jalan Lingkar Bekasi",
                                        "Sistem Informasi Antrian RSUD"}));
}

// A page holds its share of the list; the total counts them all.
TEST_F(DemoInsightsTest, TheListIsPaged)
{
    TenderQuery query;
    // Pages count from 1: page 2 with 2 per page skips the first two packages and holds the third
    // and fourth of six.
    query.perPage = 2;
    query.page = 2;
    const Json answer = await(api.tenders(query));
    EXPECT_EQ(titles(answer),
              (std::vector<std::string>{"Renovasi Gedung Puskesmas Tambun",
                                        "Jasa Konsultansi Pengawasan Jalan Lingkar (Rencana)"}));
    EXPECT_EQ(answer.value("total", -1), 6);
}

} // namespace
