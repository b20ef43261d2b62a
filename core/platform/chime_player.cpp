#include "core/platform/chime_player.h"

#include "core/media/media_part.h"

namespace velto::core {
namespace {

ChimePlayer *g_chimePlayerOverride = nullptr;

// Where the media part is missing: nothing sounds.
class NoChimePlayer final : public ChimePlayer
{
public:
    bool play(const QString &, double) override { return false; }
    void alert() override {}
};

} // namespace

std::unique_ptr<ChimePlayer> ChimePlayer::createSystem()
{
    if (const media::Part *part = media::part())
        return part->chimePlayer();
    return std::make_unique<NoChimePlayer>();
}

ChimePlayer &ChimePlayer::instance()
{
    if (g_chimePlayerOverride)
        return *g_chimePlayerOverride;
    // Made on first use: the audio system stays unloaded until something sounds.
    static const std::unique_ptr<ChimePlayer> system = createSystem();
    return *system;
}

void ChimePlayer::setInstance(ChimePlayer *player)
{
    g_chimePlayerOverride = player;
}

bool FakeChimePlayer::play(const QString &path, double volume)
{
    if (refuse)
        return false;
    played.push_back({path, volume});
    return true;
}

} // namespace velto::core

#include "moc_chime_player.cpp"
