/*
 * Fetches the user's chat conversations, filters them by a search text and posts the note's text
 * as a message into the chosen one. load() and send() start detached coroutines on a client that
 * tests may replace; the results land in the members, and changed() makes the view read its
 * properties again. Each coroutine holds a QPointer to the object and checks it after the wait,
 * because the sheet may be destroyed while a request runs.
 */
#include "features/notes/share_to_chat.h"

#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/api_path.h"
#include "core/async.h"
#include "core/json_text.h"
#include "core/offline_collection.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

Q_DECLARE_LOGGING_CATEGORY(lcNotes)

using namespace Qt::Literals::StringLiterals;

namespace velto::notes {

namespace {

// Borrowed, never deleted here; it must outlive the requests made through it.
core::VovOda *g_shareClient = nullptr;

core::VovOda &shareClient()
{
    return g_shareClient ? *g_shareClient : core::VovOda::instance();
}

// Gives an empty text both for a missing and for an empty name; conversations() looks at the
// member again where the difference matters.
QString nameOf(const core::Json &conversation)
{
    return core::memberText(conversation, "name").value_or(QString());
}

} // namespace

void ShareToChatState::setClient(core::VovOda *client)
{
    g_shareClient = client;
}

ShareToChatState::ShareToChatState(QObject *parent) : QObject(parent) {}

ShareToChatState::~ShareToChatState() = default;

// Shortens only texts over the limit. With 4001 units and a high surrogate at index 3999, the
// result has 3999 units; half a pair at the end could not be encoded as UTF-8 for the request
// body.
QString ShareToChatState::cut(const QString &text)
{
    if (text.size() <= kMaxLength)
        return text;
    qsizetype length = kMaxLength;
    if (text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

void ShareToChatState::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    Q_EMIT changed();
}

// Keeps the query trimmed and in lower case, so " Budi " reads back as "budi", and a change of
// only case or outer spaces emits nothing.
void ShareToChatState::setQuery(const QString &query)
{
    const QString q = query.trimmed().toLower();
    if (q == m_query)
        return;
    m_query = q;
    Q_EMIT changed();
}

QVariantList ShareToChatState::conversations() const
{
    QVariantList out;
    for (const core::Json &c : m_all) {
        const QString name = nameOf(c);
        if (!m_query.isEmpty() && !name.toLower().contains(m_query))
            continue;
        // The fallback label is applied after the search, so a conversation without a name
        // disappears under any query, even one that matches "Percakapan". A name that is present
        // but empty stays empty and gets the letter "?".
        const QString shown = core::memberText(c, "name") ? name : u"Percakapan"_s;
        out.append(QVariantMap{{u"id"_s, core::textOf(core::memberOf(c, "id"))},
                               {u"name"_s, shown},
                               {u"letter"_s, shown.isEmpty() ? u"?"_s : shown.left(1).toUpper()},
                               {u"subtitle"_s, core::stringMember(c, "type") == u"group"_s
                                                   ? u"Grup"_s
                                                   : u"Pesan langsung"_s}});
    }
    return out;
}

QVariantMap ShareToChatState::empty() const
{
    if (!m_query.isEmpty())
        return {{u"glyph"_s, u"search_off"_s},
                {u"title"_s, u"Tidak ditemukan"_s},
                {u"message"_s, u"Tidak ada percakapan bernama \""_s + m_query + u"\"."_s}};
    return {
        {u"glyph"_s, u"forum"_s},
        {u"title"_s, u"Belum ada percakapan"_s},
        {u"message"_s, u"Mulai percakapan dulu di VeChat, atau bagikan lewat aplikasi lain."_s}};
}

void ShareToChatState::load()
{
    // QCoro tasks run at once up to their first suspension, so runLoad() has set m_loading before
    // load() returns, and a second call stops here.
    if (m_loading)
        return;
    core::detach(runLoad(), lcNotes(), "load conversations");
}

QCoro::Task<> ShareToChatState::runLoad()
{
    QPointer<ShareToChatState> self(this);
    m_loading = true;
    m_error.clear();
    Q_EMIT changed();
    try {
        const QString path = core::apiPath({u"chat"_s, u"conversations"_s});
        const core::Json answer = co_await shareClient().get(path);
        if (!self)
            co_return;
        // The old list is dropped only once an answer has arrived, so a failed reload keeps it. An
        // answer without a "conversations" array leaves the list empty with no error.
        m_all.clear();
        const core::Json &list = core::memberOf(answer, "conversations");
        if (list.is_array())
            for (const core::Json &c : list)
                if (c.is_object())
                    m_all.push_back(c);
    } catch (const core::ApiException &e) {
        if (!self)
            co_return;
        m_error = e.message();
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        qCWarning(lcNotes) << "conversations:" << e.what();
        m_error = u"Terjadi kesalahan. Coba lagi."_s;
    }
    m_loading = false;
    Q_EMIT changed();
}

void ShareToChatState::send(const QString &conversationId)
{
    if (!m_sending.isEmpty() || conversationId.isEmpty())
        return;
    core::detach(runSend(conversationId), lcNotes(), "share note to chat");
}

// The id is taken by value because the coroutine goes on after send() has returned, when a
// reference to the caller's string could dangle.
QCoro::Task<> ShareToChatState::runSend(QString conversationId)
{
    QPointer<ShareToChatState> self(this);
    m_sending = conversationId;
    Q_EMIT changed();
    // Looked up before the request, since a load() finishing during the wait may replace m_all.
    QString name;
    for (const core::Json &c : m_all)
        if (core::textOf(core::memberOf(c, "id")) == conversationId)
            name = nameOf(c);
    const core::Json body{{"body", cut(m_text).toStdString()},
                          {"clientId", core::clientId(u"note-share-"_s).toStdString()}};
    const QString path =
        core::apiPath({u"chat"_s, u"conversations"_s, conversationId, u"messages"_s});
    try {
        co_await shareClient().post(path, body);
        if (!self)
            co_return;
        m_sending.clear();
        Q_EMIT changed();
        // Percent-encoding keeps the id a single path segment: "a/b" becomes "/chat/a%2Fb".
        Q_EMIT sent(u"Terkirim ke "_s + (name.isEmpty() ? u"percakapan"_s : name),
                    u"/chat/"_s + QString::fromLatin1(QUrl::toPercentEncoding(conversationId)));
    } catch (const core::ApiException &e) {
        if (!self)
            co_return;
        // Releases the guard in send() so that the user can try again; m_text is untouched.
        m_sending.clear();
        Q_EMIT changed();
        Q_EMIT toast(e.message(), true);
    }
}

void ShareToChatState::copyText()
{
    // Copies the whole text; the 4000-unit limit applies only to sending.
    QGuiApplication::clipboard()->setText(m_text);
    Q_EMIT toast(u"Teks catatan disalin"_s, false);
}

} // namespace velto::notes

#include "moc_share_to_chat.cpp"
