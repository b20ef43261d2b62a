#pragma once

#include "core/json.h"

#include <QColor>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <optional>
#include <vector>

namespace velto::drive {

// The small helpers every storage screen shares: a file's kind, icon and colour, folder paths,
// avatar initials, the server's time texts and the size label of indexed text. Pure functions of
// their arguments (and the palette in use for the colour).

// Whether value is one of options.
[[nodiscard]] bool oneOf(const QString &value, std::initializer_list<const char16_t *> options);

// The lower-cased text after the last "." of "name"; empty without a ".".
[[nodiscard]] QString fileExt(const core::Json &file);
[[nodiscard]] bool isPdfFile(const core::Json &file);
[[nodiscard]] bool isVideoFile(const core::Json &file);
// Whether the service keeps a thumbnail of the file (images, videos, PDFs by type).
[[nodiscard]] bool hasDriveThumb(const core::Json &file);
// The icon font's glyph name of the file's kind.
[[nodiscard]] QString driveFileIcon(const core::Json &file);
// The kind's colour in the light or the dark palette.
[[nodiscard]] QColor driveFileColor(const core::Json &file, bool dark);

// The chain of folders from the top-most known one down to folderId itself; empty for none, "/"
// or an unknown id. A cyclic chain stops after 100 folders.
[[nodiscard]] std::vector<core::Json> folderAncestors(const std::vector<core::Json> &folders,
                                                      const std::optional<QString> &folderId);
// "Root" for the top level; the names of the chain joined by " / "; the id when unknown.
[[nodiscard]] QString folderPathLabel(const std::vector<core::Json> &folders,
                                      const std::optional<QString> &folderId);
// One or two capital letters for an avatar ("?" for a blank name).
[[nodiscard]] QString initialsOf(const QString &name);
// A zone-less "yyyy-MM-dd HH:mm:ss[.f]" of the server as UTC ISO-8601; other texts unchanged.
[[nodiscard]] std::optional<QString> driveIso(const std::optional<QString> &value);
// "<n> karakter" below a thousand, else "<n/1000 with one decimal>rb karakter".
[[nodiscard]] QString charsLabel(qint64 count);

// A folder's parent id as text; "/" at the top level (missing, null or "/").
[[nodiscard]] QString parentKey(const core::Json &folder);

} // namespace velto::drive

namespace velto::drive {

// Office documents (word processing, spreadsheets, presentations, plain text and CSV), by the
// name's last extension or else by the MIME type.
[[nodiscard]] bool isOfficeDoc(const core::Json &file);

} // namespace velto::drive
