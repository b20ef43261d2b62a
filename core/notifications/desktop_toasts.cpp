/*
 * Builds notifications from JSON messages and acts on the buttons of the call toast; showing a
 * finished Toast is left to the caller. simple(), chat() and incomingCall() read the message's
 * fields with fallbacks and store the message, flattened by payload(), for a click on the toast;
 * the latter two also give each button its own args() text. chat() reads and writes the
 * conversation's lines through callbacks, so no history is held here. The one piece of shared
 * state is the bringToFront hook, which is tested before each call because it may be unset.
 */
#include "core/notifications/desktop_toasts.h"

#include "core/clock.h"
#include "core/json_text.h"
#include "core/notifications/notif_channels.h"
#include "core/notifications/notifs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

constexpr auto kAppName = u"Velto Duz";
constexpr auto kAppUserModelId = u"VeltoDuz.VeltoOne";
constexpr auto kActivatorClassId = u"6f0d0a1e-6a8b-4f43-9a3f-1c2a5b7d9e41";

constexpr auto kSoundDefault = u"ms-winsoundevent:Notification.Default";
constexpr auto kSoundReminder = u"ms-winsoundevent:Notification.Reminder";
constexpr auto kSoundIm = u"ms-winsoundevent:Notification.IM";
constexpr auto kSoundCall = u"ms-winsoundevent:Notification.Looping.Call1";

constexpr int kMaxShownLines = 3;
constexpr qint64 kStaleCallSeconds = 40;

// The text of the first of keys that is present (not missing, not null), or fallback.
QString firstText(const Json &message, std::initializer_list<const char *> keys,
                  const QString &fallback)
{
    for (const char *key : keys) {
        if (const auto value = memberText(message, key))
            return *value;
    }
    return fallback;
}

qint64 nowMs()
{
    return Clock::instance().now().toMSecsSinceEpoch();
}

// Accepts nothing but a JSON true: a missing key, the text "true" or the number 1 all count as
// false.
bool isTrue(const Json &line, const char *key)
{
    const auto it = line.find(key);
    return it != line.end() && it->is_boolean() && it->get<bool>();
}

} // namespace

NotificationSettings DesktopToasts::initSettings()
{
    NotificationSettings settings{QString::fromUtf16(kAppName),
                                  QString::fromUtf16(kAppUserModelId),
                                  QString::fromUtf16(kActivatorClassId),
                                  {}};
    // Symbolic links are resolved, so the icon is looked for beside the real executable; the path
    // is empty when the file cannot be found, and iconPath then stays unset.
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    if (!exe.isEmpty()) {
        const QString icon = QFileInfo(exe).dir().filePath(u"data/assets/brand/velto-one.ico"_s);
        if (QFileInfo::exists(icon))
            settings.iconPath = icon;
    }
    return settings;
}

QString DesktopToasts::payload(const Json &message, const QString &nid)
{
    Json out = Json::object();
    if (message.is_object()) {
        for (const auto &[key, value] : message.items()) {
            if (value.is_null())
                out[key] = nullptr;
            else
                out[key] = value.is_string() ? value : Json(value.dump());
        }
    }
    // Written after the copy, so it replaces any "nid" the message itself carries.
    out["nid"] = utf8(nid);
    return QString::fromStdString(out.dump());
}

QString DesktopToasts::args(const QString &action, const Json &message)
{
    Json out = Json::object();
    out["a"] = utf8(action);
    // onCallAction() looks for "conversationId", "callId" and "callType" under these same names;
    // without the first two, an answer would not reach the accept callback. Keys the message lacks
    // are left out.
    for (const char *key : {"type", "conversationId", "callId", "callType", "senderName",
                            "conversationName", "route"}) {
        if (const auto value = memberText(message, key))
            out[key] = utf8(*value);
    }
    return QString::fromStdString(out.dump());
}

