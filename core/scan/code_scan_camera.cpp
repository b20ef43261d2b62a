/*
 * Connects a camera feed to the barcode reader. attach() obtains the feed, gives it wantsFrame()
 * as its gate and starts it; frame() maps the scan window onto an image and passes both to the
 * worker pool, and decoded() receives the texts. m_decoding is set in frame() and cleared in
 * decoded(), which keeps a second reading from being accepted in between. Without a feed the torch
 * and switch calls do nothing.
 */
#include "core/scan/code_scan_camera.h"

#include "core/scan/barcode_reader.h"

#include "core/media/media_part.h"
#include "core/platform/camera_feed.h"
#include "core/work_pool.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QImage>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

// Frames come 30 a second; reading about eight of them is plenty for a label held still.
constexpr qint64 kDecodeGapMs = 120;

} // namespace

QString cameraErrorText(const QString &code)
{
    if (code == u"permissionDenied"_s)
        return u"Izin kamera ditolak. Aktifkan izin kamera untuk Velto Duz di Pengaturan."_s;
    // The kind of failure in words, never the platform's code name.
    if (code == u"noCamera"_s)
        return u"Kamera tidak dapat dibuka (tidak ada kamera)."_s;
    if (code == u"genericError"_s)
        return u"Kamera tidak dapat dibuka (kamera bermasalah atau dipakai aplikasi lain)."_s;
    return u"Kamera tidak dapat dibuka."_s;
}

CodeScanCamera::CodeScanCamera(QObject *parent) : QObject(parent) {}

CodeScanCamera::~CodeScanCamera() = default;

QString CodeScanCamera::errorCode() const
{
    if (m_feed)
        return m_feed->errorCode();
    // Attached without a feed: the media part could not be loaded.
    return m_output ? u"noCamera"_s : QString();
}

QString CodeScanCamera::errorText() const
{
    const QString code = errorCode();
    // An empty code is caught here because cameraErrorText() answers a code it does not know with
    // the general failure sentence.
    return code.isEmpty() ? QString() : cameraErrorText(code);
}

bool CodeScanCamera::torchAvailable() const
{
    return m_feed && m_feed->torchAvailable();
}

bool CodeScanCamera::torchOn() const
{
    return m_feed && m_feed->torchOn();
}

bool CodeScanCamera::canSwitch() const
{
    return m_feed && m_feed->canSwitch();
}

void CodeScanCamera::setViewWidth(qreal width)
{
    if (width == m_viewSize.width())
        return;
    m_viewSize.setWidth(width);
    Q_EMIT changed();
}

void CodeScanCamera::setViewHeight(qreal height)
{
    if (height == m_viewSize.height())
        return;
    m_viewSize.setHeight(height);
    Q_EMIT changed();
}

QRectF CodeScanCamera::window() const
{
    // Empty until both sides are positive; wantsFrame() refuses frames for as long. A 400 x 800
    // view gives a square of 280 at x 60, y 164.
    return m_viewSize.isEmpty() ? QRectF() : scanWindow(m_viewSize);
}

void CodeScanCamera::attach(QObject *videoOutput)
{
    if (!videoOutput || m_output)
        return;
    m_output = videoOutput;
    if (const media::Part *media = media::part()) {
        // A recorded clip of a label stands in for a camera (a computer without one, the demo).
        m_feed = media->cameraFeed(videoOutput, qEnvironmentVariable("VELTO_SCAN_CLIP"));
        // Gate and signals are in place before start(), so nothing the feed reports while starting
        // is missed.
        m_feed->wantsFrame = [this] { return wantsFrame(); };
        connect(m_feed.get(), &CameraFeed::changed, this, &CodeScanCamera::changed);
        connect(m_feed.get(), &CameraFeed::frame, this, &CodeScanCamera::frame);
    }
    Q_EMIT changed();
    start();
}

void CodeScanCamera::start()
{
    m_running = true;
    if (m_feed)
        m_feed->start();
}

void CodeScanCamera::stop()
{
    // Refuses further frames; a reading already with the worker still ends in decoded().
    m_running = false;
    if (m_feed)
        m_feed->stop();
}

void CodeScanCamera::toggleTorch()
{
    if (m_feed)
        m_feed->toggleTorch();
}

void CodeScanCamera::switchCamera()
{
    if (m_feed)
        m_feed->switchCamera();
}

bool CodeScanCamera::wantsFrame()
{
    if (!m_running || m_decoding || m_viewSize.isEmpty())
        return false;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now - m_lastDecode < kDecodeGapMs)
        return false;
    // A yes uses up the gap at once, whatever becomes of the frame: after one at 1000 ms, 1119 is
    // refused and 1120 accepted.
    m_lastDecode = now;
    return true;
}

void CodeScanCamera::frame(const QImage &image)
{
    const QRect area = frameWindow(image.size(), m_viewSize, window());
    if (image.isNull() || area.isEmpty())
        return;
    // From here on the work must reach decoded(), the one place that clears this; otherwise
    // wantsFrame() would refuse for good.
    m_decoding = true;
    QPointer<CodeScanCamera> self(this);
    // The image is shared read-only with the worker; the answer comes back on this thread.
    const bool qrOnly = m_qrOnly;
    workPool().start([self, image, area, qrOnly] {
        QStringList codes;
        QStringList formats;
        for (const ReadCode &code : readCodes(image, area, kScanFrameSide, qrOnly)) {
            codes.append(code.text);
            formats.append(code.format);
        }
        // Posted to the application object because the scanner may be gone by now; self is tested
        // only once back on the application's thread.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, codes, formats] {
                if (self)
                    self->decoded(codes, formats);
            },
            Qt::QueuedConnection);
    });
}

void CodeScanCamera::decoded(const QStringList &codes, const QStringList &formats)
{
    m_decoding = false;
    // An empty reading leaves m_previous alone, so A, nothing, A is reported once, while A, B, A
    // is reported three times.
    if (codes.isEmpty() || codes == m_previous)
        return;
    m_previous = codes;
    Q_EMIT detected(codes, formats);
}

} // namespace velto::core

#include "moc_code_scan_camera.cpp"
