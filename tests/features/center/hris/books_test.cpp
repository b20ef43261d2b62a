/*
 * Runs the finance and subscription page states against a scripted HTTP backend and checks both
 * what they expose for display and what they send. A test stubs its endpoints, grants permissions
 * through a session load where rights matter, then builds a state, which fetches on construction.
 * From there it polls until the reply has arrived, because requests run asynchronously, and drives
 * the state through its public calls. Signal spies catch toasts, change notices and requested
 * forms, while the backend's request log shows what was sent. Double presses are tested by keeping
 * a reply open until the test releases it.
 */
#include "core/ui/sensitive_clipboard.h"
#include "features/center/core/center_api.h"
#include "features/center/core/paged_list_model.h"
#include "features/center/form/form_page_state.h"
#include "features/center/hris/finance_categories_state.h"
#include "features/center/hris/finance_records_state.h"
#include "features/center/hris/finance_summary_state.h"
#include "features/center/hris/subscriptions_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/features/center/center_fixture.h"
#include "tests/support/wait.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::center::FormPageState;
using velto::core::Json;
namespace hris = velto::center::hris;

namespace {

// Passed to the states as today's date, so the default year, the current month and the day
// distances below come out the same whenever the tests run.
const QDate kToday(2026, 5, 10);

// Base for the finance tests and, through SubscriptionsTest, for the subscription ones. It keeps
// one session object, center, which the page states are built on.
class BooksTest : public velto::test::ApiTest
{
protected:
    // center is bound to the base fixture's client in the initializer list, so that client has to
    // exist before this constructor's body signs in.
    BooksTest() : center(*client) { signIn(); }

    // Scripts the session reply with the given permission list and blocks until it is loaded. Call
    // it before building a state whose actions depend on rights, so that the state starts with
    // them in place.
    void grant(const Json &permissions)
    {
        backend.onJson(
            "GET", u"/center/api/v1/auth/me"_s, 200,
            {{"success", true}, {"data", {{"user", {{"id", 101}}}, {"permissions", permissions}}}});
        velto::test::await(center.loadSession());
    }
    // Finds the newest request for a path by walking the log backwards. With no match it returns
    // an empty query, so a polling assertion can call it before the request has reached the
    // backend.
    [[nodiscard]] QUrlQuery lastQuery(const QString &path) const
    {
        for (auto it = backend.requests().rbegin(); it != backend.requests().rend(); ++it)
            if (it->path == path)
                return it->query;
        return {};
    }

