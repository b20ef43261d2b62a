#include "tools/demo_backend/demo_recorder.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_routes.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QMap>
#include <QRegularExpression>
#include <QUrl>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {
namespace {

// One transcription job as the gateway keeps it.
struct DemoRecorderJob
{
    QMap<int, qint64> segments; // index -> durationMs
    bool finalized = false;
    int polls = 0;
    int total = 0;
    int speakers = 2;
};

struct DemoRecorderWorld
{
    Json people = Json::array();
    QMap<QString, DemoRecorderJob> jobs;
    QMap<QString, QByteArray> files;
    bool enrolled = false;
    int exports = 0;
};

std::string demoRecText(const Json &json, const char *key)
{
    return json.is_object() && json.contains(key) && json[key].is_string()
               ? json[key].get<std::string>()
               : std::string();
}

// The lines the demo's meeting "says", spread over the recording's length.
Json demoRecTranscript(qint64 durationMs, int speakers)
{
    static const char *kLines[][2] = {
        {"S1", "Selamat pagi, kita mulai rapat koordinasi mingguan."},
        {"S2", "Progres pengecoran lantai tiga sudah delapan puluh persen."},
        {"S1", "Baik, Agus tolong kirim laporan biaya sebelum Jumat."},
        {"S2", "Siap, saya siapkan laporannya."},
        {"S1", "Keputusan kita: pengadaan besi dipercepat minggu ini."},
        {"S3", "Saya cek jadwal pengiriman dengan vendor."},
    };
    const qint64 span = std::max<qint64>(durationMs, 6000);
    Json segments = Json::array();
    for (int i = 0; i < 6; ++i) {
        std::string speaker = kLines[i][0];
        if (speakers < 3 && speaker == "S3")
            speaker = "S2";
        const qint64 start = span * i / 6;
        segments.push_back({{"startMs", start},
                            {"endMs", start + span / 6 - 100},
                            {"text", kLines[i][1]},
                            {"speaker", speaker}});
    }
    Json list = Json::array();
    const double seconds = static_cast<double>(span) / 1000.0;
    list.push_back({{"id", "S1"},
                    {"label", "Pembicara 1"},
                    {"known", {{"name", "Ayu Lestari"}, {"score", 0.91}}},
                    {"seconds", seconds / 2}});
    list.push_back({{"id", "S2"}, {"label", "Pembicara 2"}, {"seconds", seconds / 3}});
    if (speakers >= 3)
        list.push_back({{"id", "S3"}, {"label", "Pembicara 3"}, {"seconds", seconds / 6}});
    return {{"segments", segments}, {"speakers", list}, {"gaps", Json::array()}};
}

// Minutes read from the transcript: the title, a summary of its first lines, the decisions and
// the tasks its lines ask of people.
Json demoRecMinutes(const Json &body)
{
    const QString transcript = QString::fromStdString(demoRecText(body, "transcript"));
    const Json meta = body.value("meta", Json::object());
    const std::string title = demoRecText(meta, "title");
    QStringList lines;
    for (const QString &line : transcript.split(u'\n', Qt::SkipEmptyParts))
        lines.append(line.section(u"] "_s, 1).isEmpty() ? line : line.section(u"] "_s, 1));
    Json decisions = Json::array();
    Json actions = Json::array();
    Json points = Json::array();
    for (const QString &line : lines) {
        const QString who = line.section(u": "_s, 0, 0);
        const QString said = line.contains(u": "_s) ? line.section(u": "_s, 1) : line;
        if (said.contains(u"Keputusan"_s, Qt::CaseInsensitive))
            decisions.push_back(said.section(u": "_s, -1).toStdString());
        if (said.contains(u"tolong"_s, Qt::CaseInsensitive))
            actions.push_back({{"tugas", said.section(u"tolong "_s, 1).toStdString()},
                               {"pic", said.section(u' ', 1, 1).remove(u',').toStdString()},
                               {"tenggat", demoDay(3)}});
        if (said.contains(u"cek"_s, Qt::CaseInsensitive))
            actions.push_back(
                {{"tugas", said.toStdString()}, {"pic", who.toStdString()}, {"tenggat", "-"}});
        if (points.size() < 3)
            points.push_back({{"topik", who.toStdString()}, {"uraian", said.toStdString()}});
    }
    const std::string summary =
        lines.isEmpty() ? std::string("Catatan rapat tanpa transkrip.")
                        : "Rapat membahas " + lines.first().section(u": "_s, -1).toStdString();
    return {{"minutes",
             {{"judul", title.empty() ? std::string("Notulen rapat") : title},
              {"ringkasan", summary},
              {"poin_pembahasan", points},
              {"keputusan", decisions},
              {"action_items", actions},
              {"catatan", Json::array()}}},
            {"generatedAt", demoNow()}};
}

// A small valid PDF with one line of text.
QByteArray demoRecPdf(const QString &title)
{
    QString safe = title;
    safe.remove(QRegularExpression(u"[()\\\\]"_s));
    const QByteArray text = "BT /F1 18 Tf 72 720 Td (Notulen: " + safe.toLatin1() + ") Tj ET";
    QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(text.size()) + " >>\nstream\n" + text + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    QByteArray out = "%PDF-1.4\n";
    QList<int> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets.append(int(out.size()));
        out += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const int xref = int(out.size());
    out += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const int offset : offsets)
        out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

void installDemoRecorderGateway(test::FakeBackend &backend,
                                const std::shared_ptr<DemoRecorderWorld> &world)
{
    backend.on("GET", u"/recorder/transcribe/config"_s,
               [world](const test::RecordedRequest &, test::Responder r) {
                   r.json(200, {{"available", true},
                                {"voiceprints",
                                 {{"enabled", true},
                                  {"enrolled", world->enrolled},
                                  {"consentVersion", "2025-01"}}}});
               });
    backend.on("POST", u"/recorder/transcribe/voiceprint"_s,
               [world](const test::RecordedRequest &, test::Responder r) {
                   world->enrolled = true;
                   r.json(200, {{"ok", true}});
               });
    backend.on("DELETE", u"/recorder/transcribe/voiceprint"_s,
               [world](const test::RecordedRequest &, test::Responder r) {
                   world->enrolled = false;
                   r.json(200, {{"ok", true}});
               });
    const auto handler = [world](const test::RecordedRequest &request, test::Responder r) {
        const QStringList parts =
            QUrl::fromPercentEncoding(request.path.toUtf8()).split(u'/', Qt::SkipEmptyParts);
        // recorder / transcribe / <id> [/ segments / <n> | / finalize]
        if (parts.size() < 3) {
            r.json(404, {{"message", "Tidak ditemukan."}});
            return;
        }
        const QString id = parts[2];
        DemoRecorderJob &job = world->jobs[id];
        if (request.method == "DELETE") {
            world->jobs.remove(id);
            r.json(200, {{"ok", true}});
            return;
        }
        if (parts.size() == 5 && parts[3] == u"segments"_s) {
            qint64 duration = 0;
            for (const auto &part : request.multipart())
                if (part.name == "durationMs")
                    duration = part.data.toLongLong();
            job.segments[parts[4].toInt()] = duration;
            r.json(200, {{"received", job.segments.size()}});
            return;
        }
        if (parts.size() == 4 && parts[3] == u"finalize"_s) {
            const Json body = request.json();
            job.finalized = true;
            job.total = body.value("totalSegments", 0);
            job.speakers = body.value("numSpeakers", 2);
            job.polls = 0;
            r.json(200, {{"status", "processing"}});
            return;
        }
        if (!job.finalized) {
            r.json(404, {{"message", "Pekerjaan transkripsi tidak ditemukan."}});
            return;
        }
        ++job.polls;
        qint64 duration = 0;
        for (const qint64 d : job.segments)
            duration += d;
        Json missing = Json::array();
        for (int i = 0; i < job.total; ++i)
            if (!job.segments.contains(i))
                missing.push_back(i);
        if (!missing.empty()) {
            r.json(200, {{"status", "receiving"}, {"segments", {{"missing", missing}}}});
            return;
        }
        if (job.polls == 1) {
            r.json(200, {{"status", "processing"},
                         {"progress", 0.35},
                         {"etaSeconds", 8},
                         {"transcribedSeconds", duration / 3000}});
            return;
        }
        if (job.polls == 2) {
            r.json(200, {{"status", "diarizing"}, {"progress", 0.9}, {"etaSeconds", 4}});
            return;
        }
        r.json(200, {{"status", "done"},
                     {"progress", 1},
                     {"result", demoRecTranscript(duration, job.speakers)}});
    };
    backend.onPrefix("GET", u"/recorder/transcribe/"_s, handler);
    backend.onPrefix("POST", u"/recorder/transcribe/"_s, handler);
    backend.onPrefix("DELETE", u"/recorder/transcribe/"_s, handler);
}

} // namespace

