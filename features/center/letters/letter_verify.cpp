/*
 * Turns entered text into a verification code, and the JSON answers about a code or a file into
 * maps ready for display. parseVerificationCode runs before a request, while verificationView and
 * checkView run on the answers. The functions keep no state between calls beyond constant tables.
 * Missing members fall back to defaults, and a missing flag counts as false, so an incomplete
 * answer never reads as valid or matching.
 */
#include "features/center/letters/letter_verify.h"

#include "features/center/core/center_format.h"
#include "features/center/letters/letters_common.h"

#include <QHash>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>
#include <QVariantList>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::center::letters {

namespace {

bool isTrue(const Json &record, const char *key)
{
    return flagOf(record, key, false);
}

std::optional<QString> codeOfLink(const QUrl &link)
{
    // The path is split while still encoded, so an escaped slash does not cut a code in two:
    // "/verify/AB%2F12" yields "AB/12". The code is the segment after the first "verify".
    const QStringList segments = link.path(QUrl::FullyEncoded).split(u'/', Qt::SkipEmptyParts);
    const qsizetype at = segments.indexOf(u"verify"_s);
    if (at >= 0 && at + 1 < segments.size())
        return QUrl::fromPercentEncoding(segments.at(at + 1).toUtf8());
    // Reached when the path has no "verify" segment or nothing follows it; then "?code=ABCD1234"
    // supplies the code.
    const QString code = QUrlQuery(link).queryItemValue(u"code"_s, QUrl::FullyDecoded);
    if (!code.isEmpty())
        return code;
    return std::nullopt;
}

QVariantMap row(const QString &label, const QString &value, bool copyable = false)
{
    return {{u"label"_s, label}, {u"value"_s, value}, {u"copyable"_s, copyable}};
}

QVariantList documentRows(const Json &a)
{
    QVariantList rows;
    rows << row(u"Kode"_s, textOf(a, "verification_code"), true)
         << row(u"Jenis"_s, textOf(a, "letter_type", u"—"_s))
         << row(u"Tanggal surat"_s, fmt::fmtDay(textOf(a, "letter_date")))
         << row(u"Penerbit"_s, textOf(a, "issuer", u"—"_s))
         << row(u"Status"_s, verifiedStatusLabel(textOf(a, "status")));
    // An explicit null counts as absent, so a document not yet finalized or fully signed lacks
    // that row instead of showing an empty date.
    const auto present = [&a](const char *key) {
        const auto it = a.find(key);
        return it != a.end() && !it->is_null();
    };
    if (present("finalized_at"))
        rows << row(u"Difinalisasi"_s, fmt::fmtDateTime(textOf(a, "finalized_at")));
    if (present("signed_at"))
        rows << row(u"Lengkap TTD"_s, fmt::fmtDateTime(textOf(a, "signed_at")));
    // An answer without a version number is shown as "v1".
    rows << row(u"Versi terkini"_s, u"v"_s + textOf(a, "current_version", u"1"_s))
         << row(u"SHA-256"_s, shortHash(textOf(a, "current_sha256"), 12), true)
         << row(u"Diverifikasi"_s, fmt::fmtDateTime(textOf(a, "verified_at")));
    return rows;
}

QVariantMap signerView(const Json &signer)
{
    const QString status = textOf(signer, "status");
    const bool matched = isTrue(signer, "matched");
    // These defaults stand for a status the chain below does not know: its raw text is shown in
    // the warning tone. "pending" changes only the label and keeps that tone.
    QString label = status;
    QString tone = u"warn"_s;
    if (status == u"signed"_s) {
        label = u"Sudah TTD"_s;
        tone = u"ok"_s;
    } else if (status == u"pending"_s) {
        label = u"Menunggu"_s;
    } else if (status == u"rejected"_s) {
        label = u"Menolak"_s;
        tone = u"bad"_s;
    }
    QStringList detail{textOf(signer, "role_label")};
    const auto signedAt = signer.find("signed_at");
    if (signedAt != signer.end() && !signedAt->is_null())
        detail << fmt::fmtDateTime(textOf(signer, "signed_at"));
    const QString method = textOf(signer, "auth_method");
    // Any method other than "pin" is shown as "password"; an empty one adds nothing.
    if (!method.isEmpty())
        detail << u"via "_s + (method == u"pin"_s ? u"PIN"_s : u"password"_s);
    return {{u"name"_s, textOf(signer, "name") + (matched ? u" · kode ini"_s : QString())},
            {u"detail"_s, joinNonEmpty(detail, u" · "_s)},
            {u"statusLabel"_s, label},
            {u"tone"_s, tone},
            {u"signed"_s, status == u"signed"_s},
            {u"matched"_s, matched}};
}

// Drops entries that are not objects, so the views can look up members in each one. A missing key
// or a value that is not an array gives an empty array, which makes the loops over it do nothing.
Json objectsOf(const Json &answer, const char *key)
{
    Json out = Json::array();
    const auto it = answer.find(key);
    if (it != answer.end() && it->is_array())
        for (const Json &entry : *it)
            if (entry.is_object())
                out.push_back(entry);
    return out;
}

} // namespace

