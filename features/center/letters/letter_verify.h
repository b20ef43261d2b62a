#pragma once

#include "core/json.h"

#include <QString>
#include <QVariantMap>

#include <optional>

// Reading verification codes and turning the public service's answers into what the result
// screen shows.
namespace velto::center::letters {

// The verification code in a scanned or typed text: the segment after "verify" (or the "code"
// query) of a link, unchanged; else the text without blanks and hyphens, upper-cased, when it
// is 8 to 20 letters and digits; nothing otherwise.
[[nodiscard]] std::optional<QString> parseVerificationCode(const QString &text);

// The label of a letter status as the verification answer sends it.
[[nodiscard]] QString verifiedStatusLabel(const QString &status);

// A verification answer as the result screen shows it: valid, title, message, subject, number,
// code, rows [{label, value, copyable}], signers [{name, detail, statusLabel, tone, signed,
// matched}] with signersTitle, versions [{label, value}] and, when not valid, unverifiedText.
[[nodiscard]] QVariantMap verificationView(const core::Json &answer);

// A file comparison answer: tone ("ok", "warn", "bad"), icon, text, message, hash (the service's
// or else the local one) and hashLine.
[[nodiscard]] QVariantMap checkView(const core::Json &check, const QString &localHash);

} // namespace velto::center::letters
