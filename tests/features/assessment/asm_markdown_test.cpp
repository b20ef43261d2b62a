/*
 * Checks the Markdown reader in three layers: block parsing, inline spans, and the bounded rows a
 * view shows. Results are flattened into short strings by shape() and spans(), so that a case is
 * one source text beside one expected text. The hand-written scanner is also compared with a
 * regular expression on random input and timed on long unclosed marks. The later tests pass parsed
 * blocks through md::rows and then look at AsmMarkdownDoc, which hands out the same material as
 * maps with HTML.
 */
#include "features/assessment/asm_markdown.h"
#include "tests/support/wait.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace Qt::Literals::StringLiterals;
using namespace velto::assessment;
using Kind = MdBlock::Kind;

namespace {

// A compact picture of the parsed blocks: one line per block, "kind:text" (lists give each item
// as indent/marker/text, tables their cells and alignments).
QString shape(const std::vector<MdBlock> &blocks)
{
    QStringList out;
    for (const MdBlock &b : blocks) {
        switch (b.kind) {
        case Kind::Heading:
            out.append(u"h"_s + QString::number(b.level) + u':' + b.text);
            break;
        case Kind::Para:
            out.append(u"p:"_s + b.text);
            break;
        case Kind::Code:
            out.append(u"code:"_s + b.text);
            break;
        case Kind::Rule:
            out.append(u"rule"_s);
            break;
        case Kind::Quote:
            // A quote holds blocks of its own, so the function calls itself and brackets the
            // result: a quote within a quote prints as quote[quote[p:dalam] ; list:0/•/item].
            out.append(u"quote["_s + shape(b.children) + u']');
            break;
        case Kind::List: {
            QStringList items;
            for (const MdListItem &i : b.items)
                items.append(QString::number(i.indent) + u'/' + i.marker + u'/' + i.text);
            out.append(u"list:"_s + items.join(u", "_s));
            break;
        }
        case Kind::Table: {
            // The header is the first entry, so the text before the first " / " is the header row.
            // Rows are printed with the cells they have and are not padded: under a two-column
            // header, a row of one cell prints as 1 and a row of three as 2|3|4.
            QStringList rows{b.header.join(u'|')};
            for (const QStringList &r : b.rows)
                rows.append(r.join(u'|'));
            out.append(u"table("_s + b.aligns.join(u',') + u"):"_s + rows.join(u" / "_s));
            break;
        }
        // Items come from md::rows; md::parse gives whole lists instead. Only the marker is
        // printed here, because the text of a row is in its spans.
        case Kind::Item:
            out.append(u"item:"_s + b.item.marker);
            break;
        }
    }
    return out.join(u" ; "_s);
}

TEST(AsmMarkdown, BlockRules)
{
    // The sources include near misses beside the real constructs, so loosening a rule shows up as
    // a wrong kind. Seven hashes, or a hash without a blank, stay a paragraph; a table whose
    // divider has another number of columns than its header stays two paragraphs; and "* * *" is a
    // rule on its own but an item with the text "* *" inside a list.
    const struct
    {
        const char *source;
        const char *blocks;
    } cases[] = {
        {"", ""},
        {"  \n\t\n", ""},
        {"## a#", "h2:a"},
        {"# Judul ##  ", "h1:Judul"},
        {"####### tujuh", "p:####### tujuh"},
        {"#tanpa spasi", "p:#tanpa spasi"},
        {"---\n* * *\n   ___", "rule ; rule ; rule"},
        {"- a\n* * *\n- b", "list:0/•/a, 0/•/* *, 0/•/b"},
        {"1.5 persen\n2026. tahun", "p:1.5 persen 2026. tahun"},
        {"1) satu\n2) dua", "list:0/1./satu, 0/2./dua"},
        {"\t- dalam", "list:2/•/dalam"},
        {"- a\n\n- b\n\nteks", "list:0/•/a, 0/•/b ; p:teks"},
        {"- a\n  lanjut\nlagi", "list:0/•/a lanjut lagi"},
        {"- a\n# H", "list:0/•/a ; h1:H"},
        {"```py\nx = 1\n  y\n```\nsesudah", "code:x = 1\n  y ; p:sesudah"},
        {"~~~\nterbuka", "code:terbuka"},
        {"```\na\n``` lebih", "code:a"},
        {"``` a b\nx", "p:``` a b x"},
        {"````\nx", "p:```` x"},
        {"| a | b \\| c |\n|:--|--:|\n| 1 |\n|2|3|4|", "table(left,right):a|b | c / 1 / 2|3|4"},
        {"|a|b|\n|:--:|:--|\nsesudah", "table(center,left):a|b ; p:sesudah"},
        {"a | b\n|--|--|", "p:a | b ; p:|--|--|"},
        {"| a |\n|-|-|", "p:| a | ; p:|-|-|"},
        {"| satu\n---", "table(left):satu"},
        {"> kutip\nlanjutan", "quote[p:kutip lanjutan]"},
        {"> a\n- b", "quote[p:a] ; list:0/•/b"},
        {"> a\n\nb", "quote[p:a] ; p:b"},
        {"> > dalam\n> - item", "quote[quote[p:dalam] ; list:0/•/item]"},
        {"baris satu  \nbaris dua\\\ntiga", "p:baris satu\nbaris dua\ntiga"},
        {"paragraf\n# judul", "p:paragraf ; h1:judul"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(shape(md::parse(QString::fromUtf8(c.source))), QString::fromUtf8(c.blocks))
            << c.source;
}

// The first item at an indent sets its counter and later source numbers are ignored, so 3 and 7
// show as 3. and 4. A bullet advances the counter too: "- a" then "1. b" shows 2. Going back to an
// outer level drops the inner counter, which is why the 4 after "9. b" shows as 4. and does not go
// on from the bullet before it.
TEST(AsmMarkdown, OrderedNumberingKeepsOneCounterPerIndent)
{
    const struct
    {
        const char *source;
        const char *shown;
    } cases[] = {
        {"3. a\n7. b", "3.,4."},
        {"- a\n1. b", "•,2."},
        {"1. a\n  5. x\n  6. y\n2. b", "1.,5.,6.,2."},
        {"1. a\n  - x\n9. b\n  4. y", "1.,◦,2.,4."},
    };
    for (const auto &c : cases) {
        const std::vector<MdBlock> blocks = md::parse(QString::fromUtf8(c.source));
        // Each source must give a single list, since the next line reads blocks[0]; a failed
        // ASSERT leaves the test before that access.
        ASSERT_EQ(blocks.size(), 1u) << c.source;
        EXPECT_EQ(md::shownMarkers(blocks[0].items).join(u','), QString::fromUtf8(c.shown))
            << c.source;
    }
}

QString spans(const QString &text)
{
    QStringList out;
    for (const MdSpan &s : md::inlineSpans(text)) {
        QString flags;
        // Flags are written in the fixed order B, I, S, C, L, so the result does not depend on how
        // the marks were nested: bold around a link and a link around bold both print as
        // BL(target)[text].
        flags += s.bold ? u"B"_s : QString();
        flags += s.italic ? u"I"_s : QString();
        flags += s.strike ? u"S"_s : QString();
        flags += s.code ? u"C"_s : QString();
        flags += s.link.isEmpty() ? QString() : u"L("_s + s.link + u')';
        out.append(flags + u'[' + s.text + u']');
    }
    return out.join(QString());
}

TEST(AsmMarkdown, InlineRules)
{
    // Backslashes are taken out after the marks are matched, so an escaped star still opens and
    // closes italics, while "\#" and "\|" in plain text lose their backslash. Underscores inside a
    // word are left alone, and the punctuation that ends a sentence stays outside a bare address.
    const struct
    {
        const char *text;
        const char *spans;
    } cases[] = {
        {"polos", "[polos]"},
        {"a **tebal** b", "[a ]B[tebal][ b]"},
        {"__tebal__ dan snake__case__x", "B[tebal][ dan snake__case__x]"},
        {"*miring* _juga_ a_b_c", "I[miring][ ]I[juga][ a_b_c]"},
        {"* bukan *", "[* bukan *]"},
        {"~~coret~~", "S[coret]"},
        {"`kode **x**` dan ``a`b``", "C[kode **x**][ dan ]C[a`b]"},
        {"\\*bukan\\* miring", "[\\]I[bukan\\][ miring]"},
        {"\\# judul \\| pipa", "[# judul | pipa]"},
        {"[Unit](unit:u-2 \"judul\") lanjut", "L(unit:u-2)[Unit][ lanjut]"},
        {"[spasi](a b)", "[[spasi](a b)]"},
        {"[**tebal** x](https://a.id)", "BL(https://a.id)[tebal]L(https://a.id)[ x]"},
        {"**[tautan](https://a.id)**", "BL(https://a.id)[tautan]"},
        {"Lihat https://arsip.id/a?b=1.",
         "[Lihat ]L(https://arsip.id/a?b=1)[https://arsip.id/a?b=1][.]"},
        {"(https://x.id/p) dan https://y.id!?",
         "[(]L(https://x.id/p)[https://x.id/p][) dan ]L(https://y.id)[https://y.id][!?]"},
        {"mailto:a@b.id", "[mailto:a@b.id]"},
        {"[Surel](mailto:a@b.id)", "L(mailto:a@b.id)[Surel]"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(spans(QString::fromUtf8(c.text)), QString::fromUtf8(c.spans)) << c.text;
}

// The inline constructs as the one pattern reads them, to hold the hand-written scanner to it.
void patternSpans(const QString &text, const MdSpan &style, QList<MdSpan> &out)
{
    // Groups: 2 is code, 3 and 4 bold, 5 strike, 6 and 7 italic, 8 and 9 a link's text and target,
    // 10 a bare address. The order matters: with the single star tried before the double one,
    // "**a**" would match as "**a*". The back reference lets a double backtick hold a single one,
    // so "``a`b``" gives a`b. Without the Unicode option \w is ASCII, so an underscore next to é
    // counts as being at a word's edge.
    static const QRegularExpression inlines(
        uR"((`+)(.+?)\1|\*\*(.+?)\*\*|(?<![\w])__(.+?)__(?![\w])|~~(.+?)~~|\*(?!\s)(.+?)(?<!\s)\*|(?<![\w])_(?!\s)(.+?)(?<!\s)_(?![\w])|\[([^\]]+)\]\(([^)\s]+)(?:\s+"[^"]*")?\)|(https?://[^\s)]+[^\s).,;:!?]))"_s);
    // Text between constructs goes through here. Empty pieces are dropped, so two constructs side
    // by side have no blank span between them. Only this path unescapes; code text and link
    // targets keep their backslashes.
    const auto plain = [&](const QString &piece) {
        if (piece.isEmpty())
            return;
        MdSpan span = style;
        span.text = md::unescape(piece);
        out.append(span);
    };
    qsizetype at = 0;
    for (auto it = inlines.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        plain(text.mid(at, m.capturedStart() - at));
        at = m.capturedEnd();
        // Starting from the enclosing style is what makes styles add up: in a link around
        // "**tebal** x" the first span is bold and linked, the second linked only.
        MdSpan inner = style;
        // capturedStart is -1 for a group that took no part in the match, which tells the
        // alternatives apart. Code is appended as it stands, without a recursive call, so marks
        // inside it remain text.
        if (m.capturedStart(2) >= 0) {
            inner.code = true;
            inner.text = m.captured(2);
            out.append(inner);
        } else if (m.capturedStart(3) >= 0 || m.capturedStart(4) >= 0) {
            inner.bold = true;
            // The captured piece is read as a text of its own, so its first and last characters
            // count as word edges whatever surrounded the marks.
            patternSpans(m.captured(m.capturedStart(3) >= 0 ? 3 : 4), inner, out);
        } else if (m.capturedStart(5) >= 0) {
            inner.strike = true;
            patternSpans(m.captured(5), inner, out);
        } else if (m.capturedStart(6) >= 0 || m.capturedStart(7) >= 0) {
            inner.italic = true;
            patternSpans(m.captured(m.capturedStart(6) >= 0 ? 6 : 7), inner, out);
        } else if (m.capturedStart(8) >= 0) {
            inner.link = m.captured(9);
            patternSpans(m.captured(8), inner, out);
        } else {
            inner.link = m.captured(10);
            inner.text = m.captured(10);
            out.append(inner);
        }
    }
    // The tail after the last match; with no match at all, at is still 0 and the whole text
    // becomes one plain span.
    plain(text.mid(at));
}

// Tens of thousands of scrambled texts of the constructs' marks give the pattern's spans.
TEST(AsmMarkdown, InlineScannerAnswersAsThePattern)
{
    const std::vector<const char16_t *> pieces = {
        u"*",       u"**",       u"_", u"__", u"~~", u"~",   u"`",    u"``", u"```", u"[",
        u"]",       u"(",        u")", u"](", u"\"", u" ",   u"\n",   u"a",  u"b_",  u"_c",
        u"http://", u"https://", u"h", u".",  u"!",  u"\\*", u"x.id", u"\t", u"é"};
    // The fixed seed gives the same texts on every run with the same standard library, so a
    // failure can be repeated.
    std::mt19937 random(116);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    for (int round = 0; round < 30000; ++round) {
        QString text;
        const int count = 1 + static_cast<int>(random() % 24);
        for (int i = 0; i < count; ++i)
            text += QString::fromUtf16(pieces[pick(random)]);
        QList<MdSpan> want;
        patternSpans(text, MdSpan{}, want);
        ASSERT_EQ(md::inlineSpans(text), want) << text.toStdString();
    }
    // Headings likewise.
    static const QRegularExpression headingPattern(uR"(^(#{1,6})\s+(.*?)\s*#*\s*$)"_s);
    const std::vector<const char16_t *> headingPieces = {u"#", u"##",  u" ",  u"\t",
                                                         u"a", u"# b", u"\r", u"x#"};
    std::uniform_int_distribution<std::size_t> pickHeading(0, headingPieces.size() - 1);
    for (int round = 0; round < 5000; ++round) {
        // Starting with a hash makes headings frequent. With no pieces added the line is a lone
        // "#", which has no blank after it and so is no heading.
        QString line = u"#"_s;
        const int count = static_cast<int>(random() % 12);
        for (int i = 0; i < count; ++i)
            line += QString::fromUtf16(headingPieces[pickHeading(random)]);
        // The parser reads a tab as four blanks before anything else.
        const auto m = headingPattern.match(QString(line).replace(u'\t', u"    "_s));
        const std::vector<MdBlock> blocks = md::parse(line);
        if (!m.hasMatch()) {
            ASSERT_TRUE(blocks.empty() || blocks[0].kind != Kind::Heading) << line.toStdString();
            continue;
        }
        ASSERT_EQ(blocks.size(), 1u) << line.toStdString();
        ASSERT_EQ(blocks[0].kind, Kind::Heading) << line.toStdString();
        ASSERT_EQ(blocks[0].level, m.capturedLength(1)) << line.toStdString();
        ASSERT_EQ(blocks[0].text, m.captured(2)) << line.toStdString();
    }
}

// Openers that never close, and a heading of blanks, each hundreds of kilobytes: read at once
// (the pattern took minutes), and a long material is parsed off the window's thread.
TEST(AsmMarkdown, LongUnclosedTextsAreReadInLinearTime)
{
    // With no closer to find, a search that runs to the end from every opener does quadratic work:
    // 120,000 openers over 360,000 characters in the first text. The row of dots makes the address
    // pattern step back through all of them for a last character it accepts.
    const QString cases[] = {
        u"*a "_s.repeated(120'000),
        u"_a "_s.repeated(120'000),
        u"**a "_s.repeated(100'000),
        u"`` a "_s.repeated(80'000),
        u"[a "_s.repeated(120'000) + u"](x"_s,
        u"[x](y "_s.repeated(60'000),
        u"https://"_s + u"."_s.repeated(300'000),
        u"# "_s + u" "_s.repeated(300'000) + u"x"_s,
    };
    for (const QString &text : cases) {
        QElapsedTimer timer;
        timer.start();
        (void)md::parse(text);
        (void)md::inlineSpans(text);
        EXPECT_LT(timer.elapsed(), 2000) << text.left(12).toStdString();
    }

    AsmMarkdownDoc doc;
    doc.setSource(u"# Judul\n\n"_s + u"kata *miring* "_s.repeated(10'000));
    // This must stand before the wait: it shows that setSource returned without the blocks. The
    // source is one heading and one paragraph of 140,000 characters, so a count above 2 also shows
    // that the paragraph was cut into rows.
    EXPECT_EQ(doc.blockCount(), 0);
    ASSERT_EVENTUALLY_TRUE(doc.blockCount() > 2);
    // A short material still reads at once.
    doc.setSource(u"**pendek**"_s);
    EXPECT_EQ(doc.blockCount(), 1);
}

// The text of a row's spans.
QString spanText(const MdBlock &row)
{
    QString out;
    for (const MdSpan &span : row.spans)
        out += span.text;
    return out;
}

// A long text of any kind comes out in rows of bounded size that hold exactly its spans:
// nothing lost, no mark moved, a link kept whole when it fits, only the last piece ending the
// block and only the first one showing a list item's marker.
TEST(AsmMarkdown, ALongTextOfAnyKindIsCutIntoBoundedRowsOfTheSameSpans)
{
    const QString texts[] = {
        u"`kode` "_s.repeated(3'000), u"**a"_s.repeated(3'000),
        u"kata *miring* dan [tautan panjang](https://a.id/x) "_s.repeated(400),
        u"x"_s.repeated(5'000), // no space to cut at
    };
    const std::pair<QString, Kind> kinds[] = {
        {QString(), Kind::Para},
        {u"## "_s, Kind::Heading},
        {u"- "_s, Kind::Item},
        {u"> "_s, Kind::Para}, // the quote's paragraph
    };
    for (const QString &text : texts) {
        for (const auto &[prefix, kind] : kinds) {
            SCOPED_TRACE((prefix + text.left(12)).toStdString());
            const std::vector<MdBlock> parsed =
                md::parse(u"# Judul\n\n"_s + prefix + text + u"\n\nakhir"_s);
            ASSERT_EQ(parsed.size(), 3U);
            const MdBlock &middle = parsed[1];
            // A list and a quote keep their text one level down, so the uncut text is fetched
            // according to the kind.
            const QString source = middle.kind == Kind::List    ? middle.items[0].text
                                   : middle.kind == Kind::Quote ? middle.children[0].text
                                                                : middle.text;
            const QList<MdSpan> whole = md::inlineSpans(source);
            const std::vector<MdBlock> rows = md::rows(parsed, 1000);
            ASSERT_GT(rows.size(), 4U);
            EXPECT_EQ(rows.front().kind, Kind::Heading);
            EXPECT_TRUE(rows.front().first);
            EXPECT_EQ(spanText(rows.back()), u"akhir"_s);
            EXPECT_FALSE(rows.back().joinsNext);
            // The pieces' spans, joined again where one span was cut, are the text's spans.
            QList<MdSpan> joined;
            // Skips the heading in front and the closing paragraph, leaving just the pieces of the
            // long text.
            for (size_t i = 1; i + 1 < rows.size(); ++i) {
                const MdBlock &piece = rows[i];
                EXPECT_EQ(piece.kind, kind);
                EXPECT_TRUE(piece.scanned);
                EXPECT_EQ(piece.joinsNext, i + 2 < rows.size());
                EXPECT_EQ(piece.continues, i > 1);
                EXPECT_EQ(piece.quote, prefix == u"> "_s ? 1 : 0);
                if (kind == Kind::Item) {
                    EXPECT_EQ(piece.item.marker, i == 1 ? u"•"_s : QString());
                }
                qsizetype size = 0;
                for (const MdSpan &span : piece.spans) {
                    size += span.text.size();
                    MdSpan bare = span;
                    bare.text.clear();
                    MdSpan lastBare = joined.isEmpty() ? MdSpan() : joined.last();
                    lastBare.text.clear();
                    // Spans are joined only across a cut, that is for the first span of a piece
                    // whose style equals the last one's. Inside a piece neighbours stay apart, so
                    // a span wrongly split there makes the final comparison fail.
                    if (!joined.isEmpty() && lastBare == bare && &span == &piece.spans.first())
                        joined.last().text += span.text;
                    else
                        joined.append(span);
                }
                EXPECT_LE(size, 1000);
            }
            EXPECT_EQ(joined, whole);
        }
    }
}

// Every block becomes rows a view shows one by one: each list item a row with its shown marker,
// a quote's blocks rows that say where the quote opens and closes, code in pieces of lines, a
// table cut to its bounds with a note; quotes nest at most four deep.
TEST(AsmMarkdown, BlocksBecomeRowsWithinBounds)
{
    const auto shapeOfRows = [](const QString &source) {
        QStringList out;
        for (const MdBlock &row : md::rows(md::parse(source), 1000)) {
            QString line = shape({row});
            if (row.kind == Kind::Para || row.kind == Kind::Heading)
                line += spanText(row);
            // Prints depth, quotes opened and quotes closed. For "satu" with a nested "dua", the
            // first row is q1+1-0 and the second q2+1-2: it opens the inner quote and closes both.
            if (row.quote > 0)
                line += u" q%1+%2-%3"_s.arg(row.quote).arg(row.quoteOpens).arg(row.quoteCloses);
            if (row.lastItem)
                line += u" last"_s;
            out.append(line);
        }
        return out.join(u" ; "_s);
    };
    EXPECT_EQ(shapeOfRows(u"1. a\n2. b\n   - c\n\nteks"_s),
              u"item:1. ; item:2. ; item:◦ last ; p:teks"_s);
    EXPECT_EQ(shapeOfRows(u"> satu\n>\n> > dua\n\nakhir"_s),
              u"p:satu q1+1-0 ; p:dua q2+1-2 ; p:akhir"_s);
    // Four of the 900 marks become quotes, and the other 896 stay in the paragraph as text.
    EXPECT_EQ(shapeOfRows(u">"_s.repeated(900) + u" a"_s),
              u"p:"_s + u">"_s.repeated(900 - md::kMaxQuoteDepth) + u" a q4+4-4"_s);
    // Code: lines go together, a long line goes on in the next piece; nothing is lost.
    const QString code = u"x = 1;\n"_s.repeated(1'000) + u"y"_s.repeated(5'000);
    const std::vector<MdBlock> codeRows = md::rows(md::parse(u"```\n"_s + code + u"\n```"_s), 1000);
    ASSERT_GT(codeRows.size(), 5U);
    EXPECT_TRUE(codeRows[0].text.endsWith(u"x = 1;"_s));
    QString joined;
    for (const MdBlock &row : codeRows) {
        EXPECT_EQ(row.kind, Kind::Code);
        EXPECT_LE(row.text.size(), 2000);
        joined += row.text;
    }
    // A line break at a cut belongs to neither piece, as the first piece ending in "x = 1;" shows,
    // so breaks are removed from both sides before comparing.
    EXPECT_EQ(joined.remove(u'\n'), QString(code).remove(u'\n'));
    // A table: at most 100 rows and 12 columns, each cell within its share; then the note.
    const QString wide = u"|"_s + u" k |"_s.repeated(20) + u"\n|"_s + u"---|"_s.repeated(20) +
                         u"\n"_s + (u"|"_s + u" sel |"_s.repeated(20) + u"\n"_s).repeated(500);
    const std::vector<MdBlock> tableRows = md::rows(md::parse(wide), 1000);
    ASSERT_EQ(tableRows.size(), 2U);
    EXPECT_EQ(tableRows[0].header.size(), 12);
    // This is 49 of the 500 body rows. With the header that makes 50 rows of 12 cells, so here the
    // number of cells sets the bound before the 100 rows do.
    EXPECT_EQ(tableRows[0].rows.size(), 600 / 12 - 1);
    EXPECT_EQ(spanText(tableRows[1]), u"Tabel terlalu besar; sebagian tidak ditampilkan."_s);
    const QString cell = u"| a |\n|---|\n| "_s + u"kata "_s.repeated(1'000) + u"|"_s;
    const std::vector<MdBlock> cellRows = md::rows(md::parse(cell), 1000);
    ASSERT_EQ(cellRows.size(), 2U);
    // The 1000 characters include the ellipsis. Shortening one cell is enough to add a second row
    // after the table.
    EXPECT_EQ(cellRows[0].rows[0][0].size(), 1000);
    EXPECT_TRUE(cellRows[0].rows[0][0].endsWith(u"…"_s));
}

TEST(AsmMarkdown, RenderedTextEscapesOutsideMarkup)
{
    AsmMarkdownDoc doc;
    // The source has tags both outside and inside bold marks. The bold marks must become a real b
    // tag while the typed one comes out as &lt;b&gt;, so text has to be escaped piece by piece,
    // not after the tags are added.
    doc.setSource(u"<img src=x> **<b>**\n\n| a |\n|--|\n| <i> |"_s);
    const QVariantList blocks = doc.blocks();
    ASSERT_EQ(blocks.size(), 2);
    const QString para = blocks[0].toMap()[u"html"_s].toString();
    EXPECT_TRUE(para.startsWith(u"&lt;img src=x&gt; <b>&lt;b&gt;</b>"_s)) << para.toStdString();
    const QVariantMap table = blocks[1].toMap();
    EXPECT_EQ(table[u"rows"_s].toList()[0].toList()[0].toString(), u"&lt;i&gt;"_s);
    EXPECT_TRUE(blocks[0].toMap()[u"first"_s].toBool());
    // The target has no blank or closing bracket, so it fits the link pattern; it carries a quote
    // mark that could end an HTML attribute, and the tag must not appear unescaped.
    doc.setSource(u"[x](\"><script>)"_s);
    EXPECT_FALSE(doc.blocks()[0].toMap()[u"html"_s].toString().contains(u"<script>"_s));
}

} // namespace
