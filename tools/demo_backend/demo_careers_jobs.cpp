// The recruiters' job postings: one posting with its counts, the editor's create and update, the
// status moves, copies, deletions, the poster and the writing assistant's drafts.
#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_careers_world.h"
#include "tools/demo_backend/demo_dates.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::demo {

namespace {

using core::Json;
using test::RecordedRequest;
using test::Responder;

// The server's own inclusive-language findings: what it looks for, how it names it, the hint.
struct CareersFinding
{
    // A regular expression in UTF-8, matched without regard to case; an entry adds at most one
    // finding, however often its words occur.
    const char *pattern;
    const char *label;
    const char *hint;
};

// Runs the rules over the posting's texts joined into one, so findings come in table order rather
// than in the order of the fields. A posting with nothing to report gives an empty array, not
// null. A description "Usia maks 30 tahun" yields the label "Batas usia" with the match "Usia
// maks".
Json careersFindings(const Json &job)
{
    static const CareersFinding findings[] = {
        {R"(\b(usia|umur)\b[^.\n]{0,30}\b(maks|maksimal|max|min|minimal)\b)", "Batas usia",
         "nilai kemampuan & pengalaman, bukan umur"},
        {R"(\b(pria|wanita|laki-laki|perempuan)\b)", "Jenis kelamin",
         "hapus kecuali diwajibkan hukum/K3"},
        {R"(penampilan menarik|good looking|cantik|tampan)", "Penampilan",
         "gunakan \"berpenampilan rapi dan profesional\""},
        {R"((belum|tidak) menikah|\blajang\b)", "Status pernikahan",
         "tidak relevan dengan kemampuan kerja"}};
    // The line break after a field keeps its last word apart from the next field's first one. The
    // age rule does not reach over a line break or a full stop, so "usia" in the summary and
    // "minimal" in the requirements do not pair up.
    QString text;
    for (const char *key :
         {"title", "summary", "description", "responsibilities", "requirements", "benefits"})
        text += QString::fromStdString(careersText(job, key)) + u'\n';
    Json out = Json::array();
    for (const CareersFinding &f : findings) {
        const QRegularExpression rule(QString::fromUtf8(f.pattern),
                                      QRegularExpression::CaseInsensitiveOption);
        // match() stops at the first hit: a text with "pria" and later "wanita" reports just
        // "pria".
        const QRegularExpressionMatch m = rule.match(text);
        if (m.hasMatch())
            out.push_back(
                {{"label", f.label}, {"match", m.captured().toStdString()}, {"hint", f.hint}});
    }
    return out;
}

// Keeps letters and digits in lower case, turns a run of other characters into one hyphen, then
// tries suffixes until no posting in the world has the result. "Staf Arsip (K3)" becomes
// "staf-arsip-k3", or "staf-arsip-k3-2" when that is taken.
std::string careersSlug(const CareersWorld &world, const std::string &title)
{
    std::string base;
    for (const char c : title) {
        // The cast is needed because a byte of a UTF-8 letter can be negative as a plain char, and
        // isalnum and tolower are undefined for such values.
        if (std::isalnum(static_cast<unsigned char>(c)))
            base += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else if (!base.empty() && base.back() != '-')
            base += '-';
    }
    while (!base.empty() && base.back() == '-')
        base.pop_back();
    // A title without a usable character, such as "!!!", would otherwise give an empty slug.
    if (base.empty())
        base = "lowongan";
    std::string slug = base;
    // The count starts at 2 because the bare base stands for the first posting. The list is
    // searched again for each new suffix.
    for (int n = 2; std::any_of(world.jobs.begin(), world.jobs.end(),
                                [&](const Json &j) { return careersText(j, "slug") == slug; });
         ++n)
        slug = base + "-" + std::to_string(n);
    return slug;
}

// The editor's fields as the job keeps them (amounts as numbers, empty texts left out).
void careersApplyFields(Json &job, const Json &body)
{
    for (const auto &[key, value] : body.items()) {
        // These keys are not taken over as they come: the id is given out by careersCreateJob, and
        // the status is derived from "published" by the callers after this function returns.
        if (key == "published" || key == "id" || key == "status")
            continue;
        const bool amount =
            key == "salary_min" || key == "salary_max" || key == "quota" || key == "id_proyek";
        // An amount sent as text is stored as a number when it is digits throughout, so "5000000"
        // becomes 5000000. An empty text, or one like "5.000.000" or "-1", removes the field
        // instead. An amount that is already a JSON number skips this branch and is stored as it
        // is.
        if (amount && value.is_string()) {
            const std::string digits = value.get<std::string>();
            if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
                job.erase(key);
            else
                job[key] = std::stoll(digits);
            continue;
        }
        // An empty text clears a field, which is how an edit removes one; a key the body leaves
        // out keeps its old value.
        if (value.is_string() && value.get<std::string>().empty())
            job.erase(key);
        else
            job[key] = value;
    }
    // Set after the loop, so it replaces an "updated_at" that came with the body; an empty body
    // moves it too.
    job["updated_at"] = demoNow();
}

// The warnings are worked out anew from the stored job for each answer, so they follow its latest
// edit and are not kept in the record.
Json careersJobAnswer(const CareersWorld &world, const Json &job)
{
    Json view = careersJobView(world, job);
    view["warnings"] = careersFindings(job);
    return view;
}

void careersCreateJob(CareersWorld &world, const RecordedRequest &request, Responder r)
{
    const Json body = request.json();
    // A title that is missing, null or empty is refused before the counter moves, so a refused
    // request uses up no id.
    if (careersText(body, "title").empty()) {
        r.json(422, {{"error", "Judul lowongan wajib diisi."}});
        return;
    }
    Json job = Json::object();
    job["id"] = std::to_string(world.nextJob++);
    // The job is not in world.jobs yet, so its slug is compared with the other postings and not
    // with itself.
    job["slug"] = careersSlug(world, careersText(body, "title"));
    // Applied before the status and the two "created" fields are set, so those win over values of
    // the same name in the body.
    careersApplyFields(job, body);
    job["status"] = body.value("published", false) ? "tayang" : "draf";
    job["created_at"] = demoNow();
    job["created_by"] = world.meName;
    world.jobs.push_back(job);
    r.json(200, {{"id", job["id"]}, {"warnings", careersFindings(job)}});
}

// POST /careers/admin/jobs/<id>/<action>: status, duplicate, poster.
void careersJobAction(CareersWorld &world, const RecordedRequest &request, Responder r)
{
    const std::string rest = careersRest(request, u"/careers/admin/jobs/"_s);
    const auto slash = rest.find('/');
    // "31/status" splits into the id "31" and the action "status". A path without a slash names no
    // action and gets the same 404 as an unknown posting.
    Json *job = slash == std::string::npos ? nullptr : careersJob(world, rest.substr(0, slash));
    if (!job) {
        r.json(404, {{"error", "Lowongan tidak ditemukan"}});
        return;
    }
    const std::string action = rest.substr(slash + 1);
    // Lets an action such as "duplicate" be posted without a body; the reads below need an object.
    const Json body = request.body.isEmpty() ? Json::object() : request.json();
    if (action == "status") {
        // A missing or unknown move ends in the 422 below before anything in the job has changed.
        const std::string move = body.value("action", "");
        if (move == "publish" || move == "reopen")
            (*job)["status"] = "tayang";
        else if (move == "close")
            (*job)["status"] = "ditutup";
        else if (move == "unpublish")
            (*job)["status"] = "draf";
        else {
            r.json(422, {{"error", "Tindakan tidak dikenal"}});
            return;
        }
        // A new closing date is taken just when reopening; without one in the body the old date
        // stays.
        if (move == "reopen" && body.contains("closes_at"))
            (*job)["closes_at"] = body["closes_at"];
        (*job)["updated_at"] = demoNow();
        r.json(200, {{"status", (*job)["status"]}});
    } else if (action == "duplicate") {
        // Worked on as a separate copy, because adding to world.jobs can move its elements and
        // leave the job pointer dangling. Nothing reads that pointer after the push.
        Json copy = *job;
        copy["id"] = std::to_string(world.nextJob++);
        // Made from the original title, before "(salinan)" is added: a copy of "staf-arsip"
        // becomes "staf-arsip-2" when that is free.
        copy["slug"] = careersSlug(world, careersText(*job, "title"));
        copy["title"] = careersText(*job, "title") + " (salinan)";
        copy["status"] = "draf";
        // The picture is stored under the original's id, so the copy starts without one.
        copy["has_poster"] = false;
        copy["created_at"] = demoNow();
        copy["updated_at"] = demoNow();
        world.jobs.push_back(copy);
        r.json(200, careersJobView(world, copy));
    } else if (action == "poster") {
        // With this flag a character outside Base64 makes the result empty instead of being
        // skipped, so damaged input is caught by the check that follows.
        const QByteArray png =
            QByteArray::fromBase64(QByteArray::fromStdString(body.value("image", std::string())),
                                   QByteArray::AbortOnBase64DecodingErrors);
        if (png.isEmpty() || !png.startsWith("\x89PNG")) {
            r.json(422, {{"error", "Poster harus berupa PNG"}});
            return;
        }
        // Keyed by the job's own id rather than the path's text, since careersJob also takes a
        // slug; the GET handler looks the picture up by the same key.
        world.posters[careersText(*job, "id")] = png;
        (*job)["has_poster"] = true;
        (*job)["poster_meta"] = {{"updated_at", demoNow()},
                                 {"width", body.value("width", 0)},
                                 {"height", body.value("height", 0)},
                                 {"template", body.value("template", "")},
                                 {"variant", body.value("variant", "")},
                                 {"format", body.value("format", "")}};
        r.json(200, {{"ok", true}});
    } else {
        r.json(404, {{"error", "not found"}});
    }
}

// The assistant's draft: standard sections from the posting's own facts.
Json careersJobCopy(const Json &body)
{
    const std::string title = careersText(body, "title");
    // careersText reads a member by its key, so the first location is wrapped in a small object to
    // be read the same way. Without a filled list of locations the text says "lokasi projek".
    const std::string place =
        body.contains("locations") && body["locations"].is_array() && !body["locations"].empty()
            ? careersText(Json({{"p", body["locations"][0]}}), "p")
            : std::string("lokasi projek");
    const std::string notes = careersText(body, "notes");
    std::string summary = "Sebagai " + title + ", Anda mendukung kelancaran projek di " + place +
                          " dengan bekerja teliti, tertib, dan sesuai prosedur.";
    if (!notes.empty())
        summary += " Catatan: " + notes + ".";
    return {{"title", title},
            {"fields",
             {{"summary", summary},
              {"responsibilities", "- Menjalankan tugas harian " + title +
                                       " sesuai SOP\n- Mencatat hasil kerja secara rapi\n- "
                                       "Berkoordinasi dengan koordinator projek"},
              {"requirements", "- Pendidikan minimal SMA/SMK sederajat\n- Teliti dan "
                               "bertanggung jawab\n\n## Nilai tambah\n- Pengalaman di bidang "
                               "serupa"},
              {"benefits", "- BPJS Kesehatan & Ketenagakerjaan\n- Pembekalan kerja"},
              {"seo_title", "Lowongan " + title + " di " + place},
              {"seo_description",
               "Lamar posisi " + title + " di " + place + ". Proses rekrutmen tanpa biaya."}}},
            {"warnings", Json::array()}};
}

} // namespace

