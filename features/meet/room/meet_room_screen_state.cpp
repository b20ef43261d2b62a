/*
 * Turns the state of a meeting session into the values the page reads and wires the timers that
 * drive that session. The getters hold no cache: each call rebuilds its answer from the room, the
 * JSON maps in m_j and lists such as m_hands, and those that need the room or the join answer fall
 * back to an empty or default value without it. Participants() is the base of the stage, since
 * arrangement() works on the same list in the same order. The constructor connects the timers but
 * starts none of them. The destructor first silences timers, transcriber and room signals, then
 * lets the room finish its disconnect alone.
 */
#include "features/meet/room/meet_room_internal.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/json_variant.h"
#include "core/media/media_part.h"
#include "core/platform/keep_awake.h"
#include "core/platform/phone_services.h"
#include "core/platform/sfu_room.h"
#include "core/prefs.h"
#include "features/meet/meet_api.h"
#include "features/meet/meet_common.h"
#include "features/meet/meet_log.h"
#include "features/meet/room/meet_room_data.h"
#include "features/meet/room/meet_stage_layout.h"
#include "features/meet/room/meet_transcriber.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using velto::core::SfuRoom;
using velto::core::SfuTrackSource;

namespace velto::meet {

using namespace room_detail;

namespace {

// A remote track counts only once it is subscribed, as there is nothing to play or show before
// that. The user's own tracks need no subscription, so for them being unmuted is enough.
bool hasLiveTrack(const core::SfuParticipant &p, SfuTrackSource source)
{
    for (const auto &t : p.tracks)
        if (t.source == source && (p.isLocal || t.subscribed) && !t.muted)
            return true;
    return false;
}

QString qualityName(core::SfuConnectionQuality q)
{
    // There is no default label, so a compiler that warns about switches can point out a newly
    // added enumerator. Unknown, and a value outside the list, both reach the final return.
    switch (q) {
    case core::SfuConnectionQuality::Excellent:
        return u"excellent"_s;
    case core::SfuConnectionQuality::Good:
        return u"good"_s;
    case core::SfuConnectionQuality::Poor:
        return u"poor"_s;
    case core::SfuConnectionQuality::Lost:
        return u"lost"_s;
    case core::SfuConnectionQuality::Unknown:
        break;
    }
    return u"unknown"_s;
}

} // namespace

// The defaults apply only while nothing is stored: a saved "off" wins over a defaultCam of true,
// and the microphone starts on when no choice was ever saved.
MeetMediaPrefs MeetMediaPrefs::load(bool defaultCam)
{
    auto &prefs = core::Prefs::instance();
    return {prefs.boolean(u"meet.last.cam"_s).value_or(defaultCam),
            prefs.boolean(u"meet.last.mic"_s).value_or(true)};
}

// An empty optional leaves the stored value as it was, so one device's choice can be saved without
// touching the other.
void MeetMediaPrefs::save(std::optional<bool> cam, std::optional<bool> mic)
{
    auto &prefs = core::Prefs::instance();
    if (cam)
        prefs.setBool(u"meet.last.cam"_s, *cam);
    if (mic)
        prefs.setBool(u"meet.last.mic"_s, *mic);
}

MeetRoomScreenState::MeetRoomScreenState(QObject *parent)
    : QObject(parent), m_api(MeetApi::instance()), m_j(std::make_unique<Maps>())
{
    auto &clock = core::Clock::instance();
    m_ticker = clock.createTimer();
    m_statusTimer = clock.createTimer();
    m_chatTimer = clock.createTimer();
    m_waitingTimer = clock.createTimer();
    m_retryTimer = clock.createTimer();
    m_rejoinTimer = clock.createTimer();
    m_stallTimer = clock.createTimer();
    m_chatSoonTimer = clock.createTimer();
    m_txStartTimer = clock.createTimer();
    // State may have changed between starting the timer and its timeout, so the conditions are
    // checked again here. Transcription must still be wanted, and the server must still leave it
    // to the device.
    QObject::connect(m_txStartTimer.get(), &core::ClockTimer::timeout, this, [this] {
        if (m_phase == u"connected"_s && localAllowed() && m_transcribeOn)
            startTranscriber(true);
    });
    // Without a media part the output list stays empty until setOutputs fills it.
    if (const core::media::Part *media = core::media::part())
        m_outputs = media->audioOutputs();
    QObject::connect(m_ticker.get(), &core::ClockTimer::timeout, this, [this] { tick(); });
    QObject::connect(m_statusTimer.get(), &core::ClockTimer::timeout, this, [this] {
        loadRecording();
        loadTranscription();
    });
    QObject::connect(m_chatTimer.get(), &core::ClockTimer::timeout, this, [this] { loadChat(); });
    QObject::connect(m_waitingTimer.get(), &core::ClockTimer::timeout, this,
                     [this] { loadWaiting(); });
    QObject::connect(m_chatSoonTimer.get(), &core::ClockTimer::timeout, this,
                     [this] { loadChat(); });
    // One timer serves two kinds of waiting, told apart by the phase: "ended" repeats the
    // admission quietly, while "prejoin" repeats the join with the choices made earlier. enterTask
    // takes the preferences by value, so the running task keeps its own copy if m_joinPrefs
    // changes. In another phase the timeout does nothing.
    QObject::connect(m_retryTimer.get(), &core::ClockTimer::timeout, this, [this] {
        if (m_phase == u"ended"_s)
            core::detach(loadTask(true), lcMeet(), "meeting admission retry");
        else if (m_phase == u"prejoin"_s && m_enterWaiting && m_joinPrefs)
            core::detach(enterTask(*m_joinPrefs, true), lcMeet(), "joining after admission");
    });
    QObject::connect(m_rejoinTimer.get(), &core::ClockTimer::timeout, this, [this] {
        if (m_rejoining)
            core::detach(rejoinTask(), lcMeet(), "joining the room again");
    });
    // Acts only while the same outage lasts: a room that recovered, a rejoin already running, a
    // phase other than "connected" or a missing room makes the timeout void.
    QObject::connect(m_stallTimer.get(), &core::ClockTimer::timeout, this, [this] {
        if (!m_reconnecting || m_rejoining || m_phase != u"connected"_s || !m_room)
            return;
        // The room did not get its connection back by itself: it is left and joined again.
        QObject::disconnect(m_room.get(), nullptr, this, nullptr);
        // The signals were cut first, so the events caused by this deliberate disconnect do not
        // come back to this object as another lost connection.
        core::detach(m_room->disconnectFrom(), lcMeet(), "leaving a stalled room");
        startRejoin();
    });
}

MeetRoomScreenState::~MeetRoomScreenState()
{
    // Timers and transcriber stop before anything else, so that none of their callbacks meets a
    // session that is half torn down.
    stopTimers();
    disposeTranscriber();
    if (m_room) {
        QObject::disconnect(m_room.get(), nullptr, this, nullptr);
        // The disconnect finishes on its own; the room object goes once it has.
        auto *room = m_room.release();
        // The room is passed as a parameter, not captured: a parameter is copied into the
        // coroutine's frame, whereas a capture would be gone with the temporary lambda at the
        // first suspension. The task does not touch this object, which is destroyed before the
        // disconnect ends.
        core::detach(
            [](SfuRoom *r) -> QCoro::Task<> {
                co_await r->disconnectFrom();
                r->deleteLater();
            }(room),
            lcMeet(), "leaving the meeting room");
    }
    // These three belong to the whole app and outlive this object, so they are reset even when no
    // room was ever joined.
    core::KeepAwake::instance().setOn(false);
    core::detach(core::Pip::instance().setAuto(false), lcMeet(), "picture-in-picture");
    core::detach(core::Fgs::stop(), lcMeet(), "foreground service");
}

QVariantMap MeetRoomScreenState::meeting() const
{
    return core::toVariant(m_j->meeting).toMap();
}

QString MeetRoomScreenState::defaultName() const
{
    return m_j->joinInfo ? text(*m_j->joinInfo, "name") : QString();
}

bool MeetRoomScreenState::isModerator() const
{
    return m_j->joinInfo && meetIsModeratorRole(text(*m_j->joinInfo, "role"));
}

// The name in the join answer comes first, then the one the room knows, then a fixed word, so the
// result is never empty.
QString MeetRoomScreenState::myName() const
{
    if (m_j->joinInfo && !text(*m_j->joinInfo, "name").isEmpty())
        return text(*m_j->joinInfo, "name");
    if (m_room && !m_room->localParticipant().name.isEmpty())
        return m_room->localParticipant().name;
    return u"Anda"_s;
}

QString MeetRoomScreenState::myIdentity() const
{
    return m_room ? m_room->localParticipant().identity : QString();
}

int MeetRoomScreenState::waitingCount() const
{
    return int(m_j->waitingGuests.size());
}

QVariantMap MeetRoomScreenState::newGuest() const
{
    return m_j->newGuest ? core::toVariant(*m_j->newGuest).toMap() : QVariantMap();
}

QVariantMap MeetRoomScreenState::mediaRequest() const
{
    return m_j->mediaRequest ? core::toVariant(*m_j->mediaRequest).toMap() : QVariantMap();
}

QVariantList MeetRoomScreenState::hands() const
{
    QVariantList list;
    for (const auto &[identity, name] : m_hands)
        list.append(QVariantMap{{u"identity"_s, identity}, {u"name"_s, name}});
    return list;
}

// The identity is empty without a room, and the check keeps that from matching a hand stored under
// an empty identity.
bool MeetRoomScreenState::onlyMyHand() const
{
    const QString me = myIdentity();
    return m_hands.size() == 1 && !me.isEmpty() && m_hands.front().first == me;
}

// Names one person and counts the rest, preferring somebody other than the user. If the user is
// Sari and the hands are Sari, Budi and Ani, the loop passes over Sari and the title is "Budi
// mengangkat tangan · +2". If no other name is found, the first hand's name stays.
QString MeetRoomScreenState::handTitle() const
{
    if (m_hands.empty())
        return {};
    if (onlyMyHand())
        return u"Tangan Anda terangkat"_s;
    const QString me = myIdentity();
    const bool mineUp = std::any_of(m_hands.begin(), m_hands.end(),
                                    [&](const auto &h) { return !me.isEmpty() && h.first == me; });
    QString shown = m_hands.front().second;
    // The first other person; someone who only shares the user's name still counts.
    for (const auto &[identity, name] : m_hands) {
        if (name != myName() || !mineUp) {
            shown = name;
            break;
        }
    }
    QString title = shown + u" mengangkat tangan"_s;
    if (m_hands.size() >= 2)
        title += u" · +"_s + QString::number(m_hands.size() - 1);
    return title;
}

QVariantList MeetRoomScreenState::reactions() const
{
    QVariantList list;
    // Only the first eight entries are shown; later ones appear when earlier ones have been
    // removed. An entry's key changes with its place: a time of 5 ms gives "5000-1" in the second
    // place and "5000-0" in the first.
    for (std::size_t i = 0; i < m_reactions.size() && i < 8; ++i) {
        const auto &r = m_reactions[i];
        // A new key when the entry moves up a place, so it starts again in its new lane.
        const QString key =
            QString::number(r.time.toMSecsSinceEpoch() * 1000) + u'-' + QString::number(i);
        list.append(QVariantMap{{u"emoji"_s, r.emoji}, {u"name"_s, r.name}, {u"key"_s, key}});
    }
    return list;
}

QVariantList MeetRoomScreenState::captionLines() const
{
    QVariantList lines;
    for (const auto &c : m_captions)
        lines.append(QVariantMap{{u"name"_s, c.name}, {u"text"_s, c.text}});
    if (m_interim)
        lines.append(QVariantMap{{u"name"_s, myName()}, {u"text"_s, *m_interim + u"…"_s}});
    // The interim line counts towards the limit of three, so with three finished captions and one
    // interim line the oldest caption is dropped.
    while (lines.size() > 3)
        lines.removeFirst();
    return lines;
}

QVariantList MeetRoomScreenState::participants() const
{
    QVariantList list;
    if (!m_room)
        return list;
    const auto local = m_room->localParticipant();
    // Without a local identity the list stays empty, even if remote participants are already
    // known.
    if (local.identity.isEmpty())
        return list;
    QList<core::SfuParticipant> all{local};
    all.append(m_room->remoteParticipants());
    for (const auto &p : all) {
        QString name = p.name;
        if (p.isLocal)
            name = (name.isEmpty() ? myName() : name) + u" (Anda)"_s;
        else if (name.isEmpty())
            name = p.identity;
        const bool micOn = hasLiveTrack(p, SfuTrackSource::Microphone);
        const auto hand = std::find_if(m_hands.begin(), m_hands.end(),
                                       [&](const auto &h) { return h.first == p.identity; });
        // The user's own flag counts as well, so the tile shows the hand even when m_hands has no
        // entry for it.
        const bool handUp = hand != m_hands.end() || (p.isLocal && m_handRaised);
        list.append(QVariantMap{
            {u"identity"_s, p.identity},
            {u"name"_s, name},
            {u"initials"_s, meetInitials(p.name.isEmpty() ? p.identity : p.name)},
            {u"color"_s, meetAvatarColor(p.identity)},
            {u"local"_s, p.isLocal},
            {u"speaking"_s, p.speaking && micOn},
            {u"micOn"_s, micOn},
            {u"quality"_s, qualityName(p.quality)},
            {u"camera"_s, hasLiveTrack(p, SfuTrackSource::Camera)},
            {u"screen"_s, hasLiveTrack(p, SfuTrackSource::ScreenShare)},
            {u"moderator"_s, meetIsModeratorRole(meetRoleOf(p.metadata))},
            {u"role"_s, meetRoleOf(p.metadata)},
            {u"hand"_s, handUp},
            {u"pinned"_s, p.identity == m_pinned || p.identity == m_spotlight},
        });
    }
    return list;
}

QVariantMap MeetRoomScreenState::arrangement() const
{
    std::vector<MeetStageEntry> entries;
    for (const auto &v : participants()) {
        const auto m = v.toMap();
        entries.push_back({m.value(u"identity"_s).toString(), m.value(u"screen"_s).toBool()});
    }
    // The user's own pin wins over the spotlight. The names below are picked by the enum's number,
    // so their order must match the enum's, and a new kind needs a name here.
    const auto a = meetArrangement(entries, m_pinned ? m_pinned : m_spotlight);
    static const QStringList kinds{u"grid"_s, u"duo"_s, u"stage"_s};
    return {{u"kind"_s, kinds.at(int(a.kind))}, {u"main"_s, a.main}, {u"screen"_s, a.screen}};
}

QVariantMap MeetRoomScreenState::grid(int n, qreal width, qreal height)
{
    const auto g = meetGridMetrics(n, width, height);
    return {{u"columns"_s, g.columns},     {u"rows"_s, g.rows},
            {u"scrolling"_s, g.scrolling}, {u"small"_s, g.small},
            {u"cellWidth"_s, g.cellWidth}, {u"cellHeight"_s, g.cellHeight}};
}

QVariantList MeetRoomScreenState::chatMessages() const
{
    QVariantList list;
    const QString me = myIdentity();
    for (const auto &m : m_j->chatMessages) {
        QVariantMap item = core::toVariant(m).toMap();
        const QString recipient = text(m, "recipientIdentity");
        // Without an identity no message is marked as the user's own, not even one whose sender is
        // empty.
        item[u"mine"_s] = !me.isEmpty() && text(m, "senderIdentity") == me;
        item[u"private"_s] = !recipient.isEmpty();
        const QDateTime at = QDateTime::fromString(text(m, "createdAt"), Qt::ISODateWithMs);
        item[u"time"_s] = at.isValid() ? at.toLocalTime().toString(u"HH:mm"_s) : QString();
        list.append(item);
    }
    return list;
}

void MeetRoomScreenState::setChatOpen(bool open)
{
    // Opening and closing both clear the count, also when the sheet never told of its opening.
    const bool opening = open && !m_chatOpen;
    // The transition is worked out above, before this assignment overwrites the old value; setting
    // true twice therefore loads the chat once.
    m_chatOpen = open;
    m_unread = 0;
    if (opening)
        loadChat();
    refresh();
}

// Hours appear only from 3600 seconds on and are not padded: 59 gives "00:59" and 3725 gives
// "1:02:05".
QString MeetRoomScreenState::formatElapsed(qint64 seconds)
{
    const auto two = [](qint64 n) { return QString::number(n).rightJustified(2, u'0'); };
    const QString mmss = two(seconds / 60 % 60) + u':' + two(seconds % 60);
    return seconds >= 3600 ? QString::number(seconds / 3600) + u':' + mmss : mmss;
}

// Shows zero until a join is recorded. If the user joined at 10:20 and somebody present joined at
// 10:00, the value at 10:30 is "30:00".
QString MeetRoomScreenState::elapsed() const
{
    if (!m_joinedAt || !m_joinedAtWall.isValid())
        return formatElapsed(0);
    const QDateTime now = core::Clock::instance().now();
    QDateTime start = m_joinedAtWall;
    if (m_room) {
        QList<core::SfuParticipant> all{m_room->localParticipant()};
        all.append(m_room->remoteParticipants());
        for (const auto &p : all) {
            // Someone here since before the user came in started the clock, unless the server's
            // time is more than a day old.
            if (p.joinedAt.isValid() && p.joinedAt < start && p.joinedAt.secsTo(now) / 3600 < 24)
                start = p.joinedAt;
        }
    }
    // A start that lies after the device's current time, as when its clock was set back, gives
    // zero and not a negative time.
    return formatElapsed(std::max<qint64>(0, start.secsTo(now)));
}

} // namespace velto::meet

#include "moc_meet_room_screen_state.cpp"
