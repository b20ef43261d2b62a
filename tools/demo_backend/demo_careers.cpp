/*
 * Keeps the demo's recruitment records in one in-memory CareersWorld and serves the job board from
 * it, along with the text, date and lookup helpers that the admin handlers share.
 * installDemoCareers fills the world from careers.json and people.json first, then passes the same
 * shared pointer to the board routes and to careersInstallAdmin, so an application posted on the
 * board turns up in the recruiters' list. Records are plain Json: ids are compared as text through
 * careersText, and times are UTC strings whose text order is their time order.
 */
#include "tools/demo_backend/demo_careers.h"

#include "tools/demo_backend/demo_careers_world.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_me.h"
#include "tools/demo_backend/demo_routes.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QFile>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace velto::demo {

using core::Json;
using test::RecordedRequest;
using test::Responder;

// A moment `days` from now at hh:mm local time, as the server writes it ("yyyy-MM-dd hh:mm:ss",
// UTC).
std::string careersAt(int days, int hour, int minute)
{
    // The moment is built in local time and converted last, so the UTC date can differ from the
    // local one: at UTC+7, local 00:00 is written as 17:00 of the day before. The fields have
    // fixed width and run from year to second, which is what lets the handlers compare and sort
    // these strings directly.
    const QDateTime local(demoToday().addDays(days), QTime(hour, minute));
    return local.toUTC().toString(u"yyyy-MM-dd HH:mm:ss"_s).toStdString();
}

