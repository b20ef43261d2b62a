/*
 * Turns a call session into what the call page shows and allows. start() builds the session from
 * the route's inputs through a factory, forwards its signals and opens it; until then the getters
 * answer with defaults. Most getters derive from the session's phase and are read again on
 * changed(). The user's actions check the same rules that show or hide their buttons before they
 * reach the session.
 */
#include "features/chat/call/call_screen_state.h"

#include "core/api_path.h"
#include "core/platform/capture_devices.h"
#include "core/platform/phone_services.h"
#include "features/chat/call/call_media.h"
#include "features/chat/call/call_session.h"
#include "features/chat/call/call_video.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_realtime.h"

#include <QUrlQuery>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::chat {

namespace {

// The first of the keys the record carries, as text: names and ids may arrive as numbers.
std::optional<QString> recordText(const core::Json &record,
                                  std::initializer_list<const char *> keys)
{
    if (!record.is_object())
        return std::nullopt;
    for (const char *key : keys) {
        // A null, an object or an array counts as missing and the next key is tried:
        // {"targetName": null, "target_name": "Ana"} gives "Ana". An empty string counts as found.
        const auto it = record.find(key);
        if (it == record.end() || it->is_null())
            continue;
        if (it->is_string())
            return QString::fromStdString(it->get<std::string>());
        // Comes before the general number check, which integers pass too. As a double, a long id
        // would be shortened to six digits: 12345678 would read "1.23457e+07".
        if (it->is_number_integer())
            return QString::number(it->get<qint64>());
        if (it->is_number())
            return QString::number(it->get<double>());
        if (it->is_boolean())
            return it->get<bool>() ? u"true"_s : u"false"_s;
    }
    return std::nullopt;
}

std::unique_ptr<CallSession> realSession(CallScreenState &state)
{
    CallSession::Inputs inputs{state.conversationId(), state.type(), std::nullopt,
                               state.accepted()};
    // The optional stays unset for an outgoing call, so the session does not get an empty id as if
    // it were a real one.
    if (!state.incomingCallId().isEmpty())
        inputs.incomingCallId = state.incomingCallId();
    // The engine is handed over as a function, so the session decides when the media part is
    // loaded.
    return std::make_unique<CallSession>(std::move(inputs), ChatApi::instance(),
                                         ChatRealtime::instance(),
                                         [] { return CallMedia::createSystem(); });
}

CallScreenState::SessionFactory &defaultFactory()
{
    static CallScreenState::SessionFactory factory;
    return factory;
}

} // namespace

void CallScreenState::setDefaultFactory(SessionFactory factory)
{
    defaultFactory() = std::move(factory);
}

// The default factory is copied here, so replacing it later does not affect pages that already
// exist.
CallScreenState::CallScreenState(QObject *parent)
    : CallScreenState(defaultFactory() ? defaultFactory() : SessionFactory(&realSession), parent)
{}

CallScreenState::CallScreenState(SessionFactory factory, QObject *parent)
    : QObject(parent), m_factory(std::move(factory))
{
    // compact() reads the picture-in-picture state and not the session, so its changes have to be
    // passed on separately.
    connect(&core::Pip::instance(), &core::Pip::activeChanged, this, &CallScreenState::changed);
}

// The session's own clean-up ends a call that is still live on the server.
CallScreenState::~CallScreenState() = default;

QString CallScreenState::location(const QString &conversationId, const QString &type,
                                  const QString &incomingCallId, bool accepted)
{
    QUrlQuery query;
    // Anything other than "video" becomes "audio".
    query.addQueryItem(u"type"_s, type == u"video"_s ? type : u"audio"_s);
    // QUrlQuery takes a value as already encoded, so a "%" in the id would be read as the start of
    // an escape unless it is encoded first. With type "video", incoming id "7" and accepted set,
    // the query is "type=video&incoming=7&accepted=1".
    if (!incomingCallId.isEmpty())
        query.addQueryItem(u"incoming"_s,
                           QString::fromLatin1(QUrl::toPercentEncoding(incomingCallId)));
    if (accepted)
        query.addQueryItem(u"accepted"_s, u"1"_s);
    return core::apiPath({u"chat"_s, conversationId, u"call"_s}) + u"?"_s +
           query.toString(QUrl::FullyEncoded);
}

void CallScreenState::start()
{
    // If the factory returns nothing, m_session stays empty and a later start() tries again.
    if (m_session || !m_factory)
        return;
    m_cameraCount = core::CaptureDevices::instance().cameras().size();
    // The factory reads the inputs from this object, so they must be set by now; later changes to
    // them do not reach the session through here.
    m_session = m_factory(*this);
    if (!m_session)
        return;
    // Connected before open(), so that signals sent while the session opens are not lost.
    connect(m_session.get(), &CallSession::changed, this, &CallScreenState::changed);
    connect(m_session.get(), &CallSession::toast, this, &CallScreenState::toast);
    connect(m_session.get(), &CallSession::closeRequested, this, &CallScreenState::closeRequested);
    m_session->open();
    // The getters switch from their defaults to the session's values, so the page is told even if
    // open() itself reported nothing.
    Q_EMIT changed();
}

