/*
 * Chooses the process camera and keeps the rules each capture session shares. A session ends
 * through finish(), where only the first call counts, and checkLimit() stops a recording that has
 * run its time. The view announces itself through CameraSessions, while the fake camera answers
 * from a queue without any session.
 */
#include "core/platform/camera.h"

#include "core/media/media_part.h"
#include "core/platform/file_picker.h"
#include "core/qml_singleton.h"

namespace velto::core {
namespace {

Camera *g_cameraOverride = nullptr;

// Where the media part is missing: no camera.
class NoCamera final : public Camera
{
public:
    [[nodiscard]] bool available() const override { return false; }
    QCoro::Task<std::optional<QString>> capture(CaptureKind, int) override
    {
        throw PickerUnavailableError(PickerUnavailableError::cameraText());
        // Never reached, but it makes this a coroutine, so the error is thrown to whoever awaits
        // the task.
        co_return std::nullopt;
    }
};

} // namespace

std::unique_ptr<Camera> Camera::createSystem()
{
    if (const media::Part *part = media::part())
        return part->camera();
    return std::make_unique<NoCamera>();
}

void CameraSession::finish(const QString &path)
{
    if (m_finished)
        return;
    // Flag and path are set before the signal, so a listener that calls finish() again changes
    // nothing and path() already holds the result.
    m_finished = true;
    m_path = path;
    Q_EMIT finished(path);
}

void CameraSession::checkLimit()
{
    // With a limit of 10, a report of 9 seconds returns here and one of 10 goes on to stop; a
    // limit of 0 never stops.
    if (m_limitReached || m_maxSeconds <= 0 || !isRecording() || seconds() < m_maxSeconds)
        return;
    // Once: the recorder reports more time while it winds down.
    m_limitReached = true;
    stopAndKeep();
}

CameraSessions &CameraSessions::instance()
{
    static CameraSessions sessions;
    return sessions;
}

CameraSessions *CameraSessions::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingleton<CameraSessions>();
}

void CameraSessions::setHasView(bool hasView)
{
    if (m_hasView == hasView)
        return;
    m_hasView = hasView;
    Q_EMIT hasViewChanged();
}

Camera &Camera::instance()
{
    if (g_cameraOverride)
        return *g_cameraOverride;
    // Reached only without a replacement, so a test that installs one first does not create the
    // system's camera.
    static const std::unique_ptr<Camera> system = createSystem();
    return *system;
}

void Camera::setInstance(Camera *camera)
{
    g_cameraOverride = camera;
}

QCoro::Task<std::optional<QString>> FakeCamera::capture(CaptureKind kind, int maxSeconds)
{
    if (!present)
        throw PickerUnavailableError(PickerUnavailableError::cameraText());
    requests.push_back(kind);
    limits.push_back(maxSeconds);
    if (answers.empty())
        co_return std::nullopt;
    // Copied out before the erase, which would leave a reference to the front element invalid.
    std::optional<QString> answer = answers.front();
    answers.erase(answers.begin());
    co_return answer;
}

} // namespace velto::core
