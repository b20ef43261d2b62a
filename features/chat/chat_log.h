/*
 * Declares lcChat so that chat sources can log under one category.
 */
#pragma once

#include <QLoggingCategory>

namespace velto::chat {
Q_DECLARE_LOGGING_CATEGORY(lcChat)
} // namespace velto::chat
