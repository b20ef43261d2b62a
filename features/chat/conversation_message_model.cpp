/*
 * Keeps the messages of a chat as a list model: m_items runs from oldest to newest, while the
 * view's rows run the other way, newest first. Fetched pages, single messages, reactions and
 * status patches change m_items and emit the model signals; the view then reads RowRole, for which
 * rowData gathers what a row shows into one map. Two lookups, by message id and by client id, lead
 * to positions in m_items; edits that shift positions mark them dirty, and the next search
 * rebuilds them. Since grouping and day separators depend on the older neighbour, a change to one
 * message also announces the row next to it.
 */
#include "features/chat/conversation_message_model.h"

#include "core/deeplinks/room_invite.h"
#include "core/format/dates.h"
#include "core/format/formatters.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "features/chat/chat_cards.h"
#include "features/chat/chat_labels.h"
#include "features/chat/chat_rich_text.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTimeZone>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::chat {
namespace {

// The gap between two messages of one sender that still groups them, in whole minutes. The
// division in rowData drops the rest, so 4 min 59 s counts as 4 and groups, while 5 min does not.
constexpr qint64 kContinuationMinutes = 4;
constexpr qint64 kMinuteMs = 60'000;
// Limits the visible pill only; the label made by the same function lists all groups.
constexpr int kPillGroups = 4;

// The bubble's content, chosen by the first kind that applies.
QString convContentKind(const ChatMessage &m, const Json &meta)
{
    const QString type = m.type();
    // Deletion is tested first, so a deleted sticker, photo or poll is drawn as deleted whatever
    // its type says.
    if (m.deleted())
        return u"deleted"_s;
    if (type == u"sticker"_s)
        return u"sticker"_s;
    if (type == u"story_reply"_s || type == u"call"_s || type == u"meeting_call"_s ||
        type == u"location"_s || type == u"post"_s || type == u"employee"_s)
        return type;
    if (type == u"document"_s || type == u"asset"_s)
        return u"ref"_s;
    if (m.isImage())
        return u"image"_s;
    if (m.isVideo())
        return u"video"_s;
    if (m.isAudio())
        return u"audio"_s;
    // A poll of the engagement module draws itself from the poll it names.
    if (meta.is_object() && meta.contains("engagePollId"))
        return u"linkedPoll"_s;
    if (m.isPoll())
        return u"poll"_s;
    // Must follow the image, video and audio tests, or a media message that has an attachment
    // would be drawn as a plain file.
    if (m.hasAttachment())
        return u"file"_s;
    // A local file needs both a local state and a path in its metadata. Without either one the
    // message falls back to text, also when the metadata is no object, for which contains gives
    // false.
    if (!m.localState || !meta.contains("localPath"))
        return u"text"_s;
    return u"localFile"_s;
}

// An in-chat poll: each option with its count, its share of the votes and whether it is the
// signed-in user's choice (the first vote of theirs), the total, and whether a vote is possible.
QVariantMap convPoll(const ChatMessage &m, const Json &meta, const QString &myId)
{
    const std::vector<Json> votes = m.pollVotes();
    // Stays empty when the user has not voted or is unknown; an empty optional equals no index, so
    // no option is then marked as mine.
    std::optional<qint64> own;
    for (const Json &vote : votes) {
        if (!myId.isEmpty() && core::stringMember(vote, "userId") == myId) {
            const auto index = vote.find("optionIndex");
            if (index != vote.end() && index->is_number())
                own = index->get<qint64>();
            // Stops at the user's first vote even if that vote has no numeric index, in which case
            // no option is marked.
            break;
        }
    }
    QVariantList options;
    const auto list = meta.find("options");
    if (list != meta.end() && list->is_array()) {
        qint64 index = 0;
        for (const Json &option : *list) {
            // Votes name their option by position in the options array, counted from 0. With votes
            // for 0, 0 and 2, option 0 gets count 2 and share 2/3, option 1 gets 0, and the total
            // is 3.
            const auto count = std::count_if(votes.begin(), votes.end(), [index](const Json &v) {
                const auto at = v.find("optionIndex");
                return at != v.end() && at->is_number() && at->get<qint64>() == index;
            });
            // An option that is not a string is shown as its JSON text, and a poll without votes
            // gives a share of 0.0 instead of dividing by zero.
            options.append(QVariantMap{
                {u"text"_s, option.is_string() ? QString::fromStdString(option.get<std::string>())
                                               : QString::fromStdString(option.dump())},
                {u"count"_s, static_cast<int>(count)},
                {u"share"_s, votes.empty()
                                 ? 0.0
                                 : static_cast<double>(count) / static_cast<double>(votes.size())},
                {u"mine"_s, own == index},
            });
            ++index;
        }
    }
    return {
        {u"options"_s, options},
        {u"total"_s, static_cast<int>(votes.size())},
        {u"canVote"_s, !m.localState && !m.id().isEmpty() && !m.id().startsWith(u"local_"_s)},
    };
}

QString convReactionPill(const ReactionGroups &groups, bool label)
{
    // Serves two texts. With groups of 3 and 1 users, the pill shows the count for the first and
    // the bare emoji for the second, while the label shows both counts.
    QStringList parts;
    int shown = 0;
    for (const auto &[emoji, users] : groups) {
        // The counter rises only for the pill, because the label test comes first: groups one to
        // four see 0 to 3 and pass, the fifth sees 4 and ends the loop.
        if (!label && shown++ >= kPillGroups)
            break;
        if (label || users.size() > 1)
            parts << emoji + u' ' + QString::number(users.size());
        else
            parts << emoji;
    }
    return label ? u"Reaksi: "_s + parts.join(u", "_s) : parts.join(u"  "_s);
}

QString convPercent(const std::optional<double> &progress)
{
    // Turns a fraction into a rounded whole percentage: 0.456 becomes "46", and no progress at all
    // becomes "0".
    return QString::number(qRound(progress.value_or(0.0) * 100));
}

} // namespace

