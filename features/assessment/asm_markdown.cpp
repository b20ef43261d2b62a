/*
 * Turns Markdown source into styled rows for a QML list. md::parse() splits the lines into blocks,
 * recursing for quotes, and md::rows() flattens those blocks into rows of bounded size whose text
 * is already cut into styled spans. AsmMarkdownDoc keeps the rows and renders one to a map of HTML
 * and layout flags when it is first asked for, while AsmMarkdownRows offers them as a list model.
 * A long source is parsed on the worker pool, and a generation number decides whether its result
 * still counts. A change of font size or colour clears only the rendered maps, not the rows.
 */
#include "features/assessment/asm_markdown.h"

#include "core/async.h"
#include "core/ui/external_links.h"
#include "core/ui/text_pieces.h"
#include "core/work_pool.h"
#include "features/assessment/asm_log.h"

#include <QFontDatabase>
#include <QPointer>
#include <QRegularExpression>
#include <QVariantMap>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace velto::assessment {

namespace {

// Compiled once per process and shared by every document.
struct Patterns
{
    // Group 1 is the marker that the closing line has to repeat. At most one word may follow it,
    // so "```cpp" opens a block and "``` a b" does not.
    QRegularExpression fence{uR"(^\s*(```|~~~)\s*([\w+-]*)\s*$)"_s};
    // The back reference asks for the same mark at least three times: "- - -" is a rule, "-*-" is
    // not.
    QRegularExpression rule{uR"(^\s{0,3}([-*_])(\s*\1){2,}\s*$)"_s};
    // The blank after the mark is required, which keeps "*word*" at the start of a line from
    // becoming a list item.
    QRegularExpression bullet{uR"(^(\s*)([-*+•])\s+(.*)$)"_s};
    // At most three digits, so a line that begins with a year, such as "2024. ", stays text.
    QRegularExpression ordered{uR"(^(\s*)(\d{1,3})[.)]\s+(.*)$)"_s};
    // Each column needs at least two dashes, with colons and outer pipes optional: "|---|:--:|"
    // matches.
    QRegularExpression tableSep{uR"(^\s*\|?\s*:?-{2,}:?\s*(\|\s*:?-{2,}:?\s*)*\|?\s*$)"_s};
    // Group 1 is the mark without its backslash, which is what unescape() puts back.
    QRegularExpression escaped{uR"(\\([\\`*_{}\[\]()#+\-.!|~>]))"_s};
};

const Patterns &re()
{
    // A local static is initialised once even when the worker pool and the window's thread parse
    // for the first time together.
    static const Patterns patterns;
    return patterns;
}

bool blank(const QString &line)
{
    return line.trimmed().isEmpty();
}

QString leftTrimmed(const QString &line)
{
    qsizetype i = 0;
    while (i < line.size() && line[i].isSpace())
        ++i;
    return line.mid(i);
}

QString rightTrimmed(const QString &line)
{
    qsizetype n = line.size();
    while (n > 0 && line[n - 1].isSpace())
        --n;
    return line.left(n);
}

// Space and the control characters 9 to 13 only. A no-break space is not blank here, although
// QChar::isSpace(), used by the trimming helpers, counts it.
bool isBlankChar(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || (u >= '\t' && u <= '\r');
}

struct Heading
{
    int level = 0;
    QString text;
};

// "^(#{1,6})\s+(.*?)\s*#*\s*$" read by hand: the text is what follows the marks and blanks, less
// the longest tail of blanks, closing marks and blanks (the pattern's lazy text tried every length
// against that tail, quadratic in a long line of blanks).
std::optional<Heading> heading(const QString &line)
{
    qsizetype marks = 0;
    while (marks < line.size() && line[marks] == u'#')
        ++marks;
    // One to six marks followed by a blank are needed, so "#tag", a lone "#" and seven marks in a
    // row all stay text.
    if (marks < 1 || marks > 6 || marks >= line.size() || !isBlankChar(line[marks]))
        return std::nullopt;
    qsizetype from = marks;
    while (from < line.size() && isBlankChar(line[from]))
        ++from;
    qsizetype to = line.size();
    // The tail goes in three steps: blanks, marks, blanks. For "## Title ##  " the end moves from
    // 13 to 11, then 9, then 8, and with the start at 3 the text is "Title". No step passes the
    // start, so a heading of marks alone gets an empty text.
    while (to > from && isBlankChar(line[to - 1]))
        --to;
    while (to > from && line[to - 1] == u'#')
        --to;
    while (to > from && isBlankChar(line[to - 1]))
        --to;
    return Heading{static_cast<int>(marks), line.mid(from, to - from)};
}

// Tells whether a line may interrupt the paragraph, quote or list item before it. A leading "|" is
// enough here, without a look at the separator line that parseLines() asks for before it makes a
// table.
bool startsBlock(const QString &line)
{
    const Patterns &p = re();
    if (heading(line) || p.rule.match(line).hasMatch() || p.bullet.match(line).hasMatch() ||
        p.ordered.match(line).hasMatch() || p.fence.match(line).hasMatch())
        return true;
    const QString s = leftTrimmed(line);
    return s.startsWith(u'>') || s.startsWith(u'|');
}

// Declared ahead because takeQuote() and parseLines() call each other.
std::vector<MdBlock> parseLines(const QStringList &lines, int depth);

// A list run from line i on; i ends past it.
MdBlock takeList(const QStringList &lines, qsizetype &i)
{
    const Patterns &p = re();
    MdBlock list;
    list.kind = MdBlock::Kind::List;
    const qsizetype n = lines.size();
    while (i < n) {
        const QString &line = lines[i];
        if (blank(line)) {
            // One blank line between items keeps the list together, provided the very next line is
            // an item. Two blank lines, or a blank before other text, end it.
            if (i + 1 < n && (p.bullet.match(lines[i + 1]).hasMatch() ||
                              p.ordered.match(lines[i + 1]).hasMatch())) {
                ++i;
                continue;
            }
            break;
        }
        QRegularExpressionMatch m = p.bullet.match(line);
        const bool ordered = !m.hasMatch();
        if (ordered)
            m = p.ordered.match(line);
        if (m.hasMatch()) {
            MdListItem item;
            // Two blanks make one level, rounded down and capped at 4: three blanks give level 1.
            // A tab has become four blanks in parse() and so gives level 2.
            item.indent = std::clamp(static_cast<int>(m.capturedLength(1) / 2), 0, 4);
            item.ordered = ordered;
            item.marker = ordered ? m.captured(2) + u'.' : u"•"_s;
            item.text = m.captured(3);
            list.items.append(item);
        } else if (!line.startsWith(u"  "_s) && startsBlock(line)) {
            break;
        } else {
            // last() needs an item to exist. It does, because parseLines() calls this function
            // only when line i itself is an item.
            list.items.last().text += u' ' + line.trimmed();
        }
        ++i;
    }
    return list;
}

// Joins the lines up to a blank line or a new block. Ordinary line ends become spaces, while two
// trailing blanks or a backslash make a real line break: "a  " followed by "b" gives "a", a
// newline, and "b".
MdBlock takeParagraph(const QStringList &lines, qsizetype &i)
{
    QString text;
    bool first = true;
    while (i < lines.size() && !blank(lines[i])) {
        const QString &line = lines[i];
        // The first line is taken whatever it looks like. It may be a "|" line without a table or
        // a quote marker past the depth bound, and refusing it would leave i in place and
        // parseLines() looping forever.
        if (!first && startsBlock(line))
            break;
        if (line.endsWith(u"  "_s) || line.endsWith(u'\\')) {
            QString piece = rightTrimmed(line);
            if (piece.endsWith(u'\\'))
                piece.chop(1);
            text += piece + u'\n';
        } else {
            text += line.trimmed() + u' ';
        }
        first = false;
        ++i;
    }
    MdBlock para;
    para.kind = MdBlock::Kind::Para;
    // A line "a \" leaves a blank in front of its break once the backslash is gone. The
    // replacement removes it, and trimmed() removes the space added after the last line.
    para.text = text.replace(u" \n"_s, u"\n"_s).trimmed();
    return para;
}

// Strips one quote marker from each line and parses the result as a document of its own, so "> >
// x" becomes "> x" and then a quote inside the quote. A line with only ">" turns into a blank line
// that separates blocks inside the quote.
MdBlock takeQuote(const QStringList &lines, qsizetype &i, int depth)
{
    QStringList taken;
    while (i < lines.size() && !blank(lines[i])) {
        QString s = leftTrimmed(lines[i]);
        // A line without a marker still continues the quote unless it starts a block of its own.
        if (s.startsWith(u'>')) {
            s = s.mid(1);
            if (s.startsWith(u' '))
                s = s.mid(1);
        } else if (startsBlock(lines[i])) {
            break;
        }
        taken.append(s);
        ++i;
    }
    MdBlock quote;
    quote.kind = MdBlock::Kind::Quote;
    quote.children = parseLines(taken, depth + 1);
    return quote;
}

// Expects the header at line i and the separator at i + 1, both checked by parseLines(). Rows
// follow for as long as lines begin with "|".
MdBlock takeTable(const QStringList &lines, qsizetype &i)
{
    MdBlock table;
    table.kind = MdBlock::Kind::Table;
    table.header = md::cells(lines[i]);
    for (const QString &c : md::cells(lines[i + 1])) {
        // Colons on the separator give the alignment: ":--:" is center, "--:" is right, and both
        // ":--" and "--" are left.
        if (c.startsWith(u':') && c.endsWith(u':'))
            table.aligns.append(u"center"_s);
        else if (c.endsWith(u':'))
            table.aligns.append(u"right"_s);
        else
            table.aligns.append(u"left"_s);
    }
    i += 2;
    while (i < lines.size() && leftTrimmed(lines[i]).startsWith(u'|'))
        table.rows.append(md::cells(lines[i++]));
    return table;
}

// depth: how many quotes the lines stand in.
std::vector<MdBlock> parseLines(const QStringList &lines, int depth)
{
    const Patterns &p = re();
    std::vector<MdBlock> blocks;
    qsizetype i = 0;
    const qsizetype n = lines.size();
    // Every branch has to move i forward, or the loop would not end.
    while (i < n) {
        const QString &line = lines[i];
        if (blank(line)) {
            ++i;
            continue;
        }
        // Fences are tested first and their content is copied unread, so a "#" or "-" line inside
        // code does not become a block.
        if (const QRegularExpressionMatch m = p.fence.match(line); m.hasMatch()) {
            const QString marker = m.captured(1);
            QStringList code;
            ++i;
            // Only the marker that opened the block closes it: a "~~~" line inside "```" is code.
            // Without a closing line the code runs to the end, and the check after the loop then
            // has no line to skip.
            while (i < n && !lines[i].trimmed().startsWith(marker))
                code.append(lines[i++]);
            if (i < n)
                ++i;
            MdBlock block;
            block.kind = MdBlock::Kind::Code;
            block.text = code.join(u'\n');
            blocks.push_back(std::move(block));
            continue;
        }
        if (const auto found = heading(line)) {
            MdBlock block;
            block.kind = MdBlock::Kind::Heading;
            block.level = found->level;
            block.text = found->text;
            blocks.push_back(std::move(block));
            ++i;
            continue;
        }
        // Tested before the list patterns, because "- - -" also reads as a bullet with the text "-
        // -".
        if (p.rule.match(line).hasMatch()) {
            MdBlock block;
            block.kind = MdBlock::Kind::Rule;
            blocks.push_back(std::move(block));
            ++i;
            continue;
        }
        const QString stripped = leftTrimmed(line);
        // Deeper than the bound, a quote marker is text: a line of thousands of markers would
        // otherwise nest as deep and as many times over.
        if (stripped.startsWith(u'>') && depth < md::kMaxQuoteDepth)
            blocks.push_back(takeQuote(lines, i, depth));
        else if (stripped.startsWith(u'|') && i + 1 < n &&
                 p.tableSep.match(lines[i + 1]).hasMatch())
            blocks.push_back(takeTable(lines, i));
        else if (p.bullet.match(line).hasMatch() || p.ordered.match(line).hasMatch())
            blocks.push_back(takeList(lines, i));
        else
            blocks.push_back(takeParagraph(lines, i));
    }
    return blocks;
}

// The inline constructs, tried in this order at each place of the text as the one pattern
//   (`+)(.+?)\1 | \*\*(.+?)\*\* | (?<![\w])__(.+?)__(?![\w]) | ~~(.+?)~~ |
//   \*(?!\s)(.+?)(?<!\s)\* | (?<![\w])_(?!\s)(.+?)(?<!\s)_(?![\w]) |
//   \[([^\]]+)\]\(([^)\s]+)(?:\s+"[^"]*")?\) | (https?://[^\s)]+[^\s).,;:!?])
// would find them one after another, but found by hand in one pass: run by the pattern library,
// every opener without its closer searched to the end of its line again, quadratic in a long
// paragraph. Word and blank characters are ASCII, as the library reads "\w" and "\s".
bool isWord(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
}

// The first place at or after from (asked in rising order) that passes the test, or -1; the
// last answer is kept, so that a stretch is searched once however many openers ask across it.
template <typename Test>
class NextPlace
{
public:
    NextPlace(QStringView text, Test test) : m_text(text), m_test(std::move(test)) {}

