/*
 * Fills the HR book with invented pay and answers the employee and bonus requests from it.
 * hrisInstallEmployees first seeds salaries and bonuses for the employees already in the world,
 * then registers handlers that share this one HrisWorld through a shared_ptr, so a change made by
 * one request shows in the next. The handlers under a prefix cut the path into an id and an
 * action, look the record up, answer 404 if it is missing and otherwise work on it in place. The
 * two fill helpers decide which fields a request body may set, which keeps record ids and approval
 * states out of its reach.
 */
#include "tools/demo_backend/demo_hris_world.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_records.h"

#include <QDate>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {
namespace {

// The pay of each employee: an earlier row and the one in force, and a few bonuses.
void hrisSeedPay(HrisWorld &world)
{
    const QDate today = demoToday();
    const std::vector<double> bases = {9000000, 8200000, 6500000, 4000000, 11000000};
    // An array even when there are no employees; bonuses held before the seeding are dropped.
    world.bonuses = Json::array();
    const std::vector<std::pair<const char *, double>> bonusRows = {
        {"Target kuartal tercapai", 2500000}, {"Proyek selesai lebih cepat", 1500000}};
    for (std::size_t i = 0; i < world.employees.size(); ++i) {
        const std::string id = recordText(world.employees[i], "id");
        // The bases repeat after the fifth employee: i = 5 takes bases[0] again, 9000000.
        const double base = bases[i % bases.size()];
        Json rows = Json::array();
        // Newest row first: 0 gives 1 January of this year at the full base, 12 the same day a
        // year earlier at 90 percent of it. The salaries POST keeps this order by inserting at the
        // front.
        for (const int back : {0, 12}) {
            const double b = back == 0 ? base : base * 0.9;
            Json allowances = {{"Transport", 500000}, {"Makan", 750000}};
            // Rounded by the same expression as in net_salary, so the parts add up. For b =
            // 9000000 the deduction is 90000 and the net is 9000000 + 1250000 - 90000 = 10160000,
            // where 1250000 is the sum of the two allowances.
            Json deductions = {{"BPJS", std::round(b * 0.01)}};
            rows.push_back(
                {{"id", world.nextId("sal-")},
                 {"base_salary", b},
                 {"allowances", allowances},
                 {"deductions", deductions},
                 {"net_salary", b + 1250000 - std::round(b * 0.01)},
                 {"effective_date",
                  QDate(today.year(), 1, 1).addMonths(-back).toString(Qt::ISODate).toStdString()}});
        }
        world.salaries[id] = rows;
        for (std::size_t k = 0; k < bonusRows.size(); ++k) {
            // k = 0 is last month, k = 1 the month before it. Month and year are both read from
            // the shifted date, so in January the first bonus falls in December of the previous
            // year.
            const QDate month = today.addMonths(-int(k) - 1);
            world.bonuses.push_back({{"id", world.nextId("bon-")},
                                     {"employee_id", id},
                                     {"amount", bonusRows[k].second},
                                     {"reason", bonusRows[k].first},
                                     {"period_month", month.month()},
                                     {"period_year", month.year()},
                                     {"approval_status", k == 0 ? "pending" : "approved"}});
        }
    }
}

// Adds up the numeric values of an object of named amounts. Null, arrays and empty objects give 0,
// and entries that aren't numbers are skipped.
double hrisSum(const Json &lines)
{
    double total = 0;
    if (lines.is_object())
        for (const auto &[name, amount] : lines.items())
            if (amount.is_number())
                total += amount.get<double>();
    return total;
}

// Copies just the listed keys that the body holds, so a partial PUT leaves the other fields as
// they were, while a key sent as null overwrites the old value with null.
void hrisFillEmployee(Json &employee, const Json &body)
{
    for (const char *key : {"full_name", "email", "phone", "position", "department", "date_joined",
                            "employment_status", "address", "emergency_contact", "avatar_url",
                            "bank_account_number", "bank_name", "linkedin_profile", "ssh_keys"})
        if (body.contains(key))
            employee[key] = body[key];
}

// Unlike hrisFillEmployee, this sets all four fields on every call: one that the body lacks
// becomes null. The body must be an object, since value() throws on other JSON types.
void hrisFillBonus(Json &bonus, const Json &body)
{
    for (const char *key : {"amount", "reason", "period_month", "period_year"})
        bonus[key] = body.value(key, Json());
}

} // namespace

