/*
 * Answers the recruiters' side of the demo: summary, applicant list and record, CV, stage moves,
 * notices, interviews, bulk actions and agenda, computed from the shared CareersWorld on each
 * request. Every route installed here passes through careersGuarded, which checks the role and
 * then hands the handler a reference to the world. Handlers take the id from the path with
 * careersRest, find the record, change it in place and note the change with careersLog, so the
 * next list, summary or agenda reflects it. Emails are not sent; a notice leaves an entry in the
 * applicant's timeline.
 */
#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_account.h"
#include "tools/demo_backend/demo_careers_world.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_letters.h"

#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <set>

using namespace Qt::Literals::StringLiterals;

namespace velto::demo {

using test::RecordedRequest;
using test::Responder;

// Wraps a handler in two checks: signedInOnly on the outside, then the role. The role is read on
// each request rather than at installation, so a change to world.role takes effect at once. The
// captured shared pointer keeps alive the world that the handler receives by reference.
test::Handler careersGuarded(const std::shared_ptr<CareersWorld> &world, CareersHandler handler)
{
    return signedInOnly([world, handler](const RecordedRequest &request, Responder r) {
        if (world->role != "hrd" && world->role != "superadmin") {
            r.json(403, {{"error", "Anda tidak punya akses rekrutmen."}});
            return;
        }
        handler(*world, request, r);
    });
}

namespace {

// The applicant's CV, written from the application itself: the same name, contacts, town,
// education, position and experience the recruiters' page shows.
QByteArray careersCvPdf(const core::Json &a)
{
    const auto text = [&a](const char *key, const char *fallback = "-") {
        // The conditional yields a copy, either of the field or of a null value, and binding it to
        // a const reference keeps that copy alive until the lambda returns. Missing, empty and
        // non-string fields print as "-", so no line of the CV ends after its label.
        const core::Json &value = a.contains(key) ? a.at(key) : core::Json();
        return QString::fromStdString(value.is_string() && !value.get<std::string>().empty()
                                          ? value.get<std::string>()
                                          : std::string(fallback));
    };
    const QStringList lines{u"CURRICULUM VITAE"_s,
                            text("nama"),
                            QString(),
                            u"Email: "_s + text("email"),
                            u"Telepon / WhatsApp: "_s + text("no_wa"),
                            u"Domisili: "_s + text("domisili"),
                            u"Pendidikan: "_s + text("pendidikan"),
                            QString(),
                            u"Posisi yang dilamar: "_s + text("job_title"),
                            u"Ekspektasi gaji: "_s + text("ekspektasi_gaji"),
                            QString(),
                            u"Pengalaman"_s,
                            text("pengalaman")};
    return demoPdf(lines);
}

using core::Json;
using test::RecordedRequest;
using test::Responder;

// Returns an object in every case: an unreadable body, or one holding an array or a plain value,
// becomes {}. The handlers depend on this, because value() throws on anything that is not an
// object.
Json careersBody(const RecordedRequest &request)
{
    try {
        const Json body = request.json();
        return body.is_object() ? body : Json::object();
    } catch (...) {
        return Json::object();
    }
}

// Takes its argument by value and changes that copy. Taking the characters as unsigned char keeps
// std::tolower defined for the bytes of non-ASCII letters.
std::string careersLower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void careersSummary(CareersWorld &world, const RecordedRequest &, Responder r)
{
    int waiting = 0;
    int week = 0;
    int active = 0;
    // The cutoff is local midnight seven days ago, written in the same UTC format as created_at,
    // so the text comparison below is a comparison of times. An applicant from exactly that moment
    // still counts.
    const std::string weekAgo = careersAt(-7, 0);
    Json latest = Json::array();
    Json interviews = Json::array();
    for (const Json &a : world.applicants) {
        if (careersText(a, "stage") == "baru")
            ++waiting;
        if (careersText(a, "created_at") >= weekAgo)
            ++week;
        // The link comes from the session added last, the one next_interview_at was set from when
        // it was scheduled; an applicant without sessions gets an empty link.
        if (!careersText(a, "next_interview_at").empty())
            interviews.push_back(
                {{"id", a["id"]},
                 {"nama", a["nama"]},
                 {"job_title", a["job_title"]},
                 {"interview_at", a["next_interview_at"]},
                 {"interview_join_url",
                  a["interviews"].empty() ? Json("") : a["interviews"].back()["join_url"]}});
    }
    for (const Json &job : world.jobs) {
        if (careersText(job, "status") == "tayang")
            ++active;
    }
    // Sorts a copy, because the stored order is the order of arrival and other handlers walk it.
    // The stable sort keeps applicants with equal times in that order.
    Json sorted = world.applicants;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Json &x, const Json &y) {
        return careersText(x, "created_at") > careersText(y, "created_at");
    });
    for (const Json &a : sorted) {
        // Keeps the five newest, or fewer when there are not that many applicants.
        if (latest.size() < 5)
            latest.push_back(careersApplicantRow(a));
    }
    r.json(200,
           {{"kpi",
             {{"menunggu_tinjau", waiting}, {"pelamar_7_hari", week}, {"lowongan_aktif", active}}},
            {"latest", latest},
            {"interviews", interviews}});
}

