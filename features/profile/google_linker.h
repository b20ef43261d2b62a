#pragma once

#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <optional>
#include <stdexcept>

namespace velto::profile {

class ProfileApi;

// The outcome of linking a Google account.
struct GoogleLinkResult
{
    bool linked = false;
    // The user closed the Google page: nothing is shown.
    bool cancelled = false;
    // The linked address (empty when the return had none); set only when linked.
    std::optional<QString> email;
    // Why it was not linked; absent when linked or cancelled.
    std::optional<QString> message;
};

// A failure of the web-authentication service; code "CANCELED" means the user closed it.
class WebAuthError : public std::runtime_error
{
public:
    WebAuthError(QString code, QString message)
        : std::runtime_error(code.toStdString()), m_code(std::move(code)),
          m_message(std::move(message))
    {}
    [[nodiscard]] const QString &code() const { return m_code; }
    [[nodiscard]] const QString &message() const { return m_message; }

private:
    QString m_code;
    QString m_message;
};

// Shows an address in the browser and gives back the address with which the flow returned to
// the program's scheme; throws WebAuthError.
class WebAuth
{
public:
    virtual ~WebAuth() = default;
    virtual QCoro::Task<QUrl> authenticate(QUrl address, QString callbackScheme) = 0;

    static WebAuth &instance();
    // Replaces the process service (tests); nullptr restores the browser.
    static void setInstance(WebAuth *auth);
};

// The Google return address, or nothing when address is not one.
[[nodiscard]] std::optional<GoogleLinkResult> parseGoogleLinkReturn(const QUrl &address);

// Links and unlinks the account's Google sign-in.
class GoogleLinker final
{
public:
    explicit GoogleLinker(ProfileApi &api, WebAuth &web) : m_api(api), m_web(web) {}

    // Runs the browser flow; every expected failure comes back as a result that is not linked.
    QCoro::Task<GoogleLinkResult> link();
    // DELETE "/profile/google"; throws ApiException.
    QCoro::Task<> unlink();

private:
    ProfileApi &m_api;
    WebAuth &m_web;
};

} // namespace velto::profile
