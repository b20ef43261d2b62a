/*
 * Answers the personal data area of the demo server from one world held in memory: a person's
 * master data, documents and consent, and HR's side of it. installDemoPersonal reads the JSON
 * files, lets pdSeed fill a PdWorld and registers handlers that share it through a shared_ptr, so
 * what one request changes the next one sees. A submitted value becomes a stored version in
 * pdSetValue; it enters the person's values at once, or waits in a request until pdDecide takes or
 * rejects it. Replies are built fresh from that state by pdProfile, pdDocuments, pdHistory and
 * pdRequestJson, with sensitive values masked.
 */
#include "tools/demo_backend/demo_personal.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_account.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_routes.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QUrl>

#include <map>
#include <memory>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace velto::demo {

namespace {

using core::Json;

// One field of the master data, as every person has it.
struct PdFieldDef
{
    // Name of the field in PdPerson::values, in a version's "key" and in the "field" of a change;
    // pdField finds the definition by it.
    const char *key;
    const char *label;
    // Passed on to the client as it is. Nothing here checks a value against it, so a "digits"
    // field stores whatever text a change brings.
    const char *kind;
    // "verify" makes an employee's change wait for HR; with "direct" it applies at once. pdSubmit
    // compares for "verify" alone, and a change made by HR skips the test.
    const char *risk;
    // The stored value stays plain. The flag makes the functions that build versions, fields and
    // request items put pdMask's text in its place.
    bool sensitive;
    // Required fields alone make up the completeness percentage and its "missing" list. Eight of
    // the thirteen fields below carry the flag.
    bool required;
    // Keys from pdTypes that can prove the value, an empty array when none is asked for. The list
    // goes out with the field; pdSubmit accepts a change without evidence too.
    Json evidence;
    // Stays null for a field with free input. pdFieldJson tests is_array(), so a null here keeps
    // "options" out of the reply.
    Json options = Json();
    // A null pointer means no hint, and the member is then left out of the reply.
    const char *hint = nullptr;
};

// A titled group of fields. Sections have no key of their own; their order in pdSections is the
// order in which the profile lists them.
struct PdSectionDef
{
    const char *label;
    const char *description;
    std::vector<PdFieldDef> fields;
};

// The table is built on the first call and kept until the program ends, so the references and
// PdFieldDef pointers taken from it stay valid.
const std::vector<PdSectionDef> &pdSections()
{
    static const std::vector<PdSectionDef> sections = {
        {"Identitas",
         "Sesuai KTP dan Kartu Keluarga.",
         {{"nama_lengkap", "Nama lengkap", "text", "verify", false, true, Json::array({"ktp"})},
          {"nik", "NIK", "digits", "verify", true, true, Json::array({"ktp"})},
          {"tempat_lahir", "Tempat lahir", "text", "direct", false, true, Json::array()},
          {"tanggal_lahir", "Tanggal lahir", "date", "verify", false, true, Json::array({"ktp"})},
          {"no_kk", "Nomor KK", "digits", "verify", true, false, Json::array({"kk"})},
          {"agama", "Agama", "enum", "direct", false, false, Json::array(),
           Json::array({{{"value", "islam"}, {"label", "Islam"}},
                        {{"value", "kristen"}, {"label", "Kristen"}},
                        {{"value", "katolik"}, {"label", "Katolik"}},
                        {{"value", "hindu"}, {"label", "Hindu"}},
                        {{"value", "buddha"}, {"label", "Buddha"}},
                        {{"value", "konghucu"}, {"label", "Konghucu"}}})}}},
        {"Kontak & alamat",
         "Dipakai HR untuk menghubungi Anda.",
         {{"no_hp", "Nomor HP", "phone", "direct", false, true, Json::array()},
          {"email_pribadi", "Email pribadi", "email", "direct", false, false, Json::array()},
          {"alamat_ktp", "Alamat KTP", "text", "verify", false, true, Json::array({"ktp", "kk"}),
           Json(), "Tulis lengkap dengan RT/RW dan kode pos."}}},
        {"Rekening & pajak",
         "Rekening gaji dan data pajak dipakai payroll setelah diverifikasi HR.",
         {{"bank_nama", "Bank", "enum", "verify", false, true, Json::array({"buku_tabungan"}),
           Json::array({{{"value", "bca"}, {"label", "BCA"}},
                        {{"value", "bni"}, {"label", "BNI"}},
                        {{"value", "bri"}, {"label", "BRI"}},
                        {{"value", "mandiri"}, {"label", "Mandiri"}}})},
          {"no_rekening", "Nomor rekening", "digits", "verify", true, true,
           Json::array({"buku_tabungan"})},
          {"npwp", "NPWP", "digits", "verify", true, false, Json::array({"npwp"})},
          {"bpjs_kesehatan", "BPJS Kesehatan", "digits", "direct", true, false, Json::array()}}},
    };
    return sections;
}

// Null for an unknown key. pdSubmit skips such a change, while pdSetValue then uses the key as the
// label and treats the value as not sensitive.
const PdFieldDef *pdField(const std::string &key)
{
    for (const PdSectionDef &s : pdSections()) {
        for (const PdFieldDef &f : s.fields) {
            if (key == f.key)
                return &f;
        }
    }
    return nullptr;
}

// Types marked "multi" may have several documents side by side, told apart by their label.
// pdAddDocument names the same two keys in its own test, and pdDocuments lists the other six, so a
// new type has to be entered in each place it concerns.
Json pdTypes()
{
    return Json::array({{{"key", "ktp"}, {"label", "KTP"}},
                        {{"key", "kk"}, {"label", "Kartu Keluarga"}},
                        {{"key", "npwp"}, {"label", "NPWP"}},
                        {{"key", "buku_tabungan"}, {"label", "Buku tabungan"}},
                        {{"key", "ijazah"}, {"label", "Ijazah"}},
                        {{"key", "cv"}, {"label", "CV"}},
                        {{"key", "sertifikat"}, {"label", "Sertifikat"}, {"multi", true}},
                        {{"key", "lainnya"}, {"label", "Lainnya"}, {"multi", true}}});
}

// An unknown type is labelled with its own key, so an upload of a type outside the table still
// gets a readable "typeLabel".
std::string pdTypeLabel(const std::string &key)
{
    for (const Json &t : pdTypes()) {
        if (t.value("key", "") == key)
            return t.value("label", key);
    }
    return key;
}

// "••••3421": the last four characters of a sensitive value.
std::string pdMask(const std::string &value)
{
    // Empty stays empty, so a missing value does not look like a hidden one; the "before" of a
    // first account number is "" and not a row of dots.
    if (value.empty())
        return {};
    // The number of dots is fixed and tells nothing about the length: "5270010037" becomes
    // "••••••••0037".
    const std::string tail = value.size() > 4 ? value.substr(value.size() - 4) : value;
    return "••••••••" + tail;
}

// One person's state. values holds what is in force now, history the ids of each version ever
// stored, pending ones included; the versions themselves lie in PdWorld::versions.
struct PdPerson
{
    // The identity that requests, versions and the HR paths refer to. For people without an
    // account pdSeed makes one up.
    std::string sub;
    std::string name;
    std::string code;
    std::string email;
    bool internal = true;
    // Until this is true, pdMe hands out the notice and no data. HR's paths do not depend on it.
    bool consent = false;
    // key -> {value, status, versionId, updatedAt, sourceLabel, pending?, rejected?}
    Json values = Json::object();
    // One entry per document: id, docType, typeLabel, label, versionNo, uploadedAt, size, and
    // versions with the newest first; "archived" is added when HR archives it.
    Json documents = Json::array();
    std::vector<std::string> history; // version ids, oldest first
};

// The whole state behind the area, shared by the handlers. Requests and versions refer to people
// by sub and to each other by id, so an entry has to be stored before its id is handed on.
struct PdWorld
{
    // Read by hrOnly at each HR request, not when the routes are set up.
    bool hr = true;
    // The signed-in user, as "/me" names her: whose data "/personal/me" is, and who acts as HR.
    std::string me = "demo-user-0001";
    std::string meName = "Dewi Contoh";
    // The user's own record shows every state a field and a document can be in; without it, her
    // record stands as the HR import left it.
    bool showcase = true;
    // The consent call must name exactly this version, or it is answered with 409.
    std::string consentVersion = "2026.1";
    // Grows in pdSeed and nowhere else. The pointers that person() returns rely on that, since a
    // push_back may move the elements.
    std::vector<PdPerson> people;
    // Both pending and decided versions stay here. In a std::map a reference to one entry survives
    // the insertion of others.
    std::map<std::string, Json> versions;      // id -> version
    std::map<std::string, QByteArray> content; // document version id -> bytes
    std::vector<Json> requests;                // oldest first
    Json audit = Json::array();                // newest first
    // One counter serves each prefix, so no two ids share a number: the first call gives
    // "ver-101", and a "dv-" id made next would be "dv-102".
    int next = 100;