QString CallScreenState::phase() const
{
    return m_session ? m_session->phase() : u"starting"_s;
}

QString CallScreenState::status() const
{
    return m_session ? m_session->statusLine() : u"Menyiapkan…"_s;
}

bool CallScreenState::statusLive() const
{
    return phase() != u"connected"_s;
}

QString CallScreenState::peerName() const
{
    if (!m_session || !m_session->hasCallRecord())
        return u"Menghubungkan…"_s;
    const core::Json &record = m_session->callRecord();
    // The page names the other side: the caller sees the target, the called person sees the
    // caller. The record may spell its keys either way.
    const auto name = m_session->isCaller() ? recordText(record, {"targetName", "target_name"})
                                            : recordText(record, {"callerName", "caller_name"});
    return name.value_or(u"Kontak"_s);
}

QString CallScreenState::peerId() const
{
    if (!m_session || !m_session->hasCallRecord())
        return {};
    const core::Json &record = m_session->callRecord();
    return (m_session->isCaller() ? recordText(record, {"targetId", "target_id"})
                                  : recordText(record, {"callerId", "caller_id"}))
        .value_or(QString());
}

QString CallScreenState::peerAvatar() const
{
    const QString id = peerId();
    // An id is only found when there is a session, so m_session needs no check of its own here.
    return id.isEmpty() ? QString() : m_session->api().avatarUrl(id);
}

bool CallScreenState::incomingVideo() const
{
    // A record that is not a JSON object yields no text, and no text does not equal "video".
    return m_session && recordText(m_session->callRecord(), {"type"}) == u"video"_s;
}

bool CallScreenState::showIncomingControls() const
{
    return phase() == u"incoming"_s;
}

bool CallScreenState::showCallControls() const
{
    const QString p = phase();
    // "starting" counts too, so the controls show before the session exists; their actions do
    // nothing until then.
    return p != u"incoming"_s && p != u"ended"_s;
}

bool CallScreenState::micOn() const
{
    return !m_session || m_session->micOn();
}

bool CallScreenState::speakerOn() const
{
    // Before the session exists, a video call is shown with the speaker on and an audio call with
    // it off.
    return m_session ? m_session->speakerOn() : m_type == u"video"_s;
}

bool CallScreenState::video() const
{
    return m_session ? m_session->video() : m_type == u"video"_s;
}

bool CallScreenState::videoEnabled() const
{
    // In an audio call the camera can be turned on only once connected; in a video call the
    // control works in the other phases too.
    return phase() == u"connected"_s || video();
}

bool CallScreenState::cameraShown() const
{
    // Unlike localPreviewShown(), this also needs the camera to be on, so switching it off leaves
    // the preview in place.
    return m_session && m_session->video() && m_session->media() &&
           m_session->media()->hasVideo() && m_session->cameraOn();
}

bool CallScreenState::switchShown() const
{
    // The count is 1 until start() reads it, and a camera plugged in during the call is not
    // counted.
    return showCallControls() && video() && m_cameraCount > 1;
}

QObject *CallScreenState::localRenderer() const
{
    return m_session ? m_session->localRenderer() : nullptr;
}

QObject *CallScreenState::remoteRenderer() const
{
    return m_session ? m_session->remoteRenderer() : nullptr;
}

bool CallScreenState::remoteVideoShown() const
{
    return m_session && m_session->video() && phase() == u"connected"_s &&
           m_session->remoteRenderer()->hasSource();
}

bool CallScreenState::localPreviewShown() const
{
    return m_session && m_session->video() && m_session->media() && m_session->media()->hasVideo();
}

bool CallScreenState::frontCamera() const
{
    return !m_session || m_session->frontCamera();
}

bool CallScreenState::compact() const
{
    return core::Pip::instance().active();
}

bool CallScreenState::ended() const
{
    // Without a session the phase is "starting", so this is false and backAllowed() refuses as
    // well.
    return phase() == u"ended"_s;
}

void CallScreenState::accept()
{
    // The phase is checked again here, so a tap that arrives after the call has left "incoming" is
    // dropped.
    if (m_session && showIncomingControls())
        m_session->accept();
}

void CallScreenState::decline()
{
    if (m_session && showIncomingControls())
        m_session->decline();
}

void CallScreenState::end()
{
    // An incoming call that has not been answered is turned down with decline(); this does nothing
    // in that phase.
    if (m_session && showCallControls())
        m_session->hangUp();
}

void CallScreenState::toggleMic()
{
    if (m_session && showCallControls())
        m_session->toggleMic();
}

void CallScreenState::toggleSpeaker()
{
    if (m_session && showCallControls())
        m_session->toggleSpeaker();
}

void CallScreenState::switchCamera()
{
    if (m_session && switchShown())
        m_session->switchCamera();
}

void CallScreenState::toggleCamera()
{
    // videoEnabled() keeps this from acting on an audio call that is not yet connected.
    if (m_session && showCallControls() && videoEnabled())
        m_session->toggleCamera();
}

} // namespace velto::chat

#include "moc_call_screen_state.cpp"
