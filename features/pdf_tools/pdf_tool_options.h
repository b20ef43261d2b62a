#pragma once

#include "core/json.h"

#include <nlohmann/json.hpp>

#include <QString>

#include <optional>

namespace velto::pdf_tools {

// The starting options of a tool, keys in the order they are sent; a fresh object each call.
[[nodiscard]] core::Json defaultPdfToolOptions(const QString &id);
// The message shown when a run cannot start with these options; nothing when they will do.
[[nodiscard]] std::optional<QString>
validatePdfToolOptions(const QString &id, const core::Json &options, bool hasWatermarkImage);
// The one-line summary under a finished result.
[[nodiscard]] QString describePdfToolMeta(const QString &id, const core::Json &meta, qint64 before,
                                          qint64 after);

} // namespace velto::pdf_tools
