/*
 * Sends the engagement and games requests and turns their answers into records. The network calls
 * are coroutines that build an address or query, await m_api and parse the answer before
 * returning; reportSeen() catches standard exceptions, while the other calls let them pass to
 * whoever awaits. The state kept between calls is the engagement context, cached for a limited
 * time and tied to the user who loaded it. Callers reach the object through instance(), which
 * setInstance() can redirect. Coroutine arguments are taken by value, since the caller's own
 * objects may be gone when the request ends.
 */
#include "features/engagement/engage_api.h"

#include "core/api/vov_oda.h"
#include "core/async.h"
#include "core/auth/auth_controller.h"
#include "core/clock.h"
#include "core/json_text.h"
#include "core/session_scope.h"
#include "features/engagement/engage_json.h"
#include "features/engagement/engage_log.h"

#include <QUrlQuery>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::engage {

namespace {

EngageApi *g_override = nullptr;

// One data segment as a URI component. A name of dots only would be read as this folder or the
// parent (a vote for poll ".." would reach another resource), so it is kept one literal segment.
QString dataSegment(const QString &value)
{
    // The empty check comes first because an empty text has 0 dots and length 0 and would
    // otherwise match. "v1.2" has one dot among four characters and takes the ordinary encoding.
    if (!value.isEmpty() && value.count(u'.') == value.size())
        return core::pathSegment(value);
    return uriComponent(value);
}

// "/engage/<segments…>" with every data segment percent-encoded as a URI component.
QString joinPath(const QStringList &segments)
{
    QString result;
    bool literal = true;
    for (const QString &segment : segments) {
        // Segments alternate between fixed text and data, starting with fixed text:
        // "engage/polls", "7", "vote" give "/engage/polls/7/vote". Callers must keep this order,
        // because a fixed part in a data place would have its slashes encoded, and data in a fixed
        // place would not be encoded at all.
        result += u'/' + (literal ? segment : dataSegment(segment));
        literal = !literal;
    }
    return result;
}

// {key: value}; built outside the coroutines, where GCC 12 mishandles brace-initialised JSON.
Json member(const char *key, Json value)
{
    Json object = Json::object();
    object[key] = std::move(value);
    return object;
}

template <typename... Segments>
QString path(const Segments &...segments)
{
    return joinPath(QStringList{QString(segments)...});
}

Json strings(const QStringList &texts)
{
    Json list = Json::array();
    for (const QString &text : texts)
        list.push_back(core::utf8(text));
    return list;
}

} // namespace

EngageApi::EngageApi(core::VovOda &api) : m_api(api) {}

// The shared object is made on the first call that finds no override and is never deleted, so the
// pointer captured by the session callback stays valid. The static initialiser runs once, which
// also keeps the callback from being added twice.
EngageApi &EngageApi::instance()
{
    if (g_override)
        return *g_override;
    static EngageApi *api = [] {
        auto *made = new EngageApi(core::VovOda::instance());
        // The context belongs to one user: it goes with their session.
        core::SessionScope::instance().add(u"engage context"_s, [made] { made->clearContext(); });
        return made;
    }();
    return *api;
}

// Passing null brings back the shared object. The caller keeps ownership and must keep api alive
// while it is set.
void EngageApi::setInstance(EngageApi *api)
{
    g_override = api;
}

// Empty when nobody is signed in, so two signed-out moments compare as the same user.
QString EngageApi::userKey() const
{
    const auto &me = core::AuthController::instance().me();
    return me ? me->user.sub : QString();
}

// Answers without a request and, unlike context(), does not look at the age of the entry; it
// refuses one that was loaded for another user.
std::optional<EngageContext> EngageApi::cachedContext() const
{
    if (m_contextUser != userKey())
        return std::nullopt;
    return m_context;
}

void EngageApi::clearContext()
{
    m_context.reset();
    m_contextAt = {};
    m_contextUser.clear();
}

