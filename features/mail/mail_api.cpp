/*
 * Turns mail operations into requests on a shared client and the JSON answers into the mail model
 * types. The methods are coroutines that build a path, query or body, await the client and then
 * read named members of the answer. A failed request reaches the caller as an exception; the
 * mailbox list and the inbox page catch it first, but only to note lost mail access before
 * rethrowing. That availability flag is kept by the work list's mail source, so the client pointer
 * is the only state held here. Sending takes two calls: submitting a draft yields an approval, and
 * the decision is then posted against its id.
 */
#include "features/mail/mail_api.h"

#include "core/api/api_exception.h"
#include "core/api/stream_response.h"
#include "core/api/vov_oda.h"
#include "core/api_path.h"
#include "core/format/dates.h"
#include "core/json_parse.h"
#include "core/json_text.h"
#include "features/work/work_mail.h"

#include <QUrlQuery>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::mail {

using core::ApiException;
using core::Json;

// Every value handed to an awaited call is named first: GCC 12 destroys a temporary of a
// co_await's full-expression twice.
namespace {

// Not owned: whoever sets a client must keep it alive while calls use it. While this is null,
// client() falls back to the process instance.
core::VovOda *g_client = nullptr;

// A decision answer is a small object; anything far larger is not one.
constexpr qint64 kMaxDecisionBytes = 1024 * 1024;

// The result is a reference, so pass a named Json that outlives its use, as the callers here do
// with their answer, and not a temporary.
const Json &field(const Json &map, const char *key)
{
    return core::memberOf(map, key);
}

Json jsonTexts(const QStringList &list)
{
    // Starting from Json::array() makes an empty list go out as an empty array; a default Json
    // would be sent as null.
    Json out = Json::array();
    for (const QString &t : list)
        out.push_back(core::utf8(t));
    return out;
}

// Used for both reading and saving rules, so the two answers must carry the same "rules" list. The
// order of the answer is kept.
std::vector<MailTriageRule> rulesOf(const Json &answer)
{
    std::vector<MailTriageRule> out;
    for (const Json &r : read::maps(field(answer, "rules")))
        out.push_back(MailTriageRule::fromJson(r));
    return out;
}

} // namespace

void MailApi::setClient(core::VovOda *client)
{
    g_client = client;
}

core::VovOda &MailApi::client()
{
    return g_client ? *g_client : core::VovOda::instance();
}

// One flag with the work list's mail source, which reads it too; forgotten at every sign-out.
MailAvailability MailApi::available()
{
    // Undecided leaves the switch instead of returning, so it ends as Unset.
    switch (work::MailInbox::availability()) {
    case work::MailAvailability::Available:
        return MailAvailability::Available;
    case work::MailAvailability::Unavailable:
        return MailAvailability::Unavailable;
    case work::MailAvailability::Undecided:
        break;
    }
    return MailAvailability::Unset;
}

void MailApi::setAvailable(MailAvailability availability)
{
    // The reverse of the mapping in available(): Unset takes the last arm and becomes Undecided,
    // which makes available() report Unset again.
    work::MailInbox::setAvailability(
        availability == MailAvailability::Available     ? work::MailAvailability::Available
        : availability == MailAvailability::Unavailable ? work::MailAvailability::Unavailable
                                                        : work::MailAvailability::Undecided);
}

void MailApi::guard(const ApiException &error)
{
    // The status and one of the two marks must both match. A 403 for some other reason leaves the
    // flag as it was, and so does a 500 whose text names the assistant.
    if (error.status() == 403 &&
        (error.code() == u"no_mail"_s || error.message().contains(u"Vedovav Adoru"_s)))
        setAvailable(MailAvailability::Unavailable);
}

QCoro::Task<std::pair<std::vector<MailAccount>, Json>> MailApi::accounts()
{
    // Declared outside the try block because it is read after it, once the request is known to
    // have succeeded.
    Json answer;
    try {
        answer = co_await client().get(u"/mail/accounts"_s);
    } catch (const ApiException &e) {
        // The flag is set before the rethrow, so a caller that handles the error already sees the
        // new availability.
        guard(e);
        throw;
    }
    // Any successful answer counts as access, even one that lists no mailboxes.
    setAvailable(MailAvailability::Available);
    std::vector<MailAccount> list;
    for (const Json &a : read::maps(field(answer, "accounts")))
        list.push_back(MailAccount::fromJson(a));
    co_return std::pair{std::move(list), read::map(field(answer, "defaults"))};
}

