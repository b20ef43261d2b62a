// The demo's public verification service: a listener of its own, without sign-in, that verifies
// the letters' and signers' codes and compares uploaded PDF files with their stored versions.
#include "tools/demo_backend/demo_letters.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_dates.h"

#include <QCryptographicHash>
#include <QUrl>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace velto::demo {

namespace {

// Registration and path splitting both use this prefix. onVerify cuts off its length, so the two
// must stay the same.
constexpr auto kPublicBase = u"/api/v1/public/letters";

std::string str(const Json &row, const char *key)
{
    const auto it = row.find(key);
    if (it == row.end() || it->is_null())
        return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// Codes are printed with hyphens and read back without them, in any case.
QString folded(const QString &code)
{
    // Both the stored and the asked code pass through here before they are compared, so "ab-12"
    // and "AB12" are equal.
    QString out = code.toUpper();
    out.remove(u'-');
    return out;
}

// The source is a function-local static, so one is shared by the whole process. It must be set
// before the first lookup: calling an empty std::function throws.
std::function<const Json &()> &lettersSource()
{
    static std::function<const Json &()> source;
    return source;
}

void fail(Responder &r, int status, const std::string &message)
{
    r.json(status, {{"success", false}, {"error", {{"message", message}}}});
}

// The public answer about one letter; matchedSigner is the signer whose code was asked, or -1.
Json verification(const Json &letter, int matchedSigner)
{
    const std::string status = str(letter, "status");
    // Only these three statuses give the full answer. For any other the reply is just a flag and a
    // message, without subject, signers or hashes.
    const bool valid = status == "signed" || status == "sent" || status == "archived";
    if (!valid)
        return {{"valid", false},
                {"message", status == "cancelled" ? "Surat ini telah dibatalkan oleh penerbitnya."
                                                  : "Surat ini belum selesai ditandatangani."}};
    Json signers = Json::array();
    // Positions count from 0, so a matchedSigner of -1 marks nobody. The number must be the
    // position in the letter's own signers array, as letterOfCode counts it.
    int index = 0;
    for (const Json &s : letter.value("signers", Json::array()))
        signers.push_back({{"name", str(s, "signer_name")},
                           {"role_label", str(s, "role_label")},
                           {"status", str(s, "status")},
                           {"signed_at", s.value("signed_at", Json())},
                           {"auth_method", str(s, "auth_method")},
                           {"matched", index++ == matchedSigner}});
    Json versions = Json::array();
    for (const Json &v : letter.value("versions", Json::array()))
        versions.push_back({{"version", v.value("version", 1)},
                            {"created_at", str(v, "created_at")},
                            {"sha256", str(v, "sha256")}});
    // A letter without a confidentiality value is reported as confidential, because empty text
    // differs from "biasa" as well.
    return {{"valid", true},
            {"matched_type", matchedSigner >= 0 ? "signature" : "letter"},
            {"message", matchedSigner >= 0
                            ? "Tanda tangan ini tercatat pada surat yang terdaftar di VELTO."
                            : "Surat ini diterbitkan dan terdaftar di VELTO."},
            {"confidential", str(letter, "confidentiality") != "biasa"},
            {"subject", str(letter, "subject")},
            {"letter_number", str(letter, "letter_number")},
            {"verification_code", str(letter, "verification_code")},
            {"letter_type", str(letter, "letter_type_name")},
            {"letter_date", str(letter, "letter_date")},
            {"issuer", "PT Velto Duz Indonesia"},
            {"status", status},
            {"finalized_at", letter.value("finalized_at", Json())},
            {"signed_at", letter.value("signed_at", Json())},
            {"current_version", letter.value("current_version", 1)},
            {"current_sha256", str(letter, "current_pdf_sha256")},
            {"verified_at", demoNow()},
            {"signers", signers},
            {"versions", versions}};
}

// The letter (and signer) of a code, or nothing.
const Json *letterOfCode(const Json &letters, const QString &code, int &signer)
{
    const QString asked = folded(code);
    for (const Json &letter : letters) {
        // The result is reset for each letter, so a match on the letter's own code leaves -1. That
        // code is tried before those of the signers.
        signer = -1;
        // Empty stored codes are skipped. Otherwise a request made only of hyphens, which folds to
        // empty text, would match the first letter without a code.
        if (!str(letter, "verification_code").empty() &&
            folded(QString::fromStdString(str(letter, "verification_code"))) == asked)
            return &letter;
        int index = 0;
        for (const Json &s : letter.value("signers", Json::array())) {
            if (!str(s, "verification_code").empty() &&
                folded(QString::fromStdString(str(s, "verification_code"))) == asked) {
                // The position found here later marks the signer as matched and switches the
                // answer from "letter" to "signature".
                signer = index;
                return &letter;
            }
            ++index;
        }
    }
    return nullptr;
}

// The uploaded file's SHA-256, or empty when the form carries no file.
std::string uploadedHash(const RecordedRequest &req)
{
    // The first part named "file" that has a file name is used. An empty file still yields a hash,
    // so it is not taken for a missing one.
    for (const auto &part : req.multipart())
        if (part.name == "file" && !part.filename.isEmpty())
            return QCryptographicHash::hash(part.data, QCryptographicHash::Sha256)
                .toHex()
                .toStdString();
    return {};
}

// How a hash compares with one letter's versions.
Json comparison(const Json &letter, const std::string &hash)
{
    // The hash must not be empty, since a version stored without one would then match. Both
    // handlers refuse a missing file before they call this.
    for (const Json &v : letter.value("versions", Json::array()))
        if (str(v, "sha256") == hash) {
            // A match on any stored version counts; whether it is the latest is decided separately
            // by the letter's current hash. An older file thus gives match true and is_latest
            // false.
            const bool latest = hash == str(letter, "current_pdf_sha256");
            return {{"match", true},
                    {"is_latest", latest},
                    {"matched_version", v.value("version", 1)},
                    {"message", latest ? "Isi berkas sama persis dengan dokumen terdaftar."
                                       : "Berkas ini versi lama; gunakan versi terkini."},
                    {"sha256", hash}};
        }
    return {{"match", false},
            {"is_latest", false},
            {"matched_version", nullptr},
            {"message", "Sidik berkas tidak sama dengan versi mana pun dari surat ini."},
            {"sha256", hash}};
}

void onVerify(const RecordedRequest &req, Responder r)
{
    // The public service never takes a sign-in token.
    if (!req.header("authorization").isEmpty())
        return fail(r, 400, "Layanan publik tidak menerima token");
    // With the base cut off, "/verify/AB12/check" splits into "verify", "AB12" and "check". Empty
    // segments are dropped, so a trailing slash makes no difference.
    const QStringList parts =
        req.path.mid(QString::fromUtf16(kPublicBase).size()).split(u'/', Qt::SkipEmptyParts);
    if (parts.size() < 2 || parts[0] != u"verify"_s)
        return fail(r, 404, "Tidak ditemukan");
    const QString code = QUrl::fromPercentEncoding(parts[1].toUtf8());
    int signer = -1;
    // The code is resolved before the action is looked at, so an unknown code gives the same 404
    // for a lookup and for a file check.
    const Json *letter = letterOfCode(lettersSource()(), code, signer);
    if (!letter)
        return fail(r, 404, "Kode verifikasi tidak ditemukan.");
    if (parts.size() == 2 && req.method == "GET")
        return r.json(200, {{"success", true}, {"data", verification(*letter, signer)}});
    // The file is compared only with the letter its code names. A file belonging to another letter
    // comes back as no match, with status 200.
    if (parts.size() == 3 && parts[2] == u"check"_s && req.method == "POST") {
        const std::string hash = uploadedHash(req);
        if (hash.empty())
            return fail(r, 422, "Berkas PDF wajib dilampirkan.");
        return r.json(200, {{"success", true}, {"data", comparison(*letter, hash)}});
    }
    fail(r, 404, "Tidak ditemukan");
}

void onVerifyFile(const RecordedRequest &req, Responder r)
{
    if (!req.header("authorization").isEmpty())
        return fail(r, 400, "Layanan publik tidak menerima token");
    const std::string hash = uploadedHash(req);
    if (hash.empty())
        return fail(r, 422, "Berkas PDF wajib dilampirkan.");
    // No code is given here, so the letters are searched in order and the first one holding this
    // hash answers.
    for (const Json &letter : lettersSource()()) {
        Json answer = comparison(letter, hash);
        if (answer.value("match", false)) {
            // With -1 no signer is marked. The nested answer can still say valid false, for
            // instance when the file matches a letter that was cancelled.
            answer["verification"] = verification(letter, -1);
            return r.json(200, {{"success", true}, {"data", answer}});
        }
    }
    // An unregistered file is an ordinary result, not an error, hence status 200 with match false.
    r.json(200, {{"success", true},
                 {"data",
                  {{"match", false},
                   {"is_latest", false},
                   {"message", "Berkas ini tidak terdaftar sebagai dokumen VELTO."},
                   {"sha256", hash}}}});
}

} // namespace

// A later call replaces the earlier source. The function returns a reference, so the letters
// behind it must outlive each request that reads them.
void setDemoLettersSource(std::function<const Json &()> letters)
{
    lettersSource() = std::move(letters);
}

void installDemoLettersVerify(test::FakeBackend &web)
{
    const QString base = QString::fromUtf16(kPublicBase);
    // GET and POST go to the same handler, which tells a code lookup from a file check by method
    // and number of segments.
    web.onPrefix("GET", base + u"/verify/"_s, onVerify);
    web.onPrefix("POST", base + u"/verify/"_s, onVerify);
    web.on("POST", base + u"/verify-file"_s, onVerifyFile);
}

} // namespace velto::demo
