/*
 * Backs the HR side of personal data with three states: the console with its queue, people and
 * audit lists, the review of one change request, and one person's full record. Each load raises a
 * generation number and goes through settleLoad with a callback that stores the answer; the view
 * then reads rows built as QVariantMaps. Actions run as detached coroutines that hold a QPointer
 * to their object and check it after each co_await, because the view may be gone by then. After an
 * action the data is fetched again rather than patched locally, so the lists follow what the
 * server reports.
 */
#include "features/personal/personal_hr_state.h"

#include "core/async.h"
#include "core/format/formatters.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "features/people/contact_actions.h"
#include "features/people/people_api.h"
#include "features/people/people_models.h"
#include "features/personal/personal_api.h"
#include "features/personal/personal_data_state.h"
#include "features/personal/personal_log.h"
#include "features/personal/personal_update_state.h"

#include <nlohmann/json.hpp>

#include <QHash>
#include <QPointer>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace velto::personal {

namespace {
void hrToast(const QString &text, bool bad = false)
{
    people::PeopleShell::instance().showToast(text, bad);
}

// A number of a map; 0 when it is missing or no number.
qint64 hrNumber(const core::Json &map, const char *member)
{
    // A fractional number is cut towards zero, so 99.6 gives 99; a number sent as text, such as
    // "5", counts as no number and gives 0.
    const core::Json &value = core::memberOf(map, member);
    return value.is_number() ? value.get<qint64>() : 0;
}

bool hrIsTrue(const core::Json &map, const char *member)
{
    // Only a JSON true counts: a missing member, 1 or "true" all read as false.
    const core::Json &value = core::memberOf(map, member);
    return value.is_boolean() && value.get<bool>();
}
} // namespace

// --- The console

PersonalHrState::PersonalHrState(QObject *parent) : QObject(parent)
{
    // Only the summary and the queue load at construction; the people and audit lists wait until
    // show() first opens their tab.
    loadSummary();
    reloadQueue();
}

void PersonalHrState::show(int tab)
{
    // std::exchange sets the flag and returns its old value, so the list loads on the first visit
    // only. Coming back to the tab finds the flag set and sends nothing.
    if (tab == 1 && !std::exchange(m_peopleStarted, true))
        reloadPeople();
    else if (tab == 2 && !std::exchange(m_auditStarted, true))
        reloadAudit();
}

QString PersonalHrState::queueTabLabel() const
{
    // Until a summary has arrived the label has no count, which keeps "not known yet" apart from
    // "Antrean (0)".
    if (!m_summary)
        return u"Antrean"_s;
    return u"Antrean ("_s + QString::number(hrNumber(*m_summary, "pending")) + u')';
}

QVariantMap PersonalHrState::tiles() const
{
    if (!m_summary)
        return {};
    const core::Json &s = *m_summary;
    // The warning needs an explicit false: when productionKeys is missing or not a boolean,
    // keysMissing stays false and no alarm is raised on incomplete data.
    const core::Json &keys = core::memberOf(core::memberOf(s, "security"), "productionKeys");
    return {{u"pending"_s, QString::number(hrNumber(s, "pending"))},
            {u"complete"_s, QString::number(hrNumber(s, "complete")) + u'/' +
                                QString::number(hrNumber(s, "people"))},
            {u"imports"_s, QString::number(hrNumber(s, "pendingImports"))},
            {u"keysMissing"_s, keys.is_boolean() && !keys.get<bool>()}};
}

// Shared by the three lists, each with its own HrList and thus its own generation count, so a new
// people request does not affect the numbering of the queue. It is a plain function that returns
// settleLoad's task. The callback holds a reference to the list, which must therefore be a member
// of this object and not a local.
template <typename Answer, typename MakeRow>
QCoro::Task<> PersonalHrState::fill(HrList &list, QCoro::Task<Answer> request, MakeRow makeRow)
{
    return settleLoad(this, list, ++list.generation, std::move(request),
                      [&list, makeRow](Answer answer) {
                          // The old rows are cleared only once an answer is there, so the view
                          // keeps showing them while the request runs.
                          list.rows.clear();
                          for (const auto &item : answer)
                              list.rows << makeRow(item);
                      });
}

void PersonalHrState::loadSummary()
{
    core::detach(fetchSummary(), lcPersonal(), "hr summary");
}

