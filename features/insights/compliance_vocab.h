#pragma once

#include "core/json.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

// The words, icons and colours of compliance items and their history, shared by every screen
// that shows them.
namespace velto::insights {

using Options = std::vector<std::pair<QString, QString>>;

// (key, label) in the order the item form offers them.
[[nodiscard]] const Options &complianceKinds();
[[nodiscard]] const Options &complianceCategories();
[[nodiscard]] const Options &ownerRoles();

[[nodiscard]] QString complianceKindLabel(const std::optional<QString> &kind);
[[nodiscard]] QString complianceKindIcon(const std::optional<QString> &kind);
[[nodiscard]] QString complianceCategoryLabel(const QString &category);
// Colours are palette names (see paletteColor): "info", "ok", "brown", "ink3", ...
[[nodiscard]] QString complianceCategoryTone(const QString &category);
[[nodiscard]] QString complianceStatusLabel(const QString &status);
[[nodiscard]] QString complianceStatusTone(const QString &status);
[[nodiscard]] QString ownerRoleLabel(const QString &role);
[[nodiscard]] QString eventLabel(const QString &action);
[[nodiscard]] QString daysLeftLabel(std::optional<qint64> days);
[[nodiscard]] QString daysLeftTone(std::optional<qint64> days);
// The digit runs of text between 1 and 3650, without repeats, largest first; none when empty.
[[nodiscard]] std::optional<QList<int>> parseRemindDays(const QString &text);
[[nodiscard]] QString remindDaysText(const core::Json &value);

// A palette name as the colour of the palette in force.
[[nodiscard]] QColor paletteColor(const QString &name);

} // namespace velto::insights
