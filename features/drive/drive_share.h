#pragma once

#include "core/json.h"

#include <QString>
#include <QVariantMap>

namespace velto::drive {

// The options of a new share link as the dialog sends them.
struct ShareOptions
{
    QString visibility = QStringLiteral("workspace"); // "workspace" or "public"
    int expiresHours = 24;
    QString pin;   // digits, trimmed; empty for none
    QString email; // trimmed; empty for none
};

// The options of the dialog's map {visibility, expiresHours, pin, email}: "public" only for
// administrators, an unknown expiry counts as 24 hours, the PIN keeps at most 12 digits.
[[nodiscard]] ShareOptions shareOptionsOf(const QVariantMap &options, bool admin);
// What the result sheet shows of the service's answer: url, emailSent, emailError (friendly),
// shareText, whatsapp and telegram addresses.
[[nodiscard]] QVariantMap shareResult(const core::Json &reply, const QString &name,
                                      const QString &pin);

} // namespace velto::drive
