/*
 * Backs two parts of the games screen: the daily missions card and the league sheet. Both keep the
 * server's last answer as raw JSON, and their getters rebuild the texts and rows from it on each
 * read, so the one changed signal is enough to refresh everything. Requests run as detached
 * coroutines that hold the state through a QPointer and end in apply() or in a failure mark. The
 * card keeps its old answer when a reload fails, while the league empties itself before each load
 * and numbers its loads to drop late answers.
 */
#include "features/games/game_challenge.h"

#include "core/api/api_exception.h"
#include "core/async.h"
#include "core/json_text.h"
#include "features/engagement/engage_people.h"
#include "features/games/games_api.h"
#include "features/games/games_log.h"

#include <QPointer>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::games {
namespace {

using core::Json;

// A number of the answer cut to an integer; fallback when it is not a number.
qint64 wholeOf(const Json &map, const char *key, qint64 fallback)
{
    const Json &value = core::memberOf(map, key);
    if (!value.is_number())
        return fallback;
    // Going through double treats 7 and 7.0 alike; the cut is toward zero, so 2.9 gives 2 and -2.9
    // gives -2.
    return qint64(std::trunc(value.get<double>()));
}

// A value of the answer as the server wrote it ("" when missing).
QString asSent(const Json &map, const char *key)
{
    const Json &value = core::memberOf(map, key);
    return value.is_null() ? QString() : core::textOf(value);
}

// Only a JSON true counts; a 1 or the text "true" leaves the mission open.
bool isDone(const Json &mission)
{
    const Json &done = core::memberOf(mission, "done");
    return done.is_boolean() && done.get<bool>();
}

// Copies the objects in their order and skips anything else in the list. A missing key or a value
// that is not an array gives an empty list, so callers need no check of their own.
std::vector<Json> objectsOf(const Json &answer, const char *key)
{
    std::vector<Json> found;
    const Json &list = core::memberOf(answer, key);
    if (!list.is_array())
        return found;
    for (const Json &item : list)
        if (item.is_object())
            found.push_back(item);
    return found;
}

} // namespace

DailyChallengeCardState::DailyChallengeCardState(QObject *parent) : QObject(parent) {}

std::vector<Json> DailyChallengeCardState::missionList() const
{
    return m_data ? objectsOf(*m_data, "missions") : std::vector<Json>{};
}

bool DailyChallengeCardState::shown() const
{
    return !missionList().empty();
}

bool DailyChallengeCardState::allDone() const
{
    const auto list = missionList();
    // all_of is true for an empty list, so without the first test a card with no answer would
    // claim that everything is done.
    return !list.empty() && std::all_of(list.begin(), list.end(), isDone);
}

QString DailyChallengeCardState::title() const
{
    return allDone() ? u"Misi harian tuntas!"_s : u"Misi harian"_s;
}

QString DailyChallengeCardState::line() const
{
    if (allDone())
        return u"Mantap! Kembali besok untuk misi baru."_s;
    const auto list = missionList();
    const auto done = std::count_if(list.begin(), list.end(), isDone);
    return u"%1 dari %2 selesai · reset pukul 00.00 WIB"_s.arg(done).arg(list.size());
}

int DailyChallengeCardState::streak() const
{
    return m_data ? int(wholeOf(*m_data, "streak", 0)) : 0;
}

int DailyChallengeCardState::best() const
{
    return m_data ? int(wholeOf(*m_data, "best", 0)) : 0;
}

QVariantList DailyChallengeCardState::missions() const
{
    QVariantList rows;
    for (const Json &mission : missionList())
        rows.append(missionRow(mission));
    return rows;
}

QString DailyChallengeCardState::shortNumber(qint64 n)
{
    if (n < 1000)
        return QString::number(n);
    // Whole thousands are handled apart to avoid a needless decimal: 2000 gives 2rb, not 2.0rb,
    // while 12340 goes on to give 12.3rb.
    if (n % 1000 == 0)
        return QString::number(n / 1000) + u"rb"_s;
    return QString::number(double(n) / 1000.0, 'f', 1) + u"rb"_s;
}

QVariantMap DailyChallengeCardState::missionRow(const Json &mission)
{
    const bool done = isDone(mission);
    const qint64 target = wholeOf(mission, "target", 1);
    const qint64 progress = wholeOf(mission, "progress", 0);
    // Progress past the target is capped for the bar and the spoken label: 5 of 3 reads as 3 of 3.
    const qint64 shown = std::min(progress, target);
    // The test on target avoids a division by zero, and the clamp keeps negative progress from
    // giving a negative bar.
    const double fraction = target > 0 ? std::clamp(double(shown) / double(target), 0.0, 1.0) : 0.0;
    const bool score = core::stringMember(mission, "kind") == u"score";
    const QString text = core::memberText(mission, "text", QString());
    // An open score mission shows its real progress in short form, uncapped: 3200 of 2500 gives
    // 3.2rb/2.5rb. Other missions, and finished ones of any kind, show the capped number in full,
    // such as 1500/1500.
    const QString count = !done && score ? shortNumber(progress) + u'/' + shortNumber(target)
                                         : QString::number(shown) + u'/' + QString::number(target);
    return QVariantMap{
        {u"text"_s, text},
        {u"done"_s, done},
        {u"icon"_s, core::memberText(mission, "icon", u"🎯"_s)},
        {u"fraction"_s, fraction},
        {u"count"_s, count},
        {u"label"_s, text + u", "_s +
                         (done ? u"selesai"_s
                               : QString::number(shown) + u" dari "_s + QString::number(target))},
        {u"gameId"_s, core::memberText(mission, "gameId", QString())},
    };
}

