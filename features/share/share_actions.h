#pragma once

#include "core/json.h"
#include "features/share/share_payload.h"

#include <QCoroTask>
#include <QHash>
#include <QString>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <vector>

namespace velto::share {

// What a long share operation is doing: a text and the fraction done (none: no measure).
using ShareStatus = std::function<void(const QString &text, std::optional<double> fraction)>;

// The outcome of saving files in the storage: the stored file records and the names that failed.
struct DriveShareResult
{
    std::vector<core::Json> uploaded;
    QStringList failed;
};

// Uploads each file (one token per file, reused for its one retry) into folder ("/" the root),
// under the name names gives for its path; text-like files are indexed afterwards.
QCoro::Task<DriveShareResult> uploadShareToDrive(std::vector<SharedItem> files,
                                                 ShareStatus onStatus, bool isPrivate,
                                                 QString folder = QStringLiteral("/"),
                                                 QHash<QString, QString> names = {});

// Uploads the files once and sends them (or the caption alone) to each conversation; answers how
// many conversations got the share. Fails when an upload fails or every conversation failed.
QCoro::Task<int> sendShareToChats(SharePayload payload, std::vector<core::Json> conversations,
                                  QString caption, ShareStatus onStatus);

// The prompt the AI workspace opens with for a text share.
[[nodiscard]] QString aiPromptFor(const SharePayload &payload, const QString &mode);
// The prompt for an e-mail with these stored files attached.
[[nodiscard]] QString emailPromptFor(const std::vector<core::Json> &uploaded, const QString &note);

// The "Mengunggah …" text of file index of count.
[[nodiscard]] QString shareUploadText(int index, int count, const QString &name);

} // namespace velto::share
