/*
 * Fetches the mobility hub's data and shapes it into the strings, rows and maps that QML binds to.
 * load() starts its requests together, waits for them, then either records one failure or hands
 * the answers to apply(), which replaces the stored state, works out the tabs and sets the trip
 * recorder going again. Getters such as summary() compute from that state on each read;
 * activeCard() and showStart() also read the shared TripTracker, whose changes are passed on as
 * changed(). exportCsv() is independent of a load and needs only the clock and the chosen entry.
 */
#include "features/mobility/mobility_screen.h"

#include "core/api/vov_oda.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/json_variant.h"
#include "core/load_slot.h"
#include "core/platform/app_files.h"
#include "features/center/actions/center_actions.h"
#include "features/mobility/mobility_api.h"
#include "features/mobility/mobility_logic.h"
#include "features/mobility/mobility_widgets.h"
#include "features/mobility/trip_tracker.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace velto::mobility {

namespace {

Q_LOGGING_CATEGORY(lcMobilityHub, "velto.mobility")

constexpr int kReviewTab = 3;

// A load's answer or its failure, so that six loads can run at once and all be waited for.
template <typename T>
struct Settled
{
    // Stays default-constructed when the call fails, so T needs a default constructor and the
    // value means something only while failure is null.
    T value{};
    std::exception_ptr failure;
};

// A QCoro task starts running as soon as it is called, so wrapping a call here does not delay it.
// Catching the exception inside means that awaiting the result does not throw the request's error,
// and one failed load cannot skip the waits for the others.
template <typename T>
QCoro::Task<Settled<T>> settle(QCoro::Task<T> call)
{
    Settled<T> out;
    try {
        out.value = co_await std::move(call);
    } catch (...) {
        out.failure = std::current_exception();
    }
    co_return out;
}

// Takes a plain function of one argument; claimTileView needs a second one, so apply() loops over
// claims itself.
QVariantList rowsOf(const std::vector<core::Json> &list, QVariantMap (*view)(const core::Json &))
{
    QVariantList rows;
    rows.reserve(qsizetype(list.size()));
    for (const core::Json &item : list)
        rows.append(view(item));
    return rows;
}

} // namespace

// Copies the recorder's state into plain values, so activeTripCard() works from its arguments and
// does not touch the singleton.
RecorderView RecorderView::current()
{
    const TripTracker &tracker = TripTracker::instance();
    RecorderView view;
    view.id = tracker.id();
    view.paused = tracker.paused();
    view.autoPaused = tracker.odometer().autoPaused();
    view.distance = tracker.odometer().distance();
    view.buffered = int(tracker.buffer().size());
    view.warning = tracker.warning();
    return view;
}

QVariantMap activeTripCard(const core::Json &activeTrip, const RecorderView &recorder,
                           int rideRequests)
{
    // The recorder's figures count only when it holds this very trip; a trip recorded on another
    // device shows the server's values alone.
    const bool here = recorder.id && *recorder.id == fieldText(activeTrip, "id");
    // Either side can report the pause: a pause made here shows at once, before the overview is
    // loaded again.
    const bool paused = fieldText(activeTrip, "status") == u"paused" || (here && recorder.paused);
    const bool autoPaused = here && recorder.autoPaused;
    std::optional<double> distance = fieldNumber(activeTrip, "distanceM");
    // With 1200 m from the server and 1500 m measured here the card shows 1500; with 900 m
    // measured here it keeps 1200. A missing server distance counts as 0 for the comparison but
    // stays missing if nothing has been measured.
    if (here && recorder.distance > distance.value_or(0))
        distance = recorder.distance;
    QString note;
    if (!here)
        note = u"Ketuk untuk melanjutkan perekaman"_s;
    else if (recorder.buffered > 0)
        note = QString::number(recorder.buffered) + u" titik menunggu sinyal"_s;
    // A manual pause takes precedence over an automatic one in the title, and only the manual one
    // sets "paused".
    return {{u"id"_s, fieldText(activeTrip, "id")},
            {u"paused"_s, paused},
            {u"title"_s, paused       ? u"Perjalanan dijeda"_s
                         : autoPaused ? u"Jeda otomatis — Anda diam"_s
                                      : u"Perjalanan berlangsung"_s},
            {u"purpose"_s, fieldText(activeTrip, "purpose")},
            {u"distance"_s, km(distance, 2)},
            {u"note"_s, note},
            {u"warning"_s, here && recorder.warning ? *recorder.warning : QString()},
            {u"rideText"_s,
             rideRequests > 0 ? QString::number(rideRequests) + u" minta nebeng"_s : QString()}};
}

