/*
 * Tests the lead code: helpers for colours, phone numbers, board columns, summaries, import
 * results and forms, then the screen and detail states. The helpers are fed JSON with gaps and
 * wrong types to pin down their fallbacks. The states talk to a fake backend through a shared
 * CenterApi, and their rights can be changed during a test by loading the session again. Actions
 * that must send nothing are checked by request counts, and the others by their request, their
 * toast and the reload that follows.
 */
#include "core/platform/file_picker.h"
#include "core/theme/velto_palette.h"
#include "features/center/core/center_api.h"
#include "features/center/core/paged_list_model.h"
#include "features/center/form/form_page_state.h"
#include "features/center/marketing/lead_detail_state.h"
#include "features/center/marketing/lead_records.h"
#include "features/center/marketing/leads_screen_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/features/center/center_fixture.h"
#include "tests/support/wait.h"

#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::core::Json;
using velto::test::memberTexts;
namespace mk = velto::center::marketing;

namespace {

TEST(LeadRecords, StageColoursAndLabels)
{
    EXPECT_EQ(mk::leadStatusColor(u"negotiation"_s), QColor::fromRgba(0xFFFF451A));
    // An unknown stage gets the same colour as an empty one, so a stage added on the server still
    // draws.
    EXPECT_EQ(mk::leadStatusColor(u"arsip"_s), mk::leadStatusColor(QString()));
    EXPECT_NE(mk::leadStatusColor(u"won"_s), mk::leadStatusColor(u"lost"_s));
    EXPECT_EQ(mk::channelColor(u"whatsapp"_s), QColor::fromRgba(0xFF25D366));
    // An unknown channel takes the colour of "other".
    EXPECT_EQ(mk::channelColor(u"friendster"_s), mk::channelColor(u"other"_s));
    // A key without an option is shown as it stands.
    EXPECT_EQ(velto::center::labelFor(mk::leadStatusOptions(), u"arsip"_s), u"arsip"_s);
    EXPECT_EQ(mk::leadActivityLabel(u"status_change"_s), u"Perubahan tahap"_s);
    // An activity type without its own label is made readable by turning underscores into spaces.
    EXPECT_EQ(mk::leadActivityLabel(u"site_visit_done"_s), u"site visit done"_s);
}

TEST(LeadRecords, DialAndChatNumbers)
{
    // One phone text as typed, with the number expected for dialling and the one expected for a
    // chat link.
    struct Case
    {
        const char16_t *phone, *dial, *chat;
    };
    // Dialling strips everything but digits and a leading plus. The chat number has no plus, and a
    // leading 0 is replaced by the country code: 0812-3456 7890 becomes 6281234567890. A text
    // without digits gives an empty string for both.
    const Case cases[] = {{u"0812-3456 7890", u"081234567890", u"6281234567890"},
                          {u"+62 812 3456", u"+628123456", u"628123456"},
                          {u"+1 (415) 555", u"+1415555", u"1415555"},
                          {u"telepon kantor", u"", u""}};
    for (const Case &c : cases) {
        EXPECT_EQ(mk::dialNumber(QString::fromUtf16(c.phone)), QString::fromUtf16(c.dial));
        EXPECT_EQ(mk::leadWaNumber(QString::fromUtf16(c.phone)), QString::fromUtf16(c.chat));
    }
    // The shortcuts come in the order call, chat, mail, each built from the cleaned number or the
    // address.
    const QVariantList all = mk::LeadDetailState::shortcutsOf(
        Json::parse(R"({"phone": "0812-3456 7890", "email": "a@b.id"})"));
    EXPECT_EQ(
        memberTexts(all, u"link"_s),
        QStringList({u"tel:081234567890"_s, u"https://wa.me/6281234567890"_s, u"mailto:a@b.id"_s}));
    // A phone without digits offers neither call nor chat, and the absent email offers no mail
    // link, so nothing is left.
    EXPECT_TRUE(mk::LeadDetailState::shortcutsOf(Json::parse(R"({"phone": "  -  "})")).isEmpty());
}

TEST(LeadRecords, BoardColumnsCardsAndTotals)
{
    // Covers the odd shapes a board answer may have: an empty label, a lead that is a bare number,
    // a missing or negative value, and a text where the list of leads should be.
    const Json pipeline = Json::parse(R"([
        {"status": "new", "label": "", "leads": [
            {"id": "a", "name": "A", "company_name": "PT A", "campaign_name": "Promo",
             "source_channel": "instagram", "estimated_value": 2000000, "assigned_to_name": "Dewi Contoh"},
            {"id": "b", "name": "B", "source_channel": "tiktok_live"},
            {"id": "c", "name": "C", "estimated_value": -500000}, 7]},
        {"status": "arsip", "label": "Arsip", "leads": "bukan daftar"}])");
    const QVariantList columns = mk::pipelineColumns(CenterApi::rows(pipeline));
    ASSERT_EQ(columns.size(), 2);
    const QVariantMap first = columns[0].toMap();
    // The empty label falls back to the built-in name of the stage "new"; the second column keeps
    // the label it was sent.
    EXPECT_EQ(first[u"title"_s], u"Baru"_s);
    // The column total adds the leads' values, with a missing one as zero: 2,000,000 + 0 - 500,000
    // = 1.5 jt.
    EXPECT_EQ(first[u"subtitle"_s], u"Rp1.5 jt"_s);
    const QVariantList cards = first[u"cards"_s].toList();
    // Four items came in, and the 7 is skipped because it isn't an object.
    ASSERT_EQ(cards.size(), 3);
    const QVariantMap a = cards[0].toMap();
    // Company and campaign are joined with a dot, and the initials below come from the assigned
    // person's name.
    EXPECT_EQ(a[u"subtitle"_s], u"PT A · Promo"_s);
    EXPECT_EQ(a[u"source"_s], u"Instagram"_s);
    EXPECT_EQ(a[u"value"_s], u"Rp2.0 jt"_s);
    EXPECT_EQ(a[u"initials"_s], u"DC"_s);
    // Unlike the activity labels, an unknown channel keeps its underscore.
    EXPECT_EQ(cards[1].toMap()[u"source"_s], u"tiktok_live"_s);
    // A card shows its value only when it is above zero, so both the missing and the negative one
    // are blank, although the negative one still lowers the column total.
    EXPECT_EQ(cards[1].toMap()[u"value"_s], QString());
    EXPECT_EQ(cards[2].toMap()[u"value"_s], QString());
    const QVariantMap second = columns[1].toMap();
    EXPECT_EQ(second[u"title"_s], u"Arsip"_s);
    // A leads member that isn't a list gives a column without cards, and the column itself stays
    // on the board.
    EXPECT_TRUE(second[u"cards"_s].toList().isEmpty());
    EXPECT_EQ(second[u"color"_s].value<QColor>(), mk::leadStatusColor(QString()));
}

