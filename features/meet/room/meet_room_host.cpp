// What the host can do: recording, muting everyone, ending the meeting, the waiting room and
// actions on single participants.
#include "features/meet/room/meet_room_internal.h"

#include "core/async.h"
#include "core/json_variant.h"
#include "core/platform/meet_chime.h"
#include "core/platform/sfu_room.h"
#include "features/meet/meet_api.h"
#include "features/meet/meet_log.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::meet {

using namespace room_detail;

namespace {

// Builds the message that tells the others about a recording. A start gives
// {"kind":"recording","active":true,"id":"r1","mode":"audio"}, with id left out when unknown; a
// stop carries only kind and active.
Json recordingMessage(bool active, const std::optional<QString> &id, const QString &mode)
{
    Json message{{"kind", "recording"}, {"active", active}};
    if (active) {
        if (id)
            message["id"] = id->toStdString();
        message["mode"] = mode.toStdString();
    }
    return message;
}

} // namespace

void MeetRoomScreenState::loadRecording()
{
    core::detach(loadRecordingTask(), lcMeet(), "recording status");
}

QCoro::Task<> MeetRoomScreenState::loadRecordingTask()
{
    // Guards against the room state being destroyed during the request; self is checked before any
    // member is used again.
    QPointer<MeetRoomScreenState> self(this);
    Json answer;
    try {
        answer = co_await m_api.recordingStatus(m_slug);
    } catch (const std::exception &e) {
        qCInfo(lcMeet) << "recording status unavailable:" << e.what();
        co_return;
    }
    if (!self)
        co_return;
    // An answer in which active is missing or not a boolean counts as not recording.
    setRecording(isTrue(answer, "active"), optionalText(answer, "id"),
                 optionalText(answer, "mode"));
}

// The one place where a recording state is taken over, whether loaded from the service or caused
// by this user. While active, a missing id or mode keeps the value already known, so a sparse
// update does not erase it. Stopping clears the id but keeps the mode.
void MeetRoomScreenState::setRecording(bool active, std::optional<QString> id,
                                       std::optional<QString> mode)
{
    m_recording = active;
    if (active) {
        if (id)
            m_recordingId = id;
        if (mode)
            m_recordingMode = *mode;
    } else {
        m_recordingId.reset();
    }
    // The first state learned makes no toast, because m_recordingSeen is still empty. After that
    // only a change is told: false then true announces the recording, true then true stays quiet.
    if (m_recordingSeen && *m_recordingSeen != active)
        Q_EMIT toast(active ? u"Meeting ini sedang direkam."_s : u"Rekaman dihentikan."_s, false);
    m_recordingSeen = active;
    refresh();
}

void MeetRoomScreenState::loadWaiting()
{
    // Only moderators ask for the waiting list; for the others the call does nothing.
    if (isModerator())
        core::detach(loadWaitingTask(), lcMeet(), "waiting list");
}

QCoro::Task<> MeetRoomScreenState::loadWaitingTask()
{
    QPointer<MeetRoomScreenState> self(this);
    std::vector<Json> guests;
    try {
        guests = co_await m_api.waiting(m_slug);
    } catch (const std::exception &e) {
        qCInfo(lcMeet) << "waiting list unavailable:" << e.what();
        co_return;
    }
    if (!self)
        co_return;
    QSet<QString> ids;
    // Points into guests, so it must be copied before that vector is moved away below. It marks
    // the first guest whose id was not in the previous list.
    const Json *newcomer = nullptr;
    for (const auto &g : guests) {
        const QString id = text(g, "id");
        ids.insert(id);
        if (!newcomer && !m_waitingIds.contains(id))
            newcomer = &g;
    }
    // The first list loaded only fills m_waitingIds, so guests who were already waiting cause no
    // chime. If the ids were {1,2} and the list now holds 1, 2 and 3, guest 3 is announced.
    if (m_waitingLoaded && newcomer) {
        m_j->newGuest = *newcomer;
        core::detach(core::MeetChime::play(), lcMeet(), "waiting chime");
    }
    // The announced guest may have been admitted, denied or gone in the meantime; the announcement
    // goes when the id is no longer in the list.
    if (m_j->newGuest && !ids.contains(text(*m_j->newGuest, "id")))
        m_j->newGuest.reset();
    m_waitingLoaded = true;
    m_waitingIds = ids;
    m_j->waitingGuests = std::move(guests);
    refresh();
}