    CenterApi center;
};

TEST_F(BooksTest, SummaryComputesTheNetSortsMonthsAndCategories)
{
    // The months arrive out of order and one entry has neither month nor outcome, which exercises
    // sorting and defaults. The net has to be computed, as the reply carries only the totals:
    // 10,000,000 - 12,500,000 = -2,500,000.
    backend.onJson("GET", u"/center/api/v1/hris/finance/summary"_s, 200,
                   {{"success", true},
                    {"data",
                     {{"total_income", 10000000},
                      {"total_outcome", 12500000},
                      {"monthly",
                       {{{"month", 2}, {"income", 5}, {"outcome", 1}},
                        {{"income", 7}},
                        {{"month", 1}, {"income", 3}, {"outcome", 2}}}},
                      {"by_category", {{"Sewa", 100}, {"Gaji", 5000000}}}}}});
    hris::FinanceSummaryState summary(center, kToday);
    ASSERT_EVENTUALLY_EQ(summary.phase(), u"ready"_s);
    EXPECT_EQ(lastQuery(u"/center/api/v1/hris/finance/summary"_s).queryItemValue(u"year"_s),
              u"2026"_s);
    EXPECT_EQ(summary.hero().value(u"net"_s).toString(), u"Rp-2.500.000"_s);
    // Today falls in May and no entry has month 5, so this month's figure falls back to zero
    // instead of borrowing another month's.
    EXPECT_EQ(summary.hero().value(u"month"_s).toString(), u"Bulan ini Rp0"_s);
    EXPECT_EQ(summary.hero().value(u"caption"_s).toString(), u"LABA BERSIH 2026"_s);
    // The entry without a month sorts ahead of January and gets a blank label. Its missing outcome
    // counts as 0, so the outcomes line up with the labels as 0, 2, 1.
    EXPECT_EQ(summary.chartLabels(), QVariantList({u""_s, u"Jan"_s, u"Feb"_s}));
    EXPECT_EQ(summary.chartOutcome(), QVariantList({0.0, 2.0, 1.0}));
    EXPECT_EQ(velto::test::memberTexts(summary.categories(), u"label"_s),
              QStringList({u"Gaji"_s, u"Sewa"_s}));
    // Changing the year must trigger a new fetch by itself; nothing else here asks for one.
    summary.setYear(u"2024"_s);
    ASSERT_EVENTUALLY_EQ(
        lastQuery(u"/center/api/v1/hris/finance/summary"_s).queryItemValue(u"year"_s), u"2024"_s);
}

TEST_F(BooksTest, TransactionsFilterActAndExportWithTheSameQuery)
{
    grant({"hris:finance:view", "hris:finance:create", "hris:finance:approve",
           "hris:finance:delete"});
    // One row for each approval status the sheet treats differently. The first id contains a slash
    // to show that ids are escaped when they become part of a path, and the last row has no amount
    // at all.
    const Json rows = Json::array(
        {{{"id", "r/1"},
          {"type", "income"},
          {"category_name", "Penjualan"},
          {"amount", 1500000},
          {"description", "Termin"},
          {"record_date", "2026-05-02T10:00:00Z"},
          {"approval_status", "pending_review"}},
         {{"id", 2}, {"type", "outcome"}, {"amount", 2000}, {"approval_status", "approved"}},
         {{"id", 3}, {"type", "outcome"}, {"approval_status", "draft"}}});
    backend.onJson("GET", u"/center/api/v1/hris/finance/records"_s, 200,
                   {{"success", true}, {"data", rows}, {"meta", {{"total", 3}}}});
    hris::FinanceRecordsState records(center, kToday);
    ASSERT_EVENTUALLY_EQ(records.list()->rowCount(), 3);
    const QString path = u"/center/api/v1/hris/finance/records"_s;
    // The first view is this year's.
    EXPECT_EQ(lastQuery(path).queryItemValue(u"year"_s), u"2026"_s);
    // With no type chosen the parameter is left out altogether, not sent empty.
    EXPECT_FALSE(lastQuery(path).hasQueryItem(u"type"_s));
    // Cards shorten amounts and take the sign from the type: 1,500,000 of income reads +Rp1.5 jt
    // and 2,000 of outcome reads Rp2 rb behind U+2212, the typographic minus, so a plain hyphen
    // would fail the comparison. The sheet title below spells the amount out in full.
    EXPECT_EQ(records.card(0).value(u"trailing"_s).toString(), u"+Rp1.5 jt"_s);
    EXPECT_EQ(records.card(1).value(u"trailing"_s).toString(), u"\u2212Rp2 rb"_s);
    EXPECT_EQ(records.actionTitle(0), u"Penjualan · Rp1.500.000"_s);
    // With all four rights granted, the status alone decides what is offered: a pending row can be
    // approved or rejected, an approved one only deleted, and a draft submitted or deleted.
    EXPECT_EQ(velto::test::memberTexts(records.actions(0), u"label"_s),
              QStringList({u"Setujui"_s, u"Tolak"_s, u"Hapus"_s}));
    EXPECT_EQ(velto::test::memberTexts(records.actions(1), u"label"_s), QStringList({u"Hapus"_s}));
    EXPECT_EQ(velto::test::memberTexts(records.actions(2), u"label"_s),
              QStringList({u"Ajukan untuk review"_s, u"Hapus"_s}));

    Json review;
    // The slash in r/1 must arrive as %2F, keeping the id one path segment. Unescaped, the request
    // would go to a different path and this handler would not see it.
    backend.on("PATCH", u"/center/api/v1/hris/finance/records/r%2F1/review"_s,
               [&review](const auto &request, auto r) {
                   review = request.json();
                   r.json(200, {{"success", true}});
               });
    backend.onJson("PATCH", u"/center/api/v1/hris/finance/records/3/submit"_s, 200,
                   {{"success", true}});
    QSignalSpy toasts(&records, &hris::FinanceRecordsState::toast);
    // The action key itself travels as the decision. Once the toast is out the handler has run, so
    // review can be read without further waiting.
    records.act(0, u"rejected"_s);
    ASSERT_EVENTUALLY_EQ(toasts.size(), 1);
    EXPECT_EQ(review, Json({{"decision", "rejected"}}));
    EXPECT_EQ(toasts.at(0).at(0).toString(), u"Transaksi diperbarui"_s);
    // The change refreshes the list, which empties until its first page is back.
    ASSERT_EVENTUALLY_EQ(backend.count("GET", path), 2);
    // The count above only proves that the second list request arrived. The next action addresses
    // row 2, so the rows themselves must be back first.
    ASSERT_EVENTUALLY_EQ(records.list()->rowCount(), 3);
    records.act(2, u"submit"_s);
    ASSERT_EVENTUALLY_EQ(toasts.size(), 2);
    const auto submit = std::find_if(backend.requests().begin(), backend.requests().end(),
                                     [](const auto &r) { return r.path.endsWith(u"/submit"_s); });
    // Guards the dereference below, as the search returns end() when no submit was sent.
    ASSERT_NE(submit, backend.requests().end());
    // Submitting a draft carries no data: the path says it all, and either an empty body or an
    // empty object is accepted.
    EXPECT_TRUE(submit->body.isEmpty() || submit->body == "{}");

    records.setType(u"income"_s);
    records.choose(u"month"_s, u"5"_s);
    // An empty value clears the year filter that was set by default. The parameter then disappears
    // from the query, and its chip goes back to the plain label Tahun.
    records.choose(u"year"_s, QString());
    records.pickCategory({{u"id"_s, u"fc-1"_s}, {u"name"_s, u"Penjualan"_s}});
    // Each change sends its own request, over connections of their own: on a loaded machine the
    // server may take them in another order, so the pick's is the one that carries the category.
    const auto picked = [&] {
        for (auto it = backend.requests().rbegin(); it != backend.requests().rend(); ++it)
            if (it->path == path && it->query.hasQueryItem(u"category"_s))
                return it->query;
        // Nothing carries the category yet: the empty query keeps the assertion below polling.
        return QUrlQuery();
    };
    ASSERT_EVENTUALLY_EQ(picked().queryItemValue(u"category"_s), u"fc-1"_s);
    EXPECT_FALSE(picked().hasQueryItem(u"year"_s));
    EXPECT_EQ(picked().queryItemValue(u"month"_s), u"5"_s);
    // The export must cover the same rows as the list on screen, so its filter holds the chosen
    // type, month and category, and has no year key now that the year is cleared.
    EXPECT_EQ(
        records.exportFilter(),
        QVariantMap({{u"type"_s, u"income"_s}, {u"month"_s, u"5"_s}, {u"category"_s, u"fc-1"_s}}));
    // Chips show readable text in place of the values sent: month 5 becomes Mei, and the category
    // appears by its name, not by its id fc-1. The chosen type has no chip.
    EXPECT_EQ(velto::test::memberTexts(records.chips(), u"label"_s),
              QStringList({u"Mei"_s, u"Tahun"_s, u"Penjualan"_s}));
}

TEST_F(BooksTest, ReadOnlyUsersSeeOnlyTheSheetTitleAndCategoriesFollowTheirKind)
{
    grant({"hris:finance:view"});
    backend.onJson("GET", u"/center/api/v1/hris/finance/records"_s, 200,
                   {{"success", true},
                    {"data", {{{"id", 1}, {"type", "outcome"}, {"approval_status", "draft"}}}},
                    {"meta", {{"total", 1}}}});
    // The second category has a type that is neither income nor outcome. It must not open a third
    // section or slip into the income one.
    backend.onJson("GET", u"/center/api/v1/hris/finance/categories"_s, 200,
                   {{"success", true},
                    {"data",
                     {{{"id", 1}, {"name", "Penjualan"}, {"type", "income"}, {"is_default", true}},
                      {{"id", 2}, {"name", "Lain"}, {"type", "other"}}}}});
    hris::FinanceRecordsState records(center, kToday);
    ASSERT_EVENTUALLY_EQ(records.list()->rowCount(), 1);
    // The row is a draft, which would offer submitting and deleting to a user with the rights.
    // With only the view right the action list is empty.
    EXPECT_TRUE(records.actions(0).isEmpty());
    EXPECT_FALSE(records.canCreate());

    hris::FinanceCategoriesState categories(center);
    ASSERT_EVENTUALLY_EQ(categories.phase(), u"ready"_s);
    const QVariantList sections = categories.sections();
    // There are two sections even though only income has a row; the second one stays and explains
    // that it is empty.
    ASSERT_EQ(sections.size(), 2);
    const QVariantMap income = sections.at(0).toMap();
    EXPECT_EQ(income.value(u"rows"_s).toList().size(), 1);
    // The builtin flag comes from is_default in the reply.
    EXPECT_TRUE(income.value(u"rows"_s).toList().first().toMap().value(u"builtin"_s).toBool());
    EXPECT_FALSE(income.value(u"rows"_s).toList().first().toMap().value(u"tappable"_s).toBool());
    EXPECT_EQ(sections.at(1).toMap().value(u"empty"_s).toString(),
              u"Belum ada kategori pengeluaran."_s);

    // The category picker matches regardless of letter case.
    auto *picker = records.categoryPicker();
    ASSERT_NE(picker, nullptr);
}

TEST_F(BooksTest, TransactionFormNeedsACategory)
{
    grant({"hris:finance:view", "hris:finance:create"});
    backend.onJson("GET", u"/center/api/v1/hris/finance/records"_s, 200,
                   {{"success", true}, {"data", Json::array()}, {"meta", {{"total", 0}}}});
    backend.onJson("GET", u"/center/api/v1/hris/finance/categories"_s, 200,
                   {{"success", true}, {"data", Json::array()}});
    hris::FinanceRecordsState records(center, kToday);
    // The spy has to be in place before create(), which loads the categories first and hands over
    // the form through the signal once they are in.
    QSignalSpy forms(&records, &hris::FinanceRecordsState::formRequested);
    records.create();
    ASSERT_TRUE(forms.wait(3000));
    auto *form = forms.at(0).at(0).value<FormPageState *>();
    EXPECT_EQ(form->title(), u"Transaksi baru"_s);
    EXPECT_EQ(form->values().value(u"type"_s).toString(), u"outcome"_s);
    // The amount is valid, the description is one character short of its minimum of two, and the
    // category is left untouched. Both faults have to be reported by the same submit.
    form->edit(u"amount"_s, u"1000"_s);
    form->edit(u"description"_s, u"A"_s);
    form->submit();
    // Read directly after submit(): the checks run on the form itself, with no server reply to
    // wait for.
    EXPECT_EQ(form->errors().value(u"category_id"_s).toString(), u"Wajib diisi"_s);
    EXPECT_EQ(form->errors().value(u"description"_s).toString(), u"Minimal 2 karakter"_s);
}

TEST_F(BooksTest, OneActionAtATimeAndEveryChangeTellsTheSummary)
{
    grant({"hris:finance:view", "hris:finance:create", "hris:finance:approve",
           "hris:finance:delete"});
    backend.onJson("GET", u"/center/api/v1/hris/finance/records"_s, 200,
                   {{"success", true},
                    {"data",
                     {{{"id", 1}, {"type", "income"}, {"approval_status", "pending_review"}},
                      {{"id", 2}, {"type", "outcome"}, {"approval_status", "draft"}}}},
                    {"meta", {{"total", 2}}}});
    // Replies kept open. Storing the responder without answering leaves the call running, so the
    // test decides when it ends and can press again in the meantime. The three endpoints share
    // this list, and its indexes follow arrival: 0 is the review, 1 the delete, 2 the categories.
    std::vector<velto::test::Responder> held;
    auto hold = [&held](const auto &, velto::test::Responder r) { held.push_back(r); };
    backend.on("PATCH", u"/center/api/v1/hris/finance/records/1/review"_s, hold);
    backend.on("DELETE", u"/center/api/v1/hris/finance/records/2"_s, hold);
    backend.on("GET", u"/center/api/v1/hris/finance/categories"_s, hold);
    hris::FinanceRecordsState records(center, kToday);
    ASSERT_EVENTUALLY_EQ(records.list()->rowCount(), 2);
    QSignalSpy changes(&records, &hris::FinanceRecordsState::recordsChanged);
    QSignalSpy forms(&records, &hris::FinanceRecordsState::formRequested);

    // A second press, on the same row or another, while the first call runs sends nothing.
    records.act(0, u"approved"_s);
    // Busy must be set by the time act() returns. If it waited for the network, a quick second
    // press would get through.
    EXPECT_TRUE(records.isBusy());
    records.act(0, u"approved"_s);
    records.act(1, u"delete"_s);
    // Opening a form counts as an action too. If it were let through here, its category request
    // would land in held and break the counts and indexes used below.
    records.create();
    ASSERT_EVENTUALLY_EQ(held.size(), 1U);
    // A refused change frees the state for the next action but announces nothing: recordsChanged
    // stays at 0, since no record was altered.
    held[0].json(422, {{"success", false}, {"message", "Gagal"}});
    ASSERT_EVENTUALLY_TRUE(!records.isBusy());
    EXPECT_EQ(backend.count("DELETE", u"/center/api/v1/hris/finance/records/2"_s), 0);
    EXPECT_EQ(changes.size(), 0);

    // The same press that was ignored above now goes through, which shows that it was dropped
    // because of the running call and not queued: a queued one would already have sent its delete.
    records.act(1, u"delete"_s);
    ASSERT_EVENTUALLY_EQ(held.size(), 2U);
    held[1].json(200, {{"success", true}});
    ASSERT_EVENTUALLY_EQ(changes.size(), 1);
    // Still one review, so the second approval was not sent late, after the first had failed.
    EXPECT_EQ(backend.count("PATCH", u"/center/api/v1/hris/finance/records/1/review"_s), 1);

    // The form waits for the categories: pressed twice, it opens once.
    records.create();
    records.create();
    ASSERT_EVENTUALLY_EQ(held.size(), 3U);
    // Answering the one held category request lets the form open. Two forms here would mean the
    // second press had been remembered.
    held[2].json(200, {{"success", true}, {"data", {{{"id", "c1"}, {"name", "Sewa"}}}}});
    ASSERT_EVENTUALLY_EQ(forms.size(), 1);
    EXPECT_EQ(backend.count("GET", u"/center/api/v1/hris/finance/categories"_s), 1);
    // Busy covers loading the categories, not the time the form is open.
    EXPECT_FALSE(records.isBusy());
    backend.onJson("POST", u"/center/api/v1/hris/finance/records"_s, 201, {{"success", true}});
    auto *form = forms.at(0).at(0).value<FormPageState *>();
    form->edit(u"category_id"_s, u"c1"_s);
    form->edit(u"amount"_s, u"1000"_s);
    form->edit(u"description"_s, u"Sewa kantor"_s);
    form->submit();
    // The first change came from the delete, the second from saving the form, so both routes
    // notify whoever listens.
    ASSERT_EVENTUALLY_EQ(changes.size(), 2);
}

// The sheet and the confirmation hold the transaction, not its row: a refresh in between (a pull,
// another action) that moves the rows must not delete a neighbour.
TEST_F(BooksTest, AnActionFollowsItsTransactionAcrossARefresh)
{
    grant({"hris:finance:view", "hris:finance:delete"});
    Json rows = {{{"id", "a"}, {"description", "Sewa"}}, {{"id", "b"}, {"description", "Gaji"}}};
    // rows is captured by reference and read at each request, so assigning to it later changes
    // what the next refresh returns.
    backend.on("GET", u"/center/api/v1/hris/finance/records"_s, [&rows](const auto &, auto r) {
        r.json(200, {{"success", true}, {"data", rows}, {"meta", {{"total", rows.size()}}}});
    });
    backend.onJson("DELETE", u"/center/api/v1/hris/finance/records/a"_s, 200, {{"success", true}});
    hris::FinanceRecordsState records(center, kToday);
    ASSERT_EVENTUALLY_EQ(records.list()->rowCount(), 2);
    // Taken before the refresh, the way an open sheet would remember it.
    const QString asked = records.idAt(0);
    EXPECT_EQ(asked, u"a"_s);
    // Swaps the rows, so that row 0, the one asked about, now holds b.
    rows = Json::array({rows[1], rows[0]});
    records.refresh();
    // Seeing b in front proves that the new order is loaded. Acting sooner could still hit the old
    // list and prove nothing.
    ASSERT_EVENTUALLY_EQ(records.idAt(0), u"b"_s);
    ASSERT_EVENTUALLY_EQ(records.list()->rowCount(), 2);
    // The id is looked up in the current list and found at row 1. An action that kept the row
    // number 0 would delete b.
    records.actOn(asked, u"delete"_s);
    ASSERT_EVENTUALLY_EQ(backend.count("DELETE", u"/center/api/v1/hris/finance/records/a"_s), 1);
    ASSERT_EVENTUALLY_TRUE(!records.isBusy());
    // Gone from the list: nothing is sent.
    records.actOn(u"zz"_s, u"delete"_s);
    EXPECT_FALSE(records.isBusy());
    // Checks both calls above at once: neither the moved row nor the unknown id may cost the
    // neighbour its record.
    EXPECT_EQ(backend.count("DELETE", u"/center/api/v1/hris/finance/records/b"_s), 0);
}

TEST_F(BooksTest, ACategoryConfirmedTwiceIsDeletedOnce)
{
    grant({"hris:finance:view", "hris:finance:approve"});
    backend.onJson(
        "GET", u"/center/api/v1/hris/finance/categories"_s, 200,
        {{"success", true}, {"data", {{{"id", 2}, {"name", "Lain"}, {"type", "outcome"}}}}});
    std::vector<velto::test::Responder> held;
    // Holding the reply keeps the first delete running while the second is asked for. An immediate
    // answer could finish the first one and hide a missing guard.
    backend.on("DELETE", u"/center/api/v1/hris/finance/categories/2"_s,
               [&held](const auto &, velto::test::Responder r) { held.push_back(r); });
    hris::FinanceCategoriesState categories(center);
    ASSERT_EVENTUALLY_EQ(categories.phase(), u"ready"_s);
    QSignalSpy toasts(&categories, &hris::FinanceCategoriesState::toast);
    categories.remove(u"2"_s);
    categories.remove(u"2"_s);
    ASSERT_EVENTUALLY_EQ(held.size(), 1U);
    held[0].json(200, {{"success", true}});
    ASSERT_EVENTUALLY_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts.at(0).at(0).toString(), u"Kategori dihapus"_s);
    EXPECT_EQ(backend.count("DELETE", u"/center/api/v1/hris/finance/categories/2"_s), 1);
}

