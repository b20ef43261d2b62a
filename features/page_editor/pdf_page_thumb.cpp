#include "features/page_editor/pdf_page_thumb.h"

#include "features/editor/mark_paint.h"
#include "features/page_editor/page_editor_model.h"
#include "features/pdf_tools/pdf_thumbs.h"

#include <QMatrix4x4>
#include <QPainter>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRectangleNode>
#include <QSGTexture>
#include <QSGTransformNode>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace velto::page_editor {

namespace {

// A window's thumbnail textures, one per picture, shared by every thumbnail that shows it. Used
// on the window's render thread only: while its items are synchronised and when its scene graph
// goes away.
class ThumbTextures
{
public:
    // Textures no thumbnail shows are kept up to this many pixels (about 16 MB), the longest
    // unused going first: a tile that shows a page again soon after finds its texture.
    static constexpr qint64 kIdlePixels = 4'000'000;

    // The window's store, made on first use; it goes with the window's scene graph.
    static std::shared_ptr<ThumbTextures> of(QQuickWindow *window)
    {
        const std::scoped_lock lock(registryMutex());
        auto &stores = registry();
        if (const auto it = stores.find(window); it != stores.end())
            return it->second;
        auto store = std::make_shared<ThumbTextures>();
        store->m_gone = QObject::connect(
            window, &QQuickWindow::sceneGraphInvalidated, window,
            [window] {
                std::shared_ptr<ThumbTextures> ending;
                {
                    const std::scoped_lock lock(registryMutex());
                    auto &all = registry();
                    if (const auto it = all.find(window); it != all.end()) {
                        ending = std::move(it->second);
                        all.erase(it);
                    }
                }
                if (ending) {
                    QObject::disconnect(ending->m_gone);
                    ending->m_entries.clear();
                }
            },
            Qt::DirectConnection);
        stores.emplace(window, store);
        return store;
    }

    // Which picture a texture holds, and the size it was scaled to (none: as it is).
    using Key = std::pair<qint64, qint64>;
    static Key keyOf(const QImage &image, QSize scaled)
    {
        return {image.cacheKey(),
                scaled.isEmpty() ? 0 : (qint64(scaled.width()) << 32) | scaled.height()};
    }

    // The picture's texture, uploaded once while any thumbnail or the idle budget keeps it.
    // Scaled to a size, it is scaled once here rather than at every frame.
    std::shared_ptr<QSGTexture> texture(QQuickWindow *window, const QImage &image, QSize scaled)
    {
        const Key key = keyOf(image, scaled);
        if (const auto it = m_entries.find(key); it != m_entries.end()) {
            it->second.used = ++m_clock;
            return it->second.texture;
        }
        const QImage picture = scaled.isEmpty() ? image
                                                : image.scaled(scaled, Qt::IgnoreAspectRatio,
                                                               Qt::SmoothTransformation);
        std::shared_ptr<QSGTexture> made(window->createTextureFromImage(picture));
        if (!made)
            return {};
        made->setFiltering(QSGTexture::Linear);
        m_entries.emplace(key, Entry{made, qint64(picture.width()) * picture.height(), ++m_clock});
        trim();
        return made;
    }

    void nodeMade() { ++m_nodes; }
    // Once no thumbnail of the window is left (the screens showing them closed), nothing is kept.
    void nodeGone()
    {
        if (--m_nodes == 0)
            m_entries.clear();
    }

private:
    struct Entry
    {
        std::shared_ptr<QSGTexture> texture;
        qint64 pixels = 0;
        quint64 used = 0;
    };

    void trim()
    {
        std::vector<std::pair<quint64, Key>> idle;
        qint64 idlePixels = 0;
        for (const auto &[key, entry] : m_entries) {
            if (entry.texture.use_count() == 1) {
                idle.emplace_back(entry.used, key);
                idlePixels += entry.pixels;
            }
        }
        if (idlePixels <= kIdlePixels)
            return;
        std::sort(idle.begin(), idle.end());
        for (const auto &[used, key] : idle) {
            const auto it = m_entries.find(key);
            idlePixels -= it->second.pixels;
            m_entries.erase(it);
            if (idlePixels <= kIdlePixels)
                break;
        }
    }

    static std::mutex &registryMutex()
    {
        static std::mutex mutex;
        return mutex;
    }
    // Never destroyed: a window's store goes when its scene graph does, on its render thread.
    static std::unordered_map<QQuickWindow *, std::shared_ptr<ThumbTextures>> &registry()
    {
        static auto *stores =
            new std::unordered_map<QQuickWindow *, std::shared_ptr<ThumbTextures>>;
        return *stores;
    }

