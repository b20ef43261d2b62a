#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

#include <gtest/gtest.h>

namespace velto::test {

// A foreign host's STUN and TURN ports on 127.0.0.2, a loopback address other than the pages'
// 127.0.0.1: a TCP listener (TURN over TCP and over TLS) and a UDP one (STUN, TURN over UDP) that
// count what reaches them. A web view's page must reach neither.
class ForeignIceHost
{
public:
    ForeignIceHost()
    {
        EXPECT_TRUE(m_tcp.listen(QHostAddress(QStringLiteral("127.0.0.2")), 0));
        EXPECT_TRUE(m_udp.bind(QHostAddress(QStringLiteral("127.0.0.2")), 0));
        QObject::connect(&m_tcp, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = m_tcp.nextPendingConnection()) {
                ++connections;
                socket->setParent(&m_tcp);
            }
        });
        QObject::connect(&m_udp, &QUdpSocket::readyRead, [this] {
            while (m_udp.hasPendingDatagrams()) {
                m_udp.receiveDatagram();
                ++datagrams;
            }
        });
    }

    // A page script defining rtcProbe(): it tries every way a page has to a peer connection (the
    // window's constructors, those of frames it makes itself, the legacy camera call) and, with
    // each it finds, gathers candidates from this host's servers; it answers the list of ways that
    // gave it something. A frame made by the page's HTML counts when the page stored its
    // constructor in window.parsedFrameRtc beforehand. The ways of belowThePage() may give a
    // constructor (the page's script cannot close them): what they reach is held by the engine.
    [[nodiscard]] QByteArray probeScript() const
    {
        QByteArray script = R"js(
async function rtcProbe() {
  var servers = [{ urls: ['turn:127.0.0.2:@TCP@?transport=tcp',
                          'turns:127.0.0.2:@TCP@?transport=tcp',
                          'turn:127.0.0.2:@UDP@?transport=udp', 'stun:127.0.0.2:@UDP@'],
                   username: 'probe', credential: 'probe' }];
  function lastFrame() { return window[window.length - 1]; }
  var ways = {
    window: function () { return window.RTCPeerConnection; },
    webkit: function () { return window.webkitRTCPeerConnection; },
    channel: function () { return window.RTCDataChannel; },
    appendedFrame: function () {
      document.body.appendChild(document.createElement('iframe'));
      return lastFrame().RTCPeerConnection;
    },
    writtenFrame: function () {
      var d = document.createElement('div');
      document.body.appendChild(d);
      d.innerHTML = '<iframe></iframe>';
      return lastFrame().webkitRTCPeerConnection;
    },
    frameElement: function () {
      var f = document.createElement('iframe');
      document.body.appendChild(f);
      return f.contentWindow.RTCPeerConnection;
    },
    parsedFrame: function () { return window.parsedFrameRtc; },
    legacyCamera: function () { return navigator.getUserMedia || navigator.webkitGetUserMedia; },
    // Ways to a fresh window of the page's own origin that no page script can watch in time:
    // a text node's own insertion calls, a range, and a frame whose document a javascript:
    // address writes. The engine itself must keep what they reach to the page's own hosts.
    afterText: function () {
      var text = document.body.appendChild(document.createTextNode('x'));
      text.after(document.createElement('iframe'));
      return lastFrame().RTCPeerConnection;
    },
    surroundedText: function () {
      var text = document.body.appendChild(document.createTextNode('x'));
      var range = document.createRange();
      range.selectNode(text);
      range.surroundContents(document.createElement('iframe'));
      return lastFrame().RTCPeerConnection;
    },
    replacedText: function () {
      var text = document.body.appendChild(document.createTextNode('x'));
      text.replaceWith(document.createElement('iframe'));
      return lastFrame().RTCPeerConnection;
    },
    javascriptFrame: async function () {
      var frame = document.createElement('iframe');
      var loaded = new Promise(function (done) { frame.onload = done; });
      frame.src = 'javascript:"<p>x</p>"';
      document.body.appendChild(frame);
      await Promise.race([loaded, new Promise(function (done) { setTimeout(done, 1000); })]);
      return lastFrame().RTCPeerConnection;
    }
  };
  var found = [];
  var peers = [];
  for (var name in ways) {
    var C;
    try { C = await ways[name](); } catch (e) { C = undefined; }
    if (typeof C !== 'function') continue;
    found.push(name);
    try {
      var peer = new C({ iceServers: servers });
      peer.createDataChannel('x');
      await peer.setLocalDescription(await peer.createOffer());
      peers.push(peer);
    } catch (e) {}
  }
  // Gathering from the servers takes its time.
  await new Promise(function (done) { setTimeout(done, peers.length ? 2500 : 0); });
  peers.forEach(function (p) { try { p.close(); } catch (e) {} });
  return found;
}
)js";
        return script.replace("@TCP@", QByteArray::number(m_tcp.serverPort()))
            .replace("@UDP@", QByteArray::number(m_udp.localPort()));
    }

    // The probe's ways that only the engine's own network rules close.
    [[nodiscard]] static QStringList belowThePage()
    {
        return {QStringLiteral("afterText"), QStringLiteral("surroundedText"),
                QStringLiteral("replacedText"), QStringLiteral("javascriptFrame")};
    }
    // The ways in found (rtcProbe()'s answer) that the page's script should have closed.
    [[nodiscard]] static QStringList openedByThePage(const QStringList &found)
    {
        QStringList left;
        for (const QString &way : found)
            if (!belowThePage().contains(way))
                left.append(way);
        return left;
    }

    int connections = 0;
    int datagrams = 0;

private:
    QTcpServer m_tcp;
    QUdpSocket m_udp;
};

} // namespace velto::test
