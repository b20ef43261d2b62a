#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class QTcpServer;
class QTcpSocket;

namespace velto::core {

class VovOda;

// A local HTTP relay for the media player, which cannot send the bearer token itself: the
// player asks 127.0.0.1 under a path that is new for every run and cannot be guessed, and the
// relay forwards each request (its Range included) to the real address, adding the token only
// when that address is on the API's own host, and streams the answer back as it arrives. Seeking
// is a new ranged request, so a video starts playing with its first bytes and jumps without
// fetching what lies between.
class MediaRelay final : public QObject
{
    Q_OBJECT

public:
    // The request head the player may send; longer heads are refused.
    static constexpr qint64 kMaxHeadBytes = 16 * 1024;

    explicit MediaRelay(VovOda &api, QObject *parent = nullptr);
    ~MediaRelay() override;

    static MediaRelay &instance();

    // The address the player should open for upstream: a relay address for http(s) addresses,
    // the address itself for anything else (a local file). Empty for an empty address.
    [[nodiscard]] QUrl playable(const QUrl &upstream);
    // The upstream a relay address stands for (empty when it is not one of ours).
    [[nodiscard]] QUrl upstreamOf(const QUrl &relayAddress) const;
    // Forgets every address handed out (sign-out: the next user's player gets new ones).
    void forget();

private:
    bool ensureListening();
    void serve(QTcpSocket *socket);
    void forward(QTcpSocket *socket, const QUrl &upstream, const QByteArray &range);

    VovOda &m_api;
    QTcpServer *m_server = nullptr;
    QString m_secret;
    QHash<QString, QUrl> m_upstreams; // relay id → upstream address
    QHash<QUrl, QString> m_ids;
    quint64 m_next = 0;
};

} // namespace velto::core
