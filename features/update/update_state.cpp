/*
 * Holds the state behind the update panel and the update screen. In the panel, start(), resume()
 * and the return to the foreground all lead to listen(), which runs one stream of the update
 * service and stores each report in m_progress; the texts, bar and button are worked out from that
 * and m_info. setInfo() must therefore come before start() or resume(). A subscription number
 * makes sure that only the newest stream can change the panel. The screen fetches an offer, keeps
 * it and passes it on as a map that infoFromMap() can read back.
 */
#include "features/update/update_state.h"

#include "core/format/formatters.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "core/work_pool.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::update {
namespace {

Q_LOGGING_CATEGORY(lcUpdateUi, "velto.update.ui", QtInfoMsg)

using core::UpdateStage;

// Runs a task to its end on its own; its failures are the caller's to catch inside it.
void detachTask(QCoro::Task<> task)
{
    // The task is a parameter, not a capture, so it lives in the coroutine's frame; a capture
    // would vanish with the temporary lambda at the first wait. Exceptions end here because nobody
    // awaits the result.
    [](QCoro::Task<> running) -> QCoro::Task<> {
        try {
            co_await std::move(running);
        } catch (const std::exception &e) {
            qCDebug(lcUpdateUi) << "update stream:" << e.what();
        }
    }(std::move(task));
}

} // namespace

QStringList noteLines(const QString &text)
{
    // Takes off one leading mark and the spaces after it: "- Lebih cepat" becomes "Lebih cepat",
    // while "-- x" keeps its second dash.
    static const QRegularExpression kBullet(u"^[-•*]\\s*"_s);
    QStringList lines;
    for (QString line : text.split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        line.remove(kBullet);
        // A line with nothing but a bullet is empty by now and is dropped.
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines;
}

QVariantList changeEntries(const core::AppUpdateInfo &info)
{
    core::Json list = info.changes();
    // Without a list of changes, the offer's own version and notes form a single entry, so the
    // loop below handles both cases alike.
    if (list.empty())
        list = core::Json::array({core::Json{{"version", core::utf8(info.version())},
                                             {"notes", core::utf8(info.notes())}}});
    QVariantList entries;
    for (const core::Json &entry : list) {
        QStringList lines = noteLines(core::memberText(entry, "notes", QString()));
        // An entry whose notes are blank still gets one line, so no version appears with an empty
        // body.
        if (lines.isEmpty())
            lines.append(u"Perbaikan dan peningkatan stabilitas."_s);
        // The heading is filled only when there are several versions to tell apart; a single entry
        // gets an empty one.
        entries.append(QVariantMap{
            {u"heading"_s, list.size() > 1
                               ? u"Versi "_s + core::memberText(entry, "version", QString())
                               : QString()},
            {u"lines"_s, lines}});
    }
    return entries;
}

QVariantMap infoToMap(const core::AppUpdateInfo &info)
{
    // infoFromMap() reads these same two keys, so both functions must change together.
    return {{u"data"_s, core::toVariant(info.data)}, {u"currentVersion"_s, info.currentVersion}};
}

core::AppUpdateInfo infoFromMap(const QVariantMap &map)
{
    return core::AppUpdateInfo::from(core::fromVariant(map.value(u"data"_s)),
                                     map.value(u"currentVersion"_s).toString());
}

UpdatePanelState::UpdatePanelState(QObject *parent) : QObject(parent)
{
    // Under a plain QCoreApplication there is no foreground state to follow, and the panel then
    // works without the automatic retry in onApplicationState().
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this,
                &UpdatePanelState::onApplicationState);
}

UpdatePanelState::~UpdatePanelState() = default;

core::AppUpdateService &UpdatePanelState::service() const
{
    // A service set on this object takes the place of the program-wide one.
    return m_service ? *m_service : core::AppUpdateService::instance();
}

void UpdatePanelState::setInfo(const QVariantMap &info)
{
    m_infoMap = info;
    m_info = infoFromMap(info);
    Q_EMIT infoChanged();
}