    qsizetype at(qsizetype from)
    {
        // A search is needed on the first call, when the kept place lies behind from, or when from
        // moves back. With 40 kept from a search at 10, questions from 11 to 40 are answered
        // without a test, and 41 searches again. A kept -1 holds for every later place.
        if (!m_searched || (m_found >= 0 && m_found < from) || from < m_from) {
            m_searched = true;
            m_from = from;
            m_found = -1;
            for (qsizetype i = from; i < m_text.size(); ++i) {
                if (m_test(i)) {
                    m_found = i;
                    break;
                }
            }
        }
        return m_found;
    }

private:
    QStringView m_text;
    Test m_test;
    qsizetype m_from = 0;
    qsizetype m_found = -1;
    bool m_searched = false;
};

// end is the first position after the whole construct, marks included. inner and target are views
// into the scanned text and must not outlive it; target is set for links and addresses only.
struct InlineMatch
{
    enum class What { Code, Bold, Strike, Italic, Link, Url };
    What what = What::Code;
    qsizetype end = 0;
    QStringView inner;
    QStringView target;
};

// Recognises constructs in a single text. at() is meant to be asked at rising positions, since
// each closer remembers its last find. The closers' tests capture this, so a copied or moved
// finder would still test through the old one.
class InlineFinder
{
public:
    explicit InlineFinder(QStringView text) : m_text(text) {}

