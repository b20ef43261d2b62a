#pragma once

#include "features/scanner/scan_autocapture.h"
#include "features/scanner/scan_models.h"

#include <QCoroTask>
#include <QImage>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <vector>

namespace velto::core {
class CameraFeed;
}

namespace velto::scanner {

// Where a scan starts: the camera's live picture, the shutter, the gallery and the capture modes.
// Each photo becomes one page, two (a book spread) or, with a second photo, one ID-card sheet.
class ScanCameraScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The capture mode (a ScanMode other than qr).
    Q_PROPERTY(int mode READ mode NOTIFY changed)
    // Close and hand the pages back instead of going on to the review.
    Q_PROPERTY(bool returnPages READ returnPages WRITE setReturnPages NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    // The camera's failure, shown in place of the picture ("" while all is well).
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // The picture runs and a photo can be taken.
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY changed)
    // The source photo of the last page, for the finish button.
    Q_PROPERTY(QUrl lastImage READ lastImage NOTIFY changed)
    // The four chips: {label, mode}.
    Q_PROPERTY(QVariantList modes READ modes CONSTANT)

public:
    explicit ScanCameraScreenState(QObject *parent = nullptr);
    ~ScanCameraScreenState() override;

    [[nodiscard]] int mode() const { return int(m_mode); }
    [[nodiscard]] bool returnPages() const { return m_returnPages; }
    void setReturnPages(bool on);
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString hint() const { return m_hint; }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] bool ready() const;
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] int pageCount() const { return int(m_captured.size()); }
    [[nodiscard]] QUrl lastImage() const;
    [[nodiscard]] QVariantList modes() const;

    // The mode to start in; qr starts as a document.
    Q_INVOKABLE void startIn(int mode);
    // The view's video output: the camera (or the recorded clip standing in for it) opens.
    Q_INVOKABLE void attach(QObject *videoOutput);
    // Releases the camera (the screen closes or the application is hidden).
    Q_INVOKABLE void release();
    // Another screen covers this one (the camera goes), or it is in front again.
    Q_INVOKABLE void setCovered(bool covered);
    // The shutter.
    Q_INVOKABLE void capture();
    // "Impor dari galeri".
    Q_INVOKABLE void gallery();
    // A chip: qr opens the code scanner, any other mode becomes the capture mode.
    Q_INVOKABLE void setMode(int mode);
    // The finish button: the pages go on.
    Q_INVOKABLE void finish();

    // The live picture to use (the view's, or a test's).
    void useFeed(std::unique_ptr<core::CameraFeed> feed);
    // Adds photos as the gallery does (tests).
    QCoro::Task<> importPhotos(QStringList paths);
    // The pages captured so far, handed over once.
    [[nodiscard]] std::vector<std::unique_ptr<ScanPage>> takePages();
    [[nodiscard]] bool frontWaiting() const { return m_front != nullptr; }
    [[nodiscard]] const QuadStabilizer &stabilizer() const { return m_stabilizer; }
    [[nodiscard]] const AutoCaptureGate &gate() const { return m_gate; }

Q_SIGNALS:
    void changed();
    void toast(const QString &text, bool bad);
    // The visit ends with pages: back to the opener (returnPages) or on to the review.
    void finished();
    void qrRequested();

private:
    QCoro::Task<> captureRun();
    QCoro::Task<> galleryRun();
    QCoro::Task<> shotRun(QImage image);
    QCoro::Task<bool> addPhoto(QString file, std::optional<Quad> quad);
    void frame(const QImage &image);
    void feedChanged();
    void start();
    void applicationState(Qt::ApplicationState state);
    void resume();
    void refreshHint();
    [[nodiscard]] QString modeHint() const;
    [[nodiscard]] QString cameraError() const;

    ScanMode m_mode = ScanMode::document;
    bool m_returnPages = false;
    std::unique_ptr<core::CameraFeed> m_feed;
    QObject *m_output = nullptr;
    QString m_error;
    std::vector<std::unique_ptr<ScanPage>> m_captured;
    QuadStabilizer m_stabilizer;
    AutoCaptureGate m_gate;
    bool m_quick = false;
    bool m_busy = false;
    bool m_hasFrame = false;
    bool m_wantShot = false;
    bool m_released = false;
    bool m_covered = false;
    std::unique_ptr<ScanPage> m_front;
    QString m_hint;
};

} // namespace velto::scanner
