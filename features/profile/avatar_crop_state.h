#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QImage>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::profile {

// "Atur foto profil": the photo under a round guide, moved, zoomed and turned until the square
// the viewport shows is the new profile photo, returned as a 720 × 720 JPEG.
class AvatarCropState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The photo's encoded bytes; setting them decodes the photo afresh.
    Q_PROPERTY(QByteArray source READ source WRITE setSource NOTIFY sourceChanged)
    // The photo has been decoded (gestures, "Putar" and "Pakai" work).
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY imageChanged)
    // A turn or the final crop is running.
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
    // The side of the square viewport, the zoom (1 to 6), the drawn photo's top-left corner
    // relative to the viewport and its drawn size, all in layout units.
    Q_PROPERTY(double side READ side NOTIFY geometryChanged)
    Q_PROPERTY(double scale READ scale NOTIFY geometryChanged)
    Q_PROPERTY(double offsetX READ offsetX NOTIFY geometryChanged)
    Q_PROPERTY(double offsetY READ offsetY NOTIFY geometryChanged)
    Q_PROPERTY(double drawnWidth READ drawnWidth NOTIFY geometryChanged)
    Q_PROPERTY(double drawnHeight READ drawnHeight NOTIFY geometryChanged)

public:
    static constexpr double kInitialSide = 320;
    static constexpr double kMaxSide = 420;
    static constexpr double kMinScale = 1;
    static constexpr double kMaxScale = 6;
    static constexpr int kOutputSide = 720;

    explicit AvatarCropState(QObject *parent = nullptr);
    ~AvatarCropState() override;

    [[nodiscard]] QByteArray source() const { return m_bytes; }
    void setSource(const QByteArray &bytes);
    [[nodiscard]] bool hasImage() const { return !m_image.isNull(); }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] double side() const { return m_side; }
    [[nodiscard]] double scale() const { return m_scale; }
    [[nodiscard]] double offsetX() const { return m_offset.x(); }
    [[nodiscard]] double offsetY() const { return m_offset.y(); }
    [[nodiscard]] double drawnWidth() const;
    [[nodiscard]] double drawnHeight() const;
    // The decoded photo (null until decoded).
    [[nodiscard]] const QImage &image() const { return m_image; }
    // Hands a decoded photo over directly, as a finished decode does (tests).
    void setImage(QImage image);

    // The space the page offers changed: the viewport becomes min(width − 32, 420) and keeps the
    // same part of the photo in view.
    Q_INVOKABLE void layout(double availableWidth);
    // A drag, pinch or wheel starts at the focal point (viewport coordinates).
    Q_INVOKABLE void gestureStart(double focalX, double focalY);
    // The gesture moved: factor is the zoom since its start, the focal point where it is now.
    Q_INVOKABLE void gestureUpdate(double factor, double focalX, double focalY);
    // Zooms by factor around a point in one step (wheel, keys).
    Q_INVOKABLE void zoomAt(double factor, double focalX, double focalY);
    // Moves the photo by a distance in one step (arrow keys).
    Q_INVOKABLE void nudge(double dx, double dy);
    // Double tap: back to 1 when zoomed in, else 2; centred either way.
    Q_INVOKABLE void doubleTap();
    // "Putar": turns the photo 90 degrees clockwise.
    Q_INVOKABLE void rotate();
    // "Pakai": crops what the viewport shows; finished() carries the JPEG.
    Q_INVOKABLE void done();

    // The square of the photo the viewport shows, in image pixels.
    [[nodiscard]] QRectF sourceSquare() const;
    // That square drawn onto a side × side picture.
    [[nodiscard]] static QImage cropSquare(const QImage &image, const QRectF &square, int side);

Q_SIGNALS:
    void sourceChanged();
    void imageChanged();
    void busyChanged();
    void geometryChanged();
    // The cropped photo as JPEG bytes; the page closes with it.
    void finished(const QByteArray &jpeg);
    // A failure for an error toast.
    void failed(const QString &text);

private:
    QCoro::Task<> decode();
    QCoro::Task<> rotateTask();
    QCoro::Task<> doneTask();
    [[nodiscard]] double base() const;
    [[nodiscard]] QPointF clamp(QPointF offset) const;
    void center();
    void setBusy(bool on);

    QByteArray m_bytes;
    QImage m_image;
    // Bumped by every decode, so that a stale decode that ends late is dropped.
    quint64 m_decodeSerial = 0;
    // Counts the photos given to the page: a turn or a crop of an earlier one does not land.
    quint64 m_sourceSerial = 0;
    double m_side = kInitialSide;
    double m_scale = 1;
    QPointF m_offset;
    double m_startScale = 1;
    QPointF m_startOffset;
    QPointF m_startFocal;
    bool m_busy = false;
};

} // namespace velto::profile
