#include "features/ai/ai_markdown.h"

#include "core/thread_value.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <iterator>
#include <tuple>

using namespace Qt::Literals::StringLiterals;

namespace velto::ai {

namespace {

using Kind = MarkdownBlock::Kind;

const QRegularExpression &headingRe()
{
    static const QRegularExpression re(u"^(#{1,6})\\s+(.*)$"_s);
    return re;
}

const QRegularExpression &ruleRe()
{
    static const QRegularExpression re(u"^(-{3,}|\\*{3,}|_{3,})$"_s);
    return re;
}

const QRegularExpression &bulletRe()
{
    static const QRegularExpression re(u"^(\\s*)([-*\u2022+])\\s+(.*)$"_s);
    return re;
}

const QRegularExpression &orderedRe()
{
    static const QRegularExpression re(u"^(\\s*)(\\d+)[.)]\\s+(.*)$"_s);
    return re;
}

const QRegularExpression &tableSepRe()
{
    static const QRegularExpression re(u"^\\|?\\s*:?-{2,}:?\\s*(\\|\\s*:?-{2,}:?\\s*)*\\|?$"_s);
    return re;
}

const QRegularExpression &quoteRe()
{
    static const QRegularExpression re(u"^>\\s?"_s);
    return re;
}

QString escaped(QStringView text)
{
    return text.toString().toHtmlEscaped().replace(u'\n', u"<br/>"_s);
}

QString link(QStringView label, QStringView address, const MarkdownColors &colors)
{
    return u"<a href=\"%1\" style=\"color:%2\">%3</a>"_s.arg(address.toString().toHtmlEscaped(),
                                                             colors.link, escaped(label));
}

int depthOf(const QString &indent)
{
    return static_cast<int>(indent.size() / 2);
}

class BlockReader
{
public:
    // Reads lines from first on; the reader's state at a block's first line is always empty, so
    // reading from there gives the blocks a reading from the start would.
    // room: how many blocks the reading may still add before the answer is cut.
    BlockReader(const QStringList &lines, qsizetype first, const MarkdownColors &colors,
                qsizetype room)
        : m_lines(lines), m_colors(colors), m_at(first), m_room(room)
    {}

    std::vector<MarkdownBlock> read()
    {
        while (m_at < m_lines.size()) {
            if (static_cast<qsizetype>(m_out.size()) >= m_room) {
                // The rest of an answer of too many blocks shows as it was written, without its
                // markup, in pieces a screenful long: none of its text is lost, and it makes a
                // few more blocks at most (the answer's length is bounded).
                flush();
                const qsizetype line = m_at;
                const QString rest = m_lines.sliced(m_at).join(u'\n');
                const QList<QStringView> parts = core::textPieces(rest, kMaxBlockChars);
                for (qsizetype k = 0; k < parts.size(); ++k) {
                    MarkdownBlock piece;
                    piece.html = escaped(parts[k]);
                    piece.continues = k > 0;
                    add(std::move(piece), line, k + 1 < parts.size() ? 0 : 8);
                }
                m_at = m_lines.size();
                return std::move(m_out);
            }
            line();
        }
        flush();
        return std::move(m_out);
    }

private:
    void add(MarkdownBlock block, qsizetype line, int gap = 6)
    {
        block.gapBelow = gap;
        block.line = line;
        m_out.push_back(std::move(block));
    }

    // A paragraph ends as a block; a long one already went out in pieces as it grew.
    void flush(int gap = 8)
    {
        if (m_paragraph.isEmpty())
            return;
        const QString text = m_paragraph.join(u'\n');
        m_paragraph.clear();
        m_paragraphSize = 0;
        // One endless line goes out in pieces cut at a space, each laid out on its own.
        const QList<QStringView> pieces = core::textPieces(text, kMaxBlockChars);
        for (qsizetype k = 0; k < pieces.size(); ++k)
            paragraph(pieces[k], k + 1 < pieces.size() ? 0 : gap);
    }

