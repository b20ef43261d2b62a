/*
 * Registers the games view with the router and works out which games page a location names.
 * install() also adds a step to the session scope that removes the stored game settings. placeOf()
 * keeps no state: it splits the path, reads the query and returns a map whose "page" is empty for
 * a location it does not know.
 */
#include "features/games/games_routes.h"

#include "core/prefs.h"
#include "core/qml_singleton.h"
#include "core/router/route_table.h"
#include "core/session_scope.h"
#include "features/games/game_bridge.h"

#include <QUrl>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace velto::games {

void install()
{
    core::RouteTable::registerView(u"gamesRoute"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Games/GamesRoutes.qml"_s));
    // A game's sound and haptics settings are the user's own.
    core::SessionScope::instance().add(u"games.prefs"_s, [] {
        core::Prefs::instance().remove(QString::fromUtf16(GameBridge::kPrefsKey));
    });
}

GamesUi &GamesUi::instance()
{
    // Never deleted, so no destructor runs at process exit.
    static GamesUi *ui = new GamesUi;
    return *ui;
}

GamesUi *GamesUi::create(QQmlEngine *, QJSEngine *)
{
    return core::qmlSingleton<GamesUi>();
}

QVariantMap GamesUi::placeOf(const QString &location)
{
    const QUrl url(location);
    // Dropping empty parts makes "/games/" the same as "/games".
    const QStringList parts = url.path().split(u'/', Qt::SkipEmptyParts);
    const QUrlQuery query(url);
    const auto value = [&query](const QString &name) {
        return query.queryItemValue(name, QUrl::FullyDecoded);
    };
    if (parts.isEmpty() || parts.front() != u"games")
        return {{u"page"_s, QString()}};
    if (parts.size() == 1)
        return {{u"page"_s, u"games"_s}};
    if (parts.size() == 2 && parts[1] == u"join")
        return {{u"page"_s, u"join"_s}, {u"room"_s, value(u"room"_s)}};
    // "/games/play/catur?mode=create" gives page "play", id "catur" and mode "create", with room
    // and conversation empty.
    if (parts.size() == 3 && parts[1] == u"play" && !parts[2].isEmpty())
        return {{u"page"_s, u"play"_s},
                {u"id"_s, parts[2]},
                {u"room"_s, value(u"room"_s)},
                {u"mode"_s, value(u"mode"_s)},
                {u"conversation"_s, value(u"conversation"_s)}};
    return {{u"page"_s, QString()}};
}

} // namespace velto::games

#include "moc_games_routes.cpp"