void installDemoRecorder(test::FakeBackend &backend, const QString &dataDir)
{
    auto world = std::make_shared<DemoRecorderWorld>();
    const Json people = readJsonFile(QDir(dataDir).filePath(u"people.json"_s));
    int n = 0;
    for (const Json &person : people.value("people", Json::array()))
        world->people.push_back(
            {{"id", "usr_" + std::to_string(++n)},
             {"name", demoRecText(person, "name")},
             {"email", demoRecText(person, "email")},
             {"position", demoRecText(person, "position")},
             {"username",
              demoRecText(person, "email").substr(0, demoRecText(person, "email").find('@'))},
             {"source", "directory"}});

    backend.on("GET", u"/recorder/directory"_s,
               [world](const test::RecordedRequest &request, test::Responder r) {
                   const QString q =
                       request.query.queryItemValue(u"q"_s, QUrl::FullyDecoded).trimmed().toLower();
                   Json users = Json::array();
                   for (const Json &user : world->people)
                       if (QString::fromStdString(user.dump()).toLower().contains(q) &&
                           users.size() < 20)
                           users.push_back(user);
                   r.json(200, {{"users", users}});
               });
    backend.on("POST", u"/recorder/attendees/suggest"_s,
               [world](const test::RecordedRequest &request, test::Responder r) {
                   const QString transcript =
                       QString::fromStdString(demoRecText(request.json(), "transcript"));
                   Json suggestions = Json::array();
                   for (const Json &user : world->people) {
                       const QString first =
                           QString::fromStdString(demoRecText(user, "name")).section(u' ', 0, 0);
                       if (first.isEmpty() || !transcript.contains(first))
                           continue;
                       Json candidate = user;
                       candidate["score"] = 0.8;
                       suggestions.push_back({{"mention", first.toStdString()},
                                              {"candidates", Json::array({candidate})}});
                   }
                   r.json(200, {{"suggestions", suggestions}});
               });
    backend.on("POST", u"/recorder/summarize"_s,
               [](const test::RecordedRequest &request, test::Responder r) {
                   r.json(200, demoRecMinutes(request.json()));
               });
    backend.on("GET", u"/recorder/profile"_s, [](const test::RecordedRequest &, test::Responder r) {
        r.json(200, {{"canExportDocx", true}, {"canSaveToDrive", true}});
    });
    backend.on("POST", u"/recorder/export"_s,
               [world](const test::RecordedRequest &request, test::Responder r) {
                   const Json body = request.json();
                   const std::string format = demoRecText(body, "format");
                   const QString name = u"notulen_"_s + QString::number(++world->exports) +
                                        (format == "pdf" ? u".pdf"_s : u".docx"_s);
                   const QString title =
                       QString::fromStdString(demoRecText(body.value("minutes", Json()), "judul"));
                   world->files.insert(name, demoRecPdf(title));
                   Json reply = Json::object();
                   reply[format == "pdf" ? "pdf" : "docx"] = {
                       {"url", "/v1/recorder/files/" + name.toStdString()}};
                   if (body.value("saveToDrive", false))
                       reply["drive"] = {{"folderId", "fld_rekaman"}, {"files", Json::array()}};
                   r.json(200, reply);
               });
    backend.onPrefix("GET", u"/recorder/files/"_s,
                     [world](const test::RecordedRequest &request, test::Responder r) {
                         const QString name = request.path.section(u'/', -1);
                         if (!world->files.contains(name)) {
                             r.json(404, {{"message", "Berkas tidak ditemukan."}});
                             return;
                         }
                         r.bytes(200, world->files.value(name), "application/pdf");
                     });
    backend.on("POST", u"/recorder/followups"_s,
               [](const test::RecordedRequest &request, test::Responder r) {
                   Json results = Json::array();
                   for (const Json &item : request.json().value("items", Json::array()))
                       results.push_back({{"key", item.value("key", "")}, {"ok", true}});
                   r.json(200, {{"results", results}, {"created", results.size()}, {"failed", 0}});
               });
    installDemoRecorderGateway(backend, world);
}

} // namespace velto::demo
