#include "tools/demo_backend/demo_records.h"

#include "tests/support/fake_backend.h"

#include <QUrl>

#include <nlohmann/json.hpp>

namespace velto::demo {

std::string recordText(const core::Json &record, const char *key)
{
    if (!record.is_object())
        return {};
    const auto it = record.find(key);
    if (it == record.end())
        return {};
    if (it->is_string())
        return it->get<std::string>();
    if (it->is_number())
        return it->dump();
    return {};
}

QString queryText(const test::RecordedRequest &request, const QString &key)
{
    return request.query.queryItemValue(key, QUrl::FullyDecoded).replace(u'+', u' ').trimmed();
}

QStringList segmentsAfter(const QString &path, QStringView base)
{
    QStringList out;
    for (const QStringView part :
         QStringView(path).mid(base.size()).split(u'/', Qt::SkipEmptyParts))
        out.append(QUrl::fromPercentEncoding(part.toUtf8()));
    return out;
}

} // namespace velto::demo
