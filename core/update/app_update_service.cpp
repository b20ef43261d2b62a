#include "core/update/app_update_service.h"

#include "core/update/windows_updater.h"

#include "core/api/vov_oda.h"
#include "core/clock.h"
#include "core/errors/app_platform.h"
#include "core/json_text.h"
#include "core/prefs.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLoggingCategory>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

Q_LOGGING_CATEGORY(lcUpdate, "velto.update", QtInfoMsg)

constexpr qint64 kCheckEveryMs = 4LL * 60 * 60 * 1000;
const QString kLastCheckKey = u"update_last_check"_s;
const QString kChannelKey = u"update_channel"_s;

const Json &latestOf(const Json &data)
{
    static const Json empty = Json::object();
    if (!data.is_object())
        return empty;
    const auto latest = data.find("latest");
    return latest != data.end() && latest->is_object() ? *latest : empty;
}

bool isTrue(const Json &data, const char *member)
{
    if (!data.is_object())
        return false;
    const auto value = data.find(member);
    return value != data.end() && value->is_boolean() && value->get<bool>();
}

} // namespace

AppUpdateInfo AppUpdateInfo::from(const Json &answer, const QString &currentVersion)
{
    AppUpdateInfo info;
    info.update = isTrue(answer, "update");
    info.mandatory = isTrue(answer, "mandatory");
    const Json &latest = latestOf(answer);
    info.version = memberText(latest, "version", QString());
    const auto build = latest.find("buildNumber");
    if (build != latest.end() && build->is_number()) {
        const double value = build->get<double>();
        // Truncated; a value no build can have counts as none.
        if (std::isfinite(value) && std::abs(value) < 1e15)
            info.buildNumber = qint64(value);
    }
    info.currentVersion = currentVersion;
    return info;
}

AppUpdateService::AppUpdateService(VovOda *api, QObject *parent) : QObject(parent), m_api(api) {}

AppUpdateService::~AppUpdateService() = default;

AppUpdateService &AppUpdateService::instance()
{
    static AppUpdateService service;
    return service;
}

QString AppUpdateService::channel()
{
    return Prefs::instance().text(kChannelKey) == u"beta"_s ? u"beta"_s : u"stable"_s;
}

qint64 AppUpdateService::installedBuild(const QString &applicationVersion)
{
    const qsizetype plus = applicationVersion.indexOf(u'+');
    if (plus < 0)
        return 0;
    bool ok = false;
    const qint64 build = applicationVersion.mid(plus + 1).toLongLong(&ok);
    return ok ? build : 0;
}

QCoro::Task<std::optional<AppUpdateInfo>> AppUpdateService::fetch()
{
    if (m_fetching)
        co_return std::nullopt;
    m_fetching = true;
    const QString version = QCoreApplication::applicationVersion();
    QUrlQuery query;
    query.addQueryItem(u"platform"_s, AppPlatform::id());
    // The only processor family the installers are built for.
    query.addQueryItem(u"abi"_s, u"x64"_s);
    query.addQueryItem(u"build"_s, QString::number(installedBuild(version)));
    query.addQueryItem(u"version"_s, version);
    query.addQueryItem(u"channel"_s, channel());
    std::optional<AppUpdateInfo> info;
    try {
        VovOda &api = m_api ? *m_api : VovOda::instance();
        const Json answer = co_await api.get(u"/app/latest"_s, query);
        if (!answer.is_object())
            throw std::runtime_error("the update feed answered no map");
        info = AppUpdateInfo::from(answer, version);
        m_lastInfo = info;
        Prefs::instance().setInteger(kLastCheckKey, Clock::instance().now().toMSecsSinceEpoch());
    } catch (const std::exception &e) {
        qCDebug(lcUpdate) << "[update] cek gagal:" << e.what();
        info.reset();
    }
    m_fetching = false;
    co_return info;
}

QCoro::Task<> AppUpdateService::check()
{
    try {
        // Installers of builds installed already go; an unfinished download goes on.
        WindowsUpdater &updater = WindowsUpdater::instance();
        updater.cleanup(installedBuild(QCoreApplication::applicationVersion()));
        updater.resume();
        const qint64 now = Clock::instance().now().toMSecsSinceEpoch();
        const qint64 last = Prefs::instance().integer(kLastCheckKey).value_or(0);
        const bool due = now - last > kCheckEveryMs || (m_lastInfo && m_lastInfo->mandatory);
        if (!due)
            co_return;
        const auto info = co_await fetch();
        if (!info || !info->update)
            co_return;
        qCInfo(lcUpdate) << "[update] versi" << info->version << "tersedia"
                         << (info->mandatory ? "(wajib)" : "");
        Q_EMIT updateOffered();
    } catch (const std::exception &e) {
        qCWarning(lcUpdate) << "[update] cek gagal:" << e.what();
    }
}

} // namespace velto::core

#include "moc_app_update_service.cpp"
