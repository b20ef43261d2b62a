/*
 * Decides which features and linked web apps a user sees, and which feature a path belongs to. A
 * JSON table from the resources is parsed on first use and kept unchanged for the rest of the
 * process. visibleFor filters that table by switches, rules and reachable routes, then appends
 * entries built from the user's apps and services. Path lookups run the other way: routeKeys maps
 * routes to feature keys, featureKeyForPath picks the best match and blockedKeyFor tests it
 * against the switched-off set. The registered router paths and the beta keys are the state that
 * can change at run time.
 */
#include "core/features/feature_registry.h"

#include "core/features/feature_set.h"
#include "core/ui/shortcut_text.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

constexpr auto kTablePath = u":/qt/qml/Velto/Core/features/features.json";
constexpr auto kDefaultCenterWeb = u"https://center.veltoduz.internal";
constexpr double kDarkAccentBlend = 0.28;

// The constant parts of the catalogue, read once from the resource table.
struct Table
{
    std::vector<FeatureCategoryInfo> categories;
    std::vector<AppFeature> features;
    QSet<QString> defaultOn;
    QSet<QString> hiddenOnDesktop;
    std::vector<std::pair<QString, QString>> extraRouteKeys;
    // Routes that match only their own path in featureKeyForPath, not the paths below them.
    QSet<QString> exactOnly;
};

