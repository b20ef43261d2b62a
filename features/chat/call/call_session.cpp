/*
 * Runs one side of a voice or video call as a chain of coroutines, with m_phase as the state they
 * all consult. An outgoing call captures media, creates the call on the server, builds a peer and
 * publishes an offer; an incoming one reads the record, rings, then accepts, reads the stored
 * offer and publishes an answer. Descriptions travel twice, over the socket for speed and through
 * the server record as a fallback, so the event handler and the poll may both deliver the same
 * answer or status. Ending goes through finish() or endedBeforeOpen(), the screen going away
 * through close(), and all three release the media. Since the session can be closed, ended or
 * destroyed during a wait, coroutines recheck self, m_open, m_phase or m_released before they go
 * on.
 */
#include "features/chat/call/call_session.h"

#include "core/api/api_exception.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/notifications/notifs.h"
#include "core/platform/keep_awake.h"
#include "core/platform/phone_services.h"
#include "features/chat/call/call_video.h"
#include "features/chat/call/ringtones.h"
#include "features/chat/call_coordinator.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_log.h"
#include "features/chat/chat_realtime.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::chat {

using core::Json;

namespace {

// Missing keys, values that are not strings and a map that is not an object all give an empty
// string, so callers treat empty as "absent" and need no type checks of their own.
QString callText(const Json &map, const char *key)
{
    if (!map.is_object())
        return {};
    const auto it = map.find(key);
    return it != map.end() && it->is_string() ? QString::fromStdString(it->get<std::string>())
                                              : QString();
}

// The result points into the map passed in, so it is valid only while that map lives and is not
// reassigned. Null stands for both a missing key and a value of another type.
const Json *callMap(const Json &map, const char *key)
{
    if (!map.is_object())
        return nullptr;
    const auto it = map.find(key);
    return it != map.end() && it->is_object() ? &*it : nullptr;
}

// A description is usable when it is a map that carries its "sdp".
bool callHasSdp(const Json &description)
{
    if (!description.is_object())
        return false;
    const auto sdp = description.find("sdp");
    return sdp != description.end() && sdp->is_string();
}

// As with callMap, the pointer leads into the record. refreshCall() overwrites *m_call, so a
// description needed across a wait has to be copied first, as acceptCall() does with the offer.
const Json *storedDescription(const Json &map, const char *key)
{
    const Json *description = callMap(map, key);
    return description && callHasSdp(*description) ? description : nullptr;
}

// "answered" is not in this list: such a call is still running, perhaps on another device, and
// init() tests for it separately.
bool callIsOver(const QString &status)
{
    return status == u"declined"_s || status == u"ended"_s || status == u"cancelled"_s ||
           status == u"missed"_s;
}

// A failure raised by the session itself reads as "Exception: " and its message.
QString callFailureText(const std::exception &e)
{
    // API failures show their message without a prefix. CallMediaError is tested before the
    // general case so that its own message is used rather than what().
    if (const auto *api = dynamic_cast<const core::ApiException *>(&e))
        return api->message();
    if (const auto *media = dynamic_cast<const CallMediaError *>(&e))
        return u"Exception: "_s + media->message();
    return u"Exception: "_s + QString::fromUtf8(e.what());
}

} // namespace

// Construction has no effect outside the object: no media is opened and no request is sent until
// open() runs. m_call starts as an empty object, so reading it before the first record is valid
// and yields empty fields.
CallSession::CallSession(Inputs inputs, ChatApi &api, ChatRealtime &realtime,
                         CallMediaFactory media, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs)), m_api(api), m_realtime(realtime),
      m_mediaFactory(std::move(media)), m_call(std::make_unique<Json>(Json::object())),
      m_localRenderer(std::make_unique<CallVideoRenderer>()),
      m_remoteRenderer(std::make_unique<CallVideoRenderer>())
{
    m_video = m_inputs.type == u"video"_s;
    m_speakerOn = m_video;
    // Whether a picture is there decides the page's layout (the remote video replaces the
    // avatar).
    connect(m_localRenderer.get(), &CallVideoRenderer::sourceChanged, this, &CallSession::changed);
    connect(m_remoteRenderer.get(), &CallVideoRenderer::sourceChanged, this, &CallSession::changed);
}

// close() returns at once when the session was not opened or is already closed, so destroying it
// after an explicit close() does nothing twice.
CallSession::~CallSession()
{
    close();
}

