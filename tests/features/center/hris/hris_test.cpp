/*
 * Drives the claim helpers and the claim list, form and detail states against a stubbed back-end,
 * and checks both what they show and what they send. The pure helpers are called directly; the
 * states are tested through a signed-in fixture whose rights are granted per test, before a state
 * is built. Answers arrive asynchronously, so a test waits for a visible result before it looks at
 * requests or acts on rows. The employee row is kept in a process-wide singleton, which the
 * fixture resets on both sides of each test. Request counts and bodies then show that a second
 * press sends nothing more.
 */
#include "core/platform/file_picker.h"
#include "features/center/core/center_api.h"
#include "features/center/core/paged_list_model.h"
#include "features/center/hris/hris_records.h"
#include "features/center/hris/my_employee.h"
#include "features/center/hris/reimbursement_detail_state.h"
#include "features/center/hris/reimbursement_form_state.h"
#include "features/center/hris/reimbursements_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/features/center/center_fixture.h"
#include "tests/support/wait.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::core::Json;
namespace hris = velto::center::hris;

namespace {

// reimbFilePath() keeps what follows the last separator of the stored name, then percent-encodes
// the id and the name apart from each other. Encoding the id as a whole turns 7/../8 into
// 7%2F..%2F8, so a slash in it cannot lead to another claim's folder.
TEST(HrisRecords, ReceiptPathsAndPictures)
{
    EXPECT_EQ(hris::reimbFilePath(u"7"_s, u"C:\\Users\\dewi\\struk.JPG"_s),
              u"files/reimbursements/7/struk.JPG"_s);
    EXPECT_EQ(hris::reimbFilePath(u"7"_s, u"uploads/2025/nota.pdf"_s),
              u"files/reimbursements/7/nota.pdf"_s);
    // The id and the name are data: each stays one segment, whatever it holds.
    EXPECT_EQ(hris::reimbFilePath(u"7/../8"_s, u"nota #2?.pdf"_s),
              u"files/reimbursements/7%2F..%2F8/nota%20%232%3F.pdf"_s);
    // The ending decides, in either case, and only the last one counts: a.jpg.txt is no picture,
    // and neither is jpg, which has no dot at all.
    const struct
    {
        const char *name;
        bool image;
    } cases[] = {{"a.jpg", true},  {"a.JPEG", true},    {"a.png", true}, {"a.HEIC", true},
                 {"a.webp", true}, {"a.bmp", true},     {"a.gif", true}, {"a.PDF", false},
                 {"jpg", false},   {"a.jpg.txt", false}};
    for (const auto &c : cases)
        EXPECT_EQ(hris::isImage(QString::fromUtf8(c.name)), c.image) << c.name;
    // Both kinds of slash become dashes, so the payslip number yields one plain file name and no
    // folders.
    EXPECT_EQ(hris::payslipPdfName(u"PAY/2025\\03/0001"_s), u"slip-PAY-2025-03-0001.pdf"_s);
    // Without a month the name part is empty but the space before the year stays. A fractional
    // month is cut, not rounded: 3.9 gives month 3, Maret, where rounding would give April.
    EXPECT_EQ(hris::periodOf({{"period_year", 2025}}), u" 2025"_s);
    EXPECT_EQ(hris::periodOf({{"period_month", 3.9}, {"period_year", 2025}}), u"Maret 2025"_s);
}

// The status decides how many steps there are. A rejection ends the journey at its second step,
// while an approved claim still has the payment ahead of it and so gets three.
TEST(HrisRecords, ClaimJourney)
{
    const QVariantList rejected =
        hris::ReimbursementDetailState::stepsOf({{"status", "rejected"},
                                                 {"created_at", "2025-03-01T08:00:00Z"},
                                                 {"manager_action_at", "2025-03-02T08:00:00Z"},
                                                 {"manager_notes", "   "}});
    ASSERT_EQ(rejected.size(), 2);
    const QVariantMap second = rejected.at(1).toMap();
    EXPECT_EQ(second.value(u"label"_s).toString(), u"Ditolak"_s);
    EXPECT_TRUE(second.value(u"bad"_s).toBool());
    EXPECT_TRUE(second.value(u"last"_s).toBool());
    // A note of blanks only counts as no note.
    EXPECT_TRUE(second.value(u"note"_s).toString().isEmpty());

    const QVariantList approved = hris::ReimbursementDetailState::stepsOf(
        {{"status", "approved"}, {"manager_action_at", "2025-03-02T08:00:00Z"}});
    ASSERT_EQ(approved.size(), 3);
    // The payment has not happened yet, so its step carries the waiting text in place of a time
    // and is not done. The approval before it is therefore not the last step.
    EXPECT_EQ(approved.at(2).toMap().value(u"time"_s).toString(), u"Menunggu"_s);
    EXPECT_FALSE(approved.at(2).toMap().value(u"done"_s).toBool());
    EXPECT_FALSE(approved.at(1).toMap().value(u"last"_s).toBool());
}

// The base fixture is built first, so its client already exists when center takes it. MyEmployee
// outlives a single test: without the resets, a row kept from one test would spare the next its
// request and upset the counts of employees/me.
class ClaimsTest : public velto::test::ApiTest
{
protected:
    ClaimsTest() : center(*client)
    {
        signIn();
        hris::MyEmployee::instance().reset();
    }
    ~ClaimsTest() override { hris::MyEmployee::instance().reset(); }

