/*
 * Runs the update cycle: it asks the feed for the current build, weighs the answer against the
 * downloader's stored job and the installed build, and then prompts, restarts a download or drops
 * the job. check is the background path and ends in one of the two presenters; download, follow
 * and install are the path the screens drive, reporting through a sink. The job itself lives in
 * the downloader, so each step reads it anew through state. The methods are coroutines sharing
 * flags such as m_fetching and m_showing, which must be reset on every way out.
 */
#include "core/update/app_update_service.h"

#include "core/update/windows_updater.h"

#include "core/api/vov_oda.h"
#include "core/clock.h"
#include "core/errors/app_platform.h"
#include "core/json_text.h"
#include "core/prefs.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QUrl>
#include <QUrlQuery>

#include <QCoroSignal>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace velto::core {
namespace {

Q_LOGGING_CATEGORY(lcUpdate, "velto.update", QtInfoMsg)

constexpr qint64 kCheckEveryMs = 4LL * 60 * 60 * 1000;
// Room the installer needs beside its own size while it unpacks.
constexpr qint64 kSpareBytes = 20'971'520;
constexpr auto kPollEvery = 700ms;
const QString kLastCheckKey = u"update_last_check"_s;
const QString kSkipBuildKey = u"update_skip_build"_s;
const QString kChannelKey = u"update_channel"_s;

// Names the whole room needed, not what is missing: the installer's size plus the spare room,
// rounded up. A size of 52'428'801 bytes plus 20'971'520 gives 71 MB.
QString noSpaceText(qint64 size)
{
    return u"Ruang penyimpanan tidak cukup. Kosongkan sekitar "_s +
           AppUpdateService::mb(size + kSpareBytes) + u" lalu coba lagi."_s;
}

UpdateProgress failed(const QString &error)
{
    return {UpdateStage::Failed, 0.0, 0, error, {}};
}

} // namespace

QString UpdateProgress::stageName(UpdateStage stage)
{
    switch (stage) {
    case UpdateStage::Downloading:
        return u"downloading"_s;
    case UpdateStage::Paused:
        return u"paused"_s;
    case UpdateStage::Verifying:
        return u"verifying"_s;
    case UpdateStage::Ready:
        return u"ready"_s;
    case UpdateStage::NeedsPermission:
        return u"needsPermission"_s;
    case UpdateStage::Installing:
        return u"installing"_s;
    case UpdateStage::Done:
        return u"done"_s;
    case UpdateStage::Failed:
        break;
    }
    return u"failed"_s;
}

AppUpdateService::AppUpdateService(VovOda *api, WindowsUpdater *updater, QObject *parent)
    : QObject(parent), m_api(api), m_updater(updater)
{}

AppUpdateService::~AppUpdateService() = default;

AppUpdateService &AppUpdateService::instance()
{
    static AppUpdateService service;
    return service;
}

WindowsUpdater &AppUpdateService::updater()
{
    return m_updater ? *m_updater : WindowsUpdater::instance();
}

void AppUpdateService::setPresenters(SheetPresenter sheet, BlockingPresenter blocking)
{
    m_sheet = std::move(sheet);
    m_blocking = std::move(blocking);
}

QString AppUpdateService::channel()
{
    // Any stored text but "beta" reads as stable, so an unknown value cannot reach the feed's
    // query.
    return Prefs::instance().text(kChannelKey) == u"beta"_s ? u"beta"_s : u"stable"_s;
}

void AppUpdateService::setChannel(const QString &channel)
{
    Prefs::instance().setText(kChannelKey, channel == u"beta"_s ? u"beta"_s : u"stable"_s);
}

QString AppUpdateService::mb(qint64 bytes)
{
    constexpr qint64 kMb = 1'048'576;
    // Adding kMb - 1 before dividing rounds up: 1 byte gives 1 MB, and 20'971'521 bytes give 21
    // MB.
    const qint64 whole = bytes <= 0 ? 0 : (bytes + kMb - 1) / kMb;
    return QString::number(whole) + u" MB"_s;
}

