// The demo's letters world: one set of records that every letter screen reads and changes. It
// runs past 800 lines because every handler reads the same private records and helpers.
#include "tools/demo_backend/demo_letters.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_letters_world.h"
#include "tools/demo_backend/demo_routes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace velto::demo {

namespace {

// Answers the demo's letter requests from records held in memory, so that a change made through
// one route shows in the next reply of the others. installDemoLetters reads the seed file,
// rebuilds each letter's history and registers handlers that share one LettersWorld. Handlers find
// a letter by id, change it in place, make a new PDF version where its content becomes official,
// write an audit entry and then refresh the derived signer fields. That order matters: the PDF is
// drawn from the letter's current fields, the audit entry quotes the new hash, and the signing
// turns depend on the final status.
constexpr auto kLettersBase = u"/center/api/v1/letters";

// The state behind every handler in this file. Handlers hold it through a shared_ptr, so it lives
// as long as any of them does. Letters and dispositions are stored apart and joined by "letter_id"
// only in replies.
struct LettersWorld
{
    // The stamp's rendered preview and the saved signature, as the server would draw them.
    QByteArray stampPng;
    // Sent as it is for the signature image routes; it stays empty when the picture file cannot be
    // opened.
    QByteArray signaturePng;
    // Every stored PDF version by "<id>#<version>", as it was made.
    std::map<std::string, QByteArray> pdfs;
    // The parsed seed file. It stays in use after the start: types, users, projects, stamps,
    // clients, the user's own record and the signature profile are read from here on each request,
    // and signing may change the profile.
    Json seed;
    // Newest first, as new letters are inserted at the front. Inserting or erasing moves elements,
    // so a pointer from findLetter must not be kept across either.
    Json letters = Json::array();
    Json dispositions = Json::array();
    // The stored attachment files by attachment id.
    std::map<std::string, QByteArray> attachmentFiles;
    // One counter for letters, attachments, dispositions and signature codes. It is raised before
    // use, so the first new id is 901, and ids made from it do not repeat among themselves.
    int counter = 900;
    // The last letter number given out. Finalizing raises it first, so the first number reserved
    // in a run is 21.
    int numberSeq = 20;
    // The PDFs uploaded as letters' source documents, by letter id; the first upload is refused
    // once when VELTO_DEMO_SOURCE_PDF_REFUSE_ONCE is set.
    std::map<std::string, QByteArray> sourcePdfs;
    // Remembers that the one refusal has been given, so that a second upload goes through.
    bool sourceRefused = false;
};

// Wraps a reply in the success form. The data is taken by value and moved, so a stored record
// passed in is copied and stays untouched.
Json lettersEnvelope(Json data)
{
    return {{"success", true}, {"data", std::move(data)}};
}

// Sends the error form that goes with lettersEnvelope. Handlers return its void result directly,
// which ends the request before anything further is changed.
void lettersFail(Responder &r, int status, const std::string &code, const std::string &message)
{
    r.json(status, {{"success", false}, {"error", {{"code", code}, {"message", message}}}});
}

// Reads a field as text whatever its JSON type. A missing or null field gives an empty string, and
// a number is written out, so the id 907 and the id "907" compare equal. The id comparisons in
// this file rely on that, because created letters can have either kind.
std::string lettersStr(const Json &row, const char *key)
{
    const auto it = row.find(key);
    if (it == row.end() || it->is_null())
        return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

QString lettersQstr(const Json &row, const char *key)
{
    return QString::fromStdString(lettersStr(row, key));
}

// Makes a line fit for a PDF string literal. Parentheses and backslashes would end or alter the
// literal, so they get a backslash: "a(b)" becomes "a\(b\)". A UTF-16 unit outside ASCII becomes a
// dash, so a character stored as a surrogate pair gives two.
QByteArray lettersPdfText(const QString &line)
{
    QByteArray out;
    for (const QChar c : line) {
        const char16_t u = c.unicode();
        const char ch = u < 128 ? static_cast<char>(u) : '-';
        if (ch == '(' || ch == ')' || ch == '\\')
            out += '\\';
        out += ch;
    }
    return out;
}

// Returns a pointer into the stored list, so that callers change the record itself, or null when
// no letter has the id. The pointer is good until the list is next inserted into or erased from.
Json *findLetter(LettersWorld &world, const std::string &id)
{
    for (Json &letter : world.letters)
        if (lettersStr(letter, "id") == id)
            return &letter;
    return nullptr;
}

// The PDF of a letter as it stands: its text, its signatures and its version.
QByteArray letterPdf(const Json &letter, int version, bool preview)
{
    // An empty number is replaced by a fixed text, so a draft's PDF still has its first line.
    QStringList lines{lettersQstr(letter, "letter_number").isEmpty()
                          ? u"(belum bernomor)"_s
                          : lettersQstr(letter, "letter_number"),
                      u"Perihal: "_s + lettersQstr(letter, "subject"),
                      u"Kepada: "_s + lettersQstr(letter, "counterparty_name"), QString()};
    for (const QString &line : lettersQstr(letter, "body").split(u'\n'))
        lines << line;
    lines << QString() << lettersQstr(letter, "closing_text") << QString();
    if (preview)
        lines << u"PRATINJAU DRAF"_s;
    lines << u"Versi "_s + QString::number(version);
    // Only signers already marked as signed are printed. A caller that wants a signature on the
    // page must therefore set the status before it makes the PDF.
    for (const Json &signer : letter.value("signers", Json::array()))
        if (lettersStr(signer, "status") == "signed")
            lines << u"Ditandatangani: "_s + lettersQstr(signer, "signer_name") +
                         (signer.contains("stamp_id") ? u" (dengan cap)"_s : QString());
    // A4 in points, with the sides swapped for landscape: 595 by 842 becomes 842 by 595.
    const bool landscape = letter.value("landscape", false) == true;
    return demoPdf(lines, landscape ? 842 : 595, landscape ? 595 : 842);
}

// Gives the hash as 64 lower-case hex digits. Signing compares this text exactly, so every stored
// document hash has to come from here.
QString lettersSha256(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// Makes the letter's current PDF version, keeps it and records its hash.
void stampVersion(LettersWorld &world, Json &letter, const std::string &reason)
{
    // A letter without a version counts as version 0, so its first PDF becomes version 1.
    const int version = letter.value("current_version", 0) + 1;
    letter["current_version"] = version;
    // An uploaded source document takes the place of the drawn page. Its bytes are the same for
    // each version, so the hash then stays the same too while the version number still rises.
    const auto source = world.sourcePdfs.find(lettersStr(letter, "id"));
    const QByteArray pdf =
        source != world.sourcePdfs.end() ? source->second : letterPdf(letter, version, false);
    world.pdfs[lettersStr(letter, "id") + '#' + std::to_string(version)] = pdf;
    const QString hash = lettersSha256(pdf);
    letter["current_pdf_sha256"] = hash.toStdString();
    // push_back turns a missing list into an array, so a letter without earlier versions is fine
    // here.
    letter["versions"].push_back({{"version", version},
                                  {"reason", reason},
                                  {"sha256", hash.toStdString()},
                                  {"created_at", demoNow()}});
}

// Puts an entry at the front of the letter's history, so the newest comes first. "audit_trail"
// must already be an array, because inserting into a null value throws; the code that creates
// letters sets it up before the first call.
void letterAudit(Json &letter, const std::string &action, const std::string &actor,
                 const std::string &before = {}, const std::string &after = {},
                 Json details = nullptr)
{
    Json entry = {{"action", action},
                  {"actor_name", actor},
                  {"created_at", demoNow()},
                  {"ip_address", "10.0.0.21"}};
    // The two hashes go in together, and only when there is a new one. For a first finalizing the
    // "before" hash is an empty text.
    if (!after.empty()) {
        entry["hash_before"] = before;
        entry["hash_after"] = after;
    }
    if (!details.is_null())
        entry["details"] = std::move(details);
    letter["audit_trail"].insert(letter["audit_trail"].begin(), entry);
}

// The counts and turns the server derives from the signers.
void letterDerive(Json &letter)
{
    Json &signers = letter["signers"];
    if (!signers.is_array())
        signers = Json::array();
    int signedCount = 0;
    // Stays at -1 while no pending signer has been met. With order 1 signed and orders 2 and 3
    // pending it ends as 2, so only the second may sign; two pending signers who share order 2 may
    // both sign.
    int firstPendingOrder = -1;
    for (const Json &s : signers) {
        if (lettersStr(s, "status") == "signed")
            ++signedCount;
        if (lettersStr(s, "status") == "pending") {
            const int order = s.value("sign_order", 0);
            if (firstPendingOrder < 0 || order < firstPendingOrder)
                firstPendingOrder = order;
        }
    }
    const bool parallel = lettersStr(letter, "signing_mode") == "parallel";
    // Outside "review" nobody may sign, even if still pending. A letter that has just become
    // "signed" or gone back to "draft" thus leaves the signing inbox by this step alone.
    for (Json &s : signers)
        s["can_sign_now"] = lettersStr(letter, "status") == "review" &&
                            lettersStr(s, "status") == "pending" &&
                            (parallel || s.value("sign_order", 0) == firstPendingOrder);
    letter["signer_count"] = signers.size();
    letter["signed_count"] = signedCount;
    letter["has_source_pdf"] = false;
    if (!letter.contains("attachment_count"))
        letter["attachment_count"] = 0;
}

// Loads the seed as text and passes it through resolveDemoDates before parsing. An unreadable file
// throws, which stops the installation, and so does text that is not valid JSON.
Json lettersSeeded(const QString &dataDir)
{
    QFile file(QDir(dataDir).filePath(u"center_letters.json"_s));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("center_letters.json cannot be read");
    return Json::parse(resolveDemoDates(file.readAll()).toStdString());
}

// Tells whether a letter belongs in the list for these query filters. A filter that is missing or
// empty does not restrict anything, and those given must all hold.
bool letterMatches(const Json &letter, const QUrlQuery &q)
{
    // Personal documents are listed only under "/me/documents".
    if (letter.value("personal", false) == true)
        return false;
    const auto want = [&q](const char *key) { return q.queryItemValue(QString::fromLatin1(key)); };
    if (!want("direction").isEmpty() && lettersQstr(letter, "direction") != want("direction"))
        return false;
    if (!want("status").isEmpty() && lettersQstr(letter, "status") != want("status"))
        return false;
    if (!want("letter_type_id").isEmpty() &&
        lettersQstr(letter, "letter_type_id") != want("letter_type_id"))
        return false;
    // Dates are compared as text, which follows the calendar only when both sides are written year
    // first, as in "2025-01-31" before "2025-02-01". Both limits are included. A letter without a
    // date is dropped by "date_from" but passes "date_to".
    const QString day = lettersQstr(letter, "letter_date");
    if (!want("date_from").isEmpty() && day < want("date_from"))
        return false;
    if (!want("date_to").isEmpty() && day > want("date_to"))
        return false;
    const QString search = want("search").toLower();
    if (!search.isEmpty()) {
        // The four fields are joined into one text, so one case-insensitive search covers them
        // all.
        const QString hay =
            (lettersQstr(letter, "letter_number") + u' ' + lettersQstr(letter, "subject") + u' ' +
             lettersQstr(letter, "counterparty_name") + u' ' +
             lettersQstr(letter, "reference_number"))
                .toLower();
        if (!hay.contains(search))
            return false;
    }
    return true;
}

// The seed must contain "me", as reading a missing key from a const JSON object is not allowed.
// Its "user_id" has to be text; a number would throw here.
std::string lettersMyId(const LettersWorld &world)
{
    return world.seed["me"].value("user_id", "101");
}

// Returns a copy of the user, or an empty object for an unknown id, so callers read an empty name
// instead of having to test for a missing user.
Json lettersUser(const LettersWorld &world, const std::string &userId)
{
    for (const Json &user : world.seed["users"])
        if (lettersStr(user, "id") == userId)
            return user;
    return Json::object();
}

// The fields a save may set, in the order the composer sends them.
void applySave(Json &letter, const Json &body, const LettersWorld &world)
{
    // Only these keys are copied, so a save cannot set the status, number, signers or history. A
    // key that is absent keeps its old value, while one sent as null overwrites it.
    for (const char *key :
         {"direction", "letter_type_id", "template_id", "letterhead_template_id",
          "reference_number", "letter_date", "received_date", "subject", "counterparty_name",
          "counterparty_address", "crm_client_id", "classification_code", "confidentiality",
          "summary", "body", "closing_text", "fields", "project_id", "signing_mode"})
        if (body.contains(key))
            letter[key] = body[key];
    // The reply carries the type's name beside its id, so the name has to follow each change of
    // type. An id that matches no type leaves the earlier name.
    for (const Json &type : world.seed["types"])
        if (lettersStr(type, "id") == lettersStr(letter, "letter_type_id"))
            letter["letter_type_name"] = type["name"];
    // Cleared first, so that taking the project off a letter also removes the name that was shown
    // for it.
    letter["project_name"] = nullptr;
    for (const Json &project : world.seed["projects"])
        if (lettersStr(project, "id") == lettersStr(letter, "project_id"))
            letter["project_name"] = project["name"];
}

// Formats a number from the current sequence without raising it; callers raise it first. With the
// sequence at 21 and an unknown type the result is "021/SRT/XII/" and the current year. The "XII"
// part is fixed text.
std::string nextNumber(LettersWorld &world, const Json &letter)
{
    std::string code = "SRT";
    for (const Json &type : world.seed["types"])
        if (lettersStr(type, "id") == lettersStr(letter, "letter_type_id"))
            code = lettersStr(type, "code");
    return QString::asprintf("%03d/", world.numberSeq).toStdString() + code + "/XII/" +
           std::to_string(demoToday().year());
}

void onLetterGet(LettersWorld &world, const RecordedRequest &req, Responder r);
void onLetterPost(LettersWorld &world, const RecordedRequest &req, Responder r);

} // namespace

// Builds a small complete PDF by hand. The object numbers are fixed by the order of appending: 1
// catalog, 2 page tree, 3 font, 4 text stream, and pages from 5 on. The references inside the
// objects are written as those numbers, so a new object must go at the end or the references must
// change with it.
QByteArray demoPdf(const QStringList &lines, double w, double h, int pages)
{
    // PDF coordinates start at the bottom left, so the text begins 72 points below the top edge:
    // at 770 for a height of 842. "16 TL" sets the line step that each "T*" moves down.
    QByteArray stream =
        "BT /F1 12 Tf 16 TL " + QByteArray::number(56) + ' ' + QByteArray::number(h - 72) + " Td\n";
    for (const QString &line : lines)
        stream += '(' + lettersPdfText(line) + ") Tj T*\n";
    stream += "ET\n";
    QList<QByteArray> objects;
    objects << "<< /Type /Catalog /Pages 2 0 R >>";
    QByteArray kids;
    // With two pages this gives "5 0 R 6 0 R ", the numbers the page objects get below.
    for (int i = 0; i < pages; ++i)
        kids += QByteArray::number(5 + i) + " 0 R ";
    objects << "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>";
    objects << "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
    // The length must be the exact byte count of the stream, so it is taken after the last text
    // has been added.
    objects << "<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream +
                   "endstream";
    // Each page points to the same stream, object 4, so all pages show the same text.
    for (int i = 0; i < pages; ++i)
        objects << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + QByteArray::number(w) + ' ' +
                       QByteArray::number(h) +
                       "] /Resources << /Font << /F1 3 0 R >> >> /Contents 4 0 R >>";
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        // The position is noted just before the object is written, since the cross-reference table
        // needs the byte offset of its first digit. Object 1 starts at 9, right after the header
        // line.
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The table counts one more than the objects, because entry 0 is the head of the free list.
    // One page makes five objects, so both this count and "/Size" are 6.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // Each entry has to be exactly 20 bytes long, hence the zero padding to ten digits and the
    // space before the line end: offset 9 becomes "0000000009 00000 n ".
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

namespace {

void onLetterGet(LettersWorld &world, const RecordedRequest &req, Responder r)
{
    // Cuts off the base path and the slash after it, so ".../letters/907/pdf" leaves "907" and
    // "pdf". The parts are percent-decoded after the split, so an encoded slash stays inside its
    // part.
    const QStringList parts =
        req.path.mid(QString::fromUtf16(kLettersBase).size() + 1).split(u'/', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return lettersFail(r, 404, "NOT_FOUND", "Surat tidak ditemukan");
    // Checked before the letter lookup, which would take "stamps" for a letter id. Every stamp
    // gets the same picture.
    if (parts[0] == u"stamps"_s && parts.size() == 3 && parts[2] == u"preview.png"_s) {
        return r.bytes(200, world.stampPng, "image/png");
    }
    const std::string id = QUrl::fromPercentEncoding(parts[0].toUtf8()).toStdString();
    Json *letter = findLetter(world, id);
    if (!letter)
        return lettersFail(r, 404, "NOT_FOUND", "Surat tidak ditemukan");
    if (parts.size() == 1) {
        // The dispositions are added to a copy, so the stored letter does not carry a second set
        // that could go out of date.
        Json shown = *letter;
        Json rows = Json::array();
        for (const Json &d : world.dispositions)
            if (lettersStr(d, "letter_id") == id)
                rows.push_back(d);
        shown["dispositions"] = rows;
        return r.json(200, lettersEnvelope(shown));
    }
    if (parts.size() == 3 && parts[1] == u"attachments"_s) {
        const std::string attachmentId = QUrl::fromPercentEncoding(parts[2].toUtf8()).toStdString();
        // The file is sent only if this letter lists the attachment; the id of another letter's
        // file gives 404.
        for (const Json &a : letter->value("attachments", Json::array()))
            if (lettersStr(a, "id") == attachmentId)
                return r.bytes(200, world.attachmentFiles[attachmentId],
                               QByteArray::fromStdString(lettersStr(a, "content_type")));
        return lettersFail(r, 404, "NOT_FOUND", "Lampiran tidak ditemukan");
    }
    // Drawn afresh from the letter's present fields and not kept, so it shows unsaved versions of
    // nothing: a draft not yet finalized is marked as version 0.
    if (parts[1] == u"preview.pdf"_s)
        return r.bytes(200, letterPdf(*letter, letter->value("current_version", 0), true),
                       "application/pdf");
    if (parts[1] == u"pdf"_s) {
        // A letter has stored versions once it has been finalized. A rejected letter keeps
        // "finalized_at", so its earlier versions can still be opened while it is a draft again.
        if (!letter->contains("finalized_at") || (*letter)["finalized_at"].is_null())
            return lettersFail(r, 409, "NOT_FINAL", "Surat belum difinalisasi");
        const int current = letter->value("current_version", 1);
        // A version that is not a number converts to 0 and is refused by the range check below, as
        // is one above the current version.
        const int version = req.query.hasQueryItem(u"version"_s)
                                ? req.query.queryItemValue(u"version"_s).toInt()
                                : current;
        if (version < 1 || version > current)
            return lettersFail(r, 404, "NOT_FOUND", "Versi tidak ditemukan");
        return r.bytes(200, world.pdfs[id + '#' + std::to_string(version)], "application/pdf");
    }
    lettersFail(r, 404, "NOT_FOUND", "Tidak ditemukan");
}

// Handles the actions on one letter, addressed as "<id>/<action>". Each branch makes its checks
// before its first change to the letter, so a refused action leaves the letter as it was.
void onLetterPost(LettersWorld &world, const RecordedRequest &req, Responder r)
{
    const QStringList parts =
        req.path.mid(QString::fromUtf16(kLettersBase).size() + 1).split(u'/', Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return lettersFail(r, 404, "NOT_FOUND", "Tidak ditemukan");
    const std::string id = QUrl::fromPercentEncoding(parts[0].toUtf8()).toStdString();
    Json *letter = findLetter(world, id);
    if (!letter)
        return lettersFail(r, 404, "NOT_FOUND", "Surat tidak ditemukan");
    const std::string me = lettersMyId(world);
    const std::string myName = lettersStr(lettersUser(world, me), "full_name");
    const QString action = parts[1];
    if (action == u"attachments"_s) {
        // Stores the first part named "file" that has a file name and answers at once; further
        // files in the same request are not read.
        for (const RecordedRequest::Part &part : req.multipart()) {
            if (part.name != "file" || part.filename.isEmpty())
                continue;
            const std::string attachmentId = "att-" + std::to_string(++world.counter);
            world.attachmentFiles[attachmentId] = part.data;
            Json row = {{"id", attachmentId},
                        {"file_name", part.filename.toStdString()},
                        {"content_type", part.contentType.isEmpty()
                                             ? std::string("application/octet-stream")
                                             : part.contentType.toStdString()},
                        {"size_bytes", part.data.size()},
                        {"created_at", demoNow()},
                        {"sha256", lettersSha256(part.data).toStdString()}};
            if (!letter->contains("attachments") || !(*letter)["attachments"].is_array())
                (*letter)["attachments"] = Json::array();
            (*letter)["attachments"].push_back(row);
            return r.json(200, lettersEnvelope(row));
        }
        return lettersFail(r, 422, "VALIDATION", "Berkas wajib diisi");
    }
    if (action == u"dispositions"_s) {
        const Json body = req.json();
        const std::string instruction = body.value("instruction", "");
        if (instruction.empty() || !body.value("to_user_ids", Json()).is_array())
            return lettersFail(r, 422, "VALIDATION", "Instruksi wajib diisi");
        // Each addressee gets a separate record with its own id and status, so one person
        // finishing the work does not close it for the others. Ids may come as text or numbers and
        // are stored as text.
        for (const Json &to : body["to_user_ids"]) {
            const std::string toId = to.is_string() ? to.get<std::string>() : to.dump();
            world.dispositions.push_back(
                {{"id", std::to_string(++world.counter)},
                 {"letter_id", id},
                 {"from_user_id", me},
                 {"from_user_name", myName},
                 {"to_user_id", toId},
                 {"to_user_name", lettersUser(world, toId).value("full_name", "")},
                 {"status", "pending"},
                 {"instruction", instruction},
                 {"due_date", body.value("due_date", Json())},
                 {"created_at", demoNow()}});
        }
        letterAudit(*letter, "disposition_created", myName);
        return r.json(200, {{"success", true}});
    }
    if (action == u"finalize"_s) {
        if (lettersStr(*letter, "status") != "draft")
            return lettersFail(r, 409, "NOT_DRAFT", "Surat bukan draf");
        // The number is reserved once. A letter that was rejected and is finalized again keeps the
        // number it has, and the sequence does not move.
        if (lettersStr(*letter, "letter_number").empty()) {
            ++world.numberSeq;
            (*letter)["letter_number"] = nextNumber(world, *letter);
            letterAudit(*letter, "number_reserved", myName);
        }
        // Everyone starts from pending again, so after a rejection the signatures given to the
        // earlier version no longer count.
        for (Json &s : (*letter)["signers"]) {
            s["status"] = "pending";
            s.erase("reject_reason");
            s.erase("rejected_at");
        }
        (*letter)["status"] = (*letter)["signers"].empty() ? "signed" : "review";
        (*letter)["finalized_at"] = demoNow();
        (*letter)["verification_code"] = "VLT-" + id + "-" +
                                         lettersSha256(QByteArray::fromStdString(id + demoNow()))
                                             .left(4)
                                             .toUpper()
                                             .toStdString();
        // Made after the number and the signers are set, because the PDF prints both, and before
        // the audit entry, which records the new hash.
        stampVersion(world, *letter, "finalized");
        letterAudit(*letter, "finalized", myName, "", lettersStr(*letter, "current_pdf_sha256"));
        letterDerive(*letter);
        return r.json(200, lettersEnvelope(*letter));
    }
    if (action == u"status"_s) {
        const Json body = req.json();
        const std::string status = lettersStr(body, "status");
        (*letter)["status"] = status;
        if (status == "sent")
            (*letter)["sent_at"] = demoNow();
        // The note is recorded as the reason; without one the details stay null and letterAudit
        // leaves them out.
        letterAudit(*letter, "status_" + status, myName, "", "",
                    lettersStr(body, "note").empty() ? Json()
                                                     : Json{{"reason", lettersStr(body, "note")}});
        letterDerive(*letter);
        return r.json(200, lettersEnvelope(*letter));
    }
    if (action == u"source-pdf"_s) {
        if (lettersStr(*letter, "status") != "draft")
            return lettersFail(r, 409, "NOT_DRAFT", "Surat bukan draf");
        for (const RecordedRequest::Part &part : req.multipart()) {
            if (part.name != "file" || part.filename.isEmpty())
                continue;
            // With the variable set, the first upload gets this error and the same upload tried
            // again is accepted, which lets the error and the retry both be shown in one run.
            if (qEnvironmentVariableIsSet("VELTO_DEMO_SOURCE_PDF_REFUSE_ONCE") &&
                !world.sourceRefused) {
                world.sourceRefused = true;
                return lettersFail(r, 422, "PDF_UNSUPPORTED", "PDF tidak dapat diproses server");
            }
            // Looks at the first bytes of the content, not at the file name or the declared type.
            if (!part.data.startsWith("%PDF"))
                return lettersFail(r, 422, "PDF_UNSUPPORTED", "Berkas bukan PDF");
            // Kept by letter id and picked up by stampVersion at the next finalizing. A second
            // upload replaces the first.
            world.sourcePdfs[id] = part.data;
            (*letter)["source_pdf_name"] = part.filename.toStdString();
            (*letter)["source_pdf_sha256"] = lettersSha256(part.data).toStdString();
            letterAudit(*letter, "source_pdf_uploaded", myName);
            return r.json(200, lettersEnvelope(*letter));
        }
        return lettersFail(r, 422, "VALIDATION", "Berkas wajib diisi");
    }
    // The current user's pending entry among the signers, or null when there is none. Only the
    // sign and reject actions below use it.
    Json *mine = nullptr;
    for (Json &s : (*letter)["signers"])
        if (lettersStr(s, "user_id") == me && lettersStr(s, "status") == "pending")
            mine = &s;
    const Json &me_ = world.seed["me"];
    if (action == u"sign"_s) {
        // Parts without a file name are the form's text fields. The drawn signature arrives as a
        // file and counts only when it starts with the PNG mark.
        std::map<std::string, std::string> fields;
        bool drawn = false;
        for (const auto &part : req.multipart()) {
            if (part.filename.isEmpty())
                fields[part.name.toStdString()] = part.data.toStdString();
            else if (part.name == "signature" && part.data.startsWith("\x89PNG"))
                drawn = true;
        }
        // Forces an error code of choice for each signing attempt while the variable is set. It
        // comes before the other checks, so the letter's state does not matter.
        if (const QByteArray forced = qgetenv("VELTO_DEMO_SIGN_ERROR"); !forced.isEmpty())
            return lettersFail(r, 409, forced.toStdString(), "Galat demo: " + forced.toStdString());
        if (lettersStr(*letter, "status") != "review")
            return lettersFail(r, 409, "LETTER_NOT_SIGNABLE",
                               "Surat tidak dalam tahap tanda tangan");
        if (!mine)
            return lettersFail(r, 409, "ALREADY_SIGNED", "Sudah ditandatangani");
        // Reads the turn that letterDerive stored; in sequential mode it is true only for the
        // lowest pending order.
        if (mine->value("can_sign_now", false) != true)
            return lettersFail(r, 409, "NOT_YOUR_TURN", "Belum giliran");
        if (fields["pin"] != lettersStr(me_, "pin") &&
            fields["password"] != lettersStr(me_, "password"))
            return lettersFail(r, 401, "REAUTH_FAILED", "PIN atau kata sandi salah");
        // The signer must have seen the current version. If two parallel signers both open version
        // 1 of a drawn letter and one signs, version 2 has another hash, and the second must
        // reload before signing.
        if (fields["document_sha256"] != lettersStr(*letter, "current_pdf_sha256"))
            return lettersFail(r, 409, "DOCUMENT_CHANGED", "Dokumen berubah");
        if (fields["use_saved_signature"] != "true" && !drawn)
            return lettersFail(r, 422, "SIGNATURE_MISSING", "Tanda tangan belum ada");
        // Taken now, because stampVersion replaces the current hash and the audit entry needs
        // both.
        const std::string before = lettersStr(*letter, "current_pdf_sha256");
        (*mine)["status"] = "signed";
        (*mine)["signed_at"] = demoNow();
        (*mine)["auth_method"] = fields.count("pin") ? "pin" : "password";
        (*mine)["verification_code"] = "SG-" + id + "-" + std::to_string(++world.counter);
        if (!fields["stamp_id"].empty()) {
            (*mine)["stamp_id"] = fields["stamp_id"];
            (*mine)["stamp_placement"] =
                Json::parse(fields["stamp_placement"].empty() ? "null" : fields["stamp_placement"]);
        }
        if (fields["save_as_default"] == "true")
            world.seed["profile"]["has_signature"] = true;
        // The letter is complete when no signer is left in another state. Until then it stays in
        // "review" and letterDerive passes the turn on.
        bool allSigned = true;
        for (const Json &s : (*letter)["signers"])
            allSigned = allSigned && lettersStr(s, "status") == "signed";
        if (allSigned) {
            (*letter)["status"] = "signed";
            (*letter)["signed_at"] = demoNow();
        }
        // The signer's status is already set here, so the new version lists this signature.
        stampVersion(world, *letter, "signed");
        letterAudit(*letter, "signed", myName, before, lettersStr(*letter, "current_pdf_sha256"));
        letterDerive(*letter);
        return r.json(200, lettersEnvelope(*letter));
    }
    // A rejection by one signer sends the whole letter back to "draft", where it can be edited.
    // The other signers keep their states until the next finalizing resets them, and the letter
    // keeps its number.
    if (action == u"reject"_s) {
        const Json body = req.json();
        if (!mine || mine->value("can_sign_now", false) != true)
            return lettersFail(r, 409, "NOT_YOUR_TURN", "Belum giliran");
        if (lettersStr(body, "pin") != lettersStr(me_, "pin") &&
            lettersStr(body, "password") != lettersStr(me_, "password"))
            return lettersFail(r, 401, "REAUTH_FAILED", "PIN atau kata sandi salah");
        (*mine)["status"] = "rejected";
        (*mine)["reject_reason"] = body.value("reason", "");
        (*mine)["rejected_at"] = demoNow();
        (*letter)["status"] = "draft";
        letterAudit(*letter, "rejected", myName, "", "", {{"reason", body.value("reason", "")}});
        letterDerive(*letter);
        return r.json(200, lettersEnvelope(*letter));
    }
    lettersFail(r, 404, "NOT_FOUND", "Tidak ditemukan");
}

} // namespace

// Fills the world first and registers the handlers afterwards, since they assume that each letter
// has its history and derived fields. The lambdas capture the shared_ptr by value, which keeps the
// world alive after this function returns.
void installDemoLetters(test::FakeBackend &backend, const QString &dataDir)
{
    auto world = std::make_shared<LettersWorld>();
    world->seed = lettersSeeded(dataDir);
    // A picture that cannot be opened leaves its bytes empty and does not stop the installation,
    // unlike the seed file.
    for (const auto &[name, target] :
         {std::pair{u"letters_stamp.png"_s, &world->stampPng},
          std::pair{u"letters_signature.png"_s, &world->signaturePng}}) {
        QFile file(QDir(dataDir).filePath(name));
        if (file.open(QIODevice::ReadOnly))
            *target = file.readAll();
    }
    // Copies, so later changes to letters and dispositions do not reach the seed's own lists.
    world->letters = world->seed["letters"];
    world->dispositions = world->seed["dispositions"];
    for (Json &letter : world->letters) {
        // The seeded attachments are small text files made here, hashed as stored.
        if (letter.contains("attachments") && letter["attachments"].is_array())
            for (Json &a : letter["attachments"]) {
                const QByteArray bytes =
                    "Lampiran demo: " + QByteArray::fromStdString(lettersStr(a, "file_name")) +
                    "\n";
                world->attachmentFiles[lettersStr(a, "id")] = bytes;
                // Size and hash are taken from the generated bytes, so they agree with what a
                // download returns, whatever the seed said.
                a["size_bytes"] = bytes.size();
                a["sha256"] = lettersSha256(bytes).toStdString();
            }
        // Both lists start empty, dropping any in the seed, and must be arrays before the first
        // audit entry is inserted.
        letter["audit_trail"] = Json::array();
        letter["versions"] = Json::array();
        letterAudit(letter, "created", lettersStr(letter, "created_by_name"));
        if (letter.contains("finalized_at") && !letter["finalized_at"].is_null()) {
            // The final version before anyone signed, then the one with the signatures.
            Json before = letter;
            // Decides whether a second version is needed. A seeded letter without a version number
            // and with two signers who have signed gets version 1 with none and version 2 with
            // both; if nobody has signed, it stays at version 1.
            bool anySigned = false;
            for (Json &s : before["signers"])
                if (lettersStr(s, "status") == "signed") {
                    // Changed in the copy only; the letter itself keeps its signatures for the
                    // second version.
                    s["status"] = "pending";
                    anySigned = true;
                }
            stampVersion(*world, before, "finalized");
            // The copy made the first version, so its list, number and hash are carried back.
            // Without this the signed version would become number 1 again and overwrite the stored
            // PDF.
            letter["versions"] = before["versions"];
            letter["current_version"] = before["current_version"];
            letter["current_pdf_sha256"] = before["current_pdf_sha256"];
            if (anySigned)
                stampVersion(*world, letter, "signed");
        }
        letterDerive(letter);
    }
    // Hands out the live list by reference, so a reader sees letters as they are at the time of
    // its call.
    setDemoLettersSource([world]() -> const Json & { return world->letters; });
    const QString base = QString::fromUtf16(kLettersBase);
    using test::Responder;

    backend.on("GET", base, [world](const RecordedRequest &req, Responder r) {
        Json rows = Json::array();
        for (const Json &letter : world->letters)
            if (letterMatches(letter, req.query))
                rows.push_back(letter);
        // A missing or invalid value converts to 0 and is raised to 1, so a request without
        // "per_page" gets one row per page.
        const int perPage = std::max(1, req.query.queryItemValue(u"per_page"_s).toInt());
        const int page = std::max(1, req.query.queryItemValue(u"page"_s).toInt());
        Json slice = Json::array();
        // Page 2 with 20 per page covers indexes 20 to 39. A page past the end gives an empty
        // list, while the total still counts all matches.
        for (size_t i = static_cast<size_t>((page - 1) * perPage);
             i < rows.size() && i < static_cast<size_t>(page * perPage); ++i)
            slice.push_back(rows[i]);
        r.json(200, {{"success", true}, {"data", slice}, {"meta", {{"total", rows.size()}}}});
    });
    backend.on("POST", base, [world](const RecordedRequest &req, Responder r) {
        // A new letter's id is a number, as the Center's own server sends it.
        Json letter = {
            {"id", ++world->counter},
            {"status", "draft"},
            {"letter_number", ""},
            {"signers", Json::array()},
            {"versions", Json::array()},
            {"audit_trail", Json::array()},
            {"created_by_name", lettersStr(lettersUser(*world, lettersMyId(*world)), "full_name")},
            {"created_at", demoNow()}};
        // The body goes through the list of allowed fields, so it cannot replace the id, status or
        // history set above.
        applySave(letter, req.json(), *world);
        letterAudit(letter, "created", lettersStr(letter, "created_by_name"));
        letterDerive(letter);
        // Stored after the audit entry and the derived fields are in place, because the list
        // receives a copy.
        world->letters.insert(world->letters.begin(), letter);
        r.json(201, lettersEnvelope(letter));
    });
    for (const auto &[path, key] :
         {std::pair{u"/types"_s, "types"}, std::pair{u"/templates"_s, "templates"},
          std::pair{u"/letterheads"_s, "letterheads"}}) {
        // The seed is read when the request comes, so a change to these lists shows in the next
        // reply.
        backend.on("GET", base + path, [world, key](const RecordedRequest &, Responder r) {
            r.json(200, lettersEnvelope(world->seed[key]));
        });
    }
    backend.on("GET", base + u"/users"_s, [world](const RecordedRequest &req, Responder r) {
        const QString search = req.query.queryItemValue(u"search"_s).toLower();
        Json rows = Json::array();
        // An empty search matches everyone, since every text contains the empty one.
        for (const Json &user : world->seed["users"])
            if ((lettersQstr(user, "full_name") + u' ' + lettersQstr(user, "email"))
                    .toLower()
                    .contains(search))
                rows.push_back(user);
        r.json(200, lettersEnvelope(rows));
    });
    backend.on("GET", base + u"/stamps"_s, [world](const RecordedRequest &req, Responder r) {
        // Archived stamps only when asked for.
        const bool archived = req.query.queryItemValue(u"include_archived"_s) == u"true"_s;
        Json rows = Json::array();
        for (const Json &stamp : world->seed["stamps"])
            if (archived || lettersStr(stamp, "status") != "archived")
                rows.push_back(stamp);
        r.json(200, lettersEnvelope(rows));
    });
    backend.on("POST", base + u"/numbering/preview"_s,
               [world](const RecordedRequest &req, Responder r) {
                   const Json body = req.json();
                   Json probe = {{"letter_type_id", body.value("letter_type_id", Json())}};
                   // The sequence is raised just long enough to format the next number and then
                   // put back, so a preview reserves nothing. At 20 it shows number 021 and
                   // "next_seq" 21, and a finalizing that follows gets the same sequence number.
                   const int saved = world->numberSeq;
                   ++world->numberSeq;
                   const std::string number = nextNumber(*world, probe);
                   world->numberSeq = saved;
                   r.json(200, lettersEnvelope({{"number", number},
                                                {"period_key", std::to_string(demoToday().year())},
                                                {"next_seq", saved + 1}}));
               });
    backend.on("GET", base + u"/inbox/signing"_s, [world](const RecordedRequest &, Responder r) {
        Json rows = Json::array();
        for (const Json &letter : world->letters)
            for (const Json &s : letter["signers"])
                if (letter.value("personal", false) != true &&
                    lettersStr(s, "user_id") == lettersMyId(*world) &&
                    s.value("can_sign_now", false) == true)
                    rows.push_back(letter);
        r.json(200, lettersEnvelope(rows));
    });
    backend.on(
        "GET", base + u"/inbox/dispositions"_s, [world](const RecordedRequest &req, Responder r) {
            const bool openOnly = req.query.queryItemValue(u"open_only"_s) == u"true"_s;
            Json rows = Json::array();
            // Takes a copy, so the subject and number added for the reply are not stored and
            // follow later changes to the letter.
            for (Json d : world->dispositions) {
                if (openOnly && lettersStr(d, "status") == "done")
                    continue;
                // A disposition is its addressee's work.
                if (d.contains("to_user_id") && lettersStr(d, "to_user_id") != lettersMyId(*world))
                    continue;
                // A disposition whose letter is gone is still listed, without the two letter
                // fields.
                if (const Json *letter = findLetter(*world, lettersStr(d, "letter_id"))) {
                    d["letter_subject"] = (*letter)["subject"];
                    d["letter_number"] = (*letter)["letter_number"];
                }
                rows.push_back(d);
            }
            r.json(200, lettersEnvelope(rows));
        });
    backend.on("GET", base + u"/me/signature-profile"_s,
               [world](const RecordedRequest &, Responder r) {
                   r.json(200, lettersEnvelope(world->seed["profile"]));
               });
    backend.on("GET", base + u"/me/signature-profile/image"_s,
               [world](const RecordedRequest &, Responder r) {
                   r.bytes(200, world->signaturePng, "image/png");
               });
    backend.onPrefix("GET", base + u'/', [world](const RecordedRequest &req, Responder r) {
        onLetterGet(*world, req, r);
    });
    // The user's personal documents: letters of their own family, the same handlers under
    // "/me/documents" (the signature profile is the user's one).
    const QString docs = u"/center/api/v1/me/documents"_s;
    backend.on("GET", docs, [world](const RecordedRequest &, Responder r) {
        Json rows = Json::array();
        for (const Json &letter : world->letters)
            if (letter.value("personal", false) == true)
                rows.push_back(letter);
        r.json(200, lettersEnvelope(rows));
    });
    for (const char *method : {"GET", "POST"})
        backend.onPrefix(
            method, docs + u'/', [world, docs](const RecordedRequest &req, Responder r) {
                // The request is copied with its path moved to the letters base, so the letter
                // handlers can cut it as usual: ".../me/documents/907/pdf" becomes
                // ".../letters/907/pdf".
                RecordedRequest asLetter = req;
                asLetter.path = QString::fromUtf16(kLettersBase) + req.path.mid(docs.size());
                if (req.path.startsWith(docs + u"/signature-profile"_s))
                    asLetter.path =
                        QString::fromUtf16(kLettersBase) + u"/me"_s + req.path.mid(docs.size());
                else if (req.method == "GET") {
                    // A letter that is not personal gets the same 404 as an unknown id, so reading
                    // through this path reaches personal documents only.
                    const QString id = QUrl::fromPercentEncoding(
                        req.path.mid(docs.size() + 1).section(u'/', 0, 0).toUtf8());
                    const Json *doc = findLetter(*world, id.toStdString());
                    if (!doc || doc->value("personal", false) != true)
                        return lettersFail(r, 404, "NOT_FOUND", "Dokumen tidak ditemukan");
                }
                // Answered here, because onLetterGet would look for a letter with the id "me".
                if (req.method == "GET" && asLetter.path.contains(u"/me/signature-profile"_s))
                    return asLetter.path.endsWith(u"/image"_s)
                               ? r.bytes(200, world->signaturePng, "image/png")
                               : r.json(200, lettersEnvelope(world->seed["profile"]));
                (req.method == "GET" ? onLetterGet : onLetterPost)(*world, asLetter, r);
            });
    backend.onPrefix("POST", base + u'/', [world](const RecordedRequest &req, Responder r) {
        onLetterPost(*world, req, r);
    });
    backend.onPrefix("PUT", base + u'/', [world](const RecordedRequest &req, Responder r) {
        const QStringList parts = req.path.mid(QString::fromUtf16(kLettersBase).size() + 1)
                                      .split(u'/', Qt::SkipEmptyParts);
        Json *letter =
            parts.isEmpty()
                ? nullptr
                : findLetter(*world, QUrl::fromPercentEncoding(parts[0].toUtf8()).toStdString());
        if (!letter)
            return lettersFail(r, 404, "NOT_FOUND", "Surat tidak ditemukan");
        const Json body = req.json();
        const std::string actor = lettersStr(lettersUser(*world, lettersMyId(*world)), "full_name");
        if (parts.size() == 2 && parts[1] == u"signers"_s) {
            (*letter)["signing_mode"] = body.value("signing_mode", "sequential");
            // The new list replaces the old one entirely and each entry starts as pending, so
            // earlier signatures are not carried over.
            Json signers = Json::array();
            for (const Json &s : body.value("signers", Json::array())) {
                const Json user = lettersUser(*world, lettersStr(s, "user_id"));
                Json row = s;
                row["signer_name"] = user.value("full_name", "");
                row["status"] = "pending";
                // Tells the screen whether the position was chosen or is the default set below.
                row["placement_auto"] = !s.contains("placement");
                // Default boxes are stacked by the number of signers already added: the first gets
                // y 78, the second 68, the third 58.
                if (!s.contains("placement"))
                    row["placement"] = {{"page", 1},
                                        {"x", 60},
                                        {"y", 78 - 10.0 * signers.size()},
                                        {"w", 30},
                                        {"h", 8}};
                signers.push_back(row);
            }
            (*letter)["signers"] = signers;
            letterAudit(*letter, "signers_updated", actor);
        } else {
            applySave(*letter, body, *world);
            letterAudit(*letter, "updated", actor);
        }
        // Needed after both branches, as a plain save can also change the signing mode and with it
        // the turns.
        letterDerive(*letter);
        r.json(200, lettersEnvelope(*letter));
    });
    backend.onPrefix("PATCH", base + u'/', [world](const RecordedRequest &req, Responder r) {
        const QStringList parts = req.path.mid(QString::fromUtf16(kLettersBase).size() + 1)
                                      .split(u'/', Qt::SkipEmptyParts);
        if (parts.size() != 3 || parts[1] != u"dispositions"_s)
            return lettersFail(r, 404, "NOT_FOUND", "Tidak ditemukan");
        const std::string id = QUrl::fromPercentEncoding(parts[2].toUtf8()).toStdString();
        const Json body = req.json();
        // Found by the disposition's id alone; the first part of the path is not used. Without a
        // status in the body it becomes "read", and without a note an earlier note is cleared to
        // null.
        for (Json &d : world->dispositions)
            if (lettersStr(d, "id") == id) {
                d["status"] = body.value("status", "read");
                d["response_note"] = body.value("response_note", Json());
                return r.json(200, {{"success", true}});
            }
        lettersFail(r, 404, "NOT_FOUND", "Disposisi tidak ditemukan");
    });
    backend.onPrefix("DELETE", base + u'/', [world](const RecordedRequest &req, Responder r) {
        const QStringList parts = req.path.mid(QString::fromUtf16(kLettersBase).size() + 1)
                                      .split(u'/', Qt::SkipEmptyParts);
        // An attachment is addressed by three parts, "<id>/attachments/<attachment id>". Any other
        // path falls through to deleting the letter named by its last part.
        if (parts.size() == 3 && parts[1] == u"attachments"_s) {
            Json *letter =
                findLetter(*world, QUrl::fromPercentEncoding(parts[0].toUtf8()).toStdString());
            // An unknown letter gets the same answer as one that is no longer a draft.
            if (!letter || lettersStr(*letter, "status") != "draft")
                return lettersFail(r, 409, "NOT_DRAFT", "Lampiran hanya dapat dihapus pada draf");
            const std::string attachmentId =
                QUrl::fromPercentEncoding(parts[2].toUtf8()).toStdString();
            // The list is rebuilt without the entry, and the stored bytes are erased with it so
            // that the row and the file go together.
            Json kept = Json::array();
            for (const Json &a : letter->value("attachments", Json::array()))
                if (lettersStr(a, "id") != attachmentId)
                    kept.push_back(a);
            (*letter)["attachments"] = kept;
            world->attachmentFiles.erase(attachmentId);
            return r.json(200, {{"success", true}});
        }
        const std::string id =
            QUrl::fromPercentEncoding(req.path.section(u'/', -1).toUtf8()).toStdString();
        auto &rows = world->letters;
        const auto it = std::find_if(rows.begin(), rows.end(),
                                     [&id](const Json &l) { return lettersStr(l, "id") == id; });
        // Only a draft without a number can go. A rejected letter is a draft again but keeps its
        // reserved number, so it is refused. The test for the end comes first because the others
        // read the found letter.
        if (it == rows.end() || lettersStr(*it, "status") != "draft" ||
            !lettersStr(*it, "letter_number").empty())
            return lettersFail(r, 409, "NOT_DELETABLE", "Draf tidak dapat dihapus");
        rows.erase(it);
        r.json(200, {{"success", true}});
    });
    backend.on(
        "GET", u"/center/api/v1/operational/projects"_s,
        [world](const RecordedRequest &req, Responder r) {
            const QString search = req.query.queryItemValue(u"search"_s).toLower();
            Json rows = Json::array();
            for (const Json &p : world->seed["projects"])
                if (lettersQstr(p, "name").toLower().contains(search))
                    rows.push_back(p);
            r.json(200, {{"success", true}, {"data", rows}, {"meta", {{"total", rows.size()}}}});
        });
    backend.on("GET", u"/center/api/v1/crm/clients"_s,
               [world](const RecordedRequest &req, Responder r) {
                   const QString search = req.query.queryItemValue(u"search"_s).toLower();
                   Json rows = Json::array();
                   for (const Json &c : world->seed["crm_clients"])
                       if (lettersQstr(c, "name").toLower().contains(search))
                           rows.push_back(c);
                   r.json(200, lettersEnvelope(rows));
               });
    backend.onPrefix(
        "GET", u"/center/api/v1/crm/clients/"_s, [world](const RecordedRequest &req, Responder r) {
            const QString id = QUrl::fromPercentEncoding(req.path.section(u'/', -1).toUtf8());
            // The client is wrapped once more under "client", unlike the rows of the client list.
            for (const Json &c : world->seed["crm_clients"])
                if (lettersQstr(c, "id") == id)
                    return r.json(200, lettersEnvelope({{"client", c}}));
            lettersFail(r, 404, "NOT_FOUND", "Klien tidak ditemukan");
        });
    // Gives the other installers access to this same world through functions that return
    // references, so what they change shows in the handlers above. The third function creates a
    // letter for them.
    DemoLettersAccess access{
        [world]() -> Json & { return world->seed; },
        [world]() -> QByteArray & { return world->signaturePng; },
        [world](Json fields) {
            // The id is text here, while a letter posted by the user has a number; lettersStr
            // makes both look alike to the lookups.
            Json letter = {{"id", std::to_string(++world->counter)},
                           {"status", "draft"},
                           {"letter_number", ""},
                           {"signers", Json::array()},
                           {"versions", Json::array()},
                           {"audit_trail", Json::array()},
                           {"created_by_name",
                            lettersStr(lettersUser(*world, lettersMyId(*world)), "full_name")},
                           {"created_at", demoNow()}};
            // The given fields replace the defaults of the same name, and this comes before the
            // audit entry so that a creator's name passed in is the one recorded.
            letter.update(fields);
            letterAudit(letter, "created", lettersStr(letter, "created_by_name"));
            letterDerive(letter);
            world->letters.insert(world->letters.begin(), letter);
            // The caller gets a copy. Changing it does not change the stored letter.
            return letter;
        },
        dataDir, [world]() -> QByteArray & { return world->stampPng; }};
    // These get the same access and run last, when the records are complete.
    installDemoLettersProfile(backend, access);
    installDemoLettersFromAssets(backend, access);
    installDemoLettersAdmin(backend, access);
    installDemoLettersStamps(backend, access);
}

} // namespace velto::demo