TEST(LeadRecords, SummaryAndImportResult)
{
    // The conversion rate is already a percentage and is only rounded to one decimal, 12.36 to
    // 12.4%.
    EXPECT_EQ(memberTexts(mk::summaryFigures(Json::parse(
                              R"({"total_leads": 40, "won_leads": 5, "conversion_rate": 12.36})")),
                          u"value"_s),
              QStringList({u"40"_s, u"5"_s, u"12.4%"_s}));
    EXPECT_EQ(memberTexts(mk::summaryFigures(Json::object()), u"value"_s),
              QStringList({u"0"_s, u"0"_s, u"0.0%"_s}));
    // A null answer means there is no summary, so there are no figures; an empty object still
    // gives all three as zeros.
    EXPECT_TRUE(mk::summaryFigures(Json()).isEmpty());
    Json answer = {{"success_count", 3}, {"failed_count", 45}, {"errors", Json::array()}};
    // Rows 2 to 46 make 45 errors, enough to go past the limit checked below.
    for (int row = 2; row < 47; ++row)
        answer["errors"].push_back({{"row", row}, {"message", "Nama wajib diisi"}});
    const QVariantMap result = mk::importResult(answer);
    // The headline uses the counts from the answer, so it still says 45 when the list of errors is
    // cut short.
    EXPECT_EQ(result[u"headline"_s], u"3 berhasil, 45 gagal."_s);
    const QStringList errors = result[u"errors"_s].toStringList();
    // Only the first 30 errors are kept, in the order received, so the list starts at row 2.
    ASSERT_EQ(errors.size(), 30);
    EXPECT_EQ(errors.first(), u"Baris 2: Nama wajib diisi"_s);
    EXPECT_EQ(mk::importResult(Json::object())[u"headline"_s], u"0 berhasil, 0 gagal."_s);
}

