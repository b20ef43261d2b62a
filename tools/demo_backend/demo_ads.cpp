/*
 * Answers the ads-metrics requests of the demo backend from a list of entries held in memory. One
 * function seeds four months of entries, and the other routes a request by path and method to a
 * listing, a grouped summary, a placeholder export, or a create, batch, replace or delete. Client
 * input is checked for required fields, copied field by field into a fresh entry, and then given
 * its computed ratios and campaign name. The list keeps the newest entry first, an order that both
 * the seeding and the inserts maintain. A false result means the request was not answered here,
 * and a rejected one still counts as answered.
 */
#include "tools/demo_backend/demo_ads.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_campaigns.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_records.h"

#include <QDate>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {
namespace {

// Indexed from zero, so a calendar month needs one subtracted: month 3 reads index 2, "Mar".
constexpr const char *kMonths[] = {"Jan", "Feb", "Mar", "Apr", "Mei", "Jun",
                                   "Jul", "Agu", "Sep", "Okt", "Nov", "Des"};

// An absent key, a null and a number sent as text all count as 0, so sums and ratios never meet a
// non-number.
double adsValue(const Json &row, const char *key)
{
    const auto it = row.find(key);
    return it != row.end() && it->is_number() ? it->get<double>() : 0.0;
}

// A zero or negative divisor gives JSON null rather than 0 or infinity, so "no data" stays
// distinct from a real zero. With scale 100, 845 clicks over 43000 impressions give about 1.97.
Json adsRatio(double top, double bottom, double scale = 1)
{
    return bottom > 0 ? Json(top / bottom * scale) : Json();
}

// The figures the server works out for an entry, and the campaign's name.
void derive(Json &entry, const CampaignWorld &campaigns)
{
    // Runs after the raw amounts and campaign_id are set, since everything here is read from them.
    // Repeating it is harmless because each result is overwritten.
    const double spent = adsValue(entry, "amount_spent");
    const double clicks = adsValue(entry, "clicks");
    entry["roas"] = adsRatio(adsValue(entry, "revenue"), spent);
    entry["ctr"] = adsRatio(clicks, adsValue(entry, "impressions"), 100);
    entry["cpc"] = adsRatio(spent, clicks);
    entry["cpm"] = adsRatio(spent, adsValue(entry, "impressions"), 1000);
    entry["cpr"] = adsRatio(spent, adsValue(entry, "conversions"));
    // Stays empty when no campaign has the entry's id.
    entry["campaign_name"] = "";
    for (const Json &campaign : campaigns.campaigns)
        if (recordText(campaign, "id") == recordText(entry, "campaign_id"))
            entry["campaign_name"] = campaign["name"];
}

// Builds the entry from a fixed set of keys, so an id or a ratio sent by the client is dropped.
// Absent text fields become null and absent amounts become 0.
Json fromBody(const Json &body)
{
    Json entry = Json::object();
    for (const char *key : {"campaign_id", "platform", "period_start", "period_end", "notes"})
        entry[key] = body.contains(key) ? body[key] : Json();
    for (const char *key : {"amount_spent", "impressions", "clicks", "conversions", "revenue"})
        entry[key] = adsValue(body, key);
    return entry;
}

// Returns the message to send, or nullptr when the body is acceptable. Amounts are not required,
// because fromBody turns absent ones into 0.
const char *missing(const Json &body)
{
    for (const char *key : {"campaign_id", "platform", "period_start", "period_end"})
        if (recordText(body, key).empty())
            return "Kampanye, platform dan periode wajib diisi";
    return nullptr;
}

// An empty parameter does not filter. The dates select periods that overlap the range, not only
// those inside it: from 2024-03-10 keeps an entry for 2024-03-01 to 2024-03-31. They are compared
// as text, which gives date order only for the yyyy-MM-dd form.
Json filtered(const AdsWorld &world, const test::RecordedRequest &req, bool withPlatform)
{
    const std::string platform = queryText(req, u"platform"_s).toStdString();
    const std::string campaign = queryText(req, u"campaign_id"_s).toStdString();
    const std::string from = queryText(req, u"date_from"_s).toStdString();
    const std::string to = queryText(req, u"date_to"_s).toStdString();
    Json rows = Json::array();
    for (const Json &e : world.entries)
        if ((!withPlatform || platform.empty() || recordText(e, "platform") == platform) &&
            (campaign.empty() || recordText(e, "campaign_id") == campaign) &&
            (from.empty() || recordText(e, "period_end") >= from) &&
            (to.empty() || recordText(e, "period_start") <= to))
            rows.push_back(e);
    return rows;
}

// Adds up the raw amounts per group first and divides afterwards, so the ratios are weighted by
// volume instead of being averages of the entries' own ratios. The platform parameter is ignored
// here, while campaign and dates still apply.
Json summary(const AdsWorld &world, const test::RecordedRequest &req)
{
    const QString groupBy = queryText(req, u"group_by"_s);
    std::map<std::string, Json> groups;
    for (const Json &e : filtered(world, req, false)) {
        std::string key;
        std::string label;
        if (groupBy == u"platform"_s) {
            key = label = recordText(e, "platform");
        } else if (groupBy == u"campaign"_s) {
            key = recordText(e, "campaign_id");
            label = recordText(e, "campaign_name");
        } else {
            // Any other group_by, including none, groups by the month the period starts in:
            // 2024-03-01 gives key "2024-03" and label "Mar 2024". The map sorts by key, so months
            // come out in time order.
            key = recordText(e, "period_start").substr(0, 7);
            const QDate month = QDate::fromString(QString::fromStdString(key + "-01"), Qt::ISODate);
            // An invalid date has month 0, and the lower bound keeps the index from becoming -1.
            label = std::string(kMonths[std::max(0, month.month() - 1)]) + " " +
                    std::to_string(month.year());
        }
        // A new group starts as null and becomes an object on the first assignment; its totals
        // then read as 0 through adsValue.
        Json &group = groups[key];
        group["group_key"] = key;
        group["group_label"] = label;
        group["total_spent"] = adsValue(group, "total_spent") + adsValue(e, "amount_spent");
        group["total_revenue"] = adsValue(group, "total_revenue") + adsValue(e, "revenue");
        group["total_clicks"] = adsValue(group, "total_clicks") + adsValue(e, "clicks");
        group["total_conversions"] =
            adsValue(group, "total_conversions") + adsValue(e, "conversions");
        group["impressions"] = adsValue(group, "impressions") + adsValue(e, "impressions");
    }
    Json items = Json::array();
    for (auto &[key, group] : groups) {
        group["ctr"] =
            adsRatio(adsValue(group, "total_clicks"), adsValue(group, "impressions"), 100);
        group["cpc"] = adsRatio(adsValue(group, "total_spent"), adsValue(group, "total_clicks"));
        group["roas"] = adsRatio(adsValue(group, "total_revenue"), adsValue(group, "total_spent"));
        // Impressions were gathered only as the divisor for ctr and are not part of the answer.
        group.erase("impressions");
        items.push_back(group);
    }
    return {{"items", items}};
}

} // namespace

