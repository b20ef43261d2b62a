/*
 * Turns JSON answers about polls, events, tournaments, leaderboards and quiz questions into plain
 * records, and derives from them what views show. Nested records are built by their own fromJson,
 * so a poll pulls in its options and free-text answers, and a tournament detail its rounds and
 * matches. Times are kept as the received text and parsed when a question such as expired() or
 * past() is asked, against one shared clock. Of these records only QuizQuestion is also written
 * back to JSON here.
 */
#include "features/engagement/engage_activities.h"

#include "core/clock.h"
#include "core/format/formatters.h"
#include "features/engagement/engage_json.h"

#include <QUrl>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::engage {

namespace {

QDateTime nowTime()
{
    return core::Clock::instance().now();
}

// An unset instant is never past, so a record without a deadline stays open. The comparison is
// strict: an instant equal to now does not count as past yet.
bool isPast(const std::optional<QDateTime> &instant)
{
    return instant && *instant < nowTime();
}

// The web map search page the event's map button opens.
QString mapSearch()
{
    return u"https://www.google.com/maps/search/?api=1&query="_s;
}

} // namespace

// position is the option's place in the received array and stands in for a missing index. A third
// option without one gets index 2, since Poll::fromJson counts from 0.
PollOption PollOption::fromJson(const Json &value, qint64 position)
{
    PollOption o;
    o.index = jint(at(value, "index"), position);
    o.text = jstr(at(value, "text"));
    o.votes = jintOpt(at(value, "votes"));
    o.pct = jdoubleOpt(at(value, "pct"));
    // An absent list stays unset, while an empty array gives a set but empty list, so a reader can
    // tell "not given" from "none".
    if (const Json &voters = at(value, "voters"); voters.is_array())
        o.voters = EPerson::list(voters);
    o.isOther = jbool(at(value, "isOther"));
    return o;
}

PollOther PollOther::fromJson(const Json &value)
{
    PollOther other;
    other.mine = jopt(at(value, "mine"));
    if (const Json &answers = at(value, "answers"); answers.is_array()) {
        QList<PollOtherAnswer> list;
        for (const Json &map : jmaps(answers))
            list.append({jstr(at(map, "text")), jint(at(map, "count"))});
        other.answers = list;
    }
    if (const Json &entries = at(value, "entries"); entries.is_array()) {
        QList<PollOtherEntry> list;
        for (const Json &map : jmaps(entries))
            list.append({jstr(at(map, "id")), jstr(at(map, "text")), jstr(at(map, "createdAt")),
                         jbool(at(map, "hidden")), EPerson::opt(at(map, "person"))});
        other.entries = list;
    }
    return other;
}

Poll Poll::fromJson(const Json &value)
{
    const Json map = jmap(value);
    Poll p;
    p.id = jstr(at(map, "id"));
    p.question = jstr(at(map, "question"));
    p.description = jstr(at(map, "description"));
    p.createdAt = jstr(at(map, "createdAt"));
    if (const Json &options = at(map, "options"); options.is_array()) {
        qint64 position = 0;
        for (const Json &element : options)
            p.options.append(PollOption::fromJson(element, position++));
    }
    p.multi = jbool(at(map, "multi"));
    p.anonymous = jbool(at(map, "anonymous"));
    p.closed = jbool(at(map, "closed"));
    p.canManage = jbool(at(map, "canManage"));
    p.resultsVisible = jbool(at(map, "resultsVisible"));
    p.deadline = jopt(at(map, "deadline"));
    p.conversationId = jopt(at(map, "conversationId"));
    p.audience = Audience::opt(at(map, "audience"));
    p.creator = EPerson::fromJson(at(map, "creator"));
    p.totalVotes = jintOpt(at(map, "totalVotes"));
    p.voterCount = jint(at(map, "voterCount"));
    p.myVotes = jints(at(map, "myVotes"));
    p.allowChange = jboolUnlessFalse(at(map, "allowChange"));
    p.locked = jbool(at(map, "locked"));
    p.resultsVisibility = jstr(at(map, "resultsVisibility"), p.resultsVisibility);
    p.otherIndex = jintOpt(at(map, "otherIndex"));
    if (const Json &other = at(map, "other"); other.is_object())
        p.other = PollOther::fromJson(other);
    p.campaign = jbool(at(map, "campaign"));
    p.pinned = jbool(at(map, "pinned"));
    p.canExport = jbool(at(map, "canExport"));
    p.chatMessageId = jopt(at(map, "chatMessageId"));
    return p;
}

