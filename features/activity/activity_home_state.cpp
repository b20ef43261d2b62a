/*
 * Holds the lists and figures behind the activity home page and keeps them in step with the
 * server, the recorder and the outbox. A load runs as a detached coroutine: it raises a generation
 * number, awaits ActivityApi and writes its answer only if the object still exists and no newer
 * load has started. ActivityMeState fetches overview, list and routes together and passes the
 * first page to its ActivityFeedModel through reset(), while ActivityFeedState only fixes the
 * scope. Kudos change the card first and are then settled by a request loop per activity.
 * ActivityHomeState stores just the tab and reads recorder and outbox live.
 */
#include "features/activity/activity_home_state.h"

#include "core/async.h"
#include "core/format/friendly_error.h"
#include "core/json_variant.h"
#include "features/activity/activity_api.h"
#include "features/activity/activity_display.h"
#include "features/activity/activity_models.h"
#include "features/activity/activity_outbox.h"
#include "features/activity/activity_recorder.h"
#include "widgets/velto_one_app_state.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::activity {
namespace {

Q_LOGGING_CATEGORY(lcHome, "velto.activity")

QString homeIdOf(const core::Json &record)
{
    const auto it = record.find("id");
    if (it == record.end() || it->is_null())
        return {};
    return it->is_string() ? QString::fromStdString(it->get<std::string>())
                           : QString::fromStdString(it->dump());
}

// Only a real JSON true counts; a missing key, null, 1 or "true" all read as false.
bool homeFlag(const core::Json &record, const char *key)
{
    const auto it = record.find(key);
    return it != record.end() && it->is_boolean() && it->get<bool>();
}

} // namespace

ActivityFeedModel::ActivityFeedModel(QObject *parent) : QAbstractListModel(parent) {}

int ActivityFeedModel::rowCount(const QModelIndex &parent) const
{
    // A list has no children, so a valid parent must report zero rows.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant ActivityFeedModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const core::Json &row = m_rows[static_cast<size_t>(index.row())];
    switch (role) {
    case ActivityRole:
        return core::toVariant(row);
    case CardRole:
        return ActivityDisplay::card(core::toVariant(row).toMap());
    case IdRole:
        return homeIdOf(row);
    default:
        return {};
    }
}

QHash<int, QByteArray> ActivityFeedModel::roleNames() const
{
    return {{ActivityRole, "activity"}, {CardRole, "card"}, {IdRole, "activityId"}};
}

// Changing the scope neither clears the rows nor loads. load() and more() copy the scope when they
// start, so a new one takes effect with the next request.
void ActivityFeedModel::setScope(const QString &scope)
{
    if (scope == m_scope)
        return;
    m_scope = scope;
    Q_EMIT scopeChanged();
}

void ActivityFeedModel::reset(std::vector<core::Json> items, std::optional<QString> next)
{
    // Rows and cursor are swapped inside the reset bracket, so views drop their old indexes before
    // they read the new rows. The flags follow, and stateChanged() goes out once everything
    // agrees.
    beginResetModel();
    m_rows = std::move(items);
    m_next = std::move(next);
    endResetModel();
    m_loaded = true;
    m_loading = false;
    m_error.clear();
    Q_EMIT stateChanged();
}

// Keeps the rows, the cursor and the loaded flag, so a failed reload still shows the earlier list
// beside the error.
void ActivityFeedModel::fail(const QString &error)
{
    m_loading = false;
    m_error = error;
    Q_EMIT stateChanged();
}

// The pointer goes into m_rows and is valid only until the rows next change, so it must not be
// kept across a reload, an appended page or a suspended coroutine.
const core::Json *ActivityFeedModel::find(const QString &id) const
{
    const int row = rowOf(id);
    return row < 0 ? nullptr : &m_rows[static_cast<size_t>(row)];
}

// A linear search in which the first match wins. Rows without an id compare equal to an empty id,
// so callers that change a row have to rule that out first.
int ActivityFeedModel::rowOf(const QString &id) const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (homeIdOf(m_rows[i]) == id)
            return static_cast<int>(i);
    return -1;
}

// The row must be in range; both callers check it through rowOf(). IdRole is not announced,
// because the replacement is a copy of the same activity with changed fields.
void ActivityFeedModel::setRow(int row, core::Json activity)
{
    m_rows[static_cast<size_t>(row)] = std::move(activity);
    const QModelIndex at = index(row);
    Q_EMIT dataChanged(at, at, {ActivityRole, CardRole});
}

