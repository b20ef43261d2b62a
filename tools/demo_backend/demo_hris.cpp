#include "tools/demo_backend/demo_hris.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_routes.h"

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
namespace {

constexpr char16_t kHris[] = u"/center/api/v1/hris";
constexpr const char *kMe = "e-101";

struct HrisWorld
{
    Json employees, payroll, claims;
    QByteArray pdf;
    QByteArray receipt;
    int counter = 500;

    std::string nextId(const char *prefix) { return prefix + std::to_string(++counter); }
};

Json ok(Json data)
{
    return {{"success", true}, {"data", std::move(data)}};
}

std::string str(const Json &record, const char *key)
{
    const auto it = record.find(key);
    if (it == record.end())
        return {};
    if (it->is_string())
        return it->get<std::string>();
    if (it->is_number())
        return it->dump();
    return {};
}

QString queryValue(const test::RecordedRequest &request, const QString &key)
{
    return request.query.queryItemValue(key, QUrl::FullyDecoded).replace(u'+', u' ').trimmed();
}

QStringList segmentsAfter(const QString &path, const QString &base)
{
    QStringList out;
    for (const QString &part : path.mid(base.size()).split(u'/', Qt::SkipEmptyParts))
        out.append(QUrl::fromPercentEncoding(part.toUtf8()));
    return out;
}

Json *findById(Json &list, const std::string &id)
{
    for (Json &record : list)
        if (str(record, "id") == id)
            return &record;
    return nullptr;
}

// One page of rows as the Center answers a paged list.
Json paged(const std::vector<Json> &rows, const test::RecordedRequest &request)
{
    const int page = std::max(1, queryValue(request, u"page"_s).toInt());
    const int perPage = std::clamp(queryValue(request, u"per_page"_s).toInt(), 1, 100);
    Json data = Json::array();
    for (std::size_t i = static_cast<std::size_t>((page - 1) * perPage);
         i < rows.size() && data.size() < static_cast<std::size_t>(perPage); ++i)
        data.push_back(rows[i]);
    return {{"success", true},
            {"data", std::move(data)},
            {"meta", {{"page", page}, {"per_page", perPage}, {"total", rows.size()}}}};
}

double pct(double amount, int basisPoints)
{
    return std::round(amount * basisPoints / 10000.0);
}

// A slip as the server computes it from the base salary and the lines.
Json payslip(HrisWorld &world, const Json &employee, int month, int year, double base,
             const Json &allowances, const std::string &issuedAt)
{
    Json earnings = Json::array({{{"label", "Gaji pokok"}, {"amount", base}}});
    double gross = base;
    for (const Json &line : allowances) {
        earnings.push_back(line);
        gross += line.value("amount", 0.0);
    }
    const double pph = std::round(std::max(0.0, gross - 4500000) * 0.05);
    Json deductions = Json::array(
        {{{"label", "JHT 2%"}, {"amount", pct(base, 200)}},
         {{"label", "Jaminan Pensiun 1%"}, {"amount", pct(std::min(base, 10547400.0), 100)}},
         {{"label", "BPJS Kesehatan 1%"}, {"amount", pct(std::min(base, 12000000.0), 100)}},
         {{"label", "PPh 21"}, {"amount", pph}}});
    double cut = 0;
    for (const Json &line : deductions)
        cut += line.value("amount", 0.0);
    const std::string number = "PAY/" + std::to_string(year) + "/" + (month < 10 ? "0" : "") +
                               std::to_string(month) + "/" + std::to_string(++world.counter);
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
             Json::array({{{"label", "JKK 0,24%"}, {"amount", pct(base, 24)}},
                          {{"label", "JKM 0,3%"}, {"amount", pct(base, 30)}},
                          {{"label", "BPJS Kesehatan 4%"},
                           {"amount", pct(std::min(base, 12000000.0), 400)}}})},
            {"issued_at", issuedAt},
            {"joined_on", employee.value("date_joined", "")},
            {"calculation_note", "Dihitung dari gaji pokok dan tunjangan tetap."},
            {"verification_url", "https://center.demo.invalid/verify/payslip/" + number}};
}

void seedPayroll(HrisWorld &world)
{
    const QDate today = demoToday();
    const std::vector<double> bases = {9000000, 8200000, 6500000, 4000000, 11000000};
    for (int back = 3; back >= 1; --back) {
        const QDate month = today.addMonths(-back);
        const std::string issued =
            QDate(month.year(), month.month(), 25).toString(Qt::ISODate).toStdString() +
            "T09:00:00Z";
        for (std::size_t i = 0; i < world.employees.size(); ++i) {
            Json allowances = Json::array({{{"label", "Tunjangan transport"}, {"amount", 500000}},
                                           {{"label", "Tunjangan makan"}, {"amount", 750000}}});
            Json slip = payslip(world, world.employees[i], month.month(), month.year(),
                                bases[i % bases.size()], allowances, issued);
            // The user's latest slip was issued wrong once: voided, then issued again.
            if (back == 1 && str(world.employees[i], "id") == kMe) {
                Json wrong = payslip(world, world.employees[i], month.month(), month.year(),
                                     8000000, allowances, issued);
                wrong["status"] = "void";
                world.payroll.insert(world.payroll.begin(), wrong);
            }
            world.payroll.insert(world.payroll.begin(), slip);
        }
    }
}

