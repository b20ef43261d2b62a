/*
 * Takes a photo or records a video with the default camera and returns the file's path.
 * QtCamera::capture creates a session, announces it to the view through CameraSessions and
 * suspends until the session finishes. Meanwhile the view attaches its output and calls shoot or
 * cancel; the media library's signals then report the saved file or an error. An empty path means
 * that the capture was cancelled. The coroutine owns the session, so it is gone once capture
 * returns.
 */
#include "core/logging.h"
#include "core/media/media_makers.h"
#include "core/platform/app_files.h"
#include "core/platform/camera.h"
#include "core/platform/file_picker.h"

#include <QAudioInput>
#include <QCamera>
#include <QCameraDevice>
#include <QDateTime>
#include <QFile>
#include <QImageCapture>
#include <QJSEngine>
#include <QLoggingCategory>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaRecorder>
#include <QUrl>

#include <QCoroSignal>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

Q_LOGGING_CATEGORY(lcCamera, "velto.camera")

// A capture on the media library: the default camera into the view's video output, photos
// through the image capture and videos (with the default microphone) through the recorder, all
// written to one file in the private temporary folder.
class QtCameraSession final : public CameraSession
{
public:
    QtCameraSession(CaptureKind kind, int maxSeconds, const QCameraDevice &device, QString target)
        : CameraSession(kind, maxSeconds), m_camera(device), m_target(std::move(target))
    {
        // Only the parts the kind needs are joined to the session. All signals are connected
        // before the camera starts, so an early error or state change is not missed.
        m_session.setCamera(&m_camera);
        if (kind == CaptureKind::Photo) {
            m_image.setFileFormat(QImageCapture::JPEG);
            m_image.setQuality(QImageCapture::VeryHighQuality);
            m_session.setImageCapture(&m_image);
            connect(&m_image, &QImageCapture::readyForCaptureChanged, this,
                    &CameraSession::changed);
            // The photo is finished only once it is on disk, with the path the library reports.
            connect(&m_image, &QImageCapture::imageSaved, this,
                    [this](int, const QString &path) { finish(path); });
            connect(&m_image, &QImageCapture::errorOccurred, this,
                    [this](int, QImageCapture::Error, const QString &why) {
                        fail(u"Foto tidak dapat diambil."_s, why);
                    });
        } else {
            // Without a microphone the video is recorded without sound instead of failing.
            if (!QMediaDevices::defaultAudioInput().isNull()) {
                m_audio = new QAudioInput(this);
                m_session.setAudioInput(m_audio);
            }
            m_recorder.setQuality(QMediaRecorder::NormalQuality);
            // WebM with VP8 and Opus: encoders the GStreamer base and good plugins carry.
            QMediaFormat format(QMediaFormat::WebM);
            format.setVideoCodec(QMediaFormat::VideoCodec::VP8);
            format.setAudioCodec(QMediaFormat::AudioCodec::Opus);
            m_recorder.setMediaFormat(format);
            m_recorder.setOutputLocation(QUrl::fromLocalFile(m_target));
            m_session.setRecorder(&m_recorder);
            connect(&m_recorder, &QMediaRecorder::recorderStateChanged, this,
                    [this](QMediaRecorder::RecorderState state) {
                        // Stopping is asynchronous, and the file is complete only in this state,
                        // so finish waits for it. m_keep tells a stop that should deliver a video
                        // from one caused by cancel or an error. The recorder may have adjusted
                        // the file name, so its actual location is preferred over m_target.
                        if (state == QMediaRecorder::StoppedState && m_keep) {
                            const QUrl at = m_recorder.actualLocation();
                            finish(at.isLocalFile() ? at.toLocalFile() : m_target);
                        }
                        Q_EMIT changed();
                    });
            // Each duration update refreshes the shown seconds and checks the time limit, so no
            // separate timer is needed.
            connect(&m_recorder, &QMediaRecorder::durationChanged, this, [this] {
                Q_EMIT changed();
                checkLimit();
            });
            connect(&m_recorder, &QMediaRecorder::errorOccurred, this,
                    [this](QMediaRecorder::Error, const QString &why) {
                        // Cleared before the failure is announced, so that a stop following the
                        // error is not taken for a finished video.
                        m_keep = false;
                        fail(u"Video tidak dapat direkam."_s, why);
                    });
        }
        connect(&m_camera, &QCamera::activeChanged, this, &CameraSession::changed);
        connect(&m_camera, &QCamera::errorOccurred, this,
                [this](QCamera::Error, const QString &why) {
                    fail(u"Kamera tidak dapat dibuka. Tutup aplikasi lain yang memakainya, lalu "
                         u"coba lagi."_s,
                         why);
                });
        m_camera.start();
    }

