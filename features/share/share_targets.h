#pragma once

#include "features/share/share_payload.h"

#include <QString>
#include <QVariantMap>

#include <optional>

namespace velto::share {

// How a target looks on the share screen: its texts, icon glyph and palette role ("orange" is the
// fixed brand orange).
struct ShareMeta
{
    QString label;
    QString subtitle;
    QString icon;
    QString color;
};

[[nodiscard]] const ShareMeta &metaOf(ShareAction action);
// {"action", "label", "subtitle", "icon", "color"} for the view.
[[nodiscard]] QVariantMap targetMap(ShareAction action);

// The targets first shown as suggestions (at most two) from the offered ones.
[[nodiscard]] std::vector<ShareAction> suggestionsFor(const std::vector<ShareAction> &actions);
[[nodiscard]] QString groupTitle(ShareGroup group);

// The target a launch preset runs for the payload, none when the preset names no target.
[[nodiscard]] std::optional<ShareAction> presetTarget(const SharePayload &payload,
                                                      const QString &preset,
                                                      const std::vector<ShareAction> &actions);

// The PDF tool a payload's files go to: several PDFs are merged, images made into a PDF, office
// documents converted; empty when the files fit none of these (the hub then asks).
[[nodiscard]] QString pdfToolIdFor(const SharePayload &payload);

// Grid columns for the list's width.
[[nodiscard]] int shareGridColumns(double width);

} // namespace velto::share
