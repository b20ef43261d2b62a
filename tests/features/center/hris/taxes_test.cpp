/*
 * Checks the tax register, from its shared text helpers to the states behind the list, detail and
 * form screens, against a scripted backend. A test sets the rights with grant, alters the canned
 * answers, builds a state object and calls it as the screen would. Answers arrive asynchronously,
 * so the tests wait for a row count, a phase, a text or a signal before they compare. What they
 * compare is either the Indonesian display text or the queries and JSON bodies the backend
 * recorded. The fixtures' handlers read their members when a request comes in, so a member has to
 * be changed before the call that sends the request.
 */
#include "core/json_variant.h"
#include "features/center/core/center_api.h"
#include "features/center/core/paged_list_model.h"
#include "features/center/hris/tax_detail_state.h"
#include "features/center/hris/tax_form_state.h"
#include "features/center/hris/tax_records.h"
#include "features/center/hris/taxes_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/features/center/center_fixture.h"
#include "tests/support/through_qml.h"
#include "tests/support/wait.h"

#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::core::Json;
using velto::test::memberTexts;
namespace hris = velto::center::hris;
namespace tax = velto::center::hris::tax;

namespace {

// Early January on purpose of the date arithmetic: the previous month is December 2025, so the
// defaults cross a year boundary, while the 15th of January still lies ahead.
const QDate kTaxToday(2026, 1, 10);
const QString kTaxes = u"/center/api/v1/hris/finance/taxes"_s;
const QString kTaxSummary = u"/center/api/v1/hris/finance/taxes/summary"_s;

// The base class is constructed before the members, so *client already exists when center is built
// from it, and signIn runs after both. Keep that order if members are added.
class TaxesTest : public velto::test::ApiTest
{
protected:
    TaxesTest() : center(*client) { signIn(); }

    // Scripts the session answer with these permissions, then reloads the session and waits for
    // it, so the rights are in place when the call returns. A later call replaces the earlier
    // answer, which lets a loop go through several sets of rights.
    void grant(const Json &permissions)
    {
        backend.onJson(
            "GET", u"/center/api/v1/auth/me"_s, 200,
            {{"success", true}, {"data", {{"user", {{"id", 101}}}, {"permissions", permissions}}}});
        velto::test::await(center.loadSession());
    }
    // The queries of every request to a path, in order.
    [[nodiscard]] std::vector<QUrlQuery> queries(const QString &path) const
    {
        std::vector<QUrlQuery> out;
        for (const auto &request : backend.requests())
            if (request.path == path)
                out.push_back(request.query);
        return out;
    }
    // The list pages asked for (the overdue count goes to the same path with one row a page).
    [[nodiscard]] std::vector<QUrlQuery> listQueries() const
    {
        // The result is empty until a page of 20 has been requested, and calling back() on an
        // empty vector is undefined, so a test must first wait for the rows to arrive. The "20"
        // has to match the page size the list asks for.
        std::vector<QUrlQuery> out;
        for (const QUrlQuery &q : queries(kTaxes))
            if (q.queryItemValue(u"per_page"_s) == u"20"_s)
                out.push_back(q);
        return out;
    }
    // Turns a query into sorted "key=value" texts, so a comparison does not depend on the order in
    // which the parameters were added, yet still fails on an extra or a missing one.
    [[nodiscard]] static QStringList keys(const QUrlQuery &query)
    {
        QStringList out;
        for (const auto &[key, value] : query.queryItems())
            out.append(key + u'=' + value);
        out.sort();
        return out;
    }

    // Drops the entries whose text form is empty. A filter of month "3" and year "" becomes month
    // "3" alone, so it can be compared with what reaches the server.
    [[nodiscard]] static QVariantMap filled(const QVariantMap &filter)
    {
        QVariantMap out;
        for (auto it = filter.cbegin(); it != filter.cend(); ++it)
            if (!it.value().toString().isEmpty())
                out.insert(it.key(), it.value());
        return out;
    }

    CenterApi center;
};

TEST(TaxRecords, SharedTexts)
{
    // The last three rows pin the fallback: an unknown code such as "pbb" is shown as it stands,
    // an empty one becomes a dash, and both take the tone and icon of "lainnya".
    const struct
    {
        const char *code;
        QString label;
        QString tone;
        QString icon;
    } types[] = {{"pph21", u"PPh 21"_s, u"info"_s, u"badge"_s},
                 {"pph4_2", u"PPh 4(2)"_s, u"accentCareers"_s, u"home_work"_s},
                 {"ppn", u"PPN"_s, u"accent"_s, u"receipt_long"_s},
                 {"lainnya", u"Lainnya"_s, u"kraftDark"_s, u"account_balance"_s},
                 {"pbb", u"pbb"_s, u"kraftDark"_s, u"account_balance"_s},
                 {"", u"—"_s, u"kraftDark"_s, u"account_balance"_s}};
    for (const auto &t : types) {
        const QString code = QString::fromUtf8(t.code);
        EXPECT_EQ(tax::typeLabel(code), t.label) << t.code;
        EXPECT_EQ(tax::typeTone(code), t.tone) << t.code;
        EXPECT_EQ(tax::typeIcon(code), t.icon) << t.code;
    }
    // The order matters here: the summary cards on the list page follow it, and the tests address
    // those cards by index.
    EXPECT_EQ(memberTexts(tax::types(), u"value"_s),
              QStringList({u"pph21"_s, u"pph23"_s, u"pph4_2"_s, u"ppn"_s, u"lainnya"_s}));

    // A month may come as a number or as numeric text. Outside 1 to 12, or when it is no number,
    // it is left out: 13 with 2025 gives "2025", not a wrapped month. Without a year the month
    // name stands alone, and with neither the text is empty.
    const struct
    {
        Json month;
        Json year;
        QString period;
    } periods[] = {
        {3, 2025, u"Maret 2025"_s}, {"3", 2025, u"Maret 2025"_s}, {12, "2025", u"Desember 2025"_s},
        {0, 2025, u"2025"_s},       {13, 2025, u"2025"_s},        {Json(), 2025, u"2025"_s},
        {"Maret", 2025, u"2025"_s}, {3, Json(), u"Maret"_s},      {Json(), Json(), QString()}};
    for (const auto &p : periods)
        EXPECT_EQ(tax::taxPeriod(p.month, p.year), p.period) << p.month.dump() << p.year.dump();

    // The decimal mark is a comma and no zeros are padded on: 0.5 gives "0,5%", 11 gives "11%".
    EXPECT_EQ(tax::rateText(11), u"11%"_s);
    EXPECT_EQ(tax::rateText(0.5), u"0,5%"_s);
    EXPECT_EQ(tax::rateText(2.65), u"2,65%"_s);
    // The ending is compared without regard to case and after the query is cut off, so
    // "bukti.JPG?v=2" is an image while "a.pdf?x=.png" is not. A bare "png" has no dot and
    // therefore no ending.
    EXPECT_TRUE(tax::isImageUrl(u"/files/bukti.JPG?v=2"_s));
    EXPECT_TRUE(tax::isImageUrl(u"scan.heic"_s));
    EXPECT_FALSE(tax::isImageUrl(u"BUKTI.PDF"_s));
    EXPECT_FALSE(tax::isImageUrl(u"a.pdf?x=.png"_s));
    EXPECT_FALSE(tax::isImageUrl(u"png"_s));
    EXPECT_EQ(tax::payPill(u"paid"_s),
              QVariantMap({{u"text"_s, u"Sudah setor"_s}, {u"tone"_s, u"ok"_s}}));
    // The status is compared exactly, so "Paid" with a capital counts as not paid.
    EXPECT_EQ(tax::payPill(u"Paid"_s).value(u"text"_s).toString(), u"Belum setor"_s);
    EXPECT_EQ(tax::repPill(u"reported"_s).value(u"text"_s).toString(), u"Sudah lapor"_s);
    EXPECT_EQ(tax::repPill(QString()),
              QVariantMap({{u"text"_s, u"Belum lapor"_s}, {u"tone"_s, u"warn"_s}}));
}

// A register with a summary per type and an overdue count, as the server keeps them.
class TaxesListTest : public TaxesTest
{
protected:
    // The handlers capture this and look at rows, summary, overdue and summaryStatus for each
    // request. A test can therefore change a member and call refresh, without registering a
    // handler again.
    TaxesListTest()
    {
        // One path serves two requests, told apart by per_page: 1 gets no rows and the overdue
        // number as the total, any other size gets the rows and their number. The row count is
        // wrapped in Json so that both branches of the conditional have the same type.
        backend.on("GET", kTaxes, [this](const auto &request, auto r) {
            const bool count = request.query.queryItemValue(u"per_page"_s) == u"1"_s;
            r.json(200, {{"success", true},
                         {"data", count ? Json::array() : rows},
                         {"meta", {{"total", count ? overdue : Json(rows.size())}}}});
        });
        backend.on("GET", kTaxSummary, [this](const auto &, auto r) {
            if (summaryStatus != 200)
                r.json(summaryStatus, {{"success", false}});
            else
                r.json(200, {{"success", true}, {"data", summary}});
        });
    }

