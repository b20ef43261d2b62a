#include "core/ui/web_engine.h"

#include "core/prefs.h"

#include "core/platform/render_environment.h"
#include "core/platform/web_view_context.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHostAddress>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QTcpSocket>
#include <QUrl>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

Q_LOGGING_CATEGORY(lcWebEngine, "velto.webengine")

// A local port that refuses every connection: bound and never listening, and held for the life of
// the process, so that nothing else can listen on it.
quint16 refusingPort()
{
    static const quint16 port = [] {
        auto *hole = new QTcpSocket(QCoreApplication::instance());
        // Not shared: a listener that asks to reuse the address is refused the port as well.
        if (!hole->bind(QHostAddress(QHostAddress::LocalHost), 0,
                        QAbstractSocket::DontShareAddress)) {
            qCWarning(lcWebEngine) << "no refusing port:" << hole->errorString();
            return quint16(0);
        }
        return hole->localPort();
    }();
    return port;
}

// The page hosts the engine started for: every host an earlier view of this installation asked
// for, and this view's own.
QStringList &pageHostsOfEngine()
{
    static QStringList hosts;
    return hosts;
}

// The document server's address comes from the back-end, and the engine takes its hosts only as
// it starts: the hosts earlier views asked for are kept, so that an engine started for a game
// still lets the office page reach its own server.
constexpr auto kPageHostsKey = u"web_page_hosts_v1";
constexpr qsizetype kPageHostsKept = 8;

QStringList rememberedPageHosts()
{
    try {
        return Prefs::instance()
            .stringList(QString::fromUtf16(kPageHostsKey))
            .value_or(QStringList());
    } catch (const std::exception &error) {
        qCWarning(lcWebEngine) << "page hosts not read:" << error.what();
        return {};
    }
}

void rememberPageHost(const QString &host)
{
    QStringList hosts = rememberedPageHosts();
    if (host.isEmpty() || hosts.contains(host, Qt::CaseInsensitive))
        return;
    hosts.prepend(host);
    try {
        Prefs::instance().setStringList(QString::fromUtf16(kPageHostsKey),
                                        hosts.mid(0, kPageHostsKept));
    } catch (const std::exception &error) {
        qCWarning(lcWebEngine) << "page host not kept:" << error.what();
    }
}

// WebRTC's traffic (the ICE agent's STUN and TURN requests over UDP, TCP and TLS) passes neither
// a profile's request guard nor a page's content policy, and a page has ways to a fresh window of
// its own origin that no page script closes in time. So the engine holds it below the page: it
// sends WebRTC's UDP nowhere but through a proxy, and every connection but those to the page's own
// host to a proxy that refuses it (the refusing port), which takes WebRTC's TCP and TLS with it.
// Loopback addresses go to the proxy as well ("<-loopback>"): the machine's own services are
// another host too. The engine reads these switches once, as it starts: they are set before the
// first view. Appended last, they win over the same switch given before.
// Whether the engine's switches let the page's host through (empty: the program's own scheme).
bool setEngineSwitches(const QString &pageHost)
{
    rememberPageHost(pageHost);
    static const bool set = [&pageHost] {
        QStringList &hosts = pageHostsOfEngine();
        hosts = rememberedPageHosts();
        if (!pageHost.isEmpty() && !hosts.contains(pageHost, Qt::CaseInsensitive))
            hosts.prepend(pageHost);
        QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        if (!flags.isEmpty())
            flags += ' ';
        flags += "--webrtc-ip-handling-policy=disable_non_proxied_udp "
                 "--force-webrtc-ip-handling-policy=disable_non_proxied_udp";
        const quint16 port = refusingPort();
        // Without a port of our own, a name that never resolves refuses as well.
        flags += port ? " --proxy-server=http://127.0.0.1:" + QByteArray::number(port)
                      : QByteArray(" --proxy-server=http://refused.invalid:9");
        // The engine weighs later rules over earlier ones: the page's host comes after the rule
        // that takes loopback addresses off the list, so that a page on this machine still loads.
        flags += " --proxy-bypass-list=<-loopback>";
        for (const QString &page : std::as_const(hosts)) {
            const QByteArray host = QUrl::toAce(page);
            if (!host.isEmpty())
                flags += ';' + (host.contains(':') ? '[' + host + ']' : host);
        }
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
        return true;
    }();
    Q_UNUSED(set);
    if (pageHost.isEmpty() || pageHostsOfEngine().contains(pageHost, Qt::CaseInsensitive))
        return true;
    qCWarning(lcWebEngine) << "web page host is not one the engine started for; kept for the "
                              "next start";
    return false;
}

bool sandboxOff()
{
    return qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") ||
           qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(u"--no-sandbox"_s);
}

// The engine looks for its helper where it is told to, else beside Qt's programs or beside ours,
// and ends the process when it finds none.
bool helperInstalled()
{
    const QString told = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
    if (!told.isEmpty())
        return QFileInfo::exists(told);
    const QString name = u"/QtWebEngineProcess"_s;
    return QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + name) ||
           QFileInfo::exists(QCoreApplication::applicationDirPath() + name);
}

} // namespace

WebEngineRefusal startWebEngine(const QUrl &pageOrigin)
{
    // The engine refuses to run as root with its sandbox on, and ends the process as it goes.
    if ((::getuid() == 0 || ::geteuid() == 0) && !sandboxOff()) {
        qCWarning(lcWebEngine) << "web views refused: run as root with the engine's sandbox on";
        return WebEngineRefusal::RunAsRoot;
    }
    if (!helperInstalled()) {
        qCWarning(lcWebEngine) << "web views refused: the web engine's helper is not installed";
        return WebEngineRefusal::NoHelper;
    }
    // How the program chose to draw at its start (or the environment made it draw). Qt's own
    // answers are not asked: they keep what the process's first window got, offscreen too.
    if (drawsInSoftware()) {
        qCWarning(lcWebEngine) << "web views refused: Qt Quick draws in software";
        return WebEngineRefusal::SoftwareScene;
    }
    if (!setEngineSwitches(pageOrigin.host()))
        return WebEngineRefusal::OtherHost;
    prepareWebViewContext();
    return WebEngineRefusal::None;
}

