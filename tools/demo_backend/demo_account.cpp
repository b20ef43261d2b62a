/*
 * Answers the demo's sign-in routes for the account read from a data file and refuses requests
 * that carry no known token. loadDemoAccount returns a complete DemoAccount or throws;
 * installDemoAuth copies it into the handlers for password, one-time code and WhatsApp sign-in,
 * which build their tokens with tokenPair. installDemoSignInCheck sets a gate in front of the
 * back-end that knows those tokens, and can hand the super admin's requests to a second back-end.
 * Open challenges live in memory, in deques shared by the handlers, so a restart forgets them.
 */
#include "tools/demo_backend/demo_account.h"

#include "core/json_text.h"
#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_routes.h"

#include <QDateTime>
#include <QDir>
#include <QPointer>
#include <QRandomGenerator>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace velto::demo {
namespace {

// Code challenges kept at once; older ones stop being accepted.
constexpr std::size_t kMaxChallenges = 32;

// The non-empty text at object[key]; throws naming what is missing.
QString requiredText(const core::Json &object, const char *key, const std::string &where)
{
    const auto found = object.is_object() ? object.find(key) : object.end();
    // The tests run from left to right: get<std::string>() would throw a JSON type error without
    // the file's name in it, so the type is checked before it.
    if (found == object.end() || !found->is_string() || found->get<std::string>().empty())
        throw std::runtime_error(where + ": \"" + key + "\" must be a non-empty text");
    return QString::fromStdString(found->get<std::string>());
}

// The reference points into object, so it holds as long as the caller keeps that document and
// leaves it unchanged.
const core::Json &requiredObject(const core::Json &object, const char *key,
                                 const std::string &where)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->is_object())
        throw std::runtime_error(where + ": \"" + key + "\" must be an object");
    return *found;
}

// Four random 32-bit words as hexadecimal give "demo-" and 32 digits. The same function makes the
// poll tokens of the WhatsApp sign-in.
QString newChallengeId()
{
    std::array<quint32, 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    QString id = u"demo-"_s;
    // Padding keeps the length fixed: the word 0x1f becomes "0000001f" rather than "1f".
    for (const quint32 word : words)
        id += QString::number(word, 16).rightJustified(8, u'0');
    return id;
}

// The body of request as a JSON object, or nothing after answering 400.
std::optional<core::Json> objectBody(const test::RecordedRequest &request, test::Responder &r)
{
    core::Json body;
    try {
        body = request.json();
    } catch (const std::exception &) {
        // A body that does not parse becomes null, so the check below answers 400 for it just as
        // it does for valid JSON of another kind, such as a list.
        body = core::Json();
    }
    if (!body.is_object()) {
        r.json(400, {{"error", "Permintaan tidak valid."}});
        return std::nullopt;
    }
    return body;
}

// The typed text is trimmed and compared without regard to case, so " Budi " matches a listed
// "budi". The listed identifiers are not trimmed themselves, so the data file must hold them
// without outer spaces.
bool isAccount(const DemoAccount &account, const QString &identifier)
{
    const QString typed = identifier.trimmed();
    return std::any_of(
        account.identifiers.begin(), account.identifiers.end(),
        [&typed](const QString &known) { return typed.compare(known, Qt::CaseInsensitive) == 0; });
}

// The same comparison against the super admin's list. Without a super admin in the data file the
// list is empty and the answer is false for any text.
bool isSuperadmin(const DemoAccount &account, const QString &identifier)
{
    const QString typed = identifier.trimmed();
    return std::any_of(
        account.superadminIdentifiers.begin(), account.superadminIdentifiers.end(),
        [&typed](const QString &known) { return typed.compare(known, Qt::CaseInsensitive) == 0; });
}

