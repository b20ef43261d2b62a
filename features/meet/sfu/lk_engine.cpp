/*
 * Runs the client's side of a meeting room session: it opens the signalling socket, builds a
 * sending and a receiving peer once the join answer arrives, and turns the public calls into
 * signalling requests, send branches and data packets. A phase that goes from Idle through
 * Connecting to Connected and Closed decides what a call may do and which event an ending raises.
 * Failures and drops go through fail() or end(), and both tear the session down with close()
 * before the listener hears of it. The participants, the user's own tracks and the map from media
 * ids to tracks live in Impl, where the signalling and media code share them.
 */
#include "features/meet/sfu/lk_engine.h"

#include "features/meet/sfu/lk_engine_impl.h"

#include <QDateTime>
#include <QHostAddress>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrlQuery>
#include <QVideoSink>
#include <QWebSocket>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::meet::sfu {

void LkEngine::Impl::emitEvent(EngineEvent event)
{
    if (listener)
        listener->engineEvent(event);
}

void LkEngine::Impl::emitSimple(Kind kind, const QString &identity, const QString &sid)
{
    EngineEvent e;
    e.kind = kind;
    e.identity = identity;
    e.sid = sid;
    emitEvent(e);
}

// Without a socket the request is dropped silently, so callers such as the ping timer and
// applyEnabled need no check of their own.
void LkEngine::Impl::send(const livekit::SignalRequest &request)
{
    if (!socket)
        return;
    std::string bytes;
    request.SerializeToString(&bytes);
    socket->sendBinaryMessage(QByteArray::fromStdString(bytes));
}

// The phase is read first because close() overwrites it. ConnectFailed goes out only when the
// session was still connecting, so a second failure after the teardown raises nothing.
void LkEngine::Impl::fail(const QString &message)
{
    const bool wasConnecting = phase == Phase::Connecting;
    close();
    if (wasConnecting) {
        EngineEvent e;
        e.kind = Kind::ConnectFailed;
        e.message = message;
        emitEvent(e);
    }
}

// An ending while connecting is reported as ConnectFailed through fail(), and its reason is lost.
// Only an established session raises Disconnected. The event follows close(), so a listener that
// asks isConnected() from its handler gets false.
void LkEngine::Impl::end(SfuDisconnectReason reason)
{
    if (phase == Phase::Connecting) {
        fail(u"Tidak dapat terhubung ke ruang meeting."_s);
        return;
    }
    const bool wasConnected = phase == Phase::Connected;
    close();
    if (wasConnected) {
        EngineEvent e;
        e.kind = Kind::Disconnected;
        e.reason = reason;
        emitEvent(e);
    }
}

// Ends in Closed, not Idle, and connectTo() starts a session only from Idle. The remote
// participants stay in the list, so remoteParticipants() can still be read afterwards, but their
// tracks no longer count as subscribed.
void LkEngine::Impl::close()
{
    phase = Phase::Closed;
    pingTimer.stop();
    connectTimer.stop();
    if (socket) {
        // Cutting the signals first keeps the socket's own closing from running onSocketClosed()
        // again. The socket is freed later because this can run inside one of its signal handlers.
        QObject::disconnect(socket, nullptr, q, nullptr);
        socket->close();
        socket->deleteLater();
        socket = nullptr;
    }
    delete publisher;
    publisher = nullptr;
    delete subscriber;
    subscriber = nullptr;
    receivingMids.clear();
    // Forgetting the own tracks makes microphoneEnabled(), cameraEnabled() and
    // screenShareEnabled() answer false from here on.
    own.clear();
    for (Participant &p : remotes)
        for (Track &t : p.tracks)
            t.subscribed = false;
}

