/*
 * Turns the flat list of stories into one bubble per person and hands the matching groups to the
 * story viewer. A reload makes sure the own user id is loaded, fetches the stories, sorts them
 * into groups, rebuilds the bubbles from those and emits one change signal. Groups and bubbles
 * must be replaced together, because a tapped bubble's index is translated back into a group. The
 * own bubble is there even without stories, so the two lists differ by one position when there is
 * no own group.
 */
#include "features/chat/status_strip_state.h"

#include "core/async.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_log.h"
#include "features/chat/chat_shell.h"
#include "features/chat/stories/story_style.h"
#include "features/chat/stories/story_viewer_state.h"

#include <QPointer>
#include <QVariantMap>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

using namespace Qt::Literals::StringLiterals;

namespace velto::chat {
namespace {

ChatApi *g_storiesApi = nullptr;

QString storyUser(const core::Json &story)
{
    return core::stringMember(story, "userId");
}

QString storyTime(const core::Json &story)
{
    return core::stringMember(story, "createdAt");
}

// Anything but the JSON boolean true counts as unseen, so a null or a number in "viewed" does too.
bool isUnseen(const core::Json &story)
{
    const core::Json &viewed = core::memberOf(story, "viewed");
    return !(viewed.is_boolean() && viewed.get<bool>());
}

bool hasUnseen(const std::vector<core::Json> &group)
{
    return std::any_of(group.begin(), group.end(), isUnseen);
}

} // namespace

std::vector<std::vector<core::Json>> groupStories(const std::vector<core::Json> &stories,
                                                  const std::optional<QString> &myId)
{
    std::vector<std::vector<core::Json>> groups;
    std::map<QString, std::size_t> indexOf;
    for (const core::Json &story : stories) {
        // try_emplace keeps the index of a person already met, so groups.size() takes effect for a
        // new one alone: stories of A, B, A give the indexes 0, 1, 0. A new group gets its story
        // at once, so front() and back() below have an element to return.
        const auto [slot, added] = indexOf.try_emplace(storyUser(story), groups.size());
        if (added)
            groups.emplace_back();
        groups[slot->second].push_back(story);
    }
    for (auto &group : groups) {
        // The times are compared as text, which gives time order as long as the strings share one
        // format and time zone. Equal times keep their input order.
        std::stable_sort(group.begin(), group.end(), [](const core::Json &a, const core::Json &b) {
            return storyTime(a) < storyTime(b);
        });
    }
    const auto mine = [&myId](const std::vector<core::Json> &group) {
        return myId && storyUser(group.front()) == *myId;
    };
    // Must follow the sort within the groups, since back() has to be the newest story. The first
    // difference decides: a person with an unseen story from 08:00 comes before one whose stories
    // from 12:00 are all seen.
    std::stable_sort(groups.begin(), groups.end(), [&](const auto &a, const auto &b) {
        if (mine(a) != mine(b))
            return mine(a);
        if (hasUnseen(a) != hasUnseen(b))
            return hasUnseen(a);
        return storyTime(a.back()) > storyTime(b.back());
    });
    return groups;
}

void StatusStripState::setApi(ChatApi *api)
{
    g_storiesApi = api;
}

StatusStripState::StatusStripState(QObject *parent)
    : StatusStripState(g_storiesApi ? *g_storiesApi : ChatApi::instance(), parent)
{}

StatusStripState::StatusStripState(ChatApi &api, QObject *parent) : QObject(parent), m_api(api)
{
    // Gives the list its own bubble before the first reload; atLimit() then reads a count of 0
    // from it.
    m_bubbles = bubblesOf({});
}

// What the stories page's small preview draws of a story: its picture, or its background with a
// play mark (video) or with its text.
QVariantMap StatusStripState::previewOf(const core::Json &story) const
{
    const QString type = core::stringMember(story, "type");
    const QString attachment = core::stringMember(story, "attachmentId");
    const StoryStyle style = StoryStyle::from(core::memberOf(story, "style"));
    // An image without an attachment id is treated as text, so it is drawn from its background and
    // body.
    const QString kind = type == u"video"_s                            ? u"video"_s
                         : type == u"image"_s && !attachment.isEmpty() ? u"image"_s
                                                                       : u"text"_s;
    return {
        {u"kind"_s, kind},
        {u"imageUrl"_s, kind == u"image"_s ? m_api.attachmentUrl(attachment) : QString()},
        {u"background"_s, core::stringMember(story, "background")},
        {u"body"_s, core::stringMember(story, "body")},
        {u"fontFace"_s, storyFontFace(style.fontFamily)},
        {u"color"_s, style.color},
    };
}

QVariantList StatusStripState::bubblesOf(const std::vector<std::vector<core::Json>> &groups) const
{
    const std::optional<QString> &myId = m_api.myId();
    const auto bubble = [this](const std::vector<core::Json> &group, bool mine) {
        const core::Json empty = core::Json::object();
        const core::Json &first = group.empty() ? empty : group.front();
        // The own group may be empty, so the own id and name come from the API's user data; for
        // others they come from their oldest story.
        const QString userId = mine && m_api.myId() ? *m_api.myId() : storyUser(first);
        const QString name =
            mine ? core::stringMember(m_api.me(), "name") : core::stringMember(first, "name");
        const QString firstWord = name.trimmed().section(u' ', 0, 0, QString::SectionSkipEmpty);
        QVariantList seen;
        for (const bool flag : storySeenFlags(group, mine))
            seen << flag;
        return QVariantMap{
            {u"userId"_s, userId},
            {u"label"_s, mine ? u"Status saya"_s : firstWord},
            {u"name"_s, name},
            {u"avatarUrl"_s, userId.isEmpty() ? QString() : m_api.avatarUrl(userId)},
            {u"count"_s, int(group.size())},
            {u"unseen"_s, hasUnseen(group)},
            {u"mine"_s, mine},
            {u"latestAt"_s, group.empty() ? QString() : storyTime(group.back())},
            {u"seen"_s, seen},
            {u"preview"_s, group.empty() ? QVariantMap() : previewOf(group.back())},
        };
    };
    QVariantList bubbles;
    // The own bubble always leads, with or without stories of its own.
    const bool ownGroup = !groups.empty() && myId && storyUser(groups.front().front()) == *myId;
    bubbles << bubble(ownGroup ? groups.front() : std::vector<core::Json>{}, true);
    for (std::size_t i = ownGroup ? 1 : 0; i < groups.size(); ++i)
        bubbles << bubble(groups[i], false);
    return bubbles;
}

void StatusStripState::reload()
{
    core::detach(reloadNow(), lcChat(), "stories reload");
}

QCoro::Task<> StatusStripState::reloadNow()
{
    // The strip may be destroyed while this is suspended, so self is tested after each wait before
    // a member is touched.
    const QPointer<StatusStripState> self(this);
    ChatApi &api = m_api;
    try {
        // The own group is told apart by the own id: without it a person's own stories would
        // show as someone else's bubble beside an empty "Status saya".
        if (!api.myId())
            co_await api.loadMe();
        if (!self)
            co_return;
        const std::vector<core::Json> stories = co_await api.stories();
        if (!self)
            co_return;
        // A failed request skips these lines, which leaves the earlier groups, bubbles and
        // m_loaded as they were.
        m_groups = groupStories(stories, api.myId());
        m_bubbles = bubblesOf(m_groups);
        m_loaded = true;
        m_error.clear();
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_error = chat::errorText(e);
        // The stories page tells a failure by its text: without one it would stay on its
        // skeleton instead of offering the retry.
        if (m_error.isEmpty())
            m_error = QString::fromUtf16(core::FriendlyText::kGeneric);
    }
    Q_EMIT changed();
}

void StatusStripState::openStories() const
{
    ChatShell::instance().openLocation(u"/chat/stories"_s);
}

void StatusStripState::openViewer(StoryViewerState *viewer, int bubbleIndex) const
{
    if (!viewer)
        return;
    const std::optional<QString> &myId = m_api.myId();
    const bool ownGroup = !m_groups.empty() && myId && storyUser(m_groups.front().front()) == *myId;
    const auto others = m_groups.begin() + (ownGroup ? 1 : 0);
    // Without an own group the viewer is started with no groups at all.
    if (bubbleIndex <= 0) {
        viewer->start(
            ownGroup ? StoryViewerState::Groups{m_groups.front()} : StoryViewerState::Groups{}, 0);
        return;
    }
    // The viewer gets the groups of all other people, and the index loses one for the own bubble:
    // with the bubbles own, A, B a tap on B (2) passes {A, B} and 1.
    viewer->start(StoryViewerState::Groups(others, m_groups.end()), bubbleIndex - 1);
}

void StatusStripState::announcePublished() const
{
    ChatShell::instance().showInfo(u"Status dibagikan"_s);
}

void StatusStripState::refuseAtLimit() const
{
    ChatShell::instance().showError(u"Maksimal 15 story aktif."_s);
}

bool StatusStripState::atLimit() const
{
    // Counts through the own bubble, which bubblesOf() puts at the front. The 15 is repeated in
    // the text of refuseAtLimit() and in the composer's own constant, so they have to change
    // together.
    return !m_bubbles.isEmpty() && m_bubbles.front().toMap().value(u"count"_s).toInt() >= 15;
}

void StatusStripState::close() const
{
    ChatShell::instance().closePage();
}

} // namespace velto::chat

#include "moc_status_strip_state.cpp"
