#pragma once

#include "core/json.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>
#include <vector>

// What the letter detail screen shows of a letter record and which actions it offers: pure
// functions of the record, the signed-in Center user and the user's permissions.
namespace velto::center::letters::detail {

struct Rights
{
    bool edit = false;
    bool remove = false;
    bool sign = false;
};

// The letter's signers sorted by sign_order (absent: 0), the server's order kept for ties.
[[nodiscard]] std::vector<core::Json> sortedSigners(const core::Json &letter);
// The user's own pending signer entry.
[[nodiscard]] std::optional<core::Json> mySigner(const core::Json &letter, const QString &me);
[[nodiscard]] bool canSignNow(const core::Json &letter, const QString &me, bool signRight);
[[nodiscard]] QString title(const core::Json &letter);
// "Ditolak: " and each rejected signer with the reason, for a draft; empty otherwise.
[[nodiscard]] QString rejectionNote(const core::Json &letter);
// The "Lainnya" menu: {id, label, danger} in order.
[[nodiscard]] QVariantList menu(const core::Json &letter, const Rights &rights);
// "sign", "draft", "sent" or "" (no bar).
[[nodiscard]] QString bottomBar(const core::Json &letter, const Rights &rights, bool signNow);
[[nodiscard]] QString finalizeText(const core::Json &letter);
[[nodiscard]] QString statusPromptTitle(const QString &status);
// The signer rows as the timeline draws them.
[[nodiscard]] QVariantList signerRows(const core::Json &letter, const QString &me);
// The "Rincian" rows: {label, value, copyable} or {divider: true}.
[[nodiscard]] QVariantList detailRows(const core::Json &letter);
// The goods rows: {position, name, line, quantity}.
[[nodiscard]] QVariantList itemRows(const core::Json &letter);
// The audit entries: {label, line, hash, reason}.
[[nodiscard]] QVariantList auditRows(const core::Json &letter);
// The document card: {final, title, subtitle, sha256, versions: [{version, label, line, sha256}]}.
[[nodiscard]] QVariantMap documentCard(const core::Json &letter);
// "Surat-<number or id, "/" as "-">.pdf".
[[nodiscard]] QString downloadFileName(const core::Json &letter, const QString &id);
// The hero: {direction, subject, number, chips: [{icon, text}], signers, signed}.
[[nodiscard]] QVariantMap hero(const core::Json &letter);
// The body card: {title, summary, body, closing, long}. The closing shows whenever the body is
// shown whole, so a short body shows it at once.
[[nodiscard]] QVariantMap bodyCard(const core::Json &letter);

} // namespace velto::center::letters::detail