QString CallSession::statusLine() const
{
    if (m_phase == u"starting"_s)
        return u"Menyiapkan…"_s;
    if (m_phase == u"ringing"_s)
        return u"Memanggil…"_s;
    if (m_phase == u"incoming"_s)
        return callText(*m_call, "type") == u"video"_s ? u"Panggilan video masuk"_s
                                                       : u"Panggilan suara masuk"_s;
    if (m_phase == u"connecting"_s)
        return u"Menyambungkan…"_s;
    if (m_phase == u"connected"_s) {
        // The clock can be set back during a call, hence the floor of 0. Minutes are not folded
        // into hours: 75 seconds give "01:15" and 3725 seconds give "62:05".
        const qint64 seconds =
            m_connectedAt
                ? std::max<qint64>(0, m_connectedAt->secsTo(core::Clock::instance().now()))
                : 0;
        return u"%1:%2"_s.arg(seconds / 60, 2, 10, QLatin1Char('0'))
            .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    }
    return m_endReason.value_or(u"Selesai"_s);
}

// Before a record is read, the direction follows from whether an incoming id was given. Afterwards
// the record decides by comparing its caller with the user's own id, and an unknown own id counts
// as not being the caller.
bool CallSession::isCaller() const
{
    if (!m_haveCall)
        return !m_inputs.incomingCallId.has_value();
    const auto me = m_api.myId();
    if (!me)
        return false;
    // The caller's id is accepted under either spelling of the key; the second is tried when the
    // first gives nothing.
    QString caller = callText(*m_call, "callerId");
    if (caller.isEmpty())
        caller = callText(*m_call, "caller_id");
    return caller == *me;
}

// Repeating the current phase emits nothing. The "ended" phase does not pass through here:
// finish() and endedBeforeOpen() assign it directly, at a chosen point among their other steps.
void CallSession::setPhase(const QString &phase)
{
    if (m_phase == phase)
        return;
    m_phase = phase;
    qCDebug(lcChat) << "call: phase" << phase;
    Q_EMIT changed();
}

void CallSession::open()
{
    // m_opened is not reset by close(), so a session can be opened once in its lifetime. m_open,
    // in contrast, tells whether the screen is there now.
    if (m_opened)
        return;
    m_opened = true;
    m_open = true;
    CallCoordinator::instance().enter(m_inputs.incomingCallId);
    connect(&CallCoordinator::instance(), &CallCoordinator::acceptRequested, this,
            [this](const QString &id) {
                // Accept requests are broadcast for any call, so the id is compared first. The
                // phase test ignores presses that come before the record is read; init() asks the
                // coordinator about those through isAccepted().
                if (m_callId && *m_callId == id && m_phase == u"incoming"_s)
                    accept();
            });
    core::detach(init(), lcChat(), "call start");
}

void CallSession::close()
{
    if (!m_open)
        return;
    // Cleared before anything else so that coroutines resuming later see the session as closed,
    // and so that a repeated close() returns early.
    m_open = false;
    // A call that still runs on the server would ring on or stay open there until the other
    // side gave up: end it whenever this side knows its id and has not seen it end.
    endOnServerIfLive();
    if (m_callId)
        core::Notifs::instance().endIncomingCall(*m_callId);
    m_pollTimer.reset();
    m_ticker.reset();
    m_closeTimer.reset();
    // Without these disconnects, a session that is closed but not yet destroyed would still react
    // to accept requests and socket events.
    disconnect(&CallCoordinator::instance(), nullptr, this, nullptr);
    disconnect(&m_realtime, nullptr, this, nullptr);
    releaseMedia();
    core::KeepAwake::instance().setOn(false);
}

void CallSession::endOnServerIfLive()
{
    // Sends "end" at most once. The phase test means callers have to run this before they set
    // "ended", an order finish() keeps; decline() sets m_endSent beforehand to suppress it.
    if (!m_callId || m_phase == u"ended"_s || m_endSent)
        return;
    m_endSent = true;
    // Detached: it outlives this session, and its failure is of no use to anyone.
    core::detach(m_api.callAction(*m_callId, u"end"_s, nullptr), lcChat(), "call end");
}