QCoro::Task<MailAccount> MailApi::connect(QString email, QString password, QString label,
                                          std::optional<QString> imapHost,
                                          std::optional<QString> smtpHost)
{
    Json body = Json::object();
    body["email"] = core::utf8(email.trimmed());
    // The password goes exactly as typed, and only into this request.
    body["password"] = core::utf8(password);
    // A host of only spaces is treated like nullopt: the key is left out of the body instead of
    // being sent empty. The label below follows the same rule.
    if (imapHost && !imapHost->trimmed().isEmpty())
        body["imapHost"] = core::utf8(imapHost->trimmed());
    if (smtpHost && !smtpHost->trimmed().isEmpty())
        body["smtpHost"] = core::utf8(smtpHost->trimmed());
    if (!label.trimmed().isEmpty())
        body["label"] = core::utf8(label.trimmed());
    const Json answer = co_await client().post(u"/mail/accounts"_s, std::move(body));
    co_return MailAccount::fromJson(read::map(field(answer, "account")));
}

QCoro::Task<Json> MailApi::sync(QString accountId)
{
    const QString path = core::apiPath({u"mail"_s, u"accounts"_s, accountId, u"sync"_s});
    Json empty = Json::object();
    co_return co_await client().post(path, std::move(empty));
}

QCoro::Task<Json> MailApi::disconnect(QString accountId)
{
    const QString path = core::apiPath({u"mail"_s, u"accounts"_s, accountId});
    co_return co_await client().del(path);
}

QCoro::Task<MailInboxPage> MailApi::inbox(QString filter, int limit, std::optional<QString> account,
                                          int offset, std::optional<QString> q)
{
    QUrlQuery query;
    // An account that is set but empty would still be sent, so nullopt is the way to ask for all
    // mailboxes. The search text differs: it is dropped when blank.
    if (account)
        query.addQueryItem(u"account"_s, *account);
    query.addQueryItem(u"filter"_s, filter);
    if (q && !q->trimmed().isEmpty())
        query.addQueryItem(u"q"_s, q->trimmed());
    query.addQueryItem(u"limit"_s, QString::number(limit));
    // The offset counts mails, not pages: with 30 mails already shown, the next request passes 30.
    query.addQueryItem(u"offset"_s, QString::number(offset));
    Json answer;
    try {
        answer = co_await client().get(u"/mail/inbox"_s, query);
    } catch (const ApiException &e) {
        guard(e);
        throw;
    }
    setAvailable(MailAvailability::Available);
    co_return MailInboxPage::fromJson(answer);
}

QCoro::Task<std::pair<MailMessage, std::vector<MailMessage>>> MailApi::message(QString id)
{
    const QString path = core::apiPath({u"mail"_s, u"messages"_s, id});
    const Json answer = co_await client().get(path);
    std::vector<MailMessage> thread;
    for (const Json &m : read::maps(field(answer, "thread")))
        thread.push_back(MailMessage::fromJson(m));
    co_return std::pair{MailMessage::fromJson(read::map(field(answer, "message"))),
                        std::move(thread)};
}

QCoro::Task<QString> MailApi::threadSummary(QString threadKey, QString account)
{
    QUrlQuery query;
    query.addQueryItem(u"threadKey"_s, threadKey);
    query.addQueryItem(u"account"_s, account);
    const Json answer = co_await client().get(u"/mail/threads/summary"_s, query);
    // An answer without a summary gives an empty string, not an error.
    co_return core::memberText(answer, "summary").value_or(QString());
}

QCoro::Task<Json> MailApi::markSpam(QStringList ids, bool spam)
{
    Json answer;
    // Exactly one id goes to that message's own path with just the flag. Any other count, zero
    // included, posts the ids as a list, so ids.first() is only reached when there is an element.
    if (ids.size() == 1) {
        const QString path = core::apiPath({u"mail"_s, u"messages"_s, ids.first(), u"spam"_s});
        Json body{{"spam", spam}};
        answer = co_await client().post(path, std::move(body));
    } else {
        Json body = Json::object();
        body["ids"] = jsonTexts(ids);
        body["spam"] = spam;
        answer = co_await client().post(u"/mail/spam"_s, std::move(body));
    }
    co_return read::map(answer);
}

