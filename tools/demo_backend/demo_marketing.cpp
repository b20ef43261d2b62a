/*
 * Answers the marketing calls of a fake backend from one MarketingWorld held in memory.
 * installDemoMarketing seeds that world and registers the routes, and the handlers share it
 * through a shared_ptr. A request goes to answer, which splits the path into segments and passes
 * it to the lead functions here or on to the campaigns and ads. Creating, importing or moving a
 * lead, or adding a note to it, also logs an activity. Derived names are filled in again on reads
 * and the overview is recounted per request, so neither has to be kept up to date by the writes.
 */
#include "tools/demo_backend/demo_marketing.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_ads.h"
#include "tools/demo_backend/demo_campaigns.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_marketing_records.h"
#include "tools/demo_backend/demo_me.h"
#include "tools/demo_backend/demo_records.h"
#include "tools/demo_backend/demo_routes.h"
#include "tools/demo_backend/demo_world.h"

#include <QDate>
#include <QDir>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iterator>
#include <map>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {
namespace {

// Used both to register the routes and to cut the path into segments, so the two cannot drift
// apart.
constexpr char16_t kMarketing[] = u"/center/api/v1/marketing";
// The order here is the order of the board's columns and of the overview's stages. The CSV import
// and the status change also check their input against this list.
constexpr const char *kStages[] = {"new",         "contacted", "qualified", "proposal",
                                   "negotiation", "won",       "lost"};
// Paired with kStages by index, so a stage added or moved there needs the same change here.
constexpr const char *kStageLabels[] = {"Baru",      "Dihubungi", "Qualified", "Proposal",
                                        "Negosiasi", "Won",       "Lost"};

// One instance lives as long as a registered handler holds it, so a write through one route is
// seen by the next read through another.
struct MarketingWorld
{
    // The same list the caller of installDemoMarketing holds, not a copy, so inserts and erases
    // here are seen there too.
    std::shared_ptr<Json> leads;
    // One flat list for all leads, told apart by lead_id. New entries go at the end, and the
    // activities POST relies on that.
    Json leadActivities = Json::array();
    std::shared_ptr<CampaignWorld> campaigns;
    std::shared_ptr<AdsWorld> ads;
    // The signed-in user (the Center's id and name): who records and who may be assigned.
    DemoMe me;
    // One sequence serves both prefixes: creating the first lead takes ld-501 and its activity
    // then takes la-502.
    int counter = 500;

