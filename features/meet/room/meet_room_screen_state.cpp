#include "features/meet/room/meet_room_screen_state.h"

#include "core/api/api_exception.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/json_variant.h"
#include "core/platform/keep_awake.h"
#include "core/platform/meet_chime.h"
#include "core/platform/phone_services.h"
#include "core/platform/sfu_room.h"
#include "core/prefs.h"
#include "core/ui/meet_links.h"
#include "features/meet/meet_api.h"
#include "features/meet/meet_common.h"
#include "features/meet/meet_log.h"
#include "features/meet/room/meet_prejoin_state.h"
#include "features/meet/room/meet_room_data.h"
#include "features/meet/room/meet_stage_layout.h"
#include "features/meet/room/meet_transcriber.h"

#include <QMediaDevices>
#include <QPointer>
#include <QVideoSink>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::Json;
using velto::core::SfuRoom;
using velto::core::SfuTrackSource;

namespace velto::meet {

namespace {

constexpr int kMaxRetries = 60;
constexpr auto kRetryDelay = 5s;
constexpr qint64 kReactionLifeMs = 3600;
constexpr qint64 kCaptionLifeS = 7;
// "chat-updated" may come from anyone as often as they like; reloads it causes are spaced out so
// one participant cannot make every room hammer the chat service.
constexpr qint64 kChatReloadGapMs = 2000;

const QString kPending = u"Menunggu persetujuan moderator…"_s;
const QString kNoClient = u"Ruang meeting tidak dapat dibuka di perangkat ini."_s;
const QString kNoSpeech = u"Tidak ada ucapan tertangkap selama 60 detik dengan mikrofon menyala"_s;
constexpr std::size_t kMaxCaptions = 3;
constexpr qint64 kNoSpeechS = 60;
constexpr auto kAutoTranscribeDelay = 1400ms;

// A failure whose text is shown as it stands.
class RoomFailure final : public std::runtime_error
{
public:
    explicit RoomFailure(const QString &text) : std::runtime_error(text.toStdString()) {}
};

// The screen went away while a join was on its way.
struct Abandoned
{};

QString text(const Json &map, const char *key)
{
    if (!map.is_object())
        return {};
    const auto it = map.find(key);
    if (it == map.end() || it->is_null())
        return {};
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}

std::optional<QString> optionalText(const Json &map, const char *key)
{
    if (!map.is_object() || !map.contains(key) || map.at(key).is_null())
        return std::nullopt;
    return text(map, key);
}

bool isTrue(const Json &map, const char *key)
{
    return map.is_object() && map.contains(key) && map.at(key).is_boolean() &&
           map.at(key).get<bool>();
}

QString msgOf(const std::exception &e)
{
    if (const auto *api = dynamic_cast<const core::ApiException *>(&e))
        return api->message();
    QString text = QString::fromUtf8(e.what());
    const qsizetype at = text.indexOf(u"Exception: "_s);
    if (at >= 0)
        text.remove(at, 11);
    return text;
}

bool admitted(const Json &answer)
{
    return text(answer, "status") == u"admitted"_s && answer.is_object() &&
           answer.contains("token") && !answer.at("token").is_null();
}

QString refusal(const Json &answer)
{
    const QString status = text(answer, "status");
    if (status == u"pending"_s)
        return kPending;
    if (const auto error = optionalText(answer, "error"))
        return *error;
    return u"Tidak dapat bergabung ("_s + status + u")."_s;
}

bool hasLiveTrack(const core::SfuParticipant &p, SfuTrackSource source)
{
    for (const auto &t : p.tracks)
        if (t.source == source && (p.isLocal || t.subscribed) && !t.muted)
            return true;
    return false;
}

QString qualityName(core::SfuConnectionQuality q)
{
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

// Messages are built outside the coroutines that send them (GCC 12 cannot build them in place).
Json kindOnly(const char *kind)
{
    return Json{{"kind", kind}};
}

Json chatUpdated()
{
    return kindOnly("chat-updated");
}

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

qint64 nowMs()
{
    return core::Clock::instance().monotonicMs();
}

} // namespace

struct MeetRoomScreenState::Maps
{
    std::optional<Json> joinInfo;
    Json meeting = Json::object();
    std::optional<Json> newGuest;
    std::optional<Json> mediaRequest;
    std::vector<Json> chatMessages;
    std::vector<Json> waitingGuests;
    std::optional<Json> serverTx;
};

MeetMediaPrefs MeetMediaPrefs::load(bool defaultCam)
{
    auto &prefs = core::Prefs::instance();
    return {prefs.boolean(u"meet.last.cam"_s).value_or(defaultCam),
            prefs.boolean(u"meet.last.mic"_s).value_or(true)};
}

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
    m_chatSoonTimer = clock.createTimer();
    m_txStartTimer = clock.createTimer();
    QObject::connect(m_txStartTimer.get(), &core::ClockTimer::timeout, this, [this] {
        if (m_phase == u"connected"_s && localAllowed() && m_transcribeOn)
            startTranscriber(true);
    });
    for (const auto &device : QMediaDevices::audioOutputs())
        m_outputs.append({QString::fromUtf8(device.id()), device.description()});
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
    QObject::connect(m_retryTimer.get(), &core::ClockTimer::timeout, this, [this] {
        if (m_phase == u"ended"_s)
            core::detach(loadTask(true), lcMeet(), "meeting admission retry");
    });
}

MeetRoomScreenState::~MeetRoomScreenState()
{
    stopTimers();
    disposeTranscriber();
    if (m_room) {
        QObject::disconnect(m_room.get(), nullptr, this, nullptr);
        // The disconnect finishes on its own; the room object goes once it has.
        auto *room = m_room.release();
        core::detach(
            [](SfuRoom *r) -> QCoro::Task<> {
                co_await r->disconnectFrom();
                r->deleteLater();
            }(room),
            lcMeet(), "leaving the meeting room");
    }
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

bool MeetRoomScreenState::onlyMyHand() const
{
    const QString me = myIdentity();
    return m_hands.size() == 1 && !me.isEmpty() && m_hands.front().first == me;
}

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
    if (m_chatOpen == open)
        return;
    m_chatOpen = open;
    m_unread = 0;
    if (open)
        loadChat();
    refresh();
}

QString MeetRoomScreenState::formatElapsed(qint64 seconds)
{
    const auto two = [](qint64 n) { return QString::number(n).rightJustified(2, u'0'); };
    const QString mmss = two(seconds / 60 % 60) + u':' + two(seconds % 60);
    return seconds >= 3600 ? QString::number(seconds / 3600) + u':' + mmss : mmss;
}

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
    return formatElapsed(std::max<qint64>(0, start.secsTo(now)));
}

