/*
 * Holds what the user chooses in the video editor (trim, sound, cover and texts) and hands it over
 * as one result. opened() sets the duration and the trim range that the other methods work on, so
 * it has to come first; finish() does nothing until then. Times are kept in seconds while the
 * player counts milliseconds, and the methods that may move the player return the position to seek
 * to, or -1 for none. Cover work runs in coroutines that check through a QPointer whether the
 * object still exists.
 */
#include "features/video_editor/video_editor_state.h"

#include "core/async.h"
#include "core/desktop/desktop_image_compress.h"
#include "core/platform/app_files.h"
#include "core/platform/file_picker.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLoggingCategory>
#include <QPointer>
#include <QQuickItemGrabResult>
#include <QRandomGenerator>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::video {

namespace {
Q_LOGGING_CATEGORY(lcVideoEditor, "velto.video")

qint64 videoMs(double seconds)
{
    // Rounds to the nearest millisecond, so 1.2346 s gives 1235 and not 1234.
    return std::llround(seconds * 1000);
}
} // namespace

VideoEditorState::VideoEditorState(QObject *parent) : QObject(parent) {}

void VideoEditorState::setFile(const QString &file)
{
    if (m_file == file)
        return;
    m_file = file;
    Q_EMIT changed();
}

void VideoEditorState::setMaxSeconds(double seconds)
{
    // Zero or less means no limit. A range that is already open is not shortened here: opened()
    // applies the limit, and setTrim() passes it on with a new range.
    m_max = seconds > 0 ? std::optional<double>(seconds) : std::nullopt;
    Q_EMIT changed();
}

void VideoEditorState::setMuted(bool muted)
{
    if (m_muted == muted)
        return;
    m_muted = muted;
    Q_EMIT changed();
}

QVariantList VideoEditorState::overlays() const
{
    QVariantList list;
    for (const editor::TextOverlay &o : m_overlays)
        list << o.toVariant();
    return list;
}

bool VideoEditorState::canAddText() const
{
    return static_cast<int>(m_overlays.size()) < editor::kMaxTextOverlays;
}

void VideoEditorState::setDragged(int index)
{
    if (m_dragged == index)
        return;
    m_dragged = index;
    Q_EMIT changed();
}

QString VideoEditorState::trimLine() const
{
    QString line = u"Durasi "_s + clock(m_end - m_start);
    // Rounded for display alone: a limit of 59.6 reads "maks 60 dtk" while m_max keeps 59.6.
    if (m_max)
        line += u" / maks "_s + QString::number(std::llround(*m_max)) + u" dtk"_s;
    return line;
}

QString VideoEditorState::textLine() const
{
    if (m_overlays.empty())
        return u"Tambahkan teks; seret untuk memindahkan, ketuk untuk mengubah."_s;
    return QString::number(m_overlays.size()) +
           u" teks · seret untuk memindahkan, ketuk untuk mengubah/hapus"_s;
}

void VideoEditorState::opened(qint64 durationMs, double width, double height)
{
    m_duration = static_cast<double>(durationMs) / 1000.0;
    m_start = 0;
    // The range starts as long as the limit permits: a 90 s video with a limit of 60 gives 0 to
    // 60, without a limit 0 to 90. A second call resets the trim and the cover time but keeps
    // sound, cover and texts.
    m_end = m_max ? std::min(m_duration, *m_max) : m_duration;
    m_coverAt = 0;
    m_width = static_cast<int>(std::lround(width));
    m_height = static_cast<int>(std::lround(height));
    m_ready = true;
    m_failed = false;
    Q_EMIT changed();
}

void VideoEditorState::setNaturalSize(double width, double height)
{
    // Replaces the size given to opened() without resetting the trim. No signal is sent; finish()
    // reads the size when it builds the result.
    m_width = static_cast<int>(std::lround(width));
    m_height = static_cast<int>(std::lround(height));
}

void VideoEditorState::openFailed()
{
    // An error reported after the video has opened does not replace the working editor with the
    // failure state. In the other order opened() clears m_failed.
    if (m_ready)
        return;
    m_failed = true;
    Q_EMIT changed();
}

qint64 VideoEditorState::loopSeek(bool playing, qint64 positionMs) const
{
    const auto to =
        editor::loopBack(playing, static_cast<double>(positionMs) / 1000.0, m_start, m_end);
    // -1 stands for "do not seek", because 0 is a real position.
    return to ? videoMs(*to) : -1;
}

