/*
 * Wraps the games server's JSON maps in typed, read-only records and builds the request paths and
 * web links that go with them. A record copies its map once, copies of the record share that map,
 * and each getter decodes its value anew through the small readers below. Those readers settle
 * what a null or mistyped value means, so a malformed number surfaces as an exception in the
 * getter and not when the record is made. Server text that becomes an icon path is checked before
 * it is handed out.
 */
#include "features/games/game_models.h"

#include "core/deeplinks/deep_link_routes.h"
#include "core/json_text.h"
#include "features/games/games_log.h"

#include <QRegularExpression>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::games {

Q_LOGGING_CATEGORY(lcGames, "velto.games")

namespace {

const core::Json &member(const core::Json &map, const char *key)
{
    return core::memberOf(map, key);
}

QString text(const core::Json &map, const char *key, const QString &fallback = {})
{
    const core::Json &value = member(map, key);
    return value.is_null() ? fallback : core::textOf(value);
}

// Null gives the fallback and a fraction is cut toward zero, so 2.9 reads as 2 and -2.9 as -2. A
// string, a boolean or an unusable float throws instead of falling back, so callers must expect
// std::runtime_error.
qint64 integer(const core::Json &map, const char *key, qint64 fallback)
{
    const core::Json &value = member(map, key);
    if (value.is_null())
        return fallback;
    if (value.is_number_integer())
        return value.get<qint64>();
    if (value.is_number_unsigned())
        return static_cast<qint64>(value.get<quint64>());
    if (value.is_number_float()) {
        const double number = std::trunc(value.get<double>());
        // Converting a double outside the target's range is undefined in C++, so the bound stays
        // just under the qint64 maximum of about 9.22e18. Infinities, NaN and larger values go on
        // to the throw.
        if (std::isfinite(number) && std::abs(number) < 9.0e18)
            return static_cast<qint64>(number);
    }
    throw std::runtime_error(std::string("kolom \"") + key + "\" bukan angka");
}

bool flag(const core::Json &map, const char *key)
{
    // Unlike integer(), this does not throw on a wrong type: the number 1 or the string "true"
    // reads as false.
    const core::Json &value = member(map, key);
    return value.is_boolean() && value.get<bool>();
}

// A relative path under the API base that stays in the games area.
bool isGamesPath(const QString &path)
{
    // The prefix rules out full addresses, and "%2e" is an encoded dot, which would pass the
    // segment test below and could still be decoded to ".." later.
    if (!path.startsWith(u"/games/"_s) || path.contains(u'\\') || path.contains(u'#') ||
        path.contains(u"%2e"_s, Qt::CaseInsensitive))
        return false;
    for (const QChar c : path) {
        if (c.unicode() < 33)
            return false;
    }
    // Only the part before the query is split; without a "?" the index is -1 and left() keeps the
    // whole view. "/games/a/../b" is refused, while "/games/a?x=.." passes.
    for (const auto part : QStringView(path).left(path.indexOf(u'?')).split(u'/')) {
        if (part == u"." || part == u"..")
            return false;
    }
    return true;
}

} // namespace

bool isValidModuleId(const QString &id)
{
    // Anchored as a whole: "$" alone would let a trailing newline through.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(u"[a-z0-9][a-z0-9-]{1,39}"_s));
    return pattern.match(id).hasMatch();
}

GameModule::GameModule(const core::Json &map) : m_map(std::make_shared<const core::Json>(map)) {}

QString GameModule::id() const
{
    return text(*m_map, "id");
}
QString GameModule::name() const
{
    return text(*m_map, "name", id());
}
QString GameModule::description() const
{
    return text(*m_map, "description");
}
QString GameModule::version() const
{
    return text(*m_map, "version", u"0.0.0"_s);
}
QString GameModule::minAppVersion() const
{
    return text(*m_map, "minAppVersion", u"0.0.0"_s);
}
QString GameModule::sha256() const
{
    return text(*m_map, "sha256");
}
qint64 GameModule::size() const
{
    return integer(*m_map, "size", 0);
}
bool GameModule::multiplayer() const
{
    return flag(*m_map, "multiplayer");
}
int GameModule::minPlayers() const
{
    return int(integer(*m_map, "minPlayers", 1));
}
int GameModule::maxPlayers() const
{
    return int(integer(*m_map, "maxPlayers", 1));
}
bool GameModule::bots() const
{
    return flag(*m_map, "bots");
}

