/*
 * Answers the meeting recorder's HTTP routes from memory, with fixed phrases and simple text rules
 * in place of speech or language processing. installDemoRecorder loads the people once and
 * registers the routes; the handlers that need state capture one shared world, which keeps jobs,
 * exported files and counters between requests. A transcription job takes segment uploads, then
 * finalize, then polls that move it towards done. An export builds its PDF or DOCX by hand, stores
 * the bytes under a numbered name and replies with a link that the files route serves.
 */
#include "tools/demo_backend/demo_recorder.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_routes.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QMap>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {
namespace {

// One transcription job as the gateway keeps it.
struct DemoRecorderJob
{
    QMap<int, qint64> segments; // index -> durationMs
    // Set by finalize; until then a status poll for this job is answered with 404.
    bool finalized = false;
    // Status polls since the last finalize. The reported phase depends on this count, not on
    // elapsed time.
    int polls = 0;
    // Number of segments the client announced at finalize. Indices 0 to total - 1 must all be
    // present before the job leaves "receiving".
    int total = 0;
    int speakers = 2;
};

// The state behind the routes, held by shared_ptr and captured by value in the handlers, so it
// lives as long as any of them does.
struct DemoRecorderWorld
{
    Json people = Json::array();
    QMap<QString, DemoRecorderJob> jobs;
    // Exported documents by file name, kept so that a later GET can fetch the link an export
    // returned.
    QMap<QString, QByteArray> files;
    bool enrolled = false;
    // Counts exports of both formats together, which keeps file names distinct: notulen_1.pdf may
    // be followed by notulen_2.docx.
    int exports = 0;
    int driveFiles = 0;
};

// Gives "" for a non-object, a missing key or a value that is not a string, so callers can read
// optional members without checks. The contains test must come first, because operator[] on a
// const Json requires the key to exist.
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
        {"S3", "Saya cek jadwal pengiriman dengan Citra dan vendor."},
    };
    // The floor of 6000 ms gives each of the six lines at least 1000 ms, so the 100 ms pause taken
    // off below never puts an end before its start, even for a recording of length 0.
    const qint64 span = std::max<qint64>(durationMs, 6000);
    Json segments = Json::array();
    for (int i = 0; i < 6; ++i) {
        std::string speaker = kLines[i][0];
        // With fewer than three speakers the third voice's line goes to S2, so that no segment
        // names a speaker missing from the list built below.
        if (speakers < 3 && speaker == "S3")
            speaker = "S2";
        const qint64 start = span * i / 6;
        segments.push_back({{"startMs", start},
                            {"endMs", start + span / 6 - 100},
                            {"text", kLines[i][1]},
                            {"speaker", speaker}});
    }
    Json list = Json::array();
    // Speaking time is a fixed share of the span, not a sum over the segments: for 60 seconds S1
    // gets 30, S2 gets 20 and S3, when present, gets 10.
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
    // Drops a leading time mark: "[00:10] S1: Siap" becomes "S1: Siap". A line without "] " gives
    // an empty section and is kept whole.
    for (const QString &line : transcript.split(u'\n', Qt::SkipEmptyParts))
        lines.append(line.section(u"] "_s, 1).isEmpty() ? line : line.section(u"] "_s, 1));
    Json decisions = Json::array();
    Json actions = Json::array();
    Json points = Json::array();
    for (const QString &line : lines) {
        // Splits at the first ": " only, so a colon later in the sentence stays in the spoken
        // part. A line with no ": " counts as spoken in full, and who then holds that whole line
        // too.
        const QString who = line.section(u": "_s, 0, 0);
        const QString said = line.contains(u": "_s) ? line.section(u": "_s, 1) : line;
        // Takes the text after the last ": ", so "Keputusan kita: pengadaan besi dipercepat" is
        // stored as "pengadaan besi dipercepat".
        if (said.contains(u"Keputusan"_s, Qt::CaseInsensitive))
            decisions.push_back(said.section(u": "_s, -1).toStdString());
        // The person in charge is the second word of the sentence and the task is what follows
        // "tolong ". "Baik, Agus tolong kirim laporan" gives pic "Agus" and tugas "kirim laporan".
        if (said.contains(u"tolong"_s, Qt::CaseInsensitive))
            actions.push_back({{"tugas", said.section(u"tolong "_s, 1).toStdString()},
                               {"pic", said.section(u' ', 1, 1).remove(u',').toStdString()},
                               {"tenggat", demoDay(3)}});
        // Here the speaker takes the task on, so the label before the colon becomes the person in
        // charge and the whole sentence the task, with "-" for no deadline.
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
    // Parentheses delimit a PDF literal string and the backslash escapes inside it, so any of them
    // in the title could end or alter the string early.
    safe.remove(QRegularExpression(u"[()\\\\]"_s));
    const QByteArray text = "BT /F1 18 Tf 72 720 Td (Notulen: " + safe.toLatin1() + ") Tj ET";
    // List position sets the object number: entry i is written as object i + 1. The references
    // inside ("2 0 R", "4 0 R", "5 0 R") rely on this order, so inserting an object means
    // renumbering them.
    QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(text.size()) + " >>\nstream\n" + text + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    QByteArray out = "%PDF-1.4\n";
    QList<int> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        // The offset is taken before the object is appended, as the xref table must point at the
        // first byte of "N 0 obj". The header is 9 bytes long, so object 1 is at offset 9.
        offsets.append(int(out.size()));
        out += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const int xref = int(out.size());
    // The count includes entry 0, the head of the free list that every xref table starts with, so
    // five objects make six entries.
    out += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // Each xref entry has to be exactly 20 bytes, which is why the offset is padded to ten digits
    // and a space precedes the newline: offset 9 becomes "0000000009 00000 n ".
    for (const int offset : offsets)
        out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

// The CRC-32 that ZIP uses, computed bit by bit without a table. Empty data gives 0.
quint32 demoRecCrc32(const QByteArray &data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data) {
        // The cast matters where char is signed: a byte of 0x80 or above would otherwise be
        // sign-extended and flip the upper 24 bits as well.
        crc ^= static_cast<quint8>(byte);
        // 0u - (crc & 1u) is all ones when the low bit is set and 0 otherwise, so the polynomial
        // is applied only when a 1 is shifted out.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A ZIP archive of stored (uncompressed) entries, which is all a small DOCX needs.
QByteArray demoRecZip(const QList<QPair<QByteArray, QByteArray>> &entries)
{
    // ZIP fields are little-endian. Writing them byte by byte gives the same archive on any host.
    const auto le16 = [](QByteArray &out, quint16 v) {
        out.append(char(v & 0xFF)).append(char(v >> 8));
    };
    const auto le32 = [&](QByteArray &out, quint32 v) {
        le16(out, quint16(v & 0xFFFF));
        le16(out, quint16(v >> 16));
    };
    QByteArray out;
    QByteArray central;
    for (const auto &[name, data] : entries) {
        // Position of this entry's local header. The central directory record below repeats it, so
        // it must be read before anything is appended to out.
        const quint32 offset = quint32(out.size());
        const quint32 crc = demoRecCrc32(data);
        QByteArray head;
        le32(head, 0x04034b50);
        // Version needed 2.0, no flags, method 0 (stored), time 0, and date 0x21, which is 1
        // January 1980 in DOS form. With fixed stamps the same input always gives the same bytes.
        for (const quint16 v : {quint16(20), quint16(0), quint16(0), quint16(0), quint16(0x21)})
            le16(head, v);
        le32(head, crc);
        // Compressed and uncompressed size are written in turn; they are equal because the data is
        // stored as is.
        le32(head, quint32(data.size()));
        le32(head, quint32(data.size()));
        le16(head, quint16(name.size()));
        le16(head, 0);
        out += head + name + data;
        le32(central, 0x02014b50);
        // The central record starts with one field more than the local header, the version that
        // made the archive, hence 20 twice.
        for (const quint16 v :
             {quint16(20), quint16(20), quint16(0), quint16(0), quint16(0), quint16(0x21)})
            le16(central, v);
        le32(central, crc);
        le32(central, quint32(data.size()));
        le32(central, quint32(data.size()));
        le16(central, quint16(name.size()));
        // Extra length, comment length, disk number and internal attributes, followed by the
        // 32-bit external attributes.
        for (int k = 0; k < 4; ++k)
            le16(central, 0);
        le32(central, 0);
        le32(central, offset);
        central += name;
    }
    // The end record needs the place where the central directory begins, so this is read after the
    // last entry and before central is appended.
    const quint32 start = quint32(out.size());
    out += central;
    le32(out, 0x06054b50);
    le16(out, 0);
    le16(out, 0);
    // The entry count appears twice: entries on this disk and entries in total, the same for a
    // single-part archive.
    le16(out, quint16(entries.size()));
    le16(out, quint16(entries.size()));
    le32(out, quint32(central.size()));
    le32(out, start);
    le16(out, 0);
    return out;
}

// The minutes as a word-processor document: the letterhead line, the title and the sections.
QByteArray demoRecDocx(const Json &minutes, const Json &meta, const std::string &transcript)
{
    QStringList lines{u"PT VELTO — NOTULEN RAPAT"_s,
                      QString::fromStdString(demoRecText(minutes, "judul")),
                      QString::fromStdString(demoRecText(meta, "location")),
                      QString::fromStdString(demoRecText(minutes, "ringkasan"))};
    for (const Json &item : minutes.value("action_items", Json::array()))
        lines.append(u"• "_s + QString::fromStdString(demoRecText(item, "tugas")) + u" — PIC: "_s +
                     QString::fromStdString(demoRecText(item, "pic")));
    // An empty transcript adds nothing. Otherwise each of its lines becomes a paragraph, blank
    // ones included, since split keeps empty parts here.
    if (!transcript.empty())
        lines.append(QString::fromStdString(transcript).split(u'\n'));
    QByteArray body;
    // Escaping keeps "&" and "<" in the text from breaking the XML, and xml:space="preserve" keeps
    // leading and trailing spaces.
    for (const QString &line : lines)
        body += "<w:p><w:r><w:t xml:space=\"preserve\">" + line.toHtmlEscaped().toUtf8() +
                "</w:t></w:r></w:p>";
    const QByteArray document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
        "<w:body>" +
        body + "</w:body></w:document>";
    const QByteArray types =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
        "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>";
    const QByteArray rels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships/officeDocument\" Target=\"word/document.xml\"/></Relationships>";
    // Readers find the text through these names: _rels/.rels targets word/document.xml and the
    // content types list the same part, so a renamed entry has to change in all three places.
    return demoRecZip(
        {{"[Content_Types].xml", types}, {"_rels/.rels", rels}, {"word/document.xml", document}});
}

void installDemoRecorderGateway(test::FakeBackend &backend,
                                const std::shared_ptr<DemoRecorderWorld> &world)
{
    // This path and the voiceprint path also begin with the prefix given to the job handler below,
    // where "config" would be read as a job id.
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
    // One handler serves uploads, finalize, polls and deletes. Apart from DELETE it goes by the
    // shape of the path, not by the method.
    const auto handler = [world](const test::RecordedRequest &request, test::Responder r) {
        const QStringList parts =
            QUrl::fromPercentEncoding(request.path.toUtf8()).split(u'/', Qt::SkipEmptyParts);
        // recorder / transcribe / <id> [/ segments / <n> | / finalize]
        if (parts.size() < 3) {
            r.json(404, {{"message", "Tidak ditemukan."}});
            return;
        }
        const QString id = parts[2];
        // operator[] creates the job on first mention of its id, so the first segment upload needs
        // no request to open one. The reference is dead once the job is removed, which is why the
        // DELETE branch returns without touching it.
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
            // Keyed by index, so sending a segment again replaces its duration and the count
            // returned is of distinct segments. Without a durationMs part the segment counts as
            // received with length 0.
            job.segments[parts[4].toInt()] = duration;
            r.json(200, {{"received", job.segments.size()}});
            return;
        }
        if (parts.size() == 4 && parts[3] == u"finalize"_s) {
            const Json body = request.json();
            job.finalized = true;
            job.total = body.value("totalSegments", 0);
            job.speakers = body.value("numSpeakers", 2);
            // Starting the count again makes a repeated finalize replay the phases from the first
            // poll.
            job.polls = 0;
            r.json(200, {{"status", "processing"}});
            return;
        }
        if (!job.finalized) {
            r.json(404, {{"message", "Pekerjaan transkripsi tidak ditemukan."}});
            return;
        }
        // Polls answered with "receiving" count too, so the phases below depend on all polls since
        // finalize.
        ++job.polls;
        qint64 duration = 0;
        for (const qint64 d : job.segments)
            duration += d;
        // With total 3 and segments 0 and 2 received, missing is [1], which tells the client what
        // to send again.
        Json missing = Json::array();
        for (int i = 0; i < job.total; ++i)
            if (!job.segments.contains(i))
                missing.push_back(i);
        if (!missing.empty()) {
            r.json(200, {{"status", "receiving"}, {"segments", {{"missing", missing}}}});
            return;
        }
        // The first poll reports a third of the audio as done: 90000 ms / 3000 gives 30 seconds.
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
        // From the third poll on the answer is built afresh from the same durations and speaker
        // count, so repeated polls agree.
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
    // Ids are numbered by position in the file, from usr_1. The username is the part of the email
    // before "@"; without an "@", find returns npos and substr keeps the whole text.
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
                   // Matches against the whole serialized record, so a query can hit the email or
                   // position as well as the name. An empty query matches everyone, and the list
                   // stops growing at 20.
                   for (const Json &user : world->people)
                       if (QString::fromStdString(user.dump()).toLower().contains(q) &&
                           users.size() < 20)
                           users.push_back(user);
                   r.json(200, {{"users", users}});
               });
    backend.on("POST", u"/recorder/attendees/suggest"_s,
               [world](const test::RecordedRequest &request, test::Responder r) {
                   const Json body = request.json();
                   QStringList exclude;
                   for (const Json &name : body.value("exclude", Json::array()))
                       if (name.is_string())
                           exclude.append(QString::fromStdString(name.get<std::string>()));
                   // Only what was said counts, not the names of those who said it.
                   QStringList said;
                   for (const QString &line :
                        QString::fromStdString(demoRecText(body, "transcript")).split(u'\n'))
                       said.append(line.contains(u": "_s) ? line.section(u": "_s, 1) : line);
                   Json suggestions = Json::array();
                   QStringList seen;
                   for (const Json &user : world->people) {
                       const QString first =
                           QString::fromStdString(demoRecText(user, "name")).section(u' ', 0, 0);
                       // People who share a first name are handled together at the first of them
                       // whose name was said, so later ones are skipped.
                       if (first.isEmpty() || seen.contains(first))
                           continue;
                       // Word boundaries keep "Agus" from matching inside "Agustus", and escape()
                       // makes any pattern characters in a name literal.
                       const QRegularExpression word(u"\\b"_s + QRegularExpression::escape(first) +
                                                     u"\\b"_s);
                       const auto line =
                           std::find_if(said.begin(), said.end(),
                                        [&](const QString &l) { return word.match(l).hasMatch(); });
                       if (line == said.end())
                           continue;
                       seen.append(first);
                       Json candidates = Json::array();
                       // Collects everyone with this first name except those excluded by full
                       // name. A lone candidate scores 0.86; three of them score 0.62, 0.55 and
                       // 0.48 in directory order.
                       for (const Json &other : world->people) {
                           const QString name = QString::fromStdString(demoRecText(other, "name"));
                           if (name.section(u' ', 0, 0) == first && !exclude.contains(name))
                               candidates.push_back(other);
                       }
                       // One person of that name is a near-certain match; several are a guess.
                       for (std::size_t k = 0; k < candidates.size(); ++k)
                           candidates[k]["score"] =
                               candidates.size() == 1 ? 0.86 : 0.62 - 0.07 * double(k);
                       suggestions.push_back({{"mention", first.toStdString()},
                                              {"evidence", line->trimmed().toStdString()},
                                              {"candidates", candidates}});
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
    backend.on(
        "POST", u"/recorder/export"_s,
        [world](const test::RecordedRequest &request, test::Responder r) {
            const Json body = request.json();
            const std::string format = demoRecText(body, "format");
            // A missing "minutes" becomes null here, so it meets the same 422 as one of the wrong
            // type, before the export counter moves.
            const Json minutes = body.value("minutes", Json());
            if (!minutes.is_object()) {
                r.json(422, {{"message", "Notulen belum ada."}});
                return;
            }
            // Any format other than "pdf", an absent one included, produces a DOCX.
            const bool pdf = format == "pdf";
            const QString name =
                u"notulen_"_s + QString::number(++world->exports) + (pdf ? u".pdf"_s : u".docx"_s);
            const QString title = QString::fromStdString(demoRecText(minutes, "judul"));
            const bool withTranscript = body.value("includeTranscript", false);
            world->files.insert(name,
                                pdf ? demoRecPdf(title)
                                    : demoRecDocx(minutes, body.value("meta", Json::object()),
                                                  withTranscript ? demoRecText(body, "transcript")
                                                                 : std::string()));
            Json reply = Json::object();
            reply[pdf ? "pdf" : "docx"] = {{"url", "/v1/recorder/files/" + name.toStdString()}};
            if (body.value("saveToDrive", false)) {
                // The folder of the recording is made once and named back on later saves.
                std::string folder = demoRecText(body, "driveFolderId");
                if (folder.empty())
                    folder = "fld_rekaman_" + demoRecText(body, "recordingId");
                const std::string safe = title.isEmpty() ? "Rapat" : title.toStdString();
                const int n = ++world->driveFiles;
                // Only describes the two drive files; their bytes are not put into world->files.
                // Both ids share one number, as in df_1_docx and df_1_txt.
                reply["drive"] = {
                    {"folderId", folder},
                    {"files", Json::array({{{"id", "df_" + std::to_string(n) + "_docx"},
                                            {"name", "Notulen " + safe + ".docx"},
                                            {"kind", "minutes"}},
                                           {{"id", "df_" + std::to_string(n) + "_txt"},
                                            {"name", "Transkrip " + safe + ".txt"},
                                            {"kind", "transcript"}}})}};
            }
            r.json(200, reply);
        });
    backend.onPrefix("GET", u"/recorder/files/"_s,
                     [world](const test::RecordedRequest &request, test::Responder r) {
                         // The last path segment is the key under which the export stored the
                         // file, and its extension decides the content type.
                         const QString name = request.path.section(u'/', -1);
                         if (!world->files.contains(name)) {
                             r.json(404, {{"message", "Berkas tidak ditemukan."}});
                             return;
                         }
                         r.bytes(200, world->files.value(name),
                                 name.endsWith(u".pdf"_s)
                                     ? "application/pdf"
                                     : "application/vnd.openxmlformats-officedocument."
                                       "wordprocessingml.document");
                     });
    backend.on("POST", u"/recorder/followups"_s,
               [](const test::RecordedRequest &request, test::Responder r) {
                   Json results = Json::array();
                   // Reports each item as created under its own key, without storing anything.
                   for (const Json &item : request.json().value("items", Json::array()))
                       results.push_back({{"key", item.value("key", "")}, {"ok", true}});
                   r.json(200, {{"results", results}, {"created", results.size()}, {"failed", 0}});
               });
    installDemoRecorderGateway(backend, world);
}

} // namespace velto::demo
