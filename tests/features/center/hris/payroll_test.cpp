/*
 * Checks the payroll and payslip states against a fake HTTP backend, from the composer that
 * estimates and issues a slip to the detail, list and payslips pages that show one. The fixtures
 * sign in first; a test then registers canned answers, builds a state object, calls its methods as
 * a page would and compares the strings and maps it gives back. Answers arrive through the event
 * loop, so results of a request are waited for with the EVENTUALLY macros, while results of local
 * work are compared at once. The recorded requests show what was sent and how often. The launcher,
 * the payslips copy and the session scope are reached through process-wide instances, so tests
 * that use them set or clear them themselves.
 */
#include "core/api/vov_oda.h"
#include "core/app_paths.h"
#include "core/platform/launcher.h"
#include "core/session_scope.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_session.h"
#include "features/center/core/paged_list_model.h"
#include "features/center/hris/hris_records.h"
#include "features/center/hris/payroll_composer_state.h"
#include "features/center/hris/payroll_state.h"
#include "features/center/hris/payslips_copy.h"
#include "features/center/hris/payslips_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/features/center/center_fixture.h"
#include "tests/support/wait.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::core::Json;
namespace hris = velto::center::hris;
using Composer = hris::PayrollComposerState;

namespace {

// Flattens lines to "label=amount" strings, so one list comparison covers names, amounts, order
// and count together. A base line of 9000000 becomes "Gaji pokok=9000000".
QStringList labelsOf(const std::vector<Composer::Line> &lines)
{
    QStringList out;
    for (const auto &line : lines)
        out.append(line.first + u'=' + QString::number(line.second));
    return out;
}

// Signs in before the test body runs and lends one CenterApi to the states built there. Those
// states are locals of the test body, so they are destroyed before the fixture's api.
class ComposerTest : public velto::test::ApiTest
{
protected:
    ComposerTest() : center(*client) { signIn(); }

