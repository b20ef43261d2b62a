/*
 * Loads the call history and turns each record into a map the list can show. load() starts the
 * reload() coroutine, which fetches the user's own id if it is not yet known, then the records,
 * and passes each through row(); the id decides which side of a call is the other party. The rows
 * are replaced in one step after the whole list is built, so a failed load leaves the old ones. A
 * row's "callBack" location comes back through callBack(), which opens it in the shell.
 */
#include "features/chat/call/calls_screen_state.h"

#include "core/api/api_exception.h"
#include "core/async.h"
#include "core/format/formatters.h"
#include "core/json_variant.h"
#include "features/chat/call/call_screen_state.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_log.h"
#include "features/chat/chat_shell.h"

#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::chat {

namespace {

ChatApi *g_callsApi = nullptr;

// A field of the record as text; ids may arrive as numbers.
QString field(const QVariantMap &record, const QString &key)
{
    const QVariant value = record.value(key);
    return value.isNull() ? QString() : value.toString();
}

} // namespace

// Affects only screens built afterwards: the constructor binds m_api once, and a reference cannot
// be moved to another facade.
void CallsScreenState::setApi(ChatApi *api)
{
    g_callsApi = api;
}

CallsScreenState::CallsScreenState(QObject *parent)
    : CallsScreenState(g_callsApi ? *g_callsApi : ChatApi::instance(), parent)
{}

CallsScreenState::CallsScreenState(ChatApi &api, QObject *parent) : QObject(parent), m_api(api) {}

CallsScreenState::~CallsScreenState() = default;

QVariantMap CallsScreenState::row(const ChatApi &api, const QVariantMap &record,
                                  const std::optional<QString> &me)
{
    const QString callerId = field(record, u"callerId"_s);
    // Ids are compared as text, so a numeric callerId 7 matches the id "7". With no known id a
    // call counts as incoming and the caller is taken as the other party.
    const bool outgoing = me && !callerId.isEmpty() && callerId == *me;
    QString name = field(record, outgoing ? u"targetName"_s : u"callerName"_s);
    if (name.isEmpty())
        name = field(record, u"otherName"_s);
    if (name.isEmpty())
        name = u"Kontak"_s;
    const QString otherId = outgoing ? field(record, u"targetId"_s) : callerId;
    const QString status = field(record, u"status"_s);
    // A declined call counts as missed whichever side placed it.
    const bool missed = status == u"missed"_s || status == u"declined"_s;
    const bool video = field(record, u"type"_s) == u"video"_s;
    QString when = field(record, u"startedAt"_s);
    if (when.isEmpty())
        when = field(record, u"createdAt"_s);
    const QString conversationId = field(record, u"conversationId"_s);
    const QString type = field(record, u"type"_s);

    // Missed wins over the direction, yet the name and avatar still follow outgoing: a declined
    // call the user placed reads "missed" and shows the person called.
    QString direction = missed ? u"missed"_s : (outgoing ? u"outgoing"_s : u"incoming"_s);
    QString directionLabel = missed ? u"Tak terjawab"_s : (outgoing ? u"Keluar"_s : u"Masuk"_s);
    return {
        {u"name"_s, name},
        {u"avatar"_s, otherId.isEmpty() ? QString() : api.avatarUrl(otherId)},
        {u"direction"_s, direction},
        {u"directionLabel"_s, directionLabel},
        {u"subtitle"_s,
         (video ? u"Video"_s : u"Suara"_s) + u" · "_s + core::formatDate(when, true)},
        {u"video"_s, video},
        {u"callBackLabel"_s, (video ? u"Panggil video "_s : u"Panggil "_s) + name},
        {u"callBack"_s,
         conversationId.isEmpty()
             ? QString()
             : CallScreenState::location(conversationId, type.isEmpty() ? u"audio"_s : type)},
    };
}

void CallsScreenState::load()
{
    core::detach(reload(), lcChat(), "call history");
}

QCoro::Task<> CallsScreenState::reload()
{
    QPointer<CallsScreenState> self(this);
    m_loading = true;
    Q_EMIT changed();
    // Held in the coroutine's own frame: the screen may be destroyed during loadMe(), and
    // callHistory() is then called without touching this. Members are used again only after self
    // is checked.
    auto &api = m_api;
    try {
        if (!api.myId())
            co_await api.loadMe();
        const std::vector<core::Json> calls = co_await api.callHistory();
        if (!self)
            co_return;
        QVariantList rows;
        for (const core::Json &call : calls)
            rows << row(api, core::toVariant(call).toMap(), api.myId());
        m_rows = std::move(rows);
        m_loaded = true;
        m_error.clear();
        Q_EMIT callsChanged();
    } catch (const core::ApiException &e) {
        if (!self)
            co_return;
        // The rows and m_loaded stay as they were, so a failed refresh does not look like a first
        // load.
        m_error = e.message();
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_error = QString::fromUtf8(e.what());
    }
    m_loading = false;
    Q_EMIT changed();
}

void CallsScreenState::callBack(const QString &location)
{
    if (!location.isEmpty())
        ChatShell::instance().openLocation(location);
}

void CallsScreenState::openChats()
{
    ChatShell::instance().goTo(u"/chat"_s);
}

} // namespace velto::chat

#include "moc_calls_screen_state.cpp"
