#include "core/platform/audio_player.h"

#include <QFileInfo>

#include <stdexcept>

namespace velto::core {
namespace {

std::function<std::unique_ptr<AudioPlayer>()> &playerFactory()
{
    static std::function<std::unique_ptr<AudioPlayer>()> factory;
    return factory;
}

} // namespace

std::unique_ptr<AudioPlayer> AudioPlayer::create()
{
    if (const auto &factory = playerFactory())
        return factory();
    return createSystem();
}

void AudioPlayer::setFactory(std::function<std::unique_ptr<AudioPlayer>()> factory)
{
    playerFactory() = std::move(factory);
}

QCoro::Task<> FakeAudioPlayer::load(QString path)
{
    if (failLoad || !QFileInfo(path).isFile())
        throw std::runtime_error("cannot open");
    m_loaded = path;
    m_position = 0;
    co_return;
}

void FakeAudioPlayer::play()
{
    if (m_playing || m_loaded.isEmpty())
        return;
    m_playing = true;
    Q_EMIT playingChanged();
}

void FakeAudioPlayer::pause()
{
    if (!m_playing)
        return;
    m_playing = false;
    Q_EMIT playingChanged();
}

void FakeAudioPlayer::seek(qint64 positionMs)
{
    m_position = std::clamp<qint64>(positionMs, 0, length);
    Q_EMIT positionChanged();
}

void FakeAudioPlayer::finish()
{
    m_position = length;
    Q_EMIT positionChanged();
    Q_EMIT completed();
}

} // namespace velto::core

#include "moc_audio_player.cpp"
