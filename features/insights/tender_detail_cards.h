#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// What the cards of a tender's page show, read from its record. Colours are palette names
// ("ok", "warn", "bad", "info", "muted", "ink3"); outside addresses are given only when they
// are web addresses, so a button never offers a link that would not open.
namespace velto::insights {

// {title, place, score, scoreTone, scoreLabel, badges: [{text, tone, label}], chips: [{text,
// tone}], money: [{label, amount}], opens: [{label, url}], url}.
[[nodiscard]] QVariantMap tenderHeader(const core::Json &tender, const QDateTime &now);
// The status chips: [{key, label, tone, selected}].
[[nodiscard]] QVariantList tenderStatusChips(const core::Json &tender);
// The "Paket" rows: [{label, value, copyable}].
[[nodiscard]] QVariantList tenderPackageRows(const core::Json &tender);
// The "Jadwal" rows: [{name, when}].
[[nodiscard]] QVariantList tenderSchedule(const core::Json &tender);
// The score card: {title, terms: [{text, group}], bonus, notes}; empty when there is nothing
// to explain.
[[nodiscard]] QVariantMap tenderScoreCard(const core::Json &tender);
// The package steps: [{label, icon, tone, current, reached, line, url, openTip, access}].
[[nodiscard]] QVariantList tenderPhases(const core::Json &tender);
// The opportunity card: {label, tone, icon, risk, method, signals: [{text, detail}],
// positives: [text], result, missing, closing}.
[[nodiscard]] QVariantMap tenderOpportunity(const core::Json &tender);
// The AI analysis: {present, label, tone, icon, summary, reasons, risks, docs: [{icon, tone,
// name, line}], experience: [{title, line}], footer}.
[[nodiscard]] QVariantMap tenderAnalysis(const core::Json &decision);
// The possible duplicates: [{id, title, meta}].
[[nodiscard]] QVariantList tenderCandidates(const core::Json &tender);
// The linked sources: [{kind, tone, name, line, url, identity, canUnlink, confirm}];
// canUnlink holds for a link other than the origin of a record with two or more links.
[[nodiscard]] QVariantList tenderLinks(const core::Json &tender, bool edit);
// The confirmation texts of a link and an unlink.
[[nodiscard]] QString linkConfirmText(const QString &title);
[[nodiscard]] QString unlinkConfirmText(const core::Json &link);

} // namespace velto::insights