ConversationMessageModel::ConversationMessageModel(QObject *parent) : QAbstractListModel(parent) {}

ConversationMessageModel::~ConversationMessageModel() = default;

int ConversationMessageModel::rowCount(const QModelIndex &parent) const
{
    // A flat list has no children, so a valid parent has zero rows.
    return parent.isValid() ? 0 : size();
}

QHash<int, QByteArray> ConversationMessageModel::roleNames() const
{
    // The view gets a whole row as one map under "row", so the change signals here name RowRole
    // alone.
    return {{IdRole, "messageId"}, {RowRole, "row"}};
}

const RichBody &ConversationMessageModel::richOf(const Item &item, bool dark) const
{
    // Made once per body, search text and bubble shade: the row is read again on every change
    // of the message, and a long body is not cut and marked again each time.
    const QString &body = item.message.body();
    // The bubble shade is part of the cache key because a row can switch between the user's own
    // shade and the other one when the user id or the theme changes. The returned reference holds
    // until this item's cache is made again or the item goes away.
    if (!item.rich || item.richDark != dark || item.richQuery != m_query ||
        item.richSource != body) {
        item.rich = std::make_shared<const RichBody>(richBody(body, m_query, dark));
        item.richSource = body;
        item.richQuery = m_query;
        item.richDark = dark;
    }
    return *item.rich;
}

QVariant ConversationMessageModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= size())
        return {};
    // Mirrors the view row into a history index: with 10 messages, row 0 is index 9 and row 9 is
    // index 0.
    const int at = size() - 1 - index.row();
    if (role == IdRole)
        return m_items[at].message.id();
    if (role == RowRole)
        return rowData(at);
    return {};
}

void ConversationMessageModel::setMyId(const QString &myId)
{
    if (m_myId == myId)
        return;
    m_myId = myId;
    // The user id decides which side a row is on, its sender name, its bubble shade and its poll
    // choice, so no row can be left out.
    changedAll();
}

void ConversationMessageModel::setGroup(bool group)
{
    if (m_group == group)
        return;
    m_group = group;
    changedAll();
}

void ConversationMessageModel::setHighlight(const QString &query, const QString &messageId)
{
    if (m_query == query && m_highlightId == messageId)
        return;
    // The old highlight has to be found before m_highlightId is overwritten, so that its row can
    // be redrawn without the mark.
    const int before = indexOfId(m_highlightId);
    const bool queryChanged = m_query != query;
    m_query = query;
    m_highlightId = messageId;
    // A new search text changes the marking inside the bodies and so touches all rows. If only the
    // target moved, the old and the new row are enough; an unknown or empty id gives -1, which
    // changedAt ignores.
    if (queryChanged) {
        changedAll();
        return;
    }
    changedAt(before);
    changedAt(indexOfId(messageId));
}

