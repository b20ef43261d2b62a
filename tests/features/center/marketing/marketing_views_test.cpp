/*
 * Loads the marketing screens from QML resources against canned backend answers and checks titles,
 * buttons, figures and the requests sent. The fixture constructor registers the answers and
 * publishes its API object before a screen loads; a test then loads a view, waits until a named
 * item is visible, and only then reads properties or acts on items. Because loading is
 * asynchronous, later effects are polled for rather than read at once. On the way out the
 * destructor turns QML warnings into test failures and undoes the process-wide settings.
 * Environment variables can switch on pictures and change their width and palette.
 */
#include "core/theme/fonts.h"
#include "core/theme/velto_palette.h"
#include "features/center/center_routes.h"
#include "features/center/core/center_api.h"
#include "features/center/marketing/marketing_routes.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/demo_data.h"
#include "tests/support/qml_smoke.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::core::Json;
using velto::test::demoData;
using velto::test::QmlSmoke;

namespace {

// Setup for the screen tests. The constructor's routes hold one lead (l1), one campaign (c1) and
// one ads row (m1), and the expected texts and item names below are derived from them, so a change
// to this data must be followed in the tests.
class MarketingViewTest : public velto::test::ApiTest
{
protected:
    MarketingViewTest() : center(*client)
    {
        allowSlowAnswers();
        // The pictures show the program's own faces and icons.
        (void)velto::core::loadBundledFonts();
        signIn();
        // Pictures in the dark palette when VELTO_SHOT_DARK is set.
        velto::core::VeltoColors::use(qEnvironmentVariableIntValue("VELTO_SHOT_DARK") == 1);
        // Publishes a pointer to a member of this fixture, so it must be in place before a screen
        // loads and must be withdrawn before the member dies.
        CenterApi::setInstance(&center);
        velto::center::marketing::install();
        backend.onJson("GET", u"/center/api/v1/auth/me"_s, 200, demoData(u"center_auth_me.json"_s));
        // Column order matters: the lead sits in "new" and "won" stands to its right, which is the
        // move the keyboard test makes. The second column has neither label nor leads, so the
        // board also has to cope with an empty one.
        backend.onJson("GET", u"/center/api/v1/marketing/leads/pipeline"_s, 200,
                       {{"success", true},
                        {"data", Json::parse(R"([{"status": "new", "label": "Baru", "leads": [
                 {"id": "l1", "name": "Sewa kendaraan", "source_channel": "email",
                  "estimated_value": 15000000, "assigned_to_name": "Budi Contoh"}]},
                 {"status": "won", "label": "", "leads": []}])")}});
        backend.onJson("GET", u"/center/api/v1/marketing/leads/summary"_s, 200,
                       {{"success", true},
                        {"data", {{"total_leads", 1}, {"won_leads", 0}, {"conversion_rate", 0}}}});
        backend.onJson(
            "GET", u"/center/api/v1/marketing/leads/l1"_s, 200,
            {{"success", true}, {"data", Json::parse(R"({"id": "l1", "name": "Sewa kendaraan",
                            "company_name": "CV Maju", "phone": "0812 1", "email": "",
                            "pipeline_status": "new", "notes": "Minta penawaran"})")}});
        backend.onJson("GET", u"/center/api/v1/marketing/leads/l1/activities"_s, 200,
                       {{"success", true}, {"data", Json::array()}});
        backend.onJson("GET", u"/center/api/v1/marketing/campaigns/kanban"_s, 200,
                       {{"success", true},
                        {"data", Json::parse(R"([{"id": "k1", "name": "Ide", "color": "#2456A5",
                            "campaigns": [{"id": "c1", "name": "Promo", "channel": "email"}]}])")}});
        // The detail answer nests the campaign beside its attachments, unlike the lead answer,
        // whose fields lie directly under data. The budget and the single attachment feed the
        // texts checked on the detail page.
        backend.onJson(
            "GET", u"/center/api/v1/marketing/campaigns/c1"_s, 200,
            {{"success", true}, {"data", Json::parse(R"({"campaign": {"id": "c1", "name": "Promo",
                            "channel": "email", "status": "live", "budget_amount": 2000000},
                            "attachments": [{"id": "f1", "file_name": "brief.pdf",
                            "file_path": "campaigns/c1/brief.pdf"}]})")}});
        backend.onJson("GET", u"/center/api/v1/marketing/campaigns/c1/activities"_s, 200,
                       {{"success", true}, {"data", Json::array()}});
        backend.onJson("GET", u"/center/api/v1/marketing/ads-metrics"_s, 200,
                       {{"success", true},
                        {"data", Json::parse(R"([{"id": "m1", "campaign_name": "Promo",
                            "platform": "tiktok", "amount_spent": 1500000, "clicks": 900,
                            "ctr": 2.1, "roas": 2.5}])")},
                        {"meta", {{"total", 1}}}});
        backend.onJson(
            "GET", u"/center/api/v1/marketing/ads-metrics/summary"_s, 200,
            {{"success", true}, {"data", Json::parse(R"({"items": [{"group_key": "2026-03",
                            "group_label": "Mar 2026", "total_spent": 2000000,
                            "total_revenue": 5000000}]})")}});
    }
    ~MarketingViewTest() override
    {
        // Read before the harness is released, since the messages are gone with it. A warning from
        // a screen fails the test even when its own checks passed.
        EXPECT_TRUE(qml->noWarnings()) << qml->messages().join(u'\n').toStdString();
        // The screens go first, while the published API object is still valid; clearing the
        // instance before this could leave live bindings facing a null pointer.
        qml.reset();
        velto::core::VeltoColors::use(false);
        CenterApi::setInstance(nullptr);
    }

    // Takes a bare QML file name from the marketing module and hands the route over as an initial
    // property, so it is set while the component is being created and not after its first bindings
    // have run. Returns whether the harness could load it.
    bool load(const QString &view, const QVariantMap &route)
    {
        QmlSmoke::Options options;
        options.windowSize = QSize(900, 900);
        // Pictures at another width when VELTO_SHOT_WIDTH is set.
        if (const int width = qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH"); width > 0)
            options.windowSize.setWidth(width);
        options.initialProperties = {{u"route"_s, route}};
        return qml->load(QUrl(u"qrc:/qt/qml/Velto/Center/Marketing/"_s + view), options);
    }
    // Looks the item up afresh at each poll, so one that is created late is still found, and a
    // missing item counts as not visible instead of being dereferenced.
    bool shows(const QString &name)
    {
        return qml->waitFor([&] { return qml->item(name) && qml->item(name)->isVisible(); });
    }

    // A picture for a person to look at, when VELTO_SHOT_DIR names a folder.
    void shot(const QString &name)
    {
        const QString dir = qEnvironmentVariable("VELTO_SHOT_DIR");
        if (dir.isEmpty() || !qml->window())
            return;
        // Runs the event loop for 300 ms so that transitions and pending frames can finish before
        // the window is grabbed. The cost falls only on runs that ask for pictures.
        QTest::qWait(300);
        // The folder must exist already, as saving an image does not create one.
        qml->window()->grabWindow().save(QDir(dir).filePath(name + u".png"_s));
    }

    // Declared before the harness: members are destroyed in reverse order, so the harness cannot
    // outlive the API object its screens use.
    CenterApi center;
    std::unique_ptr<QmlSmoke> qml = std::make_unique<QmlSmoke>();
};

TEST_F(MarketingViewTest, LeadsBoardWithItsSummaryAndButtons)
{
    ASSERT_TRUE(load(u"LeadsScreen.qml"_s, {{u"screen"_s, u"LeadsScreen"_s}}));
    ASSERT_TRUE(shows(u"leadsBoard"_s));
    EXPECT_EQ(qml->property(u"leadsBar"_s, "title").toString(), u"Leads"_s);
    EXPECT_NE(qml->item(u"boardColumn_new"_s), nullptr);
    EXPECT_EQ(qml->property(u"leadsFab"_s, "text").toString(), u"Lead"_s);
    EXPECT_TRUE(qml->item(u"leadsImport"_s)->isVisible());
    // The summary's three figures stand in columns of one width.
    ASSERT_TRUE(shows(u"leadFigure_Total leads"_s));
    // One figure serves as the reference for the others. It must be greater than zero, or three
    // collapsed columns would pass as equal.
    const qreal width = qml->item(u"leadFigure_Total leads"_s)->width();
    EXPECT_GT(width, 0);
    for (const QString &label : {u"Won"_s, u"Konversi"_s})
        EXPECT_DOUBLE_EQ(qml->item(u"leadFigure_"_s + label)->width(), width)
            << label.toStdString();
    shot(u"leads-board"_s);
    // Emits the signal directly instead of simulating a pointer, so the toggle's handler runs
    // without regard to the button's position or what lies over it.
    QMetaObject::invokeMethod(qml->item(u"leadsViewToggle"_s), "clicked");
    EXPECT_TRUE(shows(u"leadList"_s));
    shot(u"leads-list"_s);
}

// At the keyboard a focused card moves with Ctrl and an arrow, through the same request as a
// drop; the board and its summary load again.
TEST_F(MarketingViewTest, LeadCardMovesFromTheKeyboard)
{
    backend.onJson("PATCH", u"/center/api/v1/marketing/leads/l1/status"_s, 200,
                   {{"success", true}, {"data", Json::object()}});
    ASSERT_TRUE(load(u"LeadsScreen.qml"_s, {{u"screen"_s, u"LeadsScreen"_s}}));
    ASSERT_TRUE(shows(u"boardCardArea_l1"_s));
    // Taken once the board is on screen, so the check at the end compares against the loads
    // already made and does not depend on how many there were.
    const int boards = backend.count("GET", u"/center/api/v1/marketing/leads/pipeline"_s);
    const int summaries = backend.count("GET", u"/center/api/v1/marketing/leads/summary"_s);
    QQuickItem *card = qml->item(u"boardCardArea_l1"_s);
    // Key events go to the item with active focus, so without this step the shortcuts below would
    // not reach the card.
    card->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(card->hasActiveFocus());
    // Ctrl+Left from the first column goes nowhere.
    QTest::keyClick(qml->window(), Qt::Key_Left, Qt::ControlModifier);
    QTest::keyClick(qml->window(), Qt::Key_Right, Qt::ControlModifier);
    ASSERT_TRUE(qml->waitFor([&] {
        return backend.count("PATCH", u"/center/api/v1/marketing/leads/l1/status"_s) == 1;
    }));
    const auto &requests = backend.requests();
    // Picks the first PATCH recorded. Had Ctrl+Left sent one, its body would be the one compared
    // with "won" below.
    const auto moved = std::find_if(requests.begin(), requests.end(),
                                    [](const auto &r) { return r.method == "PATCH"; });
    ASSERT_NE(moved, requests.end());
    EXPECT_EQ(moved->json(), Json::parse(R"({"pipeline_status": "won"})"));
    ASSERT_TRUE(qml->waitFor([&] {
        // Strictly more than the earlier counts means that both were fetched again after the move.
        return backend.count("GET", u"/center/api/v1/marketing/leads/pipeline"_s) > boards &&
               backend.count("GET", u"/center/api/v1/marketing/leads/summary"_s) > summaries;
    }));
}

TEST_F(MarketingViewTest, LeadPageShowsItsStagesAndFollowUp)
{
    // The id in the route's args selects the record: l1 leads to the leads/l1 answer, whose name
    // becomes the bar title.
    ASSERT_TRUE(load(u"LeadDetailScreen.qml"_s, {{u"screen"_s, u"LeadDetailScreen"_s},
                                                 {u"args"_s, QVariantMap{{u"id"_s, u"l1"_s}}}}));
    ASSERT_TRUE(shows(u"leadName"_s));
    EXPECT_EQ(qml->property(u"leadDetailBar"_s, "title").toString(), u"Sewa kendaraan"_s);
    EXPECT_EQ(qml->property(u"leadFollowUp"_s, "text").toString(), u"Follow up"_s);
    EXPECT_TRUE(shows(u"leadStageChips"_s));
    shot(u"lead-detail"_s);
}

TEST_F(MarketingViewTest, CampaignBoardAndPage)
{
    ASSERT_TRUE(load(u"CampaignsScreen.qml"_s, {{u"screen"_s, u"CampaignsScreen"_s}}));
    ASSERT_TRUE(shows(u"campaignsBoard"_s));
    EXPECT_EQ(qml->property(u"campaignsBar"_s, "title").toString(), u"Kampanye"_s);
    EXPECT_EQ(qml->property(u"campaignsFab"_s, "text").toString(), u"Kampanye"_s);
    EXPECT_TRUE(shows(u"campaignsNewColumn"_s));
    QMetaObject::invokeMethod(qml->item(u"campaignsViewToggle"_s), "clicked");
    EXPECT_TRUE(shows(u"campaignList"_s));
    shot(u"campaign-list"_s);
    // Released before the next harness is made. A plain assignment would build the new one while
    // the old one was still alive.
    qml.reset();
    qml = std::make_unique<QmlSmoke>();
    ASSERT_TRUE(
        load(u"CampaignDetailScreen.qml"_s, {{u"screen"_s, u"CampaignDetailScreen"_s},
                                             {u"args"_s, QVariantMap{{u"id"_s, u"c1"_s}}}}));
    ASSERT_TRUE(shows(u"campaignBudget"_s));
    // The amount 2000000 is shown with dots between the thousands and no decimals.
    EXPECT_EQ(qml->property(u"campaignBudget"_s, "text").toString(), u"Rp2.000.000"_s);
    // The number after the dot is the count of attachments in the answer, one here.
    EXPECT_EQ(qml->property(u"campaignAttachments"_s, "title").toString(), u"Lampiran · 1"_s);
    EXPECT_TRUE(shows(u"campaignUpload"_s));
    shot(u"campaign-detail"_s);
}

TEST_F(MarketingViewTest, AdsMetricsWithTheirSummary)
{
    ASSERT_TRUE(load(u"AdsMetricsScreen.qml"_s, {{u"screen"_s, u"AdsMetricsScreen"_s}}));
    ASSERT_TRUE(shows(u"adsTiles"_s));
    EXPECT_EQ(qml->property(u"adsBar"_s, "title").toString(), u"Metrik iklan"_s);
    EXPECT_EQ(qml->property(u"adsFab"_s, "text").toString(), u"Metrik"_s);
    EXPECT_EQ(qml->property(u"adsDateChip"_s, "text").toString(), u"Rentang tanggal"_s);
    EXPECT_TRUE(shows(u"adsGroupChips"_s));
    shot(u"ads-metrics"_s);

    // The date chip opens the picker on the range set; closed without a choice, it leaves no
    // range.
    QObject *ads = qml->find(u"adsState"_s);
    ASSERT_NE(ads, nullptr);
    // Called by name, so the argument types must match the QML-visible method exactly; both dates
    // are passed as ISO text.
    QMetaObject::invokeMethod(ads, "setRange", Q_ARG(QString, u"2026-03-02"_s),
                              Q_ARG(QString, u"2026-03-09"_s));
    ASSERT_TRUE(qml->waitFor([&] { return ads->property("rangeSet").toBool(); }));
    QMetaObject::invokeMethod(qml->item(u"adsDateChip"_s), "clicked");
    QObject *picker = qml->find(u"adsRangePicker"_s);
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(qml->waitFor([&] { return picker->property("opened").toBool(); }));
    EXPECT_EQ(picker->property("shownYear").toInt(), 2026);
    // Months count from zero here: the range starts on 2026-03-02, so March reads as 2 while the
    // year reads as 2026.
    EXPECT_EQ(picker->property("shownMonth").toInt(), 2);
    // Closing by reject drops the range that was set beforehand, and the chip goes back to its
    // neutral text.
    QMetaObject::invokeMethod(picker, "reject");
    ASSERT_TRUE(qml->waitFor([&] { return !ads->property("rangeSet").toBool(); }));
    EXPECT_EQ(qml->property(u"adsDateChip"_s, "text").toString(), u"Rentang tanggal"_s);
}

TEST_F(MarketingViewTest, AdsBatchPageStartsEmpty)
{
    // Loaded without the fixture's helper, so the page receives no route property and runs with
    // the harness's default options.
    ASSERT_TRUE(qml->load(QUrl(u"qrc:/qt/qml/Velto/Center/Marketing/AdsBatchPage.qml"_s)));
    ASSERT_TRUE(shows(u"adsBatchSave"_s));
    // With no entries the label counts 0 and the button stays disabled, so an empty batch cannot
    // be sent from it.
    EXPECT_EQ(qml->property(u"adsBatchSave"_s, "text").toString(), u"Simpan 0 entri"_s);
    EXPECT_FALSE(qml->property(u"adsBatchSave"_s, "enabled").toBool());
}

} // namespace
