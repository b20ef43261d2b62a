// The HR book holds the company's one cast: every person of the employee list still employed has
// an HR record (those the book gives in full keep theirs, the others get one from the list),
// every department of the list is there with its head, and the HR overview counts the same
// records.
#include "tools/demo_backend/demo_hris_world.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_records.h"

#include <QDate>
#include <QString>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {
namespace {

// The HR record's type of employment for the employee list's kind of contract.
std::string hrisCastType(const Json &person)
{
    const std::string kind = recordText(person, "employmentType");
    if (kind == "projek")
        return "Project Based";
    if (kind == "magang")
        return "Internship";
    if (kind == "kontrak")
        return "Outsourcing";
    return "Full Time";
}

// The HR status for the list's status: those who left resigned or were let go.
std::string hrisCastStatus(const Json &person)
{
    const std::string status = recordText(person, "employmentStatus");
    if (status == "probation")
        return "probation";
    if (status != "off")
        return "active";
    return recordText(person, "endReason") == "resign" ? "resigned" : "terminated";
}

Json hrisCastRecord(const Json &person)
{
    const std::string code = recordText(person, "code");
    const QString id = u"e-"_s + QString::fromStdString(code).toLower();
    Json record = {{"id", id.toStdString()},
                   {"full_name", person.value("name", "")},
                   {"email", person.value("email", "")},
                   {"phone", person.value("phone", "")},
                   {"position", hrisCastType(person)},
                   {"department", person.value("department", "")},
                   {"date_joined", person.value("joinedAt", "")},
                   {"employment_status", hrisCastStatus(person)},
                   {"tax_status", "TK/0"},
                   {"employee_number", code}};
    return record;
}

} // namespace

void hrisJoinCast(HrisWorld &world, const Json &cast)
{
    // The book's own records by name; two people of one name the book lacks are two records.
    std::map<std::string, std::string> ids;
    for (const Json &e : world.employees)
        ids[recordText(e, "full_name")] = recordText(e, "id");
    const std::map<std::string, std::string> kept = ids;
    for (const Json &person : cast.value("people", Json::array())) {
        const std::string name = person.value("name", "");
        // Those who have left are the directory's to show; the HR book holds the staff.
        if (recordText(person, "employmentStatus") == "off" && !kept.contains(name))
            continue;
        if (const auto own = kept.find(name); own != kept.end()) {
            world.titles[own->second] = person.value("position", "");
            continue;
        }
        const Json record = hrisCastRecord(person);
        ids.emplace(name, recordText(record, "id"));
        world.titles[recordText(record, "id")] = person.value("position", "");
        world.employees.push_back(record);
    }
    // The departments of the list, each with its head's record.
    int next = static_cast<int>(world.departments.size());
    for (const Json &department : cast.value("departments", Json::array())) {
        const std::string name = department.value("name", "");
        const auto known =
            std::find_if(world.departments.begin(), world.departments.end(),
                         [&](const Json &d) { return recordText(d, "name") == name; });
        Json *record = known == world.departments.end() ? nullptr : &*known;
        if (!record) {
            world.departments.push_back({{"id", "d-" + std::to_string(++next)},
                                         {"name", name},
                                         {"description", department.value("description", "")}});
            record = &world.departments.back();
        }
        for (const Json &person : cast.value("people", Json::array()))
            if (person.value("isHead", false) && recordText(person, "department") == name) {
                (*record)["head_id"] = ids[recordText(person, "name")];
                (*record)["head_name"] = person["name"];
            }
    }
}

