/*
 * Declares the attendance logging category for files that log to it.
 */
#pragma once

#include <QLoggingCategory>

namespace velto::absensi {
Q_DECLARE_LOGGING_CATEGORY(lcAbsensi)
}
