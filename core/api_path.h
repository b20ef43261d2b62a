#pragma once

#include <QString>
#include <QStringList>

namespace velto::core {

// Builds a request path from segments. Literal segments are the caller's own ("chat", "api");
// every value that comes from data (an id, a token, a slug) goes through pathSegment(), so it
// stays one segment whatever it holds: "/", "?", "#", "%" and dot-only names are encoded.
[[nodiscard]] QString pathSegment(const QString &value);

// "/" + segments joined by "/", each segment encoded with pathSegment().
[[nodiscard]] QString apiPath(const QStringList &segments);

// Percent-encoded as a URI component (as a browser's encodeURIComponent): letters, digits and
// - _ . ! ~ * ' ( ) stay; every other character, "&", "=", "/" and "?" among them, is encoded.
[[nodiscard]] QString uriComponent(const QString &value);

} // namespace velto::core