QCoro::Task<EngageContext> EngageApi::context()
{
    const QString user = userKey();
    const QDateTime now = core::Clock::instance().now();
    // An entry is reused for the same user and for less than kContextSeconds. The last test covers
    // a clock set back: cached at 10:00 and read at 09:00, the age is -3600 seconds, which would
    // pass the limit and keep the entry for too long.
    if (m_context && m_contextUser == user && m_contextAt.isValid() &&
        m_contextAt.secsTo(now) < kContextSeconds && m_contextAt <= now) {
        // A copy: co_return of a non-const lvalue picks the task's moving overload, which would
        // empty the cache for the next caller (no templates, no audiences, no "me").
        const EngageContext cached = *m_context;
        co_return cached;
    }
    const Json answer = co_await m_api.get(u"/engage/context"_s);
    EngageContext fresh = EngageContext::fromJson(answer);
    // A sign-out while the request ran leaves nothing of the old user behind.
    if (userKey() == user) {
        m_context = fresh;
        // Reads the clock again so that the age counts from the arrival of the answer and not from
        // the start of the request.
        m_contextAt = core::Clock::instance().now();
        m_contextUser = user;
    }
    co_return fresh;
}

QCoro::Task<EngageMe> EngageApi::me()
{
    co_return EngageMe::fromJson(co_await m_api.get(u"/engage/me"_s));
}

QCoro::Task<QList<EPerson>> EngageApi::people(QString q)
{
    QUrlQuery query;
    query.addQueryItem(u"q"_s, q);
    query.addQueryItem(u"limit"_s, u"30"_s);
    const Json answer = co_await m_api.get(u"/engage/people"_s, query);
    QList<EPerson> people;
    // The list is a temporary held for the whole loop, so its persons can be moved out. Those
    // without a sub are left out.
    for (EPerson &person : EPerson::list(at(answer, "people")))
        if (!person.sub.isEmpty())
            people.append(std::move(person));
    co_return people;
}

QCoro::Task<QList<BadgeEntry>> EngageApi::refresh()
{
    // The awaited answer is a temporary that lives until the end of this full expression, and the
    // list is built before that. Splitting the line means keeping the answer in a variable of its
    // own.
    co_return BadgeEntry::list(at(co_await m_api.post(u"/engage/refresh"_s), "newBadges"));
}

QCoro::Task<BadgeShelf> EngageApi::badges(QString sub)
{
    QUrlQuery query;
    // Without a sub the parameter is left out altogether instead of being sent empty.
    if (!sub.isEmpty())
        query.addQueryItem(u"sub"_s, sub);
    co_return BadgeShelf::fromJson(co_await m_api.get(u"/engage/badges"_s, query));
}

QCoro::Task<> EngageApi::markSeen(QStringList ids)
{
    // With nothing to mark, no request is made.
    if (ids.isEmpty())
        co_return;
    Json body = Json::object();
    body["ids"] = strings(ids);
    co_await m_api.post(u"/engage/badges/seen"_s, std::move(body));
}

QCoro::Task<Prefs> EngageApi::prefs()
{
    co_return Prefs::fromJson(co_await m_api.get(u"/engage/prefs"_s));
}

QCoro::Task<Prefs> EngageApi::updatePrefs(Json changes)
{
    co_return Prefs::fromJson(co_await m_api.put(u"/engage/prefs"_s, std::move(changes)));
}

QCoro::Task<Json> EngageApi::sendKudos(Json body)
{
    co_return co_await m_api.post(u"/engage/kudos"_s, std::move(body));
}

QCoro::Task<KudosPage> EngageApi::kudos(QString scope, std::optional<QString> before)
{
    QUrlQuery query;
    query.addQueryItem(u"scope"_s, scope);
    query.addQueryItem(u"limit"_s, u"20"_s);
    if (before)
        query.addQueryItem(u"before"_s, *before);
    const Json answer = co_await m_api.get(u"/engage/kudos"_s, query);
    KudosPage page;
    page.hasMore = jbool(at(answer, "hasMore"));
    page.items = Kudos::list(at(answer, "kudos"));
    co_return page;
}

QCoro::Task<Kudos> EngageApi::kudosOne(QString id)
{
    co_return Kudos::fromJson(at(co_await m_api.get(path(u"engage/kudos"_s, id)), "kudos"));
}

