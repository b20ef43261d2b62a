/*
 * Fills the shared in-memory world with finance records and subscriptions, then registers the HTTP
 * handlers that read and change them. Seeding runs once at install, and after that each handler
 * works on the same world through its own shared pointer, so a change made by one request shows in
 * the next list, summary or export. The two summary functions compute their totals afresh on each
 * call and keep nothing, which lets the HR overview use them too. Subscriptions name their contact
 * person from the employee list, so the employees have to be in the world before this code is
 * installed.
 */
#include "tools/demo_backend/demo_hris_world.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_records.h"

#include <QDate>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <tuple>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {
namespace {

// An id that matches no category gives an empty name instead of an error, so a record can still be
// saved with it.
std::string hrisCategoryName(HrisWorld &world, const std::string &id)
{
    const Json *category = hrisFind(world.categories, id);
    return category ? recordText(*category, "name") : std::string();
}

// A year of income and expenses in every review state, and the categories they are booked in.
void hrisSeedFinance(HrisWorld &world)
{
    // The ids are written out here because the seed records below refer to them. A category with
    // is_default set is refused by the PUT and DELETE handler, so fc-1 and fc-3 stay as they are
    // while the other four can be changed or removed.
    world.categories = Json::array({
        {{"id", "fc-1"}, {"name", "Penjualan"}, {"type", "income"}, {"is_default", true}},
        {{"id", "fc-2"}, {"name", "Jasa konsultasi"}, {"type", "income"}, {"is_default", false}},
        {{"id", "fc-3"}, {"name", "Gaji karyawan"}, {"type", "outcome"}, {"is_default", true}},
        {{"id", "fc-4"}, {"name", "Sewa kantor"}, {"type", "outcome"}, {"is_default", false}},
        {{"id", "fc-5"}, {"name", "Operasional"}, {"type", "outcome"}, {"is_default", false}},
        {{"id", "fc-6"}, {"name", "Marketing"}, {"type", "outcome"}, {"is_default", false}},
    });
    // The amount is positive for income and outcome alike; the type alone decides on which side
    // the summary counts it.
    struct Seed
    {
        const char *category;
        const char *type;
        double amount;
        const char *description;
        // Days before the demo's today, so the book moves along with the calendar. The oldest row
        // lies 130 days back, which means that early in a year part of the rows belong to the
        // previous year's summary.
        int daysBack;
        const char *status;
    };
    const std::vector<Seed> seeds = {
        // Entered today: the book opens on this year, and on the first days of January a record
        // of a few days back would already stand in the last one.
        {"fc-1", "income", 48500000, "Penjualan paket layanan tahunan", 0, "pending_review"},
        {"fc-5", "outcome", 1250000, "Servis AC ruang rapat", 3, "draft"},
        {"fc-6", "outcome", 7800000, "Iklan pameran dagang", 6, "rejected"},
        {"fc-3", "outcome", 39700000, "Gaji bulan lalu", 20, "approved"},
        {"fc-1", "income", 62000000, "Termin kedua proyek gudang", 25, "approved"},
        {"fc-4", "outcome", 15000000, "Sewa kantor kuartal berjalan", 40, "approved"},
        {"fc-2", "income", 18500000, "Konsultasi sistem inventaris", 55, "approved"},
        {"fc-3", "outcome", 38900000, "Gaji dua bulan lalu", 50, "approved"},
        {"fc-5", "outcome", 2350000, "Perlengkapan kantor", 75, "approved"},
        {"fc-1", "income", 54000000, "Penjualan perangkat lunak", 90, "approved"},
        {"fc-3", "outcome", 38900000, "Gaji tiga bulan lalu", 80, "approved"},
        {"fc-6", "outcome", 4200000, "Kampanye media sosial", 110, "approved"},
        {"fc-1", "income", 41000000, "Penjualan kuartal lalu", 130, "approved"},
    };
    // The categories must be set before this loop, because each record stores its category's name
    // as well as the id, and the summary groups by that stored name.
    world.finance = Json::array();
    const QDate today = demoToday();
    for (const Seed &seed : seeds)
        world.finance.push_back(
            {{"id", world.nextId("fr-")},
             {"type", seed.type},
             {"category_id", seed.category},
             {"category_name", hrisCategoryName(world, seed.category)},
             {"amount", seed.amount},
             {"description", seed.description},
             {"record_date", today.addDays(-seed.daysBack).toString(Qt::ISODate).toStdString()},
             {"approval_status", seed.status}});
}

// Only the first ten characters are parsed, so a full timestamp works as well as a plain date.
// Missing or malformed text gives an invalid date, whose year and month are 0.
QDate hrisDay(const Json &record, const char *key)
{
    return QDate::fromString(QString::fromStdString(recordText(record, key)).left(10), Qt::ISODate);
}

// A record passes when it equals every filter the request gives; a filter that is absent or empty
// lets everything through. Month and year are compared as text without padding, so a March record
// matches month=3 but not month=03.
bool hrisFinanceMatches(const Json &record, const test::RecordedRequest &request)
{
    const QDate day = hrisDay(record, "record_date");
    const std::vector<std::pair<QString, std::string>> exact = {
        {u"type"_s, recordText(record, "type")},
        {u"status"_s, recordText(record, "approval_status")},
        {u"category"_s, recordText(record, "category_id")},
        {u"month"_s, std::to_string(day.month())},
        {u"year"_s, std::to_string(day.year())}};
    for (const auto &[key, value] : exact) {
        const QString wanted = queryText(request, key);
        if (!wanted.isEmpty() && wanted.toStdString() != value)
            return false;
    }
    return true;
}

} // namespace

