#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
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

namespace velto::insights {

// The follow-up statuses in the order of the chips and the radar's tabs.
[[nodiscard]] const QStringList &tenderStatusKeys();
// Label and palette name of a follow-up status; an unknown key reads as a Center status, grey.
[[nodiscard]] QString tenderStatusLabel(const QString &key);
[[nodiscard]] QString tenderStatusTone(const QString &key);
// Label and palette name of a procurement phase; "—" and grey for any other key.
[[nodiscard]] QString phaseLabel(const QString &key);
[[nodiscard]] QString phaseTone(const QString &key);
// The label of a method class; "—" for any other key.
[[nodiscard]] QString methodClassLabel(const QString &key);
// "Cocok tinggi", "Cocok sedang", "Cocok rendah", else "Skor".
[[nodiscard]] QString scoreLevelLabel(const QString &level);
// "SiRUP", "SPSE", else "Manual"; the badge colour of a source kind.
[[nodiscard]] QString sourceKindLabel(const QString &kind);
[[nodiscard]] QString sourceKindTone(const QString &kind);
// The AI recommendation: label, palette name and icon.
[[nodiscard]] QString recommendationLabel(const QString &key);
[[nodiscard]] QString recommendationTone(const QString &key);
[[nodiscard]] QString recommendationIcon(const QString &key);
// A qualification document's status: {icon, tone, label}.
[[nodiscard]] QVariantMap neededDocStyle(const QString &status);
// The identity of the record's own origin among its links ("sirup:123", "spse:…:456").
[[nodiscard]] QString originIdentity(const core::Json &tender);
// One line about a link candidate: kind, phase, codes, value and likeness.
[[nodiscard]] QString candidateMeta(const core::Json &candidate);
// Whether a link taken from a crawled page may leave the program: only an absolute http or
// https address with a host. Anything else (javascript:, file:, relative, empty) is not opened.
[[nodiscard]] bool isWebAddress(const QString &link);

} // namespace velto::insights