    // A heading, quote or list item as pieces of at most kMaxBlockChars, laid out one by one;
    // the pieces after the first carry no marker and stand close to the one before.
    void pieces(MarkdownBlock block, const QString &text, qsizetype line, int gap)
    {
        const QList<QStringView> parts = core::textPieces(text, kMaxBlockChars);
        for (qsizetype k = 0; k < parts.size(); ++k) {
            MarkdownBlock piece = block;
            piece.html = markdownInline(parts[k].toString(), m_colors);
            piece.continues = k > 0;
            add(std::move(piece), line, k + 1 < parts.size() ? 0 : gap);
        }
    }

    void paragraph(QStringView text, int gap)
    {
        MarkdownBlock block;
        block.html = markdownInline(text.toString(), m_colors);
        add(std::move(block), m_paragraphLine, gap);
    }

    void addToParagraph(const QString &raw)
    {
        if (!m_paragraph.isEmpty() && m_paragraphSize + raw.size() > kMaxBlockChars)
            flush(0);
        if (m_paragraph.isEmpty())
            m_paragraphLine = m_at - 1;
        m_paragraph.append(raw);
        m_paragraphSize += raw.size() + 1;
    }

    void line()
    {
        const QString &raw = m_lines[m_at];
        const QString trimmed = raw.trimmed();
        if (trimmed.startsWith(u"```"_s))
            return fence(trimmed);
        if (trimmed.startsWith(u'|') && m_at + 1 < m_lines.size() &&
            tableSepRe().match(m_lines[m_at + 1].trimmed()).hasMatch())
            return table();
        ++m_at;
        if (trimmed.isEmpty())
            return flush();
        if (const auto m = headingRe().match(trimmed); m.hasMatch()) {
            flush();
            MarkdownBlock block;
            block.kind = Kind::Heading;
            block.level = static_cast<int>(m.capturedLength(1));
            return pieces(std::move(block), m.captured(2), m_at - 1, 4);
        }
        if (ruleRe().match(trimmed).hasMatch()) {
            flush();
            MarkdownBlock block;
            block.kind = Kind::Rule;
            return add(std::move(block), m_at - 1);
        }
        if (trimmed.startsWith(u'>'))
            return quote(trimmed);
        if (const auto m = bulletRe().match(raw); m.hasMatch())
            return listItem(m.captured(2), m.captured(3), depthOf(m.captured(1)), false);
        if (const auto m = orderedRe().match(raw); m.hasMatch())
            return listItem(m.captured(2), m.captured(3), depthOf(m.captured(1)), true);
        addToParagraph(raw);
    }

    void fence(const QString &opening)
    {
        flush();
        const qsizetype first = m_at;
        MarkdownBlock block;
        block.kind = Kind::Code;
        block.language = opening.mid(3).trimmed();
        if (block.language.isEmpty())
            block.language = u"kode"_s;
        QStringList code;
        ++m_at;
        // Without a closing fence the code runs to the end: a fence still being streamed.
        while (m_at < m_lines.size() && !m_lines[m_at].trimmed().startsWith(u"```"_s))
            code.append(m_lines[m_at++]);
        if (m_at < m_lines.size())
            ++m_at;
        // Long code goes out in pieces of its lines; the first one's button copies it whole.
        const QString all = code.join(u'\n');
        const QList<QStringView> parts = core::textPieces(all, 2 * kMaxBlockChars);
        for (qsizetype k = 0; k < parts.size(); ++k) {
            MarkdownBlock piece = block;
            QStringView part = parts[k];
            if (k + 1 < parts.size() && part.endsWith(u'\n'))
                part.chop(1);
            piece.code = part.toString();
            piece.continues = k > 0;
            if (k == 0 && parts.size() > 1)
                piece.wholeCode = all;
            add(std::move(piece), first, k + 1 < parts.size() ? 0 : 10);
        }
    }