void MeetRoomScreenState::start(const QVariantMap &args)
{
    if (m_started)
        return;
    m_started = true;
    m_slug = args.value(u"slug"_s).toString();
    m_audioOnly = args.value(u"audio"_s).toBool();
    m_direct = args.value(u"direct"_s).toBool();
    m_rememberMedia = args.value(u"remember"_s).toBool();
    m_openInvite = args.value(u"invite"_s).toBool();
    m_inviteNotice = args.value(u"notice"_s).toString();
    m_camEnabled = !m_audioOnly;
    core::detach(loadTask(false), lcMeet(), "meeting admission");
}

void MeetRoomScreenState::load()
{
    core::detach(loadTask(false), lcMeet(), "meeting admission");
}

QCoro::Task<> MeetRoomScreenState::loadTask(bool quiet)
{
    QPointer<MeetRoomScreenState> self(this);
    m_retryTimer->stop();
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
            qCInfo(lcMeet) << "meeting record unavailable:" << e.what();
        }
        const Json answer = co_await std::move(joinCall);
        if (!self)
            co_return;
        if (!admitted(answer))
            throw RoomFailure(refusal(answer));
        auto &prefs = core::Prefs::instance();
        m_transcribeOn = prefs.text(u"meet.transcript"_s) == u"on"_s;
        m_captionsOn = prefs.text(u"meet.captions"_s) != u"off"_s;
        m_j->meeting = meeting.is_object() ? meeting : Json::object();
        m_j->meeting["slug"] = m_slug.toStdString();
        if (!m_j->meeting.contains("url") || m_j->meeting["url"].is_null())
            m_j->meeting["url"] =
                (u"https://"_s + core::meetHosts().value(0) + u'/' + m_slug).toStdString();
        m_j->joinInfo = answer;
        m_phase = u"prejoin"_s;
        Q_EMIT changed();
        if (m_direct) {
            MeetMediaPrefs choice{!m_audioOnly, true};
            if (m_rememberMedia)
                choice = MeetMediaPrefs::load(!m_audioOnly);
            MeetJoinPrefs prefs;
            prefs.mic = choice.mic;
            prefs.cam = choice.cam && !m_audioOnly;
            prefs.name = text(answer, "name");
            core::detach(enterTask(prefs), lcMeet(), "joining the meeting room");
        }
        co_return;
    } catch (const std::exception &e) {
        failure = msgOf(e);
    }
    if (!self)
        co_return;
    const bool waiting = failure->startsWith(u"Menunggu persetujuan"_s);
    m_phase = u"ended"_s;
    m_error = waiting
                  ? u"Menunggu persetujuan moderator… Anda akan masuk otomatis setelah diizinkan."_s
                  : *failure;
    if (waiting && m_retries++ < kMaxRetries)
        m_retryTimer->start(kRetryDelay);
    Q_EMIT changed();
}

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
    const auto onRefresh = [this, r] {
        if (isCurrent(r))
            refresh();
    };
    QObject::connect(&room, &SfuRoom::disconnected, this, [this, r](core::SfuDisconnectReason why) {
        if (isCurrent(r))
            onDisconnected(int(why));
    });
    QObject::connect(&room, &SfuRoom::reconnecting, this, [this, r] {
        if (isCurrent(r))
            m_reconnecting = true, refresh();
    });
    QObject::connect(&room, &SfuRoom::reconnected, this, [this, r] {
        if (isCurrent(r))
            m_reconnecting = false, refresh();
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
                         std::erase_if(m_hands, [&](const auto &h) { return h.first == identity; });
                         if (m_pinned == identity)
                             m_pinned.reset();
                         refresh();
                     });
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
    return room && room == m_room.get();
}

