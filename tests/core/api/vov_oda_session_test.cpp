/*
 * Drives the client's token handling against a fake backend, a settable clock and fake stores:
 * when a pair is refreshed, how often a failed refresh is retried, and what ends a session. A
 * typical test registers refresh and /probe answers, signs in, makes a call, then reads back the
 * recorded requests, the pending timers and the stored pair. Answers must be registered before the
 * call that needs them, and a later registration for the same path takes over from the earlier
 * one. Times are compared exactly, which works because expiries are computed from the same clock
 * that the timers run on.
 */
#include "tests/core/api/api_fixture.h"

#include <QCoroTask>
#include <QLoggingCategory>
#include <QTest>

#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::HttpError;
using velto::core::Json;
using velto::core::VovOda;
using velto::test::ApiTest;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace {

// An access token whose payload holds the given "exp" (seconds since 1970).
QString jwtExpiringAt(const Json &exp)
{
    // JWT segments are base64url without padding, so both options are needed for the client to
    // find "exp". It is passed as Json so that tests can also give values that no integer holds,
    // such as 1e300.
    const QByteArray payload = QByteArray::fromStdString(Json{{"sub", "u1"}, {"exp", exp}}.dump());
    return u"eyJhbGciOiJIUzI1NiJ9."_s +
           QString::fromLatin1(
               payload.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)) +
           u".sig"_s;
}

class SessionTest : public ApiTest
{
protected:
    // /probe answers 401 with text until the bearer is one of the refreshed tokens.
    void serveProtectedProbe(const char *errorText)
    {
        // The prefix match accepts "akses-baru" as well as numbered tokens such as "akses-baru-1".
        // The handler keeps only the pointer to errorText, so the text must outlive it, as a
        // string literal does.
        backend.on("GET", u"/probe"_s, [errorText](const RecordedRequest &req, Responder r) {
            if (req.header("authorization").startsWith("Bearer akses-baru"))
                r.json(200, {{"ok", true}});
            else
                r.json(401, {{"error", errorText}});
        });
    }
    // Taken from the fake clock, not the machine's, so that an "exp" built from it gives an exact
    // timer length.
    qint64 nowSeconds() const { return env.clock.now().toSecsSinceEpoch(); }
};

TEST_F(SessionTest, ConcurrentExpiredTokenFailuresShareOneRefresh)
{
    serveRefresh();
    serveProtectedProbe("Token kedaluwarsa");
    signIn();
    // QCoro tasks start running when they are created, so the 20 requests are under way before the
    // first one is awaited. Awaiting inside the first loop would run them one by one and test
    // nothing about sharing.
    std::vector<QCoro::Task<Json>> tasks;
    for (int i = 0; i < 20; ++i)
        tasks.push_back(client->get(u"/probe"_s));
    for (auto &task : tasks)
        EXPECT_EQ(velto::test::await(std::move(task)), (Json{{"ok", true}}));
    EXPECT_EQ(backend.count("POST", u"/auth/refresh"_s), 1);
    // 20 rejected requests plus 20 repeats. The loop below tells the two apart by their bearer:
    // the repeats must carry the token from the shared refresh.
    EXPECT_EQ(backend.count("GET", u"/probe"_s), 40);
    int repeated = 0;
    for (const auto &req : backend.requests()) {
        if (req.path == u"/probe"_s && req.header("authorization") == "Bearer akses-baru-1")
            ++repeated;
    }
    EXPECT_EQ(repeated, 20);
    // The store has to hold the new refresh token too, or the next start would present the one
    // already used up.
    EXPECT_EQ(env.secure.entries().at(u"one_refresh"_s), u"segar-baru-1"_s);
    // The refresh itself carries the refresh token in its body and no bearer.
    const auto refreshReq =
        std::find_if(backend.requests().begin(), backend.requests().end(),
                     [](const auto &r) { return r.path == u"/auth/refresh"_s; });
    EXPECT_EQ(refreshReq->json(), (Json{{"refresh_token", "segar-1"}}));
    EXPECT_EQ(refreshReq->header("authorization"), "");
}