    CenterApi center;
};

// Pins the rounding of the contributions, their ceilings, and the rule that the net is the base
// less the rounded amounts, not less the exact ones.
TEST_F(ComposerTest, EstimateFollowsRatesAndCaps)
{
    // At 15000000 a plain 1% would be 150000 for both lines, but pension stops at 105474 and
    // health at 120000, which leaves 15000000 - 300000 - 105474 - 120000 = 14474526. At 1234567
    // the exact shares are 24691.34 and 12345.67, rounded to 24691 and 12346. The two small bases
    // pin the half: 1% of 50 is 0.5 and gives 1, while 1% of 25 is 0.25 and gives 0.
    const struct
    {
        const char *base;
        QStringList deductions;
        const char *net;
    } cases[] = {
        {"9.000.000",
         {u"JHT 2%=180000"_s, u"Jaminan Pensiun 1%=90000"_s, u"BPJS Kesehatan 1%=90000"_s,
          u"PPh 21=0"_s},
         "Rp8.640.000"},
        {"15000000",
         {u"JHT 2%=300000"_s, u"Jaminan Pensiun 1%=105474"_s, u"BPJS Kesehatan 1%=120000"_s,
          u"PPh 21=0"_s},
         "Rp14.474.526"},
        {"1234567",
         {u"JHT 2%=24691"_s, u"Jaminan Pensiun 1%=12346"_s, u"BPJS Kesehatan 1%=12346"_s,
          u"PPh 21=0"_s},
         "Rp1.185.184"},
        {"50",
         {u"JHT 2%=1"_s, u"Jaminan Pensiun 1%=1"_s, u"BPJS Kesehatan 1%=1"_s, u"PPh 21=0"_s},
         "Rp47"},
        {"25",
         {u"JHT 2%=1"_s, u"Jaminan Pensiun 1%=0"_s, u"BPJS Kesehatan 1%=0"_s, u"PPh 21=0"_s},
         "Rp24"},
    };
    // A fresh composer for each base keeps one case's edits out of the next. The clock is passed
    // in, so the result does not hang on the day the test runs.
    for (const auto &c : cases) {
        Composer composer(center, QDateTime(QDate(2025, 3, 10), QTime(9, 0)));
        composer.editMoney(u"base"_s, QString::fromUtf8(c.base));
        EXPECT_EQ(labelsOf(composer.deductions()), c.deductions) << c.base;
        EXPECT_EQ(composer.estimate().value(u"net"_s).toString(), QString::fromUtf8(c.net))
            << c.base;
    }
    // Allowances raise earnings but never the contributions; the manual tax line can go.
    Composer composer(center, QDateTime(QDate(2025, 3, 10), QTime(9, 0)));
    // No base is typed here: a new composer starts at 9000000, which is why the contributions
    // below are those of the first case. The added 1000000 lifts earnings to 10000000, yet JHT
    // stays at 2% of the base, 180000, and not 200000.
    composer.addLine(u"allowances"_s);
    composer.setLineName(u"allowances"_s, 0, u"Transport"_s);
    composer.setLineAmount(u"allowances"_s, 0, u"1000000"_s);
    // With the manual tax off, the PPh 21 line leaves the list altogether; while it is on, the
    // line is listed even at 0, as in the cases above.
    composer.setManualPph(false);
    EXPECT_EQ(labelsOf(composer.earnings()),
              QStringList({u"Gaji pokok=9000000"_s, u"Transport=1000000"_s}));
    EXPECT_EQ(labelsOf(composer.deductions()),
              QStringList({u"JHT 2%=180000"_s, u"Jaminan Pensiun 1%=90000"_s,
                           u"BPJS Kesehatan 1%=90000"_s}));
    // A negative estimate is allowed and marked.
    composer.addLine(u"others"_s);
    composer.setLineName(u"others"_s, 0, u"Kasbon"_s);
    // Earnings of 10000000 less 360000 in contributions and 20000000 here come to -10360000, which
    // sets the flag instead of being clamped to zero.
    composer.setLineAmount(u"others"_s, 0, u"20000000"_s);
    EXPECT_TRUE(composer.estimate().value(u"negative"_s).toBool());
}

// The money fields hold grouped text: what is typed is reduced to its digits, leading zeros go,
// and what is left is cut to 13 digits before the dots are put in.
TEST(Composer, RupiahFieldsKeepDigitsGrouped)
{
    EXPECT_EQ(Composer::thousand(u"0005"_s), u"5"_s);
    // Twenty digits keep their first 13 and the tail is dropped, so a long paste is shortened
    // rather than refused or overflowed. The fourteen nines below lose one digit in the same way.
    EXPECT_EQ(Composer::thousand(u"12345678901234567890"_s), u"1.234.567.890.123"_s);
    EXPECT_EQ(Composer::thousand(u"99999999999999"_s), u"9.999.999.999.999"_s);
    // Empty text stays empty instead of turning into "0", so a cleared field looks cleared,
    // although num() reads it as 0.
    EXPECT_EQ(Composer::thousand(QString()), QString());
    EXPECT_EQ(Composer::thousand(u"Rp 1.250.000,-"_s), u"1.250.000"_s);
    EXPECT_EQ(Composer::num(QString()), 0);
    EXPECT_EQ(Composer::num(u"1.250.000"_s), 1250000);
}

// A section takes 12 lines and the limit is counted for that section alone, so full allowances
// leave the other deductions open.
TEST_F(ComposerTest, LinesAreCappedPerSection)
{
    Composer composer(center, QDateTime::currentDateTime());
    for (int i = 0; i < 12; ++i)
        composer.addLine(u"allowances"_s);
    EXPECT_FALSE(composer.canAdd(u"allowances"_s));
    EXPECT_TRUE(composer.canAdd(u"others"_s));
    // A thirteenth add is ignored without harm to the lines already there, so a caller that skips
    // canAdd() cannot go past the limit. Removing one line opens the section again.
    composer.addLine(u"allowances"_s);
    EXPECT_EQ(composer.allowances().size(), 12);
    composer.removeLine(u"allowances"_s, 3);
    EXPECT_TRUE(composer.canAdd(u"allowances"_s));
}

// Walks check() through its order: employee, employee number, base salary, line names. It returns
// the message of the first rule that fails and an empty string when the slip can go out, so each
// step below repairs one field to reach the next message.
TEST_F(ComposerTest, ChecksStopAtTheFirstFailure)
{
    backend.onJson("GET", u"/center/api/v1/hris/employees/lookup"_s, 200,
                   {{"success", true}, {"data", {{{"id", "e-1"}, {"full_name", "Budi"}}}}});
    Composer composer(center, QDateTime::currentDateTime());
    EXPECT_EQ(composer.check(), u"Pilih karyawan."_s);
    // The picker is opened before the choice is made, and the name is waited for because it need
    // not be set by the time pickEmployee() returns.
    composer.employeePicker();
    composer.pickEmployee({{u"id"_s, u"e-1"_s}, {u"name"_s, u"Budi"_s}});
    ASSERT_EVENTUALLY_EQ(composer.employeeName(), u"Budi"_s);
    EXPECT_EQ(composer.check(), u"Nomor karyawan wajib diisi."_s);
    // Blanks count as no number: the value is judged after trimming.
    composer.setEmployeeNumber(u"  "_s);
    EXPECT_EQ(composer.check(), u"Nomor karyawan wajib diisi."_s);
    composer.setEmployeeNumber(u"EMP-1"_s);
    // The new line has no name yet, so two rules are broken at once; the base salary is the one
    // reported because it is checked first. A base of 0 counts as missing, just as a blank name
    // does further down.
    composer.addLine(u"allowances"_s);
    composer.editMoney(u"base"_s, u"0"_s);
    EXPECT_EQ(composer.check(), u"Gaji pokok wajib diisi."_s);
    composer.editMoney(u"base"_s, u"100"_s);
    composer.setLineName(u"allowances"_s, 0, u"   "_s);
    EXPECT_EQ(composer.check(), u"Setiap baris tunjangan/potongan wajib bernama."_s);
    composer.setLineName(u"allowances"_s, 0, u"Makan"_s);
    EXPECT_EQ(composer.check(), QString());
}

// Submitting takes two steps: the first call checks the slip and turns to the preview, the next
// one posts it. A failed post stays on the preview, so the same call serves as the retry.
TEST_F(ComposerTest, PreviewSendsNothingAndIssuingPostsOnce)
{
    backend.onJson("GET", u"/center/api/v1/hris/employees/lookup"_s, 200,
                   {{"success", true}, {"data", {{{"id", "e-1"}, {"full_name", "Budi"}}}}});
    // The handler counts the posts and fails the first, so one composer goes through both the
    // refusal and the retry. Being captured by reference, the counter can be read from the test
    // body.
    int posts = 0;
    backend.on("POST", u"/center/api/v1/hris/payroll"_s, [&posts](const auto &, auto r) {
        if (++posts == 1) {
            r.json(500, {{"message", "Server sedang sibuk."}});
            return;
        }
        r.json(201, {{"success", true}, {"data", {{"id", "p-9"}, {"document_number", "PAY/1"}}}});
    });
    Composer composer(center, QDateTime(QDate(2025, 3, 10), QTime(9, 0)));
    composer.employeePicker();
    composer.pickEmployee({{u"id"_s, u"e-1"_s}, {u"name"_s, u"Budi"_s}});
    ASSERT_EVENTUALLY_EQ(composer.employeeName(), u"Budi"_s);
    composer.setEmployeeNumber(u" EMP-1 "_s);
    // The tax is switched off before an amount is typed, to show that the two travel apart: the
    // body below carries apply_pph21 false and still the 12000.
    composer.setManualPph(false);
    composer.editMoney(u"pph21"_s, u"12000"_s);
    QSignalSpy refused(&composer, &Composer::refused);
    composer.submit();
    EXPECT_TRUE(composer.preview());
    EXPECT_EQ(posts, 0);
    EXPECT_EQ(refused.size(), 0);

    QSignalSpy issued(&composer, &Composer::issuedRecord);
    composer.submit();
    // Both conditions are needed: the error text shows that the answer has been handled, and not
    // being busy that the next submit() will be taken.
    ASSERT_EVENTUALLY_TRUE(!composer.isBusy() && !composer.errorText().isEmpty());
    EXPECT_TRUE(composer.preview());
    // The failure's note is the preview's last row: the page is told to turn to it.
    EXPECT_EQ(refused.size(), 1);
    composer.submit();
    // One issued signal for two posts: the failed attempt announced nothing.
    ASSERT_EVENTUALLY_EQ(issued.size(), 1);
    EXPECT_EQ(posts, 2);
    const Json body = backend.requests().back().json();
    // The keys are compared as a list, in the order they were sent. This order is not
    // alphabetical, so it holds only while Json keeps its insertion order; a sorted object type
    // would fail here.
    QStringList keys;
    for (const auto &[key, value] : body.items())
        keys.append(QString::fromStdString(key));
    EXPECT_EQ(keys,
              QStringList({u"employee_id"_s, u"period_month"_s, u"period_year"_s, u"issued_on"_s,
                           u"employee_number"_s, u"tax_status"_s, u"base_salary"_s, u"allowances"_s,
                           u"other_deductions"_s, u"apply_jht"_s, u"apply_jp"_s,
                           u"apply_bpjs_health"_s, u"apply_pph21"_s, u"pph21_amount"_s}));
    // Month and issue date come from the clock handed to the composer, 10 March 2025, as neither
    // was edited. The month is counted from 1. The blanks typed around the employee number are
    // trimmed.
    EXPECT_EQ(body["period_month"], 3);
    EXPECT_EQ(body["issued_on"], "2025-03-10");
    EXPECT_EQ(body["employee_number"], "EMP-1");
    EXPECT_EQ(body["apply_pph21"], false);
    EXPECT_EQ(body["pph21_amount"], 12000);
    EXPECT_EQ(issued.at(0).at(0).toMap().value(u"id"_s).toString(), u"p-9"_s);
}

// Installs a fake launcher for the whole process and takes it out again in the destructor. The
// destructor body runs before the members are destroyed, so the global pointer is cleared while
// the launcher it points to still exists.
class PayrollDetailTest : public velto::test::ApiTest
{
protected:
    PayrollDetailTest() : center(*client)
    {
        signIn();
        velto::core::Launcher::setInstance(&launcher);
    }
    ~PayrollDetailTest() override { velto::core::Launcher::setInstance(nullptr); }

