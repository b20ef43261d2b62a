/*
 * Answers an asset-management API from lists held in memory. installDemoAssets loads them from one
 * seed file, fills in derived fields and routes GET, POST, PUT and DELETE to one function each,
 * which picks its branch from the path segments after the base. They share one AssetWorld, so a
 * write shows in later reads and is lost when the process ends. Assets carry copies of their
 * location's name and code, which must be refilled when either side changes. Changes to assets
 * also add to a history kept newest first, from which the dashboard takes its latest entries.
 */
#include "tools/demo_backend/demo_assets.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_records.h"
#include "tools/demo_backend/demo_routes.h"

#include <QDir>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {
namespace {

// Used both to register the routes and to split request paths, so the two can't drift apart.
constexpr char16_t kBase[] = u"/center/api/v1/assets";

// List order matters to clients: new events, reminders and orders go to the front, while new
// assets, locations and letterheads go to the back.
struct AssetWorld
{
    Json assets, locations, events, purchases, reminders, orders, letterheads;
    // The key is the same text that the asset holds in "photo_url".
    std::map<std::string, QByteArray> photos; // stored-file path -> bytes
    // One counter serves ids of each kind, photo paths and public tokens. It just grows, so a
    // number is not handed out twice in a run.
    int counter = 100;

    // Counts up before use: the first call with "ev-" gives "ev-101".
    std::string nextId(const char *prefix) { return prefix + std::to_string(++counter); }
};

// The envelope of successful replies; paged lists build their own because they add "meta".
Json assetOk(Json data)
{
    return {{"success", true}, {"data", std::move(data)}};
}

void assetNotFound(test::Responder &r, const char *code, const char *message)
{
    r.json(404, {{"success", false}, {"code", code}, {"message", message}});
}

// The pointer leads into the list's own storage. Adding to or erasing from that same list can
// invalidate it; changes to other lists don't.
Json *assetFindById(Json &list, const std::string &id)
{
    for (Json &record : list)
        if (recordText(record, "id") == id)
            return &record;
    return nullptr;
}

bool assetContains(const std::string &haystack, const QString &needle)
{
    return QString::fromStdString(haystack).contains(needle, Qt::CaseInsensitive);
}

// Names of locations go into every asset and order as the server fills them.
void assetFillLocation(const AssetWorld &world, Json &record, const char *idKey,
                       const char *nameKey, const char *codeKey = nullptr)
{
    const std::string id = recordText(record, idKey);
    // Cleared before the search, so that a record whose location was removed or is unknown doesn't
    // keep the old name.
    record[nameKey] = nullptr;
    if (codeKey)
        record[codeKey] = nullptr;
    // The test for an empty id keeps a record without a location from matching a location that has
    // no id.
    for (const Json &location : world.locations)
        if (!id.empty() && recordText(location, "id") == id) {
            record[nameKey] = location["name"];
            if (codeKey)
                record[codeKey] = location["code"];
        }
}

void assetAddEvent(AssetWorld &world, const std::string &assetId, const char *type,
                   const Json &note, Json metadata = Json::object())
{
    // A note that isn't a string, such as the null passed when a request has none, is stored as an
    // empty string.
    Json event = {{"id", world.nextId("ev-")}, {"asset_id", assetId},
                  {"event_type", type},        {"note", note.is_string() ? note : Json("")},
                  {"event_at", demoNow()},     {"metadata", std::move(metadata)}};
    // The newest first, as the server lists them.
    world.events.insert(world.events.begin(), std::move(event));
}

// The filters add up: an asset must pass each one given, and an empty parameter switches its
// filter off. The list and the CSV export both use this.
bool assetMatches(const Json &asset, const test::RecordedRequest &request)
{
    // The search ignores case and is met by a part of the name, the code or the serial number.
    const QString search = queryText(request, u"search"_s);
    if (!search.isEmpty() && !assetContains(recordText(asset, "name"), search) &&
        !assetContains(recordText(asset, "asset_code"), search) &&
        !assetContains(recordText(asset, "serial_number"), search))
        return false;
    // Unlike the search, these three need the whole value, in the same case.
    for (const auto &[key, field] :
         {std::pair{u"status"_s, "status"}, std::pair{u"category"_s, "category"},
          std::pair{u"location_id"_s, "location_id"}}) {
        const QString wanted = queryText(request, key);
        if (!wanted.isEmpty() && QString::fromStdString(recordText(asset, field)) != wanted)
            return false;
    }
    // An asset counts as held by its status or by a holder's name, so a lost one that still names
    // a holder is held.
    const QString assigned = queryText(request, u"assigned"_s);
    const bool held =
        recordText(asset, "status") == "assigned" || !recordText(asset, "assigned_to_name").empty();
    // "assigned" keeps held assets, and another non-empty value keeps the rest: for "no" the left
    // side is false, which equals held just for assets that aren't held.
    return assigned.isEmpty() || (assigned == u"assigned"_s) == held;
}

Json assetDashboard(const AssetWorld &world)
{
    std::map<std::string, int> byStatus;
    // Vectors instead of maps, so that groups come out in the order in which the assets first show
    // them.
    std::vector<std::pair<std::string, int>> byCategory;
    std::vector<std::pair<Json, int>> byLocation;
    // ISO dates sort as text, so plain string comparison finds the audits due up to 30 days ahead.
    // Audits already past count as well.
    const std::string horizon = demoDay(30);
    int auditDue = 0;
    for (const Json &asset : world.assets) {
        byStatus[recordText(asset, "status")] += 1;
        const std::string category = recordText(asset, "category");
        auto c = std::find_if(byCategory.begin(), byCategory.end(),
                              [&](const auto &p) { return p.first == category; });
        if (c == byCategory.end())
            byCategory.emplace_back(category, 1);
        else
            ++c->second;
        // Kept as JSON rather than text, so that assets without a location form a group of their
        // own whose label is null.
        const Json place = asset.value("location_name", Json());
        auto l = std::find_if(byLocation.begin(), byLocation.end(),
                              [&](const auto &p) { return p.first == place; });
        if (l == byLocation.end())
            byLocation.emplace_back(place, 1);
        else
            ++l->second;
        const std::string audit = recordText(asset, "next_audit_due_at");
        auditDue += !audit.empty() && audit <= horizon ? 1 : 0;
    }
    Json categories = Json::array(), places = Json::array();
    for (const auto &[label, value] : byCategory)
        categories.push_back({{"label", label}, {"value", value}});
    for (const auto &[label, value] : byLocation)
        places.push_back({{"label", label}, {"value", value}});
    // Pending reminders whose time has passed. This is a text comparison, so it relies on
    // reminders being written in the same form as demoNow().
    int overdue = 0;
    const std::string now = demoNow();
    for (const Json &reminder : world.reminders)
        overdue +=
            recordText(reminder, "status") == "pending" && recordText(reminder, "remind_at") < now
                ? 1
                : 0;
    // Events are newest first, so the first eight are the latest; a shorter history is given
    // whole.
    Json recent = Json::array();
    for (std::size_t i = 0; i < world.events.size() && i < 8; ++i)
        recent.push_back(world.events[i]);
    // Looking up a status that no asset has adds it with 0, so these counts are always present.
    return {{"total_assets", world.assets.size()},
            {"available_assets", byStatus["available"]},
            {"assigned_assets", byStatus["assigned"]},
            {"in_transit_assets", byStatus["in_transit"]},
            {"maintenance_assets", byStatus["maintenance"]},
            {"lost_assets", byStatus["lost"]},
            {"audit_due_assets", auditDue},
            {"overdue_reminders", overdue},
            {"by_category", categories},
            {"by_location", places},
            {"recent_events", recent}};
}

// A plain Code 128-like picture: bars drawn from the code's bytes, enough for the label card.
QByteArray assetBarcodeSvg(const std::string &code)
{
    // The low six bits of a byte set six widths, 3 for a one and 1 for a zero, each followed by a
    // gap of 1. Even bits are drawn and odd ones left blank. "A" is 65, with just bit 0 set among
    // the six: bars at x = 10 (width 3), 16 and 20 (width 1), and the next byte starts at 24.
    QByteArray bars;
    int x = 10;
    for (const unsigned char c : code) {
        for (int bit = 0; bit < 6; ++bit) {
            const int w = ((c >> bit) & 1) ? 3 : 1;
            if (bit % 2 == 0)
                bars += "<rect x=\"" + QByteArray::number(x) + "\" y=\"5\" width=\"" +
                        QByteArray::number(w) + "\" height=\"60\"/>";
            x += w + 1;
        }
    }
    // Adds a right margin of 10 to match the left one. An empty code gives a blank picture 20
    // wide.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + QByteArray::number(x + 10) +
           " 70\" width=\"" + QByteArray::number(x + 10) + "\" height=\"70\"><g fill=\"#000\">" +
           bars + "</g></svg>";
}

// The title is escaped here but the body goes in as markup, so callers must escape the values they
// put into it.
QByteArray assetHtml(const QString &title, const QString &body)
{
    return (u"<!doctype html><html><head><meta charset=\"utf-8\"><title>"_s +
            title.toHtmlEscaped() + u"</title></head><body>"_s + body + u"</body></html>"_s)
        .toUtf8();
}

// Returns a fragment without the html frame, so that the batch print can join several orders in
// one document.
QString assetOrderHtml(const AssetWorld &world, const Json &order)
{
    QString head;
    // The letterhead is HTML by design and is put in as it stands. An order with no matching
    // template prints without one.
    for (const Json &template_ : world.letterheads)
        if (recordText(template_, "id") == recordText(order, "letterhead_template_id"))
            head = QString::fromStdString(recordText(template_, "body_html"));
    QString rows;
    for (const Json &item : order.value("items", Json::array()))
        rows += u"<tr><td>"_s +
                QString::fromStdString(recordText(item, "item_name")).toHtmlEscaped() +
                u"</td><td>"_s + QString::fromStdString(recordText(item, "quantity")) + u" "_s +
                QString::fromStdString(recordText(item, "unit")).toHtmlEscaped() + u"</td></tr>"_s;
    return head + u"<h2>"_s + QString::fromStdString(recordText(order, "title")).toHtmlEscaped() +
           u"</h2><p>"_s +
           QString::fromStdString(recordText(order, "order_number")).toHtmlEscaped() +
           u"</p><table>"_s + rows + u"</table>"_s;
}

Json assetPageOf(const Json &rows, const test::RecordedRequest &request)
{
    // Pages count from 1; a missing, unreadable or negative number becomes page 1.
    const int page = std::max(1, queryText(request, u"page"_s).toInt());
    // A missing or unreadable size reads as 0 and is raised to 1, so clients have to send per_page
    // to get more than one row.
    const int perPage = std::clamp(queryText(request, u"per_page"_s).toInt(), 1, 100);
    Json slice = Json::array();
    // Page 2 with 20 per page takes rows 20 to 39. A page past the end gives an empty slice, not
    // an error.
    for (int i = (page - 1) * perPage; i < page * perPage && i < static_cast<int>(rows.size()); ++i)
        slice.push_back(rows[static_cast<std::size_t>(i)]);
    // The total counts the filtered rows before slicing, which lets a client work out the number
    // of pages.
    return {{"success", true},
            {"data", slice},
            {"meta", {{"page", page}, {"per_page", perPage}, {"total", rows.size()}}}};
}

// Call this after an asset's "location_id" or a location itself has changed.
void assetRefreshNames(AssetWorld &world, Json &asset)
{
    assetFillLocation(world, asset, "location_id", "location_name", "location_code");
}

// Everything under GET /assets.
void assetAnswerGet(AssetWorld &world, const test::RecordedRequest &request, test::Responder r)
{
    // Fixed words are tried before the segment is taken as an asset id, so a new fixed route
    // belongs above that lookup.
    const QStringList seg = segmentsAfter(request.path, kBase);
    if (seg.isEmpty()) {
        Json rows = Json::array();
        for (const Json &asset : world.assets)
            if (assetMatches(asset, request))
                rows.push_back(asset);
        return r.json(200, assetPageOf(rows, request));
    }
    const QString head = seg.first();
    if (head == u"dashboard"_s)
        return r.json(200, assetOk(assetDashboard(world)));
    if (head == u"locations"_s) {
        // Inactive locations are left out unless asked for; one without the flag counts as active.
        const bool all = queryText(request, u"include_inactive"_s) == u"true"_s;
        Json rows = Json::array();
        for (const Json &location : world.locations)
            if (all || location.value("is_active", true))
                rows.push_back(location);
        return r.json(200, assetOk(rows));
    }
    if (head == u"purchases"_s)
        return r.json(200, assetOk(world.purchases));
    if (head == u"reminders"_s)
        return r.json(200, assetOk(world.reminders));
    if (head == u"letterhead-templates"_s)
        return r.json(200, assetOk(world.letterheads));
    // Takes the same filters as the list but no paging, so the export holds each matching asset.
    if (head == u"export"_s) {
        QByteArray csv = "asset_code,name,category,status,location\n";
        for (const Json &asset : world.assets)
            if (assetMatches(asset, request))
                csv += QByteArray::fromStdString(
                    recordText(asset, "asset_code") + "," + recordText(asset, "name") + "," +
                    recordText(asset, "category") + "," + recordText(asset, "status") + "," +
                    recordText(asset, "location_name") + "\n");
        return r.bytes(200, csv, "text/csv; charset=utf-8");
    }
    if (head == u"labels"_s) {
        QString body;
        // Labels follow the order of the requested ids, and unknown ids are passed over without an
        // error.
        for (const QString &id : queryText(request, u"ids"_s).split(u',', Qt::SkipEmptyParts))
            if (const Json *asset = assetFindById(world.assets, id.toStdString()))
                body += u"<div class=\"label\"><b>"_s +
                        QString::fromStdString(recordText(*asset, "asset_code")).toHtmlEscaped() +
                        u"</b> "_s +
                        QString::fromStdString(recordText(*asset, "name")).toHtmlEscaped() +
                        u"</div>"_s;
        return r.bytes(200, assetHtml(u"Label aset"_s, body), "text/html; charset=utf-8");
    }
    // Compares whole codes, case included, and returns the first asset with a match in one of the
    // four fields. An empty code is kept from matching assets whose fields are empty.
    if (head == u"lookup"_s) {
        const QString code = queryText(request, u"code"_s);
        for (const Json &asset : world.assets)
            for (const char *key : {"asset_code", "barcode_value", "serial_number", "qr_payload"})
                if (!code.isEmpty() && QString::fromStdString(recordText(asset, key)) == code)
                    return r.json(200, assetOk(asset));
        return assetNotFound(r, "ASSET_NOT_FOUND", "Aset tidak ditemukan");
    }
    if (head == u"delivery-orders"_s) {
        if (seg.size() == 1)
            return r.json(200, assetOk(world.orders));
        // Must come before the lookup by id, which would take "batch-print" for an order and
        // answer 404.
        if (seg.at(1) == u"batch-print"_s) {
            QString body;
            for (const QString &id : queryText(request, u"ids"_s).split(u',', Qt::SkipEmptyParts))
                if (const Json *order = assetFindById(world.orders, id.toStdString()))
                    body += assetOrderHtml(world, *order) + u"<hr/>"_s;
            return r.bytes(200, assetHtml(u"Surat jalan"_s, body), "text/html; charset=utf-8");
        }
        const Json *order = assetFindById(world.orders, seg.at(1).toStdString());
        if (!order)
            return assetNotFound(r, "DELIVERY_ORDER_NOT_FOUND", "Surat jalan tidak ditemukan");
        // The print view is the one special tail; with another one the order comes back as JSON.
        if (seg.size() > 2 && seg.at(2) == u"print"_s)
            return r.bytes(200,
                           assetHtml(QString::fromStdString(recordText(*order, "order_number")),
                                     assetOrderHtml(world, *order)),
                           "text/html; charset=utf-8");
        return r.json(200, assetOk(*order));
    }
    const Json *asset = assetFindById(world.assets, head.toStdString());
    if (!asset)
        return assetNotFound(r, "ASSET_NOT_FOUND", "Aset tidak ditemukan");
    if (seg.size() == 1)
        return r.json(200, assetOk(*asset));
    // Filtering keeps the stored order, so an asset's history is newest first as well.
    if (seg.at(1) == u"events"_s) {
        Json rows = Json::array();
        for (const Json &event : world.events)
            if (recordText(event, "asset_id") == recordText(*asset, "id"))
                rows.push_back(event);
        return r.json(200, assetOk(rows));
    }
    if (seg.at(1) == u"barcode.svg"_s)
        return r.bytes(200, assetBarcodeSvg(recordText(*asset, "barcode_value")), "image/svg+xml");
    r.json(404, {{"success", false}, {"message", "Tidak ada"}});
}

// Replaces top-level keys and leaves those not sent. A nested object or array is swapped whole,
// not merged, and a null is stored as null. A body such as a number or a filled array makes key()
// throw, which the route answers with 400.
void assetApplyBody(Json &record, const Json &body)
{
    for (auto it = body.begin(); it != body.end(); ++it)
        record[it.key()] = it.value();
}

void assetAnswerOrderAction(AssetWorld &world, Json &order, const QString &action,
                            test::Responder r)
{
    const std::string status = recordText(order, "status");
    // Works in whatever status the order has. Each call makes a new token that takes the place of
    // the one before.
    if (action == u"public-link"_s) {
        const std::string token =
            "pub-" + recordText(order, "id") + "-" + std::to_string(++world.counter);
        order["public_token"] = token;
        order["public_token_created_at"] = demoNow();
        return r.json(200, assetOk({{"public_url", "https://center.demo.invalid/p/sj/" + token},
                                    {"created_at", order["public_token_created_at"]},
                                    {"expires_at", demoDay(30) + "T00:00:00Z"}}));
    }
    // Each row gives the action, the status it needs and the status it leads to. An empty needed
    // status stands for "draft or issued".
    const std::pair<const char *, std::pair<const char *, const char *>> moves[] = {
        {"issue", {"draft", "issued"}},
        {"mark-delivered", {"issued", "delivered"}},
        {"cancel", {"", "cancelled"}}};
    for (const auto &[name, step] : moves) {
        if (action != QLatin1StringView(name))
            continue;
        // So "mark-delivered" on a draft gets 422, while "cancel" passes on a draft or an issued
        // order and fails once it is delivered.
        const bool allowed =
            *step.first ? status == step.first : status == "draft" || status == "issued";
        if (!allowed)
            return r.json(422, {{"success", false},
                                {"code", "INVALID_STATUS"},
                                {"message", "Status surat jalan tidak dapat diubah."}});
        order["status"] = step.second;
        // Wrapped in std::string because == on two char pointers would compare addresses, not
        // text.
        if (std::string(step.second) == "delivered")
            order["delivered_at"] = demoNow();
        return r.json(200, assetOk(order));
    }
    r.json(404, {{"success", false}, {"message", "Tidak ada"}});
}

// Starts from the client's body and then sets the fields the server decides, so a sent "status" or
// "id" has no effect. The caller puts the result into the list.
Json assetNewOrder(AssetWorld &world, const Json &body)
{
    Json order = body;
    // Has to come before the number, which uses the counter that nextId raises: from 100, the id
    // is "do-101" and the number "SJ/2026/1101".
    order["id"] = world.nextId("do-");
    if (recordText(order, "order_number").empty())
        order["order_number"] = "SJ/2026/" + std::to_string(1000 + world.counter);
    order["status"] = "draft";
    order["created_at"] = demoNow();
    order["public_token"] = nullptr;
    assetFillLocation(world, order, "from_location_id", "from_location_name");
    assetFillLocation(world, order, "to_location_id", "to_location_name");
    for (const Json &template_ : world.letterheads)
        if (recordText(template_, "id") == recordText(order, "letterhead_template_id"))
            order["letterhead_template_name"] = template_["name"];
    Json items = Json::array();
    // Each item is a copy, filled from its asset when the id is known; other items are kept as
    // sent.
    for (Json item : body.value("items", Json::array())) {
        if (const Json *asset = assetFindById(world.assets, recordText(item, "asset_id"))) {
            item["asset_name"] = (*asset)["name"];
            item["asset_code"] = (*asset)["asset_code"];
            item["serial_number"] = (*asset)["serial_number"];
            item["category"] = (*asset)["category"];
            // Adds to the events alone, so the pointer into the assets stays valid.
            assetAddEvent(world, recordText(*asset, "id"), "delivery_order", order["order_number"]);
        }
        items.push_back(std::move(item));
    }
    order["items"] = items;
    // Stored next to the items, so it must be set again when they change.
    order["item_count"] = items.size();
    return order;
}

void assetAnswerPost(AssetWorld &world, const test::RecordedRequest &request, test::Responder r)
{
    const QStringList seg = segmentsAfter(request.path, kBase);
    // Uploads and empty bodies aren't JSON. An empty object in their place lets value() work
    // below, so an asset can be returned with no body at all.
    Json body = request.body.isEmpty() || request.header("content-type").startsWith("multipart")
                    ? Json::object()
                    : request.json();
    if (seg.isEmpty()) {
        Json asset = body;
        // Taken first so that a generated code shares its number: "ast-101" goes with "AST-101".
        asset["id"] = world.nextId("ast-");
        if (recordText(asset, "asset_code").empty())
            asset["asset_code"] = "AST-" + std::to_string(world.counter);
        // Set from the code whatever the client sent, so that a lookup by barcode and by code
        // finds the same asset.
        asset["barcode_value"] = asset["asset_code"];
        asset["qr_payload"] =
            "https://center.demo.invalid/assets/" + recordText(asset, "asset_code");
        asset["photo_url"] = "";
        asset["asset_origin"] = "manual";
        // Done before the asset is stored, so that both the stored copy and the reply carry the
        // location's name.
        assetRefreshNames(world, asset);
        world.assets.push_back(asset);
        assetAddEvent(world, recordText(asset, "id"), "created", "Aset didaftarkan");
        return r.json(201, assetOk(asset));
    }
    const QString head = seg.first();
    if (head == u"import"_s) {
        int inserted = 0, skipped = 0;
        Json errors = Json::array();
        for (const auto &part : request.multipart()) {
            const QList<QByteArray> lines = part.data.split('\n');
            for (int i = 1; i < lines.size(); ++i) {
                const QList<QByteArray> cells = lines.at(i).trimmed().split(',');
                if (lines.at(i).trimmed().isEmpty())
                    continue;
                // The name in the second column is required. Blank lines were passed over before
                // this and don't count as skipped.
                if (cells.size() < 2 || cells.at(1).trimmed().isEmpty()) {
                    ++skipped;
                    // Rows are reported from 1 with the header counted, as a spreadsheet shows
                    // them: i = 1 is "Baris 2".
                    errors.push_back("Baris " + std::to_string(i + 1) + ": nama aset kosong");
                    continue;
                }
                Json asset = {
                    {"id", world.nextId("ast-")},
                    {"asset_code", cells.at(0).trimmed().toStdString()},
                    {"name", cells.at(1).trimmed().toStdString()},
                    {"category", cells.size() > 2 ? cells.at(2).trimmed().toStdString() : "other"},
                    {"tracking_mode", "asset"},
                    {"condition", "good"},
                    {"status", "available"},
                    {"photo_url", ""},
                    {"asset_origin", "import"}};
                // An empty first cell gets a code with the number of the id just made.
                if (recordText(asset, "asset_code").empty())
                    asset["asset_code"] = "AST-" + std::to_string(world.counter);
                asset["barcode_value"] = asset["asset_code"];
                world.assets.push_back(asset);
                assetAddEvent(world, recordText(asset, "id"), "imported", "Impor CSV");
                ++inserted;
            }
        }
        return r.json(200,
                      assetOk({{"inserted", inserted}, {"skipped", skipped}, {"errors", errors}}));
    }
    if (head == u"locations"_s) {
        Json location = body;
        location["id"] = world.nextId("loc-");
        world.locations.push_back(location);
        return r.json(201, assetOk(location));
    }
    if (head == u"reminders"_s) {
        Json reminder = body;
        reminder["id"] = world.nextId("rm-");
        reminder["status"] = "pending";
        // Stays empty when the reminder names no known asset.
        reminder["asset_name"] = "";
        if (const Json *asset = assetFindById(world.assets, recordText(body, "asset_id")))
            reminder["asset_name"] = (*asset)["name"];
        world.reminders.insert(world.reminders.begin(), reminder);
        return r.json(201, assetOk(reminder));
    }
    if (head == u"letterhead-templates"_s) {
        Json template_ = body;
        template_["id"] = world.nextId("lh-");
        template_["updated_at"] = demoNow();
        world.letterheads.push_back(template_);
        return r.json(201, assetOk(template_));
    }
    if (head == u"delivery-orders"_s) {
        // Without further segments this creates an order; otherwise it needs both an id and an
        // action, and an id alone gets 404.
        if (seg.size() == 1) {
            Json order = assetNewOrder(world, body);
            world.orders.insert(world.orders.begin(), order);
            return r.json(201, assetOk(order));
        }
        Json *order = assetFindById(world.orders, seg.at(1).toStdString());
        if (!order || seg.size() < 3)
            return assetNotFound(r, "DELIVERY_ORDER_NOT_FOUND", "Surat jalan tidak ditemukan");
        return assetAnswerOrderAction(world, *order, seg.at(2), r);
    }
    // The pointer stays valid through the branches below, since they change this asset, the events
    // and the photos but don't resize the asset list.
    Json *asset = assetFindById(world.assets, head.toStdString());
    if (!asset || seg.size() < 2)
        return assetNotFound(r, "ASSET_NOT_FOUND", "Aset tidak ditemukan");
    const QString action = seg.at(1);
    const std::string id = recordText(*asset, "id");
    if (action == u"assign"_s) {
        // Keys missing from the body become null, so nothing of an earlier holder is left behind.
        for (const char *key : {"assigned_to_name", "assigned_to_email", "assigned_to_phone",
                                "project_name", "project_location", "next_audit_due_at"})
            (*asset)[key] = body.value(key, Json());
        // A missing or null location leaves the asset where it was.
        if (!body.value("location_id", Json()).is_null())
            (*asset)["location_id"] = body["location_id"];
        (*asset)["status"] = "assigned";
        (*asset)["custody_started_at"] = demoNow();
        // Must follow the change of location, or the reply would carry the old name.
        assetRefreshNames(world, *asset);
        assetAddEvent(world, id, "assigned", body.value("note", Json()),
                      {{"assigned_to_name", body.value("assigned_to_name", Json())}});
    } else if (action == u"return"_s) {
        // Clears what "assign" wrote about the holder and the project. The next audit date is
        // kept, as it belongs to the asset and not to the holder.
        for (const char *key : {"assigned_to_name", "assigned_to_email", "assigned_to_phone",
                                "custody_started_at", "project_name", "project_location"})
            (*asset)[key] = nullptr;
        if (!body.value("location_id", Json()).is_null())
            (*asset)["location_id"] = body["location_id"];
        (*asset)["status"] = "available";
        assetRefreshNames(world, *asset);
        assetAddEvent(world, id, "returned", body.value("note", Json()));
    } else if (action == u"photo"_s) {
        const auto parts = request.multipart();
        // Just the first part is looked at, and it must be named "photo".
        if (parts.empty() || parts.front().name != "photo")
            return r.json(422, {{"success", false}, {"message", "Foto wajib diunggah."}});
        // The counter gives each upload a path of its own, like "files/assets/ast-5-101.jpg".
        // Earlier pictures stay in the map under their old paths.
        const std::string path =
            "files/assets/" + id + "-" + std::to_string(++world.counter) + ".jpg";
        world.photos[path] = parts.front().data;
        (*asset)["photo_url"] = path;
        assetAddEvent(world, id, "photo_uploaded", "");
    } else {
        return r.json(404, {{"success", false}, {"message", "Tidak ada"}});
    }
    r.json(200, assetOk(*asset));
}

void assetAnswerPut(AssetWorld &world, const test::RecordedRequest &request, test::Responder r)
{
    const QStringList seg = segmentsAfter(request.path, kBase);
    const Json body = request.json();
    if (seg.size() == 2 && seg.first() == u"locations"_s) {
        Json *location = assetFindById(world.locations, seg.at(1).toStdString());
        if (!location)
            return assetNotFound(r, "LOCATION_NOT_FOUND", "Lokasi tidak ditemukan");
        assetApplyBody(*location, body);
        // Assets hold copies of the location's name and code, so a rename has to be carried into
        // them.
        for (Json &asset : world.assets)
            assetRefreshNames(world, asset);
        return r.json(200, assetOk(*location));
    }
    if (seg.size() == 2 && seg.first() == u"letterhead-templates"_s) {
        Json *template_ = assetFindById(world.letterheads, seg.at(1).toStdString());
        if (!template_)
            return assetNotFound(r, "TEMPLATE_NOT_FOUND", "Template tidak ditemukan");
        assetApplyBody(*template_, body);
        (*template_)["updated_at"] = demoNow();
        return r.json(200, assetOk(*template_));
    }
    // A single segment is an asset id; longer paths that matched nothing above end in the 404.
    Json *asset =
        seg.size() == 1 ? assetFindById(world.assets, seg.first().toStdString()) : nullptr;
    if (!asset)
        return assetNotFound(r, "ASSET_NOT_FOUND", "Aset tidak ditemukan");
    assetApplyBody(*asset, body);
    // Runs after the merge, so names follow the new "location_id" and replace a location name sent
    // in the body.
    assetRefreshNames(world, *asset);
    assetAddEvent(world, recordText(*asset, "id"), "updated", "Data diperbarui");
    r.json(200, assetOk(*asset));
}

void assetAnswerDelete(AssetWorld &world, const test::RecordedRequest &request, test::Responder r)
{
    const QStringList seg = segmentsAfter(request.path, kBase);
    // One segment means an asset. With two, the first can pick another list and the second is the
    // id.
    Json *list = &world.assets;
    std::string id = seg.isEmpty() ? std::string() : seg.first().toStdString();
    if (seg.size() == 2 && seg.first() == u"locations"_s)
        list = &world.locations;
    else if (seg.size() == 2 && seg.first() == u"letterhead-templates"_s)
        list = &world.letterheads;
    if (seg.size() == 2)
        id = seg.at(1).toStdString();
    for (auto it = list->begin(); it != list->end(); ++it)
        if (recordText(*it, "id") == id) {
            // Erasing invalidates the iterator, so the function returns at once instead of going
            // on with the loop.
            list->erase(it);
            return r.json(200, {{"success", true}});
        }
    assetNotFound(r, "NOT_FOUND", "Data tidak ditemukan");
}

} // namespace