TEST_F(SessionTest, The401RuleRefreshesOnlyExpiredTokensAndOnlyOnce)
{
    // One kind of 401: the server's text, whether the client is signed in, and how many refreshes
    // must follow.
    struct Row
    {
        const char *text;
        bool session;
        int refreshes;
    };
    // The text decides, not the status alone: an expired token and a session not found lead to a
    // refresh, a wrong password does not. Without a session there is no token to renew, so even
    // the expired text causes none.
    for (const Row row : {Row{"Token kedaluwarsa", true, 1}, Row{"Sesi tidak ditemukan.", true, 1},
                          Row{"Kata sandi salah", true, 0}, Row{"Token kedaluwarsa", false, 0}}) {
        // The rows share one fixture, so the counters must start from zero for each row.
        refreshCalls = 0;
        backend.clearRequests();
        // The server keeps refusing, also the repeated request: its text reaches the caller.
        backend.onJson("GET", u"/probe"_s, 401, {{"error", row.text}, {"code", "c"}});
        serveRefresh();
        if (row.session)
            signIn();
        else
            velto::test::await(client->clear());
        const auto e = failureOf(client->get(u"/probe"_s));
        ASSERT_TRUE(e);
        EXPECT_EQ(e->status(), 401) << row.text;
        EXPECT_EQ(e->message(), QString::fromUtf8(row.text));
        EXPECT_EQ(refreshCalls, row.refreshes) << row.text;
        // One request, plus one repeat if a refresh ran. The repeat is refused with the same text,
        // and that second 401 must not start another refresh, or the two would loop.
        EXPECT_EQ(backend.count("GET", u"/probe"_s), 1 + row.refreshes);
    }
}

// What a request rejected for an expired token raises when its refresh did not help: the
// server's text once the session is gone, the no-connection text while it still stands.
TEST_F(SessionTest, ARequestWhoseRefreshFailedRaisesPerHowTheRefreshFailed)
{
    // One way for the refresh to fail, with the error the original request then raises and whether
    // the session survives.
    struct Row
    {
        const char *name;
        std::function<void(Responder)> refreshAnswer;
        int status;
        QString message;
        bool sessionStands;
    };
    // Only the 401 is final. A 503, and a 200 that lacks the refresh token, count as passing
    // failures: status 0 and the session kept.
    const std::vector<Row> rows{
        {"rejected_for_good",
         [](Responder r) {
             r.json(401, {{"error", "invalid_grant"}});
         },
         401, u"Token kedaluwarsa"_s, false},
        {"server_unreachable", [](Responder r) { r.text(503, "<html>down</html>", "text/html"); },
         0, velto::test::kNoConnection, true},
        {"answer_without_a_pair",
         [](Responder r) {
             r.json(200, {{"access_token", "a"}});
         },
         0, velto::test::kNoConnection, true},
    };
    backend.onJson("GET", u"/probe"_s, 401, {{"error", "Token kedaluwarsa"}, {"code", "expired"}});
    for (const Row &row : rows) {
        backend.clearRequests();
        // The handler refers to the row itself, which is fine because rows outlives the requests
        // made in this loop.
        backend.on("POST", u"/auth/refresh"_s,
                   [&row](const auto &, Responder r) { row.refreshAnswer(r); });
        // This token has no readable expiry, so signing in sets no timer of its own, and the timer
        // counted below can only be the retry timer.
        signIn(u"tanpa-exp"_s, u"segar-1"_s);
        const auto e = failureOf(client->get(u"/probe"_s));
        ASSERT_TRUE(e) << row.name;
        EXPECT_EQ(e->status(), row.status) << row.name;
        EXPECT_EQ(e->message(), row.message) << row.name;
        // The refused /probe answer did carry a code and a body, but neither is passed on, even
        // where its text and status are.
        EXPECT_EQ(e->code(), std::nullopt) << row.name;
        EXPECT_EQ(e->body(), nullptr) << row.name;
        EXPECT_EQ(client->hasSession(), row.sessionStands) << row.name;
        // The request was not repeated after a refresh that did not help.
        EXPECT_EQ(backend.count("GET", u"/probe"_s), 1) << row.name;
        // A passing failure hands over to the retry timer; the end of a session sets none.
        EXPECT_EQ(env.clock.pendingTimers().size(), row.sessionStands ? 1u : 0u) << row.name;
    }
}

