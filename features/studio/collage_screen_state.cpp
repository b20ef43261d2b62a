/*
 * Holds the photos of a collage, answers taps and drags on its canvas, paints it and exports it. A
 * photo's place in m_photos is its cell number, so swapping two entries moves the pictures, and a
 * changed number of photos needs relayout. Picking, decoding and exporting are coroutines that can
 * resume after the photos have changed, so pending decodes find their photo by id. Canvas and
 * export share paintCollage, and changed is wired to repaint, so an edit that emits it also
 * redraws.
 */
#include "features/studio/collage_screen_state.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/platform/app_files.h"
#include "core/platform/file_picker.h"
#include "core/work_pool.h"
#include "features/studio/photo_ops.h"
#include "features/studio/studio_log.h"

#include <QFile>
#include <QFuture>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRandomGenerator>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::studio {
namespace {

constexpr QRgb kCollageAccent = 0xFFFF451A;
constexpr QRgb kCollagePlaceholder = 0xFFE3E7EC;

core::ImagePickRequest collagePickRequest()
{
    core::ImagePickRequest request;
    request.maxWidth = 2400;
    request.maxHeight = 2400;
    request.quality = 92;
    return request;
}

} // namespace

// Radius and spacing are fractions of the shorter side, which keeps the look the same at any size:
// a spacing of 0.02 is 20 pixels on a 1000 pixel square and about 82 on a 4096 one.
void paintCollage(QPainter &painter, const QSizeF &size, const CollageLayout &layout,
                  const std::vector<QImage> &images, const std::vector<CellTransform> &transforms,
                  const QColor &background, double radius, double spacing,
                  std::optional<int> selected)
{
    const double s = std::min(size.width(), size.height());
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.fillRect(QRectF(QPointF(0, 0), size), background);
    for (size_t i = 0; i < layout.cells.size(); ++i) {
        const QRectF r = collageCellRect(layout.cells[i], size, spacing * s);
        QPainterPath rounded;
        rounded.addRoundedRect(r, radius * s, radius * s);
        // The inner save confines the rounded clip to this cell. Without the matching restore it
        // would also cut the ring and the cells after it.
        painter.save();
        painter.setClipPath(rounded);
        // A photo that has not been decoded yet shows as a plain block, so the layout is complete
        // from the start.
        if (i >= images.size() || images[i].isNull()) {
            painter.fillRect(r, QColor::fromRgba(kCollagePlaceholder));
        } else {
            const QImage &image = images[i];
            const CellTransform t = i < transforms.size() ? transforms[i] : CellTransform{};
            // The larger ratio makes the picture cover the cell on both axes. A 1600 by 1200 image
            // in a 480 by 960 cell has ratios 0.3 and 0.8, so it is drawn 1280 by 960 at scale 1.
            const double cover = std::max(r.width() / image.width(), r.height() / image.height());
            const double k = cover * t.scale;
            const double w = image.width() * k;
            const double h = image.height() * k;
            // Half the overhang is the farthest the picture can move before background shows at an
            // edge. For the 1280 wide picture in a 480 wide cell that is 400 pixels, so a stored
            // offset of 2, or 960 pixels, stops at 400; vertically there is no room at all.
            const double mx = std::max(0.0, (w - r.width()) / 2);
            const double my = std::max(0.0, (h - r.height()) / 2);
            const double dx = std::clamp(t.offset.x() * r.width(), -mx, mx);
            const double dy = std::clamp(t.offset.y() * r.height(), -my, my);
            const QPointF c = r.center() + QPointF(dx, dy);
            painter.drawImage(QRectF(c.x() - w / 2, c.y() - h / 2, w, h), image,
                              QRectF(image.rect()));
        }
        painter.restore();
        if (selected && *selected == static_cast<int>(i)) {
            QPen pen(QColor::fromRgba(kCollageAccent));
            pen.setWidthF(3);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            // Moving the ring in by half its 3 pixel pen puts its outer edge on the cell's edge.
            // The corner radius shrinks by the same 1.5 to stay parallel, and stops at zero for
            // square corners.
            const double rr = std::max(0.0, radius * s - 1.5);
            painter.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), rr, rr);
        }
    }
    painter.restore();
}

