/*
 * Plays short sounds through Qt Multimedia and rings the X server's bell as an alert. play creates
 * its player on first use and reuses it, while alert works independently of it and silently does
 * nothing without X.
 */
#include "core/media/media_makers.h"
#include "core/platform/chime_player.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QGuiApplication>
#include <QLibrary>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace velto::core {
namespace {

// Qt Multimedia's player on the default output; the alert is the X server's bell, reached through
// the X library the X platform already loaded (nothing where the window is not on X).
class QtChimePlayer final : public ChimePlayer
{
public:
    // True means that playback was requested; errors that appear later arrive through failed.
    // False means there is no output device or no working media backend.
    bool play(const QString &path, double volume) override
    {
        if (QMediaDevices::defaultAudioOutput().isNull())
            return false;
        if (!m_player) {
            m_player = new QMediaPlayer(this);
            m_output = new QAudioOutput(this);
            m_player->setAudioOutput(m_output);
            connect(m_player, &QMediaPlayer::errorOccurred, this, &ChimePlayer::failed);
        }
        if (!m_player->isAvailable())
            return false;
        m_output->setVolume(float(volume));
        const QUrl source = QUrl::fromLocalFile(path);
        // Setting the source again would reload the file, so a repeated sound keeps it.
        if (m_player->source() != source)
            m_player->setSource(source);
        // Rewinds, so that a sound still playing starts over.
        m_player->setPosition(0);
        m_player->play();
        return true;
    }

    void alert() override
    {
        auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
        // Null on other platforms such as Wayland.
        auto *x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (!x11 || !x11->display())
            return;
        using Bell = int (*)(void *, int);
        using Flush = int (*)(void *);
        // Version 6 selects libX11.so.6, the name present without development packages.
        QLibrary library(QStringLiteral("X11"), 6);
        const auto bell = reinterpret_cast<Bell>(library.resolve("XBell"));
        const auto flush = reinterpret_cast<Flush>(library.resolve("XFlush"));
        if (!bell || !flush)
            return;
        // 0 percent means the user's base bell volume, not silence.
        bell(x11->display(), 0);
        // Xlib buffers requests, so without the flush the bell could ring late.
        flush(x11->display());
    }

private:
    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_output = nullptr;
};

} // namespace

std::unique_ptr<ChimePlayer> media::makeChimePlayer()
{
    return std::make_unique<QtChimePlayer>();
}

} // namespace velto::core
