/*
 * Turns one letter record, as JSON, into the texts, rows and action lists that a detail screen can
 * draw directly. The functions keep no state: whatever depends on the user comes in as an id, a
 * set of rights or a ready-made flag. Signer order is settled in one sorting helper that the
 * signing check, the rejection note, the finalize text and the signer rows share, so they agree on
 * who comes first. What is offered follows mainly from the letter's status, combined with the
 * user's rights. The signing check is meant to run first, because its result is an input to the
 * choice of bottom bar.
 */
#include "features/center/letters/letter_detail_model.h"

#include "core/format/formatters.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/letters/letters_common.h"

#include <algorithm>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::center::letters::detail {

namespace {

// A key holding null counts as missing here, so callers can treat an unset timestamp and an absent
// one alike. The object test comes first because at() throws on other JSON kinds.
bool has(const core::Json &record, const char *key)
{
    return record.is_object() && record.contains(key) && !record.at(key).is_null();
}

// Rows are not copyable unless the caller asks; in detailRows only the reference number does.
QVariantMap row(const QString &label, const QString &value, bool copyable = false)
{
    return {{u"label"_s, label}, {u"value"_s, value}, {u"copyable"_s, copyable}};
}

QVariantMap divider()
{
    return {{u"divider"_s, true}};
}

} // namespace

// The object test is needed because value() throws on JSON that is not an object; such a letter is
// passed on as null instead. The sort works on a local vector, so the record keeps its own order.
std::vector<core::Json> sortedSigners(const core::Json &letter)
{
    auto rows =
        CenterApi::rows(letter.is_object() ? letter.value("signers", core::Json()) : core::Json());
    // Stability matters for signers with equal sign_order: orders 2, 1, 1 come out as the two 1s
    // in their received order, then the 2.
    std::stable_sort(rows.begin(), rows.end(), [](const core::Json &a, const core::Json &b) {
        return intOf(a, "sign_order") < intOf(b, "sign_order");
    });
    return rows;
}

// Both the user id and the pending status must match, so a user who has already signed or rejected
// gets nothing. If the user is listed twice as pending, the entry with the lower sign_order wins.
std::optional<core::Json> mySigner(const core::Json &letter, const QString &me)
{
    for (const core::Json &signer : sortedSigners(letter))
        if (textOf(signer, "user_id") == me && textOf(signer, "status") == u"pending"_s)
            return signer;
    return std::nullopt;
}

// Four conditions must hold together: the letter is in review, the user has a pending entry, that
// entry carries can_sign_now, and the user holds the signing right. The turn itself is read from
// the record, not worked out from sign_order. The test of mine must stay ahead of the dereference,
// since the optional may be empty.
bool canSignNow(const core::Json &letter, const QString &me, bool signRight)
{
    const auto mine = mySigner(letter, me);
    return textOf(letter, "status") == u"review"_s && mine &&
           mine->value("can_sign_now", false) == true && signRight;
}

// The letter's own number wins whatever the direction. Without one, an incoming letter goes by its
// sender's reference number, and any other letter is called a draft.
QString title(const core::Json &letter)
{
    const QString number = textOf(letter, "letter_number");
    if (!number.isEmpty())
        return number;
    if (textOf(letter, "direction") == u"in"_s)
        return textOf(letter, "reference_number", u"Surat masuk"_s);
    return u"Draf surat"_s;
}

// Other statuses return early, so a rejected signer entry is mentioned only while the letter is a
// draft. Two rejections by A and B read: Ditolak: A — "reason"; B — "reason", in signing order.
QString rejectionNote(const core::Json &letter)
{
    if (textOf(letter, "status") != u"draft"_s)
        return {};
    QStringList parts;
    for (const core::Json &signer : sortedSigners(letter))
        if (textOf(signer, "status") == u"rejected"_s)
            parts << textOf(signer, "signer_name") + u" — \""_s + textOf(signer, "reject_reason") +
                         u'"';
    return parts.isEmpty() ? QString() : u"Ditolak: "_s + parts.join(u"; "_s);
}