TEST(LeadRecords, FormStartsAndBody)
{
    // A new lead starts with a channel and a stage already chosen.
    EXPECT_EQ(mk::leadFormInitial(Json::object()),
              Json::parse(R"({"source_channel": "whatsapp", "pipeline_status": "new"})"));
    const Json body = mk::leadBody(Json::parse(
        R"({"name": "Lead", "phone": "  ", "email": "", "source_channel": "email",
            "pipeline_status": "won", "campaign_id": null, "assigned_to": "u1",
            "notes": " catatan ", "company_name": "", "estimated_value": null})"));
    // Texts are trimmed, and blank ones become null; an absent estimate is sent as 0. Comparing
    // dumps keeps the integer 0 distinct from 0.0.
    EXPECT_EQ(body.dump(), Json::parse(R"({"name": "Lead", "phone": null, "email": null,
        "source_channel": "email", "pipeline_status": "won", "campaign_id": null,
        "assigned_to": "u1", "notes": "catatan", "company_name": null, "estimated_value": 0})")
                               .dump());
    // The form specification needs an API object, but this test sends no request, so the shared
    // instance will do in place of a fixture.
    velto::center::CenterApi &api = velto::center::CenterApi::instance();
    const auto spec = mk::leadFormSpec(api, Json::object());
    EXPECT_EQ(spec.title, u"Lead baru"_s);
    ASSERT_EQ(spec.fields.size(), 10u);
    // The campaign field carries a separate key for its label, so a stored campaign can be shown
    // by name while the body sends the id.
    EXPECT_EQ(spec.fields[7].labelKey, u"campaign_name"_s);
    // The presence of an id switches the form from creating to editing.
    EXPECT_EQ(mk::leadFormSpec(api, Json::parse(R"({"id": "l1"})")).title, u"Ubah lead"_s);
}

