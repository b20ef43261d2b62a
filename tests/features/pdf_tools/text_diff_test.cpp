/*
 * Checks the text diff against worked examples. Most tests build two texts or a ready list of
 * parts, run one stage on it (diffing, edit script, report or folding) and compare the result with
 * literals. The tests share no state; a part is a kind with its text, and statistics are a pair of
 * added and removed word counts, in that order.
 */
#include "features/pdf_tools/text_diff.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace velto::pdf_tools;

namespace {

const auto S = DiffKind::Same;
const auto A = DiffKind::Added;
const auto R = DiffKind::Removed;

// Flattens the parts to one line so that a failed comparison prints readable text: a removed "A"
// followed by an added "B" reads "-A|+B|". The bar after each part keeps split and merged parts
// apart, as "=a|=b|" differs from "=ab|".
std::string diffShown(const std::vector<DiffPart> &parts)
{
    std::string out;
    for (const DiffPart &p : parts)
        out += (p.kind == S ? "=" : p.kind == A ? "+" : "-") + p.text.toStdString() + "|";
    return out;
}

TEST(TextDiff, PartsOfTypicalChanges)
{
    struct Case
    {
        QString oldText;
        QString newText;
        std::vector<DiffPart> parts;
        std::pair<int, int> stats;
    };
    const std::vector<Case> cases{
        // Spacing inside lines and empty lines do not count.
        {u"Rapat  hari\tini\n\nselesai"_s,
         u" Rapat hari ini \nselesai\n\n"_s,
         {{S, u"Rapat hari ini\nselesai\n"_s}},
         {0, 0}},
        {QString(), QString(), {}, {0, 0}},
        {u"A"_s, u"B"_s, {{R, u"A"_s}, {A, u"B"_s}, {S, u"\n"_s}}, {1, 1}},
        {QString(), u"satu\ndua"_s, {{A, u"satu\ndua"_s}, {S, u"\n"_s}}, {2, 0}},
        // One word changed: the old word first.
        {u"anggaran naik lima persen"_s,
         u"anggaran turun lima persen"_s,
         {{S, u"anggaran "_s}, {R, u"naik"_s}, {A, u"turun"_s}, {S, u" lima persen\n"_s}},
         {1, 1}},
        // An added line between kept ones.
        {u"a\nc"_s, u"a\nb  baru\nc"_s, {{S, u"a\n"_s}, {A, u"b baru"_s}, {S, u"\nc\n"_s}}, {2, 0}},
    };
    for (const Case &c : cases) {
        const auto parts = diffText(c.oldText, c.newText);
        EXPECT_EQ(diffShown(parts), diffShown(c.parts)) << c.oldText.toStdString();
        EXPECT_EQ(diffStats(parts), c.stats) << c.oldText.toStdString();
    }
}

TEST(TextDiff, EditScriptsAndTheirLimit)
{
    // The longest common run of tokens, in order, has four entries, so the shortest script takes 7
    // + 6 - 2 * 4 = 5 edits.
    const QStringList a{u"a"_s, u"b"_s, u"c"_s, u"a"_s, u"b"_s, u"b"_s, u"a"_s};
    const QStringList b{u"c"_s, u"b"_s, u"a"_s, u"b"_s, u"a"_s, u"c"_s};
    const auto steps = myersDiff(a, b, 100);
    // The result is dereferenced below, so the test has to stop here when there is none.
    ASSERT_TRUE(steps);
    // Replaying the script gives both lists back; five edits is the shortest.
    QStringList fromA;
    QStringList toB;
    int edits = 0;
    for (const auto &[kind, token] : *steps) {
        // Same and Removed tokens together are the old list, Same and Added ones the new list.
        if (kind != A)
            fromA << token;
        if (kind != R)
            toB << token;
        edits += kind == S ? 0 : 1;
    }
    EXPECT_EQ(fromA, a);
    EXPECT_EQ(toB, b);
    EXPECT_EQ(edits, 5);
    // One edit below the need gives no script at all, while two empty lists fit even a limit of
    // zero and give an empty script.
    EXPECT_FALSE(myersDiff(a, b, 4));
    EXPECT_TRUE(myersDiff({}, {}, 0)->empty());
}

TEST(TextDiff, BeyondTheLineLimitEveryLineChangesAndIsStillRefinedByWords)
{
    QString oldText;
    QString newText;
    // The numbers make every line unique, so no line can be kept. Each side has 1100 words and
    // 1099 breaks between them, which makes the 4398 tokens.
    for (int i = 0; i < 1100; ++i) {
        oldText += u"lama"_s + QString::number(i) + u'\n';
        newText += u"baru"_s + QString::number(i) + u'\n';
    }
    const auto parts = diffText(oldText, newText);
    // 2200 line edits: one block of 1100 removed and 1100 added lines, 4398 word tokens, whose
    // 2200 word edits are within bounds.
    EXPECT_EQ(diffStats(parts), (std::pair{1100, 1100}));
    ASSERT_FALSE(parts.empty());
    EXPECT_EQ(parts.front().kind, R);
    EXPECT_EQ(parts.back(), (DiffPart{S, u"\n"_s}));
}

TEST(TextDiff, ReportMarksChangesSideBySideAndStatsCountWords)
{
    const std::vector<DiffPart> parts{
        {S, u"Total "_s}, {R, u"10"_s}, {A, u"12  juta\n"_s}, {S, u"akhir\n"_s}};
    // The report copies texts as they are, double blank and line break included, whereas the
    // statistics see just the two words "12" and "juta".
    EXPECT_EQ(diffReport(parts), u"Total [-10-][+12  juta\n+]akhir\n"_s);
    EXPECT_EQ(diffStats(parts), (std::pair{2, 1}));
}

TEST(TextDiff, LongUnchangedStretchesFoldToTheirEnds)
{
    QString longText;
    for (int i = 1; i <= 30; ++i)
        longText += u"k"_s + QString::number(i) + u' ';
    const std::vector<DiffPart> parts{
        {S, longText}, {A, u"baru"_s}, {S, longText}, {R, u"x"_s}, {S, longText}};
    const auto folded = diffFolded(parts);
    // Nine parts: mark and end, the added word, then start, mark and end, the removed word, and
    // last start and mark. Each kept end is twelve words long.
    ASSERT_EQ(folded.size(), 9u);
    // The first stretch keeps only its end, the middle one both ends, the last only its start.
    EXPECT_EQ(folded[0].text, u" \u2026 \n\n"_s);
    EXPECT_EQ(folded[1].text, u"k19 k20 k21 k22 k23 k24 k25 k26 k27 k28 k29 k30 "_s);
    EXPECT_EQ(folded[2], parts[1]);
    EXPECT_EQ(folded[3].text, u"k1 k2 k3 k4 k5 k6 k7 k8 k9 k10 k11 k12 "_s);
    EXPECT_EQ(folded[4].text, u" \u2026 \n\n"_s);
    EXPECT_EQ(folded[7].text, folded[3].text);
    EXPECT_EQ(folded[8].text, u" \u2026 \n\n"_s);
    // 26 pieces or fewer stay whole.
    const std::vector<DiffPart> shortParts{{S, u"a b c"_s}};
    EXPECT_EQ(diffFolded(shortParts), shortParts);
}

} // namespace
