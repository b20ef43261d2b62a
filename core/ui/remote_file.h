#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>

namespace velto::core {

class VovOda;

// The file name with the characters a file system refuses ("\ / : * ? " < > |") replaced by "_".
[[nodiscard]] QString safeFileName(const QString &name);

// The temporary copy of a remote file: keyed by its address, never by its display name, so
// two files called "laporan.pdf" stay apart and nothing another process put there is opened by
// mistake. Keeps a plain extension so the system picks the right program.
[[nodiscard]] QString remoteFileCachePath(const QString &address, const QString &name);

// Downloads the file at address to its temporary copy (once; the sign-in headers go only to the
// main API's own host) and opens it, or with share its folder, with the system's program.
// Failures reach onError as the text to show: "Tidak ada aplikasi untuk membuka <name>" when no
// program takes it, else the failure's message. A file that would run a program is not opened:
// its folder is shown and onInfo says why. Never throws.
QCoro::Task<> openRemoteFile(VovOda &client, QString address, QString name, bool share,
                             std::function<void(const QString &)> onError,
                             std::function<void(const QString &)> onInfo = {});

} // namespace velto::core
