/*
 * Turns the downloader's JSON job description into a typed state and decides from it what happens
 * next. fromMap reads leniently, giving a default for a value it cannot use instead of failing.
 * resolveApkUpdate and planApkStart then judge the state without side effects, the first for the
 * background check, the second for a download the user asks for. Both rely on matches to tell
 * whether the stored job is for the build and hash at hand, and leave the acting to their caller.
 */
#include "core/update/apk_update_state.h"

#include <array>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {

namespace {

// The table serves both directions and names match exactly, case included: "Paused" is unknown to
// statusNamed, and fromMap then takes the status as None.
constexpr std::array<std::pair<ApkJobStatus, const char16_t *>, 7> kApkStatusNames{{
    {ApkJobStatus::None, u"none"},
    {ApkJobStatus::Pending, u"pending"},
    {ApkJobStatus::Running, u"running"},
    {ApkJobStatus::Paused, u"paused"},
    {ApkJobStatus::Successful, u"successful"},
    {ApkJobStatus::Failed, u"failed"},
    {ApkJobStatus::Missing, u"missing"},
}};

// A number of the description, integers and reals alike (reals truncated); fallback otherwise.
qint64 apkNumber(const Json &map, const char *key)
{
    const auto found = map.find(key);
    if (found == map.end() || !found->is_number())
        return 0;
    if (found->is_number_float()) {
        const double value = found->get<double>();
        return std::isfinite(value) ? static_cast<qint64>(std::trunc(value)) : 0;
    }
    return found->is_number_unsigned() ? static_cast<qint64>(found->get<quint64>())
                                       : found->get<qint64>();
}

QString apkText(const Json &map, const char *key)
{
    const auto found = map.find(key);
    if (found == map.end() || found->is_null())
        return {};
    if (found->is_string())
        return QString::fromStdString(found->get<std::string>());
    // A value of another type becomes its JSON text, so a version given as the number 7 reads as
    // "7" instead of being lost.
    return QString::fromStdString(found->dump());
}

} // namespace

std::optional<ApkJobStatus> ApkUpdateState::statusNamed(const QString &name)
{
    for (const auto &[status, text] : kApkStatusNames) {
        if (name == QStringView(text))
            return status;
    }
    return std::nullopt;
}

QString ApkUpdateState::statusName(ApkJobStatus status)
{
    for (const auto &[value, text] : kApkStatusNames) {
        if (value == status)
            return QString::fromUtf16(text);
    }
    return u"none"_s;
}

ApkUpdateState ApkUpdateState::fromMap(const Json &map)
{
    ApkUpdateState state;
    if (!map.is_object())
        return state;
    state.build = apkNumber(map, "build");
    state.version = apkText(map, "version");
    state.sha256 = apkText(map, "sha256").toLower();
    state.size = apkNumber(map, "size");
    state.status = statusNamed(apkText(map, "status")).value_or(ApkJobStatus::None);
    state.bytes = apkNumber(map, "bytes");
    state.total = apkNumber(map, "total");
    state.reason = static_cast<int>(apkNumber(map, "reason"));
    // The two flags lean opposite ways when absent or of another type: verified needs a real true,
    // so a doubtful file is verified again, while canInstall stays true unless a real false is
    // given.
    const auto verified = map.find("verified");
    state.verified = verified != map.end() && verified->is_boolean() && verified->get<bool>();
    const auto canInstall = map.find("canInstall");
    state.canInstall =
        !(canInstall != map.end() && canInstall->is_boolean() && !canInstall->get<bool>());
    return state;
}

bool ApkUpdateState::matches(qint64 otherBuild, const QString &otherSha256) const
{
    // Only the argument is lower-cased, since fromMap has already lowered sha256. An empty stored
    // hash matches nothing, so two missing hashes do not count as the same file.
    return otherBuild == build && !sha256.isEmpty() && sha256 == otherSha256.toLower();
}

ApkUpdateAction resolveApkUpdate(const ApkUpdateState &state, qint64 installedBuild,
                                 const std::optional<ApkOffer> &offer)
{
    if (state.status == ApkJobStatus::None || state.build <= 0)
        return ApkUpdateAction::None;
    if (installedBuild >= state.build)
        return ApkUpdateAction::Cleanup;
    // No offer means the feed's answer is unknown, and the job is kept. An offer of build 0 is an
    // answer: it matches no job that gets this far, so the job goes. With 41 installed and job 42,
    // an offer of 43 also gives Cleanup.
    if (offer && !state.matches(offer->build, offer->sha256))
        return ApkUpdateAction::Cleanup;
    switch (state.status) {
    case ApkJobStatus::Successful:
        return state.verified ? ApkUpdateAction::OfferInstall : ApkUpdateAction::Verify;
    case ApkJobStatus::Failed:
        return state.reason == ApkUpdateState::kReasonNoSpace ? ApkUpdateAction::LowStorage
                                                              : ApkUpdateAction::Retry;
    case ApkJobStatus::Missing:
        return ApkUpdateAction::Retry;
    case ApkJobStatus::Pending:
    case ApkJobStatus::Running:
    case ApkJobStatus::Paused:
        return ApkUpdateAction::Track;
    case ApkJobStatus::None:
        break;
    }
    return ApkUpdateAction::None;
}

ApkStartPlan planApkStart(const ApkUpdateState &state, qint64 build, const QString &sha256)
{
    if (!state.matches(build, sha256))
        return ApkStartPlan::Enqueue;
    switch (state.status) {
    case ApkJobStatus::Pending:
    case ApkJobStatus::Running:
    case ApkJobStatus::Paused:
        return ApkStartPlan::Attach;
    case ApkJobStatus::Successful:
        return state.verified ? ApkStartPlan::Install : ApkStartPlan::VerifyThenInstall;
    default:
        // Failed, Missing and None start afresh even when build and hash match.
        return ApkStartPlan::Enqueue;
    }
}

} // namespace velto::core