void hrisInstallEmployees(test::FakeBackend &backend, std::shared_ptr<HrisWorld> world)
{
    // Needs world->employees to be filled already, as pay is seeded just for those in the list at
    // this moment.
    hrisSeedPay(*world);
    const QString employees = QString::fromUtf16(kHrisBase) + u"/employees"_s;
    backend.on("POST", employees, [world](const auto &request, test::Responder r) {
        Json employee = {{"id", world->nextId("e-")}};
        hrisFillEmployee(employee, request.json());
        world->employees.push_back(employee);
        world->salaries[recordText(employee, "id")] = Json::array();
        r.json(201, hrisOk(employee));
    });
    backend.on("GET", employees + u"/export"_s, [world](const auto &request, test::Responder r) {
        // A missing or unknown format gets the PDF. The spreadsheet answer is only the ZIP
        // signature followed by a word, not a workbook that can be opened.
        const bool pdf = queryText(request, u"format"_s) != u"xlsx"_s;
        r.bytes(200, pdf ? world->pdf : QByteArray("PK\x03\x04 karyawan"),
                pdf ? "application/pdf"
                    : "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
    });
    for (const QByteArray &method :
         {QByteArray("GET"), QByteArray("PUT"), QByteArray("POST"), QByteArray("DELETE")})
        backend.onPrefix(
            method, employees + u'/', [world, employees](const auto &request, test::Responder r) {
                const QStringList parts = segmentsAfter(request.path, employees);
                // value() gives an empty string past the end of the list, so a path without an
                // action needs no length check and reaches the branches where what is empty.
                const std::string id = parts.value(0).toStdString();
                Json *employee = hrisFind(world->employees, id);
                if (!employee) {
                    r.json(404, {{"success", false}, {"message", "Karyawan tidak ditemukan."}});
                    return;
                }
                const QString what = parts.value(1);
                const QByteArray &m = request.method;
                if (what.isEmpty() && m == "GET") {
                    r.json(200, hrisOk(*employee));
                } else if (what.isEmpty() && m == "PUT") {
                    hrisFillEmployee(*employee, request.json());
                    r.json(200, hrisOk(*employee));
                } else if (what.isEmpty() && m == "DELETE") {
                    // The employee pointer leads into this array and mustn't be used once the
                    // record is erased, hence the empty object in the answer.
                    hrisErase(world->employees, id);
                    r.json(200, hrisOk(Json::object()));
                } else if (what == u"export"_s && m == "GET") {
                    r.bytes(200, world->pdf, "application/pdf");
                } else if (what == u"avatar"_s && m == "POST") {
                    for (const auto &part : request.multipart())
                        if (part.name == "avatar" && !part.data.isEmpty()) {
                            // One buffer serves all employees: the photo route below returns the
                            // last upload whichever path is asked for. An empty part changes
                            // neither the buffer nor the avatar_url.
                            world->receipt = part.data;
                            (*employee)["avatar_url"] = "files/employees/" + id + "/avatar.jpg";
                        }
                    r.json(200, hrisOk(*employee));
                } else if (what == u"salaries"_s && m == "GET") {
                    r.json(200, hrisOk(world->salaries.value(id, Json::array())));
                } else if (what == u"salaries"_s && m == "POST") {
                    const Json body = request.json();
                    const double base = body.value("base_salary", 0.0);
                    Json row = {{"id", world->nextId("sal-")},
                                {"base_salary", base},
                                {"allowances", body.value("allowances", Json::object())},
                                {"deductions", body.value("deductions", Json::object())},
                                {"effective_date", body.value("effective_date", Json(""))}};
                    // Worked out here and not taken from the body: a base of 5000000 with
                    // allowances of 500000 and deductions of 50000 gives 5450000. Lists missing
                    // from the body count as 0.
                    row["net_salary"] =
                        base + hrisSum(row["allowances"]) - hrisSum(row["deductions"]);
                    // operator[] creates a null entry for an id that has no pay rows yet. It has
                    // to become an array first, because insert() with a position throws on null.
                    Json &rows = world->salaries[id];
                    if (!rows.is_array())
                        rows = Json::array();
                    rows.insert(rows.begin(), row);
                    r.json(201, hrisOk(row));
                } else if (what == u"bonuses"_s && m == "GET") {
                    Json rows = Json::array();
                    for (const Json &bonus : world->bonuses)
                        if (recordText(bonus, "employee_id") == id)
                            rows.push_back(bonus);
                    r.json(200, hrisOk(rows));
                } else if (what == u"bonuses"_s && m == "POST") {
                    Json bonus = {{"id", world->nextId("bon-")},
                                  {"employee_id", id},
                                  {"approval_status", "pending"}};
                    hrisFillBonus(bonus, request.json());
                    world->bonuses.insert(world->bonuses.begin(), bonus);
                    r.json(201, hrisOk(bonus));
                } else {
                    r.json(404, {{"error", "not found"}});
                }
            });
    // The photos as stored files.
    backend.onPrefix(
        "GET", u"/center/api/v1/files/employees/"_s,
        [world](const auto &, test::Responder r) { r.bytes(200, world->receipt, "image/png"); });
    const QString bonuses = QString::fromUtf16(kHrisBase) + u"/bonuses"_s;
    for (const QByteArray &method : {QByteArray("PUT"), QByteArray("PATCH"), QByteArray("DELETE")})
        backend.onPrefix(
            method, bonuses + u'/', [world, bonuses](const auto &request, test::Responder r) {
                const QStringList parts = segmentsAfter(request.path, bonuses);
                const std::string id = parts.value(0).toStdString();
                Json *bonus = hrisFind(world->bonuses, id);
                if (!bonus) {
                    r.json(404, {{"success", false}, {"message", "Bonus tidak ditemukan."}});
                    return;
                }
                const QString what = parts.value(1);
                if (request.method == "DELETE") {
                    hrisErase(world->bonuses, id);
                    r.json(200, hrisOk(Json::object()));
                } else if (request.method == "PUT") {
                    // A PUT leaves approval_status alone; the PATCH branch below sets it, and a
                    // later decision replaces an earlier one.
                    hrisFillBonus(*bonus, request.json());
                    r.json(200, hrisOk(*bonus));
                } else if (what == u"approve"_s || what == u"reject"_s) {
                    (*bonus)["approval_status"] = what == u"approve"_s ? "approved" : "rejected";
                    r.json(200, hrisOk(*bonus));
                } else {
                    r.json(404, {{"error", "not found"}});
                }
            });
}

} // namespace velto::demo
