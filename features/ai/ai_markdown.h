#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace velto::ai {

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
    int gapBelow = 6;
};

// Reads the markdown-like text the AI writes into blocks: headings, paragraphs, bulleted,
// numbered and task lists, quotes, rules, pipe tables and fenced code; inside text, inline
// code, bold, strike-through, italics and links (only http and https addresses become links).
// Everything else shows as plain text.
[[nodiscard]] std::vector<MarkdownBlock> markdownBlocks(const QString &text,
                                                        const MarkdownColors &colors = {});
// One run of text with its inline markup as rich text (HTML-escaped).
[[nodiscard]] QString markdownInline(const QString &text, const MarkdownColors &colors = {});
// The cells of one table line.
[[nodiscard]] QStringList markdownCells(const QString &line);

} // namespace velto::ai