    // Sets the answer of auth/me to the given rights and waits until the session has loaded them.
    // A test may call it again to go on with other rights, as the table of tabs does.
    void grant(const Json &permissions)
    {
        backend.onJson(
            "GET", u"/center/api/v1/auth/me"_s, 200,
            {{"success", true}, {"data", {{"user", {{"id", 101}}}, {"permissions", permissions}}}});
        velto::test::await(center.loadSession());
    }

    CenterApi center;
};

TEST_F(ClaimsTest, TabsAndTheInboxFilterFollowTheRights)
{
    // The right to approve opens an inbox of submitted claims, the right to mark paid one of
    // approved claims; view_all adds a tab but no inbox. The empty set is written as Json::array()
    // because empty braces would make a JSON null.
    const struct
    {
        Json permissions;
        QStringList tabs;
        const char *inbox;
    } cases[] = {
        {Json::array(), {u"mine"_s}, ""},
        {{"hris:reimbursement:mark_paid"}, {u"mine"_s, u"inbox"_s}, "approved"},
        {{"hris:reimbursement:approve", "hris:reimbursement:view_all"},
         {u"mine"_s, u"inbox"_s, u"all"_s},
         "submitted"},
        {{"hris:reimbursement:view_all"}, {u"mine"_s, u"all"_s}, ""},
    };
    backend.onJson("GET", u"/center/api/v1/hris/reimbursements"_s, 200,
                   {{"success", true}, {"data", Json::array()}});
    for (const auto &c : cases) {
        grant(c.permissions);
        hris::ReimbursementsState page(center);
        EXPECT_EQ(velto::test::memberTexts(page.tabs(), u"mode"_s), c.tabs) << c.permissions;
        // A requested tab past the end falls back to the last one: asking for 2 gives 0 with one
        // tab, 1 with two and 2 with three.
        page.setRequestedTab(2);
        EXPECT_EQ(page.firstTab(), c.tabs.size() - 1);
        // Rows without an inbox tab hold an empty text that is not compared with anything.
        if (c.tabs.contains(u"inbox"_s)) {
            hris::ReimbListState inbox(center);
            inbox.setMode(u"inbox"_s);
            EXPECT_EQ(inbox.status(), QString::fromUtf8(c.inbox));
        }
    }
}

TEST_F(ClaimsTest, SelectionDecidesTheBulkActionsAndTheirBodies)
{
    grant({"hris:reimbursement:approve", "hris:reimbursement:mark_paid"});
    backend.onJson("GET", u"/center/api/v1/hris/reimbursements"_s, 200,
                   {{"success", true},
                    {"data",
                     {{{"id", 1}, {"status", "submitted"}},
                      {{"id", 2}, {"status", "approved"}},
                      {{"id", 3}, {"status", "submitted"}}}},
                    {"meta", {{"total", 3}}}});
    // Only the submitted count is given, so the other two count tiles must read 0. The amount is
    // shortened to millions: 1500000 becomes Rp1.5 jt.
    const Json summary = {{"counts_by_status", {{"submitted", 2}}},
                          {"approved_amount_month", 1500000}};
    backend.onJson("GET", u"/center/api/v1/hris/reimbursements/summary"_s, 200,
                   {{"success", true}, {"data", summary}});
    backend.onJson("POST", u"/center/api/v1/hris/reimbursements/bulk-review"_s, 200,
                   {{"success", true}});
    hris::ReimbListState tab(center);
    tab.setMode(u"all"_s);
    // Rows are addressed by index below, so the three claims have to be in the list before the
    // first press.
    ASSERT_EVENTUALLY_EQ(tab.list()->rowCount(), 3);
    ASSERT_EVENTUALLY_EQ(tab.summaryTiles().size(), 4);
    EXPECT_EQ(velto::test::memberTexts(tab.summaryTiles(), u"value"_s),
              QStringList({u"2"_s, u"0"_s, u"0"_s, u"Rp1.5 jt"_s}));

    QSignalSpy opened(&tab, &hris::ReimbListState::openRequested);
    // Rows 0 and 1 are submitted and approved, which share no bulk action, hence mixed. Tapping
    // row 1 again takes it out, and adding row 2 leaves two submitted claims, which can be
    // reviewed together.
    tab.longPress(0);
    tab.tap(1); // with a selection, a tap selects
    EXPECT_EQ(opened.size(), 0);
    EXPECT_EQ(tab.selectionActions(), u"mixed"_s);
    tab.tap(1);
    tab.longPress(2);
    EXPECT_EQ(tab.selectionActions(), u"review"_s);
    EXPECT_EQ(tab.bulkPrompt(u"rejected"_s).value(u"title"_s).toString(), u"Tolak 2 pengajuan"_s);
    EXPECT_TRUE(tab.bulkPrompt(u"rejected"_s).value(u"required"_s).toBool());

    QSignalSpy changed(&tab, &hris::ReimbListState::claimsChanged);
    tab.bulk(u"approved"_s, u"   "_s);
    // Busy is set within the call, before any answer. That is what turns away the second press
    // below.
    EXPECT_TRUE(tab.isBusy());
    tab.bulk(u"rejected"_s, u"dobel"_s); // a second press while the first is on its way
    ASSERT_EVENTUALLY_EQ(changed.size(), 1);
    EXPECT_FALSE(tab.isBusy());
    EXPECT_EQ(
        std::ranges::count_if(backend.requests(), [](const auto &r) { return r.method == "POST"; }),
        1);
    // The ids go out as texts although the list served numbers, and the blank note becomes null.
    // The decision is that of the first press.
    EXPECT_EQ(backend.requests().back().json(),
              Json({{"ids", {"1", "3"}}, {"decision", "approved"}, {"notes", nullptr}}));
    // Marking as paid has no decision in its body, and the note is trimmed.
    EXPECT_EQ(hris::ReimbListState::bulkBody(u"paid"_s, u" lunas "_s, {u"2"_s}),
              Json({{"ids", {"2"}}, {"notes", "lunas"}}));

    // With the selection gone a tap opens the claim again. The spy has listened since before the
    // first press, so a size of 1 also shows that no earlier tap opened anything.
    tab.clearSelection();
    tab.tap(0);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.at(0).at(0).toString(), u"1"_s);
}