void installDemoAssets(test::FakeBackend &backend, const QString &dataDir)
{
    const Json seed = readJsonFile(QDir(dataDir).filePath(u"center_assets.json"_s));
    auto world = std::make_shared<AssetWorld>();
    // A list missing from the seed starts out empty.
    world->assets = seed.value("assets", Json::array());
    world->locations = seed.value("locations", Json::array());
    world->events = seed.value("events", Json::array());
    world->purchases = seed.value("purchases", Json::array());
    world->reminders = seed.value("reminders", Json::array());
    world->orders = seed.value("delivery_orders", Json::array());
    world->letterheads = seed.value("letterheads", Json::array());
    // The history is kept newest first, as the server lists it.
    std::sort(world->events.begin(), world->events.end(), [](const Json &a, const Json &b) {
        return recordText(a, "event_at") > recordText(b, "event_at");
    });
    // Needs the locations loaded above. Seeded records may thus give ids alone.
    for (Json &asset : world->assets)
        assetRefreshNames(*world, asset);
    // Gives seeded orders the same derived fields that assetNewOrder sets on new ones.
    for (Json &order : world->orders) {
        assetFillLocation(*world, order, "from_location_id", "from_location_name");
        assetFillLocation(*world, order, "to_location_id", "to_location_name");
        order["item_count"] = order.value("items", Json::array()).size();
        for (const Json &template_ : world->letterheads)
            if (recordText(template_, "id") == recordText(order, "letterhead_template_id"))
                order["letterhead_template_name"] = template_["name"];
    }
    const QString base = QString::fromUtf16(kBase);
    // The backend is captured by reference because this helper runs during installation alone; the
    // stored handlers hold the shared world instead.
    const auto route = [&backend, world, base](const QByteArray &method, auto answer) {
        const auto handler = [world, answer](const test::RecordedRequest &request,
                                             test::Responder r) {
            try {
                // Gets a copy of r, so the catch below can still answer. An exception, such as a
                // JSON value of the wrong type, becomes a 400, but changes made before it stay.
                answer(*world, request, r);
            } catch (const std::exception &) {
                r.json(400, {{"success", false}, {"message", "Permintaan tidak valid."}});
            }
        };
        // Two registrations: the bare base for the list and for creating, and the base with a
        // slash for what lies below, so that a longer word starting with "assets" isn't taken.
        backend.on(method, base, handler);
        backend.onPrefix(method, base + u'/', handler);
    };
    route("GET", assetAnswerGet);
    route("POST", assetAnswerPost);
    route("PUT", assetAnswerPut);
    route("DELETE", assetAnswerDelete);
    backend.onPrefix(
        "GET", u"/center/api/v1/files/assets/"_s,
        [world](const test::RecordedRequest &request, test::Responder r) {
            // Cuts the path down to "files/assets/...", the form under which the upload stored the
            // bytes.
            const std::string path =
                request.path.mid(QStringLiteral("/center/api/v1/").size()).toStdString();
            const auto found = world->photos.find(path);
            if (found == world->photos.end())
                return r.json(404, {{"success", false}, {"message", "Tidak ada"}});
            // Sent as JPEG whatever the type of the uploaded file.
            r.bytes(200, found->second, "image/jpeg");
        });
}

} // namespace velto::demo
