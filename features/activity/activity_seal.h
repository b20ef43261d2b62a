#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

namespace velto::activity {

// The signed-in user's activity files on disk (queued drafts, the chunks of a running
// recording: GPS tracks) are sealed like the trip store: AES-256-GCM under a device key of their
// own in the secure store, each file private to the user (0600); without the key nothing is
// written. A file an earlier version wrote in the clear still reads.
namespace ActivitySeal {

// Reads (or, with nothing sealed around, makes) the user's key; false when it cannot be had
// (nothing is written then: a draft or a chunk stays in memory, as the trip store keeps it).
QCoro::Task<bool> open();
// Whether the key of the signed-in user is at hand.
[[nodiscard]] bool isOpen();
// Forgets the key held in memory (sign-out).
void forget();

// Writes bytes to path, sealed, through a temporary file and a rename, and makes the file
// private. Safe on any thread; throws core::SealKeyUnavailable without the key (nothing is
// written), std::runtime_error when writing fails.
void writeFile(const QString &path, const QByteArray &plain);
// The plain contents of the file at path: opened when sealed, as it stands when an earlier
// version wrote it in the clear; none when it is missing, or sealed and cannot be opened now.
[[nodiscard]] std::optional<QByteArray> readFile(const QString &path);
// Whether the file at path is sealed (and so needs the key to be read).
[[nodiscard]] bool isSealed(const QString &path);

} // namespace ActivitySeal
} // namespace velto::activity
