/*
 * Holds the state behind the challenge views and the leaderboard, with the conversions between
 * their JSON and the values shown. A load() starts a detached request, stores a successful answer
 * in m_answer and emits changed(); the getters compute their lists from that answer on each call.
 * The requests are coroutines that hold a QPointer and check it after the await, since the object
 * may be gone by then. An answer that no longer fits the current choice is dropped, by id for
 * challenges and by a counter for the leaderboard.
 */
#include "features/activity/activity_challenges.h"

#include "core/async.h"
#include "core/format/formatters.h"
#include "core/format/friendly_error.h"
#include "features/activity/activity_api.h"
#include "features/activity/activity_display.h"
#include "features/activity/activity_models.h"
#include "widgets/velto_one_app_state.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTimeZone>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::activity {
namespace {

Q_LOGGING_CATEGORY(lcChallenges, "velto.activity")

QString chText(const core::Json &map, const char *key, const QString &fallback = {})
{
    if (!map.is_object())
        return fallback;
    const auto it = map.find(key);
    if (it == map.end() || it->is_null())
        return fallback;
    // dump() turns a number such as 3 into "3", which lets numeric ids and ranks pass as text; for
    // a string it would add quotes, hence the two ways.
    const QString text = it->is_string() ? QString::fromStdString(it->get<std::string>())
                                         : QString::fromStdString(it->dump());
    // An empty string counts as missing too, so a person with the name "" is shown under the
    // fallback.
    return text.isEmpty() ? fallback : text;
}

bool chFlag(const core::Json &map, const char *key)
{
    if (!map.is_object())
        return false;
    const auto it = map.find(key);
    // Only JSON true counts; 1 or "true" reads as false. The type test must come before
    // get<bool>(), which throws on other types.
    return it != map.end() && it->is_boolean() && it->get<bool>();
}

double chNum(const core::Json &map, const char *key)
{
    // value() throws on anything but an object, so the type is tested first.
    return map.is_object() ? numberOf(map.value(key, core::Json())) : 0.0;
}

void chToast(const QString &text, bool bad)
{
    core::VeltoOneAppState::instance().showToast(text, bad);
}

QString chUtc(const QDateTime &local)
{
    // Local midnight at UTC+7 becomes 17:00:00.000Z of the day before.
    return local.toUTC().toString(Qt::ISODateWithMs);
}

} // namespace

QString metricValue(const QString &metric, double value)
{
    // Values are in the units challengeBody() sends: metres for distance, seconds for moving_time.
    // A metric not named here is shown as a count, so 4.6 gives "5×".
    if (metric == u"distance"_s)
        return fmtKmUnit(value, 1);
    if (metric == u"moving_time"_s)
        return fmtClock(value);
    if (metric == u"elevation"_s)
        return fmtInt(value) + u" m"_s;
    return QString::number(std::llround(value)) + u"×"_s;
}

core::Json challengeBody(const QString &title, const QString &description, const QString &metric,
                         const QString &target, const QStringList &sports, int days,
                         const QString &scope, const QDateTime &now)
{
    bool ok = false;
    double value = QString(target).replace(u',', u'.').trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        value = 0;
    // Typed kilometres become metres and hours become seconds: 2.5 gives 2500 for distance and 1.5
    // gives 5400 for moving_time. Elevation and counts stay as typed.
    if (metric == u"distance"_s)
        value *= 1000;
    else if (metric == u"moving_time"_s)
        value *= 3600;
    const QDateTime local = now.toLocalTime();
    const QDate today = local.date();
    // Midnights by calendar day, so a span across a clock change still ends at 00:00.
    const QDateTime starts(today, QTime(0, 0), Qt::LocalTime);
    // The span counts from this morning's midnight: 7 days on the 10th run from the 10th at 00:00
    // to the 17th at 00:00.
    const QDateTime ends(today.addDays(days), QTime(0, 0), Qt::LocalTime);
    core::Json list = core::Json::array();
    for (const QString &sport : sports)
        list.push_back(sport.toStdString());
    core::Json body = core::Json::object();
    body["title"] = title.trimmed().toStdString();
    body["description"] = description.trimmed().toStdString();
    body["metric"] = metric.toStdString();
    // Whole targets go out as integers, 2500 and not 2500.0, while 5.25 stays a fraction. The
    // bound keeps the cast within the range of qint64.
    if (value == std::floor(value) && std::abs(value) < 9e15)
        body["target"] = static_cast<qint64>(value);
    else
        body["target"] = value;
    body["sports"] = std::move(list);
    body["startsAt"] = chUtc(starts).toStdString();
    body["endsAt"] = chUtc(ends).toStdString();
    body["scope"] = scope.toStdString();
    return body;
}