Toast DesktopToasts::simple(const Json &message, int id, const QString &nid)
{
    Toast toast;
    toast.id = id;
    toast.title = memberText(message, "title", QString::fromUtf16(kAppName));
    toast.body = memberText(message, "body", QString());
    const QString type = memberText(message, "type", {});
    // Sound and scenario are chosen separately: a "reminder" message gets the reminder scenario
    // but keeps the default sound, unless its channel is "security".
    const bool reminderSound =
        type == u"meet"_s || memberText(message, "channel", {}) == u"security"_s;
    toast.details.audio = {QString::fromUtf16(reminderSound ? kSoundReminder : kSoundDefault)};
    if (type == u"reminder"_s)
        toast.details.scenario = u"reminder"_s;
    toast.details.displayTime = Clock::instance().now();
    toast.payload = payload(message, nid);
    return toast;
}

Toast DesktopToasts::chat(const Json &message, const Json *append, const HistoryRead &history,
                          const HistorySave &saveHistory)
{
    const QString conversationId = memberText(message, "conversationId", {});
    // find() gives end() for a missing key, and a message that is no object is given end()
    // directly, so both count as a one-to-one chat. The flag may come as a JSON true or as the
    // text "1".
    const auto isGroupIt = message.is_object() ? message.find("isGroup") : message.end();
    const bool isGroup =
        isGroupIt != message.end() && ((isGroupIt->is_boolean() && isGroupIt->get<bool>()) ||
                                       memberText(message, "isGroup", {}) == u"1"_s);
    const QString sender = firstText(message, {"senderName", "title"}, u"Pesan baru"_s);
    const QString name = firstText(message, {"conversationName", "title"}, sender);

    Json lines = history(conversationId);
    // Anything but an array is dropped and the history starts afresh, because push_back() throws
    // on an object or a plain value.
    if (!lines.is_array())
        lines = Json::array();
    // A given line takes the place of the one built from the message, so the message's body is not
    // added as well.
    if (append) {
        lines.push_back(*append);
    } else {
        Json line = Json::object();
        line["s"] = utf8(sender);
        const auto senderId = message.is_object() ? message.find("senderId") : message.end();
        line["sid"] = senderId != message.end() && !senderId->is_null() ? *senderId : Json("");
        line["t"] = utf8(memberText(message, "body", {}));
        line["ts"] = nowMs();
        lines.push_back(std::move(line));
    }
    // The whole list is handed over, not just the lines shown; nothing here shortens it.
    saveHistory(conversationId, lines);

    const size_t total = lines.size();
    // Tested before subtracting, because size_t would wrap below zero for a short history. With 3
    // lines first is 0; with 5 it is 2, so the lines at 2, 3 and 4 are shown.
    const size_t first = total < kMaxShownLines + 1 ? 0 : total - kMaxShownLines;
    QStringList rows;
    int incoming = 0;
    for (size_t i = 0; i < total; ++i) {
        const Json &line = lines[i];
        const bool mine = line.is_object() && isTrue(line, "me");
        // Counted before the older lines are skipped, so the total covers the whole history: five
        // received lines give "5 pesan baru" above or below just three rows.
        if (!mine)
            ++incoming;
        if (i < first)
            continue;
        const QString t = memberText(line, "t", {});
        if (mine)
            rows << u"Anda: "_s + t;
        else if (isGroup)
            rows << memberText(line, "s", {}) + u": "_s + t;
        else
            rows << t;
    }

    Toast toast;
    // Derived from the conversation alone, whereas the other toasts take an id from the caller.
    toast.id = Notifs::idFor(conversationId);
    toast.title = name;
    toast.body = rows.join(u'\n');
    if (incoming >= 2)
        toast.details.extraLines << QString::number(incoming) + u" pesan baru"_s;
    toast.details.audio = append ? ToastAudio{QString::fromUtf16(kSoundDefault), false, true}
                                 : ToastAudio{QString::fromUtf16(kSoundIm), false, false};
    toast.details.input = ToastInput{u"reply"_s, u"Tulis balasan…"_s};
    toast.details.buttons = {
        {u"Balas"_s, args(u"reply"_s, message), u"reply"_s, ToastButtonStyle::Plain},
        {u"Tandai dibaca"_s, args(u"read"_s, message), {}, ToastButtonStyle::Plain},
    };
    toast.details.displayTime = Clock::instance().now();
    // Works on a copy, so that the click's text names the type and conversation whatever the
    // message held, while the caller's message stays unchanged.
    Json tagged = message.is_object() ? message : Json::object();
    tagged["type"] = "chat";
    tagged["conversationId"] = utf8(conversationId);
    toast.payload = payload(tagged, u"chat:"_s + conversationId + u':' + QString::number(nowMs()));
    return toast;
}

