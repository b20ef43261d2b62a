/*
 * Shows a live camera picture, or a looping clip, in a video output and reads barcodes from the
 * part of it inside the scan window. attach() wires the source to the output and starts it. Each
 * new frame then reaches frame(), which passes some of them to a worker thread, and the codes
 * return through decoded() to the detected signal. Nothing is read until the view has reported
 * both its width and its height. m_running, m_decoding and m_lastDecode together decide which
 * frames are dropped.
 */
#include "features/center/assets/asset_scan_camera.h"

#include "features/center/assets/barcode_reader.h"

#include <QCamera>
#include <QCameraDevice>
#include <QCoreApplication>
#include <QDateTime>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPointer>
#include <QThreadPool>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

using namespace Qt::Literals::StringLiterals;

namespace velto::center::assets {
namespace {

// Frames come 30 a second; reading about eight of them is plenty for a label held still.
constexpr qint64 kDecodeGapMs = 120;

} // namespace

// A denied permission gets its own advice; any other code is shown in brackets, as in "Kamera
// tidak dapat dibuka (noCamera).".
QString cameraErrorText(const QString &code)
{
    if (code == u"permissionDenied"_s)
        return u"Izin kamera ditolak. Aktifkan izin kamera untuk Velto Duz di Pengaturan."_s;
    return u"Kamera tidak dapat dibuka ("_s + code + u")."_s;
}

AssetScanCamera::AssetScanCamera(QObject *parent) : QObject(parent) {}

AssetScanCamera::~AssetScanCamera()
{
    // The session lets go of the output and the camera before either is gone.
    if (m_session)
        m_session->setVideoOutput(nullptr);
}

QString AssetScanCamera::errorText() const
{
    return m_errorCode.isEmpty() ? QString() : cameraErrorText(m_errorCode);
}

// The camera must be running as well as have a torch, so this turns false after stop(). It is also
// false for a clip, which has no camera object.
bool AssetScanCamera::torchAvailable() const
{
    return m_camera && m_camera->isActive() && m_camera->isTorchModeSupported(QCamera::TorchOn);
}

bool AssetScanCamera::torchOn() const
{
    return m_camera && m_camera->torchMode() == QCamera::TorchOn;
}

bool AssetScanCamera::canSwitch() const
{
    return m_camera && QMediaDevices::videoInputs().size() > 1;
}

void AssetScanCamera::setViewWidth(qreal width)
{
    if (width == m_viewSize.width())
        return;
    m_viewSize.setWidth(width);
    Q_EMIT changed();
}

void AssetScanCamera::setViewHeight(qreal height)
{
    if (height == m_viewSize.height())
        return;
    m_viewSize.setHeight(height);
    Q_EMIT changed();
}

// Empty while either side of the view is still zero, as happens when the width is set before the
// height.
QRectF AssetScanCamera::window() const
{
    return m_viewSize.isEmpty() ? QRectF() : scanWindow(m_viewSize);
}

void AssetScanCamera::fail(const QString &code)
{
    m_errorCode = code;
    Q_EMIT changed();
}

// The connection is unique, so listening twice to one sink does not deliver each frame twice. Qt
// supports this for member functions but not for lambdas, so keep the slot a method.
void AssetScanCamera::listen(QVideoSink *sink)
{
    if (sink)
        connect(sink, &QVideoSink::videoFrameChanged, this, &AssetScanCamera::frame,
                Qt::UniqueConnection);
}

// The first output wins; further calls do nothing while m_output is set.
void AssetScanCamera::attach(QObject *videoOutput)
{
    if (!videoOutput || m_output)
        return;
    m_output = videoOutput;
    const QString clip = qEnvironmentVariable("VELTO_SCAN_CLIP");
    if (!clip.isEmpty()) {
        // A recorded clip of a label stands in for a camera (a computer without one, the demo).
        m_clip = std::make_unique<QMediaPlayer>();
        m_clip->setLoops(QMediaPlayer::Infinite);
        m_clip->setVideoOutput(videoOutput);
        m_clip->setSource(QUrl::fromLocalFile(clip));
        connect(m_clip.get(), &QMediaPlayer::errorOccurred, this,
                [this] { fail(u"genericError"_s); });
        listen(m_clip->videoSink());
        start();
        return;
    }
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull()) {
        fail(u"noCamera"_s);
        return;
    }
    m_camera = std::make_unique<QCamera>(device);
    m_session = std::make_unique<QMediaCaptureSession>();
    m_session->setCamera(m_camera.get());
    m_session->setVideoOutput(videoOutput);
    connect(m_camera.get(), &QCamera::errorOccurred, this,
            [this](QCamera::Error error, const QString &) {
                if (error != QCamera::NoError)
                    fail(u"genericError"_s);
            });
    connect(m_camera.get(), &QCamera::activeChanged, this, &AssetScanCamera::changed);
    connect(m_camera.get(), &QCamera::torchModeChanged, this, &AssetScanCamera::changed);
    // This has to follow setVideoOutput(), because the session's sink is the one that belongs to
    // that output.
    listen(m_session->videoSink());
    start();
}