QString UpdatePanelState::currentLine() const
{
    // The version a person knows, without the build number after "+".
    return u"Saat ini "_s + m_info.currentVersion.section(u'+', 0, 0) + u" · "_s +
           core::formatBytes(double(m_info.size()));
}

bool UpdatePanelState::isStage(UpdateStage stage) const
{
    // False before the first report, so a caller that gets true may dereference m_progress, as
    // errorText() does.
    return m_progress && m_progress->stage == stage;
}

QString UpdatePanelState::stage() const
{
    return m_progress ? core::UpdateProgress::stageName(m_progress->stage) : QString();
}

bool UpdatePanelState::isBusy() const
{
    // Ready and NeedsPermission are left out because they wait for the user. Installing counts as
    // busy although the button still works as an install button then.
    return isStage(UpdateStage::Downloading) || isStage(UpdateStage::Paused) ||
           isStage(UpdateStage::Verifying) || isStage(UpdateStage::Installing);
}

double UpdatePanelState::barValue() const
{
    if (!m_progress)
        return 0.0;
    switch (m_progress->stage) {
    case UpdateStage::Downloading:
    case UpdateStage::Paused:
        // A fraction of 0.25 is returned as it is, but 0 becomes -1, a value outside the bar's
        // range that sets "nothing measured yet" apart from real progress.
        return m_progress->fraction > 0 ? m_progress->fraction : -1.0;
    case UpdateStage::Verifying:
        return -1.0;
    default:
        // The remaining stages come after the transfer, and Failed also gives a full bar.
        return 1.0;
    }
}

int UpdatePanelState::percent() const
{
    // Rounds to the nearest whole number: 0.256 gives 26, and 0.996 already gives 100 while the
    // download is still running.
    return m_progress ? int(std::lround(m_progress->fraction * 100.0)) : 0;
}

QString UpdatePanelState::percentText() const
{
    if (isStage(UpdateStage::Downloading) || isStage(UpdateStage::Paused) ||
        isStage(UpdateStage::Verifying))
        return QString::number(percent()) + u"%"_s;
    return {};
}

QString UpdatePanelState::statusText() const
{
    if (!m_progress)
        return {};
    const QString pct = QString::number(percent());
    switch (m_progress->stage) {
    case UpdateStage::Downloading: {
        // When the report has no byte count, it is estimated from the full size: 40,000,000 bytes
        // at a fraction of 0.25 give 10,000,000.
        const double bytes = m_progress->bytes != 0
                                 ? double(m_progress->bytes)
                                 : std::round(double(m_info.size()) * m_progress->fraction);
        return u"Mengunduh "_s + pct + u"% · "_s + core::formatBytes(bytes) + u" dari "_s +
               core::formatBytes(double(m_info.size()));
    }
    case UpdateStage::Paused:
        // A reason sent with the pause replaces the plain word; without one, a pause at 0.4 reads
        // "Dijeda · 40%".
        return (m_progress->detail.isEmpty() ? u"Dijeda"_s : m_progress->detail) + u" · "_s + pct +
               u"%"_s;
    case UpdateStage::Verifying:
        return u"Memeriksa keaslian berkas (sha256)…"_s;
    case UpdateStage::Ready:
        return u"Unduhan selesai dan terverifikasi. Siap dipasang."_s;
    case UpdateStage::NeedsPermission:
        return u"Izinkan Velto Duz memasang aplikasi (Instal aplikasi tak dikenal), lalu kembali "
               "ke sini. Berkas unduhan tetap tersimpan."_s;
    case UpdateStage::Installing:
        return u"Terverifikasi (sha256). Memasang — Velto Duz akan tertutup lalu terbuka lagi…"_s;
    case UpdateStage::Done:
        return u"Pembaruan terpasang."_s;
    case UpdateStage::Failed:
        // The status stays empty here because errorText() carries the message of a failure.
        break;
    }
    return {};
}