QList<Poll> Poll::list(const Json &value)
{
    return recordsWithIds<Poll>(value);
}

bool Poll::expired() const
{
    return closed || isPast(parseTime(deadline));
}

QVariantMap Poll::toVariant() const
{
    QStringList chips;
    for (const PollOption &o : options)
        if (!o.isOther && chips.size() < 3)
            chips.append(o.text);
    // Counts all options that got no chip, the free-text one included: five options, one of them
    // free-text, give 3 chips and 2 more. With no chips at all the map reports 0 instead of this
    // number.
    const qsizetype more = options.size() - chips.size();
    // Having voted wins over expiry, so a finished poll still shows "Sudah memilih" to a voter. An
    // expired poll without a vote gets an empty status, while its statusTone stays "warn".
    const QString status = voted()      ? u"Sudah memilih"_s
                           : !expired() ? u"Belum memilih"_s
                                        : QString();
    return {{u"id"_s, id},
            {u"question"_s, question},
            {u"creator"_s, creator.toVariant()},
            {u"pinned"_s, pinned},
            {u"status"_s, status},
            {u"statusTone"_s, voted() ? u"ok"_s : u"warn"_s},
            {u"voterCount"_s, voterCount},
            {u"deadlineText"_s, pollDeadlineText(*this)},
            {u"audience"_s, audience ? QVariant(audience->toVariant()) : QVariant()},
            {u"anonymous"_s, anonymous},
            {u"multi"_s, multi},
            {u"allowChange"_s, allowChange},
            {u"chips"_s, chips},
            {u"moreOptions"_s, chips.isEmpty() ? 0 : more}};
}

// The order of the checks matters, since later branches rely on earlier ones having returned: the
// hour text at the end is right only because elapsed, under an hour and a day or more are already
// handled.
QString pollDeadlineText(const Poll &poll)
{
    if (poll.closed)
        return u"Ditutup"_s;
    const auto deadline = parseTime(poll.deadline);
    if (!deadline)
        return u"Tanpa batas waktu"_s;
    // Milliseconds, negative once the deadline has passed. Exactly 0 is not yet elapsed, which
    // agrees with the strict comparison in isPast().
    const qint64 left = nowTime().msecsTo(*deadline);
    if (left < 0)
        return u"Berakhir"_s;
    constexpr qint64 hour = 3600LL * 1000;
    // Division drops the remainder: 90 minutes are 5,400,000 ms, so hours is 1 and the text says
    // "1 jam". With 59,999 ms left, hours is 0 and the minute text says 0.
    const qint64 hours = left / hour;
    if (hours < 1)
        return u"Berakhir "_s + QString::number(left / 60000) + u" menit lagi"_s;
    // From exactly 24 hours on the date is shown; 23 hours and 59 minutes still read "23 jam".
    if (left / (24 * hour) >= 1)
        return u"Sampai "_s + core::formatDate(*poll.deadline, true);
    return u"Berakhir "_s + QString::number(hours) + u" jam lagi"_s;
}

EventCounts EventCounts::fromJson(const Json &value)
{
    // Filled by position, so the order must follow the fields of the struct: all four are qint64
    // and a swap would still compile.
    return {jint(at(value, "going")), jint(at(value, "maybe")), jint(at(value, "waitlist")),
            jint(at(value, "checkedIn"))};
}

EngageEvent EngageEvent::fromJson(const Json &value)
{
    const Json map = jmap(value);
    EngageEvent e;
    e.id = jstr(at(map, "id"));
    e.title = jstr(at(map, "title"), e.title);
    e.description = jstr(at(map, "description"));
    e.kind = jstr(at(map, "kind"), e.kind);
    e.startsAt = jstr(at(map, "startsAt"));
    e.location = jstr(at(map, "location"));
    e.endsAt = jopt(at(map, "endsAt"));
    e.mapUrl = jopt(at(map, "mapUrl"));
    e.signupDeadline = jopt(at(map, "signupDeadline"));
    e.conversationId = jopt(at(map, "conversationId"));
    e.cancelReason = jopt(at(map, "cancelReason"));
    e.myRsvp = jopt(at(map, "myRsvp"));
    e.lat = jdoubleOpt(at(map, "lat"));
    e.lng = jdoubleOpt(at(map, "lng"));
    e.capacity = jintOpt(at(map, "capacity"));
    e.audience = Audience::opt(at(map, "audience"));
    e.organizer = EPerson::fromJson(at(map, "organizer"));
    // The totals come from an object of their own and are not counted from the attendee lists read
    // further down.
    e.counts = EventCounts::fromJson(at(map, "counts"));
    e.myCheckedIn = jbool(at(map, "myCheckedIn"));
    e.canManage = jbool(at(map, "canManage"));
    e.cancelled = jbool(at(map, "cancelled"));
    e.reminders = jints(at(map, "reminders"));
    const Json &attendees = at(map, "attendees");
    e.going = EPerson::list(at(attendees, "going"));
    e.maybe = EPerson::list(at(attendees, "maybe"));
    e.waitlist = EPerson::list(at(attendees, "waitlist"));
    return e;
}