// Filters by posting and search text, counts per stage, then filters by stage. An empty or missing
// parameter switches its filter off.
void careersApplicants(CareersWorld &world, const RecordedRequest &request, Responder r)
{
    const QUrlQuery &q = request.query;
    const std::string job = q.queryItemValue(u"job_id"_s).toStdString();
    const std::string stage = q.queryItemValue(u"stage"_s).toStdString();
    // Full decoding turns escapes such as %20 into spaces before trimming, so a query of blanks
    // becomes empty and matches everyone.
    const std::string text =
        careersLower(q.queryItemValue(u"q"_s, QUrl::FullyDecoded).trimmed().toStdString());
    Json list = Json::array();
    Json counts = Json::object();
    for (const Json &a : world.applicants) {
        if (!job.empty() && careersText(a, "job_id") != job)
            continue;
        // Name, email, code and town are joined into one lower-case text, so a search finds a part
        // of any of them in either case. The spaces keep the end of one field from running into
        // the next.
        const std::string hay =
            careersLower(careersText(a, "nama") + " " + careersText(a, "email") + " " +
                         careersText(a, "kode") + " " + careersText(a, "domisili"));
        if (!text.empty() && hay.find(text) == std::string::npos)
            continue;
        const std::string s = careersText(a, "stage");
        // Counted before the stage filter, so the numbers for the other stages stay when one is
        // chosen. With three "baru" and two "interview", stage=baru lists three rows while counts
        // still holds both 3 and 2.
        counts[s] = counts.value(s, 0) + 1;
        if (stage.empty() || s == stage)
            list.push_back(careersApplicantRow(a));
    }
    std::stable_sort(list.begin(), list.end(), [](const Json &x, const Json &y) {
        return careersText(x, "created_at") > careersText(y, "created_at");
    });
    // This second sort runs on the list already ordered by time, and being stable it leaves equal
    // scores newest first. Applicants without a score count as -1 and come after those scored 0.
    if (q.queryItemValue(u"sort"_s) == u"score"_s)
        std::stable_sort(list.begin(), list.end(), [](const Json &x, const Json &y) {
            return x.value("ai_score", -1) > y.value("ai_score", -1);
        });
    r.json(200, {{"applicants", list}, {"counts", counts}});
}

// Shared by the single and the bulk move, so both leave the same timeline entry. The reason is
// stored only for "ditolak"; for other stages it is ignored.
void careersMoveStage(const CareersWorld &world, Json &a, const std::string &stage,
                      const std::string &reason)
{
    a["stage"] = stage;
    if (stage == "ditolak")
        a["reject_reason"] = reason;
    careersLog(world, a, "stage", "Tahap diubah ke " + stage);
}

// The PATCH of one applicant: a stage move, a rejection, a rating or notes.
void careersPatchApplicant(CareersWorld &world, const RecordedRequest &request, Responder r)
{
    Json *a = careersApplicant(world, careersRest(request, u"/careers/admin/applicants/"_s));
    if (!a) {
        r.json(404, {{"error", "Kandidat tidak ditemukan"}});
        return;
    }
    const Json body = careersBody(request);
    // The stage is handled first because it is the part that can be refused: on a 422 the function
    // returns before rating or notes are touched, so a refused request changes nothing. The parts
    // are otherwise independent and one body may carry several.
    if (body.contains("stage")) {
        const std::string stage = body.value("stage", "");
        static const std::set<std::string> stages{"baru",     "screening", "interview", "penawaran",
                                                  "diterima", "ditolak",   "talent"};
        if (!stages.count(stage)) {
            r.json(422, {{"error", "Tahap tidak dikenal"}});
            return;
        }
        careersMoveStage(world, *a, stage, body.value("reason", ""));
        // The notice is an extra timeline entry, written after the move and therefore shown above
        // it.
        if (body.value("notify", false))
            careersLog(world, *a, "notify", "Email kabar tahap " + stage + " dikirim");
    }
    // A rating that is not a number, null included, is skipped without an error and the answer is
    // still ok.
    if (body.contains("rating") && body["rating"].is_number()) {
        (*a)["rating"] = body["rating"];
        careersLog(world, *a, "rating", "Rating " + body["rating"].dump() + "/5");
    }
    // An empty string is accepted and clears the notes. The timeline records that they changed,
    // not their text.
    if (body.contains("notes") && body["notes"].is_string()) {
        (*a)["notes"] = body["notes"];
        careersLog(world, *a, "note", "Catatan HR diperbarui");
    }
    r.json(200, {{"ok", true}});
}

