/*
 * Turns an in-app location into the screen, arguments and page key of the first fitting row of a
 * JSON table. The table is read from a Qt resource on first use and then stays unchanged, so
 * matches can point into it. parseLocation() refuses what is not a plain path with an optional
 * query; match() then compares the decoded segments with the rows' patterns and gathers arguments
 * from path, query and fixed values. A separate, changeable map links screen names to QML views.
 */
#include "core/router/route_table.h"

#include "core/features/feature_registry.h"

#include <QFile>
#include <QHash>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {

namespace {

constexpr auto kTablePath = u":/qt/qml/Velto/Core/router/routes.json";

struct Table
{
    QStringList branches;
    std::vector<RouteEntry> routes;
};

// A missing key and a value that is not text both give an empty string, which is how rows leave
// out optional fields.
QString text(const nlohmann::ordered_json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return {};
    return QString::fromStdString(it->get<std::string>());
}

// Null, fractions, lists and objects give an invalid QVariant, which as a parameter's default
// means "absent".
QVariant variantOf(const nlohmann::ordered_json &value)
{
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number_integer())
        return value.get<int>();
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return {};
}

QVariantMap mapOf(const nlohmann::ordered_json &object, const char *key)
{
    QVariantMap map;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_object())
        return map;
    for (const auto &[name, value] : it->items())
        map.insert(QString::fromStdString(name), variantOf(value));
    return map;
}

RouteParam::Kind kindOf(const QString &kind)
{
    if (kind == u"flag")
        return RouteParam::Kind::Flag;
    if (kind == u"number")
        return RouteParam::Kind::Number;
    if (kind == u"coordinate")
        return RouteParam::Kind::Coordinate;
    if (kind == u"choice")
        return RouteParam::Kind::Choice;
    if (kind == u"query")
        return RouteParam::Kind::Query;
    // A missing kind arrives here as empty text and throws too, so a bad row stops the table from
    // loading instead of being misread.
    throw std::invalid_argument("unknown route parameter kind");
}

RouteEntry entryOf(const nlohmann::ordered_json &row)
{
    RouteEntry entry;
    entry.path = text(row, "path");
    entry.name = text(row, "name");
    entry.screen = text(row, "screen");
    entry.branch = row.value("branch", -1);
    entry.parentBranch = row.value("parent", -1);
    entry.gate = text(row, "gate");
    entry.split = text(row, "split");
    // An empty prefix differs from none: with "" the page key is the bare id, without the field it
    // is the whole location.
    if (row.contains("key"))
        entry.key = text(row, "key");
    entry.extra = row.value("extra", false);
    entry.group = row.value("group", false);
    entry.redirect = text(row, "redirect");
    entry.redirectQuery = row.value("redirectQuery", true);
    if (const auto when = row.find("when"); when != row.end()) {
        entry.whenParam = text(*when, "param");
        entry.whenScreen = text(*when, "screen");
    }
    entry.fixed = mapOf(row, "fixed");
    for (const auto &param : row.value("params", nlohmann::ordered_json::array())) {
        RouteParam parsed;
        parsed.name = text(param, "name");
        parsed.kind = kindOf(text(param, "kind"));
        if (const auto it = param.find("default"); it != param.end())
            parsed.defaultValue = variantOf(*it);
        // Read only when present, as text() would otherwise replace the preset "1" with an empty
        // string.
        if (param.contains("trueWhen"))
            parsed.trueWhen = text(param, "trueWhen");
        parsed.choices = mapOf(param, "map");
        entry.params.push_back(std::move(parsed));
    }
    // The pattern "/" gives an empty list, the same as segmentsOf() gives for the location "/".
    entry.segments = entry.path.mid(1).split(u'/', Qt::SkipEmptyParts);
    return entry;
}

const Table &table()
{
    // Initialised once, even with several threads. If loading throws, nothing is kept and the next
    // call tries again.
    static const Table loaded = [] {
        QFile file(QString::fromUtf16(kTablePath));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("route table missing");
        const auto json = nlohmann::ordered_json::parse(file.readAll().toStdString());
        Table result;
        for (const auto &branch : json.at("branches"))
            result.branches.append(QString::fromStdString(branch.get<std::string>()));
        for (const auto &row : json.at("routes"))
            result.routes.push_back(entryOf(row));
        return result;
    }();
    return loaded;
}

QHash<QString, QUrl> &views()
{
    static QHash<QString, QUrl> registered;
    return registered;
}

// The decoded path segments of location; nothing when a segment is empty (a doubled "/").
std::optional<QStringList> segmentsOf(const QUrl &location)
{
    // Split while still encoded and decoded per segment afterwards: "/chat/a%2Fb" gives "chat" and
    // "a/b", not three segments.
    QString path = location.path(QUrl::FullyEncoded);
    // One trailing slash is forgiven, so "/chat/" equals "/chat", while "/chat//" still holds an
    // empty segment and gives nothing.
    if (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    if (path == u"/")
        return QStringList();
    QStringList segments = path.mid(1).split(u'/');
    for (QString &segment : segments) {
        if (segment.isEmpty())
            return std::nullopt;
        segment = QUrl::fromPercentEncoding(segment.toUtf8());
    }
    return segments;
}

QVariant readParam(const RouteParam &param, const QUrlQuery &query)
{
    const bool present = query.hasQueryItem(param.name);
    const QString value = query.queryItemValue(param.name, QUrl::FullyDecoded);
    switch (param.kind) {
    case RouteParam::Kind::Query:
        // Presence decides, not content: "?q=" passes an empty text and does not fall back to the
        // default.
        return present ? QVariant(value) : param.defaultValue;
    case RouteParam::Kind::Flag:
        // This kind gives a valid value in both cases, so the screen receives false when the
        // parameter is missing.
        return present && value == param.trueWhen;
    case RouteParam::Kind::Number: {
        bool ok = false;
        // The whole text must be a number within int range; "12a" or an empty value takes the
        // default.
        const int number = value.toInt(&ok, 10);
        return ok ? QVariant(number) : param.defaultValue;
    }
    case RouteParam::Kind::Coordinate: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        return ok && std::isfinite(number) ? QVariant(number) : QVariant();
    }
    case RouteParam::Kind::Choice:
        return param.choices.value(value, param.defaultValue);
    }
    return {};
}