QCoro::Task<> CallSession::init()
{
    // The coroutine frame can outlive the object, so after a wait self has to be tested before any
    // member is read. In the check below, !self comes first and short-circuits the member reads.
    QPointer<CallSession> self(this);
    // The user may end the call (or the screen may go) at any wait: an ended call stays ended.
    const auto stopped = [&self, this] { return !self || !m_open || m_phase == u"ended"_s; };
    // isCaller() needs the user's id once a record exists. A failed load is logged and the call
    // goes on.
    if (!m_api.myId()) {
        try {
            co_await m_api.loadMe();
        } catch (const std::exception &e) {
            qCDebug(lcChat) << "call: loading the user failed:" << e.what();
        }
        if (stopped())
            co_return;
    }
    // These steps follow the check above on purpose: close() has already disconnected the socket
    // and switched keep-awake off, and a session closed during the load must not turn them on
    // again.
    connect(&m_realtime, &ChatRealtime::eventReceived, this, &CallSession::onEvent);
    core::KeepAwake::instance().setOn(true);
    if (!m_inputs.incomingCallId) {
        co_await startOutgoing();
        co_return;
    }
    m_callId = m_inputs.incomingCallId;
    // The call's notification stays while the page rings: a press on its answer button may
    // already be on its way, and a notification removed under it takes the press with it.
    // Answering, declining or the end of the call removes it.
    if (m_inputs.accepted) {
        co_await core::Clock::instance().sleep(kAcceptedPause);
        if (stopped())
            co_return;
    }
    co_await refreshCall();
    if (stopped())
        co_return;
    // A second read happens if the first one failed. refreshCall() swallows the error, so
    // m_haveCall staying false is the sign of failure.
    if (!m_haveCall) {
        co_await core::Clock::instance().sleep(kSecondReadPause);
        if (stopped())
            co_return;
        co_await refreshCall();
        if (stopped())
            co_return;
    }
    const QString status = callText(*m_call, "status");
    // A record without a status still counts as ringing. No record after both reads, a finished
    // call and one already answered elsewhere all fall through to endedBeforeOpen().
    if (m_haveCall && !callIsOver(status) && status != u"answered"_s) {
        setPhase(u"incoming"_s);
        startPolling();
        if (!m_inputs.accepted && !CallCoordinator::instance().isAccepted(*m_callId)) {
            // Rings until the user answers (the desktop itself plays no tone).
            Ringtones::ringFor(m_inputs.conversationId);
            co_return;
        }
        accept();
        co_return;
    }
    endedBeforeOpen();
}

QCoro::Task<> CallSession::openMedia()
{
    QPointer<CallSession> self(this);
    // The media object is created once and kept for the session's lifetime; releaseMedia()
    // releases it without destroying it.
    if (!m_media)
        m_media = m_mediaFactory();
    CallMedia *media = m_media.get();
    media->setRenderers(m_localRenderer.get(), m_remoteRenderer.get());
    connect(media, &CallMedia::connectionChanged, this, &CallSession::onConnection);
    // Candidates go out as they are found, with no queue on this side: one that appears while no
    // call id is known is dropped. The outgoing path therefore stores the id before it builds the
    // peer.
    connect(media, &CallMedia::localCandidate, this, [this](const Json &candidate) {
        if (callText(candidate, "candidate").isEmpty() || !m_callId)
            return;
        m_realtime.callSignal(*m_callId, Json{{"type", "ice"}, {"candidate", candidate}});
    });
    // C++ does not allow co_await inside a catch handler, so the camera failure is stored here and
    // the audio retry runs after the handler.
    std::exception_ptr cameraFailure;
    try {
        co_await media->capture(m_video);
    } catch (const std::exception &) {
        // An audio call has nothing to fall back to, so its failure goes on to startOutgoing() or
        // acceptCall(), which end the call with a reason.
        if (!m_video)
            throw;
        cameraFailure = std::current_exception();
    }
    if (!self)
        co_return;
    if (cameraFailure) {
        co_await media->capture(false);
        if (!self)
            co_return;
        m_video = false;
        m_speakerOn = false;
        if (m_open)
            Q_EMIT toast(u"Kamera tidak bisa dibuka — panggilan dilanjutkan tanpa video."_s, true);
    }
    // The user may have pressed mute while capture was still pending; toggleMic() could then have
    // changed just the flag, so it is applied to the media here.
    media->setMicEnabled(m_micOn);
    Q_EMIT changed();
    core::detach(core::Fgs::start(u"Panggilan VeChat"_s,
                                  m_video ? u"Panggilan video sedang berlangsung"_s
                                          : u"Panggilan suara sedang berlangsung"_s,
                                  m_video ? QStringList{u"camera"_s, u"microphone"_s}
                                          : QStringList{u"microphone"_s}),
                 lcChat(), "call foreground service");
}

// Both arguments are taken by value because they must live in the coroutine frame across the wait.
// No member is read after the wait, so no check of self is needed. Without a call id it completes
// without sending.
QCoro::Task<> CallSession::sendAction(QString action, std::shared_ptr<const Json> description)
{
    if (!m_callId)
        co_return;
    const QString id = *m_callId;
    co_await m_api.callAction(id, std::move(action), std::move(description));
}

