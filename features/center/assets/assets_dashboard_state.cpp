/*
 * Loads one dashboard answer and turns it into the maps and lists that the view reads. The
 * constructor starts the first load and reload() starts later ones; load() hands a good answer to
 * show(), which stores it and emits changed(). The getters for figures, bars and events work from
 * the stored answer at each call and are empty until there is one. A load that fails later leaves
 * the stored answer on screen.
 */
#include "features/center/assets/assets_dashboard_state.h"

#include "core/async.h"
#include "core/json_text.h"
#include "features/center/assets/asset_records.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

// This only declares the category; Q_LOGGING_CATEGORY must define lcAssets exactly once in the
// program for it to link.
Q_DECLARE_LOGGING_CATEGORY(lcAssets)

namespace velto::center::assets {
namespace {

// A count as the server sent it, "0" when missing.
QString sent(const Json &data, const char *key)
{
    return fmt::s(core::memberOf(data, key), u"0"_s);
}

// Anything but an array gives no bars. With categoryLabels the label is a code to look up,
// otherwise it is shown as sent.
QVariantList bars(const Json &rows, bool categoryLabels)
{
    QVariantList out;
    if (!rows.is_array())
        return out;
    for (const Json &row : rows) {
        const QString label = fmt::s(core::memberOf(row, "label"));
        // For locations, null and empty differ: null becomes "Tanpa lokasi", an empty string stays
        // blank. An empty category code stays blank too, without a look-up.
        const QString shown =
            categoryLabels ? (label.isEmpty() ? QString() : labelFor(categories(), label))
                           : (core::memberOf(row, "label").is_null() ? u"Tanpa lokasi"_s : label);
        // A value that yields no number counts as 0, so the row keeps its place among the bars.
        const double value = fmt::number(core::memberOf(row, "value")).value_or(0);
        // The figure beside the bar with thousands separators ("1.250").
        out.append(
            QVariantMap{{u"label"_s, shown}, {u"value"_s, value}, {u"text"_s, fmt::numFmt(value)}});
    }
    return out;
}

} // namespace

AssetsDashboardState::AssetsDashboardState(QObject *parent)
    : AssetsDashboardState(CenterApi::instance(), parent)
{}

AssetsDashboardState::AssetsDashboardState(CenterApi &api, QObject *parent)
    : QObject(parent), m_api(api)
{
    // QCoro tasks start at once, so load() already runs up to its first wait inside this
    // constructor; the members it uses must be initialised by then.
    reload();
}

AssetsDashboardState::~AssetsDashboardState() = default;

// Stored data wins over a failure. Without data, an empty failure map means "loading", so a
// failure shows only if its map has an entry.
QString AssetsDashboardState::phase() const
{
    if (m_data)
        return u"ready"_s;
    return m_failure.isEmpty() ? u"loading"_s : u"failed"_s;
}

QVariantMap AssetsDashboardState::hero() const
{
    if (!m_data)
        return {};
    const Json &d = *m_data;
    return {
        {u"total"_s, fmt::numFmt(fmt::number(core::memberOf(d, "total_assets")))},
        {u"figures"_s,
         QVariantList{
             QVariantMap{{u"label"_s, u"Tersedia"_s}, {u"value"_s, sent(d, "available_assets")}},
             QVariantMap{{u"label"_s, u"Dipinjam"_s}, {u"value"_s, sent(d, "assigned_assets")}},
             QVariantMap{{u"label"_s, u"Dikirim"_s}, {u"value"_s, sent(d, "in_transit_assets")}}}}};
}

QVariantList AssetsDashboardState::tiles() const
{
    if (!m_data)
        return {};
    const Json &d = *m_data;
    const auto tile = [&d](const char *label, const char *key, const char *icon, const char *tone) {
        return QVariantMap{{u"label"_s, QString::fromUtf8(label)},
                           {u"value"_s, sent(d, key)},
                           {u"icon"_s, QString::fromLatin1(icon)},
                           {u"tone"_s, QString::fromLatin1(tone)}};
    };
    return {tile("Perawatan", "maintenance_assets", "build_circle", "warn"),
            tile("Hilang", "lost_assets", "report_gmailerrorred", "bad"),
            tile("Jatuh tempo audit", "audit_due_assets", "fact_check", "info"),
            tile("Pengingat terlambat", "overdue_reminders", "notification_important", "accent")};
}

QVariantList AssetsDashboardState::byCategory() const
{
    return m_data ? bars(core::memberOf(*m_data, "by_category"), true) : QVariantList();
}

QVariantList AssetsDashboardState::byLocation() const
{
    return m_data ? bars(core::memberOf(*m_data, "by_location"), false) : QVariantList();
}

QVariantList AssetsDashboardState::recent() const
{
    QVariantList out;
    if (!m_data)
        return out;
    for (const Json &event : CenterApi::rows(core::memberOf(*m_data, "recent_events")))
        out.append(
            QVariantMap{{u"assetId"_s, fmt::s(core::memberOf(event, "asset_id"))},
                        {u"title"_s, eventLabel(fmt::s(core::memberOf(event, "event_type")))},
                        {u"subtitle"_s, fmt::s(core::memberOf(event, "note"))},
                        {u"meta"_s, fmt::fmtDateTime(fmt::s(core::memberOf(event, "event_at")))}});
    return out;
}

void AssetsDashboardState::reload()
{
    // load() sets m_loading before it first suspends, so a second call during a running request
    // ends here and no two loads overlap.
    if (m_loading)
        return;
    core::detach(load(), lcAssets(), "asset dashboard");
}

void AssetsDashboardState::show(const Json &answer)
{
    // Data and failure are both updated before the signal, because directly connected listeners
    // call the getters while it is being emitted.
    m_data = std::make_unique<Json>(answer);
    m_failure.clear();
    Q_EMIT changed();
}

QCoro::Task<> AssetsDashboardState::load()
{
    // The object can be destroyed while the request is awaited. The pointer then becomes null, and
    // no member may be touched after the wait until it has been checked.
    QPointer<AssetsDashboardState> self(this);
    m_loading = true;
    try {
        const Json answer = co_await m_api.obj(u"/assets/dashboard"_s);
        if (!self)
            co_return;
        m_loading = false;
        show(answer);
    } catch (...) {
        if (!self)
            co_return;
        m_loading = false;
        // Only a failure without data is kept. After a good load, a failed refresh leaves phase()
        // at "ready" and the failure map empty, though changed() still goes out.
        if (!m_data)
            m_failure = failureMap(std::current_exception());
        Q_EMIT changed();
    }
}

} // namespace velto::center::assets

#include "moc_assets_dashboard_state.cpp"
