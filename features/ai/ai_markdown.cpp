#include "features/ai/ai_markdown.h"

#include <QRegularExpression>

#include <algorithm>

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

// Eight alternatives, leftmost first: code, bold **, bold __, strike, [label](address), italic *,
// italic _, a bare address.
const QRegularExpression &inlineRe()
{
    static const QRegularExpression re(
        u"(`[^`\\n]+`)|(\\*\\*([^\\n]+?)\\*\\*)|(__([^_\\n]+?)__)|(~~([^~\\n]+?)~~)|"
        u"(\\[([^\\]\\n]+)\\]\\((https?://[^\\s)]+)\\))|"
        u"((?<![\\w*])\\*(?![\\s*])([^*\\n]+?)(?<!\\s)\\*(?![\\w*]))|"
        u"((?<![\\w])_(?![\\s_])([^_\\n]+?)(?<!\\s)_(?![\\w]))|"
        u"(https?://[^\\s<>()\\[\\]]*[^\\s<>()\\[\\].,;:!?])"_s);
    return re;
}

QString escaped(const QString &text)
{
    return text.toHtmlEscaped().replace(u'\n', u"<br/>"_s);
}

QString link(const QString &label, const QString &address, const MarkdownColors &colors)
{
    return u"<a href=\"%1\" style=\"color:%2\">%3</a>"_s.arg(address.toHtmlEscaped(), colors.link,
                                                             escaped(label));
}

int depthOf(const QString &indent)
{
    return static_cast<int>(indent.size() / 2);
}

class BlockReader
{
public:
    BlockReader(const QString &text, const MarkdownColors &colors)
        : m_lines(QString(text).replace(u"\r\n"_s, u"\n"_s).split(u'\n')), m_colors(colors)
    {}

    std::vector<MarkdownBlock> read()
    {
        if (m_lines.size() == 1 && m_lines.front().isEmpty())
            return {};
        while (m_at < m_lines.size())
            line();
        flush();
        return std::move(m_out);
    }

private:
    void add(MarkdownBlock block, int gap = 6)
    {
        block.gapBelow = gap;
        m_out.push_back(std::move(block));
    }

    void flush()
    {
        if (m_paragraph.isEmpty())
            return;
        MarkdownBlock block;
        block.html = markdownInline(m_paragraph.join(u'\n'), m_colors);
        m_paragraph.clear();
        add(std::move(block), 8);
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
            block.html = markdownInline(m.captured(2), m_colors);
            return add(std::move(block), 4);
        }
        if (ruleRe().match(trimmed).hasMatch()) {
            flush();
            MarkdownBlock block;
            block.kind = Kind::Rule;
            return add(std::move(block));
        }
        if (trimmed.startsWith(u'>'))
            return quote(trimmed);
        if (const auto m = bulletRe().match(raw); m.hasMatch())
            return listItem(m.captured(2), m.captured(3), depthOf(m.captured(1)), false);
        if (const auto m = orderedRe().match(raw); m.hasMatch())
            return listItem(m.captured(2), m.captured(3), depthOf(m.captured(1)), true);
        m_paragraph.append(raw);
    }

    void fence(const QString &opening)
    {
        flush();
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
        block.code = code.join(u'\n');
        add(std::move(block), 10);
    }

    void table()
    {
        flush();
        MarkdownBlock block;
        block.kind = Kind::Table;
        const QStringList header = markdownCells(m_lines[m_at]);
        m_at += 2;
        std::vector<QStringList> rows;
        while (m_at < m_lines.size() && m_lines[m_at].trimmed().startsWith(u'|'))
            rows.push_back(markdownCells(m_lines[m_at++]));
        qsizetype columns = header.size();
        for (const auto &row : rows)
            columns = std::max(columns, row.size());
        auto rich = [&](QStringList cells) {
            QStringList out;
            for (const QString &cell : cells)
                out.append(markdownInline(cell, m_colors));
            while (out.size() < columns)
                out.append(QString());
            return out;
        };
        block.header = rich(header);
        for (const auto &row : rows)
            block.rows.push_back(rich(row));
        add(std::move(block), 10);
    }

    void quote(const QString &first)
    {
        flush();
        QStringList lines{QString(first).remove(quoteRe())};
        ++m_at;
        while (m_at < m_lines.size()) {
            const QString next = m_lines[m_at].trimmed();
            if (!next.startsWith(u'>'))
                break;
            lines.append(QString(next).remove(quoteRe()));
            ++m_at;
        }
        MarkdownBlock block;
        block.kind = Kind::Quote;
        block.html = markdownInline(lines.join(u'\n'), m_colors);
        add(std::move(block));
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
        block.html = markdownInline(text, m_colors);
        add(std::move(block), 4);
    }

    QStringList m_lines;
    const MarkdownColors &m_colors;
    qsizetype m_at = 0;
    QStringList m_paragraph;
    std::vector<MarkdownBlock> m_out;
};

} // namespace

QString markdownInline(const QString &text, const MarkdownColors &colors)
{
    QString out;
    qsizetype at = 0;
    auto it = inlineRe().globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        out += escaped(text.mid(at, m.capturedStart() - at));
        at = m.capturedEnd();
        if (m.hasCaptured(1)) {
            out += u"<code style=\"background-color:%1\">%2</code>"_s.arg(
                colors.codeBackground, escaped(m.captured(1).mid(1, m.capturedLength(1) - 2)));
        } else if (m.hasCaptured(2) || m.hasCaptured(4)) {
            out +=
                u"<b>"_s + markdownInline(m.captured(m.hasCaptured(2) ? 3 : 5), colors) + u"</b>"_s;
        } else if (m.hasCaptured(6)) {
            out += u"<s>"_s + markdownInline(m.captured(7), colors) + u"</s>"_s;
        } else if (m.hasCaptured(8)) {
            out += link(m.captured(9), m.captured(10), colors);
        } else if (m.hasCaptured(11) || m.hasCaptured(13)) {
            out += u"<i>"_s + markdownInline(m.captured(m.hasCaptured(11) ? 12 : 14), colors) +
                   u"</i>"_s;
        } else {
            out += link(m.captured(15), m.captured(15), colors);
        }
    }
    out += escaped(text.mid(at));
    return out;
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

std::vector<MarkdownBlock> markdownBlocks(const QString &text, const MarkdownColors &colors)
{
    if (text.isEmpty())
        return {};
    return BlockReader(text, colors).read();
}

} // namespace velto::ai
