/*
 * Loads one trip's bundle and derives from it what the detail page shows: hero, timeline, notes,
 * people, request rows, report and menu. Setting the trip id starts a load; the reply goes through
 * setDetail(), which replaces the bundle whole and emits changed, and the getters compute their
 * maps afresh from it. Most user actions go through run(), which holds the busy flag, takes over a
 * bundle found in the reply and reports the outcome as a toast. Live pings are fetched separately
 * and have their own signal. The coroutines watch the object through a QPointer, since the page
 * may close while a request is pending.
 */
#include "features/travel/trip_detail_screen_state.h"

#include "core/async.h"
#include "core/format/formatters.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_session.h"
#include "features/travel/travel_api.h"
#include "features/travel/travel_state.h"

#include <QDateTime>
#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>

Q_DECLARE_LOGGING_CATEGORY(lcTravel)

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::travel {

namespace {

// The non-empty texts joined by " — ".
QString joined(std::initializer_list<QString> parts)
{
    QStringList kept;
    for (const QString &part : parts)
        if (!part.trimmed().isEmpty())
            kept.append(part);
    return kept.join(u" — "_s);
}

// The position in the normal course of a trip, from 0 for draft to 5 for completed, so that "at
// least approved" can be written as rank >= 3. Statuses off that course, such as rejected and
// cancelled, give -1 and fail each such comparison.
int statusRank(const QString &status)
{
    static const std::array<QString, 6> kOrder{u"draft"_s,    u"submitted"_s, u"manager_approved"_s,
                                               u"approved"_s, u"ongoing"_s,   u"completed"_s};
    for (std::size_t i = 0; i < kOrder.size(); ++i)
        if (kOrder.at(i) == status)
            return static_cast<int>(i);
    return -1;
}

// A timeline moment as "d MMM" in local time; nothing when the value is no date-time.
std::optional<QString> shortDay(const Json &trip, const char *key)
{
    const QString value = tripText(trip, key);
    if (value.isEmpty())
        return std::nullopt;
    QDateTime at = QDateTime::fromString(value, Qt::ISODateWithMs);
    if (!at.isValid())
        at = QDateTime::fromString(value, Qt::ISODate);
    if (!at.isValid())
        return std::nullopt;
    // The conversion to local time can move the day: 2026-03-03T20:00:00Z reads "4 Mar" on a
    // device at UTC+7.
    return QLocale(u"id_ID"_s).toString(at.toLocalTime(), u"d MMM"_s);
}

} // namespace

TripDetailScreenState::TripDetailScreenState(QObject *parent)
    : TripDetailScreenState(TravelApi::instance(), parent)
{}

TripDetailScreenState::TripDetailScreenState(TravelApi &api, QObject *parent)
    : QObject(parent), m_api(api)
{}

TripDetailScreenState::~TripDetailScreenState() = default;

// The id is stored before load() because loadBundle() reads it from the member. Setting the same
// id again does not reload; refresh() is there for that.
void TripDetailScreenState::setTripId(const QString &id)
{
    if (id == m_tripId)
        return;
    m_tripId = id;
    Q_EMIT tripIdChanged();
    load();
}

// Before the first bundle this is an empty object, so the getters built on it need no null check
// and yield their empty texts.
Json TripDetailScreenState::trip() const
{
    return m_detail ? center::CenterApi::map(core::memberOf(*m_detail, "trip")) : Json::object();
}

QVariantMap TripDetailScreenState::tripMap() const
{
    return core::toVariant(trip()).toMap();
}

// A right counts only when the bundle holds it as the boolean true. An absent key, null, 1 or
// "true" all read as no, so a malformed capability hides an action instead of offering it.
bool TripDetailScreenState::can(const QString &key) const
{
    if (!m_detail)
        return false;
    const Json caps = center::CenterApi::map(core::memberOf(*m_detail, "capabilities"));
    const auto found = caps.find(core::utf8(key));
    return found != caps.end() && found->is_boolean() && found->get<bool>();
}

// Holds granted rights only, under the same rule as can(). A key that was not granted is absent
// and reads as undefined in QML, which is false in a condition.
QVariantMap TripDetailScreenState::caps() const
{
    QVariantMap out;
    if (!m_detail)
        return out;
    const Json caps = center::CenterApi::map(core::memberOf(*m_detail, "capabilities"));
    for (const auto &[key, value] : caps.items())
        if (value.is_boolean() && value.get<bool>())
            out.insert(QString::fromStdString(key), true);
    return out;
}

// Every new bundle passes through here, whether from a load, an action, a report or a check-in.
// Clearing the failure along with it keeps an old error from standing beside fresh data.
void TripDetailScreenState::setDetail(Json bundle)
{
    m_detail = std::move(bundle);
    m_failure.clear();
    Q_EMIT changed();
}

// The report is already handed in at this point, so the toast appears even when no bundle came
// along; the page then keeps the one it has.
void TripDetailScreenState::reportSubmitted(Json bundle)
{
    if (bundle.is_object())
        setDetail(std::move(bundle));
    Q_EMIT toast(u"Laporan diserahkan"_s, false);
}

void TripDetailScreenState::setBusy(bool on)
{
    if (on == m_busy)
        return;
    m_busy = on;
    Q_EMIT busyChanged();
}

void TripDetailScreenState::setPings(QVariantList pings)
{
    m_pings = std::move(pings);
    Q_EMIT pingsChanged();
}

// The task sets m_loading before its first wait, so a second call made while the request is
// pending stops here.
void TripDetailScreenState::load()
{
    if (m_tripId.isEmpty() || m_loading)
        return;
    core::detach(loadBundle(), lcTravel(), "trip detail");
}

void TripDetailScreenState::refresh()
{
    // The lambda takes the pointer as a parameter rather than a capture: parameters are copied
    // into the coroutine frame, while captures would be gone with the temporary lambda at the
    // first wait.
    core::detach(
        [](QPointer<TripDetailScreenState> self) -> QCoro::Task<> {
            // Read before the reload on purpose of order: a trip that was sharing until now gets
            // its pings fetched once more even if the new bundle says that sharing has ended.
            const bool sharing = core::memberOf(self->trip(), "live_sharing") == Json(true);
            co_await self->loadBundle();
            if (self && sharing)
                co_await self->loadPings();
        }(this),
        lcTravel(), "trip refresh");
}

QCoro::Task<> TripDetailScreenState::loadBundle()
{
    QPointer<TripDetailScreenState> self(this);
    m_loading = true;
    try {
        const QString id = m_tripId;
        Json bundle = co_await m_api.get(id);
        if (!self)
            co_return;
        // Lowered before setDetail() emits changed, so a handler that calls load() in response is
        // not turned away.
        m_loading = false;
        setDetail(std::move(bundle));
        if (core::memberOf(trip(), "live_sharing") == Json(true))
            core::detach(loadPings(), lcTravel(), "trip pings");
    } catch (...) {
        if (!self)
            co_return;
        m_loading = false;
        qCWarning(lcTravel) << "trip detail failed to load";
        // A failed reload behind a shown bundle keeps the page as it was.
        if (!m_detail) {
            m_failure = center::failureMap(std::current_exception());
            Q_EMIT changed();
        }
    }
}

// A failure is only logged and the previous pings stay in place, since the rest of the page does
// not depend on them. The list is swapped in one go after all rows are converted, giving a single
// pingsChanged.
QCoro::Task<> TripDetailScreenState::loadPings()
{
    QPointer<TripDetailScreenState> self(this);
    try {
        const QString id = m_tripId;
        const std::vector<Json> rows = co_await m_api.pings(id);
        if (!self)
            co_return;
        QVariantList pings;
        for (const Json &row : rows)
            pings.append(core::toVariant(row));
        setPings(std::move(pings));
    } catch (...) {
        qCWarning(lcTravel) << "trip pings failed to load";
    }
}

void TripDetailScreenState::run(std::function<QCoro::Task<Json>()> action,
                                std::optional<QString> success)
{
    core::detach(runTask(std::move(action), std::move(success)), lcTravel(), "trip action");
}

// Both parameters are taken by value because the coroutine outlives the call to run(). The
// function object in particular has to stay alive while its task is awaited, as the lambda's
// captured id and notes live inside it.
QCoro::Task<> TripDetailScreenState::runTask(std::function<QCoro::Task<Json>()> action,
                                             std::optional<QString> success)
{
    QPointer<TripDetailScreenState> self(this);
    setBusy(true);
    try {
        const Json reply = co_await action();
        if (!self)
            co_return;
        // Replies come in two shapes: the bundle itself, recognised by its "trip" key, or an
        // object that carries the bundle under "detail". With neither, the page keeps its bundle
        // and the success toast still appears.
        if (reply.is_object() && reply.contains("trip"))
            setDetail(reply);
        else if (const Json &inner = core::memberOf(reply, "detail"); inner.is_object())
            setDetail(inner);
        if (success)
            Q_EMIT toast(*success, false);
    } catch (...) {
        if (!self)
            co_return;
        Q_EMIT toast(center::errorText(std::current_exception()), true);
    }
    setBusy(false);
}

// The finance right wins when the user holds both, matching approve(), which sends a budget under
// that same right.
QVariantMap TripDetailScreenState::approvalSheet() const
{
    const bool finance = can(u"can_finance_approve"_s);
    const Json t = trip();
    const std::optional<double> estimate =
        center::fmt::number(core::memberOf(t, "estimated_budget"));
    // The field is filled with bare digits, because approve() parses the text back with
    // toLongLong: 1500000.75 becomes "1500000". No estimate, or one that is not finite, gives "0".
    const qint64 whole = estimate && std::isfinite(*estimate) ? static_cast<qint64>(*estimate) : 0;
    return {{u"finance"_s, finance},
            {u"title"_s, finance ? u"Setujui anggaran"_s : u"Setujui sebagai atasan"_s},
            {u"line"_s, finance ? u"Perjalanan dapat dimulai setelah disetujui finance."_s
                                : u"Pengajuan diteruskan ke finance untuk persetujuan anggaran."_s},
            {u"budget"_s, QString::number(whole)},
            {u"estimate"_s, u"Estimasi pemohon "_s + center::fmt::idr(estimate)}};
}

void TripDetailScreenState::submit()
{
    const QString id = m_tripId;
    run([this, id] { return m_api.submit(id); }, u"Diajukan ke atasan"_s);
}

// The budget is sent only under the finance right and only when the trimmed text is a whole
// number. " 1500000 " passes, while "1.500.000" does not parse and leaves the amount unset, so the
// approval goes out without one.
void TripDetailScreenState::approve(const QString &budget, const QString &notes)
{
    std::optional<qint64> approved;
    if (can(u"can_finance_approve"_s)) {
        bool ok = false;
        const qint64 value = budget.trimmed().toLongLong(&ok);
        if (ok)
            approved = value;
    }
    const QString id = m_tripId;
    const std::optional<QString> note = center::fmt::nn(Json(core::utf8(notes)));
    run([this, id, approved, note] { return m_api.approve(id, approved, note); },
        u"Perjalanan disetujui"_s);
}

// The length is checked after trimming, so "  ok " counts as 2 characters and is dropped silently:
// no request, no toast. The caller has to tell the user about the minimum of 3.
void TripDetailScreenState::reject(const QString &reason)
{
    const QString id = m_tripId;
    const QString notes = reason.trimmed();
    if (notes.size() < 3)
        return;
    run([this, id, notes] { return m_api.reject(id, notes); }, u"Pengajuan ditolak"_s);
}

void TripDetailScreenState::cancel(const QString &reason)
{
    const QString id = m_tripId;
    const std::optional<QString> notes = center::fmt::nn(Json(core::utf8(reason)));
    run([this, id, notes] { return m_api.cancel(id, notes); }, u"Perjalanan dibatalkan"_s);
}

// Does not go through run(), as a deleted trip has no bundle to take over and the page should
// close instead of showing a success toast. On failure the page stays open with its bundle and
// shows the error.
void TripDetailScreenState::remove()
{
    core::detach(removeTask(), lcTravel(), "trip delete");
}

QCoro::Task<> TripDetailScreenState::removeTask()
{
    QPointer<TripDetailScreenState> self(this);
    try {
        const QString id = m_tripId;
        co_await m_api.remove(id);
        if (self)
            Q_EMIT closeRequested();
    } catch (...) {
        if (self)
            Q_EMIT toast(center::errorText(std::current_exception()), true);
    }
}

// Transport and requester are listed even when their text is empty; the project is added only when
// it has a name. A trip without a code, such as one not loaded yet, gets the general heading.
QVariantMap TripDetailScreenState::hero() const
{
    const Json t = trip();
    const QString code = tripText(t, "code");
    const QString mode = tripText(t, "transport_mode");
    QVariantList meta{
        QVariantMap{{u"icon"_s, transportIcon(mode)}, {u"text"_s, transportLabel(mode)}},
        QVariantMap{{u"icon"_s, u"person"_s}, {u"text"_s, tripText(t, "requester_name")}}};
    if (!tripText(t, "project_name").isEmpty())
        meta.append(QVariantMap{{u"icon"_s, u"work"_s}, {u"text"_s, tripText(t, "project_name")}});
    return {{u"heading"_s, code.isEmpty() ? u"Perjalanan dinas"_s : code},
            {u"title"_s, tripText(t, "title")},
            {u"dates"_s, tripDates(t)},
            {u"status"_s, tripText(t, "status")},
            {u"destination"_s, tripText(t, "destination_name")},
            {u"meta"_s, meta}};
}

// A rejected trip lists no notes here; its reason is shown in the box that timeline() builds.
QVariantList TripDetailScreenState::notes() const
{
    const Json t = trip();
    QVariantList out;
    if (tripText(t, "status") == u"rejected"_s)
        return out;
    if (!tripText(t, "manager_notes").isEmpty())
        out.append(
            QVariantMap{{u"title"_s, u"Catatan atasan ("_s + tripText(t, "manager_name") + u")"_s},
                        {u"text"_s, tripText(t, "manager_notes")}});
    if (!tripText(t, "finance_notes").isEmpty())
        out.append(
            QVariantMap{{u"title"_s, u"Catatan finance ("_s + tripText(t, "finance_name") + u")"_s},
                        {u"text"_s, tripText(t, "finance_notes")}});
    return out;
}

QVariantList TripDetailScreenState::people() const
{
    // Without this check the requester entry below would be created with an empty name before the
    // first load.
    if (!m_detail)
        return {};
    const auto person = [](const QString &name, const QString &subtitle) {
        return QVariantMap{{u"initials"_s, center::fmt::initialsOf(name)},
                           {u"name"_s, name},
                           {u"subtitle"_s, subtitle}};
    };
    QVariantList out{person(tripText(trip(), "requester_name"), u"Pemohon"_s)};
    for (const Json &p : center::CenterApi::rows(core::memberOf(*m_detail, "participants"))) {
        const QString position = tripText(p, "position");
        out.append(
            person(tripText(p, "full_name"), position.isEmpty() ? tripText(p, "email") : position));
    }
    return out;
}

// Rows without a value are left out. "Atasan" is the exception that always shows, since a trip
// with no named approver gets a fallback text. For joined pairs the dash appears only between two
// filled parts: "Hotel" without notes stays "Hotel".
QVariantList TripDetailScreenState::requestRows() const
{
    const Json t = trip();
    const QString approver = tripText(t, "approver_name");
    const std::array<std::pair<QString, QString>, 4> rows{{
        {u"Keperluan"_s, tripText(t, "purpose")},
        {u"Transportasi"_s,
         joined({transportLabel(tripText(t, "transport_mode")), tripText(t, "transport_notes")})},
        {u"Akomodasi"_s,
         joined({tripText(t, "accommodation"), tripText(t, "accommodation_notes")})},
        {u"Atasan"_s, approver.isEmpty() ? u"Pemegang izin persetujuan"_s : approver},
    }};
    QVariantList out;
    for (const auto &[label, value] : rows)
        if (!value.isEmpty())
            out.append(QVariantMap{{u"label"_s, label}, {u"text"_s, value}});
    return out;
}

// The summary alone decides whether a report exists. Without one, "line" explains the gap and the
// button offers to write it; with one, "line" is empty and the button offers an update. A user who
// may not report gets an empty button text in both cases.
QVariantMap TripDetailScreenState::report() const
{
    const Json t = trip();
    const QString summary = tripText(t, "report_summary");
    const bool canReport = can(u"can_report"_s);
    const QString empty =
        canReport ? u"Serahkan laporan setelah perjalanan selesai."_s : u"Belum ada laporan."_s;
    return {
        {u"summary"_s, summary},
        {u"outcomes"_s, tripText(t, "report_outcomes")},
        {u"submitted"_s, u"Diserahkan "_s + core::formatDate(tripText(t, "report_submitted_at"))},
        {u"ai"_s, core::memberOf(t, "report_ai_generated") == Json(true)},
        {u"line"_s, summary.isEmpty() ? empty : QString()},
        {u"button"_s, !canReport          ? QString()
                      : summary.isEmpty() ? u"Tulis laporan perjalanan"_s
                                          : u"Perbarui laporan"_s}};
}

QVariantList TripDetailScreenState::menu() const
{
    QVariantList out;
    const auto entry = [&out](const QString &action, const QString &label, const QString &glyph,
                              bool danger) {
        out.append(QVariantMap{{u"action"_s, action},
                               {u"label"_s, label},
                               {u"glyph"_s, glyph},
                               {u"danger"_s, danger}});
    };
    if (can(u"can_edit"_s))
        entry(u"edit"_s, u"Ubah pengajuan"_s, u"edit"_s, false);
    if (can(u"can_cancel"_s))
        entry(u"cancel"_s, u"Batalkan perjalanan"_s, u"event_busy"_s, false);
    if (can(u"can_delete"_s))
        entry(u"delete"_s, u"Hapus"_s, u"delete"_s, true);
    return out;
}

// Builds the five steps, a spoken label and the box for a stopped trip from the trip record alone.
// With status "approved" the rank is 3, so Diajukan, Atasan and Finance are done while Berangkat
// and Laporan are not.
QVariantMap TripDetailScreenState::timeline(const Json &trip)
{
    const QString status = tripText(trip, "status");
    const int rank = statusRank(status);
    const bool rejected = status == u"rejected"_s;
    const bool cancelled = status == u"cancelled"_s;
    // A manager name in the record is shown as it is. Until there is one, the assigned approver
    // stands in with "oleh " in front; with neither, the step has no subtitle.
    std::optional<QString> leader;
    if (const Json &name = core::memberOf(trip, "manager_name"); !name.is_null())
        leader = center::fmt::s(name);
    else if (!tripText(trip, "approver_name").isEmpty())
        leader = u"oleh "_s + tripText(trip, "approver_name");
    const QString finance = tripText(trip, "finance_name");
    struct Step
    {
        QString title;
        std::optional<QString> subtitle;
        bool done;
    };
    // Rejected has rank -1, so it needs its own terms: it was certainly submitted, and it had
    // passed the manager if finance_action_at is set, because finance comes after that step. A
    // cancelled trip has no such term and shows all five steps as open.
    const std::array<Step, 5> steps{{
        {u"Diajukan"_s, shortDay(trip, "submitted_at"), rank >= 1 || rejected},
        {u"Atasan"_s, leader,
         rank >= 2 || (rejected && !core::memberOf(trip, "finance_action_at").is_null())},
        {u"Finance"_s, finance.isEmpty() ? std::nullopt : std::optional(finance), rank >= 3},
        {u"Berangkat"_s, shortDay(trip, "started_at"), rank >= 4},
        {u"Laporan"_s, shortDay(trip, "report_submitted_at"), rank >= 5},
    }};
    QVariantList out;
    QStringList spoken;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step &step = steps.at(i);
        // Each step also carries the state of the one after it, so a delegate can draw the
        // connecting line without looking at its neighbour. The bounds test comes first because
        // at() throws past the last step.
        out.append(QVariantMap{{u"title"_s, step.title},
                               {u"subtitle"_s, step.subtitle.value_or(QString())},
                               {u"hasSubtitle"_s, step.subtitle.has_value()},
                               {u"done"_s, step.done},
                               {u"first"_s, i == 0},
                               {u"last"_s, i + 1 == steps.size()},
                               {u"nextDone"_s, i + 1 < steps.size() && steps.at(i + 1).done}});
        spoken.append(step.title + (step.done ? u" selesai"_s : u" belum"_s));
    }
    // The box text stays empty unless the trip was rejected or cancelled. Both take their reason
    // from rejection_reason, giving for example "Dibatalkan: " followed by the reason, or the bare
    // word when there is none.
    QString boxText;
    if (rejected || cancelled) {
        boxText = rejected ? u"Ditolak"_s : u"Dibatalkan"_s;
        if (const QString reason = tripText(trip, "rejection_reason"); !reason.isEmpty())
            boxText += u": "_s + reason;
    }
    return {{u"steps"_s, out},
            {u"label"_s, u"Alur: "_s + spoken.join(u", "_s)},
            {u"box"_s, QVariantMap{{u"shown"_s, rejected || cancelled},
                                   {u"glyph"_s, rejected ? u"cancel"_s : u"block"_s},
                                   {u"text"_s, boxText}}}};
}

// Lets QML ask for a timeline with a trip in the form tripMap() returns, by turning the map back
// into JSON first.
QVariantMap TripDetailScreenState::timelineOf(const QVariantMap &trip)
{
    return timeline(core::fromVariant(trip));
}

} // namespace velto::travel

#include "moc_trip_detail_screen_state.cpp"