// The longer side takes the cap and the other follows the ratio: with a cap of 4096, ratio 2 gives
// 4096 by 2048 and ratio 0.5 gives 2048 by 4096. The ratio must be above zero, which setRatio
// ensures.
QSize collageOutputSize(double ratio)
{
    const int m = kPhotoEditMaxSide;
    if (ratio >= 1)
        return {m, static_cast<int>(std::lround(m / ratio))};
    return {static_cast<int>(std::lround(m * ratio)), m};
}

CollageScreenState::CollageScreenState(QObject *parent) : StudioPaintSource(parent)
{
    connect(this, &CollageScreenState::changed, this, &StudioPaintSource::repaint);
    // layout() indexes this list without a check, so it needs an entry even before start runs.
    m_layouts = collageLayouts(2);
}

// Paths past the ninth are ignored. Ids keep counting up across calls, so a decode begun for an
// earlier set matches none of the new photos and is dropped.
void CollageScreenState::start(const QStringList &paths)
{
    m_photos.clear();
    for (const QString &path : paths.mid(0, 9))
        m_photos.push_back({m_nextId++, path, {}, {}});
    relayout();
    for (int i = 0; i < count(); ++i)
        load(i);
}

// Must follow every change in the number of photos, so that there is one cell for each. The index
// goes back to 0 because the new list can be shorter: three photos have six layouts, two have only
// two.
void CollageScreenState::relayout()
{
    m_layouts = collageLayouts(count());
    m_layout = 0;
    Q_EMIT changed();
}

QVariantList CollageScreenState::layoutList() const
{
    QVariantList out;
    for (const CollageLayout &l : m_layouts)
        out << QVariantMap{{u"id"_s, l.id}};
    return out;
}

void CollageScreenState::setTab(const QString &tab)
{
    // Changing tabs leaves a pending swap waiting for its second cell.
    m_selected = -1;
    m_tab = tab;
    Q_EMIT changed();
}

// A pending swap takes precedence over the selection. Cells count from 0, the text from 1.
QString CollageScreenState::selectionText() const
{
    if (m_swapFrom >= 0)
        return u"Ketuk foto lain untuk menukar"_s;
    return u"Foto "_s + QString::number(m_selected + 1) +
           u" dipilih — geser/cubit untuk mengatur"_s;
}

QStringList CollageScreenState::paths() const
{
    QStringList out;
    for (const Photo &p : m_photos)
        out << p.path;
    return out;
}

bool CollageScreenState::loaded(int i) const
{
    return i >= 0 && i < count() && !m_photos[static_cast<size_t>(i)].image.isNull();
}

void CollageScreenState::pickAndStart()
{
    core::detach(pick(), lcStudio(), "pick collage photos");
}

QCoro::Task<> CollageScreenState::pick()
{
    // The object can be destroyed while the picker is open. The QPointer then turns null, so it is
    // tested after the wait and before any member or signal is used.
    QPointer<CollageScreenState> self(this);
    QStringList paths;
    try {
        paths = co_await core::FilePicker::instance().pickImages(collagePickRequest(), 9);
    } catch (const std::exception &) {
        if (self) {
            Q_EMIT toast(u"Galeri tidak dapat dibuka."_s, true);
            Q_EMIT finished({});
        }
        co_return;
    }
    if (!self)
        co_return;
    if (paths.size() == 1)
        Q_EMIT toast(u"Pilih minimal 2 foto untuk kolase."_s, true);
    // A single photo gets a message and then closes; an empty pick closes without one.
    if (paths.size() < 2) {
        Q_EMIT finished({});
        co_return;
    }
    start(paths);
}

// Up to four photos are decoded with a side of 1600, five or more with 1100. Photos decoded
// earlier keep their size when others are added.
void CollageScreenState::load(int i)
{
    const Photo &photo = m_photos[static_cast<size_t>(i)];
    core::detach(loadPhoto(photo.id, photo.path, count() > 4 ? 1100 : 1600), lcStudio(),
                 "load collage photo");
}

