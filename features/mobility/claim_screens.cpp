/*
 * Keeps the state behind two screens: one picks trips and files a new claim, the other shows a
 * claim and acts on it. Both call MobilityApi in detached coroutines that hold a QPointer to the
 * state and test it before touching the state after a wait; changed() then makes QML read the
 * rows, texts and flags again. For a new claim, apply() ties the selection to the listed trips and
 * submit() sends it, then announces created(). In the detail, the last reply decides which actions
 * are open, and each action ends in a fresh load().
 */
#include "features/mobility/claim_screens.h"

#include "core/async.h"
#include "core/format/formatters.h"
#include "core/load_slot.h"
#include "features/center/actions/center_actions.h"
#include "features/mobility/mobility_api.h"
#include "features/mobility/mobility_logic.h"
#include "features/mobility/mobility_widgets.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace velto::mobility {

namespace {

Q_LOGGING_CATEGORY(lcClaims, "velto.mobility")

center::Toast toastOf(QPointer<QObject> self, void (*emitter)(QObject *, const QString &, bool))
{
    // The QPointer turns null when the state is destroyed, so a toast that comes after the screen
    // has closed is dropped. The emitter casts back to a concrete class, so self must point to an
    // object of that class.
    return [self, emitter](const QString &text, bool bad) {
        if (self)
            emitter(self.data(), text, bad);
    };
}

} // namespace

bool claimableTrip(const core::Json &trip)
{
    // A trip without a cost total counts as 0 and is refused, like one that cost nothing.
    return fieldText(trip, "role") == u"driver" &&
           fieldNumber(fieldValue(trip, "cost"), "total").value_or(0) > 0;
}

// --- New claim

QVariantList ClaimNewState::rows() const
{
    QVariantList rows;
    for (const core::Json &trip : m_trips) {
        const QString id = fieldText(trip, "id");
        // Rounded to one decimal by way of hundreds of metres: 12345 m is 123.45, rounded to 123,
        // so the formatter gets 12.3. A missing distance shows a dash, not 0 km.
        const auto meters = fieldNumber(trip, "distanceM");
        const QString distance =
            meters ? core::formatNumberId(std::round(*meters / 100.0) / 10.0) + u" km"_s : u"—"_s;
        const QString subtitle = core::formatDate(fieldText(trip, "startedAt")) + u" · "_s +
                                 distance + u" · "_s +
                                 rupiah(fieldNumber(fieldValue(trip, "cost"), "total"));
        rows.append(QVariantMap{{u"id"_s, id},
                                {u"title"_s, fieldText(trip, "purpose")},
                                {u"subtitle"_s, subtitle},
                                {u"checked"_s, m_selection.contains(id)}});
    }
    return rows;
}

// Each total is cut before it is added, so 1000.6 and 2000.7 give 3000, where cutting the sum
// would give 3001.
qint64 ClaimNewState::total() const
{
    qint64 sum = 0;
    for (const core::Json &trip : m_trips) {
        if (m_selection.contains(fieldText(trip, "id")))
            sum += qint64(std::trunc(fieldNumber(fieldValue(trip, "cost"), "total").value_or(0)));
    }
    return sum;
}

// The count comes from m_selection and the sum from m_trips, so they agree only while every
// selected id is a listed trip, which apply() restores on each load.
QString ClaimNewState::submitText() const
{
    return u"Ajukan "_s + QString::number(m_selection.size()) + u" perjalanan · "_s +
           rupiah(double(total()));
}

// The coroutine lambda takes the state as a parameter and captures nothing: parameters are copied
// into the coroutine's frame, while captures would die with the local run when load() returns.
void ClaimNewState::load()
{
    auto run = [](QPointer<ClaimNewState> self) -> QCoro::Task<> {
        try {
            auto call = MobilityApi::instance().trips(u"unclaimed"_s);
            std::vector<core::Json> trips = co_await std::move(call);
            if (!self)
                co_return;
            self->apply(std::move(trips));
            self->m_error = QVariant();
        } catch (...) {
            if (!self)
                co_return;
            self->m_error = core::loadFailureOf(std::current_exception());
        }
        self->m_loading = false;
        Q_EMIT self->changed();
    };
    core::detach(run(this), lcClaims(), "load the claimable trips");
}

// Keeps the claimable trips in the order received, then mends the selection. With t1, t2 and t3
// listed, an m_trip of t2 adds only t2, and an empty m_trip adds all three; an m_trip that is not
// listed adds nothing.
void ClaimNewState::apply(std::vector<core::Json> trips)
{
    m_trips.clear();
    QStringList listed;
    for (core::Json &trip : trips) {
        if (claimableTrip(trip)) {
            // The id is read before the next line moves the trip away.
            listed.append(fieldText(trip, "id"));
            m_trips.push_back(std::move(trip));
        }
    }
    // A trip that is no longer listed leaves the selection, so the count, the total and what is
    // sent always agree with the rows on screen.
    QStringList kept;
    for (const QString &id : std::as_const(m_selection)) {
        if (listed.contains(id))
            kept.append(id);
    }
    m_selection = kept;
    const auto add = [this](const QString &id) {
        if (!m_selection.contains(id))
            m_selection.append(id);
    };
    if (!m_trip.isEmpty()) {
        if (listed.contains(m_trip))
            add(m_trip);
    } else {
        for (const QString &id : std::as_const(listed))
            add(id);
    }
}

