#include "features/chat/expression/sticker_file_cache.h"

#include "core/api/vov_oda.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/session_scope.h"
#include "features/chat/chat_log.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QQmlEngine>
#include <QStandardPaths>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::chat {

namespace {

// The address's own file type, when it is a plain one: the decoders go by it for animated
// pictures.
QString suffixOf(const QUrl &url)
{
    const QString suffix = QFileInfo(url.path()).suffix().toLower();
    const bool plain =
        !suffix.isEmpty() && suffix.size() <= 5 && std::ranges::all_of(suffix, [](QChar c) {
            return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
        });
    return plain ? u"."_s + suffix : QString();
}

bool isWebAddress(const QUrl &url)
{
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == u"http"_s || url.scheme() == u"https"_s);
}

} // namespace

StickerFileCache::StickerFileCache(core::VovOda &client, QString folder, QObject *parent)
    : QObject(parent), m_client(&client), m_folder(std::move(folder))
{}

StickerFileCache &StickerFileCache::instance()
{
    static auto *cache = [] {
        auto *made = new StickerFileCache(
            core::VovOda::instance(),
            QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + u"/veltoStickers"_s);
        // The pictures a user has seen are theirs: none is kept past the session.
        core::SessionScope::instance().add(u"chat.stickerFiles"_s, [made] { made->forget(); });
        return made;
    }();
    return *cache;
}

void StickerFileCache::forget()
{
    ++m_generation;
    for (const QString &address : m_waiting) {
        m_pending.remove(address);
        Q_EMIT failed(address);
    }
    m_waiting.clear();
    QDir(m_folder).removeRecursively();
    m_count = -1;
}

StickerFileCache *StickerFileCache::create(QQmlEngine *, QJSEngine *)
{
    StickerFileCache *cache = &instance();
    QQmlEngine::setObjectOwnership(cache, QQmlEngine::CppOwnership);
    return cache;
}

QString StickerFileCache::pathOf(const QString &address) const
{
    const QByteArray key = QCryptographicHash::hash(address.toUtf8(), QCryptographicHash::Sha1);
    return m_folder + u'/' + QString::fromLatin1(key.toHex()) + suffixOf(QUrl(address));
}

QString StickerFileCache::fileFor(const QString &address)
{
    const QUrl url(address);
    if (!isWebAddress(url)) {
        Q_EMIT failed(address);
        return {};
    }
    const QString path = pathOf(address);
    const QFileInfo file(path);
    const QDateTime now = core::Clock::instance().now();
    if (file.isFile() && file.size() > 0 && file.lastModified().secsTo(now) < kStaleAfterSeconds)
        return QUrl::fromLocalFile(path).toString();
    if (!m_pending.contains(address)) {
        m_pending.insert(address);
        m_waiting.push_back(address);
        startNext();
    }
    return {};
}

void StickerFileCache::startNext()
{
    while (m_running < kMaxDownloads && !m_waiting.empty()) {
        QString address = std::move(m_waiting.front());
        m_waiting.pop_front();
        ++m_running;
        core::detach(download(std::move(address)), lcChat(), "sticker picture");
    }
}

QCoro::Task<> StickerFileCache::download(QString address)
{
    QPointer<StickerFileCache> self(this);
    const QString path = pathOf(address);
    const quint64 generation = m_generation;
    bool done = false;
    try {
        if (m_count < 0) {
            QDir().mkpath(m_folder);
            m_count = static_cast<int>(QDir(m_folder).entryList(QDir::Files).size());
        }
        const bool existed = QFileInfo::exists(path);
        if (m_client) {
            co_await m_client->download(address, path);
            done = true;
        }
        // Forgotten meanwhile: the picture belongs to a session that has ended.
        if (self && generation != m_generation) {
            QFile::remove(path);
            done = false;
        }
        if (self && done) {
            // The download date is the file's own; the clock may be a test's.
            QFile written(path);
            if (written.open(QIODevice::ReadWrite))
                written.setFileTime(core::Clock::instance().now(),
                                    QFileDevice::FileModificationTime);
            if (!existed && ++m_count > kMaxFiles)
                trim();
        }
    } catch (const std::exception &e) {
        qCInfo(lcChat) << "sticker picture not cached:" << e.what();
    }
    if (!self)
        co_return;
    --m_running;
    m_pending.remove(address);
    if (done)
        Q_EMIT ready(address, QUrl::fromLocalFile(path));
    else
        Q_EMIT failed(address);
    startNext();
}

void StickerFileCache::trim()
{
    QFileInfoList files = QDir(m_folder).entryInfoList(QDir::Files);
    std::ranges::sort(files, {}, [](const QFileInfo &f) { return f.lastModified(); });
    const qsizetype over = files.size() - kMaxFiles;
    for (qsizetype i = 0; i < over; ++i)
        QFile::remove(files[i].filePath());
    m_count = static_cast<int>(std::min<qsizetype>(files.size(), kMaxFiles));
}

} // namespace velto::chat

#include "moc_sticker_file_cache.cpp"
