/*
 * Turns a message body into escaped rich text, cut into pieces. richBody first finds the links and
 * mentions of the whole body, then walks pieces and marks side by side, so that a mark crossing a
 * cut is closed in one piece and opened again in the next. Positions count characters of the plain
 * body throughout; escaping comes last, in richMarked, and so never shifts them.
 */
#include "features/chat/chat_rich_text.h"

#include "core/ui/meet_links.h"

#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace velto::chat {
namespace {

const QRegularExpression &richTokenPattern()
{
    // Matches don't overlap and are found from left to right, so an @ inside an address stays part
    // of the link. The Unicode option lets \w take letters beyond ASCII in a mention.
    static const QRegularExpression pattern(u"(https?://[^\\s]+)|(@[\\w.]+)"_s,
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

// At most this many occurrences of the search text are marked in one message.
constexpr int kRichHighlights = 200;

// One part of the body, escaped, with the case-insensitive occurrences of the query marked while
// the budget lasts.
QString richMarked(QStringView part, const QString &query, bool dark, int &budget)
{
    // The budget is shared by all parts of one message; once it is spent, the text still comes
    // out, escaped but unmarked.
    if (query.isEmpty() || budget <= 0)
        return part.toString().toHtmlEscaped();
    const QString open =
        dark ? u"<span style=\"background-color:rgba(255,213,79,140);color:#ffffff\">"_s
             : u"<span style=\"background-color:rgba(255,213,79,191);color:#242424\">"_s;
    QString out;
    qsizetype from = 0;
    while (budget > 0) {
        const qsizetype hit = part.indexOf(query, from, Qt::CaseInsensitive);
        if (hit < 0)
            break;
        --budget;
        out += part.mid(from, hit - from).toString().toHtmlEscaped();
        out += open + part.mid(hit, query.size()).toString().toHtmlEscaped() + u"</span>"_s;
        // The search goes on behind the whole hit, so occurrences never overlap: "aa" is marked
        // once in "aaa".
        from = hit + query.size();
    }
    out += part.mid(from).toString().toHtmlEscaped();
    return out;
}

struct Token
{
    qsizetype from = 0;
    qsizetype to = 0;
    bool link = false;
};

// Where the piece that starts at start ends, and where the next one starts: at the last line
// break of the last 300 characters within the bound (dropped: the pieces stack), else after the
// last space there, else at the bound itself (never between the halves of a surrogate pair).
std::pair<qsizetype, qsizetype> richCut(const QString &text, qsizetype start)
{
    // With start 0 and 2500 characters, limit is 1000 and floor 700, so positions 999 down to 701
    // are tried. A line break at 950 gives {950, 951}, a space there {951, 951}: the space stays
    // at the end of its piece.
    const qsizetype n = text.size();
    if (n - start <= kRichPieceChars)
        return {n, n};
    qsizetype limit = start + kRichPieceChars;
    const qsizetype floor = limit - 300;
    for (qsizetype i = limit - 1; i > floor; --i) {
        if (text[i] == u'\n')
            return {i, i + 1};
    }
    for (qsizetype i = limit - 1; i > floor; --i) {
        if (text[i] == u' ')
            return {i + 1, i + 1};
    }
    if (text[limit - 1].isHighSurrogate())
        --limit;
    return {limit, limit};
}

} // namespace

RichBody richBody(const QString &text, const QString &query, bool dark)
{
    RichBody out;
    const QString linkColour = dark ? u"#c9a27a"_s : u"#2f5a9e"_s;
    const QString mentionColour = dark ? u"#c9a27a"_s : u"#c2330d"_s;
    std::vector<Token> tokens;
    auto it = richTokenPattern().globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        // The pattern matches only text that begins with h or @, so the first character tells the
        // two kinds apart.
        const bool link = text.at(match.capturedStart()) == u'h';
        tokens.push_back({match.capturedStart(), match.capturedEnd(), link});
        if (link)
            out.links << match.captured(0);
    }
    int highlights = kRichHighlights;
    const auto plain = [&](qsizetype from, qsizetype to) {
        return to > from
                   ? richMarked(QStringView(text).mid(from, to - from), query, dark, highlights)
                   : QString();
    };
    size_t next = 0;
    qsizetype start = 0;
    // Runs at least once, so an empty body still gives one empty piece of one line.
    do {
        const auto [end, after] = richCut(text, start);
        QString piece;
        qsizetype at = start;
        while (next < tokens.size() && tokens[next].from < end) {
            const Token &t = tokens[next];
            if (t.to > at) {
                const qsizetype from = std::max(at, t.from);
                // A mark may reach over either end of the piece. One from 990 to 1010 with a cut
                // at 1000 is drawn as 990 to 1000 here and as 1000 to 1010 in the next piece.
                const qsizetype to = std::min(end, t.to);
                piece += plain(at, from);
                const QString inner = plain(from, to);
                // Marks past the bound read as the plain text they are.
                if (next >= size_t(kRichMarks))
                    piece += inner;
                else if (t.link)
                    piece +=
                        u"<u><font color=\""_s + linkColour + u"\">"_s + inner + u"</font></u>"_s;
                else
                    piece += u"<font color=\""_s + mentionColour + u"\"><b>"_s + inner +
                             u"</b></font>"_s;
                at = to;
            }
            // next stays on a mark that goes on in the following piece, so a split mark counts
            // once towards kRichMarks.
            if (t.to > end)
                break;
            ++next;
        }
        piece += plain(at, end);
        const QStringView span = QStringView(text).mid(start, end - start);
        out.pieceChars << int(span.size());
        out.pieceLines << int(span.count(u'\n')) + 1;
        // Done after the escaping, which would otherwise turn the tags into visible text.
        piece.replace(u'\n', u"<br>"_s);
        out.pieces << piece;
        start = after;
    } while (start < text.size());
    return out;
}

bool isMeetLink(const QString &link)
{
    static const QRegularExpression trailing(u"[).,;!?]+$"_s);
    static const QRegularExpression room(u"^[a-z0-9][a-z0-9-]{2,79}$"_s);
    QString trimmed = link;
    // A link is matched up to the next white space, so it can carry the sentence's punctuation
    // along: a link ending in "room-1)." is read as ending in "room-1".
    trimmed.remove(trailing);
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!core::isMeetLink(url))
        return false;
    const QStringList segments = url.path().split(u'/', Qt::SkipEmptyParts);
    // Comparing the whole path refuses extra slashes that the split skips: "/room-1/" has one
    // segment but isn't "/room-1".
    return segments.size() == 1 && url.path() == u"/"_s + segments.first() &&
           room.match(segments.first()).hasMatch();
}

} // namespace velto::chat
