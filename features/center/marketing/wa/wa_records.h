#pragma once

#include "core/json.h"
#include "features/center/core/center_labels.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <nlohmann/json.hpp>

#include <vector>

namespace velto::center::wa {

// The permission that makes a user a manager of the WhatsApp console.
inline constexpr char16_t kManage[] = u"operational:wa:manage";

// The option tables of templates, schedules and the log.
[[nodiscard]] const Options &templateCategories();
[[nodiscard]] const Options &triggerTypes();
[[nodiscard]] const Options &scheduleFrequencies();
[[nodiscard]] const Options &scheduleTargets();
[[nodiscard]] const Options &logStatuses();
// An option table as the chips read it: [{value, label}].
[[nodiscard]] QVariantList optionList(const Options &options);

// Whether the gateway reports a working session (its status text, in any case, is "WORKING").
[[nodiscard]] bool isWorking(const QString &status);
// The status tab's figures from "/wa/stats": {enabled, heading, counter, counterName, progress,
// account} where progress is 0..1 and account is "" without an account.
[[nodiscard]] QVariantMap statsView(const core::Json &stats);

// The image of a QR pairing code: a "data:image/...;base64," address holding at most kMaxQrBytes
// of a picture that decodes, given back as a PNG data address; "" for anything else.
inline constexpr qsizetype kMaxQrBytes = 512 * 1024;
[[nodiscard]] QString qrImageUrl(const QString &qr);

// The configuration card's rows [{label, value}] from "/wa/config". The key itself never comes to
// the device: "api_key_set" says whether one is stored.
[[nodiscard]] QVariantList configRows(const core::Json &config);
// Whether the configuration holds a gateway key.
[[nodiscard]] bool hasApiKey(const core::Json &config);

// A list row of a template, a schedule and a log entry: {title, subtitle, meta, color, ...}.
[[nodiscard]] QVariantMap templateRow(const core::Json &record);
[[nodiscard]] QVariantMap scheduleRow(const core::Json &record);
[[nodiscard]] QVariantMap logRow(const core::Json &record);
// The four totals of the log: [{label, value, color, icon}].
[[nodiscard]] QVariantList logTiles(const core::Json &summary);

// The names of a variables text: split at ",", trimmed, empty pieces dropped, in order.
[[nodiscard]] core::Json splitVariables(const QString &text);

} // namespace velto::center::wa