// Here progress is the filled share of the bar: 3000 of 10000 gives 0.3, 12000 of 10000 is held at
// 1, and a target of 0 gives 0 without dividing. progressText keeps the real values, so it can
// show more than the target.
QVariantMap challengeCard(const core::Json &c)
{
    const bool done = chFlag(c, "done");
    const bool joined = chFlag(c, "joined");
    const bool ended = chText(c, "status") == u"ended"_s;
    const double target = chNum(c, "target");
    const double progress = chNum(c, "progress");
    const QString metric = chText(c, "metric");
    const QString ends = chText(c, "endsAt");
    const QString description = chText(c, "description");
    return {
        {u"id"_s, chText(c, "id")},
        {u"title"_s, chText(c, "title")},
        {u"icon"_s, done ? u"emoji_events"_s : u"flag"_s},
        {u"done"_s, done},
        {u"ended"_s, ended},
        {u"joined"_s, joined},
        {u"line"_s, description + u'\n' + u"Sampai "_s +
                        (ends.isEmpty() ? u"—"_s : core::formatDate(ends)) + u" · "_s +
                        fmtInt(chNum(c, "participants")) + u" peserta"_s},
        {u"progress"_s, target > 0 ? std::clamp(progress / target, 0.0, 1.0) : 0.0},
        {u"progressText"_s,
         metricValue(metric, progress) + u" dari "_s + metricValue(metric, target)},
    };
}

ActivityChallengesState::ActivityChallengesState(QObject *parent) : QObject(parent) {}

void ActivityChallengesState::setChallengeId(const QString &id)
{
    if (id == m_id)
        return;
    // The list and a single challenge share m_answer but differ in shape, so the old answer must
    // go together with the old id. Nothing is fetched here; load() has to follow.
    m_id = id;
    m_answer.reset();
    Q_EMIT changed();
}

QVariantList ActivityChallengesState::cards() const
{
    QVariantList out;
    if (!m_answer)
        return out;
    // With an id set the answer is itself the challenge and makes one card; without one it is an
    // object that holds the "challenges" list.
    if (!m_id.isEmpty()) {
        out.append(challengeCard(*m_answer));
        return out;
    }
    for (const auto &c : ActivityApi::rows(m_answer->value("challenges", core::Json())))
        out.append(challengeCard(c));
    return out;
}

bool ActivityChallengesState::canCreate() const
{
    // The creation rights are read from the list answer, so with an id set, or before the first
    // answer, this is false.
    return m_id.isEmpty() && m_answer &&
           (chFlag(*m_answer, "canCreateCompany") || chFlag(*m_answer, "canCreateProject"));
}

bool ActivityChallengesState::canCreateCompany() const
{
    return m_answer && chFlag(*m_answer, "canCreateCompany");
}

QVariantList ActivityChallengesState::ranking() const
{
    QVariantList out;
    if (!m_answer || m_id.isEmpty())
        return out;
    // The rows carry bare numbers; the metric that gives them a unit stands on the challenge
    // itself.
    const QString metric = chText(*m_answer, "metric");
    for (const auto &row : ActivityApi::rows(m_answer->value("leaderboard", core::Json()))) {
        out.append(
            QVariantMap{{u"rank"_s, chText(row, "rank")},
                        {u"name"_s, chText(ActivityApi::obj(row.value("person", core::Json())),
                                           "name", u"Rekan"_s)},
                        {u"value"_s, metricValue(metric, chNum(row, "value")) +
                                         (chFlag(row, "done") ? u" 🏁"_s : QString())},
                        {u"me"_s, chFlag(row, "me")}});
    }
    return out;
}

bool ActivityChallengesState::canLeave() const
{
    // An ended challenge can no longer be left, even by someone who joined it.
    return m_answer && !m_id.isEmpty() && chFlag(*m_answer, "joined") &&
           chText(*m_answer, "status") != u"ended"_s;
}

