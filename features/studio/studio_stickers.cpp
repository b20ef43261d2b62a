/*
 * Fetches a picked library sticker and puts it on the photo as an image layer. The source plugged
 * in through setStudioStickerSource is one object shared by every StudioStickers. pick() guards
 * the entry and detaches place(), which runs across a network wait and ends in placed() or an
 * error toast, unless drop() has cancelled it.
 */
#include "features/studio/studio_stickers.h"

#include "core/async.h"
#include "features/studio/photo_editor_model.h"
#include "features/studio/studio_log.h"

#include <QImage>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace velto::studio {

namespace {

StudioStickerSource &studioStickerSource()
{
    static StudioStickerSource source;
    return source;
}

} // namespace

void setStudioStickerSource(StudioStickerSource source)
{
    studioStickerSource() = std::move(source);
}

StudioStickers::StudioStickers(QObject *parent) : QObject(parent) {}

QUrl StudioStickers::browser() const
{
    // Without a bytes function the view stays hidden even if its address is set, since a pick
    // there could not be fetched.
    return studioStickerSource().bytes ? studioStickerSource().browser : QUrl();
}

void StudioStickers::pick(PhotoEditorModel *editor, const QVariantMap &payload)
{
    const QString url = payload.value(u"url"_s).toString();
    if (url.isEmpty() || m_loading || !editor || !studioStickerSource().bytes)
        return;
    core::detach(place(editor, url), lcStudio(), "library sticker");
}

QCoro::Task<> StudioStickers::place(PhotoEditorModel *editor, QString url)
{
    QPointer<StudioStickers> self(this);
    QPointer<PhotoEditorModel> target(editor);
    // Pick makes this 1, say; a drop() during the fetch makes m_pick 2, so the returning fetch
    // leaves quietly. It must not clear m_loading then, as that flag may already belong to a newer
    // pick.
    const int pick = ++m_pick;
    m_loading = true;
    Q_EMIT changed();
    QImage picture;
    try {
        const QByteArray bytes = co_await studioStickerSource().bytes(url);
        // Decoded at most 512 px wide: a sticker is shown far smaller than that.
        picture = QImage::fromData(bytes);
        // The longer side decides: 2048 by 1024 becomes 512 by 256, while a smaller picture keeps
        // its size.
        if (!picture.isNull() && std::max(picture.width(), picture.height()) > 512)
            picture = picture.scaled(512, 512, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    } catch (const std::exception &e) {
        qCWarning(lcStudio) << "library sticker not fetched:" << e.what();
    }
    if (!self || self->m_pick != pick)
        co_return;
    m_loading = false;
    Q_EMIT changed();
    if (picture.isNull() || !target) {
        Q_EMIT toast(u"Stiker gagal dimuat. Periksa koneksi lalu coba lagi."_s, true);
        co_return;
    }
    target->addImageSticker(picture.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    Q_EMIT placed();
}

void StudioStickers::drop()
{
    ++m_pick;
    if (!m_loading)
        return;
    m_loading = false;
    Q_EMIT changed();
}

} // namespace velto::studio