std::shared_ptr<AdsWorld> seedAds(const CampaignWorld &campaigns)
{
    auto world = std::make_shared<AdsWorld>();
    const QDate today = demoToday();
    const std::pair<const char *, const char *> plans[] = {
        {"cp-1", "instagram"}, {"cp-1", "facebook"}, {"cp-2", "google_ads"}, {"cp-5", "tiktok"}};
    int n = 0;
    for (int back = 3; back >= 0; --back) {
        // Stepping back from the first of the month avoids day clamping, and one month forward
        // less one day gives the month's last day, whatever its length.
        const QDate first = QDate(today.year(), today.month(), 1).addMonths(-back);
        for (const auto &[campaign, platform] : plans) {
            ++n;
            // The remainders vary the figures without randomness, so every run seeds the same
            // amounts. For n = 1, spent is 1750000, clicks 845 and revenue 1.7 times spent.
            const double spent = 1500000.0 + 250000.0 * (n % 5);
            const double impressions = 40000.0 + 3000.0 * (n % 7);
            const double clicks = 800.0 + 45.0 * (n % 6);
            Json entry = {
                {"id", "am-" + std::to_string(n)},
                {"campaign_id", campaign},
                {"platform", platform},
                {"period_start", first.toString(Qt::ISODate).toStdString()},
                {"period_end", first.addMonths(1).addDays(-1).toString(Qt::ISODate).toStdString()},
                {"amount_spent", spent},
                {"impressions", impressions},
                {"clicks", clicks},
                {"conversions", 20.0 + n % 9},
                {"revenue", spent * (1.4 + 0.3 * (n % 4))},
                {"notes", n % 5 == 0 ? Json("Materi iklan diganti pertengahan bulan.") : Json()}};
            derive(entry, campaigns);
            world->entries.push_back(entry);
        }
    }
    // Built oldest first, then turned round so that am-16 leads, matching later inserts at the
    // front.
    std::reverse(world->entries.begin(), world->entries.end());
    return world;
}