std::optional<Toast> DesktopToasts::incomingCall(const Json &message, int id)
{
    // Both early returns come before bringToFront, so a call without an id or a stale one does not
    // raise the window.
    const QString callId = memberText(message, "callId", {});
    if (callId.isEmpty())
        return std::nullopt;
    if (const auto startedAt = memberText(message, "startedAt")) {
        // A missing or unreadable start time does not suppress the call, and neither does one in
        // the future, whose elapsed time is negative.
        const QDateTime started = QDateTime::fromString(*startedAt, Qt::ISODateWithMs);
        if (started.isValid()) {
            const qint64 elapsedMs = started.toUTC().msecsTo(Clock::instance().now().toUTC());
            // The division drops the fraction: 40,999 ms counts as 40 and still rings, while
            // 41,000 ms is stale.
            if (elapsedMs / 1000 > kStaleCallSeconds)
                return std::nullopt;
        }
    }

    Toast toast;
    toast.id = id;
    const QString caller = memberText(message, "callerName", {});
    toast.title = !caller.isEmpty() ? caller : memberText(message, "title", u"Panggilan masuk"_s);
    toast.body = memberText(message, "callType", {}) == u"video"_s ? u"Panggilan video VeChat"_s
                                                                   : u"Panggilan suara VeChat"_s;
    toast.details.scenario = u"incomingCall"_s;
    toast.details.audio = {QString::fromUtf16(kSoundCall), true, false};
    toast.details.buttons = {
        {u"Jawab"_s, args(u"answer"_s, message), {}, ToastButtonStyle::Success},
        {u"Tolak"_s, args(u"decline"_s, message), {}, ToastButtonStyle::Critical},
    };
    Json tagged = message.is_object() ? message : Json::object();
    tagged["type"] = "call";
    toast.payload = payload(tagged, u"call:"_s + callId);

    if (bringToFront)
        bringToFront();
    return toast;
}

// Starts the removal and returns without waiting for it to finish.
void DesktopToasts::endCall(LocalNotifications &facility, int id)
{
    // A toast that cannot be removed is left to expire.
    [](QCoro::Task<> removal) -> QCoro::Task<> {
        // The task is a parameter, not a capture, so the coroutine's frame owns it. Captures would
        // live in the temporary lambda, which is gone at the end of the statement while the
        // removal may still be pending.
        try {
            co_await std::move(removal);
        } catch (const std::exception &) {
        }
    }(facility.cancel(id));
}

void DesktopToasts::onCallAction(const QString &action, const Json &payload,
                                 const AcceptCall &acceptCall, const DeclineCall &declineCall)
{
    if (action == u"answer"_s) {
        if (bringToFront)
            bringToFront();
        const QString conversationId = memberText(payload, "conversationId", {});
        const QString callId = memberText(payload, "callId", {});
        // The window has come forward by now even if an id is missing; in that case the call is
        // neither accepted nor declined.
        if (!conversationId.isEmpty() && !callId.isEmpty() && acceptCall)
            acceptCall(conversationId, callId, memberText(payload, "callType", u"audio"_s));
        return;
    }
    if (declineCall)
        declineCall(payload);
}

} // namespace velto::core
