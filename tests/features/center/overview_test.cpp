#include "features/center/core/center_api.h"
#include "features/center/core/center_nav.h"
#include "features/center/overview/overview_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/features/center/center_fixture.h"

#include "core/theme/velto_palette.h"

#include <QTest>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::center::OverviewState;
using velto::core::Json;
using velto::core::VeltoColors;

namespace {

class OverviewTest : public velto::test::ApiTest
{
protected:
    OverviewTest() : center(*client)
    {
        signIn();
        velto::center::setNavigator([this](const QString &location) {
            opened.append(location);
            return true;
        });
    }
    ~OverviewTest() override { velto::center::setNavigator({}); }

    // Loads the dashboard with the summary as the server's answer.
    std::unique_ptr<OverviewState> load(const QString &screen, const QString &path,
                                        const Json &summary)
    {
        backend.onJson("GET", u"/center/api/v1"_s + path, 200,
                       {{"success", true}, {"data", summary}});
        auto state = std::make_unique<OverviewState>(center);
        state->setScreen(screen);
        EXPECT_TRUE(QTest::qWaitFor([&] { return state->hasData(); }, 3000));
        return state;
    }

    CenterApi center;
    QStringList opened;
};

TEST_F(OverviewTest, EmptySummariesShowZeroTiles)
{
    auto ops = load(u"OperationalOverviewScreen"_s, u"/operational/overview"_s, Json::object());
    EXPECT_EQ(velto::test::memberTexts(ops->tiles(), u"value"_s),
              QStringList({u"0"_s, u"0"_s, u"0"_s, u"0"_s}));
    EXPECT_EQ(velto::test::memberTexts(ops->blocks(), u"type"_s),
              QStringList({u"header"_s, u"empty"_s}));
    auto hris = load(u"HrisOverviewScreen"_s, u"/hris/overview"_s, Json::object());
    EXPECT_EQ(velto::test::memberTexts(hris->tiles(), u"value"_s),
              QStringList({u"0"_s, u"Rp0"_s, u"Rp0"_s, u"0"_s, u"0"_s, u"Rp0"_s}));
    EXPECT_TRUE(hris->blocks().isEmpty());
    auto marketing = load(u"MarketingOverviewScreen"_s, u"/marketing/overview"_s, Json::object());
    EXPECT_EQ(velto::test::memberTexts(marketing->tiles(), u"value"_s),
              QStringList({u"0"_s, u"Rp0"_s, u"—"_s, u"0 · 0.0%"_s}));
    EXPECT_TRUE(marketing->blocks().isEmpty());
}

TEST_F(OverviewTest, OperationalTasksAndChart)
{
    auto ops = load(u"OperationalOverviewScreen"_s, u"/operational/overview"_s,
                    {{"total_projects", 12},
                     {"completed_by_week", {{{"label", "W1"}, {"value", 3}}}},
                     {"recent_tasks",
                      {{{"title", "A"},
                        {"project_name", "P"},
                        {"status", "in_progress"},
                        {"priority", "high"},
                        {"project_id", 7}},
                       {{"title", "B"},
                        {"project_name", "P"},
                        {"status", "todo"},
                        {"due_date", "2025-08-05"},
                        {"project_id", 7}}}}});
    const QVariantList blocks = ops->blocks();
    EXPECT_EQ(velto::test::memberTexts(blocks, u"type"_s),
              QStringList({u"bars"_s, u"header"_s, u"row"_s, u"row"_s}));
    const QVariantMap first = blocks[2].toMap();
    EXPECT_EQ(first.value(u"subtitle"_s).toString(), u"P · in_progress"_s);
    EXPECT_EQ(first.value(u"meta"_s).toString(), QString());
    EXPECT_EQ(first.value(u"color"_s).value<QColor>(), VeltoColors::bad());
    EXPECT_EQ(blocks[3].toMap().value(u"meta"_s).toString(), u"tenggat 5 Agu 2025"_s);
    ops->openRow(first.value(u"key"_s).toString());
    EXPECT_EQ(opened.last(), u"/center/projects/7?tab=1"_s);
}

TEST_F(OverviewTest, HrisRenewalsAndReimbursements)
{
    auto hris =
        load(u"HrisOverviewScreen"_s, u"/hris/overview"_s,
             {{"total_monthly_payroll", 1500000},
              {"upcoming_renewals",
               {{{"name", "A"},
                 {"vendor", "V"},
                 {"days_remaining", 7},
                 {"cost_amount", 99},
                 {"cost_currency", "usd"}},
                {{"name", "B"}, {"vendor", "V"}, {"days_remaining", 8}, {"cost_amount", 5000}},
                {{"name", "C"}, {"vendor", "V"}}}},
              {"recent_reimbursements",
               {{{"id", 4},
                 {"title", "Taksi"},
                 {"employee_name", "Sari"},
                 {"amount", 1250000},
                 {"status", "approved"}}}}});
    EXPECT_EQ(velto::test::memberTexts(hris->tiles(), u"value"_s)[1], u"Rp1.5 jt"_s);
    const QVariantList blocks = hris->blocks();
    ASSERT_EQ(blocks.size(), 6);
    EXPECT_EQ(blocks[1].toMap().value(u"color"_s).value<QColor>(), VeltoColors::bad());
    EXPECT_EQ(blocks[1].toMap().value(u"subtitle"_s).toString(), u"V · USD 99"_s);
    EXPECT_EQ(blocks[1].toMap().value(u"trailing"_s).toString(), u"7 hari"_s);
    EXPECT_EQ(blocks[2].toMap().value(u"color"_s).value<QColor>(), VeltoColors::warn());
    EXPECT_EQ(blocks[2].toMap().value(u"subtitle"_s).toString(), u"V · Rp5.000"_s);
    EXPECT_EQ(blocks[3].toMap().value(u"color"_s).value<QColor>(), VeltoColors::warn());
    EXPECT_EQ(blocks[5].toMap().value(u"subtitle"_s).toString(), u"Sari · Rp1.250.000"_s);
    EXPECT_EQ(blocks[5].toMap().value(u"badge"_s).toString(), u"Disetujui"_s);
    hris->openRow(blocks[5].toMap().value(u"key"_s).toString());
    EXPECT_EQ(opened.last(), u"/center/reimbursements/4"_s);
}

TEST_F(OverviewTest, MarketingNumbers)
{
    auto marketing = load(
        u"MarketingOverviewScreen"_s, u"/marketing/overview"_s,
        {{"overall_roas", 3.245},
         {"total_leads", 120},
         {"conversion_rate", 12.25},
         {"leads_by_stage", {{{"label", ""}, {"status", "qualified"}, {"lead_count", 1234}}}}});
    EXPECT_EQ(velto::test::memberTexts(marketing->tiles(), u"value"_s)[2], u"3.25x"_s);
    EXPECT_EQ(velto::test::memberTexts(marketing->tiles(), u"value"_s)[3], u"120 · 12.3%"_s);
    const QVariantMap bars = marketing->blocks()[0].toMap();
    const QVariantMap item = bars.value(u"items"_s).toList()[0].toMap();
    EXPECT_EQ(item.value(u"label"_s).toString(), u"qualified"_s);
    EXPECT_EQ(item.value(u"text"_s).toString(), u"1.234"_s);
}

TEST_F(OverviewTest, AFailedReloadKeepsWhatIsShown)
{
    auto ops =
        load(u"OperationalOverviewScreen"_s, u"/operational/overview"_s, {{"total_projects", 3}});
    backend.onJson("GET", u"/center/api/v1/operational/overview"_s, 500, Json::object());
    velto::test::await(ops->reload());
    EXPECT_TRUE(ops->hasData());
    EXPECT_TRUE(ops->failure().isEmpty());
    EXPECT_EQ(velto::test::memberTexts(ops->tiles(), u"value"_s)[0], u"3"_s);

    OverviewState fresh(center);
    fresh.setScreen(u"OperationalOverviewScreen"_s);
    EXPECT_TRUE(fresh.isLoading());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fresh.isLoading(); }, 3000));
    EXPECT_EQ(fresh.failure().value(u"message"_s).toString(),
              u"Terjadi kesalahan saat memuat data. Coba lagi."_s);
}

} // namespace