    // Three degrees of completeness. The first record has what a card shows, with a timestamp as
    // due date. The second has a text id, an unknown type, no counterparty and "true" as text
    // rather than a boolean. The third has nothing but an id and a type, which forces the last
    // fallback for the title.
    Json rows = Json::array({{{"id", 7},
                              {"tax_type", "pph23"},
                              {"period_month", 12},
                              {"period_year", 2025},
                              {"counterparty_name", "PT Contoh"},
                              {"description", "Jasa konsultan"},
                              {"amount", 2500000},
                              {"due_date", "2026-01-15T00:00:00Z"},
                              {"is_overdue", true},
                              {"payment_status", "paid"},
                              {"report_status", "unreported"},
                              {"proof_url", "/files/bukti.pdf"}},
                             {{"id", "t-2"},
                              {"tax_type", "pbb"},
                              {"description", "Bumi"},
                              {"payment_status", "unpaid"},
                              {"is_overdue", "true"}},
                             {{"id", 3}, {"tax_type", "ppn"}}});
    // The ppn and pbb rows lack the unpaid and unreported fields, which then count as zero. The
    // pbb row has a type without a card of its own.
    Json summary = Json::array({{{"tax_type", "pph21"},
                                 {"total_amount", 1000000},
                                 {"unpaid_amount", 250000},
                                 {"unreported_count", 1},
                                 {"count", 2}},
                                {{"tax_type", "ppn"}, {"total_amount", 500000}, {"count", 1}},
                                {{"tax_type", "pbb"}, {"total_amount", 1}, {"count", 1}}});
    Json overdue = 3;
    int summaryStatus = 200;
};

TEST_F(TaxesListTest, SummaryCardsAndTheOverdueBanner)
{
    grant({"hris:finance:view"});
    // Building the state is enough to start the list, summary and count requests; no refresh is
    // called. That is why rights and answers are set up before this line.
    hris::TaxesScreenState page(center, kTaxToday);
    ASSERT_EVENTUALLY_TRUE(page.hasSummary());
    ASSERT_EVENTUALLY_EQ(page.list()->rowCount(), 3);
    EXPECT_FALSE(page.canCreate());

    // The first view: this year, all months, types and statuses.
    EXPECT_EQ(keys(listQueries().back()),
              QStringList({u"page=1"_s, u"per_page=20"_s, u"year=2026"_s}));
    EXPECT_EQ(keys(queries(kTaxSummary).back()), QStringList({u"year=2026"_s}));

    const QVariantMap s = page.summary();
    EXPECT_EQ(s.value(u"heading"_s).toString(), u"KEWAJIBAN PAJAK · TAHUN 2026"_s);
    // The total is 1.000.000 + 500.000 + 1, and the 4 records below are 2 + 1 + 1. The pbb row is
    // thus part of the totals even though no card shows it.
    EXPECT_EQ(s.value(u"total"_s).toString(), u"Rp1.500.001"_s);
    EXPECT_EQ(s.value(u"records"_s).toString(), u"4 catatan"_s);
    EXPECT_EQ(s.value(u"unpaid"_s).toString(), u"Rp250.000"_s);
    EXPECT_TRUE(s.value(u"unpaidOpen"_s).toBool());
    EXPECT_EQ(s.value(u"unreported"_s).toString(), u"1 catatan"_s);
    const QVariantList cards = s.value(u"cards"_s).toList();
    // One card per known type, whatever rows the server sent: pbb adds none, and pph23, which has
    // no row, still gets one with a count of 0.
    ASSERT_EQ(cards.size(), 5);
    EXPECT_EQ(memberTexts(cards, u"code"_s),
              QStringList({u"pph21"_s, u"pph23"_s, u"pph4_2"_s, u"ppn"_s, u"lainnya"_s}));
    EXPECT_EQ(memberTexts(cards, u"count"_s),
              QStringList({u"2"_s, u"0"_s, u"0"_s, u"1"_s, u"0"_s}));
    // Cards use a shortened amount, so 250.000 reads "Rp250 rb", while the figure above them
    // spells it out as "Rp250.000".
    EXPECT_EQ(cards[0].toMap().value(u"unpaid"_s).toString(), u"Belum setor Rp250 rb"_s);
    EXPECT_EQ(cards[0].toMap().value(u"unreported"_s).toString(), u"Belum lapor 1"_s);
    // A type without a summary row.
    const QVariantMap none = cards[1].toMap();
    EXPECT_EQ(none.value(u"total"_s).toString(), u"Rp0"_s);
    EXPECT_EQ(none.value(u"unpaid"_s).toString(), u"Semua sudah setor"_s);
    EXPECT_EQ(none.value(u"unreported"_s).toString(), u"Semua sudah lapor"_s);
    EXPECT_FALSE(none.value(u"unpaidOpen"_s).toBool());

    EXPECT_TRUE(page.showOverdue());
    EXPECT_EQ(page.overdueTitle(), u"3 kewajiban lewat jatuh tempo"_s);
    EXPECT_EQ(page.overdueLine(),
              u"Belum disetor/dilapor padahal sudah jatuh tempo · ketuk untuk melihat"_s);

    // The first row carries the complete case: period month 12 and year 2025 become "Desember
    // 2025", and the due date's timestamp is cut to its day.
    const QVariantMap card = page.card(0);
    EXPECT_EQ(card.value(u"typeLabel"_s).toString(), u"PPh 23"_s);
    EXPECT_EQ(card.value(u"period"_s).toString(), u"Desember 2025"_s);
    EXPECT_EQ(card.value(u"title"_s).toString(), u"PT Contoh"_s);
    EXPECT_EQ(card.value(u"description"_s).toString(), u"Jasa konsultan"_s);
    EXPECT_EQ(card.value(u"pay"_s).toMap().value(u"text"_s).toString(), u"Sudah setor"_s);
    EXPECT_EQ(card.value(u"rep"_s).toMap().value(u"text"_s).toString(), u"Belum lapor"_s);
    EXPECT_TRUE(card.value(u"proof"_s).toBool());
    EXPECT_TRUE(card.value(u"overdue"_s).toBool());
    EXPECT_EQ(card.value(u"due"_s).toString(), u"15 Jan 2026"_s);
    // Without a counterparty the description is the title; only the value true is overdue.
    const QVariantMap other = page.card(1);
    EXPECT_EQ(other.value(u"title"_s).toString(), u"Bumi"_s);
    EXPECT_EQ(other.value(u"description"_s).toString(), QString());
    EXPECT_EQ(other.value(u"typeLabel"_s).toString(), u"pbb"_s);
    EXPECT_EQ(other.value(u"tone"_s).toString(), u"kraftDark"_s);
    EXPECT_FALSE(other.value(u"overdue"_s).toBool());
    EXPECT_EQ(other.value(u"period"_s).toString(), QString());
    EXPECT_EQ(other.value(u"due"_s).toString(), QString());
    // With neither counterparty nor description the type label becomes the title.
    EXPECT_EQ(page.card(2).value(u"title"_s).toString(), u"PPN"_s);
    // With three rows, index 3 lies just past the end. It must give an empty map rather than read
    // out of range.
    EXPECT_TRUE(page.card(3).isEmpty());
}

TEST_F(TaxesListTest, FiltersReachTheListAndOnlyThePeriodReachesTheSummary)
{
    grant({"hris:finance:view", "hris:finance:create"});
    hris::TaxesScreenState page(center, kTaxToday);
    ASSERT_EVENTUALLY_EQ(page.list()->rowCount(), 3);
    EXPECT_TRUE(page.canCreate());

    // A month with all years: "month" alone, and the heading names the month alone.
    page.choose(u"month"_s, u"3"_s);
    // An empty value means all years, and "year" then leaves the query altogether instead of being
    // sent blank.
    page.choose(u"year"_s, QString());
    page.setType(u"ppn"_s);
    page.figure(u"unpaid"_s);
    page.chip(u"overdue"_s);
    // The search is trimmed before it is sent: the queries below carry "contoh" without the
    // spaces.
    page.setSearch(u"  contoh "_s);
    // The refreshes race over several connections: the search, set last, marks the last round.
    const auto searched = [this](const QString &path, const char *perPage) {
        // Each match overwrites out, so the last recorded request with a search wins. A null
        // perPage skips the page size test, which the summary needs because its query has no
        // per_page.
        QStringList out;
        for (const QUrlQuery &q : queries(path))
            if (q.hasQueryItem(u"search"_s) &&
                (!perPage || q.queryItemValue(u"per_page"_s) == QLatin1String(perPage)))
                out = keys(q);
        return out;
    };
    // The list, the count and the summary are separate requests. Comparing before the three of
    // them have arrived would read an empty list for the one still on its way.
    ASSERT_EVENTUALLY_TRUE(!searched(kTaxes, "20").isEmpty() && !searched(kTaxes, "1").isEmpty() &&
                           !searched(kTaxSummary, nullptr).isEmpty());
    EXPECT_EQ(searched(kTaxes, "20"),
              QStringList({u"month=3"_s, u"overdue=true"_s, u"page=1"_s, u"payment_status=unpaid"_s,
                           u"per_page=20"_s, u"search=contoh"_s, u"tax_type=ppn"_s}));
    // The search goes along with the period, but type, payment status and the overdue toggle stay
    // out. Choosing ppn therefore does not narrow the figures on the other cards.
    EXPECT_EQ(searched(kTaxSummary, nullptr), QStringList({u"month=3"_s, u"search=contoh"_s}));
    // The count shares month and search with the list but leaves out type and payment status, so
    // the number in the banner is not reduced by those two filters.
    EXPECT_EQ(searched(kTaxes, "1"), QStringList({u"month=3"_s, u"overdue=true"_s, u"page=1"_s,
                                                  u"per_page=1"_s, u"search=contoh"_s}));
    // Blank values are dropped on the way out, like the list's.
    EXPECT_EQ(filled(page.exportFilter()), QVariantMap({{u"month"_s, u"3"_s},
                                                        {u"search"_s, u"contoh"_s},
                                                        {u"tax_type"_s, u"ppn"_s},
                                                        {u"payment_status"_s, u"unpaid"_s},
                                                        {u"overdue"_s, u"true"_s}}));
    // The requests have been recorded by now, but their answers may not have been handled yet, so
    // the heading is waited for.
    ASSERT_EVENTUALLY_EQ(page.summary().value(u"heading"_s).toString(),
                         u"KEWAJIBAN PAJAK · Maret"_s);
    // A chip shows the chosen value, or a text for its open state: month 3 reads "Maret" and the
    // empty year "Semua tahun".
    EXPECT_EQ(memberTexts(page.periodChips(), u"label"_s),
              QStringList({u"Maret"_s, u"Semua tahun"_s, u"Bulan ini"_s}));
    EXPECT_EQ(memberTexts(page.statusChips(), u"label"_s),
              QStringList({u"Belum setor"_s, u"Status lapor"_s, u"Lewat jatuh tempo"_s}));
    EXPECT_EQ(page.statusChips().at(2).toMap().value(u"icon"_s).toString(), u"check"_s);
    EXPECT_EQ(page.emptyMessage(), u"Tidak ada kewajiban yang lewat jatuh tempo. Mantap!"_s);
    EXPECT_EQ(page.overdueLine(), u"Menampilkan yang terlambat · ketuk untuk semua"_s);
    EXPECT_TRUE(
        page.summary().value(u"cards"_s).toList().at(3).toMap().value(u"selected"_s).toBool());

    // The two figures each take one status and clear the other.
    page.figure(u"unreported"_s);
    EXPECT_EQ(page.exportFilter().value(u"report_status"_s).toString(), u"unreported"_s);
    EXPECT_EQ(page.exportFilter().value(u"payment_status"_s).toString(), QString());
    page.figure(u"unpaid"_s);
    EXPECT_EQ(page.exportFilter().value(u"payment_status"_s).toString(), u"unpaid"_s);
    EXPECT_EQ(page.exportFilter().value(u"report_status"_s).toString(), QString());

    // The selected type card clears the type; the selected chip keeps it.
    page.setType(u"ppn"_s);
    EXPECT_EQ(page.typeFilter(), u"ppn"_s);
    page.toggleType(u"ppn"_s);
    EXPECT_EQ(page.typeFilter(), QString());
    page.toggleType(u"pph21"_s);
    EXPECT_EQ(page.typeFilter(), u"pph21"_s);

    // "Bulan ini" is active only while month and year are both today's.
    page.chip(u"thisMonth"_s);
    // Index 2 is "Bulan ini". The chip has set month and year to those of kTaxToday, January 2026.
    EXPECT_TRUE(page.periodChips().at(2).toMap().value(u"active"_s).toBool());
    EXPECT_EQ(page.periodChips().at(0).toMap().value(u"label"_s).toString(), u"Januari"_s);
    // The month stays January and the year alone changes, which must be enough to switch the chip
    // off.
    page.choose(u"year"_s, u"2025"_s);
    EXPECT_FALSE(page.periodChips().at(2).toMap().value(u"active"_s).toBool());
    EXPECT_EQ(memberTexts(page.choices(u"pay"_s), u"label"_s),
              QStringList({u"Semua"_s, u"Belum setor"_s, u"Sudah setor"_s}));
    // Twelve months plus the entry for all months at index 0. January is therefore index 1, the
    // one checked next.
    EXPECT_EQ(page.choices(u"month"_s).size(), 13);
    EXPECT_TRUE(page.choices(u"month"_s).at(1).toMap().value(u"selected"_s).toBool());

    // Overdue toggle on with nothing overdue: the banner stays, reads so, and a tap ends it.
    overdue = 0;
    // Changing the member alone does nothing to the page; the new count of 0 has to be fetched.
    page.refresh();
    ASSERT_EVENTUALLY_EQ(page.overdueTitle(), u"Tidak ada yang lewat jatuh tempo"_s);
    EXPECT_TRUE(page.showOverdue());
    page.chip(u"overdue"_s);
    EXPECT_FALSE(page.overdueOnly());
    // The count is 0, so it was the toggle that kept the banner visible. With the toggle off
    // nothing holds it any more.
    EXPECT_FALSE(page.showOverdue());
    EXPECT_EQ(page.emptyMessage(),
              u"Catat PPh dan PPN per masa agar setor & lapor tidak terlewat."_s);
}

TEST_F(TaxesListTest, AFailedSummaryIsSilentAndKeepsTheLastOne)
{
    grant({"hris:finance:view"});
    // Set before the page is built, because building it sends the first summary request.
    summaryStatus = 500;
    hris::TaxesScreenState page(center, kTaxToday);
    // Checked before any wait, while the summary request is still open: at this point the page
    // shows its skeleton, not zeros.
    EXPECT_FALSE(page.hasSummary());
    // The first failure replaces the skeleton with an all-zero summary.
    ASSERT_EVENTUALLY_TRUE(page.hasSummary());
    EXPECT_EQ(page.summary().value(u"total"_s).toString(), u"Rp0"_s);
    EXPECT_EQ(page.summary().value(u"records"_s).toString(), u"0 catatan"_s);
    ASSERT_EVENTUALLY_EQ(page.list()->rowCount(), 3);

    summaryStatus = 200;
    page.refresh();
    ASSERT_EVENTUALLY_EQ(page.summary().value(u"total"_s).toString(), u"Rp1.500.001"_s);
    ASSERT_EVENTUALLY_EQ(page.overdueTitle(), u"3 kewajiban lewat jatuh tempo"_s);
    // A later failure leaves the last summary and count in place.
    summaryStatus = 500;
    // The count request itself still succeeds and would deliver 9, but the title has to stay at 3.
    // A count is not taken over from a round whose summary failed, so the two figures never come
    // from different rounds here.
    overdue = 9;
    // Taken before the refresh, so that the wait below ends on a new request and not on one of the
    // earlier rounds.
    const auto asked = queries(kTaxSummary).size();
    page.refresh();
    ASSERT_EVENTUALLY_TRUE(queries(kTaxSummary).size() > asked);
    ASSERT_EVENTUALLY_EQ(page.list()->rowCount(), 3);
    // That nothing changes cannot be waited for. The pause gives the failed answer time to be
    // handled, so that a wrong update would show up in the checks below.
    QTest::qWait(50);
    EXPECT_EQ(page.summary().value(u"total"_s).toString(), u"Rp1.500.001"_s);
    EXPECT_EQ(page.overdueTitle(), u"3 kewajiban lewat jatuh tempo"_s);
}

TEST_F(TaxesListTest, ASummaryOfAnOlderRefreshIsDropped)
{
    grant({"hris:finance:view"});
    // Keeps the responders instead of answering, so the requests stay open and the test decides in
    // which order they are answered.
    std::vector<velto::test::Responder> held;
    backend.on("GET", kTaxSummary, [&held](const auto &, auto r) { held.push_back(r); });
    hris::TaxesScreenState page(center, kTaxToday);
    // Waiting here before the year is changed fixes the order: held[0] belongs to the request for
    // 2026 and held[1] to the one for 2025.
    ASSERT_EVENTUALLY_EQ(held.size(), 1u);
    page.choose(u"year"_s, u"2025"_s);
    ASSERT_EVENTUALLY_EQ(held.size(), 2u);
    held[1].json(200, {{"success", true},
                       {"data", {{{"tax_type", "ppn"}, {"total_amount", 2000}, {"count", 1}}}}});
    ASSERT_EVENTUALLY_EQ(page.summary().value(u"total"_s).toString(), u"Rp2.000"_s);
    // The first request's answer comes last, with other figures: it is not shown.
    held[0].json(200, {{"success", true},
                       {"data", {{{"tax_type", "ppn"}, {"total_amount", 9}, {"count", 1}}}}});
    ASSERT_EVENTUALLY_EQ(backend.count("GET", kTaxSummary), 2);
    // Time for the late answer to be handled. If it were accepted, the total would turn from
    // Rp2.000 into Rp9.
    QTest::qWait(100);
    EXPECT_EQ(page.summary().value(u"total"_s).toString(), u"Rp2.000"_s);
    // The heading must fit the figures, so it too follows the newer request.
    EXPECT_EQ(page.summary().value(u"heading"_s).toString(), u"KEWAJIBAN PAJAK · TAHUN 2025"_s);
}

// One record on the detail page, its marks changed through the status call.
class TaxDetailTest : public TaxesTest
{
protected:
    // The id "t/1" contains a slash. It has to reach the server as %2F, or it would split into two
    // path segments and miss these handlers. For the status call a number in statusAnswer is sent
    // as a failing HTTP status, and any other value as the data of a success.
    TaxDetailTest()
    {
        backend.on("GET", kTaxes + u"/t%2F1"_s, [this](const auto &, auto r) {
            r.json(200, {{"success", true}, {"data", record}});
        });
        backend.on("PATCH", kTaxes + u"/t%2F1/status"_s, [this](const auto &request, auto r) {
            bodies.push_back(request.json());
            if (statusAnswer.is_number())
                r.json(statusAnswer.get<int>(), {{"success", false}, {"message", "gagal"}});
            else
                r.json(200, {{"success", true}, {"data", statusAnswer}});
        });
    }