TEST_F(SessionTest, RejectedRefreshEndsTheSessionUnlessAnotherCopyRotatedThePair)
{
    int ended = 0;
    client->setSessionEndedCallback([&] { ++ended; });
    // Two cached entries and one preference: the end of a session must remove the first two and
    // leave the theme.
    env.prefs->setText(u"cache:/me"_s, u"{}"_s);
    env.prefs->setText(u"cache:store:notes"_s, u"[]"_s);
    env.prefs->setText(u"ui_theme_mode"_s, u"dark"_s);

    // Rotation: the store holds a newer token than the one presented; it is tried at once.
    backend.on("POST", u"/auth/refresh"_s, [this](const RecordedRequest &req, Responder r) {
        // The first call presents the signed-in token. It is refused, but the handler has
        // meanwhile put "segar-lain" in the store, as another running copy would. The client sees
        // that the stored token differs and presents that one, which succeeds.
        if (req.json()["refresh_token"] == "segar-lain")
            r.json(200, {{"access_token", "akses-baru"}, {"refresh_token", "segar-baru"}});
        else {
            env.secure.set(u"one_refresh"_s, u"segar-lain"_s);
            r.json(401, {{"error", "invalid_grant"}});
        }
    });
    signIn();
    // Makes sure the second attempt does not depend on a back-off sleep being skipped over by the
    // clock.
    env.clock.setAutoAdvanceSleeps(false);
    EXPECT_TRUE(velto::test::await(client->refresh()));
    EXPECT_EQ(backend.count("POST", u"/auth/refresh"_s), 2);
    EXPECT_TRUE(env.clock.sleeps().empty());
    EXPECT_EQ(ended, 0);

    // The same token again: the session is over.
    backend.onJson("POST", u"/auth/refresh"_s, 401, {{"error", "invalid_grant"}});
    // Now the stored token is the one just presented, so nothing newer is left to try and the
    // refusal is final.
    EXPECT_FALSE(velto::test::await(client->refresh()));
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(client->hasSession());
    EXPECT_TRUE(client->authHeaders().isEmpty());
    EXPECT_TRUE(env.secure.entries().empty());
    EXPECT_EQ(env.prefs->keys(), QStringList{u"ui_theme_mode"_s});
    EXPECT_TRUE(env.clock.pendingTimers().empty());
}

// A server that cannot be reached behind a proxy answers 503; a dropped connection would be
// resent once by the HTTP layer itself, which blurs the count.
void serveUnreachableRefresh(velto::test::FakeBackend &backend)
{
    backend.on("POST", u"/auth/refresh"_s,
               [](const auto &, Responder r) { r.text(503, "<html>down</html>", "text/html"); });
}

