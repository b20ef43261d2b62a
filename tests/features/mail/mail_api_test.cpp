/*
 * Runs the MailApi facade against the fixture's fake back-end. The cases script an answer for a
 * method and path, await the call, and compare both the decoded result and the recorded request.
 * Queries and bodies are compared as exact text, so the order of keys and the keys left out are
 * part of what is checked. MailApi keeps its availability flag in static state: the fixture clears
 * it around a case, and a case that tries several answers has to reset it in between.
 */
#include "tests/features/mail/mail_fixture.h"

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::await;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace velto::mail {
namespace {

class MailApiTest : public test::MailTest
{};

TEST_F(MailApiTest, InboxQueryInOrderWithoutBlankParts)
{
    // The total comes as the fraction 31.0 and must still read as the integer 31, and an account
    // without any field still counts as one.
    backend.onJson("GET", u"/mail/inbox"_s, 200,
                   Json::parse(R"({"messages": [{"id": "m1"}], "total": 31.0, "accounts": [{}]})"));
    const MailInboxPage page = await(MailApi::inbox(u"all"_s, 30, std::nullopt, 0, u"  "_s));
    EXPECT_EQ(page.total, 31);
    ASSERT_EQ(page.messages.size(), 1u);
    EXPECT_EQ(page.accounts.size(), 1u);
    // The first call has no account and a search of two blanks, so neither key may appear. This
    // one has all parts, and " tagihan " goes out trimmed.
    await(MailApi::inbox(u"spam"_s, 30, u"acc 1"_s, 60, u" tagihan "_s));
    const auto sent = requestsTo(u"/mail/inbox"_s);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].query.toString(), u"filter=all&limit=30&offset=0"_s);
    // Full decoding turns the escaped blank of "acc 1" back, so the check does not depend on how
    // it was escaped.
    EXPECT_EQ(sent[1].query.toString(QUrl::FullyDecoded),
              u"account=acc 1&filter=spam&q=tagihan&limit=30&offset=60"_s);
    // The fixture left the flag unset, so it is the successful answers that set it.
    EXPECT_EQ(MailApi::available(), MailAvailability::Available);
}

TEST_F(MailApiTest, OnlyANoMailRefusalTakesTheMailAway)
{
    struct Case
    {
        const char *body;
        // The flag expected after the refusal when it was unset before.
        MailAvailability after;
    };
    // The status is 403 in each row, so the body decides: feature_disabled leaves the flag alone,
    // no_mail takes the mail away, and the last row does so without any code.
    const Case cases[] = {
        {R"({"error": "Fitur dimatikan", "code": "feature_disabled"})", MailAvailability::Unset},
        {R"({"error": "Tidak boleh", "code": "no_mail"})", MailAvailability::Unavailable},
        {R"({"error": "Vedovav Adoru belum tersedia"})", MailAvailability::Unavailable},
    };
    for (const Case &c : cases) {
        // The flag outlives the pass of the loop, so without this reset a row would see the
        // verdict of the row before.
        MailApi::setAvailable(MailAvailability::Unset);
        backend.onJson("GET", u"/mail/inbox"_s, 403, Json::parse(c.body));
        backend.onJson("GET", u"/mail/accounts"_s, 403, Json::parse(c.body));
        const auto inboxError = failureOf(MailApi::inbox(u"all"_s, 1));
        ASSERT_TRUE(inboxError);
        EXPECT_EQ(inboxError->status(), 403);
        EXPECT_EQ(MailApi::available(), c.after) << c.body;
        // Reset again so that accounts() has to reach the verdict itself and does not inherit the
        // one of inbox().
        MailApi::setAvailable(MailAvailability::Unset);
        EXPECT_TRUE(failureOf(MailApi::accounts()));
        EXPECT_EQ(MailApi::available(), c.after) << c.body;
    }
    // A later success gives the mail back.
    backend.onJson("GET", u"/mail/accounts"_s, 200, Json::parse(R"({"accounts": []})"));
    // The last row left the flag at unavailable, so this also shows that the call is still sent in
    // that state.
    await(MailApi::accounts());
    EXPECT_EQ(MailApi::available(), MailAvailability::Available);
}