QCoro::Task<> PersonalHrState::fetchSummary()
{
    const QPointer<PersonalHrState> self(this);
    try {
        core::Json summary = co_await PersonalApi::instance().hrSummary();
        // The await may end after the console was closed; m_summary may not be touched then.
        if (!self)
            co_return;
        m_summary = std::move(summary);
        Q_EMIT changed();
    } catch (...) {
        // A failed summary changes nothing: the tiles and the count stay as they were.
    }
}

void PersonalHrState::setStatus(const QString &status)
{
    // The status is an argument of the queue request, not a filter over loaded rows, so a change
    // needs a new request.
    m_status = status;
    reloadQueue();
}

void PersonalHrState::reloadQueue()
{
    core::detach(fill(m_queue, PersonalApi::instance().hrQueue(m_status), &queueRow), lcPersonal(),
                 "hr queue");
}

QVariantMap PersonalHrState::queueRow(const ChangeRequest &r)
{
    // All changed fields share one line: items labelled A and B from source S give "A, B · S · "
    // followed by the relative time.
    QStringList labels;
    for (const ChangeItem &item : r.items)
        labels << item.label;
    return {{u"id"_s, r.id},
            {u"title"_s, r.personName()},
            {u"subtitle"_s, labels.join(u", "_s) + u" · "_s + r.sourceLabel + u" · "_s +
                                core::relativeTime(r.createdAt)},
            {u"icon"_s, r.source == u"import" ? u"inventory_2"_s : u"person_outline"_s},
            {u"iconTone"_s, r.status == u"pending" ? u"warn"_s : u"info"_s},
            {u"chip"_s, PersonalLook::requestChip(r.status)}};
}

void PersonalHrState::search(const QString &text)
{
    // The search text and the filter are kept separately and sent together, so changing one leaves
    // the other in force.
    m_q = text.trimmed();
    reloadPeople();
}

void PersonalHrState::setFilter(const QString &filter)
{
    m_filter = filter;
    reloadPeople();
}

void PersonalHrState::reloadPeople()
{
    // Also set here because search() and setFilter() can load the list before its tab is shown;
    // show() then does not load it a second time, and decided() knows to refresh it.
    m_peopleStarted = true;
    core::detach(fill(m_people, PersonalApi::instance().hrPeople(m_filter, m_q), &personRow),
                 lcPersonal(), "hr people");
}

QVariantMap PersonalHrState::personRow(const core::Json &p)
{
    // The parts are collected first so that an absent code leaves no stray separator. Code "K12",
    // internal and without consent gives "K12 · Internal · belum membuka menu"; without the code
    // it starts at "Internal".
    QStringList parts;
    if (const auto code = core::memberText(p, "code"); code && !code->isEmpty())
        parts << *code;
    parts << (hrIsTrue(p, "internal") ? u"Internal"_s : u"Tenaga projek"_s);
    // The note appears when consent is anything but true, so a missing member also counts as not
    // given.
    if (!hrIsTrue(p, "consent"))
        parts << u"belum membuka menu"_s;
    const qint64 percent = hrNumber(p, "completeness");
    const qint64 pending = hrNumber(p, "pending");
    const QString name = core::memberText(p, "name", QString());
    return {
        {u"sub"_s, core::memberText(p, "sub", QString())},
        {u"name"_s, name},
        {u"initials"_s, people::initialsOf(name)},
        {u"line"_s, parts.join(u" · "_s)},
        {u"percent"_s, static_cast<int>(percent)},
        {u"barTone"_s, percent >= 100 ? u"ok"_s : u"kraft"_s},
        {u"pendingPill"_s, pending > 0 ? QString::number(pending) + u" menunggu"_s : QString()}};
}

QString PersonalHrState::actionLabel(const QString &action)
{
    // The table is built once, on the first call. An action it does not list is shown by its raw
    // key, so a new server action still gets a readable row.
    static const QHash<QString, QString> labels = {
        {u"reveal"_s, u"Membuka nilai lengkap"_s},
        {u"export"_s, u"Ekspor payroll"_s},
        {u"request_approved"_s, u"Menyetujui"_s},
        {u"request_rejected"_s, u"Menolak"_s},
        {u"change_submitted"_s, u"Mengajukan perubahan"_s},
        {u"change_applied"_s, u"Mengubah data"_s},
        {u"hr_change"_s, u"Perubahan oleh HR"_s},
        {u"document_upload"_s, u"Mengunggah dokumen"_s},
        {u"document_view"_s, u"Melihat dokumen"_s},
        {u"document_archived"_s, u"Mengarsipkan dokumen"_s},
        {u"version_cancelled"_s, u"Membatalkan versi"_s},
        {u"profile_view"_s, u"Membuka profil"_s},
        {u"request_view"_s, u"Membuka pengajuan"_s},
        {u"sync"_s, u"Sinkronisasi"_s},
        {u"consent"_s, u"Menyetujui privasi"_s},
        {u"seed"_s, u"Nilai awal"_s},
        {u"import"_s, u"Impor arsip"_s},
        {u"import_request"_s, u"Usulan dari arsip"_s},
    };
    return labels.value(action, action);
}

