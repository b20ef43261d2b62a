/*
 * Turns pushed messages into desktop notifications and carries out what the user does with them.
 * handlePush sorts a message by type and shows a toast, ends one or does nothing. An activation
 * comes back through onResponse, which opens the payload or starts an action such as reply, read
 * or decline. Notification ids are computed from text by idFor, so a toast can be replaced or
 * cancelled later without its id being stored. The recent lines of each conversation live in Prefs
 * next to a list of open conversations, and the two have to be changed together.
 */
#include "core/notifications/notifs.h"

#include "core/api/vov_oda.h"
#include "core/api_path.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/json_parse.h"
#include "core/json_text.h"
#include "core/logging.h"
#include "core/message_ports.h"
#include "core/notifications/desktop_toasts.h"
#include "core/platform/local_notifications.h"
#include "core/prefs.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <chrono>
#include <exception>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace velto::core {
namespace {

// clearAll removes everything that begins with this prefix, so no other preference may start with
// it.
constexpr auto kHistoryPrefix = u"notif_hist:";
// Lists the conversations that have a saved history; its length decides when the summary
// notification goes.
constexpr auto kOpenKey = u"notif_open";
constexpr auto kActivityPort = u"velto.activity.controls";
constexpr size_t kHistoryLines = 8;
// Reserved for a summary notification; removed when fewer than two conversations remain.
constexpr int kSummaryId = 1;

QString historyKey(const QString &conversationId)
{
    return QString::fromUtf16(kHistoryPrefix) + conversationId;
}

QString readPath(const QString &conversationId)
{
    return apiPath({u"chat"_s, u"api"_s, u"conversations"_s, conversationId, u"read"_s});
}

// The result is an object in each case, so callers can read and erase members freely; erasing by
// key throws on other JSON types.
Json decodeObject(const std::optional<QString> &payload)
{
    if (!payload)
        return Json::object();
    Json decoded = parseJsonText(*payload);
    return decoded.is_object() ? decoded : Json::object();
}

} // namespace

Notifs::Notifs(LocalNotifications &facility, VovOda &api, QObject *parent)
    : QObject(parent), m_facility(facility), m_api(api)
{}

Notifs::~Notifs() = default;

Notifs &Notifs::instance()
{
    static Notifs notifs(LocalNotifications::instance(), VovOda::instance());
    return notifs;
}

// An FNV-1a style hash over the UTF-16 units, cut to 31 bits so that it fits a positive int. The
// same text gives the same id in each run, which lets a later call address a toast shown earlier.
int Notifs::idFor(const QString &text)
{
    quint32 h = 0x811C9DC5u;
    for (const QChar c : text) {
        // The unsigned product wraps at 32 bits, which is well defined and part of the hash.
        h = (h ^ c.unicode()) * 0x01000193u;
        h &= 0x7FFFFFFFu;
    }
    // The seed itself (the id of the empty text) lies beyond a signed 32-bit id: mask it too.
    h &= 0x7FFFFFFFu;
    // Results from 0 to 9 move up to 10 to 19, which keeps the small ids free for fixed uses such
    // as kSummaryId. A hash of 1 becomes 11.
    return static_cast<int>(h < 10 ? h + 10 : h);
}

const std::vector<NotifSystemChannel> &Notifs::channels()
{
    static const std::vector<NotifSystemChannel> list = [] {
        std::vector<NotifSystemChannel> out;
        for (const auto *channel : NotifChannels::owned())
            out.push_back(NotifChannels::describe(*channel));
        return out;
    }();
    return list;
}

// The two call channels are not in the list, so they get the entry of the general channel.
const NotifSystemChannel &Notifs::channelFor(const NotifChannelDef &channel)
{
    const auto &list = channels();
    for (const auto &entry : list) {
        if (entry.id == channel.id)
            return entry;
    }
    for (const auto &entry : list) {
        if (entry.id == NotifChannels::fallback().id)
            return entry;
    }
    // Reaching this point is undefined behaviour, so the general channel has to stay in the table
    // and must not get a callChannelId.
    Q_UNREACHABLE();
}

