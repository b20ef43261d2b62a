// Joining the meeting room: admission, connecting, listening to the room, leaving and the timers
// that run while inside.
#include "features/meet/room/meet_room_internal.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/format/friendly_error.h"
#include "core/platform/keep_awake.h"
#include "core/platform/phone_services.h"
#include "core/platform/sfu_room.h"
#include "core/prefs.h"
#include "core/ui/meet_links.h"
#include "core/usage/usage_tracker.h"
#include "features/meet/meet_api.h"
#include "features/meet/meet_log.h"
#include "features/meet/room/meet_prejoin_state.h"
#include "features/meet/room/meet_transcriber.h"

#include <QPointer>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::Json;
using velto::core::SfuRoom;

namespace velto::meet {

using namespace room_detail;

namespace {

// Shared by the admission and the pre-join wait: 60 timer starts at 5 s each keep asking for about
// 300 s plus the time of the requests, after which the user has to act.
constexpr int kMaxRetries = 60;

constexpr auto kRetryDelay = 5s;

// Checked by tick(), so a reaction goes at the first tick that finds it older than this, not
// exactly on the millisecond.
constexpr qint64 kReactionLifeMs = 3600;

// Compared in whole seconds with "greater than": a caption aged 7999 ms counts as 7 and stays, one
// aged 8000 ms counts as 8 and goes.
constexpr qint64 kCaptionLifeS = 7;

// The waits before each new attempt to join a room whose connection was lost; when the last one
// fails too, the meeting ends for this user (about a minute in all).
constexpr std::chrono::milliseconds kRejoinDelays[] = {1s, 2s, 4s, 8s, 10s, 10s, 10s, 10s};

// How long the room client may try to restore its connection on its own.
constexpr auto kStallLimit = 15s;

// Holds none of the words canRejoin() looks for, so the user may still join again after this end.
const QString kConnectionLost =
    u"Koneksi ke meeting terputus. Ketuk Gabung lagi untuk masuk kembali."_s;

const QString kWaiting =
    u"Menunggu persetujuan moderator… Anda akan masuk otomatis setelah diizinkan."_s;

// loadTask() recognises the wait by the start of this text and enterTask() by the whole of it; a
// new wording has to keep both tests working.
const QString kPending = u"Menunggu persetujuan moderator…"_s;

const QString kNoClient = u"Ruang meeting tidak dapat dibuka di perangkat ini."_s;

// A failure whose text is shown as it stands.
class RoomFailure final : public std::runtime_error
{
public:
    // The text travels as UTF-8 in what() and comes back through msgOf() in the catch blocks, on
    // the same path as a failed request.
    explicit RoomFailure(const QString &text) : std::runtime_error(text.toStdString()) {}
};

// The screen went away while a join was on its way.
struct Abandoned
{};

// A room that never became the session's: no longer heard by listener (when it still exists),
// disconnected, and freed once its own events are over.
QCoro::Task<> dropRoom(std::unique_ptr<SfuRoom> room, QObject *listener)
{
    // Nothing was created yet when the join request itself failed or was refused.
    if (!room)
        co_return;
    // Runs before the first suspension, because listener is a plain pointer that may dangle once
    // the coroutine has waited.
    if (listener)
        QObject::disconnect(room.get(), nullptr, listener, nullptr);
    // The callers await this outside their own try blocks, so a failed disconnect is swallowed
    // here and the room is still freed below.
    try {
        co_await room->disconnectFrom();
    } catch (const std::exception &) {
    }
    room.release()->deleteLater();
}

// Both the status and a non-null token are needed: status "admitted" with token null is treated as
// a refusal, since there would be nothing to connect with.
bool admitted(const Json &answer)
{
    return text(answer, "status") == u"admitted"_s && answer.is_object() &&
           answer.contains("token") && !answer.at("token").is_null();
}

QString refusal(const Json &answer)
{
    // Pending is looked at first, so an error text sent along with it cannot hide the wait from
    // the retry logic. Without an error, the status itself is shown: "denied" gives "Tidak dapat
    // bergabung (denied)."
    const QString status = text(answer, "status");
    if (status == u"pending"_s)
        return kPending;
    if (const auto error = optionalText(answer, "error"))
        return *error;
    return u"Tidak dapat bergabung ("_s + status + u")."_s;
}

// A connection lost on the way (the network, the server's signalling or media path), as opposed to
// an end the server or this client decided.
bool connectionLost(core::SfuDisconnectReason reason)
{
    using R = core::SfuDisconnectReason;
    switch (reason) {
    case R::Unknown:
    case R::SignalClosed:
    case R::ConnectionTimeout:
    case R::MediaFailure:
    case R::ServerShutdown:
    case R::StateMismatch:
        return true;
    // A reason not listed above ends the session in onDisconnected() instead of starting a rejoin.
    default:
        return false;
    }
}

} // namespace

void MeetRoomScreenState::start(const QVariantMap &args)
{
    // The first arguments stand; a repeated call neither replaces them nor asks for admission
    // twice. Asking again goes through load().
    if (m_started)
        return;
    m_started = true;
    m_slug = args.value(u"slug"_s).toString();
    m_audioOnly = args.value(u"audio"_s).toBool();
    m_direct = args.value(u"direct"_s).toBool();
    m_rememberMedia = args.value(u"remember"_s).toBool();
    m_openInvite = args.value(u"invite"_s).toBool();
    m_inviteNotice = args.value(u"notice"_s).toString();
    // A first guess for the view; startMedia() replaces it with what the camera really did.
    m_camEnabled = !m_audioOnly;
    core::detach(loadTask(false), lcMeet(), "meeting admission");
}

void MeetRoomScreenState::load()
{
    core::detach(loadTask(false), lcMeet(), "meeting admission");
}

// Asks for admission and ends either in admit() or in phase "ended" with an error. A quiet run
// leaves the shown phase, the error and the retry count alone, so the count can reach its limit
// over repeated asks.
QCoro::Task<> MeetRoomScreenState::loadTask(bool quiet)
{
    // Turns null when the screen is destroyed during a suspension. After a co_await it has to be
    // checked before a member is touched; the other coroutines of this class follow the same rule.
    QPointer<MeetRoomScreenState> self(this);
    // The timer is shared with enterTask(), which sets m_enterWaiting when the wait is its own.
    // Stopping it keeps an older wait from asking a second time beside this run.
    m_retryTimer->stop();
    m_enterWaiting = false;
    if (!quiet) {
        m_retries = 0;
        m_phase = u"loading"_s;
        m_error.reset();
        Q_EMIT changed();
    }
    std::optional<QString> failure;
    try {
        // Both asked at once; the meeting record is a nicety, the join answer is the admission.
        auto meetingCall = m_api.meeting(m_slug);
        auto joinCall = m_api.join(m_slug);
        Json meeting = Json::object();
        try {
            meeting = co_await std::move(meetingCall);
        } catch (const std::exception &e) {
            // Not a failure of the admission: admit() then gets an empty object and fills in the
            // slug and the address itself.
            qCInfo(lcMeet) << "meeting record unavailable:" << e.what();
        }
        // No member is used between the two awaits, so the one check after this covers both.
        const Json answer = co_await std::move(joinCall);
        if (!self)
            co_return;
        if (!admitted(answer))
            throw RoomFailure(refusal(answer));
        admit(meeting, answer);
        co_return;
    } catch (const std::exception &e) {
        failure = msgOf(e);
    }
    if (!self)
        co_return;
    // Told by its wording, so a server's own error text with the same beginning is also taken as a
    // wait.
    const bool waiting = failure->startsWith(u"Menunggu persetujuan"_s);
    m_phase = u"ended"_s;
    m_error = waiting ? kWaiting : *failure;
    // The count moves only while waiting, as the left side is tested first. Values 0 to 59 start
    // the timer; at 60 the asking stops and the message stays. The phase is "ended" during the
    // wait as well.
    if (waiting && m_retries++ < kMaxRetries)
        m_retryTimer->start(kRetryDelay);
    Q_EMIT changed();
}

// Stores both answers and shows the pre-join page. A direct opening goes straight on to
// enterTask(), which asks the server to join once more and uses the token of that second answer.
void MeetRoomScreenState::admit(const Json &meeting, const Json &answer)
{
    auto &stored = core::Prefs::instance();
    // Transcription needs an explicit "on" while captions need an explicit "off", so any other
    // stored value means no transcription but visible captions.
    m_transcribeOn = stored.text(u"meet.transcript"_s) == u"on"_s;
    m_captionsOn = stored.text(u"meet.captions"_s) != u"off"_s;
    // Anything but an object is replaced, because the lines below write members by key.
    m_j->meeting = meeting.is_object() ? meeting : Json::object();
    m_j->meeting["slug"] = m_slug.toStdString();
    if (!m_j->meeting.contains("url") || m_j->meeting["url"].is_null())
        m_j->meeting["url"] =
            (u"https://"_s + core::meetHosts().value(0) + u'/' + m_slug).toStdString();
    m_j->joinInfo = answer;
    m_phase = u"prejoin"_s;
    Q_EMIT changed();
    if (m_direct) {
        // With no page to choose on, the microphone starts on and the camera follows the kind of
        // call, unless remembered choices are asked for. Audio-only wins over memory: a remembered
        // camera of true still gives cam false.
        MeetMediaPrefs choice{!m_audioOnly, true};
        if (m_rememberMedia)
            choice = MeetMediaPrefs::load(!m_audioOnly);
        MeetJoinPrefs prefs;
        prefs.mic = choice.mic;
        prefs.cam = choice.cam && !m_audioOnly;
        prefs.name = text(answer, "name");
        core::detach(enterTask(prefs), lcMeet(), "joining the meeting room");
    }
}

// Missing keys mean microphone, camera and speaker on and the front camera. An empty output leaves
// p.output unset, which lets adoptRoom() go by the speaker flag.
void MeetRoomScreenState::enter(const QVariantMap &prefs)
{
    MeetJoinPrefs p;
    p.mic = prefs.value(u"mic"_s, true).toBool();
    p.cam = prefs.value(u"cam"_s, true).toBool();
    p.backCamera = prefs.value(u"back"_s).toBool();
    p.name = prefs.value(u"name"_s).toString();
    p.speaker = prefs.value(u"speaker"_s, true).toBool();
    if (const QString output = prefs.value(u"output"_s).toString(); !output.isEmpty())
        p.output = output;
    core::detach(enterTask(p), lcMeet(), "joining the meeting room");
}

void MeetRoomScreenState::listen(SfuRoom &room)
{
    // Events of a room that is not (or no longer) the session's are dropped: a join still on its
    // way, or a room already replaced, never touches the shown state.
    const QObject *r = &room;
    // The captured r is only compared by address, never read through, so it may outlive the room
    // it pointed to.
    const auto onRefresh = [this, r] {
        if (isCurrent(r))
            refresh();
    };
    QObject::connect(&room, &SfuRoom::disconnected, this, [this, r](core::SfuDisconnectReason why) {
        if (isCurrent(r))
            onDisconnected(int(why));
    });
    QObject::connect(&room, &SfuRoom::reconnecting, this, [this, r] {
        if (!isCurrent(r))
            return;
        // The room client is still repairing the connection by itself. The stall timer bounds that
        // wait and is stopped by reconnected, startRejoin() or stopTimers().
        m_reconnecting = true;
        m_stallTimer->start(kStallLimit);
        refresh();
    });
    QObject::connect(&room, &SfuRoom::reconnected, this, [this, r] {
        if (!isCurrent(r))
            return;
        m_stallTimer->stop();
        m_reconnecting = false;
        refresh();
    });
    QObject::connect(
        &room, &SfuRoom::dataReceived, this,
        [this, r](const QByteArray &payload, const QString &identity, const QString &) {
            if (isCurrent(r))
                onData(payload, identity);
        });
    QObject::connect(&room, &SfuRoom::participantDisconnected, this,
                     [this, r](const QString &identity) {
                         if (!isCurrent(r))
                             return;
                         // Hands and the pin are kept by identity, so they would go on naming
                         // someone who is no longer in the room.
                         std::erase_if(m_hands, [&](const auto &h) { return h.first == identity; });
                         if (m_pinned == identity)
                             m_pinned.reset();
                         refresh();
                     });
    // The loop variable has a single type, so signals listed together must have the same
    // parameters.
    for (const auto signal : {&SfuRoom::participantConnected, &SfuRoom::participantMetadataChanged,
                              &SfuRoom::participantNameChanged})
        QObject::connect(&room, signal, this, onRefresh);
    for (const auto signal :
         {&SfuRoom::trackSubscribed, &SfuRoom::trackUnsubscribed, &SfuRoom::trackMuted,
          &SfuRoom::trackUnmuted, &SfuRoom::trackPublished, &SfuRoom::trackUnpublished})
        QObject::connect(&room, signal, this, onRefresh);
    QObject::connect(&room, &SfuRoom::localTrackPublished, this, onRefresh);
    QObject::connect(&room, &SfuRoom::localTrackUnpublished, this, onRefresh);
    QObject::connect(&room, &SfuRoom::activeSpeakersChanged, this, onRefresh);
    QObject::connect(&room, &SfuRoom::connectionQualityChanged, this, onRefresh);
}

bool MeetRoomScreenState::isCurrent(const QObject *room) const
{
    // The null test matters while m_room is empty, when a null argument would otherwise compare
    // equal.
    return room && room == m_room.get();
}

// Asks to join, connects a new room and opens its media, and hands it to adoptRoom() once all that
// has worked; until then m_room is untouched. With again set, the retry count, the joining flag
// and the shown error carry on from the earlier attempt. The preferences are a copy, as the
// coroutine outlives its caller.
QCoro::Task<> MeetRoomScreenState::enterTask(MeetJoinPrefs prefs, bool again)
{
    QPointer<MeetRoomScreenState> self(this);
    m_retryTimer->stop();
    m_enterWaiting = false;
    // Kept for later: onDisconnected() rejoins only when it is set, and the rejoin takes the name
    // and camera side from it.
    m_joinPrefs = prefs;
    if (!again) {
        m_retries = 0;
        m_joining = true;
        m_error.reset();
        if (m_direct)
            m_phase = u"connecting"_s;
        Q_EMIT changed();
    }
    // The desktop asks no permission for the microphone and camera: both count as granted.
    const QString slug = m_slug;
    std::unique_ptr<SfuRoom> room;
    std::optional<QString> failure;
    bool abandoned = false;
    try {
        const Json answer = co_await m_api.join(slug, prefs.name.trimmed());
        // Thrown rather than returned, so that the way out still passes dropRoom() and the
        // keep-awake release below.
        if (!self)
            throw Abandoned{};
        if (!admitted(answer))
            throw RoomFailure(refusal(answer));
        room = SfuRoom::create();
        if (!room)
            throw RoomFailure(kNoClient);
        // Connected to its signals before it goes online. What they report before adoption is
        // dropped and made up for by the refresh() that ends adoptRoom().
        listen(*room);
        co_await room->connectTo(text(answer, "serverUrl"), text(answer, "token"));
        if (!self)
            throw Abandoned{};
        const MediaFailures failures = co_await startMedia(room.get(), prefs);
        // The move leaves room empty, so ownership is with the session from here on.
        adoptRoom(std::move(room), answer, prefs);
        tellMediaFailures(failures);
        co_return;
    } catch (const Abandoned &) {
        abandoned = true;
    } catch (const std::exception &e) {
        // Only noted here: C++ allows no co_await inside a catch handler, and the room has yet to
        // be disconnected.
        failure = msgOf(e);
    }
    co_await dropRoom(std::move(room), self.data());
    // The screen may also have gone while dropRoom() was waiting, hence the second look at self.
    // No member may be touched on this path.
    if (abandoned || !self) {
        core::KeepAwake::instance().setOn(false);
        co_return;
    }
    m_joining = false;
    // A guest whom a moderator has yet to let in stays on the pre-join page with its choices and
    // enters by itself once admitted, asked again every 5 s like the admission.
    const bool waiting = !m_direct && failure == kPending;
    // Opened direct, a pending answer is not retried: waiting is false and kPending itself becomes
    // the error of an ended phase.
    m_error = waiting ? kWaiting : failure;
    // Otherwise the phase is left alone, so the pre-join page stays and shows the error.
    if (m_direct)
        m_phase = u"ended"_s;
    if (waiting && m_retries++ < kMaxRetries) {
        m_enterWaiting = true;
        m_retryTimer->start(kRetryDelay);
    }
    Q_EMIT changed();
}

// Opens the devices on a room its caller still owns. An SfuError costs the user that device but
// not the meeting; any other exception passes to the caller and fails the attempt.
QCoro::Task<MeetRoomScreenState::MediaFailures> MeetRoomScreenState::startMedia(SfuRoom *room,
                                                                                MeetJoinPrefs prefs)
{
    QPointer<MeetRoomScreenState> self(this);
    MediaFailures failures;
    bool mic = prefs.mic;
    try {
        co_await room->setMicrophoneEnabled(mic);
    } catch (const core::SfuError &e) {
        qCWarning(lcMeet) << "the microphone could not be opened:" << e.what();
        // Reported only if sound was wanted: with prefs.mic false, a failed call changes nothing
        // for the user.
        failures.mic = mic;
        mic = false;
    }
    // The caller catches this and drops the room.
    if (!self)
        throw Abandoned{};
    m_micEnabled = mic;
    m_camEnabled = false;
    if (!prefs.cam)
        co_return failures;
    core::SfuVideoCapture capture;
    capture.facing = prefs.backCamera ? core::SfuCameraFacing::Back : core::SfuCameraFacing::Front;
    bool cam = true;
    try {
        co_await room->setCameraEnabled(true, capture);
    } catch (const core::SfuError &e) {
        qCWarning(lcMeet) << "the camera could not be opened:" << e.what();
        cam = false;
    }
    if (!self)
        throw Abandoned{};
    m_camEnabled = cam;
    co_return failures;
}

// Apart from startMedia() so that the toast comes after the room has been adopted or resumed, and
// not for an attempt that failed later.
void MeetRoomScreenState::tellMediaFailures(MediaFailures failures)
{
    if (failures.mic)
        Q_EMIT toast(u"Izin mikrofon ditolak — Anda bergabung tanpa suara."_s, true);
}

// Makes a connected room the session's own. It has no suspension point, so no other event of this
// thread sees the swap half done.
void MeetRoomScreenState::adoptRoom(std::unique_ptr<SfuRoom> room, const Json &answer,
                                    const MeetJoinPrefs &prefs)
{
    // A chosen device outranks the flag: output "earpiece" gives false even with prefs.speaker
    // true, and no output takes prefs.speaker as it is.
    m_speakerOn = prefs.output ? *prefs.output == u"speaker"_s : prefs.speaker;
    m_outputDevice = prefs.output;
    room->setAudioOutput(prefs.output.value_or(QString()));
    core::KeepAwake::instance().setOn(true);
    // The swap: from here on the rest of the room sees the new session whole.
    if (m_room) {
        // Silenced first, then freed from the event loop, as the old room may still have events on
        // their way.
        QObject::disconnect(m_room.get(), nullptr, this, nullptr);
        m_room.release()->deleteLater();
    }
    m_room = std::move(room);
    m_j->joinInfo = answer;
    m_phase = u"connected"_s;
    m_joining = false;
    m_error.reset();
    core::UsageTracker::instance().step(u"meet_join"_s, u"joined"_s);
    m_joinedAt = nowMs();
    m_joinedAtWall = core::Clock::instance().now();
    startTimers();
    // Keep-awake, picture-in-picture and the foreground service are given back together in
    // releaseSession().
    core::detach(core::Pip::instance().setAuto(true), lcMeet(), "picture-in-picture");
    core::detach(
        core::Fgs::start(u"Velto Meet"_s, u"Meeting sedang berlangsung. Ketuk untuk kembali."_s),
        lcMeet(), "foreground service");
    loadChat();
    loadRecording();
    if (isModerator())
        loadWaiting();
    // A direct join made no choice on the page, so it must not overwrite the stored one. Saved is
    // what was asked for, not what opened: a camera that failed today is still wanted next time.
    if (!m_direct)
        MeetMediaPrefs::save(prefs.cam, prefs.mic);
    loadTranscription();
    // Once per screen, even if the user leaves and joins again.
    if (m_openInvite && !m_inviteShown) {
        m_inviteShown = true;
        Q_EMIT inviteRequested(meeting(), isModerator(), m_inviteNotice);
    }
    refresh();
}

void MeetRoomScreenState::onDisconnected(int reason)
{
    // Ending a session leaves m_room in place, so its late events can still arrive here and must
    // not change the message already shown.
    if (m_phase == u"ended"_s)
        return;
    const auto why = core::SfuDisconnectReason(reason);
    if (m_phase == u"connected"_s && m_joinPrefs && connectionLost(why)) {
        startRejoin();
        return;
    }
    switch (why) {
    case core::SfuDisconnectReason::RoomDeleted:
        // The words "diakhiri" here and "dikeluarkan" below are what canRejoin() searches for;
        // rewording them would offer a rejoin after a final end.
        endSession(u"Meeting diakhiri oleh host."_s);
        break;
    case core::SfuDisconnectReason::ParticipantRemoved:
        endSession(u"Anda dikeluarkan dari meeting."_s);
        break;
    case core::SfuDisconnectReason::ClientInitiated:
        // No error: statusMessage() then says that the user has left.
        endSession(std::nullopt);
        break;
    default:
        endSession(kConnectionLost);
    }
}

void MeetRoomScreenState::endSession(std::optional<QString> error)
{
    qCInfo(lcMeet) << "room session ended:" << error.value_or(QString());
    // A rejoin still waiting on the network compares this number and gives up.
    ++m_session;
    m_rejoining = false;
    m_reconnecting = false;
    stopTimers();
    // Detached, so the ended page does not wait for the platform services to stop.
    core::detach(releaseSession(), lcMeet(), "releasing the meeting session");
    m_phase = u"ended"_s;
    m_error = std::move(error);
    refresh();
}

void MeetRoomScreenState::startRejoin()
{
    qCInfo(lcMeet) << "room connection lost; joining again";
    // What the user had on, read before the lost room forgets its tracks.
    m_restoreScreen = m_screenSharing;
    // Must be set before refresh(), which would otherwise read the microphone and camera state
    // from the lost room and forget what to restore. The phase stays "connected" throughout.
    m_rejoining = true;
    m_reconnecting = true;
    m_rejoinAttempts = 0;
    m_stallTimer->stop();
    m_rejoinTimer->start(kRejoinDelays[0]);
    refresh();
}

// One attempt. Success ends in resumeRoom(), a refusal ends the session, and any other failure
// starts the timer for the next delay or, after the last one, gives up.
QCoro::Task<> MeetRoomScreenState::rejoinTask()
{
    QPointer<MeetRoomScreenState> self(this);
    const int session = m_session;
    // self comes first because the other two tests read members. The session number catches a
    // leave or an end that happened during a wait.
    const auto wanted = [&] { return self && m_session == session && m_rejoining; };
    // Counted at the start, so it also indexes the next delay: after the first failure it is 1 and
    // the wait 2 s, after the seventh it is 7 and the wait 10 s, and after the eighth the table is
    // used up.
    ++m_rejoinAttempts;
    MeetJoinPrefs prefs = m_joinPrefs.value_or(MeetJoinPrefs{});
    // What is on now replaces what was chosen at entry; the name and the camera side stay.
    prefs.mic = m_micEnabled;
    prefs.cam = m_camEnabled;
    const bool screen = m_restoreScreen;
    std::unique_ptr<SfuRoom> room;
    std::optional<QString> refused;
    bool done = false;
    try {
        // The same user joins again: the server hands out a fresh token for the same identity.
        const Json answer = co_await m_api.join(m_slug, prefs.name.trimmed());
        if (!wanted())
            throw Abandoned{};
        if (!admitted(answer)) {
            // An answer from the server is final, "pending" included, whereas an exception merely
            // uses up one attempt.
            refused = refusal(answer);
        } else {
            room = SfuRoom::create();
            if (!room)
                throw RoomFailure(kNoClient);
            listen(*room);
            co_await room->connectTo(text(answer, "serverUrl"), text(answer, "token"));
            if (!wanted())
                throw Abandoned{};
            const MediaFailures failures = co_await startMedia(room.get(), prefs);
            if (screen) {
                try {
                    co_await room->setScreenShareEnabled(true);
                } catch (const core::SfuError &e) {
                    // Costs the share, not the rejoin.
                    qCInfo(lcMeet) << "the screen share did not resume:" << e.what();
                }
            }
            // startMedia() notices only a destroyed screen; a leave or an end during the device
            // and share waits shows up here.
            if (!wanted())
                throw Abandoned{};
            resumeRoom(std::move(room), answer);
            tellMediaFailures(failures);
            done = true;
        }
    } catch (const Abandoned &) {
    } catch (const std::exception &e) {
        qCInfo(lcMeet) << "joining the room again failed:" << e.what();
    }
    if (done)
        co_return;
    co_await dropRoom(std::move(room), self.data());
    if (!wanted())
        co_return;
    if (refused) {
        endSession(refused);
    } else if (m_rejoinAttempts < int(std::size(kRejoinDelays))) {
        m_rejoinTimer->start(kRejoinDelays[m_rejoinAttempts]);
    } else {
        qCInfo(lcMeet) << "the room could not be joined again";
        endSession(kConnectionLost);
    }
}

// Lighter than adoptRoom(): startRejoin() stopped neither the tickers nor the platform services,
// so they and the join time simply carry on.
void MeetRoomScreenState::resumeRoom(std::unique_ptr<SfuRoom> room, const Json &answer)
{
    if (m_room) {
        QObject::disconnect(m_room.get(), nullptr, this, nullptr);
        m_room.release()->deleteLater();
    }
    m_room = std::move(room);
    m_room->setAudioOutput(m_outputDevice.value_or(QString()));
    m_j->joinInfo = answer;
    // Cleared after the swap, so that the refresh() below reads the devices of the new room.
    m_rejoining = false;
    m_reconnecting = false;
    qCInfo(lcMeet) << "room connection restored";
    // What was said and decided meanwhile.
    loadChat();
    loadRecording();
    refresh();
}

void MeetRoomScreenState::leave()
{
    core::detach(leaveTask(std::nullopt), lcMeet(), "leaving the meeting");
}

// Leaves by the user's wish or, with a reason, on a "meeting-ended" message. The session number
// and the timers are dealt with before the first suspension, so no rejoin can slip in during the
// wait.
QCoro::Task<> MeetRoomScreenState::leaveTask(std::optional<QString> reason)
{
    QPointer<MeetRoomScreenState> self(this);
    ++m_session;
    m_rejoining = false;
    m_reconnecting = false;
    stopTimers();
    if (m_room) {
        try {
            co_await m_room->disconnectFrom();
        } catch (const std::exception &) {
        }
        if (!self)
            co_return;
    }
    co_await releaseSession();
    if (!self)
        co_return;
    qCInfo(lcMeet) << "left the meeting room";
    m_phase = u"ended"_s;
    // Set last: disconnecting can itself lead through onDisconnected() to endSession(), which
    // clears the error, and the reason has to win.
    m_error = reason;
    refresh();
}

QCoro::Task<> MeetRoomScreenState::releaseSession()
{
    // The one step that needs this object, done before the first suspension. What follows touches
    // only shared services and so may run on after the screen has gone.
    disposeTranscriber();
    co_await core::Pip::instance().setAuto(false);
    core::KeepAwake::instance().setOn(false);
    try {
        co_await core::Fgs::stop();
    } catch (const std::exception &) {
    }
}

// Rereads the device state from the room and tells the view; event handlers therefore need not
// carry the new state themselves.
void MeetRoomScreenState::refresh()
{
    // A lost room no longer knows what the user had on; the rejoin restores it from what is shown.
    if (m_room && !m_rejoining) {
        const bool mic = m_room->isMicrophoneEnabled();
        if (mic != m_micEnabled)
            m_micEnabled = mic;
        m_camEnabled = m_room->isCameraEnabled();
        m_screenSharing = m_room->isScreenShareEnabled();
    }
    // Follows the flag during a rejoin too, when the room is not asked.
    if (m_transcriber)
        m_transcriber->setMicMuted(!m_micEnabled);
    ++m_revision;
    Q_EMIT changed();
}

void MeetRoomScreenState::startTimers()
{
    m_ticker->start(1s, true);
    m_statusTimer->start(8s, true);
    m_chatTimer->start(10s, true);
    if (isModerator())
        startWaitingPoll();
}

// Includes the one-shot waits for retry, rejoin, stall and chat, so nothing pending acts on a
// session that is over. A new timer used inside the room belongs in this list.
void MeetRoomScreenState::stopTimers()
{
    for (auto *t : {m_ticker.get(), m_statusTimer.get(), m_chatTimer.get(), m_waitingTimer.get(),
                    m_retryTimer.get(), m_rejoinTimer.get(), m_stallTimer.get(),
                    m_chatSoonTimer.get(), m_txStartTimer.get()})
        t->stop();
}

void MeetRoomScreenState::startWaitingPoll()
{
    // Reached from startTimers() and again from becomeModerator(), so an earlier poll is replaced
    // rather than doubled.
    m_waitingTimer->stop();
    m_waitingTimer->start(2200ms, true);
}

void MeetRoomScreenState::tick()
{
    const qint64 now = nowMs();
    std::erase_if(m_reactions, [&](const Reaction &r) { return now - r.at > kReactionLifeMs; });
    std::erase_if(m_captions,
                  [&](const Caption &c) { return (now - c.at) / 1000 > kCaptionLifeS; });
    checkLocalNoAudio(now);
    Q_EMIT changed();
}

// Stays false during a rejoin, since the phase is still "connected" and the lost room is kept
// until its successor arrives.
bool MeetRoomScreenState::backAllowed() const
{
    return m_phase != u"connected"_s || !m_room;
}

// Decided from the wording of the error, server texts included: "Meeting diakhiri oleh host."
// gives false, kConnectionLost gives true.
bool MeetRoomScreenState::canRejoin() const
{
    if (!m_error)
        return true;
    for (const auto *word : {u"diakhiri", u"dikeluarkan", u"dibatalkan", u"selesai"})
        if (m_error->contains(QString::fromUtf16(word)))
            return false;
    return true;
}

QString MeetRoomScreenState::statusMessage() const
{
    if (m_phase == u"loading"_s)
        return u"Menyiapkan ruang…"_s;
    // Covers every phase besides "loading" and "ended", so the text is meant for moments when no
    // page of its own is shown.
    if (m_phase != u"ended"_s)
        return u"Menghubungkan ke meeting…"_s;
    if (!m_error || m_error->isEmpty())
        return u"Anda telah meninggalkan meeting."_s;
    return core::friendlyError(*m_error);
}

} // namespace velto::meet
