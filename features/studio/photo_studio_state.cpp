/*
 * Carries one photo from opening to its result: a coroutine loads the file into the editor, tools
 * swap the editor's base image or set a frame, and done() hands back either the input path or a
 * newly written file. The loading, failed, completing and closed flags decide which calls are
 * accepted at a given moment. Coroutines hold a QPointer to the state and test it after an await
 * before they touch a member again, because the studio can be destroyed while work runs. Whatever
 * way the studio ends, finish() reports it once.
 */
#include "features/studio/photo_studio_state.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/platform/app_files.h"
#include "core/platform/file_picker.h"
#include "core/work_pool.h"
#include "features/studio/photo_ops.h"
#include "features/studio/studio_log.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPointer>
#include <QRandomGenerator>

using namespace Qt::Literals::StringLiterals;

namespace velto::studio {
namespace {

// An unknown name falls back to Edit.
PhotoStudioMode modeOfStudio(const QString &mode)
{
    if (mode == u"send"_s)
        return PhotoStudioMode::Send;
    if (mode == u"decorate"_s)
        return PhotoStudioMode::Decorate;
    return PhotoStudioMode::Edit;
}

// The reference points into the static table, so it stays valid. An unknown id gives the second
// row, "tinggi", which ties the fallback to the order of the rows.
const PhotoExportQuality &qualityOfStudio(const QString &id)
{
    for (const PhotoExportQuality &q : photoExportQualities()) {
        if (q.id == id)
            return q;
    }
    return photoExportQualities()[1];
}

} // namespace

QVariantMap PhotoStudioResult::toMap() const
{
    return {{u"path"_s, path}, {u"caption"_s, caption}, {u"edited"_s, edited}, {u"png"_s, png}};
}

// Only the path is required. The empty map that finish() sends for no result therefore reads back
// as nullopt, while a missing caption or flag becomes empty or false.
std::optional<PhotoStudioResult> PhotoStudioResult::fromMap(const QVariantMap &map)
{
    if (map.value(u"path"_s).toString().isEmpty())
        return std::nullopt;
    return PhotoStudioResult{map.value(u"path"_s).toString(), map.value(u"caption"_s).toString(),
                             map.value(u"edited"_s).toBool(), map.value(u"png"_s).toBool()};
}

const std::vector<PhotoExportQuality> &photoExportQualities()
{
    // No maxSide means the export sets no limit of its own; the picture is still bounded by the
    // working cap it was rendered with.
    static const std::vector<PhotoExportQuality> rows{
        {u"standar"_s, u"Standar"_s, u"Maks. 2048 px · JPG, ukuran berkas kecil"_s, 2048, 85,
         false},
        {u"tinggi"_s, u"Tinggi"_s, u"Maks. 3072 px · JPG"_s, 3072, 92, false},
        {u"maks"_s, u"Maksimal"_s, u"Resolusi penuh · JPG kualitas 95"_s, std::nullopt, 95, false},
        {u"png"_s, u"PNG"_s, u"Resolusi penuh · tanpa kompresi, latar transparan tetap"_s,
         std::nullopt, 90, true},
    };
    return rows;
}

// The quality row counts in Edit mode only. A transparent, unframed photo with "maks" becomes a
// PNG without a side limit; with a frame it becomes a JPEG of quality 95, and with "tinggi" a JPEG
// of at most 3072 px at 92.
PhotoExportPlan photoExportPlan(PhotoStudioMode mode, const QString &qualityId, bool transparent,
                                bool framed)
{
    switch (mode) {
    case PhotoStudioMode::Send:
        return {transparent && !framed, 2048, 85};
    case PhotoStudioMode::Decorate:
        return {transparent && !framed, 2048, 88};
    case PhotoStudioMode::Edit:
        break;
    }
    const PhotoExportQuality &q = qualityOfStudio(qualityId);
    // The "png" row stays PNG even when framed or opaque; transparency alone upgrades only "maks".
    const bool png = q.png || (transparent && !framed && q.id == u"maks"_s);
    return {png, q.maxSide, q.quality};
}

// Used both when the photo is opened and when the composition is rendered for export. A Send photo
// may thus be worked on at 2560 and still leave at 2048 through its export plan.
int photoWorkingCap(PhotoStudioMode mode)
{
    return mode == PhotoStudioMode::Edit ? kPhotoEditMaxSide : 2560;
}

PhotoStudioState::PhotoStudioState(QObject *parent) : QObject(parent)
{
    // Properties such as filterMarked depend on the editor's base, so the editor's changes must
    // notify their bindings too.
    connect(&m_editor, &PhotoEditorModel::changed, this, &PhotoStudioState::changed);
}

PhotoStudioState::~PhotoStudioState() = default;

QString PhotoStudioState::confirmLabel() const
{
    switch (m_mode) {
    case PhotoStudioMode::Edit:
        return u"Simpan"_s;
    case PhotoStudioMode::Decorate:
        return u"Selesai"_s;
    case PhotoStudioMode::Send:
        break;
    }
    return {};
}

QString PhotoStudioState::frameChip() const
{
    return m_frame.isNone() ? QString() : u"Bingkai: "_s + frameLabel(m_frame.style);
}

bool PhotoStudioState::filterMarked() const
{
    // The cache key ties the mark to the very image the last adjustment made. Once another tool
    // puts in a different base, the keys differ and the mark goes.
    return !m_adjustState.isIdentity() && m_adjustSource &&
           m_editor.base().cacheKey() == m_adjustOutput;
}

QVariantList PhotoStudioState::qualities() const
{
    QVariantList out;
    for (const PhotoExportQuality &q : photoExportQualities()) {
        QString description = q.description;
        // The removed text must match the row's description character for character, comma
        // included, or remove() silently leaves it in.
        if (q.png && !m_transparent)
            description.remove(u", latar transparan tetap"_s);
        out << QVariantMap{{u"id"_s, q.id},
                           {u"label"_s, q.label},
                           {u"description"_s, description},
                           {u"png"_s, q.png},
                           {u"current"_s, q.id == m_quality}};
    }
    return out;
}

void PhotoStudioState::start(const QString &path, const QString &mode, bool askQuality)
{
    m_path = path;
    m_mode = modeOfStudio(mode);
    m_askQuality = askQuality;
    // The mode has to be stored before this call, since prepare() takes its working cap from it.
    core::detach(prepare(path), lcStudio(), "open photo");
}

void PhotoStudioState::pickAndStart(const QString &mode, bool askQuality)
{
    core::detach(pick(mode, askQuality), lcStudio(), "pick photo");
}

// The mode is taken by value so that the coroutine owns it across the await; a reference could
// outlive the caller's string.
QCoro::Task<> PhotoStudioState::pick(QString mode, bool askQuality)
{
    QPointer<PhotoStudioState> self(this);
    core::FilePickRequest request;
    request.title = u"Pilih foto"_s;
    request.filters = {
        {u"Foto"_s, {u"jpg"_s, u"jpeg"_s, u"png"_s, u"webp"_s, u"gif"_s, u"bmp"_s, u"heic"_s}}};
    const QStringList paths = co_await core::FilePicker::instance().pickFiles(request);
    if (!self)
        co_return;
    if (paths.isEmpty()) {
        close();
        co_return;
    }
    start(paths.first(), mode, askQuality);
}

QCoro::Task<> PhotoStudioState::prepare(QString path)
{
    QPointer<PhotoStudioState> self(this);
    // Read before the first await, while the object surely exists. Up to the check of self, the
    // code below uses locals only.
    const int cap = photoWorkingCap(m_mode);
    try {
        QByteArray bytes = co_await core::AppFiles::read(path);
        QByteArray prepared = co_await prepareEditBytes(std::move(bytes), cap);
        if (!self)
            co_return;
        m_editor.setBase(
            decodeImage(prepared).convertToFormat(QImage::Format_ARGB32_Premultiplied));
    } catch (const std::exception &e) {
        qCInfo(lcStudio) << "photo not opened:" << e.what();
        if (!self)
            co_return;
        m_failed = true;
    }
    // Reached after success and failure alike, so loading ends either way and m_failed tells the
    // two apart.
    m_loading = false;
    Q_EMIT changed();
}

void PhotoStudioState::done(const QString &caption)
{
    if (m_loading || m_failed || m_completing || m_closed)
        return;
    m_caption = caption.trimmed();
    // The frame lives outside the editor's history and layers, so it needs its own test. With
    // nothing changed, no file is written and the input path goes back with edited false.
    if (!m_editor.canUndo() && m_editor.layerCount() == 0 && m_frame.isNone()) {
        finish(PhotoStudioResult{m_path, m_caption, false, false});
        return;
    }
    // m_completing stays false while the quality is being chosen, so the user can leave the choice
    // and call done() again. The caption is already stored for the export.
    if (m_mode == PhotoStudioMode::Edit && m_askQuality) {
        Q_EMIT qualityRequested();
        return;
    }
    // Set before the export starts, so a second done() or chooseQuality() cannot launch another
    // one.
    m_completing = true;
    core::detach(complete(), lcStudio(), "export photo");
}

void PhotoStudioState::chooseQuality(const QString &id)
{
    if (m_completing || m_closed || id.isEmpty())
        return;
    // Stores the id of the row found rather than the one passed in, so an unknown id still marks a
    // real row in qualities().
    m_quality = qualityOfStudio(id).id;
    m_completing = true;
    Q_EMIT changed();
    core::detach(complete(), lcStudio(), "export photo");
}

// Works in two stages, first flattening the layers and then framing, encoding and writing. A
// failure in either clears the completing flag and the busy text, so the user can try again with
// the edits intact.
QCoro::Task<> PhotoStudioState::complete()
{
    QPointer<PhotoStudioState> self(this);
    // The composition is rendered at the working size on a worker, the window showing what it
    // does meanwhile.
    m_busyText = u"Menerapkan perubahan"_s;
    Q_EMIT changed();
    // The worker gets its own snapshot. QImage shares its pixels until one side writes, so the
    // copy is cheap and later edits don't reach it.
    const PhotoComposition composition = m_editor.composition();
    const int cap = photoWorkingCap(m_mode);
    QImage rendered;
    try {
        // Named before the await: GCC 12 destroys a temporary inside co_await twice.
        auto work = [composition, cap] { return composition.render(cap); };
        QImage made = co_await core::runInWorkPool(std::move(work));
        rendered = std::move(made);
    } catch (const std::exception &e) {
        qCWarning(lcStudio) << "photo not rendered:" << e.what();
    }
    if (!self)
        co_return;
    // A thrown error leaves the image null, so this one test covers both an exception and an empty
    // render.
    if (rendered.isNull()) {
        m_completing = false;
        m_busyText.clear();
        Q_EMIT changed();
        Q_EMIT toast(u"Foto gagal diproses. Coba lagi."_s, true);
        co_return;
    }
    m_busyText = u"Menyimpan foto…"_s;
    Q_EMIT changed();
    try {
        if (!m_frame.isNone()) {
            const FrameSpec frame = m_frame;
            const QSize size = frameOutputSize(QSizeF(rendered.size()), frame);
            // The lambda reads the unframed picture by reference; it is replaced only once
            // renderImage has returned.
            rendered = renderImage(size.width(), size.height(), [&](QPainter &p, const QSizeF &) {
                paintFrame(p, rendered, frame);
            });
        }
        const PhotoExportPlan plan =
            photoExportPlan(m_mode, m_quality, m_transparent, !m_frame.isNone());
        QByteArray bytes =
            co_await exportImage(std::move(rendered), plan.quality, plan.maxSide, plan.png);
        if (!self)
            co_return;
        // An unguessable name in the private folder, readable by the user only.
        const QString name =
            u"velto-foto-"_s + QString::number(core::Clock::instance().now().toMSecsSinceEpoch()) +
            u"-"_s + QString::number(QRandomGenerator::system()->generate64(), 36) +
            (plan.png ? u".png"_s : u".jpg"_s);
        const QString path = co_await core::AppFiles::tempPath(name);
        co_await core::AppFiles::write(path, bytes);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (!self)
            co_return;
        m_busyText.clear();
        m_completing = false;
        // If close() ran during the export, finish() returns without a second signal.
        finish(PhotoStudioResult{path, m_caption, true, plan.png});
    } catch (const std::exception &e) {
        qCWarning(lcStudio) << "photo not saved:" << e.what();
        if (!self)
            co_return;
        m_completing = false;
        m_busyText.clear();
        Q_EMIT changed();
        Q_EMIT toast(u"Foto gagal disimpan. Coba lagi."_s, true);
    }
}

void PhotoStudioState::requestClose()
{
    if (m_completing)
        return;
    // Position 0 means no step is applied, so the studio closes without asking.
    if (m_editor.historyPosition() > 0)
        Q_EMIT closeConfirmRequested();
    else
        close();
}

void PhotoStudioState::close()
{
    finish(std::nullopt);
}

void PhotoStudioState::finish(const std::optional<PhotoStudioResult> &result)
{
    if (m_closed)
        return;
    // Set before the signal, so a handler that calls close() again returns at once.
    m_closed = true;
    Q_EMIT finished(result ? result->toMap() : QVariantMap());
}

// When the base is no longer the last adjustment's output, for example after a perspective change,
// the tool opens on the current base with neutral settings.
void PhotoStudioState::startAdjust(AdjustToolState *tool, int tab)
{
    if (!tool || m_loading || m_failed)
        return;
    // Adjusting again starts from the photo before the last adjustment, so adjustments never
    // stack.
    if (m_adjustSource && m_editor.base().cacheKey() == m_adjustOutput)
        tool->start(*m_adjustSource, m_adjustState, tab);
    else
        tool->start(m_editor.base(), AdjustState{}, tab);
}

void PhotoStudioState::finishAdjust(AdjustToolState *tool)
{
    if (!tool || tool->result().isNull())
        return;
    // Must be worked out before the base is replaced, because it compares the current base with
    // the previous output. On a repeat the older source is kept; otherwise the current base
    // becomes the source.
    const bool again = m_adjustSource && m_editor.base().cacheKey() == m_adjustOutput;
    m_adjustSource = again ? *m_adjustSource : m_editor.base();
    m_adjustState = tool->state();
    const QImage result = tool->result().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The key is taken after the conversion, which may create a new image with a key of its own,
    // and from the same image that becomes the base.
    m_adjustOutput = result.cacheKey();
    m_editor.replaceBase(result);
}

void PhotoStudioState::startPerspective(PerspectiveToolState *tool)
{
    if (tool && !m_loading && !m_failed)
        tool->start(m_editor.base());
}

void PhotoStudioState::finishPerspective(PerspectiveToolState *tool)
{
    // A null result leaves the base alone.
    if (tool && !tool->result().isNull())
        m_editor.replaceBase(tool->result());
}

void PhotoStudioState::prepareFrame()
{
    // A non-empty busy text also marks a running capture, so a repeated call is ignored until that
    // one ends.
    if (m_loading || m_failed || m_completing || !m_busyText.isEmpty())
        return;
    core::detach(captureForFrame(), lcStudio(), "frame preview");
}

QCoro::Task<> PhotoStudioState::captureForFrame()
{
    QPointer<PhotoStudioState> self(this);
    m_busyText = u"Menyiapkan pratinjau…"_s;
    Q_EMIT changed();
    const PhotoComposition composition = m_editor.composition();
    QImage capture;
    try {
        // The composition as the frame tool previews it: a JPEG of at most 900 × 900.
        auto work = [composition] {
            const QImage image = composition.render(kFramePreviewSide);
            QByteArray jpeg;
            QBuffer buffer(&jpeg);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "JPEG", 85);
            // JPEG has no alpha channel, so the preview is opaque even where the composition is
            // transparent.
            return QImage::fromData(jpeg, "JPEG");
        };
        QImage made = co_await core::runInWorkPool(std::move(work));
        capture = std::move(made);
    } catch (const std::exception &e) {
        // The photo under the layers serves instead.
        qCInfo(lcStudio) << "frame preview not made:" << e.what();
    }
    if (!self)
        co_return;
    m_busyText.clear();
    m_frameCapture = capture.isNull() ? m_editor.base() : capture;
    Q_EMIT changed();
    if (!m_frameCapture.isNull())
        Q_EMIT frameToolReady();
}

void PhotoStudioState::startFrame(FrameToolState *tool)
{
    if (!tool || m_loading || m_failed)
        return;
    tool->start(m_frameCapture.isNull() ? m_editor.base() : m_frameCapture, m_frame);
    // The capture serves one opening. Without a new prepareFrame(), the next one shows the bare
    // base without its layers.
    m_frameCapture = QImage();
}

void PhotoStudioState::finishFrame(FrameToolState *tool)
{
    if (!tool)
        return;
    // Only the specification is kept. The base stays unframed, and complete() paints the frame at
    // export around the flattened layers.
    m_frame = tool->spec();
    Q_EMIT changed();
}

void PhotoStudioState::startRetouch(RetouchToolState *tool)
{
    if (tool && !m_loading && !m_failed)
        tool->start(m_editor.base());
}

void PhotoStudioState::finishRetouch(RetouchToolState *tool)
{
    if (!tool || tool->result().isNull())
        return;
    m_editor.replaceBase(tool->result());
    // Lets the export plan choose PNG and restores the transparency note in qualities(). A retouch
    // that erases nothing leaves the flag as it was.
    if (tool->erased())
        m_transparent = true;
    Q_EMIT changed();
}

} // namespace velto::studio