std::pair<QDate, QDate> exportRange(const QString &entry, QDate today)
{
    const QDate monthStart(today.year(), today.month(), 1);
    // On 15 March this gives 1 February up to the day before 1 March, so month lengths and leap
    // years need no special case. In January it yields December of the previous year.
    if (entry == u"last")
        return {monthStart.addMonths(-1), monthStart.addDays(-1)};
    if (entry == u"year")
        return {QDate(today.year(), 1, 1), today};
    // Reached by "this", by "all" and by an unknown entry. "all" differs from "this" in its scope,
    // which exportCsv() picks, not in its dates.
    return {monthStart, today};
}

MobilityScreenState::MobilityScreenState(QObject *parent) : QObject(parent)
{
    // The open trip's card and the start button follow the recorder at once.
    connect(&TripTracker::instance(), &TripTracker::changed, this, &MobilityScreenState::changed);
}

QStringList MobilityScreenState::tabs() const
{
    QStringList labels{u"Perjalanan"_s, u"Kendaraan"_s, u"Klaim"_s};
    // Follows the count that apply() settled, so labels and the clamp in setCurrentTab() agree.
    // Five claims to review give "Tinjau (5)", none gives plain "Tinjau".
    if (m_tabCount == 4)
        labels.append(m_reviewCount > 0 ? u"Tinjau ("_s + QString::number(m_reviewCount) + u')'
                                        : u"Tinjau"_s);
    return labels;
}

void MobilityScreenState::setCurrentTab(int index)
{
    // m_tabCount is 3 or 4, so the upper bound is never below the lower one. Index 7 with three
    // tabs becomes 2.
    const int clamped = std::clamp(index, 0, m_tabCount - 1);
    // Compared after clamping, so an out-of-range request that lands on the open tab emits
    // nothing.
    if (clamped == m_current)
        return;
    m_current = clamped;
    Q_EMIT changed();
}

QVariantMap MobilityScreenState::summary() const
{
    const core::Json &month = fieldValue(m_overview, "month");
    const core::Json &unclaimed = fieldValue(m_overview, "unclaimed");
    const core::Json &riding = fieldValue(m_overview, "ridingTrip");
    // A missing or non-numeric count is taken as 0, which leaves unclaimedText empty.
    const double open = fieldNumber(unclaimed, "n").value_or(0);
    QVariantMap map{
        {u"consentAccepted"_s, fieldFlag(fieldValue(m_overview, "consent"), "accepted")},
        {u"monthTrips"_s, fieldText(month, "trips", u"0"_s)},
        {u"monthDistance"_s, km(fieldNumber(month, "distance"), 0)},
        {u"monthCost"_s, rupiah(fieldNumber(month, "cost"))},
        {u"unclaimedText"_s, open > 0
                                 ? fieldText(unclaimed, "n") + u" perjalanan belum diklaim · "_s +
                                       rupiah(fieldNumber(unclaimed, "cost"))
                                 : QString()},
    };
    // The riding keys exist in the map only while the user is a passenger on a trip, so a reader
    // must expect them to be absent.
    if (riding.is_object()) {
        map[u"ridingId"_s] = fieldText(riding, "id");
        map[u"ridingText"_s] = u"Menumpang "_s +
                               fieldText(fieldValue(riding, "user"), "name", u"rekan"_s) +
                               u" · "_s + fieldText(riding, "purpose");
    }
    return map;
}

QVariantMap MobilityScreenState::activeCard() const
{
    const core::Json &active = fieldValue(m_overview, "activeTrip");
    if (!active.is_object())
        return {};
    const int rides = int(fieldNumber(m_overview, "rideRequests").value_or(0));
    return activeTripCard(active, RecorderView::current(), rides);
}

bool MobilityScreenState::showStart() const
{
    // Both sources must be free of a trip: the recorder may already hold one that the last
    // overview does not list. Before the first load m_overview is null, so the recorder alone
    // decides.
    return !fieldValue(m_overview, "activeTrip").is_object() && !TripTracker::instance().id();
}