QCoro::Task<> CallSession::startOutgoing()
{
    QPointer<CallSession> self(this);
    ChatApi &api = m_api; // outlives this session, which may go while the call is created
    try {
        co_await openMedia();
        if (!self || !m_open || m_phase == u"ended"_s)
            co_return;
        const Json reply =
            co_await api.startCall(m_inputs.conversationId, m_video ? u"video"_s : u"audio"_s);
        // This points into reply, which stays in the frame. The id is taken out before the check
        // of self because it is needed even when the session is gone.
        const Json *call = callMap(reply, "call");
        const QString id = call ? callText(*call, "id") : QString();
        if (!self || !m_open || m_phase == u"ended"_s) {
            // The screen went, or the user ended the call, while it was being created: it must
            // not ring on alone, and the ended screen stays ended.
            if (!id.isEmpty())
                core::detach(api.callAction(id, u"end"_s, nullptr), lcChat(), "call end");
            co_return;
        }
        *m_call = call ? *call : Json::object();
        m_haveCall = true;
        if (!id.isEmpty())
            m_callId = id;
        // open() registered an outgoing call without an id; it is entered again now that the
        // server's reply has been read.
        CallCoordinator::instance().enter(m_callId);
        setPhase(u"ringing"_s);
        co_await buildPeer();
        if (!self || !m_media || m_released)
            co_return;
        const Json offer = co_await m_media->createOffer();
        if (!self || m_released)
            co_return;
        // The offer goes over the socket at once and is then stored in the record. Neither waits
        // for gathering, so the other side can start before the full candidate list is known.
        if (m_callId)
            m_realtime.callSignal(*m_callId, Json{{"type", "offer"}, {"description", offer}});
        // Failing here is tolerated because the gathered offer is stored further down. A failure
        // of that later request reaches the outer handler and ends the call.
        try {
            co_await sendAction(u"offer"_s, std::make_shared<const Json>(offer));
        } catch (const std::exception &e) {
            qCDebug(lcChat) << "call: storing the first offer failed:" << e.what();
        }
        if (!self || m_phase == u"ended"_s)
            co_return;
        // Polling starts before the gathering wait of up to 4 seconds, so a decline during that
        // time is noticed even if its socket event is lost.
        startPolling();
        const Json gatheredOffer = co_await gathered();
        if (!self || m_released)
            co_return;
        co_await sendAction(u"offer"_s, std::make_shared<const Json>(gatheredOffer));
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        const auto *api = dynamic_cast<const core::ApiException *>(&e);
        // For status 409 the server's own message is shown alone; other failures get a general
        // prefix.
        QString reason = api && api->status() == 409
                             ? api->message()
                             : u"Tidak bisa memulai panggilan: "_s + callFailureText(e);
        // Whatever failed, a call the server already holds is ended there: left alone it
        // would ring on the other side until the server gives up.
        finish(std::move(reason), m_callId.has_value());
    }
}

// Returns without creating a peer if the session was released during the request, so callers test
// m_released before using one. A failed request throws into the caller's handler.
QCoro::Task<> CallSession::buildPeer()
{
    QPointer<CallSession> self(this);
    const Json config = co_await m_api.callsConfig();
    if (!self || !m_media || m_released)
        co_return;
    Json configuration = Json::object();
    const auto servers = config.is_object() ? config.find("iceServers") : config.end();
    // The fallback applies when the key is missing or null. An empty list from the server is taken
    // as it is.
    if (config.is_object() && servers != config.end() && !servers->is_null()) {
        configuration["iceServers"] = *servers;
    } else {
        // The public STUN server is a setting: VELTO_STUN_SERVER replaces it.
        const QString stun =
            qEnvironmentVariable("VELTO_STUN_SERVER", u"stun:stun.l.google.com:19302"_s);
        configuration["iceServers"] =
            Json::array({Json{{"urls", Json::array({stun.toStdString()})}}});
    }
    configuration["iceCandidatePoolSize"] = 4;
    configuration["bundlePolicy"] = "max-bundle";
    configuration["rtcpMuxPolicy"] = "require";
    configuration["sdpSemantics"] = "unified-plan";
    m_media->createPeer(configuration);
}

// Looks every 50 ms for up to 4000 ms, about 80 times, then returns the description as it stands
// even if gathering is incomplete. A released session gets a null Json, which both callers discard
// by testing m_released first.
QCoro::Task<Json> CallSession::gathered()
{
    QPointer<CallSession> self(this);
    core::Clock &clock = core::Clock::instance();
    // The monotonic clock keeps the limit right when the system time is changed during the wait.
    const qint64 until = clock.monotonicMs() + kGatherWait.count();
    while (self && m_media && !m_released && !m_media->gatheringComplete() &&
           clock.monotonicMs() < until) {
        co_await clock.sleep(std::chrono::milliseconds(50));
    }
    if (!self || !m_media || m_released)
        co_return Json();
    co_return m_media->localDescription();
}