    void table()
    {
        flush();
        const qsizetype first = m_at;
        MarkdownBlock block;
        block.kind = Kind::Table;
        QStringList header = markdownCells(m_lines[m_at]);
        m_at += 2;
        // Every line of the table is taken, so that the rows left out do not show as text.
        std::vector<QStringList> rows;
        bool cut = header.size() > kMaxTableColumns;
        while (m_at < m_lines.size() && m_lines[m_at].trimmed().startsWith(u'|')) {
            const QString &line = m_lines[m_at++];
            if (static_cast<qsizetype>(rows.size()) >= kMaxTableRows) {
                cut = true;
                continue;
            }
            rows.push_back(markdownCells(line));
            cut = cut || rows.back().size() > kMaxTableColumns;
        }
        qsizetype columns = header.size();
        for (const auto &row : rows)
            columns = std::max(columns, row.size());
        columns = std::min(columns, kMaxTableColumns);
        const auto fitting =
            static_cast<size_t>(std::max<qsizetype>(kMaxTableCells / columns - 1, 0));
        if (rows.size() > fitting) {
            rows.resize(fitting);
            cut = true;
        }
        // Each cell shows at most its share of the table's characters.
        const qsizetype limit =
            core::cellChars((static_cast<qsizetype>(rows.size()) + 1) * columns);
        auto rich = [&](const QStringList &cells) {
            QStringList out;
            for (const QString &cell : cells.first(std::min(cells.size(), columns))) {
                cut = cut || cell.size() > limit;
                out.append(markdownInline(core::boundedCell(cell, limit), m_colors));
            }
            while (out.size() < columns)
                out.append(QString());
            return out;
        };
        block.header = rich(header);
        for (const auto &row : rows)
            block.rows.push_back(rich(row));
        add(std::move(block), first, cut ? 4 : 10);
        if (cut) {
            MarkdownBlock note;
            note.html = markdownInline(QString::fromUtf16(kTableCutNote), m_colors);
            add(std::move(note), first, 10);
        }
    }

    void quote(const QString &first)
    {
        flush();
        const qsizetype line = m_at - 1;
        QStringList lines{QString(first).remove(quoteRe())};
        while (m_at < m_lines.size()) {
            const QString next = m_lines[m_at].trimmed();
            if (!next.startsWith(u'>'))
                break;
            lines.append(QString(next).remove(quoteRe()));
            ++m_at;
        }
        MarkdownBlock block;
        block.kind = Kind::Quote;
        pieces(std::move(block), lines.join(u'\n'), line, 6);
    }

    void listItem(const QString &marker, QString text, int depth, bool ordered)
    {
        flush();
        MarkdownBlock block;
        block.depth = depth;
        if (ordered) {
            block.kind = Kind::Numbered;
            block.marker = marker + u'.';
        } else if (text.startsWith(u"[ ] "_s) || text.startsWith(u"[x] "_s) ||
                   text.startsWith(u"[X] "_s)) {
            block.kind = Kind::Task;
            block.ticked = text[1] != u' ';
            text = text.mid(4);
        } else {
            block.kind = Kind::Bullet;
        }
        pieces(std::move(block), text, m_at - 1, 4);
    }

    const QStringList &m_lines;
    const MarkdownColors &m_colors;
    qsizetype m_at = 0;
    qsizetype m_room = 0;
    QStringList m_paragraph;
    qsizetype m_paragraphSize = 0;
    qsizetype m_paragraphLine = 0;
    std::vector<MarkdownBlock> m_out;
};

QStringList linesOf(const QString &text)
{
    return QString(text).replace(u"\r\n"_s, u"\n"_s).split(u'\n');
}

// The characters the inline scans of this thread have looked at: a scan counts its own and adds
// them once at its end.
core::ThreadValue<qint64> &scanSteps()
{
    static core::ThreadValue<qint64> steps;
    return steps;
}

// The word and space characters of the rules are the ASCII ones: letters, digits and "_"; a
// space, a tab or a line break.
bool isWord(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
           u == u'_';
}

bool isSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}

// The first index at or after a starting point where a test holds (the text's length when it
// holds nowhere). The scan below asks with rising starting points, each of which reuses the
// last answer while it lies ahead, so one scan costs time in proportion to the text.
template <typename Test>
class NextWhere
{
public:
    NextWhere(QStringView text, Test test) : m_text(text), m_test(test) {}

