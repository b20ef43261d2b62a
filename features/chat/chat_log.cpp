/*
 * Defines the lcChat logging category, which logging rules address as "velto.chat".
 */
#include "features/chat/chat_log.h"

namespace velto::chat {
Q_LOGGING_CATEGORY(lcChat, "velto.chat")
} // namespace velto::chat