TEST_F(SessionTest, UnreachableServerTriesThriceThenBacksOffUpToFiveMinutes)
{
    serveUnreachableRefresh(backend);
    signIn(u"tanpa-exp"_s, u"segar-1"_s);
    EXPECT_FALSE(velto::test::await(client->refresh()));
    EXPECT_EQ(backend.count("POST", u"/auth/refresh"_s), 3);
    // Three attempts have two pauses between them, so they start at 0, 1000 and 4000 ms, which the
    // monotonic stamps below confirm.
    EXPECT_EQ(env.clock.sleeps(), (std::vector<qint64>{1000, 3000}));
    const auto &reqs = backend.requests();
    EXPECT_EQ(reqs[1].atMonotonicMs - reqs[0].atMonotonicMs, 1000);
    EXPECT_EQ(reqs[2].atMonotonicMs - reqs[0].atMonotonicMs, 4000);
    // After the third attempt the client stops sleeping and leaves the next round to a timer.
    EXPECT_EQ(env.clock.pendingTimers(), std::vector<qint64>{20'000});
    EXPECT_TRUE(client->hasSession()); // a passing failure keeps the session

    // The wait doubles from 20 s up to a cap: 160 s would become 320 s and is cut to 300 s, where
    // it stays.
    for (const qint64 next : {40'000, 80'000, 160'000, 300'000, 300'000}) {
        env.clock.advance(std::chrono::milliseconds(env.clock.pendingTimers().at(0)));
        // Advancing fires the timer, but the refresh it starts talks to the backend through the
        // event loop. A new timer appears only once that round has failed as well.
        ASSERT_TRUE(QTest::qWaitFor([&] { return env.clock.pendingTimers().size() == 1; }, 5000));
        EXPECT_EQ(env.clock.pendingTimers().at(0), next);
    }

    // Success resets the ladder to 20 s.
    serveRefresh();
    EXPECT_TRUE(velto::test::await(client->refresh()));
    serveUnreachableRefresh(backend);
    EXPECT_FALSE(velto::test::await(client->refresh()));
    EXPECT_EQ(env.clock.pendingTimers().back(), 20'000);
}

TEST_F(SessionTest, ProactiveRefreshRunsAMinuteBeforeExpiryWithAFloor)
{
    serveRefresh();
    signIn(jwtExpiringAt(nowSeconds() + 600), u"segar-1"_s);
    // 600 s to expiry less the 60 s lead is 540 s. The two advances below check both sides of that
    // limit to the millisecond.
    EXPECT_EQ(env.clock.pendingTimers(), std::vector<qint64>{540'000});
    env.clock.advance(539'999ms);
    EXPECT_EQ(refreshCalls, 0);
    env.clock.advance(1ms);
    EXPECT_TRUE(QTest::qWaitFor([&] { return refreshCalls == 1; }, 5000));

    // A device clock ahead of the server makes every token look expired: the next refresh
    // still waits 30 s instead of looping.
    for (const qint64 exp : {nowSeconds() + 30, nowSeconds() - 3600}) {
        // With 30 s left the plain sum is 30 - 60 = -30 s, and for the token that expired an hour
        // ago -3660 s; both are raised to the floor. The list holds one entry, so signing in again
        // replaces the earlier timer.
        signIn(jwtExpiringAt(exp), u"segar-1"_s);
        EXPECT_EQ(env.clock.pendingTimers(), std::vector<qint64>{30'000});
    }
    // A token whose expiry cannot be read gets no timer, not even the 30 s floor. It is then
    // renewed only after the server rejects it.
    for (const QString &unreadable : {u"tanpa-titik"_s, u"a.b.c"_s, u"a.bm90IGpzb24.c"_s}) {
        signIn(unreadable, u"segar-1"_s);
        EXPECT_TRUE(env.clock.pendingTimers().empty()) << unreadable.toStdString();
    }
}

TEST_F(SessionTest, AnExpiryOutsideTheRangeOfTimeSetsNoTimer)
{
    serveRefresh();
    // A month ahead is far but real: the timer waits for it.
    signIn(jwtExpiringAt(nowSeconds() + 30LL * 86'400), u"segar-1"_s);
    // That is 2,591,940,000 ms, more than a 32-bit int can hold, so the delay must stay in 64 bits
    // all the way to the timer.
    EXPECT_EQ(env.clock.pendingTimers(), std::vector<qint64>{30LL * 86'400'000 - 60'000});
    // 9.3e15 s still fits in 64 bits, but not once multiplied by 1000 for milliseconds. A negative
    // time is refused outright, unlike a past but real one, which gets the floor.
    for (const Json &exp : {Json(1e300), Json(-1e300), Json(9.3e15), Json(-5)}) {
        signIn(jwtExpiringAt(exp), u"segar-1"_s);
        EXPECT_TRUE(env.clock.pendingTimers().empty()) << exp.dump();
    }
}

TEST_F(SessionTest, BackgroundModeNeverSchedulesRetriesNorEndsTheSession)
{
    // The pair is put straight into the store because load(true), not a sign-in, is what selects
    // background mode. The same expiry sets a 540 s timer in the foreground.
    env.secure.set(u"one_access"_s, jwtExpiringAt(nowSeconds() + 600));
    env.secure.set(u"one_refresh"_s, u"segar-1"_s);
    velto::test::await(client->load(true));
    EXPECT_TRUE(env.clock.pendingTimers().empty());

    serveUnreachableRefresh(backend);
    EXPECT_FALSE(velto::test::await(client->refresh()));
    // One attempt instead of three, and no retry timer after it.
    EXPECT_EQ(backend.count("POST", u"/auth/refresh"_s), 1);
    EXPECT_TRUE(env.clock.pendingTimers().empty());

    backend.onJson("POST", u"/auth/refresh"_s, 401, {{"error", "invalid_grant"}});
    EXPECT_FALSE(velto::test::await(client->refresh()));
    // Even a final refusal leaves the session and both stored tokens alone in this mode.
    EXPECT_TRUE(client->hasSession());
    EXPECT_EQ(env.secure.entries().size(), 2u);
}

TEST_F(SessionTest, LogoutEndsTheLocalSessionEvenWithoutANetwork)
{
    backend.on("POST", u"/auth/logout"_s, [](const auto &, Responder r) { r.drop(); });
    env.prefs->setText(u"cache:/home"_s, u"{}"_s);
    signIn();
    velto::test::await(client->logout());
    // Compares the last request and not their number, since a dropped connection may be sent
    // twice.
    EXPECT_EQ(backend.requests().last().json(), (Json{{"refresh_token", "segar-1"}}));
    EXPECT_FALSE(client->hasSession());
    EXPECT_TRUE(env.secure.entries().empty());
    EXPECT_TRUE(env.prefs->keys().isEmpty());

    velto::test::await(client->logout()); // without a session: null token
    EXPECT_EQ(backend.requests().last().json(), (Json{{"refresh_token", nullptr}}));
}

TEST_F(SessionTest, ExchangeStoresThePairOrPassesTheFailureOnUnmapped)
{
    backend.onJson("POST", u"/auth/exchange"_s, 200,
                   {{"access_token", "a"}, {"refresh_token", "r"}, {"user", {{"id", 1}}}});
    const Json answer =
        velto::test::await(client->exchange(u"kode"_s, u"verifikasi"_s, u"linux"_s));
    EXPECT_EQ(answer["user"]["id"], 1);
    // Compared as raw text, so the member order and the empty device are part of what is checked.
    EXPECT_EQ(backend.requests().at(0).body,
              R"({"code":"kode","code_verifier":"verifikasi","platform":"linux","device":""})");
    EXPECT_EQ(env.secure.entries().at(u"one_refresh"_s), u"r"_s);

    backend.onJson("POST", u"/auth/exchange"_s, 400, {{"error", "kode salah"}});
    try {
        velto::test::await(client->exchange(u"x"_s, u"y"_s, u"linux"_s));
        // A call that returns normally is reported here; an exception of another type passes the
        // catch and fails the test as well.
        ADD_FAILURE() << "no failure";
    } catch (const HttpError &e) {
        EXPECT_EQ(e.status(), 400);
    }
}

// Global because a Qt message handler is a plain function and cannot capture anything.
QStringList g_logLines;

void captureLog(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    // The category may be null, hence the check.
    g_logLines << QString::fromLatin1(context.category ? context.category : "") + u' ' + message;
}

TEST_F(SessionTest, TokensNeverReachALogLineOrAnErrorText)
{
    // Debug output is off for many categories by default, and lines that are filtered out would
    // never reach the handler.
    QLoggingCategory::setFilterRules(u"*.debug=true"_s);
    g_logLines.clear();
    const auto previous = qInstallMessageHandler(captureLog);

    const QString access = jwtExpiringAt(nowSeconds() + 600);
    // The probe leads here twice: token 1 is refused, then the stored token 2 is accepted. The new
    // access token does not satisfy /probe either, so the repeat fails and its error text can be
    // checked too.
    backend.on("POST", u"/auth/refresh"_s, [](const RecordedRequest &req, Responder r) {
        if (req.json()["refresh_token"] == "RAHASIA-SEGAR-2")
            r.json(200,
                   {{"access_token", "RAHASIA-AKSES-3"}, {"refresh_token", "RAHASIA-SEGAR-3"}});
        else
            r.json(401, {{"error", "invalid_grant"}});
    });
    serveProtectedProbe("Token kedaluwarsa");
    signIn(access, u"RAHASIA-SEGAR-1"_s);
    env.secure.set(u"one_refresh"_s, u"RAHASIA-SEGAR-2"_s);
    std::vector<QString> texts;
    if (const auto e = failureOf(client->get(u"/probe"_s)))
        texts.push_back(e->message());
    // Covers the path where a new pair arrives but cannot be stored, a likely place for a careless
    // log line.
    env.secure.setFailWrites(true);
    backend.onJson("POST", u"/auth/refresh"_s, 200,
                   {{"access_token", "RAHASIA-AKSES-4"}, {"refresh_token", "RAHASIA-SEGAR-4"}});
    (void)velto::test::await(client->refresh());
    velto::test::await(client->logout());

    // Handler and filter are restored before the checks, so a failed ASSERT cannot leave them set
    // for later tests.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules({});
    ASSERT_FALSE(g_logLines.isEmpty()); // the flow was logged at all
    for (const QString &line : g_logLines + QStringList(texts.begin(), texts.end())) {
        EXPECT_FALSE(line.contains(u"RAHASIA"_s)) << line.toStdString();
        // The access token is a built JWT without the marker word, so it needs its own search.
        EXPECT_FALSE(line.contains(access)) << line.toStdString();
    }
}

} // namespace