void CallSession::accept()
{
    // m_accepting is not reset, so a session accepts once, however many of the button, the
    // notification and the coordinator ask for it.
    if (m_accepting || m_phase == u"ended"_s)
        return;
    core::detach(acceptCall(), lcChat(), "call accept");
}

QCoro::Task<> CallSession::acceptCall()
{
    QPointer<CallSession> self(this);
    // Besides blocking a second accept, this flag keeps pollTick() and onEvent() from reading the
    // "answered" status caused by this very accept as an answer on another device.
    m_accepting = true;
    Ringtones::stop();
    if (m_callId)
        core::Notifs::instance().endIncomingCall(*m_callId);
    if (m_open)
        setPhase(u"connecting"_s);
    // The type in the record wins over the one the screen was opened with, which serves when the
    // record has none.
    const QString recordType = callText(*m_call, "type");
    m_video = (recordType.isEmpty() ? m_inputs.type : recordType) == u"video"_s;
    m_speakerOn = m_video;
    Q_EMIT changed();
    try {
        co_await openMedia();
        // Ended while the media opened (hung up, or the caller gave up): nothing to accept.
        if (!self || m_phase == u"ended"_s)
            co_return;
        // A 409 is noted here and handled below, since the refresh needs a co_await that a catch
        // handler cannot hold. Other API errors go on to the outer handler.
        bool refused = false;
        try {
            co_await sendAction(u"accept"_s);
        } catch (const core::ApiException &e) {
            if (e.status() != 409)
                throw;
            refused = true;
        }
        if (!self)
            co_return;
        if (refused) {
            co_await refreshCall();
            if (!self)
                co_return;
            // The fresh record tells the two cases apart: "answered" means another device took the
            // call, anything else is shown as a call already over. No "end" is sent, as that could
            // cut off the other device.
            finish(callText(*m_call, "status") == u"answered"_s ? u"Dijawab di perangkat lain."_s
                                                                : u"Panggilan sudah berakhir."_s,
                   false);
            co_return;
        }
        if (!self)
            co_return;
        co_await buildPeer();
        if (!self || m_released)
            co_return;
        std::optional<Json> offer;
        // The caller may not have stored its offer yet. Up to 30 reads with 500 ms after each miss
        // allow about 15 seconds plus the time of the requests.
        for (int read = 0; read < kOfferReads && !offer && m_open; ++read) {
            co_await refreshCall();
            if (!self)
                co_return;
            if (const Json *stored = storedDescription(*m_call, "offer"))
                offer = *stored;
            else
                co_await core::Clock::instance().sleep(kOfferReadPause);
            if (!self)
                co_return;
        }
        if (!m_open || m_released)
            co_return;
        // Thrown inside the try so that a missing offer takes the same way out as other failures:
        // the handler below shows the reason and ends the call on the server.
        if (!offer)
            throw CallMediaError(u"Penawaran panggilan tidak diterima."_s);
        co_await m_media->setRemoteDescription(*offer);
        if (!self || m_released)
            co_return;
        // Set only after the remote description is in place, because WebRTC refuses candidates
        // before that. From here on onEvent() adds them directly, and those queued so far are
        // flushed.
        m_remoteSet = true;
        addPendingCandidates();
        const Json answer = co_await m_media->createAnswer();
        if (!self || m_released)
            co_return;
        // As with the offer, the quick answer goes over the socket and the gathered one into the
        // record, where the caller's poll finds it if the socket message was lost.
        if (m_callId)
            m_realtime.callSignal(*m_callId, Json{{"type", "answer"}, {"description", answer}});
        const Json gatheredAnswer = co_await gathered();
        if (!self || m_released)
            co_return;
        co_await sendAction(u"answer"_s, std::make_shared<const Json>(gatheredAnswer));
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        finish(u"Gagal menerima panggilan: "_s + callFailureText(e), true);
    }
}

void CallSession::decline()
{
    if (m_phase == u"ended"_s)
        return;
    QPointer<CallSession> self(this);
    // The decline closes the call on the server; no "end" follows it.
    m_endSent = true;
    core::detach(sendAction(u"decline"_s), lcChat(), "call decline");
    finish(u"Panggilan ditolak."_s, false);
}

void CallSession::hangUp()
{
    finish(u"Panggilan selesai."_s, true);
}