QCoro::Task<> MeetRoomScreenState::enterTask(MeetJoinPrefs prefs)
{
    QPointer<MeetRoomScreenState> self(this);
    m_joinPrefs = prefs;
    m_joining = true;
    m_error.reset();
    if (m_direct)
        m_phase = u"connecting"_s;
    Q_EMIT changed();
    // The desktop asks no permission for the microphone and camera: both count as granted.
    const bool direct = m_direct;
    const QString slug = m_slug;
    std::unique_ptr<SfuRoom> room;
    std::optional<QString> failure;
    bool abandoned = false;
    try {
        const Json answer = co_await m_api.join(slug, prefs.name.trimmed());
        if (!self)
            throw Abandoned{};
        if (!admitted(answer))
            throw RoomFailure(refusal(answer));
        room = SfuRoom::create();
        if (!room)
            throw RoomFailure(kNoClient);
        listen(*room);
        co_await room->connectTo(text(answer, "serverUrl"), text(answer, "token"));
        if (!self)
            throw Abandoned{};
        m_micEnabled = prefs.mic;
        m_camEnabled = prefs.cam;
        co_await room->setMicrophoneEnabled(m_micEnabled);
        if (!self)
            throw Abandoned{};
        if (m_camEnabled) {
            core::SfuVideoCapture capture;
            capture.facing =
                prefs.backCamera ? core::SfuCameraFacing::Back : core::SfuCameraFacing::Front;
            co_await room->setCameraEnabled(true, capture);
            if (!self)
                throw Abandoned{};
        }
        m_speakerOn = prefs.output ? *prefs.output == u"speaker"_s : prefs.speaker;
        m_outputDevice = prefs.output;
        room->setAudioOutput(prefs.output.value_or(QString()));
        core::KeepAwake::instance().setOn(true);
        // The swap: from here on the rest of the room sees the new session whole.
        if (m_room) {
            QObject::disconnect(m_room.get(), nullptr, this, nullptr);
            m_room.release()->deleteLater();
        }
        m_room = std::move(room);
        m_j->joinInfo = answer;
        m_phase = u"connected"_s;
        m_joining = false;
        m_joinedAt = nowMs();
        m_joinedAtWall = core::Clock::instance().now();
        startTimers();
        core::detach(core::Pip::instance().setAuto(true), lcMeet(), "picture-in-picture");
        core::detach(core::Fgs::start(u"Velto Meet"_s,
                                      u"Meeting sedang berlangsung. Ketuk untuk kembali."_s),
                     lcMeet(), "foreground service");
        loadChat();
        loadRecording();
        if (isModerator())
            loadWaiting();
        if (!direct)
            MeetMediaPrefs::save(prefs.cam, prefs.mic);
        loadTranscription();
        if (m_openInvite && !m_inviteShown) {
            m_inviteShown = true;
            Q_EMIT inviteRequested(meeting(), isModerator(), m_inviteNotice);
        }
        refresh();
        co_return;
    } catch (const Abandoned &) {
        abandoned = true;
    } catch (const std::exception &e) {
        failure = msgOf(e);
    }
    if (room) {
        if (self)
            QObject::disconnect(room.get(), nullptr, this, nullptr);
        try {
            co_await room->disconnectFrom();
        } catch (const std::exception &) {
        }
        room.release()->deleteLater();
    }
    if (abandoned || !self) {
        core::KeepAwake::instance().setOn(false);
        co_return;
    }
    m_joining = false;
    m_error = failure;
    if (m_direct)
        m_phase = u"ended"_s;
    Q_EMIT changed();
}

void MeetRoomScreenState::onDisconnected(int reason)
{
    if (m_phase == u"ended"_s)
        return;
    stopTimers();
    core::detach(releaseSession(), lcMeet(), "releasing the meeting session");
    m_phase = u"ended"_s;
    switch (core::SfuDisconnectReason(reason)) {
    case core::SfuDisconnectReason::RoomDeleted:
        m_error = u"Meeting diakhiri oleh host."_s;
        break;
    case core::SfuDisconnectReason::ParticipantRemoved:
        m_error = u"Anda dikeluarkan dari meeting."_s;
        break;
    case core::SfuDisconnectReason::ClientInitiated:
        m_error.reset();
        break;
    default:
        m_error = u"Koneksi ke meeting terputus. Ketuk Gabung lagi untuk masuk kembali."_s;
    }
    refresh();
}

void MeetRoomScreenState::leave()
{
    core::detach(leaveTask(std::nullopt), lcMeet(), "leaving the meeting");
}

QCoro::Task<> MeetRoomScreenState::leaveTask(std::optional<QString> reason)
{
    QPointer<MeetRoomScreenState> self(this);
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
    m_error = reason;
    refresh();
}

QCoro::Task<> MeetRoomScreenState::releaseSession()
{
    disposeTranscriber();
    co_await core::Pip::instance().setAuto(false);
    core::KeepAwake::instance().setOn(false);
    try {
        co_await core::Fgs::stop();
    } catch (const std::exception &) {
    }
}

