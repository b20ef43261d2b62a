/*
 * Puts a meeting engine behind the room interface of the core and finds the library that makes
 * such engines. Calls on the room go straight down to the engine, and what happens there comes
 * back through one listener method, which turns each kind of event into a signal. Joining is the
 * one call that waits: it sleeps on a signal that the listener raises once the engine tells how
 * the attempt ended. Errors come out of the engine as strings, where an empty one means success,
 * and leave the room as exceptions. The library is searched for when a room is first asked for,
 * not when the factory is registered.
 */
#include "features/meet/sfu/engine_room.h"

#include "core/platform/capture_devices.h"
#include "features/meet/meet_log.h"
#include "features/meet/sfu/sfu_engine.h"

#include <QCoroSignal>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibrary>
#include <QPointer>

#include <dlfcn.h>

using namespace Qt::Literals::StringLiterals;

namespace velto::meet::sfu {

namespace {

using core::SfuError;
using Kind = EngineEvent::Kind;

// The room and the engine point at each other: the room owns the engine, and the engine holds the
// room as its listener from the constructor to the destructor.
class EngineRoom final : public core::SfuRoom, public EngineListener
{
    Q_OBJECT

public:
    // The engine must not be null, since it is used at once; roomOverEngine turns a null engine
    // away before it gets here.
    explicit EngineRoom(std::unique_ptr<Engine> engine) : m_engine(std::move(engine))
    {
        m_engine->setListener(this);
    }
    // The listener is taken off before the members go, because an engine that tells an event while
    // it is being destroyed would otherwise call into a room that is already half gone.
    ~EngineRoom() override { m_engine->setListener(nullptr); }

    // The strings are taken by value because a coroutine may outlive the caller's arguments; a
    // reference could dangle after the wait.
    QCoro::Task<> connectTo(QString url, QString token) override
    {
        QPointer<EngineRoom> self(this);
        m_engine->connectTo(url, token);
        // The wait begins after the engine's connectTo has returned, so the outcome has to arrive
        // as a later event: a signal raised before this point has nobody waiting for it. The
        // string it carries is empty on success.
        const QString error = co_await qCoro(this, &EngineRoom::joinFinished);
        // The room may have been deleted during the wait. The guard is a local of the coroutine,
        // so it can be read even then, while the members can't.
        if (!self)
            throw SfuError("Ruang meeting sudah ditutup.");
        if (!error.isEmpty())
            throw SfuError(error.toStdString());
    }
    // Asks the engine to leave and finishes at once; it does not wait for the Disconnected event,
    // which reaches listeners through engineEvent.
    QCoro::Task<> disconnectFrom() override
    {
        m_engine->disconnectFrom();
        co_return;
    }
    [[nodiscard]] bool isConnected() const override { return m_engine->isConnected(); }
    [[nodiscard]] core::SfuParticipant localParticipant() const override
    {
        return m_engine->localParticipant();
    }
    [[nodiscard]] QList<core::SfuParticipant> remoteParticipants() const override
    {
        return m_engine->remoteParticipants();
    }
    [[nodiscard]] QString metadata() const override { return m_engine->roomMetadata(); }

    QCoro::Task<> setMicrophoneEnabled(bool on) override
    {
        // The engine has already been told by the time the task is returned. A refusal is thrown
        // inside the coroutine, so the caller meets it when awaiting the task, not at the call.
        check(m_engine->setMicrophoneEnabled(on));
        co_return;
    }
    QCoro::Task<> setCameraEnabled(bool on, core::SfuVideoCapture capture) override
    {
        check(m_engine->setCameraEnabled(on, capture));
        co_return;
    }
    QCoro::Task<> setScreenShareEnabled(bool on) override
    {
        check(m_engine->setScreenShareEnabled(on));
        co_return;
    }
    [[nodiscard]] bool isMicrophoneEnabled() const override
    {
        return m_engine->microphoneEnabled();
    }
    [[nodiscard]] bool isCameraEnabled() const override { return m_engine->cameraEnabled(); }
    [[nodiscard]] bool isScreenShareEnabled() const override
    {
        return m_engine->screenShareEnabled();
    }
    QCoro::Task<> publishData(QByteArray payload, bool reliable, QStringList destinations,
                              QString topic) override
    {
        check(m_engine->publishData(payload, reliable, destinations, topic));
        co_return;
    }
    void attachVideo(const QString &identity, core::SfuTrackSource source,
                     QVideoSink *sink) override
    {
        m_engine->attachVideo(identity, source, sink);
    }
    void detachVideo(QVideoSink *sink) override { m_engine->detachVideo(sink); }
    void setAudioOutput(const QString &deviceId) override { m_engine->setAudioOutput(deviceId); }
    void setAudioReceived(const QString &identity, bool on) override
    {
        m_engine->setAudioReceived(identity, on);
    }

