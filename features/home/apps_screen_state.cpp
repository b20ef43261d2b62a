/*
 * Builds the apps screen's content from the features the user can see now: category chips, one
 * section of tiles per category, and separate rows for features with their own icon address. The
 * category choice and the search text are the filter state; changing either, the sign-in state or
 * the feature set leads to rebuild, which recomputes the lists as a whole. refresh asks the server
 * for features and then the user's data, and shows a busy flag meanwhile.
 */
#include "features/home/apps_screen_state.h"

#include "core/async.h"
#include "core/auth/auth_controller.h"
#include "core/features/feature_registry.h"
#include "core/features/feature_usage.h"
#include "core/features/features_controller.h"
#include "features/home/feature_kit.h"
#include "features/home/feature_tiles.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QUrl>

#include <map>

using namespace Qt::Literals::StringLiterals;

namespace velto::home {
namespace {

Q_LOGGING_CATEGORY(lcApps, "velto.home.apps")

QVariantMap appsCategoryOf(const core::FeatureCategoryInfo &info)
{
    return {
        {u"name"_s, info.key},
        {u"label"_s, info.label},
        {u"chipLabel"_s, info.chipLabel},
        {u"glyph"_s, categoryGlyph(info.category)},
        {u"colorLight"_s, info.light},
        {u"colorDark"_s, info.dark},
    };
}

} // namespace

AppsScreenState::AppsScreenState(QObject *parent) : QObject(parent)
{
    connect(&core::AuthController::instance(), &core::AuthController::stateChanged, this,
            &AppsScreenState::rebuild);
    connect(&core::FeaturesController::instance(), &core::FeaturesController::featureSetChanged,
            this, &AppsScreenState::rebuild);
    core::FeatureUsage::instance().ensureLoaded();
    rebuild();
}

// Replaces both filters at once. A category key that matches nothing leaves the screen unfiltered
// by category.
void AppsScreenState::start(const QString &category, const QString &query)
{
    m_category.reset();
    for (const core::FeatureCategoryInfo &info : core::FeatureRegistry::categories()) {
        if (info.key == category)
            m_category = info.category;
    }
    m_query = query.trimmed();
    rebuild();
}

QString AppsScreenState::category() const
{
    return m_category ? core::FeatureRegistry::categoryInfo(*m_category).key : QString();
}

void AppsScreenState::setQuery(const QString &text)
{
    // Compares trimmed texts, so typing a blank after "cat" rebuilds nothing.
    const QString query = text.trimmed();
    if (query == m_query)
        return;
    m_query = query;
    rebuild();
}

void AppsScreenState::toggleCategory(const QString &name)
{
    std::optional<core::FeatureCategory> chosen;
    for (const core::FeatureCategoryInfo &info : core::FeatureRegistry::categories()) {
        if (info.key == name)
            chosen = info.category;
    }
    // Choosing the active category again clears it, and so does an unknown name, which leaves
    // chosen empty.
    m_category = (chosen && chosen == m_category) ? std::nullopt : chosen;
    rebuild();
}

bool AppsScreenState::loading() const
{
    const auto &set = core::FeaturesController::instance().featureSet();
    // True only while there is nothing to show: features already visible, or a set that came from
    // the server, keep the screen in place during a later load.
    return set.loading && !set.fromServer && visibleFeaturesNow().empty();
}

QString AppsScreenState::searchEverywhereLabel() const
{
    return m_query.isEmpty() ? QString() : u"Cari \""_s + m_query + u"\" di semua tempat"_s;
}

// Opens the global search with the current text: "R&D" becomes "/search?q=R%26D". An empty text
// does nothing.
void AppsScreenState::searchEverywhere()
{
    if (m_query.isEmpty())
        return;
    // Percent-encoded as one query value: "&", "=", "+" and "#" in the text stay text.
    FeatureKit::instance().push(u"/search?q="_s +
                                QString::fromLatin1(QUrl::toPercentEncoding(m_query)));
}

void AppsScreenState::rebuild()
{
    const std::vector<core::AppFeature> visible = visibleFeaturesNow();
    std::map<int, std::vector<core::AppFeature>> grid;
    std::vector<core::AppFeature> web;
    QSet<int> chipCategories;
    for (const core::AppFeature &feature : visible) {
        // Chips are collected before the filters apply, so they do not vanish while the user types
        // or picks a category. Features with an icon address add no chip, as they belong to no
        // section.
        if (feature.iconUrl.isEmpty())
            chipCategories.insert(int(feature.category));
        if (!feature.matches(m_query) || (m_category && feature.category != *m_category))
            continue;
        if (feature.iconUrl.isEmpty())
            grid[int(feature.category)].push_back(feature);
        else
            web.push_back(feature);
    }
    QVariantList chips;
    m_sections.clear();
    // The registry's order sets the order of chips and sections, not the map's. A category whose
    // features were all filtered out keeps its chip but gets no section.
    for (const core::FeatureCategoryInfo &info : core::FeatureRegistry::categories()) {
        if (chipCategories.contains(int(info.category)))
            chips.append(appsCategoryOf(info));
        const auto it = grid.find(int(info.category));
        if (it == grid.end())
            continue;
        QVariantMap section = appsCategoryOf(info);
        section[u"count"_s] = int(it->second.size());
        section[u"tiles"_s] = tilesOf(it->second);
        m_sections.append(section);
    }
    m_webRows = tilesOf(web);
    // Chips have their own signal, sent only on a real difference, so a search that leaves them
    // alone does not make the view rebuild them.
    if (chips != m_chips) {
        m_chips = std::move(chips);
        Q_EMIT chipsChanged();
    }
    Q_EMIT changed();
}

void AppsScreenState::refresh()
{
    // A QCoro task runs at once up to its first suspension, so m_refreshing is already set when
    // refresh returns and a second pull is ignored.
    if (m_refreshing)
        return;
    core::detach(runRefresh(), lcApps(), "AppsScreen.refresh");
}

QCoro::Task<> AppsScreenState::runRefresh()
{
    // The coroutine does not keep this object alive, so no member may be touched after the awaits
    // until self has been tested.
    QPointer<AppsScreenState> self(this);
    m_refreshing = true;
    Q_EMIT changed();
    co_await core::FeaturesController::instance().refresh(true);
    co_await core::AuthController::instance().loadMe();
    if (!self)
        co_return;
    m_refreshing = false;
    Q_EMIT changed();
}

} // namespace velto::home

#include "moc_apps_screen_state.cpp"