    qsizetype operator()(qsizetype from)
    {
        if (from >= m_from && from <= m_at)
            return m_at;
        qsizetype at = from;
        while (at < m_text.size() && !m_test(at))
            ++at;
        m_steps += at - from + 1;
        m_from = from;
        m_at = at;
        return at;
    }
    [[nodiscard]] qint64 steps() const { return m_steps; }

private:
    QStringView m_text;
    Test m_test;
    qint64 m_steps = 0;
    qsizetype m_from = 0;
    qsizetype m_at = -1;
};

// Inline markup, read left to right; at each place the first rule that matches wins, in this
// order: `code`, **bold**, __bold__, ~~strike~~, [label](address), *italic*, _italic_, a bare
// address. Every search for a closing mark goes through a NextWhere, so unclosed marks cost no
// more than plain text does.
class InlineScan
{
public:
    InlineScan(QStringView text, const MarkdownColors &colors, int depth)
        : m_s(text), m_colors(colors), m_depth(depth),
          m_tick(text, [text](qsizetype i) { return text[i] == u'`' || text[i] == u'\n'; }),
          m_doubleStar(text,
                       [text](qsizetype i) {
                           return text[i] == u'\n' ||
                                  (text[i] == u'*' && i + 1 < text.size() && text[i + 1] == u'*');
                       }),
          m_doubleUnder(text, [text](qsizetype i) { return text[i] == u'_' || text[i] == u'\n'; }),
          m_tilde(text, [text](qsizetype i) { return text[i] == u'~' || text[i] == u'\n'; }),
          m_star(text, [text](qsizetype i) { return text[i] == u'*' || text[i] == u'\n'; }),
          m_under(text, [text](qsizetype i) { return text[i] == u'_' || text[i] == u'\n'; }),
          m_bracket(text, [text](qsizetype i) { return text[i] == u']' || text[i] == u'\n'; }),
          m_addressEnd(text, [text](qsizetype i) { return text[i] == u')' || isSpace(text[i]); }),
          m_bareEnd(text, [text](qsizetype i) {
              const QChar c = text[i];
              return isSpace(c) || c == u'<' || c == u'>' || c == u'(' || c == u')' || c == u'[' ||
                     c == u']';
          })
    {}

    QString run()
    {
        QString out;
        qsizetype plain = 0;
        qsizetype i = 0;
        while (i < m_s.size()) {
            ++m_steps;
            const qsizetype end = match(i);
            if (end < 0) {
                ++i;
                continue;
            }
            out += escaped(m_s.sliced(plain, i - plain));
            out += m_markup;
            plain = i = end;
        }
        out += escaped(m_s.sliced(plain));
        scanSteps().set(scanSteps().get() + m_steps + m_tick.steps() + m_doubleStar.steps() +
                        m_doubleUnder.steps() + m_tilde.steps() + m_star.steps() + m_under.steps() +
                        m_bracket.steps() + m_addressEnd.steps() + m_bareEnd.steps());
        return out;
    }

private:
    using Finder = NextWhere<std::function<bool(qsizetype)>>;

    QChar at(qsizetype i) const { return i >= 0 && i < m_s.size() ? m_s[i] : QChar(); }

    bool startsAt(qsizetype i, QStringView word) const { return m_s.sliced(i).startsWith(word); }

    QString inner(qsizetype from, qsizetype to) const
    {
        const QStringView text = m_s.sliced(from, to - from);
        if (m_depth >= 8)
            return escaped(text);
        return InlineScan(text, m_colors, m_depth + 1).run();
    }

