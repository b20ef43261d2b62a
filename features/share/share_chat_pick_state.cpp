/*
 * Keeps a searchable list of conversations and the user's picks from it. start resets the caption,
 * search and picks, then load fills m_all from the chat API. Rows, labels and canSend are worked
 * out from the members at each read, and the changed signal tells the views to read them again.
 * Picks are stored apart from the list, so neither a search nor a reload drops them.
 */
#include "features/share/share_chat_pick_state.h"

#include "core/format/friendly_error.h"
#include "core/json_variant.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_models.h"

#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::share {

ShareChatPickState::ShareChatPickState(QObject *parent) : QObject(parent) {}

void ShareChatPickState::start(const QString &caption, bool hasFiles, const QString &preselect,
                               const QString &name)
{
    m_caption = caption;
    m_hasFiles = hasFiles;
    m_query.clear();
    m_picked.clear();
    // This provisional record has the same keys as those built in load, which replaces it once the
    // conversation turns up in the list.
    if (!preselect.isEmpty())
        m_picked.append({{u"id"_s, preselect},
                         {u"name"_s, name.isEmpty() ? u"Percakapan"_s : name},
                         {u"type"_s, QString()}});
    reload();
}

void ShareChatPickState::reload()
{
    load();
}

QCoro::Task<> ShareChatPickState::load()
{
    QPointer<ShareChatPickState> self(this);
    // Numbers the loads so that only the newest may write. If a reload starts during load 1, the
    // number becomes 2, the reply to load 1 is discarded and m_loading stays true until load 2
    // ends.
    const int generation = ++m_generation;
    m_loading = true;
    m_error.clear();
    Q_EMIT changed();
    try {
        const std::vector<chat::Conversation> list =
            co_await chat::ChatApi::instance().conversations();
        // The object may be destroyed while the coroutine waits. self is tested first because
        // m_generation is a member of that object.
        if (!self || generation != m_generation)
            co_return;
        // Emptied only once the reply is in, so a failed reload leaves the earlier rows beside the
        // error.
        m_all.clear();
        for (const chat::Conversation &c : list) {
            const core::Json &raw = c.raw();
            // Only an explicit false hides a conversation; a missing canSend counts as allowed.
            // contains must come first, as indexing a const JSON object with a missing key is
            // undefined.
            if (raw.contains("canSend") && raw["canSend"] == false)
                continue;
            const QVariantMap record{{u"id"_s, c.id()},
                                     {u"name"_s, c.name()},
                                     {u"type"_s, c.isGroup() ? u"group"_s : u"direct"_s}};
            // Picks are refreshed in place, which keeps their order. One that is not in the list
            // stays as it was.
            for (QVariantMap &picked : m_picked) {
                if (core::variantText(picked, u"id"_s) == c.id())
                    picked = record;
            }
            m_all.append(record);
        }
    } catch (const std::exception &e) {
        if (!self || generation != m_generation)
            co_return;
        m_error = core::friendlyError(e);
    }
    m_loading = false;
    Q_EMIT changed();
}

QVariantList ShareChatPickState::rows() const
{
    QVariantList out;
    for (const QVariant &value : m_all) {
        const QVariantMap record = value.toMap();
        const QString name = record.value(u"name"_s).toString();
        // setQuery has already trimmed and lowered m_query, so only the name is lowered here:
        // "ani" finds "Rani". A nameless conversation is compared by its empty name, not its
        // placeholder, so a search hides it.
        if (!m_query.isEmpty() && !name.toLower().contains(m_query))
            continue;
        const QString id = core::variantText(record, u"id"_s);
        const bool picked =
            std::any_of(m_picked.begin(), m_picked.end(),
                        [&](const QVariantMap &p) { return p.value(u"id"_s).toString() == id; });
        out.append(
            QVariantMap{{u"id"_s, id},
                        {u"name"_s, name.isEmpty() ? u"Percakapan"_s : name},
                        {u"subtitle"_s,
                         record.value(u"type"_s) == u"group"_s ? u"Grup"_s : u"Pesan langsung"_s},
                        {u"initial"_s, name.isEmpty() ? u"?"_s : name.left(1).toUpper()},
                        {u"picked"_s, picked}});
    }
    return out;
}

QString ShareChatPickState::emptyText() const
{
    return m_query.isEmpty() ? u"Belum ada percakapan"_s : u"Tidak ditemukan"_s;
}

QString ShareChatPickState::sendLabel() const
{
    return m_picked.size() >= 2 ? u"Kirim (%1)"_s.arg(m_picked.size()) : u"Kirim"_s;
}

bool ShareChatPickState::canSend() const
{
    // A caption of blanks counts as none, so without files it cannot be sent.
    return !m_picked.isEmpty() && (m_hasFiles || !m_caption.trimmed().isEmpty());
}

void ShareChatPickState::setHasFiles(bool on)
{
    if (m_hasFiles == on)
        return;
    m_hasFiles = on;
    Q_EMIT changed();
}

void ShareChatPickState::setCaption(const QString &text)
{
    // Stopping on an equal text keeps a view that writes the caption back on changed from going
    // round in a loop.
    if (m_caption == text)
        return;
    m_caption = text;
    Q_EMIT changed();
}

void ShareChatPickState::setQuery(const QString &text)
{
    m_query = text.trimmed().toLower();
    Q_EMIT changed();
}

// The picks are searched before the list, so a preselected conversation that the list lacks can
// still be removed. An id found in neither changes nothing.
void ShareChatPickState::toggle(const QString &id)
{
    for (qsizetype i = 0; i < m_picked.size(); ++i) {
        if (m_picked[i].value(u"id"_s).toString() == id) {
            m_picked.removeAt(i);
            Q_EMIT changed();
            return;
        }
    }
    for (const QVariant &value : m_all) {
        if (value.toMap().value(u"id"_s).toString() == id) {
            // Added at the end, so unpicking and picking again moves a conversation to last place.
            m_picked.append(value.toMap());
            Q_EMIT changed();
            return;
        }
    }
}

QVariantList ShareChatPickState::picked() const
{
    QVariantList out;
    for (const QVariantMap &p : m_picked)
        out.append(p);
    return out;
}

} // namespace velto::share

#include "moc_share_chat_pick_state.cpp"
