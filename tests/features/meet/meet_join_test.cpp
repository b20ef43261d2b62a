/*
 * Checks how a link or a code leads to a meeting room or to an error text. resolveMeetJoin()
 * decides from the text alone, without a request; a complete handoff link makes
 * MeetJoinScreenState send one request and take the slug from the redirect in the reply. The
 * fixture lists the accepted hosts in VELTO_MEET_HOST, including the local back-end with its port,
 * so that links to it count as meeting links. The limit on waiting is tested on the fixture's
 * clock, which moves only when a test advances it.
 */
#include "core/ui/meet_links.h"
#include "features/meet/meet_join_screen_state.h"
#include "tests/features/meet/meet_fixture.h"

#include <QCoreApplication>
#include <QUrl>

#include <vector>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace velto::meet::test {
namespace {

const QString kUnknown = u"Tautan meeting tidak dikenali."_s;

// One row of the table below: url and slug go in, and either wantSlug or a failure comes out. A
// row that expects a failure but names none expects kUnknown.
struct JoinCase
{
    const char *url;
    const char *slug;
    const char *wantSlug; // nullptr: a failure
    // Set in the rows for the handoff path, even where its code is missing; an ordinary link
    // leaves it false.
    bool direct = false;
    const char *failure = nullptr;
};

class MeetJoinTest : public MeetTest
{
protected:
    MeetJoinTest()
    {
        // The base fixture is built first, so the back-end's port is known here. The variable
        // belongs to the whole process, so the destructor removes it for the tests that follow.
        qputenv("VELTO_MEET_HOST",
                "meet.veltoduz.internal,127.0.0.1:" + QByteArray::number(backend.port()));
    }
    ~MeetJoinTest() override { qunsetenv("VELTO_MEET_HOST"); }

    QString handoffLink(const QString &code = u"abc"_s) const
    {
        return backend.address(u"/vechat-handoff?code="_s + code);
    }

