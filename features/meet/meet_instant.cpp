/*
 * Creates an instant meeting, with an optional chat invitation to one conversation, and runs a
 * sheet that sends invitations to several conversations and people. The first class goes from
 * start through create, and its phase follows from whether a failure or a meeting is stored. The
 * second loads conversations when opened, looks people up after a pause in typing, and on sending
 * turns each chosen person into a direct conversation before messaging the targets. Both take the
 * chat API from one override slot shared across the process.
 */
#include "features/meet/meet_instant.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_models.h"
#include "features/meet/meet_api.h"
#include "features/meet/meet_common.h"
#include "features/meet/meet_log.h"

#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::meet {
namespace {

// Returns the static pointer by reference so that useChatApi can assign through it. Null selects
// the ChatApi singleton. The pointer is not owned, so whoever sets it must keep the object alive
// while it is in use.
chat::ChatApi *&instantChatOverride()
{
    static chat::ChatApi *api = nullptr;
    return api;
}

// Cuts out the first "Exception: ", which is 11 characters long, before the text is made friendly:
// "Exception: timeout" becomes "timeout". Other text passes through unchanged.
QString instantFailure(const std::exception &e)
{
    QString text = core::errorText(e);
    if (const qsizetype at = text.indexOf(u"Exception: "_s); at >= 0)
        text.remove(at, 11);
    return core::friendlyError(text);
}

bool instantChosen(const std::vector<std::pair<QString, QString>> &chosen, const QString &id)
{
    return std::any_of(chosen.begin(), chosen.end(), [&](const auto &c) { return c.first == id; });
}

// Entries are compared by id alone, and the order of choosing is kept. Toggling A, B and then A
// again leaves just B.
void instantToggle(std::vector<std::pair<QString, QString>> &chosen, const QString &id,
                   const QString &name)
{
    const auto it =
        std::find_if(chosen.begin(), chosen.end(), [&](const auto &c) { return c.first == id; });
    if (it == chosen.end())
        chosen.emplace_back(id, name);
    else
        chosen.erase(it);
}

} // namespace

// An empty sender gives a neutral opening without a name. A missing title falls back to "Meeting",
// and a missing url leaves the link part empty.
QString meetChatInviteText(const Json &meeting, const QString &from)
{
    const QString opening = from.isEmpty() ? u"Ayo bergabung"_s : from + u" mengajak Anda"_s;
    return opening + u" ke meeting sekarang: "_s +
           core::memberText(meeting, "title", u"Meeting"_s) + u"\nGabung: "_s +
           core::memberText(meeting, "url", {});
}

// The id depends only on the meeting and the conversation, so a repeated attempt uses the same
// one: slug "abc" and conversation "42" give "meet-invite-abc-42". The prefix takes 12 of the 100
// characters, and anything too long is cut from the end.
QString meetInviteClientId(const QString &slug, const QString &conversationId)
{
    return (u"meet-invite-"_s + slug + u'-' + conversationId).left(100);
}

// --- Instant meeting

MeetInstantScreenState::MeetInstantScreenState(QObject *parent) : QObject(parent) {}

MeetInstantScreenState::~MeetInstantScreenState() = default;

// The phase is derived, not stored. A failure outranks a meeting, and create() clears both, which
// brings the screen back to "waiting" on a retry.
QString MeetInstantScreenState::phase() const
{
    if (m_failure)
        return u"error"_s;
    return m_meeting ? u"room"_s : u"waiting"_s;
}

QString MeetInstantScreenState::waitingText() const
{
    if (m_conversationId.isEmpty())
        return u"Menyiapkan meeting…"_s;
    return u"Menyiapkan meeting & mengundang "_s +
           (m_conversationName.isEmpty() ? u"anggota"_s : m_conversationName) + u"…"_s;
}

QString MeetInstantScreenState::slug() const
{
    return m_meeting ? core::memberText(*m_meeting, "slug", {}) : QString();
}

QString MeetInstantScreenState::inviteNotice() const
{
    return m_invited ? u"Undangan terkirim ke "_s + *m_invited + u" di VeChat."_s : QString();
}

QVariantMap MeetInstantScreenState::meeting() const
{
    return m_meeting ? core::toVariant(*m_meeting).toMap() : QVariantMap();
}

// Only the first call counts, even if that attempt failed; later attempts go through retry(),
// which reuses the conversation stored here.
void MeetInstantScreenState::start(const QVariantMap &args)
{
    if (m_started)
        return;
    m_started = true;
    m_conversationId = args.value(u"conversation"_s).toString();
    m_conversationName = args.value(u"name"_s).toString();
    retry();
}

// create() sets m_creating before it first waits, so a second call cannot create another meeting
// while one is being made.
void MeetInstantScreenState::retry()
{
    if (m_creating)
        return;
    core::detach(create(), lcMeet(), "instant meeting");
}