void DailyChallengeCardState::apply(const Json &answer)
{
    m_data = answer;
    m_failed = false;
    Q_EMIT changed();
}

void DailyChallengeCardState::reload()
{
    // The lambda captures nothing and takes the pointer as a parameter, because parameters live in
    // the coroutine's frame while captures would die with the lambda object at the end of
    // reload().
    auto run = [](QPointer<DailyChallengeCardState> self) -> QCoro::Task<> {
        try {
            const Json answer = co_await GamesApi::instance().challenge();
            if (self)
                self->apply(answer);
        } catch (const std::exception &error) {
            qCDebug(lcGames) << "daily challenge not loaded:" << error.what();
            if (self) {
                // m_data is left alone, so an earlier answer stays on screen; without one, this
                // flag ends the placeholder and the card disappears.
                self->m_failed = true;
                Q_EMIT self->changed();
            }
        }
    };
    core::detach(run(this), lcGames(), "daily challenge");
}

GameLeagueState::GameLeagueState(QObject *parent) : QObject(parent) {}

QString GameLeagueState::rankText(int rank)
{
    switch (rank) {
    case 1:
        return u"🥇"_s;
    case 2:
        return u"🥈"_s;
    case 3:
        return u"🥉"_s;
    default:
        return QString::number(rank);
    }
}

QVariantMap GameLeagueState::me() const
{
    if (!m_data)
        return {};
    const Json &me = core::memberOf(*m_data, "me");
    if (!me.is_object())
        return {};
    // The three-argument arg() fills all places in one pass, so a percent sign in a server value
    // is not taken for a place. Rank 4 with 120 points gives "#4" and "120 poin".
    return QVariantMap{
        {u"rank"_s, u"#"_s + asSent(me, "rank")},
        {u"line"_s, u"Kamu · %1 main · %2 menang · %3 misi"_s.arg(
                        asSent(me, "plays"), asSent(me, "wins"), asSent(me, "missions"))},
        {u"points"_s, asSent(me, "points") + u" poin"_s},
    };
}

QVariantList GameLeagueState::entries() const
{
    QVariantList rows;
    if (!m_data)
        return rows;
    int position = 0;
    for (const Json &entry : objectsOf(*m_data, "entries")) {
        ++position;
        // An entry without a numeric rank takes its place in the list, counted from 1 over the
        // object entries only. Ranks the server repeats are kept, so two entries ranked 1 both get
        // the gold medal.
        const int rank = int(wholeOf(entry, "rank", position));
        const engage::EPerson person = engage::EPerson::fromJson(core::memberOf(entry, "person"));
        rows.append(QVariantMap{
            {u"rank"_s, rankText(rank)},
            {u"person"_s, person.toVariant()},
            {u"name"_s, person.name},
            {u"line"_s,
             u"%1 main · %2 menang · %3 misi"_s.arg(asSent(entry, "plays"), asSent(entry, "wins"),
                                                    asSent(entry, "missions"))},
            {u"points"_s, asSent(entry, "points")},
        });
    }
    return rows;
}

void GameLeagueState::apply(const Json &answer)
{
    m_data = answer;
    Q_EMIT changed();
}

void GameLeagueState::load(const QString &period)
{
    // Anything other than "day" falls back to "week".
    m_period = period == u"day" ? u"day"_s : u"week"_s;
    // loading() is derived from having neither data nor error, so both must be cleared before
    // changed is emitted.
    m_data.reset();
    m_error.clear();
    // Marks this load as the newest. If "week" starts as 1 and "day" follows as 2, the late answer
    // or error of 1 no longer matches and is dropped.
    const int generation = ++m_generation;
    Q_EMIT changed();
    auto run = [](QPointer<GameLeagueState> self, QString period, int generation) -> QCoro::Task<> {
        QString error;
        try {
            const Json answer = co_await GamesApi::instance().league(period);
            if (self && self->m_generation == generation)
                self->apply(answer);
            co_return;
        } catch (const core::ApiException &failure) {
            error = failure.message();
        } catch (const std::exception &) {
            error = u"Liga belum bisa dimuat."_s;
        }
        if (!self || self->m_generation != generation)
            co_return;
        // An empty message would leave loading() true for good, so the general text stands in for
        // it.
        self->m_error = error.isEmpty() ? u"Liga belum bisa dimuat."_s : error;
        Q_EMIT self->changed();
    };
    core::detach(run(this, m_period, generation), lcGames(), "league");
}

} // namespace velto::games

#include "moc_game_challenge.cpp"
