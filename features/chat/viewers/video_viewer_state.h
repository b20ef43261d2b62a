#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::core {
class VovOda;
}

namespace velto::chat {

// What the video page plays. A video on our server plays while it arrives: the request carries
// the sign-in header (only to our own server) and the player reads the answer as a device, each
// byte also going into the private attachment cache (keyed by its address), so that a second
// opening plays the cached copy without a new request. When the stream is refused or the player
// cannot play it as a stream, the whole file is fetched into the cache first and played from
// there. A local copy of the sender's own video, while it still exists, is played as it is.
class VideoViewerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // What plays: a local file, or the video's address while it streams; empty while it is
    // being fetched or after a failure.
    Q_PROPERTY(QUrl source READ source NOTIFY changed)
    // The message shown instead of the player; empty while all is well.
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // How much of the download has arrived, 0..1.
    Q_PROPERTY(double progress READ progress NOTIFY changed)

public:
    explicit VideoViewerState(QObject *parent = nullptr);

    [[nodiscard]] QUrl source() const { return m_source; }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] double progress() const { return m_progress; }

    // Starts for one video: url on our server (may be empty), the name it is known by, and the
    // path of a local copy (may be empty).
    Q_INVOKABLE void load(const QString &url, const QString &fileName, const QString &localPath);
    // The page's player: the state hands it what to play (a file, or the stream's device).
    Q_INVOKABLE void attach(QObject *player);
    // "Coba lagi": the same video once more.
    Q_INVOKABLE void retry();
    // The player could not open or play the file; a cached copy that will not play is dropped
    // so that trying again fetches it anew.
    Q_INVOKABLE void playerFailed();
    // The page closed: whatever is still on its way is not shown.
    Q_INVOKABLE void release();

    // "m:ss" with unpadded minutes that never roll into hours.
    Q_INVOKABLE [[nodiscard]] static QString formatTime(qint64 ms);
    // The API client used for downloads (tests); null: the process one.
    static void setClient(core::VovOda *client);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> fetch(quint64 generation, QString url, QString path);
    void start();
    // Plays the video from its address while it arrives; false when there is no player.
    bool stream(const QString &path);
    // The stream was refused or would not play: the whole file, then.
    void fallBackToDownload();
    void dropStream();
    void play();

    QString m_url;
    QString m_fileName;
    QString m_localPath;
    QUrl m_source;
    QString m_error;
    double m_progress = 0;
    bool m_fromCache = false;
    bool m_streaming = false;
    QPointer<QObject> m_player; // the view's media player
    QPointer<QObject> m_streamDevice;
    // Bumped by each start and by release, so an answer for an earlier one is dropped.
    quint64 m_generation = 0;
};

} // namespace velto::chat
