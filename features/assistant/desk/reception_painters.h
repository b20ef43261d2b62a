#pragma once

#include "features/assistant/desk/reception_backdrop.h"

#include <QColor>
#include <QQuickPaintedItem>
#include <QSizeF>
#include <QtQmlIntegration/qqmlintegration.h>

#include <initializer_list>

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

class LobbyView : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double parallax READ parallax WRITE setParallax NOTIFY changed)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY changed)

public:
    explicit LobbyView(QQuickItem *parent = nullptr);
    [[nodiscard]] double parallax() const { return m_parallax; }
    void setParallax(double parallax);
    [[nodiscard]] bool dark() const { return m_dark; }
    void setDark(bool dark);
    void paint(QPainter *painter) override;

Q_SIGNALS:
    void changed();

private:
    double m_parallax = 0;
    bool m_dark = false;
    ReceptionBackdrop m_backdrop;
};

class DeskView : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double parallax READ parallax WRITE setParallax NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent WRITE setAccent NOTIFY changed)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY changed)

public:
    explicit DeskView(QQuickItem *parent = nullptr);
    [[nodiscard]] double parallax() const { return m_parallax; }
    void setParallax(double parallax);
    [[nodiscard]] QColor accent() const { return m_accent; }
    void setAccent(const QColor &accent);
    [[nodiscard]] bool dark() const { return m_dark; }
    void setDark(bool dark);
    void paint(QPainter *painter) override;

Q_SIGNALS:
    void changed();

private:
    double m_parallax = 0;
    QColor m_accent;
    bool m_dark = false;
    ReceptionBackdrop m_backdrop;
};

} // namespace velto::assistant
