#pragma once

#include "features/center/core/center_api.h"
#include "widgets/kit_rules.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

namespace velto::center {

// The text prompt's confirm rule is the kit's (the prompt dialog is the kit's too).
using PromptOutcome = core::KitRules::PromptOutcome;
using core::KitRules::promptConfirm;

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