    // The construct that starts exactly at p, if any.
    std::optional<InlineMatch> at(qsizetype p)
    {
        switch (m_text.at(p).unicode()) {
        case u'`':
            return code(p);
        case u'*':
            // Bold is tried first, and the single mark is the fallback: "**a*" has no double
            // closer and becomes italic with the inner text "*a".
            if (auto bold = pair(p, m_doubleStar, InlineMatch::What::Bold))
                return bold;
            return italic(p);
        case u'_':
            if (auto bold = underscores(p))
                return bold;
            return underscore(p);
        case u'~':
            return pair(p, m_doubleTilde, InlineMatch::What::Strike);
        case u'[':
            return link(p);
        case u'h':
            return url(p);
        default:
            return std::nullopt;
        }
    }

private:
    bool has(qsizetype i, QStringView piece) const
    {
        // Both ends are checked, so callers may ask at -1 or past the end and get false.
        return i >= 0 && i + piece.size() <= m_text.size() && m_text.mid(i, piece.size()) == piece;
    }
    bool wordAt(qsizetype i) const { return i >= 0 && i < m_text.size() && isWord(m_text.at(i)); }
    bool blankAt(qsizetype i) const { return i < m_text.size() && isBlankChar(m_text.at(i)); }
    qsizetype lineEnd(qsizetype p)
    {
        const qsizetype end = m_newline.at(p);
        return end < 0 ? m_text.size() : end;
    }
    InlineMatch made(InlineMatch::What what, qsizetype from, qsizetype to, qsizetype end) const
    {
        return InlineMatch{what, end, m_text.mid(from, to - from), {}};
    }

    // The mark of `width` characters at p closed by the next closer on the same line, with at
    // least one character between.
    template <typename Test>
    std::optional<InlineMatch> closedOnLine(qsizetype p, NextPlace<Test> &closer, qsizetype width,
                                            InlineMatch::What what)
    {
        // Searching from p + width + 1 leaves room for one character between the marks. For
        // "**a**" the search starts at 3 and finds the closer there, so inner is "a" and end is 5.
        // "****" finds nothing.
        const qsizetype q = closer.at(p + width + 1);
        if (q < 0 || q >= lineEnd(p))
            return std::nullopt;
        return made(what, p + width, q, q + width);
    }

    // "**" or "~~" around at least one character of the same line.
    template <typename Test>
    std::optional<InlineMatch> pair(qsizetype p, NextPlace<Test> &closer, InlineMatch::What what)
    {
        if (p + 1 >= m_text.size() || m_text.at(p + 1) != m_text.at(p))
            return std::nullopt;
        return closedOnLine(p, closer, 2, what);
    }

    std::optional<InlineMatch> italic(qsizetype p)
    {
        // A blank after the mark means it opens nothing, so "2 * 3 * 4" stays plain.
        if (p + 1 >= m_text.size() || isBlankChar(m_text.at(p + 1)))
            return std::nullopt;
        return closedOnLine(p, m_starCloser, 1, InlineMatch::What::Italic);
    }

    std::optional<InlineMatch> underscores(qsizetype p)
    {
        // A word character before the mark rules it out, so names like "snake__case" keep their
        // underscores.
        if (wordAt(p - 1) || !has(p, u"__"))
            return std::nullopt;
        return closedOnLine(p, m_underscoresCloser, 2, InlineMatch::What::Bold);
    }

    std::optional<InlineMatch> underscore(qsizetype p)
    {
        // The same rule for the single mark keeps "snake_case_name" whole.
        if (wordAt(p - 1) || p + 1 >= m_text.size() || isBlankChar(m_text.at(p + 1)))
            return std::nullopt;
        return closedOnLine(p, m_underscoreCloser, 1, InlineMatch::What::Italic);
    }