void Notifs::init(bool /*background*/)
{
    // Each push calls init again, and this test keeps the callback from being installed twice.
    if (m_initialised)
        return;
    // Activations of this platform always reach the running program; a phone would also take over
    // its call channels here.
    m_facility.initialise(DesktopToasts::initSettings(),
                          [this](const NotificationResponse &response) { onResponse(response); });
    // Set last: if initialise throws, the next call tries again.
    m_initialised = true;
}

void Notifs::handlePush(const Json &message, bool foreground)
{
    init(!foreground);
    const QString type = memberText(message, "type", u"general"_s);
    // This type carries nothing for the user to see, so it ends here without a toast.
    if (type == u"permissions_changed"_s)
        return;
    if (type == u"chat"_s) {
        const QString open = m_active ? m_active() : QString();
        // Drops a message only when its conversation is open in front of the user. Without the
        // test for empty text, a message lacking a conversationId would equal "nothing open" and
        // be lost.
        if (foreground && !open.isEmpty() && open == memberText(message, "conversationId", {}))
            return;
        showChat(message);
        return;
    }
    if (type == u"call"_s) {
        // With the program in the foreground a call gets no toast from here.
        if (!foreground)
            showIncomingCall(message);
        return;
    }
    if (type == u"call_end"_s) {
        endIncomingCall(memberText(message, "callId", {}));
        return;
    }
    showSimple(message);
}

void Notifs::showSimple(const Json &message)
{
    const QString type = memberText(message, "type", u"general"_s);
    const QString title = memberText(message, "title", u"Velto Duz"_s);
    // The first of announcementId, slug, id and title that is present names the subject.
    // Announcement 42 gives "announcement:42", so a second push about it gets the same id as the
    // first.
    const QString key =
        type + u':' +
        memberText(message, "announcementId")
            .value_or(memberText(message, "slug").value_or(memberText(message, "id", title)));
    // Unlike the id, the third argument also holds the current time in milliseconds, so it differs
    // for pushes that come at different times.
    const Toast toast = DesktopToasts::simple(
        message, idFor(key),
        key + u':' + QString::number(Clock::instance().now().toMSecsSinceEpoch()));
    m_facility.show(toast.id, toast.title, toast.body, toast.details, toast.payload);
}

// append is an extra line of the user's own, passed by reply(); it is null for a pushed message.
// The toast builder reads and stores the history through the two callbacks.
void Notifs::showChat(const Json &message, const Json *append)
{
    const Toast toast = DesktopToasts::chat(
        message, append, [this](const QString &id) { return history(id); },
        [this](const QString &id, const Json &lines) { saveHistory(id, lines); });
    m_facility.show(toast.id, toast.title, toast.body, toast.details, toast.payload);
}

void Notifs::showIncomingCall(const Json &message)
{
    // The "call:" prefix and the callId must be joined just as in endIncomingCall, or the toast
    // could not be found again.
    const auto toast =
        DesktopToasts::incomingCall(message, idFor(u"call:"_s + memberText(message, "callId", {})));
    // The builder may return no toast, and then nothing is shown.
    if (toast)
        m_facility.show(toast->id, toast->title, toast->body, toast->details, toast->payload);
}

void Notifs::endIncomingCall(const QString &callId)
{
    // Without a callId the id would come from the bare prefix and point to no particular call.
    if (!callId.isEmpty())
        DesktopToasts::endCall(m_facility, idFor(u"call:"_s + callId));
}

Json Notifs::history(const QString &conversationId) const
{
    const auto stored = Prefs::instance().text(historyKey(conversationId));
    if (!stored)
        return Json::array();
    Json lines = parseJsonText(*stored);
    if (!lines.is_array())
        return Json::array();
    // One line that is not an object discards the whole history, so whoever reads it can rely on
    // objects.
    for (const auto &line : lines) {
        if (!line.is_object())
            return Json::array();
    }
    return lines;
}

void Notifs::saveHistory(const QString &conversationId, const Json &lines)
{
    Json kept = Json::array();
    // Keeps the newest lines: with 11 lines it starts at index 3 and keeps 8. The comparison comes
    // first because the unsigned subtraction would wrap for a shorter list.
    const size_t from = lines.size() > kHistoryLines ? lines.size() - kHistoryLines : 0;
    for (size_t i = from; i < lines.size(); ++i)
        kept.push_back(lines[i]);
    auto &prefs = Prefs::instance();
    prefs.setText(historyKey(conversationId), QString::fromStdString(kept.dump()));
    QStringList open = prefs.stringList(QString::fromUtf16(kOpenKey)).value_or(QStringList());
    // Listed once however many messages arrive, since the length of the list stands for the number
    // of open conversations.
    if (!open.contains(conversationId)) {
        open << conversationId;
        prefs.setStringList(QString::fromUtf16(kOpenKey), open);
    }
}