// The own claims are asked for by employee id, so the employee row has to be fetched before the
// list can be.
TEST_F(ClaimsTest, MineAsksForTheOwnEmployeeAndMineHasNoSelection)
{
    grant({"hris:reimbursement:view_all"});
    backend.onJson("GET", u"/center/api/v1/hris/employees/me"_s, 200,
                   {{"success", true}, {"data", {{"id", "e-101"}}}});
    backend.onJson("GET", u"/center/api/v1/hris/reimbursements"_s, 200,
                   {{"success", true}, {"data", {{{"id", 5}, {"status", "paid"}}}}});
    hris::ReimbListState mine(center);
    mine.setMode(u"mine"_s);
    ASSERT_EVENTUALLY_EQ(mine.list()->rowCount(), 1);
    // Read before refresh() sends more requests, as the last one is the list request only until
    // then.
    const auto &request = backend.requests().back();
    EXPECT_EQ(request.query.queryItemValue(u"employee"_s), u"e-101"_s);
    EXPECT_EQ(request.query.queryItemValue(u"sort_by"_s), u"created_at"_s);
    EXPECT_FALSE(request.query.hasQueryItem(u"status"_s));
    mine.longPress(0);
    EXPECT_TRUE(mine.selection().isEmpty());
    // The row belongs to the user who fetched it: gone with the session, fetched anew.
    hris::MyEmployee::instance().reset();
    // The reset only forgets the row and sends nothing; the next refresh() is what fetches it
    // again.
    EXPECT_EQ(backend.count("GET", u"/center/api/v1/hris/employees/me"_s), 1);
    mine.refresh();
    ASSERT_EVENTUALLY_EQ(backend.count("GET", u"/center/api/v1/hris/employees/me"_s), 2);
}