// Totals one calendar year. Rejected records are left out, while drafts and those waiting for
// review count just like approved ones. The year should be a real one: an undated record has year
// 0 and is dropped by the year test, which also keeps the month index below within range.
Json hrisFinanceSummary(const HrisWorld &world, int year)
{
    const QDate today = demoToday();
    double income = 0;
    double outcome = 0;
    double thisMonth = 0;
    // One pair for each month, January at index 0, with income first and outcome second.
    std::vector<std::pair<double, double>> months(12, {0, 0});
    Json byCategory = Json::object();
    for (const Json &record : world.finance) {
        const QDate day = hrisDay(record, "record_date");
        if (day.year() != year || recordText(record, "approval_status") == "rejected")
            continue;
        const double amount = record.value("amount", 0.0);
        const bool in = recordText(record, "type") == "income";
        (in ? income : outcome) += amount;
        (in ? months[day.month() - 1].first : months[day.month() - 1].second) += amount;
        // The net of the current month is gathered only when the year asked for is the current
        // one; for any other year it stays 0. An income of 48,500,000 and an outcome of 1,250,000
        // dated this month give 47,250,000.
        if (day.month() == today.month() && year == today.year())
            thisMonth += in ? amount : -amount;
        const std::string name = recordText(record, "category_name");
        // Income and outcome both add as positive amounts here, so a category's figure is its
        // turnover and not a balance.
        byCategory[name] = byCategory.value(name, 0.0) + amount;
    }
    Json monthly = Json::array();
    // All twelve months are written, empty ones with zeros, because the HR overview picks its rows
    // by month number minus one.
    for (int m = 1; m <= 12; ++m)
        monthly.push_back({{"month", m},
                           {"income", months[std::size_t(m - 1)].first},
                           {"outcome", months[std::size_t(m - 1)].second}});
    return {{"total_income", income},
            {"total_outcome", outcome},
            {"net_profit_this_month", thisMonth},
            {"monthly", monthly},
            {"by_category", byCategory}};
}