QString UpdatePanelState::errorText() const
{
    if (!isStage(UpdateStage::Failed))
        return {};
    return m_progress->error.isEmpty() ? u"Pembaruan gagal."_s : m_progress->error;
}

QString UpdatePanelState::buttonText() const
{
    if (!m_progress)
        return u"Perbarui sekarang"_s;
    switch (m_progress->stage) {
    case UpdateStage::Failed:
        return u"Coba lagi"_s;
    case UpdateStage::Ready:
    case UpdateStage::NeedsPermission:
        return u"Pasang sekarang"_s;
    case UpdateStage::Installing:
        return u"Buka pemasang lagi"_s;
    case UpdateStage::Done:
        return u"Selesai"_s;
    case UpdateStage::Verifying:
        return u"Memeriksa…"_s;
    case UpdateStage::Downloading:
    case UpdateStage::Paused:
        break;
    }
    return u"Mengunduh…"_s;
}

bool UpdatePanelState::buttonInstalls() const
{
    return isStage(UpdateStage::Ready) || isStage(UpdateStage::NeedsPermission) ||
           isStage(UpdateStage::Installing) || isStage(UpdateStage::Done);
}

void UpdatePanelState::resume()
{
    const core::ApkUpdateState job = service().state();
    // The service may hold a job for another build or another file; following it would show
    // progress that does not belong to this offer.
    if (!job.matches(m_info.buildNumber(), m_info.sha256()))
        return;
    switch (job.status) {
    case core::ApkJobStatus::Pending:
    case core::ApkJobStatus::Running:
    case core::ApkJobStatus::Paused:
        // A job still under way is followed with autoInstall on, as if the user had stayed on the
        // panel since starting it.
        listen(Source::Follow, true);
        break;
    case core::ApkJobStatus::Successful:
        // A finished download is followed with autoInstall off, so merely opening the panel does
        // not ask for the installation.
        listen(Source::Follow, false);
        break;
    case core::ApkJobStatus::Failed:
        // Of the failures, only a lack of space is brought back to the panel. After others
        // m_progress stays empty and the button offers a new start.
        if (job.reason == core::ApkUpdateState::kReasonNoSpace)
            listen(Source::Follow, false);
        break;
    default:
        break;
    }
}

void UpdatePanelState::start()
{
    if (isStage(UpdateStage::Ready) || isStage(UpdateStage::NeedsPermission) ||
        isStage(UpdateStage::Installing)) {
        // The file has already been downloaded at these stages, so pressing the button goes on to
        // the installation instead of fetching it again.
        listen(Source::Install);
        return;
    }
    // Set before the stream reports anything, so the panel reacts to the press at once and an
    // earlier error disappears.
    m_progress = core::UpdateProgress{UpdateStage::Downloading, 0.0, 0, {}, {}};
    Q_EMIT progressChanged();
    listen(Source::Download);
}

void UpdatePanelState::listen(Source source, bool autoInstall)
{
    // Each call retires the stream before it. If the first stream holds 1 and a second call raises
    // the counter to 2, the first one's next report finds 2 instead of 1 and is refused.
    const int subscription = ++m_subscription;
    const QPointer<UpdatePanelState> self(this);
    core::ProgressSink sink = [self, subscription](const core::UpdateProgress &progress) {
        // Returning false tells the stream that its listener is gone or has moved on to a newer
        // stream.
        if (!self || self->m_subscription != subscription)
            return false;
        self->m_progress = progress;
        Q_EMIT self->progressChanged();
        return true;
    };
    core::AppUpdateService &updates = service();
    // A copy, because setInfo() may replace m_info while the stream is running.
    const core::AppUpdateInfo info = m_info;
    // Everything the coroutine needs is passed as a parameter and so kept in its frame. The
    // service goes in as a plain pointer and must outlive the stream; the panel need not, hence
    // the QPointer.
    detachTask([](core::AppUpdateService *updates, core::AppUpdateInfo info, Source source,
                  bool autoInstall, core::ProgressSink sink, QPointer<UpdatePanelState> self,
                  int subscription) -> QCoro::Task<> {
        try {
            // A QCoro task starts running when it is called, so only the chosen one of the three
            // may be created.
            QCoro::Task<> stream = source == Source::Follow
                                       ? updates->follow(info, autoInstall, sink)
                                   : source == Source::Download ? updates->download(info, sink)
                                                                : updates->install(sink);
            co_await std::move(stream);
        } catch (const std::exception &e) {
            qCDebug(lcUpdateUi) << "update stream:" << e.what();
            // A replaced stream may fail late, and its error must not cover the progress of the
            // newer one.
            if (self && self->m_subscription == subscription) {
                self->m_progress = core::UpdateProgress{
                    UpdateStage::Failed, 0.0, 0, u"Pembaruan terhenti. Ketuk Coba lagi."_s, {}};
                Q_EMIT self->progressChanged();
            }
        }
    }(&updates, info, source, autoInstall, std::move(sink), self, subscription));
}