void Notifs::clearConversation(const QString &conversationId)
{
    auto &prefs = Prefs::instance();
    prefs.remove(historyKey(conversationId));
    QStringList open = prefs.stringList(QString::fromUtf16(kOpenKey)).value_or(QStringList());
    open.removeAll(conversationId);
    prefs.setStringList(QString::fromUtf16(kOpenKey), open);
    detach(m_facility.cancel(idFor(conversationId)), lcNotifs(), "notification removal");
    // Counted after the removal: clearing one of two conversations leaves one, and a summary of a
    // single conversation is withdrawn.
    if (open.size() < 2)
        detach(m_facility.cancel(kSummaryId), lcNotifs(), "notification removal");
}

QCoro::Task<> Notifs::clearAll()
{
    // Two separate try blocks, so that a failure to clear the preferences does not leave the
    // toasts on screen.
    try {
        Prefs::instance().removeByPrefix(QString::fromUtf16(kHistoryPrefix));
        Prefs::instance().remove(QString::fromUtf16(kOpenKey));
    } catch (const std::exception &e) {
        qCWarning(lcNotifs) << "notification history not cleared:" << e.what();
    }
    try {
        co_await m_facility.cancelAll();
    } catch (const std::exception &e) {
        qCWarning(lcNotifs) << "notifications not removed:" << e.what();
    }
}

// A null Json stands for both cases: no launch payload, or a payload that is not a JSON object.
Json Notifs::launchData()
{
    const auto payload = m_facility.launchPayload();
    if (!payload)
        return nullptr;
    Json decoded = parseJsonText(*payload);
    return decoded.is_object() ? decoded : Json(nullptr);
}

void Notifs::onResponse(const NotificationResponse &response)
{
    Json map = decodeObject(response.payload);
    // Read before it is erased. The rest of the map goes on as plain data, without the action
    // name.
    std::optional<QString> action = memberText(map, "a");
    map.erase("a");

    // Handled before anything else, so this method does not raise the window for a call button.
    if (action == u"answer"_s || action == u"decline"_s) {
        DesktopToasts::onCallAction(*action, map, m_onAcceptCall, [this](const Json &payload) {
            detach(declineCall(payload), lcNotifs(), "decline call");
        });
        return;
    }
    // Keeps "no reply field" apart from an empty reply.
    const std::optional<QString> input = response.inputs.contains(u"reply"_s)
                                             ? std::optional(response.inputs.value(u"reply"_s))
                                             : std::nullopt;
    if (!action || action == u"open"_s) {
        if (DesktopToasts::bringToFront)
            DesktopToasts::bringToFront();
        // A button whose name is not in the payload arrives with its actionId; a click on the
        // toast itself goes on to open the payload.
        if (response.isAction) {
            detach(handleAction(response.actionId, input, std::move(map)), lcNotifs(),
                   "notification action");
            return;
        }
        // Clearing comes before opening, and a failure in it is only logged, so the click still
        // leads to the conversation.
        try {
            if (memberText(map, "type", {}) == u"chat"_s && map.contains("conversationId"))
                clearConversation(memberText(map, "conversationId", {}));
        } catch (const std::exception &e) {
            qCWarning(lcNotifs) << "conversation not cleared:" << e.what();
        }
        openPayload(map);
        return;
    }
    // An action named in the payload runs without bringing the window to the front.
    detach(handleAction(*action, input, std::move(map)), lcNotifs(), "notification action");
}

void Notifs::openPayload(const Json &payload)
{
    if (m_onOpen)
        m_onOpen(payload);
    else
        qCDebug(lcNotifs) << "no notification opener installed";
}

QCoro::Task<bool> Notifs::ensureSignedIn()
{
    // Asks the api to load a session only when none is at hand; the result tells whether there is
    // one afterwards.
    if (!m_api.hasSession())
        co_await m_api.load();
    co_return m_api.hasSession();
}