// The POSTs under one applicant: screening, notices, acceptance and interviews.
void careersApplicantAction(CareersWorld &world, const RecordedRequest &request, Responder r)
{
    const std::string rest = careersRest(request, u"/careers/admin/applicants/"_s);
    // The rest of the path is split at the first slash: "12/notify" gives applicant 12 and the
    // action "notify". Without a slash there is no action, and the answer is the same 404 as for
    // an unknown applicant.
    const auto slash = rest.find('/');
    Json *a = slash == std::string::npos ? nullptr : careersApplicant(world, rest.substr(0, slash));
    if (!a) {
        r.json(404, {{"error", "Kandidat tidak ditemukan"}});
        return;
    }
    const std::string action = rest.substr(slash + 1);
    const Json body = careersBody(request);
    if (action == "screen") {
        // The score is 60 plus the last digit of the id, so it lies between 60 and 69 and repeats
        // on each run: id 1207 gives 67. This relies on ids being made of decimal digits, as the
        // counter writes them.
        const int score = 60 + static_cast<int>(careersText(*a, "id").back() - '0');
        (*a)["ai_score"] = score;
        (*a)["ai"] = {{"score", score},
                      {"rekomendasi", score >= 70 ? "lanjut" : "pertimbangan"},
                      {"screened_at", demoNow()},
                      {"summary", "Disaring ulang: pengalaman cocok sebagian dengan kualifikasi."},
                      {"kekuatan", Json::array({"Komunikatif"})},
                      {"risiko", Json::array({"Pengalaman arsip digital masih sedikit"})}};
        careersLog(world, *a, "ai", "Screening AI dijalankan");
        r.json(200, (*a)["ai"]);
    } else if (action == "notify") {
        const std::string channel = body.value("channel", "");
        const std::string tpl = body.value("template", "");
        const std::string subject =
            tpl == "undangan_interview" ? "Undangan interview" : "Kabar lamaran Anda";
        const std::string text = "Halo " + careersText(*a, "nama") +
                                 ", terima kasih telah melamar " + careersText(*a, "job_title") +
                                 ". Tim rekrutmen akan menghubungi Anda.";
        // A preview returns before the log entry below, so looking at a text leaves no trace in
        // the timeline.
        if (channel == "preview") {
            r.json(200, {{"subject", subject}, {"body", text}, {"wa_number", (*a)["wa_number"]}});
            return;
        }
        careersLog(world, *a, "notify", "Kabar \"" + subject + "\" dikirim lewat " + channel);
        // For WhatsApp the answer is a link with the text percent-encoded, which the client has to
        // open itself; any other channel is answered as queued.
        if (channel == "whatsapp") {
            r.json(200,
                   {{"wa_url",
                     "https://wa.me/6281200000000?text=" +
                         QUrl::toPercentEncoding(QString::fromStdString(text)).toStdString()}});
            return;
        }
        r.json(200, {{"queued", true}});
    } else if (action == "accept") {
        (*a)["stage"] = "diterima";
        (*a)["onboarding"] = {
            {"progress", 0},
            {"status", "berjalan"},
            {"nama_proyek", "Gedung Selatan"},
            {"url", "https://karir.demo.invalid/onboarding/" + careersText(*a, "kode")}};
        // Acceptance sets the stage directly instead of through careersMoveStage, so the timeline
        // shows this one entry and no separate stage change. From here on a bulk move refuses the
        // applicant.
        careersLog(world, *a, "onboarding", "Diterima; onboarding dibuat");
        // These values are built from the applicant's id and code, so accepting the same applicant
        // again gives the same answer: id 42 gives "VD-042".
        Json answer = {{"kode_kary", "VD-0" + careersText(*a, "id")},
                       {"temp_password", "Sementara-" + careersText(*a, "id") + "x"},
                       {"onboarding_url", (*a)["onboarding"]["url"]}};
        r.json(200, answer);
    } else if (action == "interviews") {
        // The session starts as a copy of the request body; id and status are set afterwards, so
        // values sent under those names are replaced.
        Json interview = body;
        interview["id"] = std::to_string(world.nextInterview++);
        interview["status"] = "dijadwalkan";
        if (body.value("create_meet", false))
            interview["join_url"] =
                "https://meet.demo.invalid/rekrut-" + careersText(interview, "id");
        (*a)["interviews"].push_back(interview);
        (*a)["next_interview_at"] = interview["scheduled_at"];
        (*a)["last_round"] = interview["kind"];
        // Scheduling moves an applicant forward from the two early stages only; someone already at
        // a later stage, or rejected, stays there.
        if (careersText(*a, "stage") == "baru" || careersText(*a, "stage") == "screening")
            (*a)["stage"] = "interview";
        careersLog(world, *a, "interview",
                   "Sesi " + careersText(interview, "kind") + " dijadwalkan");
        // email_queued repeats the request's notify flag.
        r.json(200, {{"id", interview["id"]}, {"email_queued", body.value("notify", false)}});
    } else {
        r.json(404, {{"error", "not found"}});
    }
}

