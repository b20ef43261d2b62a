#pragma once

#include "core/json.h"

#include <QString>
#include <QStringList>

#include <optional>

// The request vocabulary the leave and HR screens share: kinds, statuses and day figures.
namespace velto::office::hr {

// The label, icon glyph and palette tone ("ok", "info", ...; see center::fmt::tone) of a kind.
struct KindStyle
{
    QString label;
    QString icon;
    QString tone;
};

// The nine request kinds in their order.
[[nodiscard]] const QStringList &kindKeys();
// The style of a kind; "Pengajuan" in the info tone for an unknown one.
[[nodiscard]] KindStyle kindStyle(const QString &kind);
// A day figure: "3 hari", "2,5 hari"; absent counts 0.
[[nodiscard]] QString daysLabel(std::optional<double> days);
// A day figure as a plain number with a comma: "3", "2,5".
[[nodiscard]] QString dayNumber(double days);
// "Menunggu HR" at level 2, "Menunggu atasan", "Disetujui", "Ditolak", "Dibatalkan", else the
// status itself.
[[nodiscard]] QString requestStatusLabel(const core::Json &request);
// The palette tone of a status: ok, bad, muted, else warn.
[[nodiscard]] QString requestStatusTone(const QString &status);
// The period, times and length of a request joined with " · ".
[[nodiscard]] QString requestSummary(const core::Json &request);
// A request as a row of another person's list: {id, icon, tone, title, subtitle, meta,
// statusLabel, statusTone}.
[[nodiscard]] QVariantMap requestTile(const core::Json &request);

// A day figure typed into a form, comma or point as the decimal sign. Nothing when the text is
// not a number; blank text is nothing too (callers decide what blank means).
[[nodiscard]] std::optional<double> parseDays(const QString &text);

} // namespace velto::office::hr
