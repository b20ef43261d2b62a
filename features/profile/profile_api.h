#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QString>

namespace velto::core {
class AuthController;
class VovOda;
} // namespace velto::core

namespace velto::profile {

// The requests of the user's own profile: the profile document, the password, the photo, the
// signed-in devices and the Google link.
class ProfileApi final
{
public:
    explicit ProfileApi(core::VovOda &api) : m_api(api) {}

    // The process facade over the process API client.
    static ProfileApi &instance();
    // Replaces the process facade (tests); nullptr restores the default.
    static void setInstance(ProfileApi *api);
    // The sign-in controller the profile screens show and reload; replaceable for tests.
    static core::AuthController &auth();
    static void setAuth(core::AuthController *auth);

    // GET "/devices": the list under "devices"; throws when the answer has no such list.
    QCoro::Task<core::Json> devices();
    // POST "/devices/<id>/revoke" with no body.
    QCoro::Task<> revokeDevice(QString id);

    // GET "/profile": the profile document.
    QCoro::Task<core::Json> profile();
    // PATCH "/profile" with only the changed fields.
    QCoro::Task<core::Json> saveProfile(core::Json changes);
    // POST "/profile/avatar" with the JPEG at filePath as "avatar.jpg".
    QCoro::Task<core::Json> uploadAvatar(QString filePath);
    // POST "/profile/password"; the answer may carry "revokedDevices".
    QCoro::Task<core::Json> changePassword(QString currentPassword, QString newPassword,
                                           bool logoutOthers);

    // GET "/passkeys": the list under "passkeys" (empty when missing).
    QCoro::Task<core::Json> passkeys();
    // DELETE "/passkeys/<id>".
    QCoro::Task<> deletePasskey(QString id);
    // POST "/account/deletion-request": the answer's "message", or empty.
    QCoro::Task<QString> requestDeletion();

    // GET "/engage/prefs": whether the user's birthday is hidden from colleagues
    // ("celebrationsOptOut", false when missing).
    QCoro::Task<bool> celebrationsOptOut();
    // PUT "/engage/prefs" with {"celebrationsOptOut": value}.
    QCoro::Task<> setCelebrationsOptOut(bool value);

    // POST "/profile/google/link-url" with {}: the consent address (empty when missing).
    QCoro::Task<QString> googleLinkUrl();
    // DELETE "/profile/google".
    QCoro::Task<core::Json> unlinkGoogle();

    // POST "/profile/link/telegram" with {}: "token", "botUrl", "expiresIn", "confirmCode".
    QCoro::Task<core::Json> startTelegramLink();
    // GET "/profile/link/telegram/<token>": "complete" once the bot confirmed.
    QCoro::Task<core::Json> pollTelegramLink(QString token);
    // POST "/profile/link/request" {"destination"}: the answer carries "challengeId".
    QCoro::Task<core::Json> requestLinkCode(QString destination);
    // POST "/profile/link/verify" {"challengeId", "code"}.
    QCoro::Task<> verifyLinkCode(QString challengeId, QString code);
    // POST "/profile/wa-verify/start" {"phone", "device": "PC Windows"}: the challenge.
    QCoro::Task<core::Json> startWaVerify(QString phone);
    // POST "/profile/wa-verify/poll" and "/profile/wa-verify/cancel" {"challengeId", "pollToken"}.
    QCoro::Task<core::Json> pollWaVerify(QString challengeId, QString pollToken);
    QCoro::Task<> cancelWaVerify(QString challengeId, QString pollToken);

    [[nodiscard]] core::VovOda &client() const { return m_api; }

private:
    core::VovOda &m_api;
};

} // namespace velto::profile
