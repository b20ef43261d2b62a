#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <memory>
#include <optional>

namespace velto::core {
class SfuRoom;
struct SfuParticipant;
} // namespace velto::core

namespace velto::games {

// The order is part of the game's contract: the names travel to the page.
enum class GameVoiceStatus { Off, Connecting, Connected, Unavailable, Busy, Error };

[[nodiscard]] QString gameVoiceStatusName(GameVoiceStatus status);

// One row of the member list, made when asked and never kept.
struct GameVoiceMember
{
    QString sub;
    QString name;
    bool mic = false;
    bool speaking = false;
    bool isSelf = false;
    bool mutedByMe = false;
};

// What voice needs of the machine: the microphone permission and the foreground-service notice
// that tells whether another call or the recorder holds the microphone.
struct GameVoicePlatform
{
    enum class Mic { Granted, Denied, DeniedForever };

    // Checks without asking.
    std::function<Mic()> micPermission;
    // May ask the person.
    std::function<QCoro::Task<Mic>()> requestMicPermission;
    // A foreground-service notice is up (started by anyone).
    std::function<bool()> fgsRunning;
    std::function<QCoro::Task<bool>(QString, QString)> fgsStart;
    std::function<QCoro::Task<>()> fgsStop;

    // The desktop: the system grants the microphone to the program (a device that cannot be
    // opened fails when the track is switched on) and keeps no foreground-service notice, so
    // another call never shows as holding the microphone.
    static GameVoicePlatform desktop();
};

// The voice chat of the room a game player is in, on the SFU: follows the room it is attached
// to, keeps the person's voice preferences, switches the microphone, silences everybody or single
// members for this user only, and describes the members for the voice bar and panel. changed()
// is raised on every visible change. A join takes two waits (token, connect); generation makes
// an older join give up silently when anything happened in between.
class GameVoice : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the game host")
    Q_PROPERTY(QString status READ statusName NOTIFY changed)
    Q_PROPERTY(QString roomCode READ roomCodeText NOTIFY changed)
    Q_PROPERTY(bool attached READ isAttached NOTIFY changed)
    Q_PROPERTY(QString error READ errorText NOTIFY changed)
    Q_PROPERTY(bool micOn READ micOn NOTIFY changed)
    Q_PROPERTY(bool deafened READ deafened NOTIFY changed)
    Q_PROPERTY(bool canPublish READ canPublish NOTIFY changed)
    Q_PROPERTY(bool autoJoin READ autoJoin NOTIFY changed)
    // Grows with every change, so that lists drawn from memberList() redraw.
    Q_PROPERTY(int revision READ revision NOTIFY changed)

public:
    static constexpr char16_t kAutoKey[] = u"games.voice.auto";
    static constexpr char16_t kMicKey[] = u"games.voice.mic";
    static constexpr int kMaxAudioBitrate = 24'000;

    explicit GameVoice(QObject *parent = nullptr,
                       GameVoicePlatform platform = GameVoicePlatform::desktop());
    ~GameVoice() override;

    QCoro::Task<> attach(QString code);
    QCoro::Task<> detach();
    QCoro::Task<> join(bool force = false);
    QCoro::Task<> leaveVoice();
    // Nothing on success, else a text to show.
    QCoro::Task<std::optional<QString>> setMic(bool on);
    QCoro::Task<> setDeafened(bool on);
    void setPeerMuted(const QString &sub, bool muted);
    QCoro::Task<> setAuto(bool on);
    [[nodiscard]] QList<GameVoiceMember> members(const QString &selfName = {}) const;
    // The state map the game is given.
    [[nodiscard]] core::Json toBridge() const;
    QCoro::Task<> onForeground();
    void onBackground();
    void dispose();

    [[nodiscard]] GameVoiceStatus status() const { return m_status; }
    [[nodiscard]] QString statusName() const { return gameVoiceStatusName(m_status); }
    [[nodiscard]] const std::optional<QString> &roomCode() const { return m_roomCode; }
    [[nodiscard]] QString roomCodeText() const { return m_roomCode.value_or(QString()); }
    [[nodiscard]] bool isAttached() const { return m_roomCode.has_value(); }
    [[nodiscard]] const std::optional<QString> &error() const { return m_error; }
    [[nodiscard]] QString errorText() const { return m_error.value_or(QString()); }
    [[nodiscard]] bool micOn() const { return m_micOn; }
    [[nodiscard]] bool deafened() const { return m_deafened; }
    [[nodiscard]] bool canPublish() const { return m_canPublish; }
    [[nodiscard]] bool autoJoin() const { return m_autoJoin; }
    [[nodiscard]] bool micWanted() const { return m_micWanted; }
    [[nodiscard]] int generation() const { return m_generation; }
    [[nodiscard]] int revision() const { return m_revision; }
    [[nodiscard]] core::SfuRoom *room() const { return m_room.get(); }

    // For the bar and the panel. A refused microphone comes back through refused().
    Q_INVOKABLE [[nodiscard]] QVariantList memberList(const QString &selfName) const;
    Q_INVOKABLE void joinFromBar();
    Q_INVOKABLE void reconnect();
    Q_INVOKABLE void toggleMic();
    Q_INVOKABLE void switchMic(bool on);
    Q_INVOKABLE void switchDeafened(bool on);
    Q_INVOKABLE void switchPeerMuted(const QString &sub, bool muted);
    Q_INVOKABLE void switchAuto(bool on);
    Q_INVOKABLE void leaveFromPanel();

Q_SIGNALS:
    void changed();
    void refused(const QString &text);

private:
    void loadPrefs();
    static void storePref(const QString &key, bool value);
    [[nodiscard]] bool heldElsewhere() const;
    void setStatus(GameVoiceStatus status);
    void notify();
    void disconnectRoom();
    void releaseFgs();
    QCoro::Task<> enableMic(bool on);
    void watch(core::SfuRoom *room, int generation);
    void applyListen(const core::SfuParticipant &participant);
    void applyListenToAll();
    void micAnswer(std::optional<QString> text);

    GameVoicePlatform m_platform;
    GameVoiceStatus m_status = GameVoiceStatus::Off;
    std::optional<QString> m_roomCode;
    std::optional<QString> m_error;
    bool m_micOn = false;
    bool m_deafened = false;
    bool m_canPublish = true;
    bool m_autoJoin = true;
    bool m_micWanted = false;
    bool m_prefsLoaded = false;
    bool m_pausedInBackground = false;
    bool m_holdsFgs = false;
    bool m_disposed = false;
    int m_generation = 0;
    int m_revision = 0;
    QSet<QString> m_mutedPeers;
    std::unique_ptr<core::SfuRoom> m_room;
};

} // namespace velto::games
