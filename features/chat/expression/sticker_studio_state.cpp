/*
 * Takes one photo from its file to a sticker in a pack: it is read and decoded, optionally edited,
 * then encoded and uploaded, with the pack created first if needed. The current file is
 * m_editedPath when set, else m_path; display, editing and saving all follow that rule, while
 * m_original keeps the first picture for undo. The long steps are detached coroutines, and
 * m_saving blocks another save, a new edit and an undo while a save runs.
 */
#include "features/chat/expression/sticker_studio_state.h"

#include "features/chat/expression/sticker_picture.h"

#include "core/app_paths.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/platform/app_files.h"
#include "core/work_pool.h"
#include "features/chat/chat_log.h"
#include "features/chat/chat_shell.h"
#include "features/chat/expression/sticker_actions.h"
#include "features/chat/expression/sticker_api.h"
#include "features/chat/expression/sticker_items.h"
#include "features/chat/expression/sticker_screens.h"
#include "features/studio/studio_routes.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPointer>
#include <QSaveFile>
#include <QUrl>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::chat {

StickerStudioState::StickerStudioState(QObject *parent) : QObject(parent) {}

// load() does its work only once, so the path has to be set before it; a later change decodes no
// new picture.
void StickerStudioState::setPath(const QString &path)
{
    if (path == m_path)
        return;
    m_path = path;
    Q_EMIT changed();
}

void StickerStudioState::setPackId(const QString &id)
{
    if (id == m_packId)
        return;
    m_packId = id;
    Q_EMIT changed();
}

QString StickerStudioState::photo() const
{
    if (m_image.isNull())
        return {};
    return QUrl::fromLocalFile(m_editedPath.isEmpty() ? m_path : m_editedPath).toString();
}

QVariantList StickerStudioState::targets() const
{
    QVariantList out;
    // Full packs are listed too, and saveSticker() turns them down. Without a library only the
    // new-pack entry remains, so the list is never empty.
    if (m_library)
        for (const Json &pack : stickers::packs(*m_library))
            if (stickers::packEditable(pack))
                out << QVariantMap{{u"id"_s, stickers::packId(pack)},
                                   {u"name"_s, stickerStudioPackLabel(pack, *m_library)}};
    out << QVariantMap{{u"id"_s, u"__new__"_s}, {u"name"_s, u"+ Paket baru"_s}};
    return out;
}

void StickerStudioState::setTarget(const QString &target)
{
    if (target == m_target)
        return;
    m_target = target;
    Q_EMIT changed();
}

void StickerStudioState::setNewPackName(const QString &name)
{
    if (name == m_newPackName)
        return;
    m_newPackName = name;
    Q_EMIT changed();
}

void StickerStudioState::setEmojis(const QString &emojis)
{
    // With twelve emojis kept, typing a thirteenth yields the same kept text, so only the
    // comparison with the raw input reveals that the field has to be reset.
    const QString kept = stickerEmojiText(emojis);
    if (kept == m_emojis) {
        // The field may hold more than was kept: it is told to show the kept text again.
        if (kept != emojis)
            Q_EMIT changed();
        return;
    }
    m_emojis = kept;
    Q_EMIT changed();
}

bool StickerStudioState::canSave() const
{
    // An empty new pack name is refused by save() with its own message.
    return !m_image.isNull() && !m_saving;
}

void StickerStudioState::load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    core::detach(loadPhoto(), lcChat(), "sticker studio");
}

QCoro::Task<> StickerStudioState::loadPhoto()
{
    QPointer<StickerStudioState> self(this);
    try {
        const QByteArray bytes = co_await core::AppFiles::read(m_path);
        if (!self)
            co_return;
        // A photo takes longer to decode than a frame lasts: off the window's thread.
        const auto decode = [bytes] { return QImage::fromData(bytes); };
        auto task = core::runInWorkPool(decode);
        QImage image = co_await std::move(task);
        if (!self)
            co_return;
        // Undecodable bytes give a null image, not an exception; throwing here sends them to the
        // same message as a failed read.
        if (image.isNull())
            throw std::runtime_error("Format gambar tidak dikenali.");
        m_image = std::move(image);
        // QImage shares its pixels until one copy is modified, so keeping the original needs no
        // second bitmap at this point.
        m_original = m_image;
        Q_EMIT changed();
    } catch (const std::exception &e) {
        if (self)
            ChatShell::instance().showError(u"Foto tidak dapat dibaca: "_s + errorText(e));
    }
    // A failed photo doesn't end the task: the packs are still loaded, while canSave() stays false
    // because m_image is null.
    if (!self)
        co_return;
    // Set from the cache first, because a request that throws skips the assignment below and
    // leaves this value.
    StickerApi::Library library = StickerApi::instance().cached();
    try {
        library = co_await StickerApi::instance().library();
    } catch (const std::exception &) {
        // The stored library, if any, stays.
    }
    if (!self || !library)
        co_return;
    m_library = std::move(library);
    m_target = stickerStudioTarget(*m_library, m_packId);
    Q_EMIT changed();
}

void StickerStudioState::edit()
{
    if (!m_image.isNull() && !m_saving)
        core::detach(runEdit(), lcChat(), "sticker edit");
}

void StickerStudioState::undoEdit()
{
    if (m_saving || m_editedPath.isEmpty())
        return;
    // Each edit starts from the result of the one before, yet undo drops them all at once: with no
    // edited path, photo() and saveSticker() use m_path again.
    m_editedPath.clear();
    m_image = m_original;
    Q_EMIT changed();
}

