/*
 * Decides which player callers get and implements the test double. create() prefers an installed
 * factory and otherwise goes through createSystem() to the media part; without that part, callers
 * still get a player, but one whose load throws. The double has no clock: its position changes
 * only in load, seek and finish.
 */
#include "core/platform/audio_player.h"

#include "core/media/media_part.h"

#include <QFileInfo>

#include <stdexcept>

namespace velto::core {
namespace {

// A function-local static is built on first use, so a factory can be set even during static
// initialisation.
std::function<std::unique_ptr<AudioPlayer>()> &playerFactory()
{
    static std::function<std::unique_ptr<AudioPlayer>()> factory;
    return factory;
}

// Where the media part is missing: nothing loads, which the players say.
class NoAudioPlayer final : public AudioPlayer
{
public:
    QCoro::Task<> load(QString) override
    {
        throw std::runtime_error("the media part is not available");
        // Never reached, but it makes this a coroutine, so the exception arrives when the task is
        // awaited and not at the call.
        co_return;
    }
    void play() override {}
    void pause() override {}
    void seek(qint64) override {}
    [[nodiscard]] bool isPlaying() const override { return false; }
    [[nodiscard]] qint64 positionMs() const override { return 0; }
    [[nodiscard]] qint64 durationMs() const override { return 0; }
};

} // namespace

std::unique_ptr<AudioPlayer> AudioPlayer::createSystem()
{
    if (const media::Part *part = media::part())
        return part->audioPlayer();
    return std::make_unique<NoAudioPlayer>();
}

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
    // Checked before anything is assigned, so a failed load keeps the earlier file and position.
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
    // With length 5000, a seek to 7000 lands on 5000 and one to -10 on 0.
    m_position = std::clamp<qint64>(positionMs, 0, length);
    Q_EMIT positionChanged();
}

void FakeAudioPlayer::setPitch(double value)
{
    if (failPitch)
        throw std::runtime_error("no pitch");
    pitch = value;
}

void FakeAudioPlayer::finish()
{
    // Moved before either signal, so listeners of both read the end position.
    m_position = length;
    Q_EMIT positionChanged();
    Q_EMIT completed();
}

} // namespace velto::core

#include "moc_audio_player.cpp"