    std::map<Key, Entry> m_entries;
    quint64 m_clock = 0;
    int m_nodes = 0;
    QMetaObject::Connection m_gone;
};

// The page, on white paper where its picture has transparent parts, turned about its centre.
class ThumbNode : public QSGTransformNode
{
public:
    explicit ThumbNode(QQuickWindow *window) : store(ThumbTextures::of(window))
    {
        picture = window->createImageNode();
        picture->setOwnsTexture(false);
        picture->setFiltering(QSGTexture::Linear);
        appendChildNode(picture);
        store->nodeMade();
    }
    ~ThumbNode() override
    {
        removeAllChildNodes();
        delete picture;
        delete paper;
        texture.reset();
        store->nodeGone();
    }
    ThumbNode(const ThumbNode &) = delete;
    ThumbNode &operator=(const ThumbNode &) = delete;

    // White paper under the picture, or none for an opaque picture (nothing to draw twice).
    void setPaper(QQuickWindow *window, bool wanted)
    {
        if (wanted && !paper) {
            paper = window->createRectangleNode();
            paper->setColor(Qt::white);
            paper->setRect(picture->rect());
            prependChildNode(paper);
        } else if (!wanted && paper) {
            removeChildNode(paper);
            delete paper;
            paper = nullptr;
        }
    }

    std::shared_ptr<ThumbTextures> store;
    std::shared_ptr<QSGTexture> texture;
    ThumbTextures::Key key;
    QSGRectangleNode *paper = nullptr;
    QSGImageNode *picture = nullptr;
};

int quarterOf(int turns)
{
    return ((turns % 4) + 4) % 4;
}

} // namespace

// The marks over the page, drawn apart from it: a tile that switches pages or turns keeps the
// page's texture and draws only what lies over it again. It covers the thumbnail and draws the
// marks where the page is shown, so they fall on the same pixels as the page's own.
class ThumbMarks : public QQuickPaintedItem
{
public:
    using QQuickPaintedItem::QQuickPaintedItem;

    void paint(QPainter *painter) override
    {
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->translate(shown.topLeft());
        editor::paintMarks(*painter, shown.size(), marks);
    }

    std::vector<editor::PdfMarkPtr> marks;
    QRectF shown;
};

PdfPageThumb::PdfPageThumb(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

PdfPageThumb::~PdfPageThumb() = default;

int PdfPageThumb::requestWidth(QSizeF pagePoints, double side, double pixelRatio)
{
    const int wanted = pdf_tools::PdfThumbCache::thumbWidth(side, pixelRatio);
    // 72 dots per inch is one pixel per point.
    const int cap = std::max(64, static_cast<int>(pagePoints.width()));
    return std::min(wanted, cap);
}

QRectF PdfPageThumb::shownRect(QSizeF picture, int turns, QRectF box)
{
    const QSizeF turned = quarterOf(turns) % 2 != 0 ? picture.transposed() : picture;
    const QSizeF fitted = turned.scaled(box.size(), Qt::KeepAspectRatio);
    return {box.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted};
}

void PdfPageThumb::setDocument(const QVariant &document)
{
    const auto doc = document.value<editor::PdfDocPtr>();
    if (doc == m_doc)
        return;
    m_doc = doc;
    Q_EMIT documentChanged();
    request();
}

void PdfPageThumb::setPageIndex(int index)
{
    if (index == m_page)
        return;
    m_page = index;
    Q_EMIT documentChanged();
    request();
}

void PdfPageThumb::setTurns(int turns)
{
    if (turns == m_turns)
        return;
    m_turns = turns;
    Q_EMIT turnsChanged();
    placeMarks();
    update();
}

void PdfPageThumb::setMarks(const QVariant &marks)
{
    m_marks = marks;
    Q_EMIT marksChanged();
    placeMarks();
    if (m_marksLayer)
        m_marksLayer->update();
}

void PdfPageThumb::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        placeMarks();
        update();
        request();
    }
}

void PdfPageThumb::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged || change == ItemSceneChange)
        request();
}

void PdfPageThumb::setImage(const QImage &image)
{
    m_image = image;
    Q_EMIT readyChanged();
    placeMarks();
    update();
}

