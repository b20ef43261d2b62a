/*
 * Turns each profile action into one HTTP request through the shared core::VovOda client and
 * reduces some answers to the part callers need. Request bodies are built as JSON objects, and ids
 * that go into a path are passed to core::apiPath() as separate segments. Failures of a request
 * are not caught here and travel to the awaiting caller. instance() and auth() hand out
 * process-wide objects unless a replacement was set.
 */
#include "features/profile/profile_api.h"

#include "core/api/vov_oda.h"
#include "core/api_path.h"
#include "core/auth/auth_controller.h"

#include <QStringList>

#include <nlohmann/json.hpp>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::profile {
namespace {

ProfileApi *g_instance = nullptr;
core::AuthController *g_auth = nullptr;

} // namespace

ProfileApi &ProfileApi::instance()
{
    // A replacement wins; the default is built on the first call that finds none, and then kept
    // for the life of the process.
    if (g_instance)
        return *g_instance;
    static ProfileApi api(core::VovOda::instance());
    return api;
}

void ProfileApi::setInstance(ProfileApi *api)
{
    // Only the pointer is stored, so the caller keeps ownership. Objects that already took a
    // reference, such as a screen built earlier, go on using the former facade.
    g_instance = api;
}

core::AuthController &ProfileApi::auth()
{
    return g_auth ? *g_auth : core::AuthController::instance();
}

void ProfileApi::setAuth(core::AuthController *auth)
{
    g_auth = auth;
}

QCoro::Task<Json> ProfileApi::devices()
{
    const Json answer = co_await m_api.get(u"/devices"_s);
    // On a const Json, operator[] with an absent key is undefined, so contains() has to come
    // first. A malformed answer throws, which keeps it apart from an account with an empty list;
    // passkeys() returns an empty list instead.
    if (!answer.is_object() || !answer.contains("devices") || !answer["devices"].is_array())
        throw std::runtime_error("Daftar perangkat tidak terbaca.");
    co_return answer["devices"];
}

QCoro::Task<> ProfileApi::revokeDevice(QString id)
{
    // The id comes from the server: it stays one path segment whatever it holds.
    const QStringList segments{u"devices"_s, id, u"revoke"_s};
    co_await m_api.post(core::apiPath(segments));
}

QCoro::Task<Json> ProfileApi::profile()
{
    co_return co_await m_api.get(u"/profile"_s);
}

QCoro::Task<Json> ProfileApi::saveProfile(Json changes)
{
    co_return co_await m_api.patch(u"/profile"_s, std::move(changes));
}

QCoro::Task<Json> ProfileApi::uploadAvatar(QString filePath)
{
    core::ApiUploadOptions options;
    // The upload carries this fixed name, whatever the temporary file at filePath is called.
    options.filename = u"avatar.jpg"_s;
    co_return co_await m_api.upload(u"/profile/avatar"_s, std::move(filePath), std::move(options));
}

QCoro::Task<Json> ProfileApi::changePassword(QString currentPassword, QString newPassword,
                                             bool logoutOthers)
{
    Json body = Json::object();
    // The key is sent even when the text is empty, which is how PasswordCardState::send() asks for
    // a first password.
    body["currentPassword"] = currentPassword.toStdString();
    body["newPassword"] = newPassword.toStdString();
    body["logoutOthers"] = logoutOthers;
    co_return co_await m_api.post(u"/profile/password"_s, std::move(body));
}

QCoro::Task<Json> ProfileApi::passkeys()
{
    const Json answer = co_await m_api.get(u"/passkeys"_s);
    if (answer.is_object() && answer.contains("passkeys") && answer["passkeys"].is_array())
        co_return answer["passkeys"];
    co_return Json::array();
}

QCoro::Task<> ProfileApi::deletePasskey(QString id)
{
    // The id is one segment of its own, as in revokeDevice().
    const QStringList segments{u"passkeys"_s, id};
    co_await m_api.del(core::apiPath(segments));
}

QCoro::Task<QString> ProfileApi::requestDeletion()
{
    const Json answer = co_await m_api.post(u"/account/deletion-request"_s);
    // An empty result only says that the answer held no text message.
    if (answer.is_object() && answer.contains("message") && answer["message"].is_string())
        co_return QString::fromStdString(answer["message"].get<std::string>());
    co_return QString();
}

QCoro::Task<bool> ProfileApi::celebrationsOptOut()
{
    const Json answer = co_await m_api.get(u"/engage/prefs"_s);
    if (!answer.is_object())
        co_return false;
    const auto value = answer.find("celebrationsOptOut");
    // Only a JSON true counts: null, 1 or "true" all read as false.
    co_return value != answer.end() && value->is_boolean() && value->get<bool>();
}

QCoro::Task<> ProfileApi::setCelebrationsOptOut(bool value)
{
    Json body = Json::object();
    body["celebrationsOptOut"] = value;
    co_await m_api.put(u"/engage/prefs"_s, std::move(body));
}

QCoro::Task<QString> ProfileApi::googleLinkUrl()
{
    const Json answer = co_await m_api.post(u"/profile/google/link-url"_s);
    if (answer.is_object() && answer.contains("url") && answer["url"].is_string())
        co_return QString::fromStdString(answer["url"].get<std::string>());
    co_return QString();
}

QCoro::Task<Json> ProfileApi::unlinkGoogle()
{
    co_return co_await m_api.del(u"/profile/google"_s);
}

QCoro::Task<Json> ProfileApi::startTelegramLink()
{
    co_return co_await m_api.post(u"/profile/link/telegram"_s);
}

QCoro::Task<Json> ProfileApi::pollTelegramLink(QString token)
{
    // The token comes from the server: it stays one path segment whatever it holds.
    const QStringList segments{u"profile"_s, u"link"_s, u"telegram"_s, token};
    co_return co_await m_api.get(core::apiPath(segments));
}

QCoro::Task<Json> ProfileApi::requestLinkCode(QString destination)
{
    Json body = Json::object();
    body["destination"] = destination.toStdString();
    co_return co_await m_api.post(u"/profile/link/request"_s, std::move(body));
}

QCoro::Task<> ProfileApi::verifyLinkCode(QString challengeId, QString code)
{
    Json body = Json::object();
    body["challengeId"] = challengeId.toStdString();
    body["code"] = code.toStdString();
    // The answer is dropped: returning without an exception is what
    // OtpLinkSheetState::verifyTask() takes as proof.
    co_await m_api.post(u"/profile/link/verify"_s, std::move(body));
}

QCoro::Task<Json> ProfileApi::startWaVerify(QString phone)
{
    Json body = Json::object();
    body["phone"] = phone.toStdString();
    body["device"] = "PC Windows";
    co_return co_await m_api.post(u"/profile/wa-verify/start"_s, std::move(body));
}

QCoro::Task<Json> ProfileApi::pollWaVerify(QString challengeId, QString pollToken)
{
    // The token travels in the body here, unlike in pollTelegramLink(), where it is part of the
    // path.
    Json body = Json::object();
    body["challengeId"] = challengeId.toStdString();
    body["pollToken"] = pollToken.toStdString();
    co_return co_await m_api.post(u"/profile/wa-verify/poll"_s, std::move(body));
}

QCoro::Task<> ProfileApi::cancelWaVerify(QString challengeId, QString pollToken)
{
    Json body = Json::object();
    body["challengeId"] = challengeId.toStdString();
    body["pollToken"] = pollToken.toStdString();
    co_await m_api.post(u"/profile/wa-verify/cancel"_s, std::move(body));
}

} // namespace velto::profile