QVariantMap PersonalHrState::auditRow(const core::Json &e)
{
    const QString action = core::memberText(e, "action", QString());
    // Actor "A" with action "sync" and field "x" becomes "A · Sinkronisasi (x)"; without a field
    // the brackets are left out.
    QString title = core::memberText(e, "actor_name", QString()) + u" · "_s + actionLabel(action);
    if (const auto field = core::memberText(e, "field"))
        title += u" ("_s + *field + u')';
    QString subtitle = core::formatDate(core::memberText(e, "at", QString()), true);
    if (const QString role = core::memberText(e, "actor_role", QString()); !role.isEmpty())
        subtitle += u" · "_s + role;
    const core::Json &detail = core::memberOf(e, "detail");
    // The detail can be absent or of another kind, so its reason is looked up only in an object.
    if (detail.is_object()) {
        if (const auto reason = core::memberText(detail, "reason"))
            subtitle += u" · "_s + *reason;
    }
    // Reading out data is marked apart from changing it: both actions get the eye icon, and an
    // export also gets the "bad" tone.
    const bool seen = action == u"reveal" || action == u"export";
    return {{u"icon"_s, seen ? u"visibility"_s : u"history"_s},
            {u"iconTone"_s, action == u"export" ? u"bad"_s : u"muted"_s},
            {u"title"_s, title},
            {u"subtitle"_s, subtitle}};
}

void PersonalHrState::reloadAudit()
{
    m_auditStarted = true;
    core::detach(fill(m_audit, PersonalApi::instance().hrAudit(), &auditRow), lcPersonal(),
                 "hr audit");
}

void PersonalHrState::decided()
{
    // The queue and the summary always reload, since a decision can change both the listed
    // requests and the pending count in the tab label.
    reloadQueue();
    loadSummary();
    // The decision also changes the person's pending count in the people list and adds to the
    // audit trail: tabs already shown load again, keeping their rows until the answer.
    if (m_peopleStarted)
        reloadPeople();
    if (m_auditStarted)
        reloadAudit();
}

// --- The review of one request

PersonalReviewState::PersonalReviewState(QObject *parent) : QObject(parent) {}

void PersonalReviewState::setRequestId(const QString &id)
{
    // Setting the same id again, as a view binding may do, sends no second request.
    if (id == m_id)
        return;
    m_id = id;
    Q_EMIT changed();
    reload();
}

void PersonalReviewState::reload()
{
    if (m_id.isEmpty())
        return;
    // The loading state is shown only while there is neither a request nor a failure to show. The
    // first load gives true; a reload after success or a retry after a failure gives false, so the
    // view does not fall back to its loading state.
    m_load.loading = !m_request && m_load.failure.isEmpty();
    Q_EMIT changed();
    core::detach(settleLoad(this, m_load, ++m_load.generation,
                            PersonalApi::instance().hrRequest(m_id),
                            [this](auto answer) { m_request = std::move(answer.first); }),
                 lcPersonal(), "hr request");
}

QString PersonalReviewState::title() const
{
    return m_request ? m_request->personName() : QString();
}

QVariantList PersonalReviewState::pills() const
{
    if (!m_request)
        return {};
    const auto neutral = [](const QString &text) {
        return QVariantMap{{u"text"_s, text}, {u"tone"_s, u"neutral"_s}};
    };
    // The order is fixed: status, source, code if there is one, then the kind of worker. The
    // status pill brings its own tone from PersonalLook; the others are neutral.
    QVariantList list{PersonalLook::requestChip(m_request->status),
                      neutral(m_request->sourceLabel)};
    // A request without a person is read as an empty object, so the lookups below need no separate
    // check: there is no code pill and the last one reads "Tenaga projek".
    const core::Json person = m_request->person.value_or(core::Json::object());
    if (const auto code = core::memberText(person, "code"))
        list << neutral(*code);
    list << neutral(hrIsTrue(person, "internal") ? u"Internal"_s : u"Tenaga projek"_s);
    return list;
}

