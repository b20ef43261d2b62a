#include "features/games/game_voice.h"

#include "core/api/api_exception.h"
#include "core/async.h"
#include "core/json_text.h"
#include "core/platform/phone_services.h"
#include "core/platform/sfu_room.h"
#include "core/prefs.h"
#include "features/games/games_api.h"
#include "features/games/games_log.h"

#include <QPointer>
#include <QVariantMap>

#include <nlohmann/json.hpp>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace velto::games {
namespace {

using core::Json;
using core::SfuDisconnectReason;
using core::SfuParticipant;
using core::SfuRoom;
using core::SfuTrackSource;

QCoro::Task<> closeRoom(std::unique_ptr<SfuRoom> room)
{
    try {
        co_await room->disconnectFrom();
    } catch (const std::exception &error) {
        qCDebug(lcGames) << "voice room did not close cleanly:" << error.what();
    }
}

bool isTrue(const Json &value)
{
    return value.is_boolean() && value.get<bool>();
}

bool hasText(const Json &map, const char *key)
{
    const Json &value = core::memberOf(map, key);
    return !value.is_null() && !core::textOf(value).isEmpty();
}

} // namespace

QString gameVoiceStatusName(GameVoiceStatus status)
{
    switch (status) {
    case GameVoiceStatus::Off:
        return u"off"_s;
    case GameVoiceStatus::Connecting:
        return u"connecting"_s;
    case GameVoiceStatus::Connected:
        return u"connected"_s;
    case GameVoiceStatus::Unavailable:
        return u"unavailable"_s;
    case GameVoiceStatus::Busy:
        return u"busy"_s;
    case GameVoiceStatus::Error:
        return u"error"_s;
    }
    return u"off"_s;
}

GameVoicePlatform GameVoicePlatform::desktop()
{
    GameVoicePlatform platform;
    platform.micPermission = [] { return Mic::Granted; };
    platform.requestMicPermission = []() -> QCoro::Task<Mic> { co_return Mic::Granted; };
    platform.fgsRunning = [] { return false; };
    platform.fgsStart = [](QString title, QString text) -> QCoro::Task<bool> {
        QStringList types{u"microphone"_s};
        const bool started =
            co_await core::Fgs::start(std::move(title), std::move(text), std::move(types));
        co_return started;
    };
    platform.fgsStop = []() -> QCoro::Task<> { co_await core::Fgs::stop(); };
    return platform;
}

GameVoice::GameVoice(QObject *parent, GameVoicePlatform platform)
    : QObject(parent), m_platform(std::move(platform))
{}

GameVoice::~GameVoice()
{
    m_disposed = true;
    disconnectRoom();
}

void GameVoice::loadPrefs()
{
    if (m_prefsLoaded)
        return;
    m_prefsLoaded = true;
    try {
        auto &prefs = core::Prefs::instance();
        m_autoJoin = prefs.boolean(QString::fromUtf16(kAutoKey)).value_or(true);
        m_micWanted = prefs.boolean(QString::fromUtf16(kMicKey)).value_or(false);
    } catch (const std::exception &error) {
        qCWarning(lcGames) << "voice preferences unreadable:" << error.what();
    }
}

void GameVoice::storePref(const QString &key, bool value)
{
    try {
        core::Prefs::instance().setBool(key, value);
    } catch (const std::exception &error) {
        qCWarning(lcGames) << "voice preference not stored:" << error.what();
    }
}

bool GameVoice::heldElsewhere() const
{
    return m_platform.fgsRunning() && !m_holdsFgs;
}

void GameVoice::setStatus(GameVoiceStatus status)
{
    m_status = status;
}

void GameVoice::notify()
{
    if (m_disposed)
        return;
    ++m_revision;
    Q_EMIT changed();
}

QCoro::Task<> GameVoice::attach(QString code)
{
    loadPrefs();
    if (code == m_roomCode &&
        (m_status == GameVoiceStatus::Connecting || m_status == GameVoiceStatus::Connected ||
         m_status == GameVoiceStatus::Unavailable))
        co_return;
    if (m_roomCode)
        disconnectRoom();
    m_roomCode = code;
    if (!m_autoJoin) {
        setStatus(GameVoiceStatus::Off);
        notify();
        co_return;
    }
    if (heldElsewhere()) {
        setStatus(GameVoiceStatus::Busy);
        notify();
        co_return;
    }
    co_await join();
}

QCoro::Task<> GameVoice::detach()
{
    m_roomCode.reset();
    disconnectRoom();
    setStatus(GameVoiceStatus::Off);
    notify();
    co_return;
}

