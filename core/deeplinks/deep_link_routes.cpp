/*
 * Holds the stateless rules that DeepLinks applies: keyFor() when a notification is queued,
 * normalize() when a page is about to open. normalize() first reduces a web link to a path, then
 * rejects bad shapes, and only then asks RoomInvite, the feature registry and the route table what
 * the path is. RoomInvite calls back to serviceHost(), so both compare links with the same host.
 */
#include "core/deeplinks/deep_link_routes.h"

#include "core/api/vov_oda.h"
#include "core/deeplinks/room_invite.h"
#include "core/features/feature_registry.h"
#include "core/json_text.h"
#include "core/router/notification_route.h"
#include "core/router/route_table.h"

#include <QCryptographicHash>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {

QString DeepLinkRoutes::serviceHost()
{
    return QUrl(VovOda::defaultBaseUrl()).host();
}

QString DeepLinkRoutes::keyFor(const Json &payload)
{
    if (payload.is_object()) {
        // An empty "nid" counts as absent; otherwise all notifications carrying one would share a
        // single key.
        if (const auto nid = memberText(payload, "nid"); nid && !nid->isEmpty())
            return *nid;
    }
    std::vector<std::pair<QString, const Json *>> entries;
    if (payload.is_object()) {
        for (auto it = payload.begin(); it != payload.end(); ++it)
            entries.emplace_back(QString::fromStdString(it.key()), &it.value());
    }
    // Code-unit order of the keys, as the sender's other clients sort them.
    std::sort(entries.begin(), entries.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    // The text is built by hand to fix its form: a null stays bare, while any other value becomes
    // quoted text, so the two hash differently. A payload that is not an object is hashed as "{}".
    std::string encoded = "{";
    bool first = true;
    for (const auto &[key, value] : entries) {
        if (!std::exchange(first, false))
            encoded += ',';
        encoded += Json(key.toStdString()).dump();
        encoded += ':';
        encoded +=
            value->is_null() ? std::string("null") : Json(textOf(*value).toStdString()).dump();
    }
    encoded += '}';
    const QByteArray digest =
        QCryptographicHash::hash(QByteArray::fromStdString(encoded), QCryptographicHash::Sha1)
            .toHex();
    // The "h:" prefix is what DeepLinks looks for when it decides not to store a key across runs.
    return u"h:"_s + QString::fromLatin1(digest.left(16));
}

QString DeepLinkRoutes::forNotification(const Json &payload)
{
    if (const auto location = notificationLocation(payload))
        return *location;
    const bool chat = payload.is_object() && memberText(payload, "type", QString()) == u"chat";
    return chat ? u"/chat"_s : u"/notifications"_s;
}

QString DeepLinkRoutes::normalize(const QString &raw, const QString &fallback)
{
    QString text = raw.trimmed();
    if (text.isEmpty())
        return fallback;
    const QUrl outer(text, QUrl::StrictMode);
    // A full web link is cut down to path and query: "/app/chat?x=1" on the service host becomes
    // "/chat?x=1". mid(4) removes "/app" and keeps the slash after it.
    if (!outer.scheme().isEmpty()) {
        if (!outer.isValid() || (outer.scheme() != u"https" && outer.scheme() != u"http") ||
            outer.host() != serviceHost())
            return fallback;
        text = outer.path(QUrl::FullyEncoded);
        if (text.isEmpty())
            text = u"/"_s;
        if (text.startsWith(u"/app/"))
            text = text.mid(4);
        if (outer.hasQuery())
            text += u'?' + outer.query(QUrl::FullyEncoded);
    }
    // This also covers the path just taken from a web link, since text starting with "//" would be
    // parsed below as a host name.
    if (!text.startsWith(u'/') || text.startsWith(u"//"))
        return fallback;
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || !url.scheme().isEmpty() || !url.host().isEmpty())
        return fallback;
    // The path is split while still encoded, so "%2F" stays inside its segment. Empty parts
    // vanish, so "/a//b/" is looked up as "/a/b" and "/login/" is caught as "/login".
    const QStringList segments = url.path(QUrl::FullyEncoded).split(u'/', Qt::SkipEmptyParts);
    for (const QString &segment : segments) {
        // Encoded dots are dots to whoever decodes the path later.
        const QString decoded = QUrl::fromPercentEncoding(segment.toUtf8());
        if (decoded == u"." || decoded == u"..")
            return fallback;
    }
    const QString path = u"/"_s + segments.join(u'/');
    if (path == u"/login")
        return fallback;
    const QString query = url.query(QUrl::FullyEncoded);
    const QString withQuery = query.isEmpty() ? path : path + u'?' + query;
    // A path here that is no valid invite, for example because its code is too short, goes on to
    // the ordinary lookup below.
    if (path.startsWith(u"/g/") || path.startsWith(u"/join/")) {
        if (const auto invite = RoomInvite::fromPath(url.path(QUrl::FullyDecoded), QUrlQuery(url)))
            return FeatureRegistry::isKnownPath(u"/games/join"_s) ? invite->route() : fallback;
    }
    // A feature's route group owns its sub-paths ("/activity/import"), which no route row names.
    if (FeatureRegistry::isKnownPath(path) || RouteTable::isGroupPath(path))
        return withQuery;
    // For "/a/b/c" this tries "/a/b" and then "/a". The query is left out, as it belonged to the
    // longer path.
    for (qsizetype n = segments.size() - 1; n >= 1; --n) {
        const QString prefix = u"/"_s + segments.first(n).join(u'/');
        if (prefix != u"/login" && FeatureRegistry::isKnownPath(prefix))
            return prefix;
    }
    return fallback;
}

bool DeepLinkRoutes::isBranchDetail(const QString &path)
{
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    // Exactly two parts are needed: "/chat/42" is a detail page, "/chat" and "/chat/42/x" are not.
    // The names excluded below are fixed pages that share the same shape.
    if (parts.size() != 2)
        return false;
    if (parts[0] == u"chat")
        return parts[1] != u"new" && parts[1] != u"calls" && parts[1] != u"stories";
    if (parts[0] == u"people")
        return parts[1] != u"org" && parts[1] != u"structure";
    return false;
}

} // namespace velto::core
