/*
 * Holds the documents attached to projects: it seeds a sample list and then lists, adds, edits and
 * deletes records on request. File contents live apart from the records, in a map of the shared
 * OpsWorld keyed by path. A record's download_url is that key, and the file handler finds the
 * bytes by cutting the same path out of the request. Seeding and uploading must therefore write
 * both sides with the same text.
 */
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_operations_world.h"

#include <QDir>
#include <QFile>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {
namespace {

// Builds a record with every field present, the unused ones empty, so that uploads, links and
// drive files all have the same shape. Callers fill in what their source needs.
Json docRecord(const std::string &id, const char *project, const char *title, const char *type,
               const char *source, int daysAgo)
{
    return {{"id", id},
            {"project_id", project},
            {"title", title},
            {"doc_type", type},
            {"source", source},
            {"url", ""},
            {"veldrive_file_id", ""},
            {"file_name", ""},
            {"file_size", 0},
            {"mime_type", ""},
            {"download_url", ""},
            {"notes", ""},
            {"uploaded_by_name", "Dewi Contoh"},
            {"created_at", demoDay(-daysAgo) + "T03:15:00Z"}};
}

// Changes only the listed fields that the request holds, and stores null as an empty string:
// {"notes": null} clears the notes and leaves the title alone. Id, project, size and download path
// are out of its reach.
void docWrite(Json &doc, const Json &fields)
{
    for (const char *key : {"title", "doc_type", "notes", "url", "veldrive_file_id", "file_name"})
        if (fields.contains(key))
            doc[key] = fields[key].is_null() ? Json("") : fields[key];
}

} // namespace

// Fills the world with seven records of varied sources and the bytes behind the uploaded ones. The
// sample files are read first because the records take their sizes from them.
void opsSeedDocuments(OpsWorld &world, const QString &dataDir)
{
    QFile pdf(QDir(dataDir).filePath(u"chat_rekap.pdf"_s));
    if (pdf.open(QIODevice::ReadOnly))
        world.pdf = pdf.readAll();
    QFile photo(QDir(dataDir).filePath(u"chat_photo.png"_s));
    if (photo.open(QIODevice::ReadOnly))
        world.photo = photo.readAll();
    Json contract = docRecord("d1", "41", "Kontrak Renovasi Lantai 2", "kontrak", "upload", 12);
    contract["file_name"] = "Kontrak_Renovasi_Lantai_2.pdf";
    contract["file_size"] = world.pdf.size();
    contract["mime_type"] = "application/pdf";
    contract["download_url"] = "files/projects/41/kontrak-renovasi.pdf";
    contract["notes"] = "Versi yang sudah ditandatangani";
    // The key repeats download_url exactly; if the two differ, opening the document ends in "not
    // found".
    world.stored["files/projects/41/kontrak-renovasi.pdf"] = world.pdf;
    // A drive document carries a drive file id and no download_url, so nothing is put in the
    // stored files for it.
    Json spk = docRecord("d2", "41", "Anggaran Renovasi 2027", "rab", "veldrive", 9);
    spk["veldrive_file_id"] = "f-33";
    spk["file_name"] = "Laporan Anggaran 2027.xlsx";
    spk["file_size"] = 48'213;
    spk["mime_type"] = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
    Json photoDoc = docRecord("d3", "41", "Foto kondisi awal", "foto", "upload", 7);
    photoDoc["file_name"] = "kondisi-awal.png";
    photoDoc["file_size"] = world.photo.size();
    photoDoc["mime_type"] = "image/png";
    photoDoc["download_url"] = "files/projects/41/kondisi-awal.png";
    world.stored["files/projects/41/kondisi-awal.png"] = world.photo;
    Json drawing = docRecord("d4", "41", "Denah tata ruang baru", "gambar", "link", 5);
    drawing["url"] = "https://docs.example.com/denah-lantai-2";
    Json budget = docRecord("d5", "41", "RAB Renovasi", "rab", "upload", 3);
    budget["file_name"] = "RAB_Renovasi.xlsx";
    budget["file_size"] = 18'944;
    budget["mime_type"] = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
    budget["download_url"] = "files/projects/41/rab-renovasi.xlsx";
    world.stored["files/projects/41/rab-renovasi.xlsx"] = "PK demo";
    Json other = docRecord("d6", "41", "Catatan rapat kickoff", "notulen", "link", 1);
    other["url"] = "https://notes.example.com/kickoff";
    // Belongs to project 42, unlike the others, so the list of project 41 has a record to leave
    // out.
    Json warehouse = docRecord("d7", "42", "Laporan Mingguan Gudang", "laporan", "link", 2);
    warehouse["url"] = "https://docs.example.com/laporan-gudang";
    world.documents = Json::array({contract, spk, photoDoc, drawing, budget, other, warehouse});
}

