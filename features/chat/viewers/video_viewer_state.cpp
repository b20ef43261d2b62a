#include "features/chat/viewers/video_viewer_state.h"

#include "core/api/vov_oda.h"
#include "core/async.h"
#include "core/media/media_part.h"
#include "features/chat/chat_log.h"
#include "features/chat/conversation_screen_state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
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

// The answer of the video's request as the player reads it: every byte read also goes into the
// cache's partial file, which becomes the cached copy once the whole answer has been read.
class CachingReplyDevice final : public QIODevice
{
    Q_OBJECT
public:
    CachingReplyDevice(QNetworkReply *reply, QString path, QObject *parent)
        : QIODevice(parent), m_reply(reply), m_path(std::move(path)), m_part(m_path + u".part"_s)
    {
        m_reply->setParent(this);
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        // The copy is the user's alone, as every file of the private folder.
        if (!m_part.open(QIODevice::WriteOnly | QIODevice::Truncate,
                         QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            qCDebug(lcChat) << "video stream: no cache copy" << m_part.errorString();
        connect(m_reply, &QNetworkReply::readyRead, this, &QIODevice::readyRead);
        connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
            if (!answered())
                Q_EMIT refused();
        });
        connect(m_reply, &QNetworkReply::finished, this, [this] {
            if (m_reply->error() != QNetworkReply::NoError || !answered()) {
                Q_EMIT refused();
                return;
            }
            Q_EMIT readyRead();
            finishCopy();
        });
        connect(m_reply, &QNetworkReply::downloadProgress, this,
                [this](qint64 received, qint64 total) {
                    if (total > 0)
                        Q_EMIT progress(static_cast<double>(received) / static_cast<double>(total));
                });
        open(QIODevice::ReadOnly);
    }
    ~CachingReplyDevice() override
    {
        // A copy that did not arrive whole is no copy.
        if (m_part.isOpen()) {
            m_part.close();
            m_part.remove();
        }
    }

    [[nodiscard]] bool isSequential() const override { return true; }
    [[nodiscard]] qint64 bytesAvailable() const override
    {
        return m_reply->bytesAvailable() + QIODevice::bytesAvailable();
    }
    [[nodiscard]] bool atEnd() const override
    {
        return m_reply->isFinished() && bytesAvailable() == 0;
    }

Q_SIGNALS:
    // The server did not answer with the video (an error status, no connection).
    void refused();
    void progress(double fraction);

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (!answered())
            return m_reply->isFinished() ? -1 : 0;
        const qint64 read = m_reply->read(data, maxSize);
        if (read > 0 && m_part.isOpen() && m_part.write(data, read) != read) {
            m_part.close();
            m_part.remove();
        }
        if (read <= 0 && m_reply->isFinished())
            return -1;
        finishCopy();
        return std::max<qint64>(read, 0);
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    [[nodiscard]] bool answered() const
    {
        const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        return status.isValid() && status.toInt() >= 200 && status.toInt() < 300;
    }
    // Once everything has been read into the copy, it becomes the cached file.
    void finishCopy()
    {
        if (!m_part.isOpen() || !m_reply->isFinished() || m_reply->bytesAvailable() > 0 ||
            m_reply->error() != QNetworkReply::NoError)
            return;
        m_part.close();
        QFile::remove(m_path);
        if (!m_part.rename(m_path))
            m_part.remove();
    }

    QNetworkReply *m_reply;
    QString m_path;
    QFile m_part;
};

} // namespace

VideoViewerState::VideoViewerState(QObject *parent) : QObject(parent) {}

void VideoViewerState::attach(QObject *player)
{
    // Told by its class name: a cast through the media library's type would make the application
    // library load that library at start.
    m_player = player && player->inherits("QMediaPlayer") ? player : nullptr;
    // The page's player came after the state knew what to play.
    if (m_player && !m_source.isEmpty())
        play();
}

void VideoViewerState::play()
{
    if (!m_player)
        return;
    const core::media::Part *media = core::media::part();
    if (!media)
        return;
    if (!m_streaming)
        media->setPlayerSource(m_player, nullptr, m_source);
    else if (auto *device = qobject_cast<QIODevice *>(m_streamDevice.data()))
        media->setPlayerSource(m_player, device, m_source);
    if (!m_source.isEmpty())
        QMetaObject::invokeMethod(m_player, "play");
}

bool VideoViewerState::stream(const QString &path)
{
    if (!m_player)
        return false;
    core::VovOda &client = g_client ? *g_client : core::VovOda::instance();
    QNetworkRequest request{QUrl(m_url)};
    // The sign-in header goes to our own server only, never to an address a message names.
    if (client.isOwnAddress(m_url)) {
        const auto headers = client.authHeaders();
        for (auto it = headers.begin(); it != headers.end(); ++it)
            request.setRawHeader(it.key().toUtf8(), it.value().toUtf8());
    }
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    auto *device = new CachingReplyDevice(client.network().get(request), path, this);
    const quint64 generation = m_generation;
    connect(device, &CachingReplyDevice::refused, this, [this, generation] {
        if (generation == m_generation)
            fallBackToDownload();
    });
    connect(device, &CachingReplyDevice::progress, this, [this, generation](double fraction) {
        if (generation != m_generation)
            return;
        m_progress = fraction;
        Q_EMIT changed();
    });
    m_streamDevice = device;
    m_streaming = true;
    m_source = QUrl(m_url);
    Q_EMIT changed();
    play();
    return true;
}

void VideoViewerState::dropStream()
{
    if (!m_streaming)
        return;
    // The player lets go of the device before it goes.
    if (const core::media::Part *media = core::media::part(); media && m_player)
        media->setPlayerSource(m_player, nullptr, QUrl());
    if (m_streamDevice)
        m_streamDevice->deleteLater();
    m_streaming = false;
}

void VideoViewerState::fallBackToDownload()
{
    qCDebug(lcChat) << "video viewer: the stream did not play, fetching the whole file";
    const quint64 generation = ++m_generation;
    dropStream();
    m_source.clear();
    m_progress = 0;
    Q_EMIT changed();
    core::detach(fetch(generation, m_url, attachmentCachePath(m_url, m_fileName)), lcChat(),
                 "fetch video");
}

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
    dropStream();
    m_source.clear();
    m_error.clear();
    m_progress = 0;
    Q_EMIT changed();
}

void VideoViewerState::playerFailed()
{
    // A late word from a player that has already been let go of (the stream it had was dropped
    // for the whole file) is not about what comes now.
    if (m_source.isEmpty())
        return;
    qCDebug(lcChat) << "video viewer: the player could not play" << m_source.fileName();
    // Not every file plays as a stream (an index at its end): the whole file may.
    if (m_streaming) {
        fallBackToDownload();
        return;
    }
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
    dropStream();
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
        play();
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
        play();
        return;
    }
    if (stream(path))
        return;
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
        play();
    } catch (const std::exception &e) {
        qCDebug(lcChat) << "video download failed" << e.what();
        if (!current())
            co_return;
        m_error = unplayable();
    }
    Q_EMIT changed();
}

} // namespace velto::chat

#include "video_viewer_state.moc"
