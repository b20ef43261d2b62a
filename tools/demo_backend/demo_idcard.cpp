/*
 * Serves ID cards with signed QR codes, keeps the list of printed cards and gives the verdict on a
 * scanned code. One IdCardWorld, shared by the handlers, holds the people, the prints, the app
 * codes handed out and the signing secret. A card request is resolved to a person by targetOf,
 * checked against the user's role and then answered with card data and a token from signToken. A
 * scan goes the other way: verifiedClaims checks the signature, then the token is looked up among
 * the prints or app codes, and its expiry is checked last. The people are fetched anew before card
 * and scan requests, so cards follow changes in the directory.
 */
#include "tools/demo_backend/demo_idcard.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_people.h"
#include "tools/demo_backend/demo_routes.h"
#include "tools/demo_backend/demo_world.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QMessageAuthenticationCode>
#include <QUrl>
#include <QUuid>

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace velto::demo {
namespace {

using core::Json;
using test::RecordedRequest;
using test::Responder;

// One printed card. The jti inside its QR token leads a scan back to this record, so revoking the
// print here is enough to turn down a code already on paper.
struct IdPrint
{
    std::string jti;
    std::string ref;
    std::string sub;
    std::string status = "active";
    std::string issuedBy;
    std::string createdAt;
    std::string expiresAt;
    bool sealed = false;
};

// State of the ID card routes, created once per install and kept alive by the handlers that
// capture it.
struct IdCardWorld
{
    // The directory's people as they stand at the request, whose records every card shows.
    Json people = Json::array();
    // May be empty; then people stays an empty array and the signed-in user's card is the only one
    // that can be reached.
    std::function<Json()> cast;
    std::string origin; // the server's address, for the photos' whole addresses
    // The signed-in user's sub, as "/me" gives it: whose card "/idcard/me" is.
    std::string me = "demo-user-0001";
    // In the order they were minted. Growth can move the elements, so a pointer or reference to a
    // print is good only until the next mintPrint.
    std::vector<IdPrint> prints;
    // Tokens of the in-app QR codes handed out, by token: whose card.
    std::map<std::string, std::string> appTokens;
    // Drawn anew for each world, so tokens signed in an earlier run no longer verify.
    QByteArray secret = QUuid::createUuid().toByteArray();
    // Shared by app codes and prints, which therefore never get the same number.
    int counter = 0;
    // The demo user's role in the directory; only "hr" and "admin" reach others' cards.
    std::string role = qEnvironmentVariable("VELTO_DEMO_IDCARD_ROLE", u"hr"_s).toStdString();
};

// Used both to build the QR links and to check scanned ones, so the two always look at the same
// setting. An override has to be a bare lowercase host name, because QUrl::host(), with which it
// is compared, leaves out the port and gives lowercase.
QString idHost()
{
    const QString host = qEnvironmentVariable("VELTO_IDCARD_HOST").trimmed();
    return host.isEmpty() ? u"id.veltoduz.internal"_s : host;
}

// The URL alphabet without padding lets the result stand in a path as it is. It contains no '.',
// which leaves that character free to part claims from signature.
QByteArray b64url(const QByteArray &bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// "<claims>.<signature>", the claims being five "|" fields: version, kind ("a" for the app's
// rotating code, "p" for a print), subject, expiry and token id.
std::string signToken(const IdCardWorld &world, const std::string &kind, const std::string &sub,
                      qint64 expiry, const std::string &jti)
{
    // For a print of usr_budi the text is "v1|p|usr_budi|<seconds>|<jti>". A subject containing
    // "|" would add a field, and answerScan accepts exactly five.
    const QByteArray claims = b64url(QByteArray::fromStdString("v1|" + kind + "|" + sub + "|" +
                                                               std::to_string(expiry) + "|" + jti));
    // The signature covers the encoded claims, so a check can run on the received text before
    // anything is decoded.
    const QByteArray sig =
        b64url(QMessageAuthenticationCode::hash(claims, world.secret, QCryptographicHash::Sha256));
    return (claims + '.' + sig).toStdString();
}

// The claims of a token whose signature is ours; empty otherwise.
QStringList verifiedClaims(const IdCardWorld &world, const QString &value)
{
    const QUrl url(value);
    if (url.host() != idHost() || !url.path().startsWith(u"/v/"_s))
        return {};
    // Dropping the three characters of "/v/" leaves "<claims>.<signature>".
    const QByteArray token = url.path().mid(3).toLatin1();
    const qsizetype dot = token.indexOf('.');
    if (dot < 0)
        return {};
    const QByteArray claims = token.left(dot);
    const QByteArray expected =
        b64url(QMessageAuthenticationCode::hash(claims, world.secret, QCryptographicHash::Sha256));
    if (token.mid(dot + 1) != expected)
        return {};
    return QString::fromUtf8(QByteArray::fromBase64(claims, QByteArray::Base64UrlEncoding))
        .split(u'|');
}

// The pointer leads into world.people and is good until the list is next replaced, which happens
// at the start of each card or scan request. Null if nobody has that sub.
const Json *personOf(const IdCardWorld &world, const std::string &sub)
{
    for (const Json &p : world.people)
        if (p.value("sub", "") == sub)
            return &p;
    return nullptr;
}

Json company()
{
    // Empty phone: the program fills it from its installation settings.
    return {{"name", "PT Velto Duz Indonesia"},
            {"address", "Jl. Jenderal Sudirman Kav. 52, Senayan, Jakarta Selatan 12190"},
            {"phone", ""},
            {"email", "hr@veltoduz.internal"},
            {"website", "veltoduz.internal"}};
}

// The card of a person of the directory: the name, code, position, unit and photo the directory
// shows; a person without a photo is told the card still lacks one.
Json cardOf(const IdCardWorld &world, const std::string &sub)
{
    // Null is allowed here: the signed-in user may be absent from the directory and then gets a
    // card with empty texts and no photo.
    const Json *p = personOf(world, sub);
    const bool project = p && p->contains("project") && (*p)["project"].is_object();
    // An empty photo becomes a null photoUrl and puts "photo" into missing. A path such as
    // "/img/a.png" gets the server's origin in front, and anything else passes unchanged.
    const std::string photo = p ? p->value("avatarUrl", "") : "";
    Json card = {{"name", p ? p->value("name", "") : ""},
                 {"typeLabel", project ? "Staf Projek" : "Karyawan"},
                 {"code", p ? p->value("code", "") : ""},
                 {"position", p ? p->value("position", "") : ""},
                 {"unit", p ? p->value("department", "") : ""},
                 {"photoUrl", photo.empty()          ? Json()
                              : photo.front() == '/' ? Json(world.origin + photo)
                                                     : Json(photo)},
                 {"validUntil", demoDay(sub == world.me ? 365 : 540)},
                 {"design", project ? "project" : "internal"},
                 {"active", true},
                 {"missing", photo.empty() ? Json::array({"photo"}) : Json::array()},
                 {"company", company()}};
    if (project)
        card["project"] = {{"name", (*p)["project"].value("name", "Projek")},
                           {"location", (*p)["project"].value("location", "Cikarang")},
                           {"color", "#1B744C"}};
    return card;
}

// A fresh in-app code: five minutes, renewed by the program every four.
Json appQr(IdCardWorld &world, const std::string &sub)
{
    // Valid for 300 seconds but renewed after 240, so the old and the new code overlap for a
    // minute. The token carries the expiry in epoch seconds, the answer gives it as ISO text.
    const QDateTime expires = QDateTime::currentDateTimeUtc().addSecs(300);
    // The running number keeps two codes for one person apart even when they are made within the
    // same second.
    const std::string jti = "a" + std::to_string(++world.counter);
    const std::string token = signToken(world, "a", sub, expires.toSecsSinceEpoch(), jti);
    // A scan accepts an app code only if it is recorded here. Earlier codes stay in the map, so
    // each works until its own expiry.
    world.appTokens[token] = sub;
    return {{"url", (u"https://"_s + idHost() + u"/v/"_s).toStdString() + token},
            {"expiresAt", expires.toString(Qt::ISODate).toStdString()},
            {"refreshInSec", 240}};
}

// Walks the prints backwards, so the one minted last comes first. Revoked prints are listed too,
// with their status.
Json printedOf(const IdCardWorld &world, const std::string &sub)
{
    Json out = Json::array();
    for (auto it = world.prints.rbegin(); it != world.prints.rend(); ++it) {
        if (it->sub != sub)
            continue;
        out.push_back({{"jti", it->jti},
                       {"ref", it->ref},
                       {"status", it->status},
                       {"issuedBy", it->issuedBy},
                       {"createdAt", it->createdAt},
                       {"expiresAt", it->expiresAt},
                       {"sealed", it->sealed}});
    }
    return out;
}

IdPrint &mintPrint(IdCardWorld &world, const std::string &sub, int daysAgo)
{
    IdPrint print;
    const int n = ++world.counter;
    print.jti = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    // A short hexadecimal number from the counter: n = 1 gives 0xA100 + 37, that is "A125", and n
    // = 2 gives "A14A".
    print.ref = QByteArray::number(0xA100 + n * 37, 16).toUpper().toStdString();
    print.sub = sub;
    // The head of HR issues the company's cards.
    print.issuedBy = "Eka Putri";
    print.createdAt =
        QDateTime::currentDateTimeUtc().addDays(-daysAgo).toString(Qt::ISODate).toStdString();
    // The age is taken off the year of validity: a print from 120 days ago asks demoDay for 245.
    print.expiresAt = demoDay(365 - daysAgo);
    world.prints.push_back(print);
    return world.prints.back();
}

// Whose card a path means and what is wanted of it. rest is empty for the card itself, otherwise
// it starts with a slash.
struct Target
{
    std::string sub;
    std::string rest; // after the card's base path
};

// "/idcard/me…" or "/idcard/people/<sub>…"; nothing for other paths.
std::optional<Target> targetOf(const IdCardWorld &world, const QString &path)
{
    // The offsets 10 and 15 are the lengths of the two prefixes. "/idcard/people/usr_budi/printed"
    // gives the sub "usr_budi" and the rest "/printed".
    if (path.startsWith(u"/idcard/me"_s))
        return Target{world.me, path.mid(10).toStdString()};
    if (!path.startsWith(u"/idcard/people/"_s))
        return std::nullopt;
    const QString tail = path.mid(15);
    const qsizetype slash = tail.indexOf(u'/');
    // Decoded only after the split, so an escaped slash stays part of the sub. rest is left
    // encoded; the revoke branch decodes the jti it takes from it.
    const QString sub =
        QUrl::fromPercentEncoding(tail.left(slash < 0 ? tail.size() : slash).toUtf8());
    return Target{sub.toStdString(), slash < 0 ? std::string() : tail.mid(slash).toStdString()};
}

// One's own card is open whatever the role. The same answer tells the program, as canPrint,
// whether to offer printing.
bool mayHandle(const IdCardWorld &world, const std::string &sub)
{
    return sub == world.me || world.role == "hr" || world.role == "admin";
}

Json bundle(IdCardWorld &world, const std::string &sub, Json qr)
{
    return {
        {"card", cardOf(world, sub)}, {"qr", std::move(qr)}, {"canPrint", mayHandle(world, sub)}};
}

void answerPrint(IdCardWorld &world, const Target &target, const RecordedRequest &request,
                 Responder r)
{
    const Json body = request.json();
    const bool fresh = body.value("fresh", false);
    IdPrint *print = nullptr;
    // Without "fresh", an active print that isn't sealed yet is used again. The loop runs to its
    // end, so of several matches the one minted last wins.
    if (!fresh)
        for (IdPrint &p : world.prints)
            if (p.sub == target.sub && p.status == "active" && !p.sealed)
                print = &p;
    if (!print)
        print = &mintPrint(world, target.sub, 0);
    // Taken from the stored date and not from the clock, so a reused print gets the very same
    // token and paper copies of it keep matching.
    const qint64 expiry =
        QDateTime::fromString(QString::fromStdString(print->expiresAt), Qt::ISODate)
            .toSecsSinceEpoch();
    const std::string token = signToken(world, "p", target.sub, expiry, print->jti);
    r.json(200, bundle(world, target.sub,
                       {{"url", (u"https://"_s + idHost() + u"/v/"_s).toStdString() + token},
                        {"expiresAt", print->expiresAt},
                        {"refreshInSec", 240},
                        {"validUntil", print->expiresAt}}));
}

// Both sub and jti must match, so a print can't be reached through another person's card. Revoked
// prints are found as well; callers that care look at the status.
IdPrint *printOf(IdCardWorld &world, const std::string &sub, const std::string &jti)
{
    for (IdPrint &p : world.prints)
        if (p.sub == sub && p.jti == jti)
            return &p;
    return nullptr;
}

void answerSealed(IdCardWorld &world, const Target &target, const RecordedRequest &request,
                  Responder r)
{
    QByteArray pdf;
    Json meta;
    for (const auto &part : request.multipart()) {
        if (part.name == "file")
            pdf = part.data;
        else if (part.name == "meta")
            meta = Json::parse(part.data.toStdString(), nullptr, false);
    }
    if (!meta.is_object() || !pdf.startsWith("%PDF-") || meta.value("confirmed", false) != true ||
        !meta.contains("stampId"))
        return r.json(400, {{"error", "Permintaan cap tidak lengkap."}});
    IdPrint *print = printOf(world, target.sub, meta.value("jti", ""));
    if (!print || print->status != "active")
        return r.json(404, {{"error", "Kartu cetak tidak ditemukan untuk karyawan ini."}});
    print->sealed = true;
    r.bytes(200, pdf, "application/pdf");
}

void answerScan(IdCardWorld &world, const RecordedRequest &request, Responder r)
{
    const QString value = QString::fromStdString(request.json().value("value", ""));
    const QStringList claims = verifiedClaims(world, value);
    if (claims.size() != 5)
        return r.json(200, {{"result", "not_idcard"},
                            {"title", "Kode lain"},
                            {"note", "Kode ini bukan kode verifikasi ID Card."}});
    const std::string sub = claims[2].toStdString();
    const Json card = cardOf(world, sub);
    const Json person = {{"name", card.value("name", "")},
                         {"position", card.value("position", "")},
                         {"unit", card.value("unit", "")},
                         {"project", card.contains("project") ? card["project"]["name"] : Json()},
                         {"typeLabel", card.value("typeLabel", "")}};
    if (claims[1] == u"p"_s) {
        const IdPrint *print = printOf(world, sub, claims[4].toStdString());
        if (!print || print->status == "revoked")
            return r.json(200, {{"result", "revoked"},
                                {"title", "Kartu sudah dicabut"},
                                {"note", "Kartu cetak ini tidak berlaku lagi."}});
    } else if (!world.appTokens.count(value.mid(value.indexOf(u"/v/"_s) + 3).toStdString())) {
        return r.json(200, {{"result", "invalid"}, {"title", "Kode tidak dikenal"}});
    }
    if (claims[3].toLongLong() < QDateTime::currentSecsSinceEpoch())
        return r.json(200, {{"result", "expired"}, {"title", "Kode sudah kedaluwarsa"}});
    r.json(200,
           {{"result", "valid"},
            {"title", "Terverifikasi — Karyawan PT Velto Duz Indonesia aktif"},
            {"note", "Dicek " + QDateTime::currentDateTime().toString(u"HH:mm"_s).toStdString()},
            {"person", person}});
}

} // namespace

void installDemoIdCard(test::FakeBackend &backend, const std::shared_ptr<DemoWorld> &shared,
                       const QString &dataDir)
{
    auto world = std::make_shared<IdCardWorld>();
    world->me = readJsonFile(QDir(dataDir).filePath(u"me.json"_s))
                    .value("user", Json::object())
                    .value("sub", world->me);
    world->cast = shared->cast;
    if (world->cast)
        world->people = world->cast();
    // Two prints of the colleague whom the walk opens, one of them revoked.
    mintPrint(*world, "usr_budi", 120).status = "revoked";
    mintPrint(*world, "usr_budi", 30).sealed = true;

    const auto handle = [world, &backend](const RecordedRequest &request, Responder r) {
        if (world->cast)
            world->people = world->cast();
        world->origin = backend.baseUrl().toStdString();
        const std::optional<Target> target = targetOf(*world, request.path);
        if (!target || (target->sub != world->me && !personOf(*world, target->sub)))
            return r.json(404, {{"error", "Karyawan tidak ditemukan."}});
        if (!mayHandle(*world, target->sub))
            return r.json(403, {{"error", "Hanya HR yang dapat membuka ID Card karyawan lain."}});
        const std::string &rest = target->rest;
        if (request.method == "GET" && rest.empty())
            return r.json(200, bundle(*world, target->sub, appQr(*world, target->sub)));
        if (request.method == "GET" && rest == "/printed")
            return r.json(200, {{"printed", printedOf(*world, target->sub)}});
        if (request.method == "POST" && rest == "/print")
            return answerPrint(*world, *target, request, r);
        if (request.method == "POST" && rest == "/sealed-pdf")
            return answerSealed(*world, *target, request, r);
        if (request.method == "POST" && rest.rfind("/printed/", 0) == 0 && rest.size() > 16 &&
            rest.substr(rest.size() - 7) == "/revoke") {
            const std::string jti = QUrl::fromPercentEncoding(
                                        QByteArray::fromStdString(rest.substr(9, rest.size() - 16)))
                                        .toStdString();
            IdPrint *print = printOf(*world, target->sub, jti);
            if (!print)
                return r.json(404, {{"error", "Kartu cetak tidak ditemukan untuk karyawan ini."}});
            print->status = "revoked";
            return r.json(200, {{"printed", printedOf(*world, target->sub)}});
        }
        r.json(404, {{"error", "not found"}});
    };
    backend.onPrefix("GET", u"/idcard/me"_s, handle);
    backend.onPrefix("POST", u"/idcard/me"_s, handle);
    backend.onPrefix("GET", u"/idcard/people/"_s, handle);
    backend.onPrefix("POST", u"/idcard/people/"_s, handle);
    backend.on("GET", u"/idcard/seals"_s, [world](const RecordedRequest &, Responder r) {
        if (world->role != "hr" && world->role != "admin")
            return r.json(200, {{"stamps", Json::array()}, {"signatures", Json::array()}});
        r.json(200, {{"stamps", {{{"id", "st-1"}, {"name", "Cap PT Velto Duz Indonesia"}}}},
                     {"signatures",
                      {{{"id", "sg-1"},
                        {"name", "TTD Budi Hartono — Direktur Utama"},
                        {"signerName", "Budi Hartono"},
                        {"signerTitle", "Direktur Utama"}}}},
                     {"note", "Cap dan tanda tangan dari pustaka cap Velto Center."}});
    });
    backend.on("POST", u"/idcard/scan"_s,
               [world, &backend](const RecordedRequest &request, Responder r) {
                   if (world->cast)
                       world->people = world->cast();
                   world->origin = backend.baseUrl().toStdString();
                   answerScan(*world, request, r);
               });
}

void installDemoIdCard(test::FakeBackend &backend, const QString &dataDir)
{
    const auto world = std::make_shared<DemoWorld>();
    installDemoPeople(backend, world, dataDir);
    installDemoIdCard(backend, world, dataDir);
}

} // namespace velto::demo
