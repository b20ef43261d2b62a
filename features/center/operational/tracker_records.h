#pragma once

#include "core/json.h"
#include "features/center/form/form_field.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <optional>
#include <utility>
#include <vector>

// What the activity tracker's tabs show of the tracker's records, kept apart from the states so
// that every rule reads and tests plainly.
namespace velto::center::operational {

// The nine activity categories in display order: (key, label).
[[nodiscard]] const std::vector<std::pair<QString, QString>> &activityCategories();
// The category's label; another key with "_" read as blanks; "" for none.
[[nodiscard]] QString catLabel(const QString &key);

// The days of a range ending today: (date_from, date_to) as "yyyy-MM-dd", counted back by
// calendar days.
[[nodiscard]] std::pair<QString, QString> rangeOf(int days, const QDate &today);
// The range chips: [{value, label}] of 1, 7 and 30 days.
[[nodiscard]] QVariantList rangeOptions();

// Whether a consent record says yes (only true counts).
[[nodiscard]] bool consentGiven(const core::Json &consent);

// The report of one activity overview: {tiles, hours: {labels, values}, categories, domains}.
// Categories are {label, value, text}; domains {domain, category, productive, trailing}.
[[nodiscard]] QVariantMap activityReport(const core::Json &overview);

// The team tab's four tiles from the team activity and the daily summary.
[[nodiscard]] QVariantList teamTiles(const core::Json &team, const core::Json &summary);
// [{userId, name, initials, subtitle, meta, score}] of the team's members.
[[nodiscard]] QVariantList teamMembers(const core::Json &team);
// {label, value, text} bars of a summary list of {domain, duration_seconds}.
[[nodiscard]] QVariantList domainBars(const core::Json &list);
// [{name, consented, subtitle, meta}] of the consent audit.
[[nodiscard]] QVariantList auditRows(const std::vector<core::Json> &entries);

// The rule an observed domain fell under, as its row says it.
[[nodiscard]] QString observedRuleText(const core::Json &observed);
// [{id, title, subtitle, productive, pattern}] of the domain rules.
[[nodiscard]] QVariantList ruleRows(const std::vector<core::Json> &rules);
// [{domain, subtitle, meta, productive}] of the observed domains.
[[nodiscard]] QVariantList observedRows(const std::vector<core::Json> &observed);
// The body of a bulk classification; an empty category is sent as null.
[[nodiscard]] core::Json bulkBody(const QStringList &domains, bool productive,
                                  const QString &category);

// The fields of the rule form and of the reminder form.
[[nodiscard]] std::vector<FF> ruleFields();
[[nodiscard]] std::vector<FF> reminderFields();
// The reminder's hero text and its rows [{label, value}] ("" where InfoRow shows "—").
[[nodiscard]] QString reminderText(const core::Json &config);
[[nodiscard]] QVariantList reminderRows(const core::Json &config);
// The toast after a test send.
[[nodiscard]] QString reminderTestText(const core::Json &answer);

} // namespace velto::center::operational