// Takes the server's join answer as the new state of the room, then builds both peers with the ICE
// servers it names. The participants are filled in before the peers start, so whatever the peers
// report finds them known.
void LkEngine::Impl::onJoin(const livekit::JoinResponse &join)
{
    joined = true;
    roomMetadata = text(join.room().metadata());
    local = fromInfo(join.participant());
    local.tracks.clear();
    remotes.clear();
    for (const auto &info : join.other_participants())
        remotes.push_back(fromInfo(info));
    QList<GstPeer::IceServer> servers;
    for (const auto &s : join.ice_servers()) {
        GstPeer::IceServer server;
        for (const auto &u : s.urls())
            server.urls.push_back(text(u));
        server.username = text(s.username());
        server.credential = text(s.credential());
        servers.push_back(server);
    }
    // The server gives the interval in seconds. Zero or a negative value falls back to 5, so the
    // timer then runs every 5000 ms.
    const int interval = join.ping_interval() > 0 ? join.ping_interval() : 5;
    pingTimer.start(interval * 1000);

    GstPeer::Options peerOptions;
    peerOptions.audioSink = config.audioSink;
    peerOptions.loopbackIce = config.loopbackIce;
    // The probe is named uniquely in the process: the canceller finds it by name.
    static int probes = 0;
    echoProbe = u"lkecho"_s + QString::number(++probes);
    // Only the subscriber gets the probe, since it plays the remote sound that the canceller must
    // remove. The name is kept in echoProbe for setMicrophoneEnabled(), whose webrtcdsp has to use
    // the same one.
    GstPeer::Options receiving = peerOptions;
    receiving.echoProbe = echoProbe;
    subscriber = new GstPeer(u"lk-subscriber"_s, receiving, q);
    publisher = new GstPeer(u"lk-publisher"_s, peerOptions, q);
    // The peers are wired before they start, so that no signal raised during the start is missed.
    wirePeer(subscriber, livekit::SUBSCRIBER);
    wirePeer(publisher, livekit::PUBLISHER);
    QString error;
    // If the subscriber fails to start, the publisher is not tried. fail() deletes both peers, so
    // nothing below may run after it.
    if (!subscriber->start(servers, &error) || !publisher->start(servers, &error)) {
        fail(error);
        return;
    }
    // The channels are created before the first negotiation so that its offer already covers them.
    // The reliable one is ordered, the lossy one is not.
    publisher->createDataChannel(kReliable, true);
    publisher->createDataChannel(kLossy, false);
    negotiatePublisher();
}

// In Idle or Closed there is nothing to end, so a late or repeated close signal has no effect.
void LkEngine::Impl::onSocketClosed()
{
    if (phase == Phase::Connecting)
        fail(u"Tidak dapat terhubung ke ruang meeting."_s);
    else if (phase == Phase::Connected)
        end(SfuDisconnectReason::SignalClosed);
}

LkEngine::LkEngine(const core::SfuRoomOptions &options, const EngineConfig &config, QObject *parent)
    : QObject(parent), d(std::make_unique<Impl>())
{
    d->q = this;
    d->options = options;
    d->config = config;
    d->connectTimer.setSingleShot(true);
    QObject::connect(&d->connectTimer, &QTimer::timeout, this,
                     [this] { d->fail(u"Waktu menghubungkan ke ruang meeting habis."_s); });
    QObject::connect(&d->pingTimer, &QTimer::timeout, this, [this] {
        livekit::SignalRequest request;
        // The ping carries the local clock in milliseconds since the epoch.
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        request.set_ping(now);
        d->send(request);
    });
}

LkEngine::~LkEngine()
{
    // The listener is dropped before the teardown, so it gets no event from an engine that is
    // being destroyed.
    d->listener = nullptr;
    d->close();
}

void LkEngine::setListener(EngineListener *listener)
{
    d->listener = listener;
}

