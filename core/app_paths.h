#pragma once

#include <QString>

namespace velto::core {

// Where the program keeps its files: the user's data folder for "Velto Duz" and the private
// per-user temporary folder. Tests point them at a temporary directory.
namespace AppPaths {

// The data folder (created on first use, mode 0700). Throws std::runtime_error when it cannot be
// resolved.
[[nodiscard]] QString dataDir();
// Overrides the data folder (tests); an empty text restores the default.
void setDataDir(const QString &dir);

// Makes dir (with any missing parents) as a folder only this user can enter, and narrows one that
// exists to that: the names inside (ids of the user's records) are nobody else's business.
// Throws std::runtime_error.
void makePrivateFolder(const QString &dir);

// The private temporary folder: created with mode 0700, owned by this user, never a link.
// Throws std::runtime_error when it cannot be made safe.
[[nodiscard]] QString privateTempDir();
// A path inside the private temporary folder for an item named by id and version, with an
// extension (".pdf"). Outside text cannot leave the folder: unsafe characters are replaced.
[[nodiscard]] QString privateTempFile(const QString &id, const QString &version,
                                      const QString &extension);
// Makes a file the program wrote inside the private temporary folder readable by this user
// alone (0600): what it holds (a payslip, a letter, an attachment) is the user's. A file
// elsewhere (one the user saved to a folder of their own) keeps its mode. Never throws.
void keepPrivate(const QString &path);

// The folder of the shared library that holds the program's code (data/app.so, or the tests'
// lib/libvelto_code.so): the parts and helper programs shipped with it are found from there.
[[nodiscard]] QString codeFolder();

} // namespace AppPaths
} // namespace velto::core