    CenterApi center;
    velto::core::FakeLauncher launcher;
};

// One slip as the server sends it, with the status left to the caller. The id holds a slash to
// force escaping in paths, and the empty department and contributions stand for parts a page has
// to leave out. The single deduction row is less than total_deductions: rows alone would give
// 9000000 - 180000 = 8820000, so a net of 8640000 can only come from net_pay.
Json slip(const char *status)
{
    return {{"id", "p/1"},
            {"status", status},
            {"employee_name", "Dewi Contoh"},
            {"employee_number", "EMP-1"},
            {"position", "Full Time"},
            {"department", ""},
            {"tax_status", "K/1"},
            {"period_month", 3},
            {"period_year", 2025},
            {"document_number", "PAY/2025/03/0001"},
            {"net_pay", 8640000},
            {"gross_pay", 9000000},
            {"total_deductions", 360000},
            {"earnings", {{{"label", "Gaji pokok"}, {"amount", 9000000}}}},
            {"deductions", {{{"label", "JHT 2%"}, {"amount", 180000}}}},
            {"employer_contributions", Json::array()}};
}

// Masking must reach each place an amount is shown: the net, the gross and deductions in the line
// below it, the section rows and the section totals. One amount left in the clear would defeat the
// rest.
TEST_F(PayrollDetailTest, MaskingSectionsAndPdfName)
{
    backend.onJson("GET", u"/center/api/v1/hris/payroll/p%2F1"_s, 200,
                   {{"success", true}, {"data", slip("finalized")}});
    hris::PayrollDetailState detail(center);
    detail.setRecordId(u"p/1"_s);
    ASSERT_EVENTUALLY_EQ(detail.phase(), u"ready"_s);
    EXPECT_EQ(detail.hero().value(u"net"_s).toString(), u"Rp8.640.000"_s);
    // The empty department is skipped together with its separator, so no doubled dot appears
    // between the position and the tax status.
    EXPECT_EQ(detail.hero().value(u"sub"_s).toString(), u"EMP-1 · Full Time · K/1"_s);
    EXPECT_EQ(detail.sections().size(), 2); // no company contributions
    detail.toggleMask();
    // The mask is five bullets whatever the amount, so its length tells nothing about the number
    // of digits. The payslips page uses seven.
    const QString bullets = u"Rp "_s + QString(5, QChar(0x2022));
    EXPECT_EQ(detail.hero().value(u"net"_s).toString(), bullets);
    EXPECT_EQ(detail.hero().value(u"line"_s).toString(),
              u"diterima · bruto "_s + bullets + u" · potongan "_s + bullets);
    const QVariantMap first = detail.sections().at(0).toMap();
    EXPECT_EQ(first.value(u"rows"_s).toList().at(0).toMap().value(u"value"_s).toString(), bullets);
    EXPECT_EQ(first.value(u"total"_s).toMap().value(u"value"_s).toString(), bullets);
    // The slashes of PAY/2025/03/0001 become dashes, as they would otherwise split the file name
    // into folders. In the request path the slash of the id is escaped instead, so p/1 stays one
    // segment.
    EXPECT_EQ(detail.pdfRequest().value(u"fileName"_s).toString(), u"slip-PAY-2025-03-0001.pdf"_s);
    EXPECT_EQ(detail.pdfRequest().value(u"path"_s).toString(), u"/hris/payroll/p%2F1/pdf"_s);
}

// Follows one finalized slip through sharing and voiding, with the lifetime sent as a number of
// hours and the void sent once.
TEST_F(PayrollDetailTest, ShareLifetimeAndVoid)
{
    Json record = slip("finalized");
    // The record is read at the time of each request, so once the void handler below has changed
    // its status, a later load gets the voided slip. The void answer itself carries no record.
    backend.on("GET", u"/center/api/v1/hris/payroll/p%2F1"_s, [&record](const auto &, auto r) {
        r.json(200, {{"success", true}, {"data", record}});
    });
    backend.onJson(
        "POST", u"/center/api/v1/hris/payroll/p%2F1/share"_s, 200,
        {{"success", true},
         {"data", {{"url", "https://c.invalid/s/1"}, {"expires_at", "2025-04-01T10:00:00Z"}}}});
    backend.on("POST", u"/center/api/v1/hris/payroll/p%2F1/void"_s,
               [&record](const auto &, auto r) {
                   record["status"] = "void";
                   r.json(200, {{"success", true}});
               });
    hris::PayrollDetailState detail(center);
    detail.setRecordId(u"p/1"_s);
    ASSERT_EVENTUALLY_EQ(detail.phase(), u"ready"_s);
    EXPECT_EQ(velto::test::memberTexts(hris::PayrollDetailState::shareChoices(), u"id"_s),
              QStringList({u"24"_s, u"72"_s, u"168"_s, u"720"_s}));
    QSignalSpy shared(&detail, &hris::PayrollDetailState::shareReady);
    // The choice is an id in text form, but the server gets the number 720, that is 30 days; a
    // quoted "720" would not compare equal below.
    detail.share(u"720"_s);
    ASSERT_EVENTUALLY_EQ(shared.size(), 1);
    EXPECT_EQ(backend.requests().back().json(), Json({{"expires_in_hours", 720}}));
    // Compares the text up to the expiry and leaves the written form of that time open. Month 3 is
    // spelled out as Maret.
    EXPECT_TRUE(shared.at(0).at(0).toString().startsWith(
        u"Slip gaji Dewi Contoh Maret 2025\nhttps://c.invalid/s/1\nBerlaku hingga "_s));

    detail.voidSlip(u"  salah hitung lembur  "_s);
    detail.voidSlip(u"dua kali"_s); // pressed again before the answer: nothing more is sent
    ASSERT_EVENTUALLY_TRUE(detail.isVoided());
    // The voided state may show before the work behind it has ended, so the test waits for idle
    // before it counts the requests.
    ASSERT_EVENTUALLY_TRUE(!detail.isBusy());
    const auto &requests = backend.requests();
    EXPECT_EQ(
        std::ranges::count_if(requests, [](const auto &r) { return r.path.endsWith(u"/void"_s); }),
        1);
    const auto voided = std::find_if(requests.begin(), requests.end(),
                                     [](const auto &r) { return r.path.endsWith(u"/void"_s); });
    ASSERT_NE(voided, requests.end());
    // The first reason is the one sent, without its outer blanks; the second press left no trace.
    EXPECT_EQ(voided->json(), Json({{"reason", "salah hitung lembur"}}));
}

// cardOf() is static and works on a bare record, so cases can leave out fields. Amounts are
// shortened by size: 8640000 is 8.64 million and shows as 8.6 jt, 12345 shows as 12 rb, and 999 is
// below the smallest unit and stays whole.
TEST(PayrollList, CardsAndCompactAmounts)
{
    const struct
    {
        double net;
        const char *text;
    } cases[] = {
        {8640000, "Rp8.6 jt"}, {1500000000, "Rp1.5 M"}, {12345, "Rp12 rb"}, {999, "Rp999"}};
    for (const auto &c : cases)
        EXPECT_EQ(
            hris::PayrollListState::cardOf({{"net_pay", c.net}}).value(u"trailing"_s).toString(),
            QString::fromUtf8(c.text));
    const QVariantMap card = hris::PayrollListState::cardOf({{"status", "void"},
                                                             {"period_year", 2025},
                                                             {"document_number", "PAY/1"},
                                                             {"position", "Full Time"},
                                                             {"department", ""}});
    // Without a month its name is empty but the blank before the year stays, hence the leading
    // space. The empty department in the next check drops out with its separator.
    EXPECT_EQ(card.value(u"subtitle"_s).toString(), u" 2025 · PAY/1"_s);
    EXPECT_EQ(card.value(u"meta"_s).toString(), u"Full Time"_s);
    EXPECT_EQ(card.value(u"badge"_s).toString(), u"Dibatalkan"_s);
    EXPECT_TRUE(card.value(u"voided"_s).toBool());
}

// The banner counts the total of the latest first page (its rows when no total comes) and keeps
// it through a failed load; a search of blanks asks for everything.
class PayrollListTest : public ComposerTest
{};

TEST_F(PayrollListTest, BannerCountsTheFirstPageAndBlanksSearchNothing)
{
    // Selects the answer the handler gives: 0 is a page with a total, 1 a page of two rows without
    // one, 2 a failure. Changing it between calls lets one list live through all three.
    int answer = 0;
    backend.on("GET", u"/center/api/v1/hris/payroll"_s, [&answer](const auto &, auto r) {
        const Json row = {{"id", "p1"}, {"employee_name", "Dewi"}};
        if (answer == 0)
            r.json(200, {{"success", true}, {"data", {row}}, {"meta", {{"total", 42}}}});
        else if (answer == 1)
            r.json(200, {{"success", true}, {"data", {row, row}}});
        else
            r.json(500, {{"success", false}, {"message", "rusak"}});
    });
    hris::PayrollListState list(center);
    // The request goes out on construction but its answer needs the event loop, so the banner
    // still counts 0 here.
    EXPECT_TRUE(list.banner().startsWith(u"0 slip · rahasia."_s));
    ASSERT_EVENTUALLY_TRUE(list.banner().startsWith(u"42 slip · rahasia."_s));

    answer = 1;
    // The blanks do start a new load, which brings the second answer, but the query carries no
    // search parameter.
    list.setSearch(u"   "_s);
    ASSERT_EVENTUALLY_TRUE(list.banner().startsWith(u"2 slip"_s));
    EXPECT_FALSE(backend.requests().back().query.hasQueryItem(u"search"_s));

    answer = 2;
    // The count is taken before the refresh. Waiting for a new request first matters: right after
    // refresh() the list might not be loading yet, and the check for an idle list could pass
    // before the failure had come in.
    const auto asked = backend.requests().size();
    list.refresh();
    ASSERT_EVENTUALLY_TRUE(backend.requests().size() > asked);
    ASSERT_EVENTUALLY_TRUE(!list.list()->property("loading").toBool());
    EXPECT_TRUE(list.banner().startsWith(u"2 slip"_s));
}

// A first page that answers after a later one (a search typed on) leaves the banner to the
// latest.
TEST_F(PayrollListTest, AFirstPageThatAnswersLateDoesNotCount)
{
    // Keeps the responders unanswered, so the test decides the order in which the two loads
    // finish.
    std::vector<velto::test::Responder> held;
    backend.on("GET", u"/center/api/v1/hris/payroll"_s,
               [&held](const auto &, velto::test::Responder r) { held.push_back(r); });
    const auto page = [](int total) {
        return Json({{"success", true}, {"data", Json::array()}, {"meta", {{"total", total}}}});
    };
    hris::PayrollListState list(center);
    // The first load must have reached the server before the search is changed; otherwise there
    // might be one request and no late answer to test.
    ASSERT_EVENTUALLY_EQ(held.size(), 1U);
    list.setSearch(u"dewi"_s);
    ASSERT_EVENTUALLY_EQ(held.size(), 2U);
    held[1].json(200, page(7));
    ASSERT_EVENTUALLY_TRUE(list.banner().startsWith(u"7 slip"_s));
    held[0].json(200, page(42));
    // Nothing is expected to change, so there is no condition to wait for. The pause lets the late
    // answer through the event loop; without it the check would pass before the 42 had a chance to
    // arrive.
    QTest::qWait(200);
    EXPECT_TRUE(list.banner().startsWith(u"7 slip"_s)) << list.banner().toStdString();
}

class PayslipsTest : public velto::test::ApiTest
{
protected:
    PayslipsTest() { signIn(); }
};

// The void slip of March comes first in the answer, yet the hero shows February: a void slip is
// passed over while another is in force. Amounts start hidden, in the hero and in the rows alike,
// and one toggle shows or hides them.
TEST_F(PayslipsTest, HiddenUntilTheEyeAndTheLatestInForce)
{
    backend.onJson("GET", u"/center/payslips"_s, 200,
                   {{"payslips",
                     {{{"id", "m"},
                       {"status", "void"},
                       {"period_month", 3},
                       {"period_year", 2025},
                       {"net_pay", 1}},
                      {{"id", "f"},
                       {"status", "finalized"},
                       {"period_month", 2},
                       {"period_year", 2025},
                       {"net_pay", 8640000}}}}});
    hris::PayslipsScreenState slips(*client);
    ASSERT_EVENTUALLY_EQ(slips.phase(), u"ready"_s);
    const QString hidden = u"Rp "_s + QString(7, QChar(0x2022));
    EXPECT_EQ(slips.hero().value(u"heading"_s).toString(), u"GAJI DITERIMA · FEBRUARI 2025"_s);
    EXPECT_EQ(slips.hero().value(u"net"_s).toString(), hidden);
    EXPECT_TRUE(slips.hero().value(u"canOpen"_s).toBool());
    for (const QVariant &row : slips.rows())
        EXPECT_EQ(row.toMap().value(u"net"_s).toString(), hidden);
    slips.toggleHidden();
    EXPECT_EQ(slips.hero().value(u"net"_s).toString(), u"Rp8.640.000"_s);
    slips.toggleHidden();
    EXPECT_EQ(slips.hero().value(u"net"_s).toString(), hidden);

    // When no slip is in force the first one is used, so the hero still has something to show; an
    // empty list gives -1, which callers must test before indexing.
    EXPECT_EQ(hris::PayslipsScreenState::latestIndex(
                  {Json{{"status", "void"}}, Json{{"status", "void"}}}),
              0);
    EXPECT_EQ(hris::PayslipsScreenState::latestIndex({}), -1);
}

// A 404 here means the account has no Center user and gets its own phase with a local text; the
// server's message is not shown.
TEST_F(PayslipsTest, NotLinkedAndEmpty)
{
    backend.onJson("GET", u"/center/payslips"_s, 404, {{"message", "tidak ada"}});
    hris::PayslipsScreenState slips(*client);
    ASSERT_EVENTUALLY_EQ(slips.phase(), u"notLinked"_s);
    EXPECT_EQ(slips.notLinkedMessage(),
              u"Akun VELTO ID Anda belum dipetakan ke pengguna Center. Login sekali ke "_s +
                  velto::center::centerWebHost() + u" lalu coba lagi."_s);
    // The expected message is built with the same host function, so an empty host would match on
    // both sides. This check rules that out.
    EXPECT_FALSE(velto::center::centerWebHost().isEmpty());
    EXPECT_TRUE(slips.rows().isEmpty());
    EXPECT_TRUE(slips.hero().isEmpty());
    // An answer without a list of payslips is an empty list, not a failure.
    backend.onJson("GET", u"/center/payslips"_s, 200, Json::object());
    slips.reload();
    ASSERT_EVENTUALLY_EQ(slips.phase(), u"empty"_s);
    EXPECT_TRUE(slips.rows().isEmpty());
    EXPECT_TRUE(slips.hero().isEmpty());
    EXPECT_TRUE(slips.errorText().isEmpty());
    // One request from construction and one from reload(): the 404 was not tried again on its own.
    EXPECT_EQ(backend.count("GET", u"/center/payslips"_s), 2);
}

// Gives an empty array when the file cannot be opened, the same as for an empty file.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The copy of the last answer is sealed on disk, shown with its offline marks when the server
// stops answering, refused when changed, and gone with the session.
TEST_F(PayslipsTest, OfflineCopyIsSealedAndGoesAtSignOut)
{
    // The copy is shared by the whole process, so one left by an earlier test could answer for
    // this one.
    hris::PayslipsCopy::instance().clear(); // a session of its own
    backend.onJson("GET", u"/center/payslips"_s, 200,
                   {{"payslips",
                     {{{"id", "f"},
                       {"status", "finalized"},
                       {"document_number", "PAY/RAHASIA/0042"},
                       {"net_pay", 8640000}}}}});
    const QString path = hris::PayslipsCopy::filePath();
    {
        hris::PayslipsScreenState first(*client);
        ASSERT_EVENTUALLY_EQ(first.phase(), u"ready"_s);
        EXPECT_TRUE(first.offlineMarks().isEmpty());
        // The page can be ready before the file is written, so the file is waited for separately.
        ASSERT_EVENTUALLY_TRUE(QFile::exists(path));
    }
    const QByteArray sealed = fileBytes(path);
    // Looks for the document number and the amount as plain text, the two values that would show
    // if the answer were stored unsealed. The key is kept in the secure store, apart from the
    // file.
    EXPECT_FALSE(sealed.contains("RAHASIA"));
    EXPECT_FALSE(sealed.contains("8640000"));
    EXPECT_EQ(sealed.at(0), '\x01');
    EXPECT_TRUE(env.secure.entries().count(u"payslips_key_v1"_s));
    // Nothing of the answer is left in the preference store in the clear.
    EXPECT_FALSE(env.prefs->text(u"cache:/center/payslips"_s).has_value());

    backend.on("GET", u"/center/payslips"_s, [](const auto &, auto r) { r.drop(); });
    {
        // A new state has no rows of its own, so what it shows while the server drops the
        // connection must come from the copy. It counts as ready, and the marks tell the page that
        // the data is old and from when.
        hris::PayslipsScreenState second(*client);
        ASSERT_EVENTUALLY_EQ(second.phase(), u"ready"_s);
        EXPECT_TRUE(second.offlineMarks().value(u"_offline"_s).toBool());
        EXPECT_FALSE(second.offlineMarks().value(u"_cachedAt"_s).toString().isEmpty());
        EXPECT_EQ(second.rows().at(0).toMap().value(u"subtitle"_s).toString().left(16),
                  u"PAY/RAHASIA/0042"_s);
    }

    // A changed byte: the copy is refused and removed, and the page shows the failure.
    QByteArray changed = sealed;
    // Flips a single bit. The change is made to a second array, so the intact bytes in sealed can
    // be put back further down.
    changed[20] = static_cast<char>(changed[20] ^ 0x01);
    {
        // The block closes the file, so the changed bytes are on disk before the next state reads
        // them.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(changed);
    }
    {
        hris::PayslipsScreenState third(*client);
        ASSERT_EVENTUALLY_EQ(third.phase(), u"failed"_s);
        // The error is that of the failed connection, not one about the copy.
        EXPECT_EQ(third.errorText(), velto::test::kNoConnection);
        EXPECT_FALSE(QFile::exists(path));
    }

    // Sign-out takes the copy and the payslip PDFs.
    {
        // Puts the valid copy back, since the refused one was removed; otherwise there would be
        // nothing for the sign-out to delete.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(sealed);
    }
    const QString pdf = velto::core::AppPaths::privateTempDir() + u"/slip-PAY-1.pdf"_s;
    {
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF");
    }
    velto::core::SessionScope::instance().reset();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(pdf));
    // The server still drops connections, so failing here shows that no copy survived the reset,
    // in the file or in memory.
    hris::PayslipsScreenState after(*client);
    ASSERT_EVENTUALLY_EQ(after.phase(), u"failed"_s);
}