// Builds the body that a successful sign-in returns. The flag must come from isSuperadmin or from
// a stored challenge; left out, it gives the ordinary account's pair.
core::Json tokenPair(const DemoAccount &account, bool superadmin = false)
{
    if (superadmin)
        return {{"access_token", account.superadminAccessToken.toStdString()},
                {"refresh_token", account.superadminRefreshToken.toStdString()}};
    return {{"access_token", account.accessToken.toStdString()},
            {"refresh_token", account.refreshToken.toStdString()}};
}

// Seconds after its start at which a WhatsApp sign-in counts as sent from the account's phone:
// nobody sends a message in the demo, so the first poll after this answers "verified" with the
// tokens, and the sheet can be looked at and left before that.
constexpr qint64 kWaSentAfterSeconds = 8;

// "Masuk lewat WhatsApp": a challenge for the demo account's number that is verified by itself a
// few seconds after it started; a cancelled or used one is answered 410.
void installDemoWhatsAppSignIn(test::FakeBackend &backend, const DemoAccount &account)
{
    // An open sign-in. A poll or a cancel has to name both the id and the poll token, and started
    // decides when polling succeeds.
    struct Challenge
    {
        QString id;
        QString pollToken;
        QDateTime started;
    };
    // The three handlers outlive this function, so they hold the deque together through the shared
    // pointer.
    auto challenges = std::make_shared<std::deque<Challenge>>();
    // Gives the matching position or end(). Both values have to match, and since issued ones begin
    // with "demo-", an empty text matches none. The position is good until the deque changes, so
    // callers use it at once.
    const auto find = [challenges](const core::Json &body) {
        const QString id = core::memberText(body, "challengeId", QString());
        const QString token = core::memberText(body, "pollToken", QString());
        return std::find_if(challenges->begin(), challenges->end(), [&](const Challenge &issued) {
            return issued.id == id && issued.pollToken == token;
        });
    };
    backend.on("POST", u"/auth/wa/start"_s,
               [challenges](const test::RecordedRequest &request, test::Responder r) {
                   if (!objectBody(request, r))
                       return;
                   challenges->push_back(
                       {newChallengeId(), newChallengeId(), QDateTime::currentDateTimeUtc()});
                   // After the 33rd start the oldest challenge is dropped, and polling it then
                   // gets 410. The new one was pushed at the back, so back() below is still the
                   // one just made.
                   if (challenges->size() > kMaxChallenges)
                       challenges->pop_front();
                   // The upper bound is exclusive, so the number runs from 100000 to 999999 and
                   // has six digits without padding.
                   const QString code =
                       u"VELTO %1"_s.arg(QRandomGenerator::system()->bounded(100000, 1000000));
                   // The code holds a space, which must be encoded inside a query: "VELTO 123456"
                   // becomes "VELTO%20123456".
                   const QString link = u"https://wa.me/628000000000?text="_s +
                                        QString::fromLatin1(QUrl::toPercentEncoding(code));
                   r.json(200, {{"challengeId", challenges->back().id.toStdString()},
                                {"pollToken", challenges->back().pollToken.toStdString()},
                                {"code", code.toStdString()},
                                {"waNumber", "628000000000"},
                                {"waLink", link.toStdString()},
                                {"expiresIn", 300}});
               });
    backend.on(
        "POST", u"/auth/wa/poll"_s,
        [account, challenges, find](const test::RecordedRequest &request, test::Responder r) {
            const auto body = objectBody(request, r);
            if (!body)
                return;
            const auto challenge = find(*body);
            // Unknown, dropped, cancelled and already used challenges are all simply absent from
            // the deque, so they share this answer.
            if (challenge == challenges->end()) {
                r.json(410, {{"error", "Kode sudah tidak berlaku. Buat kode baru."}});
                return;
            }
            // secsTo counts whole seconds: after 7.9 seconds it gives 7 and the answer is still
            // "pending"; from 8 on the sign-in succeeds. Both times are UTC, so a change of time
            // zone does not matter.
            if (challenge->started.secsTo(QDateTime::currentDateTimeUtc()) < kWaSentAfterSeconds) {
                r.json(200, {{"status", "pending"}});
                return;
            }
            // A verified challenge signs in once.
            challenges->erase(challenge);
            // This way of signing in gives the ordinary account's tokens, never the super admin's.
            core::Json answer = tokenPair(account);
            answer["status"] = "verified";
            r.json(200, answer);
        });
    backend.on("POST", u"/auth/wa/cancel"_s,
               [challenges, find](const test::RecordedRequest &request, test::Responder r) {
                   const auto body = objectBody(request, r);
                   if (!body)
                       return;
                   if (const auto challenge = find(*body); challenge != challenges->end())
                       challenges->erase(challenge);
                   // A challenge that is not found gets the same 200, so cancelling twice, or
                   // after the sign-in was used, is no error for the client.
                   r.json(200, core::Json::object());
               });
}

} // namespace