    std::string id(const char *prefix) { return prefix + std::to_string(++next); }
    // The user's own record (seeded whatever the directory's order).
    PdPerson &self() { return *person(me); }
    // Null when nobody has this sub. self() dereferences the result unchecked, so pdSeed must have
    // added the user before any handler runs.
    PdPerson *person(const std::string &sub)
    {
        for (PdPerson &p : people) {
            if (p.sub == sub)
                return &p;
        }
        return nullptr;
    }
    // The pointer goes into the requests vector and is good until the next push_back there, which
    // pdSubmit does; fetch it anew for each call.
    Json *request(const std::string &rid)
    {
        for (Json &r : requests) {
            if (r.value("id", "") == rid)
                return &r;
        }
        return nullptr;
    }
    // The signed-in user plays both sides in the demo, so each entry carries her name and the HR
    // role. Empty field and reason are left out of the entry instead of being stored as empty
    // strings.
    void log(const std::string &action, const std::string &field, const std::string &reason)
    {
        Json entry = {
            {"action", action}, {"actor_name", meName}, {"actor_role", "HR"}, {"at", demoNow()}};
        if (!field.empty())
            entry["field"] = field;
        if (!reason.empty())
            entry["detail"] = {{"reason", reason}};
        // Inserting at the front keeps the newest entry first, so the audit reply can send the
        // array as it stands.
        audit.insert(audit.begin(), entry);
    }
};

// A new stored version of one field; the field takes it when status is not "pending".
std::string pdSetValue(PdWorld &w, PdPerson &p, const std::string &key, const std::string &value,
                       const std::string &status, const std::string &source,
                       const std::string &reviewer = {}, const std::string &evidence = {})
{
    // Nothing is logged here: the callers write the audit entry, which is why seeding does not
    // fill the log.
    const PdFieldDef *def = pdField(key);
    const std::string vid = w.id("ver-");
    // The contains test comes first because operator[] would add an empty entry for a new key. The
    // two branches differ in kind, so the result is a copy whose life the reference extends; it
    // does not follow later changes to p.values.
    const Json &current = p.values.contains(key) ? p.values[key] : Json();
    // The value in force, not the last one proposed: after a pending change, the next version's
    // "previous" still shows what the field held before it.
    const std::string previous = current.is_object() ? current.value("value", "") : "";
    Json version = {{"id", vid},
                    {"sub", p.sub},
                    {"key", key},
                    {"label", def ? def->label : key},
                    {"value", value},
                    {"status", status},
                    {"sourceLabel", source},
                    {"createdAt", demoNow()}};
    const bool sensitive = def && def->sensitive;
    version["display"] = sensitive ? pdMask(value) : value;
    // A first value has nothing before it and gets no "previous" member.
    if (!previous.empty())
        version["previous"] = sensitive ? pdMask(previous) : previous;
    if (!reviewer.empty())
        version["reviewedByName"] = reviewer;
    if (!evidence.empty())
        version["evidenceDocumentId"] = evidence;
    // The version is stored before its id joins the history, because pdHistory looks each id up
    // with at(), which throws on a missing one.
    w.versions[vid] = version;
    p.history.push_back(vid);
    // A pending version leaves the person's values untouched; marking the field as waiting is up
    // to the caller. Any other status replaces the entry as a whole, which also drops an earlier
    // "pending" or "rejected" mark.
    if (status != "pending") {
        // Field and version use different words: "applied" becomes "saved", "approved" becomes
        // "verified", and something like "unverified" passes through as it is.
        Json entry = {{"value", value},
                      {"status", status == "applied"    ? "saved"
                                 : status == "approved" ? "verified"
                                                        : status},
                      {"versionId", vid},
                      {"updatedAt", demoNow()},
                      {"sourceLabel", source}};
        p.values[key] = entry;
    }
    return vid;
}

// Joins a definition with what the person has stored. A field without an entry still gets its
// definition, with an empty display and no status.
Json pdFieldJson(const PdFieldDef &def, const PdPerson &p)
{
    Json f = {{"key", def.key},          {"label", def.label},         {"kind", def.kind},
              {"risk", def.risk},        {"sensitive", def.sensitive}, {"required", def.required},
              {"evidence", def.evidence}};
    if (def.options.is_array())
        f["options"] = def.options;
    if (def.hint)
        f["hint"] = def.hint;
    const Json v = p.values.value(def.key, Json::object());
    const std::string value = v.value("value", "");
    // A sensitive field goes out with its masked display and a "masked" flag, but without "value";
    // the full text comes from the reveal paths.
    if (def.sensitive) {
        f["masked"] = !value.empty();
        f["display"] = pdMask(value);
    } else {
        f["display"] = value;
        if (!value.empty())
            f["value"] = value;
    }
    // A choice is stored by its value and shown by its label: "bca" gets the display "BCA" while
    // "value" stays "bca". A value outside the options keeps its own text.
    if (def.options.is_array()) {
        for (const Json &o : def.options) {
            if (o.value("value", "") == value)
                f["display"] = o.value("label", value);
        }
    }
    if (v.contains("status"))
        f["status"] = v["status"];
    // These members exist just in certain states, so each is copied when present and otherwise
    // left out, not sent as null.
    for (const char *member : {"versionId", "updatedAt", "sourceLabel", "pending", "rejected"}) {
        if (v.contains(member))
            f[member] = v[member];
    }
    return f;
}

// Builds the sections and counts completeness in the same pass. The HR summary and the people list
// use the same figures, so they agree with what the person sees.
Json pdProfile(const PdPerson &p)
{
    Json sections = Json::array();
    int filled = 0;
    int total = 0;
    int verified = 0;
    Json missing = Json::array();
    for (const PdSectionDef &s : pdSections()) {
        Json fields = Json::array();
        for (const PdFieldDef &def : s.fields) {
            fields.push_back(pdFieldJson(def, p));
            const Json v = p.values.value(def.key, Json::object());
            const bool has = !v.value("value", "").empty();
            // Counts optional fields as well, so "verified" is not a part of "filled".
            if (v.value("status", "") == "verified")
                ++verified;
            if (def.required) {
                ++total;
                // A field counts as filled while a change to it waits or was rejected, as long as
                // an earlier value is still there.
                filled += has ? 1 : 0;
                if (!has)
                    missing.push_back(def.key);
            }
        }
        sections.push_back(
            {{"label", s.label}, {"description", s.description}, {"fields", fields}});
    }
    // Integer division rounds down, so 100 is reached just when no required field is missing. A
    // seeded person with a bank account has 7 of 8 fields, 700 / 8 = 87; one without has 5 of 8,
    // which gives 62. The test for zero avoids a division by zero if no field were required.
    const int percent = total == 0 ? 100 : filled * 100 / total;
    return {{"sections", sections},
            {"completeness",
             {{"percent", percent},
              {"filled", filled},
              {"total", total},
              {"verified", verified},
              {"missing", missing}}}};
}

// Certificates and other files are not in the list below, so their absence is not reported as
// missing.
Json pdDocuments(const PdPerson &p)
{
    Json missing = Json::array();
    for (const char *key : {"ktp", "kk", "npwp", "buku_tabungan", "ijazah", "cv"}) {
        bool has = false;
        for (const Json &d : p.documents)
            has = has || d.value("docType", "") == key;
        if (!has)
            missing.push_back(key);
    }
    return {{"documents", p.documents}, {"missing", missing}, {"types", pdTypes()}};
}

// An empty field name returns the whole history. The newest version comes first because the ids
// are stored oldest first and walked backwards.
Json pdHistory(const PdWorld &w, const PdPerson &p, const std::string &field)
{
    Json list = Json::array();
    for (auto it = p.history.rbegin(); it != p.history.rend(); ++it) {
        const Json &v = w.versions.at(*it);
        if (!field.empty() && v.value("key", "") != field)
            continue;
        Json entry = v;
        // The plain value and the owner's sub stay on the server; "display" and "previous", masked
        // where needed, are what the client shows. The erasing works on a copy, as a reveal and an
        // approval still need the stored value.
        entry.erase("value");
        entry.erase("sub");
        list.push_back(entry);
    }
    return list;
}

// Stores an uploaded file as a new document, or as a new version of the one of its type.
std::string pdAddDocument(PdWorld &w, PdPerson &p, const std::string &type,
                          const std::string &label, const std::string &name,
                          const std::string &mime, const QByteArray &bytes,
                          const std::string &source, const std::string &by)
{
    // For these types the label is part of the identity: "K3 Umum 2025" uploaded twice gives one
    // document with two versions, another label gives a second document. For the rest the type
    // alone decides, and the label of the first upload stays.
    const bool multi = type == "sertifikat" || type == "lainnya";
    Json *doc = nullptr;
    // Archived documents are passed over, so an upload after archiving starts a new document at
    // version 1.
    for (Json &d : p.documents) {
        if (d.value("docType", "") == type && !d.value("archived", false) &&
            (!multi || d.value("label", "") == label))
            doc = &d;
    }
    const std::string vid = w.id("dv-");
    // The bytes are filed under the version's id, not the document's, so older versions can still
    // be downloaded.
    w.content[vid] = bytes;
    if (!doc) {
        p.documents.push_back({{"id", w.id("doc-")},
                               {"docType", type},
                               {"typeLabel", pdTypeLabel(type)},
                               {"label", label},
                               {"versionNo", 0},
                               {"versions", Json::array()}});
        // Taken after the push_back, since growing the array may move its elements and leave an
        // earlier pointer dangling.
        doc = &p.documents.back();
    }
    // A new document starts at 0, so its first file becomes version 1. The version goes to the
    // front of the list, and the explicit Json{...} makes it one object; insert also has an
    // overload that takes a list of elements.
    const int no = (*doc)["versionNo"].get<int>() + 1;
    (*doc)["versionNo"] = no;
    (*doc)["uploadedAt"] = demoNow();
    (*doc)["size"] = bytes.size();
    (*doc)["versions"].insert((*doc)["versions"].begin(), Json{{"id", vid},
                                                               {"name", name},
                                                               {"mime", mime},
                                                               {"uploadedAt", demoNow()},
                                                               {"source", source},
                                                               {"status", "active"},
                                                               {"uploadedByName", by},
                                                               {"versionNo", no}});
    return vid;
}

// The request map as the HR queue and the review read it.
Json pdRequestJson(const PdWorld &w, const Json &r)
{
    // Works on a copy: pdDecide still needs "sub" and each item's "key" in the stored request,
    // though neither is sent to the client.
    Json out = r;
    const PdPerson *p = nullptr;
    for (const PdPerson &candidate : w.people) {
        if (candidate.sub == r.value("sub", ""))
            p = &candidate;
    }
    // Without a matching person the request still goes out, just without "person".
    if (p)
        out["person"] = {{"name", p->name}, {"code", p->code}, {"internal", p->internal}};
    out.erase("sub");
    for (Json &item : out["items"])
        item.erase("key");
    return out;
}

// People are added first and values afterwards, because the second step holds references into the
// vector. The queue comes last: it builds on the values and the consent set before it.
void pdSeed(PdWorld &w, const Json &peopleFile)
{
    for (const Json &src : peopleFile.value("people", Json::array())) {
        const bool internal = src.value("employmentType", "internal") == "internal";
        // An internal entry without a sub is left out; others get a made-up one below and stay.
        if (!src.contains("sub") && internal)
            continue;
        // Sixteen people, the user among them wherever the directory lists her.
        if (w.people.size() >= 16 && src.value("sub", "") != w.me)
            continue;
        PdPerson p;
        // Without a sub the code is used, "pd-" in front; without a code the position in the list
        // stands in, so the sixth person would be "pd-5".
        p.sub = src.value("sub", "pd-" + src.value("code", std::to_string(w.people.size())));
        p.name = src.value("name", "");
        p.code = src.value("code", "");
        p.email = src.value("email", "");
        p.internal = internal;
        w.people.push_back(std::move(p));
    }
    // If the directory does not list the user, she is added here. self() and the handlers behind
    // it depend on this entry.
    if (!w.person(w.me)) {
        PdPerson p;
        p.sub = w.me;
        p.name = w.meName;
        w.people.push_back(std::move(p));
    }
    // Counts positions from 1 and drives the sample data below, so the same directory gives the
    // same values at each start.
    int n = 0;
    for (PdPerson &p : w.people) {
        ++n;
        const bool user = p.sub == w.me;
        // Every fourth person has not agreed and keeps an empty record. The user has not agreed
        // either, so her first visit shows the notice, but her data is filled in and appears once
        // she accepts.
        p.consent = !user && n % 4 != 0;
        if (!p.consent && !user)
            continue;
        // Differs from person to person: n = 2 gives "317410015838226".
        const std::string nik = "3174" + std::to_string(10'000'000'000 + n * 7'919'113);
        pdSetValue(w, p, "nama_lengkap", p.name, "approved", "Impor arsip HR", "Tim HR");
        pdSetValue(w, p, "nik", nik.substr(0, 16), "approved", "Impor arsip HR", "Tim HR");
        pdSetValue(w, p, "tempat_lahir", n % 2 ? "Jakarta" : "Bandung", "applied", "Karyawan");
        // Month and day are built so that each date exists: the month runs from 01 to 09, the day
        // from 10 to 19. For n = 3 the result is 1993-04-13.
        pdSetValue(w, p, "tanggal_lahir",
                   "199" + std::to_string(n % 10) + "-0" + std::to_string(1 + n % 9) + "-1" +
                       std::to_string(n % 10),
                   "applied", "Karyawan");
        pdSetValue(w, p, "no_hp", "62812" + std::to_string(30'000'000 + n * 1'234), "applied",
                   "Karyawan");
        // Every third person goes without a bank account, so the list also has people at a lower
        // completeness.
        if (n % 3 != 0) {
            pdSetValue(w, p, "bank_nama", "bca", "approved", "Impor arsip HR", "Tim HR");
            pdSetValue(w, p, "no_rekening", "52700" + std::to_string(10'000 + n * 37), "approved",
                       "Impor arsip HR", "Tim HR");
        }
    }
    // The user's own data shows every state a field can be in.
    if (w.showcase) {
        // These calls overwrite part of what the loop above stored, so the user's history has two
        // versions of fields such as the place of birth.
        PdPerson &me = w.self();
        pdSetValue(w, me, "tempat_lahir", "Bandung", "applied", "Karyawan");
        pdSetValue(w, me, "tanggal_lahir", "1994-05-17", "applied", "Karyawan");
        pdSetValue(w, me, "no_kk", "3174010203040506", "unverified", "Karyawan");
        pdSetValue(w, me, "alamat_ktp", "Jl. Cempaka Putih Raya No. 1 RT 01/RW 02, Jakarta 10510",
                   "applied", "Karyawan");
        pdSetValue(w, me, "agama", "islam", "applied", "Karyawan");
        // Set after pdSetValue, which would otherwise replace the entry. The address stays as the
        // field's value; just its status and the reason say that HR turned it down.
        me.values["alamat_ktp"]["status"] = "rejected";
        me.values["alamat_ktp"]["rejected"] = {{"reason", "Alamat tidak sama dengan KTP."}};
        // Written straight into the field, with no version and no request behind it. The people
        // list counts the field as pending, while HR's queue has nothing to decide for it.
        me.values["no_hp"]["pending"] = {{"display", "0812-9999-0001"}, {"createdAt", demoNow()}};
        me.values["no_hp"]["status"] = "pending";
        pdAddDocument(w, me, "ktp", "", "ktp-dewi.jpg", "image/jpeg", QByteArray("KTP demo v1"),
                      "import", "Tim HR");
        // Same type as the call before, so this becomes version 2 of the same document and not a
        // second one.
        pdAddDocument(w, me, "ktp", "", "ktp-dewi-baru.pdf", "application/pdf",
                      QByteArray("%PDF-1.4 KTP demo v2"), "upload", w.meName);
        pdAddDocument(w, me, "sertifikat", "K3 Umum 2025", "k3.pdf", "application/pdf",
                      QByteArray("%PDF-1.4 sertifikat"), "upload", w.meName);
    }
    // HR's queue: a request with its evidence, and a proposal from the archive import.
    for (PdPerson &p : w.people) {
        if (p.sub == w.me || !p.consent)
            continue;
        // The file is stored first because both the version and the request refer to it by id.
        const std::string evidence =
            pdAddDocument(w, p, "buku_tabungan", "", "buku-tabungan.jpg", "image/jpeg",
                          QByteArray("buku tabungan demo"), "upload", p.name);
        // The account as it was, read before the marks below are set. For n = 1 the item shows
        // "••••••••0037" before and "••••••••2345" after; a person without an account gets an
        // empty "before" and no "beforeVersionId".
        const Json before = p.values.value("no_rekening", Json::object());
        const std::string vid =
            pdSetValue(w, p, "no_rekening", "8880012345", "pending", "Karyawan", {}, evidence);
        Json item = {{"versionId", vid},
                     {"key", "no_rekening"},
                     {"label", "Nomor rekening"},
                     {"before", pdMask(before.value("value", ""))},
                     {"after", pdMask("8880012345")},
                     {"sensitive", true},
                     {"warnings", Json::array({"Nama pemilik rekening belum dicocokkan."})}};
        if (before.contains("versionId"))
            item["beforeVersionId"] = before["versionId"];
        w.requests.push_back({{"id", w.id("req-")},
                              {"sub", p.sub},
                              {"source", "employee"},
                              {"sourceLabel", "Karyawan"},
                              {"status", "pending"},
                              {"note", "Pindah rekening gaji."},
                              {"createdAt", demoNow()},
                              {"createdByName", p.name},
                              {"evidence",
                               {{"id", evidence},
                                {"name", "buku-tabungan.jpg"},
                                {"mime", "image/jpeg"},
                                {"docType", "buku_tabungan"},
                                {"versionNo", 1}}},
                              {"items", Json::array({item})}});
        // Needed because a pending version does not touch the values. If the person had no account
        // yet, this creates an entry without "value", which still counts as missing.
        p.values["no_rekening"]["status"] = "pending";
        p.values["no_rekening"]["pending"] = {{"display", pdMask("8880012345")},
                                              {"createdAt", demoNow()}};
        break;
    }
    // Walks from the end to find another person than above; if just one person has agreed, both
    // requests are theirs. The user is never picked, as her consent is still false here.
    for (auto it = w.people.rbegin(); it != w.people.rend(); ++it) {
        if (it->consent) {
            // The proposal lives in the version and the request alone. The person's field is not
            // marked, so the profile keeps its old status until HR decides.
            const std::string vid =
                pdSetValue(w, *it, "tempat_lahir", "Surabaya", "pending", "Impor arsip");
            w.requests.push_back(
                {{"id", w.id("req-")},
                 {"sub", it->sub},
                 {"source", "import"},
                 {"sourceLabel", "Impor arsip"},
                 {"status", "pending"},
                 {"note", ""},
                 {"createdAt", demoNow()},
                 {"items", Json::array({{{"versionId", vid},
                                         {"key", "tempat_lahir"},
                                         {"label", "Tempat lahir"},
                                         {"before", it->values["tempat_lahir"].value("value", "")},
                                         {"after", "Surabaya"}}})}});
            break;
        }
    }
    w.log("seed", "", "");
}

// The last path segment before suffix, percent-decoded ("/personal/hr/requests/<id>/approve").
std::string pdSegment(const QString &path, int fromEnd)
{
    // Split first, decoded afterwards, so an encoded slash stays inside its segment. For
    // "/personal/hr/requests/req-105/approve", 0 gives "approve" and 1 gives "req-105".
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    // A path that is too short gives an empty string, which the handlers then look up and answer
    // as not found.
    if (parts.size() <= fromEnd)
        return {};
    return QUrl::fromPercentEncoding(parts.at(parts.size() - 1 - fromEnd).toUtf8()).toStdString();
}

Json pdMe(PdWorld &w)
{
    PdPerson &me = w.self();
    Json consent = {
        {"accepted", me.consent},
        {"version", w.consentVersion},
        {"text", Json::array({"Data pribadi dipakai hanya untuk keperluan kepegawaian: "
                              "administrasi, payroll, BPJS dan pajak.",
                              "Nilai sensitif (NIK, rekening, NPWP) disimpan terenkripsi dan "
                              "hanya tampil lengkap setelah konfirmasi; setiap pembukaan "
                              "dicatat.",
                              "Anda dapat meminta perbaikan kapan saja; perubahan identitas "
                              "dan rekening diverifikasi HR."})}};
    // Profile and documents are withheld until the notice is accepted; the client has to load this
    // again after the consent call.
    if (!me.consent)
        return {{"consent", consent}, {"role", "employee"}};
    return {{"consent", consent},
            {"role", "employee"},
            {"profile", pdProfile(me)},
            {"documents", pdDocuments(me)}};
}

// Applies the changes of a body: "verify" fields wait for HR as one request, the rest apply now.
Json pdSubmit(PdWorld &w, PdPerson &p, const Json &body, bool hr)
{
    const std::string evidence = body.value("evidenceDocumentId", "");
    const std::string note = body.value("note", "");
    Json pendingItems = Json::array();
    Json requests = Json::array();
    // One body may mix both kinds of field. Direct ones are applied as the loop reaches them; the
    // others are gathered into a single request afterwards. Fields without a definition are
    // skipped silently.
    for (const Json &change : body.value("changes", Json::array())) {
        const std::string key = change.value("field", "");
        const std::string value = change.value("value", "");
        const PdFieldDef *def = pdField(key);
        if (!def)
            continue;
        // Copied before anything is stored, because the item has to show the old value next to the
        // new one.
        const Json before = p.values.value(key, Json::object());
        // HR's own changes need no second look, whatever the risk: they are stored as "approved"
        // with her as reviewer, and the field shows "verified". An employee's direct change ends
        // up as "saved".
        if (hr || std::string(def->risk) != "verify") {
            pdSetValue(w, p, key, value, hr ? "approved" : "applied", hr ? "HR" : "Karyawan",
                       hr ? w.meName : "", evidence);
            if (hr)
                w.log("hr_change", def->label, note);
            else
                w.log("change_applied", def->label, "");
            continue;
        }
        const std::string vid = pdSetValue(w, p, key, value, "pending", "Karyawan", {}, evidence);
        Json item = {{"versionId", vid},
                     {"key", key},
                     {"label", def->label},
                     {"before", def->sensitive ? pdMask(before.value("value", ""))
                                               : before.value("value", "")},
                     {"after", def->sensitive ? pdMask(value) : value},
                     {"sensitive", def->sensitive}};
        if (before.contains("versionId"))
            item["beforeVersionId"] = before["versionId"];
        pendingItems.push_back(item);
        // The waiting value is kept beside the one in force, which stays in "value" until the
        // decision. For a field that had no entry, this creates one without "value".
        p.values[key]["pending"] = {{"display", def->sensitive ? pdMask(value) : value},
                                    {"createdAt", demoNow()}};
        p.values[key]["status"] = "pending";
    }
    if (!pendingItems.empty()) {
        Json request = {{"id", w.id("req-")},     {"sub", p.sub},
                        {"source", "employee"},   {"sourceLabel", "Karyawan"},
                        {"status", "pending"},    {"note", note},
                        {"createdAt", demoNow()}, {"createdByName", p.name},
                        {"items", pendingItems}};
        if (!evidence.empty()) {
            // The evidence id names a document version, so the versions of each of the person's
            // documents are searched. An id that matches none leaves the request without
            // "evidence", though the stored versions keep it.
            for (const Json &d : p.documents) {
                for (const Json &v : d.value("versions", Json::array())) {
                    if (v.value("id", "") == evidence)
                        request["evidence"] = {{"id", evidence},
                                               {"name", v.value("name", "")},
                                               {"mime", v.value("mime", "")},
                                               {"docType", d.value("docType", "")},
                                               {"versionNo", v.value("versionNo", 1)}};
                }
            }
        }
        w.requests.push_back(request);
        w.log("change_submitted", "", "");
        requests.push_back({{"id", request["id"]}, {"status", "pending"}});
    } else {
        // Nothing waits, so the id is made for the reply alone: no request is stored, and the
        // queue will not show it. HR's changes end here too, as does a body without usable
        // changes.
        requests.push_back({{"id", w.id("req-")}, {"status", "applied"}});
    }
    return {{"ok", true}, {"requests", requests}};
}

// The caller must have checked that the request is still pending; deciding it again would
// overwrite the field a second time. The request and its versions stay stored with the outcome,
// which the history and the queue then show.
Json pdDecide(PdWorld &w, Json &r, bool approve, const std::string &reason)
{
    PdPerson *p = w.person(r.value("sub", ""));
    Json sync = Json::array();
    r["status"] = approve ? "approved" : "rejected";
    for (const Json &item : r["items"]) {
        const std::string key = item.value("key", "");
        // operator[] would create an empty version for an unknown id. The ids in the items come
        // from pdSetValue, so the entry exists.
        Json &version = w.versions[item.value("versionId", "")];
        version["status"] = approve ? "approved" : "rejected";
        version["reviewedByName"] = w.meName;
        if (!approve)
            version["reason"] = reason;
        if (!p)
            continue;
        // erase throws on a null value. The makers of both kinds of request leave an object under
        // this key, so there is an entry to erase from.
        p->values[key].erase("pending");
        if (approve) {
            // The value comes from the stored version, since the request item holds just display
            // text, masked for sensitive fields. Replacing the whole entry also clears an old
            // rejection.
            p->values[key] = {{"value", version.value("value", "")},
                              {"status", "verified"},
                              {"versionId", version.value("id", "")},
                              {"updatedAt", demoNow()},
                              {"sourceLabel", "Diverifikasi HR"}};
        } else {
            // The value in force before the proposal stays; just the status and the reason change.
            p->values[key]["status"] = "rejected";
            p->values[key]["rejected"] = {{"reason", reason}};
        }
    }
    if (approve) {
        // Hadiro does not answer for bank accounts in the demo: one target fails.
        const bool bank = r.dump().find("no_rekening") != std::string::npos;
        // The text of the whole request is searched, so one account number among several items is
        // enough. The seeded account change ends as "partial", the seeded import as "ok"; a
        // "partial" can be turned into "ok" by the resync path. A rejection returns an empty list
        // and sets no "syncStatus".
        sync = Json::array({{{"target", "VELTO ID"}, {"status", "ok"}},
                            {{"target", "Velto Center"}, {"status", "ok"}},
                            {{"target", "Hadiro"}, {"status", bank ? "failed" : "ok"}}});
        r["syncStatus"] = bank ? "partial" : "ok";
    }
    w.log(approve ? "request_approved" : "request_rejected", "", reason);
    return {{"ok", true}, {"sync", sync}};
}

} // namespace

void installDemoPersonal(test::FakeBackend &backend, const QString &dataDir)
{
    // Every path of the area asks for the signed-in user's token, as the company's server does.
    SignedInRoutes routes(backend);
    // The handlers capture this pointer by value, which keeps the world alive after this function
    // returns.
    auto w = std::make_shared<PdWorld>();
    const Json settings = readJsonFile(QDir(dataDir).filePath(u"personal.json"_s));
    w->hr = settings.value("hr", true);
    w->showcase = settings.value("showcase", true);
    const Json user =
        readJsonFile(QDir(dataDir).filePath(u"me.json"_s)).value("user", Json::object());
    // Identity and settings are taken over before pdSeed runs, because it reads me, meName and
    // showcase. Members missing from the files keep the defaults of PdWorld.
    w->me = user.value("sub", w->me);
    w->meName = user.value("name", w->meName);
    pdSeed(*w, readJsonFile(QDir(dataDir).filePath(u"people.json"_s)));

    const auto refuse = [](test::Responder &r) {
        r.json(403, {{"error", "Hanya HR yang dapat membuka data pribadi karyawan."}});
    };
    // HR's paths: refused for a user who is not HR.
    const auto hrOnly = [w, refuse](auto handler) {
        // The wrapper owns the Responder and lends it by reference, which is why HR handlers take
        // "Responder &" and the others take it by value. It keeps a copy of the handler, so
        // nothing in it refers to this function's locals.
        return [w, refuse, handler](const test::RecordedRequest &request, test::Responder r) {
            if (!w->hr) {
                refuse(r);
                return;
            }
            handler(request, r);
        };
    };

    routes.on("GET", u"/personal/me"_s,
              [w](const auto &, test::Responder r) { r.json(200, pdMe(*w)); });
    routes.on("POST", u"/personal/me/consent"_s,
              [w](const test::RecordedRequest &request, test::Responder r) {
                  // Accepting a notice that has since changed would not count as agreement to the
                  // new text, so the versions must match.
                  if (request.json().value("version", "") != w->consentVersion) {
                      r.json(409, {{"error", "Versi pemberitahuan sudah berubah."}});
                      return;
                  }
                  w->self().consent = true;
                  w->log("consent", "", "");
                  r.json(200, {{"ok", true}});
              });
    routes.on("POST", u"/personal/me/reveal"_s,
              [w](const test::RecordedRequest &request, test::Responder r) {
                  const Json body = request.json();
                  const std::string key = body.value("field", "");
                  const Json v = w->self().values.value(key, Json::object());
                  // A field that has just a waiting proposal has an entry but no "value", and is
                  // answered like an unknown one.
                  if (!v.contains("value")) {
                      r.json(404, {{"error", "Data tidak ditemukan."}});
                      return;
                  }
                  w->log("reveal", key, "");
                  // The account number comes back as "value" only; the others as "display".
                  if (key == "no_rekening")
                      r.json(200, {{"value", v["value"]}});
                  else
                      r.json(200, {{"display", v["value"]}});
              });
    routes.on("GET", u"/personal/me/history"_s,
              [w](const test::RecordedRequest &request, test::Responder r) {
                  const std::string field = request.query.queryItemValue(u"field"_s).toStdString();
                  r.json(200, {{"history", pdHistory(*w, w->self(), field)}});
              });
    routes.on("POST", u"/personal/me/changes"_s,
              [w](const test::RecordedRequest &request, test::Responder r) {
                  r.json(200, pdSubmit(*w, w->self(), request.json(), false));
              });
    // Shared by the user's and HR's upload paths; they differ in the person, the source and the
    // name on the version.
    const auto upload = [w](PdPerson &p, const test::RecordedRequest &request, test::Responder &r,
                            const std::string &source, const std::string &by) {
        std::string type = "lainnya";
        std::string label;
        std::string name = "berkas";
        std::string mime = "application/octet-stream";
        QByteArray bytes;
        // The parts may come in any order, so they are collected first and stored after the loop.
        // The defaults above hold for parts that are not sent.
        for (const auto &part : request.multipart()) {
            if (part.name == "docType")
                type = part.data.toStdString();
            else if (part.name == "label")
                label = part.data.toStdString();
            else if (part.name == "file") {
                name = part.filename.toStdString();
                mime = part.contentType.isEmpty() ? mime : part.contentType.toStdString();
                bytes = part.data;
            }
        }
        // Checked before pdAddDocument, so a refused upload leaves neither a document nor an audit
        // entry.
        if (bytes.isEmpty()) {
            r.json(422, {{"error", "Berkas kosong."}});
            return;
        }
        const std::string vid = pdAddDocument(*w, p, type, label, name, mime, bytes, source, by);
        w->log("document_upload", pdTypeLabel(type), "");
        r.json(200, {{"document", {{"id", vid}}}});
    };
    routes.on("POST", u"/personal/me/documents"_s,
              [w, upload](const test::RecordedRequest &request, test::Responder r) {
                  upload(w->self(), request, r, "upload", w->meName);
              });
    const auto content = [w](const std::string &vid, bool mine, test::Responder &r) {
        // HR may open any version, so the search matters for the user's path alone. There, someone
        // else's file gets the same 404 as one that does not exist.
        bool owned = !mine;
        for (const Json &d : w->self().documents) {
            for (const Json &v : d.value("versions", Json::array()))
                owned = owned || v.value("id", "") == vid;
        }
        if (!owned || !w->content.contains(vid)) {
            r.json(404, {{"error", "Dokumen tidak ditemukan."}});
            return;
        }
        r.bytes(200, w->content[vid]);
    };
    routes.onPrefix("GET", u"/personal/me/documents/"_s,
                    [content](const test::RecordedRequest &request, test::Responder r) {
                        // The version id is the segment before the last, so the path needs one
                        // more segment after it.
                        content(pdSegment(request.path, 1), true, r);
                    });

    // --- HR
    routes.on("GET", u"/personal/hr/summary"_s,
              hrOnly([w](const test::RecordedRequest &, test::Responder &r) {
                  int pending = 0;
                  int imports = 0;
                  // Imports are counted among the pending ones, not beside them: after seeding,
                  // with the two requests made, the figures are 2 and 1.
                  for (const Json &req : w->requests) {
                      if (req.value("status", "") != "pending")
                          continue;
                      ++pending;
                      imports += req.value("source", "") == "import" ? 1 : 0;
                  }
                  int complete = 0;
                  for (const PdPerson &p : w->people)
                      complete += pdProfile(p)["completeness"].value("percent", 0) >= 100;
                  r.json(200, {{"pending", pending},
                               {"complete", complete},
                               {"people", w->people.size()},
                               {"pendingImports", imports},
                               {"security", {{"productionKeys", true}}}});
              }));
    routes.on("GET", u"/personal/hr/queue"_s,
              hrOnly([w](const test::RecordedRequest &request, test::Responder &r) {
                  const std::string status =
                      request.query.queryItemValue(u"status"_s).toStdString();
                  Json list = Json::array();
                  // Walked backwards for the newest first. "all" lists each request; any other
                  // text must equal the status exactly, so a call without "status" gets an empty
                  // list.
                  for (auto it = w->requests.rbegin(); it != w->requests.rend(); ++it) {
                      if (status == "all" || it->value("status", "") == status)
                          list.push_back(pdRequestJson(*w, *it));
                  }
                  r.json(200, {{"requests", list}});
              }));
    routes.on(
        "GET", u"/personal/hr/people"_s,
        hrOnly([w](const test::RecordedRequest &request, test::Responder &r) {
            const QString q = request.query.queryItemValue(u"q"_s, QUrl::FullyDecoded).toLower();
            const std::string filter = request.query.queryItemValue(u"filter"_s).toStdString();
            Json list = Json::array();
            for (const PdPerson &p : w->people) {
                const int percent = pdProfile(p)["completeness"].value("percent", 0);
                int pending = 0;
                // Counts fields marked as pending, not requests: a person with two waiting fields
                // in one request shows 2, and the seeded import proposal shows 0.
                for (const auto &[key, v] : p.values.items())
                    pending += v.value("status", "") == "pending";
                // Name, email and code are searched as one lower-case text, so any part of them
                // matches in either case.
                const QString text =
                    QString::fromStdString(p.name + " " + p.email + " " + p.code).toLower();
                if (!q.isEmpty() && !text.contains(q))
                    continue;
                // Each filter names whom it leaves out. An empty or unknown filter excludes
                // nobody.
                if ((filter == "internal" && !p.internal) || (filter == "project" && p.internal) ||
                    (filter == "incomplete" && percent >= 100) ||
                    (filter == "pending" && pending == 0))
                    continue;
                Json row = {
                    {"sub", p.sub},         {"name", p.name},          {"internal", p.internal},
                    {"consent", p.consent}, {"completeness", percent}, {"pending", pending}};
                if (!p.code.empty())
                    row["code"] = p.code;
                list.push_back(row);
            }
            r.json(200, {{"people", list}});
        }));
    routes.onPrefix(
        "GET", u"/personal/hr/people/"_s,
        hrOnly([w](const test::RecordedRequest &request, test::Responder &r) {
            PdPerson *p = w->person(pdSegment(request.path, 0));
            if (!p) {
                r.json(404, {{"error", "Karyawan tidak ditemukan."}});
                return;
            }
            // Logged after the person is found, so a failed lookup leaves no trace in the audit.
            w->log("profile_view", "", "");
            r.json(200, {{"person", {{"sub", p->sub}, {"name", p->name}, {"consent", p->consent}}},
                         {"profile", pdProfile(*p)},
                         {"documents", pdDocuments(*p)},
                         {"history", pdHistory(*w, *p, {})}});
        }));
    routes.onPrefix("POST", u"/personal/hr/people/"_s,
                    hrOnly([w, upload](const test::RecordedRequest &request, test::Responder &r) {
                        // The sub is the segment before the last: "/documents" at the end means an
                        // upload, any other ending a set of changes that applies at once.
                        PdPerson *p = w->person(pdSegment(request.path, 1));
                        if (!p) {
                            r.json(404, {{"error", "Karyawan tidak ditemukan."}});
                            return;
                        }
                        if (request.path.endsWith(u"/documents"_s))
                            upload(*p, request, r, "hr", w->meName);
                        else
                            r.json(200, pdSubmit(*w, *p, request.json(), true));
                    }));
    routes.onPrefix(
        "GET", u"/personal/hr/requests/"_s,
        hrOnly([w](const test::RecordedRequest &request, test::Responder &r) {
            Json *req = w->request(pdSegment(request.path, 0));
            if (!req) {
                r.json(404, {{"error", "Pengajuan tidak ditemukan."}});
                return;
            }
            w->log("request_view", "", "");
            // The profile is sent as it stands now, beside the "before" texts fixed when the
            // request was made; the two differ if the field has changed since.
            const PdPerson *p = w->person(req->value("sub", ""));
            r.json(200,
                   {{"request", pdRequestJson(*w, *req)},
                    {"current", {{"sections", p ? pdProfile(*p)["sections"] : Json::array()}}}});
        }));
    routes.onPrefix("POST", u"/personal/hr/requests/"_s,
                    hrOnly([w](const test::RecordedRequest &request, test::Responder &r) {
                        Json *req = w->request(pdSegment(request.path, 1));
                        const std::string action = pdSegment(request.path, 0);
                        if (!req) {
                            r.json(404, {{"error", "Pengajuan tidak ditemukan."}});
                            return;
                        }
                        // Must come before the test for "pending": a resync concerns a request
                        // that is already decided and would otherwise be refused with 409.
                        if (action == "resync") {
                            (*req)["syncStatus"] = "ok";
                            w->log("sync", "", "");
                            r.json(200, {{"ok", true}});
                            return;
                        }
                        // Keeps a second decision, from another window for example, from
                        // overwriting the first.
                        if (req->value("status", "") != "pending") {
                            r.json(409, {{"error", "Pengajuan sudah diputuskan."}});
                            return;
                        }
                        // The body is read for a rejection alone; the other case passes an empty
                        // reason on, which the audit then leaves out.
                        const std::string reason =
                            action == "reject" ? request.json().value("reason", "") : std::string();
                        r.json(200, pdDecide(*w, *req, action == "approve", reason));
                    }));
    routes.onPrefix("POST", u"/personal/hr/documents/"_s,
                    hrOnly([w](const test::RecordedRequest &request, test::Responder &r) {
                        const std::string id = pdSegment(request.path, 1);
                        const std::string reason = request.json().value("reason", "");
                        for (PdPerson &p : w->people) {
                            for (Json &d : p.documents) {
                                if (d.value("id", "") != id)
                                    continue;
                                // Marked and not removed: the bytes remain in content and the
                                // versions can still be opened, while pdAddDocument stops adding
                                // to this document.
                                d["archived"] = true;
                                for (Json &v : d["versions"]) {
                                    v["status"] = "archived";
                                    v["archiveReason"] = reason;
                                }
                                w->log("document_archived", d.value("typeLabel", ""), reason);
                                r.json(200, {{"ok", true}});
                                return;
                            }
                        }
                        r.json(404, {{"error", "Dokumen tidak ditemukan."}});
                    }));
    routes.onPrefix("GET", u"/personal/hr/documents/"_s,
                    hrOnly([content](const test::RecordedRequest &request, test::Responder &r) {
                        content(pdSegment(request.path, 1), false, r);
                    }));
    routes.onPrefix("POST", u"/personal/hr/versions/"_s,
                    hrOnly([w](const test::RecordedRequest &request, test::Responder &r) {
                        const std::string id = pdSegment(request.path, 1);
                        // Tested first because operator[] on the map would create an empty version
                        // for an unknown id.
                        if (!w->versions.contains(id)) {
                            r.json(404, {{"error", "Versi tidak ditemukan."}});
                            return;
                        }
                        Json &v = w->versions[id];
                        // Changes the stored version and with it the history. The person's field
                        // and any request that names the version keep their state.
                        v["status"] = "cancelled";
                        v["reason"] = request.json().value("reason", "");
                        w->log("version_cancelled", v.value("label", ""), v.value("reason", ""));
                        r.json(200, {{"ok", true}});
                    }));
    routes.on("POST", u"/personal/hr/reveal"_s,
              hrOnly([w](const test::RecordedRequest &request, test::Responder &r) {
                  const Json body = request.json();
                  const std::string id = body.value("versionId", "");
                  // The reason is measured in bytes, so "audit" with its five is just enough. An
                  // unknown version and a short reason get the same answer.
                  if (!w->versions.contains(id) || body.value("reason", "").size() < 5) {
                      r.json(422, {{"error", "Versi atau alasan tidak sah."}});
                      return;
                  }
                  const Json &v = w->versions[id];
                  // The entry is written before the value goes out, so each reveal that is
                  // answered is on record together with its reason.
                  w->log("reveal", v.value("label", ""), body.value("reason", ""));
                  r.json(200, {{"display", v.value("value", "")}});
              }));
    routes.on("GET", u"/personal/hr/audit"_s,
              hrOnly([w](const test::RecordedRequest &, test::Responder &r) {
                  r.json(200, {{"entries", w->audit}});
              }));
    routes.on("GET", u"/personal/hr/export.csv"_s,
              hrOnly([w](const test::RecordedRequest &request, test::Responder &r) {
                  // The client writes a space as "+" in this query, as forms do.
                  const std::string reason =
                      request.query.queryItemValue(u"reason"_s, QUrl::FullyDecoded)
                          .replace(u'+', u' ')
                          .toStdString();
                  // Measured after the plus signs have become spaces, and before anything is
                  // logged or collected.
                  if (reason.size() < 5) {
                      r.json(422, {{"error", "Tuliskan keperluan ekspor."}});
                      return;
                  }
                  w->log("export", "", reason);
                  QByteArray csv = "nama,kode,bank,no_rekening,npwp\n";
                  // Lists everyone, with or without consent. Columns stay empty where a value is
                  // missing, the bank appears as its stored value "bca" and not its label, and an
                  // account number that waits for HR does not show: the old one does.
                  for (const PdPerson &p : w->people) {
                      csv += QByteArray::fromStdString(
                          p.name + "," + p.code + "," +
                          p.values.value("bank_nama", Json::object()).value("value", "") + "," +
                          p.values.value("no_rekening", Json::object()).value("value", "") + "," +
                          p.values.value("npwp", Json::object()).value("value", "") + "\n");
                  }
                  r.bytes(200, csv, "text/csv; charset=utf-8");
              }));
}

} // namespace velto::demo
