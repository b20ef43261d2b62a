#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace velto::engage {

struct Tournament;
struct TMatch;
struct TRound;
struct TournamentDetail;

// "Pendaftaran", "Berlangsung", "Selesai", "Dibatalkan" or the status as it came.
[[nodiscard]] QString tournamentStatusLabel(const QString &status);
// The status pill: {text, tone} with tone "info", "warn", "ok", "bad" or "neutral".
[[nodiscard]] QVariantMap tournamentStatusPill(const QString &status);
// "5 pemain" or "5/16 pemain".
[[nodiscard]] QString tournamentPlayersText(const Tournament &t);
// A card of the list: {id, name, info, finished, pills [{text, tone}]}.
[[nodiscard]] QVariantMap tournamentCardValue(const Tournament &t);
// A match tile: {id, statusLabel, playing, mine, highlight, a, b}, each side {person (or
// null), name, won, lost}.
[[nodiscard]] QVariantMap matchTileValue(const TMatch &match, bool highlight);

// Where the bracket's rounds and tiles stand. The tile height follows the text scale (clamped to
// 1.0..1.6); the strip is as high as the fullest round; each round spreads its tiles evenly over
// the column, so a later round's tile sits midway between the two before it.
struct BracketLayout
{
    static constexpr double kColumnWidth = 180;
    static constexpr double kGap = 14;
    static constexpr double kHeader = 36;

    double tileHeight = 0;
    double height = 0;
    double width = 0;
    // [{label, deadline, x, tiles [matchTileValue + {y}]}]
    QVariantList columns;
};
[[nodiscard]] BracketLayout layoutBracket(const QList<TRound> &rounds, double textScale);

// The detail page of a loaded tournament for the view (see TournamentDetailState).
[[nodiscard]] QVariantMap tournamentPage(const TournamentDetail &detail, double textScale);

} // namespace velto::engage
