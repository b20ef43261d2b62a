#pragma once

#include "features/center/core/center_api.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

namespace velto::center {

// What the confirm button of a text prompt does with the field's text: close with the trimmed
// text, or stay open with an error.
struct PromptOutcome
{
    bool accepted = false;
    QString text;  // trimmed; what the prompt closes with
    QString error; // shown under the field while the prompt stays open
};
[[nodiscard]] PromptOutcome promptConfirm(const QString &text, bool required, int minLength);

// Shows a toast: (message, bad).
using Toast = std::function<void(const QString &, bool)>;

// Runs a server action: a success toast when given, the failure's sentence as a bad toast, each
// only while the screen that asked is still there. Never throws; true when the action succeeded.
QCoro::Task<bool> runAction(QPointer<QObject> screen, std::function<QCoro::Task<>()> action,
                            std::optional<QString> success, Toast toast);

// Exports: the content type of a format (exact match), the label of its row, the file name
// (base, the local time, the format) and the query with "format" set last.
[[nodiscard]] QString mimeFor(const QString &format);
[[nodiscard]] QString exportLabel(const QString &format);
[[nodiscard]] QString exportFileName(const QString &baseName, const QDateTime &now,
                                     const QString &format);
[[nodiscard]] CenterQuery exportQuery(const CenterQuery &filter, const QString &format);

} // namespace velto::center