// Checks the data file from top to bottom and throws at the first thing missing, so a caller never
// sees a half-filled account. The texts are copied out of the JSON, which is gone when this
// returns.
DemoAccount loadDemoAccount(const QString &dataDir)
{
    const QString path = QDir(dataDir).filePath(u"demo_account.json"_s);
    // Put in front of the messages thrown here, so that they name the file as well as the member.
    const std::string where = path.toStdString();
    const core::Json data = readJsonFile(path);
    if (!data.is_object())
        throw std::runtime_error(where + ": expected an object");

    DemoAccount account;
    const auto identifiers = data.find("identifiers");
    if (identifiers == data.end() || !identifiers->is_array() || identifiers->empty())
        throw std::runtime_error(where + ": \"identifiers\" must be a non-empty list");
    for (const auto &identifier : *identifiers) {
        if (!identifier.is_string() || identifier.get<std::string>().empty())
            throw std::runtime_error(where + ": each identifier must be a non-empty text");
        account.identifiers.append(QString::fromStdString(identifier.get<std::string>()));
    }
    account.password = requiredText(data, "password", where);
    // otp, tokens and errors below are references into data and stay valid because data lives to
    // the end of this function.
    const core::Json &otp = requiredObject(data, "otp", where);
    account.code = requiredText(otp, "code", where);
    account.channel = requiredText(otp, "channel", where);
    account.masked = requiredText(otp, "masked", where);
    const core::Json &tokens = requiredObject(data, "tokens", where);
    account.accessToken = requiredText(tokens, "access_token", where);
    account.refreshToken = requiredText(tokens, "refresh_token", where);
    const core::Json &errors = requiredObject(data, "errors", where);
    account.wrongPasswordText = requiredText(errors, "password", where);
    account.wrongCodeText = requiredText(errors, "code", where);
    // The super admin is optional as a whole: with no "superadmin" member the list and both tokens
    // stay empty. Once the member is there, its logins and both tokens are required.
    if (const auto admin = data.find("superadmin"); admin != data.end()) {
        const std::string at = where + ": superadmin";
        const auto names = admin->find("logins");
        // A "superadmin" that is not an object ends up here too, because find() on such a value
        // gives end().
        if (names == admin->end() || !names->is_array() || names->empty())
            throw std::runtime_error(at + ": \"logins\" must be a non-empty list");
        for (const auto &name : *names) {
            if (!name.is_string() || name.get<std::string>().empty())
                throw std::runtime_error(at + ": each login must be a non-empty text");
            account.superadminIdentifiers.append(QString::fromStdString(name.get<std::string>()));
        }
        const core::Json &adminTokens = requiredObject(*admin, "tokens", at);
        account.superadminAccessToken = requiredText(adminTokens, "access_token", at);
        account.superadminRefreshToken = requiredText(adminTokens, "refresh_token", at);
    }
    return account;
}

