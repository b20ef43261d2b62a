/*
 * The bridge through which QML tiles reach the router, the feature catalogue and the use counter.
 * Navigation looks up the router on every call and does nothing while there is none. The text
 * helpers measure or pass on values, and the rules themselves sit with the other tile functions.
 */
#include "features/home/feature_kit.h"

#include "core/auth/auth_controller.h"
#include "core/features/feature_registry.h"
#include "core/features/feature_usage.h"
#include "core/features/features_controller.h"
#include "core/features/open_feature.h"
#include "core/qml_singleton.h"
#include "core/router/safe_go_router.h"
#include "features/home/feature_tiles.h"
#include "widgets/velto_one_app_state.h"

#include <QFontMetricsF>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::home {

std::vector<core::AppFeature> visibleFeaturesNow()
{
    // Without a signed-in user the registry gets a null pointer and decides what is visible then.
    // The pointer refers to the controller's own value and is used for this call only.
    const auto &me = core::AuthController::instance().me();
    return core::FeatureRegistry::visibleFor(me ? &*me : nullptr,
                                             core::FeaturesController::instance().featureSet());
}

FeatureKit &FeatureKit::instance()
{
    // Created on first use and never deleted, so it stays valid while other static objects are
    // destroyed at exit.
    static auto *kit = new FeatureKit;
    return *kit;
}

FeatureKit *FeatureKit::create(QQmlEngine *, QJSEngine *)
{
    return core::qmlSingleton<FeatureKit>();
}

void FeatureKit::openFeature(const QString &key)
{
    core::SafeGoRouter *router = core::VeltoOneAppState::instance().router();
    if (!router)
        return;
    // The key is looked up among the features visible at this moment, so one that is unknown or no
    // longer allowed opens nothing, without any message.
    for (const core::AppFeature &feature : visibleFeaturesNow()) {
        if (feature.key == key) {
            core::openFeature(feature, *router);
            return;
        }
    }
}

void FeatureKit::push(const QString &location)
{
    if (core::SafeGoRouter *router = core::VeltoOneAppState::instance().router())
        router->push(location);
}

void FeatureKit::switchTab(const QString &location)
{
    if (core::SafeGoRouter *router = core::VeltoOneAppState::instance().router())
        router->go(location);
}

void FeatureKit::recordUse(const QString &key)
{
    core::FeatureUsage::instance().record(key);
}

double FeatureKit::labelSize(const QString &text, const QFont &font, double width) const
{
    // Measured at ten times the label's 11.5 pixels: a whole pixel size, and widths grow
    // linearly with the size.
    QFont large = font;
    // An advance of 920 measured here therefore stands for 92 pixels at the label's base size.
    large.setPixelSize(115);
    const QFontMetricsF metrics(large);
    double widest = 0;
    // Words are measured one by one because the size only has to let the widest of them fit, not
    // the whole label. Blank text leaves the width at 0 and so keeps the base size.
    for (const QString &word : text.split(QChar(u' '), Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word.trimmed()) / 10.0);
    return tileLabelSize(widest, width);
}

QString FeatureKit::accessibleName(const QString &label, int count) const
{
    return tileAccessibleName(label, count);
}

} // namespace velto::home

#include "moc_feature_kit.cpp"
