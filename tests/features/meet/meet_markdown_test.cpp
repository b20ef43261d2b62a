/*
 * Pins how meeting minutes in Markdown become blocks, inline runs and finally a text document, and
 * how avatars get their colour and initials. The block and inline tests are tables of source and
 * expected result, so a new rule usually means one more row. Blocks go through shapeOf first,
 * which turns each into a short string that a failure can print. The render test goes the whole
 * way into a QTextDocument and looks only at its plain text.
 */
#include "features/meet/meet_common.h"

#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace velto::meet {
namespace {

// The blocks in a compact form: "H2:title", "P:text", "L1 1):text", "L0 [x]:text", "Q:text",
// "T:a|b", "C:code", "R", "G".
QStringList shapeOf(const QString &source)
{
    QStringList out;
    for (const MeetBlock &b : parseMeetMarkdown(source)) {
        // Level is written just for headings and list items, so a wrong level on another kind of
        // block would not fail a row.
        switch (b.kind) {
        case MeetBlock::Kind::Code:
            out << u"C:"_s + b.text;
            break;
        case MeetBlock::Kind::Gap:
            out << u"G"_s;
            break;
        case MeetBlock::Kind::Heading:
            out << u"H%1:"_s.arg(b.level) + b.text;
            break;
        case MeetBlock::Kind::Rule:
            out << u"R"_s;
            break;
        case MeetBlock::Kind::ListItem: {
            QString marker = b.marker.isEmpty() ? u"•"_s : b.marker;
            // A negative check means the item has no checkbox. From 0 up the box replaces the
            // marker, so "- [x] Selesai" reads "L0 [x]:Selesai" and its bullet is not compared.
            if (b.check >= 0)
                marker = b.check ? u"[x]"_s : u"[ ]"_s;
            out << u"L%1 "_s.arg(b.level) + marker + u':' + b.text;
            break;
        }
        case MeetBlock::Kind::Quote:
            out << u"Q:"_s + b.text;
            break;
        case MeetBlock::Kind::Table:
            // Each table row is a block of its own. "| A | | B |" gives "T:A|B", since the empty
            // cell is dropped, and the "|---|:-:|" row gives no block at all.
            out << u"T:"_s + b.cells.join(u'|');
            break;
        case MeetBlock::Kind::Paragraph:
            out << u"P:"_s + b.text;
            break;
        }
    }
    return out;
}

TEST(MeetMarkdownTest, LinesBecomeTheBlocksOfTheirFirstFittingRule)
{
    struct Case
    {
        QString source;
        QStringList shape;
    };
    // Near misses matter as much as hits. A heading needs one to six hashes at column 0 and a
    // space after them; "----" stays a paragraph and "- - -" is a list item with the text "- -".
    // Indents of 3, 12 and 20 spaces give levels 1, 4 and 4. Inside a fence, blank lines and "#
    // bukan judul" stay code, and the "cpp" after the opening fence is dropped.
    const Case cases[] = {
        {u""_s, {}},
        {u"# Notulen\r\n## Ringkasan  \n###### Enam"_s,
         {u"H1:Notulen"_s, u"H2:Ringkasan"_s, u"H6:Enam"_s}},
        {u"#Tanpa spasi\n####### Tujuh\n # Menjorok"_s,
         {u"P:#Tanpa spasi"_s, u"P:####### Tujuh"_s, u"P: # Menjorok"_s}},
        {u"---\n ***  \n----\n- - -"_s, {u"R"_s, u"R"_s, u"P:----"_s, u"L0 •:- -"_s}},
        {u"1) Pertama\n12. Kedua\n- [x] Selesai\n* [ ] Belum\n+ plus"_s,
         {u"L0 1):Pertama"_s, u"L0 12.:Kedua"_s, u"L0 [x]:Selesai"_s, u"L0 [ ]:Belum"_s,
          u"L0 •:plus"_s}},
        {u"   - tiga\n            - dua belas\n                    - dua puluh"_s,
         {u"L1 •:tiga"_s, u"L4 •:dua belas"_s, u"L4 •:dua puluh"_s}},
        {u"> kutipan\n>> dua\n  > menjorok"_s, {u"Q:kutipan"_s, u"Q:> dua"_s, u"P:  > menjorok"_s}},
        {u"| A | | B |\n|---|:-:|\n|x|y"_s, {u"T:A|B"_s, u"T:x|y"_s}},
        {u"teks\n\n  lagi"_s, {u"P:teks"_s, u"G"_s, u"P:  lagi"_s}},
        {u"Judul\n===\nJudul\n---"_s, {u"P:Judul"_s, u"P:==="_s, u"P:Judul"_s, u"R"_s}},
        {u"  ```cpp\n  int a;\n\n# bukan judul\n   ```\nsetelah"_s,
         {u"C:  int a;\n\n# bukan judul"_s, u"P:setelah"_s}},
        // A fence that is never closed keeps its lines instead of dropping them.
        {u"```\nsisa"_s, {u"C:sisa"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        EXPECT_EQ(shapeOf(c.source), c.shape);
    }
}

TEST(MeetMarkdownTest, InlineFormsDoNotNestAndLinksShowOnlyTheirText)
{
    using K = MeetRun::Kind;
    struct Case
    {
        QString text;
        std::vector<MeetRun> runs;
    };
    // Text inside a bold run keeps its inner marks, as in "ada *miring* di sini". Underscores work
    // within a word, so "snake_case_name" has an italic middle, while a star followed by a space
    // opens nothing. An image is a plain "!" and a link, and a backslash escapes nothing and stays
    // visible.
    const Case cases[] = {
        {u"a **tebal** b"_s, {{K::Plain, u"a "_s}, {K::Bold, u"tebal"_s}, {K::Plain, u" b"_s}}},
        {u"__juga__"_s, {{K::Bold, u"juga"_s}}},
        {u"__ada *miring* di sini__"_s, {{K::Bold, u"ada *miring* di sini"_s}}},
        {u"**ada _miring_**"_s, {{K::Bold, u"ada _miring_"_s}}},
        {u"kode `x*y`"_s, {{K::Plain, u"kode "_s}, {K::Code, u"x*y"_s}}},
        {u"snake_case_name"_s,
         {{K::Plain, u"snake"_s}, {K::Italic, u"case"_s}, {K::Plain, u"name"_s}}},
        {u"* bukan miring*"_s, {{K::Plain, u"* bukan miring*"_s}}},
        {u"![gambar](http://x/y.png)"_s, {{K::Plain, u"!"_s}, {K::Link, u"gambar"_s}}},
        {u"lihat [notulen](https://x/y) ya"_s,
         {{K::Plain, u"lihat "_s}, {K::Link, u"notulen"_s}, {K::Plain, u" ya"_s}}},
        {u"<b>html</b> \\*tetap"_s, {{K::Plain, u"<b>html</b> \\*tetap"_s}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Comparing whole vectors also pins where runs split: "* bukan miring*" must come back as
        // one Plain run, not several that join to the same text.
        EXPECT_EQ(meetInlineRuns(c.text), c.runs);
    }
}

TEST(MeetMarkdownTest, RenderingWritesTextNeverMarkup)
{
    QTextDocument document;
    renderMeetMarkdown(document,
                       u"## Hasil\n- [x] <b>Ok</b> **tebal**\n| a | b |\n```\nkode\n```\nakhir"_s,
                       false);
    const QString text = document.toPlainText();
    EXPECT_TRUE(text.contains(u"Hasil"_s));
    // Had the source been inserted as HTML, the tags would be gone from the plain text. Finding
    // them there shows they were written as characters, while the bold stars were consumed.
    EXPECT_TRUE(text.contains(u"<b>Ok</b> tebal"_s));
    EXPECT_FALSE(text.contains(u"**"_s));
    EXPECT_TRUE(text.contains(u"kode"_s));
    // Nothing may follow the last paragraph, not even an empty block, which toPlainText would show
    // as a newline.
    EXPECT_TRUE(text.endsWith(u"akhir"_s));
    // The same source again replaces, never appends.
    renderMeetMarkdown(document, u"satu"_s, true);
    EXPECT_EQ(document.toPlainText(), u"satu"_s);
}

TEST(MeetCommonTest, AvatarColourAndInitials)
{
    // Exact values keep the mapping from string to colour stable; a null string has a colour too.
    EXPECT_EQ(meetAvatarColor(QString()).rgba(), 0xFF2456A5u);
    EXPECT_EQ(meetAvatarColor(u"abc"_s).rgba(), 0xFFC43A13u);
    EXPECT_EQ(meetAvatarColor(u"A"_s).rgba(), 0xFF8F6535u);
    // Runs of spaces count as one gap and the third word is ignored, so "dewi ayu contoh" gives
    // "DA". With no word at all the result is "?".
    EXPECT_EQ(meetInitials(u"  dewi   ayu  contoh "_s), u"DA"_s);
    EXPECT_EQ(meetInitials(u"d"_s), u"D"_s);
    EXPECT_EQ(meetInitials(u"   "_s), u"?"_s);
    EXPECT_EQ(meetInitials(QString()), u"?"_s);
}

} // namespace
} // namespace velto::meet