bool GameModule::compatible() const
{
    const core::Json &value = member(*m_map, "compatible");
    return !(value.is_boolean() && !value.get<bool>());
}

std::optional<QString> GameModule::iconPath() const
{
    const core::Json &value = member(*m_map, "iconUrl");
    if (value.is_null())
        return std::nullopt;
    QString path = core::textOf(value);
    // The path is used relative to the API base, so "/v1/games/modules/quiz/icon" becomes
    // "/games/modules/quiz/icon". The check comes after the cut, and a value with a host in front
    // still fails the prefix test.
    if (const qsizetype at = path.indexOf(u"/v1"_s); at >= 0)
        path.remove(at, 3);
    if (!isGamesPath(path))
        return std::nullopt;
    return path;
}

QString GameModule::bundlePath() const
{
    // The version is escaped so that a "+" or "&" in it stays part of the value; the id is
    // inserted as it is and must have passed isValidModuleId().
    return u"/games/modules/"_s + id() + u"/bundle?v="_s +
           QString::fromLatin1(QUrl::toPercentEncoding(version()));
}

QString GameModule::playersLabel() const
{
    if (!multiplayer())
        return u"Pemain tunggal"_s;
    const int low = minPlayers();
    const int high = maxPlayers();
    if (low == high)
        return QString::number(low) + u" pemain"_s;
    return QString::number(low) + u"\u2013"_s + QString::number(high) + u" pemain"_s;
}

GameRoomInfo::GameRoomInfo(const core::Json &map) : m_map(std::make_shared<const core::Json>(map))
{}

QString GameRoomInfo::code() const
{
    return text(*m_map, "code");
}
QString GameRoomInfo::gameId() const
{
    return text(*m_map, "gameId");
}
QString GameRoomInfo::gameName() const
{
    return text(*m_map, "gameName");
}
QString GameRoomInfo::hostName() const
{
    return text(*m_map, "hostName");
}
QString GameRoomInfo::status() const
{
    return text(*m_map, "status", u"lobby"_s);
}
int GameRoomInfo::players() const
{
    return int(integer(*m_map, "players", 0));
}
int GameRoomInfo::maxPlayers() const
{
    return int(integer(*m_map, "maxPlayers", 0));
}
bool GameRoomInfo::isPrivate() const
{
    return text(*m_map, "visibility") == u"private"_s;
}

bool GameRoomInfo::full() const
{
    if (flag(*m_map, "full"))
        return true;
    const int seats = maxPlayers();
    // A limit of 0, also the default for null, means that no limit is known. Without the first
    // test, an empty room with 0 seats would count as full.
    return seats > 0 && players() >= seats;
}

bool GameRoomInfo::isDuel() const
{
    return flag(*m_map, "duel");
}
bool GameRoomInfo::member() const
{
    return flag(*m_map, "member");
}
bool GameRoomInfo::locked() const
{
    return flag(*m_map, "locked");
}
bool GameRoomInfo::expired() const
{
    return flag(*m_map, "expired");
}
bool GameRoomInfo::kicked() const
{
    return flag(*m_map, "kicked");
}

QString gamesWebOrigin()
{
    // The variable replaces the whole origin unchanged. It must not end in a slash, because the
    // link paths appended to it begin with one.
    const QString fromEnv = qEnvironmentVariable("VELTO_WEB_ORIGIN");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return u"https://"_s + core::DeepLinkRoutes::serviceHost();
}

QString gameRoomLink(const QString &game, const QString &code)
{
    if (!game.isEmpty())
        return gamesWebOrigin() + u"/g/"_s + QString::fromLatin1(QUrl::toPercentEncoding(game)) +
               u'/' + code;
    return gamesWebOrigin() + u"/join/"_s + code;
}

} // namespace velto::games
