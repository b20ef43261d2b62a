#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDateTime>
#include <QString>

#include <exception>
#include <optional>
#include <utility>
#include <vector>

namespace velto::center {
class CenterApi;
}

// The pieces of signing and refusing that both document families share: the signature profile,
// the lock, the messages of the signing errors and the requests.
namespace velto::center::letters {

// "/letters/me/signature-profile" for letters, else base + "/signature-profile".
[[nodiscard]] QString signatureProfilePath(const QString &base);
QCoro::Task<core::Json> loadSignatureProfile(CenterApi &api, QString base);
// Confirmations are locked: locked_until parses and lies after now.
[[nodiscard]] bool profileLocked(const core::Json &profile, const QDateTime &now);
// The message of a signing or refusal failure.
[[nodiscard]] QString signErrorText(const std::exception_ptr &error);
// The error's Center code, empty when it has none or is not a Center error.
[[nodiscard]] QString errorCode(const std::exception_ptr &error);

// What the sign request carries besides the file.
struct SignChoice
{
    QString sha256;
    std::optional<QString> pin;
    std::optional<QString> password;
    bool useSaved = false;
    bool saveAsDefault = false;
    std::vector<std::pair<QString, QString>> stampFields;
};
// The text fields of the sign request, in order.
[[nodiscard]] std::vector<std::pair<QString, QString>> signFields(const SignChoice &choice);
// The JSON body of the refusal: reason, then pin or password.
[[nodiscard]] core::Json rejectBody(const QString &reason, const std::optional<QString> &pin,
                                    const std::optional<QString> &password);

// Writes PNG bytes to "ttd-<microseconds>.png" in the private temporary folder.
QCoro::Task<QString> writeTempPng(QByteArray bytes);

// POST "<base>/<id>/sign" as multipart; "REAUTH_FAILED" answers "PIN atau kata sandi salah".
QCoro::Task<std::optional<QString>> sendSign(CenterApi &api, QString base, QString id,
                                             SignChoice choice, std::optional<QString> pngPath);
// POST "<base>/<id>/reject"; "REAUTH_FAILED" answers "PIN atau kata sandi salah".
QCoro::Task<std::optional<QString>> sendReject(CenterApi &api, QString base, QString id,
                                               QString reason, std::optional<QString> pin,
                                               std::optional<QString> password);

} // namespace velto::center::letters
