#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>
#include <utility>
#include <vector>

namespace velto::home::banners {

// The gradient of a banner theme, top-left to bottom-right; "ink" and unknown themes take the
// palette's hero colours (heroStart, heroEnd).
[[nodiscard]] std::pair<QColor, QColor>
bannerGradient(const QString &theme, const QColor &heroStart, const QColor &heroEnd);

// What one home banner page shows: {title, subtitle, link, linkLabel, imageUrl, theme,
// accessibleLabel}. imageUrl is empty when the banner has none.
[[nodiscard]] QVariantMap bannerPage(const core::Json &banner);

// What a tap on a banner link does.
struct BannerLinkAction
{
    enum class Kind { None, External, Go, Push, Unknown };
    Kind kind = Kind::None;
    QString target;
};
// Tab roots switch tabs, other known in-app paths are pushed, unknown ones give the toast, and
// everything that does not begin with "/" is an outside address.
[[nodiscard]] BannerLinkAction bannerLinkAction(const QString &link);

// The ids of banners after dragging the one at from to the slot to (the slot before removal).
[[nodiscard]] QStringList reorderedIds(const QStringList &ids, int from, int to);

// The status pill of an admin banner: {text, tone} with tone "ok", "info", "warn", "neutral".
[[nodiscard]] QVariantMap bannerStatusPill(const QString &status);
[[nodiscard]] QString audienceLabel(const QString &audience);

// The MIME type of a picked picture by its file name.
[[nodiscard]] QString bannerImageMime(const QString &fileName);
// "data:<mime>;base64,<bytes>".
[[nodiscard]] QString bannerDataUrl(const QString &mime, const QByteArray &bytes);

// What the banner editor holds when it saves.
struct BannerDraft
{
    QString title;
    QString subtitle;
    QString link;
    QString linkLabel;
    QString theme = QStringLiteral("ink");
    QString audience = QStringLiteral("all");
    QStringList roles;
    QString projects; // as typed, comma separated
    std::optional<QDateTime> start;
    std::optional<QDateTime> end;
    bool active = true;
    QString imageDataUrl; // a newly picked picture, or empty
    bool imageRemoved = false;
};
// The body of create and update, keys in the order the admin API expects.
[[nodiscard]] core::Json bannerEditorBody(const BannerDraft &draft);
// A local date and time from a picked day and a picked (or cancelled: 00:00) time.
[[nodiscard]] QDateTime bannerPickedTime(const QDate &day, std::optional<QTime> time);

} // namespace velto::home::banners