    // The amount agrees with the calculation: 1.000.000 × 2,65% = 26.500. Tests that want a
    // hand-typed amount have to change it.
    Json record = {{"id", "t/1"},
                   {"tax_type", "pph23"},
                   {"period_month", 3},
                   {"period_year", 2025},
                   {"amount", 26500},
                   {"tax_base", 1000000},
                   {"rate_percent", 2.65},
                   {"payment_status", "unpaid"},
                   {"report_status", "unreported"}};
    // An empty object has no "id", so by default a status change makes the page load the record
    // again.
    Json statusAnswer = Json::object();
    std::vector<Json> bodies;
};

TEST_F(TaxDetailTest, ActionsAndMenuFollowTheStatusAndTheRights)
{
    // An open status offers an action and a set one offers its way back in the menu; both need the
    // edit right. Paid but unreported gives the action "report" and the entry that undoes the
    // payment. Deleting depends on its own right, so it can appear without the edit entries, and
    // the view right alone leaves both lists empty.
    const struct
    {
        Json permissions;
        const char *pay;
        const char *rep;
        QString actions;
        QStringList menu;
    } cases[] = {
        {{"hris:finance:edit", "hris:finance:delete"},
         "unpaid",
         "unreported",
         u"both"_s,
         {u"Ubah catatan"_s, u"Hapus"_s}},
        {{"hris:finance:edit"},
         "paid",
         "unreported",
         u"report"_s,
         {u"Ubah catatan"_s, u"Kembalikan ke belum setor"_s}},
        {{"hris:finance:edit"},
         "unpaid",
         "reported",
         u"pay"_s,
         {u"Ubah catatan"_s, u"Kembalikan ke belum lapor"_s}},
        {{"hris:finance:edit", "hris:finance:delete"},
         "paid",
         "reported",
         QString(),
         {u"Ubah catatan"_s, u"Kembalikan ke belum setor"_s, u"Kembalikan ke belum lapor"_s,
          u"Hapus"_s}},
        {{"hris:finance:delete"}, "unpaid", "unreported", QString(), {u"Hapus"_s}},
        {{"hris:finance:view"}, "unpaid", "unreported", QString(), {}},
    };
    for (const auto &c : cases) {
        grant(c.permissions);
        // Both marks are set before setRecordId, which starts the load; the handler sends the
        // record as it is when the request arrives.
        record["payment_status"] = c.pay;
        record["report_status"] = c.rep;
        hris::TaxDetailState detail(center);
        detail.setRecordId(u"t/1"_s);
        ASSERT_EVENTUALLY_EQ(detail.phase(), u"ready"_s);
        EXPECT_EQ(detail.actions(), c.actions) << c.permissions.dump() << c.pay << c.rep;
        EXPECT_EQ(memberTexts(detail.menu(), u"label"_s), c.menu)
            << c.permissions.dump() << c.pay << c.rep;
    }
}

TEST_F(TaxDetailTest, HeroAndSectionsShowTheCalculation)
{
    grant({"hris:finance:edit"});
    // Differs from the calculated 1.000.000 × 11% = 110.000, which is what brings up the note
    // about a manual amount further down.
    record["amount"] = 100000;
    record["tax_base"] = 1000000;
    record["rate_percent"] = 11;
    record["payment_status"] = "paid";
    record["is_overdue"] = true;
    record["due_date"] = "2025-04-15";
    record["ntpn"] = "AB12";
    record["proof_url"] = "/files/tax/bukti.JPG?v=2";
    hris::TaxDetailState detail(center);
    // Before a record is loaded there is no type or period to name, so a general title stands in.
    EXPECT_EQ(detail.title(), u"Pajak"_s);
    detail.setRecordId(u"t/1"_s);
    ASSERT_EVENTUALLY_EQ(detail.phase(), u"ready"_s);
    EXPECT_EQ(detail.title(), u"PPh 23 · Maret 2025"_s);
    const QVariantMap hero = detail.hero();
    EXPECT_EQ(hero.value(u"tag"_s).toString(), u"PPH 23 · MARET 2025"_s);
    EXPECT_EQ(hero.value(u"amount"_s).toString(), u"Rp100.000"_s);
    EXPECT_EQ(hero.value(u"calc"_s).toString(), u"DPP Rp1.000.000 × 11%"_s);
    // Paid without a payment date.
    EXPECT_EQ(hero.value(u"pay"_s).toString(), u"Sudah · —"_s);
    EXPECT_EQ(hero.value(u"rep"_s).toString(), u"Belum lapor"_s);
    EXPECT_EQ(hero.value(u"due"_s).toString(), u"Jatuh tempo 15 Apr 2025"_s);
    EXPECT_TRUE(hero.value(u"overdue"_s).toBool());
    const QVariantList sections = detail.sections();
    // The calculation comes first and is there because the record has a tax base; without one the
    // list shrinks to two and starts with the payment section.
    ASSERT_EQ(sections.size(), 3);
    const QVariantMap calc = sections[0].toMap();
    EXPECT_EQ(calc.value(u"title"_s).toString(), u"Perhitungan"_s);
    EXPECT_EQ(memberTexts(calc.value(u"rows"_s).toList(), u"value"_s),
              QStringList({u"Rp1.000.000"_s, u"11%"_s, u"Rp100.000"_s}));
    EXPECT_EQ(calc.value(u"note"_s).toString(),
              u"Nominal diisi manual (hitungan otomatis Rp110.000)."_s);
    // The payment date has a row because the record is paid, even though the date itself is
    // missing. There is no row for a report date, as the record is not reported.
    EXPECT_EQ(memberTexts(sections[1].toMap().value(u"rows"_s).toList(), u"label"_s),
              QStringList({u"Status setor"_s, u"Tanggal setor"_s, u"NTPN"_s, u"Status lapor"_s}));
    // Without a stored file name, the last part of the URL is used, query included. The type is
    // still recognised as an image, since the query is ignored for the ending.
    EXPECT_EQ(detail.proofRequest(),
              QVariantMap({{u"path"_s, CenterApi::filePath(u"/files/tax/bukti.JPG?v=2"_s)},
                           {u"fileName"_s, u"bukti.JPG?v=2"_s},
                           {u"mime"_s, u"image/*"_s},
                           {u"query"_s, QVariantMap()}}));
    EXPECT_EQ(detail.deleteMessage(),
              u"PPh 23 Maret 2025 · Rp100.000 akan dihapus beserta buktinya."_s);

    // The computed amount leaves no note; a base of 0 shows the rate alone and no calculation.
    record["amount"] = 110000;
    record["proof_url"] = "/files/x";
    record["proof_file_name"] = "BUKTI.PDF";
    detail.reload();
    // Waits for the new amount and not for the phase, which was "ready" before the reload and
    // would let the test go on with the old record.
    ASSERT_EVENTUALLY_EQ(detail.hero().value(u"amount"_s).toString(), u"Rp110.000"_s);
    EXPECT_EQ(detail.sections()[0].toMap().value(u"note"_s).toString(), QString());
    EXPECT_EQ(detail.proofRequest().value(u"mime"_s).toString(), u"application/pdf"_s);
    record["tax_base"] = 0;
    detail.reload();
    ASSERT_EVENTUALLY_EQ(detail.hero().value(u"calc"_s).toString(), u"Tarif 11%"_s);
    EXPECT_EQ(detail.sections().size(), 2);
    EXPECT_EQ(detail.sections()[0].toMap().value(u"title"_s).toString(), u"Setor & lapor"_s);
}

TEST_F(TaxDetailTest, MarksAndRevertsSendTheirBodies)
{
    grant({"hris:finance:edit"});
    hris::TaxDetailState detail(center);
    // The spy is connected before the first action so that no toast is missed; the tests below
    // address the toasts by index.
    QSignalSpy toasts(&detail, &hris::TaxDetailState::toast);
    detail.setRecordId(u"t/1"_s);
    ASSERT_EVENTUALLY_EQ(detail.phase(), u"ready"_s);
    EXPECT_FALSE(detail.changedFlag());

    // A complete record including its id. The page takes such an answer as the new record, which
    // is why the action and the payment date below change without another load.
    Json paid = record;
    paid["payment_status"] = "paid";
    paid["paid_at"] = "2026-01-12";
    paid["ntpn"] = "AB12CD";
    statusAnswer = paid;
    // The number is normalised before sending: spaces and hyphens go and letters become capitals,
    // so " ab-12 cd " is sent as "AB12CD".
    detail.markPaid(u"2026-01-12"_s, u" ab-12 cd "_s);
    // The busy mark is set within the call, before any answer, and is cleared again once the
    // answer has been handled.
    EXPECT_TRUE(detail.isBusy());
    ASSERT_EVENTUALLY_EQ(toasts.size(), 1);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0],
              Json({{"payment_status", "paid"}, {"paid_at", "2026-01-12"}, {"ntpn", "AB12CD"}}));
    // The second argument tells an error from a success: false here, true in the test of a refused
    // change.
    EXPECT_EQ(toasts[0], QVariantList({u"Ditandai sudah setor"_s, false}));
    EXPECT_FALSE(detail.isBusy());
    EXPECT_TRUE(detail.changedFlag());
    EXPECT_EQ(detail.actions(), u"report"_s);
    EXPECT_EQ(detail.hero().value(u"pay"_s).toString(), u"Sudah · 12 Jan 2026"_s);

    // An answer without "id" reloads the record instead.
    statusAnswer = Json::object();
    // Counted before the change, so that exactly one more load proves the reload.
    const int loads = backend.count("GET", kTaxes + u"/t%2F1"_s);
    detail.markReported(u"2026-01-13"_s);
    ASSERT_EVENTUALLY_EQ(backend.count("GET", kTaxes + u"/t%2F1"_s), loads + 1);
    EXPECT_EQ(bodies.back(), Json({{"report_status", "reported"}, {"reported_at", "2026-01-13"}}));
    // Read without another wait, so the toast has to be out by the time the reload request has
    // reached the backend.
    EXPECT_EQ(toasts[1], QVariantList({u"Ditandai sudah lapor"_s, false}));
    detail.markPaid(u"2026-01-12"_s, QString());
    ASSERT_EVENTUALLY_EQ(toasts.size(), 3);
    // A blank number is sent as an empty text; the key is neither dropped nor null, unlike in the
    // form's body.
    EXPECT_EQ(bodies.back()["ntpn"], "");
    // Undoing a mark sends the status alone, with no date or number key beside it.
    detail.revert(u"unpay"_s);
    ASSERT_EVENTUALLY_EQ(toasts.size(), 4);
    EXPECT_EQ(bodies.back(), Json({{"payment_status", "unpaid"}}));
    EXPECT_EQ(toasts[3], QVariantList({u"Status dikembalikan"_s, false}));
    detail.revert(u"unreport"_s);
    ASSERT_EVENTUALLY_EQ(toasts.size(), 5);
    EXPECT_EQ(bodies.back(), Json({{"report_status", "unreported"}}));
}

