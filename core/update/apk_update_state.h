#pragma once

#include "core/json.h"

#include <QString>

#include <optional>

namespace velto::core {

// Where the download job of an update stands, in the vocabulary the platform's downloader writes
// its job description in ("status" names, pause and failure reasons).
enum class ApkJobStatus { None, Pending, Running, Paused, Successful, Failed, Missing };

// What the update check does about a stored job.
enum class ApkUpdateAction { None, Track, OfferInstall, Verify, Retry, LowStorage, Cleanup };

// How a download the user asks for starts.
enum class ApkStartPlan { Enqueue, Attach, Install, VerifyThenInstall };

// The downloader's description of its one job, as read.
struct ApkUpdateState
{
    // Failure and pause reasons the description carries beside HTTP statuses.
    static constexpr int kReasonResuming = 1;
    static constexpr int kReasonNetwork = 2;
    static constexpr int kReasonWaitingForWifi = 3;
    static constexpr int kReasonNoSpace = 1006;

    qint64 build = 0;
    QString version;
    QString sha256; // lower case
    qint64 size = 0;
    ApkJobStatus status = ApkJobStatus::None;
    qint64 bytes = 0;
    qint64 total = 0;
    int reason = 0;
    bool verified = false;
    bool canInstall = true;

    // Reads a job description; absent or unreadable keys keep the empty state's values.
    [[nodiscard]] static ApkUpdateState fromMap(const Json &map);
    [[nodiscard]] static std::optional<ApkJobStatus> statusNamed(const QString &name);
    [[nodiscard]] static QString statusName(ApkJobStatus status);

    // Whether the job is for this build and file.
    [[nodiscard]] bool matches(qint64 otherBuild, const QString &otherSha256) const;

    friend bool operator==(const ApkUpdateState &, const ApkUpdateState &) = default;
};

// The offer at hand: the feed's build and SHA-256 (build 0 and "" when it offers no update).
struct ApkOffer
{
    qint64 build = 0;
    QString sha256;
};

[[nodiscard]] ApkUpdateAction resolveApkUpdate(const ApkUpdateState &state, qint64 installedBuild,
                                               const std::optional<ApkOffer> &offer);
[[nodiscard]] ApkStartPlan planApkStart(const ApkUpdateState &state, qint64 build,
                                        const QString &sha256);

} // namespace velto::core