QString noWebRtcScript()
{
    // Each window of the page (its frames included) loses the constructors that open peer
    // connections and the calls that open the camera and microphone. A frame that loads a
    // document of its own runs this script itself; a frame the page fills by script (about:blank,
    // document.write) does not, so the page's own windows are sealed as it reaches them: through
    // a frame element, after it inserts nodes, and when the document's tree changes.
    return uR"js((function () {
'use strict';
var mark = '__veltoNoWebRtc';
var names = ['RTCPeerConnection', 'webkitRTCPeerConnection', 'RTCDataChannel',
  'RTCSessionDescription', 'RTCIceCandidate', 'RTCRtpSender', 'RTCRtpReceiver',
  'RTCRtpTransceiver', 'RTCDtlsTransport', 'RTCIceTransport', 'RTCSctpTransport',
  'RTCCertificate', 'RTCDTMFSender'];
function refuse() {
  return Promise.reject(new DOMException('Permission denied', 'NotAllowedError'));
}
function hide(object, name, value) {
  if (!object) return;
  try { delete object[name]; } catch (e) {}
  try {
    Object.defineProperty(object, name, { value: value, writable: false, enumerable: false,
                                          configurable: false });
  } catch (e) {}
}
// The page's own DOM calls stay replaceable, as the page may wrap them in turn.
function replace(object, name, value) {
  try {
    Object.defineProperty(object, name, { value: value, writable: true, enumerable: false,
                                          configurable: true });
  } catch (e) {}
}
function frames(w) {
  var n = 0;
  try { n = w.length; } catch (e) { return; }
  for (var i = 0; i < n; i++) {
    try { seal(w[i]); } catch (e) {}
  }
}
function wrapCall(proto, name, w) {
  if (!proto) return;
  var original = proto[name];
  if (typeof original !== 'function') return;
  replace(proto, name, function () {
    var result = original.apply(this, arguments);
    frames(w);
    return result;
  });
}
function wrapSetter(proto, name, w) {
  var d = proto && Object.getOwnPropertyDescriptor(proto, name);
  if (!d || !d.set) return;
  Object.defineProperty(proto, name, { get: d.get, enumerable: d.enumerable, configurable: true,
    set: function (v) { d.set.call(this, v); frames(w); } });
}
function wrapGetter(proto, name, toWindow) {
  var d = proto && Object.getOwnPropertyDescriptor(proto, name);
  if (!d || !d.get) return;
  Object.defineProperty(proto, name, { set: d.set, enumerable: d.enumerable, configurable: true,
    get: function () {
      var v = d.get.call(this);
      if (v) { try { seal(toWindow(v)); } catch (e) {} }
      return v;
    } });
}
function seal(w) {
  if (!w) return;
  try {
    if (Object.prototype.hasOwnProperty.call(w, mark)) return;
    Object.defineProperty(w, mark, { value: true });
  } catch (e) {
    // Another origin's window: its own document runs this script.
    return;
  }
  names.forEach(function (name) { hide(w, name, undefined); });
  var np = w.Navigator && w.Navigator.prototype;
  hide(np, 'getUserMedia', undefined);
  hide(np, 'webkitGetUserMedia', undefined);
  var mp = w.MediaDevices && w.MediaDevices.prototype;
  hide(mp, 'getUserMedia', refuse);
  hide(mp, 'getDisplayMedia', refuse);
  var self = function (v) { return v; };
  var owner = function (d) { return d.defaultView; };
  ['HTMLIFrameElement', 'HTMLFrameElement', 'HTMLObjectElement'].forEach(function (kind) {
    var p = w[kind] && w[kind].prototype;
    wrapGetter(p, 'contentWindow', self);
    wrapGetter(p, 'contentDocument', owner);
  });
  var node = w.Node && w.Node.prototype;
  ['appendChild', 'insertBefore', 'replaceChild'].forEach(function (n) { wrapCall(node, n, w); });
  var el = w.Element && w.Element.prototype;
  ['append', 'prepend', 'before', 'after', 'replaceWith', 'insertAdjacentElement',
   'insertAdjacentHTML'].forEach(function (n) { wrapCall(el, n, w); });
  wrapSetter(el, 'innerHTML', w);
  wrapSetter(el, 'outerHTML', w);
  wrapSetter(w.ShadowRoot && w.ShadowRoot.prototype, 'innerHTML', w);
  var doc = w.Document && w.Document.prototype;
  ['write', 'writeln', 'execCommand', 'append', 'prepend', 'replaceChildren'].forEach(
    function (n) { wrapCall(doc, n, w); });
  var fragment = w.DocumentFragment && w.DocumentFragment.prototype;
  ['append', 'prepend', 'replaceChildren'].forEach(function (n) { wrapCall(fragment, n, w); });
  wrapCall(el, 'replaceChildren', w);
  wrapCall(w.Range && w.Range.prototype, 'insertNode', w);
  try {
    new w.MutationObserver(function () { frames(w); })
      .observe(w.document, { childList: true, subtree: true });
  } catch (e) {}
  frames(w);
}
seal(window);
})();
)js"_s;
}

} // namespace velto::core

#include "moc_web_engine.cpp"