QVariantList MobilityScreenState::ownVehicles() const
{
    QVariantList rows;
    for (const core::Json &vehicle : m_vehicles) {
        if (fieldFlag(vehicle, "mine"))
            rows.append(core::toVariant(vehicle));
    }
    return rows;
}

// Complement of ownVehicles() on the same flag: each vehicle lands in exactly one of the two
// lists, and one without a "mine" flag lands here.
QVariantList MobilityScreenState::officeVehicles() const
{
    QVariantList rows;
    for (const core::Json &vehicle : m_vehicles) {
        if (!fieldFlag(vehicle, "mine"))
            rows.append(core::toVariant(vehicle));
    }
    return rows;
}

QVariant MobilityScreenState::fuelPrices() const
{
    if (!fieldValue(m_prices, "prices").is_array())
        return {};
    // Hands over the whole reply, not just its "prices" array, so other members of the object
    // reach QML too.
    return core::toVariant(m_prices);
}

QVariantList MobilityScreenState::exportRows() const
{
    QVariantList rows{
        QVariantMap{
            {u"id"_s, u"this"_s}, {u"label"_s, u"Bulan ini"_s}, {u"icon"_s, u"calendar_month"_s}},
        QVariantMap{{u"id"_s, u"last"_s}, {u"label"_s, u"Bulan lalu"_s}, {u"icon"_s, u"history"_s}},
        QVariantMap{
            {u"id"_s, u"year"_s}, {u"label"_s, u"Tahun ini"_s}, {u"icon"_s, u"date_range"_s}}};
    if (fieldFlag(m_overview, "isHr"))
        rows.append(QVariantMap{{u"id"_s, u"all"_s},
                                {u"label"_s, u"Semua pegawai — bulan ini (HR)"_s},
                                {u"icon"_s, u"group"_s}});
    return rows;
}

bool MobilityScreenState::showReview() const
{
    // Any one sign is enough. The review count keeps the tab for someone who is not HR and has no
    // pending approvals but did receive claims to review.
    return fieldFlag(m_overview, "isHr") ||
           fieldNumber(m_overview, "pendingApprovals").value_or(0) > 0 || m_reviewCount > 0;
}

void MobilityScreenState::load()
{
    m_loading = true;
    Q_EMIT changed();
    // The lambda captures nothing and takes its data as parameters, because a coroutine copies
    // parameters into its frame while captures would die with the lambda when load() returns. The
    // QPointer turns null if the screen is destroyed during the wait.
    auto run = [](QPointer<MobilityScreenState> self) -> QCoro::Task<> {
        MobilityApi &api = MobilityApi::instance();
        // These calls are stored before any is awaited; awaiting each in turn instead would run
        // them one after another.
        auto overviewCall = settle(api.overview());
        auto tripsCall = settle(api.trips());
        auto vehiclesCall = settle(api.vehicles());
        auto claimsCall = settle(api.claims(u"mine"_s));
        auto reviewCall = settle(api.claims(u"review"_s));
        auto pricesCall = settle(api.fuelPrices());
        auto overview = co_await std::move(overviewCall);
        auto trips = co_await std::move(tripsCall);
        auto vehicles = co_await std::move(vehiclesCall);
        auto claims = co_await std::move(claimsCall);
        auto review = co_await std::move(reviewCall);
        auto prices = co_await std::move(pricesCall);
        // Everything below touches the object, so this check must come after the last wait.
        if (!self)
            co_return;
        // Review claims and fuel prices are optional: their failures count as empty.
        const std::exception_ptr failure = overview.failure   ? overview.failure
                                           : trips.failure    ? trips.failure
                                           : vehicles.failure ? vehicles.failure
                                                              : claims.failure;
        if (failure) {
            // Only the error changes here, so lists and overview from an earlier load stay. When
            // several required loads fail, the first in the order above is the one reported.
            self->m_error = core::loadFailureOf(failure);
        } else {
            self->apply(std::move(overview.value), std::move(trips.value),
                        std::move(vehicles.value), std::move(claims.value),
                        review.failure ? std::vector<core::Json>{} : std::move(review.value),
                        prices.failure ? core::Json::object() : std::move(prices.value));
        }
        self->m_loading = false;
        Q_EMIT self->changed();
    };
    core::detach(run(this), lcMobilityHub(), "load the mobility hub");
}