// Expects the project id as the first segment and, for a single document, its id as the third. Two
// segments address the list and three a record; the caller must pass at least one, since the first
// is read unchecked.
void opsDocuments(OpsWorld &world, const test::RecordedRequest &request, test::Responder r,
                  const QStringList &seg)
{
    const std::string project = seg.first().toStdString();
    if (!opsFind(world.projects, project))
        return opsNotFound(r);
    if (seg.size() == 2 && request.method == "GET") {
        const QString search = queryText(request, u"search"_s);
        Json rows = Json::array();
        for (const Json &doc : world.documents) {
            if (recordText(doc, "project_id") != project)
                continue;
            // The search looks at title, file name and notes, ignoring case. In project 41
            // "lantai" finds d1 by its title but not d4, where the word appears only in the url.
            const QString haystack = QString::fromStdString(recordText(doc, "title") + " " +
                                                            recordText(doc, "file_name") + " " +
                                                            recordText(doc, "notes"));
            if (search.isEmpty() || haystack.contains(search, Qt::CaseInsensitive))
                rows.push_back(doc);
        }
        return r.json(200, opsOk(rows));
    }
    if (seg.size() == 2 && request.method == "POST") {
        // Starts from a link of type "lainnya", so fields the client leaves out still have a
        // value. The creation time is then replaced by the current one.
        Json doc = docRecord(world.nextId(), project.c_str(), "", "lainnya", "link", 0);
        doc["created_at"] = demoNow();
        if (request.header("content-type").startsWith("multipart/")) {
            // An upload: the file is kept so that it can be opened from the list.
            for (const auto &part : request.multipart()) {
                if (part.name == "file") {
                    // The record's id goes into the path, which keeps two uploads of the same file
                    // name in one project apart.
                    const std::string path = "files/projects/" + project + "/" +
                                             doc["id"].get<std::string>() + "-" +
                                             part.filename.toStdString();
                    world.stored[path] = part.data;
                    doc["source"] = "upload";
                    doc["file_name"] = part.filename.toStdString();
                    // Taken from the bytes received, so the listed size agrees with the content
                    // that is served later.
                    doc["file_size"] = part.data.size();
                    doc["mime_type"] = part.contentType.isEmpty() ? "application/octet-stream"
                                                                  : part.contentType.toStdString();
                    doc["download_url"] = path;
                } else {
                    // The remaining form parts are stored as text under their own names, which is
                    // how an upload gets its title and notes.
                    doc[part.name.toStdString()] = part.data.toStdString();
                }
            }
        } else {
            const Json body = request.json();
            docWrite(doc, body);
            // Read separately because docWrite doesn't handle the source; a body without one stays
            // a link.
            doc["source"] = body.value("source", "link");
        }
        // Checked after both kinds of request have filled the record, so uploads and links obey
        // the same rule before either joins the list.
        if (recordText(doc, "title").size() < 2)
            return r.json(422, opsError("Judul dokumen minimal 2 karakter."));
        world.documents.push_back(doc);
        return r.json(201, opsOk(doc));
    }
    if (seg.size() != 3)
        return opsNotFound(r);
    Json *doc = opsFind(world.documents, seg.at(2).toStdString(), project.c_str());
    if (!doc)
        return opsNotFound(r);
    if (request.method == "PUT") {
        docWrite(*doc, request.json());
        return r.json(200, opsOk(*doc));
    }
    if (request.method == "DELETE") {
        // The element to drop is recognised by its address, as doc points into the list itself.
        // The remaining ones are collected before the assignment, because replacing the list makes
        // that pointer invalid.
        Json kept = Json::array();
        for (const Json &d : world.documents)
            if (&d != doc)
                kept.push_back(d);
        world.documents = kept;
        return r.json(200, {{"success", true}});
    }
    opsNotFound(r);
}

void opsStoredFile(OpsWorld &world, const test::RecordedRequest &request, test::Responder r)
{
    // The request path is "/center/api/v1/files/projects/…"; the stored path starts at "files/".
    const QString path = QUrl::fromPercentEncoding(request.path.toUtf8());
    const qsizetype at = path.indexOf(u"files/projects/"_s);
    const auto it = world.stored.find(path.mid(at).toStdString());
    if (at < 0 || it == world.stored.end())
        return opsNotFound(r);
    // Chosen by the path's ending rather than the record's mime_type, so a spreadsheet is served
    // as a plain byte stream.
    const QByteArray type = path.endsWith(u".png"_s)   ? "image/png"
                            : path.endsWith(u".pdf"_s) ? "application/pdf"
                                                       : "application/octet-stream";
    r.bytes(200, it->second, type);
}

} // namespace velto::demo