TEST_F(TaxDetailTest, AFailedChangeKeepsTheRecordAndTheFlag)
{
    grant({"hris:finance:edit", "hris:finance:delete"});
    hris::TaxDetailState detail(center);
    QSignalSpy toasts(&detail, &hris::TaxDetailState::toast);
    QSignalSpy closed(&detail, &hris::TaxDetailState::closeRequested);
    detail.setRecordId(u"t/1"_s);
    ASSERT_EVENTUALLY_EQ(detail.phase(), u"ready"_s);
    // As a number this makes the status handler answer 403 in place of a record.
    statusAnswer = 403;
    detail.markReported(u"2026-01-13"_s);
    ASSERT_EVENTUALLY_EQ(toasts.size(), 1);
    EXPECT_TRUE(toasts[0].at(1).toBool());
    EXPECT_FALSE(detail.isBusy());
    EXPECT_FALSE(detail.changedFlag());
    // Both actions are still offered, so the refused mark was not applied to the record on the
    // page.
    EXPECT_EQ(detail.actions(), u"both"_s);

    // A failed load with a record shown keeps it; the deletion closes the page with true.
    backend.onJson("GET", kTaxes + u"/t%2F1"_s, 500, {{"success", false}});
    detail.reload();
    // The load started by setRecordId and this reload make two.
    ASSERT_EVENTUALLY_EQ(backend.count("GET", kTaxes + u"/t%2F1"_s), 2);
    // The failure needs a moment to be handled; without the pause the phase could still be read
    // from before it.
    QTest::qWait(50);
    EXPECT_EQ(detail.phase(), u"ready"_s);
    backend.onJson("DELETE", kTaxes + u"/t%2F1"_s, 200, {{"success", true}});
    detail.remove();
    ASSERT_EVENTUALLY_EQ(closed.size(), 1);
    // The argument true tells the receiver that the record has changed, here by being deleted.
    EXPECT_EQ(closed[0], QVariantList({true}));
    EXPECT_EQ(toasts.last(), QVariantList({u"Catatan pajak dihapus"_s, false}));
}

