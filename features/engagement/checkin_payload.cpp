// The check-in text's reading, apart from the back-end whose host it is checked against.
#include "features/engagement/event_checkin.h"

#include <QUrl>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace velto::engage {

std::optional<CheckinPayload> parseCheckinPayload(const QString &text, const QString &serviceHost)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || text.trimmed().isEmpty())
        return std::nullopt;
    QString path = url.path();
    if (path.endsWith(u'/'))
        path.chop(1);
    const QString scheme = url.scheme().toLower();
    const QString host = url.host().toLower();
    const bool web = scheme == u"http" || scheme == u"https";
    const bool appLink = scheme == u"veltoone";
    // A code is taken only from the program's own hosts: a web link of the service host, the
    // program's own app links, or a bare path; another site's QR could carry any event's code.
    // A host named without a scheme ("//other.host/engage/checkin") is another site all the
    // same.
    if (!web && !appLink && !scheme.isEmpty())
        return std::nullopt;
    if (appLink ? !host.isEmpty() && host != u"engage"
                : !host.isEmpty() && host != serviceHost.toLower())
        return std::nullopt;
    if (web && host.isEmpty())
        return std::nullopt;
    // A bare path is the check-in path itself: in "evil.example/engage/checkin" the part before
    // it names another site, as "//evil.example" would.
    const bool bare = scheme.isEmpty() && host.isEmpty();
    const bool pathRule = bare ? path == u"/engage/checkin"_s || path == u"engage/checkin"_s
                               : path.endsWith(u"engage/checkin"_s) ||
                                     (!web && host == u"engage" && path.endsWith(u"checkin"_s));
    if (!pathRule)
        return std::nullopt;
    const QUrlQuery query(url);
    CheckinPayload payload{query.queryItemValue(u"e"_s, QUrl::FullyDecoded),
                           query.queryItemValue(u"c"_s, QUrl::FullyDecoded)};
    if (payload.eventId.isEmpty() || payload.code.isEmpty())
        return std::nullopt;
    return payload;
}

} // namespace velto::engage