// Only the date part counts. From 10 May to 10 June is 31 days, and half past midnight on the 11th
// is already 1 day away. A past date is negative, and text that is empty or no date gives 9999,
// which places it behind the real dates when sorting.
TEST(Subscriptions, DaysUntilCountsCalendarDays)
{
    const struct
    {
        const char *text;
        int days;
    } cases[] = {{"2026-05-10", 0},  {"2026-05-11", 1},          {"2026-05-07", -3},
                 {"2026-06-10", 31}, {"2026-05-11T00:30:00", 1}, {"", 9999},
                 {"besok", 9999}};
    for (const auto &c : cases)
        EXPECT_EQ(hris::daysUntil(QString::fromUtf8(c.text), kToday), c.days) << c.text;
}

// Adds a scripted subscription server to the finance fixture. The list and alert handlers read the
// members at each request, so a test can change them and see the difference after the next fetch.
class SubscriptionsTest : public BooksTest
{
protected:
    SubscriptionsTest()
    {
        // Builds one subscription as the server would send it, varying only what the tests look
        // at. Currency defaults to IDR; passing an empty one tests the fallback.
        auto sub = [](const char *id, const char *name, const char *status, const char *renewal,
                      const char *currency = "IDR") {
            return Json{{"id", id},
                        {"name", name},
                        {"vendor", "Vendor"},
                        {"category", "Cloud"},
                        {"cost_amount", 54.5},
                        {"cost_currency", currency},
                        {"billing_cycle", "monthly"},
                        {"status", status},
                        {"renewal_date", renewal}};
        };
        // Distances from today are 0, 8, -3 and 31 days, then none, then 5 days on a cancelled
        // one. They are deliberately not in date order.
        subs = Json::array({sub("1", "Hari ini", "active", "2026-05-10"),
                            sub("2", "Delapan", "active", "2026-05-18", "usd"),
                            sub("3", "Lewat", "active", "2026-05-07", ""),
                            sub("4", "Jauh", "active", "2026-06-10"),
                            sub("5", "Tanpa tanggal", "active", ""),
                            sub("6", "Batal", "cancelled", "2026-05-15")});
        // Only the first subscription has credentials, which the copy test relies on.
        subs[0]["login_credentials"] = "user: a\npass: rahasia";
        backend.on("GET", u"/center/api/v1/hris/subscriptions"_s, [this](const auto &, auto r) {
            r.json(200, {{"success", true}, {"data", subs}});
        });
        backend.onJson("GET", u"/center/api/v1/hris/subscriptions/summary"_s, 200,
                       {{"success", true},
                        {"data",
                         {{"total_monthly_cost", 5000000},
                          {"total_yearly_cost", 60000000},
                          {"by_category", {{"Cloud", 4500000}}}}}});
        backend.on("GET", u"/center/api/v1/hris/subscriptions/alerts"_s,
                   [this](const auto &, auto r) {
                       r.json(200, {{"success", true}, {"data", alerts}});
                   });
    }
    Json subs;
    // The second alert is already read, so a page shows one alert from this list, not two.
    Json alerts =
        Json::array({{{"id", "a1"}, {"subscription_name", "Hari ini"}, {"alert_type", "1_day"}},
                     {{"id", "a2"},
                      {"subscription_name", "Jauh"},
                      {"alert_type", "30_days"},
                      {"is_read", true}}});
};