// Reads a field as text whatever its JSON type: a missing or null field gives "", a string comes
// back without quotes, and another value is dumped, so 12 and "12" both give "12". Id comparisons
// rely on this, since seed data and request bodies may hold ids as numbers or as strings.
std::string careersText(const Json &map, const char *key)
{
    const auto it = map.find(key);
    if (it == map.end() || it->is_null())
        return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

std::string careersEmail(const std::string &name)
{
    // "Ana B" gives "ana.b" before the domain. The cast to unsigned char is needed because
    // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
    // letters.
    std::string email;
    for (const char c : name)
        email += c == ' ' ? '.' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return email + "@demo.invalid";
}

// Finds a posting by id or by slug, the first match winning, so board paths and seed references
// can use either. The pointer refers into world.jobs and is invalid once that array grows; null
// means no such posting, and callers must check it.
Json *careersJob(CareersWorld &world, const std::string &id)
{
    for (Json &job : world.jobs) {
        if (careersText(job, "id") == id || careersText(job, "slug") == id)
            return &job;
    }
    return nullptr;
}

// Matches on the id, not on the "kode". The result points into world.applicants, so changes
// through it are kept, but it must not be held across a push_back to that array.
Json *careersApplicant(CareersWorld &world, const std::string &id)
{
    for (Json &a : world.applicants) {
        if (careersText(a, "id") == id)
            return &a;
    }
    return nullptr;
}

// Puts the event at the front, which keeps the timeline newest first, and moves updated_at along
// with it. The applicant must already have an "events" array, as both places that create
// applicants give it: inserting into a null value throws.
void careersLog(const CareersWorld &world, Json &applicant, const std::string &type,
                const std::string &text)
{
    applicant["events"].insert(applicant["events"].begin(), Json({{"type", type},
                                                                  {"detail", text},
                                                                  {"created_at", demoNow()},
                                                                  {"actor", world.meName}}));
    applicant["updated_at"] = demoNow();
}

// The job record with its counts, as the admin lists it.
Json careersJobView(const CareersWorld &world, const Json &job)
{
    // Works on a copy, so the counts and links below are computed for the answer and do not end up
    // in the stored posting.
    Json view = job;
    Json stages = Json::object();
    int count = 0;
    Json upcoming = Json::array();
    for (const Json &a : world.applicants) {
        if (careersText(a, "job_id") != careersText(job, "id"))
            continue;
        ++count;
        const std::string stage = careersText(a, "stage");
        // A stage gets a key at its first applicant, so stages without applicants are absent
        // rather than 0. Two "baru" and one "interview" give {"baru": 2, "interview": 1} and an
        // applicant_count of 3.
        stages[stage] = stages.value(stage, 0) + 1;
        // next_interview_at is what marks an applicant as having a session ahead. last_round is
        // read with it, so code that sets one has to set the other, as seeding and the interview
        // action do.
        if (!careersText(a, "next_interview_at").empty())
            upcoming.push_back({{"applicant_id", a["id"]},
                                {"nama", a["nama"]},
                                {"scheduled_at", a["next_interview_at"]},
                                {"kind", a["last_round"]}});
    }
    view["stages"] = stages;
    view["applicant_count"] = count;
    view["upcoming_interviews"] = upcoming;
    // The stored poster fields are dropped from the copy and replaced by one "poster" object,
    // which is present only when has_poster is true. Without poster_meta the defaults below
    // describe the poster, dated by the posting's creation.
    view.erase("has_poster");
    view.erase("poster_meta");
    if (job.value("has_poster", false)) {
        Json poster = job.value("poster_meta", Json({{"updated_at", careersText(job, "created_at")},
                                                     {"width", 1080},
                                                     {"height", 1350},
                                                     {"template", "editorial"},
                                                     {"variant", "ink"},
                                                     {"format", "ig"}}));
        poster["url"] = "https://karir.demo.invalid/poster/" + careersText(job, "slug") + ".png";
        view["poster"] = poster;
    }
    view["public_url"] = "https://karir.demo.invalid/lowongan/" + careersText(job, "slug");
    view["published"] = careersText(job, "status") == "tayang";
    return view;
}

// The applicant as the list shows it (the full record carries more).
Json careersApplicantRow(const Json &a)
{
    Json row = Json::object();
    for (const char *key :
         {"id", "kode", "nama", "stage", "ai_score", "rating", "next_interview_at", "job_id",
          "job_title", "domisili", "created_at", "pernah_di_velto", "last_round", "has_cv"}) {
        // Absent and null values are left out, so a row without ai_score means the applicant has
        // no score yet, which differs from a score of 0.
        if (a.contains(key) && !a[key].is_null())
            row[key] = a[key];
    }
    return row;
}

// Copies a fixed list of fields, so anything else on the record, such as its counts or poster
// data, stays off the board. A new field has to be added to this list to be visible there. The
// status itself is not sent; it is reduced to is_open.
Json careersPublicJob(const Json &job)
{
    Json out = Json::object();
    for (const char *key : {"id",           "slug",        "title",       "position",
                            "department",   "summary",     "description", "responsibilities",
                            "requirements", "benefits",    "locations",   "employment_type",
                            "work_mode",    "level",       "salary_min",  "salary_max",
                            "salary_type",  "salary_note", "closes_at",   "quota"}) {
        if (job.contains(key))
            out[key] = job[key];
    }
    out["is_open"] = careersText(job, "status") == "tayang";
    return out;
}

namespace {

// True for open ("tayang") and closed ("ditutup") postings. A posting in another status is
// answered as not found when read by its path.
bool careersOnBoard(const Json &job)
{
    const std::string status = careersText(job, "status");
    return status == "tayang" || status == "ditutup";
}

Json careersOwnApplications(const CareersWorld &world)
{
    return world.applications;
}

// Fills an empty world in a fixed order: postings first, because applicants and the user's own
// applications look up titles and slugs in them through careersJob. Day offsets in the data become
// dates relative to today, so the demo does not age. The const lookups need "jobs", "applicants",
// "own_applications" and the cast's "people" to be present.
void careersSeed(CareersWorld &world, const Json &data, const Json &people)
{
    world.role = data.value("role", "hrd");
    for (const Json &job : data["jobs"]) {
        Json record = job;
        // closes_in is a day offset that means something only while seeding; the record keeps the
        // resulting closes_at instead, with 30 as the offset when none is given.
        record.erase("closes_in");
        record["closes_at"] = demoDay(job.value("closes_in", 30));
        record["created_at"] = careersAt(-35, 9);
        record["has_poster"] = true;
        world.jobs.push_back(std::move(record));
    }
    // The cast is indexed by name to give applicants their phone and city; with a repeated name
    // the later person wins.
    std::map<std::string, Json> cast;
    for (const Json &p : people["people"])
        cast[p.value("name", "")] = p;
    int n = 0;
    for (const Json &seed : data["applicants"]) {
        const std::string name = seed.value("name", "");
        // A name outside the cast gives an empty object, so the value() calls below fall back to
        // the default phone and city.
        const Json person = cast.count(name) ? cast[name] : Json::object();
        const Json *job = careersJob(world, seed.value("job", ""));
        Json a = Json::object();
        a["id"] = std::to_string(world.nextApplicant++);
        a["kode"] = "LMR-" + std::to_string(4001 + n);
        a["nama"] = name;
        a["email"] = careersEmail(name);
        a["no_wa"] = person.value("phone", "0812-0000-0000");
        a["domisili"] = person.value("city", "Jakarta");
        a["stage"] = seed.value("stage", "baru");
        // The "score" key must be present in the seed; null stands for an applicant not screened
        // yet, who then gets neither ai_score nor the "ai" report.
        if (!seed["score"].is_null()) {
            const int score = seed["score"].get<int>();
            a["ai_score"] = score;
            // The recommendation follows from the score: 70 and up gives "lanjut", 50 to 69
            // "pertimbangan", lower "tolak". So 70 passes, 69 is to be considered and 49 is turned
            // down.
            a["ai"] = {{"score", score},
                       {"rekomendasi", score >= 70   ? "lanjut"
                                       : score >= 50 ? "pertimbangan"
                                                     : "tolak"},
                       {"screened_at", careersAt(-seed.value("days", 0), 12)},
                       {"summary", "Pengalaman relevan dengan kebutuhan posisi."},
                       {"kekuatan", Json::array({"Teliti", "Pengalaman administrasi projek"})},
                       {"risiko", Json::array({"Belum pernah memakai sistem arsip digital"})}};
        }
        if (seed.contains("rating"))
            a["rating"] = seed["rating"];
        a["job_id"] = seed.value("job", "");
        a["job_title"] = job ? (*job)["title"] : Json("Lowongan");
        // The hour runs from 08:15 to 15:15 by position, then starts over: n = 0 gives 08:15, n =
        // 7 gives 15:15, n = 8 gives 08:15 again. This spreads applicants of the same day, so
        // sorting by time has an order to show.
        a["created_at"] = careersAt(-seed.value("days", 0), 8 + n % 8, 15);
        a["updated_at"] = a["created_at"];
        a["pernah_di_velto"] = seed.value("alumni", false) ? 1 : 0;
        a["has_cv"] = true;
        a["pendidikan"] = "S1 Administrasi";
        a["pengalaman"] = "2 tahun staf administrasi projek";
        // The first of every three applicants has a portfolio link; the others get an empty
        // string, so the field is present either way.
        a["portofolio_link"] =
            n % 3 == 0 ? "https://portofolio.demo.invalid/" + careersText(a, "id") : "";
        a["wa_number"] = a["no_wa"];
        a["sumber"] = "web";
        a["posisi_dilamar"] = a["job_title"];
        a["ekspektasi_gaji"] = "Rp6.000.000";
        a["status_url"] = "https://karir.demo.invalid/status/" + careersText(a, "kode");
        a["admin_url"] = "https://karir.demo.invalid/admin/pelamar/" + careersText(a, "id");
        a["notes"] = "";
        a["interviews"] = Json::array();
        a["events"] = Json::array(
            {{{"type", "created"}, {"detail", "Lamaran masuk"}, {"created_at", a["created_at"]}}});
        // A seeded round fills three places that belong together: last_round, next_interview_at
        // and a session in "interviews" with the same time. Odd positions are held at the office
        // with a location and no link, even ones online with a link and no location.
        if (seed.contains("round")) {
            a["last_round"] = seed["round"];
            const std::string at = careersAt(seed.value("interview_in", 1), 10);
            a["next_interview_at"] = at;
            a["interviews"].push_back(
                {{"id", std::to_string(world.nextInterview++)},
                 {"kind", seed["round"]},
                 {"status", "dijadwalkan"},
                 {"scheduled_at", at},
                 {"duration_min", 60},
                 {"mode", n % 2 ? "offline" : "online"},
                 {"location", n % 2 ? "Kantor Pusat Jakarta" : ""},
                 {"join_url",
                  n % 2 ? "" : "https://meet.demo.invalid/rekrut-" + careersText(a, "id")},
                 {"interviewer", "Dewi Contoh"}});
        }
        world.applicants.push_back(std::move(a));
        ++n;
    }
    // The user's own applications are kept apart from world.applicants and carry the code, posting
    // and stage the board shows. An unknown posting leaves slug and title empty instead of
    // dropping the entry.
    for (const Json &own : data["own_applications"]) {
        const Json *job = careersJob(world, own.value("job", ""));
        world.applications.push_back({{"kode", own["kode"]},
                                      {"job_id", own["job"]},
                                      {"job_slug", job ? (*job)["slug"] : Json("")},
                                      {"job_title", job ? (*job)["title"] : Json("")},
                                      {"stage", own["stage"]},
                                      {"created_at", careersAt(-own.value("days", 1), 9)},
                                      {"updated_at", careersAt(-1, 14)}});
    }
    world.savedCv = data.value("saved_cv", Json::object());
}

} // namespace

// The part of a path after prefix, decoded ("" when the path does not start with it).
std::string careersRest(const RecordedRequest &request, const QString &prefix)
{
    if (!request.path.startsWith(prefix))
        return {};
    // Decoding happens after the prefix is cut off, so the prefix is compared with the path as the
    // request holds it.
    return QUrl::fromPercentEncoding(request.path.mid(prefix.size()).toUtf8()).toStdString();
}

namespace {

// The handlers capture the shared pointer by value, which keeps the world alive as long as the
// backend holds them, and they read it at request time, so changes made in between are visible.
void careersInstallBoard(test::FakeBackend &backend, const std::shared_ptr<CareersWorld> &world)
{
    // The board lists the postings still open; a closed one stays readable from an application
    // made to it.
    backend.on("GET", u"/jobs"_s, [world](const RecordedRequest &, Responder r) {
        Json jobs = Json::array();
        for (const Json &job : world->jobs) {
            if (careersText(job, "status") == "tayang")
                jobs.push_back(careersPublicJob(job));
        }
        r.json(200, {{"jobs", jobs},
                     {"applications", careersOwnApplications(*world)},
                     {"cv", world->savedCv}});
    });
    backend.onPrefix("GET", u"/jobs/"_s, [world](const RecordedRequest &request, Responder r) {
        const std::string slug = careersRest(request, u"/jobs/"_s);
        const Json *job = careersJob(*world, slug);
        // Closed postings pass here although the list leaves them out; an unknown slug and a
        // posting in any other status get the same 404.
        if (!job || !careersOnBoard(*job)) {
            r.json(404, {{"error", "Lowongan tidak ditemukan"}});
            return;
        }
        // Stays an empty object when the user has not applied to this posting, so the key is
        // present in the answer in both cases.
        Json application = Json::object();
        for (const Json &a : world->applications) {
            if (careersText(a, "job_id") == careersText(*job, "id"))
                application = a;
        }
        r.json(200, {{"job", careersPublicJob(*job)},
                     {"application", application},
                     {"cv", world->savedCv}});
    });
    backend.onPrefix("POST", u"/jobs/"_s, [world](const RecordedRequest &request, Responder r) {
        std::string slug = careersRest(request, u"/jobs/"_s);
        // "/apply" is six characters long. The length test comes first because size() - 6 would
        // wrap around on a shorter text and substr would throw. "staf-gudang/apply" leaves
        // "staf-gudang" after the resize.
        if (slug.size() < 6 || slug.substr(slug.size() - 6) != "/apply") {
            r.json(404, {{"error", "not found"}});
            return;
        }
        slug.resize(slug.size() - 6);
        Json *job = careersJob(*world, slug);
        // Unlike reading, applying needs an open posting; an unknown one gets the same 409 as a
        // closed one.
        if (!job || careersText(*job, "status") != "tayang") {
            r.json(409, {{"error", "Lowongan sudah ditutup"}});
            return;
        }
        std::map<std::string, std::string> fields;
        bool hasFile = false;
        // A part with a filename is an upload, the rest are form fields. An empty "cv" file counts
        // as no file, and the upload's content is not stored.
        for (const RecordedRequest::Part &part : request.multipart()) {
            if (part.filename.isEmpty())
                fields[part.name.toStdString()] = part.data.toStdString();
            else if (part.name == "cv")
                hasFile = !part.data.isEmpty();
        }
        // The duplicate test comes before the field checks, so applying again answers 200 with the
        // existing code even when the new form is incomplete, and no second applicant is added.
        for (const Json &a : world->applications) {
            if (careersText(a, "job_id") == careersText(*job, "id")) {
                r.json(200, {{"duplicate", true}, {"kode", a["kode"]}});
                return;
            }
        }
        // Indexing the map yields "" for a field that was not sent, so a missing number fails like
        // a short one. The length in characters is what counts: 8 are refused, 9 pass.
        if (fields["no_wa"].size() < 9) {
            r.json(422, {{"error", "Nomor WhatsApp tidak valid"}});
            return;
        }
        // Either a non-empty upload or use_saved_cv set to "1" satisfies the CV requirement.
        if (!hasFile && fields["use_saved_cv"] != "1") {
            r.json(422, {{"error", "CV wajib dilampirkan"}});
            return;
        }
        const std::string kode = "LMR-" + std::to_string(world->nextCode++);
        Json a = Json::object();
        a["id"] = std::to_string(world->nextApplicant++);
        a["kode"] = kode;
        a["nama"] = world->meName;
        a["email"] = world->meEmail;
        a["no_wa"] = fields["no_wa"];
        a["domisili"] = fields.count("domisili") ? fields["domisili"] : "Jakarta";
        a["pengalaman"] = fields["pengalaman"];
        a["catatan"] = fields["catatan"];
        a["stage"] = "baru";
        a["job_id"] = (*job)["id"];
        a["job_title"] = (*job)["title"];
        a["created_at"] = demoNow();
        a["updated_at"] = demoNow();
        a["pernah_di_velto"] = 1;
        a["has_cv"] = true;
        a["notes"] = "";
        a["wa_number"] = fields["no_wa"];
        a["sumber"] = "aplikasi";
        a["interviews"] = Json::array();
        a["events"] = Json::array(
            {{{"type", "created"}, {"detail", "Lamaran masuk"}, {"created_at", demoNow()}}});
        // The application is stored twice: the full record for the recruiters, and a short one
        // with the same code for the board, where the duplicate test above finds it next time.
        world->applicants.push_back(a);
        world->applications.push_back({{"kode", kode},
                                       {"job_id", (*job)["id"]},
                                       {"job_slug", (*job)["slug"]},
                                       {"job_title", (*job)["title"]},
                                       {"stage", "baru"},
                                       {"created_at", demoNow()}});
        r.json(200, {{"duplicate", false}, {"kode", kode}});
    });
}

} // namespace

// The signed-in user's name and email are set on the world before any route exists, since
// applications and log entries are written in that name.
void installDemoCareers(test::FakeBackend &backend, const QString &dataDir)
{
    auto world = std::make_shared<CareersWorld>();
    const DemoMe me = loadDemoMe(dataDir);
    world->meName = me.name;
    world->meEmail = me.email;
    careersSeed(*world, readJsonFile(QDir(dataDir).filePath(u"careers.json"_s)),
                readJsonFile(QDir(dataDir).filePath(u"people.json"_s)));
    QFile poster(QDir(dataDir).filePath(u"chat_photo.png"_s));
    // A poster image that cannot be opened is not an error: defaultPoster keeps its initial value
    // and the routes are installed all the same.
    if (poster.open(QIODevice::ReadOnly))
        world->defaultPoster = poster.readAll();
    careersInstallBoard(backend, world);
    careersInstallAdmin(backend, world);
}

} // namespace velto::demo