QString PersonalReviewState::submittedLine() const
{
    if (!m_request)
        return {};
    QString line = u"Diajukan "_s + core::formatDate(m_request->createdAt, true);
    // The submitter is optional; without a name the line ends after the date.
    if (m_request->createdByName && !m_request->createdByName->isEmpty())
        line += u" oleh "_s + *m_request->createdByName;
    return line;
}

QString PersonalReviewState::note() const
{
    return m_request && !m_request->note.isEmpty() ? u"Catatan: "_s + m_request->note : QString();
}

QVariantList PersonalReviewState::items() const
{
    QVariantList list;
    if (!m_request)
        return list;
    for (size_t i = 0; i < m_request->items.size(); ++i) {
        const ChangeItem &item = m_request->items[i];
        list << QVariantMap{{u"label"_s, item.label},
                            {u"before"_s, item.before},
                            {u"after"_s, item.after},
                            {u"beforeVersionId"_s, item.beforeVersionId.value_or(QString())},
                            {u"versionId"_s, item.versionId},
                            {u"sensitive"_s, item.sensitive},
                            {u"warnings"_s, item.warnings},
                            {u"last"_s, i + 1 == m_request->items.size()}};
    }
    return list;
}

QVariantMap PersonalReviewState::evidence() const
{
    // An empty map stands for "no evidence", both before the request has loaded and when it came
    // without any.
    if (!m_request || !m_request->evidence)
        return {};
    const core::Json &e = *m_request->evidence;
    const QString name = core::memberText(e, "name", QString());
    return {{u"id"_s, core::memberText(e, "id", QString())},
            {u"name"_s, name},
            {u"mime"_s, core::memberText(e, "mime", QString())},
            {u"icon"_s, PersonalLook::docIcon(core::memberText(e, "docType", QString()))},
            {u"text"_s, name + u" · versi "_s + core::memberText(e, "versionNo", QString())}};
}

QString PersonalReviewState::syncLabelOf(const std::optional<QString> &status)
{
    // No status and "ok" both give an empty label, so only a sync that needs attention is named. A
    // status outside the table is shown as received.
    if (!status || *status == u"ok")
        return {};
    static const QHash<QString, QString> labels = {{u"failed"_s, u"gagal"_s},
                                                   {u"partial"_s, u"sebagian berhasil"_s},
                                                   {u"pending"_s, u"menunggu"_s},
                                                   {u"skipped"_s, u"dilewati"_s}};
    return labels.value(*status, *status);
}

QString PersonalReviewState::syncLabel() const
{
    return m_request ? syncLabelOf(m_request->syncStatus) : QString();
}

QStringList PersonalReviewState::failedTargets(const core::Json &answer)
{
    QStringList targets;
    // An answer without a sync array yields an empty list, which decide() takes as no failed
    // target.
    const core::Json &sync = core::memberOf(answer, "sync");
    if (!sync.is_array())
        return targets;
    for (const core::Json &entry : sync) {
        // Only "failed" counts. Entries a = "failed" and b = "skipped" give just a.
        if (core::memberText(entry, "status", QString()) == u"failed")
            targets << core::memberText(entry, "target", QString());
    }
    return targets;
}

void PersonalReviewState::approve()
{
    // A second tap during a running decision, or one on a request that is no longer pending, is
    // ignored without a message.
    if (m_busy || !isPending())
        return;
    core::detach(decide(true, QString()), lcPersonal(), "approve");
}

void PersonalReviewState::reject(const QString &reason)
{
    // The reason is measured after trimming: "  ok  " counts as 2 characters and is refused,
    // "salah" with 5 passes.
    if (m_busy || !isPending() || reason.trimmed().size() < 5)
        return;
    core::detach(decide(false, reason.trimmed()), lcPersonal(), "reject");
}