    // A run of k backticks, content, and k backticks again, with k the longest that closes: the
    // opening run (from p) may also hold its own closer when it is long enough.
    std::optional<InlineMatch> code(qsizetype p)
    {
        // The runs of a line are read once, at its first backtick that is asked about, and serve
        // all later ones on that line.
        if (p >= m_lineTo)
            readLine(p);
        // The first run that ends after p is the one holding p, since p is a backtick. r counts
        // what is left of it from p on, which is less than the run's length when p stands inside.
        const auto run = std::upper_bound(m_runs.begin(), m_runs.end(), p,
                                          [](qsizetype at, const Run &r) { return at < r.end; });
        const qsizetype r = run->end - p;
        const auto next = std::next(run);
        const qsizetype later =
            next == m_runs.end() ? 0
                                 : m_longestFrom[static_cast<std::size_t>(next - m_runs.begin())];
        // k is limited by the opening run and the longest later run, or else by what the opening
        // run can close within itself. For "```a``", r is 3 and later is 2, so k is 2 and the
        // content is "`a". A lone run of five gives k = 2 with one backtick as content.
        const qsizetype k = std::max(std::min(r, later), (r - 1) / 2);
        if (k < 1)
            return std::nullopt;
        if (2 * k + 1 <= r)
            return made(InlineMatch::What::Code, p + k, p + k + 1, p + 2 * k + 1);
        auto closing = next;
        // This ends without a bounds check: when the opening run cannot hold its own closer, k
        // came from the longest later run, so a run of at least k follows.
        while (closing->end - closing->start < k)
            ++closing;
        return made(InlineMatch::What::Code, p + k, closing->start, closing->start + k);
    }

    // The backtick runs of the line that holds p, and the longest run from each on.
    void readLine(qsizetype p)
    {
        const qsizetype from = p;
        m_lineTo = lineEnd(p);
        m_runs.clear();
        // After a run, i stands on the first character that is no backtick or at the line's end,
        // so the loop's own step misses no run.
        for (qsizetype i = from; i < m_lineTo; ++i) {
            if (m_text.at(i) != u'`')
                continue;
            const qsizetype start = i;
            while (i < m_lineTo && m_text.at(i) == u'`')
                ++i;
            m_runs.push_back(Run{start, i});
        }
        m_longestFrom.assign(m_runs.size(), 0);
        qsizetype longest = 0;
        // Going backwards lets each entry hold the longest run from its own place on: lengths 1,
        // 3, 2 give 3, 3, 2.
        for (std::size_t j = m_runs.size(); j-- > 0;) {
            longest = std::max(longest, m_runs[j].end - m_runs[j].start);
            m_longestFrom[j] = longest;
        }
    }

    std::optional<InlineMatch> link(qsizetype p)
    {
        const qsizetype b = m_bracket.at(p + 1);
        // Covers both a missing bracket, where b is -1, and an empty label, "[]". The address must
        // follow the bracket directly.
        if (b <= p + 1 || !has(b, u"]("))
            return std::nullopt;
        const qsizetype c = stopOf(m_linkStop, b + 2);
        if (c == b + 2)
            return std::nullopt;
        qsizetype end = -1;
        if (c < m_text.size() && m_text.at(c) == u')') {
            end = c + 1;
        } else if (blankAt(c)) {
            // After a blank only a quoted title may stand before the ")". In [a](b "t") the
            // address stops at 5, the quotes are at 6 and 8, and end is 10. The title is skipped
            // and not kept.
            qsizetype d = c;
            while (blankAt(d))
                ++d;
            if (d < m_text.size() && m_text.at(d) == u'"') {
                const qsizetype e = m_quote.at(d + 1);
                if (e >= 0 && has(e + 1, u")"))
                    end = e + 2;
            }
        }
        if (end < 0)
            return std::nullopt;
        InlineMatch found = made(InlineMatch::What::Link, p + 1, b, end);
        found.target = m_text.mid(b + 2, c - b - 2);
        return found;
    }

    std::optional<InlineMatch> url(qsizetype p)
    {
        qsizetype from = -1;
        if (has(p, u"http://"))
            from = p + 7;
        else if (has(p, u"https://"))
            from = p + 8;
        if (from < 0)
            return std::nullopt;
        const qsizetype c = stopOf(m_urlStop, from);
        // At least two characters, the last of them no closing punctuation.
        qsizetype last = c - 1;
        while (last > from && QStringView(u".,;:!?").contains(m_text.at(last)))
            --last;
        if (last <= from)
            return std::nullopt;
        InlineMatch found = made(InlineMatch::What::Url, p, last + 1, last + 1);
        found.target = found.inner;
        return found;
    }

    // The end of a run of characters other than blanks and ")" from from.
    template <typename Test>
    qsizetype stopOf(NextPlace<Test> &stop, qsizetype from)
    {
        // No stop found means the run reaches the end of the text.
        const qsizetype at = stop.at(from);
        return at < 0 ? m_text.size() : at;
    }

    // A stretch of backticks from start up to, but not including, end.
    struct Run
    {
        qsizetype start;
        qsizetype end;
    };

