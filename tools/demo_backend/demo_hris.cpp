/*
 * Answers the demo's HR requests for payslips, reimbursement claims, tax records, people and
 * departments from JSON held in memory. installDemoHris builds one HrisWorld, fills it from the
 * data files, finds which employee is the signed-in user, seeds payslips and taxes, and then
 * registers the routes. The handlers that need the world share it through a shared_ptr, so a
 * change made by one route shows in the next reply of another. Paged lists are shaped by hrisPaged
 * and single records by hrisOk. Fields that depend on other records or on today, such as a claim's
 * employee name or a tax's overdue mark, are added to copies on the way out, so the stored records
 * stay as they were.
 */
#include "tools/demo_backend/demo_hris.h"

#include "tools/demo_backend/demo_hris_world.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_records.h"
#include "tools/demo_backend/demo_routes.h"
#include "tools/demo_backend/demo_world.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {

// Wraps a payload in the envelope the HR routes use for success: "success" is true and the payload
// sits under "data". Errors are built by hand in the handlers, because they carry a message and
// sometimes a code instead of data.
Json hrisOk(Json data)
{
    return {{"success", true}, {"data", std::move(data)}};
}

// Returns the first record with this id, or nullptr when none has it. The pointer leads into the
// list itself, so writing through it changes the world. Inserting into or erasing from that list
// makes it invalid, so use it before such a change or look it up again.
Json *hrisFind(Json &list, const std::string &id)
{
    for (Json &record : list)
        if (recordText(record, "id") == id)
            return &record;
    return nullptr;
}

// Removes every record with this id, where hrisFind stops at the first, and tells by the change in
// size whether there was one. Pointers taken from hrisFind on the same list must not be used
// afterwards.
bool hrisErase(Json &list, const std::string &id)
{
    const auto before = list.size();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&id](const Json &r) { return recordText(r, "id") == id; }),
               list.end());
    return list.size() != before;
}

// Cuts one page out of rows that are already filtered and in order. "total" counts the rows of all
// pages. With 45 rows, page=3 and per_page=20, the loop starts at index 40 and returns 5 rows with
// a total of 45. A page past the end gives an empty "data" and still succeeds.
Json hrisPaged(const std::vector<Json> &rows, const test::RecordedRequest &request)
{
    // A missing or unreadable number parses as 0, so the page falls back to 1 and the page size is
    // raised to 1. Clients therefore have to send per_page to get more than a single row, and 100
    // is the most they can get.
    const int page = std::max(1, queryText(request, u"page"_s).toInt());
    const int perPage = std::clamp(queryText(request, u"per_page"_s).toInt(), 1, 100);
    Json data = Json::array();
    for (std::size_t i = static_cast<std::size_t>((page - 1) * perPage);
         i < rows.size() && data.size() < static_cast<std::size_t>(perPage); ++i)
        data.push_back(rows[i]);
    return {{"success", true},
            {"data", std::move(data)},
            {"meta", {{"page", page}, {"per_page", perPage}, {"total", rows.size()}}}};
}