// A failed read is logged and leaves the previous record untouched. A reply without a call
// replaces it with an empty object, and m_haveCall still becomes true.
QCoro::Task<> CallSession::refreshCall()
{
    if (!m_callId)
        co_return;
    QPointer<CallSession> self(this);
    try {
        const Json reply = co_await m_api.call(*m_callId);
        if (!self)
            co_return;
        const Json *call = callMap(reply, "call");
        *m_call = call ? *call : Json::object();
        m_haveCall = true;
        // The record can switch video on but not off, so an old "audio" record does not undo an
        // upgrade.
        if (callText(*m_call, "type") == u"video"_s && !m_video) {
            m_video = true;
            Q_EMIT changed();
        }
    } catch (const std::exception &e) {
        qCDebug(lcChat) << "call: reading the call failed:" << e.what();
    }
}

void CallSession::startPolling()
{
    // Assigning a new timer destroys any earlier one, so two polls do not run side by side.
    m_pollTimer = core::Clock::instance().createTimer();
    connect(m_pollTimer.get(), &core::ClockTimer::timeout, this, [this] {
        if (m_callId && m_phase != u"ended"_s)
            core::detach(pollTick(), lcChat(), "call poll");
    });
    m_pollTimer->start(kPollInterval, true);
}

QCoro::Task<> CallSession::pollTick()
{
    QPointer<CallSession> self(this);
    co_await refreshCall();
    if (!self || m_phase == u"ended"_s)
        co_return;
    const QString status = callText(*m_call, "status");
    // These endings were read from the server itself, so finish() is told not to send "end" back.
    if (status == u"declined"_s)
        co_return finish(u"Panggilan ditolak."_s, false);
    if (status == u"ended"_s)
        co_return finish(u"Panggilan selesai."_s, false);
    if (status == u"cancelled"_s)
        co_return finish(u"Panggilan dibatalkan."_s, false);
    if (status == u"missed"_s)
        co_return finish(u"Tidak terjawab."_s, false);
    if (!isCaller() && !m_accepting && m_phase == u"incoming"_s && status == u"answered"_s)
        co_return finish(u"Dijawab di perangkat lain."_s, false);
    if (isCaller() && m_media && !m_released && m_media->hasPeer()) {
        // The poll hands over the stored answer again on later ticks; applyAnswer() drops it once
        // the peer is no longer waiting for one.
        if (const Json *answer = storedDescription(*m_call, "answer"))
            co_await applyAnswer(*answer);
    }
}

// The description is a copy because the caller passes a reference into *m_call, which the next
// refresh may overwrite while this coroutine waits.
QCoro::Task<> CallSession::applyAnswer(Json description)
{
    if (!m_media || m_released || !m_media->hasPeer() || !callHasSdp(description))
        co_return;
    if (m_media->signaling() != CallMedia::Signaling::HaveLocalOffer)
        co_return; // already applied (the socket and the poll both bring it)
    QPointer<CallSession> self(this);
    // A stored description may lack its type; it is then taken as "answer".
    Json remote = {
        {"sdp", description["sdp"]},
        {"type", callText(description, "type").isEmpty() ? Json("answer") : description["type"]}};
    co_await m_media->setRemoteDescription(std::move(remote));
    if (!self || m_released)
        co_return;
    m_remoteSet = true;
    addPendingCandidates();
    // Moves on from "ringing" alone, so the answer to a later video upgrade does not push a
    // connected call back to "connecting".
    if (m_open && m_phase == u"ringing"_s)
        setPhase(u"connecting"_s);
}

void CallSession::addPendingCandidates()
{
    // The queue is emptied before the candidates are handed over, so a later flush cannot add them
    // twice. Callers ensure that the media is there and not released.
    auto pending = std::move(m_pendingIce);
    m_pendingIce.clear();
    for (const Json &candidate : pending)
        m_media->addIceCandidate(candidate);
}