    // Declared before the closers because their initialisers copy it.
    QStringView m_text;
    NextPlace<std::function<bool(qsizetype)>> m_newline{
        m_text, [this](qsizetype i) { return m_text.at(i) == u'\n'; }};
    NextPlace<std::function<bool(qsizetype)>> m_doubleStar{
        m_text, [this](qsizetype i) { return has(i, u"**"); }};
    NextPlace<std::function<bool(qsizetype)>> m_doubleTilde{
        m_text, [this](qsizetype i) { return has(i, u"~~"); }};
    // A closer may not follow a blank. Looking at i - 1 is within the text because closedOnLine()
    // asks from p + 2 at the earliest.
    NextPlace<std::function<bool(qsizetype)>> m_starCloser{
        m_text,
        [this](qsizetype i) { return m_text.at(i) == u'*' && !isBlankChar(m_text.at(i - 1)); }};
    // A closer may not be followed by a word character, so "__a__b" is not bold.
    NextPlace<std::function<bool(qsizetype)>> m_underscoresCloser{
        m_text, [this](qsizetype i) { return has(i, u"__") && !wordAt(i + 2); }};
    NextPlace<std::function<bool(qsizetype)>> m_underscoreCloser{
        m_text, [this](qsizetype i) {
            return m_text.at(i) == u'_' && !isBlankChar(m_text.at(i - 1)) && !wordAt(i + 1);
        }};
    NextPlace<std::function<bool(qsizetype)>> m_bracket{
        m_text, [this](qsizetype i) { return m_text.at(i) == u']'; }};
    NextPlace<std::function<bool(qsizetype)>> m_quote{
        m_text, [this](qsizetype i) { return m_text.at(i) == u'"'; }};
    NextPlace<std::function<bool(qsizetype)>> m_linkStop{
        m_text, [this](qsizetype i) { return m_text.at(i) == u')' || isBlankChar(m_text.at(i)); }};
    // The same test as the link's stop, but with a memory of its own: links and bare addresses ask
    // at different places, and sharing one would mix their rising orders.
    NextPlace<std::function<bool(qsizetype)>> m_urlStop{
        m_text, [this](qsizetype i) { return m_text.at(i) == u')' || isBlankChar(m_text.at(i)); }};
    std::vector<Run> m_runs;
    std::vector<qsizetype> m_longestFrom;
    // End of the line whose runs are held. Starting at 0 makes the first call of code() read its
    // line.
    qsizetype m_lineTo = 0;
};

// Appends the spans of text to out, each carrying the style of the constructs around it. Bold,
// strike, italic and link labels are scanned again with their flag added, so "**a *b***" style
// nesting adds up flag by flag. Text outside constructs is unescaped as it is written.
void scan(const QString &text, const MdSpan &style, QList<MdSpan> &out)
{
    const auto plain = [&](const QString &piece) {
        if (piece.isEmpty())
            return;
        MdSpan span = style;
        span.text = md::unescape(piece);
        out.append(span);
    };
    InlineFinder finder(text);
    qsizetype at = 0;
    qsizetype p = 0;
    while (p < text.size()) {
        const auto m = finder.at(p);
        if (!m) {
            ++p;
            continue;
        }
        // at marks where the unwritten plain text begins. It is flushed before the construct so
        // that the spans keep their order, and both positions then jump past the closing mark.
        plain(text.mid(at, p - at));
        at = p = m->end;
        MdSpan inner = style;
        switch (m->what) {
        case InlineMatch::What::Code:
            // Code is taken as it stands, without unescaping or a second scan, so marks and
            // backslashes in it stay visible.
            inner.code = true;
            inner.text = m->inner.toString();
            out.append(inner);
            break;
        case InlineMatch::What::Bold:
            inner.bold = true;
            scan(m->inner.toString(), inner, out);
            break;
        case InlineMatch::What::Strike:
            inner.strike = true;
            scan(m->inner.toString(), inner, out);
            break;
        case InlineMatch::What::Italic:
            inner.italic = true;
            scan(m->inner.toString(), inner, out);
            break;
        case InlineMatch::What::Link:
            inner.link = m->target.toString();
            scan(m->inner.toString(), inner, out);
            break;
        case InlineMatch::What::Url:
            inner.link = m->target.toString();
            inner.text = m->target.toString();
            out.append(inner);
            break;
        }
    }
    // Writes what follows the last construct, or the whole text when there was none.
    plain(text.mid(at));
}

QString colour(const QColor &c)
{
    // Opaque colours are written as "#rrggbb", others as rgba() with two decimals of alpha, such
    // as 0.60.
    return c.alpha() == 255 ? c.name(QColor::HexRgb)
                            : u"rgba(%1,%2,%3,%4)"_s.arg(c.red()).arg(c.green()).arg(c.blue()).arg(
                                  c.alphaF(), 0, 'f', 2);
}

// These names are the "kind" value that renderBlock() hands to the view, so a change here has to
// be matched there. With no default case, a compiler can warn about a kind that is not handled.
const char *kindName(MdBlock::Kind kind)
{
    switch (kind) {
    case MdBlock::Kind::Heading:
        return "heading";
    case MdBlock::Kind::Para:
        return "para";
    case MdBlock::Kind::Code:
        return "code";
    case MdBlock::Kind::Rule:
        return "rule";
    case MdBlock::Kind::Quote:
        return "quote";
    case MdBlock::Kind::List:
        return "list";
    case MdBlock::Kind::Table:
        return "table";
    case MdBlock::Kind::Item:
        return "item";
    }
    return "para";
}

// Spans cut into pieces of at most room characters: a span is cut at a line break or space
// near the end of the room (core/ui/text_pieces.h), a link is kept whole when it fits a piece
// (its target must not be cut).
QList<QList<MdSpan>> cutSpans(QList<MdSpan> spans, qsizetype room)
{
    QList<QList<MdSpan>> out;
    QList<MdSpan> piece;
    qsizetype filled = 0;
    const auto close = [&] {
        if (piece.isEmpty())
            return;
        out.append(std::move(piece));
        piece.clear();
        filled = 0;
    };
    for (MdSpan &span : spans) {
        // Cuts while the span does not fit. A link is cut only if it is longer than a whole piece;
        // one that merely misses the remaining space leaves the loop whole.
        while (filled + span.text.size() > room &&
               (span.link.isEmpty() || span.text.size() > room)) {
            // With fewer than two characters of space the piece is closed uncut and the span
            // retried in an empty one. RowMaker keeps the room at 16 or more, so the retry can
            // always cut.
            if (const qsizetype left = room - filled; left >= 2) {
                const qsizetype cut = core::pieceLength(span.text, left);
                MdSpan head = span;
                head.text = span.text.left(cut);
                span.text.remove(0, cut);
                piece.append(std::move(head));
            }
            close();
        }
        // With room 100 and 90 filled, a link of 30 characters comes here and starts a new piece.
        if (filled + span.text.size() > room)
            close();
        filled += span.text.size();
        piece.append(std::move(span));
    }
    close();
    // A text without spans still gives one empty piece, so an empty heading or item keeps its row.
    if (out.isEmpty())
        out.append(QList<MdSpan>());
    return out;
}

// The rows of blocks, in order (see md::rows).
class RowMaker
{
public:
    // The lower bound of 16 holds for any argument, zero and negative included, and cutSpans()
    // depends on it to make progress.
    explicit RowMaker(qsizetype pieceChars) : m_room(std::max<qsizetype>(pieceChars, 16)) {}

    // blocks standing in quote quotes.
    void add(std::vector<MdBlock> blocks, int quote)
    {
        bool first = true;
        for (MdBlock &b : blocks) {
            addBlock(std::move(b), quote, first);
            first = false;
        }
    }

    std::vector<MdBlock> take() { return std::move(m_out); }

private:
    void put(MdBlock row, int quote, bool first)
    {
        row.quote = quote;
        // Outside quotes only the very first row of the document counts as first, while inside a
        // quote the first row of that quote does.
        row.first = first && (m_out.empty() || quote > 0);
        m_out.push_back(std::move(row));
    }