QCoro::Task<KudosHighlights> EngageApi::highlights(QString month)
{
    QUrlQuery query;
    query.addQueryItem(u"month"_s, month);
    co_return KudosHighlights::fromJson(co_await m_api.get(u"/engage/kudos/highlights"_s, query));
}

QCoro::Task<CelebrationsData> EngageApi::celebrations(int days)
{
    QUrlQuery query;
    query.addQueryItem(u"days"_s, QString::number(days));
    co_return CelebrationsData::fromJson(co_await m_api.get(u"/engage/celebrations"_s, query));
}

QCoro::Task<QList<Greeting>> EngageApi::greetings()
{
    const Json answer = co_await m_api.get(u"/engage/celebrations/greetings"_s);
    QList<Greeting> list;
    for (const Json &map : jmaps(at(answer, "greetings")))
        list.append(Greeting::fromJson(map));
    co_return list;
}

QCoro::Task<Json> EngageApi::greet(Json body)
{
    co_return co_await m_api.post(u"/engage/celebrations/greet"_s, std::move(body));
}

QCoro::Task<LbMeta> EngageApi::leaderboards()
{
    co_return LbMeta::fromJson(co_await m_api.get(u"/engage/leaderboards"_s));
}

QCoro::Task<LbResult> EngageApi::leaderboard(QString board, std::optional<QString> metric,
                                             std::optional<QString> week)
{
    QUrlQuery query;
    if (metric)
        query.addQueryItem(u"metric"_s, *metric);
    if (week)
        query.addQueryItem(u"week"_s, *week);
    // board is encoded as a data segment, as it comes from the caller; metric and week are sent
    // only when set, which leaves the choice to the server otherwise.
    co_return LbResult::fromJson(co_await m_api.get(path(u"engage/leaderboards"_s, board), query));
}

QCoro::Task<QList<Poll>> EngageApi::polls(QString status, std::optional<QString> conversation)
{
    QUrlQuery query;
    query.addQueryItem(u"status"_s, status);
    if (conversation)
        query.addQueryItem(u"conversation"_s, *conversation);
    co_return Poll::list(at(co_await m_api.get(u"/engage/polls"_s, query), "polls"));
}

QCoro::Task<QList<Poll>> EngageApi::pinnedPolls()
{
    co_return Poll::list(at(co_await m_api.get(u"/engage/polls/pinned"_s), "polls"));
}

QCoro::Task<Poll> EngageApi::poll(QString id)
{
    co_return Poll::fromJson(at(co_await m_api.get(path(u"engage/polls"_s, id)), "poll"));
}

QCoro::Task<Poll> EngageApi::createPoll(Json body)
{
    co_return Poll::fromJson(at(co_await m_api.post(u"/engage/polls"_s, std::move(body)), "poll"));
}

QCoro::Task<Poll> EngageApi::updatePoll(QString id, Json changes)
{
    co_return Poll::fromJson(
        at(co_await m_api.patch(path(u"engage/polls"_s, id), std::move(changes)), "poll"));
}

QCoro::Task<Json> EngageApi::deletePoll(QString id)
{
    co_return co_await m_api.del(path(u"engage/polls"_s, id));
}

QCoro::Task<Poll> EngageApi::vote(QString id, QList<qint64> options, std::optional<QString> other)
{
    // An array from the start, so that a vote with free text alone sends [] for the options and
    // not null.
    Json chosen = Json::array();
    for (const qint64 index : options)
        chosen.push_back(index);
    Json body = member("options", chosen);
    // Blank text is left out of the body and other text is sent trimmed: " Bakso " goes out as
    // "Bakso".
    if (other && !other->trimmed().isEmpty())
        body["other"] = core::utf8(other->trimmed());
    co_return Poll::fromJson(
        at(co_await m_api.post(path(u"engage/polls"_s, id, u"vote"_s), std::move(body)), "poll"));
}

QCoro::Task<Poll> EngageApi::retractVote(QString id)
{
    co_return Poll::fromJson(
        at(co_await m_api.del(path(u"engage/polls"_s, id, u"vote"_s)), "poll"));
}

