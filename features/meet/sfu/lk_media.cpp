// The room client: the pictures that arrive, and the user's own tracks going out.

#include "features/meet/sfu/lk_engine_impl.h"

using namespace Qt::Literals::StringLiterals;

namespace velto::meet::sfu {

// Builds the key under which onFrame() stores a picture and attachVideo() looks it up, so both
// must go through here.
QString LkEngine::Impl::frameKey(const QString &identity, SfuTrackSource source)
{
    return identity + u'/' + QString::number(int(source));
}

// Finds whose picture this is, keeps it as the latest for that person and source, and hands it to
// each sink attached to them.
void LkEngine::Impl::onFrame(const QString &mid, const QVideoFrame &frame)
{
    QString identity;
    SfuTrackSource source = SfuTrackSource::Unknown;
    // The user's own preview comes in under "local:" and the source number, matching the appsink
    // name set in videoBranch(). The prefix is six characters long, so "local:2" gives source 2.
    if (mid.startsWith(u"local:"_s)) {
        identity = local.identity;
        source = SfuTrackSource(mid.mid(6).toInt());
    } else {
        const QString sid = trackByMid.value(mid);
        for (const Participant &p : std::as_const(remotes))
            for (const Track &t : p.tracks)
                if (t.sid == sid) {
                    identity = p.identity;
                    source = t.source;
                }
        // A media id with no known track leaves the identity empty, and the frame is dropped.
        if (identity.isEmpty())
            return;
    }
    const QString key = frameKey(identity, source);
    lastFrame.insert(key, frame);
    // Sinks are held by QPointer and may have been destroyed since they were attached, so the null
    // ones go before the loop dereferences them.
    sinks.removeIf([](const Attached &a) { return a.sink.isNull(); });
    for (const Attached &a : std::as_const(sinks))
        if (a.identity == identity && a.source == source)
            a.sink->setVideoFrame(frame);
}

// Mutes or unmutes a track without removing its branch, so switching back on needs no new track.
// It does nothing for a source that was never published.
void LkEngine::Impl::applyEnabled(SfuTrackSource source, bool on)
{
    auto it = own.find(source);
    if (it == own.end() || !publisher)
        return;
    it->enabled = on;
    const QString key = QString::number(int(source));
    // Sound is silenced at the volume element. Video is stopped at the valve, which sits behind
    // the tee, so the local preview goes on while nothing reaches the encoder.
    if (source == SfuTrackSource::Microphone)
        publisher->setBranchProperty(key, "vol", "mute", !on);
    else
        publisher->setBranchProperty(key, "valve", "drop", !on);
    for (Track &t : local.tracks)
        if (t.source == source)
            t.muted = !on;
    // Until the server has named the track there is no sid to refer to, so neither the server nor
    // the listener is told.
    if (!it->sid.isEmpty()) {
        livekit::SignalRequest request;
        request.mutable_mute()->set_sid(it->sid.toStdString());
        request.mutable_mute()->set_muted(!on);
        send(request);
        emitSimple(on ? Kind::TrackUnmuted : Kind::TrackMuted, local.identity, it->sid);
    }
}

QString LkEngine::Impl::publish(SfuTrackSource source, const QString &description, int width,
                                int height, int bitrate)
{
    if (phase != Phase::Connected || !publisher)
        return u"Belum terhubung ke ruang meeting."_s;
    // A working track is just switched on again. One whose device failed is forgotten and
    // published anew under a fresh client id.
    if (own.contains(source) && !own.value(source).failed) {
        applyEnabled(source, true);
        return {};
    }
    own.remove(source);
    const QString cid = u"TR_local_"_s + QString::number(nextCid++);
    QString error;
    // The branch is built before anything is recorded or sent, so a failure leaves no own track
    // behind and the server hears nothing. The client id doubles as the track id, and the same
    // value goes into the request below.
    if (!publisher->addSendBranch(QString::number(int(source)), description, local.sid + u'|' + cid,
                                  cid, &error))
        return error;
    own.insert(source, LocalTrack{cid, {}, source, true});
    livekit::SignalRequest request;
    auto *add = request.mutable_add_track();
    add->set_cid(cid.toStdString());
    const bool video = source != SfuTrackSource::Microphone;
    add->set_type(video ? livekit::VIDEO : livekit::AUDIO);
    add->set_source(source == SfuTrackSource::Camera        ? livekit::CAMERA
                    : source == SfuTrackSource::ScreenShare ? livekit::SCREEN_SHARE
                                                            : livekit::MICROPHONE);
    add->set_name(source == SfuTrackSource::Camera        ? "camera"
                  : source == SfuTrackSource::ScreenShare ? "screen"
                                                          : "microphone");
    if (video) {
        add->set_width(uint32_t(width));
        add->set_height(uint32_t(height));
        // The single layer has the full size and bit rate of the capture.
        auto *layer = add->add_layers();
        layer->set_quality(livekit::HIGH);
        layer->set_width(uint32_t(width));
        layer->set_height(uint32_t(height));
        layer->set_bitrate(uint32_t(bitrate));
    } else {
        // The request asks for DTX to be disabled, so the option is inverted.
        add->set_disable_dtx(!options.dtx);
        // Redundant audio stays off: the WebRTC element can add it, but it offers it after Opus,
        // without naming Opus as the primary codec, and with forward error correction beside
        // it, which is not the redundant Opus a room negotiates.
        add->set_disable_red(true);
    }
    send(request);
    return {};
}

// Splits the capture at a tee into an encoded branch and a local preview. The preview queue holds
// two buffers and drops old ones, so a slow display does not hold up the encoder. The key frame
// distance equals the frame rate: at 30 fps there are at most 30 frames, about one second, between
// key frames. Payload type 96 appears in both the payloader and the caps and must stay the same in
// both.
QString LkEngine::Impl::videoBranch(const QString &source, const core::SfuVideoCapture &capture,
                                    SfuTrackSource kind) const
{
    return source +
           u" ! videoconvert ! videoscale ! videorate ! video/x-raw,width=%1,height=%2,"
           "framerate=%3/1,pixel-aspect-ratio=1/1 ! tee name=t"
           " t. ! queue ! valve name=valve drop=false"
           " ! vp8enc deadline=1 cpu-used=8 keyframe-max-dist=%3 target-bitrate=%4"
           " ! rtpvp8pay pt=96"
           " ! capsfilter caps=\"application/x-rtp,media=video,encoding-name=VP8,payload=96\""
           " t. ! queue leaky=downstream max-size-buffers=2 ! videoconvert"
           " ! video/x-raw,format=RGBA ! appsink name=\"sink-local:%5\" sync=false"
           " max-buffers=2 drop=true"_s.arg(capture.width)
               .arg(capture.height)
               .arg(capture.fps)
               .arg(capture.maxBitrate)
               .arg(int(kind));
}

} // namespace velto::meet::sfu