    ~QtCameraSession() override { m_camera.stop(); }

    // An error makes this false for good, as m_error is never cleared. For photos the image
    // capture has to be ready too, which it is not while an earlier shot is still being processed.
    [[nodiscard]] bool isReady() const override
    {
        if (!m_camera.isActive() || !m_error.isEmpty())
            return false;
        return isVideo() ? true : m_image.isReadyForCapture();
    }
    [[nodiscard]] bool isRecording() const override
    {
        return m_recorder.recorderState() == QMediaRecorder::RecordingState;
    }
    // Whole seconds, rounded down: 2999 ms gives 2.
    [[nodiscard]] int seconds() const override { return int(m_recorder.duration() / 1000); }
    [[nodiscard]] QString errorText() const override { return m_error; }

    void attach(QObject *videoOutput) override { m_session.setVideoOutput(videoOutput); }

    // Serves as the single shutter action: it takes a photo, or starts and stops a recording in
    // turn. It returns before any file exists; the outcome arrives through the signals connected
    // in the constructor.
    void shoot() override
    {
        if (!isReady())
            return;
        if (!isVideo()) {
            m_image.captureToFile(m_target);
            return;
        }
        if (isRecording()) {
            stopAndKeep();
        } else {
            m_recorder.record();
        }
    }

    // m_keep has to be false before stop, since the stopped handler would otherwise finish the
    // session with the video's path. The file is removed after the recorder and camera were told
    // to stop, and the empty path makes capture return nullopt.
    void cancel() override
    {
        m_keep = false;
        if (isRecording())
            m_recorder.stop();
        m_camera.stop();
        QFile::remove(m_target);
        finish(QString());
    }

protected:
    // Does not finish the session itself; the handler of the stopped state does so once the file
    // is written.
    void stopAndKeep() override
    {
        m_keep = true;
        m_recorder.stop();
    }

private:
    // The library's reason goes to the log and the readable text to the view. The session is not
    // finished here, so capture keeps waiting and the view can show the error until the user
    // cancels.
    void fail(const QString &text, const QString &why)
    {
        qCWarning(lcCamera) << "camera:" << why;
        m_error = text;
        Q_EMIT changed();
    }

    QCamera m_camera;
    QMediaCaptureSession m_session;
    QImageCapture m_image;
    QMediaRecorder m_recorder;
    QAudioInput *m_audio = nullptr;
    QString m_target;
    QString m_error;
    // True only from stopAndKeep until an error or cancel: the recording is to be delivered when
    // the recorder stops.
    bool m_keep = false;
};

class QtCamera final : public Camera
{
public:
    [[nodiscard]] bool available() const override
    {
        return !QMediaDevices::videoInputs().isEmpty();
    }

    // Throws PickerUnavailableError if there is no camera or no view to show it; nullopt means
    // that the user cancelled. Both checks come before a file name is requested or the camera is
    // started.
    QCoro::Task<std::optional<QString>> capture(CaptureKind kind, int maxSeconds) override
    {
        const QCameraDevice device = QMediaDevices::defaultVideoInput();
        if (device.isNull())
            throw PickerUnavailableError(PickerUnavailableError::cameraText());
        // Without a view nobody would answer the opened signal, and the wait for finished would
        // never end.
        if (!CameraSessions::instance().hasView())
            throw PickerUnavailableError(u"Kamera tidak dapat dibuka."_s);
        // The time in milliseconds keeps the files of successive captures apart, and the suffix
        // matches the format set in the session.
        const QString name = (kind == CaptureKind::Photo ? u"kamera_"_s : u"rekaman_"_s) +
                             QString::number(QDateTime::currentMSecsSinceEpoch()) +
                             (kind == CaptureKind::Photo ? u".jpg"_s : u".webm"_s);
        const QString target = co_await AppFiles::tempPath(name);
        auto session = std::make_unique<QtCameraSession>(
            kind, kind == CaptureKind::Video ? maxSeconds : 0, device, target);
        // The view only borrows the session; it ends with this capture.
        QJSEngine::setObjectOwnership(session.get(), QJSEngine::CppOwnership);
        Q_EMIT CameraSessions::instance().opened(session.get());
        // A receiver of opened may have finished the session already. Waiting then would hang,
        // because the signal has passed.
        if (!session->isFinished())
            co_await qCoro(session.get(), &CameraSession::finished);
        const QString path = session->path();
        co_return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
    }
};

} // namespace

std::unique_ptr<Camera> media::makeCamera()
{
    return std::make_unique<QtCamera>();
}

} // namespace velto::core
