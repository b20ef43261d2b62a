#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

class QJSEngine;
class QQmlEngine;

namespace velto::core {

enum class CaptureKind { Photo, Video };

// One capture in progress, as the window shows it: the live picture, the shutter (or the record
// button) and a way out. finished carries the file taken, or an empty text when the user left
// without one.
class CameraSession : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Sessions come from the camera")
    Q_PROPERTY(bool video READ isVideo CONSTANT)
    // The picture runs and the shutter can be pressed.
    Q_PROPERTY(bool ready READ isReady NOTIFY changed)
    Q_PROPERTY(bool recording READ isRecording NOTIFY changed)
    // Seconds recorded so far.
    Q_PROPERTY(int seconds READ seconds NOTIFY changed)
    // The longest recording in seconds (0: no limit); the recording stops and is kept there.
    Q_PROPERTY(int maxSeconds READ maxSeconds CONSTANT)
    // What went wrong, for the user; empty while all is well.
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
public:
    explicit CameraSession(CaptureKind kind, int maxSeconds = 0, QObject *parent = nullptr)
        : QObject(parent), m_kind(kind), m_maxSeconds(maxSeconds)
    {}

    [[nodiscard]] bool isVideo() const { return m_kind == CaptureKind::Video; }
    [[nodiscard]] virtual bool isReady() const = 0;
    [[nodiscard]] virtual bool isRecording() const { return false; }
    [[nodiscard]] virtual int seconds() const { return 0; }
    [[nodiscard]] int maxSeconds() const { return m_maxSeconds; }
    [[nodiscard]] virtual QString errorText() const = 0;

    // Where the live picture goes: the view's video output item.
    Q_INVOKABLE virtual void attach(QObject *videoOutput) = 0;
    // A photo: takes it. A video: starts recording, or stops and keeps it.
    Q_INVOKABLE virtual void shoot() = 0;
    // Leaves without a file (a recording begun is thrown away).
    Q_INVOKABLE virtual void cancel() = 0;

    // Ends the session once (later calls do nothing).
    void finish(const QString &path);
    [[nodiscard]] bool isFinished() const { return m_finished; }
    // The file taken, once finished; empty when the user left without one.
    [[nodiscard]] const QString &path() const { return m_path; }

Q_SIGNALS:
    void changed();
    void finished(const QString &path);

protected:
    // Called as the recorded time grows: at the limit the recording stops and is kept.
    void checkLimit();
    // Stops the recording running and finishes with its file once it is written.
    virtual void stopAndKeep() {}

private:
    CaptureKind m_kind;
    int m_maxSeconds = 0;
    bool m_limitReached = false;
    bool m_finished = false;
    QString m_path;
};

// Where sessions are shown: the window's camera view listens here. Capturing with nobody
// listening (no window) fails as an unavailable camera.
class CameraSessions final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Set by the window's camera view while it is there to show sessions.
    Q_PROPERTY(bool hasView READ hasView WRITE setHasView NOTIFY hasViewChanged)
public:
    static CameraSessions &instance();
    static CameraSessions *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] bool hasView() const { return m_hasView; }
    void setHasView(bool hasView);

Q_SIGNALS:
    void opened(velto::core::CameraSession *session);
    void hasViewChanged();

private:
    using QObject::QObject;
    bool m_hasView = false;
};

// The computer's camera: whether it has one, and one photo or video taken with it as a file in
// the private temporary folder. The system's runs on the media library; tests use FakeCamera.
class Camera
{
public:
    virtual ~Camera() = default;

    [[nodiscard]] virtual bool available() const = 0;
    // The file taken, or nothing when the user left without one; a video stops by itself after
    // maxSeconds (0: no limit). Throws PickerUnavailableError (file_picker.h) when there is no
    // camera or no window to show it in.
    virtual QCoro::Task<std::optional<QString>> capture(CaptureKind kind, int maxSeconds) = 0;

    static std::unique_ptr<Camera> createSystem();
    // The process camera, the system's unless a test installed another.
    static Camera &instance();
    // Replaces the process camera (tests); nullptr restores the system's.
    static void setInstance(Camera *camera);
};

// Test double: present or not, records each capture asked for and answers with the queued files
// in order (nothing, as a user who left, when none is queued).
class FakeCamera final : public Camera
{
public:
    [[nodiscard]] bool available() const override { return present; }
    QCoro::Task<std::optional<QString>> capture(CaptureKind kind, int maxSeconds) override;

    bool present = true;
    std::vector<CaptureKind> requests;
    // The limit asked with each capture.
    std::vector<int> limits;
    std::vector<std::optional<QString>> answers;
};

} // namespace velto::core
