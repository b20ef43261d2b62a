#pragma once

#include "core/ui/text_pieces.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace velto::ai {

// The most text an answer shows; a longer one is cut and ends with kAnswerCutNote. A stream that
// reaches it is stopped.
inline constexpr qsizetype kMaxAnswerChars = 256 * 1024;
// The paragraph a cut answer ends with.
inline constexpr char16_t kAnswerCutNote[] =
    u"_Jawaban terlalu panjang, sehingga dipotong di sini._";
// A table shows at most this many rows, columns and cells (header included), each cell at most
// its share of the table's characters; the rest is left out and a note says so.
inline constexpr qsizetype kMaxTableRows = core::kTableRows;
inline constexpr qsizetype kMaxTableColumns = core::kTableColumns;
inline constexpr qsizetype kMaxTableCells = core::kTableCells;
inline constexpr const char16_t *kTableCutNote = core::kTableCutNote;
// A text longer than this (a paragraph, heading, quote or list item) is shown as several blocks,
// split at its line breaks (or, in one endless line, at a space), and code as several pieces of
// its lines: a block is laid out whole, and a list shows only the blocks in view.
inline constexpr qsizetype kMaxBlockChars = core::kTextPieceChars;
// An answer shows at most this many blocks; the rest shows as plain text, in pieces.
inline constexpr qsizetype kMaxBlocks = 10'000;

// Colours the inline markup is written in (rich text carries them inline).
struct MarkdownColors
{
    QString link = QStringLiteral("#2F5A9E");
    QString codeBackground = QStringLiteral("#F1EEE8");
};

// One block of an AI answer, with its text as rich text for a Text item.
struct MarkdownBlock
{
    enum class Kind {
        Paragraph,
        Heading,
        Rule,
        Quote,
        Bullet,
        Numbered,
        Task,
        Table,
        Code,
    };
    Kind kind = Kind::Paragraph;
    QString html;   // paragraph, heading, quote and list item text
    int level = 0;  // heading level 1..6
    int depth = 0;  // list nesting
    QString marker; // "3." of a numbered item
    bool ticked = false;
    QStringList header;            // table header cells, as rich text
    std::vector<QStringList> rows; // table rows, filled to the header's width
    QString code;                  // code block text, unparsed
    QString language;              // code block label; "kode" when none
    // A piece of a long block after its first: no marker, no header, no space above.
    bool continues = false;
    QString wholeCode; // the first piece of long code: all of it, for its copy button
    int gapBelow = 6;
    qsizetype line = 0; // the first line of the text the block was read from

    bool operator==(const MarkdownBlock &) const = default;
};

// Reads the markdown-like text the AI writes into blocks: headings, paragraphs, bulleted,
// numbered and task lists, quotes, rules, pipe tables and fenced code; inside text, inline
// code, bold, strike-through, italics and links (only http and https addresses become links).
// Everything else shows as plain text. Text past kMaxAnswerChars is cut; the reading takes time
// in proportion to the text's length, whatever its markup.
[[nodiscard]] std::vector<MarkdownBlock> markdownBlocks(const QString &text,
                                                        const MarkdownColors &colors = {});
// Text cut to kMaxAnswerChars, the note of a cut answer included.
[[nodiscard]] QString boundedAnswer(const QString &text);

// The blocks of a text that grows at its end, as an answer does while it streams: each read
// takes up the blocks of the text read before when the new text continues it, and reads again
// only from the block that the last, unfinished line of that text could still change.
class MarkdownReader final
{
public:
    explicit MarkdownReader(MarkdownColors colors = {}) : m_colors(std::move(colors)) {}

    // Reads text; returns the index of the first block that may differ from the last read.
    qsizetype read(const QString &text);
    // How many characters of text a read would look at: the part after the blocks it keeps.
    [[nodiscard]] qsizetype readCost(const QString &text) const;
    [[nodiscard]] const std::vector<MarkdownBlock> &blocks() const { return m_blocks; }

private:
    // The line of text that reading it starts from (0 where it does not continue m_text).
    [[nodiscard]] qsizetype resumeLine(const QString &text) const;

    MarkdownColors m_colors;
    QString m_text;
    // The line count of m_text, its last (unfinished) line included.
    qsizetype m_lines = 0;
    std::vector<MarkdownBlock> m_blocks;
};

// One run of text with its inline markup as rich text (HTML-escaped).
[[nodiscard]] QString markdownInline(const QString &text, const MarkdownColors &colors = {});
// How many characters the inline scans have looked at in this thread so far: a measure of their
// work that, unlike time, is the same on every machine (the tests check it grows linearly).
[[nodiscard]] qint64 markdownScanSteps();
// The cells of one table line.
[[nodiscard]] QStringList markdownCells(const QString &line);

} // namespace velto::ai