// Puts a fake picker in the place of the program-wide one and two small real files on disk for it
// to hand out. The destructor body runs before the members are destroyed, so the picker is taken
// out while it still exists.
class ClaimFormTest : public ClaimsTest
{
protected:
    ClaimFormTest()
    {
        velto::core::FilePicker::setInstance(&picker);
        backend.onJson("GET", u"/center/api/v1/hris/employees/me"_s, 200,
                       {{"success", true}, {"data", {{"id", "e-101"}, {"full_name", "Dewi"}}}});
        // Each file is closed at the end of its round, which writes its content out before a form
        // reads it.
        for (const char *name : {"struk.jpg", "nota.pdf"}) {
            QFile file(dir.filePath(QString::fromUtf8(name)));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("isi");
        }
    }
    ~ClaimFormTest() override { velto::core::FilePicker::setInstance(nullptr); }

    velto::core::FakeFilePicker picker;
    QTemporaryDir dir;
};

TEST_F(ClaimFormTest, ChecksAmountAndOneMultipartAfterTheClaim)
{
    grant({"hris:reimbursement:view_all"});
    backend.onJson("GET", u"/center/api/v1/hris/reimbursements"_s, 200,
                   {{"success", true}, {"data", Json::array()}});
    // The own claims asked for the employee row first; the form takes the kept one.
    hris::ReimbListState mine(center);
    mine.setMode(u"mine"_s);
    // The list request carries the employee id, so once it has arrived the employee row is known
    // to be there too.
    ASSERT_EVENTUALLY_EQ(backend.count("GET", u"/center/api/v1/hris/reimbursements"_s), 1);
    hris::ReimbursementFormState form(center);
    EXPECT_TRUE(form.showEmployee());
    ASSERT_EVENTUALLY_EQ(form.employeeName(), u"Dewi"_s);
    // Everything but digits is dropped and the rest grouped anew with dots. At most 13 digits are
    // kept: of 123456789012345 the last two are cut.
    EXPECT_EQ(form.editAmount(u"Rp 1,234,567x"_s), u"1.234.567"_s);
    EXPECT_EQ(form.editAmount(u"123456789012345"_s), u"1.234.567.890.123"_s);
    form.editAmount(u"0"_s);
    // check() names the first thing that is wrong, in the order title, category, amount. The title
    // is measured after trimming, so " A " has one character, and an amount of 0 counts as
    // missing.
    form.setClaimTitle(u" A "_s);
    EXPECT_EQ(form.check(), u"Judul minimal 2 karakter."_s);
    form.setClaimTitle(u"Taksi"_s);
    form.setCategory(u"T"_s);
    EXPECT_EQ(form.check(), u"Kategori wajib diisi."_s);
    form.setCategory(u"Transportasi"_s);
    EXPECT_EQ(form.check(), u"Nominal wajib diisi."_s);
    form.editAmount(u"275000"_s);
    EXPECT_TRUE(form.asksNoReceipts());

    // One answer of the picker holds both paths, so a single addFiles() gives two tiles.
    picker.answers.push_back({dir.filePath(u"struk.jpg"_s), dir.filePath(u"nota.pdf"_s)});
    form.addFiles(u"file"_s);
    ASSERT_EVENTUALLY_EQ(form.tiles().size(), 2);
    EXPECT_FALSE(form.asksNoReceipts());
    EXPECT_TRUE(form.isDirty());

    int posts = 0;
    backend.on("POST", u"/center/api/v1/hris/reimbursements"_s, [&posts](const auto &, auto r) {
        ++posts;
        r.json(201, {{"success", true}, {"data", {{"id", 77}}}});
    });
    int uploads = 0;
    backend.on("POST", u"/center/api/v1/hris/reimbursements/77/attachments"_s,
               [&uploads](const auto &, auto r) {
                   // The first upload fails after the claim was saved.
                   if (++uploads == 1)
                       r.json(500, {{"message", "Penyimpanan penuh."}});
                   else
                       r.json(200, {{"success", true}});
               });
    backend.onJson("PUT", u"/center/api/v1/hris/reimbursements/77"_s, 200, {{"success", true}});
    QSignalSpy closed(&form, &hris::ReimbursementFormState::closeRequested);
    form.submit();
    // Both halves are needed: the form is also not busy before a press, and the error text alone
    // does not say that the form can be pressed again.
    ASSERT_EVENTUALLY_TRUE(!form.isBusy() && !form.errorText().isEmpty());
    EXPECT_EQ(closed.size(), 0);
    EXPECT_EQ(posts, 1);

    // The next press uploads again, without a second claim; nothing changed, so no update.
    form.submit();
    ASSERT_EVENTUALLY_EQ(closed.size(), 1);
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(uploads, 2);
    EXPECT_EQ(backend.count("PUT", u"/center/api/v1/hris/reimbursements/77"_s), 0);
    const auto &requests = backend.requests();
    // The uploads are POST requests as well, so the claim is found by its exact path.
    const auto created = std::find_if(requests.begin(), requests.end(), [](const auto &r) {
        return r.method == "POST" && r.path == u"/center/api/v1/hris/reimbursements"_s;
    });
    ASSERT_NE(created, requests.end());
    // The amount goes out as a number, without the dots of the field.
    EXPECT_EQ(created->json()["amount"], 275000);
    EXPECT_EQ(created->json()["employee_id"], "e-101");
    // The last request is the second upload. Both receipts travel in one body, under the same
    // field name and in the order they were picked.
    const auto parts = requests.back().multipart();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].name, "files");
    EXPECT_EQ(parts[0].filename, "struk.jpg");
    EXPECT_EQ(parts[1].filename, "nota.pdf");
}