// A room address with scheme https and path /meet/ becomes wss with path /meet/rtc. Trailing
// slashes are cut first to avoid a double one, and a query in the given address is replaced by the
// options set here.
QUrl LkEngine::signalUrl(const QString &url)
{
    QUrl result(url.trimmed());
    if (result.scheme() == u"https"_s)
        result.setScheme(u"wss"_s);
    else if (result.scheme() == u"http"_s)
        result.setScheme(u"ws"_s);
    QString path = result.path();
    while (path.endsWith(u'/'))
        path.chop(1);
    result.setPath(path + u"/rtc"_s);
    QUrlQuery query;
    query.addQueryItem(u"auto_subscribe"_s, u"1"_s);
    query.addQueryItem(u"sdk"_s, u"cpp"_s);
    query.addQueryItem(u"version"_s, u"1.0.0"_s);
    query.addQueryItem(u"protocol"_s, QString::number(kProtocolVersion));
    query.addQueryItem(u"adaptive_stream"_s, u"0"_s);
    result.setQuery(query);
    return result;
}

void LkEngine::connectTo(const QString &url, const QString &token)
{
    const QUrl address = signalUrl(url);
    // The token must not cross a network in the clear: plain ws only to this machine.
    const bool secure = address.scheme() == u"wss"_s ||
                        (address.scheme() == u"ws"_s && QHostAddress(address.host()).isLoopback());
    // The host is not looked up here, so plain ws passes only with a numeric loopback address; a
    // host name does not count as one.
    if (d->phase != Impl::Phase::Idle || !address.isValid() || address.host().isEmpty() ||
        !secure) {
        // The failure is queued so that the listener hears of it after this call has returned. The
        // phase must be Connecting by then, or fail() would report nothing.
        QMetaObject::invokeMethod(
            this, [this] { d->fail(u"Alamat ruang meeting tidak valid."_s); },
            Qt::QueuedConnection);
        d->phase = Impl::Phase::Connecting;
        return;
    }
    d->phase = Impl::Phase::Connecting;
    d->socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    d->socket->setMaxAllowedIncomingFrameSize(kMaxSignalMessageBytes);
    d->socket->setMaxAllowedIncomingMessageSize(kMaxSignalMessageBytes);
    QObject::connect(d->socket, &QWebSocket::binaryMessageReceived, this,
                     [this](const QByteArray &bytes) { d->onSignal(bytes); });
    // Both closing signals can come for one drop. The first handler to run closes the session and
    // disconnects the rest, so the drop is reported once.
    QObject::connect(d->socket, &QWebSocket::disconnected, this, [this] { d->onSocketClosed(); });
    // The socket's own close (a message over the limit) is a drop at once.
    QObject::connect(d->socket, &QWebSocket::aboutToClose, this, [this] { d->onSocketClosed(); });
    QNetworkRequest request(address);
    // The token travels in the header, so that it stays out of addresses that get logged.
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    d->connectTimer.start(kConnectTimeoutMs);
    d->socket->open(request);
}

void LkEngine::disconnectFrom()
{
    // The leave request must go out before end(), which drops the socket. The flush pushes it
    // towards the network instead of leaving it in the socket's buffer.
    if (d->socket && d->phase != Impl::Phase::Closed) {
        livekit::SignalRequest request;
        request.mutable_leave()->set_reason(livekit::CLIENT_INITIATED);
        d->send(request);
        d->socket->flush();
    }
    d->end(SfuDisconnectReason::ClientInitiated);
}

bool LkEngine::isConnected() const
{
    return d->phase == Impl::Phase::Connected;
}

core::SfuParticipant LkEngine::localParticipant() const
{
    return d->local.view(true);
}

QList<core::SfuParticipant> LkEngine::remoteParticipants() const
{
    QList<core::SfuParticipant> result;
    for (const Participant &p : d->remotes)
        result.push_back(p.view(false));
    return result;
}

QString LkEngine::roomMetadata() const
{
    return d->roomMetadata;
}

