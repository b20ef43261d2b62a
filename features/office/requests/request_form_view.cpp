// What the request form shows: the layout map its view binds to.
#include "features/office/requests/request_form_state.h"

#include "core/json_text.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/office/office_common.h"
#include "features/office/timesheet/timesheet_format.h"

#include <QUrl>
#include <QVariantList>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::office {
namespace {

// Values that come from the server's meta are read through this helper, because spec() is empty
// until the meta has loaded and the form is still built then.
QString formViewText(const Json &map, const char *key)
{
    return center::fmt::s(core::memberOf(map, key));
}

// The last return serves "perubahan_data", which has no entry in the table, and also any kind the
// table doesn't know. The table is built once, on the first call.
QString reasonHintFor(const QString &kind)
{
    static const QHash<QString, QString> hints{
        {u"cuti"_s, u"mis. Acara keluarga di luar kota"_s},
        {u"izin"_s, u"mis. Mengurus dokumen di kelurahan"_s},
        {u"sakit"_s, u"mis. Demam dan flu"_s},
        {u"lembur"_s, u"mis. Mengejar tenggat dokumen tender"_s},
        {u"wfh"_s, u"mis. Menyusun laporan tanpa rapat tatap muka"_s},
        {u"dinas_luar"_s, u"mis. Survei lokasi projek"_s},
        {u"surat"_s, u"mis. Persyaratan pengajuan KPR"_s},
        {u"slip_gaji"_s, u"mis. Syarat pengajuan kredit"_s},
    };
    return hints.value(kind, u"mis. Nomor telepon berganti"_s);
}

} // namespace

// Builds the whole map anew on each read from the current members, so a setter has nothing here to
// keep in step. It works without a meta too: the texts that come from the row and the lists are
// then simply bare. The key "balance" is present only when showsBalance() holds, so the view must
// cope with its absence.
QVariantMap RequestFormState::form() const
{
    // Held as a local for the whole method, since spec() returns by value and the attendance
    // reference near the end points into this row.
    const Json row = spec();
    const KindStyle style = kindStyle(m_kind);
    QVariantMap form{
        {u"kind"_s, m_kind},
        {u"label"_s, style.label},
        {u"icon"_s, style.icon},
        {u"tone"_s, style.tone},
        {u"description"_s, formViewText(row, "description")},
        {u"reasonLabel"_s,
         m_kind == u"perubahan_data"_s ? u"Alasan perubahan"_s : u"Alasan / keterangan"_s},
        {u"reasonHint"_s, reasonHintFor(m_kind)},
        {u"reason"_s, m_reason},
    };

    QVariantList subtypes;
    // m_subtype is an optional, and an unset optional equals no string. Until the user chooses, no
    // entry is selected, not even one whose value is empty.
    for (const Json &subtype : center::CenterApi::rows(core::memberOf(row, "subtypes"))) {
        const QString value = formViewText(subtype, "value");
        subtypes.append(QVariantMap{{u"value"_s, value},
                                    {u"label"_s, formViewText(subtype, "label")},
                                    {u"selected"_s, m_subtype == value}});
    }
    form[u"subtypes"_s] = subtypes;
    form[u"subtypeHeading"_s] = m_kind == u"surat"_s ? u"Jenis surat"_s : u"Jenis"_s;

    const bool slip = m_kind == u"slip_gaji"_s;
    form[u"showPeriods"_s] = slip;
    form[u"firstPeriod"_s] =
        m_firstPeriod.isEmpty() ? u"Pilih periode awal"_s : periodLabel(m_firstPeriod);
    form[u"lastPeriod"_s] =
        m_lastPeriod.isEmpty() ? u"Sama dengan periode awal"_s : periodLabel(m_lastPeriod);
    form[u"hasLastPeriod"_s] = !m_lastPeriod.isEmpty();
    form[u"format"_s] = m_format;

    // False as well while no subtype is chosen, for the same reason as the selection above.
    const bool projectLetter = m_kind == u"surat"_s && m_subtype == u"pengalaman_projek"_s;
    form[u"showProject"_s] = projectLetter;
    QStringList projects;
    // Names are trimmed before they are compared, so the rows " Gedung A", "Gedung A " and "" give
    // the single entry "Gedung A". The order of first appearance is kept, and the comparison is
    // case-sensitive.
    if (m_meta)
        for (const Json &history :
             center::CenterApi::rows(core::memberOf(*m_meta, "project_history")))
            if (const QString name = formViewText(history, "project_name").trimmed();
                !name.isEmpty() && !projects.contains(name))
                projects.append(name);
    form[u"projects"_s] = projects;
    form[u"project"_s] = m_project;

    form[u"dates"_s] = datesItem();

    // m_meta is dereferenced here without a check, so showsBalance() must hold only once the meta
    // is loaded. Keep that condition if its rule is changed.
    if (showsBalance()) {
        const Json balance = center::CenterApi::map(core::memberOf(*m_meta, "balance"));
        const double available = numberOf(core::memberOf(balance, "available")).value_or(0);
        // An unreadable balance counts as 0. With 2 days available, a half day leaves 1.5, while a
        // request of 3 days leaves -1 and marks the line bad. A rest of exactly 0 is still fine.
        const double rest = available - days();
        form[u"balance"_s] =
            QVariantMap{{u"text"_s, u"Saldo tersedia "_s + daysLabel(available) + u" → sisa "_s +
                                        daysLabel(rest) + u" setelah pengajuan ini"_s},
                        {u"bad"_s, rest < 0}};
    }

    form[u"showLanguage"_s] = m_kind == u"surat"_s;
    form[u"language"_s] = m_language;
    form[u"showData"_s] = m_kind == u"perubahan_data"_s;
    form[u"attachment"_s] = attachmentItem();
    form[u"route"_s] = routeText();
    // The type is checked before get<bool>(), which throws on a value that isn't a boolean. A
    // missing flag or a number such as 1 therefore gives no note.
    const Json &attendance = core::memberOf(row, "attendance");
    form[u"attendanceNote"_s] = attendance.is_boolean() && attendance.get<bool>()
                                    ? u"Setelah disetujui, tanggal "_s + style.label.toLower() +
                                          u" otomatis tercatat di Hadiro."_s
                                    : QString();
    return form;
}