// A downloader that throws looks like one without a job: resolveApkUpdate then answers None, while
// follow reports the download as not found.
ApkUpdateState AppUpdateService::state()
{
    try {
        return ApkUpdateState::fromMap(updater().state());
    } catch (const std::exception &e) {
        qCDebug(lcUpdate) << "[update] status gagal:" << e.what();
        return {};
    }
}

// Lets the downloader's exceptions through; both callers catch them, the check to log and go on,
// download to tell the user.
ApkUpdateState AppUpdateService::enqueue(const AppUpdateInfo &info)
{
    return ApkUpdateState::fromMap(updater().enqueue(info.buildNumber(), info.sha256(), info.size(),
                                                     info.apkUrl(), info.version()));
}

void AppUpdateService::discardJob()
{
    try {
        updater().discard();
    } catch (const std::exception &e) {
        qCDebug(lcUpdate) << "[update] discard:" << e.what();
    }
}

QCoro::Task<std::optional<AppUpdateInfo>> AppUpdateService::fetch()
{
    // A second caller waits for the running request instead of sending its own. The service may be
    // destroyed during the wait, so m_fetched is read only if it still exists.
    if (m_fetching) {
        const QPointer<AppUpdateService> self(this);
        co_await qCoro(this, &AppUpdateService::fetchFinished);
        co_return self ? m_fetched : std::nullopt;
    }
    m_fetching = true;
    auto running = runFetch();
    m_fetched = co_await std::move(running);
    // The flag falls before the signal, so a woken caller that fetches again starts a new request
    // rather than waiting for a signal already sent. m_fetched is set earlier still, because the
    // woken callers read it.
    m_fetching = false;
    Q_EMIT fetchFinished();
    co_return m_fetched;
}

QCoro::Task<std::optional<AppUpdateInfo>> AppUpdateService::runFetch()
{
    const QString version = QCoreApplication::applicationVersion();
    try {
        QString abi;
        try {
            abi = WindowsUpdater::abi();
        } catch (const std::exception &) {
        }
        QUrlQuery query;
        query.addQueryItem(u"platform"_s, AppPlatform::id());
        query.addQueryItem(u"abi"_s, abi.isEmpty() ? u"x64"_s : abi);
        query.addQueryItem(u"build"_s, QString::number(installedBuild(version)));
        query.addQueryItem(u"version"_s, version);
        query.addQueryItem(u"channel"_s, channel());
        VovOda &api = m_api ? *m_api : VovOda::instance();
        const Json answer = co_await api.get(u"/app/latest"_s, query);
        if (!answer.is_object())
            throw std::runtime_error("the update feed answered no map");
        AppUpdateInfo info = AppUpdateInfo::from(answer, version);
        // Offer and time are stored only after a usable answer. A failed request keeps the earlier
        // offer, which runCheck falls back on, and the old time, so a check that was due stays
        // due.
        m_lastInfo = info;
        Prefs::instance().setInteger(kLastCheckKey, Clock::instance().now().toMSecsSinceEpoch());
        co_return info;
    } catch (const std::exception &e) {
        qCDebug(lcUpdate) << "[update] cek gagal:" << e.what();
    }
    co_return std::nullopt;
}

bool AppUpdateService::mounted() const
{
    return m_navigator && m_sheet && m_blocking;
}

QCoro::Task<> AppUpdateService::check()
{
    try {
        co_await runCheck();
    } catch (const std::exception &e) {
        qCWarning(lcUpdate) << "[update] cek gagal:" << e.what();
    }
}

