// The room client against a stand-in room server on 127.0.0.1: the real signalling, the real
// peer connections (ICE on loopback), test pictures both ways, and data packets both ways.
#include "features/meet/sfu/engine_room.h"
#include "features/meet/sfu/lk_engine.h"
#include "tests/features/meet/sfu/standin_sfu.h"
#include "tests/support/await.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QUrlQuery>
#include <QVideoFrame>
#include <QVideoSink>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using velto::core::SfuConnectionQuality;
using velto::core::SfuDisconnectReason;
using velto::core::SfuError;
using velto::core::SfuRoom;
using velto::core::SfuTrackSource;
using velto::meet::sfu::EngineConfig;
using velto::meet::sfu::LkEngine;
using velto::meet::sfu::test::StandInSfu;
using velto::test::await;

namespace {

// Polls while the event loop runs and returns as soon as the condition holds; false means the time
// ran out. The condition may be evaluated many times, so anything it does must bear repeating.
bool waitUntil(const std::function<bool()> &condition, int ms = 20000)
{
    return QTest::qWaitFor(condition, ms);
}

// Builds a room over the real engine with generated media in place of devices. The caller may pass
// another camera source, for instance one that fails, and may ask for the engine to look at its
// state directly.
std::unique_ptr<SfuRoom>
makeRoom(const QString &camera = u"videotestsrc is-live=true pattern=ball"_s,
         const velto::core::SfuRoomOptions &options = {}, LkEngine **engineOut = nullptr)
{
    EngineConfig config;
    config.microphone = u"audiotestsrc is-live=true wave=sine"_s;
    config.camera = camera;
    config.audioSink = u"fakesink sync=false"_s;
    config.loopbackIce = true;
    auto engine = std::make_unique<LkEngine>(options, config);
    // The pointer is taken before the engine moves into the room. It is borrowed, so it is valid
    // only while that room lives.
    if (engineOut)
        *engineOut = engine.get();
    return velto::meet::sfu::roomOverEngine(std::move(engine));
}

// Small and slow enough to encode quickly in a test. The 320 × 240 size is what later checks
// expect from the announced track and the local preview.
velto::core::SfuVideoCapture smallCamera()
{
    velto::core::SfuVideoCapture capture;
    capture.width = 320;
    capture.height = 240;
    capture.fps = 15;
    capture.maxBitrate = 300'000;
    return capture;
}

// Publishing data waits for the data channel to open, which follows the connection by a moment.
bool publishWhenOpen(SfuRoom &room, const QByteArray &payload)
{
    // An SfuError counts as not open yet and leads to another try. The first success ends the
    // loop, so the payload goes out once, which lets the caller expect exactly one packet.
    return waitUntil([&] {
        try {
            await(room.publishData(payload, true, {}, {}));
            return true;
        } catch (const SfuError &) {
            return false;
        }
    });
}

// Counts the frames that reach a sink and keeps the latest size. The handler holds a pointer to
// this object, so it must stay where it was built; the QVideoSink member already prevents copying.
struct SinkWatch
{
    QVideoSink sink;
    int frames = 0;
    QSize size;
    SinkWatch()
    {
        // The sink is its own context object, so the connection ends with it.
        QObject::connect(&sink, &QVideoSink::videoFrameChanged, &sink,
                         [this](const QVideoFrame &frame) {
                             ++frames;
                             size = frame.size();
                         });
    }
};

TEST(SfuClientTest, JoinsThenCarriesATrackAndADataPacketEachWay)
{
    // Declared before the room in each test, so the room is torn down while the server still
    // exists.
    StandInSfu sfu;
    auto room = makeRoom();
    // The spies are attached before connecting, because the guest's track may be subscribed as
    // soon as the join completes.
    QSignalSpy subscribed(room.get(), &SfuRoom::trackSubscribed);
    QSignalSpy published(room.get(), &SfuRoom::localTrackPublished);
    QSignalSpy received(room.get(), &SfuRoom::dataReceived);
    QSignalSpy ended(room.get(), &SfuRoom::disconnected);

    await(room->connectTo(sfu.url().toString(), u"dewi"_s));
    ASSERT_TRUE(room->isConnected());
    // The token goes in the header, not in the address.
    EXPECT_EQ(sfu.authorizations, QList<QByteArray>{"Bearer dewi"});
    const auto local = room->localParticipant();
    EXPECT_EQ(local.identity, u"dewi"_s);
    EXPECT_EQ(local.name, u"Dewi"_s);
    EXPECT_EQ(local.metadata, uR"({"role":"host"})"_s);
    // This is a snapshot: later checks ask the room again instead of expecting this list to
    // change.
    const auto remotes = room->remoteParticipants();
    ASSERT_EQ(remotes.size(), 1);
    EXPECT_EQ(remotes[0].identity, u"tamu"_s);
    EXPECT_TRUE(remotes[0].joinedAt.isValid());
    ASSERT_NE(remotes[0].track(SfuTrackSource::Camera), nullptr);
    EXPECT_EQ(remotes[0].track(SfuTrackSource::Camera)->sid, u"TR_tamu_cam"_s);

    // The other participant's camera arrives and is shown.
    ASSERT_TRUE(waitUntil([&] { return subscribed.count() > 0; }));
    // The signal carries the participant's identity first and the track's sid second.
    EXPECT_EQ(subscribed[0], (QList<QVariant>{u"tamu"_s, u"TR_tamu_cam"_s}));
    EXPECT_TRUE(room->remoteParticipants()[0].track(SfuTrackSource::Camera)->subscribed);
    SinkWatch remoteView;
    room->attachVideo(u"tamu"_s, SfuTrackSource::Camera, &remoteView.sink);
    // More than two frames show a running stream, not a single picture left standing in the sink.
    ASSERT_TRUE(waitUntil([&] { return remoteView.frames > 2; }));
    EXPECT_EQ(remoteView.size, QSize(320, 240));

    // The user's camera is announced, published and received by the server; the user sees it.
    await(room->setCameraEnabled(true, smallCamera()));
    EXPECT_TRUE(room->isCameraEnabled());
    ASSERT_TRUE(waitUntil([&] { return sfu.addedTracks.size() == 1; }));
    EXPECT_EQ(sfu.addedTracks[0].source(), livekit::CAMERA);
    EXPECT_EQ(sfu.addedTracks[0].type(), livekit::VIDEO);
    EXPECT_EQ(sfu.addedTracks[0].width(), 320u);
    ASSERT_TRUE(waitUntil([&] { return published.count() > 0; }));
    // Kept for the end of the test, where the mute sent to the server must name this same track.
    const QString cameraSid = published[0][0].toString();
    // The sid holds the client's own id for the track, so a match ties the published signal to the
    // track that was announced.
    EXPECT_EQ(cameraSid, QString::fromStdString("TR_pub_" + sfu.addedTracks[0].cid()));
    SinkWatch preview;
    // The same call serves for the user's own picture: the local identity selects the preview
    // instead of a remote stream.
    room->attachVideo(u"dewi"_s, SfuTrackSource::Camera, &preview.sink);
    EXPECT_TRUE(waitUntil([&] { return sfu.framesFromClient > 2; }));
    EXPECT_TRUE(waitUntil([&] { return preview.frames > 0; }));
    EXPECT_EQ(preview.size, QSize(320, 240));

    // One data packet each way; the server's own names nobody.
    ASSERT_TRUE(publishWhenOpen(*room, R"({"kind":"hand","active":true})"));
    ASSERT_TRUE(waitUntil([&] { return sfu.packets.size() == 1; }));
    EXPECT_EQ(sfu.packets[0].kind(), livekit::DataPacket::RELIABLE);
    EXPECT_EQ(sfu.packets[0].user().payload(), R"({"kind":"hand","active":true})");
    EXPECT_EQ(sfu.packets[0].participant_identity(), "dewi");
    // An empty topic is left out of the packet, not sent as an empty string.
    EXPECT_FALSE(sfu.packets[0].user().has_topic());
    // sendData() returns false until the packet can be sent. Waiting for the first true sends it
    // once, and the second packet can then be expected to go straight out.
    ASSERT_TRUE(waitUntil([&] { return sfu.sendData(R"({"kind":"reaction"})", u"tamu"_s); }));
    ASSERT_TRUE(sfu.sendData(R"({"kind":"transcription"})", QString()));
    ASSERT_TRUE(waitUntil([&] { return received.count() == 2; }));
    EXPECT_EQ(received[0],
              (QList<QVariant>{QByteArray(R"({"kind":"reaction"})"), u"tamu"_s, QString()}));
    EXPECT_EQ(received[1],
              (QList<QVariant>{QByteArray(R"({"kind":"transcription"})"), QString(), QString()}));

    // The microphone goes out as Opus with silence suppression and without redundancy.
    await(room->setMicrophoneEnabled(true));
    EXPECT_TRUE(room->isMicrophoneEnabled());
    ASSERT_TRUE(waitUntil([&] { return sfu.addedTracks.size() == 2; }));
    EXPECT_EQ(sfu.addedTracks[1].source(), livekit::MICROPHONE);
    EXPECT_EQ(sfu.addedTracks[1].type(), livekit::AUDIO);
    // These fields are phrased as negatives: disable_dtx false keeps silence suppression on, while
    // disable_red true turns the redundant audio off.
    EXPECT_FALSE(sfu.addedTracks[1].disable_dtx());
    EXPECT_TRUE(sfu.addedTracks[1].disable_red());
    ASSERT_TRUE(waitUntil([&] { return published.count() == 2; }));

    // Switching the camera off mutes the track on the server.
    await(room->setCameraEnabled(false, smallCamera()));
    EXPECT_FALSE(room->isCameraEnabled());
    // The camera's track stays published and is only muted, so the server gets a mute for the
    // known sid.
    ASSERT_TRUE(waitUntil([&] { return sfu.mutes.size() == 1; }));
    EXPECT_EQ(QString::fromStdString(sfu.mutes[0].sid()), cameraSid);
    EXPECT_TRUE(sfu.mutes[0].muted());

    await(room->disconnectFrom());
    EXPECT_FALSE(room->isConnected());
    // The server reads the leave message in its own time, so this is waited for even though the
    // room already counts as disconnected.
    EXPECT_TRUE(waitUntil([&] { return sfu.leaveReceived; }));
    ASSERT_EQ(ended.count(), 1);
    EXPECT_EQ(ended[0][0].value<SfuDisconnectReason>(), SfuDisconnectReason::ClientInitiated);
}

livekit::ParticipantInfo tamu()
{
    livekit::ParticipantInfo info;
    info.set_sid("PA_tamu");
    info.set_identity("tamu");
    info.set_name("Tamu");
    info.set_state(livekit::ParticipantInfo::ACTIVE);
    auto *camera = info.add_tracks();
    camera->set_sid("TR_tamu_cam");
    camera->set_type(livekit::VIDEO);
    camera->set_source(livekit::CAMERA);
    return info;
}

TEST(SfuClientTest, FollowsTheServersNoticesAboutParticipants)
{
    StandInSfu sfu;
    auto room = makeRoom();
    await(room->connectTo(sfu.url().toString(), u"dewi"_s));
    // Created after the connection, so these spies hold only what the notices below cause, not the
    // state received on joining.
    QSignalSpy metadata(room.get(), &SfuRoom::participantMetadataChanged);
    QSignalSpy muted(room.get(), &SfuRoom::trackMuted);
    QSignalSpy joined(room.get(), &SfuRoom::participantConnected);
    QSignalSpy left(room.get(), &SfuRoom::participantDisconnected);
    QSignalSpy speakers(room.get(), &SfuRoom::activeSpeakersChanged);
    QSignalSpy quality(room.get(), &SfuRoom::connectionQualityChanged);

    // One update carries two kinds of news: the guest's changed metadata and muted camera, and a
    // newcomer. Only the newcomer may raise participantConnected.
    livekit::SignalResponse update;
    auto info = tamu();
    info.set_metadata(R"({"role":"moderator"})");
    info.mutable_tracks(0)->set_muted(true);
    *update.mutable_update()->add_participants() = info;
    livekit::ParticipantInfo budi;
    budi.set_sid("PA_budi");
    budi.set_identity("budi");
    budi.set_state(livekit::ParticipantInfo::JOINED);
    *update.mutable_update()->add_participants() = budi;
    sfu.sendSignal(update);
    // The newcomer comes last in the update, so once this signal is in, the checks below can read
    // the guest's changes without waiting.
    ASSERT_TRUE(waitUntil([&] { return joined.count() == 1; }));
    EXPECT_EQ(metadata[0][0].toString(), u"tamu"_s);
    EXPECT_EQ(muted[0], (QList<QVariant>{u"tamu"_s, u"TR_tamu_cam"_s}));
    EXPECT_EQ(joined[0][0].toString(), u"budi"_s);
    auto remotes = room->remoteParticipants();
    ASSERT_EQ(remotes.size(), 2);
    EXPECT_EQ(remotes[0].metadata, uR"({"role":"moderator"})"_s);
    EXPECT_TRUE(remotes[0].track(SfuTrackSource::Camera)->muted);
    EXPECT_EQ(remotes[1].identity, u"budi"_s); // in the order they became known

    livekit::SignalResponse speaking;
    auto *speaker = speaking.mutable_speakers_changed()->add_speakers();
    // The server names speakers by sid, while the room reports them by identity, so PA_budi has to
    // come out as budi.
    speaker->set_sid("PA_budi");
    speaker->set_active(true);
    speaker->set_level(0.5f);
    sfu.sendSignal(speaking);
    livekit::SignalResponse network;
    auto *q = network.mutable_connection_quality()->add_updates();
    q->set_participant_sid("PA_budi");
    q->set_quality(livekit::EXCELLENT);
    sfu.sendSignal(network);
    // Both messages travel over one ordered socket, so the arrival of the second means the speaker
    // change was received before it.
    ASSERT_TRUE(waitUntil([&] { return quality.count() == 1; }));
    EXPECT_EQ(speakers[0][0].toStringList(), QStringList{u"budi"_s});
    EXPECT_EQ(quality[0][1].value<SfuConnectionQuality>(), SfuConnectionQuality::Excellent);
    // Fetched again because the earlier list is a copy and would not show the new speaking and
    // quality values.
    remotes = room->remoteParticipants();
    EXPECT_TRUE(remotes[1].speaking);
    EXPECT_EQ(remotes[1].quality, SfuConnectionQuality::Excellent);

    livekit::SignalResponse gone;
    auto leaving = tamu();
    // A departure comes as an ordinary update whose state is DISCONNECTED, not as a message of its
    // own.
    leaving.set_state(livekit::ParticipantInfo::DISCONNECTED);
    *gone.mutable_update()->add_participants() = leaving;
    sfu.sendSignal(gone);
    ASSERT_TRUE(waitUntil([&] { return left.count() == 1; }));
    EXPECT_EQ(left[0][0].toString(), u"tamu"_s);
    ASSERT_EQ(room->remoteParticipants().size(), 1);
    EXPECT_EQ(room->remoteParticipants()[0].identity, u"budi"_s);
}

// Sets only what the silencing test needs: an id, the audio type, and whether the sound is from a
// microphone or a screen.
livekit::TrackInfo audioTrack(const char *sid, livekit::TrackSource source)
{
    livekit::TrackInfo track;
    track.set_sid(sid);
    track.set_type(livekit::AUDIO);
    track.set_source(source);
    return track;
}

// Turns protobuf strings into a list that can be compared and sorted, keeping the server's order.
QStringList sidsOf(const google::protobuf::RepeatedPtrField<std::string> &sids)
{
    QStringList result;
    for (const std::string &sid : sids)
        result.push_back(QString::fromStdString(sid));
    return result;
}

// Silencing one member asks the server to hold back that member's sound and nothing else, keeps
// holding back what they publish later, and leaves anyone the room does not have alone.
TEST(SfuClientTest, SilencingAMemberHoldsBackTheirSoundOnly)
{
    StandInSfu sfu;
    auto room = makeRoom();
    await(room->connectTo(sfu.url().toString(), u"dewi"_s));
    // Counts newly learned remote tracks. The guest's camera was known on joining, so the update
    // below adds just the two microphones.
    QSignalSpy published(room.get(), &SfuRoom::trackPublished);
    // Not in the room yet: asking changes nothing, before or after they come.
    room->setAudioReceived(u"budi"_s, false);
    livekit::SignalResponse update;
    auto info = tamu();
    *info.add_tracks() = audioTrack("TR_tamu_mic", livekit::MICROPHONE);
    *update.mutable_update()->add_participants() = info;
    livekit::ParticipantInfo budi;
    budi.set_sid("PA_budi");
    budi.set_identity("budi");
    budi.set_state(livekit::ParticipantInfo::ACTIVE);
    *budi.add_tracks() = audioTrack("TR_budi_mic", livekit::MICROPHONE);
    *update.mutable_update()->add_participants() = budi;
    sfu.sendSignal(update);
    ASSERT_TRUE(waitUntil([&] { return published.count() == 2; }));

    room->setAudioReceived(u"tamu"_s, false);
    // One message in all also proves the early request for budi was dropped: a remembered one
    // would have sent its own message when that microphone appeared.
    ASSERT_TRUE(waitUntil([&] { return sfu.subscriptions.size() == 1; }));
    const auto &held = sfu.subscriptions[0];
    EXPECT_FALSE(held.subscribe());
    EXPECT_EQ(sidsOf(held.track_sids()), QStringList{u"TR_tamu_mic"_s}) << "not the camera";
    // The same track ids are sent twice, once as a flat list and once grouped under the
    // participant's sid, and both must agree.
    ASSERT_EQ(held.participant_tracks_size(), 1);
    EXPECT_EQ(held.participant_tracks(0).participant_sid(), "PA_tamu");
    EXPECT_EQ(sidsOf(held.participant_tracks(0).track_sids()), QStringList{u"TR_tamu_mic"_s});
    const auto tamu = room->participant(u"tamu"_s); // the track lives in this copy
    ASSERT_TRUE(tamu.has_value());
    const auto *mic = tamu->track(SfuTrackSource::Microphone);
    ASSERT_NE(mic, nullptr);
    // The local state changes along with the request: the track is still known but no longer
    // counts as subscribed.
    EXPECT_FALSE(mic->subscribed);

    // The screen's sound, published later, is held back at once; the microphone is not asked
    // for twice.
    room->setAudioReceived(u"tamu"_s, false);
    *info.add_tracks() = audioTrack("TR_tamu_screen_audio", livekit::SCREEN_SHARE_AUDIO);
    // Empties the update so that it carries the guest alone, whose info has grown by one track
    // while the earlier two are repeated.
    update.mutable_update()->clear_participants();
    *update.mutable_update()->add_participants() = info;
    sfu.sendSignal(update);
    ASSERT_TRUE(waitUntil([&] { return sfu.subscriptions.size() == 2; }));
    EXPECT_FALSE(sfu.subscriptions[1].subscribe());
    // Had the repeated call above sent anything, that message would sit at index 1 and name the
    // microphone instead.
    EXPECT_EQ(sidsOf(sfu.subscriptions[1].track_sids()), QStringList{u"TR_tamu_screen_audio"_s});

    // Hearing them again asks for both, once.
    room->setAudioReceived(u"tamu"_s, true);
    room->setAudioReceived(u"tamu"_s, true);
    ASSERT_TRUE(waitUntil([&] { return sfu.subscriptions.size() == 3; }));
    EXPECT_TRUE(sfu.subscriptions[2].subscribe());
    auto resumed = sidsOf(sfu.subscriptions[2].track_sids());
    // The order of the two ids is not part of the rule, so they are sorted before the comparison.
    resumed.sort();
    EXPECT_EQ(resumed, (QStringList{u"TR_tamu_mic"_s, u"TR_tamu_screen_audio"_s}));

    // The repeated call asked nothing: the next message the server gets is the next change.
    room->setAudioReceived(u"tamu"_s, false);
    ASSERT_TRUE(waitUntil([&] { return sfu.subscriptions.size() == 4; }));
    // If the second request to hear them had been sent, it would be the fourth message and say
    // subscribe, and this check would fail.
    EXPECT_FALSE(sfu.subscriptions[3].subscribe());
}

// What still arrives of a silenced member is not played, and plays again when they are heard.
TEST(SfuClientTest, ASilencedMembersSoundIsNotPlayed)
{
    // With true the guest has a microphone from the start beside the camera, which is why two
    // subscriptions are awaited below.
    StandInSfu sfu(true);
    LkEngine *engine = nullptr;
    auto room = makeRoom(u"videotestsrc is-live=true pattern=ball"_s, {}, &engine);
    QSignalSpy subscribed(room.get(), &SfuRoom::trackSubscribed);
    QSignalSpy unsubscribed(room.get(), &SfuRoom::trackUnsubscribed);
    await(room->connectTo(sfu.url().toString(), u"dewi"_s));
    // Looks the track up afresh on each call and returns a copy, made before the temporary
    // participant it belongs to is gone. The guest and the track must exist, since neither lookup
    // is checked.
    const auto track = [&](SfuTrackSource source) {
        return *room->participant(u"tamu"_s)->track(source);
    };
    ASSERT_TRUE(waitUntil([&] { return subscribed.count() == 2; }));
    EXPECT_TRUE(track(SfuTrackSource::Microphone).subscribed);
    EXPECT_TRUE(engine->audioPlayed(u"tamu"_s));

    room->setAudioReceived(u"tamu"_s, false);
    // Read straight after the call, with no wait: playback stops locally without depending on the
    // server's answer.
    EXPECT_FALSE(engine->audioPlayed(u"tamu"_s));
    ASSERT_EQ(unsubscribed.count(), 1);
    EXPECT_EQ(unsubscribed[0], (QList<QVariant>{u"tamu"_s, u"TR_tamu_mic"_s}));
    EXPECT_FALSE(track(SfuTrackSource::Microphone).subscribed);
    // Silencing must leave the same member's picture alone.
    EXPECT_TRUE(track(SfuTrackSource::Camera).subscribed);
    ASSERT_TRUE(waitUntil([&] { return sfu.subscriptions.size() == 1; }));
    EXPECT_EQ(sidsOf(sfu.subscriptions[0].track_sids()), QStringList{u"TR_tamu_mic"_s});

    // The server offers the track again on the section it had: no new stream, yet subscribed.
    room->setAudioReceived(u"tamu"_s, true);
    // Playback is allowed again at once, while the subscribed signal below has to wait for the
    // server to offer the track.
    EXPECT_TRUE(engine->audioPlayed(u"tamu"_s));
    ASSERT_TRUE(waitUntil([&] { return subscribed.count() == 3; }));
    // The first two entries came from joining, so the renewed subscription is the third.
    EXPECT_EQ(subscribed[2], (QList<QVariant>{u"tamu"_s, u"TR_tamu_mic"_s}));
    EXPECT_TRUE(track(SfuTrackSource::Microphone).subscribed);
}

// The microphone's cap is set on the encoder and announced with the codec; silence suppression
// stays on.
TEST(SfuClientTest, TheMicrophoneKeepsToItsBitrateCap)
{
    StandInSfu sfu;
    velto::core::SfuRoomOptions options;
    // The value set here must turn up in two places: on the encoder, and in the session
    // description as maxaveragebitrate.
    options.audioMaxBitrate = 24'000;
    LkEngine *engine = nullptr;
    auto room = makeRoom(u"videotestsrc is-live=true pattern=ball"_s, options, &engine);
    await(room->connectTo(sfu.url().toString(), u"dewi"_s));
    // There is no microphone encoder before the microphone is switched on, and that reads as 0.
    EXPECT_EQ(engine->microphoneBitrate(), 0);
    await(room->setMicrophoneEnabled(true));
    EXPECT_EQ(engine->microphoneBitrate(), 24'000);
    ASSERT_TRUE(waitUntil([&] { return sfu.addedTracks.size() == 1; }));
    EXPECT_FALSE(sfu.addedTracks[0].disable_dtx());
    // Offers from before the microphone was added may carry no audio section, so this waits until
    // the latest one names Opus before its parameters are read.
    ASSERT_TRUE(waitUntil([&] {
        return !sfu.publisherOffers.isEmpty() &&
               sfu.publisherOffers.back().contains(u"OPUS/48000"_s, Qt::CaseInsensitive);
    }));
    EXPECT_TRUE(sfu.publisherOffers.back().contains(u"maxaveragebitrate=24000"_s))
        << sfu.publisherOffers.back().toStdString();
}

// How the room ends decides what the meeting screen says, so each cause keeps its reason.
TEST(SfuClientTest, TellsWhyTheRoomEnded)
{
    const struct
    {
        // Each case ends the room from the server's side: by a leave message with a reason, by
        // dropping the connection, or by a message too large to accept.
        std::function<void(StandInSfu &)> end;
        SfuDisconnectReason reason;
    } cases[] = {
        {[](StandInSfu &sfu) {
             livekit::SignalResponse r;
             r.mutable_leave()->set_reason(livekit::ROOM_DELETED);
             sfu.sendSignal(r);
         },
         SfuDisconnectReason::RoomDeleted},
        {[](StandInSfu &sfu) {
             livekit::SignalResponse r;
             r.mutable_leave()->set_reason(livekit::PARTICIPANT_REMOVED);
             sfu.sendSignal(r);
         },
         SfuDisconnectReason::ParticipantRemoved},
        {[](StandInSfu &sfu) { sfu.dropConnection(); }, SfuDisconnectReason::SignalClosed},
        // A message over the signalling limit (4 MiB) closes the socket before it is taken in.
        {[](StandInSfu &sfu) {
             livekit::SignalResponse r;
             // The string alone is exactly 4,194,304 bytes; the protobuf field header around it
             // pushes the message just over the limit.
             r.set_refresh_token(std::string(4 * 1024 * 1024, 'x'));
             sfu.sendSignal(r);
         },
         SfuDisconnectReason::SignalClosed},
    };
    for (const auto &c : cases) {
        // A new server and room for each case, so no ending can affect the next one.
        StandInSfu sfu;
        auto room = makeRoom();
        QSignalSpy ended(room.get(), &SfuRoom::disconnected);
        await(room->connectTo(sfu.url().toString(), u"dewi"_s));
        c.end(sfu);
        ASSERT_TRUE(waitUntil([&] { return ended.count() > 0; }));
        EXPECT_EQ(ended[0][0].value<SfuDisconnectReason>(), c.reason);
        EXPECT_FALSE(room->isConnected());
        // Leaving afterwards raises nothing more.
        await(room->disconnectFrom());
        // The count covers both the ending and the later disconnectFrom(), so a second signal from
        // either would fail here.
        EXPECT_EQ(ended.count(), 1);
    }
}

// A camera that cannot be opened leaves the room connected with the camera off.
TEST(SfuClientTest, ACameraThatFailsIsReadAsOff)
{
    StandInSfu sfu;
    // The pipeline text is well formed but names a device that does not exist, so the failure
    // comes from opening the camera.
    auto room = makeRoom(u"v4l2src device=/dev/velto-no-such-camera"_s);
    QSignalSpy muted(room.get(), &SfuRoom::trackMuted);
    await(room->connectTo(sfu.url().toString(), u"dewi"_s));
    // The request itself raises no error. The failure shows as a trackMuted signal for the local
    // user instead.
    await(room->setCameraEnabled(true, smallCamera()));
    ASSERT_TRUE(waitUntil([&] { return muted.count() > 0; }));
    EXPECT_EQ(muted[0][0].toString(), u"dewi"_s);
    EXPECT_FALSE(room->isCameraEnabled());
    EXPECT_TRUE(room->isConnected());
    // The server is told as well, so the other participants do not wait for a picture that never
    // comes.
    ASSERT_TRUE(waitUntil([&] { return sfu.mutes.size() == 1; }));
    EXPECT_TRUE(sfu.mutes[0].muted());
    // Asking again tries the device again.
    await(room->setCameraEnabled(true, smallCamera()));
    // The second try announces a new track instead of unmuting the first, so the server's list
    // grows to two.
    EXPECT_TRUE(waitUntil([&] { return sfu.addedTracks.size() == 2; }));
}

TEST(SfuClientTest, AFailedJoinSaysWhy)
{
    QTcpServer closed;
    // Port 0 lets the system pick a free port. Closing the listener afterwards leaves a port
    // number with nobody behind it, so the connection is refused at once instead of timing out.
    closed.listen(QHostAddress::LocalHost, 0);
    const quint16 port = closed.serverPort();
    closed.close();
    const struct
    {
        QString url;
        // A server that cannot be reached and an address that is not accepted have different
        // texts, so the user can tell them apart.
        QString message;
    } cases[] = {
        {u"ws://127.0.0.1:"_s + QString::number(port),
         u"Tidak dapat terhubung ke ruang meeting."_s},
        {u"ftp://127.0.0.1/"_s, u"Alamat ruang meeting tidak valid."_s},
        // The token would cross the network in the clear.
        {u"ws://sfu.example/"_s, u"Alamat ruang meeting tidak valid."_s},
        {u"http://192.0.2.1:7880"_s, u"Alamat ruang meeting tidak valid."_s},
    };
    for (const auto &c : cases) {
        auto room = makeRoom();
        try {
            await(room->connectTo(c.url, u"dewi"_s));
            // Reached only if the connection raised no error, which would otherwise let the case
            // pass unnoticed.
            ADD_FAILURE() << c.url.toStdString() << " joined";
        } catch (const SfuError &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), c.message) << c.url.toStdString();
        }
        // A failed join must leave the room unconnected, whether it failed on the network or
        // before any attempt.
        EXPECT_FALSE(room->isConnected());
    }
}

TEST(SfuClientTest, SignallingAddressFromTheRoomAddress)
{
    // A web scheme becomes the matching socket scheme, so https gives wss and http gives ws. The
    // path keeps its base and gains rtc, with no doubled slash when the address already ends in
    // one.
    const struct
    {
        QString in;
        QString out;
    } cases[] = {
        {u"wss://sfu.example/"_s, u"wss://sfu.example/rtc"_s},
        {u"https://sfu.example/base"_s, u"wss://sfu.example/base/rtc"_s},
        {u"http://127.0.0.1:7880"_s, u"ws://127.0.0.1:7880/rtc"_s},
    };
    for (const auto &c : cases) {
        const QUrl url = LkEngine::signalUrl(c.in);
        // The query is removed for this comparison and checked separately, so the order of its
        // parameters does not matter.
        EXPECT_EQ(url.adjusted(QUrl::RemoveQuery).toString(), c.out) << c.in.toStdString();
        // Asks the server to subscribe the client to tracks by itself, which is why the tests
        // above receive the guest's camera without requesting it.
        EXPECT_EQ(QUrlQuery(url).queryItemValue(u"auto_subscribe"_s), u"1"_s);
        EXPECT_FALSE(url.toString().contains(u"token"_s));
    }
}

} // namespace
