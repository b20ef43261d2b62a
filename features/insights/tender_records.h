#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <utility>
#include <vector>

// How the tender screens read a tender: its score, sources, opportunity and deadline.
namespace velto::insights {

// The palette name of a score: by its level, or the level the score falls in.
[[nodiscard]] QString scoreTone(const std::optional<QString> &level, std::optional<double> score);
// The assistive label of a score chip ("Skor 70, cocok tinggi").
[[nodiscard]] QString scoreLabel(const std::optional<QString> &level, std::optional<double> score);
// The source badges: [{kind, label, url, code}].
[[nodiscard]] std::vector<core::Json> tenderBadges(const core::Json &tender);
[[nodiscard]] QString opportunityLabel(const QString &value);
[[nodiscard]] QString opportunityTone(const QString &value);
// (text, palette name) of the time left to bid.
[[nodiscard]] std::pair<QString, QString>
deadlineCountdown(const QString &deadlineAt, std::optional<qint64> daysLeft, const QDateTime &now);
// The tile of one tender: {id, title, score, scoreTone, scoreLabel, badges: [{text, tone,
// label}], opportunity, opportunityTone, agency, meta, chip, chipTone}.
[[nodiscard]] QVariantMap tenderTile(const core::Json &tender, const QDateTime &now);

} // namespace velto::insights