// The handlers capture account by value, so the caller's object need not outlive this call, and
// later changes to it do not reach the routes.
void installDemoAuth(test::FakeBackend &backend, const DemoAccount &account)
{
    installDemoWhatsAppSignIn(backend, account);
    backend.on("POST", u"/auth/password"_s,
               [account](const test::RecordedRequest &request, test::Responder r) {
                   const auto body = objectBody(request, r);
                   if (!body)
                       return;
                   const QString identifier = core::memberText(*body, "identifier", QString());
                   // The super admin is looked up first, so an identifier that stands in both
                   // lists signs in as her.
                   const bool superadmin = isSuperadmin(account, identifier);
                   if ((superadmin || isAccount(account, identifier)) &&
                       core::memberText(*body, "password", QString()) == account.password) {
                       r.json(200, tokenPair(account, superadmin));
                   } else {
                       // An unknown identifier and a wrong password get the same text, so the
                       // answer does not tell which of the two was wrong.
                       r.json(401, {{"error", account.wrongPasswordText.toStdString()}});
                   }
               });

    // "Lupa kata sandi?": the same answer whether or not the identifier is an account, as a
    // server that does not tell who has one answers.
    backend.on("POST", u"/auth/password/forgot"_s,
               [](const test::RecordedRequest &request, test::Responder r) {
                   const auto body = objectBody(request, r);
                   if (!body)
                       return;
                   r.json(200, {{"message", "Jika akun terdaftar, tautan reset dikirim ke email "
                                            "akun itu."}});
               });

    // Challenges issued and not yet used, newest last, each with whether the super admin asked.
    auto challenges = std::make_shared<std::deque<std::pair<QString, bool>>>();
    backend.on("POST", u"/auth/otp/request"_s,
               [account, challenges](const test::RecordedRequest &request, test::Responder r) {
                   const auto body = objectBody(request, r);
                   if (!body)
                       return;
                   const QString identifier = core::memberText(*body, "identifier", QString());
                   const bool superadmin = isSuperadmin(account, identifier);
                   // Still a 200, but without "challengeId". No challenge is stored, so there is
                   // nothing that a later verify could match.
                   if (!superadmin && !isAccount(account, identifier)) {
                       r.json(200, core::Json::object());
                       return;
                   }
                   // Who asked is kept with the challenge because the verify request is matched by
                   // challenge id and code alone; the flag then chooses the token pair.
                   challenges->push_back({newChallengeId(), superadmin});
                   // The same limit as for the WhatsApp challenges, counted apart: each of the two
                   // kinds has its own deque.
                   if (challenges->size() > kMaxChallenges)
                       challenges->pop_front();
                   r.json(200, {{"challengeId", challenges->back().first.toStdString()},
                                {"channel", account.channel.toStdString()},
                                {"masked", account.masked.toStdString()}});
               });
    backend.on("POST", u"/auth/otp/verify"_s,
               [account, challenges](const test::RecordedRequest &request, test::Responder r) {
                   const auto body = objectBody(request, r);
                   if (!body)
                       return;
                   const QString id = core::memberText(*body, "challengeId", QString());
                   const auto challenge =
                       std::find_if(challenges->begin(), challenges->end(),
                                    [&id](const auto &issued) { return issued.first == id; });
                   // A wrong code leaves the challenge in place, so the user can type the code
                   // again against the same id.
                   if (challenge == challenges->end() ||
                       core::memberText(*body, "code", QString()) != account.code) {
                       r.json(401, {{"error", account.wrongCodeText.toStdString()}});
                       return;
                   }
                   // A code signs in once.
                   const bool superadmin = challenge->second;
                   // The flag is copied out before this line, because erasing makes the iterator
                   // invalid.
                   challenges->erase(challenge);
                   r.json(200, tokenPair(account, superadmin));
               });
}

namespace {

// Whether request carries one of tokens as its bearer.
bool carriesToken(const test::RecordedRequest &request, const QStringList &tokens)
{
    const QByteArray given = request.header("authorization");
    // The scheme is compared exactly, with its one space; those seven characters are what mid(7)
    // below cuts off.
    if (!given.startsWith("Bearer "))
        return false;
    const QString token = QString::fromUtf8(given.mid(7).trimmed());
    // The test for empty text matters: without a super admin the list given for her holds one
    // empty string, which a bare "Bearer " would otherwise match.
    return !token.isEmpty() && tokens.contains(token);
}

} // namespace