// Walks the kind's fixed table and not m_extra, so a field nothing was typed into still appears,
// with an empty text, and held text whose key isn't in the table is left out. The star marks the
// label alone; the key stays as setExtra() expects it.
QVariantList RequestFormState::extraFields() const
{
    QVariantList extras;
    for (const ExtraField &field : extraFieldsOf(m_kind)) {
        QString text;
        for (const auto &[key, value] : m_extra)
            if (key == field.key)
                text = value;
        extras.append(
            QVariantMap{{u"key"_s, field.key},
                        {u"label"_s, field.required ? field.label + u" *"_s : field.label},
                        {u"text"_s, text}});
    }
    return extras;
}

// Joins the meta's fields with the texts held in m_data. The server decides which fields exist and
// in what order, so the list is empty before the meta arrives.
QVariantList RequestFormState::dataFields() const
{
    QVariantList data;
    if (m_kind != u"perubahan_data"_s)
        return data;
    for (const Json &field : center::CenterApi::rows(core::memberOf(spec(), "fields"))) {
        const QString key = formViewText(field, "value");
        QString text;
        for (const auto &[held, value] : m_data)
            if (held == key)
                text = value;
        // The phone flag goes by part of the key, in lower case: "emergency_phone" sets it, and so
        // does any key with "number" in it, such as "account_number".
        data.append(QVariantMap{{u"key"_s, key},
                                {u"label"_s, formViewText(field, "label")},
                                {u"phone"_s, key.contains(u"phone"_s) || key.contains(u"number"_s)},
                                {u"text"_s, text}});
    }
    return data;
}

