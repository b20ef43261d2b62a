#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QSizeF>

#include <initializer_list>
#include <vector>

class QPainter;

namespace velto::assistant {

enum class ReceptionLayer;

// The room's layers painted once for a size, theme and accent and then only moved by the
// parallax: the room stands still while the characters breathe, so a frame copies the layers
// instead of painting their gradients and paths again.
class ReceptionBackdrop
{
public:
    // The layers at the parallax, each moved by its depth; rebuilt when the size, the device's
    // pixel ratio, the theme, the accent or the layers change.
    void paint(QPainter &p, std::initializer_list<ReceptionLayer> layers, QSizeF size,
               double parallax, const QColor &accent, bool dark);

    // How far a layer may move either way: the sway and the drag together.
    static constexpr double kReach = 24;

    struct Layer
    {
        ReceptionLayer layer;
        QImage image;   // only the rows the layer paints on, kReach wider on either side
        double top = 0; // where those rows start
    };

    // The layers painted at no parallax for a size, device pixel ratio, accent and theme.
    [[nodiscard]] static std::vector<Layer> build(std::initializer_list<ReceptionLayer> layers,
                                                  QSizeF size, double dpr, const QColor &accent,
                                                  bool dark);
    // Where a layer's image stands at the parallax: whole device pixels, so the copy stays a
    // plain blit and the edges stay sharp.
    [[nodiscard]] static QPointF placeOf(const Layer &layer, double parallax, double dpr);

private:
    std::vector<Layer> m_layers;
    std::vector<ReceptionLayer> m_for;
    QSizeF m_size;
    double m_dpr = 0;
    QColor m_accent;
    bool m_dark = false;
};

} // namespace velto::assistant