// The arguments are taken by value because the coroutine outlives the caller's references.
// Matching on path as well as id matters after a replacement: the photo keeps its id, so only the
// path tells a late decode of the old file from the new one.
QCoro::Task<> CollageScreenState::loadPhoto(quint64 id, QString path, int side)
{
    QPointer<CollageScreenState> self(this);
    try {
        const QByteArray bytes = co_await core::AppFiles::read(path);
        // The worker captures just the bytes and the side, not this, so it does not touch the
        // object from another thread.
        QFuture<QImage> work = QtConcurrent::run(
            &core::workPool(), [bytes, side] { return decodeImage(bytes, side); });
        QImage image = co_await work;
        if (!self)
            co_return;
        // The photo may have moved (a swap) or gone (removed or replaced) while it decoded: the
        // picture goes to that photo wherever it is now, or nowhere.
        const auto it = std::find_if(m_photos.begin(), m_photos.end(),
                                     [&](const Photo &p) { return p.id == id && p.path == path; });
        if (it == m_photos.end())
            co_return;
        it->image = std::move(image);
        Q_EMIT changed();
    } catch (const std::exception &) {
        if (self)
            Q_EMIT toast(u"Satu foto tidak dapat dibuka."_s, true);
    }
}

// The photos keep their order, so photo i moves to cell i of the new layout with its pan and zoom.
void CollageScreenState::setLayout(int index)
{
    if (m_busy || index < 0 || index >= static_cast<int>(m_layouts.size()))
        return;
    m_layout = index;
    Q_EMIT changed();
}

void CollageScreenState::setRatio(double ratio)
{
    if (m_busy || ratio <= 0)
        return;
    m_ratio = ratio;
    Q_EMIT changed();
}

// A fraction of the canvas's shorter side; the upper limit of 0.06 is 60 pixels on a 1000 pixel
// square.
void CollageScreenState::setSpacing(double v)
{
    m_spacing = std::clamp(v, 0.0, 0.06);
    Q_EMIT changed();
}

void CollageScreenState::setRadius(double v)
{
    m_radius = std::clamp(v, 0.0, 0.08);
    Q_EMIT changed();
}

void CollageScreenState::setBackground(const QColor &color)
{
    m_background = color;
    Q_EMIT changed();
}

// Taps and drags are measured against this size, so it has to be set before them and again when
// the canvas is resized. Nothing is repainted here.
void CollageScreenState::setCanvasSize(double width, double height)
{
    m_canvasSize = QSizeF(width, height);
}

// Uses the same rectangles as paintCollage, so a hit matches what is drawn when the canvas is
// painted at this size. Points in a gap give -1, and the right and bottom edges are outside the
// cell. Rounded corners still count as inside.
int CollageScreenState::cellAt(QPointF point) const
{
    const double s = std::min(m_canvasSize.width(), m_canvasSize.height());
    const auto &cells = layout().cells;
    for (size_t i = 0; i < cells.size(); ++i) {
        const QRectF r = collageCellRect(cells[i], m_canvasSize, m_spacing * s);
        if (point.x() >= r.left() && point.x() < r.right() && point.y() >= r.top() &&
            point.y() < r.bottom())
            return static_cast<int>(i);
    }
    return -1;
}

// Without a pending swap, a tap selects a cell and a second tap on it clears the selection. With a
// swap pending from cell 0, a tap on cell 2 exchanges the two and selects 2, where the photo from
// 0 now is. Tapping the source cell again cancels the swap.
void CollageScreenState::tap(double x, double y)
{
    if (m_busy)
        return;
    const int c = cellAt({x, y});
    if (c < 0)
        return;
    if (m_swapFrom < 0 || m_swapFrom == c) {
        m_swapFrom = -1;
        m_selected = m_selected == c ? -1 : c;
    } else {
        swap(m_swapFrom, c);
        m_swapFrom = -1;
        m_selected = c;
    }
    Q_EMIT changed();
}

// The whole entry moves, id included, so a decode still running reaches its photo in the new cell.
void CollageScreenState::swap(int a, int b)
{
    if (a < 0 || b < 0 || a >= count() || b >= count())
        return;
    std::swap(m_photos[static_cast<size_t>(a)], m_photos[static_cast<size_t>(b)]);
    Q_EMIT changed();
}

// Keeps the transform and the point at the start of the gesture, since panUpdate works from these
// and not from the previous update.
void CollageScreenState::panStart(double x, double y)
{
    m_dragCell = cellAt({x, y});
    if (m_dragCell >= 0) {
        m_dragStart = m_photos[static_cast<size_t>(m_dragCell)].transform;
        m_focalStart = {x, y};
    }
}

