#pragma once

#include "features/editor/pdf_engine.h"

#include <QCoroTask>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>

#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <vector>

namespace velto::pdf_tools {

// The process-wide cache of page thumbnails: renders at most three at a time, the most recent
// request first, and keeps the images within a pixel budget, least recently used out first.
class PdfThumbCache final : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kPixelBudget = 24'000'000;
    static constexpr int kRenderLimit = 3;

    // Draws one page at a width in pixels; a null image when it cannot.
    using Renderer =
        std::function<QCoro::Task<QImage>(editor::PdfDocPtr document, int page, QSize pixels)>;
    using Wanted = std::function<bool()>;

    PdfThumbCache();
    ~PdfThumbCache() override;

    static PdfThumbCache &instance();

    // The width a thumbnail box asks for: its side times the pixel ratio in steps of 64,
    // between 128 and 640; an unbounded side counts 160.
    [[nodiscard]] static int thumbWidth(double side, double pixelRatio);

    [[nodiscard]] QString keyOf(const editor::PdfDocPtr &document, int page, int width);
    [[nodiscard]] std::optional<QImage> peek(const QString &key);
    // The thumbnail, or nothing when it could not be drawn or nobody wanted it any more.
    QCoro::Task<std::optional<QImage>> get(editor::PdfDocPtr document, int page, int width,
                                           Wanted wanted);
    // Forgets everything of one document (queued renders end with nothing).
    void evictDoc(const editor::PdfDocPtr &document);

    void setRenderer(Renderer renderer);
    [[nodiscard]] qint64 pixels() const { return m_pixels; }
    [[nodiscard]] int running() const { return m_running; }
    [[nodiscard]] int cached() const { return static_cast<int>(m_order.size()); }

private:
    struct Pending;
    struct Job;
    void pump();
    QCoro::Task<> render(std::shared_ptr<Job> job);
    void put(const QString &key, const QImage &image);
    void finish(const QString &key, std::optional<QImage> image);
    [[nodiscard]] std::optional<int> numberOf(const editor::PdfDocPtr &document) const;

    Renderer m_renderer;
    // A cached picture and its place in the use order, so that a use moves it to the back at
    // once instead of searching the order for it.
    struct Cached
    {
        QImage image;
        std::list<QString>::iterator at;
    };
    std::list<QString> m_order; // oldest first
    QHash<QString, Cached> m_images;
    QHash<QString, std::shared_ptr<Pending>> m_pending;
    std::vector<std::shared_ptr<Job>> m_queue;
    std::vector<std::pair<std::weak_ptr<editor::PdfDoc>, int>> m_ids;
    int m_nextId = 1;
    int m_running = 0;
    qint64 m_pixels = 0;
};

} // namespace velto::pdf_tools
