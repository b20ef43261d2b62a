#include "features/chat/viewers/video_viewer_state.h"

#include "core/api/vov_oda.h"
#include "core/async.h"
#include "features/chat/chat_log.h"
#include "features/chat/conversation_screen_state.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace velto::chat {
namespace {

core::VovOda *g_client = nullptr;

constexpr qint64 kSecondMs = 1000;
constexpr qint64 kMinuteS = 60;

QString unplayable()
{
    return u"Video tidak bisa diputar di sini. Coba unduh dan buka dengan aplikasi lain."_s;
}

} // namespace

VideoViewerState::VideoViewerState(QObject *parent) : QObject(parent) {}

void VideoViewerState::setClient(core::VovOda *client)
{
    g_client = client;
}

QString VideoViewerState::formatTime(qint64 ms)
{
    const qint64 seconds = std::max<qint64>(0, ms) / kSecondMs;
    return QString::number(seconds / kMinuteS) + u':' +
           QString::number(seconds % kMinuteS).rightJustified(2, u'0');
}

void VideoViewerState::load(const QString &url, const QString &fileName, const QString &localPath)
{
    m_url = url;
    m_fileName = fileName;
    m_localPath = localPath;
    start();
}

void VideoViewerState::retry()
{
    start();
}

void VideoViewerState::release()
{
    ++m_generation;
    m_source.clear();
    m_error.clear();
    m_progress = 0;
    Q_EMIT changed();
}

void VideoViewerState::playerFailed()
{
    qCDebug(lcChat) << "video viewer: the player could not play" << m_source.fileName();
    if (m_fromCache && m_source.isLocalFile())
        QFile::remove(m_source.toLocalFile());
    ++m_generation;
    m_source.clear();
    m_error = unplayable();
    Q_EMIT changed();
}

void VideoViewerState::start()
{
    const quint64 generation = ++m_generation;
    m_source.clear();
    m_error.clear();
    m_progress = 0;
    m_fromCache = false;
    // A message still being sent plays the sender's own file; a browser blob address is no
    // file of ours.
    if (!m_localPath.isEmpty() && !m_localPath.startsWith(u"blob:"_s) &&
        QFileInfo(m_localPath).isFile()) {
        m_source = QUrl::fromLocalFile(m_localPath);
        Q_EMIT changed();
        return;
    }
    if (m_url.isEmpty()) {
        m_error = unplayable();
        Q_EMIT changed();
        return;
    }
    const QString path = attachmentCachePath(m_url, m_fileName);
    m_fromCache = true;
    if (QFileInfo(path).isFile()) {
        m_source = QUrl::fromLocalFile(path);
        Q_EMIT changed();
        return;
    }
    Q_EMIT changed();
    core::detach(fetch(generation, m_url, path), lcChat(), "fetch video");
}

QCoro::Task<> VideoViewerState::fetch(quint64 generation, QString url, QString path)
{
    QPointer<VideoViewerState> self(this);
    const auto current = [&self, generation] { return self && self->m_generation == generation; };
    core::VovOda &client = g_client ? *g_client : core::VovOda::instance();
    // Named, not a temporary of the awaited call: the compiler destroys such temporaries twice.
    const std::function<void(double)> onProgress = [self, generation](double fraction) {
        if (!self || self->m_generation != generation)
            return;
        self->m_progress = fraction;
        Q_EMIT self->changed();
    };
    try {
        co_await client.download(url, path, onProgress);
        if (!current())
            co_return;
        m_progress = 1;
        m_source = QUrl::fromLocalFile(path);
    } catch (const std::exception &e) {
        qCDebug(lcChat) << "video download failed" << e.what();
        if (!current())
            co_return;
        m_error = unplayable();
    }
    Q_EMIT changed();
}

} // namespace velto::chat