void MeetRoomScreenState::startRecording(const QString &mode)
{
    // Starting and stopping share m_recordingBusy, so neither can begin while the other is under
    // way. The task runs at once up to its first suspension and sets the flag there, so a quick
    // second click is already dropped.
    if (!m_recordingBusy)
        core::detach(startRecordingTask(mode), lcMeet(), "starting the recording");
}

// mode is taken by value because the coroutine outlives the caller's reference once it suspends.
QCoro::Task<> MeetRoomScreenState::startRecordingTask(QString mode)
{
    QPointer<MeetRoomScreenState> self(this);
    m_recordingBusy = true;
    Q_EMIT changed();
    try {
        const Json answer = co_await m_api.startRecording(m_slug, mode);
        if (!self)
            co_return;
        // An answer without a recording object is read as an empty one: the id is then unknown and
        // the mode is the one asked for.
        const Json rec =
            answer.is_object() && answer.contains("recording") && answer.at("recording").is_object()
                ? answer.at("recording")
                : Json::object();
        const auto id = optionalText(rec, "id");
        const QString chosen = optionalText(rec, "mode").value_or(mode);
        // The starter is not told of its own recording.
        m_recordingSeen = true;
        // Set only after the service has accepted the start, so a refused request leaves the
        // recording state unchanged and ends in the error toast below.
        setRecording(true, id, chosen);
        co_await publish(recordingMessage(true, id, chosen));
        if (!self)
            co_return;
        Q_EMIT toast(mode == u"audio"_s ? u"Rekaman audio hemat dimulai."_s
                                        : u"Rekaman video dimulai."_s,
                     false);
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(msgOf(e), true);
    }
    // Reached after success and failure alike, so an error does not leave the recording controls
    // blocked.
    if (self) {
        m_recordingBusy = false;
        refresh();
    }
}

void MeetRoomScreenState::stopRecording()
{
    if (!m_recordingBusy)
        core::detach(stopRecordingTask(), lcMeet(), "stopping the recording");
}

QCoro::Task<> MeetRoomScreenState::stopRecordingTask()
{
    QPointer<MeetRoomScreenState> self(this);
    m_recordingBusy = true;
    Q_EMIT changed();
    try {
        co_await m_api.stopRecording(m_slug, m_recordingId);
        if (!self)
            co_return;
        // The others are told only after the service has stopped the recording; if that request
        // throws, no message goes out and the local state stays active.
        co_await publish(recordingMessage(false, std::nullopt, {}));
        if (!self)
            co_return;
        setRecording(false, std::nullopt, std::nullopt);
        Q_EMIT toast(u"Rekaman sedang difinalisasi dan dikirim ke VelDrive."_s, false);
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(msgOf(e), true);
    }
    if (self) {
        m_recordingBusy = false;
        refresh();
    }
}

void MeetRoomScreenState::muteAll()
{
    core::detach(muteAllTask(), lcMeet(), "muting everyone");
}

QCoro::Task<> MeetRoomScreenState::muteAllTask()
{
    QPointer<MeetRoomScreenState> self(this);
    try {
        // The service does the muting, so the toast waits for its answer.
        co_await m_api.moderate(m_slug, u"mute_all"_s);
        if (self)
            Q_EMIT toast(u"Semua peserta dibisukan."_s, false);
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(msgOf(e), true);
    }
}

void MeetRoomScreenState::endForAll()
{
    core::detach(endForAllTask(), lcMeet(), "ending the meeting");
}

QCoro::Task<> MeetRoomScreenState::endForAllTask()
{
    QPointer<MeetRoomScreenState> self(this);
    try {
        // The order matters: the service ends the meeting first, then the others are told while
        // this user is still in the room, and leaving comes last. If the service refuses, nothing
        // is published and the user stays.
        co_await m_api.action(m_slug, u"end"_s);
        if (!self)
            co_return;
        co_await publish(kindOnly("meeting-ended"));
        if (!self)
            co_return;
        co_await leaveTask(u"Meeting diakhiri."_s);
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(msgOf(e), true);
    }
}