void CallSession::onEvent(const Json &event)
{
    if (m_phase == u"ended"_s)
        return;
    const QString kind = callText(event, "event");
    if (kind == u"call-signal"_s) {
        // Signals for another call, or arriving before the peer exists, are dropped. A description
        // lost this way can still be read from the record by acceptCall() or pollTick().
        if (!m_callId || callText(event, "callId") != *m_callId || !m_media || m_released ||
            !m_media->hasPeer()) {
            return;
        }
        const Json *signalMap = callMap(event, "signal");
        const Json signal = signalMap ? *signalMap : Json::object();
        const QString type = callText(signal, "type");
        if (type == u"ice"_s) {
            const Json *candidate = callMap(signal, "candidate");
            if (!candidate)
                return;
            // Rebuilt with just the three fields the media layer is given; a missing one becomes
            // null.
            Json built = {{"candidate", (*candidate).value("candidate", Json())},
                          {"sdpMid", (*candidate).value("sdpMid", Json())},
                          {"sdpMLineIndex", (*candidate).value("sdpMLineIndex", Json())}};
            if (m_remoteSet)
                m_media->addIceCandidate(built);
            else
                m_pendingIce.push_back(std::move(built));
        } else if (type == u"answer"_s) {
            if (const Json *description = callMap(signal, "description"))
                core::detach(applyAnswer(*description), lcChat(), "call answer");
        } else if (type == u"offer"_s) {
            // An offer counts here only once connected, as a renegotiation such as the switch to
            // video. The first offer is read from the record by acceptCall().
            if (m_phase == u"connected"_s && callMap(signal, "description"))
                core::detach(answerRenegotiation(signal), lcChat(), "call renegotiation");
        }
        return;
    }
    if (kind != u"call-status"_s && kind != u"call-ended"_s)
        return;
    const Json *call = callMap(event, "call");
    // The id and the status may stand at the top level or inside "call"; the top level is tried
    // first.
    QString id = callText(event, "callId");
    if (id.isEmpty() && call)
        id = callText(*call, "id");
    if (!m_callId || id != *m_callId)
        return;
    QString status = callText(event, "status");
    if (status.isEmpty() && call)
        status = callText(*call, "status");
    if (call && callText(*call, "type") == u"video"_s && m_open && !m_video) {
        m_video = true;
        Q_EMIT changed();
    }
    if (status == u"answered"_s && !isCaller() && !m_accepting && m_phase == u"incoming"_s)
        return finish(u"Dijawab di perangkat lain."_s, false);
    if (status == u"declined"_s)
        return finish(u"Panggilan ditolak."_s, false);
    if (status == u"missed"_s)
        return finish(u"Tidak terjawab."_s, false);
    if (status == u"ended"_s || status == u"cancelled"_s)
        return finish(u"Panggilan selesai."_s, false);
}

// Relies on onEvent() having checked that "description" is there. The signal is held by value, so
// the iterator into it stays valid across the sends below.
QCoro::Task<> CallSession::answerRenegotiation(Json signal)
{
    QPointer<CallSession> self(this);
    co_await m_media->setRemoteDescription(signal["description"]);
    if (!self || m_released)
        co_return;
    const Json answer = co_await m_media->createAnswer();
    if (!self || m_released)
        co_return;
    const auto mediaType = signal.find("mediaType");
    if (m_callId) {
        // The media type is echoed back, as null when the offer had none.
        m_realtime.callSignal(*m_callId,
                              Json{{"type", "answer"},
                                   {"description", answer},
                                   {"mediaType", mediaType == signal.end() ? Json() : *mediaType}});
    }
    if (mediaType != signal.end() && *mediaType == "video" && m_open) {
        m_video = true;
        m_speakerOn = true;
        Q_EMIT changed();
    }
}

void CallSession::toggleMic()
{
    m_micOn = !m_micOn;
    // Before the media exists only the flag changes; openMedia() applies it once capture is done.
    if (m_media && !m_released)
        m_media->setMicEnabled(m_micOn);
    Q_EMIT changed();
}

void CallSession::toggleSpeaker()
{
    // The desktop has no earpiece: the flag only changes what the screen shows.
    m_speakerOn = !m_speakerOn;
    Q_EMIT changed();
}

void CallSession::toggleCamera()
{
    if (!m_media || m_released)
        return;
    // On a call without video the first press adds a camera instead of flipping the flag.
    // m_cameraOn already starts as true, so toggling it would switch off a camera that is not
    // there.
    if (!m_media->hasVideo()) {
        core::detach(upgradeToVideo(), lcChat(), "call video");
        return;
    }
    m_cameraOn = !m_cameraOn;
    m_media->setCameraEnabled(m_cameraOn);
    Q_EMIT changed();
}

void CallSession::switchCamera()
{
    if (!m_media || m_released || !m_media->hasVideo())
        return;
    if (!m_media->switchCamera()) {
        if (m_open)
            Q_EMIT toast(u"Kamera tidak bisa dialihkan di perangkat ini."_s, true);
        return;
    }
    if (m_open) {
        m_frontCamera = !m_frontCamera;
        Q_EMIT changed();
    }
}