    void put(QString markup) { m_markup = std::move(markup); }

    // The end of the markup that starts at i, put into m_markup; -1 when none starts there.
    qsizetype match(qsizetype i)
    {
        const QChar c = m_s[i];
        if (c == u'`') {
            const qsizetype k = m_tick(i + 1);
            if (at(k) == u'`' && k > i + 1) {
                put(u"<code style=\"background-color:%1\">%2</code>"_s.arg(
                    m_colors.codeBackground, escaped(m_s.sliced(i + 1, k - i - 1))));
                return k + 1;
            }
        }
        if (c == u'*' && at(i + 1) == u'*' && at(i + 2) != u'\n' && i + 3 < m_s.size()) {
            const qsizetype k = m_doubleStar(i + 3);
            if (at(k) == u'*') {
                put(u"<b>"_s + inner(i + 2, k) + u"</b>"_s);
                return k + 2;
            }
        }
        if (const qsizetype end = pairAt(i, u'_', m_doubleUnder, u"b"); end >= 0)
            return end;
        if (const qsizetype end = pairAt(i, u'~', m_tilde, u"s"); end >= 0)
            return end;
        if (c == u'[') {
            if (const qsizetype end = linkAt(i); end >= 0)
                return end;
        }
        if (c == u'*' && !isWord(at(i - 1)) && at(i - 1) != u'*' && i + 1 < m_s.size() &&
            !isSpace(m_s[i + 1]) && m_s[i + 1] != u'*') {
            const qsizetype k = m_star(i + 1);
            if (at(k) == u'*' && !isSpace(m_s[k - 1]) && !isWord(at(k + 1)) && at(k + 1) != u'*') {
                put(u"<i>"_s + inner(i + 1, k) + u"</i>"_s);
                return k + 1;
            }
        }
        if (c == u'_' && !isWord(at(i - 1)) && i + 1 < m_s.size() && !isSpace(m_s[i + 1]) &&
            m_s[i + 1] != u'_') {
            const qsizetype k = m_under(i + 1);
            if (at(k) == u'_' && !isSpace(m_s[k - 1]) && !isWord(at(k + 1))) {
                put(u"<i>"_s + inner(i + 1, k) + u"</i>"_s);
                return k + 1;
            }
        }
        if (c == u'h')
            return bareAt(i);
        return -1;
    }

    // __bold__ or ~~strike~~: a doubled mark, text without the mark, the doubled mark again.
    qsizetype pairAt(qsizetype i, char16_t mark, Finder &next, const char16_t *tag)
    {
        if (m_s[i] != mark || at(i + 1) != mark)
            return -1;
        const qsizetype k = next(i + 2);
        if (k == i + 2 || at(k) != mark || at(k + 1) != mark)
            return -1;
        const QString name = QString::fromUtf16(tag);
        put(u"<%1>"_s.arg(name) + inner(i + 2, k) + u"</%1>"_s.arg(name));
        return k + 2;
    }

    qsizetype schemeEnd(qsizetype i) const
    {
        if (startsAt(i, u"https://"))
            return i + 8;
        if (startsAt(i, u"http://"))
            return i + 7;
        return -1;
    }

    qsizetype linkAt(qsizetype i)
    {
        const qsizetype j = m_bracket(i + 1);
        if (at(j) != u']' || j == i + 1 || at(j + 1) != u'(')
            return -1;
        const qsizetype address = schemeEnd(j + 2);
        if (address < 0)
            return -1;
        const qsizetype m = m_addressEnd(address);
        if (m == address || at(m) != u')')
            return -1;
        put(link(m_s.sliced(i + 1, j - i - 1), m_s.sliced(j + 2, m - j - 2), m_colors));
        return m + 1;
    }

