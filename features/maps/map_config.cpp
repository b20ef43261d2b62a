/*
 * Names the four map looks and settles which style addresses, attribution and routing profiles the
 * maps use. Callers of ensureLoaded share one load, which applies the copy in the preferences
 * first, then fetches the server's configuration, probes a style address and stores the outcome.
 * The copy and the fetched answer both go through apply, which updates the members and emits
 * changed; styleUrl reads them and falls back to a built-in address for a look that has none. A
 * failed load is logged and forgotten, so the next ensureLoaded starts another.
 */
#include "features/maps/map_config.h"

#include "core/api/bounded_read.h"
#include "core/api/redirect_guard.h"
#include "core/async.h"
#include "core/json_parse.h"
#include "core/prefs.h"
#include "features/maps/geo_api.h"

#include <QCoroNetworkReply>
#include <QCoroSignal>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <exception>

using namespace Qt::Literals::StringLiterals;

Q_LOGGING_CATEGORY(lcMaps, "velto.maps")

namespace velto::maps {

namespace {

MapConfig *g_configOverride = nullptr;

// A style document is small; anything far bigger is not one.
constexpr qint64 kMaxStyleBytes = 4 * 1024 * 1024;

// Where the built-in styles live: a public vector-tile style service.
constexpr auto kBuiltInStyleBase = u"https://tiles.openfreemap.org/styles/";

// A style address the program may fetch: https, or plain http to this machine's loopback.
bool acceptableStyleAddress(const QString &address)
{
    if (!address.startsWith(u"http"))
        return false;
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == u"https")
        return true;
    if (url.scheme() != u"http")
        return false;
    const QHostAddress host(url.host());
    return url.host() == u"localhost" || (!host.isNull() && host.isLoopback());
}

} // namespace

// The one running or finished load that callers share.
struct MapConfig::Load : QObject
{
    // Set before the object name changes, so a caller that comes after the end does not wait for a
    // signal that has already gone.
    bool finished = false;
};

QString styleName(MapLayerStyle style)
{
    switch (style) {
    case MapLayerStyle::Standard:
        return u"standard"_s;
    case MapLayerStyle::Light:
        return u"light"_s;
    case MapLayerStyle::Bright:
        return u"bright"_s;
    case MapLayerStyle::Dark:
        return u"dark"_s;
    }
    return u"standard"_s;
}

QString styleLabel(MapLayerStyle style)
{
    switch (style) {
    case MapLayerStyle::Standard:
        return u"Standar"_s;
    case MapLayerStyle::Light:
        return u"Terang"_s;
    case MapLayerStyle::Bright:
        return u"Cerah"_s;
    case MapLayerStyle::Dark:
        return u"Gelap"_s;
    }
    return u"Standar"_s;
}

QString styleIcon(MapLayerStyle style)
{
    switch (style) {
    case MapLayerStyle::Standard:
        return u"map"_s;
    case MapLayerStyle::Light:
        return u"light_mode"_s;
    case MapLayerStyle::Bright:
        return u"wb_sunny"_s;
    case MapLayerStyle::Dark:
        return u"dark_mode"_s;
    }
    return u"map"_s;
}

QString builtInStyleUrl(MapLayerStyle style)
{
    const QString base = QString::fromUtf16(kBuiltInStyleBase);
    switch (style) {
    case MapLayerStyle::Standard:
        return base + u"liberty"_s;
    case MapLayerStyle::Light:
        return base + u"positron"_s;
    case MapLayerStyle::Bright:
        return base + u"bright"_s;
    case MapLayerStyle::Dark:
        return base + u"dark"_s;
    }
    return base + u"liberty"_s;
}

// Goes back through styleName, so the two cannot drift apart. The match is exact: "dark" gives
// Dark, "Dark" gives nothing.
std::optional<MapLayerStyle> styleNamed(const QString &name)
{
    for (const MapLayerStyle style : kMapLayerStyles) {
        if (styleName(style) == name)
            return style;
    }
    return std::nullopt;
}

QString styleUrl(MapLayerStyle style)
{
    return MapConfig::instance().styleUrl(style);
}

MapConfig &MapConfig::instance()
{
    if (g_configOverride)
        return *g_configOverride;
    static auto *config = new MapConfig();
    return *config;
}

