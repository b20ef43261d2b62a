/*
 * Keeps the running state and the last reported texts in the base class, while the derived scanner
 * supplies the camera. Texts from the camera pass through the base's filter before they reach
 * listeners. The camera scanner can be started before or after its view is attached, and the first
 * attachment reconciles the two.
 */
#include "core/platform/qr_scanner.h"

#include "core/scan/code_scan_camera.h"

using namespace Qt::Literals::StringLiterals;

namespace velto::core {

namespace {

QrScanner::Factory &qrScannerFactory()
{
    static QrScanner::Factory factory;
    return factory;
}

} // namespace

QString QrScanner::failureText() const
{
    const QString kind = failure();
    return kind.isEmpty() ? QString() : cameraErrorText(kind);
}

void QrScanner::start()
{
    if (m_running)
        return;
    // Set before the camera starts, because report() discards texts while this is false.
    m_running = true;
    // A code still in view after a restart is reported again.
    m_last.clear();
    startCamera();
    Q_EMIT changed();
}

void QrScanner::stop()
{
    if (!m_running)
        return;
    m_running = false;
    stopCamera();
    Q_EMIT changed();
}

void QrScanner::report(const QStringList &texts)
{
    // The comparison is of whole lists, order included: [A, B] followed by [B, A] is reported
    // again. An empty reading leaves m_last alone, so A, nothing, A gives one report.
    if (!m_running || texts.isEmpty() || texts == m_last)
        return;
    m_last = texts;
    Q_EMIT detected(texts);
}

std::unique_ptr<QrScanner> QrScanner::create()
{
    // An empty std::function tests false, which selects the camera scanner.
    if (const Factory &factory = qrScannerFactory())
        return factory();
    return std::make_unique<CameraQrScanner>();
}

void QrScanner::setFactory(Factory factory)
{
    qrScannerFactory() = std::move(factory);
}

CameraQrScanner::CameraQrScanner(QObject *parent)
    : QrScanner(parent), m_camera(std::make_unique<CodeScanCamera>())
{
    m_camera->setProperty("qrOnly", true);
    connect(m_camera.get(), &CodeScanCamera::changed, this, &QrScanner::changed);
    connect(m_camera.get(), &CodeScanCamera::detected, this, &CameraQrScanner::report);
}

// Defined here, where CodeScanCamera is a complete type; the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
CameraQrScanner::~CameraQrScanner() = default;

QString CameraQrScanner::failure() const
{
    // Before the view gave its picture there is no camera to speak of yet.
    return m_attached ? m_camera->errorCode() : QString();
}

bool CameraQrScanner::torchOn() const
{
    return m_camera->torchOn();
}

void CameraQrScanner::attach(QObject *videoOutput, qreal width, qreal height)
{
    m_camera->setViewWidth(width);
    m_camera->setViewHeight(height);
    // Later calls only update the view size; the first non-null output is the one kept.
    if (m_attached || !videoOutput)
        return;
    m_attached = true;
    m_camera->attach(videoOutput);
    // A scanner that was not started, or was stopped before its view arrived, must not leave the
    // camera on.
    if (!running())
        m_camera->stop();
}

void CameraQrScanner::toggleTorch()
{
    m_camera->toggleTorch();
}

void CameraQrScanner::startCamera()
{
    // Before attachment start() only records that the scanner is running; attach() acts on that
    // later.
    if (m_attached)
        m_camera->start();
}

void CameraQrScanner::stopCamera()
{
    m_camera->stop();
}

} // namespace velto::core

#include "moc_qr_scanner.cpp"
