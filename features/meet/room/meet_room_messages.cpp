// The in-room chat and the data messages participants send each other: hands, reactions,
// captions and requests.
#include "features/meet/room/meet_room_internal.h"

#include "core/api/api_exception.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/platform/sfu_room.h"
#include "features/meet/meet_api.h"
#include "features/meet/meet_log.h"
#include "features/meet/room/meet_room_data.h"

#include <QPointer>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::meet {

using namespace room_detail;

namespace {

// "chat-updated" may come from anyone as often as they like; reloads it causes are spaced out so
// one participant cannot make every room hammer the chat service.
constexpr qint64 kChatReloadGapMs = 2000;

// A fourth line pushes out the oldest at once, even if its time is not up.
constexpr std::size_t kMaxCaptions = 3;

Json chatUpdated()
{
    return kindOnly("chat-updated");
}

// Who a caption line is from: the name the room client vouches for when a participant sent it;
// a free "name" member is believed only from the server.
QString captionSpeaker(const Json &message, const std::optional<QString> &vouched)
{
    if (vouched)
        return *vouched;
    // Trimming serves the test alone: a name of blanks falls through to the default, while " Ana "
    // is returned with its spaces.
    if (const QString given = text(message, "name").trimmed(); !given.isEmpty())
        return text(message, "name");
    return u"Peserta"_s;
}

} // namespace

// Loads at once. A delayed reload still pending is cancelled, as this one covers it, and the time
// noted here is what loadChatSoon() measures its gap from.
void MeetRoomScreenState::loadChat()
{
    m_chatSoonTimer->stop();
    m_lastChatLoad = nowMs();
    core::detach(loadChatTask(), lcMeet(), "meeting chat");
}

void MeetRoomScreenState::loadChatSoon()
{
    // A negative time means that nothing was loaded yet, which counts as a full gap. A load 500 ms
    // ago gives a wait of 1500 ms, and further notices in that time start no second timer.
    const qint64 since = m_lastChatLoad < 0 ? kChatReloadGapMs : nowMs() - m_lastChatLoad;
    if (since >= kChatReloadGapMs)
        loadChat();
    else if (!m_chatSoonTimer->isActive())
        m_chatSoonTimer->start(std::chrono::milliseconds(kChatReloadGapMs - since));
}

QCoro::Task<> MeetRoomScreenState::loadChatTask()
{
    QPointer<MeetRoomScreenState> self(this);
    std::vector<Json> messages;
    try {
        messages = co_await m_api.messages(m_slug);
    } catch (const std::exception &e) {
        // The list shown before stays, and the user is not disturbed.
        qCInfo(lcMeet) << "meeting chat unavailable:" << e.what();
        co_return;
    }
    if (!self)
        co_return;
    // Goes by the number of messages alone: from 10 to 13 with the chat closed adds 3. The first
    // load adds nothing, so history does not count as unread. The size test also keeps the
    // unsigned difference from wrapping when the list got shorter.
    if (m_chatLoaded && !m_chatOpen && messages.size() > m_j->chatMessages.size())
        m_unread += int(messages.size() - m_j->chatMessages.size());
    m_chatLoaded = true;
    m_j->chatMessages = std::move(messages);
    Q_EMIT changed();
}

void MeetRoomScreenState::sendChat(const QString &text, const QString &recipient)
{
    core::detach(sendChatTask(text, recipient), lcMeet(), "sending a chat message");
}