    // A text block (heading, paragraph, item) as pieces of its spans; a short one in one row.
    void putText(const MdBlock &b, const QString &text, int quote, bool first)
    {
        const QList<QList<MdSpan>> pieces = cutSpans(md::inlineSpans(text), m_room);
        for (qsizetype k = 0; k < pieces.size(); ++k) {
            MdBlock row;
            row.kind = b.kind;
            row.level = b.level;
            row.item = b.item;
            row.lastItem = b.lastItem;
            // Only the first piece of an item shows its marker; the following ones continue the
            // text beneath it.
            if (k > 0)
                row.item.marker.clear();
            row.spans = pieces[k];
            // Tells renderBlock() that the spans are ready and that text, left empty in this row,
            // is not to be read.
            row.scanned = true;
            row.continues = k > 0;
            row.joinsNext = k + 1 < pieces.size();
            put(std::move(row), quote, first && k == 0);
        }
    }

    void addBlock(MdBlock b, int quote, bool first)
    {
        switch (b.kind) {
        case MdBlock::Kind::Heading:
        case MdBlock::Kind::Para:
        case MdBlock::Kind::Item:
            putText(b, b.text, quote, first);
            return;
        case MdBlock::Kind::Rule:
            put(std::move(b), quote, first);
            return;
        case MdBlock::Kind::Code: {
            // Lines go together up to the room; a longer line goes on in the next piece.
            const QList<QStringView> pieces = core::textPieces(b.text, m_room * 2);
            for (qsizetype k = 0; k < pieces.size(); ++k) {
                MdBlock row;
                row.kind = MdBlock::Kind::Code;
                QStringView text = pieces[k];
                // The break between two rows already stands for this newline. Kept, it would show
                // as an empty line at the seam.
                if (text.endsWith(u'\n') && k + 1 < pieces.size())
                    text.chop(1);
                row.text = text.toString();
                row.continues = k > 0;
                row.joinsNext = k + 1 < pieces.size();
                put(std::move(row), quote, first && k == 0);
            }
            return;
        }
        case MdBlock::Kind::Quote: {
            // Remembers where the quote's rows begin, since its children may add any number of
            // them.
            const size_t from = m_out.size();
            add(std::move(b.children), quote + 1);
            if (m_out.size() == from) {
                // An empty quote still shows its bar.
                MdBlock row;
                row.kind = MdBlock::Kind::Para;
                row.scanned = true;
                put(std::move(row), quote + 1, true);
            }
            // Counts and not flags, because several quotes can begin or end at the same row: "> >
            // x" gives one row with quote, quoteOpens and quoteCloses all 2.
            ++m_out[from].quoteOpens;
            ++m_out.back().quoteCloses;
            return;
        }
        case MdBlock::Kind::List: {
            // Numbers are worked out over the whole list before it is split, as a single item does
            // not know the ones before it.
            const QStringList shown = md::shownMarkers(b.items);
            for (qsizetype k = 0; k < b.items.size(); ++k) {
                MdBlock item;
                item.kind = MdBlock::Kind::Item;
                item.item = b.items[k];
                item.item.marker = shown[k];
                item.lastItem = k + 1 == b.items.size();
                putText(item, b.items[k].text, quote, first && k == 0);
            }
            return;
        }
        case MdBlock::Kind::Table:
            putTable(std::move(b), quote, first);
            return;
        }
    }

    // A table within its bounds, every cell within its share of the characters, and when cut a
    // note row after it.
    void putTable(MdBlock b, int quote, bool first)
    {
        // The widest row sets the number of columns. It is at least 1, because md::cells() always
        // returns a cell, and so the division below is defined.
        qsizetype columns = b.header.size();
        for (const QStringList &row : b.rows)
            columns = std::max(columns, row.size());
        bool cut = columns > core::kTableColumns;
        columns = std::min(columns, core::kTableColumns);
        // The header uses one row's share of the cells, hence the - 1. With a budget of 100 cells,
        // four columns would leave 24 rows. The inner max keeps the result from going below zero.
        const qsizetype fitting =
            std::min(core::kTableRows, std::max<qsizetype>(core::kTableCells / columns - 1, 0));
        if (b.rows.size() > fitting) {
            b.rows.resize(fitting);
            cut = true;
        }
        // Worked out after rows and columns are cut, so the remaining cells share the characters
        // among themselves, the header's included.
        const qsizetype limit = core::cellChars((b.rows.size() + 1) * columns);
        const auto bound = [&](QStringList &cells) {
            if (cells.size() > columns)
                cells.resize(columns);
            for (QString &cell : cells) {
                // The length is compared before the cell is shortened; afterwards the cut could
                // not be seen.
                cut = cut || cell.size() > limit;
                cell = core::boundedCell(cell, limit);
            }
        };
        bound(b.header);
        for (QStringList &row : b.rows)
            bound(row);
        if (b.aligns.size() > columns)
            b.aligns.resize(columns);
        // Set only after header and rows have been bounded, since either can still turn it on.
        b.cut = cut;
        put(std::move(b), quote, first);
        if (cut) {
            MdBlock note;
            note.kind = MdBlock::Kind::Para;
            note.spans = md::inlineSpans(QString::fromUtf16(core::kTableCutNote));
            note.scanned = true;
            put(std::move(note), quote, false);
        }
    }

    qsizetype m_room;
    std::vector<MdBlock> m_out;
};

} // namespace