// Entries are appended in display order, each under its own condition on status, rights and
// number. An unnumbered draft with both rights gives edit, signers, preview and delete. Once that
// draft has a number, delete gives way to cancel, so a numbered letter is not offered for
// deletion.
QVariantList menu(const core::Json &letter, const Rights &rights)
{
    const QString status = textOf(letter, "status");
    const bool numbered = !textOf(letter, "letter_number").isEmpty();
    QVariantList out;
    // In ids of the form "status:x", the part after the colon is the target status, and for these
    // four statuses statusPromptTitle returns the same wording as the label here. Keep the two in
    // step when adding one.
    const auto add = [&out](const QString &id, const QString &label, bool danger = false) {
        out.append(QVariantMap{{u"id"_s, id}, {u"label"_s, label}, {u"danger"_s, danger}});
    };
    const bool draft = status == u"draft"_s;
    const bool review = status == u"review"_s;
    if (draft && rights.edit) {
        add(u"edit"_s, u"Ubah surat"_s);
        add(u"signers"_s, u"Atur penanda tangan"_s);
    }
    if (draft)
        add(u"preview"_s, u"Pratinjau PDF"_s);
    if (rights.edit && review)
        add(u"status:draft"_s, u"Kembalikan ke draf"_s);
    // A letter in review can be marked as sent only when signer_count is 0, as there is no
    // signature to wait for. With 2 signers it has to reach "signed" first.
    if (rights.edit && (status == u"signed"_s || (review && intOf(letter, "signer_count") == 0)))
        add(u"status:sent"_s, u"Tandai terkirim"_s);
    if (rights.edit && (review || status == u"signed"_s || status == u"sent"_s))
        add(u"status:archived"_s, u"Arsipkan"_s);
    if (rights.edit && (review || (draft && numbered)))
        add(u"status:cancelled"_s, u"Batalkan surat"_s, true);
    if (draft && !numbered && rights.remove)
        add(u"delete"_s, u"Hapus draf"_s, true);
    return out;
}

// Signing takes precedence over the status-based bars. Pass the result of canSignNow as signNow:
// that is true only in review, so it cannot hide the draft or sent bar. An empty string results
// when the status has no main action or the edit right is missing.
QString bottomBar(const core::Json &letter, const Rights &rights, bool signNow)
{
    const QString status = textOf(letter, "status");
    if (signNow)
        return u"sign"_s;
    if (status == u"draft"_s && rights.edit)
        return u"draft"_s;
    if (status == u"signed"_s && rights.edit)
        return u"sent"_s;
    return {};
}

// Builds the confirmation from what finalizing means for this particular letter. A typed letter
// with 2 sequential signers gets three paragraphs: the number reservation, the locked PDF, and the
// notice that 2 signers are notified in turn. Without a letter type the first paragraph is
// dropped.
QString finalizeText(const core::Json &letter)
{
    QStringList paragraphs;
    if (!textOf(letter, "letter_type_id").isEmpty())
        paragraphs << u"Nomor surat resmi akan dipesan dan tidak dapat digunakan ulang."_s;
    paragraphs << u"PDF final dibuat dan dikunci dengan hash SHA-256."_s;
    const auto signers = sortedSigners(letter);
    if (!signers.empty()) {
        QString line =
            QString::number(signers.size()) + u" penanda tangan akan diberi notifikasi"_s;
        if (textOf(letter, "signing_mode") == u"sequential"_s)
            line += u" secara berurutan"_s;
        paragraphs << line + u'.';
    } else {
        paragraphs << u"Surat belum memiliki penanda tangan — status langsung siap dikirim."_s;
    }
    return paragraphs.join(u"\n\n"_s);
}

// An unlisted status still gets a title, through the general wording at the end.
QString statusPromptTitle(const QString &status)
{
    if (status == u"sent"_s)
        return u"Tandai terkirim"_s;
    if (status == u"archived"_s)
        return u"Arsipkan surat"_s;
    if (status == u"cancelled"_s)
        return u"Batalkan surat"_s;
    if (status == u"draft"_s)
        return u"Kembalikan ke draf"_s;
    return u"Ubah status"_s;
}