// The distance from the start is divided by the cell's size: 120 pixels in a 480 wide cell add
// 0.25 to the starting offset. The scale is also relative to the start, so 1.5 pinched by 2
// becomes 3. The index is checked again because photos can be removed during a drag.
void CollageScreenState::panUpdate(double x, double y, double scale)
{
    if (m_dragCell < 0 || m_dragCell >= count())
        return;
    const double s = std::min(m_canvasSize.width(), m_canvasSize.height());
    const QRectF r = collageCellRect(layout().cells[static_cast<size_t>(m_dragCell)], m_canvasSize,
                                     m_spacing * s);
    const QPointF d = QPointF(x, y) - m_focalStart;
    CellTransform &t = m_photos[static_cast<size_t>(m_dragCell)].transform;
    t.offset = {std::clamp(m_dragStart.offset.x() + d.x() / r.width(), -2.0, 2.0),
                std::clamp(m_dragStart.offset.y() + d.y() / r.height(), -2.0, 2.0)};
    t.scale = std::clamp(m_dragStart.scale * scale, 1.0, 5.0);
    Q_EMIT changed();
}

void CollageScreenState::panEnd()
{
    m_dragCell = -1;
}

// The point only chooses the cell; the offset stays as it was. Unlike in panUpdate, the factor
// applies to the current scale, so repeated calls multiply up to 5.
void CollageScreenState::zoomAt(double x, double y, double factor)
{
    const int c = cellAt({x, y});
    if (c < 0)
        return;
    CellTransform &t = m_photos[static_cast<size_t>(c)].transform;
    t.scale = std::clamp(t.scale * factor, 1.0, 5.0);
    Q_EMIT changed();
}

// Arms the swap that the next tap on another cell completes; a second call for the same cell
// disarms it.
void CollageScreenState::swapSelected()
{
    if (m_selected < 0)
        return;
    m_swapFrom = m_swapFrom == m_selected ? -1 : m_selected;
    Q_EMIT changed();
}

void CollageScreenState::replaceSelected()
{
    if (m_selected >= 0 && !m_busy)
        core::detach(pickReplacement(m_selected), lcStudio(), "replace collage photo");
}

QCoro::Task<> CollageScreenState::pickReplacement(int i)
{
    QPointer<CollageScreenState> self(this);
    // The id is noted before the wait because a swap or removal can shift the index while the
    // picker is open.
    const quint64 id = m_photos[static_cast<size_t>(i)].id;
    const auto picked = co_await core::FilePicker::instance().pickImage(collagePickRequest());
    if (!self || !picked)
        co_return;
    const auto it =
        std::find_if(m_photos.begin(), m_photos.end(), [&](const Photo &p) { return p.id == id; });
    if (it == m_photos.end())
        co_return;
    // The old picture stays until the new one is decoded.
    it->path = *picked;
    // The pan and zoom belonged to the old picture.
    it->transform = {};
    Q_EMIT changed();
    co_await loadPhoto(id, *picked, count() > 4 ? 1100 : 1600);
}

// The exact comparison with 1 works because 1 is both the default and the lower limit that the
// clamps return.
bool CollageScreenState::selectedMoved() const
{
    if (m_selected < 0 || m_selected >= count())
        return false;
    const CellTransform &t = m_photos[static_cast<size_t>(m_selected)].transform;
    return !t.offset.isNull() || t.scale != 1;
}

void CollageScreenState::resetSelected()
{
    if (!selectedMoved())
        return;
    m_photos[static_cast<size_t>(m_selected)].transform = {};
    Q_EMIT changed();
}

void CollageScreenState::removeSelected()
{
    if (m_selected >= 0)
        remove(m_selected);
}

// Later photos move down one cell, so a kept selection or swap source could point at a different
// photo. Both are cleared before relayout announces the change.
void CollageScreenState::remove(int i)
{
    if (count() <= 2) {
        Q_EMIT toast(u"Kolase minimal 2 foto."_s, false);
        return;
    }
    if (i < 0 || i >= count())
        return;
    m_photos.erase(m_photos.begin() + i);
    m_selected = -1;
    m_swapFrom = -1;
    relayout();
}

void CollageScreenState::addMore()
{
    if (m_busy)
        return;
    if (9 - count() <= 0) {
        Q_EMIT toast(u"Maksimal 9 foto."_s, false);
        return;
    }
    core::detach(pickMore(), lcStudio(), "add collage photos");
}

