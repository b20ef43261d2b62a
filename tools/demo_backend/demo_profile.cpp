/*
 * Keeps one account profile in memory and lets requests change it by editing fields, uploading a
 * photo, or proving a number or e-mail address. All handlers share one ProfileWorld, and every
 * successful change sets its flag. That flag makes "/me" switch from the handler installed earlier
 * to an answer built from the account file plus the current profile values. The earlier "/me" must
 * therefore be registered before this installation runs. The proof flows each keep a single open
 * challenge, which a new request replaces.
 */
#include "tools/demo_backend/demo_profile.h"

#include "core/json_text.h"
#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_routes.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace velto::demo {
namespace {

// Where the kept photo is served; the address stays the same for every new photo, as the
// account's picture address of a server that keeps one photo per account does.
const QString kPhotoPath = u"/profile/avatar/current"_s;

// The photo's size limit of the demo, as a server keeps one.
constexpr qsizetype kMaxPhotoBytes = 8 * 1024 * 1024;

// State shared by all profile handlers through one shared pointer, so a change made by one route
// is seen by the others for as long as the handlers exist.
struct ProfileWorld
{
    // The whole answer of GET "/profile". Its "profile" member is checked to be an object on
    // loading, because the handlers write into it by key.
    Json document;
    // Empty until the first upload, which is how the picture route knows to answer 404.
    QByteArray photo;
    QByteArray photoType;
    // Set by each successful change and never cleared; from then on "/me" is built from this
    // document.
    bool changed = false;
};

// Returns the token after the seven characters of "Bearer ", so "Bearer abc" gives "abc". Another
// scheme or a missing prefix gives an empty string, which callers must not take for a real token.
QString bearerOf(const RecordedRequest &request)
{
    const QByteArray given = request.header("authorization");
    return given.startsWith("Bearer ") ? QString::fromUtf8(given.mid(7).trimmed()) : QString();
}

// Seconds after its start at which a number's verification counts as sent from that phone:
// nobody sends a message in the demo.
constexpr qint64 kSentAfterSeconds = 8;

// "Verifikasi" of the linked WhatsApp number: a challenge for the number given, verified by
// itself a few seconds after it started; the number is then the account's verified one.
void installNumberVerification(test::FakeBackend &backend, const std::shared_ptr<ProfileWorld> &w)
{
    // One started verification. The id and poll token must both come back from the client, and the
    // start time decides when polling succeeds.
    struct Challenge
    {
        std::string id;
        std::string pollToken;
        std::string phone;
        QDateTime started;
    };
    // At most one challenge runs at a time. The pointer is shared by the start, poll and cancel
    // handlers, and an empty optional means that nothing is waiting.
    auto running = std::make_shared<std::optional<Challenge>>();
    // The has_value test comes first because the comparisons dereference the optional. The poll
    // token is the same text for every start, so it is the id that tells an old challenge from the
    // current one.
    const auto matches = [running](const Json &body) {
        return running->has_value() &&
               core::memberText(body, "challengeId", QString()).toStdString() == (*running)->id &&
               core::memberText(body, "pollToken", QString()).toStdString() ==
                   (*running)->pollToken;
    };
    backend.on("POST", u"/profile/wa-verify/start"_s,
               [running](const RecordedRequest &request, Responder r) {
                   // A body that can't be parsed leaves this null, and the request goes on to the
                   // ordinary checks instead of letting the exception leave the handler.
                   Json body;
                   try {
                       body = request.json();
                   } catch (const std::exception &) {
                   }
                   QString phone = core::memberText(body, "phone", QString());
                   // Reduces the number to digits and turns a leading 0 into the country code 62:
                   // "0812-3456-789" becomes "08123456789" and then "628123456789".
                   phone.remove(QRegularExpression(u"[^0-9]"_s));
                   if (phone.startsWith(u'0'))
                       phone = u"62"_s + phone.mid(1);
                   // The length is measured after the prefix change, which can add a digit:
                   // "0812345" becomes "62812345" with 8 digits and is refused, while "08123456"
                   // becomes "628123456" with 9 and passes.
                   if (phone.size() < 9) {
                       r.json(400, {{"error", "Nomor WhatsApp tidak valid."}});
                       return;
                   }
                   // One time stamp serves both the id and the start time. Assigning the new
                   // challenge drops any earlier one, whose id then no longer matches when polled.
                   const auto stamp = QDateTime::currentDateTimeUtc();
                   *running =
                       Challenge{"demo-wa-verify-" + std::to_string(stamp.toMSecsSinceEpoch()),
                                 "demo-wa-verify-poll", phone.toStdString(), stamp};
                   r.json(200, {{"challengeId", (*running)->id},
                                {"pollToken", (*running)->pollToken},
                                {"code", "VELTO 271828"},
                                {"waNumber", "628000000000"},
                                {"waLink", "https://wa.me/628000000000?text=VELTO%20271828"},
                                {"phone", (*running)->phone},
                                {"expiresIn", 300}});
               });
    backend.on("POST", u"/profile/wa-verify/poll"_s,
               [w, running, matches](const RecordedRequest &request, Responder r) {
                   Json body;
                   try {
                       body = request.json();
                   } catch (const std::exception &) {
                   }
                   // Covers a wrong id or token as well as a challenge that was cancelled,
                   // replaced or already verified.
                   if (!matches(body)) {
                       r.json(410, {{"error", "Kode sudah tidak berlaku. Buat kode baru."}});
                       return;
                   }
                   // secsTo counts whole seconds, so a poll 7.9 seconds after the start is still
                   // pending and one at 8 seconds succeeds. Time passing is the only trigger.
                   if ((*running)->started.secsTo(QDateTime::currentDateTimeUtc()) <
                       kSentAfterSeconds) {
                       r.json(200, {{"status", "pending"}});
                       return;
                   }
                   // The phone is copied into the document before the reset below destroys the
                   // challenge. Because of that reset, "verified" is answered once and a further
                   // poll with the same id gets 410.
                   w->document["channels"]["whatsapp"] = {
                       {"linked", true}, {"value", (*running)->phone}, {"verified", true}};
                   w->changed = true;
                   running->reset();
                   r.json(200, {{"status", "verified"}});
               });
    backend.on("POST", u"/profile/wa-verify/cancel"_s,
               [running, matches](const RecordedRequest &request, Responder r) {
                   Json body;
                   try {
                       body = request.json();
                   } catch (const std::exception &) {
                   }
                   // Only the matching challenge is dropped, so a late cancel for an old id can't
                   // stop a newer one. The answer is the same either way, which makes repeated
                   // cancels harmless.
                   if (matches(body))
                       running->reset();
                   r.json(200, {{"ok", true}});
               });
}

// A new e-mail address or number proven by a code: the demo sends nothing and takes the demo
// account's one-time code; the proven address or number then is the account's.
void installDestinationLink(test::FakeBackend &backend, const std::shared_ptr<ProfileWorld> &w,
                            const QString &code, const QString &wrongCode)
{
    // The destination awaiting its code, under its challenge id.
    auto pending = std::make_shared<std::optional<std::pair<std::string, std::string>>>();
    // Remembers the trimmed destination under a fresh id, replacing any destination still waiting.
    // The profile itself stays untouched until the code is verified.
    backend.on("POST", u"/profile/link/request"_s,
               [pending](const RecordedRequest &request, Responder r) {
                   Json body;
                   try {
                       body = request.json();
                   } catch (const std::exception &) {
                   }
                   const QString destination = core::memberText(body, "destination", QString());
                   if (destination.trimmed().isEmpty()) {
                       r.json(400, {{"error", "Isi email atau nomor tujuan."}});
                       return;
                   }
                   const std::string id =
                       "demo-link-" + std::to_string(QDateTime::currentMSecsSinceEpoch());
                   *pending = std::pair{id, destination.trimmed().toStdString()};
                   r.json(200, {{"challengeId", id}});
               });
    backend.on("POST", u"/profile/link/verify"_s,
               [w, pending, code, wrongCode](const RecordedRequest &request, Responder r) {
                   Json body;
                   try {
                       body = request.json();
                   } catch (const std::exception &) {
                   }
                   // Requires an open challenge, its id and the expected code. A failed attempt
                   // leaves the challenge open, so the user can correct the code and try again
                   // with the same id.
                   if (!pending->has_value() ||
                       core::memberText(body, "challengeId", QString()).toStdString() !=
                           (*pending)->first ||
                       core::memberText(body, "code", QString()) != code) {
                       r.json(400, {{"error", wrongCode.toStdString()}});
                       return;
                   }
                   // Copied out first, since the reset on the next line destroys the stored pair.
                   // After it, the same code can't be used a second time.
                   const QString destination = QString::fromStdString((*pending)->second);
                   pending->reset();
                   // An "@" decides between an e-mail address and a phone number; the request
                   // carries no separate kind that is looked at here.
                   if (destination.contains(u'@')) {
                       w->document["channels"]["email"] = {{"linked", true},
                                                           {"value", destination.toStdString()}};
                       // Written in two places because the channel list and the profile both show
                       // the address, and "/me" takes its e-mail from the profile part.
                       w->document["profile"]["email"] = destination.toStdString();
                   } else {
                       // Normalised like the number verification above, so both ways store the
                       // same form: "0811-222-3333" is kept as "628112223333".
                       QString digits = destination;
                       digits.remove(QRegularExpression(u"[^0-9]"_s));
                       if (digits.startsWith(u'0'))
                           digits = u"62"_s + digits.mid(1);
                       w->document["channels"]["whatsapp"] = {
                           {"linked", true}, {"value", digits.toStdString()}, {"verified", true}};
                   }
                   w->changed = true;
                   r.json(200, {{"ok", true}});
               });
}

} // namespace

