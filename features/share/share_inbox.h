#pragma once

#include "features/share/share_payload.h"

#include <QCoroTask>
#include <QString>

#include <optional>
#include <vector>

namespace velto::share {

// The on-disk hand-over point for shares: one folder per share id holding "manifest.json" while
// it waits and "manifest.taken" once it was shown or passed over. It lives in the user's private
// temporary folder; folders that are links or belong to someone else are never read.
class ShareInbox final
{
public:
    static constexpr qint64 kMaxAgeMs = 48LL * 60 * 60 * 1000;

    // The inbox root; created (private) when asked to.
    [[nodiscard]] static QString root(bool create = false);
    [[nodiscard]] static bool safeId(const QString &id);

    // Writes the payload's manifest (replacing one of the same id). Throws on a disk failure.
    static QCoro::Task<> write(SharePayload payload);
    // Every waiting share, newest first. Throws when the root cannot be listed.
    static QCoro::Task<std::vector<SharePayload>> pending();
    // The waiting or taken share of that id.
    static QCoro::Task<std::optional<SharePayload>> load(QString id);
    static QCoro::Task<> markTaken(QString id);
    // Removes share folders unchanged for more than 48 hours.
    static QCoro::Task<> cleanup();

    // One manifest, cleaned: files that are gone now are counted as skipped.
    [[nodiscard]] static std::optional<SharePayload> read(const QString &manifestPath);
};

} // namespace velto::share