void ActivityFeedModel::load()
{
    // Raising the generation makes the answers of an earlier load() or a running more() stale.
    // They return without touching m_loading, which from here on belongs to this load.
    const quint64 generation = ++m_generation;
    m_loading = true;
    Q_EMIT stateChanged();
    // The coroutine gets all it needs as parameters, which are copied into its frame. Captures
    // would live in this local lambda, which is gone once load() returns while the request still
    // runs.
    auto run = [](QPointer<ActivityFeedModel> self, QString scope,
                  quint64 generation) -> QCoro::Task<> {
        try {
            auto loading = ActivityApi::instance().list(std::nullopt, scope);
            ActivityPage page = co_await std::move(loading);
            if (!self || self->m_generation != generation)
                co_return;
            self->reset(std::move(page.items), std::move(page.next));
        } catch (const std::exception &e) {
            if (self && self->m_generation == generation)
                self->fail(core::friendlyError(e));
        }
    };
    core::detach(run(this, m_scope, generation), lcHome(), "load activities");
}

void ActivityFeedModel::more()
{
    // Without a cursor there is no further page, and a running request blocks a second one that
    // would append the same page twice.
    if (!m_next || m_loading)
        return;
    // The generation is read but not raised: appending continues the current list, and only a new
    // load() makes it stale.
    const quint64 generation = m_generation;
    m_loading = true;
    Q_EMIT stateChanged();
    auto run = [](QPointer<ActivityFeedModel> self, QString scope, QString cursor,
                  quint64 generation) -> QCoro::Task<> {
        // Stays empty when the request fails, so the code below clears the loading flag on both
        // outcomes but touches rows and cursor only on success.
        std::optional<ActivityPage> page;
        try {
            auto loading = ActivityApi::instance().list(cursor, scope);
            page = co_await std::move(loading);
        } catch (const std::exception &e) {
            qCWarning(lcHome) << "the next page failed:" << e.what();
        }
        if (!self || self->m_generation != generation)
            co_return;
        self->m_loading = false;
        if (page) {
            const int first = self->count();
            // beginInsertRows() needs a last row not before the first. With 20 rows, a page of 10
            // announces 20 to 29, but an empty page would announce 20 to 19, so it is skipped and
            // only the cursor moves on.
            if (!page->items.empty()) {
                self->beginInsertRows({}, first, first + static_cast<int>(page->items.size()) - 1);
                for (auto &item : page->items)
                    self->m_rows.push_back(std::move(item));
                self->endInsertRows();
            }
            self->m_next = std::move(page->next);
        }
        Q_EMIT self->stateChanged();
    };
    core::detach(run(this, m_scope, *m_next, generation), lcHome(), "load more activities");
}

// Flips the card at once and records the wish. A request loop is started only if none runs for
// this id; otherwise the running loop picks the new wish up after its current reply.
void ActivityFeedModel::kudos(const QString &id)
{
    const int row = rowOf(id);
    if (row < 0 || id.isEmpty())
        return;
    core::Json activity = m_rows[static_cast<size_t>(row)];
    const bool give = !homeFlag(activity, "kudoed");
    Kudos &state = m_kudos[id];
    // With no request running, the card shows what the server last told, so it becomes the state
    // to fall back to. During a request the card already holds an unconfirmed guess and must not
    // overwrite that state.
    if (!state.inFlight) {
        state.confirmed = !give;
        state.confirmedCount = numberOf(activity.value("kudos", core::Json()));
    }
    state.wanted = give;
    activity["kudoed"] = give;
    activity["kudos"] = numberOf(activity.value("kudos", core::Json())) + (give ? 1 : -1);
    // The sum is a double. A whole count is stored back as an integer, so 4 plus one is kept as 5
    // and not as 5.0.
    if (activity["kudos"].get<double>() == std::floor(activity["kudos"].get<double>()))
        activity["kudos"] = static_cast<qint64>(activity["kudos"].get<double>());
    setRow(row, std::move(activity));
    if (!state.inFlight)
        sendKudos(id);
}