QCoro::Task<Poll> EngageApi::closePoll(QString id)
{
    co_return Poll::fromJson(
        at(co_await m_api.post(path(u"engage/polls"_s, id, u"close"_s)), "poll"));
}

QCoro::Task<qint64> EngageApi::remindPoll(QString id)
{
    co_return jint(at(co_await m_api.post(path(u"engage/polls"_s, id, u"remind"_s)), "sent"));
}

QCoro::Task<Poll> EngageApi::moderateOther(QString id, QString entryId, bool hidden)
{
    // Poll "7" and entry "3" give "/engage/polls/7/other/3"; fixed and data parts alternate as
    // joinPath() needs.
    co_return Poll::fromJson(
        at(co_await m_api.post(path(u"engage/polls"_s, id, u"other"_s, entryId),
                               member("hidden", hidden)),
           "poll"));
}

QString EngageApi::pollExportPath(const QString &id, const QString &format)
{
    // The query is part of a fixed segment, because encoding it as data would turn "?" and "="
    // into plain characters of the path. So format is added as given and must need no encoding.
    // Only the address is built; nothing is requested.
    return path(u"engage/polls"_s, id, u"export?format="_s + format);
}

QCoro::Task<QList<EngageEvent>> EngageApi::events(QString range, std::optional<QString> month)
{
    QUrlQuery query;
    // A month takes the place of the range; when both are given, range is ignored.
    if (month)
        query.addQueryItem(u"month"_s, *month);
    else
        query.addQueryItem(u"range"_s, range);
    co_return EngageEvent::list(at(co_await m_api.get(u"/engage/events"_s, query), "events"));
}

QCoro::Task<EngageEvent> EngageApi::event(QString id)
{
    co_return EngageEvent::fromJson(at(co_await m_api.get(path(u"engage/events"_s, id)), "event"));
}

QCoro::Task<EngageEvent> EngageApi::createEvent(Json body)
{
    co_return EngageEvent::fromJson(
        at(co_await m_api.post(u"/engage/events"_s, std::move(body)), "event"));
}

QCoro::Task<EngageEvent> EngageApi::updateEvent(QString id, Json body)
{
    co_return EngageEvent::fromJson(
        at(co_await m_api.patch(path(u"engage/events"_s, id), std::move(body)), "event"));
}

QCoro::Task<EngageEvent> EngageApi::rsvp(QString id, QString status)
{
    co_return EngageEvent::fromJson(at(co_await m_api.post(path(u"engage/events"_s, id, u"rsvp"_s),
                                                           member("status", core::utf8(status))),
                                       "event"));
}

QCoro::Task<EngageEvent> EngageApi::cancelEvent(QString id, QString reason)
{
    Json body = Json::object();
    if (!reason.isEmpty())
        body["reason"] = core::utf8(reason);
    co_return EngageEvent::fromJson(at(
        co_await m_api.post(path(u"engage/events"_s, id, u"cancel"_s), std::move(body)), "event"));
}

QCoro::Task<CheckinCode> EngageApi::checkinCode(QString id)
{
    const Json answer = co_await m_api.get(path(u"engage/events"_s, id, u"checkin-code"_s));
    const Json &payload = at(answer, "payload");
    CheckinCode code;
    code.code = jstr(at(answer, "code"));
    code.expiresAt = jopt(at(answer, "expiresAt"));
    // When payload is null, the url of the answer is used in its place.
    code.payload = payload.is_null() ? jstr(at(answer, "url")) : jstr(payload);
    co_return code;
}

QCoro::Task<std::optional<EngageEvent>> EngageApi::checkin(QString eventId, QString code)
{
    const Json answer = co_await m_api.post(path(u"engage/events"_s, eventId, u"checkin"_s),
                                            member("code", core::utf8(code)));
    // The request can succeed without bringing the event back; the caller then gets no value and
    // must load the event itself if it needs it.
    if (!at(answer, "event").is_object())
        co_return std::nullopt;
    co_return EngageEvent::fromJson(at(answer, "event"));
}

