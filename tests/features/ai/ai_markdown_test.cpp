#include "features/ai/ai_block_groups.h"
#include "features/ai/ai_markdown.h"
#include "features/ai/ai_stable_list.h"
#include "features/ai/ai_table_metrics.h"

#include <QFontMetricsF>
#include <QGuiApplication>

#include <QRegularExpression>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <random>

using namespace Qt::Literals::StringLiterals;
using velto::ai::MarkdownBlock;
using velto::ai::markdownBlocks;
using velto::ai::markdownCells;
using velto::ai::markdownInline;
using Kind = velto::ai::MarkdownBlock::Kind;
using velto::ai::MarkdownReader;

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

// The inline rules as one regular expression, as they were first written: the same matches, but
// quadratic on unclosed marks. The scanner must give exactly its output.
QString referenceInline(const QString &text)
{
    static const QRegularExpression re(
        u"(`[^`\\n]+`)|(\\*\\*([^\\n]+?)\\*\\*)|(__([^_\\n]+?)__)|(~~([^~\\n]+?)~~)|"
        u"(\\[([^\\]\\n]+)\\]\\((https?://[^\\s)]+)\\))|"
        u"((?<![\\w*])\\*(?![\\s*])([^*\\n]+?)(?<!\\s)\\*(?![\\w*]))|"
        u"((?<![\\w])_(?![\\s_])([^_\\n]+?)(?<!\\s)_(?![\\w]))|"
        u"(https?://[^\\s<>()\\[\\]]*[^\\s<>()\\[\\].,;:!?])"_s);
    const auto esc = [](const QString &t) { return t.toHtmlEscaped().replace(u'\n', u"<br/>"_s); };
    const auto link = [&](const QString &label, const QString &address) {
        return u"<a href=\"%1\" style=\"color:#2F5A9E\">%2</a>"_s.arg(address.toHtmlEscaped(),
                                                                      esc(label));
    };
    QString out;
    qsizetype at = 0;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        out += esc(text.mid(at, m.capturedStart() - at));
        at = m.capturedEnd();
        if (m.hasCaptured(1))
            out += u"<code style=\"background-color:#F1EEE8\">"_s +
                   esc(m.captured(1).mid(1, m.capturedLength(1) - 2)) + u"</code>"_s;
        else if (m.hasCaptured(2) || m.hasCaptured(4))
            out += u"<b>"_s + referenceInline(m.captured(m.hasCaptured(2) ? 3 : 5)) + u"</b>"_s;
        else if (m.hasCaptured(6))
            out += u"<s>"_s + referenceInline(m.captured(7)) + u"</s>"_s;
        else if (m.hasCaptured(8))
            out += link(m.captured(9), m.captured(10));
        else if (m.hasCaptured(11) || m.hasCaptured(13))
            out += u"<i>"_s + referenceInline(m.captured(m.hasCaptured(11) ? 12 : 14)) + u"</i>"_s;
        else
            out += link(m.captured(15), m.captured(15));
    }
    return out + esc(text.mid(at));
}

TEST(AiMarkdownInline, TheScannerReadsMarkupAsTheRulesSay)
{
    // Random texts made of the marks and their neighbours, where the rules' corners lie.
    std::mt19937 random(7);
    const QString letters = u"ab *_~`[]()h:/.\n\u00e9"_s;
    const QStringList pieces{u"http://"_s, u"https://"_s, u"]("_s,           u"**"_s,
                             u"__"_s,      u"~~"_s,       u"[a](https://x"_s};
    for (int n = 0; n < 20000; ++n) {
        QString text;
        const int length = static_cast<int>(random() % 30);
        for (int i = 0; i < length; ++i) {
            if (random() % 6 == 0)
                text += pieces[static_cast<qsizetype>(random() % pieces.size())];
            else
                text += letters[static_cast<qsizetype>(random() % letters.size())];
        }
        ASSERT_EQ(markdownInline(text), referenceInline(text)) << text.toStdString();
    }
}