TEST_F(TaxesTest, NewRecordStartsOnThePreviousMonthWithItsSuggestedDueDate)
{
    // With today at 10 January 2026 the form opens on December 2025. The suggested due date is the
    // 15th of the month after the period, hence 15 January 2026, in the next year.
    hris::TaxFormState form(center, kTaxToday);
    EXPECT_FALSE(form.isEditing());
    EXPECT_EQ(form.type(), u"pph23"_s);
    EXPECT_EQ(form.monthText(), u"Desember"_s);
    EXPECT_EQ(form.year(), 2025);
    EXPECT_EQ(form.rateText(), u"2"_s);
    EXPECT_EQ(form.dueDay(), u"2026-01-15"_s);
    EXPECT_EQ(form.submitLabel(), u"Simpan · Rp0"_s);
    // The suggestion follows month and year as long as it is untouched: March 2025 leads to 15
    // April 2025, and March 2024 to 15 April 2024.
    form.choose(u"month"_s, u"3"_s);
    EXPECT_EQ(form.dueDay(), u"2025-04-15"_s);
    form.choose(u"year"_s, u"2024"_s);
    EXPECT_EQ(form.dueDay(), u"2024-04-15"_s);
    // Once picked or cleared by hand, the due date stays.
    form.setDue(u"2025-05-02"_s);
    form.choose(u"month"_s, u"7"_s);
    EXPECT_EQ(form.dueDay(), u"2025-05-02"_s);
    form.clearDue();
    form.choose(u"year"_s, u"2025"_s);
    EXPECT_EQ(form.dueDay(), QString());
}

