#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

// What the application hands the game web part (data/libvelto_game_web.so) to serve one game:
// the part links the web engine, which the application itself does not, and runs none of the
// application's rules: every answer comes from read.
namespace velto::games {

struct GameWebServe
{
    QString scheme; // the private scheme of game pages
    QString host;   // the one host (module id) whose requests are answered
    // The bytes and content type of a request, or false; refused says that the address is not on
    // the game's origin at all (denied) rather than missing.
    std::function<bool(const QUrl &url, QByteArray *bytes, QByteArray *type, bool *refused)> read;
    // Every request the page makes, answered or not.
    std::function<void(const QUrl &url)> requested;
};

// Entry points of the part, resolved by name.
using GameWebRegister = bool (*)(const QString *scheme);
using GameWebServeOn = bool (*)(QObject *profile, const GameWebServe *serve);
inline constexpr char kGameWebRegister[] = "velto_game_web_register";
inline constexpr char kGameWebServe[] = "velto_game_web_serve";

} // namespace velto::games
