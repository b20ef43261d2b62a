/*
 * Fetches the user's conversations, keeps them as plain rows and gives views a filtered copy.
 * load() fetches once, reload() on every call, and a generation counter lets only the newest
 * request store its result. The search text and group filter leave m_rows alone: shown() applies
 * both at each read, and the one changed() signal tells views to read again.
 */
#include "features/chat/conversation_list_state.h"

#include "core/api/api_exception.h"
#include "core/api/auth_image_provider.h"
#include "core/async.h"
#include "core/format/friendly_error.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_log.h"
#include "features/chat/chat_models.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace velto::chat {
namespace {

// Takes the first letter of at most two words, so "budi santoso putra" gives "BS"; a blank name
// gives an empty string.
QString initialsOf(const QString &name)
{
    const QStringList words = name.trimmed().split(u' ', Qt::SkipEmptyParts);
    QString initials;
    for (qsizetype i = 0; i < words.size() && i < 2; ++i)
        initials += words[i].left(1).toUpper();
    return initials;
}

} // namespace

QVariantMap ConversationListState::Row::toVariant() const
{
    return {
        {u"id"_s, id},
        {u"name"_s, name},
        {u"subtitle"_s, group ? u"%1 anggota"_s.arg(members) : u"Percakapan pribadi"_s},
        {u"group"_s, group},
        {u"avatarUrl"_s, avatarUrl},
        {u"initials"_s, initialsOf(name)},
    };
}

// The pointers lead into m_rows and stop being valid once a reload replaces the rows, so use them
// at once and don't store them.
std::vector<const ConversationListState::Row *> ConversationListState::shown() const
{
    std::vector<const Row *> rows;
    const QString needle = m_query.toLower();
    for (const Row &row : m_rows) {
        if (!needle.isEmpty() && !row.name.toLower().contains(needle))
            continue;
        if (m_groupsOnly && !row.group)
            continue;
        rows.push_back(&row);
    }
    return rows;
}

QVariantList ConversationListState::conversations() const
{
    QVariantList list;
    for (const Row *row : shown())
        list.append(row->toVariant());
    return list;
}

void ConversationListState::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    Q_EMIT changed();
}

void ConversationListState::setGroupsOnly(bool on)
{
    if (on == m_groupsOnly)
        return;
    m_groupsOnly = on;
    Q_EMIT changed();
}

QString ConversationListState::emptyTitle() const
{
    // An active search decides the title first, even when the group filter is on as well.
    if (!m_query.isEmpty())
        return u"Tidak ditemukan"_s;
    return m_groupsOnly ? u"Belum ada grup"_s : u"Tidak ada percakapan"_s;
}

QString ConversationListState::emptyText() const
{
    return m_query.isEmpty() ? u"Buat percakapan di VeChat terlebih dulu."_s
                             : u"Coba kata kunci lain."_s;
}

void ConversationListState::load()
{
    if (!m_loaded)
        reload();
}

void ConversationListState::reload()
{
    // Set when a load starts, not when it succeeds: after a failed first load, load() does nothing
    // and only reload() tries again.
    m_loaded = true;
    m_loading = true;
    // With loads 1 and 2 both under way, only the answer to 2 passes the check below, whichever
    // arrives first.
    const int generation = ++m_generation;
    Q_EMIT changed();
    // The lambda captures nothing because it is gone once reload() returns; parameters are kept in
    // the coroutine's own frame until it ends.
    auto run = [](QPointer<ConversationListState> self, int generation) -> QCoro::Task<> {
        QString error;
        std::vector<Row> rows;
        try {
            ChatApi &api = ChatApi::instance();
            const std::vector<Conversation> list = co_await api.conversations();
            for (const Conversation &conversation : list) {
                if (conversation.isAi())
                    continue;
                Row row;
                row.id = conversation.id();
                row.name = conversation.name();
                row.group = conversation.isGroup();
                row.members = conversation.memberCount();
                // Pictures need the bearer, which only the program's image provider adds.
                if (row.group)
                    row.avatarUrl = core::AuthImageProvider::sourceFor(api.groupAvatarUrl(row.id));
                else if (const auto other = conversation.otherUserId())
                    row.avatarUrl = core::AuthImageProvider::sourceFor(api.avatarUrl(*other));
                rows.push_back(std::move(row));
            }
        } catch (const core::ApiException &e) {
            error =
                e.code() == u"no_access"_s
                    ? u"Akun Anda belum punya akses VeChat. Bagikan kode room secara langsung."_s
                    : core::friendlyError(e);
        } catch (const std::exception &e) {
            error = core::friendlyError(e);
        }
        // self is tested first, as the object may have been destroyed during the request.
        if (!self || generation != self->m_generation)
            co_return;
        // Flag, error and rows change together before one signal. A failed request leaves its
        // error and no rows; a success clears the earlier error.
        self->m_loading = false;
        self->m_error = error;
        self->m_rows = std::move(rows);
        Q_EMIT self->changed();
    };
    core::detach(run(QPointer<ConversationListState>(this), generation), lcChat(),
                 "conversation list");
}

} // namespace velto::chat

#include "moc_conversation_list_state.cpp"