QCoro::Task<> MeetInstantScreenState::create()
{
    QPointer<MeetInstantScreenState> self(this);
    m_creating = true;
    m_failure.reset();
    m_meeting.reset();
    Q_EMIT changed();
    // The meeting stays in a local until the invitation has been tried. Storing it earlier would
    // switch the phase to "room" while the invitation is still being sent.
    Json meeting;
    try {
        // An empty conversation id is passed as nullopt, meaning a meeting without a conversation.
        meeting = co_await MeetApi::instance().instant(
            m_conversationId.isEmpty() ? std::nullopt : std::optional(m_conversationId));
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_failure = instantFailure(e);
        m_creating = false;
        Q_EMIT changed();
        co_return;
    }
    if (!self)
        co_return;
    if (!m_conversationId.isEmpty()) {
        chat::OutgoingMessage message;
        message.body = meetChatInviteText(meeting);
        // The chat call has its own try block, so a failure there does not end up in m_failure and
        // the room still opens.
        try {
            chat::ChatApi &chatApi =
                instantChatOverride() ? *instantChatOverride() : chat::ChatApi::instance();
            co_await chatApi.send(m_conversationId,
                                  u"meet-now-"_s + core::memberText(meeting, "slug", {}), message);
            if (!self)
                co_return;
            m_invited = m_conversationName.isEmpty() ? u"percakapan"_s : m_conversationName;
        } catch (const std::exception &e) {
            // The meeting still opens; only the notice is missing.
            qCInfo(lcMeet) << "instant invitation not sent:" << e.what();
            if (!self)
                co_return;
        }
    }
    // From here on phase() reports "room", so the meeting and the cleared flag are announced
    // together.
    m_meeting = std::make_unique<Json>(std::move(meeting));
    m_creating = false;
    Q_EMIT changed();
}

// --- Chat invitation sheet

MeetChatInviteState::MeetChatInviteState(QObject *parent)
    : QObject(parent), m_meeting(std::make_unique<Json>(Json::object())),
      m_searchTimer(core::Clock::instance().createTimer())
{
    // The query is read when the timer fires, not when it was started, so the search uses the
    // latest text.
    connect(m_searchTimer.get(), &core::ClockTimer::timeout, this,
            [this] { core::detach(findPeople(m_query.trimmed()), lcMeet(), "people search"); });
}

MeetChatInviteState::~MeetChatInviteState() = default;

void MeetChatInviteState::useChatApi(chat::ChatApi *api)
{
    instantChatOverride() = api;
}

// The slot is read on each call, so a changed override applies from the next request on.
chat::ChatApi &MeetChatInviteState::api() const
{
    return instantChatOverride() ? *instantChatOverride() : chat::ChatApi::instance();
}

// Filters the loaded list without a request, ignoring case. The fallback name is put in before
// filtering, so typing "grup" also finds a group without a name. A chosen conversation hidden by
// the filter stays chosen.
QVariantList MeetChatInviteState::conversations() const
{
    QVariantList rows;
    const QString query = m_query.trimmed().toLower();
    for (const Json &raw : m_conversations) {
        const chat::Conversation conversation(raw);
        QString name = conversation.name();
        if (name.isEmpty())
            name = conversation.isGroup() ? u"Grup"_s : u"Percakapan"_s;
        if (!query.isEmpty() && !name.toLower().contains(query))
            continue;
        rows << QVariantMap{
            {u"id"_s, conversation.id()},
            {u"name"_s, name},
            {u"line"_s,
             conversation.isGroup()
                 ? u"Grup · "_s + QString::number(conversation.memberCount()) + u" anggota"_s
                 : u"Pribadi"_s},
            {u"initials"_s, meetInitials(name)},
            {u"color"_s, meetAvatarColor(name)},
            {u"chosen"_s, instantChosen(m_chosenConversations, conversation.id())},
        };
    }
    return rows;
}

// The second line joins position and department and leaves out whichever is missing, so no stray
// separator appears.
QVariantList MeetChatInviteState::people() const
{
    QVariantList rows;
    for (const Json &raw : m_people) {
        const chat::ChatUser user(raw);
        QStringList line;
        for (const char *key : {"position", "department"})
            if (const QString part = core::memberText(raw, key, {}); !part.isEmpty())
                line << part;
        rows << QVariantMap{{u"id"_s, user.id()},
                            {u"name"_s, user.name()},
                            {u"line"_s, line.join(u" · "_s)},
                            {u"initials"_s, meetInitials(user.name())},
                            {u"color"_s, meetAvatarColor(user.name())},
                            {u"chosen"_s, instantChosen(m_chosenPeople, user.id())}};
    }
    return rows;
}

QString MeetChatInviteState::emptyTitle() const
{
    return m_query.trimmed().isEmpty() ? u"Belum ada percakapan"_s : u"Tidak ditemukan"_s;
}

// The limit of two characters matches findPeople, which sends no request for less. A single letter
// therefore gets the hint to type more.
QString MeetChatInviteState::emptyMessage() const
{
    return m_query.trimmed().size() >= 2 ? u"Coba nama lain atau periksa ejaannya."_s
                                         : u"Ketik minimal 2 huruf untuk mencari orang di VELTO."_s;
}

// The stored meeting is where runSend later takes the title, link and slug from.
void MeetChatInviteState::open(const QVariantMap &meeting)
{
    *m_meeting = meetJsonOf(meeting);
    retry();
}

