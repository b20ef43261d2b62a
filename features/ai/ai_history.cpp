/*
 * Keeps the rows of the history sheet and carries out deletions. load() stores rows that do not
 * depend on the open conversation, and threads() adds that part on every read, so a page change
 * needs only the changed signal. A deletion ends in refresh(), which loads the list again instead
 * of editing the rows. m_generation lets only the newest load write its result.
 */
#include "features/ai/ai_history.h"

#include "core/api/vov_oda.h"
#include "core/api_path.h"
#include "core/format/formatters.h"
#include "core/format/friendly_error.h"
#include "features/ai/ai_conversation.h"
#include "features/ai/ai_json.h"
#include "features/ai/ai_threads.h"

#include <nlohmann/json.hpp>

#include <QPointer>
#include <QVariantMap>

using namespace Qt::Literals::StringLiterals;

namespace velto::ai {

AiHistory::AiHistory(AiConversation &conversation, AiThreads &threads, core::VovOda &client,
                     QObject *parent)
    : QObject(parent), m_conversation(conversation), m_threads(threads), m_client(client)
{
    // The open conversation's row follows the page.
    connect(&m_conversation, &AiConversation::stateChanged, this, &AiHistory::changed);
    connect(&m_conversation, &AiConversation::messagesChanged, this, &AiHistory::changed);
}

QVariantList AiHistory::threads() const
{
    QVariantList out;
    const auto &open = m_conversation.threadId();
    for (const QVariant &row : m_rows) {
        QVariantMap map = row.toMap();
        const bool current = open && *open == map.value(u"id"_s).toString();
        const QString when = map.value(u"when"_s).toString();
        map[u"current"_s] = current;
        if (current)
            map[u"subtitle"_s] = when.isEmpty() ? u"Sedang dibuka"_s : u"Sedang dibuka · "_s + when;
        else
            map[u"subtitle"_s] = when;
        out.append(map);
    }
    return out;
}

QString AiHistory::error() const
{
    // A failed reload stays silent while older rows are still there to show.
    return m_rows.isEmpty() ? m_error : QString();
}

void AiHistory::refresh()
{
    // Has to come before load(), which is meant to bring a fresh list.
    m_threads.invalidate();
    load();
}

QCoro::Task<> AiHistory::load()
{
    // Overlapping loads are told apart by number: if loads 5 and 6 are running, the reply to 5
    // finds 6 here and returns without touching the rows or m_loading, which now belong to load 6.
    const quint64 generation = ++m_generation;
    m_loading = m_rows.isEmpty();
    m_error.clear();
    Q_EMIT changed();
    // The sheet can be destroyed while the request is suspended, so members are used after it only
    // once self has been checked.
    QPointer<AiHistory> self(this);
    try {
        const core::Json answer = co_await m_threads.load();
        if (!self || generation != m_generation)
            co_return;
        QVariantList rows;
        for (const core::Json &t : json::maps(json::at(answer, "threads"))) {
            const QString id = json::text(json::at(t, "id")).value_or(QString());
            // A title is one line: a question asked over several lines reads as one.
            QString title = json::text(json::at(t, "title")).value_or(QString()).simplified();
            if (title.isEmpty())
                title = u"Percakapan"_s;
            const QString updated = json::text(json::at(t, "updatedAt")).value_or(QString());
            rows.append(QVariantMap{
                {u"id"_s, id}, {u"title"_s, title}, {u"when"_s, core::relativeTime(updated)}});
        }
        // Assigned only after the whole answer was read; an exception halfway leaves the old rows
        // in place.
        m_rows = rows;
    } catch (const std::exception &e) {
        if (!self || generation != m_generation)
            co_return;
        // A first load that fails shows the error panel with its retry, not a skeleton that
        // never ends; a later one keeps the rows it had.
        m_error = core::friendlyError(e);
    }
    m_loading = false;
    Q_EMIT changed();
}

void AiHistory::remove(const QString &id)
{
    if (!id.isEmpty())
        removeThread(id);
}

// The id is taken by value because the coroutine outlives the call that started it, and it is
// needed again after the request.
QCoro::Task<> AiHistory::removeThread(QString id)
{
    QPointer<AiHistory> self(this);
    const QString path = u"/ai/threads"_s + core::apiPath({id});
    try {
        co_await m_client.del(path);
        if (!self)
            co_return;
        // With no open thread the optional is empty and equals no id, so an unsaved conversation
        // is left alone.
        if (m_conversation.threadId() == id)
            m_conversation.newThread();
        if (m_shown)
            Q_EMIT toast(u"Percakapan dihapus."_s, false);
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        if (m_shown)
            Q_EMIT toast(core::friendlyError(e), true);
    }
    // Runs after a failure too, so the list shows what the server holds whether or not the
    // deletion went through.
    refresh();
}

} // namespace velto::ai

#include "moc_ai_history.cpp"