// The path carries only the session's id, so the search goes through the sessions of all
// applicants. That works because the ids come from one counter in the world, not one per
// applicant.
void careersPatchInterview(CareersWorld &world, const RecordedRequest &request, Responder r)
{
    const std::string id = careersRest(request, u"/careers/admin/interviews/"_s);
    const Json body = careersBody(request);
    for (Json &a : world.applicants) {
        for (Json &i : a["interviews"]) {
            if (careersText(i, "id") != id)
                continue;
            // Only these four fields can be changed here, and only those present in the body;
            // time, kind and link stay as scheduled.
            for (const char *key : {"status", "score", "recommendation", "notes"})
                if (body.contains(key))
                    i[key] = body[key];
            // Tested after the update: a patch that only adds notes leaves a planned session's
            // next_interview_at in place, while one that changes the status removes it. The
            // applicant then leaves the summary's interviews and the posting's upcoming list, but
            // the session remains in the agenda.
            if (careersText(i, "status") != "dijadwalkan")
                a.erase("next_interview_at");
            careersLog(world, a, "interview", "Hasil sesi " + careersText(i, "kind") + " dicatat");
            r.json(200, {{"ok", true}});
            return;
        }
    }
    r.json(404, {{"error", "Sesi tidak ditemukan"}});
}

// Flattens the sessions of all applicants into one list, whatever their status, with the earliest
// first. Sessions without a link get an empty join_url.
void careersAgenda(CareersWorld &world, const RecordedRequest &, Responder r)
{
    Json list = Json::array();
    for (const Json &a : world.applicants) {
        for (const Json &i : a["interviews"])
            list.push_back({{"applicant_id", a["id"]},
                            {"nama", a["nama"]},
                            {"job_title", a["job_title"]},
                            {"scheduled_at", i["scheduled_at"]},
                            {"kind", i["kind"]},
                            {"status", i["status"]},
                            {"mode", i["mode"]},
                            {"join_url", i.value("join_url", "")}});
    }
    std::stable_sort(list.begin(), list.end(), [](const Json &x, const Json &y) {
        return careersText(x, "scheduled_at") < careersText(y, "scheduled_at");
    });
    r.json(200, {{"interviews", list}});
}

// Handles each id on its own: one that cannot be processed goes into "failed" with its reason and
// the loop goes on, so the answer is 200 even for a partial result. With ids 12, 99 and 13, where
// 99 is unknown and 13 already accepted, a stage move gives done 1 and two failures.
void careersBulk(CareersWorld &world, const RecordedRequest &request, Responder r)
{
    const Json body = careersBody(request);
    const std::string action = body.value("action", "");
    int done = 0;
    Json failed = Json::array();
    for (const Json &id : body.value("ids", Json::array())) {
        // Ids may arrive as strings or numbers; dumping 12 gives "12", the form careersApplicant
        // compares with. The failure entry returns the id in the form it was sent.
        Json *a = careersApplicant(world, id.is_string() ? id.get<std::string>() : id.dump());
        if (!a) {
            failed.push_back({{"id", id}, {"error", "Kandidat tidak ditemukan"}});
            continue;
        }
        if (action == "screen") {
            // An existing score is kept, so a bulk run fills gaps without changing earlier
            // results. A new one follows the same rule as single screening, 60 plus the id's last
            // digit.
            if (!a->contains("ai_score"))
                (*a)["ai_score"] = 60 + static_cast<int>(careersText(*a, "id").back() - '0');
            (*a)["ai_summary"] = "Disaring otomatis: cocok sebagian dengan kualifikasi.";
            careersLog(world, *a, "ai", "Screening AI dijalankan");
            // Screening ends here, ahead of the acceptance check, so accepted applicants can be
            // screened. Any other action is treated as a stage move.
            ++done;
            continue;
        }
        // An accepted applicant keeps their stage: the one refusal of a bulk move.
        if (careersText(*a, "stage") == "diterima") {
            failed.push_back({{"id", id}, {"error", careersText(*a, "nama") + " sudah diterima"}});
            continue;
        }
        careersMoveStage(world, *a, body.value("stage", ""), body.value("reason", ""));
        ++done;
    }
    r.json(200, {{"done", done}, {"failed", failed}});
}

} // namespace