void ActivityChallengesState::load()
{
    // The lambda captures nothing on purpose: captures would die with this local object while the
    // coroutine still runs, whereas parameters are copied into the coroutine frame. The other
    // requests below use the same form.
    auto run = [](QPointer<ActivityChallengesState> self, QString id) -> QCoro::Task<> {
        try {
            core::Json answer;
            if (id.isEmpty()) {
                auto loading = ActivityApi::instance().challenges();
                answer = co_await std::move(loading);
            } else {
                auto loading = ActivityApi::instance().challenge(id);
                answer = co_await std::move(loading);
            }
            // setChallengeId() may have run during the await; storing this answer would then show
            // one challenge under the id of another, or a list in place of a challenge.
            if (!self || self->m_id != id)
                co_return;
            // obj() makes sure that an object is stored, which the value() calls in the getters
            // need, as they throw on other types.
            self->m_answer = ActivityApi::obj(answer);
            self->m_error.clear();
        } catch (const std::exception &e) {
            if (!self || self->m_id != id)
                co_return;
            // m_answer is left alone, so what was loaded before stays beside the error text.
            self->m_error = core::friendlyError(e);
        }
        Q_EMIT self->changed();
    };
    core::detach(run(this, m_id), lcChallenges(), "load challenges");
}

void ActivityChallengesState::join(const QString &id, bool joining)
{
    auto run = [](QPointer<ActivityChallengesState> self, QString id,
                  bool joining) -> QCoro::Task<> {
        try {
            auto sending = ActivityApi::instance().join(id, joining);
            co_await std::move(sending);
            // Leaving shows no message; the reload below makes it visible.
            if (self && joining)
                chToast(u"Bergabung! Semangat 💪"_s, false);
        } catch (const std::exception &e) {
            if (self)
                chToast(core::friendlyError(e), true);
        }
        // Runs after a failure too, since a request can take effect on the server although its
        // answer was lost.
        if (self)
            self->load();
    };
    core::detach(run(this, id, joining), lcChallenges(), "join a challenge");
}

void ActivityChallengesState::create(const QString &title, const QString &description,
                                     const QString &metric, const QString &target,
                                     const QStringList &sports, int days, const QString &scope)
{
    // The body is built before the request starts, so the dates follow the moment of the call.
    // Without the company right the scope is "project", whatever was passed.
    const core::Json body =
        challengeBody(title, description, metric, target, sports, days,
                      canCreateCompany() ? scope : u"project"_s, QDateTime::currentDateTime());
    auto run = [](QPointer<ActivityChallengesState> self, core::Json body) -> QCoro::Task<> {
        try {
            auto sending = ActivityApi::instance().createChallenge(body);
            co_await std::move(sending);
        } catch (const std::exception &e) {
            if (self)
                chToast(core::friendlyError(e), true);
            // A failure ends here without created(), so listeners do not take the challenge for
            // made, and the list is not fetched again.
            co_return;
        }
        if (!self)
            co_return;
        chToast(u"Tantangan dibuat"_s, false);
        Q_EMIT self->created();
        self->load();
    };
    core::detach(run(this, body), lcChallenges(), "create a challenge");
}

QString ActivityChallengesState::unitOf(const QString &metric)
{
    // These are the units in which challengeBody() reads the typed target; a change here needs the
    // matching factor there.
    if (metric == u"distance"_s)
        return u"km"_s;
    if (metric == u"moving_time"_s)
        return u"jam"_s;
    if (metric == u"elevation"_s)
        return u"m"_s;
    return u"kali"_s;
}

ActivityLeaderboardState::ActivityLeaderboardState(QObject *parent) : QObject(parent) {}

QVariantList ActivityLeaderboardState::boards() const
{
    QVariantList out;
    if (!m_answer)
        return out;
    for (const auto &b : ActivityApi::rows(m_answer->value("boards", core::Json())))
        out.append(QVariantMap{{u"id"_s, chText(b, "id")}, {u"title"_s, chText(b, "title")}});
    return out;
}

bool ActivityLeaderboardState::optedOut() const
{
    return m_answer && chFlag(*m_answer, "optedOut");
}