// A value that is not a string, null included, becomes an empty string. Optional members rely on
// this: they are read with a null default and passed through here.
QString text(const Json &value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

// A missing or non-array member gives an empty list. An element that is not a string stays in the
// list as an empty string.
QStringList texts(const Json &object, const char *member)
{
    QStringList list;
    const auto it = object.find(member);
    if (it != object.end() && it->is_array()) {
        for (const Json &element : *it)
            list.append(text(element));
    }
    return list;
}

FeatureRule ruleNamed(const QString &name)
{
    static const QHash<QString, FeatureRule> rules{
        {u"_hasChat"_s, FeatureRule::HasChat},   {u"_hasMeet"_s, FeatureRule::HasMeet},
        {u"_hasDrive"_s, FeatureRule::HasDrive}, {u"_hasCareers"_s, FeatureRule::HasCareers},
        {u"_center"_s, FeatureRule::Center},     {u"_superAdmin"_s, FeatureRule::SuperAdmin},
        {u"_oneAdmin"_s, FeatureRule::OneAdmin}, {u"_internal"_s, FeatureRule::Internal},
        {u"_absen"_s, FeatureRule::Absen},       {u"_employee"_s, FeatureRule::Employee},
        {u"_mobility"_s, FeatureRule::Mobility}, {u"_mailTier"_s, FeatureRule::MailTier},
        {u"_always"_s, FeatureRule::Always}};
    // No rule in the table is legal: visibleFor then falls back to the defaultOn set. A misspelt
    // name throws below instead, so it cannot pass for a feature without a rule.
    if (name.isEmpty())
        return FeatureRule::None;
    const auto it = rules.find(name);
    if (it == rules.end())
        throw std::runtime_error("unknown availability rule");
    return *it;
}

Table loadTable()
{
    QFile file(QString::fromUtf16(kTablePath));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("feature table missing from the resources");
    const QByteArray bytes = file.readAll();
    const Json root = Json::parse(bytes.constBegin(), bytes.constEnd());

    Table table;
    QHash<QString, FeatureCategory> categoryByKey;
    int index = 0;
    for (const Json &c : root.at("categories")) {
        // The position in the JSON array becomes the enum value, and categoryInfo() indexes the
        // vector by that value. The array must therefore keep the order of FeatureCategory.
        const auto category = static_cast<FeatureCategory>(index++);
        const QString label = text(c.at("label"));
        // The short label is the part before the first " & ": "Mail & Chat" gives "Mail", and a
        // label without the separator is used whole.
        table.categories.push_back({category, text(c.at("key")), label,
                                    label.section(u" & "_s, 0, 0), QColor(text(c.at("light"))),
                                    QColor(text(c.at("dark")))});
        categoryByKey.insert(text(c.at("key")), category);
    }
    for (const Json &f : root.at("features")) {
        AppFeature feature;
        feature.key = text(f.at("key"));
        feature.label = text(f.at("label"));
        feature.description = withPlatformShortcuts(text(f.value("description", Json())));
        // An unknown category key puts the feature under More rather than failing the load, but
        // the member itself must exist because at() throws without it.
        feature.category = categoryByKey.value(text(f.at("category")), FeatureCategory::More);
        feature.routes = texts(f, "routes");
        feature.weight = f.value("weight", 0);
        feature.rule = ruleNamed(text(f.value("available", Json())));
        feature.anyOf = texts(f, "anyOf");
        feature.alwaysOn = f.value("alwaysOn", false);
        feature.tab = f.value("tab", false);
        feature.badgeKey = text(f.value("badgeKey", Json()));
        if (f.contains("accent"))
            feature.accent = QColor(text(f.at("accent")));
        // The address is fixed here, when the table loads; a later change of the environment
        // variable does not reach this feature.
        if (f.value("urlFromSetting", false))
            feature.url = FeatureRegistry::centerWebUrl();
        feature.keywords = texts(f, "keywords");
        table.features.push_back(std::move(feature));
    }
    for (const QString &key : texts(root, "defaultOn"))
        table.defaultOn.insert(key);
    for (const QString &key : texts(root, "hiddenOnDesktop"))
        table.hiddenOnDesktop.insert(key);
    for (const Json &extra : root.at("extraRouteKeys"))
        table.extraRouteKeys.emplace_back(text(extra.at("route")), text(extra.at("key")));
    for (const QString &route : texts(root, "exactOnly"))
        table.exactOnly.insert(route);
    return table;
}

// The function-local static makes the first caller load the table. Nothing called from loadTable()
// may come back here, because re-entering the initialisation of a static is undefined behaviour.
// References and pointers into the table stay valid while the program runs.
const Table &table()
{
    static const Table loaded = loadTable();
    return loaded;
}

// The router's recorded full paths; absent until registerRouter runs.
struct RouterPaths
{
    // Holds every full path, patterns such as "/a/:id" included in their literal form.
    QSet<QString> exact;
    // The patterns again, split at "/" so that isKnownPath can compare them segment by segment.
    std::vector<QStringList> parameterised;
};
std::optional<RouterPaths> g_router;
QSet<QString> g_betaKeys;

void walk(const std::vector<RouteNode> &routes, const QString &parent, RouterPaths &into)
{
    for (const RouteNode &route : routes) {
        // A shell adds no path of its own; its children are joined to the path of the shell's
        // parent.
        if (route.shell) {
            walk(route.children, parent, into);
            continue;
        }
        QString full;
        if (route.path.startsWith(u'/'))
            full = route.path;
        else
            full = parent + (parent.endsWith(u'/') ? QString() : u"/"_s) + route.path;
        into.exact.insert(full);
        if (full.contains(u':'))
            into.parameterised.push_back(full.split(u'/'));
        walk(route.children, full, into);
    }
}

// Evaluates a rule from the account data alone. visibleFor asks it only when the feature set did
// not come from the server.
bool ruleHolds(FeatureRule rule, const Me &me)
{
    // Needs both the app and a non-empty absensiId; either one alone is not enough.
    const auto absen = [&] {
        return me.has(u"velto-absensi"_s) && me.user.absensiId && !me.user.absensiId->isEmpty();
    };
    switch (rule) {
    case FeatureRule::None:
        return false;
    case FeatureRule::HasChat:
        return me.has(u"vechat"_s);
    case FeatureRule::HasMeet:
        return me.has(u"velto-meet"_s);
    case FeatureRule::HasDrive:
        return me.has(u"veldrive"_s);
    case FeatureRule::HasCareers:
        return me.has(u"velto-careers"_s);
    case FeatureRule::Center:
        return me.has(u"velto-center"_s) || me.user.admin;
    case FeatureRule::SuperAdmin:
        return me.user.admin;
    case FeatureRule::OneAdmin:
        return me.user.admin || std::any_of(me.apps.begin(), me.apps.end(), [](const auto &app) {
                   return app.clientId == u"velto-one"_s && app.role == u"admin"_s;
               });
    case FeatureRule::Internal:
        return me.user.internal || me.user.admin;
    case FeatureRule::Absen:
        return absen();
    case FeatureRule::Employee:
    case FeatureRule::Mobility:
        return me.user.internal || me.user.admin || absen();
    case FeatureRule::MailTier: {
        // An explicit tier wins over the flags, so an admin whose tier is "karyawan" fails this
        // rule. Without a tier, internal users and admins count as "internal" and pass, and the
        // others count as "karyawan" and fail.
        const QString tier =
            me.tier ? *me.tier
                    : (me.user.internal || me.user.admin ? u"internal"_s : u"karyawan"_s);
        return tier != u"karyawan"_s;
    }
    case FeatureRule::Always:
        return true;
    }
    return false;
}

} // namespace

std::optional<QString> AppFeature::route() const
{
    return FeatureRegistry::resolveRoute(routes);
}