TEST_F(MailApiTest, IdsAreOneEncodedSegment)
{
    Json ok = Json::parse(R"({"updated": 1})");
    // Prefix routes answer whatever path comes out, so a wrongly encoded id shows in the list of
    // paths below and not as an unanswered route.
    backend.onPrefix("POST", u"/mail/"_s,
                     [&](const RecordedRequest &, Responder r) { r.json(200, ok); });
    backend.onPrefix("GET", u"/mail/messages/"_s,
                     [](const RecordedRequest &, Responder r) { r.json(200, Json::object()); });
    backend.onPrefix("DELETE", u"/mail/accounts/"_s,
                     [](const RecordedRequest &, Responder r) { r.json(200, Json::object()); });
    // The ids hold characters that would otherwise end the segment or start a query or fragment:
    // "/" must become %2F, "?" %3F, "=" %3D and "#" %23, while dots stay.
    await(MailApi::message(u"../accounts?x=1"_s));
    // A list of one id puts the id in the path, so it needs the same encoding.
    await(MailApi::markSpam({u"a/b"_s}, true));
    await(MailApi::disconnect(u"acc/../2"_s));
    await(MailApi::sync(u"#1"_s));
    QStringList paths;
    for (const RecordedRequest &r : backend.requests())
        paths << r.path;
    EXPECT_EQ(paths, (QStringList{u"/mail/messages/..%2Faccounts%3Fx%3D1"_s,
                                  u"/mail/messages/a%2Fb/spam"_s, u"/mail/accounts/acc%2F..%2F2"_s,
                                  u"/mail/accounts/%231/sync"_s}));
}

TEST_F(MailApiTest, SpamTakesThePerMessagePathForOneId)
{
    // Each route is scripted separately: one id goes into the path with just the flag in the body,
    // two ids go into the body of the common route.
    backend.onJson("POST", u"/mail/messages/m1/spam"_s, 200, Json::parse(R"({"updated": 1})"));
    backend.onJson("POST", u"/mail/spam"_s, 200, Json::parse(R"({"updated": 2})"));
    await(MailApi::markSpam({u"m1"_s}, false));
    await(MailApi::markSpam({u"m1"_s, u"m2"_s}, true));
    EXPECT_EQ(requestsTo(u"/mail/messages/m1/spam"_s).at(0).body, QByteArray(R"({"spam":false})"));
    EXPECT_EQ(requestsTo(u"/mail/spam"_s).at(0).body,
              QByteArray(R"({"ids":["m1","m2"],"spam":true})"));
}

TEST_F(MailApiTest, ConnectSendsThePasswordAsTypedAndHostsOnlyWhenGiven)
{
    backend.onJson("POST", u"/mail/accounts"_s, 200,
                   Json::parse(R"({"account": {"id": "acc-9", "email": "a@x.id"}})"));
    // The address and the fourth argument are trimmed, the password keeps its blanks because they
    // may belong to it, and the two blank arguments leave no key in the body.
    const MailAccount a =
        await(MailApi::connect(u" a@x.id "_s, u" rahasia "_s, u"  "_s, u" imap.x.id "_s, u"  "_s));
    EXPECT_EQ(a.id, u"acc-9"_s);
    EXPECT_EQ(requestsTo(u"/mail/accounts"_s).at(0).body,
              QByteArray(R"({"email":"a@x.id","password":" rahasia ","imapHost":"imap.x.id"})"));
}

TEST_F(MailApiTest, CleanupAndRulesBodies)
{
    backend.onJson("POST", u"/mail/cleanup"_s, 200, Json::parse(R"({"counts": {"spam": 2}})"));
    backend.onJson("PUT", u"/mail/triage/rules"_s, 200,
                   Json::parse(R"({"rules": [{"match": "sender", "value": "x@y.id"}]})"));
    await(MailApi::cleanup(std::nullopt, {u"spam"_s, u"promo"_s}, 7, true));
    // Without a fourth argument the run is a real one. The empty list and the zero days are still
    // written, while the first call without an account leaves accountId out.
    await(MailApi::cleanup(u"acc-1"_s, {}, 0));
    const auto saved =
        await(MailApi::saveRules({MailTriageRule{{}, u"domain"_s, u"y.id"_s, u"mark_read"_s}}));
    ASSERT_EQ(saved.size(), 1u);
    // The rule sent had mark_read; the result is the server's list, whose rule has no action and
    // therefore reads as move_spam.
    EXPECT_EQ(saved[0].action, u"move_spam"_s);
    const auto cleanups = requestsTo(u"/mail/cleanup"_s);
    EXPECT_EQ(cleanups.at(0).body,
              QByteArray(R"({"kinds":["spam","promo"],"olderThanDays":7,"dryRun":true})"));
    EXPECT_EQ(cleanups.at(1).body,
              QByteArray(R"({"accountId":"acc-1","kinds":[],"olderThanDays":0,"dryRun":false})"));
    EXPECT_EQ(
        requestsTo(u"/mail/triage/rules"_s).at(0).body,
        QByteArray(
            R"({"rules":[{"accountId":"","match":"domain","value":"y.id","action":"mark_read"}]})"));
}