// Takes copies, since the caller's strings may be gone after the first wait.
QCoro::Task<> MeetRoomScreenState::sendChatTask(QString body, QString recipient)
{
    QPointer<MeetRoomScreenState> self(this);
    body = body.trimmed();
    // Blank text is ignored, and so is a second send while the first is on its way.
    if (body.isEmpty() || m_chatSending)
        co_return;
    // A private recipient who has left falls back to everyone.
    if (!recipient.isEmpty() && (!m_room || !m_room->participant(recipient) ||
                                 recipient == m_room->localParticipant().identity))
        recipient.clear();
    m_chatSending = true;
    Q_EMIT changed();
    // Ends the sending state on each way out, so the flag cannot stay set and block later
    // messages. It checks self itself, but its callers must check again before they use the
    // object.
    const auto settled = [&](bool sent) {
        if (!self)
            return;
        m_chatSending = false;
        Q_EMIT changed();
        if (sent)
            Q_EMIT chatSent();
    };
    try {
        co_await m_api.sendMessage(m_slug, body, recipient);
    } catch (const core::ApiException &e) {
        settled(false);
        if (self)
            Q_EMIT toast(e.message(), true);
        co_return;
    } catch (const std::exception &e) {
        settled(false);
        if (self)
            Q_EMIT toast(QString::fromUtf8(e.what()), true);
        co_return;
    }
    // Before the notice to the others, so a slow data channel does not keep the chat in its
    // sending state.
    settled(true);
    if (!self)
        co_return;
    // The message is already with the server; publish() logs its own failures, so the list is
    // reloaded here either way.
    co_await publish(chatUpdated());
    if (self)
        loadChat();
}

// Sends a data message to the room, or drops it silently when there is no room or no identity yet.
// No member is read after the wait, so no check of the object is needed.
QCoro::Task<> MeetRoomScreenState::publish(Json message)
{
    if (!m_room || m_room->localParticipant().identity.isEmpty())
        co_return;
    const QString kind = text(message, "kind");
    try {
        co_await m_room->publishData(meetRoomDataBytes(message), true, {}, {});
        qCInfo(lcMeet) << "room data sent:" << kind;
    } catch (const std::exception &e) {
        qCInfo(lcMeet) << "room data not sent:" << e.what();
    }
}

// Handles a message in stages: parse it, find the sender, judge whether that sender may send this
// kind, then act. An empty identity stands for the server. The parameter identity is the sender,
// while the message's own "identity" member names whom it is about.
void MeetRoomScreenState::onData(const QByteArray &payload, const QString &identity)
{
    const auto message = meetParseRoomData(payload);
    if (!message || !m_room)
        return;
    const QString kind = text(*message, "kind");
    const auto participant = identity.isEmpty() ? std::nullopt : m_room->participant(identity);
    // A sender the room client does not know is nobody we take orders from.
    if (!identity.isEmpty() && !participant)
        return;
    // The role is read from the metadata the room client holds for the sender, not from the
    // message, so a sender cannot claim a role in its payload.
    const MeetSender sender = meetSenderOf(
        participant.has_value(), participant ? meetRoleOf(participant->metadata) : QString());
    if (!meetAcceptsRoomData(kind, sender))
        return;
    const bool toMe = text(*message, "identity") == m_room->localParticipant().identity;
    // The name the room client vouches for, when a participant sent it.
    std::optional<QString> vouched;
    if (participant)
        vouched = participant->name.isEmpty() ? identity : participant->name;
    if (kind == u"reaction"_s) {
        const QString emoji = optionalText(*message, "emoji").value_or(u"👍"_s);
        m_reactions.push_back({emoji, participant ? participant->name : u"Peserta"_s, nowMs(),
                               core::Clock::instance().now()});
        refresh();
    } else if (kind == u"hand"_s) {
        // Filed under the sender's identity, so a participant's message moves that participant's
        // own hand and nobody else's.
        setOthersHand(identity, vouched.value_or(identity), isTrue(*message, "active"));
    } else if (kind == u"spotlight"_s) {
        const QString who = text(*message, "identity");
        // An empty identity takes the spotlight away.
        m_spotlight = who.isEmpty() ? std::nullopt : std::optional(who);
        refresh();
    } else if (kind == u"recording"_s) {
        setRecording(isTrue(*message, "active"), optionalText(*message, "id"),
                     optionalText(*message, "mode"));
    } else if (kind == u"transcript"_s) {
        const QString line = text(*message, "text").trimmed();
        if (line.isEmpty())
            return;
        // A line of the server's own transcription counts at once, before the next status poll.
        if (!participant && m_j->serverTx && m_j->serverTx->is_object())
            (*m_j->serverTx)["lines"] = serverTxLines() + 1;
        pushCaption(captionSpeaker(*message, vouched), line);
    } else if (kind == u"meeting-ended"_s) {
        // The reason contains "diakhiri", which makes canRejoin() refuse.
        core::detach(leaveTask(u"Meeting diakhiri oleh host."_s), lcMeet(), "meeting ended");
    } else if (kind == u"chat-updated"_s) {
        loadChatSoon();
    } else if (kind == u"transcription"_s) {
        loadTranscription();
    } else if (kind == u"media-request"_s && toMe) {
        // Kept until clearMediaRequest(). Addressed to someone else, this kind and "moderator"
        // match no branch and have no effect.
        m_j->mediaRequest = *message;
        refresh();
    } else if (kind == u"moderator"_s && toMe) {
        becomeModerator();
    }
}

