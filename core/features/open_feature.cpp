/*
 * Records the use of a feature, then tries its route and, failing that, its outside address.
 */
#include "core/features/open_feature.h"

#include "core/features/feature_registry.h"
#include "core/features/feature_usage.h"
#include "core/logging.h"
#include "core/router/safe_go_router.h"
#include "core/ui/external_links.h"

#include <QLoggingCategory>

namespace velto::core {

void openFeature(const AppFeature &feature, SafeGoRouter &router)
{
    // Counted before the outcome is known, so a feature that opens nothing still gains a use.
    FeatureUsage::instance().record(feature.key);
    if (const auto route = feature.route()) {
        if (feature.tab)
            router.go(*route);
        else
            router.push(*route);
        return;
    }
    if (feature.url.isEmpty())
        return;
    const LinkOutcome outcome = openExternal(feature.url);
    // Opening inside the program counts as success too; other outcomes are only logged.
    if (outcome != LinkOutcome::Opened && outcome != LinkOutcome::InApp)
        qCWarning(lcRouter) << "feature address not opened:" << feature.key;
}

} // namespace velto::core
