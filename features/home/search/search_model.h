#pragma once

#include "core/json.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>
#include <utility>
#include <vector>

namespace velto::core {
struct AppFeature;
}

namespace velto::home::search {

// A highlighted stretch [start, end) of a text, in UTF-16 offsets.
struct HitRange
{
    int start = 0;
    int end = 0;
    friend bool operator==(const HitRange &, const HitRange &) = default;
};
using HitRanges = std::vector<HitRange>;

// One result of a search, from the server or made on the device.
struct SearchHit
{
    QString type;
    QString title;
    std::optional<QString> subtitle;
    std::optional<QString> snippet;
    HitRanges titleHl;
    HitRanges snippetHl;
    // An in-app path or an outside address; nothing when the hit leads nowhere.
    std::optional<QString> route;
    QVariantMap meta;
    // The drive record's id when meta "file" is an object with a non-empty "id".
    QString fileId;
    // Set only on hits made from the feature catalogue (its key).
    QString featureKey;
};

// One group of results of one source.
struct SearchGroupView
{
    QString type;
    QString label;
    // "ok", "timeout" or anything else (the source is unavailable).
    QString status = QStringLiteral("ok");
    std::vector<SearchHit> items;
};

// How a source type is shown: its label, icon glyph and colours.
struct TypeMeta
{
    QString label;
    QString glyph;
    QColor light;
    QColor dark;
};

// The known source types, or nothing for a type outside the table.
[[nodiscard]] const TypeMeta *typeMeta(const QString &type);

// The range list of a JSON value: pairs of numbers, truncated to integers; other elements are
// skipped. Throws std::runtime_error for a pair that holds something other than a number.
[[nodiscard]] HitRanges parseRanges(const core::Json &value);
[[nodiscard]] SearchHit parseHit(const core::Json &value);
// The "groups" of a search answer in the server's order; throws for an unreadable answer.
[[nodiscard]] std::vector<SearchGroupView> parseGroups(const core::Json &answer);

// The distinct lower-cased words of text, in order of first appearance.
[[nodiscard]] QStringList searchTerms(const QString &text);
// Every occurrence of every term in text (case folded), sorted and merged.
[[nodiscard]] HitRanges highlightRanges(const QString &text, const QStringList &terms);
// About 140 characters of text around the first match, with ellipses where it was cut.
[[nodiscard]] QString searchSnippet(const QString &text, const QStringList &terms);

// The hits made from the notes and reminders held on the device (offline search), as groups.
[[nodiscard]] std::vector<SearchGroupView> localGroups(const std::vector<core::Json> &notes,
                                                       const std::vector<core::Json> &reminders,
                                                       const QString &query);

// The feature hits for query among features (already ranked), capped at limit.
[[nodiscard]] std::vector<SearchHit> featureHits(const std::vector<core::AppFeature> &features,
                                                 const QString &query, int limit);

// route with the in-chat search "q" added when it is "/chat/<id>?focus=…" and q is not blank.
[[nodiscard]] QString chatSearchRoute(const QString &route, const QString &q);

// The text with its ranges as escaped rich text: highlighted pieces in a span of their own.
// Ranges that start before the end of the previous one, or are empty, are skipped; ends are
// limited to the text.
[[nodiscard]] QString highlightHtml(const QString &text, const HitRanges &ranges, const QColor &ink,
                                    const QColor &ground);

} // namespace velto::home::search