// Opening a slip fetches its PDF, writes it under a name made from the document number and hands
// the file to the launcher. The fake launcher records the address instead of opening it.
TEST_F(PayslipsTest, PdfIsWrittenUnderItsSlipName)
{
    velto::core::FakeLauncher launcher;
    velto::core::Launcher::setInstance(&launcher);
    backend.onJson(
        "GET", u"/center/payslips"_s, 200,
        {{"payslips",
          {{{"id", "a/b"}, {"status", "finalized"}, {"document_number", "PAY/2025/03/0001"}},
           {{"id", "v"}, {"status", "void"}, {"document_number", "PAY/0"}}}}});
    backend.on("GET", u"/center/payslips/a%2Fb/pdf"_s,
               [](const auto &, auto r) { r.bytes(200, "%PDF-1.4 slip", "application/pdf"); });
    hris::PayslipsScreenState slips(*client);
    ASSERT_EVENTUALLY_EQ(slips.phase(), u"ready"_s);
    slips.openPdf(u"v"_s); // a void slip does nothing
    slips.openPdf(u"a/b"_s);
    // The row is marked as opening within the call itself, before any answer, and the mark goes
    // when the work ends. That end is what the test waits for before it looks at the launcher.
    EXPECT_TRUE(slips.rows().at(0).toMap().value(u"opening"_s).toBool());
    ASSERT_EVENTUALLY_TRUE(!slips.rows().at(0).toMap().value(u"opening"_s).toBool());
    // Exactly one file was opened although openPdf() was called twice; the request count below
    // confirms that the void slip was not even asked for.
    ASSERT_EQ(launcher.opened.size(), 1u);
    const QString path = launcher.opened.front().toLocalFile();
    EXPECT_EQ(QFileInfo(path).fileName(), u"slip-PAY-2025-03-0001.pdf"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("%PDF-1.4 slip"));
    EXPECT_EQ(backend.count("GET", u"/center/payslips/v/pdf"_s), 0);
    velto::core::Launcher::setInstance(nullptr);
}

} // namespace