// Serves a board with one lead in "new" and an empty "won" stage, plus a summary and an empty
// list. The lead's id "l/1" contains a slash on purpose, so a path built without encoding the id
// would miss the registered answers.
class LeadsTest : public velto::test::ApiTest
{
protected:
    LeadsTest() : center(*client)
    {
        signIn();
        velto::core::FilePicker::setInstance(&picker);
        backend.onJson("GET", u"/center/api/v1/marketing/leads/pipeline"_s, 200,
                       {{"success", true}, {"data", Json::parse(R"([
                            {"status": "new", "label": "Baru", "leads": [
                                {"id": "l/1", "name": "A", "pipeline_status": "new"}]},
                            {"status": "won", "label": "Won", "leads": []}])")}});
        backend.onJson("GET", u"/center/api/v1/marketing/leads/summary"_s, 200,
                       {{"success", true}, {"data", {{"total_leads", 1}}}});
        backend.onJson("GET", u"/center/api/v1/marketing/leads"_s, 200,
                       {{"success", true}, {"data", Json::array()}, {"meta", {{"total", 0}}}});
    }
    // The global picker pointer has to go before the picker member it refers to is destroyed.
    ~LeadsTest() override { velto::core::FilePicker::setInstance(nullptr); }

    // Swaps the permissions and waits for the session, so a test can call this again to change
    // rights while a screen is alive.
    void grant(const std::vector<std::string> &permissions)
    {
        backend.onJson("GET", u"/center/api/v1/auth/me"_s, 200,
                       {{"success", true}, {"data", {{"permissions", permissions}}}});
        velto::test::await(center.loadSession());
    }

    CenterApi center;
    velto::core::FakeFilePicker picker;
};

TEST_F(LeadsTest, MovesOnlyAcrossStagesAndReloads)
{
    grant({"marketing:leads:view", "marketing:leads:edit"});
    mk::LeadsScreenState screen(center);
    ASSERT_EVENTUALLY_EQ(screen.boardPhase(), u"ready"_s);
    ASSERT_EVENTUALLY_EQ(screen.summary().size(), 3);
    EXPECT_FALSE(screen.canCreate());
    EXPECT_FALSE(screen.canImport());
    // The card is taken from the screen's own columns, so the test also proves that a card carries
    // what move() needs.
    const QVariantMap card = screen.columns()[0].toMap()[u"cards"_s].toList()[0].toMap();
    // The lead is already in this stage, so nothing is sent; the PATCH count of 1 further down
    // covers this call.
    screen.move(card, u"new"_s);
    backend.onJson("PATCH", u"/center/api/v1/marketing/leads/l%2F1/status"_s, 200,
                   {{"success", true}});
    QSignalSpy toasts(&screen, &mk::LeadsScreenState::toast);
    screen.move(card, u"won"_s);
    ASSERT_EVENTUALLY_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0], u"Dipindah ke Won"_s);
    // A successful move reloads the summary as well as the board, since a change of stage can
    // alter both.
    ASSERT_EVENTUALLY_EQ(backend.count("GET", u"/center/api/v1/marketing/leads/pipeline"_s), 2);
    ASSERT_EVENTUALLY_EQ(backend.count("GET", u"/center/api/v1/marketing/leads/summary"_s), 2);
    EXPECT_EQ(backend.count("PATCH", u"/center/api/v1/marketing/leads/l%2F1/status"_s), 1);
    const auto &requests = backend.requests();
    // The reload's GET requests follow the PATCH, so it has to be searched for instead of read
    // from the end.
    const auto patch = std::find_if(requests.begin(), requests.end(),
                                    [](const auto &r) { return r.method == "PATCH"; });
    ASSERT_NE(patch, requests.end());
    EXPECT_EQ(patch->json(), Json::parse(R"({"pipeline_status": "won"})"));
}

TEST_F(LeadsTest, WithoutEditNothingMovesAndAFailedMoveKeepsTheBoard)
{
    grant({"marketing:leads:view"});
    mk::LeadsScreenState screen(center);
    ASSERT_EVENTUALLY_EQ(screen.boardPhase(), u"ready"_s);
    // The id and the current stage are all that move() needs here.
    const QVariantMap card{{u"id"_s, u"l/1"_s}, {u"status"_s, u"new"_s}};
    screen.move(card, u"won"_s);
    // The screen isn't rebuilt: it reads its rights from the shared CenterApi, so the new grant
    // applies to the next move.
    grant({"marketing:leads:edit"});
    backend.onJson("PATCH", u"/center/api/v1/marketing/leads/l%2F1/status"_s, 500,
                   {{"success", false}, {"message", "Gagal"}});
    QSignalSpy toasts(&screen, &mk::LeadsScreenState::toast);
    screen.move(card, u"won"_s);
    ASSERT_EVENTUALLY_EQ(toasts.size(), 1);
    // The second argument of the toast marks it as an error.
    EXPECT_TRUE(toasts[0][1].toBool());
    // Two moves were tried, and only the one made with the edit right reached the backend.
    EXPECT_EQ(backend.count("PATCH", u"/center/api/v1/marketing/leads/l%2F1/status"_s), 1);
    // A failed move doesn't reload, so the board request from the start is still the only one.
    EXPECT_EQ(backend.count("GET", u"/center/api/v1/marketing/leads/pipeline"_s), 1);
}

