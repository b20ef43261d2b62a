#pragma once

#include "core/json.h"
#include "features/center/core/center_labels.h"
#include "features/center/form/form_page_state.h"

#include <QColor>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace velto::center {
class CenterApi;
struct PickerSpec;
} // namespace velto::center

// What the marketing screens share: the lead stages and sources, the campaign channels and
// statuses with their colours, the readers of lead rows, and the lead form.
namespace velto::center::marketing {

// The seven stages, the lead sources, the campaign channels and statuses, in the order chips,
// selects and look-ups use them.
[[nodiscard]] const Options &leadStatusOptions();
[[nodiscard]] const Options &leadSourceOptions();
[[nodiscard]] const Options &channelOptions();
[[nodiscard]] const Options &campaignStatusOptions();
// The options as [{value, label}] for the chips.
[[nodiscard]] QVariantList optionRows(const Options &options);

// A stage's colour in the current palette; a key outside the seven is drawn in secondary ink.
[[nodiscard]] QColor leadStatusColor(const QString &status);
// A channel's, a lead source's or an ads platform's colour; an unknown key is muted.
[[nodiscard]] QColor channelColor(const QString &channel);

// The number to dial: the digits and "+" of the phone as written.
[[nodiscard]] QString dialNumber(const QString &phone);
// The chat number: the dial number without "+", one leading "0" read as "62".
[[nodiscard]] QString leadWaNumber(const QString &phone);
// The title of a lead activity; a kind outside the table reads with blanks for "_".
[[nodiscard]] QString leadActivityLabel(const QString &kind);

// A lead as a board card: {id, status, title, subtitle, source, sourceColor (also its accent),
// value, initials, assignee}.
[[nodiscard]] QVariantMap leadCard(const core::Json &lead);
// A lead as a list row: {id, initials, title, subtitle, meta, trailing, badge, badgeColor}.
[[nodiscard]] QVariantMap leadRow(const core::Json &lead);
// The pipeline as board columns: [{id, title, color, subtitle, cards}] in the server's order.
[[nodiscard]] QVariantList pipelineColumns(const std::vector<core::Json> &pipeline);
// The summary strip: three {label, value} figures; empty without a summary.
[[nodiscard]] QVariantList summaryFigures(const core::Json &summary);
// The import answer as the result dialog shows it: {headline, errors} (the first 30 errors).
[[nodiscard]] QVariantMap importResult(const core::Json &answer);

// The lead form: a new lead without a row, else that lead edited. Its result is true.
[[nodiscard]] FormPageState::Spec leadFormSpec(CenterApi &api, const core::Json &lead);
[[nodiscard]] core::Json leadFormInitial(const core::Json &lead);
[[nodiscard]] core::Json leadBody(const core::Json &values);
// "Kampanye" over the first 30 matching campaigns, with "Kosongkan".
[[nodiscard]] std::shared_ptr<const PickerSpec> campaignPicker(CenterApi &api);

} // namespace velto::center::marketing
