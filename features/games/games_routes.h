#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

namespace velto::games {

// Gives the router the games area ("/games" and its pages). Call once at start-up.
void install();

// Which games page a location shows.
class GamesUi final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static GamesUi &instance();
    static GamesUi *create(QQmlEngine *, QJSEngine *);

    // {page: "games" | "join" | "play" | "", id, room, mode, conversation}: "/games" the
    // catalogue; "/games/join" with the query's "room" (the empty text when absent); and
    // "/games/play/<id>" with the query's "room", "mode" and "conversation" (empty when absent).
    Q_INVOKABLE [[nodiscard]] static QVariantMap placeOf(const QString &location);

private:
    GamesUi() = default;
};

} // namespace velto::games