namespace {

// The common path of the HR routes as a UTF-16 literal; each installer turns it into a QString
// before adding its own part.
constexpr const char16_t *kHris = kHrisBase;

// Takes a share given in hundredths of a percent and rounds it to a whole amount. 200 means 2%, so
// 9000000 gives 180000. Whole basis points let a rate such as 0.24% be written exactly, as 24.
double hrisPct(double amount, int basisPoints)
{
    // The amount is a double, so the product is computed in double and cannot overflow an int.
    return std::round(amount * basisPoints / 10000.0);
}

// A slip as the server computes it from the base salary and the lines.
Json hrisPayslip(HrisWorld &world, const Json &employee, int month, int year, double base,
                 const Json &allowances, const std::string &issuedAt)
{
    // The extra pair of braces makes this an array holding one object. The base pay is the first
    // earning, and the allowances follow in the order they came.
    Json earnings = Json::array({{{"label", "Gaji pokok"}, {"amount", base}}});
    double gross = base;
    for (const Json &line : allowances) {
        earnings.push_back(line);
        gross += line.value("amount", 0.0);
    }
    // Takes 5% of the part of the gross above 4500000; the max keeps the tax at zero for lower
    // pay. A base of 9000000 with allowances of 1250000 has a gross of 10250000, so the tax is
    // 287500.
    const double pph = std::round(std::max(0.0, gross - 4500000) * 0.05);
    // The pension and health lines stop growing at their caps. For a base of 11000000 the pension
    // line takes 1% of 10547400, which is 105474, while the health line still takes 1% of the full
    // base, 110000.
    Json deductions = Json::array(
        {{{"label", "JHT 2%"}, {"amount", hrisPct(base, 200)}},
         {{"label", "Jaminan Pensiun 1%"}, {"amount", hrisPct(std::min(base, 10547400.0), 100)}},
         {{"label", "BPJS Kesehatan 1%"}, {"amount", hrisPct(std::min(base, 12000000.0), 100)}},
         {{"label", "PPh 21"}, {"amount", pph}}});
    // Summed from the finished lines, so the total agrees with the rounded amounts shown on the
    // slip. For a base of 9000000 and allowances of 1250000 they are 180000, 90000, 90000 and
    // 287500, together 647500, which leaves a net pay of 9602500.
    double cut = 0;
    for (const Json &line : deductions)
        cut += line.value("amount", 0.0);
    // Raises the world's counter so that the number moves on from slip to slip, and pads the month
    // to two digits: March 2025 with the counter at 17 gives PAY/2025/03/17. The verification link
    // at the end is built from the same number.
    const std::string number = "PAY/" + std::to_string(year) + "/" + (month < 10 ? "0" : "") +
                               std::to_string(month) + "/" + std::to_string(++world.counter);
    // "id" and "full_name" are read without a fallback, so the employee record must have both; the
    // other personal fields have defaults. The employer contributions are listed for information
    // and enter neither the deductions nor the net pay.
    return {{"id", world.nextId("pay-")},
            {"status", "finalized"},
            {"employee_id", employee["id"]},
            {"employee_name", employee["full_name"]},
            {"employee_number", employee.value("employee_number", "")},
            {"position", employee.value("position", "")},
            {"department", employee.value("department", "")},
            {"tax_status", employee.value("tax_status", "TK/0")},
            {"period_month", month},
            {"period_year", year},
            {"document_number", number},
            {"gross_pay", gross},
            {"total_deductions", cut},
            {"net_pay", gross - cut},
            {"earnings", earnings},
            {"deductions", deductions},
            {"employer_contributions",
             Json::array({{{"label", "JKK 0,24%"}, {"amount", hrisPct(base, 24)}},
                          {{"label", "JKM 0,3%"}, {"amount", hrisPct(base, 30)}},
                          {{"label", "BPJS Kesehatan 4%"},
                           {"amount", hrisPct(std::min(base, 12000000.0), 400)}}})},
            {"issued_at", issuedAt},
            {"joined_on", employee.value("date_joined", "")},
            {"calculation_note", "Dihitung dari gaji pokok dan tunjangan tetap."},
            {"verification_url", "https://center.demo.invalid/verify/payslip/" + number}};
}

// Seeds three past months of slips for every employee. It reads world.employees and world.me, so
// both must be set before the call, and world.payroll must already be an array.
void hrisSeedPayroll(HrisWorld &world)
{
    const QDate today = demoToday();
    const std::vector<double> bases = {9000000, 8200000, 6500000, 4000000, 11000000};
    // Runs from the oldest month to the latest and inserts at the front, which leaves the list
    // with the newest month on top. The routes return the slips in stored order and rely on this.
    for (int back = 3; back >= 1; --back) {
        // Just the year and month of this date are used, so it does not matter that addMonths
        // shortens the day when the target month has fewer days. The slip is dated the 25th of its
        // own month.
        const QDate month = today.addMonths(-back);
        const std::string issued =
            QDate(month.year(), month.month(), 25).toString(Qt::ISODate).toStdString() +
            "T09:00:00Z";
        for (std::size_t i = 0; i < world.employees.size(); ++i) {
            Json allowances = Json::array({{{"label", "Tunjangan transport"}, {"amount", 500000}},
                                           {{"label", "Tunjangan makan"}, {"amount", 750000}}});
            // The base salaries are handed out by position in the employee list and start over
            // after the last one, so any number of employees can be seeded.
            Json slip = hrisPayslip(world, world.employees[i], month.month(), month.year(),
                                    bases[i % bases.size()], allowances, issued);
            // The user's latest slip was issued wrong once: voided, then issued again.
            if (back == 1 && recordText(world.employees[i], "id") == world.me) {
                // The voided slip uses a base of 8000000 in place of the user's seeded one, so its
                // totals differ from the slip that replaces it. It goes in before the good slip,
                // which therefore ends up directly above it.
                Json wrong = hrisPayslip(world, world.employees[i], month.month(), month.year(),
                                         8000000, allowances, issued);
                wrong["status"] = "void";
                world.payroll.insert(world.payroll.begin(), wrong);
            }
            world.payroll.insert(world.payroll.begin(), slip);
        }
    }
}

// Claims carry the claimant's name as the server joins it.
Json hrisWithEmployee(const HrisWorld &world, Json claim)
{
    // The claim was passed by value, so the name goes into the reply and not into the stored
    // claim. It is looked up anew for each reply. If no employee has the id, the claim is returned
    // without a joined name.
    const std::string id = recordText(claim, "employee_id");
    for (const Json &employee : world.employees)
        if (recordText(employee, "id") == id)
            claim["employee_name"] = employee["full_name"];
    return claim;
}

// Tells whether the signed-in user filed the claim. The approval list, the summary and both review
// routes depend on this test to keep her from deciding her own claims.
bool hrisOwnClaim(const HrisWorld &world, const Json &claim)
{
    return recordText(claim, "employee_id") == world.me;
}

// The claims waiting for a decision are, for the person who asks, those of the others: nobody
// decides her own claim, so her own waits in her own list (asked for by her employee id) only.
bool hrisClaimMatches(const HrisWorld &world, const Json &claim,
                      const test::RecordedRequest &request)
{
    // An empty or missing query parameter does not filter. The status has to match exactly.
    const QString status = queryText(request, u"status"_s);
    if (!status.isEmpty() && QString::fromStdString(recordText(claim, "status")) != status)
        return false;
    const QString employee = queryText(request, u"employee"_s);
    if (!employee.isEmpty() && QString::fromStdString(recordText(claim, "employee_id")) != employee)
        return false;
    // Asking for status=submitted with no employee is read as opening the approval list, so the
    // user's own claims drop out. With her employee id, or with no status at all, they stay in.
    if (employee.isEmpty() && status == u"submitted"_s && hrisOwnClaim(world, claim))
        return false;
    // A transaction date that cannot be read becomes an invalid QDate, whose month and year are 0.
    // Such a claim shows in unfiltered lists but fails a filter for any real month or year.
    const QDate day = QDate::fromString(
        QString::fromStdString(recordText(claim, "transaction_date")), Qt::ISODate);
    const QString month = queryText(request, u"month"_s);
    // Compared as numbers, so "3" and "03" select the same month.
    if (!month.isEmpty() && day.month() != month.toInt())
        return false;
    const QString year = queryText(request, u"year"_s);
    return year.isEmpty() || day.year() == year.toInt();
}

// Registers the payroll list, the issuing of a slip and the actions on a single slip. The handlers
// keep the world alive through their copies of the shared_ptr.
void hrisInstallPayroll(test::FakeBackend &backend, std::shared_ptr<HrisWorld> world)
{
    const QString base = QString::fromUtf16(kHris) + u"/payroll"_s;
    backend.on("GET", base, [world](const auto &request, test::Responder r) {
        // Matches any part of the employee's name or of the document number, ignoring case. An
        // empty search keeps every slip.
        const QString search = queryText(request, u"search"_s);
        std::vector<Json> rows;
        for (const Json &slip : world->payroll)
            if (search.isEmpty() ||
                QString::fromStdString(recordText(slip, "employee_name"))
                    .contains(search, Qt::CaseInsensitive) ||
                QString::fromStdString(recordText(slip, "document_number"))
                    .contains(search, Qt::CaseInsensitive))
                rows.push_back(slip);
        r.json(200, hrisPaged(rows, request));
    });
    backend.on("POST", base, [world](const auto &request, test::Responder r) {
        const Json body = request.json();
        // An unknown employee is answered with 422 before anything is created, so no document
        // number is used up.
        Json *employee = hrisFind(world->employees, recordText(body, "employee_id"));
        if (!employee) {
            r.json(422, {{"success", false}, {"message", "Karyawan tidak ditemukan."}});
            return;
        }
        const int month = body.value("period_month", 1);
        const int year = body.value("period_year", 2025);
        // An employee may have one valid slip per month and year. Voided slips do not count, which
        // is what allows a wrong slip to be voided and then issued again for the same period.
        for (const Json &slip : world->payroll)
            if (recordText(slip, "employee_id") == recordText(*employee, "id") &&
                slip.value("period_month", 0) == month && slip.value("period_year", 0) == year &&
                recordText(slip, "status") != "void") {
                r.json(409,
                       {{"success", false},
                        {"message", "Slip periode ini sudah terbit. Batalkan dulu bila salah."}});
                return;
            }
        // A copy, so the employee number and tax status sent with the slip are printed on it
        // without changing the employee's record.
        Json person = *employee;
        person["employee_number"] = body.value("employee_number", "");
        person["tax_status"] = body.value("tax_status", "TK/0");
        Json allowances = Json::array();
        // Keeps just the label and amount of each line and drops whatever else was sent. The
        // default of 0 is an int, so the amounts are read as whole numbers.
        for (const Json &line : body.value("allowances", Json::array()))
            allowances.push_back(
                {{"label", line.value("label", "")}, {"amount", line.value("amount", 0)}});
        // Without "issued_on" the slip is dated today. The time is a fixed nine o'clock UTC, as on
        // the seeded slips.
        Json slip = hrisPayslip(*world, person, month, year, body.value("base_salary", 0.0),
                                allowances, body.value("issued_on", demoDay(0)) + "T09:00:00Z");
        // Goes to the front to keep the newest slip on top. The employee pointer stays valid,
        // since it leads into another list.
        world->payroll.insert(world->payroll.begin(), slip);
        r.json(201, hrisOk(slip));
    });
    // Serves everything below the payroll path. The first segment is the slip's id and the second,
    // if there is one, the action, so /payroll/<id>/pdf asks for the PDF of that slip.
    const auto one = [world, base](const test::RecordedRequest &request, test::Responder r) {
        const QStringList parts = segmentsAfter(request.path, base);
        Json *slip =
            parts.isEmpty() ? nullptr : hrisFind(world->payroll, parts.front().toStdString());
        if (!slip) {
            r.json(
                404,
                {{"success", false}, {"code", "NOT_FOUND"}, {"message", "Slip tidak ditemukan."}});
            return;
        }
        const QString action = parts.size() > 1 ? parts.at(1) : QString();
        if (request.method == "GET" && action.isEmpty())
            r.json(200, hrisOk(*slip));
        else if (request.method == "GET" && action == u"pdf"_s)
            r.bytes(200, world->pdf, "application/pdf");
        else if (request.method == "POST" && action == u"void"_s) {
            (*slip)["status"] = "void";
            // The slip stays in the list with its number and amounts; the changed status is what
            // frees its period for a new one.
            r.json(200, hrisOk(*slip));
        } else if (request.method == "POST" && action == u"share"_s) {
            // The link and its expiry are worked out for the reply and not stored. The default of
            // 72 hours adds 259200 seconds to the time of core::Clock, so the expiry follows the
            // application's clock.
            const int hours = request.json().value("expires_in_hours", 72);
            r.json(200, hrisOk({{"url", "https://center.demo.invalid/s/" + recordText(*slip, "id")},
                                {"expires_at", core::Clock::instance()
                                                   .now()
                                                   .addSecs(hours * 3600)
                                                   .toUTC()
                                                   .toString(Qt::ISODate)
                                                   .toStdString()}}));
        } else
            r.json(404, {{"error", "not found"}});
    };
    // One handler serves both methods and tells them apart itself, so a pair of method and action
    // it does not know ends in its own 404.
    backend.onPrefix("GET", base + u'/', one);
    backend.onPrefix("POST", base + u'/', one);
}

// Registers the claims routes: list, summary, creation, single and bulk decisions, export,
// attachments and stored receipts. The single and bulk routes change a claim through the same
// review function, so both leave the same fields behind.
void hrisInstallClaims(test::FakeBackend &backend, std::shared_ptr<HrisWorld> world)
{
    const QString base = QString::fromUtf16(kHris) + u"/reimbursements"_s;
    backend.on("GET", base, [world](const auto &request, test::Responder r) {
        std::vector<Json> rows;
        // The filters look at the stored claim; the name is joined just for the rows that pass.
        for (const Json &claim : world->claims)
            if (hrisClaimMatches(*world, claim, request))
                rows.push_back(hrisWithEmployee(*world, claim));
        // The creation stamps are compared as text, which puts the newest first as long as they
        // are all written in one sortable form. Claims with equal stamps have no fixed order among
        // themselves.
        std::sort(rows.begin(), rows.end(), [](const Json &a, const Json &b) {
            return recordText(a, "created_at") > recordText(b, "created_at");
        });
        r.json(200, hrisPaged(rows, request));
    });
    // This path also starts with the prefix handled further down, where "summary" would be taken
    // for a claim id.
    backend.on("GET", base + u"/summary"_s, [world](const auto &request, test::Responder r) {
        Json counts = Json::object();
        double approvedMonth = 0;
        // The first seven characters of the day are its year and month, so 2025-03-14 becomes
        // 2025-03 and can be matched against the start of a decision's timestamp.
        const QString thisMonth = QString::fromStdString(demoDay(0)).left(7);
        for (const Json &claim : world->claims) {
            // This check alone does not keep the user's own waiting claims out of the count. It
            // hides them when the query asks for status=submitted, but a summary asked for without
            // a status would still include them, hence the second check below.
            if (!hrisClaimMatches(*world, claim, request))
                continue;
            const std::string status = recordText(claim, "status");
            // "Menunggu persetujuan" counts what the approver's list holds.
            if (status == "submitted" && hrisOwnClaim(*world, claim) &&
                queryText(request, u"employee"_s).isEmpty())
                continue;
            // A status gets its entry with the first claim that has it, so one without claims is
            // absent from the reply and not listed as 0.
            counts[status] = counts.value(status, 0) + 1;
            // The month is that of the manager's decision, not of the expense. Paid claims count
            // as well, because payment leaves manager_action_at untouched; otherwise the sum would
            // fall as soon as an approved claim was paid.
            if ((status == "approved" || status == "paid") &&
                QString::fromStdString(recordText(claim, "manager_action_at"))
                    .startsWith(thisMonth))
                approvedMonth += claim.value("amount", 0.0);
        }
        r.json(200,
               hrisOk({{"counts_by_status", counts}, {"approved_amount_month", approvedMonth}}));
    });
    backend.on("POST", base, [world](const auto &request, test::Responder r) {
        Json body = request.json();
        // Copies the known fields one by one, so the id, the status and the creation time cannot
        // be set by the request. The claimant is the signed-in user unless another employee id is
        // sent. Attachments start empty and arrive through their own route.
        Json claim = {{"id", world->nextId("rb-")},
                      {"employee_id", body.value("employee_id", world->me)},
                      {"title", body.value("title", "")},
                      {"category", body.value("category", "")},
                      {"amount", body.value("amount", 0)},
                      {"transaction_date", body.value("transaction_date", demoDay(0))},
                      {"description", body.value("description", "")},
                      {"status", "submitted"},
                      {"created_at", demoNow()},
                      {"attachments", Json::array()}};
        world->claims.insert(world->claims.begin(), claim);
        r.json(201, hrisOk(hrisWithEmployee(*world, claim)));
    });
    // Applies one decision to a claim. The decided hook, if set, runs first and marks the matching
    // notification as handled, for payments as well as for reviews. The function does not check
    // whose claim it is; the callers do that.
    const auto review = [world](Json &claim, const std::string &decision, const Json &notes) {
        if (world->decided)
            world->decided(recordText(claim, "id"));
        // Payment writes its own date and notes, so the manager's decision stays readable beside
        // it. Any other decision becomes the status as it was sent.
        if (decision == "paid") {
            claim["status"] = "paid";
            claim["paid_at"] = demoNow();
            claim["finance_notes"] = notes;
        } else {
            claim["status"] = decision;
            claim["manager_action_at"] = demoNow();
            claim["manager_notes"] = notes;
        }
    };
    // Two routes share one handler and differ in the paid flag, which each lambda copies when it
    // is registered.
    for (const auto &[path, paid] :
         {std::pair{u"/bulk-review"_s, false}, std::pair{u"/bulk-mark-paid"_s, true}})
        backend.on(
            "POST", base + path, [world, review, paid](const auto &request, test::Responder r) {
                const Json body = request.json();
                int updated = 0;
                // An id may come as a string or as a number. Strings are taken with get, because
                // dump would put quotes around them and nothing would match; a number such as 12
                // is turned into the text 12.
                for (const Json &id : body.value("ids", Json::array()))
                    if (Json *claim = hrisFind(world->claims,
                                               id.is_string() ? id.get<std::string>() : id.dump());
                        claim && (paid || !hrisOwnClaim(*world, *claim))) {
                        review(*claim, paid ? "paid" : body.value("decision", "approved"),
                               body.value("notes", Json()));
                        // Counts the claims that were changed. Unknown ids are passed over without
                        // an error, and so are the user's own claims in a review, though not in a
                        // payment. Three ids of which one is unknown and one is her own report 1
                        // updated after a review.
                        ++updated;
                    }
                r.json(200, hrisOk({{"updated", updated}}));
            });
    backend.on("GET", base + u"/export"_s, [](const auto &request, test::Responder r) {
        // The format decides the content type and nothing else: "pdf" gives a PDF and any other
        // value the spreadsheet type. The body is a fixed handful of bytes, so neither the filters
        // nor the claims affect it.
        const bool pdf = queryText(request, u"format"_s) == u"pdf"_s;
        r.bytes(200, pdf ? QByteArray("%PDF-1.4\n%demo\n") : QByteArray("PK\x03\x04"),
                pdf ? "application/pdf"
                    : "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
    });
    // Serves the paths below a claim's id, with the id as first segment and the action as second.
    // The claim pointer leads into world->claims, so the branches below change the stored record
    // directly.
    const auto one = [world, base, review](const test::RecordedRequest &request,
                                           test::Responder r) {
        const QStringList parts = segmentsAfter(request.path, base);
        Json *claim =
            parts.isEmpty() ? nullptr : hrisFind(world->claims, parts.front().toStdString());
        if (!claim) {
            r.json(404, {{"success", false},
                         {"code", "NOT_FOUND"},
                         {"message", "Pengajuan tidak ditemukan."}});
            return;
        }
        const QString action = parts.size() > 1 ? parts.at(1) : QString();
        if (request.method == "GET" && action.isEmpty()) {
            r.json(200, hrisOk(hrisWithEmployee(*world, *claim)));
        } else if (request.method == "PUT" && action.isEmpty()) {
            const Json body = request.json();
            // Changes just the fields that were sent and leaves the rest, including the status and
            // the claimant, as they are.
            for (const char *key :
                 {"title", "category", "amount", "transaction_date", "description"})
                if (body.contains(key))
                    (*claim)[key] = body[key];
            // The list sent replaces the stored one, so a file left out of it is removed from the
            // claim. Without this key the attachments stay; new files are added by the attachments
            // action.
            if (body.contains("kept_attachments"))
                (*claim)["attachments"] = body["kept_attachments"];
            r.json(200, hrisOk(hrisWithEmployee(*world, *claim)));
        } else if (request.method == "DELETE" && action.isEmpty()) {
            // Erases by address, so exactly the claim that was found goes, even if another had the
            // same id. The pointer must not be used after this, which is why the reply holds no
            // claim.
            world->claims.erase(std::remove_if(world->claims.begin(), world->claims.end(),
                                               [claim](const Json &c) { return &c == claim; }),
                                world->claims.end());
            r.json(200, {{"success", true}});
        } else if (request.method == "PATCH" && action == u"review"_s) {
            // The same rule as in the bulk review, but here the request names one claim, so it is
            // refused with 403 instead of being passed over.
            if (hrisOwnClaim(*world, *claim)) {
                r.json(403, {{"success", false},
                             {"code", "FORBIDDEN"},
                             {"message", "Anda tidak dapat memutuskan pengajuan Anda sendiri."}});
                return;
            }
            const Json body = request.json();
            review(*claim, body.value("decision", "approved"), body.value("notes", Json()));
            r.json(200, hrisOk(hrisWithEmployee(*world, *claim)));
        } else if (request.method == "PATCH" && action == u"mark-paid"_s) {
            // Payment has no own-claim rule, matching the bulk route.
            review(*claim, "paid", request.json().value("notes", Json()));
            r.json(200, hrisOk(hrisWithEmployee(*world, *claim)));
        } else if (request.method == "POST" && action == u"attachments"_s) {
            // Records the names of the uploaded files and not their content. Parts with another
            // field name or without a file name are ignored. If the claim has no attachments field
            // yet, push_back turns the new null value into an array.
            for (const auto &part : request.multipart())
                if (part.name == "files" && !part.filename.isEmpty())
                    (*claim)["attachments"].push_back(part.filename.toStdString());
            r.json(200, hrisOk(hrisWithEmployee(*world, *claim)));
        } else {
            r.json(404, {{"error", "not found"}});
        }
    };
    for (const char *method : {"GET", "PUT", "DELETE", "PATCH", "POST"})
        backend.onPrefix(method, base + u'/', one);
    // Stored receipts: a small picture for images, the demo PDF for documents.
    backend.onPrefix("GET", u"/center/api/v1/files/reimbursements/"_s,
                     [world](const auto &request, test::Responder r) {
                         // The file name's ending chooses between the two stored samples, so any
                         // name gets an answer, including one that was never uploaded.
                         if (request.path.endsWith(u".pdf"_s, Qt::CaseInsensitive))
                             r.bytes(200, world->pdf, "application/pdf");
                         else
                             r.bytes(200, world->receipt, "image/png");
                     });
}

// A year of tax obligations: PPh 21 every month, the others now and then; the older ones paid
// and reported, the last months open (one of them overdue).
void hrisSeedTaxes(HrisWorld &world)
{
    const QDate today = demoToday();
    // One sort of tax with the same counterparty, tax base and rate every time it occurs. The rate
    // is in percent, so 60000000 at 2.65 gives an amount of 1590000.
    struct Kind
    {
        const char *type;
        const char *counterparty;
        const char *npwp;
        double base;
        double rate;
    };
    const Kind kinds[] = {
        {"pph21", "Karyawan tetap (5 orang)", "", 40000000, 5},
        {"pph23", "PT Karya Mandiri Konsultan", "01.234.567.8-901.000", 25000000, 2},
        {"pph4_2", "CV Bangun Sejahtera", "02.345.678.9-012.000", 60000000, 2.65},
        {"ppn", "PT Sentosa Karya", "03.456.789.0-123.000", 80000000, 11}};
    // Goes from the oldest period to the latest while inserting at the front, so the list ends up
    // with the newest on top.
    for (int back = 12; back >= 1; --back) {
        const QDate period = today.addMonths(-back);
        for (std::size_t k = 0; k < std::size(kinds); ++k) {
            // The first kind occurs every month and each of the others every third month, shifted
            // by its index: the second when back is 2, 5, 8 or 11, the third at 1, 4, 7 and 10,
            // the fourth at 3, 6, 9 and 12. Each month therefore gets two records, 24 over the
            // year.
            if (k > 0 && (back + static_cast<int>(k)) % 3 != 0)
                continue;
            const Kind &kind = kinds[k];
            // The tax falls due on the 15th of the month after its period: March gives 1 March,
            // then 1 April, then 15 April. Starting from the 1st keeps the differing lengths of
            // months out of the sum.
            const QDate due = QDate(period.year(), period.month(), 1).addMonths(1).addDays(14);
            // The last two periods stay open. The older of them fell due on the 15th of last month
            // and so is past due; the latest falls due on the 15th of the current month.
            const bool settled = back > 2;
            // The other dates are counted from the due day: for 15 April the record is created on
            // 26 March, paid on 12 April and reported on 17 April. Open records hold null for
            // dates not yet known. The braced list is evaluated in order, so nextId has run before
            // the counter is read for the document number.
            Json tax = {
                {"id", world.nextId("tax-")},
                {"tax_type", kind.type},
                {"period_month", period.month()},
                {"period_year", period.year()},
                {"counterparty_name", kind.counterparty},
                {"counterparty_npwp", kind.npwp},
                {"document_number",
                 "BP/" + std::to_string(period.year()) + "/" + std::to_string(world.counter)},
                {"description", ""},
                {"project_name", ""},
                {"tax_base", kind.base},
                {"rate_percent", kind.rate},
                {"amount", std::round(kind.base * kind.rate / 100)},
                {"due_date", due.toString(Qt::ISODate).toStdString()},
                {"payment_status", settled ? "paid" : "unpaid"},
                {"paid_at",
                 settled ? Json(due.addDays(-3).toString(Qt::ISODate).toStdString()) : Json()},
                {"ntpn", settled ? Json("0A1B2C3D4E5F6G7H") : Json()},
                {"report_status", settled ? "reported" : "unreported"},
                {"reported_at",
                 settled ? Json(due.addDays(2).toString(Qt::ISODate).toStdString()) : Json()},
                {"proof_url", settled ? Json("files/taxes/bukti-setor.pdf") : Json("")},
                {"proof_file_name", settled ? Json("bukti-setor.pdf") : Json("")},
                {"created_at", due.addDays(-20).toString(Qt::ISODate).toStdString() + "T09:00:00Z"},
                {"created_by_name", "Dewi Contoh"}};
            world.taxes.insert(world.taxes.begin(), tax);
        }
    }
}

// The server's overdue mark: the due day has passed while the tax is not paid in or reported.
Json hrisWithOverdue(Json tax)
{
    // Cuts off a time of day, so that plain text comparison orders the ISO days. A tax due today
    // is not overdue yet, nor is one without a due date. One that is paid but not reported still
    // counts as overdue once the day has passed.
    const std::string due = recordText(tax, "due_date").substr(0, 10);
    // Set on the copy for each reply, because the answer changes with the day and with each
    // payment or report. It replaces any value a client has sent along.
    tax["is_overdue"] = !due.empty() && due < demoDay(0) &&
                        (recordText(tax, "payment_status") != "paid" ||
                         recordText(tax, "report_status") != "reported");
    return tax;
}

// Holds the period and search filters that the list and the summary have in common. The summary
// uses it on its own, so choosing a tax type or a status in the list does not change the totals.
bool hrisTaxInPeriod(const Json &tax, const test::RecordedRequest &request)
{
    // Month and year are compared as text here, while the claims compare them as numbers, so the
    // query has to write them the way the record does.
    const QString month = queryText(request, u"month"_s);
    if (!month.isEmpty() && recordText(tax, "period_month") != month.toStdString())
        return false;
    const QString year = queryText(request, u"year"_s);
    if (!year.isEmpty() && recordText(tax, "period_year") != year.toStdString())
        return false;
    const QString search = queryText(request, u"search"_s);
    return search.isEmpty() ||
           QString::fromStdString(recordText(tax, "counterparty_name"))
               .contains(search, Qt::CaseInsensitive) ||
           QString::fromStdString(recordText(tax, "counterparty_npwp")).contains(search) ||
           QString::fromStdString(recordText(tax, "document_number"))
               .contains(search, Qt::CaseInsensitive);
}

// Adds the filters that apply to the list alone. The record must have passed through
// hrisWithOverdue first; without the mark it would count as not overdue.
bool hrisTaxMatches(const Json &tax, const test::RecordedRequest &request)
{
    if (!hrisTaxInPeriod(tax, request))
        return false;
    // Pairs each query parameter with the field it filters. A parameter that is not sent lets
    // every record through.
    for (const auto &[key, field] :
         {std::pair{u"tax_type"_s, "tax_type"}, std::pair{u"payment_status"_s, "payment_status"},
          std::pair{u"report_status"_s, "report_status"}}) {
        const QString wanted = queryText(request, key);
        if (!wanted.isEmpty() && recordText(tax, field) != wanted.toStdString())
            return false;
    }
    // The exact value "true" limits the list to overdue records; any other value, "false"
    // included, leaves it unfiltered.
    return queryText(request, u"overdue"_s) != u"true"_s || tax.value("is_overdue", false);
}

// Registers the tax routes: list, totals by type, export, creation, and the changes to a single
// record, its status and its proof of payment.
void hrisInstallTaxes(test::FakeBackend &backend, std::shared_ptr<HrisWorld> world)
{
    const QString base = QString::fromUtf16(kHris) + u"/finance/taxes"_s;
    backend.on("GET", base, [world](const auto &request, test::Responder r) {
        std::vector<Json> rows;
        for (const Json &tax : world->taxes) {
            // The mark is computed before filtering because the overdue filter reads it.
            Json shown = hrisWithOverdue(tax);
            if (hrisTaxMatches(shown, request))
                rows.push_back(std::move(shown));
        }
        r.json(200, hrisPaged(rows, request));
    });
    // Builds one row per tax type, in the order in which the types first turn up. A type without
    // records in the chosen period has no row.
    backend.on("GET", base + u"/summary"_s, [world](const auto &request, test::Responder r) {
        Json rows = Json::array();
        for (const Json &tax : world->taxes) {
            if (!hrisTaxInPeriod(tax, request))
                continue;
            const std::string type = recordText(tax, "tax_type");
            auto row = std::find_if(rows.begin(), rows.end(), [&type](const Json &x) {
                return recordText(x, "tax_type") == type;
            });
            if (row == rows.end()) {
                rows.push_back({{"tax_type", type},
                                {"total_amount", 0.0},
                                {"unpaid_amount", 0.0},
                                {"unreported_count", 0},
                                {"count", 0}});
                // push_back may move the array's elements and leaves the old iterator unusable, so
                // the new row is taken again from the end.
                row = rows.end() - 1;
            }
            const double amount = tax.value("amount", 0.0);
            (*row)["total_amount"] = row->value("total_amount", 0.0) + amount;
            if (recordText(tax, "payment_status") != "paid")
                (*row)["unpaid_amount"] = row->value("unpaid_amount", 0.0) + amount;
            if (recordText(tax, "report_status") != "reported")
                (*row)["unreported_count"] = row->value("unreported_count", 0) + 1;
            (*row)["count"] = row->value("count", 0) + 1;
        }
        r.json(200, hrisOk(rows));
    });
    backend.on("GET", base + u"/export"_s, [](const auto &, test::Responder r) {
        r.bytes(200, QByteArray("PK\x03\x04"),
                "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
    });
    // Copies every field of the body into the record, known or not; fields that were not sent keep
    // their value. Creating and editing share it.
    const auto save = [world](Json &tax, const Json &body) {
        for (const auto &[key, value] : body.items())
            tax[key] = value;
        // The project's name is derived from its id: a null id clears it and any other gives the
        // demo project. This runs after the copying, so it wins over a name sent by the client. If
        // no id is sent, the name is left alone.
        if (body.contains("project_id"))
            tax["project_name"] = body["project_id"].is_null() ? Json("") : Json("Proyek demo");
    };
    backend.on("POST", base, [world, save](const auto &request, test::Responder r) {
        // The server's own fields are set before the body is copied in, so a value sent under the
        // same name replaces them.
        Json tax = {{"id", world->nextId("tax-")},
                    {"created_at", demoNow()},
                    {"created_by_name", world->meName},
                    {"proof_url", ""}};
        save(tax, request.json());
        world->taxes.insert(world->taxes.begin(), tax);
        r.json(201, hrisOk(hrisWithOverdue(tax)));
    });
    const auto one = [world, base, save](const test::RecordedRequest &request, test::Responder r) {
        const QStringList parts = segmentsAfter(request.path, base);
        Json *tax = parts.isEmpty() ? nullptr : hrisFind(world->taxes, parts.front().toStdString());
        if (!tax) {
            r.json(404, {{"success", false},
                         {"code", "NOT_FOUND"},
                         {"message", "Catatan tidak ditemukan."}});
            return;
        }
        // value() gives an empty string when there is no second segment, which the branches below
        // read as the record itself.
        const QString action = parts.value(1);
        if (request.method == "GET" && action.isEmpty()) {
            r.json(200, hrisOk(hrisWithOverdue(*tax)));
        } else if (request.method == "PUT" && action.isEmpty()) {
            save(*tax, request.json());
            r.json(200, hrisOk(hrisWithOverdue(*tax)));
        } else if (request.method == "DELETE" && action.isEmpty()) {
            // Removes the found record by its address; the pointer is dead from here on.
            world->taxes.erase(std::remove_if(world->taxes.begin(), world->taxes.end(),
                                              [tax](const Json &t) { return &t == tax; }),
                               world->taxes.end());
            r.json(200, {{"success", true}});
        } else if (request.method == "PATCH" && action == u"status"_s) {
            const Json body = request.json();
            // Going back to unpaid makes the payment date and the receipt number meaningless, so
            // they are cleared. This comes before the body is copied, so values sent in the same
            // request still take effect.
            if (body.value("payment_status", "") == "unpaid") {
                (*tax)["paid_at"] = nullptr;
                (*tax)["ntpn"] = nullptr;
            }
            if (body.value("report_status", "") == "unreported")
                (*tax)["reported_at"] = nullptr;
            for (const auto &[key, value] : body.items())
                (*tax)[key] = value;
            r.json(200, hrisOk(hrisWithOverdue(*tax)));
        } else if (request.method == "POST" && action == u"proof"_s) {
            // Keeps the file's name and a path made from it, not the uploaded bytes. Parts with a
            // field name other than "file" are ignored, and if several match, the last one stays.
            for (const auto &part : request.multipart())
                if (part.name == "file") {
                    (*tax)["proof_file_name"] = part.filename.toStdString();
                    (*tax)["proof_url"] = "files/taxes/" + part.filename.toStdString();
                }
            r.json(200, hrisOk(hrisWithOverdue(*tax)));
        } else if (request.method == "DELETE" && action == u"proof"_s) {
            (*tax)["proof_url"] = "";
            (*tax)["proof_file_name"] = "";
            r.json(200, hrisOk(hrisWithOverdue(*tax)));
        } else {
            r.json(404, {{"error", "not found"}});
        }
    };
    for (const char *method : {"GET", "PUT", "DELETE", "PATCH", "POST"})
        backend.onPrefix(method, base + u'/', one);
    // Whatever file name is asked for, the answer is the same demo PDF.
    backend.onPrefix(
        "GET", u"/center/api/v1/files/taxes/"_s,
        [world](const auto &, test::Responder r) { r.bytes(200, world->pdf, "application/pdf"); });
}

} // namespace

// The HR employees, filtered as the Center filters them, and the departments they belong to.
void hrisInstallPeople(test::FakeBackend &backend, std::shared_ptr<HrisWorld> world)
{
    // The employee list, paged, and the departments, sent whole. Creating and editing a department
    // share the fill function below.
    const QString employees = QString::fromUtf16(kHris) + u"/employees"_s;
    backend.on("GET", employees, [world](const auto &request, test::Responder r) {
        const QString search = queryText(request, u"search"_s);
        const std::string status = queryText(request, u"status"_s).toStdString();
        const std::string department = queryText(request, u"department"_s).toStdString();
        std::vector<Json> rows;
        for (const Json &e : world->employees) {
            if (!status.empty() && recordText(e, "employment_status") != status)
                continue;
            if (!department.empty() && recordText(e, "department") != department)
                continue;
            // Name, e-mail and position are joined with spaces and searched as one text, so a
            // search may also match across the border between two of them. Status and department
            // must match exactly.
            const QString text =
                QString::fromStdString(recordText(e, "full_name") + " " + recordText(e, "email") +
                                       " " + recordText(e, "position"));
            if (!search.isEmpty() && !text.contains(search, Qt::CaseInsensitive))
                continue;
            rows.push_back(e);
        }
        r.json(200, hrisPaged(rows, request));
    });
    const QString departments = QString::fromUtf16(kHris) + u"/departments"_s;
    backend.on("GET", departments, [world](const auto &, test::Responder r) {
        r.json(200, hrisOk(world->departments));
    });
    // The head's name follows the chosen employee, as the Center reports it.
    auto fill = [world](Json &department, const Json &body) {
        // Replaces all the fields, unlike the partial update of a claim: a name that is not sent
        // becomes empty, and a missing description or head becomes null. The Json defaults also
        // let a null sent by the client pass, where a string default would throw on it.
        department["name"] = body.value("name", Json(""));
        department["description"] = body.value("description", Json());
        department["head_id"] = body.value("head_id", Json());
        // A null head skips the search. An id that no employee has is kept, but the head's name is
        // then null.
        const Json *head = department["head_id"].is_null()
                               ? nullptr
                               : hrisFind(world->employees, recordText(department, "head_id"));
        department["head_name"] = head ? (*head)["full_name"] : Json();
    };
    backend.on("POST", departments, [world, fill](const auto &request, test::Responder r) {
        // The id is set first and fill does not touch it, so the client cannot choose it.
        Json department = {{"id", world->nextId("d-")}};
        fill(department, request.json());
        world->departments.push_back(department);
        r.json(201, hrisOk(department));
    });
    for (const QByteArray &method : {QByteArray("PUT"), QByteArray("DELETE")})
        backend.onPrefix(method, departments + u'/',
                         [world, fill, departments](const auto &request, test::Responder r) {
                             const QStringList parts = segmentsAfter(request.path, departments);
                             const std::string id = parts.value(0).toStdString();
                             Json *department = hrisFind(world->departments, id);
                             // The path must be the department's id and nothing more; a further
                             // segment gets the same 404 as an unknown id.
                             if (!department || parts.size() != 1) {
                                 r.json(404, {{"message", "Departemen tidak ditemukan."}});
                                 return;
                             }
                             if (request.method == "DELETE") {
                                 auto &list = world->departments;
                                 // After this the department pointer no longer leads to the
                                 // record, so the branch replies with an empty object and returns.
                                 list.erase(std::remove_if(list.begin(), list.end(),
                                                           [&id](const Json &d) {
                                                               return recordText(d, "id") == id;
                                                           }),
                                            list.end());
                                 r.json(200, hrisOk(Json::object()));
                                 return;
                             }
                             fill(*department, request.json());
                             r.json(200, hrisOk(*department));
                         });
}

// Loads the data and registers all HR routes. The order matters: the employees come first, then
// the search for the user among them, then the seeding, which reads both, and last the routes. The
// shared demo world may be null; decisions then leave the notifications alone.
void installDemoHris(test::FakeBackend &backend, const QString &dataDir,
                     const std::shared_ptr<DemoWorld> &shared)
{
    auto world = std::make_shared<HrisWorld>();
    const Json data = readJsonFile(QDir(dataDir).filePath(u"center_hris.json"_s));
    world->employees = data.value("employees", Json::array());
    world->claims = data.value("claims", Json::array());
    world->departments = data.value("departments", Json::array());
    hrisJoinCast(*world, readJsonFile(QDir(dataDir).filePath(u"people.json"_s)));
    // The signed-in person's record: the one of her e-mail, or else of her name.
    const DemoMe me = loadDemoMe(dataDir);
    world->meName = me.name;
    // Finds the first employee whose given field equals the wanted text, or the end of the list.
    const auto own = [&world](const char *key, const std::string &wanted) {
        return std::find_if(world->employees.begin(), world->employees.end(),
                            [&](const Json &e) { return recordText(e, key) == wanted; });
    };
    auto mine = own("email", me.email);
    if (mine == world->employees.end())
        mine = own("full_name", me.name);
    // If neither the e-mail nor the name matches, world->me is not set here.
    if (mine != world->employees.end())
        world->me = recordText(*mine, "id");
    // A decided claim's notice on the Center's bell reads as handled.
    if (shared)
        world->decided = [weak = std::weak_ptr<DemoWorld>(shared)](const std::string &id) {
            // The demo world is held weakly, so the HR routes do not keep it alive. Once it is
            // gone, a decision still goes through and just the notification step is left out.
            if (const auto w = weak.lock())
                w->readCenterNotificationsOf("reimbursement", id);
        };
    // Both must be arrays before the seeding, because inserting at an iterator throws on a null
    // Json.
    world->payroll = Json::array();
    world->taxes = Json::array();
    // Read once and reused for payslips, PDF receipts and tax files. If the file cannot be opened,
    // the routes still answer 200 with whatever world->pdf holds.
    QFile pdf(QDir(dataDir).filePath(u"chat_rekap.pdf"_s));
    if (pdf.open(QIODevice::ReadOnly))
        world->pdf = pdf.readAll();
    QFile photo(QDir(dataDir).filePath(u"chat_photo.png"_s));
    if (photo.open(QIODevice::ReadOnly))
        world->receipt = photo.readAll();
    hrisSeedPayroll(*world);
    hrisSeedTaxes(*world);

    backend.on("GET", QString::fromUtf16(kHris) + u"/employees/me"_s,
               [world](const auto &, test::Responder r) {
                   Json *me = hrisFind(world->employees, world->me);
                   // Without a matching employee the reply is a success with an empty object, so
                   // the client has to cope with missing fields.
                   r.json(200, hrisOk(me ? *me : Json::object()));
               });
    // The pickers search the same people the HR screens keep.
    backend.on("GET", QString::fromUtf16(kHris) + u"/employees/lookup"_s,
               [world](const auto &request, test::Responder r) {
                   const QString q = queryText(request, u"q"_s);
                   const bool all = queryText(request, u"status"_s) == u"all"_s;
                   // A missing, unreadable or zero limit means no limit. The check sits ahead of
                   // the filters but counts the rows already accepted, so people who are filtered
                   // out do not use it up.
                   const int limit = queryText(request, u"limit"_s).toInt();
                   Json rows = Json::array();
                   for (const Json &e : world->employees) {
                       if (limit > 0 && rows.size() >= static_cast<std::size_t>(limit))
                           break;
                       const std::string status = recordText(e, "employment_status");
                       // People who have left are hidden unless status=all is asked for; other
                       // values of that parameter change nothing.
                       if (!all && (status == "resigned" || status == "terminated"))
                           continue;
                       if (!q.isEmpty() && !QString::fromStdString(recordText(e, "full_name"))
                                                .contains(q, Qt::CaseInsensitive))
                           continue;
                       // The picker names the person's job, the record's own position being
                       // the type of employment.
                       const auto title = world->titles.find(recordText(e, "id"));
                       // The id and the full name are read without a fallback, so every employee
                       // needs them. The rows all come from the HR records, hence has_hris is
                       // always true.
                       rows.push_back(
                           {{"id", e["id"]},
                            {"full_name", e["full_name"]},
                            {"position", title == world->titles.end() ? e.value("position", "")
                                                                      : title->second},
                            {"department", e.value("department", "")},
                            {"employment_status", status},
                            {"has_hris", true}});
                   }
                   r.json(200, hrisOk(rows));
               });
    // The user's own payslips on the main API, the newest first.
    backend.on("GET", u"/center/payslips"_s, [world](const auto &, test::Responder r) {
        // Keeps the stored order, which is newest first. The status is not checked, so the voided
        // slip is listed too. These replies put their data under "payslips" instead of using the
        // HR envelope.
        Json mine = Json::array();
        for (const Json &slip : world->payroll)
            if (recordText(slip, "employee_id") == world->me)
                mine.push_back(slip);
        r.json(200, {{"payslips", mine}});
    });
    backend.onPrefix(
        "GET", u"/center/payslips/"_s, [world](const auto &request, test::Responder r) {
            const QStringList parts = segmentsAfter(request.path, u"/center/payslips"_s);
            const Json *slip =
                parts.isEmpty() ? nullptr : hrisFind(world->payroll, parts.front().toStdString());
            // Somebody else's slip gets the same 404 as an unknown id, and so does any path that
            // does not end in the PDF action. The missing slip is tested first, so the null
            // pointer is never followed.
            if (!slip || recordText(*slip, "employee_id") != world->me ||
                parts.value(1) != u"pdf"_s) {
                r.json(404, {{"message", "Slip tidak ditemukan."}});
                return;
            }
            r.bytes(200, world->pdf, "application/pdf");
        });
    // All the installers get the same world, which is how an employee changed on one screen shows
    // up in the pickers and in the names joined to claims.
    hrisInstallPeople(backend, world);
    hrisInstallOverview(
        backend, world,
        readJsonFile(QDir(dataDir).filePath(u"center_hris_overview.json"_s)).value("data", Json()));
    hrisInstallEmployees(backend, world);
    hrisInstallBooks(backend, world);
    hrisInstallPayroll(backend, world);
    hrisInstallClaims(backend, world);
    hrisInstallTaxes(backend, world);
}

} // namespace velto::demo