// Connects paths to handlers, each behind careersGuarded. Paths with an id in them use onPrefix
// and pick the id out themselves; fixed paths use on.
void careersInstallAdmin(test::FakeBackend &backend, const std::shared_ptr<CareersWorld> &world)
{
    backend.on("GET", u"/careers/summary"_s, careersGuarded(world, careersSummary));
    // Apart from the role, which comes from the world, these are fixed choices for the recruiters'
    // forms.
    backend.on("GET", u"/careers/admin/meta"_s,
               careersGuarded(world, [](CareersWorld &w, const RecordedRequest &, Responder r) {
                   r.json(200,
                          {{"role", w.role},
                           {"integrations", {{"meet", true}, {"smtp", true}}},
                           {"email_templates",
                            {{{"key", "undangan_interview"}, {"label", "Undangan interview"}},
                             {{"key", "kabar_baik"}, {"label", "Kabar baik"}},
                             {{"key", "tidak_lanjut"}, {"label", "Tidak dilanjutkan"}}}},
                           {"departments", {"SDM", "Keuangan", "Operasional", "Gudang", "Desain"}},
                           {"levels", {"Staf", "Teknisi", "Supervisor", "Manajer"}},
                           {"proyek",
                            {{{"id_proyek", 1}, {"nama_proyek", "Gedung Selatan"}},
                             {{"id_proyek", 2}, {"nama_proyek", "Pabrik Timur"}}}}});
               }));
    backend.on("GET", u"/careers/admin/applicants"_s, careersGuarded(world, careersApplicants));
    // Bulk needs its own route: in the prefix handler for POST, "bulk" has no slash after it and
    // would be answered as an unknown applicant.
    backend.on("POST", u"/careers/admin/applicants/bulk"_s, careersGuarded(world, careersBulk));
    backend.on("GET", u"/careers/admin/jobs"_s,
               careersGuarded(world, [](CareersWorld &w, const RecordedRequest &, Responder r) {
                   Json jobs = Json::array();
                   // The views are rebuilt from the applicants on each request, so the counts
                   // follow stage moves and new applications without being stored.
                   for (const Json &job : w.jobs)
                       jobs.push_back(careersJobView(w, job));
                   r.json(200, {{"jobs", jobs}});
               }));
    backend.onPrefix(
        "GET", u"/careers/admin/applicants/"_s,
        careersGuarded(world, [](CareersWorld &w, const RecordedRequest &request, Responder r) {
            std::string rest = careersRest(request, u"/careers/admin/applicants/"_s);
            // "12/cv" asks for the CV of applicant 12 and "12" for the record. The length test
            // keeps substr within the text and makes sure an id is left once the three characters
            // are cut off.
            const bool cv = rest.size() > 3 && rest.substr(rest.size() - 3) == "/cv";
            if (cv)
                rest.resize(rest.size() - 3);
            Json *a = careersApplicant(w, rest);
            if (!a) {
                r.json(404, {{"error", "Kandidat tidak ditemukan"}});
                return;
            }
            if (cv) {
                // The PDF is written from the current record at each request, so it agrees with
                // what the page shows.
                r.bytes(200, careersCvPdf(*a), "application/pdf");
                return;
            }
            // The full record goes out here, with timeline, sessions and notes, unlike the short
            // rows of the list.
            r.json(200, *a);
        }));
    backend.onPrefix("PATCH", u"/careers/admin/applicants/"_s,
                     careersGuarded(world, careersPatchApplicant));
    backend.onPrefix("POST", u"/careers/admin/applicants/"_s,
                     careersGuarded(world, careersApplicantAction));
    backend.onPrefix("PATCH", u"/careers/admin/interviews/"_s,
                     careersGuarded(world, careersPatchInterview));
    backend.on("GET", u"/careers/admin/agenda"_s, careersGuarded(world, careersAgenda));
    careersInstallJobs(backend, world);
}

} // namespace velto::demo
