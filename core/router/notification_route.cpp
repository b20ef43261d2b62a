#include "core/router/notification_route.h"

#include "core/features/feature_registry.h"
#include "core/json_text.h"
#include "core/push.h"
#include "core/router/route_table.h"

#include <QStringList>
#include <QUrl>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

// A location the payload gives as text, when it is a plain in-app location: it starts with a
// single "/", has no "." or ".." segment, is not the login page and its path is a known route or
// lies below the root of a feature's route group (one activity, the holiday administration),
// whose own view decides what it shows there.
std::optional<QString> ownRoute(const QString &raw)
{
    const QString text = raw.trimmed();
    if (!text.startsWith(u'/') || text.startsWith(u"//"))
        return std::nullopt;
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || !url.isRelative() || url.hasFragment())
        return std::nullopt;
    const QString path = url.path(QUrl::FullyEncoded);
    const QStringList segments = path.split(u'/', Qt::SkipEmptyParts);
    if (segments.contains(u"."_s) || segments.contains(u".."_s))
        return std::nullopt;
    const QString clean = u"/"_s + segments.join(u'/');
    if (clean == u"/login"_s ||
        !(FeatureRegistry::isKnownPath(clean) || RouteTable::isGroupPath(clean)))
        return std::nullopt;
    const QString query = url.query(QUrl::FullyEncoded);
    return query.isEmpty() ? clean : clean + u'?' + query;
}

// The page a payload's type leads to, before the fallback: the push route rules, without the
// payload's own "route" (checked before).
std::optional<QString> typeRoute(const Json &payload)
{
    Json rest = payload;
    rest.erase("route");
    return routeForPush(rest);
}

} // namespace

std::optional<QString> notificationLocation(const Json &payload)
{
    if (!payload.is_object())
        return std::nullopt;
    const QString type = memberText(payload, "type", QString());
    // A call with its id is answered by the call routing (ringing, accepted or gone), not by a
    // page; the changes of features and the ends of calls have no page at all.
    if (type == u"permissions_changed"_s || type == u"call_end"_s)
        return std::nullopt;
    if (type == u"call"_s && !memberText(payload, "callId", QString()).isEmpty())
        return std::nullopt;
    if (const auto route = memberText(payload, "route")) {
        if (const auto own = ownRoute(*route))
            return own;
    }
    std::optional<QString> location = type == u"call"_s ? u"/chat/calls"_s : typeRoute(payload);
    if (!location)
        location = type == u"chat"_s ? u"/chat"_s : u"/notifications"_s;
    if (!FeatureRegistry::isKnownPath(QUrl(*location).path(QUrl::FullyEncoded)))
        return std::nullopt;
    return location;
}

} // namespace velto::core
