#pragma once

#include "features/studio/retouch.h"
#include "features/studio/studio_canvas.h"

#include <QCoroTask>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace velto::studio {

// "Retus": blur, erase or restore parts of the photo with a brush on a preview of at most
// 1600 px, zoomed and panned with two fingers; "Terapkan" replays the strokes on the full photo.
class RetouchToolState : public StudioPaintSource
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    // "blur", "erase" or "restore".
    Q_PROPERTY(QString mode READ modeName WRITE setModeName NOTIFY changed)
    Q_PROPERTY(double brushSize READ brushSize WRITE setBrushSize NOTIFY changed)
    Q_PROPERTY(double softness READ softness WRITE setSoftness NOTIFY changed)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY changed)
    Q_PROPERTY(bool canRedo READ canRedo NOTIFY changed)
    Q_PROPERTY(double zoom READ zoom NOTIFY viewChanged)
    Q_PROPERTY(QPointF pan READ pan NOTIFY viewChanged)
    Q_PROPERTY(QRectF pictureRect READ pictureRect NOTIFY viewChanged)
    Q_PROPERTY(bool ringVisible READ ringVisible NOTIFY viewChanged)
    Q_PROPERTY(QPointF ring READ ring NOTIFY viewChanged)

public:
    explicit RetouchToolState(QObject *parent = nullptr);

    void start(QImage source);
    [[nodiscard]] const QImage &result() const { return m_result; }
    [[nodiscard]] bool erased() const { return m_erased; }
    [[nodiscard]] const QList<RetouchStroke> &strokes() const { return m_strokes; }

    [[nodiscard]] bool loading() const { return m_preview.isNull(); }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] QString modeName() const;
    void setModeName(const QString &mode);
    [[nodiscard]] double brushSize() const { return m_brushSize; }
    void setBrushSize(double size);
    [[nodiscard]] double softness() const { return m_softness; }
    void setSoftness(double softness);
    [[nodiscard]] bool canUndo() const { return !m_strokes.isEmpty(); }
    [[nodiscard]] bool canRedo() const { return !m_redo.isEmpty(); }
    [[nodiscard]] double zoom() const { return m_zoom; }
    [[nodiscard]] QPointF pan() const { return m_pan; }
    [[nodiscard]] QRectF pictureRect() const { return m_rect; }
    [[nodiscard]] bool ringVisible() const { return m_ring.has_value(); }
    [[nodiscard]] QPointF ring() const { return m_ring.value_or(QPointF()); }

    // The editing area was laid out at this size.
    Q_INVOKABLE void layout(double width, double height);
    // A screen point of the editing area in picture-relative coordinates; none before layout.
    [[nodiscard]] std::optional<QPointF> toImage(const QPointF &p) const;
    // Gestures: pointers on the screen, their focal point and, for two fingers, the scale since
    // the gesture began.
    Q_INVOKABLE void gestureStart(int pointers, QPointF focal);
    Q_INVOKABLE void gestureUpdate(int pointers, QPointF focal, double scale);
    Q_INVOKABLE void gestureEnd(int pointersLeft);
    Q_INVOKABLE void fitToScreen();
    Q_INVOKABLE void undo();
    Q_INVOKABLE void redo();
    Q_INVOKABLE void apply();

    [[nodiscard]] QSizeF paintSize(int variant) const override;
    void paintInto(QPainter &painter, const QSizeF &size, int variant) const override;

Q_SIGNALS:
    void changed();
    void viewChanged();
    void toast(const QString &text, bool bad);
    void closed(bool applied);

private:
    QCoro::Task<> load(QImage source);
    QCoro::Task<> render();
    // onlyLastGrew: points were added to the stroke under the finger, the strokes before it
    // stayed as they were.
    void strokesChanged(bool onlyLastGrew = false);

    QImage m_source;
    QImage m_preview;
    QImage m_blurred;
    QImage m_result;
    bool m_erased = false;
    QList<RetouchStroke> m_strokes;
    QList<RetouchStroke> m_redo;
    RetouchMode m_mode = RetouchMode::Blur;
    double m_brushSize = 0.06;
    double m_softness = 0.5;
    bool m_busy = false;
    bool m_drawing = false; // the last stroke is still under the finger
    double m_zoom = 1;
    QPointF m_pan;
    double m_startZoom = 1;
    QPointF m_startPan;
    QPointF m_startFocal;
    bool m_pinching = false;
    QRectF m_rect;
    std::optional<QPointF> m_ring;
    // The strokes before the one under the finger, composed once per stroke so that drawing it
    // does not compose every earlier stroke again on each move.
    mutable QImage m_settled;
    mutable qsizetype m_settledCount = -1;
};

} // namespace velto::studio
