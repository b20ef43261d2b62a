// The editor page, built apart from the viewer that fetches its configuration.
#include "features/drive/office_viewer.h"

#include "core/json_text.h"

using namespace Qt::Literals::StringLiterals;

namespace velto::drive {

using core::Json;

QString scriptSafeJson(const Json &value)
{
    const QString text =
        QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
    // These characters stand only inside JSON strings, where the escapes mean the same. Written
    // in one pass: a replace() that lengthens the text takes time with the square of its size,
    // and the configuration is the server's to make as large as it likes.
    QString out;
    out.reserve(text.size() + text.size() / 4);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'<':
            out += QLatin1StringView("\\u003c");
            break;
        case u'>':
            out += QLatin1StringView("\\u003e");
            break;
        case u'&':
            out += QLatin1StringView("\\u0026");
            break;
        case 0x2028:
            out += QLatin1StringView("\\u2028");
            break;
        case 0x2029:
            out += QLatin1StringView("\\u2029");
            break;
        default:
            out += c;
        }
    }
    return out;
}

namespace {

// The page may load, frame and reach only the document server: a script of the editor cannot
// fetch from or send to another host.
QString contentPolicy(const QString &serverUrl)
{
    const QUrl server(serverUrl);
    if (!server.isValid() || server.host().isEmpty())
        return u"<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'\">"_s;
    const QString origin = server
                               .adjusted(QUrl::RemovePath | QUrl::RemoveQuery |
                                         QUrl::RemoveFragment | QUrl::RemoveUserInfo)
                               .toString(QUrl::FullyEncoded);
    QUrl socket(origin);
    socket.setScheme(server.scheme() == u"https"_s ? u"wss"_s : u"ws"_s);
    const QString socketOrigin = socket.toString(QUrl::FullyEncoded);
    const QString policy =
        u"default-src %1 'unsafe-inline' 'unsafe-eval' data: blob:; "
        u"connect-src %1 %2; frame-src %1; form-action %1"_s.arg(origin, socketOrigin);
    return u"<meta http-equiv=\"Content-Security-Policy\" content=\""_s + policy.toHtmlEscaped() +
           u"\">"_s;
}

} // namespace

QString officePageHtml(const Json &config, const QString &serverUrl, const QColor &background,
                       const QString &channelScript)
{
    const QString colour = background.name(QColor::HexRgb).toLower();
    const QString script =
        scriptSafeJson(Json(core::utf8(serverUrl + u"/web-apps/apps/api/documents/api.js"_s)));
    // The channel's client script is the web channel's own; a "</script" inside it would end
    // the element, so it is escaped as well.
    QString channel = channelScript;
    channel.replace(u"</"_s, u"<\\/"_s);
    return u"<!DOCTYPE html><html><head><meta charset=\"utf-8\">"_s + contentPolicy(serverUrl) +
           u"<meta name=\"viewport\" content=\"width=device-width,initial-scale=1,"
           u"maximum-scale=1,user-scalable=no\">"
           u"<style>html,body,#e{margin:0;padding:0;width:100%;height:100%;background:"_s +
           colour + u";overflow:hidden}</style></head><body><div id=\"e\"></div><script>\n"_s +
           channel +
           u"\n(function(){\n"
           u"var queue=[];var port=null;\n"
           u"function send(o){try{var t=JSON.stringify(o);if(port){port.postMessage(t);}"
           u"else{queue.push(t);}}catch(x){}}\n"
           u"try{new QWebChannel(qt.webChannelTransport,function(c){port=c.objects.VeltoOffice;"
           u"while(queue.length){port.postMessage(queue.shift());}});}catch(x){}\n"
           u"window.onerror=function(m){send({t:'jserror',msg:String(m)});};\n"
           u"var config="_s +
           scriptSafeJson(config) +
           u";\n"
           u"config.events={onAppReady:function(){send({t:'app'});},"
           u"onDocumentReady:function(){send({t:'ready'});},"
           u"onError:function(e){var d=(e&&e.data)||{};send({t:'error',code:d.errorCode,"
           u"msg:d.errorDescription});},"
           u"onRequestClose:function(){send({t:'close'});}};\n"
           u"function start(){try{new DocsAPI.DocEditor('e',config);}catch(x){"
           u"send({t:'error',msg:String(x)});}}\n"
           u"var s=document.createElement('script');s.src="_s +
           script +
           u";s.onload=start;s.onerror=function(){send({t:'error',code:'script'});};"
           u"document.head.appendChild(s);\n"
           u"})();\n</script></body></html>"_s;
}

} // namespace velto::drive
