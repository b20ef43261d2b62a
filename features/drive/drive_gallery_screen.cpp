/*
 * Runs the media gallery: one view at a time, either the whole gallery loaded page by page or a
 * single album loaded in one reply, plus creating, filling and deleting albums. Public calls start
 * detached coroutines, which check a QPointer after waiting because the state may be gone by then.
 * A view number tells answers for the current view from late ones. The media list is changed
 * through setMedia, which keeps the row model in step with it.
 */
#include "features/drive/drive_gallery_screen.h"

#include "core/api/auth_image_provider.h"
#include "core/async.h"
#include "core/format/formatters.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "features/drive/drive_api.h"
#include "features/drive/drive_common.h"
#include "features/drive/drive_gallery_rows.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QSet>

Q_DECLARE_LOGGING_CATEGORY(lcDrive)

using namespace Qt::Literals::StringLiterals;

namespace velto::drive {

using core::Json;

namespace {

QString galleryIdOf(const Json &map)
{
    return core::memberText(map, "id", {});
}

} // namespace

DriveGalleryState::DriveGalleryState(QObject *parent)
    : QObject(parent), m_rows(new DriveGalleryRows(this))
{
    // The model gets the address of m_media, a member that stays in place, so later changes need a
    // reset but no new address.
    m_rows->reset(m_media);
}

DriveGalleryState::~DriveGalleryState() = default;

QString DriveGalleryState::title() const
{
    const QString name = m_album ? core::memberText(*m_album, "name", {}) : QString();
    return name.isEmpty() ? u"Galeri"_s : name;
}

QString DriveGalleryState::albumId() const
{
    return m_album ? galleryIdOf(*m_album) : QString();
}

QString DriveGalleryState::description() const
{
    return m_album ? core::memberText(*m_album, "description", {}) : QString();
}

QVariantList DriveGalleryState::albums() const
{
    const QString selected = albumId();
    QVariantList out;
    out << QVariantMap{{u"id"_s, QString()},
                       {u"name"_s, u"Semua media"_s},
                       {u"count"_s, QString()},
                       {u"thumb"_s, QString()},
                       {u"selected"_s, !m_album}};
    for (const Json &a : m_albums) {
        const QString cover = core::memberText(a, "thumbnailFileId", {});
        out << QVariantMap{{u"id"_s, galleryIdOf(a)},
                           {u"name"_s, core::memberText(a, "name", {})},
                           {u"count"_s, core::memberText(a, "itemCount", u"0"_s) + u" media"_s},
                           {u"thumb"_s, cover.isEmpty()
                                            ? QString()
                                            : core::AuthImageProvider::sourceFor(
                                                  DriveApi::instance().thumbnailUrl(cover))},
                           {u"selected"_s, m_album && galleryIdOf(a) == selected}};
    }
    return out;
}

bool DriveGalleryState::canCreate() const
{
    return DriveApi::instance().canEdit();
}

bool DriveGalleryState::canManage() const
{
    const DriveApi &api = DriveApi::instance();
    if (!m_album || !api.canEdit())
        return false;
    // While the storage user's id is unknown, nobody counts as the creator and the admin role
    // alone decides.
    return api.role() == u"admin"_s ||
           (api.myId() && core::memberText(*m_album, "createdBy", {}) == *api.myId());
}

bool DriveGalleryState::showsLoader() const
{
    // Albums arrive in one reply, so the loader for a further page belongs to the whole gallery,
    // and only once some media are shown.
    return !m_loading && m_more && !m_album && !m_media.empty();
}

void DriveGalleryState::showMedia(std::vector<Json> media)
{
    setMedia(std::move(media));
    m_loading = false;
    m_error.clear();
    Q_EMIT changed();
}

void DriveGalleryState::setMedia(std::vector<Json> media)
{
    m_media = std::move(media);
    // The model's groups hold positions in the old list, so it must be reset before anything reads
    // its rows again.
    m_rows->reset(m_media);
}

// The pointer goes into m_media and holds until the next setMedia; an unknown id gives null.
const Json *DriveGalleryState::mediumOf(const QString &id) const
{
    for (const Json &m : m_media)
        if (galleryIdOf(m) == id)
            return &m;
    return nullptr;
}

void DriveGalleryState::init()
{
    core::detach(initTask(), lcDrive(), "drive gallery init");
}

QCoro::Task<> DriveGalleryState::initTask()
{
    QPointer<DriveGalleryState> self(this);
    if (!DriveApi::instance().myId()) {
        try {
            co_await DriveApi::instance().loadMe();
        } catch (const std::exception &e) {
            // Without the storage user the role counts as a viewer: browsing still works.
            qCDebug(lcDrive) << "gallery: storage user not loaded:" << e.what();
        }
        if (!self)
            co_return;
        // canCreate and canManage depend on the storage user, so the view has to read them again
        // even when the load failed.
        Q_EMIT changed();
    }
    refresh();
}

void DriveGalleryState::refresh()
{
    core::detach(refreshTask(), lcDrive(), "drive gallery refresh");
}

QCoro::Task<> DriveGalleryState::refreshTask()
{
    // A failed page load may have switched paging off; refreshing the whole gallery allows it
    // again.
    if (!m_album)
        m_more = true;
    // The albums load alongside the media and handle their own failure, so neither load holds up
    // the other.
    core::detach(loadAlbumsTask(), lcDrive(), "drive gallery albums");
    co_await loadTask(false);
}

void DriveGalleryState::load(bool more)
{
    core::detach(loadTask(more), lcDrive(), "drive gallery load");
}

QCoro::Task<> DriveGalleryState::loadTask(bool more)
{
    // A further page is refused while one is under way, after the last one, and inside an album.
    if (more && (m_loadingMore || !m_more || m_album))
        co_return;
    if (more) {
        m_loadingMore = true;
        Q_EMIT changed();
    }
    // A fresh load takes a new number and so makes earlier answers stale, while a further page
    // belongs to the view as it stands. If a page starts under 4 and select raises the number to
    // 5, the page's answer is dropped.
    const int seq = more ? m_viewSeq : ++m_viewSeq;
    const std::optional<Json> album = m_album;
    QPointer<DriveGalleryState> self(this);
    try {
        std::vector<Json> rows;
        if (album) {
            Json reply = co_await DriveApi::instance().albumItems(galleryIdOf(*album));
            rows = DriveApi::rows(std::move(reply["files"]));
        } else {
            // The offset is the count of media already held: with 120 shown, the next page starts
            // at 120.
            const int offset = more ? static_cast<int>(m_media.size()) : 0;
            rows = co_await DriveApi::instance().galleryMedia(offset, kPage);
        }
        if (!self)
            co_return;
        // Cleared before the stale check, because a dropped answer that left it set would make the
        // guard above refuse further pages.
        m_loadingMore = false;
        // Another view was chosen (or loaded again) meanwhile: this answer is not its own.
        if (seq != m_viewSeq) {
            Q_EMIT changed();
            co_return;
        }
        // A full page means more may follow. When the total is an exact multiple of kPage, one
        // last empty page ends the paging.
        const bool full = static_cast<int>(rows.size()) >= kPage;
        if (more) {
            // The list on the server can shift between two pages, so a page may repeat media
            // already shown; those are left out by id.
            QSet<QString> shown;
            for (const Json &m : m_media)
                shown.insert(galleryIdOf(m));
            // m_media is empty from here until setMedia, with no wait in between, so the model is
            // not read in that state.
            std::vector<Json> media = std::move(m_media);
            for (Json &r : rows)
                if (!shown.contains(galleryIdOf(r)))
                    media.push_back(std::move(r));
            setMedia(std::move(media));
            m_more = !m_album && full;
            m_loading = false;
            m_error.clear();
        } else {
            showMedia(std::move(rows));
            m_more = !m_album && full;
        }
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_loadingMore = false;
        if (seq == m_viewSeq) {
            if (more) {
                // Removes the loader, so the failed page is not asked for again until a refresh or
                // a newly chosen view. The media already shown stay and the failure appears as a
                // toast.
                m_more = false;
                Q_EMIT toast(core::friendlyError(e), true);
            } else {
                m_error = core::friendlyError(e);
                m_loading = false;
            }
        }
    }
    Q_EMIT changed();
}

QCoro::Task<> DriveGalleryState::loadAlbumsTask()
{
    QPointer<DriveGalleryState> self(this);
    try {
        std::vector<Json> albums = co_await DriveApi::instance().albums();
        if (!self)
            co_return;
        // m_album is a copy of its own, so the open album stays chosen with the details it had
        // when selected.
        m_albums = std::move(albums);
        Q_EMIT changed();
    } catch (const std::exception &e) {
        // The album row keeps what it had.
        qCDebug(lcDrive) << "gallery: albums not loaded:" << e.what();
    }
}

void DriveGalleryState::select(const QString &albumId)
{
    // An empty id stands for the whole gallery, and an id that is not in m_albums leaves the view
    // as it is.
    std::optional<Json> album;
    if (!albumId.isEmpty()) {
        for (const Json &a : m_albums)
            if (galleryIdOf(a) == albumId)
                album = a;
        if (!album)
            return;
    }
    m_album = std::move(album);
    m_loading = true;
    m_error.clear();
    // Emptied before loading, so the former view's media do not stand under the new title while
    // the answer is awaited.
    setMedia({});
    m_more = !m_album;
    Q_EMIT changed();
    // QCoro tasks start running at once, so the view number is already raised when select returns
    // and answers for the former view are ignored.
    load(false);
}

void DriveGalleryState::createAlbum(const QString &name, const QString &description)
{
    if (name.trimmed().isEmpty())
        return;
    core::detach(createTask(name.trimmed(), description.trimmed()), lcDrive(),
                 "drive gallery create");
}

// The texts are taken by value because the coroutine outlives the call that started it, and
// references to the caller's strings would dangle.
QCoro::Task<> DriveGalleryState::createTask(QString name, QString description)
{
    QPointer<DriveGalleryState> self(this);
    try {
        const Json created = co_await DriveApi::instance().createAlbum(name, description);
        if (!self)
            co_return;
        // Awaited, not detached, because select looks the new album up in m_albums. A failed load
        // keeps the old list, which the check below covers.
        co_await loadAlbumsTask();
        if (!self)
            co_return;
        const QString id = galleryIdOf(created);
        bool listed = false;
        for (const Json &a : m_albums)
            listed = listed || galleryIdOf(a) == id;
        if (!listed) {
            // The list has not caught up: the new album is still the creator's to fill.
            Json own = created;
            // canManage compares createdBy with the user's id, so without it the creator could not
            // yet remove media or delete the album.
            own["createdBy"] = core::utf8(DriveApi::instance().myId().value_or(QString()));
            m_albums.push_back(std::move(own));
        }
        select(id);
        Q_EMIT toast(u"Album dibuat"_s, false);
        addMedia();
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(core::friendlyError(e), true);
    }
}

void DriveGalleryState::askDeleteAlbum()
{
    // canManage is also what guarantees an open album for the name below. Nothing is deleted here;
    // deleteAlbum sends the request.
    if (!canManage())
        return;
    Q_EMIT confirmRequested(u"Album \""_s + core::memberText(*m_album, "name", {}) +
                            u"\" dihapus. Foto & video tetap ada di VelDrive."_s);
}

void DriveGalleryState::deleteAlbum()
{
    core::detach(deleteTask(), lcDrive(), "drive gallery delete");
}

QCoro::Task<> DriveGalleryState::deleteTask()
{
    if (!m_album)
        co_return;
    // Copied before the wait, since another view may be chosen in the meantime.
    const QString id = galleryIdOf(*m_album);
    QPointer<DriveGalleryState> self(this);
    try {
        co_await DriveApi::instance().deleteAlbum(id);
        if (!self)
            co_return;
        co_await loadAlbumsTask();
        if (!self)
            co_return;
        select(QString());
        Q_EMIT toast(u"Album dihapus"_s, false);
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(core::friendlyError(e), true);
    }
}

void DriveGalleryState::addMedia()
{
    if (!m_album)
        return;
    // The ids already in the album go along with the request, so whoever opens the picker knows
    // them.
    QStringList existing;
    for (const Json &m : m_media)
        existing << galleryIdOf(m);
    Q_EMIT pickRequested(existing);
}

void DriveGalleryState::addPicked(const QStringList &ids)
{
    // addTask reads m_album without a check and relies on this one, which holds because the task
    // runs at once up to its first wait.
    if (ids.isEmpty() || !m_album)
        return;
    core::detach(addTask(ids), lcDrive(), "drive gallery add");
}

QCoro::Task<> DriveGalleryState::addTask(QStringList ids)
{
    const QString id = galleryIdOf(*m_album);
    QPointer<DriveGalleryState> self(this);
    try {
        const int added = co_await DriveApi::instance().addAlbumItems(id, ids);
        if (!self)
            co_return;
        core::detach(loadAlbumsTask(), lcDrive(), "drive gallery albums");
        // loadTask reports its own failure through m_error, so the toast below still confirms the
        // added media when the reload fails.
        co_await loadTask(false);
        if (!self)
            co_return;
        Q_EMIT toast(QString::number(added) + u" media ditambahkan"_s, false);
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(core::friendlyError(e), true);
    }
}

QVariantMap DriveGalleryState::itemMenu(const QString &id) const
{
    const Json *m = mediumOf(id);
    if (!m)
        return {};
    const Json &meta = core::memberOf(*m, "metadata");
    // The subtitle joins size, date taken, camera and place in that order. A missing size counts
    // as 0 bytes, while the other parts are left out when absent.
    QStringList parts{core::formatBytes(
        core::memberOf(*m, "size").is_number() ? core::memberOf(*m, "size").get<double>() : 0)};
    if (meta.is_object()) {
        if (const auto at = core::memberText(meta, "capturedAt"))
            parts << core::formatDate(*at, true);
        for (const char *key : {"camera", "locationLabel"})
            if (const auto v = core::memberText(meta, key))
                parts << *v;
    }
    const bool thumb = hasDriveThumb(*m);
    return {{u"title"_s, core::memberText(*m, "name", {})},
            {u"subtitle"_s, parts.join(u" · "_s)},
            {u"thumb"_s,
             thumb ? core::AuthImageProvider::sourceFor(DriveApi::instance().thumbnailUrl(id))
                   : QString()},
            {u"glyph"_s, driveFileIcon(*m)},
            {u"canRemove"_s, canManage()}};
}

void DriveGalleryState::removeItem(const QString &id)
{
    // Besides the right to remove, this makes sure an album is open, which removeTask relies on
    // when it reads m_album.
    if (!canManage())
        return;
    core::detach(removeTask(id), lcDrive(), "drive gallery remove");
}

QCoro::Task<> DriveGalleryState::removeTask(QString id)
{
    const QString album = galleryIdOf(*m_album);
    QPointer<DriveGalleryState> self(this);
    try {
        co_await DriveApi::instance().removeAlbumItem(album, id);
        if (!self)
            co_return;
        // If another view was chosen during the request, its media are left alone even when they
        // include the same file.
        if (albumId() == album) {
            std::vector<Json> media = std::move(m_media);
            std::erase_if(media, [&id](const Json &m) { return galleryIdOf(m) == id; });
            setMedia(std::move(media));
            Q_EMIT changed();
        }
        // Loads the albums again because the removal changes the item count shown with them.
        core::detach(loadAlbumsTask(), lcDrive(), "drive gallery albums");
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(core::friendlyError(e), true);
    }
}

// Gives the medium's full map as the server sent it, or an empty map when the id is not in the
// current view.
QVariantMap DriveGalleryState::file(const QString &id) const
{
    const Json *m = mediumOf(id);
    return m ? core::toVariant(*m).toMap() : QVariantMap();
}

} // namespace velto::drive

#include "moc_drive_gallery_screen.cpp"