QCoro::Task<> StickerStudioState::runEdit()
{
    QPointer<StickerStudioState> self(this);
    const QString current = m_editedPath.isEmpty() ? m_path : m_editedPath;
    const auto result =
        co_await studio::PhotoStudio::instance().open(current, studio::PhotoStudioMode::Decorate);
    // Leaving the editor, or finishing without a change, keeps the picture as it is.
    if (!self || !result || !result->edited || result->path.isEmpty())
        co_return;
    // The sticker is made of the edit as a lossless picture of a bounded size; an editor that
    // left nothing readable changes nothing.
    const QString edited = result->path;
    const auto work = [edited] { return stickerEditorPng(edited); };
    auto task = core::runInWorkPool(work);
    const std::optional<std::pair<QImage, QByteArray>> png = co_await std::move(task);
    if (!self || !png)
        co_return;
    // The members change together, and only after the file is written, so the picture shown
    // matches the file a save will read. A failed write leaves both as they were.
    try {
        // The time in the name gives a new edit a new URL in photo(); a QML Image doesn't reload
        // while its source stays the same.
        const QString name = u"stiker-edit-"_s +
                             QString::number(core::Clock::instance().now().toMSecsSinceEpoch()) +
                             u".png"_s;
        const QString path = co_await core::AppFiles::tempPath(name);
        co_await core::AppFiles::write(path, png->second);
        if (!self)
            co_return;
        m_image = png->first;
        m_editedPath = path;
        Q_EMIT changed();
    } catch (const std::exception &e) {
        qCWarning(lcChat) << "edited sticker picture not kept:" << e.what();
    }
}

void StickerStudioState::save()
{
    if (canSave())
        core::detach(saveSticker(), lcChat(), "sticker save");
}

QCoro::Task<> StickerStudioState::saveSticker()
{
    QPointer<StickerStudioState> self(this);
    // This copy keeps the same library for all checks, even if the state is destroyed during a
    // wait.
    const std::shared_ptr<const Json> library = m_library;
    // The pack checks that need no picture come first: nothing is encoded for a refusal.
    if (m_target == u"__new__"_s && m_newPackName.trimmed().isEmpty()) {
        ChatShell::instance().showError(u"Isi nama paket baru."_s);
        co_return;
    }
    if (m_target != u"__new__"_s && library) {
        const Json pack = stickers::findPack(*library, m_target);
        const int limit = stickers::maxPerPack(*library);
        // At a limit of 30, a pack of 29 passes and one of 30 is refused. A pack missing from the
        // library passes this check.
        if (!pack.is_null() && stickers::packCount(pack) >= limit) {
            ChatShell::instance().showError(u"Paket \"%1\" sudah penuh (maks. %2 stiker). Pilih "
                                            u"paket lain."_s.arg(stickers::packName(pack))
                                                .arg(limit));
            co_return;
        }
    }
    // The refusals above return before the flag is set. From here on, each exit with the object
    // still alive has to clear it, as the normal path and the catch do, or canSave() stays false.
    m_saving = true;
    Q_EMIT changed();
    try {
        const QString current = m_editedPath.isEmpty() ? m_path : m_editedPath;
        QFile source(current);
        if (!source.open(QIODevice::ReadOnly))
            throw std::runtime_error("Gambar tidak dapat dibaca.");
        const QByteArray bytes = source.readAll();
        const qint64 limit = library ? stickers::maxBytes(*library) : 1'572'864;
        // Encoding comes before createPack(), so a picture that can't be encoded leaves no empty
        // pack behind.
        const QString file = co_await encodeSticker(bytes, limit);
        if (!self)
            co_return;
        QString packId = m_target;
        if (packId == u"__new__"_s) {
            if (library) {
                const int most = stickers::maxPacksPerUser(*library);
                // Only the user's own packs count: with a limit of 10, the tenth can be created
                // and an eleventh throws, which also clears m_saving in the catch.
                if (stickers::countOf(*library, &stickers::packMine) >= most)
                    throw std::runtime_error(
                        u"Batas %1 paket tercapai. Hapus paket lama atau pilih paket yang ada."_s
                            .arg(most)
                            .toStdString());
            }
            const QString name = m_newPackName.trimmed();
            const QString publisher;
            const QString kind = u"custom"_s;
            const Json pack =
                co_await StickerApi::instance().createPack(name, publisher, false, kind);
            packId = stickers::packId(pack);
            if (packId.isEmpty())
                throw std::runtime_error("Paket gagal dibuat.");
        }
        const std::vector<StickerFile> files{
            {file, core::AppFiles::basename(file), m_emojis.trimmed()}};
        const StickerApi::Progress noProgress;
        const StickerAddResult result =
            co_await StickerApi::instance().addStickers(packId, files, noProgress);
        // Removed before self is tested, so the file also goes when the state was destroyed during
        // the upload.
        co_await core::AppFiles::remove(file);
        if (!self)
            co_return;
        m_saving = false;
        Q_EMIT changed();
        // The call can return normally with nothing added, so the count decides. One file was
        // sent, so the first reason is enough.
        if (result.added == 0) {
            ChatShell::instance().showError(result.failed.isEmpty()
                                                ? u"Stiker gagal disimpan."_s
                                                : u"Stiker ditolak: "_s + result.failed.front());
            co_return;
        }
        // The name comes from the answer because the library held here predates a pack that was
        // just created.
        const QString packName =
            result.pack.is_object() ? stickers::packName(result.pack) : u"Stiker saya"_s;
        ChatShell::instance().showInfo(u"Stiker ditambahkan ke paket \"%1\""_s.arg(packName));
        // Emitted last, with m_saving already cleared: a listener may close the screen, and no
        // member is used afterwards.
        Q_EMIT saved();
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_saving = false;
        Q_EMIT changed();
        ChatShell::instance().showError(u"Gagal menyimpan stiker: "_s + errorText(e));
    }
}

} // namespace velto::chat
