#pragma once

#include <QString>
#include <QStringList>

namespace velto::chat {

// A message body as the bubble draws it: links underlined, mentions in semibold, every
// occurrence of the search text marked. The rich text is built only from escaped pieces of the
// body, so nothing the sender wrote can add markup.
//
// Anyone in a conversation can send a body of any length, full of marks, and every recipient's
// window lays it out: the text comes cut into pieces of at most kRichPieceChars characters (at a
// line break or a space where one is near) so that a view lays out only the pieces it shows, and
// only the first kRichMarks marks are styled; the rest of the body reads as plain text.
struct RichBody
{
    // The rich text of each piece, in order.
    QStringList pieces;
    // The characters and line breaks of each piece's text: what a view guesses a piece's height
    // by before it lays the piece out.
    QList<int> pieceChars;
    QList<int> pieceLines;
    // The body's links ("http…" up to the next white space), as matched, all of them.
    QStringList links;

    // The whole text as one rich text (short bodies, and tests).
    [[nodiscard]] QString styled() const { return pieces.join(QString()); }
};

inline constexpr qsizetype kRichPieceChars = 1000;
inline constexpr int kRichMarks = 100;

// dark: the bubble's background is dark (links and mentions take the kraft colour there).
[[nodiscard]] RichBody richBody(const QString &text, const QString &query, bool dark);

// Whether a link is a meeting-room link of the company's meeting service (core::isMeetLink) with
// exactly one path segment of 3 to 80 lower-case letters, digits and hyphens.
[[nodiscard]] bool isMeetLink(const QString &link);

} // namespace velto::chat
