/*
 * Chooses which recorder callers get: an installed factory first, then the media part's recorder,
 * then one whose start always fails. The fake recorder keeps the current path as its only
 * recording state, so a non-empty path means it is recording.
 */
#include "core/platform/recorder.h"

#include "core/media/media_part.h"

#include <QFile>

#include <stdexcept>

namespace velto::core {
namespace {

std::function<std::unique_ptr<Recorder>()> &recorderFactory()
{
    static std::function<std::unique_ptr<Recorder>()> factory;
    return factory;
}

// Where the media part is missing: the microphone cannot be used, which the screens say.
class NoRecorder final : public Recorder
{
public:
    // Permission is granted so that callers go on to start(), whose exception carries the text to
    // show.
    [[nodiscard]] bool permitted() const override { return true; }
    void start(const QString &, const Settings &) override
    {
        throw std::runtime_error(kMicrophoneUnusable);
    }
    std::optional<QString> stop() override { return std::nullopt; }
    void cancel() override {}
    [[nodiscard]] bool isRecording() const override { return false; }
};

} // namespace

std::unique_ptr<Recorder> Recorder::createSystem()
{
    if (const media::Part *part = media::part())
        return part->recorder();
    return std::make_unique<NoRecorder>();
}

std::unique_ptr<Recorder> Recorder::create()
{
    if (const auto &factory = recorderFactory())
        return factory();
    return createSystem();
}

void Recorder::setFactory(std::function<std::unique_ptr<Recorder>()> factory)
{
    recorderFactory() = std::move(factory);
}

void FakeRecorder::start(const QString &path, const Settings &settings)
{
    // Checked before anything is stored, so a refused start leaves lastPath, lastSettings and the
    // recording state as they were.
    if (failStart)
        throw std::runtime_error(kMicrophoneUnusable);
    lastPath = path;
    lastSettings = settings;
    m_path = path;
    // Creates the file, or empties an existing one, so it is there during the recording; a failure
    // to open it is ignored here and shows up in stop().
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.close();
}

std::optional<QString> FakeRecorder::stop()
{
    if (m_path.isEmpty())
        return std::nullopt;
    // Recording ends here even if the write below fails, so a second stop() returns nothing.
    const QString path = std::exchange(m_path, QString());
    QFile file(path);
    // A short write counts as a failure: with the default three bytes, anything but 3 written
    // returns no path.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return std::nullopt;
    return path;
}

void FakeRecorder::pause()
{
    if (m_path.isEmpty())
        return;
    ++pauses;
    Q_EMIT stateReported(State::Paused);
}

void FakeRecorder::resume()
{
    if (m_path.isEmpty())
        return;
    ++resumes;
    Q_EMIT stateReported(State::Recording);
}

void FakeRecorder::cancel()
{
    // Counted even when nothing is being recorded. The file made by start() stays on disk for the
    // caller to remove.
    ++cancels;
    m_path.clear();
}

} // namespace velto::core

#include "moc_recorder.cpp"