TEST_F(LeadsTest, ListQueryDropsTheAllChipsAndTheExportFollowsIt)
{
    grant({"marketing:leads:view"});
    mk::LeadsScreenState screen(center);
    // Search and stage are set while the board is showing. Switching to the list then sends a
    // single list request.
    screen.setSearch(u"jembatan"_s);
    screen.setStage(u"won"_s);
    screen.toggleView();
    ASSERT_EVENTUALLY_EQ(backend.count("GET", u"/center/api/v1/marketing/leads"_s), 1);
    // An empty stage stands for all stages and has to leave the parameter out, not send it empty.
    screen.setStage(QString());
    ASSERT_EVENTUALLY_EQ(backend.count("GET", u"/center/api/v1/marketing/leads"_s), 2);
    // The count rises when the request arrives, so the list is also left to finish loading before
    // the newest request is read.
    ASSERT_EVENTUALLY_TRUE(!screen.list()->isLoading());
    const auto &last = backend.requests().back();
    EXPECT_EQ(last.query.queryItemValue(u"search"_s), u"jembatan"_s);
    EXPECT_FALSE(last.query.hasQueryItem(u"pipeline_status"_s));
    EXPECT_FALSE(last.query.hasQueryItem(u"source_channel"_s));
    EXPECT_EQ(last.query.queryItemValue(u"per_page"_s), u"20"_s);
    const QVariantMap filter = screen.exportRequest()[u"filter"_s].toMap();
    // The export gets the filters that are set and nothing else: no empty entries, and no paging.
    EXPECT_EQ(filter, (QVariantMap{{u"search"_s, u"jembatan"_s}}));
    screen.toggleView();
    EXPECT_TRUE(screen.board());
    // Going back to the board leaves the export filter as it was.
    EXPECT_EQ(screen.exportRequest()[u"filter"_s].toMap(), filter);
}

TEST_F(LeadsTest, ImportUploadsTheChosenFileOnly)
{
    grant({"marketing:leads:import"});
    mk::LeadsScreenState screen(center);
    QSignalSpy imported(&screen, &mk::LeadsScreenState::imported);
    // No answer is queued, so the picker opens but yields no file, as when the user cancels. The
    // wait lets a wrongly sent upload show up before the count is read.
    screen.importCsv();
    ASSERT_EVENTUALLY_EQ(picker.requests.size(), 1u);
    EXPECT_EQ(picker.requests[0].filters[0].extensions, QStringList{u"csv"_s});
    QTest::qWait(50);
    EXPECT_EQ(backend.count("POST", u"/center/api/v1/marketing/leads/import"_s), 0);
    EXPECT_TRUE(imported.isEmpty());

    const QString csv = env.path(u"leads.csv"_s);
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("name\nA\n");
    // Closing flushes the content to disk, which has to happen before the upload reads the file.
    file.close();
    picker.answers.push_back({csv});
    // One row succeeded and one failed, yet the answer is a 200: failed rows are reported as part
    // of the result and don't turn the import into an error.
    backend.onJson(
        "POST", u"/center/api/v1/marketing/leads/import"_s, 200,
        {{"success", true}, {"data", Json::parse(R"({"success_count": 1, "failed_count": 1,
                        "errors": [{"row": 3, "message": "Nama wajib diisi"}]})")}});
    screen.importCsv();
    ASSERT_EVENTUALLY_EQ(imported.size(), 1);
    EXPECT_EQ(imported[0][0].toMap()[u"headline"_s], u"1 berhasil, 1 gagal."_s);
    const auto &upload = backend.requests().back();
    const auto parts = upload.multipart();
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].name, "file");
    // The bytes arrive exactly as written, so the file isn't parsed or changed before it is sent.
    EXPECT_EQ(parts[0].data, "name\nA\n");
}

