/*
 * Answers the campaign board's requests from JSON lists held in memory, so changes last as long as
 * the CampaignWorld does. answerCampaigns routes by path segments and method to the list, the
 * board, the column writes or a single campaign; true means a reply was sent, false leaves the
 * request to the caller. Handlers change the shared lists in place, and campaign changes other
 * than deletions also add to the activity log. The order of world.campaigns is itself the board
 * order, so moving a card means moving its record. Downloads are served by a separate handler on
 * the same world.
 */
#include "tools/demo_backend/demo_campaigns.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_records.h"

#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {
namespace {

// Every refusal sent through here carries the code VALIDATION, the 409 for a filled column
// included; only the status and message differ.
void campaignFail(test::Responder &r, int status, const char *message)
{
    r.json(status, {{"success", false}, {"code", "VALIDATION"}, {"message", message}});
}

// The pointer leads into the list itself, so writes through it are kept. It is valid only until
// that list gains or loses a record; adding to another list, such as the activities, does not
// disturb it.
Json *campaignFind(Json &list, const std::string &id)
{
    for (Json &record : list)
        if (recordText(record, "id") == id)
            return &record;
    return nullptr;
}

// One counter serves all prefixes, so numbers are not consecutive within a kind: with the counter
// at 40, a new campaign becomes cp-41 and its log entry ca-42.
std::string nextCampaignId(CampaignWorld &world, const char *prefix)
{
    return prefix + std::to_string(++world.counter);
}

// Entries are appended, which keeps the log oldest first; the activities request reads it
// backwards.
void campaignLog(CampaignWorld &world, const std::string &id, const char *action,
                 const std::string &description)
{
    world.activities.push_back({{"id", nextCampaignId(world, "ca-")},
                                {"campaign_id", id},
                                {"action", action},
                                {"description", description},
                                {"actor_name", world.actorName},
                                {"created_at", demoNow()}});
}

// The counts and names the server reads back into a campaign.
Json campaignView(const CampaignWorld &world, Json campaign)
{
    // The campaign came in by value, so the derived fields below reach the reply but never the
    // stored record, where they would go stale.
    const std::string id = recordText(campaign, "id");
    campaign["attachment_count"] =
        std::count_if(world.attachments.begin(), world.attachments.end(),
                      [&id](const Json &a) { return recordText(a, "campaign_id") == id; });
    // Stays empty when the campaign's column does not exist.
    campaign["column_name"] = "";
    for (const Json &column : world.columns)
        if (recordText(column, "id") == recordText(campaign, "column_id"))
            campaign["column_name"] = column["name"];
    return campaign;
}

// The campaigns of a column in their board order.
std::vector<Json *> inColumn(CampaignWorld &world, const std::string &column)
{
    // The pointers lead into world.campaigns and must not be kept across an insert or erase there.
    std::vector<Json *> out;
    for (Json &campaign : world.campaigns)
        if (recordText(campaign, "column_id") == column)
            out.push_back(&campaign);
    return out;
}

// Columns come in list order, which a reorder request sorts, and an empty column still appears
// with an empty card list. A campaign whose column_id matches no column is not shown at all.
Json kanban(CampaignWorld &world)
{
    Json out = Json::array();
    for (const Json &column : world.columns) {
        Json cards = Json::array();
        for (const Json *campaign : inColumn(world, recordText(column, "id")))
            cards.push_back(campaignView(world, *campaign));
        Json shown = column;
        shown["campaigns"] = cards;
        out.push_back(shown);
    }
    return out;
}

// Moves a campaign to a 1-based place of a column: it is taken out, then put before the card at
// that place among the others (at the end past them).
void moveCampaign(CampaignWorld &world, const std::string &id, const std::string &column,
                  int position)
{
    // The id must exist, since the result is used without a check; campaignOne has looked it up
    // before calling.
    auto it = std::find_if(world.campaigns.begin(), world.campaigns.end(),
                           [&id](const Json &c) { return recordText(c, "id") == id; });
    // Copied out first, because the erase destroys the record and invalidates the iterators.
    Json moved = *it;
    world.campaigns.erase(it);
    moved["column_id"] = column;
    int seen = 0;
    auto at = world.campaigns.end();
    // Only cards of the target column are counted. With A, B, C in it, moving A to place 2 leaves
    // B, C; C is the second, so A goes before it and the order is B, A, C. For place 3 nothing
    // matches and A goes to the end of the whole list, which is also the end of its column. Cards
    // of other columns keep their order among themselves.
    for (auto each = world.campaigns.begin(); each != world.campaigns.end(); ++each)
        if (recordText(*each, "column_id") == column && ++seen == position) {
            at = each;
            break;
        }
    world.campaigns.insert(at, moved);
}

// Copies only the listed keys, so a body cannot change the id, column_id or created_at. A key that
// is absent keeps its old value, which lets the same function serve creation and partial updates.
void applyCampaign(Json &campaign, const Json &body)
{
    for (const char *key : {"name", "description", "channel", "budget_amount", "budget_currency",
                            "pic_employee_id", "start_date", "end_date", "brief_text", "status"})
        if (body.contains(key))
            campaign[key] = body[key];
    // Worked out after the copy, so it follows a changed or cleared employee id; any id that is
    // set gets the same fixed name.
    campaign["pic_employee_name"] =
        recordText(campaign, "pic_employee_id").empty() ? "" : "Dewi Contoh";
}

// Serves both the paged list and the export; the two share the filters and part ways after them.
bool listGet(CampaignWorld &world, const QStringList &seg, const test::RecordedRequest &req,
             test::Responder &r)
{
    const QString search = queryText(req, u"search"_s);
    const std::string channel = queryText(req, u"channel"_s).toStdString();
    const std::string status = queryText(req, u"status"_s).toStdString();
    Json rows = Json::array();
    // An empty filter lets everything through. The search looks for a part of the name in any
    // letter case, while channel and status must match exactly.
    for (const Json &c : world.campaigns)
        if ((search.isEmpty() ||
             QString::fromStdString(recordText(c, "name")).contains(search, Qt::CaseInsensitive)) &&
            (channel.empty() || recordText(c, "channel") == channel) &&
            (status.empty() || recordText(c, "status") == status))
            rows.push_back(campaignView(world, c));
    // The router lets a second segment in here only for the export. Its body is a fixed text
    // whatever the filters; only the content type follows the format, with the spreadsheet type
    // for anything but pdf.
    if (seg.size() == 2) {
        r.bytes(200, QByteArray("demo campaigns export"),
                queryText(req, u"format"_s) == u"pdf"_s
                    ? "application/pdf"
                    : "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
        return true;
    }
    // Text that is not a number reads as 0, which gives page 1 here and one row per page below.
    const int page = std::max(1, queryText(req, u"page"_s).toInt());
    const int per = std::clamp(queryText(req, u"per_page"_s).toInt(), 1, 100);
    Json slice = Json::array();
    // Page 3 with 20 per page starts at index 40; of 45 rows it returns the last five, and a page
    // past the end returns an empty list.
    for (std::size_t i = static_cast<std::size_t>((page - 1) * per);
         i < rows.size() && slice.size() < static_cast<std::size_t>(per); ++i)
        slice.push_back(rows[i]);
    // The total counts all rows that passed the filters, not just this page, so the client can
    // work out the number of pages.
    r.json(200, {{"success", true}, {"data", slice}, {"meta", {{"total", rows.size()}}}});
    return true;
}

// Handles reordering, creating, changing and deleting columns. A method or path that fits none of
// these, or an unknown column id, returns false without a reply.
bool columnsWrite(CampaignWorld &world, const QStringList &seg, const test::RecordedRequest &req,
                  test::Responder &r)
{
    const Json body = req.method == "DELETE" ? Json::object() : req.json();
    if (seg.size() == 2 && seg[1] == u"reorder"_s && req.method == "PATCH") {
        // Places are given from 1 to the known ids in the order sent. An unknown id is skipped
        // without using up a number: b, unknown, a gives b place 1 and a place 2.
        int position = 1;
        for (const Json &id : body.value("column_ids", Json::array()))
            if (Json *column =
                    campaignFind(world.columns, id.is_string() ? id.get<std::string>() : ""))
                (*column)["position"] = position++;
        // The list itself is sorted, because the board reads columns in list order and not by
        // position. A column left out of the request keeps its old position, and ties keep their
        // earlier order.
        std::stable_sort(world.columns.begin(), world.columns.end(),
                         [](const Json &a, const Json &b) {
                             return a.value("position", 0) < b.value("position", 0);
                         });
        r.json(200, {{"success", true}});
        return true;
    }
    if (seg.size() == 1 && req.method == "POST") {
        if (recordText(body, "name").size() < 2) {
            campaignFail(r, 422, "Nama kolom minimal 2 karakter");
            return true;
        }
        // The size is read before the new column is added, so the fifth column gets position 5 and
        // stands last.
        world.columns.push_back({{"id", nextCampaignId(world, "col-")},
                                 {"name", body["name"]},
                                 {"color", body.value("color", Json("#6B3FA0"))},
                                 {"position", world.columns.size() + 1}});
        r.json(201, {{"success", true}, {"data", world.columns.back()}});
        return true;
    }
    Json *column = seg.size() == 2 ? campaignFind(world.columns, seg[1].toStdString()) : nullptr;
    if (!column)
        return false;
    // A field missing from the body keeps its present value.
    if (req.method == "PUT") {
        (*column)["name"] = body.value("name", (*column)["name"]);
        (*column)["color"] = body.value("color", (*column)["color"]);
        r.json(200, {{"success", true}, {"data", *column}});
        return true;
    }
    if (req.method == "DELETE") {
        // Campaigns refer to their column by id, so deleting a filled column would leave them in
        // the list but drop them from the board. They have to be moved first.
        if (!inColumn(world, seg[1].toStdString()).empty()) {
            campaignFail(r, 409, "Kolom masih berisi kampanye. Pindahkan kampanyenya dulu.");
            return true;
        }
        const std::string id = seg[1].toStdString();
        world.columns.erase(
            std::remove_if(world.columns.begin(), world.columns.end(),
                           [&id](const Json &c) { return recordText(c, "id") == id; }),
            world.columns.end());
        r.json(200, {{"success", true}});
        return true;
    }
    return false;
}

// Handles requests below one campaign; seg[1] is its id, so the caller must pass at least two
// segments. The campaign is looked up before the method is considered, so an unknown id gets a 404
// whatever was asked of it.
bool campaignOne(CampaignWorld &world, const QStringList &seg, const test::RecordedRequest &req,
                 test::Responder &r)
{
    const std::string id = seg[1].toStdString();
    Json *campaign = campaignFind(world.campaigns, id);
    if (!campaign) {
        r.json(
            404,
            {{"success", false}, {"code", "NOT_FOUND"}, {"message", "Kampanye tidak ditemukan"}});
        return true;
    }
    // The third segment names the part of the campaign meant; empty stands for the campaign
    // itself.
    const QString what = seg.size() >= 3 ? seg[2] : QString();
    if (req.method == "GET" && what.isEmpty()) {
        Json files = Json::array();
        for (const Json &a : world.attachments)
            if (recordText(a, "campaign_id") == id)
                files.push_back(a);
        r.json(200,
               {{"success", true},
                {"data", {{"campaign", campaignView(world, *campaign)}, {"attachments", files}}}});
        return true;
    }
    if (req.method == "GET" && what == u"activities"_s) {
        Json rows = Json::array();
        // Read from the back, so the newest entry comes first.
        for (auto it = world.activities.rbegin(); it != world.activities.rend(); ++it)
            if (recordText(*it, "campaign_id") == id)
                rows.push_back(*it);
        r.json(200, {{"success", true}, {"data", rows}});
        return true;
    }
    // An upload is multipart and is read through req.multipart() further down, so it is not parsed
    // as JSON here, nor is a DELETE.
    const Json body =
        req.method == "DELETE" || what == u"attachments"_s ? Json::object() : req.json();
    if (req.method == "PUT" && what.isEmpty()) {
        applyCampaign(*campaign, body);
        campaignLog(world, id, "updated", "Kampanye diubah");
        r.json(200, {{"success", true}, {"data", campaignView(world, *campaign)}});
        return true;
    }
    if (req.method == "DELETE" && what.isEmpty()) {
        // The campaign pointer is no longer valid after this, so the reply carries no record.
        world.campaigns.erase(
            std::remove_if(world.campaigns.begin(), world.campaigns.end(),
                           [&id](const Json &c) { return recordText(c, "id") == id; }),
            world.campaigns.end());
        r.json(200, {{"success", true}});
        return true;
    }
    if (req.method == "PATCH" && what == u"move"_s) {
        const std::string column = recordText(body, "column_id");
        // moveCampaign stores whatever column id it is given, so the check has to come first; a
        // card in an unknown column would vanish from the board.
        if (!campaignFind(world.columns, column)) {
            campaignFail(r, 422, "Kolom tidak ditemukan");
            return true;
        }
        // Places start at 1. A 0 or a negative number would never match the count in moveCampaign
        // and would send the card to the end, so it is raised to 1. The campaign pointer is
        // invalid after the move; the log uses the id.
        moveCampaign(world, id, column, std::max(1, body.value("position", 1)));
        campaignLog(world, id, "moved", "");
        r.json(200, {{"success", true}});
        return true;
    }
    if (req.method == "POST" && what == u"attachments"_s) {
        int added = 0;
        // Form parts with another name or without a filename are ignored.
        for (const auto &part : req.multipart())
            if (part.name == "files" && !part.filename.isEmpty()) {
                // Drops any folders sent with the name, so docs/brief.pdf is stored as brief.pdf
                // and file_path keeps the form campaigns/id/name that the download handler looks
                // for. Only the size of the data is recorded, not its content.
                const QString name = QFileInfo(QString::fromUtf8(part.filename)).fileName();
                world.attachments.push_back(
                    {{"id", nextCampaignId(world, "at-")},
                     {"campaign_id", id},
                     {"file_name", name.toStdString()},
                     {"file_type", part.contentType.isEmpty() ? "application/octet-stream"
                                                              : part.contentType.toStdString()},
                     {"file_size", part.data.size()},
                     {"file_path", "campaigns/" + id + "/" + name.toStdString()},
                     {"created_at", demoNow()}});
                ++added;
            }
        // An upload in which no part qualified is refused and leaves no log entry.
        if (added == 0) {
            campaignFail(r, 422, "Pilih berkas yang akan diunggah");
            return true;
        }
        // One entry covers the whole upload, with the number of files in its text.
        campaignLog(world, id, "attachment", std::to_string(added) + " lampiran diunggah");
        r.json(201, {{"success", true}});
        return true;
    }
    if (req.method == "DELETE" && what == u"attachments"_s && seg.size() == 4) {
        const std::string attachment = seg[3].toStdString();
        // Both ids must match, so an attachment cannot be removed through another campaign's path.
        // The reply is a success even when nothing matched, which makes repeating the request
        // harmless.
        world.attachments.erase(std::remove_if(world.attachments.begin(), world.attachments.end(),
                                               [&](const Json &a) {
                                                   return recordText(a, "id") == attachment &&
                                                          recordText(a, "campaign_id") == id;
                                               }),
                                world.attachments.end());
        r.json(200, {{"success", true}});
        return true;
    }
    return false;
}

} // namespace

// A key missing from the seed becomes an empty array, so the handlers can loop over and append to
// the lists without checking them. The result is shared because the download handler keeps hold of
// it as well.
std::shared_ptr<CampaignWorld> seedCampaigns(const Json &seed)
{
    auto world = std::make_shared<CampaignWorld>();
    world->campaigns = seed.value("campaigns", Json::array());
    world->columns = seed.value("columns", Json::array());
    world->attachments = seed.value("attachments", Json::array());
    world->activities = seed.value("campaign_activities", Json::array());
    return world;
}

// Takes the path already split into segments. The fixed words export and kanban are matched before
// campaignOne, which would take them for campaign ids and answer 404.
bool answerCampaigns(CampaignWorld &world, const QStringList &seg, const test::RecordedRequest &req,
                     test::Responder &r)
{
    if (seg.isEmpty())
        return false;
    // Reading columns is left to the caller; only writes are handled here.
    if (seg[0] == u"columns"_s)
        return req.method != "GET" && columnsWrite(world, seg, req, r);
    if (seg[0] != u"campaigns"_s)
        return false;
    if (req.method == "GET" && (seg.size() == 1 || seg == QStringList{u"campaigns"_s, u"export"_s}))
        return listGet(world, seg, req, r);
    if (req.method == "GET" && seg == QStringList{u"campaigns"_s, u"kanban"_s}) {
        r.json(200, {{"success", true}, {"data", kanban(world)}});
        return true;
    }
    if (seg.size() == 1 && req.method == "POST") {
        const Json body = req.json();
        if (recordText(body, "name").empty()) {
            campaignFail(r, 422, "Nama kampanye wajib diisi");
            return true;
        }
        // A new campaign starts in the first column, or with an empty column id when there are
        // none. These fields are not among the keys applyCampaign copies, so the body cannot
        // override them.
        Json campaign = {{"id", nextCampaignId(world, "cp-")},
                         {"column_id", world.columns.empty() ? Json("") : world.columns[0]["id"]},
                         {"created_at", demoNow()}};
        applyCampaign(campaign, body);
        // Put at the front, so it tops both the list and its column on the board.
        world.campaigns.insert(world.campaigns.begin(), campaign);
        campaignLog(world, recordText(campaign, "id"), "created", "Kampanye dibuat");
        r.json(201, {{"success", true}, {"data", campaignView(world, campaign)}});
        return true;
    }
    return seg.size() >= 2 && campaignOne(world, seg, req, r);
}

void installCampaignFiles(test::FakeBackend &backend, std::shared_ptr<CampaignWorld> world)
{
    // The handler captures the shared pointer, so the world lives at least as long as the handler
    // does.
    backend.onPrefix(
        "GET", u"/center/api/v1/files/campaigns/"_s,
        [world](const test::RecordedRequest &req, test::Responder r) {
            // For a path ending in campaigns/cp-41/brief.pdf the segments are cp-41 and brief.pdf.
            const QStringList seg = segmentsAfter(req.path, u"/center/api/v1/files/campaigns");
            // The stored path is compared by its ending, with backslashes turned into slashes so
            // that either style matches. The slash put before the name makes the whole file name
            // count: a request for ief.pdf does not find brief.pdf. The reply is a fixed text
            // under the type recorded for the attachment.
            for (const Json &a : world->attachments)
                if (seg.size() == 2 && recordText(a, "campaign_id") == seg[0].toStdString() &&
                    QString::fromStdString(recordText(a, "file_path"))
                        .replace(u'\\', u'/')
                        .endsWith(u"/"_s + seg[1]))
                    return r.bytes(200, QByteArray("demo attachment"),
                                   QByteArray::fromStdString(recordText(a, "file_type")));
            r.json(404, {{"success", false}, {"message", "Berkas tidak ditemukan"}});
        });
}

} // namespace velto::demo