QColor AppFeature::tint(bool dark) const
{
    if (!accent)
        return FeatureRegistry::categoryInfo(category).color(dark);
    if (!dark)
        return *accent;
    // Moves each channel 28 % of the way to white: 100 becomes 100 + 155 * 0.28 = 143.4, rounded
    // to 143, while 255 stays 255.
    const auto blend = [](int channel) {
        return qRound(channel + (255 - channel) * kDarkAccentBlend);
    };
    return QColor(blend(accent->red()), blend(accent->green()), blend(accent->blue()));
}

// Each word of the query must occur somewhere in the joined text, in any order and also inside a
// longer word. A blank query matches every feature.
bool AppFeature::matches(const QString &query) const
{
    static const QRegularExpression spaces(u"\\s+"_s);
    const QStringList words = query.toLower().split(spaces, Qt::SkipEmptyParts);
    if (words.isEmpty())
        return true;
    const QString haystack =
        (QStringList{label, description, FeatureRegistry::categoryInfo(category).label} + keywords)
            .join(u' ')
            .toLower();
    return std::all_of(words.begin(), words.end(),
                       [&](const QString &word) { return haystack.contains(word); });
}

const std::vector<AppFeature> &FeatureRegistry::features()
{
    return table().features;
}

const std::vector<FeatureCategoryInfo> &FeatureRegistry::categories()
{
    return table().categories;
}

const FeatureCategoryInfo &FeatureRegistry::categoryInfo(FeatureCategory category)
{
    return table().categories.at(static_cast<std::size_t>(category));
}

// Linear search; the result points into the static table, so the caller must not delete it. Null
// means the key is not in the table.
const AppFeature *FeatureRegistry::byKey(const QString &key)
{
    const auto &all = table().features;
    const auto it =
        std::find_if(all.begin(), all.end(), [&](const AppFeature &f) { return f.key == key; });
    return it == all.end() ? nullptr : &*it;
}

std::vector<AppFeature> FeatureRegistry::visibleFor(const Me *me, const FeatureSet &set)
{
    std::vector<AppFeature> visible;
    if (!me)
        return visible;
    const Table &t = table();
    // The server's answer is final when there is one. Otherwise the entry's own rule decides, and
    // keys without an entry or a rule depend on defaultOn.
    const auto allowedKey = [&](const QString &key) {
        if (set.fromServer)
            return set.has(key);
        const AppFeature *entry = byKey(key);
        if (entry && entry->rule != FeatureRule::None)
            return ruleHolds(entry->rule, *me);
        return t.defaultOn.contains(key);
    };
    for (const AppFeature &feature : t.features) {
        // Tested before alwaysOn, so even an always-on feature disappears when it is switched off
        // or hidden on the desktop.
        if (set.isOff(feature.key) || t.hiddenOnDesktop.contains(feature.key))
            continue;
        if (!feature.alwaysOn) {
            // A non-empty anyOf replaces the check of the feature's own key: one allowed key from
            // the list is enough, and the own key counts only if it is listed too.
            const bool allowed =
                feature.anyOf.isEmpty()
                    ? allowedKey(feature.key)
                    : std::any_of(feature.anyOf.begin(), feature.anyOf.end(), allowedKey);
            if (!allowed)
                continue;
        }
        // A feature with neither an address nor a route known to the router would lead nowhere, so
        // it is left out. This depends on the router registered at the time of the call.
        if (feature.url.isEmpty() && !feature.route())
            continue;
        visible.push_back(feature);
    }
    for (const auto &app : me->apps) {
        if (app.module || app.homeUrl.isEmpty())
            continue;
        AppFeature entry;
        // The "web:" and "svc:" prefixes keep an app and a service with the same identifier apart.
        // These entries skip the switch and rule checks above.
        entry.key = u"web:"_s + app.clientId;
        entry.label = app.name;
        entry.description = app.description;
        entry.category = FeatureCategory::More;
        entry.url = app.homeUrl;
        entry.weight = 8;
        entry.keywords = {u"web"_s, u"aplikasi"_s};
        entry.iconUrl = app.iconUrl.value_or(QString());
        entry.color = app.color.value_or(QString());
        entry.admin = app.role == u"admin"_s;
        visible.push_back(std::move(entry));
    }
    for (const auto &service : me->services) {
        if (service.url.isEmpty() || service.key == u"velto-ai"_s)
            continue;
        AppFeature entry;
        entry.key = u"svc:"_s + service.key;
        entry.label = service.name;
        entry.description = service.description;
        entry.category = FeatureCategory::More;
        entry.url = service.url;
        entry.weight = 6;
        entry.iconUrl = service.iconUrl.value_or(QString());
        entry.color = service.color.value_or(QString());
        visible.push_back(std::move(entry));
    }
    return visible;
}