void MapConfig::setInstance(MapConfig *config)
{
    g_configOverride = config;
}

MapConfig::MapConfig() = default;
MapConfig::~MapConfig() = default;

QString MapConfig::styleUrl(MapLayerStyle style) const
{
    const QString name = styleName(style);
    for (const auto &[key, address] : m_styles) {
        if (key == name)
            return address;
    }
    return builtInStyleUrl(style);
}

// Entries are dropped one by one: a number under "light" and an https address under "dark" yield
// one pair. Anything but an object yields an empty list, which callers read as nothing configured.
QList<std::pair<QString, QString>> MapConfig::stringMap(const core::Json &value)
{
    QList<std::pair<QString, QString>> out;
    if (!value.is_object())
        return out;
    for (const auto &[key, entry] : value.items()) {
        if (!entry.is_string())
            continue;
        const QString address = QString::fromStdString(entry.get<std::string>());
        if (acceptableStyleAddress(address))
            out.append({QString::fromStdString(key), address});
    }
    return out;
}

QCoro::Task<bool> MapConfig::reachable(QString address) const
{
    // Its own client: the style server is not ours and never sees the user's token.
    QNetworkAccessManager network;
    network.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    network.setTransferTimeout(static_cast<int>(probeLimit.count()));
    QNetworkRequest request{QUrl(address)};
    request.setTransferTimeout(static_cast<int>(probeLimit.count()));
    const core::api::OwnedReply reply = core::api::ownReply(network.get(request));
    core::api::BoundedRead body(*reply, kMaxStyleBytes);
    // The transfer timeout counts only time without progress, so a reply that trickles in could
    // outlast it. This wait is the overall limit: 8 s with the default probe limit of 4 s.
    co_await qCoro(reply.get()).waitForFinished(probeLimit * 2);
    body.take();
    if (!reply->isFinished()) {
        reply->abort();
        co_return false;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status != 200 || body.tooLarge())
        co_return false;
    co_return body.body().contains("\"layers\"");
}

void MapConfig::apply(const core::Json &map)
{
    // An empty result, from a missing key or from entries that were all refused, leaves the styles
    // in use untouched.
    const auto filtered = stringMap(map.is_object() ? map.value("styles", core::Json()) : map);
    if (!filtered.isEmpty())
        m_styles = filtered;
    const auto attribution = map.find("attribution");
    // Unlike the styles, the attribution does not survive a map without one: missing, null and
    // empty text all clear it. Another JSON type is kept as its text, so 5 becomes "5".
    m_attribution.reset();
    if (attribution != map.end() && attribution->is_string() &&
        !attribution->get<std::string>().empty())
        m_attribution = QString::fromStdString(attribution->get<std::string>());
    else if (attribution != map.end() && !attribution->is_null() && !attribution->is_string())
        m_attribution = QString::fromStdString(attribution->dump());
    // Sent before the profiles are read, so listeners learn of new styles and attribution even
    // when the profiles make this throw.
    Q_EMIT changed();
    const auto profiles = map.find("profiles");
    if (profiles == map.end())
        return;
    if (!profiles->is_array())
        throw std::invalid_argument("profiles is not a list");
    QStringList names;
    for (const core::Json &entry : *profiles) {
        // Null needs its own test below because its dump is the text null, which is not empty. A
        // list of "driving", "" and null gives one name; a list that gives none keeps the present
        // profiles.
        QString name = entry.is_string() ? QString::fromStdString(entry.get<std::string>())
                                         : QString::fromStdString(entry.dump());
        if (!name.isEmpty() && !entry.is_null())
            names.append(name);
    }
    if (!names.isEmpty())
        m_profiles = names;
}

// While m_load is set, callers join that load; after a success it stays set and later calls return
// at once.
QCoro::Task<> MapConfig::ensureLoaded()
{
    std::shared_ptr<Load> shared = m_load;
    if (!shared) {
        shared = std::make_shared<Load>();
        // Set before the coroutine starts, since load compares m_load with its own holder when it
        // fails. The local copy keeps the holder alive after that reset.
        m_load = shared;
        core::detach(load(shared), lcMaps(), "map configuration");
    }
    if (!shared->finished)
        co_await qCoro(shared.get(), &QObject::objectNameChanged);
}

