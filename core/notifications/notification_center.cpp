/*
 * Keeps the signed-in user's notification history and unread count, and mirrors read marks and
 * deletions to the server. Answers pass through AppNotification::fromJson into m_items; the free
 * functions then give a record its look and its route. User actions change the list and the count
 * first, signal, and only then reach the server. Methods that use members after a co_await take a
 * QPointer and the value of m_session beforehand. reset() raises m_session, so an answer requested
 * before it no longer changes the list or the count. A removal waits for a timer before its
 * request goes out, which is what makes undoRemove possible.
 */
#include "core/notifications/notification_center.h"

#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/api_path.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/json_text.h"
#include "core/logging.h"
#include "core/session_scope.h"
#include "core/theme/velto_palette.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTimeZone>
#include <QUrl>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

Q_LOGGING_CATEGORY(lcCenter, "velto.notifications.center")

// A JSON number truncated to an integer; fallback for anything else.
int truncated(const Json &value, int fallback)
{
    // Clamped instead of cast directly: 3000000000 becomes 2147483647 and does not wrap to a
    // negative count.
    if (value.is_number_integer())
        return static_cast<int>(std::clamp<qint64>(value.get<qint64>(), INT_MIN, INT_MAX));
    if (value.is_number()) {
        // Truncation goes toward zero: 2.9 gives 2 and -2.9 gives -2. The finite test and the
        // clamp come before the cast, because converting a double outside the range of int is
        // undefined.
        const double number = std::trunc(value.get<double>());
        if (std::isfinite(number))
            return static_cast<int>(std::clamp(number, double(INT_MIN), double(INT_MAX)));
    }
    return fallback;
}

int countFrom(const Json &answer, const char *member, int fallback)
{
    // contains() has to come first: operator[] on a const Json requires the key to exist.
    return answer.is_object() && answer.contains(member) ? truncated(answer[member], fallback)
                                                         : fallback;
}

// Strict about types: a number or null under the name gives the fallback, where get<std::string>()
// alone would throw.
QString textMember(const Json &map, const char *member, const QString &fallback = {})
{
    if (!map.is_object() || !map.contains(member) || !map[member].is_string())
        return fallback;
    return QString::fromStdString(map[member].get<std::string>());
}

// Keeps the order of the answer. Anything but an array under "notifications" gives an empty list,
// not an error.
std::vector<NotificationPtr> recordsOf(const Json &answer)
{
    std::vector<NotificationPtr> records;
    const Json &list = memberOf(answer, "notifications");
    if (!list.is_array())
        return records;
    for (const Json &element : list)
        records.push_back(AppNotification::fromJson(element));
    return records;
}

} // namespace

// Rejects nothing: a malformed element becomes a record with default values, so one bad entry
// can't cost the whole page.
std::shared_ptr<AppNotification> AppNotification::fromJson(const Json &map)
{
    auto record = std::make_shared<AppNotification>();
    record->id = textMember(map, "id");
    // NotifKind::of has no case for "general", so a record without a kind gets the generic "Umum"
    // look.
    record->kind = textMember(map, "kind", u"general"_s);
    record->title = textMember(map, "title");
    record->body = textMember(map, "body");
    record->createdAt = textMember(map, "created_at");
    // A missing or non-numeric count means one event; 3.7 is read as 3.
    record->count = map.is_object() && map.contains("count") ? truncated(map["count"], 1) : 1;
    const Json &data = memberOf(map, "data");
    // Stored as an object in each case, so that routeForNotification and reconcileChat can
    // dereference data without a null test.
    record->data = std::make_shared<const Json>(data.is_object() ? data : Json::object());
    // Only a real JSON true counts. The text "true" or the number 1 leaves the record unread.
    record->read = map.is_object() && map.contains("read") && map["read"].is_boolean() &&
                   map["read"].get<bool>();
    return record;
}