    qsizetype bareAt(qsizetype i)
    {
        const qsizetype from = schemeEnd(i);
        if (from < 0)
            return -1;
        // The address runs to a space or bracket, less the punctuation that ends a sentence.
        static const QString closing = u".,;:!?"_s;
        qsizetype end = m_bareEnd(from);
        while (end > from && closing.contains(m_s[end - 1])) {
            --end;
            ++m_steps;
        }
        if (end == from)
            return -1;
        const QStringView address = m_s.sliced(i, end - i);
        put(link(address, address, m_colors));
        return end;
    }

    QStringView m_s;
    const MarkdownColors &m_colors;
    int m_depth;
    QString m_markup;
    qint64 m_steps = 0;
    // One finder per search, so that each one's starting points only rise.
    Finder m_tick, m_doubleStar, m_doubleUnder, m_tilde, m_star, m_under, m_bracket, m_addressEnd,
        m_bareEnd;
};

} // namespace

QString markdownInline(const QString &text, const MarkdownColors &colors)
{
    return InlineScan(text, colors, 0).run();
}

qint64 markdownScanSteps()
{
    return scanSteps().get();
}

QStringList markdownCells(const QString &line)
{
    QString inner = line.trimmed();
    if (inner.startsWith(u'|'))
        inner.remove(0, 1);
    if (inner.endsWith(u'|'))
        inner.chop(1);
    QStringList cells = inner.split(u'|');
    for (QString &cell : cells)
        cell = cell.trimmed();
    return cells;
}

QString boundedAnswer(const QString &text)
{
    if (text.size() <= kMaxAnswerChars)
        return text;
    const QString note = u"\n\n"_s + QString::fromUtf16(kAnswerCutNote);
    qsizetype keep = kMaxAnswerChars - note.size();
    if (text[keep - 1].isHighSurrogate())
        --keep;
    return text.first(keep) + note;
}

std::vector<MarkdownBlock> markdownBlocks(const QString &text, const MarkdownColors &colors)
{
    MarkdownReader reader(colors);
    reader.read(text);
    return reader.blocks();
}

qsizetype MarkdownReader::resumeLine(const QString &text) const
{
    // The earlier text's last line may still grow, and a line's reading looks one line ahead (a
    // table's header sees the line below): the blocks before the last one that begins ahead of
    // both stay as they were, and reading starts again at that block's first line.
    qsizetype from = 0;
    if (!m_text.isEmpty() && text.startsWith(m_text)) {
        const qsizetype lastLine = m_lines - 1;
        for (const MarkdownBlock &block : m_blocks) {
            if (block.line + 1 < lastLine)
                from = std::max(from, block.line);
        }
    }
    return from;
}

qsizetype MarkdownReader::readCost(const QString &given) const
{
    const QString text = boundedAnswer(given);
    if (text == m_text)
        return 0;
    qsizetype line = resumeLine(text);
    qsizetype at = 0;
    while (line-- > 0 && at >= 0) {
        at = text.indexOf(u'\n', at);
        if (at >= 0)
            ++at;
    }
    return text.size() - std::max<qsizetype>(at, 0);
}

qsizetype MarkdownReader::read(const QString &given)
{
    const QString text = boundedAnswer(given);
    if (text == m_text)
        return static_cast<qsizetype>(m_blocks.size());
    const QStringList lines = linesOf(text);
    const qsizetype from = resumeLine(text);
    qsizetype kept = 0;
    if (from > 0) {
        while (kept < static_cast<qsizetype>(m_blocks.size()) &&
               m_blocks[static_cast<size_t>(kept)].line < from)
            ++kept;
    }
    m_blocks.resize(static_cast<size_t>(kept));
    m_text = text;
    m_lines = lines.size();
    if (!(lines.size() == 1 && lines.front().isEmpty())) {
        auto more = BlockReader(lines, from, m_colors, kMaxBlocks - kept).read();
        std::move(more.begin(), more.end(), std::back_inserter(m_blocks));
    }
    return kept;
}

} // namespace velto::ai