void PdfPageThumb::placeMarks()
{
    auto marks = m_marks.value<std::vector<editor::PdfMarkPtr>>();
    if (marks.empty() && !m_marksLayer)
        return;
    if (!m_marksLayer)
        m_marksLayer = new ThumbMarks(this);
    m_marksLayer->setVisible(!marks.empty() && !m_image.isNull());
    m_marksLayer->marks = std::move(marks);
    if (m_image.isNull())
        return;
    const QRectF shown = shownRect(QSizeF(m_image.size()), m_turns, boundingRect());
    m_marksLayer->setSize(size());
    if (m_marksLayer->shown != shown) {
        m_marksLayer->shown = shown;
        m_marksLayer->update();
    }
}

void PdfPageThumb::request()
{
    if (!m_doc || !isVisible() || !window() || width() < 2 || height() < 2 || m_page < 0 ||
        m_page >= m_doc->pageCount())
        return;
    const bool sideways = m_turns % 2 != 0;
    const double side = sideways ? height() : width();
    const int pixels = requestWidth(m_doc->pageSize(m_page), side, window()->devicePixelRatio());
    auto &cache = pdf_tools::PdfThumbCache::instance();
    const QString key = cache.keyOf(m_doc, m_page, pixels);
    if (key == m_key && !m_image.isNull())
        return;
    m_key = key;
    if (auto image = cache.peek(key)) {
        setImage(*image);
        return;
    }
    // Another page (a tile taken over by another page, a document replaced): its old picture
    // must not stand in for the new one while that one is drawn.
    if (!m_image.isNull())
        setImage(QImage());
    const int generation = ++m_generation;
    QPointer<PdfPageThumb> self(this);
    [](QPointer<PdfPageThumb> self, editor::PdfDocPtr doc, int page, int width,
       int generation) -> QCoro::Task<> {
        pdf_tools::PdfThumbCache::Wanted wanted = [self, generation] {
            return self && self->m_generation == generation && self->isVisible();
        };
        std::optional<QImage> image =
            co_await pdf_tools::PdfThumbCache::instance().get(doc, page, width, wanted);
        if (!self || self->m_generation != generation || !image)
            co_return;
        self->setImage(*image);
    }(self, m_doc, m_page, pixels, generation);
}

QSGNode *PdfPageThumb::updatePaintNode(QSGNode *old, UpdatePaintNodeData * /*data*/)
{
    auto *node = static_cast<ThumbNode *>(old);
    const QRectF box = boundingRect();
    if (m_image.isNull() || box.isEmpty() || !window()) {
        delete node;
        return nullptr;
    }
    if (!node)
        node = new ThumbNode(window());
    // The upright page is drawn in a rectangle centred where the turned one is shown, then
    // turned about that centre.
    const int quarter = quarterOf(m_turns);
    const QRectF shown = shownRect(QSizeF(m_image.size()), m_turns, box);
    const QSizeF upright = quarter % 2 != 0 ? shown.size().transposed() : shown.size();
    const QPointF centre = shown.center();
    QRectF rect(centre - QPointF(upright.width() / 2, upright.height() / 2), upright);
    // The picture goes to the screen at the pixels it covers, on whole pixels: the software
    // scene graph would scale it at every frame, and a rasteriser without a graphics card reads
    // a texture larger than it is shown at a cost on every frame too (the cache's pictures are
    // wider than the tiles show them).
    const double ratio = window()->effectiveDevicePixelRatio();
    const QSize scaled = (upright * ratio).toSize().expandedTo(QSize(1, 1));
    rect = QRectF(QPointF(std::round(rect.x()), std::round(rect.y())), QSizeF(scaled) / ratio);
    const ThumbTextures::Key key = ThumbTextures::keyOf(m_image, scaled);
    if (!node->texture || node->key != key) {
        std::shared_ptr<QSGTexture> texture = node->store->texture(window(), m_image, scaled);
        if (!texture) {
            delete node;
            return nullptr;
        }
        node->texture = std::move(texture);
        node->key = key;
        node->picture->setTexture(node->texture.get());
        node->picture->setSourceRect(QRectF(QPointF(0, 0), QSizeF(node->texture->textureSize())));
    }
    const QPointF pivot = rect.center();
    QMatrix4x4 turn;
    if (quarter != 0) {
        turn.translate(float(pivot.x()), float(pivot.y()));
        turn.rotate(90.0F * float(quarter), 0, 0, 1);
        turn.translate(float(-pivot.x()), float(-pivot.y()));
    }
    if (node->matrix() != turn)
        node->setMatrix(turn);
    if (node->picture->rect() != rect)
        node->picture->setRect(rect);
    node->setPaper(window(), m_image.hasAlphaChannel());
    if (node->paper && node->paper->rect() != rect)
        node->paper->setRect(rect);
    return node;
}

} // namespace velto::page_editor