namespace {

// Seeds the finance book and then registers its routes. The lambdas copy the shared pointer, which
// keeps the world alive for as long as the backend holds the handlers.
void hrisInstallFinance(test::FakeBackend &backend, std::shared_ptr<HrisWorld> world)
{
    hrisSeedFinance(*world);
    const QString base = QString::fromUtf16(kHrisBase) + u"/finance"_s;
    backend.on("GET", base + u"/summary"_s, [world](const auto &request, test::Responder r) {
        // A missing or non-numeric year converts to 0 and falls back to the current year.
        const int year = queryText(request, u"year"_s).toInt();
        r.json(200, hrisOk(hrisFinanceSummary(*world, year > 0 ? year : demoToday().year())));
    });
    backend.on("GET", base + u"/export"_s, [world](const auto &request, test::Responder r) {
        const QString format = queryText(request, u"format"_s);
        // Only an explicit pdf gives the PDF; any other format, or none, gives the CSV, which
        // holds just its header row.
        if (format == u"pdf"_s)
            r.bytes(200, world->pdf, "application/pdf");
        else
            r.bytes(200, "tanggal,keterangan,jumlah\n", "text/csv");
    });
    const QString records = base + u"/records"_s;
    backend.on("GET", records, [world](const auto &request, test::Responder r) {
        std::vector<Json> rows;
        for (const Json &record : world->finance)
            if (hrisFinanceMatches(record, request))
                rows.push_back(record);
        r.json(200, hrisPaged(rows, request));
    });
    // Shared by POST and PUT. It replaces all five fields, and one left out of the body becomes
    // null, so a PUT has to send the whole record. The id and approval_status are not touched:
    // editing a record does not move it through review. The category name is looked up again so
    // that it follows the new id.
    auto fill = [world](Json &record, const Json &body) {
        for (const char *key : {"category_id", "type", "amount", "description", "record_date"})
            record[key] = body.value(key, Json());
        record["category_name"] = hrisCategoryName(*world, recordText(record, "category_id"));
    };
    backend.on("POST", records, [world, fill](const auto &request, test::Responder r) {
        // The id and the draft status are set by the server, whatever the body says. The record
        // then goes to the front of the list, so it shows first.
        Json record = {{"id", world->nextId("fr-")}, {"approval_status", "draft"}};
        fill(record, request.json());
        world->finance.insert(world->finance.begin(), record);
        r.json(201, hrisOk(record));
    });
    // One handler serves all three methods. What follows the records path is split into an id and
    // an optional action: a PATCH to records/fr-3/review gives "fr-3" and "review". An absent
    // action reads as an empty string.
    for (const QByteArray &method : {QByteArray("PUT"), QByteArray("PATCH"), QByteArray("DELETE")})
        backend.onPrefix(
            method, records + u'/', [world, fill, records](const auto &request, test::Responder r) {
                const QStringList parts = segmentsAfter(request.path, records);
                const std::string id = parts.value(0).toStdString();
                Json *record = hrisFind(world->finance, id);
                if (!record) {
                    r.json(404, {{"success", false}, {"message", "Transaksi tidak ditemukan."}});
                    return;
                }
                const QString what = parts.value(1);
                if (request.method == "DELETE") {
                    hrisErase(world->finance, id);
                } else if (request.method == "PUT") {
                    fill(*record, request.json());
                } else if (what == u"submit"_s) {
                    (*record)["approval_status"] = "pending_review";
                } else if (what == u"review"_s) {
                    (*record)["approval_status"] = request.json().value("decision", "approved");
                }
                // After a DELETE the pointer is still non-null but its element has been erased, so
                // the method is tested before the record is read, and the answer is an empty
                // object.
                r.json(200,
                       hrisOk(record && request.method != "DELETE" ? *record : Json::object()));
            });
    const QString categories = base + u"/categories"_s;
    backend.on("GET", categories, [world](const auto &, test::Responder r) {
        r.json(200, hrisOk(world->categories));
    });
    backend.on("POST", categories, [world](const auto &request, test::Responder r) {
        const Json body = request.json();
        // Added categories are never default ones, so they can be changed and deleted later.
        // Without a type they count as outcome.
        Json category = {{"id", world->nextId("fc-")},
                         {"name", body.value("name", Json(""))},
                         {"type", body.value("type", Json("outcome"))},
                         {"is_default", false}};
        world->categories.push_back(category);
        r.json(201, hrisOk(category));
    });
    for (const QByteArray &method : {QByteArray("PUT"), QByteArray("DELETE")})
        backend.onPrefix(
            method, categories + u'/', [world, categories](const auto &request, test::Responder r) {
                const std::string id =
                    segmentsAfter(request.path, categories).value(0).toStdString();
                Json *category = hrisFind(world->categories, id);
                // An unknown id and a default category get the same 404, and nothing is changed in
                // either case.
                if (!category || category->value("is_default", false)) {
                    r.json(404, {{"success", false}, {"message", "Kategori tidak dapat diubah."}});
                    return;
                }
                if (request.method == "DELETE") {
                    // The erase leaves the category pointer unusable, so this branch answers and
                    // returns before the update below.
                    hrisErase(world->categories, id);
                    r.json(200, hrisOk(Json::object()));
                    return;
                }
                const Json body = request.json();
                (*category)["name"] = body.value("name", Json(""));
                (*category)["type"] = body.value("type", Json("outcome"));
                r.json(200, hrisOk(*category));
            });
}

// The company's paid services, due soon and later, and the alerts the server sends.
void hrisSeedSubscriptions(HrisWorld &world)
{
    // The cost is the price of one billing cycle, not of a month; the summary converts it. The pic
    // is an employee id.
    struct Seed
    {
        const char *name, *vendor, *category, *cycle, *status, *currency;
        double cost;
        // Days from the demo's today until the renewal; a negative number is a renewal already
        // past, and 9999 marks one that was never entered.
        int renewalIn;
        const char *pic;
        const char *credentials;
    };
    // The order matters: the alerts further down refer to these rows by position, so a row
    // inserted or moved here must be matched there.
    const std::vector<Seed> seeds = {
        {"Cloud server produksi", "Awan Nusantara", "Cloud", "monthly", "active", "IDR", 4500000,
         -3, "e-102", "user: ops@demo.invalid\npass: Rahasia-Demo-1"},
        {"Domain perusahaan", "Registrar Nusantara", "Domain", "yearly", "active", "IDR", 350000, 1,
         "e-101", ""},
        {"Suite kantor", "Perangkat Kantor", "Software", "monthly", "active", "IDR", 1200000, 6,
         "e-105", "admin@demo.invalid / Demo-Kantor-2"},
        {"Desain grafis", "Studio Kreatif", "Software", "monthly", "active", "USD", 54.99, 12,
         "e-103", ""},
        {"Akuntansi daring", "Buku Kas", "Software", "quarterly", "active", "IDR", 2400000, 25,
         "e-101", ""},
        {"Pemantau situs", "Pantau Situs Nusantara", "Cloud", "monthly", "active", "IDR", 150000,
         9999, "e-102", ""},
        {"Video konferensi lama", "Rapat Daring", "Software", "monthly", "cancelled", "IDR", 600000,
         5, "e-105", ""},
        {"Sertifikat SSL", "Sertifikat Nusantara", "Domain", "yearly", "expired", "IDR", 900000,
         -40, "e-102", ""},
    };
    // Both lists are emptied first, so that a subscription's position equals its seed's position.
    world.subscriptions = Json::array();
    world.alerts = Json::array();
    for (const Seed &seed : seeds) {
        // The employees must already be loaded; an id not found among them leaves the contact's
        // name empty.
        const Json *pic = hrisFind(world.employees, seed.pic);
        Json sub = {
            {"id", world.nextId("sub-")},
            {"name", seed.name},
            {"vendor", seed.vendor},
            {"category", seed.category},
            {"description", ""},
            {"cost_amount", seed.cost},
            {"cost_currency", seed.currency},
            {"billing_cycle", seed.cycle},
            {"start_date", demoDay(-400)},
            // A renewal never entered reads as no date.
            {"renewal_date", seed.renewalIn == 9999 ? Json("") : Json(demoDay(seed.renewalIn))},
            {"status", seed.status},
            {"pic_employee_id", seed.pic},
            {"pic_employee_name", pic ? (*pic)["full_name"] : Json("")},
            {"login_credentials", seed.credentials},
            {"notes", ""}};
        world.subscriptions.push_back(sub);
    }
    // Each entry gives the position in the seeds, the kind of alert and whether it has been read.
    const std::vector<std::tuple<int, const char *, bool>> alerts = {
        {1, "1_day", false}, {2, "7_days", true}, {4, "30_days", true}, {0, "7_days", true}};
    // Each alert was sent on the day its bill came that close: the text it says holds today.
    for (const auto &[index, type, read] : alerts) {
        // The kind of alert is turned into its days of notice, and the sending day is the renewal
        // less that notice. A renewal in 6 days with 7_days gives -1, sent yesterday; one in 25
        // days with 30_days gives -5. The cap at 0 below keeps an alert from being dated in the
        // future: a renewal in 12 days with 7_days would give 5 and is set to today.
        const int ahead = std::string(type) == "1_day" ? 1 : std::string(type) == "7_days" ? 7 : 30;
        world.alerts.push_back(
            {{"id", world.nextId("al-")},
             {"subscription_name", world.subscriptions[std::size_t(index)]["name"]},
             {"alert_type", type},
             {"is_read", read},
             {"created_at",
              demoDay(std::min(0, seeds[std::size_t(index)].renewalIn - ahead)) + "T01:00:00Z"}});
    }
}

} // namespace