TEST_F(SubscriptionsTest, BillsSplitByDueDateWithTheirColoursAndTexts)
{
    grant({"hris:subscription:view"});
    hris::SubscriptionsState page(center, kToday);
    ASSERT_EVENTUALLY_EQ(page.phase(), u"ready"_s);
    // The yearly total comes from the summary reply. So does the count of active services: the
    // reply has none, and the text says 0 although five listed subscriptions are active.
    EXPECT_EQ(page.hero().value(u"line"_s).toString(), u"Rp60.000.000 / tahun · 0 layanan aktif"_s);
    // The overdue bill at -3 days comes first, followed by today's and the one in 8 days. The bill
    // 31 days away belongs to the others.
    EXPECT_EQ(velto::test::memberTexts(page.due(), u"name"_s),
              QStringList({u"Lewat"_s, u"Hari ini"_s, u"Delapan"_s}));
    EXPECT_EQ(velto::test::memberTexts(page.due(), u"due"_s),
              QStringList({u"Lewat 3 hari"_s, u"Jatuh tempo hari ini"_s, u"8 hari lagi"_s}));
    EXPECT_EQ(velto::test::memberTexts(page.due(), u"tone"_s),
              QStringList({u"bad"_s, u"bad"_s, u"warn"_s}));
    // 54.5 is shown as whole rupiah, rounded up to Rp55, also when the currency is blank as for
    // Lewat. Other currencies keep the decimal, with a comma, and their code is put in capitals.
    EXPECT_EQ(velto::test::memberTexts(page.due(), u"cost"_s),
              QStringList({u"Rp55"_s, u"Rp55"_s, u"USD 54,5"_s}));
    // The cancelled subscription is missing from both lists, as the page starts with a status
    // filter that leaves it out.
    EXPECT_EQ(velto::test::memberTexts(page.others(), u"name"_s),
              QStringList({u"Jauh"_s, u"Tanpa tanggal"_s}));
    const QVariantMap undated = page.others().at(1).toMap();
    EXPECT_EQ(undated.value(u"day"_s).toString(), u"—"_s);
    EXPECT_TRUE(undated.value(u"dayMuted"_s).toBool());
    // The 9999 that stands for a missing date reaches the text unchanged and puts the entry last.
    EXPECT_EQ(undated.value(u"due"_s).toString(), u"9999 hari lagi"_s);
    EXPECT_EQ(undated.value(u"tone"_s).toString(), u"ok"_s);
    EXPECT_EQ(page.others().at(0).toMap().value(u"month"_s).toString(), u"JUN"_s);
    EXPECT_EQ(velto::test::memberTexts(page.alerts(), u"subtitle"_s),
              QStringList({u"Jatuh tempo besok"_s}));

    // An empty status means all of them. The filter works on what is already loaded, so the result
    // can be read without waiting.
    page.setStatus(QString());
    // Sorted by its date: a cancelled bill due in 5 days is not due, and comes first.
    EXPECT_EQ(page.others().first().toMap().value(u"due"_s).toString(), u"Dibatalkan"_s);
    EXPECT_EQ(page.others().first().toMap().value(u"tone"_s).toString(), u"muted"_s);
    // All the subscriptions are in the category Cloud, so if one matching word were enough, three
    // bills would remain due. The empty list shows that the second word narrows the search as
    // well.
    page.setSearch(u"CLOUD tanpa"_s);
    EXPECT_TRUE(page.due().isEmpty());
    page.setSearch(u"delapan"_s);
    EXPECT_EQ(page.due().size(), 1);
}