// Unclosed marks cost the scanner no more than plain text: eight times the input is about eight
// times the work, for each mark that a closing search could run past.
TEST(AiMarkdownInline, ItsWorkGrowsLinearlyWithItsInput)
{
    const QStringList hostile{u"[a](https://x.id/"_s,
                              u"**a "_s,
                              u"`a "_s,
                              u"*a "_s,
                              u"_a "_s,
                              u"~~a "_s,
                              u"__a "_s,
                              u"[a "_s,
                              u"https://x.id/"_s};
    for (const QString &unit : hostile) {
        SCOPED_TRACE(unit.toStdString());
        const auto work = [&](int count) {
            const QString text = unit.repeated(count);
            const qint64 before = velto::ai::markdownScanSteps();
            static_cast<void>(markdownInline(text));
            return velto::ai::markdownScanSteps() - before;
        };
        const qint64 small = work(2000);
        const qint64 large = work(16000);
        EXPECT_GT(small, 0);
        EXPECT_LT(large, small * 9);
    }
}

TEST(AiMarkdownBlocks, LongAnswersAndHugeTablesAreCutWithANote)
{
    const QString note = QString::fromUtf16(velto::ai::kAnswerCutNote);
    const QString tableNote = QString::fromUtf16(velto::ai::kTableCutNote);
    const auto italic = [](const QString &text) {
        return u"<i>"_s + QString(text).remove(u'_') + u"</i>"_s;
    };

    const QString within = QString(u"kata "_s).repeated(1000);
    EXPECT_EQ(velto::ai::boundedAnswer(within), within);
    const QString endless = QString(u"kata "_s).repeated(100'000);
    const QString cut = velto::ai::boundedAnswer(endless);
    EXPECT_EQ(cut.size(), velto::ai::kMaxAnswerChars);
    EXPECT_TRUE(cut.endsWith(u"\n\n"_s + note));
    const auto blocks = markdownBlocks(endless);
    ASSERT_FALSE(blocks.empty());
    EXPECT_EQ(blocks.back().html, italic(note));
    // One endless paragraph is laid out in pieces.
    for (const auto &b : blocks)
        EXPECT_LE(b.html.size(), velto::ai::kMaxBlockChars);

    // 300 rows of 40 columns: at most 12 columns and 600 cells, then the note.
    QString table = u"|"_s + QString(u" k |"_s).repeated(40) + u"\n|"_s +
                    QString(u"---|"_s).repeated(40) + u"\n"_s;
    table += (u"|"_s + QString(u" sel |"_s).repeated(40) + u"\n"_s).repeated(300);
    const auto big = markdownBlocks(table + u"sesudah"_s);
    ASSERT_EQ(big.size(), 3u);
    EXPECT_EQ(big[0].kind, Kind::Table);
    EXPECT_EQ(big[0].header.size(), velto::ai::kMaxTableColumns);
    EXPECT_LE((static_cast<qsizetype>(big[0].rows.size()) + 1) * big[0].header.size(),
              velto::ai::kMaxTableCells);
    EXPECT_EQ(big[0].rows.front().size(), velto::ai::kMaxTableColumns);
    EXPECT_EQ(big[1].html, italic(tableNote));
    EXPECT_EQ(big[2].html, u"sesudah"_s);
    // A table within the bounds has no note.
    EXPECT_EQ(markdownBlocks(u"| a |\n|---|\n| b |"_s).size(), 1u);
}

// Read as it streams in, an answer gives the blocks a reading of the whole text gives, and the
// blocks before its last lines are kept, not read again.
TEST(AiMarkdownReader, AGrowingAnswerIsReadAgainOnlyAtItsEnd)
{
    std::mt19937 random(3);
    const QString letters = u"ab |-#>*`\n\n 1."_s;
    for (int n = 0; n < 3000; ++n) {
        QString text;
        const int length = static_cast<int>(random() % 200);
        for (int i = 0; i < length; ++i)
            text += letters[static_cast<qsizetype>(random() % letters.size())];
        MarkdownReader reader;
        for (qsizetype at = 0; at <= text.size(); at += 1 + static_cast<qsizetype>(random() % 5))
            static_cast<void>(reader.read(text.left(at)));
        static_cast<void>(reader.read(text));
        ASSERT_TRUE(reader.blocks() == markdownBlocks(text)) << text.toStdString();
    }

    MarkdownReader reader;
    QString text = u"# Judul\n\nsatu\n\n- butir\n\nteks"_s;
    EXPECT_EQ(reader.read(text), 0);
    ASSERT_EQ(reader.blocks().size(), 4u);
    // Only the unfinished paragraph and what follows it are read again.
    text += u" lagi\n\n| a |\n|---|\n| 1 |"_s;
    EXPECT_EQ(reader.read(text), 2);
    ASSERT_EQ(reader.blocks().size(), 5u);
    EXPECT_EQ(reader.blocks()[3].html, u"teks lagi"_s);
    EXPECT_EQ(reader.blocks()[4].kind, Kind::Table);
    // Text that does not continue the last one is read whole.
    EXPECT_EQ(reader.read(u"lain"_s), 0);
    EXPECT_EQ(reader.blocks().size(), 1u);
}

// The list behind the answer's views changes only the entries that differ, so the views of the
// others stay.
TEST(AiStableList, OnlyChangedEntriesAreReplacedAndNewOnesAdded)
{
    velto::ai::AiStableList list;
    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&list, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&list, &QAbstractItemModel::modelReset);
    list.setValues({u"a"_s, u"b"_s});
    ASSERT_EQ(inserted.size(), 1);
    list.setValues({u"a"_s, u"b2"_s, u"c"_s});
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 1);
    EXPECT_EQ(changed[0][1].toModelIndex().row(), 1);
    ASSERT_EQ(inserted.size(), 2);
    EXPECT_EQ(inserted[1][1].toInt(), 2);
    list.setValues({u"a"_s, u"b2"_s, u"c"_s}); // the same: nothing
    EXPECT_EQ(changed.size(), 1);
    list.setValues({u"a"_s});
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed[0][1].toInt(), 1);
    EXPECT_EQ(reset.size(), 0);
    EXPECT_EQ(list.data(list.index(0), Qt::UserRole), QVariant(u"a"_s));
    EXPECT_EQ(list.roleNames().value(Qt::UserRole), "modelData");
}

} // namespace

