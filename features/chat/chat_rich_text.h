#pragma once

#include <QString>
#include <QStringList>

namespace velto::chat {

// A message body as the bubble draws it: links underlined, mentions in semibold, every
// occurrence of the search text marked. The result is rich text built only from escaped pieces
// of the body, so nothing the sender wrote can add markup.
struct RichBody
{
    QString styled;
    // The body's links ("http…" up to the next white space), as matched.
    QStringList links;
};

// dark: the bubble's background is dark (links and mentions take the kraft colour there).
[[nodiscard]] RichBody richBody(const QString &text, const QString &query, bool dark);

// Whether a link is a meeting-room link of the company's meeting service (core::isMeetLink) with
// exactly one path segment of 3 to 80 lower-case letters, digits and hyphens.
[[nodiscard]] bool isMeetLink(const QString &link);

} // namespace velto::chat