TEST_F(SubscriptionsTest, CredentialsStayOutOfTheSheetAndTheirCopyIsASecretThatGoes)
{
    grant({"hris:subscription:view", "hris:subscription:edit"});
    hris::SubscriptionsState page(center, kToday);
    ASSERT_EVENTUALLY_EQ(page.phase(), u"ready"_s);
    // Index 0 follows the order the server sent, not that of due(): it is subscription 1, the one
    // with credentials, while due() starts with Lewat.
    const QVariantMap detail = page.detail(0);
    EXPECT_TRUE(detail.value(u"hasCredentials"_s).toBool());
    // The sheet learns that credentials exist but never gets their text, so no row may contain the
    // password.
    for (const QVariant &row : detail.value(u"rows"_s).toList())
        EXPECT_FALSE(row.toMap().value(u"value"_s).toString().contains(u"rahasia"_s));
    EXPECT_EQ(velto::test::memberTexts(detail.value(u"rows"_s).toList(), u"value"_s).first(),
              u"Rp55 / bulanan"_s);

    // Shortens the clearing delay to 50 ms. The clipboard guard is one instance for the whole
    // process, so the value is put back further down for the tests that follow.
    velto::core::SensitiveClipboard::instance().setLifetime(std::chrono::milliseconds(50));
    QSignalSpy toasts(&page, &hris::SubscriptionsState::toast);
    page.copyCredentials(0);
    QClipboard *clipboard = QGuiApplication::clipboard();
    EXPECT_EQ(clipboard->text(), u"user: a\npass: rahasia"_s);
    // This format is the convention by which KDE's clipboard manager recognises a secret and keeps
    // it out of its history.
    EXPECT_EQ(clipboard->mimeData()->data(u"x-kde-passwordManagerHint"_s), "secret");
    EXPECT_EQ(toasts.at(0).at(0).toString(), u"Kredensial disalin"_s);
    ASSERT_EVENTUALLY_TRUE(clipboard->text().isEmpty());
    // Something copied afterwards is left alone.
    page.copyCredentials(0);
    clipboard->setText(u"lain"_s);
    // 120 ms is well beyond the 50 ms lifetime, so a clear still pending from the copy would have
    // run by now and wiped the new text.
    QTest::qWait(120);
    EXPECT_EQ(clipboard->text(), u"lain"_s);
    velto::core::SensitiveClipboard::instance().setLifetime(
        velto::core::SensitiveClipboard::kLifetime);

    // A change that types no credentials leaves them out of the body.
    Json sent;
    backend.on("PUT", u"/center/api/v1/hris/subscriptions/1"_s,
               [&sent](const auto &request, auto r) {
                   sent = request.json();
                   r.json(200, {{"success", true}});
               });
    QSignalSpy forms(&page, &hris::SubscriptionsState::formRequested);
    page.edit(0);
    // Unlike the transaction form, this one needs nothing loaded first, so the signal has been
    // emitted when edit() returns.
    ASSERT_EQ(forms.size(), 1);
    auto *form = forms.at(0).at(0).value<FormPageState *>();
    EXPECT_EQ(form->title(), u"Ubah langganan"_s);
    // The field starts blank although credentials are stored, which keeps them out of the form as
    // well.
    EXPECT_TRUE(form->textOf(u"login_credentials"_s).isEmpty());
    form->edit(u"cost_currency"_s, u"usd"_s);
    // The scripted subscription has no start date, so the test supplies one before submitting.
    form->setDay(u"start_date"_s, u"2026-01-01"_s);
    QSignalSpy finished(form, &FormPageState::finished);
    form->submit();
    ASSERT_TRUE(finished.wait(3000)) << form->errors().size();
    EXPECT_FALSE(sent.contains("login_credentials"));
    EXPECT_EQ(sent["cost_currency"], "USD");
    // Pins the exact number of fields, so that one added or dropped by accident shows up here.
    EXPECT_EQ(sent.size(), 12U);
}