qint64 VideoEditorState::playSeek(qint64 positionMs) const
{
    return editor::playRestarts(static_cast<double>(positionMs) / 1000.0, m_start, m_end)
               ? videoMs(m_start)
               : -1;
}

qint64 VideoEditorState::setTrim(double s, double e)
{
    // Without a proposal nothing changes. Otherwise start, end and cover time are taken over
    // together, since the cover time was worked out for that very range.
    const auto change = editor::proposeTrim(m_start, m_end, s, e, m_duration, m_coverAt, m_max);
    if (!change)
        return -1;
    m_start = change->start;
    m_end = change->end;
    m_coverAt = change->coverAt;
    Q_EMIT changed();
    return videoMs(change->seekTo);
}

qint64 VideoEditorState::setCoverTime(double seconds)
{
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. With a trim from 2 to 8, a time of 10 becomes 8.
    m_coverAt = std::clamp(seconds, m_start, std::max(m_start, m_end));
    Q_EMIT changed();
    return videoMs(m_coverAt);
}

QString VideoEditorState::clock(double seconds)
{
    return editor::videoClock(seconds);
}

void VideoEditorState::captureStarted()
{
    // Stays set until endCapture(), which a stored cover and captureFailed() both reach.
    m_capturing = true;
    Q_EMIT changed();
}

void VideoEditorState::captureGrabbed(QObject *grab)
{
    // A null object or one of another type counts as a failed capture.
    auto *result = qobject_cast<QQuickItemGrabResult *>(grab);
    if (!result) {
        captureFailed();
        return;
    }
    core::detach(takeFrame(result->image()), lcVideoEditor(), "cover frame");
}

QCoro::Task<> VideoEditorState::takeFrame(QImage frame)
{
    QPointer<VideoEditorState> self(this);
    try {
        // A fixed format gives isBlankFrame() the same byte layout whatever format the grab came
        // in.
        const QImage rgba = frame.convertToFormat(QImage::Format_RGBA8888);
        QByteArray png;
        {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            rgba.save(&buffer, "PNG");
        }
        // Drops this reference to the pixels early, as the parameter would otherwise live through
        // the awaits below. At four bytes a pixel, 1920 x 1080 takes about 8.3 MB.
        frame = QImage();
        // The null check comes before the pixels are read. The throw leads to the same handler as
        // a failed compression or write, so the user gets one message for these cases and the log
        // gets the reason.
        if (rgba.isNull() || png.isEmpty() ||
            editor::isBlankFrame(rgba.constBits(), rgba.sizeInBytes()))
            throw std::runtime_error("blank frame");
        const QByteArray jpeg =
            co_await core::DesktopImageCompress::compressWithList(png, 1920, 1080, 85);
        // An unguessable name in the private folder, readable by the user only.
        const QString name =
            u"cover-"_s + QString::number(QDateTime::currentMSecsSinceEpoch()) + u"-"_s +
            QString::number(QRandomGenerator::system()->generate64(), 36) + u".jpg"_s;
        const QString path = co_await core::AppFiles::tempPath(name);
        co_await core::AppFiles::write(path, jpeg);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // If the editor closed meanwhile, the file stays behind, and dropStaleCovers() removes it
        // at a later start once it is over a day old.
        if (!self)
            co_return;
        m_cover = path;
        Q_EMIT toast(u"Sampul diambil dari "_s + clock(m_coverAt), false);
        // Its changed() also announces the new m_cover.
        endCapture();
    } catch (const std::exception &e) {
        qCInfo(lcVideoEditor) << "cover frame not taken:" << e.what();
        if (self)
            captureFailed();
    }
}

void VideoEditorState::captureFailed()
{
    Q_EMIT toast(u"Frame tidak dapat diambil di perangkat ini. Pilih sampul dari galeri atau "
                 u"biarkan server memakai detik terpilih."_s,
                 true);
    endCapture();
}

void VideoEditorState::endCapture()
{
    m_capturing = false;
    Q_EMIT changed();
}

void VideoEditorState::pickCover()
{
    core::detach(pick(), lcVideoEditor(), "cover pick");
}