void FeatureRegistry::registerRouter(const std::vector<RouteNode> &routes)
{
    // Paths are collected in a local first, then replace the earlier set as a whole; routes of a
    // previous router do not remain.
    RouterPaths paths;
    walk(routes, QString(), paths);
    g_router = std::move(paths);
}

void FeatureRegistry::clearRouter()
{
    g_router.reset();
}

bool FeatureRegistry::isKnownPath(const QString &path)
{
    // Without a router there is nothing to check against, so resolveRoute then returns its first
    // candidate.
    if (!g_router)
        return true;
    if (g_router->exact.contains(path))
        return true;
    const QStringList segments = path.split(u'/');
    return std::any_of(g_router->parameterised.begin(), g_router->parameterised.end(),
                       [&](const QStringList &pattern) {
                           // "/a/:id" splits into "", "a" and ":id". "/a/7" fits, "/a/" fails
                           // because a parameter needs a non-empty segment, and "/a/7/b" fails on
                           // the segment count.
                           if (pattern.size() != segments.size())
                               return false;
                           for (qsizetype i = 0; i < pattern.size(); ++i) {
                               const bool parameter = pattern[i].startsWith(u':');
                               if (parameter ? segments[i].isEmpty() : pattern[i] != segments[i])
                                   return false;
                           }
                           return true;
                       });
}

std::optional<QString> FeatureRegistry::resolveRoute(const QStringList &routes)
{
    for (const QString &route : routes) {
        // The query is cut off only for the check; the route is returned with it. Candidates are
        // tried in order, so the preferred one must come first.
        if (isKnownPath(route.section(u'?', 0, 0)))
            return route;
    }
    return std::nullopt;
}

const std::vector<std::pair<QString, QString>> &FeatureRegistry::routeKeys()
{
    static const std::vector<std::pair<QString, QString>> keys = [] {
        std::vector<std::pair<QString, QString>> map;
        const auto find = [&map](const QString &route) {
            return std::find_if(map.begin(), map.end(),
                                [&](const auto &entry) { return entry.first == route; });
        };
        for (const AppFeature &feature : table().features) {
            for (const QString &route : feature.routes) {
                // Routes with a query are skipped because lookups compare bare paths. When two
                // features share a route, the one earlier in the table keeps it.
                if (!route.contains(u'?') && find(route) == map.end())
                    map.emplace_back(route, feature.key);
            }
        }
        for (const auto &[route, key] : table().extraRouteKeys) {
            const auto it = find(route);
            if (it == map.end())
                map.emplace_back(route, key);
            else
                it->second = key;
        }
        return map;
    }();
    return keys;
}

std::optional<QString> FeatureRegistry::featureKeyForPath(const QString &location)
{
    const QString path = location.section(u'?', 0, 0);
    const auto &exactOnly = table().exactOnly;
    const std::pair<QString, QString> *best = nullptr;
    for (const auto &entry : routeKeys()) {
        const QString &route = entry.first;
        bool matches = route == path;
        // The added slash limits prefix matches to whole segments: "/mail" covers "/mail/7" but
        // not "/mailbox".
        if (!matches && !exactOnly.contains(route))
            matches = path.startsWith(route.endsWith(u'/') ? route : route + u'/');
        // The longest route wins: for "/mail/settings/x", "/mail/settings" beats "/mail" whatever
        // their order in the list.
        if (matches && (!best || route.size() > best->first.size()))
            best = &entry;
    }
    if (!best)
        return std::nullopt;
    return best->second;
}

std::optional<QString> FeatureRegistry::blockedKeyFor(const QString &location,
                                                      const FeatureSet &set)
{
    if (set.off.empty())
        return std::nullopt;
    const auto key = featureKeyForPath(location);
    // A path that belongs to no feature is not blocked, and the superadmin_panel key is exempt
    // even when it is switched off.
    if (!key || !set.isOff(*key) || *key == u"superadmin_panel"_s)
        return std::nullopt;
    return key;
}

const QSet<QString> &FeatureRegistry::betaKeys()
{
    return g_betaKeys;
}

void FeatureRegistry::setBetaKeys(QSet<QString> keys)
{
    g_betaKeys = std::move(keys);
}

QString FeatureRegistry::centerWebUrl()
{
    const QString fromEnv = qEnvironmentVariable("VELTO_CENTER_WEB");
    // A variable that is unset and one that is set but empty both lead to the default address.
    return fromEnv.isEmpty() ? QString::fromUtf16(kDefaultCenterWeb) : fromEnv;
}

} // namespace velto::core
