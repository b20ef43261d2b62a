#pragma once

#include <QLoggingCategory>

namespace velto::games {

// The games feature's log category, "velto.games".
Q_DECLARE_LOGGING_CATEGORY(lcGames)

} // namespace velto::games
