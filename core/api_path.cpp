#include "core/api_path.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {

QString pathSegment(const QString &value)
{
    // "." and ".." would be read as "this folder" and "the parent". "%2E" is no help: QUrl decodes
    // escaped unreserved characters, so the request would still reach the parent resource. Escaping
    // the percent sign keeps such a value one literal segment that names nothing.
    if (!value.isEmpty() && value.count(u'.') == value.size())
        return QString(u"%252E"_s).repeated(value.size());
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString uriComponent(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value, "!~*'()"));
}

QString apiPath(const QStringList &segments)
{
    QString out;
    for (const auto &s : segments)
        out += u'/' + pathSegment(s);
    return out.isEmpty() ? u"/"_s : out;
}

} // namespace velto::core
