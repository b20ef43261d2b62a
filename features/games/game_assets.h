#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

namespace velto::games {

// The scheme under which a running game's files are served, only inside the game's web view:
// "velto-game://<module id>/<path>", one origin per module.
inline constexpr char16_t kGameScheme[] = u"velto-game";

// The content security policy of every page a game shows.
inline constexpr char16_t kGameCsp[] =
    u"default-src 'self'; script-src 'self' 'unsafe-inline'; style-src 'self' 'unsafe-inline'; "
    u"img-src 'self' data: blob:; font-src 'self' data:; media-src 'self' data: blob:; "
    u"connect-src 'self'; frame-src 'none'; object-src 'none'; form-action 'none'; "
    u"base-uri 'self'";

// One file of an installed game as the web view gets it.
struct GameAsset
{
    QByteArray bytes;
    QByteArray contentType; // with "; charset=utf-8" for text types
};

// The content type of a game file by the extension of its path ("application/octet-stream" for
// anything not known), without a charset.
[[nodiscard]] QString gameContentType(const QString &path);
// The type as served: text, JSON, script and SVG types carry "; charset=utf-8".
[[nodiscard]] QString servedContentType(const QString &type);

// The address the game starts on: its own origin and the start file.
[[nodiscard]] QUrl gameStartUrl(const QString &id, const QString &entry);
// Whether url is on the game's own origin (its scheme and host, nothing else).
[[nodiscard]] bool onGameOrigin(const QUrl &url, const QString &id);

// The page's description of its host (window.__VELTO_HOST__).
[[nodiscard]] core::Json gameHostDescription(const QString &id, const QString &version, int width,
                                             int height);
// html with the policy's meta element and the host description script placed right after its
// first head tag, or in front of the document when it has none.
[[nodiscard]] QByteArray injectGameHead(const QByteArray &html, const core::Json &host);

// The served form of the file url asks for from the game installed in dir (start file entry):
// none when url is not on the game's origin (refused) and none when the path is unsafe or no file
// is there (not found); refused tells the two apart. HTML pages get the head injection.
[[nodiscard]] std::optional<GameAsset> readGameAsset(const QUrl &url, const QString &id,
                                                     const QString &dir, const QString &entry,
                                                     const core::Json &host,
                                                     bool *refused = nullptr);

} // namespace velto::games
