/*
 * Turns a letter's JSON into the variant maps that the dispositions and attachments cards draw,
 * and builds the request bodies and the form that send changes back. The functions are free and
 * keep nothing between calls, so a card is rebuilt from whatever letter is passed in. Each row
 * carries its display texts together with the whole JSON record, and attachmentMenu and
 * attachmentFileName read their values from one such attachment object. The disposition form and
 * its body are tied by their field keys: dispositionBody reads what dispositionForm names.
 */
#include "features/center/letters/letter_cards.h"

#include "core/format/formatters.h"
#include "core/json_variant.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/letters/letters_common.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::center::letters::cards {

// Two rights are kept apart here: the API's right decides whether a disposition can be created,
// the session's right whether other people's rows open.
QVariantMap dispositionsCard(const core::Json &letter, const DisposeRights &rights)
{
    const auto rows = CenterApi::rows(letter.value("dispositions", core::Json()));
    const bool canCreate = rights.apiDispose && textOf(letter, "status") != u"cancelled"_s;
    QVariantList out;
    for (const core::Json &row : rows) {
        const QString to = textOf(row, "to_user_id");
        const QString from = textOf(row, "from_user_id");
        // Without the check on me, an unknown user with an empty id would equal an empty
        // to_user_id and the row would count as their own. The openable test below guards
        // from_user_id the same way.
        const bool mine = !rights.me.isEmpty() && to == rights.me;
        const QString status = textOf(row, "status");
        const Labelled label = dispositionStatus(status);
        const QString due = textOf(row, "due_date");
        out.append(QVariantMap{
            {u"id"_s, textOf(row, "id")},
            {u"initials"_s, fmt::initialsOf(textOf(row, "to_user_name"))},
            {u"route"_s,
             textOf(row, "from_user_name", u"Sistem"_s) + u" → "_s + textOf(row, "to_user_name")},
            {u"mine"_s, mine},
            {u"status"_s, status},
            {u"statusLabel"_s, label.label},
            {u"statusTone"_s, label.tone},
            {u"instruction"_s, textOf(row, "instruction")},
            {u"note"_s, textOf(row, "response_note")},
            {u"meta"_s, joinNonEmpty({core::relativeTime(textOf(row, "created_at")),
                                      due.isEmpty() ? QString() : u"batas "_s + fmt::fmtDay(due)},
                                     u" · "_s)},
            // The status of the letter does not matter here: a cancelled letter's dispositions
            // still open for those involved.
            {u"openable"_s,
             mine || (!rights.me.isEmpty() && from == rights.me) || rights.sessionDispose},
            {u"record"_s, core::toVariant(row)},
        });
    }
    // A cancelled letter with two rows still shows, titled "Disposisi · 2", but with canCreate
    // false. With no rows it hides, even from a user who may dispose.
    return {
        {u"show"_s, !out.isEmpty() || canCreate},
        {u"title"_s, u"Disposisi · "_s + QString::number(out.size())},
        {u"canCreate"_s, canCreate},
        {u"rows"_s, out},
    };
}

QString followUpStart(const QString &status)
{
    return status.isEmpty() || status == u"pending"_s ? u"read"_s : status;
}

core::Json followUpBody(const QString &status, const QString &note)
{
    core::Json body = core::Json::object();
    body["status"] = status.toStdString();
    const QString trimmed = note.trimmed();
    // A blank note is sent as an explicit null, not left out: " ok " becomes "ok", three spaces
    // become null.
    body["response_note"] = trimmed.isEmpty() ? core::Json() : core::Json(trimmed.toStdString());
    return body;
}

core::Json dispositionBody(const QStringList &userIds, const core::Json &form)
{
    // Made an array up front, so that an empty pick list is sent as [] and not as null.
    core::Json ids = core::Json::array();
    for (const QString &id : userIds)
        ids.push_back(id.toStdString());
    core::Json body = core::Json::object();
    body["to_user_ids"] = ids;
    // A blank instruction is sent as an empty string, whereas a missing due date becomes null.
    const QString instruction = textOf(form, "instruction").trimmed();
    body["instruction"] = instruction.toStdString();
    const QString due = textOf(form, "due_date");
    body["due_date"] = due.isEmpty() ? core::Json() : core::Json(due.toStdString());
    return body;
}

