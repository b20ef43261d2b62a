/*
 * Keeps three program-wide singletons that hold navigation state: badge counts by key, the feature
 * keys the user may see, and whether a sidebar scope is present. Counts and presence are set from
 * outside, while the feature keys are derived from the two controllers given to attach(). Changes
 * are signalled only when a value really differs.
 */
#include "widgets/nav_state.h"

#include "core/auth/auth_controller.h"
#include "core/features/feature_registry.h"
#include "core/features/features_controller.h"
#include "core/qml_singleton.h"
#include "core/session_scope.h"

using namespace Qt::Literals::StringLiterals;

namespace velto::core {

NavBadges &NavBadges::instance()
{
    static NavBadges badges;
    // The counts are the signed-in user's: the next user never sees the last one's.
    [[maybe_unused]] static const bool registered = [] {
        // Registered once, on the first instance() call; badges needs no capture because it is
        // static.
        SessionScope::instance().add(u"nav_badges"_s, [] { badges.clear(); });
        return true;
    }();
    return badges;
}

void NavBadges::clear()
{
    if (m_counts.isEmpty())
        return;
    m_counts.clear();
    Q_EMIT countsChanged();
}

NavBadges *NavBadges::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingleton<NavBadges>();
}

int NavBadges::count(const QString &key) const
{
    return m_counts.value(key).toInt();
}

void NavBadges::set(const QString &key, int count)
{
    // A missing key reads as 0, so setting 0 there changes nothing.
    if (m_counts.value(key).toInt() == count)
        return;
    // Setting 0 over a count of 3 keeps the key with value 0, so clear() still finds something to
    // drop and signals.
    m_counts.insert(key, count);
    Q_EMIT countsChanged();
}

VisibleFeatures &VisibleFeatures::instance()
{
    static VisibleFeatures features;
    return features;
}

VisibleFeatures *VisibleFeatures::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingleton<VisibleFeatures>();
}

void VisibleFeatures::attach(AuthController &auth, FeaturesController &features)
{
    // Without this, a replaced controller would go on triggering recompute(), and attaching the
    // same one twice would run it twice per signal.
    if (m_auth)
        disconnect(m_auth, nullptr, this, nullptr);
    if (m_features)
        disconnect(m_features, nullptr, this, nullptr);
    m_auth = &auth;
    m_features = &features;
    connect(&auth, &AuthController::stateChanged, this, &VisibleFeatures::recompute);
    connect(&features, &FeaturesController::featureSetChanged, this, &VisibleFeatures::recompute);
    // The signals report only later changes, so the present state is read here.
    recompute();
}

void VisibleFeatures::recompute()
{
    QStringList keys;
    if (m_auth && m_features && m_auth->me()) {
        const Me &me = *m_auth->me();
        for (const AppFeature &feature : FeatureRegistry::visibleFor(&me, m_features->featureSet()))
            keys.append(feature.key);
    }
    // With no user signed in, keys is still empty here, which withdraws the previous user's
    // features.
    setKeys(keys);
}

void VisibleFeatures::setKeys(const QStringList &keys)
{
    // Order counts: the same keys in another order are a change.
    if (keys == m_keys)
        return;
    m_keys = keys;
    // Updated before the signal, so that listeners find list and set in agreement.
    m_set = QSet<QString>(keys.cbegin(), keys.cend());
    Q_EMIT keysChanged();
}

SidebarScope &SidebarScope::instance()
{
    static SidebarScope scope;
    return scope;
}

SidebarScope *SidebarScope::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingleton<SidebarScope>();
}

void SidebarScope::setPresent(bool present)
{
    if (present == m_present)
        return;
    m_present = present;
    Q_EMIT presentChanged();
}

} // namespace velto::core

#include "moc_nav_state.cpp"