void ConversationMessageModel::setBubbleDark(bool mineDark, bool otherDark)
{
    if (m_mineDark == mineDark && m_otherDark == otherDark)
        return;
    m_mineDark = mineDark;
    m_otherDark = otherDark;
    changedAll();
}

ConversationMessageModel::Item ConversationMessageModel::itemOf(const ChatMessage &message)
{
    const auto parsed = core::Dates::parseIso(message.createdAt());
    // A creation time that cannot be parsed is replaced by the current time, which sorts the
    // message among the newest.
    const qint64 ms = parsed ? parsed->toMSecsSinceEpoch() : QDateTime::currentMSecsSinceEpoch();
    // The rich text cache starts empty, so replacing an item also drops its formatted body; richOf
    // makes it again at the next read.
    return Item{message, ms, {}, {}, {}, false};
}

void ConversationMessageModel::reindex() const
{
    // Runs from const lookups, so a series of edits costs one rebuild at the next search instead
    // of one for each edit.
    if (!m_indexDirty)
        return;
    m_byId.clear();
    m_byClientId.clear();
    m_byId.reserve(static_cast<qsizetype>(m_items.size()));
    for (int i = 0; i < size(); ++i) {
        const ChatMessage &m = m_items[i].message;
        m_byId.insert(m.id(), i);
        const QString clientId = m.clientId();
        // Going from the oldest row up, the first row with a client id keeps it. Messages without
        // a client id stay out of this lookup.
        if (!clientId.isEmpty() && !m_byClientId.contains(clientId))
            m_byClientId.insert(clientId, i);
    }
    m_indexDirty = false;
}

void ConversationMessageModel::shiftIndex(int n)
{
    // Expects the n new items to be at the front of m_items already. A dirty index needs no
    // shifting, since the next reindex counts from the new positions anyway.
    if (m_indexDirty)
        return;
    // Cheaper than hashing every id again: the known rows only moved up by n.
    for (auto it = m_byId.begin(); it != m_byId.end(); ++it)
        it.value() += n;
    for (auto it = m_byClientId.begin(); it != m_byClientId.end(); ++it)
        it.value() += n;
    // From the newest of the new rows down, so that a client id keeps its oldest row.
    for (int i = n - 1; i >= 0; --i) {
        const ChatMessage &m = m_items[i].message;
        m_byId.insert(m.id(), i);
        const QString clientId = m.clientId();
        // Overwrites on purpose: if new rows 2 and 5 share a client id, 5 is written first and 2
        // replaces it, the same result reindex would give.
        if (!clientId.isEmpty())
            m_byClientId.insert(clientId, i);
    }
}

int ConversationMessageModel::indexOfId(const QString &id) const
{
    if (id.isEmpty())
        return -1;
    reindex();
    return m_byId.value(id, -1);
}

int ConversationMessageModel::indexOfClientId(const QString &clientId) const
{
    if (clientId.isEmpty())
        return -1;
    reindex();
    return m_byClientId.value(clientId, -1);
}

const ChatMessage *ConversationMessageModel::byId(const QString &id) const
{
    const int i = indexOfId(id);
    // The pointer leads into the m_items vector, so it must not be kept across an insertion,
    // removal or reset.
    return i < 0 ? nullptr : &m_items[i].message;
}

bool ConversationMessageModel::hasQueued() const
{
    return std::any_of(m_items.begin(), m_items.end(),
                       [](const Item &item) { return item.message.localState == u"queued"_s; });
}

int ConversationMessageModel::countFrom(const QString &senderId) const
{
    return static_cast<int>(std::count_if(m_items.begin(), m_items.end(), [&](const Item &item) {
        return item.message.senderId() == senderId;
    }));
}

void ConversationMessageModel::sortAndReindex()
{
    // The stable sort leaves messages of the same millisecond in the order they had. No signal is
    // emitted here, so the caller has to wrap the call in a model reset.
    std::stable_sort(m_items.begin(), m_items.end(),
                     [](const Item &a, const Item &b) { return a.createdMs < b.createdMs; });
    m_indexDirty = true;
    reindex();
}

void ConversationMessageModel::changedAt(int index)
{
    if (index < 0 || index >= size())
        return;
    // The row and its newer neighbour, whose continuation and day separator depend on it.
    const int row = rowOf(index);
    const QModelIndex first = this->index(std::max(0, row - 1));
    const QModelIndex last = this->index(row);
    Q_EMIT dataChanged(first, last, {RowRole});
}

