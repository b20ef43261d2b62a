// A check-in QR's text as the scanner reads it: a code is taken only from the program's own hosts,
// and the code of the program's own link reads back as itself.
#include "features/engagement/event_checkin.h"
#include "tests/fuzz/fuzz_target.h"

#include <QList>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using velto::engage::parseCheckinPayload;
    const QString service = u"duz.example"_s;
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const auto payload = parseCheckinPayload(text, service);
    if (!payload)
        return 0;
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString host = url.host().toLower();
    if (!host.isEmpty() && host != service && host != u"engage"_s)
        std::abort();
    // A text without a scheme or host is the check-in path alone: nothing before it names a site.
    if (url.scheme().isEmpty() && host.isEmpty() && !url.path().startsWith(u"/engage/"_s) &&
        !url.path().startsWith(u"engage/"_s))
        std::abort();
    if (payload->eventId.isEmpty() || payload->code.isEmpty())
        std::abort();
    // Qt's URL reader turns a noncharacter (U+FFFF and its kin) into other text on the way back;
    // no code holds one.
    for (const QString &part : {payload->eventId, payload->code}) {
        const QList<uint> points = part.toUcs4();
        if (std::any_of(points.cbegin(), points.cend(),
                        [](uint point) { return QChar::isNonCharacter(point); }))
            return 0;
    }
    QUrlQuery query;
    query.addQueryItem(u"e"_s, QString::fromLatin1(QUrl::toPercentEncoding(payload->eventId)));
    query.addQueryItem(u"c"_s, QString::fromLatin1(QUrl::toPercentEncoding(payload->code)));
    const auto again =
        parseCheckinPayload(u"/engage/checkin?"_s + query.toString(QUrl::FullyEncoded), service);
    if (again != payload)
        std::abort();
    return 0;
}