// A camera with a recorded error is not started again, while a clip plays regardless.
void AssetScanCamera::start()
{
    m_running = true;
    if (m_clip)
        m_clip->play();
    else if (m_camera && m_errorCode.isEmpty())
        m_camera->start();
}

// A clip is paused and so resumes where it stopped. Clearing m_running also drops frames that
// still arrive afterwards, but a read already handed to the worker still reports its codes.
void AssetScanCamera::stop()
{
    m_running = false;
    if (m_clip)
        m_clip->pause();
    else if (m_camera)
        m_camera->stop();
}

void AssetScanCamera::toggleTorch()
{
    if (!torchAvailable())
        return;
    m_camera->setTorchMode(torchOn() ? QCamera::TorchOff : QCamera::TorchOn);
}

void AssetScanCamera::switchCamera()
{
    if (!m_camera)
        return;
    const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
    if (inputs.size() < 2)
        return;
    const QCameraDevice current = m_camera->cameraDevice();
    QCameraDevice next;
    // Prefers a camera facing another way: on a phone with two rear lenses and a front one,
    // switching from a rear lens goes to the front, not to the other rear lens.
    for (const QCameraDevice &d : inputs)
        if (d != current && d.position() != current.position() &&
            d.position() != QCameraDevice::UnspecifiedPosition) {
            next = d;
            break;
        }
    if (next.isNull()) {
        // Otherwise takes the next camera in the list and wraps round: from index 2 of 3, (2 + 1)
        // % 3 gives 0. A current camera that is no longer listed has index -1, which also gives 0.
        const qsizetype at = inputs.indexOf(current);
        next = inputs.at((at + 1) % inputs.size());
    }
    m_camera->setCameraDevice(next);
    Q_EMIT changed();
}

// The cheap tests come first, so a skipped frame is never converted to an image. With frames 33 ms
// apart, one read at 0 ms is followed by skips at 33, 66 and 99 ms and the next read at 132 ms,
// provided the worker has finished by then.
void AssetScanCamera::frame(const QVideoFrame &frame)
{
    if (!m_running || m_decoding || !frame.isValid() || m_viewSize.isEmpty())
        return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now - m_lastDecode < kDecodeGapMs)
        return;
    m_lastDecode = now;
    const QImage image = frame.toImage();
    const QRect area = frameWindow(image.size(), m_viewSize, window());
    if (area.isEmpty())
        return;
    // Set after the last early return, because decoded() is what clears it; a return past this
    // point would block all later frames.
    m_decoding = true;
    QPointer<AssetScanCamera> self(this);
    // The image is shared read-only with the worker; the answer comes back on this thread.
    QThreadPool::globalInstance()->start([self, image, area] {
        const QStringList codes = readBarcodes(image, area, kScanFrameSide);
        // The application object is the target because this camera may be destroyed while the
        // worker runs. The weak pointer is tested on the receiving thread, just before use.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, codes] {
                if (self)
                    self->decoded(codes);
            },
            Qt::QueuedConnection);
    });
}

// The busy mark is cleared first, whatever was read. The same list of codes is not reported twice
// in a row, and an empty read does not reset that: a label that leaves the window and returns
// stays silent until other codes have been reported.
void AssetScanCamera::decoded(const QStringList &codes)
{
    m_decoding = false;
    if (codes.isEmpty() || codes == m_previous)
        return;
    m_previous = codes;
    Q_EMIT detected(codes);
}

} // namespace velto::center::assets

#include "moc_asset_scan_camera.cpp"