    // Signals are emitted on whatever thread the engine calls from. There is no default case, so a
    // kind without a case of its own here reaches nobody.
    void engineEvent(const EngineEvent &e) override
    {
        switch (e.kind) {
        case Kind::Connected:
            Q_EMIT joinFinished(QString());
            break;
        case Kind::ConnectFailed:
            // An empty message has to be replaced, because an empty string in joinFinished means
            // success and connectTo would then report a failed attempt as joined.
            Q_EMIT joinFinished(e.message.isEmpty() ? u"Tidak dapat terhubung ke ruang meeting."_s
                                                    : e.message);
            break;
        case Kind::Disconnected:
            Q_EMIT disconnected(e.reason);
            break;
        case Kind::Reconnecting:
            Q_EMIT reconnecting();
            break;
        case Kind::Reconnected:
            Q_EMIT reconnected();
            break;
        case Kind::ParticipantConnected:
            Q_EMIT participantConnected(e.identity);
            break;
        case Kind::ParticipantDisconnected:
            Q_EMIT participantDisconnected(e.identity);
            break;
        case Kind::ParticipantMetadataChanged:
            Q_EMIT participantMetadataChanged(e.identity);
            break;
        case Kind::ParticipantNameChanged:
            Q_EMIT participantNameChanged(e.identity);
            break;
        case Kind::ParticipantAttributesChanged:
            Q_EMIT participantAttributesChanged(e.identity);
            break;
        case Kind::ActiveSpeakersChanged:
            Q_EMIT activeSpeakersChanged(e.identities);
            break;
        case Kind::ConnectionQualityChanged:
            Q_EMIT connectionQualityChanged(e.identity, e.quality);
            break;
        case Kind::TrackPublished:
            Q_EMIT trackPublished(e.identity, e.sid);
            break;
        case Kind::TrackUnpublished:
            Q_EMIT trackUnpublished(e.identity, e.sid);
            break;
        case Kind::TrackSubscribed:
            Q_EMIT trackSubscribed(e.identity, e.sid);
            break;
        case Kind::TrackUnsubscribed:
            Q_EMIT trackUnsubscribed(e.identity, e.sid);
            break;
        case Kind::TrackMuted:
            Q_EMIT trackMuted(e.identity, e.sid);
            break;
        case Kind::TrackUnmuted:
            Q_EMIT trackUnmuted(e.identity, e.sid);
            break;
        case Kind::LocalTrackPublished:
            Q_EMIT localTrackPublished(e.sid);
            break;
        case Kind::LocalTrackUnpublished:
            Q_EMIT localTrackUnpublished(e.sid);
            break;
        case Kind::DataReceived:
            Q_EMIT dataReceived(e.payload, e.identity, e.topic);
            break;
        case Kind::RoomMetadataChanged:
            Q_EMIT metadataChanged();
            break;
        }
    }

Q_SIGNALS:
    // Wakes connectTo. An empty error means joined, any other text becomes the message of the
    // exception.
    void joinFinished(const QString &error);

private:
    // Turns the engine's convention, an empty string for success, into the room's, an exception
    // for failure.
    static void check(const QString &error)
    {
        if (!error.isEmpty())
            throw SfuError(error.toStdString());
    }

    // Never null, so the methods above use it without asking.
    std::unique_ptr<Engine> m_engine;
};

// The folder of the library or program that holds this code.
QString ownFolder()
{
    // The function looks up its own address, which leads to the file that was loaded with it
    // inside. For a file /a/lib/x.so the result is /a/lib.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&ownFolder), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

CreateEngine loadEntry()
{
    // Loaded once and kept (QLibrary does not unload when it goes): engines made by the library
    // may outlive any one room.
    static CreateEngine entry = nullptr;
    // Only success is remembered. After a failed search the pointer is still null, so the next
    // room searches again.
    if (entry)
        return entry;
    const QString folder = ownFolder();
    // Tried in this order: for a folder /a/bin first /a/bin/libvelto_sfu.so, then
    // /a/data/libvelto_sfu.so once the path is cleaned.
    for (const QString &candidate :
         {folder + u"/libvelto_sfu.so"_s, folder + u"/../data/libvelto_sfu.so"_s}) {
        if (!QFileInfo::exists(candidate))
            continue;
        QLibrary library(QDir::cleanPath(candidate));
        if (!library.load()) {
            qCWarning(lcMeet) << "room client cannot be loaded:" << library.errorString();
            continue;
        }
        // A library that loads but has no such entry is let go again, and the search moves on to
        // the next candidate.
        entry = reinterpret_cast<CreateEngine>(library.resolve(kEngineEntry));
        if (entry)
            return entry;
        library.unload();
    }
    return nullptr;
}

} // namespace

std::unique_ptr<core::SfuRoom> roomOverEngine(std::unique_ptr<Engine> engine)
{
    // Null in, null out: an engine that could not be made becomes a room that could not be made.
    if (!engine)
        return nullptr;
    return std::make_unique<EngineRoom>(std::move(engine));
}

void registerRoomClient()
{
    // Only the factory is stored here. Its body runs for each room, so the microphone and camera
    // are those chosen when that room is made.
    core::SfuRoom::setSystemFactory(
        [](const core::SfuRoomOptions &options) -> std::unique_ptr<core::SfuRoom> {
            const CreateEngine create = loadEntry();
            if (!create)
                return nullptr;
            EngineConfig config;
            const auto &devices = core::CaptureDevices::instance();
            config.microphone = devices.microphone();
            config.camera = devices.camera();
            // Screen capture through the X server where the program runs on one.
            if (QGuiApplication::platformName() == u"xcb"_s)
                config.screen = u"ximagesrc use-damage=false show-pointer=true"_s;
            // The configuration is a local of this call, so the pointer to it is good only until
            // the factory returns. A null result passes through roomOverEngine as a null room.
            return roomOverEngine(std::unique_ptr<Engine>(create(kEngineAbi, &options, &config)));
        });
}

} // namespace velto::meet::sfu

#include "engine_room.moc"