void MeetRoomScreenState::refresh()
{
    if (m_room) {
        const bool mic = m_room->isMicrophoneEnabled();
        if (mic != m_micEnabled)
            m_micEnabled = mic;
        m_camEnabled = m_room->isCameraEnabled();
        m_screenSharing = m_room->isScreenShareEnabled();
    }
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

void MeetRoomScreenState::stopTimers()
{
    for (auto *t : {m_ticker.get(), m_statusTimer.get(), m_chatTimer.get(), m_waitingTimer.get(),
                    m_retryTimer.get(), m_chatSoonTimer.get(), m_txStartTimer.get()})
        t->stop();
}

void MeetRoomScreenState::startWaitingPoll()
{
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

void MeetRoomScreenState::loadRecording()
{
    core::detach(loadRecordingTask(), lcMeet(), "recording status");
}

QCoro::Task<> MeetRoomScreenState::loadRecordingTask()
{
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
    setRecording(isTrue(answer, "active"), optionalText(answer, "id"),
                 optionalText(answer, "mode"));
}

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
    if (m_recordingSeen && *m_recordingSeen != active)
        Q_EMIT toast(active ? u"Meeting ini sedang direkam."_s : u"Rekaman dihentikan."_s, false);
    m_recordingSeen = active;
    refresh();
}

void MeetRoomScreenState::loadWaiting()
{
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
    const Json *newcomer = nullptr;
    for (const auto &g : guests) {
        const QString id = text(g, "id");
        ids.insert(id);
        if (!newcomer && !m_waitingIds.contains(id))
            newcomer = &g;
    }
    if (m_waitingLoaded && newcomer) {
        m_j->newGuest = *newcomer;
        core::detach(core::MeetChime::play(), lcMeet(), "waiting chime");
    }
    if (m_j->newGuest && !ids.contains(text(*m_j->newGuest, "id")))
        m_j->newGuest.reset();
    m_waitingLoaded = true;
    m_waitingIds = ids;
    m_j->waitingGuests = std::move(guests);
    refresh();
}

void MeetRoomScreenState::loadChat()
{
    m_chatSoonTimer->stop();
    m_lastChatLoad = nowMs();
    core::detach(loadChatTask(), lcMeet(), "meeting chat");
}

void MeetRoomScreenState::loadChatSoon()
{
    const qint64 since = m_lastChatLoad < 0 ? kChatReloadGapMs : nowMs() - m_lastChatLoad;
    if (since >= kChatReloadGapMs)
        loadChat();
    else if (!m_chatSoonTimer->isActive())
        m_chatSoonTimer->start(std::chrono::milliseconds(kChatReloadGapMs - since));
}

QCoro::Task<> MeetRoomScreenState::loadChatTask()
{
    QPointer<MeetRoomScreenState> self(this);
    std::vector<Json> messages;
    try {
        messages = co_await m_api.messages(m_slug);
    } catch (const std::exception &e) {
        qCInfo(lcMeet) << "meeting chat unavailable:" << e.what();
        co_return;
    }
    if (!self)
        co_return;
    if (m_chatLoaded && !m_chatOpen && messages.size() > m_j->chatMessages.size())
        m_unread += int(messages.size() - m_j->chatMessages.size());
    m_chatLoaded = true;
    m_j->chatMessages = std::move(messages);
    Q_EMIT changed();
}

void MeetRoomScreenState::sendChat(const QString &text, const QString &recipient)
{
    core::detach(sendChatTask(text, recipient), lcMeet(), "sending a chat message");
}

QCoro::Task<> MeetRoomScreenState::sendChatTask(QString body, QString recipient)
{
    QPointer<MeetRoomScreenState> self(this);
    body = body.trimmed();
    if (body.isEmpty())
        co_return;
    // A private recipient who has left falls back to everyone.
    if (!recipient.isEmpty() && (!m_room || !m_room->participant(recipient) ||
                                 recipient == m_room->localParticipant().identity))
        recipient.clear();
    try {
        co_await m_api.sendMessage(m_slug, body, recipient);
    } catch (const core::ApiException &e) {
        if (self)
            Q_EMIT toast(e.message(), true);
        co_return;
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(QString::fromUtf8(e.what()), true);
        co_return;
    }
    if (!self)
        co_return;
    co_await publish(chatUpdated());
    if (self)
        loadChat();
}

QCoro::Task<> MeetRoomScreenState::publish(Json message)
{
    if (!m_room || m_room->localParticipant().identity.isEmpty())
        co_return;
    const QString kind = text(message, "kind");
    try {
        co_await m_room->publishData(meetRoomDataBytes(message), true, {}, {});
        qCInfo(lcMeet) << "room data sent:" << kind;
    } catch (const std::exception &e) {
        qCInfo(lcMeet) << "room data not sent:" << e.what();
    }
}

void MeetRoomScreenState::onData(const QByteArray &payload, const QString &identity)
{
    const auto message = meetParseRoomData(payload);
    if (!message || !m_room)
        return;
    const QString kind = text(*message, "kind");
    const auto participant = identity.isEmpty() ? std::nullopt : m_room->participant(identity);
    // A sender the room client does not know is nobody we take orders from.
    if (!identity.isEmpty() && !participant)
        return;
    const MeetSender sender = meetSenderOf(
        participant.has_value(), participant ? meetRoleOf(participant->metadata) : QString());
    if (!meetAcceptsRoomData(kind, sender))
        return;
    const QString local = m_room->localParticipant().identity;
    const QString senderName = participant ? participant->name : QString();
    if (kind == u"reaction"_s) {
        const QString emoji = optionalText(*message, "emoji").value_or(u"👍"_s);
        m_reactions.push_back({emoji, participant ? senderName : u"Peserta"_s, nowMs(),
                               core::Clock::instance().now()});
        refresh();
    } else if (kind == u"hand"_s) {
        const auto it = std::find_if(m_hands.begin(), m_hands.end(),
                                     [&](const auto &h) { return h.first == identity; });
        if (isTrue(*message, "active")) {
            const QString name = senderName.isEmpty() ? identity : senderName;
            if (it != m_hands.end())
                it->second = name;
            else
                m_hands.emplace_back(identity, name);
        } else if (it != m_hands.end()) {
            m_hands.erase(it);
        }
        refresh();
    } else if (kind == u"spotlight"_s) {
        const QString who = text(*message, "identity");
        m_spotlight = who.isEmpty() ? std::nullopt : std::optional(who);
        refresh();
    } else if (kind == u"recording"_s) {
        setRecording(isTrue(*message, "active"), optionalText(*message, "id"),
                     optionalText(*message, "mode"));
    } else if (kind == u"transcript"_s) {
        const QString line = text(*message, "text").trimmed();
        if (line.isEmpty())
            return;
        // A participant's line carries the name the room client vouches for; a free "name"
        // member is believed only from the server.
        QString name;
        if (participant)
            name = senderName.isEmpty() ? identity : senderName;
        else if (const QString given = text(*message, "name").trimmed(); !given.isEmpty())
            name = text(*message, "name");
        else
            name = u"Peserta"_s;
        pushCaption(name, line);
    } else if (kind == u"meeting-ended"_s) {
        core::detach(leaveTask(u"Meeting diakhiri oleh host."_s), lcMeet(), "meeting ended");
    } else if (kind == u"chat-updated"_s) {
        loadChatSoon();
    } else if (kind == u"transcription"_s) {
        loadTranscription();
    } else if (kind == u"media-request"_s) {
        if (text(*message, "identity") != local)
            return;
        m_j->mediaRequest = *message;
        refresh();
    } else if (kind == u"moderator"_s) {
        if (text(*message, "identity") != local)
            return;
        Json info = m_j->joinInfo && m_j->joinInfo->is_object() ? *m_j->joinInfo : Json::object();
        info["role"] = "moderator";
        m_j->joinInfo = info;
        startWaitingPoll();
        loadWaiting();
        refresh();
        Q_EMIT toast(u"Anda sekarang menjadi moderator meeting."_s, false);
    }
}

void MeetRoomScreenState::clearMediaRequest()
{
    m_j->mediaRequest.reset();
    refresh();
}

void MeetRoomScreenState::pushCaption(const QString &name, const QString &line)
{
    m_captions.push_back({name, line, nowMs()});
    while (m_captions.size() > kMaxCaptions)
        m_captions.erase(m_captions.begin());
    refresh();
}

void MeetRoomScreenState::toggleHand()
{
    m_handRaised = !m_handRaised;
    const QString key = m_room && !myIdentity().isEmpty() ? myIdentity() : u"me"_s;
    std::erase_if(m_hands, [&](const auto &h) { return h.first == key; });
    if (m_handRaised)
        m_hands.emplace_back(key, myName());
    refresh();
    core::detach(publish(Json{{"kind", "hand"}, {"active", m_handRaised}}), lcMeet(), "hand");
}

void MeetRoomScreenState::react(const QString &emoji)
{
    m_reactions.push_back({emoji, u"Anda"_s, nowMs(), core::Clock::instance().now()});
    refresh();
    core::detach(publish(Json{{"kind", "reaction"}, {"emoji", emoji.toStdString()}}), lcMeet(),
                 "reaction");
}

void MeetRoomScreenState::togglePin(const QString &identity)
{
    if (m_pinned == identity)
        m_pinned.reset();
    else
        m_pinned = identity;
    refresh();
}

void MeetRoomScreenState::toggleMic()
{
    core::detach(toggleMicTask(), lcMeet(), "microphone");
}

QCoro::Task<> MeetRoomScreenState::toggleMicTask()
{
    QPointer<MeetRoomScreenState> self(this);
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
        MeetMediaPrefs::save(std::nullopt, target);
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(msgOf(e), true);
    }
    if (self)
        refresh();
}

