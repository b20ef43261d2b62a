/*
 * Turns the raw keys and JSON fields of letter records into the labels, tones, icons and lines
 * that the screens show. The status lookups use tables built once, on first use, and give unknown
 * keys a fallback, so a new status from the service still shows something. The field readers check
 * the JSON type before they convert, so a missing or oddly typed field yields a default. The
 * functions keep no state apart from those constant tables.
 */
#include "features/center/letters/letters_common.h"
#include "core/format/join_present.h"

#include "core/api_path.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_session.h"

#include <QHash>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::center::letters {

// The one definition of the category declared in the header; the verification states pass it to
// core::detach() with their tasks.
Q_LOGGING_CATEGORY(lcLetters, "velto.letters")

Labelled letterStatus(const QString &key)
{
    static const QHash<QString, Labelled> table = {
        {u"draft"_s, {u"Draf"_s, u"muted"_s}},
        {u"review"_s, {u"Proses TTD"_s, u"warn"_s}},
        {u"signed"_s, {u"Ditandatangani"_s, u"ok"_s}},
        {u"sent"_s, {u"Terkirim"_s, u"info"_s}},
        {u"archived"_s, {u"Arsip"_s, u"ink3"_s}},
        {u"cancelled"_s, {u"Dibatalkan"_s, u"bad"_s}},
    };
    if (const auto it = table.constFind(key); it != table.constEnd())
        return *it;
    // A key outside the table gets the general status label and the neutral "info" tone.
    return {fmt::statusLabel(key), u"info"_s};
}

QStringList confidentialityKeys()
{
    return {u"biasa"_s, u"penting"_s, u"rahasia"_s, u"segera"_s};
}

Labelled confidentiality(const QString &key)
{
    static const QHash<QString, Labelled> table = {
        {u"biasa"_s, {u"Biasa"_s, u"muted"_s}},
        {u"penting"_s, {u"Penting"_s, u"warn"_s}},
        {u"rahasia"_s, {u"Rahasia"_s, u"bad"_s}},
        {u"segera"_s, {u"Segera"_s, u"urgent"_s}},
    };
    if (const auto it = table.constFind(key); it != table.constEnd())
        return *it;
    // An unknown key is shown as it came, in the muted tone.
    return {key, u"muted"_s};
}

QString directionLabel(const QString &direction)
{
    // Everything but exactly "in" counts as outgoing, an empty direction included.
    return direction == u"in"_s ? u"Surat masuk"_s : u"Surat keluar"_s;
}

QString signerStatusTone(const QString &status)
{
    if (status == u"signed"_s)
        return u"ok"_s;
    if (status == u"rejected"_s)
        return u"bad"_s;
    // Every status other than the two above, an empty one too, is shown as still needing
    // attention.
    return u"warn"_s;
}

Labelled dispositionStatus(const QString &key)
{
    static const QHash<QString, Labelled> table = {
        {u"pending"_s, {u"Menunggu"_s, u"warn"_s}},
        {u"read"_s, {u"Dibaca"_s, u"teal"_s}},
        {u"in_progress"_s, {u"Diproses"_s, u"info"_s}},
        {u"done"_s, {u"Selesai"_s, u"ok"_s}},
    };
    if (const auto it = table.constFind(key); it != table.constEnd())
        return *it;
    return {key, u"warn"_s};
}

QString attachmentIcon(const QString &name, const QString &contentType)
{
    // Lower-cased so that "SCAN.PDF" matches ".pdf"; the content type is compared as it comes.
    const QString lower = name.toLower();
    const auto endsWithAny = [&lower](std::initializer_list<const char16_t *> tails) {
        for (const char16_t *tail : tails)
            if (lower.endsWith(QString::fromUtf16(tail)))
                return true;
        return false;
    };
    // Images are tested first, so a file named "scan.pdf" with the type "image/png" gets the image
    // icon.
    if (contentType.startsWith(u"image/"_s) || endsWithAny({u".jpg", u".jpeg", u".png", u".webp"}))
        return u"image"_s;
    if (contentType == u"application/pdf"_s || lower.endsWith(u".pdf"_s))
        return u"picture_as_pdf"_s;
    if (endsWithAny({u".xls", u".xlsx"}))
        return u"table_chart"_s;
    if (lower.endsWith(u".zip"_s))
        return u"folder_zip"_s;
    return u"description"_s;
}

QString shortHash(const QString &text, int n)
{
    if (text.size() <= 2 * n)
        return text;
    // The tail is 6 characters whatever n is: with n = 10, a text of 64 characters becomes 10 + 1
    // + 6 = 17.
    return text.left(n) + u'…' + text.right(6);
}

QString shortHash6(const QString &text)
{
    // 12 is the 6 + 6 characters that would be kept anyway; from 13 on, at least one is hidden
    // behind the "…".
    if (text.size() <= 12)
        return text;
    return text.left(6) + u'…' + text.right(6);
}

