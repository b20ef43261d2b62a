#pragma once

#include <QCoroTask>
#include <QString>

namespace velto::auth {

// The display form of a WhatsApp number given in international digits without "+":
// "628123456789" reads "+62 812-3456-789"; fewer than 10 characters read "+" and the number.
[[nodiscard]] QString formatWaNumber(const QString &number);

// Opens a WhatsApp link in the application that handles it; false when the link is not a
// WhatsApp-capable address (http, https or whatsapp) or nothing could open it.
QCoro::Task<bool> launchWhatsApp(QString link);

} // namespace velto::auth