// Compares segment by segment, where ":name" accepts any text and stores it: the pattern
// "/chat/:id" with "/chat/42" sets id to "42". A group row also accepts longer locations. pathArgs
// may be partly filled when the result is false, so callers pass a new map for each row.
bool matches(const RouteEntry &route, const QStringList &segments, QVariantMap &pathArgs)
{
    const qsizetype count = route.segments.size();
    if (route.group ? segments.size() < count : segments.size() != count)
        return false;
    for (qsizetype i = 0; i < count; ++i) {
        const QString &pattern = route.segments[i];
        if (pattern.startsWith(u':'))
            pathArgs.insert(pattern.mid(1), segments[i]);
        else if (pattern != segments[i])
            return false;
    }
    return true;
}

} // namespace

const std::vector<RouteEntry> &RouteTable::routes()
{
    return table().routes;
}

const QStringList &RouteTable::branchPaths()
{
    return table().branches;
}

std::optional<QUrl> RouteTable::parseLocation(const QString &location)
{
    // QUrl would read the text after a leading "//" as a host, not as a path.
    if (!location.startsWith(u'/') || location.startsWith(u"//"_s))
        return std::nullopt;
    const QUrl url(location, QUrl::StrictMode);
    if (!url.isValid() || !url.scheme().isEmpty() || !url.authority().isEmpty() ||
        url.hasFragment())
        return std::nullopt;
    const auto segments = segmentsOf(url);
    if (!segments)
        return std::nullopt;
    // Checked on decoded segments, so "%2E%2E" is refused just like "..".
    for (const QString &segment : *segments) {
        if (segment == u"." || segment == u"..")
            return std::nullopt;
    }
    return url;
}

std::optional<RouteMatch> RouteTable::match(const QUrl &location, const QVariant &extra)
{
    const auto segments = segmentsOf(location);
    if (!segments)
        return std::nullopt;
    const QUrlQuery query(location);
    // The first fitting row wins, so in the resource a literal path has to stand before a
    // parameter pattern of the same length that would also accept it.
    for (const RouteEntry &route : routes()) {
        QVariantMap args;
        if (!matches(route, *segments, args))
            continue;
        for (const RouteParam &param : route.params) {
            const QVariant value = readParam(param, query);
            if (value.isValid())
                args.insert(param.name, value);
        }
        // Inserted after path and query values, these replace arguments of the same name, so a
        // location cannot override them.
        for (auto it = route.fixed.cbegin(); it != route.fixed.cend(); ++it)
            args.insert(it.key(), it.value());
        if (route.extra && extra.canConvert<QVariantMap>() &&
            (extra.typeId() == QMetaType::QVariantMap || extra.typeId() == QMetaType::QVariantHash))
            args.insert(u"extra"_s, extra.toMap());

        RouteMatch match;
        // Points into the loaded table, which lives until the program ends.
        match.route = &route;
        match.location = location;
        match.screen = route.screen;
        match.split = route.split;
        // Looks at the gathered arguments, so a path, default or fixed value can switch the screen
        // as well as a query value.
        if (!route.whenParam.isEmpty() && !args.value(route.whenParam).toString().isEmpty())
            match.screen = route.whenScreen;
        // With the prefix "room-" and id 42 the key is "room-42" whatever the query says; without
        // a prefix, a different query already makes a different page.
        match.key = route.key ? *route.key + args.value(u"id"_s).toString()
                              : location.toString(QUrl::FullyEncoded);
        match.args = std::move(args);
        return match;
    }
    return std::nullopt;
}

QString RouteTable::location(const QString &path, const QList<std::pair<QString, QString>> &query)
{
    QString result = path;
    QChar separator = u'?';
    for (const auto &[key, value] : query) {
        // The value "/mail?x=1" under "from" becomes "from=%2Fmail%3Fx%3D1", so its "?" and "="
        // stay part of the value.
        result += separator + QString::fromLatin1(QUrl::toPercentEncoding(key)) + u'=' +
                  QString::fromLatin1(QUrl::toPercentEncoding(value));
        separator = u'&';
    }
    return result;
}

bool RouteTable::isRoutable(const QString &location)
{
    const auto url = parseLocation(location);
    return url && match(*url).has_value();
}

bool RouteTable::isGroupPath(const QString &path)
{
    const auto url = parseLocation(path);
    const auto segments = url ? segmentsOf(*url) : std::nullopt;
    if (!segments)
        return false;
    return std::any_of(routes().begin(), routes().end(), [&](const RouteEntry &route) {
        QVariantMap args;
        // Strictly longer, because the group's root itself is not below the root.
        return route.group && segments->size() > route.segments.size() &&
               matches(route, *segments, args);
    });
}

std::vector<RouteNode> RouteTable::routeNodes()
{
    std::vector<RouteNode> nodes;
    for (const RouteEntry &route : routes())
        nodes.push_back({route.path, false, {}});
    return nodes;
}

QUrl RouteTable::viewFor(const QString &screen)
{
    return views().value(screen, QUrl(QString::fromUtf16(kUnavailableView)));
}

void RouteTable::registerView(const QString &screen, const QUrl &view)
{
    // Registering a screen again replaces its earlier view.
    views().insert(screen, view);
}

} // namespace velto::core