void ActivityFeedModel::sendKudos(const QString &id)
{
    // Set before the coroutine starts, so a tap arriving during the request finds the loop taken.
    m_kudos[id].inFlight = true;
    auto run = [](QPointer<ActivityFeedModel> self, QString id) -> QCoro::Task<> {
        // One request at a time per card: a tap while one runs only changes what is wanted,
        // and the loop sends again until the server holds the last wish.
        while (self) {
            Kudos &state = self->m_kudos[id];
            // Ends the loop once wish and server agree. Two quick taps on a card without kudos:
            // the first sends true, the second sets wanted to false, the reply confirms true, the
            // next round sends false, and then both are equal.
            if (state.wanted == state.confirmed) {
                state.inFlight = false;
                co_return;
            }
            const bool give = state.wanted;
            core::Json reply;
            QString failure;
            try {
                auto sending = ActivityApi::instance().kudos(id, give);
                reply = co_await std::move(sending);
            } catch (const std::exception &e) {
                failure = core::friendlyError(e);
            }
            if (!self)
                co_return;
            // Looked up again after the wait: taps on other cards can insert into the hash
            // meanwhile, which invalidates references into it. The row is searched anew as well,
            // since a reload may have moved or removed it.
            Kudos &after = self->m_kudos[id];
            const int row = self->rowOf(id);
            if (!failure.isEmpty()) {
                // A failure gives up the wish instead of repeating it. The loop ends, the card
                // returns to the confirmed flag and count, and the next tap starts afresh from
                // there.
                after.inFlight = false;
                if (row >= 0) {
                    core::Json activity = self->m_rows[static_cast<size_t>(row)];
                    activity["kudoed"] = after.confirmed;
                    activity["kudos"] = static_cast<qint64>(std::llround(after.confirmedCount));
                    self->setRow(row, std::move(activity));
                }
                core::VeltoOneAppState::instance().showToast(failure, true);
                co_return;
            }
            after.confirmed = give;
            after.confirmedCount = numberOf(reply.value("kudos", core::Json()));
            // The reply's fields are laid over the card only if the wish is still the one sent.
            // After a newer tap they would flip the card back for a moment, so that reply only
            // updates the confirmed state.
            if (row >= 0 && after.wanted == give) {
                core::Json activity = self->m_rows[static_cast<size_t>(row)];
                if (reply.is_object())
                    for (auto it = reply.begin(); it != reply.end(); ++it)
                        activity[it.key()] = it.value();
                self->setRow(row, std::move(activity));
            }
        }
    };
    core::detach(run(this, id), lcHome(), "send kudos");
}

ActivityFeedState::ActivityFeedState(QObject *parent) : QObject(parent)
{
    m_items.setScope(u"feed"_s);
}

ActivityMeState::ActivityMeState(QObject *parent) : QObject(parent)
{
    m_items.setScope(u"mine"_s);
}

// Gives an empty object before the first overview, so the callers' value() calls find an object
// and fall back to their defaults.
core::Json ActivityMeState::part(const char *key) const
{
    if (!m_overview)
        return core::Json::object();
    return ActivityApi::obj(m_overview->value(key, core::Json()));
}

bool ActivityMeState::consent() const
{
    return m_overview && homeFlag(*m_overview, "consent");
}

QString ActivityMeState::weekDistance() const
{
    return fmtKmUnit(numberOf(part("week").value("distanceM", core::Json())));
}

QString ActivityMeState::weekLine() const
{
    const core::Json week = part("week");
    const auto count = week.find("count");
    // The count may arrive as text or as a number: both "3" and 3 give "3 aktivitas", while a
    // missing or null count gives "0 aktivitas".
    const QString counted =
        count != week.end() && !count->is_null()
            ? (count->is_string() ? QString::fromStdString(count->get<std::string>())
                                  : QString::fromStdString(count->dump()))
            : u"0"_s;
    return counted + u" aktivitas · "_s + fmtClock(numberOf(week.value("movingS", core::Json()))) +
           u" · "_s + fmtInt(numberOf(week.value("elevGain", core::Json()))) + u" m naik"_s;
}

QString ActivityMeState::streakLine() const
{
    const double streak = m_overview ? numberOf(m_overview->value("streakWeeks", core::Json())) : 0;
    // A single active week is no streak, so text appears only above 1.
    if (streak <= 1)
        return {};
    return u"🔥 "_s + fmtInt(streak) + u" minggu berturut-turut aktif"_s;
}

QVariantList ActivityMeState::weeks() const
{
    if (!m_overview)
        return {};
    return core::toVariant(m_overview->value("weeks", core::Json::array())).toList();
}

QString ActivityMeState::month() const
{
    return fmtKmUnit(numberOf(part("month").value("distanceM", core::Json())), 1);
}

QString ActivityMeState::year() const
{
    // Rounded to whole kilometres before formatting: 1234567 m is 1234.567 km and is passed on as
    // 1235.
    const double km = numberOf(part("year").value("distanceM", core::Json())) / 1000;
    return fmtInt(static_cast<double>(std::llround(km))) + u" km"_s;
}

QString ActivityMeState::total() const
{
    return fmtInt(numberOf(part("allTime").value("count", core::Json())));
}

QVariantList ActivityMeState::routes() const
{
    QVariantList out;
    for (const auto &route : m_routes) {
        const QString label = QString::fromStdString(route.value("sportLabel", std::string()));
        // The preview is wrapped in an outer array, because the property promises a route made of
        // segments and this one has exactly one.
        core::Json preview = core::Json::array();
        preview.push_back(route.value("preview", core::Json()));
        out.append(QVariantMap{
            {u"id"_s, homeIdOf(route)},
            {u"name"_s, QString::fromStdString(route.value("name", std::string()))},
            {u"sport"_s, QString::fromStdString(route.value("sport", std::string()))},
            {u"line"_s,
             label + u" · "_s + fmtKmUnit(numberOf(route.value("distanceM", core::Json())), 1)},
            {u"preview"_s, core::toVariant(preview)}});
    }
    return out;
}