// Claims carry the claimant's name as the server joins it.
Json withEmployee(const HrisWorld &world, Json claim)
{
    const std::string id = str(claim, "employee_id");
    for (const Json &employee : world.employees)
        if (str(employee, "id") == id)
            claim["employee_name"] = employee["full_name"];
    return claim;
}

bool claimMatches(const Json &claim, const test::RecordedRequest &request)
{
    const QString status = queryValue(request, u"status"_s);
    if (!status.isEmpty() && QString::fromStdString(str(claim, "status")) != status)
        return false;
    const QString employee = queryValue(request, u"employee"_s);
    if (!employee.isEmpty() && QString::fromStdString(str(claim, "employee_id")) != employee)
        return false;
    const QDate day =
        QDate::fromString(QString::fromStdString(str(claim, "transaction_date")), Qt::ISODate);
    const QString month = queryValue(request, u"month"_s);
    if (!month.isEmpty() && day.month() != month.toInt())
        return false;
    const QString year = queryValue(request, u"year"_s);
    return year.isEmpty() || day.year() == year.toInt();
}

void installPayroll(test::FakeBackend &backend, std::shared_ptr<HrisWorld> world)
{
    const QString base = QString::fromUtf16(kHris) + u"/payroll"_s;
    backend.on("GET", base, [world](const auto &request, test::Responder r) {
        const QString search = queryValue(request, u"search"_s);
        std::vector<Json> rows;
        for (const Json &slip : world->payroll)
            if (search.isEmpty() ||
                QString::fromStdString(str(slip, "employee_name"))
                    .contains(search, Qt::CaseInsensitive) ||
                QString::fromStdString(str(slip, "document_number"))
                    .contains(search, Qt::CaseInsensitive))
                rows.push_back(slip);
        r.json(200, paged(rows, request));
    });
    backend.on("POST", base, [world](const auto &request, test::Responder r) {
        const Json body = request.json();
        Json *employee = findById(world->employees, str(body, "employee_id"));
        if (!employee) {
            r.json(422, {{"success", false}, {"message", "Karyawan tidak ditemukan."}});
            return;
        }
        const int month = body.value("period_month", 1);
        const int year = body.value("period_year", 2025);
        for (const Json &slip : world->payroll)
            if (str(slip, "employee_id") == str(*employee, "id") &&
                slip.value("period_month", 0) == month && slip.value("period_year", 0) == year &&
                str(slip, "status") != "void") {
                r.json(409,
                       {{"success", false},
                        {"message", "Slip periode ini sudah terbit. Batalkan dulu bila salah."}});
                return;
            }
        Json person = *employee;
        person["employee_number"] = body.value("employee_number", "");
        person["tax_status"] = body.value("tax_status", "TK/0");
        Json allowances = Json::array();
        for (const Json &line : body.value("allowances", Json::array()))
            allowances.push_back(
                {{"label", line.value("label", "")}, {"amount", line.value("amount", 0)}});
        Json slip = payslip(*world, person, month, year, body.value("base_salary", 0.0), allowances,
                            body.value("issued_on", demoDay(0)) + "T09:00:00Z");
        world->payroll.insert(world->payroll.begin(), slip);
        r.json(201, ok(slip));
    });
    const auto one = [world, base](const test::RecordedRequest &request, test::Responder r) {
        const QStringList parts = segmentsAfter(request.path, base);
        Json *slip =
            parts.isEmpty() ? nullptr : findById(world->payroll, parts.front().toStdString());
        if (!slip) {
            r.json(
                404,
                {{"success", false}, {"code", "NOT_FOUND"}, {"message", "Slip tidak ditemukan."}});
            return;
        }
        const QString action = parts.size() > 1 ? parts.at(1) : QString();
        if (request.method == "GET" && action.isEmpty())
            r.json(200, ok(*slip));
        else if (request.method == "GET" && action == u"pdf"_s)
            r.bytes(200, world->pdf, "application/pdf");
        else if (request.method == "POST" && action == u"void"_s) {
            (*slip)["status"] = "void";
            r.json(200, ok(*slip));
        } else if (request.method == "POST" && action == u"share"_s) {
            const int hours = request.json().value("expires_in_hours", 72);
            r.json(200, ok({{"url", "https://center.demo.invalid/s/" + str(*slip, "id")},
                            {"expires_at", core::Clock::instance()
                                               .now()
                                               .addSecs(hours * 3600)
                                               .toUTC()
                                               .toString(Qt::ISODate)
                                               .toStdString()}}));
        } else
            r.json(404, {{"error", "not found"}});
    };
    backend.onPrefix("GET", base + u'/', one);
    backend.onPrefix("POST", base + u'/', one);
}

