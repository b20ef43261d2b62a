#pragma once

// Long text from outside (an AI answer, learning material) cut into pieces that a view lays out
// one at a time: a text item lays out and draws its whole text at once, so a single block of a
// few hundred KB holds the window for seconds, and a list of blocks can only make what is in
// view when no one block is larger than a screenful. Both Markdown renderers cut their blocks
// with these, so every block kind (a heading, a list item, a quote, a cell, code) stays small.

#include <QList>
#include <QString>
#include <QStringView>

#include <algorithm>

namespace velto::core {

// The most characters one shown piece of text holds: about a screenful of body text.
inline constexpr qsizetype kTextPieceChars = 2048;
// A table is one view (its columns line up), so it is bounded as a whole: at most this many
// rows, columns and cells (header included), and this many characters over all its cells. A
// cell shows at most kCellChars, fewer when the table has many: a cell is narrow, and a long one
// would be a column many screens tall. What is left out, a note says.
inline constexpr qsizetype kTableRows = 100;
inline constexpr qsizetype kTableColumns = 12;
inline constexpr qsizetype kTableCells = 600;
inline constexpr qsizetype kTableChars = 24'000;
inline constexpr qsizetype kCellChars = 1000;
inline constexpr qsizetype kCellCharsAtLeast = 40;
inline constexpr char16_t kTableCutNote[] = u"_Tabel terlalu besar; sebagian tidak ditampilkan._";

// The length of the first piece of text when pieces hold at most room characters: the whole
// text when it fits; else up to the last line break in the second half of the room, else up to
// the last space there, else room characters; never between the halves of a surrogate pair.
[[nodiscard]] inline qsizetype pieceLength(QStringView text, qsizetype room)
{
    if (text.size() <= room)
        return text.size();
    room = std::max<qsizetype>(room, 2);
    const QStringView head = text.first(room);
    qsizetype cut = head.lastIndexOf(u'\n') + 1;
    if (cut < room / 2)
        cut = head.lastIndexOf(u' ') + 1;
    if (cut < room / 2)
        cut = room;
    if (text[cut - 1].isHighSurrogate())
        --cut;
    return cut;
}

// The text cut into pieces of at most room characters (see pieceLength); an empty text is one
// empty piece.
[[nodiscard]] inline QList<QStringView> textPieces(QStringView text, qsizetype room)
{
    QList<QStringView> out;
    do {
        const qsizetype n = pieceLength(text, room);
        out.append(text.first(n));
        text = text.sliced(n);
    } while (!text.isEmpty());
    return out;
}

// The most characters each cell of a table of cells cells shows.
[[nodiscard]] constexpr qsizetype cellChars(qsizetype cells)
{
    return std::clamp(kTableChars / std::max<qsizetype>(cells, 1), kCellCharsAtLeast, kCellChars);
}

// A table cell's text, at most limit characters long; a longer one is cut and ends in "…".
[[nodiscard]] inline QString boundedCell(const QString &cell, qsizetype limit = kCellChars)
{
    if (cell.size() <= limit)
        return cell;
    qsizetype keep = std::max<qsizetype>(limit - 1, 1);
    if (cell[keep - 1].isHighSurrogate())
        --keep;
    return cell.first(keep) + u'…';
}

} // namespace velto::core
