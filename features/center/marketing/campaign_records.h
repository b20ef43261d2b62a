#pragma once

#include "core/json.h"
#include "features/center/core/center_labels.h"
#include "features/center/form/form_page_state.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <vector>

namespace velto::center {
class CenterApi;
}

// The campaign board's and list's readers, the column rules and the campaign and column forms.
namespace velto::center::marketing {

// The eight colours a board column may take, as ("#RRGGBB", name).
[[nodiscard]] const Options &columnColorOptions();
// A column's colour as the form shows it: "#" and six upper-case hexadecimal digits.
[[nodiscard]] QString colorCode(const QColor &color);
// The colour of a column's "color" text; pink when it is no colour.
[[nodiscard]] QColor columnColor(const QString &text);

// The budgets of some campaigns, added per currency (a currency is never counted as another):
// rupiah first in the compact form, then each other currency as it came, joined by " · ".
[[nodiscard]] QString budgetTotals(const std::vector<core::Json> &campaigns);

// A campaign as a board card: {id, title, subtitle, channel, channelColor, attachments,
// initials, person, accent}.
[[nodiscard]] QVariantMap campaignCard(const core::Json &campaign);
// A campaign as a list row: {id, glyph, color, title, subtitle, meta, status, statusLabel}.
[[nodiscard]] QVariantMap campaignRow(const core::Json &campaign);
// The kanban answer as board columns, sorted by "position" (missing as 0).
[[nodiscard]] QVariantList kanbanColumns(const std::vector<core::Json> &columns);

// The column menu's entries for the column at index of count: [{id, label, icon, danger}].
[[nodiscard]] QVariantList columnMenu(int index, int count);
// The column ids with the one at index swapped with its left (-1) or right (+1) neighbour.
[[nodiscard]] QStringList reordered(QStringList ids, int index, int step);

// The column form: new without an id, else that column (its title and colour) edited.
[[nodiscard]] FormPageState::Spec columnFormSpec(CenterApi &api, const QString &id);
[[nodiscard]] core::Json columnFormInitial(const QString &title, const QColor &color, bool isNew);

// The campaign form: new without a campaign, else that one edited. Its result is true.
[[nodiscard]] FormPageState::Spec campaignFormSpec(CenterApi &api, const core::Json &campaign,
                                                   std::function<void(QString)> toast);
[[nodiscard]] core::Json campaignFormInitial(const core::Json &campaign, const QDate &today);
[[nodiscard]] core::Json campaignBody(const core::Json &values);

// An attachment as its row: {id, glyph, title, subtitle, path, fileName, mime}; campaignId names
// the folder its file is fetched from.
[[nodiscard]] QVariantMap attachmentRow(const core::Json &attachment, const QString &campaignId);

} // namespace velto::center::marketing
