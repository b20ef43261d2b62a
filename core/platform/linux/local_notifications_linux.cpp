/*
 * Shows, replaces and closes desktop notifications over D-Bus, and turns button presses and
 * replies into calls of one response handler. A show waits in its entry until the service's
 * capabilities are known and no earlier call for the same id is unanswered; send then builds the
 * Notify call and notified records the server id that comes back. Signals carry that server id, so
 * m_byServer leads back to the program's id, and signals that outrun the answer wait in m_early.
 * Nothing is sent before initialise has run, because it asks for the capabilities.
 */
#include "core/logging.h"
#include "core/platform/local_notifications.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QHash>
#include <QLoggingCategory>
#include <QUrl>

#include <algorithm>
#include <deque>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

constexpr auto kService = u"org.freedesktop.Notifications";
constexpr auto kPath = u"/org/freedesktop/Notifications";
constexpr auto kInterface = u"org.freedesktop.Notifications";
constexpr auto kDefaultAction = u"default";
// Signals kept at most while a show waits for its answer.
constexpr std::size_t kEarlyMax = 16;
constexpr auto kReplyAction = u"inline-reply";

// The freedesktop sound names closest to the Windows sound events the toasts name.
QString soundName(const QString &src)
{
    if (src.endsWith(u"Notification.IM"_s))
        return u"message-new-instant"_s;
    // Matched anywhere in the string, so a trailing number does no harm: a source ending in
    // "Looping.Call3" still gives the call sound. A source that fits no case falls through to the
    // plain message sound.
    if (src.contains(u"Looping.Call"_s))
        return u"phone-incoming-call"_s;
    if (src.endsWith(u"Notification.Reminder"_s))
        return u"alarm-clock-elapsed"_s;
    return u"message"_s;
}

// Notifications through the freedesktop notification service on the session bus: buttons as
// actions, replacement through replaces_id, urgency for calls, and the service's inline reply
// where it offers one. Signals count only when they come from the service that issued the id.
class FreedesktopNotifications final : public LocalNotifications, protected QDBusContext
{
    Q_OBJECT
public:
    explicit FreedesktopNotifications(QDBusConnection bus) : m_bus(std::move(bus)) {}

    void initialise(const NotificationSettings &settings, ResponseHandler onResponse) override
    {
        m_settings = settings;
        m_onResponse = std::move(onResponse);
        // A repeated call swaps the settings and the handler but keeps the subscriptions and the
        // capabilities already obtained.
        if (m_initialised)
            return;
        m_initialised = true;
        const QString service = QString::fromUtf16(kService);
        const QString path = QString::fromUtf16(kPath);
        const QString iface = QString::fromUtf16(kInterface);
        // Qt delivers these only from the current owner of the service name.
        m_bus.connect(service, path, iface, u"ActionInvoked"_s, this,
                      SLOT(onActionInvoked(uint, QString)));
        m_bus.connect(service, path, iface, u"NotificationClosed"_s, this,
                      SLOT(onNotificationClosed(uint, uint)));
        m_bus.connect(service, path, iface, u"NotificationReplied"_s, this,
                      SLOT(onNotificationReplied(uint, QString)));
        auto call = QDBusMessage::createMethodCall(service, path, iface, u"GetCapabilities"_s);
        auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this](QDBusPendingCallWatcher *w) {
                    w->deleteLater();
                    const QDBusPendingReply<QStringList> reply = *w;
                    if (reply.isValid())
                        m_capabilities = reply.value();
                    else
                        qCDebug(lcNotifs) << "no notification service:" << reply.error().name();
                    // Set on failure too, or queued shows would wait forever. They then go out
                    // with an empty capability list: body text unescaped and reply buttons left
                    // out.
                    m_capabilitiesKnown = true;
                    flushQueued();
                });
    }

    void show(int id, const QString &title, const QString &body, const ToastDetails &details,
              const QString &payload) override
    {
        Entry &entry = m_entries[id];
        // Revives an id whose cancel is still waiting for the service's answer.
        entry.cancelled = false;
        // A newer request overwrites a waiting one: of three quick shows for one id, the first
        // goes out and, once it is answered, the third follows; the second is never sent.
        entry.next = Request{title, body, details, payload};
        if (m_capabilitiesKnown && !entry.inFlight)
            send(id);
    }

    QCoro::Task<> cancel(int id) override
    {
        // The task starts eagerly, so the removal has run by the time the caller gets the task
        // back, awaited or not.
        remove(id);
        co_return;
    }

    QCoro::Task<> cancelAll() override
    {
        // keys() returns a copy, which the loop needs because remove may erase from m_entries.
        for (const int id : m_entries.keys())
            remove(id);
        co_return;
    }

    [[nodiscard]] std::optional<QString> launchPayload() override
    {
        // The service reports activations only to a running program.
        return std::nullopt;
    }

