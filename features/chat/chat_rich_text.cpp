#include "features/chat/chat_rich_text.h"

#include "core/ui/meet_links.h"

#include <QRegularExpression>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::chat {
namespace {

const QRegularExpression &richTokenPattern()
{
    static const QRegularExpression pattern(u"(https?://[^\\s]+)|(@[\\w.]+)"_s,
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

// One piece of the body, escaped, with every case-insensitive occurrence of the query marked.
QString richMarked(const QString &piece, const QString &query, bool dark)
{
    if (query.isEmpty())
        return piece.toHtmlEscaped();
    const QString open =
        dark ? u"<span style=\"background-color:rgba(255,213,79,140);color:#ffffff\">"_s
             : u"<span style=\"background-color:rgba(255,213,79,191);color:#242424\">"_s;
    QString out;
    qsizetype from = 0;
    while (true) {
        const qsizetype hit = piece.indexOf(query, from, Qt::CaseInsensitive);
        if (hit < 0)
            break;
        out += piece.mid(from, hit - from).toHtmlEscaped();
        out += open + piece.mid(hit, query.size()).toHtmlEscaped() + u"</span>"_s;
        from = hit + query.size();
    }
    out += piece.mid(from).toHtmlEscaped();
    return out;
}

} // namespace

RichBody richBody(const QString &text, const QString &query, bool dark)
{
    RichBody out;
    const QString linkColour = dark ? u"#c9a27a"_s : u"#2f5a9e"_s;
    const QString mentionColour = dark ? u"#c9a27a"_s : u"#c2330d"_s;
    qsizetype at = 0;
    auto it = richTokenPattern().globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        out.styled += richMarked(text.mid(at, match.capturedStart() - at), query, dark);
        const QString token = match.captured(0);
        if (token.startsWith(u"http"_s)) {
            out.links << token;
            out.styled += u"<u><font color=\""_s + linkColour + u"\">"_s +
                          richMarked(token, query, dark) + u"</font></u>"_s;
        } else {
            out.styled += u"<font color=\""_s + mentionColour + u"\"><b>"_s +
                          richMarked(token, query, dark) + u"</b></font>"_s;
        }
        at = match.capturedEnd();
    }
    out.styled += richMarked(text.mid(at), query, dark);
    out.styled.replace(u'\n', u"<br>"_s);
    return out;
}

bool isMeetLink(const QString &link)
{
    static const QRegularExpression trailing(u"[).,;!?]+$"_s);
    static const QRegularExpression room(u"^[a-z0-9][a-z0-9-]{2,79}$"_s);
    QString trimmed = link;
    trimmed.remove(trailing);
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!core::isMeetLink(url))
        return false;
    const QStringList segments = url.path().split(u'/', Qt::SkipEmptyParts);
    return segments.size() == 1 && url.path() == u"/"_s + segments.first() &&
           room.match(segments.first()).hasMatch();
}

} // namespace velto::chat