void ConversationMessageModel::changedAll()
{
    if (!m_items.empty())
        Q_EMIT dataChanged(index(0), index(size() - 1), {RowRole});
}

void ConversationMessageModel::insertSorted(Item item)
{
    // Finds the first item that is strictly later, so a message with the same time as existing
    // ones goes after them.
    const auto pos =
        std::upper_bound(m_items.begin(), m_items.end(), item.createdMs,
                         [](qint64 ms, const Item &existing) { return ms < existing.createdMs; });
    const int at = static_cast<int>(pos - m_items.begin());
    // Rows are newest first: history index `at` becomes view row size() - at.
    const int row = size() - at;
    beginInsertRows({}, row, row);
    m_items.insert(pos, std::move(item));
    // An append moves no other item, so the lookups can be extended in place. An insertion further
    // down shifts the later positions and leaves the work to reindex.
    if (at == size() - 1 && !m_indexDirty) {
        const ChatMessage &m = m_items[at].message;
        m_byId.insert(m.id(), at);
        const QString clientId = m.clientId();
        if (!clientId.isEmpty() && !m_byClientId.contains(clientId))
            m_byClientId.insert(clientId, at);
    } else {
        m_indexDirty = true;
    }
    endInsertRows();
    // Announced after endInsertRows, when the row numbers include the new item. The newer
    // neighbour may now start a group or day, or stop doing so.
    changedAt(at);
    changedAt(at + 1);
}

void ConversationMessageModel::resetWith(const std::vector<ChatMessage> &page)
{
    QSet<QString> fetched;
    for (const ChatMessage &m : page)
        fetched.insert(m.id());
    std::vector<Item> next;
    next.reserve(page.size() + m_items.size());
    for (const ChatMessage &m : page)
        next.push_back(itemOf(m));
    for (const Item &item : m_items) {
        // The page replaces the stored history, except for messages that still have a local state
        // and whose id is not in the page; dropping those would lose what has not yet been settled
        // with the server.
        if (!item.message.localState && !fetched.contains(item.message.id()))
            next.push_back(item);
    }
    beginResetModel();
    m_items = std::move(next);
    // Must run between the begin and end of the reset, so that views reading the model afterwards
    // find it sorted and indexed.
    sortAndReindex();
    endResetModel();
}

void ConversationMessageModel::upsert(const ChatMessage &message)
{
    int at = indexOfId(message.id());
    // A message first added locally can come back with another id but the same client id; this
    // second search lets it replace its row instead of appearing twice.
    if (at < 0)
        at = indexOfClientId(message.clientId());
    Item item = itemOf(message);
    if (at < 0) {
        // Marks a new message as entering, under its client id if it has one, so that the key
        // outlasts a change of message id. rowData builds the same key, and the two must stay
        // alike.
        m_entering.insert(message.clientId().isEmpty() ? message.id() : message.clientId());
        insertSorted(std::move(item));
        return;
    }
    if (m_items[at].createdMs == item.createdMs) {
        // Same place: only the lookups of a changed id or client id move.
        const QString oldId = m_items[at].message.id();
        const QString oldClientId = m_items[at].message.clientId();
        m_items[at] = std::move(item);
        if (!m_indexDirty) {
            const QString newId = m_items[at].message.id();
            const QString newClientId = m_items[at].message.clientId();
            if (oldId != newId) {
                m_byId.remove(oldId);
                m_byId.insert(newId, at);
            }
            if (oldClientId != newClientId) {
                // The entry is removed only if it points to this row, as another row with the same
                // client id may hold it.
                if (m_byClientId.value(oldClientId, -1) == at)
                    m_byClientId.remove(oldClientId);
                if (!newClientId.isEmpty() && !m_byClientId.contains(newClientId))
                    m_byClientId.insert(newClientId, at);
            }
        }
        changedAt(at);
        return;
    }
    // The creation time moved (the server's clock): take the row out and put it in its place.
    const int row = rowOf(at);
    beginRemoveRows({}, row, row);
    m_items.erase(m_items.begin() + at);
    // The erase shifts the later items. insertSorted sees the dirty flag and leaves the lookups
    // alone, so they are rebuilt once at the next search.
    m_indexDirty = true;
    endRemoveRows();
    insertSorted(std::move(item));
}