std::optional<QDateTime> AppNotification::at() const
{
    if (createdAt.isEmpty())
        return std::nullopt;
    // Two passes, first the format with milliseconds and then the plain ISO one. Text that neither
    // can read gives nullopt, just as empty text does.
    QDateTime parsed = QDateTime::fromString(createdAt, Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(createdAt, Qt::ISODate);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed.toLocalTime();
}

// The kinds are compared exactly, so the order of the tests does not matter. An unknown kind ends
// at the last line and still gets a label, an icon and a colour.
NotifKind NotifKind::of(const QString &kind)
{
    const QColor accent = QColor::fromRgb(0xFF451A);
    if (kind == u"chat")
        return {u"Pesan"_s, u"chat_bubble"_s, VeltoColors::ok()};
    if (kind == u"call")
        return {u"Panggilan"_s, u"call"_s, VeltoColors::ok()};
    if (kind == u"call_missed")
        return {u"Panggilan tak terjawab"_s, u"phone_missed"_s, VeltoColors::bad()};
    if (kind == u"meet")
        return {u"Meeting"_s, u"videocam"_s, VeltoColors::info()};
    if (kind == u"announcement")
        return {u"Pengumuman"_s, u"campaign"_s, accent};
    if (kind == u"absensi")
        return {u"Diradiv"_s, u"fingerprint"_s, VeltoColors::accentAbsensi()};
    if (kind == u"approval")
        return {u"Persetujuan"_s, u"fact_check"_s, VeltoColors::accentCenter()};
    if (kind == u"letter")
        return {u"Tanda tangan"_s, u"draw"_s, VeltoColors::kraftDark()};
    if (kind == u"task")
        return {u"Tugas"_s, u"view_kanban"_s, VeltoColors::accentCareers()};
    if (kind == u"reminder")
        return {u"Pengingat"_s, u"alarm"_s, VeltoColors::warn()};
    if (kind == u"mail" || kind == u"email")
        return {u"Email"_s, u"mail"_s, VeltoColors::info()};
    if (kind == u"form")
        return {u"Formulir"_s, u"assignment"_s, VeltoColors::accentCenter()};
    if (kind == u"poll")
        return {u"Polling"_s, u"poll"_s, VeltoColors::accentCenter()};
    if (kind == u"event")
        return {u"Acara"_s, u"event"_s, VeltoColors::info()};
    if (kind == u"briefing")
        return {u"Ringkasan harian"_s, u"wb_sunny"_s, VeltoColors::kraftDark()};
    if (kind == u"social")
        return {u"Kabar"_s, u"dynamic_feed"_s, VeltoColors::ok()};
    if (kind == u"games" || kind == u"tournament")
        return {u"Game"_s, u"sports_esports"_s, VeltoColors::accentCareers()};
    if (kind == u"activity")
        return {u"Aktivitas"_s, u"directions_run"_s, VeltoColors::ok()};
    if (kind == u"mobility")
        return {u"Perjalanan"_s, u"directions_car"_s, VeltoColors::info()};
    if (kind == u"digest")
        return {u"Ringkasan mingguan"_s, u"insights"_s, VeltoColors::kraftDark()};
    return {u"Umum"_s, u"notifications"_s, VeltoColors::ink3()};
}

// A route sent with the notification wins over its kind. Without one, a kind that is not listed
// here, such as "poll", gives nullopt, so callers have to handle a notification that leads
// nowhere.
std::optional<QString> routeForNotification(const AppNotification &n)
{
    const Json &data = *n.data;
    const Json &route = memberOf(data, "route");
    if (!route.is_null()) {
        const QString text = textOf(route);
        // Only text that begins with a slash is taken as a route; anything else, such as a full
        // web address, is ignored and the kind decides.
        if (text.startsWith(u'/'))
            return text;
    }
    const QString &kind = n.kind;
    if (kind == u"chat") {
        // Without a conversation id the chat list opens instead of a single conversation.
        const QString id = memberText(data, "conversationId", QString());
        return id.isEmpty() ? u"/chat"_s : u"/chat/"_s + pathSegment(id);
    }
    if (kind == u"call" || kind == u"call_missed")
        return u"/chat/calls"_s;
    if (kind == u"meet") {
        const QString url = memberText(data, "url", QString());
        if (url.isEmpty())
            return u"/meet"_s;
        // The slug is one query value: it is encoded so that it cannot add parameters.
        return u"/meet/join?url="_s + uriComponent(url) + u"&slug="_s +
               uriComponent(memberText(data, "slug", QString()));
    }
    if (kind == u"announcement")
        return u"/announcements"_s;
    if (kind == u"absensi")
        return u"/absensi"_s;
    if (kind == u"reminder")
        return u"/reminders"_s;
    if (kind == u"mail" || kind == u"email")
        return u"/mail"_s;
    if (kind == u"briefing")
        return u"/ai?briefing=today"_s;
    if (kind == u"digest" || kind == u"approval" || kind == u"letter" || kind == u"task")
        return u"/work"_s;
    return std::nullopt;
}

NotificationCenter::NotificationCenter(VovOda &api, QObject *parent) : QObject(parent), m_api(api)
{}

NotificationCenter::~NotificationCenter() = default;

NotificationCenter &NotificationCenter::instance()
{
    // Created once and not deleted, so the raw pointer in the session-scope callback stays valid.
    // The callback is registered inside the initialiser and therefore just once.
    static NotificationCenter *center = [] {
        auto *made = new NotificationCenter(VovOda::instance());
        // The history and the counter belong to the signed-in user.
        SessionScope::instance().add(u"notification_center"_s, [made] { made->reset(); });
        return made;
    }();
    return *center;
}

void NotificationCenter::setUnreadQuiet(int unread)
{
    // Never below zero: local steps can subtract more than the server had counted, for example two
    // reads from a count of 1. Sends no signal, which is left to setUnread.
    m_unread = std::max(0, unread);
}

void NotificationCenter::setUnread(int unread)
{
    const int before = m_unread;
    setUnreadQuiet(unread);
    // Compared after the clamp, so going from 0 to -2 signals nothing.
    if (m_unread != before)
        Q_EMIT unreadChanged();
}

// Fetches the first page and replaces the list with it. An ApiException ends up in m_error, while
// any other exception goes on to the caller after the state has been tidied.
QCoro::Task<> NotificationCenter::load(bool reconcile)
{
    QPointer<NotificationCenter> self(this);
    const quint64 session = m_session;
    // Set and signalled before the request, so that a view can show the loading state and drop the
    // former error at once.
    m_loading = true;
    m_error.reset();
    Q_EMIT changed();
    std::exception_ptr other;
    try {
        QUrlQuery query;
        query.addQueryItem(u"limit"_s, QString::number(kPageSize));
        const Json answer = co_await m_api.get(u"/notifications"_s, query);
        if (self && session == m_session) {
            m_items = recordsOf(answer);
            const Json &more = memberOf(answer, "hasMore");
            // A missing or non-boolean hasMore counts as no, which stops loadMore from asking for
            // further pages.
            m_hasMore = more.is_boolean() && more.get<bool>();
            setUnread(countFrom(answer, "unread", 0));
            // Runs detached, so load does not wait for it. It has to start after m_items is
            // filled, because it takes its candidates from there.
            if (reconcile)
                detach(reconcileChat(), lcCenter(), "NotificationCenter.reconcileChat");
        }
    } catch (const ApiException &e) {
        if (self && session == m_session)
            m_error = e.message();
    } catch (...) {
        // Kept instead of rethrown here, so that m_loading is cleared and changed() goes out
        // first.
        other = std::current_exception();
    }
    // The object may have been destroyed during the request; from here on its members can be used
    // only if it still exists.
    if (!self)
        co_return;
    m_loading = false;
    Q_EMIT changed();
    if (other)
        std::rethrow_exception(other);
}

QCoro::Task<> NotificationCenter::loadMore()
{
    // Lets one page request run at a time. The list must not be empty, because the last record's
    // createdAt tells the server where to go on.
    if (!m_hasMore || m_loadingMore || m_items.empty())
        co_return;
    QPointer<NotificationCenter> self(this);
    const quint64 session = m_session;
    m_loadingMore = true;
    try {
        QUrlQuery query;
        query.addQueryItem(u"limit"_s, QString::number(kPageSize));
        // A "+" of a time-zone offset would reach the server as a space.
        QString before = m_items.back()->createdAt;
        // An offset of +07:00 is sent as %2B07:00; QUrlQuery leaves a plus sign as it is.
        before.replace(u'+', u"%2B"_s);
        query.addQueryItem(u"before"_s, before);
        const Json answer = co_await m_api.get(u"/notifications"_s, query);
        if (self && session == m_session) {
            // The temporary vector lives until the loop ends, so its records can be moved out.
            for (NotificationPtr &record : recordsOf(answer))
                m_items.push_back(std::move(record));
            const Json &more = memberOf(answer, "hasMore");
            m_hasMore = more.is_boolean() && more.get<bool>();
            Q_EMIT changed();
        }
    } catch (const std::exception &e) {
        // The failure is only logged, and m_hasMore keeps its value, so a later call can ask for
        // the same page again.
        qCDebug(lcCenter) << "next page failed:" << e.what();
    }
    // After a reset the flag may already belong to a request of the new session, so an old request
    // must leave it alone.
    if (self && session == m_session)
        m_loadingMore = false;
}

// The ids are taken by value because the coroutine still needs them after its caller has gone on.
QCoro::Task<> NotificationCenter::markRead(QStringList ids)
{
    int changedCount = 0;
    for (const NotificationPtr &record : m_items) {
        // Records already read are skipped so that they do not lower the count twice: with 5
        // unread and three ids, one of them read before, the count becomes 3.
        if (!record->read && ids.contains(record->id)) {
            record->read = true;
            ++changedCount;
        }
    }
    // Ids that change nothing, unknown ones included, cause no signal and no request.
    if (changedCount == 0)
        co_return;
    setUnread(m_unread - changedCount);
    Q_EMIT changed();
    QPointer<NotificationCenter> self(this);
    const quint64 session = m_session;
    try {
        Json list = Json::array();
        for (const QString &id : ids)
            list.push_back(id.toStdString());
        Json body = Json::object();
        body["ids"] = std::move(list);
        const Json answer = co_await m_api.post(u"/notifications/read"_s, std::move(body));
        // The server's count replaces the local estimate when the answer has one. If the request
        // fails, the local marks and count stay.
        if (self && session == m_session && answer.is_object() && answer.contains("unread"))
            setUnread(countFrom(answer, "unread", m_unread));
    } catch (const std::exception &e) {
        qCDebug(lcCenter) << "mark read failed:" << e.what();
    }
}

// Works for notifications beyond the loaded pages too, which is why the count goes straight to 0.
// No member is used after the co_await, so there is no QPointer here.
QCoro::Task<> NotificationCenter::markAllRead()
{
    for (const NotificationPtr &record : m_items)
        record->read = true;
    setUnread(0);
    Q_EMIT changed();
    try {
        Json body = Json::object();
        body["all"] = true;
        co_await m_api.post(u"/notifications/read"_s, std::move(body));
    } catch (const std::exception &e) {
        qCDebug(lcCenter) << "mark all read failed:" << e.what();
    }
}

void NotificationCenter::remove(const NotificationPtr &given)
{
    // A copy: given may be the list's own element, which the erase below destroys.
    const NotificationPtr notification = given;
    // Looks for the same record object, not for an equal id; a copy of the record would not be
    // found.
    const auto it = std::find(m_items.begin(), m_items.end(), notification);
    if (it == m_items.end())
        return;
    const int index = static_cast<int>(it - m_items.begin());
    m_items.erase(it);
    if (!notification->read)
        setUnread(m_unread - 1);
    Q_EMIT changed();

    const QString id = notification->id;
    // A timer still waiting under this id is replaced, so that only one deletion per id is
    // pending. Deleting the null of an empty slot does nothing.
    delete m_pending.take(id);
    // Ownership passes from the returned smart pointer to this object, which becomes the parent on
    // the next line.
    ClockTimer *timer = Clock::instance().createTimer().release();
    timer->setParent(this);
    connect(timer, &ClockTimer::timeout, this, [this, id] {
        // Deleted later: this runs inside the timer's own signal.
        if (ClockTimer *fired = m_pending.take(id))
            fired->deleteLater();
        m_removedAt.remove(id);
        deleteNow(id);
    });
    m_pending.insert(id, timer);
    // The place in the list, kept so that undoRemove can put the record back there.
    m_removedAt.insert(id, index);
    timer->start(kUndoWindow);
}

void NotificationCenter::deleteNow(const QString &id)
{
    // Everything goes in as parameters, which are stored in the coroutine. A capture would live in
    // the lambda object, which is gone once deleteNow returns.
    auto send = [](VovOda &api, QString path) -> QCoro::Task<> {
        try {
            co_await api.del(std::move(path));
        } catch (const std::exception &e) {
            qCDebug(lcCenter) << "delete failed:" << e.what();
        }
    };
    detach(send(m_api, u"/notifications/"_s + pathSegment(id)), lcCenter(),
           "NotificationCenter.delete");
}

bool NotificationCenter::undoRemove(const NotificationPtr &notification)
{
    if (!notification)
        return false;
    // A pending timer is the proof that the server has not been asked yet. Without one the undo
    // window is over and the answer is false.
    ClockTimer *timer = m_pending.take(notification->id);
    if (!timer)
        return false;
    delete timer;
    const int stored = m_removedAt.take(notification->id);
    // The list may have become shorter since the removal: a stored place of 7 in a list of 4 puts
    // the record at the end.
    const auto index = std::clamp<qsizetype>(stored, 0, qsizetype(m_items.size()));
    m_items.insert(m_items.begin() + index, notification);
    if (!notification->read)
        setUnread(m_unread + 1);
    Q_EMIT changed();
    return true;
}

QCoro::Task<> NotificationCenter::refreshCount()
{
    QPointer<NotificationCenter> self(this);
    const quint64 session = m_session;
    try {
        const Json answer = co_await m_api.get(u"/notifications/unread-count"_s);
        // An answer without a usable count sets 0, while a failed request leaves the count as it
        // was.
        if (self && session == m_session)
            setUnread(countFrom(answer, "unread", 0));
    } catch (const std::exception &e) {
        qCDebug(lcCenter) << "unread count failed:" << e.what();
    }
}

QCoro::Task<> NotificationCenter::reconcileChat()
{
    // Holds its own shared pointers, because a load during the request below may replace m_items.
    std::vector<NotificationPtr> candidates;
    for (const NotificationPtr &record : m_items) {
        if (!record->read && record->kind == u"chat" &&
            !memberOf(*record->data, "conversationId").is_null())
            candidates.push_back(record);
    }
    if (candidates.empty())
        co_return;
    QPointer<NotificationCenter> self(this);
    const quint64 session = m_session;
    try {
        const Json answer = co_await m_api.get(u"/chat/conversations"_s);
        if (!self || session != m_session)
            co_return;
        QHash<QString, int> unreadOf;
        const Json &list = memberOf(answer, "conversations");
        if (list.is_array()) {
            for (const Json &conversation : list)
                unreadOf.insert(textOf(memberOf(conversation, "id")),
                                countFrom(conversation, "unread", 0));
        }
        // If the answer lists one conversation with 0 unread and another with 2, only
        // notifications of the first are collected.
        QStringList ids;
        for (const NotificationPtr &record : candidates) {
            const QString conversation = textOf(memberOf(*record->data, "conversationId"));
            // A conversation missing from the answer counts as still unread.
            if (unreadOf.contains(conversation) && unreadOf.value(conversation) == 0)
                ids.append(record->id);
        }
        // markRead adjusts the count, signals and tells the server, so none of that is done here.
        if (!ids.isEmpty())
            co_await markRead(ids);
    } catch (const std::exception &e) {
        qCDebug(lcCenter) << "chat reconciliation failed:" << e.what();
    }
}

void NotificationCenter::reset()
{
    // Pending deletions are dropped, not sent: after the user changes, they would go out in
    // the next user's name.
    qDeleteAll(m_pending);
    // The timers have just been deleted, so their pointers must leave the map before anything can
    // take them again.
    m_pending.clear();
    m_removedAt.clear();
    // Raised before the signals below, so that a request started by a slot already belongs to the
    // new session.
    ++m_session;
    m_items.clear();
    m_hasMore = false;
    m_loading = false;
    // Has to be cleared here: a loadMore from the old session leaves it set, and no further page
    // would load.
    m_loadingMore = false;
    m_error.reset();
    setUnread(0);
    Q_EMIT changed();
}

} // namespace velto::core