QCoro::Task<> GameVoice::join(bool force)
{
    if (!m_roomCode || m_disposed)
        co_return;
    if (!force && heldElsewhere()) {
        setStatus(GameVoiceStatus::Busy);
        notify();
        co_return;
    }
    const int g = ++m_generation;
    setStatus(GameVoiceStatus::Connecting);
    m_error.reset();
    notify();

    const QPointer<GameVoice> self(this);
    const auto current = [&] { return self && !self->m_disposed && self->m_generation == g; };
    const QString code = *m_roomCode;
    std::unique_ptr<SfuRoom> room;
    std::optional<GameVoiceStatus> failed;
    QString failure;
    try {
        const Json answer = co_await GamesApi::instance().voiceToken(code);
        if (!current())
            co_return;
        if (!isTrue(core::memberOf(answer, "enabled")) || !hasText(answer, "token") ||
            !hasText(answer, "url")) {
            setStatus(GameVoiceStatus::Unavailable);
            notify();
            co_return;
        }
        const Json &publish = core::memberOf(answer, "canPublish");
        m_canPublish = !(publish.is_boolean() && !publish.get<bool>());
        core::SfuRoomOptions options;
        options.audioMaxBitrate = kMaxAudioBitrate;
        options.dtx = true;
        options.red = true;
        room = SfuRoom::create(options);
        if (!room) {
            // Without a room client on this machine there is nothing to reconnect to.
            qCWarning(lcGames) << "no SFU client for room voice";
            setStatus(GameVoiceStatus::Unavailable);
            notify();
            co_return;
        }
        watch(room.get(), g);
        const QString url = core::textOf(core::memberOf(answer, "url"));
        const QString token = core::textOf(core::memberOf(answer, "token"));
        co_await room->connectTo(url, token);
        if (!current()) {
            failed = GameVoiceStatus::Off;
        } else {
            m_room = std::move(room);
            setStatus(GameVoiceStatus::Connected);
        }
    } catch (const core::ApiException &error) {
        const int status = error.status();
        failed = status == 403 || status == 404 || status == 503 ? GameVoiceStatus::Unavailable
                                                                 : GameVoiceStatus::Error;
        failure = error.message();
    } catch (const std::exception &error) {
        qCWarning(lcGames) << "room voice failed to connect:" << error.what();
        failed = GameVoiceStatus::Error;
        failure = u"Obrolan suara gagal tersambung."_s;
    }
    if (failed) {
        if (room) {
            QObject::disconnect(room.get(), nullptr, self.data(), nullptr);
            core::detach(closeRoom(std::move(room)), lcGames(), "abandoned voice room");
        }
        if (!current())
            co_return;
        setStatus(*failed);
        if (*failed == GameVoiceStatus::Error)
            m_error = failure.isEmpty() ? u"Obrolan suara gagal tersambung."_s : failure;
        notify();
        co_return;
    }
    applyListenToAll();
    if (m_micWanted && m_canPublish &&
        m_platform.micPermission() == GameVoicePlatform::Mic::Granted) {
        co_await enableMic(true);
        if (!current())
            co_return;
    }
    notify();
}

void GameVoice::watch(SfuRoom *room, int g)
{
    const auto live = [this, room, g] { return m_generation == g && m_room.get() == room; };
    connect(room, &SfuRoom::disconnected, this, [this, live](SfuDisconnectReason reason) {
        if (!live())
            return;
        releaseFgs();
        // The room raised this itself: it goes once its signal has returned.
        QObject::disconnect(m_room.get(), nullptr, this, nullptr);
        m_room.release()->deleteLater();
        m_micOn = false;
        if (reason == SfuDisconnectReason::ClientInitiated) {
            setStatus(GameVoiceStatus::Off);
        } else {
            setStatus(GameVoiceStatus::Error);
            m_error = u"Obrolan suara terputus."_s;
        }
        notify();
    });
    connect(room, &SfuRoom::reconnecting, this, [this, live] {
        if (!live())
            return;
        setStatus(GameVoiceStatus::Connecting);
        notify();
    });
    connect(room, &SfuRoom::reconnected, this, [this, live] {
        if (!live())
            return;
        setStatus(GameVoiceStatus::Connected);
        notify();
    });
    connect(room, &SfuRoom::trackSubscribed, this, [this, live](const QString &identity) {
        if (!live())
            return;
        for (const auto &participant : m_room->remoteParticipants())
            if (participant.identity == identity)
                applyListen(participant);
        notify();
    });
    const auto redraw = [this, live] {
        if (live())
            notify();
    };
    connect(room, &SfuRoom::participantConnected, this, redraw);
    connect(room, &SfuRoom::participantDisconnected, this, redraw);
    connect(room, &SfuRoom::activeSpeakersChanged, this, redraw);
    connect(room, &SfuRoom::trackMuted, this, redraw);
    connect(room, &SfuRoom::trackUnmuted, this, redraw);
    connect(room, &SfuRoom::localTrackPublished, this, redraw);
    connect(room, &SfuRoom::localTrackUnpublished, this, redraw);
}