bool ConversationMessageModel::mergeLatest(const std::vector<ChatMessage> &page)
{
    bool changed = false;
    for (const ChatMessage &fetched : page) {
        int at = indexOfId(fetched.id());
        if (at < 0)
            at = indexOfClientId(fetched.clientId());
        // Skips messages whose stored JSON equals the fetched one, which spares redraws on
        // repeated fetches. A row with a local state is replaced even when the JSON is equal,
        // because that state is kept outside it. The result tells whether anything was upserted.
        if (at >= 0 && !m_items[at].message.localState &&
            m_items[at].message.raw() == fetched.raw())
            continue;
        upsert(fetched);
        changed = true;
    }
    return changed;
}

void ConversationMessageModel::prependOlder(const std::vector<ChatMessage> &page)
{
    std::vector<Item> fresh;
    for (const ChatMessage &m : page) {
        // Pages may overlap with what is loaded; known ids are skipped and keep their present
        // data.
        if (indexOfId(m.id()) < 0)
            fresh.push_back(itemOf(m));
    }
    if (fresh.empty())
        return;
    std::stable_sort(fresh.begin(), fresh.end(),
                     [](const Item &a, const Item &b) { return a.createdMs < b.createdMs; });
    // Older pages land at the far end of the list (the top); what is on screen keeps its place.
    if (m_items.empty() || fresh.back().createdMs <= m_items.front().createdMs) {
        const int n = static_cast<int>(fresh.size());
        // The oldest messages have the highest rows: with 50 loaded and 30 new, rows 50 to 79 are
        // added and the rows before them keep their numbers.
        beginInsertRows({}, size(), size() + n - 1);
        m_items.insert(m_items.begin(), std::make_move_iterator(fresh.begin()),
                       std::make_move_iterator(fresh.end()));
        shiftIndex(n);
        endInsertRows();
        // Index n is the message that was the oldest until now. It had a day separator for want of
        // an older neighbour and may lose it; if the list was empty, n is out of range and nothing
        // happens.
        changedAt(n);
        return;
    }
    for (Item &item : fresh)
        insertSorted(std::move(item));
}

void ConversationMessageModel::applyReaction(const QString &messageId, const QString &userId,
                                             const QString &emoji, bool removed)
{
    const int at = indexOfId(messageId);
    // The emoji is checked only when adding, since a removal does not look at it.
    if (at < 0 || (!removed && !isReactionValue(emoji)))
        return;
    Json &raw = m_items[at].message.raw();
    Json next = Json::array();
    const Json &old = core::memberOf(raw, "reactions");
    if (old.is_array()) {
        for (const Json &r : old) {
            const bool sameUser = core::stringMember(r, "userId") == userId;
            // A removal drops all reactions of this user. An addition drops just the user's same
            // emoji, so a repeated event leaves one entry, while the user's other emojis stay.
            if (sameUser && (removed || core::stringMember(r, "emoji") == emoji))
                continue;
            next.push_back(r);
        }
    }
    if (!removed)
        next.push_back(Json{{"emoji", core::utf8(emoji)}, {"userId", core::utf8(userId)}});
    // Assigned only after the loop, because the old array is read by reference and may lie inside
    // raw.
    raw["reactions"] = std::move(next);
    changedAt(at);
}

void ConversationMessageModel::applyStates(const std::vector<Json> &states)
{
    // Only these fields are taken over from a state; the creation time is not among them, so rows
    // keep their places.
    static const char *const keys[] = {"recipientCount", "deliveredCount", "readCount", "reactions",
                                       "editedAt",       "deletedAt",      "body"};
    for (const Json &state : states) {
        const int at = indexOfId(core::stringMember(state, "id"));
        if (at < 0)
            continue;
        Json &raw = m_items[at].message.raw();
        for (const char *key : keys) {
            const auto it = state.find(key);
            // A missing or null field means no news: the stored value stays, so a state cannot
            // clear a field by sending null.
            if (it != state.end() && !it->is_null())
                raw[key] = *it;
        }
        changedAt(at);
    }
}

void ConversationMessageModel::setLocalState(const QString &id, const std::optional<QString> &state,
                                             std::optional<double> progress)
{
    const int at = indexOfId(id);
    if (at < 0)
        return;
    // State and progress are replaced together: an empty state ends the local phase, and leaving
    // out the progress clears it. setUploadProgress changes the progress and keeps the state.
    m_items[at].message.localState = state;
    m_items[at].message.uploadProgress = progress;
    changedAt(at);
}

