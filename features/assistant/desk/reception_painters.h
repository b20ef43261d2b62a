#pragma once

#include "features/assistant/desk/reception_backdrop.h"

#include <QColor>
#include <QQuickItem>
#include <QSizeF>
#include <QtQmlIntegration/qqmlintegration.h>

#include <initializer_list>
#include <vector>

class QPainter;

namespace velto::assistant {

// The room's layers, back to front; each moves sideways by its depth times the parallax.
enum class ReceptionLayer { Wall, Slats, BackOffice, Lamps, Floor, Glass, Desk };
// Behind the characters, and in front of them.
inline constexpr std::initializer_list<ReceptionLayer> kLobbyLayers = {
    ReceptionLayer::Wall, ReceptionLayer::Slats, ReceptionLayer::BackOffice, ReceptionLayer::Lamps,
    ReceptionLayer::Floor};
inline constexpr std::initializer_list<ReceptionLayer> kDeskLayers = {ReceptionLayer::Glass,
                                                                      ReceptionLayer::Desk};

// One layer as it stands with no parallax; accent is the desk's lit edge.
void paintReceptionLayer(QPainter &p, ReceptionLayer layer, QSizeF size, const QColor &accent,
                         bool dark);
// How far the layer moves for one pixel of parallax: 0 for the wall and floor, 1 for the desk.
[[nodiscard]] double receptionLayerDepth(ReceptionLayer layer);

// The room behind the characters: wall and slats, the glass-walled back office, lamps, floor.
void paintLobby(QPainter &p, QSizeF size, double parallax, bool dark);
// Over the characters: the glass's reflections and mullions, and the reception desk.
void paintReceptionDesk(QPainter &p, QSizeF size, double parallax, const QColor &accent, bool dark);

// The lobby or the desk on screen. Its layers are painted (on Qt's global pool, away from the
// window's and the render thread) only when the size, the theme or the accent change; the
// parallax only moves them, so the sway costs no painting and no texture upload.
class ReceptionLayersView : public QQuickItem
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(double parallax READ parallax WRITE setParallax NOTIFY changed)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY changed)

public:
    [[nodiscard]] double parallax() const { return m_parallax; }
    void setParallax(double parallax);
    [[nodiscard]] bool dark() const { return m_dark; }
    void setDark(bool dark);
    // How many times the layers were painted (for tests and benchmarks).
    [[nodiscard]] int builds() const { return m_builds; }

Q_SIGNALS:
    void changed();

protected:
    ReceptionLayersView(std::initializer_list<ReceptionLayer> layers, QQuickItem *parent);
    void setAccentInput(const QColor &accent);
    [[nodiscard]] QColor accentInput() const { return m_accent; }

    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void rebuild();

    std::initializer_list<ReceptionLayer> m_for;
    double m_parallax = 0;
    bool m_dark = false;
    QColor m_accent;
    std::vector<ReceptionBackdrop::Layer> m_layers;
    double m_dpr = 1;
    bool m_newLayers = false;
    bool m_building = false;
    bool m_stale = false;
    int m_builds = 0;
};

class LobbyView : public ReceptionLayersView
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit LobbyView(QQuickItem *parent = nullptr);
};

class DeskView : public ReceptionLayersView
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor accent READ accent WRITE setAccent NOTIFY changed)

public:
    explicit DeskView(QQuickItem *parent = nullptr);
    [[nodiscard]] QColor accent() const { return accentInput(); }
    void setAccent(const QColor &accent) { setAccentInput(accent); }
};

} // namespace velto::assistant