namespace md {

std::vector<MdBlock> parse(const QString &source)
{
    QString text = source;
    // Line ends and tabs are made uniform before splitting, so the block readers meet only "\n"
    // and can count indentation in blanks. Tabs inside code blocks become four blanks too.
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(u'\t', u"    "_s);
    return parseLines(text.split(u'\n'), 0);
}

QStringList cells(const QString &line)
{
    QString s = line.trimmed();
    if (s.startsWith(u'|'))
        s = s.mid(1);
    // The outer pipes are borders and make no cells, but an escaped pipe at the end is content and
    // stays.
    if (s.endsWith(u'|') && !(s.size() >= 2 && s[s.size() - 2] == u'\\'))
        s.chop(1);
    QStringList out;
    QString cell;
    for (qsizetype k = 0; k < s.size(); ++k) {
        // An escaped pipe goes into the cell without its backslash: "| a \| b | c |" gives "a | b"
        // and "c".
        if (s[k] == u'\\' && k + 1 < s.size() && s[k + 1] == u'|') {
            cell += u'|';
            ++k;
        } else if (s[k] == u'|') {
            out.append(cell.trimmed());
            cell.clear();
        } else {
            cell += s[k];
        }
    }
    // The last cell has no pipe after it. Appending it unconditionally means even an empty line
    // yields one cell.
    out.append(cell.trimmed());
    return out;
}

QList<MdSpan> inlineSpans(const QString &text)
{
    QList<MdSpan> out;
    scan(text, MdSpan{}, out);
    return out;
}

QString unescape(const QString &text)
{
    QString out = text;
    return out.replace(re().escaped, u"\\1"_s);
}

// The first item of a level sets the number and later ones count on from it, whatever they say.
// Level 0 items "3.", "1.", then a level 1 item "1.", then a level 0 item "1." are shown as 3, 4,
// 1 and 5.
QStringList shownMarkers(const QList<MdListItem> &items)
{
    std::map<int, int> counters;
    QStringList out;
    for (const MdListItem &item : items) {
        // Forgets the counters of deeper levels, so a nested list starts anew under each parent
        // item.
        counters.erase(counters.upper_bound(item.indent), counters.end());
        int n = 1;
        if (const auto at = counters.find(item.indent); at != counters.end()) {
            n = at->second + 1;
        } else {
            bool ok = false;
            // A bullet's marker is no number, so its count starts at 1.
            const int given = QString(item.marker).remove(u'.').toInt(&ok);
            n = ok ? given : 1;
        }
        counters[item.indent] = n;
        if (item.ordered)
            out.append(QString::number(n) + u'.');
        else
            out.append(item.indent == 0 ? u"•"_s : u"◦"_s);
    }
    return out;
}

// Flattens nested blocks: quotes and lists disappear as blocks and live on in the depth, opening
// and item fields of their rows.
std::vector<MdBlock> rows(std::vector<MdBlock> blocks, qsizetype pieceChars)
{
    RowMaker maker(pieceChars);
    maker.add(std::move(blocks), 0);
    return maker.take();
}

} // namespace md

AsmMarkdownDoc::AsmMarkdownDoc(QObject *parent) : QObject(parent) {}

void AsmMarkdownDoc::setSource(const QString &source)
{
    // The same source is skipped only if its blocks are there or a parse is running. With neither,
    // setting it again goes through.
    if (source == m_source && (!m_blocks.empty() || m_parsing > 0))
        return;
    m_source = source;
    // Raised for short sources as well, so that a long parse still running cannot overwrite them
    // when it finishes.
    const quint64 generation = ++m_generation;
    if (source.size() < kParseInPlace) {
        setBlocks(md::rows(md::parse(source)));
        Q_EMIT sourceChanged();
        return;
    }
    // A long material is parsed on the worker pool, so that it does not hold the window; the
    // previous material's blocks go at once.
    setBlocks({});
    Q_EMIT sourceChanged();
    ++m_parsing;
    // The lambda captures nothing and takes its values as parameters, which the coroutine keeps in
    // its own frame. Captures would be lost, since the lambda object ends with setSource() while
    // the coroutine is still waiting.
    auto run = [](QPointer<AsmMarkdownDoc> self, QString text,
                  quint64 generation) -> QCoro::Task<> {
        auto parsing = core::runInWorkPool([text] { return md::rows(md::parse(text)); });
        std::vector<MdBlock> blocks = co_await std::move(parsing);
        // The document may have been destroyed during the wait, so the pointer is checked before
        // any member is touched.
        if (!self)
            co_return;
        // Counted down for outdated parses too, because each one was counted up; only the newest
        // may set the blocks.
        --self->m_parsing;
        if (self->m_generation == generation)
            self->setBlocks(std::move(blocks));
    };
    core::detach(run(this, source, generation), lcAssessment(), "parse learning material");
}

void AsmMarkdownDoc::setBlocks(std::vector<MdBlock> blocks)
{
    // Rows and rendered maps change between the begin and end of the reset, so a view never sees
    // one without the other. m_made always has one entry per block, and an invalid entry means not
    // rendered yet.
    m_rows.beginResetModel();
    m_blocks = std::move(blocks);
    m_made.assign(m_blocks.size(), QVariant());
    m_rows.endResetModel();
    Q_EMIT blocksChanged();
}

// Renders a row on first request and keeps the map, so rows never asked for cost nothing. i must
// be within blockCount(), and the reference holds until setBlocks() replaces the list.
const QVariant &AsmMarkdownDoc::blockAt(qsizetype i) const
{
    QVariant &made = m_made[size_t(i)];
    if (!made.isValid())
        made = renderBlock(m_blocks[size_t(i)]);
    return made;
}

// Renders every block not yet made, unlike the model, which asks row by row.
QVariantList AsmMarkdownDoc::blocks() const
{
    QVariantList out;
    out.reserve(blockCount());
    for (qsizetype i = 0; i < blockCount(); ++i)
        out.append(blockAt(i));
    return out;
}

void AsmMarkdownDoc::restyle()
{
    Q_EMIT styleChanged();
    // The maps contain sizes and colours inside their HTML. They are emptied before dataChanged,
    // so a view that reads at once gets the new style.
    std::fill(m_made.begin(), m_made.end(), QVariant());
    // Without this check an empty document would announce a range ending at row -1.
    if (!m_blocks.empty())
        Q_EMIT m_rows.dataChanged(m_rows.index(0), m_rows.index(int(m_blocks.size()) - 1));
    Q_EMIT blocksChanged();
}

int AsmMarkdownRows::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_doc.blockCount());
}

QVariant AsmMarkdownRows::data(const QModelIndex &index, int role) const
{
    if (role != Qt::UserRole || !index.isValid() || index.row() >= m_doc.blockCount())
        return {};
    return m_doc.blockAt(index.row());
}

QHash<int, QByteArray> AsmMarkdownRows::roleNames() const
{
    // Delegates read the map as modelData, the name QML also uses for the entries of a plain list.
    return {{Qt::UserRole, "modelData"}};
}

void AsmMarkdownDoc::setFontSize(double size)
{
    // An unchanged value returns early in this and the colour setters, which saves rendering all
    // rows again.
    if (qFuzzyCompare(size, m_fontSize))
        return;
    m_fontSize = size;
    restyle();
}

