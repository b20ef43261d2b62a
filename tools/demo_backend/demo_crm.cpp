/*
 * Answers the CRM part of the Center API from records held in memory: clients, their contacts and
 * activities, and the links between clients and leads. installDemoCrm fills one CrmWorld from the
 * data files and hands it to the handlers, so a write is seen by later reads until the process
 * ends. Reads go through crmGet, which recalculates the derived fields before it filters; writes
 * go through crmWrite, which changes the arrays directly. The lead list is also returned to the
 * caller, so both sides work on the same array.
 */
#include "tools/demo_backend/demo_crm.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_marketing_records.h"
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

constexpr char16_t kCrm[] = u"/center/api/v1/crm";

struct CrmWorld
{
    // Rows refer to each other by id text: contacts, activities and leads carry a "client_id".
    // Counts and copied names in them are derived, and crmRefresh overwrites them.
    Json clients, contacts, activities;
    // Shared with the marketing area, which serves the leads themselves.
    std::shared_ptr<Json> leadList = std::make_shared<Json>(Json::array());
    Json &leads() { return *leadList; }
    const Json &leads() const { return *leadList; }
    int counter = 100;
    // The signed-in user's Center id and name, as the Center's "me" gives them: the owner of
    // "mine" and the writer of what the user notes.
    std::string me = "101";
    std::string myName = "Dewi Contoh";

    // One counter serves every prefix and is raised before use, so the first client created gets
    // "c-101" and a contact created next gets "k-102". No number is handed out twice in a run.
    std::string nextId(const char *prefix) { return prefix + std::to_string(++counter); }
};

// The counters and names the server fills into every client and contact.
void crmRefresh(CrmWorld &world)
{
    // Recalculates everything from the rows rather than adjusting it at each write, so a deleted
    // contact or a detached lead needs no bookkeeping of its own.
    for (Json &client : world.clients) {
        const std::string id = recordText(client, "id");
        int contacts = 0;
        // Cleared first, because a client whose primary contact was removed or unmarked would
        // otherwise keep the old name and phone.
        client["primary_contact_name"] = "";
        client["primary_contact_phone"] = "";
        for (Json &contact : world.contacts)
            if (recordText(contact, "client_id") == id) {
                ++contacts;
                contact["client_name"] = client["name"];
                // Should several contacts be marked primary, the last one in the list gives the
                // name and phone; crmMakeOnlyPrimary keeps the writes from producing that state.
                if (contact.value("is_primary", false)) {
                    client["primary_contact_name"] = contact["name"];
                    client["primary_contact_phone"] = contact.value("phone", "");
                }
            }
        client["contact_count"] = contacts;
        client["lead_count"] =
            std::count_if(world.leads().begin(), world.leads().end(),
                          [&id](const Json &l) { return recordText(l, "client_id") == id; });
        // The latest time is found by comparing text, which works only while the times share one
        // format with the largest unit first. A client without activities ends up with an empty
        // string.
        std::string last;
        for (Json &activity : world.activities)
            if (recordText(activity, "client_id") == id) {
                activity["client_name"] = client["name"];
                last = std::max(last, recordText(activity, "occurred_at"));
            }
        client["last_activity_at"] = last;
    }
}

// Picks the rows of one client in their stored order, as copies: changing the result leaves the
// world as it was.
Json crmOf(const Json &list, const std::string &clientId)
{
    Json out = Json::array();
    for (const Json &row : list)
        if (recordText(row, "client_id") == clientId)
            out.push_back(row);
    return out;
}

// The client as its own page shows it. The derived fields are taken as they stand, so the caller
// must have run crmRefresh since the last change.
Json crmDetail(const CrmWorld &world, const Json &client)
{
    const std::string id = recordText(client, "id");
    // Sorted before the cut, so that the ten kept are the most recent: with 14 activities, the
    // four oldest are left out here and can still be read through the client's activities route.
    Json activities = marketingSortedDesc(crmOf(world.activities, id), "occurred_at");
    if (activities.size() > 10)
        activities.erase(activities.begin() + 10, activities.end());
    return {{"client", client},
            {"contacts", crmOf(world.contacts, id)},
            {"activities", activities},
            {"leads", crmOf(world.leads(), id)}};
}