// The camera is added before the offer is created so that the offer describes the video. The
// answer comes back over the socket to applyAnswer(), as it does for the first offer.
QCoro::Task<> CallSession::upgradeToVideo()
{
    QPointer<CallSession> self(this);
    try {
        co_await m_media->addCamera();
        if (!self || m_released)
            co_return;
        try {
            co_await sendAction(u"upgrade"_s);
        } catch (const std::exception &e) {
            // The server's record may not learn of the upgrade, but the media is negotiated with
            // the other side directly, so the offer is still sent.
            qCDebug(lcChat) << "call: the upgrade action failed:" << e.what();
        }
        if (!self || m_released)
            co_return;
        const Json offer = co_await m_media->createOffer();
        if (!self || m_released)
            co_return;
        if (m_callId) {
            m_realtime.callSignal(
                *m_callId, Json{{"type", "offer"}, {"description", offer}, {"mediaType", "video"}});
        }
        if (m_open) {
            m_video = true;
            m_speakerOn = true;
            m_cameraOn = true;
            Q_EMIT changed();
        }
    } catch (const std::exception &e) {
        if (self && m_open)
            Q_EMIT toast(u"Gagal menyalakan video: "_s + callFailureText(e), true);
    }
}

void CallSession::onConnection(CallMedia::Connection state)
{
    if (m_phase == u"ended"_s)
        return;
    if (state == CallMedia::Connection::Connected) {
        // A repeated Connected keeps the first m_connectedAt, so the shown duration does not
        // restart at 00:00.
        if (m_phase == u"connected"_s || !m_open)
            return;
        m_connectedAt = core::Clock::instance().now();
        setPhase(u"connected"_s);
        core::detach(core::Pip::instance().setAuto(true), lcChat(), "call picture-in-picture");
        if (!m_ticker) {
            m_ticker = core::Clock::instance().createTimer();
            // The ticker stores nothing: it emits changed() so that the screen reads statusLine()
            // again, which works out the duration from m_connectedAt.
            connect(m_ticker.get(), &core::ClockTimer::timeout, this, &CallSession::changed);
            m_ticker->start(std::chrono::seconds(1), true);
        }
    } else if (state == CallMedia::Connection::Failed) {
        finish(u"Koneksi terputus."_s, true);
    }
}

// Used when an incoming call cannot be shown as ringing. Unlike finish(), it sends nothing to the
// server and asks the screen to close without a delay.
void CallSession::endedBeforeOpen()
{
    m_pollTimer.reset();
    if (m_callId)
        core::Notifs::instance().endIncomingCall(*m_callId);
    releaseMedia();
    core::KeepAwake::instance().setOn(false);
    if (!m_open)
        return;
    m_phase = u"ended"_s;
    Q_EMIT toast(u"Panggilan sudah berakhir"_s, false);
    Q_EMIT closeRequested();
}

// The first ending wins: a later status event, poll result or button press returns here and cannot
// change the reason shown.
void CallSession::finish(std::optional<QString> reason, bool notify)
{
    if (m_phase == u"ended"_s)
        return;
    // Has to come before m_phase becomes "ended", since endOnServerIfLive() sends nothing after
    // that. A missing reason also counts as a request to notify.
    if (m_callId && (notify || !reason))
        endOnServerIfLive();
    m_pollTimer.reset();
    m_ticker.reset();
    core::detach(core::Pip::instance().setAuto(false), lcChat(), "call picture-in-picture");
    if (m_callId)
        core::Notifs::instance().endIncomingCall(*m_callId);
    releaseMedia();
    core::KeepAwake::instance().setOn(false);
    m_phase = u"ended"_s;
    m_endReason = reason.value_or(u"Panggilan selesai."_s);
    Q_EMIT changed();
    // Without a screen there is nobody to read the reason, so no close timer is started. With one,
    // the reason stays visible for 1600 ms.
    if (!m_open)
        return;
    m_closeTimer = core::Clock::instance().createTimer();
    connect(m_closeTimer.get(), &core::ClockTimer::timeout, this, [this] {
        // close() also resets this timer; the test covers a screen already gone when it fires.
        if (m_open)
            Q_EMIT closeRequested();
    });
    m_closeTimer->start(kCloseDelay);
}

void CallSession::releaseMedia()
{
    if (m_released)
        return;
    // Set before the work below so that a nested call returns early. Suspended coroutines read it
    // after their waits to learn that the media must no longer be used.
    m_released = true;
    Ringtones::stop();
    if (m_media) {
        // Disconnected before release() so that state changes caused by the teardown do not reach
        // onConnection() and end the call as a lost connection.
        disconnect(m_media.get(), nullptr, this, nullptr);
        m_media->release();
        core::detach(core::Fgs::stop(), lcChat(), "call foreground service");
    }
    m_localRenderer->clear();
    m_remoteRenderer->clear();
    // m_callId is still empty if the session closes before init() copies the incoming id, so the
    // id that open() registered is used instead.
    CallCoordinator::instance().leave(m_callId ? m_callId : m_inputs.incomingCallId);
}

} // namespace velto::chat

#include "moc_call_session.cpp"
