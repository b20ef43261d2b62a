/*
 * Holds one reimbursement claim for a detail page and carries out the decisions on it. Setting the
 * id starts load(); until the answer comes, a row handed in through setInitial() can stand in for
 * the claim. The page's texts, steps, receipts and allowed actions are derived from that single
 * held record whenever they are read, and the changed signal tells QML to read them again.
 * Reviews, payment marks and deletion run as detached coroutines under one busy flag, so one of
 * them runs at a time, and each coroutine checks that the object still exists after a suspension.
 */
#include "features/center/hris/reimbursement_detail_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/json_text.h"
#include "core/platform/app_files.h"
#include "features/center/actions/center_actions.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/hris/hris_records.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcHris)

namespace velto::center::hris {

ReimbursementDetailState::ReimbursementDetailState(QObject *parent)
    : ReimbursementDetailState(CenterApi::instance(), parent)
{}

ReimbursementDetailState::ReimbursementDetailState(CenterApi &api, QObject *parent)
    : QObject(parent), m_api(api)
{}

void ReimbursementDetailState::setClaimId(const QString &id)
{
    // Writing the same id again neither emits nor sends a second request.
    if (id == m_id)
        return;
    m_id = id;
    Q_EMIT changed();
    reload();
}

QVariantMap ReimbursementDetailState::initial() const
{
    return m_claim ? toMap(*m_claim) : QVariantMap();
}

void ReimbursementDetailState::setInitial(const QVariantMap &row)
{
    // Once a claim is held, a row that comes late is dropped, so it can't overwrite the loaded
    // record. An empty map is dropped too; otherwise phase() would report "ready" for a claim with
    // no content.
    if (row.isEmpty() || m_claim)
        return;
    m_claim = fromVariant(row);
    Q_EMIT changed();
}

QString ReimbursementDetailState::phase() const
{
    // A held claim wins over everything else, even while a reload runs, so the page doesn't fall
    // back to a loading view. Without a claim, an empty failure map reads as "loading", also
    // before an id is set.
    if (m_claim)
        return u"ready"_s;
    return m_failure.isEmpty() ? u"loading"_s : u"failed"_s;
}

QVariantMap ReimbursementDetailState::record() const
{
    return initial();
}

QVariantMap ReimbursementDetailState::hero() const
{
    if (!m_claim)
        return {};
    const Json &c = *m_claim;
    return {{u"status"_s, text(c, "status")},
            {u"category"_s, text(c, "category").toUpper()},
            {u"amount"_s, fmt::idr(num(c, "amount"))},
            {u"title"_s, text(c, "title")},
            {u"line"_s, text(c, "employee_name") + u" · transaksi "_s +
                            fmt::fmtDay(text(c, "transaction_date"))}};
}

QString ReimbursementDetailState::description() const
{
    return m_claim ? text(*m_claim, "description") : QString();
}

QVariantList ReimbursementDetailState::receipts() const
{
    QVariantList out;
    // The key is tested first because reading a missing key from a const JSON object is undefined
    // behaviour. A row without an attachments array gives an empty list.
    if (!m_claim || !m_claim->contains("attachments") || !(*m_claim)["attachments"].is_array())
        return out;
    for (const Json &entry : (*m_claim)["attachments"]) {
        // The path is built from the page's id and the stored entry, while the name shown is the
        // entry's last component.
        const QString path = reimbFilePath(m_id, fmt::s(entry));
        out.append(QVariantMap{{u"path"_s, path},
                               {u"name"_s, lastComponent(fmt::s(entry))},
                               {u"image"_s, isImage(path)}});
    }
    return out;
}

// Works on a bare row and needs no loaded state. The label and the bad mark follow the status,
// while "done" follows the time stamps. An approved claim with a manager_action_at but no paid_at
// gives three steps with done true, true, false, the last one reading "Menunggu". A rejected claim
// gives two steps.
QVariantList ReimbursementDetailState::stepsOf(const Json &claim)
{
    auto step = [](const QString &label, const QString &time, const QString &note, bool done,
                   bool bad, bool last) {
        return QVariantMap{{u"label"_s, label}, {u"time"_s, time}, {u"note"_s, note},
                           {u"done"_s, done},   {u"bad"_s, bad},   {u"last"_s, last}};
    };
    const bool rejected = text(claim, "status") == u"rejected"_s;
    const QString reviewed = text(claim, "manager_action_at");
    const QString paid = text(claim, "paid_at");
    QVariantList out{
        step(u"Diajukan"_s, fmt::fmtDateTime(text(claim, "created_at")), {}, true, false, false),
        step(rejected ? u"Ditolak"_s : u"Disetujui"_s,
             reviewed.isEmpty() ? u"Menunggu"_s : fmt::fmtDateTime(reviewed),
             text(claim, "manager_notes").trimmed(), !reviewed.isEmpty(), rejected, rejected)};
    // A rejection ends the journey, so the review step already carries the last mark and no
    // payment step follows.
    if (!rejected)
        out.append(step(u"Dibayar"_s, paid.isEmpty() ? u"Menunggu"_s : fmt::fmtDateTime(paid),
                        text(claim, "finance_notes").trimmed(), !paid.isEmpty(), false, true));
    return out;
}

QVariantList ReimbursementDetailState::steps() const
{
    return m_claim ? stepsOf(*m_claim) : QVariantList();
}

bool ReimbursementDetailState::canEdit() const
{
    // The right alone isn't enough: once the status leaves "submitted", the claim can't be changed
    // from here.
    return m_claim && text(*m_claim, "status") == u"submitted"_s &&
           m_api.can(u"hris:reimbursement:edit"_s);
}

QString ReimbursementDetailState::actions() const
{
    // Without a claim the status is empty and matches neither branch. Approving and marking as
    // paid are separate rights, so a user may see one bar and not the other.
    const QString status = m_claim ? text(*m_claim, "status") : QString();
    if (status == u"submitted"_s && m_api.can(u"hris:reimbursement:approve"_s))
        return u"review"_s;
    if (status == u"approved"_s && m_api.can(u"hris:reimbursement:mark_paid"_s))
        return u"pay"_s;
    return {};
}

void ReimbursementDetailState::reload()
{
    // A call during a running load is dropped, not queued. Without an id the request path would
    // name no claim.
    if (m_loading || m_id.isEmpty())
        return;
    core::detach(load(), lcHris(), "claim detail");
}

QCoro::Task<> ReimbursementDetailState::load()
{
    // The page can close while the request is under way. The guard is tested after the await, in
    // the success and the failure branch alike, before a member is touched.
    QPointer<ReimbursementDetailState> self(this);
    m_loading = true;
    try {
        Json claim = co_await m_api.obj(u"/hris/reimbursements/"_s + core::pathSegment(m_id));
        if (!self)
            co_return;
        // The answer replaces the whole record, including a row from setInitial(), and clears the
        // failure of an earlier attempt.
        m_claim = std::move(claim);
        m_failure.clear();
    } catch (...) {
        if (!self)
            co_return;
        // A failed reload behind a shown claim changes nothing visible.
        if (!m_claim)
            m_failure = failureMap(std::current_exception());
    }
    // Reached after success and failure alike; if the flag stayed set, reload() would turn away
    // every later call.
    m_loading = false;
    Q_EMIT changed();
}

void ReimbursementDetailState::edited()
{
    m_changed = true;
    Q_EMIT changed();
    reload();
}

QVariantMap ReimbursementDetailState::prompt(const QString &decision)
{
    // Only a rejection marks its note as required. A decision other than "rejected" and "paid"
    // gets the approval prompt.
    if (decision == u"rejected"_s)
        return {{u"title"_s, u"Tolak pengajuan"_s},
                {u"label"_s, u"Alasan penolakan"_s},
                {u"required"_s, true},
                {u"ok"_s, u"Tolak"_s}};
    if (decision == u"paid"_s)
        return {{u"title"_s, u"Tandai dibayar"_s},
                {u"label"_s, u"Catatan pembayaran (opsional)"_s},
                {u"required"_s, false},
                {u"ok"_s, u"Tandai dibayar"_s}};
    return {{u"title"_s, u"Setujui pengajuan"_s},
            {u"label"_s, u"Catatan (opsional)"_s},
            {u"required"_s, false},
            {u"ok"_s, u"Setujui"_s}};
}

void ReimbursementDetailState::act(const QString &decision, const QString &note)
{
    if (m_busy)
        return;
    const QString trimmed = note.trimmed();
    // A blank note is sent as JSON null, not as an empty string: "  ok " becomes "ok", and "   "
    // becomes null.
    const Json notes = trimmed.isEmpty() ? Json() : Json(core::utf8(trimmed));
    const bool paid = decision == u"paid"_s;
    Json body = Json::object();
    // The mark-paid path already says what happens, so its body carries the notes alone. Approval
    // and rejection share the review path and are told apart by this field.
    if (!paid)
        body["decision"] = core::utf8(decision);
    body["notes"] = notes;
    core::detach(run(decision, std::move(body)), lcHris(), "claim review");
}

// The arguments are taken by value because the coroutine goes on after act() has returned and its
// references may have ended.
QCoro::Task<> ReimbursementDetailState::run(QString decision, Json body)
{
    QPointer<ReimbursementDetailState> self(this);
    const QString base = u"/hris/reimbursements/"_s + core::pathSegment(m_id);
    const bool paid = decision == u"paid"_s;
    const QString path = base + (paid ? u"/mark-paid"_s : u"/review"_s);
    const QString success = paid                        ? u"Ditandai dibayar"_s
                            : decision == u"approved"_s ? u"Pengajuan disetujui"_s
                                                        : u"Pengajuan ditolak"_s;
    CenterApi &center = m_api;
    // Named, not temporaries of the awaiting expression: GCC 12 destroys those twice.
    const std::function<QCoro::Task<>()> action = [&center, path, body]() -> QCoro::Task<> {
        co_await center.patch(path, body);
    };
    const std::optional<QString> said = success;
    const Toast report = [self](const QString &message, bool bad) {
        if (self)
            Q_EMIT self->toast(message, bad);
    };
    // Set before the first suspension, so a second press finds the flag in act() or remove() and
    // returns.
    m_busy = true;
    Q_EMIT changed();
    const bool done = co_await runAction(QPointer<QObject>(this), action, said, report);
    if (!self)
        co_return;
    if (done) {
        m_changed = true;
        // The buttons wait for the claim's new status: pressed again before it comes, they would
        // send the same decision a second time.
        if (!m_loading)
            co_await load();
        // load() also returns quietly when the object has gone, so its return doesn't prove that
        // the members still exist.
        if (!self)
            co_return;
    }
    // After a failed action the claim and its status are untouched, so the same buttons are
    // offered again.
    m_busy = false;
    Q_EMIT changed();
}

QString ReimbursementDetailState::deleteMessage() const
{
    return u"Pengajuan \""_s + (m_claim ? text(*m_claim, "title") : QString()) +
           u"\" beserta lampirannya akan dihapus."_s;
}

void ReimbursementDetailState::remove()
{
    if (m_busy)
        return;
    core::detach(runDelete(), lcHris(), "claim delete");
}

QCoro::Task<> ReimbursementDetailState::runDelete()
{
    QPointer<ReimbursementDetailState> self(this);
    CenterApi &center = m_api;
    const QString path = u"/hris/reimbursements/"_s + core::pathSegment(m_id);
    // Named, not temporaries of the awaiting expression: GCC 12 destroys those twice.
    const std::function<QCoro::Task<>()> action = [&center, path]() -> QCoro::Task<> {
        co_await center.del(path);
    };
    const std::optional<QString> success = u"Pengajuan dihapus"_s;
    const Toast report = [self](const QString &message, bool bad) {
        if (self)
            Q_EMIT self->toast(message, bad);
    };
    m_busy = true;
    Q_EMIT changed();
    const bool done = co_await runAction(QPointer<QObject>(this), action, success, report);
    if (!self)
        co_return;
    m_busy = false;
    Q_EMIT changed();
    // Emitted last, because the receiver may destroy this object. The claim isn't loaded again,
    // since a successful deletion leaves nothing to show.
    if (done)
        Q_EMIT closeRequested(true);
}

QVariantMap ReimbursementDetailState::attachmentRequest(int index) const
{
    // The index is a position in receipts(), which is built anew here; one out of range gives an
    // empty map.
    const QVariantList all = receipts();
    if (index < 0 || index >= all.size())
        return {};
    const QVariantMap receipt = all.at(index).toMap();
    const QString name = receipt.value(u"name"_s).toString();
    QString mime;
    // The type is taken from the name, and ".PDF" counts like ".pdf". A name that is neither an
    // image nor a PDF leaves it empty.
    if (receipt.value(u"image"_s).toBool())
        mime = core::AppFiles::mimeOf(name);
    else if (name.toLower().endsWith(u".pdf"_s))
        mime = u"application/pdf"_s;
    return {{u"path"_s, CenterApi::filePath(receipt.value(u"path"_s).toString())},
            {u"fileName"_s, name},
            {u"mime"_s, mime},
            {u"query"_s, QVariantMap()}};
}

} // namespace velto::center::hris

#include "moc_reimbursement_detail_state.cpp"
