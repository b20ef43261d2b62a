// The signing PIN and the default signature of the demo user, the same for letters and personal
// documents (the sign and reject handlers check the same PIN).
#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_letters_world.h"

#include <QCryptographicHash>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace velto::demo {

namespace {

void profileFail(Responder &r, int status, const std::string &code, const std::string &message)
{
    r.json(status, {{"success", false}, {"error", {{"code", code}, {"message", message}}}});
}

// Only a JSON string counts here. A PIN sent as the number 123456 reads as empty text and then
// fails the six-digit check.
std::string profileText(const Json &body, const char *key)
{
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool profileSixDigits(const std::string &pin)
{
    return pin.size() == 6 &&
           std::all_of(pin.begin(), pin.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

void installDemoLettersProfile(test::FakeBackend &backend, DemoLettersAccess access)
{
    auto shared = std::make_shared<DemoLettersAccess>(std::move(access));
    // Both address families get handlers over the same shared state, so a signature or PIN set
    // through one is at once visible through the other.
    for (const QString &profile : {u"/center/api/v1/letters/me/signature-profile"_s,
                                   u"/center/api/v1/me/documents/signature-profile"_s}) {
        backend.on("GET", profile, [shared](const RecordedRequest &, Responder r) {
            Json &p = shared->seed()["profile"];
            // The default is written into the seed itself, so the reply carries has_pin even
            // before a PIN was set.
            if (!p.contains("has_pin"))
                p["has_pin"] = false;
            r.json(200, {{"success", true}, {"data", p}});
        });
        backend.on("GET", profile + u"/image"_s, [shared](const RecordedRequest &, Responder r) {
            if (shared->seed()["profile"].value("has_signature", false) != true)
                return profileFail(r, 404, "NOT_FOUND", "Belum ada tanda tangan");
            r.bytes(200, shared->signaturePng(), "image/png");
        });
        backend.on("PUT", profile + u"/image"_s, [shared](const RecordedRequest &req, Responder r) {
            const std::string url = profileText(req.json(), "signature_data_url");
            const std::string prefix = "data:image/png;base64,";
            // Searching backwards from position 0 tests for the prefix at the very start only. Any
            // other text gives an empty array, which the signature check below turns into
            // INVALID_SIGNATURE.
            const QByteArray png =
                url.rfind(prefix, 0) == 0
                    ? QByteArray::fromBase64(QByteArray::fromStdString(url.substr(prefix.size())))
                    : QByteArray();
            // Only the four leading bytes are compared; the rest of the picture is not decoded
            // here.
            if (!png.startsWith("\x89PNG"))
                return profileFail(r, 422, "INVALID_SIGNATURE", "Gambar tanda tangan tidak valid");
            // Picture, flag and hash change together, after the check has passed, so a refused
            // upload keeps the earlier signature. The hash covers the decoded bytes, not the data
            // URL text.
            shared->signaturePng() = png;
            Json &p = shared->seed()["profile"];
            p["has_signature"] = true;
            p["signature_sha256"] =
                QCryptographicHash::hash(png, QCryptographicHash::Sha256).toHex().toStdString();
            r.json(200, {{"success", true}, {"data", p}});
        });
        backend.on("PUT", profile + u"/pin"_s, [shared](const RecordedRequest &req, Responder r) {
            const Json body = req.json();
            Json &seed = shared->seed();
            Json &p = seed["profile"];
            const std::string pin = profileText(body, "pin");
            // This check must come first: the next one reads pin[0], which needs a non-empty PIN.
            if (!profileSixDigits(pin))
                return profileFail(r, 422, "INVALID_PIN", "PIN harus 6 digit");
            // Six copies of the first digit are compared with the PIN, which catches 777777 and
            // the like.
            if (pin == std::string(6, pin[0]) || pin == "123456" || pin == "654321")
                return profileFail(r, 422, "WEAK_PIN", "PIN terlalu mudah ditebak");
            // A first PIN needs no proof of identity. Replacing one takes either the current PIN
            // or the password.
            if (p.value("has_pin", false) == true) {
                // The contains tests matter because missing values read as empty text on both
                // sides. Without them, a body lacking current_password would equal a seed that
                // stores no password.
                const bool byPin = body.contains("current_pin") &&
                                   profileText(body, "current_pin") == seed["me"].value("pin", "");
                const bool byPassword =
                    body.contains("current_password") &&
                    profileText(body, "current_password") == seed["me"].value("password", "");
                if (!byPin && !byPassword)
                    return profileFail(r, 401, "REAUTH_FAILED", "PIN atau kata sandi salah");
            }
            // The PIN is kept under "me" while the reply is built from "profile", so the new PIN
            // is not echoed back.
            seed["me"]["pin"] = pin;
            p["has_pin"] = true;
            r.json(200, {{"success", true}, {"data", p}});
        });
    }
}

} // namespace velto::demo