// Each row carries both the display name, marked "(Anda)" for the user's own entry, and the plain
// signerName, so code that needs the bare name does not have to strip the marker.
QVariantList signerRows(const core::Json &letter, const QString &me)
{
    QVariantList out;
    const auto signers = sortedSigners(letter);
    for (size_t i = 0; i < signers.size(); ++i) {
        const core::Json &signer = signers[i];
        const QString status = textOf(signer, "status");
        const bool turn = signer.value("can_sign_now", false) == true;
        const bool mine = textOf(signer, "user_id") == me;
        QString badge;
        // The tone starts from the status and is replaced only for a pending signer whose turn it
        // is, so the other branches need to choose just the badge text.
        QString badgeTone = signerStatusTone(status);
        if (turn && status == u"pending"_s) {
            badge = u"Giliran"_s;
            badgeTone = u"urgent"_s;
        } else if (status == u"pending"_s) {
            badge = u"Menunggu"_s;
        } else if (status == u"signed"_s) {
            badge = u"Sudah TTD"_s;
        } else if (status == u"rejected"_s) {
            badge = u"Menolak"_s;
        } else {
            // A status not known here is shown as received rather than as an empty badge.
            badge = status;
        }
        QString when;
        // The time and method are filled in for signed entries only. Any auth_method other than
        // "pin" reads as password.
        if (status == u"signed"_s)
            when = fmt::fmtDateTime(textOf(signer, "signed_at")) + u" · via "_s +
                   (textOf(signer, "auth_method") == u"pin"_s ? u"PIN"_s : u"password"_s);
        QString rejected;
        if (status == u"rejected"_s)
            rejected = u"\""_s + textOf(signer, "reject_reason") + u"\" · "_s +
                       fmt::fmtDateTime(textOf(signer, "rejected_at"));
        out.append(QVariantMap{
            {u"name"_s, textOf(signer, "signer_name") + (mine ? u" (Anda)"_s : QString())},
            {u"signerName"_s, textOf(signer, "signer_name")},
            {u"status"_s, status},
            {u"turn"_s, turn},
            {u"order"_s, intOf(signer, "sign_order")},
            {u"badge"_s, badge},
            {u"badgeTone"_s, badgeTone},
            {u"role"_s, textOf(signer, "role_label")},
            {u"when"_s, when},
            {u"rejected"_s, rejected},
            {u"code"_s, status == u"signed"_s ? textOf(signer, "verification_code") : QString()},
            {u"last"_s, i + 1 == signers.size()},
        });
    }
    return out;
}

// Rows come in fixed blocks: the letter's basic data, its custom fields, the shipment and the
// history. Direction changes the wording of the reference and counterparty labels and adds the
// received date for incoming letters. The letter must be a JSON object, since value() throws on
// anything else.
QVariantList detailRows(const core::Json &letter)
{
    const bool incoming = textOf(letter, "direction") == u"in"_s;
    QVariantList out;
    out << row(u"Jenis"_s, textOf(letter, "letter_type_name"))
        << row(u"Tanggal surat"_s, fmt::fmtDay(textOf(letter, "letter_date")));
    if (incoming)
        out << row(u"Diterima"_s, fmt::fmtDay(textOf(letter, "received_date")));
    if (const QString ref = textOf(letter, "reference_number"); !ref.isEmpty())
        out << row(incoming ? u"No. surat pengirim"_s : u"Referensi"_s, ref, true);
    out << row(incoming ? u"Pengirim"_s : u"Tujuan"_s, textOf(letter, "counterparty_name"));
    const std::pair<const char *, QString> optional[] = {{"counterparty_address", u"Alamat"_s},
                                                         {"project_name", u"Proyek"_s},
                                                         {"classification_code", u"Klasifikasi"_s}};
    // These rows are left out when empty, whereas type, date and counterparty keep their row even
    // without a value.
    for (const auto &[key, label] : optional)
        if (const QString value = textOf(letter, key); !value.isEmpty())
            out << row(label, value);
    out << row(u"Sifat"_s, confidentiality(textOf(letter, "confidentiality", u"biasa"_s)).label);
    // Custom fields use their keys as labels with underscores turned into spaces, so "unit_kerja"
    // is shown as "unit kerja". A missing or non-object value adds no rows.
    if (const auto fields = letter.find("fields"); fields != letter.end() && fields->is_object()) {
        for (auto it = fields->begin(); it != fields->end(); ++it)
            out << row(QString::fromStdString(it.key()).replace(u'_', u' '), fmt::s(it.value()));
    }
    const core::Json shipment = CenterApi::map(letter.value("shipment", core::Json()));
    // A shipment object whose values are all empty counts as no shipment; otherwise the divider
    // would stand above an empty section.
    bool anyShipment = false;
    for (auto it = shipment.begin(); it != shipment.end(); ++it)
        anyShipment = anyShipment || !fmt::s(it.value()).isEmpty();
    if (anyShipment) {
        out << divider();
        // The first key decides whether the row exists, and the second only extends it. A driver
        // with a phone gives "name · phone", a driver without one just the name, and a phone
        // without a driver no row.
        const auto pair = [&](const char *name, const char *second, const QString &label,
                              const QString &separator) {
            if (!textOf(shipment, name).isEmpty())
                out << row(label, joinNonEmpty({textOf(shipment, name), textOf(shipment, second)},
                                               separator));
        };
        pair("from_name", "from_address", u"Dari"_s, u"\n"_s);
        pair("to_name", "to_address", u"Ke"_s, u"\n"_s);
        if (!textOf(shipment, "ship_date").isEmpty())
            out << row(u"Tgl kirim"_s, textOf(shipment, "ship_date"));
        pair("driver_name", "driver_phone", u"Pengemudi"_s, u" · "_s);
        if (!textOf(shipment, "vehicle_number").isEmpty())
            out << row(u"Kendaraan"_s, textOf(shipment, "vehicle_number"));
        pair("receiver_name", "receiver_phone", u"Penerima"_s, u" · "_s);
    }
    out << divider() << row(u"Dibuat oleh"_s, textOf(letter, "created_by_name"))
        << row(u"Dibuat"_s, fmt::fmtDateTime(textOf(letter, "created_at")));
    const std::pair<const char *, QString> stamps[] = {{"finalized_at", u"Difinalisasi"_s},
                                                       {"signed_at", u"Lengkap TTD"_s},
                                                       {"sent_at", u"Terkirim"_s}};
    // Steps the letter has not reached are null or absent, and has() filters out both, so only
    // completed steps get a row.
    for (const auto &[key, label] : stamps)
        if (has(letter, key))
            out << row(label, fmt::fmtDateTime(textOf(letter, key)));
    return out;
}