std::optional<QString> parseVerificationCode(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Both a scheme and a host are required, because a bare code can itself parse as a valid
    // relative URL. Once the text counts as a link, it is not tried as a bare code, even if the
    // link holds none.
    const QUrl link(trimmed, QUrl::StrictMode);
    if (link.isValid() && !link.scheme().isEmpty() && !link.host().isEmpty())
        return codeOfLink(link);
    QString bare = trimmed;
    // Separators go before the length check, so "abcd-1234 ef" becomes "ABCD1234EF", while
    // "abc-123" leaves six characters and is refused.
    bare.remove(QRegularExpression(u"[\\s-]"_s));
    static const QRegularExpression pattern(u"^[A-Za-z0-9]{8,20}$"_s);
    if (!pattern.match(bare).hasMatch())
        return std::nullopt;
    return bare.toUpper();
}

QString verifiedStatusLabel(const QString &status)
{
    static const QHash<QString, QString> labels{{u"draft"_s, u"Draf"_s},
                                                {u"review"_s, u"Proses TTD"_s},
                                                {u"signed"_s, u"Ditandatangani"_s},
                                                {u"sent"_s, u"Terkirim"_s},
                                                {u"archived"_s, u"Arsip"_s},
                                                {u"cancelled"_s, u"Dibatalkan"_s}};
    // An unknown status is returned unchanged as its own label.
    return labels.value(status, status);
}

QVariantMap verificationView(const Json &answer)
{
    const bool valid = isTrue(answer, "valid");
    const QString message = textOf(answer, "message");
    QVariantList signers;
    for (const Json &signer : objectsOf(answer, "signers"))
        signers << signerView(signer);
    QVariantList versions;
    for (const Json &version : objectsOf(answer, "versions"))
        versions << row(u"v"_s + textOf(version, "version") + u" · "_s +
                            fmt::fmtDay(textOf(version, "created_at")),
                        shortHash(textOf(version, "sha256"), 10));
    // The map is filled for valid and invalid answers alike, and "valid" tells the page which part
    // to show. A confidential answer hides its subject even if one was sent, and the signer count
    // covers only the entries kept by objectsOf.
    return {
        {u"valid"_s, valid},
        {u"title"_s, textOf(answer, "matched_type") == u"signature"_s
                         ? u"Tanda tangan terverifikasi"_s
                         : u"Dokumen asli & terdaftar"_s},
        {u"message"_s, message},
        {u"subject"_s,
         isTrue(answer, "confidential") ? u"Perihal dirahasiakan"_s : textOf(answer, "subject")},
        {u"number"_s, textOf(answer, "letter_number")},
        {u"code"_s, textOf(answer, "verification_code")},
        {u"rows"_s, documentRows(answer)},
        {u"signersTitle"_s, u"Penanda tangan · "_s + QString::number(signers.size())},
        {u"signers"_s, signers},
        {u"versions"_s, versions},
        {u"unverifiedText"_s, message.isEmpty() ? u"Kode verifikasi tidak ditemukan."_s : message},
    };
}

QVariantMap checkView(const Json &check, const QString &localHash)
{
    // Starts from the mismatch, so the better results need explicit flags. "match" with
    // "is_latest" is ok; "match" alone is a warning that names the older version, for example "2".
    QString tone = u"bad"_s;
    QString icon = u"gpp_bad"_s;
    QString text = u"Berkas TIDAK cocok"_s;
    if (isTrue(check, "match")) {
        if (isTrue(check, "is_latest")) {
            tone = u"ok"_s;
            icon = u"verified"_s;
            text = u"Berkas identik dengan versi terkini"_s;
        } else {
            tone = u"warn"_s;
            icon = u"history"_s;
            text = u"Berkas cocok dengan versi "_s + textOf(check, "matched_version") +
                   u" (bukan terbaru)"_s;
        }
    }
    // The hash in the answer takes precedence over the locally computed one. "hash" keeps the
    // whole text, and only the display line is shortened.
    const QString hash = textOf(check, "sha256", localHash);
    return {{u"tone"_s, tone}, {u"icon"_s, icon},
            {u"text"_s, text}, {u"message"_s, textOf(check, "message")},
            {u"hash"_s, hash}, {u"hashLine"_s, u"SHA-256 berkas: "_s + shortHash(hash, 14)}};
}

} // namespace velto::center::letters