// The handlers work on the one shared world, so what one of them changes shows in the next answer
// of the others.
void careersInstallJobs(test::FakeBackend &backend, const std::shared_ptr<CareersWorld> &world)
{
    backend.on("POST", u"/careers/admin/jobs"_s, careersGuarded(world, careersCreateJob));
    backend.onPrefix(
        "GET", u"/careers/admin/jobs/"_s,
        careersGuarded(world, [](CareersWorld &w, const RecordedRequest &request, Responder r) {
            std::string rest = careersRest(request, u"/careers/admin/jobs/"_s);
            // "/poster" has seven characters, and something must stand before it: "31/poster" is
            // cut to "31", while a path without that ending is taken whole as the id or slug.
            const bool poster = rest.size() > 7 && rest.substr(rest.size() - 7) == "/poster";
            if (poster)
                rest.resize(rest.size() - 7);
            const Json *job = careersJob(w, rest);
            if (!job) {
                r.json(404, {{"error", "Lowongan tidak ditemukan"}});
                return;
            }
            if (!poster) {
                r.json(200, careersJobAnswer(w, *job));
                return;
            }
            // A posting without a stored picture is answered with the default poster, not with a
            // 404.
            const auto stored = w.posters.find(careersText(*job, "id"));
            r.bytes(200, stored != w.posters.end() ? stored->second : w.defaultPoster, "image/png");
        }));
    backend.onPrefix(
        "PATCH", u"/careers/admin/jobs/"_s,
        careersGuarded(world, [](CareersWorld &w, const RecordedRequest &request, Responder r) {
            Json *job = careersJob(w, careersRest(request, u"/careers/admin/jobs/"_s));
            if (!job) {
                r.json(404, {{"error", "Lowongan tidak ditemukan"}});
                return;
            }
            const Json body = request.json();
            careersApplyFields(*job, body);
            // An edit that does not mention "published" leaves the status alone, so a closed
            // posting stays closed while its texts change.
            if (body.contains("published"))
                (*job)["status"] = body.value("published", false) ? "tayang" : "draf";
            r.json(200, {{"id", (*job)["id"]}, {"warnings", careersFindings(*job)}});
        }));
    backend.onPrefix("POST", u"/careers/admin/jobs/"_s, careersGuarded(world, careersJobAction));
    backend.onPrefix(
        "DELETE", u"/careers/admin/jobs/"_s,
        careersGuarded(world, [](CareersWorld &w, const RecordedRequest &request, Responder r) {
            // The role is checked before the lookup, so other roles get the 403 for unknown ids as
            // well.
            if (w.role != "superadmin") {
                r.json(403, {{"error", "Hanya superadmin yang bisa menghapus lowongan."}});
                return;
            }
            const std::string id = careersRest(request, u"/careers/admin/jobs/"_s);
            const Json *job = careersJob(w, id);
            if (!job) {
                r.json(404, {{"error", "Lowongan tidak ditemukan"}});
                return;
            }
            // Asks the same view the recruiters are shown, so the refusal goes by the count they
            // see.
            if (careersJobView(w, *job).value("applicant_count", 0) > 0) {
                r.json(409, {{"error", "Lowongan yang sudah punya pelamar tidak bisa dihapus."}});
                return;
            }
            // A copy of the id, because remove_if moves the elements, the one job points to among
            // them, while it is still comparing.
            const std::string key = careersText(*job, "id");
            w.jobs.erase(std::remove_if(w.jobs.begin(), w.jobs.end(),
                                        [&](const Json &j) { return careersText(j, "id") == key; }),
                         w.jobs.end());
            r.json(200, {{"ok", true}});
        }));
    backend.on(
        "POST", u"/careers/admin/ai/job-copy"_s,
        careersGuarded(world, [](CareersWorld &, const RecordedRequest &request, Responder r) {
            r.json(200, careersJobCopy(request.json()));
        }));
    backend.on(
        "POST", u"/careers/admin/ai/poster-copy"_s,
        careersGuarded(world, [](CareersWorld &, const RecordedRequest &request, Responder r) {
            const Json body = request.json();
            r.json(200, {{"kicker", "Kami merekrut"},
                         {"headline", body.value("title", "Lowongan")},
                         {"tagline", "Tumbuh bersama tim yang merawat arsip dengan rapi."},
                         {"highlights",
                          {"Pembekalan kerja", "BPJS sesuai ketentuan", "Tim yang suportif"}},
                         {"cta", "Lamar sekarang"},
                         {"warnings", Json::array()}});
        }));
}

} // namespace velto::demo