void MeetChatInviteState::retry()
{
    m_loading = true;
    m_failure.clear();
    Q_EMIT changed();
    core::detach(load(), lcMeet(), "invite conversations");
}

QCoro::Task<> MeetChatInviteState::load()
{
    QPointer<MeetChatInviteState> self(this);
    try {
        // The own profile is loaded first if its id is unknown, since runSend reads the sender's
        // name from me().
        if (!api().myId())
            co_await api().loadMe();
        const std::vector<chat::Conversation> all = co_await api().conversations();
        if (!self)
            co_return;
        // The old list is cleared only once the new one has arrived, so a failed reload keeps what
        // was shown.
        m_conversations.clear();
        for (const chat::Conversation &conversation : all) {
            // AI conversations are skipped before the limit is checked, so they do not use up
            // places in the list.
            if (conversation.isAi())
                continue;
            if (m_conversations.size() == std::size_t(kMaxConversations))
                break;
            m_conversations.push_back(conversation.raw());
        }
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_failure = core::friendlyError(e);
    }
    m_loading = false;
    Q_EMIT changed();
}

// Each keystroke restarts the pause, so a burst of typing leads to one people search at its end.
// changed() is emitted at once because the conversation filter works locally and need not wait.
void MeetChatInviteState::search(const QString &text)
{
    m_query = text;
    m_searchTimer->stop();
    m_searchTimer->start(std::chrono::milliseconds(kSearchPauseMs));
    Q_EMIT changed();
}

QCoro::Task<> MeetChatInviteState::findPeople(QString query)
{
    QPointer<MeetChatInviteState> self(this);
    // A query this short clears earlier matches without a request.
    if (query.size() < 2) {
        m_people.clear();
        Q_EMIT changed();
        co_return;
    }
    try {
        const std::vector<chat::ChatUser> users = co_await api().users(query);
        if (!self)
            co_return;
        m_people.clear();
        for (const chat::ChatUser &user : users)
            if (!user.isAi())
                m_people.push_back(user.raw());
        Q_EMIT changed();
    } catch (const std::exception &e) {
        // A failed search is only logged, and the people found before stay listed.
        qCInfo(lcMeet) << "people search failed:" << e.what();
    }
}

// The choice is frozen while invitations go out, so the ticks on screen keep matching what is
// being sent.
void MeetChatInviteState::toggleConversation(const QString &id, const QString &name)
{
    if (m_sending)
        return;
    instantToggle(m_chosenConversations, id, name);
    Q_EMIT changed();
}

void MeetChatInviteState::togglePerson(const QString &id, const QString &name)
{
    if (m_sending)
        return;
    instantToggle(m_chosenPeople, id, name);
    Q_EMIT changed();
}

void MeetChatInviteState::send()
{
    if (m_sending || chosenCount() == 0)
        return;
    core::detach(runSend(), lcMeet(), "chat invitations");
}

// First collects the conversation ids, opening a direct conversation for each chosen person, then
// sends the same message to one target after another. A failure is counted and does not stop the
// rest.
QCoro::Task<> MeetChatInviteState::runSend()
{
    QPointer<MeetChatInviteState> self(this);
    m_sending = true;
    m_failure.clear();
    Q_EMIT changed();
    chat::OutgoingMessage message;
    message.body = meetChatInviteText(*m_meeting, core::memberText(api().me(), "name", {}));
    const QString slug = core::memberText(*m_meeting, "slug", {});
    QStringList targets;
    for (const auto &[id, name] : m_chosenConversations)
        targets << id;
    // The loop waits between steps, so it runs over its own copy instead of the member list.
    const auto people = m_chosenPeople;
    int sent = 0;
    int failed = 0;
    for (const auto &[userId, name] : people) {
        try {
            const QString direct = co_await api().createDirect(userId);
            if (!self)
                co_return;
            // Prevents a double invitation: if conversation 7 was ticked and a chosen person's
            // direct conversation is also 7, it is messaged once.
            if (!targets.contains(direct))
                targets << direct;
        } catch (const std::exception &) {
            ++failed;
        }
    }
    for (const QString &target : targets) {
        try {
            co_await api().send(target, meetInviteClientId(slug, target), message);
            ++sent;
        } catch (const std::exception &) {
            ++failed;
        }
        if (!self)
            co_return;
    }
    m_sending = false;
    // Only a run in which nothing got through is treated as a failure. The sheet then stays open
    // with its choices kept, so sending can be repeated.
    if (sent == 0) {
        m_failure = u"Undangan gagal dikirim. Coba lagi."_s;
        Q_EMIT changed();
        co_return;
    }
    Q_EMIT changed();
    // Partial success still finishes the sheet, with the failures named. Three sent messages and
    // one person whose direct conversation could not be opened give "Undangan terkirim ke 3
    // percakapan, 1 gagal."
    Q_EMIT done(u"Undangan terkirim ke "_s + QString::number(sent) + u" percakapan"_s +
                (failed > 0 ? u", "_s + QString::number(failed) + u" gagal"_s : QString()) + u'.');
}

} // namespace velto::meet