// An existing claim is saved with a PUT to its own id. The receipts it already has are listed by
// name, and leaving one out of that list is how its removal is sent.
TEST_F(ClaimFormTest, AChangeSendsTheKeptReceiptsAndIsNeverDirtyWithoutFiles)
{
    grant({"hris:reimbursement:edit"});
    hris::ReimbursementFormState form(center);
    form.setExisting({{u"id"_s, u"9"_s},
                      {u"title"_s, u"Hotel"_s},
                      {u"category"_s, u"Akomodasi"_s},
                      {u"amount"_s, 1250000},
                      {u"transaction_date"_s, u"2025-03-04"_s},
                      {u"attachments"_s, QVariantList{u"a.jpg"_s, u"b.pdf"_s}}});
    EXPECT_EQ(form.amountText(), u"1.250.000"_s);
    form.setClaimTitle(u"Hotel dinas"_s);
    // A changed title alone does not make an existing claim dirty, and its two stored receipts are
    // enough for the form not to ask about missing ones.
    EXPECT_FALSE(form.isDirty());
    EXPECT_FALSE(form.asksNoReceipts());
    form.removeTile(u"kept"_s, 0);
    backend.onJson("PUT", u"/center/api/v1/hris/reimbursements/9"_s, 200, {{"success", true}});
    QSignalSpy closed(&form, &hris::ReimbursementFormState::closeRequested);
    form.submit();
    ASSERT_EVENTUALLY_EQ(closed.size(), 1);
    // No new file was added, so no upload follows and the PUT is the last request.
    const Json body = backend.requests().back().json();
    EXPECT_EQ(body["kept_attachments"], Json({"b.pdf"}));
    EXPECT_EQ(body["transaction_date"], "2025-03-04");
    EXPECT_FALSE(body.contains("employee_id"));
}