QCoro::Task<std::optional<EngageEvent>> EngageApi::checkinPerson(QString eventId, QString sub)
{
    // The sub is the last data segment and no body is sent, whereas checkin() posts a code to the
    // address without it.
    const Json answer = co_await m_api.post(path(u"engage/events"_s, eventId, u"checkin"_s, sub));
    if (!at(answer, "event").is_object())
        co_return std::nullopt;
    co_return EngageEvent::fromJson(at(answer, "event"));
}

QCoro::Task<TournamentList> EngageApi::tournaments(QString status)
{
    QUrlQuery query;
    query.addQueryItem(u"status"_s, status);
    const Json answer = co_await m_api.get(u"/games/tournaments"_s, query);
    TournamentList list;
    list.canManage = jbool(at(answer, "canManage"));
    // A tournament with an empty id is dropped, as no later call could address it.
    for (const Json &map : jmaps(at(answer, "tournaments")))
        if (Tournament t = Tournament::fromJson(map); !t.id.isEmpty())
            list.items.append(t);
    co_return list;
}

QCoro::Task<TournamentDetail> EngageApi::tournament(QString id)
{
    co_return TournamentDetail::fromJson(co_await m_api.get(path(u"games/tournaments"_s, id)));
}

QCoro::Task<Json> EngageApi::joinTournament(QString id)
{
    co_return co_await m_api.post(path(u"games/tournaments"_s, id, u"join"_s));
}

QCoro::Task<Json> EngageApi::leaveTournament(QString id)
{
    co_return co_await m_api.del(path(u"games/tournaments"_s, id, u"join"_s));
}

QCoro::Task<MatchRoom> EngageApi::matchRoom(QString id, std::optional<QString> matchId)
{
    // Match "5" in tournament "9" gives "/games/tournaments/9/matches/5/room"; without a match id
    // the address is "/games/tournaments/9/room".
    const QString address =
        matchId ? path(u"games/tournaments"_s, id, u"matches"_s, *matchId, u"room"_s)
                : path(u"games/tournaments"_s, id, u"room"_s);
    const Json answer = co_await m_api.post(address);
    MatchRoom room;
    room.gameId = jstr(at(answer, "gameId"));
    room.roomCode = jstr(at(answer, "roomCode"));
    co_return room;
}

QCoro::Task<QuizBank> EngageApi::quizQuestions(QString category, QString q)
{
    QUrlQuery query;
    // Empty filters are left out of the query, so two empty arguments ask for the bank unfiltered.
    if (!category.isEmpty())
        query.addQueryItem(u"category"_s, category);
    if (!q.isEmpty())
        query.addQueryItem(u"q"_s, q);
    const Json answer = co_await m_api.get(u"/games/admin/quiz/questions"_s, query);
    QuizBank bank;
    bank.categories = jstrs(at(answer, "categories"));
    for (const Json &map : jmaps(at(answer, "questions")))
        if (QuizQuestion question = QuizQuestion::fromJson(map); !question.id.isEmpty())
            bank.items.append(question);
    co_return bank;
}

QCoro::Task<Json> EngageApi::createQuestion(Json body)
{
    co_return co_await m_api.post(u"/games/admin/quiz/questions"_s, std::move(body));
}

QCoro::Task<Json> EngageApi::updateQuestion(QString id, Json body)
{
    co_return co_await m_api.put(path(u"games/admin/quiz/questions"_s, id), std::move(body));
}

QCoro::Task<Json> EngageApi::deleteQuestion(QString id)
{
    co_return co_await m_api.del(path(u"games/admin/quiz/questions"_s, id));
}

// Starts the request without waiting for its result; the caller learns neither success nor
// failure.
void reportSeen(const QStringList &ids)
{
    // The list is a parameter and not a capture: a coroutine copies its parameters into its own
    // frame, while captures live in the lambda object, which is gone once reportSeen() returns.
    auto run = [](QStringList list) -> QCoro::Task<> {
        // No caller awaits this task, so a failure has to end here, as a debug line.
        try {
            co_await EngageApi::instance().markSeen(list);
        } catch (const std::exception &e) {
            qCDebug(lcEngage) << "seen mark failed:" << e.what();
        }
    };
    core::detach(run(ids), lcEngage(), "engage seen");
}

} // namespace velto::engage
