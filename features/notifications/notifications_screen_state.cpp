/*
 * Turns the notification centre's list into what the screen draws: filter chips, day groups, an
 * empty panel and the selected entry's tile. The entries, the unread count and the paging belong
 * to core::NotificationCenter; this object holds the filter, the layout mode, the selection and
 * the removed records that can be brought back. The drawn values are computed at each read, and
 * the centre's signals are passed on as changed() so that the view reads them again. User actions
 * go to the centre, and following an entry leads through core::DeepLinks to its route.
 */
#include "features/notifications/notifications_screen_state.h"

#include "core/async.h"
#include "core/auth/auth_controller.h"
#include "core/clock.h"
#include "core/deeplinks/deep_links.h"
#include "core/format/dates.h"
#include "core/format/formatters.h"
#include "core/notifications/notification_center.h"
#include "core/router/safe_go_router.h"
#include "widgets/velto_one_app_state.h"

#include <QLoggingCategory>

using namespace Qt::Literals::StringLiterals;

namespace velto::notifications {
namespace {

Q_LOGGING_CATEGORY(lcNotificationsScreen, "velto.notifications.screen")

const QStringList kMessageKinds{u"chat"_s, u"call"_s, u"call_missed"_s};
// Both kind lists also define what "Lainnya" leaves out, so a kind added to one of them moves out
// of that filter by itself.
const QStringList kWorkKinds{u"absensi"_s, u"approval"_s, u"letter"_s, u"task"_s};

// Borrowed; states made while it is set keep a reference to it, so it must outlive them.
core::NotificationCenter *g_center = nullptr;

const QString kAllText =
    u"Pesan, meeting, pengumuman, persetujuan, dan pengingat akan muncul di sini."_s;

} // namespace

// Counts calendar days, not spans of 24 hours: an entry from 23:50 seen at 00:10 is "Kemarin".
// With today as 10 May, 4 May is 6 days back and falls in "7 hari terakhir", while 3 May is 7 back
// and falls in "Sebelumnya". A future date gives a negative count and lands in "Hari ini"; an
// entry without a date goes to "Sebelumnya".
QString dayBucket(const std::optional<QDateTime> &at, const QDate &today)
{
    if (!at)
        return u"Sebelumnya"_s;
    const qint64 days = at->date().daysTo(today);
    if (days < 1)
        return u"Hari ini"_s;
    if (days == 1)
        return u"Kemarin"_s;
    if (days <= 6)
        return u"7 hari terakhir"_s;
    return u"Sebelumnya"_s;
}

// The case numbers are positions in filterLabels(), so both must be reordered together. Index 0,
// like any number without a case, lets everything pass.
bool passesFilter(int filter, const core::AppNotification &n)
{
    switch (filter) {
    case 1:
        return !n.read;
    case 2:
        return kMessageKinds.contains(n.kind);
    case 3:
        return n.kind == u"meet";
    case 4:
        return n.kind == u"announcement";
    case 5:
        return kWorkKinds.contains(n.kind);
    case 6:
        return n.kind == u"reminder";
    // The complement of cases 2 to 6: a kind that gets its own filter must be excluded here too,
    // or it shows up under both.
    case 7:
        return !kMessageKinds.contains(n.kind) && !kWorkKinds.contains(n.kind) &&
               n.kind != u"meet" && n.kind != u"announcement" && n.kind != u"reminder";
    default:
        return true;
    }
}

const QStringList &NotificationsScreenState::filterLabels()
{
    static const QStringList labels{u"Semua"_s,     u"Belum dibaca"_s, u"Pesan"_s,
                                    u"Meeting"_s,   u"Pengumuman"_s,   u"Kerja"_s,
                                    u"Pengingat"_s, u"Lainnya"_s};
    return labels;
}

// Picks the centre once, so useCenter() must be called before the screen is made.
NotificationsScreenState::NotificationsScreenState(QObject *parent)
    : NotificationsScreenState(g_center ? *g_center : core::NotificationCenter::instance(), parent)
{}

void NotificationsScreenState::useCenter(core::NotificationCenter *center)
{
    g_center = center;
}

NotificationsScreenState::NotificationsScreenState(core::NotificationCenter &center,
                                                   QObject *parent)
    : QObject(parent), m_center(center)
{
    // Every property notifies through changed(), so both signals of the centre are joined into it.
    connect(&m_center, &core::NotificationCenter::changed, this,
            &NotificationsScreenState::changed);
    connect(&m_center, &core::NotificationCenter::unreadChanged, this,
            &NotificationsScreenState::changed);
}

void NotificationsScreenState::setFilter(int filter)
{
    // The range check keeps m_filter a valid index, which emptyPanel() relies on when it calls
    // filterLabels().at().
    if (filter < 0 || filter >= filterLabels().size() || filter == m_filter)
        return;
    m_filter = filter;
    Q_EMIT changed();
}

void NotificationsScreenState::setWide(bool wide)
{
    if (wide == m_wide)
        return;
    m_wide = wide;
    Q_EMIT changed();
}

QStringList NotificationsScreenState::chips() const
{
    QStringList chips = filterLabels();
    // Changes a copy, so the shared labels stay without a number. Index 1 is the unread filter of
    // passesFilter(); with three unread the chip reads "Belum dibaca · 3".
    if (m_center.unread() > 0)
        chips[1] = u"Belum dibaca · "_s + QString::number(m_center.unread());
    return chips;
}

int NotificationsScreenState::unread() const
{
    return m_center.unread();
}

// Loading and error take over the screen only while the centre has no entries, so a refresh or a
// failure over a filled list keeps the list visible. Entries that all fail the filter give
// "empty", not "list".
QString NotificationsScreenState::view() const
{
    const bool empty = m_center.items().empty();
    if (m_center.loading() && empty)
        return u"skeleton"_s;
    if (m_center.error() && empty)
        return u"error"_s;
    for (const auto &n : m_center.items()) {
        if (passesFilter(m_filter, *n))
            return u"list"_s;
    }
    return u"empty"_s;
}

QString NotificationsScreenState::errorText() const
{
    return m_center.error().value_or(QString());
}

bool NotificationsScreenState::hasMore() const
{
    return m_center.hasMore();
}

// Builds the map shared by the list and the detail view. An entry without a date keeps both time
// texts empty.
QVariantMap NotificationsScreenState::tile(const core::AppNotification &n, bool last) const
{
    const core::NotifKind kind = core::NotifKind::of(n.kind);
    const auto at = n.at();
    QString time;
    QString longDate;
    if (at) {
        const QDateTime now = core::Clock::instance().now();
        // Below 86400 seconds of age the text is relative; from exactly 24 hours on it is a date
        // and time.
        time = at->secsTo(now) >= 24 * 60 * 60
                   ? core::Dates::indonesian().toString(*at, u"d MMM, HH:mm"_s)
                   : core::relativeTime(n.createdAt);
        longDate = core::Dates::indonesian().toString(*at, u"dddd, d MMMM yyyy · HH:mm"_s);
    }
    QString badge;
    // A count of 3 gives "3 pesan" for chat and "3×" for other kinds; 1 or less gives no badge.
    if (n.count > 1)
        badge = QString::number(n.count) + (n.kind == u"chat" ? u" pesan"_s : u"×"_s);
    return {{u"id"_s, n.id},
            {u"kindLabel"_s, kind.label},
            {u"glyph"_s, kind.icon},
            {u"tone"_s, kind.color},
            {u"time"_s, time},
            {u"longDate"_s, longDate},
            {u"title"_s, n.title},
            {u"body"_s, n.body},
            {u"bodyLines"_s, n.kind == u"digest" ? 6 : 2},
            {u"badge"_s, badge},
            {u"read"_s, n.read},
            {u"last"_s, last},
            {u"hasRoute"_s, core::routeForNotification(n).has_value()}};
}

QVariantList NotificationsScreenState::groups() const
{
    // Read once per call, so that all entries are measured against the same day even if midnight
    // passes meanwhile.
    const QDate today = core::Clock::instance().now().toLocalTime().date();
    QVariantList groups;
    QString header;
    QVariantList tiles;
    // Filtered beforehand so that the loop can look at the next visible entry. The raw pointers
    // are good only for this call, as the centre's list owns the records.
    std::vector<const core::AppNotification *> shown;
    for (const auto &n : m_center.items()) {
        if (passesFilter(m_filter, *n))
            shown.push_back(n.get());
    }
    // Groups are runs of neighbours with one header, in the server's order.
    for (size_t i = 0; i < shown.size(); ++i) {
        const QString bucket = dayBucket(shown[i]->at(), today);
        // A change of header closes the current run. Two entries of today and one of yesterday
        // give index 0 with two tiles and index 1 with one; if the order returned to today, a
        // second "Hari ini" group would follow.
        if (!tiles.isEmpty() && bucket != header) {
            groups.append(QVariantMap{
                {u"header"_s, header}, {u"index"_s, groups.size()}, {u"tiles"_s, tiles}});
            tiles.clear();
        }
        header = bucket;
        // Compares with the next entry that passed the filter, so a hidden neighbour cannot affect
        // the end of a group.
        const bool last = i + 1 == shown.size() || dayBucket(shown[i + 1]->at(), today) != bucket;
        tiles.append(tile(*shown[i], last));
    }
    // The loop closes a run only when another begins, so the final one is added here. With nothing
    // shown, the result stays an empty list.
    if (!tiles.isEmpty())
        groups.append(
            QVariantMap{{u"header"_s, header}, {u"index"_s, groups.size()}, {u"tiles"_s, tiles}});
    return groups;
}

QVariantMap NotificationsScreenState::emptyPanel() const
{
    if (m_filter == 0)
        return {{u"glyph"_s, u"notifications_none"_s},
                {u"title"_s, u"Belum ada notifikasi"_s},
                {u"message"_s, kAllText},
                {u"hasAction"_s, false},
                {u"ok"_s, false}};
    if (m_filter == 1)
        return {{u"glyph"_s, u"mark_email_read"_s},
                {u"title"_s, u"Semua sudah dibaca"_s},
                {u"message"_s, u"Tidak ada yang tertinggal. Mantap!"_s},
                {u"hasAction"_s, true},
                {u"ok"_s, true}};
    // Reached for filters 2 to 7; filter 3 gives the title "Tidak ada notifikasi meeting".
    return {{u"glyph"_s, u"notifications_none"_s},
            {u"title"_s, u"Tidak ada notifikasi "_s + filterLabels().at(m_filter).toLower()},
            {u"message"_s, kAllText},
            {u"hasAction"_s, true},
            {u"ok"_s, false}};
}

// A narrow layout hides the selection without forgetting it, so widening the window brings it
// back. A selected id that is no longer in the centre's list also gives an empty map.
QVariantMap NotificationsScreenState::selected() const
{
    if (!m_wide || m_selectedId.isEmpty())
        return {};
    for (const auto &n : m_center.items()) {
        if (n->id == m_selectedId)
            return tile(*n, true);
    }
    return {};
}

// The chat flag is false when nobody is signed in or the user lacks "vechat".
void NotificationsScreenState::load()
{
    const auto &me = core::AuthController::instance().me();
    const bool chat = me && me->has(u"vechat"_s);
    core::detach(m_center.load(chat), lcNotificationsScreen(), "NotificationCenter.load");
}

void NotificationsScreenState::loadMore()
{
    core::detach(m_center.loadMore(), lcNotificationsScreen(), "NotificationCenter.loadMore");
}

// Marks the entry as read in either layout. A wide window then only selects it, and go() is left
// to a separate call; a narrow one follows the route at once.
void NotificationsScreenState::open(const QString &id)
{
    markRead(id);
    if (m_wide) {
        m_selectedId = id;
        Q_EMIT changed();
        return;
    }
    go(id);
}

// An id that is not in the list, or an entry without a route, is ignored.
void NotificationsScreenState::go(const QString &id)
{
    for (const auto &n : m_center.items()) {
        if (n->id != id)
            continue;
        if (const auto route = core::routeForNotification(*n))
            core::DeepLinks::instance().openRoute(*route, u"center"_s);
        return;
    }
}

void NotificationsScreenState::markRead(const QString &id)
{
    core::detach(m_center.markRead({id}), lcNotificationsScreen(), "NotificationCenter.markRead");
}

void NotificationsScreenState::markAllRead()
{
    core::detach(m_center.markAllRead(), lcNotificationsScreen(), "NotificationCenter.markAllRead");
    Q_EMIT toast(u"Semua notifikasi ditandai dibaca."_s, QString());
}

void NotificationsScreenState::remove(const QString &id)
{
    for (const auto &n : m_center.items()) {
        if (n->id != id)
            continue;
        // A copy of the shared pointer, not a reference: the centre may erase the element n refers
        // to, and the record must survive for the undo. The loop also returns right after the
        // removal, since its iterators may no longer be valid.
        const std::shared_ptr<core::AppNotification> record = n;
        // Cleared before the centre is told, so that a changed() coming from it already finds no
        // selection.
        if (m_selectedId == id)
            m_selectedId.clear();
        m_removed.insert(id, record);
        m_center.remove(record);
        Q_EMIT toast(u"Notifikasi dihapus."_s, id);
        return;
    }
}

void NotificationsScreenState::undoRemove(const QString &id)
{
    // take() also drops the entry, so a second undo for the same id gets a null pointer and does
    // nothing.
    if (const auto record = m_removed.take(id))
        m_center.undoRemove(record);
}

void NotificationsScreenState::clearSelection()
{
    m_selectedId.clear();
    Q_EMIT changed();
}

// Without a router the call has no effect.
void NotificationsScreenState::openSettings()
{
    if (core::SafeGoRouter *router = core::VeltoOneAppState::instance().router())
        router->push(u"/notifications/settings"_s);
}

} // namespace velto::notifications