TEST_F(ClaimsTest, DetailOffersWhatTheStatusAllows)
{
    grant({"hris:reimbursement:approve", "hris:reimbursement:edit"});
    // Both handlers share this claim by reference: the PATCH changes its status, and the next GET
    // serves the changed one. Its id holds a slash, which must reach the routes as %2F.
    Json claim = {{"id", "c/1"},
                  {"status", "submitted"},
                  {"title", "Taksi"},
                  {"attachments", {"C:\\x\\struk.HEIC", "nota.PDF"}}};
    backend.on("GET", u"/center/api/v1/hris/reimbursements/c%2F1"_s,
               [&claim](const auto &, auto r) {
                   r.json(200, {{"success", true}, {"data", claim}});
               });
    backend.on("PATCH", u"/center/api/v1/hris/reimbursements/c%2F1/review"_s,
               [&claim](const auto &, auto r) {
                   claim["status"] = "approved";
                   r.json(200, {{"success", true}});
               });
    hris::ReimbursementDetailState detail(center);
    detail.setClaimId(u"c/1"_s);
    ASSERT_EVENTUALLY_EQ(detail.phase(), u"ready"_s);
    EXPECT_EQ(detail.actions(), u"review"_s);
    EXPECT_TRUE(detail.canEdit());
    EXPECT_EQ(velto::test::memberTexts(detail.receipts(), u"path"_s),
              QStringList({u"files/reimbursements/c%2F1/struk.HEIC"_s,
                           u"files/reimbursements/c%2F1/nota.PDF"_s}));
    EXPECT_EQ(velto::test::memberTexts(detail.receipts(), u"name"_s),
              QStringList({u"struk.HEIC"_s, u"nota.PDF"_s}));
    // The type follows from the ending whatever its case: nota.PDF is a PDF.
    EXPECT_EQ(detail.attachmentRequest(1).value(u"mime"_s).toString(), u"application/pdf"_s);
    EXPECT_EQ(detail.deleteMessage(), u"Pengajuan \"Taksi\" beserta lampirannya akan dihapus."_s);
    EXPECT_FALSE(detail.changedFlag());
    detail.act(u"approved"_s, u"  "_s);
    EXPECT_TRUE(detail.isBusy());
    // Pressed again before the new status is in: nothing more is sent.
    detail.act(u"rejected"_s, u"dobel"_s);
    // Busy lasts until the reloaded claim is in, not just until the PATCH is answered. Otherwise
    // actions() could still offer the review right after this wait.
    ASSERT_EVENTUALLY_TRUE(!detail.isBusy());
    EXPECT_TRUE(detail.changedFlag());
    // The buttons came back with the reloaded claim: approved, and no right to mark paid.
    EXPECT_EQ(detail.actions(), QString());
    EXPECT_FALSE(detail.canEdit());
    const auto &requests = backend.requests();
    EXPECT_EQ(std::ranges::count_if(requests, [](const auto &r) { return r.method == "PATCH"; }),
              1);
    // The reload comes after the PATCH, so the review is searched for by its method and not taken
    // from the end.
    const auto review = std::find_if(requests.begin(), requests.end(),
                                     [](const auto &r) { return r.method == "PATCH"; });
    ASSERT_NE(review, requests.end());
    EXPECT_EQ(review->json(), Json({{"decision", "approved"}, {"notes", nullptr}}));
}

} // namespace
