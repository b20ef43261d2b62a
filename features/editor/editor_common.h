#pragma once

#include "core/json.h"

#include <nlohmann/json.hpp>

#include <QCoroTask>
#include <QString>
#include <QVariantMap>

#include <exception>
#include <functional>
#include <optional>

namespace velto::editor {

// A file handed to an editor or a PDF tool: where it lies, what the user calls it and the
// stored file it was downloaded from, if any. It does not own the file.
struct EditorSource
{
    QString path;
    QString name;
    std::optional<core::Json> driveFile; // keys read: "id", "name", "folder", "visibility"

    // The name without its last extension ("arsip.tar.gz" gives "arsip.tar").
    [[nodiscard]] QString baseName() const;
    // The stored file's folder, when it came from the storage and names one.
    [[nodiscard]] std::optional<QString> driveFolder() const;
    // The stored file was private: a copy saved beside it stays private.
    [[nodiscard]] bool fromPrivateDrive() const;

    // As QML holds it: {path, name, drive (bool), driveFile (map or absent)}.
    [[nodiscard]] QVariantMap toVariant() const;
    [[nodiscard]] static std::optional<EditorSource> fromVariant(const QVariant &value);
};

// A file name with the nine characters that file systems refuse turned into "_", trimmed.
[[nodiscard]] QString safeFileName(const QString &name);
// The name a temporary file of the editors gets at a given time.
[[nodiscard]] QString editorTempName(const QString &name, qint64 epochMs);
// A new path in the private temporary folder for name; nothing is created.
[[nodiscard]] QString editorTempPath(const QString &name);
// Narrows a file written to the private temporary folder to its owner (read and write).
void keepPrivate(const QString &path);

// The user's text for an editor failure: a plain message as it stands, network trouble as the
// shared texts, and programming or file-system faults as the fallback.
[[nodiscard]] QString
editorError(const QString &errorText,
            const QString &fallback = QStringLiteral("Terjadi kesalahan. Coba lagi."));
[[nodiscard]] QString
editorError(const std::exception &error,
            const QString &fallback = QStringLiteral("Terjadi kesalahan. Coba lagi."));
[[nodiscard]] QString
editorError(const std::exception_ptr &error,
            const QString &fallback = QStringLiteral("Terjadi kesalahan. Coba lagi."));

// Downloads a stored file into a new temporary file; failures reach the caller.
QCoro::Task<EditorSource> downloadDriveFile(core::Json file,
                                            std::function<void(double)> onProgress = {});

} // namespace velto::editor
