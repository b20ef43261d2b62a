#include "features/ai/ai_markdown.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::ai::MarkdownBlock;
using velto::ai::markdownBlocks;
using velto::ai::markdownCells;
using velto::ai::markdownInline;
using Kind = velto::ai::MarkdownBlock::Kind;

namespace {

std::string kinds(const std::vector<MarkdownBlock> &blocks)
{
    std::string out;
    for (const auto &b : blocks) {
        static const char *names[] = {"p", "h", "hr", "q", "ul", "ol", "task", "table", "code"};
        out += names[static_cast<int>(b.kind)];
        out += ' ';
    }
    return out;
}

TEST(AiMarkdownBlocks, BlockRulesInTheirOrder)
{
    struct Case
    {
        const char *text;
        const char *kinds;
    };
    const std::vector<Case> cases{
        {"", ""},
        {"satu\n\ndua", "p p "},
        {"satu\ndua", "p "},
        {"# Judul\nisi", "h p "},
        {"####### tujuh\n#kata", "p "},
        {"---\n***\n___", "hr hr hr "},
        {"- - -", "ul "},
        {"> kutip\n> lagi\nbiasa", "q p "},
        {"- a\n  - b\n1) c\n- [x] d\n1. [x] e", "ul ul ol task ol "},
        {"| a | b |\n|---|:--:|\n| c |", "table "},
        {"| a | b |\nteks biasa", "p "},
        {"```python\nprint(1)", "code "},
        {"teks\n```\nx\n```\nsesudah", "p code p "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(kinds(markdownBlocks(QString::fromUtf8(c.text))), c.kinds) << c.text;
}

TEST(AiMarkdownBlocks, DetailsOfListsTablesAndCode)
{
    const auto list = markdownBlocks(u"- a\n  - b\n1) c\n- [x] selesai\n1. [x] e"_s);
    EXPECT_EQ(list[0].depth, 0);
    EXPECT_EQ(list[1].depth, 1);
    EXPECT_EQ(list[2].marker, u"1."_s);
    EXPECT_TRUE(list[3].ticked);
    EXPECT_EQ(list[3].html, u"selesai"_s);
    EXPECT_EQ(list[4].html, u"[x] e"_s);

    const auto table = markdownBlocks(u"| a | b |\n|---|:--:|\n| c |\n| 1 | 2 | 3 |"_s);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].header, (QStringList{u"a"_s, u"b"_s, QString()}));
    EXPECT_EQ(table[0].rows.at(0), (QStringList{u"c"_s, QString(), QString()}));
    EXPECT_EQ(table[0].rows.at(1).size(), 3);

    const auto open = markdownBlocks(u"```python\nprint(1)\n  x = 2"_s);
    EXPECT_EQ(open[0].language, u"python"_s);
    EXPECT_EQ(open[0].code, u"print(1)\n  x = 2"_s);
    const auto bare = markdownBlocks(u"```\n**a**\n``` sisa"_s);
    EXPECT_EQ(bare[0].language, u"kode"_s);
    EXPECT_EQ(bare[0].code, u"**a**"_s);
    EXPECT_EQ(markdownBlocks(u"# H\r\nx"_s).at(0).level, 1);
    EXPECT_EQ(markdownCells(u" | a | `x|y` |"_s), (QStringList{u"a"_s, u"`x"_s, u"y`"_s}));
}

TEST(AiMarkdownInline, MarkupLinksAndEscaping)
{
    struct Case
    {
        const char16_t *text;
        const char16_t *html;
    };
    const std::vector<Case> cases{
        {u"**tebal** dan *miring*", u"<b>tebal</b> dan <i>miring</i>"},
        {u"**tanpa tutup", u"**tanpa tutup"},
        {u"~~coret~~ __tebal__", u"<s>coret</s> <b>tebal</b>"},
        {u"snake_case_name", u"snake_case_name"},
        {u"_miring_", u"<i>miring</i>"},
        {u"**_dalam_**", u"<b><i>dalam</i></b>"},
        {u"`<b>kode</b>`",
         u"<code style=\"background-color:#F1EEE8\">&lt;b&gt;kode&lt;/b&gt;</code>"},
        {u"[situs](https://contoh.id/a)",
         u"<a href=\"https://contoh.id/a\" style=\"color:#2F5A9E\">situs</a>"},
        {u"[relatif](/jalan) **x**", u"[relatif](/jalan) <b>x</b>"},
        {u"[js](javascript:alert(1))", u"[js](javascript:alert(1))"},
        {u"lihat https://contoh.id/x.",
         u"lihat <a href=\"https://contoh.id/x\" style=\"color:#2F5A9E\">https://contoh.id/x</a>."},
        {u"a < b & c\nd", u"a &lt; b &amp; c<br/>d"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(markdownInline(QString::fromUtf16(c.text)), QString::fromUtf16(c.html))
            << QString::fromUtf16(c.text).toStdString();
}

} // namespace