QCoro::Task<> PersonalReviewState::decide(bool approve, QString reason)
{
    const QPointer<PersonalReviewState> self(this);
    // Set before the first co_await. A QCoro task runs at once up to its first suspension, so
    // m_busy is already true when approve() or reject() returns, and a quick second tap is stopped
    // there.
    m_busy = true;
    Q_EMIT changed();
    try {
        core::Json answer;
        if (approve)
            answer = co_await PersonalApi::instance().approve(m_id);
        else
            answer = co_await PersonalApi::instance().reject(m_id, reason);
        if (!self)
            co_return;
        const QStringList failed = failedTargets(answer);
        // A failed sync does not undo the approval, so the toast says both: approved, and which
        // targets were missed. Failed targets a and b read "Sinkron gagal ke: a, b". For a
        // rejection the text stays the same and only the tone turns bad.
        if (approve && !failed.isEmpty())
            hrToast(u"Disetujui. Sinkron gagal ke: "_s + failed.join(u", "_s) +
                        u" — coba lagi dari detail."_s,
                    true);
        else if (approve)
            hrToast(u"Disetujui & disinkronkan."_s);
        else
            hrToast(u"Pengajuan ditolak."_s, !failed.isEmpty());
        // The busy state is released before decided is emitted, so a listener finds the object
        // idle. Nothing of the object is used after the signal, which lets a listener close the
        // review.
        m_busy = false;
        Q_EMIT changed();
        Q_EMIT decided();
        co_return;
    } catch (const std::exception &e) {
        if (self)
            hrToast(core::friendlyError(e), true);
    }
    // Reached only after an error: the buttons are released for another try, and decided is not
    // emitted because no decision was confirmed.
    if (!self)
        co_return;
    m_busy = false;
    Q_EMIT changed();
}

void PersonalReviewState::resync()
{
    core::detach(sendResync(), lcPersonal(), "resync");
}

QCoro::Task<> PersonalReviewState::sendResync()
{
    const QPointer<PersonalReviewState> self(this);
    try {
        co_await PersonalApi::instance().resync(m_id);
        if (!self)
            co_return;
        hrToast(u"Sinkron dijalankan ulang."_s);
        // Fetches the request again so that syncLabel() follows the status the server holds after
        // the new run.
        reload();
    } catch (const std::exception &e) {
        if (self)
            hrToast(core::friendlyError(e), true);
    }
}

// --- One person's data as HR sees it

PersonalHrPersonState::PersonalHrPersonState(QObject *parent) : QObject(parent) {}

void PersonalHrPersonState::setSub(const QString &sub)
{
    if (sub == m_sub)
        return;
    m_sub = sub;
    Q_EMIT changed();
    reload();
}

void PersonalHrPersonState::setName(const QString &name)
{
    if (name == m_name)
        return;
    // The name is not part of the request, so unlike a new sub it needs no reload.
    m_name = name;
    Q_EMIT changed();
}

QString PersonalHrPersonState::sourceLabel(const QString &source)
{
    if (source == u"upload")
        return u"unggahan karyawan"_s;
    if (source == u"hr")
        return u"HR"_s;
    if (source == u"import")
        return u"impor arsip"_s;
    // An unknown source is shown by its raw key rather than left blank.
    return source;
}

void PersonalHrPersonState::reload()
{
    if (m_sub.isEmpty())
        return;
    // As in the review, later reloads keep the shown data or failure in place; m_loaded takes the
    // role of the optional there, because sections may rightly be empty after a good load.
    m_load.loading = !m_loaded && m_load.failure.isEmpty();
    Q_EMIT changed();
    const auto take = [this](const core::Json &answer) {
        // Parsed whole before anything is replaced: a broken answer leaves the last one shown.
        const core::Json &profile = core::memberOf(answer, "profile");
        std::vector<PersonalSection> sections = recordList<PersonalSection>(profile, "sections");
        Completeness completeness = Completeness::fromJson(core::memberOf(profile, "completeness"));
        PersonalDocuments documents =
            PersonalDocuments::fromJson(core::memberOf(answer, "documents"));
        std::vector<HistoryEntry> history = recordList<HistoryEntry>(answer, "history");
        // From here on the parsed parts are moved into place together, so sections, documents and
        // history come from the same answer.
        m_sections = std::move(sections);
        m_completeness = std::move(completeness);
        m_documents = std::move(documents);
        m_history = std::move(history);
        m_consent = hrIsTrue(core::memberOf(answer, "person"), "consent");
        m_loaded = true;
    };
    core::detach(settleLoad(this, m_load, ++m_load.generation,
                            PersonalApi::instance().hrPerson(m_sub), take),
                 lcPersonal(), "hr person");
}

