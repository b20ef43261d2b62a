// Finding messages in the conversation: the search bar (loaded messages first, then the server)
// and bringing one message into view, loading older pages until it is there.
#include "features/chat/conversation_screen_state.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/json_text.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_log.h"
#include "features/chat/chat_shell.h"
#include "features/chat/conversation_message_model.h"

#include <QPointer>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::chat {
namespace {

// Collects the messages that match a search and moves the view from one to the next. A search
// scans the loaded messages first and shows those hits at once, then appends what the server finds
// in the same conversation. Stepping through hits and jumping to a message share one scroll task,
// which loads older pages while the target is missing. The query is worked out anew from the open
// flag and the text, so typing on or closing the bar makes a running search stale.
constexpr auto kSearchDebounce = std::chrono::milliseconds(300);
constexpr auto kFocusHold = std::chrono::milliseconds(2200);
constexpr int kMaxScrollPages = 15;

// Whether a search text occurs in what a person sees of a message.
bool searchMatches(const ChatMessage &m, const QString &query)
{
    // The query must already be in lower case, as searchQuery() gives it, because only the
    // message's side is lowered here.
    if (m.deleted() || query.isEmpty())
        return false;
    const Json meta = m.metadata();
    QStringList parts;
    for (const QString &part :
         {m.body(), m.attachmentName(), core::stringMember(meta, "title"),
          core::stringMember(meta, "name"), core::stringMember(meta, "storyBody")}) {
        if (!part.isEmpty())
            parts << part;
    }
    // The parts are joined by one space, so a query may run over from one field into the next:
    // body "laporan" with title "Mei" matches "laporan mei".
    return parts.join(u' ').toLower().contains(query);
}

} // namespace

void ConversationScreenState::scrollToMessage(const QString &id)
{
    core::detach(scrollTask(id), lcChat(), "scroll to message");
}

// Each round checks before it loads, so a message already in the model costs no page. The search
// ends when the message turns up, when there is no more history, or after 15 loads.
QCoro::Task<> ConversationScreenState::scrollTask(QString id)
{
    const QPointer<ConversationScreenState> self(this);
    for (int page = 0; page < kMaxScrollPages; ++page) {
        if (m_model->indexOfId(id) >= 0 || !m_hasMore)
            break;
        co_await loadMoreTask();
        if (!self)
            co_return;
    }
    // Looked up again after the loop, because loading pages can shift the indexes.
    const int at = m_model->indexOfId(id);
    if (at < 0) {
        ChatShell::instance().showError(u"Pesan tidak ditemukan di riwayat yang dimuat."_s);
        co_return;
    }
    focusFor(id);
    Q_EMIT scrollRequested(m_model->rowOf(at));
}

void ConversationScreenState::focusFor(const QString &id)
{
    m_focused = id;
    updateHighlight();
    m_focusTimer->start(kFocusHold);
}

// While the bar is open and has a current hit, that hit wins over the focused message; the range
// check covers an empty hit list.
void ConversationScreenState::updateHighlight()
{
    QString id = m_focused;
    if (m_searchOpen && m_hit >= 0 && m_hit < m_hits.size())
        id = m_hits[m_hit];
    m_model->setHighlight(searchQuery(), id);
}

QString ConversationScreenState::searchQuery() const
{
    return m_searchOpen ? m_searchText.trimmed().toLower() : QString();
}

void ConversationScreenState::openSearch()
{
    m_searchOpen = true;
    Q_EMIT changed();
}

void ConversationScreenState::setSearchText(const QString &text)
{
    m_searchText = text;
    Q_EMIT changed();
    m_searchTimer->start(kSearchDebounce);
}

// The state is reset before updateHighlight(), which reads it: with the flag down the query is
// empty, so the marks in the text go too.
void ConversationScreenState::closeSearch()
{
    m_searchOpen = false;
    m_searchText.clear();
    m_hits.clear();
    m_hit = 0;
    m_searchBusy = false;
    m_searchTimer->stop();
    updateHighlight();
    Q_EMIT changed();
}

void ConversationScreenState::stepHit(int delta)
{
    if (m_hits.isEmpty())
        return;
    // Stops at both ends instead of wrapping round: with 3 hits and index 2, a step of +1 stays at
    // 2 and scrolls to that hit again.
    m_hit = std::clamp(m_hit + delta, 0, static_cast<int>(m_hits.size()) - 1);
    updateHighlight();
    Q_EMIT changed();
    scrollToMessage(m_hits[m_hit]);
}

QCoro::Task<> ConversationScreenState::runSearchNow()
{
    const QString query = searchQuery();
    if (query.isEmpty()) {
        m_hits.clear();
        m_hit = 0;
        updateHighlight();
        Q_EMIT changed();
        co_return;
    }
    QStringList local;
    // Walks from the model's last index down to 0, which sets the order of the local hits.
    for (int i = m_model->size() - 1; i >= 0; --i) {
        if (searchMatches(m_model->at(i), query))
            local << m_model->at(i).id();
    }
    m_hits = local;
    m_hit = 0;
    // One character is searched for only in the loaded messages; the server is asked from two
    // characters on.
    m_searchBusy = query.size() >= 2;
    updateHighlight();
    Q_EMIT changed();
    if (!local.isEmpty())
        scrollToMessage(local.first());
    if (query.size() < 2)
        co_return;
    const QPointer<ConversationScreenState> self(this);
    try {
        std::vector<Json> results = co_await m_api.search(query);
        // An answer to a text that has since changed, or to a bar since closed, is dropped so that
        // it adds no hits to the newer state.
        if (!self || searchQuery() != query)
            co_return;
        std::erase_if(results, [this](const Json &r) {
            return core::stringMember(r, "conversationId") != m_id;
        });
        std::stable_sort(results.begin(), results.end(), [](const Json &a, const Json &b) {
            return core::stringMember(a, "createdAt") > core::stringMember(b, "createdAt");
        });
        // Server hits go behind the local ones and known ids are left out, so m_hit still points
        // at the same message: local [a, b] and server [c, b] give [a, b, c]. The view scrolls
        // only if there was no hit before, since otherwise it would be pulled away from the one
        // being read.
        const bool wasEmpty = m_hits.isEmpty();
        for (const Json &r : results) {
            const QString id = core::textOf(core::memberOf(r, "id"));
            if (!id.isEmpty() && !m_hits.contains(id))
                m_hits << id;
        }
        m_searchBusy = false;
        updateHighlight();
        Q_EMIT changed();
        if (wasEmpty && !m_hits.isEmpty())
            scrollToMessage(m_hits.first());
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        qCDebug(lcChat) << "search failed" << e.what();
        m_searchBusy = false;
        Q_EMIT changed();
    }
}

} // namespace velto::chat