void MeetRoomScreenState::toggleCam()
{
    core::detach(toggleCamTask(), lcMeet(), "camera");
}

QCoro::Task<> MeetRoomScreenState::toggleCamTask()
{
    QPointer<MeetRoomScreenState> self(this);
    const bool target = !m_camEnabled;
    try {
        if (m_room && !myIdentity().isEmpty()) {
            core::SfuVideoCapture capture;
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
        m_screenSharing = false;
        Q_EMIT toast(u"Berbagi layar gagal: "_s + msgOf(e), true);
    }
    refresh();
}

void MeetRoomScreenState::startRecording(const QString &mode)
{
    if (!m_recordingBusy)
        core::detach(startRecordingTask(mode), lcMeet(), "starting the recording");
}

QCoro::Task<> MeetRoomScreenState::startRecordingTask(QString mode)
{
    QPointer<MeetRoomScreenState> self(this);
    m_recordingBusy = true;
    Q_EMIT changed();
    try {
        const Json answer = co_await m_api.startRecording(m_slug, mode);
        if (!self)
            co_return;
        const Json rec =
            answer.is_object() && answer.contains("recording") && answer.at("recording").is_object()
                ? answer.at("recording")
                : Json::object();
        const auto id = optionalText(rec, "id");
        const QString chosen = optionalText(rec, "mode").value_or(mode);
        // The starter is not told of its own recording.
        m_recordingSeen = true;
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

void MeetRoomScreenState::toggleCaptions()
{
    m_captionsOn = !m_captionsOn;
    core::Prefs::instance().setText(u"meet.captions"_s, m_captionsOn ? u"on"_s : u"off"_s);
    refresh();
}

bool MeetRoomScreenState::canRejoin() const
{
    if (!m_error)
        return true;
    for (const auto *word : {u"diakhiri", u"dikeluarkan", u"dibatalkan", u"selesai"})
        if (m_error->contains(QString::fromUtf16(word)))
            return false;
    return true;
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
    core::detach(
        decideGuestTask(guest.value(u"id"_s).toString(), guest.value(u"name"_s).toString(), admit),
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
    if (m_j->newGuest && text(*m_j->newGuest, "id") == id)
        m_j->newGuest.reset();
    loadWaiting();
    refresh();
}

void MeetRoomScreenState::participantAction(const QString &identity, const QString &action)
{
    if (!m_room)
        return;
    const auto who = m_room->participant(identity);
    if (!who)
        return;
    const QString name = who->name.isEmpty() ? who->identity : who->name;
    if (action == u"pin"_s) {
        togglePin(identity);
        return;
    }
    if (!isModerator())
        return;
    if (action == u"spotlight"_s) {
        const QString next = m_spotlight == identity ? QString() : identity;
        m_spotlight = next.isEmpty() ? std::nullopt : std::optional(next);
        refresh();
        core::detach(publish(Json{{"kind", "spotlight"}, {"identity", next.toStdString()}}),
                     lcMeet(), "spotlight");
        return;
    }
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
        Q_EMIT toast(done, false);
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(msgOf(e), true);
    }
}

void MeetRoomScreenState::attachVideo(const QString &identity, bool screen, QObject *sink)
{
    if (auto *videoSink = qobject_cast<QVideoSink *>(sink); videoSink && m_room)
        m_room->attachVideo(identity, screen ? SfuTrackSource::ScreenShare : SfuTrackSource::Camera,
                            videoSink);
}

void MeetRoomScreenState::detachVideo(QObject *sink)
{
    if (auto *videoSink = qobject_cast<QVideoSink *>(sink); videoSink && m_room)
        m_room->detachVideo(videoSink);
}

bool MeetRoomScreenState::serverTxKnown() const
{
    return m_j->serverTx.has_value();
}

bool MeetRoomScreenState::serverTxEnabled() const
{
    return m_j->serverTx && isTrue(*m_j->serverTx, "enabled");
}

bool MeetRoomScreenState::serverTxActive() const
{
    return m_j->serverTx && isTrue(*m_j->serverTx, "active");
}

int MeetRoomScreenState::serverTxLines() const
{
    if (!m_j->serverTx || !m_j->serverTx->is_object())
        return 0;
    const auto it = m_j->serverTx->find("lines");
    if (it == m_j->serverTx->end() || !it->is_number())
        return 0;
    return int(it->get<double>());
}

bool MeetRoomScreenState::localAllowed() const
{
    if (!m_j->serverTx || serverTxActive())
        return false;
    if (!isTrue(*m_j->serverTx, "configured"))
        return true;
    return !isTrue(*m_j->serverTx, "available");
}

bool MeetRoomScreenState::serverMode() const
{
    return m_j->serverTx && isTrue(*m_j->serverTx, "configured") &&
           (isTrue(*m_j->serverTx, "available") || serverTxEnabled());
}

QString MeetRoomScreenState::txStatus() const
{
    static const QStringList names{u"off"_s, u"starting"_s, u"listening"_s, u"paused"_s,
                                   u"error"_s};
    return names.value(m_txStatus);
}

QString MeetRoomScreenState::transcriptionLabel() const
{
    if (serverMode()) {
        if (!serverTxEnabled())
            return u"Notulensi"_s;
        return serverTxActive() ? u"Notulensi · "_s + QString::number(serverTxLines())
                                : u"Notulensi (menunggu)"_s;
    }
    if (!m_transcribeOn)
        return u"Notulensi"_s;
    if (TranscriberStatus(m_txStatus) == TranscriberStatus::Paused)
        return u"Dijeda (mute)"_s;
    if (TranscriberStatus(m_txStatus) == TranscriberStatus::Starting)
        return u"Menghubungkan…"_s;
    return u"Notulensi · "_s + QString::number(m_linesSaved);
}

bool MeetRoomScreenState::transcriptionTileActive() const
{
    return serverMode() ? serverTxEnabled() : m_transcribeOn;
}

void MeetRoomScreenState::loadTranscription()
{
    core::detach(loadTranscriptionTask(), lcMeet(), "transcription status");
}

QCoro::Task<> MeetRoomScreenState::loadTranscriptionTask()
{
    QPointer<MeetRoomScreenState> self(this);
    Json answer;
    try {
        answer = co_await m_api.transcriptionStatus(m_slug);
    } catch (const std::exception &e) {
        qCInfo(lcMeet) << "transcription status unavailable:" << e.what();
        // Only a room that never heard from the server assumes that nothing runs there.
        if (self && !m_j->serverTx)
            applyServerTx(Json{{"configured", false},
                               {"available", false},
                               {"enabled", false},
                               {"active", false},
                               {"lines", 0}});
        co_return;
    }
    if (self)
        applyServerTx(answer);
}

void MeetRoomScreenState::applyServerTx(const Json &state)
{
    const bool first = !m_j->serverTx;
    m_j->serverTx = state.is_object() ? state : Json::object();
    const bool enabled = serverTxEnabled();
    if (m_serverWasEnabled != enabled) {
        if (enabled)
            Q_EMIT toast(
                u"Transkripsi aktif — ucapan peserta saat mikrofon menyala dicatat sebagai teks untuk notulensi. Audio tidak disimpan."_s,
                false);
        else if (!first)
            Q_EMIT toast(u"Transkripsi meeting dimatikan."_s, false);
        m_serverWasEnabled = enabled;
    }
    if (enabled)
        m_txPrompt = false;
    else if (first && isModerator() && isTrue(*m_j->serverTx, "configured") &&
             isTrue(*m_j->serverTx, "available"))
        m_txPrompt = true;
    const bool allowed = localAllowed();
    if (!allowed && m_transcriber && m_transcriber->active()) {
        m_transcriber->stop();
        m_interim.reset();
        refresh();
        return;
    }
    if (allowed && m_transcribeOn && (!m_transcriber || !m_transcriber->active()))
        m_txStartTimer->start(kAutoTranscribeDelay);
    refresh();
}

void MeetRoomScreenState::startTranscriber(bool automatic)
{
    if (!m_micEnabled && !automatic)
        Q_EMIT toast(u"Transkripsi perangkat aktif — dijeda sampai mikrofon dinyalakan."_s, false);
    if (!m_transcriber)
        m_transcriber = std::make_unique<MeetTranscriber>(
            [this](const QString &text, bool final) { onTxText(text, final); },
            [this](TranscriberStatus status, const std::optional<QString> &message) {
                onTxStatus(status, message);
            });
    if (m_transcriber->start(!m_micEnabled) && !automatic)
        Q_EMIT toast(u"Transkripsi perangkat aktif. Ucapan Anda dicatat untuk notulensi."_s, false);
}

void MeetRoomScreenState::onTxStatus(TranscriberStatus status,
                                     const std::optional<QString> &message)
{
    m_txStatus = int(status);
    if (status == TranscriberStatus::Listening) {
        if (!m_listeningSince)
            m_listeningSince = nowMs();
        if (!m_startReported) {
            m_startReported = true;
            reportLocal(u"started"_s);
        }
    } else {
        m_listeningSince.reset();
        m_interim.reset();
    }
    if (status == TranscriberStatus::Error) {
        // For this room only: the stored wish stays for the next meeting.
        m_transcribeOn = false;
        reportLocal(u"error"_s, message);
        if (message)
            Q_EMIT toast(*message, true);
    }
    refresh();
}

void MeetRoomScreenState::onTxText(const QString &line, bool final)
{
    m_heardSpeech = true;
    if (!final) {
        m_interim = line;
        refresh();
        return;
    }
    m_interim.reset();
    pushCaption(myName(), line);
    Json message{{"kind", "transcript"}, {"text", line.toStdString()}};
    core::detach(publish(std::move(message)), lcMeet(), "transcript");
    core::detach(saveLineTask(line), lcMeet(), "saving a transcript line");
}

QCoro::Task<> MeetRoomScreenState::saveLineTask(QString line)
{
    QPointer<MeetRoomScreenState> self(this);
    std::optional<QString> failure;
    try {
        const Json answer = co_await m_api.transcript(m_slug, line);
        if (self && !isTrue(answer, "ignored")) {
            ++m_linesSaved;
            refresh();
        }
        co_return;
    } catch (const std::exception &e) {
        failure = msgOf(e);
    }
    if (!self)
        co_return;
    ++m_saveFailures;
    if (m_saveFailures == 1 || m_saveFailures % 10 == 0)
        Q_EMIT toast(u"Transkrip gagal disimpan ("_s + QString::number(m_saveFailures) +
                         u" baris): "_s + *failure,
                     true);
}

void MeetRoomScreenState::reportLocal(const QString &state, std::optional<QString> detail)
{
    // The server knows the desktop program as its web client.
    core::detach(
        [](MeetApi &api, QString slug, QString state,
           std::optional<QString> detail) -> QCoro::Task<> {
            try {
                co_await api.reportClientTranscription(slug, state, detail, u"web"_s);
            } catch (const std::exception &e) {
                qCInfo(lcMeet) << "transcription report not sent:" << e.what();
            }
        }(m_api, m_slug, state, std::move(detail)),
        lcMeet(), "transcription report");
}

void MeetRoomScreenState::checkLocalNoAudio(qint64 now)
{
    if (m_noAudioReported || m_heardSpeech)
        return;
    if (!m_listeningSince || !m_micEnabled ||
        TranscriberStatus(m_txStatus) != TranscriberStatus::Listening ||
        (now - *m_listeningSince) / 1000 < kNoSpeechS)
        return;
    m_noAudioReported = true;
    reportLocal(u"no-audio"_s, kNoSpeech);
    const bool configured = m_j->serverTx && isTrue(*m_j->serverTx, "configured");
    Q_EMIT toast(
        isModerator() && configured
            ? u"Pengenal suara perangkat belum menangkap ucapan apa pun (mikrofon sedang dipakai panggilan). Nyalakan transkripsi server dari menu Notulensi."_s
            : u"Pengenal suara perangkat belum menangkap ucapan apa pun — di Android mikrofon sedang dipakai panggilan. Minta host menyalakan transkripsi server."_s,
        true);
}

void MeetRoomScreenState::disposeTranscriber()
{
    m_txStartTimer->stop();
    if (m_transcriber) {
        m_transcriber->dispose();
        m_transcriber.reset();
    }
}

void MeetRoomScreenState::toggleTranscribe()
{
    if (serverMode()) {
        if (isModerator()) {
            setServerTranscription(!serverTxEnabled());
            return;
        }
        Q_EMIT toast(
            serverTxEnabled()
                ? u"Transkripsi server aktif (diatur host) · "_s +
                      QString::number(serverTxLines()) + u" baris tercatat."_s
                : u"Transkripsi diatur oleh host/moderator. Minta host menyalakan Notulensi."_s,
            false);
        return;
    }
    m_transcribeOn = !m_transcribeOn;
    core::Prefs::instance().setText(u"meet.transcript"_s, m_transcribeOn ? u"on"_s : u"off"_s);
    if (m_transcribeOn) {
        startTranscriber(false);
    } else {
        m_txStartTimer->stop();
        if (m_transcriber)
            m_transcriber->stop();
        m_interim.reset();
        Q_EMIT toast(u"Transkripsi otomatis dinonaktifkan."_s, false);
    }
    refresh();
}

void MeetRoomScreenState::setServerTranscription(bool enabled)
{
    if (!m_txBusy && isModerator())
        core::detach(setServerTranscriptionTask(enabled), lcMeet(), "server transcription");
}

QCoro::Task<> MeetRoomScreenState::setServerTranscriptionTask(bool enabled)
{
    QPointer<MeetRoomScreenState> self(this);
    m_txBusy = true;
    refresh();
    try {
        const Json answer = co_await m_api.setTranscription(m_slug, enabled);
        if (!self)
            co_return;
        m_txPrompt = false;
        if (const auto warning = optionalText(answer, "warning"))
            Q_EMIT toast(*warning, true);
        else
            Q_EMIT toast(enabled ? u"Transkripsi server aktif untuk semua peserta."_s
                                 : u"Transkripsi server dimatikan."_s,
                         false);
        co_await loadTranscriptionTask();
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(u"Transkripsi gagal diatur: "_s + msgOf(e), true);
    }
    if (self) {
        m_txBusy = false;
        refresh();
    }
}

void MeetRoomScreenState::dismissTxPrompt()
{
    m_txPrompt = false;
    refresh();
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
    const QString key = id.toLower();
    if (key == u"speaker"_s)
        return u"Speaker"_s;
    if (key == u"earpiece"_s)
        return u"Earpiece (telepon)"_s;
    if (key.contains(u"bluetooth"_s))
        return label.isEmpty() ? u"Bluetooth"_s : label;
    if (key.contains(u"headset"_s) || key.contains(u"wired"_s))
        return u"Headset kabel"_s;
    return label.isEmpty() ? id : label;
}

QVariantList MeetRoomScreenState::audioOutputs() const
{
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
    m_outputDevice = id;
    m_speakerOn = id == u"speaker"_s;
    refresh();
}

void MeetRoomScreenState::switchCamera()
{
    core::detach(switchCameraTask(), lcMeet(), "switching the camera");
}

QCoro::Task<> MeetRoomScreenState::switchCameraTask()
{
    QPointer<MeetRoomScreenState> self(this);
    if (!m_room || m_cameraSwitching)
        co_return;
    const auto local = m_room->localParticipant();
    const bool hasCamera = std::any_of(local.tracks.begin(), local.tracks.end(), [](const auto &t) {
        return t.source == SfuTrackSource::Camera;
    });
    if (!hasCamera)
        co_return;
    const bool back = !(m_joinPrefs && m_joinPrefs->backCamera);
    core::SfuVideoCapture capture;
    capture.facing = back ? core::SfuCameraFacing::Back : core::SfuCameraFacing::Front;
    m_cameraSwitching = true;
    try {
        co_await m_room->setCameraEnabled(true, capture);
        if (self && m_joinPrefs)
            m_joinPrefs->backCamera = back;
    } catch (const std::exception &e) {
        qCInfo(lcMeet) << "camera switch failed:" << e.what();
    }
    if (!self)
        co_return;
    m_cameraSwitching = false;
    refresh();
}

void MeetRoomScreenState::unpin()
{
    m_pinned.reset();
    refresh();
}

} // namespace velto::meet

#include "moc_meet_room_screen_state.cpp"