QCoro::Task<> MapConfig::load(std::shared_ptr<Load> shared)
{
    // The object can go while this coroutine is suspended, so self is tested after each wait
    // before a member is touched.
    QPointer<MapConfig> self(this);
    core::Prefs &prefs = core::Prefs::instance();
    try {
        if (const auto stored = prefs.text(QString::fromUtf16(kStoreKey))) {
            const core::Json copy = core::parseJsonOrThrow(stored->toUtf8());
            if (copy.is_object())
                apply(copy);
        }
    } catch (const std::exception &) {
        // A broken stored copy is skipped; the fetch below replaces it.
    }
    bool failed = false;
    try {
        // The fetch runs on; a late answer after the limit is dropped with its holder.
        struct Fetch : QObject
        {
            std::optional<core::Json> answer;
            std::exception_ptr error;
        };
        auto fetch = std::make_shared<Fetch>();
        // The holder comes in as a parameter because a coroutine keeps its parameters, but not a
        // lambda's captures once the lambda is gone.
        auto run = [](std::shared_ptr<Fetch> fetch) -> QCoro::Task<> {
            try {
                fetch->answer = co_await GeoApi::instance().config();
            } catch (...) {
                fetch->error = std::current_exception();
            }
            fetch->setObjectName(u"done"_s);
        };
        core::detach(run(fetch), lcMaps(), "map configuration fetch");
        if (fetch->objectName().isEmpty())
            co_await qCoro(fetch.get(), &QObject::objectNameChanged, fetchLimit);
        // Throwing instead of returning leads to the common end below, which must run so that
        // waiting callers are released.
        if (!self)
            throw std::runtime_error("map configuration gone");
        if (fetch->error)
            std::rethrow_exception(fetch->error);
        if (!fetch->answer)
            throw std::runtime_error("map configuration timed out");
        const core::Json &reply = *fetch->answer;
        core::Json stored = core::Json::object();
        stored["attribution"] =
            reply.is_object() ? reply.value("attribution", core::Json()) : core::Json();
        stored["profiles"] =
            reply.is_object() ? reply.value("profiles", core::Json()) : core::Json();
        const auto styles =
            stringMap(reply.is_object() ? reply.value("styles", core::Json()) : core::Json());
        const auto fallback = stringMap(
            reply.is_object() ? reply.value("fallbackStyles", core::Json()) : core::Json());
        auto toJson = [](const QList<std::pair<QString, QString>> &map) {
            core::Json object = core::Json::object();
            for (const auto &[key, address] : map)
                object[key.toStdString()] = address.toStdString();
            return object;
        };
        if (!styles.isEmpty()) {
            // Only the first address is probed and stands for the whole set, so four styles cost
            // one request.
            const QString first = styles.first().second;
            const bool ok = co_await reachable(first);
            if (!self)
                throw std::runtime_error("map configuration gone");
            // The two sets are not mixed: either all styles or all fallback ones are stored. With
            // no fallback after a failed probe, no styles key is written and apply keeps the
            // styles in use.
            if (ok) {
                stored["styles"] = toJson(styles);
            } else if (!fallback.isEmpty()) {
                stored["styles"] = toJson(fallback);
                stored["attribution"] = nullptr;
            }
        } else if (!fallback.isEmpty()) {
            stored["styles"] = toJson(fallback);
            stored["attribution"] = nullptr;
        }
        apply(stored);
        // Written after apply, so an answer that makes apply throw does not replace the stored
        // copy.
        prefs.setText(QString::fromUtf16(kStoreKey), QString::fromStdString(stored.dump()));
    } catch (const std::exception &error) {
        qCWarning(lcMaps) << "map configuration not loaded:" << error.what();
        failed = true;
    }
    if (self && failed && self->m_load == shared)
        self->m_load.reset();
    // Callers waiting for this load go on, whatever became of it.
    shared->finished = true;
    // The name change is the signal that callers await; they hold the holder themselves, so this
    // also works when the MapConfig is gone.
    shared->setObjectName(u"done"_s);
}

} // namespace velto::maps
