#pragma once

#include "core/json.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <nlohmann/json.hpp>

// The design description of a company stamp as the designer edits it: its defaults, the limits
// of its texts, the size a shape starts with, the slider rows and the body a save sends.
namespace velto::center::letters::stampdesign {

// The defaults in the order a new design lists them.
[[nodiscard]] core::Json defaultSpec();
// The defaults with a stored design laid over them key by key: keys the stored design lacks keep
// their defaults, keys only it has stay (after the defaults).
[[nodiscard]] core::Json specOver(const core::Json &stored);
// The design with another shape and the size that shape starts with, in one change.
[[nodiscard]] core::Json withShape(core::Json spec, const QString &shape);

// What a text field of the design keeps of what was typed: at most its length, on one line
// except the centre text of the "text" mode (three lines). Keys without a field keep the text.
[[nodiscard]] QString keptText(const core::Json &spec, const QString &key, const QString &text);

// The sliders, keyed by spec key: {caption, from, to, value, valueText, shown}; the value is the
// spec's number (the minimum when missing) clamped to the range.
[[nodiscard]] QVariantMap sliders(const core::Json &spec);
// The range of a slider's key; false for keys without one.
[[nodiscard]] bool sliderRange(const QString &key, double *from, double *to);

// The centre-text field the centre mode asks for: {label, lines}, empty for the other modes.
[[nodiscard]] QVariantMap centerField(const core::Json &spec);

// The choices of the controls: shapes, centerModes, dateModes ([{value, label}]), inks
// ([{value, label, swatch}]) and titleWords, each in display order.
[[nodiscard]] QVariantMap choices();

// The body of a save: name and unit trimmed, the holder roles, the holder users unchanged and
// the design, left out for a scanned stamp.
[[nodiscard]] core::Json saveBody(const QString &name, const QString &unit,
                                  const QStringList &roles, const QStringList &userIds,
                                  const core::Json &spec);

} // namespace velto::center::letters::stampdesign