QVariantList PersonalHrPersonState::sections() const
{
    QVariantList list;
    for (size_t i = 0; i < m_sections.size(); ++i)
        list << QVariantMap{{u"index"_s, static_cast<int>(i)},
                            {u"label"_s, m_sections[i].label},
                            {u"fields"_s, fieldRows(m_sections[i])}};
    return list;
}

QVariantList PersonalHrPersonState::documents() const
{
    QVariantList list;
    for (const PersonalDoc &d : m_documents.documents) {
        QVariantList versions;
        for (const PersonalDocVersion &v : d.versions) {
            QString subtitle =
                PersonalLook::versionTime(v.uploadedAt) + u" · "_s + sourceLabel(v.source);
            // Only an archived version carries the reason. Version 3 of "a.pdf" has the title "v3
            // · a.pdf", and its subtitle gives time and source, then "diarsipkan: " with the
            // reason.
            if (v.status == u"archived")
                subtitle += u" · diarsipkan: "_s + v.archiveReason.value_or(QString());
            versions << QVariantMap{
                {u"id"_s, v.id},
                {u"name"_s, v.name},
                {u"mime"_s, v.mime},
                {u"title"_s, u"v"_s + QString::number(v.versionNo) + u" · "_s + v.name},
                {u"subtitle"_s, subtitle}};
        }
        list << QVariantMap{{u"id"_s, d.id},
                            {u"title"_s, d.title()},
                            {u"icon"_s, PersonalLook::docIcon(d.docType)},
                            {u"archived"_s, d.archived},
                            {u"versions"_s, versions}};
    }
    return list;
}

QVariantList PersonalHrPersonState::history() const
{
    QVariantList list;
    for (const HistoryEntry &e : m_history) {
        QVariantMap row = e.toMap();
        // Only an entry that took effect can be cancelled: "approved" and "applied" give true,
        // while "pending" or "rejected" give false.
        row.insert(u"cancellable"_s, e.status == u"approved" || e.status == u"applied");
        list << row;
    }
    return list;
}

void PersonalHrPersonState::cancelVersion(const QString &entryId, const QString &reason)
{
    // The same minimum as for a rejection, 5 characters after trimming; a shorter reason sends
    // nothing.
    if (reason.trimmed().size() >= 5)
        core::detach(act(false, entryId, reason.trimmed()), lcPersonal(), "cancel version");
}

void PersonalHrPersonState::archive(const QString &documentId, const QString &reason)
{
    if (reason.trimmed().size() >= 5)
        core::detach(act(true, documentId, reason.trimmed()), lcPersonal(), "archive");
}

// Cancelling a history entry and archiving a document differ only in the API call and the toast,
// so they share this coroutine; id is a document id when archive is true and a history entry id
// otherwise.
QCoro::Task<> PersonalHrPersonState::act(bool archive, QString id, QString reason)
{
    const QPointer<PersonalHrPersonState> self(this);
    try {
        if (archive)
            co_await PersonalApi::instance().hrArchive(id, reason);
        else
            co_await PersonalApi::instance().cancelVersion(id, reason);
        if (!self)
            co_return;
        hrToast(archive ? u"Dokumen diarsipkan (berkas & versinya tetap disimpan)."_s
                        : u"Versi ditandai dibatalkan (tetap tersimpan di riwayat)."_s);
        // Set before reload(), whose changed signal then tells the view about the flag as well. A
        // failed call leaves both the flag and the data alone.
        m_edited = true;
        reload();
    } catch (const std::exception &e) {
        if (self)
            hrToast(core::friendlyError(e), true);
    }
}

void PersonalHrPersonState::corrected()
{
    // For a correction sent through another object, such as the form that beginUpdate() fills: the
    // same steps as after an action here, without a request of its own.
    m_edited = true;
    reload();
}

void PersonalHrPersonState::beginUpdate(int sectionIndex, PersonalUpdateState *form) const
{
    // The negative check must come before the cast to size_t below, which would turn -1 into a
    // huge index. The upper bound also covers the time before the first load, when there are no
    // sections and index 0 is refused.
    if (!form || sectionIndex < 0 || sectionIndex >= static_cast<int>(m_sections.size()))
        return;
    form->begin(m_sections[static_cast<size_t>(sectionIndex)], m_documents, m_sub, m_name);
}

} // namespace velto::personal