QCoro::Task<> AppUpdateService::runCheck()
{
    if (m_showing)
        co_return;
    const QString version = QCoreApplication::applicationVersion();
    const qint64 installed = installedBuild(version);
    try {
        // Installers of builds installed already go; an unfinished download goes on.
        updater().cleanup(installed);
        updater().resume();
    } catch (const std::exception &e) {
        qCDebug(lcUpdate) << "[update] cleanup:" << e.what();
    }
    // Read after cleanup and resume, so the decision below rests on the job as they left it.
    const ApkUpdateState job = state();

    const qint64 now = Clock::instance().now().toMSecsSinceEpoch();
    const qint64 last = Prefs::instance().integer(kLastCheckKey).value_or(0);
    // The feed is asked when the last answer is over four hours (14'400'000 ms) old, and sooner if
    // the known offer is mandatory or a job for a newer build is stored, since that job may have
    // been superseded. With no stored time, last is 0 and the check asks.
    const bool ask = now - last > kCheckEveryMs || (m_lastInfo && m_lastInfo->mandatory()) ||
                     installed < job.build;
    std::optional<AppUpdateInfo> offer;
    if (ask) {
        auto fetching = fetch();
        offer = co_await std::move(fetching);
    }
    if (!offer)
        offer = m_lastInfo;

    // Three cases for resolveApkUpdate: empty when no answer is known, which keeps the job; a
    // default ApkOffer when the feed offers nothing newer, which drops it; otherwise the offered
    // build and hash.
    std::optional<ApkOffer> key;
    if (offer)
        key = offer->update() ? ApkOffer{offer->buildNumber(), offer->sha256()} : ApkOffer{};
    const ApkUpdateAction action = resolveApkUpdate(job, installed, key);

    switch (action) {
    case ApkUpdateAction::Cleanup:
        discardJob();
        break;
    case ApkUpdateAction::Retry:
        // The stored state holds no download address, so a retry needs an offer that has one.
        // Without it the job stays as it is for a later check.
        if (offer && offer->update() && !offer->apkUrl().isEmpty()) {
            try {
                enqueue(*offer);
            } catch (const std::exception &e) {
                qCDebug(lcUpdate) << "[update] enqueue:" << e.what();
            }
        }
        break;
    case ApkUpdateAction::OfferInstall:
    case ApkUpdateAction::Verify: {
        // A finished build gets this prompt at most once per service object. Later checks leave
        // the switch here; jobShown then keeps an optional sheet closed, while a mandatory offer
        // still blocks.
        if (m_promptedBuilds.contains(job.build))
            break;
        m_promptedBuilds.insert(job.build);
        if (!mounted())
            co_return;
        // An offer that did not match the job has already led to Cleanup, so the stored job stands
        // in only when no answer of the feed is known, for example offline after a restart.
        const AppUpdateInfo shown =
            offer && offer->update() && job.matches(offer->buildNumber(), offer->sha256())
                ? *offer
                : AppUpdateInfo::fromStored(job, version);
        if (shown.mandatory())
            co_await showBlocking(shown);
        else
            co_await showSheet(shown);
        co_return;
    }
    case ApkUpdateAction::None:
    case ApkUpdateAction::Track:
    case ApkUpdateAction::LowStorage:
        break;
    }

    if (!offer || !offer->update() || offer->apkUrl().isEmpty() || !mounted())
        co_return;
    if (offer->mandatory()) {
        co_await showBlocking(*offer);
        co_return;
    }
    const bool jobShown = action == ApkUpdateAction::Track ||
                          action == ApkUpdateAction::OfferInstall ||
                          action == ApkUpdateAction::Verify;
    const auto skipped = Prefs::instance().integer(kSkipBuildKey);
    // An empty skipped differs from every build number, so the sheet shows when nothing was
    // skipped. Skipping build 42 does not silence 43.
    if (!jobShown && skipped != offer->buildNumber())
        co_await showSheet(*offer);
}

