/*
 * Checks how a note body is split into line kinds and bold runs for display, and how a tap is
 * written back. Display goes from the body to a list of maps, while a toggle works on the body
 * itself; the line index ties the two together, so it has to mean the same line on both sides.
 */
#include "features/notes/markdown_lite.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::notes::InlineSpan;
using velto::notes::inlineSpans;
using velto::notes::LineKind;
using velto::notes::MdLine;
using velto::notes::toggleLine;

namespace {

TEST(MarkdownLite, LinesParseByTheFirstMarkerThatFits)
{
    struct Case
    {
        QString line;
        MdLine expected;
    };
    // The marker keeps its indent and the letter case of its tick, so a line can be rebuilt from
    // its parts. A bare open box gains the trailing blank, a bare lower-case tick does not, and a
    // bare upper-case one falls through to the bullet rule.
    const Case cases[] = {
        {u"- [ ] susu"_s, {LineKind::Todo, u"- [ ] "_s, u"susu"_s}},
        {u"- [ ]"_s, {LineKind::Todo, u"- [ ] "_s, QString()}},
        {u"  - [X] roti"_s, {LineKind::Done, u"  - [X] "_s, u"roti"_s}},
        {u"- [x]"_s, {LineKind::Done, u"- [x]"_s, QString()}},
        {u"- [X]"_s, {LineKind::Bullet, u"- "_s, u"[X]"_s}},
        {u"# Judul"_s, {LineKind::Heading, u"# "_s, u"Judul"_s}},
        {u"## Bukan judul"_s, {LineKind::Text, QString(), u"## Bukan judul"_s}},
        {u"\t* butir"_s, {LineKind::Bullet, u"\t* "_s, u"butir"_s}},
        {u"• butir"_s, {LineKind::Bullet, u"• "_s, u"butir"_s}},
        {u"- "_s, {LineKind::Bullet, u"- "_s, QString()}},
        {u"-"_s, {LineKind::Text, QString(), u"-"_s}},
        {u"   teks"_s, {LineKind::Text, QString(), u"   teks"_s}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MdLine::parse(c.line), c.expected) << c.line.toStdString();
}

TEST(MarkdownLite, BoldRunsAndPlainText)
{
    EXPECT_EQ(inlineSpans(u"beli **susu** dan **roti**"_s),
              (std::vector<InlineSpan>{
                  {u"beli "_s, false}, {u"susu"_s, true}, {u" dan "_s, false}, {u"roti"_s, true}}));
    // Marks without a closing pair stay in the text as typed.
    EXPECT_EQ(inlineSpans(u"**awal saja"_s), (std::vector<InlineSpan>{{u"**awal saja"_s, false}}));
    EXPECT_EQ(inlineSpans(u"*miring* _garis_"_s),
              (std::vector<InlineSpan>{{u"*miring* _garis_"_s, false}}));
    EXPECT_TRUE(inlineSpans(QString()).empty());
}

TEST(MarkdownLite, TappingRewritesTheTappedLineOfTheWholeBody)
{
    // The blank comes from the parsed marker, which carries it even when the line does not.
    EXPECT_EQ(toggleLine(u"- [ ]"_s, 0), u"- [x] "_s);
    EXPECT_EQ(toggleLine(u"a\n  - [X] kata\nb"_s, 1), u"a\n  - [ ] kata\nb"_s);
    EXPECT_EQ(toggleLine(u"teks"_s, 0), u"teks"_s);
    // Index 4 is past the only line, which leaves the body unchanged.
    EXPECT_EQ(toggleLine(u"teks"_s, 4), u"teks"_s);
    // A view cut to 8 lines rewrites the line in the full body.
    QStringList ten;
    for (int i = 0; i < 10; ++i)
        ten.append(u"- [ ] %1"_s.arg(i));
    const QVariantList shown = velto::notes::MarkdownLite::lines(ten.join(u'\n'), 8);
    // Eight lines plus one closing entry that stands for the rest.
    ASSERT_EQ(shown.size(), 9);
    EXPECT_EQ(shown.last().toMap()[u"kind"_s], u"more"_s);
    // Index 7 is the last line shown; splitting the result again proves that the two hidden lines
    // were not dropped.
    const QStringList after = toggleLine(ten.join(u'\n'), 7).split(u'\n');
    EXPECT_EQ(after.size(), 10);
    EXPECT_EQ(after[7], u"- [x] 7"_s);

    const QVariantList empty = velto::notes::MarkdownLite::lines(QString());
    // An empty body still yields one entry, flagged as empty, so index 0 exists.
    ASSERT_EQ(empty.size(), 1);
    EXPECT_TRUE(empty[0].toMap()[u"empty"_s].toBool());
    // Typed markup is escaped and only the asterisks become a real tag. Leading blanks turn into
    // entities because HTML would collapse them.
    EXPECT_EQ(velto::notes::MarkdownLite::lines(u"  <b>**a & b**</b>"_s)[0].toMap()[u"html"_s],
              u"&nbsp;&nbsp;&lt;b&gt;<b>a &amp; b</b>&lt;/b&gt;"_s);
}

} // namespace
