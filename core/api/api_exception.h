#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QString>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

namespace velto::core {

// The one failure of a main-API call: what a screen shows (message, in Indonesian) and what
// code may act on (status, the server's code, its decoded error body).
class ApiException : public std::exception
{
public:
    // status 0: no answer came from the server, or the client itself decided.
    ApiException(int status, QString message, std::optional<QString> code = std::nullopt,
                 std::shared_ptr<const Json> body = nullptr);

    [[nodiscard]] int status() const { return m_status; }
    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] const std::optional<QString> &code() const { return m_code; }
    // A copy of the decoded error body when it was a JSON object, else null.
    [[nodiscard]] const Json *body() const { return m_body.get(); }
    [[nodiscard]] const char *what() const noexcept override { return m_what.constData(); }

private:
    int m_status;
    QString m_message;
    std::optional<QString> m_code;
    std::shared_ptr<const Json> m_body;
    QByteArray m_what;
};

// The HTTP layer's own failure, passed on unmapped where the client must not interpret it (the
// code exchange of the browser sign-in, a download retried after a refresh).
class HttpError : public std::runtime_error
{
public:
    HttpError(int status, QByteArray body);
    [[nodiscard]] int status() const { return m_status; }
    [[nodiscard]] const QByteArray &body() const { return m_body; }

private:
    int m_status;
    QByteArray m_body;
};

// A request was stopped through its cancel token; callers treat it as a stop they asked for.
class RequestCancelled : public std::runtime_error
{
public:
    RequestCancelled() : std::runtime_error("request cancelled") {}
};

// Texts the client shows for failures it decides itself.
namespace ApiText {
inline constexpr char16_t kNoConnection[] =
    u"Tidak dapat terhubung ke server. Periksa koneksi Anda.";
inline constexpr char16_t kInvalidResponse[] = u"Respons server tidak valid. Periksa koneksi Anda.";
inline constexpr char16_t kDownloadNoConnection[] = u"Tidak dapat terhubung ke server.";
inline constexpr char16_t kTooLarge[] = u"Respons server terlalu besar.";
} // namespace ApiText

} // namespace velto::core
