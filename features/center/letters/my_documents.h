#pragma once

#include "core/json.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <utility>
#include <vector>

// The user's personal documents: whose turn it is to sign, and how a document reads in its card,
// its head and its signer rows.
namespace velto::center::letters {

// The document waits for me: I am one of its signers, still pending, and the server lets me
// sign now. Never for an empty id.
[[nodiscard]] bool needsMySignature(const core::Json &doc, const QString &me);
// The documents that wait for me and all others, each in the order given.
[[nodiscard]] std::pair<std::vector<core::Json>, std::vector<core::Json>>
splitMyDocuments(const std::vector<core::Json> &docs, const QString &me);
// The subject, else the type's name, else "Dokumen".
[[nodiscard]] QString docTitle(const core::Json &doc);
// Type, number and day, the present ones joined by " · ".
[[nodiscard]] QString docMeta(const core::Json &doc);
// A card: {id, title, meta, highlight, chip, tone}.
[[nodiscard]] QVariantMap docCard(const core::Json &doc, bool highlight);
// The signer rows in signing order: {title, subtitle, icon, tone, chip}.
[[nodiscard]] QVariantList docSigners(const core::Json &doc, const QString &me);

} // namespace velto::center::letters
