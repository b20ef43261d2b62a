/*
 * Loads and plays the sound of one voice-note bubble. A press goes through toggle to toggleTask,
 * which on first use asks localSource for a file, loads a player from it and then plays; later
 * presses find the player in place and just pause or resume. All instances share one weak pointer
 * to the note started last, through which a new start pauses the old one. The position and
 * duration getters read the player directly and give zero values until it is loaded.
 */
#include "features/chat/voice/voice_note_player.h"

#include "core/async.h"
#include "core/platform/audio_player.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_log.h"
#include "features/chat/conversation_screen_state.h"
#include "features/chat/voice/voice_cache.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace velto::chat {
namespace {

// The voice note started last; starting another pauses it. Pausing keeps it here.
QPointer<VoiceNotePlayer> &currentPlayer()
{
    // Being a QPointer, this turns null when the bubble it names is destroyed, so the destructor
    // has nothing to unregister.
    static QPointer<VoiceNotePlayer> current;
    return current;
}

// Thrown outside the coroutines: GCC 12 mishandles literals in a coroutine's throw.
[[noreturn]] void failNoSource()
{
    throw std::runtime_error("Pesan suara tanpa berkas.");
}

} // namespace

VoiceNotePlayer::VoiceNotePlayer(QObject *parent) : QObject(parent) {}

// Defined here because the header only forward-declares AudioPlayer, and unique_ptr needs the
// complete type to delete it.
VoiceNotePlayer::~VoiceNotePlayer() = default;

bool VoiceNotePlayer::isPlaying() const
{
    return m_player && m_player->isPlaying();
}

double VoiceNotePlayer::fraction() const
{
    // A length of zero or less gives 0, which also keeps the division below from dividing by zero.
    if (!m_player || m_player->durationMs() <= 0)
        return 0;
    return std::clamp(double(m_player->positionMs()) / double(m_player->durationMs()), 0.0, 1.0);
}

QString VoiceNotePlayer::clock(qint64 ms)
{
    // Negative times count as 0 and part seconds are cut off: 75500 ms becomes 75 s, shown as
    // "1:15".
    const qint64 seconds = std::max<qint64>(0, ms) / 1000;
    return QString::number(seconds / 60) + u':' +
           QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString VoiceNotePlayer::positionText() const
{
    return clock(m_player ? m_player->positionMs() : 0);
}

QString VoiceNotePlayer::durationText() const
{
    return clock(m_player ? m_player->durationMs() : 0);
}

QString VoiceNotePlayer::timeText() const
{
    return positionText() + u" / "_s + durationText();
}

void VoiceNotePlayer::setInputs(ConversationScreenState *conv, const QString &attachmentId,
                                const QString &localPath, bool mine)
{
    m_conv = conv;
    m_attachmentId = attachmentId;
    m_localPath = localPath;
    m_mine = mine;
}

QCoro::Task<QString> VoiceNotePlayer::localSource()
{
    const QString own = VoiceCache::trustedLocalPath(m_localPath, m_mine);
    if (!own.isEmpty()) {
        qCDebug(lcChat) << "voice note: from the own recording";
        co_return own;
    }
    if (m_attachmentId.isEmpty())
        failNoSource();
    // A client given by setClient wins, then the one of the screen, then that of the shared
    // ChatApi.
    core::VovOda &client =
        m_client ? *m_client : (m_conv ? m_conv->api() : ChatApi::instance()).client();
    co_return co_await VoiceCache::fileFor(client, m_attachmentId);
}

void VoiceNotePlayer::toggle()
{
    core::detach(toggleTask(), lcChat(), "voice note");
}

QCoro::Task<> VoiceNotePlayer::toggleTask()
{
    // While the load is suspended m_player is still null, so a second press would otherwise start
    // a second load.
    if (m_loading)
        co_return;
    if (!m_player) {
        m_loading = true;
        m_error.clear();
        Q_EMIT changed();
        const QPointer<VoiceNotePlayer> self(this);
        // Kept local until the load succeeds: a set m_player means ready, and after a failure it
        // stays null so that the next press tries again.
        std::unique_ptr<core::AudioPlayer> player;
        try {
            player = core::AudioPlayer::create();
            const QString path = co_await localSource();
            // The bubble may be destroyed during the await, so self is checked before any member
            // is touched.
            if (!self)
                co_return;
            co_await player->load(path);
        } catch (const std::exception &e) {
            qCWarning(lcChat) << "voice note cannot load:" << e.what();
            if (!self)
                co_return;
            m_error = u"Gagal memuat · ketuk untuk coba lagi"_s;
            m_loading = false;
            Q_EMIT changed();
            co_return;
        }
        if (!self)
            co_return;
        m_player = std::move(player);
        connect(m_player.get(), &core::AudioPlayer::playingChanged, this,
                &VoiceNotePlayer::changed);
        connect(m_player.get(), &core::AudioPlayer::positionChanged, this,
                &VoiceNotePlayer::positionChanged);
        connect(m_player.get(), &core::AudioPlayer::completed, this, &VoiceNotePlayer::onCompleted);
        m_loading = false;
        Q_EMIT changed();
        Q_EMIT positionChanged();
    }
    // The first press falls through to here after loading, so one press both loads and plays.
    if (m_player->isPlaying()) {
        m_player->pause();
        co_return;
    }
    QPointer<VoiceNotePlayer> &current = currentPlayer();
    if (current && current != this && current->m_player)
        current->m_player->pause();
    current = this;
    m_player->play();
    qCDebug(lcChat) << "voice note: playing" << m_attachmentId;
}

void VoiceNotePlayer::seek(double fraction)
{
    if (!m_player)
        return;
    // Out-of-range fractions stick to the ends: 1.5 seeks to the full length, and 0.25 of 60000 ms
    // to 15000.
    m_player->seek(std::llround(std::clamp(fraction, 0.0, 1.0) * double(m_player->durationMs())));
}

void VoiceNotePlayer::onCompleted()
{
    // Back at the start, paused: the next press plays it again from the beginning.
    m_player->seek(0);
    m_player->pause();
}

} // namespace velto::chat