// Counts the active subscriptions and brings their costs to a monthly figure. With the seeded rows
// this gives 6 active ones and 4,500,000 + 29,167 + 1,200,000 + 800,000 + 150,000 = 6,679,167 a
// month.
Json hrisSubscriptionSummary(const HrisWorld &world)
{
    double monthly = 0;
    int active = 0;
    Json byCategory = Json::object();
    for (const Json &sub : world.subscriptions) {
        if (recordText(sub, "status") != "active")
            continue;
        // Counted before the currency test, so a subscription paid in another currency is in the
        // number of active ones but not in the cost. No exchange rate is applied; an empty
        // currency is taken as IDR.
        ++active;
        const std::string currency = recordText(sub, "cost_currency");
        if (!currency.empty() && currency != "IDR")
            continue;
        const std::string cycle = recordText(sub, "billing_cycle");
        // A cycle other than yearly or quarterly is treated as monthly.
        const double divisor = cycle == "yearly" ? 12 : cycle == "quarterly" ? 3 : 1;
        // Each cost is rounded before it is added, so the categories sum exactly to the total. A
        // yearly 350,000 becomes 29,167. The yearly total is twelve times the rounded sum, so it
        // counts that row as 350,004.
        const double cost = std::round(sub.value("cost_amount", 0.0) / divisor);
        monthly += cost;
        const std::string category = recordText(sub, "category");
        byCategory[category] = byCategory.value(category, 0.0) + cost;
    }
    return {{"total_monthly_cost", monthly},
            {"total_yearly_cost", monthly * 12},
            {"active_count", active},
            {"by_category", byCategory}};
}