void GameVoice::applyListen(const SfuParticipant &participant)
{
    if (!m_room)
        return;
    const bool silenced = m_deafened || m_mutedPeers.contains(participant.identity);
    m_room->setAudioReceived(participant.identity, !silenced);
}

void GameVoice::applyListenToAll()
{
    if (!m_room)
        return;
    for (const auto &participant : m_room->remoteParticipants())
        applyListen(participant);
}

void GameVoice::disconnectRoom()
{
    ++m_generation;
    std::unique_ptr<SfuRoom> room = std::move(m_room);
    m_micOn = false;
    releaseFgs();
    if (!room)
        return;
    QObject::disconnect(room.get(), nullptr, this, nullptr);
    core::detach(closeRoom(std::move(room)), lcGames(), "voice room end");
}

void GameVoice::releaseFgs()
{
    if (!m_holdsFgs)
        return;
    m_holdsFgs = false;
    core::detach(m_platform.fgsStop(), lcGames(), "voice notice end");
}

QCoro::Task<> GameVoice::enableMic(bool on)
{
    if (!m_room)
        co_return;
    SfuRoom *room = m_room.get();
    const QPointer<GameVoice> self(this);
    bool result = on;
    try {
        co_await room->setMicrophoneEnabled(on);
    } catch (const std::exception &error) {
        qCWarning(lcGames) << "voice microphone not switched:" << error.what();
        result = false;
    }
    if (!self || m_room.get() != room)
        co_return;
    m_micOn = result;
    if (!result) {
        releaseFgs();
    } else if (!m_platform.fgsRunning()) {
        QString title = u"Obrolan suara game aktif. Ketuk untuk kembali."_s;
        QString text = u"Game & Hiburan"_s;
        const bool started = co_await m_platform.fgsStart(std::move(title), std::move(text));
        if (self)
            m_holdsFgs = started;
    }
}

QCoro::Task<std::optional<QString>> GameVoice::setMic(bool on)
{
    const QPointer<GameVoice> self(this);
    if (on) {
        if (!m_canPublish)
            co_return u"Penonton hanya bisa mendengarkan."_s;
        const auto permission = co_await m_platform.requestMicPermission();
        if (!self)
            co_return std::nullopt;
        if (permission == GameVoicePlatform::Mic::DeniedForever)
            co_return u"Izin mikrofon ditolak. Aktifkan di Pengaturan aplikasi."_s;
        if (permission != GameVoicePlatform::Mic::Granted)
            co_return u"Izin mikrofon diperlukan untuk bicara."_s;
        if (m_status != GameVoiceStatus::Connected) {
            m_micWanted = true;
            storePref(QString::fromUtf16(kMicKey), true);
            co_await join(true);
            if (!self)
                co_return std::nullopt;
            if (m_status == GameVoiceStatus::Connected)
                co_return std::nullopt;
            co_return m_error.value_or(u"Obrolan suara belum tersambung."_s);
        }
    }
    m_micWanted = on;
    storePref(QString::fromUtf16(kMicKey), on);
    co_await enableMic(on);
    if (self)
        notify();
    co_return std::nullopt;
}

QCoro::Task<> GameVoice::setDeafened(bool on)
{
    m_deafened = on;
    applyListenToAll();
    notify();
    co_return;
}

void GameVoice::setPeerMuted(const QString &sub, bool muted)
{
    if (muted)
        m_mutedPeers.insert(sub);
    else
        m_mutedPeers.remove(sub);
    if (m_room)
        for (const auto &participant : m_room->remoteParticipants())
            if (participant.identity == sub)
                applyListen(participant);
    notify();
}

QCoro::Task<> GameVoice::setAuto(bool on)
{
    loadPrefs();
    m_autoJoin = on;
    storePref(QString::fromUtf16(kAutoKey), on);
    if (!on) {
        disconnectRoom();
        setStatus(GameVoiceStatus::Off);
        notify();
        co_return;
    }
    if (m_roomCode && m_status != GameVoiceStatus::Connected)
        co_await join(true);
    else
        notify();
}

