#pragma once

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QtQmlIntegration/qqmlintegration.h>

#include <deque>

class QJSEngine;
class QQmlEngine;

namespace velto::core {
class VovOda;
}

namespace velto::chat {

// Sticker pictures are downloaded once and kept as files, so that a sticker seen before is not
// fetched again: a file counts as stale 60 days after it was downloaded, at most 1,500 files are
// kept (the oldest go first) and at most 10 downloads run at once. Downloads go through the API
// client's network access, with the token for the program's own origin only. What a server sends
// is read no further than kMaxPictureBytes, and only a picture that decodes is kept: anything else
// is unusable, and a view shows it broken without asking its address again.
class StickerFileCache : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr int kMaxFiles = 1500;
    static constexpr qint64 kStaleAfterSeconds = 60LL * 24 * 60 * 60;
    static constexpr int kMaxDownloads = 10;
    // Far above a sticker file (1.5 MB) and a GIF preview; the body is held in memory until it
    // is checked, so ten downloads at once hold at most 80 MB.
    static constexpr qint64 kMaxPictureBytes = 8LL * 1024 * 1024;

    StickerFileCache(core::VovOda &client, QString folder, QObject *parent = nullptr,
                     qint64 maxBytes = kMaxPictureBytes);

    // The process-wide cache, under the user's cache folder.
    static StickerFileCache &instance();
    static StickerFileCache *create(QQmlEngine *qml, QJSEngine *js);

    // The cached file of a picture's address (as a "file:" address) when it is there and fresh;
    // otherwise empty, and the picture is downloaded (ready or failed tell when it is done). Only
    // web addresses are cached: any other fails at once.
    Q_INVOKABLE QString fileFor(const QString &address);

    [[nodiscard]] QString folder() const { return m_folder; }
    // Downloads under way, and those waiting for one of them to end.
    [[nodiscard]] int downloading() const { return m_running; }
    [[nodiscard]] int queued() const { return static_cast<int>(m_waiting.size()); }
    // The file an address is kept in, whether or not it is there.
    [[nodiscard]] QString pathOf(const QString &address) const;
    // Forgets every kept picture (at sign-out): the files go, waiting downloads are dropped and
    // a download still running keeps nothing.
    void forget();

Q_SIGNALS:
    void ready(const QString &address, const QUrl &file);
    // Not fetched (no connection, an error answer): the address itself may still serve it.
    void failed(const QString &address);
    // Fetched, but larger than the limit or no picture.
    void unusable(const QString &address);

private:
    void startNext();
    QCoro::Task<> download(QString address);
    // Drops the oldest files beyond kMaxFiles.
    void trim();

    QPointer<core::VovOda> m_client;
    QString m_folder;
    qint64 m_maxBytes;
    std::deque<QString> m_waiting;
    QSet<QString> m_pending;
    int m_running = 0;
    // Files in the folder, counted once on first use; -1 before that.
    int m_count = -1;
    // Counts forget() calls, so that a download started before one keeps nothing.
    quint64 m_generation = 0;
};

} // namespace velto::chat