namespace {

void hrisInstallSubscriptions(test::FakeBackend &backend, std::shared_ptr<HrisWorld> world)
{
    hrisSeedSubscriptions(*world);
    const QString base = QString::fromUtf16(kHrisBase) + u"/subscriptions"_s;
    backend.on("GET", base, [world](const auto &, test::Responder r) {
        r.json(200, hrisOk(world->subscriptions));
    });
    backend.on("GET", base + u"/summary"_s, [world](const auto &, test::Responder r) {
        r.json(200, hrisOk(hrisSubscriptionSummary(*world)));
    });
    backend.on("GET", base + u"/alerts"_s,
               [world](const auto &, test::Responder r) { r.json(200, hrisOk(world->alerts)); });
    backend.on("GET", base + u"/export"_s, [world](const auto &request, test::Responder r) {
        // PDF is the default here and only xlsx switches away from it, whereas the finance export
        // falls back to CSV.
        const bool pdf = queryText(request, u"format"_s) != u"xlsx"_s;
        r.bytes(200, pdf ? world->pdf : QByteArray("PK\x03\x04 langganan"),
                pdf ? "application/pdf"
                    : "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
    });
    // Shared by POST and PUT. Apart from the credentials, a field missing from the body becomes
    // null, so a change has to send the complete subscription.
    auto fill = [world](Json &sub, const Json &body) {
        for (const char *key :
             {"name", "vendor", "description", "cost_amount", "cost_currency", "billing_cycle",
              "start_date", "renewal_date", "status", "pic_employee_id", "category", "notes"})
            sub[key] = body.value(key, Json());
        // Credentials left out of a change stay as they were.
        if (body.contains("login_credentials"))
            sub["login_credentials"] = body["login_credentials"];
        // A contact left out of the body was set to null by the loop above; the lookup is then
        // skipped and the name is emptied, so no earlier contact's name remains.
        const Json *pic = sub["pic_employee_id"].is_null()
                              ? nullptr
                              : hrisFind(world->employees, recordText(sub, "pic_employee_id"));
        sub["pic_employee_name"] = pic ? (*pic)["full_name"] : Json("");
    };
    backend.on("POST", base, [world, fill](const auto &request, test::Responder r) {
        // The credentials start as null so that the key exists even when the body has none, since
        // the fill step writes it only when it is sent.
        Json sub = {{"id", world->nextId("sub-")}, {"login_credentials", Json()}};
        fill(sub, request.json());
        world->subscriptions.push_back(sub);
        r.json(201, hrisOk(sub));
    });
    backend.onPrefix(
        "PATCH", base + u"/alerts/"_s, [world, base](const auto &request, test::Responder r) {
            const QStringList parts = segmentsAfter(request.path, base + u"/alerts"_s);
            Json *alert = hrisFind(world->alerts, parts.value(0).toStdString());
            // Both the alert and the action must fit: a known id without "read" after it is
            // answered with 404 and the alert stays unread.
            if (!alert || parts.value(1) != u"read"_s) {
                r.json(404, {{"success", false}, {"message", "Peringatan tidak ditemukan."}});
                return;
            }
            (*alert)["is_read"] = true;
            r.json(200, hrisOk(*alert));
        });
    for (const QByteArray &method : {QByteArray("PUT"), QByteArray("DELETE")})
        backend.onPrefix(
            method, base + u'/', [world, fill, base](const auto &request, test::Responder r) {
                const std::string id = segmentsAfter(request.path, base).value(0).toStdString();
                Json *sub = hrisFind(world->subscriptions, id);
                if (!sub) {
                    r.json(404, {{"success", false}, {"message", "Langganan tidak ditemukan."}});
                    return;
                }
                // Erasing makes the pointer found above unusable, so the deletion answers and
                // returns before the fill.
                if (request.method == "DELETE") {
                    hrisErase(world->subscriptions, id);
                    r.json(200, hrisOk(Json::object()));
                    return;
                }
                fill(*sub, request.json());
                r.json(200, hrisOk(*sub));
            });
}

} // namespace

// Call it once the employees are in the world, and before any finance or subscription data that
// should last, because seeding replaces the categories, records, subscriptions and alerts. The PDF
// is read only when an export is requested, so it may be set afterwards.
void hrisInstallBooks(test::FakeBackend &backend, std::shared_ptr<HrisWorld> world)
{
    hrisInstallFinance(backend, world);
    hrisInstallSubscriptions(backend, world);
}

} // namespace velto::demo