QCoro::Task<> Notifs::handleAction(QString action, std::optional<QString> input, Json payload)
{
    // Activity controls need neither a conversation nor a session, so they are handed on before
    // both checks. If no port is registered, the action is dropped.
    if (action.startsWith(u"act_"_s)) {
        if (const auto port = MessagePorts::lookup(QString::fromUtf16(kActivityPort)))
            port(action);
        co_return;
    }
    const QString conversationId = memberText(payload, "conversationId", {});
    if (conversationId.isEmpty())
        co_return;
    QPointer<Notifs> self(this);
    const QString typed = input.value_or(QString()).trimmed();
    // A reply of blanks only is no reply, and as its action is not "read" either, the next test
    // ends it without a request.
    const bool isReply = action == u"reply"_s && !typed.isEmpty();
    if (!isReply && action != u"read"_s)
        co_return;
    // The object is tested again because signing in may have suspended the coroutine.
    if (!co_await ensureSignedIn() || !self)
        co_return;
    if (isReply) {
        co_await reply(conversationId, typed, std::move(payload));
    } else {
        // Built before the co_await: GCC 12 cannot keep an initializer list across one.
        const QString path = readPath(conversationId);
        try {
            co_await m_api.post(path, Json::object());
        } catch (const std::exception &) {
            // Marking read is best effort; the toast goes either way.
        }
        if (!self)
            co_return;
        clearConversation(conversationId);
    }
    if (self)
        Q_EMIT actionDone();
}

QCoro::Task<> Notifs::reply(QString conversationId, QString text, Json payload)
{
    QPointer<Notifs> self(this);
    // Builds a history line marked as the user's own, used for the sent text as well as for the
    // failure note.
    const auto ownLine = [](const QString &t) {
        Json line = Json::object();
        line["me"] = true;
        line["s"] = "Anda";
        line["t"] = t.toStdString();
        line["ts"] = Clock::instance().now().toMSecsSinceEpoch();
        return line;
    };
    try {
        Json body = Json::object();
        body["body"] = text.toStdString();
        body["type"] = "text";
        body["clientId"] =
            "notif_" + std::to_string(Clock::instance().now().toMSecsSinceEpoch() * 1000);
        const QString messagesPath = apiPath(
            QStringList{u"chat"_s, u"api"_s, u"conversations"_s, conversationId, u"messages"_s});
        // The message goes out before the conversation is marked read, so a failed send does not
        // mark it.
        co_await m_api.post(messagesPath, std::move(body));
        co_await m_api.post(readPath(conversationId), Json::object());
        if (!self)
            co_return;
        const Json line = ownLine(text);
        showChat(payload, &line);
        // Leaves the sent line visible for 1.2 seconds before the toast and its history are
        // removed.
        co_await Clock::instance().sleep(1200ms);
        if (!self)
            co_return;
        clearConversation(conversationId);
        // Ends the successful path here; otherwise it would run on into the failure note below.
        co_return;
    } catch (const std::exception &e) {
        qCWarning(lcNotifs) << "reply from a notification failed:" << e.what();
    }
    if (!self)
        co_return;
    // The typed text is shown again in the toast, and the conversation is not cleared, so the user
    // can still see what was not sent.
    const Json failed = ownLine(u"⚠️ Gagal terkirim: "_s + text);
    showChat(payload, &failed);
}

QCoro::Task<> Notifs::declineCall(Json payload)
{
    const QString callId = memberText(payload, "callId", {});
    // Without a callId there is no call to address, and actionDone is not sent.
    if (callId.isEmpty())
        co_return;
    QPointer<Notifs> self(this);
    try {
        if (!co_await ensureSignedIn())
            co_return;
        Json body = Json::object();
        body["action"] = "decline";
        const QString path = apiPath(QStringList{u"chat"_s, u"api"_s, u"calls"_s, callId});
        co_await m_api.patch(path, std::move(body));
    } catch (const std::exception &) {
        // A decline that does not reach the server lets the call ring out there.
    }
    // Sent even when the request has failed, because the action is over either way.
    if (self)
        Q_EMIT actionDone();
}

} // namespace velto::core

#include "moc_notifs.cpp"