// The gate sees a request before the routes do. It returns true when it has answered itself and
// false to let the back-end's own routes answer.
void installDemoSignInCheck(test::FakeBackend &backend, const DemoAccount &account,
                            const QString &dataDir, const test::FakeBackend *superadminWorld)
{
    // The token that a refresh hands out differs from the account's first one, so it is read here
    // and accepted as well; otherwise the first request after a refresh would get 401.
    const QString refreshPath = QDir(dataDir).filePath(u"auth_refresh.json"_s);
    const core::Json refreshed = readJsonFile(refreshPath);
    QStringList tokens{
        account.accessToken,
        requiredText(refreshed, "access_token", refreshPath.toStdString()),
    };
    if (!account.superadminAccessToken.isEmpty())
        tokens.append(account.superadminAccessToken);
    const QStringList superadmin{account.superadminAccessToken};
    // A guarded pointer: it turns null when her back-end is destroyed, and her requests then go
    // through the ordinary check below instead of to a dead object.
    const QPointer<const test::FakeBackend> own(superadminWorld);
    backend.setGate([tokens, superadmin, own](const test::RecordedRequest &request,
                                              test::Responder &r) {
        // The super admin is a person of her own: what her world answers, it answers for
        // her; the switches of the console (and the feature sets they make) are the
        // company's one.
        const bool company = request.path.startsWith(u"/auth/"_s) ||
                             request.path.startsWith(u"/superadmin/"_s) ||
                             request.path.startsWith(u"/me/features"_s) ||
                             request.path.startsWith(u"/center/api/v1/admin/"_s);
        // Tried before the public paths and the token list. A request that her world has no route
        // for falls through, passes the check below because her token is in tokens, and is
        // answered by the shared back-end.
        if (own && !company && carriesToken(request, superadmin)) {
            if (const test::Handler handler = own->handlerFor(request.method, request.path)) {
                handler(request, r);
                return true;
            }
        }
        // The update feed and the installer it points at are public (a program signed out asks
        // them too, and the downloader sends no token); the document server's, the map tiles'
        // and the sign-in host's badges' stand-ins are services of their own, which the office
        // viewer's page, the map and the badges reach without the program's token. Error
        // reports come from a program not signed in as well.
        if (request.path.startsWith(u"/auth/"_s) || request.path == u"/app/latest"_s ||
            request.path.startsWith(u"/files/VeltoOne-Setup-"_s) ||
            request.path.startsWith(u"/drive/api/docserver/"_s) ||
            request.path.startsWith(u"/tiles/"_s) || request.path.startsWith(u"/sso/brand/"_s) ||
            (request.method == "POST" && request.path == u"/telemetry/errors"_s) ||
            carriesToken(request, tokens))
            return false;
        // Makes a refused request visible in the demo's error output with its method and path.
        std::fprintf(stderr, "unauthorised %s %s\n", request.method.constData(),
                     qPrintable(request.path));
        r.json(401, {{"error", "Sesi berakhir. Silakan masuk lagi."}});
        return true;
    });
}

// Wraps one handler and asks just that some bearer token is present; which tokens count is decided
// by the gate of installDemoSignInCheck. The wrapped handler is moved into the closure, which owns
// it from then on.
test::Handler signedInOnly(test::Handler handler)
{
    return [handler = std::move(handler)](const test::RecordedRequest &request, test::Responder r) {
        const QByteArray given = request.header("authorization");
        if (!given.startsWith("Bearer ") || given.mid(7).trimmed().isEmpty()) {
            r.json(401, {{"error", "Sesi berakhir. Silakan masuk lagi."}});
            return;
        }
        handler(request, std::move(r));
    };
}

} // namespace velto::demo
