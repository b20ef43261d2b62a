#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace velto::core {

// The features the back-end switched on for the signed-in user, as "/me/features" answers them:
// the enabled keys, the keys an administrator switched off (with the message to show), the beta
// keys and the versions that tell when the set changed.
struct FeatureSet
{
    QSet<QString> features;
    std::optional<QString> version;
    // The set came from a server answer (fresh or cached); while false the local rules apply.
    bool fromServer = false;
    // A first answer is still awaited.
    bool loading = false;
    // The server's "context" object, unchanged (null: none).
    std::shared_ptr<const Json> context;
    std::optional<QDateTime> computedAt;
    // Switched-off keys with their message ("" when the server sent none), in answer order.
    std::vector<std::pair<QString, QString>> off;
    QSet<QString> beta;
    std::optional<QString> flagsVersion;

    // No features, not from the server, not loading.
    [[nodiscard]] static FeatureSet empty() { return {}; }
    // The same while the first answer is awaited.
    [[nodiscard]] static FeatureSet loadingSet();

    // Builds the set from an answer of "/me/features" (fromServer set). Throws
    // std::invalid_argument when "features" or "beta" is neither a list nor null.
    [[nodiscard]] static FeatureSet parse(const Json &answer, bool loading = false);

    [[nodiscard]] bool has(const QString &key) const { return features.contains(key); }
    [[nodiscard]] bool isOff(const QString &key) const;
    // The message stored for a switched-off key; nothing when the key is not off.
    [[nodiscard]] std::optional<QString> offMessage(const QString &key) const;
    // The same set, no longer loading.
    [[nodiscard]] FeatureSet copyWith() const;
};

} // namespace velto::core