// Builds a contact from known keys only, so an id or client_id in the body is ignored and the
// caller must set both. A text field that is absent or not a string becomes empty, while an
// "is_primary" that is not a boolean throws and is answered with 400.
Json crmContactFrom(const Json &body)
{
    Json contact = Json::object();
    for (const char *key : {"name", "title", "phone", "whatsapp", "email", "notes"})
        contact[key] = body.contains(key) && body[key].is_string() ? body[key] : Json("");
    contact["is_primary"] = body.value("is_primary", false);
    return contact;
}

// Unmarks the client's other contacts. It does not mark the given one, which the caller has
// already done, and contacts of other clients are left alone.
void crmMakeOnlyPrimary(CrmWorld &world, const std::string &clientId, const std::string &contactId)
{
    for (Json &contact : world.contacts)
        if (recordText(contact, "client_id") == clientId && recordText(contact, "id") != contactId)
            contact["is_primary"] = false;
}

void crmGet(CrmWorld &world, const test::RecordedRequest &req, test::Responder &r)
{
    const QStringList seg = segmentsAfter(req.path, kCrm);
    // Contact, activity and lead writes leave the derived fields stale, so every read brings them
    // up to date first. This also picks up changes made to the shared leads from outside this
    // code.
    crmRefresh(world);
    // The export must be matched here, before the branch for a single client, which would take
    // "export" for a client id and answer 404.
    if (seg == QStringList{u"clients"_s} || seg == QStringList{u"clients"_s, u"export"_s}) {
        const QString search = queryText(req, u"search"_s);
        const std::string type = queryText(req, u"type"_s).toStdString();
        const QString tag = queryText(req, u"tag"_s);
        const bool mine = queryText(req, u"mine"_s) == u"true"_s;
        Json rows = Json::array();
        for (const Json &c : world.clients) {
            if (!marketingMatches(c, search, {"name", "city", "sector"}))
                continue;
            if (!type.empty() && recordText(c, "client_type") != type)
                continue;
            if (!tag.isEmpty() && std::find(c["tags"].begin(), c["tags"].end(),
                                            Json(tag.toStdString())) == c["tags"].end())
                continue;
            if (mine && recordText(c, "owner_user_id") != world.me)
                continue;
            rows.push_back(c);
        }
        // The export sends the same bytes whatever the filters let through; only the plain list
        // returns the rows.
        if (seg.size() == 2)
            return r.bytes(200, QByteArray("PK demo xlsx"),
                           "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
        return marketingPage(r, req, rows);
    }
    if (seg == QStringList{u"contacts"_s}) {
        const QString search = queryText(req, u"search"_s);
        Json rows = Json::array();
        for (const Json &c : world.contacts)
            if (marketingMatches(c, search, {"name", "title", "phone", "email"}))
                rows.push_back(c);
        return r.json(200, marketingOk(rows));
    }
    if (seg == QStringList{u"activities"_s}) {
        const std::string type = queryText(req, u"type"_s).toStdString();
        const std::string client = queryText(req, u"client_id"_s).toStdString();
        // "Mine": what the signed-in user noted (the seeded activities name their writer only).
        const bool mine = queryText(req, u"mine"_s) == u"true"_s;
        Json rows = Json::array();
        for (const Json &a : marketingSortedDesc(world.activities, "occurred_at"))
            if ((type.empty() || recordText(a, "activity_type") == type) &&
                (client.empty() || recordText(a, "client_id") == client) &&
                (!mine || recordText(a, "created_by_name") == world.myName))
                rows.push_back(a);
        return marketingPage(r, req, rows);
    }
    // Everything below a client first needs that client to exist, so an unknown id answers 404
    // rather than an empty list.
    if (seg.size() >= 2 && seg[0] == u"clients"_s) {
        const std::string id = seg[1].toStdString();
        const Json *client = marketingFind(world.clients, id);
        if (!client)
            return marketingFail(r, 404, "NOT_FOUND", "Klien tidak ditemukan");
        if (seg.size() == 2)
            return r.json(200, marketingOk(crmDetail(world, *client)));
        if (seg.size() == 3 && seg[2] == u"contacts"_s)
            return r.json(200, marketingOk(crmOf(world.contacts, id)));
        if (seg.size() == 3 && seg[2] == u"activities"_s) {
            const std::string type = queryText(req, u"type"_s).toStdString();
            Json rows = Json::array();
            for (const Json &a : marketingSortedDesc(crmOf(world.activities, id), "occurred_at"))
                if (type.empty() || recordText(a, "activity_type") == type)
                    rows.push_back(a);
            return marketingPage(r, req, rows);
        }
    }
    marketingFail(r, 404, "NOT_FOUND", "Tidak ditemukan");
}

void crmWrite(CrmWorld &world, const test::RecordedRequest &req, test::Responder &r)
{
    const QStringList seg = segmentsAfter(req.path, kCrm);
    // A DELETE carries its ids in the path, so its body is not parsed. For the other methods a
    // body that fails to parse throws, and the route handler turns that into a 400.
    const Json body = req.method == "DELETE" ? Json::object() : req.json();
    if (seg == QStringList{u"clients"_s} && req.method == "POST") {
        Json client = body;
        client["id"] = world.nextId("c-");
        client["created_at"] = demoNow();
        // New clients go to the front, so they head the unsorted client list.
        world.clients.insert(world.clients.begin(), client);
        crmRefresh(world);
        // Looked up again because crmRefresh filled the counters into the stored row; the local
        // copy lacks them.
        return r.json(
            201,
            marketingOk({{"client", *marketingFind(world.clients, recordText(client, "id"))}}));
    }
    if (seg.isEmpty() || seg[0] != u"clients"_s || seg.size() < 2)
        return marketingFail(r, 404, "NOT_FOUND", "Tidak ditemukan");
    const std::string id = seg[1].toStdString();
    Json *client = marketingFind(world.clients, id);
    if (!client)
        return marketingFail(r, 404, "NOT_FOUND", "Klien tidak ditemukan");
    if (seg.size() == 2 && req.method == "PUT") {
        // A partial update: keys missing from the body keep their value, and a null empties the
        // field, so {"city": null} leaves the city as "" and the rest untouched.
        for (auto it = body.begin(); it != body.end(); ++it)
            (*client)[it.key()] = it->is_null() ? Json("") : *it;
        // Refreshing adds and removes no clients, so the pointer found above still holds for the
        // answer.
        crmRefresh(world);
        return r.json(200, marketingOk(crmDetail(world, *client)));
    }
    // Contacts and activities go with their client. Leads stay, since they belong to the shared
    // list, and only lose their link.
    if (seg.size() == 2 && req.method == "DELETE") {
        const auto gone = [&id](const Json &row) { return recordText(row, "client_id") == id; };
        world.contacts.erase(std::remove_if(world.contacts.begin(), world.contacts.end(), gone),
                             world.contacts.end());
        world.activities.erase(
            std::remove_if(world.activities.begin(), world.activities.end(), gone),
            world.activities.end());
        for (Json &lead : world.leads())
            if (gone(lead))
                lead["client_id"] = "";
        // This erase invalidates the pointer found above, so it must not be used from here on.
        world.clients.erase(
            std::remove_if(world.clients.begin(), world.clients.end(),
                           [&id](const Json &c) { return recordText(c, "id") == id; }),
            world.clients.end());
        return r.json(200, {{"success", true}});
    }
    // For "clients/c-101/contacts/k-102" these are "contacts" and "k-102". A POST to
    // "clients/c-101/contacts" has no fourth segment, which leaves the second one empty.
    const QString what = seg.size() >= 3 ? seg[2] : QString();
    const std::string sub = seg.size() >= 4 ? seg[3].toStdString() : std::string();
    if (what == u"contacts"_s) {
        if (req.method == "POST") {
            Json contact = crmContactFrom(body);
            contact["id"] = world.nextId("k-");
            contact["client_id"] = id;
            if (contact["is_primary"].get<bool>())
                crmMakeOnlyPrimary(world, id, recordText(contact, "id"));
            world.contacts.push_back(contact);
            return r.json(201, marketingOk(contact));
        }
        Json *contact = marketingFind(world.contacts, sub);
        if (!contact)
            return marketingFail(r, 404, "NOT_FOUND", "Kontak tidak ditemukan");
        if (req.method == "PUT") {
            // Unlike a client's update, this replaces the whole contact: a field the body leaves
            // out becomes empty, and a missing "is_primary" unmarks it.
            Json updated = crmContactFrom(body);
            updated["id"] = sub;
            updated["client_id"] = id;
            *contact = updated;
            if (updated["is_primary"].get<bool>())
                crmMakeOnlyPrimary(world, id, sub);
            return r.json(200, marketingOk(updated));
        }
        // POST and PUT have returned by now, so this is the DELETE of a contact known to exist.
        world.contacts.erase(
            std::remove_if(world.contacts.begin(), world.contacts.end(),
                           [&sub](const Json &c) { return recordText(c, "id") == sub; }),
            world.contacts.end());
        return r.json(200, {{"success", true}});
    }
    if (what == u"activities"_s) {
        if (req.method == "POST") {
            const std::string note = recordText(body, "note");
            if (note.empty())
                return marketingFail(r, 422, "VALIDATION", "Catatan wajib diisi");
            Json activity = {{"id", world.nextId("a-")},
                             {"client_id", id},
                             {"activity_type", recordText(body, "activity_type")},
                             {"note", note},
                             {"occurred_at", body.contains("occurred_at")
                                                 ? recordText(body, "occurred_at")
                                                 : demoNow()},
                             {"created_by_name", world.myName}};
            // The name is copied once, so renaming the contact later does not change the activity.
            // If no contact matches, the activity has no "contact_name" at all.
            if (const Json *contact = marketingFind(world.contacts, recordText(body, "contact_id")))
                activity["contact_name"] = (*contact)["name"];
            // Appending is enough even for a back-dated activity, because the reads sort by
            // "occurred_at".
            world.activities.push_back(activity);
            return r.json(201, marketingOk(activity));
        }
        // There is no lookup first: an id that matches nothing removes nothing and still answers
        // success.
        world.activities.erase(
            std::remove_if(world.activities.begin(), world.activities.end(),
                           [&sub](const Json &a) { return recordText(a, "id") == sub; }),
            world.activities.end());
        return r.json(200, {{"success", true}});
    }
    // POST links the lead named in the body to this client, replacing any earlier link, while a
    // DELETE names the lead in the path and empties its link. The lead itself is never removed
    // here.
    if (what == u"leads"_s) {
        const std::string leadId = req.method == "POST" ? recordText(body, "lead_id") : sub;
        Json *lead = marketingFind(world.leads(), leadId);
        if (!lead)
            return marketingFail(r, 404, "NOT_FOUND", "Lead tidak ditemukan");
        (*lead)["client_id"] = req.method == "POST" ? id : std::string();
        return r.json(200, {{"success", true}});
    }
    marketingFail(r, 404, "NOT_FOUND", "Tidak ditemukan");
}

} // namespace

