#include "features/chat/expression/sticker_file_cache.h"

#include "core/api/limited_get.h"
#include "core/api/vov_oda.h"
#include "core/app_paths.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/session_scope.h"
#include "core/work_pool.h"
#include "features/chat/chat_log.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QQmlEngine>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <memory>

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

// Whether bytes are a picture the image decoders can read (the first frame of an animated one).
bool decodes(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return reader.canRead() && !reader.read().isNull();
}

} // namespace

StickerFileCache::StickerFileCache(core::VovOda &client, QString folder, QObject *parent,
                                   qint64 maxBytes)
    : QObject(parent), m_client(&client), m_folder(std::move(folder)), m_maxBytes(maxBytes)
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
    enum class Outcome { Failed, Unusable, Kept } outcome = Outcome::Failed;
    try {
        // Every value a co_await or co_return here takes is named first: with temporaries made
        // inside those expressions the compiler in use (GCC 12) corrupted the heap.
        const QUrl url(address);
        // The client's one limited GET: its token, redirect and size rules.
        const core::api::LimitedBody fetched =
            co_await core::api::getLimited(m_client, url, m_maxBytes);
        bool usable = !fetched.tooLarge;
        if (usable) {
            auto check = [body = fetched.body] { return decodes(body); };
            usable = co_await core::runInWorkPool(std::move(check));
        }
        if (!usable) {
            qCInfo(lcChat) << "sticker picture unusable:"
                           << (fetched.tooLarge ? "too large" : "not a picture");
            outcome = Outcome::Unusable;
        } else if (self && generation == m_generation) {
            // Forgotten meanwhile, the picture belongs to a session that has ended: not kept.
            if (m_count < 0) {
                QDir().mkpath(m_folder);
                m_count = static_cast<int>(QDir(m_folder).entryList(QDir::Files).size());
            }
            const bool existed = QFileInfo::exists(path);
            // Written beside the target and renamed when whole, so no half file is ever shown.
            QSaveFile file(path);
            if (!file.open(QIODevice::WriteOnly) ||
                file.write(fetched.body) != fetched.body.size() || !file.commit())
                throw std::runtime_error("cannot write the sticker picture");
            core::AppPaths::keepPrivate(path);
            // The download date is the file's own; the clock may be a test's.
            QFile written(path);
            if (written.open(QIODevice::ReadWrite))
                written.setFileTime(core::Clock::instance().now(),
                                    QFileDevice::FileModificationTime);
            if (!existed && ++m_count > kMaxFiles)
                trim();
            outcome = Outcome::Kept;
        }
    } catch (const std::exception &e) {
        qCInfo(lcChat) << "sticker picture not cached:" << e.what();
    }
    if (!self)
        co_return;
    --m_running;
    m_pending.remove(address);
    switch (outcome) {
    case Outcome::Kept:
        Q_EMIT ready(address, QUrl::fromLocalFile(path));
        break;
    case Outcome::Unusable:
        Q_EMIT unusable(address);
        break;
    case Outcome::Failed:
        Q_EMIT failed(address);
        break;
    }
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