FormPageState::Spec dispositionForm(const QStringList &names, FormPageState::Submit post)
{
    // The keys "instruction" and "due_date" must stay the ones dispositionBody reads, or the
    // values typed never reach the request.
    FF instruction = field(u"instruction"_s, u"Instruksi"_s, FT::Multiline);
    instruction.required = true;
    instruction.hint = u"mis. Mohon ditindaklanjuti dan laporkan hasilnya"_s;
    FormPageState::Spec spec;
    spec.title = u"Disposisi surat"_s;
    spec.subtitle = names.join(u", "_s);
    spec.fields = {instruction, field(u"due_date"_s, u"Batas waktu"_s, FT::Date)};
    spec.submitLabel = u"Kirim disposisi"_s;
    // The specification owns the callback from here on, so whatever it captures must stay valid as
    // long as the form can submit.
    spec.onSubmit = std::move(post);
    return spec;
}

QVariantMap attachmentsCard(const core::Json &letter, bool canEdit)
{
    const QString status = textOf(letter, "status");
    // Adding is closed on archived and cancelled letters but open in other states, which is wider
    // than deleting: attachmentMenu offers that on a draft alone.
    const bool canAdd = canEdit && status != u"archived"_s && status != u"cancelled"_s;
    QVariantList out;
    for (const core::Json &row : CenterApi::rows(letter.value("attachments", core::Json()))) {
        const QString name = textOf(row, "file_name");
        // An attachment whose size can't be read as a number is shown as zero bytes and keeps its
        // row.
        const auto size = fmt::number(row.value("size_bytes", core::Json()));
        out.append(QVariantMap{
            {u"id"_s, textOf(row, "id")},
            {u"fileName"_s, name},
            {u"icon"_s, attachmentIcon(name, textOf(row, "content_type"))},
            {u"subtitle"_s, core::formatBytes(size.value_or(0)) + u" · "_s +
                                core::relativeTime(textOf(row, "created_at"))},
            {u"record"_s, core::toVariant(row)},
        });
    }
    return {
        {u"title"_s, u"Lampiran · "_s + QString::number(out.size())},
        {u"canAdd"_s, canAdd},
        {u"rows"_s, out},
    };
}

QVariantList attachmentMenu(const core::Json &attachment, const QString &status, bool canEdit)
{
    QVariantList rows{
        QVariantMap{
            {u"id"_s, u"open"_s}, {u"label"_s, u"Buka / bagikan"_s}, {u"icon"_s, u"open_in_new"_s}},
        QVariantMap{{u"id"_s, u"hash"_s},
                    {u"label"_s, u"SHA-256 "_s + shortHash(textOf(attachment, "sha256"), 8)},
                    {u"subtitle"_s, u"Ketuk untuk menyalin"_s},
                    {u"icon"_s, u"fingerprint"_s}},
    };
    // The status must be exactly "draft", so an empty or unknown one leaves just the open and hash
    // rows.
    if (canEdit && status == u"draft"_s)
        rows.append(QVariantMap{{u"id"_s, u"delete"_s},
                                {u"label"_s, u"Hapus lampiran"_s},
                                {u"icon"_s, u"delete"_s},
                                {u"danger"_s, true}});
    return rows;
}

QString attachmentFileName(const core::Json &attachment)
{
    // The fallback name has no extension.
    return textOf(attachment, "file_name", u"lampiran"_s);
}

QString uploadedText(int count)
{
    // Just the count 1 gets the sentence without a number; 0 reads "0 lampiran diunggah" and 3
    // reads "3 lampiran diunggah".
    return count == 1 ? u"Lampiran diunggah"_s : QString::number(count) + u" lampiran diunggah"_s;
}

QStringList attachmentExtensions()
{
    // Written in lower case and without the leading dot.
    return {u"pdf"_s, u"jpg"_s,  u"jpeg"_s, u"png"_s,  u"webp"_s, u"doc"_s, u"docx"_s,
            u"xls"_s, u"xlsx"_s, u"ppt"_s,  u"pptx"_s, u"txt"_s,  u"zip"_s};
}

} // namespace velto::center::letters::cards