QString ActivityLeaderboardState::standing() const
{
    if (!m_answer)
        return {};
    // The order decides the text: opting out comes before everything else, an empty "me" gives no
    // text, and a "me" without a rank means not ranked in this period. A rank of 4 reads
    // "Peringkat Anda: #4" with the distance after it.
    if (optedOut())
        return u"Anda memilih keluar dari papan peringkat (Vivu Vuzida → Pengaturan)."_s;
    const core::Json me = ActivityApi::obj(m_answer->value("me", core::Json()));
    if (me.empty())
        return {};
    const QString rank = chText(me, "rank");
    if (rank.isEmpty())
        return u"Anda belum masuk peringkat periode ini."_s;
    return u"Peringkat Anda: #"_s + rank + u" · "_s + fmtKmUnit(chNum(me, "distanceM"), 1);
}

QVariantList ActivityLeaderboardState::entries() const
{
    QVariantList out;
    if (!m_answer)
        return out;
    // Missing data still makes a full row: the name falls back to "Rekan" and the count to "0".
    for (const auto &e : ActivityApi::rows(m_answer->value("entries", core::Json())))
        out.append(QVariantMap{{u"rank"_s, chText(e, "rank")},
                               {u"name"_s, chText(ActivityApi::obj(e.value("person", core::Json())),
                                                  "name", u"Rekan"_s)},
                               {u"line"_s, chText(e, "count", u"0"_s) + u" aktivitas · "_s +
                                               fmtClock(chNum(e, "movingS"))},
                               {u"distance"_s, fmtKm(chNum(e, "distanceM"), 1) + u" km"_s},
                               {u"me"_s, chFlag(e, "me")}});
    return out;
}

QVariantList ActivityChallengesState::sports()
{
    QVariantList out;
    // A fixed list without an "all" entry, while the leaderboard's sports() starts with "all" and
    // takes the rest from recordableSports().
    for (const Sport sport : {Sport::Run, Sport::Walk, Sport::Hike, Sport::Ride, Sport::Swim,
                              Sport::Workout, Sport::Other})
        out.append(QVariantMap{{u"key"_s, sportKey(sport)}, {u"label"_s, sportLabel(sport)}});
    return out;
}

QVariantList ActivityLeaderboardState::sports()
{
    QVariantList out{QVariantMap{{u"key"_s, u"all"_s}, {u"label"_s, u"Semua"_s}}};
    for (const Sport sport : recordableSports())
        out.append(QVariantMap{{u"key"_s, sportKey(sport)}, {u"label"_s, sportLabel(sport)}});
    return out;
}

void ActivityLeaderboardState::load()
{
    // Each request keeps its own number. If request 1 is still running when a new choice starts
    // request 2, the member is 2 and the answer to 1 is dropped, whichever arrives first.
    const quint64 generation = ++m_generation;
    auto run = [](QPointer<ActivityLeaderboardState> self, std::optional<QString> board,
                  QString period, QString sport, quint64 generation) -> QCoro::Task<> {
        try {
            auto loading = ActivityApi::instance().leaderboard(board, period, sport);
            const core::Json answer = co_await std::move(loading);
            // Only the newest request's answer is shown: quick changes of the chips must not
            // end on the view of an older choice.
            if (!self || self->m_generation != generation)
                co_return;
            self->m_answer = ActivityApi::obj(answer);
            const QString id =
                chText(ActivityApi::obj(self->m_answer->value("board", core::Json())), "id");
            // The board named in the answer replaces the requested one, so after a first request
            // without a board the next one names the board being shown. Without an id the choice
            // goes back to none.
            self->m_board = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
            self->m_error.clear();
        } catch (const std::exception &e) {
            // The failure of an overtaken request is dropped as well, or it would put an error on
            // a newer view.
            if (!self || self->m_generation != generation)
                co_return;
            self->m_error = core::friendlyError(e);
        }
        Q_EMIT self->changed();
    };
    core::detach(run(this, m_board, m_period, m_sport, generation), lcChallenges(),
                 "load the leaderboard");
}

void ActivityLeaderboardState::choosePeriod(const QString &period)
{
    // The choice is announced before the request, so the view can mark it at once while the old
    // entries stay until the answer comes. chooseBoard() and chooseSport() work alike.
    m_period = period;
    Q_EMIT changed();
    load();
}

void ActivityLeaderboardState::chooseBoard(const QString &board)
{
    // Holds until the answer arrives, when load() overwrites it with the board id found there.
    m_board = board;
    Q_EMIT changed();
    load();
}

void ActivityLeaderboardState::chooseSport(const QString &sport)
{
    m_sport = sport;
    Q_EMIT changed();
    load();
}

} // namespace velto::activity

#include "moc_activity_challenges.cpp"