TEST_F(LeadsTest, DetailStageFollowUpAndDelete)
{
    // The estimate is null and the creator's name is empty, which sets up the fallbacks checked in
    // the details below.
    backend.onJson("GET", u"/center/api/v1/marketing/leads/l1"_s, 200,
                   {{"success", true},
                    {"data", Json::parse(R"({"id": "l1", "name": "Jembatan", "phone": "0812 1",
                        "pipeline_status": "proposal", "estimated_value": null,
                        "created_at": "2026-03-01T02:00:00Z", "created_by_name": ""})")}});
    backend.onJson("GET", u"/center/api/v1/marketing/leads/l1/activities"_s, 200,
                   {{"success", true}, {"data", Json::parse(R"([{"activity_type": "status_change"},
                                             {"activity_type": "phone_call", "description": "x"}])")}});
    grant({"marketing:leads:view"});
    mk::LeadDetailState detail(center);
    detail.setLeadId(u"l1"_s);
    ASSERT_EVENTUALLY_EQ(detail.phase(), u"ready"_s);
    // The null estimate is shown as zero rupiah in the first row.
    EXPECT_EQ(memberTexts(detail.details(), u"value"_s).first(), u"Rp0"_s);
    // The last row tells when the lead was created; without a creator's name the " oleh " part is
    // left out.
    EXPECT_FALSE(memberTexts(detail.details(), u"value"_s).last().contains(u" oleh "_s));
    EXPECT_EQ(memberTexts(detail.details(), u"label"_s).size(), 7);
    EXPECT_EQ(memberTexts(detail.activities(), u"title"_s),
              QStringList({u"Perubahan tahap"_s, u"phone call"_s}));
    // This activity names no stage, so it gets the neutral colour of an empty one.
    EXPECT_EQ(detail.activities()[0].toMap()[u"color"_s].value<QColor>(),
              mk::leadStatusColor(QString()));
    // Without the edit right the chips send nothing.
    detail.setStage(u"won"_s);
    grant({"marketing:leads:edit", "marketing:leads:delete"});
    // The right is there now, but the lead is already in this stage, so this sends nothing either.
    // The zero count below covers both calls.
    detail.setStage(u"proposal"_s);
    QTest::qWait(50);
    EXPECT_EQ(backend.count("PATCH", u"/center/api/v1/marketing/leads/l1/status"_s), 0);
    EXPECT_FALSE(detail.changedFlag());

    backend.onJson("PATCH", u"/center/api/v1/marketing/leads/l1/status"_s, 200,
                   {{"success", true}});
    detail.setStage(u"won"_s);
    // The flag is set only by a change that went through; it was still false after the two calls
    // that sent nothing.
    ASSERT_EVENTUALLY_TRUE(detail.changedFlag());
    ASSERT_EVENTUALLY_EQ(backend.count("GET", u"/center/api/v1/marketing/leads/l1"_s), 2);
    // The stage change loads the lead again, and that load has to finish before the next action.
    ASSERT_EVENTUALLY_EQ(detail.phase(), u"ready"_s);

    backend.onJson("POST", u"/center/api/v1/marketing/leads/l1/activities"_s, 201,
                   {{"success", true}});
    QSignalSpy toasts(&detail, &mk::LeadDetailState::toast);
    detail.followUp(u"  Sudah presentasi  "_s);
    ASSERT_EVENTUALLY_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0], u"Aktivitas dicatat"_s);
    const auto &requests = backend.requests();
    const auto post = std::find_if(requests.begin(), requests.end(),
                                   [](const auto &r) { return r.method == "POST"; });
    ASSERT_NE(post, requests.end());
    // The note is trimmed and sent with the fixed activity type "follow_up".
    EXPECT_EQ(
        post->json().dump(),
        Json::parse(R"({"activity_type": "follow_up", "description": "Sudah presentasi"})").dump());

    // The follow-up may reload the page too, so it has to be ready again before the delete is
    // tried.
    ASSERT_EVENTUALLY_EQ(detail.phase(), u"ready"_s);
    backend.onJson("DELETE", u"/center/api/v1/marketing/leads/l1"_s, 500,
                   {{"success", false}, {"message", "Gagal"}});
    QSignalSpy closed(&detail, &mk::LeadDetailState::closeRequested);
    // A refused delete shows a toast and leaves the page open, so the user can try again.
    detail.remove();
    ASSERT_EVENTUALLY_EQ(toasts.size(), 2);
    EXPECT_TRUE(closed.isEmpty());
    backend.onJson("DELETE", u"/center/api/v1/marketing/leads/l1"_s, 200, {{"success", true}});
    detail.remove();
    // Only a delete that succeeds asks for the page to be closed.
    ASSERT_EVENTUALLY_EQ(closed.size(), 1);
    EXPECT_EQ(toasts.last()[0], u"Lead dihapus"_s);
}

} // namespace
