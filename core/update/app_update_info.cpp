// What an answer of the update feed offers, read apart from the service that asks for it and
// acts on it.
#include "core/update/app_update_service.h"

#include "core/json_text.h"

#include <QHostAddress>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

bool isTrue(const Json &data, const char *member)
{
    const Json &value = memberOf(data, member);
    return value.is_boolean() && value.get<bool>();
}

// A number truncated to an integer; 0 when absent or no number a build or size can be.
qint64 wholeNumber(const Json &data, const char *member)
{
    const Json &value = memberOf(data, member);
    if (!value.is_number())
        return 0;
    const double number = value.get<double>();
    return std::isfinite(number) && std::abs(number) < 1e15 ? qint64(number) : 0;
}

} // namespace

AppUpdateInfo AppUpdateInfo::from(const Json &answer, const QString &currentVersion)
{
    return {answer.is_object() ? answer : Json::object(), currentVersion};
}

AppUpdateInfo AppUpdateInfo::fromStored(const ApkUpdateState &state, const QString &currentVersion)
{
    return {Json{{"update", true},
                 {"latest",
                  {{"version", utf8(state.version)},
                   {"buildNumber", state.build},
                   {"sha256", utf8(state.sha256)},
                   {"size", state.size}}}},
            currentVersion};
}

bool AppUpdateInfo::update() const
{
    // A feed that offers the build installed, or an older one, offers nothing: installing it
    // would take the user back.
    return isTrue(data, "update") &&
           buildNumber() > AppUpdateService::installedBuild(currentVersion);
}

bool AppUpdateInfo::mandatory() const
{
    return isTrue(data, "mandatory");
}

Json AppUpdateInfo::latest() const
{
    const Json &value = memberOf(data, "latest");
    return value.is_object() ? value : Json::object();
}

QString AppUpdateInfo::version() const
{
    return memberText(latest(), "version", QString());
}

qint64 AppUpdateInfo::buildNumber() const
{
    return wholeNumber(latest(), "buildNumber");
}

QString AppUpdateInfo::sha256() const
{
    return memberText(latest(), "sha256", QString());
}

qint64 AppUpdateInfo::size() const
{
    return wholeNumber(latest(), "size");
}

QString AppUpdateInfo::apkUrl() const
{
    const Json map = latest();
    const QString address =
        memberText(map, "downloadUrl").value_or(memberText(map, "apkUrl", QString()));
    // The installer is taken only over https; plain http only from this machine itself (the
    // tests' own server).
    const QUrl url(address);
    const QString host = url.host();
    const bool loopback = host == u"localhost"_s || QHostAddress(host).isLoopback();
    if (url.scheme() == u"https"_s || (url.scheme() == u"http"_s && loopback))
        return address;
    return {};
}

QString AppUpdateInfo::notes() const
{
    return memberText(latest(), "notes", QString());
}

Json AppUpdateInfo::changes() const
{
    Json list = Json::array();
    const Json &value = memberOf(data, "changes");
    if (value.is_array()) {
        for (const Json &entry : value) {
            if (entry.is_object())
                list.push_back(entry);
        }
    }
    return list;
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

} // namespace velto::core
