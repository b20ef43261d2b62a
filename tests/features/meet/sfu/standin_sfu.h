#pragma once

#include "features/meet/sfu/gst_peer.h"

#include "livekit_sfu.pb.h"

#include <QList>
#include <QObject>
#include <QUrl>
#include <QWebSocketServer>

#include <memory>

class QWebSocket;

namespace velto::meet::sfu::test {

// A stand-in for the room server on 127.0.0.1, as much of it as a join needs: it answers the
// join with the user and one other participant ("tamu") whose camera it sends (a test picture),
// takes the user's published tracks and data packets, relays ICE candidates both ways, and can
// send data packets and server notices of its own. One connection at a time; the token is the
// identity it joins under. With guestMicrophone the guest also sends sound ("TR_tamu_mic").
class StandInSfu : public QObject
{
    Q_OBJECT

public:
    explicit StandInSfu(bool guestMicrophone = false);
    ~StandInSfu() override;

    [[nodiscard]] QUrl url() const;

    // What the client did.
    QList<QByteArray> authorizations;
    QList<livekit::AddTrackRequest> addedTracks;
    QList<livekit::MuteTrackRequest> mutes;
    QList<livekit::UpdateSubscription> subscriptions;
    QList<QString> publisherOffers; // the descriptions the client offered for what it sends
    QList<livekit::DataPacket> packets;
    int framesFromClient = 0;
    bool leaveReceived = false;

    // A data packet on the reliable channel, from a participant or (identity "") the server.
    bool sendData(const QByteArray &payload, const QString &identity);
    void sendSignal(const livekit::SignalResponse &response);
    void dropConnection();
    // A network outage: the signalling socket and both media connections end at once. The next
    // connection is answered as a new join.
    void dropNetwork();

private:
    void onConnection();
    void onRequest(const QByteArray &bytes);
    void wire(GstPeer *peer, livekit::SignalTarget target);

    bool m_guestMicrophone = false;
    QWebSocketServer m_server;
    QWebSocket *m_client = nullptr;
    std::unique_ptr<GstPeer> m_toClient;   // what the client subscribes to
    std::unique_ptr<GstPeer> m_fromClient; // what the client publishes
};

} // namespace velto::meet::sfu::test