// Positions are numbered from 1 in the order of the record, independently of any number stored in
// the item.
QVariantList itemRows(const core::Json &letter)
{
    QVariantList out;
    const auto items = CenterApi::rows(letter.value("items", core::Json()));
    for (size_t i = 0; i < items.size(); ++i) {
        const core::Json &item = items[i];
        const QString serial = textOf(item, "serial_number");
        // Only a missing or null quantity falls back to 1, so an item without quantity and unit
        // reads "1 unit". A stored zero is present and is not replaced.
        const QString quantity = has(item, "quantity") ? fmt::s(item.at("quantity")) : u"1"_s;
        out.append(QVariantMap{
            {u"position"_s, QString::number(i + 1) + u'.'},
            {u"name"_s, textOf(item, "name")},
            {u"line"_s,
             joinNonEmpty({textOf(item, "code"), textOf(item, "description"),
                           serial.isEmpty() ? QString() : u"SN "_s + serial, textOf(item, "notes")},
                          u" · "_s)},
            {u"quantity"_s, quantity + u' ' + textOf(item, "unit", u"unit"_s)},
        });
    }
    return out;
}

// Optional parts are passed on as empty strings, so the IP address, hash and reason appear only
// when the entry has them. The hash pair depends on hash_after alone: an entry with just
// hash_before shows no hash line.
QVariantList auditRows(const core::Json &letter)
{
    QVariantList out;
    for (const core::Json &entry : CenterApi::rows(letter.value("audit_trail", core::Json()))) {
        const QString ip = textOf(entry, "ip_address");
        const QString after = textOf(entry, "hash_after");
        const core::Json details = CenterApi::map(entry.value("details", core::Json()));
        const QString reason = textOf(details, "reason");
        out.append(QVariantMap{
            {u"label"_s, auditActionLabel(textOf(entry, "action"))},
            {u"line"_s, joinNonEmpty({textOf(entry, "actor_name", u"Sistem"_s),
                                      core::formatDate(textOf(entry, "created_at"), true),
                                      ip.isEmpty() ? QString() : u"IP "_s + ip},
                                     u" · "_s)},
            {u"hash"_s, after.isEmpty() ? QString()
                                        : u"hash "_s + shortHash6(textOf(entry, "hash_before")) +
                                              u" → "_s + shortHash6(after)},
            {u"reason"_s, reason.isEmpty() ? QString() : u"Alasan: "_s + reason},
        });
    }
    return out;
}

