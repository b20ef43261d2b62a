#include "features/chat/expression/sticker_bytes.h"

#include "core/api/limited_get.h"
#include "core/api/vov_oda.h"
#include "core/platform/app_files.h"
#include "features/chat/expression/sticker_file_cache.h"
#include "features/studio/studio_stickers.h"

#include <QPointer>
#include <QUrl>

#include <QCoroSignal>

#include <memory>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::chat {

namespace {

constexpr qint64 kStickerBytesCap = 8LL * 1024 * 1024;

// The cache fetched the sticker and refused it (too large, or no picture): fetching it again
// would only meet the same bytes.
struct StickerRefused : std::runtime_error
{
    StickerRefused() : std::runtime_error("sticker refused") {}
};

// Settles once the cache has answered for one address, with the file or without.
class StickerCacheWait final : public QObject
{
    Q_OBJECT

public:
    StickerCacheWait(StickerFileCache &cache, QString address) : m_address(std::move(address))
    {
        connect(&cache, &StickerFileCache::ready, this,
                [this](const QString &address, const QUrl &file) {
                    if (address == m_address)
                        finish(file.toLocalFile());
                });
        connect(&cache, &StickerFileCache::failed, this, [this](const QString &address) {
            if (address == m_address)
                finish({});
        });
        connect(&cache, &StickerFileCache::unusable, this, [this](const QString &address) {
            if (address == m_address) {
                refused = true;
                finish({});
            }
        });
    }

    bool done = false;
    bool refused = false;
    QString file;

Q_SIGNALS:
    void settled();

private:
    void finish(const QString &path)
    {
        if (done)
            return;
        done = true;
        file = path;
        Q_EMIT settled();
    }

    QString m_address;
};

QCoro::Task<QByteArray> stickerFromCache(QString url)
{
    StickerFileCache &cache = StickerFileCache::instance();
    auto wait = std::make_unique<StickerCacheWait>(cache, url);
    QString file = QUrl(cache.fileFor(url)).toLocalFile();
    if (file.isEmpty()) {
        if (!wait->done)
            co_await qCoro(wait.get(), &StickerCacheWait::settled);
        file = wait->file;
        if (wait->refused)
            throw StickerRefused();
    }
    if (file.isEmpty())
        throw std::runtime_error("sticker not cached");
    QByteArray bytes = co_await core::AppFiles::read(file);
    co_return bytes;
}

// Through the API client's one limited GET, as every other picture: the token only to the
// program's own origins, redirects guarded, the body read no further than the cap.
QCoro::Task<QByteArray> stickerFromNetwork(QString url)
{
    const QUrl address(url);
    const core::api::LimitedBody fetched =
        co_await core::api::getLimited(&core::VovOda::instance(), address, kStickerBytesCap);
    if (fetched.tooLarge)
        throw std::runtime_error("sticker too large");
    QByteArray body = fetched.body;
    co_return body;
}

} // namespace

QCoro::Task<QByteArray> stickerBytes(QString url)
{
    QByteArray bytes;
    bool cached = false;
    try {
        bytes = co_await stickerFromCache(url);
        cached = true;
    } catch (const StickerRefused &) {
        throw;
    } catch (const std::exception &) {
        // Fetched plainly below.
    }
    if (!cached)
        bytes = co_await stickerFromNetwork(url);
    if (bytes.isEmpty())
        throw std::runtime_error("Stiker kosong");
    co_return bytes;
}

void plugStickersIntoStudio()
{
    studio::setStudioStickerSource(
        {QUrl(u"qrc:/qt/qml/Velto/Chat/expression/StudioStickerLibrary.qml"_s), &stickerBytes});
}

} // namespace velto::chat

#include "sticker_bytes.moc"