QList<EngageEvent> EngageEvent::list(const Json &value)
{
    return recordsWithIds<EngageEvent>(value);
}

std::optional<QDateTime> EngageEvent::start() const
{
    return parseTime(startsAt);
}

std::optional<QDateTime> EngageEvent::end() const
{
    return parseTime(endsAt);
}

// Without a usable end the event is taken to last three hours from its start: one starting at
// 09:00 is past after 12:00. With neither time it is never past. The cancelled flag plays no part.
bool EngageEvent::past() const
{
    auto until = end();
    if (!until)
        if (const auto from = start())
            until = from->addSecs(3 * 3600);
    return isPast(until);
}

bool EngageEvent::signupClosed() const
{
    return isPast(parseTime(signupDeadline));
}

// Tries the given link, then the coordinates, then the place name. A link that fails its checks
// falls through to the next source instead of ending the search; with no source left, nothing is
// returned.
std::optional<QString> EngageEvent::mapLink() const
{
    // The link is outside text: only a real web address with a host is opened, never a scheme
    // that merely begins with the same letters.
    if (mapUrl) {
        const QUrl url(mapUrl->trimmed(), QUrl::StrictMode);
        if (url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") &&
            !url.host().isEmpty())
            return url.toString(QUrl::FullyEncoded);
    }
    // The optionals are tested and not the numbers, so a latitude or longitude of 0 is accepted.
    // Both must be set.
    if (lat && lng)
        return mapSearch() + jstr(Json(*lat)) + u',' + jstr(Json(*lng));
    // A place name may hold spaces or "&", which would break up the query value unless encoded.
    if (!location.isEmpty())
        return mapSearch() + uriComponent(location);
    return std::nullopt;
}

Tournament Tournament::fromJson(const Json &value)
{
    const Json map = jmap(value);
    Tournament t;
    t.id = jstr(at(map, "id"));
    t.gameId = jstr(at(map, "gameId"));
    // Falls back in two steps: the game's name, then its id, then the struct's own "Permainan".
    t.gameName = jstr(at(map, "gameName"), jstr(at(map, "gameId"), t.gameName));
    t.name = jstr(at(map, "name"), t.name);
    t.format = jstr(at(map, "format"), t.format);
    t.status = jstr(at(map, "status"), t.status);
    t.rules = jstr(at(map, "rules"));
    t.signupDeadline = jopt(at(map, "signupDeadline"));
    t.endsAt = jopt(at(map, "endsAt"));
    t.maxPlayers = jint(at(map, "maxPlayers"));
    t.players = jint(at(map, "players"));
    t.joined = jbool(at(map, "joined"));
    t.champion = EPerson::opt(at(map, "champion"));
    return t;
}

TMatch TMatch::fromJson(const Json &value)
{
    TMatch m;
    m.id = jstr(at(value, "id"));
    m.status = jstr(at(value, "status"), m.status);
    m.a = EPerson::opt(at(value, "a"));
    m.b = EPerson::opt(at(value, "b"));
    m.winner = jopt(at(value, "winner"));
    m.mine = jbool(at(value, "mine"));
    return m;
}

std::optional<TMatch> TMatch::opt(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    return fromJson(value);
}

TRound TRound::fromJson(const Json &value)
{
    TRound r;
    // Without a label the round number makes one: round 3 gives "Babak 3".
    r.label = jstr(at(value, "label"), u"Babak "_s + QString::number(jint(at(value, "round"))));
    r.deadline = jopt(at(value, "deadline"));
    for (const Json &map : jmaps(at(value, "matches")))
        r.matches.append(TMatch::fromJson(map));
    return r;
}

