#pragma once

#include "core/json.h"

#include <nlohmann/json.hpp>

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>

namespace velto::drive {

// Text read from a local file for the storage's search index.
struct Extraction
{
    core::Json metadata; // {"ocrUsed": false, "extractedOn": "velto-one"}, or {} for no text
    QString text;
};

// A short summary and a handful of tags derived from a text.
struct DerivedMetadata
{
    QString summary;  // at most 1,200 characters
    QStringList tags; // at most 8
};

using StatusCallback = std::function<void(const QString &)>;

// Whether the name's ending is one of the plain-text kinds (txt, md, csv, json, ...).
[[nodiscard]] bool canExtractText(const QString &name);
// Whether this computer can recognise text in the file: never on the desktop.
[[nodiscard]] bool canOcrLocally(const QString &name, const QString &mime);
// The file's text, decoded as UTF-8 (malformed sequences replaced), at most 2,000,000
// characters; nothing for a file that is not text. Read failures are thrown.
QCoro::Task<Extraction> extractLocal(QString path, QString name, QString mime,
                                     StatusCallback onStatus = {});
// The extractive summary (three best sentences, in text order) and the top terms.
[[nodiscard]] DerivedMetadata deriveLocalMetadata(const QString &text, const QString &name);
// The terms of a text, in order, repeats kept: 3 to 32 characters, no stop word, not digits only.
[[nodiscard]] QStringList terms(const QString &text);

// Indexes a file just uploaded from localPath; true when indexed. Never fails.
QCoro::Task<bool> indexAfterUpload(QString fileId, QString localPath, QString name, QString mime);
// Downloads a stored file to a private temporary copy (once), reads and indexes its text; the
// number of characters indexed, 0 for no text. Failures reach the caller.
QCoro::Task<qint64> ocrDriveFile(core::Json file, StatusCallback onStatus);
// The private temporary copy ocrDriveFile uses for a file.
[[nodiscard]] QString ocrCopyPath(const QString &id, const QString &name);

} // namespace velto::drive
