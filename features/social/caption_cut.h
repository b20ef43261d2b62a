#pragma once

#include <QString>

#include <vector>

class QFont;

namespace velto::social {

struct CaptionPiece;

// How many characters of a caption (its pieces, after the author's name when given) fit in
// `lines` lines of `width` pixels with an ellipsis after them, in the caption's font (the author
// bold, the tokens semi-bold); -1 when the whole caption fits. Rich text cannot elide, so a
// caption cut to its lines is shortened before it is styled.
[[nodiscard]] qsizetype captionFit(const QString &author, const std::vector<CaptionPiece> &pieces,
                                   const QFont &font, double width, int lines);

} // namespace velto::social
