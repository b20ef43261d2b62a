// The letters' administration in the demo: numbering settings, letter types and their counters.
#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_letters_world.h"

#include <QUrl>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace velto::demo {

namespace {

// Ends without a slash, so routes append "/types" and the path cutters add the slashes to its
// length. QString::fromUtf16 gets no length here and relies on the literal's terminating null.
constexpr auto kAdminBase = u"/center/api/v1/letters";

// Returns void, as r.json is used here, so a handler can write "return adminFail(...)" to answer
// and leave in one step. Client code branches on the code; the message is the Indonesian text to
// show.
void adminFail(Responder &r, int status, const std::string &code, const std::string &message)
{
    r.json(status, {{"success", false}, {"error", {{"code", code}, {"message", message}}}});
}

// Lets ids and codes be compared as text whatever their JSON type: a stored number 7 gives "7" and
// matches the "7" taken from a path. A missing key and an explicit null both give an empty string,
// which is what the required-field check on the settings relies on.
std::string adminText(const Json &row, const char *key)
{
    const auto it = row.find(key);
    if (it == row.end() || it->is_null())
        return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// The type fields a form may set, as the form sends them.
void adminApplyType(Json &type, const Json &body)
{
    // Works as a partial update: a key absent from the body keeps its old value, while a key sent
    // as null overwrites it with null. The id is not in the list, so a body cannot change it.
    for (const char *key : {"code", "name", "description", "number_format", "reset_period",
                            "applies_to", "default_template_id", "is_asset_document", "is_active"})
        if (body.contains(key))
            type[key] = body[key];
}

// One instance is held by shared_ptr in the handlers that need it, so it lives as long as they do
// and a change made by one request is seen by the next.
struct AdminState
{
    // The keys put here at install time are also the only ones a settings PUT may change.
    Json settings;
    // Counters by type id: [{period_key, last_seq, updated_at}].
    std::map<std::string, Json> counters;
    // Only ever counts up, so the id of a new type is not handed out twice.
    int nextType = 1;
    // Letterhead logos by letterhead id, as uploaded.
    std::map<std::string, QByteArray> logos;
    // Counts separately from nextType and is not lowered by a delete, so a removed template's id
    // does not come back.
    int nextTemplate = 1;
};

// The id after the collection's path, and what follows it.
QStringList adminParts(const QString &path, const QString &collection)
{
    // The 2 stands for the slashes around the collection name. The base has 22 characters and
    // "templates" 9, so "/center/api/v1/letters/templates/tpl-baru-1" is cut at 33 and gives
    // ["tpl-baru-1"]; "letterheads/kop-utama/logo" gives ["kop-utama", "logo"]. The parts are
    // still percent-encoded.
    return path.mid(QString::fromUtf16(kAdminBase).size() + collection.size() + 2).split(u'/');
}

// Templates and letterheads are edited in place in the shared seed, so whatever else reads the
// seed sees the change at once. Only the logo bytes are kept apart, in the state.
void installDemoLettersTemplates(test::FakeBackend &backend,
                                 const std::shared_ptr<DemoLettersAccess> &shared,
                                 const std::shared_ptr<AdminState> &state)
{
    const QString base = QString::fromUtf16(kAdminBase);
    // Shared by create and update. Absent keys are left alone, so a new template holds just its id
    // and the fields that were sent.
    const auto applyTemplate = [](Json &row, const Json &body) {
        for (const char *key : {"name", "letter_type_id", "letterhead_template_id",
                                "subject_template", "body_template", "closing_text", "is_active"})
            if (body.contains(key))
                row[key] = body[key];
    };
    backend.on("POST", base + u"/templates"_s,
               [shared, state, applyTemplate](const RecordedRequest &req, Responder r) {
                   Json row = {{"id", "tpl-baru-" + std::to_string(state->nextTemplate++)}};
                   applyTemplate(row, req.json());
                   shared->seed()["templates"].push_back(row);
                   r.json(201, {{"success", true}, {"data", row}});
               });
    backend.onPrefix("PUT", base + u"/templates/"_s,
                     [shared, applyTemplate](const RecordedRequest &req, Responder r) {
                         // value(0) gives an empty string instead of failing when the list has no
                         // first part. Decoding comes after the split, so an encoded slash inside
                         // an id does not cut it in two.
                         const std::string id =
                             QUrl::fromPercentEncoding(
                                 adminParts(req.path, u"templates"_s).value(0).toUtf8())
                                 .toStdString();
                         for (Json &row : shared->seed()["templates"])
                             if (adminText(row, "id") == id) {
                                 applyTemplate(row, req.json());
                                 return r.json(200, {{"success", true}, {"data", row}});
                             }
                         adminFail(r, 404, "NOT_FOUND", "Template tidak ditemukan");
                     });
    backend.onPrefix(
        "DELETE", base + u"/templates/"_s, [shared](const RecordedRequest &req, Responder r) {
            const std::string id =
                QUrl::fromPercentEncoding(adminParts(req.path, u"templates"_s).value(0).toUtf8())
                    .toStdString();
            Json &rows = shared->seed()["templates"];
            for (auto it = rows.begin(); it != rows.end(); ++it)
                if (adminText(*it, "id") == id) {
                    // Erasing invalidates the iterator, so the handler must return here and not go
                    // on with the loop.
                    rows.erase(it);
                    return r.json(200, {{"success", true}});
                }
            adminFail(r, 404, "NOT_FOUND", "Template tidak ditemukan");
        });
    // Returns a pointer into the seed's own array, or null for an unknown id. Use it within the
    // same request only: adding or removing letterheads could leave it dangling.
    const auto letterhead = [shared](const RecordedRequest &req) -> Json * {
        const std::string id =
            QUrl::fromPercentEncoding(adminParts(req.path, u"letterheads"_s).value(0).toUtf8())
                .toStdString();
        for (Json &row : shared->seed()["letterheads"])
            if (adminText(row, "id") == id)
                return &row;
        return nullptr;
    };
    backend.onPrefix("PUT", base + u"/letterheads/"_s,
                     [letterhead](const RecordedRequest &req, Responder r) {
                         Json *row = letterhead(req);
                         if (!row || !req.path.endsWith(u"/pdf"_s))
                             return adminFail(r, 404, "NOT_FOUND", "Kop surat tidak ditemukan");
                         const Json body = req.json();
                         // Unlike the template update, this replaces all three fields: one missing
                         // from the body becomes null. Sending only pdf_address therefore clears
                         // pdf_company_name and pdf_contact.
                         for (const char *key : {"pdf_company_name", "pdf_address", "pdf_contact"})
                             (*row)[key] = body.value(key, Json());
                         r.json(200, {{"success", true}, {"data", *row}});
                     });
    backend.onPrefix("POST", base + u"/letterheads/"_s,
                     [letterhead, state](const RecordedRequest &req, Responder r) {
                         Json *row = letterhead(req);
                         if (!row || !req.path.endsWith(u"/logo"_s))
                             return adminFail(r, 404, "NOT_FOUND", "Kop surat tidak ditemukan");
                         // The first non-empty part named "logo" wins and replaces an earlier
                         // upload. An empty part is passed over, so a form sent without a chosen
                         // file ends in the 422 below.
                         for (const auto &part : req.multipart())
                             if (part.name == "logo" && !part.data.isEmpty()) {
                                 state->logos[adminText(*row, "id")] = part.data;
                                 (*row)["has_logo"] = true;
                                 return r.json(200, {{"success", true}, {"data", *row}});
                             }
                         adminFail(r, 422, "LOGO_MISSING", "Logo belum dipilih");
                     });
    backend.onPrefix("GET", base + u"/letterheads/"_s,
                     [letterhead, state](const RecordedRequest &req, Responder r) {
                         Json *row = letterhead(req);
                         // An unknown letterhead and one without an upload both end up at
                         // logos.end(), so a single check covers the two. The row must be tested
                         // first, since it may be null.
                         const auto logo =
                             row ? state->logos.find(adminText(*row, "id")) : state->logos.end();
                         if (logo == state->logos.end())
                             return adminFail(r, 404, "NOT_FOUND", "Logo tidak ada");
                         r.bytes(200, logo->second, "image/png");
                     });
}

} // namespace

// Call once per backend: each call makes its own state, with fresh settings and counters. The
// handlers run after this function has returned, so they capture shared_ptr copies and never its
// locals by reference.
void installDemoLettersAdmin(test::FakeBackend &backend, DemoLettersAccess access)
{
    auto shared = std::make_shared<DemoLettersAccess>(std::move(access));
    auto state = std::make_shared<AdminState>();
    state->settings = {{"org_code", "VELTO"},
                       {"city", "Jakarta"},
                       {"company_name", "PT Velto Duz Indonesia"},
                       {"company_address", "Jl. Jenderal Sudirman Kav. 52\nJakarta Selatan"},
                       {"company_contact", "021-5550100 · sekretariat@velto.invalid"},
                       {"default_number_format", "{seq:3}/{kode}/{org}/{bulan_romawi}/{tahun}"},
                       {"default_reset_period", "yearly"},
                       {"default_letterhead_template_id", "kop-utama"}};
    // Taken once at install, so the seeded counters keep this year as their period even if the
    // demo runs past New Year.
    const std::string year = std::to_string(demoToday().year());
    for (Json &type : shared->seed()["types"]) {
        if (!type.contains("reset_period"))
            type["reset_period"] = "yearly";
        // Json::array makes the value a list holding one object, the shape the counter handlers
        // loop over and append to.
        state->counters[adminText(type, "id")] =
            Json::array({{{"period_key", year}, {"last_seq", 20}, {"updated_at", demoNow()}}});
    }
    const QString base = QString::fromUtf16(kAdminBase);

    // Types are read from the seed on each request, so ones added or edited since the install are
    // included.
    backend.on("GET", base + u"/settings"_s, [shared, state](const RecordedRequest &, Responder r) {
        r.json(200, {{"success", true},
                     {"data",
                      {{"settings", state->settings},
                       {"types", shared->seed()["types"]},
                       {"tokens",
                        {"{seq}", "{seq:3}", "{kode}", "{org}", "{roman}", "{bulan}",
                         "{bulan_romawi}", "{yyyy}", "{tahun}"}}}}});
    });
    backend.on("PUT", base + u"/settings"_s, [state](const RecordedRequest &req, Responder r) {
        const Json body = req.json();
        // Checked before anything is written, so a refused request changes nothing. Both fields
        // must be in every request, even one that only changes the city; null counts as empty.
        if (adminText(body, "org_code").empty() || adminText(body, "default_number_format").empty())
            return adminFail(r, 422, "VALIDATION", "Kode organisasi dan format wajib diisi");
        // Keys the settings do not already have are dropped silently, and keys missing from the
        // body keep their value.
        for (auto it = body.begin(); it != body.end(); ++it)
            if (state->settings.contains(it.key()))
                state->settings[it.key()] = it.value();
        r.json(200, {{"success", true}, {"data", state->settings}});
    });
    backend.on(
        "POST", base + u"/types"_s, [shared, state](const RecordedRequest &req, Responder r) {
            const Json body = req.json();
            Json &types = shared->seed()["types"];
            // The comparison is exact, so "SK" and "sk" count as different codes.
            for (const Json &type : types)
                if (adminText(type, "code") == adminText(body, "code"))
                    return adminFail(r, 409, "DUPLICATE_CODE", "Kode jenis surat sudah dipakai");
            Json type = {{"id", "t-baru-" + std::to_string(state->nextType++)}};
            adminApplyType(type, body);
            types.push_back(type);
            // The empty list matters: reading counters answers 404 for an id with no entry, and a
            // new type should show an empty list instead.
            state->counters[adminText(type, "id")] = Json::array();
            r.json(201, {{"success", true}, {"data", type}});
        });
    // Serves two paths: "/types/<id>/counters" sets one counter, and other paths under the prefix
    // update the type itself.
    backend.onPrefix(
        "PUT", base + u"/types/"_s, [shared, state](const RecordedRequest &req, Responder r) {
            // The 7 is the length of "/types/".
            const QStringList parts =
                req.path.mid(QString::fromUtf16(kAdminBase).size() + 7).split(u'/');
            const std::string id = QUrl::fromPercentEncoding(parts.value(0).toUtf8()).toStdString();
            const Json body = req.json();
            if (parts.size() == 2 && parts[1] == u"counters"_s) {
                Json &rows = state->counters[id];
                const std::string period = adminText(body, "period_key");
                const int seq = body.value("last_seq", 0);
                for (Json &row : rows)
                    if (adminText(row, "period_key") == period) {
                        // A counter may stay or rise but not fall, so that numbers already used
                        // are not given out again. With last_seq at 20, sending 19 is refused, 20
                        // only renews updated_at and 25 is stored. A missing last_seq reads as 0
                        // and is refused too.
                        if (seq < row.value("last_seq", 0))
                            return adminFail(r, 422, "COUNTER_DOWN",
                                             "Counter hanya boleh dinaikkan");
                        row["last_seq"] = seq;
                        row["updated_at"] = demoNow();
                        return r.json(200, {{"success", true}, {"data", row}});
                    }
                // A period not seen before gets its own row and may start at the number sent, as
                // there is no earlier value to compare with.
                rows.push_back(
                    {{"period_key", period}, {"last_seq", seq}, {"updated_at", demoNow()}});
                return r.json(200, {{"success", true}, {"data", rows.back()}});
            }
            for (Json &type : shared->seed()["types"])
                if (adminText(type, "id") == id) {
                    adminApplyType(type, body);
                    return r.json(200, {{"success", true}, {"data", type}});
                }
            adminFail(r, 404, "NOT_FOUND", "Jenis surat tidak ditemukan");
        });
    backend.onPrefix("GET", base + u"/types/"_s, [state](const RecordedRequest &req, Responder r) {
        const QStringList parts =
            req.path.mid(QString::fromUtf16(kAdminBase).size() + 7).split(u'/');
        const std::string id = QUrl::fromPercentEncoding(parts.value(0).toUtf8()).toStdString();
        // count() is asked before the lookup below because operator[] would add an entry for an
        // unknown id.
        if (parts.size() != 2 || parts[1] != u"counters"_s || !state->counters.count(id))
            return adminFail(r, 404, "NOT_FOUND", "Tidak ditemukan");
        r.json(200, {{"success", true}, {"data", state->counters[id]}});
    });
    // Passes on the same two pointers, so both groups of handlers work on one seed and one state.
    installDemoLettersTemplates(backend, shared, state);
}

} // namespace velto::demo
