/*
 * Applies the editing rules of the note markdown to plain strings and styles the text while it is
 * typed. The rule functions take a text with cursor offsets and return a new text with a new
 * selection, leaving their input untouched; MarkdownLiteEditor picks the rule for a toolbar action
 * or a typed line break and packs the result into a map for QML. Styling runs separately:
 * setDocument attaches a highlighter, which Qt then calls for each block that needs styling. Both
 * sides rely on MdLine::parse to tell mark from content, so its idea of a mark decides what is
 * toggled, continued and coloured.
 */
#include "features/notes/markdown_lite_editor.h"

#include "core/theme/velto_palette.h"
#include "features/notes/markdown_lite.h"

#include <QQuickTextDocument>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <QTextDocument>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using velto::core::VeltoColors;

namespace velto::notes {

namespace {

const QRegularExpression &boldRuns()
{
    static const QRegularExpression pattern(u"\\*\\*(.+?)\\*\\*"_s);
    return pattern;
}

QString withoutIndent(const QString &mark)
{
    qsizetype at = 0;
    while (at < mark.size() && mark.at(at).isSpace())
        ++at;
    return mark.mid(at);
}

QString leadingBlanks(const QString &line)
{
    qsizetype at = 0;
    while (at < line.size() && line.at(at).isSpace())
        ++at;
    return line.left(at);
}

} // namespace

// Styles one line at a time: the marks faint (a ticked box's in the success colour), headings
// larger and bold, ticked items struck through, bold runs bold between faint asterisks.
class MarkdownLiteHighlighter final : public QSyntaxHighlighter
{
public:
    explicit MarkdownLiteHighlighter(QTextDocument *document) : QSyntaxHighlighter(document) {}

protected:
    void highlightBlock(const QString &line) override
    {
        const MdLine parsed = MdLine::parse(line);
        // The mark's length is taken from the content, not from prefix, since prefix can be longer
        // than what was typed: the bare line "- [ ]" has 5 characters, yet its prefix has 6 with
        // the added blank.
        const int markLength =
            static_cast<int>(std::min<qsizetype>(line.size() - parsed.content.size(), line.size()));
        QTextCharFormat content;
        if (parsed.kind == LineKind::Heading) {
            content.setFontWeight(QFont::Bold);
            const QFont font = document()->defaultFont();
            // A font sized in pixels reports a point size of -1, so 15 stands in for it before the
            // heading's 3 points are added.
            const qreal size = font.pointSizeF() > 0 ? font.pointSizeF() : 15;
            content.setFontPointSize(size + 3);
        } else if (parsed.kind == LineKind::Done) {
            content.setForeground(VeltoColors::faint());
            content.setFontStrikeOut(true);
        }
        // The mark starts as a copy of the content format, so a heading's "# " has the same size
        // and weight as its text; only the strike-out and colour differ.
        QTextCharFormat mark = content;
        mark.setFontStrikeOut(false);
        mark.setForeground(parsed.kind == LineKind::Done ? VeltoColors::ok()
                                                         : VeltoColors::faint());
        if (markLength > 0)
            setFormat(0, markLength, mark);
        if (content.isValid() && content.propertyCount() > 0)
            setFormat(markLength, static_cast<int>(line.size()) - markLength, content);
        // setFormat replaces a range's format instead of merging it, so bold builds on content to
        // keep a heading's size or a ticked item's strike-out. For the same reason the bold runs
        // must be set after the content.
        QTextCharFormat bold = content;
        bold.setFontWeight(QFont::Bold);
        for (auto it = boldRuns().globalMatch(parsed.content); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            // Matches are counted from the content's start, so the mark's length is added. In "-
            // **ab**" the mark takes 2, the match has length 6, and the asterisks are styled at 2
            // and 6 with "ab" at 4.
            const int at = markLength + static_cast<int>(match.capturedStart());
            const int length = static_cast<int>(match.capturedLength());
            setFormat(at, 2, mark);
            setFormat(at + 2, length - 4, bold);
            setFormat(at + length - 2, 2, mark);
        }
    }
};

std::pair<int, int> lineRange(const QString &text, int base)
{
    const int c = std::clamp(base, 0, static_cast<int>(text.size()));
    // Offset 0 needs its own case, because a search from -1 would start at the text's last
    // character. In "ab\ncd" base 3 gives {3, 5}, while base 2, on the break itself, still belongs
    // to the first line and gives {0, 2}.
    const int start = c == 0 ? 0 : static_cast<int>(text.lastIndexOf(u'\n', c - 1)) + 1;
    const qsizetype newline = text.indexOf(u'\n', c);
    const int end = newline < 0 ? static_cast<int>(text.size()) : static_cast<int>(newline);
    return {start, end};
}

MdEdit togglePrefix(const QString &text, int base, const QString &prefix)
{
    const auto [start, end] = lineRange(text, base);
    const QString line = text.mid(start, end - start);
    const MdLine parsed = MdLine::parse(line);
    // The checklist action also counts a ticked box as its own mark, so it removes the box instead
    // of turning it back into an open one.
    const bool same = withoutIndent(parsed.prefix) == prefix ||
                      (prefix == u"- [ ] "_s && parsed.kind == LineKind::Done);
    // Another mark is replaced together with its indentation; a plain line's content is the
    // whole line, so its leading blanks stay after the new mark.
    const QString next = same ? parsed.content : prefix + parsed.content;
    QString result = text;
    result.replace(start, end - start, next);
    // The cursor moves by the change in the line's length. Turning "- milk" into a checklist item
    // with the cursor at 6 puts it at 10; the clamp keeps a cursor that stood inside a removed
    // mark from slipping into the line above.
    const int cursor = std::clamp(base + static_cast<int>(next.size() - line.size()), start,
                                  start + static_cast<int>(next.size()));
    return {result, cursor, cursor};
}

std::optional<MdEdit> toggleBold(const QString &text, int start, int end)
{
    if (start < 0 || end < 0)
        return std::nullopt;
    // The selection may run backwards, so its ends are put in order first.
    const int from = std::min(start, end);
    const int to = std::min(std::max(start, end), static_cast<int>(text.size()));
    QString result = text;
    if (from == to) {
        result.insert(from, u"****"_s);
        return MdEdit{result, from + 2, from + 2};
    }
    const QString selected = text.mid(from, to - from);
    // Four characters are required so that "**" or "***" does not count the same asterisks as both
    // opening and closing pair.
    if (selected.size() >= 4 && selected.startsWith(u"**"_s) && selected.endsWith(u"**"_s)) {
        const QString inside = selected.mid(2, selected.size() - 4);
        result.replace(from, to - from, inside);
        return MdEdit{result, from, from + static_cast<int>(inside.size())};
    }
    result.replace(from, to - from, u"**"_s + selected + u"**"_s);
    // The new selection includes the asterisks, so the same action again unwraps it: "ab" selected
    // as 0 to 2 becomes "**ab**" selected as 0 to 6, and then "ab" at 0 to 2 again.
    return MdEdit{result, from, to + 4};
}

std::optional<MdEdit> continueList(const QString &before, const QString &text, int base)
{
    // Only a text that grew by exactly one unit, with a line break just before the cursor, counts
    // as a typed break; deletions and longer pastes are left alone. The contents of before are not
    // compared.
    if (text.size() != before.size() + 1 || base <= 0 || base > text.size() ||
        text.at(base - 1) != u'\n')
        return std::nullopt;
    const int breakAt = base - 1;
    const int lineStart =
        breakAt == 0 ? 0 : static_cast<int>(text.lastIndexOf(u'\n', breakAt - 1)) + 1;
    const MdLine previous = MdLine::parse(text.mid(lineStart, breakAt - lineStart));
    if (previous.kind == LineKind::Text || previous.kind == LineKind::Heading)
        return std::nullopt;
    QString result = text;
    if (previous.content.trimmed().isEmpty()) {
        // Removes the empty item's mark together with the break just typed, which ends the list.
        // In "- a\n- \n" with base 7 the line starts at 4, three characters go, and the cursor
        // stays at 4 on a blank line.
        result.remove(lineStart, base - lineStart);
        return MdEdit{result, lineStart, lineStart};
    }
    // A bullet repeats its indentation and its own sign, while a ticked box is followed by an open
    // one: after "  - [x] a" comes "  - [ ] ".
    const QString mark = previous.kind == LineKind::Bullet
                             ? previous.prefix
                             : leadingBlanks(previous.prefix) + u"- [ ] "_s;
    result.insert(base, mark);
    const int cursor = base + static_cast<int>(mark.size());
    return MdEdit{result, cursor, cursor};
}

QString plainText(const QString &title, const QString &body)
{
    QStringList lines = body.split(u'\n');
    for (QString &line : lines) {
        // Marked lines lose their indentation here; a line without a mark is kept as written. As
        // in the parser, checkboxes are tested before bullets.
        const QString rest = line.mid(leadingBlanks(line).size());
        if (rest.startsWith(u"- [ ] "_s))
            line = u"☐ "_s + rest.mid(6);
        else if (rest.startsWith(u"- [x] "_s) || rest.startsWith(u"- [X] "_s))
            line = u"☑ "_s + rest.mid(6);
        else if (rest.startsWith(u"- "_s) || rest.startsWith(u"* "_s))
            line = u"• "_s + rest.mid(2);
        else if (rest.startsWith(u"# "_s))
            line = rest.mid(2).toUpper();
    }
    // Every "**" goes, paired or not. This comes after the marks are replaced, and the trim works
    // on the joined text, so blanks inside it survive.
    const QString text = lines.join(u'\n').remove(u"**"_s).trimmed();
    QStringList parts;
    if (!title.trimmed().isEmpty())
        parts.append(title.trimmed());
    if (!text.isEmpty())
        parts.append(text);
    return parts.join(u"\n\n"_s);
}

QSyntaxHighlighter *attachHighlighter(QTextDocument *document)
{
    return new MarkdownLiteHighlighter(document);
}

MarkdownLiteEditor::MarkdownLiteEditor(QObject *parent) : QObject(parent) {}

MarkdownLiteEditor::~MarkdownLiteEditor()
{
    // The document owns the highlighter and may have destroyed it already; the QPointer is then
    // null and the delete does nothing.
    delete m_highlighter;
}

void MarkdownLiteEditor::setDocument(QQuickTextDocument *document)
{
    if (document == m_document)
        return;
    m_document = document;
    // The old highlighter goes before a new one is attached, since it would otherwise keep styling
    // the previous document. With a null document the QPointer simply stays null.
    delete m_highlighter;
    if (document)
        m_highlighter = attachHighlighter(document->textDocument());
    Q_EMIT documentChanged();
}

QVariantMap MarkdownLiteEditor::format(const QString &action, const QString &text, int start,
                                       int end)
{
    // Without a valid selection both offsets move to the end of the text, so a line action marks
    // the last line.
    if (start < 0 || end < 0)
        start = end = static_cast<int>(text.size());
    // An unknown action returns the text and selection unchanged. The three line actions look only
    // at start, so a selection over several lines changes just the line that holds start and
    // collapses to a cursor.
    MdEdit edit{text, start, end};
    if (action == u"Checklist"_s)
        edit = togglePrefix(text, start, u"- [ ] "_s);
    else if (action == u"Butir"_s)
        edit = togglePrefix(text, start, u"- "_s);
    else if (action == u"Judul bagian"_s)
        edit = togglePrefix(text, start, u"# "_s);
    else if (action == u"Tebal"_s)
        edit = toggleBold(text, start, end).value_or(edit);
    return {{u"text"_s, edit.text}, {u"start"_s, edit.start}, {u"end"_s, edit.end}};
}

QVariantMap MarkdownLiteEditor::continued(const QString &before, const QString &text, int cursor)
{
    const auto edit = continueList(before, text, cursor);
    if (!edit)
        return {};
    return {{u"text"_s, edit->text}, {u"start"_s, edit->start}, {u"end"_s, edit->end}};
}

} // namespace velto::notes

#include "moc_markdown_lite_editor.cpp"