// finalized_at alone decides between the final and the draft form of the card. For a final letter
// the subtitle is the shortened checksum, while the full one travels separately as sha256.
QVariantMap documentCard(const core::Json &letter)
{
    const bool final = has(letter, "finalized_at");
    const QString sha = textOf(letter, "current_pdf_sha256");
    QString subtitle;
    if (final)
        subtitle = u"SHA-256 "_s + shortHash(sha, 10);
    else if (letter.value("has_source_pdf", false) == true)
        subtitle = u"Dari PDF sumber yang diunggah"_s;
    else
        subtitle = u"Disusun dari isi & template surat"_s;
    auto versions = CenterApi::rows(letter.value("versions", core::Json()));
    // Newest first, on a local copy: versions 1, 3, 2 are listed as 3, 2, 1.
    std::stable_sort(versions.begin(), versions.end(),
                     [](const core::Json &a, const core::Json &b) {
                         return intOf(a, "version") > intOf(b, "version");
                     });
    QVariantList versionRows;
    // A single version would only repeat the card itself, so the history stays empty until there
    // are at least two.
    if (versions.size() >= 2) {
        for (const core::Json &version : versions) {
            // Only a numeric version is passed on as a number; otherwise an invalid QVariant marks
            // it as unknown, instead of a number that could be taken for a real version.
            const bool numbered = version.contains("version") && version.at("version").is_number();
            versionRows.append(QVariantMap{
                {u"version"_s, numbered ? QVariant(intOf(version, "version")) : QVariant()},
                {u"badge"_s, u"v"_s + textOf(version, "version")},
                {u"label"_s, versionReason(textOf(version, "reason"))},
                {u"line"_s, core::formatDate(textOf(version, "created_at"), true) + u" · "_s +
                                shortHash6(textOf(version, "sha256"))},
                {u"sha256"_s, textOf(version, "sha256")},
            });
        }
    }
    return {{u"final"_s, final},
            {u"title"_s, final ? u"PDF final · versi "_s + textOf(letter, "current_version", u"1"_s)
                               : u"Pratinjau draf"_s},
            {u"subtitle"_s, subtitle},
            {u"sha256"_s, sha},
            {u"versions"_s, versionRows}};
}

// Slashes would act as directory separators in a file name, so number 12/A/2024 becomes
// Surat-12-A-2024.pdf.
QString downloadFileName(const core::Json &letter, const QString &id)
{
    return u"Surat-"_s + textOf(letter, "letter_number", id).replace(u'/', u'-') + u".pdf"_s;
}

// The date chip always comes first; type and counterparty follow only when filled in. The
// confidentiality chip is left out for "biasa", the default level, so it appears only when the
// level is out of the ordinary.
QVariantMap hero(const core::Json &letter)
{
    QVariantList chips{QVariantMap{{u"icon"_s, u"calendar_today"_s},
                                   {u"text"_s, fmt::fmtDay(textOf(letter, "letter_date"))}}};
    if (const QString type = textOf(letter, "letter_type_name"); !type.isEmpty())
        chips.append(QVariantMap{{u"icon"_s, u"label"_s}, {u"text"_s, type}});
    if (const QString party = textOf(letter, "counterparty_name"); !party.isEmpty())
        chips.append(QVariantMap{{u"icon"_s, u"apartment"_s}, {u"text"_s, party}});
    const QString conf = textOf(letter, "confidentiality", u"biasa"_s);
    if (conf != u"biasa"_s)
        chips.append(
            QVariantMap{{u"icon"_s, u"shield"_s}, {u"text"_s, confidentiality(conf).label}});
    return {{u"direction"_s, directionLabel(textOf(letter, "direction")).toUpper()},
            {u"subject"_s, textOf(letter, "subject", u"(tanpa perihal)"_s)},
            {u"number"_s, textOf(letter, "letter_number")},
            {u"chips"_s, chips},
            {u"signers"_s, intOf(letter, "signer_count")},
            {u"signed"_s, intOf(letter, "signed_count")}};
}

// The limit is exclusive: a body of 280 is still short, one of 281 is long. QString counts UTF-16
// units, so many emoji count as two.
QVariantMap bodyCard(const core::Json &letter)
{
    const QString body = textOf(letter, "body");
    return {{u"title"_s, textOf(letter, "direction") == u"in"_s ? u"Ringkasan"_s : u"Isi surat"_s},
            {u"summary"_s, textOf(letter, "summary")},
            {u"body"_s, body},
            {u"closing"_s, textOf(letter, "closing_text")},
            {u"long"_s, body.size() > 280}};
}

} // namespace velto::center::letters::detail