void ActivityMeState::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged();
}

void ActivityMeState::load()
{
    const quint64 generation = ++m_generation;
    setLoading(true);
    auto run = [](QPointer<ActivityMeState> self, quint64 generation) -> QCoro::Task<> {
        // The three requests run at once; one failure fails the load.
        auto overview = ActivityApi::instance().overview();
        auto page = ActivityApi::instance().list(std::nullopt, u"mine"_s);
        auto routes = ActivityApi::instance().routes();
        try {
            core::Json o = co_await std::move(overview);
            ActivityPage p = co_await std::move(page);
            std::vector<core::Json> r = co_await std::move(routes);
            // A replaced load leaves before setLoading(false), so the indicator stays on for the
            // newer one.
            if (!self || self->m_generation != generation)
                co_return;
            self->m_overview = ActivityApi::obj(o);
            self->m_routes = std::move(r);
            self->m_error.clear();
            self->m_items.reset(std::move(p.items), std::move(p.next));
        } catch (const std::exception &e) {
            if (!self || self->m_generation != generation)
                co_return;
            // Overview, routes and list keep their former content; only the error changes.
            self->m_error = core::friendlyError(e);
        }
        self->setLoading(false);
        Q_EMIT self->changed();
    };
    core::detach(run(this, generation), lcHome(), "load the overview");
}

void ActivityMeState::deleteRoute(const QString &id)
{
    auto run = [](QPointer<ActivityMeState> self, QString id) -> QCoro::Task<> {
        try {
            auto removing = ActivityApi::instance().deleteRoute(id);
            co_await std::move(removing);
        } catch (const std::exception &e) {
            core::VeltoOneAppState::instance().showToast(core::friendlyError(e), true);
        }
        // Loads again after a failure too, so the list shows what the server really holds.
        if (self)
            self->load();
    };
    core::detach(run(this, id), lcHome(), "delete a route");
}

void ActivityMeState::flushOutbox()
{
    auto run = [](QPointer<ActivityMeState> self) -> QCoro::Task<> {
        auto flushing = ActivityOutbox::instance().flush();
        co_await std::move(flushing);
        if (self)
            self->load();
    };
    core::detach(run(this), lcHome(), "flush the outbox");
}

ActivityHomeState::ActivityHomeState(QObject *parent) : QObject(parent)
{
    // The recorder's and outbox's signals are passed straight on as this object's own. The
    // properties they announce read the singletons on each call, so no copy here can go stale.
    connect(&ActivityRecorder::instance(), &ActivityRecorder::changed, this,
            &ActivityHomeState::recorderChanged);
    connect(&ActivityOutbox::instance(), &ActivityOutbox::changed, this,
            &ActivityHomeState::waitingChanged);
}

void ActivityHomeState::setTab(const QString &tab)
{
    if (tab == m_tab)
        return;
    m_tab = tab;
    Q_EMIT tabChanged();
}

int ActivityHomeState::firstTab() const
{
    const QStringList tabs{u"me"_s, u"feed"_s, u"challenges"_s, u"leaderboard"_s};
    // An unknown or empty tab name gives -1 from indexOf() and so opens the first tab, 0.
    return std::max(0, static_cast<int>(tabs.indexOf(m_tab)));
}

int ActivityHomeState::waiting() const
{
    return ActivityOutbox::instance().count();
}

bool ActivityHomeState::isRecording() const
{
    return ActivityRecorder::instance().state() != RecState::Idle;
}

QString ActivityHomeState::buttonLabel() const
{
    const ActivityRecorder &recorder = ActivityRecorder::instance();
    if (recorder.state() == RecState::Idle)
        return u"Rekam / tambah"_s;
    return sportLabel(recorder.sport()) + u" · "_s + fmtKmUnit(recorder.stats().distanceM());
}

// recover() runs before the flush starts, and ensureLoaded() comes ahead of flush(). uploaded() is
// sent only if at least one entry went out, which spares the tabs a pointless reload.
void ActivityHomeState::open()
{
    ActivityRecorder::instance().recover();
    auto run = [](QPointer<ActivityHomeState> self) -> QCoro::Task<> {
        ActivityOutbox::instance().ensureLoaded();
        auto flushing = ActivityOutbox::instance().flush();
        const int sent = co_await std::move(flushing);
        if (self && sent > 0)
            Q_EMIT self->uploaded();
    };
    core::detach(run(this), lcHome(), "flush the outbox");
}

} // namespace velto::activity

#include "moc_activity_home_state.cpp"
