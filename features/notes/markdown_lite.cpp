/*
 * Parses a note body line by line into marked lines and bold runs, and turns them into the maps
 * and HTML a QML view draws. A body is split at line breaks, MdLine::parse takes off indentation
 * and mark, and inlineSpans cuts the remaining content into runs that spansHtml escapes and joins.
 * toggleLine uses the same parser to rewrite one checkbox line and returns a whole new body, so no
 * note text is kept between calls. The line index ties drawing to tapping: lines() gives it out
 * and toggle() takes it back.
 */
#include "features/notes/markdown_lite.h"

#include "core/qml_singleton.h"

#include <QRegularExpression>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace velto::notes {
namespace {

const QRegularExpression &boldPattern()
{
    static const QRegularExpression pattern(uR"(\*\*(.+?)\*\*)"_s);
    return pattern;
}

QString kindName(LineKind kind)
{
    switch (kind) {
    case LineKind::Heading:
        return u"heading"_s;
    case LineKind::Todo:
        return u"todo"_s;
    case LineKind::Done:
        return u"done"_s;
    case LineKind::Bullet:
        return u"bullet"_s;
    case LineKind::Text:
        break;
    }
    return u"text"_s;
}

QString spansHtml(const QString &content)
{
    QString html;
    for (const InlineSpan &span : inlineSpans(content)) {
        // Each run is escaped before the tags go round it, so "<" typed in a note shows as text
        // while the added <b> still works.
        const QString escaped = span.text.toHtmlEscaped();
        html += span.bold ? u"<b>"_s + escaped + u"</b>"_s : escaped;
    }
    // A line's leading blanks are shown as typed (styled text would drop them).
    qsizetype lead = 0;
    while (lead < html.size() && html.at(lead) == u' ')
        ++lead;
    return u"&nbsp;"_s.repeated(lead) + html.mid(lead);
}

} // namespace

// The checkbox tests must come before the bullet test, because "- [ ] milk" also starts with "- "
// and would otherwise become a bullet with the content "[ ] milk".
MdLine MdLine::parse(const QString &line)
{
    qsizetype start = 0;
    while (start < line.size() && line.at(start).isSpace())
        ++start;
    const QString indent = line.left(start);
    const QString rest = line.mid(start);
    if (rest.startsWith(u"- [ ] "_s) || rest == u"- [ ]"_s)
        return {LineKind::Todo, indent + u"- [ ] "_s, rest.mid(6)};
    if (rest.startsWith(u"- [x] "_s) || rest.startsWith(u"- [X] "_s) || rest == u"- [x]"_s)
        return {LineKind::Done, indent + rest.left(6), rest.mid(6)};
    if (rest.startsWith(u"# "_s))
        return {LineKind::Heading, indent + u"# "_s, rest.mid(2)};
    if (rest.startsWith(u"- "_s) || rest.startsWith(u"* "_s) || rest.startsWith(u"• "_s))
        return {LineKind::Bullet, indent + rest.left(2), rest.mid(2)};
    // A plain line keeps its indentation in content and has an empty prefix, unlike the marked
    // kinds.
    return {LineKind::Text, QString(), line};
}

// For "a **b** c" the match spans 2 to 7, which gives "a " plain, "b" bold and " c" plain.
// Adjacent matches add no run between them, and an empty text gives no runs.
std::vector<InlineSpan> inlineSpans(const QString &text)
{
    std::vector<InlineSpan> spans;
    qsizetype at = 0;
    for (auto it = boldPattern().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.capturedStart() > at)
            spans.push_back({text.mid(at, match.capturedStart() - at), false});
        spans.push_back({match.captured(1), true});
        at = match.capturedEnd();
    }
    if (at < text.size())
        spans.push_back({text.mid(at), false});
    return spans;
}

QString toggleLine(const QString &body, int line)
{
    QStringList lines = body.split(u'\n');
    if (line < 0 || line >= lines.size())
        return body;
    const MdLine parsed = MdLine::parse(lines[line]);
    if (parsed.kind != LineKind::Todo && parsed.kind != LineKind::Done)
        return body;
    // The marker is the first character after the indentation.
    const QString indentation = parsed.prefix.left(parsed.prefix.indexOf(u'-'));
    // Unticking accepts "[x]" and "[X]" alike, but ticking writes the small letter.
    lines[line] =
        indentation + (parsed.kind == LineKind::Done ? u"- [ ] "_s : u"- [x] "_s) + parsed.content;
    return lines.join(u'\n');
}

MarkdownLite &MarkdownLite::instance()
{
    static MarkdownLite lite;
    return lite;
}

MarkdownLite *MarkdownLite::create(QQmlEngine *, QJSEngine *)
{
    return core::qmlSingleton<MarkdownLite>();
}

QVariantList MarkdownLite::lines(const QString &body, int maxLines)
{
    const QStringList all = body.split(u'\n');
    // Zero or a negative maxLines shows the whole body. With five lines and a limit of 3, the
    // result holds three lines and the "more" entry, whose index -1 toggleLine refuses.
    const qsizetype shown = maxLines > 0 ? std::min<qsizetype>(maxLines, all.size()) : all.size();
    QVariantList out;
    for (qsizetype i = 0; i < shown; ++i) {
        const MdLine line = MdLine::parse(all[i]);
        out.append(QVariantMap{{u"index"_s, static_cast<int>(i)},
                               {u"kind"_s, kindName(line.kind)},
                               {u"html"_s, spansHtml(line.content)},
                               {u"empty"_s, line.content.isEmpty()}});
    }
    if (shown < all.size())
        out.append(QVariantMap{{u"index"_s, -1}, {u"kind"_s, u"more"_s}});
    return out;
}

QColor MarkdownLite::checkInk(bool dark)
{
    return dark ? QColor::fromRgba(0xFF141414) : QColor(Qt::white);
}

QString MarkdownLite::toggle(const QString &body, int line)
{
    return toggleLine(body, line);
}

} // namespace velto::notes

#include "moc_markdown_lite.cpp"