void AsmMarkdownDoc::setLinkColor(const QColor &c)
{
    if (c == m_link)
        return;
    m_link = c;
    restyle();
}

void AsmMarkdownDoc::setCodeInk(const QColor &c)
{
    if (c == m_codeInk)
        return;
    m_codeInk = c;
    restyle();
}

void AsmMarkdownDoc::setCodeGround(const QColor &c)
{
    if (c == m_codeGround)
        return;
    m_codeGround = c;
    restyle();
}

QString AsmMarkdownDoc::monoFamily()
{
    // The font is registered once per process. If that fails, no families are listed and the
    // general name "monospace" is used.
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(
            u":/assets/asm-fonts/JetBrainsMono_600SemiBold.ttf"_s);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? u"monospace"_s : families.first();
    }();
    return family;
}

bool AsmMarkdownDoc::openOutside(const QString &target)
{
    // Only these three prefixes, in lower case, are passed on; relative and other targets return
    // false and open nothing.
    if (!target.startsWith(u"http://"_s) && !target.startsWith(u"https://"_s) &&
        !target.startsWith(u"mailto:"_s))
        return false;
    return core::openExternal(target) == core::LinkOutcome::Opened;
}

QString AsmMarkdownDoc::html(const QString &text, double size) const
{
    // Scans the text anew on each call. Table cells come this way, whereas text rows arrive with
    // spans already made.
    return html(md::inlineSpans(text), size);
}

QString AsmMarkdownDoc::html(const QList<MdSpan> &spans, double size) const
{
    QString out;
    const QString linkInk = colour(m_link);
    for (const MdSpan &s : spans) {
        // Escaping comes first; the other way round, the added <br/> would itself be escaped and
        // shown as text.
        QString piece = s.text.toHtmlEscaped().replace(u'\n', u"<br/>"_s);
        if (s.code) {
            QColor ground = m_codeGround;
            ground.setAlphaF(0.6f);
            // The last arg() call fills three places in one pass, so a "%1" within the code text
            // is not taken for a placeholder. A size of 15 gives code at 13 pixels.
            piece = u"<span style=\"font-family:'%1'; font-size:%2px; color:%3; "
                    u"background-color:%4\">%5</span>"_s.arg(monoFamily())
                        .arg(qRound(size * 0.88))
                        .arg(colour(m_codeInk), colour(ground), piece);
        }
        if (s.bold)
            piece = u"<b>"_s + piece + u"</b>"_s;
        if (s.italic)
            piece = u"<i>"_s + piece + u"</i>"_s;
        if (s.strike)
            piece = u"<s>"_s + piece + u"</s>"_s;
        // Applied last, so the anchor encloses the other tags. The address is escaped because it
        // stands inside a quoted attribute.
        if (!s.link.isEmpty()) {
            // A bare address keeps the weight around it; a bracketed label is semi-bold.
            const bool bare = s.text == s.link && !s.bold;
            const QString weight = s.bold ? u"700"_s : (bare ? u"400"_s : u"600"_s);
            piece = u"<a href=\"%1\" style=\"color:%2; font-weight:%3; "
                    u"text-decoration:underline\">%4</a>"_s.arg(s.link.toHtmlEscaped(), linkInk,
                                                                weight, piece);
        }
        out += piece;
    }
    return out;
}

QVariantMap AsmMarkdownDoc::renderBlock(const MdBlock &b) const
{
    QVariantMap m{{u"kind"_s, QString::fromLatin1(kindName(b.kind))},
                  {u"first"_s, b.first},
                  {u"continues"_s, b.continues},
                  {u"joinsNext"_s, b.joinsNext},
                  {u"quote"_s, b.quote},
                  {u"quoteOpens"_s, b.quoteOpens},
                  {u"quoteCloses"_s, b.quoteCloses}};
    const auto text = [&](double size) {
        return b.scanned ? html(b.spans, size) : html(b.text, size);
    };
    switch (b.kind) {
    case MdBlock::Kind::Heading: {
        // Headings have fixed sizes by level and do not follow m_fontSize. Levels 4 to 6 look
        // alike, and the clamp keeps the index within the table.
        static const double sizes[] = {24, 20, 17, 15.5, 15.5, 15.5};
        m.insert(u"level"_s, b.level);
        m.insert(u"html"_s, text(sizes[std::clamp(b.level, 1, 6) - 1]));
        break;
    }
    case MdBlock::Kind::Para:
        m.insert(u"html"_s, text(m_fontSize));
        break;
    case MdBlock::Kind::Item:
        m.insert(u"html"_s, text(m_fontSize));
        m.insert(u"indent"_s, b.item.indent);
        m.insert(u"ordered"_s, b.item.ordered);
        m.insert(u"marker"_s, b.item.marker);
        m.insert(u"lastItem"_s, b.lastItem);
        break;
    case MdBlock::Kind::Code:
        m.insert(u"text"_s, b.text);
        break;
    case MdBlock::Kind::Rule:
    case MdBlock::Kind::Quote: // never a row: its blocks are
    case MdBlock::Kind::List:  // never a row: its items are
        break;
    case MdBlock::Kind::Table: {
        qsizetype columns = b.header.size();
        for (const QStringList &row : b.rows)
            columns = std::max(columns, row.size());
        // Pads short rows with empty cells, so header and rows all have the same number of
        // columns.
        const auto rowOf = [&](const QStringList &cells) {
            QVariantList row;
            for (qsizetype c = 0; c < columns; ++c)
                row.append(html(c < cells.size() ? cells[c] : QString(), m_fontSize - 2));
            return row;
        };
        QVariantList rows;
        // The QVariant wrapper keeps each row as one nested entry. Appending the bare list would
        // add its cells to rows one by one.
        for (const QStringList &row : b.rows)
            rows.append(QVariant(rowOf(row)));
        QVariantList aligns;
        // Columns for which the separator line gave no alignment fall back to left.
        for (qsizetype c = 0; c < columns; ++c)
            aligns.append(c < b.aligns.size() ? b.aligns[c] : u"left"_s);
        m.insert(u"header"_s, rowOf(b.header));
        m.insert(u"rows"_s, rows);
        m.insert(u"aligns"_s, aligns);
        m.insert(u"columns"_s, static_cast<int>(columns));
        break;
    }
    }
    return m;
}

} // namespace velto::assessment

#include "moc_asm_markdown.cpp"
