/*
 * Recognises room invites in links and text and writes them as a "/games/join" route. fromPath()
 * does the matching, and the other readers lead to it: inText() finds a link in longer text,
 * fromUrl() cleans and parses it, and fromUri() checks scheme and host. route() writes one of the
 * shapes fromPath() reads, so its result can be parsed back.
 */
#include "core/deeplinks/room_invite.h"

#include "core/deeplinks/deep_link_routes.h"

#include <QRegularExpression>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

bool isCode(const QString &text)
{
    static const QRegularExpression re(u"^[A-Za-z0-9]{4,12}$"_s);
    return re.match(text).hasMatch();
}

bool isGame(const QString &text)
{
    // One to 40 characters, the first not a hyphen: "a" and "chess-4" pass, "-a" and "Chess" do
    // not.
    static const QRegularExpression re(u"^[a-z0-9][a-z0-9-]{0,39}$"_s);
    return re.match(text).hasMatch();
}

} // namespace

QString normalizeRoomCode(const QString &text)
{
    QString code;
    for (const QChar c : text.toUpper()) {
        // Other characters are skipped rather than refused, so "ab-12 cd" gives "AB12CD". Text
        // with no usable character gives an empty code.
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            code.append(c);
        if (code.size() == 12)
            break;
    }
    return code;
}

std::optional<RoomInvite> RoomInvite::fromPath(const QString &path, const QUrlQuery &query)
{
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    // The code is tested before it is normalised, so a link with "ab-12" is refused, not repaired;
    // normalising then only changes the case.
    if (parts.size() == 3 && parts[0] == u"g" && isGame(parts[1]) && isCode(parts[2]))
        return RoomInvite{normalizeRoomCode(parts[2]), parts[1]};
    if (parts.size() == 2 && parts[0] == u"join" && isCode(parts[1]))
        return RoomInvite{normalizeRoomCode(parts[1]), std::nullopt};
    if (parts.size() == 2 && parts[0] == u"games" && parts[1] == u"join") {
        const QString room = query.queryItemValue(u"room"_s, QUrl::FullyDecoded);
        if (!isCode(room))
            return std::nullopt;
        std::optional<QString> game;
        // A bad game id here costs only the game and the room still counts, whereas in the "/g/"
        // form it rejects the whole link.
        if (query.hasQueryItem(u"game"_s)) {
            const QString value = query.queryItemValue(u"game"_s, QUrl::FullyDecoded);
            if (isGame(value))
                game = value;
        }
        return RoomInvite{normalizeRoomCode(room), game};
    }
    return std::nullopt;
}

std::optional<RoomInvite> RoomInvite::fromUri(const QUrl &uri)
{
    if (!uri.isValid())
        return std::nullopt;
    const QString scheme = uri.scheme();
    const QUrlQuery query(uri);
    if ((scheme == u"https" || scheme == u"http") && uri.host() == DeepLinkRoutes::serviceHost())
        return fromPath(uri.path(QUrl::FullyDecoded), query);
    if (scheme == u"veltoone" && (uri.host() == u"g" || uri.host() == u"join"))
        return fromPath(u"/"_s + uri.host() + uri.path(QUrl::FullyDecoded), query);
    return std::nullopt;
}

std::optional<RoomInvite> RoomInvite::fromUrl(const QString &text)
{
    // Punctuation that ends a sentence is not part of the link: "/join/AB12)." is read as
    // "/join/AB12".
    static const QRegularExpression trailing(uR"([).,;!?]+$)"_s);
    QString link = text.trimmed();
    link.remove(trailing);
    const QUrl uri(link, QUrl::StrictMode);
    // Bare words parse as a valid relative URL, so a scheme is required as well.
    if (!uri.isValid() || uri.scheme().isEmpty())
        return std::nullopt;
    return fromUri(uri);
}

std::optional<RoomInvite> RoomInvite::inText(const QString &text)
{
    // Escaped so that the dots in the host match only dots.
    const QString host = QRegularExpression::escape(DeepLinkRoutes::serviceHost());
    const QRegularExpression re(u"https?://"_s + host +
                                uR"(/(?:g/[a-z0-9-]+/[A-Za-z0-9]{4,12}|join/[A-Za-z0-9]{4,12})"
                                uR"(|games/join\?room=[A-Za-z0-9]{4,12}(?:&game=[a-z0-9-]+)?))"_s);
    const QRegularExpressionMatch match = re.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // The pattern only finds a candidate; fromUrl() applies the stricter rules, such as no leading
    // hyphen in a game id. Only the first match in the text is tried.
    return fromUrl(match.captured(0));
}

QString RoomInvite::route() const
{
    QUrlQuery query;
    // Room "AB12" with game "chess" gives "/games/join?room=AB12&game=chess"; without a game the
    // second item is left out.
    query.addQueryItem(u"room"_s, QString::fromLatin1(QUrl::toPercentEncoding(roomCode)));
    if (gameId)
        query.addQueryItem(u"game"_s, QString::fromLatin1(QUrl::toPercentEncoding(*gameId)));
    return u"/games/join?"_s + query.toString(QUrl::FullyEncoded);
}

} // namespace velto::core
