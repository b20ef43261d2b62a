#include "core/api/api_exception.h"

#include <nlohmann/json.hpp>

namespace velto::core {

ApiException::ApiException(int status, QString message, std::optional<QString> code,
                           std::shared_ptr<const Json> body)
    : m_status(status), m_message(std::move(message)), m_code(std::move(code)),
      m_body(std::move(body)), m_what(m_message.toUtf8())
{}

HttpError::HttpError(int status, QByteArray body)
    : std::runtime_error("HTTP failure " + std::to_string(status)), m_status(status),
      m_body(std::move(body))
{}

} // namespace velto::core