TEST_F(TaxesTest, AmountIsComputedOrTypedAndTheChecksStopAtTheFirst)
{
    // In the base a dot groups thousands, while in the rate both dot and comma mark decimals, so
    // "1.234,5" is no valid rate and computes 0. 100 × 0,5% is 0,5 and rounds up to 1; 50 × 0,5%
    // is 0,25, becomes 0 and fails like a blank field. A rate above 100 still computes, 1.005 for
    // 100,5%, but the check rejects it.
    const struct
    {
        const char *base;
        const char *rate;
        qint64 computed;
        QString check;
    } cases[] = {
        {"1.000.000", "2,65", 26500, QString()},
        {"100", "0,5", 1, QString()}, // half rounds up
        {"50", "0,5", 0, u"Isi DPP dan tarif agar nominal pajak terhitung."_s},
        {"1000", "2.5", 25, QString()},
        {"1000", "2,5", 25, QString()},
        {"1000", "100,5", 1005, u"Tarif maksimal 100%."_s},
        {"1000", "1.234,5", 0, u"Isi DPP dan tarif agar nominal pajak terhitung."_s},
        {"", "2", 0, u"Isi DPP dan tarif agar nominal pajak terhitung."_s},
    };
    // A new form for each case. The first row passes with nothing typed but base and rate, so
    // counterparty and description are not required.
    for (const auto &c : cases) {
        hris::TaxFormState form(center, kTaxToday);
        form.editBase(QString::fromUtf8(c.base));
        form.editRate(QString::fromUtf8(c.rate));
        EXPECT_EQ(form.computed(), c.computed) << c.base << " " << c.rate;
        EXPECT_EQ(form.check(), c.check) << c.base << " " << c.rate;
    }

    hris::TaxFormState form(center, kTaxToday);
    // The edit methods return the text in its cleaned form, which is what the field is meant to
    // show after typing.
    EXPECT_EQ(form.editBase(u"1000000"_s), u"1.000.000"_s);
    form.editRate(u"2,65"_s);
    EXPECT_EQ(form.computedText(), u"Rp26.500"_s);
    EXPECT_EQ(form.formula(), u"Rp1.000.000 × 2,65% = Rp26.500"_s);
    EXPECT_EQ(form.submitLabel(), u"Simpan · Rp26.500"_s);
    // Turning the computation off starts the typed amount from the computed one.
    form.setAutoAmount(false);
    EXPECT_EQ(form.amountText(), u"26.500"_s);
    // With the computation off, a new base no longer touches the amount. The formula is still
    // worked out, 2.000.000 × 2,65% = 53.000, and warns because it differs from the typed 26.500.
    form.editBase(u"2.000.000"_s);
    EXPECT_EQ(form.amountText(), u"26.500"_s);
    EXPECT_EQ(form.formula(), u"Rp2.000.000 × 2,65% = Rp53.000 · nominal manual berbeda"_s);
    EXPECT_TRUE(form.formulaWarns());
    EXPECT_EQ(form.finalAmount(), 26500);
    form.editAmount(QString());
    // In manual mode the check asks for the amount itself and not for base and rate, which are
    // both filled in here.
    EXPECT_EQ(form.check(), u"Nominal pajak wajib diisi."_s);

    // The thousands field keeps digits only, at most 15.
    EXPECT_EQ(hris::TaxFormState::thousands(u"12ab34"_s), u"1.234"_s);
    // Twenty digits go in and the first fifteen stay; the rest is cut off, not rounded.
    EXPECT_EQ(hris::TaxFormState::thousands(u"12345678901234567890"_s), u"123.456.789.012.345"_s);
    EXPECT_EQ(hris::TaxFormState::thousands(u"Rp "_s), QString());
    // Letters and the percent sign are dropped while the comma stays. The tax number below keeps
    // digits, dots and hyphens and loses the space and the letter.
    EXPECT_EQ(form.editRate(u"1a2,5%"_s), u"12,5"_s);
    EXPECT_EQ(form.editNpwp(u"01.234 567-8x"_s), u"01.234567-8"_s);
}

