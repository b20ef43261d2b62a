#include "features/assessment/asm_markdown.h"

#include "core/ui/external_links.h"

#include <QFontDatabase>
#include <QRegularExpression>
#include <QVariantMap>

#include <algorithm>
#include <map>

using namespace Qt::Literals::StringLiterals;

namespace velto::assessment {

namespace {

// Compiled once per process and shared by every document.
struct Patterns
{
    QRegularExpression fence{uR"(^\s*(```|~~~)\s*([\w+-]*)\s*$)"_s};
    QRegularExpression heading{uR"(^(#{1,6})\s+(.*?)\s*#*\s*$)"_s};
    QRegularExpression rule{uR"(^\s{0,3}([-*_])(\s*\1){2,}\s*$)"_s};
    QRegularExpression bullet{uR"(^(\s*)([-*+•])\s+(.*)$)"_s};
    QRegularExpression ordered{uR"(^(\s*)(\d{1,3})[.)]\s+(.*)$)"_s};
    QRegularExpression tableSep{uR"(^\s*\|?\s*:?-{2,}:?\s*(\|\s*:?-{2,}:?\s*)*\|?\s*$)"_s};
    QRegularExpression inlines{
        uR"((`+)(.+?)\1|\*\*(.+?)\*\*|(?<![\w])__(.+?)__(?![\w])|~~(.+?)~~|\*(?!\s)(.+?)(?<!\s)\*|(?<![\w])_(?!\s)(.+?)(?<!\s)_(?![\w])|\[([^\]]+)\]\(([^)\s]+)(?:\s+"[^"]*")?\)|(https?://[^\s)]+[^\s).,;:!?]))"_s};
    QRegularExpression escaped{uR"(\\([\\`*_{}\[\]()#+\-.!|~>]))"_s};
};

const Patterns &re()
{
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

bool startsBlock(const QString &line)
{
    const Patterns &p = re();
    if (p.heading.match(line).hasMatch() || p.rule.match(line).hasMatch() ||
        p.bullet.match(line).hasMatch() || p.ordered.match(line).hasMatch() ||
        p.fence.match(line).hasMatch())
        return true;
    const QString s = leftTrimmed(line);
    return s.startsWith(u'>') || s.startsWith(u'|');
}

std::vector<MdBlock> parseLines(const QStringList &lines);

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
            item.indent = std::clamp(static_cast<int>(m.capturedLength(1) / 2), 0, 4);
            item.ordered = ordered;
            item.marker = ordered ? m.captured(2) + u'.' : u"•"_s;
            item.text = m.captured(3);
            list.items.append(item);
        } else if (!line.startsWith(u"  "_s) && startsBlock(line)) {
            break;
        } else {
            list.items.last().text += u' ' + line.trimmed();
        }
        ++i;
    }
    return list;
}

MdBlock takeParagraph(const QStringList &lines, qsizetype &i)
{
    QString text;
    bool first = true;
    while (i < lines.size() && !blank(lines[i])) {
        const QString &line = lines[i];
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
    para.text = text.replace(u" \n"_s, u"\n"_s).trimmed();
    return para;
}

MdBlock takeQuote(const QStringList &lines, qsizetype &i)
{
    QStringList taken;
    while (i < lines.size() && !blank(lines[i])) {
        QString s = leftTrimmed(lines[i]);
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
    quote.children = parseLines(taken);
    return quote;
}

MdBlock takeTable(const QStringList &lines, qsizetype &i)
{
    MdBlock table;
    table.kind = MdBlock::Kind::Table;
    table.header = md::cells(lines[i]);
    for (const QString &c : md::cells(lines[i + 1])) {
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

std::vector<MdBlock> parseLines(const QStringList &lines)
{
    const Patterns &p = re();
    std::vector<MdBlock> blocks;
    qsizetype i = 0;
    const qsizetype n = lines.size();
    while (i < n) {
        const QString &line = lines[i];
        if (blank(line)) {
            ++i;
            continue;
        }
        if (const QRegularExpressionMatch m = p.fence.match(line); m.hasMatch()) {
            const QString marker = m.captured(1);
            QStringList code;
            ++i;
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
        if (const QRegularExpressionMatch m = p.heading.match(line); m.hasMatch()) {
            MdBlock block;
            block.kind = MdBlock::Kind::Heading;
            block.level = static_cast<int>(m.capturedLength(1));
            block.text = m.captured(2);
            blocks.push_back(std::move(block));
            ++i;
            continue;
        }
        if (p.rule.match(line).hasMatch()) {
            MdBlock block;
            block.kind = MdBlock::Kind::Rule;
            blocks.push_back(std::move(block));
            ++i;
            continue;
        }
        const QString stripped = leftTrimmed(line);
        if (stripped.startsWith(u'>'))
            blocks.push_back(takeQuote(lines, i));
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

void scan(const QString &text, const MdSpan &style, QList<MdSpan> &out)
{
    const Patterns &p = re();
    const auto plain = [&](const QString &piece) {
        if (piece.isEmpty())
            return;
        MdSpan span = style;
        span.text = md::unescape(piece);
        out.append(span);
    };
    qsizetype at = 0;
    QRegularExpressionMatchIterator it = p.inlines.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        plain(text.mid(at, m.capturedStart() - at));
        at = m.capturedEnd();
        MdSpan inner = style;
        if (m.capturedStart(2) >= 0) {
            inner.code = true;
            inner.text = m.captured(2);
            out.append(inner);
        } else if (m.capturedStart(3) >= 0 || m.capturedStart(4) >= 0) {
            inner.bold = true;
            scan(m.capturedStart(3) >= 0 ? m.captured(3) : m.captured(4), inner, out);
        } else if (m.capturedStart(5) >= 0) {
            inner.strike = true;
            scan(m.captured(5), inner, out);
        } else if (m.capturedStart(6) >= 0 || m.capturedStart(7) >= 0) {
            inner.italic = true;
            scan(m.capturedStart(6) >= 0 ? m.captured(6) : m.captured(7), inner, out);
        } else if (m.capturedStart(8) >= 0) {
            inner.link = m.captured(9);
            scan(m.captured(8), inner, out);
        } else {
            inner.link = m.captured(10);
            inner.text = m.captured(10);
            out.append(inner);
        }
    }
    plain(text.mid(at));
}

QString colour(const QColor &c)
{
    return c.alpha() == 255 ? c.name(QColor::HexRgb)
                            : u"rgba(%1,%2,%3,%4)"_s.arg(c.red()).arg(c.green()).arg(c.blue()).arg(
                                  c.alphaF(), 0, 'f', 2);
}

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
    }
    return "para";
}

} // namespace

namespace md {

std::vector<MdBlock> parse(const QString &source)
{
    QString text = source;
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(u'\t', u"    "_s);
    return parseLines(text.split(u'\n'));
}

QStringList cells(const QString &line)
{
    QString s = line.trimmed();
    if (s.startsWith(u'|'))
        s = s.mid(1);
    if (s.endsWith(u'|') && !(s.size() >= 2 && s[s.size() - 2] == u'\\'))
        s.chop(1);
    QStringList out;
    QString cell;
    for (qsizetype k = 0; k < s.size(); ++k) {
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

QStringList shownMarkers(const QList<MdListItem> &items)
{
    std::map<int, int> counters;
    QStringList out;
    for (const MdListItem &item : items) {
        counters.erase(counters.upper_bound(item.indent), counters.end());
        int n = 1;
        if (const auto at = counters.find(item.indent); at != counters.end()) {
            n = at->second + 1;
        } else {
            bool ok = false;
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

} // namespace md

AsmMarkdownDoc::AsmMarkdownDoc(QObject *parent) : QObject(parent) {}

void AsmMarkdownDoc::setSource(const QString &source)
{
    if (source == m_source && !m_blocks.empty())
        return;
    m_rows.beginResetModel();
    m_source = source;
    m_blocks = md::parse(source);
    m_made.assign(m_blocks.size(), QVariant());
    m_rows.endResetModel();
    Q_EMIT sourceChanged();
    Q_EMIT blocksChanged();
}

const QVariant &AsmMarkdownDoc::blockAt(qsizetype i) const
{
    QVariant &made = m_made[size_t(i)];
    if (!made.isValid())
        made = renderBlock(m_blocks[size_t(i)], i == 0);
    return made;
}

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
    std::fill(m_made.begin(), m_made.end(), QVariant());
    if (!m_blocks.empty())
        Q_EMIT m_rows.dataChanged(m_rows.index(0), m_rows.index(int(m_blocks.size()) - 1));
    Q_EMIT blocksChanged();
}

int AsmMarkdownRows::rowCount(const QModelIndex &parent) const
{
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
    return {{Qt::UserRole, "modelData"}};
}

void AsmMarkdownDoc::setFontSize(double size)
{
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
    if (!target.startsWith(u"http://"_s) && !target.startsWith(u"https://"_s) &&
        !target.startsWith(u"mailto:"_s))
        return false;
    return core::openExternal(target) == core::LinkOutcome::Opened;
}

QString AsmMarkdownDoc::html(const QString &text, double size) const
{
    QString out;
    const QString linkInk = colour(m_link);
    for (const MdSpan &s : md::inlineSpans(text)) {
        QString piece = s.text.toHtmlEscaped().replace(u'\n', u"<br/>"_s);
        if (s.code) {
            QColor ground = m_codeGround;
            ground.setAlphaF(0.6f);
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

QVariantList AsmMarkdownDoc::renderBlocks(const std::vector<MdBlock> &blocks) const
{
    QVariantList out;
    bool first = true;
    for (const MdBlock &b : blocks) {
        out.append(renderBlock(b, first));
        first = false;
    }
    return out;
}

QVariantMap AsmMarkdownDoc::renderBlock(const MdBlock &b, bool first) const
{
    QVariantMap m{{u"kind"_s, QString::fromLatin1(kindName(b.kind))}, {u"first"_s, first}};
    switch (b.kind) {
    case MdBlock::Kind::Heading: {
        static const double sizes[] = {24, 20, 17, 15.5, 15.5, 15.5};
        m.insert(u"level"_s, b.level);
        m.insert(u"html"_s, html(b.text, sizes[b.level - 1]));
        break;
    }
    case MdBlock::Kind::Para:
        m.insert(u"html"_s, html(b.text, m_fontSize));
        break;
    case MdBlock::Kind::Code:
        m.insert(u"text"_s, b.text);
        break;
    case MdBlock::Kind::Rule:
        break;
    case MdBlock::Kind::Quote:
        m.insert(u"blocks"_s, renderBlocks(b.children));
        break;
    case MdBlock::Kind::List: {
        const QStringList shown = md::shownMarkers(b.items);
        QVariantList items;
        for (qsizetype k = 0; k < b.items.size(); ++k)
            items.append(QVariantMap{{u"indent"_s, b.items[k].indent},
                                     {u"ordered"_s, b.items[k].ordered},
                                     {u"marker"_s, shown[k]},
                                     {u"html"_s, html(b.items[k].text, m_fontSize)}});
        m.insert(u"items"_s, items);
        break;
    }
    case MdBlock::Kind::Table: {
        qsizetype columns = b.header.size();
        for (const QStringList &row : b.rows)
            columns = std::max(columns, row.size());
        const auto rowOf = [&](const QStringList &cells) {
            QVariantList row;
            for (qsizetype c = 0; c < columns; ++c)
                row.append(html(c < cells.size() ? cells[c] : QString(), m_fontSize - 2));
            return row;
        };
        QVariantList rows;
        for (const QStringList &row : b.rows)
            rows.append(QVariant(rowOf(row)));
        QVariantList aligns;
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
