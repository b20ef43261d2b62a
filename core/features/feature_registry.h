#pragma once

#include "core/auth/me.h"

#include <QColor>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace velto::core {

struct FeatureSet;

// The ten groups of the catalogue, in the order they are listed.
enum class FeatureCategory {
    Communication,
    Work,
    Office,
    Documents,
    Assistant,
    Learning,
    Fun,
    Business,
    Admin,
    More,
};

// A category's label, its chip label (the label before the first " & ") and its colours.
struct FeatureCategoryInfo
{
    FeatureCategory category;
    QString key;
    QString label;
    QString chipLabel;
    QColor light;
    QColor dark;

    [[nodiscard]] QColor color(bool dark) const { return dark ? this->dark : light; }
};

// The local availability rule of a built-in feature, used while no server feature set is known.
enum class FeatureRule {
    None,
    HasChat,
    HasMeet,
    HasDrive,
    HasCareers,
    Center,
    SuperAdmin,
    OneAdmin,
    Internal,
    Absen,
    Employee,
    Mobility,
    MailTier,
    Always,
};

// One entry of the catalogue: a built-in feature, or a web application or service of the account.
struct AppFeature
{
    QString key;
    QString label;
    QString description;
    FeatureCategory category = FeatureCategory::More;
    // Router locations, most preferred first; a location may carry a query.
    QStringList routes;
    // An external address opened in the browser when no route resolves (empty: none).
    QString url;
    // Opening switches the shell's branch instead of pushing a page.
    bool tab = false;
    int weight = 0;
    QString badgeKey;
    QStringList keywords;
    FeatureRule rule = FeatureRule::None;
    std::optional<QColor> accent;
    QString iconUrl;
    QString color;
    bool admin = false;
    bool alwaysOn = false;
    QStringList anyOf;

    // The first route the router knows (with its query), or nothing.
    [[nodiscard]] std::optional<QString> route() const;
    // The entry's colour: its accent (blended 28 % towards white in dark mode) or its category's.
    [[nodiscard]] QColor tint(bool dark) const;
    // Whether every word of query occurs in the label, description, category label or keywords.
    [[nodiscard]] bool matches(const QString &query) const;
};

// A route of the router's tree as FeatureRegistry::registerRouter walks it: a path route (its
// path relative to the parent unless it begins with "/") or a shell that only groups children.
struct RouteNode
{
    QString path;
    bool shell = false;
    std::vector<RouteNode> children;
};

// The catalogue of the program's 90 built-in features (a resource table) and the decisions made
// over it: which features an account sees, which feature owns a router location, and which
// locations the server has switched off.
class FeatureRegistry final
{
public:
    FeatureRegistry() = delete;

    // The built-in entries in table order.
    [[nodiscard]] static const std::vector<AppFeature> &features();
    // The categories in listing order.
    [[nodiscard]] static const std::vector<FeatureCategoryInfo> &categories();
    [[nodiscard]] static const FeatureCategoryInfo &categoryInfo(FeatureCategory category);

    // The built-in entry with this key, or null ("web:" and "svc:" keys give null).
    [[nodiscard]] static const AppFeature *byKey(const QString &key);
    // The catalogue for this account and feature set; empty without an account.
    [[nodiscard]] static std::vector<AppFeature> visibleFor(const Me *me, const FeatureSet &set);

    // Records every full path of the router's route tree (replacing an earlier record).
    static void registerRouter(const std::vector<RouteNode> &routes);
    // Forgets the router (every path counts as known again).
    static void clearRouter();
    // Whether the router has a route for path; true for every path before registerRouter.
    [[nodiscard]] static bool isKnownPath(const QString &path);
    // The first of routes whose path part the router knows, with its query kept.
    [[nodiscard]] static std::optional<QString> resolveRoute(const QStringList &routes);

    // Route → feature key, in insertion order.
    [[nodiscard]] static const std::vector<std::pair<QString, QString>> &routeKeys();
    // The key of the feature whose route owns location (longest matching route), or nothing.
    [[nodiscard]] static std::optional<QString> featureKeyForPath(const QString &location);
    // The key the server switched off for location, or nothing; the superadmin panel is never
    // blocked.
    [[nodiscard]] static std::optional<QString> blockedKeyFor(const QString &location,
                                                              const FeatureSet &set);

    // Keys whose tiles carry a "BETA" tag; replaced by every parsed feature set.
    [[nodiscard]] static const QSet<QString> &betaKeys();
    static void setBetaKeys(QSet<QString> keys);

    // The address of the Center web application (VELTO_CENTER_WEB replaces the built-in one).
    [[nodiscard]] static QString centerWebUrl();
};

} // namespace velto::core
