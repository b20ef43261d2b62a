#pragma once

#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QtQmlIntegration>

namespace velto::org {

// Pan and zoom of the organisation chart: a scale between 0.3 and 2.5 and a translation that
// lets the chart go at most 400 px past each edge of the viewport. It outlives the chart view
// (switching to the list and back keeps it).
class ChartView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double zoom READ zoom NOTIFY changed)
    Q_PROPERTY(double tx READ tx NOTIFY changed)
    Q_PROPERTY(double ty READ ty NOTIFY changed)
    // The viewport's size and the content's (the chart with its margin), both set by the view.
    Q_PROPERTY(QSizeF viewport READ viewport WRITE setViewport NOTIFY changed)
    Q_PROPERTY(QSizeF content READ content WRITE setContent NOTIFY changed)
    // The room around the chart inside the content.
    Q_PROPERTY(double margin READ margin CONSTANT)

public:
    static constexpr double kMinZoom = 0.3;
    static constexpr double kMaxZoom = 2.5;
    static constexpr double kOverscroll = 400;
    static constexpr double kMargin = 24;

    explicit ChartView(QObject *parent = nullptr);

    [[nodiscard]] static double margin() { return kMargin; }
    [[nodiscard]] double zoom() const { return m_zoom; }
    [[nodiscard]] double tx() const { return m_tx; }
    [[nodiscard]] double ty() const { return m_ty; }
    [[nodiscard]] QSizeF viewport() const { return m_viewport; }
    void setViewport(const QSizeF &size);
    [[nodiscard]] QSizeF content() const { return m_content; }
    void setContent(const QSizeF &size);

    // A drag by (dx, dy).
    Q_INVOKABLE void pan(double dx, double dy);
    // Zooms by factor keeping the viewport point (x, y) in place.
    Q_INVOKABLE void zoomAt(double factor, double x, double y);
    // Centres the card whose top-left is (x, y) in chart coordinates: half-way across and one
    // third down, at the current zoom kept between 0.6 and 1.4. Nothing before the viewport
    // has a size.
    Q_INVOKABLE void focusCard(double x, double y);

Q_SIGNALS:
    void changed();

private:
    void clampAndEmit();

    double m_zoom = 1;
    double m_tx = 0;
    double m_ty = 0;
    QSizeF m_viewport;
    QSizeF m_content;
};

} // namespace velto::org
