// An answer of the update feed weighed as the update check weighs it: what it offers, whether the
// stored download goes on, and where the installer would come from.

// The offer holds its answer by value: the JSON library comes before the offer's header.
#include <nlohmann/json.hpp>

#include "core/json_parse.h"
#include "core/update/apk_update_state.h"
#include "core/update/app_update_service.h"
#include "tests/fuzz/fuzz_target.h"

#include <QHostAddress>
#include <QUrl>

#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace velto::core;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const Json answer = parseJson(bytes);
    if (answer.is_discarded())
        return 0;
    const QString running = u"1.4.0+120"_s;
    const AppUpdateInfo info = AppUpdateInfo::from(answer, running);
    const bool update = info.update();
    // Never a way back: an offer is of a newer build than the one that runs.
    if (update && info.buildNumber() <= AppUpdateService::installedBuild(running))
        std::abort();
    (void)info.mandatory();
    (void)info.version();
    (void)info.size();
    (void)info.notes();
    (void)info.changes();
    // The installer comes over https, or plain http from this machine alone.
    const QString address = info.apkUrl();
    if (!address.isEmpty()) {
        const QUrl url(address);
        const bool loopback = url.host() == u"localhost"_s || QHostAddress(url.host()).isLoopback();
        if (url.scheme() != u"https"_s && !(url.scheme() == u"http"_s && loopback))
            std::abort();
    }
    // The stored job of another build, of this one, and none.
    ApkUpdateState job;
    job.build = 121;
    job.sha256 = u"ab"_s;
    job.status = ApkJobStatus::Paused;
    const ApkOffer offer = update ? ApkOffer{info.buildNumber(), info.sha256()} : ApkOffer{};
    for (const ApkUpdateState &state : {job, ApkUpdateState{}}) {
        (void)resolveApkUpdate(state, 120, offer);
        (void)planApkStart(state, info.buildNumber(), info.sha256());
        (void)state.matches(info.buildNumber(), info.sha256());
    }
    (void)AppUpdateInfo::fromStored(job, running).update();
    return 0;
}
