/*
 * Keeps a count and a last-use time per feature key and ranks features by them. The counts live in
 * one map that ensureLoaded fills from the preferences and record changes and writes back as a
 * whole. score and sort only read that map and do not load it, so ensureLoaded must have run first
 * or features rank by weight alone.
 */
#include "core/features/feature_usage.h"

#include "core/clock.h"
#include "core/features/feature_registry.h"
#include "core/json.h"
#include "core/json_parse.h"
#include "core/prefs.h"
#include "core/qml_singleton.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

Q_LOGGING_CATEGORY(lcFeatureUsage, "velto.features.usage")

constexpr double kDayMs = 86'400'000.0;

QString usageKey()
{
    return QString::fromLatin1(FeatureUsage::kPrefKey);
}

} // namespace

FeatureUsage &FeatureUsage::instance()
{
    static auto *usage = new FeatureUsage;
    return *usage;
}

FeatureUsage *FeatureUsage::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingleton<FeatureUsage>();
}

void FeatureUsage::ensureLoaded()
{
    if (m_loaded)
        return;
    // Set before the read, so a missing, malformed or failing store is not tried again on later
    // calls.
    m_loaded = true;
    try {
        const auto stored = Prefs::instance().text(usageKey());
        if (!stored)
            return;
        const Json map = parseJsonText(*stored);
        if (!map.is_object())
            return;
        QHash<QString, Entry> counts;
        for (const auto &[key, value] : map.items()) {
            // Any entry of another shape makes the whole history unusable for this process.
            if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() ||
                !value[1].is_number_integer())
                return;
            counts.insert(QString::fromStdString(key),
                          Entry{value[0].get<qint64>(), value[1].get<qint64>()});
        }
        // The map is replaced only after every entry has passed the check, so a half-read history
        // is never seen.
        m_counts = std::move(counts);
        ++m_revision;
        Q_EMIT revisionChanged();
    } catch (const std::exception &e) {
        qCDebug(lcFeatureUsage) << "usage history not read:" << e.what();
    }
}

void FeatureUsage::record(const QString &key)
{
    if (key.isEmpty())
        return;
    // write stores the whole map, so the older history has to be in memory before this use is
    // added. The revision stays as it is here, so lists bound to it do not reorder on a use.
    ensureLoaded();
    const qint64 now = Clock::instance().now().toMSecsSinceEpoch();
    Entry &entry = m_counts[key];
    entry.count += 1;
    entry.lastMs = now;
    write();
}

void FeatureUsage::write() const
{
    try {
        Json map = Json::object();
        for (auto it = m_counts.cbegin(); it != m_counts.cend(); ++it)
            map[it.key().toStdString()] = Json::array({it->count, it->lastMs});
        Prefs::instance().setText(usageKey(), QString::fromStdString(map.dump()));
    } catch (const std::exception &e) {
        qCDebug(lcFeatureUsage) << "usage history not written:" << e.what();
    }
}

double FeatureUsage::score(const AppFeature &feature) const
{
    const auto it = m_counts.constFind(feature.key);
    if (it == m_counts.cend())
        return feature.weight;
    const double days = double(Clock::instance().now().toMSecsSinceEpoch() - it->lastMs) / kDayMs;
    const double recency = std::max(0.0, 14.0 - days);
    // With weight 10, 3 uses and the last one 4 days ago this gives 10 + 14 * log2(4) + 1.2 * 10 =
    // 50. The logarithm flattens heavy use, and the recency part is gone after 14 days.
    return feature.weight + 14.0 * std::log2(double(it->count) + 1.0) + 1.2 * recency;
}

std::vector<AppFeature> FeatureUsage::sort(std::vector<AppFeature> features) const
{
    // Each score is computed once up front, so the passing of time cannot change a comparison
    // during the sort. Sorting indexes lets each feature be moved exactly once afterwards.
    std::vector<std::pair<double, std::size_t>> order;
    order.reserve(features.size());
    for (std::size_t i = 0; i < features.size(); ++i)
        order.emplace_back(score(features[i]), i);
    std::stable_sort(order.begin(), order.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    std::vector<AppFeature> sorted;
    sorted.reserve(features.size());
    for (const auto &entry : order)
        sorted.push_back(std::move(features[entry.second]));
    return sorted;
}

void FeatureUsage::resetForTest()
{
    // The revision is not reset, so the next successful load still gives it a new value.
    m_counts.clear();
    m_loaded = false;
}

} // namespace velto::core

#include "moc_feature_usage.cpp"