namespace {

// A long list that arrives at once joins a step at a time, so no frame makes all of its views;
// entries already shown still change at once.
TEST(AiStableList, ALongListJoinsAStepAtATime)
{
    using velto::ai::AiStableList;
    AiStableList list;
    QVariantList values;
    for (int i = 0; i < 40; ++i)
        values.append(QString(1000, QChar(u'a' + i % 26)));
    QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
    list.setValues(values);
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_TRUE(list.pending());
    EXPECT_EQ(list.values().size(), 40) << "the values are all there, shown or not";
    auto stepCost = [&](int first, int last) {
        qsizetype cost = 0;
        for (int i = first; i <= last; ++i)
            cost += AiStableList::costOf(values.at(i));
        return cost;
    };
    EXPECT_LE(stepCost(0, list.rowCount() - 1), AiStableList::kStepCost);
    // An entry already shown changes in place while the rest waits.
    values[0] = u"ganti"_s;
    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
    list.setValues(values);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(list.data(list.index(0), Qt::UserRole), QVariant(u"ganti"_s));
    int steps = 1;
    while (list.pending()) {
        const int before = list.rowCount();
        list.grow();
        ASSERT_GT(list.rowCount(), before);
        EXPECT_LE(stepCost(before, list.rowCount() - 1), AiStableList::kStepCost);
        ++steps;
    }
    EXPECT_EQ(list.rowCount(), 40);
    EXPECT_GE(steps, 4);
    // One entry bigger than a step still joins, alone.
    list.setValues(values + QVariantList{QString(3 * AiStableList::kStepCost, u'x'), u"y"_s});
    EXPECT_EQ(list.rowCount(), 41);
    list.grow();
    EXPECT_EQ(list.rowCount(), 42);
    // Fewer values than shown: the rest goes at once.
    list.setValues({u"a"_s});
    EXPECT_EQ(list.rowCount(), 1);
    EXPECT_FALSE(list.pending());
}

TEST(AiTableColumns, EachColumnIsAsWideAsItsWidestCellUpToTheLimit)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(13);
    QFont bold = font;
    bold.setWeight(QFont::Bold);
    const QFontMetricsF plain(font), heavy(bold);
    const qreal pad = 8;
    const QString longText = u"Dokumen yang harus dilengkapi sebelum audit internal bulan depan"_s;
    const QStringList header{u"No"_s, u"Keterangan"_s, u"Total"_s};
    const std::vector<QStringList> rows{
        {u"1"_s, u"Surat tugas"_s, u"Total"_s},
        {u"2"_s, longText, u""_s},
        {u"30"_s, u"<b>Tebal</b>"_s, u""_s, u"Lebih"_s}, // one cell more than the header
    };
    const QList<qreal> widths = velto::ai::tableColumnWidths(header, rows, font, pad);
    ASSERT_EQ(widths.size(), 4) << "the widest row decides the column count";

