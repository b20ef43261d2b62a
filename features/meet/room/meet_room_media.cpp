// Microphone, camera and screen share toggles, video sinks, audio output and camera switching.
#include "features/meet/room/meet_room_internal.h"

#include "core/async.h"
#include "core/platform/phone_services.h"
#include "core/platform/sfu_room.h"
#include "core/prefs.h"
#include "features/meet/meet_log.h"
#include "features/meet/room/meet_prejoin_state.h"

#include <QPointer>
#include <QVideoSink>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using velto::core::SfuTrackSource;

namespace velto::meet {

using namespace room_detail;

namespace {

// The view's video sink, told by its class name: a cast through the media library's type would
// make the application library load that library at start, while only a meeting's screen needs it.
QVideoSink *videoSinkOf(QObject *sink)
{
    // inherits() follows the class chain, so subclasses of QVideoSink pass too. Null or another
    // class gives null, which attachVideo() and detachVideo() skip.
    return sink && sink->inherits("QVideoSink") ? static_cast<QVideoSink *>(sink) : nullptr;
}

} // namespace

void MeetRoomScreenState::toggleMic()
{
    core::detach(toggleMicTask(), lcMeet(), "microphone");
}

// Without a room or an identity, the flag and the stored choice still change, but no device is
// touched. On failure neither changes and the error is shown as a toast.
QCoro::Task<> MeetRoomScreenState::toggleMicTask()
{
    QPointer<MeetRoomScreenState> self(this);
    // Fixed before the wait, because a refresh() from a room event may change m_micEnabled in the
    // meantime.
    const bool target = !m_micEnabled;
    try {
        if (m_room && !myIdentity().isEmpty())
            co_await m_room->setMicrophoneEnabled(target);
        if (!self)
            co_return;
        m_micEnabled = target;
        if (target)
            core::detach(core::Fgs::start(u"Velto Meet"_s,
                                          u"Meeting sedang berlangsung. Ketuk untuk kembali."_s),
                         lcMeet(), "foreground service");
        // The camera's place is left empty, so a microphone toggle passes on no camera choice.
        MeetMediaPrefs::save(std::nullopt, target);
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(msgOf(e), true);
    }
    // Reached after success and failure alike; with a live room this puts the flag back to what
    // the device really does.
    if (self)
        refresh();
}

void MeetRoomScreenState::toggleCam()
{
    core::detach(toggleCamTask(), lcMeet(), "camera");
}

// Works like toggleMicTask(), with the camera side added.
QCoro::Task<> MeetRoomScreenState::toggleCamTask()
{
    QPointer<MeetRoomScreenState> self(this);
    const bool target = !m_camEnabled;
    try {
        if (m_room && !myIdentity().isEmpty()) {
            core::SfuVideoCapture capture;
            // The side last used comes from the join preferences, which switchCameraTask() keeps
            // up to date, so turning the camera off and on does not flip it.
            if (m_joinPrefs && m_joinPrefs->backCamera)
                capture.facing = core::SfuCameraFacing::Back;
            co_await m_room->setCameraEnabled(target, capture);
        }
        if (!self)
            co_return;
        m_camEnabled = target;
        MeetMediaPrefs::save(target, std::nullopt);
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(msgOf(e), true);
    }
    if (self)
        refresh();
}

void MeetRoomScreenState::toggleScreen()
{
    core::detach(toggleScreenTask(), lcMeet(), "screen share");
}

// Needs a room, unlike the other two toggles, and stores no preference: a share belongs to this
// meeting alone.
QCoro::Task<> MeetRoomScreenState::toggleScreenTask()
{
    QPointer<MeetRoomScreenState> self(this);
    if (!m_room)
        co_return;
    const bool target = !m_screenSharing;
    try {
        co_await m_room->setScreenShareEnabled(target);
        if (!self)
            co_return;
        m_screenSharing = target;
        if (target)
            Q_EMIT toast(u"Layar Anda sedang dibagikan. Ketuk \"Stop\" untuk berhenti."_s, false);
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        // Set for a failed stop as well; the refresh() below then takes the real state from the
        // room, unless a rejoin is running.
        m_screenSharing = false;
        Q_EMIT toast(u"Berbagi layar gagal: "_s + msgOf(e), true);
    }
    refresh();
}

void MeetRoomScreenState::attachVideo(const QString &identity, bool screen, QObject *sink)
{
    // One participant can have a camera and a shared screen at once, so the flag picks which of
    // the two tracks feeds the sink. Without a room the call does nothing.
    if (auto *videoSink = videoSinkOf(sink); videoSink && m_room)
        m_room->attachVideo(identity, screen ? SfuTrackSource::ScreenShare : SfuTrackSource::Camera,
                            videoSink);
}

void MeetRoomScreenState::detachVideo(QObject *sink)
{
    if (auto *videoSink = videoSinkOf(sink); videoSink && m_room)
        m_room->detachVideo(videoSink);
}

void MeetRoomScreenState::audioRoute()
{
    // A desktop has no loudspeaker-or-earpiece switch: the flag and its toast are all there is;
    // a real choice of device goes through chooseOutput.
    m_speakerOn = !m_speakerOn;
    refresh();
    Q_EMIT toast(m_speakerOn ? u"Audio lewat speaker"_s : u"Audio lewat earpiece"_s, false);
}

void MeetRoomScreenState::setOutputs(QList<std::pair<QString, QString>> outputs)
{
    m_outputs = std::move(outputs);
    refresh();
}

QString MeetRoomScreenState::outputLabel(const QString &id, const QString &label)
{
    return MeetPreJoinState::outputLabel(id, label, u"Earpiece (telepon)"_s, u"Headset kabel"_s);
}

QVariantList MeetRoomScreenState::audioOutputs() const
{
    // A chosen device wins over the flag. With none chosen and m_speakerOn true, the entry with id
    // "speaker" is marked; if the list has no such id, no entry is marked.
    const QString current = m_outputDevice.value_or(m_speakerOn ? u"speaker"_s : u"earpiece"_s);
    QVariantList list;
    for (const auto &[id, label] : m_outputs)
        list.append(QVariantMap{{u"id"_s, id},
                                {u"label"_s, outputLabel(id, label)},
                                {u"icon"_s, MeetPreJoinState::outputIcon(id, label)},
                                {u"selected"_s, id == current}});
    return list;
}

void MeetRoomScreenState::chooseOutput(const QString &id)
{
    if (m_room)
        m_room->setAudioOutput(id);
    // Kept even without a room, and resumeRoom() applies it again to the room that replaces a lost
    // one.
    m_outputDevice = id;
    m_speakerOn = id == u"speaker"_s;
    refresh();
}

void MeetRoomScreenState::switchCamera()
{
    core::detach(switchCameraTask(), lcMeet(), "switching the camera");
}

// Reopens the camera facing the other way, ignoring a second tap while the first is still on its
// way.
QCoro::Task<> MeetRoomScreenState::switchCameraTask()
{
    QPointer<MeetRoomScreenState> self(this);
    if (!m_room || m_cameraSwitching)
        co_return;
    const auto local = m_room->localParticipant();
    // Opening the other side means enabling the camera, so without this check a switch would turn
    // on a camera the user has off.
    const bool hasCamera = std::any_of(local.tracks.begin(), local.tracks.end(), [](const auto &t) {
        return t.source == SfuTrackSource::Camera;
    });
    if (!hasCamera)
        co_return;
    // The opposite of the stored side; with no join preferences the front is assumed, so the first
    // switch goes to the back.
    const bool back = !(m_joinPrefs && m_joinPrefs->backCamera);
    core::SfuVideoCapture capture;
    capture.facing = back ? core::SfuCameraFacing::Back : core::SfuCameraFacing::Front;
    m_cameraSwitching = true;
    try {
        co_await m_room->setCameraEnabled(true, capture);
        // Stored after success only: a failed switch leaves the old side, and the next tap tries
        // the same direction again.
        if (self && m_joinPrefs)
            m_joinPrefs->backCamera = back;
    } catch (const std::exception &e) {
        qCInfo(lcMeet) << "camera switch failed:" << e.what();
    }
    if (!self)
        co_return;
    // Cleared after a failure too, or no later switch would get past the guard at the top.
    m_cameraSwitching = false;
    refresh();
}

void MeetRoomScreenState::unpin()
{
    m_pinned.reset();
    refresh();
}

} // namespace velto::meet
