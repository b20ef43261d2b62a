/*
 * Defines the lcAi logging category under the name "velto.ai".
 */
#include "features/ai/ai_log.h"

namespace velto::ai {
Q_LOGGING_CATEGORY(lcAi, "velto.ai")
} // namespace velto::ai