TEST_F(TaxesTest, ChangingTheTypeReplacesOnlyAPresetRate)
{
    hris::TaxFormState form(center, kTaxToday);
    form.setType(u"ppn"_s);
    EXPECT_EQ(form.rateText(), u"11"_s);
    EXPECT_EQ(memberTexts(form.presets(), u"label"_s), QStringList({u"11%"_s, u"12%"_s}));
    // The 11 is a preset of ppn, so it gives way to the first preset of the new type, 5.
    form.setType(u"pph21"_s);
    EXPECT_EQ(form.rateText(), u"5"_s);
    form.pickPreset(15);
    // Choosing the type that is already set counts as a change too: the picked preset 15 goes back
    // to the first one, 5.
    form.setType(u"pph21"_s);
    EXPECT_EQ(form.rateText(), u"5"_s);
    form.setType(u"pph4_2"_s);
    EXPECT_EQ(memberTexts(form.presets(), u"label"_s),
              QStringList({u"10%"_s, u"0,5%"_s, u"2,65%"_s}));
    form.pickPreset(2.65);
    EXPECT_EQ(form.rateText(), u"2,65"_s);
    EXPECT_TRUE(form.presets().at(2).toMap().value(u"selected"_s).toBool());
    // 3 is not among the presets 10, 0,5 and 2,65, so it counts as the user's own rate and
    // survives the next type changes.
    form.editRate(u"3"_s);
    form.setType(u"ppn"_s);
    EXPECT_EQ(form.rateText(), u"3"_s);
    form.setType(u"pph23"_s);
    // A preset value typed by hand is treated like a picked one. The 15 is therefore given up, and
    // since "lainnya" has no presets to take its place the field ends up empty.
    form.editRate(u"15"_s);
    form.setType(u"lainnya"_s);
    EXPECT_EQ(form.rateText(), QString());
    EXPECT_TRUE(form.presets().isEmpty());
}

TEST_F(TaxesTest, NewRecordBodyHoldsEveryKeyWithNullsForTheBlanks)
{
    grant({"hris:finance:create"});
    // Declared before the handler, which writes the received body into it by reference. It may be
    // read once the saved signal has come, as the answer follows the write.
    Json sent;
    backend.on("POST", kTaxes, [&sent](const auto &request, auto r) {
        sent = request.json();
        r.json(201, {{"success", true}, {"data", {{"id", 55}, {"amount", 26500}}}});
    });
    hris::TaxFormState form(center, kTaxToday);
    QSignalSpy saved(&form, &hris::TaxFormState::saved);
    form.editBase(u"1000000"_s);
    form.editRate(u"2,65"_s);
    form.setCounterparty(u"  PT Contoh "_s);
    form.setDescription(u"   "_s);
    form.pickProject({{u"id"_s, u"p1"_s}, {u"name"_s, u"Gedung"_s}});
    // An entry with an empty id removes the earlier choice. Its name must not be shown either, and
    // the body then has null as project.
    form.pickProject({{u"id"_s, QString()}, {u"name"_s, u"Tanpa proyek"_s}});
    EXPECT_EQ(form.projectName(), QString());
    form.submit();
    EXPECT_TRUE(form.isSaving());
    ASSERT_EVENTUALLY_EQ(saved.size(), 1);
    // The whole body is compared, so a key too many or too few fails as well. Blank texts such as
    // the description of three spaces become null, the counterparty is trimmed, and period and due
    // date are the untouched defaults.
    EXPECT_EQ(sent, Json({{"tax_type", "pph23"},
                          {"period_month", 12},
                          {"period_year", 2025},
                          {"description", nullptr},
                          {"counterparty_name", "PT Contoh"},
                          {"counterparty_npwp", nullptr},
                          {"document_number", nullptr},
                          {"tax_base", 1000000},
                          {"rate_percent", 2.65},
                          {"amount", 26500},
                          {"due_date", "2026-01-15"},
                          {"project_id", nullptr},
                          {"payment_status", "unpaid"},
                          {"paid_at", nullptr},
                          {"ntpn", nullptr},
                          {"report_status", "unreported"},
                          {"reported_at", nullptr}}));
    // The signal hands on the data of the server's answer, here with the new id 55, and not the
    // values typed into the form.
    EXPECT_EQ(saved[0].at(0).toMap().value(u"id"_s).toInt(), 55);
}

