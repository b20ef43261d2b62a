/*
 * Tests the campaign code from its record helpers up to the board and detail states. The helpers
 * are called directly with small JSON samples that mix complete, missing and malformed values. The
 * states run against a fake backend and a fake file picker, with permissions loaded into the
 * shared CenterApi before a state is used. Changes are checked through the recorded request bodies
 * and through the reload that follows them.
 */
#include "core/platform/file_picker.h"
#include "features/center/core/center_api.h"
#include "features/center/marketing/campaign_detail_state.h"
#include "features/center/marketing/campaign_records.h"
#include "features/center/marketing/campaigns_screen_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/features/center/center_fixture.h"
#include "tests/support/wait.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::core::Json;
using velto::test::memberTexts;
namespace mk = velto::center::marketing;

namespace {

// Passes the text through CenterApi::rows(), so the helpers get their rows in the form they take
// elsewhere in these tests.
std::vector<Json> rowsOf(const char *json)
{
    return CenterApi::rows(Json::parse(json));
}

// Budgets in different currencies are never added as if they were one.
TEST(CampaignRecords, BudgetsAreTotalledPerCurrency)
{
    // Codes are compared without regard to case, so 3,500 "usd" and 500 "USD" make 4.000. The row
    // without a currency counts as IDR, giving 25,000,000 + 1,500,000 = 26.5 jt, and a currency
    // without an amount is still listed with 0. The currencies come out in the order they first
    // appear.
    EXPECT_EQ(mk::budgetTotals(rowsOf(R"([{"budget_amount": 25000000, "budget_currency": "IDR"},
        {"budget_amount": 3500, "budget_currency": "usd"}, {"budget_amount": 1500000},
        {"budget_amount": 500, "budget_currency": "USD"}, {"budget_currency": "SGD"}])")),
              u"Rp26.5 jt · USD 4.000 · SGD 0"_s);
    // No rows at all still give a rupiah zero, not an empty text.
    EXPECT_EQ(mk::budgetTotals({}), u"Rp0"_s);
    EXPECT_EQ(mk::budgetTotals(rowsOf(R"([{"budget_amount": 10, "budget_currency": "EUR"}])")),
              u"EUR 10"_s);
}

TEST(CampaignRecords, KanbanColumnsSortAndColour)
{
    const QVariantList columns = mk::kanbanColumns(rowsOf(R"([
        {"id": 2, "name": "B", "color": "#abc", "position": 2, "campaigns": [{"id": "x", "name": "X",
         "channel": "tiktok", "attachment_count": 2, "start_date": "2026-03-01", "end_date": "2026-03-31"}]},
        {"id": "a", "name": "A", "color": "ungu", "campaigns": null},
        {"id": "c", "name": "C", "color": "#1F8A5B", "position": 1}])"));
    // Columns are sorted by position, and the one without a position comes before position 1. The
    // numeric id 2 is turned into text, so ids can be compared as strings.
    EXPECT_EQ(memberTexts(columns, u"id"_s), QStringList({u"a"_s, u"c"_s, u"2"_s}));
    // Short hex is widened digit by digit, #abc to #AABBCC. A colour that can't be parsed falls
    // back to the one used for an empty string.
    EXPECT_EQ(columns[2].toMap()[u"color"_s].value<QColor>(), QColor(u"#AABBCC"_s));
    EXPECT_EQ(columns[0].toMap()[u"color"_s].value<QColor>(), mk::columnColor(QString()));
    const QVariantMap card = columns[2].toMap()[u"cards"_s].toList()[0].toMap();
    EXPECT_EQ(card[u"subtitle"_s], u"1 Mar 2026 – 31 Mar 2026"_s);
    EXPECT_EQ(card[u"channel"_s], u"TikTok"_s);
    EXPECT_EQ(card[u"attachments"_s], u"2 lampiran"_s);
    // A given colour is written back in upper case. With the last argument true and nothing given,
    // the form starts with a default colour and no name key.
    EXPECT_EQ(mk::columnFormInitial(u"B"_s, QColor(u"#2456a5"_s), false),
              Json::parse(R"({"name": "B", "color": "#2456A5"})"));
    EXPECT_EQ(mk::columnFormInitial({}, {}, true), Json::parse(R"({"color": "#6B3FA0"})"));
}

TEST(CampaignRecords, ColumnMenuAndReorder)
{
    // The arguments are the column's index and the number of columns. The first column can't go
    // left and the last can't go right, so a lone column offers neither.
    EXPECT_EQ(memberTexts(mk::columnMenu(0, 3), u"id"_s),
              QStringList({u"edit"_s, u"right"_s, u"delete"_s}));
    EXPECT_EQ(memberTexts(mk::columnMenu(2, 3), u"id"_s),
              QStringList({u"edit"_s, u"left"_s, u"delete"_s}));
    EXPECT_EQ(memberTexts(mk::columnMenu(0, 1), u"id"_s), QStringList({u"edit"_s, u"delete"_s}));
    const QStringList ids{u"a"_s, u"b"_s, u"c"_s};
    EXPECT_EQ(mk::reordered(ids, 1, -1), QStringList({u"b"_s, u"a"_s, u"c"_s}));
    EXPECT_EQ(mk::reordered(ids, 1, 1), QStringList({u"a"_s, u"c"_s, u"b"_s}));
    // A step past the end returns the list unchanged.
    EXPECT_EQ(mk::reordered(ids, 2, 1), ids);
}

TEST(CampaignRecords, FormStartAndBody)
{
    const Json start = mk::campaignFormInitial(Json::object(), QDate(2026, 1, 31));
    // The default end is 30 days after the start, not one calendar month: 31 January 2026 gives 2
    // March, and in the leap year 2028 it gives 1 March.
    EXPECT_EQ(start["end_date"], "2026-03-02");
    EXPECT_EQ(mk::campaignFormInitial(Json::object(), QDate(2028, 1, 31))["end_date"],
              "2028-03-01");
    EXPECT_EQ(start["budget_currency"], "IDR");
    const Json body = mk::campaignBody(Json::parse(R"({"name": "Promo", "channel": "email",
        "status": "live", "budget_amount": null, "budget_currency": " ", "description": "",
        "brief_text": "  ", "pic_employee_id": null, "pic_employee_name": "Dewi",
        "start_date": "2026-01-01", "end_date": "2026-01-31"})"));
    // Blank texts become null, a null budget becomes 0 and a blank currency becomes IDR. The
    // employee's name is dropped and only the id is sent.
    EXPECT_EQ(body.dump(), Json::parse(R"({"name": "Promo", "description": null,
        "channel": "email", "budget_amount": 0, "budget_currency": "IDR", "pic_employee_id": null,
        "start_date": "2026-01-01", "end_date": "2026-01-31", "brief_text": null,
        "status": "live"})")
                               .dump());
}

TEST(CampaignRecords, AttachmentPathsTakeTheLastSegment)
{
    const QVariantMap windows = mk::attachmentRow(
        Json::parse(R"({"id": "f1", "file_name": "Poster.png", "file_type": "image/png",
            "file_size": 2048, "file_path": "campaigns\\c 1\\poster.png"})"),
        u"c 1"_s);
    // The stored path uses backslashes, which the JSON text escapes. Only its last segment is
    // kept; the folder is rebuilt from the campaign id, whose space is encoded as %20.
    EXPECT_EQ(windows[u"path"_s], u"/files/campaigns/c%201/poster.png"_s);
    EXPECT_EQ(windows[u"glyph"_s], u"image"_s);
    const QVariantMap slashes = mk::attachmentRow(
        Json::parse(R"({"file_path": "a/b/../poster.png", "file_type": "application/pdf"})"),
        u"c1"_s);
    // The folders in file_path, ".." included, are discarded, so the result stays under the given
    // campaign's folder.
    EXPECT_EQ(slashes[u"path"_s], u"/files/campaigns/c1/poster.png"_s);
    EXPECT_EQ(slashes[u"glyph"_s], u"description"_s);
}

// Installs the fake picker as the global instance and serves a board with two columns, k1 holding
// three cards and k2 none.
class CampaignsTest : public velto::test::ApiTest
{
protected:
    CampaignsTest() : center(*client)
    {
        signIn();
        velto::core::FilePicker::setInstance(&picker);
        backend.onJson(
            "GET", u"/center/api/v1/marketing/campaigns/kanban"_s, 200,
            {{"success", true}, {"data", Json::parse(R"([{"id": "k1", "name": "Ide", "position": 1,
                            "campaigns": [{"id": "c1"}, {"id": "c2"}, {"id": "c3"}]},
                            {"id": "k2", "name": "Tayang", "position": 2, "campaigns": []}])")}});
    }
    // The picker is a member of this fixture, so the global pointer has to be cleared before it is
    // destroyed.
    ~CampaignsTest() override { velto::core::FilePicker::setInstance(nullptr); }

    // Replaces the session answer and waits for it to load, so the permissions are in force when
    // this returns.
    void grant(const std::vector<std::string> &permissions)
    {
        backend.onJson("GET", u"/center/api/v1/auth/me"_s, 200,
                       {{"success", true}, {"data", {{"permissions", permissions}}}});
        velto::test::await(center.loadSession());
    }
    // Searches from the newest request back, because a reload's GET may already follow the change.
    // Gives a null Json when no request used the method.
    Json lastBody(const QByteArray &method)
    {
        const auto &requests = backend.requests();
        for (auto it = requests.rbegin(); it != requests.rend(); ++it)
            if (it->method == method)
                return it->json();
        return Json();
    }

    CenterApi center;
    velto::core::FakeFilePicker picker;
};

TEST_F(CampaignsTest, MovesSendTheOneBasedPlaceAndColumnsReorder)
{
    grant({"marketing:campaign:edit", "marketing:campaign:manage_columns"});
    mk::CampaignsScreenState screen(center);
    ASSERT_EVENTUALLY_EQ(screen.boardPhase(), u"ready"_s);
    backend.onJson("PATCH", u"/center/api/v1/marketing/campaigns/c1/move"_s, 200,
                   {{"success", true}});
    // The board counts places from 0 and the server from 1, so index 2 is sent as position 3.
    screen.move({{u"id"_s, u"c1"_s}}, u"k1"_s, 2);
    ASSERT_EVENTUALLY_EQ(backend.count("GET", u"/center/api/v1/marketing/campaigns/kanban"_s), 2);
    EXPECT_EQ(lastBody("PATCH"), Json::parse(R"({"column_id": "k1", "position": 3})"));
    // Read without waiting: the board stays ready while it reloads after a move.
    EXPECT_EQ(screen.boardPhase(), u"ready"_s);

    backend.onJson("PATCH", u"/center/api/v1/marketing/columns/reorder"_s, 200,
                   {{"success", true}});
    // Column 1 is k2; moving it left sends the complete new order of ids, not just the moved one.
    screen.columnAction(1, u"left"_s);
    ASSERT_EVENTUALLY_EQ(backend.count("GET", u"/center/api/v1/marketing/campaigns/kanban"_s), 3);
    EXPECT_EQ(lastBody("PATCH"), Json::parse(R"({"column_ids": ["k2", "k1"]})"));
}

TEST_F(CampaignsTest, WithoutRightsNothingMoves)
{
    grant({"marketing:campaign:view"});
    mk::CampaignsScreenState screen(center);
    ASSERT_EVENTUALLY_EQ(screen.boardPhase(), u"ready"_s);
    screen.move({{u"id"_s, u"c1"_s}}, u"k2"_s, 0);
    screen.columnAction(0, u"right"_s);
    screen.deleteColumn(0);
    // An absent request can't be awaited, so the event loop runs briefly to let a wrongly sent one
    // arrive.
    QTest::qWait(50);
    EXPECT_EQ(backend.requests().back().method, "GET");
}

TEST_F(CampaignsTest, DetailKeepsItsPageWhenTheHistoryFailsAndUploadsTheChosenFiles)
{
    // The stray 5 among the attachments isn't an object and is skipped, which leaves one
    // attachment.
    backend.onJson(
        "GET", u"/center/api/v1/marketing/campaigns/c1"_s, 200,
        {{"success", true}, {"data", Json::parse(R"({"campaign": {"id": "c1", "name": "Promo",
                        "budget_amount": 3500, "budget_currency": "usd", "column_name": ""},
                        "attachments": [{"id": "f1", "file_name": "a.pdf"}, 5]})")}});
    backend.onJson("GET", u"/center/api/v1/marketing/campaigns/c1/activities"_s, 500,
                   {{"success", false}});
    grant({"marketing:campaign:edit"});
    mk::CampaignDetailState detail(center);
    detail.setCampaignId(u"c1"_s);
    // Only the activities request fails: the page still becomes ready, with an empty history.
    ASSERT_EVENTUALLY_EQ(detail.phase(), u"ready"_s);
    EXPECT_TRUE(detail.activities().isEmpty());
    EXPECT_EQ(detail.attachments().size(), 1);
    EXPECT_EQ(detail.header()[u"budget"_s], u"USD 3.500"_s);

    // The gallery gives nothing: nothing is sent.
    detail.upload(u"gallery"_s);
    QTest::qWait(50);
    EXPECT_EQ(backend.count("POST", u"/center/api/v1/marketing/campaigns/c1/attachments"_s), 0);

    QStringList paths;
    for (const char *name : {"brief.pdf", "foto.jpg"}) {
        // The file closes at the end of each pass, so its content is on disk before the upload
        // reads it.
        QFile file(env.path(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name);
        paths.append(file.fileName());
    }
    // The fake picker hands out queued answers; with none queued, as for the gallery above, it
    // yields no files.
    picker.answers.push_back(paths);
    backend.onJson("POST", u"/center/api/v1/marketing/campaigns/c1/attachments"_s, 201,
                   {{"success", true}});
    QSignalSpy toasts(&detail, &mk::CampaignDetailState::toast);
    detail.upload(u"file"_s);
    ASSERT_EVENTUALLY_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0], u"Lampiran diunggah"_s);
    EXPECT_TRUE(picker.requests.back().multiple);
    const auto &requests = backend.requests();
    const auto post = std::find_if(requests.begin(), requests.end(),
                                   [](const auto &r) { return r.method == "POST"; });
    ASSERT_NE(post, requests.end());
    const auto parts = post->multipart();
    // Both files travel in one request, as separate parts.
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].name, "files");
    EXPECT_EQ(parts[1].filename, "foto.jpg");
    ASSERT_EVENTUALLY_TRUE(detail.changedFlag());
}

} // namespace
