#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>

namespace velto::core {

class VovOda;

// The file name with the characters a file system refuses ("\ / : * ? " < > |") replaced by "_".
[[nodiscard]] QString safeFileName(const QString &name);

// The temporary copy of a remote file: keyed by its address and the version of the file there,
// never by its display name, so two files called "laporan.pdf" stay apart, a new version of a
// file is a new copy, and nothing another process put there is opened by mistake. Keeps a plain
// extension so the system picks the right program.
[[nodiscard]] QString remoteFileCachePath(const QString &address, const QString &name,
                                          const QString &version = {});

// The version to give for an address whose content never changes (a chat attachment: a new file
// is a new address): its copy is fetched once.
inline constexpr QStringView kUnchangingFile = u"unchanging";

// Downloads the file at address to its temporary copy (the sign-in headers go only to the main
// API's own host) and opens it, or with share its folder, with the system's program. A copy is
// kept and opened again only for the same version (the record's version, its update time, or
// kUnchangingFile); without a version the file may have changed since (a restored version, an
// edit in the office), so it is fetched again each time and replaces the old copy.
// Failures reach onError as the text to show: "Tidak ada aplikasi untuk membuka <name>" when no
// program takes it, else the failure's message. A file that would run a program is not opened:
// its folder is shown and onInfo says why. Never throws.
QCoro::Task<> openRemoteFile(VovOda &client, QString address, QString name, bool share,
                             std::function<void(const QString &)> onError,
                             std::function<void(const QString &)> onInfo = {},
                             QString version = {});

} // namespace velto::core
