#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace velto::engage {

struct Poll;

// What the poll screen draws of a poll, as maps for its views.

// One result row per option, in the server's order: {index, text, figure (whole percent), fill
// (0..1), leading, mine, tone ("accent", "kraft", "info"), votes (absent: -1), voters (person
// maps, absent when the server keeps them), hasVoters, accessible}.
[[nodiscard]] QVariantList pollResultRows(const Poll &poll);
// The shown share of an option in whole percent, halves away from zero.
[[nodiscard]] int pollPercentFigure(double percentage);
// The header's small labels in order: {text, tone ("kraft", "bad", "plain")}.
[[nodiscard]] QVariantList pollFacts(const Poll &poll);
// The managers' menu: {value, label, danger}; empty unless the poll may be managed.
[[nodiscard]] QVariantList pollManageMenu(const Poll &poll);
// The header of the poll: {question, description, creator, createdText, facts}.
[[nodiscard]] QVariantMap pollHeader(const Poll &poll);

} // namespace velto::engage
