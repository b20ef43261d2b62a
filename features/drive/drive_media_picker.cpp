/*
 * Pages through all media and keeps the user's picks for an album. start() begins a pick and
 * load() appends one page at the offset given by the items already held. Picks and items have
 * separate signals, so a tick does not make the view rebuild the item list.
 */
#include "features/drive/drive_media_picker.h"

#include "core/api/auth_image_provider.h"
#include "core/async.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "features/drive/drive_api.h"
#include "features/drive/drive_common.h"

#include <QLoggingCategory>
#include <QPointer>

Q_DECLARE_LOGGING_CATEGORY(lcDrive)

using namespace Qt::Literals::StringLiterals;

namespace velto::drive {

using core::Json;

DriveMediaPickerState::DriveMediaPickerState(QObject *parent) : QObject(parent) {}

QString DriveMediaPickerState::title() const
{
    return m_selected.isEmpty() ? u"Pilih media"_s
                                : QString::number(m_selected.size()) + u" dipilih"_s;
}

QVariantList DriveMediaPickerState::items() const
{
    QVariantList out;
    const DriveApi &api = DriveApi::instance();
    for (const Json &m : m_items) {
        const QString id = core::memberText(m, "id", {});
        const bool video = isVideoFile(m);
        const bool inAlbum = m_existing.contains(id);
        out << QVariantMap{{u"id"_s, id},
                           {u"thumb"_s, core::AuthImageProvider::sourceFor(api.thumbnailUrl(id))},
                           {u"video"_s, video},
                           {u"inAlbum"_s, inAlbum},
                           {u"label"_s, (video ? u"Video "_s : u"Foto "_s) +
                                            core::memberText(m, "name", {}) +
                                            (inAlbum ? u", sudah ada di album"_s : QString())}};
    }
    return out;
}

void DriveMediaPickerState::start(const QStringList &existing)
{
    // Makes a page still under way for the previous pick stale. m_busy is cleared below for the
    // same reason: otherwise that old request would block the first load of this pick.
    ++m_run;
    m_existing = QSet<QString>(existing.begin(), existing.end());
    m_selected.clear();
    m_items.clear();
    m_loading = true;
    m_more = true;
    m_busy = false;
    m_error.clear();
    Q_EMIT changed();
    Q_EMIT selectionChanged();
    load();
}

void DriveMediaPickerState::retry()
{
    // Items already loaded are kept, so the retry continues at the same offset.
    m_loading = true;
    m_error.clear();
    m_more = true;
    Q_EMIT changed();
    load();
}

void DriveMediaPickerState::load()
{
    core::detach(loadTask(), lcDrive(), "drive media picker");
}

QCoro::Task<> DriveMediaPickerState::loadTask()
{
    if (m_busy)
        co_return;
    m_busy = true;
    const int run = m_run;
    QPointer<DriveMediaPickerState> self(this);
    try {
        std::vector<Json> page =
            co_await DriveApi::instance().galleryMedia(static_cast<int>(m_items.size()), kPage);
        // A stale answer leaves without clearing m_busy, which by now belongs to the newer pick.
        if (!self || run != m_run)
            co_return;
        // A full page of 90 suggests more and a page of 37 ends the list. With exactly 180 media
        // the third request returns nothing and ends it.
        m_more = static_cast<int>(page.size()) >= kPage;
        for (Json &m : page)
            m_items.push_back(std::move(m));
        m_loading = false;
        m_error.clear();
    } catch (const std::exception &e) {
        if (!self || run != m_run)
            co_return;
        m_loading = false;
        // Reports no further pages after a failure until retry() or start() sets it again.
        m_more = false;
        m_error = core::friendlyError(e);
    }
    m_busy = false;
    Q_EMIT changed();
}

void DriveMediaPickerState::toggle(const QString &id)
{
    if (id.isEmpty() || m_existing.contains(id))
        return;
    // removeOne() returns false when the id was not picked yet; appending then keeps the order of
    // picking.
    if (!m_selected.removeOne(id))
        m_selected << id;
    Q_EMIT selectionChanged();
}

} // namespace velto::drive

#include "moc_drive_media_picker.cpp"
