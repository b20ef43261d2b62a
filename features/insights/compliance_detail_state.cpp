/*
 * Loads one compliance item with the rights that hold for it and turns both into the maps and
 * lists QML binds to. Setting the id clears the old item and starts loadTask(), which fills m_item
 * and m_can. The getters work from these two on every read and keep no copies, so changed() has to
 * follow each change of state. act(), renew() and edit() write through InsightsApi and then load
 * the item again, unless a renewal leads to another item. The coroutines hold a QPointer to the
 * object, since it can be destroyed while an answer is pending.
 */
#include "features/insights/compliance_detail_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_session.h"
#include "features/center/form/form_page_state.h"
#include "features/insights/compliance_form.h"
#include "features/insights/compliance_vocab.h"
#include "features/insights/insights_api.h"
#include "features/insights/insights_ui.h"
#include "features/insights/latest_load.h"

#include <QDate>
#include <QLoggingCategory>

#include <nlohmann/json.hpp>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

// This line declares the category without defining it, so exactly one source file of the program
// has to define lcInsights.
Q_DECLARE_LOGGING_CATEGORY(lcInsights)

namespace velto::insights {

namespace {

// An unknown method is shown as its raw code, so a new server value stays visible; an empty one
// becomes a dash.
QString methodLabel(const QString &method)
{
    if (method == u"rule"_s)
        return u"Aturan otomatis"_s;
    if (method == u"llm"_s)
        return u"Velto AI"_s;
    if (method == u"manual"_s)
        return u"Input manual"_s;
    return method.isEmpty() ? u"—"_s : method;
}

// The dash for an empty value is put in here, so callers can pass an empty string for a row that
// must always show, such as the owner row.
QVariantMap row(const QString &label, const QString &value, bool copyable = false)
{
    return {{u"label"_s, label},
            {u"value"_s, value.isEmpty() ? u"—"_s : value},
            {u"copyable"_s, copyable}};
}

QVariantMap action(const QString &key, const QString &label, const QString &icon, bool filled,
                   const QString &tone = {})
{
    return {{u"key"_s, key},
            {u"label"_s, label},
            {u"icon"_s, icon},
            {u"filled"_s, filled},
            {u"tone"_s, tone}};
}

} // namespace

ComplianceDetailState::ComplianceDetailState(QObject *parent)
    : ComplianceDetailState(InsightsApi::instance(), parent)
{}

// The rights start as an empty object, so manage() and finance() have something to read before the
// first answer arrives.
ComplianceDetailState::ComplianceDetailState(InsightsApi &api, QObject *parent)
    : QObject(parent), m_api(api), m_can(Json::object())
{}

ComplianceDetailState::~ComplianceDetailState() = default;

// Setting the same id again does nothing; load() is the way to refresh. For a new id the old item
// and error go first and changed() is sent before the request, so the view does not show the
// previous item under the new id.
void ComplianceDetailState::setItemId(const QString &id)
{
    if (id == m_id)
        return;
    m_id = id;
    m_item.reset();
    m_load.error = nullptr;
    Q_EMIT changed();
    load();
}

void ComplianceDetailState::load()
{
    // The object exists before the view has set an id, and an empty id has nothing to ask for.
    if (m_id.isEmpty())
        return;
    core::detach(loadTask(), lcInsights(), "compliance item");
}

namespace {

// The item with the rights that hold for it: {"item", "can"}.
QCoro::Task<Json> itemWithRights(InsightsApi &api, QString id)
{
    Json item = co_await api.complianceItem(id);
    Json can = center::CenterApi::map(core::memberOf(item, "can"));
    // An empty rights object in the item counts the same as none at all. If the summary fails too,
    // its error is swallowed: the item is still returned with empty rights, so it can be read
    // while actions() offers nothing. A failure of the item request itself does reach the caller.
    if (can.empty()) {
        // Older answers carry no rights with the item: the summary's hold for every item.
        try {
            const Json summary = co_await api.complianceSummary();
            can = center::CenterApi::map(core::memberOf(summary, "can"));
        } catch (...) {
        }
    }
    // nlohmann reads a braced list of pairs that start with a string as an object, so this gives
    // the two keys loadTask() takes out again.
    co_return Json{{"item", std::move(item)}, {"can", std::move(can)}};
}

} // namespace

// The item and its rights are replaced together and announced once, so no reader sees a new item
// with old rights. Without an answer both stay as they were. Past that check self is used
// directly, so latestAnswer() must yield nothing once the object is gone.
QCoro::Task<> ComplianceDetailState::loadTask()
{
    QPointer<ComplianceDetailState> self(this);
    QCoro::Task<Json> request = itemWithRights(m_api, m_id);
    std::optional<Json> answer =
        co_await latestAnswer(self, &ComplianceDetailState::m_load, std::move(request));
    if (!answer)
        co_return;
    self->m_item = std::move((*answer)["item"]);
    self->m_can = std::move((*answer)["can"]);
    Q_EMIT self->changed();
}

// An error counts only while there is no item: when a reload fails, the item already on screen
// stays instead of giving way to the failure view.
QVariantMap ComplianceDetailState::failure() const
{
    return !m_item && m_load.error ? center::failureMap(m_load.error) : QVariantMap();
}

bool ComplianceDetailState::manage() const
{
    return flag(m_can, "manage");
}

bool ComplianceDetailState::finance() const
{
    return flag(m_can, "finance");
}

QVariantMap ComplianceDetailState::header() const
{
    if (!m_item)
        return {};
    const Json &item = *m_item;
    const QString kind = textAt(item, "kind");
    const QString status = textAt(item, "status");
    const QString category = textAt(item, "category");
    // The days-left chip has a meaning only while the deadline still counts; for other statuses
    // its text is empty, although chipTone is filled in regardless.
    const bool open = status == u"active"_s || status == u"review"_s;
    const std::optional<qint64> days = intOf(core::memberOf(item, "days_left"));
    const std::optional<double> amount = numOf(core::memberOf(item, "amount"));
    const bool hidden = flag(item, "amount_hidden");
    // The server's own kind label wins over the local one unless it is blank. The amount text is
    // empty both when it is hidden and when the item has none; amountHidden lets the view tell the
    // two apart.
    return {{u"icon"_s, complianceKindIcon(kind)},
            {u"tone"_s, complianceCategoryTone(category)},
            {u"kindLabel"_s, trimmedAt(item, "kind_label").isEmpty() ? complianceKindLabel(kind)
                                                                     : textAt(item, "kind_label")},
            {u"statusLabel"_s, complianceStatusLabel(status)},
            {u"statusTone"_s, complianceStatusTone(status)},
            {u"title"_s, trimmedAt(item, "title").isEmpty() ? u"—"_s : textAt(item, "title")},
            {u"due"_s, u"Jatuh tempo "_s + center::fmt::fmtDay(trimmedAt(item, "due_date"))},
            {u"chip"_s, open ? daysLeftLabel(days) : QString()},
            {u"chipTone"_s, daysLeftTone(days)},
            {u"amountHidden"_s, hidden},
            {u"amount"_s, !hidden && amount
                              ? center::fmt::money(*amount, core::memberText(item, "currency"))
                              : QString()}};
}

// Without the manage right, or in a status not named here, the list is empty. The keys do not all
// go to act(): it ignores "renew" and "editConfirm", which the view has to route to renew() and
// edit(true). A new key needs a branch in act() or a route of its own.
QVariantList ComplianceDetailState::actions() const
{
    if (!m_item || !manage())
        return {};
    const QString status = textAt(*m_item, "status");
    if (status == u"review"_s)
        return {action(u"confirm"_s, u"Konfirmasi"_s, u"check"_s, true),
                action(u"editConfirm"_s, u"Ubah & konfirmasi"_s, u"edit_note"_s, false),
                action(u"dismiss"_s, u"Abaikan"_s, u"block"_s, false, u"bad"_s)};
    if (status == u"active"_s)
        return {action(u"renew"_s, u"Perpanjang"_s, u"autorenew"_s, true),
                action(u"done"_s, u"Selesai"_s, u"task_alt"_s, false, u"ok"_s),
                action(u"dismiss"_s, u"Abaikan"_s, u"block"_s, false, u"bad"_s)};
    if (status == u"dismissed"_s)
        return {action(u"reactivate"_s, u"Aktifkan kembali"_s, u"restore"_s, false)};
    return {};
}

QVariantList ComplianceDetailState::details() const
{
    if (!m_item)
        return {};
    const Json &item = *m_item;
    QVariantList out{row(u"Kategori"_s, complianceCategoryLabel(textAt(item, "category")))};
    if (!trimmedAt(item, "start_date").isEmpty())
        out.append(row(u"Mulai"_s, center::fmt::fmtDay(trimmedAt(item, "start_date"))));
    if (!trimmedAt(item, "client_name").isEmpty())
        out.append(row(u"Klien"_s, textAt(item, "client_name")));
    if (!trimmedAt(item, "project_name").isEmpty())
        out.append(row(u"Projek"_s, textAt(item, "project_name")));
    if (!trimmedAt(item, "reference_number").isEmpty())
        out.append(row(u"No. referensi"_s, textAt(item, "reference_number"), true));
    if (!trimmedAt(item, "issuer").isEmpty())
        out.append(row(u"Penerbit"_s, textAt(item, "issuer")));
    if (!trimmedAt(item, "holder").isEmpty())
        out.append(row(u"Pemegang"_s, textAt(item, "holder")));
    // Name and role are each optional and are joined only when both exist. With neither, the join
    // is empty and the row shows a dash.
    QStringList owner;
    if (!trimmedAt(item, "owner_name").isEmpty())
        owner.append(textAt(item, "owner_name"));
    if (!trimmedAt(item, "owner_role").isEmpty())
        owner.append(ownerRoleLabel(textAt(item, "owner_role")));
    out.append(row(u"Penanggung jawab"_s, owner.join(u" · "_s)));
    const QString remind = remindDaysText(core::memberOf(item, "remind_days"));
    out.append(
        row(u"Ingatkan"_s, remind.isEmpty() ? u"Jadwal bawaan"_s : remind + u" hari sebelumnya"_s));
    if (!trimmedAt(item, "last_reminded_at").isEmpty())
        out.append(row(u"Diingatkan terakhir"_s,
                       center::fmt::fmtDateTime(trimmedAt(item, "last_reminded_at"))));
    QString source = methodLabel(textAt(item, "method"));
    // The confidence is a fraction, shown as a rounded percentage: 0.875 becomes 88%. Without a
    // number the method stands alone.
    if (const std::optional<double> c = numOf(core::memberOf(item, "confidence")))
        source += u" · keyakinan %1%"_s.arg(std::llround(*c * 100));
    out.append(row(u"Sumber"_s, source));
    if (!trimmedAt(item, "reviewed_by_name").isEmpty())
        out.append(
            row(u"Ditinjau"_s, textAt(item, "reviewed_by_name") + u" · "_s +
                                   center::fmt::fmtDateTime(trimmedAt(item, "reviewed_at"))));
    return out;
}

QString ComplianceDetailState::description() const
{
    return m_item ? trimmedAt(*m_item, "description") : QString();
}

QString ComplianceDetailState::excerpt() const
{
    return m_item ? trimmedAt(*m_item, "source_excerpt") : QString();
}

// Null and blank ids are dropped, and a value that is not an array gives an empty list. The trim
// is only for the test; an id is passed on as it was received.
QStringList ComplianceDetailState::sourceIds() const
{
    QStringList out;
    if (!m_item)
        return out;
    const Json &ids = core::memberOf(*m_item, "source_doc_ids");
    if (ids.is_array())
        for (const Json &id : ids)
            if (!id.is_null() && !core::textOf(id).trimmed().isEmpty())
                out.append(core::textOf(id));
    return out;
}

QVariantList ComplianceDetailState::events() const
{
    if (!m_item)
        return {};
    return InsightsUi::timeline(core::toVariant(core::memberOf(*m_item, "events")));
}

// The suggested start day comes from renewStartDate(), which falls back to today's date when the
// due date cannot be read, so the dialog has a day to open on.
QVariantMap ComplianceDetailState::renewal() const
{
    if (!m_item)
        return {};
    const QString due = trimmedAt(*m_item, "due_date");
    return {{u"oldDue"_s, center::fmt::fmtDay(due)},
            {u"reference"_s, textAt(*m_item, "reference_number")},
            {u"startDay"_s, renewStartDate(due, QDate::currentDate()).toString(Qt::ISODate)}};
}

// Ignored while another change runs or before an item is loaded. The branches only prepare the
// call and its message; an unknown key returns before anything is sent.
void ComplianceDetailState::act(const QString &key, const QString &text)
{
    if (m_busy || !m_item)
        return;
    InsightsApi *api = &m_api;
    // The id is copied into the calls, so they stay tied to the item that was acted on even if the
    // view sets another id meanwhile.
    const QString id = m_id;
    std::function<QCoro::Task<Json>()> run;
    QString message;
    if (key == u"confirm"_s || key == u"reactivate"_s) {
        run = [api, id] { return api->confirmCompliance(id); };
        message =
            key == u"confirm"_s ? u"Pengingat dikonfirmasi"_s : u"Pengingat diaktifkan kembali"_s;
    } else if (key == u"done"_s) {
        run = [api, id, text] { return api->doneCompliance(id, text.trimmed()); };
        message = u"Ditandai selesai"_s;
    } else if (key == u"dismiss"_s) {
        run = [api, id, text] { return api->dismissCompliance(id, text.trimmed()); };
        message = u"Pengingat diabaikan"_s;
    } else {
        return;
    }
    core::detach(changeThenReload(QPointer<ComplianceDetailState>(this),
                                  &ComplianceDetailState::m_busy, &ComplianceDetailState::loadTask,
                                  std::move(run), message),
                 lcInsights(), "compliance action");
}

void ComplianceDetailState::renew(const QString &day, const QString &reference, const QString &note)
{
    if (m_busy || !m_item)
        return;
    core::detach(renewTask(day, reference.trimmed(), note.trimmed()), lcInsights(), "renew");
}

// The texts are taken by value because the coroutine outlives the call that started it; references
// would dangle after the first suspension.
QCoro::Task<> ComplianceDetailState::renewTask(QString day, QString reference, QString note)
{
    QPointer<ComplianceDetailState> self(this);
    // A QCoro task runs at once up to its first suspension, so the flag is already set when
    // renew() returns and a second tap is turned away.
    m_busy = true;
    Q_EMIT changed();
    InsightsApi &api = m_api;
    const QString id = m_id;
    try {
        const Json answer = co_await api.renewCompliance(id, day, note, reference);
        if (!self)
            co_return;
        Q_EMIT self->toast(u"Pengingat diperpanjang"_s, false);
        const QString newId = idText(core::memberOf(core::memberOf(answer, "new"), "id"));
        // A renewal can answer with a new item. The screen then moves to it and the old one is not
        // reloaded. The busy flag is cleared first and the request to replace the screen comes
        // last, because its receiver may destroy this object.
        if (!newId.isEmpty() && newId != id) {
            self->m_busy = false;
            Q_EMIT self->changed();
            Q_EMIT self->replaceRequested(u"/insights/compliance/"_s + core::pathSegment(newId));
            co_return;
        }
        // With no new id, or the same one, the item is read again while still busy, so no other
        // action starts from the outdated status.
        co_await self->loadTask();
    } catch (...) {
        if (self)
            Q_EMIT self->toast(center::errorText(std::current_exception()), true);
    }
    // Success without a successor and failure both end here, so an error does not leave the
    // actions locked.
    if (!self)
        co_return;
    self->m_busy = false;
    Q_EMIT self->changed();
}

void ComplianceDetailState::edit(bool confirmAfter)
{
    if (!m_item || !manage())
        return;
    // The field is left out when the server hid the amount, even with the finance right; otherwise
    // the form would open with an empty amount for a value that exists.
    const bool withAmount = finance() && !flag(*m_item, "amount_hidden");
    InsightsApi *api = &m_api;
    const QString id = m_id;
    QPointer<ComplianceDetailState> self(this);
    center::FormPageState::Spec spec;
    spec.title = confirmAfter ? u"Periksa & konfirmasi"_s : u"Ubah pengingat"_s;
    spec.submitLabel = confirmAfter ? u"Simpan & konfirmasi"_s : u"Simpan"_s;
    spec.fields = complianceFields(withAmount, api->center());
    const QString done = confirmAfter ? u"Pengingat dikonfirmasi"_s : u"Perubahan disimpan"_s;
    // Confirming sends the edited values in the confirm call itself, so there is no separate save
    // that could succeed while the confirmation fails.
    spec.onSubmit = [api, id, confirmAfter](Json values) -> QCoro::Task<Json> {
        Json body = complianceBody(values);
        if (confirmAfter)
            co_return co_await api->confirmCompliance(id, body);
        co_return co_await api->updateCompliance(id, body);
    };
    // One form exists at a time. m_form is a QPointer, so it is null if the form has already gone,
    // and deleting null does nothing.
    delete m_form;
    m_form = new center::FormPageState(std::move(spec), complianceInitial(*m_item), this);
    // An invalid or null result means nothing was saved, so there is neither a toast nor a reload.
    connect(m_form, &center::FormPageState::finished, this, [self, done](const QVariant &result) {
        if (!self || !result.isValid() || result.isNull())
            return;
        Q_EMIT self->toast(done, false);
        self->load();
    });
    Q_EMIT formRequested(m_form);
}

} // namespace velto::insights

#include "moc_compliance_detail_state.cpp"