QCoro::Task<> CollageScreenState::pickMore()
{
    QPointer<CollageScreenState> self(this);
    const int room = 9 - count();
    const QStringList paths =
        co_await core::FilePicker::instance().pickImages(collagePickRequest(), room);
    if (!self || paths.isEmpty())
        co_return;
    // The count is read afresh because photos can change while the picker is open; the paths are
    // cut to the room left now. Starting at first decodes the new photos alone.
    const int first = count();
    for (const QString &path : paths.mid(0, 9 - count()))
        m_photos.push_back({m_nextId++, path, {}, {}});
    relayout();
    for (int i = first; i < count(); ++i)
        load(i);
}

void CollageScreenState::exportCollage()
{
    if (m_busy)
        return;
    // A photo without an image would be exported as a placeholder block, so one missing picture
    // stops the export.
    for (int i = 0; i < count(); ++i) {
        if (!loaded(i)) {
            Q_EMIT toast(u"Tunggu semua foto selesai dimuat."_s, false);
            return;
        }
    }
    core::detach(render(), lcStudio(), "export collage");
}

// QImage shares its pixels between copies, so this list is cheap to build for each paint.
std::vector<QImage> CollageScreenState::images() const
{
    std::vector<QImage> out;
    for (const Photo &p : m_photos)
        out.push_back(p.image);
    return out;
}

std::vector<CellTransform> CollageScreenState::transforms() const
{
    std::vector<CellTransform> out;
    for (const Photo &p : m_photos)
        out.push_back(p.transform);
    return out;
}

QCoro::Task<> CollageScreenState::render()
{
    QPointer<CollageScreenState> self(this);
    m_busy = true;
    m_selected = -1;
    Q_EMIT changed();
    try {
        // These copies are taken before the worker starts, and the worker reads them instead of
        // the members. An edit made during the export therefore does not reach the picture being
        // rendered.
        const QSize size = collageOutputSize(m_ratio);
        const CollageLayout shape = layout();
        const std::vector<QImage> pictures = images();
        const std::vector<CellTransform> moves = transforms();
        const QColor background = m_background;
        const double radius = m_radius;
        const double spacing = m_spacing;
        QFuture<QImage> work = QtConcurrent::run(&core::workPool(), [=] {
            return renderImage(size.width(), size.height(), [&](QPainter &p, const QSizeF &s) {
                paintCollage(p, s, shape, pictures, moves, background, radius, spacing);
            });
        });
        QImage rendered = co_await work;
        QByteArray bytes = co_await exportImage(std::move(rendered), 93);
        // An unguessable name in the private folder, readable by the user only.
        const QString name =
            u"velto-kolase-"_s +
            QString::number(core::Clock::instance().now().toMSecsSinceEpoch()) + u"-"_s +
            QString::number(QRandomGenerator::system()->generate64(), 36) + u".jpg"_s;
        const QString path = co_await core::AppFiles::tempPath(name);
        co_await core::AppFiles::write(path, bytes);
        // setPermissions needs an existing file, so it follows the write, and it comes before
        // finished gives out the path.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (!self)
            co_return;
        Q_EMIT finished(path);
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_busy = false;
        Q_EMIT changed();
        Q_EMIT toast(studioGuardText(e), true);
    }
}

// The canvas has a fixed height of 1000 and a width set by the ratio: 1.5 gives 1500 by 1000.
// Thumbnails are square whatever the ratio.
QSizeF CollageScreenState::paintSize(int variant) const
{
    if (variant < 0)
        return {1000 * m_ratio, 1000};
    return {72, 72};
}

void CollageScreenState::paintInto(QPainter &painter, const QSizeF &size, int variant) const
{
    if (variant < 0) {
        paintCollage(painter, size, layout(), images(), transforms(), m_background, m_radius,
                     m_spacing, m_selected >= 0 ? std::optional<int>(m_selected) : std::nullopt);
        return;
    }
    // The layout list shrinks when photos are removed, so a thumbnail index from the longer list
    // paints nothing. Thumbnails use a fixed gap and corner, independent of the chosen spacing and
    // radius.
    if (variant >= static_cast<int>(m_layouts.size()))
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xA3, 0xAD, 0xBB));
    for (const QRectF &cell : m_layouts[static_cast<size_t>(variant)].cells)
        painter.drawRoundedRect(collageCellRect(cell, size, 3), 2, 2);
    painter.restore();
}

} // namespace velto::studio