QCoro::Task<> GameVoice::leaveVoice()
{
    disconnectRoom();
    setStatus(GameVoiceStatus::Off);
    notify();
    co_return;
}

QList<GameVoiceMember> GameVoice::members(const QString &selfName) const
{
    QList<GameVoiceMember> list;
    if (!m_room)
        return list;
    const SfuParticipant local = m_room->localParticipant();
    if (!local.identity.isEmpty()) {
        list.append({local.identity, selfName.isEmpty() ? local.name : selfName, m_micOn,
                     local.speaking && m_micOn, true, false});
    }
    for (const auto &participant : m_room->remoteParticipants()) {
        const auto *mic = participant.track(SfuTrackSource::Microphone);
        list.append({participant.identity,
                     participant.name.isEmpty() ? u"Pemain"_s : participant.name,
                     mic && !mic->muted, participant.speaking, false,
                     m_mutedPeers.contains(participant.identity)});
    }
    return list;
}

Json GameVoice::toBridge() const
{
    Json speaking = Json::array();
    Json members = Json::array();
    for (const auto &member : this->members()) {
        if (member.speaking)
            speaking.push_back(member.sub.toStdString());
        members.push_back(Json{{"sub", member.sub.toStdString()},
                               {"name", member.name.toStdString()},
                               {"mic", member.mic}});
    }
    return Json{{"available", m_status != GameVoiceStatus::Unavailable},
                {"connected", m_status == GameVoiceStatus::Connected},
                {"status", statusName().toStdString()},
                {"mic", m_micOn},
                {"deafened", m_deafened},
                {"canPublish", m_canPublish},
                {"speaking", std::move(speaking)},
                {"members", std::move(members)}};
}

void GameVoice::onBackground()
{
    if (m_status != GameVoiceStatus::Connected || m_micOn)
        return;
    m_pausedInBackground = true;
    disconnectRoom();
    setStatus(GameVoiceStatus::Off);
}

QCoro::Task<> GameVoice::onForeground()
{
    if (m_pausedInBackground && m_roomCode) {
        m_pausedInBackground = false;
        co_await join();
        co_return;
    }
    if (m_status != GameVoiceStatus::Busy || !m_roomCode)
        co_return;
    if (heldElsewhere())
        co_return;
    if (m_autoJoin)
        co_await join();
}

void GameVoice::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    disconnectRoom();
}

QVariantList GameVoice::memberList(const QString &selfName) const
{
    QVariantList list;
    for (const auto &member : members(selfName)) {
        list.append(QVariantMap{{u"sub"_s, member.sub},
                                {u"name"_s, member.name},
                                {u"mic"_s, member.mic},
                                {u"speaking"_s, member.speaking},
                                {u"isSelf"_s, member.isSelf},
                                {u"mutedByMe"_s, member.mutedByMe}});
    }
    return list;
}

void GameVoice::joinFromBar()
{
    if (m_autoJoin)
        core::detach(join(true), lcGames(), "voice join");
    else
        core::detach(setAuto(true), lcGames(), "voice auto-join");
}

void GameVoice::reconnect()
{
    core::detach(join(true), lcGames(), "voice reconnect");
}

void GameVoice::micAnswer(std::optional<QString> text)
{
    if (text)
        Q_EMIT refused(*text);
}

void GameVoice::toggleMic()
{
    switchMic(!m_micOn);
}

void GameVoice::switchMic(bool on)
{
    const QPointer<GameVoice> self(this);
    core::detach(
        [](QPointer<GameVoice> voice, bool wanted) -> QCoro::Task<> {
            const auto text = co_await voice->setMic(wanted);
            if (voice)
                voice->micAnswer(text);
        }(self, on),
        lcGames(), "voice microphone");
}

void GameVoice::switchDeafened(bool on)
{
    core::detach(setDeafened(on), lcGames(), "voice deafen");
}

void GameVoice::switchPeerMuted(const QString &sub, bool muted)
{
    setPeerMuted(sub, muted);
}

void GameVoice::switchAuto(bool on)
{
    core::detach(setAuto(on), lcGames(), "voice auto-join");
}

void GameVoice::leaveFromPanel()
{
    core::detach(leaveVoice(), lcGames(), "voice leave");
}

} // namespace velto::games

#include "moc_game_voice.cpp"
