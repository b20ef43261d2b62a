#pragma once

#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <QtQmlIntegration>

#include <memory>

class QImage;

namespace velto::core {

class CameraFeed;

// The sentence of the camera error panel for a scanner error code.
[[nodiscard]] QString cameraErrorText(const QString &code);

// A code scanner's live picture: the computer's camera (or, where VELTO_SCAN_CLIP names a video,
// that clip in its place) shown in the view's video output through the media part, each frame's
// scan window read for codes off the window's thread, one frame at a time; a detection equal to the
// one before is not repeated.
class CodeScanCamera : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The error code name ("" while the picture runs): "noCamera", "permissionDenied",
    // "genericError".
    Q_PROPERTY(QString errorCode READ errorCode NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool torchAvailable READ torchAvailable NOTIFY changed)
    Q_PROPERTY(bool torchOn READ torchOn NOTIFY changed)
    Q_PROPERTY(bool canSwitch READ canSwitch NOTIFY changed)
    // The view's size; the scan window follows from it, in the view's coordinates.
    Q_PROPERTY(qreal viewWidth READ viewWidth WRITE setViewWidth NOTIFY changed)
    Q_PROPERTY(qreal viewHeight READ viewHeight WRITE setViewHeight NOTIFY changed)
    Q_PROPERTY(qreal windowX READ windowX NOTIFY changed)
    Q_PROPERTY(qreal windowY READ windowY NOTIFY changed)
    Q_PROPERTY(qreal windowSide READ windowSide NOTIFY changed)
    // Reads QR codes alone (false: every label format).
    Q_PROPERTY(bool qrOnly MEMBER m_qrOnly NOTIFY changed)

public:
    explicit CodeScanCamera(QObject *parent = nullptr);
    ~CodeScanCamera() override;

    [[nodiscard]] QString errorCode() const;
    [[nodiscard]] QString errorText() const;
    [[nodiscard]] bool torchAvailable() const;
    [[nodiscard]] bool torchOn() const;
    [[nodiscard]] bool canSwitch() const;
    [[nodiscard]] qreal viewWidth() const { return m_viewSize.width(); }
    void setViewWidth(qreal width);
    [[nodiscard]] qreal viewHeight() const { return m_viewSize.height(); }
    void setViewHeight(qreal height);
    [[nodiscard]] qreal windowX() const { return window().x(); }
    [[nodiscard]] qreal windowY() const { return window().y(); }
    [[nodiscard]] qreal windowSide() const { return window().width(); }
    [[nodiscard]] QRectF window() const;

    // The view's VideoOutput; the picture starts.
    Q_INVOKABLE void attach(QObject *videoOutput);
    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();
    Q_INVOKABLE void toggleTorch();
    // Between the front and the back camera (or the next one there is).
    Q_INVOKABLE void switchCamera();

Q_SIGNALS:
    void changed();
    // The texts of one reading and, at the same places, their formats (names as readCodes()
    // gives them).
    void detected(const QStringList &codes, const QStringList &formats);

private:
    [[nodiscard]] bool wantsFrame();
    void frame(const QImage &image);
    void decoded(const QStringList &codes, const QStringList &formats);

    std::unique_ptr<CameraFeed> m_feed;
    QObject *m_output = nullptr;
    QSizeF m_viewSize;
    QStringList m_previous;
    bool m_decoding = false;
    bool m_running = false;
    bool m_qrOnly = false;
    qint64 m_lastDecode = 0;
};

} // namespace velto::core
