/*
 * Turns an address requested by a game's page into bytes and a content type read from the folder
 * the game is installed in. readGameAsset drives the rest: it checks the origin, reduces the
 * address to a path inside the folder, picks the type by extension and runs HTML through
 * injectGameHead before the charset is added. gameStartUrl builds the kind of address onGameOrigin
 * accepts, so the two must agree on scheme and host. Nothing is kept between calls.
 */
#include "features/games/game_assets.h"

#include "features/games/safe_zip.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <array>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace velto::games {
namespace {

// Extensions are stored in lower case because the lookup lowers the path's extension first. The
// array size must equal the number of pairs: missing ones would be null and match an empty
// extension.
constexpr std::array<std::pair<const char16_t *, const char16_t *>, 20> kTypes{{
    {u"html", u"text/html"},      {u"htm", u"text/html"},         {u"js", u"text/javascript"},
    {u"mjs", u"text/javascript"}, {u"css", u"text/css"},          {u"json", u"application/json"},
    {u"svg", u"image/svg+xml"},   {u"png", u"image/png"},         {u"jpg", u"image/jpeg"},
    {u"jpeg", u"image/jpeg"},     {u"webp", u"image/webp"},       {u"gif", u"image/gif"},
    {u"mp3", u"audio/mpeg"},      {u"ogg", u"audio/ogg"},         {u"wav", u"audio/wav"},
    {u"woff2", u"font/woff2"},    {u"woff", u"font/woff"},        {u"ttf", u"font/ttf"},
    {u"txt", u"text/plain"},      {u"wasm", u"application/wasm"},
}};

// JSON text that can stand inside a script element: "</" would end the element early.
QByteArray scriptSafeJson(const core::Json &value)
{
    // JSON reads "\/" as a plain slash, so the page still sees the same string value.
    return QByteArray::fromStdString(value.dump()).replace("</", "<\\/");
}

} // namespace

QString gameContentType(const QString &path)
{
    // The last dot counts, so "lib/a.min.js" gives "js". For "v1.2/readme" the extension is
    // "2/readme", which matches nothing.
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot < 0)
        return u"application/octet-stream"_s;
    const QString extension = path.mid(dot + 1).toLower();
    for (const auto &[ext, type] : kTypes) {
        if (extension == QStringView(ext))
            return QString::fromUtf16(type);
    }
    return u"application/octet-stream"_s;
}

QString servedContentType(const QString &type)
{
    if (type.startsWith(u"text/") || type.contains(u"json") || type.contains(u"javascript") ||
        type.contains(u"svg"))
        return type + u"; charset=utf-8"_s;
    return type;
}

QUrl gameStartUrl(const QString &id, const QString &entry)
{
    QUrl url;
    url.setScheme(QString::fromUtf16(kGameScheme));
    url.setHost(id);
    url.setPath(u'/' + entry);
    return url;
}

bool onGameOrigin(const QUrl &url, const QString &id)
{
    // The id is compared exactly while QUrl keeps hosts in lower case, so it has to be lower case
    // to match. Port -1 means the address names none.
    return !id.isEmpty() && url.isValid() &&
           url.scheme().compare(QStringView(kGameScheme), Qt::CaseInsensitive) == 0 &&
           url.host() == id && url.port() == -1 && url.userInfo().isEmpty();
}

core::Json gameHostDescription(const QString &id, const QString &version, int width, int height)
{
    return core::Json{{"platform", "desktop"},      {"os", "windows"},
                      {"pointer", "fine"},          {"viewport", {{"w", width}, {"h", height}}},
                      {"module", id.toStdString()}, {"version", version.toStdString()}};
}

QByteArray injectGameHead(const QByteArray &html, const core::Json &host)
{
    const QString text = QString::fromUtf8(html);
    const QString snippet = u"<meta http-equiv=\"Content-Security-Policy\" content=\""_s +
                            QString::fromUtf16(kGameCsp) + u"\"><script>window.__VELTO_HOST__="_s +
                            QString::fromUtf8(scriptSafeJson(host)) + u";</script>"_s;
    static const QRegularExpression head(u"<head[^>]*>"_s,
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = head.match(text);
    if (!match.hasMatch())
        return (snippet + text).toUtf8();
    QString out = text;
    // A policy in a meta element covers only what follows it, so it goes ahead of the head's own
    // content.
    out.insert(match.capturedEnd(), snippet);
    return out.toUtf8();
}

std::optional<GameAsset> readGameAsset(const QUrl &url, const QString &id, const QString &dir,
                                       const QString &entry, const core::Json &host, bool *refused)
{
    // Set before the first return, so an empty result with refused false means not found.
    if (refused)
        *refused = !onGameOrigin(url, id);
    if (!onGameOrigin(url, id))
        return std::nullopt;
    // Decoded before the check, so "%2e%2e" is judged as ".." and the path checked is the path
    // opened.
    QString path = url.path(QUrl::FullyDecoded);
    if (path.isEmpty() || path == u"/")
        path = u'/' + entry;
    path.remove(0, 1);
    if (!safeZipPath(path))
        return std::nullopt;
    const QString file = dir + u'/' + path;
    // A folder of that name is not a file of the game either.
    if (!QFileInfo(file).isFile())
        return std::nullopt;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString type = gameContentType(path);
    QByteArray bytes = in.readAll();
    // Compared before servedContentType appends the charset, which would make this test fail.
    if (type == u"text/html")
        bytes = injectGameHead(bytes, host);
    return GameAsset{std::move(bytes), servedContentType(type).toLatin1()};
}

} // namespace velto::games