QCoro::Task<> AppUpdateService::showSheet(AppUpdateInfo info)
{
    m_showing = true;
    try {
        auto showing = m_sheet(info);
        const UpdateSheetResult result = co_await std::move(showing);
        // Only Skip is remembered; after Later or Started a following check may offer the build
        // again.
        if (result == UpdateSheetResult::Skip)
            Prefs::instance().setInteger(kSkipBuildKey, info.buildNumber());
    } catch (...) {
        // Left set, the flag would make every later runCheck return at once. The exception goes on
        // to check, which logs it.
        m_showing = false;
        throw;
    }
    m_showing = false;
}

QCoro::Task<> AppUpdateService::showBlocking(AppUpdateInfo info)
{
    if (m_blockingShown)
        co_return;
    m_blockingShown = true;
    m_showing = true;
    try {
        auto showing = m_blocking(info);
        co_await std::move(showing);
    } catch (...) {
        m_blockingShown = false;
        m_showing = false;
        throw;
    }
    m_blockingShown = false;
    m_showing = false;
}

// Ends with a final value or when the sink answers false. The latter stops only the watching:
// nothing here cancels the downloader's job, so a later download can attach to it. Since the
// service may go away while this sleeps or verifies, self is tested after both waits.
QCoro::Task<> AppUpdateService::follow(AppUpdateInfo info, bool autoInstall, ProgressSink sink)
{
    const QPointer<AppUpdateService> self(this);
    const Json latest = info.latest();
    const qint64 build = info.buildNumber();
    const QString sha = memberText(latest, "sha256", QString()).toLower();
    while (self) {
        const ApkUpdateState job = state();
        // Tested on every round, because the job can be replaced or discarded between polls;
        // progress of another build must not be shown as this one's.
        if (job.build != build || job.sha256.isEmpty() || job.sha256 != sha) {
            sink(failed(u"Unduhan tidak ditemukan. Ketuk Coba lagi."_s));
            co_return;
        }
        // Until the downloader reports a total, the size stored with the job serves: 30 bytes with
        // total 0 and size 40 give 0.75. The clamp holds the fraction at 1 if more bytes arrive
        // than announced.
        const qint64 total = job.total >= 1 ? job.total : job.size;
        const double fraction =
            total > 0 ? std::clamp(double(job.bytes) / double(total), 0.0, 1.0) : 0.0;
        switch (job.status) {
        case ApkJobStatus::Pending:
        case ApkJobStatus::Running:
            if (!sink({UpdateStage::Downloading, fraction, job.bytes, {}, {}}))
                co_return;
            break;
        case ApkJobStatus::Paused: {
            QString detail = u"Dijeda"_s;
            if (job.reason == ApkUpdateState::kReasonNetwork)
                detail = u"Menunggu koneksi — unduhan dilanjutkan otomatis"_s;
            else if (job.reason == ApkUpdateState::kReasonWaitingForWifi)
                detail = u"Menunggu Wi-Fi"_s;
            else if (job.reason == ApkUpdateState::kReasonResuming)
                detail = u"Koneksi terputus — mencoba lagi"_s;
            if (!sink({UpdateStage::Paused, fraction, job.bytes, {}, detail}))
                co_return;
            break;
        }
        case ApkJobStatus::Successful: {
            if (!job.verified) {
                if (!sink({UpdateStage::Verifying, 1.0, job.bytes, {}, {}}))
                    co_return;
                QString answer;
                try {
                    auto verifying = updater().verify();
                    answer = co_await std::move(verifying);
                } catch (const std::exception &e) {
                    qCDebug(lcUpdate) << "update verify:" << e.what();
                    answer = u"error"_s;
                }
                if (!self)
                    co_return;
                // Anything but "ok" ends the stream, including the "error" set above for an
                // exception, so an unverified file gets neither to Ready nor to the installer from
                // here.
                if (answer != u"ok"_s) {
                    sink(failed(answer == u"mismatch"_s
                                    ? u"Verifikasi gagal: berkas unduhan rusak atau tidak cocok "
                                      "dan sudah dihapus. Coba lagi."_s
                                    : u"Berkas unduhan tidak lengkap. Coba lagi."_s));
                    co_return;
                }
            }
            // Where no installer can run, a verified download waits for the person's tap.
            if (autoInstall && m_installsHere)
                co_await installInto(sink);
            else
                sink({UpdateStage::Ready, 1.0, job.bytes, {}, {}});
            co_return;
        }
        case ApkJobStatus::Failed: {
            QString error;
            if (job.reason == ApkUpdateState::kReasonNoSpace) {
                error = noSpaceText(job.size);
            } else {
                error = u"Unduhan gagal"_s;
                // Reasons from 400 to 599 are HTTP statuses and are shown, as in "(HTTP 404)";
                // other codes are left out of the text.
                if (job.reason >= 400 && job.reason <= 599)
                    error += u" (HTTP "_s + QString::number(job.reason) + u")"_s;
                error += u". Periksa koneksi lalu coba lagi."_s;
            }
            sink(failed(error));
            co_return;
        }
        case ApkJobStatus::None:
        case ApkJobStatus::Missing:
            sink(failed(u"Unduhan terhenti. Ketuk Coba lagi."_s));
            co_return;
        }
        co_await Clock::instance().sleep(kPollEvery);
    }
}

