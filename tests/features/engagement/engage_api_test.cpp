/*
 * Checks which request each engagement call sends, how replies turn into records, and how long the
 * context is cached. A table drives the first test: each row runs one call against a backend that
 * answers everything with an empty object, then the recorded request is compared with the row. The
 * other tests register specific replies and look at the parsed result or the failure. The cache
 * test moves a manual clock and counts requests to tell a cached answer from a fetched one.
 */
#include "features/engagement/engage_api.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/manual_clock.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using namespace velto::engage;

namespace {

// Builds the API on the base fixture's client and signs in, so each test starts with a session.
class EngageApiTest : public velto::test::ApiTest
{
protected:
    EngageApiTest() : api(*client) { signIn(); }

    EngageApi api;
};

// One row of the request table: a call to run and the request it must produce.
struct Call
{
    const char *name;
    // Takes the API as an argument, so the table can be written before anything runs.
    std::function<QCoro::Task<>(EngageApi &)> run;
    QByteArray method;
    // The path in encoded form, so an id with a slash in it appears with %2F.
    QString path;
    QString query;    // the decoded query, members sorted as sent
    const char *body; // the JSON body sent, or nullptr for none checked
};

TEST_F(EngageApiTest, EveryRequestGoesWhereItShould)
{
    // Drops the result, so calls that return different records fit the one function type in the
    // table. The task is taken by value and therefore lives in this coroutine's frame until it
    // finishes. The rows capture this lambda by reference, so it must outlive the loop that runs
    // them.
    const auto ignore = [](auto task) -> QCoro::Task<> { co_await std::move(task); };
    // Several rows fix what is left out: an empty sub is not sent for one's own badges, an empty
    // reason leaves the cancel body empty, and a month replaces the range for events. The people
    // search is different and sends q even when it is empty.
    const std::vector<Call> calls = {
        {"me", [&](EngageApi &a) { return ignore(a.me()); }, "GET", u"/engage/me"_s, {}, nullptr},
        {"people", [&](EngageApi &a) { return ignore(a.people(u""_s)); }, "GET",
         u"/engage/people"_s, u"q=&limit=30"_s, nullptr},
        {"refresh",
         [&](EngageApi &a) { return ignore(a.refresh()); },
         "POST",
         u"/engage/refresh"_s,
         {},
         "{}"},
        {"badges own",
         [&](EngageApi &a) { return ignore(a.badges(u""_s)); },
         "GET",
         u"/engage/badges"_s,
         {},
         nullptr},
        {"badges other", [&](EngageApi &a) { return ignore(a.badges(u"u 1"_s)); }, "GET",
         u"/engage/badges"_s, u"sub=u 1"_s, nullptr},
        {"markSeen",
         [&](EngageApi &a) { return a.markSeen({u"b1"_s}); },
         "POST",
         u"/engage/badges/seen"_s,
         {},
         R"({"ids":["b1"]})"},
        {"prefs",
         [&](EngageApi &a) { return ignore(a.prefs()); },
         "GET",
         u"/engage/prefs"_s,
         {},
         nullptr},
        {"updatePrefs",
         [&](EngageApi &a) {
             // nlohmann reads a list of pairs that start with a string as an object, so this is
             // one member and not a nested array.
             return ignore(a.updatePrefs(Json{{"leaderboardOptOut", true}}));
         },
         "PUT",
         u"/engage/prefs"_s,
         {},
         R"({"leaderboardOptOut":true})"},
        {"kudos", [&](EngageApi &a) { return ignore(a.kudos(u"wall"_s)); }, "GET",
         u"/engage/kudos"_s, u"scope=wall&limit=20"_s, nullptr},
        {"kudos page",
         [&](EngageApi &a) { return ignore(a.kudos(u"sent"_s, u"2024-05-01T10:00:00Z"_s)); }, "GET",
         u"/engage/kudos"_s, u"scope=sent&limit=20&before=2024-05-01T10:00:00Z"_s, nullptr},
        {"kudosOne",
         [&](EngageApi &a) { return ignore(a.kudosOne(u"k/1"_s)); },
         "GET",
         u"/engage/kudos/k%2F1"_s,
         {},
         nullptr},
        {"highlights", [&](EngageApi &a) { return ignore(a.highlights(u"2024-05"_s)); }, "GET",
         u"/engage/kudos/highlights"_s, u"month=2024-05"_s, nullptr},
        {"celebrations", [&](EngageApi &a) { return ignore(a.celebrations(14)); }, "GET",
         u"/engage/celebrations"_s, u"days=14"_s, nullptr},
        {"greet",
         [&](EngageApi &a) {
             return ignore(a.greet(Json{{"sub", "u1"}}));
         },
         "POST",
         u"/engage/celebrations/greet"_s,
         {},
         R"({"sub":"u1"})"},
        {"leaderboard",
         [&](EngageApi &a) {
             // The second argument has no value, so the query carries the week alone.
             return ignore(a.leaderboard(u"all"_s, std::nullopt, u"2024-04-29"_s));
         },
         "GET", u"/engage/leaderboards/all"_s, u"week=2024-04-29"_s, nullptr},
        {"polls", [&](EngageApi &a) { return ignore(a.polls(u"open"_s, u"c1"_s)); }, "GET",
         u"/engage/polls"_s, u"status=open&conversation=c1"_s, nullptr},
        {"vote",
         [&](EngageApi &a) {
             // The other answer is blank after trimming, so the body has no "other" member; the
             // next row sends " Lain " as "Lain". The space in the poll id becomes %20.
             return ignore(a.vote(u"p 1"_s, {0, 2}, u"   "_s));
         },
         "POST",
         u"/engage/polls/p%201/vote"_s,
         {},
         R"({"options":[0,2]})"},
        {"vote other",
         [&](EngageApi &a) { return ignore(a.vote(u"p1"_s, {3}, u" Lain "_s)); },
         "POST",
         u"/engage/polls/p1/vote"_s,
         {},
         R"({"options":[3],"other":"Lain"})"},
        // Dots only would name the poll list itself, or this folder.
        {"vote dots",
         [&](EngageApi &a) { return ignore(a.vote(u".."_s, {1}, std::nullopt)); },
         "POST",
         u"/engage/polls/%252E%252E/vote"_s,
         {},
         R"({"options":[1]})"},
        {"checkin person dot",
         [&](EngageApi &a) { return ignore(a.checkinPerson(u"e1"_s, u"."_s)); },
         "POST",
         u"/engage/events/e1/checkin/%252E"_s,
         {},
         "{}"},
        {"retract",
         [&](EngageApi &a) { return ignore(a.retractVote(u"p1"_s)); },
         "DELETE",
         u"/engage/polls/p1/vote"_s,
         {},
         nullptr},
        {"moderate",
         [&](EngageApi &a) { return ignore(a.moderateOther(u"p1"_s, u"o1"_s, true)); },
         "POST",
         u"/engage/polls/p1/other/o1"_s,
         {},
         R"({"hidden":true})"},
        {"events month",
         [&](EngageApi &a) { return ignore(a.events(u"upcoming"_s, u"2024-05"_s)); }, "GET",
         u"/engage/events"_s, u"month=2024-05"_s, nullptr},
        {"events range", [&](EngageApi &a) { return ignore(a.events(u"past"_s)); }, "GET",
         u"/engage/events"_s, u"range=past"_s, nullptr},
        {"cancel",
         [&](EngageApi &a) { return ignore(a.cancelEvent(u"e1"_s, u""_s)); },
         "POST",
         u"/engage/events/e1/cancel"_s,
         {},
         "{}"},
        {"checkin person",
         [&](EngageApi &a) { return ignore(a.checkinPerson(u"e1"_s, u"u1"_s)); },
         "POST",
         u"/engage/events/e1/checkin/u1"_s,
         {},
         "{}"},
        {"room",
         [&](EngageApi &a) { return ignore(a.matchRoom(u"t1"_s, u"m1"_s)); },
         "POST",
         u"/games/tournaments/t1/matches/m1/room"_s,
         {},
         nullptr},
        {"quiz", [&](EngageApi &a) { return ignore(a.quizQuestions(u""_s, u"ibu"_s)); }, "GET",
         u"/games/admin/quiz/questions"_s, u"q=ibu"_s, nullptr},
    };
    // The reply is an empty object, so each call must also cope with a reply in which every field
    // is missing.
    backend.onPrefix("GET", u"/"_s,
                     [](const auto &, velto::test::Responder r) { r.json(200, Json::object()); });
    for (const QByteArray method : {"POST", "PUT", "DELETE"})
        backend.onPrefix(method, u"/"_s, [](const auto &, velto::test::Responder r) {
            r.json(200, Json::object());
        });
    for (const Call &call : calls) {
        const auto before = backend.requests().size();
        velto::test::await(call.run(api));
        // One call must send exactly one request. Stopping here also keeps the checks below from
        // reading the request of the previous row.
        ASSERT_EQ(backend.requests().size(), before + 1) << call.name;
        const auto &request = backend.requests().last();
        EXPECT_EQ(request.method, call.method) << call.name;
        // Ids made of dots appear as %252E: the dot is escaped and then its percent sign too,
        // since URL handling may treat a plain %2E as a dot and collapse the segment.
        EXPECT_EQ(request.path, call.path) << call.name;
        // The query is compared decoded, so "u 1" stands with its space here, unlike ids in the
        // path.
        EXPECT_EQ(request.query.toString(QUrl::FullyDecoded), call.query) << call.name;
        // Rows with nullptr leave the body unchecked; "{}" in a row demands an empty object.
        if (call.body) {
            EXPECT_EQ(request.json(), Json::parse(call.body)) << call.name;
        }
    }
    // Builds a path without sending anything; it is static and needs no client. The poll id is
    // encoded, while the format is put in as given.
    EXPECT_EQ(EngageApi::pollExportPath(u"a b"_s, u"x y"_s),
              u"/engage/polls/a%20b/export?format=x y"_s);
}

TEST_F(EngageApiTest, RepliesBecomeRecordsWithDefaults)
{
    // Marking nothing as seen must not reach the server, so the number of requests stays the same.
    const auto before = backend.requests().size();
    velto::test::await(api.markSeen({}));
    EXPECT_EQ(backend.requests().size(), before);

    // An empty reply gives a poll with an empty id rather than a failure.
    backend.onJson("GET", u"/engage/polls/p1"_s, 200, Json::object());
    const Poll empty = velto::test::await(api.poll(u"p1"_s));
    EXPECT_EQ(empty.id, QString());
    // A reply that holds only "ok" is a success without a value.
    backend.onJson("POST", u"/engage/events/e1/checkin"_s, 200, {{"ok", true}});
    EXPECT_EQ(velto::test::await(api.checkin(u"e1"_s, u"c"_s)), std::nullopt);
    backend.onJson("GET", u"/engage/people"_s, 200,
                   Json::parse(R"({"people": [{"sub": "a"}, {"name": "tanpa id"}, 4]})"));
    // Only the first entry has a sub; the one with just a name and the bare number are skipped.
    EXPECT_EQ(velto::test::await(api.people(u"x"_s)).size(), 1);
    backend.onJson("GET", u"/engage/kudos"_s, 200,
                   Json::parse(R"({"hasMore": "true", "kudos": [{"id": "k"}, {}]})"));
    // hasMore counts only as a JSON boolean, so the string "true" reads as false. The entry
    // without an id is dropped.
    const KudosPage page = velto::test::await(api.kudos(u"wall"_s));
    EXPECT_FALSE(page.hasMore);
    EXPECT_EQ(page.items.size(), 1);
    backend.onJson("GET", u"/engage/events/e1/checkin-code"_s, 200,
                   Json::parse(R"({"code": "C", "url": "https://x/engage/checkin?e=1"})"));
    // When the reply has both a code and a url, the payload is the url.
    EXPECT_EQ(velto::test::await(api.checkinCode(u"e1"_s)).payload,
              u"https://x/engage/checkin?e=1"_s);

    backend.onJson("POST", u"/engage/refresh"_s, 429,
                   Json::parse(R"({"error": "Terlalu sering", "code": "rate_limited"})"));
    // Runs the call and returns its error, which carries the HTTP status and the code from the
    // reply's body.
    const auto failure = failureOf(api.refresh());
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->status(), 429);
    EXPECT_EQ(failure->code(), u"rate_limited"_s);
}

TEST_F(EngageApiTest, ContextIsCachedForFiveMinutesAndDroppedWithTheUser)
{
    // Must be in place before the first fetch, as the age of the cache is measured on this clock.
    velto::test::ScopedManualClock clock;
    backend.onJson("GET", u"/engage/context"_s, 200,
                   Json::parse(R"({"canAdmin": true, "me": {"sub": "u1"}})"));
    // Counts on every use. Replacing the handler does not reset the tally, which runs through the
    // whole test: 1 for the first fetch, 2 after expiry, 3 for the failed one and 4 after
    // clearing.
    const auto count = [&] { return backend.count("GET", u"/engage/context"_s); };
    EXPECT_TRUE(velto::test::await(api.context()).canAdmin);
    clock.clock.advance(std::chrono::seconds(299));
    // Every caller within the five minutes gets the whole cached context, never an emptied one.
    for (int hit = 0; hit < 3; ++hit) {
        const EngageContext cached = velto::test::await(api.context());
        EXPECT_TRUE(cached.canAdmin);
        EXPECT_EQ(cached.me.sub, u"u1"_s);
        // The reply names no templates, so this one entry comes from the parser's default.
        EXPECT_EQ(cached.templates.size(), 1);
    }
    EXPECT_EQ(count(), 1);
    // This makes exactly 300 seconds since the fetch, and the cache is already too old: the limit
    // itself is not included.
    clock.clock.advance(std::chrono::seconds(1));
    velto::test::await(api.context());
    EXPECT_EQ(count(), 2);

    backend.onJson("GET", u"/engage/context"_s, 500, {{"error", "Server sibuk"}});
    // Ages the second fetch past the limit, so that the call goes to the server and meets the 500.
    clock.clock.advance(std::chrono::seconds(400));
    EXPECT_EQ(failureOf(api.context())->message(), u"Server sibuk"_s);
    // A failed refresh does not discard the old context. cachedContext() returns it whatever its
    // age, while context() reports the failure.
    EXPECT_TRUE(api.cachedContext().has_value());

    api.clearContext();
    EXPECT_FALSE(api.cachedContext().has_value());
    backend.onJson("GET", u"/engage/context"_s, 200, Json::parse(R"({"canAdmin": false})"));
    // No time has passed since the clearing, so the request and the new value show that clearing
    // alone forces a fetch.
    EXPECT_FALSE(velto::test::await(api.context()).canAdmin);
    EXPECT_EQ(count(), 4);
}

} // namespace