TEST_F(TaxesTest, AnEditSendsTheMarksBackAndKeepsAHandTypedAmount)
{
    grant({"hris:finance:edit"});
    std::vector<Json> sent;
    backend.on("PUT", kTaxes + u"/t%2F1"_s, [&sent](const auto &request, auto r) {
        sent.push_back(request.json());
        // The first attempt is refused and the second succeeds without data, so one test covers
        // both the retry and the empty answer.
        if (sent.size() == 1)
            r.json(403, {{"success", false}});
        else
            r.json(200, {{"success", true}});
    });
    // The amount of 100.000 is not 1.000.000 × 11% = 110.000, which marks it as typed by hand. The
    // dates carry times and the number has spaces around it, to show that both are tidied before
    // they are sent back.
    const Json record = {{"id", "t/1"},
                         {"tax_type", "ppn"},
                         {"period_month", 3},
                         {"period_year", 2025},
                         {"tax_base", 1000000},
                         {"rate_percent", 11},
                         {"amount", 100000},
                         {"due_date", "2025-04-30T00:00:00Z"},
                         {"project_id", 9},
                         {"project_name", "Gedung"},
                         {"payment_status", "paid"},
                         {"paid_at", "2025-04-20T10:00:00Z"},
                         {"ntpn", " AB12 "},
                         {"report_status", "reported"},
                         {"reported_at", "2025-04-21"}};
    hris::TaxFormState form(center, kTaxToday);
    form.setExisting(hris::toMap(record));
    EXPECT_TRUE(form.isEditing());
    // Opening with the computation on would replace the stored 100.000 with 110.000 at the next
    // save.
    EXPECT_FALSE(form.autoAmount());
    EXPECT_EQ(form.amountText(), u"100.000"_s);
    EXPECT_EQ(form.rateText(), u"11"_s);
    EXPECT_EQ(form.baseText(), u"1.000.000"_s);
    EXPECT_EQ(form.dueDay(), u"2025-04-30"_s);
    EXPECT_EQ(form.projectName(), u"Gedung"_s);
    EXPECT_EQ(form.submitLabel(), u"Simpan perubahan"_s);
    // An edit never gets a suggested due date.
    form.choose(u"month"_s, u"5"_s);
    EXPECT_EQ(form.dueDay(), u"2025-04-30"_s);
    form.choose(u"month"_s, u"3"_s);

    QSignalSpy saved(&form, &hris::TaxFormState::saved);
    form.submit();
    // The answer has no message of its own, so the text is the one shown for a 403.
    ASSERT_EVENTUALLY_EQ(form.errorText(), u"Anda tidak memiliki izin untuk fitur ini."_s);
    EXPECT_FALSE(form.isSaving());
    // The form has to stay usable after a refusal: nothing is entered again, and the second body
    // must equal the first.
    form.submit();
    ASSERT_EVENTUALLY_EQ(saved.size(), 1);
    // An empty answer returns the record's id alone.
    EXPECT_EQ(velto::core::fromVariant(saved[0].at(0)).dump(), R"({"id":"t/1"})");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], sent[0]);
    EXPECT_EQ(sent[1]["amount"], 100000);
    // The id came in as the number 9 and goes out as text.
    EXPECT_EQ(sent[1]["project_id"], "9");
    // The form sends the payment and report marks along with the rest, so these checks make sure
    // that an edit returns them as they were, with the dates cut to the day.
    EXPECT_EQ(sent[1]["payment_status"], "paid");
    EXPECT_EQ(sent[1]["paid_at"], "2025-04-20");
    EXPECT_EQ(sent[1]["ntpn"], "AB12");
    EXPECT_EQ(sent[1]["report_status"], "reported");
    EXPECT_EQ(sent[1]["reported_at"], "2025-04-21");
    EXPECT_EQ(sent[1]["due_date"], "2025-04-30");

    // The computed amount opens with the computation on.
    Json computed = record;
    // Exactly 1.000.000 × 11%, so this amount counts as computed and keeps following base and
    // rate.
    computed["amount"] = 110000;
    hris::TaxFormState other(center, kTaxToday);
    other.setExisting(hris::toMap(computed));
    EXPECT_TRUE(other.autoAmount());
    EXPECT_EQ(other.finalAmount(), 110000);
}

TEST_F(TaxesTest, ARecordTheDetailHandsThroughQmlIsSavedToItsOwnIdWithItsNumbers)
{
    grant({"hris:finance:edit"});
    using velto::test::bigId;
    using velto::test::kBigId;
    using velto::test::kBigId2;
    // The answer is registered for the exact id alone. QML numbers are doubles, which hold whole
    // numbers exactly only up to 2^53, so a large id can turn into another one on its way through
    // a script.
    backend.onJson("PUT", kTaxes + u"/"_s + bigId(), 200, {{"success", true}});
    const Json record = {{"id", kBigId},
                         {"tax_type", "pph23"},
                         {"period_month", 3},
                         {"period_year", 2025},
                         {"tax_base", 1000000},
                         {"rate_percent", 2.5},
                         {"amount", 25000},
                         {"project_id", kBigId2},
                         {"project_name", "Gedung"},
                         {"payment_status", "paid"}};
    hris::TaxFormState form(center, kTaxToday);
    QSignalSpy saved(&form, &hris::TaxFormState::saved);
    // TaxFormScreen: the detail's record set on the form, then "Simpan perubahan".
    velto::test::handFromQml(form, velto::core::toVariant(record),
                             u"state.existing = record; state.submit()"_s);
    ASSERT_EVENTUALLY_EQ(saved.size(), 1);
    // Kept in a local, so that both iterators and the element found belong to the same container.
    const auto requests = backend.requests();
    const auto found = std::find_if(requests.begin(), requests.end(),
                                    [](const auto &r) { return r.method == "PUT"; });
    // Has to stop the test here, as the next line reads through the iterator.
    ASSERT_NE(found, requests.end());
    EXPECT_EQ(found->path, kTaxes + u"/"_s + bigId());
    const Json body = found->json();
    // The project id is also sent as text, with its digits unchanged.
    EXPECT_EQ(body["project_id"], QString::number(kBigId2).toStdString());
    // The dumped text is compared because Json treats 1000000 and 1000000.0 as equal. A whole
    // number that had become a double in QML would be written with ".0" and would fail here.
    EXPECT_EQ(body["tax_base"].dump(), "1000000");
    EXPECT_EQ(body["rate_percent"].dump(), "2.5");
    EXPECT_EQ(body["amount"].dump(), "25000");
    EXPECT_EQ(body["period_month"].dump(), "3");
}

} // namespace