// An id is held at most once, so ticking twice neither raises the count nor sends the trip twice.
void ClaimNewState::setChecked(const QString &id, bool checked)
{
    if (checked && !m_selection.contains(id))
        m_selection.append(id);
    else if (!checked)
        m_selection.removeAll(id);
    Q_EMIT changed();
}

void ClaimNewState::setApprover(const QString &sub, const QString &name)
{
    m_approverSub = sub;
    m_approverName = name;
    Q_EMIT changed();
}

void ClaimNewState::clearApprover()
{
    setApprover({}, {});
}

// m_submitting is set before the request starts, so a second tap stops at the guard and files no
// second claim.
void ClaimNewState::submit()
{
    if (m_selection.isEmpty() || m_submitting)
        return;
    m_submitting = true;
    Q_EMIT changed();
    auto run = [](QPointer<ClaimNewState> self) -> QCoro::Task<> {
        // A QCoro task runs at once up to its first wait, so the state still exists here. The
        // copies fix what is sent and what the toast names, even if the form is edited during the
        // wait.
        const QString name = self->m_approverName;
        const QString sub = self->m_approverSub;
        const QString note = self->m_note.trimmed();
        const QStringList ids = self->m_selection;
        // The action fills this from its own coroutine and the code after the wait reads it, so
        // both share ownership.
        auto claim = std::make_shared<core::Json>();
        const center::Toast toast = toastOf(self.data(), [](QObject *o, const QString &t, bool b) {
            Q_EMIT static_cast<ClaimNewState *>(o)->toast(t, b);
        });
        // Called before the wait: GCC 12 destroys the temporaries of a co_await expression twice.
        auto acting = center::runAction(
            self.data(),
            [name, sub, note, ids, claim]() -> QCoro::Task<> {
                auto call = MobilityApi::instance().createClaim(name, sub, note, ids);
                *claim = co_await std::move(call);
            },
            std::nullopt, toast);
        const bool ok = co_await std::move(acting);
        if (!self)
            co_return;
        // Cleared before ok is tested, so that a failed attempt can be sent again.
        self->m_submitting = false;
        Q_EMIT self->changed();
        if (!ok)
            co_return;
        // The toast depends on the answer, which is why runAction() got no success text. With
        // center_error the toast is marked bad, yet created() still follows, because the claim was
        // made.
        const QString status = fieldText(*claim, "status");
        if (status == u"center_error")
            toast(u"Klaim dibuat, tetapi gagal dikirim ke Center: "_s +
                      fieldText(*claim, "centerError"),
                  true);
        else if (status == u"pending_leader")
            toast(u"Klaim dikirim ke "_s + name + u" untuk disetujui"_s, false);
        else
            toast(u"Klaim diteruskan ke HR (Velto Center)"_s, false);
        Q_EMIT self->created(fieldText(*claim, "id"));
    };
    core::detach(run(this), lcClaims(), "file a claim");
}

// --- Claim detail

bool ClaimDetailState::can(const char *key) const
{
    const core::Json &value = fieldValue(fieldValue(m_reply, "can"), key);
    // Only a real boolean true opens an action; null, 1 or the text "true" count as no.
    return value.is_boolean() && value.get<bool>();
}

bool ClaimDetailState::canReview() const
{
    return can("leaderReview") || can("hrReview");
}

// If the server allows both reviews, the superior's takes precedence.
bool ClaimDetailState::reviewAsLeader() const
{
    return can("leaderReview");
}

bool ClaimDetailState::canRetry() const
{
    return can("retry");
}

bool ClaimDetailState::canCancel() const
{
    return can("cancel");
}

// A reply without the role "owner" shows the note, also when the role is empty; before the first
// reply there is none.
bool ClaimDetailState::showsAccessNote() const
{
    return hasReply() && fieldText(m_reply, "viewerRole") != u"owner";
}

QVariantList ClaimDetailState::trips() const
{
    QVariantList rows;
    const core::Json &list = fieldValue(m_reply, "trips");
    if (list.is_array()) {
        for (const core::Json &trip : list)
            rows.append(tripTileView(trip));
    }
    return rows;
}