// Loads the profile, registers its routes and finally puts a new "/me" in front of the earlier
// one. The steps share the world created here, whose lifetime is carried by the handlers'
// pointers.
void installDemoProfile(test::FakeBackend &backend, const QString &dataDir,
                        const QString &superadminToken)
{
    const QDir dir(dataDir);
    // Without both files nothing is registered, and whatever "/me" the backend already has stays
    // in place.
    if (!QFile::exists(dir.filePath(u"profile.json"_s)) ||
        !QFile::exists(dir.filePath(u"me.json"_s)))
        return;
    auto w = std::make_shared<ProfileWorld>();
    w->document = readJsonFile(dir.filePath(u"profile.json"_s));
    // Fails at start-up rather than later, when a handler would index into something that is not
    // an object.
    if (!w->document.is_object() || !w->document.value("profile", Json()).is_object())
        throw std::runtime_error("profile.json: \"profile\" must be an object");
    const Json me = readJsonFile(dir.filePath(u"me.json"_s));

    backend.on("GET", u"/profile"_s,
               [w](const RecordedRequest &, Responder r) { r.json(200, w->document); });
    backend.on("PATCH", u"/profile"_s, [w](const RecordedRequest &request, Responder r) {
        Json changes;
        try {
            changes = request.json();
        } catch (const std::exception &) {
        }
        if (!changes.is_object()) {
            r.json(400, {{"error", "Data profil tidak valid."}});
            return;
        }
        // Types are checked for all three keys before any is stored, so a refused request leaves
        // the profile as it was instead of half changed.
        for (const char *key : {"username", "postalCode", "bio"}) {
            if (!changes.contains(key))
                continue;
            if (!changes[key].is_string()) {
                r.json(400, {{"error", "Data profil tidak valid."}});
                return;
            }
        }
        if (changes.contains("username")) {
            const QString username = core::memberText(changes, "username", QString());
            // Applies only when a username is sent: "a.b" passes with three characters, while "ab"
            // is too short and "a b" holds a space.
            static const QRegularExpression allowed(u"^[A-Za-z0-9._-]{3,32}$"_s);
            if (!allowed.match(username).hasMatch()) {
                r.json(400, {{"error", "Username 3–32 karakter: huruf, angka, titik, garis "
                                       "bawah atau tanda hubung."}});
                return;
            }
        }
        // Copies just these keys; other members of the request are left out of the profile, and
        // keys not sent keep their values.
        for (const char *key : {"username", "postalCode", "bio"}) {
            if (changes.contains(key))
                w->document["profile"][key] = changes[key];
        }
        w->changed = true;
        r.json(200, {{"ok", true}});
    });
    // The backend is captured by reference because its base URL is read when a photo arrives, not
    // when the route is installed.
    backend.on(
        "POST", u"/profile/avatar"_s, [w, &backend](const RecordedRequest &request, Responder r) {
            const auto parts = request.multipart();
            // The first part with a file name is taken as the photo, whatever its field is called.
            // Plain form fields have no file name and are passed over.
            const auto file = std::find_if(parts.begin(), parts.end(), [](const auto &part) {
                return !part.filename.isEmpty();
            });
            if (file == parts.end() || file->data.isEmpty()) {
                r.json(400, {{"error", "Pilih foto dulu."}});
                return;
            }
            // Exactly 8,388,608 bytes are accepted; one byte more is answered with 413, and the
            // photo kept so far remains.
            if (file->data.size() > kMaxPhotoBytes) {
                r.json(413, {{"error", "Foto terlalu besar (maks. 8 MB)."}});
                return;
            }
            w->photo = file->data;
            w->photoType =
                file->contentType.isEmpty() ? QByteArray("image/jpeg") : file->contentType;
            w->document["profile"]["picture"] = (backend.baseUrl() + kPhotoPath).toStdString();
            w->changed = true;
            r.json(200, {{"ok", true}});
        });
    backend.on("GET", kPhotoPath, [w](const RecordedRequest &, Responder r) {
        if (w->photo.isEmpty()) {
            r.json(404, {{"error", "Belum ada foto profil."}});
            return;
        }
        r.bytes(200, w->photo, w->photoType);
    });

    installNumberVerification(backend, w);
    // The code and its error text come from the account file, so the link routes exist only when
    // that file does.
    if (const QString accountPath = dir.filePath(u"demo_account.json"_s);
        QFile::exists(accountPath)) {
        const Json account = readJsonFile(accountPath);
        installDestinationLink(
            backend, w, core::memberText(core::memberOf(account, "otp"), "code", QString()),
            core::memberText(core::memberOf(account, "errors"), "code", QString()));
    }

    // "/me" as it was until the profile changes; then the account with the profile's values.
    const test::Handler earlier = backend.handlerFor("GET", u"/me"_s);
    // The earlier handler was fetched before this registration, so the new one can pass requests
    // on to it.
    backend.on("GET", u"/me"_s,
               [w, me, earlier, superadminToken](const RecordedRequest &request, Responder r) {
                   // The empty check matters because bearerOf returns an empty string for requests
                   // without a token; with no superadmin token set, those would otherwise compare
                   // equal.
                   const bool someoneElse =
                       !superadminToken.isEmpty() && bearerOf(request) == superadminToken;
                   if ((!w->changed || someoneElse) && earlier) {
                       earlier(request, std::move(r));
                       return;
                   }
                   // Works on a copy, so the loaded account stays as the base for later answers
                   // and only the username, picture and e-mail are overlaid.
                   Json answer = me;
                   const Json &profile = w->document["profile"];
                   for (const char *key : {"username", "picture", "email"}) {
                       if (profile.contains(key))
                           answer["user"][key] = profile[key];
                   }
                   r.json(200, answer);
               });
}

} // namespace velto::demo