void hrisInstallOverview(test::FakeBackend &backend, std::shared_ptr<HrisWorld> world, Json base)
{
    backend.on(
        "GET", QString::fromUtf16(kHrisBase) + u"/overview"_s,
        [world, base](const auto &, test::Responder r) {
            Json data = base.is_object() ? base : Json::object();
            int employed = 0;
            for (const Json &e : world->employees) {
                const std::string status = recordText(e, "employment_status");
                employed += status == "active" || status == "probation" ? 1 : 0;
            }
            data["total_employees"] = employed;
            // The payroll of the latest month issued.
            int latest = 0;
            for (const Json &slip : world->payroll)
                if (recordText(slip, "status") == "finalized")
                    latest = std::max(latest, slip.value("period_year", 0) * 100 +
                                                  slip.value("period_month", 0));
            double payroll = 0;
            for (const Json &slip : world->payroll)
                if (recordText(slip, "status") == "finalized" &&
                    slip.value("period_year", 0) * 100 + slip.value("period_month", 0) == latest)
                    payroll += slip.value("gross_pay", 0.0);
            data["total_monthly_payroll"] = payroll;
            // The claims: those waiting, and the newest few with their claimant.
            std::vector<Json> claims(world->claims.begin(), world->claims.end());
            std::sort(claims.begin(), claims.end(), [](const Json &a, const Json &b) {
                return recordText(a, "created_at") > recordText(b, "created_at");
            });
            int pending = 0;
            Json recent = Json::array();
            for (const Json &claim : claims) {
                pending += recordText(claim, "status") == "submitted" ? 1 : 0;
                if (recent.size() >= 5)
                    continue;
                const Json *who = hrisFind(world->employees, recordText(claim, "employee_id"));
                recent.push_back({{"id", claim["id"]},
                                  {"title", claim.value("title", "")},
                                  {"employee_name", who ? (*who)["full_name"] : Json("")},
                                  {"amount", claim.value("amount", 0.0)},
                                  {"status", claim.value("status", "")}});
            }
            data["pending_reimbursements"] = pending;
            data["recent_reimbursements"] = recent;
            // The subscriptions: the active ones, their monthly cost, and the renewals of the
            // coming month, soonest first.
            const Json subscriptions = hrisSubscriptionSummary(*world);
            data["active_subscriptions"] = subscriptions.value("active_count", 0);
            data["active_subscription_monthly_cost"] =
                subscriptions.value("total_monthly_cost", 0.0);
            std::vector<Json> renewals;
            const QDate today = demoToday();
            for (const Json &sub : world->subscriptions) {
                const QDate day = QDate::fromString(
                    QString::fromStdString(recordText(sub, "renewal_date")), Qt::ISODate);
                const qint64 days = day.isValid() ? today.daysTo(day) : -1;
                if (recordText(sub, "status") != "active" || days < 0 || days > 30)
                    continue;
                renewals.push_back({{"name", sub["name"]},
                                    {"vendor", sub["vendor"]},
                                    {"days_remaining", days},
                                    {"cost_amount", sub["cost_amount"]},
                                    {"cost_currency", sub["cost_currency"]},
                                    {"renewal_date", sub["renewal_date"]}});
            }
            std::sort(renewals.begin(), renewals.end(), [](const Json &a, const Json &b) {
                return a.value("days_remaining", 0) < b.value("days_remaining", 0);
            });
            data["upcoming_renewals"] = renewals;
            // The finance book's net of this month and its last five months.
            const Json finance = hrisFinanceSummary(*world, today.year());
            data["monthly_net"] = finance.value("net_profit_this_month", 0.0);
            static const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "Mei", "Jun",
                                                  "Jul", "Agu", "Sep", "Okt", "Nov", "Des"};
            Json chart = Json::array();
            for (int back = 4; back >= 0; --back) {
                const QDate month = today.addMonths(-back);
                const Json totals = month.year() == today.year()
                                        ? finance
                                        : hrisFinanceSummary(*world, month.year());
                const Json &row = totals["monthly"][std::size_t(month.month() - 1)];
                chart.push_back({{"label", kMonths[month.month() - 1]},
                                 {"income", row.value("income", 0.0)},
                                 {"outcome", row.value("outcome", 0.0)}});
            }
            data["income_vs_outcome"] = chart;
            r.json(200, hrisOk(data));
        });
}

} // namespace velto::demo