// Returns an empty string on success and otherwise a message for the user, as the camera and
// screen calls do. Switching off keeps the track and mutes it. When a working track exists,
// switching on only unmutes it, and the description built here is not used.
QString LkEngine::setMicrophoneEnabled(bool on)
{
    if (!on) {
        d->applyEnabled(SfuTrackSource::Microphone, false);
        return {};
    }
    const auto &mic = d->options.microphone;
    // A cap is held by the encoder and announced with the codec, so that the receiving side
    // expects no more; Opus takes 6 to 510 kbit/s.
    const int cap =
        d->options.audioMaxBitrate > 0 ? std::clamp(d->options.audioMaxBitrate, 6'000, 510'000) : 0;
    const QString encoderCap = cap > 0 ? u" bitrate=%1"_s.arg(cap) : QString();
    const QString announcedCap = cap > 0 ? u",maxaveragebitrate=(string)%1"_s.arg(cap) : QString();
    // The element names matter: applyEnabled() mutes "vol" and microphoneBitrate() reads "enc".
    // All eight values are filled in by a single arg() call, so a percent sign inside one is not
    // taken for a placeholder. With a cap of 24000, %7 becomes " bitrate=24000" and %8
    // ",maxaveragebitrate=(string)24000".
    const QString description =
        d->config.microphone +
        u" ! audioconvert ! audioresample ! volume name=vol"
        " ! audio/x-raw,format=S16LE,rate=48000,channels=1"
        " ! webrtcdsp probe=\"%5\" echo-cancel=%6 noise-suppression=%1 gain-control=%2"
        " high-pass-filter=%3 ! audioconvert ! opusenc name=enc dtx=%4%7 ! rtpopuspay pt=111"
        " ! capsfilter caps=\"application/x-rtp,media=audio,encoding-name=OPUS,payload=111%8\""_s
            .arg(mic.noiseSuppression ? u"true"_s : u"false"_s,
                 mic.autoGainControl ? u"true"_s : u"false"_s,
                 mic.highPassFilter ? u"true"_s : u"false"_s,
                 d->options.dtx ? u"true"_s : u"false"_s, d->echoProbe,
                 mic.echoCancellation ? u"true"_s : u"false"_s, encoderCap, announcedCap);
    return d->publish(SfuTrackSource::Microphone, description, 0, 0, 0);
}

bool LkEngine::audioPlayed(const QString &identity) const
{
    const Participant *p = d->remoteByIdentity(identity);
    if (!p || !d->subscriber)
        return false;
    // A track counts as played only if its media section already has a receiving branch and is not
    // muted; being announced is not enough.
    for (auto it = d->trackByMid.cbegin(); it != d->trackByMid.cend(); ++it)
        for (const Track &t : p->tracks)
            if (t.sid == it.value() && Impl::isAudio(t.source) &&
                d->receivingMids.contains(it.key()) && !d->subscriber->receivedAudioMuted(it.key()))
                return true;
    return false;
}

int LkEngine::microphoneBitrate() const
{
    if (!d->publisher || !d->own.contains(SfuTrackSource::Microphone))
        return 0;
    // The peer answers -1 when the property cannot be found, which is reported as 0.
    return std::max(0, d->publisher->intBranchProperty(
                           QString::number(int(SfuTrackSource::Microphone)), "enc", "bitrate"));
}

QString LkEngine::setCameraEnabled(bool on, const core::SfuVideoCapture &capture)
{
    if (!on) {
        d->applyEnabled(SfuTrackSource::Camera, false);
        return {};
    }
    return d->publish(SfuTrackSource::Camera,
                      d->videoBranch(d->config.camera, capture, SfuTrackSource::Camera),
                      capture.width, capture.height, capture.maxBitrate);
}

QString LkEngine::setScreenShareEnabled(bool on)
{
    if (!on) {
        d->applyEnabled(SfuTrackSource::ScreenShare, false);
        return {};
    }
    if (d->config.screen.isEmpty())
        return u"Berbagi layar tidak tersedia di sistem ini."_s;
    const core::SfuVideoCapture &capture = d->options.screenShare;
    return d->publish(SfuTrackSource::ScreenShare,
                      d->videoBranch(d->config.screen, capture, SfuTrackSource::ScreenShare),
                      capture.width, capture.height, capture.maxBitrate);
}

