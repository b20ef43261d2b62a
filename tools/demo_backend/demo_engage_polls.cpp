/*
 * Serves the poll endpoints of the demo backend from a list held in memory, tracking the choice of
 * one user. The route handlers share that list through a shared pointer, so a vote, a close or a
 * new poll shows in the next answer. Stored polls keep the full counts, voters and free answers;
 * present() makes a copy trimmed to what the user may see, and changes go to the stored poll
 * first. POST, PATCH and DELETE below a poll's path go through manage(), which finds the poll,
 * handles voting and keeps the rest for the creator.
 */
#include "tools/demo_backend/demo_engage_polls.h"

#include "core/clock.h"
#include "tests/support/fake_backend.h"

#include <nlohmann/json.hpp>

#include <QUrl>
#include <QUrlQuery>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {

namespace {

// A poll object carries the user's own choice (myVotes, myOther) beside the public counts, so this
// state models a single viewer.
struct PollWorld
{
    Json polls = Json::array();
    Json me;
    // Numbers new polls and new free answers alike, so after entry oth_1 the next poll is
    // poll_new_2.
    int counter = 0;
};

std::string pollNow()
{
    return core::Clock::instance().now().toUTC().toString(Qt::ISODateWithMs).toStdString();
}

// Returns a pointer into w.polls so that callers can change the poll in place, or null for an
// unknown id. The pointer must not be used after a poll is inserted or the array is replaced.
Json *findPoll(PollWorld &w, const std::string &id)
{
    for (Json &p : w.polls)
        if (p.value("id", "") == id)
            return &p;
    return nullptr;
}

bool pollExpired(const Json &p)
{
    // A manual close wins over the deadline, so moving the deadline later does not reopen a poll
    // that was closed by hand.
    if (p.value("closed", false))
        return true;
    const std::string deadline = p.value("deadline", "");
    return !deadline.empty() && QDateTime::fromString(QString::fromStdString(deadline),
                                                      Qt::ISODate) < core::Clock::instance().now();
}

// The poll as the server shows it to the user: shares, what the user may see and do.
Json present(const PollWorld &w, const Json &stored)
{
    Json p = stored;
    const bool mine = p.value("creator", Json::object()).value("sub", "") == w.me.value("sub", "");
    const bool voted = !p.value("myVotes", Json::array()).empty();
    const bool closed = pollExpired(p);
    const std::string visibility = p.value("resultsVisibility", "after_vote");
    // The creator sees results at any time; for others the setting decides. With after_vote, a
    // user who has not voted gets no counts even once the poll is closed, while with after_close a
    // vote alone reveals nothing.
    const bool visible = mine || (visibility == "live") || (visibility == "after_vote" && voted) ||
                         (visibility == "after_close" && closed);
    qint64 total = 0;
    Json options = Json::array();
    const Json noOptions = Json::array();
    const Json &storedOptions = stored.contains("options") ? stored["options"] : noOptions;
    // The index is added here and not stored: it is the option's position, the number a vote sends
    // and myVotes holds.
    for (std::size_t i = 0; i < storedOptions.size(); ++i) {
        Json o = storedOptions[i];
        o["index"] = i;
        // The sum must be taken before votes is erased below. It counts choices and not people, so
        // two voters with two choices each give 4.
        total += o.value("votes", 0);
        if (o.value("isOther", false))
            p["otherIndex"] = i;
        if (!visible) {
            o.erase("votes");
            o.erase("voters");
        }
        // Anonymous polls lose the voter lists even for the creator.
        if (p.value("anonymous", false))
            o.erase("voters");
        options.push_back(std::move(o));
    }
    p["options"] = std::move(options);
    if (visible)
        p["totalVotes"] = total;
    p["resultsVisible"] = visible;
    p["canManage"] = mine;
    p["canExport"] = mine;
    p["mine"] = mine;
    p["locked"] = voted && !p.value("allowChange", true);
    Json other = Json::object();
    if (p.contains("myOther"))
        other["mine"] = p["myOther"];
    Json answers = Json::array();
    Json entries = Json::array();
    for (const Json &e : p.value("entries", Json::array())) {
        // Taken before the hidden check, so the creator still finds a hidden entry and can show it
        // again.
        if (mine)
            entries.push_back(e);
        if (e.value("hidden", false))
            continue;
        bool counted = false;
        // Texts are grouped by exact match in order of first appearance: Teh, Kopi, Teh becomes
        // Teh 2 and Kopi 1, while teh would be a group of its own.
        for (Json &a : answers)
            if (a["text"] == e["text"]) {
                a["count"] = a.value("count", 0) + 1;
                counted = true;
            }
        if (!counted)
            answers.push_back({{"text", e["text"]}, {"count", 1}});
    }
    if (visible)
        other["answers"] = answers;
    if (mine)
        other["entries"] = entries;
    p["other"] = other;
    p.erase("entries");
    p.erase("myOther");
    return p;
}

void answerPoll(PollWorld &w, const std::string &id, test::Responder &r)
{
    if (Json *p = findPoll(w, id))
        r.json(200, {{"poll", present(w, *p)}});
    else
        r.json(404, {{"error", "Polling tidak ditemukan."}});
}

// The id and the action of a path "/engage/polls/<id>[/<action>[/<entry>]]".
QStringList pollPath(const QString &path)
{
    // Splitting comes before decoding, so an encoded slash inside an id stays in its part.
    // /engage/polls/poll_demo/other/oth_3 gives poll_demo, other and oth_3.
    QStringList parts = path.mid(QStringLiteral("/engage/polls/").size()).split(u'/');
    for (QString &part : parts)
        part = QUrl::fromPercentEncoding(part.toUtf8());
    return parts;
}

// Takes back the user's whole vote: counts, voter entries, free answer and myVotes. voterCount is
// left to the callers, since a changed vote keeps the voter and a deleted one does not.
void withdraw(PollWorld &w, Json &p)
{
    for (const Json &old : p.value("myVotes", Json::array())) {
        Json &o = p["options"][old.get<int>()];
        o["votes"] = std::max(0, o.value("votes", 1) - 1);
        if (o.contains("voters")) {
            Json kept = Json::array();
            for (const Json &v : o["voters"])
                if (v.value("sub", "") != w.me.value("sub", ""))
                    kept.push_back(v);
            o["voters"] = kept;
        }
    }
    Json kept = Json::array();
    for (const Json &e : p.value("entries", Json::array()))
        if (e.value("person", Json::object()).value("sub", "") != w.me.value("sub", ""))
            kept.push_back(e);
    p["entries"] = kept;
    p.erase("myOther");
    p["myVotes"] = Json::array();
}

// Replaces the user's vote as a whole. The checks run before withdraw(), so a refused vote leaves
// the earlier one in place. With counts 3 and 5 and an earlier vote for option 0, a vote for
// option 1 gives 2 and 6, and voterCount stays.
void vote(PollWorld &w, Json &p, const Json &body, test::Responder &r)
{
    if (pollExpired(p)) {
        r.json(409, {{"error", "Polling sudah ditutup."}});
        return;
    }
    // Must be read before withdraw() empties myVotes, as it also decides below whether voterCount
    // grows.
    const bool first = p.value("myVotes", Json::array()).empty();
    if (!first && !p.value("allowChange", true)) {
        r.json(409, {{"error", "Jawabanmu sudah final."}});
        return;
    }
    // Indexes that are not integers or lie outside the options are dropped silently: with three
    // options, 1 and 9 leave just 1, which a single-choice poll accepts.
    Json chosen = Json::array();
    for (const Json &index : body.value("options", Json::array()))
        if (index.is_number_integer() && index.get<int>() >= 0 &&
            index.get<int>() < int(p["options"].size()))
            chosen.push_back(index);
    if (chosen.empty() || (!p.value("multi", false) && chosen.size() > 1)) {
        r.json(422, {{"error", "Pilihan tidak valid."}});
        return;
    }
    withdraw(w, p);
    bool other = false;
    for (const Json &index : chosen) {
        Json &o = p["options"][index.get<int>()];
        o["votes"] = o.value("votes", 0) + 1;
        if (o.contains("voters"))
            o["voters"].push_back(w.me);
        other = other || o.value("isOther", false);
    }
    // Text sent without choosing the free-text option is ignored.
    if (other && body.contains("other")) {
        p["myOther"] = body["other"];
        p["entries"].push_back({{"id", "oth_" + std::to_string(++w.counter)},
                                {"text", body["other"]},
                                {"createdAt", pollNow()},
                                {"hidden", false},
                                {"person", w.me}});
    }
    p["myVotes"] = chosen;
    if (first)
        p["voterCount"] = p.value("voterCount", 0) + 1;
    r.json(200, {{"poll", present(w, p)}});
}

Json created(PollWorld &w, const Json &body)
{
    Json options = Json::array();
    for (const Json &text : body.value("options", Json::array()))
        options.push_back({{"text", text}, {"votes", 0}, {"voters", Json::array()}});
    // Added last, so the texts sent keep their indexes.
    if (body.value("allowOther", false))
        options.push_back({{"text", "Lainnya"}, {"isOther", true}, {"votes", 0}});
    const Json audience = body.value("audience", Json::object());
    Json p = {{"id", "poll_new_" + std::to_string(++w.counter)},
              {"question", body.value("question", "")},
              {"description", body.value("description", "")},
              {"createdAt", pollNow()},
              {"creator", w.me},
              {"options", options},
              {"multi", body.value("multi", false)},
              {"anonymous", body.value("anonymous", false)},
              {"allowChange", body.value("allowChange", true)},
              {"resultsVisibility", body.value("resultsVisibility", "after_vote")},
              {"campaign", body.value("campaign", false)},
              {"pinned", body.value("campaign", false)},
              {"voterCount", 0},
              {"myVotes", Json::array()},
              {"entries", Json::array()}};
    if (body.contains("deadline"))
        p["deadline"] = body["deadline"];
    // A chat poll also gets conversationId, which the list filters by and the reminder checks, and
    // a message id made from its own, such as msg_poll_new_3. For people only their number is
    // kept, not the subs.
    if (audience.value("type", "") == "conversation") {
        p["conversationId"] = audience.value("ref", "");
        p["chatMessageId"] = "msg_" + p["id"].get<std::string>();
        p["audience"] = {
            {"type", "conversation"}, {"ref", audience.value("ref", "")}, {"label", "Chat"}};
    } else if (audience.value("type", "") == "people") {
        p["audience"] = {
            {"type", "people"},
            {"label", std::to_string(audience.value("subs", Json::array()).size()) + " orang"}};
    } else {
        p["audience"] = audience;
    }
    return p;
}

// parts holds the id, the action and, for free answers, the entry id; missing parts read as empty.
// The order matters: unknown poll first, then voting, then the creator check for the remaining
// actions.
void manage(PollWorld &w, const QString &method, const QStringList &parts, const Json &body,
            test::Responder &r)
{
    const std::string id = parts.value(0).toStdString();
    Json *p = findPoll(w, id);
    if (!p) {
        r.json(404, {{"error", "Polling tidak ditemukan."}});
        return;
    }
    const QString action = parts.value(1);
    const bool mine = present(w, *p).value("canManage", false);
    if (action == u"vote") {
        if (method == u"DELETE") {
            if (!p->value("allowChange", true)) {
                r.json(409, {{"error", "Jawabanmu sudah final."}});
                return;
            }
            // Counted down only if there was a vote, and before withdraw() clears myVotes.
            if (!p->value("myVotes", Json::array()).empty())
                (*p)["voterCount"] = std::max(0, p->value("voterCount", 1) - 1);
            withdraw(w, *p);
            answerPoll(w, id, r);
        } else {
            vote(w, *p, body, r);
        }
        return;
    }
    if (!mine) {
        r.json(403, {{"error", "Hanya pembuat polling yang bisa mengelolanya."}});
        return;
    }
    if (action == u"close") {
        (*p)["closed"] = true;
        (*p)["pinned"] = false;
        answerPoll(w, id, r);
    } else if (action == u"remind") {
        r.json(200, {{"sent", p->contains("conversationId") ? 0 : 6}});
    } else if (action == u"other") {
        // An unknown entry id changes nothing and still gets the poll back. A body without hidden
        // shows the entry again.
        for (Json &e : (*p)["entries"])
            if (e.value("id", "") == parts.value(2).toStdString())
                e["hidden"] = body.value("hidden", false);
        answerPoll(w, id, r);
    } else if (action.isEmpty() && method == u"PATCH") {
        if (body.contains("deadline"))
            (*p)["deadline"] = body["deadline"];
        answerPoll(w, id, r);
    } else if (action.isEmpty() && method == u"DELETE") {
        // Replacing the array leaves p dangling, so nothing may read the poll after the
        // assignment.
        Json kept = Json::array();
        for (const Json &q : w.polls)
            if (q.value("id", "") != id)
                kept.push_back(q);
        w.polls = kept;
        r.json(200, {{"ok", true}});
    } else {
        r.json(404, {{"error", "Tidak ditemukan."}});
    }
}

// The results as a file: CSV text, or a small workbook's bytes for "xlsx".
void exportPoll(const PollWorld &w, const QStringList &parts, const QString &format,
                test::Responder &r)
{
    Json *p = findPoll(const_cast<PollWorld &>(w), parts.value(0).toStdString());
    if (!p) {
        r.json(404, {{"error", "Polling tidak ditemukan."}});
        return;
    }
    // Texts are quoted and inner quotes doubled, so commas and quotes survive: Teh "manis" with 4
    // votes becomes "Teh ""manis""",4.
    QByteArray csv = "Pilihan,Suara\r\n";
    for (const Json &o : (*p)["options"])
        csv += "\"" + QByteArray::fromStdString(o.value("text", "")).replace("\"", "\"\"") + "\"," +
               QByteArray::number(o.value("votes", 0)) + "\r\n";
    if (format == u"xlsx")
        // A zip header first, as a workbook has; the demo does not build a whole one.
        r.bytes(200, QByteArray("PK\x03\x04", 4) + csv,
                "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
    else
        r.bytes(200, csv, "text/csv");
}

} // namespace

// Fills the world from the seed, then registers the routes. The handlers hold the shared pointer,
// which keeps the world alive after this function returns.
void installDemoEngagePolls(test::FakeBackend &backend, const Json &seed, const Json &me)
{
    auto w = std::make_shared<PollWorld>();
    w->me = me;
    for (Json p : seed) {
        if (!p.contains("entries"))
            p["entries"] = Json::array();
        if (!p.contains("createdAt"))
            p["createdAt"] = pollNow();
        w->polls.push_back(std::move(p));
    }
    backend.on(
        "GET", u"/engage/polls"_s, [w](const test::RecordedRequest &request, test::Responder r) {
            const QString status = request.query.queryItemValue(u"status"_s);
            const std::string conversation =
                request.query.queryItemValue(u"conversation"_s).toStdString();
            Json polls = Json::array();
            for (const Json &stored : w->polls) {
                const Json p = present(*w, stored);
                const bool closed = pollExpired(p);
                // A missing or unknown status gives the open polls; mine includes closed ones too.
                const bool keep = status == u"mine"     ? p.value("mine", false)
                                  : status == u"closed" ? closed
                                                        : !closed;
                if (keep && (conversation.empty() || p.value("conversationId", "") == conversation))
                    polls.push_back(p);
            }
            r.json(200, {{"polls", polls}});
        });
    backend.on("GET", u"/engage/polls/pinned"_s, [w](const auto &, test::Responder r) {
        Json polls = Json::array();
        // A pinned poll drops out as soon as the user votes, it is closed or its deadline passes.
        for (const Json &stored : w->polls)
            if (stored.value("pinned", false) && !pollExpired(stored) &&
                stored.value("myVotes", Json::array()).empty())
                polls.push_back(present(*w, stored));
        r.json(200, {{"polls", polls}});
    });
    backend.on("POST", u"/engage/polls"_s,
               [w](const test::RecordedRequest &request, test::Responder r) {
                   const Json body = request.json();
                   if (body.value("question", "").empty() ||
                       body.value("options", Json::array()).size() < 2) {
                       r.json(422, {{"error", "Pertanyaan dan dua pilihan wajib diisi."}});
                       return;
                   }
                   w->polls.insert(w->polls.begin(), created(*w, body));
                   r.json(200, {{"poll", present(*w, w->polls.front())}});
               });
    backend.onPrefix("GET", u"/engage/polls/"_s,
                     [w](const test::RecordedRequest &request, test::Responder r) {
                         const QStringList parts = pollPath(request.path);
                         if (parts.value(1) == u"export")
                             exportPoll(*w, parts, request.query.queryItemValue(u"format"_s), r);
                         else
                             answerPoll(*w, parts.value(0).toStdString(), r);
                     });
    for (const char *method : {"POST", "PATCH", "DELETE"})
        backend.onPrefix(method, u"/engage/polls/"_s,
                         [w, method](const test::RecordedRequest &request, test::Responder r) {
                             // A request may come without a body, and value() needs an object, so
                             // an empty one takes its place.
                             manage(*w, QString::fromLatin1(method), pollPath(request.path),
                                    request.body.isEmpty() ? Json::object() : request.json(), r);
                         });
    // The chat's demo poll answers from the same world as every other poll.
    backend.on(
        "GET", u"/engage/polls/poll_demo"_s,
        [w](const test::RecordedRequest &, test::Responder r) { answerPoll(*w, "poll_demo", r); });
    // Passes fixed parts to manage(), so this vote follows the same rules; a seed without
    // poll_demo gives 404.
    backend.on("POST", u"/engage/polls/poll_demo/vote"_s,
               [w](const test::RecordedRequest &request, test::Responder r) {
                   manage(*w, u"POST"_s, {u"poll_demo"_s, u"vote"_s}, request.json(), r);
               });
}

} // namespace velto::demo
