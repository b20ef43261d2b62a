#pragma once

#include <QLoggingCategory>

namespace velto::engage {

// The engagement feature's log category, "velto.engage".
const QLoggingCategory &lcEngage();

} // namespace velto::engage