void installClaims(test::FakeBackend &backend, std::shared_ptr<HrisWorld> world)
{
    const QString base = QString::fromUtf16(kHris) + u"/reimbursements"_s;
    backend.on("GET", base, [world](const auto &request, test::Responder r) {
        std::vector<Json> rows;
        for (const Json &claim : world->claims)
            if (claimMatches(claim, request))
                rows.push_back(withEmployee(*world, claim));
        std::sort(rows.begin(), rows.end(), [](const Json &a, const Json &b) {
            return str(a, "created_at") > str(b, "created_at");
        });
        r.json(200, paged(rows, request));
    });
    backend.on("GET", base + u"/summary"_s, [world](const auto &request, test::Responder r) {
        Json counts = Json::object();
        double approvedMonth = 0;
        const QString thisMonth = QString::fromStdString(demoDay(0)).left(7);
        for (const Json &claim : world->claims) {
            if (!claimMatches(claim, request))
                continue;
            const std::string status = str(claim, "status");
            counts[status] = counts.value(status, 0) + 1;
            if ((status == "approved" || status == "paid") &&
                QString::fromStdString(str(claim, "manager_action_at")).startsWith(thisMonth))
                approvedMonth += claim.value("amount", 0.0);
        }
        r.json(200, ok({{"counts_by_status", counts}, {"approved_amount_month", approvedMonth}}));
    });
    backend.on("POST", base, [world](const auto &request, test::Responder r) {
        Json body = request.json();
        Json claim = {{"id", world->nextId("rb-")},
                      {"employee_id", body.value("employee_id", kMe)},
                      {"title", body.value("title", "")},
                      {"category", body.value("category", "")},
                      {"amount", body.value("amount", 0)},
                      {"transaction_date", body.value("transaction_date", demoDay(0))},
                      {"description", body.value("description", "")},
                      {"status", "submitted"},
                      {"created_at", demoNow()},
                      {"attachments", Json::array()}};
        world->claims.insert(world->claims.begin(), claim);
        r.json(201, ok(withEmployee(*world, claim)));
    });
    const auto review = [world](Json &claim, const std::string &decision, const Json &notes) {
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
    for (const auto &[path, paid] :
         {std::pair{u"/bulk-review"_s, false}, std::pair{u"/bulk-mark-paid"_s, true}})
        backend.on(
            "POST", base + path, [world, review, paid](const auto &request, test::Responder r) {
                const Json body = request.json();
                int updated = 0;
                for (const Json &id : body.value("ids", Json::array()))
                    if (Json *claim = findById(world->claims, id.is_string() ? id.get<std::string>()
                                                                             : id.dump())) {
                        review(*claim, paid ? "paid" : body.value("decision", "approved"),
                               body.value("notes", Json()));
                        ++updated;
                    }
                r.json(200, ok({{"updated", updated}}));
            });
    backend.on("GET", base + u"/export"_s, [](const auto &request, test::Responder r) {
        const bool pdf = queryValue(request, u"format"_s) == u"pdf"_s;
        r.bytes(200, pdf ? QByteArray("%PDF-1.4\n%demo\n") : QByteArray("PK\x03\x04"),
                pdf ? "application/pdf"
                    : "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
    });
    const auto one = [world, base, review](const test::RecordedRequest &request,
                                           test::Responder r) {
        const QStringList parts = segmentsAfter(request.path, base);
        Json *claim =
            parts.isEmpty() ? nullptr : findById(world->claims, parts.front().toStdString());
        if (!claim) {
            r.json(404, {{"success", false},
                         {"code", "NOT_FOUND"},
                         {"message", "Pengajuan tidak ditemukan."}});
            return;
        }
        const QString action = parts.size() > 1 ? parts.at(1) : QString();
        if (request.method == "GET" && action.isEmpty()) {
            r.json(200, ok(withEmployee(*world, *claim)));
        } else if (request.method == "PUT" && action.isEmpty()) {
            const Json body = request.json();
            for (const char *key :
                 {"title", "category", "amount", "transaction_date", "description"})
                if (body.contains(key))
                    (*claim)[key] = body[key];
            if (body.contains("kept_attachments"))
                (*claim)["attachments"] = body["kept_attachments"];
            r.json(200, ok(withEmployee(*world, *claim)));
        } else if (request.method == "DELETE" && action.isEmpty()) {
            world->claims.erase(std::remove_if(world->claims.begin(), world->claims.end(),
                                               [claim](const Json &c) { return &c == claim; }),
                                world->claims.end());
            r.json(200, {{"success", true}});
        } else if (request.method == "PATCH" && action == u"review"_s) {
            const Json body = request.json();
            review(*claim, body.value("decision", "approved"), body.value("notes", Json()));
            r.json(200, ok(withEmployee(*world, *claim)));
        } else if (request.method == "PATCH" && action == u"mark-paid"_s) {
            review(*claim, "paid", request.json().value("notes", Json()));
            r.json(200, ok(withEmployee(*world, *claim)));
        } else if (request.method == "POST" && action == u"attachments"_s) {
            for (const auto &part : request.multipart())
                if (part.name == "files" && !part.filename.isEmpty())
                    (*claim)["attachments"].push_back(part.filename.toStdString());
            r.json(200, ok(withEmployee(*world, *claim)));
        } else {
            r.json(404, {{"error", "not found"}});
        }
    };
    for (const QByteArray &method : {"GET", "PUT", "DELETE", "PATCH", "POST"})
        backend.onPrefix(method, base + u'/', one);
    // Stored receipts: a small picture for images, the demo PDF for documents.
    backend.onPrefix("GET", u"/center/api/v1/files/reimbursements/"_s,
                     [world](const auto &request, test::Responder r) {
                         if (request.path.endsWith(u".pdf"_s, Qt::CaseInsensitive))
                             r.bytes(200, world->pdf, "application/pdf");
                         else
                             r.bytes(200, world->receipt, "image/png");
                     });
}

} // namespace

void installDemoHris(test::FakeBackend &backend, const QString &dataDir)
{
    auto world = std::make_shared<HrisWorld>();
    const Json data = readJsonFile(QDir(dataDir).filePath(u"center_hris.json"_s));
    world->employees = data.value("employees", Json::array());
    world->claims = data.value("claims", Json::array());
    world->payroll = Json::array();
    QFile pdf(QDir(dataDir).filePath(u"chat_rekap.pdf"_s));
    if (pdf.open(QIODevice::ReadOnly))
        world->pdf = pdf.readAll();
    QFile photo(QDir(dataDir).filePath(u"chat_photo.png"_s));
    if (photo.open(QIODevice::ReadOnly))
        world->receipt = photo.readAll();
    seedPayroll(*world);

    backend.on("GET", QString::fromUtf16(kHris) + u"/employees/me"_s,
               [world](const auto &, test::Responder r) {
                   Json *me = findById(world->employees, kMe);
                   r.json(200, ok(me ? *me : Json::object()));
               });
    // The pickers search the same people the HR screens keep.
    backend.on(
        "GET", QString::fromUtf16(kHris) + u"/employees/lookup"_s,
        [world](const auto &request, test::Responder r) {
            const QString q = queryValue(request, u"q"_s);
            const bool all = queryValue(request, u"status"_s) == u"all"_s;
            Json rows = Json::array();
            for (const Json &e : world->employees) {
                const std::string status = str(e, "employment_status");
                if (!all && (status == "resigned" || status == "terminated"))
                    continue;
                if (!q.isEmpty() &&
                    !QString::fromStdString(str(e, "full_name")).contains(q, Qt::CaseInsensitive))
                    continue;
                rows.push_back({{"id", e["id"]},
                                {"full_name", e["full_name"]},
                                {"position", e.value("position", "")},
                                {"department", e.value("department", "")},
                                {"employment_status", status},
                                {"has_hris", true}});
            }
            r.json(200, ok(rows));
        });
    // The user's own payslips on the main API, the newest first.
    backend.on("GET", u"/center/payslips"_s, [world](const auto &, test::Responder r) {
        Json mine = Json::array();
        for (const Json &slip : world->payroll)
            if (str(slip, "employee_id") == kMe)
                mine.push_back(slip);
        r.json(200, {{"payslips", mine}});
    });
    backend.onPrefix(
        "GET", u"/center/payslips/"_s, [world](const auto &request, test::Responder r) {
            const QStringList parts = segmentsAfter(request.path, u"/center/payslips"_s);
            const Json *slip =
                parts.isEmpty() ? nullptr : findById(world->payroll, parts.front().toStdString());
            if (!slip || str(*slip, "employee_id") != kMe || parts.value(1) != u"pdf"_s) {
                r.json(404, {{"message", "Slip tidak ditemukan."}});
                return;
            }
            r.bytes(200, world->pdf, "application/pdf");
        });
    installPayroll(backend, world);
    installClaims(backend, world);
}

} // namespace velto::demo
