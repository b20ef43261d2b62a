#pragma once

#include <QLoggingCategory>

namespace velto::social {

// Paths, ids and counts only: never a caption, a comment or a token.
Q_DECLARE_LOGGING_CATEGORY(lcSocial)

} // namespace velto::social
