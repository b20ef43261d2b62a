// The composer's side of the conversation: typing notices and mention look-ups.
#include "features/chat/conversation_screen_state.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/json_parse.h"
#include "core/json_text.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_cards.h"
#include "features/chat/chat_log.h"
#include "features/chat/chat_realtime.h"

#include <QPointer>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::chat {
namespace {

constexpr qint64 kTypingRepeatMs = 3000;
constexpr auto kTypingStop = std::chrono::seconds(4);
constexpr auto kMentionDebounce = std::chrono::milliseconds(180);

} // namespace

// True notices are throttled through m_lastTypingSentMs, while false sends the closing notice at
// once and zeroes that time, so the next keystroke announces typing without waiting out the
// interval.
void ConversationScreenState::sendTypingNotice(bool active)
{
    m_typingStop->stop();
    if (!active) {
        m_realtime.typing(m_id, false);
        m_lastTypingSentMs = 0;
        return;
    }
    const qint64 now = core::Clock::instance().now().toMSecsSinceEpoch();
    // Nobody reads the AI's side of the conversation: it gets only the closing notice.
    if (!isAi() && now - m_lastTypingSentMs >= kTypingRepeatMs) {
        // Keystrokes at 10000, 12000 and 13000 ms send a notice at the first and the third, since
        // 13000 - 10000 reaches the limit.
        m_lastTypingSentMs = now;
        m_realtime.typing(m_id, true);
    }
    // Restarted even when the notice was held back, so it runs out only after four seconds without
    // another call.
    m_typingStop->start(kTypingStop);
}

void ConversationScreenState::inputChanged(const QString &text)
{
    if (!text.trimmed().isEmpty())
        sendTypingNotice(true);
    const QStringList tokens = text.split(QRegularExpression(u"\\s"_s));
    // Text that ends in a space has an empty last token, which ends the look-up: "hi @an " splits
    // into "hi", "@an" and "".
    m_lastToken = tokens.isEmpty() ? QString() : tokens.last();
    m_mentionTimer->stop();
    const bool lookup = !isAi() && !m_editing &&
                        ((m_lastToken.startsWith(u'@') && isGroup()) ||
                         m_lastToken.toLower().startsWith(u"#karyawan"_s) ||
                         (m_lastToken.startsWith(u'#') && m_lastToken.size() > 1));
    if (!lookup) {
        if (!m_mentions.isEmpty()) {
            m_mentions.clear();
            Q_EMIT changed();
        }
        return;
    }
    // Each change stops and restarts this timer, so it runs out only once typing has paused for
    // 180 ms.
    m_mentionTimer->start(kMentionDebounce);
}

QCoro::Task<> ConversationScreenState::mentionLookup(QString token)
{
    const QPointer<ConversationScreenState> self(this);
    try {
        std::vector<Json> results;
        if (token.startsWith(u'@') && isGroup()) {
            results = co_await m_api.mentions(token.mid(1), u"members"_s, m_id);
        } else if (token.toLower().startsWith(u"#karyawan"_s)) {
            // Skips the nine characters of "#karyawan"; the colon is optional, so "#karyawan:budi"
            // and "#karyawanbudi" both search for "budi".
            QString rest = token.mid(9);
            if (rest.startsWith(u':'))
                rest = rest.mid(1);
            results = co_await m_api.mentions(rest, std::nullopt, std::nullopt, u"employee"_s);
        } else {
            results = co_await m_api.mentions(token.mid(1));
            std::erase_if(results,
                          [](const Json &r) { return core::stringMember(r, "kind") == u"user"_s; });
        }
        // While the request ran, the screen may have closed or the text moved on; an answer to an
        // older token is dropped.
        if (!self || m_lastToken != token)
            co_return;
        m_mentions.clear();
        for (const Json &r : results) {
            // raw keeps the whole result as JSON text, from which selectMention() rebuilds it
            // without another request.
            QVariantMap row{
                {u"kind"_s, core::stringMember(r, "kind")},
                {u"id"_s, core::memberText(r, "id").value_or(QString())},
                {u"name"_s, core::memberText(r, "name", core::stringMember(r, "title"))},
                {u"line"_s, chatSuggestionLine(r)},
                {u"raw"_s, QString::fromStdString(r.dump())}};
            m_mentions << row;
        }
        Q_EMIT changed();
    } catch (const std::exception &e) {
        qCDebug(lcChat) << "mention look-up failed" << e.what();
    }
}

// Returns the composer's new text. A user becomes "@handle " in place of the token being typed;
// anything else is sent at once as a card, leaving only the text before the token. A bad index
// gives the text back unchanged.
QString ConversationScreenState::selectMention(int index, const QString &text)
{
    if (index < 0 || index >= m_mentions.size())
        return text;
    const QVariantMap row = m_mentions[index].toMap();
    m_mentions.clear();
    Q_EMIT changed();
    const Json r = core::parseJsonText(row.value(u"raw"_s).toString());
    QStringList tokens = text.split(QRegularExpression(u"\\s"_s));
    const QString kind = core::stringMember(r, "kind");
    // Cuts off just the last token: "halo @an" keeps "halo ", and picking the username "budi"
    // makes it "halo @budi ".
    const QString kept = text.left(text.size() - (tokens.isEmpty() ? 0 : tokens.last().size()));
    if (kind == u"user"_s) {
        QString handle = core::stringMember(r, "username");
        if (handle.isEmpty())
            handle = core::stringMember(r, "name").replace(QRegularExpression(u"\\s+"_s), u"."_s);
        return kept + u'@' + handle + u' ';
    }
    // Only employees and documents keep their kind as the message type; every other kind goes out
    // as "asset".
    const QString type = kind == u"employee"_s || kind == u"document"_s ? kind : u"asset"_s;
    const QString body = core::memberText(r, "name", core::stringMember(r, "title"));
    core::detach(sendLocal(body, type, std::nullopt, std::make_shared<const Json>(r)), lcChat(),
                 "card");
    return kept;
}

} // namespace velto::chat