TournamentDetail TournamentDetail::fromJson(const Json &object)
{
    TournamentDetail d;
    d.tournament = Tournament::fromJson(at(object, "tournament"));
    d.participants = EPerson::list(at(object, "participants"));
    for (const Json &map : jmaps(at(object, "rounds")))
        d.rounds.append(TRound::fromJson(map));
    // Filled by position in the field order of TStanding. The four numbers share a type, so a
    // changed order would compile and mix up the columns.
    for (const Json &map : jmaps(at(object, "standings")))
        d.standings.append({EPerson::fromJson(at(map, "person")), jint(at(map, "played")),
                            jint(at(map, "points")), jint(at(map, "rank")), jint(at(map, "wins"))});
    d.myNextMatch = TMatch::opt(at(object, "myNextMatch"));
    return d;
}

LbBoard LbBoard::fromJson(const Json &value)
{
    LbBoard b;
    b.id = jstr(at(value, "id"));
    b.title = jstr(at(value, "title"), b.id);
    return b;
}

LbMeta LbMeta::fromJson(const Json &object)
{
    LbMeta meta;
    // Boards and metrics with an empty id are dropped, since the id is what a leaderboard is later
    // asked for by. Points rules carry no id and skip this check.
    for (const Json &map : jmaps(at(object, "boards")))
        if (LbBoard board = LbBoard::fromJson(map); !board.id.isEmpty())
            meta.boards.append(board);
    for (const Json &map : jmaps(at(object, "metrics"))) {
        const QString id = jstr(at(map, "id"));
        if (!id.isEmpty())
            meta.metrics.append({id, jstr(at(map, "label"), id)});
    }
    for (const Json &map : jmaps(at(object, "pointsRules")))
        meta.pointsRules.append(
            {jstr(at(map, "kind")), jstr(at(map, "label")), jint(at(map, "points"))});
    meta.optedOut = jbool(at(object, "optedOut"));
    return meta;
}

LbEntry LbEntry::fromJson(const Json &value)
{
    LbEntry e;
    e.rank = jint(at(value, "rank"));
    e.value = jint(at(value, "value"));
    e.person = EPerson::fromJson(at(value, "person"));
    e.me = jbool(at(value, "me"));
    // A value that is neither number nor string counts as 0 but keeps its key, so {"x": 5, "y":
    // null} gives 5 for x and 0 for y.
    if (const Json &breakdown = at(value, "breakdown"); breakdown.is_object())
        for (auto it = breakdown.begin(); it != breakdown.end(); ++it)
            e.breakdown.append({QString::fromStdString(it.key()),
                                it->is_number() || it->is_string() ? jint(*it) : 0});
    return e;
}

LbResult LbResult::fromJson(const Json &object)
{
    LbResult r;
    r.weekLabel = jopt(at(at(object, "week"), "label"));
    for (const Json &map : jmaps(at(object, "entries")))
        r.entries.append(LbEntry::fromJson(map));
    // Rank and value stay unset without this object, which a reader must tell apart from a rank or
    // value of 0.
    if (const Json &me = at(object, "me"); me.is_object()) {
        r.myRank = jintOpt(at(me, "rank"));
        r.myValue = jintOpt(at(me, "value"));
    }
    r.optedOut = jbool(at(object, "optedOut"));
    r.participants = jint(at(object, "participants"));
    return r;
}

QuizQuestion QuizQuestion::fromJson(const Json &value)
{
    QuizQuestion q;
    q.id = jstr(at(value, "id"));
    q.category = jstr(at(value, "category"), q.category);
    q.question = jstr(at(value, "question"));
    q.explanation = jstr(at(value, "explanation"));
    q.options = jstrs(at(value, "options"));
    q.answer = jint(at(value, "answer"));
    // Kept within 1 to 3 whatever arrives: 0 becomes 1, 7 becomes 3, and a missing value starts as
    // 1.
    q.difficulty = std::clamp<qint64>(jint(at(value, "difficulty"), 1), 1, 3);
    q.active = jboolUnlessFalse(at(value, "active"));
    const Json &author = at(value, "createdBy");
    q.createdBy = author.is_object() ? jopt(at(author, "name")) : jopt(author);
    q.createdAt = jopt(at(value, "createdAt"));
    return q;
}

// Writes the content of the question. id, createdBy and createdAt are left out, so an update has
// to carry the id in its address.
Json QuizQuestion::toJson() const
{
    // Starts as an array so that a question without options sends [] and not null. The local hides
    // the member of the same name, hence this-> in the loop.
    Json options = Json::array();
    for (const QString &o : this->options)
        options.push_back(o.toStdString());
    return Json{{"question", question.toStdString()},
                {"options", options},
                {"answer", answer},
                {"category", category.toStdString()},
                {"explanation", explanation.toStdString()},
                {"difficulty", difficulty},
                {"active", active}};
}

} // namespace velto::engage