bool LkEngine::microphoneEnabled() const
{
    // For a source never published, value() yields a default LocalTrack, whose enabled is false.
    return d->own.value(SfuTrackSource::Microphone).enabled;
}

bool LkEngine::cameraEnabled() const
{
    return d->own.value(SfuTrackSource::Camera).enabled;
}

bool LkEngine::screenShareEnabled() const
{
    return d->own.value(SfuTrackSource::ScreenShare).enabled;
}

QString LkEngine::publishData(const QByteArray &payload, bool reliable,
                              const QStringList &destinations, const QString &topic)
{
    if (d->phase != Impl::Phase::Connected || !d->publisher)
        return u"Belum terhubung ke ruang meeting."_s;
    livekit::DataPacket packet;
    packet.set_kind(reliable ? livekit::DataPacket::RELIABLE : livekit::DataPacket::LOSSY);
    packet.set_participant_identity(d->local.identity.toStdString());
    auto *user = packet.mutable_user();
    // The sender and the destinations are written both on the packet and on the user message
    // inside it, so the two must be kept alike.
    user->set_payload(payload.toStdString());
    user->set_participant_identity(d->local.identity.toStdString());
    for (const QString &identity : destinations) {
        packet.add_destination_identities(identity.toStdString());
        user->add_destination_identities(identity.toStdString());
    }
    if (!topic.isEmpty())
        user->set_topic(topic.toStdString());
    std::string bytes;
    packet.SerializeToString(&bytes);
    if (!d->publisher->sendData(reliable ? kReliable : kLossy, QByteArray::fromStdString(bytes)))
        return u"Pesan tidak terkirim."_s;
    return {};
}

void LkEngine::attachVideo(const QString &identity, SfuTrackSource source, QVideoSink *sink)
{
    if (!sink)
        return;
    // Detaching first means a sink shows one source at a time, and attaching it again does not
    // list it twice.
    detachVideo(sink);
    d->sinks.push_back({sink, identity, source});
    // The last frame is shown at once, so a new view does not stay blank until the next one
    // arrives, which matters for a muted camera or a still screen.
    const QVideoFrame last = d->lastFrame.value(Impl::frameKey(identity, source));
    if (last.isValid())
        sink->setVideoFrame(last);
}

void LkEngine::detachVideo(QVideoSink *sink)
{
    // Entries whose sink has been destroyed are cleared out on the same pass.
    d->sinks.removeIf([sink](const Impl::Attached &a) { return a.sink == sink || !a.sink; });
}

void LkEngine::setAudioOutput(const QString &deviceId)
{
    if (d->subscriber)
        d->subscriber->setAudioDevice(deviceId);
}

void LkEngine::setAudioReceived(const QString &identity, bool on)
{
    Participant *p = d->remoteByIdentity(identity);
    if (!p)
        return;
    if (!on) {
        // The identity is remembered, not just its present tracks, so that audio it publishes
        // later can be held back too.
        d->silenced.insert(identity);
        d->holdBackAudio(*p);
        return;
    }
    // Someone who was not silenced has nothing to resume, so repeated calls send no request.
    if (!d->silenced.remove(identity))
        return;
    QStringList resumed;
    for (const Track &t : std::as_const(p->tracks)) {
        // Only tracks the server was told to hold back are resumed. Taking each out of the set
        // also lets a later silencing hold it back again.
        if (d->unsubscribedSids.remove(t.sid)) {
            resumed.push_back(t.sid);
            d->quietTrack(t.sid, false);
        }
    }
    // Marked subscribed again when the media comes back.
    d->sendSubscription(*p, resumed, true);
}

} // namespace velto::meet::sfu

#include "moc_lk_engine.cpp"