QCoro::Task<Json> MailApi::cleanup(std::optional<QString> accountId, QStringList kinds,
                                   int olderThanDays, bool dryRun)
{
    Json body = Json::object();
    // Without an account the key is left out, while dryRun is sent even when false.
    if (accountId)
        body["accountId"] = core::utf8(*accountId);
    body["kinds"] = jsonTexts(kinds);
    body["olderThanDays"] = olderThanDays;
    body["dryRun"] = dryRun;
    const Json answer = co_await client().post(u"/mail/cleanup"_s, std::move(body));
    co_return read::map(answer);
}

QCoro::Task<std::vector<MailTriageRule>> MailApi::rules()
{
    const Json answer = co_await client().get(u"/mail/triage/rules"_s);
    co_return rulesOf(answer);
}

QCoro::Task<std::vector<MailTriageRule>> MailApi::saveRules(std::vector<MailTriageRule> rules)
{
    // An empty vector is sent as an empty list. The result is read from the server's answer and
    // not from the argument, so callers should go on with what is returned.
    Json list = Json::array();
    for (const MailTriageRule &r : rules)
        list.push_back(r.toJson());
    Json body = Json::object();
    body["rules"] = std::move(list);
    const Json answer = co_await client().put(u"/mail/triage/rules"_s, std::move(body));
    co_return rulesOf(answer);
}

QCoro::Task<MailDraft> MailApi::draft(QString messageId, QString instructions, bool replyAll,
                                      bool useKnowledge)
{
    Json body = Json::object();
    body["instructions"] = core::utf8(instructions);
    body["replyAll"] = replyAll;
    body["useKnowledge"] = useKnowledge;
    const QString path = core::apiPath({u"mail"_s, u"messages"_s, messageId, u"draft"_s});
    const Json answer = co_await client().post(path, std::move(body));
    co_return MailDraft::fromJson(read::map(field(answer, "draft")));
}

ai::AiApproval MailApi::approvalFrom(const Json &answer, const MailDraft &draft)
{
    const Json approval = read::map(field(answer, "approval"));
    ai::AiApproval out;
    // The id at the top level of the answer wins; the one inside "approval" is the fallback, and
    // without either the id is empty.
    out.id = read::str(field(answer, "approvalId"))
                 .value_or(read::str(field(approval, "approvalId")).value_or(QString()));
    // Without a title one is built from the draft: the subject "Invoice 12" gives "Kirim email:
    // Invoice 12".
    out.title = read::str(field(approval, "title")).value_or(u"Kirim email: "_s + draft.subject);
    out.summary = core::memberText(approval, "summary").value_or(QString());
    out.params = Json::object();
    // A missing or unreadable time leaves expiresAt at its default, so its absence does not fail
    // the send.
    if (const auto expires = read::str(field(approval, "expiresAt"))) {
        if (const auto when = core::Dates::parseIso(*expires))
            out.expiresAt = when->toLocalTime();
    }
    // Set without looking at the answer: a draft just submitted still waits for decide().
    out.status = u"pending"_s;
    return out;
}

QCoro::Task<ai::AiApproval> MailApi::send(MailDraft draft)
{
    Json body = Json::object();
    body["draft"] = draft.toJson();
    const Json answer = co_await client().post(u"/mail/send"_s, std::move(body));
    // The draft is a by-value parameter, so it lives in the coroutine frame and can still supply
    // the title after the await.
    co_return approvalFrom(answer, draft);
}

QCoro::Task<Json> MailApi::decide(QString approvalId, QString decision)
{
    core::ApiStreamOptions options;
    options.data = std::make_shared<const Json>(Json{{"decision", core::utf8(decision)}});
    // This call reads raw bytes from a stream instead of a parsed answer, so it asks for JSON
    // itself and does its own parsing below.
    options.headers = {{"accept", "application/json"}};
    const QString path = core::apiPath({u"ai"_s, u"approvals"_s, approvalId});
    auto response = co_await client().stream(path, std::move(options));
    const QByteArray raw = co_await response->readAll(kMaxDecisionBytes);
    const QByteArray body = raw.trimmed();
    // Checked before parsing, because empty text is not valid JSON and would otherwise end in the
    // error below.
    if (body.isEmpty())
        co_return Json::object();
    const Json parsed = core::parseJson(body);
    // The request has been answered by now, so the mail may already be out. The message therefore
    // tells the user to look in the sent folder before sending again.
    if (parsed.is_discarded())
        throw ApiException(0, u"Status pengiriman tidak terbaca dari server. Periksa folder "
                              u"Terkirim sebelum mengirim ulang."_s);
    co_return read::map(parsed);
}

} // namespace velto::mail
