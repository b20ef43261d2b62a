#pragma once

#include "tests/support/fake_backend.h"

#include <QString>
#include <QStringList>

namespace velto::demo {

// The demo's account: the identifiers it signs in with, its password and one-time code, what
// the code request tells about the sending, the token pair a sign-in returns and the server's
// texts for a refused sign-in.
struct DemoAccount
{
    QStringList identifiers; // compared trimmed and without regard to case
    QString password;
    QString code;
    QString channel; // "email" or "whatsapp"
    QString masked;  // where the code went, as the login screen shows it
    QString accessToken;
    QString refreshToken;
    QString wrongPasswordText;
    QString wrongCodeText;
    // A second account that signs in with the same password and code: the super admin, whose
    // token opens the superadmin console (empty lists: none).
    QStringList superadminIdentifiers;
    QString superadminAccessToken;
    QString superadminRefreshToken;
};

// Reads "demo_account.json" in dataDir. Throws std::runtime_error naming what is wrong.
[[nodiscard]] DemoAccount loadDemoAccount(const QString &dataDir);

// Answers "/auth/password", "/auth/otp/request" and "/auth/otp/verify" for account: the right
// identifier with the right password, or a code challenge issued here with the right code, gets
// the token pair; anything else 401 with the account's Indonesian text in "error". A code request
// for an unknown identifier gets an answer without a challenge, as the company's server does.
void installDemoAuth(test::FakeBackend &backend, const DemoAccount &account);

// The company's server's sign-in check, for every area of the demo at once: a request under the
// base path must carry "Authorization: Bearer" with a token the demo hands out (the account's
// and the one "/auth/refresh" gives, read from "auth_refresh.json" in dataDir), or it gets 401
// with "Sesi berakhir. Silakan masuk lagi." (and a line "unauthorised <method> <path>" on the
// error output); only the sign-in routes under "/auth/", the update feed "/app/latest" and the
// stand-ins of the document server ("/drive/api/docserver/") and the map tiles ("/tiles/")
// answer without one. With superadminWorld, a request with the super admin's token that a route of
// that server answers is answered there (her own records), anything else here.
void installDemoSignInCheck(test::FakeBackend &backend, const DemoAccount &account,
                            const QString &dataDir,
                            const test::FakeBackend *superadminWorld = nullptr);

// The handler behind the check of the company's server: a request without "Authorization: Bearer"
// and a token gets 401, so that the program's refresh and sign-out meet a refusing server here too.
[[nodiscard]] test::Handler signedInOnly(test::Handler handler);

// An area's routes on the back-end, each behind signedInOnly().
class SignedInRoutes final
{
public:
    explicit SignedInRoutes(test::FakeBackend &backend) : m_backend(backend) {}
    void on(const QByteArray &method, const QString &path, test::Handler handler)
    {
        m_backend.on(method, path, signedInOnly(std::move(handler)));
    }
    void onPrefix(const QByteArray &method, const QString &prefix, test::Handler handler)
    {
        m_backend.onPrefix(method, prefix, signedInOnly(std::move(handler)));
    }

private:
    test::FakeBackend &m_backend;
};

} // namespace velto::demo