QVariantList MeetRoomScreenState::waitingGuests() const
{
    QVariantList list;
    for (const auto &g : m_j->waitingGuests)
        list.append(core::toVariant(g));
    return list;
}

void MeetRoomScreenState::decideGuest(const QVariantMap &guest, bool admit)
{
    if (!isModerator())
        return;
    // The task gets its own copies of id and name, as the guest map belongs to the caller.
    core::detach(decideGuestTask(core::variantText(guest, u"id"_s),
                                 guest.value(u"name"_s).toString(), admit),
                 lcMeet(), "deciding on a waiting guest");
}

QCoro::Task<> MeetRoomScreenState::decideGuestTask(QString id, QString name, bool admit)
{
    QPointer<MeetRoomScreenState> self(this);
    const QString who = name.isEmpty() ? u"Tamu"_s : name;
    try {
        co_await m_api.waitingAction(m_slug, id, admit ? u"admit"_s : u"deny"_s);
        if (self)
            Q_EMIT toast(who + (admit ? u" diizinkan masuk."_s : u" ditolak."_s), false);
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(msgOf(e), true);
    }
    if (!self)
        co_return;
    // Runs after a failed decision as well: the announcement is dismissed, and the reload shows
    // whether the guest is still waiting. The id is compared because another guest may have been
    // announced during the request.
    if (m_j->newGuest && text(*m_j->newGuest, "id") == id)
        m_j->newGuest.reset();
    loadWaiting();
    refresh();
}

void MeetRoomScreenState::participantAction(const QString &identity, const QString &action)
{
    if (!m_room)
        return;
    // The participant may have left since the row was drawn; the action is then dropped without a
    // message.
    const auto who = m_room->participant(identity);
    if (!who)
        return;
    const QString name = who->name.isEmpty() ? who->identity : who->name;
    // Handled before the moderator check, so everyone may pin.
    if (action == u"pin"_s) {
        togglePin(identity);
        return;
    }
    if (!isModerator())
        return;
    if (action == u"spotlight"_s) {
        // Choosing the participant already in the spotlight turns it off. The others then receive
        // an empty identity, while m_spotlight itself holds nothing rather than an empty string.
        const QString next = m_spotlight == identity ? QString() : identity;
        m_spotlight = next.isEmpty() ? std::nullopt : std::optional(next);
        // The own view changes at once, without waiting for the message to be sent.
        refresh();
        core::detach(publish(Json{{"kind", "spotlight"}, {"identity", next.toStdString()}}),
                     lcMeet(), "spotlight");
        return;
    }
    // Only these names go on to the service; an unknown action ends here. A new entry also needs
    // its own text in moderateTask(), whose last branch reports a removal.
    static const QStringList moderation{u"mute"_s, u"request_microphone"_s, u"request_camera"_s,
                                        u"promote"_s, u"remove"_s};
    // The user's own row offers no moderation of itself.
    if (!moderation.contains(action) || who->isLocal)
        return;
    core::detach(moderateTask(identity, action, name), lcMeet(), "moderating a participant");
}

QCoro::Task<> MeetRoomScreenState::moderateTask(QString identity, QString action, QString name)
{
    QPointer<MeetRoomScreenState> self(this);
    try {
        co_await m_api.moderate(m_slug, action, identity);
        if (!self)
            co_return;
        QString done;
        if (action == u"mute"_s)
            done = name + u" dibisukan."_s;
        else if (action == u"request_microphone"_s)
            done = u"Permintaan mikrofon dikirim ke "_s + name + u"."_s;
        else if (action == u"request_camera"_s)
            done = u"Permintaan kamera dikirim ke "_s + name + u"."_s;
        else if (action == u"promote"_s)
            done = name + u" kini moderator."_s;
        else
            done = name + u" dikeluarkan."_s;
        // Name and action were passed by value, so the text can still be built if the participant
        // has left the room by now.
        Q_EMIT toast(done, false);
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(msgOf(e), true);
    }
}

} // namespace velto::meet