// Raising a hand that is already up only renews the name, so the order in which hands went up is
// kept. Lowering one that is not up changes nothing.
void MeetRoomScreenState::setOthersHand(const QString &identity, const QString &name, bool up)
{
    const auto it = std::find_if(m_hands.begin(), m_hands.end(),
                                 [&](const auto &h) { return h.first == identity; });
    if (up) {
        if (it != m_hands.end())
            it->second = name;
        else
            m_hands.emplace_back(identity, name);
    } else if (it != m_hands.end()) {
        m_hands.erase(it);
    }
    refresh();
}

void MeetRoomScreenState::becomeModerator()
{
    // Works on a copy, or on a new object when no join answer is there, so the role always has a
    // place to go.
    Json info = m_j->joinInfo && m_j->joinInfo->is_object() ? *m_j->joinInfo : Json::object();
    info["role"] = "moderator";
    m_j->joinInfo = info;
    // startTimers() skipped this poll because the user was no moderator then.
    startWaitingPoll();
    loadWaiting();
    refresh();
    Q_EMIT toast(u"Anda sekarang menjadi moderator meeting."_s, false);
}

void MeetRoomScreenState::clearMediaRequest()
{
    m_j->mediaRequest.reset();
    refresh();
}

void MeetRoomScreenState::pushCaption(const QString &name, const QString &line)
{
    m_captions.push_back({name, line, nowMs()});
    while (m_captions.size() > kMaxCaptions)
        m_captions.erase(m_captions.begin());
    refresh();
}

// Shown at once and sent afterwards; a failed send is logged and does not lower the hand again.
void MeetRoomScreenState::toggleHand()
{
    m_handRaised = !m_handRaised;
    // "me" stands in until the room gives an identity. Erasing the key before adding it keeps the
    // user from being listed twice.
    const QString key = m_room && !myIdentity().isEmpty() ? myIdentity() : u"me"_s;
    std::erase_if(m_hands, [&](const auto &h) { return h.first == key; });
    if (m_handRaised)
        m_hands.emplace_back(key, myName());
    refresh();
    core::detach(publish(Json{{"kind", "hand"}, {"active", m_handRaised}}), lcMeet(), "hand");
}

void MeetRoomScreenState::react(const QString &emoji)
{
    // Added here under the user's own label rather than through onData(), and removed by tick()
    // like the others.
    m_reactions.push_back({emoji, u"Anda"_s, nowMs(), core::Clock::instance().now()});
    refresh();
    core::detach(publish(Json{{"kind", "reaction"}, {"emoji", emoji.toStdString()}}), lcMeet(),
                 "reaction");
}

// With A pinned, A again clears the pin and B moves it to B, so at most one participant is pinned.
void MeetRoomScreenState::togglePin(const QString &identity)
{
    if (m_pinned == identity)
        m_pinned.reset();
    else
        m_pinned = identity;
    refresh();
}

} // namespace velto::meet
