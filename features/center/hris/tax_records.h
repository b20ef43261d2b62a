#pragma once

#include "core/json.h"

#include <QString>
#include <QVariantList>

// The tax register's shared rules: type labels, colours and icons, the period label, the rate
// text and the proof's picture test.
namespace velto::center::hris::tax {

// "PPh 21", "PPh 23", "PPh 4(2)", "PPN", "Lainnya"; any other code itself; "—" for none.
[[nodiscard]] QString typeLabel(const QString &code);
// The palette colour's name of a type (for CenterUi.tone).
[[nodiscard]] QString typeTone(const QString &code);
[[nodiscard]] QString typeIcon(const QString &code);
// The five types in order: [{value, label, icon, tone}].
[[nodiscard]] QVariantList types();
// "Maret 2025"; the year alone for a month outside 1..12; "" without both.
[[nodiscard]] QString taxPeriod(const core::Json &month, const core::Json &year);
// 11 -> "11%", 0.5 -> "0,5%", 2.65 -> "2,65%".
[[nodiscard]] QString rateText(double rate);
// Whether the text before its first "?" ends in a picture extension.
[[nodiscard]] bool isImageUrl(const QString &nameOrUrl);
// The pills of the payment and reporting marks: {text, tone}.
[[nodiscard]] QVariantMap payPill(const QString &status);
[[nodiscard]] QVariantMap repPill(const QString &status);

} // namespace velto::center::hris::tax