void UpdatePanelState::onApplicationState(Qt::ApplicationState state)
{
    // Granting the permission takes the user out of the program, so coming back to the foreground
    // is the moment to try again.
    if (state != Qt::ApplicationActive || !isStage(UpdateStage::NeedsPermission))
        return;
    // The stage is read again after canInstall(), so the installation starts only if the panel is
    // still waiting for the permission.
    if (service().canInstall() && isStage(UpdateStage::NeedsPermission))
        listen(Source::Install);
}

AppUpdateScreenState::AppUpdateScreenState(QObject *parent)
    : QObject(parent), m_channel(core::AppUpdateService::channel())
{}

AppUpdateScreenState::~AppUpdateScreenState() = default;

core::AppUpdateService &AppUpdateScreenState::service() const
{
    return m_service ? *m_service : core::AppUpdateService::instance();
}

QString AppUpdateScreenState::versionLine() const
{
    const QString version = QCoreApplication::applicationVersion();
    const qsizetype plus = version.indexOf(u'+');
    // "1.4.2+57" gives the name "1.4.2"; a version without a plus is used whole.
    const QString name = plus < 0 ? version : version.left(plus);
    return u"Versi "_s + name + u" (build "_s +
           QString::number(core::AppUpdateService::installedBuild(version)) + u")"_s;
}

QString AppUpdateScreenState::offerTitle() const
{
    return m_info ? u"Velto Duz "_s + m_info->version() + u" tersedia"_s : QString();
}

QString AppUpdateScreenState::sizeText() const
{
    return m_info ? core::formatBytes(double(m_info->size())) : QString();
}

QVariantMap AppUpdateScreenState::info() const
{
    return m_info ? infoToMap(*m_info) : QVariantMap();
}

void AppUpdateScreenState::check()
{
    // Announced before the request begins, so the page can show that a check is running.
    m_checking = true;
    Q_EMIT answerChanged();
    const QPointer<AppUpdateScreenState> self(this);
    detachTask(
        [](core::AppUpdateService *updates, QPointer<AppUpdateScreenState> self) -> QCoro::Task<> {
            auto fetching = updates->fetch();
            const std::optional<core::AppUpdateInfo> info = co_await std::move(fetching);
            // The screen may have been closed while the request was under way.
            if (!self)
                co_return;
            // The three fields change together before one signal, so QML does not see an answer
            // that is still marked as checking. An empty info with m_answered set means that the
            // check found no offer.
            self->m_info = info;
            self->m_checking = false;
            self->m_answered = true;
            Q_EMIT self->answerChanged();
        }(&service(), self));
}

void AppUpdateScreenState::setBeta(bool on)
{
    const QString channel = on ? u"beta"_s : u"stable"_s;
    // Must come before check(), so the new request is made with the chosen channel already in
    // place.
    core::AppUpdateService::setChannel(channel);
    if (m_channel != channel) {
        m_channel = channel;
        Q_EMIT channelChanged();
    }
    // Runs even when the channel is the same as before, so choosing it again asks the service once
    // more.
    check();
}

} // namespace velto::update

#include "moc_update_state.cpp"
