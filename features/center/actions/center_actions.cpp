/*
 * Turns the outcome of an awaited server call into a toast and a bool, and derives an export's
 * content type, label, file name and query from one format string.
 */
#include "features/center/actions/center_actions.h"

#include "features/center/core/center_session.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::center {

QCoro::Task<bool> runAction(QPointer<QObject> screen, std::function<QCoro::Task<>()> action,
                            std::optional<QString> success, Toast toast)
{
    std::exception_ptr failure;
    try {
        co_await action();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // The screen may be destroyed while the action is awaited. The QPointer is then null and
        // the failure reaches the caller through the return value alone.
        if (screen && toast)
            toast(errorText(failure), true);
        co_return false;
    }
    if (screen && toast && success)
        toast(*success, false);
    co_return true;
}

QString mimeFor(const QString &format)
{
    if (format == u"pdf")
        return u"application/pdf"_s;
    if (format == u"xlsx")
        return u"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"_s;
    if (format == u"csv")
        return u"text/csv"_s;
    if (format == u"html")
        return u"text/html"_s;
    if (format == u"svg")
        return u"image/svg+xml"_s;
    return u"application/octet-stream"_s;
}

QString exportLabel(const QString &format)
{
    if (format == u"pdf")
        return u"PDF"_s;
    if (format == u"xlsx")
        return u"Excel (.xlsx)"_s;
    if (format == u"csv")
        return u"CSV"_s;
    return format.toUpper();
}

QString exportFileName(const QString &baseName, const QDateTime &now, const QString &format)
{
    // The time is cut to the minute, so two exports of the same base and format within one minute
    // get the same name.
    return baseName + u'-' + now.toString(u"yyyyMMdd-HHmm"_s) + u'.' + format;
}

CenterQuery exportQuery(const CenterQuery &filter, const QString &format)
{
    CenterQuery query;
    // Earlier format entries are dropped so that exactly one remains: q=x, format=pdf exported as
    // csv becomes q=x, format=csv.
    for (const auto &entry : filter) {
        if (entry.first != u"format")
            query.push_back(entry);
    }
    query.emplace_back(u"format"_s, format.toStdString());
    return query;
}

} // namespace velto::center