    // Nothing that fits on one line in 220 wraps: every cell of a column has room for its text.
    const auto room = [&](qsizetype column) { return widths[column] - 2 * pad; };
    EXPECT_GE(room(0), heavy.horizontalAdvance(u"No"_s) - 0.5);
    EXPECT_GE(room(0), plain.horizontalAdvance(u"30"_s) - 0.5);
    EXPECT_NEAR(room(0),
                std::max(heavy.horizontalAdvance(u"No"_s), plain.horizontalAdvance(u"30"_s)), 1.5)
        << "a column is as wide as its widest cell, not wider";
    // The long text caps its column at 220 and wraps inside it.
    EXPECT_DOUBLE_EQ(widths[1], velto::ai::kMaxTableCellWidth);
    // The header is measured in bold: the same word needs more room there than in the body.
    EXPECT_NEAR(room(2), heavy.horizontalAdvance(u"Total"_s), 1.5);
    EXPECT_GT(heavy.horizontalAdvance(u"Total"_s), plain.horizontalAdvance(u"Total"_s));
    EXPECT_NEAR(room(3), plain.horizontalAdvance(u"Lebih"_s), 1.5);

    // Markup is measured as it shows: a bold cell is as wide as its bold words.
    const QList<qreal> marked = velto::ai::tableColumnWidths(
        {u"a"_s}, {{u"<b>Tebal sekali</b>"_s}, {u"Tebal sekali"_s}}, font, pad);
    EXPECT_NEAR(marked[0] - 2 * pad, heavy.horizontalAdvance(u"Tebal sekali"_s), 1.5);
}

TEST(AiTableColumns, TheViewsMetricsFollowTheCells)
{
    velto::ai::AiTableMetrics metrics;
    QSignalSpy changed(&metrics, &velto::ai::AiTableMetrics::columnWidthsChanged);
    QFont font = QGuiApplication::font();
    font.setPixelSize(13);
    metrics.setFont(font);
    metrics.setPadding(8);
    metrics.setHeader({u"A"_s, u"B"_s});
    metrics.setRows({QStringList{u"1"_s, u"2"_s}});
    ASSERT_EQ(metrics.columnWidths().size(), 2);
    const qreal before = metrics.columnWidths()[1];
    const int signals_ = changed.count();
    // A row that streams in later widens its column.
    metrics.setRows({QStringList{u"1"_s, u"2"_s}, QStringList{u"3"_s, u"jauh lebih lebar"_s}});
    EXPECT_GT(metrics.columnWidths()[1], before);
    EXPECT_EQ(changed.count(), signals_ + 1);
    EXPECT_EQ(metrics.columnWidths(),
              velto::ai::tableColumnWidths(
                  {u"A"_s, u"B"_s}, {{u"1"_s, u"2"_s}, {u"3"_s, u"jauh lebih lebar"_s}}, font, 8));
}

