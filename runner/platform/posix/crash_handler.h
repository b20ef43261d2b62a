#pragma once

// The native crash report on Linux: on SIGSEGV, SIGBUS, SIGFPE, SIGILL or SIGABRT the handler
// appends one line to "crash-native.log" in the logs folder and writes "crash-<stamp>.dmp" (the
// signal, the faulting address and the backtrace), then lets the signal end the process as it
// would without the handler. Only async-signal-safe calls run inside the handler.

#include <string>

namespace velto::runner {

// Installs the handler for the logs folder; an empty folder installs nothing (no data folder).
void installCrashHandler(const std::string &logsDir);

} // namespace velto::runner
