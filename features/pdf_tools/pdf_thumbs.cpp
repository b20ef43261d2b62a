#include "features/pdf_tools/pdf_thumbs.h"

#include "core/clock.h"
#include "core/pdf/pdf_render.h"

#include <QCoroFuture>
#include <QFuture>
#include <QPointer>
#include <QPromise>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::pdf_tools {

struct PdfThumbCache::Pending
{
    Pending() { promise.start(); }
    // Every requester's check: the render runs while any of them still wants the image.
    std::vector<Wanted> wanted;
    // Completed once; every joined requester waits on its own copy of the future.
    QPromise<std::optional<QImage>> promise;
};

struct PdfThumbCache::Job
{
    QString key;
    editor::PdfDocPtr document;
    int page = 0;
    int width = 0;
    std::shared_ptr<Pending> pending;
};

namespace {

QCoro::Task<QImage> thumbDefaultRender(editor::PdfDocPtr document, int page, QSize pixels)
{
    const QString path = document->filePath();
    if (!path.isEmpty()) {
        // A page of a file is drawn in render children, several side by side, with a time and
        // memory bound per page: a page that draws for ever leaves no thumbnail, and the window
        // and the PDF thread free.
        QCoro::Task<core::pdf::PdfPageImage> drawing = core::pdf::renderPdfPage(
            path, page, pixels.width(), pixels.height(), document->filePassword());
        const core::pdf::PdfPageImage drawn = co_await std::move(drawing);
        // A file gone after the document was opened: its open copy is drawn below.
        if (!drawn.unreadable)
            co_return drawn.image;
    }
    // A page made on the device (a picture, a blank page) is drawn on this thread; the pause lets
    // the requests of one layout pass queue up first, so that the newest of them is drawn first.
    // So is the open copy of a file that went away.
    co_await core::Clock::instance().sleep(std::chrono::milliseconds(0));
    co_return document->render(page, pixels);
}

} // namespace

PdfThumbCache::PdfThumbCache() : m_renderer(thumbDefaultRender) {}

PdfThumbCache::~PdfThumbCache() = default;

PdfThumbCache &PdfThumbCache::instance()
{
    static PdfThumbCache cache;
    return cache;
}

int PdfThumbCache::thumbWidth(double side, double pixelRatio)
{
    const double s = std::isfinite(side) ? side : 160.0;
    const int width = static_cast<int>(std::ceil(s * pixelRatio / 64.0)) * 64;
    return std::clamp(width, 128, 640);
}

void PdfThumbCache::setRenderer(Renderer renderer)
{
    m_renderer = renderer ? std::move(renderer) : Renderer(thumbDefaultRender);
}

std::optional<int> PdfThumbCache::numberOf(const editor::PdfDocPtr &document) const
{
    for (const auto &[weak, id] : m_ids) {
        if (!weak.owner_before(document) && !document.owner_before(weak) && !weak.expired())
            return id;
    }
    return std::nullopt;
}

QString PdfThumbCache::keyOf(const editor::PdfDocPtr &document, int page, int width)
{
    std::optional<int> id = numberOf(document);
    if (!id) {
        // Documents that are gone leave the table, so that no later one inherits a number.
        std::erase_if(m_ids, [](const auto &entry) { return entry.first.expired(); });
        id = m_nextId++;
        m_ids.emplace_back(document, *id);
    }
    return QString::number(*id) + u':' + QString::number(page) + u':' + QString::number(width);
}

std::optional<QImage> PdfThumbCache::peek(const QString &key)
{
    const auto it = m_images.constFind(key);
    if (it == m_images.constEnd())
        return std::nullopt;
    m_order.splice(m_order.end(), m_order, it->at);
    return it->image;
}

QCoro::Task<std::optional<QImage>> PdfThumbCache::get(editor::PdfDocPtr document, int page,
                                                      int width, Wanted wanted)
{
    const QString key = keyOf(document, page, width);
    if (auto image = peek(key))
        co_return image;
    std::shared_ptr<Pending> pending = m_pending.value(key);
    if (pending) {
        pending->wanted.push_back(std::move(wanted));
    } else {
        pending = std::make_shared<Pending>();
        pending->wanted.push_back(std::move(wanted));
        m_pending.insert(key, pending);
        m_queue.push_back(std::make_shared<Job>(Job{key, document, page, width, pending}));
        pump();
    }
    QFuture<std::optional<QImage>> future = pending->promise.future();
    co_return co_await future;
}

void PdfThumbCache::pump()
{
    while (m_running < kRenderLimit && !m_queue.empty()) {
        std::shared_ptr<Job> job = m_queue.back();
        m_queue.pop_back();
        const bool anyWants = std::any_of(job->pending->wanted.begin(), job->pending->wanted.end(),
                                          [](const Wanted &w) { return !w || w(); });
        if (!anyWants) {
            finish(job->key, std::nullopt);
            continue;
        }
        ++m_running;
        render(std::move(job));
    }
}

QCoro::Task<> PdfThumbCache::render(std::shared_ptr<Job> job)
{
    QPointer<PdfThumbCache> self(this);
    std::optional<QImage> result;
    try {
        const QSizeF pt = job->document->pageSize(job->page);
        if (pt.width() > 0) {
            const int height =
                std::clamp(static_cast<int>(std::lround(job->width * pt.height() / pt.width())), 1,
                           6 * job->width);
            const QSize pixels(job->width, height);
            // Named before the wait: GCC 12 may destroy temporaries of a co_await twice.
            const Renderer renderer = m_renderer;
            editor::PdfDocPtr document = job->document;
            const int page = job->page;
            QCoro::Task<QImage> drawing = renderer(document, page, pixels);
            QImage image = co_await std::move(drawing);
            if (self && !image.isNull()) {
                put(job->key, image);
                result = std::move(image);
            }
        }
    } catch (const std::exception &) {
    }
    if (!self)
        co_return;
    --m_running;
    finish(job->key, std::move(result));
    pump();
}

void PdfThumbCache::put(const QString &key, const QImage &image)
{
    if (const auto it = m_images.constFind(key); it != m_images.constEnd()) {
        m_pixels -= qint64(it->image.width()) * it->image.height();
        m_order.erase(it->at);
    }
    m_order.push_back(key);
    m_images.insert(key, Cached{image, std::prev(m_order.end())});
    m_pixels += qint64(image.width()) * image.height();
    while (m_pixels > kPixelBudget && m_order.size() > 1) {
        const QString oldest = m_order.front();
        m_order.pop_front();
        const QImage dropped = m_images.take(oldest).image;
        m_pixels -= qint64(dropped.width()) * dropped.height();
    }
}

void PdfThumbCache::finish(const QString &key, std::optional<QImage> image)
{
    const std::shared_ptr<Pending> pending = m_pending.take(key);
    if (!pending)
        return;
    pending->promise.addResult(std::move(image));
    pending->promise.finish();
}

void PdfThumbCache::evictDoc(const editor::PdfDocPtr &document)
{
    const std::optional<int> id = numberOf(document);
    if (!id)
        return;
    const QString prefix = QString::number(*id) + u':';
    std::vector<QString> dropped;
    std::erase_if(m_queue, [&](const std::shared_ptr<Job> &job) {
        if (!job->key.startsWith(prefix))
            return false;
        dropped.push_back(job->key);
        return true;
    });
    for (const QString &key : dropped)
        finish(key, std::nullopt);
    for (auto it = m_order.begin(); it != m_order.end();) {
        if (it->startsWith(prefix)) {
            const QImage image = m_images.take(*it).image;
            m_pixels -= qint64(image.width()) * image.height();
            it = m_order.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace velto::pdf_tools