void ConversationMessageModel::setUploadProgress(const QString &id, double progress)
{
    const int at = indexOfId(id);
    if (at < 0)
        return;
    m_items[at].message.uploadProgress = progress;
    changedAt(at);
}

void ConversationMessageModel::setFields(const QString &id, const Json &fields)
{
    const int at = indexOfId(id);
    if (at < 0 || !fields.is_object())
        return;
    // Unlike applyStates this takes all keys, null values included. The sort time and the lookups
    // are not recomputed, so a message whose time or id changes has to go through upsert.
    for (const auto &[key, value] : fields.items())
        m_items[at].message.raw()[key] = value;
    changedAt(at);
}

void ConversationMessageModel::removeId(const QString &id)
{
    const int at = indexOfId(id);
    if (at < 0)
        return;
    const int row = rowOf(at);
    beginRemoveRows({}, row, row);
    m_items.erase(m_items.begin() + at);
    m_indexDirty = true;
    endRemoveRows();
    // Two calls cover both ends of the list. After removing index 4, the former 5 is now 4 and
    // must be compared with 3. If the oldest was removed, at - 1 is out of range and the second
    // call redraws the new oldest.
    changedAt(at - 1);
    changedAt(at);
}

QVariantMap ConversationMessageModel::rowData(int index) const
{
    const Item &item = m_items[index];
    const ChatMessage &m = item.message;
    const Json meta = m.metadata();
    const QDateTime created = QDateTime::fromMSecsSinceEpoch(item.createdMs).toLocalTime();
    const Item *older = index > 0 ? &m_items[index - 1] : nullptr;
    // Days are compared in local time, so a separator falls at the user's midnight. The oldest
    // loaded message has no neighbour and gets a separator.
    const bool newDay =
        !older ||
        QDateTime::fromMSecsSinceEpoch(older->createdMs).toLocalTime().date() != created.date();
    // Grouping needs the same sender, the same local day, a short gap and an older message that is
    // not a system one. The gap cannot be negative, as the items are sorted by time.
    const bool grouped = older && !newDay && older->message.senderId() == m.senderId() &&
                         (item.createdMs - older->createdMs) / kMinuteMs <= kContinuationMinutes &&
                         !older->message.isSystem();
    // While the user id is unknown no message counts as the user's own, even one with an empty
    // sender.
    const bool mine = !m_myId.isEmpty() && m.senderId() == m_myId;
    const QString kind = convContentKind(m, meta);
    const QString localState = m.localState.value_or(QString());
    const bool deleted = m.deleted();

    // These keys are present in all rows. Reply, card, files, poll, post, meta and gameInvite are
    // added further down only when they apply, so the reader has to expect them missing.
    QVariantMap row{
        {u"id"_s, m.id()},
        {u"enterKey"_s, m.clientId().isEmpty() ? m.id() : m.clientId()},
        {u"entering"_s, m_entering.contains(m.clientId().isEmpty() ? m.id() : m.clientId())},
        {u"type"_s, m.type()},
        {u"kind"_s, kind},
        {u"system"_s, m.isSystem()},
        {u"mine"_s, mine},
        {u"senderId"_s, m.senderId()},
        {u"senderName"_s, m.senderName()},
        {u"showSender"_s, m_group && !mine && !grouped && kind != u"sticker"_s},
        {u"showAvatar"_s, m_group && !mine},
        {u"senderColor"_s, senderColor(m.senderId())},
        {u"body"_s, m.body()},
        {u"time"_s, created.toString(u"HH:mm"_s)},
        {u"newDay"_s, newDay},
        {u"dayLabel"_s, newDay ? dayLabel(created) : QString()},
        {u"grouped"_s, grouped},
        {u"highlighted"_s, !m_highlightId.isEmpty() && m_highlightId == m.id()},
        {u"localState"_s, localState},
        {u"stored"_s, !m.localState && !m.id().startsWith(u"local_"_s) && !m.id().isEmpty()},
        {u"deleted"_s, deleted},
        // A sticker, and a photo or video without a caption, sit in a slim frame.
        {u"mediaOnly"_s, kind == u"sticker"_s ||
                             ((kind == u"image"_s || kind == u"video"_s) && m.body().isEmpty())},
        {u"edited"_s, !deleted && m.editedAt().has_value()},
        {u"tick"_s, m.tick()},
        {u"readCount"_s, m.readCount()},
        {u"seenBy"_s,
         m_group && mine && !deleted && !m.localState && !m.id().startsWith(u"local_"_s)},
        {u"progress"_s, m.uploadProgress.value_or(0.0)},
        {u"percent"_s, convPercent(m.uploadProgress)},
        {u"attachmentId"_s, m.attachmentId().value_or(QString())},
        {u"attachmentName"_s, m.attachmentName()},
        {u"attachmentMime"_s, m.attachmentMime()},
        {u"attachmentSize"_s,
         m.attachmentSize() > 0 ? core::formatBytes(m.attachmentSize()) : QString()},
        {u"attachmentBytes"_s, m.attachmentSize()},
        {u"localPath"_s, core::stringMember(meta, "localPath")},
        {u"stickerUrl"_s, core::memberText(meta, "stickerUrl", m.body())},
        {u"callType"_s, core::stringMember(meta, "callType")},
        {u"joinUrl"_s, core::memberText(meta, "joinUrl", core::stringMember(meta, "url"))},
    };
    const auto reply = m.reply();
    // A deleted message does not show what it replied to. A quoted message of the signed-in user
    // is headed "Anda" instead of the sender's name.
    if (reply && !deleted) {
        const QString replySender = core::stringMember(*reply, "senderId");
        row[u"replyId"_s] = core::stringMember(*reply, "id");
        row[u"replySender"_s] = !m_myId.isEmpty() && replySender == m_myId
                                    ? u"Anda"_s
                                    : core::stringMember(*reply, "senderName");
        row[u"replyPreview"_s] = replyPreview(*reply);
    }
    const ReactionGroups groups = m.reactionGroups();
    // The short text is for the pill and the full one for the label; without reactions both are
    // empty strings.
    row[u"reactions"_s] = groups.empty() ? QString() : convReactionPill(groups, false);
    row[u"reactionsLabel"_s] = groups.empty() ? QString() : convReactionPill(groups, true);
    const QVariantMap card = chatCardFor(m, m_myId, m_group);
    if (!card.isEmpty())
        row[u"card"_s] = card;
    if (!deleted) {
        const QVariantList files = chatRecommendedFiles(meta);
        if (!files.isEmpty())
            row[u"files"_s] = files;
    }
    if (kind == u"poll"_s)
        row[u"poll"_s] = convPoll(m, meta, m_myId);
    if (kind == u"post"_s) {
        row[u"post"_s] = QVariantMap{
            {u"id"_s, core::memberText(meta, "postId").value_or(QString())},
            {u"reel"_s, core::stringMember(meta, "postKind") == u"reel"_s},
            {u"ownerName"_s, core::stringMember(meta, "ownerName")},
            {u"caption"_s, core::stringMember(meta, "caption")},
        };
    }
    // Places and linked polls read their own metadata.
    if (!deleted && (kind == u"location"_s || meta.contains("engagePollId")))
        row[u"meta"_s] = core::toVariant(meta);
    // The shade follows the side of the bubble. Reading a row may fill the item's cache although
    // this method is const.
    const RichBody &rich = richOf(item, mine ? m_mineDark : m_otherDark);
    QVariantList pieces;
    pieces.reserve(rich.pieces.size());
    // The three lists run in parallel, one entry per piece, so one index serves them all.
    for (qsizetype i = 0; i < rich.pieces.size(); ++i)
        pieces << QVariantMap{{u"text"_s, rich.pieces[i]},
                              {u"chars"_s, rich.pieceChars[i]},
                              {u"lines"_s, rich.pieceLines[i]}};
    row[u"pieces"_s] = pieces;
    // Set only if the text has exactly one link; with none or several it is empty and meetLink is
    // false, the size test also guarding the call of first.
    row[u"singleLink"_s] = rich.links.size() == 1 ? rich.links.first() : QString();
    row[u"meetLink"_s] = rich.links.size() == 1 && isMeetLink(rich.links.first());
    // A game-room link in the text, a caption included, gets its invitation card under it (one
    // per message).
    if (!deleted && !m.body().isEmpty()) {
        // The body is searched only when it is not empty and the message is not deleted; an
        // invitation without a game id still gives its room code.
        if (const auto invite = core::RoomInvite::inText(m.body()))
            row[u"gameInvite"_s] = QVariantMap{{u"code"_s, invite->roomCode},
                                               {u"game"_s, invite->gameId.value_or(QString())}};
    }
    return row;
}

} // namespace velto::chat
