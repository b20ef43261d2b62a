/*
 * Holds one request for a detail screen and turns its JSON into the texts, rows and flags shown
 * there. open() sets the id and load() fetches the request into m_request, which view() and its
 * helpers read without changing it. Actions run through act(), which sets m_busy, awaits the
 * server, replaces m_request with the answer and reports by toast. A coroutine can outlive this
 * object, so each keeps a QPointer and checks it after a wait before it touches a member again.
 */
#include "features/office/requests/request_detail_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/format/formatters.h"
#include "core/json_text.h"
#include "core/platform/file_picker.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_session.h"
#include "features/office/office_api.h"
#include "features/office/office_common.h"
#include "features/office/requests/attachment_picker.h"
#include "features/office/timesheet/timesheet_format.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <cmath>

// Defined in office_routes.cpp at global scope, so it has to be declared outside the namespace
// here too.
Q_DECLARE_LOGGING_CATEGORY(lcOffice)

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::office {
namespace {

QString detailText(const Json &map, const char *key)
{
    return center::fmt::s(core::memberOf(map, key));
}

bool detailFlag(const Json &map, const char *key)
{
    const Json &value = core::memberOf(map, key);
    // Only a JSON true counts; null, 1 or the text "true" reads as false. The type test has to
    // come first because get<bool>() throws on any other type.
    return value.is_boolean() && value.get<bool>();
}

double detailNumber(const Json &map, const char *key)
{
    // No number reads as 0, which the callers in infoRows() take as "leave this row out".
    return numberOf(core::memberOf(map, key)).value_or(0);
}

QString detailLabel(const QString &key)
{
    static const QHash<QString, QString> labels{
        {u"contact"_s, u"Kontak"_s},          {u"handover_to"_s, u"Serah terima ke"_s},
        {u"clinic"_s, u"Klinik / RS"_s},      {u"project"_s, u"Projek"_s},
        {u"output"_s, u"Hasil kerja"_s},      {u"location"_s, u"Lokasi"_s},
        {u"destination"_s, u"Tujuan"_s},      {u"purpose"_s, u"Keperluan"_s},
        {u"transport"_s, u"Transportasi"_s},  {u"addressed_to"_s, u"Ditujukan kepada"_s},
        {u"title"_s, u"Judul surat"_s},       {u"notes"_s, u"Catatan"_s},
        {u"language"_s, u"Bahasa"_s},         {u"period_from"_s, u"Periode awal"_s},
        {u"period_to"_s, u"Periode akhir"_s}, {u"format"_s, u"Format"_s},
    };
    // A key without a translation is shown as it is, so its value still appears on the screen.
    return labels.value(key, key);
}

QString changeLabel(const QString &key)
{
    static const QHash<QString, QString> labels{
        {u"phone"_s, u"Nomor telepon"_s},
        {u"address"_s, u"Alamat"_s},
        {u"emergency_contact"_s, u"Kontak darurat"_s},
        {u"bank_name"_s, u"Nama bank"_s},
        {u"bank_account_number"_s, u"Nomor rekening"_s},
        {u"linkedin_profile"_s, u"LinkedIn"_s},
    };
    return labels.value(key, key);
}

QString detailValue(const QString &key, const Json &value)
{
    const QString text = center::fmt::s(value);
    // Any value other than "en", an empty one included, reads as Indonesian.
    if (key == u"language"_s)
        return text == u"en"_s ? u"English"_s : u"Bahasa Indonesia"_s;
    if (key == u"period_from"_s || key == u"period_to"_s)
        return periodLabel(text);
    // A format that is neither of these two falls through to its raw text.
    if (key == u"format"_s) {
        if (text == u"digital"_s)
            return u"Digital (PDF)"_s;
        if (text == u"cetak"_s)
            return u"Cetak (kertas)"_s;
    }
    return text;
}

QVariantMap infoRow(const QString &label, const QString &value)
{
    // An empty value becomes a dash, so a row never stands there with a bare label.
    return {{u"label"_s, label}, {u"value"_s, value.isEmpty() ? u"—"_s : value}};
}

} // namespace

// Looks the facade up once, at construction, and hands it to the other constructor.
RequestDetailState::RequestDetailState(QObject *parent)
    : RequestDetailState(OfficeApi::instance(), parent)
{}

RequestDetailState::RequestDetailState(OfficeApi &api, QObject *parent)
    : QObject(parent), m_api(api)
{}

RequestDetailState::~RequestDetailState() = default;

void RequestDetailState::open(const QString &id)
{
    m_id = id;
    reload();
}

void RequestDetailState::reload()
{
    // The caller does not wait; the outcome reaches the screen through changed().
    core::detach(load(), lcOffice(), "request");
}

QCoro::Task<> RequestDetailState::load()
{
    QPointer<RequestDetailState> self(this);
    // Clearing the old failure before the wait moves phase() from "failed" back to "loading" when
    // nothing is held yet, so a retry shows at once.
    m_failure.clear();
    Q_EMIT changed();
    try {
        Json request = co_await m_api.request(m_id);
        // The object may have been destroyed during the wait, so this check precedes any use of a
        // member, here and in the handler below.
        if (!self)
            co_return;
        // The old value is replaced as a whole, never edited in place.
        m_request = std::make_shared<const Json>(center::CenterApi::map(request));
    } catch (...) {
        if (!self)
            co_return;
        m_failure = center::failureMap(std::current_exception());
    }
    Q_EMIT changed();
}

QString RequestDetailState::phase() const
{
    // A held request wins over a failure: when a reload fails, the request loaded before stays on
    // screen, and "failed" appears only with nothing to show.
    if (m_request)
        return u"shown"_s;
    return m_failure.isEmpty() ? u"loading"_s : u"failed"_s;
}

QString RequestDetailState::title() const
{
    return m_request ? kindStyle(detailText(*m_request, "kind")).label : u"Pengajuan"_s;
}

void RequestDetailState::setComment(const QString &text)
{
    // Unchanged text emits nothing, so a field bound both ways does not echo its own change.
    if (text == m_comment)
        return;
    m_comment = text;
    Q_EMIT commentChanged();
}

bool RequestDetailState::finalApproval() const
{
    const auto level =
        m_request ? numberOf(core::memberOf(*m_request, "current_level")) : std::nullopt;
    // Approval is final at level 2, and at any level for a user with this permission. A level 1
    // request approved by such a user is therefore announced as final and not as going on to HR.
    return (level && std::trunc(*level) == 2) || m_api.can(u"hris:leave:approve"_s);
}

QString RequestDetailState::approveLabel() const
{
    const auto level =
        m_request ? numberOf(core::memberOf(*m_request, "current_level")) : std::nullopt;
    // The "(atasan)" label needs a level of 1; with no level known the plain label is used.
    const bool supervisorStep = level && std::trunc(*level) == 1;
    return supervisorStep && !m_api.can(u"hris:leave:approve"_s) ? u"Setujui (atasan)"_s
                                                                 : u"Setujui"_s;
}

QString RequestDetailState::approveHelp() const
{
    if (!finalApproval())
        return u"Setelah Anda setujui, pengajuan diteruskan ke HR."_s;
    // Only a letter request adds the sentence about the draft; the other kinds end after
    // "Persetujuan final."
    const bool letter = m_request && detailText(*m_request, "kind") == u"surat"_s;
    return u"Persetujuan final. "_s +
           (letter ? u"Draf surat dibuat otomatis di Persuratan."_s : QString());
}

QVariantMap RequestDetailState::view() const
{
    // This check also covers infoRows(), syncCard() and events(), which are called below and use
    // m_request without testing it.
    if (!m_request)
        return {};
    const Json &request = *m_request;
    const QString kind = detailText(request, "kind");
    const KindStyle style = kindStyle(kind);
    QString heading = style.label;
    // Underscores become spaces for display: a subtype "luar_kota" is shown as "luar kota".
    if (const auto subtype = center::fmt::nn(core::memberOf(request, "subtype")))
        heading += u" · "_s + QString(*subtype).replace(u'_', u' ');
    const auto session = m_api.center().session();
    const QString userId = detailText(request, "user_id");
    QString who;
    // The test for an empty id matters: without it, a request that lacks "user_id" would match a
    // session whose id is empty and be shown as the user's own.
    if (session && !userId.isEmpty() && session->id() == userId) {
        who = u"Pengajuan Anda"_s;
    } else {
        who = detailText(request, "employee_name");
        if (const auto position = center::fmt::nn(core::memberOf(request, "position")))
            who += u" · "_s + *position;
    }

    // Computed once for both the step list and its spoken label, so the two cannot disagree.
    const std::vector<RequestStep> steps = requestSteps(request);
    QVariantList stepList;
    for (const RequestStep &step : steps)
        stepList.append(QVariantMap{{u"label"_s, step.label}, {u"state"_s, step.state}});

    const Json details = center::CenterApi::map(core::memberOf(request, "details"));
    QVariantList changes;
    // Kept in a named variable because items() only refers to the object it walks over; iterating
    // a temporary would leave the loop reading a destroyed value.
    const Json changed = center::CenterApi::map(core::memberOf(details, "changes"));
    for (const auto &[key, value] : changed.items()) {
        const QString name = QString::fromStdString(key);
        // A null new value is passed on as empty text, which infoRow() shows as a dash.
        changes.append(
            infoRow(changeLabel(name), value.is_null() ? QString() : center::fmt::s(value)));
    }

    QVariantMap balance;
    const Json figures = center::CenterApi::map(core::memberOf(request, "balance"));
    // Without figures the map stays empty, so the screen gets no title or zero values that would
    // look like a real balance.
    if (!figures.empty())
        balance = {
            {u"title"_s, u"Saldo cuti "_s + detailText(figures, "year")},
            {u"stats"_s,
             QVariantList{QVariantMap{{u"label"_s, u"Tersedia"_s},
                                      {u"value"_s, daysLabel(detailNumber(figures, "available"))},
                                      {u"tone"_s, u"ok"_s}},
                          QVariantMap{{u"label"_s, u"Terpakai"_s},
                                      {u"value"_s, daysLabel(detailNumber(figures, "used"))},
                                      {u"tone"_s, u"info"_s}},
                          QVariantMap{{u"label"_s, u"Diproses"_s},
                                      {u"value"_s, daysLabel(detailNumber(figures, "pending"))},
                                      {u"tone"_s, u"warn"_s}}}}};

    QVariantList files;
    for (const Json &file : center::CenterApi::rows(core::memberOf(request, "attachments"))) {
        const QString name = detailText(file, "file_name");
        files.append(
            QVariantMap{{u"name"_s, name},
                        {u"image"_s, detailText(file, "mime_type").startsWith(u"image/"_s)},
                        {u"path"_s, OfficeApi::attachmentApiPath(m_id, detailText(file, "id"))},
                        {u"label"_s, u"Buka lampiran "_s + name}});
    }
    // Read once because it is used twice: the attachment section also appears with no files yet
    // when the user may add one.
    const bool canUpload = detailFlag(request, "can_upload");

    // The can_ flags are passed on as the server sent them and not derived from the status, so a
    // new rule about who may act needs no change here. Only the wording of the approve button and
    // its help is worked out locally.
    return {
        {u"icon"_s, style.icon},
        {u"tone"_s, style.tone},
        {u"heading"_s, heading},
        {u"who"_s, who},
        {u"status"_s, requestStatusLabel(request)},
        {u"statusTone"_s, requestStatusTone(detailText(request, "status"))},
        {u"steps"_s, stepList},
        {u"stepsLabel"_s, requestStepsLabel(steps)},
        {u"info"_s, infoRows()},
        {u"changes"_s, changes},
        {u"balance"_s, balance},
        {u"needsAttachment"_s, detailFlag(request, "needs_attachment")},
        {u"showAttachments"_s, !files.isEmpty() || canUpload},
        {u"canUpload"_s, canUpload},
        {u"attachments"_s, files},
        {u"uploadTitle"_s, kind == u"sakit"_s ? u"Surat dokter"_s : u"Tambah lampiran"_s},
        {u"sync"_s, syncCard()},
        {u"letter"_s, center::fmt::nn(core::memberOf(request, "letter_id")).has_value()},
        {u"events"_s, events()},
        {u"canComment"_s, detailFlag(request, "can_comment")},
        {u"canCancel"_s, detailFlag(request, "can_cancel")},
        {u"canApprove"_s, detailFlag(request, "can_approve")},
        {u"approveLabel"_s, approveLabel()},
        {u"approveHelp"_s, approveHelp()},
    };
}

QVariantList RequestDetailState::infoRows() const
{
    // Needs a loaded request; view() has checked that before calling.
    const Json &request = *m_request;
    QVariantList rows;
    if (center::fmt::nn(core::memberOf(request, "start_date")))
        rows.append(infoRow(u"Tanggal"_s, rangeLabel(detailText(request, "start_date"),
                                                     detailText(request, "end_date"))));
    // The start time decides whether the row exists; a missing end time only shortens it.
    if (const auto from = center::fmt::nn(core::memberOf(request, "start_time"))) {
        const auto to = center::fmt::nn(core::memberOf(request, "end_time"));
        rows.append(
            infoRow(u"Jam"_s, detailText(request, "start_time") +
                                  (to ? u" – "_s + detailText(request, "end_time") : QString())));
    }
    // Half days arrive as a fraction: 0.5 with the flag set reads "0,5 hari kerja (setengah
    // hari)".
    if (const double days = detailNumber(request, "days"); days > 0)
        rows.append(
            infoRow(u"Durasi"_s,
                    daysLabel(days) + u" kerja"_s +
                        (detailFlag(request, "half_day") ? u" (setengah hari)"_s : QString())));
    // Uses the same label as the days above, so a request with both figures gets two rows.
    if (const double minutes = detailNumber(request, "minutes"); minutes > 0)
        rows.append(infoRow(u"Durasi"_s, minutesLabel(minutes)));
    rows.append(infoRow(u"Alasan"_s, detailText(request, "reason")));
    const Json details = center::CenterApi::map(core::memberOf(request, "details"));
    for (const auto &[key, value] : details.items()) {
        // view() lists the changes in a section of their own, so they are skipped here to avoid
        // showing them twice.
        if (key == "changes")
            continue;
        const QString name = QString::fromStdString(key);
        rows.append(infoRow(detailLabel(name), detailValue(name, value)));
    }
    const QString supervisor = detailText(request, "supervisor_name");
    // An empty supervisor name is shown as a request that goes straight to HR, not as a dash.
    rows.append(infoRow(u"Atasan"_s, supervisor.isEmpty() ? u"Langsung ke HR"_s : supervisor));
    rows.append(
        infoRow(u"Diajukan"_s, center::fmt::fmtDateTime(detailText(request, "created_at"))));
    return rows;
}

QVariantMap RequestDetailState::syncCard() const
{
    const Json &request = *m_request;
    const QString sync = detailText(request, "attendance_sync");
    // The card belongs to approved requests only, and "none" hides it even then. The map then
    // holds just "show", so the other keys may be read only when that is true.
    if (detailText(request, "status") != u"approved"_s || sync == u"none"_s)
        return {{u"show"_s, false}};
    // The default for every sync value not matched below, an empty one included.
    QString text = u"Menunggu dicatat"_s;
    QString tone = u"warn"_s;
    if (sync == u"done"_s) {
        text = u"Tercatat di Hadiro"_s;
        tone = u"ok"_s;
    } else if (sync == u"partial"_s) {
        text = u"Sebagian tercatat — tanggal berikutnya dicatat otomatis"_s;
        tone = u"info"_s;
    } else if (sync == u"failed"_s) {
        text = u"Gagal mencatat sebagian tanggal"_s;
        tone = u"bad"_s;
    }
    QVariantList dates;
    for (const Json &row : center::CenterApi::rows(core::memberOf(request, "attendance_dates"))) {
        const QString status = detailText(row, "status");
        // Any date status other than "done" and "skipped" is coloured as a failure.
        dates.append(QVariantMap{{u"label"_s, shortDay(detailText(row, "work_date"))},
                                 {u"tone"_s, status == u"done"_s      ? u"ok"_s
                                             : status == u"skipped"_s ? u"info"_s
                                                                      : u"bad"_s},
                                 {u"message"_s, detailText(row, "message")}});
    }
    return {{u"show"_s, true},
            {u"canResync"_s, detailFlag(request, "can_resync")},
            {u"text"_s, text},
            {u"tone"_s, tone},
            {u"note"_s,
             center::fmt::nn(core::memberOf(request, "attendance_note")).value_or(QString())},
            {u"dates"_s, dates}};
}

QVariantList RequestDetailState::events() const
{
    QVariantList rows;
    for (const Json &event : center::CenterApi::rows(core::memberOf(*m_request, "events"))) {
        const QString action = detailText(event, "action");
        // These defaults describe a comment, and an action without a branch below keeps them, so
        // an unknown event is still listed.
        QString title = u"Komentar"_s;
        QString icon = u"chat_bubble_outline"_s;
        QString tone = u"muted"_s;
        if (action == u"submitted"_s) {
            title = u"Mengajukan"_s, icon = u"send"_s, tone = u"info"_s;
        } else if (action == u"approved"_s) {
            const auto level = numberOf(core::memberOf(event, "level"));
            // Only level 1 names the supervisor; level 2 or a missing level reads plainly
            // "Disetujui".
            title = level && std::trunc(*level) == 1 ? u"Disetujui atasan"_s : u"Disetujui"_s;
            icon = u"check_circle"_s, tone = u"ok"_s;
        } else if (action == u"rejected"_s) {
            title = u"Ditolak"_s, icon = u"cancel"_s, tone = u"bad"_s;
        } else if (action == u"escalated"_s) {
            title = u"Diteruskan ke HR"_s, icon = u"forward"_s, tone = u"warn"_s;
        } else if (action == u"cancelled"_s) {
            title = u"Dibatalkan"_s, icon = u"block"_s, tone = u"muted"_s;
        } else if (action == u"synced"_s) {
            title = u"Diradiv diperbarui"_s, icon = u"fingerprint"_s, tone = u"ok"_s;
        } else if (action == u"letter_created"_s) {
            title = u"Draf surat dibuat"_s, icon = u"description"_s, tone = u"ink3"_s;
        } else if (action == u"data_applied"_s) {
            title = u"Data karyawan diperbarui"_s, icon = u"manage_accounts"_s, tone = u"ok"_s;
        }
        // Events without an actor keep the bare title, with no dangling separator.
        if (const auto actor = center::fmt::nn(core::memberOf(event, "actor_name")))
            title += u" · "_s + *actor;
        rows.append(QVariantMap{
            {u"title"_s, title},
            {u"icon"_s, icon},
            {u"tone"_s, tone},
            {u"when"_s, core::relativeTime(detailText(event, "created_at"))},
            {u"comment"_s, center::fmt::nn(core::memberOf(event, "comment")).value_or(QString())}});
    }
    return rows;
}

// Runs one server action and tells whether it succeeded. The action must answer the updated
// request, as that answer replaces the one held. Both parameters are taken by value so that they
// live in the coroutine across the wait, along with whatever the action captured.
QCoro::Task<bool> RequestDetailState::act(Action action, QString message)
{
    QPointer<RequestDetailState> self(this);
    // Set and announced before the wait, so the screen can disable its buttons and the guards in
    // approve(), reject(), sendComment() and cancel() already hold.
    m_busy = true;
    Q_EMIT changed();
    bool ok = false;
    try {
        Json updated = co_await action();
        if (!self)
            co_return false;
        // The answer brings the new status, steps, events and flags with it, so no reload follows.
        m_request = std::make_shared<const Json>(center::CenterApi::map(updated));
        Q_EMIT changed();
        Q_EMIT toast(message, false);
        ok = true;
    } catch (...) {
        if (!self)
            co_return false;
        // m_request is untouched on this path; the screen goes on showing the state before the
        // action.
        Q_EMIT toast(center::errorText(std::current_exception()), true);
    }
    // Reached after success and failure alike; otherwise one failed action would leave the guarded
    // ones blocked.
    m_busy = false;
    Q_EMIT changed();
    co_return ok;
}

void RequestDetailState::run(Action action, const QString &message)
{
    // The lambda captures nothing and takes everything as parameters on purpose. Captures would
    // live in the lambda object, which is gone at the end of this statement, while parameters are
    // kept in the coroutine until it finishes.
    core::detach(
        [](RequestDetailState *state, Action work, QString text) -> QCoro::Task<> {
            co_await state->act(std::move(work), std::move(text));
        }(this, std::move(action), message),
        lcOffice(), "request action");
}

void RequestDetailState::approve(const QString &comment)
{
    if (m_busy)
        return;
    OfficeApi *api = &m_api;
    // Copied into the action, so a later open() with another id cannot redirect it.
    const QString id = m_id;
    const QString text = comment.trimmed();
    run([api, id, text] { return api->approve(id, text); }, u"Pengajuan disetujui"_s);
}

void RequestDetailState::reject(const QString &reason)
{
    const QString text = reason.trimmed();
    // A rejection needs a reason; blank text is dropped silently, without a toast. approve() has
    // no such rule and sends an empty comment as it is.
    if (m_busy || text.isEmpty())
        return;
    OfficeApi *api = &m_api;
    const QString id = m_id;
    run([api, id, text] { return api->reject(id, text); }, u"Pengajuan ditolak"_s);
}

void RequestDetailState::sendComment()
{
    const QString text = m_comment.trimmed();
    if (m_busy || text.isEmpty())
        return;
    // Does not go through run(), because the field has to be cleared afterwards and only on
    // success.
    core::detach(commentTask(text), lcOffice(), "request comment");
}

QCoro::Task<> RequestDetailState::commentTask(QString text)
{
    QPointer<RequestDetailState> self(this);
    OfficeApi *api = &m_api;
    const QString id = m_id;
    Action action = [api, id, text] { return api->comment(id, text); };
    // act() returns true only once the answer is stored, and false also when this object is gone.
    const bool sent = co_await act(std::move(action), u"Komentar terkirim"_s);
    // A comment that did not go stays in the field, so it can be sent again.
    if (self && sent)
        setComment(QString());
}

void RequestDetailState::cancel()
{
    if (m_busy)
        return;
    OfficeApi *api = &m_api;
    const QString id = m_id;
    run([api, id] { return api->cancel(id); }, u"Pengajuan dibatalkan"_s);
}

void RequestDetailState::resync()
{
    OfficeApi *api = &m_api;
    const QString id = m_id;
    run([api, id] { return api->resync(id); }, u"Sinkron dijalankan"_s);
}

void RequestDetailState::uploadFrom(const QString &source)
{
    core::detach(uploadTask(source), lcOffice(), "request upload");
}

QCoro::Task<> RequestDetailState::uploadTask(QString source)
{
    QPointer<RequestDetailState> self(this);
    QStringList paths;
    try {
        // Waits for as long as the user keeps the picker open; m_busy is not set until act()
        // starts.
        paths = co_await pickAttachments(source);
    } catch (const core::PickerUnavailableError &error) {
        // No camera here: the photo could not be taken, said as the failure it is.
        if (self)
            Q_EMIT toast(error.message(), true);
        co_return;
    }
    // No paths means the user cancelled, so nothing is sent and no toast appears.
    if (!self || paths.isEmpty())
        co_return;
    OfficeApi *api = &m_api;
    const QString id = m_id;
    Action action = [api, id, paths] { return api->uploadAttachments(id, paths); };
    co_await act(std::move(action), u"Lampiran diunggah"_s);
}

void RequestDetailState::openAttachment(int index)
{
    if (!m_request)
        return;
    const auto files = center::CenterApi::rows(core::memberOf(*m_request, "attachments"));
    // The index comes from a list drawn earlier, and an action may have replaced the request
    // since, so it is checked against the attachments held now.
    if (index < 0 || index >= static_cast<int>(files.size()))
        return;
    const Json &file = files[static_cast<size_t>(index)];
    // Cuts the seven characters "/api/v1" off the front, so the signal carries
    // "/office/requests/..." and not the full path that view() gives out.
    const QString path = OfficeApi::attachmentApiPath(m_id, detailText(file, "id")).mid(7);
    Q_EMIT download(path, detailText(file, "file_name"), detailText(file, "mime_type"));
}

void RequestDetailState::openLetter()
{
    if (!m_request)
        return;
    // Without a letter id nothing happens. The id is passed through pathSegment() because it
    // becomes one part of the route.
    if (const auto letter = center::fmt::nn(core::memberOf(*m_request, "letter_id")))
        Q_EMIT navigate(u"/center/letters/"_s + core::pathSegment(*letter));
}

} // namespace velto::office