QString verificationUrlFor(const QString &code)
{
    // The code comes from data: one encoded segment, so it can add no path or query.
    QString base = centerWebUrl();
    // Strips every trailing slash, so "host//" becomes "host" and exactly one slash stands before
    // "verify".
    while (base.endsWith(u'/'))
        base.chop(1);
    return base + u"/verify/"_s + core::pathSegment(code);
}

QString verificationShareText(const QString &code, const std::optional<QString> &subject,
                              const QString &url)
{
    const QString address = url.isEmpty() ? verificationUrlFor(code) : url;
    const QString headline =
        subject ? u"Verifikasi dokumen: "_s + *subject : u"Verifikasi dokumen VELTO"_s;
    return headline + u'\n' + u"Kode: "_s + code + u'\n' + address;
}

QString cardNumberLine(const core::Json &letter)
{
    // The Json() default lets value() return a field of whatever type, null included, for fmt::s()
    // to turn into text. value() throws on a non-object, so letter must be an object.
    QString number = fmt::s(letter.value("letter_number", core::Json()));
    // The reference number stands in for incoming letters only; an outgoing one without a number
    // shows "Belum bernomor" even if it has a reference.
    if (number.isEmpty() && fmt::s(letter.value("direction", core::Json())) == u"in"_s)
        number = fmt::s(letter.value("reference_number", core::Json()));
    if (number.isEmpty())
        number = u"Belum bernomor"_s;
    const QString party = fmt::s(letter.value("counterparty_name", core::Json()));
    return party.isEmpty() ? number : number + u" · "_s + party;
}

QString textOf(const core::Json &record, const char *key, const QString &fallback)
{
    // The object test comes first because value() throws on other JSON types.
    return record.is_object() ? fmt::s(record.value(key, core::Json()), fallback) : fallback;
}

QString joinNonEmpty(const QStringList &parts, const QString &separator)
{
    return core::joinPresent(parts, separator);
}

bool flagOf(const core::Json &record, const char *key, bool fallback)
{
    if (!record.is_object())
        return fallback;
    const auto it = record.find(key);
    // Only a real boolean counts: 1 or "true" gives the fallback.
    // LetterVerifyResultState::isValid() passes false, so an answer without a proper flag is not
    // valid.
    return it != record.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

qint64 intOf(const core::Json &record, const char *key)
{
    if (!record.is_object())
        return 0;
    const auto it = record.find(key);
    if (it == record.end() || !it->is_number())
        return 0;
    // Fractions are cut towards zero: 3.9 gives 3 and -3.9 gives -3. A number sent as text, such
    // as "12", has already returned 0 above.
    return it->is_number_integer() ? it->get<qint64>() : static_cast<qint64>(it->get<double>());
}

QString auditActionLabel(const QString &action)
{
    static const QHash<QString, QString> table = {
        {u"created"_s, u"Surat dibuat"_s},
        {u"updated"_s, u"Surat diubah"_s},
        {u"finalized"_s, u"Difinalisasi & diberi nomor"_s},
        {u"signed"_s, u"Ditandatangani"_s},
        {u"rejected"_s, u"Ditolak penanda tangan"_s},
        {u"signers_updated"_s, u"Penanda tangan diatur"_s},
        {u"source_pdf_uploaded"_s, u"PDF sumber diunggah"_s},
        {u"source_pdf_removed"_s, u"PDF sumber dihapus"_s},
        {u"source_pdf_updated"_s, u"PDF sumber diperbarui"_s},
        {u"attachment_added"_s, u"Lampiran ditambahkan"_s},
        {u"attachment_deleted"_s, u"Lampiran dihapus"_s},
        {u"attachment_removed"_s, u"Lampiran dihapus"_s},
        {u"number_reserved"_s, u"Nomor surat dipesan"_s},
        {u"disposition_created"_s, u"Disposisi dibuat"_s},
        {u"disposition_updated"_s, u"Disposisi diperbarui"_s},
        {u"status_draft"_s, u"Dikembalikan ke draf"_s},
        {u"status_sent"_s, u"Ditandai terkirim"_s},
        {u"status_archived"_s, u"Diarsipkan"_s},
        {u"status_cancelled"_s, u"Dibatalkan"_s},
    };
    // An unknown action stays readable: "page_added" becomes "page added". The copy is needed
    // because replace() edits in place and action is const.
    return table.value(action, QString(action).replace(u'_', u' '));
}

QString versionReason(const QString &reason)
{
    // Both spellings of a reason are accepted and share one label.
    if (reason == u"finalized"_s || reason == u"finalize"_s)
        return u"Final (sebelum tanda tangan)"_s;
    if (reason == u"signed"_s || reason == u"sign"_s)
        return u"Setelah tanda tangan"_s;
    if (reason.isEmpty())
        return u"Versi"_s;
    return QString(reason).replace(u'_', u' ');
}

} // namespace velto::center::letters
