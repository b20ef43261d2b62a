// The story viewer's footer actions: replies, reactions, the own story's viewers and deletion.
#include "core/async.h"
#include "core/json_text.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_log.h"
#include "features/chat/chat_shell.h"
#include "features/chat/stories/story_viewer_state.h"

#include <QPointer>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::chat {

// Only one reply is under way at a time: m_sending blocks further ones until replyTask ends. The
// id is passed by value, so the reply goes to the story shown now even if the viewer moves on
// meanwhile.
void StoryViewerState::sendReply(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || m_sending || m_groups.empty())
        return;
    m_sending = true;
    changed();
    core::detach(replyTask(m_currentId, trimmed), lcChat(), "story reply");
}

QCoro::Task<> StoryViewerState::replyTask(QString storyId, QString text)
{
    // The viewer can be destroyed while the request runs. The API reference is taken before the
    // wait, and no member is touched afterwards until the guarded pointer has been checked.
    const QPointer<StoryViewerState> self(this);
    ChatApi &api = m_api;
    QString failure;
    try {
        co_await api.replyStory(storyId, text);
    } catch (const std::exception &e) {
        failure = errorText(e);
    }
    if (!self)
        co_return;
    if (failure.isEmpty()) {
        Q_EMIT replySent();
        flash(u"Balasan terkirim ke chat"_s);
    } else {
        flash(u"Balasan gagal: "_s + failure);
    }
    // Cleared after success and failure alike; otherwise sendReply would refuse every later reply.
    m_sending = false;
    changed();
}

void StoryViewerState::react(const QString &emoji)
{
    if (m_groups.empty() || emoji.isEmpty())
        return;
    m_burstEmoji = emoji;
    // The serial changes even when the same emoji is sent twice in a row, which lets a listener
    // tell the second burst from the first.
    ++m_burstSerial;
    // Written into the record at once, before the request is answered, so story() already reports
    // it when storyChanged goes out.
    currentRecord()["reaction"] = core::utf8(emoji);
    Q_EMIT burstChanged();
    Q_EMIT storyChanged();
    core::detach(reactTask(m_currentId, emoji), lcChat(), "story reaction");
}

QCoro::Task<> StoryViewerState::reactTask(QString storyId, QString emoji)
{
    const QPointer<StoryViewerState> self(this);
    ChatApi &api = m_api;
    QString failure;
    try {
        co_await api.reactStory(storyId, emoji);
    } catch (const std::exception &e) {
        failure = errorText(e);
    }
    if (!self)
        co_return;
    flash(failure.isEmpty() ? emoji + u" Reaksi terkirim"_s : u"Reaksi gagal: "_s + failure);
}

// Opening the sheet first pauses the story, so it does not run out while the list is read. The old
// list, tally and error are emptied before the request so that another story's viewers do not show
// during loading.
void StoryViewerState::openViewers()
{
    if (m_groups.empty() || !isMine())
        return;
    setSheetOpen(true);
    m_viewersLoading = true;
    m_viewersError.clear();
    m_viewers.clear();
    m_tally.clear();
    Q_EMIT viewersChanged();
    core::detach(viewersTask(m_currentId), lcChat(), "story viewers");
}

void StoryViewerState::closeViewers()
{
    setSheetOpen(false);
}

QCoro::Task<> StoryViewerState::viewersTask(QString storyId)
{
    const QPointer<StoryViewerState> self(this);
    ChatApi &api = m_api;
    std::vector<core::Json> list;
    QString failure;
    try {
        list = co_await api.storyViewers(storyId);
    } catch (const std::exception &e) {
        failure = errorText(e);
    }
    if (!self)
        co_return;
    // Loading ends on both outcomes; on failure the list stays as it was and only the error text
    // is set.
    m_viewersLoading = false;
    if (!failure.isEmpty()) {
        m_viewersError = failure;
        Q_EMIT viewersChanged();
        co_return;
    }
    // The count goes into the story the sheet was opened for, wherever the viewer is now.
    for (auto &group : m_groups) {
        for (core::Json &story : group) {
            if (core::stringMember(story, "id") == storyId)
                story["viewCount"] = list.size();
        }
    }
    // A list of pairs rather than a map keeps the emojis in the order they first appear: A, B, A
    // gives A 2, then B 1. Viewers without an emoji are listed but not counted.
    std::vector<std::pair<QString, int>> counts;
    for (const core::Json &viewer : list) {
        const QString id = core::memberText(viewer, "id", core::stringMember(viewer, "userId"));
        const QString emoji =
            core::memberText(viewer, "emoji", core::stringMember(viewer, "reaction"));
        m_viewers << QVariantMap{
            {u"userId"_s, id},
            {u"name"_s, core::stringMember(viewer, "name")},
            {u"viewedAt"_s, core::stringMember(viewer, "viewedAt")},
            {u"emoji"_s, emoji},
            {u"avatarUrl"_s, api.avatarUrl(id)},
        };
        if (emoji.isEmpty())
            continue;
        const auto known = std::find_if(counts.begin(), counts.end(),
                                        [&emoji](const auto &c) { return c.first == emoji; });
        if (known == counts.end())
            counts.emplace_back(emoji, 1);
        else
            ++known->second;
    }
    for (const auto &[emoji, count] : counts)
        m_tally << QVariantMap{{u"emoji"_s, emoji}, {u"count"_s, count}};
    Q_EMIT viewersChanged();
    // The view count inside the story record has changed too, and story() reads it from there.
    Q_EMIT storyChanged();
}

// The sheet is opened to hold the story's time while the request runs; deleteTask closes it again
// on failure or before showing what follows.
void StoryViewerState::deleteCurrent()
{
    if (m_groups.empty() || !isMine())
        return;
    setSheetOpen(true);
    core::detach(deleteTask(m_currentId), lcChat(), "story delete");
}

QCoro::Task<> StoryViewerState::deleteTask(QString storyId)
{
    const QPointer<StoryViewerState> self(this);
    ChatApi &api = m_api;
    QString failure;
    try {
        co_await api.deleteStory(storyId);
    } catch (const std::exception &e) {
        failure = errorText(e);
    }
    if (!self || m_closed)
        co_return;
    if (!failure.isEmpty()) {
        setSheetOpen(false);
        flash(u"Gagal menghapus: "_s + failure);
        co_return;
    }
    auto &group = m_groups[std::size_t(m_g)];
    // Looked up by id, since the position may have changed during the wait. m_i then points at the
    // removed place, which the following story moves into.
    const auto gone = std::find_if(group.begin(), group.end(), [&storyId](const core::Json &s) {
        return core::stringMember(s, "id") == storyId;
    });
    if (gone != group.end()) {
        m_i = int(gone - group.begin());
        group.erase(gone);
        // Lowers myActive(), which addStory compares with its limit.
        ++m_ownDeleted;
    }
    // Set directly instead of through setSheetOpen, whose sync() could restart the clock before
    // the indexes below are settled; show() does its own sync().
    m_sheetOpen = false;
    if (group.empty()) {
        m_groups.erase(m_groups.begin() + m_g);
        if (m_groups.empty()) {
            close();
            co_return;
        }
        // Erasing the last group leaves m_g one past the end, and the clamp steps it back. The
        // same holds for m_i below: deleting the third of three stories leaves index 2, which
        // becomes 1.
        m_g = std::clamp(m_g, 0, int(m_groups.size()) - 1);
        m_i = 0;
    } else {
        m_i = std::clamp(m_i, 0, int(group.size()) - 1);
    }
    flash(u"Story dihapus"_s);
    show();
}

} // namespace velto::chat