std::shared_ptr<core::Json> installDemoCrm(test::FakeBackend &backend, const QString &dataDir)
{
    const Json seed = readJsonFile(QDir(dataDir).filePath(u"center_crm.json"_s));
    auto world = std::make_shared<CrmWorld>();
    world->clients = seed.value("clients", Json::array());
    world->contacts = seed.value("contacts", Json::array());
    world->activities = seed.value("activities", Json::array());
    // Assigns into the array the pointer already refers to, so whoever holds the pointer sees
    // these leads.
    world->leads() = seed.value("leads", Json::array());
    const Json user = readJsonFile(QDir(dataDir).filePath(u"center_auth_me.json"_s))
                          .value("data", Json::object())
                          .value("user", Json::object());
    // Ids are compared as text. A numeric 101 becomes "101" through dump, but dump would put
    // quotes around a string, so a string is taken as it is. Without an id the default stays.
    if (const Json id = user.value("id", Json()); !id.is_null())
        world->me = id.is_string() ? id.get<std::string>() : id.dump();
    world->myName = user.value("full_name", world->myName);
    const QString base = QString::fromUtf16(kCrm);
    // Each handler keeps its own shared pointer to the world, which therefore outlives this
    // function. The backend is captured by reference because it is used only while the routes are
    // being installed.
    const auto route = [&backend, world, base](const QByteArray &method, auto answer) {
        const auto handler = [world, answer](const test::RecordedRequest &request,
                                             test::Responder r) {
            // Bodies are read without checking each type first; a JSON error thrown while
            // answering ends here as a 400.
            try {
                answer(*world, request, r);
            } catch (const std::exception &) {
                r.json(400, {{"success", false}, {"message", "Permintaan tidak valid."}});
            }
        };
        // Exact paths first: the letters answer the client list with their own stand-in.
        for (const QString &list : {u"/clients"_s, u"/contacts"_s, u"/activities"_s})
            backend.on(method, base + list, handler);
        backend.onPrefix(method, base + u"/clients/"_s, handler);
    };
    route("GET", crmGet);
    route("POST", crmWrite);
    route("PUT", crmWrite);
    route("DELETE", crmWrite);
    return world->leadList;
}

} // namespace velto::demo