private Q_SLOTS:
    void onActionInvoked(uint serverId, const QString &actionKey)
    {
        const Entry *entry = issued(serverId);
        qCDebug(lcNotifs) << "action" << actionKey << "on" << serverId
                          << (entry ? "taken" : "of no notification shown");
        if (!entry) {
            keepEarly(serverId, Early::Action, actionKey);
            return;
        }
        actionOn(*entry, actionKey);
    }

    void onNotificationReplied(uint serverId, const QString &text)
    {
        if (const Entry *entry = issued(serverId))
            replyOn(*entry, text);
        else
            keepEarly(serverId, Early::Reply, text);
    }

    void onNotificationClosed(uint serverId, uint /*reason*/)
    {
        if (const Entry *entry = issued(serverId))
            forget(entry->ourId);
        else
            keepEarly(serverId, Early::Closed, QString());
    }

private:
    struct Request
    {
        QString title;
        QString body;
        ToastDetails details;
        QString payload;
    };

    // One notification under the program's own id. The waiting request and the shown one are kept
    // apart, so a press on the old toast is answered with the old payload while its replacement is
    // still on the way.
    struct Entry
    {
        int ourId = 0;
        uint serverId = 0; // 0 until the service answered
        QString owner;     // the unique bus name that issued serverId
        bool inFlight = false;
        bool cancelled = false;
        std::optional<Request> next; // waiting to be sent
        Request shown;               // what serverId shows
    };

    // A signal of the service that came before the answer naming its id: the service may press,
    // reply or close as soon as it shows a notification, and the bus may hand that signal to the
    // program before the answer to the show. It is kept until the answer comes.
    struct Early
    {
        enum Kind { Action, Reply, Closed } kind;
        uint serverId;
        QString sender;
        QString argument;
    };

    void keepEarly(uint serverId, Early::Kind kind, const QString &argument)
    {
        // With no show unanswered there is no id left to learn, so a signal for an unknown id has
        // nothing to wait for and is dropped.
        const bool waiting = std::any_of(m_entries.cbegin(), m_entries.cend(),
                                         [](const Entry &entry) { return entry.inFlight; });
        if (!waiting || !calledFromDBus())
            return;
        if (m_early.size() >= kEarlyMax)
            m_early.erase(m_early.begin());
        // The sender is copied now because message() describes just the signal being delivered;
        // playEarly later compares it with the owner that answered.
        m_early.push_back({kind, serverId, message().service(), argument});
    }

    // Plays the signals kept for the id the service has just named, in the order they came.
    void playEarly(int id)
    {
        const auto it = m_entries.constFind(id);
        if (it == m_entries.constEnd())
            return;
        const uint serverId = it->serverId;
        const QString owner = it->owner;
        // Matching signals are taken out of m_early before the first is played, since the handler
        // may call back into show or cancel. Signals with the same id from a different sender are
        // discarded along the way.
        std::vector<Early> mine;
        std::erase_if(m_early, [&](const Early &early) {
            if (early.serverId != serverId)
                return false;
            if (early.sender == owner)
                mine.push_back(early);
            return true;
        });
        for (const Early &early : mine) {
            // Looked up afresh on each round: the handler may have cancelled the notification, or
            // a kept close may have forgotten it, and the remaining signals then no longer apply.
            const auto entry = m_entries.constFind(id);
            if (entry == m_entries.constEnd() || entry->serverId != serverId)
                return;
            switch (early.kind) {
            case Early::Action:
                actionOn(*entry, early.argument);
                break;
            case Early::Reply:
                replyOn(*entry, early.argument);
                break;
            case Early::Closed:
                forget(id);
                break;
            }
        }
        // Leftovers could match just an answer still to come, so they go once no show is in
        // flight.
        if (std::none_of(m_entries.cbegin(), m_entries.cend(),
                         [](const Entry &entry) { return entry.inFlight; }))
            m_early.clear();
    }

    // The default key returns the toast's own payload, while a key such as "b1" returns the
    // arguments of buttons[1]. Other keys are ignored, "inline-reply" among them: its text arrives
    // through onNotificationReplied.
    void actionOn(const Entry &entry, const QString &actionKey)
    {
        if (!m_onResponse)
            return;
        NotificationResponse response;
        if (actionKey == QString::fromUtf16(kDefaultAction)) {
            response.payload = entry.shown.payload;
        } else {
            const int index = buttonIndex(actionKey);
            if (index < 0 || index >= static_cast<int>(entry.shown.details.buttons.size()))
                return;
            response.payload = entry.shown.details.buttons[static_cast<size_t>(index)].arguments;
            response.isAction = true;
            response.actionId = actionKey;
        }
        // The handler may call show or cancel and so change m_entries; entry must not be read
        // after this call.
        m_onResponse(response);
    }

    void replyOn(const Entry &entry, const QString &text)
    {
        if (!m_onResponse)
            return;
        // The signal brings the text but no button key, so the reply goes to the first button with
        // an inputId, and the text is filed under that id.
        const auto &buttons = entry.shown.details.buttons;
        const auto it = std::find_if(buttons.begin(), buttons.end(),
                                     [](const ToastButton &b) { return !b.inputId.isEmpty(); });
        if (it == buttons.end())
            return;
        NotificationResponse response;
        response.payload = it->arguments;
        response.inputs.insert(it->inputId, text);
        response.isAction = true;
        response.actionId = QString::fromUtf16(kReplyAction);
        m_onResponse(response);
    }

    void remove(int id)
    {
        const auto it = m_entries.find(id);
        if (it == m_entries.end())
            return;
        it->next.reset();
        if (it->inFlight) {
            it->cancelled = true; // closed when the service answers
            return;
        }
        // An entry that was queued but never sent has server id 0, which close skips, so
        // cancelling it causes no bus traffic.
        close(it->serverId);
        forget(id);
    }

    // The entry of serverId when the signal comes from the service that issued it.
    const Entry *issued(uint serverId) const
    {
        // A signal counts if its id is mapped, the entry still carries that id, and the sender is
        // the bus name that issued it. The last check matters after the service restarts, as a new
        // process may hand out the same numbers again.
        const auto ours = m_byServer.constFind(serverId);
        if (ours == m_byServer.constEnd())
            return nullptr;
        const auto it = m_entries.constFind(*ours);
        if (it == m_entries.constEnd() || it->serverId != serverId)
            return nullptr;
        if (!calledFromDBus() || message().service() != it->owner) {
            qCWarning(lcNotifs) << "ignored a notification signal from another sender";
            return nullptr;
        }
        return &*it;
    }

    static int buttonIndex(const QString &key)
    {
        // "b12" gives 12; "default" gives -1, and so does a bare "b", because toInt fails on the
        // empty rest. "b-3" gives -3, so callers must test for any negative value.
        if (!key.startsWith(u'b'))
            return -1;
        bool ok = false;
        const int index = key.mid(1).toInt(&ok);
        return ok ? index : -1;
    }

    void flushQueued()
    {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            // send looks up a key that is already present, so it inserts nothing and the loop's
            // iterator stays valid.
            if (it->next && !it->inFlight)
                send(it.key());
        }
    }

    QVariantMap hints(const ToastDetails &details, bool inlineReply) const
    {
        QVariantMap h;
        const bool call = details.scenario == u"incomingCall"_s;
        // The notification specification types urgency as a byte, hence uchar: a plain int would
        // travel as another D-Bus type. 2 is critical, 1 is normal.
        h.insert(u"urgency"_s, QVariant::fromValue<uchar>(call ? 2 : 1));
        // Silence wins over a named sound. With neither, no sound hint is sent and the choice
        // stays with the service.
        if (details.audio.silent)
            h.insert(u"suppress-sound"_s, true);
        else if (!details.audio.src.isEmpty())
            h.insert(u"sound-name"_s, soundName(details.audio.src));
        if (inlineReply && details.input)
            h.insert(u"x-kde-reply-placeholder-text"_s, details.input->placeholder);
        return h;
    }

    void send(int id)
    {
        Entry &entry = m_entries[id];
        entry.ourId = id;
        // Callers must have filled entry.next, since it is dereferenced here. Clearing it
        // afterwards lets a later show be told apart from the one being sent.
        Request request = std::move(*entry.next);
        entry.next.reset();

        const bool markup = m_capabilities.contains(u"body-markup"_s);
        const bool inlineReply = m_capabilities.contains(u"inline-reply"_s);
        QString body = request.body;
        // The separator is left out while the body is empty: "Hi" with lines "a" and "b" becomes
        // three lines, and an empty body starts directly with "a".
        for (const auto &line : request.details.extraLines)
            body += (body.isEmpty() ? QString() : u"\n"_s) + line;
        // Outside text is never markup.
        if (markup)
            body = body.toHtmlEscaped();

        // The list alternates key and label; the default action has an empty label.
        QStringList actions{QString::fromUtf16(kDefaultAction), QString()};
        const auto &buttons = request.details.buttons;
        for (size_t i = 0; i < buttons.size(); ++i) {
            if (!buttons[i].inputId.isEmpty()) {
                // A reply button needs a text box; without the service's inline reply it is
                // left out rather than shown doing nothing.
                if (inlineReply)
                    actions << QString::fromUtf16(kReplyAction) << buttons[i].content;
                continue;
            }
            // The key holds the position in buttons, not in the action list. A reply button
            // followed by a plain one gives "inline-reply" and "b1", so actionOn still finds
            // buttons[1].
            actions << u"b%1"_s.arg(i) << buttons[i].content;
        }
        const bool persistent = !request.details.scenario.isEmpty();
        const QString icon = m_settings.iconPath.isEmpty()
                                 ? QString()
                                 : QUrl::fromLocalFile(m_settings.iconPath).toString();

        auto call =
            QDBusMessage::createMethodCall(QString::fromUtf16(kService), QString::fromUtf16(kPath),
                                           QString::fromUtf16(kInterface), u"Notify"_s);
        // Order and types must match Notify's D-Bus signature. entry.serverId serves as
        // replaces_id, where 0 asks for a new notification; a timeout of 0 means it does not
        // expire, -1 leaves that to the service.
        call << m_settings.appName << entry.serverId << icon << request.title << body << actions
             << hints(request.details, inlineReply) << (persistent ? 0 : -1);
        entry.inFlight = true;
        auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this, id, request = std::move(request)](QDBusPendingCallWatcher *w) mutable {
                    w->deleteLater();
                    notified(id, *w, std::move(request));
                });
    }

    void notified(int id, const QDBusPendingCall &call, Request request)
    {
        auto it = m_entries.find(id);
        if (it == m_entries.end())
            return;
        it->inFlight = false;
        const QDBusPendingReply<uint> reply = call;
        if (!reply.isValid()) {
            qCWarning(lcNotifs) << "notification not shown:" << reply.error().name();
            // A failed show ends the entry, unless a newer request is waiting and was not
            // cancelled; that one gets its own try.
            if (it->cancelled || !it->next) {
                forget(id);
                return;
            }
            send(id);
            return;
        }
        // A replacement normally keeps its id. If the service names another, the old number is
        // unmapped before the new one is recorded.
        if (it->serverId != 0 && it->serverId != reply.value())
            m_byServer.remove(it->serverId);
        it->serverId = reply.value();
        it->owner = reply.reply().service();
        it->shown = std::move(request);
        m_byServer.insert(it->serverId, id);
        if (!it->cancelled) {
            playEarly(id);
            // playEarly may have run the handler or forgotten the entry, so the iterator from
            // before may be invalid.
            it = m_entries.find(id);
            if (it == m_entries.end())
                return;
        }
        // A cancel made during the wait takes effect here, now that there is a server id to close.
        if (it->cancelled) {
            close(it->serverId);
            forget(id);
        } else if (it->next) {
            send(id);
        }
    }

    void close(uint serverId)
    {
        if (serverId == 0)
            return;
        auto call =
            QDBusMessage::createMethodCall(QString::fromUtf16(kService), QString::fromUtf16(kPath),
                                           QString::fromUtf16(kInterface), u"CloseNotification"_s);
        call << serverId;
        m_bus.asyncCall(call);
    }

    void forget(int id)
    {
        const auto it = m_entries.find(id);
        if (it == m_entries.end())
            return;
        // Erasing now would make notified drop the answer, leaving the new toast on screen with no
        // entry to close it or take its signals.
        if (it->inFlight) {
            // A show on its way: keep the entry so that its answer can be matched.
            it->serverId = 0;
            return;
        }
        m_byServer.remove(it->serverId);
        m_entries.erase(it);
    }

    QDBusConnection m_bus;
    NotificationSettings m_settings;
    ResponseHandler m_onResponse;
    bool m_initialised = false;
    bool m_capabilitiesKnown = false;
    QStringList m_capabilities;
    QHash<int, Entry> m_entries;
    // Server id to program id, the way back for incoming signals.
    QHash<uint, int> m_byServer;
    std::vector<Early> m_early;
};

} // namespace

std::unique_ptr<LocalNotifications> LocalNotifications::createSystem()
{
    // Nothing is subscribed or sent yet; that starts with initialise.
    return std::make_unique<FreedesktopNotifications>(QDBusConnection::sessionBus());
}

} // namespace velto::core

#include "local_notifications_linux.moc"