    // The join page's state after it started with link and settled.
    std::unique_ptr<MeetJoinScreenState> joined(const QString &link)
    {
        // The result of settle() is dropped: if nothing happens in time, the state comes back
        // still "waiting" and the caller's check of the phase fails.
        auto state = std::make_unique<MeetJoinScreenState>();
        state->start({{u"url"_s, link}});
        settle([&] { return state->phase() != u"waiting"_s; });
        return state;
    }
};

TEST_F(MeetJoinTest, SlugsAndLinksResolveWithoutARequest)
{
    // A slug that is not blank wins over the url, even over a handoff link; a blank one gives way
    // to it. A url without a scheme is read as a code. Codes are trimmed and lower-cased, so "
    // Rapat-Tahunan  " gives "rapat-tahunan", while two letters, a leading hyphen or
    // percent-encoded characters are refused. In a link the last path segment counts, as in
    // /tim/Rapat-Q1, but not below /api/.
    const JoinCase cases[] = {
        {"", "  Rapat-Tahunan  ", "rapat-tahunan"},
        {"", "ab", nullptr, false, "Tautan meeting tidak dikenali."},
        {"", "-abc", nullptr},
        {"", "rapat%2Fx", nullptr},
        {"", "rapat%20x", nullptr},
        {"https://meet.veltoduz.internal/x/vechat-handoff?code=1", "rapat-1", "rapat-1"},
        {"Rapat-Q1", "   ", "rapat-q1"},
        {"https://meet.veltoduz.internal/tim/Rapat-Q1", "", "rapat-q1"},
        {"https://meet.veltoduz.internal/r/ab", "", nullptr},
        {"https://meet.veltoduz.internal/r/rapat%20q1", "", nullptr},
        {"https://meet.veltoduz.internal/api/rapat-q1", "", nullptr},
        {"https://meet.veltoduz.internal", "", nullptr},
        // A link from elsewhere, or over plain http, never leads into a meeting.
        {"https://evil.example/rapat-q1", "", nullptr},
        {"http://meet.veltoduz.internal/rapat-q1", "", nullptr},
        {"javascript:alert(1)//rapat-q1", "", nullptr},
        {"https://user@meet.veltoduz.internal/rapat-q1", "", nullptr},
        // An outside flag does not skip the check of camera and microphone.
        {"https://meet.veltoduz.internal/rapat-q1?embed=vechat", "", "rapat-q1", false},
        {"https://meet.veltoduz.internal/vechat-handoff", "", nullptr, true,
         "Tautan panggilan tidak lengkap."},
        {"https://meet.veltoduz.internal/vechat-handoff?code=", "", nullptr, true,
         "Tautan panggilan tidak lengkap."},
    };
    for (const JoinCase &c : cases) {
        SCOPED_TRACE(std::string(c.url) + " | " + c.slug);
        const MeetJoinTarget target =
            resolveMeetJoin(QString::fromUtf8(c.url), QString::fromUtf8(c.slug));
        // No row resolves to a handoff: where a handoff link is given, either its code is missing
        // or empty, or the slug beside it wins.
        EXPECT_FALSE(target.handoff);
        EXPECT_EQ(target.direct, c.direct);
        if (c.wantSlug) {
            // A missing slug turns into "-", which no row expects, so the check fails with a
            // readable difference.
            EXPECT_EQ(target.slug.value_or(u"-"_s), QString::fromUtf8(c.wantSlug));
        } else {
            EXPECT_FALSE(target.slug);
            EXPECT_EQ(target.failure.value_or(QString()),
                      c.failure ? QString::fromUtf8(c.failure) : kUnknown);
        }
    }
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(MeetJoinTest, HandoffFollowsOneRedirectItselfAndNamesEveryOtherAnswer)
{
    struct Answer
    {
        int status;
        const char *location;
        const char *slug;
        const char *failure;
    };
    // The query after the slug is dropped. Unlike a typed code, a slug in the redirect is not
    // lower-cased: "/Rapat-Q1" is refused, as is the short "/ab". The text for a refusal carries
    // the status, except for 410, which has wording of its own.
    const Answer answers[] = {
        {302, "/rapat-q1?from=chat", "rapat-q1", nullptr},
        {302, "/Rapat-Q1", nullptr, "Tautan panggilan tidak valid (302)."},
        {302, "/ab", nullptr, "Tautan panggilan tidak valid (302)."},
        {200, nullptr, nullptr, "Tautan panggilan tidak valid (200)."},
        {410, nullptr, nullptr,
         "Tautan panggilan sudah digunakan atau kedaluwarsa. Buka kembali panggilan dari VeChat."},
    };
    for (const Answer &answer : answers) {
        SCOPED_TRACE(answer.status);
        // Leaves only this pass's request for the exact count below.
        backend.clearRequests();
        // The row is captured by reference, which works because joined() waits for the outcome
        // within the same pass.
        backend.onRaw("GET", u"/vechat-handoff"_s, [&](const RecordedRequest &, Responder r) {
            if (answer.location)
                r.redirect(answer.status, QString::fromUtf8(answer.location));
            else
                r.text(answer.status, "<html>login</html>", "text/html");
        });
        const auto state = joined(handoffLink());
        EXPECT_TRUE(state->direct());
        if (answer.slug) {
            EXPECT_EQ(state->phase(), u"room"_s);
            EXPECT_EQ(state->slug(), QString::fromUtf8(answer.slug));
        } else {
            EXPECT_EQ(state->phase(), u"error"_s);
            EXPECT_EQ(state->failureText(), QString::fromUtf8(answer.failure));
        }
        // Exactly one request: the redirect is read, never followed; no bearer token goes out.
        ASSERT_EQ(backend.requests().size(), 1);
        EXPECT_EQ(backend.requests().front().query.queryItemValue(u"code"_s), u"abc"_s);
        EXPECT_TRUE(backend.requests().front().header("authorization").isEmpty());
    }
}

TEST_F(MeetJoinTest, HandoffThatNeverAnswersEndsAtTheLimitOnTheClock)
{
    // Takes the request and sends no reply, so the client is left waiting.
    backend.onRaw("GET", u"/vechat-handoff"_s, [](const RecordedRequest &, Responder) {});
    MeetJoinScreenState state;
    state.start({{u"url"_s, handoffLink()}});
    ASSERT_TRUE(settle([&] { return !backend.requests().isEmpty(); }));
    // The back-end can read the request before the client hears that it went out; only then does
    // the connection's own, shorter limit stop, leaving the overall one.
    ASSERT_TRUE(settle([&] {
        // The list is compared as a whole, so a connection timer still running beside the overall
        // limit would keep this from holding.
        return env.clock.pendingTimers() ==
               std::vector<qint64>{MeetJoinScreenState::kHandoffLimit.count()};
    }));
    EXPECT_EQ(state.phase(), u"waiting"_s);
    // Connected and asked: past the connection limit the answer is still awaited, not taken as
    // no connection.
    env.clock.advance(12s);
    // Gives a timeout that fired too early the chance to change the phase before it is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(state.phase(), u"waiting"_s);
    // The steps add up to the limit exactly: 12 s, then the limit less 12 s and 1 ms, then the
    // last 1 ms. The state must still wait one millisecond short of it.
    env.clock.advance(MeetJoinScreenState::kHandoffLimit - 12s - 1ms);
    EXPECT_EQ(state.phase(), u"waiting"_s);
    env.clock.advance(1ms);
    ASSERT_TRUE(settle([&] { return state.phase() == u"error"_s; }));
    EXPECT_EQ(state.failureText(), u"Server meeting terlalu lama merespons. Coba lagi."_s);
}

TEST_F(MeetJoinTest, RefusedHandoffShowsTheNoConnectionText)
{
    const QString link = u"http://127.0.0.1:1/vechat-handoff?code=abc"_s;
    // Replaces the fixture's host list, which names only the back-end's port; otherwise this link
    // would count as one from elsewhere and no connection would be tried. The test relies on
    // nothing listening on port 1 of the local machine.
    qputenv("VELTO_MEET_HOST", "127.0.0.1:1");
    const auto state = joined(link);
    EXPECT_EQ(state->phase(), u"error"_s);
    EXPECT_EQ(state->failureText(), u"Tidak dapat terhubung ke server. Periksa koneksi Anda."_s);
}

} // namespace
} // namespace velto::meet::test
