#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <optional>
#include <stdexcept>

// The public verification service: a client of its own at the Center web address, without any
// sign-in token, that verifies a code and compares PDF files with the letters it knows.
namespace velto::center::letters {

// A failed verification request: the one sentence the user reads.
class VerifyError final : public std::runtime_error
{
public:
    explicit VerifyError(const QString &message);
    [[nodiscard]] QString message() const { return m_message; }

private:
    QString m_message;
};

// The answer of one request as the transport saw it: no status when nothing answered.
struct VerifyReply
{
    std::optional<int> status;
    QByteArray body;
};

class PublicVerifyApi final
{
public:
    PublicVerifyApi() = delete;

    // The service address: the Center web address followed by "/api/v1/public/letters".
    [[nodiscard]] static QString baseUrl();

    // What the service says about a code (the answer's "data" object).
    static QCoro::Task<core::Json> verify(QString code);
    // Whether the file at path belongs to the letter of code.
    static QCoro::Task<core::Json> check(QString code, QString path);
    // Whether the file at path belongs to any letter.
    static QCoro::Task<core::Json> checkAny(QString path);

    // The answer's "data" object, or the failure the user reads for this reply.
    [[nodiscard]] static core::Json answerOf(const VerifyReply &reply);
    // The message of a failed reply (status outside 200-299 or none).
    [[nodiscard]] static QString failureText(const VerifyReply &reply);

private:
    static QCoro::Task<core::Json> send(QString path, std::optional<QString> filePath);
};

} // namespace velto::center::letters