QCoro::Task<> VideoEditorState::pick()
{
    QPointer<VideoEditorState> self(this);
    try {
        core::ImagePickRequest request;
        request.maxWidth = 1440;
        request.quality = 88;
        const std::optional<QString> picked =
            co_await core::FilePicker::instance().pickImage(request);
        // When nothing was picked, the cover chosen before stays.
        if (!self || !picked)
            co_return;
        m_cover = *picked;
        Q_EMIT changed();
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(QString::fromUtf8(e.what()), true);
    }
}

void VideoEditorState::removeCover()
{
    // Forgets the path but leaves the file alone. The result then has no cover image, while
    // coverAt still names the chosen moment.
    m_cover.reset();
    Q_EMIT changed();
}

void VideoEditorState::applyOverlay(int index, const QString &text, const QString &color,
                                    bool darkBox, double size, bool wholeVideo, qint64 positionMs)
{
    // An index outside the list, such as -1, means a new text. The limit is checked for new texts
    // alone, so existing ones can still be edited when the list is full.
    const bool existing = index >= 0 && index < static_cast<int>(m_overlays.size());
    if (!existing && !canAddText())
        return;
    // A new text starts at 0.5, 0.5; an edited one keeps the place it was dragged to.
    const double x = existing ? m_overlays[static_cast<size_t>(index)].x : 0.5;
    const double y = existing ? m_overlays[static_cast<size_t>(index)].y : 0.5;
    auto made = editor::overlayFromSheet(text, color, darkBox, size, wholeVideo, positionMs, x, y);
    if (!made)
        return;
    if (existing)
        m_overlays[static_cast<size_t>(index)] = std::move(*made);
    else
        m_overlays.push_back(std::move(*made));
    Q_EMIT changed();
}

void VideoEditorState::deleteOverlay(int index)
{
    if (index < 0 || index >= static_cast<int>(m_overlays.size()))
        return;
    m_overlays.erase(m_overlays.begin() + index);
    // Later texts move down by one, so a kept index could name another text: after deleting 0, the
    // text at 1 is at 0.
    m_dragged = -1;
    Q_EMIT changed();
}

void VideoEditorState::dragOverlay(int index, double dx, double dy, double frameWidth,
                                   double frameHeight)
{
    if (index < 0 || index >= static_cast<int>(m_overlays.size()))
        return;
    editor::TextOverlay &o = m_overlays[static_cast<size_t>(index)];
    // Builds on the stored position, so dx and dy are the steps since the previous call, not the
    // distance from where the drag began.
    o.x = editor::draggedPosition(o.x, dx, frameWidth);
    o.y = editor::draggedPosition(o.y, dy, frameHeight);
    Q_EMIT changed();
}

bool VideoEditorState::overlayVisible(const QVariantMap &overlay, qint64 positionMs)
{
    // Reads back the map form that overlays() hands to QML, so the rule for when a text shows
    // stays in TextOverlay.
    return editor::TextOverlay::fromVariant(overlay).visibleAt(static_cast<double>(positionMs) /
                                                               1000.0);
}

QVariantList VideoEditorState::swatches()
{
    const std::pair<const char16_t *, const char16_t *> colours[] = {
        {u"#ffffff", u"Putih"},  {u"#0b1724", u"Navy"},  {u"#ea4a1f", u"Oranye"},
        {u"#f6c445", u"Kuning"}, {u"#1f8a5b", u"Hijau"}, {u"#2456a5", u"Biru"}};
    QVariantList out;
    for (const auto &[value, name] : colours)
        out << QVariantMap{{u"value"_s, QString::fromUtf16(value)},
                           {u"name"_s, QString::fromUtf16(name)}};
    return out;
}

void VideoEditorState::finish()
{
    if (!m_ready)
        return;
    // An error is shown as a toast and finished() is not sent, so the choices stay and can be
    // changed before another try.
    const QString error = editor::videoFinishError(QFileInfo(m_file).size(), m_max, m_start, m_end);
    if (!error.isEmpty()) {
        Q_EMIT toast(error, true);
        return;
    }
    // The choices travel beside the untouched source file: a 90 s video trimmed to 10 to 40 goes
    // out with duration 90, trimStart 10 and trimEnd 40.
    editor::VideoEditResult result;
    result.file = m_file;
    result.duration = m_duration;
    result.trimStart = m_start;
    result.trimEnd = m_end;
    result.muted = m_muted;
    result.coverAt = m_coverAt;
    result.cover = m_cover;
    result.overlays = m_overlays;
    result.width = m_width;
    result.height = m_height;
    Q_EMIT finished(result.toVariant());
}

} // namespace velto::video
