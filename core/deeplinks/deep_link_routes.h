#pragma once

#include "core/json.h"

#include <QString>

namespace velto::core {

// The pure rules of the queue of outside opens: the de-duplication key of a notification, the
// page it leads to, and turning any link text into a location the router knows.
class DeepLinkRoutes
{
public:
    // The host of the main API: web links on it are links into the program.
    [[nodiscard]] static QString serviceHost();
    // A notification's "nid" when it has one, else "h:" and 16 hex digits of the SHA-1 of its
    // entries sorted by key (so the order of the entries does not matter).
    [[nodiscard]] static QString keyFor(const Json &payload);
    // The page a tapped notification leads to.
    [[nodiscard]] static QString forNotification(const Json &payload);
    // A location that is safe to open for raw (an in-app location or a web link of the service
    // host), or fallback: foreign links, "." and ".." segments, "//" and the login page never
    // come through; an unknown location gives its longest known prefix.
    [[nodiscard]] static QString normalize(const QString &raw,
                                           const QString &fallback = QStringLiteral("/"));
    // A conversation or a person: the parameter pages of the chat and people branches.
    [[nodiscard]] static bool isBranchDetail(const QString &path);
};

} // namespace velto::core