TEST_F(MailApiTest, SendWithoutAnApprovalObjectStillWaitsForADecision)
{
    backend.onJson("POST", u"/mail/send"_s, 200, Json::object());
    MailDraft draft;
    draft.subject = u"Re: Anggaran"_s;
    // The answer is an empty object, yet the caller gets a pending approval with an empty id, a
    // title built from the draft's subject and no expiry.
    const ai::AiApproval pending = await(MailApi::send(draft));
    EXPECT_EQ(pending.id, QString());
    EXPECT_EQ(pending.title, u"Kirim email: Re: Anggaran"_s);
    EXPECT_EQ(pending.status, u"pending"_s);
    EXPECT_FALSE(pending.expiresAt);
    // Reads a filled approval directly: the id is trimmed and the number 5 becomes the text "5".
    const ai::AiApproval full = MailApi::approvalFrom(
        Json::parse(R"({"approval": {"approvalId": " apv-1 ", "title": "Kirim", "summary": 5,
                        "expiresAt": "2030-01-01T00:00:00Z"}})"),
        draft);
    EXPECT_EQ(full.id, u"apv-1"_s);
    EXPECT_EQ(full.summary, u"5"_s);
    ASSERT_TRUE(full.expiresAt);
    EXPECT_EQ(full.expiresAt->toUTC(), QDateTime(QDate(2030, 1, 1), QTime(0, 0), Qt::UTC));
}

TEST_F(MailApiTest, DecideReadsTheWholeBody)
{
    // Counts the requests so that each one takes the next answer; the decide calls below must stay
    // in the order of the cases.
    int call = 0;
    backend.on("POST", u"/ai/approvals/apv%2F1"_s, [&](const RecordedRequest &req, Responder r) {
        EXPECT_EQ(req.header("accept"), QByteArray("application/json"));
        EXPECT_EQ(req.body, QByteArray(R"({"decision":"approve"})"));
        switch (call++) {
        case 0:
            return r.text(200, "  ", "application/json");
        case 1:
            return r.text(200, R"({"status": "executed"})", "application/json");
        case 2:
            return r.text(200, "[1]", "application/json");
        case 3:
            return r.text(200, "<html>oops", "text/html");
        default:
            return r.json(410, {{"error", "Kedaluwarsa"}, {"code", "expired"}});
        }
    });
    EXPECT_TRUE(await(MailApi::decide(u"apv/1"_s, u"approve"_s)).empty());
    EXPECT_EQ(await(MailApi::decide(u"apv/1"_s, u"approve"_s)).value("status", ""), "executed");
    // A body that is valid JSON but no object gives an empty object, as the blank body did.
    EXPECT_TRUE(await(MailApi::decide(u"apv/1"_s, u"approve"_s)).empty());
    const auto garbled = failureOf(MailApi::decide(u"apv/1"_s, u"approve"_s));
    ASSERT_TRUE(garbled);
    // The status is 0 although the server said 200: the outcome is unknown, so the message sends
    // the user to the folder of sent mail.
    EXPECT_EQ(garbled->status(), 0);
    EXPECT_TRUE(garbled->message().contains(u"folder Terkirim"_s));
    const auto expired = failureOf(MailApi::decide(u"apv/1"_s, u"approve"_s));
    ASSERT_TRUE(expired);
    EXPECT_EQ(expired->status(), 410);
    EXPECT_EQ(expired->code().value_or(QString()), u"expired"_s);
}

} // namespace
} // namespace velto::mail
