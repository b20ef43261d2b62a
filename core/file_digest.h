#pragma once

#include <QString>

namespace velto::core {

// The SHA-256 of a file, read as a stream, in lower-case hexadecimal. Throws std::runtime_error
// when the file cannot be read.
[[nodiscard]] QString sha256OfFile(const QString &path);

} // namespace velto::core