QCoro::Task<> AppUpdateService::download(AppUpdateInfo info, ProgressSink sink)
{
    // A SHA-256 in hexadecimal has 64 characters. Only the length is tested here; without a hash
    // the job could be neither matched nor followed.
    if (info.sha256().size() != 64) {
        sink(failed(u"Berkas rilis belum lengkap (tanpa kode verifikasi). Hubungi admin."_s));
        co_return;
    }
    // Only Enqueue needs work here. The other plans go straight to follow, which reads the job
    // again and itself verifies, installs or keeps polling as its status demands.
    const ApkStartPlan plan = planApkStart(state(), info.buildNumber(), info.sha256());
    if (plan == ApkStartPlan::Enqueue) {
        if (info.apkUrl().isEmpty()) {
            sink(failed(u"Tautan unduhan belum tersedia. Periksa pembaruan lagi."_s));
            co_return;
        }
        // Reported before the job is created, so a listener that has already cancelled starts no
        // download.
        if (!sink({UpdateStage::Downloading, 0.0, 0, {}, {}}))
            co_return;
        try {
            enqueue(info);
        } catch (const std::exception &e) {
            // The downloader here raises no coded platform errors: any failure is a start
            // that did not happen.
            qCDebug(lcUpdate) << "update enqueue:" << e.what();
            sink(failed(u"Unduhan tidak bisa dimulai. Coba lagi sebentar lagi."_s));
            co_return;
        }
    }
    auto following = follow(info, true, sink);
    co_await std::move(following);
}

QCoro::Task<> AppUpdateService::install(ProgressSink sink)
{
    co_await installInto(sink);
}

// The sink is a reference, so the caller must keep it alive until this completes; follow and
// install do by awaiting it with their own copy. "started" means only that the installer was
// opened, hence Installing and not Done.
QCoro::Task<bool> AppUpdateService::installInto(const ProgressSink &sink)
{
    QString answer;
    try {
        auto installing = updater().install();
        answer = co_await std::move(installing);
    } catch (const std::exception &e) {
        qCDebug(lcUpdate) << "update install:" << e.what();
        co_return sink(failed(u"Pemasang tidak bisa dibuka. Ketuk Coba lagi."_s));
    }
    if (answer == u"started"_s)
        co_return sink({UpdateStage::Installing, 1.0, 0, {}, {}});
    if (answer == u"permission"_s)
        co_return sink({UpdateStage::NeedsPermission, 1.0, 0, {}, {}});
    co_return sink(failed(u"Berkas pembaruan belum siap. Ketuk Coba lagi."_s));
}

} // namespace velto::core

#include "moc_app_update_service.cpp"