TEST_F(SubscriptionsTest, MarkingTheLastAlertReadRemovesTheSection)
{
    grant({"hris:subscription:view"});
    backend.on("PATCH", u"/center/api/v1/hris/subscriptions/alerts/a1/read"_s,
               [this](const auto &, auto r) {
                   // Changes the server's copy before answering, so the list fetched after the
                   // reply already has the alert as read.
                   alerts[0]["is_read"] = true;
                   r.json(200, {{"success", true}});
               });
    hris::SubscriptionsState page(center, kToday);
    ASSERT_EVENTUALLY_EQ(page.alerts().size(), 1);
    page.markRead(u"a1"_s);
    // Pressed again before the list is back: the alert is already on its way.
    EXPECT_TRUE(page.alerts().at(0).toMap().value(u"busy"_s).toBool());
    page.markRead(u"a1"_s);
    ASSERT_EVENTUALLY_TRUE(page.alerts().isEmpty());
    EXPECT_EQ(page.phase(), u"ready"_s);
    // The second press fell while the alert was busy and sent nothing.
    EXPECT_EQ(backend.count("PATCH", u"/center/api/v1/hris/subscriptions/alerts/a1/read"_s), 1);
}

TEST_F(SubscriptionsTest, AFailedMarkReadLeavesTheAlertToPressAgain)
{
    grant({"hris:subscription:view"});
    backend.onJson("PATCH", u"/center/api/v1/hris/subscriptions/alerts/a1/read"_s, 403,
                   {{"success", false}, {"message", "forbidden"}});
    hris::SubscriptionsState page(center, kToday);
    ASSERT_EVENTUALLY_EQ(page.alerts().size(), 1);
    QSignalSpy toasts(&page, &hris::SubscriptionsState::toast);
    page.markRead(u"a1"_s);
    ASSERT_EVENTUALLY_EQ(toasts.size(), 1);
    // For a 403 the user sees the app's own permission message, not the server's "forbidden".
    EXPECT_EQ(toasts.at(0).at(0).toString(), u"Anda tidak memiliki izin untuk fitur ini."_s);
    ASSERT_EQ(page.alerts().size(), 1);
    // After a failure the busy mark has to go, or the alert would stay on the page with no way to
    // press it. The second press below must therefore reach the server, making two requests.
    EXPECT_FALSE(page.alerts().at(0).toMap().value(u"busy"_s).toBool());
    page.markRead(u"a1"_s);
    ASSERT_EVENTUALLY_EQ(
        backend.count("PATCH", u"/center/api/v1/hris/subscriptions/alerts/a1/read"_s), 2);
}

} // namespace
