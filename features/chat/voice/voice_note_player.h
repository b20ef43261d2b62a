#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>

Q_MOC_INCLUDE("features/chat/conversation_screen_state.h")

namespace velto::core {
class AudioPlayer;
class VovOda;
} // namespace velto::core

namespace velto::chat {

class ConversationScreenState;

// The player of one voice-note bubble. It touches no file and no network until the first press;
// then it plays the user's own recording when it is still here, else the cached copy of the
// attachment (downloaded once). Starting one voice note pauses the one that played before.
class VoiceNotePlayer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        velto::chat::ConversationScreenState *conv READ conv WRITE setConv NOTIFY inputChanged)
    Q_PROPERTY(QString attachmentId MEMBER m_attachmentId NOTIFY inputChanged)
    Q_PROPERTY(QString localPath MEMBER m_localPath NOTIFY inputChanged)
    Q_PROPERTY(bool mine MEMBER m_mine NOTIFY inputChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool ready READ isReady NOTIFY changed)
    Q_PROPERTY(bool playing READ isPlaying NOTIFY changed)
    Q_PROPERTY(double fraction READ fraction NOTIFY positionChanged)
    Q_PROPERTY(QString timeText READ timeText NOTIFY positionChanged)
    Q_PROPERTY(QString positionText READ positionText NOTIFY positionChanged)
    Q_PROPERTY(QString durationText READ durationText NOTIFY positionChanged)

public:
    explicit VoiceNotePlayer(QObject *parent = nullptr);
    ~VoiceNotePlayer() override;

    [[nodiscard]] ConversationScreenState *conv() const { return m_conv; }
    void setConv(ConversationScreenState *conv)
    {
        m_conv = conv;
        Q_EMIT inputChanged();
    }
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] const QString &error() const { return m_error; }
    [[nodiscard]] bool isReady() const { return m_player != nullptr; }
    [[nodiscard]] bool isPlaying() const;
    [[nodiscard]] double fraction() const;
    [[nodiscard]] QString timeText() const;
    [[nodiscard]] QString positionText() const;
    [[nodiscard]] QString durationText() const;

    // Loads on the first press, then plays or pauses.
    Q_INVOKABLE void toggle();
    // Seeks to fraction (0..1) of the length.
    Q_INVOKABLE void seek(double fraction);

    // "m:ss", minutes not wrapped (75:00).
    [[nodiscard]] static QString clock(qint64 ms);
    // The file the bubble plays, waiting for the download when it comes from the cache.
    [[nodiscard]] QCoro::Task<QString> localSource();

    // The client to download with in place of the screen's (tests).
    void setClient(core::VovOda *client) { m_client = client; }
    void setInputs(ConversationScreenState *conv, const QString &attachmentId,
                   const QString &localPath, bool mine);
    QCoro::Task<> toggleTask();

Q_SIGNALS:
    void inputChanged();
    void changed();
    void positionChanged();

private:
    void onCompleted();

    QPointer<ConversationScreenState> m_conv;
    core::VovOda *m_client = nullptr;
    QString m_attachmentId;
    QString m_localPath;
    bool m_mine = false;
    bool m_loading = false;
    QString m_error;
    std::unique_ptr<core::AudioPlayer> m_player;
};

} // namespace velto::chat