bool answerAds(AdsWorld &world, const CampaignWorld &campaigns, const QStringList &seg,
               const test::RecordedRequest &req, test::Responder &r)
{
    if (seg.isEmpty() || seg[0] != u"ads-metrics"_s)
        return false;
    // Returns true because a 422 is also an answer; callers can return its result directly.
    const auto bad = [&r](const char *message) {
        r.json(422, {{"success", false}, {"code", "VALIDATION"}, {"message", message}});
        return true;
    };
    if (req.method == "GET") {
        // Worked out again on each read, so a changed campaign name shows up in entries stored
        // earlier.
        for (Json &e : world.entries)
            derive(e, campaigns);
        if (seg.size() == 2 && seg[1] == u"summary"_s) {
            r.json(200, {{"success", true}, {"data", summary(world, req)}});
            return true;
        }
        if (seg.size() == 2 && seg[1] == u"export"_s) {
            r.bytes(200, QByteArray("demo ads metrics export"), "application/octet-stream");
            return true;
        }
        const Json rows = filtered(world, req, true);
        // Text that is not a number converts to 0, which becomes page 1 here and one row per page
        // below.
        const int page = std::max(1, queryText(req, u"page"_s).toInt());
        const int per = std::clamp(queryText(req, u"per_page"_s).toInt(), 1, 100);
        Json slice = Json::array();
        // Page 3 with 20 per page starts at index 40. A page past the end gives an empty slice,
        // while total still counts all the filtered rows.
        for (std::size_t i = static_cast<std::size_t>((page - 1) * per);
             i < rows.size() && slice.size() < static_cast<std::size_t>(per); ++i)
            slice.push_back(rows[i]);
        r.json(200, {{"success", true}, {"data", slice}, {"meta", {{"total", rows.size()}}}});
        return true;
    }
    if (seg.size() == 2 && seg[1] == u"batch"_s && req.method == "POST") {
        const Json list = req.json().value("entries", Json::array());
        // The whole list is checked before anything is stored, so one bad entry rejects the batch
        // and leaves the world unchanged.
        for (const Json &body : list)
            if (const char *problem = missing(body))
                return bad(problem);
        for (const Json &body : list) {
            Json entry = fromBody(body);
            entry["id"] = "am-" + std::to_string(++world.counter);
            derive(entry, campaigns);
            // Each entry goes to the front, so the last one of the batch ends up first in the
            // list.
            world.entries.insert(world.entries.begin(), entry);
        }
        r.json(201, {{"success", true}, {"data", {{"created", list.size()}}}});
        return true;
    }
    if (seg.size() == 1 && req.method == "POST") {
        const Json body = req.json();
        if (const char *problem = missing(body))
            return bad(problem);
        Json entry = fromBody(body);
        entry["id"] = "am-" + std::to_string(++world.counter);
        derive(entry, campaigns);
        world.entries.insert(world.entries.begin(), entry);
        r.json(201, {{"success", true}, {"data", entry}});
        return true;
    }
    if (seg.size() != 2)
        return false;
    const std::string id = seg[1].toStdString();
    // The lookup comes before the body check, so an unknown id returns false even when the body is
    // invalid.
    auto it = std::find_if(world.entries.begin(), world.entries.end(),
                           [&id](const Json &e) { return recordText(e, "id") == id; });
    if (it == world.entries.end())
        return false;
    if (req.method == "PUT") {
        const Json body = req.json();
        if (const char *problem = missing(body))
            return bad(problem);
        // A full replacement that keeps only the id and the position: notes left out become null
        // and amounts left out become 0.
        Json entry = fromBody(body);
        entry["id"] = id;
        derive(entry, campaigns);
        *it = entry;
        r.json(200, {{"success", true}, {"data", entry}});
        return true;
    }
    if (req.method == "DELETE") {
        world.entries.erase(it);
        r.json(200, {{"success", true}});
        return true;
    }
    return false;
}

} // namespace velto::demo