    std::string nextId(const char *prefix) { return prefix + std::to_string(++counter); }
};

// The names the server reads back into a lead.
void fillLead(MarketingWorld &world, Json &lead)
{
    // The name is looked up anew instead of trusted from the lead, so a changed campaign name
    // shows at the next read. A lead with no known campaign gets an empty name.
    const Json *campaign =
        marketingFind(world.campaigns->campaigns, recordText(lead, "campaign_id"));
    lead["campaign_name"] = campaign ? (*campaign)["name"] : Json("");
    // Guarantees that these three members are strings afterwards. A lead never edited takes its
    // creation time as updated_at, which gives the list's sort a usable key.
    for (const char *key : {"source_channel", "pipeline_status", "updated_at"})
        if (!lead.contains(key) || !lead[key].is_string())
            lead[key] = key == std::string("updated_at") ? recordText(lead, "created_at") : "";
}

// Appends to the end of leadActivities and credits the signed-in user, for imported leads as well.
void logActivity(MarketingWorld &world, const std::string &leadId, const char *type,
                 const std::string &description, const std::string &newStatus = {})
{
    Json activity = {{"id", world.nextId("la-")},
                     {"lead_id", leadId},
                     {"activity_type", type},
                     {"description", description},
                     {"created_by_name", world.me.name},
                     {"created_at", demoNow()}};
    // The member is left out, not sent empty, unless the activity records a move to another stage.
    if (!newStatus.empty())
        activity["new_status"] = newStatus;
    world.leadActivities.push_back(activity);
}

// The members a lead form sends, copied onto the lead; null texts read as empty.
void applyLead(MarketingWorld &world, Json &lead, const Json &body)
{
    // A key missing from the body keeps the lead's value, while null or another non-text value
    // clears it. That makes a PUT with only "notes" a partial update.
    for (const char *key : {"name", "company_name", "phone", "email", "source_channel",
                            "pipeline_status", "campaign_id", "assigned_to", "notes"})
        if (body.contains(key))
            lead[key] = body[key].is_string() ? body[key] : Json("");
    // Only a number replaces the estimate; null or text leaves the old one in place instead of
    // clearing it.
    if (body.contains("estimated_value") && body["estimated_value"].is_number())
        lead["estimated_value"] = body["estimated_value"];
    // The user herself, or the colleague the seeds assign (the Center's user 101).
    const std::string assignee = recordText(lead, "assigned_to");
    // The name is always derived from the id, so a name sent by the form has no effect and an id
    // other than these two gives an empty name.
    lead["assigned_to_name"] = assignee == world.me.centerId ? world.me.name
                               : assignee == "101"           ? "Dewi Contoh"
                                                             : "";
    // Needed when the signed-in user's own id is empty: the comparison above would then match an
    // unassigned lead and give it her name.
    if (recordText(lead, "assigned_to").empty())
        lead["assigned_to_name"] = "";
    lead["updated_at"] = demoNow();
    // Comes last because the campaign name depends on the campaign_id copied above.
    fillLead(world, lead);
}

// Goes through the leads once per stage, so a stage without leads still yields a column with an
// empty list and the cards keep the order of the stored leads.
Json pipeline(MarketingWorld &world)
{
    Json columns = Json::array();
    for (std::size_t i = 0; i < std::size(kStages); ++i) {
        Json cards = Json::array();
        for (Json &lead : *world.leads)
            if (recordText(lead, "pipeline_status") == kStages[i]) {
                fillLead(world, lead);
                cards.push_back(lead);
            }
        columns.push_back({{"status", kStages[i]}, {"label", kStageLabels[i]}, {"leads", cards}});
    }
    return columns;
}

Json summary(const MarketingWorld &world)
{
    // Held as a double for the division below; total_leads is sent from size() and stays a whole
    // number.
    const auto total = static_cast<double>(world.leads->size());
    const auto won = static_cast<double>(
        std::count_if(world.leads->begin(), world.leads->end(),
                      [](const Json &l) { return recordText(l, "pipeline_status") == "won"; }));
    // A percentage, not a fraction: 2 won of 8 leads gives 25.0. With no leads it is 0.0, which
    // avoids dividing by zero.
    return {{"total_leads", world.leads->size()},
            {"won_leads", static_cast<int>(won)},
            {"conversion_rate", total > 0 ? won * 100.0 / total : 0.0}};
}

// A CSV of leads: a header row naming the columns, then one lead a row; a row without a name or
// with a stage outside the seven is refused with its row number.
Json importCsv(MarketingWorld &world, const QByteArray &data)
{
    const QStringList lines = QString::fromUtf8(data).split(u'\n', Qt::SkipEmptyParts);
    Json errors = Json::array();
    int imported = 0;
    // Also protects the call to first() below, which needs at least one line.
    if (lines.isEmpty())
        return {{"success_count", 0}, {"failed_count", 0}, {"errors", errors}};
    const QStringList header = lines.first().trimmed().split(u',');
    for (int i = 1; i < lines.size(); ++i) {
        // Trimming the line drops the carriage return that a file with Windows line ends leaves
        // after the split at the newline.
        const QStringList cells = lines[i].trimmed().split(u',');
        Json lead = Json::object();
        // Stops at the shorter of the two: a row "A" under the header "name,phone" sets only the
        // name, and cells beyond the header are ignored.
        for (int c = 0; c < header.size() && c < cells.size(); ++c)
            lead[header[c].trimmed().toStdString()] = cells[c].trimmed().toStdString();
        const std::string stage = recordText(lead, "pipeline_status");
        std::string problem;
        // An empty stage is no error here, since it becomes "new" below; only a stage that is
        // given and unknown refuses the row.
        if (recordText(lead, "name").empty())
            problem = "Nama wajib diisi";
        else if (!stage.empty() &&
                 std::find_if(std::begin(kStages), std::end(kStages),
                              [&stage](const char *s) { return stage == s; }) == std::end(kStages))
            problem = "Tahap tidak dikenal: " + stage;
        if (!problem.empty()) {
            // The header is index 0 and counts as row 1, so the first lead line, at index 1, is
            // reported as row 2.
            errors.push_back({{"row", i + 1}, {"message", problem}});
            // A refused row does not stop the import: three rows with one bad one give
            // success_count 2 and failed_count 1.
            continue;
        }
        if (stage.empty())
            lead["pipeline_status"] = "new";
        if (recordText(lead, "source_channel").empty())
            lead["source_channel"] = "other";
        // Set after the cells are copied, so columns named id or created_at in the file cannot
        // replace the server's own values.
        lead["id"] = world.nextId("ld-");
        lead["created_at"] = demoNow();
        lead["created_by_name"] = "Impor CSV";
        lead["estimated_value"] =
            QString::fromStdString(recordText(lead, "estimated_value")).toDouble();
        // The empty body changes none of the cells; the call is made for the assignee's name,
        // updated_at and the campaign name.
        applyLead(world, lead, Json::object());
        world.leads->push_back(lead);
        logActivity(world, recordText(lead, "id"), "created", "Diimpor dari CSV");
        ++imported;
    }
    return {{"success_count", imported}, {"failed_count", errors.size()}, {"errors", errors}};
}

void leadsGet(MarketingWorld &world, const QStringList &seg, const test::RecordedRequest &req,
              test::Responder &r)
{
    // The fixed words export, pipeline and summary are tested before the second segment is taken
    // as a lead id; otherwise they would be looked up as ids.
    if (seg.size() == 1 || seg[1] == u"export"_s) {
        const QString search = queryText(req, u"search"_s);
        const std::string stage = queryText(req, u"pipeline_status"_s).toStdString();
        const std::string source = queryText(req, u"source_channel"_s).toStdString();
        Json rows = Json::array();
        for (Json &lead : *world.leads) {
            fillLead(world, lead);
            // The three filters must all match, and an empty one lets every lead through.
            if (marketingMatches(lead, search, {"name", "company_name", "phone", "email"}) &&
                (stage.empty() || recordText(lead, "pipeline_status") == stage) &&
                (source.empty() || recordText(lead, "source_channel") == source))
                rows.push_back(lead);
        }
        if (seg.size() == 2)
            return r.bytes(
                200, QByteArray("demo leads export"),
                queryText(req, u"format"_s) == u"pdf"_s
                    ? "application/pdf"
                    : "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
        // Sorted before the page is cut, so page 1 holds the most recently changed leads of the
        // whole result.
        return marketingPage(r, req, marketingSortedDesc(rows, "updated_at"));
    }
    if (seg == QStringList{u"leads"_s, u"pipeline"_s})
        return r.json(200, marketingOk(pipeline(world)));
    if (seg == QStringList{u"leads"_s, u"summary"_s})
        return r.json(200, marketingOk(summary(world)));
    // From here on the second segment is a lead id, and an unknown one ends in 404 before any
    // deeper path is looked at.
    Json *lead = marketingFind(*world.leads, seg[1].toStdString());
    if (!lead)
        return marketingFail(r, 404, "NOT_FOUND", "Lead tidak ditemukan");
    fillLead(world, *lead);
    if (seg.size() == 2)
        return r.json(200, marketingOk(*lead));
    if (seg.size() == 3 && seg[2] == u"activities"_s) {
        Json rows = Json::array();
        // Sorts a copy, newest first, and leaves the stored list in the order it was appended.
        for (const Json &a : marketingSortedDesc(world.leadActivities, "created_at"))
            if (recordText(a, "lead_id") == seg[1].toStdString())
                rows.push_back(a);
        return r.json(200, marketingOk(rows));
    }
    marketingFail(r, 404, "NOT_FOUND", "Tidak ditemukan");
}

void leadsWrite(MarketingWorld &world, const QStringList &seg, const test::RecordedRequest &req,
                test::Responder &r)
{
    // Tested before the id lookup below, where "import" would be taken for a lead id.
    if (seg == QStringList{u"leads"_s, u"import"_s} && req.method == "POST") {
        for (const auto &part : req.multipart())
            if (part.name == "file")
                return r.json(200, marketingOk(importCsv(world, part.data)));
        return marketingFail(r, 422, "VALIDATION", "Berkas CSV wajib diunggah");
    }
    // A DELETE is not asked for a body, so none is parsed for it.
    const Json body = req.method == "DELETE" ? Json::object() : req.json();
    if (seg.size() == 1 && req.method == "POST") {
        if (recordText(body, "name").empty())
            return marketingFail(r, 422, "VALIDATION", "Nama wajib diisi");
        Json lead = {{"id", world.nextId("ld-")},
                     {"created_at", demoNow()},
                     {"created_by_name", world.me.name},
                     {"estimated_value", 0}};
        applyLead(world, lead, body);
        // A lead from the form goes to the front, while imported ones go to the back. The insert
        // moves the stored leads, so pointers from marketingFind must not be kept across it; the
        // reply uses the local copy.
        world.leads->insert(world.leads->begin(), lead);
        logActivity(world, recordText(lead, "id"), "created", "Lead dibuat");
        return r.json(201, marketingOk(lead));
    }
    const std::string id = seg.size() >= 2 ? seg[1].toStdString() : std::string();
    Json *lead = marketingFind(*world.leads, id);
    if (!lead)
        return marketingFail(r, 404, "NOT_FOUND", "Lead tidak ditemukan");
    if (seg.size() == 2 && req.method == "PUT") {
        applyLead(world, *lead, body);
        return r.json(200, marketingOk(*lead));
    }
    if (seg.size() == 2 && req.method == "DELETE") {
        // The lead pointer found above is no longer valid after this erase, so the reply carries
        // no lead.
        world.leads->erase(
            std::remove_if(world.leads->begin(), world.leads->end(),
                           [&id](const Json &l) { return recordText(l, "id") == id; }),
            world.leads->end());
        return r.json(200, {{"success", true}});
    }
    if (seg.size() == 3 && seg[2] == u"status"_s && req.method == "PATCH") {
        const std::string stage = recordText(body, "pipeline_status");
        // Checked before anything is written, so a refused move leaves the lead and its activities
        // as they were.
        if (std::find_if(std::begin(kStages), std::end(kStages),
                         [&stage](const char *s) { return stage == s; }) == std::end(kStages))
            return marketingFail(r, 422, "VALIDATION", "Tahap tidak dikenal");
        (*lead)["pipeline_status"] = stage;
        (*lead)["updated_at"] = demoNow();
        // Passes the stage as well, which gives the activity its new_status.
        logActivity(world, id, "status_change", "Tahap diubah", stage);
        return r.json(200, marketingOk(*lead));
    }
    if (seg.size() == 3 && seg[2] == u"activities"_s && req.method == "POST") {
        const std::string description = recordText(body, "description");
        if (description.empty())
            return marketingFail(r, 422, "VALIDATION", "Catatan wajib diisi");
        logActivity(world, id, recordText(body, "activity_type").c_str(), description);
        (*lead)["updated_at"] = demoNow();
        // back() is the entry logActivity has just appended, so nothing may be added to the list
        // in between.
        return r.json(201, marketingOk(world.leadActivities.back()));
    }
    marketingFail(r, 404, "NOT_FOUND", "Tidak ditemukan");
}

void answer(MarketingWorld &world, const test::RecordedRequest &req, test::Responder &r)
{
    const QStringList seg = segmentsAfter(req.path, kMarketing);
    // The lines below read the first segment, so an empty path has to end here.
    if (seg.isEmpty())
        return marketingFail(r, 404, "NOT_FOUND", "Tidak ditemukan");
    if (seg[0] == u"leads"_s)
        return req.method == "GET" ? leadsGet(world, seg, req, r) : leadsWrite(world, seg, req, r);
    // A true result means the request has been answered; the ads are tried only when the campaigns
    // did not take it.
    if (answerCampaigns(*world.campaigns, seg, req, r))
        return;
    if (answerAds(*world.ads, *world.campaigns, seg, req, r))
        return;
    marketingFail(r, 404, "NOT_FOUND", "Tidak ditemukan");
}

// The marketing overview counted from the records the boards hold: campaigns not yet finished,
// the leads by stage with the board's own labels, and the ads spent and earned by month and by
// campaign.
Json overviewOf(const MarketingWorld &world, const Json &base)
{
    // The file's data is only the base: members not set below pass through unchanged, and the
    // counted ones replace those of the same name.
    Json data = base.is_object() ? base : Json::object();
    int active = 0;
    for (const Json &c : world.campaigns->campaigns) {
        const std::string status = recordText(c, "status");
        // Counts by exclusion, so a campaign with any status other than these three is active.
        active += status != "completed" && status != "cancelled" && status != "archived" ? 1 : 0;
    }
    Json stages = Json::array();
    int won = 0;
    for (std::size_t i = 0; i < std::size(kStages); ++i) {
        int count = 0;
        for (const Json &lead : *world.leads)
            count += recordText(lead, "pipeline_status") == kStages[i] ? 1 : 0;
        won += std::string(kStages[i]) == "won" ? count : 0;
        // Stages without leads are left out here, unlike on the board, which keeps its empty
        // columns.
        if (count > 0)
            stages.push_back(
                {{"status", kStages[i]}, {"label", kStageLabels[i]}, {"lead_count", count}});
    }
    const int total = static_cast<int>(world.leads->size());
    double spent = 0, revenue = 0;
    std::map<std::string, std::pair<double, double>> byMonth;
    std::map<std::string, std::pair<double, double>> byCampaign;
    for (const Json &e : world.ads->entries) {
        const double s = e.value("amount_spent", 0.0), r = e.value("revenue", 0.0);
        spent += s;
        revenue += r;
        // The first seven characters are the month: "2024-05-17" gives "2024-05". Keys in this
        // form sort by time in the map, which the trend below needs.
        auto &month = byMonth[recordText(e, "period_start").substr(0, 7)];
        month.first += s;
        month.second += r;
        auto &campaign = byCampaign[recordText(e, "campaign_id")];
        campaign.first += s;
        campaign.second += r;
    }
    static const char *months[] = {"Jan", "Feb", "Mar", "Apr", "Mei", "Jun",
                                   "Jul", "Agu", "Sep", "Okt", "Nov", "Des"};
    Json trend = Json::array();
    // Takes the last four months that have entries, which need not be adjacent. The size check
    // keeps prev from stepping back past the beginning.
    for (auto it = byMonth.size() > 4 ? std::prev(byMonth.end(), 4) : byMonth.begin();
         it != byMonth.end(); ++it) {
        const QDate month =
            QDate::fromString(QString::fromStdString(it->first + "-01"), Qt::ISODate);
        // An entry without a readable period start gives no valid date and gets no point in the
        // trend, though its sums still count in the totals.
        if (!month.isValid())
            continue;
        trend.push_back(
            {{"label", std::string(months[month.month() - 1]) + " " + std::to_string(month.year())},
             {"spent", it->second.first},
             {"revenue", it->second.second}});
    }
    std::vector<Json> top;
    for (const auto &[id, sums] : byCampaign) {
        const Json *c = marketingFind(world.campaigns->campaigns, id);
        // Drops sums whose campaign is not found, and makes sure the division for roas below has a
        // positive divisor.
        if (!c || sums.first <= 0)
            continue;
        top.push_back({{"campaign_name", (*c)["name"]},
                       {"total_spent", sums.first},
                       {"total_revenue", sums.second},
                       {"roas", sums.second / sums.first},
                       {"status", (*c)["status"]}});
    }
    // Highest revenue first; equal revenues keep the order of the campaign ids from the map.
    std::stable_sort(top.begin(), top.end(), [](const Json &a, const Json &b) {
        return a["total_revenue"].get<double>() > b["total_revenue"].get<double>();
    });
    if (top.size() > 3)
        top.resize(3);
    data["active_campaigns"] = active;
    data["total_leads"] = total;
    data["conversion_rate"] = total > 0 ? won * 100.0 / total : 0.0;
    data["total_ads_spent"] = spent;
    // Revenue per unit spent: 500 earned on 200 spent gives 2.5, and no spending gives 0.0.
    data["overall_roas"] = spent > 0 ? revenue / spent : 0.0;
    data["roas_trend"] = trend;
    data["leads_by_stage"] = stages;
    data["top_campaigns"] = top;
    DemoWorld::logCount("leads", total);
    DemoWorld::logCount("campaigns-active", active);
    return data;
}

} // namespace

void installDemoMarketing(test::FakeBackend &backend, const QString &dataDir,
                          std::shared_ptr<Json> leads)
{
    const Json seed = readJsonFile(QDir(dataDir).filePath(u"center_marketing.json"_s));
    auto world = std::make_shared<MarketingWorld>();
    world->me = loadDemoMe(dataDir);
    world->leads = std::move(leads);
    // Added behind the leads the caller's list already holds, which stay in place.
    for (const Json &lead : seed.value("leads", Json::array()))
        world->leads->push_back(lead);
    world->leadActivities = seed.value("lead_activities", Json::array());
    world->campaigns = seedCampaigns(seed);
    world->campaigns->actorName = world->me.name;
    installCampaignFiles(backend, world->campaigns);
    // Comes after seedCampaigns because the ads are seeded from the campaigns.
    world->ads = seedAds(*world->campaigns);
    // The captured shared_ptr keeps the world alive after this function returns, and the copies of
    // the handler made for the routes below share it.
    const auto handler = [world](const test::RecordedRequest &request, test::Responder r) {
        try {
            answer(*world, request, r);
        } catch (const std::exception &) {
            // A standard exception thrown while answering, such as a JSON type error, becomes a
            // 400 here instead of leaving the handler.
            r.json(400, {{"success", false}, {"message", "Permintaan tidak valid."}});
        }
    };
    const QString base = QString::fromUtf16(kMarketing);
    const Json overview = readJsonFile(QDir(dataDir).filePath(u"center_marketing_overview.json"_s))
                              .value("data", Json::object());
    // The base file is read once at installation, but the counts are made anew for each request.
    backend.on("GET", base + u"/overview"_s, [world, overview](const auto &, test::Responder r) {
        r.json(200, marketingOk(overviewOf(*world, overview)));
    });
    // The same handler serves all these paths and methods; answer and the functions behind it tell
    // them apart.
    for (const char *method : {"GET", "POST", "PUT", "PATCH", "DELETE"}) {
        backend.on(QByteArray(method), base + u"/leads"_s, handler);
        backend.on(QByteArray(method), base + u"/campaigns"_s, handler);
        backend.on(QByteArray(method), base + u"/columns"_s, handler);
        backend.onPrefix(QByteArray(method), base + u"/"_s, handler);
    }
}

} // namespace velto::demo
