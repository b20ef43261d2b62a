#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <memory>
#include <optional>
#include <utility>

namespace velto::maps {

// The four looks a map view can show, in this order.
enum class MapLayerStyle { Standard, Light, Bright, Dark };

inline constexpr MapLayerStyle kMapLayerStyles[] = {MapLayerStyle::Standard, MapLayerStyle::Light,
                                                    MapLayerStyle::Bright, MapLayerStyle::Dark};

// "standard", "light", "bright" or "dark": the key in the configured styles and the stored
// choice of the map screen.
[[nodiscard]] QString styleName(MapLayerStyle style);
[[nodiscard]] QString styleLabel(MapLayerStyle style);
[[nodiscard]] QString styleIcon(MapLayerStyle style);
// The public style document that serves when the configuration names none.
[[nodiscard]] QString builtInStyleUrl(MapLayerStyle style);
// The style named so, if any.
[[nodiscard]] std::optional<MapLayerStyle> styleNamed(const QString &name);
// The address the process configuration gives the style.
[[nodiscard]] QString styleUrl(MapLayerStyle style);

// The map configuration the server hands out: style addresses, attribution and routing
// profiles. A copy is kept under "maps.config.v1" so that the next start has it at once, and the
// preferred style server is probed before it is trusted. Never reports an error.
class MapConfig final : public QObject
{
    Q_OBJECT

public:
    static constexpr auto kStoreKey = u"maps.config.v1";

    static MapConfig &instance();
    // Replaces what instance() returns (tests); nullptr restores the process configuration.
    static void setInstance(MapConfig *config);

    MapConfig();
    ~MapConfig() override;

    [[nodiscard]] const QList<std::pair<QString, QString>> &styles() const { return m_styles; }
    [[nodiscard]] const std::optional<QString> &attribution() const { return m_attribution; }
    [[nodiscard]] const QStringList &profiles() const { return m_profiles; }
    [[nodiscard]] QString styleUrl(MapLayerStyle style) const;

    // The one shared load, started when none runs or succeeded; completes without an error.
    QCoro::Task<> ensureLoaded();

    // How long the fetch and each probe may take (tests shorten them).
    std::chrono::milliseconds fetchLimit{8'000};
    std::chrono::milliseconds probeLimit{4'000};

    // The style entries of value worth keeping: https addresses (plain http only on this
    // machine's loopback), in the object's order.
    [[nodiscard]] static QList<std::pair<QString, QString>> stringMap(const core::Json &value);
    // Whether address answers 200 with a style document (its quoted "layers" key).
    QCoro::Task<bool> reachable(QString address) const;

Q_SIGNALS:
    void changed();

private:
    struct Load;
    QCoro::Task<> load(std::shared_ptr<Load> shared);
    // Throws when "profiles" is present but not a list, after styles and attribution were set.
    void apply(const core::Json &map);

    QList<std::pair<QString, QString>> m_styles;
    std::optional<QString> m_attribution;
    QStringList m_profiles{QStringLiteral("driving"), QStringLiteral("walking"),
                           QStringLiteral("cycling")};
    std::shared_ptr<Load> m_load;
};

} // namespace velto::maps