QVariantMap ClaimDetailState::card() const
{
    const core::Json &claim = fieldValue(m_reply, "claim");
    const core::Json &period = fieldValue(claim, "period");
    QString approver;
    // The superior's notes appear only as part of this line: notes of "Setuju" add — "Setuju"
    // after the name.
    if (fieldValue(claim, "approver").is_object()) {
        approver = u"Atasan: "_s + fieldText(fieldValue(claim, "approver"), "name");
        const QString notes = fieldText(claim, "leaderNotes");
        if (!notes.isEmpty())
            approver += u" — \""_s + notes + u'"';
    }
    const QString centerId = fieldText(claim, "centerId");
    const QString reviewNotes = fieldText(claim, "reviewNotes");
    return {
        {u"title"_s, fieldText(claim, "title")},
        {u"pill"_s, claimStatusPill(fieldText(claim, "status")).toVariant()},
        {u"who"_s, fieldText(fieldValue(claim, "user"), "name") + u" · "_s +
                       core::formatDate(fieldText(period, "from")) + u" – "_s +
                       core::formatDate(fieldText(period, "to"))},
        {u"amount"_s, rupiah(fieldNumber(claim, "amount"))},
        {u"stats"_s, fieldText(claim, "tripCount", u"0"_s) + u" perjalanan · "_s +
                         km(fieldNumber(claim, "distanceM")) + u" · BBM "_s +
                         rupiah(fieldNumber(claim, "fuelCost")) + u" · tol/parkir/lain "_s +
                         rupiah(fieldNumber(claim, "extraCost"))},
        {u"approver"_s, approver},
        {u"center"_s, centerId.isEmpty() ? QString()
                                         : u"Reimbursement Center: "_s +
                                               fieldText(claim, "centerStatus", u"submitted"_s)},
        {u"reviewNotes"_s, reviewNotes.isEmpty() ? QString() : u"Catatan HR: "_s + reviewNotes},
        {u"centerError"_s, fieldText(claim, "centerError")},
        {u"note"_s, fieldText(claim, "note")},
    };
}

// A reply that is no object is stored as an empty one, so hasReply() is true after every load that
// succeeds. After a failure the earlier reply stays beside m_error.
void ClaimDetailState::load()
{
    auto run = [](QPointer<ClaimDetailState> self) -> QCoro::Task<> {
        try {
            auto call = MobilityApi::instance().claim(self->m_id);
            core::Json reply = co_await std::move(call);
            if (!self)
                co_return;
            self->m_reply = reply.is_object() ? std::move(reply) : core::Json::object();
            self->m_error = QVariant();
        } catch (...) {
            if (!self)
                co_return;
            self->m_error = core::loadFailureOf(std::current_exception());
        }
        Q_EMIT self->changed();
    };
    core::detach(run(this), lcClaims(), "load a claim");
}

namespace {

// Runs one action on the claim, then shows the server's state of it, whether or not it worked.
void actOn(ClaimDetailState *state, std::function<QCoro::Task<>()> action, QString success)
{
    // The action and the text are parameters, not captures, so they live in the coroutine's frame
    // after actOn() has returned.
    auto run = [](QPointer<ClaimDetailState> self, std::function<QCoro::Task<>()> action,
                  QString success) -> QCoro::Task<> {
        const center::Toast toast = toastOf(self.data(), [](QObject *o, const QString &t, bool b) {
            Q_EMIT static_cast<ClaimDetailState *>(o)->toast(t, b);
        });
        auto acting = center::runAction(self.data(), std::move(action), success, toast);
        // The result is not looked at: the reload brings the current permissions, and with them
        // the right buttons, in either case.
        co_await std::move(acting);
        if (self)
            self->load();
    };
    core::detach(run(state, std::move(action), std::move(success)), lcClaims(), "act on a claim");
}

} // namespace

// The id and the notes are copied into the action, so it does not depend on this object while the
// request runs.
void ClaimDetailState::decide(bool approve, bool asLeader, const QString &text)
{
    const QString id = m_id;
    const QString notes = text.trimmed();
    actOn(
        this,
        [id, approve, asLeader, notes]() -> QCoro::Task<> {
            MobilityApi &api = MobilityApi::instance();
            auto call =
                asLeader ? api.leaderReview(id, approve, notes) : api.hrReview(id, approve, notes);
            co_await std::move(call);
        },
        approve ? u"Disetujui"_s : u"Ditolak"_s);
}

void ClaimDetailState::retry()
{
    const QString id = m_id;
    actOn(
        this,
        [id]() -> QCoro::Task<> {
            auto call = MobilityApi::instance().retryClaim(id);
            co_await std::move(call);
        },
        u"Dikirim ulang"_s);
}

void ClaimDetailState::cancel()
{
    const QString id = m_id;
    actOn(
        this,
        [id]() -> QCoro::Task<> {
            auto call = MobilityApi::instance().cancelClaim(id);
            co_await std::move(call);
        },
        u"Klaim dibatalkan"_s);
}

} // namespace velto::mobility

#include "moc_claim_screens.cpp"