// Describes the date block for every kind; the view hides it by "show" when the mode is "none",
// but the other keys are filled in all the same.
QVariantMap RequestFormState::datesItem() const
{
    const QString mode = dateMode();
    const bool lembur = m_kind == u"lembur"_s;
    QString value = u"Pilih tanggal"_s;
    QString caption = mode == u"single"_s ? u"Tanggal lembur"_s : u"Tanggal mulai – selesai"_s;
    // Until a start is chosen, the prompts set above remain. A missing end stands for a single
    // day, so the range is then drawn from the start to itself.
    if (m_start) {
        value = mode == u"single"_s
                    ? longDay(dayKey(*m_start))
                    : rangeLabel(dayKey(*m_start), dayKey(m_end.value_or(*m_start)));
        // The order of the cases matters: overtime and a permit of some hours are measured by the
        // clock, so the count of working days is shown only when neither applies.
        caption = lembur        ? u"Tanggal lembur"_s
                  : m_hoursOnly ? u"Izin beberapa jam"_s
                                : daysLabel(days()) + u" kerja terhitung"_s;
    }
    const bool leaveOrPermit = m_kind == u"cuti"_s || m_kind == u"izin"_s;
    // Half day and hours only are both offered for a single day. Switching hours only on hides the
    // half-day choice, while its own switch stays visible so that it can be turned off again.
    return {
        {u"show"_s, mode != u"none"_s},
        {u"value"_s, value},
        {u"caption"_s, caption},
        {u"showHalfDay"_s, leaveOrPermit && singleDay() && !m_hoursOnly},
        {u"halfDay"_s, m_halfDay},
        {u"showHoursOnly"_s, m_kind == u"izin"_s && singleDay()},
        {u"hoursOnly"_s, m_hoursOnly},
        {u"showTimes"_s, lembur || m_hoursOnly},
        {u"startTime"_s, m_startTime ? m_startTime->toString(u"HH:mm"_s) : u"Mulai"_s},
        {u"endTime"_s, m_endTime ? m_endTime->toString(u"HH:mm"_s) : u"Selesai"_s},
        {u"duration"_s, minutesLabel(minutes())},
    };
}

// Sick leave gets its own wording and a note on when the doctor's letter is needed; for other
// kinds the note is empty.
QVariantMap RequestFormState::attachmentItem() const
{
    const bool sick = m_kind == u"sakit"_s;
    QString note;
    if (sick) {
        const Json policy =
            m_meta ? center::CenterApi::map(core::memberOf(*m_meta, "policy")) : Json::object();
        // Without a meta or a readable limit the default is 1, so the note says "lebih dari 1 hari
        // kerja". A limit of 0 means the letter is needed from the first day and has its own
        // sentence.
        const double after = numberOf(core::memberOf(policy, "sick_note_after_days")).value_or(1);
        note = after == 0 ? u"Wajib melampirkan foto surat dokter."_s
                          : u"Wajib bila sakit lebih dari "_s + center::fmt::numFmt(after) +
                                u" hari kerja. Foto surat dokter dengan jelas."_s;
    }
    QVariantList files;
    // The extension decides whether a file is a PDF, in any case, so "scan.PDF" counts.
    // fromLocalFile() builds a proper file URL, escaping characters such as "#" that would
    // otherwise cut the path.
    for (const QString &path : m_attachments)
        files.append(QVariantMap{{u"path"_s, path},
                                 {u"pdf"_s, path.endsWith(u".pdf"_s, Qt::CaseInsensitive)},
                                 {u"url"_s, QUrl::fromLocalFile(path)}});
    // Any "attachment" text other than "none" shows the block. The limit of 5 must match the one
    // addAttachments() keeps, or the button would offer files that are then dropped.
    return {
        {u"show"_s, formViewText(spec(), "attachment") != u"none"_s},
        {u"heading"_s, sick ? u"Surat dokter"_s : u"Lampiran"_s},
        {u"note"_s, note},
        {u"files"_s, files},
        {u"canAdd"_s, m_attachments.size() < 5},
        {u"addLabel"_s, sick ? u"Tambah foto surat dokter"_s : u"Tambah lampiran"_s},
        {u"sheetTitle"_s, sick ? u"Surat dokter"_s : u"Tambah lampiran"_s},
    };
}

QString RequestFormState::routeText() const
{
    // A copy: spec() is built anew for each call, and a reference into it would outlive it.
    const Json hrOnly = core::memberOf(spec(), "hr_only");
    const auto approver =
        m_meta ? center::fmt::nn(core::memberOf(*m_meta, "approver_name")) : std::nullopt;
    // An approver is named only when one is known and the kind isn't marked for HR alone. Before
    // the meta arrives there is no approver, so the text reads as the direct route to HR.
    if ((hrOnly.is_boolean() && hrOnly.get<bool>()) || !approver)
        return u"Alur persetujuan: langsung ke HR"_s;
    return u"Alur persetujuan: "_s + *approver + u" (atasan) → HR"_s;
}

} // namespace velto::office