void MobilityScreenState::apply(core::Json overview, std::vector<core::Json> trips,
                                std::vector<core::Json> vehicles, std::vector<core::Json> claims,
                                std::vector<core::Json> review, core::Json prices)
{
    // Guarantees an object after a successful load, which is what hasOverview() tests, even if the
    // reply was something else.
    m_overview = overview.is_object() ? std::move(overview) : core::Json::object();
    m_tripRows = rowsOf(trips, tripTileView);
    m_vehicles = std::move(vehicles);
    m_claimRows.clear();
    for (const core::Json &claim : claims)
        m_claimRows.append(claimTileView(claim, false));
    m_reviewRows.clear();
    for (const core::Json &claim : review)
        m_reviewRows.append(claimTileView(claim, true));
    // Must be set, along with m_overview, before showReview() is asked below.
    m_reviewCount = review.size();
    Q_EMIT rowsChanged();
    m_prices = prices.is_object() ? std::move(prices) : core::Json::object();
    m_error = QVariant();

    const int wanted = showReview() ? 4 : 3;
    if (wanted != m_tabCount) {
        // When the review tab goes away while it is open, index 3 becomes 2, so the current tab
        // stays within the labels.
        m_current = std::clamp(m_current, 0, wanted - 1);
        m_tabCount = wanted;
    }
    // The requested tab is applied once, on the first successful load; later reloads leave the
    // user's own choice alone.
    if (!m_tabApplied && !m_tab.isEmpty()) {
        m_tabApplied = true;
        static const QStringList names{u"trips"_s, u"vehicles"_s, u"claims"_s, u"review"_s};
        const auto index = int(names.indexOf(m_tab));
        // An unknown name gives -1 and is ignored, as is "review" (index 3) while there are only
        // three tabs. The order of the names must match the labels in tabs().
        if (index >= 0 && index < m_tabCount)
            m_current = index;
    }
    static_assert(kReviewTab == 3);

    // The recorder re-attaches to the open trip and sends what ended trips left behind; the
    // re-attached trip is left out of the orphan pass so that no fix is sent twice.
    const core::Json &active = fieldValue(m_overview, "activeTrip");
    // Null rather than an empty object when no trip is open; fieldText() then yields an empty id
    // for the orphan pass.
    const core::Json activeTrip = active.is_object() ? active : core::Json();
    core::detach(TripTracker::instance().resumeFrom(activeTrip), lcMobilityHub(),
                 "re-attach the open trip");
    core::detach(TripTracker::flushOrphans(fieldText(activeTrip, "id")), lcMobilityHub(),
                 "send the buffers of ended trips");
}

void MobilityScreenState::exportCsv(const QString &entry)
{
    // Local time, so that the month and year boundaries follow the user's calendar day and not
    // UTC.
    const QDate today = core::Clock::instance().now().toLocalTime().date();
    const auto [from, to] = exportRange(entry, today);
    const QString scope = entry == u"all" ? u"all"_s : u"mine"_s;
    auto run = [](QPointer<MobilityScreenState> self, QDate from, QDate to,
                  QString scope) -> QCoro::Task<> {
        // Holds a QPointer of its own, so a message arriving after the screen has closed is
        // dropped.
        const auto toast = [self](const QString &text, bool bad) {
            if (self)
                Q_EMIT self->toast(text, bad);
        };
        // Called before the wait: GCC 12 destroys the temporaries of a co_await expression twice.
        auto acting = center::runAction(
            self.data(),
            [from, to, scope]() -> QCoro::Task<> {
                // Runs inside the action, so an exception from the download or the save reaches
                // runAction() and not this coroutine directly.
                auto call =
                    core::VovOda::instance().bytes(MobilityApi::exportPath(from, scope, to));
                QByteArray bytes = co_await std::move(call);
                const QString name = u"mobilisasi-"_s + from.toString(u"yyyy-MM-dd"_s) + u'-' +
                                     to.toString(u"yyyy-MM-dd"_s) + u".csv"_s;
                auto save = core::AppFiles::saveBytes(std::move(bytes), name, u"text/csv"_s);
                co_await std::move(save);
            },
            std::nullopt, toast);
        co_await std::move(acting);
    };
    core::detach(run(this, from, to, scope), lcMobilityHub(), "export the trips");
}

} // namespace velto::mobility

#include "moc_mobility_screen.cpp"
