#include "core/platform/recorder.h"

#include <QFile>

#include <stdexcept>

namespace velto::core {
namespace {

std::function<std::unique_ptr<Recorder>()> &recorderFactory()
{
    static std::function<std::unique_ptr<Recorder>()> factory;
    return factory;
}

} // namespace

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
    if (failStart)
        throw std::runtime_error("no microphone");
    lastPath = path;
    lastSettings = settings;
    m_path = path;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.close();
}

std::optional<QString> FakeRecorder::stop()
{
    if (m_path.isEmpty())
        return std::nullopt;
    const QString path = std::exchange(m_path, QString());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return std::nullopt;
    return path;
}

void FakeRecorder::cancel()
{
    ++cancels;
    m_path.clear();
}

} // namespace velto::core

#include "moc_recorder.cpp"