// An answer's blocks as groups of a screenful at most: as the answer grows at its end, the full
// groups keep their rows untouched, the last one changes in place and new ones join; a text
// that shrinks takes rows away.
TEST(AiBlockGroups, GroupsStayWhileTheAnswerGrowsAtItsEnd)
{
    using velto::ai::AiBlockGroups;
    auto item = [](int i) {
        return QVariant(QVariantMap{
            {u"kind"_s, u"bullet"_s}, {u"html"_s, u"butir %1"_s.arg(i)}, {u"gap"_s, 4}});
    };
    QVariantList blocks;
    for (int i = 0; i < 5'000; ++i)
        blocks.append(item(i));
    AiBlockGroups groups;
    QSignalSpy changed(&groups, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&groups, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&groups, &QAbstractItemModel::rowsRemoved);
    groups.setValues(blocks.mid(0, 100));
    const int rows = groups.rowCount();
    EXPECT_EQ(rows, (100 + AiBlockGroups::kGroupBlocks - 1) / AiBlockGroups::kGroupBlocks);
    // The last item grows, then more follow: only the last group changes, then rows join.
    QVariantList grown = blocks.mid(0, 100);
    grown[99] = QVariant(
        QVariantMap{{u"kind"_s, u"bullet"_s}, {u"html"_s, u"butir 99 lagi"_s}, {u"gap"_s, 4}});
    changed.clear();
    groups.setValues(grown);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), rows - 1);
    EXPECT_EQ(changed[0][1].toModelIndex().row(), rows - 1);
    inserted.clear();
    changed.clear();
    groups.setValues(blocks);
    EXPECT_EQ(groups.blockCount(), 5'000);
    EXPECT_LE(changed.size(), 1);
    if (!changed.isEmpty()) {
        EXPECT_GE(changed[0][0].toModelIndex().row(), rows - 1);
    }
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), rows);
    // Every group is bounded, together they hold every block in order, and each guesses a line
    // a short item.
    int at = 0;
    for (int g = 0; g < groups.rowCount(); ++g) {
        const QModelIndex index = groups.index(g);
        const QVariantList held = groups.data(index, AiBlockGroups::BlocksRole).toList();
        EXPECT_LE(held.size(), AiBlockGroups::kGroupBlocks);
        EXPECT_EQ(groups.data(index, AiBlockGroups::FirstRole).toInt(), at);
        EXPECT_EQ(held, blocks.mid(at, held.size()));
        EXPECT_DOUBLE_EQ(groups.guessLines(g, 80), static_cast<double>(held.size()));
        at += static_cast<int>(held.size());
    }
    EXPECT_EQ(at, 5'000);
    // Large blocks close a group sooner.
    QVariantList long_;
    for (int i = 0; i < 10; ++i)
        long_.append(QVariantMap{
            {u"kind"_s, u"paragraph"_s}, {u"html"_s, QString(2000, u'k')}, {u"gap"_s, 8}});
    AiBlockGroups paragraphs;
    paragraphs.setValues(long_);
    EXPECT_EQ(paragraphs.rowCount(), 5);
    // Fewer blocks: the rows past them go.
    groups.setValues(blocks.mid(0, 30));
    ASSERT_FALSE(removed.isEmpty());
    EXPECT_EQ(groups.rowCount(), 2);
    EXPECT_EQ(groups.blockCount(), 30);
}

// Past the most blocks an answer shows, its text goes on as plain text: nothing of it is lost,
// and it adds only a few blocks.
TEST(AiMarkdown, BlocksPastTheBoundShowAsPlainText)
{
    QString text;
    for (qsizetype i = 0; i < velto::ai::kMaxBlocks + 500; ++i)
        text += u"- **b%1**\n"_s.arg(i);
    const auto blocks = velto::ai::markdownBlocks(text);
    ASSERT_GT(blocks.size(), static_cast<size_t>(velto::ai::kMaxBlocks));
    EXPECT_LT(blocks.size(), static_cast<size_t>(velto::ai::kMaxBlocks + 10));
    QString rest;
    for (size_t i = static_cast<size_t>(velto::ai::kMaxBlocks); i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i].kind, velto::ai::MarkdownBlock::Kind::Paragraph);
        EXPECT_LE(blocks[i].html.size(), 2 * velto::ai::kMaxBlockChars);
        rest += blocks[i].html;
    }
    EXPECT_TRUE(rest.startsWith(u"- **b%1**<br/>"_s.arg(velto::ai::kMaxBlocks)))
        << rest.left(40).toStdString();
    EXPECT_TRUE(rest.contains(u"- **b%1**"_s.arg(velto::ai::kMaxBlocks + 499)));
    EXPECT_FALSE(rest.contains(u"<b>"_s));
}

} // namespace
