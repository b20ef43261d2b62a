/*
 * Defines the logging category that the attendance code writes to.
 */
#include "features/absensi/absensi_log.h"

namespace velto::absensi {
Q_LOGGING_CATEGORY(lcAbsensi, "velto.absensi")
}
