#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <memory>

namespace velto::core {

class CodeScanCamera;

// A camera that reads QR codes and nothing else: started and stopped by its screen, with a torch,
// reporting the raw texts of the codes in view (a set equal to the one before is not reported
// again) and why the camera cannot be used. Screens get one from create(); tests replace the
// factory with a scripted one.
class QrScanner : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the screen that scans.")
    // Why the camera cannot be used: "" while it works, else "noCamera", "permissionDenied" or
    // "genericError".
    Q_PROPERTY(QString failure READ failure NOTIFY changed)
    // The sentence shown in place of the camera picture; empty while it works.
    Q_PROPERTY(QString failureText READ failureText NOTIFY changed)
    Q_PROPERTY(bool torchOn READ torchOn NOTIFY changed)
    Q_PROPERTY(bool running READ running NOTIFY changed)
public:
    using Factory = std::function<std::unique_ptr<QrScanner>()>;

    using QObject::QObject;

    [[nodiscard]] virtual QString failure() const = 0;
    [[nodiscard]] QString failureText() const;
    [[nodiscard]] virtual bool torchOn() const = 0;
    [[nodiscard]] bool running() const { return m_running; }

    // The view's VideoOutput and its size, for a scanner that shows the camera's picture.
    Q_INVOKABLE virtual void attach(QObject *videoOutput, qreal width, qreal height) = 0;
    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();
    Q_INVOKABLE virtual void toggleTorch() = 0;

    // A scanner of the computer's camera, or what the factory set by a test makes.
    [[nodiscard]] static std::unique_ptr<QrScanner> create();
    // Replaces the factory; an empty one restores the camera.
    static void setFactory(Factory factory);

Q_SIGNALS:
    void changed();
    // The raw texts of the codes seen together, in the decoder's order.
    void detected(const QStringList &texts);

protected:
    virtual void startCamera() = 0;
    virtual void stopCamera() = 0;
    // A set of texts read: reported unless stopped or equal to the last one reported.
    void report(const QStringList &texts);

private:
    bool m_running = false;
    QStringList m_last;
};

// The QR scanner on the computer's camera (or the clip that VELTO_SCAN_CLIP names), decoded off
// the window's thread.
class CameraQrScanner final : public QrScanner
{
    Q_OBJECT
public:
    explicit CameraQrScanner(QObject *parent = nullptr);
    ~CameraQrScanner() override;

    [[nodiscard]] QString failure() const override;
    [[nodiscard]] bool torchOn() const override;
    void attach(QObject *videoOutput, qreal width, qreal height) override;
    void toggleTorch() override;

protected:
    void startCamera() override;
    void stopCamera() override;

private:
    std::unique_ptr<CodeScanCamera> m_camera;
    bool m_attached = false;
};

} // namespace velto::core
